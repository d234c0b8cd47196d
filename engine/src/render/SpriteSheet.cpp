/*
 * Parses a sprite sheet property list into texture names and frames. After PlistReader builds the
 * tree, the metadata gives the format number and the texture names, and each entry of the frames
 * dictionary goes to the reader for that format. These readers share FrameReader, which looks up a
 * key, checks its type and range, and records the reason for a failure; BraceText scans the
 * numbers inside text values. One bad frame rejects the whole sheet, so callers never receive a
 * partial one.
 */
#include "render/SpriteSheet.h"

#include <charconv>
#include <cmath>

#include "render/PlistReader.h"

namespace eng {
namespace {

// Both ends are inclusive. Sizes and positions pass 0 as `lo`, while offsets pass the negative
// limit.
bool inRange(float v, float lo) {
    return std::isfinite(v) && v >= lo && v <= SpriteSheet::kMaxCoordinate;
}

// Reads the braces-and-commas text packers write: "{x,y}" or "{{x,y},{w,h}}".
class BraceText {
public:
    explicit BraceText(const std::string& text) : p_(text.data()), end_(p_ + text.size()) {}

    bool expect(char c) {
        skipBlanks();
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    // std::from_chars ignores the locale, so the decimal separator is always a point. It also
    // accepts "inf" and "nan", hence the finite check, and it skips no blanks itself. The cursor
    // moves only on success.
    bool number(float& out) {
        skipBlanks();
        const auto result = std::from_chars(p_, end_, out);
        if (result.ec != std::errc() || !std::isfinite(out)) return false;
        p_ = result.ptr;
        return true;
    }
    // Stops at the first mismatch without rewinding, so a failed scan can't be retried with
    // another shape on the same object.
    bool pair(float& a, float& b) {
        return expect('{') && number(a) && expect(',') && number(b) && expect('}');
    }
    bool atEnd() {
        skipBlanks();
        return p_ == end_;
    }

private:
    void skipBlanks() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }
    const char* p_;
    const char* end_;
};

// The end check refuses trailing text such as "{1,2}3". On failure `a` and `b` may already have
// been written.
bool parsePair(const std::string& text, float& a, float& b) {
    BraceText in(text);
    return in.pair(a, b) && in.atEnd();
}

bool parseRect(const std::string& text, Rect& rect) {
    BraceText in(text);
    float x, y, w, h;
    if (!(in.expect('{') && in.pair(x, y) && in.expect(',') && in.pair(w, h) && in.expect('}') &&
          in.atEnd()))
        return false;
    // Assigned only after the whole text has matched, so a malformed one leaves `rect` unchanged.
    rect = Rect(x, y, w, h);
    return true;
}

// Reads the frame description in the terms of one sheet format; false with `error` set.
class FrameReader {
public:
    FrameReader(const PlistValue& dict, std::string& error) : dict_(dict), error_(error) {}

    bool rectField(const char* key, Rect& out, bool required) {
        const PlistValue* v = dict_.find(key);
        // A missing optional field counts as success and leaves `out` at the caller's value.
        if (!v) return !required || fail(key, "is missing");
        if (v->type != PlistValue::Type::String || !parseRect(v->text, out))
            return fail(key, "is not a {{x,y},{w,h}} text");
        if (!inRange(out.origin.x, 0.f) || !inRange(out.origin.y, 0.f) ||
            !inRange(out.size.width, 0.f) || !inRange(out.size.height, 0.f))
            return fail(key, "is out of range");
        return true;
    }
    // `present` lets the caller tell a missing point, which is no error, from one given as {0,0}.
    bool pointField(const char* key, Vec2& out, bool& present) {
        const PlistValue* v = dict_.find(key);
        present = v != nullptr;
        if (!v) return true;
        if (v->type != PlistValue::Type::String || !parsePair(v->text, out.x, out.y))
            return fail(key, "is not a {x,y} text");
        if (!inRange(out.x, -SpriteSheet::kMaxCoordinate) ||
            !inRange(out.y, -SpriteSheet::kMaxCoordinate))
            return fail(key, "is out of range");
        return true;
    }
    bool sizeField(const char* key, Size& out, bool& present) {
        const PlistValue* v = dict_.find(key);
        present = v != nullptr;
        if (!v) return true;
        if (v->type != PlistValue::Type::String || !parsePair(v->text, out.width, out.height))
            return fail(key, "is not a {w,h} text");
        if (!inRange(out.width, 0.f) || !inRange(out.height, 0.f))
            return fail(key, "is out of range");
        return true;
    }
    bool boolField(const char* key, bool& out) {
        const PlistValue* v = dict_.find(key);
        if (!v) return true;
        if (v->type != PlistValue::Type::Bool) return fail(key, "is not true or false");
        out = v->boolean;
        return true;
    }
    // The tree keeps numbers as their element text, so they are converted here; "12" and "12.5"
    // both pass, "12px" fails at the end check. Unlike the optional fields, a missing number is an
    // error.
    bool numberField(const char* key, float& out, float lo) {
        const PlistValue* v = dict_.find(key);
        if (!v) return fail(key, "is missing");
        if (v->type != PlistValue::Type::Real && v->type != PlistValue::Type::Integer)
            return fail(key, "is not a number");
        BraceText in(v->text);
        if (!in.number(out) || !in.atEnd()) return fail(key, "is not a number");
        if (!inRange(out, lo)) return fail(key, "is out of range");
        return true;
    }
    // An absent list is fine, but one empty or non-string entry fails the frame.
    bool aliasesField(std::vector<std::string>& out) {
        const PlistValue* v = dict_.find("aliases");
        if (!v) return true;
        if (v->type != PlistValue::Type::Array) return fail("aliases", "is not an array");
        for (const PlistValue& alias : v->values) {
            if (alias.type != PlistValue::Type::String || alias.text.empty())
                return fail("aliases", "holds something other than a name");
            out.push_back(alias.text);
        }
        return true;
    }

private:
    // Returns false so that callers can record the reason and fail in one statement.
    bool fail(const char* key, const char* what) {
        error_ = std::string(key) + " " + what;
        return false;
    }
    const PlistValue& dict_;
    std::string& error_;
};

// Format 0 stores each number under its own key, and all eight are required. The original sizes
// admit negative values because the sign is removed below: -64 becomes 64.
bool readFormat0(FrameReader& in, SpriteSheet::Frame& f) {
    constexpr float kMin = -SpriteSheet::kMaxCoordinate;
    float x, y, w, h, ox, oy, ow, oh;
    if (!(in.numberField("x", x, 0.f) && in.numberField("y", y, 0.f) &&
          in.numberField("width", w, 0.f) && in.numberField("height", h, 0.f) &&
          in.numberField("offsetX", ox, kMin) && in.numberField("offsetY", oy, kMin) &&
          in.numberField("originalWidth", ow, kMin) && in.numberField("originalHeight", oh, kMin)))
        return false;
    f.rect = Rect(x, y, w, h);
    f.offset = {ox, oy};
    // Old exporters wrote the original size with a sign; only its magnitude means anything.
    f.originalSize = {std::fabs(ow), std::fabs(oh)};
    return true;
}

// Serves formats 1 and 2, which differ here only in rotation: for format 1 a "rotated" key is not
// even looked at.
bool readFormat12(FrameReader& in, SpriteSheet::Frame& f, bool withRotation) {
    bool hasSource = false, hasOffset = false;
    Rect colorRect;
    if (!in.rectField("frame", f.rect, true) ||
        !in.sizeField("sourceSize", f.originalSize, hasSource) ||
        !in.rectField("sourceColorRect", colorRect, false) ||
        !in.pointField("offset", f.offset, hasOffset) ||
        (withRotation && !in.boolField("rotated", f.rotated)))
        return false;
    // Must be settled before the offset, which is computed from half the original size.
    if (!hasSource) f.originalSize = f.rect.size;
    if (!hasOffset) {
        // Without an offset the trimmed area's place in the source says the same thing.
        const bool hasColorRect = colorRect.size.width > 0.f || colorRect.size.height > 0.f;
        // The offset runs from the source's centre to the trimmed area's centre, with y flipped.
        // For a 100 by 80 source and a colour rect of {{10,20},{40,30}}, the area's centre is (30,
        // 35), giving 30 - 50 = -20 and 40 - 35 = 5. With no usable colour rect the offset is
        // zero.
        f.offset = hasColorRect ? Vec2(colorRect.getMidX() - f.originalSize.width * 0.5f,
                                       f.originalSize.height * 0.5f - colorRect.getMidY())
                                : Vec2();
    }
    return true;
}

// Only textureRect is required. A missing offset, rotation flag or alias list leaves the frame's
// initial value, and a missing source size falls back to the size of the rect.
bool readFormat3(FrameReader& in, SpriteSheet::Frame& f) {
    bool hasSource = false, hasOffset = false;
    if (!in.rectField("textureRect", f.rect, true) ||
        !in.pointField("spriteOffset", f.offset, hasOffset) ||
        !in.sizeField("spriteSourceSize", f.originalSize, hasSource) ||
        !in.boolField("textureRotated", f.rotated) || !in.aliasesField(f.aliases))
        return false;
    if (!hasSource) f.originalSize = f.rect.size;
    return true;
}

bool readTextureNames(const PlistValue* metadata, SpriteSheet& sheet, std::string& error) {
    // This order is the order in which the loader tries the files, so the real name comes first.
    // Both are kept when present; an empty text is skipped, but a value of another type fails the
    // sheet.
    for (const char* key : {"realTextureFileName", "textureFileName"}) {
        const PlistValue* v = metadata ? metadata->find(key) : nullptr;
        if (!v) continue;
        if (v->type != PlistValue::Type::String) {
            error = std::string("metadata ") + key + " is not a text";
            return false;
        }
        if (!v->text.empty()) sheet.textureNames.push_back(v->text);
    }
    // Missing metadata also ends here, since no name can then be found.
    if (sheet.textureNames.empty()) error = "metadata names no texture";
    return !sheet.textureNames.empty();
}

bool readFormat(const PlistValue* metadata, int& format, std::string& error) {
    // A sheet without metadata or without a format entry is read as format 0.
    format = 0;
    const PlistValue* v = metadata ? metadata->find("format") : nullptr;
    if (!v) return true;
    if (v->type != PlistValue::Type::Integer) {
        error = "metadata format is not an integer";
        return false;
    }
    BraceText in(v->text);
    float f = 0.f;
    // Only the four exact values pass, so 2.5 or 4 is refused and the cast below loses nothing.
    if (!in.number(f) || !in.atEnd() || (f != 0.f && f != 1.f && f != 2.f && f != 3.f)) {
        error = "format " + v->text + " is not understood";
        return false;
    }
    format = static_cast<int>(f);
    return true;
}

}  // namespace

std::optional<SpriteSheet> SpriteSheet::parse(const std::string& bytes, std::string& error) {
    const std::optional<PlistValue> root = PlistReader::read(bytes);
    if (!root || !root->isDict()) {
        error = "not a property list dictionary";
        return std::nullopt;
    }
    const PlistValue* frames = root->find("frames");
    if (!frames || !frames->isDict()) {
        error = "no frames dictionary";
        return std::nullopt;
    }
    const PlistValue* metadata = root->find("metadata");
    if (metadata && !metadata->isDict()) {
        error = "metadata is not a dictionary";
        return std::nullopt;
    }
    SpriteSheet sheet;
    int format = 0;
    if (!readFormat(metadata, format, error) || !readTextureNames(metadata, sheet, error))
        return std::nullopt;

    sheet.frames.reserve(frames->keys.size());
    for (std::size_t i = 0; i < frames->keys.size(); ++i) {
        // The reader guarantees a value for each key, so the index is valid. Walking the pairs
        // directly also keeps repeated names, in file order, where find would give only the last.
        const PlistValue& desc = frames->values[i];
        Frame frame;
        frame.name = frames->keys[i];
        std::string why;
        FrameReader in(desc, why);
        // The name and dictionary checks come first and leave `why` empty, which selects the
        // general message below; a format reader that fails has filled it with the key and the
        // reason.
        const bool ok = !frame.name.empty() && desc.isDict() &&
                        (format == 0   ? readFormat0(in, frame)
                         : format == 3 ? readFormat3(in, frame)
                                       : readFormat12(in, frame, format == 2));
        if (!ok) {
            error = "frame '" + frame.name +
                    "': " + (why.empty() ? std::string("not a named dictionary") : why);
            return std::nullopt;
        }
        sheet.frames.push_back(std::move(frame));
    }
    return sheet;
}

}  // namespace eng
