#include "simulation/ResultText.h"

#include <charconv>
#include <cmath>

namespace {

void AppendPadded(std::string& out, const char* first, const char* last, int width)
{
    const int length = static_cast<int>(last - first);
    if (width > length)
        out.append(static_cast<std::size_t>(width - length), ' ');
    out.append(first, last);
}

// printf writes "-nan" for a NaN with the sign bit; the conversion below may not.
bool AppendNonFinite(std::string& out, double value, int width)
{
    if (std::isfinite(value))
        return false;
    const char* text = std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf");
    const std::string s(text);
    AppendPadded(out, s.data(), s.data() + s.size(), width);
    return true;
}

} // namespace

void AppendFixed(std::string& out, double value, int precision, int width)
{
    if (AppendNonFinite(out, value, width))
        return;
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    AppendPadded(out, buffer, result.ptr, width);
}

void AppendGeneral(std::string& out, double value)
{
    if (AppendNonFinite(out, value, 0))
        return;
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    out.append(buffer, result.ptr);
}
