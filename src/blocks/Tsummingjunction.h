#pragma once
#include "blocks/Tjunction.h"
#include "framework/TElementKinds.h"

// The sum of any number of inputs.
class TSummingJunction : public TJunction {
public:
    using TJunction::TJunction;

    double OutputValue();

protected:
    TValue OutputOfRun() override;
};

extern const TFormData SummingJunctionForm;
extern const TElementKind SummingJunctionKind;
