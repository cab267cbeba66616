#pragma once
#include <ostream>
#include <set>
#include <utility>

#include "platform/TGraphics.h"

class TControl;
class TRecordingCanvas;

// The pixels a thin pen lights, in device coordinates: (x, y) pairs.
using TPixelSet = std::set<std::pair<int, int>>;

// Rasterises the thin-pen lines, polylines, polygon outlines and rectangle outlines of the
// records as the screen draws them (a line leaves its end out), inside each record's clip.
// Wider pens, fills, curves and texts are left out.
TPixelSet ThinPenPixels(const TRecordingCanvas& canvas);

// The same for a control painted with its children, in the coordinates of the control's
// parent.
TPixelSet PaintedPixels(TControl& control);

inline bool Lit(const TPixelSet& pixels, TPoint p)
{
    return pixels.count({p.x, p.y}) != 0;
}

// Points read as (x, y) in test messages.
inline void PrintTo(TPoint p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}
