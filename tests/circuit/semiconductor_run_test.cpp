// Circuits with the semiconductor kinds, at h 1e-5 read at every step, every source behind its
// 0.01 Ω. Expected values from ngspice runs of the same circuits (behavioural sources of the
// kinds' laws, switch models, a Gummel-Poon NPN of the transistor's parameters at 27 °C) or
// worked by hand where said.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CircuitRun.h"
#include "SchemeBuilder.h"
#include "circuit/TVoltageSin.h"
#include "circuit/Tdiode.h"
#include "circuit/Tresistor.h"
#include "circuit/Tswitch.h"
#include "circuit/Tthyristor.h"
#include "circuit/Ttransistor.h"
#include "circuit/Ttvf.h"
#include "circuit/Tvoltagesource.h"

namespace {

class SemiconductorRunTest : public CircuitTest {
protected:
    SemiconductorRunTest()
    {
        S.h = 1e-5;
        S.GS = 1e-5;
    }

    TVoltageSource* Source(double e) { return Make<TVoltageSource>(VoltageSourceKind, e, "E"); }

    // plus -> r -> a, with b back at minus.
    TResistor* Series(TConnector* plus, TConnector* minus, double r, TConnector* a, TConnector* b)
    {
        auto* resistor = Make<TResistor>(ResistorKind, r, "R");
        ConnectTerminals(plus, resistor->Connector1);
        ConnectTerminals(resistor->Connector2, a);
        ConnectTerminals(b, minus);
        return resistor;
    }

    double CurrentAt(int point, const TResistor* r) const
    {
        return (At(point, r->Connector1) - At(point, r->Connector2)) / R(r);
    }

    // 10 V + 10 Ω through a switch into the common net, which the control's minus joins.
    TSwitch* SwitchedLoad(TConnector* controlPlus, TConnector* controlMinus)
    {
        auto* main = Source(10.0);
        auto* key = Make<TSwitch>(SwitchKind);
        SwitchLoad = Make<TResistor>(ResistorKind, 10.0, "R");
        ConnectTerminals(main->Plus, SwitchLoad->Connector1);
        ConnectTerminals(SwitchLoad->Connector2, key->Anode);
        ConnectTerminals(controlPlus, key->Control);
        JoinNet({key->Cathode, main->Minus, controlMinus});
        return key;
    }

    TResistor* SwitchLoad = nullptr;

    static double R(const TResistor* r) { return const_cast<TResistor*>(r)->FindParam("R")->Value; }

    // The recorded point at that time.
    int PointAt(double t) const
    {
        const int i = static_cast<int>(std::lround(t / S.GS));
        if (i >= S.Points().Count()) {
            ADD_FAILURE() << "no point at " << t;
            return S.Points().Count() - 1;
        }
        EXPECT_NEAR(S.Points().Time(i), t, 1e-9);
        return i;
    }

    // The mean of v over the recorded points with from <= t < to.
    template <class F>
    double Mean(double from, double to, F v) const
    {
        double sum = 0.0;
        int count = 0;
        for (int i = PointAt(from); i < PointAt(to); ++i, ++count)
            sum += v(i);
        return sum / count;
    }
    double MeanOf(const TResistor* r, double from, double to) const
    {
        return Mean(from, to, [&](int i) { return CurrentAt(i, r); });
    }
    double RmsOf(const TResistor* r, double from, double to) const
    {
        return Rms(S, from, to, [&](int i) { return CurrentAt(i, r); });
    }
};

struct TDiodeDcCase {
    const char* Name;
    int Model;
    double E, R;
    double I; // ngspice
    double U; // across the diode, ngspice; NAN: not checked
};

const TDiodeDcCase DiodeDcCases[] = {
    {"Linear", 0, 10.0, 1.0, 8.684521, NAN},
    {"Exponential", 1, 5.0, 2.0, 2.005128, 0.9696927},
    // Above Upr_c the tangent of the exponential.
    {"Tangent", 1, 10.0, 1.0, 8.837146, NAN},
};

class DiodeDcTest : public SemiconductorRunTest, public ::testing::WithParamInterface<TDiodeDcCase> {};

TEST_P(DiodeDcTest, DiodeCarriesTheCurrentOfItsCharacteristic)
{
    const TDiodeDcCase& c = GetParam();
    auto* source = Source(c.E);
    auto* diode = Make<TDiode>(DiodeKind);
    diode->ModelType = c.Model;
    ASSERT_TRUE(diode->CalculateModel());
    auto* r = Series(source->Plus, source->Minus, c.R, diode->Anode, diode->Cathode);
    S.T = 1e-4;
    ASSERT_TRUE(Run()) << S.LastFailure;
    EXPECT_NEAR((r->Connector1->GetPhi() - r->Connector2->GetPhi()) / c.R, c.I, 1e-5);
    if (!std::isnan(c.U)) {
        EXPECT_NEAR(diode->Anode->GetPhi() - diode->Cathode->GetPhi(), c.U, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, DiodeDcTest, ::testing::ValuesIn(DiodeDcCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The inertial model: forward at 50 V through 1 kΩ it settles where the junction law
// isn·(exp(u/(m·Phi_t)) − 1) meets the line; reversed at −10 V through 10 kΩ the barrier
// capacitance charges (n = 0.5, h 1e-9; ngspice with the same capacitance law).
TEST_F(SemiconductorRunTest, InertialDiodeSettlesForward)
{
    auto* source = Source(50.0);
    auto* diode = Make<TDiode>(DiodeKind);
    diode->ModelType = 2;
    ASSERT_TRUE(diode->CalculateModel());
    auto* r = Series(source->Plus, source->Minus, 1000.0, diode->Anode, diode->Cathode);
    S.T = 1e-3;
    ASSERT_TRUE(Run()) << S.LastFailure;
    EXPECT_NEAR(CurrentAt(S.Points().Count() - 1, r), 0.0493245, 1e-6);
}

TEST_F(SemiconductorRunTest, InertialDiodeChargesItsBarrierInReverse)
{
    auto* source = Source(-10.0);
    auto* diode = Make<TDiode>(DiodeKind);
    diode->ModelType = 2;
    diode->FindParam("n")->Value = 0.5;
    ASSERT_TRUE(diode->CalculateModel());
    Series(source->Plus, source->Minus, 10000.0, diode->Anode, diode->Cathode);
    S.h = 1e-9;
    S.GS = 1e-9;
    S.T = 2.0001e-6;
    ASSERT_TRUE(Run()) << S.LastFailure;
    const double expected[][2] = {{1e-6, -2.3108}, {2e-6, -4.8269}};
    for (const auto& [t, v] : expected) {
        const int i = PointAt(t);
        EXPECT_NEAR(At(i, diode->Anode) - At(i, diode->Cathode), v, std::fabs(v) * 0.01) << t;
    }
}

// Germanium's saturation current 1e-4 A exceeds the reverse current: no leakage, and a
// finite run.
TEST_F(SemiconductorRunTest, InertialGermaniumDiodeRunsWithoutLeakage)
{
    auto* source = Source(10.0);
    auto* diode = Make<TDiode>(DiodeKind);
    diode->ModelType = 2;
    diode->FindParam("Тип")->Gain = 1;
    ASSERT_TRUE(diode->CalculateModel());
    auto* r = Series(source->Plus, source->Minus, 10.0, diode->Anode, diode->Cathode);
    S.T = 1e-3;
    ASSERT_TRUE(Run()) << S.LastFailure;
    const double i = CurrentAt(S.Points().Count() - 1, r);
    EXPECT_TRUE(std::isfinite(i));
    // The forward drop lies between the contact potential and 1 V.
    EXPECT_GT(i, (10.0 - 1.0) / 10.01);
    EXPECT_LT(i, 10.0 / 10.01);
}

struct TTransistorCase {
    const char* Name;
    double Vb, Rb;
    double Ic, Ib, Vce, Vbe; // NAN: not checked
};

// 10 V + 4 Ω to the collector, Vb + R_B to the base, emitter common.
const TTransistorCase TransistorCases[] = {
    {"Active", 5.0, 100.0, 0.173310, 43.3263e-3, 9.30503, 0.666938},
    {"Saturated", 5.0, 5.0, 2.345325, 0.8367403, 0.5952450, 0.8079309},
    // Off: below 10 µA.
    {"Off", 0.0, 100.0, 0.0, 0.0, NAN, NAN},
};

class TransistorStageTest : public SemiconductorRunTest, public ::testing::WithParamInterface<TTransistorCase> {};

TEST_P(TransistorStageTest, StageSettlesAtTheCircuitSimulatorsPoint)
{
    const TTransistorCase& c = GetParam();
    auto* vc = Source(10.0);
    auto* vb = Source(c.Vb);
    auto* npn = Make<TBipolarNPN>(BipolarNPNKind);
    auto* rc = Make<TResistor>(ResistorKind, 4.0, "R");
    auto* rb = Make<TResistor>(ResistorKind, c.Rb, "R");
    ConnectTerminals(vc->Plus, rc->Connector1);
    ConnectTerminals(rc->Connector2, npn->Collector);
    ConnectTerminals(vb->Plus, rb->Connector1);
    ConnectTerminals(rb->Connector2, npn->Base);
    JoinNet({npn->Emitter, vc->Minus, vb->Minus});
    S.T = 1e-4;
    ASSERT_TRUE(Run()) << S.LastFailure;
    const int last = S.Points().Count() - 1;
    EXPECT_NEAR(CurrentAt(last, rc), c.Ic, c.Ic > 0.0 ? 2e-6 + c.Ic * 2e-6 : 1e-5);
    EXPECT_NEAR(CurrentAt(last, rb), c.Ib, c.Ib > 0.0 ? 2e-6 + c.Ib * 2e-6 : 1e-5);
    if (!std::isnan(c.Vce)) {
        EXPECT_NEAR(At(last, npn->Collector) - At(last, npn->Emitter), c.Vce, 1e-5);
        EXPECT_NEAR(At(last, npn->Base) - At(last, npn->Emitter), c.Vbe, 1e-5);
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, TransistorStageTest, ::testing::ValuesIn(TransistorCases),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TSwitchDcCase {
    const char* Name;
    double Control;
    double I;        // by hand: 10/(10.01 + Ron) or 10/(10.01 + Roff)
    double ControlI; // Ucontrol/(200 + 0.01)
};

// The threshold Uopen 2 V is met at 2 V·200/200.01 only from above; 2.001 V is on.
const TSwitchDcCase SwitchDcCases[] = {
    {"On", 5.0, 10.0 / 11.01, 5.0 / 200.01},
    {"JustOn", 2.001, 10.0 / 11.01, 2.001 / 200.01},
    {"JustOff", 2.0, 10.0 / (1e9 + 10.01), 2.0 / 200.01},
    {"Off", 1.0, 10.0 / (1e9 + 10.01), 1.0 / 200.01},
};

class SwitchDcTest : public SemiconductorRunTest, public ::testing::WithParamInterface<TSwitchDcCase> {};

// 10 V + 10 Ω through the switch; the control EMF across Control–Cathode.
TEST_P(SwitchDcTest, SwitchFollowsADirectControlVoltage)
{
    const TSwitchDcCase& c = GetParam();
    auto* control = Source(c.Control);
    auto* key = SwitchedLoad(control->Plus, control->Minus);
    auto* r = SwitchLoad;
    S.T = 1e-4;
    ASSERT_TRUE(Run()) << S.LastFailure;
    const int last = S.Points().Count() - 1;
    EXPECT_NEAR(CurrentAt(last, r), c.I, c.I * 1e-7);
    EXPECT_NEAR((At(last, key->Control) - At(last, key->Cathode)) / 200.0, c.ControlI, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Controls, SwitchDcTest, ::testing::ValuesIn(SwitchDcCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A 10 V 50 Hz sine through a model-0 diode into 10 Ω (ngspice with the piecewise law).
TEST_F(SemiconductorRunTest, HalfWaveRectifierFollowsThePiecewiseCharacteristic)
{
    auto* sine = Sine(10.0);
    auto* diode = Make<TDiode>(DiodeKind);
    auto* r = Series(sine->Plus, sine->Minus, 10.0, diode->Anode, diode->Cathode);
    S.T = 0.0401;
    ASSERT_TRUE(Run()) << S.LastFailure;
    EXPECT_NEAR(CurrentAt(PointAt(2e-3), r), 0.5013058, 1e-6);
    EXPECT_NEAR(CurrentAt(PointAt(5e-3), r), 0.9112627, 1e-6);
    EXPECT_NEAR(CurrentAt(PointAt(15e-3), r), -5.0e-7, 1e-9);
    // Above the knee (0.8404 V across the diode) from the sample at 0.50 ms to 9.50 ms.
    for (int i = 0; i < PointAt(20e-3); ++i) {
        const double t = S.Points().Time(i);
        const bool above = At(i, diode->Anode) - At(i, diode->Cathode) >= diode->KneeU;
        EXPECT_EQ(above, t > 0.495e-3 && t < 9.505e-3) << t;
    }
    EXPECT_NEAR(MeanOf(r, 20e-3, 40e-3), 0.2770122, 1e-6);
    EXPECT_NEAR(RmsOf(r, 20e-3, 40e-3), 0.4449779, 1e-6);
    // ngspice's continuous run: 0.277016 A and 0.444978 A.
    EXPECT_NEAR(MeanOf(r, 20e-3, 40e-3), 0.277016, 1e-5);
    EXPECT_NEAR(RmsOf(r, 20e-3, 40e-3), 0.444978, 1e-5);
}

// 10 V + 10 Ω through the switch; a 5 V 50 Hz sine across Control–Cathode crosses 2 V·200.01/200
// at 1.309968 ms and falls below it at 8.690032 ms: on at every sample from 1.31 ms to 8.69 ms,
// 739 samples, as the closed form switches.
TEST_F(SemiconductorRunTest, SwitchFollowsASineControl)
{
    auto* control = Sine(5.0);
    SwitchedLoad(control->Plus, control->Minus);
    auto* r = SwitchLoad;
    S.T = 0.0201;
    ASSERT_TRUE(Run()) << S.LastFailure;
    for (int i = 0; i < PointAt(20e-3); ++i) {
        const double t = S.Points().Time(i);
        const bool on = t > 1.305e-3 && t < 8.695e-3;
        // Off, Newton's slack on 10 V leaves some nA.
        EXPECT_NEAR(CurrentAt(i, r), on ? 0.9082652 : 1.0e-8, on ? 1e-7 : 1e-8) << t;
    }
    EXPECT_NEAR(MeanOf(r, 0.0, 20e-3), 0.335604, 1e-6);
    // ngspice's switch between the same thresholds, run continuously: 0.335162 A.
    EXPECT_NEAR(MeanOf(r, 0.0, 20e-3), 0.335162, 1e-3);
}

class ThyristorRunTest : public SemiconductorRunTest {
protected:
    // 311.127 V 50 Hz through 100 Ω into the anode, the cathode common; the gate sine of 5 V
    // in phase across Control–Cathode unless free.
    void Build(bool gate = true)
    {
        auto* mains = Sine(311.127);
        Thyristor = Make<TThyristor>(ThyristorKind);
        Load = Make<TResistor>(ResistorKind, 100.0, "R");
        ConnectTerminals(mains->Plus, Load->Connector1);
        ConnectTerminals(Load->Connector2, Thyristor->Anode);
        if (gate) {
            auto* control = Sine(5.0);
            ConnectTerminals(control->Plus, Thyristor->Control);
            JoinNet({Thyristor->Cathode, mains->Minus, control->Minus});
        } else {
            JoinNet({Thyristor->Cathode, mains->Minus});
        }
    }
    double I(double t) const { return CurrentAt(PointAt(t), Load); }
    // The first recorded time from t on at which the thyristor conducts (above its blocking
    // current of some µA), or the last one before it stops.
    double FirstConducting(double from, double to) const
    {
        for (int i = PointAt(from); i < PointAt(to); ++i)
            if (CurrentAt(i, Load) > 1e-3)
                return S.Points().Time(i);
        return NAN;
    }
    double FirstBlocking(double from, double to) const
    {
        for (int i = PointAt(from); i < PointAt(to); ++i)
            if (CurrentAt(i, Load) < 1e-4)
                return S.Points().Time(i);
        return NAN;
    }

    TThyristor* Thyristor = nullptr;
    TResistor* Load = nullptr;
};

TEST_F(ThyristorRunTest, FiresOnTheGateLatchesAndTurnsOffAtCurrentZero)
{
    Build();
    S.T = 0.0401;
    ASSERT_TRUE(Run()) << S.LastFailure;
    EXPECT_NEAR(I(1e-3), 4.807e-6, 1e-9);
    EXPECT_NEAR(FirstConducting(0.0, 5e-3), 1.31e-3, 1e-9);
    EXPECT_NEAR(I(1.31e-3), 1.234712, 1e-6);
    EXPECT_NEAR(I(5e-3), 3.099096, 1e-6);
    // The gate falls below 10 mA at 8.69 ms; it stays latched.
    EXPECT_NEAR(I(9.5e-3), 0.4777518, 1e-6);
    EXPECT_NEAR(I(9.99e-3), 7.5715e-3, 1e-7);
    EXPECT_NEAR(FirstBlocking(5e-3, 15e-3), 10.01e-3, 1.01e-5);
    EXPECT_NEAR(I(15e-3), -1.55563e-5, 1e-10);
    EXPECT_NEAR(FirstConducting(15e-3, 25e-3), 21.31e-3, 1e-9);
    EXPECT_NEAR(MeanOf(Load, 20e-3, 40e-3), 0.944517, 1e-6);
    // ngspice with a latching switch model of the same law: 0.944226 A.
    EXPECT_NEAR(MeanOf(Load, 20e-3, 40e-3), 0.944226, 1e-3);
}

// A holding current of 50 mA turns it off where the falling current crosses it (9.9402 ms);
// it stays off for the rest of the period and fires again with the next gate half-wave.
TEST_F(ThyristorRunTest, HoldingCurrentTurnsItOffBeforeCurrentZero)
{
    Build();
    Thyristor->FindParam("Iуд")->Value = 0.05;
    ASSERT_TRUE(Thyristor->CalculateModel());
    S.T = 0.0401;
    ASSERT_TRUE(Run()) << S.LastFailure;
    EXPECT_NEAR(FirstConducting(0.0, 5e-3), 1.31e-3, 1e-9);
    EXPECT_NEAR(FirstBlocking(5e-3, 15e-3), 9.95e-3, 1e-9);
    EXPECT_TRUE(std::isnan(FirstConducting(9.95e-3, 21.3e-3)));
    EXPECT_NEAR(FirstConducting(21.3e-3, 25e-3), 21.31e-3, 1e-9);
}

// While the gate is driven the holding current cannot turn it off: the gate would fire it
// again at once, and the step would never settle. Here the gate sine of 5 V drives 10 mA
// from 1.31 ms to 8.69 ms, while the anode current exceeds 2 A only from 2.3 ms to 7.7 ms.
TEST_F(ThyristorRunTest, HoldingCurrentTurnsItOffOnlyOnceTheGateIsNoLongerDriven)
{
    Build();
    Thyristor->FindParam("Iуд")->Value = 2.0;
    ASSERT_TRUE(Thyristor->CalculateModel());
    S.T = 0.0201;
    ASSERT_TRUE(Run()) << S.LastFailure;
    EXPECT_NEAR(FirstConducting(0.0, 5e-3), 1.31e-3, 1e-9);
    // Below 2 A from the start, yet conducting until the gate lets go.
    EXPECT_LT(I(2e-3), 2.0);
    EXPECT_GT(I(2e-3), 1.0);
    EXPECT_NEAR(FirstBlocking(5e-3, 15e-3), 8.70e-3, 1.01e-5);
}

TEST_F(ThyristorRunTest, WithoutGateItNeverFires)
{
    Build(false);
    S.T = 0.0201;
    ASSERT_TRUE(Run()) << S.LastFailure;
    EXPECT_TRUE(std::isnan(FirstConducting(0.0, 20e-3)));
    EXPECT_NEAR(I(5e-3), 311.127 / (2e7 + 100.01), 1e-9);
}

// The converter's half-period pulses gate six switches from 300 V behind 0.01 Ω into a 10 Ω
// star (pairs 1 A+, 2 C−, 3 B+, 4 A−, 5 C+, 6 B−, each pulse across its switch's
// Control–Cathode). Three switches conduct at every moment, one phase alone on one side:
// I = 300/(0.01 + 1.5·(10 + Ron 1)) = 18.17081 A, that phase at 10·I over the star, the two
// others at 5·I; over a period van RMS = I·√50 = 128.4868 V and vab RMS = 15·I·√(2/3) =
// 222.5457 V. ngspice (pulse sources, switches of the same thresholds and resistances):
// 128.486, 222.544 V, 18.17081 A, van(25 ms) 181.7081 V, van(28 ms) 90.85403 V.
class SixStepBridgeTest : public SemiconductorRunTest {
protected:
    void Build()
    {
        auto* dc = Source(300.0);
        auto* input = Source(50.0);
        auto* tvf = Make<TTvf>(TvfKind, 5.0, "A1");
        TConnector* const control[6] = {tvf->Connector1, tvf->Connector2, tvf->Connector3,
                                        tvf->Connector4, tvf->Connector5, tvf->Connector6};
        TConnector* const reference[6] = {tvf->Connector1_, tvf->Connector2_, tvf->Connector3_,
                                          tvf->Connector4_, tvf->Connector5_, tvf->Connector6_};
        TSwitch* keys[6];
        for (int k = 0; k < 6; ++k) {
            keys[k] = Make<TSwitch>(SwitchKind);
            ConnectTerminals(control[k], keys[k]->Control);
        }
        // Pair k + 1 on the upper (true) or lower side of phase 0 A, 1 B, 2 C.
        const struct {
            int Phase;
            bool Upper;
        } pairs[6] = {{0, true}, {2, false}, {1, true}, {0, false}, {2, true}, {1, false}};
        std::vector<TConnector*> plus{dc->Plus}, minus{dc->Minus, input->Minus, tvf->U2}, star;
        std::vector<TConnector*> phase[3];
        for (int p = 0; p < 3; ++p) {
            Star[p] = Make<TResistor>(ResistorKind, 10.0, "R");
            phase[p].push_back(Star[p]->Connector1);
            star.push_back(Star[p]->Connector2);
        }
        for (int k = 0; k < 6; ++k) {
            TSwitch* key = keys[k];
            // The pulse's lower end shares the cathode's net.
            std::vector<TConnector*>& anode = pairs[k].Upper ? plus : phase[pairs[k].Phase];
            std::vector<TConnector*>& cathode = pairs[k].Upper ? phase[pairs[k].Phase] : minus;
            anode.push_back(key->Anode);
            cathode.push_back(key->Cathode);
            cathode.push_back(reference[k]);
        }
        for (const auto& net : {plus, minus, star, phase[0], phase[1], phase[2]})
            JoinNet(net);
        ConnectTerminals(input->Plus, tvf->U1);
        Dc = dc;
        S.T = 0.0401;
    }
    double Phase(int point, int p) const { return At(point, Star[p]->Connector1) - At(point, Star[p]->Connector2); }
    // From the source's plus terminal into the bridge.
    double DcCurrent(int point) const { return (300.0 - (At(point, Dc->Plus) - At(point, Dc->Minus))) / 0.01; }

    TResistor* Star[3] = {};
    TVoltageSource* Dc = nullptr;
};

TEST_F(SixStepBridgeTest, StarCarriesTheSixStepVoltages)
{
    Build();
    ASSERT_TRUE(Run()) << S.LastFailure;
    const double i = 300.0 / (0.01 + 1.5 * 11.0);
    struct TFigure {
        const char* Name;
        double Value, Hand, Spice;
    };
    const TFigure figures[] = {
        {"van RMS", Rms(S, 0.02, 0.04, [&](int k) { return Phase(k, 0); }), i * std::sqrt(50.0), 128.486},
        {"vab RMS", Rms(S, 0.02, 0.04, [&](int k) { return Phase(k, 0) - Phase(k, 1); }),
         15.0 * i * std::sqrt(2.0 / 3.0), 222.544},
        {"DC current", Mean(0.02, 0.04, [&](int k) { return DcCurrent(k); }), i, 18.17081},
        {"van(25 ms)", Phase(PointAt(25e-3), 0), 10.0 * i, 181.7081},
        {"van(28 ms)", Phase(PointAt(28e-3), 0), 5.0 * i, 90.85403},
    };
    for (const TFigure& f : figures) {
        SCOPED_TRACE(f.Name);
        EXPECT_NEAR(f.Value, f.Hand, f.Hand * 3e-3);
        EXPECT_NEAR(f.Value, f.Spice, f.Spice * 3e-3);
    }
}

} // namespace
