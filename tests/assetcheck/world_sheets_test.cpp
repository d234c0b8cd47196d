// Sprite sheets and animation definitions: every frame the definitions name is in a sheet the
// same file loads, every sheet's texture exists at the size its property list states, and every
// frame lies inside its texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "PackReader.h"

namespace assetcheck {
namespace {

// Texture names in the definitions are relative to the pack's Animation folder, so they need this
// prefix before a file can be opened.
std::string animationPath(const std::string& name) {
    return packDir() + "/Animation/" + name;
}

TEST(WorldSheets, FolderReadsCleanly) {
    const AnimationFolder& folder = animationFolder();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(folder.problems.empty()) << folder.problems.front();
    EXPECT_FALSE(folder.frames.empty());
    EXPECT_FALSE(folder.animations.empty());
}

TEST(WorldSheets, TexturesExistAndHoldTheirFrames) {
    const AnimationFolder& folder = animationFolder();
    for (const auto& [sheet, texture] : folder.sheetTextures) {
        const auto size = pngSize(animationPath(texture));
        // Fatal, because the checks below read through size; a wrong size or a stray frame is only
        // recorded and the loop goes on.
        ASSERT_TRUE(size) << sheet << " names missing texture " << texture;
        EXPECT_EQ(size->w, folder.sheetSizes.at(sheet).w) << sheet;
        EXPECT_EQ(size->h, folder.sheetSizes.at(sheet).h) << sheet;
        for (const std::string& name : folder.sheetFrames.at(sheet)) {
            const Frame& f = folder.frames.at(name);
            // Right and bottom edges may touch the texture's: at a width of 100, x 60 with w 40
            // ends at 100 and passes, while w 41 fails. Frames without area fail too.
            EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.w > 0 && f.h > 0 && f.x + f.w <= size->w &&
                        f.y + f.h <= size->h)
                << name << " outside " << texture;
        }
    }
}

TEST(WorldSheets, DefinitionFramesComeFromTheirOwnSheets) {
    const AnimationFolder& folder = animationFolder();
    for (const auto& [file, def] : folder.definitions) {
        ASSERT_FALSE(def.sheets.empty()) << file;
        for (const std::string& sheet : def.sheets) {
            EXPECT_TRUE(folder.sheetTextures.count(sheet)) << file << " loads missing " << sheet;
        }
        for (const std::string& animName : def.animations) {
            // at() throws for a name the folder does not hold, and gtest reports that as a failure
            // of this test.
            const Animation& anim = folder.animations.at(animName);
            EXPECT_FALSE(anim.frames.empty()) << animName;
            EXPECT_GT(anim.delay, 0) << animName;
            for (const std::string& frame : anim.frames) {
                const auto it = folder.frames.find(frame);
                ASSERT_NE(it, folder.frames.end()) << animName << " plays unknown " << frame;
                // Being somewhere in the folder is not enough. If a file lists only sheet A but
                // plays a frame stored in sheet B, the lookup above succeeds and this check fails.
                EXPECT_NE(std::find(def.sheets.begin(), def.sheets.end(), it->second.sheet),
                          def.sheets.end())
                    << frame << " of " << animName << " is not in a sheet " << file << " loads";
            }
        }
    }
}

TEST(WorldSheets, AnimationNamesAreDefinedOnce) {
    // Counts over the lists of the separate files, because folder.animations is looked up by name
    // and yields one entry for each. A name defined in two files ends with a count of 2.
    std::map<std::string, int> seen;
    for (const auto& [file, def] : animationFolder().definitions) {
        for (const std::string& name : def.animations) ++seen[name];
    }
    for (const auto& [name, count] : seen) EXPECT_EQ(count, 1) << name;
}

}  // namespace
}  // namespace assetcheck
