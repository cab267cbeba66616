#include "blocks/Tdivideningjunction.h"

#include <iterator>

#include "blocks/SignalBlockSupport.h"
#include "blocks/Tjunction.h"

namespace {

const TFormPart DivideningJunctionParts[] = {
    ImagePart(12, fdKeep, 30, 30),
    InputPart(&TDivideningJunction::Input, "Input", 0, 0),
    InputPart(&TDivideningJunction::Input2, "Input2", 0, 16),
    OutputPart(&TDivideningJunction::Output, "Output", 40, 8),
};

const TJunctionFace Face{"Divid", "/", 23, 3, 7, 25};

} // namespace

const TFormData DivideningJunctionForm{.Parent = &StaticForm, .ObjectName = "DivideningJunction",
                                       .Parts = DivideningJunctionParts,
                                       .PartCount = static_cast<int>(std::size(DivideningJunctionParts))};

const TElementKind DivideningJunctionKind{"TDivideningJunction", "DivideningJunction",
                                          &NewElement<TDivideningJunction>, &DivideningJunctionForm};

TDivideningJunction::TDivideningJunction(TScheme& scheme) : TStatic(scheme)
{
    MakeJunctionFace(*this, Face, Shape, Divid);
}

void TDivideningJunction::SetSelected(bool v)
{
    TStatic::SetSelected(v);
    ShowJunctionSelected(*Shape, *Divid, v);
}

TValue TDivideningJunction::GetOutputValue()
{
    return TValue(this, &TDivideningJunction::OutputValue);
}

// The bias keeps a divisor of 0 finite (1000 times the dividend); schemes are tuned to it.
// A divisor of exactly -0.001 gives no finite value, and the run ends on it with a message.
double TDivideningJunction::OutputValue()
{
    return StaticInputValue(*this, InputBase) / (StaticInputValue(*this, InputBase + 1) + 0.001);
}
