#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QTimer>

#include "blocks/TBlockLabel.h"
#include "blocks/Ttfparams.h"
#include "blocks/qt/TTFParamsDialog.h"
#include "editor/qt/TSchemeArea.h"
#include "editor_fixture.h"
#include "framework/TBaseElement.h"
#include "platform/TControl.h"

namespace {

class EditorMouseTest : public EditorWindowTest {
protected:
    EditorMouseTest() { InstallSignalBlocksUi(); }
    ~EditorMouseTest() override
    {
        SetTFParamsRunner(nullptr);
        SetBlockTextMeasure(nullptr);
    }

    TBaseElement* Place(const char* className, QPoint at)
    {
        TBaseElement* element = Form->PaletteItemClick(className, at);
        Scheme->Area().SetCaptureControl(nullptr);
        return element;
    }
    void Send(QEvent::Type type, Qt::MouseButton button, QPoint at)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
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

    int Dialogs = 0;
    int DialogsBefore = 0;
};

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

} // namespace
