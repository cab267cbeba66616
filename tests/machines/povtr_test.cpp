#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstring>
#include <numbers>
#include <string>
#include <utility>

#include "ElementBlock.h"
#include "KindForms.h"
#include "MachineRun.h"
#include "WindingAlgebra.h"
#include "SchemeBuilder.h"
#include "blocks/Tconst.h"
#include "circuit/TVoltageSin.h"
#include "circuit/Tresistor.h"
#include "framework/TConnector.h"
#include "framework/TElementImage.h"
#include "framework/TElementParams.h"
#include "framework/TInfoInput.h"
#include "machines/TPovTr.h"
#include "platform/TStringList.h"

namespace {

constexpr double Pi = std::numbers::pi;
using TVec = std::array<double, 4>;

// The winding matrix written out from the machine's description (a, b, l, v): selfs on the
// diagonal, nothing within a pair, a–l M·cos θ, a–v −M·sin θ, b–l M·sin θ, b–v M·cos θ.
TSquare<double, 4> Inductances(const TVec& l, double m, double theta)
{
    const double c = m * std::cos(theta), s = m * std::sin(theta);
    return {{{l[0], 0.0, c, -s}, {0.0, l[1], s, c}, {c, s, l[2], 0.0}, {-s, c, 0.0, l[3]}}};
}

const TVec DefaultR{1.0, 10.0, 15.0, 15.0}, DefaultL{0.001, 0.001, 0.001, 0.001};

class PovTrTest : public MachineTest {
protected:
    TPovTr* HandDriven() { return MachineTest::HandDriven<TPovTr>(PovTrKind); }
    // The winding voltages on the first terminals, the second ones at 0.
    void Apply(TPovTr* p, double t, const TVec& u)
    {
        Set(t, {{p->Connector1, u[0]}, {p->Connector5, 0.0}, {p->Connector3, u[1]}, {p->Connector7, 0.0},
                {p->Connector2, u[2]}, {p->Connector6, 0.0}, {p->Connector4, u[3]}, {p->Connector8, 0.0}});
    }
    // What the four branches carry at the voltages u: G·(u + E).
    static TVec BranchCurrents(TPovTr* p, const TVec& u)
    {
        return {p->ConductanceA() * (u[0] + p->EmfA()), p->ConductanceB() * (u[1] + p->EmfB()),
                p->ConductanceL() * (u[2] + p->EmfL()), p->ConductanceV() * (u[3] + p->EmfV())};
    }
    // One backward-Euler step (L(θ) + R·dt)·i = ψ′ + dt·u.
    static TVec EulerStep(double m, double theta, double dt, const TVec& psi, const TVec& u)
    {
        TSquare<double, 4> z = Inductances(DefaultL, m, theta);
        TVec rhs{};
        for (int k = 0; k < 4; ++k) {
            z[k][k] += DefaultR[k] * dt;
            rhs[k] = psi[k] + dt * u[k];
        }
        return Solve(z, rhs);
    }
};

void ExpectClose(const TVec& a, const TVec& b, double tolerance)
{
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(a[k], b[k], tolerance * (1.0 + std::fabs(b[k]))) << k;
}

struct TStepCase {
    const char* Name;
    double Theta;
    double M;
    TVec U1, U2, U3;
};

// Voltages far from any steady state; M 0.00099 couples nearly as tightly as the windings allow.
const TStepCase StepCases[] = {
    {"AtZero", 0.0, 0.0009, {220.0, 3.0, -1.0, 0.5}, {-150.0, 10.0, 4.0, -7.0}, {20.0, 0.0, 1.0, 1.0}},
    {"Turned", Pi / 6.0, 0.0009, {100.0, -2.0, 5.0, 0.0}, {80.0, 1.0, -3.0, 6.0}, {-5.0, 2.0, 0.0, 3.0}},
    {"Backwards", -2.5, 0.00099, {50.0, 0.0, 0.0, 0.0}, {-30.0, 20.0, -20.0, 1.0}, {0.0, 0.0, 9.0, -9.0}},
    {"Decoupled", 1.1, 0.0, {220.0, 1.0, 2.0, 3.0}, {110.0, -1.0, -2.0, -3.0}, {1.0, 1.0, 1.0, 1.0}},
};

// Each finalised step is the backward-Euler step of the four windings, solved here from the
// written-out matrix, with dt the time since the update before; the branches carry those
// currents at the voltages of the step, and ψ = L(θ)·i.
TEST_F(PovTrTest, StepIsTheBackwardEulerStepOfTheWindings)
{
    const double h = 1e-5;
    for (const TStepCase& c : StepCases) {
        SCOPED_TRACE(c.Name);
        TPovTr* p = HandDriven();
        p->FindParam("M")->Value = c.M;
        S.h = h;
        Angle(c.Theta);
        p->PrepareSimulation();
        // The input is free, so it carries 0 as the run starts: the t = 0 solve runs on the
        // coefficients at θ 0 (dt h).
        const TVec i1 = EulerStep(c.M, 0.0, h, {}, c.U1);
        Apply(p, 0.0, c.U1);
        ExpectClose(BranchCurrents(p, c.U1), i1, 1e-9);
        // The first update finalises it and forms the step at the input's angle.
        Apply(p, h, c.U1);
        p->ConductanceA();
        ExpectClose(p->I, i1, 1e-9);
        const TVec psi1 = Times(Inductances(DefaultL, c.M, 0.0), i1);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(p->Psi[k], psi1[k], 1e-12) << k;

        const TVec i2 = EulerStep(c.M, c.Theta, h, psi1, c.U2);
        Apply(p, h, c.U2);
        ExpectClose(BranchCurrents(p, c.U2), i2, 1e-9);
        // A longer interval: the next step integrates over the time since this update.
        Apply(p, 2.5 * h, c.U2);
        p->EmfV();
        ExpectClose(p->I, i2, 1e-9);
        const TVec psi2 = Times(Inductances(DefaultL, c.M, c.Theta), i2);
        const TVec i3 = EulerStep(c.M, c.Theta, 1.5 * h, psi2, c.U3);
        Apply(p, 2.5 * h, c.U3);
        ExpectClose(BranchCurrents(p, c.U3), i3, 1e-9);
        Scheme.DestroyElement(p);
    }
}

// M 0: every winding is R, L alone, G = dt/(R·dt + L) and E = ψ′/dt, at any angle.
TEST_F(PovTrTest, DecoupledWindingsAreResistorInductorBranches)
{
    TPovTr* p = HandDriven();
    p->FindParam("M")->Value = 0.0;
    const double h = 1e-5;
    S.h = h;
    const TVec u{2.0, -1.0, 0.5, 3.0};
    for (double theta : {0.0, 1.0, -4.0}) {
        SCOPED_TRACE(theta);
        Angle(theta);
        p->PrepareSimulation();
        Apply(p, 0.0, u);
        p->ConductanceA();
        Apply(p, h, u);
        EXPECT_NEAR(p->ConductanceA(), 0.00990099, 5e-9);
        EXPECT_NEAR(p->ConductanceB(), 0.00909091, 5e-9);
        EXPECT_NEAR(p->ConductanceL(), 0.00869565, 5e-9);
        EXPECT_NEAR(p->ConductanceV(), 0.00869565, 5e-9);
        const TVec e{p->EmfA(), p->EmfB(), p->EmfL(), p->EmfV()};
        for (int k = 0; k < 4; ++k) {
            const double psi = DefaultL[k] * u[k] * h / (DefaultR[k] * h + DefaultL[k]);
            EXPECT_NEAR(e[k], psi / h, 1e-9) << k;
        }
    }
}

// Peak phasors of the windings with the source on a (Rvn 0.01 Ω), b shorted and l, v into
// the load: (R + jωL(θ) + loads)·I = (220, 0, 0, 0); the output voltages are load·|I|.
std::pair<double, double> PhasorOutputs(double load, double theta)
{
    const double w = 100.0 * Pi;
    const TSquare<double, 4> l = Inductances(DefaultL, 0.0009, theta);
    TSquare<std::complex<double>, 4> z{};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            z[r][k] = {0.0, w * l[r][k]};
    const TVec extra{0.01, 0.0, load, load};
    for (int k = 0; k < 4; ++k)
        z[k][k] += DefaultR[k] + extra[k];
    const auto i = Solve(z, {220.0, 0.0, 0.0, 0.0});
    return {load * std::abs(i[2]), load * std::abs(i[3])};
}

struct TOutputCase {
    const char* Name;
    double Load;
    double Theta;
    // ngspice, coupled inductors, .ac at 50 Hz (the transient's peaks over 80–100 ms agree
    // to all seven digits).
    double SpiceL, SpiceV;
    // What backward Euler at h 1e-5 gives for the coupled windings (open for 1 MΩ), known
    // beforehand: 1e-4 tells the step of all windings with the circuit from other rules.
    double EulerL, EulerV;
};

const TOutputCase OutputCases[] = {
    {"Loaded15AtZero", 15.0, 0.0, 29.33227, 0.0, 29.3188, 0.0},
    {"Loaded15At30", 15.0, Pi / 6.0, 25.40249, 14.66613, 25.3908, 14.6594},
    {"Loaded1kAtZero", 1000.0, 0.0, 57.93522, 0.0, 57.9093, 0.0},
    {"OpenAtZero", 1e6, 0.0, 58.80755, 0.0, 58.7822, 0.0},
    {"OpenAt30", 1e6, Pi / 6.0, 50.92883, 29.40377, 50.9069, 29.3911},
    {"OpenAt90", 1e6, Pi / 2.0, 0.0, 58.80755, 0.0, 58.7822},
};

class PovTrRunTest : public PovTrTest {
protected:
    // a fed at Connector1 from the sine source; Connector5, 6, 8 and both ends of b on the
    // ground net, made last so that it is the reference; l and v loaded to it.
    TPovTr* Build(double load, double theta)
    {
        auto* source = Make<TVoltageSin>(VoltageSinKind, 220.0, "E");
        TPovTr* p = Make<TPovTr>(PovTrKind);
        auto* angle = Make<TConst>(ConstKind, theta, "K");
        auto* rl = Make<TResistor>(ResistorKind, load, "R");
        auto* rv = Make<TResistor>(ResistorKind, load, "R");
        LinkPins(angle->Output, p->Input);
        ConnectTerminals(source->Plus, p->Connector1);
        ConnectTerminals(p->Connector2, rl->Connector1);
        ConnectTerminals(p->Connector4, rv->Connector1);
        JoinNet({source->Minus, p->Connector5, p->Connector6, p->Connector8, p->Connector3, p->Connector7,
                 rl->Connector2, rv->Connector2});
        S.h = 1e-5;
        S.T = 0.1;
        S.GS = 1e-5;
        return p;
    }
    // The peak of |u| over 80–100 ms.
    double Amplitude(const TConnector* terminal) const
    {
        double peak = 0.0;
        for (int i = 0; i < S.Points().Count(); ++i)
            if (S.Points().Time(i) >= 0.08)
                peak = std::fmax(peak, std::fabs(At(i, terminal)));
        return peak;
    }
    // Σ ul·uv over 80–100 ms, normalised: −1 for antiphase.
    double Correlation(const TConnector* a, const TConnector* b) const
    {
        double ab = 0.0, aa = 0.0, bb = 0.0;
        for (int i = 0; i < S.Points().Count(); ++i)
            if (S.Points().Time(i) >= 0.08) {
                ab += At(i, a) * At(i, b);
                aa += At(i, a) * At(i, a);
                bb += At(i, b) * At(i, b);
            }
        return ab / std::sqrt(aa * bb);
    }
};

// The cosine and sine windings' voltages: the phasor solution (which ngspice's coupled
// inductors confirm) within 0.15 %; at 30° they are in antiphase.
TEST_F(PovTrRunTest, OutputsFollowThePhasorSolution)
{
    for (const TOutputCase& c : OutputCases) {
        SCOPED_TRACE(c.Name);
        while (!Scheme.Elements.Empty())
            Scheme.DestroyElement(Scheme.Elements[0]);
        TPovTr* p = Build(c.Load, c.Theta);
        ASSERT_TRUE(Run()) << S.LastFailure;
        const auto [phasorL, phasorV] = PhasorOutputs(c.Load, c.Theta);
        EXPECT_NEAR(phasorL, c.SpiceL, 1e-5 + 2e-7 * c.SpiceL);
        EXPECT_NEAR(phasorV, c.SpiceV, 1e-5 + 2e-7 * c.SpiceV);
        EXPECT_NEAR(Amplitude(p->Connector2), phasorL, 1e-6 + 0.0015 * phasorL);
        EXPECT_NEAR(Amplitude(p->Connector4), phasorV, 1e-6 + 0.0015 * phasorV);
        EXPECT_NEAR(Amplitude(p->Connector2), c.EulerL, 1e-6 + 1e-4 * c.EulerL);
        EXPECT_NEAR(Amplitude(p->Connector4), c.EulerV, 1e-6 + 1e-4 * c.EulerV);
        if (phasorL > 1.0 && phasorV > 1.0) {
            EXPECT_LT(Correlation(p->Connector2, p->Connector4), -0.9999);
        }
    }
}

// Open windings stand at 58.8084·|cos θ| and 58.8084·|sin θ| whatever the angle; a second run
// gives the first run's numbers.
TEST_F(PovTrRunTest, OpenOutputsAreTheCosineAndSineOfTheAngle)
{
    TPovTr* p = Build(1e6, 1.0);
    ASSERT_TRUE(Run()) << S.LastFailure;
    const double ul = Amplitude(p->Connector2), uv = Amplitude(p->Connector4);
    EXPECT_NEAR(ul, 58.8084 * std::cos(1.0), 0.0015 * 58.8084);
    EXPECT_NEAR(uv, 58.8084 * std::sin(1.0), 0.0015 * 58.8084);
    const double last = At(S.Points().Count() - 1, p->Connector2);
    ASSERT_TRUE(Run()) << S.LastFailure;
    EXPECT_EQ(At(S.Points().Count() - 1, p->Connector2), last);
}

// The source at its peak as the run starts, the angle 1 rad, l and v on 1 MΩ: the first two
// steps, solved here from the written-out windings at that angle with the circuit (the
// source's 0.01 Ω in a, b shorted, each load in its winding), give the open windings' voltages.
TEST_F(PovTrRunTest, FirstStepFormsAtTheInputsAngle)
{
    constexpr double Theta = 1.0, Load = 1e6;
    TPovTr* p = Build(Load, Theta);
    // Build makes the source first.
    Scheme.Elements[0]->FindParam("phi")->Value = Pi / 2.0;
    S.T = 2.5 * S.h;
    ASSERT_TRUE(Run()) << S.LastFailure;
    ASSERT_GE(S.Points().Count(), 2);
    const TVec outer{0.01, 0.0, Load, Load};
    TVec psi{};
    for (int n = 0; n < 2; ++n) {
        TSquare<double, 4> z = Inductances(DefaultL, 0.0009, Theta);
        TVec rhs = psi;
        for (int k = 0; k < 4; ++k)
            z[k][k] += (DefaultR[k] + outer[k]) * S.h;
        rhs[0] += S.h * 220.0 * std::cos(100.0 * Pi * n * S.h);
        const TVec i = Solve(z, rhs);
        EXPECT_NEAR(At(n, p->Connector2), -Load * i[2], 1e-6 * Load * std::fabs(i[2])) << n;
        EXPECT_NEAR(At(n, p->Connector4), -Load * i[3], 1e-6 * Load * std::fabs(i[3])) << n;
        psi = Times(Inductances(DefaultL, 0.0009, Theta), i);
    }
}

const TParamRefusal RefusalCases[] = {
    {"Defaults", "M", 0.0009, ""},
    {"Uncoupled", "M", 0.0, ""},
    {"NoResistance", "Rl", 0.0, ""},
    {"TooTight", "M", 0.001,
     "Вращающийся трансформатор (элемент 0): параметр M слишком велик: матрица индуктивностей обмоток не "
     "положительно определена."},
    {"NegativeMutual", "M", -1e-4, "Вращающийся трансформатор (элемент 0): параметр M не может быть отрицательным."},
    {"NegativeResistance", "Rv", -1.0,
     "Вращающийся трансформатор (элемент 0): параметр Rv не может быть отрицательным."},
    {"NoInductance", "Lb", 0.0, "Вращающийся трансформатор (элемент 0): параметр Lb должен быть больше нуля."},
    {"NotANumber", "Ll", NAN, "Вращающийся трансформатор (элемент 0): параметр Ll должен быть конечным числом."},
};

TEST_F(PovTrTest, StartRefusesWindingsThatCannotBe)
{
    ExpectRefusals(PovTrKind, RefusalCases);
    // A tighter coupling is refused when the smaller inductances of the pairs are smaller.
    TPovTr* p = Make<TPovTr>(PovTrKind);
    p->FindParam("Lv")->Value = 0.0008;
    EXPECT_NE(p->CheckBeforeRun(), "");
    p->FindParam("M")->Value = 0.00089;
    EXPECT_EQ(p->CheckBeforeRun(), "");
}

struct TModelRow {
    const char* Name;
    const char* Caption;
    double Default;
    int Gain;
    const char* Unit;
};

// Every parameter is a model parameter of the one model, captions as they stand.
const TModelRow ModelRows[] = {
    {"Ra", "Сопротивление обмотки возбуждения ", 1.0, 0, "Ом"},
    {"La", "Индуктивность обмотки возбуждения", 0.001, 1, "мГн"},
    {"Rb", "Сопротивление компенсационной обмотки ", 10.0, 0, "Ом"},
    {"Lb", "Индуктивность компенсационной обмотки ", 0.001, 1, "мГн"},
    {"Rl", "Сопротивление косинусной обмотки ", 15.0, 0, "Ом"},
    {"Ll", "Индуктивность косинусной обмотки ", 0.001, 1, "мГн"},
    {"Rv", "Сопротивление синусной обмотки ", 15.0, 0, "Ом"},
    {"Lv", "Индуктивность синусной обмотки ", 0.001, 1, "мГн"},
    {"M", "Макс. взаимная индукт.", 0.0009, 1, "мГн"},
};

const TPlace Terminals[] = {{"Connector1", 46, 0}, {"Connector2", 80, 4}, {"Connector3", 85, 42},
                            {"Connector4", 79, 76}, {"Connector5", 46, 86}, {"Connector6", 15, 71},
                            {"Connector7", 8, 42}, {"Connector8", 14, 9}};

TEST_F(PovTrTest, KindCarriesItsTablesAndForm)
{
    TPovTr* p = Make<TPovTr>(PovTrKind);
    p->SetBounds(0, 0, p->Width(), p->Height());
    // An empty reference table, not none: the parameter dialog opens.
    ASSERT_NE(p->RefParamDefs, nullptr);
    EXPECT_EQ(p->RefParamDefs[0].Name, nullptr);
    EXPECT_STREQ(p->DataBase, "PovTRs");
    EXPECT_STREQ(p->ModelNames[0], "Модель постоянного параметра");
    EXPECT_EQ(p->ModelNames[1], nullptr);
    ASSERT_EQ(p->ParamCount, 9);
    for (int i = 0; i < 9; ++i) {
        const TModelRow& row = ModelRows[i];
        SCOPED_TRACE(row.Name);
        EXPECT_STREQ(p->Params[i].Def->Name, row.Name);
        EXPECT_STREQ(p->Params[i].Def->Description, row.Caption);
        EXPECT_EQ(p->Params[i].Def->ModelMask, 1);
        EXPECT_EQ(p->Params[i].Value, row.Default);
        EXPECT_EQ(p->Params[i].Gain, row.Gain);
        EXPECT_STREQ(p->Params[i].Def->Units[row.Gain].Prefix, row.Unit);
    }
    ExpectPlace(p->Image, {"Image", 0, 0, 85, 94});
    ExpectPlace(p->Input, {"Input", 15, 86});
    ASSERT_EQ(p->Connectors.Count(), 8);
    for (int i = 0; i < 8; ++i)
        ExpectPlace(p->Connectors[i], Terminals[i]);
    // The dialog shows no reference row and the nine rows of the model.
    TElementParams dialog;
    dialog.SetElement(*p);
    EXPECT_TRUE(dialog.RefEditors.empty());
    EXPECT_EQ(dialog.ModelEditors.size(), 9u);
    EXPECT_EQ(dialog.Methods.size(), 1u);
}

// Entered by hand (the model's own values need AutoCalc off), saved and read back.
TEST_F(PovTrTest, ParametersSurviveTheFile)
{
    TPovTr* p = Make<TPovTr>(PovTrKind);
    p->AutoCalc = false;
    p->FindParam("M")->Value = 0.0005;
    p->FindParam("Rl")->Value = 2000.0;
    p->FindParam("Rl")->Gain = 1;
    auto* copy = Reloaded(*p, PovTrKind);
    EXPECT_FALSE(copy->AutoCalc);
    for (int i = 0; i < p->ParamCount; ++i) {
        EXPECT_EQ(copy->Params[i].Value, p->Params[i].Value) << p->Params[i].Def->Name;
        EXPECT_EQ(copy->Params[i].Gain, p->Params[i].Gain) << p->Params[i].Def->Name;
    }
}

// The step's arithmetic may be rearranged, never its numbers: a short run loaded at 30°, every
// bit as the transformer first gave it.
TEST_F(PovTrRunTest, ShortRunKeepsEveryBit)
{
    TPovTr* p = Build(15.0, Pi / 6.0);
    S.T = 0.002;
    ASSERT_TRUE(Run()) << S.LastFailure;
    ASSERT_EQ(S.Points().Count(), 200);
    struct TSample {
        int Point;
        double Cosine, Sine;
    };
    for (const TSample& c : {TSample{50, 0x1.4573cc6e6a08p+3, -0x1.77cccc33fb083p+2},
                            TSample{100, 0x1.03f065a61a6b9p+4, -0x1.2c26d9e2db749p+3},
                            TSample{150, 0x1.377141e4da663p+4, -0x1.679f6a9bf7632p+3},
                            TSample{199, 0x1.4b07063458512p+4, -0x1.7e3cd0d255a24p+3}}) {
        EXPECT_EQ(At(c.Point, p->Connector2), c.Cosine) << c.Point;
        EXPECT_EQ(At(c.Point, p->Connector4), c.Sine) << c.Point;
    }
    const TVec currents{0x1.2978b96ad3a9bp+6, -0x1.0bef1ef1ef1e5p-46, -0x1.60ee0ff2e932cp+0, 0x1.978743fd1941bp-1};
    const TVec fluxes{0x1.2abe13b9355bcp-4, -0x1.8cp-57, 0x1.cf8c31f9c2f53p-5, -0x1.0ba11d4cca09ap-5};
    EXPECT_EQ(p->I, currents);
    EXPECT_EQ(p->Psi, fluxes);
}

} // namespace
