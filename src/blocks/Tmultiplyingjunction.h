/*
 * Declares a junction whose output is the product of its inputs, along with the form and kind that
 * register it.
 */
#pragma once
#include "blocks/Tjunction.h"
#include "framework/TElementKinds.h"

// The product of any number of inputs.
class TMultiplyingJunction : public TJunction {
public:
    explicit TMultiplyingJunction(TScheme& scheme);

    double OutputValue();

protected:
    TValue OutputOfRun() override;
};

extern const TFormData MultiplyingJunctionForm;
extern const TElementKind MultiplyingJunctionKind;
