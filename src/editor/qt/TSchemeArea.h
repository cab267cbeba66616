#pragma once
#include "platform/qt/TControlHost.h"

class TMainWindowLogic;

// The scheme area: the view of the scheme's control tree inside the window's scroll box.
// The scheme's edit gate keeps a run's scheme as it is; whatever a mouse handler throws ends
// in a message.
class TSchemeArea : public TControlHost {
public:
    TSchemeArea(TMainWindowLogic& logic, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    TMainWindowLogic& Logic;
};
