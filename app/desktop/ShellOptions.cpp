/*
 * Turns argv into a ShellOptions, and builds the help text, from one table of option rows.
 * parseShellOptions looks up each argument with findOption, fetches the following word when the
 * row names a value, and hands it to the row's apply function, which stores the result or refuses
 * it with an error text. The first refusal ends parsing. makeHelpText walks the same rows, so a
 * new row is both parsed and documented. shellLanguage combines the parsed options with the saved
 * setting and the environment.
 */
#include "ShellOptions.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "LocaleLanguage.h"
#include "eng/Language.h"

namespace {

// Accepts text only when strtol consumes it to the end: "12" gives 12, while "12x" leaves `end` at
// the x and is refused. Null, empty and out-of-range text fail too, and `out` then keeps its old
// value.
bool parseLong(const char* text, long& out) {
    if (!text || !*text) return false;
    // strtol reports overflow through errno but does not clear it on success, so an older error
    // has to be wiped first.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = value;
    return true;
}

// A decimal integer as the game itself writes one: an optional sign and digits, nothing else,
// within the int range the save keys hold.
bool parseSaveValue(const char* text, int& out) {
    // The comparison adds 0 or 1, so one sign at most is stepped over: "-5" leaves "5", "-" leaves
    // nothing, and "--5" fails at its second sign.
    const char* digits = text + (*text == '-' || *text == '+');
    if (!*digits) return false;
    // strtol alone would skip leading spaces; this loop refuses them before it runs.
    for (const char* c = digits; *c; ++c)
        if (*c < '0' || *c > '9') return false;
    long value = 0;
    // Where long is wider than int, 3000000000 passes parseLong and is stopped by the range test;
    // otherwise parseLong refuses it itself.
    if (!parseLong(text, value) || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

// Splits at the first 'x', so "1280x720" gives 1280 and 720. A second 'x' stays in the right half
// and fails there. `w` and `h` change only when both numbers lie within 64 to 16384.
bool parseWindowSize(const char* text, int& w, int& h) {
    long width = 0, height = 0;
    const char* x = std::strchr(text, 'x');
    if (!x) return false;
    // parseLong insists on reading to the terminator, so the left half needs a copy that ends
    // before the 'x'.
    const std::string left(text, x);
    if (!parseLong(left.c_str(), width) || !parseLong(x + 1, height)) return false;
    if (width < 64 || height < 64 || width > 16384 || height > 16384) return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

// Returning false lets a row write `test || fail(...)`, or return the call directly, to refuse a
// value with its message.
bool fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// The member pointer is a template argument, so each instance is a plain function that fits
// Option::apply. `value` must not be null, so a row that uses this has to name an argument.
template <std::string ShellOptions::*field>
bool setText(ShellOptions& o, const char* value, std::string&) {
    o.*field = value;
    return true;
}

// A switch can only be turned on; giving it twice changes nothing.
template <bool ShellOptions::*field>
bool setSwitch(ShellOptions& o, const char*, std::string&) {
    o.*field = true;
    return true;
}

// One command-line option. `argument` is null for a switch; `help` lines after the first are
// separated by '\n'. `apply` gets the value (null for a switch) and may refuse it.
struct Option {
    // Compared whole, dashes included, so "--frames=10" matches no row.
    const char* name;
    const char* argument;
    const char* help;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    bool (*apply)(ShellOptions& o, const char* value, std::string& error);
};

// Help lists the rows in this order. When an option is repeated its later value replaces the
// earlier one, except for --set, which appends.
const Option kOptions[] = {
    {"--assets", "DIR",
     "asset pack to load (default: the one built next to the binary,\nthen the installed one)",
     setText<&ShellOptions::assets>},
    {"--save-dir", "DIR",
     "where the save store lives (default: $XDG_DATA_HOME/rabbitrun in a\nwindow; a fresh "
     "temporary folder, removed at exit, for --headless\nand --autoplay)",
     setText<&ShellOptions::saveDir>},
    {"--window", "WxH", "window size (default 960x640, or the size the window last had)",
     [](ShellOptions& o, const char* v, std::string& e) {
         // Tells an explicit 960x640 from the default of the same size. Setting it before the
         // parse does no harm, as a refused value discards the whole ShellOptions.
         o.windowGiven = true;
         return parseWindowSize(v, o.windowWidth, o.windowHeight) ||
                fail(e, "--window wants WIDTHxHEIGHT, for example 1280x720");
     }},
    {"--fullscreen", nullptr, "start in full screen", setSwitch<&ShellOptions::fullscreen>},
    {"--headless", nullptr,
     "no window and no audio device; fixed 1/60 s frames, as fast as\nthe machine goes",
     setSwitch<&ShellOptions::headless>},
    {"--frames", "N", "stop after N frames",
     [](ShellOptions& o, const char* v, std::string& e) {
         // Zero is a valid count, but the default of -1, which means no limit, cannot be asked for
         // by number.
         return (parseLong(v, o.frames) && o.frames >= 0) ||
                fail(e, "--frames wants a count of frames");
     }},
    {"--autoplay", nullptr,
     "a built-in player starts runs, jumps, and restarts from the\nresult screen",
     setSwitch<&ShellOptions::autoplay>},
    {"--script", "FILE",
     "timed input, one event a line: FRAME tap X Y | FRAME down X Y |\nFRAME up X Y | FRAME key "
     "back | FRAME key menu | FRAME background |\nFRAME foreground | FRAME screenshot FILE | "
     "FRAME quit\n(X, Y in design pixels, origin bottom-left)\n"
     "also FRAME move X Y | FRAME key NAME down|up (space, up, down,\nleft, right, w, enter, "
     "tab, shift+tab, escape, f1, f11) |\nFRAME pad BUTTON down|up (a, b, x, y, start, back, "
     "dpad_up,\ndpad_down, dpad_left, dpad_right) | FRAME dump FILE (the scene\ntree as JSON); "
     "lines starting with # are comments",
     setText<&ShellOptions::script>},
    {"--record", "FILE",
     "write this session's input as a script that --script replays\nto the same frames and save "
     "(with the same --seed and\n--fake-clock, noted in its first line)",
     setText<&ShellOptions::record>},
    {"--screenshot", "FILE", "write the last frame as a 960x640 PNG (works headless)",
     setText<&ShellOptions::screenshot>},
    {"--seed", "N", "seed the random generator once at start",
     [](ShellOptions& o, const char* v, std::string& e) {
         // The field is optional and stays empty unless the option is given, so 0 counts as a real
         // seed.
         long seed = 0;
         if (!parseLong(v, seed)) return fail(e, "--seed wants a number");
         o.seed = seed;
         return true;
     }},
    {"--fake-clock", nullptr, "wall-clock seconds follow the frame count",
     setSwitch<&ShellOptions::fakeClock>},
    {"--scene", "N", "force terrain theme N (1 to 4) for every game scene",
     [](ShellOptions& o, const char* v, std::string& e) {
         // 0 is refused because in the field it means a random draw.
         long scene = 0;
         if (!parseLong(v, scene) || scene < 1 || scene > 4)
             return fail(e, "--scene wants a theme from 1 to 4");
         o.scene = static_cast<int>(scene);
         return true;
     }},
    {"--set", "KEY=VALUE",
     "store save key KEY (0 to 69) before the game starts; repeatable;\nVALUE a decimal "
     "integer within the key's range (see --dump-save)",
     [](ShellOptions& o, const char* v, std::string& e) {
         // Splits at the first '=', so "12=-3" gives key 12 and value -3. Without one, `keyText`
         // is empty and the next test returns before `eq + 1` is used.
         const char* eq = std::strchr(v, '=');
         const std::string keyText = eq ? std::string(v, eq) : std::string();
         long key = 0;
         if (!eq || !parseLong(keyText.c_str(), key) || key < 0 || key > 69)
             return fail(e, std::string("--set ") + v + ": wants KEY=VALUE with KEY from 0 to 69");
         int value = 0;
         if (!parseSaveValue(eq + 1, value))
             return fail(e, std::string("--set ") + v + ": '" + (eq + 1) +
                                "' is not a decimal integer (digits with an optional sign, "
                                "from -2147483648 to 2147483647)");
         // The key's own range is not checked at this point; --force may still follow on the
         // command line.
         o.sets.emplace_back(static_cast<int>(key), value);
         return true;
     }},
    {"--force", nullptr, "let --set store a value outside the key's range",
     setSwitch<&ShellOptions::force>},
    {"--dump-save", nullptr,
     "print the 70 save keys (entry, stored text, value, meaning) and\nexit; --set values are "
     "stored first",
     setSwitch<&ShellOptions::dumpSave>},
    {"--if-save-locked", "stop|no-save",
     "when another copy of the game uses the save folder: stop with\nexit status 4 (the "
     "default), or play without saving",
     [](ShellOptions& o, const char* v, std::string& e) {
         // Both words are tested before storing, so a misspelling is refused instead of being read
         // as "stop".
         if (std::strcmp(v, "stop") != 0 && std::strcmp(v, "no-save") != 0)
             return fail(e, "--if-save-locked wants stop or no-save");
         o.playWithoutSavingWhenLocked = std::strcmp(v, "no-save") == 0;
         return true;
     }},
    {"--stats", "FILE", "write frame statistics as JSON", setText<&ShellOptions::stats>},
    {"--log", "FILE", "also write the log to FILE", setText<&ShellOptions::log>},
    {"--lang", "zh|en",
     "language of texts and pictures (default: the one last chosen in a\nwindow, else the locale: "
     "LANGUAGE, then LC_ALL, LC_MESSAGES, LANG;\nzh* Chinese, else English)",
     [](ShellOptions& o, const char* v, std::string& e) {
         // shellLanguage returns this text unchanged, so nothing but these two codes may pass.
         if (std::strcmp(v, "zh") != 0 && std::strcmp(v, "en") != 0)
             return fail(e, "--lang wants zh or en");
         o.lang = v;
         return true;
     }},
    {"--version", nullptr, "print the version and exit", setSwitch<&ShellOptions::version>},
    {"--help", nullptr, "this text", setSwitch<&ShellOptions::help>},
};

// The placeholder shown in the help doubles as the sign that the parser must consume one more
// word.
bool takesValue(const Option& option) {
    return option.argument != nullptr;
}

// Null means unknown. A found pointer refers to the static table and stays valid. The alias -h is
// resolved here and has no row, so the option list does not show it.
const Option* findOption(const std::string& name) {
    if (name == "-h") return findOption("--help");
    for (const Option& option : kOptions)
        if (name == option.name) return &option;
    return nullptr;
}

std::string makeHelpText() {
    constexpr std::size_t kHelpColumn = 22;
    std::string text =
        "Usage: rabbitrun [options]\n"
        "\n"
        "Rabbit Run, a side-scrolling endless runner: a rabbit runs through four worlds,\n"
        "jumps over gaps and enemies and collects coins and props. Without options it\n"
        "opens a window and plays on the player's own progress.\n"
        "\n";
    for (const Option& option : kOptions) {
        // "  --set KEY=VALUE" takes 17 characters and is padded to 22, while "  --if-save-locked
        // stop|no-save" takes 31 and pushes its help to the next line. The extra 1 in the test
        // keeps at least one space before the help.
        std::string head = std::string("  ") + option.name;
        if (takesValue(option)) head += std::string(" ") + option.argument;
        // A name too long for its column gets a line of its own.
        if (head.size() + 1 > kHelpColumn)
            head += "\n" + std::string(kHelpColumn, ' ');
        else
            head.resize(kHelpColumn, ' ');
        text += head;
        // Each pass copies one line of the help text and indents the next one, if there is one, to
        // the same column.
        for (const char* line = option.help; *line;) {
            const char* end = std::strchr(line, '\n');
            if (!end) end = line + std::strlen(line);
            text.append(line, end).append("\n");
            // Steps over a newline but stops on the terminator, which ends the loop.
            line = *end ? end + 1 : end;
            if (*line) text.append(kHelpColumn, ' ');
        }
    }
    text +=
        "\nProgress is kept in $XDG_DATA_HOME/rabbitrun (default ~/.local/share/rabbitrun),\n"
        "settings (window size, full screen, language) in $XDG_CONFIG_HOME/rabbitrun\n"
        "(default ~/.config/rabbitrun).\n"
        "\n"
        "Exit status: 0 done, 1 failure, 2 bad command line, 3 progress could not be saved,\n"
        "4 the save folder is in use by another copy.\n";
    return text;
}

}  // namespace

// Built on the first call and kept until exit, so the reference stays valid for callers.
const std::string& shellHelpText() {
    static const std::string text = makeHelpText();
    return text;
}

std::optional<ShellOptions> parseShellOptions(int argc, char** argv, std::string& error) {
    ShellOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const Option* option = findOption(arg);
        if (!option) {
            error = "unknown option " + arg + " (see --help)";
            return std::nullopt;
        }
        const char* value = nullptr;
        if (takesValue(*option)) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            // Advancing `i` keeps the value from being looked up as an option. The next word is
            // taken even when it starts with dashes.
            value = argv[++i];
        }
        if (!option->apply(o, value, error)) return std::nullopt;
    }
    return o;
}

std::string shellLanguage(const ShellOptions& options, const std::string& saved) {
    if (!options.lang.empty()) return options.lang;
    if (saved.empty())
        return localeLanguage(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                              std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    // A saved name may be a full locale name; whatever fromLocale makes of it, the result is
    // narrowed to one of the two codes.
    return eng::Language::fromLocale(nullptr, nullptr, saved.c_str()) == "zh" ? "zh" : "en";
}
