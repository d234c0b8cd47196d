#pragma once

#include <functional>
#include <string>

namespace eng {

// The engine's message box. Games have no dialog on the desktop: the text is logged and
// handed to the installed handler (tests record it).
void messageBox(const std::string& text, const std::string& title);
void setMessageBoxHandler(std::function<void(const std::string& text, const std::string& title)> h);

}  // namespace eng
