#pragma once
#include "blocks/TFunctionBlock.h"
#include "framework/TElementKinds.h"

// sin x, x in radians.
class Tssin : public TFunctionBlock {
public:
    explicit Tssin(TScheme& scheme);
};

extern const TFormData ssinForm;
extern const TElementKind ssinKind;
