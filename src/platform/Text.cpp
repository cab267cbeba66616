/*
 * Converts between code page 1251 bytes and UTF-8 through one table for the upper half; bytes
 * below 0x80 pass unchanged. Decoding maps each byte to a code point and appends its UTF-8 form.
 * Encoding reads and validates one code point at a time and searches the same table for it.
 */
#include "platform/Text.h"

#include <array>
#include <cstdint>

namespace {

// The upper half of code page 1251; 0 marks 0x98, which the code page leaves undefined.
constexpr std::array<char16_t, 128> UpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0: А..я in order
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// A byte the code page leaves undefined becomes a private-use character of its own, so that
// it is written back as the same byte and names holding it can be found.
constexpr char32_t UndefinedByteBase = 0xE000;

// Upper-half bytes come from the table, and a zero entry yields the base plus the byte, so every
// result stays below 0x10000.
char32_t Decode(uint8_t byte)
{
    if (byte < 0x80)
        return byte;
    const char16_t c = UpperHalf[byte - 0x80];
    return c ? char32_t{c} : UndefinedByteBase + byte;
}

// At most three bytes, enough for anything Decode returns; example: 0xE9 gives 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Reads one character at pos; false on malformed UTF-8 (overlong forms, surrogates and
// truncated sequences included).
bool NextCodePoint(std::string_view text, size_t& pos, char32_t& c)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    // The caller keeps pos below text.size(); pos only advances on success.
    const uint8_t lead = byte(pos);
    int length = 0;
    char32_t min = 0;
    if (lead < 0x80) { c = lead; ++pos; return true; }
    // The lead byte fixes the length and the smallest value it may encode: 0xC3 0xA9 gives (3 <<
    // 6) | 0x29 = 0xE9, accepted, while 0xC0 0x80 gives 0, below 0x80, and is refused.
    if ((lead & 0xE0) == 0xC0) { length = 2; c = lead & 0x1F; min = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; c = lead & 0x0F; min = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; c = lead & 0x07; min = 0x10000; }
    else return false;
    // Checked before any continuation byte is read, so a sequence cut off at the end fails without
    // reading past it.
    if (pos + static_cast<size_t>(length) > text.size())
        return false;
    for (int i = 1; i < length; ++i) {
        const uint8_t next = byte(pos + static_cast<size_t>(i));
        if ((next & 0xC0) != 0x80)
            return false;
        c = (c << 6) | (next & 0x3F);
    }
    // Four-byte characters pass here but EncodeChar refuses every one of them.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    pos += static_cast<size_t>(length);
    return true;
}

bool EncodeChar(char32_t c, char& byte)
{
    if (c < 0x80) {
        byte = static_cast<char>(c);
        return true;
    }
    // A linear search of all 128 entries for each character.
    for (size_t i = 0; i < UpperHalf.size(); ++i) {
        if (UpperHalf[i] != 0 && UpperHalf[i] == c) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    // Below the base the subtraction wraps, but the first test of the condition rejects that case.
    const char32_t undefined = c - UndefinedByteBase;
    // Only bytes with a zero table entry come back from the private-use range, so each byte has
    // one spelling.
    if (c >= UndefinedByteBase + 0x80 && undefined <= 0xFF && UpperHalf[undefined - 0x80] == 0) {
        byte = static_cast<char>(undefined);
        return true;
    }
    return false;
}

} // namespace

std::string Cp1251ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<uint8_t>(b);
        if (u < 0x80)
            out += b;
        else
            AppendUtf8(out, Decode(u));
    }
    return out;
}

// Stops at the first bad sequence or unmappable character, leaving out with the bytes encoded so
// far.
bool Utf8ToCp1251(std::string_view utf8, std::string& out)
{
    out.clear();
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = 0;
        char byte = 0;
        if (!NextCodePoint(utf8, pos, c) || !EncodeChar(c, byte))
            return false;
        out += byte;
    }
    return true;
}

bool FitsCp1251(std::string_view utf8)
{
    std::string scratch;
    return Utf8ToCp1251(utf8, scratch);
}
