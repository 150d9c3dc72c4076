// The topic files of the help project editor's trees: how a node's page is
// named in the two help languages, choosing, creating, editing and removing
// it, the help ids that follow an assignment, the edit states and notes of
// the file-info window, copying pages between the languages and to a folder,
// the German/English comparison and the cleaning of the file list.
#include "base/forms/YRKComCtrls.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHelpFileList.h"
#include "base/help/UHelpProject.h"
#include "base/help/UHelpTopic.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncBasic.h"
#include "base/text/StrFuncFiles.h"
#include "core/controls/ItemControls.h"
#include "core/helpauthoring/FFileCompare.h"
#include "core/helpauthoring/FHelpEditorDialogs.h"
#include "core/helpauthoring/FHelpFileInfos.h"
#include "core/helpauthoring/FHelpProject.h"
#include "core/helpauthoring/FSelectHelpFile.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QSet>
#include <QSignalBlocker>
#include <QToolBar>
#include <QTreeView>
#include <optional>

namespace {

QString Tr(const char* AText) {
    // The literals are UTF-8 and double as the lookup text for the translation, so changing the
    // German wording of a message also changes what Rtl::Translate is asked for.
    return Rtl::Translate(QString::fromUtf8(AText));
}

const THlpInfos& Infos() {
    return HelpFunc::HlpInfoClass();
}

// Node records keep folder names with backslashes, while Qt paths use forward slashes. The
// argument is taken by value, so the caller's string stays as it was.
QString OnDisk(QString APath) {
    return APath.replace(u'\\', u'/');
}

// An empty path or a missing file gives a null QDateTime, which is how a record shows that it has
// no page on disk.
QDateTime FileTime(const QString& APath) {
    const QFileInfo info(APath);
    return !APath.isEmpty() && info.exists() ? info.lastModified() : QDateTime();
}

TModalResult Ask(const QString& AText, TMsgDlgButtons AButtons) {
    return YRKComCtrls::YRKMessageDlg(AText, mtConfirmation, AButtons, 0);
}

// A null list gives an empty result, so callers can pass the note of an entry without testing it
// first.
QStringList LinesOf(const TStringList* AList) {
    QStringList lines;
    for (int i = 0; AList && i < AList->Count(); ++i)
        lines << AList->Strings(i);
    return lines;
}

void SetLines(TStringList& AList, const QStringList& ALines) {
    AList.Clear();
    AList.AddStrings(ALines);
}

// A note counts when something but blanks, tabs and line breaks is left.
bool NoteHasText(const TStringList* ANote) {
    return ANote && !ANote->Text().trimmed().isEmpty();
}

// Copies over an existing target only once the copy is whole, so that a
// failed copy leaves the old target as it was.
bool CopyOver(const QString& ASource, const QString& ATarget) {
    // The copy is built beside the target, in the same folder, so that the last step is a plain
    // rename and not a second copy across drives.
    const QString part = ATarget + QStringLiteral(".part~");
    // QFile::copy refuses to write over an existing file, so a part file left by an interrupted
    // run would otherwise block each later copy.
    QFile::remove(part);
    if (!QFile::copy(ASource, part)) return false;
    // QFile::rename does not replace an existing file either, so the old target has to go first.
    // If it cannot be removed, for example because it is open elsewhere, the part file is dropped
    // and the old target stays.
    if (QFileInfo::exists(ATarget) && !QFile::remove(ATarget)) {
        QFile::remove(part);
        return false;
    }
    return QFile::rename(part, ATarget);
}

using TSection = THelpEditorSection;

// Switches "Weitere Daten" off when the file-info window is closed.
class TCloseWatcher : public QObject {
public:
    // The owner becomes the QObject parent and deletes the watcher. The callback may therefore use
    // the owner, but must not rely on anything with a shorter life.
    TCloseWatcher(QObject* AOwner, std::function<void()> AOnClose)
        : QObject(AOwner), fOnClose(std::move(AOnClose)) {}

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
        // The callback runs before the window handles its own close event. The result of the base
        // class is passed on, so the event is not swallowed and the window still closes.
        if (AEvent->type() == QEvent::Close && fOnClose) fOnClose();
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    std::function<void()> fOnClose;
};

// SelectFile needs two different answers without a path: an empty string means that the assignment
// is to be cleared, this text means that nothing is to be done. Angle brackets are not allowed in
// Windows file names, so no chosen page can equal it.
const QString cCancel = QStringLiteral("<Cancel>");

// The record of a node of any of the editor's trees; null for none.
TCtrlData* DataOfNode(const QModelIndex& ANode) {
    // An invalid index has no model, and qobject_cast turns a null or foreign model into null.
    // Callers therefore need just the one null test on the record.
    const auto* model = qobject_cast<const THelpTreeModel*>(ANode.model());
    return model ? model->Data(ANode) : nullptr;
}

} // namespace

// ---- Names of a node's file ----

QString TFormHelpProject::AutoTopicFN(const TCtrlData& AData, TEFileNameKind AKind) const {
    const THlpInfos& infos = Infos();
    const QString project = FHlpProj ? FHlpProj->ProjectName() : QString();
    // Relative names of pages are brought to backslashes, the form FNRelPathOfData builds for
    // assigned pages, so that both kinds of name look alike to the caller.
    auto rel = [](QString APath) { return APath.replace(u'/', u'\\'); };
    // While the node's control lives, the name is derived from the control with its switch and
    // dependent switch. A node without one, or whose control is gone, falls through to the naming
    // by Ident below.
    if (QObject* control = AData.WinControl.data()) {
        const int32_t si = AData.SwitchIndex;
        switch (AKind) {
        case fnkFileName:
            return infos.GetTopicFN(control, si, AData.DepSwitch, AData.DepSwitchIndex);
        case fnkFullPath:
            // The folder is cut out of the full page path and gets its slash back:
            // H:/src/Proj/Page.htm becomes H:/src/Proj/, ready for a file name to be appended.
            return QFileInfo(infos.GetTopicFNPath(control, si, project, AData.DepSwitch,
                                                  AData.DepSwitchIndex, -1))
                       .path() +
                   u'/';
        case fnkRelPath:
            return infos.GetTopicRelPath(control, si, project, AData.DepSwitch,
                                         AData.DepSwitchIndex);
        case fnkFNFullPath:
            return infos.GetTopicFNPath(control, si, project, AData.DepSwitch,
                                        AData.DepSwitchIndex, -1);
        case fnkFNRelPath:
            return rel(infos.GetTopicFNRelPath(control, si, project, AData.DepSwitch,
                                               AData.DepSwitchIndex));
        }
        return {};
    }
    // Without a control and without an Ident there is nothing to derive a name from, so the result
    // is empty for each kind.
    if (AData.Ident.isEmpty()) return {};
    switch (AKind) {
    case fnkFileName:
        return infos.GetTopicFN(AData.Ident);
    case fnkFullPath:
        return QFileInfo(infos.GetTopicFNPath(AData.Ident, project, -1)).path() + u'/';
    case fnkRelPath:
        return infos.GetTopicRelPath(AData.Ident, project);
    case fnkFNFullPath:
        return infos.GetTopicFNPath(AData.Ident, project, -1);
    case fnkFNRelPath:
        return rel(infos.GetTopicFNRelPath(AData.Ident, project));
    }
    return {};
}

QString TFormHelpProject::GetTopicFNOfData(const TCtrlData& AData, TEFileNameKind AKind) const {
    // Nodes marked as having no help yield no name at all, even if a file name is still in their
    // record.
    if (AData.DataKind == htdkNoHelp) return {};
    // An assigned file wins over the automatic name. A node without an assignment still gets the
    // name its page would have, so a non-empty result does not prove that the page is assigned or
    // exists.
    if (AData.FileName.isEmpty()) return AutoTopicFN(AData, AKind);
    const QString source = Infos().HlpSourceDir(-1);
    // The source folder is joined without a separator, so HlpSourceDir has to end in one. With
    // SubDir Common and FileName A.htm the kinds give A.htm, source plus Common/, Common, source
    // plus Common/A.htm, and Common\A.htm.
    const QString folder = AData.SubDir.isEmpty() ? QString() : OnDisk(AData.SubDir) + u'/';
    switch (AKind) {
    case fnkFileName:
        return AData.FileName;
    case fnkFullPath:
        return source + folder;
    case fnkRelPath:
        return AData.SubDir;
    case fnkFNFullPath:
        return source + folder + AData.FileName;
    case fnkFNRelPath:
        return FNRelPathOfData(AData);
    }
    return {};
}

QString TFormHelpProject::FNRelPathOfData(const TCtrlData& AData) const {
    // This text is also the key under which the project's help file list is searched and extended.
    // Build the key here and nowhere else, or states and notes of the same page end up under two
    // names. With an empty SubDir it starts with the backslash.
    return AData.SubDir + u'\\' + AData.FileName;
}

QString TFormHelpProject::FNPathFromData(const TCtrlData& AData, int32_t ALanguage) const {
    // Unlike GetTopicFNOfData this does not fall back to the automatic name: empty means that the
    // record has no complete assignment. DoAfterEdit relies on that to tell a removed assignment
    // from a changed one.
    if (AData.SubDir.isEmpty() || AData.FileName.isEmpty()) return {};
    return Infos().HlpSourceDir(ALanguage) + OnDisk(AData.SubDir) + u'/' + AData.FileName;
}

namespace {

// The path with the program language's source folder put in that of the
// language.
QString InLanguage(const QString& APath, int32_t ALanguage) {
    const QString active = Infos().HlpSourceDir(-1);
    // A negative language stands for the program language, whose folder the path already has. A
    // path outside that folder is returned unchanged as well, since there is no prefix to
    // exchange.
    if (ALanguage < 0 || !APath.startsWith(active)) return APath;
    return Infos().HlpSourceDir(ALanguage) + APath.mid(active.size());
}

} // namespace

QString TFormHelpProject::GetFileNameDE(const TCtrlData& AData) const {
    // Language 0 is German. The name is also given for nodes without an assigned file, then built
    // from the automatic name, and says nothing about whether the page exists.
    return InLanguage(GetTopicFNOfData(AData, fnkFNFullPath), 0);
}

QString TFormHelpProject::GetFileNameEN(const TCtrlData& AData) const {
    // Language 1 is English; the page is the counterpart of the German one, with the same folder
    // and file name below the other language's source folder.
    return InLanguage(GetTopicFNOfData(AData, fnkFNFullPath), 1);
}

void TFormHelpProject::FNPathToData(const QString& AFullPath, TCtrlData& AData) const {
    // The topic object is made on first use, also when the path is empty, so after this call the
    // record has one in either case.
    if (!AData.HelpTopic) {
        AData.HelpTopic = std::make_unique<THelpTopic>();
        AData.HelpTopic->SetHlpProj(FHlpProj.data());
    }
    // An empty path takes the assignment away. Name, folder, title, topic path and file time are
    // cleared together, because a record with some of them left would still look assigned to part
    // of the editor. Setting Changed is left to the callers.
    if (AFullPath.isEmpty()) {
        AData.FileName.clear();
        AData.SubDir.clear();
        AData.FileTitle.clear();
        AData.HelpTopic->SetFNPath(QString());
        AData.FileChanged = QDateTime();
        return;
    }
    const QString path = OnDisk(AFullPath);
    const QString source = Infos().HlpSourceDir(-1);
    AData.FileName = QFileInfo(path).fileName();
    // The prefix test ignores case, and the source folder is then cut off by its length, so the
    // spelling of the given path below the folder is kept. A path from elsewhere loses just the
    // part it shares with the source folder.
    const QString below = path.startsWith(source, Qt::CaseInsensitive)
                              ? path.mid(source.size())
                              : StrFunc::DelIdenticalPart(source, path);
    // For Common/A.htm the slash is at 6 and SubDir becomes Common. A page lying directly in the
    // source folder has no slash, gives -1 and leaves SubDir empty.
    const qsizetype slash = below.indexOf(u'/');
    AData.SubDir = slash < 0 ? QString() : below.left(slash);
    AData.FileTitle = Infos().HTMLBanner(path, true);
    AData.HelpTopic->SetFNPath(path);
    AData.FileChanged = FileTime(path);
}

// ---- Choosing, creating, removing and editing ----

QString TFormHelpProject::SelectFile(const QModelIndex& ANode) {
    TSection section(*this, "SelectFile");
    const TCtrlData* d = DataOfNode(ANode);
    if (!d) return cCancel;
    // Remembers the assignment before the dialog. DoAfterEdit later compares it with the new one,
    // so each step that may change an assignment sets this field first.
    FOldFileName = FNPathFromData(*d, -1);
    TFormSelectHelpFile form(this);
    form.SetProjectName(FHlpProj ? FHlpProj->ProjectName() : QString());
    form.SetItemName(d->Caption);
    // The dialog starts on the assigned page if that exists on disk, otherwise on the name
    // GetTopicFNOfData yields, which for an unassigned node is the automatic one.
    form.SetFileName(!FOldFileName.isEmpty() && QFileInfo::exists(FOldFileName)
                         ? FOldFileName
                         : GetTopicFNOfData(*d, fnkFNFullPath));
    const int result = ExecModal(form);
    // Three outcomes: OK returns the chosen path, No returns an empty string that clears the
    // assignment, and any other way out returns cCancel so that the caller changes nothing.
    if (result == mrOk) return form.GetFileName();
    if (result == mrNo) return QString();
    return cCancel;
}

bool TFormHelpProject::NewFile(const QModelIndex& ANode, int32_t ALanguage) {
    TSection section(*this, "NewFile");
    TCtrlData* d = DataOfNode(ANode);
    if (!d || d->DataKind == htdkNoHelp) return false;
    // Must be read before FNPathToData below overwrites the record, since DoAfterEdit finds the
    // change by comparing with this value.
    FOldFileName = FNPathFromData(*d, ALanguage);
    TFormFileName form(this);
    form.SetFileName(GetTopicFNOfData(*d, fnkFileName));
    form.SetDefaultExtension(QStringLiteral("htm"));
    QString automatic = GetTopicFNOfData(*d, fnkRelPath);
    while (automatic.startsWith(u'\\') || automatic.startsWith(u'/'))
        automatic.remove(0, 1);
    while (automatic.endsWith(u'\\') || automatic.endsWith(u'/'))
        automatic.chop(1);
    form.SetWantCommon(automatic.compare(QStringLiteral("Common"), Qt::CaseInsensitive) == 0);
    if (ExecModal(form) != mrOk) return false;
    const QString name = form.GetFileName();
    if (name.isEmpty()) return false;
    // A new page goes either to the shared folder Common or to the folder named after the project.
    // The same name is handed to the page template as the topic's folder.
    const QString folder =
        form.WantCommon() ? QStringLiteral("Common") : (FHlpProj ? FHlpProj->ProjectName() : QString());
    const QString path =
        StrFunc::ConcatPath(Infos().HlpSourceDir(ALanguage) + folder, OnDisk(name), false);
    // The folder is made from the finished path and not from the folder variable, so that a name
    // typed with a subfolder also finds its place.
    QDir().mkpath(QFileInfo(path).path());
    try {
        // A living control gives the template its switches and so the full context of the page;
        // for other nodes the caption is all there is to start from.
        if (QObject* control = d->WinControl.data())
            HelpFunc::CreateTopicFile(control, folder, d->SwitchIndex, d->DepSwitch,
                                      d->DepSwitchIndex, path, ALanguage);
        else
            HelpFunc::CreateTopicFileAt(d->Caption, path, ALanguage);
    } catch (const Exception& E) {
        // The record has not been touched at this point, so a failed creation leaves the node with
        // its former assignment.
        YRKComCtrls::YRKMessageDlg(E.Message(), mtError, TMsgDlgButtons{mbOK}, 0);
        return false;
    }
    // The record describes the program language's page. A page made for the other language is
    // written to disk but leaves the record alone: with language 0 active, creating for language 1
    // still returns true, yet the node keeps what it had.
    if (ALanguage < 0 || ALanguage == Infos().ActLangId()) {
        FNPathToData(path, *d);
        d->Changed = true;
    }
    return true;
}

void TFormHelpProject::DelFile(const QModelIndex& ANode) {
    TSection section(*this, "DelFile");
    TCtrlData* d = DataOfNode(ANode);
    if (!d) return;
    // This takes away the assignment alone and deletes nothing on disk. DoAfterEdit has to follow:
    // it drops the help id and decides, from the old name kept here, what happens to the page.
    FOldFileName = FNPathFromData(*d, -1);
    FNPathToData(QString(), *d);
    d->Changed = true;
}

bool TFormHelpProject::EditFile(const QModelIndex& ANode, int32_t ALanguage) {
    TSection section(*this, "EditFile");
    const TCtrlData* d = DataOfNode(ANode);
    if (!d || d->DataKind == htdkNoHelp) return false;
    FOldFileName = FNPathFromData(*d, ALanguage);
    // A node without a page in this language first goes through NewFile, so editing can begin with
    // the name dialog. If the author cancels there, nothing is opened.
    if (FOldFileName.isEmpty() || !QFileInfo::exists(FOldFileName)) {
        if (!NewFile(ANode, ALanguage)) return false;
    }
    // A page made for the other language is not the node's: it is opened
    // where it was made.
    QString path = FNPathFromData(*d, ALanguage);
    if (path.isEmpty() || !QFileInfo::exists(path)) path = InLanguage(GetTopicFNOfData(*d, fnkFNFullPath), ALanguage);
    return DoEditHTML(path);
}

bool TFormHelpProject::DoEditHTML(const QString& AFileName) {
    return THelpProject::EditHTML(AFileName);
}

void TFormHelpProject::DoAfterEdit(QTreeView* ATree, const QModelIndex& ANode, int32_t ALanguage) {
    TSection section(*this, "DoAfterEdit");
    THelpTreeModel* model = ModelOf(ATree);
    TCtrlData* d = model ? model->Data(ANode) : nullptr;
    if (!d) return;
    // Expects FOldFileName to hold the same node's page in the same language from before the
    // change. With a value left from another node, the comparison below would report a change that
    // never happened and work on the wrong page.
    const QString newPath = FNPathFromData(*d, ALanguage);
    if (newPath != FOldFileName && FHlpProj) {
        QObject* control = d->WinControl.data();
        THelpContextIDs& table = UHelpContextIDs::DsgHelpContextIDs(FHlpProj->ProjectName());
        // The ids belong to the program language's pages.
        const QString page = FNPathFromData(*d, -1);
        // A file name here means that the node now has a page and needs a help id; an empty one
        // means that the assignment was removed and the id goes too.
        if (!QFileInfo(newPath).fileName().isEmpty()) {
            const int32_t id = FHlpProj->IdOfFN(page);
            // The id belongs to the page, not to the node. If the page already has one, the node
            // takes it over, so two nodes pointing to the same page share one id; 0 means that the
            // page is not known yet.
            if (id != 0) {
                d->HelpContext = id;
                if (control) {
                    // The id is set in the control as well as in the table. The control carries it
                    // at once, the table keeps it together with the switch values that tell the
                    // control's pages apart.
                    Infos().SetCtrlHelpContext(control, id);
                    table.ControlToList(control, id, d->SwitchIndex, d->DepSwitch,
                                        d->DepSwitchIndex);
                } else if (!d->ComponentName.isEmpty()) {
                    table.ComponentToList(d->Ident, id);
                } else {
                    table.IdentToList(d->Ident, id);
                }
            } else if (control) {
                // The page has no id yet, so the project makes an entry and returns the id, which
                // goes into the record.
                d->HelpContext =
                    FHlpProj->NewEntry(control, page, d->SwitchIndex, d->DepSwitch, d->DepSwitchIndex);
            } else {
                // Without a control the entry is made for the Ident, and the node's current id is
                // handed along.
                d->HelpContext = FHlpProj->NewEntry(d->Ident, page, d->HelpContext);
            }
        } else {
            if (control) {
                table.DelControl(control, d->SwitchIndex, d->DepSwitch, d->DepSwitchIndex, false);
                // The control itself would still name the page, and a refill
                // would give the node its old file again.
                if (d->SwitchIndex < 0 && d->DepSwitch.isEmpty())
                    Infos().SetCtrlHelpContext(control, 0);
            } else
                table.DelIdent(d->Ident);
            d->HelpContext = 0;
        }
        // The page the node had goes when nobody else needs it and nobody
        // ever changed what the template made of it.
        if (control && !FOldFileName.isEmpty()) {
            const QFileInfo old(FOldFileName);
            if (Infos().FileIsOriginal(control, old.path(), d->SwitchIndex, old.fileName())) {
                // A page that is still assigned elsewhere or listed in the table of contents is
                // kept, and the author is told. Deleting it would leave the other places pointing
                // to a missing file.
                if (FHlpProj->FileIsUsed(FOldFileName) || FileIsInTOC(FOldFileName))
                    YRKComCtrls::YRKMessageDlg(
                        Tr("Die Datei konnte nicht geloescht werden!\rEntweder ist sie von einer "
                           "anderen Anwendung geoeffnet oder sie ist bereits im TOC."),
                        mtWarning, TMsgDlgButtons{mbOK}, 0);
                else
                    QFile::remove(FOldFileName);
            }
        }
        // An assignment may name a page that does not exist yet. It is then made from the
        // template. If that fails, the message is shown and the assignment stays, with the file
        // time left null.
        if (!newPath.isEmpty() && !QFileInfo::exists(newPath)) {
            QDir().mkpath(QFileInfo(newPath).path());
            try {
                if (control)
                    HelpFunc::CreateTopicFile(control, d->SubDir, d->SwitchIndex, d->DepSwitch,
                                              d->DepSwitchIndex, newPath, -1);
                else
                    HelpFunc::CreateTopicFileAt(d->Caption, newPath, -1);
            } catch (const Exception& E) {
                YRKComCtrls::YRKMessageDlg(E.Message(), mtError, TMsgDlgButtons{mbOK}, 0);
            }
            d->FileChanged = FileTime(newPath);
        }
    }
    // From here on the steps run even when the path did not change, since editing the page can
    // alter what the colour shows. Without a topic object the node cannot be in the table of
    // contents.
    d->IsTopic = d->HelpTopic && FileIsInTOC(d->HelpTopic->GetRelFN());
    RefreshColor(*d);
    // Tells the view to redraw the row. It comes after IsTopic and the colour are set, or the old
    // look would be drawn again.
    model->NodeChanged(ANode);
    RefreshTreeActions(ATree);
}

// ---- The actions on the selected nodes ----

QModelIndexList TFormHelpProject::SelectedOrFocused(const QTreeView* ATree) const {
    if (!ATree) return {};
    // The selection has precedence; the focused row stands in when nothing is selected. It is
    // taken in column 0, as selectedRows does, so callers see the same kind of index either way.
    // No tree gives an empty list.
    QModelIndexList rows = ATree->selectionModel()->selectedRows();
    if (rows.isEmpty() && ATree->currentIndex().isValid())
        rows << ATree->currentIndex().siblingAtColumn(0);
    return rows;
}

namespace {

QList<QPersistentModelIndex> Persistent(const QModelIndexList& AList) {
    // Plain indexes may turn stale once the model changes. The loops that call DoAfterEdit, and
    // may open dialogs between two nodes, hold persistent ones, which the model keeps up to date.
    return {AList.begin(), AList.end()};
}

} // namespace

void TFormHelpProject::ActionCtrlBrowseExecute() {
    QTreeView* tree = GetActTree();
    THelpTreeModel* model = ModelOf(tree);
    const auto nodes = Persistent(SelectedOrFocused(tree));
    // Covers the case without an active tree too, as the list is then empty and the model is not
    // touched.
    if (nodes.isEmpty()) return;
    // The dialog is shown once, for the first node, and its answer goes to the whole selection. An
    // empty answer therefore clears the assignment of each of these nodes.
    const QString chosen = SelectFile(nodes.first());
    if (chosen == cCancel) return;
    for (const QPersistentModelIndex& node : nodes) {
        TCtrlData* d = model->Data(node);
        if (!d || d->DataKind == htdkNoHelp) continue;
        // Each node's own page is what it loses.
        FOldFileName = FNPathFromData(*d, -1);
        FNPathToData(chosen, *d);
        // FNPathToData does not mark the record, so the mark is set here, before DoAfterEdit
        // carries the change into ids and tables.
        d->Changed = true;
        DoAfterEdit(tree, node, -1);
    }
}

void TFormHelpProject::ActionCtrlNewExecute() {
    QTreeView* tree = GetActTree();
    // The name dialog comes up once per node, since each node gets a page of its own.
    for (const QPersistentModelIndex& node : Persistent(SelectedOrFocused(tree))) {
        NewFile(node, -1);
        DoAfterEdit(tree, node, -1);
    }
}

void TFormHelpProject::EditNodes(QTreeView* ATree, const QModelIndexList& ANodes,
                                 int32_t ALanguage) {
    // Up to three pages open without a question; with four or more the author has to confirm, as
    // each one is opened for editing in turn.
    if (ANodes.size() > 3 &&
        Ask(Tr("Sie haben %1 Dateien ausgewaehlt. Moechten Sie alle bearbeiten?")
                .arg(ANodes.size()),
            TMsgDlgButtons{mbYes, mbNo}) != mrYes)
        return;
    for (const QPersistentModelIndex& node : Persistent(ANodes))
        if (EditFile(node, ALanguage)) DoAfterEdit(ATree, node, ALanguage);
}

void TFormHelpProject::ActionCtrlEditExecute(int32_t ALanguage) {
    QTreeView* tree = GetActTree();
    if (!tree) return;
    // The general command works on a real selection and does nothing when there is none. The
    // commands for one language also accept the merely focused row.
    EditNodes(tree, ALanguage < 0 ? tree->selectionModel()->selectedRows() : SelectedOrFocused(tree),
              ALanguage);
}

void TFormHelpProject::ActionCtrlDelFileExecute(const QModelIndex& AClicked) {
    QTreeView* tree = GetActTree();
    THelpTreeModel* model = ModelOf(tree);
    if (!model) return;
    // A clicked node wins over the selection, so a click on one row's command does not also clear
    // the other selected rows. Called without an index, it works on the selection.
    const auto nodes = Persistent(AClicked.isValid() ? QModelIndexList{AClicked.siblingAtColumn(0)}
                                                     : SelectedOrFocused(tree));
    if (nodes.isEmpty()) return;
    if (Ask(Tr("Moechten Sie die Dateizuordnung(en) loeschen?"), TMsgDlgButtons{mbYes, mbNo}) !=
        mrYes)
        return;
    TStringList* bookmarks = GetBookmarks(tree->objectName());
    for (const QPersistentModelIndex& node : nodes) {
        const TCtrlData* d = model->Data(node);
        if (!d) continue;
        // The loop does not stop at the first match, because the same Ident may fill several
        // slots. A slot is marked as not assigned and not removed, so the bookmarks behind it keep
        // their numbers. A null list is skipped.
        for (int i = 0; bookmarks && i < bookmarks->Count(); ++i)
            if (bookmarks->Strings(i) == d->Ident) {
                bookmarks->Put(i, UHelpFileList::cNotAssigned);
                bookmarks->PutObject(i, nullptr);
            }
        DelFile(node);
        // DelFile has stored the old page and emptied the record, so this call sees an empty new
        // path and removes the help id.
        DoAfterEdit(tree, node, -1);
    }
}

void TFormHelpProject::ActionCtrlCopyFileNameExecute() {
    QTreeView* tree = GetActTree();
    const TCtrlData* d = tree ? ModelOf(tree)->Data(tree->currentIndex()) : nullptr;
    if (!d) return;
    // Kept relative to the source folder, so the full path is built when pasting, from the source
    // folder valid at that time. Copying from a node without a file empties the store, and pasting
    // then does nothing.
    FCopiedFileName = d->FileName.isEmpty() ? QString() : FNRelPathOfData(*d);
}

void TFormHelpProject::ActionCtrlPasteFileNameExecute() {
    if (FCopiedFileName.isEmpty()) return;
    QTreeView* tree = GetActTree();
    THelpTreeModel* model = ModelOf(tree);
    const QString path = Infos().HlpSourceDir(-1) + OnDisk(FCopiedFileName);
    for (const QPersistentModelIndex& node : Persistent(SelectedOrFocused(tree))) {
        TCtrlData* d = model->Data(node);
        if (!d || d->DataKind == htdkNoHelp) continue;
        // The order is that of ActionCtrlBrowseExecute: old page, new data, mark, follow-up.
        // Taking the old page after FNPathToData would make both paths equal, and the help id
        // would keep pointing to the former page.
        FOldFileName = FNPathFromData(*d, -1);
        FNPathToData(path, *d);
        d->Changed = true;
        DoAfterEdit(tree, node, -1);
    }
}

// ---- Edit states and notes ----

THelpFile* TFormHelpProject::HelpFileOfData(const TCtrlData& AData) const {
    // Null means that the page has no entry in the list or the node no file. The reading methods
    // treat a missing entry as state 0 without a note.
    if (!FHlpProj || AData.FileName.isEmpty()) return nullptr;
    THelpFileList& list = FHlpProj->GetHelpFileList();
    return list.HelpFile(list.IndexOfHelpFile(FNRelPathOfData(AData)));
}

TControlForList* TFormHelpProject::ControlEntryOfData(const TCtrlData& AData) const {
    if (!FHlpProj || AData.DataKind == htdkNoHelp || AData.Ident.isEmpty()) return nullptr;
    THelpFileList& list = FHlpProj->GetHelpFileList();
    // The entries are searched from the front by exact Ident and the first match counts. Each call
    // walks the list, which matters when it is used for many nodes.
    for (int32_t i = 0; i < list.ControlCount(); ++i)
        if (list.Control(i)->Control() == AData.Ident) return list.Control(i);
    return nullptr;
}

int32_t TFormHelpProject::FileStateOfData(const TCtrlData& AData) const {
    // -1 means that there is no file whose state could be asked, 0 that there is one without an
    // entry or without a special state. Callers looking for a state from 0 up thus pass over nodes
    // without a page.
    if (AData.FileName.isEmpty() || AData.DataKind == htdkNoHelp) return -1;
    const THelpFile* file = HelpFileOfData(AData);
    return file ? file->State() : 0;
}

bool TFormHelpProject::HasFileNote(const TCtrlData& AData) const {
    const THelpFile* file = HelpFileOfData(AData);
    return file && NoteHasText(file->Note());
}

bool TFormHelpProject::HasControlNote(const TCtrlData& AData) const {
    const TControlForList* entry = ControlEntryOfData(AData);
    return entry && NoteHasText(entry->Note());
}

void TFormHelpProject::RefreshFileInfos() {
    QTreeView* tree = GetActTree();
    if (!tree) return;
    // The trees refresh the window at every change of selection: only what
    // the author sees goes to the edit log. The window is filled all the
    // same, as the digit keys apply through it.
    std::optional<TSection> section;
    if (FFormHelpFileInfos && FFormHelpFileInfos->isVisible())
        section.emplace(*this, "RefreshFileInfos");
    THelpTreeModel* model = ModelOf(tree);
    TFormHelpFileInfos* form = GetFormHelpFileInfos();
    const QModelIndexList nodes = SelectedOrFocused(tree);
    // The first value, and whether another one differs.
    struct TCommon {
        bool Any = false;
        bool Differs = false;
        int32_t State = -1;
        QStringList Note;
        bool NoteDiffers = false;
        // Collects one property over many nodes. For the states 3, 3 and 5 the first call stores
        // 3, the second changes nothing and the third sets Differs, so the window shows no common
        // state. If nothing is added, State stays -1.
        void Add(int32_t AState, const QStringList& ANote) {
            if (!Any) {
                Any = true;
                State = AState;
                Note = ANote;
                return;
            }
            Differs = Differs || AState != State;
            NoteDiffers = NoteDiffers || ANote != Note;
        }
    } files, controls;
    // An empty selection counts as having no file, otherwise the window would report a file that
    // is not there.
    bool everyNodeHasFile = !nodes.isEmpty();
    QSet<QString> fileKeys;
    QString firstPath;
    for (const QModelIndex& node : nodes) {
        const TCtrlData* d = model->Data(node);
        if (!d) continue;
        if (d->FileName.isEmpty() || d->DataKind == htdkNoHelp) {
            everyNodeHasFile = false;
        } else {
            if (firstPath.isEmpty()) firstPath = GetTopicFNOfData(*d, fnkFNFullPath);
            // Several nodes may share a page. The lower-case key counts it once, even if the
            // records spell it differently, so such a selection is still shown as a single file.
            const QString key = FNRelPathOfData(*d).toLower();
            if (!fileKeys.contains(key)) {
                fileKeys.insert(key);
                const THelpFile* file = HelpFileOfData(*d);
                files.Add(file ? file->State() : 0, file ? LinesOf(file->Note()) : QStringList());
            }
        }
        // The state and note of the control do not depend on a page, so nodes without a file take
        // part here as well.
        if (d->DataKind != htdkNoHelp) {
            const TControlForList* entry = ControlEntryOfData(*d);
            controls.Add(entry ? entry->State() : 0, entry ? LinesOf(entry->Note()) : QStringList());
        }
    }
    // One shared page is shown by name and several pages as such. A single node without a file is
    // enough for the window to show none; ApplyFileInfos uses the same condition before it writes
    // file data.
    if (everyNodeHasFile) {
        if (fileKeys.size() == 1)
            form->SetFileName(firstPath);
        else
            form->MultipleFiles();
    } else {
        form->NoFile();
    }
    // -1 is shown for mixed states and also tells ApplyFileInfos to leave the states alone, so
    // applying to a mixed selection does not level them by accident.
    form->SetFileState(files.Differs ? -1 : files.State);
    form->SetControlState(controls.Differs ? -1 : controls.State);
    form->SetFileNote(files.NoteDiffers ? QStringList() : files.Note);
    // When the notes differ, the box is empty and the ignore flag is set. Without the flag,
    // applying would replace the differing notes with the empty text.
    form->SetFileNoteIgnore(files.NoteDiffers);
    form->SetControlNote(controls.NoteDiffers ? QStringList() : controls.Note);
    form->SetControlNoteIgnore(controls.NoteDiffers);
    // Parameter, control and new file name make sense for one node; with several selected these
    // fields are emptied so that no values of an earlier node remain.
    const TCtrlData* one = nodes.size() == 1 ? model->Data(nodes.first()) : nullptr;
    QObject* control = one ? one->WinControl.data() : nullptr;
    form->SetParamName(control ? ItemControls::ItemNameOfControl(control) : QString());
    form->SetControlName(control ? control->objectName() : QString());
    form->SetNewFileName(one ? GetTopicFNOfData(*one, fnkFNRelPath) : QString());
    // Has to be the last step: the fields above were filled by the program and not by the author,
    // so they must not count as an edit.
    form->SetHasChanged(false);
}

void TFormHelpProject::ApplyFileInfos() {
    QTreeView* tree = GetActTree();
    if (!tree || !FHlpProj) return;
    TSection section(*this, "ApplyFileInfos");
    THelpTreeModel* model = ModelOf(tree);
    TFormHelpFileInfos* form = GetFormHelpFileInfos();
    const QModelIndexList nodes = SelectedOrFocused(tree);
    bool everyNodeHasFile = !nodes.isEmpty();
    // The condition is worked out over the whole selection before the first entry is written, so
    // the file part is applied either to all selected nodes or to none.
    for (const QModelIndex& node : nodes) {
        const TCtrlData* d = model->Data(node);
        everyNodeHasFile = everyNodeHasFile && d && !d->FileName.isEmpty() && d->DataKind != htdkNoHelp;
    }
    THelpFileList& list = FHlpProj->GetHelpFileList();
    // States and notes are read from the window once, before the loop, so that each node receives
    // the same values.
    const int32_t fileState = form->FileState();
    const int32_t controlState = form->ControlState();
    TStringList fileNote;
    SetLines(fileNote, form->FileNote());
    TStringList controlNote;
    SetLines(controlNote, form->ControlNote());
    for (const QModelIndex& node : nodes) {
        const TCtrlData* d = model->Data(node);
        if (!d || d->DataKind == htdkNoHelp) continue;
        if (everyNodeHasFile) {
            // HelpFileByName is used here and not HelpFileOfData, because the result is written to
            // and must not be null.
            THelpFile* file = list.HelpFileByName(FNRelPathOfData(*d));
            // A state of -1 and a set ignore flag each mean "leave as it is". The two are checked
            // separately, so a common state can be set while differing notes are kept.
            if (fileState >= 0) file->SetState(fileState);
            if (!form->FileNoteIgnore()) file->SetNote(&fileNote);
        }
        TControlForList* entry = ControlEntryOfData(*d);
        // An entry is made only when there is something to keep.
        if (!entry && (controlState > 0 || (!form->ControlNoteIgnore() && NoteHasText(&controlNote))))
            entry = list.ControlByName(d->Ident);
        // There was no entry and nothing worth keeping, so the list does not grow by empty entries
        // when a dialog is merely applied.
        if (!entry) continue;
        if (controlState >= 0) entry->SetState(controlState);
        if (!form->ControlNoteIgnore()) entry->SetNote(&controlNote);
    }
    tree->viewport()->update();
    // Reads the stored values back into the window, which also resets its mark for unsaved
    // changes.
    RefreshFileInfos();
}

void TFormHelpProject::SetSelectedFileState(int32_t AState) {
    if (!GetActTree()) return;
    // The window is filled from the current selection first. ApplyFileInfos writes notes and
    // control states too, and without this step it would carry those of an earlier selection over
    // to these nodes. After it, the file state is the one value that differs.
    RefreshFileInfos();
    GetFormHelpFileInfos()->SetFileState(AState);
    ApplyFileInfos();
}

void TFormHelpProject::MarkSameFileState() {
    QTreeView* tree = GetActTree();
    if (!tree) return;
    THelpTreeModel* model = ModelOf(tree);
    const TCtrlData* focused = model->Data(tree->currentIndex());
    // Without a file on the focused node there is no state to look for.
    if (!focused || focused->FileName.isEmpty()) return;
    const int32_t state = FileStateOfData(*focused);
    {
        // With signals on, each added row would refresh the file-info window. As the view hears
        // nothing of the selection either, it is redrawn by hand below and the window is refreshed
        // once.
        const QSignalBlocker block(tree->selectionModel());
        for (const QModelIndex& node : model->AllNodes()) {
            const TCtrlData* d = model->Data(node);
            if (!d->FileName.isEmpty() && FileStateOfData(*d) == state)
                tree->selectionModel()->select(node, QItemSelectionModel::Select |
                                                         QItemSelectionModel::Rows);
        }
    }
    tree->viewport()->update();
    RefreshFileInfos();
}

void TFormHelpProject::ResetStates(int32_t AFrom, int32_t ATo) {
    QTreeView* tree = GetActTree();
    if (!tree || !FHlpProj) return;
    THelpTreeModel* model = ModelOf(tree);
    for (const QModelIndex& node : model->AllNodes()) {
        const TCtrlData* d = model->Data(node);
        // Nodes without a page report -1 and are passed over when AFrom is 0 or more. With 5 and
        // 3, as the comparison calls it, a page in state 5 goes to 3 and one in state 4 is left
        // alone. Nodes sharing a page change it once, since the next one already finds the new
        // state.
        if (FileStateOfData(*d) != AFrom) continue;
        FHlpProj->GetHelpFileList().HelpFileByName(FNRelPathOfData(*d))->SetState(ATo);
    }
    tree->viewport()->update();
}

void TFormHelpProject::ActionCtrlAddInfosExecute(bool AOn) {
    if (ActionCtrlAddInfos && ActionCtrlAddInfos->isChecked() != AOn) {
        // The toggled signal of this action calls this method. Blocking it while the check mark is
        // brought into line keeps the call from starting a second one.
        const QSignalBlocker block(ActionCtrlAddInfos);
        ActionCtrlAddInfos->setChecked(AOn);
    }
    TFormHelpFileInfos* form = GetFormHelpFileInfos();
    if (AOn) {
        // Filled before it is shown, so the window does not appear with the data of an earlier
        // selection.
        RefreshFileInfos();
        form->show();
    } else {
        form->hide();
    }
}

// ---- Copies ----

void TFormHelpProject::CopySelectedCrossLang(bool AGermanToEnglish) {
    TSection section(*this, "CopySelectedCrossLang");
    QTreeView* tree = GetActTree();
    THelpTreeModel* model = ModelOf(tree);
    if (!model) return;
    // Holds the source pages already dealt with. Nodes sharing a page lead to one question and one
    // copy; for the later ones just the colour is renewed.
    QSet<QString> handled;
    for (const QModelIndex& node : SelectedOrFocused(tree)) {
        TCtrlData* d = model->Data(node);
        if (!d || d->DataKind == htdkNoHelp) continue;
        // Both names come from the same record and differ in the language folder alone, so a page
        // keeps its folder and name in the other language.
        const QString german = GetFileNameDE(*d);
        const QString english = GetFileNameEN(*d);
        const QString source = AGermanToEnglish ? german : english;
        const QString target = AGermanToEnglish ? english : german;
        if (source.isEmpty() || handled.contains(source)) {
            RefreshColor(*d);
            model->NodeChanged(node);
            continue;
        }
        // Entered before the checks below, so a page the author has refused to overwrite is not
        // asked about again for the next node that uses it.
        handled.insert(source);
        if (!QFileInfo::exists(source)) continue;
        if (QFileInfo::exists(target) &&
            Ask(Tr("Die Datei ") + u'"' + target + u'"' +
                    Tr(" existiert bereits! Moechten Sie sie ueberschreiben?"),
                TMsgDlgButtons{mbYes, mbNo}) != mrYes)
            continue;
        // The other language may not have this subfolder yet, and QFile::copy does not create
        // folders.
        QDir().mkpath(QFileInfo(target).path());
        CopyOver(source, target);
        // Comes after the copy, so that the colour is worked out with the new page in place.
        RefreshColor(*d);
        model->NodeChanged(node);
    }
}

void TFormHelpProject::CopySelectedToFolder(int32_t ALanguage, const QString& AFolder) {
    TSection section(*this, "CopySelectedToFolder");
    QTreeView* tree = GetActTree();
    THelpTreeModel* model = ModelOf(tree);
    if (!model || AFolder.isEmpty()) return;
    for (const QModelIndex& node : SelectedOrFocused(tree)) {
        const TCtrlData* d = model->Data(node);
        // Unlike the copy between languages, this takes assigned pages only and skips nodes that
        // merely have an automatic name.
        if (!d || d->FileName.isEmpty() || d->DataKind == htdkNoHelp) continue;
        // The subfolder is kept below the chosen folder: Common\A.htm exported to D:/Out becomes
        // D:/Out/Common/A.htm. Pages of the same name from different subfolders therefore do not
        // overwrite each other.
        const QString target = StrFunc::ConcatPath(OnDisk(AFolder), OnDisk(FNRelPathOfData(*d)), false);
        if (!QDir().mkpath(QFileInfo(target).path())) continue;
        // 0 takes the German page, 1 the English one, and other values the page of the program
        // language.
        const QString source = ALanguage == 0   ? GetFileNameDE(*d)
                               : ALanguage == 1 ? GetFileNameEN(*d)
                                                : GetTopicFNOfData(*d, fnkFNFullPath);
        // An existing file in the chosen folder is replaced without a question, and a page missing
        // in the wanted language is left out.
        if (QFileInfo::exists(source)) CopyOver(source, target);
    }
}

bool TFormHelpProject::ExecuteFolderDialog(QString& AFolder) {
    const QString folder = QFileDialog::getExistingDirectory(
        this, Tr("Dateien des aktuellen Status exportieren nach:"), AFolder);
    // The dialog returns an empty string when it is cancelled; AFolder then keeps the start folder
    // it was given.
    if (folder.isEmpty()) return false;
    AFolder = folder;
    return true;
}

void TFormHelpProject::ActionCopyFilesExecute() {
    if (!GetActTree()) return;
    TFormSelectLanguage form(this);
    form.setWindowTitle(Tr("Quelle waehlen"));
    // The program language is preselected. Cancelling either this dialog or the folder dialog ends
    // the command before a file is written.
    form.SetLang(Infos().ActLangId());
    if (ExecModal(form) != mrOk) return;
    QString folder;
    if (!ExecuteFolderDialog(folder)) return;
    CopySelectedToFolder(form.Lang(), folder);
}

// ---- Comparing the languages ----

void TFormHelpProject::FillCompare(QTreeView* ATree, TFormFileCompare& AForm) {
    THelpTreeModel* model = ModelOf(ATree);
    for (const QModelIndex& node : model->AllNodes()) {
        const TCtrlData* d = model->Data(node);
        const int32_t state = FileStateOfData(*d);
        // Pages in state 3 or 4 are the ones handed to the comparison; StoreCompareStates uses the
        // same pair and the same path as key. Change the two methods together, or results are lost
        // or not found.
        if (state == 3 || state == 4) AForm.AddFile(GetTopicFNOfData(*d, fnkFNFullPath), state);
    }
}

void TFormHelpProject::StoreCompareStates(QTreeView* ATree, const TFormFileCompare& AForm) {
    THelpTreeModel* model = ModelOf(ATree);
    for (const QModelIndex& node : model->AllNodes()) {
        const TCtrlData* d = model->Data(node);
        const int32_t state = FileStateOfData(*d);
        // The current state is read again for each node. If two nodes share a page and the first
        // sets it to 5, the second finds 5 and is skipped, which does no harm as both use the same
        // entry.
        if (state != 3 && state != 4) continue;
        const int32_t result = AForm.StateOfFile(GetTopicFNOfData(*d, fnkFNFullPath));
        // A negative result means that the form has no state to store for the page, so the entry
        // keeps its own.
        if (result >= 0) FHlpProj->GetHelpFileList().HelpFileByName(FNRelPathOfData(*d))->SetState(result);
    }
    ATree->viewport()->update();
}

void TFormHelpProject::CompareRefresh(TFormFileCompare& AForm) {
    QTreeView* tree = GetActTree();
    if (!tree || !FHlpProj) return;
    // The states chosen so far must be stored before the lists are cleared, as they exist only in
    // the form until then. The refill then works from the stored states, and pages that left
    // states 3 and 4 disappear from the lists.
    StoreCompareStates(tree, AForm);
    AForm.ClearAllLists();
    FillCompare(tree, AForm);
}

void TFormHelpProject::ActionFileCompareExecute() {
    QTreeView* tree = GetActTree();
    if (!tree || !FHlpProj) return;
    const TModalResult answer =
        Ask(Tr("Moechten Sie alle Status beibehalten?\r(Wenn nicht, werden alle Status von 5 auf 3 "
               "(nicht uebersetzt) zurueckgesetzt?\rDieser Vorgang kann nicht automatisiert "
               "rueckgaengig gemacht werden!)"),
            TMsgDlgButtons{mbYes, mbNo, mbCancel});
    if (answer == mrCancel) return;
    // Has to come before FillCompare, which takes in states 3 and 4 only: a page in state 5 enters
    // the comparison just because it was set back to 3 here.
    if (answer == mrNo) ResetStates(5, 3);
    TFormFileCompare form(this);
    form.SetHelpProject(FHlpProj.data());
    // The callback holds a reference to the form on the stack. That works because ExecModal
    // returns before the form goes out of scope.
    form.OnRequestRefresh = [this, &form](QObject*) { CompareRefresh(form); };
    FillCompare(tree, form);
    ExecModal(form);
    // The result of the dialog is not looked at, so the states are stored however the author
    // closes it.
    StoreCompareStates(tree, form);
}

// ---- The file list ----

void TFormHelpProject::CleanFileList() {
    TSection section(*this, "CleanFileList");
    if (!FHlpProj) return;
    TStringList missing;
    FHlpProj->GetMissingFiles(missing);
    TStringList gone;
    FHlpProj->GetNotExiststingFiles(gone);
    // With both lists empty there is nothing to confirm, so the author gets a message in place of
    // an empty dialog.
    if (missing.Count() == 0 && gone.Count() == 0) {
        YRKComCtrls::YRKMessageDlg(Tr("Es sind keine Aenderungen notwendig!"), mtInformation,
                                   TMsgDlgButtons{mbOK}, 0);
        return;
    }
    TFormConfirmFileListChange form(this);
    form.ListBoxMissing->addItems(LinesOf(&missing));
    form.ListBoxRemoved->addItems(LinesOf(&gone));
    // The two lists serve for display. On OK the project works out the changes itself in
    // RefreshFiles, so nothing the dialog shows is passed back.
    if (ExecModal(form) == mrOk) FHlpProj->RefreshFiles();
}

// ---- Actions ----

void TFormHelpProject::CreateTopicFileActions() {
    auto action = [this](const char* AName, const char* ACaption, const char* AHint,
                         std::function<void()> ADo) {
        // The editor is the parent and deletes the actions. The object name is set apart from the
        // caption, which is translated and so unfit for finding an action.
        auto* a = new QAction(Tr(ACaption), this);
        a->setObjectName(QLatin1String(AName));
        a->setToolTip(Tr(AHint));
        a->setStatusTip(Tr(AHint));
        // The signal's checked argument is dropped here, so the handlers can be plain functions
        // without parameters.
        connect(a, &QAction::triggered, this, [ADo = std::move(ADo)] { ADo(); });
        return a;
    };
    ActionCtrlBrowse = action("ActionCtrlBrowse", "Auswaehlen", "Datei zuweisen",
                              [this] { ActionCtrlBrowseExecute(); });
    ActionCtrlNew =
        action("ActionCtrlNew", "Neu", "Neue Datei / Standard", [this] { ActionCtrlNewExecute(); });
    ActionCtrlEdit = action("ActionCtrlEdit", "Bearbeiten...", "Datei bearbeiten",
                            [this] { ActionCtrlEditExecute(-1); });
    ActionCtrlEditDE = action("ActionCtrlEditDE", "Bearbeiten...", "Deutsche Datei bearbeiten",
                              [this] { ActionCtrlEditExecute(0); });
    ActionCtrlEditDE->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D));
    ActionCtrlEditEN = action("ActionCtrlEditEN", "Bearbeiten...", "Englische Datei bearbeiten",
                              [this] { ActionCtrlEditExecute(1); });
    ActionCtrlEditEN->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
    ActionCtrlDelFile = action("ActionCtrlDelFile", "Dateizuordnung loeschen",
                               "Dateizuordnung loeschen", [this] { ActionCtrlDelFileExecute(); });
    ActionCtrlCopyFileName = action("ActionCtrlCopyFileName", "Dateizuordnung kopieren",
                                    "Dateizuordnung kopieren",
                                    [this] { ActionCtrlCopyFileNameExecute(); });
    ActionCtrlPasteFileName = action("ActionCtrlPasteFileName", "Dateizuordnung einfuegen",
                                     "Dateizuordnung einfuegen",
                                     [this] { ActionCtrlPasteFileNameExecute(); });
    ActionCtrlAddInfos = new QAction(Tr("Weitere Daten"), this);
    ActionCtrlAddInfos->setObjectName(QStringLiteral("ActionCtrlAddInfos"));
    ActionCtrlAddInfos->setToolTip(Tr("Weitere Informationen im Werkzeugfenster"));
    ActionCtrlAddInfos->setCheckable(true);
    // Uses toggled and not triggered, so that a check mark set by the program, as on closing the
    // window, shows or hides the window too.
    connect(ActionCtrlAddInfos, &QAction::toggled, this,
            [this](bool AOn) { ActionCtrlAddInfosExecute(AOn); });
    ActionCtrlMarkSameState =
        action("ActionCtrlMarkSameState", "Dateien mit demselben Status markieren",
               "Dateien mit demselben Status markieren", [this] { MarkSameFileState(); });
    ActionCtrlMarkSameState->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    ActionCtrlMarkSameState->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ActionCtrlCopyDE_EN = action("ActionCtrlCopyDE_EN", "D -> E",
                                 "Deutsche Datei(en) ins englische Verzeichnis kopieren",
                                 [this] { CopySelectedCrossLang(true); });
    ActionCtrlCopyEN_DE = action("ActionCtrlCopyEN_DE", "E -> D",
                                 "Englische Datei(en) ins deutsche Verzeichnis kopieren",
                                 [this] { CopySelectedCrossLang(false); });
    ActionCtrlCopyFiles = action("ActionCtrlCopyFiles", "Dateien kopieren", "Dateien kopieren",
                                 [this] { ActionCopyFilesExecute(); });
    ActionFileCompare = action("ActionFileCompare", "Deutsche und englische Datei vergleichen",
                               "Deutsche und englische Datei vergleichen",
                               [this] { ActionFileCompareExecute(); });
    ActionCleanFileList = action("ActionCleanFileList", "Dateiliste bereinigen...",
                                 "Dateiliste bereinigen...", [this] { CleanFileList(); });
    // The shortcuts act in the trees.
    for (QAction* a : {ActionCtrlEditDE, ActionCtrlEditEN, ActionCtrlMarkSameState})
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut limited to a widget and its children works only if the action has been added to
    // that widget, so the three actions go to each tree. The shared action then runs on whichever
    // tree GetActTree returns.
    for (QTreeView* tree : Trees())
        tree->addActions({ActionCtrlEditDE, ActionCtrlEditEN, ActionCtrlMarkSameState});
    if (BarCtrl2) {
        BarCtrl2->addActions({ActionCtrlBrowse, ActionCtrlNew, ActionCtrlEdit, ActionCtrlDelFile,
                              ActionCtrlCopyFileName, ActionCtrlPasteFileName});
    }
    if (BarMain) BarMain->addAction(ActionCtrlAddInfos);
    // The file commands of the trees take a row of their own.
    if (BarCtrl2 && MainWindow) MainWindow->insertToolBarBreak(BarCtrl2);
    // The language copies and the other file work sit in the menu: the
    // trees' bars are full.
    if (MenuExtras)
        MenuExtras->addActions({ActionCtrlCopyDE_EN, ActionCtrlCopyEN_DE, ActionCtrlCopyFiles,
                                ActionFileCompare, ActionCleanFileList, ActionCtrlMarkSameState});
    TFormHelpFileInfos* form = GetFormHelpFileInfos();
    // Applying writes the window's values to the selected nodes; discarding simply fills the
    // window again from the stored ones.
    form->OnApply = [this](QObject*) { ApplyFileInfos(); };
    form->OnDiscard = [this](QObject*) { RefreshFileInfos(); };
    form->installEventFilter(new TCloseWatcher(this, [this] {
        // Unchecking raises toggled, which runs ActionCtrlAddInfosExecute with false and hides the
        // window. Without this, the button would stay pressed after the window was closed by its
        // own frame.
        if (ActionCtrlAddInfos) ActionCtrlAddInfos->setChecked(false);
    }));
}
