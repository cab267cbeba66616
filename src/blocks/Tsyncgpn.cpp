/*
 * Defines the synchronised sawtooth: a one-input static form, a slope Kr with mV/s, V/s and kV/s
 * gains, and the kind. PrepareSimulation resets the state, and OutputValue updates that state once
 * per new model time.
 */
#include "blocks/Tsyncgpn.h"

#include "blocks/SignalBlockSupport.h"
#include "framework/TRotateableMetafile.h"

namespace {

// A sawtooth restarted by the pulses below it.
const TPictureData SyncGPNPicture{
    40, 27,
    {PicPen(clBlack), PicBrush(clWhite), PicRectangle(0, 0, 40, 27), PicPen(clNavy),
     PicPolyline({{3, 17}, {14, 4}, {14, 17}, {25, 4}, {25, 17}, {36, 4}}), PicPen(clBlack),
     PicPolyline({{3, 24}, {14, 24}, {14, 20}, {15, 20}, {15, 24}, {25, 24}, {25, 20}, {26, 20}, {26, 24}, {37, 24}})}};

const TUnitGain SlopeUnits[] = {
    {"мВ/с", 0.001}, {"В/с", 1.0}, {"кВ/с", 1000.0}, {nullptr, 0.0},
};

const TParamDef SyncGPNParams[] = {
    {"Крутизна ", "Kr", SlopeUnits, 1.0, 1, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TOneInputParts SyncGPNParts = OneInputParts(&SyncGPNPicture);

} // namespace

const TFormData SyncGPNForm = OneInputForm("SyncGPN", SyncGPNParts);

const TElementKind SyncGPNKind{"TSyncGPN", "SyncGPN", &NewElement<TSyncGPN>, &SyncGPNForm};

TSyncGPN::TSyncGPN(TScheme& scheme) : TStatic(scheme)
{
    RefParamDefs = SyncGPNParams;
}

void TSyncGPN::PrepareSimulation()
{
    Kr = ParamValue(*this, "Kr");
    PrevInput = 0.0;
    // With PrevTime at -1, the first evaluation at any time above -1 updates the state.
    PrevTime = -1.0;
    RampValue = 0.0;
    StartTime = 0.0;
}

TValue TSyncGPN::GetOutputValue()
{
    return TValue(this, &TSyncGPN::OutputValue);
}

double TSyncGPN::OutputValue()
{
    const double time = ModelTimeOf(*this);
    // A repeated or earlier time, or a NaN time, returns the stored ramp unchanged.
    if (!(time > PrevTime))
        return RampValue;
    const double x = StaticInputValue(*this, InputBase);
    // Only a rising crossing resets the ramp, and PrevInput starts at 0, so the first evaluation
    // never resets. With Kr = 2, time 1.5 gives 3. If the input then goes from -0.2 to 0.1 at time
    // 2, the output drops to 0, and time 2.5 gives 1.
    if (x >= 0.0 && PrevInput < 0.0) {
        RampValue = 0.0;
        StartTime = time;
    } else {
        RampValue = (time - StartTime) * Kr;
    }
    PrevTime = time;
    PrevInput = x;
    return RampValue;
}
