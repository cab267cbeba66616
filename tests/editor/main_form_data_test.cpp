/*
 * Checks the main form's static tables against what the form shows: menu rows with their
 * shortcuts, commands, separators and starting enabled states, toolbar buttons with their
 * positions, status panels, and the parsing of dialog filter strings into descriptions and
 * patterns. The starting menu states are also compared with CommandEnabled for a default
 * TWindowState, so the table and the command rules must agree.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "editor/TCommandRules.h"
#include "editor/TMainFormData.h"

namespace {

// A linear search that returns the first row whose caption matches exactly, & accelerator markers
// included, or nullptr when no row matches.
const TMenuRow* FindRow(std::string_view caption)
{
    for (const TMenuRow& row : MainMenuRows())
        if (row.Caption == caption)
            return &row;
    return nullptr;
}

TEST(MainMenuTest, EveryShortcutBelongsToOneItem)
{
    std::map<std::string_view, std::string_view> owner;
    for (const TMenuRow& row : MainMenuRows()) {
        if (row.Shortcut.empty())
            continue;
        // emplace keeps the first owner, so on a duplicate it->second names the item that took the
        // shortcut first.
        auto [it, fresh] = owner.emplace(row.Shortcut, row.Caption);
        EXPECT_TRUE(fresh) << row.Shortcut << " on " << row.Caption << " and " << it->second;
    }
}

TEST(MainMenuTest, ItemsCarryTheirKeys)
{
    struct Case {
        const char* caption;
        const char* shortcut;
        TCommand command;
    };
    // Captions must match exactly, & markers included, and an empty shortcut means the item has
    // none.
    const Case cases[] = {
        {"&Новый", "Ctrl+N", TCommand::New},
        {"&Сохранить как", "", TCommand::SaveAs},
        {"&Выход", "Ctrl+Q", TCommand::Exit},
        {"&Копировать", "Ctrl+Ins", TCommand::Copy},
        {"&Добавить вход", "Ctrl+P", TCommand::AddInput},
        {"Удалить вход", "Ctrl+M", TCommand::DeleteInput},
        {"Повернуть", "Ctrl+R", TCommand::Rotate},
        {"Отразить серху вниз", "Ctrl+Y", TCommand::YFlip},
        {"Удалить выделенные блоки", "Del", TCommand::DeleteSelected},
        {"Обновить экран", "F5", TCommand::Refresh},
        {"Старт", "F9", TCommand::Start},
        {"Пауза", "Shift+F9", TCommand::Pause},
        {"Стоп", "Ctrl+F9", TCommand::Stop},
        {"Параметры моделирования", "", TCommand::SimSetup},
    };
    for (const Case& c : cases) {
        const TMenuRow* row = FindRow(c.caption);
        ASSERT_NE(row, nullptr) << c.caption;
        EXPECT_EQ(row->Shortcut, c.shortcut) << c.caption;
        EXPECT_EQ(row->Command, c.command) << c.caption;
    }
}

TEST(MainMenuTest, SeparatorsStandBeforeTheirItems)
{
    const char* const followers[] = {"Свойства", "&Выход", "&Добавить вход", "Повернуть",
                                     "Удалить выделенные блоки", "Обновить экран"};
    const auto rows = MainMenuRows();
    int separators = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A row whose caption is "-" is a separator.
        if (rows[i].Caption != "-")
            continue;
        ++separators;
        // A separator in last place has no follower and fails here.
        ASSERT_LT(i + 1, rows.size());
        bool expected = false;
        for (const char* follower : followers)
            expected = expected || rows[i + 1].Caption == follower;
        EXPECT_TRUE(expected) << "separator before " << rows[i + 1].Caption;
    }
    // Six separators in all, so each one stands before one of the six followers.
    EXPECT_EQ(separators, 6);
}

TEST(MainMenuTest, ItemsThatStartDisabled)
{
    // Only the listed items are checked; items not named here are left unconstrained.
    const std::map<std::string_view, bool> expected = {
        {"&Сохранить", false}, {"Свойства", false}, {"&Вырезать", false}, {"&Копировать", false},
        {"В&ставить", false}, {"Повернуть", false}, {"Отразить слева направо", false},
        {"Отразить серху вниз", false}, {"Пауза", false}, {"Стоп", false}, {"&Помощь", false},
        {"Старт", true}, {"&Новый", true}, {"Параметры моделирования", true}, {"(в разработке)", true},
    };
    for (const auto& [caption, enabled] : expected) {
        const TMenuRow* row = FindRow(caption);
        ASSERT_NE(row, nullptr) << caption;
        EXPECT_EQ(row->Enabled, enabled) << caption;
    }
}

TEST(MainMenuTest, StartStateAgreesWithTheRules)
{
    // The form's initial states are what the rules give an idle window without a file.
    const TWindowState start;
    for (const TMenuRow& row : MainMenuRows()) {
        // Rows with no command have no rule to compare against.
        if (row.Command != TCommand::None) {
            EXPECT_EQ(row.Enabled, CommandEnabled(row.Command, start)) << row.Caption;
        }
    }
}

TEST(ToolBarTest, ButtonsSitWhereTheFormPutsThem)
{
    const auto buttons = ToolBarButtons();
    ASSERT_EQ(buttons.size(), 11u);
    EXPECT_EQ(buttons[0].Left, 8);
    EXPECT_EQ(buttons[0].Hint, "Новый");
    EXPECT_EQ(buttons[6].Left, 201);
    EXPECT_EQ(buttons[6].Width, 24);
    EXPECT_EQ(buttons[7].Command, TCommand::Start);
    EXPECT_EQ(buttons[10].Left, 360);
    EXPECT_EQ(buttons[10].Command, TCommand::Exit);
    // Each button must start at or after the right edge of the one before it, so they run left to
    // right without overlap. For example, button 6 at 201 with width 24 means button 7 starts at
    // 225 or later.
    for (std::size_t i = 1; i < buttons.size(); ++i)
        EXPECT_GE(buttons[i].Left, buttons[i - 1].Left + buttons[i - 1].Width) << "overlap at " << i;
}

TEST(StatusPanelTest, NinePanelsWithTheirLabels)
{
    const auto panels = StatusPanelRows();
    ASSERT_EQ(panels.size(), 9u);
    EXPECT_EQ(panels[0].Text, "Длительность моделирования:");
    EXPECT_EQ(panels[0].Width, 162);
    EXPECT_EQ(panels[4].Text, "Текущее модельное время:");
    EXPECT_EQ(panels[6].Width, 120);
    EXPECT_FALSE(panels[2].Bevel);
    // DurationPanel and GraphStepPanel index the panels whose starting text is "0".
    EXPECT_EQ(panels[DurationPanel].Text, "0");
    EXPECT_EQ(panels[GraphStepPanel].Text, "0");
}

TEST(FileFilterTest, SplitsDescriptionsAndPatterns)
{
    struct Case {
        std::string_view filter;
        std::vector<TFileFilter> expected;
    };
    // A filter alternates a description and a pattern list, joined by '|', and the patterns are
    // split at ';'. A description without a pattern list, or an empty filter, yields no entries.
    const Case cases[] = {
        {SaveDialogFilter,
         {{"Tor_Mavix 1.0 file ( *.tmv)", {"*.tmv"}}, {"All Files ( *.* )", {"*.*"}}}},
        {OpenDialogFilter,
         {{"Tor_Mavix 1.0 ( *.tmv )", {"*.tmv"}}, {"All Files ( *.* )", {"*.*"}}}},
        {"Pictures|*.wmf;*.emf", {{"Pictures", {"*.wmf", "*.emf"}}}},
        {"Lonely", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const std::vector<TFileFilter> got = ParseFileFilter(c.filter);
        ASSERT_EQ(got.size(), c.expected.size()) << c.filter;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Description, c.expected[i].Description);
            EXPECT_EQ(got[i].Patterns, c.expected[i].Patterns);
        }
    }
}

} // namespace
