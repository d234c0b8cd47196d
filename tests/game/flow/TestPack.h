#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "Progress/GameMission.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Sprite.h"
#include "eng/Texture2D.h"

// A small asset root made by the test, for screens whose numbers must be known exactly
// (mission rewards, grades, picture names). While it lives it is the asset root; on
// destruction the previous root comes back and the missions are read from it again.
class TestPack {
public:
    TestPack() : previous_(eng::FileUtils::instance().getAssetRoot()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "rr-pack-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        eng::FileUtils::instance().setAssetRoot(root_.string());
    }
    ~TestPack() {
        eng::FileUtils::instance().setAssetRoot(previous_);
        GameMission::instance()->reload();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TestPack(const TestPack&) = delete;
    TestPack& operator=(const TestPack&) = delete;

    void write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = root_ / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void picture(const std::string& name, int w = 8, int h = 8) const {
        eng::Image image;
        image.width = w;
        image.height = h;
        image.rgba.assign(static_cast<std::size_t>(w * h * 4), 200);
        const std::filesystem::path path = root_ / name;
        std::filesystem::create_directories(path.parent_path());
        image.savePng(path.string());
    }
    void pictures(std::initializer_list<const char*> names) const {
        for (const char* name : names) picture(name);
    }

    // Missions 1 to 74 in reverse order (the file's order does not matter): description
    // "Mission n", grade n % 3 + 1, reward 10·n, except the numbers in `skip`.
    void missions(std::initializer_list<int> skip = {}) const {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<missions>\n";
        for (int n = 74; n >= 1; --n) {
            bool skipped = false;
            for (int s : skip) skipped = skipped || s == n;
            if (skipped) continue;
            xml += "  <mission id=\"" + std::to_string(n) + "\"><text>Mission " +
                   std::to_string(n) + "</text><grade>" + std::to_string(n % 3 + 1) +
                   "</grade><exp>" + std::to_string(10 * n) + "</exp></mission>\n";
        }
        write("Data/mission.xml", xml + "</missions>\n");
        GameMission::instance()->reload();
    }

private:
    std::string previous_;
    std::filesystem::path root_;
};

// The asset name a sprite was made from ("" for none), for finding pictures on screen.
inline bool showsPicture(const eng::Node* node, const std::string& name) {
    const auto* sprite = dynamic_cast<const eng::Sprite*>(node);
    if (!sprite || !sprite->getTexture()) return false;
    const std::string& path = sprite->getTexture()->getSourcePath();
    return path.size() >= name.size() &&
           path.compare(path.size() - name.size(), name.size(), name) == 0;
}
