// The dialog-element, message and free-help trees of the help project
// editor: filling them, splitting a dialog element by the states of a
// switch, and the free help entries.
#include "base/declarations/SubProcs.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHelpFileList.h"
#include "base/help/UHelpProject.h"
#include "base/help/UHelpTopic.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "base/text/StrFuncTrim.h"
#include "base/units/CalcTypes.h"
#include "core/helpauthoring/FHelpEditorDialogs.h"
#include "core/helpauthoring/FHelpProject.h"
#include "core/helpauthoring/FHelpTreeDialogs.h"
#include "core/windows/UModuleList.h"
#include "core/windows/dmMessages.h"

#include <QAction>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QMap>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QWriteLocker>

#include <functional>

namespace {

// Captions in this unit are UTF-8 literals, some with umlauts such as "löschen", so they are
// decoded with fromUtf8 before they are translated.
QString Tr(const char* AText) {
    return Rtl::Translate(QString::fromUtf8(AText));
}

void ShowError(const QString& AText) {
    YRKComCtrls::YRKMessageDlg(AText, mtError, TMsgDlgButtons{mbOK}, 0);
}

const THlpInfos& Infos() {
    return HelpFunc::HlpInfoClass();
}

// An empty path and a path without a file both give an invalid QDateTime, so callers can pass
// whatever the project returns without testing it first.
QDateTime FileTime(const QString& APath) {
    const QFileInfo info(APath);
    return !APath.isEmpty() && info.exists() ? info.lastModified() : QDateTime();
}

using TSection = THelpEditorSection;

} // namespace

// ---- Shared node bookkeeping ----

void TFormHelpProject::RefreshColor(TCtrlData& AData) const {
    // The colours are given as the help's own $BBGGRR values.
    const QColor yellow(0xFF, 0xFF, 0xDF);  // $DFFFFF
    const QColor green(0xDF, 0xFF, 0xDF);   // $DFFFDF
    const QColor missing(0xF1, 0xA3, 0xA3); // $A3A3F1
    QObject* control = AData.WinControl.data();
    // A node with a FileName counts as linked, and its file is looked up through the path of
    // HelpTopic. FileName and HelpTopic must therefore be filled before this call. Without a
    // topic, or with a topic whose path is empty, the node gets the colour for a missing file.
    if (!AData.FileName.isEmpty()) {
        AData.FileExists = AData.HelpTopic && !AData.HelpTopic->GetFNPath().isEmpty() &&
                           QFileInfo::exists(AData.HelpTopic->GetFNPath());
        AData.BgColorFile = AData.FileExists ? yellow : missing;
    } else {
        // Without a linked name, the path the project itself gives for the control decides between
        // green and white. A node whose control is gone, or that has no project, keeps an empty
        // path and ends up white.
        const QString own = FHlpProj && control
                                ? FHlpProj->PathFNOfCtrl(control, AData.SwitchIndex, QString(), -1)
                                : QString();
        AData.BgColorFile = !own.isEmpty() && QFileInfo::exists(own) ? green : QColor(Qt::white);
        // FileExists comes from a different path than the colour here: the one derived from
        // control, switch state and project name. A node can thus be white and still have
        // FileExists set.
        const QString automatic =
            FHlpProj && control
                ? Infos().GetTopicFNPath(control, AData.SwitchIndex, FHlpProj->ProjectName(),
                                         AData.DepSwitch, AData.DepSwitchIndex, -1)
                : QString();
        AData.FileExists = !automatic.isEmpty() && QFileInfo::exists(automatic);
    }
    // Green marks a copy that stands under a switch state, yellow an original that the context
    // table lists under at least one switch, white everything else. Because yellow depends on the
    // table, the colour of an original has to be refreshed after a split has been entered there,
    // as DoSplit does.
    if (!AData.DepSwitch.isEmpty())
        AData.BgColorControl = green;
    else if (FHlpProj && control &&
             !UHelpContextIDs::DsgHelpContextIDs(FHlpProj->ProjectName())
                  .DepSwitchesOfCtrl(control)
                  .isEmpty())
        AData.BgColorControl = yellow;
    else
        AData.BgColorControl = Qt::white;
}

// Builds the topic for a relative file name and hands it to AData, replacing any topic it had.
// Although the method is const, it can change the project: a file the project does not list yet
// and that is not external is added to it.
void TFormHelpProject::FillTopic(TCtrlData& AData, const QString& ARelFile) const {
    auto topic = std::make_unique<THelpTopic>();
    topic->SetRelFN(ARelFile);
    bool external = false;
    if (FHlpProj && !ARelFile.isEmpty()) {
        if (FHlpProj->IndexOfFile(topic->GetFNPath()) < 0) {
            // External is decided only for files the project does not list. The name is mapped by
            // HTMLFNExternal, its backslashes are turned into slashes, and the result must exist
            // below the help source directory. A listed file keeps external at false.
            external = QFileInfo::exists(
                Infos().HlpSourceDir(-1) +
                QString(Infos().HTMLFNExternal(ARelFile)).replace(u'\\', u'/'));
            if (!external) FHlpProj->AddFile(topic->GetFNPath(), true);
        }
    }
    topic->SetIsExternal(external);
    topic->SetHlpProj(FHlpProj.data());
    // An empty name must be tested separately, because the topic could still give a path for it.
    // Callers that run RefreshColor afterwards have FileExists worked out again there.
    AData.FileExists = !ARelFile.isEmpty() && QFileInfo::exists(topic->GetFNPath());
    AData.IsTopic = FileIsInTOC(topic->GetRelFN());
    AData.HelpTopic = std::move(topic);
}

// Fills date, folder and topic from AData.Ident, so the identifier must be set first. Without a
// project the node still gets an empty topic, which spares later code a null HelpTopic.
void TFormHelpProject::FillIdentFile(TCtrlData& AData) const {
    if (!FHlpProj) {
        AData.HelpTopic = std::make_unique<THelpTopic>();
        return;
    }
    AData.FileChanged = FileTime(FHlpProj->PathFNOfIdent(AData.Ident));
    AData.SubDir = FHlpProj->RelPathOfIdent(AData.Ident);
    FillTopic(AData, FHlpProj->RelPathFNOfIdent(AData.Ident));
}

// ---- Dialog elements ----

QModelIndex TFormHelpProject::AddCtrlSubtree(const QModelIndex& AParent, QObject* AControl,
                                             int32_t ASwitchIndex) {
    // Adds one control and, by recursion, what lies below it. ASwitchIndex -1 stands for the
    // control itself, 0 and above for one state of a switch. An invalid index comes back both when
    // there is no relevant control and when the control was dissolved into its parent, so the
    // result does not tell whether children were added.
    const THlpInfos& infos = Infos();
    QObject* control = AControl ? infos.GetRlvCtrl(AControl) : nullptr;
    if (!control) return {};
    THelpTreeModel* model = ModelOf(VSTreeCtrls);
    const bool isScrollBox = control->inherits("QScrollArea");
    // Walks the direct children and recurses with -1. Scroll areas are followed even if they are
    // not relevant themselves, and frames directly inside a scroll area too, since otherwise the
    // elements they hold would be missing from the tree. The target node is a parameter so that
    // the children can also be hung under AParent.
    const auto addChildren = [&](const QModelIndex& AUnder) {
        for (QWidget* child = infos.GetFirstCtrl(control); child;
             child = infos.GetNextCtrl(child, control)) {
            if (infos.IsRlvCtrl(child) || child->inherits("QScrollArea") ||
                (isScrollBox && child->inherits("QFrame")))
                AddCtrlSubtree(AUnder, child, -1);
        }
    };
    TCtrlData d;
    d.DataKind = htdkCtrl;
    d.WinControl = qobject_cast<QWidget*>(control);
    d.ImageIndex = infos.GetCtrlClassImage(control);
    d.SwitchIndex = ASwitchIndex;
    d.Caption = infos.GetCtrlTitle(control, -1, false);
    // States are counted from 0 but shown from 1: state 0 of a switch titled "Type" whose first
    // state is "Beam" reads "Type [1. Beam]".
    if (ASwitchIndex >= 0)
        d.Caption += QStringLiteral(" [%1. %2]").arg(ASwitchIndex + 1).arg(
            infos.SwitchState(control, ASwitchIndex));
    if (FHlpProj) {
        const QString project = FHlpProj->ProjectName();
        d.HelpContext = UHelpContextIDs::DsgHelpContextIDs(project).HlpIndexOf(
            control, ASwitchIndex, QString(), -1);
        // An element without caption and help of its own (the box that only
        // holds a page's groups, a grid and its scroll box) is no entry of
        // its own: its elements are the parent's.
        if (AParent.isValid() && ASwitchIndex < 0 && d.HelpContext == 0 &&
            d.Caption.trimmed().isEmpty()) {
            // The children go directly under AParent and no node is made for this control. The
            // window itself has no valid parent and a switch state has an index of 0 or more, so
            // neither can be dissolved this way.
            addChildren(AParent);
            return {};
        }
        d.FileName = FHlpProj->FNOfCtrl(control, ASwitchIndex, QString(), -1);
        d.FileChanged = FileTime(FHlpProj->PathFNOfCtrl(control, ASwitchIndex, QString(), -1));
        d.SubDir = FHlpProj->RelPathOfCtrl(control, ASwitchIndex, QString(), -1);
        QString relative = FHlpProj->RelPathFNOfCtrl(control, ASwitchIndex, QString(), -1);
        // The window as a whole: the project's start page, under its title.
        if (!AParent.isValid() && d.HelpContext == 0) {
            if (d.Caption.trimmed().isEmpty()) d.Caption = FHlpProj->Title();
            const QString start = FHlpProj->DefaultTopic().trimmed();
            if (relative.isEmpty() && !start.isEmpty()) {
                relative = StrFunc::FileNameSlash(start, true);
                // The start page is split at its last backslash: "intro\start.htm" gives the
                // folder "intro" and the name "start.htm", while "start.htm" alone leaves the
                // folder empty.
                const qsizetype cut = relative.lastIndexOf(u'\\');
                d.FileName = cut < 0 ? relative : relative.mid(cut + 1);
                d.SubDir = cut < 0 ? QString() : relative.left(cut);
                d.FileChanged = FileTime(Infos().HlpSourceDir(-1) + StrFunc::FileNameSlash(start, false));
            }
        }
        // This has to follow the start page step, which may have replaced an empty relative name,
        // and precede RefreshColor, which reads the topic made here.
        FillTopic(d, relative);
    } else {
        d.HelpTopic = std::make_unique<THelpTopic>();
    }
    RefreshColor(d);
    d.Ident = TControlForList::ControlString(control->objectName(), ASwitchIndex, QString(), -1);
    const QModelIndex node = model->AddNode(AParent, std::move(d));
    // State nodes are made only from the call with -1. The calls for the states pass an index of 0
    // or more, so they do not start another round of states for the same control.
    if (ASwitchIndex == -1 && infos.WantStates(control))
        for (int32_t i = 0; i < infos.SwitchStateCount(control); ++i)
            AddCtrlSubtree(node, control, i);
    addChildren(node);
    return node;
}

// Finds the original node of a control, as opposed to the copies under switch states, which have a
// DepSwitch. State nodes share the control of their switch and have no DepSwitch either, so the
// first match is the switch itself only as long as AllNodes lists a parent before its children.
QModelIndex TFormHelpProject::BaseNodeOf(const QObject* AControl) const {
    THelpTreeModel* model = ModelOf(VSTreeCtrls);
    for (const QModelIndex& node : model->AllNodes()) {
        const TCtrlData* d = model->Data(node);
        if (d->WinControl.data() == AControl && d->DepSwitch.isEmpty()) return node;
    }
    return {};
}

void TFormHelpProject::DoFillControlTree() {
    // The 4 matches the four ProgressStep calls below; a further step needs a higher number here.
    ProgressBegin(Tr("Die Liste der Dialogelemente wird aufgebaut..."), 4);
    // The destructor closes the progress display on every way out of the method, including an
    // exception while the tree is being built.
    struct TEnd {
        TFormHelpProject& Form;
        ~TEnd() { Form.ProgressEnd(); }
    } end{*this};
    THelpTreeModel* model = ModelOf(VSTreeCtrls);
    model->Clear();
    ProgressStep();
    AddCtrlSubtree({}, FRootControl.data(), -1);
    ProgressStep();
    if (FHlpProj) {
        THelpContextIDs& table = UHelpContextIDs::DsgHelpContextIDs(FHlpProj->ProjectName());
        // The list grows while copies are made; only the nodes there before
        // are asked.
        const QModelIndexList nodes = model->AllNodes();
        // Persistent indexes are needed because each split inserts and deletes rows, after which a
        // plain index could point to another node or to none.
        QList<QPersistentModelIndex> base(nodes.begin(), nodes.end());
        for (const QPersistentModelIndex& node : base) {
            const TCtrlData* d = model->Data(node);
            // Only originals are split again. Copies have a DepSwitch, state nodes have an index
            // of 0 or more, and a node that a split has removed meanwhile yields no data.
            if (!d || !d->WinControl || !d->DepSwitch.isEmpty() || d->SwitchIndex >= 0) continue;
            TStringList switches;
            table.DepSwitchesOfCtrl(d->WinControl.data(), switches);
            // The table knows the switches by object name, so the tree is searched for the first
            // original with that name. A name without a node is passed over and its entries stay
            // in the table.
            for (int i = 0; i < switches.Count(); ++i) {
                for (const QModelIndex& other : model->AllNodes()) {
                    const TCtrlData* s = model->Data(other);
                    if (s->WinControl && s->DepSwitch.isEmpty() &&
                        s->WinControl->objectName() == switches[i]) {
                        // Refusals stay silent here because the user did not ask for this split.
                        // The loop has to be left at once afterwards: DoSplit changes the tree,
                        // and the remaining plain indexes of this AllNodes list may no longer be
                        // valid.
                        DoSplit(other, node, VSTreeCtrls, false);
                        break;
                    }
                }
            }
        }
    }
    ProgressStep();
    if (model->rowCount() > 0) VSTreeCtrls->expand(model->index(0, 0));
    ProgressStep();
}

void TFormHelpProject::CopyCtrlNode(const QModelIndex& ASource, const QModelIndex& AParent,
                                    const QString& ADepSwitch, int32_t ADepSwitchIndex) {
    // Copies a node with its subtree below AParent and ties every copy to one state of one switch.
    // Since copies are not copied again, a switch inside the source brings its state nodes along,
    // but not the copies already standing under them.
    THelpTreeModel* model = ModelOf(VSTreeCtrls);
    const TCtrlData* s = model->Data(ASource);
    if (!s || !s->DepSwitch.isEmpty()) return;
    TCtrlData d;
    d.DataKind = s->DataKind;
    d.Caption = s->Caption;
    d.WinControl = s->WinControl;
    d.SwitchIndex = s->SwitchIndex;
    d.ImageIndex = s->ImageIndex;
    d.SubDir = FHlpProj ? FHlpProj->ProjectName() : QString();
    d.DepSwitch = ADepSwitch;
    d.DepSwitchIndex = ADepSwitchIndex;
    auto topic = std::make_unique<THelpTopic>();
    if (s->HelpTopic) topic->Assign(*s->HelpTopic);
    // Assign took over the source's file, which the copy must not share because its help depends
    // on the switch state. The path is cleared while the topic is detached from the project, and
    // the project is set again afterwards.
    topic->SetHlpProj(nullptr);
    topic->SetFNPath(QString());
    topic->SetIsExternal(false);
    topic->SetHlpProj(FHlpProj.data());
    d.HelpTopic = std::move(topic);
    QObject* control = d.WinControl.data();
    if (FHlpProj && control) {
        THelpContextIDs& table = UHelpContextIDs::DsgHelpContextIDs(FHlpProj->ProjectName());
        // The context is looked up with the switch and its state as part of the key, so the same
        // control can have different help in each state. With context 0 or no file for it,
        // FileName stays empty and the copy counts as not linked.
        d.HelpContext = table.HlpIndexOf(control, d.SwitchIndex, ADepSwitch, ADepSwitchIndex);
        const QString file = FHlpProj->FNOfId(d.HelpContext);
        if (d.HelpContext != 0 && !file.isEmpty()) {
            d.FileName = QFileInfo(QString(file).replace(u'\\', u'/')).fileName();
            d.HelpTopic->SetFNPath(Infos().HlpSourceDir(-1) + QString(file).replace(u'\\', u'/'));
            d.FileExists = QFileInfo::exists(d.HelpTopic->GetFNPath());
        }
        // Entering the copy in the table is what makes the split last: DoFillControlTree reads the
        // switches of a control from there and repeats the split when the tree is built anew. The
        // test beforehand keeps that repetition from entering the same combination twice.
        if (!table.HlpIndexExists(control, d.SwitchIndex, ADepSwitch, ADepSwitchIndex))
            table.ControlToList(control, d.HelpContext, d.SwitchIndex, ADepSwitch,
                                ADepSwitchIndex);
    }
    d.Ident = TControlForList::ControlString(control ? control->objectName() : QString(),
                                             d.SwitchIndex, ADepSwitch, ADepSwitchIndex);
    RefreshColor(d);
    const QModelIndex copy = model->AddNode(AParent, std::move(d));
    // The children follow after their parent's copy exists, as they need its index. They take the
    // same switch and state, so DepSwitch is set throughout the copied subtree; DeleteCtrlNode
    // finds the top of a copy by the parent without one.
    for (int r = 0; r < model->rowCount(ASource); ++r)
        CopyCtrlNode(model->index(r, 0, ASource), copy, ADepSwitch, ADepSwitchIndex);
}

// Puts a copy of the target under every state of the switch and returns false if the split is
// refused. ATree may be null for the active tree, but BaseNodeOf and CopyCtrlNode work on
// VSTreeCtrls in any case, so the indexes must belong to that tree.
bool TFormHelpProject::DoSplit(const QModelIndex& ASwitchNode, const QModelIndex& ATarget,
                               QTreeView* ATree, bool AShowMessages) {
    TSection section(*this, "DoSplit");
    QTreeView* tree = ATree ? ATree : GetActTree();
    if (!tree) return false;
    THelpTreeModel* model = ModelOf(tree);
    const TCtrlData* target = model->Data(ATarget);
    const TCtrlData* switchData = model->Data(ASwitchNode);
    if (!target || !switchData || !switchData->WinControl) return false;
    auto refuse = [AShowMessages](const QString& AText) {
        if (AShowMessages) ShowError(AText);
        return false;
    };
    // Splitting a copy would make help depend on two switches at once, while a node has room for
    // just one DepSwitch with its state.
    if (!target->DepSwitch.isEmpty())
        return refuse(Tr("Dieses Dialogelement ist bereits einem Schalter zugewiesen.") + u'\r' +
                      Tr("Verwenden Sie ggf. das originale Element."));
    if (target->SwitchIndex >= 0) return refuse(Tr("Sie muessen ein Dialogelement auswaehlen!"));
    const QModelIndexList targetTree = model->SubtreeNodes(ATarget);
    // If the target held the switch, its copies would be placed inside the very subtree that is
    // being copied.
    if (targetTree.contains(ASwitchNode.siblingAtColumn(0)))
        return refuse(Tr("Das Dialogelement darf den ausgewaehlten Schalter nicht enthalten!"));
    // The name is taken now and both nodes are held persistently, because the loop below inserts
    // and deletes rows.
    const QString switchName = switchData->WinControl->objectName();
    const QPersistentModelIndex targetNode(ATarget.siblingAtColumn(0));
    const QPersistentModelIndex switchNode(ASwitchNode.siblingAtColumn(0));
    for (int r = 0; r < model->rowCount(switchNode); ++r) {
        const QModelIndex state = model->index(r, 0, switchNode);
        const TCtrlData* stateData = model->Data(state);
        // A switch can also have ordinary child controls below it; these are no states and receive
        // no copies.
        if (stateData->SwitchIndex < 0) continue;
        bool present = false;
        // Counting down keeps the rows still to be visited in place when DeleteNode removes the
        // current one.
        for (int c = model->rowCount(state) - 1; c >= 0; --c) {
            const QModelIndex child = model->index(c, 0, state);
            const QModelIndex base = BaseNodeOf(model->Data(child)->WinControl.data());
            if (!base.isValid()) continue;
            const QModelIndexList now = model->SubtreeNodes(targetNode);
            // This child is a copy of an element that lies inside the target, and the target's
            // copy will bring that element along. Say edit E was split earlier and now its group G
            // is: the single copy of E goes and comes back below G. Its table entry is left alone,
            // so CopyCtrlNode finds the same help context again.
            if (base != QModelIndex(targetNode) && now.contains(base)) {
                model->DeleteNode(child);
            } else if (base == QModelIndex(targetNode) ||
                       model->SubtreeNodes(base).contains(QModelIndex(targetNode))) {
                // The state already holds the target, either as a copy of its own or inside the
                // copy of an element above it. A second copy would show the same combination of
                // control, switch and state twice.
                present = true;
            }
        }
        if (!present) CopyCtrlNode(targetNode, state, switchName, stateData->SwitchIndex);
    }
    // CopyCtrlNode has entered the copies in the table by now, so the original turns yellow here.
    // Before the loop the colour would have been worked out from the old entries.
    RefreshColor(*model->Data(targetNode));
    model->NodeChanged(targetNode);
    return true;
}

void TFormHelpProject::SplitSelected(QObject* ASwitch) {
    if (!ASwitch) return;
    const QModelIndex switchNode = BaseNodeOf(ASwitch);
    THelpTreeModel* model = ModelOf(VSTreeCtrls);
    // The focused row stands in only when nothing is selected. CanSplitNodes, by contrast, tests
    // the focused row in addition to a selection.
    QModelIndexList nodes = VSTreeCtrls->selectionModel()->selectedRows();
    if (nodes.isEmpty() && VSTreeCtrls->currentIndex().isValid())
        nodes << VSTreeCtrls->currentIndex().siblingAtColumn(0);
    const QList<QPersistentModelIndex> targets(nodes.begin(), nodes.end());
    for (const QPersistentModelIndex& node : targets) {
        const TCtrlData* d = model->Data(node);
        if (!d) continue;
        // This is asked anew for each node because an earlier split in the same run can settle it.
        // If a group and an edit inside it are both selected and the group comes first, copying
        // the group also enters the edit in the table, and the edit is then reported as already
        // split.
        const bool splitAlready =
            FHlpProj && d->WinControl &&
            !UHelpContextIDs::DsgHelpContextIDs(FHlpProj->ProjectName())
                 .DepSwitchesOfCtrl(d->WinControl.data())
                 .isEmpty();
        if (d->DepSwitch.isEmpty() && !splitAlready)
            DoSplit(switchNode, node, VSTreeCtrls, true);
        else
            ShowError(Tr("Das Dialogelement ist bereits aufgeteilt."));
    }
}

// For a copy under a switch state, the control is removed from all states of that switch together
// with its table entries. In the free help tree the node itself goes. Any other node, such as an
// original dialog element, is left as it is.
void TFormHelpProject::DeleteCtrlNode(QTreeView* ATree, const QModelIndex& ANode) {
    TSection section(*this, "DeleteCtrlNode");
    THelpTreeModel* model = ModelOf(ATree);
    const TCtrlData* d = model ? model->Data(ANode) : nullptr;
    if (!d) return;
    const TCtrlData* parent = model->Data(ANode.parent());
    // Only the top node of a copied subtree qualifies. A node whose parent also has a DepSwitch
    // belongs to a larger copy and cannot be taken out alone.
    if (!d->DepSwitch.isEmpty() && (!parent || parent->DepSwitch.isEmpty())) {
        // Switch name and control are copied out because the loop deletes the node that d belongs
        // to, after which d must not be read.
        const QString switchName = d->DepSwitch;
        QObject* control = d->WinControl.data();
        // The switch's node holds one state node per state.
        QModelIndex switchNode;
        for (const QModelIndex& node : model->AllNodes()) {
            const TCtrlData* s = model->Data(node);
            // The test for a negative SwitchIndex leaves out the state nodes, which carry the same
            // control and thus the same object name as their switch.
            if (s->WinControl && s->DepSwitch.isEmpty() && s->SwitchIndex < 0 &&
                s->WinControl->objectName() == switchName) {
                switchNode = node;
                break;
            }
        }
        THelpContextIDs* table =
            FHlpProj ? &UHelpContextIDs::DsgHelpContextIDs(FHlpProj->ProjectName()) : nullptr;
        const QPersistentModelIndex root(switchNode);
        for (int r = 0; r < model->rowCount(root); ++r) {
            const QModelIndex state = model->index(r, 0, root);
            for (int c = model->rowCount(state) - 1; c >= 0; --c) {
                const QModelIndex child = model->index(c, 0, state);
                if (model->Data(child)->WinControl.data() != control) continue;
                // The table entries have to go before the node, since their keys are read from the
                // nodes of the subtree. Entries left behind would make DoFillControlTree split the
                // control again at the next rebuild.
                if (table)
                    for (const QModelIndex& gone : model->SubtreeNodes(child)) {
                        const TCtrlData* g = model->Data(gone);
                        if (g->WinControl)
                            table->DelControl(g->WinControl.data(), g->SwitchIndex, g->DepSwitch,
                                              g->DepSwitchIndex, true);
                    }
                model->DeleteNode(child);
            }
        }
        return;
    }
    // The first node is the heading FTreeOtherRoot refers to; new entries and imported forms are
    // hung under it, so it must stay.
    if (ATree == VSTreeOther && ANode.siblingAtColumn(0) != model->index(0, 0))
        model->DeleteNode(ANode);
}

// ---- Messages ----

const TDataModuleMessages* TFormHelpProject::MessageTable() const {
    return dmMessages::DataModuleMessages();
}

void TFormHelpProject::DoFillMessageTree() {
    THelpTreeModel* model = ModelOf(VSTreeMsg);
    // The lock is held until the method returns, because record refers directly into the message
    // table and must not change while its values are taken over.
    QWriteLocker lock(&dmMessages::ThreadSyncMessages());
    model->Clear();
    // Headings get an empty topic and no help of their own. They are returned as persistent
    // indexes because further headings and messages are added while they serve as parents.
    auto heading = [&](const QString& ACaption) {
        TCtrlData d;
        d.DataKind = htdkNoHelp;
        d.Ident = QStringLiteral("message_head");
        d.Caption = ACaption;
        d.ImageIndex = -1;
        d.HelpTopic = std::make_unique<THelpTopic>();
        return QPersistentModelIndex(model->AddNode({}, std::move(d)));
    };
    const QPersistentModelIndex all = heading(Tr("Meldungen fuer alle Module"));
    const QPersistentModelIndex own = heading(Tr("Meldungen fuer dieses Modul"));
    QMap<int, QPersistentModelIndex> kinds;
    // Presetting the map with the current module sends its messages under the second heading;
    // without this a further heading would be made for the same module.
    kinds[int(FCalcKind)] = own;
    const TDataModuleMessages* messages = MessageTable();
    THelpContextIDs* table =
        FHlpProj ? &UHelpContextIDs::DsgHelpContextIDs(FHlpProj->ProjectName()) : nullptr;
    for (int32_t i = 0; messages && i < messages->RecordCount(); ++i) {
        const TMessageRecord& record = messages->Record(i);
        QPersistentModelIndex parent;
        // Module number -1 marks a message common to all modules. Other numbers are read as a
        // calculation kind, and records whose kind is invalid or has no document class are left
        // out.
        if (record.ModulNo == -1) {
            parent = all;
        } else {
            const auto kind = static_cast<TECalcKind>(record.ModulNo);
            const TClassInfo* document =
                CalcTypes::IsValidCalcKind(kind) ? CalcTypes::CalcSCM(kind) : nullptr;
            if (!document) continue;
            // Headings for other modules are made when their first message turns up, so a module
            // without messages gets none. They appear in the order in which the table first names
            // the modules.
            if (!kinds.contains(record.ModulNo))
                kinds[record.ModulNo] = heading(Tr("Meldungen fuer das Modul") + u' ' +
                                                UModuleList::ModuleNameOfClass(document));
            parent = kinds[record.ModulNo];
        }
        TCtrlData d;
        d.DataKind = htdkMsg;
        d.Ident = UHelpContextIDs::MessageStr(record.No);
        // Types up to 2 get picture 7, types 3 and 4 picture 8, and from 5 on picture 9.
        d.ImageIndex = record.TypeNo < 3 ? 7 : record.TypeNo <= 4 ? 8 : 9;
        d.HelpContext = table ? table->HlpIndexOfIdent(d.Ident) : 0;
        d.Caption = record.Text;
        if (FHlpProj) d.FileName = FHlpProj->FNOfIdent(d.Ident);
        // Ident and FileName must be set by now: FillIdentFile looks up the file by the
        // identifier, and RefreshColor decides by FileName whether the node is linked.
        FillIdentFile(d);
        RefreshColor(d);
        model->AddNode(parent, std::move(d));
    }
    VSTreeMsg->expandAll();
}

// ---- Free help ----

void TFormHelpProject::DoFillFreeHelpTree() {
    THelpTreeModel* model = ModelOf(VSTreeOther);
    model->Clear();
    TCtrlData head;
    head.DataKind = htdkNoHelp;
    head.Ident = QStringLiteral("freehelp_head");
    head.Caption = Tr("Freie Hilfetexte");
    head.ImageIndex = -1;
    head.HelpTopic = std::make_unique<THelpTopic>();
    // The root is made before the test for a project, so that AddFreeHelpNode, ImportForm and new
    // entries have a valid parent even without one.
    FTreeOtherRoot = model->AddNode({}, std::move(head));
    if (!FHlpProj) return;
    TOtherHelpIDs& list = UHelpContextIDs::OhiOfModule(FHlpProj->ProjectName());
    // Holds the path to the latest entry: parents[0] is the root and parents[n] the last node of
    // level n. An entry of level n is therefore hung under parents[n - 1].
    QList<QPersistentModelIndex> parents{FTreeOtherRoot};
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TOtherHelpID* item = list.GetItems(i);
        // An entry may lie at most one level below the one before it. After an entry of level 1
        // the list holds two nodes, so level 2 is accepted and level 3 is skipped for want of a
        // parent.
        if (item->Level <= 0 || item->Level > parents.size()) continue;
        TCtrlData d;
        d.DataKind = htdkFree;
        d.Ident = item->Ident;
        d.ComponentName = item->ComponentName;
        d.ImageIndex = item->ImageIndex;
        d.HelpContext = item->ID;
        d.Caption = item->Caption;
        // An identifier that does not begin with T is first looked up with a T in front: for
        // "frmMain" the name "TfrmMain" is tried, then "frmMain" itself. Identifiers with a T, and
        // empty ones, take the other branch, where name and title are set only if the file exists.
        if (!d.Ident.isEmpty() && !d.Ident.startsWith(u'T', Qt::CaseInsensitive)) {
            d.FileName = FHlpProj->FNOfIdent(u'T' + d.Ident);
            if (d.FileName.isEmpty()) d.FileName = FHlpProj->FNOfIdent(d.Ident);
        } else {
            const QString path = FHlpProj->PathFNOfIdent(d.Ident);
            if (!path.isEmpty() && QFileInfo::exists(path)) {
                d.FileTitle = Infos().HTMLBanner(path, true);
                d.FileName = FHlpProj->FNOfIdent(d.Ident);
            }
        }
        FillIdentFile(d);
        RefreshColor(d);
        const QPersistentModelIndex node(
            model->AddNode(parents[item->Level - 1], std::move(d)));
        // With levels 1, 2, 1 the third entry replaces parents[1], and the loop below then cuts
        // the list to two nodes. A following level 3 is thus refused instead of landing under the
        // level 2 entry of the first branch.
        if (item->Level < parents.size())
            parents[item->Level] = node;
        else
            parents << node;
        // A deeper parent of an earlier branch is no parent of this one.
        while (parents.size() > item->Level + 1)
            parents.removeLast();
    }
    VSTreeOther->expandAll();
}

// Writes the tree back into the module's list, the counterpart of DoFillFreeHelpTree. The old list
// is dropped entirely, so the tree must be filled when this runs; without a project nothing is
// touched.
void TFormHelpProject::OhiToFile() {
    if (!FHlpProj) return;
    TOtherHelpIDs& list = UHelpContextIDs::OhiOfModule(FHlpProj->ProjectName());
    list.Clear();
    THelpTreeModel* model = ModelOf(VSTreeOther);
    // Nesting is stored only as a level, so the order of the list matters: DoFillFreeHelpTree can
    // rebuild the tree only if each parent comes before its children.
    for (const QModelIndex& node : model->AllNodes()) {
        if (node == QModelIndex(FTreeOtherRoot)) continue;
        const TCtrlData* d = model->Data(node);
        // The level is the number of nodes above the entry. One directly below the root has level
        // 1, its child level 2; a top-level node comes out at 0 and is not stored.
        int32_t level = 0;
        for (QModelIndex p = node.parent(); p.isValid(); p = p.parent())
            ++level;
        if (level <= 0) continue;
        TOtherHelpID* item = list.Add(d->Ident, d->HelpContext);
        item->Caption = d->Caption;
        item->ComponentName = d->ComponentName;
        item->ImageIndex = d->ImageIndex;
        item->Level = level;
    }
}

QModelIndex TFormHelpProject::NodeOfIdent(const QString& AIdent, const QTreeView* ATree,
                                          int32_t ADepth, const QModelIndex& ANode) const {
    // Searches below ANode for an exact, case-sensitive match. ADepth 0 means no limit, 1 only the
    // direct children, 2 also theirs.
    THelpTreeModel* model = ModelOf(ATree);
    if (!model || !ANode.isValid()) return {};
    auto levelOf = [](QModelIndex AIndex) {
        int level = 0;
        for (AIndex = AIndex.parent(); AIndex.isValid(); AIndex = AIndex.parent())
            ++level;
        return level;
    };
    const int base = levelOf(ANode);
    const QModelIndexList nodes = model->SubtreeNodes(ANode);
    // The subtree list begins with ANode itself, which is not a candidate, so the search starts at
    // 1.
    for (qsizetype i = 1; i < nodes.size(); ++i) {
        if (ADepth > 0 && levelOf(nodes[i]) > base + ADepth) continue;
        if (model->Data(nodes[i])->Ident == AIdent) return nodes[i];
    }
    return {};
}

QModelIndex TFormHelpProject::AddFreeHelpNode(const QModelIndex& AParent, QObject* AComponent,
                                              const QString& ACaption, int32_t AHelpID,
                                              int32_t AImageIndex) {
    // Returns the node with the same identifier below AParent if there is one, and adds a node
    // only otherwise. Importing a form a second time therefore completes its branch instead of
    // doubling it.
    THelpTreeModel* model = ModelOf(VSTreeOther);
    const TCtrlData* parent = model->Data(AParent);
    QString ident;
    if (AComponent) {
        QObject* owner = AComponent->parent();
        // The owner is the window, or the nearest named holder below it.
        while (owner && owner->objectName().isEmpty() && !owner->isWidgetType())
            owner = owner->parent();
        const bool isForm = AComponent->isWidgetType() && static_cast<QWidget*>(AComponent)->isWindow();
        // The owner's name keeps equal names in different windows apart: action "actOpen" in
        // window "Main" becomes "Main.actOpen". A window uses its own name alone, and a heading
        // without component extends its parent's, as in "Main.Actions".
        ident = owner && !isForm ? owner->objectName() + u'.' + AComponent->objectName()
                                 : AComponent->objectName();
    } else if (parent) {
        ident = parent->Ident + u'.' + ACaption;
    } else {
        ident = ACaption;
    }
    if (const QModelIndex found = NodeOfIdent(ident, VSTreeOther, 0, AParent); found.isValid())
        return found;
    // A component or caption without a usable name still needs an identifier, so a new GUID is
    // taken. It comes after the search, where a fresh GUID could not match anything.
    if (ident.isEmpty()) ident = BasicProc::CreateGuidStr();
    TCtrlData d;
    // Nodes without a component are mere headings. Their kind htdkNoHelp makes CanEditEntry refuse
    // them, and with it also moving them.
    d.DataKind = AComponent ? htdkFree : htdkNoHelp;
    d.Ident = ident;
    d.ComponentName = AComponent ? AComponent->objectName() : QString();
    d.ImageIndex = AImageIndex == -1 ? 6 : AImageIndex;
    d.HelpContext = AHelpID;
    d.HelpTopic = std::make_unique<THelpTopic>();
    d.HelpTopic->SetHlpProj(FHlpProj.data());
    d.Caption = AComponent ? AComponent->objectName() : ACaption;
    RefreshColor(d);
    return model->AddNode(AParent, std::move(d));
}

void TFormHelpProject::ImportForm(QWidget* AForm) {
    TSection section(*this, "ImportForm");
    if (!AForm || !FTreeOtherRoot.isValid()) return;
    const QModelIndex form = AddFreeHelpNode(FTreeOtherRoot, AForm, QString(), 0, -1);
    const QPersistentModelIndex formNode(form);
    QPersistentModelIndex actions;
    QPersistentModelIndex barItems;
    // findChildren goes down through all levels, so components in nested panels are found as well.
    // Those without a name are skipped, as their identifier would be incomplete and could not be
    // found again at the next import.
    for (QObject* component : AForm->findChildren<QObject*>()) {
        if (component->objectName().isEmpty()) continue;
        if (qobject_cast<QAction*>(component)) {
            // The heading is made with the first action, so a form without named actions gets no
            // empty branch. The bar items below work the same way.
            if (!actions.isValid())
                actions = AddFreeHelpNode(formNode, nullptr, QStringLiteral("Actions"), 0, -1);
            AddFreeHelpNode(actions, component, QString(), 0, -1);
        } else if (component->inherits("QChartView") || component->inherits("TChart")) {
            const QPersistentModelIndex chart(AddFreeHelpNode(formNode, component, QString(), 0, -1));
            for (QObject* part : component->findChildren<QObject*>())
                if (!part->objectName().isEmpty() &&
                    (part->inherits("QAbstractSeries") || part->inherits("QGraphicsItem")))
                    AddFreeHelpNode(chart, part, QString(), 0, -1);
        } else if (qobject_cast<QStatusBar*>(component) || qobject_cast<QToolBar*>(component) ||
                   component->inherits("TYRKdxBarManager")) {
            if (!barItems.isValid())
                barItems = AddFreeHelpNode(formNode, nullptr, QStringLiteral("dxBarItems"), 0, -1);
            AddFreeHelpNode(barItems, component, QString(), 0, -1);
        }
    }
    VSTreeOther->expandAll();
}

void TFormHelpProject::ActionCtrlNewEntryExecute() {
    if (GetActTree() != VSTreeOther || !FTreeOtherRoot.isValid()) return;
    TFormNewHelpTreeEntry form(this);
    form.SetImageList(ImageListControls);
    form.SetImageIndex(6);
    if (ExecModal(form) != mrOk && form.result() != QDialog::Accepted) return;
    TCtrlData d;
    d.DataKind = htdkFree;
    d.Ident = form.Ident();
    // Without an identifier entered, one is formed from the title, in which the underscore and the
    // dot are passed as the characters for MakeValidIdent to work with.
    if (d.Ident.isEmpty())
        d.Ident = StrFunc::MakeValidIdent(form.Title(), QStringLiteral("_"), QStringLiteral("."));
    d.ComponentName = form.ComponentName();
    if (d.ComponentName.isEmpty()) {
        // The component is taken to be what follows the first dot: "Main.actOpen" gives "actOpen",
        // and an identifier without a dot gives an empty name. The entered identifier is used, not
        // one formed from the title.
        const qsizetype dot = form.Ident().indexOf(u'.');
        d.ComponentName = dot < 0 ? QString() : form.Ident().mid(dot + 1);
    }
    // Without pictures to choose from the entry has the preset one.
    d.ImageIndex = form.ImageIndex() >= 0 ? form.ImageIndex() : 6;
    d.HelpContext = form.ID();
    d.Caption = form.Title();
    d.HelpTopic = std::make_unique<THelpTopic>();
    d.HelpTopic->SetHlpProj(FHlpProj.data());
    RefreshColor(d);
    // A new entry always becomes a direct child of the root, whatever is selected, and is stored
    // with level 1.
    const QModelIndex node = ModelOf(VSTreeOther)->AddNode(FTreeOtherRoot, std::move(d));
    // The new entry is the one the next command works on.
    VSTreeOther->setCurrentIndex(node);
    VSTreeOther->selectionModel()->select(
        node, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // It has no file yet: the bookkeeping only refreshes its marks.
    FOldFileName.clear();
    DoAfterEdit(VSTreeOther, node, -1);
}

void TFormHelpProject::ActionCtrlEditEntryExecute() {
    // Headings and the root keep their identifiers.
    if (GetActTree() != VSTreeOther || !CanEditEntry(VSTreeOther)) return;
    const QModelIndex node = GetFirstSelectedOrFocused(VSTreeOther);
    TCtrlData* d = ModelOf(VSTreeOther)->Data(node);
    if (!d) return;
    TFormNewHelpTreeEntry form(this);
    form.SetImageList(ImageListControls);
    form.SetID(d->HelpContext);
    form.SetTitle(d->Caption);
    form.SetIdent(d->Ident);
    form.SetComponentName(d->ComponentName);
    form.SetImageIndex(d->ImageIndex);
    if (ExecModal(form) != mrOk && form.result() != QDialog::Accepted) return;
    d->HelpContext = form.ID();
    d->Caption = form.Title();
    d->Ident = form.Ident();
    d->ComponentName = form.ComponentName();
    // A negative index means that no picture was chosen; the entry then keeps the one it had.
    if (form.ImageIndex() >= 0) d->ImageIndex = form.ImageIndex();
    ModelOf(VSTreeOther)->NodeChanged(node);
}

void TFormHelpProject::MoveFreeHelpEntry(bool AUp) {
    if (!CanMoveEntry(VSTreeOther, AUp)) return;
    const QModelIndex node = GetFirstSelectedOrFocused(VSTreeOther);
    // CanMoveEntry has made sure that the target row exists under the same parent. The entry thus
    // changes only its place among its siblings, and OhiToFile stores the new order.
    ModelOf(VSTreeOther)->MoveNode(node, node.row() + (AUp ? -1 : 1));
    // Selection and focus went with the entry; its neighbours changed.
    RefreshStructureActions();
}

void TFormHelpProject::RefreshTrees(TEDataCol) {
    for (QTreeView* tree : Trees()) {
        THelpTreeModel* model = ModelOf(tree);
        for (const QModelIndex& node : model->AllNodes()) {
            TCtrlData* d = model->Data(node);
            // Nodes without a linked file have no entry in the table of contents to look up, so
            // their mark is left as it is.
            if (!d->HelpTopic || d->FileName.isEmpty()) continue;
            d->IsTopic = FileIsInTOC(d->HelpTopic->GetRelFN());
            model->NodeChanged(node);
        }
    }
}

// ---- Structure commands ----

void TFormHelpProject::CreateStructureActions() {
    // Fills the member passed by reference and puts the command on its toolbar. The function is
    // moved into the connection, which keeps it alive as long as the action exists.
    auto action = [this](QAction*& AAction, const char* AName, const char* ACaption, QToolBar* ABar,
                         std::function<void()> AExecute) {
        AAction = new QAction(Tr(ACaption), this);
        AAction->setObjectName(QLatin1String(AName));
        connect(AAction, &QAction::triggered, this, [AExecute = std::move(AExecute)] { AExecute(); });
        ABar->addAction(AAction);
    };
    action(ActionCtrlSplit, "ActionCtrlSplit", "Aufteilen", BarCtrl2,
           [this] { ActionCtrlSplitExecute(); });
    action(ActionCtrlDel, "ActionCtrlDel", "Dialogelement löschen", BarCtrl2,
           [this] { ActionCtrlDelExecute(); });
    action(ActionCtrlNewEntry, "ActionCtrlNewEntry", "Neuer Eintrag", BarCtrl3,
           [this] { ActionCtrlNewEntryExecute(); });
    action(ActionCtrlEditEntry, "ActionCtrlEditEntry", "Eintrag bearbeiten", BarCtrl3,
           [this] { ActionCtrlEditEntryExecute(); });
    action(ActionCtrlEntryUp, "ActionCtrlEntryUp", "Eintrag nach oben schieben", BarCtrl3,
           [this] { MoveFreeHelpEntry(true); });
    action(ActionCtrlEntryDown, "ActionCtrlEntryDown", "Eintrag nach unten schieben", BarCtrl3,
           [this] { MoveFreeHelpEntry(false); });
    action(ActionImportForm, "ActionImportForm", "Form importieren", BarCtrl3,
           [this] { ActionImportFormExecute(); });
    // The free help commands are too many for the first row.
    MainWindow->insertToolBarBreak(BarCtrl3);
    // The states follow the selection (not while the program selects many
    // nodes) and the page; the commands themselves refresh them after they
    // changed a tree.
    for (QTreeView* tree : Trees()) {
        // The trees must have their models at this point: setModel gives a view a new selection
        // model, and connections made to the earlier one would no longer report anything.
        connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            if (!LockCtrlTreeRefresh) RefreshStructureActions();
        });
        connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
            if (!LockCtrlTreeRefresh) RefreshStructureActions();
        });
        // Qt empties the selection on a model reset without emitting the selection signals, so the
        // reset needs a connection of its own. Otherwise commands could stay enabled for nodes
        // that are gone.
        connect(tree->model(), &QAbstractItemModel::modelReset, this,
                [this] { RefreshStructureActions(); });
    }
    connect(cxPageControlCat, &QTabWidget::currentChanged, this,
            [this] { RefreshStructureActions(); });
    RefreshStructureActions();
}

QModelIndexList TFormHelpProject::SelectedAndFocused(const QTreeView* ATree) const {
    if (!ATree) return {};
    // Returns column 0 indexes without duplicates: the selected rows, then the focused row if it
    // is not among them. A null tree gives an empty list, which the callers treat as nothing to
    // work on.
    QModelIndexList nodes = ATree->selectionModel()->selectedRows();
    const QModelIndex current = ATree->currentIndex().siblingAtColumn(0);
    if (current.isValid() && !nodes.contains(current)) nodes << current;
    return nodes;
}

bool TFormHelpProject::CanSplitNodes(const QTreeView* ATree) const {
    if (!ATree || ATree != VSTreeCtrls) return false;
    const QModelIndexList nodes = SelectedAndFocused(ATree);
    if (nodes.isEmpty()) return false;
    THelpTreeModel* model = ModelOf(ATree);
    // One unsuitable node rules out the whole selection. The tests match what DoSplit and
    // SplitSelected would refuse: state nodes, copies and controls already split.
    for (const QModelIndex& node : nodes) {
        const TCtrlData* d = model->Data(node);
        if (!d || d->DataKind != htdkCtrl || !d->WinControl || d->SwitchIndex != -1 ||
            !d->DepSwitch.isEmpty())
            return false;
        if (FHlpProj && !UHelpContextIDs::DsgHelpContextIDs(FHlpProj->ProjectName())
                             .DepSwitchesOfCtrl(d->WinControl.data())
                             .isEmpty())
            return false;
    }
    return true;
}

bool TFormHelpProject::CanDeleteNodes(const QTreeView* ATree) const {
    const QModelIndexList nodes = SelectedAndFocused(ATree);
    // A null tree ends here too, since its node list is empty, and so ModelOf is not called for
    // it.
    if (nodes.isEmpty()) return false;
    THelpTreeModel* model = ModelOf(ATree);
    const QModelIndex first = model->index(0, 0);
    for (const QModelIndex& node : nodes) {
        // In the free help tree everything but the root can be deleted. Elsewhere only the top
        // node of a copy qualifies, which also rules out the message tree, whose nodes have no
        // DepSwitch.
        if (ATree == VSTreeOther) {
            if (node == first) return false;
            continue;
        }
        const TCtrlData* d = model->Data(node);
        const TCtrlData* parent = model->Data(node.parent());
        if (!d || d->DepSwitch.isEmpty() || (parent && !parent->DepSwitch.isEmpty())) return false;
    }
    return true;
}

bool TFormHelpProject::CanEditEntry(const QTreeView* ATree) const {
    if (!ATree || ATree != VSTreeOther || !JustOneSelectedOrFocused(ATree)) return false;
    THelpTreeModel* model = ModelOf(ATree);
    const QModelIndex first = model->index(0, 0);
    for (const QModelIndex& node : SelectedAndFocused(ATree)) {
        const TCtrlData* d = model->Data(node);
        if (node == first || !d || d->DataKind == htdkNoHelp) return false;
    }
    return true;
}

bool TFormHelpProject::CanMoveEntry(const QTreeView* ATree, bool AUp) const {
    if (!CanEditEntry(ATree)) return false;
    const QModelIndex node = GetFirstSelectedOrFocused(ATree);
    // Among three siblings, moving row 0 up gives -1 and moving row 2 down gives 3; both fall
    // outside 0 to 2 and are refused.
    const int row = node.row() + (AUp ? -1 : 1);
    return node.isValid() && row >= 0 && row < ModelOf(ATree)->rowCount(node.parent());
}

void TFormHelpProject::RefreshStructureActions() {
    // Until CreateStructureActions has run, the action pointers are not set. The split action
    // stands for all of them here.
    if (!ActionCtrlSplit) return;
    const QTreeView* tree = GetActTree();
    ActionCtrlSplit->setEnabled(CanSplitNodes(tree));
    ActionCtrlDel->setEnabled(tree && CanDeleteNodes(tree));
    ActionCtrlNewEntry->setEnabled(tree && tree == VSTreeOther);
    ActionImportForm->setEnabled(tree && tree == VSTreeOther);
    ActionCtrlEditEntry->setEnabled(CanEditEntry(tree));
    ActionCtrlEntryUp->setEnabled(CanMoveEntry(tree, true));
    ActionCtrlEntryDown->setEnabled(CanMoveEntry(tree, false));
}

void TFormHelpProject::ActionCtrlSplitExecute() {
    if (GetActTree() != VSTreeCtrls || SelectedAndFocused(VSTreeCtrls).isEmpty()) return;
    TFormSelectSwitch form(this);
    form.SetRootControl(FRootControl.data());
    if (ExecModal(form) != mrOk && form.result() != QDialog::Accepted) return;
    QObject* control = form.SwitchControl();
    // Only a switch has states to split by.
    if (control && Infos().CtrlIsSwitch(control)) SplitSelected(control);
    RefreshStructureActions();
}

void TFormHelpProject::ActionCtrlDelExecute() {
    QTreeView* tree = GetActTree();
    if (!tree || !CanDeleteNodes(tree)) return;
    // The question is asked only outside the free help tree, because there the deletion reaches
    // every state of the switch and removes the links from the table.
    if (tree != VSTreeOther &&
        YRKComCtrls::YRKMessageDlg(
            Tr("Achtung: wenn Sie das Dialogelement aus diesem Schalterzustand loeschen,\r"
               "- wird es auch aus allen anderen Schalterzustaenden geloescht,\r"
               "- werden auch alle untergeordneten Dialogelemente entfernt und\r"
               "- es gehen alle Verknuepfungen mit Hilfedateien unwiderruflich verloren!\r\r"
               "Moechten Sie das Dialogelement wirklich loeschen?"),
            mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes)
        return;
    // A deletion can take other selected nodes with it: each node is held
    // so that one already gone is passed over.
    const QModelIndexList nodes = SelectedAndFocused(tree);
    const QList<QPersistentModelIndex> held(nodes.begin(), nodes.end());
    for (const QPersistentModelIndex& node : held)
        if (node.isValid()) DeleteCtrlNode(tree, node);
    RefreshStructureActions();
}

void TFormHelpProject::ActionImportFormExecute() {
    if (GetActTree() != VSTreeOther) return;
    TFormSelectImportForm form(this);
    if (ExecModal(form) != mrOk && form.result() != QDialog::Accepted) return;
    if (QWidget* chosen = form.SelectedForm()) ImportForm(chosen);
    RefreshStructureActions();
}
