/*
 * Checks the text form of parameter values and the lookups on their tables. ParamText writes the
 * value, and appends a comma and the unit index only when the definition has a unit table.
 * ParseParameterValue reads such text back into Value and Gain. The counting helpers and
 * ChosenUnit walk tables that end in a row with a null name. Make builds each parameter from one
 * row of the static Defs table, so its Def pointer stays valid for the whole run.
 */
#include <gtest/gtest.h>

#include "framework/Parameterdefs.h"

namespace {

const TUnitGain OhmUnits[] = {{"Ом", 1.0}, {"кОм", 1000.0}, {"МОм", 1e6}, {nullptr, 0.0}};
// Every gain in this table is zero, and the test expects IsEnumeration to report that as an
// enumeration. OhmUnits, with real factors, is not one.
const TUnitGain Materials[] = {{"Si", 0.0}, {"Ge", 0.0}, {"GaAs", 0.0}, {nullptr, 0.0}};

// Rows 0 and 1 carry unit tables and row 2 has none. The null row ends the table, so
// CountParamDefs gives 3.
const TParamDef Defs[] = {
    {"Сопротивление", "R", OhmUnits, 1000.0, 1, 0},
    {"Материал", "Mat", Materials, 0.0, 0, 0},
    {"Напряжение", "Uобр", nullptr, 0.7, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

TParameter Make(int row, double value, int gain)
{
    TParameter p;
    p.Def = &Defs[row];
    p.Value = value;
    p.Gain = gain;
    return p;
}

TEST(ParamTextTest, WritesValueAndUnitIndexOnlyWithUnitTable)
{
    EXPECT_EQ(ParamText(Make(0, 1000.0, 1)), "1000,1");
    EXPECT_EQ(ParamText(Make(1, 0.0, 2)), "0,2");
    EXPECT_EQ(ParamText(Make(2, 0.7, 5)), "0.7");
    // A small value is written with an upper-case exponent. Index 0 is still appended because the
    // row has a unit table.
    EXPECT_EQ(ParamText(Make(0, 1.5e-7, 0)), "1.5E-7,0");
}

TEST(ParseParameterValueTest, ReadsNumberAndUnitIndexAsTheFileHoldsThem)
{
    struct Case {
        const char* text;
        double value;
        int gain;
    };
    const Case cases[] = {
        {"200,2", 200.0, 2},
        {"200", 200.0, 9},      // no comma: unit index stays
        {"200 ,2", 200.0, 9},   // the comma must follow the number at once
        {"abc", 0.0, 9},        // no number at all
        {"  -1.5e3,1", -1500.0, 1},
        {"2.5,77", 2.5, 77},    // out of the table: kept as read
        {"1E-5", 1e-5, 9},
    };
    for (const Case& c : cases) {
        // Every case starts from value 123 and index 9. A 9 in the expectations therefore shows
        // that the index was left untouched, while "abc" shows that the value is still
        // overwritten, with 0.
        TParameter p = Make(0, 123.0, 9);
        ParseParameterValue(p, c.text);
        EXPECT_EQ(p.Value, c.value) << c.text;
        EXPECT_EQ(p.Gain, c.gain) << c.text;
    }
}

TEST(ParseParameterValueTest, TextWithoutUnitTableReadsBackUnchanged)
{
    // Fifteen significant digits survive the round trip. Row 2 has no unit table, so the index 4
    // is never written and the reader's own 4 stays.
    TParameter written = Make(2, 0.333333333333333, 4);
    TParameter read = Make(2, 0.0, 4);
    ParseParameterValue(read, ParamText(written).c_str());
    EXPECT_EQ(read.Value, 0.333333333333333);
    EXPECT_EQ(read.Gain, 4);
}

TEST(UnitTableTest, EnumerationAndOutOfRangeIndexNeverIndexTheTable)
{
    EXPECT_TRUE(IsEnumeration(Materials));
    EXPECT_FALSE(IsEnumeration(OhmUnits));
    EXPECT_FALSE(IsEnumeration(nullptr));
    EXPECT_EQ(CountParamDefs(Defs), 3);
    EXPECT_EQ(CountParamDefs(nullptr), 0);
    EXPECT_EQ(CountUnits(OhmUnits), 3);

    EXPECT_STREQ(ChosenUnit(Make(0, 1.0, 2))->Prefix, "МОм");
    // Index 3 equals the count of OhmUnits, so it is out of range, as is -1. Row 2 has no table at
    // all.
    EXPECT_EQ(ChosenUnit(Make(0, 1.0, 3)), nullptr);
    EXPECT_EQ(ChosenUnit(Make(0, 1.0, -1)), nullptr);
    EXPECT_EQ(ChosenUnit(Make(2, 1.0, 0)), nullptr);
}

} // namespace
