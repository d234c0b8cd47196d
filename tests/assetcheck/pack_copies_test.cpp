// The pack ships each large file once: names that should lead to the same bytes (the two font
// names, say) point at one file instead of carrying a copy each.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "PackReader.h"

namespace assetcheck {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kLarge = 256 * 1024;

TEST(PackCopies, NoLargeFileIsShippedTwice) {
    std::map<std::string, std::string> firstWithBytes;  // contents -> the first file holding them
    for (const auto& entry : fs::recursive_directory_iterator(packDir())) {
        if (!entry.is_regular_file() || entry.file_size() < kLarge) continue;
        const auto bytes = readFile(entry.path().string());
        ASSERT_TRUE(bytes) << entry.path();
        const std::string name = fs::relative(entry.path(), packDir()).string();
        const auto [known, added] = firstWithBytes.emplace(*bytes, name);
        EXPECT_TRUE(added) << name << " is a copy of " << known->second;
    }
    EXPECT_FALSE(firstWithBytes.empty()) << "the pack has its large files (the font)";
}

}  // namespace
}  // namespace assetcheck
