#include "blocks/qt/TTFParamsDialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "blocks/TBlockLabel.h"
#include "platform/qt/TQtCanvas.h"

namespace {

QString ToQt(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQt(const QString& text)
{
    return text.toUtf8().toStdString();
}

// The labels stand left of their edits on the panel; the form gives only the edits' places.
constexpr int LabelLeft = 8;
constexpr int EditHeight = 21;

} // namespace

TTFParamsDialog::TTFParamsDialog(TTFParams& params, QWidget* parent) : QDialog(parent), Params(params)
{
    using Form = TTFParamsForm;
    setWindowTitle(ToQt(Form::Caption));
    setFixedSize(Form::ClientWidth, Form::ClientHeight);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(Form::PanelLeft, Form::PanelTop, Form::PanelWidth, Form::PanelHeight);

    static const char* const EditNames[TTFParams::FieldCount] = {"FactorEdit", "NumeratorEdit", "DenumeratorEdit",
                                                                 "ICEdit"};
    for (int i = 0; i < TTFParams::FieldCount; ++i) {
        const TTFParamsRow& row = Form::Rows[i];
        Edits[i] = new QLineEdit(ToQt(params.Edits[i]), Panel1);
        Edits[i]->setObjectName(EditNames[i]);
        Edits[i]->setGeometry(row.EditLeft, row.EditTop, row.EditWidth, EditHeight);
        Labels[i] = new QLabel(ToQt(row.Caption), Panel1);
        Labels[i]->setObjectName(QString("Label%1").arg(i + 1));
        Labels[i]->setBuddy(Edits[i]);
        Labels[i]->setGeometry(LabelLeft, row.EditTop + 3, row.EditLeft - LabelLeft - 4, EditHeight - 4);
    }

    OkButton = new QPushButton(ToQt(Form::OkCaption), this);
    OkButton->setObjectName("OkButton");
    OkButton->setGeometry(Form::OkLeft, Form::ButtonTop, Form::ButtonWidth, Form::ButtonHeight);
    OkButton->setDefault(true);
    CancelButton = new QPushButton(ToQt(Form::CancelCaption), this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setGeometry(Form::CancelLeft, Form::ButtonTop, Form::ButtonWidth, Form::ButtonHeight);
    connect(OkButton, &QPushButton::clicked, this, &TTFParamsDialog::OkClicked);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    Edits[TTFParams::tfFactor]->setFocus();
}

void TTFParamsDialog::OkClicked()
{
    for (int i = 0; i < TTFParams::FieldCount; ++i)
        Params.Edits[i] = FromQt(Edits[i]->text());
    TTFParams::TField bad = TTFParams::tfFactor;
    if (!Params.Accept(&bad)) {
        Edits[bad]->setFocus();
        Edits[bad]->selectAll();
        return;
    }
    accept();
}

void InstallSignalBlocksUi()
{
    SetTFParamsRunner([](TTFParams& params) {
        TTFParamsDialog dialog(params, QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted;
    });
    SetBlockTextMeasure([](const std::string& text, const TFont& font) {
        const QFontMetrics metrics(TQtCanvas::ToQFont(font));
        return TSize{metrics.horizontalAdvance(ToQt(text)), metrics.height()};
    });
}
