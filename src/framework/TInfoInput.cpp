#include "framework/TInfoInput.h"

#include "framework/TInfoConnection.h"
#include "framework/TScheme.h"

TInfoInput::TInfoInput(TBaseElement& owner) : TInfoConnector(owner)
{
    Scheme().AllInputs.Add(this);
}

TInfoInput::~TInfoInput()
{
    SetSource(nullptr);
    Scheme().AllInputs.Remove(this);
}

TInfoOutput* TInfoInput::GetSource() const
{
    return Link ? Link->Source : nullptr;
}

void TInfoInput::SetSource(TInfoOutput* output)
{
    delete Link;
    Link = nullptr;
    if (output)
        Link = new TInfoConnection(output, this);
}
