#include "eng/UserDefault.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "eng/SaxParser.h"

// File format (UTF-8 XML, one element per entry):
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <userDefault version="1" count="2" sequence="17">
//     <string key="Kavo0" value="MTIz"/>
//     <bool key="isHaveSaveFileXml" value="true"/>
//   </userDefault>
//
// A key or string value made only of printable ASCII (plus tab, line feed, carriage return)
// is written as an escaped attribute; anything else is written as lower-case hex bytes under
// "keyHex" / "valueHex", so every byte string survives. `count` must match the number of
// entries: together with the closing root tag it tells a complete file from a cut-off one.
// `sequence` numbers the saves of the store, so that the journal can tell an image newer than
// the file from an older one; readers that do not know it ignore it (a file without one counts
// as number 0).

namespace eng {
namespace {

constexpr const char* kRoot = "userDefault";

bool isPlain(const std::string& text) {
    for (unsigned char c : text)
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c > 0x7e) return false;
    return true;
}

void appendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            // Attribute values normalise literal white space to blanks: keep them as references.
            case '\t':
                out += "&#9;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                out += c;
        }
    }
}

void appendHex(std::string& out, const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
}

bool decodeHex(const char* text, std::string& out) {
    out.clear();
    const std::size_t n = std::strlen(text);
    if (n % 2 != 0) return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < n; i += 2) {
        const int hi = nibble(text[i]), lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

void appendField(std::string& out, const char* name, const std::string& text) {
    out += ' ';
    out += name;
    if (isPlain(text)) {
        out += "=\"";
        appendEscaped(out, text);
    } else {
        out += "Hex=\"";
        appendHex(out, text);
    }
    out += '"';
}

// Reads one field that may be written plain ("name") or as hex ("nameHex").
bool readField(const char** atts, const char* name, std::string& out) {
    const std::string hexName = std::string(name) + "Hex";
    const char* plain = nullptr;
    const char* hex = nullptr;
    for (const char** a = atts; a && a[0]; a += 2) {
        if (std::strcmp(a[0], name) == 0)
            plain = a[1];
        else if (hexName == a[0])
            hex = a[1];
        else if (std::strcmp(a[0], "key") != 0 && std::strcmp(a[0], "keyHex") != 0 &&
                 std::strcmp(a[0], "value") != 0 && std::strcmp(a[0], "valueHex") != 0)
            return false;
    }
    if ((plain != nullptr) == (hex != nullptr)) return false;  // exactly one of them
    if (plain) {
        out = plain;
        return true;
    }
    return decodeHex(hex, out);
}

class StoreReader : public SaxDelegator {
public:
    StoreReader(std::map<std::string, std::string>& strings, std::map<std::string, bool>& bools)
        : strings_(strings), bools_(bools) {}

    std::uint64_t sequence() const { return sequence_; }

    bool complete() const { return ok_ && sawRoot_ && depth_ == 0 && entries_ == expected_; }

    void startElement(void*, const char* name, const char** atts) override {
        ++depth_;
        if (depth_ == 1) {
            readRoot(name, atts);
        } else if (depth_ == 2 && std::strcmp(name, "string") == 0) {
            std::string key, value;
            if (!readField(atts, "key", key) || !readField(atts, "value", value) ||
                !strings_.emplace(std::move(key), std::move(value)).second)
                ok_ = false;
            ++entries_;
        } else if (depth_ == 2 && std::strcmp(name, "bool") == 0) {
            std::string key, value;
            if (!readField(atts, "key", key) || !readField(atts, "value", value) ||
                (value != "true" && value != "false") ||
                !bools_.emplace(std::move(key), value == "true").second)
                ok_ = false;
            ++entries_;
        } else {
            ok_ = false;
        }
    }

    void endElement(void*, const char*) override { --depth_; }

    void textHandler(void*, const char* text, int length) override {
        for (int i = 0; i < length; ++i)
            if (text[i] != ' ' && text[i] != '\n' && text[i] != '\t' && text[i] != '\r')
                ok_ = false;
    }

private:
    void readRoot(const char* name, const char** atts) {
        if (std::strcmp(name, kRoot) != 0) {
            ok_ = false;
            return;
        }
        sawRoot_ = true;
        bool versionOk = false, countOk = false, sequenceOk = true;
        for (const char** a = atts; a && a[0]; a += 2) {
            if (std::strcmp(a[0], "sequence") == 0) {
                sequenceOk = readNumber(a[1], sequence_);
            } else if (std::strcmp(a[0], "version") == 0) {
                versionOk = std::strcmp(a[1], "1") == 0;
            } else if (std::strcmp(a[0], "count") == 0) {
                std::uint64_t n = 0;
                countOk = readNumber(a[1], n) && n < (1ull << 40);
                expected_ = static_cast<std::size_t>(n);
            }
        }
        if (!versionOk || !countOk || !sequenceOk) ok_ = false;
    }

    static bool readNumber(const char* text, std::uint64_t& out) {
        if (text[0] < '0' || text[0] > '9') return false;
        errno = 0;
        char* end = nullptr;
        out = std::strtoull(text, &end, 10);
        return *end == '\0' && errno == 0;
    }

    std::map<std::string, std::string>& strings_;
    std::map<std::string, bool>& bools_;
    int depth_ = 0;
    bool ok_ = true;
    bool sawRoot_ = false;
    std::size_t entries_ = 0;
    std::size_t expected_ = 0;
    std::uint64_t sequence_ = 0;
};

}  // namespace

bool UserDefault::parse(const std::string& bytes, std::map<std::string, std::string>& strings,
                        std::map<std::string, bool>& bools, std::uint64_t* sequence) {
    strings.clear();
    bools.clear();
    StoreReader reader(strings, bools);
    SaxParser parser;
    parser.init("UTF-8");
    parser.setDelegator(&reader);
    const bool ok = parser.parse(bytes.data(), bytes.size()) && reader.complete();
    if (!ok) {
        strings.clear();
        bools.clear();
    }
    if (sequence) *sequence = ok ? reader.sequence() : 0;
    return ok;
}

std::string UserDefault::serialize(const std::map<std::string, std::string>& strings,
                                   const std::map<std::string, bool>& bools,
                                   std::uint64_t sequence) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefault version=\"1\" count=\"";
    out += std::to_string(strings.size() + bools.size());
    if (sequence != 0) {
        out += "\" sequence=\"";
        out += std::to_string(sequence);
    }
    out += "\">\n";
    for (const auto& [key, value] : strings) {
        out += "  <string";
        appendField(out, "key", key);
        appendField(out, "value", value);
        out += "/>\n";
    }
    for (const auto& [key, value] : bools) {
        out += "  <bool";
        appendField(out, "key", key);
        out += value ? " value=\"true\"/>\n" : " value=\"false\"/>\n";
    }
    out += "</userDefault>\n";
    return out;
}

}  // namespace eng
