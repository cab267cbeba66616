#include "framework/ElementModel.h"

#include "framework/TBaseElement.h"
#include "framework/TConsumer.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "framework/TProducer.h"
#include "framework/TScheme.h"
#include "simulation/TSimulator.h"

double ParamValue(TBaseElement& element, const char* name)
{
    const TParameter* parameter = element.FindParam(name);
    return parameter ? parameter->Value : 0.0;
}

double StepOf(const TBaseElement& element)
{
    return element.Scheme.Simulator().h;
}

double ModelTimeOf(const TBaseElement& element)
{
    return element.Scheme.Simulator().ModelTime;
}

double ConsumerInputOf(const TBaseElement& element, int row)
{
    const matrix& inputs = element.Scheme.Simulator().ConsumerInputs;
    if (!inputs.HasRow(row))
        return 0.0;
    return inputs.base[row].GetValue();
}

double StartInputOf(const TConsumer& consumer)
{
    const TInfoInput* input = consumer.Input;
    const TInfoOutput* source = input && input->IsConnected() ? input->GetSource() : nullptr;
    auto* producer = source ? dynamic_cast<TProducer*>(source->GetElement()) : nullptr;
    return producer ? producer->GetOutputValue().GetValue() : 0.0;
}
