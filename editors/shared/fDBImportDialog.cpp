/*
 * Shows a table of the caller as a tree with check boxes and writes ticks back into it.
 * TDBImportTreeModel copies keys, names and parent links into nodes but stores no ticks; it looks
 * them up through a cloned cursor when the view asks. A click or the space key reaches the model's
 * setData, which hands over to SetRowChecked of the dialog; that writes the field and lets
 * TicksChanged redraw the boxes. SelectAll and SelectNone end in the same redraw by way of
 * SetAllRows. New or renamed rows show up only after RefreshTree, since names are copied.
 */
#include "editors/shared/fDBImportDialog.h"

#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <vector>

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// How many characters of a name the tree shows.
constexpr int cNameLength = 30;

const QString cKey = QStringLiteral("SeriesID");
const QString cName = QStringLiteral("SeriesName");
const QString cParent = QStringLiteral("Parent");
const QString cImport = QStringLiteral("Import");

// A missing field and a null both count as not ticked, so a row whose Import was never set shows
// an empty box.
bool Ticked(TField* Field) {
    return Field && !Field->IsNull() && Field->AsBoolean();
}

} // namespace

// The two-level tree over the caller's table: manufacturer rows (empty
// "Parent") at the top, each series below the row whose key it names, names
// ascending. The ticks are read from the table each time they are drawn.
class TDBImportTreeModel : public QAbstractItemModel {
public:
    // The dialog is the QObject parent, which deletes the model, and also the target to which
    // setData passes ticks.
    explicit TDBImportTreeModel(TFormDBImportDialog* Dialog)
        : QAbstractItemModel(Dialog), fDialog(Dialog) {}

    // Works in two passes because a series may come before its manufacturer in the table: the
    // first copies the rows, the second links them. Without a table, or with a closed one, the
    // tree is left empty. Indexes handed out earlier carry positions in fNodes and lose their
    // meaning here; the model reset makes the view drop them.
    void Rebuild(TClientDataSet* Table) {
        beginResetModel();
        fNodes.clear();
        fTop.clear();
        fReader.Close();
        if (Table && Table->Active()) {
            // The clone shares the records but has its own position. Its filter is switched off so
            // that rows hidden by a filter of the caller are read too. It stays open afterwards
            // because Checked needs it.
            fReader.CloneCursor(Table, true);
            fReader.SetFiltered(false);
            std::vector<std::pair<int, QString>> parents;
            for (fReader.First(); !fReader.Eof(); fReader.Next()) {
                TNode n;
                n.Key = fReader.FieldByName(cKey)->AsInteger();
                n.Name = fReader.FieldByName(cName)->AsString();
                fNodes.push_back(n);
                // The link is kept as a position, not as a pointer, since push_back may move the
                // nodes in memory.
                parents.emplace_back(int(fNodes.size()) - 1,
                                     fReader.FieldByName(cParent)->AsString().trimmed());
            }
            for (const auto& [index, parent] : parents) {
                if (parent.isEmpty()) {
                    fTop.push_back(index);
                    continue;
                }
                bool ok = false;
                const int key = parent.toInt(&ok);
                // The row itself is excluded: a row of key 5 with Parent "5" goes to the top
                // instead of becoming its own child. Text that is no number leaves ok false and
                // matches nothing. Among duplicate keys the first other row wins.
                const auto owner = std::find_if(fNodes.begin(), fNodes.end(), [&](const TNode& N) {
                    return ok && N.Key == key && &N != &fNodes[index];
                });
                // A series whose manufacturer row is missing is shown at the top.
                if (owner == fNodes.end()) {
                    fTop.push_back(index);
                    continue;
                }
                const int o = int(owner - fNodes.begin());
                fNodes[index].Parent = o;
                fNodes[o].Children.push_back(index);
            }
            // Equal names fall back to the key: two rows named "A" with keys 12 and 7 stand as 7,
            // 12 whatever their order in the table.
            const auto byName = [this](int A, int B) {
                const int c = fNodes[A].Name.localeAwareCompare(fNodes[B].Name);
                return c != 0 ? c < 0 : fNodes[A].Key < fNodes[B].Key;
            };
            std::stable_sort(fTop.begin(), fTop.end(), byName);
            for (TNode& n : fNodes)
                std::stable_sort(n.Children.begin(), n.Children.end(), byName);
        }
        endResetModel();
    }

    // Everything is drawn anew (after ticks were written into the table).
    void TicksChanged() {
        if (fNodes.empty()) return;
        // One dataChanged signal may cover only rows with a common parent, so each group of
        // siblings is announced separately and the lambda calls itself through Self for the rows
        // below. It names column 1 alone, because ticks do not alter the name column.
        const auto changed = [this](const QModelIndex& Parent, const auto& Self) -> void {
            const int rows = rowCount(Parent);
            if (rows == 0) return;
            emit dataChanged(index(0, 1, Parent), index(rows - 1, 1, Parent), {Qt::CheckStateRole});
            for (int r = 0; r < rows; ++r)
                Self(index(r, 0, Parent), Self);
        };
        changed(QModelIndex(), changed);
    }

    QModelIndex IndexOfKey(int Key, int Column = 0) const {
        for (int i = 0; i < int(fNodes.size()); ++i)
            if (fNodes[i].Key == Key) return IndexOfNode(i, Column);
        return {};
    }
    // Gives -1 for an invalid index. The table key, unlike the node position inside the index,
    // stays usable after a Rebuild.
    int KeyOf(const QModelIndex& Index) const {
        return Index.isValid() ? fNodes[Node(Index)].Key : -1;
    }

    // The internal id of an index is its node's position in fNodes, the same for both columns of a
    // row. Node reads it back, which is how parent, data and KeyOf get from an index to their row.
    QModelIndex index(int Row, int Column, const QModelIndex& Parent = {}) const override {
        const std::vector<int>& list = Parent.isValid() ? fNodes[Node(Parent)].Children : fTop;
        if (Row < 0 || Row >= int(list.size()) || Column < 0 || Column > 1) return {};
        return createIndex(Row, Column, quintptr(list[Row]));
    }
    QModelIndex parent(const QModelIndex& Child) const override {
        if (!Child.isValid()) return {};
        const int p = fNodes[Node(Child)].Parent;
        return p < 0 ? QModelIndex() : IndexOfNode(p, 0);
    }
    int rowCount(const QModelIndex& Parent = {}) const override {
        if (!Parent.isValid()) return int(fTop.size());
        // Children hang on column 0 alone, as is usual in Qt models and in line with parent, which
        // returns indexes of column 0.
        if (Parent.column() != 0) return 0;
        return int(fNodes[Node(Parent)].Children.size());
    }
    int columnCount(const QModelIndex& = {}) const override { return 2; }

    // A name of 30 characters is shown whole; one of 31 loses its last character and gets the full
    // name as tooltip. Column 1 answers only the check state, so it has a box and no text.
    QVariant data(const QModelIndex& Index, int Role) const override {
        if (!Index.isValid()) return {};
        const TNode& n = fNodes[Node(Index)];
        if (Index.column() == 0) {
            if (Role == Qt::DisplayRole) return n.Name.left(cNameLength);
            if (Role == Qt::ToolTipRole && n.Name.size() > cNameLength) return n.Name;
            return {};
        }
        if (Role == Qt::CheckStateRole) return Checked(n.Key) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    // Emits no dataChanged itself: SetRowChecked calls TicksChanged after writing, and that also
    // covers the series which a manufacturer's tick changes.
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override {
        if (!Index.isValid() || Index.column() != 1 || Role != Qt::CheckStateRole) return false;
        fDialog->SetRowChecked(KeyOf(Index), Value.toInt() == Qt::Checked);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& Index) const override {
        if (!Index.isValid()) return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Without this flag the view's delegate ignores clicks on the box.
        if (Index.column() == 1) f |= Qt::ItemIsUserCheckable;
        return f;
    }
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override {
        if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole) return {};
        return Section == 0 ? fNameCaption : fCheckCaption;
    }
    void SetCaptions(const QString& Name, const QString& Check) {
        fNameCaption = Name;
        fCheckCaption = Check;
        emit headerDataChanged(Qt::Horizontal, 0, 1);
    }

    // Locate moves fReader, while data, which calls this, is const in Qt's interface; hence the
    // const_cast. A closed reader or an unknown key counts as not ticked.
    bool Checked(int Key) const {
        auto& reader = const_cast<TClientDataSet&>(fReader);
        if (!reader.Active() || !reader.Locate(cKey, Key)) return false;
        return Ticked(reader.FieldByName(cImport));
    }

private:
    // Parent and Children hold positions in fNodes, not table keys. Parent is -1 for a row at the
    // top, whose position is then listed in fTop.
    struct TNode {
        int Key = 0;
        QString Name;
        int Parent = -1;
        std::vector<int> Children;
    };
    static int Node(const QModelIndex& Index) { return int(Index.internalId()); }
    // An index needs the row number among its siblings, which is not stored, so the node is
    // searched in the list holding it. Rebuild puts each node into exactly one list, either fTop
    // or the Children of its parent, so the search finds it.
    QModelIndex IndexOfNode(int Node, int Column) const {
        const int p = fNodes[Node].Parent;
        const std::vector<int>& list = p < 0 ? fTop : fNodes[p].Children;
        const auto at = std::find(list.begin(), list.end(), Node);
        return createIndex(int(at - list.begin()), Column, quintptr(Node));
    }

    TFormDBImportDialog* fDialog;
    std::vector<TNode> fNodes;
    std::vector<int> fTop;
    // A cursor of its own, so that drawing never moves the caller's.
    TClientDataSet fReader;
    QString fNameCaption;
    QString fCheckCaption;
};

namespace {

// The space key ticks the current row whichever column holds the focus; a
// click is written into the table at once (the model writes through).
class TImportTreeView : public QTreeView {
public:
    using QTreeView::QTreeView;

protected:
    void keyPressEvent(QKeyEvent* Event) override {
        if (Event->key() == Qt::Key_Space && Event->modifiers() == Qt::NoModifier &&
            currentIndex().isValid()) {
            // The box sits in column 1, so the sibling there is toggled even when the current
            // index is in the name column. Space together with a modifier key goes on to
            // QTreeView.
            const QModelIndex check = currentIndex().siblingAtColumn(1);
            const bool ticked = check.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            model()->setData(check, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            Event->accept();
            return;
        }
        QTreeView::keyPressEvent(Event);
    }
};

} // namespace

TFormDBImportDialog::TFormDBImportDialog(QWidget* AOwner) : TFormFluvon(AOwner) {
    setObjectName(QStringLiteral("FormDBImportDialog"));
    setWindowTitle(T(u"Ventilbaureihen auswaehlen"));
    setMinimumSize(389, 381);
    resize(389, 553);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ActionSelectAll = new QAction(style()->standardIcon(QStyle::SP_DialogApplyButton),
                                  T(u"Alle auswaehlen"), this);
    ActionSelectAll->setObjectName(QStringLiteral("ActionSelectAll"));
    ActionSelectAll->setToolTip(T(u"Alle Baureihen auswaehlen"));
    connect(ActionSelectAll, &QAction::triggered, this, [this] { SelectAll(); });
    ActionSelectNone = new QAction(style()->standardIcon(QStyle::SP_DialogDiscardButton),
                                   T(u"Keine auswaehlen"), this);
    ActionSelectNone->setObjectName(QStringLiteral("ActionSelectNone"));
    ActionSelectNone->setToolTip(T(u"Keine Baureihe auswaehlen"));
    connect(ActionSelectNone, &QAction::triggered, this, [this] { SelectNone(); });

    Toolbar = new QToolBar(T(u"Werkzeugleiste"), this);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    Toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Toolbar->addActions({ActionSelectAll, ActionSelectNone});
    layout->addWidget(Toolbar);

    dxDBTreeList1 = new TImportTreeView(this);
    dxDBTreeList1->setObjectName(QStringLiteral("dxDBTreeList1"));
    TreeModel = new TDBImportTreeModel(this);
    TreeModel->SetCaptions(T(u"Baureihe"), QString());
    dxDBTreeList1->setModel(TreeModel);
    // This rules out text editors only. A click on a box is handled by the delegate before the
    // triggers are looked at, and so still reaches setData.
    dxDBTreeList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dxDBTreeList1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Lets the view measure one row and reuse its height for the others, which fits rows of a
    // single line.
    dxDBTreeList1->setUniformRowHeights(true);
    dxDBTreeList1->setAlternatingRowColors(true);
    // Odd rows light yellow, even rows a paler one.
    QPalette stripes = dxDBTreeList1->palette();
    stripes.setColor(QPalette::Base, QColor(255, 255, 192));
    stripes.setColor(QPalette::AlternateBase, QColor(255, 255, 232));
    stripes.setColor(QPalette::Text, Qt::black);
    dxDBTreeList1->setPalette(stripes);
    // The name column takes the width left over by the 90 pixels of the box column. A stretched
    // last section would widen the box column instead.
    dxDBTreeList1->header()->setStretchLastSection(false);
    dxDBTreeList1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    dxDBTreeList1->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    dxDBTreeList1->header()->resizeSection(1, 90);
    dxDBTreeList1->header()->setSectionsMovable(false);
    // Under this policy the view builds its context menu from its own action list, so the two
    // actions are added to the view as well as to the toolbar.
    dxDBTreeList1->setContextMenuPolicy(Qt::ActionsContextMenu);
    dxDBTreeList1->addActions({ActionSelectAll, ActionSelectNone});
    layout->addWidget(dxDBTreeList1, 1);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("PanelBottom"));
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(8, 6, 8, 8);
    buttons->addStretch(1);
    ButtonOk = new QPushButton(T(u"OK"), bottom);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonOk->setAutoDefault(true);
    ButtonCancel = new QPushButton(T(u"Abbrechen"), bottom);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Focus on this button must not make it the default one; ButtonOk keeps that role.
    ButtonCancel->setAutoDefault(false);
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    layout->addWidget(bottom);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(dxDBTreeList1, ButtonOk);
    setTabOrder(ButtonOk, ButtonCancel);
    dxDBTreeList1->setFocus();
}

TFormDBImportDialog::~TFormDBImportDialog() {
    // View and model are both children of the dialog and are deleted by the base class. Detaching
    // them here, while both still exist, keeps the view from dealing with a model that is being
    // torn down.
    dxDBTreeList1->setModel(nullptr);
}

void TFormDBImportDialog::SetTreeCds(TClientDataSet* Value) {
    fTreeCds = Value;
    RefreshTree();
}

// The model reset in Rebuild folds the tree and clears the current row, so both are set up again.
// The first top row becomes current, which gives the space key something to act on at once.
void TFormDBImportDialog::RefreshTree() {
    TreeModel->Rebuild(fTreeCds);
    dxDBTreeList1->expandAll();
    if (TreeModel->rowCount() > 0) dxDBTreeList1->setCurrentIndex(TreeModel->index(0, 0));
}

void TFormDBImportDialog::SetImportCaption(const QString& Value) {
    fImportCaption = Value;
    TreeModel->SetCaptions(T(u"Baureihe"), Value);
}

void TFormDBImportDialog::SelectAll() {
    SetAllRows(true);
}

void TFormDBImportDialog::SelectNone() {
    SetAllRows(false);
}

// Walks the table, not the tree, and posts row by row. If a row fails, its pending edit is
// dropped, rows already posted keep the new value, and the exception goes on to the caller.
void TFormDBImportDialog::SetAllRows(bool Value) {
    if (!fTreeCds || !fTreeCds->Active()) return;
    TClientDataSet& t = *fTreeCds;
    // Bound controls would otherwise follow the cursor through every row. The call needs its
    // matching EnableControls, which is why the failing path has one too.
    t.DisableControls();
    try {
        for (t.First(); !t.Eof(); t.Next()) {
            t.Edit();
            t.FieldByName(cImport)->SetAsBoolean(Value);
            t.Post();
        }
    } catch (const std::exception&) {
        if (t.State() != dsBrowse) t.Cancel();
        t.EnableControls();
        TreeModel->TicksChanged();
        throw;
    }
    t.EnableControls();
    TreeModel->TicksChanged();
}

// For a key that is not in the table Checked answers false, and SetRowChecked then finds no row
// and changes nothing.
void TFormDBImportDialog::ToggleRow(int SeriesID) {
    SetRowChecked(SeriesID, !TreeModel->Checked(SeriesID));
}

void TFormDBImportDialog::SetRowChecked(int SeriesID, bool Checked) {
    if (!fTreeCds || !fTreeCds->Active()) return;
    TClientDataSet& t = *fTreeCds;
    // Settles an edit still open on the current row before Locate moves the cursor.
    t.CheckBrowseMode();
    if (!t.Locate(cKey, SeriesID)) return;
    const auto write = [&t](bool Value) {
        t.Edit();
        t.FieldByName(cImport)->SetAsBoolean(Value);
        t.Post();
    };
    // The Parent text decides, not the place in the tree: a series shown at the top because its
    // manufacturer row is missing is still ticked alone.
    if (!t.FieldByName(cParent)->AsString().trimmed().isEmpty()) {
        // A series row: that row alone; its manufacturer is not recomputed.
        write(Checked);
        TreeModel->TicksChanged();
        return;
    }
    // A manufacturer row takes its series along and stays the current row.
    const QString key = t.FieldByName(cKey)->AsString();
    t.DisableControls();
    try {
        write(Checked);
        // Parent holds text, so the key is compared as text as well: ticking the manufacturer of
        // key 7 takes along rows whose trimmed Parent is "7".
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName(cParent)->AsString().trimmed() == key) write(Checked);
        // The loop ends behind the last row; this brings the cursor back to the manufacturer.
        t.Locate(cKey, SeriesID);
    } catch (const std::exception&) {
        if (t.State() != dsBrowse) t.Cancel();
        t.EnableControls();
        TreeModel->TicksChanged();
        throw;
    }
    t.EnableControls();
    TreeModel->TicksChanged();
    const QModelIndex current = TreeModel->IndexOfKey(SeriesID, 0);
    // Compared in column 0, so a focus already in the box column of this row is left where it is.
    if (current.isValid() && dxDBTreeList1->currentIndex().siblingAtColumn(0) != current)
        dxDBTreeList1->setCurrentIndex(current);
}
