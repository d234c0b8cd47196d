/*
 * Builds runs of front terrain cells and checks their count, length, contact answers and
 * scrolling. A test picks the scene id first, then builds a block, which refills the cell list
 * shared by the fixture, and finally asks either the block or that list. The expected numbers rest
 * on the 100 px cell pictures and the tables that the base fixture supplies.
 */
#include <cstdlib>

#include "Map/MapFrontBlock.h"
#include "Model/Terrain.h"
#include "WorldFixture.h"

namespace {

class TerrainBlockTest : public WorldFixture {
protected:
    // The contact test against the cells of the blocks built so far.
    int touch(eng::Vec2 position, const eng::Rect& rect, float lastY, eng::Vec2& corrected) {
        const rabbit::Box shape{rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
        return static_cast<int>(
            ground.contact(position.x, position.y, shape, lastY, corrected.x, corrected.y));
    }

    terrain::Cells ground;

    // The block's x goes in through setStartBlockX and only y through the node position, so the
    // cells carry the horizontal offset themselves. Earlier blocks stay in the scene, but their
    // cells leave the contact list here, so touch() sees the newest block alone.
    MapFrontBlock* block(float x, float y, bool flat, bool continues) {
        MapFrontBlock* b = MapFrontBlock::create();
        b->setAnchorPoint(eng::Vec2(0.f, 0.f));
        b->setPosition(0.f, y);
        b->setStartBlockX(x);
        scene()->addChild(b);
        ground.clear();
        b->addBlock(flat, continues, false, &ground);
        return b;
    }
};

TEST_F(TerrainBlockTest, CellsOfFlatAndLaterBlocks) {
    info()->sceneId = 2;
    MapFrontBlock* flat = block(0.f, 0.f, true, false);
    EXPECT_EQ(flat->getChildrenCount(), 6u);
    EXPECT_EQ(flat->getMapLengthInPixels(), 600u);
    // Each 100 px cell advances the end by 98, so six cells end at 6 * 98 = 588, while the pixel
    // length counts full widths, 600.
    EXPECT_EQ(flat->getEndBlockX(), 588.f);
    EXPECT_EQ(flat->getMapHeightInPixels(), 100u);

    for (long seed = 0; seed < 20; ++seed) {
        srand48(seed);
        // Predicts the block's random size by making the same first draw, 2 to 10. The seed is set
        // again before each build, so the block starts from the same sequence.
        const int middles = static_cast<int>(lrand48() % 9) + 2;
        for (bool continues : {false, true}) {
            srand48(seed);
            MapFrontBlock* b = block(1000.f, -200.f, false, continues);
            // With 4 middles a block that continues has 5 cells, and one that does not has 6.
            const unsigned cells = static_cast<unsigned>(middles + (continues ? 1 : 2));
            EXPECT_EQ(b->getChildrenCount(), cells);
            EXPECT_EQ(b->getMapLengthInPixels(), 100u * cells);
            EXPECT_EQ(b->getEndBlockX() - b->getStartBlockX(), 98.f * cells);
            EXPECT_EQ(b->getChildren().front()->getPositionX(), 998.f);  // 2 px overlap
        }
    }
}

TEST_F(TerrainBlockTest, LandingAndSideContact) {
    info()->sceneId = 2;
    block(1000.f, 50.f, true, false);  // cells 998..1586, top at y 150
    const eng::Rect rect(10.f, 0.f, 40.f, 60.f);
    // The rectangle reaches from x + 10 to x + 50. A push left puts that right edge on the left
    // edge of the touched cell: 998 - 50 = 948 for the first, and 998 + 5 * 98 - 50 = 1438 for the
    // sixth. Answer 1 needs a last y at or above the top, 150.
    struct Case {
        const char* name;
        eng::Vec2 position;
        float lastY;
        int answer;
        eng::Vec2 corrected;
    } cases[] = {
        {"lands from 0.5 above", {1100.f, 140.f}, 150.5f, 1, {1100.f, 150.f}},
        {"standing exactly on top", {1100.f, 150.f}, 150.f, 1, {1100.f, 150.f}},
        {"below the top: pushed left", {1000.f, 120.f}, 120.f, 2, {948.f, 120.f}},
        {"left of the cell it touched, whatever the side",
         {1570.f, 100.f},
         100.f,
         2,
         {1438.f, 100.f}},
        {"right edge touching the cell", {948.f, 100.f}, 100.f, 2, {948.f, 100.f}},
        {"clear of the block", {500.f, 100.f}, 100.f, 0, {0.f, 0.f}},
        {"above the block", {1100.f, 150.5f}, 160.f, 0, {0.f, 0.f}},
    };
    for (const Case& c : cases) {
        eng::Vec2 corrected(0.f, 0.f);
        EXPECT_EQ(touch(c.position, rect, c.lastY, corrected), c.answer) << c.name;
        EXPECT_EQ(corrected, c.corrected) << c.name;
    }
}

TEST_F(TerrainBlockTest, WalkingSurfaceDependsOnTheScene) {
    struct Case {
        int scene;
        float surface;  // above the block's y, for 100 px high cells
    } cases[] = {{1, 91.f}, {2, 100.f}, {3, 100.f}, {4, 108.f}};
    const eng::Rect rect(0.f, 0.f, 40.f, 40.f);
    for (const Case& c : cases) {
        info()->sceneId = c.scene;
        block(0.f, 20.f, true, false);
        eng::Vec2 corrected;
        EXPECT_EQ(touch({100.f, 0.f}, rect, 200.f, corrected), 1) << c.scene;
        EXPECT_EQ(corrected.y, 20.f + c.surface) << c.scene;
        // Half a pixel over the surface must already miss, which pins the height from both sides.
        // In scene 1 that is 111 against 111.5.
        EXPECT_EQ(touch({100.f, 20.f + c.surface + 0.5f}, rect, 200.f, corrected), 0) << c.scene;
    }
}

TEST_F(TerrainBlockTest, EndsComeIntoViewAndScrollOut) {
    info()->sceneId = 2;
    MapFrontBlock* b = block(0.f, 0.f, true, false);  // right end at 588
    CameraManager* camera = CameraManager::instance();
    camera->update(0.f, -400, 0);
    EXPECT_FALSE(b->isWillEnd());
    EXPECT_FALSE(b->getIsEnding());
    // The right end lies 988 ahead of the camera at -400 and 959 ahead at -371; both flags must
    // turn between the two.
    camera->update(0.f, -371, 0);
    EXPECT_TRUE(b->isWillEnd());
    EXPECT_TRUE(b->getIsEnding());
    // A camera exactly on the right end does not count as past it.
    camera->update(0.f, 588, 0);
    EXPECT_FALSE(b->isEnded());
    camera->update(0.f, 589, 0);
    EXPECT_TRUE(b->isEnded());
}

TEST_F(TerrainBlockTest, TableWithoutCellRowsBuildsAnEmptyBlock) {
    // One background row and no cells. The new table takes effect only because it is loaded again
    // after the clear.
    writeAsset("Data/broken.csv", "1,back.png,1,0\n");
    ResourceManager::instance()->clear();
    ResourceManager::instance()->loadCsvData(CSV_ALICE_FOREST, "Data/broken.csv");
    info()->sceneId = 2;
    MapFrontBlock* b = block(0.f, 0.f, false, false);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(b->getMapLengthInPixels(), 0u);
    eng::Vec2 corrected;
    EXPECT_EQ(touch({0.f, 0.f}, eng::Rect(0, 0, 10, 10), 0.f, corrected), 0);
    EXPECT_EQ(ground.size(), 0u);
}

}  // namespace
