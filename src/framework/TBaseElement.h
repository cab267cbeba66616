#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/Parameterdefs.h"
#include "framework/TTypedList.h"
#include "platform/TControl.h"
#include "simulation/TBranchTemplate.h"
#include "simulation/TSimElement.h"
#include "simulation/TValue.h"

class TConnector;
class TElementImage;
class TInfoInput;
class TInfoOutput;
class TRotateableMetafile;
class TScheme;
class TStringList;
struct TFormData;
struct TFormPart;

// The base of every element and block of a scheme: a windowed control on the scheme area
// with its picture, terminals and signal pins as children, its model data, and the
// operations through which the editor, the scheme file and the engine deal with it.
//
// Elements are made by CreateElementByClassName (TElementKinds.h), which applies the form
// data and runs Loaded, and destroyed by TScheme::DestroyElement, which deselects first.
//
// Geometry is a function of state: the positions of the picture and the terminals follow
// from the base layout (what Loaded leaves, see RecordBaseLayout), the angle and the two
// flips (turned first, then mirrored), whatever sequence of commands set them.
class TBaseElement : public TControl, public TSimElement {
public:
    // A child of the scheme area; appends the element to Scheme.Elements.
    explicit TBaseElement(TScheme& scheme);
    ~TBaseElement() override;

    // Own virtual operations, in slot order.
    virtual void SetSelected(bool v);
    virtual void MoveBy(int dx, int dy);
    virtual void SaveToStrings(TStringList& lines);
    // header points at the ':' of the header line lines[index]; returns the first line
    // not consumed.
    virtual int LoadFromStrings(const char* header, TStringList& lines, int index);
    virtual void EditParams();
    virtual bool CalculateModel();
    void PrepareSimulation() override;
    virtual void AddInput();
    virtual void DeleteInput(TInfoInput* pin);
    virtual void AddOutput();
    virtual void DeleteOutput(TInfoOutput* pin);
    const TBranchTemplate* GetBranches() override;
    // Empty when the element's parameters let a run start; else why not, naming the element
    // and the parameter. Start asks every element before it builds anything.
    virtual std::string CheckBeforeRun();

    // Whether SaveToStrings writes parameter i after the lines of the file rule: for values
    // of the kind's own tables that a run reads although the rule leaves them out. Written
    // in table order, none twice; by default none.
    virtual bool WritesExtraParam(int i) const;
    // Whether the file rule writes parameter i: the reference rows unless a database type
    // stands for them, the model rows of the model type while AutoCalc is off.
    bool FileRuleWrites(int i) const;

    // Whether a model type read from a scheme file is kept; by default only the named ones
    // (another falls back to 0). A kind that refuses unknown types at Start keeps them all.
    virtual bool AcceptsModelType(int type) const;

    // Parameters.
    // The first parameter of that name; null after the message when there is none.
    TParameter* FindParam(const std::string& name);
    // The row of that name at that occurrence (0: the first); the first row when there are
    // fewer, and null after the message when there is none.
    TParameter* FindParamRow(const std::string& name, int occurrence);
    void BuildParams();
    void ResetParams();
    // Reference parameters of a type of the kind's database; a message when it lacks it.
    void LoadTypeFromDatabase(const std::string& mark);
    std::string DataBasePath() const;

    // Branch-table resolution for the equation build.
    int GetNodeIndex(const TNodeRef& ref) override;
    TValue MakeValue(const TValueTemplate& value) override;

    // The link line of the scheme file.
    void SaveLinks(TStringList& lines);
    int LoadLinks(const char* text, TStringList& lines, int index);

    // Orientation; Angle reads the picture's, which only circuit elements turn.
    int Angle() const;
    bool XFlip() const;
    bool YFlip() const;
    void SetAngle(int v);
    void SetXFlip(bool v);
    void SetYFlip(bool v);
    TRotateableMetafile* GetMetafile() const;

    // Mouse handling of the element and of its passive children.
    void FormMouseDown(TControl* sender, TMouseButton button, TShiftState shift, int x, int y);
    void FormMouseMove(TControl* sender, TShiftState shift, int x, int y);
    void FormMouseUp(TControl* sender, TMouseButton button, TShiftState shift, int x, int y);
    void BeginElementDrag(int x, int y);

    // Form data and its closing step; called by the factory only.
    void ApplyFormData(const TFormData& form);
    // Kinds that lay out their own children after the form data override it, calling the base first.
    // The factory takes the base layout (RecordBaseLayout) once the override has returned,
    // so an override moves its picture and terminals freely and calls nothing more.
    virtual void Loaded();
    // Takes the present layout of the element, its picture and its terminals as the one that
    // turning and mirroring start from, at whatever angle and mirror state it is taken.
    // The factory calls it after Loaded; a kind that moves its picture or terminals later
    // (outside Loaded) calls it again afterwards.
    void RecordBaseLayout();

    void SetBounds(int left, int top, int width, int height) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

    TScheme& Scheme;
    // The component name: the class name without the leading T.
    std::string Name;

    TElementImage* Image = nullptr;
    int ParamCount = 0;
    std::unique_ptr<TParameter[]> Params;
    bool Selected = false;
    bool Moved = false;
    int FAngle = 0;
    // Sorted from the children by Loaded, pins kept up to date by the pin helpers below;
    // empty when the element has none.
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
    // Where, in the element's coordinates, the mouse took hold of it.
    TPoint GrabPoint;

protected:
    // Pins that a block adds or removes after creation (AddInput and the like). A pin is
    // taken off the lists and unlinked at once; inside a pin's own mouse handler it is
    // freed after the handler.
    TInfoInput* NewInput();
    TInfoOutput* NewOutput();
    void DestroyInput(TInfoInput* pin);
    void DestroyOutput(TInfoOutput* pin);

    // Circuit elements (terminals, no pins) turn their picture and terminals; signal
    // blocks (pins, no terminals, not several pins of both kinds) turn their pins.
    bool TurnsAsCircuit() const;
    bool TurnsAsBlock() const;

private:
    TControl* FindChild(const char* name) const;
    void ApplyPart(const TFormPart& part);
    void LayOutPins();
    void ApplyCircuitLayout();
    // The picture's angle as 0..3 quarter turns.
    int QuarterTurns() const;
    void TurnBlock(int v);
    // Pin mode: adds or deletes a pin of the half that was clicked.
    void PinModeClick(bool inputHalf);
    void MirrorPicture(bool horizontal);
    void FollowChildren();
    void DisposePin(TControl* pin);

    // The base layout, unturned and unmirrored, which turning and mirroring start from.
    struct TBasePart {
        TControl* Control;
        TRect Bounds;
    };
    int BaseWidth = 0;
    int BaseHeight = 0;
    std::vector<TBasePart> BaseParts;
    bool DragPressed = false;
};

// The form data of the element base, applied first to every element.
extern const TFormData BaseElementForm;
