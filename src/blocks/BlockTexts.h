#pragma once
#include <string>
#include <string_view>

// The texts of the signal blocks that reach the user, for the kinds and their Qt side.

// Names of the signal kinds as the messages about a block give them (the palette's, where the
// palette names the kind alone).
inline constexpr const char* GpspCaption = "Генератор случайных чисел";
inline constexpr const char* GriCaption = "Прямоугольные импульсы";
inline constexpr const char* TrapCaption = "Трапецеидальные импульсы";
inline constexpr const char* TreuCaption = "Треугольные импульсы";
inline constexpr const char* AngelCaption = "Пилообразная функция";
inline constexpr const char* PilaPCaption = "Пилообразные импульсы с положительным наклоном";
inline constexpr const char* PilaOCaption = "Пилообразные импульсы с отрицательным наклоном";
inline constexpr const char* GisteresisCaption = "Гистерезиз";
inline constexpr const char* TransferFunctionCaption = "Передаточная функция";

// Refusals of a run, after the block's title.
inline constexpr const char* FrequencyNotPositiveText = ": частота должна быть больше нуля.";
inline constexpr const char* PeriodNotPositiveText = ": период должен быть больше нуля.";
inline constexpr const char* HysteresisBoundsText = ": нижний предел по X больше верхнего.";
inline constexpr const char* DenominatorZeroText = ": знаменатель пуст или равен нулю.";
inline constexpr const char* CoefficientsNotFiniteText = ": коэффициенты должны быть конечными числами.";
// ": порядок 12 больше допустимого 10."
std::string OrderTooHighText(int order, int maxOrder);
// The step h of the run is beyond the bound of the block's explicit step; the advice names a
// step within it.
std::string StepBeyondStabilityText(double h, double largest);

// A junction's file asks for more signal inputs than it can have.
std::string InputsCutText(const std::string& block, long wanted, int maxInputs);
// A coefficient list of the transfer function's file that is not read.
std::string CoefficientsSkippedText(const std::string& block, const std::string& bad, std::string_view key);
// A number of its file beyond the range of double: the list, or the gain, is not read.
std::string CoefficientsOutOfRangeText(const std::string& block, const std::string& bad, std::string_view key);
std::string GainOutOfRangeText(const std::string& block, const std::string& bad);

// The transfer function's dialog: its fields as its refusals name them, and the refusal of a
// denominator that would leave no equation.
inline constexpr const char* TransferFieldNames[] = {"Коэффициент", "Числитель", "Знаменатель", "Начальные значения"};
inline constexpr const char* DenominatorRefusedText = "Знаменатель не может быть пустым или нулевым.";
