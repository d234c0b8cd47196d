#pragma once

// The words drawn on pictures. The game's pictures carry Chinese words; a twin pass draws the
// same recipes again with each word replaced by its entry of context "picture" in the language's
// catalog (assets/lang/CODE.po), and only the pictures that had words are written, under
// lang/CODE/ with their common names.
#include <cairo.h>

#include <filesystem>
#include <string>

namespace assetgen::words {

// Starts a twin pass in `code`, reading the catalog; throws when it is unreadable or faulty.
void beginTwins(const std::filesystem::path& catalog, const std::string& code);
void endTwins();
// "" while the game's own pictures are drawn, else the twin pass's language.
const std::string& language();

// The text as this pass draws it. In a twin pass a text with Chinese in it becomes its
// translation, and the picture it is drawn on is marked as one with words; a word without a
// translation throws, so that no twin keeps a Chinese word.
std::string forPicture(cairo_t* cr, const std::string& text);
bool hasWords(cairo_surface_t* picture);

}  // namespace assetgen::words
