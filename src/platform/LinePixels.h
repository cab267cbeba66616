#pragma once
#include <cstdlib>

// The pixels of a thin line as the class library draws it: from its start, which it covers,
// to its end, which it leaves out, so that joined segments meet each pixel once and a line of
// no length draws nothing. Calls pixel(x, y) for each in order from the start.
template <class TPixel>
void ForEachLinePixel(int x0, int y0, int x1, int y1, TPixel&& pixel)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    int x = x0;
    int y = y0;
    while (x != x1 || y != y1) {
        pixel(x, y);
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y += sy;
        }
    }
}
