/*
 * Declares the arctangent function block together with its exported form and kind.
 */
#pragma once
#include "blocks/TFunctionBlock.h"
#include "framework/TElementKinds.h"

// arctan x in radians.
class TSatan : public TFunctionBlock {
public:
    explicit TSatan(TScheme& scheme);
};

extern const TFormData SatanForm;
extern const TElementKind SatanKind;
