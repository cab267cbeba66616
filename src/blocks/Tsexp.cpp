/*
 * Registers the "Sexp" one-input function block, whose Apply returns std::exp of its input; the
 * face reads exp.
 */
#include "blocks/Tsexp.h"

#include <cmath>

namespace {

double Apply(double x)
{
    return std::exp(x);
}

const TPictureData SexpPicture = FunctionPicture("exp");
const TOneInputParts SexpParts = OneInputParts(&SexpPicture);

} // namespace

const TFormData SexpForm = OneInputForm("Sexp", SexpParts);

const TElementKind SexpKind{"TSexp", "Sexp", &NewElement<TSexp>, &SexpForm};

TSexp::TSexp(TScheme& scheme) : TFunctionBlock(scheme, &Apply) {}
