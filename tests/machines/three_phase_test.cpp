#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "InductionOracle.h"
#include "MachineRun.h"
#include "SchemeBuilder.h"
#include "circuit/TVoltageSin.h"
#include "circuit/Tresistor.h"
#include "framework/TConnector.h"
#include "framework/TInfoOutput.h"
#include "machines/TAtd.h"
#include "machines/TAtdpet.h"
#include "machines/TThreePhaseInduction.h"

namespace {

constexpr double Peak = 220.0;
constexpr double Mains = 2.0 * std::numbers::pi * 50.0;
constexpr double H = 1e-5;

// The default motor per phase: Ls = Lc + M/2, Lm = 1.5·M, Lr = Lp + M/2.
TEquivalentCircuit DefaultCircuit(double rs = 1.0, double rp = 20.0)
{
    return {rs, 0.0025, 0.0015, rp, 0.0045, Peak, Mains, 3.0};
}

double Supply(int phase, double t, bool swapped = false)
{
    static const double shifts[] = {0.0, -2.0 * std::numbers::pi / 3.0, 2.0 * std::numbers::pi / 3.0};
    const int p = swapped && phase > 0 ? 3 - phase : phase;
    return Peak * std::sin(Mains * t + shifts[p]);
}

// The default motor's phase equations on the supply, stator rs and rotor rr per phase, under
// a constant load.
TPhaseModel DefaultMotor(double rs, double rr, double load)
{
    TPhaseModel model;
    model.Windings = 6;
    model.Inductance = [](double theta, double* l, double* dl) { ThreePhaseInductances(0.002, 0.004, 0.001, theta, l, dl); };
    model.R = {rs, rs, rs, rr, rr, rr};
    model.Voltage = [](double t, double* u) {
        for (int k = 0; k < 3; ++k)
            u[k] = Supply(k, t);
        u[3] = u[4] = u[5] = 0.0;
    };
    model.Inertia = 5e-5;
    model.Load = load;
    return model;
}

// The motor fed by hand from an ideal three-phase supply with the star as the reference: the
// update at t sees the potentials that the solve at t − h accepted.
class ThreePhaseTest : public MachineTest {
protected:
    template <class M>
    M* Motor(const TElementKind& kind)
    {
        M* m = Make<M>(kind);
        OwnNets({m->Connector_A, m->Connector_B, m->Connector_C});
        return m;
    }
    struct TSettled {
        double Omega, Stator, Rotor, Torque;
    };
    // Runs until `until` and averages over its last 20 ms.
    TSettled Settle(TThreePhaseMotor* m, double until, bool swapped = false)
    {
        S.h = H;
        m->PrepareSimulation();
        m->NodeBase = Scheme.Nodes.Count();
        const int steps = static_cast<int>(std::lround(until / H)), window = static_cast<int>(std::lround(0.02 / H));
        TSettled sum{};
        for (int n = 1; n <= steps; ++n) {
            const double solved = (n - 1) * H;
            Set(n * H, {{m->Connector_A, Supply(0, solved, swapped)},
                        {m->Connector_B, Supply(1, solved, swapped)},
                        {m->Connector_C, Supply(2, solved, swapped)}});
            m->ConductanceA();
            if (n > steps - window) {
                sum.Omega += m->Omega;
                sum.Stator += m->StatorI[0] * m->StatorI[0];
                sum.Rotor += m->RotorI[0] * m->RotorI[0];
                sum.Torque += m->Torque;
            }
        }
        return {sum.Omega / window, std::sqrt(2.0 * sum.Stator / window), std::sqrt(2.0 * sum.Rotor / window),
                sum.Torque / window};
    }
    double Row(TThreePhaseMotor* m, int row)
    {
        m->Choice = row;
        return m->OutputValue();
    }
};

TEST_F(ThreePhaseTest, TimeZeroRunsNoUpdate)
{
    TAtd* m = Motor<TAtd>(AtdKind);
    m->FindParam("Mc")->Value = 0.4;
    m->PrepareSimulation();
    for (double t : {-1.0, 0.0}) {
        Set(t, {{m->Connector_A, 100.0}});
        const double rows[] = {0.0, 0.0, 0.0, 0.0, 0.4, 0.0, 0.0, 0.0, 0.0};
        for (int row = 0; row < 9; ++row)
            EXPECT_EQ(Row(m, row), rows[row]) << row;
        EXPECT_EQ(m->LastTime, 0.0);
        // The solve at time 0 already sees the windings.
        EXPECT_GT(m->ConductanceA(), 0.0);
    }
}

// One update per model time; G and E then stay, J follows the other phases' potentials, and
// the next update takes as the step's currents what the branches carried.
TEST_F(ThreePhaseTest, BranchesFollowTheIterateAndTheUpdateKeepsTheirCurrents)
{
    TAtd* m = Motor<TAtd>(AtdKind);
    S.h = H;
    m->PrepareSimulation();
    m->NodeBase = Scheme.Nodes.Count();
    auto at = [&](double t, double solvedAt, double moveB) {
        Set(t, {{m->Connector_A, Supply(0, solvedAt)},
                {m->Connector_B, Supply(1, solvedAt) + moveB},
                {m->Connector_C, Supply(2, solvedAt)}});
    };
    double carried[3] = {0.0, 0.0, 0.0};
    for (int n = 0; n <= 400; ++n) {
        const double t = n * H;
        // The first read at t finishes the step solved at t − H with what its branches carried.
        at(t, t - H, 0.0);
        const double g = m->ConductanceA(), e = m->EmfA();
        for (int k = 0; k < 3 && n > 0; ++k)
            EXPECT_NEAR(m->StatorI[k], carried[k], 1e-9) << n << " " << k;
        const double last = m->LastTime;
        // Iterates at t: J_A follows phase B by Y_AB; G and E stay; no second update.
        at(t, t, 1.0);
        const double moved = m->CurrentA();
        at(t, t, 0.0);
        EXPECT_NEAR(moved - m->CurrentA(), m->Windings.Y[0][1], 1e-12);
        EXPECT_EQ(m->ConductanceA(), g);
        EXPECT_EQ(m->EmfA(), e);
        EXPECT_EQ(m->LastTime, last);
        for (int k = 0; k < 3; ++k)
            carried[k] = m->BranchConductance(k) * (Supply(k, t) - m->BranchEmf(k)) + m->BranchCurrent(k, m->Voltages());
        EXPECT_EQ(m->CurrentB(), m->BranchCurrent(1, m->Voltages()));
    }
    EXPECT_GT(std::fabs(carried[0]), 1.0);
}

struct TSettledCase {
    const char* Name;
    double Mc, Jd, Rp;
    bool Swapped;
    double SpeedTolerance, CurrentTolerance;
};

// Steady states against the equivalent circuit: the slip under Mc, the locked rotor's torque
// and currents; no load runs at the synchronous speed, backwards with two phases swapped.
const TSettledCase SettledCases[] = {
    {"NoLoad", 0.0, 5e-5, 20.0, false, 1e-6, 2e-3},
    {"Swapped", 0.0, 5e-5, 20.0, true, 1e-6, 2e-3},
    {"HalfNewtonMetre", 0.5, 5e-5, 20.0, false, 1.5e-3, 3e-3},
    {"Locked", 0.0, 1e30, 20.0, false, 0.0, 3e-3},
    {"LockedLowRotorResistance", 0.0, 1e30, 1.0, false, 0.0, 5e-3},
    {"LowRotorResistanceLoaded", 2.0, 5e-5, 1.0, false, 5e-4, 5e-3},
};

class ThreePhaseSettledTest : public ThreePhaseTest, public ::testing::WithParamInterface<TSettledCase> {};

TEST_P(ThreePhaseSettledTest, SettlesOnTheEquivalentCircuit)
{
    const TSettledCase& c = GetParam();
    TAtd* m = Motor<TAtd>(AtdKind);
    m->FindParam("Mc")->Value = c.Mc;
    m->FindParam("Jd")->Value = c.Jd;
    m->FindParam("Rp")->Value = c.Rp;
    const TSettled got = Settle(m, 0.3, c.Swapped);
    const TEquivalentCircuit circuit = DefaultCircuit(1.0, c.Rp);
    const double sign = c.Swapped ? -1.0 : 1.0;
    if (c.Jd > 1.0) {
        const TPhasors p = AtSlip(circuit, 1.0);
        EXPECT_NEAR(got.Torque, p.Torque, p.Torque * c.CurrentTolerance);
        EXPECT_NEAR(got.Stator, p.Stator, p.Stator * c.CurrentTolerance);
        EXPECT_NEAR(got.Rotor, p.Rotor, p.Rotor * c.CurrentTolerance);
        return;
    }
    const double slip = c.Mc == 0.0 ? 0.0 : SlipUnder(circuit, c.Mc);
    EXPECT_NEAR(got.Omega, sign * Mains * (1.0 - slip), Mains * c.SpeedTolerance);
    const TPhasors p = AtSlip(circuit, slip == 0.0 ? 1e-12 : slip);
    EXPECT_NEAR(got.Stator, p.Stator, p.Stator * c.CurrentTolerance);
    if (c.Mc == 0.0) {
        EXPECT_NEAR(Row(m, 1), m->Omega * 60.0 / 6.28318, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ThreePhaseSettledTest, ::testing::ValuesIn(SettledCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The equivalent circuit's own figures, for the reader: the slip under 0.5 N·m with the
// mains' 0.01 Ω in the stator and the locked rotor's torque.
TEST(EquivalentCircuitTest, GivesTheHandFigures)
{
    EXPECT_NEAR(SlipUnder(DefaultCircuit(1.01), 0.5), 0.320525, 1e-6);
    EXPECT_NEAR(AtSlip(DefaultCircuit(1.01), 1.0).Torque, 1.53974, 1e-5);
    EXPECT_NEAR(AtSlip(DefaultCircuit(1.01), 1e-12).Stator, 171.951, 1e-3);
    EXPECT_NEAR(AtSlip(DefaultCircuit(1.01, 1.0), 1.0).Torque, 10.4447, 1e-4);
    EXPECT_NEAR(AtSlip(DefaultCircuit(1.01), 1.0).Stator, 170.848, 1e-3);
    EXPECT_NEAR(AtSlip(DefaultCircuit(1.01), 1.0).Rotor, 4.0155, 1e-4);
    EXPECT_NEAR(Mains * (1.0 - SlipUnder(DefaultCircuit(1.01), 0.5)), 213.4635, 1e-4);
    EXPECT_NEAR(Mains * (1.0 - SlipUnder(DefaultCircuit(1.01, 1.0), 2.0)), 293.6096, 1e-4);
}

// The dense phase equations by RK4 at 1 µs: the start under 0.5 N·m, the light rotor first
// swinging back.
TEST_F(ThreePhaseTest, StartFollowsTheDenseEquations)
{
    const TPhaseModel model = DefaultMotor(1.0, 20.0, 0.5);
    const std::vector<double> times{0.002, 0.01, 0.02, 0.05};
    const std::vector<double> rk4 = SpeedsByRk4(model, 1e-6, times);
    EXPECT_LT(rk4[0], -10.0);

    TAtd* m = Motor<TAtd>(AtdKind);
    m->FindParam("Mc")->Value = 0.5;
    const double tolerance[] = {0.01, 0.004, 0.004, 0.002};
    for (std::size_t k = 0; k < times.size(); ++k) {
        Settle(m, times[k]);
        EXPECT_NEAR(m->Omega, rk4[k], std::fabs(rk4[k]) * tolerance[k]) << times[k];
    }
}

// The engine with a supply of three sine sources of 220 V, 50 Hz behind 0.01 Ω each.
class ThreePhaseRunTest : public ThreePhaseTest {
protected:
    // Phases 0, −120 and 120 град (B and C swapped: 0, 120, −120), Plus to the phases, the
    // Minus in one net (or left free).
    void Supply3(TConnector* a, TConnector* b, TConnector* c, bool freeMinus = false, bool swapped = false)
    {
        TConnector* phases[] = {a, b, c};
        const double degrees[] = {0.0, swapped ? 120.0 : -120.0, swapped ? -120.0 : 120.0};
        std::vector<TConnector*> minus;
        for (int k = 0; k < 3; ++k) {
            if (!phases[k])
                continue;
            TVoltageSin* source = Sine(Peak, degrees[k]);
            ConnectTerminals(source->Plus, phases[k]);
            minus.push_back(source->Minus);
        }
        if (!freeMinus)
            JoinNet(minus);
    }
    // 20 Ω from each rotor terminal to one common net.
    void StartingResistors(TAtdpet* m)
    {
        std::vector<TConnector*> common;
        for (TConnector* rotor : {m->Connector_rA, m->Connector_rB, m->Connector_rC}) {
            auto* r = Make<TResistor>(ResistorKind, 20.0, "R");
            ConnectTerminals(rotor, r->Connector1);
            common.push_back(r->Connector2);
        }
        JoinNet(common);
    }
};

// The amplitude of a balanced three-phase set from its instant values.
double Amplitude(const std::array<double, 3>& i)
{
    return std::sqrt(2.0 / 3.0 * (i[0] * i[0] + i[1] * i[1] + i[2] * i[2]));
}

struct TMainsCase {
    const char* Name;
    double Mc, Jd, Rp;
    bool Swapped;
    double Omega;                 // mean over the last 20 ms; NAN: locked
    double Stator, Rotor, Torque; // amplitudes and torque at the end; NAN: not checked
    double SpeedTolerance, Tolerance;
};

// The equivalent circuit with the sources' 0.01 Ω in the stator (its figures above).
const TMainsCase MainsCases[] = {
    {"NoLoad", 0.0, 5e-5, 20.0, false, 314.159265, 171.951, NAN, NAN, 1e-6, 2e-3},
    {"Swapped", 0.0, 5e-5, 20.0, true, -314.159265, NAN, NAN, NAN, 1e-6, 0.0},
    {"HalfNewtonMetre", 0.5, 5e-5, 20.0, false, 213.4635, NAN, NAN, NAN, 1.5e-3, 0.0},
    {"Locked", 0.0, 1e30, 20.0, false, NAN, 170.848, 4.0155, 1.53974, 0.0, 3e-3},
    {"LockedLowRotorResistance", 0.0, 1e30, 1.0, false, NAN, NAN, NAN, 10.4447, 0.0, 5e-3},
    {"LowRotorResistanceLoaded", 2.0, 5e-5, 1.0, false, 293.6096, NAN, NAN, NAN, 5e-4, 0.0},
};

class MainsSettledTest : public ThreePhaseRunTest, public ::testing::WithParamInterface<TMainsCase> {};

TEST_P(MainsSettledTest, SettlesOnTheEquivalentCircuit)
{
    const TMainsCase& c = GetParam();
    TAtd* m = Make<TAtd>(AtdKind, c.Mc, "Mc");
    m->FindParam("Jd")->Value = c.Jd;
    m->FindParam("Rp")->Value = c.Rp;
    Supply3(m->Connector_A, m->Connector_B, m->Connector_C, false, c.Swapped);
    const std::vector<double> w = Speeds(m->Output, 0.3);
    ASSERT_EQ(w.size(), 30000u);
    double mean = 0.0;
    for (std::size_t k = w.size() - 2000; k < w.size(); ++k)
        mean += w[k] / 2000.0;
    if (std::isnan(c.Omega)) {
        EXPECT_NEAR(mean, 0.0, 1e-20);
    } else {
        EXPECT_NEAR(mean, c.Omega, std::fabs(c.Omega) * c.SpeedTolerance);
    }
    const double got[] = {Amplitude(m->StatorI), Amplitude(m->RotorI), m->Torque};
    const double expected[] = {c.Stator, c.Rotor, c.Torque};
    for (int k = 0; k < 3; ++k)
        if (!std::isnan(expected[k])) {
            EXPECT_NEAR(got[k], expected[k], expected[k] * c.Tolerance) << k;
        }
    if (c.Mc == 0.0 && c.Jd < 1.0 && !c.Swapped) {
        EXPECT_NEAR(Row(m, 1), m->Omega * 60.0 / 6.28318, 1e-9);
        EXPECT_NEAR(Row(m, 1), 3000.0025, 3000.0025 * 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MainsSettledTest, ::testing::ValuesIn(MainsCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The sources' Minus left free sit on the reference node, as the joined star does.
TEST_F(ThreePhaseRunTest, FreeSourceEndsAreTheJoinedStar)
{
    std::vector<double> runs[2];
    for (bool freeMinus : {false, true}) {
        while (!Scheme.Elements.Empty())
            Scheme.DestroyElement(Scheme.Elements[0]);
        TAtd* m = Make<TAtd>(AtdKind, 0.5, "Mc");
        Supply3(m->Connector_A, m->Connector_B, m->Connector_C, freeMinus);
        runs[freeMinus] = Speeds(m->Output, 0.05);
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (std::size_t k = 0; k < runs[0].size(); ++k)
        ASSERT_NEAR(runs[1][k], runs[0][k], 1e-9) << k;
}

// The start on the mains against the dense equations with the sources' 0.01 Ω by RK4.
TEST_F(ThreePhaseRunTest, StartOnTheMainsFollowsTheDenseEquations)
{
    const std::vector<double> times{0.002, 0.01, 0.02, 0.05};
    const std::vector<double> rk4 = SpeedsByRk4(DefaultMotor(1.01, 20.0, 0.5), 1e-6, times);
    const double recorded[] = {-14.2743, 83.9280, 166.5107, 211.1660};
    const double tolerance[] = {0.01, 0.004, 0.004, 0.002};
    TAtd* m = Make<TAtd>(AtdKind, 0.5, "Mc");
    Supply3(m->Connector_A, m->Connector_B, m->Connector_C);
    const std::vector<double> w = Speeds(m->Output, 0.05 + H / 2);
    ASSERT_EQ(w.size(), 5001u);
    for (std::size_t k = 0; k < times.size(); ++k) {
        SCOPED_TRACE(times[k]);
        EXPECT_NEAR(rk4[k], recorded[k], 1e-4);
        EXPECT_NEAR(w[std::lround(times[k] / H)], rk4[k], std::fabs(rk4[k]) * tolerance[k]);
    }
}

// An open phase carries nothing: its terminal on a net of its own (a resistor shorted on
// itself), the two others fed.
TEST_F(ThreePhaseRunTest, OpenPhaseCarriesNoCurrent)
{
    TAtd* m = Make<TAtd>(AtdKind);
    auto* idle = Make<TResistor>(ResistorKind);
    ConnectTerminals(m->Connector_C, idle->Connector1);
    ConnectTerminals(idle->Connector1, idle->Connector2);
    Supply3(m->Connector_A, m->Connector_B, nullptr);
    Speeds(m->Output, 0.02);
    EXPECT_LT(std::fabs(m->StatorI[2]), 1e-9);
    EXPECT_GT(std::fabs(m->StatorI[0]), 1.0);
}

// The wound rotor with its terminals free, or joined in one net, is the short-circuited one.
TEST_F(ThreePhaseRunTest, WoundRotorLeftShortIsTheCageRotor)
{
    TAtd* cage = Make<TAtd>(AtdKind, 0.5, "Mc");
    Supply3(cage->Connector_A, cage->Connector_B, cage->Connector_C);
    const std::vector<double> reference = Speeds(cage->Output, 0.05);
    for (bool joined : {false, true}) {
        SCOPED_TRACE(joined);
        while (!Scheme.Elements.Empty())
            Scheme.DestroyElement(Scheme.Elements[0]);
        TAtdpet* m = Make<TAtdpet>(AtdpetKind, 0.5, "Mc");
        Supply3(m->Connector_A, m->Connector_B, m->Connector_C);
        if (joined)
            JoinNet({m->Connector_rA, m->Connector_rB, m->Connector_rC});
        const std::vector<double> w = Speeds(m->Output, 0.05);
        ASSERT_EQ(w.size(), reference.size());
        for (std::size_t k = 0; k < w.size(); ++k)
            ASSERT_NEAR(w[k], reference[k], 1e-9) << k;
    }
}

// Starting resistors: 20 Ω from each rotor terminal to one common net double the rotor's
// resistance; the circuit carries the rotor currents of the step.
TEST_F(ThreePhaseRunTest, StartingResistorsAddToTheRotor)
{
    TAtdpet* m = Make<TAtdpet>(AtdpetKind, 0.25, "Mc");
    Supply3(m->Connector_A, m->Connector_B, m->Connector_C);
    StartingResistors(m);
    const std::vector<double> w = Speeds(m->Output, 0.3);
    double mean = 0.0;
    for (std::size_t k = w.size() - 2000; k < w.size(); ++k)
        mean += w[k] / 2000.0;
    const double expected = Mains * (1.0 - SlipUnder(DefaultCircuit(1.01, 40.0), 0.25));
    EXPECT_NEAR(mean, expected, expected * 1.5e-3);

    // At the last potentials: the six branches balance at the star as far as Newton's residual
    // test asks, each rotor branch carries the step's rotor current.
    const TThreePhaseInduction::TVector u = m->Voltages();
    double sum = 0.0;
    for (int k = 0; k < 6; ++k)
        sum += m->BranchConductance(k) * (u[k] - m->BranchEmf(k)) + m->BranchCurrent(k, u);
    EXPECT_LT(std::fabs(sum), S.TNC);
    const TThreePhaseInduction::TVector i = m->SolveStep(u, true);
    for (int k = 3; k < 6; ++k) {
        EXPECT_EQ(m->BranchEmf(k), 0.0);
        EXPECT_NEAR(m->BranchConductance(k) * u[k] + m->BranchCurrent(k, u), i[k], 1e-9);
        EXPECT_NEAR(m->BranchConductance(k), m->BranchConductance(3), 1e-15);
    }
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(m->PsiPrev[k], m->Psi[k]);
}

// The start with the resistors against the dense equations (stator 1.01 Ω with the mains,
// rotor 40 Ω) by RK4.
TEST_F(ThreePhaseRunTest, StartWithResistorsFollowsTheDenseEquations)
{
    const TPhaseModel model = DefaultMotor(1.01, 40.0, 0.25);
    const std::vector<double> rk4 = SpeedsByRk4(model, 1e-6, {0.02, 0.05});

    TAtdpet* m = Make<TAtdpet>(AtdpetKind, 0.25, "Mc");
    Supply3(m->Connector_A, m->Connector_B, m->Connector_C);
    StartingResistors(m);
    const std::vector<double> w = Speeds(m->Output, 0.05);
    // Points every h from 0 up to the last step before 50 ms.
    ASSERT_EQ(w.size(), 5000u);
    EXPECT_NEAR(rk4[0], 113.8427, 1e-4);
    EXPECT_NEAR(rk4[1], 191.3110, 1e-4);
    EXPECT_NEAR(w[2000], rk4[0], rk4[0] * 3e-3);
    EXPECT_NEAR(w.back(), rk4[1], rk4[1] * 2e-3);
}

} // namespace
