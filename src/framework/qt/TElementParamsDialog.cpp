#include "framework/qt/TElementParamsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QVBoxLayout>

#include "framework/TDialogs.h"
#include "platform/qt/QtText.h"

namespace {

using Form = TElementParamsForm;

// A marked value box shows its fault until the text is a number again.
constexpr const char* InvalidStyle = "QLineEdit { background: #ffd8d8; }";

QFrame* TopStrip(QWidget* sheet, const char* name, int height)
{
    auto* panel = new QFrame(sheet);
    panel->setObjectName(name);
    panel->setFixedHeight(height);
    return panel;
}

QScrollArea* ScrollBox(QWidget* sheet, const char* name)
{
    auto* box = new QScrollArea(sheet);
    box->setObjectName(name);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setWidgetResizable(false);
    box->setWidget(new QWidget);
    return box;
}

void SetItems(QComboBox* box, const std::vector<std::string>& items)
{
    QStringList texts;
    for (const std::string& item : items)
        texts << ToQt(item);
    QStringList present;
    for (int i = 0; i < box->count(); ++i)
        present << box->itemText(i);
    if (present != texts) {
        box->clear();
        box->addItems(texts);
    }
}

// The pixels a value box of the form's size has for its text in the dialog's font: its
// contents less the edit's own margins of 2 and the cursor.
int ValueRoom(const QWidget& dialog)
{
    QLineEdit edit;
    edit.setFont(dialog.font());
    edit.resize(Form::ValueWidth, Form::ValueHeight);
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    option.state |= QStyle::State_Sunken;
    return edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit).width() - 2 * 2 - 1;
}

// Leaving a field for another control counts; the focus going to another window, a popup or
// the menu does not.
bool LeavesTheField(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason ||
           reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
}

} // namespace

TElementParamsDialog::TElementParamsDialog(TElementParams& params, QWidget* parent) : QDialog(parent), Params(params)
{
    BuildForm();
    // Values are written with the digits their box shows whole.
    const int room = ValueRoom(*this);
    const QFontMetrics metrics(font());
    Params.ValueFits = [room, metrics](const std::string& text) { return metrics.horizontalAdvance(ToQt(text)) <= room; };
    Params.ShowValues();
    BuildRows(FRefRows, Params.RefEditors, ParamScrollBox);
    Params.FormShow();
    Sync();
}

TElementParamsDialog::~TElementParamsDialog() { Params.ValueFits = nullptr; }

void TElementParamsDialog::BuildForm()
{
    setWindowTitle(ToQt(Form::Caption));
    setFixedSize(Form::ClientWidth, Form::ClientHeight);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Pages = new QTabWidget(this);
    Pages->setObjectName("Pages");
    Pages->setGeometry(Form::PagesLeft, Form::PagesTop, Form::PagesWidth, Form::PagesHeight);

    ParamSheet = new QWidget;
    ParamSheet->setObjectName("ParamSheet");
    auto* paramLayout = new QVBoxLayout(ParamSheet);
    paramLayout->setContentsMargins(0, 0, 0, 0);
    paramLayout->setSpacing(0);
    DataBasePanel = TopStrip(ParamSheet, "DataBasePanel", Form::PanelHeight);
    Label6 = new QLabel(ToQt(Form::TypeLabelCaption), DataBasePanel);
    Label6->move(Form::TypeLabelLeft, Form::TypeLabelTop);
    TypeList = new QComboBox(DataBasePanel);
    TypeList->setObjectName("TypeList");
    TypeList->setGeometry(Form::TypeListLeft, Form::TypeListTop, Form::TypeListWidth, Form::DataButtonHeight);
    TypeList->setMaxVisibleItems(Form::TypeListLines);
    TypeList->setInsertPolicy(QComboBox::NoInsert);
    Label6->setBuddy(TypeList);
    AddButton = new QPushButton(ToQt(Form::AddCaption), DataBasePanel);
    AddButton->setObjectName("AddButton");
    AddButton->setGeometry(Form::AddLeft, Form::DataButtonTop, Form::DataButtonWidth, Form::DataButtonHeight);
    AddButton->setAutoDefault(false);
    RemoveButton = new QPushButton(ToQt(Form::RemoveCaption), DataBasePanel);
    RemoveButton->setObjectName("RemoveButton");
    RemoveButton->setGeometry(Form::RemoveLeft, Form::DataButtonTop, Form::DataButtonWidth, Form::DataButtonHeight);
    RemoveButton->setAutoDefault(false);
    ManualEntry = new QCheckBox(ToQt(Form::ManualEntryCaption), DataBasePanel);
    ManualEntry->setObjectName("ManualEntry");
    ManualEntry->move(Form::ManualEntryLeft, Form::ManualEntryTop);
    paramLayout->addWidget(DataBasePanel);
    ParamScrollBox = ScrollBox(ParamSheet, "ParamScrollBox");
    paramLayout->addWidget(ParamScrollBox);
    Pages->addTab(ParamSheet, ToQt(Form::ParamSheetCaption));

    CalcSheet = new QWidget;
    CalcSheet->setObjectName("CalcSheet");
    auto* calcLayout = new QVBoxLayout(CalcSheet);
    calcLayout->setContentsMargins(0, 0, 0, 0);
    calcLayout->setSpacing(0);
    MethodsPanel = TopStrip(CalcSheet, "MethodsPanel", Form::PanelHeight);
    Label1 = new QLabel(ToQt(Form::MethodsLabelCaption), MethodsPanel);
    Label1->move(Form::MethodsListLeft, 4);
    MethodsList = new QComboBox(MethodsPanel);
    MethodsList->setObjectName("MethodsList");
    MethodsList->setGeometry(Form::MethodsListLeft, Form::MethodsListTop, Form::MethodsListWidth,
                             Form::DataButtonHeight);
    Label1->setBuddy(MethodsList);
    calcLayout->addWidget(MethodsPanel);
    Panel1 = TopStrip(CalcSheet, "Panel1", Form::Panel1Height);
    Label2 = new QLabel(ToQt(Form::ModelLabelCaption), Panel1);
    Label2->move(Form::AutoCalcLeft, 0);
    AutoCalc = new QRadioButton(ToQt(Form::AutoCalcCaption), Panel1);
    AutoCalc->setObjectName("AutoCalc");
    AutoCalc->move(Form::AutoCalcLeft, Form::AutoCalcTop);
    RadioButton1 = new QRadioButton(ToQt(Form::RadioButton1Caption), Panel1);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton1->move(Form::RadioButton1Left, Form::RadioButton1Top);
    calcLayout->addWidget(Panel1);
    CalcScrollBox = ScrollBox(CalcSheet, "CalcScrollBox");
    calcLayout->addWidget(CalcScrollBox);
    Pages->addTab(CalcSheet, ToQt(Form::CalcSheetCaption));

    Button1 = new QPushButton(ToQt(Form::OkCaption), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(Form::OkLeft, Form::ButtonTop, Form::ButtonWidth, Form::ButtonHeight);
    Button1->setDefault(true);
    Button2 = new QPushButton(ToQt(Form::CancelCaption), this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(Form::CancelLeft, Form::ButtonTop, Form::ButtonWidth, Form::ButtonHeight);
    Button2->setAutoDefault(false);

    // Only what the user does reaches the model.
    connect(Button1, &QPushButton::clicked, this, &TElementParamsDialog::OkClicked);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ManualEntry, &QCheckBox::clicked, this,
            [this](bool checked) { Act([&] { Params.SetManualEntryChecked(checked); }); });
    connect(AutoCalc, &QRadioButton::clicked, this, [this] { Act([&] { Params.SetAutoCalcChosen(true); }); });
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { Act([&] { Params.SetAutoCalcChosen(false); }); });
    connect(MethodsList, &QComboBox::activated, this, [this](int row) {
        Act([&] {
            Params.SelectMethod(row);
            Params.MethodsListChange();
        });
    });
    connect(TypeList, &QComboBox::activated, this, [this](int row) {
        Act([&] {
            Params.SelectType(row);
            Params.TypeListClick();
        });
    });
    connect(AddButton, &QPushButton::clicked, this, [this] { Act([&] { Params.AddButtonClick(); }); });
    connect(RemoveButton, &QPushButton::clicked, this, [this] { Act([&] { Params.RemoveButtonClick(); }); });
    connect(Pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == Pages->indexOf(CalcSheet))
            Act([&] {
                Params.ActivePage = TElementParams::pgCalcSheet;
                Params.CalcSheetEnter();
            });
        else
            Params.ActivePage = TElementParams::pgParamSheet;
    });
}

void TElementParamsDialog::BuildRows(std::vector<TRow>& rows,
                                     const std::vector<std::unique_ptr<TParameterEditor>>& editors, QScrollArea* box)
{
    for (TRow& row : rows)
        delete row.Row;
    rows.clear();
    QWidget* content = box->widget();
    for (const auto& editor : editors) {
        TRow row;
        row.Editor = editor.get();
        row.Row = new QWidget(content);
        row.Row->setGeometry(0, editor->Top, Form::RowWidth, Form::RowHeight);
        row.DescriptionLabel = new QLabel(ToQt(editor->Description), row.Row);
        row.DescriptionLabel->setObjectName("DescriptionLabel");
        row.DescriptionLabel->setTextFormat(Qt::PlainText);
        row.DescriptionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.DescriptionLabel->setGeometry(Form::LabelLeft, Form::LabelTop, Form::LabelWidth, Form::LabelHeight);
        row.ValueEdit = new QLineEdit(row.Row);
        row.ValueEdit->setObjectName("ValueEdit");
        row.ValueEdit->setGeometry(Form::ValueLeft, Form::ValueTop, Form::ValueWidth, Form::ValueHeight);
        row.GainsBox = new QComboBox(row.Row);
        row.GainsBox->setObjectName("GainsBox");
        row.GainsBox->setGeometry(Form::GainsLeft, Form::GainsTop, Form::GainsWidth, Form::ValueHeight);
        SetItems(row.GainsBox, editor->Gains);
        row.ValueEdit->installEventFilter(this);
        rows.push_back(row);
        row.Row->show();
    }
    const int height = editors.empty() ? 0 : editors.back()->Top + Form::RowHeight + Form::RowFirstTop;
    content->resize(Form::RowWidth, height);
}

bool TElementParamsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusOut || ReturningFocus)
        return QDialog::eventFilter(watched, event);
    const TParameterEditor* left = nullptr;
    for (const auto* list : {&FRefRows, &FModelRows})
        for (const TRow& row : *list)
            if (row.ValueEdit == watched)
                left = row.Editor;
    // Checked once the focus has moved: the message then knows where the user went.
    if (left && LeavesTheField(static_cast<QFocusEvent*>(event)->reason()))
        QMetaObject::invokeMethod(this, [this, left] { RowLeft(left); }, Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

void TElementParamsDialog::RowLeft(const TParameterEditor* editor)
{
    // Going to Cancel, or the dialog closing, leaves the field without a word; going to OK
    // leaves it to OK, which checks every field and names the first bad one.
    const QWidget* to = QApplication::focusWidget();
    if (!isVisible() || to == Button1 || to == Button2)
        return;
    for (const auto* list : {&FRefRows, &FModelRows})
        for (const TRow& row : *list)
            if (row.Editor == editor) {
                auto* e = const_cast<TParameterEditor*>(editor);
                e->ValueText = FromQt(row.ValueEdit->text());
                e->ValueEditExit();
                SyncRow(row);
                ApplyFocus();
                return;
            }
}

void TElementParamsDialog::Pull()
{
    for (const auto* list : {&FRefRows, &FModelRows})
        for (const TRow& row : *list) {
            auto* editor = const_cast<TParameterEditor*>(row.Editor);
            editor->ValueText = FromQt(row.ValueEdit->text());
            if (editor->GainsVisible)
                editor->GainIndex = row.GainsBox->currentIndex();
        }
    if (Params.TypeListEditable)
        Params.SetTypeText(FromQt(TypeList->currentText()));
}

void TElementParamsDialog::SyncRow(const TRow& row)
{
    const TParameterEditor& e = *row.Editor;
    const QSignalBlocker valueHeld(row.ValueEdit);
    const QSignalBlocker gainsHeld(row.GainsBox);
    row.ValueEdit->setVisible(e.ValueVisible);
    row.ValueEdit->setEnabled(e.ValueEnabled);
    if (row.ValueEdit->text() != ToQt(e.ValueText)) {
        row.ValueEdit->setText(ToQt(e.ValueText));
        // A long value shows its leading digits, not its tail.
        row.ValueEdit->setCursorPosition(0);
    }
    row.ValueEdit->setStyleSheet(e.Invalid ? InvalidStyle : "");
    row.ValueEdit->setToolTip(ToQt(e.WholeText));
    row.GainsBox->setVisible(e.GainsVisible);
    row.GainsBox->setEnabled(e.GainsEnabled);
    row.GainsBox->setCurrentIndex(e.GainIndex);
}

void TElementParamsDialog::Sync()
{
    if (ModelGeneration != Params.ModelEditorsGeneration) {
        BuildRows(FModelRows, Params.ModelEditors, CalcScrollBox);
        ModelGeneration = Params.ModelEditorsGeneration;
    }
    for (const auto* list : {&FRefRows, &FModelRows})
        for (const TRow& row : *list)
            SyncRow(row);

    const QSignalBlocker pagesHeld(Pages);
    Pages->setTabVisible(Pages->indexOf(ParamSheet), Params.ParamSheetVisible);
    Pages->setTabVisible(Pages->indexOf(CalcSheet), Params.CalcSheetVisible);
    QWidget* active = Params.ActivePage == TElementParams::pgCalcSheet ? CalcSheet : ParamSheet;
    if (Pages->isTabVisible(Pages->indexOf(active)))
        Pages->setCurrentWidget(active);

    MethodsPanel->setVisible(Params.MethodsPanelVisible);
    {
        const QSignalBlocker held(MethodsList);
        SetItems(MethodsList, Params.Methods);
        MethodsList->setCurrentIndex(Params.MethodIndex);
    }
    {
        const QSignalBlocker autoHeld(AutoCalc);
        const QSignalBlocker manualHeld(RadioButton1);
        if (Params.AutoCalcChosen)
            AutoCalc->setChecked(true);
        else if (Params.RadioButton1Chosen)
            RadioButton1->setChecked(true);
    }

    DataBasePanel->setVisible(Params.DataBasePanelVisible);
    {
        const QSignalBlocker held(TypeList);
        const QSignalBlocker checkHeld(ManualEntry);
        ManualEntry->setChecked(Params.ManualEntryChecked);
        TypeList->setEditable(Params.TypeListEditable);
        SetItems(TypeList, Params.Types);
        TypeList->setCurrentIndex(Params.TypeIndex);
        if (Params.TypeListEditable)
            TypeList->setEditText(ToQt(Params.TypeText));
        AddButton->setEnabled(Params.AddEnabled);
        RemoveButton->setEnabled(Params.RemoveEnabled);
    }
}

void TElementParamsDialog::ApplyFocus()
{
    const TFocusRequest focus = Params.Focus;
    Params.Focus = {};
    QWidget* target = nullptr;
    switch (focus.Control) {
    case TFocusRequest::fcTypeList:
        target = TypeList;
        break;
    case TFocusRequest::fcMethodsList:
        target = MethodsList;
        break;
    case TFocusRequest::fcValueEdit:
    case TFocusRequest::fcGainsBox:
        for (const auto* list : {&FRefRows, &FModelRows})
            for (const TRow& row : *list)
                if (row.Editor == focus.Editor)
                    target = focus.Control == TFocusRequest::fcValueEdit ? static_cast<QWidget*>(row.ValueEdit)
                                                                         : row.GainsBox;
        break;
    case TFocusRequest::fcNone:
        break;
    }
    if (!target)
        return;
    // A field on the other page brings its page up.
    for (QWidget* sheet : {ParamSheet, CalcSheet})
        if (sheet->isAncestorOf(target) && Pages->isTabVisible(Pages->indexOf(sheet))) {
            const QSignalBlocker held(Pages);
            Pages->setCurrentWidget(sheet);
        }
    // The field the focus leaves for this is not being left by the user.
    ReturningFocus = true;
    target->setFocus();
    ReturningFocus = false;
    if (auto* edit = qobject_cast<QLineEdit*>(target))
        edit->selectAll();
}

template <class F>
void TElementParamsDialog::Act(F reaction)
{
    Pull();
    reaction();
    Sync();
    ApplyFocus();
}

void TElementParamsDialog::OkClicked()
{
    bool close = false;
    Act([&] { close = Params.FormCloseQuery(); });
    if (close)
        accept();
}

void TElementParamsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ApplyFocus();
}

void InstallElementParamsUi(TDialogs& dialogs)
{
    dialogs.Set<TElementParams>([](TElementParams& params) {
        TElementParamsDialog dialog(params, QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted;
    });
}
