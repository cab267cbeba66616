#include "framework/TDynamic.h"

#include <iterator>

#include "framework/TScheme.h"

namespace {
const TFormPart DynamicParts[] = {
    ImagePart(8, fdKeep),
    OutputPart(&TDynamic::Output, "Output", 64, 20),
    InputPart(&TDynamic::Input, "Input", 0, 20),
};
} // namespace

const TFormData DynamicForm{.Parent = &BaseElementForm, .ObjectName = "Dynamic", .Parts = DynamicParts,
                          .PartCount = static_cast<int>(std::size(DynamicParts))};

TDynamic::TDynamic(TScheme& scheme) : TBaseElement(scheme)
{
    Scheme.DynamicBlocks.Add(this);
}

TDynamic::~TDynamic()
{
    Scheme.DynamicBlocks.Remove(this);
}

int TDynamic::GetOrder()
{
    return 0;
}

matrix TDynamic::GetA()
{
    return matrix();
}

matrix TDynamic::GetB()
{
    return matrix();
}

matrix TDynamic::GetC()
{
    return matrix();
}

matrix TDynamic::GetD()
{
    return matrix();
}

double TDynamic::GetInitialState(int)
{
    return 0.0;
}
