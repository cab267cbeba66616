#pragma once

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
