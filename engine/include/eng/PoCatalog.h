#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One translated text of a catalog.
struct PoEntry {
    std::string context;  // msgctxt, "" when none
    std::string id;       // msgid: the text in the game's source language
    std::string text;     // msgstr
    int line = 0;         // where its msgid stands
};

// A gettext PO catalog: msgctxt / msgid / msgstr entries with C escapes, strings continued on
// the following lines, and '#' comments. What the game cannot use safely is left out and
// described in problems(): malformed lines, a second entry for the same id, texts that are not
// UTF-8, and translations whose printf conversions differ from their id's (a "%d" that became
// "%s" would read the wrong argument). Untranslated (empty), fuzzy and plural entries are not
// used either; only plurals count as a problem, since this game has no plural texts.
class PoCatalog {
public:
    static PoCatalog parse(std::string_view text);

    // The translation of `id`, or null when the catalog has none.
    const std::string* find(std::string_view id, std::string_view context = {}) const;
    const std::vector<PoEntry>& entries() const { return entries_; }
    const std::vector<std::string>& problems() const { return problems_; }  // "line N: ..."
    // The charset the header declares ("" without a header); only UTF-8 catalogs are read.
    const std::string& charset() const { return charset_; }

private:
    std::vector<PoEntry> entries_;
    std::map<std::string, std::size_t, std::less<>> index_;  // context '\4' id -> entry
    std::vector<std::string> problems_;
    std::string charset_;

    friend class PoReader;
};

// The printf conversions of a format text in order, each as the argument it reads: its '*'
// widths, length modifier and conversion ("%5.2f" -> "f", "%-*ld" -> "*ld"). "%%" reads none.
std::vector<std::string> printfConversions(std::string_view format);

}  // namespace eng
