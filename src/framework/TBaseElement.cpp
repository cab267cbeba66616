#include "framework/TBaseElement.h"

#include <cstring>
#include <iterator>

#include "framework/TConnector.h"
#include "framework/TFormData.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "framework/TScheme.h"
#include "platform/Messages.h"
#include "platform/TStringList.h"

namespace {
const TFormPart BaseElementParts[] = {
    ImagePart(0, 0, 57, 53),
};
} // namespace

const TFormData BaseElementForm{.Parent = nullptr, .ObjectName = "BaseElement", .Width = 112, .Height = 99,
                                .Parts = BaseElementParts,
                                .PartCount = static_cast<int>(std::size(BaseElementParts))};

TBaseElement::TBaseElement(TScheme& scheme) : Scheme(scheme)
{
    Scheme.Elements.Add(this);
}

TBaseElement::~TBaseElement()
{
    Scheme.SelectedElements.Remove(this);
    // Children go before the element leaves Elements, so that their wires and links
    // detach while the element is still whole.
    for (auto it = Children.rbegin(); it != Children.rend(); ++it) {
        delete it->Terminal;
        delete it->Input;
        delete it->Output;
    }
    Children.clear();
    Scheme.Elements.Remove(this);
}

void TBaseElement::SetSelected(bool v)
{
    Selected = v;
    if (v) {
        if (!Scheme.SelectedElements.Contains(this))
            Scheme.SelectedElements.Add(this);
    } else {
        Scheme.SelectedElements.Remove(this);
    }
}

void TBaseElement::MoveBy(int, int) {}

void TBaseElement::SaveToStrings(TStringList&) {}

int TBaseElement::LoadFromStrings(const char*, TStringList&, int index)
{
    return index + 1;
}

void TBaseElement::EditParams() {}

bool TBaseElement::CalculateModel()
{
    return true;
}

void TBaseElement::PrepareSimulation() {}

void TBaseElement::AddInput()
{
    ShowMessage("К этому блоку нельзя добавить информационные входы.");
}

void TBaseElement::DeleteInput(TInfoInput*)
{
    ShowMessage("У этого блока нельзя удалять информационные входы.");
}

void TBaseElement::AddOutput()
{
    ShowMessage("К этому блоку нельзя добавить информационные выходы.");
}

void TBaseElement::DeleteOutput(TInfoOutput*)
{
    ShowMessage("У этого блока нельзя удалять информационные выходы.");
}

const TBranchTemplate* TBaseElement::GetBranches()
{
    return nullptr;
}

TParameter* TBaseElement::FindParam(const std::string& name)
{
    for (int i = 0; i < ParamCount; ++i)
        if (Params[i].Def->Name == name)
            return &Params[i];
    AppMessageBox("Компонент " + Name + " не содержит параметра " + name + "!", MB_ICONERROR);
    return nullptr;
}

void TBaseElement::BuildParams()
{
    const int refCount = CountParamDefs(RefParamDefs);
    const int count = refCount + CountParamDefs(ModelParamDefs);
    ParamCount = count;
    Params.reset();
    if (count > 0) {
        Params = std::make_unique<TParameter[]>(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            Params[i].Def = i < refCount ? &RefParamDefs[i] : &ModelParamDefs[i - refCount];
    }
    ResetParams();
}

void TBaseElement::ResetParams()
{
    for (int i = 0; i < ParamCount; ++i) {
        Params[i].Value = Params[i].Def->Default;
        Params[i].Gain = Params[i].Def->Gain;
    }
    if (AutoCalc)
        CalculateModel();
}

int TBaseElement::GetNodeIndex(const TNodeRef& ref)
{
    if (ref.Kind == nkInternal)
        return ref.InternalNode + NodeBase;
    TConnector* terminal = ref.Terminal ? this->*ref.Terminal : nullptr;
    if (!terminal || !terminal->IsConnected())
        return -1;
    return terminal->GetNodeID();
}

TValue TBaseElement::MakeValue(const TValueTemplate& value)
{
    switch (value.Kind) {
    case vkConstant:
        return TValue(value.Constant);
    case vkParameter: {
        // A missing name has been reported by FindParam; the branch then has no such term.
        TParameter* parameter = value.ParamName ? FindParam(value.ParamName) : nullptr;
        return TValue(parameter ? parameter->Value : 0.0);
    }
    case vkFunction:
        return TValue(value.Function ? (this->*value.Function)() : 0.0);
    case vkDynamic:
        if (value.Function)
            return TValue(this, value.Function);
        return TValue(0.0);
    default:
        return TValue(0.0);
    }
}

TBaseElement::TChild* TBaseElement::FindChild(const char* name)
{
    for (TChild& child : Children)
        if (child.Name && name && std::strcmp(child.Name, name) == 0)
            return &child;
    return nullptr;
}

void TBaseElement::ApplyFormData(const TFormData& form)
{
    if (form.ObjectName)
        Name = form.ObjectName;
    for (int i = 0; i < form.PartCount; ++i)
        ApplyPart(form.Parts[i]);
}

void TBaseElement::ApplyPart(const TFormPart& part)
{
    TChild* child = FindChild(part.Name);
    if (!child) {
        TChild made{part.Name, nullptr, nullptr, nullptr};
        switch (part.Kind) {
        case fpConnector:
            made.Terminal = new TConnector(*this);
            break;
        case fpInput:
            made.Input = new TInfoInput(*this);
            break;
        case fpOutput:
            made.Output = new TInfoOutput(*this);
            break;
        case fpImage:
            break;
        }
        Children.push_back(made);
        child = &Children.back();
    }
    if (part.Terminal && child->Terminal)
        this->*part.Terminal = child->Terminal;
    if (part.InputPin && child->Input)
        this->*part.InputPin = child->Input;
    if (part.OutputPin && child->Output)
        this->*part.OutputPin = child->Output;
    if (part.Angle != fdKeep) {
        if (child->Input)
            child->Input->CurrentAngleValue = part.Angle;
        if (child->Output)
            child->Output->CurrentAngleValue = part.Angle;
    }
}

void TBaseElement::Loaded()
{
    BuildParams();
    Connectors.Clear();
    InfoInputs.Clear();
    InfoOutputs.Clear();
    for (const TChild& child : Children) {
        if (child.Terminal)
            Connectors.Add(child.Terminal);
        if (child.Input)
            InfoInputs.Add(child.Input);
        if (child.Output)
            InfoOutputs.Add(child.Output);
    }
}

TInfoInput* TBaseElement::NewInput()
{
    auto* pin = new TInfoInput(*this);
    Children.push_back({nullptr, nullptr, pin, nullptr});
    InfoInputs.Add(pin);
    return pin;
}

TInfoOutput* TBaseElement::NewOutput()
{
    auto* pin = new TInfoOutput(*this);
    Children.push_back({nullptr, nullptr, nullptr, pin});
    InfoOutputs.Add(pin);
    return pin;
}

void TBaseElement::DestroyInput(TInfoInput* pin)
{
    for (auto it = Children.begin(); it != Children.end(); ++it)
        if (it->Input == pin) {
            Children.erase(it);
            InfoInputs.Remove(pin);
            delete pin;
            return;
        }
}

void TBaseElement::DestroyOutput(TInfoOutput* pin)
{
    for (auto it = Children.begin(); it != Children.end(); ++it)
        if (it->Output == pin) {
            Children.erase(it);
            InfoOutputs.Remove(pin);
            delete pin;
            return;
        }
}
