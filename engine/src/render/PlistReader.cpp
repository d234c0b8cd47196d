/*
 * Turns XML text into a PlistValue tree in one pass of a SAX parser. The parser calls back into a
 * builder, which opens a stack entry at each start tag, gathers text into the top entry, and at
 * the end tag moves the finished value into its parent or makes it the root. The first broken rule
 * clears ok_, after which the callbacks do nothing, and read then returns nullopt. A builder
 * serves one document, since its counters and flags are not reset.
 */
#include "render/PlistReader.h"

#include <cstring>

#include "eng/SaxParser.h"

namespace eng {
namespace {

// Builds the tree with a stack of open values; a finished value is moved into its parent.
class TreeBuilder : public SaxDelegator {
public:
    bool ok() const { return ok_ && stack_.empty() && root_.has_value(); }
    // Call only after ok() has returned true: the root is dereferenced unchecked, and it is moved
    // out.
    PlistValue take() { return std::move(*root_); }

    void startElement(void*, const char* name, const char**) override {
        if (!ok_) return;
        // Wrapper and key elements count towards both limits too, so a dict inside plist is
        // already at depth 2.
        if (++depth_ > PlistReader::kMaxDepth || ++nodes_ > PlistReader::kMaxNodes) {
            ok_ = false;
            return;
        }
        if (std::strcmp(name, "plist") == 0) {
            // Only as the document element, around the one root value.
            if (depth_ != 1) ok_ = false;
            wrapped_ = true;
            return;
        }
        if (!stack_.empty() && isLeaf(stack_.back())) {  // leaves hold no elements
            ok_ = false;
            return;
        }
        Open open;
        if (std::strcmp(name, "key") == 0) {
            // A key may open only directly inside a dict that has no key pending; two keys in a
            // row would break the pairing of keys and values.
            if (stack_.empty() || stack_.back().value.type != PlistValue::Type::Dict ||
                stack_.back().awaitingValue) {
                ok_ = false;
                return;
            }
            open.isKey = true;
        } else if (!typeOf(name, open.value)) {
            ok_ = false;
            return;
        }
        stack_.push_back(std::move(open));
    }

    void endElement(void*, const char* name) override {
        if (!ok_) return;
        --depth_;
        // The wrapper was never pushed, so there is nothing to pop for it.
        if (std::strcmp(name, "plist") == 0) return;
        Open done = std::move(stack_.back());
        stack_.pop_back();
        if (done.isKey) {
            // The parent is known to be a dict, as startElement refused the key otherwise. The
            // value that follows is paired with it through awaitingValue.
            stack_.back().value.keys.push_back(std::move(done.value.text));
            stack_.back().awaitingValue = true;
            return;
        }
        if (done.value.type == PlistValue::Type::Dict && done.awaitingValue) {
            ok_ = false;  // a key without its value
            return;
        }
        attach(std::move(done.value));
    }

    // A parser may deliver one element's text in several pieces, so pieces are appended and the
    // limit is checked against the running total. Text outside a leaf, or inside true or false,
    // may only be blanks, such as the indentation between elements.
    void textHandler(void*, const char* text, int length) override {
        if (!ok_) return;
        if (!stack_.empty() && isLeaf(stack_.back()) &&
            stack_.back().value.type != PlistValue::Type::Bool) {
            std::string& into = stack_.back().value.text;
            if (into.size() + static_cast<std::size_t>(length) > PlistReader::kMaxBytes)
                ok_ = false;
            else
                into.append(text, static_cast<std::size_t>(length));
            return;
        }
        for (int i = 0; i < length; ++i)
            if (!std::strchr(" \t\r\n", text[i])) ok_ = false;
    }

private:
    struct Open {
        PlistValue value;
        bool isKey = false;
        bool awaitingValue = false;  // Dict: a key has been read, its value not yet
    };

    static bool isLeaf(const Open& open) {
        return open.isKey || (open.value.type != PlistValue::Type::Dict &&
                              open.value.type != PlistValue::Type::Array);
    }

    // For true and false the tag name itself carries the value, so both map to Bool with a
    // different flag. Names match case-sensitively, and an unknown one makes the caller reject the
    // document.
    static bool typeOf(const char* name, PlistValue& value) {
        static const struct {
            const char* name;
            PlistValue::Type type;
            bool boolean;
        } kTypes[] = {
            {"dict", PlistValue::Type::Dict, false},
            {"array", PlistValue::Type::Array, false},
            {"string", PlistValue::Type::String, false},
            {"integer", PlistValue::Type::Integer, false},
            {"real", PlistValue::Type::Real, false},
            {"true", PlistValue::Type::Bool, true},
            {"false", PlistValue::Type::Bool, false},
            {"date", PlistValue::Type::Date, false},
            {"data", PlistValue::Type::Data, false},
        };
        for (const auto& t : kTypes) {
            if (std::strcmp(name, t.name) == 0) {
                value.type = t.type;
                value.boolean = t.boolean;
                return true;
            }
        }
        return false;
    }

    void attach(PlistValue value) {
        if (stack_.empty()) {
            // depth_ has already dropped for the element that just ended: a bare root arrives with
            // 0, one inside plist with 1. A second value inside plist finds root_ set and fails.
            if (root_ || (!wrapped_ && depth_ != 0)) ok_ = false;  // one root value only
            root_ = std::move(value);
            return;
        }
        Open& parent = stack_.back();
        if (parent.value.type == PlistValue::Type::Dict) {
            if (!parent.awaitingValue) {
                ok_ = false;  // a value without its key
                return;
            }
            parent.awaitingValue = false;
        }
        // In a dict the key was pushed earlier, so this push restores keys and values to equal
        // length.
        parent.value.values.push_back(std::move(value));
    }

    std::vector<Open> stack_;
    std::optional<PlistValue> root_;
    int depth_ = 0;
    std::size_t nodes_ = 0;
    bool wrapped_ = false;
    bool ok_ = true;
};

}  // namespace

std::optional<PlistValue> PlistReader::read(const std::string& bytes) {
    // Refuses oversized input before any parsing work is spent on it.
    if (bytes.size() > kMaxBytes) return std::nullopt;
    TreeBuilder builder;
    SaxParser parser;
    parser.init("UTF-8");
    parser.setDelegator(&builder);
    if (!parser.parse(bytes.data(), bytes.size()) || !builder.ok()) return std::nullopt;
    return builder.take();
}

}  // namespace eng
