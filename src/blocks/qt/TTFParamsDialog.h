#pragma once
#include <QDialog>

#include "blocks/Ttfparams.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TDialogs;

// The transfer function's dialog "Параметры передаточной функции" on the screen. It shows
// the texts of a TTFParams, and OK closes it only when TTFParams::Accept agrees; otherwise
// the field at fault takes the focus and the dialog stays.
class TTFParamsDialog : public QDialog {
    Q_OBJECT
public:
    explicit TTFParamsDialog(TTFParams& params, QWidget* parent = nullptr);

    QLineEdit* Edit(TTFParams::TField field) const { return Edits[field]; }
    QLabel* Label(TTFParams::TField field) const { return Labels[field]; }

    QFrame* Panel1 = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void OkClicked();

    TTFParams& Params;
    QLineEdit* Edits[TTFParams::FieldCount] = {};
    QLabel* Labels[TTFParams::FieldCount] = {};
};

// What the program installs at start-up for the signal blocks: the dialog above among its
// scheme's dialogs, for the transfer function's EditParams, and the screen's font metrics
// for the texts on blocks.
void InstallSignalBlocksUi(TDialogs& dialogs);
