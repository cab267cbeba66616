#pragma once
#include <string>

#include "framework/TConsumer.h"
#include "framework/TElementKinds.h"
#include "machines/TCrossedWindings.h"

class TConnector;

// The rotating transformer: excitation a (Connector1 to Connector5) and compensation b
// (Connector3 to Connector7) at right angles, cosine l (Connector2 to Connector6) and sine v
// (Connector4 to Connector8) turned against them by the angle of the input. Each winding is a
// branch of its own; nothing is joined inside.
class TPovTr : public TConsumer, public TCrossedWindings {
public:
    explicit TPovTr(TScheme& scheme);

    void PrepareSimulation() override;
    const TBranchTemplate* GetBranches() override;
    std::string CheckBeforeRun() override;
    bool CallbacksReadOnlyBranchNodes() const override { return true; }

    double ConductanceA() { return Due().Windings.Y[0][0]; }
    double ConductanceB() { return Due().Windings.Y[1][1]; }
    double ConductanceL();
    double ConductanceV();
    double EmfA() { return Due().Windings.SeriesEmf(0, Voltages()); }
    double EmfB() { return Due().Windings.SeriesEmf(1, Voltages()); }
    double EmfL();
    double EmfV();
    // Finishes the step just solved at the potentials as they stand, forms the next one at
    // the input's angle.
    void Step();
    // ua, ub, ul, uv at the present potentials.
    TVector Voltages() const;
    // The input's angle as the engine last handed it over.
    double InputAngle() const;

    TConnector* Connector1 = nullptr;
    TConnector* Connector2 = nullptr;
    TConnector* Connector3 = nullptr;
    TConnector* Connector4 = nullptr;
    TConnector* Connector5 = nullptr;
    TConnector* Connector6 = nullptr;
    TConnector* Connector7 = nullptr;
    TConnector* Connector8 = nullptr;

    double LastTime = 0.0;
    int ConsumerIndex = 0;
    // The first step waits for the run's first read, where the input's source is ready.
    bool StartPending = false;

private:
    TPovTr& Due();
    // What the cosine and the sine winding have left of their ψ′ while a and b carry their
    // currents at the present potentials: the two windings' EMFs times dt.
    TPair OutputDrive();
};

extern const TFormData PovTrForm;
extern const TElementKind PovTrKind;
