#include "Progress/RoleData.h"

#include <cctype>
#include <climits>
#include <cstdio>

#include "eng/Log.h"
#include "eng/UserDefault.h"

namespace {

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

}  // namespace

RoleData* RoleData::create() {
    auto* store = new RoleData();
    if (!store->init()) {
        delete store;
        return nullptr;
    }
    store->autorelease();
    return store;
}

bool RoleData::init() {
    if (!eng::Node::init()) return false;
    isHaveSaveFile();
    return true;
}

bool RoleData::isHaveSaveFile() {
    eng::UserDefault& store = eng::UserDefault::instance();
    if (store.getBoolForKey(kFirstLaunchEntry, false)) return true;
    store.setBoolForKey(kFirstLaunchEntry, true);
    store.flush();
    return false;
}

std::string RoleData::entryName(int key) {
    char name[24];
    std::snprintf(name, sizeof name, "%s%d", "Kavo", key);
    return name;
}

void RoleData::saveDataByKeyValue(int key, std::string value) {
    eng::UserDefault& store = eng::UserDefault::instance();
    store.setStringForKey(
        entryName(key),
        kavoSaveData(reinterpret_cast<const unsigned char*>(value.data()), value.size()));
    store.flush();
}

int RoleData::loadDataByKey(int key) {
    return atoiClamped(loadStringDataByKey(key));
}

std::string RoleData::loadStringDataByKey(int key) {
    return kavoParseData(eng::UserDefault::instance().getStringForKey(entryName(key), ""));
}

std::string RoleData::kavoSaveData(const unsigned char* bytes, std::size_t length) {
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        const unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = length - i;
    if (rest > 0) {
        const unsigned v = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string RoleData::kavoParseData(const std::string& text) {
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
        out += static_cast<char>((group >> 10) & 0xFF);
        out += static_cast<char>((group >> 2) & 0xFF);
    }
    return out;
}

int RoleData::atoiClamped(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    bool clamped = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (clamped) continue;
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) clamped = true;
    }
    if (negative) value = -value;
    if (clamped || value > INT_MAX || value < INT_MIN) {
        eng::log("save value out of range, clamped: %.32s", text.c_str());
        return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(value);
}
