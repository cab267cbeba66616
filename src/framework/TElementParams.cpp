#include "framework/TElementParams.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/FrameworkTexts.h"
#include "framework/TBaseElement.h"
#include "framework/TScheme.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace {

int RowTop(std::size_t row)
{
    return TElementParamsForm::RowFirstTop + TElementParamsForm::RowStep * static_cast<int>(row);
}

bool InModel(int mask, int modelType)
{
    const int bit = modelType >= 0 && modelType < 32 ? modelType : 31;
    return ((static_cast<unsigned>(mask) >> bit) & 1u) != 0;
}

std::string TrimBlanks(const std::string& text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    auto first = std::find_if_not(text.begin(), text.end(), blank);
    auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

} // namespace

// --- editor rows

TParameterEditor::TParameterEditor(TBaseElement& element, const TParamDef& def, int top, TFocusRequest& focus,
                                   const TValueFits* fits)
    : Element(element), Def(def), Description(std::string(def.Description ? def.Description : "") + ":"),
      Top(top), Focus(focus), Fits(fits)
{
    if (def.Units) {
        for (const TUnitGain* unit = def.Units; unit->Prefix; ++unit) {
            Gains.emplace_back(unit->Prefix);
            if (unit->Factor == 0.0)
                ValueVisible = false;
        }
        GainsVisible = true;
        GainsDropDown = Gains.size() >= 2;
        GainsEnabled = GainsDropDown;
    }
    // The row made from this very definition: a model row may repeat a reference row's name.
    for (int i = 0; i < element.ParamCount && !Param; ++i)
        if (element.Params[i].Def == &def)
            Param = &element.Params[i];
    if (!Param)
        Param = element.FindParam(def.Name);
    ShowValue();
}

double TParameterEditor::Factor() const
{
    if (GainIndex < 0 || !Def.Units)
        return 1.0;
    const double factor = Def.Units[GainIndex].Factor;
    return factor == 0.0 ? 1.0 : factor;
}

void TParameterEditor::ShowValue()
{
    if (!Param)
        return;
    if (Def.Units) {
        // A unit index from a file outside the table shows the kind's own unit instead.
        const int count = static_cast<int>(Gains.size());
        const int row = ChosenUnit(*Param) ? Param->Gain : Def.Gain;
        GainIndex = row >= 0 && row < count ? row : (count > 0 ? 0 : -1);
    }
    if (ValueVisible) {
        const double value = Param->Value / Factor();
        ValueText = Fits && *Fits ? FloatToStrWithin(value, *Fits) : FloatToStr(value);
        WholeText = FloatToStr(value);
        if (WholeText == ValueText)
            WholeText.clear();
    }
    ShownText = ValueText;
    ShownGain = GainIndex;
    Invalid = false;
}

bool TParameterEditor::StoreValue(bool report)
{
    if (!Param)
        return true;
    if (!ValueVisible) {
        if (GainIndex >= 0)
            Param->Gain = GainIndex;
        return true;
    }
    if (ValueText == ShownText && GainIndex == ShownGain) {
        if (GainIndex >= 0)
            Param->Gain = GainIndex;
        Invalid = false;
        return true;
    }
    double number = 0.0;
    const bool parsed = TryStrToFloat(ValueText, number);
    const double value = number * Factor();
    if (!parsed || !std::isfinite(value)) {
        Invalid = true;
        if (report)
            ReportError();
        return false;
    }
    if (GainIndex >= 0)
        Param->Gain = GainIndex;
    Param->Value = value;
    Invalid = false;
    // The row now stands for the stored value.
    WholeText.clear();
    ShownText = ValueText;
    ShownGain = GainIndex;
    return true;
}

void TParameterEditor::ReportError()
{
    AppMessageBox(BadValueText, MB_ICONERROR);
    Focus = {TFocusRequest::fcValueEdit, this};
}

void TParameterEditor::ValueEditExit()
{
    double number = 0.0;
    Invalid = ValueVisible && !(TryStrToFloat(ValueText, number) && std::isfinite(number * Factor()));
    if (Invalid)
        ReportError();
}

void TParameterEditor::SetEditEnabled(bool v)
{
    ValueEnabled = v;
    GainsEnabled = v && Gains.size() > 1;
}

// --- element state

bool TElementParamsState::operator==(const TElementParamsState& other) const
{
    if (ModelType != other.ModelType || AutoCalc != other.AutoCalc || ManualEntry != other.ManualEntry ||
        TypeMark != other.TypeMark || Params.size() != other.Params.size())
        return false;
    for (std::size_t i = 0; i < Params.size(); ++i)
        if (Params[i].Gain != other.Params[i].Gain ||
            std::memcmp(&Params[i].Value, &other.Params[i].Value, sizeof(double)) != 0)
            return false;
    return true;
}

TElementParamsState SaveElementParams(const TBaseElement& element)
{
    TElementParamsState state;
    state.Params.assign(element.Params.get(), element.Params.get() + element.ParamCount);
    state.ModelType = element.ModelType;
    state.AutoCalc = element.AutoCalc;
    state.ManualEntry = element.ManualEntry;
    state.TypeMark = element.TypeMark;
    return state;
}

void RestoreElementParams(TBaseElement& element, const TElementParamsState& state)
{
    const std::size_t count = std::min(state.Params.size(), static_cast<std::size_t>(element.ParamCount));
    std::copy_n(state.Params.begin(), count, element.Params.get());
    element.ModelType = state.ModelType;
    element.AutoCalc = state.AutoCalc;
    element.ManualEntry = state.ManualEntry;
    element.TypeMark = state.TypeMark;
}

bool CheckTypeMark(const std::string& text, std::string& mark)
{
    mark = TrimBlanks(text);
    const bool control = std::any_of(mark.begin(), mark.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    if (mark.empty() || mark.front() == ';' || mark.find_first_of("[])") != std::string::npos || control) {
        AppMessageBox(BadMarkText + mark + BadMarkEndText, MB_ICONERROR);
        return false;
    }
    if (!FitsCp1251(mark)) {
        AppMessageBox(BadMarkText + mark + BadMarkCodePageText, MB_ICONERROR);
        return false;
    }
    return true;
}

// --- the dialog

TElementParams::TElementParams() = default;
TElementParams::~TElementParams() = default;

void TElementParams::ShowValues()
{
    for (const auto* editors : {&RefEditors, &ModelEditors})
        for (const auto& editor : *editors)
            editor->ShowValue();
}

void TElementParams::SetElement(TBaseElement& element)
{
    Element = &element;
    Opened = SaveElementParams(element);

    const int refCount = CountParamDefs(element.RefParamDefs);
    for (int i = 0; i < refCount; ++i)
        RefEditors.push_back(std::make_unique<TParameterEditor>(element, element.RefParamDefs[i],
                                                                RowTop(RefEditors.size()), Focus, &ValueFits));

    MethodsPanelVisible = element.ModelNames != nullptr;
    if (MethodsPanelVisible) {
        for (const char* const* name = element.ModelNames; *name; ++name)
            Methods.emplace_back(*name);
        const bool listed = element.ModelType >= 0 && element.ModelType < static_cast<int>(Methods.size());
        MethodIndex = listed ? element.ModelType : -1;
    }

    CalcSheetVisible = element.ModelParamDefs != nullptr;
    if (CalcSheetVisible) {
        BuildModelEditors();
        SetAutoCalcChosen(element.AutoCalc);
    }

    DataBasePanelVisible = element.DataBase != nullptr;
    if (DataBasePanelVisible) {
        SetManualEntryChecked(element.ManualEntry);
        IniFile.emplace(element.DataBasePath());
        ReadTypeList();
        ShowTypeMark(element.TypeMark);
    }
}

void TElementParams::BuildModelEditors()
{
    for (auto& editor : ModelEditors)
        editor->StoreValue(false);
    ModelEditors.clear();
    if (Element->ModelParamDefs) {
        const int modelType = ChosenModelType();
        for (const TParamDef* def = Element->ModelParamDefs; def->Name; ++def)
            if (InModel(def->ModelMask, modelType))
                ModelEditors.push_back(
                    std::make_unique<TParameterEditor>(*Element, *def, RowTop(ModelEditors.size()), Focus, &ValueFits));
    }
    ++ModelEditorsGeneration;
    AutoCalcClick();
}

void TElementParams::ReadTypeList()
{
    Types.clear();
    // A name stands for the first section that bears it in any case, as every lookup takes
    // it: a type is offered only when that section holds its values, so that whatever the
    // list offers can be loaded.
    if (IniFile)
        for (const std::string& name : IniFile->ReadSections())
            if (std::none_of(Types.begin(), Types.end(),
                             [&](const std::string& type) { return SameNameIgnoreCase(type, name); }) &&
                IniFile->SectionExists(name))
                Types.push_back(name);
    std::stable_sort(Types.begin(), Types.end(), NameLessIgnoreCase);
    TypeIndex = FindType(TypeText);
}

bool TElementParams::ValidateEditors(bool report)
{
    for (auto& editor : RefEditors)
        if (!editor->StoreValue(report))
            return false;
    return true;
}

int TElementParams::ChosenModelType() const
{
    return MethodIndex >= 0 ? MethodIndex : Element->ModelType;
}

void TElementParams::TakeModelType()
{
    if (MethodIndex >= 0)
        Element->ModelType = MethodIndex;
}

int TElementParams::FindType(const std::string& mark) const
{
    const std::string trimmed = TrimBlanks(mark);
    for (std::size_t i = 0; i < Types.size(); ++i)
        if (SameNameIgnoreCase(Types[i], trimmed))
            return static_cast<int>(i);
    return -1;
}

void TElementParams::ShowTypeMark(const std::string& mark)
{
    TypeIndex = FindType(mark);
    if (TypeListEditable)
        TypeText = mark;
    else
        TypeText = TypeIndex >= 0 ? Types[static_cast<std::size_t>(TypeIndex)] : std::string();
}

void TElementParams::ShowModelValues()
{
    for (auto& editor : ModelEditors)
        editor->ShowValue();
}

void TElementParams::ReportWriteFailure(const std::string& reason)
{
    AppMessageBox(NotWrittenText + IniFile->FileName() + NotWrittenEndText + reason, MB_ICONERROR);
}

void TElementParams::FocusFirstEditor()
{
    const auto& editors = RefEditors.empty() ? ModelEditors : RefEditors;
    if (editors.empty())
        return;
    const TParameterEditor& first = *editors.front();
    if (first.ValueVisible && first.ValueEnabled)
        Focus = {TFocusRequest::fcValueEdit, &first};
    else if (first.GainsVisible && first.GainsEnabled)
        Focus = {TFocusRequest::fcGainsBox, &first};
}

// --- handlers

void TElementParams::FormShow()
{
    if (CalcSheetVisible && !Element->AutoCalc) {
        ActivePage = pgCalcSheet;
        Focus = {TFocusRequest::fcMethodsList, nullptr};
        ParamSheetVisible = false;
        return;
    }
    ActivePage = pgParamSheet;
    if (DataBasePanelVisible)
        Focus = {TFocusRequest::fcTypeList, nullptr};
    else
        FocusFirstEditor();
}

bool TElementParams::FormCloseQuery()
{
    std::string mark = TypeText;
    if (DataBasePanelVisible && ManualEntryChecked && !TrimBlanks(TypeText).empty() &&
        !CheckTypeMark(TypeText, mark)) {
        Focus = {TFocusRequest::fcTypeList, nullptr};
        return false;
    }
    if (!ValidateEditors(true))
        return false;
    TakeModelType();
    if (AutoCalcChosen) {
        if (!Element->CalculateModel())
            return false;
    } else if (RadioButton1Chosen) {
        for (auto& editor : ModelEditors)
            if (!editor->StoreValue(true))
                return false;
    }
    // Only what the dialog shows is taken: a kind without model page keeps its AutoCalc.
    if (CalcSheetVisible)
        Element->AutoCalc = AutoCalcChosen;
    if (DataBasePanelVisible) {
        Element->ManualEntry = ManualEntryChecked;
        Element->TypeMark = TrimBlanks(mark);
    }
    FAccepted = true;
    return true;
}

void TElementParams::Cancel()
{
    if (Element)
        RestoreElementParams(*Element, Opened);
}

bool TElementParams::Changed() const
{
    return Element && !(SaveElementParams(*Element) == Opened);
}

void TElementParams::TypeListClick()
{
    Element->AutoCalc = AutoCalcChosen;
    Element->LoadTypeFromDatabase(TypeText);
    for (auto& editor : RefEditors)
        editor->ShowValue();
}

void TElementParams::AddButtonClick()
{
    if (!AddEnabled || TrimBlanks(TypeText).empty() || !IniFile)
        return;
    std::string mark;
    if (!CheckTypeMark(TypeText, mark) || !ValidateEditors(true))
        return;
    const bool existed = FindType(mark) >= 0;
    if (existed && AppMessageBox(TypeExistsText + mark + ChangeQuestionText, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    for (auto& editor : RefEditors) {
        if (!editor->Param)
            continue;
        std::string reason;
        if (!IniFile->WriteString(mark, editor->Def.Name, ParamText(*editor->Param), &reason)) {
            ReportWriteFailure(reason);
            // The list shows what the file holds, whatever part of the type got there.
            ReadTypeList();
            return;
        }
    }
    TypeText = mark;
    ReadTypeList();
}

void TElementParams::RemoveButtonClick()
{
    if (!RemoveEnabled)
        return;
    const std::string mark = TrimBlanks(TypeText);
    const int i = FindType(mark);
    if (i < 0 || !IniFile) {
        AppMessageBox(TypeMissingText + mark + TypeMissingEndText, MB_ICONERROR);
        return;
    }
    std::string reason;
    if (!IniFile->EraseSection(Types[static_cast<std::size_t>(i)], &reason)) {
        ReportWriteFailure(reason);
        return;
    }
    Types.erase(Types.begin() + i);
    TypeIndex = -1;
}

void TElementParams::ManualEntryClick()
{
    for (auto& editor : RefEditors)
        editor->SetEditEnabled(ManualEntryChecked);
    TypeListEditable = ManualEntryChecked;
    if (!ManualEntryChecked)
        ShowTypeMark(TypeText);
    AddEnabled = ManualEntryChecked;
    RemoveEnabled = ManualEntryChecked;
}

void TElementParams::AutoCalcClick()
{
    for (auto& editor : ModelEditors)
        editor->SetEditEnabled(!AutoCalcChosen);
    if (!AutoCalcChosen)
        return;
    ValidateEditors(false);
    TakeModelType();
    Element->CalculateModel();
    ShowModelValues();
    ParamSheetVisible = true;
}

void TElementParams::RadioButton1Click()
{
    ParamSheetVisible = false;
    if (ActivePage == pgParamSheet)
        ActivePage = pgCalcSheet;
    AutoCalcClick();
}

void TElementParams::MethodsListChange()
{
    if (AutoCalcChosen) {
        TakeModelType();
        Element->CalculateModel();
    }
    BuildModelEditors();
}

void TElementParams::CalcSheetEnter()
{
    if (AutoCalcChosen && ValidateEditors(false)) {
        Element->CalculateModel();
        ShowModelValues();
    }
}

// --- control changes

void TElementParams::SetManualEntryChecked(bool v)
{
    if (v == ManualEntryChecked)
        return;
    ManualEntryChecked = v;
    ManualEntryClick();
}

void TElementParams::SetAutoCalcChosen(bool v)
{
    if (v && !AutoCalcChosen) {
        AutoCalcChosen = true;
        RadioButton1Chosen = false;
        AutoCalcClick();
    } else if (!v && !RadioButton1Chosen) {
        RadioButton1Chosen = true;
        AutoCalcChosen = false;
        RadioButton1Click();
    }
}

void TElementParams::SelectMethod(int row)
{
    MethodIndex = row >= 0 && row < static_cast<int>(Methods.size()) ? row : -1;
}

void TElementParams::SelectType(int row)
{
    TypeIndex = row >= 0 && row < static_cast<int>(Types.size()) ? row : -1;
    if (TypeIndex >= 0)
        TypeText = Types[static_cast<std::size_t>(TypeIndex)];
    else if (!TypeListEditable)
        TypeText.clear();
}

void TElementParams::SetTypeText(const std::string& text)
{
    TypeText = text;
    TypeIndex = FindType(text);
}

// --- running it

bool EditElementParams(TBaseElement& element)
{
    const TDialogs& dialogs = element.Scheme.Dialogs;
    if (!dialogs.Has<TElementParams>() || !element.RefParamDefs)
        return false;
    TElementParams dialog;
    dialog.SetElement(element);
    // The dialog's own state, not its answer, tells how it was closed.
    dialogs.Run(dialog);
    if (!dialog.Accepted()) {
        dialog.Cancel();
        return false;
    }
    return dialog.Changed();
}
