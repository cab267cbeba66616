#include "viewer/qt/TForm2.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "platform/qt/QtText.h"
#include "viewer/ViewerTexts.h"
#include "viewer/qt/GraphPrinting.h"

TForm2::TForm2(TGraphState& graph, QWidget* parent) : QDialog(parent), Graph(graph)
{
    setObjectName("Form2");
    setWindowTitle(ToQt(SettingsCaptionText));
    QFont font("MS Sans Serif");
    font.setPixelSize(11);
    setFont(font);

    for (int k = 0; k < seCount; ++k) {
        Edits[k] = new QLineEdit(this);
        Edits[k]->setObjectName(SettingsFields[k].Edit);
        Labels[k] = new QLabel(ToQt(SettingsFields[k].Label), this);
        Labels[k]->setObjectName(QString("Label%1").arg(k + 1));
        Labels[k]->setBuddy(Edits[k]);
    }
    Button4 = new QPushButton(ToQt(SettingsPrintText), this);
    Button4->setObjectName("Button4");
    CheckBox1 = new QCheckBox(ToQt(SettingsScaleText), this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setChecked(Graph.ShowScale);
    Button1 = new QPushButton(ToQt(SettingsOkText), this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton(ToQt(SettingsCancelText), this);
    Button2->setObjectName("Button2");
    Button3 = new QPushButton(ToQt(SettingsDefaultsText), this);
    Button3->setObjectName("Button3");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox1);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);

    // The longest shortest text of a float fits its edit whole, as "-1.17549435E-38".
    const int numberWidth = fontMetrics().horizontalAdvance("-8.88888888E-38") + 6;
    for (int k = seXMax; k <= seYGridStep; ++k)
        Edits[k]->setFixedWidth(numberWidth);
    // The grid steps' long labels take two lines where one leaves their numbers no room.
    for (int k : {seXGridStep, seYGridStep})
        Labels[k]->setWordWrap(true);

    // Tight margins: the longest labels and whole numbers side by side fill the 497 pixels.
    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    grid->addWidget(Group("Panel3", {seCaption, seCaptionText}), 0, 0, 1, 2);
    grid->addWidget(Group("Panel1", {seXMax, seXMin, seYMax, seYMin}), 1, 0);
    grid->addWidget(Group("Panel2", {seXGridStep, seYGridStep}, Button4), 1, 1);
    grid->addWidget(Group("Panel4", {seXTitle, seYTitle}), 2, 0, 1, 2);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 6, 6, 6);
    top->setSpacing(4);
    top->addLayout(grid);
    top->addStretch();
    top->addLayout(buttons);
    setFixedSize(497, 288);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool checked) { Graph.ShowScale = checked; });
}

QWidget* TForm2::Group(const char* name, std::initializer_list<TSettingsEdit> fields, QWidget* extra)
{
    auto* panel = new QFrame(this);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* layout = new QGridLayout(panel);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    int row = 0;
    for (TSettingsEdit field : fields) {
        layout->addWidget(Labels[field], row, 0);
        layout->addWidget(Edits[field], row, 1);
        ++row;
    }
    if (extra)
        layout->addWidget(extra, row, 1, Qt::AlignRight);
    return panel;
}

void TForm2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm2::FormShow()
{
    const TSettingsTexts texts = SettingsTexts(Graph);
    // Each edit shows its text from the start, the sign and the leading digits in view.
    for (int k = 0; k < seCount; ++k) {
        Edits[k]->setText(ToQt(texts[k]));
        Edits[k]->setCursorPosition(0);
    }
    const QSignalBlocker blocker(CheckBox1);
    CheckBox1->setChecked(Graph.ShowScale);
    Button1->setFocus();
}

TSettingsTexts TForm2::Texts() const
{
    TSettingsTexts texts;
    for (int k = 0; k < seCount; ++k)
        texts[k] = FromQt(Edits[k]->text());
    return texts;
}

void TForm2::Button1Click()
{
    if (const auto error = ApplySettings(Graph, Texts())) {
        AppMessageBox(error->Message, MB_ICONERROR);
        Edits[error->Field]->setFocus();
        Edits[error->Field]->selectAll();
        return;
    }
    accept();
}

void TForm2::Button3Click()
{
    RestoreDefaults(Graph);
    reject();
}

void TForm2::Button4Click()
{
    if (QPrinterInfo::availablePrinters().isEmpty())
        AppMessageBox(NoPrinterText, MB_ICONEXCLAMATION);
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintGraph(printer, Graph, FromQt(Edits[seCaptionText]->text()));
}
