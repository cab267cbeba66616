#pragma once
#include <string>

// The texts of the machine kinds that reach the user.

// Names of the machine kinds as the messages about an element give them.
inline constexpr const char* MotorCaption = "Двигатель с пост.магнитами";
inline constexpr const char* VarMotorCaption = "Двигатель с электро-магнит.возбуждением";
inline constexpr const char* NVarMotorCaption = "Двигатель с насыщением";
inline constexpr const char* MechanicalCaption = "Электро-механический блок";
inline constexpr const char* AtdCaption = "Асинхронный трехфазный";
inline constexpr const char* AtdpetCaption = "Асинхронный трехфазный c фазным ротором";
inline constexpr const char* IaddCaption = "Асинхронный исполнительный двухфазный";
inline constexpr const char* SelsinDatCaption = "Сельсин датчик";
inline constexpr const char* SelsinResCaption = "Сельсин приёмник";
inline constexpr const char* SelsinResTransCaption = "Сельсин приёмник трансформаторного режима";
inline constexpr const char* PovTrCaption = "Вращающийся трансформатор";

// Refusals of a run, after the machine's title; the reasons of single values are the circuit's.
inline constexpr const char* KnasBoundsText = "должен лежать в пределах 1.1 ... 1.8.";
inline constexpr const char* IndefiniteWindingsText =
    "слишком велик: матрица индуктивностей обмоток не положительно определена.";
// "параметр vv: нет выходной величины с номером 7."
std::string NoOutputRowText(int row);
// "параметры Ra и La не могут быть оба равны нулю."
std::string BothZeroText(const char* first, const char* second);

// The saturated motor's model calculation refuses a saturation factor it has no curve for.
inline constexpr const char* KnasRangeText = "Коэффициент насыщения Кнас должен лежать в пределах 1.1 ... 1.8";
