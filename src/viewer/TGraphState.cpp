#include "viewer/TGraphState.h"

#include <cmath>
#include <utility>

#include "viewer/NiceStep.h"

float TGraphState::Time(std::int32_t point) const
{
    return Data[static_cast<size_t>(point) * (static_cast<size_t>(Curves) + 1)];
}

float TGraphState::Value(std::int32_t point, std::int32_t curve) const
{
    return Data[static_cast<size_t>(point) * (static_cast<size_t>(Curves) + 1) + 1 + static_cast<size_t>(curve)];
}

const std::string& TGraphState::PanelText() const
{
    return FileMessage.empty() ? CaptionText : FileMessage;
}

bool RangeIsDrawable(float low, float high)
{
    if (!std::isfinite(low) || !std::isfinite(high) || low == high)
        return false;
    return std::isfinite(static_cast<float>(DrawableExtent / (static_cast<double>(high) - low)));
}

namespace {

void RangeX(TGraphState& g)
{
    g.XMin = 0;
    g.XMax = static_cast<float>(static_cast<double>(g.Points - 1) * g.TimeStep);
    // Fewer than two points, or a step that is not positive and finite, leaves no time span.
    if (!(g.XMax > g.XMin) || !RangeIsDrawable(g.XMin, g.XMax))
        g.XMax = 1;
    g.XGridStep = NiceStep(static_cast<double>(g.XMax) - g.XMin);
}

// The smallest and largest finite value, both starting from 0, so the range holds 0.
void ValueRange(TGraphState& g)
{
    g.ValueMin = 0;
    g.ValueMax = 0;
    for (std::int32_t j = 0; j < g.Points; ++j)
        for (std::int32_t i = 0; i < g.Curves; ++i) {
            const float v = g.Value(j, i);
            if (!std::isfinite(v))
                continue;
            if (v < g.ValueMin)
                g.ValueMin = v;
            if (v > g.ValueMax)
                g.ValueMax = v;
        }
    if (g.ValueMin == g.ValueMax) {
        const float d0 = !g.Data.empty() && std::isfinite(g.Data[0]) ? g.Data[0] : 0.0f;
        g.ValueMin = d0 - 1;
        g.ValueMax = d0 + 1;
    }
    if (!RangeIsDrawable(g.ValueMin, g.ValueMax)) {
        g.ValueMin = 0;
        g.ValueMax = 1;
    }
}

// 5% of the range above and below; an end that would overflow float32 stays unpadded.
void RangeY(TGraphState& g)
{
    const double range = static_cast<double>(g.ValueMax) - g.ValueMin;
    g.YGridStep = NiceStep(range);
    const double p = 0.05 * range;
    g.YMax = static_cast<float>(g.ValueMax + p);
    g.YMin = static_cast<float>(g.ValueMin - p);
    if (!std::isfinite(g.YMax))
        g.YMax = g.ValueMax;
    if (!std::isfinite(g.YMin))
        g.YMin = g.ValueMin;
}

} // namespace

void LoadGraph(TGraphState& g, TGraphFile file, const std::string& fileName)
{
    g.FileMessage = GraphFileMessage(file, fileName);
    const bool loaded = file.Status == TGraphFileStatus::Loaded;
    g.Curves = loaded ? file.Curves : 0;
    g.Points = loaded ? file.Points : 0;
    g.TimeStep = loaded ? file.TimeStep : 0;
    g.Data = loaded ? std::move(file.Data) : std::vector<float>();

    RangeX(g);
    ValueRange(g);
    RangeY(g);
    g.DefXMax = g.XMax;
    g.DefXMin = g.XMin;
    g.DefYMax = g.YMax;
    g.DefYMin = g.YMin;
    g.DefXGridStep = g.XGridStep;
    g.DefYGridStep = g.YGridStep;
}

std::uint32_t CurveColour(std::int32_t curve)
{
    const auto shift = static_cast<std::uint32_t>(curve) % 32;
    return (std::uint32_t{64} << shift) & 0x00FFFFFFu;
}
