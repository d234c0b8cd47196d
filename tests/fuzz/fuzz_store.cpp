// The key-value store's file: parsing anything is safe, and what parses survives a round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "eng/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::map<std::string, std::string> strings;
    std::map<std::string, bool> bools;
    if (!eng::UserDefault::parse(std::string(reinterpret_cast<const char*>(data), size), strings,
                                 bools))
        return 0;
    std::map<std::string, std::string> strings2;
    std::map<std::string, bool> bools2;
    if (!eng::UserDefault::parse(eng::UserDefault::serialize(strings, bools), strings2, bools2) ||
        strings != strings2 || bools != bools2)
        std::abort();
    return 0;
}
