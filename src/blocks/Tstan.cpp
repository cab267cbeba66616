/*
 * Registers the "Stan" one-input function block, whose Apply returns std::tan of its input; the
 * face reads tan.
 */
#include "blocks/Tstan.h"

#include <cmath>

namespace {

double Apply(double x)
{
    return std::tan(x);
}

const TPictureData StanPicture = FunctionPicture("tan");
const TOneInputParts StanParts = OneInputParts(&StanPicture);

} // namespace

const TFormData StanForm = OneInputForm("Stan", StanParts);

const TElementKind StanKind{"TStan", "Stan", &NewElement<TStan>, &StanForm};

TStan::TStan(TScheme& scheme) : TFunctionBlock(scheme, &Apply) {}
