/*
 * Reads and writes a small text file of "name = value" lines. loadShellSettings starts from the
 * defaults and lets applySetting overwrite one field for each good line, so a bad line costs only
 * itself. saveShellSettings writes a full replacement beside the file and renames it into place,
 * so a failed write leaves the old settings standing.
 */
#include "ShellSettings.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "SmallFile.h"
#include "XdgFolder.h"
#include "eng/Log.h"

namespace fs = std::filesystem;

namespace {

// A settings file is a few lines; anything much larger is not one.
constexpr std::size_t kMaxSettingsBytes = 256 << 10;
// Bounds the log: past this many bad lines only a count of the rest is written.
constexpr int kLoggedBadLines = 5;
constexpr std::size_t kLoggedLineBytes = 80;

// A line as it may go to a terminal: control and non-ASCII bytes escaped, cut short.
std::string printable(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kLoggedLineBytes; ++i) {
        // Through a signed char, a byte such as 0xff would turn negative and print as more than
        // two hex digits.
        const auto c = static_cast<unsigned char>(text[i]);
        // The backslash is escaped as well, so a literal "\x1b" in the file cannot be confused
        // with an escaped byte.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            // Holds a backslash, an x, two digits and the terminator.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    if (text.size() > kLoggedLineBytes) out += "...";
    return out;
}

// Dropping '\r' lets a file with CRLF line ends parse like any other.
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool parseSize(const std::string& text, int& w, int& h) {
    int width = 0, height = 0;
    char x = 0;
    std::istringstream in(text);
    // Reading the height must reach the end of the text, so "960x640px" is refused. The stream
    // skips spaces, so "960 x 640" passes.
    if (!(in >> width >> x >> height) || x != 'x' || !in.eof()) return false;
    if (width < 64 || height < 64 || width > 16384 || height > 16384) return false;
    w = width;
    h = height;
    return true;
}

// A language tag as the locale gives one: letters, with '_' or '-' between parts.
bool isLanguageTag(const std::string& text) {
    if (text.empty() || text.size() > 16) return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

// False covers an unknown name and a bad value alike, and the settings are then unchanged.
bool applySetting(ShellSettings& settings, const std::string& name, const std::string& value) {
    if (name == "window") return parseSize(value, settings.windowWidth, settings.windowHeight);
    if (name == "fullscreen") {
        if (value != "0" && value != "1") return false;
        settings.fullscreen = value == "1";
        return true;
    }
    if (name == "lang") {
        if (!isLanguageTag(value)) return false;
        settings.lang = value;
        return true;
    }
    return false;
}

}  // namespace

std::string shellSettingsPath() {
    return xdgFolder("XDG_CONFIG_HOME", ".config") + "/settings.conf";
}

ShellSettings loadShellSettings(const std::string& path) {
    ShellSettings settings;
    std::string error;
    bool missing = false;
    const std::optional<std::string> text = readSmallFile(path, kMaxSettingsBytes, error, &missing);
    if (!text) {
        // A missing file is normal on a first start, so it is not logged.
        if (!missing) eng::log("settings: %s; using the defaults", error.c_str());
        return settings;
    }
    std::istringstream in(*text);
    int lineNumber = 0, ignored = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        const auto eq = line.find('=');
        // Without an '=' `eq` is npos and the name is the whole line; the test below then counts
        // it as ignored.
        const std::string name = trim(line.substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : trim(line.substr(eq + 1));
        if (eq != std::string::npos && applySetting(settings, name, value)) continue;
        if (++ignored <= kLoggedBadLines)
            eng::log("settings: %s line %d ignored: %s", path.c_str(), lineNumber,
                     printable(line).c_str());
    }
    if (ignored > kLoggedBadLines)
        eng::log("settings: %s: %d more lines ignored", path.c_str(), ignored - kLoggedBadLines);
    return settings;
}

bool saveShellSettings(const ShellSettings& settings, const std::string& path) {
    std::error_code ec;
    // The result is not tested here: if the folder is still lacking, opening the temporary file
    // fails and is logged below.
    fs::create_directories(fs::path(path).parent_path(), ec);
    // Kept in the same folder because a rename cannot cross file systems.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << "# Rabbit Run settings (progress is kept elsewhere: see rabbitrun --help)\n"
            << "window = " << settings.windowWidth << "x" << settings.windowHeight << "\n"
            << "fullscreen = " << (settings.fullscreen ? 1 : 0) << "\n";
        if (!settings.lang.empty()) out << "lang = " << settings.lang << "\n";
        // Pushes buffered text out now, so a full disk shows in the next test, before the rename
        // replaces the old file.
        out.flush();
        if (!out) {
            eng::log("settings: cannot write %s", temporary.c_str());
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        eng::log("settings: cannot write %s (%s)", path.c_str(), ec.message().c_str());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}
