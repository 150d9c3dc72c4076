#include "core/helpauthoring/FHelpEditorDialogs.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString Tr(const char* AText) {
    return Rtl::Translate(QString::fromUtf8(AText));
}

} // namespace

using FHelpEditorDialogs::ButtonRow;

QHBoxLayout* FHelpEditorDialogs::ButtonRow(std::initializer_list<QPushButton*> AButtons) {
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    for (QPushButton* button : AButtons)
        row->addWidget(button);
    return row;
}

// ---------------------------------------------------------------------------
// TFormFindDialog

TFormFindDialog::TFormFindDialog(QWidget* AOwner)
    : QDialog(AOwner, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(Tr("Suchen"));
    setModal(false);
    auto* main = new QVBoxLayout(this);
    auto* searchRow = new QHBoxLayout();
    auto* label = new QLabel(Tr("&Suchen nach:"), this);
    EditSearch = new QLineEdit(this);
    label->setBuddy(EditSearch);
    searchRow->addWidget(label);
    searchRow->addWidget(EditSearch, 1);
    main->addLayout(searchRow);
    CheckBoxCase = new QCheckBox(Tr("&Gross- / Kleinschreibung beachten"), this);
    main->addWidget(CheckBoxCase);

    auto* groups = new QHBoxLayout();
    auto* direction = new QGroupBox(Tr("Richtung"), this);
    auto* directionLayout = new QVBoxLayout(direction);
    RadioForeward = new QRadioButton(Tr("&Vorwaerts"), direction);
    RadioBackward = new QRadioButton(Tr("&Rueckwaerts"), direction);
    RadioForeward->setChecked(true);
    directionLayout->addWidget(RadioForeward);
    directionLayout->addWidget(RadioBackward);
    auto* what = new QGroupBox(Tr("Wonach suchen?"), this);
    auto* whatLayout = new QVBoxLayout(what);
    CheckBoxTitle = new QCheckBox(Tr("Titel"), what);
    CheckBoxCalcItemName = new QCheckBox(Tr("Parameternamen"), what);
    CheckBoxFileName = new QCheckBox(Tr("Dateiname"), what);
    CheckBoxControlName = new QCheckBox(Tr("Name des Dialogelements"), what);
    CheckBoxTitle->setChecked(true);
    CheckBoxCalcItemName->setChecked(true);
    CheckBoxFileName->setChecked(true);
    for (QCheckBox* box :
         {CheckBoxTitle, CheckBoxCalcItemName, CheckBoxFileName, CheckBoxControlName})
        whatLayout->addWidget(box);
    groups->addWidget(direction);
    groups->addWidget(what, 1);
    main->addLayout(groups);

    ButtonSearch = new QPushButton(Tr("Weitersuchen"), this);
    ButtonSearch->setDefault(true);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    main->addLayout(ButtonRow({ButtonSearch, ButtonCancel}));
    // The dialog stays open: the editor searches on and on.
    connect(ButtonSearch, &QPushButton::clicked, this, [this] {
        if (OnSearch) OnSearch(this);
    });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormFindDialog::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    raise();
    activateWindow();
}

QString TFormFindDialog::SearchString() const { return EditSearch->text(); }
void TFormFindDialog::SetSearchString(const QString& Value) { EditSearch->setText(Value); }
bool TFormFindDialog::WantCase() const { return CheckBoxCase->isChecked(); }
void TFormFindDialog::SetWantCase(bool Value) { CheckBoxCase->setChecked(Value); }
bool TFormFindDialog::GoForeward() const { return RadioForeward->isChecked(); }
void TFormFindDialog::SetGoForeward(bool Value) {
    (Value ? RadioForeward : RadioBackward)->setChecked(true);
}
bool TFormFindDialog::FindTitle() const { return CheckBoxTitle->isChecked(); }
void TFormFindDialog::SetFindTitle(bool Value) { CheckBoxTitle->setChecked(Value); }
bool TFormFindDialog::FindCalcItemName() const { return CheckBoxCalcItemName->isChecked(); }
void TFormFindDialog::SetFindCalcItemName(bool Value) { CheckBoxCalcItemName->setChecked(Value); }
bool TFormFindDialog::FindFileName() const { return CheckBoxFileName->isChecked(); }
void TFormFindDialog::SetFindFileName(bool Value) { CheckBoxFileName->setChecked(Value); }
bool TFormFindDialog::FindControlName() const { return CheckBoxControlName->isChecked(); }
void TFormFindDialog::SetFindControlName(bool Value) { CheckBoxControlName->setChecked(Value); }

// ---------------------------------------------------------------------------
// TFormInput

TFormInput::TFormInput(QWidget* AOwner) : QDialog(AOwner) {
    auto* main = new QVBoxLayout(this);
    FEdit = new QLineEdit(this);
    FEdit->setMinimumWidth(300);
    main->addWidget(FEdit);
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    main->addLayout(ButtonRow({ButtonOK, ButtonCancel}));
    connect(ButtonOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(FEdit, &QLineEdit::textChanged, this, [this] { CheckOK(); });
    CheckOK();
}

void TFormInput::SetAllowEmpty(bool Value) {
    FAllowEmpty = Value;
    CheckOK();
}

void TFormInput::CheckOK() {
    ButtonOK->setEnabled(FAllowEmpty || !FEdit->text().isEmpty());
}

void TFormInput::showEvent(QShowEvent* Event) {
    CheckOK();
    QDialog::showEvent(Event);
}

// ---------------------------------------------------------------------------
// TFormInfoNote

TFormInfoNote::TFormInfoNote(QWidget* AOwner) : QDialog(AOwner) {
    setWindowTitle(Tr("Info"));
    resize(480, 320);
    auto* main = new QVBoxLayout(this);
    MemoNote = new QPlainTextEdit(this);
    MemoNote->setReadOnly(true);
    main->addWidget(MemoNote, 1);
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setDefault(true);
    main->addLayout(ButtonRow({ButtonOK}));
    connect(ButtonOK, &QPushButton::clicked, this, [this] { done(mrOk); });
}

void TFormInfoNote::reject() {
    // Escape closes as OK does: the note is only read.
    done(mrOk);
}

QStringList TFormInfoNote::Note() const {
    const QString text = MemoNote->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void TFormInfoNote::SetNote(const QStringList& Value) {
    MemoNote->setPlainText(Value.join(u'\n'));
}

// ---------------------------------------------------------------------------
// TFormConfirmCompile

TFormConfirmCompile::TFormConfirmCompile(QWidget* AOwner) : QDialog(AOwner) {
    setWindowTitle(QStringLiteral("FLUVON"));
    auto* main = new QVBoxLayout(this);
    main->addWidget(new QLabel(Tr("Moechten Sie das Projekt kompilieren? "), this));
    CheckBoxCleanFileList = new QCheckBox(Tr("Dateiliste bereinigen"), this);
    CheckBoxCleanFileList->setChecked(true);
    CheckBoxMarkModifications = new QCheckBox(Tr("Aenderungen kennzeichnen"), this);
    main->addWidget(CheckBoxCleanFileList);
    main->addWidget(CheckBoxMarkModifications);
    ButtonYes = new QPushButton(Tr("Ja"), this);
    ButtonYes->setDefault(true);
    ButtonNo = new QPushButton(Tr("Nein"), this);
    main->addLayout(ButtonRow({ButtonYes, ButtonNo}));
    connect(ButtonYes, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(ButtonNo, &QPushButton::clicked, this, [this] { done(mrNo); });
}

void TFormConfirmCompile::reject() {
    done(mrNo);
}

bool TFormConfirmCompile::WantCleanFileList() const { return CheckBoxCleanFileList->isChecked(); }
void TFormConfirmCompile::SetWantCleanFileList(bool Value) {
    CheckBoxCleanFileList->setChecked(Value);
}
bool TFormConfirmCompile::WantMarkModifications() const {
    return CheckBoxMarkModifications->isChecked();
}
void TFormConfirmCompile::SetWantMarkModifications(bool Value) {
    CheckBoxMarkModifications->setChecked(Value);
}

// ---------------------------------------------------------------------------
// TFormConfirmFileListChange

TFormConfirmFileListChange::TFormConfirmFileListChange(QWidget* AOwner) : QDialog(AOwner) {
    setWindowTitle(Tr("Datei-Aenderungen"));
    resize(560, 420);
    auto* main = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    auto list = [splitter](const QString& ATitle) {
        auto* panel = new QWidget(splitter);
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(ATitle, panel);
        label->setWordWrap(true);
        auto* box = new QListWidget(panel);
        layout->addWidget(label);
        layout->addWidget(box, 1);
        splitter->addWidget(panel);
        return box;
    };
    ListBoxRemoved =
        list(Tr("Folgende Dateien werden nicht mehr benoetigt oder existieren nicht mehr:"));
    ListBoxMissing =
        list(Tr("Folgende Dateien werden benoetigt, sind aber nicht im Projekt vorhanden:"));
    main->addWidget(splitter, 1);
    ButtonOK = new QPushButton(Tr("Aenderungen uebernehmen"), this);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(Tr("Keine Aenderungen vornehmen"), this);
    main->addLayout(ButtonRow({ButtonOK, ButtonCancel}));
    connect(ButtonOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

TModalResult TFormConfirmFileListChange::Execute() {
    if (ListBoxRemoved->count() == 0 && ListBoxMissing->count() == 0) {
        YRKComCtrls::YRKMessageDlg(Tr("Es sind keine Aenderungen notwendig!"), mtInformation,
                                   {mbOK}, 0);
        return mrNone;
    }
    return exec();
}

// ---------------------------------------------------------------------------
// TFormSelectImportForm

TFormSelectImportForm::TFormSelectImportForm(QWidget* AOwner) : QDialog(AOwner) {
    setWindowTitle(Tr("Formular auswaehlen"));
    resize(420, 360);
    auto* main = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    ListBoxForms = new QListWidget(pages);
    pages->addTab(ListBoxForms, Tr("Formular auswaehlen"));
    main->addWidget(pages, 1);
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    main->addLayout(ButtonRow({ButtonOK, ButtonCancel}));
    connect(ButtonOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(ListBoxForms, &QListWidget::itemDoubleClicked, this, [this] { done(mrOk); });

    QWidget* owner = AOwner ? AOwner->window() : nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == this || window == owner || !window->isVisible()) continue;
        ListBoxForms->addItem(window->windowTitle() + QStringLiteral(" [") +
                              QString::fromLatin1(window->metaObject()->className()) + u']');
        FForms << window;
    }
}

QWidget* TFormSelectImportForm::SelectedForm() const {
    const int row = ListBoxForms->currentRow();
    return row >= 0 && row < FForms.size() ? FForms[row].data() : nullptr;
}

// ---------------------------------------------------------------------------
// TFormFileName

TFormFileName::TFormFileName(QWidget* AOwner) : QDialog(AOwner) {
    setWindowTitle(Tr("Dateiname"));
    auto* main = new QVBoxLayout(this);
    auto* row = new QHBoxLayout();
    auto* label = new QLabel(Tr("Dateiname:"), this);
    EditFileName = new QLineEdit(this);
    EditFileName->setMinimumWidth(280);
    label->setBuddy(EditFileName);
    row->addWidget(label);
    row->addWidget(EditFileName, 1);
    main->addLayout(row);
    CheckBoxCommon = new QCheckBox(Tr("Allgemein"), this);
    main->addWidget(CheckBoxCommon);
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    main->addLayout(ButtonRow({ButtonOK, ButtonCancel}));
    connect(ButtonOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFormFileName::SetDefaultExtension(const QString& Value) {
    FDefaultExtension = Value.isEmpty() || Value.startsWith(u'.') ? Value : u'.' + Value;
}

QString TFormFileName::GetFileName() const {
    const QString text = EditFileName->text();
    if (FDefaultExtension.isEmpty() || text.endsWith(FDefaultExtension, Qt::CaseInsensitive))
        return text;
    return text + FDefaultExtension;
}

void TFormFileName::SetFileName(const QString& Value) { EditFileName->setText(Value); }
bool TFormFileName::WantCommon() const { return CheckBoxCommon->isChecked(); }
void TFormFileName::SetWantCommon(bool Value) { CheckBoxCommon->setChecked(Value); }
