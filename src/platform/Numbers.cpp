#include "platform/Numbers.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/DecimalText.h"

namespace {

constexpr int SignificantDigits = 15;

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(const char* text, const char* word)
{
    for (; *word; ++text, ++word)
        if (Lower(*text) != *word)
            return false;
    return true;
}

// Where the number proper starts: past the white space the C library's readers skip and one
// sign, which sets negative.
const char* SkipSpaceAndSign(const char* text, bool& negative)
{
    const char* p = text;
    while (IsCSpace(*p))
        ++p;
    negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    return p;
}

// The end of the longest number at p whose mantissa has the given digits and whose exponent
// (decimal digits after the marker) counts only when complete; p when there is no digit.
template <class IsMantissaDigit>
const char* ScanNumber(const char* p, IsMantissaDigit isMantissaDigit, char exponentMarker)
{
    const char* q = p;
    bool digits = false;
    while (isMantissaDigit(*q)) { ++q; digits = true; }
    if (*q == '.') {
        ++q;
        while (isMantissaDigit(*q)) { ++q; digits = true; }
    }
    if (!digits)
        return p;
    if (*q == exponentMarker || *q == exponentMarker - ('a' - 'A')) {
        const char* e = q + 1;
        if (*e == '+' || *e == '-')
            ++e;
        if (IsDigit(*e)) {
            while (IsDigit(*e))
                ++e;
            q = e;
        }
    }
    return q;
}

// Digits, '.', exponent 'e'.
const char* ScanDecimal(const char* p) { return ScanNumber(p, IsDigit, 'e'); }

// A hexadecimal mantissa after "0x", with the binary exponent 'p'.
const char* ScanHex(const char* p) { return ScanNumber(p, IsHexDigit, 'p'); }

// A scanned number as 0.D1D2... × base^Order × radix^Exponent, its significant digits D without
// leading or trailing zeros (empty for zero). The exponent saturates: beyond it every number
// is out of range anyway.
struct TMantissa {
    std::string Digits;
    long Order = 0;
    long Exponent = 0;
};

TMantissa ReadMantissa(const char* begin, const char* end, char exponentMarker)
{
    TMantissa m;
    long zerosPending = 0;
    bool seenPoint = false;
    const char* p = begin;
    for (; p < end && Lower(*p) != exponentMarker; ++p) {
        if (*p == '.') {
            seenPoint = true;
            continue;
        }
        if (*p == '0') {
            if (m.Digits.empty()) {
                if (seenPoint)
                    --m.Order;
            } else {
                ++zerosPending;
                if (!seenPoint)
                    ++m.Order;
            }
            continue;
        }
        m.Digits.append(static_cast<std::size_t>(zerosPending), '0');
        zerosPending = 0;
        m.Digits += *p;
        if (!seenPoint)
            ++m.Order;
    }
    if (p < end) {
        ++p;
        const bool negative = *p == '-';
        if (*p == '+' || *p == '-')
            ++p;
        for (; p < end; ++p)
            m.Exponent = std::min(m.Exponent * 10 + (*p - '0'), 100000000L);
        if (negative)
            m.Exponent = -m.Exponent;
    }
    return m;
}

int HexDigitValue(char c) { return IsDigit(c) ? c - '0' : Lower(c) - 'a' + 10; }

// The binary order of the value (2^order just above it), roughly: enough to tell overflow
// from underflow, since both lie hundreds of orders away from 1.
long BinaryOrder(const TMantissa& m, bool hex)
{
    if (hex)
        return 4 * m.Order + m.Exponent;
    // log2(10) > 3 keeps the sign of the decimal order, which alone matters here.
    return m.Order + m.Exponent;
}

// Whether the subnormal result v is the number exactly, as the C library asks before it
// reports an underflow.
bool SubnormalIsExact(const TMantissa& m, bool hex, double v)
{
    if (hex) {
        // The lowest set bit of the last significant digit must be a bit the result holds.
        const int last = HexDigitValue(m.Digits.back());
        const long lowest = 4 * (m.Order - static_cast<long>(m.Digits.size())) + std::countr_zero(
                                static_cast<unsigned>(last)) + m.Exponent;
        return lowest >= -1074;
    }
    // Every subnormal has an exact decimal form of at most 767 significant digits.
    char buffer[1024];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 800);
    const TMantissa exact = ReadMantissa(buffer, result.ptr, 'e');
    return exact.Digits == m.Digits && exact.Order + exact.Exponent == m.Order + m.Exponent;
}

// As strtod: overflow gives HUGE_VAL and underflow 0, both with a range error; a subnormal
// result is a range error when it is not exact.
double ParseRange(const char* begin, const char* end, std::chars_format format, bool& rangeError)
{
    const bool hex = format == std::chars_format::hex;
    double value = 0.0;
    auto result = std::from_chars(begin, end, value, format);
    rangeError = result.ec == std::errc::result_out_of_range;
    if (rangeError) {
        const TMantissa m = ReadMantissa(begin, end, hex ? 'p' : 'e');
        return BinaryOrder(m, hex) > 0 ? HUGE_VAL : 0.0;
    }
    if (value != 0.0 && std::fabs(value) < std::numeric_limits<double>::min())
        rangeError = !SubnormalIsExact(ReadMantissa(begin, end, hex ? 'p' : 'e'), hex, value);
    return value;
}

} // namespace

namespace {

// The class library's choice of notation for the digits of a nonzero value: fixed below a
// decimal exponent of `fixedBelow`.
std::string GeneralText(double value, const TDecimalDigits& d, int fixedBelow)
{
    const std::string body = (d.Exponent > -5 && d.Exponent < fixedBelow) ? FixedNotation(d) : ExponentNotation(d);
    return value < 0 ? "-" + body : body;
}

} // namespace

std::string FloatToStr(double value) { return FloatToStrF(value, SignificantDigits); }

std::string FloatToStrF(double value, int precision)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0.0)
        return "0";
    return GeneralText(value, RoundSignificant(std::fabs(value), precision), precision);
}

std::string FloatToFileStr(double value)
{
    std::string text = FloatToStr(value);
    if (!std::isfinite(value) || StrToD(text.c_str()) == value)
        return text;
    return GeneralText(value, ShortestDigits(std::fabs(value)), SignificantDigits);
}

bool StrToDInRange(const char* text, double& value, const char** end)
{
    const int saved = errno;
    errno = 0;
    const char* stop = text;
    const double read = StrToD(text, &stop);
    const bool overflow = errno == ERANGE && std::isinf(read);
    errno = saved;
    if (end)
        *end = stop;
    if (overflow)
        return false;
    value = read;
    return true;
}

std::string FloatToStrWithin(double value, const std::function<bool(const std::string&)>& fits)
{
    std::string text = FloatToStr(value);
    for (int precision = SignificantDigits - 1; precision >= 1 && !fits(text); --precision)
        text = FloatToStrF(value, precision);
    return text;
}

double StrToD(const char* text, const char** end)
{
    bool negative = false;
    const char* p = SkipSpaceAndSign(text, negative);
    double value = 0.0;
    const char* stop = text;
    if (StartsWithNoCase(p, "inf")) {
        value = std::numeric_limits<double>::infinity();
        stop = p + (StartsWithNoCase(p, "infinity") ? 8 : 3);
    } else if (StartsWithNoCase(p, "nan")) {
        value = std::numeric_limits<double>::quiet_NaN();
        stop = p + 3;
        if (*stop == '(') {
            const char* q = stop + 1;
            while (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_')
                ++q;
            if (*q == ')')
                stop = q + 1;
        }
    } else {
        bool rangeError = false;
        const bool hex = p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
        const char* hexEnd = hex ? ScanHex(p + 2) : nullptr;
        if (hex && hexEnd != p + 2) {
            value = ParseRange(p + 2, hexEnd, std::chars_format::hex, rangeError);
            stop = hexEnd;
        } else {
            const char* q = ScanDecimal(p);
            if (q != p) {
                value = ParseRange(p, q, std::chars_format::general, rangeError);
                stop = q;
            }
        }
        if (rangeError)
            errno = ERANGE;
    }
    if (end)
        *end = stop;
    if (stop == text)
        return 0.0;
    return negative ? -value : value;
}

long StrToL(const char* text, const char** end, int base)
{
    if (end)
        *end = text;
    if (base < 0 || base == 1 || base > 36) {
        errno = EINVAL;
        return 0;
    }
    bool negative = false;
    const char* p = SkipSpaceAndSign(text, negative);
    if ((base == 0 || base == 16) && p[0] == '0' && Lower(p[1]) == 'x' && IsHexDigit(p[2])) {
        p += 2;
        base = 16;
    } else if (base == 0) {
        base = p[0] == '0' ? 8 : 10;
    }
    const unsigned long limit = negative ? static_cast<unsigned long>(LONG_MAX) + 1UL : static_cast<unsigned long>(LONG_MAX);
    unsigned long magnitude = 0;
    bool overflow = false;
    const char* start = p;
    for (;; ++p) {
        const char c = Lower(*p);
        const int digit = IsDigit(c) ? c - '0' : (c >= 'a' && c <= 'z') ? c - 'a' + 10 : 99;
        if (digit >= base)
            break;
        if (magnitude > (limit - static_cast<unsigned long>(digit)) / static_cast<unsigned long>(base))
            overflow = true;
        else
            magnitude = magnitude * static_cast<unsigned long>(base) + static_cast<unsigned long>(digit);
    }
    if (p == start)
        return 0;
    if (end)
        *end = p;
    if (overflow) {
        errno = ERANGE;
        return negative ? LONG_MIN : LONG_MAX;
    }
    if (negative)
        return magnitude == limit ? LONG_MIN : -static_cast<long>(magnitude);
    return static_cast<long>(magnitude);
}

namespace {

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace

bool TryStrToFloat(std::string_view text, double& value)
{
    text = TrimBlanks(text);
    std::string number(text);
    const char* begin = number.c_str();
    const char* p = begin;
    if (*p == '+' || *p == '-')
        ++p;
    const char* q = ScanDecimal(p);
    if (q == p)
        return false;
    // "1e" and "1e+" are no numbers here, although strtod would read the "1".
    if (static_cast<size_t>(q - begin) != number.size())
        return false;
    bool rangeError = false;
    double parsed = ParseRange(p, q, std::chars_format::general, rangeError);
    if (rangeError && std::isinf(parsed))
        return false;
    value = *begin == '-' ? -parsed : parsed;
    return true;
}

bool TryStrToInt(std::string_view text, int& value)
{
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return false;
    }
    int parsed = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), parsed, 10);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}
