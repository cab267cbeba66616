#include "editor/TMainFormData.h"

namespace {

using enum TCommand;

// Keys the form once gave two commands each are moved so that every key does one thing:
// "Обновить экран" F5 (rotate keeps Ctrl+R), pause Shift+F9 (pin mode keeps Ctrl+P),
// stop Ctrl+F9 (Save keeps Ctrl+S), Start F9 only.
constexpr TMenuRow MenuRows[] = {
    {0, "&Файл", "", None, true},
    {1, "&Новый", "Ctrl+N", New, true},
    {1, "&Открыть", "Ctrl+O", Open, true},
    {1, "&Сохранить", "Ctrl+S", Save, false},
    {1, "&Сохранить как", "", SaveAs, true},
    {1, "-", "", None, true},
    {1, "Свойства", "", Properties, false},
    {1, "-", "", None, true},
    {1, "&Выход", "Ctrl+Q", Exit, true},
    {0, "&Редактировать", "", None, true},
    {1, "&Вырезать", "", Cut, false},
    {1, "&Копировать", "Ctrl+Ins", Copy, false},
    {1, "В&ставить", "Shift+Ins", Paste, false},
    {1, "-", "", None, true},
    {1, "&Добавить вход", "Ctrl+P", AddInput, true},
    {1, "Удалить вход", "Ctrl+M", DeleteInput, true},
    {1, "-", "", None, true},
    {1, "Повернуть", "Ctrl+R", Rotate, false},
    {1, "Отразить слева направо", "Ctrl+X", XFlip, false},
    {1, "Отразить серху вниз", "Ctrl+Y", YFlip, false},
    {1, "-", "", None, true},
    {1, "Удалить выделенные блоки", "Del", DeleteSelected, true},
    {1, "-", "", None, true},
    {1, "Обновить экран", "F5", Refresh, true},
    {0, "&Моделирование", "", None, true},
    {1, "Старт", "F9", Start, true},
    {1, "Пауза", "Shift+F9", Pause, false},
    {1, "Стоп", "Ctrl+F9", Stop, false},
    {1, "Параметры моделирования", "", SimSetup, true},
    {0, "&Блоки", "", None, true},
    {1, "Арифметика", "", None, true},
    {1, "Интегрирование", "", None, true},
    {1, "Линейная система", "", None, true},
    {1, "Генераторы сигналов", "", None, true},
    {2, "Пилообразные импульсы", "", None, true},
    {1, "Приемники сигналов", "", None, true},
    {1, "Нелинейности", "", None, true},
    {2, "Трансцендентные", "", None, true},
    {0, "&Элементы", "", None, true},
    {1, "Двигатель", "", None, true},
    {2, "Постоянного тока", "", None, true},
    {2, "Переменного тока", "", None, true},
    {1, "Транзисторы", "", None, true},
    {2, "Биполярные", "", None, true},
    {1, "Трансформаторы", "", None, true},
    {2, "Однофазные", "", None, true},
    {2, "Трехфазные", "", None, true},
    {3, "(в разработке)", "", None, true},
    {1, "Электромашинные Датчики", "", None, true},
    {0, "&Посредники", "", None, true},
    {0, "&Помощь", "", Help, false},
};

constexpr TToolButtonRow ToolRows[] = {
    {8, 25, "Новый", New},
    {33, 25, "Открыть", Open},
    {58, 25, "Сохранить", Save},
    {83, 25, "Печатать", Print},
    {128, 25, "Удалить", DeleteSelected},
    {176, 25, "Добавить вход", AddInput},
    {201, 24, "Удалить вход", DeleteInput},
    {251, 25, "Старт", Start},
    {276, 25, "Пауза", Pause},
    {301, 25, "Стоп", Stop},
    {360, 25, "Выход", Exit},
};

constexpr TStatusPanelRow PanelRows[] = {
    {"Длительность моделирования:", 162, false},
    {"0", 50, true},
    {"Шаг моделирования:", 110, false},
    {"0", 50, true},
    {"Текущее модельное время:", 146, false},
    {"0", 50, true},
    {"Шаг вывода графиков:", 120, false},
    {"0", 50, true},
    {"", 50, true},
};

constexpr TActionRow ActionRows[] = {
    {Start, "Старт", "Начать или продолжить моделирования"},
    {Pause, "Пауза", "Приостановить моделирование"},
    {Stop, "Стоп", "Остановить моделирование"},
};

std::vector<std::string> SplitPatterns(std::string_view text)
{
    std::vector<std::string> patterns;
    while (!text.empty()) {
        const std::size_t semicolon = text.find(';');
        patterns.emplace_back(text.substr(0, semicolon));
        if (semicolon == std::string_view::npos)
            break;
        text.remove_prefix(semicolon + 1);
    }
    return patterns;
}

} // namespace

std::span<const TMenuRow> MainMenuRows() { return MenuRows; }
std::span<const TToolButtonRow> ToolBarButtons() { return ToolRows; }
std::span<const TStatusPanelRow> StatusPanelRows() { return PanelRows; }
std::span<const TActionRow> SimActionRows() { return ActionRows; }

std::vector<TFileFilter> ParseFileFilter(std::string_view filter)
{
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t bar = filter.find('|');
        fields.push_back(filter.substr(0, bar));
        if (bar == std::string_view::npos)
            break;
        filter.remove_prefix(bar + 1);
    }
    std::vector<TFileFilter> result;
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2)
        result.push_back({std::string(fields[i]), SplitPatterns(fields[i + 1])});
    return result;
}
