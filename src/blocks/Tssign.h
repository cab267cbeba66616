#pragma once
#include "blocks/TFunctionBlock.h"
#include "framework/TElementKinds.h"

// The sign of x: 1, -1, or x itself at zero.
class TSSign : public TFunctionBlock {
public:
    explicit TSSign(TScheme& scheme);
};

extern const TFormData SSignForm;
extern const TElementKind SSignKind;
