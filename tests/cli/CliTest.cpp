#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "eng/Image.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    std::string out;
};

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rr-cli-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Runs the binary with `args` (shell words), stdout and stderr captured together.
    Outcome run(const std::string& args) const {
        const char* bin = std::getenv("RABBITRUN_BIN");
        const char* assets = std::getenv("RABBITRUN_TEST_ASSETS");
        std::string command = std::string(bin ? bin : RABBITRUN_BIN_DEFAULT) + " --assets " +
                              (assets ? assets : RABBITRUN_ASSETS_DEFAULT) + " --save-dir " +
                              (dir / "save").string() + " " + args + " 2>&1";
        Outcome r;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return r;
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
        const int status = pclose(pipe);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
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
         {"--assets", "--save-dir", "--window", "--fullscreen", "--headless", "--frames",
          "--autoplay", "--script", "--screenshot", "--seed", "--fake-clock", "--scene", "--set",
          "--dump-save", "--stats", "--log", "--version", "--help"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_EQ(run("--no-such-option").status, 2);
    EXPECT_EQ(run("--set 70=1").status, 2);
    EXPECT_EQ(run("--scene 5").status, 2);
}

TEST_F(CliTest, HeadlessFramesRunAndEnd) {
    const Outcome r = run("--headless --frames 120");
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
    int lines = 0;
    std::istringstream in(dump.out);
    for (std::string line; std::getline(in, line);) lines += line.rfind("Kavo", 0) == 0;
    EXPECT_EQ(lines, 70);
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
        for (std::size_t i = 4; i < image.rgba.size(); i += 4 * 97)
            distinct += std::memcmp(&image.rgba[i], &image.rgba[i - 4], 3) != 0;
        EXPECT_GT(distinct, 500u) << name;
    }
    std::ifstream log(file("log.txt"));
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("began at design (480, 200)"), std::string::npos);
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
    for (std::size_t at = json.find("\"frame\":"); at != std::string::npos;
         at = json.find("\"frame\":", at + 1))
        ++windows;
    EXPECT_EQ(windows, 3u);  // frames 0, 3600 and 7200
}

}  // namespace
