// The file commands of a module window: new documents, opening with the file
// lock, reading into a new document, saving, the save question, closing one
// or all documents and the recent-file menu; and the page structure the
// window writes into each document's calculation file.
#include "core/windows/FFluvon.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/UCheckComServer.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/fCustomProgress.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncBasic.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/document/FileHistory.h"
#include "core/document/Fluvon.AppInterface.Factory.h"
#include "core/document/Fluvon.AppInterface.FileSave.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/print/UTemplates.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/windows/CalculationList.h"
#include "core/windows/Fluvon.AppInterface.FileOpen.h"
#include "core/windows/Fluvon.VirtualUI.FileOpen.h"
#include "core/windows/UCalcMapping.h"
#include "core/windows/UMainOptions.h"

#include <QAction>
#include <QActionGroup>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScopeGuard>

#include <utility>
#include <vector>
#include <QSet>
#include <QTabWidget>
#include <QUrl>

#include <algorithm>
#include <exception>
#include <memory>

using CompCalcLink::cQueryMessages;

namespace {

// Access keys of the recent-file menu, in order.
const QString cHistoryKeys = QStringLiteral("123456789ABCDEFGHIJK");

// Stays untranslated here: SaveQuery passes it through Rtl::Translate when it builds the question,
// so the language in use at that time applies.
const QString cCloseCurrentText = QStringLiteral("Aktuelle Berechnung schliessen.");

template <class T> std::unique_ptr<T> CreateAdapter(const QString& Purpose) {
    std::unique_ptr<TAppIntfBase> created =
        Fluvon::AppInterface::Factory::AppIntfFactory()->CreateInstance(Purpose);
    if (auto* adapter = dynamic_cast<T*>(created.get())) {
        // Ownership moves from the base pointer to the typed one, and only after the cast has
        // succeeded. With an adapter of another type created keeps it and deletes it on return,
        // and the caller gets null.
        created.release();
        return std::unique_ptr<T>(adapter);
    }
    return nullptr;
}

// Whether the adapter of the purpose lets the file into the recent-file list.
bool HistoryWanted(const QString& Purpose, const QString& FileName) {
    try {
        std::unique_ptr<TAppIntfBase> adapter =
            Fluvon::AppInterface::Factory::AppIntfFactory()->CreateInstance(Purpose);
        return adapter && adapter->DoAddFileToHistoryList(FileName);
    } catch (const std::exception&) {
        return false;
    }
}

// The web configuration's answers; everything is allowed while it cannot be read.
bool SaaSAllows(TECustomGuiStates State) {
    try {
        return Fluvon::SaaS::Configuration::SaaSConfiguration().AllowEnable(State);
    } catch (const std::exception&) {
        return true;
    }
}

// A configuration that cannot be read counts as feature off, the opposite of SaaSAllows: what is
// allowed by default stays usable, while an extra feature needs a readable configuration.
bool SaaSFeatureOn(TESaasFeatures Feature) {
    try {
        return Fluvon::SaaS::Configuration::SaaSConfiguration().SaaSFeature(Feature);
    } catch (const std::exception&) {
        return false;
    }
}

void CloseHandle(int32_t& Handle) {
    CalculationList::CloseFileHandle(Handle);
}

// "D:/calc/a.x" gives "D:/calc", and a bare "a.x" gives an empty string. DoSaveData takes an empty
// result as "no folder" and uses the initial directory instead. A backslash is not recognised as a
// separator.
QString FolderOf(const QString& FileName) {
    const qsizetype slash = FileName.lastIndexOf(u'/');
    return slash >= 0 ? FileName.left(slash) : QString();
}

// The caption a page or group box was designed with. Forms that translate
// their texts keep the design text in the property "NativeCaption".
QString NativeCaption(const QWidget* Control, const QString& Shown) {
    // An undefined property comes back invalid, which is different from an empty text: a caption
    // designed empty is returned empty and not replaced by the one shown.
    const QVariant native = Control->property("NativeCaption");
    return native.isValid() ? native.toString() : Shown;
}

QString TabCaption(QWidget* TabSheet) {
    // A QTabWidget keeps its pages inside an inner stacked widget, so the tab widget is not the
    // direct parent and the search climbs upwards. A tab widget further out that does not hold
    // this sheet as a page gives -1, and the climb goes on.
    for (QWidget* p = TabSheet->parentWidget(); p; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
            const int index = tabs->indexOf(TabSheet);
            if (index >= 0) return tabs->tabText(index);
        }
    return TabSheet->windowTitle();
}

// The controls bound to items below Parent, in child order; the numeric
// field containers are passed through to the controls inside them.
// Visible: shown within its group box, whether or not the box's page is
// the one the window shows.
void WriteItemTags(TFQFile& File, TQorBinaryTag* BoxTag, const QWidget* Box, QWidget* Parent,
                   QSet<QString>& Written) {
    for (QWidget* control : Parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!qobject_cast<TCalcNumContainer*>(control)) {
            if (const TCalcItem* item = ItemControls::ItemOfControl(control)) {
                const QString name = item->Name();
                // The first control found for an item decides its entry; further controls bound to
                // the same item in this box are passed over. Written is shared through the
                // recursion for this reason.
                if (!name.isEmpty() && !Written.contains(name)) {
                    Written.insert(name);
                    bool visible = control->isVisibleTo(Box);
                    // A hidden control still counts as visible if its reasons consist of
                    // irInvisible and nothing else. With any further reason in the set, the
                    // comparison fails and the item is written as not visible. The property is
                    // looked up first because not every control has it.
                    if (!visible && control->metaObject()->indexOfProperty("InvisibleReason") >= 0)
                        visible = ItemControls::InvisibleReasonOfControl(control) ==
                                  TInvisibleReason{irInvisible};
                    File.AddBooleanAttr(BoxTag->FindFirstTag(name, nullptr, true, true),
                                        QStringLiteral("Visible"), visible);
                }
            }
        }
        // Descends into each control, whether or not it was bound to an item, so nested controls
        // are found at any depth. Their tags still go directly below BoxTag, which keeps the
        // structure flat.
        WriteItemTags(File, BoxTag, Box, control, Written);
    }
}

} // namespace

TSuperCalcModule* TFormFluvonMain::DocumentModule() const {
    // Null both when the window has no module and when the module is not a TSuperCalcModule, so
    // one test by the caller covers both cases.
    return qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data());
}

TECalcKind TFormFluvonMain::CalcKind() const {
    const TSuperCalcModule* scm = DocumentModule();
    // The kind follows from the class name of the module, so renaming a module class without
    // adapting that mapping changes the result here. Without a module it is cNoCalcKind, which
    // callers use as their signal to stop.
    return scm ? CalcTypes::CalcKindOfSCMName(QString::fromLatin1(scm->metaObject()->className()))
               : CalcTypes::cNoCalcKind;
}

void TFormFluvonMain::AddFileToHistory(const QString& FileName) {
    const TECalcKind kind = CalcKind();
    // The history is kept per calculation kind, so a file without a known kind has no list to go
    // into and is dropped silently.
    if (kind != CalcTypes::cNoCalcKind) FileHistory::MainFileHistory().AddFile(kind, FileName);
}

// ---- actions --------------------------------------------------------------------------

void TFormFluvonMain::CreateFileActions() {
    auto action = [this](const char* Name, const char* Caption, const char* Hint,
                         const QKeySequence& Keys, auto Run, bool DisableWhileRunning) {
        auto* a = new QAction(Rtl::Translate(QString::fromUtf8(Caption)), this);
        a->setObjectName(QString::fromLatin1(Name));
        if (Hint) a->setToolTip(Rtl::Translate(QString::fromUtf8(Hint)));
        if (!Keys.isEmpty()) a->setShortcut(Keys);
        // Adding the action to the window makes its shortcut work even when no menu or toolbar
        // shows it.
        addAction(a);
        connect(a, &QAction::triggered, this, [a, Run, DisableWhileRunning] {
            // Many of these commands open modal dialogs, whose event loop would still deliver the
            // shortcut. Disabling the action for the duration keeps the command from starting
            // inside itself, and the guard enables it again even if Run throws.
            if (DisableWhileRunning) a->setEnabled(false);
            auto enable = qScopeGuard([&] {
                if (DisableWhileRunning) a->setEnabled(true);
            });
            Run();
        });
        return a;
    };
    ActionNew = action(
        "ActionNew", "Neu", "Neue Berechnung", QKeySequence(Qt::CTRL | Qt::Key_N),
        [this] {
            NewCalculation(QString());
            GotoFirstPage();
            AfterNewCalculationInWebMode();
        },
        true);
    ActionNewBlank = action(
        "ActionNewBlank", "Neue leere Berechnung", "Neue leere Berechnung erstellen",
        QKeySequence(),
        [this] {
            NewBlankCalculation();
            GotoFirstPage();
        },
        false);
    ActionOpen = action(
        "ActionOpen", "Oeffnen...", "Berechnung oeffnen", QKeySequence(Qt::CTRL | Qt::Key_O),
        [this] {
            if (OpenFile(dtDlg, true, true, QString(), true, QString(),
                         QStringLiteral("FileOpen.Dialog")))
                GotoFirstPage();
        },
        true);
    dxBarPopupMenuReOpen = new QMenu(this);
    dxBarPopupMenuReOpen->setObjectName(QStringLiteral("dxBarPopupMenuReOpen"));
    // The menu is filled each time it is about to open, so files opened or saved since the last
    // time are in it and the indexes bound to its entries match the list.
    connect(dxBarPopupMenuReOpen, &QMenu::aboutToShow, this,
            [this] { BuildFileHistory(dxBarPopupMenuReOpen); });
    ActionReOpen = action(
        "ActionReOpen", "Zuletzt geoeffnete Berechnungen", nullptr,
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
        [this] { BuildFileHistory(dxBarPopupMenuReOpen); }, true);
    ActionReOpen->setMenu(dxBarPopupMenuReOpen);
    // The save commands do not disable themselves here: DoSaveData switches CanSave off and on,
    // and that already controls these actions. A second mechanism would get in its way.
    ActionSave = action(
        "ActionSave", "Speichern", "Berechnung speichern", QKeySequence(Qt::CTRL | Qt::Key_S),
        [this] {
            if (BeforeSaveCalculation()) MuteSave(true);
        },
        false);
    ActionSaveAs = action(
        "ActionSaveAs", "Speichern unter...", "Berechnung speichern unter",
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
        [this] {
            if (BeforeSaveCalculation()) SaveFile(dtDlg, true, QString(), true);
        },
        false);
    ActionSaveAndClose = action(
        "ActionSaveAndClose", "Speichern und schliessen", nullptr,
        QKeySequence(Qt::CTRL | Qt::Key_Return),
        [this] {
            if (!BeforeSaveCalculation()) return;
            // The flag must be set before close(), since closing is what starts the work that
            // looks at it.
            fSaveCurve = true;
            close();
        },
        false);
    // Stays out of sight until SetHideSave(true) shows it in place of the ordinary save command.
    ActionSaveAndClose->setVisible(false);
    ActionSaveAndClose->setEnabled(false);
    ActionClose = action(
        "ActionClose", "Schliessen", "Berechnung schliessen", QKeySequence(),
        [this] { CloseCalculation(dtDlg, dtDlg); }, true);
    ActionCloseAll = action(
        "ActionCloseAll", "Alle schliessen", "Alle Berechnungen schliessen", QKeySequence(),
        [this] { CloseAll(dtDlg, dtDlg); }, true);
    ActionExit = action(
        "ActionExit", "Beenden", "Berechnungsmodul beenden", QKeySequence(), [this] { close(); },
        false);
    setAcceptDrops(true);
}

// ---- page structure -------------------------------------------------------------------

void TFormFluvonMain::SaveToTag(QObject* Sender) {
    auto* scm = qobject_cast<TSuperCalcModule*>(Sender);
    TFQFileList* files = UFQFile::FQFileList();
    if (!scm || !files) return;
    // With true the list supplies a file for a GUID it does not know yet; LoadFromTag passes
    // false, because reading should not create one.
    TFQFile* file = files->FileOfGUID(scm->GetGUID(), true);
    if (!file) return;
    // The page list is brought up to date first, since pages and boxes may have changed since it
    // was last read and the loops below rely on it.
    FPageList.Refresh(PageControlDialog, FNavBar, {});
    TQorBinaryTag* structure = file->StructureTag();
    // The structure is rebuilt from nothing. Without clearing, pages and boxes that no longer
    // exist would stay in the document's file.
    structure->Clear();
    file->AddStrAttr(structure, QStringLiteral("FormClass"),
                     QString::fromLatin1(metaObject()->className()));
    for (int32_t p = 0; p < FPageList.GetCount(); ++p) {
        TFQMainFormPage* page = FPageList.GetPage(p);
        QWidget* sheet = page ? page->TabSheet() : nullptr;
        if (!sheet) continue;
        // The object name is the key of the tag, and LoadFromTag looks pages and boxes up by the
        // same name. Renaming one of them in the form makes its entry in older files unreachable.
        TQorBinaryTag* pageTag = structure->FindFirstTag(sheet->objectName(), nullptr, true, true);
        file->AddStrAttr(pageTag, QStringLiteral("Caption"),
                         NativeCaption(sheet, TabCaption(sheet)));
        file->AddBooleanAttr(pageTag, QStringLiteral("Visible"), page->GetPageVisible());
        for (int32_t b = 0; b < page->GetCount(); ++b) {
            TCustomAutoAlignGroupBox* box = page->GetAAGB(b);
            if (!box) continue;
            TQorBinaryTag* boxTag = pageTag->FindFirstTag(box->objectName(), nullptr, true, true);
            file->AddStrAttr(boxTag, QStringLiteral("Caption"), NativeCaption(box, box->Caption()));
            file->AddBooleanAttr(boxTag, QStringLiteral("Visible"), box->isVisibleTo(sheet));
            file->AddLongIntAttr(boxTag, QStringLiteral("DetailLevel"),
                                 static_cast<int32_t>(box->GetDetailLevel()));
            // A fresh set for each box: an item shown in two boxes gets an entry in both, but just
            // one within the same box.
            QSet<QString> written;
            WriteItemTags(*file, boxTag, box, box, written);
        }
    }
}

// The counterpart of SaveToTag, but it takes back the detail levels alone; captions and visibility
// are written for others to read. Pages and boxes without a tag keep their present state.
void TFormFluvonMain::LoadFromTag(QObject* Sender) {
    auto* scm = qobject_cast<TSuperCalcModule*>(Sender);
    TFQFileList* files = UFQFile::FQFileList();
    if (!scm || !files) return;
    TFQFile* file = files->FileOfGUID(scm->GetGUID(), false);
    if (!file) return;
    FPageList.Refresh(PageControlDialog, FNavBar, {});
    TQorBinaryTag* structure = file->StructureTag();
    // The boxes are held through QPointer because setting one level can rebuild the window and
    // delete boxes later in the list; those have become null and are skipped.
    std::vector<std::pair<QPointer<TCustomAutoAlignGroupBox>, TEDetailLevel>> levels;
    for (int32_t p = 0; p < FPageList.GetCount(); ++p) {
        TFQMainFormPage* page = FPageList.GetPage(p);
        QWidget* sheet = page ? page->TabSheet() : nullptr;
        if (!sheet) continue;
        TQorBinaryTag* pageTag = structure->FindFirstTag(sheet->objectName(), nullptr, false, true);
        if (!pageTag) continue;
        for (int32_t b = 0; b < page->GetCount(); ++b) {
            TCustomAutoAlignGroupBox* box = page->GetAAGB(b);
            if (!box) continue;
            TQorBinaryTag* boxTag = pageTag->FindFirstTag(box->objectName(), nullptr, false, true);
            if (!boxTag) continue;
            // The current level serves as the default, so a file without the attribute leaves the
            // box unchanged. The value stays a 64-bit number until its range is checked, so that
            // no invalid level is ever cast to the enumeration.
            const int64_t level = file->AttributeAsInteger(
                boxTag, QStringLiteral("DetailLevel"), static_cast<int64_t>(box->GetDetailLevel()));
            // A level no box knows leaves the box as it is.
            if (level >= dlInvisible && level <= dlLow)
                levels.emplace_back(box, static_cast<TEDetailLevel>(level));
        }
    }
    // Applied once the page list is read: a new level may make the window
    // rebuild its page list.
    for (const auto& [box, level] : levels)
        if (box) box->SetDetailLevel(level);
}

// ---- new documents --------------------------------------------------------------------

void TFormFluvonMain::NewCalculation(const QString& FileName) {
    TSuperCalcModule* scm = DocumentModule();
    if (!scm || !fCalculationList) return;
    TFileHistory& history = FileHistory::MainFileHistory();
    const QString initialDir = history.GetInitialDir();
    // Whatever reading the template does to the initial directory is undone at the end, so the
    // next open dialog does not start in the template folder.
    auto restoreDir = qScopeGuard([&] { history.SetInitialDir(initialDir); });
    TTempData templates;
    templates.Clear().SetKind(fqtCalc).SetSCMClass(CalcTypes::CalcSCM(CalcKind()));
    bool hasDefault = false;
    // A failure while looking for the default template is treated like having none: hasDefault
    // stays false and the document starts blank.
    try {
        templates.Default(false);
        hasDefault = !templates.Ident().isEmpty();
    } catch (const std::exception&) {
    }
    // A name passed in takes precedence over the default template. If the chosen name is not an
    // existing file it is cleared, and BuildNewDocument then starts from empty values instead of
    // failing.
    QString name = FileName;
    if (name.isEmpty() && hasDefault) name = templates.FullFN();
    if (!name.isEmpty() && !QFileInfo(name).isFile()) name.clear();
    BuildNewDocument(name, !hasDefault);
}

// Goes past the default template on purpose: the empty name makes BuildNewDocument clear the
// module, and true resets the user-defined fields as well.
void TFormFluvonMain::NewBlankCalculation() {
    if (!DocumentModule() || !fCalculationList) return;
    TFileHistory& history = FileHistory::MainFileHistory();
    const QString initialDir = history.GetInitialDir();
    auto restoreDir = qScopeGuard([&] { history.SetInitialDir(initialDir); });
    BuildNewDocument(QString(), true);
}

// Turns the module's content into a new document, either from a template file or blank. The
// callers have already checked the module and the calculation list, so neither is tested again.
// Failures in the optional steps are swallowed so that a new document still results.
void TFormFluvonMain::BuildNewDocument(const QString& FileName, bool ResetFields) {
    TSuperCalcModule* scm = DocumentModule();
    // The document shown so far is brought up to date in the list before the module is
    // overwritten; afterwards its values would be gone from the module.
    ActualizeWindowsList();
    fCalculationList->SetSynchronizeTitle(false);
    auto synchronize = qScopeGuard([this] { fCalculationList->SetSynchronizeTitle(true); });
    const bool useHistory = scm->GetUseHistory();
    scm->SetUseHistory(false);
    // Filling the new document must not be recorded as steps to undo. The history is switched back
    // to its former state and started afresh, so it begins with the finished document.
    auto history = qScopeGuard([&] {
        scm->SetUseHistory(useHistory);
        scm->InitHistory();
    });
    scm->BeginSetValues();
    bool read = false;
    if (!FileName.isEmpty()) {
        try {
            read = ReadModuleFile(FileName, false);
        } catch (const std::exception&) {
        }
    }
    // A template that cannot be read must not leave the previous document's
    // values in the new one.
    if (!read) scm->Storno();
    if (ResetFields) {
        try {
            ResetUserDefinedFields();
        } catch (const std::exception&) {
        }
    }
    scm->LoadDetailsFromFile();
    try {
        ResetUnitsAndSignis();
    } catch (const std::exception&) {
    }
    scm->EndSetValues();
    // The new identity has to exist before the list entry and the calculation file are made, since
    // both are tied to the GUID. With the old one the new document would share the file of the
    // previous document.
    scm->CreateNewGUID();
    // A new document has no name and no lock yet, hence the empty string and cNoFileHandle; even
    // the template's name is not taken over.
    InsertInWindowsList(QString(), cNoFileHandle, false, false, false);
    if (TFQFileList* files = UFQFile::FQFileList()) files->FileOfGUID(scm->GetGUID(), true);
    WriteSCMToFQFile();
    RefreshGraphList();
}

// ---- opening --------------------------------------------------------------------------

bool TFormFluvonMain::OpenFile(TEDlgTriState WantRecover, bool WarningIfReadOnly, bool WantDialogs,
                               const QString& FileName, bool AllowMultiSelect,
                               const QString& AFolder, const QString& FileOpenPurpose) {
    // Input still pending in a field goes into the current document before another one replaces
    // it.
    PostChanges();
    QString name = FileName;
    if (FCOMOnBeforeOpen) {
        bool goOn = true;
        // The handler can replace the name as well as refuse; the changed name is the one passed
        // on to the adapter.
        FCOMOnBeforeOpen(this, goOn, name);
        if (!goOn) return false;
    }
    TFileOpenParameters parameters;
    parameters.DialogOwner = this;
    parameters.WantDialog = WantDialogs;
    parameters.IsCOM = static_cast<bool>(FCOMOnBeforeOpen);
    parameters.Folder =
        AFolder.isEmpty() ? FileHistory::MainFileHistory().GetInitialDir() : AFolder;
    parameters.FileName = name;
    parameters.Extension = GetModuleFileExt();
    parameters.ExtensionDescription =
        Rtl::Translate(QString::fromUtf16(BasicDecl::cProgNameFLUVON)) + u' ' + FModuleName;
    parameters.Silent = false;
    parameters.AllowMultiSelect = AllowMultiSelect;
    std::unique_ptr<TAppIntfFileOpen> adapter = CreateAdapter<TAppIntfFileOpen>(FileOpenPurpose);
    if (!adapter) return false;
    const QString chosen = adapter->GetFileName(parameters);
    if (!parameters.Successful) return false;
    // The adapter returns several files in one string, separated by line breaks: "a\r\nb\r\n"
    // yields two files, because the empty part at the end is skipped.
    const QStringList files = chosen.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (files.isEmpty()) return false;

    bool result = false;
    bool cancelled = false;
    {
        SetOpening(true);
        CalcSource->BeginUpdate();
        // Opening state and update lock are released together when this block ends, also after an
        // exception, so the calculation source cannot stay locked. The page change below runs
        // after that.
        auto done = qScopeGuard([this] {
            SetOpening(false);
            CalcSource->EndUpdate(false);
        });
        if (files.size() > 1) {
            // Done once for the whole batch; ReadFromFile gets false as its last argument and
            // leaves this step out for the individual files.
            ActualizeWindowsList();
            const QString description = Rtl::Translate(QStringLiteral("Oeffne Berechnung: %s"));
            TFormCustomProgress* progress = fCustomProgress::FormProgress.data();
            if (progress) {
                progress->SetCaption(Rtl::Format(description, {QFileInfo(files[0]).fileName()}));
                progress->Reset(true);
                progress->show();
            }
            auto hide = qScopeGuard([progress] {
                if (progress) progress->hide();
            });
            for (qsizetype i = 0; i < files.size(); ++i) {
                if (progress)
                    progress->SetCaption(
                        Rtl::Format(description, {QFileInfo(files[i]).fileName()}));
                ReadFromFile(files[i], WantRecover, WarningIfReadOnly, WantDialogs, false,
                             parameters.Silent, false);
                if (FCOMOnAfterOpen) FCOMOnAfterOpen(this, files[i]);
                if (progress) {
                    // Counts finished files, so the second of four gives 2 / 4 = 0.5. Cancel is
                    // looked at after a file has been read completely, so files opened before it
                    // stay open.
                    progress->SetProgress(static_cast<Extended>(i + 1) /
                                          static_cast<Extended>(files.size()));
                    if (progress->Canceled()) {
                        cancelled = true;
                        break;
                    }
                }
            }
        } else {
            result = ReadFromFile(files[0], WantRecover, WarningIfReadOnly, WantDialogs, false,
                                  parameters.Silent, true);
            if (FCOMOnAfterOpen) FCOMOnAfterOpen(this, files[0]);
        }
    }
    if (!cancelled) GotoFirstPage();
    return result;
}

// Reads one file as a new entry of the calculation list: settle an already open copy, take the
// lock, read, and on failure bring a valid document back. The order keeps a file from being read
// without its lock having been attempted.
bool TFormFluvonMain::ReadFromFile(const QString& FileName, TEDlgTriState WantRecover,
                                   bool WarningIfReadOnly, bool WantDialogs, bool IsNewFile,
                                   bool Silent, bool ReadSingleFile) {
    if (!fCalculationList || !DocumentModule()) return false;
    if (ReadSingleFile) {
        PostChanges();
        ActualizeWindowsList();
    }
    // An index of 0 or more means the file is already open. Reading it again would discard its
    // unsaved changes, so the user is asked unless WantRecover already decides.
    const int32_t open = GetIndexOfFileName(FileName);
    if (open >= 0 && !IsNewFile) {
        TEDlgTriState answer = WantRecover;
        if (answer == dtDlg) {
            tQueryData& query = cQueryMessages[teFileReopen];
            // Just a remembered Yes suppresses the question. If the box was ticked together with
            // No, the question appears again next time.
            if (!(query.Checked && query.Answer == mrYes)) {
                bool checked = query.Checked;
                query.Answer = YRKComCtrls::YRKMessageDlg(
                    Rtl::Format(
                        Rtl::Translate(QStringLiteral(
                            "Sollen die Daten aus der Datei [%s] wiederhergestellt werden?")),
                        {StrFunc::NameToMenuCaption(QFileInfo(FileName).fileName())}),
                    mtConfirmation, mbYesNo, 0, checked, QString(),
                    Rtl::Translate(QStringLiteral("Diesen Dialog nicht mehr anzeigen")));
                query.Checked = checked;
            }
            answer = query.Answer == mrNo ? dtNo : dtYes;
        }
        if (answer == dtNo) return false;
        // The old entry goes before the file is locked, so the document does not stand twice in
        // the list. From here on a failure must call EnsureCurrentLoaded, as the current entry may
        // be the one removed.
        fCalculationList->DeleteEntry(open);
        RefreshComboCalc(-2);
    }
    int32_t handle = cNoFileHandle;
    bool readOnly = false;
    if (!LockFile(FileName, WarningIfReadOnly, WantDialogs, handle, readOnly)) {
        EnsureCurrentLoaded();
        return false;
    }
    bool result = false;
    {
        fCalculationList->SetSynchronizeTitle(false);
        auto synchronize = qScopeGuard([this] { fCalculationList->SetSynchronizeTitle(true); });
        try {
            QString name = FileName;
            result = ReadAndDoHandling(name, handle, readOnly, Silent);
        } catch (...) {
            // An exception may come while the source is inactive and the file locked. Both are put
            // right here, otherwise the window would stop calculating and the file would stay
            // locked without a document.
            CalcSource->SetActive(true);
            CloseHandle(handle);
            result = false;
        }
    }
    if (!result) EnsureCurrentLoaded();
    if (!FClosing) CheckMappingSource();
    return result;
}

// On success the handle passes to the new list entry, which keeps the lock as long as the document
// is open. On failure there is no entry to own it, so it is closed here.
bool TFormFluvonMain::ReadAndDoHandling(QString& FileName, int32_t& Handle, bool& ReadOnly,
                                        bool SuppressMessages) {
    if (GetFromFile(FileName, SuppressMessages)) {
        InsertInWindowsList(FileName, Handle, ReadOnly, false, true);
        // Asks the default purpose, whichever way the file was opened, so dialog, drag and drop
        // and the recent-file menu follow the same rule.
        if (HistoryWanted(QStringLiteral("FileOpen.Default"), FileName)) AddFileToHistory(FileName);
        HookCurrentStdGrList();
        return true;
    }
    if (!FClosing) {
        CalcSource->SetActive(true);
        CloseHandle(Handle);
    }
    return false;
}

bool TFormFluvonMain::ReadModuleFile(const QString& FileName, bool SuppressMessages) {
    TSuperCalcModule* scm = DocumentModule();
    if (!scm) return false;
    // What the module changes while it reads is no edit of a document: the
    // identifier it takes must not be written into the file being read.
    const bool reading = fReadingFile;
    fReadingFile = true;
    auto restore = qScopeGuard([&] { fReadingFile = reading; });
    try {
        // Failures derived from Exception become a message and false. Other exceptions leave this
        // method; BuildNewDocument and ReadFromFile catch them.
        return scm->GetFromFile(FileName, SuppressMessages);
    } catch (const Exception& e) {
        if (!SuppressMessages)
            YRKComCtrls::YRKMessageDlg(
                Rtl::Translate(QStringLiteral("Interner Fehler beim oeffnen des Programms:")) +
                    u'\r' + FileName + u'\r' + e.Message(),
                mtWarning, {mbOK}, 0);
        return false;
    }
}

bool TFormFluvonMain::GetFromFile(const QString& FileName, bool SuppressMessages) {
    TSuperCalcModule* scm = DocumentModule();
    // A missing module also makes this call return false, so scm can be used below without a check
    // of its own.
    if (!ReadModuleFile(FileName, SuppressMessages)) return false;
    if (!FClosing) {
        // The substance check comes before the module is written into its calculation file, so
        // anything it changes in the module is included there.
        UDBPropertyInterface::CheckSubstanceCalc(scm, FileName, SuppressMessages);
        if (TFQFileList* files = UFQFile::FQFileList())
            if (TFQFile* file = files->FileOfGUID(scm->GetGUID(), true))
                file->SCMToFile(
                    scm->GetGUID(), [scm](TFQFile* F, TQorBinaryTag* T) { scm->SaveToTag(F, T); },
                    FileName);
        RefreshGraphList();
    }
    return true;
}

// Restores agreement between list and module after a failed read. An empty list gets a new
// document; if the list's current GUID equals the module's there is nothing to do; otherwise the
// current entry is loaded into the module again, with its page structure and caption.
void TFormFluvonMain::EnsureCurrentLoaded() {
    if (!fCalculationList) return;
    if (fCalculationList->Count() == 0) {
        NewCalculation(QString());
        return;
    }
    if (fCalculationList->Item() && fCalculationList->GetCurrentGUID() == GetCurrentGUID()) return;
    fCalculationList->ReloadCurrent(DocumentModule());
    LoadFromTag(FSuperCalcModule.data());
    RefreshComboCalc(-2);
    RefreshCaption();
}

void TFormFluvonMain::CheckMappingSource() {
    TFQFile* file = GetCurrentFQFile();
    if (!file) return;
    TQorBinaryTag* tag = file->CalculationTag();
    const QString source = file->AttributeAsString(tag, QStringLiteral("SourceCalculation"), {});
    // A document that was not imported, or whose source file has gone, is no reason for a
    // question.
    if (source.isEmpty() || !QFileInfo(source).isFile()) return;
    // The import stamps the time as text "yyyymmddhhnnss", to the second;
    // an older file may hold a date-time attribute.
    QDateTime modified = QFileInfo(source).lastModified();
    TDateTime lastMapping = 0;
    const QDateTime stamp =
        QDateTime::fromString(UCalcMapping::ReadStr(tag, QStringLiteral("LastMapping")),
                              QStringLiteral("yyyyMMddhhmmss"));
    if (stamp.isValid()) {
        lastMapping = Rtl::QDateTimeToDateTime(stamp);
        // The stamp has whole seconds, file times are finer. A file saved at 12:00:00.400 and
        // imported within that second is stamped 12:00:00, and would count as newer at once
        // without dropping the 400 ms.
        modified = modified.addMSecs(-modified.time().msec());
    } else {
        // Without a readable stamp or an older attribute this gives 0, which lies before any
        // normal file time, so the question is asked.
        lastMapping = file->AttributeAsDateTime(tag, QStringLiteral("LastMapping"), 0);
    }
    if (Rtl::QDateTimeToDateTime(modified) <= lastMapping) return;
    if (YRKComCtrls::YRKMessageDlg(
            Rtl::Translate(QStringLiteral("Die Quelldatei hat sich geaendert! Moechten Sie die "
                                          "Daten neu importieren?")),
            mtConfirmation, mbYesNo, 0) == mrYes)
        ImportValues();
}

void TFormFluvonMain::dragEnterEvent(QDragEnterEvent* Event) {
    // Without a document module the drag is not accepted, which matches the test in dropEvent.
    if (Event->mimeData()->hasUrls() && DocumentModule()) Event->acceptProposedAction();
}

void TFormFluvonMain::dropEvent(QDropEvent* Event) {
    if (!DocumentModule() || !Event->mimeData()->hasUrls()) return;
    Event->acceptProposedAction();
    // Dropped files are opened one after the other as single files, each with its own questions.
    // Links that do not point to a local file are passed over.
    for (const QUrl& url : Event->mimeData()->urls())
        if (url.isLocalFile())
            OpenFile(dtDlg, true, true, url.toLocalFile(), false, QString(),
                     QStringLiteral("FileOpen.DragDrop"));
}

// ---- saving ---------------------------------------------------------------------------

bool TFormFluvonMain::SaveToFile(const QString& FileName, bool SuppressMessages) {
    TSuperCalcModule* scm = DocumentModule();
    return scm && scm->SaveToFile(FileName, SuppressMessages);
}

bool TFormFluvonMain::DoSaveData(TEDlgTriState /*WantOverwrite*/, bool WantDialog,
                                 const QString& FileName, bool WantConfirmDlg) {
    PostChanges();
    bool result = false;
    // Besides the permission this also stops a second save while the first one still has a dialog
    // open, as CanSave is switched off on the next line.
    if (!GetCanSave()) return false;
    SetCanSave(false);
    auto enable = qScopeGuard([this] { SetCanSave(true); });
    QString name = FileName;
    if (FCOMOnBeforeSave) {
        bool goOn = true;
        FCOMOnBeforeSave(this, goOn, name);
        if (!goOn) return false;
    }
    const bool charIsCalculated = fCalculationList && fCalculationList->CharIsCalculated();
    // Declared after the guard that enables saving, so it runs before it: the calculated mark is
    // put back as it was before the save and the panels are refreshed, and then saving becomes
    // possible again.
    auto finish = qScopeGuard([&] {
        if (fCalculationList) fCalculationList->SetCharIsCalculated(charIsCalculated);
        RefreshAddDatasPanels();
    });
    TSuperCalcModule* scm = DocumentModule();
    if (!scm || !fCalculationList) return false;

    TFileHistory& history = FileHistory::MainFileHistory();
    TFileSaveParameters parameters;
    parameters.DialogOwner = this;
    parameters.WantDialog = WantDialog;
    parameters.WantConfirmDlg = WantConfirmDlg;
    parameters.ReadOnly = GetReadOnly();
    parameters.IsCOM = static_cast<bool>(FCOMOnBeforeOpen);
    parameters.SuperCalcModule = scm;
    parameters.FileName = name.isEmpty() ? GetFileName() : name;
    parameters.Folder = FolderOf(parameters.FileName);
    if (parameters.Folder.isEmpty()) parameters.Folder = history.GetInitialDir();
    // A document from an excluded folder must not be written back there without asking. The dialog
    // is forced, even for a caller that wanted none, and starts in the initial directory.
    if (history.WantExclude(parameters.Folder)) {
        parameters.Folder = history.GetInitialDir();
        parameters.WantDialog = true;
    }
    parameters.Extension = GetModuleFileExt();
    parameters.ExtensionDescription =
        Rtl::Translate(QString::fromUtf16(BasicDecl::cProgNameFLUVON)) + u' ' + FModuleName;
    parameters.TransactionMode = ftmIgnoreExceptions;
    std::unique_ptr<TAppIntfFileSave> adapter =
        CreateAdapter<TAppIntfFileSave>(QStringLiteral("FileSave.Default"));
    if (!adapter) return false;
    const QString chosen = adapter->GetFileName(parameters);
    if (!parameters.Successful || chosen.isEmpty()) return false;

    // The previous file stays locked until the new one is written; only the
    // file that is written over is released first.
    const QString previousName = GetFileName();
    const bool sameFile = chosen == previousName;
    // Asked once and reused below, so that releasing, locking again and judging the outcome follow
    // the same answer.
    const bool locks = adapter->DoLockFile(chosen);
    if (sameFile) {
        int32_t handle = fCalculationList->FileHandle();
        CloseHandle(handle);
        // The list must not keep a handle that is already closed; a later close could otherwise
        // hit a handle that has been given out again.
        fCalculationList->SetFileHandle(cNoFileHandle);
    }
    bool written = false;
    std::exception_ptr failure;
    try {
        written = SaveToFile(chosen, !WantConfirmDlg);
    } catch (...) {
        // The exception is held back instead of passing straight through, because the lock
        // released above has to be taken again first. It is thrown on afterwards unchanged.
        failure = std::current_exception();
    }
    if (!written) {
        // Nothing was saved: the document keeps its name, its changed mark
        // and the lock of its own file.
        if (sameFile && locks && !previousName.isEmpty()) {
            // Writing over the own file gave up its lock, so it is taken again here. When saving
            // under another name, the old lock was not touched and nothing needs repair.
            int32_t handle = cNoFileHandle;
            bool readOnly = GetReadOnly();
            LockFile(previousName, false, true, handle, readOnly);
            fCalculationList->SetFileHandle(handle);
            fCalculationList->SetFileReadOnly(readOnly);
        }
        if (failure) std::rethrow_exception(failure);
        return false;
    }
    QString newFileName = chosen;
    adapter->AfterFileSave(parameters, newFileName);
    int32_t handle = cNoFileHandle;
    bool readOnly = parameters.ReadOnly;
    if (locks) LockFile(chosen, true, true, handle, readOnly);
    if (FCOMOnAfterSave) FCOMOnAfterSave(this, chosen);
    // The save counts as complete when the file is locked again, or when the adapter wants no lock
    // for it. Then the name, the history and the changed mark follow.
    if (handle != cNoFileHandle || !locks) {
        if (adapter->DoAddFileToHistoryList(chosen)) AddFileToHistory(chosen);
        // The lock of the file saved from is released with the new name.
        SetFileName(parameters.FileName);
        fCalculationList->SetFileHandle(handle);
        fCalculationList->SetFileReadOnly(locks ? readOnly : false);
        SetDataChanged(false);
        result = true;
    } else {
        fCalculationList->SetFileHandle(handle);
        fCalculationList->SetFileReadOnly(readOnly);
    }
    RefreshCaption();
    return result;
}

bool TFormFluvonMain::SaveFile(TEDlgTriState WantOverwrite, bool WantDialog,
                               const QString& FileName, bool WantConfirmDlg) {
    // Both states are read before saving, since DoSaveData clears the changed mark on success and
    // the old value could not be found out afterwards.
    const bool hidden = GetHideSave();
    const bool changed = GetDataChanged();
    const bool result = DoSaveData(WantOverwrite, WantDialog, FileName, WantConfirmDlg);
    // A save that did not happen leaves the changed mark as it was.
    if (result) SetDataChanged(false);
    // While the save command is hidden, a document that was changed stays marked as changed even
    // after a successful save, so this line must come after the mark has been cleared.
    if (changed && hidden) SetDataChanged(true);
    return result;
}

// Saves under the document's own name without a file dialog; an empty name tells DoSaveData to use
// the current one. WantConfirmDlg decides about confirmations and, when false, also silences the
// messages while writing.
void TFormFluvonMain::MuteSave(bool WantConfirmDlg) {
    try {
        SaveFile(WantConfirmDlg ? dtDlg : dtYes, false, QString(), WantConfirmDlg);
    } catch (const Exception& e) {
        // A client's call learns the failure; a box would wait for nobody.
        if (UCheckComServer::InBusCall()) throw;
        YRKComCtrls::YRKMessageDlg(e.Message(), mtError, {mbOK}, 0);
    }
}

bool TFormFluvonMain::GetCanSave() const {
    return fCanSave;
}

void TFormFluvonMain::SetCanSave(bool Value) {
    // Kept apart from the action: a hidden action counts as disabled.
    fCanSave = Value;
    // Before CreateFileActions has run there are no actions. The value is still kept in fCanSave,
    // so GetCanSave answers correctly.
    if (!ActionSave) return;
    const bool web = Fluvon::VirtualUI::FileOpen::IsWebMode();
    const bool enabled = Value && (!web || SaaSAllows(cgsAllowCalcDownload));
    ActionSave->setEnabled(enabled);
    ActionSaveAs->setEnabled(enabled);
    if (ActionSaveAsTemplate) ActionSaveAsTemplate->setEnabled(enabled);
    // In web mode, mailing depends on its own feature and not on the download permission. With
    // Value true, download forbidden and mail switched on, the save commands are disabled but
    // sending is enabled.
    if (ActionSendCalculation)
        ActionSendCalculation->setEnabled(web ? Value && SaaSFeatureOn(sfAllowJSROCalcMail)
                                              : enabled);
}

// Exchanges two commands: hiding Save brings up "save and close" and the reverse. Where the web
// configuration forbids downloads, Save stays hidden even for false.
void TFormFluvonMain::SetHideSave(bool Value) {
    fHideSave = Value;
    if (!ActionSave) return;
    ActionSave->setVisible(!Value && SaaSAllows(cgsAllowCalcDownload));
    ActionSaveAndClose->setVisible(Value);
    ActionSaveAndClose->setEnabled(Value);
}

TModalResult TFormFluvonMain::SaveQuery(const QString& Text, TEDlgTriState WantOverwrite,
                                        TEDlgTriState WantSave, bool Several) {
    TSuperCalcModule* scm = DocumentModule();
    // An unchanged document answers mrYes without being saved. For callers mrYes thus means "go
    // on", not "a file was written".
    if (!scm || !GetDataChanged()) return mrYes;
    TModalResult result = mrCancel;
    switch (WantSave) {
    case dtYes:
        result = mrYes;
        break;
    case dtNo:
        result = mrNo;
        break;
    case dtDlg: {
        tQueryData& query = cQueryMessages[teSaveFile];
        // An answer for all documents is kept in cQueryMessages and skips the box for those that
        // follow. The callers therefore reset it before they begin, or an earlier run would decide
        // for the new one.
        if (query.Answer != mrNoToAll && query.Answer != mrYesToAll) {
            const tCalcString* identifier = scm->Identifier();
            const TMsgDlgButtons buttons =
                Several ? TMsgDlgButtons{mbYes, mbNo, mbCancel, mbNoToAll, mbYesToAll}
                        : TMsgDlgButtons{mbYes, mbNo, mbCancel};
            query.Answer = YRKComCtrls::YRKMessageDlg(
                Rtl::Translate(Text) + u' ' +
                    Rtl::Format(Rtl::Translate(QStringLiteral("'%s' speichern?")),
                                {identifier ? identifier->GetText() : QString()}),
                mtConfirmation, buttons, 0);
        }
        result = query.Answer == mrNoToAll    ? mrNo
                 : query.Answer == mrYesToAll ? mrYes
                                              : query.Answer;
        break;
    }
    }
    // A save that was refused or failed becomes Cancel, so no caller goes on to close a document
    // whose changes were not written.
    if (result == mrYes && !SaveFile(WantOverwrite, false, QString(), true)) result = mrCancel;
    // Closing a box counts as Cancel.
    if (result != mrYes && result != mrNo) result = mrCancel;
    return result;
}

// Works on the current entry and asks nothing, so SaveQuery must have been passed first. The lock
// and the characteristic are released while the entry is still the current one; after the deletion
// these calls would concern another document.
void TFormFluvonMain::CloseCurrentDocument() {
    int32_t handle = fCalculationList->FileHandle();
    CloseHandle(handle);
    fCalculationList->SetFileHandle(cNoFileHandle);
    RemoveCharacteristic(GetCharacteristics());
    DeleteFromWindowsList();
}

bool TFormFluvonMain::CloseCalculation(TEDlgTriState WantOverwrite, TEDlgTriState WantSave) {
    if (!fCalculationList) return false;
    cQueryMessages[teSaveFile].Answer = mrCancel;
    if (SaveQuery(cCloseCurrentText, WantOverwrite, WantSave, false) == mrCancel) return false;
    CloseCurrentDocument();
    // The window is not left without a document: closing the last one starts a new calculation.
    if (fCalculationList->Count() == 0) NewCalculation(QString());
    return true;
}

// Closes unchanged documents first without a question, then takes the current document again and
// again until the list is empty. A Cancel stops the loop, but documents closed before it stay
// closed.
bool TFormFluvonMain::CloseAll(TEDlgTriState WantOverwrite, TEDlgTriState WantSave) {
    if (!fCalculationList) return false;
    DeleteUnchangedFromWindowsList();
    cQueryMessages[teSaveFile].Answer = mrCancel;
    for (;;) {
        // Counted anew in each round: the buttons for all documents are offered as long as more
        // than one is left, and the last one gets just Yes, No and Cancel.
        if (SaveQuery(cCloseCurrentText, WantOverwrite, WantSave, fCalculationList->Count() > 1) ==
            mrCancel)
            return false;
        CloseCurrentDocument();
        if (fCalculationList->Count() == 0) {
            NewCalculation(QString());
            return true;
        }
    }
}

// True means that nobody cancelled, not that everything was written: a document answered with No
// is left unsaved and the loop goes on.
bool TFormFluvonMain::SaveAll(TEDlgTriState WantOverwrite, TEDlgTriState WantSave) {
    if (!fCalculationList) return false;
    const QUuid current = fCalculationList->GetCurrentGUID();
    // The loop changes the current document, so the one that was current is selected again at the
    // end, also after Cancel. It is remembered by GUID, not by its position in the list.
    auto reselect = qScopeGuard([&] { SelectInWindowsList(current); });
    const bool several = fCalculationList->Count() > 1;
    // A "no to all" of an earlier run must not pass this one over unsaved.
    cQueryMessages[teSaveFile].Answer = mrCancel;
    // Each changed document is asked about (and saved) as the current one.
    for (int32_t i = 0; i < fCalculationList->Count(); ++i) {
        const tCalculationDescription* desc = fCalculationList->Desc(i);
        if (!desc || !desc->fDataChanged) continue;
        // SaveQuery and the methods behind it work on the current document, so the entry must be
        // selected before the question; otherwise the wrong document would be named and saved.
        SelectInWindowsList(i);
        if (SaveQuery(QStringLiteral("Fuer diesen Vorgang muss die Berechnung gespeichert werden."),
                      WantOverwrite, WantSave, several) == mrCancel)
            return false;
    }
    return true;
}

// ---- recent files ---------------------------------------------------------------------

void TFormFluvonMain::BuildFileHistory(QMenu* Links) {
    if (!Links) return;
    try {
        Links->clear();
        const TECalcKind kind = CalcKind();
        if (kind == CalcTypes::cNoCalcKind) return;
        TFileHistory& history = FileHistory::MainFileHistory();
        const TOptionStringList& list = history.GetHistory(kind);
        // The shorter of the two limits applies: with 12 files stored and a setting of 8 the menu
        // shows 8.
        const int32_t count =
            std::min(list.Count(), UMainOptions::MainOptions()->FileHistoryCount());
        const QString initialDir = history.GetInitialDir();
        const QDir base(initialDir);
        auto* group = new QActionGroup(Links);
        group->setExclusive(true);
        for (int32_t i = 0; i < count; ++i) {
            const TOptionStringListEntry* entry = list.GetItems(i);
            if (!entry) continue;
            const QString path = entry->Value;
            const QString shown = initialDir.isEmpty() ? path : base.relativeFilePath(path);
            // Entries past the access keys show their path alone.
            const QString key =
                i < cHistoryKeys.size() ? u'&' + cHistoryKeys.mid(i, 1) + u' ' : QString();
            // NameToMenuCaption is applied to the path alone, because the "&" in front of the
            // access key must keep its menu meaning. The keys run from 1 to 9 and then from A: i =
            // 9 gets "A" and i = 19 gets "K", the last one.
            auto* button = new QAction(key + StrFunc::NameToMenuCaption(shown), Links);
            button->setCheckable(true);
            button->setChecked(path == GetFileName());
            button->setData(i);
            group->addAction(button);
            Links->addAction(button);
            // The entry remembers its position, not its path, so it is valid for the list the menu
            // was built from. Rebuilding the menu whenever it opens keeps the two together.
            connect(button, &QAction::triggered, this, [this, i] { OpenFileFromHistory(i); });
        }
    } catch (const std::exception&) {
    }
}

void TFormFluvonMain::OpenFileFromHistory(int32_t Index) {
    const TECalcKind kind = CalcKind();
    if (kind == CalcTypes::cNoCalcKind) return;
    const TOptionStringList& list = FileHistory::MainFileHistory().GetHistory(kind);
    // The list is fetched again at the click and may have become shorter since the menu was built,
    // so the index is checked before it is used.
    if (Index < 0 || Index >= list.Count()) return;
    const QString path = list.GetItems(Index)->Value;
    OpenFile(dtDlg, true, true, path, false, QString(), QStringLiteral("FileOpen.MRU"));
}

// Opens the dialog in a given folder without going through ActionOpen, so it has to disable that
// action itself for the time of the dialog.
void TFormFluvonMain::FolderFileOpen(const QString& Folder) {
    if (ActionOpen) ActionOpen->setEnabled(false);
    auto enable = qScopeGuard([this] {
        if (ActionOpen) ActionOpen->setEnabled(true);
    });
    if (OpenFile(dtDlg, true, true, QString(), true, Folder, QStringLiteral("FileOpen.Dialog")))
        GotoFirstPage();
}

// Shows the first page whatever the result, so that after a refused or failed example the window
// also stands at the beginning.
void TFormFluvonMain::ExampleFileOpen(const QString& FileName) {
    OpenFile(dtDlg, true, true, FileName, false, QString(), QStringLiteral("FileOpen.Example"));
    GotoFirstPage();
}
