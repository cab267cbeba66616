/*
 * Registers the "Scosh" one-input function block, whose Apply passes its input to std::cosh; the
 * face reads cosh.
 */
#include "blocks/Tscosh.h"

#include <cmath>

namespace {

double Apply(double x)
{
    return std::cosh(x);
}

const TPictureData ScoshPicture = FunctionPicture("cosh");
const TOneInputParts ScoshParts = OneInputParts(&ScoshPicture);

} // namespace

const TFormData ScoshForm = OneInputForm("Scosh", ScoshParts);

const TElementKind ScoshKind{"TScosh", "Scosh", &NewElement<TScosh>, &ScoshForm};

TScosh::TScosh(TScheme& scheme) : TFunctionBlock(scheme, &Apply) {}
