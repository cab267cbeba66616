#pragma once

// Names of the circuit kinds as the messages about an element give them (the palette's).
inline constexpr const char* AmplifierCaption = "Операционный усилитель";
inline constexpr const char* ControlledVoltageCaption = "Управляемая ЭДС";
inline constexpr const char* AmperCaption = "Датчик тока";
