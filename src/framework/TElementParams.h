#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/FrameworkTexts.h"
#include "framework/Parameterdefs.h"
#include "platform/TIniFile.h"

class TBaseElement;
class TElementParams;

// The control of the parameter dialog that should take the keyboard focus next.
struct TFocusRequest {
    enum TControl { fcNone, fcTypeList, fcMethodsList, fcValueEdit, fcGainsBox };
    TControl Control = fcNone;
    const class TParameterEditor* Editor = nullptr;
};

// Whether a number text fits the value box whole; none: every text fits.
using TValueFits = std::function<bool(const std::string& text)>;

// One row of the parameter dialog: caption, value box and unit box of one parameter, as
// data. The window shows these fields and reports what the user typed and chose.
class TParameterEditor {
public:
    // fits: the dialog's, read whenever the row shows its value; none: every text fits.
    TParameterEditor(TBaseElement& element, const TParamDef& def, int top, TFocusRequest& focus,
                     const TValueFits* fits = nullptr);

    // A value too long for the box is shown with the digits that fit; left as it is, the row
    // keeps the value itself.
    void ShowValue();
    // Takes the typed number and the chosen unit into the parameter. A text that is not a
    // number (or a value beyond the range of doubles) marks the row and, with report, shows
    // the error and asks for the focus; the parameter is then unchanged.
    bool StoreValue(bool report = true);
    void ReportError();
    // Leaving the value box with a bad number marks it, says so and asks for the focus back.
    void ValueEditExit();
    void SetEditEnabled(bool v);

    TBaseElement& Element;
    const TParamDef& Def;
    // Null when the element has no parameter of that name (FindParam has said so).
    TParameter* Param = nullptr;

    std::string Description;  // DescriptionLabel
    int Top = 0;
    bool ValueVisible = true;  // ValueEdit
    bool ValueEnabled = true;
    std::string ValueText;
    // The value shown whole, when ValueText holds fewer of its digits; otherwise empty.
    std::string WholeText;
    bool GainsVisible = false;  // GainsBox
    // A box of one row does not drop down.
    bool GainsDropDown = false;
    bool GainsEnabled = false;
    std::vector<std::string> Gains;
    int GainIndex = -1;
    // The value box holds something that is not a number.
    bool Invalid = false;

private:
    double Factor() const;
    // What ShowValue put up: an untouched row stores the value it showed, not the value
    // read back from its rounded text.
    std::string ShownText;
    int ShownGain = -1;
    TFocusRequest& Focus;
    const TValueFits* Fits;
};

// The element's state that the dialog may change; Cancel puts it back.
struct TElementParamsState {
    std::vector<TParameter> Params;
    int ModelType = 0;
    bool AutoCalc = true;
    bool ManualEntry = false;
    std::string TypeMark;

    bool operator==(const TElementParamsState& other) const;
};

// The parameter dialog "Параметры модели компонента" as data: pages, panels, the type list,
// the rows of editors, and the reactions as methods. The window binds its widgets to it.
//
// Reactions that the class library also fired when a program changed the control (the
// check box and the radio buttons) run from the setters SetManualEntryChecked and
// SetAutoCalcChosen, whoever calls them; those it fired only for the user (the two combo
// boxes) are called by the window after the user's choice has been set with
// SelectMethod / SelectType.
class TElementParams {
public:
    TElementParams();
    ~TElementParams();
    TElementParams(const TElementParams&) = delete;
    TElementParams& operator=(const TElementParams&) = delete;

    void SetElement(TBaseElement& element);
    // Every row shows its value again, as the value box now takes it.
    void ShowValues();
    void BuildModelEditors();
    void ReadTypeList();
    // report: a bad field shows its message and takes the focus (OK, Add); otherwise it is
    // only marked.
    bool ValidateEditors(bool report = true);

    // Handlers.
    void FormShow();
    // OK: true when the dialog may close; the element has then taken every choice.
    bool FormCloseQuery();
    // Cancel: the element as it was when the dialog opened.
    void Cancel();
    void TypeListClick();
    void AddButtonClick();
    void RemoveButtonClick();
    void ManualEntryClick();
    void AutoCalcClick();
    void RadioButton1Click();
    void MethodsListChange();
    void CalcSheetEnter();

    // Control changes.
    void SetManualEntryChecked(bool v);
    void SetAutoCalcChosen(bool v);
    void SelectMethod(int row);
    // The row of the type list, or -1; its text follows.
    void SelectType(int row);
    // What the user typed into the editable type list.
    void SetTypeText(const std::string& text);

    // OK closed the dialog.
    bool Accepted() const { return FAccepted; }
    // The element differs from what it was when the dialog opened.
    bool Changed() const;

    TBaseElement* Element = nullptr;
    std::vector<std::unique_ptr<TParameterEditor>> RefEditors;
    std::vector<std::unique_ptr<TParameterEditor>> ModelEditors;
    std::optional<TIniFile> IniFile;

    // Pages, panels and their controls.
    bool ParamSheetVisible = true;
    bool CalcSheetVisible = true;
    enum TPage { pgParamSheet, pgCalcSheet };
    TPage ActivePage = pgParamSheet;
    bool MethodsPanelVisible = true;
    std::vector<std::string> Methods;
    int MethodIndex = -1;
    // AutoCalc chosen; otherwise RadioButton1.
    bool AutoCalcChosen = false;
    bool RadioButton1Chosen = false;
    bool DataBasePanelVisible = true;
    // As the form has it: ticked, so the type list is editable and Add and Remove work.
    bool ManualEntryChecked = true;
    std::vector<std::string> Types;  // sorted
    int TypeIndex = -1;
    std::string TypeText;
    bool TypeListEditable = true;
    bool AddEnabled = true;
    bool RemoveEnabled = true;

    TFocusRequest Focus;
    // Set by the window before it shows the values again (ShowValues).
    TValueFits ValueFits;
    // Counts rebuilds of ModelEditors, so the window knows when to make its rows anew.
    int ModelEditorsGeneration = 0;

private:
    // The model type the dialog stands for: the selected row, or the element's own when no
    // row is selected (a type beyond the kind's list keeps its rows and its number).
    int ChosenModelType() const;
    void TakeModelType();
    // The row of the type list whose text is the mark, case ignored; -1 when none.
    int FindType(const std::string& mark) const;
    void ShowTypeMark(const std::string& mark);
    void ShowModelValues();
    void ReportWriteFailure(const std::string& reason);
    void FocusFirstEditor();

    TElementParamsState Opened;
    bool FAccepted = false;
};

TElementParamsState SaveElementParams(const TBaseElement& element);
void RestoreElementParams(TBaseElement& element, const TElementParamsState& state);

// A type mark becomes a section name and sits inside "(...)" of the scheme file. The mark
// with its blanks trimmed when it can; otherwise false after the message.
bool CheckTypeMark(const std::string& text, std::string& mark);

// The form of the dialog, as the window lays it out.
struct TElementParamsForm {
    static constexpr const char* Caption = "Параметры модели компонента";
    static constexpr int ClientWidth = 502;
    static constexpr int ClientHeight = 396;
    static constexpr int PagesLeft = 4, PagesTop = 4, PagesWidth = 495, PagesHeight = 355;
    static constexpr const char* ParamSheetCaption = "Справочные параметры";
    static constexpr const char* CalcSheetCaption = "Математическая модель";
    static constexpr int PanelHeight = 49;
    static constexpr const char* TypeLabelCaption = "Марка:";
    static constexpr int TypeLabelLeft = 4, TypeLabelTop = 8;
    static constexpr int TypeListLeft = 46, TypeListTop = 4, TypeListWidth = 137, TypeListLines = 30;
    static constexpr const char* AddCaption = "&Добавить";
    static constexpr const char* RemoveCaption = "&Удалить";
    static constexpr int AddLeft = 190, RemoveLeft = 262, DataButtonTop = 4, DataButtonWidth = 65,
                         DataButtonHeight = 21;
    static constexpr const char* ManualEntryCaption = "&Задать параметры вручную";
    static constexpr int ManualEntryLeft = 32, ManualEntryTop = 28;
    static constexpr const char* MethodsLabelCaption = "Тип &модели:";
    static constexpr int MethodsListLeft = 16, MethodsListTop = 22, MethodsListWidth = 261;
    static constexpr int Panel1Height = 56;
    static constexpr const char* ModelLabelCaption = "Параметры модели:";
    static constexpr const char* AutoCalcCaption = "Рассчитываются по справочным данным и/или задаются по умолчанию";
    static constexpr int AutoCalcLeft = 8, AutoCalcTop = 16;
    static constexpr const char* RadioButton1Caption = "Задаются вручную";
    static constexpr int RadioButton1Left = 8, RadioButton1Top = 32;
    static constexpr const char* OkCaption = AcceptButtonText;
    static constexpr const char* CancelCaption = CancelButtonText;
    static constexpr int OkLeft = 126, CancelLeft = 246, ButtonTop = 366, ButtonWidth = 75, ButtonHeight = 25;

    // An editor row.
    static constexpr int RowFirstTop = 4, RowStep = 24, RowWidth = 473, RowHeight = 23;
    static constexpr int LabelLeft = 8, LabelTop = 4, LabelWidth = 249, LabelHeight = 17;
    static constexpr int ValueLeft = 272, ValueTop = 2, ValueWidth = 89, ValueHeight = 21;
    static constexpr int GainsLeft = 368, GainsTop = 2, GainsWidth = 105;
};

// What EditParams does for a kind with reference parameters: the scheme's dialog for
// TElementParams on the element, shown modally (FormShow, then until the user closes it, OK
// asking FormCloseQuery); Cancel, or a scheme without that dialog, leaves it as it was. True
// when OK changed it.
bool EditElementParams(TBaseElement& element);
