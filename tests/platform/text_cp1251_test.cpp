#include "platform/Text.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <string>

namespace {

// The C library's converter is the outside reference for the whole code page.
class TIconv {
public:
    TIconv() : Handle(iconv_open("UTF-8", "CP1251")) {}
    ~TIconv()
    {
        if (Ok())
            iconv_close(Handle);
    }
    bool Ok() const { return Handle != reinterpret_cast<iconv_t>(-1); }
    // False when the byte has no character.
    bool Convert(char byte, std::string& out)
    {
        char in[1] = {byte};
        char buffer[8];
        char* inPtr = in;
        char* outPtr = buffer;
        size_t inLeft = 1, outLeft = sizeof buffer;
        iconv(Handle, nullptr, nullptr, nullptr, nullptr);
        if (iconv(Handle, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
            return false;
        out.assign(buffer, sizeof buffer - outLeft);
        return true;
    }

private:
    iconv_t Handle;
};

TEST(Cp1251, EveryByteDecodesAsTheCLibraryDoes)
{
    TIconv reference;
    if (!reference.Ok())
        GTEST_SKIP() << "the C library has no CP1251 converter";
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        std::string expected;
        if (!reference.Convert(byte, expected)) {
            EXPECT_EQ(b, 0x98) << "only 0x98 is undefined";
            expected = "\xEE\x82\x98"; // U+E098, held for that byte
        }
        EXPECT_EQ(Cp1251ToUtf8(std::string(1, byte)), expected) << "byte " << b;
    }
}

// The undefined byte too: a file that holds it must read and write back as it was.
TEST(Cp1251, EveryByteRoundTrips)
{
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        std::string back;
        ASSERT_TRUE(Utf8ToCp1251(Cp1251ToUtf8(byte), back)) << "byte " << b;
        EXPECT_EQ(back, byte) << "byte " << b;
    }
}

TEST(Cp1251, KnownWords)
{
    EXPECT_EQ(Cp1251ToUtf8("\xCE\xF8\xE8\xE1\xEA\xE0"), "Ошибка");
    std::string out;
    ASSERT_TRUE(Utf8ToCp1251("Ёё№€ R=1", out));
    EXPECT_EQ(out, "\xA8\xB8\xB9\x88 R=1");
    EXPECT_EQ(Cp1251ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(Cp1251ToUtf8(""), "");
}

TEST(Cp1251, RefusesWhatItCannotHold)
{
    const char* const refused[] = {
        "\xEF\xBF\xBD",     // U+FFFD
        "\xEE\x82\x97",     // U+E097: held for no byte, since 0x97 has its own character
        "\xEE\x80\x98",     // U+E018: an ASCII byte is never undefined
        "\xEE\x84\x98",     // U+E118: beyond the bytes
        "ü",                // Latin-1 letter outside the code page
        "\xE2\x82\xBD",     // rouble sign
        "\xF0\x9F\x98\x80", // emoji
        "\xC0\x80",         // overlong NUL
        "\xE0\x80\xAF",     // overlong '/'
        "\x80",             // lone continuation byte
        "\xD0",             // truncated two-byte sequence
        "\xE2\x82",         // truncated three-byte sequence
        "\xED\xA0\x80",     // surrogate
        "\xF4\x90\x80\x80", // beyond U+10FFFF
        "\xFF",
    };
    for (const char* text : refused) {
        const std::string utf8 = std::string("ok ") + text + " ok";
        std::string out;
        EXPECT_FALSE(Utf8ToCp1251(utf8, out)) << utf8;
        EXPECT_FALSE(FitsCp1251(utf8)) << utf8;
    }
    EXPECT_TRUE(FitsCp1251("Сопротивление R, кОм"));
    EXPECT_TRUE(FitsCp1251(""));
}

} // namespace
