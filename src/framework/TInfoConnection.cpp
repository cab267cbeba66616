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

void AddRoutePoints(std::vector<TPoint>& path, int sa, int da, TPoint a, TPoint b)
{
    const int x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
    const int dx = std::abs(x1 - x2);
    const int dy = std::abs(y1 - y2);
    const int m = x1 + (x2 - x1) / 2;
    const int n = y1 + (y2 - y1) / 2;
    const int hx = (x1 + x2) / 2;
    const int hy = (y1 + y2) / 2;
    auto add = [&path](int x, int y) { path.push_back({x, y}); };
    auto two = [&add](int xa, int ya, int xb, int yb) {
        add(xa, ya);
        add(xb, yb);
    };
    const int key = sa * 1000 + da;
    switch (key) {
    case 0:  // 0 / 0
        if (x1 < x2)
            two(m, y1, m, y2);
        else if (dy > 43)
            two(x1, n, x2, n);
        else
            two(x1, Plus62(y2), x2, Plus62(y2));
        break;
    case 180:  // 0 / 180
        if (dy > 42 && x1 < x2)
            add(x2, y1);
        else if (dy > 42)
            add(x1, y2);
        else
            two(x1, y2 + 65, x2, y2 + 65);
        break;
    case 90:
    case 270:  // 0 / 90, 0 / 270
        if (x1 < x2 - 48 || (x1 < x2 && dy <= 42))
            two(hx, y1, hx, y2);
        else if (dy > 42)
            two(x1 + 70, y1, x1 + 70, y2);
        else if (da == 90)
            two(x1, y2 - 65, x2, y2 - 65);
        else
            two(x1, y2 + 65, x2, y2 + 65);
        break;
    case 180000:  // 180 / 0
        if (dy > 42 && x2 < x1)
            add(x2, y1);
        else if (dy > 42)
            add(x1, y2);
        else
            two(x1, y2 + 65, x2, y2 + 65);
        break;
    case 180180:
        if (x2 < x1)
            two(m, y1, m, y2);
        else if (dy > 43)
            two(x1, n, x2, n);
        else
            two(x1, Plus62(y2), x2, Plus62(y2));
        break;
    case 180090:
    case 180270:
        if (x2 + 48 < x1 || (x2 < x1 && dy <= 42))
            two(hx, y1, hx, y2);
        else if (dy > 42)
            two(x1 - 75, y1, x1 - 75, y2);
        else if (da == 90)
            two(x1, y2 - 65, x2, y2 - 65);
        else
            two(x1, y2 + 65, x2, y2 + 65);
        break;
    case 90000:
    case 90180:
        if (y1 < y2 - 26 || (y1 < y2 && dx <= 42))
            two(x1, hy, x2, hy);
        else if (dx > 42)
            two(x1, y1 + 40, x2, y1 + 40);
        else if (da == 0)
            two(x2 - 65, y1, x2 - 65, y2);
        else
            two(x2 + 65, y1, x2 + 65, y2);
        break;
    case 90090:
        if (y1 < y2)
            two(x1, n, x2, n);
        else if (dx > 43)
            two(m, y1, m, y2);
        else
            two(Plus62(x2), y1, Plus62(x2), y2);
        break;
    case 90270:
        if (dx > 42 && y1 < y2)
            add(x1, y2);
        else if (dx > 42)
            add(x2, y1);
        else
            two(x2 + 65, y1, x2 + 65, y2);
        break;
    case 270000:
    case 270180:
        if (y2 + 26 < y1 || (y2 < y1 && dx <= 42))
            two(x1, hy, x2, hy);
        else if (dx > 42)
            two(x1, y1 - 40, x2, y1 - 40);
        else if (da == 0)
            two(x2 - 65, y1, x2 - 65, y2);
        else
            two(x2 + 65, y1, x2 + 65, y2);
        break;
    case 270090:
        if (dx > 42 && y2 < y1)
            add(x1, y2);
        else if (dx > 42)
            add(x2, y1);
        else
            two(x2 + 65, y1, x2 + 65, y2);
        break;
    case 270270:
        if (y2 < y1)
            two(x1, n, x2, n);
        else if (dx > 43)
            two(m, y1, m, y2);
        else
            two(Plus62(x2), y1, Plus62(x2), y2);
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
