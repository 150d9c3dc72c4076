/*
 * Builds three dialogs around a table of product lines: a sorted list to pick a row from, the
 * start form of a run with its options, and the entry form for one new mapping. The start form
 * opens the list from its button and copies the chosen name into its own field. The list reads the
 * table through a cloned cursor, while the other two forms keep their values only in their
 * widgets, so a caller presets them and reads them back through the accessors. No record of the
 * table is changed here.
 */
#include "editors/ValveDbEditor/fFisherProductLine.h"

#include "base/controls/DBGridModel.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Dialogs.h"
#include "base/rtl/Translate.h"
#include "shared/forms/FrameButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Text is read as Latin-1, so a literal with characters outside that set would reach the
// translation garbled.
QString T(const char* Text) {
    return Rtl::Translate(QString::fromLatin1(Text));
}

} // namespace

// ---- TFormFisherProductLines ----

TFormFisherProductLines::TFormFisherProductLines(TClientDataSet* ProductLines, QWidget* AOwner)
    : TFormFluvon(AOwner), fRows(new TClientDataSet(this)), fModel(new TDBGridModel(this)),
      fGrid(new QTableView(this)), fButtons(new TFrameBaseButtons(this)) {
    setObjectName(QStringLiteral("FormFisherProductLines"));
    setWindowTitle(T("Fisher Product Lines"));
    // This acts on the caller's table, not on the clone, and the dialog does not switch the filter
    // on again when it closes, cancelled or not. A caller that needs a filtered table has to
    // filter it anew.
    ProductLines->SetFiltered(false);
    // The clone has its own position and order, so sorting and browsing the list leave the
    // caller's current record where it was.
    fRows->CloneCursor(ProductLines, true);
    fRows->SetIndexFieldNames(QStringLiteral("ProductLine"));
    fRows->First();
    for (const auto& [field, caption] :
         {std::pair{"ProductLine", "Fisher Product Line"},
          std::pair{"Manufacturer", "Manufacturer"}, std::pair{"Series", "Fluvon Series"}}) {
        const int c = fModel->AddColumn(QLatin1String(field));
        fModel->SetColumnCaption(c, T(caption));
    }
    fModel->SetReadOnly(true);
    fModel->SetDataSet(fRows);
    fGrid->setObjectName(QStringLiteral("GridProductLines"));
    // The grid shows the model without a sorting proxy in between, so grid row n is record n + 1.
    // SelectedProductLine relies on this; sorting belongs in the index of fRows.
    fGrid->setModel(fModel);
    fGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    fGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    fGrid->verticalHeader()->hide();
    fGrid->horizontalHeader()->setStretchLastSection(true);
    fGrid->resizeColumnsToContents();
    // With the first row preselected, OK without a click returns the first product line in name
    // order.
    if (fModel->rowCount() > 0) fGrid->selectRow(0);
    connect(fGrid, &QTableView::doubleClicked, this, [this] { accept(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QVBoxLayout();
    const int m = YRKProcs::Scale(8);
    inner->setContentsMargins(m, m, m, 0);
    inner->addWidget(fGrid);
    layout->addLayout(inner, 1);
    layout->addWidget(fButtons);
    resize(YRKProcs::Scale(480), YRKProcs::Scale(420));
}

// Child objects are deleted in the order they were created, so fRows would go before the model and
// the grid that still use it. Taking the chain apart from the grid downwards keeps both from
// reaching a deleted table.
TFormFisherProductLines::~TFormFisherProductLines() {
    fGrid->setModel(nullptr);
    fModel->SetDataSet(nullptr);
}

QPushButton* TFormFisherProductLines::ButtonOK() const {
    return fButtons->ButtonOK();
}

// Moves the cursor of fRows to the grid's current row, although the method is const, and reads the
// name there. Without a current row in the grid it falls back to the record the cursor already
// stands on.
QString TFormFisherProductLines::SelectedProductLine() const {
    if (!fRows->Active() || fRows->IsEmpty()) return QString();
    const QModelIndex i = fGrid->currentIndex();
    // Model rows count from 0 and records from 1: grid row 2 is record 3.
    if (i.isValid()) fRows->SetRecNo(i.row() + 1);
    return fRows->FieldByName(QStringLiteral("ProductLine"))->AsString();
}

// ---- TFormSelectProductLine ----

TFormSelectProductLine::TFormSelectProductLine(TClientDataSet* ProductLines, QWidget* AOwner)
    : TFormFluvon(AOwner), fTable(ProductLines),
      fAll(new QRadioButton(T("Process all product lines"), this)),
      fSelected(new QRadioButton(T("Start at selected product line"), this)),
      fProductline(new QLineEdit(this)), fProducts(new QPushButton(T("Products"), this)),
      fUnreferenced(new QCheckBox(T("Skip valves that have already been mapped"), this)),
      fMultiple(new QCheckBox(T("Only show valves that cannot be uniquely mapped"), this)),
      fSkipMetric(new QCheckBox(T("Skip valves with with metric dimensions"), this)),
      fButtons(new TFrameBaseButtons(this)) {
    setObjectName(QStringLiteral("FormSelectProductLine"));
    setWindowTitle(T("Product Line"));
    fAll->setObjectName(QStringLiteral("RadioAll"));
    fSelected->setObjectName(QStringLiteral("RadioSelected"));
    fProductline->setObjectName(QStringLiteral("EditProductline"));
    fProducts->setObjectName(QStringLiteral("ButtonProducts"));
    // Push buttons in a dialog are auto-default buttons, so Enter in the product line field could
    // otherwise open the list instead of confirming the form.
    fProducts->setAutoDefault(false);
    fUnreferenced->setObjectName(QStringLiteral("CheckUnreferenced"));
    fMultiple->setObjectName(QStringLiteral("CheckMultipleReferences"));
    fSkipMetric->setObjectName(QStringLiteral("CheckSkipMetric"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QVBoxLayout();
    const int m = YRKProcs::Scale(8);
    inner->setContentsMargins(m, m, m, 0);
    // Adding the widgets to this box's layout makes them its children. The two radio buttons
    // exclude each other because they share that parent, and eventFilter needs the box as the
    // parent of fProductline.
    auto* choice = new QGroupBox(this);
    auto* grid = new QGridLayout(choice);
    grid->addWidget(fAll, 0, 0, 1, 3);
    grid->addWidget(fSelected, 1, 0, 1, 3);
    // An empty first column indents the field and its button below the radio buttons, which span
    // all three columns.
    grid->addItem(new QSpacerItem(YRKProcs::Scale(16), 0), 2, 0);
    grid->addWidget(fProductline, 2, 1);
    grid->addWidget(fProducts, 2, 2);
    grid->setColumnStretch(1, 1);
    inner->addWidget(choice);
    auto* options = new QGroupBox(this);
    auto* column = new QVBoxLayout(options);
    for (QCheckBox* box : {fUnreferenced, fMultiple, fSkipMetric})
        column->addWidget(box);
    inner->addWidget(options);
    inner->addStretch(1);
    layout->addLayout(inner, 1);
    layout->addWidget(fButtons);
    fAll->setChecked(true);
    // One connection is enough: the two buttons exclude each other, so a change of choice in
    // either direction toggles fAll.
    connect(fAll, &QRadioButton::toggled, this, [this] { ChoiceChanged(); });
    connect(fProducts, &QPushButton::clicked, this, [this] { ButtonProductsClick(); });
    // A click on the disabled field reaches the box that holds it.
    choice->installEventFilter(this);
    // fAll was checked before its signal was connected, so the field's first disabled state has to
    // be set by hand.
    ChoiceChanged();
    // Each call places its second widget right after its first, so the pairs must follow one
    // another as a chain.
    setTabOrder(fAll, fSelected);
    setTabOrder(fSelected, fProductline);
    setTabOrder(fProductline, fProducts);
    setTabOrder(fProducts, fUnreferenced);
    setTabOrder(fUnreferenced, fMultiple);
    setTabOrder(fMultiple, fSkipMetric);
    setTabOrder(fSkipMetric, ButtonOK());
    setTabOrder(ButtonOK(), fButtons->ButtonCancel());
    resize(sizeHint().expandedTo(QSize(YRKProcs::Scale(380), 0)));
}

QPushButton* TFormSelectProductLine::ButtonOK() const {
    return fButtons->ButtonOK();
}

// Only the field follows the choice. The "Products" button stays enabled, and picking from the
// list switches the choice by itself.
void TFormSelectProductLine::ChoiceChanged() {
    fProductline->setEnabled(fSelected->isChecked());
}

// Catches the press on the group box that lies under the disabled field, and returns true to end
// its handling there. Other events go on to the base class.
bool TFormSelectProductLine::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::MouseButtonPress && !fProductline->isEnabled()) {
        const auto* press = static_cast<QMouseEvent*>(Event);
        auto* box = static_cast<QWidget*>(Watched);
        // The geometry of the field is given in its parent's coordinates, so the click position
        // can be compared with it only when the watched box is that parent.
        if (fProductline->geometry().contains(press->position().toPoint()) &&
            fProductline->parentWidget() == box) {
            // The choice comes first: its signal runs ChoiceChanged, which enables the field, and
            // a disabled widget would not take the focus.
            fSelected->setChecked(true);
            fProductline->setFocus();
            return true;
        }
    }
    return TFormFluvon::eventFilter(Watched, Event);
}

// Leaves choice and text alone unless the list ends with mrOk. Accepting a list without rows sets
// an empty text.
void TFormSelectProductLine::ButtonProductsClick() {
    if (!fTable) return;
    TFormFisherProductLines list(fTable, this);
    // QDialog::exec reports Accepted or Rejected, which is translated here to modal results. A
    // function set in ExecuteDialog has to return mrOk itself to have the choice taken over.
    const int result = ExecuteDialog
                           ? ExecuteDialog(list)
                           : (list.exec() == QDialog::Accepted ? int(mrOk) : int(mrCancel));
    if (result != mrOk) return;
    fSelected->setChecked(true);
    fProductline->setText(list.SelectedProductLine());
}

// Returns the text even while "Process all product lines" is chosen, so ask ProcessAll first.
QString TFormSelectProductLine::Productline() const {
    return fProductline->text();
}

void TFormSelectProductLine::SetProductline(const QString& Value) {
    fProductline->setText(Value);
}

bool TFormSelectProductLine::ProcessAll() const {
    return fAll->isChecked();
}

// Checks the button that is wanted instead of unchecking the other, because Qt does not let the
// checked button of an exclusive group be unchecked directly.
void TFormSelectProductLine::SetProcessAll(bool Value) {
    (Value ? fAll : fSelected)->setChecked(true);
}

bool TFormSelectProductLine::Unreferenced() const {
    return fUnreferenced->isChecked();
}

void TFormSelectProductLine::SetUnreferenced(bool Value) {
    fUnreferenced->setChecked(Value);
}

bool TFormSelectProductLine::SkipMetric() const {
    return fSkipMetric->isChecked();
}

void TFormSelectProductLine::SetSkipMetric(bool Value) {
    fSkipMetric->setChecked(Value);
}

bool TFormSelectProductLine::MultipleReferences() const {
    return fMultiple->isChecked();
}

void TFormSelectProductLine::SetMultipleReferences(bool Value) {
    fMultiple->setChecked(Value);
}

// ---- TFormNewProductLine ----

TFormNewProductLine::TFormNewProductLine(QWidget* AOwner)
    : TFormFluvon(AOwner), fProductline(new QLineEdit(this)), fManufacturer(new QComboBox(this)),
      fSeries(new QLineEdit(this)), fButtons(new TFrameBaseButtons(this)) {
    setObjectName(QStringLiteral("FormNewProductLine"));
    setWindowTitle(T("Product Line"));
    fProductline->setObjectName(QStringLiteral("EditProductline"));
    fProductline->setReadOnly(true);
    // Tab skips the read-only field, while a click still allows its text to be selected and
    // copied.
    fProductline->setFocusPolicy(Qt::ClickFocus);
    fManufacturer->setObjectName(QStringLiteral("ComboManufacturer"));
    // The two entries are suggestions; a typed name is accepted as well and returned by
    // Manufacturer as it stands.
    fManufacturer->setEditable(true);
    fManufacturer->addItems({QStringLiteral("Fisher"), QStringLiteral("Baumann")});
    fManufacturer->setCurrentIndex(0);
    fSeries->setObjectName(QStringLiteral("EditSeries"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* fields = new QGridLayout();
    const int m = YRKProcs::Scale(8);
    fields->setContentsMargins(m, m, m, 0);
    fields->setColumnStretch(1, 1);
    int row = 0;
    for (const auto& [label, edit] :
         {std::pair<const char*, QWidget*>{"Product Line", fProductline},
          std::pair<const char*, QWidget*>{"Manufacturer", fManufacturer},
          std::pair<const char*, QWidget*>{"Series", fSeries}}) {
        auto* l = new QLabel(T(label), this);
        l->setBuddy(edit);
        fields->addWidget(l, row, 0);
        fields->addWidget(edit, row++, 1);
    }
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addWidget(fButtons);
    setTabOrder(fManufacturer, fSeries);
    setTabOrder(fSeries, ButtonOK());
    setTabOrder(ButtonOK(), fButtons->ButtonCancel());
    setMinimumWidth(YRKProcs::Scale(320));
    // The height is taken from the size hint, so this has to follow the filling of the layout.
    resize(YRKProcs::Scale(360), sizeHint().height());
    fManufacturer->setFocus();
}

QPushButton* TFormNewProductLine::ButtonOK() const {
    return fButtons->ButtonOK();
}

QString TFormNewProductLine::Productline() const {
    return fProductline->text();
}

// setText leaves the cursor at the end, which would scroll a long name so that its beginning is
// hidden; position 0 shows the start.
void TFormNewProductLine::SetProductline(const QString& Value) {
    fProductline->setText(Value);
    fProductline->setCursorPosition(0);
}

QString TFormNewProductLine::Manufacturer() const {
    return fManufacturer->currentText();
}

// MatchFixedString ignores case, so a value that differs from an entry only in case selects that
// entry and is read back in the entry's spelling. Other values go into the edit line unchanged.
void TFormNewProductLine::SetManufacturer(const QString& Value) {
    const int i = fManufacturer->findText(Value, Qt::MatchFixedString);
    if (i >= 0)
        fManufacturer->setCurrentIndex(i);
    else
        fManufacturer->setEditText(Value);
}

// Returned as typed, possibly empty or with surrounding blanks; the form does not check it.
QString TFormNewProductLine::Series() const {
    return fSeries->text();
}

void TFormNewProductLine::SetSeries(const QString& Value) {
    fSeries->setText(Value);
}
