#include "blocks/Tabs.h"

namespace {

double Apply(double x)
{
    return x >= 0.0 ? x : -x;
}

const TPictureData AbsPicture = FunctionPicture("abs");
const TOneInputParts AbsParts = OneInputParts(&AbsPicture);

} // namespace

const TFormData AbsForm = OneInputForm("Abs", AbsParts);

const TElementKind AbsKind{"TAbs", "Abs", &NewElement<TAbs>, &AbsForm};

TAbs::TAbs(TScheme& scheme) : TFunctionBlock(scheme, &Apply) {}
