/*
 * Writes the running scene as a JSON tree, together with the frame number and the focused node.
 * The nodes are visited depth first, each printing its own fields before its children. Text is
 * written straight to the stream as the walk goes, so a failure can leave a partial file, and
 * success is known only after the stream is closed.
 */
#include "SceneDump.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "eng/Director.h"
#include "eng/FocusNavigator.h"
#include "eng/Label.h"
#include "eng/Log.h"
#include "eng/Menu.h"
#include "eng/MenuItem.h"
#include "eng/Node.h"
#include "eng/Scene.h"

namespace {

// The demangled text is allocated with malloc, hence the free deleter. If demangling fails, the
// mangled name is used. "eng::Label" comes out as "Label".
std::string typeName(const eng::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    if (name.rfind("eng::", 0) == 0) name.erase(0, 5);
    return name;
}

void writeString(std::ostream& out, const std::string& text) {
    out << '"';
    // Unsigned, so that the bytes of UTF-8 characters are not taken for negative values and
    // escaped as control characters.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out << escaped;
        } else {
            out << c;  // UTF-8 passes through
        }
    }
    out << '"';
}

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// Where the node's anchor sits and the size of its box, both in design pixels.
void writeGeometry(std::ostream& out, const eng::Node& node) {
    const eng::Size& s = node.getContentSize();
    const eng::Vec2& a = node.getAnchorPoint();
    // The anchor is a fraction of the size: 0.5, 0.5 in a box of 200 by 100 is the local point
    // 100, 50, which is then taken to world space.
    const eng::Vec2 at = node.convertToWorldSpace(eng::Vec2(a.x * s.width, a.y * s.height));
    const eng::Rect box =
        node.nodeToWorldTransform().applyToRect(eng::Rect(0, 0, s.width, s.height));
    out << "\"position\": [" << number(at.x) << ", " << number(at.y) << "], \"size\": ["
        << number(box.size.width) << ", " << number(box.size.height) << "]";
}

// Optional fields bring their own leading comma, so any of them can be absent without breaking the
// JSON. The focused node is matched by address, so equal types and tags cannot be confused.
void writeNode(std::ostream& out, const eng::Node& node, const eng::Node* focused, int depth) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    out << indent << "{\"type\": ";
    writeString(out, typeName(node));
    out << ", \"tag\": " << node.getTag() << ", \"z\": " << node.getZOrder() << ", ";
    writeGeometry(out, node);
    out << ", \"visible\": " << (node.isVisible() ? "true" : "false");
    if (auto* item = dynamic_cast<const eng::MenuItem*>(&node))
        out << ", \"enabled\": " << (item->isEnabled() ? "true" : "false");
    if (auto* menu = dynamic_cast<const eng::Menu*>(&node))
        out << ", \"enabled\": " << (menu->isEnabled() ? "true" : "false");
    if (node.isFocusTarget()) out << ", \"focus_target\": true";
    if (&node == focused) out << ", \"focused\": true";
    if (auto* label = dynamic_cast<const eng::Label*>(&node)) {
        out << ", \"text\": ";
        writeString(out, label->getString());
    }
    const auto& children = node.getChildren();
    if (children.empty()) {
        out << "}";
        return;
    }
    out << ", \"children\": [\n";
    for (std::size_t i = 0; i < children.size(); ++i) {
        writeNode(out, *children[i], focused, depth + 1);
        // JSON allows no comma after the last element.
        out << (i + 1 < children.size() ? ",\n" : "\n");
    }
    out << indent << "]}";
}

}  // namespace

bool writeSceneDump(const std::string& path) {
    std::ofstream out(path, std::ios::out | std::ios::trunc);
    if (!out) {
        eng::log("scene dump %s cannot be written", path.c_str());
        return false;
    }
    eng::Director& director = eng::Director::instance();
    const eng::Node* focused = director.getFocusNavigator().getFocused();
    out << "{\"frame\": " << director.getTotalFrames() << ",\n\"focus\": ";
    if (focused) {
        out << "{\"type\": ";
        writeString(out, typeName(*focused));
        out << ", \"tag\": " << focused->getTag() << ", ";
        writeGeometry(out, *focused);
        out << "}";
    } else {
        out << "null";
    }
    out << ",\n\"scene\": ";
    if (const eng::Scene* scene = director.getRunningScene())
        writeNode(out, *scene, focused, 0);
    else
        out << "null";
    out << "}\n";
    // Closing flushes what is still buffered, so a late failure such as a full disk shows in the
    // check that follows.
    out.close();
    if (!out) {
        eng::log("scene dump %s could not be written completely", path.c_str());
        return false;
    }
    return true;
}
