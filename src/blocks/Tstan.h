#pragma once
#include "blocks/TFunctionBlock.h"
#include "framework/TElementKinds.h"

// tan x, x in radians.
class TStan : public TFunctionBlock {
public:
    explicit TStan(TScheme& scheme);
};

extern const TFormData StanForm;
extern const TElementKind StanKind;
