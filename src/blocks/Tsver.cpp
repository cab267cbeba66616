#include "blocks/Tsver.h"

namespace {

double Apply(double x)
{
    // Near zero the reciprocal is taken as 0, as the block always has.
    if (-1e-07 < x && x < 1e-07)
        return 0.0;
    return 1.0 / x;
}

const TPictureData SVerPicture = FunctionPicture("1/X");
const TOneInputParts SVerParts = OneInputParts(&SVerPicture);

} // namespace

const TFormData SVerForm = OneInputForm("SVer", SVerParts);

const TElementKind SVerKind{"TSVer", "SVer", &NewElement<TSVer>, &SVerForm};

TSVer::TSVer(TScheme& scheme) : TFunctionBlock(scheme, &Apply) {}
