#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include <map>
#include <vector>

#include "editor/qt/TSchemeArea.h"
#include "editor_fixture.h"
#include "framework/TConnector.h"
#include "framework/TElectricLine.h"
#include "framework/TNode.h"
#include "platform/TControl.h"

namespace {

std::vector<std::string> Captions(const QMenu* menu)
{
    std::vector<std::string> captions;
    for (const QAction* action : menu->actions())
        captions.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    return captions;
}

bool IsSubmenu(const QAction* action) { return action->menu() != nullptr; }

TEST_F(EditorWindowTest, PaletteMenusHoldTheKindsInOrder)
{
    const auto& palette = Form->PaletteActions();
    ASSERT_EQ(palette.size(), 77u);
    EXPECT_EQ(palette.front()->data().toString().toStdString(), "TGain");
    EXPECT_EQ(palette.back()->data().toString().toStdString(), "TControlledCurrent");

    const QMenu* elements = Form->Menu("&Элементы");
    ASSERT_NE(elements, nullptr);
    const std::vector<std::string> expected = {
        "Двигатель", "Транзисторы", "Трансформаторы", "Электромашинные Датчики",
        "Операционный усилитель", "Корпус", "Резистор", "Конденсатор", "Индуктивность", "Диод",
        "Тиристор", "Электронный ключ", "Источник ЭДС", "Источник синусоидальной ЭДС", "Источник тока",
        "Аккумуляторная батарея", "Фотопреобразователь", "Диодная оптопара", "Кабель с разъемом",
        "Преобразователь напряжение-частота", "Автономный инвертор напряжения",
    };
    EXPECT_EQ(Captions(elements), expected);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(IsSubmenu(elements->actions()[i])) << i;

    struct Case {
        const char* menu;
        std::vector<std::string> captions;
    };
    const Case cases[] = {
        {"Двигатель", {"Постоянного тока", "Переменного тока", "Электро-механический блок"}},
        {"Переменного тока",
         {"Асинхронный исполнительный двухфазный", "Асинхронный трехфазный",
          "Асинхронный трехфазный \x63 фазным ротором"}},
        {"Нелинейности",
         {"Трансцендентные", "Насыщение", "Зона нечувствительности", "Реле",
          "Зона нечувствительности с насыщением", "Гистерезиз"}},
        {"Генераторы сигналов",
         {"Пилообразные импульсы", "Ступенька", "Синусоида", "Константа", "Генератор случайных чисел",
          "Прямоугольные импульсы", "Трапецеидальные импульсы", "Треугольные импульсы", "Линейная функция",
          "Пилообразная функция", "Синхронизируемый ГПН"}},
        {"Трансформаторы", {"Однофазные", "Трехфазные"}},
        {"Трехфазные", {"(в разработке)"}},
        {"Постоянного тока", {"С пост.магнитами", "С электро-магнит.возбуждением", "С электро-магнит.возбуждением yv"}},
        {"&Посредники", {"Датчик напряжения", "Датчик тока", "Управляемая ЭДС", "Управляемый источник тока"}},
    };
    for (const Case& c : cases) {
        const QMenu* menu = Form->Menu(c.menu);
        ASSERT_NE(menu, nullptr) << c.menu;
        EXPECT_EQ(Captions(menu), c.captions) << c.menu;
    }
    EXPECT_TRUE(IsSubmenu(Form->Menu("Двигатель")->actions()[0]));
    EXPECT_FALSE(IsSubmenu(Form->Menu("Двигатель")->actions()[2]));
}

TEST_F(EditorWindowTest, MenusToolBarAndStatusAsTheUserSeesThem)
{
    EXPECT_EQ(Form->windowTitle().toStdString(), "ZEMRIKA");
    EXPECT_EQ(Captions(Form->Menu("&Файл")),
              (std::vector<std::string>{"&Новый", "&Открыть", "&Сохранить", "&Сохранить как", "-", "Свойства", "-",
                                        "&Выход"}));
    EXPECT_EQ(Captions(Form->Menu("&Редактировать")),
              (std::vector<std::string>{"&Вырезать", "&Копировать", "В&ставить", "-", "&Добавить вход",
                                        "Удалить вход", "-", "Повернуть", "Отразить слева направо",
                                        "Отразить серху вниз", "-", "Удалить выделенные блоки", "-",
                                        "Обновить экран"}));
    EXPECT_EQ(Captions(Form->Menu("&Моделирование")),
              (std::vector<std::string>{"Старт", "Пауза", "Стоп", "Параметры моделирования"}));
    EXPECT_FALSE(Form->Menu("&Помощь")->menuAction()->isEnabled());

    struct Button {
        TCommand command;
        int left;
        const char* hint;
        bool enabled;
    };
    const Button buttons[] = {
        {TCommand::New, 8, "Новый", true},       {TCommand::Save, 58, "Сохранить", false},
        {TCommand::Print, 83, "Печатать", false}, {TCommand::DeleteInput, 201, "Удалить вход", true},
        {TCommand::Start, 251, "Старт", true},   {TCommand::Pause, 276, "Пауза", false},
        {TCommand::Stop, 301, "Стоп", false},    {TCommand::Exit, 360, "Выход", true},
    };
    for (const Button& b : buttons) {
        const QToolButton* button = Form->ToolButton(b.command);
        ASSERT_NE(button, nullptr) << b.hint;
        EXPECT_EQ(button->x(), b.left) << b.hint;
        EXPECT_EQ(button->toolTip().toStdString(), b.hint);
        EXPECT_EQ(button->isEnabled(), b.enabled) << b.hint;
        EXPECT_FALSE(button->icon().isNull()) << b.hint;
    }
    const char* const panels[] = {"Длительность моделирования:", "0", "Шаг моделирования:", "0",
                                  "Текущее модельное время:", "0", "Шаг вывода графиков:", "0", ""};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Form->StatusPanel(i)->text().toStdString(), panels[i]) << i;
    EXPECT_EQ(Form->Action(TCommand::Start)->toolTip().toStdString(), "Начать или продолжить моделирования");
    EXPECT_EQ(Form->Area()->width(), 10000);
}

TEST_F(EditorWindowTest, NoKeyStartsTwoEnabledCommands)
{
    std::map<QKeySequence, QString> owners;
    for (QAction* action : Form->findChildren<QAction*>()) {
        if (!action->isEnabled())
            continue;
        for (const QKeySequence& key : action->shortcuts()) {
            const auto [it, fresh] = owners.emplace(key, action->text());
            EXPECT_TRUE(fresh) << key.toString().toStdString() << ": " << it->second.toStdString() << " and "
                               << action->text().toStdString();
        }
    }
    struct Case {
        const char* key;
        TCommand command;
    };
    const Case cases[] = {
        {"F5", TCommand::Refresh}, {"Ctrl+R", TCommand::Rotate}, {"F9", TCommand::Start},
        {"Shift+F9", TCommand::Pause}, {"Ctrl+F9", TCommand::Stop}, {"Ctrl+S", TCommand::Save},
        {"Ctrl+P", TCommand::AddInput}, {"Del", TCommand::DeleteSelected},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Form->Action(c.command)->shortcut(), QKeySequence(c.key, QKeySequence::PortableText)) << c.key;
}

TEST_F(EditorWindowTest, PlacedElementIsCentredAtTheCursorAndFollowsTheMouse)
{
    struct Case {
        QPoint cursor;
        int left, top;
    };
    const Case cases[] = {
        {{20, 30}, 0, 22},   // half the width does not fit to the left
        {{200, 150}, 166, 142},
        {{3, 4}, 0, 0},
    };
    for (const Case& c : cases) {
        Scheme->Modified = 0;
        TBaseElement* element = Form->PaletteItemClick("TTestBox", c.cursor);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->Width(), 68);
        EXPECT_EQ(element->Height(), 16);
        EXPECT_EQ(element->Left(), c.left) << c.cursor.x();
        EXPECT_EQ(element->Top(), c.top) << c.cursor.x();
        EXPECT_EQ(Scheme->Area().CaptureControl(), element);
        EXPECT_FALSE(element->Selected);
        EXPECT_EQ(Scheme->Modified, 1);
        Scheme->Area().SetCaptureControl(nullptr);
    }
    // Following the mouse: the grab point is the element's centre.
    TBaseElement* element = Form->PaletteItemClick("TTestBox", {300, 300});
    Scheme->Area().DispatchMouseMove(TShiftState(ssLeft), 340, 320);
    EXPECT_EQ(element->Left(), 340 - 34);
    EXPECT_EQ(element->Top(), 320 - 8);
    EXPECT_EQ(Messages.Count(), 0);
}

TEST_F(EditorWindowTest, KindsThatCannotBeMadeGiveOneMessageAndNoElement)
{
    struct Case {
        const char* className;
        const char* message;
    };
    const Case cases[] = {
        {"TNoSuchKind", "Ошибка создания элемента TNoSuchKind:\nКласс TNoSuchKind не найден"},
        // Not an element kind at all, though a class of that name exists.
        {"TScheme", "Ошибка создания элемента TScheme:\nКласс TScheme не найден"},
        {"", "Ошибка создания элемента :\nКласс  не найден"},
    };
    for (const Case& c : cases) {
        Messages.Clear();
        EXPECT_EQ(Form->PaletteItemClick(c.className, {100, 100}), nullptr);
        ASSERT_EQ(Messages.Count(), 1) << c.className;
        EXPECT_EQ(Messages.Messages[0].Text, c.message);
        EXPECT_EQ(Messages.Messages[0].Flags, MB_ICONERROR);
        EXPECT_EQ(Scheme->Elements.Count(), 0);
    }
    // Every palette entry either makes its kind or says it cannot, once.
    for (QAction* action : Form->PaletteActions()) {
        Messages.Clear();
        const std::string name = action->data().toString().toStdString();
        const bool built = Kinds.Find(name) != nullptr;
        action->trigger();
        Scheme->Area().SetCaptureControl(nullptr);
        EXPECT_EQ(Scheme->Elements.Count(), built ? 1 : 0) << name;
        ASSERT_EQ(Messages.Count(), built ? 0 : 1) << name;
        if (!built) {
            EXPECT_EQ(Messages.Messages[0].Text, "Ошибка создания элемента " + name + ":\nКласс " + name + " не найден");
        }
        Scheme->Clear();
    }
}

TEST_F(EditorWindowTest, FailingMouseHandlerEndsInAMessage)
{
    TBaseElement* element = Form->PaletteItemClick("TTestFaulty", {100, 100});
    ASSERT_NE(element, nullptr);
    Scheme->Area().SetCaptureControl(nullptr);
    Form->show();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), QPointF(100, 100), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(Form->Area(), &press);
    ASSERT_EQ(Messages.Count(), 1);
    EXPECT_EQ(Messages.Messages[0].Text, "Сбой обработчика мыши");
    EXPECT_TRUE(Form->isVisible());
}

// Nets 0, 1 and 2 on loose wires, net 3 on the source's Connector1 and net 4 (the highest,
// so the reference) on its Connector2.
TElectricLine* BuildSourceScheme(TEditorForm& form, TScheme& scheme)
{
    for (int i = 0; i < 3; ++i)
        TElectricLine::CreateChain(scheme, {40, 40 + 20 * i}, {120, 40 + 20 * i});
    auto* source = dynamic_cast<TTestCurrentSource*>(form.PaletteItemClick("TTestCurrentSource", {200, 200}));
    scheme.Area().SetCaptureControl(nullptr);
    const TPoint a = source->Connector1->GetLink();
    const TPoint b = source->Connector2->GetLink();
    TElectricLine* plus = TElectricLine::CreateChain(scheme, {a.x - 60, a.y}, a);
    TElectricLine* minus = TElectricLine::CreateChain(scheme, b, {b.x + 60, b.y});
    source->Connector1->ConnectTo(plus);
    source->Connector2->ConnectTo(minus);
    return plus;
}

TEST_F(EditorWindowTest, NodeHintShowsThePotentialOnlyAfterARun)
{
    TElectricLine* wire = BuildSourceScheme(*Form, *Scheme);
    ASSERT_EQ(Scheme->Nodes.IndexOf(wire->Node), 3);
    ASSERT_EQ(Scheme->Nodes.Count(), 5);
    const TPoint over = wire->ClientToRoot({wire->Width() / 2, 2});
    EXPECT_EQ(Scheme->Area().HintAt(over.x, over.y).HintStr, "Узел: 3");

    // With a power-of-two increment the forward difference of this linear circuit is exact.
    Sim().pr = 0.125;
    Sim().T = 0.001;
    Form->Action(TCommand::Start)->trigger();
    ASSERT_TRUE(Await([&] { return !Form->Logic().Run.RunExists(); }));
    EXPECT_EQ(Scheme->Area().HintAt(over.x, over.y).HintStr, "Узел: 3 Потенциал: 1.5");
    EXPECT_EQ(Messages.Count(), 0);

    // A hint over anything but a wire is left alone.
    EXPECT_EQ(Scheme->Area().HintAt(5000, 5000).HintStr, "");
}

} // namespace
