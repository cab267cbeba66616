/*
 * Registers the "Stanh" one-input function block, whose Apply passes its input to std::tanh; the
 * face reads tanh.
 */
#include "blocks/Tstanh.h"

#include <cmath>

namespace {

double Apply(double x)
{
    return std::tanh(x);
}

const TPictureData StanhPicture = FunctionPicture("tanh");
const TOneInputParts StanhParts = OneInputParts(&StanhPicture);

} // namespace

const TFormData StanhForm = OneInputForm("Stanh", StanhParts);

const TElementKind StanhKind{"TStanh", "Stanh", &NewElement<TStanh>, &StanhForm};

TStanh::TStanh(TScheme& scheme) : TFunctionBlock(scheme, &Apply) {}
