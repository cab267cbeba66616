#pragma once
#include "blocks/TFunctionBlock.h"
#include "framework/TElementKinds.h"

// arcsin x in radians; NaN beyond |x| = 1.
class TSasin : public TFunctionBlock {
public:
    explicit TSasin(TScheme& scheme);
};

extern const TFormData SasinForm;
extern const TElementKind SasinKind;
