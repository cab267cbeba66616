#include "machines/qt/TEquiavalenceSchemeWindow.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>

#include "machines/TEquiavalenceScheme.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TQtCanvas.h"

namespace {

QPixmap CircuitPixmap()
{
    QImage image(TEquiavalenceScheme::ImageWidth, TEquiavalenceScheme::ImageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        TQtCanvas canvas(painter);
        TRotateableMetafile(&EquivalenceCircuitPicture)
            .Draw(canvas, TRect{0, 0, TEquiavalenceScheme::ImageWidth, TEquiavalenceScheme::ImageHeight});
    }
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

TEquiavalenceSchemeWindow::TEquiavalenceSchemeWindow(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    using S = TEquiavalenceScheme;
    setObjectName(S::ObjectName);
    setWindowTitle(ToQt(S::Caption));
    setFixedSize(S::ClientWidth, S::ClientHeight);

    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(S::PanelLeft, S::PanelTop, S::PanelWidth, S::PanelHeight);

    auto* scroll = new QScrollArea(panel);
    scroll->setObjectName("ScrollBox1");
    scroll->setGeometry(S::ScrollLeft, S::ScrollTop, S::ScrollWidth, S::ScrollHeight);
    Image1 = new QLabel;
    Image1->setObjectName("Image1");
    Image1->setPixmap(CircuitPixmap());
    Image1->resize(S::ImageWidth, S::ImageHeight);
    scroll->setWidget(Image1);

    ParamsMBtn = new QPushButton(ToQt(S::ParamsCaption), this);
    ParamsMBtn->setObjectName(S::ParamsName);
    ParamsMBtn->setGeometry(S::ParamsLeft, S::ButtonTop, S::ButtonWidth, S::ButtonHeight);
    ParamsMBtn->setDefault(true);

    CancelBtn = new QPushButton(ToQt(S::CancelCaption), this);
    CancelBtn->setObjectName(S::CancelName);
    CancelBtn->setGeometry(S::CancelLeft, S::ButtonTop, S::ButtonWidth, S::ButtonHeight);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(S::CancelModalResult); });
}

void TEquiavalenceSchemeWindow::reject()
{
    done(TEquiavalenceScheme::CancelModalResult);
}
