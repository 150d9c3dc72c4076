/*
 * Edits the material list on an in-memory copy and touches the database only after OK has passed
 * the checks. LoadList fills the copy, and the grid model shows it with one extra row at the end,
 * whose typed text PostNewRow turns into a record. Ids are settled in the copy's BeforePost
 * handler. On OK, done() calls CheckAndWriteBack, which refuses blank or repeated names and
 * otherwise lets WriteBack replace the stored materials and drop assignments whose material is
 * gone.
 */
#include "editors/SafetyValveDbEditor/fEditMaterialList.h"

#include "base/controls/DBGridModel.h"
#include "base/forms/YRKComCtrls.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/database/DMSiVDB.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// These are model columns in the order of the AddColumn calls, not positions on screen: the header
// may show English first. Code that needs the first visible column asks LeftmostColumn.
constexpr int cColumnId = 0;
constexpr int cColumnGerman = 1;
constexpr int cColumnEnglish = 2;

// The same field name serves the stored materials, the copy and the assignments in SIVMatCross.
const QString& IdField() {
    static const QString name = QStringLiteral("MaterialId");
    return name;
}

TDataModuleSIVDB* SIVDB() {
    return DMSiVDB::DataModuleSIVDB();
}

QString Name(TDataSet* DataSet, int Column) {
    return DataSet
        ->FieldByName(Column == cColumnGerman ? QStringLiteral("GermanName")
                                              : QStringLiteral("EnglishName"))
        ->AsString();
}

} // namespace

// The materials of the copy, then the row into which a new material is
// typed. What is typed there waits until the row is left or Enter is
// pressed, and then becomes a record of the copy.
class TMaterialListModel : public TDBGridModel {
public:
    explicit TMaterialListModel(TFormEditMaterialList* Form) : TDBGridModel(Form), fForm(Form) {}

    // Calls the base rowCount by name, because the override below counts one more. With 5 records,
    // rows 0 to 4 are records, row 5 is the new row and rowCount() is 6.
    int NewRow() const { return TDBGridModel::rowCount(); }
    bool IsNewRow(int Row) const { return Row == NewRow(); }
    bool HasPending() const { return !fPending[0].isEmpty() || !fPending[1].isEmpty(); }
    const QString& Pending(int Column) const { return fPending[Column == cColumnGerman ? 0 : 1]; }
    void ClearPending() {
        fPending[0].clear();
        fPending[1].clear();
        // Reports the whole row as changed, since the hint can reappear in a different cell from
        // the one whose text was cleared.
        emit dataChanged(index(NewRow(), 0), index(NewRow(), cColumnEnglish), {});
    }

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override {
        return Parent.isValid() ? 0 : TDBGridModel::rowCount() + 1;
    }
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override {
        // The new row has no record behind it, so the base class must not be asked for its data.
        if (!Index.isValid() || !IsNewRow(Index.row())) return TDBGridModel::data(Index, Role);
        const bool named = Index.column() == cColumnGerman || Index.column() == cColumnEnglish;
        // The hint stands in the first visible column and only while both names are empty; typing
        // into either cell removes it.
        const bool hint = !HasPending() && Index.column() == fForm->LeftmostColumn();
        switch (Role) {
        case Qt::DisplayRole:
            if (hint) return TFormEditMaterialList::NewItemRowText();
            return named ? QVariant(Pending(Index.column())) : QVariant(QString());
        // Gives the editor the pending text and never the hint, so an empty cell opens empty.
        case Qt::EditRole:
            return named ? QVariant(Pending(Index.column())) : QVariant(QString());
        case Qt::ToolTipRole:
            return TFormEditMaterialList::NewItemRowText();
        case Qt::ForegroundRole:
            if (hint) return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
            return {};
        case Qt::FontRole:
            if (hint) {
                QFont font;
                font.setItalic(true);
                return font;
            }
            return {};
        default:
            return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex& Index) const override {
        if (!Index.isValid()) return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled;
        // Decided per column, so the new row can be chosen and edited like the records. The id
        // column, set not to take the focus, is not selectable.
        if (ColumnFocusing(Index.column())) flags |= Qt::ItemIsSelectable;
        if (ColumnEditable(Index.column())) flags |= Qt::ItemIsEditable;
        return flags;
    }
    bool setData(const QModelIndex& Index, const QVariant& Value,
                 int Role = Qt::EditRole) override {
        if (Role != Qt::EditRole || !Index.isValid() || !ColumnEditable(Index.column()))
            return false;
        if (!IsNewRow(Index.row())) return TDBGridModel::setData(Index, Value, Role);
        // Typing here only stores text; PostNewRow makes the record. Because of the trimming, a
        // cell of blanks counts as empty and does not lead to a record.
        fPending[Index.column() == cColumnGerman ? 0 : 1] = Value.toString().trimmed();
        emit dataChanged(index(NewRow(), 0), index(NewRow(), cColumnEnglish), {});
        return true;
    }

private:
    TFormEditMaterialList* fForm;
    // Index 0 is the German name, index 1 the English one.
    QString fPending[2];
};

TFormEditMaterialList::TFormEditMaterialList(QWidget* AOwner)
    : TFormMinMax(AOwner), fList(std::make_unique<TClientDataSet>()) {
    setObjectName(QStringLiteral("FormEditMaterialList"));
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    fList->SetName(QStringLiteral("ClientDataSet1"));
    TFieldDefs& defs = fList->FieldDefs();
    defs.Add(IdField(), ftInteger);
    defs.Add(QStringLiteral("GermanName"), ftWideString, 40);
    defs.Add(QStringLiteral("EnglishName"), ftWideString, 40);
    // Not shown in the grid, but needed in the copy: WriteBack deletes the stored rows and
    // rebuilds them from these fields, so a field left out here would lose its values.
    for (const char* f : {"DIN1092ID", "OtherDINID", "ASME165ID"})
        defs.Add(QLatin1String(f), ftInteger);
    fList->CreateDataSet();
    fList->FieldByName(QStringLiteral("GermanName"))
        ->SetDisplayLabel(QStringLiteral("Deutscher Name"));
    fList->FieldByName(QStringLiteral("EnglishName"))
        ->SetDisplayLabel(QStringLiteral("Englischer Name"));
    // Set before LoadList, so loaded records pass through the handler as well as typed ones.
    fList->BeforePost = [this](TDataSet&) { AssignNewId(); };
    CreateControls();
    LoadList();
}

TFormEditMaterialList::~TFormEditMaterialList() {
    // The model is a child of this form and is deleted by the QObject base destructor, after the
    // member fList is already gone. Detaching it here keeps it from holding a destroyed data set.
    fModel->SetDataSet(nullptr);
}

QString TFormEditMaterialList::NewItemRowText() {
    return T(u"Hier klicken, um ein neues Material zu erfassen");
}

void TFormEditMaterialList::CreateControls() {
    setWindowTitle(T(u"Materialliste bearbeiten"));
    auto* layout = new QVBoxLayout(this);

    fToolBar = new QToolBar(this);
    fToolBar->setObjectName(QStringLiteral("Edit"));
    fToolBar->setWindowTitle(T(u"Edit"));
    const auto make = [this](const char* Name, const char16_t* Caption, const char16_t* Hint,
                             void (TFormEditMaterialList::*Handler)()) {
        auto* action = new QAction(T(Caption), this);
        action->setObjectName(QLatin1String(Name));
        action->setToolTip(T(Hint));
        action->setStatusTip(T(Hint));
        connect(action, &QAction::triggered, this, [this, Handler] { (this->*Handler)(); });
        return action;
    };
    using F = TFormEditMaterialList;
    ActionNew = make("ActionNew", u"Neues Material", u"Einen neues Material hinzufuegen",
                     &F::ActionNewExecute);
    ActionDelete = make("ActionDelete", u"Material loeschen", u"Ausgewaehltes Material loeschen",
                        &F::ActionDeleteExecute);
    ActionCopyToClipboard =
        make("ActionCopyToClipboard", u"Kopieren", u"Liste in die Zwischenablage kopieren",
             &F::ActionCopyToClipboardExecute);
    ActionPasteFromClipboard =
        make("ActionPasteFromClipboard", u"Einfuegen", u"Liste aus der Zwischenablage einfuegen",
             &F::ActionPasteFromClipboardExecute);
    fToolBar->addActions(
        {ActionNew, ActionDelete, ActionCopyToClipboard, ActionPasteFromClipboard});
    layout->addWidget(fToolBar);

    fModel = new TMaterialListModel(this);
    fModel->SetDataSet(fList.get());
    fModel->AddColumn(IdField());
    fModel->AddColumn(QStringLiteral("GermanName"));
    fModel->AddColumn(QStringLiteral("EnglishName"));
    // The id column stays in the model so that the column constants hold, but it is hidden below
    // and cannot take the focus.
    fModel->SetColumnFocusing(cColumnId, false);
    for (int c : {cColumnGerman, cColumnEnglish}) {
        fModel->SetColumnEditable(c, true);
        fModel->SetColumnCaption(
            c, Rtl::Translate(fList->FieldByName(fModel->ColumnFieldName(c))->DisplayLabel()));
    }
    fGrid = new QTableView(this);
    fGrid->setObjectName(QStringLiteral("cxGrid1"));
    fGrid->setModel(fModel);
    fGrid->setColumnHidden(cColumnId, true);
    fGrid->setSortingEnabled(false);
    fGrid->horizontalHeader()->setSectionsClickable(false);
    fGrid->horizontalHeader()->setStretchLastSection(true);
    fGrid->verticalHeader()->hide();
    fGrid->setTabKeyNavigation(true);
    fGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    fGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    fGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Wide enough for a name of 40 characters and for the new row's text.
    const QFontMetrics fm(fGrid->font());
    const int width = std::max({fm.horizontalAdvance(NewItemRowText()) + Scale(24),
                                fm.horizontalAdvance(QString(28, u'M')), Scale(200)});
    for (int c : {cColumnGerman, cColumnEnglish})
        fGrid->setColumnWidth(c, width);
    fGrid->setMinimumWidth(2 * width + Scale(24));
    fGrid->setMinimumHeight(Scale(220));
    fGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* separator = new QAction(fGrid);
    separator->setSeparator(true);
    // The context menu uses the same QAction objects as the tool bar, so UpdateActions enables or
    // disables both at once.
    fGrid->addActions(
        {ActionNew, ActionDelete, separator, ActionCopyToClipboard, ActionPasteFromClipboard});
    fGrid->installEventFilter(this);
    connect(fModel, &QAbstractItemModel::modelReset, this, [this] { UpdateActions(); });
    // A new material becomes a record once its row is left or Enter closes
    // its cell; not while the view is still busy with the cell's editor.
    connect(fGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& Current, const QModelIndex& Previous) {
                // Posts only when the new row is really left. Moving between its two cells, to
                // type the second name, leaves the text pending.
                if (Previous.isValid() && fModel->IsNewRow(Previous.row()) &&
                    !(Current.isValid() && fModel->IsNewRow(Current.row())))
                    QTimer::singleShot(0, this, [this] { PostNewRow(); });
            });
    connect(fGrid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint Hint) {
                // Qt's delegate sends SubmitModelCache for Enter, but EditNextItem for Tab, so
                // tabbing to the other name does not post. If this and the row change both queue a
                // call, the second finds nothing pending and does nothing.
                if (Hint == QAbstractItemDelegate::SubmitModelCache &&
                    fModel->IsNewRow(fGrid->currentIndex().row()))
                    QTimer::singleShot(0, this, [this] { PostNewRow(); });
            });
    layout->addWidget(fGrid, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    fButtonOk = new QPushButton(T(u"OK"), this);
    fButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    // Otherwise an Enter reaching the dialog could press the button, while here Enter moves
    // through the cells.
    fButtonOk->setAutoDefault(false);
    fButtonCancel = new QPushButton(T(u"Abbrechen"), this);
    fButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    fButtonCancel->setAutoDefault(false);
    connect(fButtonOk, &QPushButton::clicked, this, [this] { accept(); });
    connect(fButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
    buttons->addWidget(fButtonOk);
    buttons->addWidget(fButtonCancel);
    layout->addLayout(buttons);
    setTabOrder(fGrid, fButtonOk);
    setTabOrder(fButtonOk, fButtonCancel);
}

void TFormEditMaterialList::LoadList() {
    TClientDataSet source;
    TDataModuleSIVDB* db = SIVDB();
    // With the database table closed, the source stays inactive and the list simply begins empty.
    if (db->SIVMaterial->Active()) source.CloneCursor(db->SIVMaterial, true);
    // Each DisableControls needs its EnableControls, so the catch block below restores it before
    // passing the exception on.
    fList->DisableControls();
    try {
        fList->EmptyDataSet();
        fList->SetIndexFieldNames(IdField());
        if (source.Active()) {
            for (source.First(); !source.Eof(); source.Next()) {
                fList->Append();
                // Values are matched by field name, so the order of the fields in the database
                // table does not matter.
                for (int f = 0; f < fList->FieldCount(); ++f)
                    fList->Fields(f)->SetValue(
                        source.FieldByName(fList->Fields(f)->FieldName())->Value());
                fList->Post();
            }
        }
        // The copy is still sorted by id here, so its last record has the highest one. Ids 1, 2
        // and 7 give 8 as the next; gaps are not filled. The index by name may therefore be set
        // only afterwards.
        fList->Last();
        fNewMatID = fList->IsEmpty() ? 1 : fList->FieldByName(IdField())->AsInteger() + 1;
        // Language number 2 puts German first; every other number puts English first, in the sort
        // order as well as on screen.
        fEnglishFirst = db->LanguageNo() != 2;
        fList->SetIndexFieldNames(fEnglishFirst ? QStringLiteral("EnglishName")
                                                : QStringLiteral("GermanName"));
        fList->First();
    } catch (...) {
        fList->EnableControls();
        throw;
    }
    fList->EnableControls();
    fModel->Refresh();
    // Moves the column on screen only; the model columns keep their numbers. The constructor calls
    // LoadList once, and a second move would swap the columns back.
    if (fEnglishFirst)
        fGrid->horizontalHeader()->moveSection(
            fGrid->horizontalHeader()->visualIndex(cColumnEnglish),
            fGrid->horizontalHeader()->visualIndex(cColumnGerman));
    // In an empty list row 0 is the new row, so the index is valid in that case too.
    fGrid->setCurrentIndex(fModel->index(0, LeftmostColumn()));
    UpdateActions();
}

int TFormEditMaterialList::LeftmostColumn() const {
    return fEnglishFirst ? cColumnEnglish : cColumnGerman;
}

void TFormEditMaterialList::AssignNewId() {
    TField* id = fList->FieldByName(IdField());
    if (id->IsNull()) {
        id->SetAsInteger(fNewMatID++);
        return;
    }
    // An edited record keeps its id; only records being inserted are checked for a clash.
    if (fList->State() != dsInsert) return;
    // An id given by a pasted line must name one material only, and the
    // ids handed out later must stay above it.
    TClientDataSet others;
    // The record being posted is not in the data yet, so the search cannot find the record itself.
    // With 8 as the next id, a pasted 5 that is already taken becomes 8, while a free 20 stays and
    // makes 21 the next.
    others.CloneCursor(fList.get(), true);
    if (others.Locate(IdField(), id->AsInteger()))
        id->SetAsInteger(fNewMatID++);
    else
        fNewMatID = std::max(fNewMatID, id->AsInteger() + 1);
}

void TFormEditMaterialList::UpdateActions() {
    // New and paste are not switched here, as they work on an empty list too.
    const bool rows = fList->Active() && !fList->IsEmpty();
    ActionDelete->setEnabled(rows);
    ActionCopyToClipboard->setEnabled(rows);
}

void TFormEditMaterialList::ShowCurrentRecord(int Column) {
    // Turns the data set's position into a grid row: record 3 is row 2, and with no records the
    // new row is chosen.
    const int row = fList->IsEmpty() ? fModel->NewRow() : fList->RecNo() - 1;
    fGrid->setCurrentIndex(fModel->index(row, Column));
}

// Makes a record of the typed names and returns true only if there was something to post. The
// Enter handling relies on this result to decide whether to move on.
bool TFormEditMaterialList::PostNewRow() {
    if (!fModel->HasPending()) return false;
    // Noted before the Append, because afterwards the new row lies one further down and the old
    // row number belongs to a record.
    const QModelIndex current = fGrid->currentIndex();
    const bool onNewRow = !current.isValid() || fModel->IsNewRow(current.row());
    const QString german = fModel->Pending(cColumnGerman);
    const QString english = fModel->Pending(cColumnEnglish);
    // The texts have been copied, so the row can be emptied first. A call that arrives while the
    // record is being posted then finds nothing pending and adds no second record.
    fModel->ClearPending();
    fList->Append();
    try {
        // An empty name is left null, so one name is enough for a record here. CheckAndWriteBack
        // asks for both on OK.
        if (!german.isEmpty())
            fList->FieldByName(QStringLiteral("GermanName"))->SetAsString(german);
        if (!english.isEmpty())
            fList->FieldByName(QStringLiteral("EnglishName"))->SetAsString(english);
        fList->Post();
    } catch (...) {
        fList->Cancel();
        throw;
    }
    // The next material starts in the new row's leftmost cell; a row moved
    // to stays chosen.
    if (onNewRow)
        fGrid->setCurrentIndex(fModel->index(fModel->NewRow(), LeftmostColumn()));
    else
        fGrid->setCurrentIndex(fModel->index(current.row(), current.column()));
    return true;
}

void TFormEditMaterialList::ActionNewExecute() {
    // Only moves to the typing row; no record arises until something typed there is posted.
    const QModelIndex cell = fModel->index(fModel->NewRow(), LeftmostColumn());
    fGrid->setCurrentIndex(cell);
    fGrid->scrollTo(cell);
    fGrid->setFocus(Qt::OtherFocusReason);
}

void TFormEditMaterialList::ActionDeleteExecute() {
    const QModelIndex current = fGrid->currentIndex();
    if (fModel->IsNewRow(current.row())) {
        // What was typed into the new row goes without asking.
        fModel->ClearPending();
        return;
    }
    if (fList->IsEmpty() || !current.isValid()) return;
    try {
        // Delete works on the data set's current record, so the data set is first moved to the
        // grid's row; row 4 is record 5.
        fList->SetRecNo(current.row() + 1);
        const int id = fList->FieldByName(IdField())->AsInteger();
        TClientDataSet assignments;
        TDataModuleSIVDB* db = SIVDB();
        bool assigned = false;
        // With the assignment table closed, the material counts as unassigned.
        if (db->SIVMatCross->Active()) {
            assignments.CloneCursor(db->SIVMatCross, true);
            assigned = assignments.Locate(IdField(), id);
        }
        if (assigned) {
            // Outside this mode an assigned material cannot be deleted; in it the user may
            // confirm. The assignments themselves stay until WriteBack removes them on OK, so
            // Cancel keeps them.
            if (!fParKelvo) {
                YRKComCtrls::YRKMessageDlg(T(u"Das Material kann nicht geloescht werden, da es "
                                             u"mindestens einer Baureihe zugeordnet ist."),
                                           mtInformation, {mbOK}, 0);
                return;
            }
            if (YRKComCtrls::YRKMessageDlg(T(u"Das Material ist mindestens einer Baureihe "
                                             u"zugeordnet. Soll es trotzdem geloescht werden?"),
                                           mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
                return;
        }
        fList->Delete();
    } catch (...) {
        fList->Cancel();
        throw;
    }
    // Keeps the cursor out of the hidden id column, which is column 0.
    ShowCurrentRecord(std::max(current.column(), cColumnGerman));
}

void TFormEditMaterialList::ActionCopyToClipboardExecute() {
    // Text still waiting in the new row becomes a record first, otherwise it would be missing from
    // the copied list.
    PostNewRow();
    QStringList lines;
    const QHeaderView* header = fGrid->horizontalHeader();
    for (int r = 0; r < fModel->NewRow(); ++r) {
        QStringList cells;
        for (int v = 0; v < header->count(); ++v) {
            // Goes through the columns as they stand on screen, so with English first a line reads
            // "Steel", tab, "Stahl". The hidden id is left out.
            const int c = header->logicalIndex(v);
            if (fGrid->isColumnHidden(c)) continue;
            cells << fModel->index(r, c).data().toString();
        }
        lines << cells.join(u'\t');
    }
    if (lines.isEmpty()) return;
    // Every line ends with a line break, the last one too. An empty list returns above and leaves
    // the clipboard as it was.
    QApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void TFormEditMaterialList::ActionPasteFromClipboardExecute() {
    PostNewRow();
    // Records posted to the copy by the paste pass through AssignNewId, which fills in missing ids
    // and replaces those already taken.
    BasicProc::ClipboardToCDS(fList.get(), {}, 0);
    fModel->Refresh();
    UpdateActions();
}

bool TFormEditMaterialList::CheckAndWriteBack() {
    PostNewRow();
    // Completes an edit still open in the copy, so the checks see the names as last entered.
    fList->CheckBrowseMode();
    // How often each name stands in the list, case ignored.
    QHash<QString, int> german, english;
    for (fList->First(); !fList->Eof(); fList->Next()) {
        // Trimmed and case-folded, "Steel" and " steel " share one key and count as 2. The
        // languages are counted apart, so the same word in both columns of a row is no duplicate.
        ++german[Name(fList.get(), cColumnGerman).trimmed().toCaseFolded()];
        ++english[Name(fList.get(), cColumnEnglish).trimmed().toCaseFolded()];
    }
    int offending = 0;
    QString message;
    fList->DisableControls();
    // Needs a second pass, because whether the first of two equal names is a duplicate is known
    // only once the whole list is counted.
    for (fList->First(); !fList->Eof(); fList->Next()) {
        const QString g = Name(fList.get(), cColumnGerman).trimmed().toCaseFolded();
        const QString e = Name(fList.get(), cColumnEnglish).trimmed().toCaseFolded();
        // Blank names are tested first: two blank rows would also count as duplicates, and the
        // message about empty fields is the fitting one.
        if (g.isEmpty() || e.isEmpty())
            message = T(u"Leere Felder in der Materialliste sind nicht erlaubt.");
        else if (german.value(g) > 1 || english.value(e) > 1)
            message = T(u"Doppelte Namen in der Materialliste sind nicht erlaubt.");
        if (!message.isEmpty()) {
            // Record numbers start at 1, so an offending value of 0 means that no record was found
            // at fault.
            offending = fList->RecNo();
            break;
        }
    }
    fList->EnableControls();
    if (offending > 0) {
        fList->SetRecNo(offending);
        ShowCurrentRecord(LeftmostColumn());
        YRKComCtrls::YRKMessageDlg(message, mtInformation, {mbOK}, 0);
        // False makes done() return early, so the dialog stays open on the record shown.
        return false;
    }
    WriteBack();
    return true;
}

void TFormEditMaterialList::WriteBack() {
    TDataModuleSIVDB* db = SIVDB();
    TClientDataSet materials;
    materials.CloneCursor(db->SIVMaterial, true);
    // Removes every stored material; the loop below puts back the rows of the copy. Ids are
    // written back unchanged, so assignments of kept materials still match.
    while (!materials.IsEmpty()) {
        materials.First();
        materials.Delete();
    }
    TClientDataSet copy;
    copy.CloneCursor(fList.get(), true);
    // The clone has its own index, so writing in id order does not disturb the order by name in
    // the grid.
    copy.SetIndexFieldNames(IdField());
    QSet<int> ids;
    for (copy.First(); !copy.Eof(); copy.Next()) {
        materials.Append();
        for (int f = 0; f < copy.FieldCount(); ++f)
            materials.FieldByName(copy.Fields(f)->FieldName())->SetValue(copy.Fields(f)->Value());
        materials.Post();
        ids.insert(copy.FieldByName(IdField())->AsInteger());
    }
    if (!db->SIVMatCross->Active()) return;
    // Assignments of removed materials go with them.
    TClientDataSet assignments;
    assignments.CloneCursor(db->SIVMatCross, true);
    assignments.First();
    while (!assignments.Eof()) {
        const TField* id = assignments.FieldByName(IdField());
        // Delete already leaves the cursor on the following record, so Next is called only for a
        // kept row; calling it in both cases would skip one. Rows without a material id go as
        // well.
        if (id->IsNull() || !ids.contains(id->AsInteger()))
            assignments.Delete();
        else
            assignments.Next();
    }
}

void TFormEditMaterialList::done(int Result) {
    // accept() and reject() both end here. Returning before the base call keeps the dialog open,
    // while a rejected dialog skips the write and the copy is dropped.
    if (Result == QDialog::Accepted && !CheckAndWriteBack()) return;
    TFormMinMax::done(Result);
}

bool TFormEditMaterialList::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == fGrid && Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        // Enter goes on to the next cell, as Tab does. An Enter that closes
        // a cell's editor passes here too, before the cell is taken over:
        // that one is the editor's.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            QApplication::focusWidget() == fGrid) {
            // After a posted record PostNewRow has already placed the cursor, so no Tab may
            // follow.
            if (PostNewRow()) return true;
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            // The sent Tab comes through this filter again, but it matches neither Enter key and
            // so reaches the grid without a loop.
            QApplication::sendEvent(fGrid, &tab);
            return true;
        }
    }
    return TFormMinMax::eventFilter(Watched, Event);
}
