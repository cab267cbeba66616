#pragma once
#include <QDialog>

#include <array>

#include "viewer/TGraphSettings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Параметры графика": edits the graph's ranges, steps and texts, and prints it.
class TForm2 : public QDialog {
public:
    explicit TForm2(TGraphState& graph, QWidget* parent = nullptr);

    // Edit1 … Edit10 and their labels, in the order of TSettingsEdit.
    std::array<QLineEdit*, seCount> Edits{};
    std::array<QLabel*, seCount> Labels{};
    QPushButton* Button1 = nullptr; // "&OK"
    QPushButton* Button2 = nullptr; // "&Отмена"
    QPushButton* Button3 = nullptr; // "&По умолчанию"
    QPushButton* Button4 = nullptr; // "Печать"
    QCheckBox* CheckBox1 = nullptr;

    void FormShow();
    void Button1Click();
    void Button3Click();
    void Button4Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TSettingsTexts Texts() const;
    QWidget* Group(const char* name, std::initializer_list<TSettingsEdit> fields, QWidget* extra = nullptr);

    TGraphState& Graph;
};
