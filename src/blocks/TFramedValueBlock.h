#pragma once
#include "blocks/SignalBlockSupport.h"
#include "blocks/TBlockShape.h"
#include "framework/ElementModel.h"

class TBlockLabel;
class TStringList;

// A block that shows its coefficient K in a frame fitted to the text: selecting, loading and
// editing it each fit the frame again, and then the kind puts its pins beside the frame.
template <class TBase>
class TFramedValueBlock : public TBase {
public:
    using TBase::TBase;

    void SetSelected(bool v) override
    {
        TBase::SetSelected(v);
        Frame().ShowSelected(v);
        UpdateLabel();
    }
    int LoadFromStrings(const char* header, TStringList& lines, int index) override
    {
        const int next = TBase::LoadFromStrings(header, lines, index);
        UpdateLabel();
        return next;
    }
    void EditParams() override
    {
        TBase::EditParams();
        UpdateLabel();
    }
    void PrepareSimulation() override { K = ParamValue(*this, "K"); }

    // Keeps the frame around the value text and the pins at the frame.
    void UpdateLabel() { PlacePins(FitFrameToValue(*this, Frame(), ValueText(), "K")); }

    double K = 0.0;

protected:
    virtual TBlockShape& Frame() = 0;
    virtual TBlockLabel& ValueText() = 0;
    // After the frame changed from oldFrameWidth.
    virtual void PlacePins(int oldFrameWidth) = 0;
};
