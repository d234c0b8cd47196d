/*
 * Checks how selecting a language changes which files are read and which texts are shown. Each
 * test using the fixture builds an asset root with common files, an English folder and an English
 * catalog, selects a language by its code, and then reads files, loads pictures or translates
 * texts. The language, the file access and the texture cache are shared singletons, so a selection
 * affects them all until it is changed back. The last test needs no files: it derives a language
 * code from locale variables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../engine_platform/TempRoot.h"
#include "eng/FileUtils.h"
#include "eng/Language.h"
#include "eng/TextureCache.h"

namespace fs = std::filesystem;

namespace {

// The selected language outlives a test, so TearDown goes back to the source language while the
// temporary root still exists.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The contents are plain words, not pictures: the tests read them back as text to tell
        // which of two files with the same name was chosen.
        root.write("assets/ui/play.png", "common play");
        root.write("assets/ui/gear.png", "common gear");
        root.write("assets/lang/en/ui/play.png", "english play");
        root.write("assets/lang/en.po",
                   "msgid \"开始\"\nmsgstr \"Play\"\n\n"
                   "msgid \"累计金币总数  %d\"\nmsgstr \"Coins in all  %d\"\n\n"
                   "msgid \"坏\"\nmsgstr \"%s\"\n");
        root.write("outside/secret.png", "secret");
    }
    void TearDown() override { language.select(eng::Language::kSource); }

    std::string read(const std::string& name) {
        // The marker tells a file that was not found from one that is empty.
        return files.getStringFromFile(name).value_or("<missing>");
    }
    // Counts the lines that contain the text; a line that has it twice counts once.
    static long count(const std::vector<std::string>& lines, const std::string& part) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    }

    TempRoot root;
    eng::FileUtils& files = eng::FileUtils::instance();
    eng::Language& language = eng::Language::instance();
};

TEST_F(LanguageTest, TheSourceLanguageReadsTheCommonFilesAndKeepsItsTexts) {
    ASSERT_TRUE(language.select("zh"));
    EXPECT_TRUE(language.isSource());
    EXPECT_EQ(read("ui/play.png"), "common play");
    EXPECT_EQ(eng::tr("开始"), "开始");
    EXPECT_EQ(eng::tr("没有的"), "没有的");
}

TEST_F(LanguageTest, AnotherLanguageReadsItsFolderFirstAndItsCatalog) {
    std::vector<std::string>& lines = root.captureLog();
    ASSERT_TRUE(language.select("en"));
    EXPECT_EQ(language.code(), "en");
    EXPECT_EQ(read("ui/play.png"), "english play");
    EXPECT_EQ(read((root.assets() / "ui" / "play.png").string()), "english play")
        << "a full path inside the root finds the twin too";
    EXPECT_EQ(read("ui/gear.png"), "common gear") << "no twin: the common file";
    // A name that already points into the language folder is read as it stands.
    EXPECT_EQ(read("lang/en/ui/play.png"), "english play");
    EXPECT_EQ(eng::tr("开始"), "Play");
    EXPECT_EQ(eng::tr("累计金币总数  %d"), "Coins in all  %d");
    EXPECT_EQ(count(lines, "lang/en.po line 7"), 1) << "the entry with a changed conversion";
    EXPECT_EQ(eng::tr("坏"), "坏") << "an unsafe entry falls back to the source text";

    // Clears the lines from loading the catalog, so that the count below covers just the two
    // lookups.
    lines.clear();
    EXPECT_EQ(eng::tr("没有的"), "没有的");
    EXPECT_EQ(eng::tr("没有的"), "没有的");
    EXPECT_EQ(count(lines, "没有的"), 1) << "a missing text is logged once";

    ASSERT_TRUE(language.select("zh"));
    EXPECT_EQ(read("ui/play.png"), "common play");
    EXPECT_EQ(eng::tr("开始"), "开始");
}

TEST_F(LanguageTest, PicturesLoadedBeforeAChangeOfLanguageAreReadAgainFromTheirTwins) {
    root.writePicture("assets/ui/word.png", 4, 2);
    // Both pictures have the same size, so the source path is what tells them apart.
    root.writePicture("assets/lang/en/ui/word.png", 4, 2);
    eng::TextureCache& textures = eng::TextureCache::instance();
    ASSERT_TRUE(language.select("zh"));
    eng::Texture2D* chinese = textures.addImage("ui/word.png");
    ASSERT_NE(chinese, nullptr);
    EXPECT_EQ(chinese->getSourcePath(), (root.assets() / "ui/word.png").string());
    ASSERT_TRUE(language.select("en"));
    // The cache already knows this name from the source language. It must look the file up again
    // after the change, or the English screen would show the Chinese picture.
    eng::Texture2D* english = textures.addImage("ui/word.png");
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->getSourcePath(), (root.assets() / "lang/en/ui/word.png").string());
    // This fixture does not clear the texture cache, so the test removes its pictures itself.
    textures.removeAllTextures();
}

TEST_F(LanguageTest, TheLanguageFolderKeepsTheRootsConfinement) {
    // The link lies inside the English folder but its target lies outside the root. The read falls
    // back to the common file instead of failing.
    fs::create_symlink(root.outside() / "secret.png", root.assets() / "lang/en/ui/gear.png");
    ASSERT_TRUE(language.select("en"));
    EXPECT_EQ(read("ui/gear.png"), "common gear") << "a twin that leads outside is not used";
    EXPECT_EQ(read("../outside/secret.png"), "<missing>");

    files.setLanguageFolder("../outside/");
    EXPECT_EQ(files.getLanguageFolder(), "") << "a folder outside the root is refused";
}

TEST_F(LanguageTest, ACodeThatIsNoLanguageIsRefusedAndAMissingCatalogKeepsTheSourceTexts) {
    std::vector<std::string>& lines = root.captureLog();
    // Refused are an empty code, one letter, a path, capitals, a code with a country, and a longer
    // word. Each leaves the source language selected.
    for (const char* bad : {"", "e", "../en", "EN", "en_US", "english"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(language.select(bad));
        EXPECT_EQ(language.code(), "zh");
    }
    // A well-formed code is accepted even without a catalog: the gap is logged once and texts stay
    // in the source language.
    ASSERT_TRUE(language.select("fr"));
    EXPECT_EQ(count(lines, "fr has no catalog lang/fr.po"), 1);
    EXPECT_EQ(eng::tr("开始"), "开始");
}

TEST(LanguageFromLocale, FollowsTheCLibrarysOrderOfVariables) {
    // The first variable that is set and not empty decides, in the order LC_ALL, LC_MESSAGES,
    // LANG. Country, encoding and modifier are cut off, so "de_DE@euro" gives "de". "C", "POSIX"
    // and a path give no language.
    const struct {
        const char *all, *messages, *lang;
        const char* code;
    } cases[] = {
        {nullptr, nullptr, nullptr, ""},
        {nullptr, nullptr, "zh_CN.UTF-8", "zh"},
        {nullptr, nullptr, "zh_TW", "zh"},
        {nullptr, nullptr, "en_GB.UTF-8", "en"},
        {nullptr, nullptr, "de_DE@euro", "de"},
        {nullptr, nullptr, "C.UTF-8", ""},
        {nullptr, nullptr, "POSIX", ""},
        {nullptr, "en_US.UTF-8", "zh_CN.UTF-8", "en"},
        {"zh_CN.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "zh"},
        {"", "", "zh_CN.UTF-8", "zh"},  // empty variables do not count
        {nullptr, nullptr, "../../etc", ""},
    };
    for (const auto& c : cases) {
        // Null pointers are shown as "-", since a std::string must not be built from null.
        SCOPED_TRACE(std::string(c.all ? c.all : "-") + " " + (c.messages ? c.messages : "-") +
                     " " + (c.lang ? c.lang : "-"));
        EXPECT_EQ(eng::Language::fromLocale(c.all, c.messages, c.lang), c.code);
    }
}

}  // namespace
