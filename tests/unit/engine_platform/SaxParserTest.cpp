/*
 * Feeds XML to the event parser and compares the events as one line of text. A recorder acts as
 * the delegate: it turns tags into text at once but holds character data back until the next tag,
 * which hides how the parser split it. Most tests go through a helper that sets up a new parser
 * for memory input; the last one also reuses a parser and reads from the asset root.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempRoot.h"
#include "eng/SaxParser.h"

namespace {

// Writes every event as text: "<name k=v>", "[text]", "</name>"; counts text pieces.
class Recorder : public eng::SaxDelegator {
public:
    std::string events;
    int textPieces = 0;

    void startElement(void*, const char* name, const char** atts) override {
        closeText();
        events += "<";
        events += name;
        // Attributes come as name and value pointers in turn, ended by a null pointer, hence the
        // step of two. A null list counts as no attributes.
        for (const char** a = atts; a && *a; a += 2) events += std::string(" ") + a[0] + "=" + a[1];
        events += ">";
    }
    void endElement(void*, const char* name) override {
        closeText();
        events += std::string("</") + name + ">";
    }
    void textHandler(void*, const char* text, int length) override {
        // The length bounds the piece; the text is not read as a zero-terminated string.
        text_.append(text, static_cast<std::size_t>(length));
        ++textPieces;
    }

private:
    // Called before each tag is written, so text lands between the right tags. Nothing is written
    // for empty text, so "<e/>" gives "<e></e>" without brackets.
    void closeText() {
        if (!text_.empty()) events += "[" + text_ + "]";
        text_.clear();
    }
    std::string text_;
};

bool parse(const std::string& xml, Recorder& recorder, const char* encoding = "UTF-8") {
    eng::SaxParser parser;
    // The encoding has to be set up before parsing. A failure here and a failed parse give the
    // same false, so tests of refused input use the default encoding.
    if (!parser.init(encoding)) return false;
    parser.setDelegator(&recorder);
    return parser.parse(xml.data(), xml.size());
}

TEST(SaxParserTest, DeliversElementsAttributesAndTextInOrder) {
    Recorder r;
    ASSERT_TRUE(
        parse("<?xml version=\"1.0\"?>\n<anim a=\"1\" b='x'><name>run</name><e/></anim>", r));
    // The line break between the declaration and the root element is not reported as text, and the
    // self-closing element gives both a start and an end event.
    EXPECT_EQ(r.events, "<anim a=1 b=x><name>[run]</name><e></e></anim>");
}

TEST(SaxParserTest, TextMayArriveInPieces) {
    Recorder r;
    // Plain letters, two references and a CDATA section form one run of text. The markup inside
    // CDATA must arrive as characters, not as an element.
    ASSERT_TRUE(parse("<t>a&amp;b&lt;c<![CDATA[<raw>]]>\u4e2d</t>", r));
    EXPECT_EQ(r.events, "<t>[a&b<c<raw>\u4e2d]</t>");
    EXPECT_GT(r.textPieces, 1) << "references split the text; delegates must append";
}

TEST(SaxParserTest, DoctypeWithoutEntitiesIsAccepted) {
    Recorder r;
    EXPECT_TRUE(
        parse("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist/>",
              r));
    EXPECT_EQ(r.events, "<plist></plist>");
}

TEST(SaxParserTest, RefusesMalformedInputAndEntityDeclarations) {
    // Each level multiplies the last: a is 10 letters, b 100, c 1000 and d 8000. Twelve uses of d
    // would give 96000 letters from a few hundred bytes of input.
    const std::string laughs =
        "<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">"
        "]><l>&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;</l>";
    const std::string cases[] = {
        "",
        "just text",
        "<a>",
        "<a></b>",
        "<a/><b/>",
        "<a x=\"1\" x=\"2\"/>",
        "<a>&undefined;</a>",
        "<a>\xff\xfe</a>",
        laughs,
        "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>",
        "<!DOCTYPE a [<!ENTITY % p SYSTEM \"http://example.invalid/x\"> %p;]><a/>",
        "<!DOCTYPE a [<!ENTITY e \"x\">]><a/>",  // declared and unused: still refused
    };
    for (const std::string& xml : cases) {
        SCOPED_TRACE(xml);
        Recorder r;
        EXPECT_FALSE(parse(xml, r));
        // Shows that no entity was expanded on the way to the refusal. Other events may have
        // reached the delegate before the error, so a delegate must not treat what it got as
        // complete until parse returns true.
        EXPECT_EQ(r.events.find("aaaa"), std::string::npos);
    }
}

TEST(SaxParserTest, EncodingsAndFiles) {
    eng::SaxParser parser;
    EXPECT_FALSE(parser.init("KLINGON-8"));

    Recorder latin;
    ASSERT_TRUE(parse("<a>caf\xe9</a>", latin, "ISO-8859-1"));
    // The single Latin-1 byte E9 becomes the two bytes C3 A9.
    EXPECT_EQ(latin.events, "<a>[caf\xc3\xa9]</a>") << "delegates always get UTF-8";

    TempRoot root;
    root.write("assets/Animation/a.xml", "<root><plist>x.plist</plist></root>");
    Recorder fromFile;
    // The same parser is usable again after the failed init above.
    ASSERT_TRUE(parser.init("UTF-8"));
    parser.setDelegator(&fromFile);
    // The string overload takes a file name under the asset root, while the pointer and size
    // overload takes the XML itself. The explicit std::string picks the former.
    EXPECT_TRUE(parser.parse(std::string("Animation/a.xml")));
    EXPECT_EQ(fromFile.events, "<root><plist>[x.plist]</plist></root>");
    EXPECT_FALSE(parser.parse(std::string("Animation/missing.xml")));
    EXPECT_FALSE(parser.parse(std::string("../outside/a.xml")));
}

}  // namespace
