/*
 * Declares the negating function block and its exported form and kind.
 */
#pragma once
#include "blocks/TFunctionBlock.h"
#include "framework/TElementKinds.h"

// -x.
class TSInv : public TFunctionBlock {
public:
    explicit TSInv(TScheme& scheme);
};

extern const TFormData SInvForm;
extern const TElementKind SInvKind;
