#pragma once
#include "framework/TRotateableMetafile.h"
#include "platform/TControl.h"

class TBaseElement;

// The element's picture control ("Image"): it sizes itself to its picture while AutoSize
// is on, paints no background, and hands presses and releases to its element.
class TElementImage : public TControl {
public:
    explicit TElementImage(TBaseElement& owner);

    void SetPicture(const TPictureData* data);

    void Paint(TCanvas& canvas) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

    TRotateableMetafile Picture;
    bool AutoSize = true;

private:
    TBaseElement& Owner;
};
