#include "framework/SchemeBuilder.h"

#include "framework/TConnector.h"
#include "framework/TElectricLine.h"
#include "framework/TInfoInput.h"
#include "framework/TScheme.h"

TElectricLine* ConnectTerminals(TConnector* a, TConnector* b)
{
    auto* line = new TElectricLine(a->Scheme());
    line->Hold(a);
    line->Hold(b);
    return line;
}

void LinkPins(TInfoOutput* output, TInfoInput* input)
{
    input->SetSource(output);
}
