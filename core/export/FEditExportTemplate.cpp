#include "core/export/FEditExportTemplate.h"

#include "base/forms/DMImages.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcTypes.h"
#include "core/document/Fluvon.Parser.Utils.h"
#include "core/export/Fluvon.Export.Flexcel.h"
#include "core/export/Fluvon.Export.Template.h"
#include "core/export/Fluvon.Export.TemplateSettings.h"
#include "core/windows/UModuleList.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Tr(const char* Text) { return Rtl::Translate(QString::fromUtf8(Text)); }

QIcon MainIcon(int32_t Index) {
    const QImage image = DMImages::DataModuleImages().ImageListMain().Image(Index);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// The tab icon of each sheet action.
int32_t ActionImage(TEWSProcessMode Mode) {
    switch (Mode) {
    case wspmCopy: return 0;
    case wspmIgnore: return 3;
    default: return 57;
    }
}

} // namespace

TFormEditExportTemplate::TFormEditExportTemplate(QWidget* Owner) : QDialog(Owner) {
    setObjectName(QStringLiteral("FormEditExportTemplate"));
    setWindowTitle(Tr("Vorlagenverwaltung"));
    auto* layout = new QVBoxLayout(this);

    auto* toolbar = new QToolBar(Tr("Werkzeugleiste"), this);
    toolbar->setObjectName(QStringLiteral("Toolbar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto makeAction = [&](const char* Name, const char* Caption,
                                void (TFormEditExportTemplate::*Run)()) {
        auto* a = new QAction(Tr(Caption), this);
        a->setObjectName(QString::fromUtf8(Name));
        connect(a, &QAction::triggered, this, Run);
        toolbar->addAction(a);
        return a;
    };
    makeAction("ActionOpenFolder", "Ordner oeffnen", &TFormEditExportTemplate::OpenTemplateFolder);
    makeAction("ActionEditTemplate", "Vorlage bearbeiten", &TFormEditExportTemplate::EditTemplate);
    makeAction("ActionTestTemplate", "Vorlage testen", &TFormEditExportTemplate::TestTemplate);
    layout->addWidget(toolbar);

    FPages = new QStackedWidget(this);
    layout->addWidget(FPages, 1);

    // Main page.
    auto* main = new QWidget(FPages);
    main->setObjectName(QStringLiteral("TabSheetMain"));
    auto* form = new QFormLayout(main);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    FFileName = new QLabel(main);
    FFileName->setObjectName(QStringLiteral("LabelFileName"));
    FFileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FFileName->setWordWrap(true);
    form->addRow(Tr("Dateiname:"), FFileName);
    FEditCaption = new QLineEdit(main);
    FEditCaption->setObjectName(QStringLiteral("EditCaption"));
    form->addRow(Tr("Titel:"), FEditCaption);
    FMemoDescription = new QPlainTextEdit(main);
    FMemoDescription->setObjectName(QStringLiteral("MemoDescription"));
    FMemoDescription->setTabChangesFocus(true);
    FMemoDescription->setFixedHeight(72);
    auto* descriptionLabel = new QLabel(Tr("&Beschreibung:"), main);
    descriptionLabel->setBuddy(FMemoDescription);
    form->addRow(descriptionLabel, FMemoDescription);
    FModules = new QListWidget(main);
    FModules->setObjectName(QStringLiteral("cxCheckComboBoxModules"));
    FModules->setMinimumHeight(120);
    form->addRow(Tr("Module:"), FModules);
    FComboBoxCalcCount = new QComboBox(main);
    FComboBoxCalcCount->setObjectName(QStringLiteral("ComboBoxCalcCount"));
    FComboBoxCalcCount->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    form->addRow(Tr("Datei-Anzahl:"), FComboBoxCalcCount);
    auto* extended = new QPushButton(Tr("Erweiterte Einstellungen..."), main);
    extended->setObjectName(QStringLiteral("ButtonExtended"));
    form->addRow(QString(), extended);
    FPages->addWidget(main);

    // Extended page.
    auto* ext = new QWidget(FPages);
    ext->setObjectName(QStringLiteral("TabSheetExtended"));
    auto* extLayout = new QVBoxLayout(ext);
    FPanelExcel = new QWidget(ext);
    FPanelExcel->setObjectName(QStringLiteral("PanelExcel"));
    auto* excel = new QVBoxLayout(FPanelExcel);
    excel->setContentsMargins(0, 0, 0, 0);
    auto* sheetsHead = new QHBoxLayout;
    sheetsHead->addWidget(new QLabel(Tr("Arbeitsblaetter:"), FPanelExcel));
    sheetsHead->addStretch(1);
    auto* refresh = new QPushButton(Tr("Aktualisieren"), FPanelExcel);
    refresh->setObjectName(QStringLiteral("ButtonRefreshSheets"));
    sheetsHead->addWidget(refresh);
    excel->addLayout(sheetsHead);
    FCheckboxOfferPdf = new QCheckBox(Tr("Auch als pdf zur Verfuegung stellen"), FPanelExcel);
    FCheckboxOfferPdf->setObjectName(QStringLiteral("CheckboxOfferPdf"));
    excel->addWidget(FCheckboxOfferPdf);
    FTabControlWorkSheets = new QTabBar(FPanelExcel);
    FTabControlWorkSheets->setObjectName(QStringLiteral("TabControlWorkSheets"));
    FTabControlWorkSheets->setExpanding(false);
    excel->addWidget(FTabControlWorkSheets);
    FSheetDetails = new QWidget(FPanelExcel);
    FSheetDetails->setObjectName(QStringLiteral("PanelSheet"));
    auto* sheet = new QGridLayout(FSheetDetails);
    sheet->setContentsMargins(0, 0, 0, 0);
    sheet->addWidget(new QLabel(Tr("Aktion:"), FSheetDetails), 0, 0);
    FComboBoxAction = new QComboBox(FSheetDetails);
    FComboBoxAction->setObjectName(QStringLiteral("ComboBoxAction"));
    FComboBoxAction->setToolTip(Tr("Was soll mit dem Arbeitsblatt geschehen?"));
    FComboBoxAction->addItems(
        {Tr("Exportieren - die Export-Tags des Arbeitsblatts werden ersetzt"),
         Tr("Kopieren - das Arbeitsblatt wird unveraendert uebernommen"),
         Tr("Ignorieren - das Arbeitsblatt wird nicht exportiert")});
    FComboBoxAction->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    sheet->addWidget(FComboBoxAction, 0, 1);
    FSheetDescription = new QLabel(FSheetDetails);
    FSheetDescription->setObjectName(QStringLiteral("LabelSheetDescription"));
    sheet->addWidget(FSheetDescription, 1, 1);
    FCheckboxConvertFormulas = new QCheckBox(Tr("Formeln durch Werte ersetzen"), FSheetDetails);
    FCheckboxConvertFormulas->setObjectName(QStringLiteral("CheckboxConvertFormulas"));
    sheet->addWidget(FCheckboxConvertFormulas, 2, 1);
    FCheckboxDeleteHidden =
        new QCheckBox(Tr("Versteckte Zeilen und Spalten loeschen"), FSheetDetails);
    FCheckboxDeleteHidden->setObjectName(QStringLiteral("CheckboxDeleteHidden"));
    sheet->addWidget(FCheckboxDeleteHidden, 3, 1);
    sheet->setColumnStretch(1, 1);
    excel->addWidget(FSheetDetails);
    extLayout->addWidget(FPanelExcel);

    auto* options = new QWidget(ext);
    options->setObjectName(QStringLiteral("PanelOptions"));
    auto* opt = new QHBoxLayout(options);
    opt->setContentsMargins(0, 0, 0, 0);
    opt->addWidget(new QLabel(Tr("Meta begin:"), options));
    FEditBeginMeta = new QLineEdit(options);
    FEditBeginMeta->setObjectName(QStringLiteral("EditBeginMeta"));
    opt->addWidget(FEditBeginMeta);
    opt->addWidget(new QLabel(Tr("Meta end:"), options));
    FEditEndMeta = new QLineEdit(options);
    FEditEndMeta->setObjectName(QStringLiteral("EditEndMeta"));
    opt->addWidget(FEditEndMeta);
    opt->addStretch(1);
    auto* back = new QPushButton(Tr("Zurueck"), options);
    back->setObjectName(QStringLiteral("ButtonBack"));
    opt->addWidget(back);
    extLayout->addWidget(options);

    auto* messagesHead = new QHBoxLayout;
    messagesHead->addWidget(new QLabel(Tr("Meldungen:"), ext));
    messagesHead->addStretch(1);
    FCheckBoxShowHints = new QCheckBox(Tr("Hinweise anzeigen"), ext);
    FCheckBoxShowHints->setObjectName(QStringLiteral("CheckBoxShowHints"));
    FCheckBoxShowHints->setToolTip(
        Tr("Hinweise sind Probleme, die mit der aktuellen Berechnung auftreten."));
    messagesHead->addWidget(FCheckBoxShowHints);
    extLayout->addLayout(messagesHead);
    FListBoxMessages = new QTextBrowser(ext);
    FListBoxMessages->setObjectName(QStringLiteral("ListBoxMessages"));
    FListBoxMessages->setOpenLinks(false);
    FListBoxMessages->setMinimumHeight(4 * fontMetrics().lineSpacing() + 8);
    extLayout->addWidget(FListBoxMessages, 1);
    FPages->addWidget(ext);

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                             this);
    buttons->button(QDialogButtonBox::Ok)->setText(Tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Tr("Abbrechen"));
    buttons->button(QDialogButtonBox::Help)->setText(Tr("Hilfe"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(extended, &QPushButton::clicked, this, [this] { FPages->setCurrentIndex(1); });
    connect(back, &QPushButton::clicked, this, [this] { FPages->setCurrentIndex(0); });
    connect(refresh, &QPushButton::clicked, this, &TFormEditExportTemplate::RefreshSheets);
    connect(FModules, &QListWidget::itemChanged, this,
            &TFormEditExportTemplate::ModuleItemChanged);
    connect(FEditCaption, &QLineEdit::textEdited, this, &TFormEditExportTemplate::SetFileChanged);
    connect(FMemoDescription, &QPlainTextEdit::textChanged, this, [this] {
        if (!FRefreshing) SetFileChanged();
    });
    connect(FComboBoxCalcCount, &QComboBox::activated, this,
            &TFormEditExportTemplate::SetFileChanged);
    for (QCheckBox* box : {FCheckboxOfferPdf, FCheckboxConvertFormulas, FCheckboxDeleteHidden})
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!FRefreshing) SetFileChanged();
        });
    connect(FComboBoxAction, &QComboBox::activated, this, [this](int Index) {
        if (FRefreshing || !Workbook()) return;
        if (TWorkSheetIniSettings* s = Workbook()->WorkSheetIniSettings(FLastSheetIndex)) {
            s->ProcessMode = TEWSProcessMode(std::clamp(Index, 0, int(wspmIgnore)));
            RefreshSheetIcons();
            SetFileChanged();
        }
    });
    connect(FTabControlWorkSheets, &QTabBar::currentChanged, this, [this](int Index) {
        if (FRefreshingTabControlWorkSheets) return;
        StoreShownSheet();
        ShowSheet(Index);
        SetFileChanged();
    });
    connect(FCheckBoxShowHints, &QCheckBox::toggled, this, &TFormEditExportTemplate::FillMessages);
    connect(FListBoxMessages, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& Url) { OpenMessageLink(Url.toString(QUrl::FullyDecoded)); });

    setTabOrder(FEditCaption, FMemoDescription);
    setTabOrder(FMemoDescription, FModules);
    setTabOrder(FModules, FComboBoxCalcCount);
    setTabOrder(FComboBoxCalcCount, extended);

    BuildModuleList();
    FPages->setCurrentIndex(0);
    resize(560, 440);
    RefreshDetails();
}

TFormEditExportTemplate::~TFormEditExportTemplate() = default;

TFlexcelExpTemplate* TFormEditExportTemplate::Workbook() const {
    return FTemplate && FTemplate->GetTemplateKind() == etkExcel
               ? dynamic_cast<TFlexcelExpTemplate*>(FTemplate)
               : nullptr;
}

void TFormEditExportTemplate::BuildModuleList() {
    FModulesChanging = true;
    FModules->clear();
    auto* all = new QListWidgetItem(Tr("Alle Module"), FModules);
    all->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    all->setCheckState(Qt::Checked);
    std::vector<std::pair<QString, QString>> items;
    for (int k = 0; k < cCalcKindCount; ++k)
        if (const TClassInfo* scm = CalcTypes::CalcSCM(TECalcKind(k)))
            items.emplace_back(UModuleList::ModuleNameOfClass(scm), scm->Name);
    std::sort(items.begin(), items.end(), [](const auto& A, const auto& B) {
        return QString::localeAwareCompare(A.first, B.first) < 0;
    });
    for (const auto& [caption, className] : items) {
        auto* item = new QListWidgetItem(caption, FModules);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, className);
    }
    FModulesChanging = false;
}

void TFormEditExportTemplate::ModuleItemChanged(QListWidgetItem* Item) {
    if (FModulesChanging) return;
    FModulesChanging = true;
    QListWidgetItem* all = FModules->item(0);
    const auto anyModule = [this] {
        for (int i = 1; i < FModules->count(); ++i)
            if (FModules->item(i)->checkState() == Qt::Checked) return true;
        return false;
    };
    if (Item == all && Item->checkState() == Qt::Checked) {
        for (int i = 1; i < FModules->count(); ++i)
            FModules->item(i)->setCheckState(Qt::Unchecked);
    } else if (Item != all && Item->checkState() == Qt::Checked) {
        all->setCheckState(Qt::Unchecked);
    } else if (!anyModule()) {
        // "Alle Module" goes off only when a module is checked.
        all->setCheckState(Qt::Checked);
    }
    FModulesChanging = false;
    if (!FRefreshing) SetFileChanged();
}

void TFormEditExportTemplate::SetTemplate(TExportTemplate* Value) {
    FTemplate = Value;
    FSchemeName = FTemplate ? QFileInfo(FTemplate->FileName()).fileName() : QString();
    if (FTemplate) {
        FTemplate->SetFQForm(FFQForm);
        FTemplate->CheckTemplate();
    }
    FillCalcCount();
    FillMessages();
    StoreShownSheet();
    FillSheetTabs();
    RefreshDetails();
}

TEExpTempCalcCount TFormEditExportTemplate::CalcCount() const {
    const int index = FComboBoxCalcCount->currentIndex();
    if (index >= 0) return TEExpTempCalcCount(FComboBoxCalcCount->itemData(index).toInt());
    if (FComboBoxCalcCount->count() > 0)
        return TEExpTempCalcCount(FComboBoxCalcCount->itemData(0).toInt());
    return etccContinous;
}

void TFormEditExportTemplate::FillCalcCount() {
    const TEExpTempCalcCount previous =
        FComboBoxCalcCount->count() > 0 ? CalcCount()
                                        : (FTemplate ? FTemplate->CalcCount() : etccContinous);
    FComboBoxCalcCount->clear();
    if (FTemplate)
        for (TEExpTempCalcCount c : {etccContinous, etccMultiPage, etccMultiFile})
            if (FTemplate->IsCalcCountAllowed(c))
                FComboBoxCalcCount->addItem(Fluvon::Export::Decl::C_ExpTempCalcCountStr[c].Text(), int(c));
    const int index = FComboBoxCalcCount->findData(int(previous));
    FComboBoxCalcCount->setCurrentIndex(index >= 0 ? index
                                                   : (FComboBoxCalcCount->count() > 0 ? 0 : -1));
}

void TFormEditExportTemplate::FillMessages() {
    if (!FTemplate) {
        FListBoxMessages->clear();
        return;
    }
    const TParseMsgClasses classes = FCheckBoxShowHints->isChecked()
                                         ? TParseMsgClasses{pmcHint, pmcWarning, pmcError}
                                         : TParseMsgClasses{pmcWarning, pmcError};
    QString html = FTemplate->ParseMsgs().AsHtml(classes);
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    FListBoxMessages->setHtml(html);
}

void TFormEditExportTemplate::FillSheetTabs() {
    FRefreshingTabControlWorkSheets = true;
    auto done = qScopeGuard([this] { FRefreshingTabControlWorkSheets = false; });
    while (FTabControlWorkSheets->count() > 0)
        FTabControlWorkSheets->removeTab(FTabControlWorkSheets->count() - 1);
    FLastSheetIndex = -1;
    TFlexcelExpTemplate* book = Workbook();
    if (book)
        for (int32_t i = 0; i < book->WorkSheetCount(); ++i) {
            TWorkSheetIniSettings* s = book->WorkSheetIniSettings(i);
            if (!s || !book->WorkSheetProps(i)) continue;
            const int tab = FTabControlWorkSheets->addTab(MainIcon(ActionImage(s->ProcessMode)),
                                                          s->Name);
            FTabControlWorkSheets->setTabData(tab, i);
        }
    FTabControlWorkSheets->setVisible(FTabControlWorkSheets->count() > 0);
    FSheetDetails->setVisible(FTabControlWorkSheets->count() > 0);
    if (FTabControlWorkSheets->count() > 0) FTabControlWorkSheets->setCurrentIndex(0);
    done.dismiss();
    FRefreshingTabControlWorkSheets = false;
    ShowSheet(FTabControlWorkSheets->count() > 0 ? 0 : -1);
}

void TFormEditExportTemplate::ShowSheet(int32_t Index) {
    FLastSheetIndex = -1;
    TFlexcelExpTemplate* book = Workbook();
    if (!book || Index < 0 || Index >= FTabControlWorkSheets->count()) return;
    const int32_t sheet = FTabControlWorkSheets->tabData(Index).toInt();
    TWorkSheetIniSettings* s = book->WorkSheetIniSettings(sheet);
    if (!s) return;
    const bool wasRefreshing = FRefreshing;
    FRefreshing = true;
    TWorkSheetProp* p = book->WorkSheetProps(sheet);
    FSheetDescription->setText(p ? p->InfoStr() : QString());
    FCheckboxConvertFormulas->setChecked(s->WantConvertFormulas);
    FCheckboxDeleteHidden->setChecked(s->WantDeleteHidden);
    FComboBoxAction->setCurrentIndex(int(s->ProcessMode));
    FRefreshing = wasRefreshing;
    FLastSheetIndex = sheet;
}

void TFormEditExportTemplate::StoreShownSheet() {
    TFlexcelExpTemplate* book = Workbook();
    if (!book || FLastSheetIndex < 0) return;
    if (TWorkSheetIniSettings* s = book->WorkSheetIniSettings(FLastSheetIndex)) {
        s->WantConvertFormulas = FCheckboxConvertFormulas->isChecked();
        s->WantDeleteHidden = FCheckboxDeleteHidden->isChecked();
        s->ProcessMode = TEWSProcessMode(std::clamp(FComboBoxAction->currentIndex(), 0,
                                                    int(wspmIgnore)));
    }
}

void TFormEditExportTemplate::RefreshSheetIcons() {
    TFlexcelExpTemplate* book = Workbook();
    if (!book) return;
    for (int tab = 0; tab < FTabControlWorkSheets->count(); ++tab)
        if (TWorkSheetIniSettings* s =
                book->WorkSheetIniSettings(FTabControlWorkSheets->tabData(tab).toInt()))
            FTabControlWorkSheets->setTabIcon(tab, MainIcon(ActionImage(s->ProcessMode)));
}

void TFormEditExportTemplate::RefreshSheets() {
    StoreShownSheet();
    FillSheetTabs();
    if (FTemplate) FTemplate->CheckTemplate();
    FillCalcCount();
    FillMessages();
}

void TFormEditExportTemplate::RefreshDetails() {
    if (FRefreshing) return;
    FRefreshing = true;
    auto done = qScopeGuard([this] { FRefreshing = false; });
    const bool has = FTemplate != nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{
             FEditCaption, FMemoDescription, FModules, FComboBoxCalcCount, FEditBeginMeta,
             FEditEndMeta, FCheckboxOfferPdf, FComboBoxAction, FCheckboxConvertFormulas,
             FCheckboxDeleteHidden})
        w->setEnabled(has);
    FModulesChanging = true;
    if (!has) {
        FFileName->clear();
        FEditCaption->clear();
        FEditBeginMeta->clear();
        FEditEndMeta->clear();
        FMemoDescription->clear();
        FModules->item(0)->setCheckState(Qt::Checked);
        for (int i = 1; i < FModules->count(); ++i)
            FModules->item(i)->setCheckState(Qt::Unchecked);
        FPanelExcel->setVisible(false);
    } else {
        FFileName->setText(FTemplate->FileName());
        FEditCaption->setText(FTemplate->Caption());
        FEditBeginMeta->setText(FTemplate->BeginMeta());
        FEditEndMeta->setText(FTemplate->EndMeta());
        FMemoDescription->setPlainText(FTemplate->Description());
        FModules->item(0)->setCheckState(FTemplate->WantAllModules() ? Qt::Checked
                                                                     : Qt::Unchecked);
        for (int i = 1; i < FModules->count(); ++i) {
            QListWidgetItem* item = FModules->item(i);
            const bool in = FTemplate->Modules().contains(item->data(Qt::UserRole).toString(),
                                                          Qt::CaseInsensitive);
            item->setCheckState(in ? Qt::Checked : Qt::Unchecked);
        }
        const int index = FComboBoxCalcCount->findData(int(FTemplate->CalcCount()));
        if (index >= 0) FComboBoxCalcCount->setCurrentIndex(index);
        TFlexcelExpTemplate* book = Workbook();
        FPanelExcel->setVisible(book != nullptr);
        if (book) {
            FCheckboxOfferPdf->setChecked(book->WantOfferPdf());
            const int shown = FTabControlWorkSheets->currentIndex();
            ShowSheet(shown);
        }
    }
    FModulesChanging = false;
    FFileChanged = false;
    UpdateCaption();
    FitHeight();
}

void TFormEditExportTemplate::RefreshTemplate() {
    if (FRefreshing || !FTemplate) return;
    FTemplate->SetFQForm(FFQForm);
    FTemplate->SetCaption(FEditCaption->text());
    FTemplate->SetBeginMeta(FEditBeginMeta->text());
    FTemplate->SetEndMeta(FEditEndMeta->text());
    FTemplate->SetDescription(FMemoDescription->toPlainText());
    FTemplate->SetCalcCount(CalcCount());
    QStringList modules;
    for (int i = 1; i < FModules->count(); ++i)
        if (FModules->item(i)->checkState() == Qt::Checked)
            modules << FModules->item(i)->data(Qt::UserRole).toString();
    FTemplate->SetModules(modules);
    FTemplate->SetWantAllModules(modules.isEmpty());
    if (TFlexcelExpTemplate* book = Workbook()) {
        book->SetWantOfferPdf(FCheckboxOfferPdf->isChecked());
        StoreShownSheet();
    }
    FTemplate->CheckTemplate();
    FillCalcCount();
    FillMessages();
}

void TFormEditExportTemplate::SetFileChanged() {
    FFileChanged = true;
    UpdateCaption();
    FitHeight();
}

void TFormEditExportTemplate::UpdateCaption() {
    QString caption = Tr("Vorlage bearbeiten");
    if (!FSchemeName.isEmpty()) caption += QStringLiteral(" - ") + FSchemeName;
    if (FFileChanged) caption += QStringLiteral(" *");
    setWindowTitle(caption);
}

void TFormEditExportTemplate::FitHeight() {
    // Tall enough for every control of the page shown; the message list
    // keeps at least four lines.
    if (QLayout* l = layout()) l->activate();
    const int wanted = sizeHint().height();
    if (height() < wanted) resize(width(), wanted);
}

void TFormEditExportTemplate::OpenTemplateFolder() {
    if (FTemplate) YRKProcs::OpenFolder(FTemplate->FileName());
}

void TFormEditExportTemplate::EditTemplate() {
    if (FTemplate) FTemplate->OpenTemplate();
}

void TFormEditExportTemplate::TestTemplate() {
    if (!FTemplate) return;
    // The test runs on the edited values; the template object keeps its own.
    TExportTemplateSettings saved;
    FTemplate->WriteToSettings(saved);
    auto restore = qScopeGuard([this, &saved] { FTemplate->ReadFromSettings(saved); });
    try {
        RefreshTemplate();
        FTemplate->SetCalculationMode(etcmCurrent);
        FTemplate->Process(emExport);
        if (FTemplate->LastError().isEmpty() && !FTemplate->ExportAborted())
            FTemplate->ShowResult();
        FTemplate->CleanupTemplate();
    } catch (const Exception& e) {
        FTemplate->CleanupTemplate();
        YRKComCtrls::YRKMessageDlg(e.Message(), mtError, {mbOK}, 0);
    }
}

void TFormEditExportTemplate::OpenMessageLink(const QString& Link) {
    const QStringList parts = Link.split(u'|');
    if (parts.size() < 2 || parts.at(1).isEmpty()) return;
    const QString kind = parts.at(0).toLower();
    if (kind == QStringLiteral("txt")) {
        OpenFileForEdit(parts.at(1));
    } else if (kind == QStringLiteral("excel")) {
        // Without spreadsheet automation a sheet and cell cannot be chosen:
        // the workbook opens as a whole.
        if (parts.size() == 2)
            OpenFileForEdit(parts.at(1));
        else
            OpenWorkbook(parts.at(1));
    }
}

void TFormEditExportTemplate::OpenFileForEdit(const QString& FileName) {
    YRKProcs::OpenFileForEdit(FileName);
}

void TFormEditExportTemplate::OpenWorkbook(const QString& FileName) {
    YRKProcs::OpenExcelFileViaCom(FileName);
}
