/*
 * Shows the solutions of the substance database in a sorted grid and lets the user search, insert,
 * edit, copy, delete and transfer them. Rows run from the data module's PROBase through a filtered
 * clone into TSolutionModel, then through a sort proxy to the grid, so view rows and model rows
 * differ and have to be mapped. InitSol has to run before the grid holds anything, because it
 * opens the clones that the other methods read. The actions take the solution number of the
 * current row, hand the work to the main form, the data module or a dialog, and then restore
 * selection and status line. Insert and copy detach the grid while the main form changes the data.
 */
#include "editors/PropertyDbEditor/fSolutions.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "base/rtl/TryFinally.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/substances/CDSSubstances.h"
#include "modules/substanceconstants/SCMSubstanceConstants.h"
#include "shared/dialogs/FQDialogs.h"
#include "editors/PropertyDbEditor/fEditSolution.h"
#include "editors/PropertyDbEditor/fPropertyDbEditor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The German literal itself is the text passed to Translate, so changing a caption's wording also
// changes what is looked up.
QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// The values are the positions at which the constructor adds its columns, so this list and the
// columns array there must keep the same order. For example, cColId is 9 and the tenth entry is
// the second SUBSTANCESID. That field appears twice because column 0 shows a name in its place,
// while the hidden column 9 keeps the plain number.
enum : int { cColName, cColFormula, cColMSolv, cColMDiss, cColTC, cColPC, cColOmega,
             cColModified, cColCollector, cColId };

// The name column shows the solution's name in the database language.
class TSolutionModel : public TDBGridModel {
public:
    TSolutionModel(TFormSolutions* Form) : TDBGridModel(Form), fForm(Form) {}
    // Calls the base class by name and so gets past the override below: for cColName it yields the
    // stored number, not the solution's name. Row counts in this model, not in the sorted view;
    // callers holding a view index map it first.
    QString Raw(int Row, int Column) const {
        return TDBGridModel::data(index(Row, Column), Qt::DisplayRole).toString();
    }
    // The sort proxy compares DisplayRole values by default, so replacing the number here also
    // makes the list sort by name. The number comes from column cColId through Raw; asking this
    // method for cColName again would recurse.
    QVariant data(const QModelIndex& Index, int Role) const override {
        if (Index.isValid() && Index.column() == cColName &&
            (Role == Qt::DisplayRole || Role == Qt::EditRole))
            return fForm->SolName(Raw(Index.row(), cColId).toInt());
        return TDBGridModel::data(Index, Role);
    }

private:
    TFormSolutions* fForm;
};

// Maker rows stand out, light green and green when selected.
class TRowColours : public QStyledItemDelegate {
public:
    TRowColours(TFormSolutions* Form) : QStyledItemDelegate(Form), fForm(Form) {}
    // Index belongs to the sorted view, and RowColours expects exactly that row number. When it
    // returns false the four colours stay unset and the row is drawn with the normal palette.
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        // The option arrives const, so the palette is changed on a copy, which also keeps the
        // colours from reaching other cells.
        QStyleOptionViewItem option(Option);
        QColor text, back, selText, selBack;
        if (fForm->RowColours(Index.row(), text, back, selText, selBack)) {
            Painter->fillRect(option.rect, option.state & QStyle::State_Selected ? selBack : back);
            option.palette.setColor(QPalette::Text, text);
            option.palette.setColor(QPalette::Highlight, selBack);
            option.palette.setColor(QPalette::HighlightedText, selText);
        }
        QStyledItemDelegate::paint(Painter, option, Index);
    }

private:
    TFormSolutions* fForm;
};

} // namespace

TFormSolutions::TFormSolutions(TFormPropertyDbEditor* Main, QWidget* AOwner)
    : TFormMinMax(AOwner), fMain(Main) {
    setObjectName(QStringLiteral("FormSolutions"));
    setWindowTitle(T(u"Loesungen"));
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    PROBaseClone = new TClientDataSet(this);
    PRONameClone = new TClientDataSet(this);
    PROValueTabClone = new TClientDataSet(this);
    auto make = [this](QAction*& Action, const char* Name, const char16_t* Caption,
                       const char16_t* Hint) {
        Action = new QAction(T(Caption), this);
        Action->setObjectName(QLatin1String(Name));
        Action->setToolTip(T(Hint));
        // Adding the action to the form as well makes its shortcut work while the form has the
        // focus, whether or not the action sits on the tool bar.
        addAction(Action);
    };
    make(ActionInsertSolution, "ActionInsertSolution", u"Neue Loesung",
         u"Eine Loesung in die Datenbank einfuegen");
    make(ActionEditSolution, "ActionEditSolution", u"Loesung bearbeiten",
         u"Die ausgewaehlte Loesung bearbeiten");
    ActionEditSolution->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    make(ActionDeleteSolution, "ActionDeleteSolution", u"Loesung loeschen",
         u"Die ausgewaehlte Loesung loeschen");
    make(ActionCopySolution, "ActionCopySolution", u"Loesung kopieren",
         u"Die ausgewaehlte Loesung kopieren");
    make(ActionSearch, "ActionSearch", u"Suchen", u"Suchen");
    make(ActionClose, "ActionClose", u"Schliessen", u"Beenden");
    make(ActionAddSubstanceToMergeDB, "ActionAddSubstanceToMergeDB",
         u"Stoff in Datenaustauschformat uebertragen", u"");
    connect(ActionInsertSolution, &QAction::triggered, this,
            [this] { ActionInsertSolutionExecute(); });
    connect(ActionCopySolution, &QAction::triggered, this, [this] { ActionCopySolutionExecute(); });
    connect(ActionSearch, &QAction::triggered, this, [this] { ActionSearchExecute(); });
    connect(ActionAddSubstanceToMergeDB, &QAction::triggered, this,
            [this] { ActionAddSubstanceToMergeDBExecute(); });
    connect(ActionEditSolution, &QAction::triggered, this, [this] { ActionEditSolutionExecute(); });
    connect(ActionDeleteSolution, &QAction::triggered, this,
            [this] { ActionDeleteSolutionExecute(); });
    connect(ActionClose, &QAction::triggered, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(T(u"Datei"), this);
    bar->setObjectName(QStringLiteral("BarFile"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addAction(ActionSearch);
    bar->addSeparator();
    bar->addActions({ActionInsertSolution, ActionEditSolution, ActionDeleteSolution});
    bar->addSeparator();
    bar->addAction(ActionCopySolution);
    layout->setMenuBar(bar);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    Grid->verticalHeader()->hide();
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fModel = new TSolutionModel(this);
    const std::pair<const char*, const char16_t*> columns[] = {
        {"SUBSTANCESID", u"Name"},       {"FORMULA", u"Formel"},
        {"MSolv", u"M (Loesungsmittel)"}, {"MDiss", u"M (Solvant)"},
        {"TC", u"tc [°C]"},               {"PC", u"pc [bar(a)]"},
        {"OMEGA", u"ω"},                  {"Modified", u"Geaendert"},
        {"COLLECTOR", u"COLLECTOR"},      {"SUBSTANCESID", u"SUBSTANCESID"}};
    for (const auto& [field, caption] : columns)
        fModel->SetColumnCaption(fModel->AddColumn(QLatin1String(field)), T(caption));
    for (int c : {cColTC, cColPC, cColOmega})
        fModel->SetHeaderAlignment(c, Qt::AlignCenter);
    fModel->SetReadOnly(true);
    fSorted = new QSortFilterProxyModel(this);
    fSorted->setSourceModel(fModel);
    fSorted->setSortCaseSensitivity(Qt::CaseInsensitive);
    // The model has to be set with its columns in place before the calls below, since hiding,
    // resize modes and widths apply to existing header sections.
    Grid->setModel(fSorted);
    Grid->setColumnHidden(cColCollector, true);
    Grid->setColumnHidden(cColId, true);
    Grid->setItemDelegate(new TRowColours(this));
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The two columns after Modified are hidden, so Modified is the last visible one and takes up
    // the spare width.
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->horizontalHeader()->setMinimumSectionSize(70);
    // Has to follow the call that sets ResizeToContents for all sections, or that call would
    // override it. A width set by hand, such as the 200 below, holds only for a section that does
    // not size itself.
    Grid->horizontalHeader()->setSectionResizeMode(cColName, QHeaderView::Interactive);
    Grid->setColumnWidth(cColName, 200);
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { ActionEditSolutionExecute(); });
    auto* popup = new QMenu(this);
    popup->addActions({ActionInsertSolution, ActionEditSolution, ActionDeleteSolution});
    popup->addSeparator();
    popup->addAction(ActionCopySolution);
    popup->addSeparator();
    popup->addAction(ActionSearch);
    // The transfer is not on the tool bar; the grid's menu reaches it.
    popup->addSeparator();
    popup->addAction(ActionAddSubstanceToMergeDB);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint& At) {
        // The signal gives the position in viewport coordinates, so the viewport and not the grid
        // does the mapping; otherwise the menu would be off by the height of the header.
        popup->popup(Grid->viewport()->mapToGlobal(At));
    });
    layout->addWidget(Grid, 1);
    auto* bottom = new QHBoxLayout;
    fStatus = new QLabel(this);
    fStatus->setObjectName(QStringLiteral("StatusBar1"));
    fStatus->setMinimumWidth(200);
    bottom->addWidget(fStatus);
    bottom->addStretch(1);
    auto* close = new QPushButton(T(u"Schliessen"), this);
    close->setObjectName(QStringLiteral("ButtonClose"));
    connect(close, &QPushButton::clicked, ActionClose, &QAction::trigger);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    connect(fSorted, &QAbstractItemModel::modelReset, this, [this] { RefreshStatus(); });
    connect(fSorted, &QAbstractItemModel::rowsInserted, this, [this] { RefreshStatus(); });
    connect(fSorted, &QAbstractItemModel::rowsRemoved, this, [this] { RefreshStatus(); });
    resize(820, 420);
}

TFormSolutions::~TFormSolutions() {
    // Child objects are deleted after this body, and the clones were created before the model.
    // Detaching here keeps the model from holding a data set that is already gone.
    fModel->SetDataSet(nullptr);
}

// Can be called again to reload the list. SID counts only when IsSolution is true; if it is false,
// or SID is not in the list, the first row becomes current, and an empty list gets no current row.
void TFormSolutions::InitSol(int SID, bool IsSolution) {
    TDataModuleCDSSubstance* dm = fMain->DM();
    // The model stays detached until the clones are reopened and filtered, so the grid does not
    // follow the steps in between.
    fModel->SetDataSet(nullptr);
    PROBaseClone->CloneCursor(dm->PROBase, true);
    PROBaseClone->SetFilter(QStringLiteral("SolutionType=1"));
    PROBaseClone->SetFiltered(true);
    PRONameClone->CloneCursor(dm->PROName, true);
    // The language number is written into the filter text, for example "LanguageId=2" for language
    // 2. A later change of language therefore reaches the list only through another InitSol.
    PRONameClone->SetFilter(QStringLiteral("LanguageId=%1").arg(fMain->CurrentLanguageNo()));
    PRONameClone->SetFiltered(true);
    PRONameClone->SetIndexFieldNames(QStringLiteral("SubstanceNameID"));
    PROValueTabClone->CloneCursor(dm->PROValueTab, true);
    PROValueTabClone->SetFiltered(true);
    fModel->SetDataSet(PROBaseClone);
    // Sorting asks the model for names, which come from PRONameClone, so that clone has to be
    // ready before this line.
    fSorted->sort(cColName, Qt::AscendingOrder);
    if (!IsSolution || !SelectSolNo(SID))
        if (fSorted->rowCount() > 0) Grid->setCurrentIndex(fSorted->index(0, cColName));
    RefreshStatus();
}

// Walks the names until the first row with this number and returns an empty string if there is
// none. It uses a cursor of its own because the grid calls it while painting and sorting, and
// moving PRONameClone there would disturb its other users.
QString TFormSolutions::SolName(int SID) const {
    TClientDataSet names;
    names.CloneCursor(PRONameClone, true, true);
    for (names.First(); !names.Eof(); names.Next())
        if (names.FieldByName(QStringLiteral("SubstancesId"))->AsInteger() == SID)
            return names.FieldByName(QStringLiteral("SubstanceName"))->AsString();
    return {};
}

// Returns -1 when no row is current, for example in an empty list; the actions test for a negative
// number before they go on.
int TFormSolutions::CurrentSolNo() const {
    const QModelIndex source = fSorted->mapToSource(Grid->currentIndex());
    if (!source.isValid()) return -1;
    return static_cast<TSolutionModel*>(fModel)->Raw(source.row(), cColId).toInt();
}

// Searches the model's rows and maps the hit to the view, so the result does not depend on the
// sort order. If the number is missing, the selection stays as it was and the caller chooses the
// fallback.
bool TFormSolutions::SelectSolNo(int SID) {
    auto* model = static_cast<TSolutionModel*>(fModel);
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->Raw(row, cColId).toInt() == SID) {
            Grid->setCurrentIndex(fSorted->mapFromSource(model->index(row, cColName)));
            return true;
        }
    return false;
}

void TFormSolutions::RefreshStatus() {
    // The proxy's signals can call this before InitSol has opened the clone, in which case the
    // total is shown as 0.
    const int all = PROBaseClone->Active() ? PROBaseClone->RecordCount() : 0;
    fStatus->setText(Rtl::Format(T(u"%d von %d Loesungen angezeigt"), {fSorted->rowCount(), all}));
}

QString TFormSolutions::StatusText() const {
    return fStatus->text();
}

// Row is a row of the sorted view. Any COLLECTOR value other than "U" gets the colours, an empty
// one included; for "U" or an invalid row the result is false and the four references are left
// untouched.
bool TFormSolutions::RowColours(int Row, QColor& Text, QColor& Back, QColor& SelText,
                                QColor& SelBack) const {
    const QModelIndex source = fSorted->mapToSource(fSorted->index(Row, 0));
    if (!source.isValid()) return false;
    if (static_cast<TSolutionModel*>(fModel)->Raw(source.row(), cColCollector) ==
        QLatin1String("U"))
        return false;
    Text = Qt::black;
    Back = QColor(226, 239, 218);
    SelText = Qt::white;
    SelBack = QColor(112, 173, 71);
    return true;
}

bool TFormSolutions::ActionEditSolutionExecute() {
    return EditSolution(CurrentSolNo(), -1);
}

// With NewSolNo at -1 the solution Sid itself is edited. With a number it is the target of a copy
// and Sid only supplies the template: EditSolution(12, 40) places the cursor on 12 and selects 40
// afterwards. The result is true only if the dialog was accepted.
bool TFormSolutions::EditSolution(int Sid, int NewSolNo) {
    if (Sid < 0) return false;
    PROBaseClone->CheckBrowseMode();
    // The editor receives PROBaseClone itself, so the cursor has to stand on Sid before the editor
    // is built.
    if (!PROBaseClone->Locate(QStringLiteral("SUBSTANCESID"), Sid)) return false;
    TFormEditSolution editor(fMain->TableState(), PROBaseClone, PROValueTabClone, PRONameClone,
                             this);
    editor.SetParKelvo(fParKelvo);
    // A maker solution is only shown outside maker mode; a new copy is the user's.
    if (NewSolNo < 0 &&
        PROBaseClone->FieldByName(QStringLiteral("COLLECTOR"))->AsString() == QLatin1String("F") &&
        !fParKelvo)
        editor.ButtonOk->setEnabled(false);
    editor.InitSol(NewSolNo);
    const bool ok = fMain->ExecuteDialog(editor) == QDialog::Accepted;
    // Runs after a cancelled dialog too, so the grid and the selection are brought up to date
    // either way.
    fModel->Refresh();
    SelectSolNo(NewSolNo > 0 ? NewSolNo : Sid);
    RefreshStatus();
    return ok;
}

// Ends a pending edit on the clone before the model lets go of it. Each call needs a matching
// ResumeGrid, or the grid stays empty; the callers ensure this with TryFinally.
void TFormSolutions::SuspendGrid() {
    PROBaseClone->CheckBrowseMode();
    fModel->SetDataSet(nullptr);
}

// Attaches the clone again, sorts and selects SelectSid. If that number is not in the list, such
// as -1 when nothing was selected before, the first row is taken.
void TFormSolutions::ResumeGrid(int SelectSid) {
    fModel->SetDataSet(PROBaseClone);
    fSorted->sort(cColName, Qt::AscendingOrder);
    if (!SelectSolNo(SelectSid) && fSorted->rowCount() > 0)
        Grid->setCurrentIndex(fSorted->index(0, cColName));
    RefreshStatus();
}

bool TFormSolutions::ActionInsertSolutionExecute() {
    const int before = CurrentSolNo();
    int32_t sid = -1;
    SuspendGrid();
    // Both lambdas capture sid by reference, so the second sees the number that InsertSolution
    // stored. If it is still -1, the earlier selection returns.
    Rtl::TryFinally([&] { fMain->InsertSolution(sid); },
                    [&] { ResumeGrid(sid >= 0 ? sid : before); });
    return sid >= 0;
}

// Returns true once CopySolution has supplied a number, even if the user then cancels the editor,
// whose result is not used here.
bool TFormSolutions::ActionCopySolutionExecute() {
    const int source = CurrentSolNo();
    if (source < 0) return false;
    int32_t copy = -1;
    SuspendGrid();
    Rtl::TryFinally([&] { fMain->CopySolution(copy, source); }, [&] { ResumeGrid(source); });
    if (copy < 0) return false;
    // The cursor stands on the source: the editor takes its values and
    // tables as the template of the copy.
    EditSolution(source, copy);
    return true;
}

bool TFormSolutions::ActionSearchExecute() {
    TDataModuleCDSSubstance* dm = fMain->DM();
    const int sid = CurrentSolNo();
    // A document of the list's own: the main window's shown substance stays.
    TCalcMessageContainer messages;
    TSCMSubstanceConstants document;
    document.SetNoOptimization(true);
    document.SetCalcMessages(&messages);
    document.SetActive(true);
    TCalcSource source;
    source.SetLinkedCalcModule(&document);
    TMCMSubstanceConstants* m = document.GetMainCalcModuleProConst();
    const QString before = sid >= 0 ? SolName(sid) : QString();
    m->Fluidname()->SetText(before);
    TClientDataSet* master = dm->PROBase->MasterSource();
    // The master link is lifted while the dialog runs, so that PROBase is not held to the master's
    // current record. The second lambda puts the saved link back.
    dm->PROBase->SetMasterSource(nullptr);
    Rtl::TryFinally(
        [&] {
            TDSubstances dialog(this);
            dialog.SetCalcSource(&source);
            dialog.SetCaller(sdcPropertyDbEditor);
            dialog.ItemNames()->SetFluidName(QStringLiteral("Fluidname"));
            dialog.ItemNames()->SetCASNo(QStringLiteral("CANo"));
            dialog.Execute(this);
        },
        [&] { dm->PROBase->SetMasterSource(master); });
    source.SetLinkedCalcModule(nullptr);
    const QString chosen = m->Fluidname()->GetText();
    // The dialog's own result is not read. An empty or unchanged name counts as no choice, so
    // picking the solution that is already current also returns false.
    if (chosen.isEmpty() || chosen == before) return false;
    // The chosen name in the language the list shows.
    TClientDataSet names;
    names.CloneCursor(PRONameClone, true, true);
    if (!names.Locate(QStringLiteral("SubstanceName"), chosen, {loCaseInsensitive})) return false;
    // The name may belong to a substance that is not in this list, which holds only rows with
    // SolutionType=1; the selection then stays and the result is false.
    return SelectSolNo(names.FieldByName(QStringLiteral("SubstancesId"))->AsInteger());
}

bool TFormSolutions::ActionAddSubstanceToMergeDBExecute() {
    const int sid = CurrentSolNo();
    if (sid < 0) return false;
    // Moves the data module's own PROName, not the clone of this form, to the solution before the
    // main form takes over.
    fMain->DM()->PROName->Locate(QStringLiteral("SubstancesId"), sid);
    return fMain->AddSubstanceToMergeDB(sid);
}

bool TFormSolutions::ActionDeleteSolutionExecute() {
    const int sid = CurrentSolNo();
    if (sid < 0) return false;
    if (YRKComCtrls::YRKMessageDlg(
            Rtl::Format(T(u"Den Stoff \"%s\" aus der Stoffdatenbank loeschen?"), {SolName(sid)}),
            mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
        return false;
    // The result is kept until the end because the grid is refreshed whether or not the deletion
    // succeeded. The current row then becomes the first one, if any is left.
    const bool deleted = fMain->DM()->DeleteSubstanceID(sid, true);
    fModel->Refresh();
    if (fSorted->rowCount() > 0) Grid->setCurrentIndex(fSorted->index(0, cColName));
    RefreshStatus();
    return deleted;
}
