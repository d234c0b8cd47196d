// assetgen SOURCE_DIR OUTPUT_DIR [FONT_FILE]
// Builds the asset pack: copies the text sources (tables, definitions, licences), ships the font
// once (both font names the game asks for lead to it), runs every drawing and sound recipe and
// writes the contact sheets. Same inputs give the same bytes.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "GenContext.h"
#include "Words.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Folders of assets/ whose files go into the pack as they stand; everything else under assets/
// is input for a recipe.
constexpr const char* kCopiedFolders[] = {"Data", "Animation", "fonts", "lang"};
// Languages whose catalogs give the pictures with words a twin under lang/CODE/.
constexpr const char* kTwinLanguages[] = {"en"};

void copyTextSources(assetgen::GenContext& ctx) {
    for (const char* folder : kCopiedFolders) {
        const fs::path root = ctx.sourceDir() / folder;
        if (!fs::is_directory(root)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            ctx.copyFile(file, fs::relative(file, ctx.sourceDir()).generic_string());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s SOURCE_DIR OUTPUT_DIR [FONT_FILE]\n", argv[0]);
        return 2;
    }
    try {
        assetgen::GenContext ctx(argv[1], argv[2]);
        const fs::path font = argc == 4 ? fs::path(argv[3]) : fs::path(kDefaultFont);
        fs::create_directories(ctx.outputDir());
        copyTextSources(ctx);
        ctx.copyFile(font, "fonts/wqy-microhei.ttc");
        assetgen::generateWorld(ctx);
        assetgen::generateUi(ctx);
        for (const char* code : kTwinLanguages) {
            assetgen::words::beginTwins(ctx.sourceDir() / "lang" / (std::string(code) + ".po"),
                                        code);
            assetgen::generateUi(ctx);
            assetgen::words::endTwins();
        }
        assetgen::generateSounds(ctx);
        assetgen::generateAppIcon(ctx);
        assetgen::writeContactSheets(ctx);
        ctx.removeStaleFiles();
        // Frees cairo's and fontconfig's caches (the text on pictures filled them) so that leak
        // checkers see a clean exit.
        cairo_debug_reset_static_data();
        FcFini();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
