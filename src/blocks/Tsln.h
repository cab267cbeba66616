#pragma once
#include "blocks/TFunctionBlock.h"
#include "framework/TElementKinds.h"

// The natural logarithm; -inf at 0, NaN below.
class TSln : public TFunctionBlock {
public:
    explicit TSln(TScheme& scheme);
};

extern const TFormData SlnForm;
extern const TElementKind SlnKind;
