#include "core/helpauthoring/FFileCompare.h"

#include "base/forms/GraphicProc.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpOptions.h"
#include "base/help/UHelpProject.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Dialogs.h"
#include "base/rtl/Translate.h"
#include "core/helpauthoring/FHelpEditorDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

using namespace HelpFunc;
using FHelpEditorDialogs::ButtonRow;

namespace {

QString Tr(const char* AText) {
    return Rtl::Translate(QString::fromUtf8(AText));
}

QString InLanguage(const QString& AFileName, int32_t ALanguage) {
    const THlpInfos& infos = HlpInfoClass();
    const QString active = infos.HlpSourceDir(-1);
    if (!AFileName.startsWith(active)) return AFileName;
    return infos.HlpSourceDir(ALanguage) + AFileName.mid(active.size());
}

void ShowFile(QTextBrowser* ABrowser, const QString& AFileName) {
    if (!AFileName.isEmpty() && QFileInfo(AFileName).isFile()) {
        ABrowser->setSource(QUrl::fromLocalFile(AFileName));
    } else {
        ABrowser->setSource(QUrl());
        ABrowser->clear();
    }
}

} // namespace

// ---------------------------------------------------------------------------
// TFormSelectLanguage

TFormSelectLanguage::TFormSelectLanguage(QWidget* AOwner) : QDialog(AOwner) {
    setObjectName(QStringLiteral("FormSelectLanguage"));
    setWindowTitle(Tr("Quelle waehlen"));
    auto* main = new QVBoxLayout(this);
    RadioGerman = new QRadioButton(Tr("Deutsch"), this);
    RadioEnglish = new QRadioButton(Tr("Englisch"), this);
    RadioGerman->setChecked(true);
    main->addWidget(RadioGerman);
    main->addWidget(RadioEnglish);
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    main->addLayout(ButtonRow({ButtonOK, ButtonCancel}));
    connect(ButtonOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

int32_t TFormSelectLanguage::Lang() const {
    if (RadioGerman->isChecked()) return 0;
    if (RadioEnglish->isChecked()) return 1;
    return -1;
}

void TFormSelectLanguage::SetLang(int32_t Value) {
    if (Value == 0 || Value == 1) {
        (Value == 0 ? RadioGerman : RadioEnglish)->setChecked(true);
        return;
    }
    for (QRadioButton* radio : {RadioGerman, RadioEnglish}) {
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
}

// ---------------------------------------------------------------------------
// TFormMultiSelectTOCTranslation

TFormMultiSelectTOCTranslation::TFormMultiSelectTOCTranslation(QWidget* AOwner)
    : QDialog(AOwner) {
    setObjectName(QStringLiteral("FormMultiSelectTOCTranslation"));
    setWindowTitle(Tr("Uebersetzung waehlen"));
    auto* main = new QVBoxLayout(this);
    auto* text = new QLabel(
        Tr("Die Uebersetzung ist nicht eindeutig! Bitte waehlen Sie eine Uebersetzung:"), this);
    text->setWordWrap(true);
    main->addWidget(text);
    auto* grid = new QGridLayout();
    auto* germanLabel = new QLabel(Tr("Deutsch:"), this);
    EditGerman = new QLineEdit(this);
    germanLabel->setBuddy(EditGerman);
    auto* englishLabel = new QLabel(Tr("Englisch:"), this);
    ComboBoxEnglish = new QComboBox(this);
    ComboBoxEnglish->setEditable(true);
    ComboBoxEnglish->setInsertPolicy(QComboBox::NoInsert);
    englishLabel->setBuddy(ComboBoxEnglish);
    grid->addWidget(germanLabel, 0, 0);
    grid->addWidget(EditGerman, 0, 1);
    grid->addWidget(englishLabel, 1, 0);
    grid->addWidget(ComboBoxEnglish, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 320);
    main->addLayout(grid);
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    main->addLayout(ButtonRow({ButtonOK, ButtonCancel}));
    connect(ButtonOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

QString TFormMultiSelectTOCTranslation::GermanText() const { return EditGerman->text(); }
void TFormMultiSelectTOCTranslation::SetGermanText(const QString& Value) {
    EditGerman->setText(Value);
}
QString TFormMultiSelectTOCTranslation::EnglishText() const {
    return ComboBoxEnglish->currentText();
}
void TFormMultiSelectTOCTranslation::SetEnglishText(const QString& Value) {
    ComboBoxEnglish->setEditText(Value);
}

void TFormMultiSelectTOCTranslation::AddTranslations(const TStringList& ATranslations) {
    const QString text = EnglishText();
    ComboBoxEnglish->addItems(ATranslations.ToQStringList());
    ComboBoxEnglish->setEditText(text);
}

// ---------------------------------------------------------------------------
// TFormFileCompare

TFormFileCompare::TFormFileCompare(QWidget* AOwner)
    : TFormMinMax(AOwner), FFiles3(std::make_unique<TCompHlpFileList>()),
      FFiles4(std::make_unique<TCompHlpFileList>()) {
    setObjectName(QStringLiteral("FormFileCompare"));
    setWindowTitle(Tr("Dateivergleich"));
    resize(Scale(1000), Scale(620));
    auto* main = new QVBoxLayout(this);
    ToolBarView = new QToolBar(Tr("Ansicht"), this);
    ActionNext = ToolBarView->addAction(Tr("Naechste Datei"));
    ActionPrevious = ToolBarView->addAction(Tr("Vorhergehende Datei"));
    ToolBarView->addSeparator();
    ActionState5 = ToolBarView->addAction(QStringLiteral("5"));
    ActionState3 = ToolBarView->addAction(QStringLiteral("3"));
    ActionState3->setToolTip(Tr("Muss noch uebersetzt werden"));
    ActionState4 = ToolBarView->addAction(QStringLiteral("4"));
    ToolBarView->addSeparator();
    ActionEditGerman = ToolBarView->addAction(Tr("Deutsche Datei bearbeiten"));
    ActionEditEnglish = ToolBarView->addAction(Tr("Englische Datei bearbeiten"));
    ActionRefresh = ToolBarView->addAction(Tr("Neu einlesen"));
    main->addWidget(ToolBarView);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    PageControlLists = new QTabWidget(left);
    PageControlLists->setDocumentMode(true);
    ListBox3 = new QListWidget(PageControlLists);
    ListBox4 = new QListWidget(PageControlLists);
    PageControlLists->addTab(ListBox3, Tr("Status 3"));
    PageControlLists->addTab(ListBox4, Tr("Status 4"));
    leftLayout->addWidget(PageControlLists, 2);
    leftLayout->addWidget(new QLabel(Tr("Verknuepfte Controls:"), left));
    ListBoxControls = new QListWidget(left);
    leftLayout->addWidget(ListBoxControls, 1);

    PanelBrowsers = new QWidget(splitter);
    auto* browsers = new QGridLayout(PanelBrowsers);
    browsers->setContentsMargins(0, 0, 0, 0);
    BrowserGerman = new QTextBrowser(PanelBrowsers);
    BrowserEnglish = new QTextBrowser(PanelBrowsers);
    browsers->addWidget(new QLabel(Tr("Deutsch"), PanelBrowsers), 0, 0);
    browsers->addWidget(new QLabel(Tr("Englisch"), PanelBrowsers), 0, 1);
    browsers->addWidget(BrowserGerman, 1, 0);
    browsers->addWidget(BrowserEnglish, 1, 1);
    // The German page always takes half of the panel.
    browsers->setColumnStretch(0, 1);
    browsers->setColumnStretch(1, 1);
    browsers->setRowStretch(1, 1);
    splitter->addWidget(left);
    splitter->addWidget(PanelBrowsers);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({Scale(280), Scale(720)});
    main->addWidget(splitter, 1);

    connect(ActionNext, &QAction::triggered, this, [this] { NextFile(); });
    connect(ActionPrevious, &QAction::triggered, this, [this] { PreviousFile(); });
    connect(ActionState5, &QAction::triggered, this, [this] { SetStateOfSelected(5); });
    connect(ActionState3, &QAction::triggered, this, [this] { SetStateOfSelected(3); });
    connect(ActionState4, &QAction::triggered, this, [this] { SetStateOfSelected(4); });
    connect(ActionEditGerman, &QAction::triggered, this, [this] { EditGerman(); });
    connect(ActionEditEnglish, &QAction::triggered, this, [this] { EditEnglish(); });
    connect(ActionRefresh, &QAction::triggered, this, [this] {
        if (OnRequestRefresh) OnRequestRefresh(this);
    });
    for (QListWidget* list : {ListBox3, ListBox4})
        connect(list, &QListWidget::currentRowChanged, this, [this] { RefreshDisplay(); });
    connect(PageControlLists, &QTabWidget::currentChanged, this, [this] { RefreshDisplay(); });
    RefreshDisplay();
}

TFormFileCompare::~TFormFileCompare() = default;

QString TFormFileCompare::GermanFileName(const QString& AFileName) {
    return InLanguage(AFileName, 0);
}

QString TFormFileCompare::EnglishFileName(const QString& AFileName) {
    return InLanguage(AFileName, 1);
}

void TFormFileCompare::FillRow(QListWidget* AList, int32_t ARow, const TCompHlpFile& AFile) {
    QListWidgetItem* item = AList->item(ARow);
    if (!item) {
        item = new QListWidgetItem(AList);
        item->setText(HlpInfoClass().RelToSourceDir(AFile.FileName, false));
        item->setToolTip(AFile.FileName);
    }
    // Selected rows keep the selection's colour; every other row shows its state.
    item->setBackground(GraphicProc::ToQColor(THelpOptions::GetStateColor(AFile.State)));
    item->setForeground(Qt::black);
}

void TFormFileCompare::AddFile(const QString& AFileName, int32_t AState) {
    if (FFiles3->IndexOf(AFileName) >= 0 || FFiles4->IndexOf(AFileName) >= 0) return;
    if (AState == 3) {
        FillRow(ListBox3, ListBox3->count(), *FFiles3->Add(AFileName, AState));
    } else if (AState == 4) {
        FillRow(ListBox4, ListBox4->count(), *FFiles4->Add(AFileName, AState));
    }
}

int32_t TFormFileCompare::StateOfFile(const QString& AFileName) const {
    for (const TCompHlpFileList* list : {FFiles3.get(), FFiles4.get()}) {
        const int32_t index = list->IndexOf(AFileName);
        if (index >= 0) return list->Items(index)->State;
    }
    return -1;
}

void TFormFileCompare::ClearAllLists() {
    FFiles3->Clear();
    FFiles4->Clear();
    ListBox3->clear();
    ListBox4->clear();
    ListBoxControls->clear();
    ShowFile(BrowserGerman, QString());
    ShowFile(BrowserEnglish, QString());
}

int32_t TFormFileCompare::ActiveStatus() const {
    return PageControlLists->currentWidget() == ListBox4 ? 4 : 3;
}

TCompHlpFileList& TFormFileCompare::ActiveFiles() const {
    return ActiveStatus() == 4 ? *FFiles4 : *FFiles3;
}

QListWidget* TFormFileCompare::ActiveListBox() const {
    return ActiveStatus() == 4 ? ListBox4 : ListBox3;
}

TCompHlpFile* TFormFileCompare::SelectedFile() const {
    const QListWidgetItem* item = ActiveListBox()->currentItem();
    return item ? ActiveFiles().Items(ActiveListBox()->row(item)) : nullptr;
}

void TFormFileCompare::Select(int32_t ARow) {
    ActiveListBox()->setCurrentRow(ARow);
}

void TFormFileCompare::NextFile() {
    const TCompHlpFileList& files = ActiveFiles();
    const int32_t status = ActiveStatus();
    for (int32_t i = ActiveListBox()->currentRow() + 1; i < files.Count(); ++i)
        if (files.Items(i)->State == status) {
            Select(i);
            break;
        }
    RefreshDisplay();
}

// The nearest earlier file that still has the page's status.
void TFormFileCompare::PreviousFile() {
    const TCompHlpFileList& files = ActiveFiles();
    const int32_t status = ActiveStatus();
    for (int32_t i = ActiveListBox()->currentRow() - 1; i >= 0; --i)
        if (files.Items(i)->State == status) {
            Select(i);
            break;
        }
    RefreshDisplay();
}

void TFormFileCompare::SetStateOfSelected(int32_t AState) {
    TCompHlpFile* file = SelectedFile();
    if (!file) return;
    file->State = AState;
    FillRow(ActiveListBox(), ActiveListBox()->currentRow(), *file);
    NextFile();
}

void TFormFileCompare::EditGerman() {
    if (const TCompHlpFile* file = SelectedFile())
        THelpProject::EditHTML(GermanFileName(file->FileName));
}

void TFormFileCompare::EditEnglish() {
    if (const TCompHlpFile* file = SelectedFile())
        THelpProject::EditHTML(EnglishFileName(file->FileName));
}

void TFormFileCompare::RefreshDisplay() {
    const TCompHlpFile* file = SelectedFile();
    ListBoxControls->clear();
    if (!file) {
        ShowFile(BrowserGerman, QString());
        ShowFile(BrowserEnglish, QString());
    } else {
        ShowFile(BrowserGerman, GermanFileName(file->FileName));
        ShowFile(BrowserEnglish, EnglishFileName(file->FileName));
        if (FHelpProject) {
            TStringList controls;
            FHelpProject->CtrlsOfFN(controls, file->FileName, false);
            ListBoxControls->addItems(controls.ToQStringList());
        }
    }
    const bool selected = file != nullptr;
    for (QAction* action :
         {ActionState5, ActionState3, ActionState4, ActionEditGerman, ActionEditEnglish})
        action->setEnabled(selected);
}
