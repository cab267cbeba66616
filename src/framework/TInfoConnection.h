#pragma once
#include <vector>

#include "platform/TGraphics.h"

class TInfoInput;
class TInfoLine;
class TInfoOutput;

// One link from an output to an input, drawn as an orthogonal path of 1-px segments; the
// input owns it.
class TInfoConnection {
public:
    // Appends the input to the output's Inputs and routes the link.
    TInfoConnection(TInfoOutput* source, TInfoInput* dest);
    ~TInfoConnection();
    TInfoConnection(const TInfoConnection&) = delete;
    TInfoConnection& operator=(const TInfoConnection&) = delete;

    TInfoOutput* Source;
    TInfoInput* Dest;
    // The drawn segments in path order. The scheme's drawing area owns them as its controls;
    // the link deletes them when it goes, which takes them off the area.
    std::vector<TInfoLine*> Segments;
};

// Computes the route from the two pins' centres and directions and places the segments,
// reusing the ones the link has.
void RouteLink(TInfoConnection& link);

// The points of the route: the output's centre, its stub point, the intermediate points of
// the case for the two directions, the input's stub point (repeated points included).
std::vector<TPoint> LinkRoute(TPoint source, int sourceAngle, TPoint dest, int destAngle);

// The point length px from a pin's centre along its direction (outputs leave, inputs enter).
TPoint StubPoint(TPoint centre, int angle, bool isDest, int length);
