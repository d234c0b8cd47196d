/*
 * Checks the key-value store that is kept as an XML file: its text format, its saving with a
 * backup, and its recovery from damaged or interrupted files. The format tests call serialize()
 * and parse() on strings alone. The others open a store on a path in a temporary directory, save,
 * and then look at the files beside it or open another store on the same path. The last test kills
 * a writing child process again and again and checks what each kill leaves on disk.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "TempRoot.h"
#include "eng/FileUtils.h"
#include "eng/UserDefault.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so that bytes can be compared exactly. A file that cannot be opened gives an
// empty string, just like an empty file, so callers that care check for existence or parse the
// result.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test has its own directory, so the backups and damaged copies of one test cannot turn up in
// another.
class UserDefaultTest : public ::testing::Test {
protected:
    std::string path() const { return (root.base() / "UserDefault.xml").string(); }
    TempRoot root;
};

TEST_F(UserDefaultTest, SerializedStoreRoundTripsAnyBytes) {
    std::string allBytes;
    for (int c = 0; c < 256; ++c) allBytes += static_cast<char>(c);
    // Values that plain XML text would change or could not hold: markup, quotes, line breaks,
    // leading blanks and control bytes. The last pair gives its lengths, 7 and 9, because a string
    // built from a bare literal would end at the NUL.
    const std::map<std::string, std::string> strings = {
        {"Kavo0", "MTIz"},
        {"Kavo1", "ab+/=="},
        {"empty", ""},
        {"markup", "<a href=\"x\">&amp;'</a>"},
        {"blanks", " \t\n\r  two  spaces "},
        {"bytes", allBytes},
        {"\xe4\xb8\xad key with \"quotes\"", "\xe4\xb8\xad\xe6\x96\x87"},
        {std::string("nul\0key", 7), std::string("nul\0value", 9)},
    };
    const std::map<std::string, bool> bools = {{"isHaveSaveFileXml", true}, {"off", false}};

    std::map<std::string, std::string> s2;
    std::map<std::string, bool> b2;
    ASSERT_TRUE(eng::UserDefault::parse(eng::UserDefault::serialize(strings, bools), s2, b2));
    EXPECT_EQ(s2, strings);
    EXPECT_EQ(b2, bools);
}

TEST_F(UserDefaultTest, EveryCutOffFileIsRejected) {
    root.captureLog();
    // The cuts run from the empty string to the text without its last two characters. The string
    // one character short is left out, since it lacks just the line break and still holds the
    // whole store.
    const std::string full =
        eng::UserDefault::serialize({{"Kavo0", "MTIz"}, {"Kavo5", "NDU2"}}, {{"flag", true}});
    std::map<std::string, std::string> s;
    std::map<std::string, bool> b;
    // Only the final line break may go missing without changing the contents.
    for (std::size_t n = 0; n + 1 < full.size(); ++n)
        EXPECT_FALSE(eng::UserDefault::parse(full.substr(0, n), s, b)) << "cut at " << n;
}

TEST_F(UserDefaultTest, RejectsMalformedStores) {
    root.captureLog();
    const std::string head = "<?xml version=\"1.0\"?>";
    // Each text breaks one rule: the root name, the version, the entry count, the form of a value,
    // unique keys, or flat entries without loose text. The entry with both value and valueHex is
    // refused although hex 62 is "b", so the two agree: giving both is the error.
    const std::string cases[] = {
        "garbage\x01\x02",
        head + "<other version=\"1\" count=\"0\"/>",
        head + "<userDefault count=\"0\"/>",
        head + "<userDefault version=\"2\" count=\"0\"/>",
        head +
            "<userDefault version=\"1\" count=\"2\"><string key=\"a\" value=\"b\"/></userDefault>",
        head + "<userDefault version=\"1\" count=\"-1\"/>",
        head +
            "<userDefault version=\"1\" count=\"1\"><bool key=\"a\" value=\"yes\"/></userDefault>",
        head + "<userDefault version=\"1\" count=\"1\"><string key=\"a\"/></userDefault>",
        head +
            "<userDefault version=\"1\" count=\"1\"><string key=\"a\" valueHex=\"6\"/>"
            "</userDefault>",
        head +
            "<userDefault version=\"1\" count=\"1\"><string key=\"a\" valueHex=\"zz\"/>"
            "</userDefault>",
        head +
            "<userDefault version=\"1\" count=\"1\"><string key=\"a\" value=\"b\" "
            "valueHex=\"62\"/></userDefault>",
        head +
            "<userDefault version=\"1\" count=\"2\"><string key=\"a\" value=\"b\"/>"
            "<string key=\"a\" value=\"c\"/></userDefault>",
        head +
            "<userDefault version=\"1\" count=\"1\"><string key=\"a\" value=\"b\">"
            "<string key=\"c\" value=\"d\"/></string></userDefault>",
        head + "<userDefault version=\"1\" count=\"0\">text</userDefault>",
        head + "<userDefault version=\"1\" count=\"1\"><int key=\"a\" value=\"1\"/></userDefault>",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        // The maps start with old entries so that a parse that fails without clearing its outputs
        // is noticed.
        std::map<std::string, std::string> s{{"stale", "x"}};
        std::map<std::string, bool> b{{"stale", true}};
        EXPECT_FALSE(eng::UserDefault::parse(bytes, s, b));
        EXPECT_TRUE(s.empty() && b.empty()) << "a failed parse leaves nothing half-read";
    }
}

TEST_F(UserDefaultTest, FlushKeepsThePreviousFileAsBackup) {
    {
        eng::UserDefault store(path());
        store.setStringForKey("Kavo0", "first");
        store.setBoolForKey("flag", true);
        ASSERT_TRUE(store.flush());
        // The file check comes after sync(), so that the save is complete when the directory is
        // looked at. No backup is expected yet because there was no earlier file to keep.
        ASSERT_TRUE(store.sync());
        EXPECT_FALSE(fs::exists(path() + ".bak"));
        store.setStringForKey("Kavo0", "second");
        // No sync() here: the store goes out of scope right after, and the checks below need its
        // end to finish the save.
        ASSERT_TRUE(store.flush());
    }
    eng::UserDefault reopened(path());
    EXPECT_EQ(reopened.getStringForKey("Kavo0"), "second");
    EXPECT_TRUE(reopened.getBoolForKey("flag"));
    // A missing key gives the default passed by the caller, for strings and for bools alike.
    EXPECT_EQ(reopened.getStringForKey("missing", "dflt"), "dflt");
    EXPECT_TRUE(reopened.getBoolForKey("missing", true));

    std::map<std::string, std::string> s;
    std::map<std::string, bool> b;
    // The backup is one save behind: it holds "first" while the file holds "second". It has to
    // parse as a complete store, since it is what a damaged file is replaced with.
    ASSERT_TRUE(eng::UserDefault::parse(readFile(path() + ".bak"), s, b));
    EXPECT_EQ(s.at("Kavo0"), "first");
    for (const auto& entry : fs::directory_iterator(root.base()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
            << entry.path() << " left behind";
    EXPECT_FALSE(fs::exists(path() + ".journal")) << "a clean end leaves no journal";
}

TEST_F(UserDefaultTest, DamagedFileIsKeptAsideAndTheBackupUsed) {
    const std::string good = eng::UserDefault::serialize({{"Kavo0", "good"}}, {});
    const std::string full = eng::UserDefault::serialize({{"Kavo0", "newer"}}, {});
    // Half of a valid store, so it begins like a good file and fails only because its end is
    // missing.
    const std::string cut = full.substr(0, full.size() / 2);
    const std::string garbage = "\x89PNG not a store";
    const struct {
        const char* what;
        std::string damaged;
        const std::string* backup;  // null: no backup file
        std::string expected;
    } cases[] = {
        {"garbage with backup", garbage, &good, "good"},
        {"cut off with backup", cut, &good, "good"},
        {"empty with backup", "", &good, "good"},
        {"garbage without backup", garbage, nullptr, ""},
        {"cut off without backup", cut, nullptr, ""},
        {"cut off with a damaged backup", cut, &garbage, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one directory. A backup left by the case before would be used where none
        // is meant to exist, and an old damaged copy would make the next one go under a numbered
        // name.
        fs::remove(path() + ".bak");
        fs::remove(path() + ".damaged");
        root.write("UserDefault.xml", c.damaged);
        if (c.backup) root.write("UserDefault.xml.bak", *c.backup);
        std::vector<std::string>& lines = root.captureLog();
        // captureLog() returns the same vector each time, so lines of earlier cases have to go
        // before the check that this one logged something.
        lines.clear();

        eng::UserDefault store(path());
        EXPECT_EQ(store.getStringForKey("Kavo0"), c.expected);
        // What was loaded in its place is the file again at once, not at the next save.
        EXPECT_TRUE(store.sync());
        std::map<std::string, std::string> strings;
        std::map<std::string, bool> bools;
        EXPECT_TRUE(eng::UserDefault::parse(readFile(path()), strings, bools));
        // Indexing adds an empty string for an absent key, which matches the expected value of the
        // cases where nothing was recovered.
        EXPECT_EQ(strings["Kavo0"], c.expected);
        ASSERT_TRUE(fs::exists(path() + ".damaged"));
        EXPECT_EQ(readFile(path() + ".damaged"), c.damaged) << "kept for inspection";
        EXPECT_FALSE(lines.empty()) << "the event is logged";
        if (c.backup) {
            // Writing the recovered store must not move the damaged file into the backup's place,
            // or the last good copy would be lost.
            EXPECT_EQ(readFile(path() + ".bak"), *c.backup) << "backup untouched";
        }

        // The store goes on working: the next save is a good file again.
        store.setStringForKey("Kavo1", "after");
        ASSERT_TRUE(store.flush());
        // The first store is still open and only flush() was called, so flush() alone must make
        // the new value visible to another store on the same path.
        eng::UserDefault reopened(path());
        EXPECT_EQ(reopened.getStringForKey("Kavo0"), c.expected);
        EXPECT_EQ(reopened.getStringForKey("Kavo1"), "after");
    }
}

TEST_F(UserDefaultTest, EarlierDamagedFilesAreNotOverwritten) {
    root.captureLog();
    root.write("UserDefault.xml", "first damage");
    { eng::UserDefault first(path()); }
    // The first store has ended by now, so the second damage meets a directory that already has a
    // damaged copy. The new copy takes the suffix ".1" and the older one keeps its name and
    // contents.
    root.write("UserDefault.xml", "second damage");
    eng::UserDefault second(path());
    EXPECT_EQ(readFile(path() + ".damaged"), "first damage");
    EXPECT_EQ(readFile(path() + ".damaged.1"), "second damage");
}

TEST_F(UserDefaultTest, LeftoversOfAnInterruptedFlush) {
    // A half-written temporary file is never read.
    root.write("UserDefault.xml", eng::UserDefault::serialize({{"k", "old"}}, {}));
    root.write("UserDefault.xml.tmp", "<?xml version=\"1.0\"?><userDefault vers");
    // This store is a temporary that ends with the statement, so none is open when the file is
    // renamed below.
    EXPECT_EQ(eng::UserDefault(path()).getStringForKey("k"), "old");

    // Only the backup exists (the file was being replaced): the backup is the store.
    fs::rename(path(), path() + ".bak");
    EXPECT_EQ(eng::UserDefault(path()).getStringForKey("k"), "old");
}

TEST_F(UserDefaultTest, SharedStoreLivesInTheWritablePath) {
    eng::FileUtils::instance().setWritablePath((root.base() / "save").string());
    // The shared store has to be created anew to pick up the writable path just set. An instance
    // made earlier would still use its old file.
    eng::UserDefault::resetInstance();
    eng::UserDefault& store = eng::UserDefault::instance();
    EXPECT_EQ(store.getFilePath(), (root.base() / "save" / "UserDefault.xml").string());
    store.setStringForKey("Kavo3", "Mw==");
    ASSERT_TRUE(store.flush());
    // Dropping the instance forces the next one to read the file, so the value cannot come from
    // memory.
    eng::UserDefault::resetInstance();
    EXPECT_EQ(eng::UserDefault::instance().getStringForKey("Kavo3"), "Mw==");
    // Leaves no shared store tied to a directory that is about to be deleted.
    eng::UserDefault::resetInstance();
}

// A writer killed at any moment of a flush leaves a store that loads and holds either the
// value before or the value being written, never a damaged file.
TEST_F(UserDefaultTest, SurvivesBeingKilledDuringFlush) {
    const std::string padding(20000, 'p');  // a file large enough to be caught mid-write
    std::chrono::steady_clock::duration flushTime{};
    {
        eng::UserDefault store(path());
        store.setStringForKey("value", "0");
        store.setStringForKey("padding", padding);
        // The values are set before the clock starts, so just the flush is timed.
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(store.flush());
        flushTime = std::chrono::steady_clock::now() - start;
    }
    // Kill moments spread over a few flushes of this machine's disk, so that the writer is
    // caught in every phase: before its first flush, inside one, between two.
    const auto spanUs =
        std::chrono::duration_cast<std::chrono::microseconds>(flushTime).count() * 4 + 2000;
    // A flush of 500 microseconds gives a span of 500 * 4 + 2000 = 4000, and each kill comes
    // between 0 and 4000 microseconds after the fork. The fixed seed repeats the same random
    // sequence in each run.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<long> delayUs(0, static_cast<long>(spanUs));
    // The value known to be on disk before a round. Rounds count from 1, so the first new value
    // differs from this "0".
    std::string before = "0";
    int sawNew = 0;
    constexpr int kRounds = 150;
    for (int round = 1; round <= kRounds; ++round) {
        const std::string next = std::to_string(round);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(30);  // never outlive a parent that failed to kill us
            eng::setLogQuiet(true);
            eng::UserDefault store(path());
            store.setStringForKey("value", next);
            // The child must never leave this loop: returning would run the rest of the test twice
            // and let its copy of the TempRoot delete the directory the parent still uses.
            for (;;) store.flush();
        }
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone before the parent opens the files, so that two
        // processes never write the store at once.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that crashed or was ended by its alarm would show another signal and fail here,
        // instead of passing as a kill in mid-flush.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        eng::UserDefault store(path());
        const std::string now = store.getStringForKey("value");
        ASSERT_TRUE(now == before || now == next)
            << "round " << round << ": holds '" << now << "', expected '" << before << "' or '"
            << next << "'";
        // The padding never changes, so a value joined from parts of two saves or a shortened file
        // would show here.
        ASSERT_EQ(store.getStringForKey("padding"), padding) << "round " << round;
        ASSERT_FALSE(fs::exists(path() + ".damaged")) << "round " << round;
        if (now == next) ++sawNew;
        // The next round starts from what this one left. If round 7 dies before its save and
        // leaves "6", round 8 accepts "6" or "8" but not "7".
        before = now;
    }
    // Old values in every round would satisfy all the checks above, so at least one new value must
    // have been seen.
    EXPECT_GT(sawNew, 0) << "the writer never finished a flush; the test proves nothing";
}

}  // namespace
