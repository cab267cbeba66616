/*
 * Declares the hyperbolic tangent function block with its exported form and kind.
 */
#pragma once
#include "blocks/TFunctionBlock.h"
#include "framework/TElementKinds.h"

// tanh x.
class TStanh : public TFunctionBlock {
public:
    explicit TStanh(TScheme& scheme);
};

extern const TFormData StanhForm;
extern const TElementKind StanhKind;
