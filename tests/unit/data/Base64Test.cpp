#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Progress/RoleData.h"

namespace {

std::string encode(const std::string& s) {
    return RoleData::kavoSaveData(reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

TEST(Base64, EncodesTheRfc4648Vectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, coded] : vectors) {
        EXPECT_EQ(encode(plain), coded) << plain;
        EXPECT_EQ(RoleData::kavoParseData(coded), plain) << coded;
    }
}

TEST(Base64, EncodesEveryByteValue) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(RoleData::kavoParseData(encode(all)), all);
}

TEST(Base64, DecodesLeniently) {
    const std::pair<std::string, std::string> cases[] = {
        {"MTIz=garbage", "123"},  // everything from the first '=' on is ignored
        {"MTIz%MTIz", "123"},     // and from the first foreign character
        {"%MTIz", ""},            // a foreign first character gives nothing
        {" MTIz", ""},            // so does a leading blank
        {"MTIzN", "123"},         // a lone fifth character carries no byte
        {"MTIzNA", "1234"},       // two characters give one byte
        {"MTIzNDU", "12345"},     // three give two
    };
    for (const auto& [coded, plain] : cases)
        EXPECT_EQ(RoleData::kavoParseData(coded), plain) << coded;
}

TEST(AtoiRule, ReadsLikeAtoiAndClampsToTheIntRange) {
    const std::pair<std::string, int> cases[] = {
        {"123", 123},
        {"  -5", -5},
        {"+7x", 7},
        {"abc", 0},
        {"", 0},
        {"12 34", 12},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MAX},
        {"-99999999999999999999", INT_MIN},
        {"99999999999999999999999", INT_MAX},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(RoleData::atoiClamped(text), value) << text;
}

}  // namespace
