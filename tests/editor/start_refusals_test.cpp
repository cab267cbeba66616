// What Start refuses before a run, as the user reads it: the element by its caption and its
// position, the parameter and why; and values at the edge that must still run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PaletteKinds.h"
#include "editor/TSchemeFile.h"
#include "framework/TBaseElement.h"
#include "framework/TScheme.h"
#include "platform/RecordingMessages.h"
#include "platform/TStringList.h"
#include "simulation/TSimulator.h"

namespace {

constexpr double Inf = INFINITY;
constexpr double NaN = NAN;
constexpr int KeepModelType = -100;

struct TStartCase {
    const char* Name;
    const char* ClassName;
    const char* Param; // null: only the model type changes
    double Value;
    int ModelType;
    const char* Refusal; // empty: the run may start
};

void PrintTo(const TStartCase& c, std::ostream* os) { *os << c.Name; }

// Each element stands behind a resistor, so that its number is 1.
const TStartCase StartCases[] = {
    // Divisions of the linear kinds: a conductance 1/R, 1/Rвн or h/L.
    {"ResistorZero", "TResistor", "R", 0.0, KeepModelType,
     "Резистор (элемент 1): параметр R должен быть конечным числом, не равным нулю."},
    {"ResistorInfinite", "TResistor", "R", Inf, KeepModelType,
     "Резистор (элемент 1): параметр R должен быть конечным числом, не равным нулю."},
    {"InductanceZero", "TInductance", "L", 0.0, KeepModelType,
     "Индуктивность (элемент 1): параметр L должен быть конечным числом, не равным нулю."},
    {"InductanceNaN", "TInductance", "L", NaN, KeepModelType,
     "Индуктивность (элемент 1): параметр L должен быть конечным числом, не равным нулю."},
    {"EmfSourceResistanceZero", "TVoltageSource", "Rвн", 0.0, KeepModelType,
     "Источник ЭДС (элемент 1): параметр Rвн должен быть конечным числом, не равным нулю."},
    {"PhotoconverterResistanceZero", "TSolarBattery", "Rвн", 0.0, KeepModelType,
     "Фотопреобразователь (элемент 1): параметр Rвн должен быть конечным числом, не равным нулю."},
    {"BatteryResistanceInfinite", "TBattery", "Rвн", -Inf, KeepModelType,
     "Аккумуляторная батарея (элемент 1): параметр Rвн должен быть конечным числом, не равным нулю."},
    // Values that the equations take as they are.
    {"CapacitanceNaN", "TCapacitor", "C", NaN, KeepModelType,
     "Конденсатор (элемент 1): параметр C должен быть конечным числом."},
    {"EmfInfinite", "TVoltageSource", "E", Inf, KeepModelType,
     "Источник ЭДС (элемент 1): параметр E должен быть конечным числом."},
    {"CurrentNaN", "TCurrentSource", "I", NaN, KeepModelType,
     "Источник тока (элемент 1): параметр I должен быть конечным числом."},
    {"PhotocurrentInfinite", "TSolarBattery", "I", Inf, KeepModelType,
     "Фотопреобразователь (элемент 1): параметр I должен быть конечным числом."},
    {"BatteryEmfNaN", "TBattery", "E", NaN, KeepModelType,
     "Аккумуляторная батарея (элемент 1): параметр E должен быть конечным числом."},
    {"BatteryDischargeInfinite", "TBattery", "Kраз", Inf, KeepModelType,
     "Аккумуляторная батарея (элемент 1): параметр Kраз должен быть конечным числом."},
    {"AmplificationNaN", "TAmplifier", "K", NaN, KeepModelType,
     "Операционный усилитель (элемент 1): параметр K должен быть конечным числом."},
    {"PulseAmplitudeInfinite", "TTvf", "A1", Inf, KeepModelType,
     "Преобразователь напряжение-частота (элемент 1): параметр A1 должен быть конечным числом."},
    // The converters' coefficients are truncated to whole numbers; NaN used to run as 0.
    {"ConverterCoefficientNaN", "TTvf", "k", NaN, KeepModelType,
     "Преобразователь напряжение-частота (элемент 1): параметр k должен быть конечным числом."},
    {"InverterCoefficientInfinite", "TAin", "k", Inf, KeepModelType,
     "Автономный инвертор напряжения (элемент 1): параметр k должен быть конечным числом."},
    // The transistor's leakage scales both junctions.
    {"TransistorLeakageZero", "TBipolarNPN", "Iкбо", 0.0, KeepModelType,
     "Биполярный транзистор (элемент 1): параметр Iкбо должен быть конечным числом больше нуля."},
    {"TransistorLeakageNegative", "TBipolarNPN", "Iкбо", -1e-6, KeepModelType,
     "Биполярный транзистор (элемент 1): параметр Iкбо должен быть конечным числом больше нуля."},
    {"TransistorSaturationInfinite", "TBipolarNPN", "Uкэнас", Inf, KeepModelType,
     "Биполярный транзистор (элемент 1): параметр Uкэнас должен быть конечным числом."},
    {"TransistorNominalTemperatureNaN", "TBipolarNPN", "Tпном", NaN, KeepModelType,
     "Биполярный транзистор (элемент 1): параметр Tпном должен быть конечным числом."},
    // Every rotor needs an inertia above zero.
    {"PmMotorInertiaNegative", "TMotor", "Jd", -3e-5, KeepModelType,
     "Двигатель с пост.магнитами (элемент 1): параметр Jd должен быть конечным числом больше нуля."},
    {"FieldMotorInertiaZero", "TVarMotor", "Jd", 0.0, KeepModelType,
     "Двигатель с электро-магнит.возбуждением (элемент 1): параметр Jd должен быть конечным числом больше нуля."},
    {"SaturatedMotorInertiaNegative", "TNVarMotor", "Jd", -1e-9, KeepModelType,
     "Двигатель с насыщением (элемент 1): параметр Jd должен быть конечным числом больше нуля."},
    {"BlockInertiaNegative", "TMechanical", "Jd", -3e-5, KeepModelType,
     "Электро-механический блок (элемент 1): параметр Jd должен быть конечным числом больше нуля."},
    {"InductionInertiaNegative", "TAtd", "Jd", -5e-5, KeepModelType,
     "Асинхронный трехфазный (элемент 1): параметр Jd должен быть конечным числом больше нуля."},
    {"WoundRotorInertiaNegative", "TAtdpet", "Jd", -5e-5, KeepModelType,
     "Асинхронный трехфазный c фазным ротором (элемент 1): параметр Jd должен быть конечным числом больше нуля."},
    {"ServoInertiaNegative", "TIadd", "Jd", -5e-5, KeepModelType,
     "Асинхронный исполнительный двухфазный (элемент 1): параметр Jd должен быть конечным числом больше нуля."},
    {"ReceiverInertiaNegative", "TSelsinRes", "Jd", -5e-5, KeepModelType,
     "Сельсин приёмник (элемент 1): параметр Jd должен быть конечным числом больше нуля."},
    // Model types that the kind does not list (only an edited file holds them).
    {"AmplifierModelType", "TAmplifier", nullptr, 0.0, 1,
     "Операционный усилитель (элемент 1): для типа модели 1 нет уравнений."},
    {"DcMotorModelType", "TMotor", nullptr, 0.0, 7,
     "Двигатель с пост.магнитами (элемент 1): для типа модели 7 нет уравнений."},
    {"InductionModelType", "TAtd", nullptr, 0.0, 6,
     "Асинхронный трехфазный (элемент 1): для типа модели 6 нет уравнений."},
    {"BlockModelTypeNegative", "TMechanical", nullptr, 0.0, -1,
     "Электро-механический блок (элемент 1): для типа модели -1 нет уравнений."},
    // Rating data that give no model: the model rows would be the table's defaults.
    {"TransformerNoLoadCurrentZero", "TTransformer", "I1hh", 0.0, KeepModelType,
     "Лин. с уч. эл. потерь (элемент 1): параметр I1hh должен быть больше нуля."},
    {"TransformerSecondPowerAboveFirst", "TTransformer", "I2nom", 12.0, KeepModelType,
     "Лин. с уч. эл. потерь (элемент 1): мощность II-ой обмотки U2nom·I2nom должна быть меньше мощности I-ой "
     "обмотки U1nom·I1nom."},
    {"TransformerFrequencyNaN", "TTransformer", "f", NaN, KeepModelType,
     "Лин. с уч. эл. потерь (элемент 1): параметр f должен быть конечным числом."},
    {"LeakyTransformerNoLoadLossAboveItsPower", "TTransformator", "Pxx", 12.0, KeepModelType,
     "Лин. с уч. полных потерь и рассеяния (элемент 1): потери х.х. Pxx больше полной мощности х.х. U1nom·I1xx."},
    {"LeakyTransformerNoLoadLossNaN", "TTransformator", "Pxx", NaN, KeepModelType,
     "Лин. с уч. полных потерь и рассеяния (элемент 1): параметр Pxx должен быть конечным числом."},
    {"LeakyTransformerShortCircuitVoltageZero", "TTransformator", "U1kz", 0.0, KeepModelType,
     "Лин. с уч. полных потерь и рассеяния (элемент 1): параметр U1kz должен быть больше нуля."},

    // Edge values whose equations stay finite: they start as before.
    {"NegativeResistance", "TResistor", "R", -1000.0, KeepModelType, ""},
    {"TinyResistance", "TResistor", "R", 1e-300, KeepModelType, ""},
    {"ZeroCapacitance", "TCapacitor", "C", 0.0, KeepModelType, ""},
    {"NegativeCapacitance", "TCapacitor", "C", -1e-6, KeepModelType, ""},
    {"NegativeInductance", "TInductance", "L", -1e-3, KeepModelType, ""},
    {"ZeroEmf", "TVoltageSource", "E", 0.0, KeepModelType, ""},
    {"NegativeSourceResistance", "TVoltageSource", "Rвн", -0.01, KeepModelType, ""},
    {"ZeroCurrent", "TCurrentSource", "I", 0.0, KeepModelType, ""},
    {"BatteryChargeCoefficientZero", "TBattery", "Kзар", 0.0, KeepModelType, ""},
    {"AmplifierNegativeGain", "TAmplifier", "K", -1e6, KeepModelType, ""},
    {"TransistorTinyLeakage", "TBipolarNPN", "Iкбо", 1e-15, KeepModelType, ""},
    {"RotorHeldByAHugeInertia", "TSelsinRes", "Jd", 1e30, KeepModelType, ""},
    {"MotorTinyInertia", "TMotor", "Jd", 1e-12, KeepModelType, ""},
    {"MotorSumModel", "TMotor", nullptr, 0.0, 6, ""},
    {"InductionSumModel", "TAtd", nullptr, 0.0, 5, ""},
    {"LeakyTransformerWithoutNoLoadLoss", "TTransformator", "Pxx", 0.0, KeepModelType, ""},
    {"ConverterThirdPeriodModel", "TTvf", nullptr, 0.0, 1, ""},
};

class StartRefusalTest : public ::testing::TestWithParam<TStartCase> {
protected:
    StartRefusalTest() : Scope(Messages) {}

    TRecordingMessageService Messages;
    TScopedMessageService Scope;
};

// As the parameter dialog leaves an element: the value entered, then the model calculated
// (which shows its own refusal and keeps the model rows it had).
TEST_P(StartRefusalTest, StartNamesElementAndParameterOrStarts)
{
    const TStartCase& c = GetParam();
    TScheme scheme;
    ASSERT_NE(CreateNamedElement(scheme, "TResistor", PaletteKinds()), nullptr);
    TBaseElement* e = CreateNamedElement(scheme, c.ClassName, PaletteKinds());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(scheme.CheckBeforeRun(), "");
    if (c.Param)
        e->FindParam(c.Param)->Value = c.Value;
    if (c.ModelType != KeepModelType)
        e->ModelType = c.ModelType;
    e->CalculateModel();
    EXPECT_EQ(scheme.CheckBeforeRun(), c.Refusal);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartRefusalTest, ::testing::ValuesIn(StartCases),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TFileCase {
    const char* File;
    const char* Refusal;
};

void PrintTo(const TFileCase& c, std::ostream* os) { *os << c.File; }

// Schemes that used to start and then spin or end naming nothing; the test tool and Start
// ask the elements first and then the simulation parameters.
const TFileCase FileCases[] = {
    {"pm_jd_negative.tmv",
     "Двигатель с пост.магнитами (элемент 1): параметр Jd должен быть конечным числом больше нуля."},
    {"divider_R_zero.tmv", "Резистор (элемент 1): параметр R должен быть конечным числом, не равным нулю."},
    {"divider_h_1e-320.tmv",
     "Слишком много шагов моделирования: длительность моделирования (T), делённая на шаг моделирования (h), "
     "больше 1000000000000."},
};

class FileRefusalTest : public ::testing::TestWithParam<TFileCase> {};

TEST_P(FileRefusalTest, SchemeFromTheFileIsRefusedBeforeTheRun)
{
    TRecordingMessageService messages;
    TScopedMessageService scope(messages);
    TStringList lines;
    ASSERT_TRUE(lines.LoadFromFile(std::string(ZEM_FIXTURES "/refusals/") + GetParam().File));
    TScheme scheme;
    LoadSchemeFromStrings(scheme, lines, PaletteKinds());
    std::string refused = scheme.CheckBeforeRun();
    if (refused.empty())
        refused = scheme.Simulator().ValidateParams();
    EXPECT_EQ(refused, GetParam().Refusal);
    EXPECT_EQ(messages.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, FileRefusalTest, ::testing::ValuesIn(FileCases));

} // namespace
