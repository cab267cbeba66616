#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "InductionOracle.h"
#include "MachineRun.h"
#include "SchemeBuilder.h"
#include "circuit/TVoltageSin.h"
#include "framework/TConnector.h"
#include "framework/TInfoOutput.h"
#include "machines/TIadd.h"

namespace {

constexpr double Peak = 220.0;
constexpr double Mains = 2.0 * std::numbers::pi * 50.0;
constexpr double H = 1e-5;

// The default servo per phase: Zs = Ra + jω·La, Zm = jω·M, Zr = Rl/s + jω·Ll, two phases.
const TEquivalentCircuit ServoCircuit{1.0, 0.2, 0.1, 50.0, 0.06, Peak, Mains, 2.0};

// Winding a on a sine, winding b on a cosine lagging by a quarter turn (or leading: reversed),
// fed by hand as the solve before the update accepted them.
class ServoTest : public MachineTest {
protected:
    TIadd* Servo() { return HandDriven<TIadd>(IaddKind); }
    void Feed(TIadd* m, double t, double solved, bool reversed)
    {
        const double b = Peak * std::sin(Mains * solved + (reversed ? 1.0 : -1.0) * std::numbers::pi / 2.0);
        Set(t, {{m->Connector2, Peak * std::sin(Mains * solved)}, {m->Connector1, 0.0}, {m->Connector4, b},
                {m->Connector3, 0.0}});
    }
    struct TSettled {
        double Omega, Stator, Torque;
    };
    TSettled Settle(TIadd* m, double until, bool reversed = false, std::vector<double>* speeds = nullptr)
    {
        S.h = H;
        m->PrepareSimulation();
        const int steps = static_cast<int>(std::lround(until / H)), window = static_cast<int>(std::lround(0.02 / H));
        TSettled sum{};
        for (int n = 1; n <= steps; ++n) {
            Feed(m, n * H, (n - 1) * H, reversed);
            m->ConductanceA();
            if (speeds)
                speeds->push_back(m->Omega);
            if (n > steps - window) {
                sum.Omega += m->Omega;
                sum.Stator += m->I[0] * m->I[0];
                sum.Torque += m->Torque;
            }
        }
        return {sum.Omega / window, std::sqrt(2.0 * sum.Stator / window), sum.Torque / window};
    }
};

TEST_F(ServoTest, TimeZeroRunsNoUpdate)
{
    TIadd* m = Servo();
    m->FindParam("Mc")->Value = 0.2;
    m->PrepareSimulation();
    for (double t : {-1.0, 0.0}) {
        Feed(m, t, t, false);
        const double rows[] = {0.0, 0.0, 0.0, 0.0, 0.2, 0.0, 0.0, 0.0};
        for (int row = 0; row < 8; ++row) {
            m->Choice = row;
            EXPECT_EQ(m->OutputValue(), rows[row]) << row;
        }
        EXPECT_EQ(m->LastTime, 0.0);
    }
}

// The other winding's voltage enters E at each evaluation; the next update keeps as the
// step's currents what the branches carried at the accepted potentials.
TEST_F(ServoTest, BranchesFollowTheIterateAndTheUpdateKeepsTheirCurrents)
{
    TIadd* m = Servo();
    S.h = H;
    m->PrepareSimulation();
    double carried[2] = {0.0, 0.0};
    for (int n = 0; n <= 3000; ++n) {
        const double t = n * H;
        Feed(m, t, t - H, false);
        const double ga = m->ConductanceA(), gb = m->ConductanceB();
        if (n > 0) {
            EXPECT_NEAR(m->I[0], carried[0], 1e-9) << n;
            EXPECT_NEAR(m->I[1], carried[1], 1e-9) << n;
        }
        Feed(m, t, t, false);
        EXPECT_EQ(m->ConductanceA(), ga);
        carried[0] = ga * (m->Voltages()[0] + m->EmfA());
        carried[1] = gb * (m->Voltages()[1] + m->EmfB());
    }
    EXPECT_GT(std::fabs(carried[0]), 0.5);
    EXPECT_NE(m->Theta, 0.0);
}

// M = 0: each winding an R-L branch of conductance dt/(R·dt + L) with E = ψ′/dt.
TEST_F(ServoTest, WithoutMutualEachWindingIsAResistorInductor)
{
    TIadd* m = Servo();
    m->FindParam("M")->Value = 0.0;
    S.h = H;
    m->PrepareSimulation();
    EXPECT_NEAR(m->Windings.Y[0][0], 4.99975e-5, 1e-10);
    m->PsiPrev[0] = 0.01;
    m->FormStep(H);
    Feed(m, 0.0, 0.0, false);
    Set(0.0, {{m->Connector2, 0.0}, {m->Connector1, 0.0}, {m->Connector4, 50.0}});
    EXPECT_NEAR(m->EmfA(), 1000.0, 1e-9);
    EXPECT_NEAR(m->FinishStep(m->Voltages()), 0.0, 1e-15);
    EXPECT_NEAR(m->I[0], 0.0499975, 1e-9);
    EXPECT_EQ(m->I[2], 0.0);
}

struct TServoCase {
    const char* Name;
    double Mc, Jd;
    double Tolerance;
};

const TServoCase ServoCases[] = {
    {"Locked", 0.0, 1e30, 1e-3},
    {"NoLoad", 0.0, 5e-5, 1e-3},
    {"Loaded", 0.2, 5e-5, 2e-4},
};

class ServoSettledTest : public ServoTest, public ::testing::WithParamInterface<TServoCase> {};

// 2.5 s: the 0.2 s stator time constant has died out.
TEST_P(ServoSettledTest, SettlesOnTheEquivalentCircuit)
{
    const TServoCase& c = GetParam();
    TIadd* m = Servo();
    m->FindParam("Mc")->Value = c.Mc;
    m->FindParam("Jd")->Value = c.Jd;
    const TSettled got = Settle(m, 2.5);
    if (c.Jd > 1.0) {
        const TPhasors p = AtSlip(ServoCircuit, 1.0);
        EXPECT_NEAR(got.Torque, p.Torque, p.Torque * c.Tolerance);
        EXPECT_NEAR(got.Stator, p.Stator, p.Stator * c.Tolerance);
        return;
    }
    const double slip = c.Mc == 0.0 ? 1e-12 : SlipUnder(ServoCircuit, c.Mc);
    if (c.Mc != 0.0) {
        EXPECT_NEAR(got.Omega, Mains * (1.0 - slip), Mains * (1.0 - slip) * c.Tolerance);
    }
    const TPhasors p = AtSlip(ServoCircuit, slip);
    EXPECT_NEAR(got.Stator, p.Stator, p.Stator * 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, ServoSettledTest, ::testing::ValuesIn(ServoCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ServoCircuitTest, GivesTheHandFigures)
{
    TEquivalentCircuit mains = ServoCircuit;
    mains.Rs = 1.01;
    EXPECT_NEAR(AtSlip(mains, 1.0).Torque, 0.759418, 1e-6);
    EXPECT_NEAR(SlipUnder(mains, 0.2), 0.260456, 1e-6);
    EXPECT_NEAR(AtSlip(mains, 1e-12).Stator, 3.50096, 1e-5);
}

// With b leading instead of lagging the rotor turns the other way, the same curve mirrored.
TEST_F(ServoTest, ReversedPhaseTurnsBackwards)
{
    TIadd* forward = Servo();
    TIadd* backward = Servo();
    std::vector<double> f, b;
    Settle(forward, 0.3, false, &f);
    Settle(backward, 0.3, true, &b);
    ASSERT_EQ(f.size(), b.size());
    EXPECT_GT(f.back(), 200.0);
    for (std::size_t k = 0; k < f.size(); ++k)
        ASSERT_NEAR(b[k], -f[k], 1e-9 * (1.0 + std::fabs(f[k]))) << k;
}

// The default servo's phase equations, stator resistance rs, winding b at bDegrees from a.
TPhaseModel ServoModel(double rs, double bDegrees, double load)
{
    TPhaseModel model;
    model.Windings = 4;
    model.Inductance = [](double theta, double* l, double* dl) {
        const double m = 0.1, c = std::cos(theta), s = std::sin(theta);
        // a, b, l, v
        const double values[16] = {0.2, 0, m * c, -m * s, 0, 0.2, m * s, m * c, m * c, m * s, 0.06, 0, -m * s, m * c, 0, 0.06};
        const double slopes[16] = {0, 0, -m * s, -m * c, 0, 0, m * c, -m * s, -m * s, m * c, 0, 0, -m * c, -m * s, 0, 0};
        for (int i = 0; i < 16; ++i) {
            l[i] = values[i];
            dl[i] = slopes[i];
        }
    };
    model.R = {rs, rs, 50.0, 50.0};
    const double shift = bDegrees * std::numbers::pi / 180.0;
    model.Voltage = [shift](double t, double* u) {
        u[0] = Peak * std::sin(Mains * t);
        u[1] = Peak * std::sin(Mains * t + shift);
        u[2] = u[3] = 0.0;
    };
    model.Inertia = 5e-5;
    model.Load = load;
    return model;
}

// The phase equations by RK4: the start under 0.2 N·m.
TEST_F(ServoTest, StartFollowsTheDenseEquations)
{
    const std::vector<double> times{0.1, 0.3};
    const std::vector<double> rk4 = SpeedsByRk4(ServoModel(1.0, -90.0, 0.2), 2e-6, times);
    TIadd* m = Servo();
    m->FindParam("Mc")->Value = 0.2;
    for (std::size_t k = 0; k < times.size(); ++k) {
        Settle(m, times[k]);
        EXPECT_NEAR(m->Omega, rk4[k], rk4[k] * 2e-4) << times[k];
    }
}

// The engine with two sine sources of 220 V, 50 Hz behind 0.01 Ω: a at 0 град into
// Connector2, b at −90 град (+90: reversed) into Connector4; both Minus and the windings'
// other ends in one net made last, the reference.
class ServoRunTest : public ServoTest {
protected:
    std::vector<double> Spin(double bDegrees, double load, double until)
    {
        Motor = Make<TIadd>(IaddKind, load, "Mc");
        TVoltageSin* a = Sine(Peak, 0.0);
        TVoltageSin* b = Sine(Peak, bDegrees);
        ConnectTerminals(a->Plus, Motor->Connector2);
        ConnectTerminals(b->Plus, Motor->Connector4);
        JoinNet({a->Minus, b->Minus, Motor->Connector1, Motor->Connector3});
        return Speeds(Motor->Output, until);
    }
    TIadd* Motor = nullptr;
};

TEST_F(ServoRunTest, StartOnTheMainsFollowsTheDenseEquations)
{
    const std::vector<double> times{0.1, 0.3};
    const std::vector<double> rk4 = SpeedsByRk4(ServoModel(1.01, -90.0, 0.2), 2e-6, times);
    const double recorded[] = {164.7746, 218.8438};
    const std::vector<double> w = Spin(-90.0, 0.2, 0.3 + H / 2);
    ASSERT_EQ(w.size(), 30001u);
    for (std::size_t k = 0; k < times.size(); ++k) {
        SCOPED_TRACE(times[k]);
        EXPECT_NEAR(rk4[k], recorded[k], 2e-3);
        EXPECT_NEAR(w[std::lround(times[k] / H)], rk4[k], rk4[k] * 2e-4);
    }
}

TEST_F(ServoRunTest, ReversedPhaseTurnsBackwardsOnTheMains)
{
    const std::vector<double> forward = Spin(-90.0, 0.0, 0.1);
    while (!Scheme.Elements.Empty())
        Scheme.DestroyElement(Scheme.Elements[0]);
    const std::vector<double> backward = Spin(90.0, 0.0, 0.1);
    ASSERT_EQ(forward.size(), backward.size());
    EXPECT_GT(forward.back(), 100.0);
    for (std::size_t k = 0; k < forward.size(); ++k)
        ASSERT_NEAR(backward[k], -forward[k], 1e-9 * (1.0 + std::fabs(forward[k]))) << k;
}

// The torque is the coenergy's derivative; with Ll = Lv it equals ψv·il − ψl·iv.
TEST_F(ServoTest, TorqueIsTheCoenergyForm)
{
    struct TCase {
        double Lv;
        double Theta, Ia, Ib;
    };
    for (const TCase& c : {TCase{0.03, 0.4, 1.5, -0.7}, TCase{0.06, 0.4, 1.5, -0.7}, TCase{0.03, 2.1, 0.0, 0.0},
                           TCase{0.06, -1.3, -0.2, 2.0}}) {
        TIadd* m = Servo();
        m->FindParam("Lv")->Value = c.Lv;
        S.h = H;
        m->PrepareSimulation();
        m->Theta = c.Theta;
        m->PsiPrev = {0.0, 0.0, 0.02, -0.01};
        m->FormStep(H);
        // Voltages that give the wanted stator currents: u = Y⁻¹·(i − I0).
        const auto& y = m->Windings.Y;
        const double det = y[0][0] * y[1][1] - y[0][1] * y[1][0];
        const double ra = c.Ia - m->Windings.I0[0], rb = c.Ib - m->Windings.I0[1];
        const double te = m->FinishStep({(y[1][1] * ra - y[0][1] * rb) / det, (y[0][0] * rb - y[1][0] * ra) / det});
        const double s = std::sin(c.Theta), co = std::cos(c.Theta);
        const double ia = m->I[0], ib = m->I[1], il = m->I[2], iv = m->I[3];
        EXPECT_NEAR(ia, c.Ia, 1e-9);
        EXPECT_NEAR(te, 0.1 * (ib * (co * il - s * iv) - ia * (s * il + co * iv)), 1e-12);
        if (c.Lv == 0.06) {
            EXPECT_NEAR(te, m->Psi[3] * il - m->Psi[2] * iv, 1e-12);
        }
        if (c.Ia == 0.0 && c.Ib == 0.0) {
            EXPECT_NEAR(te, 0.0, 1e-15);
        }
    }
}

// The step's arithmetic may be rearranged, never its numbers: a short start on the mains, every
// bit as the servo first gave it.
TEST_F(ServoRunTest, ShortStartKeepsEveryBit)
{
    const std::vector<double> w = Spin(-90.0, 0.2, 0.002 + H / 2);
    ASSERT_EQ(w.size(), 201u);
    const std::pair<std::size_t, double> speeds[] = {{50, -0x1.fdf488cdbb94ep+0},
                                                     {100, -0x1.f01d260295bf4p+1},
                                                     {150, -0x1.5d898fd681f7cp+2},
                                                     {200, -0x1.a3aa613525f72p+2}};
    for (const auto& [point, speed] : speeds)
        EXPECT_EQ(w[point], speed) << point;
    const std::array<double, 4> currents{0x1.4028cc1c6347bp+0, -0x1.79b25b5d2b78dp+1, -0x1.3196f0c95723p+0,
                                         0x1.d0937bd3b8439p+0};
    const std::array<double, 4> fluxes{0x1.0e82cc3732effp-3, -0x1.a19825f102bfap-2, 0x1.c772bd502052p-5,
                                       -0x1.7b6d41e9f6e04p-3};
    EXPECT_EQ(Motor->I, currents);
    EXPECT_EQ(Motor->Psi, fluxes);
    EXPECT_EQ(Motor->Theta, -0x1.e41e21d8198c4p-8);
    EXPECT_EQ(Motor->Torque, 0x1.ec9697b20deb7p-4);
}

} // namespace
