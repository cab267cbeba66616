/*
 * Defines the multiplying junction block: its form holds an image, two input ports and an output,
 * its face shows a "*" sign, and its kind lets the scheme create it. During a run, OutputOfRun
 * returns a TValue bound to OutputValue, which multiplies the inputs.
 */
#include "blocks/Tmultiplyingjunction.h"

#include <iterator>

#include "blocks/SignalBlockSupport.h"

namespace {

const TFormPart MultiplyingJunctionParts[] = {
    ImagePart(12, fdKeep, 30, 30),
    InputPart(&TMultiplyingJunction::Input, "Input", 0, 0),
    InputPart(&TMultiplyingJunction::Input2, "Input2", 0, 16),
    OutputPart(&TMultiplyingJunction::Output, "Output", 40, 8),
};

const TJunctionFace Face{"Multi", "*", 22, 3, 18, 25};

} // namespace

const TFormData MultiplyingJunctionForm{.Parent = &StaticForm, .ObjectName = "MultiplyingJunction",
                                        .Parts = MultiplyingJunctionParts,
                                        .PartCount = static_cast<int>(std::size(MultiplyingJunctionParts))};

const TElementKind MultiplyingJunctionKind{"TMultiplyingJunction", "MultiplyingJunction",
                                           &NewElement<TMultiplyingJunction>, &MultiplyingJunctionForm};

TMultiplyingJunction::TMultiplyingJunction(TScheme& scheme) : TJunction(scheme, Face) {}

TValue TMultiplyingJunction::OutputOfRun()
{
    return TValue(this, &TMultiplyingJunction::OutputValue);
}

double TMultiplyingJunction::OutputValue()
{
    // Starts at 1.0, the empty product, so a run with no inputs yields 1 rather than 0.
    double product = 1.0;
    for (int j = 0; j < RunInputCount(); ++j)
        product *= StaticInputValue(*this, InputBase + j);
    return product;
}
