#include <gtest/gtest.h>

#include "LocaleLanguage.h"

namespace {

// The environment as gettext reads it: LANGUAGE's list first, but only under a real locale.
TEST(LocaleLanguage, TheLanguageListComesFirstUnderARealLocale) {
    struct Case {
        const char *language, *lcAll, *lcMessages, *lang, *expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "zh_CN.UTF-8", "zh"},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "en"},
        {"en_GB:zh", nullptr, nullptr, "zh_CN.UTF-8", "en"},
        {"zh_CN", "fr_FR.UTF-8", nullptr, "en_US.UTF-8", "zh"},
        // Languages the game does not speak are passed over, empty entries too.
        {"fr:de:zh_TW", nullptr, nullptr, "en_US.UTF-8", "zh"},
        {"::en:", nullptr, nullptr, "zh_CN.UTF-8", "en"},
        // None spoken: the locale decides.
        {"fr:de", nullptr, nullptr, "zh_CN.UTF-8", "zh"},
        {"", nullptr, "zh_CN.UTF-8", "en_US.UTF-8", "zh"},
        // Under C or POSIX, or with no locale at all, gettext ignores the list.
        {"zh_CN", "C", nullptr, "zh_CN.UTF-8", "en"},
        {"zh", nullptr, "POSIX", nullptr, "en"},
        {"zh", nullptr, nullptr, nullptr, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("LANGUAGE=") + (c.language ? c.language : "(unset)") +
                     " LC_ALL=" + (c.lcAll ? c.lcAll : "(unset)") +
                     " LC_MESSAGES=" + (c.lcMessages ? c.lcMessages : "(unset)") +
                     " LANG=" + (c.lang ? c.lang : "(unset)"));
        EXPECT_EQ(localeLanguage(c.language, c.lcAll, c.lcMessages, c.lang), c.expected);
    }
}

}  // namespace
