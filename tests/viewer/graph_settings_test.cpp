#include "viewer/TGraphSettings.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/Numbers.h"
#include "viewer/GraphText.h"

#include "graph_test_support.h"

namespace {

// 100 points at 0.01 with values 0 … 10: X 0 … 0.98999995 step 0.1, Y −0.5 … 10.5 step 1.
TGraphState Ramp() { return OneCurve(::Ramp(100, 0, 10)); }

TEST(GraphSettings, EditsShowTheGraph)
{
    const TSettingsTexts texts = SettingsTexts(Ramp());
    const TSettingsTexts expected = {"0.98999995", "0", "10.5", "-0.5", "0.1", "1", "График",
                                     "Подрисуночная надпись", "X", "Y"};
    EXPECT_EQ(texts, expected);
}

// What a user typed comes back as typed, not as the float's noise; every float reads back
// from its text to itself, which holds the same decimal as the standard library's shortest.
TEST(GraphSettings, NumbersShowTheShortestTextOfTheirFloat)
{
    TGraphState g = Ramp();
    TSettingsTexts typed = SettingsTexts(g);
    typed[seYMax] = "2.625";
    typed[seYMin] = "0.49";
    typed[seXGridStep] = "1e-7";
    ASSERT_FALSE(ApplySettings(g, typed));
    const TSettingsTexts shown = SettingsTexts(g);
    EXPECT_EQ(shown[seYMax], "2.625");
    EXPECT_EQ(shown[seYMin], "0.49");
    EXPECT_EQ(shown[seXGridStep], "1E-7");
    EXPECT_EQ(ShortestFloatText(-3.4028235e38f), "-3.4028235E38");
    EXPECT_EQ(ShortestFloatText(16777216.0f), "16777216");

    // The standard library's shortest text of the float is the oracle: the same decimal.
    std::mt19937 random(7);
    for (int n = 0; n < 20000; ++n) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(f))
            continue;
        const std::string text = ShortestFloatText(f);
        double back = 0;
        ASSERT_TRUE(TryStrToFloat(text, back)) << text;
        ASSERT_EQ(static_cast<float>(back), f) << text;
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, f, std::chars_format::scientific).ptr;
        double shortest = 0;
        std::from_chars(buffer, end, shortest);
        ASSERT_EQ(back, shortest) << text << " and " << std::string(buffer, end);
    }
}

TEST(GraphSettings, LabelsAsTheDialogShowsThem)
{
    EXPECT_STREQ(SettingsFields[seCaption].Label, "Заголовок  графика :");
    EXPECT_STREQ(SettingsFields[seXMin].Label, "Мин.  значение  X:");
    EXPECT_STREQ(SettingsFields[seYTitle].Edit, "Edit10");
}

struct TApplyCase {
    const char* What;
    std::vector<std::pair<TSettingsEdit, const char*>> Changes;
    float XMin, XMax, YMin, YMax, XGridStep, YGridStep;
};

TEST(GraphSettings, ApplyRules)
{
    const TApplyCase cases[] = {
        {"unchanged", {}, 0, 0.98999995f, -0.5f, 10.5f, 0.1f, 1},
        {"new steps", {{seXGridStep, "0.25"}, {seYGridStep, " 2 "}}, 0, 0.98999995f, -0.5f, 10.5f, 0.25f, 2},
        {"zero step keeps the old", {{seXGridStep, "0"}, {seYGridStep, "0.00000000"}}, 0, 0.98999995f, -0.5f, 10.5f, 0.1f, 1},
        {"negative step keeps the old", {{seXGridStep, "-1"}, {seYGridStep, "-0.5"}}, 0, 0.98999995f, -0.5f, 10.5f, 0.1f, 1},
        {"step below float32 keeps the old", {{seXGridStep, "1e-50"}}, 0, 0.98999995f, -0.5f, 10.5f, 0.1f, 1},
        {"new ranges", {{seXMax, "2"}, {seXMin, "1"}, {seYMax, "5"}, {seYMin, "-5"}}, 1, 2, -5, 5, 0.1f, 1},
        {"equal Y keeps the old", {{seYMax, "3"}, {seYMin, "3"}}, 0, 0.98999995f, -0.5f, 10.5f, 0.1f, 1},
        {"equal X keeps the old", {{seXMax, "0.5"}, {seXMin, "0.5"}}, 0, 0.98999995f, -0.5f, 10.5f, 0.1f, 1},
        // Different texts, the same float32.
        {"equal as float32", {{seXMax, "1"}, {seXMin, "1.00000001"}}, 0, 0.98999995f, -0.5f, 10.5f, 0.1f, 1},
        {"reversed Y turns it upside down", {{seYMax, "0"}, {seYMin, "10"}}, 0, 0.98999995f, 10, 0, 0.1f, 1},
        {"reversed X", {{seXMax, "0"}, {seXMin, "1"}}, 1, 0, -0.5f, 10.5f, 0.1f, 1},
        {"exponent form", {{seYMax, "1.5E2"}}, 0, 0.98999995f, -0.5f, 150, 0.1f, 1},
    };
    for (const auto& c : cases) {
        TGraphState g = Ramp();
        TSettingsTexts texts = SettingsTexts(g);
        for (const auto& [field, text] : c.Changes)
            texts[field] = text;
        EXPECT_FALSE(ApplySettings(g, texts).has_value()) << c.What;
        EXPECT_EQ(g.XMin, c.XMin) << c.What;
        EXPECT_EQ(g.XMax, c.XMax) << c.What;
        EXPECT_EQ(g.YMin, c.YMin) << c.What;
        EXPECT_EQ(g.YMax, c.YMax) << c.What;
        EXPECT_FLOAT_EQ(g.XGridStep, c.XGridStep) << c.What;
        EXPECT_FLOAT_EQ(g.YGridStep, c.YGridStep) << c.What;
    }
}

TEST(GraphSettings, TextsAreTakenAndTheFileMessageGoes)
{
    TGraphState g = Ramp();
    g.FileMessage = "Файл graf.grp повреждён";
    TSettingsTexts texts = SettingsTexts(g);
    texts[seCaption] = "Пуск двигателя";
    texts[seCaptionText] = "Рис. 1";
    texts[seXTitle] = "t, с";
    texts[seYTitle] = "w, 1/с";
    ASSERT_FALSE(ApplySettings(g, texts).has_value());
    EXPECT_EQ(g.Caption, "Пуск двигателя");
    EXPECT_EQ(g.CaptionText, "Рис. 1");
    EXPECT_EQ(g.XTitle, "t, с");
    EXPECT_EQ(g.YTitle, "w, 1/с");
    EXPECT_EQ(g.PanelText(), "Рис. 1");
}

TEST(GraphSettings, ABadNumberNamesItsFieldAndChangesNothing)
{
    struct TCase {
        const char* What;
        TSettingsEdit Field;
        const char* Text;
        const char* Message;
    };
    const TCase cases[] = {
        {"comma", seYMax, "0,5", "Поле \"Макс. значение Y\": \"0,5\" не является числом"},
        {"empty", seXMin, "", "Поле \"Мин. значение X\": \"\" не является числом"},
        {"word", seYGridStep, "шаг", "Поле \"Шаг масштабной сетки по Y\": \"шаг\" не является числом"},
        {"cut exponent", seXGridStep, "1e", "Поле \"Шаг масштабной сетки по X\": \"1e\" не является числом"},
        {"beyond float32", seYMin, "-1e39", "Поле \"Мин. значение Y\": число -1e39 слишком велико"},
    };
    for (const auto& c : cases) {
        TGraphState g = Ramp();
        TSettingsTexts texts = SettingsTexts(g);
        // Everything else changed and valid: none of it may be applied.
        texts[seXMax] = "5";
        texts[seXGridStep] = "0.5";
        texts[seCaptionText] = "новая";
        texts[c.Field] = c.Text;
        const auto error = ApplySettings(g, texts);
        ASSERT_TRUE(error.has_value()) << c.What;
        EXPECT_EQ(error->Field, c.Field) << c.What;
        EXPECT_EQ(error->Message, c.Message) << c.What;
        EXPECT_EQ(g.XMax, 0.98999995f) << c.What;
        EXPECT_FLOAT_EQ(g.XGridStep, 0.1f) << c.What;
        EXPECT_EQ(g.CaptionText, "Подрисуночная надпись") << c.What;
    }
}

TEST(GraphSettings, ARangeTooSmallToScaleIsRefused)
{
    TGraphState g = Ramp();
    TSettingsTexts texts = SettingsTexts(g);
    texts[seYMax] = "1e-37";
    texts[seYMin] = "0";
    auto error = ApplySettings(g, texts);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Field, seYMax);
    EXPECT_EQ(error->Message, "Слишком малый диапазон значений Y: поле \"Макс. значение Y\"");
    EXPECT_EQ(g.YMax, 10.5f);

    texts = SettingsTexts(g);
    texts[seXMax] = "1";
    texts[seXMin] = "0.99999994"; // the float just below 1: one float32 step is still drawable
    EXPECT_FALSE(ApplySettings(g, texts).has_value());
    EXPECT_EQ(g.XMin, 0.99999994f);
}

TEST(GraphSettings, DefaultsRestoreRangesAndStepsOnly)
{
    TGraphState g = Ramp();
    TSettingsTexts texts = SettingsTexts(g);
    texts[seXMax] = "0.5";
    texts[seYMin] = "3";
    texts[seXGridStep] = "0.05";
    texts[seYGridStep] = "0.5";
    texts[seXTitle] = "t";
    ASSERT_FALSE(ApplySettings(g, texts).has_value());
    g.ShowScale = false;
    RestoreDefaults(g);
    EXPECT_EQ(g.XMax, 0.98999995f);
    EXPECT_EQ(g.XMin, 0.0f);
    EXPECT_EQ(g.YMin, -0.5f);
    EXPECT_EQ(g.YMax, 10.5f);
    EXPECT_FLOAT_EQ(g.XGridStep, 0.1f);
    EXPECT_FLOAT_EQ(g.YGridStep, 1.0f);
    EXPECT_EQ(g.XTitle, "t");
    EXPECT_FALSE(g.ShowScale);
}

} // namespace
