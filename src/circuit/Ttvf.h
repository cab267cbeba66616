#pragma once
#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"

// A voltage-to-frequency converter: the input is the resistance Ru between U1 and U2; each
// of the six outputs is a pulse EMF of amplitude A1 behind Rg, from ConnectorK_ to
// ConnectorK, the gating pattern of a three-phase bridge whose frequency is k times the
// input voltage (50 Hz below 1 V). Model type 0 gives pulses of half a period, 1 of a third.
class TTvf : public TBaseElement {
public:
    explicit TTvf(TScheme& scheme);

    void PrepareSimulation() override;
    const TBranchTemplate* GetBranches() override;
    std::string CheckBeforeRun() override;
    bool CallbacksReadOnlyBranchNodes() const override { return true; }
    bool CallbacksHeldWithinModelTime() const override { return true; }

    double InputVoltage();
    // At the first pulse read of each model time: frequency, phase and the six outputs.
    void Update();
    // The output of pair K + 1; refreshed once per model time, so the dump reads 0.
    template <int K>
    double PulseEmf();
    double OutputConductance();
    double InputConductance();

    TConnector* Connector1 = nullptr;
    TConnector* Connector1_ = nullptr;
    TConnector* Connector2 = nullptr;
    TConnector* Connector2_ = nullptr;
    TConnector* Connector3 = nullptr;
    TConnector* Connector3_ = nullptr;
    TConnector* Connector4 = nullptr;
    TConnector* Connector4_ = nullptr;
    TConnector* Connector5 = nullptr;
    TConnector* Connector5_ = nullptr;
    TConnector* Connector6 = nullptr;
    TConnector* Connector6_ = nullptr;
    TConnector* U1 = nullptr;
    TConnector* U2 = nullptr;
    int WholeK = 0;
    double PulsePeriod = 0.0;
    double AngularFrequency = 0.0;
    double Amplitude = 0.0;
    double PulseWidth = 0.0;
    // The fraction of the period, accumulated from the frequency of every step.
    double Phase = 0.0;
    double UpdateTime = -1.0;
    double PulseOn[6] = {};
    double WindowStart[6] = {};
};

template <int K>
double TTvf::PulseEmf()
{
    Update();
    return PulseOn[K];
}

extern const TFormData TvfForm;
extern const TElementKind TvfKind;
