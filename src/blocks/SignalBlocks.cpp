#include "blocks/SignalBlocks.h"

#include "blocks/Tconst.h"
#include "blocks/Tdivideningjunction.h"
#include "blocks/Tgain.h"
#include "blocks/Tgpsp.h"
#include "blocks/Tintegrator.h"
#include "blocks/Tmultiplyingjunction.h"
#include "blocks/Tramp.h"
#include "blocks/Tsinusoid.h"
#include "blocks/Tstep.h"
#include "blocks/Tsummingjunction.h"
#include "blocks/Ttransferfunction.h"
#include "framework/TScheme.h"

const TElementKind* const SignalBlockKinds[] = {
    &SinusoidKind,
    &StepKind,
    &RampKind,
    &ConstKind,
    &GPSPKind,
    &GainKind,
    &SummingJunctionKind,
    &MultiplyingJunctionKind,
    &DivideningJunctionKind,
    &IntegratorKind,
    &TransferFunctionKind,
};

const int SignalBlockKindCount = static_cast<int>(sizeof(SignalBlockKinds) / sizeof(SignalBlockKinds[0]));

void RegisterSignalBlockKinds(TElementKinds& kinds)
{
    kinds.RegisterKinds(SignalBlockKinds, SignalBlockKindCount);
}

std::string CheckSignalBlocksBeforeRun(TScheme& scheme)
{
    for (TBaseElement* element : scheme.Elements) {
        std::string reason;
        if (auto* tf = dynamic_cast<TTransferFunction*>(element))
            reason = tf->CheckBeforeRun();
        else if (auto* gpsp = dynamic_cast<TGPSP*>(element))
            reason = gpsp->CheckBeforeRun();
        if (!reason.empty())
            return reason;
    }
    return {};
}
