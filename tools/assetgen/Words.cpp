/*
 * Swaps the Chinese text on pictures for a translation while a twin pass is on, and remembers
 * which pictures received one. The catalog read by beginTwins stays in one file-wide slot until
 * endTwins, and forPicture looks words up in it. The mark that forPicture leaves on the cairo
 * surface is what hasWords reads later.
 */
#include "Words.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "eng/PoCatalog.h"

namespace assetgen::words {

namespace {

constexpr const char* kContext = "picture";
// Cairo finds user data by the key's address, so the value of this object is never read.
const cairo_user_data_key_t kWordsKey{};

struct Twins {
    std::string code;
    eng::PoCatalog catalog;
};
std::unique_ptr<Twins> twins;

// Chinese (and its punctuation) is everything the pictures draw outside ASCII; digits, "LV",
// "!" and the like stay as they are in every language.
bool needsTranslation(const std::string& text) {
    for (unsigned char c : text) {
        if (c >= 0x80) return true;
    }
    return false;
}

}  // namespace

void beginTwins(const std::filesystem::path& catalog, const std::string& code) {
    std::ifstream in(catalog, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + catalog.string());
    std::stringstream text;
    text << in.rdbuf();
    // Built apart from twins, so a catalog that throws leaves the current pass as it was.
    auto next = std::make_unique<Twins>();
    next->code = code;
    next->catalog = eng::PoCatalog::parse(text.str());
    if (!next->catalog.problems().empty())
        throw std::runtime_error(catalog.string() + " " + next->catalog.problems().front());
    twins = std::move(next);
}

void endTwins() {
    twins.reset();
}

const std::string& language() {
    static const std::string none;
    return twins ? twins->code : none;
}

std::string forPicture(cairo_t* cr, const std::string& text) {
    if (!twins || !needsTranslation(text)) return text;
    const std::string* translated = twins->catalog.find(text, kContext);
    if (!translated)
        throw std::runtime_error("lang/" + twins->code + ".po has no \"picture\" entry for \"" +
                                 text + "\"");
    // The pointer is just a non-null flag, so there is nothing to free.
    cairo_surface_set_user_data(cairo_get_target(cr), &kWordsKey, reinterpret_cast<void*>(1),
                                nullptr);
    return *translated;
}

bool hasWords(cairo_surface_t* picture) {
    return cairo_surface_get_user_data(picture, &kWordsKey) != nullptr;
}

}  // namespace assetgen::words
