/*
 * Plays the game through scripts of timed input and checks what it did from its frame dumps, stats
 * and save. play() writes a script into the test's folder and runs it with a fixed seed and a fake
 * clock, which makes runs repeatable enough to compare numbers exactly. Each name given to it also
 * names a save folder, so a new name means a first run and an old one carries on. The dumps are
 * JSON text searched with plain finds and regular expressions, so the tests depend on the order
 * and spacing of their fields.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ShellRun.h"

namespace fs = std::filesystem;

namespace {

// The first run opens its help, which closes at design (890, 530); by frame 500 the rabbit runs
// on flat ground.
constexpr const char* kStartRun = "30 tap 480 200\n300 tap 890 530\n";
constexpr int kJumpFrame = 500;

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rr-controls-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Runs the binary on this test's save folder `save`; stdout and stderr together.
    Outcome run(const std::string& save, const std::string& args) const {
        return runShell("--assets " + shellAssets() + " --save-dir " + file(save) + " " + args);
    }
    // The script is named after the save folder, so runs on different saves do not overwrite each
    // other's script. `more` adds options such as --stats at the end.
    Outcome play(const std::string& save, const std::string& script,
                 const std::string& more = "") const {
        write(save + ".txt", script);
        return run(save,
                   "--headless --fake-clock --seed 1 --script " + file(save + ".txt") + " " + more);
    }
    std::string file(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(dir / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The highest the rabbit gets in the 80 frames after the jump, from a dump every 2 frames.
    float jumpPeak(const std::string& name, const std::string& down, const std::string& up,
                   int heldFrames) const {
        std::string script = kStartRun;
        // Gives 40 dumps, at frames 500 to 578, each in a file named after its frame. The key
        // lines are added after them, so the script is not in order of frames.
        for (int f = kJumpFrame; f < kJumpFrame + 80; f += 2)
            script += std::to_string(f) + " dump " + file(name + "." + std::to_string(f)) + "\n";
        script += std::to_string(kJumpFrame) + " " + down + "\n";
        script += std::to_string(kJumpFrame + heldFrames) + " " + up + "\n";
        script += std::to_string(kJumpFrame + 80) + " quit\n";
        EXPECT_EQ(play(name, script).status, 0);
        // If no dump shows a player, this value is returned; the caller's check of a held jump
        // against a tap then fails instead of passing on nothing.
        float peak = -1e9f;
        // The one group captures the second coordinate of the position, the height.
        const std::regex player(
            R"re("type": "Player", "tag": -?\d+, "z": -?\d+, "position": \[[-\d.]+, ([-\d.]+)\])re");
        for (int f = kJumpFrame; f < kJumpFrame + 80; f += 2) {
            std::smatch m;
            const std::string dump = read(name + "." + std::to_string(f));
            if (std::regex_search(dump, m, player)) peak = std::max(peak, std::stof(m[1]));
        }
        return peak;
    }

    fs::path dir;
};

TEST_F(ControlsTest, AHeldJumpKeyJumpsHigherThanATapAndEveryJumpKeyIsTheSame) {
    const float tapped = jumpPeak("tap", "key space down", "key space up", 1);
    struct Key {
        const char* down;
        const char* up;
    };
    std::vector<float> held;
    for (const Key& k : {Key{"key space down", "key space up"}, Key{"key up down", "key up up"},
                         Key{"key w down", "key w up"}, Key{"pad a down", "pad a up"}}) {
        // Each key gets its own save, held0 to held3, so each run is a first run and the help that
        // kStartRun closes is there again. Held for 40 frames against 1, the jump must rise more
        // than 30 higher. The peaks must be equal to the last bit, so the keys and the pad button
        // have to act on the same frame in the same way.
        held.push_back(jumpPeak("held" + std::to_string(held.size()), k.down, k.up, 40));
        EXPECT_GT(held.back(), tapped + 30.f) << k.down;
        EXPECT_EQ(held.back(), held.front()) << k.down;
    }
}

TEST_F(ControlsTest, FrameDumpShowsTheFocusAndEnterPressesTheFocusedButton) {
    // Dumps at 60, 63 and 90 catch the title before Tab, just after it, and the shop after Enter,
    // which is given 25 frames to open.
    const std::string script = "60 dump " + file("none.json") +
                               "\n61 key tab down\n62 key tab up\n63 dump " + file("tab.json") +
                               "\n64 key enter down\n65 key enter up\n90 dump " +
                               file("shop.json") + "\n91 quit\n";
    ASSERT_EQ(play("focus", script).status, 0);
    auto count = [](const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos;
             at = text.find(what, at + 1))
            ++n;
        return n;
    };
    const std::string none = read("none.json"), tab = read("tab.json"), shop = read("shop.json");
    EXPECT_NE(none.find("\"focus\": null"), std::string::npos);
    EXPECT_EQ(count(none, "\"focused\": true"), 0u);
    // Tab goes to the first button in reading order: the item store, top right.
    EXPECT_NE(tab.find("\"focus\": {\"type\": \"MenuItemImage\", \"tag\": -1, \"position\": "
                       "[890.00, 580.00], \"size\": [110.00, 90.00]}"),
              std::string::npos)
        << tab.substr(0, 300);
    EXPECT_EQ(count(tab, "\"focused\": true"), 1u);
    EXPECT_EQ(count(tab, "\"tag\": 10002"), 0u);
    // Enter opened the item shop (tag 10002); the button went under it, and with it the focus.
    EXPECT_EQ(count(shop, "\"tag\": 10002"), 1u);
    EXPECT_NE(shop.find("\"focus\": null"), std::string::npos);
}

// The Escapes come 40 frames apart with a dump 30 frames after each, so what one of them did is
// settled and recorded before the next. A single press must not both close the shop and ask about
// leaving.
TEST_F(ControlsTest, EscapeClosesThePopupThenAsksOnceBeforeLeavingFromTheTitle) {
    const std::string script =
        "60 key tab down\n61 key tab up\n62 key enter down\n63 key enter up\n"
        "90 dump " +
        file("shop.json") + "\n100 key escape down\n101 key escape up\n130 dump " +
        file("title.json") + "\n140 key escape down\n141 key escape up\n170 dump " +
        file("asked.json") + "\n180 key escape down\n181 key escape up\n200 dump " +
        file("after.json") + "\n210 quit\n";
    ASSERT_EQ(play("escape", script, "--stats " + file("stats.json")).status, 0);
    EXPECT_NE(read("shop.json").find("\"tag\": 10002"), std::string::npos);
    EXPECT_EQ(read("title.json").find("\"tag\": 10002"), std::string::npos);
    // On the title screen it asks first (the notice, tag 10019); the second Escape leaves.
    EXPECT_EQ(read("title.json").find("\"tag\": 10019"), std::string::npos);
    EXPECT_NE(read("asked.json").find("\"tag\": 10019"), std::string::npos);
    // The run ended at the second Escape on the title, before frame 200, so this dump was never
    // made.
    EXPECT_FALSE(fs::exists(file("after.json")));
    // The number is left open after 18, so any count from 180 to 189 passes: the run left within a
    // few frames of the key press at 180, not at the quit line at 210.
    EXPECT_EQ(read("stats.json").rfind("{\"frames\": 18", 0), 0u)
        << read("stats.json").substr(0, 40);
}

TEST_F(ControlsTest, AScriptedDragScrollsTheShopList) {
    const std::regex cell(
        R"re("type": "CustomTableViewCell", "tag": -?\d+, "z": -?\d+, "position": \[[-\d.]+, ([-\d.]+)\])re");
    const std::string script =
        "60 key tab down\n61 key tab up\n62 key enter down\n63 key enter up\n"
        "90 dump " +
        file("before.json") +
        "\n100 down 480 300\n102 move 480 340\n104 move 480 400\n"
        "106 up 480 400\n110 dump " +
        file("after.json") + "\n111 quit\n";
    ASSERT_EQ(play("drag", script).status, 0);
    std::smatch before, after;
    // The matches keep iterators into the searched text, so both dumps need names that live until
    // the comparison below.
    const std::string a = read("before.json"), b = read("after.json");
    ASSERT_TRUE(std::regex_search(a, before, cell));
    ASSERT_TRUE(std::regex_search(b, after, cell));
    // The finger went from 300 to 400 in y, and the first cell of the dump must have moved by the
    // same 100, with nothing lost at the start of the drag.
    EXPECT_EQ(std::stof(after[1]) - std::stof(before[1]), 100.f);
}

TEST_F(ControlsTest, ARecordedPlayReplaysToTheSameFramesAndSave) {
    // The built-in player and a few keys, recorded; then only the recording.
    // A tap on nothing at a point no shorter decimal gives back: a window's touches land
    // between design pixels.
    write("keys.txt",
          "10 tap 480.123474 330.654327\n"
          "20 key tab down\n21 key tab up\n22 key down down\n23 key down up\n"
          "4000 key w down\n4030 key w up\n");
    // The replay must have the seed and clock of the recording, as the recording holds only the
    // input.
    const std::string fixed = "--headless --fake-clock --seed 3 ";
    ASSERT_EQ(run("first", fixed + "--autoplay --frames 6000 --script " + file("keys.txt") +
                               " --record " + file("rec.txt") + " --stats " + file("first.json"))
                  .status,
              0);
    // The header has to name the options needed for a replay, and the keys from the script must be
    // recorded along with the built-in player's input.
    const std::string recording = read("rec.txt");
    EXPECT_EQ(recording.rfind("# recorded by rabbitrun", 0), 0u);
    EXPECT_NE(recording.find("--seed 3 --fake-clock"), std::string::npos);
    EXPECT_NE(recording.find("4000 key w down\n"), std::string::npos);
    float x = 0, y = 0;
    // The line break in front keeps a tap at a frame such as 110 from matching.
    const std::size_t tapAt = recording.find("\n10 tap ");
    ASSERT_NE(tapAt, std::string::npos);
    ASSERT_EQ(std::sscanf(recording.c_str() + tapAt, "\n10 tap %f %f", &x, &y), 2);
    // Equal, not near: the recording must write enough digits to give back the same float, or a
    // replayed tap could land slightly elsewhere.
    EXPECT_EQ(x, 480.123474f);
    EXPECT_EQ(y, 330.654327f);
    // The recorded quit stops the replay at the same frame, which is why the second run is given
    // no --frames.
    EXPECT_NE(recording.find("\n6000 quit\n"), std::string::npos);

    ASSERT_EQ(run("again", fixed + "--script " + file("rec.txt") + " --stats " + file("again.json"))
                  .status,
              0);
    // "fresh" was never played. Two plays that stored nothing would also have equal dumps, so the
    // comparison with it shows that there was something to replay.
    const Outcome first = run("first", "--dump-save"), again = run("again", "--dump-save"),
                  fresh = run("fresh", "--dump-save");
    EXPECT_EQ(again.out, first.out);
    EXPECT_NE(first.out, fresh.out);  // the play changed the save
    // Keeps the text up to the first comma, the frame total, since other figures such as the wall
    // time differ from run to run.
    auto frames = [](const std::string& stats) { return stats.substr(0, stats.find(',')); };
    EXPECT_EQ(frames(read("again.json")), frames(read("first.json")));
}

TEST_F(ControlsTest, ScriptLinesAreCheckedAndCommentsSkipped) {
    for (const char* bad : {"10 key f13 down\n", "10 key space sideways\n", "10 pad z down\n",
                            "10 move 1\n", "10 tap 1 2 x\n", "10 key space\n"}) {
        const Outcome r = play("bad", bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.out.find("script line 1"), std::string::npos) << bad << r.out;
    }
    // A comment may fill a line, be indented or follow a command, and `key menu` with neither down
    // nor up is accepted although `key space` alone is not.
    EXPECT_EQ(play("good", "# a comment\n  # indented\n10 tap 1 2 # a tap\n11 key menu\n12 quit\n")
                  .status,
              0);
}

}  // namespace
