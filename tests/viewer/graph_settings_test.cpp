#include "viewer/TGraphSettings.h"

#include <gtest/gtest.h>

#include <vector>

#include "graph_test_support.h"

namespace {

// 100 points at 0.01 with values 0 … 10: X 0 … 0.98999995 step 0.1, Y −0.5 … 10.5 step 1.
TGraphState Ramp() { return OneCurve(::Ramp(100, 0, 10)); }

TEST(GraphSettings, EditsShowTheGraph)
{
    const TSettingsTexts texts = SettingsTexts(Ramp());
    const TSettingsTexts expected = {"0.98999995", "0.00000000", "10.50000000", "-0.50000000", "0.10000000",
                                     "1.00000000", "График", "Подрисуночная надпись", "X", "Y"};
    EXPECT_EQ(texts, expected);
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
