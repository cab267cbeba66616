#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "ElementBlock.h"
#include "MachineRun.h"
#include "WindingAlgebra.h"
#include "SchemeBuilder.h"
#include "blocks/Tconst.h"
#include "circuit/TVoltageSin.h"
#include "circuit/Tresistor.h"
#include "circuit/Tvoltagesource.h"
#include "framework/TConnector.h"
#include "framework/TPlotter.h"
#include "machines/TSelsinDat.h"
#include "machines/TSelsinRes.h"
#include "machines/TSelsinResTrans.h"
#include "platform/TStringList.h"

namespace {

constexpr double Pi = std::numbers::pi;
using TVec = std::array<double, 4>;
using TMat = TSquare<double, 4>;

// The winding matrix written out from the machine's description (stator A, phases a, b, c):
// self Lc and Lp, phase to phase −M/2, stator to phase M·cos(θ − k·2π/3) for a, c and b as
// θ, θ − 2π/3 and θ + 2π/3 place them.
TMat Inductances(double lc, double lp, double m, double theta)
{
    const double ka = std::cos(theta), kb = std::cos(theta + 2.0 * Pi / 3.0), kc = std::cos(theta - 2.0 * Pi / 3.0);
    return {{{lc, m * ka, m * kb, m * kc},
             {m * ka, lp, -m / 2.0, -m / 2.0},
             {m * kb, -m / 2.0, lp, -m / 2.0},
             {m * kc, -m / 2.0, -m / 2.0, lp}}};
}

class SelsinTest : public MachineTest {
protected:
    TSelsinDat* Transmitter() { return HandDriven<TSelsinDat>(SelsinDatKind); }
    // 220 V at 50 Hz behind 0.01 Ω, starting at phase phi, on the transmitter's excitation, its
    // phases wired to the receiver's in transformer mode, the receiver's stator on 1 MΩ; both
    // angles from constants, both mutual inductances m.
    TSelsinResTrans* TransformerPair(double transmitter, double receiver, double m, double phi)
    {
        auto* source = Make<TVoltageSin>(VoltageSinKind, phi, "phi");
        TSelsinDat* d = Make<TSelsinDat>(SelsinDatKind, m, "M");
        TSelsinResTrans* r = Make<TSelsinResTrans>(SelsinResTransKind, m, "M");
        auto* a1 = Make<TConst>(ConstKind, transmitter, "K");
        auto* a2 = Make<TConst>(ConstKind, receiver, "K");
        auto* load = Make<TResistor>(ResistorKind, 1e6, "R");
        LinkPins(a1->Output, d->Input);
        LinkPins(a2->Output, r->Input);
        ConnectTerminals(source->Plus, d->Connector_A2);
        ConnectTerminals(d->Connector_a, r->Connector_a);
        ConnectTerminals(d->Connector_b, r->Connector_b);
        ConnectTerminals(d->Connector_c, r->Connector_c);
        ConnectTerminals(r->Connector_A2, load->Connector1);
        ConnectTerminals(source->Minus, d->Connector_A1);
        JoinNet({r->Connector_A1, load->Connector2});
        return r;
    }
    // The winding voltages set on the terminals (A1 and the star point at 0, the star point
    // being no terminal, reads 0 in hand-driven runs).
    void Apply(TSelsinDat* d, double t, const TVec& u)
    {
        Set(t, {{d->Connector_A2, u[0]}, {d->Connector_A1, 0.0}, {d->Connector_a, u[1]}, {d->Connector_b, u[2]},
                {d->Connector_c, u[3]}});
    }
};

struct TStepCase {
    const char* Name;
    double Theta;
    double M;
    TVec U1, U2;
};

// Two steps of h at voltages far from any steady state; M 2.5 mH couples nearly as tightly as
// the windings allow.
const TStepCase StepCases[] = {
    {"AtZero", 0.0, 0.0015, {220.0, 3.0, -1.0, 0.5}, {-150.0, 10.0, 4.0, -7.0}},
    {"Turned", 0.7, 0.0015, {100.0, -2.0, 5.0, 0.0}, {80.0, 1.0, -3.0, 6.0}},
    {"Backwards", -2.5, 0.0025, {50.0, 0.0, 0.0, 0.0}, {-30.0, 20.0, -20.0, 1.0}},
    {"Decoupled", 1.1, 0.0, {220.0, 1.0, 2.0, 3.0}, {110.0, -1.0, -2.0, -3.0}},
};

// Each finalised step is the backward-Euler step (L(θ) + R·h)·i = ψ′ + h·u of the four
// windings, solved here from the written-out matrix; the branch values carry those currents
// at the voltages of the step, and ψ = L(θ)·i.
TEST_F(SelsinTest, StepIsTheBackwardEulerStepOfTheWindings)
{
    for (const TStepCase& c : StepCases) {
        SCOPED_TRACE(c.Name);
        TSelsinDat* d = Transmitter();
        d->FindParam("M")->Value = c.M;
        const double h = 1e-5;
        S.h = h;
        Angle(c.Theta);
        d->PrepareSimulation();
        // The input is free, so it carries 0 as the run starts: the solve at t = 0 runs on
        // the coefficients at θ 0; the first update finalises it and forms the step at the
        // angle the engine hands over.
        const TMat l0 = Inductances(0.002, 0.004, c.M, 0.0);
        const TMat l = Inductances(0.002, 0.004, c.M, c.Theta);
        const TVec r{1.0, 20.0, 20.0, 20.0};
        TMat z0 = l0, z = l;
        for (int k = 0; k < 4; ++k) {
            z0[k][k] += r[k] * h;
            z[k][k] += r[k] * h;
        }
        TVec rhs0{};
        for (int k = 0; k < 4; ++k)
            rhs0[k] = h * c.U1[k];
        const TVec i1 = Solve(z0, rhs0);
        const TVec psi1 = Times(l0, i1);
        Apply(d, 0.0, c.U1);
        const TVec branch{-d->ExcitationCurrentValue() + d->ExcitationConductanceValue() * c.U1[0],
                          d->CurrentA() + d->ConductanceA() * c.U1[1], d->CurrentB() + d->ConductanceB() * c.U1[2],
                          d->CurrentC() + d->ConductanceC() * c.U1[3]};
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(branch[k], i1[k], 1e-9 * (1.0 + std::fabs(i1[k]))) << k;
        Apply(d, h, c.U1);
        d->ConductanceA();
        EXPECT_NEAR(d->ExcitationI, i1[0], 1e-9 * (1.0 + std::fabs(i1[0])));
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(d->RotorI[k], i1[k + 1], 1e-9 * (1.0 + std::fabs(i1[k + 1]))) << k;
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(d->Psi[k], psi1[k], 1e-12) << k;

        TVec rhs{};
        for (int k = 0; k < 4; ++k)
            rhs[k] = psi1[k] + h * c.U2[k];
        const TVec i2 = Solve(z, rhs);
        Apply(d, h, c.U2);
        const TVec branch2{-d->ExcitationCurrentValue() + d->ExcitationConductanceValue() * c.U2[0],
                           d->CurrentA() + d->ConductanceA() * c.U2[1], d->CurrentB() + d->ConductanceB() * c.U2[2],
                           d->CurrentC() + d->ConductanceC() * c.U2[3]};
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(branch2[k], i2[k], 1e-9 * (1.0 + std::fabs(i2[k]))) << k;
        Apply(d, 2.0 * h, c.U2);
        d->ExcitationConductanceValue();
        EXPECT_NEAR(d->ExcitationI, i2[0], 1e-9 * (1.0 + std::fabs(i2[0])));
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(d->RotorI[k], i2[k + 1], 1e-9 * (1.0 + std::fabs(i2[k + 1]))) << k;
        Scheme.DestroyElement(d);
    }
}

// M 0: the phases are h/(Rp·h + Lp), the excitation h/(Rc·h + Lc), at any angle.
TEST_F(SelsinTest, DecoupledConductances)
{
    TSelsinDat* d = Transmitter();
    d->FindParam("M")->Value = 0.0;
    S.h = 1e-5;
    for (double theta : {0.0, 1.0, -4.0}) {
        Angle(theta);
        d->PrepareSimulation();
        Apply(d, 1e-5, {1.0, 1.0, 1.0, 1.0});
        EXPECT_NEAR(d->ConductanceA(), 0.00238095238, 1e-11);
        EXPECT_NEAR(d->ConductanceC(), 0.00238095238, 1e-11);
        EXPECT_NEAR(d->ExcitationConductanceValue(), 0.00497512438, 1e-11);
    }
}

const TParamRefusal RefusalCases[] = {
    {"Defaults", "M", 0.0015, ""},
    {"Uncoupled", "M", 0.0, ""},
    {"TooTight", "M", 0.003,
     "Сельсин датчик (элемент 0): параметр M слишком велик: матрица индуктивностей обмоток не положительно "
     "определена."},
    {"NegativeMutual", "M", -1e-4, "Сельсин датчик (элемент 0): параметр M не может быть отрицательным."},
    {"NegativeStator", "Rc", -1.0, "Сельсин датчик (элемент 0): параметр Rc не может быть отрицательным."},
    {"NoRotorInductance", "Lp", 0.0, "Сельсин датчик (элемент 0): параметр Lp должен быть больше нуля."},
    {"ZeroResistance", "Rp", 0.0, ""},
};

TEST_F(SelsinTest, StartRefusesWindingsThatCannotBe)
{
    ExpectRefusals(SelsinDatKind, RefusalCases);
}

// The engine with the excitation on 10 V behind 0.01 Ω, phases a and b closed through 100 Ω,
// c open (1 GΩ to b), the angle from a constant: the loop a–b sees the stator through
// M·(cos θ − cos(θ + 2π/3)) and has 2·(Lp + M/2); its backward-Euler recurrence, written
// from those two loops, gives the resistor's voltage and the excitation's.
TEST_F(SelsinTest, EngineRunFollowsTheTwoLoopRecurrence)
{
    for (double theta : {0.0, Pi / 6.0, 1.0, -Pi / 3.0}) {
        SCOPED_TRACE(theta);
        Scheme.Clear();
        auto* source = Make<TVoltageSource>(VoltageSourceKind, 10.0, "E");
        TSelsinDat* d = Make<TSelsinDat>(SelsinDatKind);
        auto* angle = Make<TConst>(ConstKind, theta, "K");
        auto* load = Make<TResistor>(ResistorKind, 100.0, "R");
        auto* open = Make<TResistor>(ResistorKind, 1e9, "R");
        LinkPins(angle->Output, d->Input);
        ConnectTerminals(source->Plus, d->Connector_A2);
        ConnectTerminals(d->Connector_a, load->Connector1);
        JoinNet({d->Connector_b, load->Connector2, open->Connector2});
        ConnectTerminals(d->Connector_c, open->Connector1);
        ConnectTerminals(source->Minus, d->Connector_A1);
        const double h = 1e-5;
        S.h = h;
        S.T = 0.004;
        S.GS = 1e-4;
        ASSERT_TRUE(Run()) << S.LastFailure;

        const double M = 0.0015, k = M * (std::cos(theta) - std::cos(theta + 2.0 * Pi / 3.0));
        const double l11 = 0.002, l22 = 2.0 * (0.004 + M / 2.0), r11 = 1.0 + 0.01, r22 = 2.0 * 20.0 + 100.0;
        // The t = 0 solve is the first step from rest, at the constant's angle.
        double iA = 0.0, i = 0.0, kPrev = 0.0;
        int n = 0;
        for (int point = 0; point < S.Points().Count(); ++point) {
            const int steps = static_cast<int>(std::lround(S.Points().Time(point) / h));
            for (; n <= steps; ++n) {
                // ψ of the step before, made with that step's coupling, then this step's solve.
                const double c1 = l11 * iA + kPrev * i + h * 10.0, c2 = kPrev * iA + l22 * i;
                const double a11 = l11 + r11 * h, a22 = l22 + r22 * h, det = a11 * a22 - k * k;
                iA = (c1 * a22 - k * c2) / det;
                i = (a11 * c2 - k * c1) / det;
                kPrev = k;
            }
            const double uLoad = At(point, d->Connector_b) - At(point, d->Connector_a);
            const double uA = At(point, d->Connector_A2) - At(point, d->Connector_A1);
            EXPECT_NEAR(uLoad, 100.0 * i, 1e-5 + 1e-5 * std::fabs(100.0 * i)) << point;
            EXPECT_NEAR(uA, 10.0 - 0.01 * iA, 1e-6) << point;
        }
        EXPECT_NEAR(Consumer(S.Points().Count() - 1), theta, 1e-12);
    }
}

// Entered by hand, saved and read back, the parameters and their units stand as they were.
TEST_F(SelsinTest, ParametersSurviveTheFile)
{
    TSelsinDat* d = Make<TSelsinDat>(SelsinDatKind);
    d->ManualEntry = true;
    d->FindParam("M")->Value = 0.001;
    d->FindParam("Rp")->Value = 2000.0;
    d->FindParam("Rp")->Gain = 1;
    auto* copy = Reloaded(*d, SelsinDatKind);
    for (const char* name : {"Rc", "Lc", "Rp", "Lp", "M"}) {
        EXPECT_EQ(copy->FindParam(name)->Value, d->FindParam(name)->Value) << name;
        EXPECT_EQ(copy->FindParam(name)->Gain, d->FindParam(name)->Gain) << name;
    }
}

// At θ 0 the quarter-turned coupling gives cos(π/2), cos(7π/6), cos(−π/6).
TEST(SelsinCouplingTest, QuarterTurnedCosinesAtZero)
{
    const std::array<double, 3> k = QuarterTurnedCosines(0.0);
    EXPECT_NEAR(k[0], 6.123233995736766e-17, 1e-30);
    EXPECT_NEAR(k[1], -0.8660254037844387, 1e-15);
    EXPECT_NEAR(k[2], 0.8660254037844387, 1e-15);
}

// The complex amplitude at 50 Hz of a recorded voltage over 80–100 ms, one whole period
// read at every step.
std::complex<double> LatePhasor(const TSimulator& s, const std::function<double(int)>& u)
{
    std::complex<double> sum = 0.0;
    int count = 0;
    for (int point = 0; point < s.Points().Count(); ++point) {
        const double t = s.Points().Time(point);
        if (t >= 0.08 - 1e-12 && t < 0.1 - 1e-12) {
            sum += u(point) * std::exp(std::complex<double>(0.0, -100.0 * Pi * t));
            ++count;
        }
    }
    return 2.0 * sum / static_cast<double>(count);
}

struct TErrorCase {
    double Transmitter, Receiver;
    double M;
    double Amplitude; // V, phasor solution of the coupled windings
};

// The phasor solution of both selsyns' eight coupled windings at 50 Hz with the receiver's
// stator on 1 MΩ: 1.527302·|sin(θ1 − θ2)| V at M 1.5 mH, 4.198243·|sin(θ1 − θ2)| at 2.5 mH.
const TErrorCase ErrorCases[] = {
    {0.3, 0.0, 0.0015, 0.451349}, {0.5, 0.0, 0.0015, 0.732227},       {Pi / 2.0, 0.0, 0.0015, 1.527302},
    {1.0, 0.5, 0.0015, 0.732227}, {0.0, 0.5, 0.0015, 0.732227},       {0.8, 0.8, 0.0015, 0.0},
    {0.5, 0.0, 0.0025, 2.012745},
};

// 220 V at 50 Hz behind 0.01 Ω on the transmitter's excitation, its phases wired to the
// receiver's, the receiver's stator 1 MΩ to the reference; amplitudes once the start has died
// away. A negative error turns the receiver's voltage into antiphase, equal angles leave none.
TEST_F(SelsinTest, TransformerModeGivesTheSineOfTheAngleError)
{
    std::complex<double> ahead;
    for (const TErrorCase& c : ErrorCases) {
        SCOPED_TRACE(testing::Message() << c.Transmitter << " " << c.Receiver << " M " << c.M);
        Scheme.Clear();
        TSelsinResTrans* r = TransformerPair(c.Transmitter, c.Receiver, c.M, 0.0);
        S.h = 1e-5;
        S.T = 0.1 + S.h / 2.0;
        S.GS = S.h;
        ASSERT_TRUE(Run()) << S.LastFailure;
        const std::complex<double> u2 =
            LatePhasor(S, [&](int point) { return At(point, r->Connector_A2) - At(point, r->Connector_A1); });
        if (c.Amplitude == 0.0) {
            EXPECT_LT(std::abs(u2), 1e-6);
            continue;
        }
        EXPECT_NEAR(std::abs(u2), c.Amplitude, 0.0015 * c.Amplitude);
        if (c.Transmitter == 0.5 && c.M == 0.0015)
            ahead = u2;
        if (c.Transmitter < c.Receiver) {
            EXPECT_NEAR(std::abs(u2 + ahead), 0.0, 1e-5 * std::abs(ahead));
        }
    }
}

// The excitation at its peak as the run starts (220 V at 50 Hz behind 0.01 Ω), the
// transmitter held at 1 rad, the receiver at 0 with its stator on 1 MΩ. The first two steps,
// solved here from both selsyns' written-out windings at their angles (the receiver's coupling
// turned a quarter) and the wires between them: (L(θ) + R·h)·i = ψ′ + h·u for each, with the
// phases' terminals and the transmitter's star point as unknowns, the receiver's star point
// the phases' reference. The transmitter's first step formed at angle 0 gave the receiver
// 75.22 V at 10 µs.
TEST_F(SelsinTest, FirstStepFormsAtTheInputsAngle)
{
    constexpr double Theta = 1.0, H = 1e-5, Load = 1e6;
    TSelsinResTrans* r = TransformerPair(Theta, 0.0, 0.0015, Pi / 2.0);
    S.h = H;
    S.T = 2.5 * H;
    S.GS = H;
    ASSERT_TRUE(Run()) << S.LastFailure;
    ASSERT_GE(S.Points().Count(), 2);

    // Unknowns: the transmitter's currents 0–3 (stator, a, b, c), the receiver's 4–7, the
    // phase terminals' potentials 8–10, the transmitter's star point 11.
    const TMat lt = Inductances(0.002, 0.004, 0.0015, Theta), lr = Inductances(0.002, 0.004, 0.0015, Pi / 2.0);
    const double rs = 1.0, rp = 20.0;
    TVec psiT{}, psiR{};
    for (int n = 0; n < 2; ++n) {
        TSquare<double, 12> z{};
        std::array<double, 12> rhs{};
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < 4; ++j) {
                z[k][j] = lt[k][j];
                z[4 + k][4 + j] = lr[k][j];
            }
        z[0][0] += (rs + 0.01) * H;
        rhs[0] = psiT[0] + H * 220.0 * std::cos(100.0 * Pi * n * H);
        z[4][4] += (rs + Load) * H;
        rhs[4] = psiR[0];
        for (int x = 1; x < 4; ++x) {
            z[x][x] += rp * H;
            z[x][7 + x] -= H;
            z[x][11] += H;
            rhs[x] = psiT[x];
            z[4 + x][4 + x] += rp * H;
            z[4 + x][7 + x] -= H;
            rhs[4 + x] = psiR[x];
            // Each phase wire carries the transmitter's phase current into the receiver's.
            z[7 + x][x] = 1.0;
            z[7 + x][4 + x] = 1.0;
            z[11][x] = 1.0;
        }
        const std::array<double, 12> i = Solve(z, rhs);
        const TVec iT{i[0], i[1], i[2], i[3]}, iR{i[4], i[5], i[6], i[7]};
        const double output = -Load * iR[0];
        EXPECT_NEAR(At(n, r->Connector_A2) - At(n, r->Connector_A1), output, 1e-6 * std::fabs(output)) << n;
        const TVec fluxT = Times(lt, iT), fluxR = Times(lr, iR);
        psiT = fluxT;
        psiR = fluxR;
    }
    EXPECT_NEAR(At(1, r->Connector_A2) - At(1, r->Connector_A1), 35.74, 0.01);
}

// Link lines of a scheme file number the terminals in this order: the receiver's phases come
// first.
TEST_F(SelsinTest, TerminalsInTheirPublishedOrder)
{
    auto expectOrder = [](const TBaseElement& e, std::vector<const TConnector*> order) {
        ASSERT_EQ(e.Connectors.Count(), static_cast<int>(order.size()));
        for (std::size_t k = 0; k < order.size(); ++k)
            EXPECT_EQ(e.Connectors[static_cast<int>(k)], order[k]) << k;
    };
    for (const TElementKind* kind : {&SelsinDatKind, &SelsinResTransKind}) {
        SCOPED_TRACE(kind->ClassName);
        auto* s = Make<TSelsinConsumer>(*kind);
        expectOrder(*s, {s->Connector_A1, s->Connector_A2, s->Connector_a, s->Connector_b, s->Connector_c});
    }
    auto* r = Make<TSelsinRes>(SelsinResKind);
    expectOrder(*r, {r->Connector_a, r->Connector_b, r->Connector_c, r->Connector_A1, r->Connector_A2});
}

class SelsinResTest : public MachineTest {
protected:
    TSelsinRes* Receiver() { return HandDriven<TSelsinRes>(SelsinResKind); }
    double Row(TSelsinRes* r, int row)
    {
        r->Choice = row;
        return r->OutputValue();
    }
    // The transmitter at θ1 and the receiver wired phase to phase, both excitations on 220 V
    // at 50 Hz behind 0.01 Ω; the receiver's vv row to a graph receiver (consumer 1).
    TSelsinRes* Pair(double theta1, double m, int row)
    {
        Scheme.Clear();
        auto* source = Make<TVoltageSin>(VoltageSinKind);
        TSelsinDat* d = Make<TSelsinDat>(SelsinDatKind, m, "M");
        TSelsinRes* r = Make<TSelsinRes>(SelsinResKind, m, "M");
        auto* angle = Make<TConst>(ConstKind, theta1, "K");
        auto* plotter = Make<TPlotter>(PlotterKind);
        LinkPins(angle->Output, d->Input);
        LinkPins(r->Output, plotter->Input);
        r->FindParam("vv")->Gain = row;
        JoinNet({source->Plus, d->Connector_A2, r->Connector_A2});
        JoinNet({source->Minus, d->Connector_A1, r->Connector_A1});
        ConnectTerminals(d->Connector_a, r->Connector_a);
        ConnectTerminals(d->Connector_b, r->Connector_b);
        ConnectTerminals(d->Connector_c, r->Connector_c);
        return r;
    }
    // The mean of the graph receiver's input over [from, to).
    double Mean(double from, double to) const
    {
        double sum = 0.0;
        int count = 0;
        for (int point = 0; point < S.Points().Count(); ++point) {
            const double t = S.Points().Time(point);
            if (t >= from - 1e-12 && t < to - 1e-12) {
                sum += Consumer(point, 1);
                ++count;
            }
        }
        return sum / count;
    }
};

// Before the first update the output reads the state PrepareSimulation left: at rest at θ 0
// under Mc; M 0 leaves only the load to turn the rotor, ω = n·h·(−Mc)/Jd, θ = Σ ω·h, past
// 2π and below 0 as it stands.
TEST_F(SelsinResTest, RotorUnderTheLoadAlone)
{
    for (const double mc : {-1e-3, 1e-3}) {
        SCOPED_TRACE(mc);
        const double sign = mc < 0.0 ? 1.0 : -1.0;
        TSelsinRes* r = Receiver();
        r->FindParam("M")->Value = 0.0;
        r->FindParam("Mc")->Value = mc;
        S.h = 1e-5;
        r->PrepareSimulation();
        Set(0.0, {{r->Connector_A2, 100.0}, {r->Connector_a, 3.0}});
        for (int row : {0, 1, 2, 3, 5, 6})
            EXPECT_EQ(Row(r, row), 0.0) << row;
        EXPECT_EQ(Row(r, 4), mc);
        for (int n = 1; n <= 100000; ++n) {
            Set(n * 1e-5);
            r->OutputValue();
        }
        EXPECT_NEAR(Row(r, 0), sign * 20.0, 1e-9);
        EXPECT_NEAR(Row(r, 6), sign * 10.0001, 1e-9);
        EXPECT_NEAR(Row(r, 1), sign * 20.0 * 60.0 / 6.28318, 1e-8);
        EXPECT_NEAR(Row(r, 2), sign * 20.0 / 6.28318, 1e-9);
        EXPECT_EQ(Row(r, 3), 0.0);
        EXPECT_NEAR(Row(r, 5), -mc, 1e-12);
        Scheme.Clear();
    }
}

// One update under arbitrary voltages: the torque is ∂W′/∂θ of the coenergy ½·iᵀ·L(θ)·i at
// the step's currents and angle, taken numerically; the rotor follows it explicitly over h.
TEST_F(SelsinResTest, TorqueIsTheCoenergyDerivative)
{
    TSelsinRes* r = Receiver();
    r->FindParam("Jd")->Value = 1e-4;
    r->FindParam("Mc")->Value = 0.01;
    const double h = 1e-5;
    S.h = h;
    r->PrepareSimulation();
    const TVec u[] = {{200.0, 3.0, -1.0, 0.5}, {-150.0, 10.0, 4.0, -7.0}, {120.0, -5.0, 2.0, 8.0}};
    double t = 0.0;
    for (const TVec& v : u) {
        t += h;
        const double theta = r->Theta, omega = r->Omega;
        Set(t, {{r->Connector_A2, v[0]}, {r->Connector_a, v[1]}, {r->Connector_b, v[2]}, {r->Connector_c, v[3]}});
        r->OutputValue();
        const TVec i{r->ExcitationI, r->RotorI[0], r->RotorI[1], r->RotorI[2]};
        auto coenergy = [&](double at) {
            const TMat l = Inductances(0.002, 0.004, 0.0015, at);
            const TVec li = Times(l, i);
            return 0.5 * (i[0] * li[0] + i[1] * li[1] + i[2] * li[2] + i[3] * li[3]);
        };
        const double te = (coenergy(theta + 1e-6) - coenergy(theta - 1e-6)) / 2e-6;
        EXPECT_NEAR(r->Torque, te, 1e-6 * std::fabs(te) + 1e-12);
        EXPECT_NE(r->Torque, 0.0);
        EXPECT_NEAR(r->Omega, omega + (r->Torque - 0.01) * h / 1e-4, 1e-15);
        EXPECT_NEAR(r->Theta, theta + r->Omega * h, 1e-18);
        EXPECT_NEAR(r->DynTorque, r->Torque - 0.01, 1e-9);
    }
}

struct TPairCase {
    double Delta, M;
    double Torque; // N·m, the closed form of the coupled windings' phasors
};

// Mean torque T = (3/8)·ω²M²·Lph·|IA|²·sin δ/|Zph|², Lph = Lp + M/2, Zph = Rp + jω·Lph,
// IA = 220/(Zs + 0.02 + Q·(1 − cos δ)), Q = 3ω²M²/(4·Zph), Zs = Rc + jω·Lc: the receiver
// carries both stators' current through the source, the phase loops two phases in series.
const TPairCase PairCases[] = {
    {0.05, 0.0015, 0.0016575123}, {0.1, 0.0015, 0.0033107425},   {Pi / 6.0, 0.0015, 0.0165573383},
    {Pi / 2.0, 0.0015, 0.0327946593}, {Pi / 6.0, 0.0025, 0.0506374387},
};

// The receiver held at θ2 = 0 (Jd 1e30) against the transmitter at δ: its mean torque over
// 40–60 ms, two whole periods of the 100 Hz ripple once the start (time constant about 2 ms)
// has died away, within the first-order step's error at h 1e-5 and, extrapolated from h/2,
// within 0.1 %.
TEST_F(SelsinResTest, PairHoldsTheReceiverWithTheSynchronisingTorque)
{
    for (const TPairCase& c : PairCases) {
        SCOPED_TRACE(testing::Message() << c.Delta << " M " << c.M);
        TSelsinRes* r = Pair(c.Delta, c.M, 3);
        r->FindParam("Jd")->Value = 1e30;
        S.h = 1e-5;
        S.T = 0.06 + S.h / 2.0;
        S.GS = S.h;
        ASSERT_TRUE(Run()) << S.LastFailure;
        const double torque = Mean(0.04, 0.06);
        EXPECT_NEAR(torque, c.Torque, 0.025 * c.Torque);
        EXPECT_NEAR(r->Theta, 0.0, 1e-20);
        if (c.Delta == Pi / 6.0 && c.M == 0.0015) {
            S.h = 5e-6;
            S.T = 0.06 + S.h / 2.0;
            S.GS = S.h;
            ASSERT_TRUE(Run()) << S.LastFailure;
            EXPECT_NEAR(2.0 * Mean(0.04, 0.06) - torque, c.Torque, 0.001 * c.Torque);
        }
    }
}


} // namespace
