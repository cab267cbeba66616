#include "platform/DecimalText.h"

#include <charconv>
#include <string_view>

namespace {

// The digits and the exponent of a text in the scientific form of to_chars.
TDecimalDigits ScientificDigits(std::string_view text)
{
    const std::size_t e = text.find('e');
    TDecimalDigits out;
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9')
            out.Digits += c;
    const char* exponent = text.data() + e + 1;
    if (*exponent == '+')
        ++exponent;
    std::from_chars(exponent, text.data() + text.size(), out.Exponent);
    while (out.Digits.size() > 1 && out.Digits.back() == '0')
        out.Digits.pop_back();
    return out;
}

} // namespace

TDecimalDigits RoundSignificant(double magnitude, int precision)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, precision - 1);
    return ScientificDigits({buffer, static_cast<std::size_t>(result.ptr - buffer)});
}

TDecimalDigits ShortestDigits(double magnitude)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    return ScientificDigits({buffer, static_cast<std::size_t>(result.ptr - buffer)});
}

std::string FixedNotation(const TDecimalDigits& d)
{
    const int count = static_cast<int>(d.Digits.size());
    std::string text;
    if (d.Exponent < 0) {
        text = "0.";
        text.append(static_cast<std::size_t>(-d.Exponent - 1), '0');
        text += d.Digits;
    } else if (d.Exponent + 1 >= count) {
        text = d.Digits;
        text.append(static_cast<std::size_t>(d.Exponent + 1 - count), '0');
    } else {
        text.assign(d.Digits, 0, static_cast<std::size_t>(d.Exponent + 1));
        text += '.';
        text.append(d.Digits, static_cast<std::size_t>(d.Exponent + 1));
    }
    return text;
}

std::string ExponentNotation(const TDecimalDigits& d)
{
    std::string text = d.Digits.substr(0, 1);
    if (d.Digits.size() > 1) {
        text += '.';
        text.append(d.Digits, 1);
    }
    text += 'E';
    text += std::to_string(d.Exponent);
    return text;
}
