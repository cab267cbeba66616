#pragma once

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
