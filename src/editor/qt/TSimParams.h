#pragma once
#include <QDialog>

#include <array>
#include <functional>

#include "editor/TSimParamsLogic.h"

class QLineEdit;
class QPushButton;
class TSimulator;

// The modal dialog "Параметры моделирования" over the simulator's five run parameters.
class TSimParams : public QDialog {
    Q_OBJECT
public:
    TSimParams(QWidget* owner, TSimulator& simulator);

    // Runs after all five values were stored (the window refreshes its status panels).
    std::function<void()> OnStored;

    QLineEdit* Edit(std::size_t index) const { return Edits[index]; }
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TSimulator& Simulator;
    std::array<QLineEdit*, SimParamCount> Edits{};
};
