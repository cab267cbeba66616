/*
 * Registers the "Scos" one-input function block, whose Apply returns std::cos of its input; the
 * face reads cos.
 */
#include "blocks/Tscos.h"

#include <cmath>

namespace {

double Apply(double x)
{
    return std::cos(x);
}

const TPictureData ScosPicture = FunctionPicture("cos");
const TOneInputParts ScosParts = OneInputParts(&ScosPicture);

} // namespace

const TFormData ScosForm = OneInputForm("Scos", ScosParts);

const TElementKind ScosKind{"TScos", "Scos", &NewElement<TScos>, &ScosForm};

TScos::TScos(TScheme& scheme) : TFunctionBlock(scheme, &Apply) {}
