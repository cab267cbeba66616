#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BlockTestKit.h"
#include "blocks/Tdivideningjunction.h"
#include "blocks/Tgain.h"
#include "blocks/Tmultiplyingjunction.h"
#include "blocks/Tsummingjunction.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "framework/TStatic.h"
#include "platform/RecordingMessages.h"
#include "platform/TStringList.h"
#include "simulation/TSimulator.h"

namespace {

struct TStaticCase {
    const char* ClassName;
    int Inputs;  // pins the block has when the build counts them
    std::vector<double> Rows;
    double Expected;
};

const TStaticCase StaticCases[] = {
    {"TSummingJunction", 3, {1, 2, 3}, 6.0},
    {"TSummingJunction", 3, {1, 2, 0}, 3.0},
    {"TSummingJunction", 2, {-1.5, 0.25}, -1.25},
    {"TMultiplyingJunction", 3, {2, 3, 4}, 24.0},
    {"TMultiplyingJunction", 2, {2, 0}, 0.0},
    {"TMultiplyingJunction", 4, {-1, 2, -3, 0.5}, 3.0},
    {"TDivideningJunction", 2, {1, 0}, 1000.0},
    {"TDivideningJunction", 2, {6, 3}, 1.9993335554815062},
    {"TDivideningJunction", 2, {0, 0}, 0.0},
    {"TGain", 1, {4}, 4.0},
};

TEST(StaticBlockOutputTest, ReadTheirOwnRowsOfTheStaticInputs)
{
    for (const TStaticCase& c : StaticCases) {
        SCOPED_TRACE(std::string(c.ClassName) + " " + std::to_string(c.Expected));
        ExpectOutputOfRows(
            c.ClassName,
            [&](TStatic& block) {
                while (block.InfoInputs.Count() < c.Inputs)
                    block.AddInput();
            },
            c.Rows, c.Expected, 1e-12);
    }
}

TEST(StaticBlockOutputTest, GainMultipliesByItsCoefficient)
{
    TScheme scheme;
    auto* gain = Make<TGain>(scheme, "TGain");
    SetParam(*gain, "K", -2.5);
    gain->PrepareSimulation();
    const TValue value = gain->GetOutputValue();
    SetStaticInputs(scheme, *gain, 2, {4.0});
    EXPECT_EQ(value.GetValue(), -10.0);
}

TEST(StaticBlockOutputTest, JunctionReadsTheInputsTheBuildCounted)
{
    TScheme scheme;
    auto* sum = Make<TSummingJunction>(scheme, "TSummingJunction");
    const TValue value = sum->GetOutputValue();
    // A pin added after the build has no row in this run.
    sum->AddInput();
    SetStaticInputs(scheme, *sum, 0, {1.0, 2.0, 5.0});
    EXPECT_EQ(value.GetValue(), 3.0);
    EXPECT_EQ(sum->GetOutputValue().GetValue(), 8.0);
}

TEST(StaticBlockOutputTest, MissingRowsReadZero)
{
    TScheme scheme;
    auto* divider = Make<TDivideningJunction>(scheme, "TDivideningJunction");
    const TValue value = divider->GetOutputValue();
    SetStaticInputs(scheme, *divider, 0, {2.0});
    EXPECT_NEAR(value.GetValue(), 2000.0, 1e-9);
}

// Pins of the junctions: added and deleted in pin mode, counted in the scheme file.
class JunctionPinsTest : public ::testing::TestWithParam<const char*> {
protected:
    TRecordingMessageService messages;
    TScopedMessageService scoped{messages};
    TScheme scheme;
};

TEST_P(JunctionPinsTest, AddAndDeleteKeepAtLeastTwoInputs)
{
    auto* block = Make<TJunction>(scheme, GetParam());
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->InfoInputs.Count(), 2);
    EXPECT_EQ(block->InfoInputs[0], block->Input);
    EXPECT_EQ(block->InfoInputs[1], block->Input2);

    block->AddInput();
    block->AddInput();
    ASSERT_EQ(block->InfoInputs.Count(), 4);
    TInfoInput* third = block->InfoInputs[2];
    TInfoInput* fourth = block->InfoInputs[3];
    EXPECT_EQ(scheme.AllInputs.Count(), 4);

    block->DeleteInput(third);
    ASSERT_EQ(block->InfoInputs.Count(), 3);
    EXPECT_EQ(block->InfoInputs[2], fourth);
    EXPECT_FALSE(scheme.AllInputs.Contains(third));

    // The first pin too; the published pins then name the first two that remain.
    TInfoInput* second = block->Input2;
    block->DeleteInput(block->Input);
    ASSERT_EQ(block->InfoInputs.Count(), 2);
    EXPECT_EQ(block->Input, second);
    EXPECT_EQ(block->Input2, fourth);
    EXPECT_TRUE(messages.Messages.empty());

    block->DeleteInput(block->Input);
    EXPECT_EQ(block->InfoInputs.Count(), 2);
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{"У этого блока нельзя удалять информационные входы."});
    EXPECT_TRUE(messages.Messages[0].Plain);
}

TEST_P(JunctionPinsTest, DeletingALinkedInputDropsItsLink)
{
    auto* block = Make<TJunction>(scheme, GetParam());
    auto* source = Make<TStatic>(scheme, "TGain");
    block->AddInput();
    TInfoInput* third = block->InfoInputs[2];
    third->SetSource(source->Output);
    ASSERT_EQ(source->Output->Inputs.Count(), 1);
    block->DeleteInput(third);
    EXPECT_EQ(source->Output->Inputs.Count(), 0);
}

TEST_P(JunctionPinsTest, AForeignPinIsNotDeleted)
{
    auto* block = Make<TJunction>(scheme, GetParam());
    auto* other = Make<TStatic>(scheme, "TGain");
    block->AddInput();
    block->DeleteInput(other->Input);
    EXPECT_EQ(block->InfoInputs.Count(), 3);
    EXPECT_EQ(other->InfoInputs.Count(), 1);
}

TEST_P(JunctionPinsTest, ReadsThePinCountAfterTheHash)
{
    struct Case {
        const char* Header;
        int Pins;
        int Messages;
    };
    const Case cases[] = {
        {":10,20,0,0,0", 2, 0},
        {":10,20,0,0,0#4", 4, 0},
        {":10,20,0,0,0#3", 3, 0},
        {":10,20,0,0,0#1", 2, 0},   // none are removed
        {":10,20,0,0,0#", 2, 0},    // no number: nothing added
        {":10,20,0,0,0#-7", 2, 0},
        {":10,20,0,0,0#256", 256, 0},
        {":10,20,0,0,0#100000", 256, 1},  // a damaged count is capped, with a message
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Header);
        messages.Clear();
        auto* block = Make<TJunction>(scheme, GetParam());
        TStringList lines;
        lines.Add(std::string(GetParam() + 1) + c.Header);
        lines.Add("EOE");
        const std::string& line = lines[0];
        const int next = block->LoadFromStrings(line.c_str() + line.find(':'), lines, 0);
        EXPECT_EQ(next, 1);
        EXPECT_EQ(block->InfoInputs.Count(), c.Pins);
        EXPECT_EQ(messages.Count(), c.Messages);
        scheme.DestroyElement(block);
    }
}

TEST_P(JunctionPinsTest, ACappedPinCountIsReportedWithTheBlocksName)
{
    auto* block = Make<TJunction>(scheme, GetParam());
    TStringList lines;
    lines.Add(std::string(GetParam() + 1) + ":10,20,0,0,0#100000");
    lines.Add("EOE");
    block->LoadFromStrings(lines[0].c_str() + lines[0].find(':'), lines, 0);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Блок " + block->Name +
                                                         ": число информационных входов 100000 уменьшено до 256."});
}

TEST_P(JunctionPinsTest, SavesThePinCountFromThreeInputsOn)
{
    auto* block = Make<TJunction>(scheme, GetParam());
    TStringList lines;
    lines.Add("previous element");
    block->SaveToStrings(lines);
    if (lines.Count() == 1)
        GTEST_SKIP() << "the element base writes no header line yet";
    EXPECT_EQ(lines[lines.Count() - 1].find('#'), std::string::npos);
    block->AddInput();
    block->AddInput();
    TStringList four;
    four.Add("previous element");
    block->SaveToStrings(four);
    EXPECT_EQ(four[0], "previous element");
    const std::string& header = four[four.Count() - 1];
    ASSERT_GE(header.size(), 2u);
    EXPECT_EQ(header.substr(header.size() - 2), "#4");

    // Read back into a fresh block.
    auto* copy = Make<TJunction>(scheme, GetParam());
    four.Add("EOE");
    const int index = four.Count() - 2;
    const std::string& line = four[index];
    copy->LoadFromStrings(line.c_str() + line.find(':'), four, index);
    EXPECT_EQ(copy->InfoInputs.Count(), 4);
}

INSTANTIATE_TEST_SUITE_P(Junctions, JunctionPinsTest,
                         ::testing::Values("TSummingJunction", "TMultiplyingJunction"),
                         [](const auto& info) { return std::string(info.param + 1); });

TEST(FixedPinsTest, GainAndDividerRefuseToChangeTheirPins)
{
    TRecordingMessageService messages;
    TScopedMessageService scoped(messages);
    TScheme scheme;
    for (const char* name : {"TGain", "TDivideningJunction"}) {
        SCOPED_TRACE(name);
        messages.Clear();
        auto* block = Make<TStatic>(scheme, name);
        const int pins = block->InfoInputs.Count();
        block->AddInput();
        block->DeleteInput(block->Input);
        EXPECT_EQ(block->InfoInputs.Count(), pins);
        EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"К этому блоку нельзя добавить информационные входы.",
                                                              "У этого блока нельзя удалять информационные входы."}));
    }
}

} // namespace
