#pragma once
#include "blocks/Tjunction.h"
#include "framework/TElementKinds.h"

// The sum of any number of inputs.
class TSummingJunction : public TJunction {
public:
    explicit TSummingJunction(TScheme& scheme);

    double OutputValue();

protected:
    TValue OutputOfRun() override;
};

extern const TFormData SummingJunctionForm;
extern const TElementKind SummingJunctionKind;
