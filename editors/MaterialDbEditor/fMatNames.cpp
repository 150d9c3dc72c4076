/*
 * Edits the names of one material in a grid that works directly on the client data set handed in.
 * Each command closes an open edit, changes fNames, refreshes the model and selects a row again,
 * so grid row r and data set record r + 1 stay in step. Sorting by MatNameNo keeps the main name
 * on top, and the commands preserve exactly one number 1 by renumbering. Languages and standards
 * are stored as numbers; the model turns them into text for display and the combo box delegate
 * writes the number back. The fSaveOK flag gates the commands as well as their buttons.
 */
#include "editors/MaterialDbEditor/fMatNames.h"

#include "base/controls/DBGridModel.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "editors/shared/DialogParts.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// These positions must match the order of the AddColumn calls in the constructor, because the
// model, the delegates and the editable loop address columns by them.
constexpr int cColName = 0, cColLanguage = 1, cColStandard = 2;

// The language and the standard shown by name, edited by number.
class TNameGridModel : public TDBGridModel {
public:
    TNameGridModel(TFormMatName* Form) : TDBGridModel(Form), fForm(Form) {}

    // The edit role keeps the stored number, which the combo box needs to find its entry, while
    // the display role gets the name. With a choice {2, "Englisch"}, a stored 2 is shown as
    // "Englisch" but edited as 2.
    QVariant data(const QModelIndex& Index, int Role) const override {
        const QVariant raw = TDBGridModel::data(Index, Qt::DisplayRole);
        if (Index.column() == cColName || !(Role == Qt::DisplayRole || Role == Qt::EditRole))
            return TDBGridModel::data(Index, Role);
        if (Role == Qt::EditRole) return raw;
        const TFormMatName::TChoices& choices =
            Index.column() == cColLanguage ? fForm->Languages() : fForm->Standards();
        // Numbers are compared as text, so an empty field matches no choice instead of passing for
        // 0. A number without a choice falls through and is shown as it is.
        for (const auto& [no, name] : choices)
            if (QString::number(no) == raw.toString()) return name;
        return raw;
    }

private:
    TFormMatName* fForm;
};

// Keeps only a reference to the choices, so the vector must outlive the delegate's use and must
// not be replaced by a temporary.
class TChoiceDelegate : public QStyledItemDelegate {
public:
    TChoiceDelegate(const TFormMatName::TChoices& Choices, QObject* Parent)
        : QStyledItemDelegate(Parent), fChoices(Choices) {}

    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* combo = new QComboBox(Parent);
        for (const auto& [no, name] : fChoices)
            combo->addItem(name, no);
        return combo;
    }
    void setEditorData(QWidget* Editor, const QModelIndex& Index) const override {
        auto* combo = static_cast<QComboBox*>(Editor);
        // A stored number that is not among the choices makes findData return -1, which leaves the
        // combo box without a selection; setModelData then writes nothing.
        combo->setCurrentIndex(combo->findData(Index.data(Qt::EditRole).toInt()));
    }
    void setModelData(QWidget* Editor, QAbstractItemModel* Model,
                      const QModelIndex& Index) const override {
        auto* combo = static_cast<QComboBox*>(Editor);
        // Without a selection the field keeps its old value, so opening and leaving the editor
        // can't overwrite an unknown number.
        if (combo->currentIndex() >= 0)
            Model->setData(Index, QString::number(combo->currentData().toInt()));
    }

private:
    const TFormMatName::TChoices& fChoices;
};

} // namespace

// Names is kept as a bare pointer and must stay alive as long as the form. The commands write into
// it at once, and nothing in this class takes the changes back when the dialog is cancelled.
TFormMatName::TFormMatName(TClientDataSet* Names, TChoices Languages, TChoices Standards,
                           QWidget* AOwner)
    : TFormMinMax(AOwner), fNames(Names), fLanguages(std::move(Languages)),
      fStandards(std::move(Standards)) {
    setObjectName(QStringLiteral("FormMatName"));
    setWindowTitle(T(u"Materialnamen bearbeiten"));
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    if (UHtmlHelp::FQHtmlHelp)
        UHtmlHelp::FQHtmlHelp->RegisterForm(this, {QStringLiteral("Werkstoffdatenbank.chm")}, {});
    // The order by MatNameNo puts the main name in the first row and lets DeleteName find the
    // lowest remaining number with First.
    fNames->SetIndexFieldNames(QStringLiteral("MatNameNo"));
    auto make = [this](QAction*& Action, const char* Name, const char16_t* Caption,
                       const char16_t* Hint) {
        Action = new QAction(T(Caption), this);
        Action->setObjectName(QLatin1String(Name));
        Action->setToolTip(T(Hint));
        // Adding the action to the form itself makes its shortcut work in the whole dialog;
        // ActionSaveAndClose otherwise sits only in the context menu.
        addAction(Action);
    };
    make(ActionSaveAndClose, "ActionSaveAndClose", u"Speichern und schliessen",
         u"Speichern und schliessen");
    ActionSaveAndClose->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    make(ActionInsertName, "ActionInsertName", u"Neuer Name", u"Einen neuen Namen einfuegen");
    make(ActionDeleteName, "ActionDeleteName", u"Namen loeschen",
         u"Den ausgewaehlten Namen loeschen");
    make(ActionMainName, "ActionMainName", u"Namen auszeichnen",
         u"Den ausgewaehlten Namen zum Hauptnamen machen");
    connect(ActionSaveAndClose, &QAction::triggered, this, [this] {
        if (fSaveOK) accept();
    });
    connect(ActionInsertName, &QAction::triggered, this, [this] { InsertName(); });
    connect(ActionDeleteName, &QAction::triggered, this, [this] { DeleteName(); });
    connect(ActionMainName, &QAction::triggered, this, [this] { MakeMainName(); });

    auto* layout = new QVBoxLayout(this);
    BarEdit = new QToolBar(T(u"Bearbeiten"), this);
    BarEdit->setObjectName(QStringLiteral("BarEdit"));
    BarEdit->setToolButtonStyle(Qt::ToolButtonTextOnly);
    BarEdit->addActions({ActionInsertName, ActionDeleteName, ActionMainName});
    layout->setMenuBar(BarEdit);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    Grid->verticalHeader()->hide();
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    fModel = new TNameGridModel(this);
    fModel->SetColumnCaption(fModel->AddColumn(QStringLiteral("MatName")), T(u"Name"));
    fModel->SetColumnCaption(fModel->AddColumn(QStringLiteral("LanguageNo")), T(u"Sprache"));
    fModel->SetColumnCaption(fModel->AddColumn(QStringLiteral("MatStandardNo")), T(u"Norm"));
    for (int c = cColName; c <= cColStandard; ++c)
        fModel->SetColumnEditable(c, true);
    fModel->SetDataSet(fNames);
    Grid->setModel(fModel);
    // The delegates get the members, not the constructor parameters, which were emptied by the
    // moves above and end with this call.
    Grid->setItemDelegateForColumn(cColLanguage, new TChoiceDelegate(fLanguages, Grid));
    Grid->setItemDelegateForColumn(cColStandard, new TChoiceDelegate(fStandards, Grid));
    Grid->setColumnWidth(cColName, 200);
    // Wide enough for the longest language offered ("Sprachunabhaengig").
    int languageWidth = 120;
    // The 16 pixels leave room around the text: a name 150 pixels wide gives 166, while one of 90
    // stays at the minimum of 120.
    for (const auto& [no, text] : fLanguages)
        languageWidth = std::max(languageWidth, Grid->fontMetrics().horizontalAdvance(text) + 16);
    Grid->setColumnWidth(cColLanguage, languageWidth);
    Grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Grid, 1);
    const DialogParts::TOkCancel buttons =
        DialogParts::AddOkCancelRow(*this, *layout, T(u"OK"), T(u"Abbrechen"));
    ButtonOk = buttons.Ok;
    ButtonCancel = buttons.Cancel;
    auto* popup = new QMenu(this);
    popup->addActions({ActionInsertName, ActionDeleteName, ActionMainName});
    popup->addSeparator();
    popup->addAction(ActionSaveAndClose);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint& At) {
        popup->popup(Grid->viewport()->mapToGlobal(At));
    });
    // The selection model is created by setModel, so this connection has to come after it.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { UpdateActions(); });
    setTabOrder(Grid, ButtonOk);
    setTabOrder(ButtonOk, ButtonCancel);
    resize(560, 320);
    if (fModel->rowCount() > 0) Grid->setCurrentIndex(fModel->index(0, cColName));
    // Also needed for an empty table, where no row is selected and thus no row change triggers the
    // update.
    UpdateActions();
}

// The model is a child of the form and is deleted only after this body, while the data set belongs
// to someone else. Detaching it here ends the link while both still exist.
TFormMatName::~TFormMatName() {
    fModel->SetDataSet(nullptr);
}

// Switches the whole dialog between editing and mere viewing. The commands test fSaveOK again
// themselves, since they are public and can be called without their actions.
void TFormMatName::SetSaveOK(bool Value) {
    fSaveOK = Value;
    ButtonOk->setEnabled(Value);
    ActionSaveAndClose->setEnabled(Value);
    Grid->setEnabled(Value);
    UpdateActions();
}

// Closes an open edit or insert before a command moves through the table. An error from Post is
// passed on to the caller.
void TFormMatName::PostPending() {
    if (fNames->State() == dsEdit || fNames->State() == dsInsert) fNames->Post();
}

// Although const, this moves the data set to the selected row, and DeleteName and UpdateActions
// work with that side effect. Grid rows count from 0 and records from 1, so row 2 is record 3. No
// name may be numbered 0, as that is the answer for no selection.
int TFormMatName::CurrentNameNo() const {
    const QModelIndex at = Grid->currentIndex();
    if (!at.isValid() || !fNames->Active() || at.row() >= fNames->RecordCount()) return 0;
    fNames->SetRecNo(at.row() + 1);
    return fNames->FieldByName(QStringLiteral("MatNameNo"))->AsInteger();
}

// Walks the records in grid order and stops with both grid and data set on the match. Without a
// match the grid selection stays, but the data set is left on the last row visited.
bool TFormMatName::SelectNameNo(int No) {
    for (int r = 0; r < fModel->rowCount(); ++r) {
        fNames->SetRecNo(r + 1);
        if (fNames->FieldByName(QStringLiteral("MatNameNo"))->AsInteger() == No) {
            Grid->setCurrentIndex(fModel->index(r, cColName));
            return true;
        }
    }
    return false;
}

void TFormMatName::UpdateActions() {
    const int count = fNames->Active() ? fNames->RecordCount() : 0;
    ActionInsertName->setEnabled(fSaveOK);
    // The last name can't be deleted, so a material that has a name keeps one.
    ActionDeleteName->setEnabled(fSaveOK && count > 1);
    // Number 1 is the main name already and 0 means no selection, so only numbers from 2 up can be
    // promoted.
    ActionMainName->setEnabled(fSaveOK && CurrentNameNo() > 1);
}

// Appends a name behind the existing ones. Numbers 1, 2 and 4 give 5; gaps are not filled.
void TFormMatName::InsertName() {
    if (!fSaveOK) return;
    PostPending();
    int last = 0;
    int matNo = 0;
    for (fNames->First(); !fNames->Eof(); fNames->Next()) {
        last = std::max(last, fNames->FieldByName(QStringLiteral("MatNameNo"))->AsInteger());
        // The new row must belong to the same material, so MatNo is copied from the rows present.
        // In an empty table it stays 0 and the new name becomes number 1.
        matNo = fNames->FieldByName(QStringLiteral("MatNo"))->AsInteger();
    }
    fNames->Append();
    fNames->FieldByName(QStringLiteral("MatNo"))->SetAsInteger(matNo);
    fNames->FieldByName(QStringLiteral("MatNameNo"))->SetAsInteger(last + 1);
    fNames->FieldByName(QStringLiteral("LanguageNo"))->SetAsInteger(-1);
    fNames->FieldByName(QStringLiteral("MatStandardNo"))->SetAsInteger(-1);
    fNames->Post();
    // The model has to know the new row before SelectNameNo can find it, as that search runs over
    // the model's row count.
    fModel->Refresh();
    SelectNameNo(last + 1);
    UpdateActions();
}

void TFormMatName::DeleteName() {
    if (!fSaveOK || fNames->RecordCount() <= 1) return;
    PostPending();
    const int no = CurrentNameNo();
    if (no == 0) return;
    // Delete acts on the data set's current record, so the row to remove is made current in grid
    // and data set just before it.
    SelectNameNo(no);
    fNames->Delete();
    // Without its main name the material takes the first remaining one.
    if (no == 1 && fNames->RecordCount() > 0) {
        // Of names 1, 2 and 3 without the 1, First lands on 2, which becomes 1; the 3 keeps its
        // number.
        fNames->First();
        fNames->Edit();
        fNames->FieldByName(QStringLiteral("MatNameNo"))->SetAsInteger(1);
        fNames->Post();
    }
    fModel->Refresh();
    if (fModel->rowCount() > 0) Grid->setCurrentIndex(fModel->index(0, cColName));
    UpdateActions();
}

void TFormMatName::Renumber(int From, int To) {
    for (fNames->First(); !fNames->Eof(); fNames->Next())
        if (fNames->FieldByName(QStringLiteral("MatNameNo"))->AsInteger() == From) {
            fNames->Edit();
            fNames->FieldByName(QStringLiteral("MatNameNo"))->SetAsInteger(To);
            fNames->Post();
            // Leaving at once matters: posting a new MatNameNo moves the row within the sort
            // order, so going on with Next could meet or skip rows wrongly.
            return;
        }
}

void TFormMatName::MakeMainName() {
    if (!fSaveOK) return;
    PostPending();
    const int n = CurrentNameNo();
    if (n <= 1) return;
    // Swaps two numbers by way of 0, which no name uses, so that no two rows share a number in
    // between. For n = 3 the old main name goes 1 to 0, the chosen one 3 to 1, and the old one 0
    // to 3.
    Renumber(1, 0);
    Renumber(n, 1);
    Renumber(0, n);
    fModel->Refresh();
    SelectNameNo(1);
    UpdateActions();
}
