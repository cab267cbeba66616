#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ElementBlock.h"
#include "MachineRun.h"
#include "framework/TConnector.h"
#include "framework/TElementImage.h"
#include "framework/TInfoOutput.h"
#include "machines/Tnvarmotor.h"
#include "platform/TStringList.h"

namespace {

// Reference data: 3800 об/мин (397.7333 rad/s), 110 V, 0.9 A, 15.2 Ω, 0.09 H; field 110 V
// over 1160 Ω and 24 H (94.8276 mA); Jd 6.8e-5. At the nominal field the coupling is
// K = (110 − 15.2·0.9)/397.7333 = 0.2421723 V·s/rad, so the unloaded speed is 110/K.
constexpr double NoLoadSpeed = 454.222038;
constexpr double NominalField = 110.0 / 1160.0;

class NVarMotorTest : public MachineTest {
protected:
    TNVarMotor* Motor() { return HandDriven<TNVarMotor>(NVarMotorKind); }
    // Steps of h from the first; ua(n) and ub(n) give the voltages of step n.
    template <class Ua, class Ub, class Each>
    void Drive(TNVarMotor* m, Ua ua, Ub ub, double h, int from, int to, Each each)
    {
        if (from == 1)
            m->PrepareSimulation();
        for (int n = from; n <= to; ++n) {
            Set(n * h, {{m->Connector1, ua(n)}, {m->Connector3, ub(n)}});
            m->FieldConductance();
            m->ArmatureEmf();
            m->StepAccepted();
            each(n);
        }
    }
    void Drive(TNVarMotor* m, double ua, double ub, double h, int steps)
    {
        Drive(m, [ua](int) { return ua; }, [ub](int) { return ub; }, h, 1, steps, [](int) {});
    }
    double Row(TNVarMotor* m, int row)
    {
        m->Choice = row;
        return m->OutputValue();
    }
    double Param(TNVarMotor* m, const char* name) { return m->FindParam(name)->Value; }
};

struct TNominalCase {
    double Knas;
    double Fpnom, Fmnom;
};

// The bisection of Φ(x) = k·x, k = tan(90° − 32.29°·Knas), on [0, 35] to |f| ≤ 0.01, worked
// apart from the code.
const TNominalCase NominalCases[] = {
    {1.5, 14.4580078125, 12.8143415},
    {1.1, 7.0068359375, 9.8080359},
    {1.8, 23.583984375, 14.6644264},
};

TEST_F(NVarMotorTest, CalculationFindsTheNominalPointOnTheCurve)
{
    for (const TNominalCase& c : NominalCases) {
        SCOPED_TRACE(c.Knas);
        TNVarMotor* m = Make<TNVarMotor>(NVarMotorKind);
        m->FindParam("Knas")->Value = c.Knas;
        ASSERT_TRUE(m->CalculateModel());
        EXPECT_EQ(Param(m, "Fpnom"), c.Fpnom);
        EXPECT_NEAR(Param(m, "Fmnom"), c.Fmnom, 1e-7);
        EXPECT_NEAR(Param(m, "Ibn"), 0.0948276, 1e-7);
        EXPECT_NEAR(Param(m, "PsBnom"), 2.2758621, 1e-7);
        EXPECT_NEAR(Param(m, "PsiAdnom"), 0.0253474, 1e-7);
        EXPECT_NEAR(Param(m, "Km"), 3.4942529, 1e-7);
    }
    EXPECT_EQ(Messages.Count(), 0);
}

TEST_F(NVarMotorTest, SaturationOutsideItsRangeIsRefusedAndNothingWritten)
{
    for (double knas : {1.09, 1.81, static_cast<double>(NAN)}) {
        SCOPED_TRACE(knas);
        TNVarMotor* m = Make<TNVarMotor>(NVarMotorKind);
        const double fp = Param(m, "Fpnom");
        m->FindParam("Knas")->Value = knas;
        m->FindParam("Ubn")->Value = 100.0;
        Messages.Clear();
        EXPECT_FALSE(m->CalculateModel());
        ASSERT_EQ(Messages.Count(), 1);
        EXPECT_NE(Messages.Texts()[0].find("Коэффициент насыщения Кнас должен лежать в пределах 1.1 ... 1.8"),
                  std::string::npos);
        EXPECT_EQ(Param(m, "Fpnom"), fp);
        EXPECT_NEAR(Param(m, "Ibn"), NominalField, 1e-12);
        EXPECT_NE(m->CheckBeforeRun(), "");
        m->AutoCalc = false;
        if (std::isfinite(knas)) {
            EXPECT_EQ(m->CheckBeforeRun(), "");
        }
    }
}

TEST_F(NVarMotorTest, StartRefusesASaturationOutsideItsRangeNamingIt)
{
    TNVarMotor* m = Make<TNVarMotor>(NVarMotorKind);
    m->FindParam("Knas")->Value = 1.81;
    EXPECT_EQ(m->CheckBeforeRun(),
              "Двигатель с насыщением (элемент 0): параметр Knas должен лежать в пределах 1.1 ... 1.8.");
}

TEST_F(NVarMotorTest, RunStartsFromTheCurvesStart)
{
    TNVarMotor* m = Motor();
    m->PrepareSimulation();
    EXPECT_NEAR(m->FieldEmfConstant, 2.55381708, 1e-8);
    EXPECT_NEAR(m->InitialSlope, 1.37601183, 1e-8);
    EXPECT_NEAR(m->NominalSpeed, 397.733333, 1e-6);
    EXPECT_NEAR(MagnetisationCurve(-3.0), -MagnetisationCurve(3.0), 0.0);
}

// The field alone at 110 V against an RK4 solution (h 1 µs) of Lsec(If)·dIf/dt = Ub − Rb·If
// with the curve's secant inductance; the first step takes the curve's start,
// 24·(14.458/12.814)·1.376 = 37.26 H.
TEST_F(NVarMotorTest, FieldFollowsTheSecantInductance)
{
    TNVarMotor* m = Motor();
    std::vector<double> field;
    Drive(m, [](int) { return 0.0; }, [](int) { return 110.0; }, 1e-5, 1, 2000,
          [&](int) { field.push_back(m->FieldCurrent); });
    EXPECT_NEAR(field[0], 29.513e-6, 1e-9);
    EXPECT_NEAR(field[999], 23.1135e-3, 23.1135e-3 * 2e-4);
    EXPECT_NEAR(field[1999], 40.4866e-3, 40.4866e-3 * 2e-4);
    EXPECT_EQ(m->Omega, 0.0);
}

struct TNSettledCase {
    const char* Name;
    double H;
    double Ua, Ub, Mc;
    double Speed;
};

// 2 s with both windings on: unloaded 110/K; with Mc = K·110/Ra·(1 − K·397.7333/110)
// = 0.2179551 the nominal speed; the reversed field reverses the rotor.
const TNSettledCase NSettledCases[] = {
    {"NoLoad", 1e-5, 110.0, 110.0, 0.0, NoLoadSpeed},
    {"ReversedField", 1e-5, 110.0, -110.0, 0.0, -NoLoadSpeed},
    {"NominalLoad", 1e-5, 110.0, 110.0, 0.2179551, 397.733333},
    {"NominalLoadCoarse", 2e-5, 110.0, 110.0, 0.2179551, 397.733333},
};

class NVarMotorSettledTest : public NVarMotorTest, public ::testing::WithParamInterface<TNSettledCase> {};

TEST_P(NVarMotorSettledTest, SettlesAtTwoSeconds)
{
    const TNSettledCase& c = GetParam();
    TNVarMotor* m = Motor();
    m->FindParam("Mc")->Value = c.Mc;
    Drive(m, c.Ua, c.Ub, c.H, static_cast<int>(std::lround(2.0 / c.H)));
    EXPECT_NEAR(Row(m, 3), c.Speed, 2e-5);
    EXPECT_NEAR(Row(m, 4), c.Speed * 60.0 / 6.28318, 2e-4);
    EXPECT_NEAR(Row(m, 2), 0.0, 1e-6);
    EXPECT_NEAR(Row(m, 1), c.Mc, 1e-6);
    EXPECT_NEAR(m->FieldCurrent, c.Ub / 1160.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Loads, NVarMotorSettledTest, ::testing::ValuesIn(NSettledCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// With the field settled the armature is the motor of constant K = 0.2421723 (τe 5.921 ms,
// τm 17.624 ms); ngspice 39 of that analogue: ω 10 ms after switching on 124.2491, after
// 30 ms 389.8766 rad/s. A held rotor leaves the R-L lag of 7.236842 A.
TEST_F(NVarMotorTest, ArmatureOnASettledFieldFollowsTheCircuitSimulator)
{
    for (bool held : {false, true}) {
        SCOPED_TRACE(held);
        TNVarMotor* m = Motor();
        if (held)
            m->FindParam("Jd")->Value = 1e6;
        const int on = 50000;
        std::vector<double> speed, current;
        Drive(m, [on](int n) { return n >= on ? 110.0 : 0.0; }, [](int) { return 110.0; }, 1e-5, 1, on + 3000,
              [&](int n) {
                  if (n >= on) {
                      speed.push_back(m->Omega);
                      current.push_back(m->Current);
                  }
              });
        if (held) {
            EXPECT_NEAR(current[499], 4.126476, 4.126476 * 1e-3);
            Drive(m, [](int) { return 110.0; }, [](int) { return 110.0; }, 1e-5, on + 3001, on + 20000, [](int) {});
            EXPECT_NEAR(m->Current, 110.0 / 15.2, 1e-5);
        } else {
            EXPECT_NEAR(speed[999], 124.2491, 124.2491 * 5e-4);
            EXPECT_NEAR(speed[2999], 389.8766, 389.8766 * 5e-4);
        }
    }
}

// A strong transverse reaction: the field comes back to nominal at standstill of the current,
// and a reversal through zero speed, where the armature current peaks, keeps the field.
TEST_F(NVarMotorTest, ArmatureReactionNeverEmptiesTheField)
{
    TNVarMotor* m = Motor();
    m->FindParam("SF")->Value = 50.0;
    const double h = 1e-5;
    Drive(m, [](int) { return 110.0; }, [](int) { return 110.0; }, h, 1, 200000, [](int) {});
    EXPECT_NEAR(m->FieldCurrent, NominalField, 1e-6);
    EXPECT_NEAR(m->Omega, NoLoadSpeed, 1e-3);
    Drive(m, [](int) { return -110.0; }, [](int) { return 110.0; }, h, 200001, 300000, [](int) {});
    EXPECT_NEAR(m->FieldCurrent, NominalField, 1e-6);
    EXPECT_NEAR(m->Omega, -NoLoadSpeed, 1e-3);
}

// The longitudinal reaction (SFpr, % of the nominal flux linkage at the rated armature
// current) takes its flux whatever the field current, so at switching on, with the armature
// drawing eight times its rated current, it exceeds the curve's flux. The winding keeps the
// flux linkage it integrated and its current makes up for the reaction: the field comes to
// Ub/Rb and the unloaded rotor to 110/K 1 s after the later of the two windings, at every
// reaction and step, the field switched on with the armature, 0.5 s before it or 0.3 s after
// it (the transverse reaction of the stalled armature's current then lowering the field's
// secant from the start). The run-up it drives converges with the step and moves with the
// reaction without a jump.
TEST_F(NVarMotorTest, FieldBuildsUpUnderEveryLongitudinalReaction)
{
    const double shares[] = {0.0, 1.0, 1.1, 2.0, 5.0, 10.0, 20.0};
    const double steps[] = {1e-5, 5e-6};
    constexpr std::size_t ShareCount = std::size(shares);
    // The field's lead on the armature, s.
    for (double lead : {0.0, 0.5, -0.3}) {
        // The speed 30 ms after the later winding, by step and reaction.
        double runUp[2][ShareCount] = {};
        for (std::size_t k = 0; k < std::size(steps); ++k)
            for (std::size_t j = 0; j < ShareCount; ++j) {
                const double h = steps[k];
                SCOPED_TRACE(testing::Message() << "lead " << lead << " h " << h << " SFpr " << shares[j]);
                TNVarMotor* m = Motor();
                m->FindParam("SFpr")->Value = shares[j];
                const int armature = 1 + static_cast<int>(std::lround(std::max(lead, 0.0) / h));
                const int field = 1 + static_cast<int>(std::lround(std::max(-lead, 0.0) / h));
                const int later = std::max(armature, field);
                const int sample = later + static_cast<int>(std::lround(0.03 / h));
                double weakest = NominalField;
                Drive(m, [armature](int n) { return n >= armature ? 110.0 : 0.0; },
                      [field](int n) { return n >= field ? 110.0 : 0.0; }, h, 1,
                      later + static_cast<int>(std::lround(1.0 / h)), [&](int n) {
                          if (n >= field)
                              weakest = std::min(weakest, m->FieldCurrent);
                          if (n == sample)
                              runUp[k][j] = m->Omega;
                      });
                EXPECT_GT(weakest, 0.0);
                EXPECT_NEAR(m->FieldCurrent, NominalField, 1e-9);
                EXPECT_NEAR(m->Omega, NoLoadSpeed, 2e-5);
                Scheme.DestroyElement(m);
            }
        for (std::size_t j = 0; j < ShareCount; ++j) {
            SCOPED_TRACE(testing::Message() << "lead " << lead << " SFpr " << shares[j]);
            EXPECT_GT(runUp[0][j], 300.0);
            EXPECT_NEAR(runUp[1][j], runUp[0][j], runUp[0][j] * 1e-4);
        }
        // From 1 % to 1.1 % a tenth of the way from 1 % to 2 %, give or take.
        for (const auto& run : runUp)
            EXPECT_LT(std::fabs(run[2] - run[1]), 0.2 * std::fabs(run[3] - run[1]));
    }
}

// A reversed field turned forward under the running armature, with 0.1 N m of load, passes
// through no current while the armature's current, and with it the transverse reaction, is
// at its highest (the reaction weighs on forward field currents only). It comes to Ub/Rb, and
// the rotor to where K·i = M and K·ω = U − Ra·i: (110 − 15.2·0.1/K)/K.
TEST_F(NVarMotorTest, FieldTurnedForwardUnderARunningArmatureTurnsTheRotor)
{
    const double k = 110.0 / NoLoadSpeed;
    TNVarMotor* m = Motor();
    m->FindParam("Mc")->Value = 0.1;
    const int reversal = 100000;
    Drive(m, [](int) { return 110.0; }, [](int n) { return n > reversal ? 110.0 : -110.0; }, 1e-5, 1, 2 * reversal,
          [](int) {});
    EXPECT_NEAR(m->FieldCurrent, NominalField, 1e-9);
    EXPECT_NEAR(m->Omega, (110.0 - 15.2 * 0.1 / k) / k, 1e-4);
}

TEST_F(NVarMotorTest, ModelTimeZeroReadsTheRestingMotor)
{
    TNVarMotor* m = Motor();
    m->FindParam("Mc")->Value = 0.5;
    m->PrepareSimulation();
    for (double t : {-1.0, 0.0}) {
        Set(t, {{m->Connector1, 110.0}, {m->Connector3, 110.0}});
        const double rows[] = {0.5, 0.0, -0.5, 0.0, 0.0, 0.0};
        for (int row = 0; row < 6; ++row)
            EXPECT_EQ(Row(m, row), rows[row]) << row;
    }
    EXPECT_EQ(m->FindParam("vv")->Gain, 4);
}

// Entered by hand under a model whose page hides them, the nominal values come back from the
// file as entered, not from the calculation's defaults.
TEST_F(NVarMotorTest, EnteredNominalRowsSurviveTheFile)
{
    TNVarMotor* m = Motor();
    m->FindParam("Ubn")->Value = 100.0;
    ASSERT_TRUE(m->CalculateModel());
    EXPECT_NEAR(Param(m, "Ibn"), 86.2069e-3, 1e-7);
    m->AutoCalc = false;
    m->ManualEntry = true;
    m->ModelType = 3;
    m->FindParam("Mv")->Value = 0.02;
    TStringList lines;
    auto* copy = Reloaded(*m, NVarMotorKind, &lines);
    EXPECT_FALSE(copy->AutoCalc);
    EXPECT_EQ(copy->ModelType, 3);
    // Files hold 15 significant digits.
    for (int i = 0; i < m->ParamCount; ++i)
        EXPECT_NEAR(copy->Params[i].Value, m->Params[i].Value, std::fabs(m->Params[i].Value) * 1e-14)
            << m->Params[i].Def->Name;
    TStringList again;
    copy->SaveToStrings(again);
    EXPECT_EQ(again.Lines, lines.Lines);
    std::vector<std::string> names;
    for (int i = 1; i < lines.Count(); ++i)
        names.push_back(lines[i].substr(1, lines[i].find('=') - 1));
    for (const char* name : {"Ibn", "Fmnom", "Mc"})
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
}

struct TNRefusalCase {
    const char* Name;
    const char* Param;
    double Value;
    const char* Expected;
};

const TNRefusalCase NRefusalCases[] = {
    {"ZeroRatedCurrent", "Ian", 0.0, "параметр Ian должен быть конечным числом, не равным нулю."},
    {"ZeroFlux", "Fmnom", 0.0, "параметр Fmnom должен быть конечным числом, не равным нулю."},
    {"ZeroFieldPsi", "PsBnom", 0.0, "параметр PsBnom должен быть конечным числом, не равным нулю."},
    {"NegativeFieldCurrent", "Ibn", -1e-3, "параметр Ibn должен быть больше нуля."},
    {"ZeroInertia", "Jd", 0.0, "параметр Jd должен быть конечным числом больше нуля."},
};

class NVarMotorRefusalTest : public NVarMotorTest, public ::testing::WithParamInterface<TNRefusalCase> {};

TEST_P(NVarMotorRefusalTest, StartRefusesNamingTheParameter)
{
    TNVarMotor* m = Make<TNVarMotor>(NVarMotorKind);
    m->AutoCalc = false;
    EXPECT_EQ(m->CheckBeforeRun(), "");
    m->FindParam(GetParam().Param)->Value = GetParam().Value;
    EXPECT_EQ(m->CheckBeforeRun(), std::string("Двигатель с насыщением (элемент 0): ") + GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Parameters, NVarMotorRefusalTest, ::testing::ValuesIn(NRefusalCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Km is shown, not used: an armature without inductance still runs.
TEST_F(NVarMotorTest, ArmatureWithoutInductanceRuns)
{
    TNVarMotor* m = Make<TNVarMotor>(NVarMotorKind);
    m->FindParam("La")->Value = 0.0;
    ASSERT_TRUE(m->CalculateModel());
    EXPECT_FALSE(std::isfinite(Param(m, "Km")));
    EXPECT_EQ(m->CheckBeforeRun(), "");
}

TEST_F(NVarMotorTest, KindCarriesItsTablesAndForm)
{
    TNVarMotor* m = Make<TNVarMotor>(NVarMotorKind);
    const TParamCase cases[] = {
        {&NVarMotorKind, "Nn", 3800.0, 0, "об/мин"}, {&NVarMotorKind, "Knas", 1.5, 0, "        "},
        {&NVarMotorKind, "Ian", 0.9, 2, "А"},        {&NVarMotorKind, "Ra", 15.2, 0, "Ом"},
        {&NVarMotorKind, "La", 0.09, 1, "мГн"},      {&NVarMotorKind, "Rb", 1160.0, 0, "Ом"},
        {&NVarMotorKind, "Lb", 24.0, 2, "Гн"},       {&NVarMotorKind, "Jd", 6.8e-05, 0, "кг м2"},
        {&NVarMotorKind, "SF", 10.0, 0, "%"},        {&NVarMotorKind, "SFpr", 0.0, 0, "%"},
        {&NVarMotorKind, "vv", 0.0, 4, "w,об/мин"},  {&NVarMotorKind, "LLL", 1.0, 0, " "},
    };
    for (const TParamCase& c : cases)
        ExpectDefault(*m, c);
    EXPECT_STREQ(m->FindParam("Knas")->Def->Description, "Кнас 1,4....1,8");
    EXPECT_STREQ(m->FindParam("Ibn")->Def->Units[1].Prefix, "мА");
    EXPECT_EQ(m->FindParam("Ibn")->Gain, 1);
    EXPECT_EQ(m->FindParam("Km")->Def->ModelMask, 1);
    EXPECT_STREQ(m->DataBase, "NVarMotors");
    EXPECT_EQ(m->Connector1->Left(), 31);
    EXPECT_EQ(m->Connector3->Left(), 5);
    EXPECT_EQ(m->Connector4->Top(), 60);
    EXPECT_EQ(m->Output->Left(), 59);
    EXPECT_EQ(m->Output->Top(), 30);
    EXPECT_EQ(m->Image->Width(), 52);
}

} // namespace
