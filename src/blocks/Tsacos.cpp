/*
 * Registers the "Sacos" one-input function block, whose Apply passes its input to std::acos; the
 * face is labelled acos.
 */
#include "blocks/Tsacos.h"

#include <cmath>

namespace {

double Apply(double x)
{
    return std::acos(x);
}

const TPictureData SacosPicture = FunctionPicture("acos");
const TOneInputParts SacosParts = OneInputParts(&SacosPicture);

} // namespace

const TFormData SacosForm = OneInputForm("Sacos", SacosParts);

const TElementKind SacosKind{"TSacos", "Sacos", &NewElement<TSacos>, &SacosForm};

TSacos::TSacos(TScheme& scheme) : TFunctionBlock(scheme, &Apply) {}
