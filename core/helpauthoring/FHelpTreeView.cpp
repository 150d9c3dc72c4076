// How the dialog-element, message and free-help trees of the help project
// editor are drawn and driven: their columns, the painting of states, files
// and cell buttons, mouse and keys, bookmarks, the moves between related
// nodes, the context menu, the search and the enabled state of the tree
// actions.
#include "base/forms/YRKComCtrls.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHelpFileList.h"
#include "base/help/UHelpOptions.h"
#include "base/help/UHelpProject.h"
#include "base/help/UHelpTopic.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncBasic.h"
#include "core/controls/ItemControls.h"
#include "core/helpauthoring/FHelpEditorDialogs.h"
#include "core/helpauthoring/FHelpFileInfos.h"
#include "core/helpauthoring/FHelpProject.h"
#include "core/helpauthoring/FSelectHelpFile.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>
#include <array>

namespace {

// Wraps the UI strings of this file: the literal is read as UTF-8 and then passed through
// Rtl::Translate, so the German source text is also the lookup key.
QString Tr(const char* AText) {
    return Rtl::Translate(QString::fromUtf8(AText));
}

const THlpInfos& Infos() {
    return HelpFunc::HlpInfoClass();
}

// A colour given as $BBGGRR (red in the lowest byte).
QColor BGR(int32_t AValue) {
    // The lowest byte comes first because QColor takes red first: 0x0000FF gives pure red and
    // 0xFF0000 pure blue.
    return QColor(AValue & 0xFF, (AValue >> 8) & 0xFF, (AValue >> 16) & 0xFF);
}

const QColor cGrey = BGR(0x777777);

// Logical column -> physical column of the dialog-element tree and of the
// other two trees.
constexpr std::array<int, 13> cCtrlColumns{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// -1 stands for a logical column these trees do not have, and later columns close up: logical 7
// sits at physical 6, logical 9 at physical 7. PhysColumn checks its argument against the size of
// the first table only, so both tables must keep the same length.
constexpr std::array<int, 13> cOtherColumns{0, 1, 2, 3, 4, 5, -1, 6, -1, 7, 8, -1, -1};

// A null node is not a heading, so a caller that goes on to read the data has to test the pointer
// as well.
bool IsHeading(const TCtrlData* AData) {
    return AData && AData->DataKind == htdkNoHelp;
}

// A note of only blanks, tabs and line breaks is none.
bool HasText(const TStringList* ANote) {
    if (!ANote) return false;
    for (int i = 0; i < ANote->Count(); ++i)
        if (!ANote->Strings(i).trimmed().isEmpty()) return true;
    return false;
}

// The title of a page with its character entities resolved.
QString PlainTitle(const QString& ATitle) {
    // Titles without "&" skip the costly parsing. For the others "<" is escaped first, since the
    // HTML parser would otherwise swallow it as the start of a tag: "A &amp; B <x>" comes back as
    // "A & B <x>".
    if (!ATitle.contains(u'&')) return ATitle;
    return QTextDocumentFragment::fromHtml(QString(ATitle).replace(u'<', QStringLiteral("&lt;")))
        .toPlainText();
}

// The relative path of the node's topic file: its own, else the automatic.
QString RelFileOf(const TCtrlData& AData, const QString& AProject) {
    // The result is the key under which the project's file list is searched, so its form matters:
    // folder, backslash, name, as in "Dlg\a.htm", or the bare name without a folder. The automatic
    // path is taken from the control if there is one and from Ident otherwise; a node with
    // neither, like a heading, gives an empty string, which callers take as "no file".
    if (AData.DataKind == htdkNoHelp) return {};
    if (!AData.FileName.isEmpty())
        return AData.SubDir.isEmpty() ? AData.FileName : AData.SubDir + u'\\' + AData.FileName;
    QObject* control = AData.WinControl.data();
    if (control)
        return Infos().GetTopicRelPath(control, AData.SwitchIndex, AProject, AData.DepSwitch,
                                       AData.DepSwitchIndex) +
               u'\\' +
               Infos().GetTopicFN(control, AData.SwitchIndex, AData.DepSwitch,
                                  AData.DepSwitchIndex);
    if (AData.Ident.isEmpty()) return {};
    return Infos().GetTopicRelPath(AData.Ident, AProject) + u'\\' + Infos().GetTopicFN(AData.Ident);
}

// The automatic file of a node without a file of its own: folder and name.
QString AutoFolderOf(const TCtrlData& AData, const QString& AProject) {
    // Picks its source in the same order as RelFileOf, control before Ident. The three automatic
    // helpers must agree on that order, or the folder, name and path shown for one node would
    // belong to different files.
    if (QObject* control = AData.WinControl.data())
        return Infos().GetTopicRelPath(control, AData.SwitchIndex, AProject, AData.DepSwitch,
                                       AData.DepSwitchIndex);
    return AData.Ident.isEmpty() ? QString() : Infos().GetTopicRelPath(AData.Ident, AProject);
}

QString AutoFileOf(const TCtrlData& AData) {
    if (QObject* control = AData.WinControl.data())
        return Infos().GetTopicFN(control, AData.SwitchIndex, AData.DepSwitch,
                                  AData.DepSwitchIndex);
    return AData.Ident.isEmpty() ? QString() : Infos().GetTopicFN(AData.Ident);
}

// Unlike the two helpers above this gives one path for the file system; CellText uses it to see
// whether the automatic file is already there.
QString AutoPathOf(const TCtrlData& AData, const QString& AProject) {
    if (QObject* control = AData.WinControl.data())
        return Infos().GetTopicFNPath(control, AData.SwitchIndex, AProject, AData.DepSwitch,
                                      AData.DepSwitchIndex, -1);
    return AData.Ident.isEmpty() ? QString() : Infos().GetTopicFNPath(AData.Ident, AProject, -1);
}

// The full path of the node's own file; empty without one.
QString OwnPathOf(const TCtrlData& AData) {
    if (AData.FileName.isEmpty()) return {};
    // The topic's path wins over the one put together from SubDir and FileName, so code that moves
    // a file must update both; TreeFolderClick does.
    if (AData.HelpTopic && !AData.HelpTopic->GetFNPath().isEmpty())
        return AData.HelpTopic->GetFNPath();
    return Infos().HlpSourceDir(-1) + QString(AData.SubDir).replace(u'\\', u'/') + u'/' +
           AData.FileName;
}

// The digit of a digit key (main keys or number pad); -1 for other keys.
// With Shift held the key is the shifted sign of the layout, so the key's
// place (its X key code) is asked.
int DigitOf(const QKeyEvent& AEvent) {
    const int key = AEvent.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key - Qt::Key_0;
    // Ctrl+Shift+1 can arrive as "!", which is no digit key, but its code 10 still gives 10 - 9 =
    // 1; code 18 gives 9 and code 19 gives 0. This is what lets TreeKeyDown recognise the digits
    // for setting bookmarks.
    const quint32 code = AEvent.nativeScanCode();
    // X key codes 10 .. 19 are the keys "1" .. "9", "0" of the main block.
    if (code >= 10 && code <= 19) return code == 19 ? 0 : int(code) - 9;
    return -1;
}

} // namespace

// ---- The tree widget ----

class THelpTreeView : public QTreeView {
public:
    // The view keeps little logic of its own and hands keys, clicks and hints to the form. The
    // form is a plain pointer used without a check, so it must not be null and must outlive the
    // view.
    THelpTreeView(TFormHelpProject* AForm, QWidget* AParent) : QTreeView(AParent), fForm(AForm) {}

    // The trees start with their lines and the grid; "Gitter anzeigen"
    // then shows the one or the other.
    bool TreeLines = true;

    // The number of the shown row from the top of the tree.
    int RowNumber(const QModelIndex& AIndex) const {
        // Counts rows by dividing the distance from the top of the content by the row height,
        // which assumes rows of equal height. The lower limit of 1 prevents a division by zero for
        // an index that is not laid out.
        const int height = std::max(1, rowHeight(AIndex.siblingAtColumn(0)));
        // The scroll bar counts pixels in one mode and rows in the other, so the row count is
        // turned into pixels. With rows of 20 pixels, a cell at top 40 and a scroll value of 100
        // pixels or 5 rows, both ways give (40 + 100) / 20 = 7.
        const int offset = verticalScrollMode() == ScrollPerPixel
                               ? verticalScrollBar()->value()
                               : verticalScrollBar()->value() * height;
        return (visualRect(AIndex).top() + offset) / height;
    }

protected:
    void keyPressEvent(QKeyEvent* Event) override {
        // The form sees the key first. True means it has used the key, and the view's own
        // reaction, such as moving the cursor or searching by typed letters, is left out.
        if (fForm->TreeKeyDown(this, Event)) {
            Event->accept();
            return;
        }
        QTreeView::keyPressEvent(Event);
    }
    void mousePressEvent(QMouseEvent* Event) override {
        // Taken before the base class runs, because its handling may open or close a branch and so
        // put another node under the mouse. The index is persistent, so it stays right if rows
        // move before the button is released.
        fPressIndex = indexAt(Event->position().toPoint());
        QTreeView::mousePressEvent(Event);
    }
    void mouseReleaseEvent(QMouseEvent* Event) override {
        const QPoint pos = Event->position().toPoint();
        QTreeView::mouseReleaseEvent(Event);
        const QModelIndex index = indexAt(pos);
        // A click counts only if press and release hit the same cell, column included. Pressing on
        // a cell button and letting go over another cell therefore starts nothing.
        if (Event->button() == Qt::LeftButton && index.isValid() && index == fPressIndex)
            fForm->TreeClick(this, index, pos);
        fForm->RefreshTreeActions(this);
    }
    void mouseDoubleClickEvent(QMouseEvent* Event) override {
        const QModelIndex index = indexAt(Event->position().toPoint());
        const TCtrlData* d = fForm->ModelOf(this)->Data(index);
        // A heading has no file: it opens and closes as usual.
        if (!d || IsHeading(d)) {
            QTreeView::mouseDoubleClickEvent(Event);
            return;
        }
        fForm->TreeDblClick(this, index);
        Event->accept();
    }
    void contextMenuEvent(QContextMenuEvent* Event) override {
        // Filled anew for each request, since the occurrences depend on the node focused at that
        // moment. exec blocks until the menu closes, so a local object is enough.
        QMenu menu(this);
        fForm->FillTreeContextMenu(&menu);
        if (!menu.isEmpty()) menu.exec(Event->globalPos());
    }
    bool viewportEvent(QEvent* Event) override {
        if (Event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(Event);
            const QString hint = fForm->CellHint(this, indexAt(help->pos()));
            // An empty hint also hides a tip left from the previous cell. Returning true below
            // keeps the base class from handling the tooltip event as well.
            if (hint.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), hint, viewport());
            return true;
        }
        return QTreeView::viewportEvent(Event);
    }
    // Without the grid the tree shows its lines.
    void drawBranches(QPainter* Painter, const QRect& Rect, const QModelIndex& Index) const override {
        QTreeView::drawBranches(Painter, Rect, Index);
        if (!TreeLines) return;
        Painter->save();
        Painter->setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1, Qt::DotLine));
        // The lines run through the middle of each indentation step. With a step of 20 and a
        // rectangle from 0 to 59, the node's own line is at 59 - 10 = 49 and those of its
        // ancestors at 29 and 9.
        const int step = indentation();
        const int mid = Rect.top() + Rect.height() / 2;
        int x = Rect.right() - step / 2;
        // The line into the node, then the lines of its ancestors that go on.
        Painter->drawLine(x, mid, Rect.right(), mid);
        // The last child's vertical line ends at the middle of the row and forms a corner; with a
        // following sibling it runs on to the bottom and joins the next row's line.
        const bool last = !Index.sibling(Index.row() + 1, 0).isValid();
        Painter->drawLine(x, Rect.top(), x, last ? mid : Rect.bottom());
        // Goes one step left per ancestor and draws a line only where that ancestor has a later
        // sibling, because only then does its branch continue below this row.
        for (QModelIndex up = Index.parent(); up.isValid() && x - step >= Rect.left();
             up = up.parent()) {
            x -= step;
            if (up.sibling(up.row() + 1, 0).isValid())
                Painter->drawLine(x, Rect.top(), x, Rect.bottom());
        }
        Painter->restore();
    }

private:
    TFormHelpProject* fForm;
    QPersistentModelIndex fPressIndex;
};

namespace {

// The header of a tree, with the hints of its columns.
class THelpTreeHeader : public QHeaderView {
public:
    THelpTreeHeader(TFormHelpProject* AForm, QTreeView* ATree)
        : QHeaderView(Qt::Horizontal, ATree), fForm(AForm), fTree(ATree) {}

protected:
    bool viewportEvent(QEvent* Event) override {
        if (Event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(Event);
            const int column = logicalIndexAt(help->pos());
            QString hint;
            // Right of the last section the index is -1 and must not reach LogicalColumn: in the
            // trees with absent columns, -1 would match the first of those and could show a hint
            // that belongs to no visible column.
            switch (column < 0 ? -1 : fForm->LogicalColumn(fTree, column)) {
            case TFormHelpProject::tcFolder:
                hint = Tr("Fuer alle Hilfen verfuegbar?");
                break;
            case TFormHelpProject::tcTOC:
                hint = Tr("Hilfethema in der Baumansicht?");
                break;
            case TFormHelpProject::tcExt:
                hint = Tr("Datei wird nicht in die Hilfe eingebunden?");
                break;
            default:
                break;
            }
            if (hint.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), hint, viewport());
            return true;
        }
        return QHeaderView::viewportEvent(Event);
    }

private:
    TFormHelpProject* fForm;
    QTreeView* fTree;
};

} // namespace

namespace {

// Paints the cells of a tree from what the editor says they show.
class THelpTreeDelegate : public QStyledItemDelegate {
public:
    THelpTreeDelegate(TFormHelpProject* AForm, THelpTreeView* ATree)
        : QStyledItemDelegate(ATree), fForm(AForm), fTree(ATree) {}

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        // The cell is painted completely here and the base class is not called. The order matters:
        // background, selection, grid, the column's own picture or buttons, then the text in the
        // room these have left in textRect.
        const TCtrlData* d = fForm->ModelOf(fTree)->Data(Index);
        if (!d) return;
        const int logical = fForm->LogicalColumn(fTree, Index.column());
        const QRect rect = Option.rect;
        Painter->save();
        Painter->fillRect(rect, fForm->CellColor(fTree, Index, fTree->RowNumber(Index)));
        if (Option.state & QStyle::State_Selected) {
            QColor mark = Option.palette.color(QPalette::Highlight);
            // The selection is laid over the cell half-transparent, so that the colours of states
            // and files still show through in selected rows.
            mark.setAlpha(90);
            Painter->fillRect(rect, mark);
        }
        if (fForm->ShowGrid()) {
            Painter->setPen(QColor(0xD0, 0xD0, 0xD0));
            Painter->drawLine(rect.bottomLeft(), rect.bottomRight());
            Painter->drawLine(rect.topRight(), rect.bottomRight());
        }
        QRect textRect = rect.adjusted(3, 0, -3, 0);
        const int h = rect.height();
        if (logical == TFormHelpProject::tcCaption) {
            const int slot = fForm->BookmarkSlotOf(fTree, Index);
            if (slot >= 0) {
                // With a row height of 20 the bookmark box is 16 by 16 pixels, and the caption
                // then starts to the right of it.
                const QRect box(textRect.left(), rect.top() + 2, h - 4, h - 4);
                Painter->setPen(QColor(0x20, 0x40, 0xA0));
                Painter->setBrush(QColor(0xE0, 0xE8, 0xFF));
                Painter->drawRect(box.adjusted(0, 0, -1, -1));
                QFont font = Option.font;
                font.setBold(true);
                Painter->setFont(font);
                Painter->drawText(box, Qt::AlignCenter, QString::number(slot));
                textRect.setLeft(box.right() + 4);
            }
        } else if (logical == TFormHelpProject::tcFileName && !IsHeading(d)) {
            // From the right: edit, new, choose, remove.
            const int width = h + 1;
            // The icons stand in the order in which CellButtonAt counts the buttons, from the
            // right edge inwards. A change of order or of the button width has to be made there
            // too, or a click would run another command than the picture shows.
            static const std::array<QStyle::StandardPixmap, 4> icons{
                QStyle::SP_FileDialogContentsView, QStyle::SP_FileIcon,
                QStyle::SP_DirOpenIcon, QStyle::SP_DialogDiscardButton};
            for (int b = 0; b < 4; ++b) {
                // Example: a cell ending at x = 199 with a height of 20 has buttons 21 wide;
                // button 0 starts at 200 - 21 = 179 and button 3 at 200 - 84 = 116. The text is
                // then limited to x = 113, so a long file name is shortened instead of running
                // under the buttons.
                const QRect button(rect.right() + 1 - (b + 1) * width, rect.top(), width, h);
                Painter->fillRect(button, Option.palette.color(QPalette::Button));
                Painter->setPen(Option.palette.color(QPalette::Light));
                Painter->drawLine(button.topLeft(), button.topRight());
                Painter->drawLine(button.topLeft(), button.bottomLeft());
                Painter->setPen(Option.palette.color(QPalette::Dark));
                Painter->drawLine(button.bottomLeft(), button.bottomRight());
                Painter->drawLine(button.topRight(), button.bottomRight());
                const int side = std::max(8, h - 6);
                fTree->style()->standardIcon(icons[size_t(b)], nullptr, fTree).paint(
                    Painter, QRect(button.center().x() - side / 2, button.center().y() - side / 2,
                                   side, side));
            }
            textRect.setRight(rect.right() - 4 * width - 2);
        } else if (logical == TFormHelpProject::tcTOC) {
            const int side = std::min(h - 4, 13);
            const QRect box(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
            Painter->setBrush(Qt::white);
            // The paler frame marks a node without a file of its own, whose box does not react,
            // since TreeClick ignores clicks on this column for such nodes.
            Painter->setPen(d->FileName.isEmpty() ? QColor(0xC0, 0xC0, 0xC0) : cGrey);
            Painter->drawRect(box.adjusted(0, 0, -1, -1));
            if (d->IsTopic) {
                Painter->setPen(QPen(Qt::black, 1.5));
                Painter->drawLine(box.topLeft() + QPoint(3, 3), box.bottomRight() - QPoint(3, 3));
                Painter->drawLine(box.topRight() + QPoint(-3, 3), box.bottomLeft() + QPoint(3, -3));
            }
        } else if ((logical == TFormHelpProject::tcState ||
                    logical == TFormHelpProject::tcCtrlState) &&
                   fForm->CellHasNote(fTree, Index)) {
            // The note picture: a small sheet with a folded corner.
            const QRect sheet(textRect.left(), rect.top() + 2, h - 6, h - 4);
            Painter->setPen(QColor(0x80, 0x70, 0x20));
            Painter->setBrush(QColor(0xFF, 0xF0, 0x90));
            Painter->drawRect(sheet.adjusted(0, 0, -1, -1));
            Painter->drawLine(sheet.left() + 2, sheet.center().y(), sheet.right() - 2,
                              sheet.center().y());
        }
        const QString text = fForm->CellText(fTree, Index);
        if (!text.isEmpty()) {
            QFont font = Option.font;
            font.setBold(fForm->CellBold(fTree, Index));
            Painter->setFont(font);
            Painter->setPen(fForm->CellTextColor(fTree, Index));
            // The state number is set at the right because the note picture takes the left side of
            // the same cell.
            const bool right = logical == TFormHelpProject::tcState ||
                               logical == TFormHelpProject::tcCtrlState;
            Painter->drawText(textRect, Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft),
                              QFontMetrics(font).elidedText(text, Qt::ElideRight, textRect.width()));
        }
        Painter->restore();
    }

private:
    TFormHelpProject* fForm;
    THelpTreeView* fTree;
};

} // namespace

// Hands the tree out as a plain QTreeView, since THelpTreeView is known only in this source.
// Header and delegate get the tree as parent and are deleted with it; setItemDelegate alone would
// not take ownership. Edit triggers are off because the form decides what keys and double clicks
// do.
QTreeView* NewHelpTree(TFormHelpProject* AForm, QWidget* AParent) {
    auto* tree = new THelpTreeView(AForm, AParent);
    tree->setHeader(new THelpTreeHeader(AForm, tree));
    tree->setItemDelegate(new THelpTreeDelegate(AForm, tree));
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setExpandsOnDoubleClick(false);
    tree->setContextMenuPolicy(Qt::DefaultContextMenu);
    return tree;
}

// ---- Set-up ----

void TFormHelpProject::InitTreeViews() {
    // Creates the action, names it and connects its work. The object name matters beyond
    // debugging: RunTreeCommand finds actions by it. AAction is a reference to the member, so the
    // member is set before the work can run.
    auto action = [this](QAction*& AAction, const char* AName, const char* ACaption,
                         auto&& AWork) {
        AAction = new QAction(Tr(ACaption), this);
        AAction->setObjectName(QLatin1String(AName));
        connect(AAction, &QAction::triggered, this, AWork);
        return AAction;
    };
    action(ActionShowGrid, "ActionShowGrid", "Gitter anzeigen", [this] {
        for (QTreeView* tree : Trees()) {
            if (auto* view = dynamic_cast<THelpTreeView*>(tree))
                view->TreeLines = !ActionShowGrid->isChecked();
            tree->viewport()->update();
        }
    });
    // The work hangs on triggered, which setChecked does not emit. The initial check therefore
    // leaves TreeLines at its starting value, and only a switch by the user makes grid and lines
    // exclude each other.
    ActionShowGrid->setCheckable(true);
    ActionShowGrid->setChecked(true);
    action(ActionExpandAll, "ActionExpandAll", "Alles ausklappen", [this] {
        if (QTreeView* tree = GetActTree()) tree->expandAll();
    });
    action(ActionCollapseAll, "ActionCollapseAll", "Alles einklappen", [this] {
        if (QTreeView* tree = GetActTree()) {
            tree->collapseAll();
            // Opens the first top node again, so that its direct children stay visible after
            // everything has been closed.
            tree->expand(tree->model()->index(0, 0));
        }
    });
    action(ActionRefreshTree, "ActionRefreshTree", "Neu einlesen", [this] {
        // Only pages 0 and 1 hold trees that are read in again here; on the others the command
        // does nothing.
        const int page = cxPageControlCat->currentIndex();
        if (page != 0 && page != 1) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The window is hidden while the tree is rebuilt and shown again only if it was visible
        // before. An exception from the filling ends at the catch, so the window and the normal
        // cursor come back in that case too.
        const bool shown = isVisible();
        hide();
        try {
            if (page == 0)
                FillControlTree();
            else
                FillMessageTree();
        } catch (...) {
        }
        if (shown) show();
        QApplication::restoreOverrideCursor();
    });
    action(ActionShowTitle, "ActionShowTitle", "Titel einblenden", [this] {
        if (ActionShowTitle->isChecked())
            for (QTreeView* tree : Trees())
                tree->viewport()->update();
    });
    ActionShowTitle->setCheckable(true);
    ActionShowTitle->setChecked(true);
    action(ActionSearch, "ActionSearch", "Suchen", [this] {
        FFormFindDialog->show();
        FFormFindDialog->raise();
    });
    action(ActionSearchNext, "ActionSearchNext", "Weitersuchen", [this] { SearchTree(); });
    ActionSearchNext->setShortcut(Qt::Key_F3);
    action(ActionParamNext, "ActionParamNext", "Weiter", [this] { NextParamControl(true); });
    action(ActionParamPrev, "ActionParamPrev", "Zurueck", [this] { NextParamControl(false); });
    for (QAction* a : {ActionShowGrid, ActionExpandAll, ActionCollapseAll, ActionRefreshTree,
                       ActionShowTitle, ActionSearch, ActionSearchNext, ActionParamPrev,
                       ActionParamNext}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        MenuEdit->addAction(a);
    }
    for (QAction* a : {ActionParamPrev, ActionParamNext, ActionSearch})
        BarCtrl3->addAction(a);
    // The window's keys for the moves between related nodes.
    auto key = [this](const QKeySequence& AKey, auto&& AWork) {
        // These actions appear in no menu or bar; adding them to the window is what makes their
        // keys work.
        auto* shortcut = new QAction(this);
        shortcut->setShortcut(AKey);
        shortcut->setShortcutContext(Qt::WindowShortcut);
        connect(shortcut, &QAction::triggered, this, AWork);
        addAction(shortcut);
    };
    // Alt with an arrow moves between nodes with the same file state, Ctrl with an arrow between
    // controls of the same parameter. As window shortcuts they are handled before the tree sees
    // the arrow keys.
    key(QKeySequence(Qt::ALT | Qt::Key_Up), [this] { NextStateControl(false); });
    key(QKeySequence(Qt::ALT | Qt::Key_Down), [this] { NextStateControl(true); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { NextParamControl(false); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { NextParamControl(true); });

    FFormFindDialog->OnSearch = [this](QObject*) { SearchTree(); };
    for (QTreeView* tree : Trees()) {
        tree->setAllColumnsShowFocus(true);
        // The models must already be set at this point: setModel gives a view a new selection
        // model, and connections made to the earlier one would no longer report anything.
        connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, tree] { TreeSelectionChanged(tree); });
        // A model reset clears the selection without a selectionChanged signal, so it needs its
        // own connection; otherwise the actions would keep the state of nodes that are gone.
        connect(tree->model(), &QAbstractItemModel::modelReset, this,
                [this, tree] { TreeSelectionChanged(tree); });
        tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    }
    // The tree bars have no use on "Inhaltsverzeichnis", and the contents bar belongs to
    // that page alone; otherwise each page's own bar layout holds.
    const auto barsOfPage = [this](int APage) {
        // Pages 0 to 2 are the trees. The function only hides bars and never shows one, so it does
        // not override what is set for a page elsewhere.
        if (APage > 2)
            for (QToolBar* bar : {BarCtrl, BarCtrl2, BarCtrl3})
                if (bar) bar->hide();
        if (APage <= 2 && BarTOC) BarTOC->hide();
    };
    // Called once by hand, because currentChanged reports only later changes and not the page that
    // is open at the start.
    barsOfPage(cxPageControlCat->currentIndex());
    connect(cxPageControlCat, &QTabWidget::currentChanged, this, [this, barsOfPage](int APage) {
        barsOfPage(APage);
        RefreshTreeActions(GetActTree());
        RunTreeCommand(QStringLiteral("RefreshFileInfos"));
    });
}

bool TFormHelpProject::ShowGrid() const {
    // Painting can ask before InitTreeViews has made the action; the answer is then true, which
    // matches the later initial state. ShowTitles does the same.
    return !ActionShowGrid || ActionShowGrid->isChecked();
}

bool TFormHelpProject::ShowTitles() const {
    return !ActionShowTitle || ActionShowTitle->isChecked();
}

bool TFormHelpProject::RunTreeCommand(const QString& AName) {
    // The first action of that name settles the call. A disabled one is not triggered but still
    // gives true, so the result says that the command exists and not that it ran.
    for (QAction* action : findChildren<QAction*>(AName)) {
        if (action->isEnabled()) action->trigger();
        return true;
    }
    // Without such an action the name is tried as a parameterless method known to the meta-object,
    // for instance "RefreshFileInfos()". It must be a slot, a signal or marked invokable to be
    // found. The direct connection makes it finish before this returns, which callers rely on when
    // they use its results at once.
    const QByteArray signature = AName.toLatin1() + "()";
    if (metaObject()->indexOfMethod(signature.constData()) < 0) return false;
    return QMetaObject::invokeMethod(this, AName.toLatin1().constData(), Qt::DirectConnection);
}

void TFormHelpProject::ShowFileInfoWindow() {
    const QList<QAction*> infos = findChildren<QAction*>(QStringLiteral("ActionCtrlAddInfos"));
    if (!infos.isEmpty() && infos.first()->isCheckable()) {
        // Triggers only when unchecked, since triggering a checked action would switch the
        // information off again. Without a checkable action the window is brought up to date first
        // and then shown.
        if (!infos.first()->isChecked()) infos.first()->trigger();
        return;
    }
    RunTreeCommand(QStringLiteral("RefreshFileInfos"));
    TFormHelpFileInfos* window = GetFormHelpFileInfos();
    window->show();
    window->raise();
}

// ---- Columns ----

int TFormHelpProject::PhysColumn(const QTreeView* ATree, int ALogical) const {
    // Gives -1 for a column out of range, for no tree, and for a column the tree does not have.
    // Any tree other than VSTreeCtrls uses the second table.
    if (ALogical < 0 || ALogical >= int(cCtrlColumns.size()) || !ATree) return -1;
    return ATree == VSTreeCtrls ? cCtrlColumns[size_t(ALogical)] : cOtherColumns[size_t(ALogical)];
}

// Searches the table backwards: physical column 6 is logical 6 in the dialog-element tree but
// logical 7 in the other two. A physical column that matches nothing counts as logical 0.
int TFormHelpProject::LogicalColumn(const QTreeView* ATree, int APhysical) const {
    for (int l = 0; l < int(cCtrlColumns.size()); ++l)
        if (PhysColumn(ATree, l) == APhysical) return l;
    return 0;
}

// ---- What the cells show ----

int TFormHelpProject::FileStateOfNode(const TCtrlData& AData) const {
    // The state is 0 without a project, for a heading and for a file not in the list, so 0 covers
    // both "no state" and "not registered". A node without its own file is judged by its automatic
    // file, not by that of the parent whose name CellText shows in brackets.
    if (!FHlpProj) return 0;
    const QString rel = RelFileOf(AData, FHlpProj->ProjectName());
    if (rel.isEmpty()) return 0;
    THelpFileList& list = FHlpProj->GetHelpFileList();
    const int index = list.IndexOfHelpFile(rel);
    const THelpFile* file = index >= 0 ? list.HelpFile(index) : nullptr;
    return file ? file->State() : 0;
}

namespace {

// Searches the list from the start for an exact match with Ident and returns the first hit. The
// entry belongs to the list, so the pointer should be used at once and not kept.
const TControlForList* ControlEntryOf(const THelpProject* AProject, const TCtrlData& AData) {
    if (!AProject || AData.Ident.isEmpty()) return nullptr;
    THelpFileList& list = AProject->GetHelpFileList();
    for (int i = 0; i < list.ControlCount(); ++i)
        if (const TControlForList* entry = list.Control(i); entry && entry->Control() == AData.Ident)
            return entry;
    return nullptr;
}

// Finds the file by the same key as FileStateOfNode but returns the entry itself, which is needed
// to get at its note.
const THelpFile* FileEntryOf(const THelpProject* AProject, const TCtrlData& AData) {
    if (!AProject) return nullptr;
    const QString rel = RelFileOf(AData, AProject->ProjectName());
    if (rel.isEmpty()) return nullptr;
    THelpFileList& list = AProject->GetHelpFileList();
    const int index = list.IndexOfHelpFile(rel);
    return index >= 0 ? list.HelpFile(index) : nullptr;
}

} // namespace

int TFormHelpProject::ControlStateOfNode(const TCtrlData& AData) const {
    const TControlForList* entry = ControlEntryOf(FHlpProj.data(), AData);
    return entry ? entry->State() : 0;
}

QString TFormHelpProject::CellText(const QTreeView* ATree, const QModelIndex& AIndex) const {
    TCtrlData* d = ModelOf(ATree) ? ModelOf(ATree)->Data(AIndex) : nullptr;
    if (!d) return {};
    const QString project = FHlpProj ? FHlpProj->ProjectName() : QString();
    QObject* control = d->WinControl.data();
    // A node without a page of its own is served by the nearest one above:
    // its title and file, in brackets.
    TCtrlData* serving = d;
    // Ends with the node itself if it has a file, otherwise with the nearest ancestor that has
    // one, or with nullptr when the walk passes the top.
    for (QModelIndex up = AIndex.siblingAtColumn(0); serving && serving->FileName.isEmpty();) {
        up = up.parent();
        serving = up.isValid() ? ModelOf(ATree)->Data(up) : nullptr;
    }
    const auto titleOf = [this](TCtrlData& AData) {
        // The page is read only when its title is first needed and the result is kept in the node,
        // because this runs while painting. A stored title is not read again, so FileTitle has to
        // be emptied when the node gets another page.
        if (AData.FileTitle.isEmpty() && !AData.FileName.isEmpty() && ShowTitles()) {
            const QString path = OwnPathOf(AData);
            if (!path.isEmpty() && QFileInfo::exists(path))
                AData.FileTitle = Infos().HTMLBanner(path, true);
        }
        return PlainTitle(AData.FileTitle);
    };
    switch (LogicalColumn(ATree, AIndex.column())) {
    case tcCaption:
        return d->Caption;
    case tcTitle:
        if (!d->FileName.isEmpty()) return titleOf(*d);
        if (IsHeading(d) || !serving || !ShowTitles()) return {};
        return titleOf(*serving);
    case tcFileName:
        // The form of the text tells where the file comes from: "a.htm" is the node's own,
        // "[b.htm]" that of an ancestor, "[c.htm]" the automatic name, and "[ * c.htm]" an
        // automatic name for which no file exists yet.
        if (IsHeading(d)) return {};
        if (!d->FileName.isEmpty()) return d->FileName;
        if (serving) return u'[' + serving->FileName + u']';
        return u'[' +
               (QFileInfo::exists(AutoPathOf(*d, project)) ? QString() : QStringLiteral(" * ")) +
               AutoFileOf(*d) + u']';
    case tcFolder:
        if (IsHeading(d)) return {};
        if (!d->FileName.isEmpty()) return d->SubDir;
        if (serving) return u'[' + serving->SubDir + u']';
        return u'[' + AutoFolderOf(*d, project) + u']';
    case tcKind:
        return control ? Infos().GetCtrlClassName(control) : QString();
    case tcContext:
        return d->HelpContext != 0 ? QString::number(d->HelpContext) : QString();
    case tcCtrlName:
        return control ? control->objectName() : QString();
    case tcState:
    case tcCtrlState: {
        if (IsHeading(d)) return {};
        const int state = LogicalColumn(ATree, AIndex.column()) == tcState
                              ? FileStateOfNode(*d)
                              : ControlStateOfNode(*d);
        // State 0 is written as "-", so that nodes without a recorded state stand out from
        // numbered ones; headings stay blank.
        return state == 0 ? QStringLiteral("-") : QString::number(state);
    }
    case tcSwitches:
        return control && FHlpProj
                   ? UHelpContextIDs::DsgHelpContextIDs(project).DepSwitchesOfCtrl(control)
                   : QString();
    case tcParam:
        return control ? ItemControls::ItemNameOfControl(control) : QString();
    default:
        return {};
    }
}

QColor TFormHelpProject::CellColor(const QTreeView* ATree, const QModelIndex& AIndex,
                                   int ARowNumber) const {
    const TCtrlData* d = ModelOf(ATree) ? ModelOf(ATree)->Data(AIndex) : nullptr;
    // White is the basis for columns without a colour of their own and for an index without data.
    QColor color = Qt::white;
    if (d) {
        switch (LogicalColumn(ATree, AIndex.column())) {
        case tcCaption:
            color = d->BgColorControl;
            break;
        case tcFileName:
            color = d->BgColorFile;
            break;
        case tcState:
            color = BGR(THelpOptions::GetStateColor(FileStateOfNode(*d)));
            break;
        case tcCtrlState:
            color = BGR(THelpOptions::GetStateColor(ControlStateOfNode(*d)));
            break;
        default:
            break;
        }
    }
    // The striping is applied on top of the column's colour, so coloured states keep their hue.
    // Row numbers start at 0, so the first row is among the toned ones, and because they count
    // from the top of the tree the stripes move with the rows when scrolling.
    return ARowNumber % 2 == 0 ? BasicProc::MultiColor(color, 0.97) : color;
}

QColor TFormHelpProject::CellTextColor(const QTreeView* ATree, const QModelIndex& AIndex) const {
    const TCtrlData* d = ModelOf(ATree) ? ModelOf(ATree)->Data(AIndex) : nullptr;
    if (!d) return Qt::black;
    const int logical = LogicalColumn(ATree, AIndex.column());
    // Grey marks values that are not the node's own, the same ones CellText puts in brackets or
    // takes from an ancestor.
    if ((logical == tcFileName || logical == tcFolder || logical == tcTitle) &&
        d->FileName.isEmpty())
        return cGrey;
    return Qt::black;
}

bool TFormHelpProject::CellBold(const QTreeView* ATree, const QModelIndex& AIndex) const {
    const TCtrlData* d = ModelOf(ATree) ? ModelOf(ATree)->Data(AIndex) : nullptr;
    if (!d) return false;
    switch (LogicalColumn(ATree, AIndex.column())) {
    case tcCaption:
        return d->Changed;
    case tcFileName: {
        if (!d->FileChanged.isValid()) return false;
        // The option counts days and may be a fraction. With 2 days the limit lies 2 * 24 * 3600 *
        // 1000 = 172,800,000 ms back, and a file changed since then is bold. The 64-bit cast is
        // needed because 25 days already exceed a 32-bit number of milliseconds.
        const double days = UHelpOptions::HelpOptions().FileChangeMarker();
        return d->FileChanged >=
               QDateTime::currentDateTime().addMSecs(qint64(-days * 24 * 3600 * 1000));
    }
    default:
        return false;
    }
}

bool TFormHelpProject::CellHasNote(const QTreeView* ATree, const QModelIndex& AIndex) const {
    const TCtrlData* d = ModelOf(ATree) ? ModelOf(ATree)->Data(AIndex) : nullptr;
    if (!d) return false;
    const int logical = LogicalColumn(ATree, AIndex.column());
    if (logical != tcState && logical != tcCtrlState) return false;
    const THelpFile* file = FileEntryOf(FHlpProj.data(), *d);
    const TControlForList* entry = ControlEntryOf(FHlpProj.data(), *d);
    // Either note is enough, that of the file or that of the control. HasText filters out notes of
    // blanks only, so an emptied note leaves no picture behind.
    return (file && HasText(file->Note())) || (entry && HasText(entry->Note()));
}

QString TFormHelpProject::CellHint(const QTreeView* ATree, const QModelIndex& AIndex) const {
    const TCtrlData* d = ModelOf(ATree) ? ModelOf(ATree)->Data(AIndex) : nullptr;
    if (!d || ATree == VSTreeMsg) return {};
    const int logical = LogicalColumn(ATree, AIndex.column());
    if (logical == tcState) {
        const int state = FileStateOfNode(*d);
        const TStringList* names = UHelpOptions::HelpOptions().EditStates();
        // The state is an index into the configurable list of names; one beyond its end gives no
        // name instead of reading past the list.
        const QString name =
            names && state >= 0 && state < names->Count() ? names->Strings(state) : QString();
        const THelpFile* file = FileEntryOf(FHlpProj.data(), *d);
        const QString note = file && file->Note() ? file->Note()->Text().trimmed() : QString();
        return note.isEmpty() ? name : name + QStringLiteral("\n\n") + note;
    }
    if (logical == tcCtrlState) {
        const TControlForList* entry = ControlEntryOf(FHlpProj.data(), *d);
        return entry && entry->Note() ? entry->Note()->Text().trimmed() : QString();
    }
    return {};
}

TFormHelpProject::TECellButton TFormHelpProject::CellButtonAt(const QTreeView* ATree,
                                                              const QModelIndex& AIndex,
                                                              int AX) const {
    const TCtrlData* d = ModelOf(ATree) ? ModelOf(ATree)->Data(AIndex) : nullptr;
    if (!d || IsHeading(d) || LogicalColumn(ATree, AIndex.column()) != tcFileName) return cbNone;
    const QRect cell = ATree->visualRect(AIndex);
    // Must stay the same width as in the delegate's paint. In a cell ending at x = 199 with a
    // height of 20, a click at 190 lies 10 from the right and 10 / 21 = 0 means edit; a click at
    // 170 gives 30 / 21 = 1, new. From 4 upwards the click is on the text.
    const int width = cell.height() + 1;
    const int fromRight = cell.right() + 1 - AX;
    if (fromRight < 0 || width <= 0) return cbNone;
    switch (fromRight / width) {
    case 0:
        return cbEdit;
    case 1:
        return cbNew;
    case 2:
        return cbChoose;
    case 3:
        return cbRemove;
    default:
        return cbNone;
    }
}

// ---- Mouse ----

void TFormHelpProject::FocusOnly(QTreeView* ATree, const QModelIndex& ANode) {
    if (!ATree || !ANode.isValid()) return;
    const QModelIndex node = ANode.siblingAtColumn(0);
    ATree->selectionModel()->setCurrentIndex(
        node, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ATree->scrollTo(node);
}

void TFormHelpProject::TreeClick(QTreeView* ATree, const QModelIndex& AIndex, const QPoint& APos) {
    BeginSection(QStringLiteral("TFormHelpProject.VSTreeCtrlsClick"));
    THelpTreeModel* model = ModelOf(ATree);
    const TCtrlData* d = model ? model->Data(AIndex) : nullptr;
    const int logical = LogicalColumn(ATree, AIndex.column());
    if (d && !IsHeading(d) && (logical == tcFileName || logical == tcFolder || logical == tcTOC)) {
        // What the node had, for the help-id bookkeeping after the change.
        FOldFileName = FNPathFromData(*d, -1);
        if (logical == tcFileName) {
            // Indexed with the TECellButton value, so the entries must follow the order of that
            // enumeration, with cbNone at 0. The null entry is never used, since cbNone is
            // excluded below.
            static const std::array<const char*, 5> commands{
                nullptr, "ActionCtrlEdit", "ActionCtrlNew", "ActionCtrlBrowse",
                "ActionCtrlDelFile"};
            const TECellButton button = CellButtonAt(ATree, AIndex, APos.x());
            if (button != cbNone) {
                // The buttons act on the clicked node alone.
                FocusOnly(ATree, AIndex);
                // The new focus has normally refreshed the action states by now, so RunTreeCommand
                // starts or refuses the command by the state of the clicked node and not of the
                // earlier selection.
                RunTreeCommand(QLatin1String(commands[button]));
            }
        } else if (!d->FileName.isEmpty()) {
            if (logical == tcFolder)
                TreeFolderClick(ATree, AIndex);
            else
                TreeTOCClick(ATree, AIndex);
            // The data is fetched again, since the pointer from before the call need not be valid
            // after a dialog and changes to the project.
            if (TCtrlData* changed = model->Data(AIndex)) changed->Changed = true;
            TreeFileBookkeeping(ATree, AIndex);
        }
    }
    RunTreeCommand(QStringLiteral("RefreshFileInfos"));
    EndSection(QStringLiteral("TFormHelpProject.VSTreeCtrlsClick"));
}

void TFormHelpProject::TreeFolderClick(QTreeView* ATree, const QModelIndex& ANode) {
    TCtrlData* d = ModelOf(ATree)->Data(ANode);
    if (!d || !FHlpProj) return;
    TFormSelectHelpSubDir form(this);
    form.SetProjectName(FHlpProj->ProjectName());
    form.SetSubDir(d->SubDir);
    if (ExecModal(form) != QDialog::Accepted) return;
    const QString folder = form.GetSubDir();
    // An empty or unchanged folder leaves the node and the project as they are.
    if (folder.isEmpty() || folder == d->SubDir) return;
    const QString path = Infos().HlpSourceDir(-1) + QString(folder).replace(u'\\', u'/') + u'/' +
                         d->FileName;
    FHlpProj->AddFile(path, true);
    // Folder and topic path are changed together: RelFileOf builds the list key from SubDir, while
    // OwnPathOf prefers the topic's path. If only one were set, state and title would be looked up
    // for different files.
    d->SubDir = folder;
    if (!d->HelpTopic) d->HelpTopic = std::make_unique<THelpTopic>();
    d->HelpTopic->SetFNPath(path);
}

void TFormHelpProject::TreeTOCClick(QTreeView* ATree, const QModelIndex& ANode) {
    TCtrlData* d = ModelOf(ATree)->Data(ANode);
    if (!d || !FHlpProj) return;
    const QString path = OwnPathOf(*d);
    if (d->IsTopic) {
        // Whether the entry to be removed is the selected one must be found out before
        // DelFromTree, because afterwards the item pointer may refer to a deleted item. The edit
        // field is cleared only in that case, so it keeps the name of another selected topic.
        QTreeWidgetItem* selected = TreeViewTOC->currentItem();
        const THelpTopic* topic = THelpProject::TopicOfItem(selected);
        const bool wasSelected =
            selected && topic && d->HelpTopic && topic->GetRelFN() == d->HelpTopic->GetRelFN();
        FHlpProj->DelFromTree(TreeViewTOC, path);
        if (wasSelected) EditTPFileName->clear();
        d->IsTopic = false;
    } else {
        bool exact = false;
        QTreeWidgetItem* item =
            FHlpProj->AddToTree(TreeViewTOC, d->WinControl.data(), d->SwitchIndex, path, exact);
        d->IsTopic = item != nullptr;
        if (item) {
            TreeViewTOC->setCurrentItem(item);
            if (const THelpTopic* topic = THelpProject::TopicOfItem(item))
                EditTPFileName->setText(topic->GetRelFN());
        }
        // The message comes both when nothing could be inserted and when an item was inserted but
        // its place was not found exactly; in the second case the entry stays.
        if (!item || !exact)
            YRKComCtrls::YRKMessageDlg(
                Tr("Vermutlich konnte der Eintrag nicht korrekt automatisch eingefuegt werden!\r"
                   "Bitte ueberpruefen Sie den Eintrag oder erzeugen Sie den gesamten Baum "
                   "automatisch neu!"),
                mtError, TMsgDlgButtons{mbOK}, 0);
    }
    RefreshTOCStr();
    BuildTopicList();
}

void TFormHelpProject::TreeFileBookkeeping(QTreeView* ATree, const QModelIndex& ANode) {
    DoAfterEdit(ATree, ANode, -1);
}

void TFormHelpProject::TreeDblClick(QTreeView* ATree, const QModelIndex& AIndex) {
    const int logical = LogicalColumn(ATree, AIndex.column());
    if (logical == tcState || logical == tcCtrlState)
        ShowFileInfoWindow();
    else
        RunTreeCommand(QStringLiteral("ActionCtrlEdit"));
}

void TFormHelpProject::TreeSelectionChanged(QTreeView* ATree) {
    // Changes that arrive while the lock is set are dropped and not made up for later, so code
    // that sets it has to refresh the actions itself afterwards.
    if (LockCtrlTreeRefresh) return;
    RefreshTreeActions(ATree);
    RunTreeCommand(QStringLiteral("RefreshFileInfos"));
}

// ---- Keys ----

bool TFormHelpProject::TreeKeyDown(QTreeView* ATree, QKeyEvent* AEvent) {
    // Ctrl+Shift+F arms a state search for the very next key press only: the flag is read and
    // cleared on each key, so any key other than a plain digit cancels it. The method returns true
    // when the key has been used and false when the view should handle it.
    const bool stateSearch = StateSearchPending;
    StateSearchPending = false;
    // The keypad flag is masked out, so that digits, Enter and plus or minus on the number pad act
    // like those of the main block.
    const Qt::KeyboardModifiers mods =
        AEvent->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const int key = AEvent->key();
    const int digit = DigitOf(*AEvent);
    const QString name = ATree->objectName();
    if (digit >= 0 && mods == Qt::ControlModifier) {
        JumpToBookmark(name, digit);
        return true;
    }
    if (digit >= 0 && mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        ToggleBookmark(name, digit);
        return true;
    }
    if (digit >= 0 && mods == Qt::NoModifier) {
        if (stateSearch) {
            THelpTreeModel* model = ModelOf(ATree);
            const QModelIndexList nodes = model->AllNodes();
            // Without a focused node this is -1 and the search starts at the first node; otherwise
            // it starts behind the focused one. It runs to the end and does not begin again at the
            // top.
            const qsizetype from = nodes.indexOf(ATree->currentIndex().siblingAtColumn(0));
            for (qsizetype i = from + 1; i < nodes.size(); ++i) {
                if (FileStateOfNode(*model->Data(nodes[i])) == digit) {
                    FocusOnly(ATree, nodes[i]);
                    return true;
                }
            }
            YRKComCtrls::YRKMessageDlg(Tr("Status nicht gefunden!"), mtInformation,
                                       TMsgDlgButtons{mbOK}, 0);
            return true;
        }
        // The state goes to the selected files through the file-info window.
        RunTreeCommand(QStringLiteral("RefreshFileInfos"));
        // The window is used here as the place that applies the state and need not be visible. The
        // refresh before it has to come first, so that the state is applied to the present
        // selection.
        TFormHelpFileInfos* window = GetFormHelpFileInfos();
        window->SetFileState(digit);
        window->DoApply();
        return true;
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_F) {
        StateSearchPending = true;
        return true;
    }
    // True for Ctrl alone. Ctrl with Shift or Alt does not count, so the cases below leave such
    // combinations to the view.
    const bool ctrl = mods == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Backspace:
        if (mods != Qt::NoModifier) return false;
        SelectParent();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ctrl)
            ShowFileInfoWindow();
        else if (mods == Qt::NoModifier)
            RunTreeCommand(QStringLiteral("ActionCtrlEdit"));
        else
            return false;
        return true;
    case Qt::Key_Delete:
        if (mods != Qt::NoModifier) return false;
        RunTreeCommand(QStringLiteral("ActionCtrlDelFile"));
        return true;
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_F:
    case Qt::Key_N:
    case Qt::Key_Q:
        // Letters without Ctrl go back to the view, whose search by typed letters would otherwise
        // lose C, V, F, N and Q.
        if (!ctrl) return false;
        if (key == Qt::Key_F) {
            FFormFindDialog->show();
            FFormFindDialog->raise();
        } else {
            RunTreeCommand(QLatin1String(key == Qt::Key_C   ? "ActionCtrlCopyFileName"
                                         : key == Qt::Key_V ? "ActionCtrlPasteFileName"
                                         : key == Qt::Key_N ? "ActionCtrlNew"
                                                            : "ActionCtrlBrowse"));
        }
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        // Only the Ctrl bit is tested, because on some layouts the plus sign itself needs Shift
        // and an exact comparison would then fail.
        if (!(mods & Qt::ControlModifier)) return false;
        if (key == Qt::Key_Plus)
            ATree->expandAll();
        else
            ATree->collapseAll();
        return true;
    default:
        return false;
    }
}

// ---- Bookmarks ----

QTreeView* TFormHelpProject::TreeByName(const QString& ATreeName) const {
    for (QTreeView* tree : Trees())
        if (tree->objectName() == ATreeName) return tree;
    return nullptr;
}

QModelIndex TFormHelpProject::BookmarkNode(const QTreeView* ATree, int ASlot) const {
    const auto found = FBookmarkNodes.constFind(ATree);
    if (found == FBookmarkNodes.cend() || ASlot < 0 || ASlot >= found->size()) return {};
    return (*found)[ASlot];
}

// Compares by first column, so it answers alike for each cell of a row. If a node holds several
// slots the lowest is returned, and the delegate shows that number.
int TFormHelpProject::BookmarkSlotOf(const QTreeView* ATree, const QModelIndex& ANode) const {
    const auto found = FBookmarkNodes.constFind(ATree);
    if (found == FBookmarkNodes.cend() || !ANode.isValid()) return -1;
    const QModelIndex node = ANode.siblingAtColumn(0);
    for (int slot = 0; slot < found->size(); ++slot)
        if ((*found)[slot].isValid() && QModelIndex((*found)[slot]) == node) return slot;
    return -1;
}

// Rebuilds the links from slot to node out of the stored idents. It is needed after a tree has
// been refilled, because the persistent indexes of the old nodes are then invalid. A slot whose
// ident is not found stays without a node, but its stored text is kept and can match again at a
// later filling.
void TFormHelpProject::RelinkBookmarks(QTreeView* ATree) {
    QList<QPersistentModelIndex>& nodes = FBookmarkNodes[ATree];
    // All ten slots start out invalid, so nothing of the earlier links survives, even when there
    // is no stored list.
    nodes = QList<QPersistentModelIndex>(10);
    TStringList* marks = GetBookmarks(ATree->objectName());
    if (!marks) return;
    THelpTreeModel* model = ModelOf(ATree);
    const QModelIndexList all = model->AllNodes();
    for (int slot = 0; slot < marks->Count() && slot < 10; ++slot) {
        const QString ident = marks->Strings(slot);
        if (ident.isEmpty() || ident == UHelpFileList::cNotAssigned) continue;
        for (const QModelIndex& node : all) {
            if (model->Data(node)->Ident == ident) {
                nodes[slot] = node;
                break;
            }
        }
    }
    ATree->viewport()->update();
}

void TFormHelpProject::ToggleBookmark(const QString& ATreeName, int ASlot) {
    QTreeView* tree = TreeByName(ATreeName);
    TStringList* marks = GetBookmarks(ATreeName);
    if (!tree || !marks || ASlot < 0 || ASlot >= 10) return;
    // Fills the list up to the wanted slot: setting slot 3 in an empty list adds four unassigned
    // entries, of which the last is then overwritten.
    while (marks->Count() <= ASlot)
        marks->Add(UHelpFileList::cNotAssigned);
    QList<QPersistentModelIndex>& nodes = FBookmarkNodes[tree];
    if (nodes.size() < 10) nodes.resize(10);
    const QModelIndex focused = tree->currentIndex().siblingAtColumn(0);
    const TCtrlData* d = ModelOf(tree)->Data(focused);
    if (!d) return;
    // The same digit on the same node removes the mark; on another node it moves the mark there.
    // Stored ident and node link are always changed as a pair, since the first feeds
    // RelinkBookmarks and the second the painting and jumping.
    if (nodes[ASlot].isValid() && QModelIndex(nodes[ASlot]) == focused) {
        marks->Put(ASlot, UHelpFileList::cNotAssigned);
        nodes[ASlot] = QPersistentModelIndex();
    } else {
        marks->Put(ASlot, d->Ident);
        nodes[ASlot] = focused;
    }
    tree->viewport()->update();
}

void TFormHelpProject::JumpToBookmark(const QString& ATreeName, int ASlot) {
    QTreeView* tree = TreeByName(ATreeName);
    if (!tree || ASlot < 0 || ASlot >= 10) return;
    const QModelIndex node = BookmarkNode(tree, ASlot);
    if (node.isValid()) FocusOnly(tree, node);
}

// ---- Navigation ----

namespace {

// From the focused node forward or back to the first node that matches,
// stopping at the end; invalid when none.
template <typename Fn>
QModelIndex NextMatch(const THelpTreeModel& AModel, const QModelIndex& AFrom, bool AForward,
                      Fn&& AMatches) {
    // The order is that of AllNodes. The focused node itself is not tested, so with focus on
    // position 4 the search begins at 5 or at 3. Without a focused node there is no result.
    const QModelIndexList nodes = AModel.AllNodes();
    const qsizetype from = nodes.indexOf(AFrom.siblingAtColumn(0));
    if (from < 0) return {};
    for (qsizetype i = from + (AForward ? 1 : -1); i >= 0 && i < nodes.size();
         i += AForward ? 1 : -1)
        if (AMatches(*AModel.Data(nodes[i]))) return nodes[i];
    return {};
}

} // namespace

void TFormHelpProject::NextStateControl(bool AForward) {
    QTreeView* tree = GetActTree();
    THelpTreeModel* model = ModelOf(tree);
    const TCtrlData* d = model ? model->Data(tree->currentIndex()) : nullptr;
    if (!d) return;
    // The wanted state is that of the focused node, so from a node with state 0 the move goes to
    // the next one without a recorded state. Headings also report 0 and are therefore excluded
    // explicitly below.
    const int state = FileStateOfNode(*d);
    const QModelIndex found = NextMatch(*model, tree->currentIndex(), AForward,
                                        [&](const TCtrlData& AData) {
                                            return !IsHeading(&AData) &&
                                                   FileStateOfNode(AData) == state;
                                        });
    if (!found.isValid()) return;
    FocusOnly(tree, found);
    RunTreeCommand(QStringLiteral("RefreshFileInfos"));
}

void TFormHelpProject::NextParamControl(bool AForward) {
    QTreeView* tree = GetActTree();
    THelpTreeModel* model = ModelOf(tree);
    const TCtrlData* d = model ? model->Data(tree->currentIndex()) : nullptr;
    // The move needs a control with a parameter name; two controls without one would otherwise
    // count as related because both names are empty.
    if (!d || !d->WinControl) return;
    const QString item = ItemControls::ItemNameOfControl(d->WinControl.data());
    if (item.isEmpty()) return;
    const QModelIndex found =
        NextMatch(*model, tree->currentIndex(), AForward, [&](const TCtrlData& AData) {
            return AData.WinControl &&
                   ItemControls::ItemNameOfControl(AData.WinControl.data()) == item;
        });
    if (!found.isValid()) return;
    FocusOnly(tree, found);
    RunTreeCommand(QStringLiteral("RefreshFileInfos"));
}

void TFormHelpProject::SelectParent() {
    QTreeView* tree = GetActTree();
    if (!tree) return;
    const QModelIndex focused = tree->currentIndex().siblingAtColumn(0);
    const QModelIndex parent = focused.parent();
    if (!parent.isValid()) return;
    // Removes only the focused node from the selection and adds the parent, so other selected
    // nodes remain. That is why FocusOnly, which clears everything, is not used here.
    tree->selectionModel()->select(focused,
                                   QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    tree->selectionModel()->setCurrentIndex(
        parent, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    tree->scrollTo(parent);
}

// ---- Context menu ----

QList<TFormHelpProject::TTreeOccurrence> TFormHelpProject::TreeOccurrences(int AKind) const {
    QList<TTreeOccurrence> list;
    QTreeView* tree = GetActTree();
    THelpTreeModel* model = ModelOf(tree);
    const QModelIndex focused = tree ? tree->currentIndex().siblingAtColumn(0) : QModelIndex();
    const TCtrlData* d = model ? model->Data(focused) : nullptr;
    if (!d) return list;
    const QString project = FHlpProj ? FHlpProj->ProjectName() : QString();
    const QString item = d->WinControl ? ItemControls::ItemNameOfControl(d->WinControl.data())
                                       : QString();
    // Includes the automatic file, so nodes that would share a page are found even before one of
    // them has a file assigned.
    const QString file = RelFileOf(*d, project);
    THelpTreeModel* ctrls = ModelOf(VSTreeCtrls);
    for (const QModelIndex& node : ctrls->AllNodes()) {
        const TCtrlData* other = ctrls->Data(node);
        bool same = false;
        if (AKind == 0)
            same = d->WinControl && other->WinControl.data() == d->WinControl.data();
        else if (AKind == 1)
            same = !item.isEmpty() && other->WinControl &&
                   ItemControls::ItemNameOfControl(other->WinControl.data()) == item;
        else
            same = !file.isEmpty() && !IsHeading(other) &&
                   RelFileOf(*other, project).compare(file, Qt::CaseInsensitive) == 0;
        if (!same) continue;
        QStringList path;
        // Walks up to the root and puts each caption in front, giving texts like "Dialog | Page |
        // Field" that tell equal captions apart.
        for (QModelIndex up = node; up.isValid(); up = up.parent())
            path.prepend(ctrls->Data(up)->Caption);
        list << TTreeOccurrence{path.join(QStringLiteral(" | ")), node,
                                tree == VSTreeCtrls && node == focused};
    }
    return list;
}

void TFormHelpProject::FillTreeContextMenu(QMenu* AMenu) {
    static const std::array<const char*, 3> captions{
        "Vorkommen dieser Control", "Vorkommen dieses Parameters", "Vorkommen dieser Datei"};
    // The kind is both the index of the caption and the argument of TreeOccurrences, so the two
    // orders must match. A submenu without hits stays in the menu but is disabled.
    for (int kind = 0; kind < 3; ++kind) {
        QMenu* sub = AMenu->addMenu(Tr(captions[size_t(kind)]));
        const QList<TTreeOccurrence> entries = TreeOccurrences(kind);
        sub->setEnabled(!entries.isEmpty());
        for (const TTreeOccurrence& entry : entries) {
            QAction* action = sub->addAction(entry.Text);
            action->setCheckable(true);
            action->setChecked(entry.Checked);
            // Each action keeps a persistent index, because the tree may change while the menu is
            // open; if the node has gone, the action does nothing.
            const QPersistentModelIndex node = entry.Node;
            connect(action, &QAction::triggered, this, [this, node] {
                if (!node.isValid()) return;
                // The page is changed first, since the hit lies in the tree of page 0 even when
                // the menu was opened on another one.
                cxPageControlCat->setCurrentIndex(0);
                FocusOnly(VSTreeCtrls, node);
            });
        }
    }
}

// ---- Search ----

bool TFormHelpProject::SearchTree() {
    QTreeView* tree = GetActTree();
    THelpTreeModel* model = ModelOf(tree);
    const QString text = FFormFindDialog->SearchString();
    if (!model || text.isEmpty()) return false;
    const bool forward = FFormFindDialog->GoForeward();
    const bool wantCase = FFormFindDialog->WantCase();
    const QModelIndexList nodes = model->AllNodes();
    if (nodes.isEmpty()) return false;
    const qsizetype focused = nodes.indexOf(tree->currentIndex().siblingAtColumn(0));
    // Without focus the start lies just outside the list, -1 going forward and the size going
    // back, so the first step lands on the first or the last node. With focus the search begins at
    // its neighbour. It stops at the end of the list without starting over.
    const qsizetype start = focused < 0 ? (forward ? -1 : nodes.size()) : focused;
    for (qsizetype i = start + (forward ? 1 : -1); i >= 0 && i < nodes.size() && i != focused;
         i += forward ? 1 : -1) {
        const TCtrlData& d = *model->Data(nodes[i]);
        // Only the fields ticked in the dialog are collected. Their order decides which one the
        // status line names when several match, and with none ticked the search ends in the "not
        // found" message.
        QStringList fields;
        if (FFormFindDialog->FindTitle()) fields << d.Caption;
        if (FFormFindDialog->FindCalcItemName() && d.WinControl)
            fields << ItemControls::ItemNameOfControl(d.WinControl.data());
        if (FFormFindDialog->FindFileName()) fields << d.FileName;
        if (FFormFindDialog->FindControlName() && d.WinControl)
            fields << d.WinControl->objectName();
        for (const QString& field : fields) {
            // PosText counts from 1, so a value above 0 is a hit.
            if (StrFunc::PosText(text, field, wantCase) > 0) {
                FocusOnly(tree, nodes[i]);
                StatusPanel1->setText(Tr("Gefunden") + QStringLiteral(": \"") + field + u'"');
                return true;
            }
        }
    }
    YRKComCtrls::YRKMessageDlg(Tr("Text nicht gefunden!"), mtInformation, TMsgDlgButtons{mbOK},
                               0);
    return false;
}

// ---- Action states ----

TFormHelpProject::TTreeActionStates
TFormHelpProject::TreeActionStates(const QTreeView* ATree) const {
    TTreeActionStates s;
    THelpTreeModel* model = ModelOf(ATree);
    if (!model) return s;
    const QModelIndexList nodes = SelectedAndFocused(ATree);
    const bool exists = !nodes.isEmpty();
    const QModelIndex firstTop = model->index(0, 0);
    // The first top node takes part in choosing and creating a file, but its presence in the
    // selection switches off editing and copying the file name.
    const bool firstTopUsed = firstTop.isValid() && nodes.contains(firstTop);
    bool heading = false, anyFile = false;
    for (const QModelIndex& node : nodes) {
        const TCtrlData* d = model->Data(node);
        // One heading among the nodes is enough to switch off the file commands for the whole
        // selection, while a single node with a file is enough for deleting: of two nodes, one
        // with a file and one without, DelFile is on; add a heading and it is off.
        heading = heading || IsHeading(d);
        anyFile = anyFile || !d->FileName.isEmpty();
    }
    const bool other = ATree == VSTreeOther;
    s.DelFile = anyFile && !heading;
    s.Browse = s.New = exists && !heading;
    s.Edit = s.CopyFileName = exists && !firstTopUsed && !heading;
    s.PasteFileName = exists && !heading && !FCopiedFileName.isEmpty();
    // The structure commands follow the rules of the commands themselves.
    s.Del = CanDeleteNodes(ATree);
    s.Split = CanSplitNodes(ATree);
    s.NewEntry = s.ImportForm = other;
    s.EditEntry = CanEditEntry(ATree);
    s.EntryUp = CanMoveEntry(ATree, true);
    s.EntryDown = CanMoveEntry(ATree, false);
    return s;
}

void TFormHelpProject::RefreshTreeActions(QTreeView* ATree) {
    const TTreeActionStates s = TreeActionStates(ATree);
    const std::initializer_list<std::pair<const char*, bool>> states{
        {"ActionCtrlDelFile", s.DelFile},
        {"ActionCtrlBrowse", s.Browse},
        {"ActionCtrlNew", s.New},
        {"ActionCtrlEdit", s.Edit},
        {"ActionCtrlCopyFileName", s.CopyFileName},
        {"ActionCtrlPasteFileName", s.PasteFileName},
        {"ActionCtrlAddInfos", true},
    };
    // Every action carrying the name is set, not just the first. The states reach beyond menus and
    // bars, because RunTreeCommand does not trigger a disabled action: the cell buttons and the
    // tree's keys are held back by them as well.
    for (const auto& [name, enabled] : states)
        for (QAction* action : findChildren<QAction*>(QLatin1String(name)))
            action->setEnabled(enabled);
    RefreshStructureActions();
}
