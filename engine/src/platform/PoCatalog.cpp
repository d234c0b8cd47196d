/*
 * Parses gettext PO text into a catalog of translations and finds them by id and context.
 * PoCatalog::parse() runs a PoReader, which gathers lines into one pending entry; a blank line, a
 * comment or keyword after a complete or faulty entry, or the end of the text closes it. finish()
 * then drops an entry marked broken, and file() checks the rest before adding it to the index.
 * Faults become notes with a line number, never a failed parse. printfConversions() reduces a
 * format string to the arguments it reads, so that an id and its translation can be compared.
 */
#include "eng/PoCatalog.h"

#include <cctype>
#include <cstdio>
#include <set>

namespace eng {

namespace {

constexpr char kContextSeparator = '\4';  // gettext's own between a context and its id

// An empty context adds no separator, so the key is the id alone; find() relies on this when it
// looks an id up directly.
std::string indexKey(std::string_view context, std::string_view id) {
    std::string key;
    if (!context.empty()) {
        key.reserve(context.size() + 1 + id.size());
        key.append(context);
        key.push_back(kContextSeparator);
    }
    key.append(id);
    return key;
}

// Checks each sequence in full: the lead byte gives the count of following bytes and the top bits,
// and each following byte adds six bits. For C3 A9 that is 3, then 3 * 64 + 41 = 233.
bool validUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        const unsigned c = *p++;
        if (c < 0x80) continue;
        int more = 0;
        // The smallest code point that needs this many bytes; anything below it is an overlong
        // form, such as C0 80 for 0.
        unsigned code = 0, least = 0;
        if ((c & 0xe0) == 0xc0) {
            more = 1, code = c & 0x1f, least = 0x80;
        } else if ((c & 0xf0) == 0xe0) {
            more = 2, code = c & 0x0f, least = 0x800;
        } else if ((c & 0xf8) == 0xf0) {
            more = 3, code = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // Must come before the loop, which reads p[i] without a bounds check of its own.
        if (end - p < more) return false;
        for (int i = 0; i < more; ++i) {
            if ((p[i] & 0xc0) != 0x80) return false;
            code = (code << 6) | (p[i] & 0x3f);
        }
        p += more;
        // Besides overlong forms, this refuses values past the last Unicode code point and the
        // surrogates, which UTF-8 may not encode.
        if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
    }
    return true;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The charset named in a header's "Content-Type: text/plain; charset=X" line.
std::string headerCharset(std::string_view header) {
    // Lower case makes the search and the result independent of spelling: "charset=UTF-8" gives
    // "utf-8", the form file() compares with.
    const std::string text = lower(header);
    const std::size_t at = text.find("charset=");
    if (at == std::string::npos) return {};
    std::size_t end = at + 8;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
           text[end] != ';')
        ++end;
    return text.substr(at + 8, end - at - 8);
}

}  // namespace

// Reads a catalog line by line into the entry being built, and files it when the next one
// starts. A faulty entry is dropped whole; reading goes on at the next keyword.
class PoReader {
public:
    explicit PoReader(PoCatalog& out) : out_(out) {}

    void read(std::string_view text) {
        std::size_t start = 0;
        // With <= a text that ends in a newline yields one last empty line, which only closes the
        // entry. Without a final newline, end is text.size() and start moves past it, so the loop
        // stops.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++lineNo_;
            readLine(line);
            start = end + 1;
        }
        // The last entry may have no blank line or keyword after it to close it.
        finish();
    }

private:
    enum class Field { None, Context, Id, Plural, Text, OtherPluralText };

    struct Pending {
        std::string context, id, text;
        bool hasContext = false, hasId = false, hasText = false;
        bool plural = false, fuzzy = false, broken = false;
        // Line of the msgid; 0 means none was read, which cannot clash because lines count from 1.
        int line = 0;
        Field last = Field::None;
        // A fuzzy flag alone does not count, so a comment block standing by itself is discarded
        // without a note.
        bool started() const { return hasContext || hasId || hasText || broken; }
    };

    void note(int line, const char* what) {
        char text[160];
        std::snprintf(text, sizeof text, "line %d: %s", line, what);
        out_.problems_.emplace_back(text);
    }
    // A fault in the entry being read: it will be dropped.
    void problem(const char* what) {
        note(lineNo_, what);
        entry_.broken = true;
    }

    void readLine(std::string_view line) {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        // A blank line ends the entry even when it is incomplete: a msgctxt cut off from its msgid
        // by one is reported by file(), not joined to it.
        if (line.empty()) {
            finish();
            return;
        }
        if (line.front() == '#') {
            // Close a finished entry before looking at the flag, or "#, fuzzy" above the next
            // entry would mark this one. A comment between msgid and msgstr closes nothing.
            if (entry_.hasText || entry_.broken) finish();
            if (startsWith(line, "#,") && line.find("fuzzy") != std::string_view::npos)
                entry_.fuzzy = true;
            return;
        }
        if (line.front() == '"') {
            if (entry_.last == Field::None) {
                // One fault per entry is enough here: the continuation lines after an unknown
                // keyword would otherwise each add a note.
                if (!entry_.broken) problem("a string without a keyword");
                return;
            }
            std::string piece;
            // Continuation lines are joined with nothing between them; a line break in the text
            // has to be written as \n.
            if (quoted(line, piece)) field(entry_.last) += piece;
            return;
        }
        std::size_t nameEnd = 0;
        while (nameEnd < line.size() && line[nameEnd] != ' ' && line[nameEnd] != '\t' &&
               line[nameEnd] != '"')
            ++nameEnd;
        keyword(line.substr(0, nameEnd), line.substr(nameEnd));
    }

    void keyword(std::string_view name, std::string_view rest) {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
            rest.remove_prefix(1);
        Field target = Field::None;
        if (name == "msgctxt" || name == "msgid") {
            // A msgid or msgctxt after a msgstr starts the next entry, so blank lines between
            // entries are optional. After a fault it is also where reading recovers. A msgid
            // straight after its msgctxt closes nothing.
            if (entry_.hasText || entry_.broken) finish();
            if (name == "msgctxt") {
                // The context has to come before the msgid and at most once.
                if (entry_.hasContext || entry_.hasId) return problem("msgctxt out of place");
                entry_.hasContext = true;
                target = Field::Context;
            } else {
                if (entry_.hasId) return problem("a second msgid without a msgstr");
                entry_.hasId = true;
                entry_.line = lineNo_;
                target = Field::Id;
            }
        } else if (name == "msgid_plural") {
            if (!entry_.hasId || entry_.hasText || entry_.plural)
                return problem("msgid_plural out of place");
            entry_.plural = true;
            target = Field::Plural;
        } else if (name == "msgstr") {
            // An entry with msgid_plural must use the msgstr[N] form, so a plain msgstr is refused
            // there.
            if (!entry_.hasId || entry_.hasText || entry_.plural)
                return problem("msgstr out of place");
            entry_.hasText = true;
            target = Field::Text;
        } else if (startsWith(name, "msgstr[")) {
            // Unlike msgstr, this does not test hasText, because several numbered forms follow one
            // another.
            if (!entry_.plural) return problem("msgstr[N] without msgid_plural");
            entry_.hasText = true;
            target = name == "msgstr[0]" ? Field::Text : Field::OtherPluralText;
        } else {
            return problem("unknown keyword");
        }
        // Remembered so that string lines that follow are added to the same field.
        entry_.last = target;
        std::string value;
        if (quoted(rest, value)) field(target) = std::move(value);
    }

    // Plural and the later msgstr[N] forms share the scratch string: their syntax is still
    // checked, but their text is lost.
    std::string& field(Field f) {
        switch (f) {
            case Field::Context:
                return entry_.context;
            case Field::Id:
                return entry_.id;
            case Field::Text:
                return entry_.text;
            default:
                return scratch_;
        }
    }

    // A C string in double quotes with nothing but blanks after it.
    bool quoted(std::string_view s, std::string& out) {
        if (s.empty() || s.front() != '"') {
            problem("a keyword without its quoted string");
            return false;
        }
        std::size_t i = 1;
        while (i < s.size() && s[i] != '"') {
            const char c = s[i++];
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            // A backslash at the very end leaves i at s.size(), so the check after the loop
            // reports a missing closing quote.
            if (i >= s.size()) break;
            const char e = s[i++];
            switch (e) {
                case 'n':
                    out.push_back('\n');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 'a':
                    out.push_back('\a');
                    break;
                case 'b':
                    out.push_back('\b');
                    break;
                case 'f':
                    out.push_back('\f');
                    break;
                case 'v':
                    out.push_back('\v');
                    break;
                case '\\':
                case '"':
                case '\'':
                case '?':
                    out.push_back(e);
                    break;
                case 'x': {
                    unsigned value = 0;
                    int digits = 0;
                    // At most two digits are taken, so "\x414" is the byte 0x41 followed by the
                    // character 4. Each digit shifts the value by 16: "4f" gives 4 * 16 + 15 = 79.
                    while (i < s.size() && digits < 2 &&
                           std::isxdigit(static_cast<unsigned char>(s[i]))) {
                        const char h =
                            static_cast<char>(std::tolower(static_cast<unsigned char>(s[i++])));
                        value = value * 16 + unsigned(h <= '9' ? h - '0' : h - 'a' + 10);
                        ++digits;
                    }
                    if (digits == 0) {
                        problem("\\x without hex digits");
                        return false;
                    }
                    if (!byte(value, out)) return false;
                    break;
                }
                default:
                    if (e >= '0' && e <= '7') {
                        unsigned value = unsigned(e - '0');
                        // Up to two more octal digits: "\101" runs 1, 8, 65. Three digits can
                        // reach 511, hence the check that follows; "\400" is 256 and is refused.
                        for (int k = 0; k < 2 && i < s.size() && s[i] >= '0' && s[i] <= '7'; ++k)
                            value = value * 8 + unsigned(s[i++] - '0');
                        if (value > 0xff) {
                            problem("an octal escape above \\377");
                            return false;
                        }
                        if (!byte(value, out)) return false;
                        break;
                    }
                    problem("an unknown escape");
                    return false;
            }
        }
        if (i >= s.size()) {
            problem("a string without its closing quote");
            return false;
        }
        // Only blanks may follow, so a stray unescaped quote inside a text is caught here instead
        // of cutting the text short.
        for (std::size_t k = i + 1; k < s.size(); ++k) {
            if (s[k] != ' ' && s[k] != '\t') {
                problem("text after a closing quote");
                return false;
            }
        }
        return true;
    }

    // Shared by the hex and octal escapes; refusing zero keeps them from putting a terminator in
    // the middle of a string that may be used as a C string.
    bool byte(unsigned value, std::string& out) {
        if (value == 0) {
            problem("a NUL byte in a string");
            return false;
        }
        out.push_back(static_cast<char>(value));
        return true;
    }

    void finish() {
        // Take the entry out and reset the state first, so that each early return in file() leaves
        // the reader ready for the next entry. The reset also clears a fuzzy flag that no entry
        // followed.
        Pending entry = std::move(entry_);
        entry_ = Pending{};
        scratch_.clear();
        if (entry.started() && !entry.broken) file(entry);
    }

    // Files a complete entry, or says why it cannot be used.
    void file(Pending& entry) {
        const int line = entry.line ? entry.line : lineNo_;
        if (!entry.hasId || !entry.hasText)
            return note(line, "an entry needs a msgid and a msgstr");
        // In PO files the entry with the empty msgid is the header. It gives only the charset and
        // is never indexed.
        if (entry.id.empty()) {
            if (entry.hasContext) return note(line, "an empty msgid");
            if (headerSeen_) return note(line, "a second header");
            headerSeen_ = true;
            out_.charset_ = headerCharset(entry.text);
            // This is only a note: reading goes on, and each later entry is judged by its own
            // bytes.
            if (!out_.charset_.empty() && out_.charset_ != "utf-8")
                note(line, "the header names a charset other than UTF-8");
            return;
        }
        if (!validUtf8(entry.context) || !validUtf8(entry.id) || !validUtf8(entry.text))
            return note(line, "a string that is not UTF-8");
        std::string key = indexKey(entry.context, entry.id);
        // The key is claimed before the plural, fuzzy and empty checks, so an unusable entry still
        // makes a later one with the same key a duplicate. The first one counts.
        if (!seen_.insert(key).second) return note(line, "a second entry for the same msgid");
        if (entry.plural) return note(line, "plural forms are not used by this game");
        // Fuzzy and untranslated entries are normal in a catalog under work, so they are left out
        // without a note and find() returns null for them.
        if (entry.fuzzy || entry.text.empty()) return;
        // Order counts, since printf takes its arguments in sequence: "%d of %s" gives d, s while
        // "%s: %d" gives s, d, and that entry is dropped. Otherwise a translated format could read
        // an argument as the wrong type.
        if (printfConversions(entry.id) != printfConversions(entry.text))
            return note(line, "the msgstr's printf conversions differ from the msgid's");
        // The index holds the position the entry is about to get, so it must be taken before
        // push_back. Positions stay right when the list grows.
        out_.index_.emplace(std::move(key), out_.entries_.size());
        out_.entries_.push_back(
            {std::move(entry.context), std::move(entry.id), std::move(entry.text), entry.line});
    }

    PoCatalog& out_;
    Pending entry_;
    std::string scratch_;  // later plural forms, read and not kept
    std::set<std::string> seen_;
    bool headerSeen_ = false;
    int lineNo_ = 0;
};

PoCatalog PoCatalog::parse(std::string_view text) {
    PoCatalog catalog;
    PoReader(catalog).read(text);
    return catalog;
}

// Returns null when nothing matches. The pointer leads into this catalog's entries, so copy the
// text before the catalog is replaced, as Language::translate() does.
const std::string* PoCatalog::find(std::string_view id, std::string_view context) const {
    const auto it = context.empty() ? index_.find(id) : index_.find(indexKey(context, id));
    return it == index_.end() ? nullptr : &entries_[it->second].text;
}

// Lists what each conversion takes from the arguments, in order of appearance. Flags and plain
// widths are left out because they change only the look: "%-5.2f" gives "f", while "%*ld" gives
// "*ld".
std::vector<std::string> printfConversions(std::string_view format) {
    std::vector<std::string> out;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        // "%%" prints a percent sign and reads no argument.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        std::string conversion;
        std::size_t k = i + 1;
        // An argument position "N$" is part of what the conversion reads.
        std::size_t digitsEnd = k;
        while (digitsEnd < format.size() && isDigit(format[digitsEnd])) ++digitsEnd;
        // Digits count as a position only before a '$': "%2$s" gives "2$s", while the 5 in "%5d"
        // is left to be skipped as a width.
        if (digitsEnd > k && digitsEnd < format.size() && format[digitsEnd] == '$') {
            conversion.append(format.substr(k, digitsEnd - k + 1));
            k = digitsEnd + 1;
        }
        // A blank is a printf flag too, so "50% done" counts as a d conversion.
        while (k < format.size() &&
               std::string_view("-+ #0'").find(format[k]) != std::string_view::npos)
            ++k;
        auto widthOrPrecision = [&] {
            // A star reads an int argument of its own, so it has to match between id and
            // translation; digits read nothing.
            if (k < format.size() && format[k] == '*') {
                conversion.push_back('*');
                ++k;
            }
            while (k < format.size() && isDigit(format[k])) ++k;
        };
        widthOrPrecision();
        if (k < format.size() && format[k] == '.') {
            ++k;
            widthOrPrecision();
        }
        while (k < format.size() &&
               std::string_view("hlLqjzt").find(format[k]) != std::string_view::npos)
            conversion.push_back(format[k++]);
        if (k < format.size()) {
            const char c = format[k];
            // The '?' marks a letter that is not in the list, so "%y" becomes "?y" and cannot
            // equal a real conversion. A format that ends too early gets a lone '?'.
            if (std::string_view("diouxXeEfFgGaAcspn").find(c) == std::string_view::npos)
                conversion.push_back('?');
            conversion.push_back(c);
        } else {
            conversion.push_back('?');
        }
        out.push_back(std::move(conversion));
        // Leaves i on the conversion letter; the loop's increment then steps past it.
        i = k < format.size() ? k : format.size();
    }
    return out;
}

}  // namespace eng
