#pragma once
#include "framework/TInfoConnector.h"
#include "framework/TTypedList.h"

class TInfoInput;

// A signal output: feeds any number of inputs.
class TInfoOutput : public TInfoConnector {
public:
    // Joins Scheme.AllOutputs.
    explicit TInfoOutput(TBaseElement& owner);
    ~TInfoOutput() override;

    int GetXLinkOffset() const override;

    // The inputs this output feeds, in linking order.
    TTypedList<TInfoInput> Inputs;
    int TriagXSize = 6;
    int TriagYSize = 12;
};
