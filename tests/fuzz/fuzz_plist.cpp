// Property-list sprite sheets. The sheet's texture "sheet.png" exists (2048 by 2048, as large as
// the pack's sheets), so that the frame parsing behind the texture lookup is reached.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/SpriteFrameCache.h"

namespace {
std::string sheetPath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "rr-fuzz-XXXXXX").string();
    const std::filesystem::path root = mkdtemp(pattern.data());
    eng::FileUtils::instance().setAssetRoot(root.string());
    eng::Image image;
    image.width = image.height = 2048;
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 255);
    image.savePng((root / "sheet.png").string());
    sheetPath = (root / "sheet.plist").string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
    cache.addSpriteFramesWithData(std::string(reinterpret_cast<const char*>(data), size),
                                  sheetPath);
    cache.removeAll();
    return 0;
}
