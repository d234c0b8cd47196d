// Animation definition files through the SAX reader and the game's handler.
#include <cstddef>
#include <cstdint>

#include "Animation/AnimationSaxHandler.h"
#include "eng/SaxParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AnimationSaxHandler handler;
    eng::SaxParser parser;
    if (!parser.init("UTF-8")) return 0;
    parser.setDelegator(&handler);
    parser.parse(reinterpret_cast<const char*>(data), size);
    return 0;
}
