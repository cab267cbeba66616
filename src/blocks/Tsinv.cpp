/*
 * Registers the "SInv" one-input function block, whose Apply returns its input negated; the face
 * is labelled -X.
 */
#include "blocks/Tsinv.h"

namespace {

double Apply(double x)
{
    return -x;
}

const TPictureData SInvPicture = FunctionPicture("-X");
const TOneInputParts SInvParts = OneInputParts(&SInvPicture);

} // namespace

const TFormData SInvForm = OneInputForm("SInv", SInvParts);

const TElementKind SInvKind{"TSInv", "SInv", &NewElement<TSInv>, &SInvForm};

TSInv::TSInv(TScheme& scheme) : TFunctionBlock(scheme, &Apply) {}
