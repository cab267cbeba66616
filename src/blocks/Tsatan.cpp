/*
 * Registers the "Satan" one-input function block, whose Apply passes its input to std::atan; the
 * face is labelled atan.
 */
#include "blocks/Tsatan.h"

#include <cmath>

namespace {

double Apply(double x)
{
    return std::atan(x);
}

const TPictureData SatanPicture = FunctionPicture("atan");
const TOneInputParts SatanParts = OneInputParts(&SatanPicture);

} // namespace

const TFormData SatanForm = OneInputForm("Satan", SatanParts);

const TElementKind SatanKind{"TSatan", "Satan", &NewElement<TSatan>, &SatanForm};

TSatan::TSatan(TScheme& scheme) : TFunctionBlock(scheme, &Apply) {}
