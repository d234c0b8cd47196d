// Stored save values: decoding anything must be safe, and encoding must round-trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Progress/RoleData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string decoded = RoleData::kavoParseData(text);
    (void)RoleData::atoiClamped(decoded);
    (void)RoleData::atoiClamped(text);
    if (RoleData::kavoParseData(RoleData::kavoSaveData(data, size)) != text) std::abort();
    return 0;
}
