#pragma once

#include "eng/Geometry.h"
#include "eng/Node.h"

// The about screen's language button. It names the other language in that language ("English"
// on the Chinese screens, "中文" on the English ones) and switches to it at once: the title
// screen is built again in the new language, with the about screen open on it as before.
// The shell notices the change of language and keeps the choice.
class LanguageButton : public eng::Node {
public:
    // Adds the button to `background` with its centre at `position`; null when its picture is
    // missing (the about screen then shows no button).
    static LanguageButton* addTo(eng::Node* background, const eng::Vec2& position);

    // The language the button switches to: English from Chinese, Chinese from any other.
    static const char* otherLanguage();
    void press();

protected:
    LanguageButton() = default;
};
