#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

TEST_F(ShellSettingsTest, ASettingsFileThatCannotBeWrittenSaysSo) {
    std::ofstream(path("a-file")) << "x";
    EXPECT_FALSE(saveShellSettings(ShellSettings{}, path("a-file/settings.conf")));
    EXPECT_FALSE(logged.empty());
}

TEST_F(ShellSettingsTest, TheFileLivesUnderTheXdgConfigFolder) {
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
