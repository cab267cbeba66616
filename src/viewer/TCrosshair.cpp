#include "viewer/TCrosshair.h"

void TCrosshair::EraseShown(TAction& action)
{
    if (Drawn)
        action.Xor.push_back({CrossX, CrossY});
    Forget();
}

void TCrosshair::DrawAt(TAction& action, int x, int y)
{
    Drawn = true;
    CrossX = x;
    CrossY = y;
    action.Xor.push_back({x, y});
}

TCrosshair::TAction TCrosshair::MouseDown(bool rightButton, int x, int y)
{
    TAction action;
    if (!rightButton)
        return action;
    // A press without the release of the one before must not leave that crosshair behind.
    EraseShown(action);
    DrawAt(action, x, y);
    action.ShowReadout = true;
    action.ReadoutAt = {x, y};
    return action;
}

TCrosshair::TAction TCrosshair::MouseMove(bool rightHeld, int x, int y)
{
    TAction action;
    EraseShown(action);
    if (rightHeld) {
        DrawAt(action, x, y);
        action.ShowReadout = true;
        action.ReadoutAt = {x, y};
    } else {
        action.ShowPanelText = true;
    }
    return action;
}

TCrosshair::TAction TCrosshair::MouseUp(bool rightButton)
{
    TAction action;
    if (!rightButton)
        return action;
    // Erased where it was drawn: the release may come without a move to its own point.
    EraseShown(action);
    action.ShowPanelText = true;
    return action;
}

void TCrosshair::Forget()
{
    Drawn = false;
    CrossX = -1;
    CrossY = -1;
}

void XorCrosshair(std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride, int x, int y,
                  std::uint32_t mask)
{
    if (!pixels || width <= 0 || height <= 0)
        return;
    if (x >= 0 && x < width)
        for (int row = 0; row < height; ++row)
            pixels[row * stride + x] ^= mask;
    if (y >= 0 && y < height)
        for (int column = 0; column < width; ++column)
            pixels[y * stride + column] ^= mask;
}

std::uint32_t ColourToRgb(std::uint32_t colour)
{
    const std::uint32_t r = colour & 0xFF;
    const std::uint32_t g = (colour >> 8) & 0xFF;
    const std::uint32_t b = (colour >> 16) & 0xFF;
    return r << 16 | g << 8 | b;
}
