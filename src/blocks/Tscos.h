#pragma once
#include "blocks/TFunctionBlock.h"
#include "framework/TElementKinds.h"

// cos x, x in radians.
class TScos : public TFunctionBlock {
public:
    explicit TScos(TScheme& scheme);
};

extern const TFormData ScosForm;
extern const TElementKind ScosKind;
