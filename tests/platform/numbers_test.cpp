#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <random>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

struct TFloatCase {
    double Value;
    const char* Text;
};

TEST(FloatToStr, GeneralFormatOf15Digits)
{
    const TFloatCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-1.5, "-1.5"},
        {100.0, "100"},
        {0.01, "0.01"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {1e-5, "1E-5"},
        {1e-7, "1E-7"},
        {-2.5e-8, "-2.5E-8"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {123.456, "123.456"},
        {1e14, "100000000000000"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1234567890123456.0, "1.23456789012346E15"},
        {99999999999999.95, "100000000000000"},
        // Rounding carries into the next decade and so into the fixed form.
        {0.000099999999999999995, "0.0001"},
        {9.999999999999999e14, "1E15"},
        {1e100, "1E100"},
        {-1.25e-100, "-1.25E-100"},
        {DBL_MAX, "1.79769313486232E308"},
        {5e-324, "4.94065645841247E-324"},
        {2200.0, "2200"},
        {1e-4 * 3, "0.0003"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.Value), c.Text) << "value " << c.Value;
}

TEST(FloatToStr, ReadsBackThroughStrToDWithin15Digits)
{
    const double values[] = {1.0 / 3, 2.718281828459045, 6.02214076e23, 1.602176634e-19, -0.000123456789012345};
    for (double v : values) {
        const double back = StrToD(FloatToStr(v).c_str());
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << FloatToStr(v);
    }
}

// A field that holds so many characters takes the number rounded to the digits that fit,
// its sign and exponent kept; what fits already stays as FloatToStr writes it.
TEST(FloatToStr, WithinAWidthRoundsToTheDigitsThatFit)
{
    struct TCase {
        double Value;
        std::size_t Room;
        const char* Text;
    };
    const TCase cases[] = {
        {0.538480000000184, 20, "0.538480000000184"},
        {0.538480000000184, 9, "0.53848"},
        {0.00770999999999985, 9, "0.00771"},
        {0.00770999999999985, 5, "0.008"},
        {1.09462023302147, 12, "1.094620233"},
        {-1.25e-100, 8, "-1E-100"},
        {1.23456789012345e-5, 8, "1.235E-5"},
        {123456789.0, 6, "1.23E8"},
        {123456789.0, 9, "123456789"},
        {2200.0, 4, "2200"},
        // Nothing narrower than one digit: the caller cuts what is left.
        {-1.25e-100, 3, "-1E-100"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "NAN"},
    };
    for (const TCase& c : cases) {
        const std::string text =
            FloatToStrWithin(c.Value, [&](const std::string& t) { return t.size() <= c.Room; });
        EXPECT_EQ(text, c.Text) << c.Value << " in " << c.Room;
    }
    EXPECT_EQ(FloatToStrF(2.0 / 3, 3), "0.667");
    EXPECT_EQ(FloatToStrF(1234.0, 3), "1.23E3");
}

// Files get FloatToStr's text wherever it reads back to the same double, so that every file
// ever written stays as it was; elsewhere the fewest digits that do, in the same notation.
TEST(FloatToFileStr, ReadsBackToTheSameDoubleAndKeepsTheFifteenDigitTextWhereThatDoes)
{
    const TFloatCase cases[] = {
        {0.1, "0.1"},
        {1e-5, "1E-5"},
        {314.159265358979, "314.159265358979"},
        {-2.5e-8, "-2.5E-8"},
        {-0.0, "0"},
        {DBL_MAX, "1.7976931348623157E308"},
        {-DBL_MAX, "-1.7976931348623157E308"},
        {DBL_MIN, "2.2250738585072014E-308"},
        {4.9406564584124654e-324, "4.94065645841247E-324"},  // the least subnormal reads back from 15
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3, "0.3333333333333333"},
        {123456789012345678.0, "1.2345678901234568E17"},
        {2 * 3.141592653589793 * 50, "314.1592653589793"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToFileStr(c.Value), c.Text) << FloatToStr(c.Value);

    // Any double: the C library reads the text back to it, and where the 15-digit text
    // already does, that text is kept byte for byte.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 50000; ++i) {
        const std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v))
            continue;
        const std::string text = FloatToFileStr(v);
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
        if (std::strtod(FloatToStr(v).c_str(), nullptr) == v) {
            ASSERT_EQ(text, FloatToStr(v));
        } else {
            // At most the 17 significant digits that always suffice.
            std::string digits;
            for (char c : text.substr(0, text.find('E')))
                if (c >= '0' && c <= '9')
                    digits += c;
            digits.erase(0, digits.find_first_not_of('0'));
            digits.erase(digits.find_last_not_of('0') + 1);
            ASSERT_LE(digits.size(), 17u) << text;
        }
    }
}

TEST(StrToDInRange, RefusesWhatOverflowsAndReadsTheRestAsStrToD)
{
    struct TCase {
        const char* Text;
        bool Read;
        double Value;
    };
    const TCase cases[] = {
        {"2e308", false, 7.0},
        {"-1e999", false, 7.0},
        {"1.79769313486232E308", false, 7.0},  // DBL_MAX as 15 digits: beyond it
        {"1.7976931348623157E308", true, DBL_MAX},
        {"1e-400", true, 0.0},  // an underflow still reads as the nearest value
        {"INF", true, std::numeric_limits<double>::infinity()},
        {"0.5,2", true, 0.5},
        {"x", true, 0.0},
    };
    for (const TCase& c : cases) {
        double value = 7.0;
        errno = 0;
        EXPECT_EQ(StrToDInRange(c.Text, value), c.Read) << c.Text;
        EXPECT_EQ(value, c.Value) << c.Text;
        EXPECT_EQ(errno, 0) << c.Text;
    }
    const char* text = "3.5,1";
    const char* end = nullptr;
    double value = 0;
    ASSERT_TRUE(StrToDInRange(text, value, &end));
    EXPECT_EQ(end, text + 3);
}

struct TStrToDCase {
    const char* Text;
    size_t Consumed; // characters strtod reads
};

// The C library in the "C" locale is the oracle: same value, same end.
TEST(StrToD, AgreesWithTheCLibraryInTheCLocale)
{
    const TStrToDCase cases[] = {
        {"2.5xyz", 3},     {"abc", 0},       {" 2", 2},          {"\t\n -7.25e3;", 10},
        {"+.5", 3},        {"5.", 2},        {".", 0},           {"-.", 0},
        {"1e", 1},         {"1e+", 1},       {"1e-x", 1},        {"1E+05", 5},
        {"1e5.5", 3},      {"0.7", 3},       {"0,5", 1},         {"", 0},
        {"   ", 0},        {"+", 0},         {"--1", 0},         {"inf", 3},
        {"-Infinity!", 9}, {"infinit", 3},   {"nan", 3},         {"NaN(abc_1)x", 10},
        {"nan(", 3},       {"nan(a b)", 3},  {"1e400", 5},       {"-1e400", 6},
        {"1e-400", 6},     {"0x1p3", 5},     {"0x", 1},          {"0xg", 1},
        {"0x.8", 4},       {"0x1.8p", 5},    {"000123.4500", 11},{"1e0000000000000000000000003", 27},
        {"0.000000000000000000000000000000000000000000000000000001e54", 59},
    };
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    for (const auto& c : cases) {
        const char* end = nullptr;
        char* cEnd = nullptr;
        const double ours = StrToD(c.Text, &end);
        const double theirs = std::strtod(c.Text, &cEnd);
        EXPECT_EQ(static_cast<size_t>(cEnd - c.Text), c.Consumed) << "oracle on '" << c.Text << "'";
        EXPECT_EQ(end, cEnd) << "'" << c.Text << "'";
        if (std::isnan(theirs)) {
            EXPECT_TRUE(std::isnan(ours)) << "'" << c.Text << "'";
        } else {
            EXPECT_EQ(ours, theirs) << "'" << c.Text << "'";
            EXPECT_EQ(std::signbit(ours), std::signbit(theirs)) << "'" << c.Text << "'";
        }
    }
}

TEST(StrToD, ReportsRangeLikeTheCLibrary)
{
    errno = 0;
    EXPECT_EQ(StrToD("1e999"), HUGE_VAL);
    EXPECT_EQ(errno, ERANGE);
    errno = 0;
    const double tiny = StrToD("-1e-999");
    EXPECT_EQ(tiny, 0.0);
    EXPECT_TRUE(std::signbit(tiny));
    EXPECT_EQ(errno, ERANGE);
    // A subnormal is still a value.
    EXPECT_EQ(StrToD("4.9406564584124654e-324"), std::numeric_limits<double>::denorm_min());
}

TEST(StrToD, LongMantissaRoundsCorrectly)
{
    const std::string third = "0." + std::string(400, '3');
    const char* end = nullptr;
    EXPECT_EQ(StrToD(third.c_str(), &end), 1.0 / 3);
    EXPECT_EQ(end, third.c_str() + third.size());
}

// Inputs of every shape the reader meets: short and long mantissas, leading zeros, points in
// any place, exponents near and far beyond the range, hexadecimal too, and broken endings.
class TNumberTexts {
public:
    explicit TNumberTexts(unsigned seed) : Random(seed) {}

    std::string Next()
    {
        std::string text = Pick({"", "", "", " ", "\t", "-", "+", " -"});
        const bool hex = Chance(3);
        if (hex)
            text += Pick({"0x", "0X"});
        text += Mantissa(hex ? "0123456789abcdefABCDEF" : "0123456789");
        if (Chance(4))
            text += Exponent(hex ? "pP" : "eE");
        text += Pick({"", "", "", "x", ";", ".", "e", "p", "e+", "-", " 1"});
        return text;
    }

private:
    bool Chance(int oneIn) { return Random() % static_cast<unsigned>(oneIn) == 0; }
    int Upto(int n) { return static_cast<int>(Random() % static_cast<unsigned>(n + 1)); }
    std::string Pick(std::initializer_list<const char*> choices)
    {
        return *(choices.begin() + Random() % choices.size());
    }

    // Runs of zeros and of other digits, so that long mantissas of both kinds occur.
    std::string Digits(const char* alphabet)
    {
        const int lengths[] = {0, 1, 2, 5, 17, 40, 320, 800};
        std::string s;
        const int runs = Upto(3);
        for (int r = 0; r <= runs; ++r) {
            const int n = lengths[Random() % 8];
            const bool zeros = Chance(2);
            for (int i = 0; i < n; ++i)
                s += zeros ? '0' : alphabet[Random() % std::strlen(alphabet)];
        }
        return s;
    }

    std::string Mantissa(const char* alphabet)
    {
        std::string s = Digits(alphabet);
        if (Chance(2))
            s += "." + Digits(alphabet);
        return s;
    }

    std::string Exponent(const char* markers)
    {
        std::string s(1, markers[Random() % 2]);
        s += Pick({"", "+", "-", "-"});
        const int magnitudes[] = {0, 1, 9, 300, 308, 320, 324, 1022, 1074, 1100, 5000, 100000};
        int e = magnitudes[Random() % 12] + Upto(40) - 20;
        s += std::to_string(std::abs(e));
        if (Chance(20))
            s = std::string(1, markers[0]) + std::string(static_cast<std::size_t>(Upto(30)), '0') + "7";
        return s;
    }

    std::mt19937 Random;
};

std::string Bits(double v)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    char text[32];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
    return text;
}

// The C library in the "C" locale is the oracle on the whole generated set: the same bits
// (a NaN's sign included), the same end and the same range error.
TEST(StrToD, MatchesTheCLibraryOnGeneratedTexts)
{
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    TNumberTexts texts(20261216);
    int differences = 0;
    for (int i = 0; i < 60000 && differences < 10; ++i) {
        const std::string text = texts.Next();
        char* cEnd = nullptr;
        errno = 0;
        const double theirs = std::strtod(text.c_str(), &cEnd);
        const bool theirRange = errno == ERANGE;
        const char* end = nullptr;
        errno = 0;
        const double ours = StrToD(text.c_str(), &end);
        const bool ourRange = errno == ERANGE;
        const bool same = Bits(ours) == Bits(theirs) && end == cEnd && ourRange == theirRange;
        if (!same) {
            ++differences;
            ADD_FAILURE() << "'" << text << "': ours " << Bits(ours) << " end " << (end - text.c_str()) << " range "
                          << ourRange << ", C library " << Bits(theirs) << " end " << (cEnd - text.c_str())
                          << " range " << theirRange;
        }
    }
}

// The cases at the edges of the range, hexadecimal mantissas of any length among them.
TEST(StrToD, RangeEdgesAsTheCLibrary)
{
    const std::string zeros(300, '0');
    const std::string cases[] = {
        "0x1" + zeros + "p-1",        // 2^1199: overflow
        "0x0." + zeros + "1p+10",     // 2^-1194: underflow
        "0x1" + zeros + "p-1200",     // exactly 1
        "0x0." + zeros + "1p+1200",   // exactly 1/16
        "0x0." + zeros + "1p+2144",   // 2^940
        "0x1" + zeros + "p-2274",     // the smallest subnormal, exact
        "0x1" + zeros + "1p-2278",    // just above it, inexact
        "0x1p-1074", "0x1.8p-1073", "0x1p-1075", "0x1.000001p-1075", "0x1p-1076", "0x1p-1022",
        "0x1.fffffffffffffp1023", "0x1.fffffffffffff8p1023", "0x1.fffffffffffff7ffp1023",
        "1e-310", "2.2250738585072014e-308", "2.2250738585072011e-308", "4.9406564584124654e-324",
        "2.4703282292062327e-324", "2.4703282292062328e-324", "1.7976931348623157e308",
        "1.7976931348623159e308", "1e-400", "-1e-400", "0." + zeros + "1e300", "1" + zeros + "e-300",
        // the exact decimal form of the smallest subnormal
        "4.940656458412465441765687928682213723650598026143247644255856825006755072702087518652998363616359"
        "923797965646954457177309266567103559397963987747960107818781263007131903114045278458171678489821"
        "036887186360569987307230500063874091535649843873124733972731696151400317153853980741262385655911"
        "710266585566867681870395603106249319452715914924553293054565444011274801297099995419319894090804"
        "165633245247571478690147267801593552386115501348035264934720193790268107107491703332226844753335"
        "720832431936092382893458368060106011506169809753078342277318329247904982524730776375927247874656"
        "084778203734469699533647017972677717585125660551199131504891101451037862738167250955837389733598"
        "993664809941164205702637090279242767544565229087538682506419718265533447265625e-324",
    };
    for (const std::string& text : cases) {
        char* cEnd = nullptr;
        errno = 0;
        const double theirs = std::strtod(text.c_str(), &cEnd);
        const int theirErrno = errno;
        const char* end = nullptr;
        errno = 0;
        const double ours = StrToD(text.c_str(), &end);
        EXPECT_EQ(Bits(ours), Bits(theirs)) << text;
        EXPECT_EQ(end, cEnd) << text;
        EXPECT_EQ(errno, theirErrno) << text;
    }
}

struct TStrToLCase {
    const char* Text;
    int Base;
};

TEST(StrToL, AgreesWithTheCLibraryInTheCLocale)
{
    const TStrToLCase cases[] = {
        {"42", 10},   {"  -17,3", 10},          {"+0", 10},   {"abc", 10},   {"", 10},
        {"-", 10},    {"12abc", 10},            {"1.5", 10},  {"0x1A", 16},  {"0x", 16},
        {"0xZ", 16},  {"0x1A", 10},             {"0x1A", 0},  {"017", 0},    {"09", 0},
        {"zz", 36},   {"101", 2},               {"2", 2},     {"-0x10", 0},  {"007", 10},
        {"9223372036854775807", 10},            {"9223372036854775808", 10},
        {"-9223372036854775808", 10},           {"-9223372036854775809", 10},
        {"99999999999999999999999999999x", 10},
    };
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    for (const auto& c : cases) {
        const char* end = nullptr;
        char* cEnd = nullptr;
        errno = 0;
        const long ours = StrToL(c.Text, &end, c.Base);
        const int ourErrno = errno;
        errno = 0;
        const long theirs = std::strtol(c.Text, &cEnd, c.Base);
        EXPECT_EQ(ours, theirs) << "'" << c.Text << "' base " << c.Base;
        EXPECT_EQ(end, cEnd) << "'" << c.Text << "' base " << c.Base;
        EXPECT_EQ(ourErrno, errno) << "'" << c.Text << "' base " << c.Base;
    }
}

TEST(StrToL, RefusesAnInvalidBase)
{
    const char* text = "12";
    const char* end = nullptr;
    EXPECT_EQ(StrToL(text, &end, 1), 0);
    EXPECT_EQ(end, text);
    EXPECT_EQ(StrToL(text, &end, 37), 0);
    EXPECT_EQ(end, text);
}

struct TTryCase {
    const char* Text;
    bool Ok;
    double Value;
};

TEST(TryStrToFloat, WholeTextMustBeOneNumber)
{
    const TTryCase cases[] = {
        {"2.5", true, 2.5},       {"  -2.5  ", true, -2.5}, {"+1E3", true, 1000.0}, {"1e-3", true, 0.001},
        {".5", true, 0.5},        {"5.", true, 5.0},        {"0", true, 0.0},       {"1e-400", true, 0.0},
        {"0,5", false, 0},        {"", false, 0},           {"   ", false, 0},      {"1e", false, 0},
        {"1e+", false, 0},        {".", false, 0},          {"-", false, 0},        {"2.5x", false, 0},
        {"1 2", false, 0},        {"--1", false, 0},        {"inf", false, 0},      {"nan", false, 0},
        {"0x10", false, 0},       {"1e400", false, 0},      {"1.2.3", false, 0},    {"\t1", false, 0},
    };
    for (const auto& c : cases) {
        double value = -99.0;
        EXPECT_EQ(TryStrToFloat(c.Text, value), c.Ok) << "'" << c.Text << "'";
        if (c.Ok)
            EXPECT_EQ(value, c.Value) << "'" << c.Text << "'";
        else
            EXPECT_EQ(value, -99.0) << "a failure leaves the value: '" << c.Text << "'";
    }
}

TEST(TryStrToFloat, StopsAtAnEmbeddedNul)
{
    double value = 0;
    EXPECT_FALSE(TryStrToFloat(std::string_view("1\0" "2", 3), value));
}

TEST(TryStrToInt, DecimalOnlyWithinRange)
{
    struct {
        const char* Text;
        bool Ok;
        int Value;
    } const cases[] = {
        {"12", true, 12},           {" -3 ", true, -3},          {"+7", true, 7},     {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN}, {"2147483648", false, 0}, {"1.0", false, 0},  {"0x10", false, 0},
        {"", false, 0},             {"+-1", false, 0},           {"++1", false, 0},   {"1 2", false, 0},
    };
    for (const auto& c : cases) {
        int value = -99;
        EXPECT_EQ(TryStrToInt(c.Text, value), c.Ok) << "'" << c.Text << "'";
        EXPECT_EQ(value, c.Ok ? c.Value : -99) << "'" << c.Text << "'";
    }
}

// A Russian locale reads "2.5" as 2 in the C library; ours must not care.
class NumbersInACommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::setlocale(LC_ALL, "ru_RU.UTF-8"))
            GTEST_SKIP() << "ru_RU.UTF-8 is not available (scripts/setup.sh generates it)";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(NumbersInACommaLocale, TheLocaleReallyUsesAComma)
{
    EXPECT_EQ(std::strtod("2.5", nullptr), 2.0);
}

TEST_F(NumbersInACommaLocale, ParsingAndFormattingIgnoreIt)
{
    const char* text = "2.5xyz";
    const char* end = nullptr;
    EXPECT_EQ(StrToD(text, &end), 2.5);
    EXPECT_EQ(end, text + 3);

    const char* letters = "abc";
    EXPECT_EQ(StrToD(letters, &end), 0.0);
    EXPECT_EQ(end, letters);

    EXPECT_EQ(StrToD(" 2"), 2.0);
    EXPECT_EQ(StrToD("0,5", &end), 0.0);
    EXPECT_EQ(StrToL(" 12,3"), 12);

    double value = 0;
    EXPECT_TRUE(TryStrToFloat("0.7", value));
    EXPECT_EQ(value, 0.7);
    EXPECT_FALSE(TryStrToFloat("0,5", value));

    EXPECT_EQ(FloatToStr(0.5), "0.5");
    EXPECT_EQ(FloatToStr(-2.5e-8), "-2.5E-8");
}

} // namespace
