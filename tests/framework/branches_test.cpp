#include <gtest/gtest.h>

#include "FixtureKinds.h"
#include "SchemeBuilder.h"
#include "framework/TConnector.h"
#include "framework/TScheme.h"
#include "platform/RecordingMessages.h"

namespace {

TEST(BranchResolutionTest, TerminalsResolveToTheirNetsAndFreeTerminalsToMinusOne)
{
    TScheme scheme;
    auto* r1 = Create<TTestResistor>(scheme, "TTestResistor");
    auto* r2 = Create<TTestResistor>(scheme, "TTestResistor");
    ASSERT_TRUE(r1 && r2);
    const TBranchTemplate& branch = r1->GetBranches()[0];

    EXPECT_EQ(r1->GetNodeIndex(branch.NodeA), -1);
    EXPECT_EQ(r1->GetNodeIndex(branch.NodeB), -1);
    EXPECT_DOUBLE_EQ(r1->Connector1->GetPhi(), 0.0);

    ConnectTerminals(r1->Connector2, r2->Connector1);
    ASSERT_EQ(scheme.Nodes.Count(), 1);
    EXPECT_EQ(r1->GetNodeIndex(branch.NodeA), -1);
    EXPECT_EQ(r1->GetNodeIndex(branch.NodeB), 0);
    EXPECT_EQ(r2->Connector1->GetNodeID(), 0);
}

TEST(BranchResolutionTest, InternalNodesCountFromNodeBase)
{
    TScheme scheme;
    auto* e = Create<TTestInternal>(scheme, "TTestInternal");
    ASSERT_TRUE(e);
    e->NodeBase = 7;
    const TBranchTemplate* table = e->GetBranches();
    // Internal nodes 0 and 2: three numbers from NodeBase, node 1 between them unused.
    EXPECT_EQ(e->GetNodeIndex(table[0].NodeB), 7);
    EXPECT_EQ(e->GetNodeIndex(table[1].NodeA), 7);
    EXPECT_EQ(e->GetNodeIndex(table[1].NodeB), 9);
    EXPECT_TRUE(table[2].IsEnd());
}

TEST(BranchResolutionTest, ValuesFreezeAtBuildOrStayBoundToTheElement)
{
    TRecordingMessageService messages;
    TScopedMessageService scope(messages);
    TScheme scheme;
    auto* e = Create<TTestInternal>(scheme, "TTestInternal");
    ASSERT_TRUE(e);
    const TBranchTemplate* table = e->GetBranches();

    TValue g = e->MakeValue(table[0].G);
    e->FindParam("G")->Value = 4.0;
    EXPECT_FALSE(g.IsDynamic());
    EXPECT_DOUBLE_EQ(g.GetValue(), 0.5);  // the default at build time, not the later 4.0

    TValue j = e->MakeValue(table[0].J);
    EXPECT_FALSE(j.IsDynamic());
    EXPECT_DOUBLE_EQ(j.GetValue(), 2.5);

    TValue d = e->MakeValue(table[1].E);
    ASSERT_TRUE(d.IsDynamic());
    EXPECT_DOUBLE_EQ(d.GetValue(), 1.0);
    EXPECT_DOUBLE_EQ(d.GetValue(), 2.0);  // called at every read

    EXPECT_DOUBLE_EQ(e->MakeValue(TValueTemplate(3.25)).GetValue(), 3.25);
    EXPECT_DOUBLE_EQ(e->MakeValue(TValueTemplate()).GetValue(), 0.0);
    ASSERT_EQ(messages.Count(), 0);

    TValue missing = e->MakeValue(table[1].G);
    EXPECT_FALSE(missing.IsDynamic());
    EXPECT_DOUBLE_EQ(missing.GetValue(), 0.0);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Messages[0].Text, "Компонент TestInternal не содержит параметра Missing!");
    EXPECT_EQ(messages.Messages[0].Flags, MB_ICONERROR);
}

TEST(BranchResolutionTest, ResistorBranchUsesTheParameterAtBuild)
{
    TScheme scheme;
    auto* r = Create<TTestResistor>(scheme, "TTestResistor");
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->MakeValue(r->GetBranches()[0].G).GetValue(), 1e-3);
}

} // namespace
