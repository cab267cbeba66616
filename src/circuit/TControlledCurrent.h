#pragma once
#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"

class TConnector;
class TInfoInput;

// A current source whose current the engine takes from the input signal: the current leaves
// through Plus into the circuit and returns through Minus, whatever the voltage. Its branch's
// J is replaced by the input during the run; unlinked, it adds nothing.
class TControlledCurrent : public TBaseElement {
public:
    explicit TControlledCurrent(TScheme& scheme);
    ~TControlledCurrent() override;

    const TBranchTemplate* GetBranches() override;
    TCoupling Coupling() const override { return TCoupling::ControlledCurrent; }
    const TInfoInput* ControlInput() const override { return Input; }

    TConnector* Plus = nullptr;
    TConnector* Minus = nullptr;
    TInfoInput* Input = nullptr;
};

extern const TFormData ControlledCurrentForm;
extern const TElementKind ControlledCurrentKind;
