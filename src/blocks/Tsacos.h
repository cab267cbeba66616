#pragma once
#include "blocks/TFunctionBlock.h"
#include "framework/TElementKinds.h"

// arccos x in radians; NaN beyond |x| = 1.
class TSacos : public TFunctionBlock {
public:
    explicit TSacos(TScheme& scheme);
};

extern const TFormData SacosForm;
extern const TElementKind SacosKind;
