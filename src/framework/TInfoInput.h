#pragma once
#include <memory>

#include "framework/TInfoConnection.h"
#include "framework/TInfoConnector.h"
#include "framework/TTypedList.h"

class TInfoOutput;

// A signal input: at most one source. It owns its link.
class TInfoInput : public TInfoConnector {
public:
    // Joins Scheme.AllInputs.
    explicit TInfoInput(TBaseElement& owner);
    ~TInfoInput() override;

    int GetXLinkOffset() const override { return 0; }

    bool IsConnected() const { return Link != nullptr; }
    TInfoOutput* GetSource() const;
    // Drops the old link, then links to output (null leaves the input free).
    void SetSource(TInfoOutput* output);
    // Routes the link again.
    void RedrawConnection();

    void Paint(TCanvas& canvas) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

    std::unique_ptr<TInfoConnection> Link;

protected:
    void AddOrDeletePin(bool add) override;
    void Pressed() override;
};

// The first output whose centre is nearest to p, Manhattan distance below 50; null when none.
TInfoOutput* FindNearestOutput(const TTypedList<TInfoOutput>& list, TPoint p);
