/*
 * Checks a DC motor model with a separate field winding by stepping it directly. Drive sets the
 * terminal voltages for each step, calls the field and armature branch methods in one of two
 * orders, then StepAccepted, and passes the step index to a callback. Settled speeds and output
 * rows are checked after one second of model time. The armature start is compared step by step
 * with the permanent-magnet TMotor. Other tests cover time zero, a repeated run, a full engine run
 * with two sources, reloading, refused parameters and the kind's defaults and form.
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
#include "machines/Tvarmotor.h"
#include "platform/TStringList.h"

namespace {

// Reference data: the field 220 V over 1.35 Ω and 6.4 mH (τ 4.7407 ms, 162.963 A), and
// Kf = (220 − 1.35)/(162.963·157) = 8.5459612e-3 V·s/(rad·A): at the nominal field the
// permanent-magnet motor's K.
constexpr double NoLoadSpeed = 157.969357;

// Fixture that steps one motor at a time. Every Drive begins with PrepareSimulation, so a run
// never continues from the previous one's state.
class VarMotorTest : public MachineTest {
protected:
    // Gives a TVarMotor of VarMotorKind from HandDriven; the tests then step it themselves rather
    // than through Run.
    TVarMotor* Motor() { return HandDriven<TVarMotor>(VarMotorKind); }
    // Steps of h from the start; the armature's voltage from the step armatureFrom on. The field
    // branch is read first, as the engine reads the table, unless armatureFirst.
    template <class Each>
    void Drive(TVarMotor* m, double ua, double ub, double h, int steps, Each each, int armatureFrom = 1,
               bool armatureFirst = false)
    {
        // Called before the loop so each Drive starts from the prepared state;
        // SecondRunRepeatsTheFirst depends on this putting the motor back at rest.
        m->PrepareSimulation();
        // Steps are numbered from 1, so model time runs h, 2h, … and never visits 0, which reads
        // as the resting motor. For example, h = 1e-5 with 100000 steps ends at 1 s.
        for (int n = 1; n <= steps; ++n) {
            // With armatureFrom = 10000 and h = 1e-5, Connector1 stays at 0 V until 0.1 s. The
            // field voltage on Connector3 is applied from the first step.
            Set(n * h, {{m->Connector1, n >= armatureFrom ? ua : 0.0}, {m->Connector3, ub}});
            // The two orders give bit-identical speeds (see
            // SettledFieldRunsThePermanentMagnetMotorsStart), so either branch may be queried
            // first.
            if (armatureFirst) {
                m->ArmatureConductance();
                m->FieldEmf();
            } else {
                m->FieldConductance();
                m->ArmatureEmf();
            }
            // Commits the step only after both branches have been evaluated at this step's
            // voltages.
            m->StepAccepted();
            each(n);
        }
    }
    // No callback, armature on from the first step, and the field read first.
    void Drive(TVarMotor* m, double ua, double ub, double h, int steps)
    {
        Drive(m, ua, ub, h, steps, [](int) {});
    }
    // Reads one output row by setting Choice. Choice stays at that row afterwards.
    double Row(TVarMotor* m, int row)
    {
        m->Choice = row;
        return m->OutputValue();
    }
};

TEST_F(VarMotorTest, FieldIsAnInductorWithResistance)
{
    TVarMotor* m = Motor();
    m->PrepareSimulation();
    // At 220/1.35 = 162.963 A of field current this gives 8.5459612e-3 · 162.963 = 1.392675
    // V·s/rad.
    EXPECT_NEAR(m->FieldEmfConstant, 8.5459612e-3, 1e-10);
    EXPECT_NEAR(m->FieldEmfConstant * 220.0 / 1.35, 1.392675159, 1e-9);
    Drive(m, 0.0, 220.0, 1e-5, 500, [&](int n) {
        if (n == 1) {
            // The first step is one backward-Euler step from rest: 1e-5 · 220 / (1.35 · 1e-5 +
            // 0.0064) = 2.2e-3 / 0.0064135 = 0.343026 A.
            EXPECT_NEAR(m->FieldCurrent, 0.343026, 1e-6);
        }
    });
    // 5 ms is about 1.05 τ, so 162.963 · (1 − e^(−5/4.7407)) ≈ 106.2 A. The 0.1 % tolerance covers
    // the difference between the discrete steps and the exact exponential.
    EXPECT_NEAR(m->FieldCurrent, 106.2028, 106.2028 * 1e-3);
    // No armature voltage: the rotor stays, the torque row reads 0.
    EXPECT_EQ(m->Omega, 0.0);
}

// Ua and Ub are the armature and field voltages, Mc the load parameter, and Speed the expected
// value of row 3 after one second.
struct TVarSettledCase {
    const char* Name;
    double Ua, Ub, Mc;
    double Speed;
};

// Halving the field voltage halves the field current and the EMF constant, so the no-load speed
// doubles. With Mc = 1, I = 1/1.392675 = 0.71804 A and the speed is (220 − 1.35 ·
// 0.71804)/1.392675 = 157.2733. With no field there is no torque and the rotor stays at 0.
const TVarSettledCase VarSettledCases[] = {
    {"NominalField", 220.0, 220.0, 0.0, NoLoadSpeed},
    {"HalfField", 220.0, 110.0, 0.0, 2.0 * NoLoadSpeed},
    {"ConstantLoad", 220.0, 220.0, 1.0, 157.273318},
    {"FreeField", 220.0, 0.0, 0.0, 0.0},
};

class VarMotorSettledTest : public VarMotorTest, public ::testing::WithParamInterface<TVarSettledCase> {};

TEST_P(VarMotorSettledTest, SettlesAtOneSecond)
{
    const TVarSettledCase& c = GetParam();
    TVarMotor* m = Motor();
    m->FindParam("Mc")->Value = c.Mc;
    // 100000 steps of 1e-5 s reach one second, by which point each case has settled to within
    // 1e-6.
    Drive(m, c.Ua, c.Ub, 1e-5, 100000);
    EXPECT_NEAR(Row(m, 3), c.Speed, 1e-6);
    // Once settled, row 1 has risen to the load and row 2 has fallen to zero. Row 0 holds the load
    // exactly, with no tolerance.
    EXPECT_NEAR(Row(m, 1), c.Mc, 1e-6);
    EXPECT_NEAR(Row(m, 0), c.Mc, 0.0);
    EXPECT_NEAR(Row(m, 2), 0.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Fields, VarMotorSettledTest, ::testing::ValuesIn(VarSettledCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// With the field settled, the armature switched on at 0.1 s runs the permanent-magnet motor's
// start; reading the armature before the field changes no bit, since the armature runs a due
// field update first.
TEST_F(VarMotorTest, SettledFieldRunsThePermanentMagnetMotorsStart)
{
    TVarMotor* m = Motor();
    TVarMotor* armatureFirst = Motor();
    TMotor* pm = HandDriven<TMotor>(MotorKind);
    // The armature comes on at step 10000, that is 0.1 s, after the field has settled.
    const int on = 10000;
    std::vector<double> speed;
    Drive(m, 220.0, 220.0, 1e-5, on + 3000, [&](int) { speed.push_back(m->Omega); }, on);
    std::vector<double> again;
    // Same run with the armature read before the field. The vectors are compared for exact
    // equality, not within a tolerance.
    Drive(armatureFirst, 220.0, 220.0, 1e-5, on + 3000, [&](int) { again.push_back(armatureFirst->Omega); }, on, true);
    EXPECT_EQ(again, speed);
    pm->PrepareSimulation();
    for (int n = 1; n <= 3000; ++n) {
        // The permanent-magnet motor has no field terminals; only its armature voltage is set.
        Set(n * 1e-5, {{pm->Connector1, 220.0}});
        pm->ArmatureConductance();
        pm->StepAccepted();
        // Step n of the reference matches step on + n − 1 of the field run, the nth step with
        // armature voltage. For example, n = 1 reads index 9999, which is step 10000. ASSERT stops
        // at the first mismatch and reports n.
        ASSERT_NEAR(speed[static_cast<std::size_t>(on - 1 + n - 1)], pm->Omega, 1e-6) << n;
    }
}

TEST_F(VarMotorTest, ModelTimeZeroReadsTheRestingMotor)
{
    TVarMotor* m = Motor();
    m->FindParam("Mc")->Value = 0.5;
    m->PrepareSimulation();
    // Both a negative time and time zero are expected to read as rest, even with 220 V on both
    // windings.
    for (double t : {-1.0, 0.0}) {
        Set(t, {{m->Connector1, 220.0}, {m->Connector3, 220.0}});
        // With Mc = 0.5 at rest, row 0 reads the load, row 2 its negative, and every other row
        // reads 0.
        const double rows[] = {0.5, 0.0, -0.5, 0.0, 0.0, 0.0};
        for (int row = 0; row < 6; ++row)
            EXPECT_EQ(Row(m, row), rows[row]) << row;
        EXPECT_EQ(m->FieldConductance(), 0.0);
        EXPECT_EQ(m->ArmatureConductance(), 0.0);
    }
}

// A second run repeats the first, though the first left its companions behind.
TEST_F(VarMotorTest, SecondRunRepeatsTheFirst)
{
    TVarMotor* m = Motor();
    std::vector<double> first, second;
    // Records the sum of both branch EMFs at every step, so a leftover state in either winding
    // would show up.
    Drive(m, 220.0, 220.0, 1e-5, 400, [&](int) { first.push_back(m->ArmatureE + m->FieldE); });
    // Model time goes back to 0 before re-preparing, as at the start of a new run.
    Set(0.0);
    m->PrepareSimulation();
    // At time zero the freshly prepared motor contributes neither conductance nor EMF.
    EXPECT_EQ(m->ArmatureConductance(), 0.0);
    EXPECT_EQ(m->FieldEmf(), 0.0);
    Drive(m, 220.0, 220.0, 1e-5, 400, [&](int) { second.push_back(m->ArmatureE + m->FieldE); });
    EXPECT_EQ(first, second);
}

// The engine: the field on a source of its own with no wire to the armature's circuit;
// its 1e-4 Ω lowers the field current to 220/1.3501 A and so raises the speed.
TEST_F(VarMotorTest, EngineRunWithTheFieldOnItsOwnSource)
{
    auto* armature = Make<TVoltageSource>(VoltageSourceKind, 220.0, "E");
    auto* field = Make<TVoltageSource>(VoltageSourceKind, 220.0, "E");
    // Both sources get 1e-4 Ω of internal resistance, so the field sees 1.3501 Ω in total.
    armature->FindParam("Rвн")->Value = 1e-4;
    field->FindParam("Rвн")->Value = 1e-4;
    auto* m = Make<TVarMotor>(VarMotorKind);
    m->FindParam("vv")->Gain = 3;
    auto* plotter = Make<TPlotter>(PlotterKind);
    ConnectTerminals(armature->Plus, m->Connector1);
    ConnectTerminals(armature->Minus, m->Connector2);
    ConnectTerminals(field->Plus, m->Connector3);
    ConnectTerminals(field->Minus, m->Connector4);
    LinkPins(m->Output, plotter->Input);
    // One second of model time, as in the hand-driven settled cases.
    S.T = 1.0;
    S.GS = 0.01;
    ASSERT_TRUE(Run()) << S.LastFailure;
    // The last plotted point is the final speed. The EMF constant 8.5459612e-3 · 220/1.3501 =
    // 1.392572 gives 220/1.392572 = 157.981 rad/s.
    EXPECT_NEAR(Consumer(S.Points().Count() - 1), 157.981059, 1e-5);
}

TEST_F(VarMotorTest, LoadRowsSurviveTheFileUnderTheSumModel)
{
    TVarMotor* m = Motor();
    m->ModelType = 6;
    m->FindParam("Mc")->Value = 0.3;
    m->FindParam("Ms")->Value = 0.1;
    // Reloaded returns a copy of the element built for VarMotorKind. ModelType and both load
    // parameters are expected to come through unchanged.
    auto* copy = Reloaded(*m, VarMotorKind);
    EXPECT_EQ(copy->ModelType, 6);
    EXPECT_EQ(copy->FindParam("Mc")->Value, 0.3);
    EXPECT_EQ(copy->FindParam("Ms")->Value, 0.1);
}

// Values lists the parameters to overwrite, and Expected is the message tail that CheckBeforeRun
// should return.
struct TVarRefusalCase {
    const char* Name;
    std::vector<std::pair<const char*, double>> Values;
    const char* Expected;
};

const TVarRefusalCase VarRefusalCases[] = {
    {"ZeroInertia", {{"Jd", 0.0}}, "параметр Jd должен быть конечным числом больше нуля."},
    {"NegativeInertia", {{"Jd", -3e-5}}, "параметр Jd должен быть конечным числом больше нуля."},
    {"ZeroSpeed", {{"Nn", 0.0}}, "параметр Nn должен быть конечным числом, не равным нулю."},
    {"ZeroFieldVoltage", {{"Ubn", 0.0}}, "параметр Ubn должен быть конечным числом, не равным нулю."},
    {"ZeroFieldResistance", {{"Rb", 0.0}}, "параметр Rb должен быть конечным числом, не равным нулю."},
    {"NoArmatureWinding", {{"La", 0.0}, {"Ra", 0.0}}, "параметры La и Ra не могут быть оба равны нулю."},
    {"Infinite", {{"Lb", INFINITY}}, "параметр Lb должен быть конечным числом."},
};

class VarMotorRefusalTest : public VarMotorTest, public ::testing::WithParamInterface<TVarRefusalCase> {};

TEST_P(VarMotorRefusalTest, StartRefusesNamingTheParameter)
{
    // A fresh element with default parameters passes the check with an empty message.
    TVarMotor* m = Make<TVarMotor>(VarMotorKind);
    EXPECT_EQ(m->CheckBeforeRun(), "");
    for (const auto& [name, value] : GetParam().Values)
        m->FindParam(name)->Value = value;
    // The refusal starts with the kind's title and the element's index 0, followed by the case's
    // text.
    EXPECT_EQ(m->CheckBeforeRun(),
              std::string("Двигатель с электро-магнит.возбуждением (элемент 0): ") + GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Parameters, VarMotorRefusalTest, ::testing::ValuesIn(VarRefusalCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(VarMotorTest, KindCarriesItsTablesAndForm)
{
    TVarMotor* m = Make<TVarMotor>(VarMotorKind);
    // Each case gives the kind, the parameter name, its default value, a small integer and its
    // unit, all checked by ExpectDefault.
    const TParamCase cases[] = {
        {&VarMotorKind, "Nn", 1500.0, 0, "об/мин"}, {&VarMotorKind, "Uan", 220.0, 2, "В"},
        {&VarMotorKind, "Ian", 1.0, 2, "А"},        {&VarMotorKind, "Ra", 1.35, 0, "Ом"},
        {&VarMotorKind, "La", 0.0064, 1, "мГн"},    {&VarMotorKind, "Ubn", 220.0, 2, "В"},
        {&VarMotorKind, "Rb", 1.35, 0, "Ом"},       {&VarMotorKind, "Lb", 0.0064, 1, "мГн"},
        {&VarMotorKind, "Jd", 3e-05, 0, "кг м2"},   {&VarMotorKind, "vv", 0.0, 0, "М сопр,Н м"},
        {&VarMotorKind, "W", 10.0, 0, "рад/с"},     {&VarMotorKind, "Mu", 0.0, 0, "Н м/рад"},
    };
    for (const TParamCase& c : cases)
        ExpectDefault(*m, c);
    EXPECT_STREQ(m->FindParam("Mu")->Def->Description, "Коэффициент упругости");
    EXPECT_STREQ(m->FindParam("Ra")->Def->Description, "Активное сопротивление якоря");
    EXPECT_STREQ(m->DataBase, "VarMotors");
    // The field terminals sit on the left edge and the armature terminal at x = 26. The output pin
    // is at (53, 26), just past the 52-wide picture.
    EXPECT_EQ(m->Connector3->Left(), 0);
    EXPECT_EQ(m->Connector4->Top(), 56);
    EXPECT_EQ(m->Connector1->Left(), 26);
    EXPECT_EQ(m->Output->Left(), 53);
    EXPECT_EQ(m->Output->Top(), 26);
    EXPECT_EQ(m->Image->Width(), 52);
    EXPECT_EQ(m->Image->Height(), 57);
}

} // namespace
