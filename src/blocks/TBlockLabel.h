#pragma once
#include <functional>
#include <string>

#include "platform/TControl.h"

class TBaseElement;

// How wide and high a text is in a font. The Qt side installs the screen's metrics at
// start-up; without them every character is 6 pixels wide and a line 13 high, so layouts
// can be worked out by hand in tests.
using TTextMeasure = std::function<TSize(const std::string& text, const TFont& font)>;
void SetBlockTextMeasure(TTextMeasure measure);
TSize MeasureBlockText(const std::string& text, const TFont& font);

// A static text on a block. With AutoSize it takes the size of its caption whenever the
// caption changes; the mouse goes to the block.
class TBlockLabel : public TControl {
public:
    TBlockLabel(TBaseElement& owner, const char* name, int left, int top, int width, int height,
                const std::string& caption);

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);
    // Takes the size of the caption now.
    void FitToCaption();

    bool AutoSize = true;

    void Paint(TCanvas& canvas) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    TBaseElement& Owner;
    std::string FCaption;
};
