/*
 * Registers the "Ssqrt" one-input function block, whose Apply passes its input to std::sqrt; the
 * face reads sqrt.
 */
#include "blocks/Tssqrt.h"

#include <cmath>

namespace {

double Apply(double x)
{
    return std::sqrt(x);
}

const TPictureData SsqrtPicture = FunctionPicture("sqrt");
const TOneInputParts SsqrtParts = OneInputParts(&SsqrtPicture);

} // namespace

const TFormData SsqrtForm = OneInputForm("Ssqrt", SsqrtParts);

const TElementKind SsqrtKind{"TSsqrt", "Ssqrt", &NewElement<TSsqrt>, &SsqrtForm};

TSsqrt::TSsqrt(TScheme& scheme) : TFunctionBlock(scheme, &Apply) {}
