/*
 * Loads texture sheets written as property lists and checks the named frames they leave in the
 * shared cache. Small string helpers build a sheet from frame entries and metadata; the fixture
 * writes it to a temporary asset root, loads it and returns the number of names added. The tests
 * cover the supported layouts, the search for the texture, refusal of bad sheets as a whole, and
 * which frames go when a sheet is removed. Frame and texture caches are both singletons, so they
 * are emptied around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempRoot.h"
#include "eng/SpriteFrameCache.h"
#include "eng/TextureCache.h"

namespace {

// A sheet in the layout packers export.
std::string sheet(const std::string& frames, const std::string& metadata) {
    // The pieces are inserted without escaping, so a test can pass stray text or unbalanced keys
    // and still get the usual frame around them.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

// Does not check the format number, which lets a test ask for one that the loader does not know.
std::string meta(int format, const std::string& texture = "sheet.png") {
    return "<key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>" + texture + "</string>";
}

// One frame entry in the format 2 layout. Rectangles and sizes are passed as text, so malformed
// numbers reach the loader untouched.
std::string frame2(const std::string& name, const std::string& rect, const std::string& offset,
                   bool rotated, const std::string& sourceSize) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" + sourceSize +
           "</string></dict>";
}

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The picture is 64 by 32 pixels; the rectangles in the tests below are chosen against
        // these edges.
        root.writePicture("assets/Animation/sheet.png", 64, 32);
        cache.removeAll();
        eng::TextureCache::instance().removeAllTextures();
    }
    void TearDown() override {
        // Repeated after the test, so frames and textures from the temporary root do not stay in
        // the singletons for other tests.
        cache.removeAll();
        eng::TextureCache::instance().removeAllTextures();
    }
    // The default name is overwritten by each call, so loading several sheets side by side needs a
    // name for each. The write must come first, since the cache reads the file back from disk.
    std::size_t add(const std::string& bytes, const std::string& name = "Animation/a.plist") {
        root.write("assets/" + name, bytes);
        return cache.addSpriteFramesWithFile(name);
    }
    void expectFrame(const char* name, eng::Rect rect, bool rotated, eng::Vec2 offset,
                     eng::Size original) {
        SCOPED_TRACE(name);
        eng::SpriteFrame* f = cache.spriteFrameByName(name);
        // In a helper this leaves only the helper, not the test, so the checks after the call
        // still run.
        ASSERT_NE(f, nullptr);
        // The rectangle is expected in its unturned size even for a rotated frame; the flag alone
        // tells that the packed area has its sides swapped.
        EXPECT_EQ(f->getRect(), rect);
        EXPECT_EQ(f->isRotated(), rotated);
        EXPECT_EQ(f->getOffset(), offset);
        EXPECT_EQ(f->getOriginalSize(), original);
        // Compares pointers: the frame has to share the texture held by the texture cache, not a
        // second copy of the picture.
        EXPECT_EQ(f->getTexture(),
                  eng::TextureCache::instance().textureForKey("Animation/sheet.png"));
    }
    TempRoot root;
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
};

TEST_F(SpriteFrameCacheTest, ReadsFormat2PlainTrimmedAndRotatedFrames) {
    // The turned frame is 10 by 4 but takes 4 by 10 in the texture, so it spans 60 to 64 and just
    // fits. Checked without the turn it would reach 70 and be refused. The spaces in its rectangle
    // must be accepted as well.
    const std::string frames =
        frame2("plain.png", "{{0,0},{10,20}}", "{0,0}", false, "{10,20}") +
        frame2("trimmed.png", "{{10,0},{8,6}}", "{1.5,-2}", false, "{12,12}") +
        // Packed turned: occupies 4 pixels across and 10 down, at the texture's right edge.
        frame2("turned.png", "{ { 60 , 0 } , { 10 , 4 } }", "{0,0}", true, "{10,4}") +
        // No offset: the trimmed area's place in the source gives it.
        "<key>colour.png</key><dict><key>frame</key><string>{{20,0},{8,6}}</string>"
        "<key>sourceColorRect</key><string>{{3,1},{8,6}}</string>"
        "<key>sourceSize</key><string>{12,12}</string></dict>";
    EXPECT_EQ(add(sheet(frames, meta(2))), 4u);
    expectFrame("plain.png", {0, 0, 10, 20}, false, {0, 0}, {10, 20});
    expectFrame("trimmed.png", {10, 0, 8, 6}, false, {1.5f, -2}, {12, 12});
    expectFrame("turned.png", {60, 0, 10, 4}, true, {0, 0}, {10, 4});
    // The trimmed area's centre is (3 + 4, 1 + 3) = (7, 4) and that of the source (6, 6). The
    // offset is the distance between them with y pointing up: 7 - 6 = 1 and 6 - 4 = 2.
    expectFrame("colour.png", {20, 0, 8, 6}, false, {1, 2}, {12, 12});
}

TEST_F(SpriteFrameCacheTest, ReadsFormat3FramesWithAliasesAndFormat0) {
    const std::string frames3 =
        "<key>run_01.png</key><dict>"
        "<key>aliases</key><array><string>run_again.png</string><string>idle.png</string></array>"
        "<key>spriteOffset</key><string>{-1,3}</string>"
        "<key>spriteSize</key><string>{6,9}</string>"
        "<key>spriteSourceSize</key><string>{10,16}</string>"
        "<key>textureRect</key><string>{{40,2},{6,9}}</string>"
        "<key>textureRotated</key><true/></dict>";
    // One frame and two aliases count as three names.
    EXPECT_EQ(add(sheet(frames3, meta(3))), 3u);
    expectFrame("run_01.png", {40, 2, 6, 9}, true, {-1, 3}, {10, 16});
    // An alias is another name for the same frame object, not a copy of it.
    EXPECT_EQ(cache.spriteFrameByName("run_again.png"), cache.spriteFrameByName("run_01.png"));
    EXPECT_EQ(cache.spriteFrameByName("idle.png"), cache.spriteFrameByName("run_01.png"));

    const std::string frames0 =
        "<key>old.png</key><dict><key>x</key><integer>2</integer><key>y</key><real>3</real>"
        "<key>width</key><integer>5</integer><key>height</key><integer>7</integer>"
        "<key>offsetX</key><real>0.5</real><key>offsetY</key><real>-1</real>"
        "<key>originalWidth</key><integer>-8</integer><key>originalHeight</key>"
        "<integer>9</integer></dict>";
    // Format 0 spreads the values over separate keys and mixes integer and real elements, so both
    // kinds have to be read as numbers.
    EXPECT_EQ(add(sheet(frames0, meta(0)), "Animation/old.plist"), 1u);
    // The original width is stored as -8 and expected as 8: the sign is dropped for this layout,
    // whereas a negative size in a format 2 rectangle is refused below.
    expectFrame("old.png", {2, 3, 5, 7}, false, {0.5f, -1}, {8, 9});
}

TEST_F(SpriteFrameCacheTest, FindsTheTextureNextToTheSheet) {
    const std::string one = frame2("f.png", "{{0,0},{4,4}}", "{0,0}", false, "{4,4}");
    // The real file name wins when it exists, the plain one is the fall-back.
    const std::string both =
        "<key>format</key><integer>2</integer>"
        "<key>realTextureFileName</key><string>missing.png</string>"
        "<key>textureFileName</key><string>sheet.png</string>";
    // The first texture named does not exist, so the second one is tried. Both are looked up in
    // the sheet's folder, which turns "sheet.png" into Animation/sheet.png.
    EXPECT_EQ(add(sheet(one, both)), 1u);
    EXPECT_NE(cache.spriteFrameByName("f.png"), nullptr);

    cache.removeAll();
    std::vector<std::string>& lines = root.captureLog();
    EXPECT_EQ(add(sheet(one, meta(2, "nowhere.png"))), 0u);
    // Two steps up from Animation leave the asset root, so the name is refused like a texture that
    // cannot be found.
    EXPECT_EQ(add(sheet(one, meta(2, "../../outside/sheet.png"))), 0u);
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_GE(lines.size(), 2u) << "a missing texture is logged";
}

TEST_F(SpriteFrameCacheTest, MalformedSheetsAddNothing) {
    // Placed ahead of the bad entry, so a loader that added frames while reading would leave this
    // one behind.
    const std::string ok = frame2("ok.png", "{{0,0},{4,4}}", "{0,0}", false, "{4,4}");
    // Each default describes a valid frame, so a case has to spell out just the value it breaks
    // and what comes before it.
    const auto with = [&](const std::string& rect, const std::string& offset = "{0,0}",
                          bool rotated = false, const std::string& source = "{4,4}") {
        return sheet(ok + frame2("bad.png", rect, offset, rotated, source), meta(2));
    };
    std::string deep = "<string>x</string>";
    // Wraps the value in 40 arrays. The XML is well formed and the extra key sits in the metadata,
    // so the depth is what gets the sheet refused.
    for (int i = 0; i < 40; ++i) deep = "<array>" + deep + "</array>";
    // The edge cases are worked out for the 64 by 32 texture. {{60,0},{8,4}} reaches x = 68.
    // {{0,28},{8,2}} ends at y = 30 and would fit as it stands, but turned it is 2 wide and 8 high
    // and ends at 36.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not XML", "{{0,0},{4,4}}"},
        {"not a plist", "<html><body/></html>"},
        {"root is an array", "<plist><array/></plist>"},
        {"no frames",
         "<plist><dict><key>metadata</key><dict>" + meta(2) + "</dict></dict></plist>"},
        {"frames is a string", "<plist><dict><key>frames</key><string/></dict></plist>"},
        {"no texture named", sheet(ok, "<key>format</key><integer>2</integer>")},
        {"unknown format", sheet(ok, meta(7))},
        {"frame not a dict", sheet(ok + "<key>bad.png</key><string>x</string>", meta(2))},
        {"frame without rect", sheet(ok + "<key>bad.png</key><dict/>", meta(2))},
        {"short rect", with("{{0,0},{4}}")},
        {"rect with junk", with("{{0,0},{4,4}}x")},
        {"negative size", with("{{0,0},{-4,4}}")},
        {"huge size", with("{{0,0},{1e30,4}}")},
        {"not a number", with("{{0,0},{nan,4}}")},
        {"infinite offset", with("{{0,0},{4,4}}", "{inf,0}")},
        {"bad source size", with("{{0,0},{4,4}}", "{0,0}", false, "{4}")},
        {"outside the texture", with("{{60,0},{8,4}}")},
        {"outside only when turned", with("{{0,28},{8,2}}", "{0,0}", true)},
        {"key without value", sheet(ok + "<key>dangling</key>", meta(2))},
        {"value without key", sheet(ok + "<dict/>", meta(2))},
        {"unknown element", sheet(ok + "<key>x</key><float>1</float>", meta(2))},
        {"stray text", sheet(ok + "stray", meta(2))},
        {"entity declaration", "<!DOCTYPE plist [<!ENTITY e \"x\">]>" + sheet(ok, meta(2))},
        {"nested too deep", sheet(ok, meta(2) + "<key>extra</key>" + deep)},
        {"empty frame name",
         sheet(ok + frame2("", "{{0,0},{4,4}}", "{0,0}", false, "{4,4}"), meta(2))},
    };
    // A good sheet loaded before must survive every bad one.
    ASSERT_EQ(add(sheet(frame2("kept.png", "{{0,0},{2,2}}", "{0,0}", false, "{2,2}"), meta(2)),
                  "Animation/kept.plist"),
              1u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string>& lines = root.captureLog();
        // Emptied so that the check at the end of the loop sees a message from this sheet and not
        // from the one before.
        lines.clear();
        EXPECT_EQ(add(c.bytes), 0u);
        // The one remaining frame is the one loaded from kept.plist. The bad sheets are written to
        // another file name, so they do not replace that sheet.
        EXPECT_EQ(cache.count(), 1u);
        EXPECT_EQ(cache.spriteFrameByName("ok.png"), nullptr);
        EXPECT_NE(cache.spriteFrameByName("kept.png"), nullptr);
        // A return of 0 does not say why, so the log has to hold the reason.
        EXPECT_FALSE(lines.empty());
    }
}

TEST_F(SpriteFrameCacheTest, RemovingASheetRemovesOnlyWhatItStillProvides) {
    // Both sheets define "shared.png" and one name of their own, which makes them compete for a
    // single entry.
    const auto two = [](const char* own) {
        return sheet(frame2(own, "{{0,0},{4,4}}", "{0,0}", false, "{4,4}") +
                         frame2("shared.png", "{{4,0},{4,4}}", "{0,0}", false, "{4,4}"),
                     meta(2));
    };
    ASSERT_EQ(add(two("a.png"), "Animation/a.plist"), 2u);
    ASSERT_EQ(add(two("b.png"), "Animation/b.plist"), 2u);
    // The second sheet took the shared name over, so this pointer is the frame that must survive
    // the removal of the first.
    eng::SpriteFrame* sharedFromB = cache.spriteFrameByName("shared.png");
    root.writePicture("assets/Animation/manual.png", 4, 4);
    eng::SpriteFrame* manual = eng::SpriteFrame::createWithTexture(
        eng::TextureCache::instance().addImage("Animation/manual.png"));
    // Puts a frame made by hand under a name that came from the first sheet. From here on the name
    // no longer belongs to that sheet.
    cache.addSpriteFrame(manual, "a.png");

    // Keys are canonical full paths: another spelling of the same sheet finds it.
    cache.removeSpriteFramesFromFile(root.assets().string() + "/Animation/../Animation/a.plist");
    // The first sheet has nothing left to give up: one of its names was replaced by hand and the
    // other by the second sheet. Removing by name alone would wrongly delete both.
    EXPECT_EQ(cache.spriteFrameByName("a.png"), manual) << "replaced since: not a's any more";
    EXPECT_EQ(cache.spriteFrameByName("shared.png"), sharedFromB);
    EXPECT_NE(cache.spriteFrameByName("b.png"), nullptr);

    cache.removeSpriteFramesFromFile("Animation/b.plist");
    EXPECT_EQ(cache.spriteFrameByName("b.png"), nullptr);
    EXPECT_EQ(cache.spriteFrameByName("shared.png"), nullptr);
    // What remains is the frame added by hand, which belongs to no sheet and so is not touched by
    // removing one.
    EXPECT_EQ(cache.count(), 1u);

    // Loading a sheet again replaces its frames and keeps it removable.
    ASSERT_EQ(add(two("a.png"), "Animation/a.plist"), 2u);
    // The second load has to take ownership of the names again. If they were still tied to the
    // first load, the removal below would leave them in the cache.
    ASSERT_EQ(add(two("a.png"), "Animation/a.plist"), 2u);
    cache.removeSpriteFramesFromFile("Animation/a.plist");
    EXPECT_EQ(cache.count(), 0u);
}

}  // namespace
