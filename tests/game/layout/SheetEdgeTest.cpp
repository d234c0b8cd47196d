// Terrain cells lie edge to edge and the window stretches the design screen, so a filtered
// draw samples just past a frame's edge. Every frame of the scene sheets must repeat its
// outermost pixels into the border around it; otherwise a neighbour's pixels or transparent
// black bleed in and dark seams show between the cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "eng/Image.h"

namespace {

struct FrameRect {
    int x, y, w, h;
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<FrameRect> framesOf(const std::string& plist) {
    std::vector<FrameRect> frames;
    static const std::regex kFrame(
        R"(<key>frame</key>\s*<string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}</string>)");
    for (auto it = std::sregex_iterator(plist.begin(), plist.end(), kFrame);
         it != std::sregex_iterator(); ++it)
        frames.push_back(
            {std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4])});
    return frames;
}

std::uint32_t pixel(const eng::Image& image, int x, int y) {
    const std::uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

TEST(SheetEdges, SceneSheetFramesRepeatTheirEdgePixelsIntoTheirBorder) {
    const char* fromEnvironment = std::getenv("RABBITRUN_TEST_ASSETS");
    const char* assets = fromEnvironment ? fromEnvironment : RABBITRUN_TEST_ASSETS_DEFAULT;
    for (const char* scene : {"scene_cave", "scene_forest", "scene_garden", "scene_palace"}) {
        SCOPED_TRACE(scene);
        const std::string stem = std::string(assets) + "/Animation/" + scene;
        const std::vector<FrameRect> frames = framesOf(readAll(stem + ".plist"));
        ASSERT_FALSE(frames.empty());
        const std::string png = readAll(stem + ".png");
        eng::Image image;
        ASSERT_TRUE(image.decodePng(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
        int mismatches = 0;
        for (const FrameRect& f : frames) {
            // One pixel out on each side, where the texture has one.
            for (int y = f.y; y < f.y + f.h; ++y) {
                if (f.x > 0 && pixel(image, f.x - 1, y) != pixel(image, f.x, y)) ++mismatches;
                if (f.x + f.w < image.width &&
                    pixel(image, f.x + f.w, y) != pixel(image, f.x + f.w - 1, y))
                    ++mismatches;
            }
            for (int x = f.x; x < f.x + f.w; ++x) {
                if (f.y > 0 && pixel(image, x, f.y - 1) != pixel(image, x, f.y)) ++mismatches;
                if (f.y + f.h < image.height &&
                    pixel(image, x, f.y + f.h) != pixel(image, x, f.y + f.h - 1))
                    ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0) << frames.size() << " frames";
    }
}

}  // namespace
