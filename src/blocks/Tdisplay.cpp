#include "blocks/Tdisplay.h"

#include <iterator>

#include "blocks/TBlockLabel.h"
#include "blocks/TBlockShape.h"

namespace {

const TFormPart DisplayParts[] = {
    ImagePart(12, fdKeep, 52, 32),
    InputPart(&TDisplay::Input, "Input", 0, -4),
};

} // namespace

const TFormData DisplayForm{.Parent = &ConsumerForm, .ObjectName = "Display", .Parts = DisplayParts,
                            .PartCount = static_cast<int>(std::size(DisplayParts))};

const TElementKind DisplayKind{"TDisplay", "Display", &NewElement<TDisplay>, &DisplayForm};

TDisplay::TDisplay(TScheme& scheme)
    : TConsumer(scheme), RectShape(new TBlockShape(*this, "RectShape", 12, 0, 52, 32)),
      DisplayLabel(new TBlockLabel(*this, "DisplayLabel", 14, 9, 47, 16, "Дисплей"))
{
    // A fixed box in the system's small sans-serif font.
    DisplayLabel->AutoSize = false;
}

void TDisplay::SetSelected(bool v)
{
    TConsumer::SetSelected(v);
    RectShape->ShowSelected(v);
}
