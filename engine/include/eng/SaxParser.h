#pragma once

#include <cstddef>
#include <string>

namespace eng {

// The delegate of the SAX reader. `atts` is a null-terminated array of name, value pairs.
class SaxDelegator {
public:
    virtual ~SaxDelegator() = default;
    virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
    virtual void endElement(void* ctx, const char* name) = 0;
    virtual void textHandler(void* ctx, const char* text, int length) = 0;
};

// A thin wrapper over expat. Text may arrive in several textHandler calls.
class SaxParser {
public:
    bool init(const char* encoding);  // false for an encoding expat does not know
    void setDelegator(SaxDelegator* delegator) { delegator_ = delegator; }
    // Parses a whole file (asset name or full path); false when missing or malformed.
    bool parse(const std::string& nameOrFullPath);
    bool parse(const char* data, std::size_t length);

private:
    SaxDelegator* delegator_ = nullptr;
    std::string encoding_ = "UTF-8";
};

}  // namespace eng
