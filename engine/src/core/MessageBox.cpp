/*
 * Reports a message through notice(), so it shows on stderr even in quiet mode, then passes it to
 * the installed handler, if there is one. An empty handler leaves only the log line.
 */
#include "eng/MessageBox.h"

#include "eng/Log.h"

namespace eng {
namespace {

std::function<void(const std::string&, const std::string&)>& handler() {
    static auto* h = new std::function<void(const std::string&, const std::string&)>();
    return *h;
}

}  // namespace

void messageBox(const std::string& text, const std::string& title) {
    notice("[%s] %s", title.c_str(), text.c_str());
    if (handler()) handler()(text, title);
}

void setMessageBoxHandler(
    std::function<void(const std::string& text, const std::string& title)> h) {
    handler() = std::move(h);
}

}  // namespace eng
