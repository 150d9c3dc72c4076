/*
 * Shows the tables of the data module in a browser window, with two number fields that look up a
 * reference and its line. Typing moves the current records of the data module first and the grids
 * then follow; clicking a row in the two sorted grids goes the other way and moves the record. The
 * current record of FlowReference is therefore the shared result, which RefNo and LineNo return.
 * fChecking keeps the two directions from triggering each other. In the sorted grids, view rows
 * and records differ, so positions pass through the sort proxy both ways.
 */
#include "editors/ValveDbEditor/fFisherValveDB.h"

#include "base/controls/DBGridModel.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "editors/ValveDbEditor/dmFisher.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// Expects Latin-1 literals, because the text is converted from that set before it is translated.
QString T(const char* Text) {
    return Rtl::Translate(QString::fromLatin1(Text));
}

// Sorts rows by several columns, numbers as numbers; the column the view
// asks for is ignored.
class TColumnsSort : public QSortFilterProxyModel {
public:
    // The first column in the list decides and later ones break ties. The numbers are positions in
    // the source model, which is the order of the fields given to AddGrid.
    TColumnsSort(std::vector<int> Columns, QObject* Owner)
        : QSortFilterProxyModel(Owner), fColumns(std::move(Columns)) {}

protected:
    // Compares as numbers only when both texts are numbers, so "9" comes before "10", and
    // otherwise by the rules of the locale. An empty text is no number and sorts before any
    // digits.
    bool lessThan(const QModelIndex& Left, const QModelIndex& Right) const override {
        for (const int c : fColumns) {
            const QString a = sourceModel()->index(Left.row(), c).data().toString();
            const QString b = sourceModel()->index(Right.row(), c).data().toString();
            bool na = false, nb = false;
            const double x = a.toDouble(&na), y = b.toDouble(&nb);
            if (na && nb) {
                if (x != y) return x < y;
            } else {
                const int order = QString::localeAwareCompare(a, b);
                if (order != 0) return order < 0;
            }
        }
        // Rows equal in all sort columns keep a definite order by their place in the table.
        return Left.row() < Right.row();
    }

private:
    std::vector<int> fColumns;
};

// Typed letters move to the next row whose name starts with them.
class TNameSearchView : public QTableView {
public:
    // Column is the one searched. AddGrid passes 1, which is the name in the product line grid but
    // the line number in the reference grid.
    TNameSearchView(int Column, QWidget* Parent) : QTableView(Parent), fColumn(Column) {}

    // Collects keys typed in quick succession into one prefix: "e" and then "d" look for "ed",
    // while a longer pause starts again with "d". Without a match the current row stays, but the
    // typed text is kept until the pause.
    void keyboardSearch(const QString& Search) override {
        if (!model()) return;
        if (!fTyped.isValid() || fTyped.elapsed() > QApplication::keyboardInputInterval())
            fText.clear();
        fTyped.start();
        fText += Search;
        // The search begins at the top row each time and ignores case, so it finds the first match
        // in the displayed order, wherever the current row is.
        const QModelIndexList hits = model()->match(model()->index(0, fColumn), Qt::DisplayRole,
                                                    fText, 1, Qt::MatchStartsWith | Qt::MatchWrap);
        if (hits.isEmpty()) return;
        // Changing the current row emits currentRowChanged, so a search moves the record of the
        // data module just as a click does.
        setCurrentIndex(hits.first());
        scrollTo(hits.first());
    }

private:
    int fColumn;
    QString fText;
    QElapsedTimer fTyped;
};

// Puts the grid below a label in a new box, which becomes the grid's parent in place of the one it
// was created with.
QWidget* Titled(const QString& Title, QTableView* Grid, QWidget* Parent) {
    auto* box = new QWidget(Parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(Title, box);
    label->setBuddy(Grid);
    layout->addWidget(label);
    Grid->setParent(box);
    layout->addWidget(Grid, 1);
    return box;
}

} // namespace

// Text colour of a number whose record was found.
QColor TFisherValveDB::KnownColor() {
    return QColor(Qt::black);
}

// Text colour of a number that is well formed but has no record.
QColor TFisherValveDB::UnknownColor() {
    return QColor(255, 140, 0);
}

// Text colour of a text that cannot be converted to a number.
QColor TFisherValveDB::InvalidColor() {
    return QColor(Qt::red);
}

// Data is kept as a plain pointer and not owned: its tables must outlive this window, since the
// destructor still detaches the models from them.
TFisherValveDB::TFisherValveDB(TDataModuleFisherDB* Data, QWidget* AOwner)
    : TFormFluvon(AOwner), fData(Data), fRefNo(new QLineEdit(this)), fLineNo(new QLineEdit(this)),
      fPages(new QTabWidget(this)) {
    setObjectName(QStringLiteral("FisherValveDB"));
    setWindowTitle(T("Fisher Control Valves Database Explorer"));
    setWindowFlag(Qt::Window);
    fRefNo->setObjectName(QStringLiteral("EditRefNo"));
    fLineNo->setObjectName(QStringLiteral("EditLineNo"));
    auto* layout = new QVBoxLayout(this);
    const int m = YRKProcs::Scale(6);
    layout->setContentsMargins(m, m, m, m);
    auto* top = new QHBoxLayout();
    for (const auto& [label, edit] :
         {std::pair{"Reference No", fRefNo}, std::pair{"Line No", fLineNo}}) {
        auto* l = new QLabel(T(label), this);
        l->setBuddy(edit);
        edit->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
        top->addWidget(l);
        top->addWidget(edit);
        top->addSpacing(YRKProcs::Scale(12));
    }
    top->addStretch(1);
    layout->addLayout(top);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("SplitterMain"));
    fSplit = split;
    // Columns 3 and 1 are "ReferenceNum" and "ProductLineName" in the field list below. Reordering
    // that list means changing these numbers too.
    fProductLineSort = new TColumnsSort({3, 1}, this);
    fProductLines = AddGrid(this, fData->ProductLines,
                            {QStringLiteral("ProductLineId"), QStringLiteral("ProductLineName"),
                             QStringLiteral("ParentId"), QStringLiteral("ReferenceNum")},
                            fProductLineSort);
    fProductLines->setObjectName(QStringLiteral("GridProductLines"));
    // The column number given here only switches sorting on, as lessThan uses its own list.
    // Descending order applies to both sort columns: the highest reference numbers come first,
    // equal ones by name from Z to A, and product lines without a reference end up last.
    fProductLineSort->sort(0, Qt::DescendingOrder);
    split->addWidget(Titled(T("Product Lines"), fProductLines, split));
    split->addWidget(fPages);

    auto* lines = new QSplitter(Qt::Vertical, fPages);
    lines->setObjectName(QStringLiteral("SplitterLines"));
    // Reference, line and attribute name, again as positions in the field list.
    fReferenceSort = new TColumnsSort({0, 1, 2}, this);
    fReferences = AddGrid(this, fData->FlowReference,
                          {QStringLiteral("ReferenceNum"), QStringLiteral("LineNum"),
                           QStringLiteral("AttributeName"), QStringLiteral("AttrValue")},
                          fReferenceSort);
    fReferences->setObjectName(QStringLiteral("GridReferences"));
    fReferenceSort->sort(0, Qt::AscendingOrder);
    lines->addWidget(Titled(T("Reference Lines"), fReferences, lines));
    auto* details = new QSplitter(Qt::Horizontal, lines);
    fDetails = details;
    const QStringList attribute{QStringLiteral("AttributeName"), QStringLiteral("AttrValue")};
    QTableView* line0 = AddGrid(this, fData->FlowLine0, attribute);
    line0->setObjectName(QStringLiteral("GridLine0"));
    details->addWidget(Titled(T("Common Attributes (Line 0)"), line0, details));
    QTableView* line = AddGrid(this, fData->Flow, attribute);
    line->setObjectName(QStringLiteral("GridLine"));
    details->addWidget(Titled(T("Line Attributes"), line, details));
    fCoefficients = AddGrid(this, fData->FlowCoefficient,
                            {QStringLiteral("PercentOpen"), QStringLiteral("CvValveCoefficient"),
                             QStringLiteral("XtPressureDrop"), QStringLiteral("FlPressureRecov"),
                             QStringLiteral("FdValveStyleMod")});
    fCoefficients->setObjectName(QStringLiteral("GridCoefficients"));
    {
        // AddGrid has just appended the model of the coefficient grid, so this block must stay
        // directly behind that call. The captions follow the order of its fields.
        auto* heads = fModels.back();
        int c = 0;
        for (const char* caption : {"% Open", "Cv", "xT", "FL", "Fd"})
            heads->SetColumnCaption(c++, T(caption));
    }
    details->addWidget(Titled(T("Flow Coefficients"), fCoefficients, details));
    lines->addWidget(details);
    fPages->addTab(lines, T("Reference Lines"));
    for (const auto& [table, caption] :
         {std::pair{"BalancedData", "Balanced Data"}, std::pair{"BodyMaterial", "Body Material"},
          std::pair{"ProductFilter", "Product Filter"}, std::pair{"FlowArea", "Flow Area"},
          std::pair{"TrimDetails", "Trim Details"}}) {
        // The empty field list makes AddGrid show every field of the table. All five tables are
        // requested while the window is built, not when their tab is opened.
        QTableView* grid = AddGrid(fPages, fData->ViewerTable(QLatin1String(table)), {});
        grid->setObjectName(QStringLiteral("Grid") + QLatin1String(table));
        fPages->addTab(grid, T(caption));
    }
    layout->addWidget(split, 1);
    split->setStretchFactor(1, 1);

    connect(fRefNo, &QLineEdit::textChanged, this, [this] { CheckNumbers(); });
    connect(fLineNo, &QLineEdit::textChanged, this, [this] { CheckNumbers(); });
    // A view gets a new selection model with each setModel, so these connections are made after
    // AddGrid and would be lost if a model were set again later.
    connect(fProductLines->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ProductLineClicked(); });
    connect(fReferences->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ReferenceClicked(); });
    setTabOrder(fRefNo, fLineNo);
    setTabOrder(fLineNo, fProductLines);
    resize(YRKProcs::Scale(1280), YRKProcs::Scale(720));
    // Comes last because it needs the sorted grids; it shows the records the data module already
    // stands on.
    ShowCurrentRows();
}

// The tables belong to the data module and can live on after this window, so each model lets go of
// its table before it is destroyed.
TFisherValveDB::~TFisherValveDB() {
    for (TDBGridModel* model : fModels)
        model->SetDataSet(nullptr);
}

// Links table, model and view, with Sort in between if one is given. Only a sorted grid gets the
// typed-letter search. Without Sort, view rows match the records directly.
QTableView* TFisherValveDB::AddGrid(QWidget* Parent, TDataSet* Table, const QStringList& Fields,
                                    QSortFilterProxyModel* Sort) {
    auto* model = new TDBGridModel(this);
    QStringList fields = Fields;
    if (fields.isEmpty())
        for (const TField* f : Table->AllFields())
            fields << f->FieldName();
    for (const QString& f : fields)
        model->AddColumn(f);
    model->SetReadOnly(true);
    model->SetDataSet(Table);
    fModels.push_back(model);
    QTableView* view = Sort ? new TNameSearchView(1, Parent) : new QTableView(Parent);
    if (Sort) {
        Sort->setSourceModel(model);
        view->setModel(Sort);
    } else {
        view->setModel(model);
    }
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    fGrids.push_back(view);
    return view;
}

void TFisherValveDB::showEvent(QShowEvent* Event) {
    TFormFluvon::showEvent(Event);
    // Fits the panes on the first showing only, so widths the user has dragged survive hiding and
    // showing the window.
    if (fSized) return;
    fSized = true;
    FitPanes();
}

void TFisherValveDB::FitPanes() {
    fProductLines->resizeColumnsToContents();
    // The width at which all columns fit without horizontal scrolling: columns, vertical scroll
    // bar, both frame edges and a small reserve.
    const int wanted = fProductLines->horizontalHeader()->length() +
                       fProductLines->verticalScrollBar()->sizeHint().width() +
                       2 * fProductLines->frameWidth() + YRKProcs::Scale(4);
    // Before the first layout pass the panes may not have their widths yet.
    const int total = std::max(fSplit->width(), width() - 2 * YRKProcs::Scale(6));
    // The right side asks for at least half of the total. With 1200 in total, a wanted width of
    // 300 gives 300 and 900. A wanted width of 700 gives 700 and 600, which is more than there is,
    // and the splitter then shares its real width in that proportion.
    fSplit->setSizes({wanted, std::max(total - wanted, total / 2)});
    // The flow coefficients whole; the attributes share the rest.
    fCoefficients->resizeColumnsToContents();
    const int coefficients = fCoefficients->horizontalHeader()->length() +
                             fCoefficients->verticalScrollBar()->sizeHint().width() +
                             2 * fCoefficients->frameWidth() + YRKProcs::Scale(4);
    const int room = std::max(fDetails->width(), total - wanted - YRKProcs::Scale(16));
    // The two attribute grids together ask for at least a third of the room. With a room of 900,
    // coefficients of 400 leave 250 for each attribute grid; coefficients of 700 would leave 100
    // each, so both ask for 150 instead.
    const int rest = std::max(room - coefficients, room / 3);
    fDetails->setSizes({rest / 2, rest / 2, coefficients});
}

// Returns the number of the current record, not the text of the field. After an unknown number was
// typed or another row clicked, the two differ.
QString TFisherValveDB::RefNo() const {
    if (!fData->FlowReference->Active() || fData->FlowReference->IsEmpty()) return QString();
    return fData->FlowReference->FieldByName(QStringLiteral("ReferenceNum"))->AsString();
}

// Setting a different text runs CheckNumbers through textChanged, which moves the records; setting
// the same text again does nothing.
void TFisherValveDB::SetRefNo(const QString& Value) {
    fRefNo->setText(Value);
}

QString TFisherValveDB::LineNo() const {
    if (!fData->FlowReference->Active() || fData->FlowReference->IsEmpty()) return QString();
    return fData->FlowReference->FieldByName(QStringLiteral("LineNum"))->AsString();
}

void TFisherValveDB::SetLineNo(const QString& Value) {
    fLineNo->setText(Value);
}

// Checks both fields whichever one changed, because a line number has a meaning only within its
// reference. The lookups also move the data module's records, and the grids are brought into step
// at the end.
void TFisherValveDB::CheckNumbers() {
    if (fChecking) return;
    // While the lookups move the records, grid selections may change as well. The flag makes the
    // click handlers ignore that, and it is restored even if an exception leaves the method.
    const QScopedValueRollback<bool> guard(fChecking, true);
    const auto colour = [](QLineEdit* Edit, const std::function<bool()>& Known) {
        QColor c;
        try {
            // False from the lookup, also for an empty text, gives the unknown colour; only
            // EConvertError is caught and gives the invalid one.
            c = Known() ? KnownColor() : UnknownColor();
        } catch (const EConvertError&) {
            c = InvalidColor();
        }
        QPalette p = Edit->palette();
        p.setColor(QPalette::Text, c);
        Edit->setPalette(p);
    };
    // The reference has to be looked up first: it makes the first row of the reference current,
    // and the second lookup then moves on to the line. The other way round, the line just found
    // would be left again.
    colour(fRefNo, [this] { return fData->CheckReferenceNo(fRefNo->text()); });
    colour(fLineNo,
           [this] { return fData->CheckReferenceAndLineNo(fRefNo->text(), fLineNo->text()); });
    ShowCurrentRows();
}

// Maps the clicked row back through the sort to its row in the table; source row 4 is record 5.
// The number fields are not changed by a click.
void TFisherValveDB::ProductLineClicked() {
    if (fChecking) return;
    const QModelIndex i = fProductLineSort->mapToSource(fProductLines->currentIndex());
    if (!i.isValid() || !fData->ProductLines->Active()) return;
    // Setting the record that is already current is avoided, so the dependent tables are not
    // scrolled without need.
    if (fData->ProductLines->RecNo() != i.row() + 1) fData->ProductLines->SetRecNo(i.row() + 1);
}

// Makes the clicked row the current record of FlowReference, from which RefNo and LineNo then
// read.
void TFisherValveDB::ReferenceClicked() {
    if (fChecking) return;
    const QModelIndex i = fReferenceSort->mapToSource(fReferences->currentIndex());
    if (!i.isValid() || !fData->FlowReference->Active()) return;
    if (fData->FlowReference->RecNo() != i.row() + 1) fData->FlowReference->SetRecNo(i.row() + 1);
}

// The way back from record to view: record 5 is source row 4, which the proxy maps to the place
// where it is displayed. An inactive or empty table leaves its grid as it is.
void TFisherValveDB::ShowCurrentRows() {
    const auto show = [](QTableView* View, QSortFilterProxyModel* Sort, TDataSet* Table) {
        if (!Table->Active() || Table->IsEmpty()) return;
        const QModelIndex at =
            Sort->mapFromSource(Sort->sourceModel()->index(Table->RecNo() - 1, 0));
        if (!at.isValid()) return;
        // Without the blocker, setting the row would emit currentRowChanged and call the click
        // handlers for a move that came from the table.
        const QSignalBlocker block(View->selectionModel());
        View->setCurrentIndex(at);
        View->selectRow(at.row());
        View->scrollTo(at);
    };
    // Called from CheckNumbers the flag is already set and stays set afterwards, since the
    // previous value is restored; the call in the constructor needs it set here.
    const QScopedValueRollback<bool> guard(fChecking, true);
    show(fProductLines, fProductLineSort, fData->ProductLines);
    show(fReferences, fReferenceSort, fData->FlowReference);
}
