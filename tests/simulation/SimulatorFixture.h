#pragma once
#include <gtest/gtest.h>

#include <limits>

#include "NetBuilder.h"

#include "SimFixtures.h"
#include "TTempFolder.h"
#include "framework/TConnector.h"
#include "framework/TScheme.h"
#include "platform/RecordingMessages.h"
#include "simulation/TSimulator.h"

// A scheme in a fresh directory, with its messages and its run's output recorded and a fake
// in place of the viewer.
class TSimulatorFixture : public ::testing::Test {
protected:
    TSimulatorFixture()
    {
        S.Viewer = &Viewer;
        S.KeepPoints = true;
    }

    void Build()
    {
        for (TBaseElement* e : Scheme.Elements)
            e->PrepareSimulation();
        S.BuildEquations();
    }

    bool Run()
    {
        Build();
        return S.Simulate();
    }

    // A 10 V source shorted by an infinite conductance: the run ends at t = 0.
    void AddShortedSource()
    {
        auto* source = Make<TFixedBranch>(Scheme, FixedBranchKind, 0, 0);
        auto* shorted = Make<TFixedBranch>(Scheme, FixedBranchKind, 200, 100);
        source->Set(1.0, 10.0, 0.0);
        shorted->Set(std::numeric_limits<double>::infinity(), 0.0, 0.0);
        JoinNet({source->Connector2, shorted->Connector1});
        JoinNet({source->Connector1, shorted->Connector2});
    }

    // A current of 1 A into a net that nothing conducts from: the residual stays 1 whatever
    // the potential, and the Jacobian has no pivot.
    void AddUnbalancedNet()
    {
        auto* source = Make<TFixedBranch>(Scheme, FixedBranchKind, 0, 0);
        auto* other = Make<TFixedBranch>(Scheme, FixedBranchKind, 200, 100);
        source->Set(0.0, 0.0, 1.0);
        other->Set(0.0, 0.0, 0.0);
        JoinNet({source->Connector1, other->Connector1});
        JoinNet({source->Connector2, other->Connector2});
    }

    TTempFolder Dir{TTempFolder::Current};
    TRecordingMessageService Messages;
    TScopedMessageService MessageScope{Messages};
    TScheme Scheme;
    TSimulator& S = Scheme.Simulator();
    TFakeViewer Viewer;
};
