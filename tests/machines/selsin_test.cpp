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

#include "MachineRun.h"
#include "SchemeBuilder.h"
#include "blocks/Tconst.h"
#include "circuit/TVoltageSin.h"
#include "circuit/Tresistor.h"
#include "circuit/Tvoltagesource.h"
#include "framework/TConnector.h"
#include "machines/TSelsinDat.h"
#include "machines/TSelsinResTrans.h"
#include "platform/TStringList.h"

namespace {

constexpr double Pi = std::numbers::pi;
using TVec = std::array<double, 4>;
using TMat = std::array<TVec, 4>;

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

// a·x = b by Gaussian elimination with partial pivoting.
TVec Solve(TMat a, TVec b)
{
    for (int c = 0; c < 4; ++c) {
        int p = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c]))
                p = r;
        std::swap(a[c], a[p]);
        std::swap(b[c], b[p]);
        for (int r = c + 1; r < 4; ++r) {
            const double f = a[r][c] / a[c][c];
            for (int k = c; k < 4; ++k)
                a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    TVec x{};
    for (int r = 3; r >= 0; --r) {
        double s = b[r];
        for (int k = r + 1; k < 4; ++k)
            s -= a[r][k] * x[k];
        x[r] = s / a[r][r];
    }
    return x;
}

TVec Times(const TMat& a, const TVec& x)
{
    TVec y{};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            y[r] += a[r][k] * x[k];
    return y;
}

class SelsinTest : public MachineTest {
protected:
    TSelsinDat* Transmitter()
    {
        TSelsinDat* d = Make<TSelsinDat>(SelsinDatKind);
        OwnNets({d->Connector_A1, d->Connector_A2, d->Connector_a, d->Connector_b, d->Connector_c});
        return d;
    }
    void Angle(double theta)
    {
        S.ConsumerInputs.Allocate(1, 1);
        S.ConsumerInputs.base[0] = theta;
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
        // The solve at t = 0 runs on the zero-state coefficients (θ 0); the first update
        // finalises it and forms the step at the input's angle.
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

struct TRefusalCase {
    const char* Name;
    const char* Param;
    double Value;
    const char* Expected; // empty: the run may start
};

const TRefusalCase RefusalCases[] = {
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
    for (const TRefusalCase& c : RefusalCases) {
        SCOPED_TRACE(c.Name);
        TSelsinDat* d = Make<TSelsinDat>(SelsinDatKind);
        d->FindParam(c.Param)->Value = c.Value;
        EXPECT_EQ(d->CheckBeforeRun(), c.Expected);
        Scheme.DestroyElement(d);
    }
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
        // The t = 0 solve is the first step from rest at θ 0; the angle reaches the windings
        // from the first update on.
        const double k0 = M * (1.0 - std::cos(2.0 * Pi / 3.0));
        double iA = 0.0, i = 0.0, kPrev = 0.0;
        int n = 0;
        for (int point = 0; point < S.Points().Count(); ++point) {
            const int steps = static_cast<int>(std::lround(S.Points().Time(point) / h));
            for (; n <= steps; ++n) {
                // ψ of the step before, made with that step's coupling, then this step's solve.
                const double c1 = l11 * iA + kPrev * i + h * 10.0, c2 = kPrev * iA + l22 * i;
                const double kk = n == 0 ? k0 : k;
                const double a11 = l11 + r11 * h, a22 = l22 + r22 * h, det = a11 * a22 - kk * kk;
                iA = (c1 * a22 - kk * c2) / det;
                i = (a11 * c2 - kk * c1) / det;
                kPrev = kk;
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
    TStringList lines;
    d->SaveToStrings(lines);
    TSelsinDat* copy = Make<TSelsinDat>(SelsinDatKind);
    copy->LoadFromStrings(std::strchr(lines[0].c_str(), ':'), lines, 0);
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
        auto* source = Make<TVoltageSin>(VoltageSinKind);
        TSelsinDat* d = Make<TSelsinDat>(SelsinDatKind, c.M, "M");
        TSelsinResTrans* r = Make<TSelsinResTrans>(SelsinResTransKind, c.M, "M");
        auto* a1 = Make<TConst>(ConstKind, c.Transmitter, "K");
        auto* a2 = Make<TConst>(ConstKind, c.Receiver, "K");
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

// Link lines of a scheme file number the terminals in this order.
TEST_F(SelsinTest, TerminalsInTheirPublishedOrder)
{
    for (const TElementKind* kind : {&SelsinDatKind, &SelsinResTransKind}) {
        SCOPED_TRACE(kind->ClassName);
        auto* s = Make<TSelsinConsumer>(*kind);
        ASSERT_EQ(s->Connectors.Count(), 5);
        const TConnector* order[] = {s->Connector_A1, s->Connector_A2, s->Connector_a, s->Connector_b, s->Connector_c};
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(s->Connectors[k], order[k]) << k;
    }
}

} // namespace
