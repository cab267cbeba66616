#include <gtest/gtest.h>

#include <string>

#include "PaletteKinds.h"
#include "editor/TPalette.h"
#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"
#include "framework/TScheme.h"

namespace {

struct TMachineKindCase {
    const char* ClassName;
    const char* ComponentName;
    const char* Submenu;
    const char* Caption;
    bool Producer;
    int Terminals;
};

const TMachineKindCase MachineKindCases[] = {
    {"TMotor", "Motor", "Постоянного тока", "С пост.магнитами", true, 2},
    {"TVarMotor", "VarMotor", "Постоянного тока", "С электро-магнит.возбуждением", true, 4},
    {"TNVarMotor", "NVarMotor", "Постоянного тока", "С электро-магнит.возбуждением yv", true, 4},
    {"TMechanical", "Mechanical", "Двигатель", "Электро-механический блок", false, 4},
    {"TSelsinDat", "SelsinDat", "Электромашинные Датчики", "Сельсин датчик", false, 5},
    {"TSelsinResTrans", "SelsinResTrans", "Электромашинные Датчики", "Сельсин приёмник трансформаторного режима", false, 5},
    {"TSelsinRes", "SelsinRes", "Электромашинные Датчики", "Сельсин приёмник", true, 5},
    {"TPovTr", "PovTr", "Электромашинные Датчики", "Вращающийся трансформатор", false, 8},
};

// The palette's row makes the kind by its class name, in the registry of its base, with
// its terminals, and the element goes from the registry with it.
TEST(MachineKindsTest, EveryPaletteRowCreatesItsMachine)
{
    TElementKinds kinds;
    RegisterPaletteKinds(kinds);
    for (const TMachineKindCase& c : MachineKindCases) {
        SCOPED_TRACE(c.ClassName);
        ExpectPaletteRow(c.ClassName, c.Submenu, c.Caption);
        TScheme scheme;
        TBaseElement* element = CreateElementByClassName(scheme, c.ClassName, kinds);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->Name, c.ComponentName);
        EXPECT_EQ(element->Connectors.Count(), c.Terminals);
        EXPECT_EQ(scheme.Producers.Count(), c.Producer ? 1 : 0);
        EXPECT_NE(element->GetBranches(), nullptr);
        scheme.DestroyElement(element);
        EXPECT_EQ(scheme.Producers.Count(), 0);
    }
}

} // namespace
