/*
 * Registers the "Ssinh" one-input function block, whose Apply passes its input to std::sinh; the
 * face reads sinh.
 */
#include "blocks/Tssinh.h"

#include <cmath>

namespace {

double Apply(double x)
{
    return std::sinh(x);
}

const TPictureData SsinhPicture = FunctionPicture("sinh");
const TOneInputParts SsinhParts = OneInputParts(&SsinhPicture, -1);

} // namespace

const TFormData SsinhForm = OneInputForm("Ssinh", SsinhParts);

const TElementKind SsinhKind{"TSsinh", "Ssinh", &NewElement<TSsinh>, &SsinhForm};

TSsinh::TSsinh(TScheme& scheme) : TFunctionBlock(scheme, &Apply) {}
