/*
 * Routes output through writeBytes: savePng, writeText and copyFile all end there, and it makes
 * the folders, replaces the file and notes its path. savePng also lists the picture, in call
 * order. removeStaleFiles compares the output tree with the noted paths, so it belongs after the
 * last write: until a file is written again, its older copy counts as stale.
 */
#include "GenContext.h"

#include <fstream>
#include <stdexcept>

namespace assetgen {

namespace {

// Cairo hands over the PNG in pieces, so each call appends; closure is the byte vector that
// savePng passes in.
cairo_status_t appendToVector(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

GenContext::GenContext(std::filesystem::path sourceDir, std::filesystem::path outputDir)
    : source_(std::move(sourceDir)), output_(std::move(outputDir)) {}

void GenContext::savePng(cairo_surface_t* surface, const std::string& relPath) {
    cairo_surface_flush(surface);
    std::vector<std::uint8_t> bytes;
    if (cairo_surface_write_to_png_stream(surface, appendToVector, &bytes) !=
        CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot encode " + relPath);
    }
    writeBytes(relPath, bytes);
    pictures_.push_back(relPath);
}

void GenContext::writeBytes(const std::string& relPath, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path target = output_ / relPath;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open also ends here, because it leaves the stream in an error state, and the path
    // is then not noted.
    if (!out) throw std::runtime_error("cannot write " + target.string());
    // Stored in normal form, as removeStaleFiles looks it up, so "a/./b.png" and "a/b.png" match.
    written_.insert(target.lexically_normal());
}

void GenContext::removeStaleFiles() const {
    // Gathered first and deleted afterwards, so the tree does not change under the iterator.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(output_)) {
        if (!entry.is_directory() && !written_.count(entry.path().lexically_normal()))
            stale.push_back(entry.path());
    }
    for (const auto& path : stale) std::filesystem::remove(path);
}

void GenContext::writeText(const std::string& relPath, const std::string& text) {
    writeBytes(relPath, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void GenContext::copyFile(const std::filesystem::path& from, const std::string& relPath) {
    std::ifstream in(from, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + from.string());
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    writeBytes(relPath, bytes);
}

}  // namespace assetgen
