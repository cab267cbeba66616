#include "framework/TInfoConnection.h"

#include <cstdlib>

#include "framework/TBaseElement.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoLine.h"
#include "framework/TInfoOutput.h"
#include "framework/TRotateableMetafile.h"

TInfoConnection::TInfoConnection(TInfoOutput* source, TInfoInput* dest) : Source(source), Dest(dest)
{
    Source->Inputs.Add(Dest);
    RouteLink(*this);
}

TInfoConnection::~TInfoConnection()
{
    Source->Inputs.Remove(Dest);
    for (TInfoLine* segment : Segments)
        delete segment;
    Segments.clear();
}

TPoint StubPoint(TPoint c, int angle, bool isDest, int length)
{
    while (angle >= 360)
        angle -= 360;
    // An input at 180 takes its link from the right, as an output at 0 gives it there.
    if (isDest)
        angle = angle == 0 ? 180 : angle == 180 ? 0 : angle == 90 ? 270 : angle == 270 ? 90 : angle;
    switch (angle) {
    case 0:
        return {c.x + length, c.y};
    case 180:
        return {c.x - length, c.y};
    case 90:
        return {c.x, c.y + length};
    case 270:
        return {c.x, c.y - length};
    default:
        return c;
    }
}

namespace {

// x + 62.5 truncated toward zero.
int Plus62(int v)
{
    return static_cast<int>(v + 62.5);
}

// The route's points in a frame whose first coordinate u runs along the output's axis and the
// second v across it: a vertical output's rules are a horizontal one's with the coordinates
// swapped.
class TRouteFrame {
public:
    TRouteFrame(std::vector<TPoint>& path, TPoint a, TPoint b, bool swapped)
        : u1(swapped ? a.y : a.x), v1(swapped ? a.x : a.y), u2(swapped ? b.y : b.x), v2(swapped ? b.x : b.y),
          Path(path), Swapped(swapped)
    {
    }

    // The distance between the stub points across the output's axis.
    int Across() const { return std::abs(v1 - v2); }
    void Add(int u, int v) { Path.push_back(Swapped ? TPoint{v, u} : TPoint{u, v}); }
    void Two(int ua, int va, int ub, int vb)
    {
        Add(ua, va);
        Add(ub, vb);
    }

    const int u1, v1, u2, v2;

private:
    std::vector<TPoint>& Path;
    const bool Swapped;
};

// The input faces the way the output does; ahead: it lies ahead of the output.
void RouteAlike(TRouteFrame& f, bool ahead)
{
    const int mu = f.u1 + (f.u2 - f.u1) / 2;
    const int mv = f.v1 + (f.v2 - f.v1) / 2;
    if (ahead)
        f.Two(mu, f.v1, mu, f.v2);
    else if (f.Across() > 43)
        f.Two(f.u1, mv, f.u2, mv);
    else
        f.Two(f.u1, Plus62(f.v2), f.u2, Plus62(f.v2));
}

// The input faces the output; ahead: it lies ahead of the output.
void RouteFacing(TRouteFrame& f, bool ahead)
{
    if (f.Across() > 42 && ahead)
        f.Add(f.u2, f.v1);
    else if (f.Across() > 42)
        f.Add(f.u1, f.v2);
    else
        f.Two(f.u1, f.v2 + 65, f.u2, f.v2 + 65);
}

// The input stands across the output's axis: ahead is how far it lies in the output's
// direction, reach how far that must be for a plain corner, detour the side step along the
// output's axis, and fromLow whether the input takes its link from the low side.
void RouteAcross(TRouteFrame& f, int ahead, int reach, int detour, bool fromLow)
{
    const int hu = (f.u1 + f.u2) / 2;
    if (ahead > reach || (ahead > 0 && f.Across() <= 42))
        f.Two(hu, f.v1, hu, f.v2);
    else if (f.Across() > 42)
        f.Two(f.u1 + detour, f.v1, f.u1 + detour, f.v2);
    else {
        const int v = fromLow ? f.v2 - 65 : f.v2 + 65;
        f.Two(f.u1, v, f.u2, v);
    }
}

void AddRoutePoints(std::vector<TPoint>& path, int sa, int da, TPoint a, TPoint b)
{
    const int x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
    TRouteFrame h(path, a, b, false), v(path, a, b, true);
    switch (sa * 1000 + da) {
    case 0:  // 0 / 0
        RouteAlike(h, x1 < x2);
        break;
    case 180:  // 0 / 180
        RouteFacing(h, x1 < x2);
        break;
    case 90:
    case 270:  // 0 / 90, 0 / 270
        RouteAcross(h, x2 - x1, 48, 70, da == 90);
        break;
    case 180000:  // 180 / 0
        RouteFacing(h, x2 < x1);
        break;
    case 180180:
        RouteAlike(h, x2 < x1);
        break;
    case 180090:
    case 180270:
        RouteAcross(h, x1 - x2, 48, -75, da == 90);
        break;
    case 90000:
    case 90180:
        RouteAcross(v, y2 - y1, 26, 40, da == 0);
        break;
    case 90090:
        RouteAlike(v, y1 < y2);
        break;
    case 90270:
        RouteFacing(v, y1 < y2);
        break;
    case 270000:
    case 270180:
        RouteAcross(v, y1 - y2, 26, -40, da == 0);
        break;
    case 270090:
        RouteFacing(v, y2 < y1);
        break;
    case 270270:
        RouteAlike(v, y2 < y1);
        break;
    default:
        break;
    }
}

// Places one segment for the step from (x, y) by (dx, dy): a box 1 px across.
void SetSegment(TInfoLine* segment, int x, int y, int dx, int dy)
{
    if (dx < 0) {
        dx = -dx;
        x -= dx;
    }
    if (dy < 0) {
        dy = -dy;
        y -= dy;
    }
    segment->SetBounds(x, y, dx + 1, dy + 1);
}

} // namespace

std::vector<TPoint> LinkRoute(TPoint source, int sourceAngle, TPoint dest, int destAngle)
{
    const int sa = NormalizeAngle(sourceAngle);
    const int da = NormalizeAngle(destAngle);
    const TPoint a = StubPoint(source, sa, false, 6);
    const TPoint b = StubPoint(dest, da, true, 6);
    std::vector<TPoint> path{source, a};
    // Pins whose stub points meet need nothing between them; the detours of the table
    // would draw a loop out and back over itself.
    if (a != b)
        AddRoutePoints(path, sa, da, a, b);
    path.push_back(b);
    return path;
}

void RouteLink(TInfoConnection& link)
{
    TInfoOutput* source = link.Source;
    TInfoInput* dest = link.Dest;
    source->SetCurrentAngleValue(source->CurrentAngleValue);
    dest->SetCurrentAngleValue(dest->CurrentAngleValue);
    const std::vector<TPoint> path =
        LinkRoute(source->CentreInScheme(), source->CurrentAngleValue, dest->CentreInScheme(), dest->CurrentAngleValue);
    std::size_t used = 0;
    TPoint current = path.front();
    for (std::size_t i = 1; i < path.size(); ++i) {
        const TPoint p = path[i];
        if (p == current)
            continue;
        if (link.Segments.size() <= used)
            link.Segments.push_back(new TInfoLine(source->GetElement()->Scheme));
        SetSegment(link.Segments[used], current.x, current.y, p.x - current.x, p.y - current.y);
        ++used;
        current = p;
    }
    while (link.Segments.size() > used) {
        delete link.Segments.back();
        link.Segments.pop_back();
    }
}
