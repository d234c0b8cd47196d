// The tables the game reads and the names it looks up: actor and animation rows for every actor
// type, the rabbit's and the costumes' animations, the named pictures of the effects, the scene
// table and the four terrain sets.
#include <gtest/gtest.h>

#include <cstdlib>

#include "PackReader.h"

namespace assetcheck {
namespace {

constexpr int kStateColumns = 8;  // columns 3..10: run .. run_once
// Each type is also the row number in animation.csv and actor.csv. Row 2 and rows 18 to 33 are
// picture layers, which the rabbit and costume test covers instead.
const int kCreatable[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 34, 36};

std::string data(const std::string& name) {
    return packDir() + "/Data/" + name;
}

// gtest builds a new fixture for each test, so both tables are constructed again every time. The
// folder is only a reference, and what it refers to must outlive the fixture.
class WorldTables : public ::testing::Test {
protected:
    const AnimationFolder& folder = animationFolder();
    Csv animation{data("animation.csv")};
    Csv actor{data("actor.csv")};

    bool hasFrame(const std::string& name) const { return folder.frames.count(name) > 0; }
    bool hasAnimation(const std::string& name) const { return folder.animations.count(name); }
    // Throws for an unknown frame, which ends the running test as failed. Check hasFrame first
    // where a clearer message is wanted.
    Size frameSize(const std::string& name) const {
        const Frame& f = folder.frames.at(name);
        return {f.w, f.h};
    }
};

TEST_F(WorldTables, AnimationTableRowsResolve) {
    // Rows 1 to 36 are read below, so with row 0 the table needs at least 37. Fatal, to keep the
    // loop from reading past the end.
    ASSERT_GE(animation.rows(), 37);
    for (int row = 1; row <= 36; ++row) {
        const std::string file = animation.cell(row, 1);
        // An empty cell is allowed throughout this test and means there is nothing to resolve;
        // only names that are present must exist.
        if (!file.empty()) {
            EXPECT_TRUE(folder.definitions.count(file)) << row << ": " << file;
        }
        const std::string first = animation.cell(row, 2);
        if (!first.empty()) {
            EXPECT_TRUE(hasFrame(first)) << row << ": " << first;
        }
        // The end is exclusive: 3 + 8 = 11, so the last column read is 10.
        for (int col = 3; col < 3 + kStateColumns; ++col) {
            const std::string name = animation.cell(row, col);
            if (!name.empty()) {
                EXPECT_TRUE(hasAnimation(name)) << row << "," << col << ": " << name;
            }
        }
        // Column 100 repeats the sheet of the row's first picture. It may be empty only if the row
        // has no first picture, and otherwise must agree with the sheet the frame was really found
        // in.
        const std::string sheet = animation.cell(row, 100);
        if (!first.empty()) {
            ASSERT_FALSE(sheet.empty()) << row;
            EXPECT_EQ(folder.frames.at(first).sheet, sheet) << row;
        }
    }
}

TEST_F(WorldTables, EveryCreatedActorHasAPictureAndARectangleInsideIt) {
    for (int type : kCreatable) {
        const std::string first = animation.cell(type, 2);
        ASSERT_TRUE(hasFrame(first)) << "type " << type;
        // Type 7 alone may leave the run column empty; the other types need an animation there.
        EXPECT_FALSE(animation.cell(type, 3).empty() && type != 7) << "type " << type;
        // The cell holds x, y, width and height in that order. The count is checked first because
        // the four parts are then read by index.
        const auto parts = Csv::split(actor.cell(type, 3));
        ASSERT_EQ(parts.size(), 4u) << "type " << type << ": " << actor.cell(type, 3);
        // atof gives 0 for text that is not a number, so an unreadable width or height passes the
        // bounds check but fails the area check further down, except for type 34.
        const double x = std::atof(parts[0].c_str()), y = std::atof(parts[1].c_str());
        const double w = std::atof(parts[2].c_str()), h = std::atof(parts[3].c_str());
        const Size s = frameSize(first);
        // The rectangle is measured from the picture's centre. For a picture 100 wide, x may start
        // at -50 and x + w may reach 50: x -20 with w 40 ends at 20 and passes. Dividing by 2.0
        // keeps the half pixel of odd sizes, so 75 gives 37.5.
        EXPECT_TRUE(w >= 0 && h >= 0 && x >= -s.w / 2.0 && y >= -s.h / 2.0 && x + w <= s.w / 2.0 &&
                    y + h <= s.h / 2.0)
            << "type " << type << " rectangle leaves its " << s.w << "x" << s.h << " picture";
        // Type 34 may have a rectangle without area; for the others an empty one is an error.
        if (type != 34) {
            EXPECT_GT(w * h, 0) << "type " << type;
        }
    }
}

TEST_F(WorldTables, RabbitAndCostumeRowsAnimateEveryStateInStep) {
    // Rows 1 and 2 are the rabbit's body and line, 18 to 25 the costume bodies and 26 to 33 their
    // lines, which makes 18 rows in total.
    std::vector<int> rows = {1, 2};
    for (int row = 18; row <= 33; ++row) rows.push_back(row);
    // The rabbit's first picture sets the size for every layer, first pictures and animation
    // frames alike.
    const Size frame = frameSize(animation.cell(1, 2));
    for (int row : rows) {
        EXPECT_EQ(frameSize(animation.cell(row, 2)).w, frame.w) << row;
        EXPECT_EQ(frameSize(animation.cell(row, 2)).h, frame.h) << row;
        for (int col = 3; col < 3 + kStateColumns; ++col) {
            const std::string name = animation.cell(row, col);
            // Fatal, because the lookups below throw on an unknown name. Unlike in the general
            // table test, an empty cell fails here: these rows need all eight states.
            ASSERT_TRUE(hasAnimation(name)) << row << "," << col;
            // Costume layers play on top of the rabbit's: same frames, same pace.
            const Animation& line = folder.animations.at(animation.cell(2, col));
            const Animation& anim = folder.animations.at(name);
            // The reference is row 2 in the same column, so a costume's jump is compared with the
            // rabbit's jump and not with its run. Layers with different frame counts or delays
            // would drift apart while playing.
            EXPECT_EQ(anim.frames.size(), line.frames.size()) << name;
            EXPECT_DOUBLE_EQ(anim.delay, line.delay) << name;
            for (const std::string& f : anim.frames) {
                EXPECT_EQ(frameSize(f).w, frame.w) << f;
                EXPECT_EQ(frameSize(f).h, frame.h) << f;
            }
        }
    }
}

TEST_F(WorldTables, NamedRabbitPicturesAndAnimationsExist) {
    struct Named {
        const char* frame;
        const char* animation;
    };
    const Named named[] = {
        {"pibo_run_1.png", "pibo_run"},
        {"pibo_run_line_1.png", "pibo_line_run"},
        {"transform_cat_part2_1.png", "player_transform_run"},
        {"player_relive_1.png", "player_relive_run"},
        {"pibo_death_1.png", "pibo_death_run"},
        {"low_rocket_1.png", "low_rocket_run"},
        {"high_rocket_1.png", "high_rocket_run"},
    };
    for (const Named& n : named) {
        EXPECT_TRUE(hasFrame(n.frame)) << n.frame;
        EXPECT_TRUE(hasAnimation(n.animation)) << n.animation;
    }
    // The statistics screen loads these two files by name.
    EXPECT_EQ(folder.animations.at("pibo_run").file, "pibo_animation.xml");
    EXPECT_EQ(folder.animations.at("pibo_line_run").file, "pibo_line_animation.xml");
    // Ties the fixed names above to the table: row 1 must start with the body's picture and row 2
    // with the line's.
    EXPECT_EQ(animation.cell(1, 2), "pibo_run_1.png");
    EXPECT_EQ(animation.cell(2, 2), "pibo_run_line_1.png");
}

TEST_F(WorldTables, CostumeRowsMatchThePreviewTable) {
    struct Preview {
        int id;
        const char* body;
        const char* line;
        const char* bodyAnim;
        const char* lineAnim;
    };
    const Preview previews[] = {
        {18, "avatar_headphone_run_1_5.png", "avatar_headphone_run_1_5_line.png", "headphone_run",
         "headphone_line_run"},
        {19, "avatar_crown_run_1_5.png", "avatar_crown_run_1_5_line.png", "crown_run",
         "crown_line_run"},
        {20, "avatar_aladdin_run_1.png", "avatar_aladdin_run_1_line.png", "aladdin_run",
         "aladdin_line_run"},
        {21, "avatar_ninja_run_1.png", "avatar_ninja_run_1_line.png", "ninja_run",
         "ninja_line_run"},
        {22, "avatar_christmas_run_1.png", "avatar_christmas_run_1_line.png", "christmas_run",
         "christmas_line_run"},
        {23, "avatar_halloween_run_1.png", "avatar_halloween_run_1_line.png", "halloween_run",
         "halloween_line_run"},
        {24, "avatar_superman_run_1.png", "avatar_superman_run_1_line.png", "superman_run",
         "superman_line_run"},
        {25, "avatar_rimbo_run_1.png", "avatar_rimbo_run_1_line.png", "rimbo_run",
         "rimbo_line_run"},
    };
    // A costume's line row lies 8 below its body row: 18 pairs with 26, and 25 with 33. A costume
    // added to the list has to keep that distance.
    for (const Preview& p : previews) {
        EXPECT_EQ(animation.cell(p.id, 2), p.body);
        EXPECT_EQ(animation.cell(p.id + 8, 2), p.line);
        EXPECT_EQ(animation.cell(p.id, 3), p.bodyAnim);
        EXPECT_EQ(animation.cell(p.id + 8, 3), p.lineAnim);
        // The run animation must open on the very picture in column 2, so that changing from the
        // still picture to the animation shows no jump.
        EXPECT_EQ(folder.animations.at(p.bodyAnim).frames.front(), p.body);
        EXPECT_EQ(folder.animations.at(p.lineAnim).frames.front(), p.line);
    }
}

TEST_F(WorldTables, PlayerSpeedsFitTheMovementRules) {
    Csv player(data("player.csv"));
    const double base = std::atof(player.cell(1, 2).c_str());
    const double max = std::atof(player.cell(1, 4).c_str());
    const double jump = std::atof(player.cell(1, 5).c_str());
    const double doubleJump = std::atof(player.cell(1, 6).c_str());
    const double gravity = std::atof(player.cell(1, 7).c_str());
    EXPECT_GT(base, 0);
    // Equal speeds pass: a player that never gets faster is still valid.
    EXPECT_GE(max, base);
    EXPECT_GT(jump, 0);
    EXPECT_GT(doubleJump, 0);
    // Gravity divides the rise below. This check does not stop the test, and with zero the
    // floating-point rise becomes infinite, so the last check fails as well.
    EXPECT_GT(gravity, 0);
    // Both jumps together must keep the rabbit's head on the 640 px screen from the highest
    // surface (270 px).
    const double rise = (jump * jump + doubleJump * doubleJump) / (2 * gravity);
    // Each jump rises v * v / (2 * gravity), and the sum assumes the second starts at the top of
    // the first, the highest case. Jumps of 600 and 600 under gravity 1500 rise 240, and 270 + 240
    // + 80 = 590 passes; a rise of 290 would fail.
    EXPECT_LT(270 + rise + 80, 640);
}

}  // namespace
}  // namespace assetcheck
