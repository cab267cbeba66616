/*
 * Registers the "ssin" one-input function block, whose Apply returns std::sin of its input; the
 * face reads sin.
 */
#include "blocks/Tssin.h"

#include <cmath>

namespace {

double Apply(double x)
{
    return std::sin(x);
}

const TPictureData ssinPicture = FunctionPicture("sin");
const TOneInputParts ssinParts = OneInputParts(&ssinPicture);

} // namespace

const TFormData ssinForm = OneInputForm("ssin", ssinParts);

const TElementKind ssinKind{"Tssin", "ssin", &NewElement<Tssin>, &ssinForm};

Tssin::Tssin(TScheme& scheme) : TFunctionBlock(scheme, &Apply) {}
