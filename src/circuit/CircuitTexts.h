#pragma once
#include <string>

// The texts of the circuit kinds that reach the user.

// Names of the circuit kinds as the messages about an element give them (the palette's).
inline constexpr const char* AmplifierCaption = "Операционный усилитель";
inline constexpr const char* ControlledVoltageCaption = "Управляемая ЭДС";
inline constexpr const char* AmperCaption = "Датчик тока";
inline constexpr const char* VoltageSinCaption = "Источник синусоидальной ЭДС";
inline constexpr const char* TvfCaption = "Преобразователь напряжение-частота";
inline constexpr const char* AinCaption = "Автономный инвертор напряжения";
inline constexpr const char* TransformerCaption = "Лин. с уч. эл. потерь";
inline constexpr const char* TransformatorCaption = "Лин. с уч. полных потерь и рассеяния";
inline constexpr const char* DiodeCaption = "Диод";
inline constexpr const char* ThyristorCaption = "Тиристор";
inline constexpr const char* SwitchCaption = "Электронный ключ";
inline constexpr const char* TransistorCaption = "Биполярный транзистор";
inline constexpr const char* ResistorCaption = "Резистор";
inline constexpr const char* CapacitorCaption = "Конденсатор";
inline constexpr const char* InductanceCaption = "Индуктивность";
inline constexpr const char* VoltageSourceCaption = "Источник ЭДС";
inline constexpr const char* CurrentSourceCaption = "Источник тока";
inline constexpr const char* BatteryCaption = "Аккумуляторная батарея";
inline constexpr const char* SolarBatteryCaption = "Фотопреобразователь";

// Refusals of a value: "параметр <name> <reason>", after the element's title.
std::string ParameterReasonText(const char* name, const char* reason);
inline constexpr const char* PositiveFiniteText = "должен быть конечным числом больше нуля.";
inline constexpr const char* NonZeroFiniteText = "должен быть конечным числом, не равным нулю.";
inline constexpr const char* PositiveText = "должен быть больше нуля.";
inline constexpr const char* NotNegativeText = "не может быть отрицательным.";
inline constexpr const char* FiniteText = "должен быть конечным числом.";

// A model type the kind has no equations for.
std::string NoEquationsText(int modelType);

// The reasons of the diodes and thyristors against their reference data and model rows.
inline constexpr const char* BaseResistanceText = "по справочным данным получается бесконечным или не больше нуля.";
inline constexpr const char* SaturationCurrentText = "даёт бесконечный или нулевой ток насыщения.";
inline constexpr const char* AboveThermalText = "должен быть больше m·Phi_t.";
inline constexpr const char* KinkResistanceText = "даёт излом ВАХ с сопротивлением, не большим нуля.";
inline constexpr const char* AboveIoText = "должен быть больше Io.";
inline constexpr const char* AboveUoText = "должен быть больше Uo.";
inline constexpr const char* InfiniteForwardText = "даёт бесконечный прямой ток.";

// The transistor's saturation voltage against its collector resistance.
inline constexpr const char* AboveSaturationText = "должен быть больше ln 2·1.5·PhiT.";

// The transformers' reference data that give no model, and windings that give no solution.
inline constexpr const char* SecondPowerText =
    "мощность II-ой обмотки U2nom·I2nom должна быть меньше мощности I-ой обмотки U1nom·I1nom.";
inline constexpr const char* NoLoadLossText = "потери х.х. Pxx больше полной мощности х.х. U1nom·I1xx.";
inline constexpr const char* ShortCircuitLossText = "потери к.з. Pkz больше полной мощности к.з. U1kz·I1nom.";
inline constexpr const char* SingularWindingsText =
    "обмотки без активного сопротивления и рассеяния не дают решения (r1 и r2 равны нулю).";
