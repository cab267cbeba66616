#pragma once
#include "framework/TBaseElement.h"
#include "framework/TFormData.h"
#include "simulation/TMatrix.h"

// A linear signal block in state-space form. It is in Scheme.DynamicBlocks exactly as long as it lives.
class TDynamic : public TBaseElement {
public:
    explicit TDynamic(TScheme& scheme);
    ~TDynamic() override;

    // State-space form: n states, A n x n, B n x 1, C 1 x n, D 1 x 1.
    virtual int GetOrder();
    virtual matrix GetA();
    virtual matrix GetB();
    virtual matrix GetC();
    virtual matrix GetD();
    virtual double GetInitialState(int i);

    TInfoOutput* Output = nullptr;
    TInfoInput* Input = nullptr;
};

// The form data of the base, applied after the element base's.
extern const TFormData DynamicForm;
