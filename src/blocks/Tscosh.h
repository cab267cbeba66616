#pragma once
#include "blocks/TFunctionBlock.h"
#include "framework/TElementKinds.h"

// cosh x; infinite once it overflows.
class TScosh : public TFunctionBlock {
public:
    explicit TScosh(TScheme& scheme);
};

extern const TFormData ScoshForm;
extern const TElementKind ScoshKind;
