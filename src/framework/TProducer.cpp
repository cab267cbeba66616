#include "framework/TProducer.h"

#include <iterator>

#include "framework/TScheme.h"

namespace {
const TFormPart ProducerParts[] = {
    ImagePart(0, 0, 41, 41),
    OutputPart(&TProducer::Output, "Output", 40, 12),
};
} // namespace

const TFormData ProducerForm{.Parent = &BaseElementForm, .ObjectName = "Producer", .Parts = ProducerParts,
                          .PartCount = static_cast<int>(std::size(ProducerParts))};

TProducer::TProducer(TScheme& scheme) : TBaseElement(scheme)
{
    Scheme.Producers.Add(this);
}

TProducer::~TProducer()
{
    Scheme.Producers.Remove(this);
}
