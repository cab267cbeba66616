#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "blocks/TBlockLabel.h"
#include "blocks/Ttfparams.h"
#include "blocks/qt/TTFParamsDialog.h"
#include "circuit/Tcapacitor.h"
#include "circuit/Tresistor.h"
#include "circuit/Tvoltagesource.h"
#include "editor/TCommandRules.h"
#include "editor/qt/TSchemeArea.h"
#include "editor_fixture.h"
#include "framework/TBaseElement.h"
#include "framework/TConnector.h"
#include "framework/TElectricLine.h"
#include "platform/TControl.h"

namespace {

class EditorMouseTest : public EditorWindowTest {
protected:
    EditorMouseTest() { InstallSignalBlocksUi(Scheme->Dialogs); }
    ~EditorMouseTest() override { SetBlockTextMeasure(nullptr); }

    TBaseElement* Place(const char* className, QPoint at)
    {
        TBaseElement* element = Form->PaletteItemClick(className, at);
        Scheme->Area().SetCaptureControl(nullptr);
        return element;
    }
    void Send(QEvent::Type type, Qt::MouseButton button, QPoint at)
    {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease || button == Qt::NoButton ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), QPointF(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(Form->Area(), &event);
    }
    // A click whose release is taken by any dialog that the press opens; such a dialog is
    // counted and closed with the given answer as soon as it is up.
    void Click(Qt::MouseButton button, QPoint at, bool accept = false)
    {
        QTimer::singleShot(0, [this, accept] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++Dialogs;
                accept ? dialog->accept() : dialog->reject();
            }
        });
        Send(QEvent::MouseButtonPress, button, at);
        if (Dialogs == DialogsBefore)
            Send(QEvent::MouseButtonRelease, button, at);
        DialogsBefore = Dialogs;
        QApplication::processEvents();
    }

    // A left-button drag in steps of at most 10 px, as a hand moves the mouse.
    void Drag(TPoint from, TPoint to)
    {
        Send(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(from.x, from.y));
        const int steps = std::max(1, std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / 10);
        for (int i = 1; i <= steps; ++i) {
            const QPoint at(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
            QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(Form->Area(), &move);
        }
        Send(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(to.x, to.y));
        QApplication::processEvents();
    }

    int Dialogs = 0;
    int DialogsBefore = 0;
};

// The node hint over every pixel of a wire's axis that no element covers; empty when none
// is uncovered.
std::set<std::string> HintsAlong(TScheme& scheme, const TElectricLine& wire)
{
    std::set<std::string> hints;
    const TPoint a = wire.StartPoint();
    const TPoint b = wire.EndPoint();
    const TPoint step = wire.Vertical ? TPoint{0, 1} : TPoint{1, 0};
    for (TPoint p = a; p.x <= b.x && p.y <= b.y; p = p + step) {
        const std::string hint = scheme.Area().HintAt(p.x, p.y).HintStr;
        if (!hint.empty())
            hints.insert(hint);
    }
    return hints;
}

TEST_F(EditorMouseTest, AfterTheTransferFunctionsDialogClosesTheBlockNoLongerHoldsTheMouse)
{
    for (bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        Scheme->Clear();
        Dialogs = DialogsBefore = 0;
        TBaseElement* tf = Place("TTransferFunction", {150, 150});
        TBaseElement* step = Place("TStep", {400, 150});
        Form->show();
        Click(Qt::RightButton, {150, 150}, accept);
        ASSERT_EQ(Dialogs, 1);
        EXPECT_EQ(Scheme->Area().CaptureControl(), nullptr);
        Click(Qt::RightButton, {700, 500});
        EXPECT_EQ(Dialogs, 1) << "a right click on the empty area opens nothing";
        Click(Qt::LeftButton, {400, 150});
        EXPECT_TRUE(step->Selected);
        EXPECT_FALSE(tf->Selected);
    }
}

// A first scheme as a new user draws it: a source, a resistor and a capacitor in a loop,
// each wire drawn from one terminal to the next; then the resistor is dragged sideways and
// the capacitor turned. Every wire still ends on its terminals, and the hint shows one
// net per chain of wires, as the drawing shows them joined.
TEST_F(EditorMouseTest, AnRCLoopKeepsOneNetPerDrawnChainAfterAMoveAndATurn)
{
    Form->show();
    auto* source = dynamic_cast<TVoltageSource*>(Place("TVoltageSource", {120, 260}));
    auto* resistor = dynamic_cast<TResistor*>(Place("TResistor", {260, 120}));
    auto* capacitor = dynamic_cast<TCapacitor*>(Place("TCapacitor", {420, 260}));
    ASSERT_TRUE(source && resistor && capacitor) << Messages.Count();
    const std::pair<TConnector*, TConnector*> drawn[] = {{source->Plus, resistor->Connector1},
                                                         {resistor->Connector2, capacitor->Connector1},
                                                         {capacitor->Connector2, source->Minus}};
    for (auto [from, to] : drawn)
        Drag(from->GetLink(), to->GetLink());

    int shots = 0;
    auto check = [&](const char* stage) {
        SCOPED_TRACE(stage);
        // ZEM_RC_SCREENSHOT keeps a picture of each stage: PATH-1.png, PATH-2.png, ...
        if (const char* path = std::getenv("ZEM_RC_SCREENSHOT"))
            Form->grab().save(QString::fromLocal8Bit(path) + QString("-%1.png").arg(++shots));
        std::set<int> nets;
        for (auto [a, b] : drawn) {
            ASSERT_TRUE(a->IsConnected() && b->IsConnected());
            EXPECT_EQ(a->GetNodeID(), b->GetNodeID());
            nets.insert(a->GetNodeID());
        }
        EXPECT_EQ(nets.size(), 3u) << "three nets, one per drawn chain";
        for (auto [a, b] : drawn)
            for (TConnector* t : {a, b}) {
                const TElectricLine* w = t->Line;
                const bool onEnd = (w->End1 == t && w->StartPoint() == t->GetLink()) ||
                                   (w->End2 == t && w->EndPoint() == t->GetLink());
                EXPECT_TRUE(onEnd) << "a wire end left the terminal";
            }
        for (TElectricLine* w : Scheme->Lines) {
            const std::set<std::string> hints = HintsAlong(*Scheme, *w);
            ASSERT_EQ(hints.size(), 1u) << "one hint along the whole wire";
            const std::string expected = "Узел: " + std::to_string(Scheme->Nodes.IndexOf(w->Node));
            EXPECT_EQ(*hints.begin(), expected);
            EXPECT_TRUE(nets.count(Scheme->Nodes.IndexOf(w->Node))) << "a wire in a net of no terminal";
        }
    };
    check("drawn");
    const TPoint body = resistor->BoundsRect().TopLeft() + TPoint{resistor->Width() / 2, resistor->Height() / 2};
    Drag(body, body + TPoint{60, 0});
    EXPECT_EQ(resistor->Left(), body.x + 60 - resistor->Width() / 2);
    check("resistor moved sideways");
    Click(Qt::LeftButton, {capacitor->Left() + capacitor->Width() / 2, capacitor->Top() + capacitor->Height() / 2});
    ASSERT_TRUE(capacitor->Selected);
    Form->Action(TCommand::Rotate)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(capacitor->Angle(), 90);
    check("capacitor turned");
    EXPECT_EQ(Messages.Count(), 0);
}

// The band that a press on the empty area starts is drawn over the screen and must be gone
// with the release, also when the mouse never moved.
TEST_F(EditorMouseTest, AClickOnTheEmptyAreaLeavesThePixelsAsTheyWere)
{
    Form->show();
    Place("TResistor", {200, 150});
    QApplication::processEvents();
    const QImage before = Form->Area()->Screen();
    for (QPoint at : {QPoint(400, 300), QPoint(190, 150 + 20)}) {
        Click(Qt::LeftButton, at);
        EXPECT_EQ(Form->Area()->Screen(), before) << at.x() << ", " << at.y();
    }
}

} // namespace
