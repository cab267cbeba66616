#include "viewer/GraphText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

namespace {

struct TTextCase {
    double Value;
    int Precision;
    const char* Text;
};

TEST(GraphText, GeneralFormatWithFewDigits)
{
    const TTextCase cases[] = {
        {0.1, 3, "0.1"},          {1.1, 3, "1.1"},           {100, 3, "100"},
        {1000, 3, "1E3"},         {1234, 3, "1.23E3"},       {999.6, 3, "1E3"},
        {0.0001, 3, "0.0001"},    {0.00001, 3, "1E-5"},      {2.5e-7, 3, "2.5E-7"},
        {-2, 3, "-2"},            {-0.6, 3, "-0.6"},         {0.30000000447, 3, "0.3"},
        {1.0 / 3, 3, "0.333"},    {0, 3, "0"},               {0.60000000894, 8, "0.60000001"},
        {12345678, 8, "12345678"}, {123456789, 8, "1.2345679E8"}, {0.5, 8, "0.5"},
        {-1e20, 8, "-1E20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatGeneral(c.Value, c.Precision), c.Text) << c.Value << " at " << c.Precision;
}

TEST(GraphText, FixedFormatOfTheSettingsDialog)
{
    const struct {
        double Value;
        const char* Text;
    } cases[] = {
        {0.98999995f, "0.98999995"},  {10.5, "10.50000000"},       {-0.5, "-0.50000000"},
        {0, "0.00000000"},            {0.1f, "0.10000000"},        {1, "1.00000000"},
        {1234.5678, "1234.56780000"}, {12345678, "12345678.00000000"}, {123456789, "1.2345679E8"},
        {1e-9, "0.00000000"},         {-1e-9, "0.00000000"},       {0.000123456789, "0.00012346"},
        {9.999999999, "10.00000000"}, {99999999.5, "1E8"},         {3.15f, "3.15000010"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.Value, 8, 8), c.Text) << c.Value;
}

TEST(GraphText, ReadoutHasSixDecimals)
{
    EXPECT_EQ(FormatReadout(94.0 / 189.0, 10), "X = 0.497354    Y = 10.000000");
    EXPECT_EQ(FormatReadout(-0.5, 1234.5678916), "X = -0.500000    Y = 1234.567892");
}

TEST(GraphText, FloatsReadAsTheDecimalsTheyStandFor)
{
    EXPECT_EQ(DecimalOfFloat(0.2f), 0.2);
    EXPECT_EQ(DecimalOfFloat(0.1f), 0.1);
    EXPECT_EQ(DecimalOfFloat(2.5e-7f), 2.5e-7);
    EXPECT_EQ(DecimalOfFloat(1.0f), 1.0);
    EXPECT_EQ(FormatGeneral(3 * DecimalOfFloat(0.2f), 8), "0.6");
}

// Qt puts the user's locale into the C library at start; a comma locale must change nothing.
TEST(GraphText, TextIgnoresACommaLocale)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8"))
        GTEST_SKIP() << "no ru_RU.UTF-8 locale";
    const std::string general = FormatGeneral(0.25, 3);
    const std::string fixed = FormatFixed(-0.5, 8, 8);
    const std::string readout = FormatReadout(0.5, 1.25);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(general, "0.25");
    EXPECT_EQ(fixed, "-0.50000000");
    EXPECT_EQ(readout, "X = 0.500000    Y = 1.250000");
}

} // namespace
