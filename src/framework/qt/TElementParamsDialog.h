#pragma once
#include <QDialog>

#include <vector>

#include "framework/TElementParams.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QWidget;
class TDialogs;

// The parameter dialog "Параметры модели компонента" on the screen, bound to a TElementParams.
// Every user action first hands the typed texts and chosen rows to the model, then runs the
// model's reaction, then shows the model again. Programmatic changes of the widgets never
// reach the model: the reactions that the model's setters run are the only cascade.
class TElementParamsDialog : public QDialog {
    Q_OBJECT
public:
    explicit TElementParamsDialog(TElementParams& params, QWidget* parent = nullptr);
    ~TElementParamsDialog() override;

    // The widgets of one editor row.
    struct TRow {
        const TParameterEditor* Editor = nullptr;
        QWidget* Row = nullptr;
        QLabel* DescriptionLabel = nullptr;
        QLineEdit* ValueEdit = nullptr;
        QComboBox* GainsBox = nullptr;
    };
    const std::vector<TRow>& RefRows() const { return FRefRows; }
    const std::vector<TRow>& ModelRows() const { return FModelRows; }

    QTabWidget* Pages = nullptr;
    QWidget* ParamSheet = nullptr;
    QWidget* CalcSheet = nullptr;
    QFrame* DataBasePanel = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* TypeList = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* RemoveButton = nullptr;
    QCheckBox* ManualEntry = nullptr;
    QScrollArea* ParamScrollBox = nullptr;
    QFrame* MethodsPanel = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* MethodsList = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label2 = nullptr;
    QRadioButton* AutoCalc = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QScrollArea* CalcScrollBox = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // Leaving a value box for another control of the dialog.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void BuildRows(std::vector<TRow>& rows, const std::vector<std::unique_ptr<TParameterEditor>>& editors,
                   QScrollArea* box);
    // Widgets to model: the texts typed and the rows chosen.
    void Pull();
    // Model to widgets, with their signals held.
    void Sync();
    void SyncRow(const TRow& row);
    void ApplyFocus();
    // A user action: pull, react, show.
    template <class F>
    void Act(F reaction);
    void OkClicked();
    void RowLeft(const TParameterEditor* editor);

    TElementParams& Params;
    std::vector<TRow> FRefRows;
    std::vector<TRow> FModelRows;
    int ModelGeneration = -1;
    bool ReturningFocus = false;
};

// What the program sets on its scheme's dialogs at start-up: this dialog as the parameter
// dialog of every kind with reference parameters.
void InstallElementParamsUi(TDialogs& dialogs);
