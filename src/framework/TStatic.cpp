#include "framework/TStatic.h"

#include <iterator>

#include "framework/TScheme.h"

namespace {
const TFormPart StaticParts[] = {
    ImagePart(8, fdKeep),
    OutputPart(&TStatic::Output, "Output", 64, 20),
    InputPart(&TStatic::Input, "Input", 0, 20),
};
} // namespace

const TFormData StaticForm{.Parent = &BaseElementForm, .ObjectName = "Static", .Parts = StaticParts,
                          .PartCount = static_cast<int>(std::size(StaticParts))};

TStatic::TStatic(TScheme& scheme) : TBaseElement(scheme)
{
    Scheme.StaticBlocks.Add(this);
}

TStatic::~TStatic()
{
    Scheme.StaticBlocks.Remove(this);
}
