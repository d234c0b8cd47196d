/*
 * Tests the built binary from outside: each test starts it as a process with some options and
 * judges its exit status, its output and the files it leaves. The fixture gives every test a new
 * temporary folder, and run() adds the asset folder and a save folder inside it, while runBare()
 * leaves both to the caller. Successive runs in one test share that save folder, so what one run
 * stores a later one can read back, which is how the --set tests check their result. The tests of
 * temporary saves and of broken packs build their own folders and command lines instead.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ShellRun.h"
#include "eng/Image.h"

namespace fs = std::filesystem;

namespace {

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer of the string's own
        // and returns a pointer into it; dir copies the finished name before the string goes.
        std::string pattern = (fs::temp_directory_path() / "rr-cli-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    void TearDown() override {
        // With an error code, remove_all reports a failure through it instead of throwing out of
        // the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Runs the binary with `args` (shell words) on the built pack and this test's save folder,
    // stdout and stderr captured together.
    Outcome run(const std::string& args) const {
        return runBare("--assets " + assetsDir() + " --save-dir " + (dir / "save").string() + " " +
                       args);
    }
    // Passes `args` on with no save folder added, for the tests about what happens without
    // --save-dir; `env` carries the variables set for that one run, as NAME=value words.
    Outcome runBare(const std::string& args, const std::string& env = "") const {
        return runShell(args, env);
    }
    static std::string assetsDir() { return shellAssets(); }
    // The dump line of `key` ("Kavo<key> stored value meaning"), or "" when there is none.
    std::string dumpLine(int key) const {
        // Starts the binary again, so the value comes from what an earlier run left on disk and
        // not from that run's memory. The space that ends the name keeps key 1 from matching the
        // lines of keys 10 to 19.
        std::istringstream in(run("--dump-save").out);
        const std::string name = "Kavo" + std::to_string(key) + " ";
        for (std::string line; std::getline(in, line);)
            if (line.rfind(name, 0) == 0) return line;
        return {};
    }
    // A folder that is missing counts as a failure here, not as empty, and is_empty is not reached
    // for it, which would throw.
    static bool emptyFolder(const fs::path& folder) {
        return fs::is_directory(folder) && fs::is_empty(folder);
    }
    std::string file(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
    }

    fs::path dir;
};

TEST_F(CliTest, HelpListsEveryOptionAndBadOptionsFail) {
    const Outcome help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option :
         {"--assets",     "--save-dir", "--window",  "--fullscreen", "--headless",
          "--frames",     "--autoplay", "--script",  "--screenshot", "--seed",
          "--fake-clock", "--scene",    "--set",     "--force",      "--dump-save",
          "--stats",      "--log",      "--verbose", "--version",    "--help"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    // Status 2 marks a command line that is refused; a start that fails later, as with a missing
    // pack, gives 1.
    EXPECT_EQ(run("--no-such-option").status, 2);
    EXPECT_EQ(run("--set 70=1").status, 2);
    EXPECT_EQ(run("--scene 5").status, 2);
}

TEST_F(CliTest, HeadlessFramesRunAndEnd) {
    const Outcome r = run("--headless --frames 120 --verbose");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("level is 1"), std::string::npos) << r.out;
}

TEST_F(CliTest, SetStoresThroughTheSaveStoreAndDumpShowsIt) {
    ASSERT_EQ(run("--headless --frames 1 --set 0=1234 --set 14=7").status, 0);
    const Outcome dump = run("--dump-save");
    EXPECT_EQ(dump.status, 0);
    EXPECT_NE(dump.out.find("Kavo0   MTIzNA=="), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("1234"), std::string::npos);
    EXPECT_NE(dump.out.find("Kavo14  Nw=="), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("coins owned"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("player level (1 to 25)"), std::string::npos) << dump.out;
    int lines = 0;
    std::istringstream in(dump.out);
    // The comparison adds 1 for a line that begins with Kavo and 0 for others, so other output
    // does not disturb the count. Seventy lines are keys 0 to 69, which is why --set 70=1 is
    // refused elsewhere in these tests.
    for (std::string line; std::getline(in, line);) lines += line.rfind("Kavo", 0) == 0;
    EXPECT_EQ(lines, 70);
}

TEST_F(CliTest, SetRefusesValuesThatAreNotDecimalIntegers) {
    // The last two are well-formed numbers that do not fit 32 bits: -2147483649 is one below the
    // smallest int. The others have no digits, or something before or after them that must not be
    // skipped or cut off.
    for (const char* value :
         {"abc", "12x", "", " 5", "1.5", "0x10", "1e3", "--1", "+", "99999999999", "-2147483649"}) {
        // The single quotes keep the shell from dropping the space in " 5", so the option gets the
        // value as written here.
        const Outcome r = run(std::string("--set '0=") + value + "' --dump-save");
        EXPECT_EQ(r.status, 2) << value << ": " << r.out;
        EXPECT_NE(r.out.find("is not a decimal integer"), std::string::npos) << value << r.out;
    }
    // Each refused run also asked for --dump-save, so this shows that options are checked before
    // the save is opened, even when there is a dump to make.
    EXPECT_FALSE(fs::exists(dir / "save")) << "a refused --set still opened the save";
    for (const char* set : {"70=1", "-1=1", "x=1", "5"})
        EXPECT_EQ(run(std::string("--set ") + set).status, 2) << set;
}

TEST_F(CliTest, SetWarnsOutsideTheKeysRangeAndStoresOnlyWithForce) {
    struct Case {
        int key, value;
        bool inRange;
    };
    // The cases sit at the edges of a key's range: key 14 takes 25 but neither 0 nor 26. A range
    // need not be one unbroken stretch, as key 8 takes 0 and 18 but refuses 17. Key 0 takes the
    // largest int, and keys 25 and 60 take negative numbers.
    for (const Case c : {Case{2, -7, false},
                         {0, 2147483647, true},
                         {14, 0, false},
                         {14, 26, false},
                         {14, 25, true},
                         {8, 0, true},
                         {8, 17, false},
                         {8, 18, true},
                         {8, 26, false},
                         {9, 5, true},
                         {13, 6, false},
                         {16, 99, true},
                         {19, 100, false},
                         {22, 1, false},
                         {25, -3, true},
                         {44, 2, false},
                         {55, 1, true},
                         {60, -40, true}}) {
        const std::string set = "--set " + std::to_string(c.key) + "=" + std::to_string(c.value);
        const std::string stored = std::to_string(c.value);
        // Reads the key back through a new run and splits its dump line at white space. A stored
        // text of "-" stands for a key that was never stored, so it is returned in place of the
        // value column, which could otherwise pass for a stored number.
        auto storedValue = [&] {
            std::istringstream fields(dumpLine(c.key));
            std::string name, text, value;
            fields >> name >> text >> value;
            return text == "-" ? std::string("-") : value;
        };
        const Outcome plain = run(set + " --dump-save");
        EXPECT_EQ(plain.status, 0) << set << plain.out;
        // Compares two truth values: a value in range must give no warning, and one out of range
        // must give one. The status is 0 in both cases, as a warning does not fail the run.
        EXPECT_EQ(plain.out.find("warning") == std::string::npos, c.inRange) << set << plain.out;
        EXPECT_EQ(storedValue(), c.inRange ? stored : "-") << set;
        if (!c.inRange) {
            const Outcome forced = run(set + " --force --dump-save");
            EXPECT_NE(forced.out.find("stored anyway"), std::string::npos) << set << forced.out;
            EXPECT_EQ(storedValue(), stored) << set << " --force";
        }
        // The next case may use the same key. Without this, the 0 forced into key 14 would still
        // be there when 26 is refused, and the dump would show 0 instead of "-".
        fs::remove_all(dir / "save");
    }
}

TEST_F(CliTest, ToolRunsWithoutSaveDirLeaveThePlayersFoldersAlone) {
    for (const char* args : {"--headless --frames 60",
                             "--headless --autoplay --fake-clock --seed 2 "
                             "--frames 900 --set 0=500"}) {
        // Home, data, config and temporary folders all point inside the test's folder, so a stray
        // write of the run shows up in one of the two and cannot touch the real home of whoever
        // runs the tests.
        const fs::path home = dir / "home", tmp = dir / "tmp";
        fs::create_directories(home);
        fs::create_directories(tmp);
        const Outcome r = runBare(
            "--assets " + assetsDir() + " " + args,
            "HOME=" + home.string() + " XDG_DATA_HOME=" + (home / "data").string() +
                " XDG_CONFIG_HOME=" + (home / "config").string() + " TMPDIR=" + tmp.string());
        EXPECT_EQ(r.status, 0) << args << r.out;
        const auto said = r.out.find("removed at exit (--save-dir DIR keeps it)");
        EXPECT_NE(said, std::string::npos) << args << r.out;
        // Searching again from one past the first hit finds a second notice, if there is one.
        EXPECT_EQ(r.out.find("removed at exit", said + 1), std::string::npos) << "said twice";
        // The path in the notice proves that a temporary folder under TMPDIR was really used; the
        // empty tmp below would also hold for a run that made none.
        EXPECT_NE(r.out.find(tmp.string() + "/rabbitrun-save-"), std::string::npos) << r.out;
        EXPECT_TRUE(emptyFolder(home)) << args << ": the player's home was written";
        EXPECT_TRUE(emptyFolder(tmp)) << args << ": the temporary save folder was left behind";
        fs::remove_all(home);
        fs::remove_all(tmp);
    }
}

TEST_F(CliTest, AnInterruptedToolRunStillRemovesItsTemporarySave) {
    const fs::path tmp = dir / "tmp";
    fs::create_directories(tmp);
    // Both strings are made before the fork, so the child has little left to do between fork and
    // exec.
    const std::string bin = shellBinary();
    const std::string assets = assetsDir();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // In the child. execl puts the binary in place of this process with no shell between, so the
    // signal sent to `child` reaches the binary and waitpid reports how the binary itself ended.
    // If execl fails, _exit leaves at once without running the exit handlers or flushing the
    // buffers copied from the test process.
    if (child == 0) {
        setenv("TMPDIR", tmp.c_str(), 1);
        freopen("/dev/null", "w", stderr);
        execl(bin.c_str(), bin.c_str(), "--headless", "--autoplay", "--assets", assets.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // Wait until the run has written its store, then end it as Ctrl+C or a kill would.
    bool written = false;
    // Looks every 50 ms, up to 200 times, so it gives up after about 10 seconds. A signal sent
    // before the store exists would prove nothing, as there would be no folder to remove.
    for (int i = 0; i < 200 && !written; ++i) {
        usleep(50000);
        for (const auto& entry : fs::directory_iterator(tmp))
            written = written || fs::exists(entry.path() / "UserDefault.xml");
    }
    EXPECT_TRUE(written) << "the run never wrote its temporary store";
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The run must still die of SIGTERM after its cleanup, not turn the signal into an ordinary
    // exit, so that whoever started it sees that it was interrupted.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_TRUE(emptyFolder(tmp)) << "the temporary save folder outlived the run";
}

TEST_F(CliTest, AMissingOrUnreadablePackStopsTheStartWithOneMessage) {
    // A pack whose table folder lacks the actor table, and one whose actor table is a folder.
    const fs::path real = assetsDir();
    for (const char* name : {"lacking", "unreadable"}) {
        const fs::path pack = dir / name;
        // Both packs are folders of links to the real files, all but actor.csv, so that table is
        // the one thing wrong with them and nothing large is copied.
        for (const char* sub : {"Data", "fonts"}) {
            fs::create_directories(pack / sub);
            for (const auto& entry : fs::directory_iterator(real / sub))
                if (entry.path().filename() != "actor.csv")
                    fs::create_symlink(entry.path(), pack / sub / entry.path().filename());
        }
    }
    // Here the name exists but opens as no file, so a check for existence alone would let this
    // pack through.
    fs::create_directories(dir / "unreadable" / "Data" / "actor.csv");
    struct Case {
        std::string pack, says;
    };
    for (const Case& c : {Case{(dir / "nowhere").string(), "does not exist"},
                          Case{real.string() + "/Data/actor.csv", "is not a folder"},
                          Case{(dir / "lacking").string(), "cannot read Data/actor.csv;"},
                          Case{(dir / "unreadable").string(), "cannot read Data/actor.csv;"}}) {
        const Outcome r = runBare("--headless --frames 5 --assets " + c.pack + " --save-dir " +
                                  (dir / "save").string() + " --log " + file("log.txt"));
        EXPECT_EQ(r.status, 1) << c.pack << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.pack << r.out;
        EXPECT_NE(r.out.find(c.pack), std::string::npos) << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one line:\n" << r.out;
        // All four cases write to the same log.txt, so the equality below holds only if each start
        // begins its log anew.
        std::ifstream log(file("log.txt"));
        const std::string logged((std::istreambuf_iterator<char>(log)), {});
        EXPECT_EQ(logged, r.out) << "the log names it once, as stderr does";
        EXPECT_FALSE(fs::exists(dir / "save")) << "the start went on to the save";
        // It says what to do, and not to pass the option that was passed.
        EXPECT_NE(r.out.find("scripts/play"), std::string::npos) << r.out;
        // The option was given in these runs, so advice to give it would mislead.
        EXPECT_EQ(r.out.find("--assets DIR"), std::string::npos) << r.out;
    }
}

TEST_F(CliTest, ScriptTapsStartARunAndScreenshotsShowTheGame) {
    write("play.txt",
          "# tap the play picture, then take two pictures\n"
          "20 screenshot " +
              file("title.png") +
              "\n"
              "30 tap 480 200\n"
              "200 screenshot " +
              file("run.png") + "\n");
    const Outcome r =
        run("--headless --fake-clock --seed 1 --frames 240 --script " + file("play.txt") +
            " --screenshot " + file("last.png") + " --log " + file("log.txt"));
    ASSERT_EQ(r.status, 0) << r.out;
    for (const char* name : {"title.png", "run.png", "last.png"}) {
        // Decodes each picture in full, since a file that merely exists could be cut short or
        // empty. The sizes are those of the 960 by 640 design, with no window open.
        std::ifstream in(file(name), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        eng::Image image;
        ASSERT_TRUE(
            image.decodePng(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
            << name;
        EXPECT_EQ(image.width, 960);
        EXPECT_EQ(image.height, 640);
        // A picture of the game has many colours, not one flat fill.
        std::size_t distinct = 0;
        // Compares every 97th pixel with its left neighbour in red, green and blue, leaving out
        // alpha. The start at byte 4, the second pixel, keeps i - 4 inside the data. Of the
        // 614,400 pixels about 6,300 are looked at, and more than 500 must differ, which a flat
        // fill or a few large areas would not reach.
        for (std::size_t i = 4; i < image.rgba.size(); i += 4 * 97)
            distinct += std::memcmp(&image.rgba[i], &image.rgba[i - 4], 3) != 0;
        EXPECT_GT(distinct, 500u) << name;
    }
    // The log file has the game's diagnostics; the terminal only what needs the player.
    std::ifstream log(file("log.txt"));
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("began at design (480, 200)"), std::string::npos);
    EXPECT_NE(text.find("level is 1"), std::string::npos);
    EXPECT_EQ(r.out.find("began at design"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("level is"), std::string::npos) << r.out;
    EXPECT_EQ(r.out, "");
    // The same script without --log: 40 frames are enough for the tap at frame 30, and the
    // screenshot at 200 is not reached. --verbose brings to the terminal the lines that stayed out
    // of it above.
    const Outcome verbose =
        run("--headless --fake-clock --frames 40 --verbose --script " + file("play.txt"));
    EXPECT_NE(verbose.out.find("began at design (480, 200)"), std::string::npos) << verbose.out;
}

// A script is a regular file of bounded size: a device or a folder is refused at once.
TEST_F(CliTest, AScriptThatIsNoFileIsRefused) {
    // The two devices never come to an end, so a reader that took them for files would go on
    // without limit.
    for (const std::string& script :
         {std::string("/dev/zero"), std::string("/dev/urandom"), dir.string()}) {
        SCOPED_TRACE(script);
        const Outcome r = run("--headless --fake-clock --frames 10 --script " + script);
        EXPECT_NE(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("not a regular file"), std::string::npos) << r.out;
    }
}

TEST_F(CliTest, AScriptsPictureOrDumpThatCannotBeWrittenFailsTheRun) {
    for (const char* verb : {"screenshot", "dump"}) {
        SCOPED_TRACE(verb);
        // The folders in this path do not exist, so the write fails at frame 5 while the run
        // itself is in order; the status must still tell the caller that the output is missing.
        write("out.txt", std::string("5 ") + verb + " " + file("no/such/folder/out") + "\n");
        const Outcome r = run("--headless --fake-clock --frames 10 --script " + file("out.txt"));
        EXPECT_EQ(r.status, 1) << r.out;
    }
}

TEST_F(CliTest, StatsDescribeEveryWindowOfFrames) {
    const Outcome r =
        run("--headless --fake-clock --seed 3 --autoplay --frames 7300 --stats " + file("s.json"));
    ASSERT_EQ(r.status, 0) << r.out;
    std::ifstream in(file("s.json"));
    std::string json((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(json.find("\"frames\": 7300"), std::string::npos) << json;
    for (const char* key :
         {"\"sim_seconds\"", "\"wall_seconds\"", "\"runs\"", "\"p50\"", "\"p99\"", "\"max\"",
          "\"peak\"", "\"final\"", "\"mean_frame_ms\"", "\"live_actors\"", "\"live_nodes\""})
        EXPECT_NE(json.find(key), std::string::npos) << key;
    std::size_t windows = 0;
    // The quote and colon after "frame" keep the "frames" total from being counted as a window.
    for (std::size_t at = json.find("\"frame\":"); at != std::string::npos;
         at = json.find("\"frame\":", at + 1))
        ++windows;
    // 7300 frames make two full windows of 3600 and a last one of 100, which must be reported too.
    EXPECT_EQ(windows, 3u);  // frames 0, 3600 and 7200
}

}  // namespace
