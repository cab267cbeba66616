#include "framework/TInfoOutput.h"

#include "framework/TInfoInput.h"
#include "framework/TScheme.h"

TInfoOutput::TInfoOutput(TBaseElement& owner) : TInfoConnector(owner)
{
    Scheme().AllOutputs.Add(this);
}

TInfoOutput::~TInfoOutput()
{
    while (!Inputs.Empty())
        Inputs.First()->SetSource(nullptr);
    Scheme().AllOutputs.Remove(this);
}

int TInfoOutput::GetXLinkOffset() const
{
    return 12 - 1;
}
