#include "framework/TInfoConnection.h"

#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"

TInfoConnection::TInfoConnection(TInfoOutput* source, TInfoInput* dest) : Source(source), Dest(dest)
{
    Source->Inputs.Add(Dest);
}

TInfoConnection::~TInfoConnection()
{
    Source->Inputs.Remove(Dest);
}
