/*
 * Registers the "SSign" function block, which maps its input to its sign.
 */
#include "blocks/Tssign.h"

namespace {

double Apply(double x)
{
    if (x > 0.0)
        return 1.0;
    if (x < 0.0)
        return -1.0;
    // Zero comes back unchanged, so -0.0 keeps its sign, and NaN fails both tests and passes
    // through.
    return x;
}

const TPictureData SSignPicture = FunctionPicture("sign");
const TOneInputParts SSignParts = OneInputParts(&SSignPicture);

} // namespace

const TFormData SSignForm = OneInputForm("SSign", SSignParts);

const TElementKind SSignKind{"TSSign", "SSign", &NewElement<TSSign>, &SSignForm};

TSSign::TSSign(TScheme& scheme) : TFunctionBlock(scheme, &Apply) {}
