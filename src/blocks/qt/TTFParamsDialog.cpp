#include "blocks/qt/TTFParamsDialog.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "blocks/TBlockLabel.h"
#include "framework/TDialogs.h"
#include "platform/qt/TQtCanvas.h"
#include "platform/qt/QtText.h"

namespace {

// The labels stand left of their edits on the panel; the form gives only the edits' places.
constexpr int LabelLeft = 8;
constexpr int LabelGap = 4;
constexpr int EditHeight = 21;

} // namespace

TTFParamsDialog::TTFParamsDialog(TTFParams& params, QWidget* parent) : QDialog(parent), Params(params)
{
    using Form = TTFParamsForm;
    setWindowTitle(ToQt(Form::Caption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The form's places were measured for another font: where a label needs more room in
    // this one, the edits and the dialog widen by what is missing.
    const QFontMetrics metrics(font());
    int extra = 0;
    for (const TTFParamsRow& row : Form::Rows) {
        const int room = row.EditLeft - LabelLeft - LabelGap;
        const int need = metrics.horizontalAdvance(QString(ToQt(row.Caption)).remove('&'));
        extra = std::max(extra, need - room);
    }
    setFixedSize(Form::ClientWidth + extra, Form::ClientHeight);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(Form::PanelLeft, Form::PanelTop, Form::PanelWidth + extra, Form::PanelHeight);

    const int numberWidth = metrics.horizontalAdvance(QStringLiteral("-8.88888888888888E-308")) + 16;
    static const char* const EditNames[TTFParams::FieldCount] = {"FactorEdit", "NumeratorEdit", "DenumeratorEdit",
                                                                 "ICEdit"};
    for (int i = 0; i < TTFParams::FieldCount; ++i) {
        const TTFParamsRow& row = Form::Rows[i];
        Edits[i] = new QLineEdit(ToQt(params.Edits[i]), Panel1);
        Edits[i]->setObjectName(EditNames[i]);
        // The coefficient's box takes the longest number FloatToStr writes, as far as the
        // coefficient lists' boxes reach; every box shows its text from the start.
        const int width = i == TTFParams::tfFactor ? std::clamp(numberWidth, row.EditWidth, Form::Rows[1].EditWidth)
                                                   : row.EditWidth;
        Edits[i]->setGeometry(row.EditLeft + extra, row.EditTop, width, EditHeight);
        Edits[i]->setCursorPosition(0);
        Labels[i] = new QLabel(ToQt(row.Caption), Panel1);
        Labels[i]->setObjectName(QString("Label%1").arg(i + 1));
        Labels[i]->setBuddy(Edits[i]);
        Labels[i]->setGeometry(LabelLeft, row.EditTop + 3, row.EditLeft + extra - LabelLeft - LabelGap,
                               std::max(EditHeight - 4, metrics.height()));
    }

    OkButton = new QPushButton(ToQt(Form::OkCaption), this);
    OkButton->setObjectName("OkButton");
    OkButton->setGeometry(Form::OkLeft + extra / 2, Form::ButtonTop, Form::ButtonWidth, Form::ButtonHeight);
    OkButton->setDefault(true);
    CancelButton = new QPushButton(ToQt(Form::CancelCaption), this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setGeometry(Form::CancelLeft + extra / 2, Form::ButtonTop, Form::ButtonWidth, Form::ButtonHeight);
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

void InstallSignalBlocksUi(TDialogs& dialogs)
{
    dialogs.Set<TTFParams>([](TTFParams& params) {
        TTFParamsDialog dialog(params, QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted;
    });
    SetBlockTextMeasure([](const std::string& text, const TFont& font) {
        const QFontMetrics metrics(TQtCanvas::ToQFont(font));
        return TSize{metrics.horizontalAdvance(ToQt(text)), metrics.height()};
    });
}
