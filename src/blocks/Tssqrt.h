#pragma once
#include "blocks/TFunctionBlock.h"
#include "framework/TElementKinds.h"

// The square root; NaN below 0.
class TSsqrt : public TFunctionBlock {
public:
    explicit TSsqrt(TScheme& scheme);
};

extern const TFormData SsqrtForm;
extern const TElementKind SsqrtKind;
