#pragma once
#include "framework/TElementKinds.h"
#include "framework/TStatic.h"

class TBlockLabel;
class TBlockShape;

// The first input over the second, guarded by a small bias.
class TDivideningJunction : public TStatic {
public:
    explicit TDivideningJunction(TScheme& scheme);

    void SetSelected(bool v) override;
    TValue GetOutputValue() override;

    double OutputValue();

    TInfoInput* Input2 = nullptr;
    TBlockShape* Shape = nullptr;
    TBlockLabel* Divid = nullptr;
};

extern const TFormData DivideningJunctionForm;
extern const TElementKind DivideningJunctionKind;
