#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "viewer/TGraphPicture.h"

// The crosshair under the right mouse button. It is drawn by exclusive-or into the picture, so
// drawing it again at the same point restores every pixel; this class decides where.
class TCrosshair {
public:
    // What the window does for one mouse event, in this order.
    struct TAction {
        std::vector<TGraphPoint> Xor; // crosshairs to exclusive-or into the picture
        bool ShowReadout = false;     // the readout of ReadoutAt replaces the panel text
        TGraphPoint ReadoutAt;
        bool ShowPanelText = false;   // the panel goes back to its caption text
    };

    // Where the crosshair is drawn, -1 when none. A drag past the picture's left or top edge
    // still shows the other line, so whether one is drawn is kept apart from the position.
    int CrossX = -1;
    int CrossY = -1;

    bool Shown() const { return Drawn; }
    TAction MouseDown(bool rightButton, int x, int y);
    TAction MouseMove(bool rightHeld, int x, int y);
    TAction MouseUp(bool rightButton);
    // The picture was drawn anew, without the crosshair.
    void Forget();

private:
    bool Drawn = false;
    void EraseShown(TAction& action);
    void DrawAt(TAction& action, int x, int y);
};

// Exclusive-or of mask into column x and row y of a 32-bit pixel buffer (stride in pixels), as
// two one-pixel lines (x, 0)-(x, height) and (0, y)-(width, y): the pixel where they cross is
// hit twice and keeps its value. Parts outside the buffer are left out.
void XorCrosshair(std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride, int x, int y,
                  std::uint32_t mask);

// The colour number 0x00BBGGRR as the 0x00RRGGBB of a 32-bit image pixel.
std::uint32_t ColourToRgb(std::uint32_t colour);
