/*
 * Registers the "Slg" one-input function block, whose Apply returns std::log10 of its input; the
 * face reads lg.
 */
#include "blocks/Tslg.h"

#include <cmath>

namespace {

double Apply(double x)
{
    return std::log10(x);
}

const TPictureData SlgPicture = FunctionPicture("lg");
const TOneInputParts SlgParts = OneInputParts(&SlgPicture);

} // namespace

const TFormData SlgForm = OneInputForm("Slg", SlgParts);

const TElementKind SlgKind{"TSlg", "Slg", &NewElement<TSlg>, &SlgForm};

TSlg::TSlg(TScheme& scheme) : TFunctionBlock(scheme, &Apply) {}
