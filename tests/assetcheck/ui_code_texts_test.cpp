// Every text the game's code shows has its English: each string literal of Classes/ with Chinese
// in it, except the log's, has an entry in the English catalog, whose conversions then match
// (the catalog leaves out entries whose conversions differ, and says so).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "PackReader.h"
#include "eng/PoCatalog.h"

namespace fs = std::filesystem;

namespace assetcheck {
namespace {

#ifdef ASSET_SOURCE_DIR
// A C++ string literal's text, with the escapes the game's texts use.
std::string unescaped(const std::string& body) {
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\' || i + 1 == body.size()) {
            out.push_back(body[i]);
            continue;
        }
        const char e = body[++i];
        out.push_back(e == 'n' ? '\n' : e == 't' ? '\t' : e);
    }
    return out;
}

// The Chinese literals of one source file that a player may see: those outside comments and
// outside log lines.
std::set<std::string> shownTexts(const fs::path& file) {
    std::set<std::string> texts;
    std::ifstream in(file);
    std::string line;
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    while (std::getline(in, line)) {
        const std::size_t comment = line.find("//");
        const std::string code =
            line.substr(0, comment == std::string::npos ? line.size() : comment);
        if (code.find("log(") != std::string::npos) continue;
        for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
            const std::string text = unescaped((*it)[1]);
            if (std::any_of(text.begin(), text.end(), [](char c) { return c & 0x80; }))
                texts.insert(text);
        }
    }
    return texts;
}

// Texts every language shows as they are: a language's own name on the button that chooses it.
const std::set<std::string> kUntranslated = {"中文"};

TEST(UiLanguage, EveryChineseTextOfTheCodeHasItsEnglish) {
    const fs::path classes = fs::path(ASSET_SOURCE_DIR) / ".." / "Classes";
    ASSERT_TRUE(fs::is_directory(classes));
    const auto po = readFile(packDir() + "/lang/en.po");
    ASSERT_TRUE(po);
    const eng::PoCatalog catalog = eng::PoCatalog::parse(*po);
    int texts = 0;
    for (const auto& entry : fs::recursive_directory_iterator(classes)) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        for (const std::string& text : shownTexts(entry.path())) {
            if (kUntranslated.count(text)) continue;
            ++texts;
            EXPECT_NE(catalog.find(text), nullptr) << fs::relative(entry.path(), classes).string()
                                                   << ": no English for \"" << text << "\"";
        }
    }
    EXPECT_GT(texts, 30) << "the code's texts were not found";
}
#endif

}  // namespace
}  // namespace assetcheck
