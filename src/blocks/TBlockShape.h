#pragma once
#include "platform/TControl.h"

class TBaseElement;

// A rectangle shape on a block (its frame, a fraction bar): drawn with its own pen and
// brush, and passing the mouse to the block.
class TBlockShape : public TControl {
public:
    TBlockShape(TBaseElement& owner, const char* name, int left, int top, int width, int height);

    // The frame of a selected block is red and two pixels wide.
    void ShowSelected(bool selected);

    void Paint(TCanvas& canvas) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    TBaseElement& Owner;
};
