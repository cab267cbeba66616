#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BlockTestKit.h"
#include "blocks/Ttfparams.h"
#include "blocks/Ttransferfunction.h"
#include "platform/RecordingMessages.h"

namespace {

std::vector<double> Entries(const TMatrix<double>& v)
{
    std::vector<double> out;
    for (int i = 0; i < v.Count(); ++i)
        out.push_back(v(i));
    return out;
}

struct TAcceptCase {
    const char* Factor;
    const char* Num;
    const char* Den;
    const char* IC;
    double K;
    std::vector<double> NumOut, DenOut, ICOut;
};

const TAcceptCase AcceptCases[] = {
    {"1", "1", "1 1", "", 1, {1}, {1, 1}, {}},
    {" 2.5 ", "1 0", "1 1", "0.5", 2.5, {1, 0}, {1, 1}, {0.5}},
    // Leading zeros of the denominator go; the numerator then keeps as many trailing
    // entries as the denominator has; the initial values as many as well.
    {"1", "3 4 5", "0 0 2 1", "1 2 3", 1, {4, 5}, {2, 1}, {1, 2}},
    {"1", "0 0 1", "1 2 1", "", 1, {1}, {1, 2, 1}, {}},
    // An all-zero numerator stays a single 0: W = 0, and the fraction still shows it.
    {"1", "0 0", "1 1", "", 1, {0}, {1, 1}, {}},
    {"1", "", "1 1", "", 1, {0}, {1, 1}, {}},
    {"-4", "2", "5", "", -4, {2}, {5}, {}},
    {"1E-3", "  1   2 ", "1  3  2", "", 0.001, {1, 2}, {1, 3, 2}, {}},
};

class TFParamsTest : public ::testing::Test {
protected:
    TRecordingMessageService messages;
    TScopedMessageService scoped{messages};
};

TEST_F(TFParamsTest, AcceptNormalisesTheFourFields)
{
    for (const TAcceptCase& c : AcceptCases) {
        SCOPED_TRACE(std::string(c.Num) + " / " + c.Den);
        TTFParams params;
        params.Edits[TTFParams::tfFactor] = c.Factor;
        params.Edits[TTFParams::tfNumerator] = c.Num;
        params.Edits[TTFParams::tfDenumerator] = c.Den;
        params.Edits[TTFParams::tfIC] = c.IC;
        ASSERT_TRUE(params.Accept());
        EXPECT_TRUE(params.Accepted);
        EXPECT_EQ(params.K, c.K);
        EXPECT_EQ(Entries(params.Num), c.NumOut);
        EXPECT_EQ(Entries(params.Den), c.DenOut);
        EXPECT_EQ(Entries(params.IC), c.ICOut);
    }
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(TFParamsTest, RefusesTheFirstBadFieldWithAMessage)
{
    struct Case {
        const char* Factor;
        const char* Num;
        const char* Den;
        const char* IC;
        TTFParams::TField Bad;
        const char* Message;
    };
    const Case cases[] = {
        {"abc", "1", "1 1", "", TTFParams::tfFactor, "Коэффициент: «abc» не является числом."},
        {"0,5", "1", "1 1", "", TTFParams::tfFactor, "Коэффициент: «0,5» не является числом."},
        {"", "1", "1 1", "", TTFParams::tfFactor, "Коэффициент: «» не является числом."},
        {"1e999", "1", "1 1", "", TTFParams::tfFactor, "Коэффициент: «1e999» не является числом."},
        {"1", "1 x", "1 1", "", TTFParams::tfNumerator, "Числитель: «x» не является числом."},
        {"1", "1", "1 1,5", "", TTFParams::tfDenumerator, "Знаменатель: «1,5» не является числом."},
        {"1", "1", "1 1", "0 nan", TTFParams::tfIC, "Начальные значения: «nan» не является числом."},
        {"1", "1", "", "", TTFParams::tfDenumerator, "Знаменатель не может быть пустым или нулевым."},
        {"1", "1", "0 0 0", "", TTFParams::tfDenumerator, "Знаменатель не может быть пустым или нулевым."},
        // Several bad fields: the first in the dialog's order is named.
        {"x", "y", "0", "z", TTFParams::tfFactor, "Коэффициент: «x» не является числом."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Factor) + " | " + c.Num + " | " + c.Den + " | " + c.IC);
        messages.Clear();
        TTFParams params;
        params.Edits[TTFParams::tfFactor] = c.Factor;
        params.Edits[TTFParams::tfNumerator] = c.Num;
        params.Edits[TTFParams::tfDenumerator] = c.Den;
        params.Edits[TTFParams::tfIC] = c.IC;
        TTFParams::TField bad = TTFParams::tfIC;
        if (c.Bad == TTFParams::tfIC)
            bad = TTFParams::tfFactor;
        EXPECT_FALSE(params.Accept(&bad));
        EXPECT_FALSE(params.Accepted);
        EXPECT_EQ(bad, c.Bad);
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(messages.Messages[0].Text, c.Message);
        EXPECT_EQ(messages.Messages[0].Flags, MB_ICONERROR);
    }
}

class TFEditParamsTest : public TFParamsTest {
protected:
    TScheme scheme;
};

TEST_F(TFEditParamsTest, WithoutARunnerNothingHappens)
{
    auto* tf = Make<TTransferFunction>(scheme, "TTransferFunction");
    tf->EditParams();
    EXPECT_EQ(tf->K, 1.0);
    EXPECT_EQ(Entries(tf->Den), (std::vector<double>{1, 1}));
}

TEST_F(TFEditParamsTest, OnlyTheBlocksOwnSchemeOpensItsDialog)
{
    TScheme other;
    int shown = 0;
    other.Dialogs.Set<TTFParams>([&](TTFParams&) {
        ++shown;
        return false;
    });
    Make<TTransferFunction>(scheme, "TTransferFunction")->EditParams();
    EXPECT_EQ(shown, 0);
    Make<TTransferFunction>(other, "TTransferFunction")->EditParams();
    EXPECT_EQ(shown, 1);
}

TEST_F(TFEditParamsTest, TheDialogOpensWithTheBlocksTexts)
{
    auto* tf = Make<TTransferFunction>(scheme, "TTransferFunction");
    tf->K = 0.25;
    tf->IC = *TTransferFunction::ParseCoefficients("1.5 -2");
    std::vector<std::string> shown;
    scheme.Dialogs.Set<TTFParams>([&](TTFParams& params) {
        shown.assign(std::begin(params.Edits), std::end(params.Edits));
        return false;
    });
    tf->EditParams();
    EXPECT_EQ(shown, (std::vector<std::string>{"0.25", "1", "1 1", "1.5 -2"}));
}

TEST_F(TFEditParamsTest, ABadGainLosesNoEditAndCancelChangesNothing)
{
    auto* tf = Make<TTransferFunction>(scheme, "TTransferFunction");
    // The user types all four fields with a bad gain, is told, corrects the gain, and OK
    // takes everything he typed.
    scheme.Dialogs.Set<TTFParams>([](TTFParams& params) {
        params.Edits[TTFParams::tfFactor] = "2,5";
        params.Edits[TTFParams::tfNumerator] = "3";
        params.Edits[TTFParams::tfDenumerator] = "1 2 1";
        params.Edits[TTFParams::tfIC] = "0.5";
        TTFParams::TField bad = TTFParams::tfIC;
        if (params.Accept(&bad))
            return true;
        EXPECT_EQ(bad, TTFParams::tfFactor);
        params.Edits[bad] = "2.5";
        return params.Accept();
    });
    tf->EditParams();
    EXPECT_EQ(tf->K, 2.5);
    EXPECT_EQ(Entries(tf->Num), std::vector<double>{3});
    EXPECT_EQ(Entries(tf->Den), (std::vector<double>{1, 2, 1}));
    EXPECT_EQ(Entries(tf->IC), std::vector<double>{0.5});
    EXPECT_EQ(messages.Count(), 1);

    // Cancel after typing: the block keeps its values.
    scheme.Dialogs.Set<TTFParams>([](TTFParams& params) {
        params.Edits[TTFParams::tfFactor] = "9";
        return false;
    });
    tf->EditParams();
    EXPECT_EQ(tf->K, 2.5);
    // A runner that closes with OK without the checks takes nothing either.
    scheme.Dialogs.Set<TTFParams>([](TTFParams& params) {
        params.Edits[TTFParams::tfDenumerator] = "0";
        return true;
    });
    tf->EditParams();
    EXPECT_EQ(Entries(tf->Den), (std::vector<double>{1, 2, 1}));
}

} // namespace
