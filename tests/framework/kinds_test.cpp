#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixtureKinds.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "framework/TPlotter.h"
#include "framework/TScheme.h"

namespace {

TEST(ElementKindsTest, CreatesByClassNameAndRefusesUnknownNames)
{
    TScheme scheme;
    EXPECT_EQ(CreateElementByClassName(scheme, "TNoSuchKind", FixtureKinds()), nullptr);
    EXPECT_EQ(CreateElementByClassName(scheme, "TestResistor", FixtureKinds()), nullptr);
    EXPECT_TRUE(scheme.Elements.Empty());

    struct Case {
        const char* className;
        const char* name;
        int terminals, inputs, outputs;
    };
    const Case cases[] = {
        {"TTestResistor", "TestResistor", 2, 0, 0}, {"TTestSource", "TestSource", 0, 0, 1},
        {"TTestGain", "TestGain", 0, 1, 1},         {"TTestIntegrator", "TestIntegrator", 0, 1, 1},
        {"TTestSink", "TestSink", 0, 1, 0},         {"TPlotter", "Plotter", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        TBaseElement* e = CreateElementByClassName(scheme, c.className, FixtureKinds());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Name, c.name);
        EXPECT_EQ(e->Connectors.Count(), c.terminals);
        EXPECT_EQ(e->InfoInputs.Count(), c.inputs);
        EXPECT_EQ(e->InfoOutputs.Count(), c.outputs);
    }
}

TEST(ElementKindsTest, PublishedPinsAreTheListedOnes)
{
    TScheme scheme;
    auto* gain = Create<TTestGain>(scheme, "TTestGain");
    ASSERT_TRUE(gain && gain->Input && gain->Output);
    EXPECT_EQ(gain->InfoInputs[0], gain->Input);
    EXPECT_EQ(gain->InfoOutputs[0], gain->Output);
    EXPECT_EQ(gain->Input->GetElement(), gain);
    auto* plotter = Create<TPlotter>(scheme, "TPlotter");
    ASSERT_TRUE(plotter && plotter->Input);
    EXPECT_EQ(scheme.AllInputs.Count(), 2);
    EXPECT_EQ(scheme.AllOutputs.Count(), 1);
}

TEST(RegistriesTest, FollowCreationOrderAndForgetDestroyedBlocks)
{
    TScheme scheme;
    auto* s1 = Create<TProducer>(scheme, "TTestSource");
    auto* g1 = Create<TStatic>(scheme, "TTestGain");
    auto* s2 = Create<TProducer>(scheme, "TTestSource");
    auto* d1 = Create<TDynamic>(scheme, "TTestIntegrator");
    auto* p1 = Create<TConsumer>(scheme, "TPlotter");
    auto* c1 = Create<TConsumer>(scheme, "TTestSink");
    auto* s3 = Create<TProducer>(scheme, "TTestSource");
    ASSERT_TRUE(s1 && g1 && s2 && d1 && p1 && c1 && s3);

    auto order = [](const auto& list) {
        std::vector<const void*> v;
        for (auto* item : list)
            v.push_back(item);
        return v;
    };
    using V = std::vector<const void*>;
    EXPECT_EQ(order(scheme.Producers), (V{s1, s2, s3}));
    EXPECT_EQ(order(scheme.StaticBlocks), (V{g1}));
    EXPECT_EQ(order(scheme.DynamicBlocks), (V{d1}));
    EXPECT_EQ(order(scheme.Consumers), (V{p1, c1}));
    EXPECT_EQ(scheme.Elements.Count(), 7);

    scheme.DestroyElement(s2);
    EXPECT_EQ(order(scheme.Producers), (V{s1, s3}));
    EXPECT_EQ(scheme.Elements.IndexOf(s3), 5);
    scheme.DestroyElement(p1);
    EXPECT_EQ(order(scheme.Consumers), (V{c1}));
}

TEST(RegistriesTest, DestroyingLinkedBlocksLeavesNoLink)
{
    TScheme scheme;
    auto* source = Create<TProducer>(scheme, "TTestSource");
    auto* gain = Create<TStatic>(scheme, "TTestGain");
    auto* sink = Create<TConsumer>(scheme, "TTestSink");
    gain->Input->SetSource(source->Output);
    sink->Input->SetSource(source->Output);
    ASSERT_EQ(source->Output->Inputs.Count(), 2);

    sink->Input->SetSource(gain->Output);  // relinking leaves one link
    EXPECT_EQ(source->Output->Inputs.Count(), 1);
    EXPECT_EQ(gain->Output->Inputs.Count(), 1);
    EXPECT_EQ(sink->Input->GetSource(), gain->Output);

    scheme.DestroyElement(gain);
    EXPECT_TRUE(source->Output->Inputs.Empty());
    EXPECT_FALSE(sink->Input->IsConnected());
    EXPECT_EQ(scheme.AllInputs.Count(), 1);
    EXPECT_EQ(scheme.AllOutputs.Count(), 1);
}

} // namespace
