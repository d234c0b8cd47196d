// The English version of the pack: a twin of every picture with words, and a catalog that reads
// cleanly and holds every text of the data files.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "PackReader.h"
#include "eng/PoCatalog.h"
#include "ui_image.h"

namespace fs = std::filesystem;

namespace assetcheck {
namespace {

// Pads the number to two digits, so the stem "ui_rank/levelChar_" with 7 gives
// "ui_rank/levelChar_07.png". The buffer holds 63 characters and the terminator; snprintf cuts a
// longer name short instead of overrunning it.
std::string numbered(const char* stem, int n) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%02d.png", stem, n);
    return name;
}

// Every picture the game shows that carries a word (digits and signs are shared).
std::vector<std::string> wordPictures() {
    // Kept by hand: 53 names here plus 4 guide pages and 25 level names make 82. A name entered
    // twice would raise the size that the twin count below is compared with.
    std::vector<std::string> list = {
        "ui_main/ui_common_meter.png",
        "ui_main/ui_common_td.png",
        "ui_main/ui_main_title.png",
        "ui_main/ui_main_play.png",
        "ui_main/ui_main_itemstore.png",
        "ui_main/ui_main_shop.png",
        "ui_main/ui_main_avatar.png",
        "ui_main/ui_main_box1.png",
        "ui_main/ui_main_box2.png",
        "ui_main/ui_main_item2.png",
        "ui_main/ui_main_item3.png",
        "ui_main/ui_main_item5.png",
        "ui_main/ui_main_item6.png",
        "ui_pause/ui_pause_bg.png",
        "ui_pause/ui_pause_quit.png",
        "ui_pause/ui_pause_restart.png",
        "ui_pause/ui_pause_back.png",
        "ui_pause/ui_pause_button.png",
        "ui_shop/ui_shop_bg.png",
        "ui_shop/ui_shop_title1.png",
        "ui_shop/ui_shop_title2.png",
        "ui_shop/ui_shop_title3.png",
        "ui_shop/btn01.png",
        "ui_shop/btn02.png",
        "ui_shop/btn03.png",
        "ui_avatar/ui_avatar_bg.png",
        "ui_avatar/ui_avatar_equip.png",
        "ui_avatar/ui_avatar_unequip.png",
        "ui_avatar/ui_avatar_buy.png",
        "ui_avatar/ui_avatar_nobuy.png",
        "ui_round/ui_round_bg.png",
        "ui_round/ui_round_wheel.png",
        "ui_round/ui_round_arrow.png",
        "ui_round/ui_round_button.png",
        "ui_round/ui_round_end.png",
        "ui_round/item_0.png",
        "ui_round/item_2.png",
        "ui_round/item_7.png",
        "ui_round/item_17.png",
        "ui_round/item_18.png",
        "ui_help/ui_help_bg.png",
        "ui_about/ui_about_bg.png",
        "ui_rank/ui_rank_bg.png",
        "ui_mission/ui_mission_bg.png",
        "ui_result/result.png",
        "ui_result/ui_result_thismeter.png",
        "ui_result/ui_result_meter.png",
        "ui_result/ui_result_chengji.png",
        "ui_result/ui_result_home.png",
        "ui_result/ui_result_shop.png",
        "ui_result/ui_result_restart.png",
        "ui_result/ui_result_gamecenter.png",
        "ui_result/new_record.png",
    };
    // Guide pages carry a plain digit, as in ui_guide1.png, so they can't go through numbered(),
    // which would give 01.
    for (int page = 1; page <= 4; ++page)
        list.push_back("ui_help/ui_guide" + std::to_string(page) + ".png");
    for (int level = 1; level <= 25; ++level) list.push_back(numbered("ui_rank/levelChar_", level));
    return list;
}

// Checks both directions: first from the list to the language folder, then from the folder back to
// the common pictures. A missing picture ends the test at once, while a wrong size is recorded and
// the loop goes on.
TEST(UiLanguage, EveryPictureWithWordsHasAnEnglishTwinOfTheSameSize) {
    for (const std::string& name : wordPictures()) {
        SCOPED_TRACE(name);
        const auto common = decodePackPng(name);
        const auto twin = decodePackPng("lang/en/" + name);
        ASSERT_TRUE(common) << "the picture is missing";
        ASSERT_TRUE(twin) << "the English twin is missing";
        EXPECT_EQ(twin->w, common->w);
        EXPECT_EQ(twin->h, common->h);
        // Compares pixels rather than file bytes, so the same picture merely saved again as a
        // different PNG still counts as a copy.
        EXPECT_NE(twin->px, common->px) << "the twin is a copy";
    }
    // And nothing in the language folder stands without its common picture of the same size.
    const fs::path folder = fs::path(packDir()) / "lang" / "en";
    int twins = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        ++twins;
        // The path relative to lang/en, with forward slashes, is also the common picture's path
        // from the pack's root: lang/en/ui_main/x.png gives ui_main/x.png.
        const std::string name = fs::relative(entry.path(), folder).generic_string();
        SCOPED_TRACE(name);
        const auto common = pngSize(packDir() + "/" + name);
        const auto twin = pngSize(entry.path().string());
        ASSERT_TRUE(common) << "a twin without a common picture";
        ASSERT_TRUE(twin);
        EXPECT_EQ(twin->w, common->w);
        EXPECT_EQ(twin->h, common->h);
    }
    // The first loop has shown that each listed name has a twin, so a higher count here means a
    // twin whose name is not in wordPictures(), for example 83 files against 82 names.
    EXPECT_EQ(twins, int(wordPictures().size()));
}

// A missing file is parsed as empty text, which is why the next test asserts that the file exists
// before it looks at the catalog.
eng::PoCatalog englishCatalog() {
    const auto text = readFile(packDir() + "/lang/en.po");
    return eng::PoCatalog::parse(text ? *text : "");
}

TEST(UiLanguage, TheEnglishCatalogReadsCleanlyWithOneEntryPerText) {
    ASSERT_TRUE(readFile(packDir() + "/lang/en.po")) << "lang/en.po is missing";
    const eng::PoCatalog catalog = englishCatalog();
    for (const std::string& problem : catalog.problems()) ADD_FAILURE() << "lang/en.po " << problem;
    EXPECT_EQ(catalog.charset(), "utf-8");
    EXPECT_GT(catalog.entries().size(), 200u);
}

// The numbers of a text, in order; English may spell a 1 as "a", "an" or "once" and a 2 as
// "twice", so those two are left out.
std::vector<std::string> numbersOf(const std::string& text) {
    std::vector<std::string> numbers;
    std::string current;
    // The added space ends a number that stands last in the text; without it "run 500" would give
    // nothing.
    for (char c : text + " ") {
        // The cast is needed because isdigit is undefined for negative values, which the bytes of
        // UTF-8 text can be where char is signed.
        if (std::isdigit(static_cast<unsigned char>(c))) {
            current.push_back(c);
        } else if (!current.empty()) {
            // Only a whole run of digits equal to 1 or 2 is dropped, so 12 stays. A separator
            // splits a number: "1,500" is read as 1 and 500 and leaves just 500.
            if (current != "1" && current != "2") numbers.push_back(current);
            current.clear();
        }
    }
    return numbers;
}

// The about screen's three blocks, split the way the game splits them.
std::vector<std::string> aboutBlocks() {
    std::string text = readFile(packDir() + "/Data/about.txt").value_or("");
    // With CRLF line ends a blank line would read "\r\n\r\n" and the search for "\n\n" would miss
    // it.
    std::erase(text, '\r');
    std::vector<std::string> blocks;
    std::size_t start = 0;
    while (start <= text.size() && blocks.size() < 3) {
        std::size_t end = text.find("\n\n", start);
        // The third block takes all the remaining text, blank lines included. Setting end to the
        // text's size also puts start past it, which ends the loop.
        if (end == std::string::npos || blocks.size() == 2) end = text.size();
        std::string block = text.substr(start, end - start);
        while (!block.empty() && block.back() == '\n') block.pop_back();
        blocks.push_back(block);
        // Skips just the two newlines found. A third one would stay at the head of the next block,
        // since only trailing newlines are trimmed.
        start = end + 2;
    }
    return blocks;
}

TEST(UiLanguage, EveryTextOfTheDataFilesHasItsEnglishWithTheSameNumbers) {
    std::vector<std::string> texts;
    tinyxml2::XMLDocument missions, costumes;
    const auto missionFile = readFile(packDir() + "/Data/mission.xml");
    const auto costumeFile = readFile(packDir() + "/Data/avatar.xml");
    ASSERT_TRUE(missionFile && costumeFile);
    ASSERT_EQ(missions.Parse(missionFile->data(), missionFile->size()), tinyxml2::XML_SUCCESS);
    ASSERT_EQ(costumes.Parse(costumeFile->data(), costumeFile->size()), tinyxml2::XML_SUCCESS);
    for (auto* m = missions.RootElement()->FirstChildElement(); m; m = m->NextSiblingElement()) {
        // An entry without a description text is passed over here and shows up as a shortfall in
        // the count below.
        const auto* d = m->FirstChildElement("description");
        if (d && d->GetText()) texts.push_back(d->GetText());
    }
    for (auto* a = costumes.RootElement()->FirstChildElement(); a; a = a->NextSiblingElement()) {
        for (auto* line = a->FirstChildElement(); line; line = line->NextSiblingElement())
            if (line->GetText()) texts.push_back(line->GetText());
    }
    // 74 + 32 = 106 texts, repeats included, counted before the about blocks join. It catches a
    // changed file layout that would make the loops above collect too little and leave the lookups
    // with nothing to fail on.
    EXPECT_EQ(texts.size(), 74u + 8 * 4);
    for (const std::string& block : aboutBlocks()) texts.push_back(block);

    const eng::PoCatalog catalog = englishCatalog();
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // The source text itself is the key, so an edit to a data file needs the same edit in
        // en.po.
        const std::string* english = catalog.find(text);
        ASSERT_NE(english, nullptr) << "no English";
        // Order counts too: a translation that swaps two numbers fails.
        EXPECT_EQ(numbersOf(*english), numbersOf(text)) << *english;
    }
}

}  // namespace
}  // namespace assetcheck
