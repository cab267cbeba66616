/*
 * Defines the summing junction block: an image, two input ports and an output on its form, a face
 * showing the sigma sign, and the kind that creates it. OutputOfRun binds OutputValue, which adds
 * the inputs from InputBase onward.
 */
#include "blocks/Tsummingjunction.h"

#include <iterator>

#include "blocks/SignalBlockSupport.h"

namespace {

const TFormPart SummingJunctionParts[] = {
    ImagePart(12, fdKeep, 30, 30),
    InputPart(&TSummingJunction::Input, "Input", 0, 0),
    InputPart(&TSummingJunction::Input2, "Input2", 0, 16),
    OutputPart(&TSummingJunction::Output, "Output", 40, 8),
};

// The symbol font of the form drew a capital sigma for "S"; the text is the sigma itself.
const TJunctionFace Face{"Sigma", "Σ", 20, 2, 18, 25};

} // namespace

const TFormData SummingJunctionForm{.Parent = &StaticForm, .ObjectName = "SummingJunction",
                                    .Parts = SummingJunctionParts,
                                    .PartCount = static_cast<int>(std::size(SummingJunctionParts))};

const TElementKind SummingJunctionKind{"TSummingJunction", "SummingJunction", &NewElement<TSummingJunction>,
                                       &SummingJunctionForm};

TSummingJunction::TSummingJunction(TScheme& scheme) : TJunction(scheme, Face) {}

TValue TSummingJunction::OutputOfRun()
{
    return TValue(this, &TSummingJunction::OutputValue);
}

double TSummingJunction::OutputValue()
{
    // Starts at 0.0, so a run with no inputs yields 0. The count is taken from RunInputCount on
    // every call.
    double sum = 0.0;
    for (int j = 0; j < RunInputCount(); ++j)
        sum += StaticInputValue(*this, InputBase + j);
    return sum;
}
