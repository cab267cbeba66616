#pragma once
#include "framework/TBaseElement.h"
#include "framework/TFormData.h"

// A memoryless signal block. It is in Scheme.StaticBlocks exactly as long as it lives.
class TStatic : public TBaseElement {
public:
    explicit TStatic(TScheme& scheme);
    ~TStatic() override;

    // The block's output as a function of its inputs at the same instant.
    virtual TValue GetOutputValue() = 0;

    TInfoOutput* Output = nullptr;
    TInfoInput* Input = nullptr;
    // Row of the first input in the engine's static-input vector; written by the build.
    int InputBase = 0;
};

// The form data of the base, applied after the element base's.
extern const TFormData StaticForm;
