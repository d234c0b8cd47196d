#include "UiFixture.h"

namespace {

using eng::Size;

class LabelTest : public ui_test::UiTest {};

TEST_F(LabelTest, ContentSizeIsTheBoxOrTheMeasuredLine) {
    struct Case {
        const char* text;
        float fontSize;
        Size box;
        Size expected;  // the recording renderer measures bytes × size/2 by 1.25 × size
    } const cases[] = {
        {"coins", 20, {}, {50, 25}},
        {"", 20, {}, {0, 25}},
        {"coins", 20, {70, 70}, {70, 70}},
        {"a much longer line than the box", 23, {350, 100}, {350, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        eng::Label* label = eng::Label::create(c.text, "Thonburi", c.fontSize, c.box);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.expected);
        EXPECT_EQ(label->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    }
}

TEST_F(LabelTest, NewTextIsMeasuredAgainAndDrawnAsOneCommand) {
    eng::Label* line = eng::Label::create("12", "Impack", 10);
    eng::Label* boxed = eng::Label::create("wrapped", "Impack", 22, Size(70, 70),
                                           eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    line->setString("1234");
    EXPECT_EQ(line->getContentSize(), Size(20, 12.5f));
    boxed->setString("other text");
    EXPECT_EQ(boxed->getContentSize(), Size(70, 70));

    line->setPosition(100, 100);
    line->setColor({142, 57, 0});
    scene->addChild(line);
    scene->addChild(boxed);
    runFrame();
    ASSERT_EQ(renderer.texts.size(), 2u);
    EXPECT_EQ(renderer.textStrings[0], "1234");
    EXPECT_EQ(renderer.texts[0].box, Size());
    EXPECT_EQ(renderer.texts[0].color, (eng::Color3B{142, 57, 0}));
    // The text's box starts at the label's bottom-left corner.
    EXPECT_EQ(renderer.texts[0].transform.apply({0, 0}), eng::Vec2(90, 93.75f));
    EXPECT_EQ(renderer.textStrings[1], "other text");
    EXPECT_EQ(renderer.texts[1].box, Size(70, 70));
    EXPECT_EQ(renderer.texts[1].hAlign, eng::TextHAlignment::Left);
    EXPECT_EQ(renderer.texts[1].vAlign, eng::TextVAlignment::Top);
}

// A boxed line breaks between words, never inside one: a word wider than the box makes the
// whole text smaller; Chinese breaks between any two characters and keeps its size.
TEST_F(LabelTest, AWordWiderThanItsBoxShrinksTheTextToFit) {
    struct Case {
        const char* text;
        float drawn;  // the recording renderer measures bytes x size/2
    } const cases[] = {
        {"Cape", 22},
        {"Iron Boots", 22},                  // two words, each fits
        {"Magnetic", 22 * 0.95f * 70 / 88},  // 8 bytes x 11 = 88 > 70
        {"磁铁磁铁磁铁", 22},                // no word of Latin letters
        {"Get Magnetic!", 22 * 0.95f * 70 / 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        eng::Label* label = eng::Label::create(c.text, "Impack", 22, Size(70, 70));
        EXPECT_FLOAT_EQ(label->getFontSize(), c.drawn);
        EXPECT_EQ(label->getContentSize(), Size(70, 70));
    }
    eng::Label* label = eng::Label::create("Magnetic", "Impack", 22, Size(70, 70));
    label->setString("Cape");
    EXPECT_FLOAT_EQ(label->getFontSize(), 22) << "new text is fitted again from the size asked for";
    EXPECT_FLOAT_EQ(eng::Label::create("Magnetic", "Impack", 22)->getFontSize(), 22)
        << "a label without a box is one line of any width";
}

}  // namespace
