/*
 * Checks the reader for gettext PO catalogs and the function that lists the arguments a printf
 * format reads. Catalog texts are parsed from strings, then looked up by source text and optional
 * context, and the list of problems is compared with what the reader should have complained about.
 * A faulty entry must cost only itself: it is left out and the entries after it still load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/PoCatalog.h"

namespace {

using eng::PoCatalog;
using eng::printfConversions;

TEST(PoCatalogTest, ReadsEntriesContextsEscapesAndContinuedStrings) {
    // The raw string hands the backslashes to the parser unchanged, so the escapes are decoded by
    // the catalog and not by the compiler. The last entry follows without a blank line, so a new
    // msgid alone must end the entry before it.
    const PoCatalog catalog = PoCatalog::parse(R"(# A translator's comment
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

#: Classes/Game/Frame/GameLayerTitle.cpp:10
msgid "开始"
msgstr "Play"

msgctxt "button"
msgid "开始"
msgstr "Go"

msgid ""
"第一行\n"
"第二行"
msgstr "Line one\n"
  "Line two"
msgid "引号\"和\\斜线\t"
msgstr "quote\" and \\ slash\t\101\x42"
)");
    // The message is evaluated only when the check fails, and then the list has a first element.
    EXPECT_TRUE(catalog.problems().empty()) << catalog.problems().front();
    EXPECT_EQ(catalog.charset(), "utf-8");
    // Four, because the header with its empty msgid is not counted as an entry.
    ASSERT_EQ(catalog.entries().size(), 4u);
    EXPECT_EQ(*catalog.find("开始"), "Play");
    EXPECT_EQ(*catalog.find("开始", "button"), "Go");
    EXPECT_EQ(*catalog.find("第一行\n第二行"), "Line one\nLine two");
    // Octal 101 is 65, "A", and hex 42 is 66, "B".
    EXPECT_EQ(*catalog.find("引号\"和\\斜线\t"), "quote\" and \\ slash\tAB");
    EXPECT_EQ(catalog.find("结束"), nullptr);
    EXPECT_EQ(catalog.find("开始", "menu"), nullptr);
    EXPECT_EQ(catalog.find(""), nullptr) << "the header is no text of the game";
    // The entry's line is that of its msgid, counted from 1 with comments and blank lines
    // included.
    EXPECT_EQ(catalog.entries()[0].line, 7);
}

TEST(PoCatalogTest, UnusableEntriesAreLeftOutAndSaySo) {
    // Untranslated, fuzzy and obsolete entries are normal in a catalog under work, so they are
    // skipped without a problem. Swapped conversions are refused because printf takes its
    // arguments in order: "%s/%d" would read the number as a string pointer.
    const struct {
        const char* name;
        std::string text;
        bool problem;
    } cases[] = {
        {"untranslated", "msgid \"甲\"\nmsgstr \"\"\n", false},
        {"fuzzy", "#, fuzzy, c-format\nmsgid \"甲\"\nmsgstr \"A\"\n", false},
        {"obsolete", "#~ msgid \"甲\"\n#~ msgstr \"A\"\n", false},
        {"conversion changed", "msgid \"%d 米\"\nmsgstr \"%s m\"\n", true},
        {"conversion dropped", "msgid \"%d 米\"\nmsgstr \"metres\"\n", true},
        {"conversions swapped", "msgid \"%d/%s\"\nmsgstr \"%s/%d\"\n", true},
        {"plural", "msgid \"甲\"\nmsgid_plural \"甲们\"\nmsgstr[0] \"A\"\nmsgstr[1] \"As\"\n",
         true},
        {"unknown escape", "msgid \"甲\"\nmsgstr \"A\\q\"\n", true},
        {"NUL byte", "msgid \"甲\"\nmsgstr \"A\\0\"\n", true},
        {"not UTF-8", "msgid \"甲\"\nmsgstr \"A\xff\"\n", true},
        {"overlong UTF-8", "msgid \"甲\"\nmsgstr \"\xc0\xaf\"\n", true},
        {"no closing quote", "msgid \"甲\"\nmsgstr \"A\n", true},
        {"text after the quote", "msgid \"甲\"\nmsgstr \"A\" B\n", true},
        {"no quote", "msgid \"甲\"\nmsgstr A\n", true},
        {"unknown keyword", "msgid \"甲\"\nmsgtext \"A\"\n", true},
        {"msgstr first", "msgstr \"A\"\n", true},
        {"stray string", "\"A\"\n", true},
        {"no msgstr", "msgid \"甲\"\n\n", true},
        {"latin-1 header",
         "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The faulty entry is followed by a good one that must survive it.
        const PoCatalog catalog = PoCatalog::parse(c.text + "\nmsgid \"乙\"\nmsgstr \"B\"\n");
        EXPECT_EQ(catalog.find("甲"), nullptr);
        ASSERT_NE(catalog.find("乙"), nullptr);
        EXPECT_EQ(*catalog.find("乙"), "B");
        // Exactly one problem for each faulty entry, even where several of its lines cannot be
        // used, as with the plural. The message checks for an empty list because the check can
        // also fail when a problem is missing.
        EXPECT_EQ(catalog.problems().size(), c.problem ? 1u : 0u)
            << (catalog.problems().empty() ? "" : catalog.problems().front());
    }
}

TEST(PoCatalogTest, ASecondEntryForAnIdIsAProblemAndTheFirstStays) {
    const PoCatalog catalog = PoCatalog::parse(
        "msgid \"甲\"\nmsgstr \"A\"\n\nmsgctxt \"x\"\nmsgid \"甲\"\nmsgstr \"X\"\n\n"
        "msgid \"甲\"\r\nmsgstr \"again\"\r\n");
    ASSERT_EQ(catalog.problems().size(), 1u);
    EXPECT_EQ(catalog.problems()[0], "line 8: a second entry for the same msgid");
    EXPECT_EQ(*catalog.find("甲"), "A");
    EXPECT_EQ(*catalog.find("甲", "x"), "X") << "another context is another text";
}

// Flags and fixed widths are dropped, so "%02d" gives "d". What changes the arguments stays: "*"
// reads an extra int, "l" changes the type and "2$" picks the position. "%%" reads nothing, and a
// lone "%" at the end gives "?".
TEST(PoCatalogTest, PrintfConversionsAreTheArgumentsAFormatReads) {
    const struct {
        const char* format;
        std::vector<std::string> conversions;
    } cases[] = {
        {"累计金币总数  %d", {"d"}},
        {"(%d/%d-%d)", {"d", "d", "d"}},
        {"%02d:%02d:%02d", {"d", "d", "d"}},
        {"100%% sure %s", {"s"}},
        {"%-*ld and %.*f", {"*ld", "*f"}},
        {"%2$s %1$d", {"2$s", "1$d"}},
        {"50% off", {"o"}},  // as printf reads it: "% o" is a conversion
        {"trailing %", {"?"}},
        {"no format", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(printfConversions(c.format), c.conversions);
    }
}

}  // namespace
