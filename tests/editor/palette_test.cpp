/*
 * Checks the palette table: its 77 rows in menu order with submenu, class name and caption, each
 * submenu's share of rows, exact caption bytes, unique class names, and that every submenu appears
 * in the main menu. It also checks that each row creates an element of its kind, and where a
 * dropped element is placed around the cursor.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "editor/TMainFormData.h"
#include "editor/TPalette.h"
#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"
#include "framework/TScheme.h"

namespace {

TEST(PaletteTest, RowsKeepTheMenuOrderAndSubmenus)
{
    const auto rows = PaletteRows();
    // The index checks below rely on this count and on the row order.
    ASSERT_EQ(rows.size(), 77u);
    struct Case {
        std::size_t index;
        const char* submenu;
        const char* className;
        const char* caption;
    };
    const Case cases[] = {
        {0, "Арифметика", "TGain", "Пропорциональное звено"},
        {3, "Арифметика", "TDivideningJunction", "Делитель"},
        {19, "Генераторы сигналов", "TSyncGPN", "Синхронизируемый ГПН"},
        {20, "Пилообразные импульсы", "TPilaP", "С положительным наклоном"},
        {28, "Нелинейности", "TGisteresis", "Гистерезиз"},
        {29, "Трансцендентные", "Tssin", "sin"},
        {54, "&Элементы", "TSolarBattery", "Фотопреобразователь"},
        {55, "Биполярные", "TBipolarNPN", "N-P-N"},
        {56, "&Элементы", "TOptoPair", "Диодная оптопара"},
        {60, "Постоянного тока", "TMotor", "С пост.магнитами"},
        {66, "Двигатель", "TMechanical", "Электро-механический блок"},
        {76, "&Посредники", "TControlledCurrent", "Управляемый источник тока"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rows[c.index].Submenu, c.submenu) << c.index;
        EXPECT_EQ(rows[c.index].ClassName, c.className) << c.index;
        EXPECT_EQ(rows[c.index].Caption, c.caption) << c.index;
    }
}

TEST(PaletteTest, SubmenusHoldTheirShareOfEntries)
{
    // The counts add up to 77, so every row falls in one of these sixteen submenus.
    const std::map<std::string, int> expected = {
        {"Арифметика", 8}, {"Интегрирование", 1}, {"Линейная система", 1},
        {"Генераторы сигналов", 10}, {"Пилообразные импульсы", 2}, {"Приемники сигналов", 2},
        {"Нелинейности", 5}, {"Трансцендентные", 13}, {"&Элементы", 17}, {"Биполярные", 1},
        {"Постоянного тока", 3}, {"Переменного тока", 3}, {"Двигатель", 1}, {"Однофазные", 2},
        {"Электромашинные Датчики", 4}, {"&Посредники", 4},
    };
    std::map<std::string, int> counted;
    for (const TPaletteRow& row : PaletteRows())
        ++counted[std::string(row.Submenu)];
    EXPECT_EQ(counted, expected);
}

TEST(PaletteTest, CaptionsKeepTheirOddLetters)
{
    // The Latin "c" of "c фазным" is one byte; a Cyrillic "с" would be two.
    const std::string caption(PaletteRows()[65].Caption);
    // Confirms that index 65 is the intended row before its caption bytes are compared.
    EXPECT_EQ(PaletteRows()[65].ClassName, "TAtdpet");
    const std::string expected = "Асинхронный трехфазный \x63 фазным ротором";
    EXPECT_EQ(caption, expected);
    EXPECT_EQ(PaletteRows()[62].Caption, "С электро-магнит.возбуждением yv");
    EXPECT_EQ(PaletteRows()[67].Caption, "Лин. с уч. эл. потерь");
}

TEST(PaletteTest, ClassNamesAreUniqueAndSubmenusExistInTheMenuTree)
{
    std::set<std::string_view> classes;
    for (const TPaletteRow& row : PaletteRows())
        EXPECT_TRUE(classes.insert(row.ClassName).second) << row.ClassName;

    std::set<std::string_view> menus;
    for (const TMenuRow& row : MainMenuRows())
        menus.insert(row.Caption);
    for (const TPaletteRow& row : PaletteRows())
        EXPECT_TRUE(menus.count(row.Submenu)) << row.Submenu;
}

TEST(PaletteTest, EveryRowCreatesItsKind)
{
    TElementKinds kinds;
    RegisterPaletteKinds(kinds);
    TScheme scheme;
    for (const TPaletteRow& row : PaletteRows()) {
        TBaseElement* e = CreateElementByClassName(scheme, row.ClassName, kinds);
        ASSERT_NE(e, nullptr) << row.ClassName;
        // Destroying each element right away keeps every creation independent and leaves the
        // scheme empty at the end.
        scheme.DestroyElement(e);
    }
    EXPECT_EQ(scheme.Elements.Count(), 0);
}

TEST(PaletteDropPlacementTest, CentresOnTheCursorAndStopsAtTheOrigin)
{
    struct Case {
        int x, y, width, height;
        int left, top;
    };
    // Left is x minus half the width and top is y minus half the height, each clamped at 0. For
    // 20,30 with 68 by 16, 20 - 34 = -14 clamps to 0 and 30 - 8 = 22.
    const Case cases[] = {
        {20, 30, 68, 16, 0, 22},     // too far left: clamped
        {200, 150, 68, 16, 166, 142},
        {34, 8, 68, 16, 0, 0},       // exactly at the origin
        {35, 9, 68, 16, 1, 1},
        {-7, -3, 68, 16, 0, 0},      // cursor left of the area
        {100, 100, 69, 17, 66, 92},  // odd sizes halve downwards
        {0, 500, 1, 1, 0, 500},
    };
    for (const Case& c : cases) {
        const TPlacement p = PaletteDropPlacement(c.x, c.y, c.width, c.height);
        EXPECT_EQ(p.Left, c.left) << c.x << "," << c.y;
        EXPECT_EQ(p.Top, c.top) << c.x << "," << c.y;
    }
}

} // namespace
