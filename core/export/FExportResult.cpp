#include "core/export/FExportResult.h"

#include "base/declarations/BasicClasses.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncFiles.h"
#include "core/document/Fluvon.AppInterface.Factory.h"
#include "core/document/Fluvon.AppInterface.FileSave.h"
#include "core/document/UFQFile.h"
#include "core/export/Fluvon.Export.Template.h"
#include "core/windows/UMainOptions.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

TFormExportResult::TFormExportResult(QWidget* AOwner) : TFormMinMax(AOwner) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window);
    setWindowTitle(QStringLiteral("Fluvon Export"));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    resize(Scale(640), Scale(480));

    const auto action = [this](const char* Name, const char* Caption, const char* Hint) {
        auto* a = new QAction(Rtl::Translate(QString::fromUtf8(Caption)), this);
        a->setObjectName(QString::fromLatin1(Name));
        a->setToolTip(Rtl::Translate(QString::fromUtf8(Hint)));
        a->setStatusTip(a->toolTip());
        addAction(a);
        return a;
    };
    ActionFileSave = action("ActionFileSave", "Speichern", "Datei speichern");
    ActionFileSave->setShortcut(QKeySequence::Save);
    ActionFileSaveAs = action("ActionFileSaveAs", "Speichern unter", "Datei speichern unter");
    ActionSaveAll = action("ActionSaveAll", "Alle speichern", "AlleDateien speichern");
    ActionHelp = action("ActionHelp", "Hilfe", "Die Hilfe aufrufen");
    ActionHelp->setShortcut(QKeySequence::HelpContents);
    connect(ActionFileSave, &QAction::triggered, this, [this] { Guarded([this] { FileSave(); }); });
    connect(ActionFileSaveAs, &QAction::triggered, this,
            [this] { Guarded([this] { FileSaveAs(); }); });
    connect(ActionSaveAll, &QAction::triggered, this,
            [this] { Guarded([this] { ActionSaveAllExecute(); }); });
    connect(ActionHelp, &QAction::triggered, this, &TFormExportResult::Help);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    fBarFile = new QToolBar(Rtl::Translate(QStringLiteral("Datei")), this);
    fBarFile->setObjectName(QStringLiteral("File"));
    fBarFile->setToolButtonStyle(Qt::ToolButtonTextOnly);
    fBarFile->addAction(ActionFileSaveAs);
    fBarFile->addAction(ActionSaveAll);
    fBarFile->addAction(ActionHelp);
    layout->addWidget(fBarFile);
    cxPageControlMain = new QTabWidget(this);
    cxPageControlMain->setObjectName(QStringLiteral("cxPageControlMain"));
    cxPageControlMain->setTabBarAutoHide(true);
    layout->addWidget(cxPageControlMain, 1);
    fStatusBar = new QStatusBar(this);
    fStatusBar->setObjectName(QStringLiteral("StatusBar"));
    layout->addWidget(fStatusBar);

    // A hosted service may hide or lock save all.
    Fluvon::SaaS::Configuration::SaaSConfiguration().SetStatusByKey(ActionSaveAll,
                                                                    cgsExportFormSaveAll, true);
}

TFormExportResult::~TFormExportResult() {
    SetTemplate(nullptr);
}

void TFormExportResult::Guarded(const std::function<void()>& Save) {
    try {
        Save();
    } catch (const Exception& E) {
        YRKComCtrls::YRKMessageDlg(E.Message(), mtError, {mbOK}, 0);
    }
}

void TFormExportResult::SetTemplate(TExportTemplate* ATemplate) {
    if (fTemplate == ATemplate) return;
    if (fTemplate) fTemplate->OnFree()->Delete(this, &TFormExportResult::TemplateFree);
    fTemplate = ATemplate;
    if (fTemplate) fTemplate->OnFree()->Add(this, &TFormExportResult::TemplateFree);
}

void TFormExportResult::TemplateFree(QObject* /*Sender*/) {
    fTemplate = nullptr;
}

void TFormExportResult::RefreshPages() {
    // Freeing a sheet frees the page object on it.
    while (cxPageControlMain->count() > 0)
        delete cxPageControlMain->widget(0);
    fPageObjects.clear();
    fFileNames.clear();
    if (!fTemplate) return;
    for (int32_t i = 0; i < fTemplate->ExpFileCount(); ++i) {
        auto* sheet = new QWidget(cxPageControlMain);
        sheet->setObjectName(QStringLiteral("ResultPage"));
        sheet->setLayout(new QVBoxLayout);
        sheet->layout()->setContentsMargins(0, 0, 0, 0);
        cxPageControlMain->addTab(sheet, PageCaption(i));
        fFileNames << QString();
        fPageObjects.push_back(CreatePageObject(sheet));
    }
    if (cxPageControlMain->count() > 2) cxPageControlMain->setCurrentIndex(0);
}

void TFormExportResult::RefreshTemplate() {
    if (!fTemplate) return;
    fTemplate->Process(emExport);
    RefreshPages();
    if (fTemplate) fTemplate->CleanupTemplate();
}

int32_t TFormExportResult::PageCount() const {
    return cxPageControlMain->count();
}

QWidget* TFormExportResult::GetPageObject(int32_t APage) const {
    if (APage < 0 || APage >= int32_t(fPageObjects.size())) return nullptr;
    return fPageObjects[size_t(APage)];
}

int32_t TFormExportResult::PageIndexOf(const QWidget* ASheet) const {
    return ASheet ? cxPageControlMain->indexOf(const_cast<QWidget*>(ASheet)) : -1;
}

QString TFormExportResult::CurrentFileName() const {
    const int32_t page = cxPageControlMain->currentIndex();
    return page >= 0 && page < fFileNames.size() ? fFileNames[page] : QString();
}

void TFormExportResult::SetCurrentFileName(const QString& Value) {
    const int32_t page = cxPageControlMain->currentIndex();
    if (page >= 0 && page < fFileNames.size()) fFileNames[page] = Value;
}

QString TFormExportResult::PageCaption(int32_t APage) const {
    if (!fTemplate) return QString();
    try {
        if (fTemplate->ExpFileCount() == fTemplate->CalculationCount())
            if (TFQFile* file = fTemplate->Calculation(APage)) return file->Identifier();
    } catch (const Exception&) {
        // A calculation that cannot be read any more names no page.
    }
    return APage > 0 ? fTemplate->Caption() + u' ' + QString::number(APage) : fTemplate->Caption();
}

QString TFormExportResult::DefaultFileName(int32_t APage) const {
    QString name = StrFunc::ValidFileName(cxPageControlMain->tabText(APage));
    if (name.isEmpty()) name = QStringLiteral("Export ") + QString::number(APage);
    const QString ext = fTemplate ? fTemplate->KindExtension() : fDefaultExt;
    return ext.isEmpty() ? name : name + u'.' + ext;
}

void TFormExportResult::SetSaveDialog(const QString& ADefaultExt, const QString& AFilter) {
    fDefaultExt = ADefaultExt;
    fFilter = AFilter;
}

QStringList TFormExportResult::NameFilters() const {
    // "Text|pattern;pattern|Text|pattern": the text without its own
    // bracket, the patterns separated by blanks.
    QStringList result;
    const QStringList parts = fFilter.split(u'|');
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString text = parts[i];
        const int bracket = text.indexOf(u'(');
        if (bracket > 0) text = text.left(bracket).trimmed();
        result << text + QStringLiteral(" (") + parts[i + 1].split(u';').join(u' ') + u')';
    }
    return result;
}

QString TFormExportResult::ExecuteSaveDialog(QFileDialog& Dialog) {
    return Dialog.exec() == QDialog::Accepted && !Dialog.selectedFiles().isEmpty()
               ? Dialog.selectedFiles().constFirst()
               : QString();
}

bool TFormExportResult::ExecuteFolderDialog(QString& AFolder) {
    TMainOptions* options = UMainOptions::MainOptions();
    return options && options->GetFolderPath(AFolder, Rtl::Translate(QStringLiteral("Dateien speichern")),
                                             false, teFQRegistryFields(0), QString());
}

void TFormExportResult::FileSaved(const QString& AFileName) {
    std::unique_ptr<TAppIntfBase> created =
        Fluvon::AppInterface::Factory::AppIntfFactory()->CreateInstance(
            QStringLiteral("FileSave.Default"));
    if (auto* adapter = dynamic_cast<TAppIntfFileSave*>(created.get()))
        adapter->AfterFileExportSave(AFileName);
}

bool TFormExportResult::FileSave() {
    const int32_t page = cxPageControlMain->currentIndex();
    if (page < 0) return false;
    const QString name = CurrentFileName();
    if (name.isEmpty()) return FileSaveAs();
    SaveToFile(page, name);
    FileSaved(name);
    return true;
}

bool TFormExportResult::FileSaveAs() {
    const int32_t page = cxPageControlMain->currentIndex();
    if (page < 0) return false;
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(fDefaultExt);
    dialog.setNameFilters(NameFilters());
    const QString proposal = CurrentFileName();
    dialog.selectFile(proposal.isEmpty() ? DefaultFileName(page) : proposal);
    QString fileName = ExecuteSaveDialog(dialog);
    if (fileName.isEmpty()) return false;
    if (QFileInfo(fileName).suffix().isEmpty() && !fDefaultExt.isEmpty())
        fileName += u'.' + fDefaultExt;
    SaveToFile(page, fileName);
    fFileNames[page] = fileName;
    FileSaved(fileName);
    return true;
}

bool TFormExportResult::ActionSaveAllExecute() {
    QString folder =
        uRegisterOptions::RegReadStr(QStringLiteral("ExportWizzard"), QStringLiteral("SaveFolder"),
                                     QString());
    if (!ExecuteFolderDialog(folder)) return false;
    SaveAll(folder);
    return true;
}

void TFormExportResult::SaveAll(const QString& AFolderName) {
    for (int32_t i = 0; i < PageCount(); ++i)
        SaveToFile(i, StrFunc::UniqueFileName(DefaultFileName(i), AFolderName));
}

void TFormExportResult::Help() {
    const int32_t context = property("HelpContext").toInt();
    if (UHtmlHelp::FQHtmlHelp) UHtmlHelp::FQHtmlHelp->HelpContext(uint32_t(context), true, false);
}
