#pragma once
#include "framework/TRotateableMetafile.h"

// The window with the electro-mechanical block's equivalent circuit, as data: its layout and
// its picture. The kind's resources hold it although no command opens it, and its buttons
// have no reactions beyond closing.
struct TEquiavalenceScheme {
    static constexpr const char* ObjectName = "EquiavalenceScheme";
    static constexpr const char* Caption = "Схема замещения электро-механического блока";
    static constexpr int ClientWidth = 460, ClientHeight = 276;
    static constexpr int PanelLeft = 4, PanelTop = 4, PanelWidth = 452, PanelHeight = 225;
    static constexpr int ScrollLeft = 6, ScrollTop = 6, ScrollWidth = 440, ScrollHeight = 213;
    static constexpr int ImageWidth = 1524, ImageHeight = 537;
    static constexpr const char* ParamsName = "ParamsMBtn";
    static constexpr const char* ParamsCaption = "&Параметры";
    static constexpr const char* CancelName = "CancelBtn";
    static constexpr const char* CancelCaption = "&Закрыть";
    static constexpr int ParamsLeft = 126, CancelLeft = 258, ButtonTop = 242, ButtonWidth = 75, ButtonHeight = 25;
    // What closing by the cancel button returns.
    static constexpr int CancelModalResult = 2;
};

// The armature's loop with its EMF, the rotor as its electrical analogue (the motor torque as
// a current into the inertia's capacitance, the load drawn off it) and the tachogenerator's
// source behind its internal resistance.
extern const TPictureData EquivalenceCircuitPicture;
