#pragma once
#include <string>

#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"

// A bipolar junction transistor from catalogue data: two exponential junctions (base to the
// inner collector, base to Emitter), a transport source from the inner collector (internal
// node 0) to Emitter and the collector resistance from there to Collector. It has no model
// types; the junctions' saturation currents are derived once per step, their branch values
// at every evaluation.
class TTransistor : public TBaseElement {
public:
    explicit TTransistor(TScheme& scheme);

    // Derives nothing; refuses catalogue values that give no finite model.
    bool CalculateModel() override;
    void PrepareSimulation() override;
    const TBranchTemplate* GetBranches() override;
    std::string CheckBeforeRun() override;

    double CollectorJunctionVoltage();
    double EmitterJunctionVoltage();
    double CollectorConductance();
    double BcConductance();
    double BcCurrent();
    double BeConductance();
    double BeCurrent();
    double TransportCurrent();
    void Update();

    TConnector* Base = nullptr;
    TConnector* Collector = nullptr;
    TConnector* Emitter = nullptr;
    double JunctionM = 1.5;
    double InverseB = 1.0;
    double Charge = 1.6e-19;
    double Boltzmann = 1.38e-23;
    double Bn = 0.0;
    double Icbo = 0.0;
    double Tnom = 0.0;
    double Twork = 0.0;
    double Icnom = 0.0;
    double Usat = 0.0;
    double PhiT = 0.0;
    double IcboW = 0.0;
    double EmitterLeak = 0.0;
    double CollectorR = 0.0;
    double LowU = 0.0;
    double LowIe = 0.0;
    double LowIc = 0.0;
    double Unom = 0.0;
    double SatIc = 0.0;
    double SatIe = 0.0;
    double Isc = 0.0;
    double Ise = 0.0;
    double Gbc = 0.0;
    double Gbe = 0.0;
    double Jbc = 0.0;
    double Jbe = 0.0;
    double Jce = 0.0;
    double UpdateTime = -1.0;

private:
    std::string Fault();
};

// The N-P-N transistor of the palette: the transistor with its picture and database.
class TBipolarNPN : public TTransistor {
public:
    explicit TBipolarNPN(TScheme& scheme);
};

extern const TFormData TransistorForm;
extern const TElementKind TransistorKind;
extern const TFormData BipolarNPNForm;
extern const TElementKind BipolarNPNKind;
