#include "blocks/SignalBlocks.h"

#include "blocks/SignalBlockSupport.h"
#include "blocks/Tabs.h"
#include "blocks/Tangel.h"
#include "blocks/Tconst.h"
#include "blocks/Tdeadband.h"
#include "blocks/Tdeadlimit.h"
#include "blocks/Tdisplay.h"
#include "blocks/Tdivideningjunction.h"
#include "blocks/Tgain.h"
#include "blocks/Tgisteresis.h"
#include "blocks/Tgpsp.h"
#include "blocks/Tgri.h"
#include "blocks/Tintegrator.h"
#include "blocks/Tlimit.h"
#include "blocks/Tmultiplyingjunction.h"
#include "blocks/Tpilao.h"
#include "blocks/Tpilap.h"
#include "blocks/Tramp.h"
#include "blocks/Trelay.h"
#include "blocks/Tsacos.h"
#include "blocks/Tsasin.h"
#include "blocks/Tsatan.h"
#include "blocks/Tscos.h"
#include "blocks/Tscosh.h"
#include "blocks/Tsexp.h"
#include "blocks/Tsinusoid.h"
#include "blocks/Tsinv.h"
#include "blocks/Tslg.h"
#include "blocks/Tsln.h"
#include "blocks/Tssign.h"
#include "blocks/Tssin.h"
#include "blocks/Tssinh.h"
#include "blocks/Tssqrt.h"
#include "blocks/Tstan.h"
#include "blocks/Tstanh.h"
#include "blocks/Tstep.h"
#include "blocks/Tsummingjunction.h"
#include "blocks/Tsver.h"
#include "blocks/Tsyncgpn.h"
#include "blocks/Ttransferfunction.h"
#include "blocks/Ttrap.h"
#include "blocks/Ttreu.h"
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
    &GRIKind,
    &TrapKind,
    &TreuKind,
    &AngelKind,
    &PilaPKind,
    &PilaOKind,
    &LimitKind,
    &DeadBandKind,
    &RelayKind,
    &DeadLimitKind,
    &GisteresisKind,
    &AbsKind,
    &SInvKind,
    &SVerKind,
    &SSignKind,
    &ssinKind,
    &ScosKind,
    &StanKind,
    &SasinKind,
    &SacosKind,
    &SatanKind,
    &SsinhKind,
    &ScoshKind,
    &StanhKind,
    &SexpKind,
    &SlnKind,
    &SlgKind,
    &SsqrtKind,
    &SyncGPNKind,
    &DisplayKind,
};

const int SignalBlockKindCount = static_cast<int>(sizeof(SignalBlockKinds) / sizeof(SignalBlockKinds[0]));

void RegisterSignalBlockKinds(TElementKinds& kinds)
{
    kinds.RegisterKinds(SignalBlockKinds, SignalBlockKindCount);
}

std::string CheckSignalBlocksBeforeRun(TScheme& scheme)
{
    for (TBaseElement* element : scheme.Elements) {
        std::string reason = element->CheckBeforeRun();
        if (!reason.empty())
            return reason;
    }
    return {};
}
