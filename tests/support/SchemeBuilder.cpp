#include "SchemeBuilder.h"

#include <vector>

#include "framework/TConnector.h"
#include "framework/TElectricLine.h"
#include "framework/TInfoInput.h"

TElectricLine* ConnectTerminals(TConnector* a, TConnector* b)
{
    std::vector<TElectricLine*> chain;
    const TPoint from = a->GetLink();
    if (!TElectricLine::CreateChain(a->Scheme(), from, b->GetLink(), &chain))
        return nullptr;
    const bool aAtFront = TElectricLine::FrontEndsAt(chain, from);
    TElectricLine* atA = aAtFront ? chain.front() : chain.back();
    TElectricLine* atB = aAtFront ? chain.back() : chain.front();
    a->ConnectTo(atA);
    b->ConnectTo(atB);
    return atA;
}

void LinkPins(TInfoOutput* output, TInfoInput* input)
{
    input->SetSource(output);
}
