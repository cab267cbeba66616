#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "BlockTestKit.h"
#include "blocks/Tconst.h"
#include "blocks/Tgpsp.h"
#include "blocks/Tramp.h"
#include "blocks/Tsinusoid.h"
#include "blocks/Tstep.h"
#include "framework/TProducer.h"
#include "platform/RecordingMessages.h"
#include "simulation/TSimulator.h"

namespace {

struct TOutputCase {
    const char* ClassName;
    std::vector<TParamSetting> Params;
    double Time;
    double Expected;
    TValueType Type;
};

constexpr double TwoPi = 6.283185307179586;

// The trapezoid whose pieces all last 0.1 s but the top (0.2 s), its negative pulse from 0.6 s.
const std::vector<TParamSetting> Trapezoid = {{"tp1", 0.1}, {"tp2", 0.1}, {"L1", 0.2}, {"tp3", 0.1},
                                              {"to1", 0.6}, {"to2", 0.1}, {"L2", 0.1}, {"to3", 0.1}};
// A positive pulse of 2 from 0.1 s and a negative one of 3 from 0.5 s, both 0.2 s long.
const std::vector<TParamSetting> TwoPulses = {{"A1", 2}, {"t1", 0.1}, {"L1", 0.2}, {"A2", 3}, {"t2", 0.5}, {"L2", 0.2}};
// Edges of no duration: plain jumps.
const std::vector<TParamSetting> SteepTrapezoid = {{"tp1", 0.25}, {"tp2", 0.0}, {"L1", 0.25}, {"tp3", 0.0},
                                                   {"to1", 0.6},  {"to2", 0.0}, {"L2", 0.2},  {"to3", 0.0}};

// Values worked by hand from the output functions; degrees and hertz are given in SI, the
// pulses at 1 Гц unless a case gives its frequency.
const TOutputCase OutputCases[] = {
    {"TStep", {{"h", 2.0}, {"t", 0.5}}, 0.5, 0.0, Dynamic},
    {"TStep", {{"h", 2.0}, {"t", 0.5}}, 0.50001, 2.0, Dynamic},
    {"TStep", {{"h", 2.0}, {"t", 0.5}}, -1.0, 0.0, Dynamic},
    // No delay: the height from time 0 on, where the function alone would still give 0.
    {"TStep", {{"h", 2.0}, {"t", 0.0}}, 0.0, 2.0, Static},
    {"TStep", {{"h", -3.0}, {"t", -0.1}}, 0.0, -3.0, Static},
    {"TRamp", {{"h", 3.0}, {"t", 0.2}}, 1.2, 3.0, Dynamic},
    {"TRamp", {{"h", 3.0}, {"t", 0.2}}, 0.2, 0.0, Dynamic},
    {"TRamp", {{"h", 3.0}, {"t", 0.0}}, 0.0, 0.0, Dynamic},
    {"TRamp", {{"h", 3.0}, {"t", 0.0}}, 0.5, 1.5, Dynamic},
    // A negative delay: the ramp is under way when the run starts.
    {"TRamp", {{"h", 2.0}, {"t", -0.5}}, 0.0, 1.0, Dynamic},
    {"TRamp", {{"h", 2.0}, {"t", -0.5}}, 1.0, 3.0, Dynamic},
    {"TSinusoid", {}, 0.25, 1.0, Dynamic},
    {"TSinusoid", {}, 0.125, 0.70710678118654752, Dynamic},
    {"TSinusoid", {{"phi", 90 * 0.017453292519943295}}, 0.0, 1.0, Dynamic},
    {"TSinusoid", {{"A", 2.0}, {"w", 1.0}}, 0.5, 0.95885107720840600, Dynamic},
    {"TConst", {{"K", -4.0}}, 0.3, -4.0, Dynamic},
    {"TConst", {}, 0.0, 1.0, Dynamic},
    // Both pulses cover the whole period: the positive one wins; edges themselves give 0.
    {"TGRI", {}, 0.0, 0.0, Dynamic},
    {"TGRI", {}, 0.5, 1.0, Dynamic},
    {"TGRI", {}, 1.0, 0.0, Dynamic},
    {"TGRI", TwoPulses, 0.05, 0.0, Dynamic},
    {"TGRI", TwoPulses, 0.2, 2.0, Dynamic},
    {"TGRI", TwoPulses, 0.6, -3.0, Dynamic},
    {"TGRI", TwoPulses, 0.4, 0.0, Dynamic},
    // Each piece starts where the one before ends, so a corner takes the level it starts.
    {"TTrap", Trapezoid, 0.15, 0.5, Dynamic},
    {"TTrap", Trapezoid, 0.2, 1.0, Dynamic},
    {"TTrap", Trapezoid, 0.3, 1.0, Dynamic},
    {"TTrap", Trapezoid, 0.45, 0.5, Dynamic},
    {"TTrap", Trapezoid, 0.55, 0.0, Dynamic},
    {"TTrap", Trapezoid, 0.65, -0.5, Dynamic},
    {"TTrap", Trapezoid, 0.7, -1.0, Dynamic},
    {"TTrap", Trapezoid, 0.85, -0.5, Dynamic},
    {"TTrap", Trapezoid, 0.95, 0.0, Dynamic},
    // The defaults: the period is shorter than the leading edge, a rising sawtooth.
    {"TTrap", {}, 0.25, 0.25, Dynamic},
    {"TTrap", SteepTrapezoid, 0.2, 0.0, Dynamic},
    {"TTrap", SteepTrapezoid, 0.25, 1.0, Dynamic},
    {"TTrap", SteepTrapezoid, 0.6, -1.0, Dynamic},
    {"TTrap", SteepTrapezoid, 0.9, 0.0, Dynamic},
    // The peaks belong to the pieces that reach them.
    {"TTreu", {{"A1", 2}}, 0.125, 1.0, Dynamic},
    {"TTreu", {{"A1", 2}}, 0.25, 2.0, Dynamic},
    {"TTreu", {{"A1", 2}}, 0.5, 0.0, Dynamic},
    {"TTreu", {{"A1", 2}}, 0.75, -2.0, Dynamic},
    {"TTreu", {{"A1", 2}}, 0.875, -1.0, Dynamic},
    {"TTreu", {{"A1", 2}}, 1.25, 2.0, Dynamic},
    {"TPilaP", {}, 0.25, 0.25, Dynamic},
    {"TPilaO", {}, 0.25, 0.75, Dynamic},
    {"TPilaP", {{"w", 2 * TwoPi}}, 0.3, 0.6, Dynamic},
    {"TPilaO", {{"A1", 4}, {"w", 2 * TwoPi}}, 0.3, 1.6, Dynamic},
    {"TAngel", {{"wA", 2 * TwoPi}}, 0.6, 0.19999999999999996, Dynamic},
    {"TAngel", {{"AA", 3}}, 2.25, 0.75, Dynamic},
    // Before time 0 the count of periods is taken as a magnitude.
    {"TAngel", {}, -1.5, -2.5, Dynamic},
};

TEST(GeneratorOutputTest, FollowModelTimeAsTheOutputFunctionsGive)
{
    for (const TOutputCase& c : OutputCases) {
        SCOPED_TRACE(std::string(c.ClassName) + " at " + std::to_string(c.Time));
        TScheme scheme;
        auto* block = Make<TProducer>(scheme, c.ClassName);
        ASSERT_NE(block, nullptr);
        SetParams(*block, c.Params);
        block->PrepareSimulation();
        const TValue value = block->GetOutputValue();
        EXPECT_EQ(value.Type, c.Type);
        scheme.Simulator().ModelTime = c.Time;
        EXPECT_NEAR(value.GetValue(), c.Expected, 1e-15);
    }
}

TEST(GeneratorOutputTest, ParametersHaveTheirUnitsAndDefaults)
{
    struct Case {
        const char* ClassName;
        const char* Name;
        const char* Caption;
        double Default;
        int Gain;
        const char* DefaultUnit;  // null: no unit table
    };
    const Case cases[] = {
        {"TSinusoid", "A", "Амплитуда", 1.0, 0, nullptr},
        {"TSinusoid", "w", "Частота", 6.283185307179586, 1, "Гц"},
        {"TSinusoid", "phi", "Начальная фаза", 0.0, 0, "рад"},
        {"TStep", "h", "Величина ступеньки", 1.0, 0, nullptr},
        {"TStep", "t", "Задержка", 0.0, 0, "с"},
        {"TRamp", "h", "Коэффициент", 1.0, 0, nullptr},
        {"TRamp", "t", "Задержка", 0.0, 0, "с"},
        {"TConst", "K", "Значение константы", 1.0, 0, nullptr},
        {"TGPSP", "max", "Максимальное значение", 1.0, 0, nullptr},
        {"TGPSP", "min", "Минимальное значение ", 1.0, 0, nullptr},
        {"TGPSP", "T1", "Период, мс", 1.0, 0, nullptr},
        {"TGRI", "A1", "Амплитуда полож.имп.", 1.0, 0, nullptr},
        {"TGRI", "t1", "Задержка полож.имп.", 0.0, 0, "с"},
        {"TGRI", "L1", "Длительность полож.имп.", 1.0, 0, "с"},
        {"TGRI", "A2", "Амплитуда отр.имп.", 1.0, 0, nullptr},
        {"TGRI", "t2", "Задержка отр.имп.", 0.0, 0, "с"},
        {"TGRI", "L2", "Длительность отр.имп.", 1.0, 0, "с"},
        {"TGRI", "w", "Частота", 6.283185307179586, 1, "Гц"},
        {"TTrap", "A1", "Амплитуда полож.имп.", 1.0, 0, nullptr},
        {"TTrap", "tp1", "Задержка полож.имп.", 0.0, 0, "с"},
        {"TTrap", "tp2", "Длительность передн. фронта", 1.0, 0, "с"},
        {"TTrap", "L1", "Длительность вершины", 1.0, 0, "с"},
        {"TTrap", "tp3", "Длительность задн. фронта", 1.0, 0, "с"},
        {"TTrap", "A2", "Амплитуда отр.имп.", 1.0, 0, nullptr},
        {"TTrap", "to1", "Задержка отр.имп.", 4.0, 0, "с"},
        {"TTrap", "to2", "Длительность передн. фронта", 1.0, 0, "с"},
        {"TTrap", "L2", "Длительность вершины", 1.0, 0, "с"},
        {"TTrap", "to3", "Длительность задн. фронта", 1.0, 0, "с"},
        {"TTrap", "w", "Частота", 6.283185307179586, 1, "Гц"},
        {"TTreu", "A1", "Амплитуда ", 1.0, 0, nullptr},
        {"TTreu", "w", "Частота", 6.283185307179586, 1, "Гц"},
        {"TPilaP", "A1", "Амплитуда ", 1.0, 0, nullptr},
        {"TPilaP", "w", "Частота", 6.283185307179586, 1, "Гц"},
        {"TPilaO", "A1", "Амплитуда ", 1.0, 0, nullptr},
        {"TPilaO", "w", "Частота", 6.283185307179586, 1, "Гц"},
        {"TAngel", "AA", "Амплитуда", 1.0, 0, nullptr},
        {"TAngel", "wA", "Частота", 6.283185307179586, 1, "Гц"},
        {"TLimit", "H", "Верхний предел", 1.0, 0, nullptr},
        {"TLimit", "L", "Нижний предел", -1.0, 0, nullptr},
        {"TDeadBand", "L", "Левая зона", -1.0, 0, nullptr},
        {"TDeadBand", "R", "Правая зона", 1.0, 0, nullptr},
        {"TRelay", "H", "Верхний предел", 1.0, 0, nullptr},
        {"TRelay", "L", "Нижний предел", -1.0, 0, nullptr},
        {"TDeadLimit", "ld", "Левая зона", -1.0, 0, nullptr},
        {"TDeadLimit", "rd", "Правая зона", 1.0, 0, nullptr},
        {"TDeadLimit", "hl", "Верхний предел", 1.0, 0, nullptr},
        {"TDeadLimit", "ll", "Нижний предел", -1.0, 0, nullptr},
        {"TGisteresis", "H_x", "Верхний предел по X", 1.0, 0, nullptr},
        {"TGisteresis", "L_x", "Нижний предел по X", -1.0, 0, nullptr},
        {"TGisteresis", "H_y", "Верхний предел по Y", 1.0, 0, nullptr},
        {"TGisteresis", "L_y", "Нижний предел по Y", -1.0, 0, nullptr},
        {"TSyncGPN", "Kr", "Крутизна ", 1.0, 1, "В/с"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ClassName) + "." + c.Name);
        TScheme scheme;
        TBaseElement* block = CreateElementByClassName(scheme, c.ClassName, BlockKinds());
        ASSERT_NE(block, nullptr);
        const TParameter* p = block->FindParam(c.Name);
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->Def->Description, c.Caption);
        EXPECT_EQ(p->Value, c.Default);
        EXPECT_EQ(p->Gain, c.Gain);
        EXPECT_EQ(p->Def->ModelMask, 0);
        if (c.DefaultUnit)
            EXPECT_STREQ(p->Def->Units[p->Gain].Prefix, c.DefaultUnit);
        else
            EXPECT_EQ(p->Def->Units, nullptr);
        EXPECT_EQ(block->DataBase, nullptr);
        EXPECT_EQ(block->ModelParamDefs, nullptr);
    }
}

TEST(GeneratorOutputTest, CopiesTakenBeforeTheRunStayWhenParametersChangeDuringIt)
{
    TScheme scheme;
    auto* sine = Make<TSinusoid>(scheme, "TSinusoid");
    ASSERT_NE(sine, nullptr);
    sine->PrepareSimulation();
    const TValue value = sine->GetOutputValue();
    SetParam(*sine, "A", 5.0);
    scheme.Simulator().ModelTime = 0.25;
    EXPECT_NEAR(value.GetValue(), 1.0, 1e-15);
}

// The random staircase, with a seed of the test's own.
class GPSPTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scheme.SeedSource = [] { return std::uint64_t{12345}; };
    }

    TGPSP* MakeGPSP(double max, double min, double periodMs)
    {
        auto* block = Make<TGPSP>(scheme, "TGPSP");
        SetParam(*block, "max", max);
        SetParam(*block, "min", min);
        SetParam(*block, "T1", periodMs);
        return block;
    }

    double At(TGPSP& block, double time)
    {
        block.Scheme.Simulator().ModelTime = time;
        return block.GetOutputValue().GetValue();
    }

    // A run's start: prepared, then evaluated once by the build's dump at model time -1.
    void Start(TGPSP& block)
    {
        block.PrepareSimulation();
        At(block, -1.0);
    }

    // The run's start, then one evaluation per period from time 0 on.
    std::vector<double> Run(TGPSP& block, int periods, double periodMs)
    {
        Start(block);
        std::vector<double> values;
        for (int k = 0; k < periods; ++k) {
            const double start = k * periodMs * 0.001;
            const double first = At(block, start);
            // Every later evaluation in the period gives the held value.
            EXPECT_EQ(At(block, start + periodMs * 0.0004), first);
            EXPECT_EQ(At(block, start), first);
            values.push_back(first);
        }
        return values;
    }

    TScheme scheme;
};

bool OnThousandthGrid(double v)
{
    const double k = v * 1000.0;
    return std::fabs(k - std::round(k)) < 1e-6 * std::max(1.0, std::fabs(k));
}

TEST_F(GPSPTest, DefaultsGiveOneInEveryPeriod)
{
    TGPSP* block = MakeGPSP(1.0, 1.0, 1.0);
    for (double v : Run(*block, 50, 1.0))
        EXPECT_EQ(v, 1.0);
}

TEST_F(GPSPTest, ValuesLieOnTheGridBetweenTheLimitsGivenInEitherOrder)
{
    struct Case {
        double Max, Min;
        double Low, High;
    };
    const Case cases[] = {
        {1.0, 0.0, 0.0, 1.0},
        {0.0, 1.0, 0.0, 1.0},           // the limits swapped
        {0.0, 0.001, 0.0, 0.001},       // min one step above max
        {-2.0, -2.5, -2.5, -2.0},
        {3e6, -3e6, -3e6, 3e6},         // more thousandths than 32 bits hold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Max) + " / " + std::to_string(c.Min));
        TGPSP* block = MakeGPSP(c.Max, c.Min, 1.0);
        std::set<double> seen;
        for (double v : Run(*block, 400, 1.0)) {
            EXPECT_GE(v, c.Low - 1e-9);
            EXPECT_LE(v, c.High + 1e-9);
            EXPECT_TRUE(OnThousandthGrid(v)) << v;
            seen.insert(v);
        }
        EXPECT_GT(seen.size(), 1u);
    }
}

TEST_F(GPSPTest, WideRangesReachBeyondThirtyTwoBitThousandths)
{
    TGPSP* block = MakeGPSP(3e6, -3e6, 1.0);
    int beyond = 0;
    for (double v : Run(*block, 200, 1.0))
        if (std::fabs(v) > 2147483.647 * 0.001)
            ++beyond;
    // Uniform over ±3e6: practically every draw lies beyond ±2147.48.
    EXPECT_GT(beyond, 190);
}

TEST_F(GPSPTest, FirstPeriodOfEveryRunDrawsWithinItsLimits)
{
    // Periods longer than a second put the dump's evaluation (model time -1) in period 0.
    TGPSP* block = MakeGPSP(5.0, 5.0, 2000.0);
    Start(*block);
    EXPECT_EQ(At(*block, 0.0), 5.0);
    EXPECT_EQ(At(*block, 1.5), 5.0);
    // The next run starts in period 0 again and must not carry the old value.
    SetParam(*block, "max", 7.0);
    SetParam(*block, "min", 7.0);
    Start(*block);
    EXPECT_EQ(At(*block, 0.0), 7.0);
}

TEST_F(GPSPTest, BlocksShareOneGeneratorAndASeedRepeatsTheRun)
{
    TGPSP* a = MakeGPSP(1000.0, 0.0, 1.0);
    TGPSP* b = MakeGPSP(1000.0, 0.0, 1.0);
    a->PrepareSimulation();
    b->PrepareSimulation();
    std::vector<double> first;
    std::vector<double> second;
    for (int k = 0; k < 20; ++k) {
        first.push_back(At(*a, k * 0.001));
        second.push_back(At(*b, k * 0.001));
    }
    EXPECT_NE(first, second);

    TGPSP* again = MakeGPSP(1000.0, 0.0, 1.0);
    again->PrepareSimulation();
    std::vector<double> repeated;
    for (int k = 0; k < 20; ++k) {
        repeated.push_back(At(*again, k * 0.001));
        At(*again, k * 0.001);
    }
    std::vector<double> interleaved;
    for (int k = 0; k < 20; ++k) {
        interleaved.push_back(first[k]);
        interleaved.push_back(second[k]);
    }
    // One generator, the same seed: the lone block draws what the pair drew between them.
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(repeated[k], interleaved[k]);
}

TEST_F(GPSPTest, EachSchemeSeedsTheRunsOfItsOwnBlocks)
{
    TScheme other;
    other.SeedSource = [] { return std::uint64_t{54321}; };
    auto* there = Make<TGPSP>(other, "TGPSP");
    SetParam(*there, "max", 1000.0);
    SetParam(*there, "min", 0.0);
    SetParam(*there, "T1", 1.0);
    TGPSP* here = MakeGPSP(1000.0, 0.0, 1.0);
    const std::vector<double> first = Run(*here, 20, 1.0);
    EXPECT_NE(Run(*there, 20, 1.0), first);
    EXPECT_EQ(Run(*here, 20, 1.0), first) << "the other scheme's seed does not reach this one";
}

TEST_F(GPSPTest, DrawsAreUnbiased)
{
    // With n = 3·2^62 the remainder of a plain 64-bit draw puts half of all values below
    // 2^62; an even draw puts a third there.
    const std::uint64_t n = 3ull << 62;
    scheme.SeedSource = [] { return std::uint64_t{777}; };
    TGPSP* block = MakeGPSP(1.0, 1.0, 1.0);
    block->PrepareSimulation();
    const int draws = 20000;
    int low = 0;
    for (int i = 0; i < draws; ++i) {
        const std::uint64_t r = TGPSP::Random(n);
        ASSERT_LT(r, n);
        if (r < (1ull << 62))
            ++low;
    }
    EXPECT_NEAR(static_cast<double>(low) / draws, 1.0 / 3.0, 0.02);

    // Small ranges: every value about equally often (six standard deviations).
    int counts[6] = {};
    for (int i = 0; i < 60000; ++i)
        ++counts[TGPSP::Random(6)];
    for (int c : counts)
        EXPECT_NEAR(c, 10000, 6 * 91.3);
    EXPECT_EQ(TGPSP::Random(0), 0u);
}

TEST_F(GPSPTest, ThePeriodsRefusalNamesTheBlock)
{
    TGPSP* block = MakeGPSP(1.0, 0.0, 0.0);
    EXPECT_EQ(block->CheckBeforeRun(), "Генератор случайных чисел (элемент 0): период должен быть больше нуля.");
}

TEST_F(GPSPTest, APeriodThatIsNotPositiveIsRefusedBeforeTheRun)
{
    struct Case {
        double Period;
        bool Refused;
    };
    const Case cases[] = {{0.0, true}, {-5.0, true}, {NAN, true}, {0.5, false}, {1.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Period);
        TGPSP* block = MakeGPSP(1.0, 0.0, c.Period);
        const std::string reason = block->CheckBeforeRun();
        EXPECT_EQ(!reason.empty(), c.Refused) << reason;
        if (c.Refused) {
            EXPECT_NE(reason.find("период"), std::string::npos);
            // Still safe if evaluated: one finite value held.
            block->PrepareSimulation();
            const double v = At(*block, 0.0);
            EXPECT_TRUE(std::isfinite(v));
            EXPECT_EQ(At(*block, 0.7), v);
        }
    }
}

} // namespace
