/*
 * Reads and writes save values as Base64 text in the engine's UserDefault. A write turns the
 * number into decimal text, encodes it, stores it under the key's entry name and flushes; a read
 * decodes the entry, parses it as an int and checks it against the key's SaveKeyInfo. The text
 * methods share the same encoding but skip the parsing and the range check. Damaged text raises no
 * error: decoding and parsing both stop at the first character they cannot use.
 */
#include "Progress/SaveStore.h"

#include <cctype>
#include <climits>
#include <cstdio>

#include "eng/Log.h"
#include "eng/UserDefault.h"

namespace {

// The order must match alphabetIndex(); changing one without the other makes saves already written
// unreadable.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kFirstLaunchEntry[] = "isHaveSaveFileXml";

int alphabetIndex(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::string encodeText(const std::string& text) {
    return SaveStore::encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

}  // namespace

int SaveStore::get(Key key) const {
    const std::string text = getText(key);
    // Leaves before the range check: the player level starts at 1, so the 0 of a fresh save would
    // otherwise be logged as out of range.
    if (text.empty()) return 0;  // never written
    const int value = parseInt(text);
    const SaveKeyInfo* info = saveKeyInfo(static_cast<int>(key));
    if (!info || info->accepts(value)) return value;
    // A hand-edited or forced value outside what the game gives the key: played as 0, as a
    // damaged entry is, and the stored text stays until the game writes the key itself.
    const auto index = static_cast<std::size_t>(key);
    // A key without an info row has already returned, so the index is below the bitset's size. The
    // flag keeps repeated reads from flooding the log.
    if (!outOfRangeSaid_[index]) {
        outOfRangeSaid_[index] = true;
        eng::log("save key %d holds %d, outside %s; read as 0", static_cast<int>(key), value,
                 info->valuesText().c_str());
    }
    return 0;
}

void SaveStore::set(Key key, int value) {
    setText(key, std::to_string(value));
}

void SaveStore::update(Key key, int value) {
    eng::UserDefault& store = eng::UserDefault::instance();
    const std::string coded = encodeText(std::to_string(value));
    // Compares the encoded texts, not the numbers: an entry holding "+5" is still rewritten when 5
    // is set.
    if (store.getStringForKey(entryName(key), "") == coded) return;
    store.setStringForKey(entryName(key), coded);
    store.flush();
}

std::string SaveStore::getText(Key key) const {
    return decode(eng::UserDefault::instance().getStringForKey(entryName(key), ""));
}

void SaveStore::setText(Key key, const std::string& text) {
    eng::UserDefault& store = eng::UserDefault::instance();
    store.setStringForKey(entryName(key), encodeText(text));
    store.flush();
}

bool SaveStore::markSaveExists() {
    eng::UserDefault& store = eng::UserDefault::instance();
    if (store.getBoolForKey(kFirstLaunchEntry, false)) return true;
    store.setBoolForKey(kFirstLaunchEntry, true);
    store.flush();
    return false;
}

std::string SaveStore::entryName(int key) {
    char name[24];
    std::snprintf(name, sizeof name, "%s%d", "Kavo", key);
    return name;
}

std::string SaveStore::encode(const unsigned char* bytes, std::size_t length) {
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    std::size_t i = 0;
    // Three bytes make 24 bits, cut into four 6-bit indices: "120" becomes "MTIw".
    for (; i + 3 <= length; i += 3) {
        const unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = length - i;
    // One or two bytes left over are filled up with zero bits and "=": "7" becomes "Nw==" and "25"
    // becomes "MjU=".
    if (rest > 0) {
        const unsigned v = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string SaveStore::decode(const std::string& text) {
    std::string out;
    unsigned group = 0;
    int count = 0;
    for (unsigned char c : text) {
        const int index = alphabetIndex(c);
        if (index < 0) break;  // '=' or a foreign character ends the data
        group = (group << 6) | static_cast<unsigned>(index);
        if (++count == 4) {
            out += static_cast<char>((group >> 16) & 0xFF);
            out += static_cast<char>((group >> 8) & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    // A partial group of n characters carries n - 1 bytes; its leftover low bits are ignored.
    if (count == 2) {
        out += static_cast<char>((group >> 4) & 0xFF);
    } else if (count == 3) {
        // Three characters hold 18 bits, the last two of them filler: "MjU" gives back the two
        // bytes of "25".
        out += static_cast<char>((group >> 10) & 0xFF);
        out += static_cast<char>((group >> 2) & 0xFF);
    }
    return out;
}

// Skips leading blanks, takes one sign and stops at the first non-digit: " -12x" gives -12, and
// text without digits gives 0.
int SaveStore::parseInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    bool clamped = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Once over the limit the remaining digits are passed over, so value itself cannot
        // overflow.
        if (clamped) continue;
        value = value * 10 + (text[i] - '0');
        // The limit is one above INT_MAX so that "-2147483648" is read exactly; the same number
        // without the minus is caught after the loop.
        if (value > static_cast<long long>(INT_MAX) + 1) clamped = true;
    }
    if (negative) value = -value;
    if (clamped || value > INT_MAX || value < INT_MIN) {
        eng::log("save value out of range, clamped: %.32s", text.c_str());
        return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(value);
}
