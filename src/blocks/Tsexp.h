#pragma once
#include "blocks/TFunctionBlock.h"
#include "framework/TElementKinds.h"

// e to the x; infinite once it overflows.
class TSexp : public TFunctionBlock {
public:
    explicit TSexp(TScheme& scheme);
};

extern const TFormData SexpForm;
extern const TElementKind SexpKind;
