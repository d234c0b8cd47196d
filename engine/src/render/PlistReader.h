#pragma once

#include <optional>
#include <string>

#include "render/PlistValue.h"

namespace eng {

// Reads an XML property list (plist/dict/key/array/string/integer/real/true/false/date/data)
// into a value tree. Anything else, stray text, a dictionary value without its key, or input
// beyond the size, depth and node limits gives nullopt.
class PlistReader {
public:
    static std::optional<PlistValue> read(const std::string& bytes);

    static constexpr std::size_t kMaxBytes = 16u << 20;
    static constexpr int kMaxDepth = 32;
    static constexpr std::size_t kMaxNodes = 1u << 18;
};

}  // namespace eng
