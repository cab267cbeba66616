#pragma once
#include "framework/TElementKinds.h"
#include "framework/TStatic.h"

// The first input over the second, guarded by a small bias.
class TDivideningJunction : public TStatic {
public:
    using TStatic::TStatic;

    TValue GetOutputValue() override;

    double OutputValue();

    TInfoInput* Input2 = nullptr;
};

extern const TFormData DivideningJunctionForm;
extern const TElementKind DivideningJunctionKind;
