#include "viewer/TGraphPicture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "viewer/GraphText.h"

namespace {

// Pixel coordinates are truncated toward zero; far-off ones are held where int arithmetic on
// them stays safe, which only ever moves something that lies outside the picture.
constexpr double PixelLimit = 1 << 30;

int Pixel(double v)
{
    if (!(v > -PixelLimit))
        return -static_cast<int>(PixelLimit);
    if (!(v < PixelLimit))
        return static_cast<int>(PixelLimit);
    return static_cast<int>(v);
}

// Curve segments are clipped to the picture widened by this margin before truncation, so
// points near the picture keep their exact pixels and far ones cannot overflow.
constexpr double ClipMargin = 65536;
// Grid lines further off than this are skipped without drawing; labels are narrower.
constexpr double SkipMargin = 4096;

struct TFrame {
    int Width = 0;
    int Height = 0;
    int Left = 0; // the plot's left edge as the form gives it; wide Y labels move it right
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int YSpan = 0;      // pixels the Y range spans
    int TitleLeft = 0;  // the Y title no further left
    int LabelDigits = 3;
    bool Screen = true; // screen colours; a page is drawn in the printer's black
    // A page keeps its grid inside the plot; on the screen the picture's edges cut it.
    bool GridInPlot = false;
    int ThinPen = 1; // the grid's pen width; curves and axes get four times as much on a page
};

struct TBox {
    double X0, Y0, X1, Y1;
    bool Holds(double x, double y) const { return x >= X0 && x <= X1 && y >= Y0 && y <= Y1; }
};

// Liang-Barsky: shortens the segment to the part inside the box; false when none is. A cut
// end is put exactly on the edge it was cut at, so that rounding cannot pull it back inside.
bool Clip(const TBox& box, double& x0, double& y0, double& x1, double& y1)
{
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - box.X0, box.X1 - x0, y0 - box.Y0, box.Y1 - y0};
    const double edge[4] = {box.X0, box.X1, box.Y0, box.Y1};
    double t0 = 0;
    double t1 = 1;
    int enter = -1;
    int leave = -1;
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double r = q[k] / p[k];
        if (p[k] < 0 && r > t0) {
            t0 = r;
            enter = k;
        }
        if (p[k] > 0 && r < t1) {
            t1 = r;
            leave = k;
        }
        if (t0 > t1)
            return false;
    }
    const double sx = x0;
    const double sy = y0;
    auto place = [&](double t, int k, double& x, double& y) {
        x = k < 2 ? edge[k] : sx + t * dx;
        y = k >= 2 ? edge[k] : sy + t * dy;
    };
    if (leave >= 0)
        place(t1, leave, x1, y1);
    if (enter >= 0)
        place(t0, enter, x0, y0);
    return true;
}

// Consecutive points in one pixel column are drawn as vertical strokes that cover the column
// from its lowest to its highest pixel. Of such a run only the first and the last point and
// the two extremes, in the order they came, are kept: lines that start on their first pixel
// and leave out their last draw the same pixels from them, with at most four points a column.
// A run that ends on its later extreme after having left it once gets the earlier extreme
// once more, so that the end pixel stays covered as it was.
class TColumnReducer {
public:
    std::vector<TGraphPoint> Points; // the line so far

    // Whether the current line has a point yet.
    bool Started() const { return Open || !Points.empty(); }

    void Add(TGraphPoint p)
    {
        if (!Open || p.X != First.X) {
            Close();
            Open = true;
            First = Last = Low = High = p;
            LowOrder = HighOrder = Order = 0;
            LowLeft = HighLeft = false;
            return;
        }
        if (p.Y != Last.Y) {
            LowLeft = LowLeft || Last.Y == Low.Y;
            HighLeft = HighLeft || Last.Y == High.Y;
        }
        ++Order;
        if (p.Y < Low.Y) {
            Low = p;
            LowOrder = Order;
            LowLeft = false;
        } else if (p.Y > High.Y) {
            High = p;
            HighOrder = Order;
            HighLeft = false;
        }
        Last = p;
    }

    void Close()
    {
        if (!Open)
            return;
        Open = false;
        const bool lowFirst = LowOrder <= HighOrder;
        const TGraphPoint earlier = lowFirst ? Low : High;
        const TGraphPoint later = lowFirst ? High : Low;
        Emit(First);
        Emit(earlier);
        Emit(later);
        if (Last.Y == later.Y && later.Y != earlier.Y && (lowFirst ? HighLeft : LowLeft))
            Emit(earlier);
        Emit(Last);
    }

private:
    void Emit(TGraphPoint p)
    {
        if (Points.empty() || !(Points.back() == p))
            Points.push_back(p);
    }

    bool Open = false;
    TGraphPoint First, Last, Low, High;
    long Order = 0;
    long LowOrder = 0;
    long HighOrder = 0;
    bool LowLeft = false; // a point on the lowest pixel so far was followed by another pixel
    bool HighLeft = false;
};

// The scale of a curve's points to pixels, and the box segments are clipped to.
struct TCurveScale {
    double XS, OX, YS, OY;
    int Left, Bottom;
    float From; // the range's lower end: earlier points are left out
    TBox Box;
};

// One curve's lines, point after point: a non-finite time or value breaks the line, and so
// does leaving the box; each pixel column keeps only the points that decide its pixels.
class TCurveTracer {
public:
    TCurveTracer(const TCurveScale& scale, std::uint32_t colour, std::int32_t curve)
        : Scale(scale), Colour(colour), Curve(curve)
    {
    }

    void Feed(float t, float v)
    {
        if (!std::isfinite(t) || !std::isfinite(v)) {
            Flush();
            HavePrevious = false;
            return;
        }
        if (!(t >= Scale.From))
            return;
        const double x = t * Scale.XS + Scale.OX + Scale.Left;
        const double y = Scale.Bottom - (v * Scale.YS + Scale.OY);
        if (HavePrevious) {
            const bool inside = Scale.Box.Holds(x, y);
            double x0 = PX, y0 = PY, x1 = x, y1 = y;
            // Clipping leaves a segment inside the box as it is.
            if ((inside && Scale.Box.Holds(PX, PY)) || Clip(Scale.Box, x0, y0, x1, y1)) {
                if (!Reducer.Started())
                    Reducer.Add({Pixel(x0), Pixel(y0)});
                Reducer.Add({Pixel(x1), Pixel(y1)});
            }
            if (!inside)
                Flush();
        }
        PX = x;
        PY = y;
        HavePrevious = true;
    }

    // Ends the last line; the lines are then complete.
    void Flush()
    {
        Reducer.Close();
        if (Reducer.Points.size() >= 2)
            Lines.push_back(TGraphLine{TGraphRole::Curve, std::move(Reducer.Points), Colour, TGraphPen::Solid, Curve});
        Reducer.Points.clear();
    }

    std::vector<TGraphLine> Lines;

private:
    const TCurveScale& Scale;
    std::uint32_t Colour;
    std::int32_t Curve;
    TColumnReducer Reducer;
    bool HavePrevious = false;
    double PX = 0;
    double PY = 0;
};

// A scale label still to be placed: which line it belongs to and where that line runs.
struct TLabelPlace {
    double E = 0;     // the multiple of the grid step; negative below the X axis
    double Line = 0;  // the line's column (X labels) or row (Y labels)
    std::string Text;
};

struct TTextBox {
    int X0, Y0, X1, Y1;
    bool Touches(const TTextBox& b, int gapX = 0, int gapY = 0) const
    {
        return X0 <= b.X1 + gapX && b.X0 <= X1 + gapX && Y0 <= b.Y1 + gapY && b.Y0 <= Y1 + gapY;
    }
    bool Inside(const TTextBox& b) const { return X0 >= b.X0 && Y0 >= b.Y0 && X1 <= b.X1 && Y1 <= b.Y1; }
};

// Label strides: every label, every second, fifth, tenth, ... as the room allows.
double NextStride(double k)
{
    const double decade = std::pow(10.0, std::floor(std::log10(k) + 1e-9));
    const double mantissa = k / decade;
    return mantissa < 1.5 ? 2 * decade : mantissa < 3.5 ? 5 * decade : 10 * decade;
}

bool OnStride(double e, double k) { return std::fmod(std::fabs(e), k) == 0; }

class TLayoutBuilder {
public:
    TLayoutBuilder(const TGraphState& graph, const TFrame& frame, const TTextWidth& textWidth,
                   const TTextHeight& textHeight, TCancelled cancelled = {})
        : G(graph), F(frame), Measure(textWidth), MeasureHeight(textHeight), Cancelled(std::move(cancelled))
    {
    }

    TGraphLayout Build(const std::string* caption)
    {
        L.Width = F.Width;
        L.Height = F.Height;
        L.Left = F.Left;
        L.Top = F.Top;
        L.Right = F.Right;
        L.Bottom = F.Bottom;
        L.XMin = G.XMin;
        L.YMax = G.YMax;
        TextHeight = Height(TGraphFont::Normal);
        // Gaps in proportion to the text, so a page of fine pixels keeps the screen's looks.
        AxisGap = std::max(3, TextHeight / 4);
        LabelGap = std::max(2, TextHeight / 2);
        if (!Scale())
            return std::move(L);
        if (G.Curves > 0)
            AddPlot();
        // The caption goes under the plot whether or not there was a curve to plot.
        if (caption)
            AddCaption(*caption);
        return std::move(L);
    }

private:
    // Grid, labels, axes and titles once over all the curves.
    void AddPlot()
    {
        AddCurves();
        AddVerticalGrid();
        AddHorizontalGrid();
        const std::size_t labelsAt = L.Primitives.size();
        // The "0" by the axes' crossing, kept on the plot when the X axis is its foot.
        const int zeroWidth = Width("0", TGraphFont::Normal);
        const int zeroTop = std::min(L.AY - (TextHeight - 2) / 2, F.Bottom - TextHeight);
        AddText(TGraphRole::Zero, L.AX - zeroWidth - AxisGap, zeroTop, "0", clBlack);
        AddAxes();
        AddTitles();
        if (G.ShowScale)
            PlaceLabels(labelsAt);
    }

    // The Y scale first: the widest Y label it shows may need a wider margin than the form's,
    // and the X scale follows from the margin.
    bool Scale()
    {
        if (F.Width <= 0 || F.Height <= 0 || F.Right - F.Left <= 0 || F.YSpan <= 0)
            return false;
        L.YScale = static_cast<float>(F.YSpan / (static_cast<double>(G.YMax) - G.YMin));
        if (!std::isfinite(L.YScale) || L.YScale == 0)
            return false;
        YS = L.YScale;
        OY = std::trunc(1 - static_cast<double>(G.YMin) * YS);
        A0 = static_cast<double>(G.YMax) * YS;
        CollectYLabels();
        int widest = 0;
        for (const TLabelPlace& p : YLabels)
            widest = std::max(widest, Width(p.Text, TGraphFont::Normal));
        const int left = std::max(F.Left, std::min(widest + 2 * AxisGap, F.Width / 2));
        const int xSpan = F.Right - left;
        if (xSpan <= 0)
            return false;
        L.Left = left;
        L.XScale = static_cast<float>(xSpan / (static_cast<double>(G.XMax) - G.XMin));
        if (!std::isfinite(L.XScale) || L.XScale == 0)
            return false;
        XS = L.XScale;
        OX = std::trunc(-static_cast<double>(G.XMin) * XS);
        AXReal = OX + left;
        L.XOrigin = Pixel(OX);
        L.YOrigin = Pixel(OY);
        L.AX = Pixel(AXReal);
        L.AY = Pixel(A0 + F.Top);
        L.Scaled = true;
        return true;
    }

    int Width(const std::string& text, TGraphFont font) const { return Measure ? Measure(text, font) : 0; }
    int Height(TGraphFont font) const { return MeasureHeight ? MeasureHeight(font) : 12; }

    TTextBox Box(const TGraphText& t) const
    {
        return TTextBox{t.At.X, t.At.Y, t.At.X + Width(t.Text, t.Font) - 1, t.At.Y + Height(t.Font) - 1};
    }

    std::uint32_t Ink(std::uint32_t screenColour) const { return F.Screen ? screenColour : clBlack; }

    // On a page the curves and axes take a pen four times the grid's.
    int PenWidth(TGraphRole role) const
    {
        const bool thin = role == TGraphRole::VerticalGrid || role == TGraphRole::HorizontalGrid;
        return F.Screen || thin ? F.ThinPen : 4 * F.ThinPen;
    }

    void AddLine(TGraphRole role, std::vector<TGraphPoint> points, std::uint32_t colour, TGraphPen pen,
                 int curve = -1)
    {
        L.Primitives.emplace_back(TGraphLine{role, std::move(points), Ink(colour), pen, curve, PenWidth(role)});
    }

    void AddText(TGraphRole role, int x, int y, std::string text, std::uint32_t colour,
                 TGraphFont font = TGraphFont::Normal)
    {
        L.Primitives.emplace_back(TGraphText{role, {x, y}, std::move(text), Ink(colour), font});
    }

    // Curves a block at a time, point after point, so that a file of many curves is read
    // through once a block rather than once a curve; each curve's lines still come in order.
    void AddCurves()
    {
        constexpr std::int32_t Block = 256;
        const TCurveScale scale{XS, OX, YS, OY, L.Left, F.Bottom, std::min(G.XMin, G.XMax),
                                TBox{-ClipMargin, -ClipMargin, F.Width + ClipMargin, F.Height + ClipMargin}};
        const std::size_t record = static_cast<std::size_t>(G.Curves) + 1;
        for (std::int32_t first = 0; first < G.Curves; first += Block) {
            if (Cancelled && Cancelled())
                return;
            const std::int32_t count = std::min(Block, G.Curves - first);
            std::vector<TCurveTracer> tracers;
            tracers.reserve(static_cast<std::size_t>(count));
            for (std::int32_t k = 0; k < count; ++k)
                tracers.emplace_back(scale, Ink(CurveColour(first + k)), first + k);
            for (std::int32_t j = 0; j < G.Points; ++j) {
                const float* point = G.Data.data() + static_cast<std::size_t>(j) * record;
                for (std::int32_t k = 0; k < count; ++k)
                    tracers[static_cast<std::size_t>(k)].Feed(point[0], point[1 + first + k]);
            }
            for (TCurveTracer& tracer : tracers) {
                tracer.Flush();
                for (TGraphLine& line : tracer.Lines) {
                    line.Width = PenWidth(TGraphRole::Curve);
                    L.Primitives.emplace_back(std::move(line));
                }
            }
        }
    }

    std::string Label(double e, float step) const
    {
        return FormatGeneral(e * DecimalOfFloat(step), F.LabelDigits);
    }

    // Lines at e = 1, 2, ... steps right of the Y axis, while the offset is within the picture's
    // width or the line has not yet passed the plot's far side (a range that does not start at 0);
    // a reversed range walks them leftwards.
    void AddVerticalGrid()
    {
        const double step = static_cast<double>(G.XGridStep) * XS;
        if (!(G.XGridStep > 0) || !std::isfinite(step) || step == 0)
            return;
        const double base = AXReal + 1;
        double e = 1;
        if (step > 0 && base + step < -SkipMargin)
            e = std::floor((-SkipMargin - base) / step);
        if (step < 0 && base + step > F.Width + SkipMargin)
            e = std::floor((F.Width + SkipMargin - base) / step);
        for (int n = 0; n < MaxGridLines; ++n, ++e) {
            const double off = e * step;
            const bool withinWidth = std::fabs(off) < F.Right;
            const bool beforeFarSide = step > 0 ? base + off < F.Right : base + off > L.Left;
            if (!withinWidth && !beforeFarSide)
                break;
            const int x = Pixel(off + AXReal + 1);
            // The form's lines stand a pixel right of their values: the last may touch the edge.
            if (F.GridInPlot && (x < L.Left || x > F.Right + 1))
                continue;
            AddLine(TGraphRole::VerticalGrid, {{x, F.Top}, {x, F.Bottom}}, clRed, TGraphPen::Dot);
            XLabels.push_back({e, off + AXReal + 1, Label(e, G.XGridStep)});
        }
    }

    // The rows of the pairs of lines e steps below and above the X axis, while either is short
    // of its edge; on a page only those inside the plot.
    template <class Visit>
    void ForEachHorizontalLine(Visit visit) const
    {
        const double step = static_cast<double>(G.YGridStep) * YS;
        if (!(G.YGridStep > 0) || !std::isfinite(step) || step == 0)
            return;
        const double a1 = A0 + F.Top + 1;
        const double size = std::fabs(step);
        double e = 1;
        if (a1 < -SkipMargin)
            e = std::max(1.0, std::floor((-SkipMargin - a1) / size));
        if (a1 > F.Height + SkipMargin)
            e = std::max(1.0, std::floor((a1 - F.Height - SkipMargin) / size));
        for (int n = 0; n < MaxGridLines; ++n, ++e) {
            const double d = e * step;
            const double reach = e * size;
            if (!(F.Bottom > a1 + reach || a1 - reach > F.Top))
                break;
            const double below = d + a1;
            const double above = A0 + F.Top - d;
            for (const auto& [row, sign] : {std::pair{below, -1.0}, std::pair{above, 1.0}}) {
                const int y = Pixel(row);
                if (!F.GridInPlot || (y >= F.Top - 1 && y <= F.Bottom + 1))
                    visit(y, sign * e, sign < 0 ? a1 + d : a1 - d);
            }
        }
    }

    void AddHorizontalGrid()
    {
        ForEachHorizontalLine([&](int y, double, double) {
            AddLine(TGraphRole::HorizontalGrid, {{L.AX, y}, {F.Right, y}}, clRed, TGraphPen::Dot);
        });
    }

    // The Y labels of the lines inside the picture, at the stride their height allows; the
    // label row is the line's, as the form has it one pixel under the line above the axis.
    void CollectYLabels()
    {
        if (!G.ShowScale)
            return;
        const double pitch = std::fabs(static_cast<double>(G.YGridStep) * YS);
        double stride = 1;
        while (stride * pitch < TextHeight + 1 && stride < 1e12)
            stride = NextStride(stride);
        ForEachHorizontalLine([&](int y, double e, double labelRow) {
            if (OnStride(e, stride) && y >= F.Top && y <= F.Bottom)
                YLabels.push_back({e, labelRow, Label(e, G.YGridStep)});
        });
    }

    // Each Y label ends a gap left of its axis, or of the plot's edge when the axis lies
    // beyond it, and is centred on its line; each X label is centred under its line at the
    // plot's foot. Of the X labels every k-th is kept, the least k at which they stand a gap
    // apart; then a label that touches the "0", a title or a label kept before it, or that
    // does not lie wholly on the picture, is left out.
    void PlaceLabels(std::size_t at)
    {
        const TTextBox picture{0, 0, F.Width - 1, F.Height - 1};
        std::vector<TTextBox> kept;
        for (const TGraphPrimitive& p : L.Primitives)
            if (const auto* t = std::get_if<TGraphText>(&p);
                t && (t->Role == TGraphRole::Zero || t->Role == TGraphRole::Title))
                kept.push_back(Box(*t));

        std::vector<TGraphPrimitive> labels;
        auto keep = [&](TGraphText text, int gapX) {
            const TTextBox box = Box(text);
            if (!box.Inside(picture))
                return;
            for (const TTextBox& k : kept)
                if (box.Touches(k, gapX, 0))
                    return;
            kept.push_back(box);
            labels.emplace_back(std::move(text));
        };
        for (const TGraphText& t : XLabelTexts())
            keep(t, LabelGap);
        const int anchor = std::clamp(L.AX, L.Left, F.Right);
        for (const TLabelPlace& p : YLabels) {
            const int x = std::max(0, anchor - AxisGap - Width(p.Text, TGraphFont::Normal));
            keep(TGraphText{TGraphRole::Label, {x, Pixel(p.Line - TextHeight / 2)}, p.Text, Ink(clBlack)}, 0);
        }
        L.Primitives.insert(L.Primitives.begin() + static_cast<std::ptrdiff_t>(at), labels.begin(), labels.end());
    }

    TGraphText XLabelAt(const TLabelPlace& p) const
    {
        const int x = Pixel(p.Line) - Width(p.Text, TGraphFont::Normal) / 2;
        return TGraphText{TGraphRole::Label, {x, F.Bottom - TextHeight}, p.Text, Ink(clBlack)};
    }

    std::vector<TGraphText> XLabelTexts() const
    {
        const TTextBox picture{0, 0, F.Width - 1, F.Height - 1};
        for (double stride = 1;; stride = NextStride(stride)) {
            std::vector<TGraphText> texts;
            for (const TLabelPlace& p : XLabels)
                if (OnStride(p.E, stride)) {
                    TGraphText t = XLabelAt(p);
                    if (Box(t).Inside(picture))
                        texts.push_back(std::move(t));
                }
            bool apart = true;
            for (std::size_t k = 1; k < texts.size() && apart; ++k)
                apart = !Box(texts[k - 1]).Touches(Box(texts[k]), LabelGap, 0);
            if (apart || texts.size() < 2 || stride > 1e12)
                return texts;
        }
    }

    void AddAxes()
    {
        const int ax = L.AX;
        const int ay = L.AY;
        AddLine(TGraphRole::Axis, {{ax, F.Top}, {ax, F.Bottom}}, clBlack, TGraphPen::Solid);
        AddLine(TGraphRole::Axis, {{ax, ay}, {F.Right, ay}}, clBlack, TGraphPen::Solid);
        AddLine(TGraphRole::Arrow, {{ax - 3, F.Top + 5}, {ax, F.Top}, {ax + 4, F.Top + 5}}, clBlack,
                TGraphPen::Solid);
        AddLine(TGraphRole::Arrow,
                {{F.Right - 5, Pixel(A0 + F.Top - 3)}, {F.Right, ay}, {F.Right - 6, Pixel(A0 + F.Top + 4)}},
                clBlack, TGraphPen::Solid);
    }

    void AddTitles()
    {
        const int yWidth = Width(G.YTitle, TGraphFont::Normal);
        AddText(TGraphRole::Title, std::max(F.TitleLeft, L.AX - yWidth - 4), F.Top, G.YTitle, clNavy);
        const int xWidth = Width(G.XTitle, TGraphFont::Normal);
        // Under an axis at the foot of the plot (curves from 0 up) the title would be cut off
        // or run into the caption: it goes above the axis instead.
        const int below = Pixel(A0 + F.Top + 5);
        const int y = below + TextHeight <= F.Bottom ? below : Pixel(A0 + F.Top - 5) - TextHeight;
        AddText(TGraphRole::Title, F.Right - xWidth, y, G.XTitle, clNavy);
    }

    // Centred under the plot, clear of everything drawn above it.
    void AddCaption(const std::string& caption)
    {
        const int width = Width(caption, TGraphFont::Caption);
        int top = F.Bottom + 20;
        for (const TGraphPrimitive& p : L.Primitives)
            if (const auto* t = std::get_if<TGraphText>(&p))
                top = std::max(top, Box(*t).Y1 + 1 + LabelGap);
        AddText(TGraphRole::Caption, (F.Right - width - 140) / 2 + 140, top, caption, clBlack, TGraphFont::Caption);
    }

    const TGraphState& G;
    const TFrame F;
    const TTextWidth& Measure;
    const TTextHeight& MeasureHeight;
    const TCancelled Cancelled;
    TGraphLayout L;
    int TextHeight = 12;
    int AxisGap = 3;
    int LabelGap = 6;
    double XS = 0;
    double YS = 0;
    double OX = 0;
    double OY = 0;
    double A0 = 0; // YMax·YScale, the axis row less the plot's top
    double AXReal = 0;
    std::vector<TLabelPlace> XLabels;
    std::vector<TLabelPlace> YLabels;
};

} // namespace

TGraphLayout LayoutScreen(const TGraphState& graph, int width, int height, const TTextWidth& textWidth,
                          const TTextHeight& textHeight, const TCancelled& cancelled)
{
    TFrame frame;
    frame.Width = width;
    frame.Height = height;
    frame.Left = width / 10;
    frame.Top = 0;
    frame.Right = width;
    frame.Bottom = height;
    frame.YSpan = height - 1;
    frame.TitleLeft = 0;
    frame.LabelDigits = 3;
    frame.Screen = true;
    return TLayoutBuilder(graph, frame, textWidth, textHeight, cancelled).Build(nullptr);
}

TGraphLayout LayoutPage(const TGraphState& graph, int pageWidth, int pageHeight, bool landscape,
                        const std::string& caption, const TTextWidth& textWidth, const TTextHeight& textHeight,
                        int dotsPerInch)
{
    TFrame frame;
    frame.Width = pageWidth;
    frame.Height = pageHeight;
    frame.Left = 240;
    frame.Top = 140;
    frame.Right = pageWidth - 150;
    // A portrait page keeps the plot in the proportions of a landscape one.
    frame.Bottom = landscape ? pageHeight - 200
                             : static_cast<int>(static_cast<std::int64_t>(pageWidth) * 100 / 169 - 140);
    frame.YSpan = frame.Bottom - 140;
    frame.TitleLeft = 140;
    frame.LabelDigits = 8;
    frame.Screen = false;
    frame.GridInPlot = true;
    // A tenth of a millimetre for the grid, four for curves and axes.
    frame.ThinPen = std::max(1, static_cast<int>(std::lround(dotsPerInch / 254.0)));
    return TLayoutBuilder(graph, frame, textWidth, textHeight).Build(&caption);
}

std::string CursorValues(const TGraphLayout& layout, int x, int y)
{
    if (!layout.Scaled)
        return FormatReadout(layout.XMin, layout.YMax);
    return FormatReadout(static_cast<double>(x - layout.Left) / layout.XScale + layout.XMin,
                         layout.YMax - static_cast<double>(y) / layout.YScale);
}
