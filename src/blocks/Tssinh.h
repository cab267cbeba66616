#pragma once
#include "blocks/TFunctionBlock.h"
#include "framework/TElementKinds.h"

// sinh x; infinite once it overflows.
class TSsinh : public TFunctionBlock {
public:
    explicit TSsinh(TScheme& scheme);
};

extern const TFormData SsinhForm;
extern const TElementKind SsinhKind;
