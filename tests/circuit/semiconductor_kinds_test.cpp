// The semiconductor kinds' data: forms, model parameters derived from catalogue values (the
// expected figures worked by hand from the derivation formulas), the shipped sample types,
// the scheme-file round trip and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CircuitRun.h"
#include "ElementBlock.h"
#include "KindForms.h"
#include "ParamRows.h"
#include "circuit/CircuitKinds.h"
#include "circuit/Tdiode.h"
#include "circuit/Tswitch.h"
#include "circuit/Tthyristor.h"
#include "circuit/Ttransistor.h"
#include "framework/TConnector.h"
#include "framework/TElementParams.h"
#include "framework/TRotateableMetafile.h"
#include "platform/TStringList.h"

namespace {

class SemiconductorKindsTest : public CircuitTest {
protected:
    double P(TBaseElement* e, const char* name) { return e->FindParam(name)->Value; }
    void SetP(TBaseElement* e, const char* name, double v) { e->FindParam(name)->Value = v; }
    void SetGe(TBaseElement* e) { e->FindParam("Тип")->Gain = 1; }
    static std::vector<double> Values(const TBaseElement* e)
    {
        std::vector<double> values;
        for (int i = 0; i < e->ParamCount; ++i)
            values.push_back(e->Params[i].Value);
        return values;
    }
};

void ExpectRel(double actual, double expected, double rel, const char* what)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * rel) << what;
}

struct TFormCase {
    const TElementKind* Kind;
    int Width, Height;
    std::vector<TPlace> Terminals;
};

// Sizes: the right and bottom edges of the picture box and of the 8 px terminals; no pins.
const TFormCase FormCases[] = {
    {&DiodeKind, 69, 25, {{"Anode", 0, 8}, {"Cathode", 61, 8}}},
    {&ThyristorKind, 71, 43, {{"Anode", 2, 9}, {"Cathode", 63, 9}, {"Control", 56, 35}}},
    {&SwitchKind, 38, 42, {{"Anode", 21, 6}, {"Cathode", 21, 34}, {"Control", 6, 20}}},
    {&TransistorKind, 47, 56, {{"Base", 0, 24}, {"Collector", 36, 0}, {"Emitter", 36, 48}}},
    {&BipolarNPNKind, 47, 56, {{"Base", 0, 24}, {"Collector", 36, 0}, {"Emitter", 36, 48}}},
};

class SemiconductorFormTest : public CircuitTest, public ::testing::WithParamInterface<TFormCase> {};

TEST_P(SemiconductorFormTest, KindIsCreatedByClassNameWithItsForm)
{
    const TFormCase& c = GetParam();
    TElementKinds kinds;
    RegisterCircuitKinds(kinds);
    TBaseElement* e = CreateElementByClassName(Scheme, c.Kind->ClassName, kinds);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Name, c.Kind->ComponentName);
    ExpectForm(*e, c.Width, c.Height, c.Terminals, {});
    // Only the N-P-N kind has a picture of the two transistor kinds.
    EXPECT_EQ(!e->GetMetafile() || e->GetMetafile()->Empty(), c.Kind == &TransistorKind);
    EXPECT_EQ(Messages.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SemiconductorFormTest, ::testing::ValuesIn(FormCases),
                         [](const auto& info) { return std::string(info.param.Kind->ComponentName); });

TEST_F(SemiconductorKindsTest, KindsCarryTheirDatabasesAndModelNames)
{
    struct Case {
        const TElementKind* Kind;
        const char* DataBase;
        std::vector<std::string> Models;
        int RefCount, ModelCount;
    };
    const Case cases[] = {
        {&DiodeKind, "Diodes", {"Кусочно-линейный безинерционный", "Экспоненциальный безинерционный"}, 8, 16},
        {&ThyristorKind, "Thyristors", {"Кусочно-линейный безинерционный", "Экспоненциальный безинерционный"}, 11,
         19},
        {&SwitchKind, "Switchs", {"Идеальный ключ"}, 4, 1},
        {&TransistorKind, nullptr, {}, 8, 0},
        {&BipolarNPNKind, "Bip_NPN", {}, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind->ComponentName);
        TBaseElement* e = CreateElement(Scheme, *c.Kind);
        if (c.DataBase)
            EXPECT_STREQ(e->DataBase, c.DataBase);
        else
            EXPECT_EQ(e->DataBase, nullptr);
        std::vector<std::string> models;
        for (int i = 0; e->ModelNames && e->ModelNames[i]; ++i)
            models.emplace_back(e->ModelNames[i]);
        EXPECT_EQ(models, c.Models);
        EXPECT_EQ(CountParamDefs(e->RefParamDefs), c.RefCount);
        // The transistor's model table is there and empty.
        ASSERT_NE(e->ModelParamDefs, nullptr);
        EXPECT_EQ(CountParamDefs(e->ModelParamDefs), c.ModelCount);
    }
    EXPECT_EQ(Messages.Count(), 0);
}

// k/q = 8.625e-5 V/K; a = m·Phi_t. Si defaults (Uпр 1 V, Iпр 10 A, Iобр 10 µA, 423 K / 398 K):
// Phi_nom 0.03648375, Phi_t 0.0343275, isn = 10/exp(1/(1.5·0.03648375)), isr = isn·2^(-25/8),
// Iprr = isr·exp(1/(1.5·0.0343275)), the knee formula for Uo, Io = 0.02·Iprr.
TEST_F(SemiconductorKindsTest, JunctionModelsFollowFromTheCatalogueDefaults)
{
    struct Case {
        const TElementKind* Kind;
        int Model;
        bool Ge;
        std::vector<std::pair<const char*, double>> Params;
    };
    const Case cases[] = {
        {&DiodeKind, 0, false,
         {{"Phi_nom", 0.03648375}, {"Phi_t", 0.0343275}, {"isn", 1.159171e-7}, {"isr", 1.328706e-8},
          {"Iprr", 3.612139}, {"Uo", 0.8404419}, {"Io", 0.07224278}, {"Upr_c", 1.0}, {"Uобр_c", 200.0},
          {"Iобр_c", 1e-5}}},
        {&DiodeKind, 0, true, {{"isr", 6.454401e-9}, {"Iprr", 1.754654}}},
        {&DiodeKind, 1, false, {{"isr", 1.328706e-8}, {"Iprr", 3.612139}, {"Tpn_c", 398.0}}},
        {&DiodeKind, 2, false, {{"Phi_t", 0.0343275}, {"isn", 1e-7}, {"Fk", 0.9485039}, {"rб", 5.149612e-3}}},
        {&DiodeKind, 2, true, {{"isn", 1e-4}, {"Fk", 0.5928154}, {"rб", 0.04071846}}},
        {&ThyristorKind, 0, false,
         {{"isn", 4.636685e-8}, {"Iprr", 1.444856}, {"Io", 0.02889711}, {"Uу_c", 2.0}, {"Iу_c", 0.01},
          {"Iуд_c", 0.0}, {"Uос_c", 1.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Kind->ComponentName) + " model " + std::to_string(c.Model) + (c.Ge ? " Ge" : ""));
        TBaseElement* e = CreateElement(Scheme, *c.Kind);
        e->ModelType = c.Model;
        if (c.Ge)
            SetGe(e);
        ASSERT_TRUE(e->CalculateModel());
        for (const auto& [name, value] : c.Params)
            ExpectRel(P(e, name), value, 2e-6, name);
    }
    EXPECT_EQ(Messages.Count(), 0);
}

TEST_F(SemiconductorKindsTest, RunFieldsFollowFromTheDefaults)
{
    auto* linear = Make<TDiode>(DiodeKind);
    linear->PrepareSimulation();
    ExpectRel(linear->ForwardR, 0.04507422, 2e-6, "ForwardR");
    ExpectRel(linear->KneeR, 11.63358, 2e-6, "KneeR");
    ExpectRel(linear->LinReverseR, 2e7, 1e-12, "LinReverseR");
    auto* ge = Make<TDiode>(DiodeKind);
    SetGe(ge);
    ASSERT_TRUE(ge->CalculateModel());
    ge->PrepareSimulation();
    ExpectRel(ge->KneeR, 23.94893, 2e-6, "Ge KneeR");
    auto* exponential = Make<TDiode>(DiodeKind);
    exponential->ModelType = 1;
    ASSERT_TRUE(exponential->CalculateModel());
    exponential->PrepareSimulation();
    ExpectRel(exponential->LowU, 0.001, 1e-12, "LowU");
    ExpectRel(exponential->LowI, 1.354763e-8, 2e-6, "LowI");
    auto* inertial = Make<TDiode>(DiodeKind);
    inertial->ModelType = 2;
    ASSERT_TRUE(inertial->CalculateModel());
    inertial->PrepareSimulation();
    // 200 V / (10 µA − 0.1 µA).
    ExpectRel(1.0 / inertial->LeakageConductance(), 2.020202e7, 1e-6, "leakage");
    auto* inertialGe = Make<TDiode>(DiodeKind);
    inertialGe->ModelType = 2;
    SetGe(inertialGe);
    ASSERT_TRUE(inertialGe->CalculateModel());
    inertialGe->PrepareSimulation();
    EXPECT_EQ(inertialGe->LeakageConductance(), 0.0);
    auto* thyristor = Make<TThyristor>(ThyristorKind);
    thyristor->PrepareSimulation();
    ExpectRel(thyristor->ForwardR, 0.1126855, 2e-6, "thyristor ForwardR");
    ExpectRel(thyristor->KneeR, 29.08394, 2e-6, "thyristor KneeR");
    EXPECT_EQ(thyristor->GateR, 200.0);
    EXPECT_FALSE(thyristor->Opened);
    auto* key = Make<TSwitch>(SwitchKind);
    EXPECT_EQ(P(key, "Rcontrol"), 200.0);
    // PhiT = 1.38e-23·398/1.6e-19; CollectorR = (1 − ln 2·1.5·PhiT)/5;
    // Isc = 2^(−25/24.5)·1 µA·5/6, Ise = Isc/4, SatIc = (exp(1/(1.5·PhiT)) − 1)·Isc.
    auto* npn = Make<TBipolarNPN>(BipolarNPNKind);
    npn->PrepareSimulation();
    S.ModelTime = 0.0;
    npn->Update();
    ExpectRel(npn->PhiT, 0.0343275, 1e-9, "PhiT");
    ExpectRel(npn->CollectorR, 0.1928618, 2e-6, "CollectorR");
    ExpectRel(npn->Isc, 4.108141e-7, 2e-6, "Isc");
    ExpectRel(npn->Ise, 1.027035e-7, 2e-6, "Ise");
    ExpectRel(npn->SatIc, 111.6814, 2e-6, "SatIc");
    EXPECT_EQ(Messages.Count(), 0);
}

// Sample types of the databases' format (the types data/ once shipped), loaded by mark with
// manual entry off.
TEST_F(SemiconductorKindsTest, SampleTypesOfTheDatabasesLoadByMark)
{
    Scheme.DataBaseFolder = ZEM_FIXTURES "/samples";
    auto* diode = Make<TDiode>(DiodeKind);
    diode->LoadTypeFromDatabase("ПРИМЕР-Д1");
    EXPECT_EQ(diode->TypeMark, "ПРИМЕР-Д1");
    EXPECT_EQ(P(diode, "Uобр"), 400.0);
    EXPECT_EQ(diode->FindParam("Iобр")->Gain, 0);
    EXPECT_EQ(P(diode, "Cд"), 3e-10);
    diode->PrepareSimulation();
    const std::pair<const char*, double> diodeValues[] = {
        {"Phi_t", 0.03217125}, {"isn", 9.158327e-8}, {"isr", 1.379304e-10}, {"Iprr", 1.09462},
        {"Uo", 0.9476141},     {"Io", 0.0218924},
    };
    for (const auto& [name, value] : diodeValues)
        ExpectRel(P(diode, name), value, 3e-6, name);
    ExpectRel(diode->ForwardR, 0.1420546, 3e-6, "ForwardR");
    ExpectRel(diode->KneeR, 43.28506, 3e-6, "KneeR");

    auto* thyristor = Make<TThyristor>(ThyristorKind);
    thyristor->LoadTypeFromDatabase("ПРИМЕР-Т1");
    thyristor->PrepareSimulation();
    const std::pair<const char*, double> thyristorValues[] = {
        {"isn", 5.577462e-12}, {"isr", 1.742957e-13}, {"Iprr", 20.24724}, {"Uo", 1.347311},
        {"Io", 0.4049448},     {"Iуд_c", 0.02},
    };
    for (const auto& [name, value] : thyristorValues)
        ExpectRel(P(thyristor, name), value, 3e-6, name);
    ExpectRel(thyristor->ForwardR, 7.695143e-3, 3e-6, "thyristor ForwardR");
    ExpectRel(thyristor->KneeR, 3.327147, 3e-6, "thyristor KneeR");
    EXPECT_DOUBLE_EQ(thyristor->GateR, 50.0);

    auto* key = Make<TSwitch>(SwitchKind);
    key->LoadTypeFromDatabase("ПРИМЕР-К1");
    EXPECT_DOUBLE_EQ(P(key, "Rcontrol"), 250.0);
    EXPECT_EQ(P(key, "Roff"), 1e8);
    EXPECT_EQ(key->FindParam("Roff")->Gain, 2);

    auto* npn = Make<TBipolarNPN>(BipolarNPNKind);
    npn->LoadTypeFromDatabase("ПРИМЕР-Б1");
    EXPECT_EQ(P(npn, "Bном"), 40.0);
    npn->PrepareSimulation();
    S.ModelTime = 0.0;
    npn->Update();
    ExpectRel(npn->CollectorR, 0.255517, 3e-6, "CollectorR");
    ExpectRel(npn->Isc, 2.372398e-5, 3e-6, "Isc");
    ExpectRel(npn->Ise, 5.930996e-7, 3e-6, "Ise");
    EXPECT_EQ(Messages.Count(), 0);
}

// Values that the file rule leaves out with AutoCalc off are derived again at Start, so that
// what runs after reading is what ran before saving.
TEST_F(SemiconductorKindsTest, AFileWithAutoCalcOffRunsAsBeforeSaving)
{
    auto* key = Make<TSwitch>(SwitchKind);
    key->ManualEntry = true;
    SetP(key, "Uopen", 5.0);
    SetP(key, "Iopen", 0.02);
    key->AutoCalc = false;
    key->PrepareSimulation();
    auto* keyCopy = Reloaded(*key, SwitchKind);
    keyCopy->PrepareSimulation();
    EXPECT_EQ(keyCopy->ControlR, key->ControlR);
    EXPECT_DOUBLE_EQ(keyCopy->ControlR, 250.0);

    auto* diode = Make<TDiode>(DiodeKind);
    diode->ManualEntry = true;
    diode->ModelType = 2;
    ASSERT_TRUE(diode->CalculateModel());
    diode->AutoCalc = false;
    diode->PrepareSimulation();
    auto* diodeCopy = Reloaded(*diode, DiodeKind);
    EXPECT_EQ(diodeCopy->ModelType, 2);
    EXPECT_FALSE(diodeCopy->AutoCalc);
    diodeCopy->PrepareSimulation();
    // Files keep 15 digits.
    const double digits = 1e-14;
    EXPECT_EQ(diodeCopy->InPhiT, diode->InPhiT);
    EXPECT_EQ(diodeCopy->InIsn, diode->InIsn);
    ExpectRel(diodeCopy->InFk, diode->InFk, digits, "InFk");
    ExpectRel(diodeCopy->BaseConductance(), diode->BaseConductance(), digits, "base");
    EXPECT_EQ(diodeCopy->LeakageConductance(), diode->LeakageConductance());

    auto* thyristor = Make<TThyristor>(ThyristorKind);
    thyristor->ManualEntry = true;
    thyristor->ModelType = 1;
    SetP(thyristor, "Uу", 3.0);
    ASSERT_TRUE(thyristor->CalculateModel());
    thyristor->AutoCalc = false;
    thyristor->PrepareSimulation();
    auto* thyristorCopy = Reloaded(*thyristor, ThyristorKind);
    thyristorCopy->PrepareSimulation();
    EXPECT_DOUBLE_EQ(thyristorCopy->GateR, 300.0);
    EXPECT_EQ(thyristorCopy->GateR, thyristor->GateR);
    ExpectRel(thyristorCopy->ExpIsr, thyristor->ExpIsr, digits, "ExpIsr");
    EXPECT_EQ(Messages.Count(), 0);
}

TEST_F(SemiconductorKindsTest, ModelTypeFromAFileIsKeptAndOneWithoutTableRefusedAtStart)
{
    struct Case {
        const TElementKind* Kind;
        const char* Header;
        int Model;
        const char* Refusal; // empty: the run may start
    };
    const Case cases[] = {
        {&DiodeKind, "Diode:10,10,0,0,0,1(1,)[2]", 2, ""},
        {&DiodeKind, "Diode:10,10,0,0,0,1(1,)[5]", 5, "Диод (элемент 0): для типа модели 5 нет уравнений."},
        {&ThyristorKind, "Thyristor:10,10,0,0,0,1(1,)[2]", 2, ""},
        {&ThyristorKind, "Thyristor:10,10,0,0,0,1(1,)[-1]", -1,
         "Тиристор (элемент 0): для типа модели -1 нет уравнений."},
        {&SwitchKind, "Switch:10,10,0,0,0,1(1,)[1]", 1, "Электронный ключ (элемент 0): для типа модели 1 нет уравнений."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Header);
        TBaseElement* e = CreateElement(Scheme, *c.Kind);
        TStringList lines;
        lines.Add(c.Header);
        e->LoadFromStrings(std::strchr(c.Header, ':'), lines, 0);
        EXPECT_EQ(e->ModelType, c.Model);
        EXPECT_EQ(e->CheckBeforeRun(), c.Refusal);
        EXPECT_EQ(e->GetBranches() == nullptr, *c.Refusal != '\0');
        Scheme.DestroyElement(e);
    }
    EXPECT_EQ(Messages.Count(), 0);
}

// A value entered into a kind's parameter and what is said of it.
struct TValueCase {
    const TElementKind* Kind;
    int Model;
    const char* Name;
    double Value;
    const char* Text;
};

// Catalogue values that would give an infinite or undefined model or a resistance not above
// zero: CalculateModel says which and writes nothing; Start says the same.
TEST_F(SemiconductorKindsTest, ValuesWithoutAFiniteModelAreRefusedByName)
{
    const TValueCase cases[] = {
        {&DiodeKind, 0, "Iпр", 0.0, "Диод (элемент 0): параметр Iпр должен быть конечным числом больше нуля."},
        {&DiodeKind, 0, "Iобр", 0.0, "Диод (элемент 0): параметр Iобр должен быть конечным числом больше нуля."},
        {&DiodeKind, 1, "Iобр", -1e-6, "Диод (элемент 0): параметр Iобр должен быть конечным числом больше нуля."},
        {&DiodeKind, 0, "m", 0.0, "Диод (элемент 0): параметр m должен быть конечным числом больше нуля."},
        {&DiodeKind, 1, "Tpn", 0.0, "Диод (элемент 0): параметр Tpn должен быть конечным числом больше нуля."},
        {&DiodeKind, 0, "Tпмакс", 0.0, "Диод (элемент 0): параметр Tпмакс должен быть конечным числом больше нуля."},
        {&DiodeKind, 0, "Uпр", 0.05, "Диод (элемент 0): параметр Uпр должен быть больше m·Phi_t."},
        {&DiodeKind, 1, "Uпр", 100.0, "Диод (элемент 0): параметр Uпр даёт бесконечный или нулевой ток насыщения."},
        {&DiodeKind, 2, "Iпр", 0.0, "Диод (элемент 0): параметр Iпр должен быть конечным числом больше нуля."},
        // Uпр below the contact potential: a negative base resistance.
        {&DiodeKind, 2, "Uпр", 0.5,
         "Диод (элемент 0): параметр rб по справочным данным получается бесконечным или не больше нуля."},
        {&ThyristorKind, 0, "Iос", 0.0, "Тиристор (элемент 0): параметр Iос должен быть конечным числом больше нуля."},
        {&ThyristorKind, 1, "Iобр", 0.0,
         "Тиристор (элемент 0): параметр Iобр должен быть конечным числом больше нуля."},
        {&BipolarNPNKind, 0, "Bном", 0.0,
         "Биполярный транзистор (элемент 0): параметр Bном должен быть конечным числом больше нуля."},
        {&BipolarNPNKind, 0, "Iкном", -1.0,
         "Биполярный транзистор (элемент 0): параметр Iкном должен быть конечным числом больше нуля."},
        {&BipolarNPNKind, 0, "Uкэном", 0.0,
         "Биполярный транзистор (элемент 0): параметр Uкэном должен быть конечным числом больше нуля."},
        {&BipolarNPNKind, 0, "Tпраб", 0.0,
         "Биполярный транзистор (элемент 0): параметр Tпраб должен быть конечным числом больше нуля."},
        // ln 2·1.5·PhiT is 0.0357 V at 398 K.
        {&BipolarNPNKind, 0, "Uкэнас", 0.0356,
         "Биполярный транзистор (элемент 0): параметр Uкэнас должен быть больше ln 2·1.5·PhiT."},
    };
    for (const TValueCase& c : cases) {
        SCOPED_TRACE(std::string(c.Kind->ComponentName) + " " + std::to_string(c.Model) + " " + c.Name);
        Messages.Clear();
        TBaseElement* e = CreateElement(Scheme, *c.Kind);
        e->ModelType = c.Model;
        SetP(e, c.Name, c.Value);
        const std::vector<double> entered = Values(e);
        EXPECT_FALSE(e->CalculateModel());
        EXPECT_EQ(Messages.Texts(), std::vector<std::string>{c.Text});
        EXPECT_EQ(Values(e), entered);
        EXPECT_EQ(e->CheckBeforeRun(), c.Text);
        Scheme.DestroyElement(e);
    }
    // Just above the transistor's limit the model is there.
    TBaseElement* e = CreateElement(Scheme, BipolarNPNKind);
    SetP(e, "Uкэнас", 0.0358);
    Messages.Clear();
    EXPECT_TRUE(e->CalculateModel());
    EXPECT_EQ(e->CheckBeforeRun(), "");
}

// With AutoCalc off Start checks the model rows a run divides by.
TEST_F(SemiconductorKindsTest, EnteredModelValuesWithoutAFiniteRunAreRefusedAtStart)
{
    const TValueCase cases[] = {
        {&DiodeKind, 0, "Iобр_c", 0.0, "Диод (элемент 0): параметр Iобр_c должен быть конечным числом больше нуля."},
        {&DiodeKind, 0, "Io", 0.0, "Диод (элемент 0): параметр Io должен быть конечным числом больше нуля."},
        {&DiodeKind, 0, "Iprr", 0.0, "Диод (элемент 0): параметр Iprr должен быть больше Io."},
        {&DiodeKind, 1, "Tpn_c", 0.0, "Диод (элемент 0): параметр Tpn_c должен быть конечным числом больше нуля."},
        {&DiodeKind, 2, "rб", 0.0, "Диод (элемент 0): параметр rб должен быть конечным числом больше нуля."},
        {&ThyristorKind, 0, "Uу_c", 0.0,
         "Тиристор (элемент 0): параметр Uу_c должен быть конечным числом больше нуля."},
        // No gate current at all would fire it.
        {&ThyristorKind, 1, "Iу_c", 0.0,
         "Тиристор (элемент 0): параметр Iу_c должен быть конечным числом больше нуля."},
        {&SwitchKind, 0, "Ron", 0.0,
         "Электронный ключ (элемент 0): параметр Ron должен быть конечным числом больше нуля."},
        {&SwitchKind, 0, "Roff", -1.0,
         "Электронный ключ (элемент 0): параметр Roff должен быть конечным числом больше нуля."},
        {&SwitchKind, 0, "Iopen", 0.0,
         "Электронный ключ (элемент 0): параметр Iopen должен быть конечным числом больше нуля."},
    };
    for (const TValueCase& c : cases) {
        SCOPED_TRACE(std::string(c.Kind->ComponentName) + " " + c.Name);
        TBaseElement* e = CreateElement(Scheme, *c.Kind);
        e->ModelType = c.Model;
        ASSERT_TRUE(e->CalculateModel());
        EXPECT_EQ(e->CheckBeforeRun(), "");
        e->AutoCalc = false;
        // The knee current itself: the slope above the knee would divide by zero.
        SetP(e, c.Name, std::strcmp(c.Name, "Iprr") == 0 ? P(e, "Io") : c.Value);
        EXPECT_EQ(e->CheckBeforeRun(), c.Text);
        Scheme.DestroyElement(e);
    }
    EXPECT_EQ(Messages.Count(), 0);
}

// Model type 2 has no name, so the dialog selects no row for it: OK keeps it and the page
// shows its rows. The transistor's model page has none.
TEST_F(SemiconductorKindsTest, DialogKeepsTheUnnamedInertialModel)
{
    auto* diode = Make<TDiode>(DiodeKind);
    diode->ModelType = 2;
    ASSERT_TRUE(diode->CalculateModel());
    TElementParams dialog;
    dialog.SetElement(*diode);
    EXPECT_EQ(RowNames(dialog.ModelEditors), (std::vector<std::string>{"Fk", "rб", "m", "n", "tp"}));
    ASSERT_TRUE(dialog.FormCloseQuery());
    EXPECT_EQ(diode->ModelType, 2);
    ExpectRel(P(diode, "rб"), 5.149612e-3, 2e-6, "rб");

    auto* npn = Make<TBipolarNPN>(BipolarNPNKind);
    TElementParams npnDialog;
    npnDialog.SetElement(*npn);
    EXPECT_TRUE(npnDialog.CalcSheetVisible);
    EXPECT_TRUE(npnDialog.ModelEditors.empty());
    EXPECT_EQ(npnDialog.RefEditors.size(), 8u);
    EXPECT_EQ(Messages.Count(), 0);
}

// The transistor's header carries AutoCalc for its empty model table and no model type.
TEST_F(SemiconductorKindsTest, TransistorBlockHasAutoCalcAndNoModelType)
{
    auto* npn = Make<TBipolarNPN>(BipolarNPNKind);
    npn->ManualEntry = true;
    SetP(npn, "Bном", 25.0);
    TStringList block;
    auto* copy = Reloaded(*npn, BipolarNPNKind, &block);
    EXPECT_EQ(block[0].substr(block[0].find(':')), ":0,0,0,0,0,1(1,)");
    EXPECT_EQ(P(copy, "Bном"), 25.0);
    EXPECT_EQ(Messages.Count(), 0);
}

} // namespace
