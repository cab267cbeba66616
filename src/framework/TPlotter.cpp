#include "framework/TPlotter.h"

#include <iterator>

namespace {
const TFormPart PlotterParts[] = {
    ImagePart(10, fdKeep, 40, 26),
    InputPart(&TPlotter::Input, "Input", fdKeep, 6),
};
} // namespace

const TFormData PlotterForm{.Parent = &ConsumerForm, .ObjectName = "Plotter", .Parts = PlotterParts,
                            .PartCount = static_cast<int>(std::size(PlotterParts))};

const TElementKind PlotterKind{"TPlotter", "Plotter", &NewElement<TPlotter>, &PlotterForm};
