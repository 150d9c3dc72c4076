#include "core/windows/FFileWindow.h"

#include "base/rtl/Translate.h"
#include "base/units/CalcTypes.h"
#include "core/document/FileHistory.h"
#include "core/document/UFQFile.h"
#include "core/document/UFileWindowOptions.h"
#include "core/export/UExportTemplates.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/windows/SysSummary.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/fAbout.h"

#include <QApplication>
#include <QColor>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int cActionRole = Qt::UserRole;
constexpr int cStrRole = Qt::UserRole + 1;
constexpr int cIntRole = Qt::UserRole + 2;
constexpr int cNameRole = Qt::UserRole + 3;
// A left-hand entry that shows a page instead of choosing a command.
constexpr int cPageRole = Qt::UserRole + 4;
constexpr int cKindRole = Qt::UserRole + 5;
enum TEItemKind { ikCommand, ikExampleFolder, ikExampleFile, ikOpenFolder, ikTemplate };

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

QString WithSep(QString Folder) {
    Folder = QDir::fromNativeSeparators(Folder);
    if (!Folder.isEmpty() && !Folder.endsWith(QLatin1Char('/'))) Folder += QLatin1Char('/');
    return Folder;
}

QListWidgetItem* AddItem(QListWidget* List, const char* Name, const QString& Description = {},
                         TEFileWindowAction Action = fwaNone) {
    auto* item = new QListWidgetItem(List);
    const QString caption = Tr(Name);
    item->setText(Description.isEmpty() ? caption : caption + QLatin1Char('\n') + Description);
    item->setData(cNameRole, QString::fromUtf8(Name));
    item->setData(cActionRole, static_cast<int>(Action));
    item->setData(cKindRole, ikCommand);
    return item;
}

// A header line of a list: bold, not selectable.
QListWidgetItem* Header(QListWidgetItem* Item) {
    Item->setFlags(Qt::NoItemFlags);
    QFont font = Item->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() + 1);
    Item->setFont(font);
    Item->setForeground(QColor(0x40, 0x40, 0x40));
    return Item;
}

QListWidget* NewList(QWidget* Parent) {
    auto* list = new QListWidget(Parent);
    list->setWordWrap(true);
    list->setFrameShape(QFrame::NoFrame);
    list->setSpacing(3);
    return list;
}

// Calculation files of Ext directly in Folder.
QStringList CalcFiles(const QString& Folder, const QString& Ext) {
    if (Ext.isEmpty()) return {};
    return QDir(Folder).entryList({QStringLiteral("*.") + Ext}, QDir::Files,
                                  QDir::Name | QDir::IgnoreCase);
}

bool IsSavedPageFolder(const QString& Name) {
    return Name.contains(QLatin1String("-Dateien"), Qt::CaseInsensitive) ||
           Name.contains(QLatin1String("_files"), Qt::CaseInsensitive);
}

// Folder holds a calculation file directly or in a qualifying subfolder.
bool HoldsCalcFile(const QString& Folder, const QString& Ext, int Depth = 0) {
    if (!CalcFiles(Folder, Ext).isEmpty()) return true;
    if (Depth > 32) return false; // a link cycle ends here
    const QStringList subs = QDir(Folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& sub : subs)
        if (!IsSavedPageFolder(sub) &&
            HoldsCalcFile(Folder + QLatin1Char('/') + sub, Ext, Depth + 1))
            return true;
    return false;
}

} // namespace

void TFileWindowAction::Process() {
    if (FOnProcess && FAction != fwaNone) FOnProcess(this);
}

TFormFileWindow::TFormFileWindow(QWidget* AParent)
    : QWidget(AParent), FFileWindowAction(std::make_unique<TFileWindowAction>()) {
    setObjectName(QStringLiteral("FormFileWindow"));
    setWindowTitle(Tr("Datei Menue"));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    FOptions = new TFileWindowOptions(this, QStringLiteral("FileMenu"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ListCommands = NewList(this);
    ListCommands->setObjectName(QStringLiteral("ListCommands"));
    ListCommands->setMaximumWidth(240);
    Pages = new QStackedWidget(this);
    layout->addWidget(ListCommands);
    layout->addWidget(Pages, 1);

    auto page = [this](std::initializer_list<QWidget*> Widgets) {
        auto* w = new QWidget(Pages);
        auto* l = new QHBoxLayout(w);
        for (QWidget* child : Widgets) {
            child->setParent(w);
            l->addWidget(child, 1);
        }
        Pages->addWidget(w);
    };
    ListRecentCalcs = NewList(this);
    ListRecentFolders = NewList(this);
    ListTemplates = NewList(this);
    ListCalc = NewList(this);
    ListCalcDetails = NewList(this);
    ListExamples = NewList(this);
    BrowserExamples = new QTextBrowser(this);
    BrowserExamples->setOpenLinks(false);
    ListExport = NewList(this);
    ListHelp = NewList(this);
    ListInfo = NewList(this);
    page({ListRecentCalcs, ListRecentFolders});
    page({ListTemplates});
    page({ListCalc, ListCalcDetails});
    page({ListExamples, BrowserExamples});
    page({ListExport});
    page({ListHelp, ListInfo});

    for (QListWidget* list : {ListCommands, ListRecentCalcs, ListRecentFolders, ListTemplates,
                              ListCalc, ListExamples, ListExport, ListHelp, ListInfo})
        connect(list, &QListWidget::itemActivated, this,
                [this](QListWidgetItem* i) { ItemClicked(i); });
    for (QListWidget* list : {ListCommands, ListRecentCalcs, ListRecentFolders, ListTemplates,
                              ListCalc, ListExport, ListHelp, ListInfo})
        connect(list, &QListWidget::itemClicked, this,
                [this](QListWidgetItem* i) { ItemClicked(i); });
    connect(ListExamples, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { ItemClicked(i); });
    connect(ListExamples, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* i, QListWidgetItem*) { ExampleSelected(i); });
    connect(Pages, &QStackedWidget::currentChanged, this, [this](int Index) {
        FOptions->SetLastPageSelection(Index == pgExamples ? TEPageSelection::psExamples
                                                           : TEPageSelection::psDefault);
    });
    BuildCommands();
    Pages->setCurrentIndex(pgRecent);
    // Losing the focus to a control outside the panel closes it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* Now) {
        if (Now && Now != this && !isAncestorOf(Now) && isVisible()) Release();
    });
}

TFormFileWindow::~TFormFileWindow() {
    FExamplePaths.clear();
    FOptions->SaveToReg();
    if (FIsDestroying) return;
    FIsDestroying = true;
    if (OnDestroy) OnDestroy(this);
    FFileWindowAction->Process();
}

void TFormFileWindow::BuildCommands() {
    auto pageEntry = [this](const char* Name, TEPage Page) {
        QListWidgetItem* item = AddItem(ListCommands, Name);
        item->setData(cPageRole, static_cast<int>(Page));
    };
    pageEntry("Zuletzt verwendet", pgRecent);
    pageEntry("Neu", pgNew);
    AddItem(ListCommands, "Oeffnen", {}, fwaFileOpen);
    AddItem(ListCommands, "Speichern", {}, fwaFileSave);
    AddItem(ListCommands, "Speichern und schliessen", {}, fwaFileSaveAndClose)->setHidden(true);
    AddItem(ListCommands, "Speichern unter", {}, fwaFileSaveAs);
    AddItem(ListCommands, "Drucken", {}, fwaFilePrint);
    AddItem(ListCommands, "Druckansicht", {}, fwaFilePreview);
    pageEntry("Aktuelle Berechnung", pgCalc);
    pageEntry("Beispiele", pgExamples);
    pageEntry("Exportieren und senden", pgExport);
    pageEntry("Hilfe", pgHelp);
    AddItem(ListCommands, "Alle schliessen", {}, fwaCloseAllCalc);
    AddItem(ListCommands, "Beenden", {}, fwaModuleClose);
}

QListWidgetItem* TFormFileWindow::ItemByName(QListWidget* List, const QString& Name) {
    for (int i = 0; i < List->count(); ++i)
        if (List->item(i)->data(cNameRole).toString() == Name) return List->item(i);
    return nullptr;
}

void TFormFileWindow::ShowPage(TEPage Page) {
    Pages->setCurrentIndex(Page);
}

void TFormFileWindow::SetSCM(TSuperCalcModule* Value) {
    if (FSCM == Value) return;
    FSCM = Value;
    FOptions->SetKey(GetSCMFileExt() + QLatin1Char('_'));
    FOptions->LoadFromReg();
    if (FOptions->LastPageSelection() == TEPageSelection::psExamples) ShowPage(pgExamples);
}

void TFormFileWindow::SetCalcReadOnly(bool Value) {
    FCalcReadOnly = Value;
}

void TFormFileWindow::SetCalcFileName(const QString& Value) {
    if (FCalcFileName == Value) return;
    FCalcFileName = Value;
    if (FOptions->LastPageSelection() != TEPageSelection::psExamples) ShowPage(pgCalc);
}

void TFormFileWindow::SetCalcJSROExportReady(bool Value) {
    FCalcJSROExportReady = Value;
    if (QListWidgetItem* item = ItemByName(ListExport, QStringLiteral("Konfigurator aufrufen")))
        item->setHidden(!Value);
}

void TFormFileWindow::SetCalcMailExportReady(bool Value) {
    // The mail entries belong to the web deployment, which this program does not run.
    FCalcMailExportReady = Value;
}

void TFormFileWindow::SetHideSave(bool Value) {
    FHideSave = Value;
    ItemByName(ListCommands, QStringLiteral("Speichern"))->setHidden(Value);
    ItemByName(ListCommands, QStringLiteral("Speichern und schliessen"))->setHidden(!Value);
    if (QListWidgetItem* item = ItemByName(ListCalc, QStringLiteral("Speichern")))
        item->setHidden(Value);
}

QString TFormFileWindow::GetSCMFileExt() const {
    return FSCM ? FSCM->FileExtension() : QString();
}

QString TFormFileWindow::GetExampleFolderRoot() const {
    const QString base = WithSep(UMainOptions::MainOptions()->ExamplePath());
    QString root = base + GetSCMFileExt() + QLatin1Char('/');
    if (!QFileInfo(root).isDir() && FSCM) root = base + FSCM->GetModuleId() + QLatin1Char('/');
    return root;
}

bool TFormFileWindow::GetCanEditInfoTemp() const {
    for (QString arg : QCoreApplication::arguments().mid(1)) {
        while (arg.startsWith(QLatin1Char('-')) || arg.startsWith(QLatin1Char('/')))
            arg.remove(0, 1);
        for (const char* option : {"EditTemp", "EditTemplates", "et"})
            if (arg.compare(QLatin1String(option), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

void TFormFileWindow::Choose(TEFileWindowAction Action, const QString& StrParam, int32_t IntParam,
                             bool Force) {
    if (FChosen && !Force) return;
    FChosen = true;
    FFileWindowAction->FAction = Action;
    FFileWindowAction->FStrParam = StrParam;
    FFileWindowAction->FIntParam = IntParam;
    Release();
}

void TFormFileWindow::Release() {
    if (FIsDestroying || FReleased) return;
    FReleased = true;
    hide();
    deleteLater();
}

void TFormFileWindow::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape) {
        Release();
        return;
    }
    QWidget::keyPressEvent(Event);
}

void TFormFileWindow::ItemClicked(QListWidgetItem* Item) {
    if (!Item || !(Item->flags() & Qt::ItemIsEnabled)) return;
    if (Item->data(cPageRole).isValid()) {
        ShowPage(static_cast<TEPage>(Item->data(cPageRole).toInt()));
        return;
    }
    const QString str = Item->data(cStrRole).toString();
    switch (Item->data(cKindRole).toInt()) {
    case ikExampleFolder:
        SetExampleFolder(str);
        return;
    case ikExampleFile:
        FOptions->SetLastExamplesPath(str);
        Choose(fwaExampleOpen, str);
        return;
    case ikOpenFolder: {
        // The folder itself, or the folder a file lies in; never through a shell.
        const QFileInfo info(str);
        const QString folder = info.isFile() ? info.absolutePath() : str;
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        return;
    }
    case ikTemplate:
        Choose(fwaFileNewFrom, str, 0, true);
        return;
    default:
        break;
    }
    const auto action = static_cast<TEFileWindowAction>(Item->data(cActionRole).toInt());
    if (action != fwaNone) Choose(action, str, Item->data(cIntRole).toInt());
}

void TFormFileWindow::RefreshItems() {
    FillRecent();
    FillTemplates();
    const QString root = GetExampleFolderRoot();
    const QFileInfo last(FOptions->LastExamplesPath());
    const QString lastFolder = WithSep(last.absolutePath());
    if (!FOptions->LastExamplesPath().isEmpty() && QFileInfo(lastFolder).isDir() &&
        lastFolder.contains(root, Qt::CaseInsensitive))
        SetExampleFolder(lastFolder);
    else
        SetExampleFolder(root);
    FillExport();
    FillCalc();
    FillHelp();
    ApplyVisibility();
}

void TFormFileWindow::FillRecent() {
    const TECalcKind kind =
        FSCM ? CalcTypes::CalcKindOfSCMName(QString::fromLatin1(FSCM->metaObject()->className()))
             : CalcTypes::cNoCalcKind;
    if (!FCalcRecentListDone && kind != CalcTypes::cNoCalcKind) {
        FCalcRecentListDone = true;
        ListRecentCalcs->clear();
        Header(AddItem(ListRecentCalcs, "Zuletzt geoeffnete Berechnungen"));
        const TOptionStringList& list = FileHistory::MainFileHistory().GetHistory(kind);
        for (int32_t i = 0; i < list.Count(); ++i) {
            const QFileInfo info(list.GetItems(i)->Value);
            auto* item = new QListWidgetItem(info.fileName() + QLatin1Char('\n') + info.path(),
                                             ListRecentCalcs);
            item->setData(cActionRole, fwaRecentFileOpen);
            item->setData(cIntRole, i);
            item->setData(cKindRole, ikCommand);
        }
    }
    if (!FFolderRecentListDone) {
        FFolderRecentListDone = true;
        ListRecentFolders->clear();
        Header(AddItem(ListRecentFolders, "Zuletzt besuchte Orte"));
        const TOptionStringList& list = FileHistory::MainFileHistory().FolderHistory();
        for (int32_t i = 0; i < list.Count(); ++i) {
            QString folder = QDir::fromNativeSeparators(list.GetItems(i)->Value);
            while (folder.endsWith(QLatin1Char('/')) && folder.size() > 1)
                folder.chop(1);
            auto* item = new QListWidgetItem(folder.section(QLatin1Char('/'), -1) +
                                                 QLatin1Char('\n') + folder,
                                             ListRecentFolders);
            item->setData(cActionRole, fwaFolderFileOpen);
            item->setData(cStrRole, folder);
            item->setData(cKindRole, ikCommand);
        }
    }
}

void TFormFileWindow::FillTemplates() {
    ListTemplates->clear();
    Header(AddItem(ListTemplates, "Berechnungsvorlagen"));
    AddItem(ListTemplates, "Leere Berechnung", Tr("Voreinstellung von Fluvon verwenden"),
            fwaFileNew);
    AddItem(ListTemplates, "Als Template speichern",
            Tr("Aktuelle Berechnung als Template speichern"), fwaSaveAsTemplate);
    AddItem(ListTemplates, "Berechnungsvorlagen verwalten",
            Tr("Oeffnet die Verwaltung der Berechnungsvorlagen"), fwaCalcTempManagement);
}

QStringList TFormFileWindow::ExampleSubfolders(const QString& Folder, const QString& Ext) {
    QStringList result;
    const QStringList subs =
        QDir(Folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& sub : subs)
        if (!IsSavedPageFolder(sub) && HoldsCalcFile(WithSep(Folder) + sub, Ext)) result << sub;
    return result;
}

QString TFormFileWindow::ExampleHelpPage(const QString& Entry, bool IsFolder) {
    const auto exists = [](const QString& Name) { return QFileInfo(Name).isFile(); };
    QString page;
    if (IsFolder) {
        page = WithSep(Entry) + QStringLiteral("index.html");
    } else {
        const QFileInfo info(Entry);
        const QString stem = WithSep(info.path()) + info.completeBaseName();
        page = stem + QStringLiteral(".html");
        if (!exists(page)) page = stem + QStringLiteral(".htm");
        if (!exists(page))
            page = WithSep(info.path()) + info.completeBaseName().left(7) + QStringLiteral(".html");
    }
    if (!exists(page) && page.endsWith(QLatin1String(".html"))) page.chop(1);
    return exists(page) ? page : QStringLiteral("about:blank");
}

void TFormFileWindow::SetExampleFolder(const QString& Folder) {
    FExampleFolder = WithSep(Folder);
    if (!FSCM) return;
    ListExamples->blockSignals(true);
    ListExamples->clear();
    FExamplePaths.clear();
    Header(AddItem(ListExamples, "Beispiele"));
    const QString root = GetExampleFolderRoot();
    if (!FDirButton) {
        FDirButton = new QToolButton(ListExamples);
        FDirButton->setToolTip(Tr("Eine Ebene nach oben"));
        FDirButton->setText(QStringLiteral(".."));
        connect(FDirButton, &QToolButton::clicked, this, [this] {
            QString up = FExampleFolder;
            up.chop(1);
            SetExampleFolder(QFileInfo(up).absolutePath());
        });
    }
    FDirButton->setVisible(QDir::cleanPath(FExampleFolder) != QDir::cleanPath(root));
    const bool exists = QFileInfo(FExampleFolder).isDir();
    ItemByName(ListCommands, QStringLiteral("Beispiele"))->setHidden(!exists);
    if (exists) {
        const QString ext = GetSCMFileExt();
        for (const QString& sub : ExampleSubfolders(FExampleFolder, ext)) {
            const QString path = FExampleFolder + sub;
            auto* item = new QListWidgetItem(sub, ListExamples);
            if (GetCanEditInfoTemp()) {
                int32_t all = 0, folders = 0;
                QDirIterator it(path, QDir::Dirs | QDir::NoDotAndDotDot,
                                QDirIterator::Subdirectories);
                while (it.hasNext()) {
                    it.next();
                    if (!IsSavedPageFolder(it.fileName())) ++folders;
                }
                QDirIterator files(path, {QStringLiteral("*.") + ext}, QDir::Files,
                                   QDirIterator::Subdirectories);
                while (files.hasNext()) {
                    files.next();
                    ++all;
                }
                item->setText(
                    sub + QLatin1Char('\n') +
                    Tr("Dateien: %d\r\nDateien mit Unterverzeichnissen: %d\r\nVerzeichnisse: %d")
                        .replace(QLatin1String("%d"), QStringLiteral("%1"))
                        .arg(CalcFiles(path, ext).size())
                        .arg(all)
                        .arg(folders));
            }
            item->setData(cKindRole, ikExampleFolder);
            item->setData(cStrRole, path);
            item->setData(cIntRole, static_cast<int>(FExamplePaths.size()));
            FExamplePaths << FExampleFolder;
        }
        for (const QString& file : CalcFiles(FExampleFolder, ext)) {
            const QString full = FExampleFolder + file;
            auto* item =
                new QListWidgetItem(QFileInfo(file).completeBaseName() + QLatin1Char('\n') +
                                        QDir::toNativeSeparators(FExampleFolder),
                                    ListExamples);
            item->setData(cKindRole, ikExampleFile);
            item->setData(cStrRole, full);
            item->setData(cIntRole, static_cast<int>(FExamplePaths.size()));
            FExamplePaths << FExampleFolder;
            if (full.compare(QDir::fromNativeSeparators(FOptions->LastExamplesPath()),
                             Qt::CaseInsensitive) == 0)
                ListExamples->setCurrentItem(item);
        }
    }
    ListExamples->blockSignals(false);
    ExampleSelected(ListExamples->currentItem());
}

void TFormFileWindow::ExampleSelected(QListWidgetItem* Item) {
    const int kind = Item ? Item->data(cKindRole).toInt() : ikCommand;
    QString page;
    if (kind == ikExampleFolder || kind == ikExampleFile) {
        const QString entry = Item->data(cStrRole).toString();
        page = ExampleHelpPage(entry, kind == ikExampleFolder);
        FOptions->SetLastExamplesPath(entry);
    } else {
        page = FExampleFolder + QStringLiteral("index.html");
        if (!QFileInfo(page).isFile()) page = QStringLiteral("about:blank");
        FOptions->SetLastExamplesPath(GetExampleFolderRoot());
    }
    if (page == QLatin1String("about:blank"))
        BrowserExamples->clear();
    else
        BrowserExamples->setSource(QUrl::fromLocalFile(page));
    BrowserExamples->setProperty("HelpPage", page);
}

void TFormFileWindow::FillCalc() {
    ListCalc->clear();
    QListWidgetItem* header = Header(AddItem(ListCalc, "Informationen"));
    if (FSCM && FSCM->Identifier())
        header->setText(Tr("Informationen ueber %s")
                            .replace(QLatin1String("%s"), FSCM->Identifier()->GetDisplayText()) +
                        QLatin1Char('\n') + FCalcFileName);
    AddItem(ListCalc, "Schreibgeschuetzte Berechnung",
            Tr("Diese Berechnung wurde schreibgeschuetzt geoeffnet. An der Originalberechnung "
               "koennen keine "
               "Aenderungen vorgenommen werden. Um Aenderungen vorzunehmen speichern Sie die "
               "Berechnung "
               "bitte unter einem anderen Namen oder heben Sie den Schreibschutz auf und oeffenen "
               "Sie die "
               "Berechnung erneut."),
            fwaFileSaveAs)
        ->setHidden(!FCalcReadOnly);
    const QString name = QFileInfo(FCalcFileName).fileName();
    int64_t version = 0;
    int64_t rub = 0;
    if (FSCM && FFQFile) {
        version = FFQFile->AttributeAsInteger(FFQFile->RuntimeTag(), QStringLiteral("Version"), 0);
        rub = FFQFile->AttributeAsInteger(FFQFile->RuntimeTag(), QStringLiteral("RUBVersion"), 0);
    }
    QListWidgetItem* conflict = AddItem(
        ListCalc, "Versionskonflikt",
        version == 1
            ? Tr("Die Datei [%s] stammt von einer aelteren Fluvon-Version.")
                      .replace(QLatin1String("%s"), name) +
                  QLatin1Char('\n') +
                  Tr("Wenn Sie die Berechnung speichern, koennen aeltere Fluvon-Versionen die "
                     "Berechnung eventuell nicht mehr oeffnen.")
            : Tr("Die Datei [%s] stammt von einer neueren Fluvon-Version.")
                      .replace(QLatin1String("%s"), name) +
                  QLatin1Char('\n') +
                  Tr("Wenn Sie die Berechnung speichern, gehen eventuell Informationen verloren."),
        fwaFileSaveAs);
    conflict->setHidden(version == 0);
    AddItem(ListCalc, "Stoffdatenberechnung",
            (rub == 1 ? Tr("Die Berechnung [%s] stammt von einer Fluvon-Version ohne erweiterte "
                           "Stoffdatenberechnung.")
                      : Tr("Die Berechnung [%s] stammt von einer Fluvon-Version mit erweiterter "
                           "Stoffdatenberechnung."))
                    .replace(QLatin1String("%s"), name) +
                QLatin1Char('\n') +
                Tr("Die Berechnungsergebnisse koennen daher von der Originalberechnung abweichen."))
        ->setHidden(rub == 0);
    AddItem(ListCalc, "Kopieren", {}, fwaFileCopy);
    AddItem(ListCalc, "Als Vorlage speichern", {}, fwaSaveAsTemplate);
    AddItem(ListCalc, "Speichern", {}, fwaFileSave)->setHidden(FHideSave);
    AddItem(ListCalc, "Speichern unter", {}, fwaFileSaveAs);
    AddItem(ListCalc, "Schliessen", {}, fwaCloseCalc)
        ->setToolTip(Tr("Aktuelle Berechnung schliessen"));
    if (!FCalcInfosDone && FSCM) {
        FCalcInfosDone = true;
        ListCalcDetails->clear();
        Header(AddItem(ListCalcDetails, "Allgemeine Informationen"));
        auto detail = [this](const QString& Caption, const QString& Text) {
            (new QListWidgetItem(Caption + QLatin1Char('\n') + Text, ListCalcDetails))
                ->setFlags(Qt::NoItemFlags);
        };
        if (tCalcString* ident = FSCM->Identifier())
            detail(ident->GetCaption(), ident->GetDisplayText());
        detail(Tr("Dateiname"), FCalcFileName);
        if (FFQFile) detail(Tr("Revision"), QString::number(FFQFile->SaveCounter()));
    }
}

void TFormFileWindow::FillExport() {
    if (ListExport->count() > 0) return;
    AddItem(ListExport, "Mehrere Dateien verarbeiten", {}, fwaCalcBatch);
    AddItem(ListExport, "Adobe Acrobat Dokument", {}, fwaFileExportPDF);
    AddItem(ListExport, "XPS-Format", {}, fwaFileExportXPS);
    AddItem(ListExport, "Konfigurator aufrufen", {}, fwaExportJSRO)
        ->setHidden(!FCalcJSROExportReady);
    AddItem(ListExport, "Sende Berechnung", {}, fwaSendCalc)->setHidden(true);
    AddItem(ListExport, "Sende als PDF", {}, fwaSendPDF)->setHidden(true);
    AddItem(ListExport, "Excel-Ausdruck", {}, fwaFileSpecialPrint)->setHidden(true);
    AddItem(ListExport, "Xml Import", {}, fwaImportXml)->setHidden(true);
    if (!FSCM) return;
    const TECalcKind kind =
        CalcTypes::CalcKindOfSCMName(QString::fromLatin1(FSCM->metaObject()->className()));
    UExportTemplates::DefaultExportTemplateFiles().BuildItems(
        kind, [this](const TExportTemplateOffer& Offer) {
            auto* item =
                new QListWidgetItem(Offer.Caption + QLatin1Char('\n') + Offer.FileName, ListExport);
            item->setData(cActionRole, fwaFileExport);
            item->setData(cStrRole, Offer.FileName);
            item->setData(cIntRole, Offer.Caption.endsWith(QLatin1String("(pdf)")) ? 1 : 0);
            item->setData(cKindRole, ikCommand);
        });
}

void TFormFileWindow::FillHelp() {
    ListHelp->clear();
    Header(AddItem(ListHelp, "Support"));
    AddItem(ListHelp, "Fluvon Bedienhilfe", Tr("Hilfe zur Fluvon Bedienoberflaeche"),
            fwaFluvonHelp);
    const QString module = FSCM ? FSCM->ShownModuleName() : QString();
    QListWidgetItem* moduleHelp = AddItem(ListHelp, "Hilfe zu %s", {}, fwaModuleHelp);
    moduleHelp->setText(
        Tr("Hilfe zu %s").replace(QLatin1String("%s"), module) + QLatin1Char('\n') +
        Tr("Informieren Sie sich ueber die Parameter und weitere Details des Moduls %s.")
            .replace(QLatin1String("%s"), module));
    AddItem(ListHelp, "Fluvon im Netz",
            Tr("Besuchen Sie unsere Internetseite fuer aktuelle Informationen"), fwaHomePage);
    AddItem(ListHelp, "E-Mail an den Support", Tr("Eine E-Mail an den Fluvon Support senden"),
            fwaSupportMail);

    ListInfo->clear();
    AddItem(ListInfo, "Version", fAbout::FormAbout ? fAbout::FormAbout->GetBuildNo() : QString())
        ->setFlags(Qt::NoItemFlags);
    Header(AddItem(ListInfo, "System Information"));
    for (const auto& [caption, kind] : {std::pair{"Operating System", sskOS},
                                        {"Software", sskSoftware},
                                        {"Hardware", sskHardware}})
        AddItem(ListInfo, caption, SysSummary::SysSummary(kind, false, false, 0))
            ->setFlags(Qt::NoItemFlags);
    TMainOptions* options = UMainOptions::MainOptions();
    auto folder = [this](const char* Caption, const QString& Folder) {
        if (Folder.isEmpty()) return;
        QListWidgetItem* item = AddItem(ListInfo, Caption, QDir::toNativeSeparators(Folder));
        item->setData(cKindRole, ikOpenFolder);
        item->setData(cStrRole, Folder);
        if (!QFileInfo::exists(Folder)) item->setFlags(Qt::NoItemFlags);
    };
    folder("Programmordner", QCoreApplication::applicationDirPath());
    folder("Datenbankordner", options->DefaultDBPath());
    folder("Ordner fuer oeffentliche Vorlagen", options->PublicTemplatePath());
    folder("Ordner fuer Info-Vorlagen", options->InfoTemplatePath());
    folder("Ordner fuer Info-Bilder", options->InfoImagePath());
    folder("Ordner fuer Beispiele", options->ExamplePath());
}

void TFormFileWindow::ApplyVisibility() {
    ItemByName(ListExport, QStringLiteral("Xml Import"))->setHidden(true);
}
