#include "viewer/GraphText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/DecimalText.h"
#include "platform/Numbers.h"

namespace {

std::string NonFinite(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

std::string Fixed(double value, int decimals)
{
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string FormatGeneral(double value, int precision) { return FloatToStrF(value, precision); }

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

std::string ShortestFloatText(float value)
{
    // Nine significant digits hold every float32; the decimal is the shortest one already.
    return FloatToStrF(DecimalOfFloat(value), 9);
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
    // The scientific form: the plain one writes a large whole float with every digit of its
    // exact value, which is not the shortest decimal.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    double decimal = value;
    std::from_chars(buffer, written.ptr, decimal);
    return decimal;
}
