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

    int GetXLinkOffset() const override { return Width() - 1; }

    void SetTriagXSize(int size);
    void SetTriagYSize(int size);
    // Routes every link from this output again.
    void RedrawConnections();

    void Paint(TCanvas& canvas) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

    // The inputs this output feeds, in linking order.
    TTypedList<TInfoInput> Inputs;
    int TriagXSize = 6;
    int TriagYSize = 12;

protected:
    void AddOrDeletePin(bool add) override;
};

// The first input whose centre is nearest to p, Manhattan distance below 50; null when none.
TInfoInput* FindNearestInput(const TTypedList<TInfoInput>& list, TPoint p);
