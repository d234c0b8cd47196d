#include "ShellOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "eng/Language.h"

namespace {

bool parseLong(const char* text, long& out) {
    if (!text || !*text) return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = value;
    return true;
}

bool parseWindowSize(const char* text, int& w, int& h) {
    long width = 0, height = 0;
    const char* x = text ? std::strchr(text, 'x') : nullptr;
    if (!x) return false;
    const std::string left(text, x);
    if (!parseLong(left.c_str(), width) || !parseLong(x + 1, height)) return false;
    if (width < 64 || height < 64 || width > 16384 || height > 16384) return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

}  // namespace

const char* shellHelpText() {
    return "Usage: rabbitrun [options]\n"
           "\n"
           "  --assets DIR        asset pack to load (default: the one built next to the binary,\n"
           "                      then the installed one)\n"
           "  --save-dir DIR      where the save store lives (default: $XDG_DATA_HOME/rabbitrun)\n"
           "  --window WxH        window size (default 960x640)\n"
           "  --fullscreen        start in full screen\n"
           "  --headless          no window and no audio device; fixed 1/60 s frames, as fast as\n"
           "                      the machine goes\n"
           "  --frames N          stop after N frames\n"
           "  --autoplay          a built-in player starts runs, jumps, and restarts from the\n"
           "                      result screen\n"
           "  --script FILE       timed input, one event a line: FRAME tap X Y | FRAME down X Y |\n"
           "                      FRAME up X Y | FRAME key back | FRAME key menu | FRAME "
           "background |\n"
           "                      FRAME foreground | FRAME screenshot FILE | FRAME quit\n"
           "                      (X, Y in design pixels, origin bottom-left)\n"
           "  --screenshot FILE   write the last frame as a 960x640 PNG (works headless)\n"
           "  --seed N            seed the random generator once at start\n"
           "  --fake-clock        wall-clock seconds follow the frame count\n"
           "  --scene N           force terrain theme N (1 to 4) for every game scene\n"
           "  --set KEY=VALUE     store save key KEY (0 to 69) before the game starts; repeatable\n"
           "  --dump-save         print the 70 save keys and exit\n"
           "  --stats FILE        write frame statistics as JSON\n"
           "  --log FILE          also write the log to FILE\n"
           "  --lang zh|en        language of texts and pictures (default: from the locale;\n"
           "                      zh* Chinese, else English)\n"
           "  --version           print the version and exit\n"
           "  --help              this text\n";
}

std::optional<ShellOptions> parseShellOptions(int argc, char** argv, std::string& error) {
    ShellOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        long number = 0;
        if (arg == "--assets") {
            const char* v = value();
            if (!v) return std::nullopt;
            o.assets = v;
        } else if (arg == "--save-dir") {
            const char* v = value();
            if (!v) return std::nullopt;
            o.saveDir = v;
        } else if (arg == "--window") {
            const char* v = value();
            if (!v || !parseWindowSize(v, o.windowWidth, o.windowHeight)) {
                if (error.empty()) error = "--window wants WIDTHxHEIGHT, for example 1280x720";
                return std::nullopt;
            }
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            const char* v = value();
            if (!v || !parseLong(v, number) || number < 0) {
                if (error.empty()) error = "--frames wants a count of frames";
                return std::nullopt;
            }
            o.frames = number;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--script") {
            const char* v = value();
            if (!v) return std::nullopt;
            o.script = v;
        } else if (arg == "--screenshot") {
            const char* v = value();
            if (!v) return std::nullopt;
            o.screenshot = v;
        } else if (arg == "--seed") {
            const char* v = value();
            if (!v || !parseLong(v, number)) {
                if (error.empty()) error = "--seed wants a number";
                return std::nullopt;
            }
            o.seed = number;
        } else if (arg == "--fake-clock") {
            o.fakeClock = true;
        } else if (arg == "--scene") {
            const char* v = value();
            if (!v || !parseLong(v, number) || number < 1 || number > 4) {
                if (error.empty()) error = "--scene wants a theme from 1 to 4";
                return std::nullopt;
            }
            o.scene = static_cast<int>(number);
        } else if (arg == "--set") {
            const char* v = value();
            if (!v) return std::nullopt;
            const char* eq = std::strchr(v, '=');
            const std::string key = eq ? std::string(v, eq) : std::string();
            if (!eq || !parseLong(key.c_str(), number) || number < 0 || number > 69) {
                error = "--set wants KEY=VALUE with KEY from 0 to 69";
                return std::nullopt;
            }
            o.sets.emplace_back(static_cast<int>(number), eq + 1);
        } else if (arg == "--dump-save") {
            o.dumpSave = true;
        } else if (arg == "--stats") {
            const char* v = value();
            if (!v) return std::nullopt;
            o.stats = v;
        } else if (arg == "--log") {
            const char* v = value();
            if (!v) return std::nullopt;
            o.log = v;
        } else if (arg == "--lang") {
            const char* v = value();
            if (!v) return std::nullopt;
            if (std::strcmp(v, "zh") != 0 && std::strcmp(v, "en") != 0) {
                error = "--lang wants zh or en";
                return std::nullopt;
            }
            o.lang = v;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else {
            error = "unknown option " + arg + " (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

std::string shellLanguage(const ShellOptions& options) {
    if (!options.lang.empty()) return options.lang;
    const std::string code = eng::Language::fromLocale(
        std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    return code == "zh" ? "zh" : "en";
}
