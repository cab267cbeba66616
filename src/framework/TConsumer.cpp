#include "framework/TConsumer.h"

#include <iterator>

#include "framework/TScheme.h"

namespace {
const TFormPart ConsumerParts[] = {
    ImagePart(8, fdKeep, 41, 41),
    InputPart(&TConsumer::Input, "Input", 0, 12),
};
} // namespace

const TFormData ConsumerForm{.Parent = &BaseElementForm, .ObjectName = "Consumer", .Parts = ConsumerParts,
                          .PartCount = static_cast<int>(std::size(ConsumerParts))};

TConsumer::TConsumer(TScheme& scheme) : TBaseElement(scheme)
{
    Scheme.Consumers.Add(this);
}

TConsumer::~TConsumer()
{
    Scheme.Consumers.Remove(this);
}

int TConsumer::ConsumerRow() const
{
    return Scheme.Consumers.IndexOf(this);
}
