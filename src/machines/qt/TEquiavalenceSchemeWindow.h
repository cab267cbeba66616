#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The equivalent-circuit window of the electro-mechanical block, built from its layout data.
class TEquiavalenceSchemeWindow : public QDialog {
public:
    explicit TEquiavalenceSchemeWindow(QWidget* parent = nullptr);
    // Escape closes as the cancel button does.
    void reject() override;

    QLabel* Image1 = nullptr;
    QPushButton* ParamsMBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};
