/*
 * Tests the permanent-magnet DC motor element, stepped by hand and inside a scheme run.
 * MotorTest's Drive resets the motor, then each step sets both armature terminals, reads the
 * conductance (which runs the update) and accepts the step. Row reads one output choice by setting
 * both the vv gain and Choice. Checks cover the first companion steps, settled states with their
 * output rows, stalled and inductance-free limits, a circuit-simulator start trace, no update at
 * time zero, update order and repeatability, an engine run through a source, reloading, start
 * refusals, and the kind's tables and form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ElementBlock.h"
#include "MachineRun.h"
#include "SchemeBuilder.h"
#include "circuit/Tvoltagesource.h"
#include "framework/TConnector.h"
#include "framework/TElementImage.h"
#include "framework/TInfoOutput.h"
#include "framework/TPlotter.h"
#include "machines/Tmotor.h"
#include "platform/TStringList.h"

namespace {

// Reference data: K = (220 − 1.35·1)/157 = 1.392675159 V·s/rad, τe = La/Ra = 4.7407 ms,
// τm = Ra·Jd/K² = 20.881 µs.
constexpr double NoLoadSpeed = 157.969357; // 220/K

// Reuses the shared machine fixture; Motor() returns a hand-driven TMotor.
class MotorTest : public MachineTest {
protected:
    TMotor* Motor() { return HandDriven<TMotor>(MotorKind); }
    // Steps of h from the start with u across the armature; the engine's first read of a step
    // is a branch value, and the step's solution holds u still; each(n) sees the state after
    // step n.
    template <class Each>
    void Drive(TMotor* m, double u, double h, int steps, Each each)
    {
        m->PrepareSimulation();
        for (int n = 1; n <= steps; ++n) {
            // Connector2 is held at 0, so u is the whole armature voltage.
            Set(n * h, {{m->Connector1, u}, {m->Connector2, 0.0}});
            m->ArmatureConductance();
            m->StepAccepted();
            each(n);
        }
    }
    void Drive(TMotor* m, double u, double h, int steps)
    {
        Drive(m, u, h, steps, [](int) {});
    }
    // Both the parameter gain and the live Choice are set, so OutputValue reads the requested row.
    double Row(TMotor* m, int row)
    {
        m->FindParam("vv")->Gain = row;
        m->Choice = row;
        return m->OutputValue();
    }
};

// Matches the backward-Euler values worked in the load test's armature companion: 0.342681 A and
// 0.159081 rad/s after the first step.
TEST_F(MotorTest, FirstStepsFollowTheCompanion)
{
    TMotor* m = Motor();
    m->PrepareSimulation();
    // EmfConstant is (220 − 1.35·1)/157, from the default rating and nominal speed.
    EXPECT_NEAR(m->EmfConstant, 1.392675159, 1e-9);
    EXPECT_EQ(m->NominalSpeed, 157.0);
    const double current[] = {0.34268099, 0.68395120};
    const double speed[] = {0.15908110, 0.47658838};
    Drive(m, 220.0, 1e-5, 2, [&](int n) {
        EXPECT_NEAR(m->Current, current[n - 1], 1e-8) << n;
        EXPECT_NEAR(m->Omega, speed[n - 1], 1e-8) << n;
    });
}

// Speed and Current are the values expected after 1 s.
struct TSettledCase {
    const char* Name;
    double U, Mc;
    double Speed, Current;
};

// Settled at 1 s: ω = (U − Ra·Mc/K)/K, i = Mc/K.
const TSettledCase SettledCases[] = {
    {"NoLoad", 220.0, 0.0, NoLoadSpeed, 0.0},
    {"Reversed", -220.0, 0.0, -NoLoadSpeed, 0.0},
    {"ConstantLoad", 220.0, 1.0, 157.273318, 0.718043},
};

class MotorSettledTest : public MotorTest, public ::testing::WithParamInterface<TSettledCase> {};

TEST_P(MotorSettledTest, SettlesWhereTheSteadyStateLies)
{
    const TSettledCase& c = GetParam();
    TMotor* m = Motor();
    m->FindParam("Mc")->Value = c.Mc;
    Drive(m, c.U, 1e-5, 100000);
    EXPECT_NEAR(m->Omega, c.Speed, 1e-6);
    EXPECT_NEAR(m->Current, c.Current, 1e-6);
    // Row 3 is the motor torque K·i = Mc, row 4 the load torque, and row 5 their difference, which
    // is 0 once settled.
    const double rows[] = {c.Speed, c.Speed * 60.0 / 6.28318, c.Speed / 6.28318, c.Mc, c.Mc, 0.0};
    for (int row = 0; row < 6; ++row)
        EXPECT_NEAR(Row(m, row), rows[row], 1e-5) << row;
}

INSTANTIATE_TEST_SUITE_P(Loads, MotorSettledTest, ::testing::ValuesIn(SettledCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MotorTest, SpeedRowsReadRevolutions)
{
    TMotor* m = Motor();
    Drive(m, 220.0, 1e-5, 100000);
    // 157.969357·60/6.28318 = 1508.4975 rpm, and dividing by 6.28318 alone gives 25.1416 rev/s.
    EXPECT_NEAR(Row(m, 1), 1508.4975, 1e-4);
    EXPECT_NEAR(Row(m, 2), 25.141625, 1e-6);
}

// A rotor that cannot move: the armature is an R-L branch, i = U/Ra·(1 − e^(−t/τe)).
TEST_F(MotorTest, StalledRotorLeavesTheArmatureLag)
{
    TMotor* m = Motor();
    m->FindParam("Jd")->Value = 1e6;
    // After 5 ms, 220/1.35·(1 − e^(−5/4.7407)) = 106.2 A.
    Drive(m, 220.0, 1e-5, 500);
    EXPECT_NEAR(m->Current, 106.2028, 106.2028 * 1e-3);
    // Drive resets the motor, so this is a fresh 0.2 s run that ends at U/Ra = 162.963 A.
    Drive(m, 220.0, 1e-5, 20000);
    EXPECT_NEAR(m->Current, 220.0 / 1.35, 1e-3);
}

// Without inductance the speed is a first-order lag of τm = Ra·Jd/K² = 2.0881 ms at Jd 3e-3.
TEST_F(MotorTest, WithoutInductanceTheSpeedLagsByTheMechanicalTime)
{
    TMotor* m = Motor();
    m->FindParam("La")->Value = 0.0;
    m->FindParam("Jd")->Value = 3e-3;
    // After 2 ms, 157.969·(1 − e^(−2/2.0881)) = 97.35 rad/s.
    Drive(m, 220.0, 1e-5, 200);
    EXPECT_NEAR(m->Omega, 97.3508, 97.3508 * 2e-3);
}

// ngspice 39, the analogue of the motor: a 220 V step, 1.35 Ω, 6.4 mH, a 0 V sense source,
// E = K·v(w) in the loop, F = K·i(sense) into node w, C = Jd at w (.tran 1u, uic).
constexpr double SpicePeakSpeed = 300.2917, SpicePeakSpeedTime = 0.9889e-3;
constexpr double SpicePeakCurrent = 10.27714, SpicePeakCurrentTime = 0.4839e-3;

TEST_F(MotorTest, StartFollowsTheCircuitSimulator)
{
    struct TStep {
        double H;
        double At05, At1, Peaks;
    };
    // The finer step must match within 0.3% everywhere. The coarser step is held to 0.2% at 0.5 ms
    // but only 2.5% at 1 ms and at the peaks.
    for (const TStep& step : {TStep{1e-6, 3e-3, 3e-3, 3e-3}, TStep{1e-5, 2e-3, 2.5e-2, 2.5e-2}}) {
        SCOPED_TRACE(step.H);
        TMotor* m = Motor();
        double w05 = 0.0, w1 = 0.0, peakW = 0.0, peakWAt = 0.0, peakI = 0.0, peakIAt = 0.0;
        // lround turns 1.5 ms into a whole number of steps for either size.
        const int steps = static_cast<int>(std::lround(1.5e-3 / step.H));
        Drive(m, 220.0, step.H, steps, [&](int n) {
            const double t = n * step.H;
            // The check steps are matched by rounded index, so 0.5 ms is step 500 or step 50.
            if (n == std::lround(0.5e-3 / step.H))
                w05 = m->Omega;
            if (n == std::lround(1e-3 / step.H))
                w1 = m->Omega;
            if (m->Omega > peakW) {
                peakW = m->Omega;
                peakWAt = t;
            }
            if (m->Current > peakI) {
                peakI = m->Current;
                peakIAt = t;
            }
        });
        EXPECT_NEAR(w05, 155.6157, 155.6157 * step.At05);
        EXPECT_NEAR(w1, 300.2045, 300.2045 * step.At1);
        EXPECT_NEAR(peakW, SpicePeakSpeed, SpicePeakSpeed * step.Peaks);
        EXPECT_NEAR(peakWAt, SpicePeakSpeedTime, SpicePeakSpeedTime * 0.05);
        EXPECT_NEAR(peakI, SpicePeakCurrent, SpicePeakCurrent * step.Peaks);
        EXPECT_NEAR(peakIAt, SpicePeakCurrentTime, SpicePeakCurrentTime * 0.05);
    }
}

// At the start no update runs, neither at 0 nor at the equation dump's −1.
TEST_F(MotorTest, ModelTimeZeroReadsTheRestingMotor)
{
    TMotor* m = Motor();
    m->FindParam("Mc")->Value = 0.75;
    m->PrepareSimulation();
    // −1 is the time used by the equation dump; no update may run there either.
    for (double t : {-1.0, 0.0}) {
        Set(t, {{m->Connector1, 220.0}, {m->Connector2, 0.0}});
        const double rows[] = {0.0, 0.0, 0.0, 0.0, 0.75, -0.75};
        for (int row = 0; row < 6; ++row)
            EXPECT_EQ(Row(m, row), rows[row]) << row;
        EXPECT_EQ(m->ArmatureConductance(), 0.0);
        EXPECT_EQ(m->ArmatureEmf(), 0.0);
        // LastTime stays 0 because neither time counts as a new model time.
        EXPECT_EQ(m->LastTime, 0.0);
    }
}

// One update per model time, whichever callback is read first, and a second run repeats the
// first bit for bit.
TEST_F(MotorTest, UpdatesOncePerTimeInAnyReadOrderAndRunsRepeat)
{
    TMotor* a = Motor();
    TMotor* b = Motor();
    // The sum model (6) with Mc 0.3 on two identical motors.
    for (TMotor* m : {a, b}) {
        m->FindParam("Mc")->Value = 0.3;
        m->ModelType = 6;
        m->PrepareSimulation();
    }
    std::vector<double> first;
    for (int run = 0; run < 2; ++run) {
        a->PrepareSimulation();
        b->PrepareSimulation();
        Set(0.0, {{a->Connector1, 220.0}, {b->Connector1, 220.0}});
        // At time 0 the conductance is 0, so no update ran.
        EXPECT_EQ(a->ArmatureConductance(), 0.0);
        for (int n = 1; n <= 300; ++n) {
            Set(n * 1e-5, {{a->Connector1, 220.0}, {b->Connector1, 220.0}});
            // b is read through OutputValue first while a is read through ArmatureConductance
            // first, so equal results show the update does not depend on which callback comes
            // first.
            const double out = b->OutputValue();
            EXPECT_EQ(b->ArmatureEmf(), a->ArmatureEmf());
            EXPECT_EQ(b->ArmatureConductance(), a->ArmatureConductance());
            EXPECT_EQ(out, a->OutputValue());
            // Later reads at the same time change nothing.
            const double g = a->ArmatureConductance();
            // New terminal voltages at the same time must not trigger a second update.
            Set(n * 1e-5, {{a->Connector1, -50.0}, {b->Connector1, -50.0}});
            EXPECT_EQ(a->ArmatureConductance(), g);
            EXPECT_EQ(a->OutputValue(), out);
            // The second run, after PrepareSimulation, must reproduce every ω of the first
            // exactly.
            if (run == 0)
                first.push_back(a->Omega);
            else
                EXPECT_EQ(a->Omega, first[static_cast<std::size_t>(n - 1)]) << n;
        }
    }
}

// The engine with the motor behind a 220 V source of 1e-4 Ω: the same steady state, less
// the drop across the source.
TEST_F(MotorTest, EngineRunSettlesWithTheFixture)
{
    // Each load gets a freshly emptied scheme.
    for (double mc : {0.0, 1.0}) {
        SCOPED_TRACE(mc);
        TScheme& scheme = Scheme;
        while (!scheme.Elements.Empty())
            scheme.DestroyElement(scheme.Elements[0]);
        auto* source = Make<TVoltageSource>(VoltageSourceKind, 220.0, "E");
        source->FindParam("Rвн")->Value = 1e-4;
        TMotor* m = Make<TMotor>(MotorKind, mc, "Mc");
        auto* plotter = Make<TPlotter>(PlotterKind);
        ConnectTerminals(source->Plus, m->Connector1);
        ConnectTerminals(source->Minus, m->Connector2);
        LinkPins(m->Output, plotter->Input);
        S.T = 1.0;
        S.GS = 0.01;
        ASSERT_TRUE(Run()) << S.LastFailure;
        const int last = S.Points().Count() - 1;
        // The source's drop 0.718043·1e-4 V lowers the hand value 157.273318 by about 5.2e-5/K, to
        // 157.273266.
        EXPECT_NEAR(Consumer(last), mc == 0.0 ? NoLoadSpeed : 157.273266, 1e-5);
    }
}

TEST_F(MotorTest, LoadRowsSurviveTheFileUnderTheSumModel)
{
    // The file must carry the model and AutoCalc whichever state AutoCalc is in.
    for (bool autoCalc : {true, false}) {
        TMotor* m = Motor();
        m->ModelType = 6;
        m->AutoCalc = autoCalc;
        m->FindParam("Mc")->Value = 0.3;
        m->FindParam("Ms")->Value = 0.1;
        m->FindParam("Mu")->Value = 0.05;
        auto* copy = Reloaded(*m, MotorKind);
        EXPECT_EQ(copy->ModelType, 6);
        EXPECT_EQ(copy->AutoCalc, autoCalc);
        // Every parameter from index 7 onward must come back with the same value.
        for (int i = 7; i < m->ParamCount; ++i) {
            EXPECT_EQ(copy->Params[i].Value, m->Params[i].Value) << m->Params[i].Def->Name;
        }
    }
}

struct TRefusalCase {
    const char* Name;
    const char* Param;
    double Value;
    int Row;
    const char* Expected;
};

// Each message follows the element's prefix, which the test adds.
const TRefusalCase RefusalCases[] = {
    {"ZeroInertia", "Jd", 0.0, 0, "параметр Jd должен быть конечным числом больше нуля."},
    {"NegativeInertia", "Jd", -3e-5, 0, "параметр Jd должен быть конечным числом больше нуля."},
    {"ZeroSpeed", "Nn", 0.0, 0, "параметр Nn должен быть конечным числом, не равным нулю."},
    {"NoWinding", "La", 0.0, 0, "параметры La и Ra не могут быть оба равны нулю."},
    {"NotANumber", "Mg", NAN, 0, "параметр Mg должен быть конечным числом."},
    {"RowOutsideTheList", nullptr, 0.0, 6, "параметр vv: нет выходной величины с номером 6."},
};

class MotorRefusalTest : public MotorTest, public ::testing::WithParamInterface<TRefusalCase> {};

TEST_P(MotorRefusalTest, StartRefusesNamingTheParameter)
{
    const TRefusalCase& c = GetParam();
    TMotor* m = Make<TMotor>(MotorKind);
    EXPECT_EQ(m->CheckBeforeRun(), "");
    if (c.Param)
        m->FindParam(c.Param)->Value = c.Value;
    // NoWinding also zeroes Ra, so La and Ra are both zero.
    if (std::strcmp(c.Name, "NoWinding") == 0)
        m->FindParam("Ra")->Value = 0.0;
    m->FindParam("vv")->Gain = c.Row;
    // The row comes from the case: 0 for valid, 6 for out of range, since the motor has six
    // choices.
    EXPECT_EQ(m->CheckBeforeRun(), std::string("Двигатель с пост.магнитами (элемент 0): ") + c.Expected);
    // Start asks every element.
    EXPECT_EQ(Scheme.CheckBeforeRun(), m->CheckBeforeRun());
}

INSTANTIATE_TEST_SUITE_P(Parameters, MotorRefusalTest, ::testing::ValuesIn(RefusalCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MotorTest, KindCarriesItsTablesAndForm)
{
    TMotor* m = Make<TMotor>(MotorKind);
    // Each case checks a default value together with the unit it shows.
    const TParamCase cases[] = {
        {&MotorKind, "Jd", 3e-05, 0, "кг м2"},  {&MotorKind, "Ra", 1.35, 0, "Ом"},
        {&MotorKind, "La", 0.0064, 1, "мГн"},   {&MotorKind, "Nn", 1500.0, 0, "об/мин"},
        {&MotorKind, "Uan", 220.0, 2, "В"},     {&MotorKind, "Ian", 1.0, 2, "А"},
        {&MotorKind, "vv", 0.0, 0, "w,рад/с "}, {&MotorKind, "LLL", 1.0, 0, "  "},
        {&MotorKind, "Mu", 0.0, 0, "Н м/рад"},
    };
    for (const TParamCase& c : cases)
        ExpectDefault(*m, c);
    EXPECT_STREQ(m->FindParam("vv")->Def->Units[3].Prefix, "М вращ.,H м  ");
    EXPECT_STREQ(m->FindParam("Mu")->Def->Description, "Коэф. упругости");
    EXPECT_STREQ(m->DataBase, "Motors");
    EXPECT_STREQ(m->ModelNames[6], "Модель суммарного момента");
    // The DC motor's table has no Wnom row.
    EXPECT_EQ(m->FindParam("Wnom"), nullptr);
    Messages.Clear();
    EXPECT_EQ(m->Connector1->Left(), 18);
    EXPECT_EQ(m->Connector1->Top(), 0);
    EXPECT_EQ(m->Connector2->Top(), 68);
    EXPECT_EQ(m->Output->Left(), 48);
    EXPECT_EQ(m->Output->Top(), 33);
    EXPECT_EQ(m->Image->Width(), 50);
    EXPECT_EQ(m->Image->Height(), 67);
}

} // namespace
