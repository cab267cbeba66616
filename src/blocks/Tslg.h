#pragma once
#include "blocks/TFunctionBlock.h"
#include "framework/TElementKinds.h"

// The base-10 logarithm; -inf at 0, NaN below.
class TSlg : public TFunctionBlock {
public:
    explicit TSlg(TScheme& scheme);
};

extern const TFormData SlgForm;
extern const TElementKind SlgKind;
