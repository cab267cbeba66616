// libFuzzer target: any bytes as "graf.grp", read, ranged and laid out for screen and page.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "viewer/TGraphFile.h"
#include "viewer/TGraphPicture.h"
#include "viewer/TGraphState.h"

namespace {

int Width(const std::string& text, TGraphFont) { return static_cast<int>(text.size()) * 6; }

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TGraphFile file = ParseGraphFile(bytes);
    Require(file.Data.size() * 4 + 12 <= size + 12);
    TGraphState graph;
    LoadGraph(graph, std::move(file));
    Require(RangeIsDrawable(graph.XMin, graph.XMax) && RangeIsDrawable(graph.YMin, graph.YMax));
    Require(graph.XGridStep > 0 && std::isfinite(graph.XGridStep));
    Require(graph.YGridStep > 0 && std::isfinite(graph.YGridStep));
    LayoutScreen(graph, 294, 198, Width);
    LayoutPage(graph, 4800, 6600, false, graph.CaptionText, Width);
    LayoutPage(graph, 6600, 4800, true, graph.CaptionText, Width);
    return 0;
}
