#pragma once
#include <string>

#include "framework/FrameworkTexts.h"
#include "simulation/TMatrix.h"

class TTransferFunction;

// The logic of the transfer function's dialog "Параметры передаточной функции": the four
// edit texts, their checks and the normalised values. The window that shows it lives on
// the Qt side and is set among the scheme's dialogs.
class TTFParams {
public:
    enum TField { tfFactor, tfNumerator, tfDenumerator, tfIC };
    static constexpr int FieldCount = 4;

    // FactorEdit, NumeratorEdit, DenumeratorEdit, ICEdit.
    std::string Edits[FieldCount];

    // The block's values as texts.
    void Fill(const TTransferFunction& block);
    // What OK does. Every text is checked before anything is taken, so a bad field loses no
    // edit: the first bad one is reported in a message box, returned in *badField for the
    // focus, and the dialog stays open (false). On true, K, Num, Den and IC hold the
    // normalised values and Accepted is set.
    bool Accept(TField* badField = nullptr);

    bool Accepted = false;
    double K = 1.0;
    TMatrix<double> Num;
    TMatrix<double> Den;
    TMatrix<double> IC;

    // Leading zeros of den go; num keeps at most as many trailing entries as den has, then
    // loses its leading zeros (an all-zero numerator stays a single 0); ic keeps at most
    // as many entries as den.
    static void Normalise(TMatrix<double>& num, TMatrix<double>& den, TMatrix<double>& ic);
};

// The dialog's form, as the Qt side lays it out (client coordinates; edits on the panel).
struct TTFParamsRow {
    const char* Caption;  // the label, '&' marking its key
    int EditLeft;
    int EditTop;
    int EditWidth;
};

struct TTFParamsForm {
    static constexpr const char* Caption = "Параметры передаточной функции";
    static constexpr int ClientWidth = 292;
    static constexpr int ClientHeight = 162;
    static constexpr int PanelLeft = 4;
    static constexpr int PanelTop = 4;
    static constexpr int PanelWidth = 285;
    static constexpr int PanelHeight = 121;
    static constexpr TTFParamsRow Rows[TTFParams::FieldCount] = {
        {"&Коэффициент:", 88, 8, 93},
        {"&Числитель:", 88, 36, 189},
        {"&Знаменатель:", 88, 64, 189},
        {"&Начальные значения:", 128, 92, 149},
    };
    static constexpr const char* OkCaption = AcceptButtonText;
    static constexpr const char* CancelCaption = CancelButtonText;
    static constexpr int OkLeft = 42;
    static constexpr int CancelLeft = 174;
    static constexpr int ButtonTop = 132;
    static constexpr int ButtonWidth = 75;
    static constexpr int ButtonHeight = 25;
};
