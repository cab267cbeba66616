/*
 * Registers the "Sasin" one-input function block, whose Apply passes its input to std::asin; the
 * face is labelled asin.
 */
#include "blocks/Tsasin.h"

#include <cmath>

namespace {

double Apply(double x)
{
    return std::asin(x);
}

const TPictureData SasinPicture = FunctionPicture("asin");
const TOneInputParts SasinParts = OneInputParts(&SasinPicture);

} // namespace

const TFormData SasinForm = OneInputForm("Sasin", SasinParts);

const TElementKind SasinKind{"TSasin", "Sasin", &NewElement<TSasin>, &SasinForm};

TSasin::TSasin(TScheme& scheme) : TFunctionBlock(scheme, &Apply) {}
