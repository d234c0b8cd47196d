#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace assetgen {

// Where generated files go, and the one way every recipe writes them, so that the contact
// sheets can list every picture and the output stays byte-for-byte reproducible.
class GenContext {
public:
    GenContext(std::filesystem::path sourceDir, std::filesystem::path outputDir);

    const std::filesystem::path& sourceDir() const { return source_; }  // repo's assets/
    const std::filesystem::path& outputDir() const { return output_; }  // build/assets

    // Writes a cairo ARGB32 image surface as PNG at outputDir/relPath (folders created) and
    // records it for the contact sheet of its folder.
    void savePng(cairo_surface_t* surface, const std::string& relPath);
    void writeBytes(const std::string& relPath, const std::vector<std::uint8_t>& bytes);
    void writeText(const std::string& relPath, const std::string& text);
    void copyFile(const std::filesystem::path& from, const std::string& relPath);

    const std::vector<std::string>& pictures() const { return pictures_; }
    // Deletes every file of outputDir that this run did not write, so that a file an older
    // recipe made (a renamed picture, a font shipped twice) does not linger in the pack.
    void removeStaleFiles() const;

private:
    std::filesystem::path source_, output_;
    std::vector<std::string> pictures_;
    std::set<std::filesystem::path> written_;
};

// Recipe entry points, each in its own source files.
void generateWorld(GenContext& ctx);    // tables' pictures: rabbit, costumes, items, enemies,
                                        // effects, the four terrain themes (sheets + plists)
void generateUi(GenContext& ctx);       // every ui_*/ picture
void generateSounds(GenContext& ctx);   // music/*.mp3 and music/*.wav
void generateAppIcon(GenContext& ctx);  // icons/hicolor/: the desktop's application icon
void writeContactSheets(GenContext& ctx);

}  // namespace assetgen
