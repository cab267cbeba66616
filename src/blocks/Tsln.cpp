/*
 * Registers the "Sln" one-input function block, whose Apply returns std::log of its input; the
 * face reads ln.
 */
#include "blocks/Tsln.h"

#include <cmath>

namespace {

double Apply(double x)
{
    return std::log(x);
}

const TPictureData SlnPicture = FunctionPicture("ln");
const TOneInputParts SlnParts = OneInputParts(&SlnPicture);

} // namespace

const TFormData SlnForm = OneInputForm("Sln", SlnParts);

const TElementKind SlnKind{"TSln", "Sln", &NewElement<TSln>, &SlnForm};

TSln::TSln(TScheme& scheme) : TFunctionBlock(scheme, &Apply) {}
