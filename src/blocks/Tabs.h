#pragma once
#include "blocks/TFunctionBlock.h"
#include "framework/TElementKinds.h"

// |x|.
class TAbs : public TFunctionBlock {
public:
    explicit TAbs(TScheme& scheme);
};

extern const TFormData AbsForm;
extern const TElementKind AbsKind;
