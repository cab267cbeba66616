#include "editor/qt/TSimParams.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/FrameworkTexts.h"
#include "platform/qt/QtText.h"

TSimParams::TSimParams(QWidget* owner, TSimulator& simulator) : QDialog(owner), Simulator(simulator)
{
    setWindowTitle(ToQt(SimParamsCaption));
    setModal(true);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* grid = new QGridLayout(panel);
    // Wide enough for the longest number FloatToStr writes.
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("-8.88888888888888E-308")) + 16;
    for (std::size_t i = 0; i < SimParamCount; ++i) {
        const TSimParamRow& row = SimParamRows()[i];
        auto* label = new QLabel(ToQt(row.Label), panel);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Edits[i] = new QLineEdit(panel);
        Edits[i]->setObjectName(ToQt(row.EditName));
        Edits[i]->setMinimumWidth(numberWidth);
        label->setBuddy(Edits[i]);
        const int r = static_cast<int>(i);
        grid->addWidget(label, r, 0);
        grid->addWidget(Edits[i], r, 1);
    }

    OkButton = new QPushButton(ToQt(AcceptButtonText), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    CancelButton = new QPushButton(ToQt(CancelButtonText), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
}

void TSimParams::showEvent(QShowEvent* event)
{
    const TSimParamTexts texts = SimParamTexts(Simulator);
    for (std::size_t i = 0; i < SimParamCount; ++i) {
        Edits[i]->setText(ToQt(texts[i]));
        Edits[i]->setCursorPosition(0);
    }
    QDialog::showEvent(event);
}

void TSimParams::done(int result)
{
    if (result == QDialog::Accepted) {
        TSimParamTexts texts;
        for (std::size_t i = 0; i < SimParamCount; ++i)
            texts[i] = FromQt(Edits[i]->text());
        const int bad = StoreSimParams(Simulator, texts);
        if (bad >= 0) {
            Edits[static_cast<std::size_t>(bad)]->setFocus();
            Edits[static_cast<std::size_t>(bad)]->selectAll();
            return;
        }
        if (OnStored)
            OnStored();
    }
    QDialog::done(result);
}
