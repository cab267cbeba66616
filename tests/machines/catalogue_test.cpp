// The element-type databases shipped in data/: every type loads by its mark into its kind, and
// runs at its rating in a small scheme with the figures its catalogue promises.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MachineRun.h"
#include "PaletteKinds.h"
#include "SchemeBuilder.h"
#include "circuit/Tamper.h"
#include "circuit/Tdiode.h"
#include "circuit/Tresistor.h"
#include "circuit/Tswitch.h"
#include "circuit/TVoltageSin.h"
#include "circuit/Tthyristor.h"
#include "circuit/Ttransistor.h"
#include "circuit/Tvoltagesource.h"
#include "machines/TAtd.h"
#include "platform/FileIO.h"
#include "platform/TIniFile.h"
#include "platform/Text.h"

namespace {

const std::string Data = ZEM_DATA;

// Every kind that has a database, by class name.
const char* const DatabaseKinds[] = {
    "TOptoPair", "TDiode",      "TSwitch",     "TThyristor", "TBipolarNPN",    "TTvf",      "TAin",
    "TAmper",    "TMotor",      "TVarMotor",   "TNVarMotor", "TMechanical",    "TAtd",      "TAtdpet",
    "TIadd",     "TSelsinDat",  "TSelsinRes",  "TSelsinResTrans", "TPovTr",
};

class CatalogueTest : public MachineTest {
protected:
    CatalogueTest() { Scheme.DataBaseFolder = Data; }

    // The marks of the kind's shipped database, in file order.
    static std::vector<std::string> Marks(const char* dataBase)
    {
        return TIniFile(Data + "/" + dataBase + ".edb").ReadSections();
    }

    template <class T>
    T* Typed(const TElementKind& kind, const std::string& mark)
    {
        T* e = Make<T>(kind);
        e->LoadTypeFromDatabase(mark);
        EXPECT_EQ(e->TypeMark, mark);
        return e;
    }

    double P(TBaseElement* e, const char* name) { return e->FindParam(name)->Value; }

    void Clear()
    {
        while (!Scheme.Elements.Empty())
            Scheme.DestroyElement(Scheme.Elements[0]);
        Placed = 0;
    }

    TVoltageSource* Source(double e) { return Make<TVoltageSource>(VoltageSourceKind, e, "E"); }

    // plus -> r -> a; the source's minus and every terminal of `back` in one net (a terminal holds
    // one wire, so a return net is joined whole).
    TResistor* Series(TVoltageSource* source, double r, TConnector* a, std::vector<TConnector*> back)
    {
        auto* resistor = Make<TResistor>(ResistorKind, r, "R");
        ConnectTerminals(source->Plus, resistor->Connector1);
        ConnectTerminals(resistor->Connector2, a);
        back.insert(back.begin(), source->Minus);
        JoinNet(back);
        return resistor;
    }

    double Last(const TConnector* terminal) const { return At(S.Points().Count() - 1, terminal); }
    double CurrentOf(TResistor* r) const
    {
        return (Last(r->Connector1) - Last(r->Connector2)) / r->FindParam("R")->Value;
    }

    // A short steady run of a static circuit.
    void RunSteady()
    {
        S.h = 1e-5;
        S.GS = 1e-5;
        S.T = 2e-4;
        ASSERT_TRUE(Run()) << S.LastFailure;
    }

    // A steady run at the rated forward point (u at i) from ten times u through a resistor: the
    // element between anode and cathode shows u within 10 % and carries i within 10 %.
    void ExpectRatedForwardPoint(const std::string& mark, int model, TConnector* anode, TConnector* cathode,
                                 double u, double i, std::vector<TConnector*> back)
    {
        back.insert(back.begin(), cathode);
        TResistor* r = Series(Source(10.0 * u), 9.0 * u / i, anode, back);
        RunSteady();
        const double got = Last(anode) - Last(cathode);
        EXPECT_NEAR(got, u, 0.1 * u);
        EXPECT_NEAR(CurrentOf(r), i, 0.1 * i);
        std::printf("%-12s model %d: %.4g V at %.4g A (rated %.4g V at %.4g A)\n", mark.c_str(), model, got,
                    CurrentOf(r), u, i);
    }
};

// Each section of each shipped file: a source comment before it, every key a parameter of the
// kind, loading by mark without a message, the kind's own derivation accepting the figures.
TEST_F(CatalogueTest, EveryShippedTypeLoadsByItsMark)
{
    for (const char* className : DatabaseKinds) {
        SCOPED_TRACE(className);
        const TElementKind* kind = PaletteKinds().Find(className);
        ASSERT_NE(kind, nullptr);
        TBaseElement* probe = CreateElement(Scheme, *kind);
        ASSERT_NE(probe->DataBase, nullptr);
        const std::string path = Data + "/" + probe->DataBase + ".edb";
        Scheme.DestroyElement(probe);
        const TIniFile database(path);
        std::string bytes;
        if (!ReadFileBytes(path, bytes))
            continue; // a kind still without types: the README says which
        const std::string text = Cp1251ToUtf8(bytes);
        for (const std::string& mark : database.ReadSections()) {
            SCOPED_TRACE(mark);
            const size_t header = text.find("[" + mark + "]");
            ASSERT_NE(header, std::string::npos);
            ASSERT_GE(header, 3u);
            const size_t lineBefore = text.rfind('\n', header - 3) + 1;
            EXPECT_EQ(text[lineBefore], ';') << "no source comment right before it";
            TBaseElement* e = CreateElement(Scheme, *kind);
            e->LoadTypeFromDatabase(mark);
            EXPECT_EQ(e->TypeMark, mark);
            for (const std::string& key : database.ReadSection(mark)) {
                SCOPED_TRACE(key);
                TParameter* p = e->FindParam(key);
                ASSERT_NE(p, nullptr);
                double value = 0.0;
                std::sscanf(database.ReadString(mark, key, "").c_str(), "%lf", &value);
                EXPECT_DOUBLE_EQ(p->Value, value);
            }
            EXPECT_TRUE(e->CalculateModel());
            EXPECT_EQ(e->CheckBeforeRun(), "");
            Scheme.DestroyElement(e);
        }
    }
    EXPECT_EQ(Messages.Count(), 0);
}

// A diode at its rated forward current through a resistor from ten times its forward voltage
// shows its forward voltage, in both model types the dialog offers.
TEST_F(CatalogueTest, DiodesShowTheirForwardVoltageAtTheirRatedCurrent)
{
    for (const std::string& mark : Marks("Diodes"))
        for (int model : {0, 1}) {
            SCOPED_TRACE(mark + " model " + std::to_string(model));
            Clear();
            auto* d = Typed<TDiode>(DiodeKind, mark);
            d->ModelType = model;
            ASSERT_TRUE(d->CalculateModel());
            ExpectRatedForwardPoint(mark, model, d->Anode, d->Cathode, P(d, "Uпр"), P(d, "Iпр"), {});
        }
}

// A thyristor held on by its gate at twice the trigger voltage carries its rated on-state current
// at its rated on-state voltage.
TEST_F(CatalogueTest, ThyristorsShowTheirOnStateVoltageAtTheirRatedCurrent)
{
    for (const std::string& mark : Marks("Thyristors"))
        for (int model : {0, 1}) {
            SCOPED_TRACE(mark + " model " + std::to_string(model));
            Clear();
            auto* t = Typed<TThyristor>(ThyristorKind, mark);
            t->ModelType = model;
            ASSERT_TRUE(t->CalculateModel());
            auto* gate = Source(2.0 * P(t, "Uу"));
            ConnectTerminals(gate->Plus, t->Control);
            ExpectRatedForwardPoint(mark, model, t->Anode, t->Cathode, P(t, "Uос"), P(t, "Iос"), {gate->Minus});
            EXPECT_TRUE(t->Opened);
        }
}

// A transistor carrying its rated collector current with the base current its data sheet gives for
// Uкэнас, both fed from 100 V through resistors. The kind's model cannot show Uкэнас there: its
// collector resistance takes Uкэнас less a*ln 2 at Iкном (a = 1.5 kT/q), which the junctions make up
// only at an infinite base current. With both junctions on their exponentials, the base-emitter
// current Ibe = (IC + 2 IB)/(B + 2), the rest of IB in the base-collector junction and Ise = Isc/B put
// the collector at IC/Iкном*(Uкэнас - a*ln 2) + a*ln(B*Ibe/Ibc); at IC = Iкном, IB = Iкном/f that is
//   Uкэнас + a*ln(B (f + 2) / (2 (B - f))),
// a tenth of a volt or less above Uкэнас for every shipped type.
TEST_F(CatalogueTest, TransistorsSaturateJustAboveTheirSaturationVoltageAtTheirRatedCurrent)
{
    struct TRated {
        const char* Mark;
        double Ratio; // IC/IB of the data sheet's VCE(sat) figure
    };
    const TRated rated[] = {{"2N2222A", 10.0}, {"2N2219A", 10.0}, {"TIP31C", 8.0},
                            {"2N3055", 10.0},  {"TIP3055", 10.0}, {"MJE3055T", 10.0}};
    ASSERT_EQ(Marks("Bip_NPN").size(), std::size(rated));
    const double a = 1.5 * 1.38e-23 * 298.0 / 1.6e-19;
    const double e = 100.0;
    for (const TRated& c : rated) {
        SCOPED_TRACE(c.Mark);
        Clear();
        auto* q = Typed<TBipolarNPN>(BipolarNPNKind, c.Mark);
        const double ic = P(q, "Iкном"), usat = P(q, "Uкэнас"), b = P(q, "Bном");
        const double atRating = usat + a * std::log(b * (c.Ratio + 2.0) / (2.0 * (b - c.Ratio)));
        auto* base = Source(e);
        auto* rb = Make<TResistor>(ResistorKind, (e - 1.0) / (ic / c.Ratio), "R");
        ConnectTerminals(base->Plus, rb->Connector1);
        ConnectTerminals(rb->Connector2, q->Base);
        TResistor* rc = Series(Source(e), (e - atRating) / ic, q->Collector, {q->Emitter, base->Minus});
        RunSteady();
        const double uce = Last(q->Collector) - Last(q->Emitter);
        const double icGot = CurrentOf(rc), ibGot = CurrentOf(rb);
        EXPECT_NEAR(icGot, ic, 0.01 * ic);
        EXPECT_NEAR(ibGot, ic / c.Ratio, 0.01 * ic / c.Ratio);
        const double ibe = (icGot + 2.0 * ibGot) / (b + 2.0);
        const double expected = icGot / ic * (usat - a * std::log(2.0)) + a * std::log(b * ibe / (ibGot - ibe));
        EXPECT_NEAR(uce, expected, 1e-3);
        EXPECT_GT(uce, usat);
        EXPECT_LT(atRating - usat, 0.13);
        std::printf("%-10s Uce %.4f V at Ic %.4g A, Ib %.4g A (Uкэнас %.4g V; at the rating %.4f V)\n", c.Mark, uce,
                    icGot, ibGot, usat, atRating);
    }
}

// A switch whose control stands at its opening voltage has its on-resistance; just below it,
// its off-resistance.
TEST_F(CatalogueTest, SwitchesOpenAtTheirOpeningVoltage)
{
    for (const std::string& mark : Marks("Switchs"))
        for (double share : {1.0, 0.9}) {
            SCOPED_TRACE(mark + " at " + std::to_string(share));
            Clear();
            auto* k = Typed<TSwitch>(SwitchKind, mark);
            // Above Uopen by what the control source's own 0.01 Ω takes of it.
            auto* control = Source(share * P(k, "Uopen") * (1.0 + 1e-6));
            ConnectTerminals(control->Plus, k->Control);
            TResistor* r = Series(Source(10.0), 10.0, k->Anode, {k->Cathode, control->Minus});
            RunSteady();
            const double resistance = (Last(k->Anode) - Last(k->Cathode)) / CurrentOf(r);
            const double expected = share == 1.0 ? P(k, "Ron") : P(k, "Roff");
            EXPECT_NEAR(resistance, expected, 1e-3 * expected);
        }
}

// A shunt at its rated current drops its rated 75 mV and reports that current.
TEST_F(CatalogueTest, ShuntsReadTheirRatedCurrent)
{
    for (const std::string& mark : Marks("Amper")) {
        SCOPED_TRACE(mark);
        Clear();
        auto* a = Typed<TAmper>(AmperKind, mark);
        const double rated = 0.075 / P(a, "r");
        Series(Source(10.0), 10.0 / rated - P(a, "r") - 0.01, a->Connector1, {a->Connector2});
        RunSteady();
        EXPECT_NEAR(Last(a->Connector1) - Last(a->Connector2), 0.075, 1e-6);
        EXPECT_NEAR(a->OutputValue(), rated, 1e-5 * rated);
    }
}

// An induction motor on its 400 V, 50 Hz star supply under its rated torque P2/ωн runs within
// 2 % of its rated speed.
TEST_F(CatalogueTest, InductionMotorsRunAtTheirRatedSlipUnderTheirRatedTorque)
{
    struct TRated {
        const char* Mark;
        double Power, Speed; // W, rpm: the catalogue's rating
    };
    const TRated rated[] = {{"MT1 71MB/2", 550, 2800}};
    ASSERT_EQ(Marks("Atds").size(), std::size(rated));
    const double peak = 400.0 / std::sqrt(3.0) * std::sqrt(2.0);
    for (const TRated& c : rated) {
        SCOPED_TRACE(c.Mark);
        Clear();
        auto* m = Typed<TAtd>(AtdKind, c.Mark);
        m->FindParam("Mc")->Value = c.Power / (c.Speed * 2.0 * M_PI / 60.0);
        std::vector<TConnector*> minus;
        const double degrees[] = {0.0, -120.0, 120.0};
        TConnector* phases[] = {m->Connector_A, m->Connector_B, m->Connector_C};
        for (int k = 0; k < 3; ++k) {
            TVoltageSin* source = Sine(peak, degrees[k]);
            ConnectTerminals(source->Plus, phases[k]);
            minus.push_back(source->Minus);
        }
        JoinNet(minus);
        const std::vector<double> w = Speeds(m->Output, 0.5);
        ASSERT_FALSE(w.empty());
        double mean = 0.0;
        const std::size_t tail = 2000; // 20 ms, one period of the supply
        for (std::size_t k = w.size() - tail; k < w.size(); ++k)
            mean += w[k] / tail;
        const double n = mean * 60.0 / (2.0 * M_PI);
        EXPECT_NEAR(n, c.Speed, 0.02 * c.Speed);
        std::printf("%-12s %.1f об/мин (ном. %.0f)\n", c.Mark, n, c.Speed);
    }
}

} // namespace
