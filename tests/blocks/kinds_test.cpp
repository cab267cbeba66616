#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "BlockTestKit.h"
#include "blocks/TBlockLabel.h"
#include "blocks/TBlockShape.h"
#include "blocks/Tdisplay.h"
#include "PaletteKinds.h"
#include "editor/TPalette.h"
#include "framework/TConsumer.h"
#include "framework/TElementImage.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "framework/TProducer.h"
#include "framework/TStatic.h"

namespace {

enum TBase { Producer, Static, Consumer };

struct TKindCase {
    const char* ClassName;
    const char* ComponentName;
    const char* Submenu;
    const char* Caption;
    TBase Base;
};

// The palette's rows for the pulse generators, nonlinearities, function blocks, the
// synchronised sawtooth and the display.
const TKindCase KindCases[] = {
    {"TGRI", "GRI", "Генераторы сигналов", "Прямоугольные импульсы", Producer},
    {"TTrap", "Trap", "Генераторы сигналов", "Трапецеидальные импульсы", Producer},
    {"TTreu", "Treu", "Генераторы сигналов", "Треугольные импульсы", Producer},
    {"TAngel", "Angel", "Генераторы сигналов", "Пилообразная функция", Producer},
    {"TPilaP", "PilaP", "Пилообразные импульсы", "С положительным наклоном", Producer},
    {"TPilaO", "PilaO", "Пилообразные импульсы", "С отрицательным наклоном", Producer},
    {"TSyncGPN", "SyncGPN", "Генераторы сигналов", "Синхронизируемый ГПН", Static},
    {"TLimit", "Limit", "Нелинейности", "Насыщение", Static},
    {"TDeadBand", "DeadBand", "Нелинейности", "Зона нечувствительности", Static},
    {"TRelay", "Relay", "Нелинейности", "Реле", Static},
    {"TDeadLimit", "DeadLimit", "Нелинейности", "Зона нечувствительности с насыщением", Static},
    {"TGisteresis", "Gisteresis", "Нелинейности", "Гистерезиз", Static},
    {"TAbs", "Abs", "Арифметика", "abs", Static},
    {"TSInv", "SInv", "Арифметика", "-X", Static},
    {"TSVer", "SVer", "Арифметика", "1/X", Static},
    {"TSSign", "SSign", "Арифметика", "sign", Static},
    {"Tssin", "ssin", "Трансцендентные", "sin", Static},
    {"TScos", "Scos", "Трансцендентные", "cos", Static},
    {"TStan", "Stan", "Трансцендентные", "tan", Static},
    {"TSasin", "Sasin", "Трансцендентные", "asin", Static},
    {"TSacos", "Sacos", "Трансцендентные", "acos", Static},
    {"TSatan", "Satan", "Трансцендентные", "atan", Static},
    {"TSsinh", "Ssinh", "Трансцендентные", "sinh", Static},
    {"TScosh", "Scosh", "Трансцендентные", "cosh", Static},
    {"TStanh", "Stanh", "Трансцендентные", "tanh", Static},
    {"TSexp", "Sexp", "Трансцендентные", "exp", Static},
    {"TSln", "Sln", "Трансцендентные", "ln", Static},
    {"TSlg", "Slg", "Трансцендентные", "lg", Static},
    {"TSsqrt", "Ssqrt", "Трансцендентные", "sqrt", Static},
    {"TDisplay", "Display", "Приемники сигналов", "Дисплей", Consumer},
};

TEST(BlockKindsTest, EveryPaletteRowCreatesItsKindInItsRegistry)
{
    TElementKinds kinds;
    RegisterPaletteKinds(kinds);
    for (const TKindCase& c : KindCases) {
        SCOPED_TRACE(c.ClassName);
        ExpectPaletteRow(c.ClassName, c.Submenu, c.Caption);
        TScheme scheme;
        TBaseElement* element = CreateElementByClassName(scheme, c.ClassName, kinds);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->Name, c.ComponentName);
        EXPECT_EQ(kinds.FindByComponentName(c.ComponentName), kinds.Find(c.ClassName));
        EXPECT_EQ(element->DataBase, nullptr);
        EXPECT_EQ(element->ModelParamDefs, nullptr);
        EXPECT_EQ(scheme.Producers.Count(), c.Base == Producer ? 1 : 0);
        EXPECT_EQ(scheme.StaticBlocks.Count(), c.Base == Static ? 1 : 0);
        EXPECT_EQ(scheme.Consumers.Count(), c.Base == Consumer ? 1 : 0);
        scheme.DestroyElement(element);
        EXPECT_EQ(scheme.Producers.Count() + scheme.StaticBlocks.Count() + scheme.Consumers.Count(), 0);
    }
}

TEST(BlockKindsTest, ParametersChooseFromTheirUnitTables)
{
    const double twoPi = 6.283185307179586;
    // The unit tables the time, frequency and slope parameters choose from.
    TScheme scheme;
    const TParameter* t = CreateElementByClassName(scheme, "TGRI", BlockKinds())->FindParam("t1");
    const TParameter* kr = CreateElementByClassName(scheme, "TSyncGPN", BlockKinds())->FindParam("Kr");
    const TParameter* w = scheme.Elements[0]->FindParam("w");
    ASSERT_TRUE(t && kr && w);
    const std::vector<std::pair<std::string, double>> timeUnits = {{"с", 1}, {"мс", 0.001}, {"мкс", 1e-6}, {"нс", 1e-9}};
    const std::vector<std::pair<std::string, double>> frequencyUnits = {{"рад/с", 1}, {"Гц", twoPi}};
    const std::vector<std::pair<std::string, double>> slopeUnits = {{"мВ/с", 0.001}, {"В/с", 1}, {"кВ/с", 1000}};
    const auto unitsOf = [](const TParameter* p) {
        std::vector<std::pair<std::string, double>> units;
        for (const TUnitGain* u = p->Def->Units; u->Prefix; ++u)
            units.emplace_back(u->Prefix, u->Factor);
        return units;
    };
    EXPECT_EQ(unitsOf(t), timeUnits);
    EXPECT_EQ(unitsOf(w), frequencyUnits);
    EXPECT_EQ(unitsOf(kr), slopeUnits);
}

TEST(BlockKindsTest, FormsGiveTheBoxesOfTheParts)
{
    struct Case {
        const char* ClassName;
        TSize Element;
        TRect Image;
        TRect Output;  // empty: no output
        TRect Input;   // empty: no input
    };
    // The forms' positions after the pin layout of the element base: one-sided blocks grow
    // by 10 and 24, the image moves down 12 and the pins 13.
    const TRect none{};
    const TRect generatorImage = Bounds(10, 12, 40, 26);
    const TRect generatorOutput = Bounds(48, 19, 12, 12);
    const TRect oneInput = Bounds(0, 19, 12, 12);
    std::vector<Case> cases;
    for (const char* generator : {"TGRI", "TTrap", "TTreu", "TAngel", "TPilaP", "TPilaO"})
        cases.push_back({generator, {60, 50}, generatorImage, generatorOutput, none});
    for (const TKindCase& k : KindCases)
        if (k.Base == Static && std::string_view(k.ClassName) != "TSyncGPN" &&
            std::string_view(k.ClassName) != "TGisteresis" && std::string_view(k.ClassName) != "TSsinh")
            cases.push_back({k.ClassName, {60, 50}, generatorImage, generatorOutput, oneInput});
    cases.push_back({"TSsinh", {60, 49}, Bounds(10, 11, 40, 26), generatorOutput, oneInput});
    cases.push_back({"TGisteresis", {91, 85}, Bounds(40, 44, 41, 29), Bounds(79, 54, 12, 12), Bounds(30, 54, 12, 13)});
    cases.push_back({"TSyncGPN", {60, 51}, Bounds(10, 12, 40, 27), generatorOutput, oneInput});
    cases.push_back({"TDisplay", {74, 56}, Bounds(12, 12, 52, 32), none, Bounds(0, 9, 12, 12)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ClassName);
        TScheme scheme;
        TBaseElement* block = CreateElementByClassName(scheme, c.ClassName, BlockKinds());
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->Width(), c.Element.cx);
        EXPECT_EQ(block->Height(), c.Element.cy);
        ASSERT_NE(block->Image, nullptr);
        EXPECT_EQ(block->Image->BoundsRect(), c.Image);
        ASSERT_EQ(block->InfoOutputs.Count(), c.Output == none ? 0 : 1);
        if (c.Output != none) {
            EXPECT_EQ(block->InfoOutputs[0]->BoundsRect(), c.Output);
        }
        ASSERT_EQ(block->InfoInputs.Count(), c.Input == none ? 0 : 1);
        if (c.Input != none) {
            EXPECT_EQ(block->InfoInputs[0]->BoundsRect(), c.Input);
        }
    }
    TScheme scheme;
    auto* display = Make<TDisplay>(scheme, "TDisplay");
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->RectShape->BoundsRect(), Bounds(12, 0, 52, 32));
    EXPECT_EQ(display->DisplayLabel->BoundsRect(), Bounds(14, 9, 47, 16));
    // A fixed box: the caption does not resize it.
    EXPECT_FALSE(display->DisplayLabel->AutoSize);
    EXPECT_EQ(display->DisplayLabel->Font().Height, -11);
}

} // namespace
