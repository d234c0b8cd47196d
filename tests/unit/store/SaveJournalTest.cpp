// The journal beside the store: what it keeps, and when an image in it may replace the store
// file's at the next start.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "StoreFolder.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"
#include "platform/SaveJournal.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLimit = eng::SaveJournal::kMaxImageBytes;

class SaveJournalTest : public ::testing::Test {
protected:
    SaveJournalTest() { eng::setLogQuiet(true); }
    ~SaveJournalTest() override {
        eng::SaveJournal::pretendBoot("");
        eng::setLogQuiet(false);
    }
    std::string journal() const { return folder.store() + ".journal"; }
    StoreFolder folder;
};

TEST_F(SaveJournalTest, KeepsImagesUpToItsLimitWhole) {
    const struct {
        std::size_t bytes;
        bool kept;
    } cases[] = {
        {0, true}, {1, true}, {kLimit - 1, true}, {kLimit, true}, {kLimit + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        fs::remove(journal());
        std::string image(c.bytes, 'x');
        if (!image.empty()) image.front() = image.back() = '<';
        std::string reason;
        {
            eng::SaveJournal writer(journal());
            EXPECT_EQ(writer.write(4, "older", reason), true) << reason;
            EXPECT_EQ(writer.write(5, image, reason), c.kept) << reason;
        }
        const std::optional<eng::SaveJournal::Entry> latest =
            eng::SaveJournal::readLatest(journal());
        ASSERT_TRUE(latest.has_value());
        EXPECT_EQ(latest->seq, c.kept ? 5u : 4u);
        EXPECT_TRUE(latest->image == (c.kept ? image : std::string("older")))
            << latest->image.size() << " bytes read back";
    }
}

// A journal slot survives that is older than the synced store (its newer pages were lost):
// the store file's own number keeps it out, whatever the boot id can tell.
TEST_F(SaveJournalTest, AnImageWinsOnlyWhenNewerThanTheStoreFile) {
    const std::string noBootId(40, '\0');
    const struct {
        const char* what;
        std::uint64_t storeSeq, journalSeq;
        std::string writtenInBoot, readInBoot;
        const char* coins;
    } cases[] = {
        {"newer, same boot", 5, 6, "", "", "journal"},
        {"as new, same boot", 5, 5, "", "", "file"},
        {"older, same boot", 5, 4, "", "", "file"},
        {"older, no boot id", 5, 2, noBootId, noBootId, "file"},
        {"newer, no boot id", 5, 7, noBootId, noBootId, "journal"},
        {"newer, earlier boot", 5, 6, "earlier boot", "", "file"},
        {"file of a build that numbers no saves", 0, 3, "", "", "journal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(journal());
        std::ofstream(folder.store(), std::ios::trunc)
            << eng::UserDefault::serialize({{"coins", "file"}}, {}, c.storeSeq);
        eng::SaveJournal::pretendBoot(c.writtenInBoot);
        {
            eng::SaveJournal writer(journal());
            std::string reason;
            ASSERT_TRUE(writer.write(
                c.journalSeq, eng::UserDefault::serialize({{"coins", "journal"}}, {}, c.journalSeq),
                reason));
        }
        eng::SaveJournal::pretendBoot(c.readInBoot);
        {
            eng::UserDefault store(folder.store());
            EXPECT_EQ(store.getStringForKey("coins"), c.coins);
            // The next save is numbered above what was loaded, so that it wins at the next start.
            store.setStringForKey("coins", "later");
            ASSERT_TRUE(store.flush());
        }
        std::map<std::string, std::string> strings;
        std::map<std::string, bool> bools;
        std::uint64_t seq = 0;
        ASSERT_TRUE(eng::UserDefault::parse(readWhole(folder.store()), strings, bools, &seq));
        EXPECT_EQ(strings["coins"], "later");
        EXPECT_GT(seq, c.storeSeq);
    }
}

// A game that saves nothing leaves no journal, nor one it found and could not use.
TEST_F(SaveJournalTest, AJournalThatIsNotUsedIsNotLeftBehind) {
    std::ofstream(folder.store()) << eng::UserDefault::serialize({{"coins", "file"}}, {}, 9);
    const struct {
        const char* what;
        std::uint64_t seq;  // 0: an empty file
    } cases[] = {{"empty", 0}, {"older than the file", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream{journal()};
        if (c.seq != 0) {
            eng::SaveJournal writer(journal());
            std::string reason;
            ASSERT_TRUE(writer.write(c.seq, eng::UserDefault::serialize({}, {}, c.seq), reason));
        }
        { eng::UserDefault store(folder.store()); }
        EXPECT_FALSE(fs::exists(journal()));
    }
    { eng::UserDefault store(folder.store()); }
    EXPECT_FALSE(fs::exists(journal())) << "nor one of its own";
}

}  // namespace
