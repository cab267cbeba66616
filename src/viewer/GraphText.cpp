#include "viewer/GraphText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// A magnitude rounded to some significant digits as d1.d2d3... x 10^Exponent.
struct TRounded {
    std::string Digits;
    int Exponent = 0;
};

TRounded RoundSignificant(double magnitude, int precision)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::scientific, precision - 1);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = text.find('e');
    TRounded out;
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

std::string NonFinite(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

std::string FixedDigits(const TRounded& d)
{
    const int count = static_cast<int>(d.Digits.size());
    if (d.Exponent < 0)
        return "0." + std::string(static_cast<size_t>(-d.Exponent - 1), '0') + d.Digits;
    if (d.Exponent + 1 >= count)
        return d.Digits + std::string(static_cast<size_t>(d.Exponent + 1 - count), '0');
    return d.Digits.substr(0, static_cast<size_t>(d.Exponent + 1)) + "." +
           d.Digits.substr(static_cast<size_t>(d.Exponent + 1));
}

std::string ExponentDigits(const TRounded& d)
{
    std::string text = d.Digits.substr(0, 1);
    // Appended piece by piece: this compiler takes "text" + std::string for an overlapping copy.
    if (d.Digits.size() > 1) {
        text += '.';
        text.append(d.Digits, 1);
    }
    text += 'E';
    text += std::to_string(d.Exponent);
    return text;
}

std::string Fixed(double value, int decimals)
{
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string FormatGeneral(double value, int precision)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    if (value == 0)
        return "0";
    const TRounded d = RoundSignificant(std::fabs(value), precision);
    std::string text = value < 0 ? "-" : "";
    text += d.Exponent < -4 || d.Exponent >= precision ? ExponentDigits(d) : FixedDigits(d);
    return text;
}

std::string FormatFixed(double value, int precision, int digits)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    const int exponent = value == 0 ? 0 : RoundSignificant(std::fabs(value), precision).Exponent;
    if (exponent >= precision)
        return FormatGeneral(value, precision);
    const int decimals = std::min(digits, precision - 1 - exponent);
    std::string text = Fixed(value, decimals);
    if (text.find_first_of("123456789") == std::string::npos && text.front() == '-')
        text.erase(0, 1);
    if (decimals < digits) {
        if (decimals == 0)
            text += '.';
        text.append(static_cast<size_t>(digits - decimals), '0');
    }
    return text;
}

std::string FormatReadout(double x, double y)
{
    return "X = " + Fixed(x, 6) + "    Y = " + Fixed(y, 6);
}

double DecimalOfFloat(float value)
{
    if (!std::isfinite(value))
        return value;
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double decimal = value;
    std::from_chars(buffer, written.ptr, decimal);
    return decimal;
}
