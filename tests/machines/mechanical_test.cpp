/*
 * Tests the electro-mechanical block, an armature driving a tachogenerator, both by stepping it by
 * hand and inside a full scheme run. MechanicalTest's Drive resets the block, then for each step
 * sets the armature voltage, reads the armature conductance (which runs that step's update) and
 * accepts the step. The tests cover the start against a circuit-simulator trace, settled speeds
 * under each load model, the tachogenerator's chosen output, the start checks, reloading under the
 * sum model, and the kind's tables and geometry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ElementBlock.h"
#include "MachineRun.h"
#include "SchemeBuilder.h"
#include "circuit/Tresistor.h"
#include "circuit/Tvoltagesource.h"
#include "framework/TConnector.h"
#include "framework/TElementImage.h"
#include "machines/Tmechanical.h"
#include "platform/TStringList.h"

namespace {

// Reference data: Kem 0.037 V·s/rad, 1.35 Ω, 6.4 mH, 3e-5 kg·m²; unloaded at 10 V the speed
// settles at 10/0.037 = 270.270270 rad/s. Poles −42.275 and −168.662 s⁻¹.
constexpr double NoLoadSpeed = 10.0 / 0.037;

// Uses the shared machine fixture; HandDriven supplies a block that these tests step themselves.
class MechanicalTest : public MachineTest {
protected:
    TMechanical* Block() { return HandDriven<TMechanical>(MechanicalKind); }
    template <class Each>
    void Drive(TMechanical* m, double u, double h, int steps, Each each)
    {
        // Resets the block, so calling Drive again restarts from rest.
        m->PrepareSimulation();
        for (int n = 1; n <= steps; ++n) {
            Set(n * h, {{m->Connector1, u}});
            // The conductance read is what runs the update for this step's time.
            m->ArmatureConductance();
            m->StepAccepted();
            each(n);
        }
    }
    void Drive(TMechanical* m, double u, double h, int steps)
    {
        Drive(m, u, h, steps, [](int) {});
    }
};

// ngspice 39, the analogue of the armature and rotor on a 10 V step (.tran 10u, uic).
TEST_F(MechanicalTest, StartFollowsTheCircuitSimulator)
{
    TMechanical* m = Block();
    double w10 = 0.0, w50 = 0.0, w100 = 0.0, peak = 0.0, peakAt = 0.0;
    // Records ω at 10, 50 and 100 ms, plus the largest current and the time it occurs.
    Drive(m, 10.0, 1e-5, 10000, [&](int n) {
        if (n == 1000)
            w10 = m->Omega;
        if (n == 5000)
            w50 = m->Omega;
        if (n == 10000)
            w100 = m->Omega;
        if (m->Current > peak) {
            peak = m->Current;
            peakAt = n * 1e-5;
        }
    });
    // Tolerances are relative: 0.05% for values and 0.5% for the peak's time.
    EXPECT_NEAR(w10, 50.67985, 50.67985 * 5e-4);
    EXPECT_NEAR(w50, 226.7265, 226.7265 * 5e-4);
    EXPECT_NEAR(w100, 265.0085, 265.0085 * 5e-4);
    EXPECT_NEAR(peak, 5.831718, 5.831718 * 5e-4);
    EXPECT_NEAR(peakAt, 10.9505e-3, 10.9505e-3 * 5e-3);
}

// Speed and Current are the settled values expected after Seconds.
struct TMechanicalCase {
    const char* Name;
    int Model;
    std::vector<std::pair<const char*, double>> Values;
    double U;
    double Seconds;
    double Speed, Current;
};

// Settled: ω = (U − Ra·M/K)/K and i = M/K with M the load there; the viscous load balances
// K·i = Mv·ω/Wnom with Wnom 270: ω = U/(K + Ra·Mv/(K·Wnom)); the elastic one comes to rest where
// Mu·θ = K·i with the stalled current U/Ra = 7.407407 A: θ = 0.274074 rad.
const TMechanicalCase MechanicalCases[] = {
    {"NoLoad", 0, {}, 10.0, 1.0, NoLoadSpeed, 0.0},
    {"Reversed", 0, {}, -10.0, 1.0, -NoLoadSpeed, 0.0},
    {"ConstantLoad", 0, {{"Mc", 0.01}}, 10.0, 1.0, 260.409058, 0.270270},
    {"DryFriction", 2, {{"Ms", 0.01}}, 10.0, 1.0, 260.409058, 0.270270},
    {"ViscousFriction", 3, {{"Mv", 0.01}}, 10.0, 1.0, 260.747005, 0.01 * 260.747005 / 270.0 / 0.037},
    {"Elastic", 4, {{"Mu", 1.0}}, 10.0, 2.0, 0.0, 7.407407},
};

class MechanicalSettledTest : public MechanicalTest, public ::testing::WithParamInterface<TMechanicalCase> {};

TEST_P(MechanicalSettledTest, SettlesWhereTheLoadBalances)
{
    const TMechanicalCase& c = GetParam();
    TMechanical* m = Block();
    m->ModelType = c.Model;
    for (const auto& [name, value] : c.Values)
        m->FindParam(name)->Value = value;
    // At 1e-5 s per step, 1 s is 100000 steps.
    Drive(m, c.U, 1e-5, static_cast<int>(std::lround(c.Seconds / 1e-5)));
    EXPECT_NEAR(m->Omega, c.Speed, 2e-5);
    EXPECT_NEAR(m->Current, c.Current, 2e-6);
    // Elastic settles at rest with the stalled current 10/1.35 = 7.407407, so the angle is K·i/Mu
    // = 0.037·7.407407 = 0.274074.
    if (c.Model == 4) {
        EXPECT_NEAR(m->AngleIntegral, 0.274074, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Loads, MechanicalSettledTest, ::testing::ValuesIn(MechanicalCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MechanicalTest, TachogeneratorPutsTheChosenQuantityOnItsTerminals)
{
    TMechanical* m = Block();
    m->FindParam("Mc")->Value = 0.01;
    // Choice rows 0, 1 and 2: ω, rpm (using the 6.28318 turn) and the load torque Mc.
    const double expected[] = {260.409058, 260.409058 * 60.0 / 6.28318, 0.01};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        m->FindParam("vv")->Gain = row;
        m->PrepareSimulation();
        Set(0.0, {{m->Connector1, 10.0}});
        // Before any step the speed rows read 0, while the torque row already reads Mc 0.01.
        EXPECT_EQ(m->TachoEmf(), row == 2 ? 0.01 : 0.0);
        // 1/2000 matches the Rvn default of 2000.
        EXPECT_EQ(m->TachoConductance(), 1.0 / 2000.0);
        Drive(m, 10.0, 1e-5, 100000);
        EXPECT_NEAR(m->TachoEmf(), expected[row], 2e-4);
    }
}

// The engine: 10 V (1e-4 Ω) on the armature, the tachogenerator into 2 kΩ, which takes half
// its EMF; the loop has no wire to the armature's circuit.
TEST_F(MechanicalTest, EngineRunDrivesTheTachogeneratorsLoad)
{
    // Only the speed rows are run in the engine test.
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        // Empties the scheme so each row starts with only the three elements built below.
        while (!Scheme.Elements.Empty())
            Scheme.DestroyElement(Scheme.Elements[0]);
        auto* source = Make<TVoltageSource>(VoltageSourceKind, 10.0, "E");
        source->FindParam("Rвн")->Value = 1e-4;
        auto* m = Make<TMechanical>(MechanicalKind);
        m->FindParam("vv")->Gain = row;
        auto* load = Make<TResistor>(ResistorKind, 2000.0, "R");
        ConnectTerminals(source->Plus, m->Connector1);
        ConnectTerminals(source->Minus, m->Connector2);
        ConnectTerminals(m->Connector3, load->Connector1);
        // The tachogenerator's terminals drive the resistor alone.
        ConnectTerminals(m->Connector4, load->Connector2);
        S.T = 0.5;
        S.GS = 0.01;
        ASSERT_TRUE(Run()) << S.LastFailure;
        const int last = S.Points().Count() - 1;
        const double emf = row == 0 ? NoLoadSpeed : NoLoadSpeed * 60.0 / 6.28318;
        // An internal 2 kΩ into the 2 kΩ load halves the EMF across the terminals.
        EXPECT_NEAR(At(last, m->Connector3) - At(last, m->Connector4), emf / 2.0, 1e-3);
        EXPECT_NEAR(m->Omega, NoLoadSpeed, 1e-3);
    }
}

TEST_F(MechanicalTest, StartRefusesWhatCannotRun)
{
    TMechanical* m = Make<TMechanical>(MechanicalKind);
    EXPECT_EQ(m->CheckBeforeRun(), "");
    // Rvn must be finite and nonzero.
    m->FindParam("Rvn")->Value = 0.0;
    EXPECT_EQ(m->CheckBeforeRun(),
              "Электро-механический блок (элемент 0): параметр Rvn должен быть конечным числом, не равным нулю.");
    m->FindParam("Rvn")->Value = 2000.0;
    // Wnom 0 passes at model 0 and is refused only under the viscous model 3.
    m->FindParam("Wnom")->Value = 0.0;
    EXPECT_EQ(m->CheckBeforeRun(), "");
    m->ModelType = 3;
    EXPECT_NE(m->CheckBeforeRun().find("Wnom"), std::string::npos);
    m->ModelType = 0;
    // The tachogenerator has three choices, so row 3 is out of range.
    m->FindParam("vv")->Gain = 3;
    EXPECT_EQ(m->CheckBeforeRun(),
              "Электро-механический блок (элемент 0): параметр vv: нет выходной величины с номером 3.");
}

TEST_F(MechanicalTest, LoadRowsSurviveTheFileUnderTheSumModel)
{
    TMechanical* m = Block();
    m->ModelType = 5;
    m->FindParam("Mc")->Value = 0.3;
    m->FindParam("Wnom")->Value = 150.0;
    // Reloaded saves and loads into a fresh block, so Mc and Wnom must come through the file even
    // though the sum model's page hides them.
    auto* copy = Reloaded(*m, MechanicalKind);
    EXPECT_EQ(copy->ModelType, 5);
    EXPECT_EQ(copy->FindParam("Mc")->Value, 0.3);
    EXPECT_EQ(copy->FindParam("Wnom")->Value, 150.0);
}

TEST_F(MechanicalTest, KindCarriesItsTablesAndForm)
{
    TMechanical* m = Make<TMechanical>(MechanicalKind);
    // Each case checks a default value together with the unit it shows.
    const TParamCase cases[] = {
        {&MechanicalKind, "Jd", 3e-05, 0, "кг м2"},    {&MechanicalKind, "Kem", 0.037, 0, "B c/рад"},
        {&MechanicalKind, "Ra", 1.35, 0, "Ом"},        {&MechanicalKind, "La", 0.0064, 1, "мГн"},
        {&MechanicalKind, "Koef", 1.0, 0, "B c/рад"},  {&MechanicalKind, "Rvn", 2000.0, 1, "кОм"},
        {&MechanicalKind, "vv", 0.0, 0, "V,рад/с"},    {&MechanicalKind, "Wnom", 270.0, 0, "рад/с"},
        {&MechanicalKind, "Mu", 0.0, 0, "Н м/рад"},
    };
    for (const TParamCase& c : cases)
        ExpectDefault(*m, c);
    EXPECT_STREQ(m->ModelNames[5], "Модель суммарного момента");
    EXPECT_EQ(m->ModelNames[6], nullptr);
    EXPECT_STREQ(m->DataBase, "Mechanicals");
    // Terminal positions and image size are fixed by the kind's form.
    EXPECT_EQ(m->Connector3->Left(), 98);
    EXPECT_EQ(m->Connector4->Top(), 66);
    EXPECT_EQ(m->Image->Width(), 100);
    EXPECT_EQ(m->Image->Height(), 67);
}

} // namespace
