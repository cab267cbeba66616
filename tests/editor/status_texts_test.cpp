#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "editor/TSimParamsLogic.h"
#include "editor/TStatusTexts.h"
#include "framework/TScheme.h"
#include "platform/RecordingMessages.h"
#include "simulation/TSimulator.h"

namespace {

TEST(StatusTextsTest, ModelTimeNeverPassesTheDuration)
{
    struct Case {
        double t, duration;
        const char* text;
    };
    const Case cases[] = {
        {0.5, 1.0, "0.5"},
        {0.99999, 1.0, "0.99999"},
        {1.0, 1.0, "1"},
        {1.0000099999, 1.0, "1"}, // the accumulated step overshoots
        {-1.0, 1.0, "0"},         // after the build, before the first step
        {2e-5, 1.0, "2E-5"},
        {0.0, 0.0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModelTimePanelText(c.t, c.duration), c.text) << c.t;
    EXPECT_EQ(ParameterPanelText(1e-5), "1E-5");
    EXPECT_EQ(ParameterPanelText(0.01), "0.01");
}

TEST(NodeHintTest, PotentialOnlyForNodesOfTheLastBuild)
{
    struct Case {
        int node, nodeCount;
        const char* text;
    };
    const Case cases[] = {
        {3, 0, "Узел: 3"}, // before any build
        {3, 4, "Узел: 3 Потенциал: 1.5"},
        {0, 4, "Узел: 0 Потенциал: -0.25"},
        {4, 4, "Узел: 4"},  // a net added after the build
        {-1, 4, "Узел: -1"}, // a wire without net
        {12, 13, "Узел: 12 Потенциал: 1E-7"},
    };
    const auto potential = [](int n) {
        static const std::vector<double> values = {-0.25, 0, 0, 1.5, 0, 0, 0, 0, 0, 0, 0, 0, 1e-7};
        return values.at(static_cast<std::size_t>(n));
    };
    for (const Case& c : cases)
        EXPECT_EQ(NodeHintText(c.node, c.nodeCount, potential), c.text) << c.node;
}

class SimParamsTest : public ::testing::Test {
protected:
    TRecordingMessageService Messages;
    TScopedMessageService Scope{Messages};
    TScheme Scheme;
    TSimulator& Sim = Scheme.Simulator();
    std::array<double, 5> Values() const { return {Sim.T, Sim.h, Sim.pr, Sim.TNC, Sim.GS}; }
};

TEST_F(SimParamsTest, DefaultsShowAsTheClassLibraryWritesThem)
{
    const TSimParamTexts expected = {"1", "1E-5", "1E-7", "1E-6", "0.01"};
    EXPECT_EQ(SimParamTexts(Sim), expected);
}

TEST_F(SimParamsTest, StoresAllFiveOrNone)
{
    struct Case {
        TSimParamTexts texts;
        int firstBad;
        const char* message;  // one error box, naming the field
    };
    const Case cases[] = {
        {{"0,5", "1E-5", "1E-7", "1E-6", "0.01"}, 0, // comma is no separator here
         "Длительность моделирования: «0,5» не является числом."},
        {{"2", "0.00x1", "1E-7", "1E-6", "0.01"}, 1, // a good duration is not kept
         "Шаг моделирования: «0.00x1» не является числом."},
        {{"2", "1E-4", "1E-7", "1E-6", ""}, 4, "Шаг вывода графиков: «» не является числом."},
        {{"2", "1E-4", "", "abc", "0.02"}, 2, // the first bad one is focused
         "Приращение вычисления производной: «» не является числом."},
        // Numbers that Start would refuse are refused here already, with Start's words.
        {{"2", "0", "1E-7", "1E-6", "0.01"}, 1, "Шаг моделирования (h) должен быть конечным числом больше нуля."},
        {{"2", "-1E-5", "1E-7", "1E-6", "0.01"}, 1, "Шаг моделирования (h) должен быть конечным числом больше нуля."},
        {{"2", "1E-5", "1E-7", "1E-6", "0"}, 4, "Шаг вывода графиков (GS) должен быть конечным числом больше нуля."},
        {{"-1", "1E-5", "0", "1E-6", "0.01"}, 0,
         "Длительность моделирования (T) должна быть конечным неотрицательным числом."},
        {{"2", "1E-5", "0", "1E-6", "0.01"}, 2,
         "Приращение вычисления производной (pr) должно быть конечным числом, не равным нулю."},
        {{"2", "1E-5", "1E-7", "-1E-6", "0.01"}, 3, "Точность решения (TNC) должна быть конечным числом больше нуля."},
        {{"1E9", "1E-5", "1E-7", "1E-6", "1"}, 4,
         "Слишком много точек графика: длительность моделирования (T), делённая на шаг вывода графиков (GS), "
         "больше 100000000."},
        {{"1", "1E-320", "1E-7", "1E-6", "0.01"}, 1,
         "Слишком много шагов моделирования: длительность моделирования (T), делённая на шаг моделирования (h), "
         "больше 1000000000000."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const auto before = Values();
        Messages.Clear();
        EXPECT_EQ(StoreSimParams(Sim, c.texts), c.firstBad);
        EXPECT_EQ(Values(), before);
        ASSERT_EQ(Messages.Count(), 1);
        EXPECT_EQ(Messages.Messages[0].Text, c.message);
        EXPECT_EQ(Messages.Messages[0].Flags, MB_ICONERROR);
    }
}

TEST_F(SimParamsTest, ValidTextsAreStoredInEditOrder)
{
    const TSimParamTexts texts = {" 2.5 ", "1e-4", "2E-7", "0.001", "0.05"};
    EXPECT_EQ(StoreSimParams(Sim, texts), -1);
    const std::array<double, 5> expected = {2.5, 1e-4, 2e-7, 0.001, 0.05};
    EXPECT_EQ(Values(), expected);
}

} // namespace
