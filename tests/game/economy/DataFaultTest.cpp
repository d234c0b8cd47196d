// Damaged or missing definition files: the costume texts and the shop's mission rows stay
// neutral instead of crashing or selling something that is not there.
#include <fstream>

#include "EconomyFixture.h"
#include "Progress/GameMission.h"

namespace {

// Each test starts with an asset root that holds nothing but an empty `Data` folder and writes
// just the files it needs, so whatever it leaves out counts as missing.
class DataFaultTest : public EconomyFixture {
protected:
    void SetUp() override {
        // The base fixture is set up while the root still points at the pack; the switch comes
        // last.
        EconomyFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "rr-data-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ / "Data");
        packRoot_ = eng::FileUtils::instance().getAssetRoot();
        eng::FileUtils::instance().setAssetRoot(root_.string());
    }
    void TearDown() override {
        // The root must be back before the reload, or the missions would be read from the
        // temporary folder again and stay damaged for later tests in this process.
        eng::FileUtils::instance().setAssetRoot(packRoot_);
        GameMission::instance()->reload();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
        EconomyFixture::TearDown();
    }
    void writeData(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything reads it.
        std::ofstream(root_ / "Data" / name) << text;
    }
    std::vector<std::string> costumeTexts(int index) {
        AvatarViewLayer* list = AvatarViewLayer::create();
        EXPECT_NE(list, nullptr);
        list->addAvatarTexts(index);
        std::vector<std::string> texts;
        for (eng::Node* label : childrenTagged(list, 20001)) texts.push_back(labelText(label));
        list->removeAvatarItem();
        EXPECT_EQ(list->getChildByTag(20001), nullptr);
        return texts;
    }

    std::filesystem::path root_;
    std::string packRoot_;
};

using Texts = std::vector<std::string>;

TEST_F(DataFaultTest, ACostumeFileMissingPartsGivesEmptyTexts) {
    struct Case {
        const char* file;  // nullptr: no file at all
        int index;
        Texts texts;
    };
    // Four texts are expected whatever the file holds: missing ones are empty, a fifth is dropped,
    // and an index past the last costume gives four empty ones.
    const Case cases[] = {
        {nullptr, 0, {"", "", "", ""}},
        {"not xml <<<", 0, {"", "", "", ""}},
        {"<a><c><t>T</t><l>1</l><l>2</l><l>3</l></c></a>", 0, {"T", "1", "2", "3"}},
        {"<a><c><t>T</t><l>1</l><l>2</l><l>3</l></c></a>", 7, {"", "", "", ""}},
        {"<a><c/><c><t>T</t><l>1</l></c></a>", 1, {"T", "1", "", ""}},
        {"<a><c><t/><l>一</l><l>二</l><l>三</l><l>extra</l></c></a>", 0, {"", "一", "二", "三"}},
        {"<a></a>", 3, {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(missing)");
        // Without this the case with no file would read the one written by the case before it.
        std::filesystem::remove(root_ / "Data" / "avatar.xml");
        if (c.file) writeData("avatar.xml", c.file);
        EXPECT_EQ(costumeTexts(c.index), c.texts);
    }
}

TEST_F(DataFaultTest, AMissionRowWithoutItsMissionSellsNothing) {
    writeData("mission.xml", "<missions></missions>");
    GameMission::instance()->reload();
    // Only after the reload: with the pack's root restored earlier, the missions would load intact
    // and the slot would not be empty.
    eng::FileUtils::instance().setAssetRoot(packRoot_);  // the pictures are still there
    setKey(KEY_COIN, 5000);
    TableViewMenuLayer* list = TableViewMenuLayer::create();
    ASSERT_NE(list, nullptr);
    // The list and the cell are retained so that both, and the button inside, last until the
    // releases at the end.
    list->retain();
    eng::TableViewCell* cell = list->tableCellAtIndex(nullptr, 12);
    cell->retain();
    ASSERT_EQ(GameMission::instance()->slotElement[0], nullptr);
    EXPECT_EQ(labelText(cell->getChildByTag(1900)), "");
    const int next = key(KEY_NEXT_MISSION);

    eng::Node* rowBackground = cell->getChildByTag(457);
    ASSERT_NE(rowBackground, nullptr);
    // The button sits two levels below the row background, inside one of its children, so each
    // child is searched until one has it.
    eng::Node* button = nullptr;
    for (eng::Node* menu : rowBackground->getChildren())
        if (!button) button = menu->getChildByTag(512);
    ASSERT_NE(button, nullptr);
    // The handler is called directly with the button as its sender, so no touch handling can hide
    // a wrong sale.
    list->buyitem(button);
    EXPECT_EQ(key(KEY_COIN), 5000);
    EXPECT_EQ(key(KEY_NEXT_MISSION), next);
    EXPECT_EQ(key(KEY_MISSION_1), 1);
    cell->release();
    list->release();
}

}  // namespace
