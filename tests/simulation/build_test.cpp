#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetBuilder.h"
#include "SimFixtures.h"
#include "SimulatorFixture.h"
#include "TTempFolder.h"
#include "SchemeBuilder.h"
#include "circuit/TControlledCurrent.h"
#include "circuit/TControlledVoltage.h"
#include "circuit/TVoltageSummator.h"
#include "framework/TConnector.h"
#include "framework/TInfoOutput.h"
#include "framework/TScheme.h"
#include "platform/Check.h"
#include "platform/RecordingMessages.h"
#include "simulation/TSchemeAssembly.h"
#include "simulation/TSimulator.h"

namespace {

class BuildTest : public TSimulatorFixture {
protected:
    // Matrix entries as numbers, row by row; Dynamic ones are read.
    static std::vector<double> Entries(const matrix& m)
    {
        std::vector<double> v;
        for (int p = 0; p < m.Count(); ++p)
            v.push_back(m.base[p].GetValue());
        return v;
    }
};

TEST_F(BuildTest, EmptySchemeDumpsThirtyEmptyMatrices)
{
    Build();
    std::string expected;
    for (const char* name : {"A", "B", "C", "D", "Xk", "G", "Ge", "Hd", "Hc", "P", "Pe", "Qd", "Qc", "F", "Un",
                             "En", "Jn", "Z", "g", "Mf", "Mec", "Med", "Meu", "Mjc", "Mjd", "Mju", "N", "Ne", "Nc",
                             "Nd"})
        expected += std::string(name) + "=[\n\t];\n";
    EXPECT_EQ(ReadWhole("debug.txt"), expected);
    EXPECT_EQ(S.Counts().nn, 0);
    EXPECT_EQ(S.Counts().nb, 0);
    EXPECT_EQ(S.ModelTime, -1.0);
}

// One matrix of the dump, from its header line to its closing line.
std::string Section(const std::string& text, const std::string& header)
{
    const std::string lines = "\n" + text;
    const std::size_t start = lines.find("\n" + header + "\n");
    if (start == std::string::npos)
        return "<no " + header + ">";
    const std::size_t end = lines.find("\t];\n", start);
    return lines.substr(start + 1, end + 4 - start - 1);
}

TEST_F(BuildTest, DynamicBlocksSitOnTheDiagonalInRegistryOrder)
{
    auto* second = Make<TStateBlock>(Scheme, StateBlockKind);
    second->Order = 2;
    second->a = {1, 2, 3, 4};
    second->b = {5, 6};
    second->c = {7, 8};
    second->d = {9};
    second->x0 = {0.5, -0.25};
    auto* first = Make<TStateBlock>(Scheme, StateBlockKind);
    first->Order = 1;
    first->a = {10};
    first->b = {11};
    first->c = {12};
    first->d = {13};
    first->Bound = true;
    Build();
    EXPECT_EQ(Entries(S.A), (std::vector<double>{1, 2, 0, 3, 4, 0, 0, 0, 10}));
    EXPECT_EQ(Entries(S.B), (std::vector<double>{5, 0, 6, 0, 0, 11}));
    EXPECT_EQ(Entries(S.C), (std::vector<double>{7, 8, 0, 0, 0, 12}));
    EXPECT_EQ(Entries(S.D), (std::vector<double>{9, 0, 0, 13}));
    EXPECT_EQ(Entries(S.Xk), (std::vector<double>{0.5, -0.25, 0}));
    // Copied as values: the bound entries stay callbacks and the dump shows them so.
    EXPECT_TRUE(S.A[2][2].IsDynamic());
    const std::string dump = ReadWhole("debug.txt");
    EXPECT_EQ(Section(dump, "A=["), "A=[\n\t1\t2\t0;\n\t3\t4\t0;\n\t0\t0\t<10>;\n\t];\n");
    EXPECT_EQ(Section(dump, "D=["), "D=[\n\t9\t0;\n\t0\t<13>;\n\t];\n");
    EXPECT_EQ(Section(dump, "Xk=["), "Xk=[\n\t0.5;\n\t-0.25;\n\t0;\n\t];\n");
}

TEST_F(BuildTest, DumpWritesSixSignificantDigits)
{
    auto* a = Make<TFixedBranch>(Scheme, FixedBranchKind, 0, 0);
    auto* b = Make<TFixedBranch>(Scheme, FixedBranchKind, 200, 100);
    a->Set(1.0 / 3.0, 1e-5, 123456789.0);
    b->Set(0.1, -2.5e20, 0.0);
    JoinNet({a->Connector2, b->Connector1});
    JoinNet({a->Connector1, b->Connector2});
    Build();
    const std::string dump = ReadWhole("debug.txt");
    EXPECT_EQ(Section(dump, "g=["), "g=[\n\t0.333333\t0;\n\t0\t0.1;\n\t];\n");
    EXPECT_EQ(Section(dump, "En=["), "En=[\n\t1e-05;\n\t-2.5e+20;\n\t];\n");
    EXPECT_EQ(Section(dump, "Jn=["), "Jn=[\n\t1.23457e+08;\n\t0;\n\t];\n");
}

// Nets 0 to 3 and an element with one internal node: that node is node 4 and the reference.
TEST_F(BuildTest, LastInternalNodeIsTheReference)
{
    std::vector<TFixedBranch*> branches;
    for (int i = 0; i < 5; ++i)
        branches.push_back(Make<TFixedBranch>(Scheme, FixedBranchKind, 150 * i, 100 * i));
    for (int i = 0; i < 4; ++i)
        JoinNet({branches[static_cast<std::size_t>(i)]->Connector2, branches[static_cast<std::size_t>(i) + 1]->Connector1});
    auto* battery = Make<TInternalSource>(Scheme, InternalSourceKind, 900, 0);
    ASSERT_EQ(Scheme.Nodes.Count(), 4);
    Build();
    EXPECT_EQ(battery->NodeBase, 4);
    EXPECT_EQ(S.Counts().nn, 4);
    EXPECT_EQ(S.Z.ysize, 4);
    EXPECT_EQ(S.Z.xsize, 7);
    // The battery's branches end on its internal node and on free terminals: no entries.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(S.Z.At(i, 5).Value, 0.0);
        EXPECT_EQ(S.Z.At(i, 6).Value, 0.0);
    }
}

TEST_F(BuildTest, HighestNetIsTheReferenceWithoutInternalNodes)
{
    auto* a = Make<TFixedBranch>(Scheme, FixedBranchKind, 0, 0);
    auto* b = Make<TFixedBranch>(Scheme, FixedBranchKind, 200, 100);
    auto* sensor = Make<TVoltageSummator>(Scheme, VoltageSummatorKind, 400, 0);
    JoinNet({a->Connector2, b->Connector1, sensor->Plus});
    JoinNet({a->Connector1, b->Connector2, sensor->Minus});
    Build();
    ASSERT_EQ(S.Counts().nn, 1);
    ASSERT_EQ(sensor->Minus->GetNodeID(), 1);
    EXPECT_EQ(Entries(S.Mf), (std::vector<double>{1.0}));
    EXPECT_EQ(Entries(S.Z.Dense()), (std::vector<double>{1.0, -1.0}));
}

// A branch or a sensor with both ends on one net: the entries cancel instead of the last one
// winning, which would leak the branch to the reference.
TEST_F(BuildTest, BothEndsOnOneNetCancel)
{
    auto* source = Make<TFixedBranch>(Scheme, FixedBranchKind, 0, 0);
    auto* load = Make<TFixedBranch>(Scheme, FixedBranchKind, 200, 100);
    auto* loop = Make<TFixedBranch>(Scheme, FixedBranchKind, 400, 200);
    auto* sensor = Make<TVoltageSummator>(Scheme, VoltageSummatorKind, 600, 0);
    auto* probe = Make<TProbe>(Scheme, ProbeKind);
    source->Set(1.0, 10.0, 0.0);
    load->Set(1.0 / 9.0, 0.0, 0.0);
    loop->Set(0.5, 3.0, 1.0);
    JoinNet({source->Connector2, load->Connector1, loop->Connector1, loop->Connector2, sensor->Plus, sensor->Minus});
    JoinNet({source->Connector1, load->Connector2});
    LinkPins(sensor->InfoOutput1, probe->Input);
    S.T = 1e-4;
    Build();
    EXPECT_EQ(Entries(S.Z.Dense()), (std::vector<double>{1.0, -1.0, 0.0}));
    EXPECT_EQ(Entries(S.Mf), (std::vector<double>{0.0}));
    ASSERT_TRUE(S.Simulate());
    EXPECT_EQ(S.GetNodePotential(0), 8.999999974761181);
    EXPECT_EQ(S.ConsumerInputs(0).Value, 0.0);
}

struct TSourceCase {
    const char* Name;
    const TElementKind* Kind;
    // Which of producer, sensor, static, dynamic matrices gets the entry; -1: none.
    int Matrix;
};
// Test names show the case, not its bytes.
void PrintTo(const TSourceCase& c, std::ostream* os) { *os << c.Name; }

const TSourceCase SourceCases[] = {
    {"Producer", &RampProducerKind, 0},
    {"Sensor", &VoltageSummatorKind, 1},
    {"Static", &GainBlockKind, 2},
    {"Dynamic", &StateBlockKind, 3},
    {"Other", &ProbeKind, -1},
};

class ConnectSourceTest : public BuildTest, public ::testing::WithParamInterface<TSourceCase> {};

TEST_P(ConnectSourceTest, EntryLandsInTheMatrixOfTheSourcesKind)
{
    // A second element of the kind before it, so that the column is its registry position 1.
    CreateElement(Scheme, *GetParam().Kind);
    TBaseElement* source = CreateElement(Scheme, *GetParam().Kind);
    matrix m[4] = {matrix(2, 2), matrix(2, 2), matrix(2, 2), matrix(2, 2)};
    const bool classified = Scheme.Assembly().ConnectSource(1, m[0], m[1], source, m[2], m[3]);
    EXPECT_EQ(classified, GetParam().Matrix >= 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Entries(m[k]), (k == GetParam().Matrix ? std::vector<double>{0, 0, 0, 1} : std::vector<double>{0, 0, 0, 0}))
            << "matrix " << k;
}

INSTANTIATE_TEST_SUITE_P(Cases, ConnectSourceTest, ::testing::ValuesIn(SourceCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BuildTest, SignalLinksFillTheInputMatrices)
{
    auto* ramp = Make<TRampProducer>(Scheme, RampProducerKind);
    auto* gain = Make<TGainBlock>(Scheme, TwoInputGainKind);
    auto* block = Make<TStateBlock>(Scheme, StateBlockKind);
    auto* probe1 = Make<TProbe>(Scheme, ProbeKind);
    auto* probe2 = Make<TProbe>(Scheme, ProbeKind);
    auto* emf = Make<TControlledVoltage>(Scheme, ControlledVoltageKind, 0, 0);
    auto* current = Make<TControlledCurrent>(Scheme, ControlledCurrentKind, 200, 0);
    ASSERT_EQ(gain->InfoInputs.Count(), 2);
    LinkPins(ramp->Output, gain->InfoInputs[1]);
    LinkPins(gain->Output, block->Input);
    LinkPins(block->Output, probe1->Input);
    LinkPins(ramp->Output, probe2->Input);
    LinkPins(gain->Output, emf->Input);
    LinkPins(block->Output, current->Input);
    Build();
    EXPECT_EQ(S.StaticInputCount, 2);
    EXPECT_EQ(gain->InputBase, 0);
    EXPECT_EQ(Entries(S.P), (std::vector<double>{0, 1}));
    EXPECT_EQ(Entries(S.Hc), (std::vector<double>{1}));
    EXPECT_EQ(Entries(S.Nd), (std::vector<double>{1, 0}));
    EXPECT_EQ(Entries(S.N), (std::vector<double>{0, 1}));
    EXPECT_EQ(Entries(S.Mec), (std::vector<double>{1}));
    EXPECT_EQ(Entries(S.Mjd), (std::vector<double>{1}));
    EXPECT_EQ(S.FirstControlledEmfBranch, 0);
    EXPECT_EQ(S.FirstControlledCurrentBranch, 1);
}

// The sensor reads the divider's top node; the controlled EMF it feeds repeats that voltage
// behind its internal resistance into a 1 S load.
TEST_F(BuildTest, SensorFeedsAControlledSourceDirectly)
{
    auto* source = Make<TFixedBranch>(Scheme, FixedBranchKind, 0, 0);
    auto* load = Make<TFixedBranch>(Scheme, FixedBranchKind, 200, 100);
    auto* sensor = Make<TVoltageSummator>(Scheme, VoltageSummatorKind, 400, 0);
    auto* emf = Make<TControlledVoltage>(Scheme, ControlledVoltageKind, 600, 100);
    auto* emfLoad = Make<TFixedBranch>(Scheme, FixedBranchKind, 800, 200);
    source->Set(1.0, 10.0, 0.0);
    load->Set(1.0 / 9.0, 0.0, 0.0);
    emfLoad->Set(1.0, 0.0, 0.0);
    JoinNet({source->Connector2, load->Connector1, sensor->Plus});
    JoinNet({emf->Plus, emfLoad->Connector1});
    JoinNet({source->Connector1, load->Connector2, sensor->Minus, emf->Minus, emfLoad->Connector2});
    LinkPins(sensor->InfoOutput1, emf->Input);
    S.T = 1e-4;
    Build();
    EXPECT_EQ(Entries(S.Mev), (std::vector<double>{1}));
    ASSERT_TRUE(S.Simulate());
    const double top = S.GetNodePotential(0);
    EXPECT_NEAR(top, 9.0, 1e-7);
    EXPECT_NEAR(S.GetNodePotential(1), top * 100.0 / 101.0, 1e-7);
}

// A block whose state matrix has the wrong size: the build stops at the check and leaves
// empty equations behind, so that a run started anyway reads nothing stale.
class TBrokenBlock : public TStateBlock {
public:
    using TStateBlock::TStateBlock;
    matrix GetA() override { return matrix(); }
};

const TFormData BrokenForm{.Parent = &DynamicForm, .ObjectName = "BrokenBlock"};
const TElementKind BrokenKind{"TBrokenBlock", "BrokenBlock", &NewElement<TBrokenBlock>, &BrokenForm};

TEST_F(BuildTest, FailedBuildLeavesNoStaleEquations)
{
    auto* source = Make<TFixedBranch>(Scheme, FixedBranchKind, 0, 0);
    auto* load = Make<TFixedBranch>(Scheme, FixedBranchKind, 200, 100);
    JoinNet({source->Connector2, load->Connector1});
    JoinNet({source->Connector1, load->Connector2});
    Build();
    ASSERT_EQ(S.Counts().nb, 2);
    auto* broken = Make<TBrokenBlock>(Scheme, BrokenKind);
    broken->Order = 2;
    EXPECT_THROW(Build(), EAssertionFailed);
    EXPECT_EQ(S.Counts().nb, 0);
    EXPECT_EQ(S.g.ysize, 0);
    S.T = 1e-4;
    EXPECT_TRUE(S.Simulate());
    EXPECT_EQ(S.Statistics().Jacobians, 0);
}

} // namespace
