#include "blocks/Tconst.h"

#include <iterator>

#include "blocks/TBlockLabel.h"
#include "blocks/TBlockShape.h"
#include "framework/TInfoOutput.h"

namespace {

const TParamDef ConstParams[] = {
    {"Значение константы", "K", nullptr, 1.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TFormPart ConstParts[] = {
    ImagePart(10, fdKeep, 26, 24),
    OutputPart(&TConst::Output, "Output", 25, -7),
};

} // namespace

const TFormData ConstForm{.Parent = &ProducerForm, .ObjectName = "Const", .Parts = ConstParts,
                          .PartCount = static_cast<int>(std::size(ConstParts))};

const TElementKind ConstKind{"TConst", "Const", &NewElement<TConst>, &ConstForm};

TConst::TConst(TScheme& scheme)
    : TFramedValueBlock(scheme), RectShape(new TBlockShape(*this, "RectShape", 10, 0, 26, 24)),
      NumLabel(new TBlockLabel(*this, "NumLabel", 19, 5, 10, 17, "1"))
{
    RefParamDefs = ConstParams;
}

TValue TConst::GetOutputValue()
{
    return TValue(this, &TConst::OutputValue);
}

double TConst::OutputValue()
{
    return K;
}

void TConst::PlacePins(int)
{
    if (Output->Left() > RectShape->Left() + 2) {
        Output->SetLeft(RectShape->Left() + RectShape->Width());
        SetWidth(Output->Left() + Output->Width());
    }
    SetWidth(RectShape->Left() + RectShape->Width() + Output->Width());
    Output->RedrawConnections();
}
