#pragma once

// Reads the built asset pack the way the game does, without the game: CSV tables with the same
// quoting rules, sprite-sheet property lists, animation definition files and PNG sizes.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assetcheck {

std::string packDir();  // RABBITRUN_TEST_ASSETS, else the build's pack
std::optional<std::string> readFile(const std::string& path);

struct Size {
    int w = 0, h = 0;
};
std::optional<Size> pngSize(const std::string& path);

class Csv {
public:
    explicit Csv(const std::string& path);  // a missing file gives no rows
    int rows() const { return int(rows_.size()); }
    std::string cell(int row, int col) const;
    int integer(int row, int col) const;  // -1 when empty, atoi otherwise
    static std::vector<std::string> split(const std::string& line);

private:
    std::vector<std::vector<std::string>> rows_;
};

struct Frame {
    std::string sheet;  // plist name relative to Animation/
    int x, y, w, h;
};

struct Animation {
    std::string file;  // definition file that defines it
    std::vector<std::string> frames;
    double delay = 0;
    double duration() const { return frames.size() * delay; }
};

struct DefinitionFile {
    std::vector<std::string> sheets;
    std::vector<std::string> animations;
};

// Everything under Animation/: sheets (frame -> rectangle), textures and definitions.
struct AnimationFolder {
    std::map<std::string, Frame> frames;
    std::map<std::string, std::vector<std::string>> sheetFrames;  // plist -> its frame names
    std::map<std::string, Size> sheetSizes;                       // metadata size
    std::map<std::string, std::string> sheetTextures;             // plist -> texture file
    std::map<std::string, DefinitionFile> definitions;            // xml -> contents
    std::map<std::string, Animation> animations;
    std::vector<std::string> problems;  // unreadable or malformed files
};

const AnimationFolder& animationFolder();  // loaded once

}  // namespace assetcheck
