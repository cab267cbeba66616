#include "editor/qt/TSchemeArea.h"

#include <QMouseEvent>

#include "editor/TMainWindowLogic.h"
#include "framework/TScheme.h"
#include "platform/Messages.h"

TSchemeArea::TSchemeArea(TMainWindowLogic& logic, QWidget* parent)
    : TControlHost(logic.Scheme.Area(), parent), Logic(logic)
{
    setObjectName(QStringLiteral("ScrollBox1"));
}

void TSchemeArea::mousePressEvent(QMouseEvent* e)
{
    RunGuarded([&] { TControlHost::mousePressEvent(e); });
}

void TSchemeArea::mouseMoveEvent(QMouseEvent* e)
{
    RunGuarded([&] { TControlHost::mouseMoveEvent(e); });
}

void TSchemeArea::mouseReleaseEvent(QMouseEvent* e)
{
    RunGuarded([&] { TControlHost::mouseReleaseEvent(e); });
}

void TSchemeArea::mouseDoubleClickEvent(QMouseEvent* e)
{
    RunGuarded([&] { TControlHost::mouseDoubleClickEvent(e); });
}
