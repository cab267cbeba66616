#include "framework/TPlotter.h"

#include <iterator>

#include "framework/TRotateableMetafile.h"

namespace {

// A small chart: a frame, two axes with arrowheads and a rising curve.
const TPictureData PlotterPicture{
    40, 26,
    {PicPen(clBlack), PicBrush(clWhite), PicRectangle(0, 0, 40, 26), PicMoveTo(5, 22), PicLineTo(36, 22),
     PicPolyline({{33, 20}, {36, 22}, {33, 24}}), PicMoveTo(5, 22), PicLineTo(5, 3),
     PicPolyline({{3, 6}, {5, 3}, {7, 6}}), PicPen(clBlue),
     PicPolyline({{6, 21}, {10, 16}, {14, 12}, {19, 9}, {25, 7}, {33, 6}})}};

const TFormPart PlotterParts[] = {
    PicturePart(&PlotterPicture, 10, fdKeep),
    InputPart(&TPlotter::Input, "Input", fdKeep, 6),
};
} // namespace

const TFormData PlotterForm{.Parent = &ConsumerForm, .ObjectName = "Plotter", .Parts = PlotterParts,
                            .PartCount = static_cast<int>(std::size(PlotterParts))};

const TElementKind PlotterKind{"TPlotter", "Plotter", &NewElement<TPlotter>, &PlotterForm};
