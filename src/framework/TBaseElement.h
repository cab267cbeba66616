#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/Parameterdefs.h"
#include "framework/TTypedList.h"
#include "simulation/TBranchTemplate.h"
#include "simulation/TValue.h"

class TConnector;
class TInfoInput;
class TInfoOutput;
class TScheme;
class TStringList;
struct TFormData;
struct TFormPart;

// The base of every element and block of a scheme.
class TBaseElement {
public:
    // Appends the element to Scheme.Elements. Elements are made by CreateElementByClassName
    // (TElementKinds.h) and destroyed by TScheme::DestroyElement.
    explicit TBaseElement(TScheme& scheme);
    virtual ~TBaseElement();
    TBaseElement(const TBaseElement&) = delete;
    TBaseElement& operator=(const TBaseElement&) = delete;

    // Own virtual operations, in slot order.
    virtual void SetSelected(bool v);
    virtual void MoveBy(int dx, int dy);
    virtual void SaveToStrings(TStringList& lines);
    // header points at the ':' of the header line lines[index]; returns the first line
    // not consumed.
    virtual int LoadFromStrings(const char* header, TStringList& lines, int index);
    virtual void EditParams();
    virtual bool CalculateModel();
    virtual void PrepareSimulation();
    virtual void AddInput();
    virtual void DeleteInput(TInfoInput* pin);
    virtual void AddOutput();
    virtual void DeleteOutput(TInfoOutput* pin);
    virtual const TBranchTemplate* GetBranches();

    // Parameters.
    // The first parameter of that name; null after the message when there is none.
    TParameter* FindParam(const std::string& name);
    void BuildParams();
    void ResetParams();

    // Branch-table resolution for the equation build.
    int GetNodeIndex(const TNodeRef& ref);
    TValue MakeValue(const TValueTemplate& value);

    // Form data and its closing step; called by the factory only.
    void ApplyFormData(const TFormData& form);
    void Loaded();

    TScheme& Scheme;
    std::string Name;

    int ParamCount = 0;
    std::unique_ptr<TParameter[]> Params;
    bool Selected = false;
    bool Moved = false;
    int FAngle = 0;
    // Sorted from the children by Loaded; empty when the element has none.
    TTypedList<TConnector> Connectors;
    TTypedList<TInfoInput> InfoInputs;
    TTypedList<TInfoOutput> InfoOutputs;
    bool ManualEntry = false;
    bool AutoCalc = true;
    std::string TypeMark;
    int ModelType = 0;
    const char* DataBase = nullptr;
    const TParamDef* RefParamDefs = nullptr;
    const TParamDef* ModelParamDefs = nullptr;
    const char* const* ModelNames = nullptr;
    int NodeBase = 0;

protected:
    // Pins that a block adds or removes after creation (AddInput and the like).
    TInfoInput* NewInput();
    TInfoOutput* NewOutput();
    void DestroyInput(TInfoInput* pin);
    void DestroyOutput(TInfoOutput* pin);

private:
    struct TChild {
        const char* Name;
        TConnector* Terminal;
        TInfoInput* Input;
        TInfoOutput* Output;
    };
    TChild* FindChild(const char* name);
    void ApplyPart(const TFormPart& part);

    // Child order, as the form data made them.
    std::vector<TChild> Children;
};

// The form data of the element base, applied first to every element.
extern const TFormData BaseElementForm;
