/*
 * Tests loading, saving and locating the settings file by calling the functions directly. The
 * fixture gives each test its own folder and sends the log into `logged`, so a test can check both
 * the settings that came back and what was said about the input. Loading is expected to give
 * usable settings whatever the file holds, and saving to report failure by its result. The last
 * test changes the environment of the whole process and puts it back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ShellSettings.h"
#include "eng/Log.h"

namespace fs = std::filesystem;

namespace {

class ShellSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rr-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The sink holds `this`, so TearDown has to take it away before the fixture is gone; a
        // later log line would otherwise call into a dead object.
        eng::setLogSink([this](const std::string& line) { logged.push_back(line); });
        eng::setLogQuiet(true);
    }
    void TearDown() override {
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
    std::vector<std::string> logged;
};

TEST_F(ShellSettingsTest, AMissingFileGivesTheDefaultsAndSavedSettingsComeBack) {
    EXPECT_EQ(loadShellSettings(path("none.conf")), ShellSettings{});
    EXPECT_TRUE(logged.empty());

    const ShellSettings chosen{1280, 720, true, "en"};
    // Neither folder exists yet, so saving has to create both. The check for the .tmp name below
    // makes sure no half-way file stays beside the result.
    ASSERT_TRUE(saveShellSettings(chosen, path("new/folder/settings.conf")));
    EXPECT_EQ(loadShellSettings(path("new/folder/settings.conf")), chosen);
    EXPECT_FALSE(fs::exists(path("new/folder/settings.conf.tmp")));
}

TEST_F(ShellSettingsTest, BadLinesAreLoggedAndSkippedWhileGoodOnesApply) {
    std::ofstream(path("settings.conf")) << "# a comment\n"
                                            "\n"
                                            "window = 10x10\n"
                                            "window = 1024x768\n"
                                            "fullscreen = yes\n"
                                            "lang = ../../etc\n"
                                            "lang = zh_CN\n"
                                            "colour = red\n"
                                            "nonsense\n";
    const ShellSettings loaded = loadShellSettings(path("settings.conf"));
    EXPECT_EQ(loaded.windowWidth, 1024);
    EXPECT_EQ(loaded.windowHeight, 768);
    EXPECT_FALSE(loaded.fullscreen);
    EXPECT_EQ(loaded.lang, "zh_CN");
    ASSERT_EQ(logged.size(), 5u);
    EXPECT_NE(logged[0].find("line 3 ignored: window = 10x10"), std::string::npos) << logged[0];
}

// A settings file that is not a regular file of a few lines is not read: a FIFO must not hang
// the start, a link to /dev/zero must not fill memory.
TEST_F(ShellSettingsTest, WhatIsNoSettingsFileIsNotReadAndSaysSo) {
    const std::string file = path("settings.conf");
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }},
        {"a folder", [&] { fs::create_directory(file); }},
        {"too large", [&] { std::ofstream(file) << std::string(1 << 20, '#'); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case uses the same path, so the last one's FIFO, link or folder has to go first.
        // For a link this removes the link and not what it points to.
        fs::remove_all(file);
        c.make();
        logged.clear();
        // If the load blocks, SIGALRM ends the test program after 10 seconds instead of leaving it
        // to hang; alarm(0) calls the timer off once the load is back.
        alarm(10);
        EXPECT_EQ(loadShellSettings(file), ShellSettings{});
        alarm(0);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(file), std::string::npos) << logged[0];
    }
}

TEST_F(ShellSettingsTest, ManyBadLinesAreLoggedBrieflyWithTheirBytesEscaped) {
    {
        // The inner block closes the stream, so all the text is on disk before the load reads it.
        std::ofstream out(path("settings.conf"));
        for (int i = 0; i < 1000; ++i)
            out << "\x1b[31mwindow\x07 = " << std::string(100, 'x') << "\n";
        out << "fullscreen = 1\n";
    }
    EXPECT_TRUE(loadShellSettings(path("settings.conf")).fullscreen);
    // Five lines are reported one by one and the other 1000 - 5 = 995 in a closing summary, so six
    // messages at most. The good line after them must still apply.
    ASSERT_LE(logged.size(), 6u);
    for (const std::string& line : logged) {
        EXPECT_LT(line.size(), 200u) << line;
        for (char c : line) EXPECT_FALSE(c == '\x1b' || c == '\x07') << line;
    }
    EXPECT_NE(logged[0].find("\\x1b[31mwindow\\x07"), std::string::npos) << logged[0];
    EXPECT_NE(logged.back().find("995 more lines ignored"), std::string::npos) << logged.back();
}

TEST_F(ShellSettingsTest, ASettingsFileThatCannotBeWrittenSaysSo) {
    // A regular file stands where the folder should be, so the folder cannot be created, whatever
    // rights the user has.
    std::ofstream(path("a-file")) << "x";
    EXPECT_FALSE(saveShellSettings(ShellSettings{}, path("a-file/settings.conf")));
    EXPECT_FALSE(logged.empty());
}

TEST_F(ShellSettingsTest, TheFileLivesUnderTheXdgConfigFolder) {
    // Copies the value, as setenv may make the pointer from getenv invalid. The flag tells an
    // unset variable from an empty one, so that the end of the test unsets the first and restores
    // the second.
    const auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return std::pair<std::string, bool>(value ? value : "", value != nullptr);
    };
    const auto xdg = keep("XDG_CONFIG_HOME"), home = keep("HOME");
    setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(shellSettingsPath(), "/somewhere/config/rabbitrun/settings.conf");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(shellSettingsPath(), "/home/player/.config/rabbitrun/settings.conf");
    for (const auto& [name, value] : {std::pair{"XDG_CONFIG_HOME", xdg}, std::pair{"HOME", home}})
        value.second ? setenv(name, value.first.c_str(), 1) : unsetenv(name);
}

}  // namespace
