#pragma once
#include "blocks/TFunctionBlock.h"
#include "framework/TElementKinds.h"

// 1/x, and 0 within 1e-7 of zero.
class TSVer : public TFunctionBlock {
public:
    explicit TSVer(TScheme& scheme);
};

extern const TFormData SVerForm;
extern const TElementKind SVerKind;
