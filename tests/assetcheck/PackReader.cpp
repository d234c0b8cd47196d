/*
 * Turns the pack's files into plain values that tests can check. Everything is read through
 * readFile as raw bytes; pngSize, Csv and the Animation loaders each parse those bytes on their
 * own. The Animation loaders share one AnimationFolder: load passes it to loadSheet and
 * loadDefinition, which add what they read and append a line to its problems when something is
 * malformed, so one bad file doesn't stop the others. animationFolder then keeps that result for
 * the rest of the process.
 */
#include "PackReader.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace assetcheck {

namespace fs = std::filesystem;

std::string packDir() {
    const char* dir = std::getenv("RABBITRUN_TEST_ASSETS");
    return dir ? dir : RABBITRUN_TEST_ASSETS_DEFAULT;
}

// Binary mode keeps line ends and picture bytes unchanged. Only a file that can't be opened gives
// nullopt; an empty one gives an empty string.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<Size> pngSize(const std::string& path) {
    const auto bytes = readFile(path);
    static const std::string kSignature = "\x89PNG\r\n\x1a\n";
    // The header needs 24 bytes: 8 of signature, 4 of chunk length, 4 of chunk type at 12, then
    // width at 16 and height at 20.
    if (!bytes || bytes->size() < 24 || bytes->compare(0, 8, kSignature) != 0 ||
        bytes->compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    auto be32 = [&](std::size_t at) {
        // Through unsigned char, since a signed byte of 0x80 or more would spread its sign over
        // the higher bits. Bytes 00 00 03 C0 give 3 * 256 + 192 = 960.
        const auto* p = reinterpret_cast<const unsigned char*>(bytes->data() + at);
        return int(p[0]) << 24 | int(p[1]) << 16 | int(p[2]) << 8 | int(p[3]);
    };
    return Size{be32(16), be32(20)};
}

Csv::Csv(const std::string& path) {
    const auto text = readFile(path);
    if (!text) return;
    std::size_t start = 0;
    // An empty line still becomes a row, one without fields, so row numbers match line numbers
    // from 0. A newline at the very end adds no row.
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        const auto cr = line.rfind('\r');
        if (cr != std::string::npos) line.erase(cr);
        rows_.push_back(split(line));
        start = end + 1;
    }
}

// Within quotes a comma is text and a doubled quote is one quote: "x,""y""",7 gives the two fields
// x,"y" and 7.
std::vector<std::string> Csv::split(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (!line.empty()) {
        std::string field;
        std::size_t j;
        if (i < line.size() && line[i] == '"') {
            for (j = i + 1; j < line.size(); ++j) {
                if (line[j] == '"' && (j + 1 >= line.size() || line[j + 1] != '"')) {
                    // This quote closes the field. Text between it and the next comma is still
                    // appended, so "ab"cd reads as abcd.
                    const std::size_t sep = std::min(line.find(',', j + 1), line.size());
                    field += line.substr(j + 1, sep - j - 1);
                    j = sep;
                    break;
                }
                if (line[j] == '"') ++j;  // a doubled quote stands for one
                field += line[j];
            }
        } else {
            j = std::min(line.find(',', i), line.size());
            field = line.substr(i, j - i);
        }
        fields.push_back(field);
        // The loop ends here only when the field reached the line's end. After a trailing comma i
        // equals the line's size, so one more pass adds an empty last field: "a," gives two.
        if (j >= line.size()) break;
        i = j + 1;
    }
    return fields;
}

std::string Csv::cell(int row, int col) const {
    if (row < 0 || col < 0 || row >= rows()) return "";
    const auto& r = rows_[std::size_t(row)];
    return col < int(r.size()) ? r[std::size_t(col)] : "";
}

// A cell outside the table counts as empty, so it also gives -1, while text that doesn't start
// with a number gives 0.
int Csv::integer(int row, int col) const {
    const std::string text = cell(row, col);
    return text.empty() ? -1 : std::atoi(text.c_str());
}

namespace {

// A property list stores a dict as alternating key and value siblings, so the value is the element
// right after its key, whatever its type. Only direct children are searched; nested dicts need
// their own call.
const tinyxml2::XMLElement* dictValue(const tinyxml2::XMLElement* dict, const char* key) {
    for (auto* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        if (k->GetText() && std::string(k->GetText()) == key) return k->NextSiblingElement();
    }
    return nullptr;
}

void loadSheet(AnimationFolder& folder, const std::string& name, const std::string& text) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) {
        folder.problems.push_back(name + ": not XML");
        return;
    }
    const auto* root = doc.RootElement() ? doc.RootElement()->FirstChildElement("dict") : nullptr;
    const auto* frames = root ? dictValue(root, "frames") : nullptr;
    const auto* meta = root ? dictValue(root, "metadata") : nullptr;
    if (!frames || !meta) {
        folder.problems.push_back(name + ": no frames or metadata");
        return;
    }
    const auto* texture = dictValue(meta, "textureFileName");
    const auto* size = dictValue(meta, "size");
    folder.sheetTextures[name] = texture && texture->GetText() ? texture->GetText() : "";
    Size s;
    // A missing or unreadable size leaves 0 by 0 and adds no problem.
    if (size && size->GetText()) std::sscanf(size->GetText(), "{%d,%d}", &s.w, &s.h);
    folder.sheetSizes[name] = s;
    for (auto* k = frames->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        const auto* dict = k->NextSiblingElement("dict");
        const auto* rect = dict ? dictValue(dict, "frame") : nullptr;
        Frame f{name, 0, 0, 0, 0};
        // All four numbers must be read: "{{2,4},{30,60}}" gives x 2, y 4, w 30, h 60. Otherwise
        // the frame is reported and left out of both maps.
        if (!rect || !rect->GetText() ||
            std::sscanf(rect->GetText(), "{{%d,%d},{%d,%d}}", &f.x, &f.y, &f.w, &f.h) != 4) {
            folder.problems.push_back(name + ": bad frame " + (k->GetText() ? k->GetText() : ""));
            continue;
        }
        // Frame names share one map across the sheets. A repeated name is reported, then the later
        // rectangle replaces the earlier one, while sheetFrames lists the name under each sheet.
        if (folder.frames.count(k->GetText())) {
            folder.problems.push_back(name + ": frame also in another sheet: " + k->GetText());
        }
        folder.frames[k->GetText()] = f;
        folder.sheetFrames[name].push_back(k->GetText());
    }
}

void loadDefinition(AnimationFolder& folder, const std::string& name, const std::string& text) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
        folder.problems.push_back(name + ": not XML");
        return;
    }
    // The entry is created only once the XML has parsed, so a broken file appears in problems but
    // not in definitions.
    DefinitionFile& def = folder.definitions[name];
    const auto* root = doc.RootElement();
    for (auto* p = root->FirstChildElement("plist"); p; p = p->NextSiblingElement("plist")) {
        def.sheets.push_back(p->GetText() ? p->GetText() : "");
    }
    for (auto* a = root->FirstChildElement("animation"); a;
         a = a->NextSiblingElement("animation")) {
        Animation anim;
        anim.file = name;
        const auto* n = a->FirstChildElement("name");
        const auto* d = a->FirstChildElement("delay");
        // Without a delay the animation gets 0, which makes its duration 0 too.
        anim.delay = d && d->GetText() ? std::strtod(d->GetText(), nullptr) : 0;
        for (auto* f = a->FirstChildElement("spriteFrame"); f;
             f = f->NextSiblingElement("spriteFrame")) {
            anim.frames.push_back(f->GetText() ? f->GetText() : "");
        }
        const std::string animName = n && n->GetText() ? n->GetText() : "";
        def.animations.push_back(animName);
        // A name defined again replaces the earlier animation here, and no problem is recorded;
        // each file's own list still holds it.
        folder.animations[animName] = anim;
    }
}

AnimationFolder load() {
    AnimationFolder folder;
    const fs::path dir = fs::path(packDir()) / "Animation";
    if (!fs::is_directory(dir)) {
        folder.problems.push_back("no folder " + dir.string());
        return folder;
    }
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
    // Directory order is unspecified. Sorting fixes which file wins for a repeated name and the
    // order of the problems.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        if (file.extension() == ".plist") loadSheet(folder, name, *readFile(file.string()));
    }
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        if (file.extension() == ".xml") loadDefinition(folder, name, *readFile(file.string()));
    }
    return folder;
}

}  // namespace

const AnimationFolder& animationFolder() {
    // Loaded at the first call, so a later change to the environment variable or the files has no
    // effect here, though packDir reads the variable each time.
    static const AnimationFolder folder = load();
    return folder;
}

}  // namespace assetcheck
