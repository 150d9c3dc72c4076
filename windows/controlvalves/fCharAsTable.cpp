/*
 * Shows document items as rows and valve strokes as columns by moving the ruler of the owning
 * pressure-curve window to each stroke and reading the items there. A document is linked first,
 * FillCheckListBox then picks the item names, and Calculate builds the rows, reads the cells and
 * ends with the column layout. The flag fUpToDate lets a newly linked document wait until the
 * window is shown. Because the ruler belongs to the owner, Calculate puts it back afterwards, and
 * without an owner or a document nothing is calculated. TCharTableGrid supplies the grid whose
 * left columns stay in place.
 */
#include "windows/controlvalves/fCharAsTable.h"

#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UcxControlProcs.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "windows/controlvalves/fPressureCurves.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// An index into StepColumns and the step box, not a percentage: 4 selects the 25% entry with its
// columns 5, 25, 50, 75 and 100.
constexpr int32_t cDefaultStep = 4;
// Number, name and full caption of the item (hidden), its short caption
// and its unit, then the stroke columns.
constexpr int cFixedColumns = 5;
// The hidden columns have to be the leading ones, since Calculate hides column c when c < 3.
// Columns 3 and 4 are then what the frozen band shows.
constexpr int cHiddenColumns = 3;
constexpr int cUnitColumn = 4;
constexpr int cShortCaptionColumn = 3;
constexpr int cCaptionColumn = 2;
// The untranslated text of a command, for a change of the language.
constexpr char cSourceText[] = "SourceText";

// Decides both which items get a row in Calculate and which ones ValueAtRuler answers for, so the
// two agree.
bool ShownNormally(const TCalcItem* Item) {
    const tDisplayState state = Item->GetDisplayState();
    return state == dsNormal || state == dsReadOnly;
}

// Uses the top-level window of the owner, so that the dialog also has a parent when the owner is
// embedded in another window or is null.
QWidget* WindowParent(QWidget* Owner) {
    return Owner ? Owner->window() : YRKComCtrls::DialogOwner();
}

} // namespace

// The grid with its caption and unit columns frozen on the left: a second
// view over the same rows lies above them and keeps its place when the
// stroke columns scroll sideways beneath it.
class TCharTableGrid : public QTableWidget {
public:
    explicit TCharTableGrid(QWidget* Parent) : QTableWidget(Parent), fBand(new QTableView(this)) {
        setObjectName(QStringLiteral("cxGrid1"));
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSortingEnabled(false);
        setTextElideMode(Qt::ElideRight);
        setWordWrap(false);
        verticalHeader()->hide();
        horizontalHeader()->setSectionsMovable(false);
        horizontalHeader()->setHighlightSections(false);
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

        fBand->setObjectName(QStringLiteral("FrozenBand"));
        // The band shares the model and the selection, so texts appear in both views and a
        // selected row is marked across both. The model has to be set first, because setModel
        // gives the view a new selection model, which would replace the shared one.
        fBand->setModel(model());
        fBand->setSelectionModel(selectionModel());
        // Keyboard focus stays with the grid, so cursor keys go through its moveCursor.
        fBand->setFocusPolicy(Qt::NoFocus);
        fBand->setEditTriggers(QAbstractItemView::NoEditTriggers);
        fBand->setTextElideMode(Qt::ElideRight);
        fBand->setWordWrap(false);
        fBand->verticalHeader()->hide();
        fBand->horizontalHeader()->setSectionsMovable(false);
        fBand->horizontalHeader()->setHighlightSections(false);
        fBand->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        fBand->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fBand->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fBand->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        fBand->setFrameShape(QFrame::NoFrame);
        // A line between the band and the stroke columns.
        fBand->setStyleSheet(QStringLiteral("QTableView#FrozenBand { border-right: 1px solid "
                                            "palette(mid); }"));
        // The viewport must lie below the band, otherwise the scrolled stroke columns would be
        // painted over it.
        viewport()->stackUnder(fBand);

        // Widths and heights belong to each view, not to the shared model, so they are passed on
        // by hand. Stroke columns are skipped because the band hides them.
        connect(horizontalHeader(), &QHeaderView::sectionResized, this,
                [this](int Logical, int, int Size) {
                    if (Logical >= cFixedColumns) return;
                    fBand->setColumnWidth(Logical, Size);
                    UpdateBandGeometry();
                });
        connect(verticalHeader(), &QHeaderView::sectionResized, this,
                [this](int Logical, int, int Size) { fBand->setRowHeight(Logical, Size); });
        // The two vertical scroll bars drive each other. This does not loop, because setValue
        // emits nothing when the value is unchanged.
        connect(fBand->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, fBand->verticalScrollBar(),
                &QAbstractSlider::setValue);
    }

    QTableView* Band() const { return fBand; }

    // The band follows the grid's columns: the hidden ones, the two it
    // shows with their widths, and none of the stroke columns.
    void SyncBand() {
        // Has to run again after the columns or rows have been rebuilt, hidden or resized, since
        // the band does not learn of hidden columns by itself. FitColumns does this as its last
        // step.
        for (int c = 0; c < columnCount(); ++c) {
            fBand->setColumnHidden(c, c >= cFixedColumns || isColumnHidden(c));
            if (c < cFixedColumns) fBand->setColumnWidth(c, columnWidth(c));
        }
        for (int r = 0; r < rowCount(); ++r)
            fBand->setRowHeight(r, rowHeight(r));
        fBand->show();
        UpdateBandGeometry();
    }

    // Counts the shown columns among the first five. The minimum covers a grid that has no columns
    // yet, for which the width is 0.
    int BandWidth() const {
        int width = 0;
        for (int c = 0; c < std::min(cFixedColumns, columnCount()); ++c)
            if (!isColumnHidden(c)) width += columnWidth(c);
        return width;
    }

protected:
    void resizeEvent(QResizeEvent* Event) override {
        QTableWidget::resizeEvent(Event);
        UpdateBandGeometry();
    }
    void updateGeometries() override {
        QTableWidget::updateGeometries();
        UpdateBandGeometry();
    }
    // Moving left onto a stroke column under the band scrolls it into sight.
    QModelIndex moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) override {
        // The base class treats a cell as visible once it is inside the viewport, although the
        // band may cover it. With a band 200 wide, a cell at x = 150 and the bar at 500, the new
        // value is 500 + 150 - 200 = 450, which moves the cell to x = 200, just right of the band.
        const QModelIndex current = QTableWidget::moveCursor(Action, Modifiers);
        if (Action == MoveLeft && current.column() >= cFixedColumns &&
            visualRect(current).topLeft().x() < BandWidth()) {
            const int value =
                horizontalScrollBar()->value() + visualRect(current).topLeft().x() - BandWidth();
            horizontalScrollBar()->setValue(value);
        }
        return current;
    }
    void scrollTo(const QModelIndex& Index, ScrollHint Hint) override {
        // The band's own columns are always in sight.
        if (Index.column() >= cFixedColumns) QTableWidget::scrollTo(Index, Hint);
    }

private:
    void UpdateBandGeometry() {
        if (!fBand) return;
        // Equal header heights keep the rows of both views on the same line.
        fBand->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
        // Placed inside the frame and as high as header and viewport together, so the horizontal
        // scroll bar below stays uncovered.
        fBand->setGeometry(frameWidth(), frameWidth(), BandWidth(),
                           viewport()->height() + horizontalHeader()->height());
    }

    // A child widget of the grid, so Qt deletes it along with the grid.
    QTableView* fBand;
};

// Step is the index of the entry in the step box, so the order of the lists must match the order
// of the box. Index 3 ("20%") gives 5, 20, 40, 60, 80, 100: each list starts at 5 instead of 0 and
// ends at 100. An index outside 0 to 4 is clamped, and the returned reference stays valid because
// the lists are static.
const std::vector<int>& TFormCharAsTable::StepColumns(int32_t Step) {
    static const std::vector<int> steps[5] = {
        {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100},
        {5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100},
        {5, 10, 25, 40, 55, 70, 85, 100},
        {5, 20, 40, 60, 80, 100},
        {5, 25, 50, 75, 100}};
    return steps[std::clamp(Step, 0, 4)];
}

// Leaves the window without a document. The caller links one through FillTable or LinkDocument
// before there is anything to show.
TFormCharAsTable::TFormCharAsTable(TFormPressureCurves* AOwner)
    : TFormFluvon(WindowParent(AOwner)), FOwner(AOwner), FCalcSourceRuler(new TCalcSource(this)) {
    setObjectName(QStringLiteral("FormCharAsTable"));
    setWindowTitle(Tr("Wertetabelle"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    SetHelpContext(cHelpContext);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The bar lives in a main window of its own inside the dialog.
    BarWindow = new QMainWindow(this);
    // A QMainWindow makes itself a top-level window. This flag turns it back into an ordinary
    // child that the layout can hold.
    BarWindow->setWindowFlags(Qt::Widget);
    BarWindow->setObjectName(QStringLiteral("BarWindow"));
    layout->addWidget(BarWindow);

    dxBarComboSteps = new QComboBox(this);
    dxBarComboSteps->setObjectName(QStringLiteral("dxBarComboSteps"));
    dxBarComboSteps->setToolTip(Tr("Schrittweite"));
    for (const char* step : {"5%", "10%", "15%", "20%", "25%"})
        dxBarComboSteps->addItem(QString::fromLatin1(step));
    dxBarComboSteps->setCurrentIndex(cDefaultStep);
    // Connected after the entries and the default are set, because both change the current index
    // and would start a calculation before the grid exists.
    connect(dxBarComboSteps, &QComboBox::currentIndexChanged, this, [this] { CalculateShown(); });

    // The actions must exist before the tool bar below takes them up.
    CreateActions();
    dxBarManager1Bar1 = BarWindow->addToolBar(Tr("Werkzeuge"));
    dxBarManager1Bar1->setObjectName(QStringLiteral("dxBarManager1Bar1"));
    dxBarManager1Bar1->setProperty(cSourceText, QStringLiteral("Werkzeuge"));
    dxBarManager1Bar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* stepLabel = new QLabel(Tr("Schrittweite") + QStringLiteral(" "), dxBarManager1Bar1);
    stepLabel->setObjectName(QStringLiteral("LabelSteps"));
    stepLabel->setProperty(cSourceText, QStringLiteral("Schrittweite"));
    stepLabel->setBuddy(dxBarComboSteps);
    dxBarManager1Bar1->addWidget(stepLabel);
    dxBarManager1Bar1->addWidget(dxBarComboSteps);
    dxBarManager1Bar1->addAction(ActionRefresh);
    dxBarManager1Bar1->addSeparator();
    dxBarManager1Bar1->addAction(ActionAllDetails);
    dxBarManager1Bar1->addAction(ActionFewDetails);
    dxBarManager1Bar1->addSeparator();
    dxBarManager1Bar1->addAction(ActionSave);
    dxBarManager1Bar1->addAction(ActionCopy);
    dxBarManager1Bar1->addAction(ActionAutoSize);
    dxBarManager1Bar1->addSeparator();
    dxBarManager1Bar1->addAction(ActionClose);
    dxBarManager1Bar1->addAction(ActionHelp);

    FGrid = new TCharTableGrid(BarWindow);
    BarWindow->setCentralWidget(FGrid);

    dxBarManager1 = new TYRKdxBarManager(BarWindow);
    dxBarManager1->setObjectName(QStringLiteral("dxBarManager1"));
    dxBarManager1->SetCategories({QStringLiteral("Tabelle")});
    dxBarManager1->StoreOriginalCaptions();
    dxBarManager1->TranslateCaptions();
    dxBarManager1->LoadFromFLUVONRegistry(RegKeyName(), -1);
    SetToolButtonsEnabled();

    // Room for the captions and the five columns of the default step.
    resize(Scale(900), Scale(560));
    // Centred after the resize, since rect() has to be the final size. Without a parent the window
    // keeps the position it has.
    if (QWidget* parent = parentWidget())
        move(parent->geometry().center() - rect().center());
}

TFormCharAsTable::~TFormCharAsTable() = default;

void TFormCharAsTable::CreateActions() {
    // Each action keeps its untranslated caption and hint as properties. changeEvent translates
    // from these, since a text already shown in one language cannot serve as the source for
    // another.
    const auto action = [this](const char* Name, const char* Caption, const char* Hint) {
        auto* a = new QAction(Tr(Caption), this);
        a->setObjectName(QLatin1String(Name));
        a->setProperty(cSourceText, QString::fromUtf8(Caption));
        a->setProperty("SourceHint", QString::fromUtf8(Hint));
        a->setProperty("Category", QStringLiteral("Tabelle"));
        a->setToolTip(Tr(Hint));
        a->setStatusTip(Tr(Hint));
        return a;
    };
    ActionRefresh = action("ActionRefresh", "Aktualisieren", "Wertetabelle aktualisieren");
    ActionAllDetails = action("ActionAllDetails", "Details", "Alle Details anzeigen");
    ActionFewDetails = action("ActionFewDetails", "Details", "Wenig Details anzeigen");
    ActionSave = action("ActionSave", "Speichern als...", "Werte der Tabelle speichern");
    ActionCopy = action("ActionCopy", "Kopieren", "Alle Werte in die Zwischenablage kopieren");
    ActionAutoSize = action("ActionAutoSize", "Spaltenbreite anpassen", "Spaltenbreite automatisch anpassen");
    ActionAutoSize->setCheckable(true);
    ActionClose = action("ActionClose", "Schliessen", "Schliessen");
    ActionHelp = action("ActionHelp", "Hilfe", "Hilfe");
    ActionHelp->setShortcut(QKeySequence(Qt::Key_F1));
    ActionHelp->setShortcutContext(Qt::WindowShortcut);
    ActionCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    ActionCopy->setShortcutContext(Qt::WindowShortcut);
    // Also added to the dialog itself, so that their shortcuts do not depend on the tool bar.
    for (QAction* a : {ActionHelp, ActionCopy})
        addAction(a);
    // Recalculates with the names already listed. The list itself is rebuilt by FillCheckListBox,
    // which this command does not call.
    connect(ActionRefresh, &QAction::triggered, this, [this] { CalculateShown(); });
    connect(ActionAllDetails, &QAction::triggered, this, [this] { ActionAllDetailsExecute(); });
    connect(ActionFewDetails, &QAction::triggered, this, [this] { ActionFewDetailsExecute(); });
    connect(ActionSave, &QAction::triggered, this, [this] { ActionSaveExecute(); });
    connect(ActionCopy, &QAction::triggered, this, [this] { ActionCopyExecute(); });
    // Qt has already flipped the check mark when this arrives. FAutoSize decides, and SetAutoSize
    // sets the mark to match it.
    connect(ActionAutoSize, &QAction::triggered, this,
            [this] { SetAutoSize(!FAutoSize); });
    connect(ActionClose, &QAction::triggered, this, [this] { close(); });
    connect(ActionHelp, &QAction::triggered, this, [this] { ActionHelpExecute(); });
}

QTableWidget* TFormCharAsTable::Grid() const {
    return FGrid;
}

QTableView* TFormCharAsTable::FrozenBand() const {
    return FGrid->Band();
}

// Null when no module is linked or the linked one is of another type, so callers test the result
// before using it.
TCustomSCM3ControlValves* TFormCharAsTable::GetSCM() const {
    return qobject_cast<TCustomSCM3ControlValves*>(FCalcSourceRuler->GetLinkedCalcModule());
}

// A box without a selection reports -1, which counts as the default step.
int32_t TFormCharAsTable::StepIndex() const {
    return dxBarComboSteps->currentIndex() < 0 ? cDefaultStep : dxBarComboSteps->currentIndex();
}

// A changed index recalculates through the signal of the box, with errors shown in a message.
// Setting the current index again does nothing.
void TFormCharAsTable::SetStepIndex(int32_t Value) {
    dxBarComboSteps->setCurrentIndex(std::clamp(Value, 0, 4));
}

// Links the document and calculates at once, whether or not the window is visible. Exceptions from
// the calculation reach the caller, unlike those of CalculateShown.
void TFormCharAsTable::FillTable(TCustomSCM3ControlValves* Document, bool Reset) {
    FCalcSourceRuler->SetLinkedCalcModule(Document);
    FillCheckListBox();
    if (Reset && StepIndex() != cDefaultStep) {
        // The change of the step recalculates; a failure there is passed on.
        const QSignalBlocker block(dxBarComboSteps);
        // With the signal blocked, the table is calculated once by the call below. Otherwise
        // CalculateShown would run first and turn an error into a message box.
        SetStepIndex(cDefaultStep);
    }
    Calculate();
}

// Marks the table as outdated without calculating. The work is done by RefreshTable, which
// showEvent calls.
void TFormCharAsTable::LinkDocument(TCustomSCM3ControlValves* Document) {
    FCalcSourceRuler->SetLinkedCalcModule(Document);
    fUpToDate = false;
    SetToolButtonsEnabled();
}

// The names are chosen before the calculation because Calculate takes its rows from that list.
// Without a document or owner Calculate returns early and leaves the flag unset, so the next call
// tries again.
void TFormCharAsTable::RefreshTable() {
    if (fUpToDate) return;
    FillCheckListBox();
    Calculate();
}

// A complete table lists items of every detail level, whatever the PrintTable switch says.
void TFormCharAsTable::SetComplete(bool Value) {
    if (Value == FComplete) return;
    FComplete = Value;
    fUpToDate = false;
    RefreshTable();
}

// Index counts the listed names, not the grid rows, because Calculate skips items that are not
// shown normally. If the second of three names is skipped, grid rows 0 and 1 stand for indexes 0
// and 2. An index out of range or a missing document gives null.
TCalcItem* TFormCharAsTable::GetCalcItems(int32_t Index) const {
    TCustomSCM3ControlValves* document = GetSCM();
    if (!document || Index < 0 || Index >= GetCalcItemCount()) return nullptr;
    return document->CalcItemByName(fStringListShowCalcItems[Index]);
}

// With a PrintTable switch exactly one of the two detail commands is enabled, the one that would
// change something. Without the switch or the document both are disabled.
void TFormCharAsTable::SetToolButtonsEnabled() {
    TCustomSCM3ControlValves* document = GetSCM();
    auto* printTable = document ? qobject_cast<TCustomCalcMultiSwitch*>(
                                      document->CalcItemByName(QStringLiteral("PrintTable")))
                                : nullptr;
    const bool allDetails = printTable && printTable->GetSwitchStatus() == ptHigh;
    ActionAllDetails->setEnabled(printTable && !allDetails);
    ActionFewDetails->setEnabled(printTable && allDetails);
}

// The choice is stored in the switch of the document, not in this window. The list is filled after
// the status is set, because FillCheckListBox reads that status to select the items. Exceptions
// pass to the two callers, which show them.
void TFormCharAsTable::SetPrintTable(int32_t Status) {
    TCustomSCM3ControlValves* document = GetSCM();
    auto* printTable = document ? qobject_cast<TCustomCalcMultiSwitch*>(
                                      document->CalcItemByName(QStringLiteral("PrintTable")))
                                : nullptr;
    if (!printTable) return;
    printTable->SetIsUsed(true);
    printTable->SetSwitchStatus(Status);
    FillCheckListBox();
    Calculate();
}

void TFormCharAsTable::ActionAllDetailsExecute() {
    try {
        SetPrintTable(ptHigh);
    } catch (const std::exception& E) {
        YRKComCtrls::YRKMessageDlg(QString::fromUtf8(E.what()), mtError, {mbOK}, 0);
    }
}

void TFormCharAsTable::ActionFewDetailsExecute() {
    try {
        SetPrintTable(ptLow);
    } catch (const std::exception& E) {
        YRKComCtrls::YRKMessageDlg(QString::fromUtf8(E.what()), mtError, {mbOK}, 0);
    }
}

void TFormCharAsTable::FillCheckListBox() {
    TCustomSCM3ControlValves* document = GetSCM();
    // Without a document the previous list is kept.
    if (!document) return;
    SetToolButtonsEnabled();
    fStringListShowCalcItems.clear();
    // The document's list switch: the table with its details or without.
    auto* printTable = qobject_cast<TCustomCalcMultiSwitch*>(
        document->CalcItemByName(QStringLiteral("PrintTable")));
    const bool allDetails = printTable && printTable->GetSwitchStatus() == ptHigh;
    // The order of RulerItemNames becomes the order of the rows.
    for (const QString& name : TFormPressureCurves::RulerItemNames()) {
        try {
            TCalcItem* item = document->CalcItemByName(name);
            if (!item) continue;
            // One of three conditions is enough to keep an item: a complete table, the switch at
            // ptHigh, or the item's own level dlLow.
            if (!FComplete && !allDetails && item->GetDetailLevel() != dlLow) continue;
            fStringListShowCalcItems.append(name);
        } catch (const std::exception&) {
            // A field that fails is left out.
        }
    }
}

// Asks the owner for the text, so a cell reads as the owner's panel shows that item. Without an
// owner it is empty.
QString TFormCharAsTable::CellText(const TCalcItem* Item) const {
    return FOwner ? FOwner->PanelValue(Item) : QString();
}

// Rebuilds the whole grid for the current step: headers, then one row per usable item, then the
// values stroke by stroke. It changes the owner's ruler and global calculation settings on the
// way, so their old values are taken before the work starts and put back in the closing block.
void TFormCharAsTable::Calculate() {
    TCustomSCM3ControlValves* document = GetSCM();
    if (!document || !FOwner) return;
    const Extended remembered = FOwner->Ruler().h();
    const std::vector<int>& columns = StepColumns(StepIndex());
    const bool updates = FGrid->updatesEnabled();
    FGrid->setUpdatesEnabled(false);
    // clear() also drops the header texts but keeps the grid's dimensions, so rows, columns and
    // headers are all set again.
    FGrid->clear();
    FGrid->setRowCount(0);
    FGrid->setColumnCount(cFixedColumns + int(columns.size()));
    QStringList headers{Tr("Nr."), QStringLiteral("Name"), QStringLiteral("Caption"),
                        Tr("Bezeichnung"), Tr("Einheit")};
    for (int column : columns)
        headers.append(QStringLiteral("%1%").arg(column));
    FGrid->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < cFixedColumns; ++c)
        FGrid->setColumnHidden(c, c < cHiddenColumns);

    tWatchDog& watchDog = CompCalcLink::WatchDog();
    const bool watching = watchDog.GetEnabled();
    const int32_t minDigits = watchDog.GetMinDigits();
    const bool checkOutput = CompCalcLink::CheckOutputParameter;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CompCalcLink::TryFinally(
        [&] {
            CompCalcLink::CheckOutputParameter = false;
            watchDog.Start(3, nullptr);
            document->DoAfterTranslate();

            QList<TCalcItem*> items;
            for (int position = 0; position < fStringListShowCalcItems.size(); ++position) {
                // The row number is taken before anything is inserted. If the item fails,
                // rowCount() > row tells the handler that a half-filled row exists and must go.
                const int row = FGrid->rowCount();
                try {
                    const QString& name = fStringListShowCalcItems[position];
                    TCalcItem* item = document->CalcItemByName(name);
                    if (!item || !ShownNormally(item)) continue;
                    auto* param = qobject_cast<TCalcParameter*>(item);
                    // The first column holds the position in the name list, not the grid row, so
                    // it still leads back to GetCalcItems when rows are skipped.
                    const QStringList texts{QString::number(position), name,
                                            item->GetHint(ahAuto), item->GetHint(ahShort),
                                            param ? param->GetCalcUnitName()
                                                  : QStringLiteral("-")};
                    FGrid->insertRow(row);
                    for (int c = 0; c < cFixedColumns; ++c)
                        FGrid->setItem(row, c, new QTableWidgetItem(texts[c]));
                    // Appended last, so an item that fails earlier is not listed and items[n]
                    // always belongs to grid row n. The cell loops below rely on this.
                    items.append(item);
                } catch (const std::exception&) {
                    // The row is left out, the next one follows.
                    if (FGrid->rowCount() > row) FGrid->removeRow(row);
                }
            }
            // One list per row, filled stroke by stroke. Strokes form the outer loop so that the
            // ruler moves once per column and not once per cell.
            std::vector<QStringList> cells(std::size_t(items.size()));
            tPQCharacteristics* chars = FOwner->PQCharacteristics();
            for (int column : columns) {
                watchDog.Reset();
                Extended h = column;
                // The stroke is kept within the range of the characteristic, and a bound that is
                // not available is ignored. With a range of 8 to 90, column 5 is read at 8 and
                // column 100 at 90, while the headers still say 5% and 100%.
                if (chars) {
                    if (MathUtil::IsAvail(chars->Maxhi())) h = std::min(h, chars->Maxhi());
                    if (MathUtil::IsAvail(chars->Minhi())) h = std::max(h, chars->Minhi());
                }
                FOwner->SetRulerH(h);
                for (int row = 0; row < items.size(); ++row)
                    cells[std::size_t(row)].append(CellText(items[row]));
            }
            // The grid is filled after all strokes are read, so an error during reading leaves the
            // value cells empty instead of partly filled.
            for (int row = 0; row < items.size(); ++row)
                for (int c = 0; c < int(columns.size()); ++c)
                    FGrid->setItem(row, cFixedColumns + c,
                                   new QTableWidgetItem(cells[std::size_t(row)][c]));
        },
        [&] {
            // The ruler back where the user left it.
            try {
                // Has its own handler, so a failure here does not keep the settings below from
                // being restored.
                FOwner->SetRulerH(remembered);
            } catch (const std::exception&) {
                // The ruler stays where the table left it.
            }
            CompCalcLink::CheckOutputParameter = checkOutput;
            FGrid->setUpdatesEnabled(updates);
            // Runs after the columns are in place, as it hides strokes by their column position
            // and then fits the widths.
            CheckVisibleColumns();
            // A watchdog that was already running belongs to an outer calculation and is left
            // running.
            if (!watching) watchDog.Stopp();
            watchDog.SetMinDigits(minDigits);
            QApplication::restoreOverrideCursor();
            // Set in the closing block, so RefreshTable does not repeat a failed calculation each
            // time the window is shown. LinkDocument, SetComplete and a language change clear the
            // flag.
            fUpToDate = true;
            // Comes last, so that receivers find the finished grid and the restored ruler.
            emit Calculated();
        });
}

// The form for signal handlers: an exception must not travel back through Qt's signal delivery, so
// it ends in a message here.
void TFormCharAsTable::CalculateShown() {
    try {
        Calculate();
    } catch (const std::exception& E) {
        YRKComCtrls::YRKMessageDlg(QString::fromUtf8(E.what()), mtError, {mbOK}, 0);
    }
}

void TFormCharAsTable::CheckVisibleColumns() {
    const std::vector<int>& columns = StepColumns(StepIndex());
    const Extended maxH = FOwner ? FOwner->GetMaxH() : MathUtil::NA();
    // A column stays while the largest stroke exceeds its value minus 5. With a largest stroke of
    // 72, column 70 stays (72 > 65) and column 80 goes (72 > 75 fails); with 76 column 80 stays
    // too. If the largest stroke is not available, all columns stay. The second loop condition
    // covers a grid with fewer columns than the step asks for.
    for (int c = 0; c < int(columns.size()) && cFixedColumns + c < FGrid->columnCount(); ++c) {
        // A column past the largest stroke is hidden.
        const bool visible = !MathUtil::IsAvail(maxH) || maxH > columns[std::size_t(c)] - 5;
        FGrid->setColumnHidden(cFixedColumns + c, !visible);
    }
    FitColumns();
}

void TFormCharAsTable::FitColumns() {
    QHeaderView* header = FGrid->horizontalHeader();
    // Takes back an earlier stretch mode first, because stretched columns ignore a width set by
    // the program.
    header->setSectionResizeMode(QHeaderView::Interactive);
    FGrid->resizeColumnsToContents();
    if (FAutoSize) {
        // The stroke columns share the width the text columns leave.
        for (int c = cFixedColumns; c < FGrid->columnCount(); ++c)
            header->setSectionResizeMode(c, QHeaderView::Stretch);
        for (int c : {cUnitColumn, cShortCaptionColumn, cCaptionColumn})
            FGrid->resizeColumnToContents(c);
    }
    // Must come last: the band copies the final widths and hidden columns.
    FGrid->SyncBand();
}

void TFormCharAsTable::SetAutoSize(bool Value) {
    FAutoSize = Value;
    // setChecked does not emit triggered, so this cannot call the handler of the action again.
    ActionAutoSize->setChecked(Value);
    FitColumns();
}

int TFormCharAsTable::ExecuteSaveDialog(QFileDialog& Dialog) {
    return Dialog.exec();
}

void TFormCharAsTable::ActionSaveExecute() {
    QFileDialog dialog(this);
    TCustomSCM3ControlValves* document = GetSCM();
    UcxControlProcs::PrepareGridExportDialog(
        dialog, document && document->Identifier() ? document->Identifier()->GetText() : QString());
    // Cancelling, or accepting without a file name, ends the command without an export.
    if (ExecuteSaveDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    try {
        // The grid is passed on, not the band, which is just a second view of the same cells.
        UcxControlProcs::ExportGrid(dialog.selectedFiles().constFirst(), *FGrid);
    } catch (const std::exception& E) {
        YRKComCtrls::YRKMessageDlg(QString::fromUtf8(E.what()), mtError, {mbOK}, 0);
    }
}

void TFormCharAsTable::ActionCopyExecute() {
    QApplication::clipboard()->setText(UcxControlProcs::GridText(*FGrid));
}

void TFormCharAsTable::ActionHelpExecute() {
    // Without a help system the command does nothing.
    if (UHtmlHelp::FQHtmlHelp)
        UHtmlHelp::FQHtmlHelp->HelpContext(uint32_t(HelpContext()), false, false);
}

// Reads a single item after PlaceRuler has moved the owner's ruler, which then stays there. A
// parameter with a text gives a number, other items give their text. A missing document or owner,
// an unknown or hidden item and a failure all give an empty string, so callers have to check the
// type of the result.
QVariant TFormCharAsTable::ValueAtRuler(const QString& Name,
                                        const std::function<void()>& PlaceRuler) {
    QVariant result{QString()};
    TCustomSCM3ControlValves* document = GetSCM();
    if (!document || !FOwner) return result;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        TCalcItem* item = document->CalcItemByName(Name);
        if (item && ShownNormally(item)) {
            // The ruler has to move before the text and value are read, since both are meant for
            // the new position.
            PlaceRuler();
            const QString text = item->GetText();
            auto* param = qobject_cast<TCalcParameter*>(item);
            // An empty text means there is no value to report, so the number is not used and the
            // empty text is returned.
            if (param && !text.isEmpty())
                result = double(param->GetValue());
            else
                result = text;
        }
    } catch (const std::exception&) {
        result = QString();
    }
    QApplication::restoreOverrideCursor();
    return result;
}

QVariant TFormCharAsTable::GetVal(const QString& Name, double Stroke) {
    // The owner is used without a test here and in GetValOfQ, because ValueAtRuler returns before
    // calling the function when there is none. The stroke is passed on as given, without the
    // limits that Calculate applies.
    return ValueAtRuler(Name, [this, Stroke] { FOwner->SetRulerH(Stroke); });
}

QVariant TFormCharAsTable::GetValOfQ(const QString& Name, double Fraction) {
    return ValueAtRuler(Name, [this, Fraction] { FOwner->SetRulerQ(Fraction); });
}

// Here the calculation postponed by LinkDocument is made up for. A table that is still current is
// shown as it is.
void TFormCharAsTable::showEvent(QShowEvent* Event) {
    TFormFluvon::showEvent(Event);
    try {
        RefreshTable();
    } catch (const std::exception& E) {
        YRKComCtrls::YRKMessageDlg(QString::fromUtf8(E.what()), mtError, {mbOK}, 0);
    }
}

void TFormCharAsTable::reject() {
    // The close button, Escape and "Schliessen" all end here.
    TFormFluvon::reject();
    // The owner's switch follows, so that it shows the table again.
    if (FOwner && FOwner->ShowTable()) FOwner->SetShowTable(false);
    // Bar settings, position and size are stored at each closing.
    dxBarManager1->SaveToFLUVONRegistry();
    SavePosAndSize();
}

void TFormCharAsTable::changeEvent(QEvent* Event) {
    TFormFluvon::changeEvent(Event);
    if (Event->type() != QEvent::LanguageChange || !dxBarManager1) return;
    setWindowTitle(Tr("Wertetabelle"));
    dxBarComboSteps->setToolTip(Tr("Schrittweite"));
    // Covers all nested children, including actions and labels in the bar. Objects without the
    // source text property are passed over.
    for (QObject* object : findChildren<QObject*>()) {
        const QVariant source = object->property(cSourceText);
        if (!source.isValid()) continue;
        if (auto* action = qobject_cast<QAction*>(object)) {
            action->setText(Rtl::Translate(source.toString()));
            const QString hint = Rtl::Translate(action->property("SourceHint").toString());
            action->setToolTip(hint);
            action->setStatusTip(hint);
        } else if (auto* label = qobject_cast<QLabel*>(object)) {
            // The trailing space keeps the gap to the step box, as in the constructor.
            label->setText(Rtl::Translate(source.toString()) + QStringLiteral(" "));
        }
    }
    dxBarManager1->TranslateCaptions();
    if (GetSCM()) {
        // Headers and item captions in the grid depend on the language too. A visible table is
        // recalculated now, a hidden one when it is next shown.
        fUpToDate = false;
        if (isVisible()) CalculateShown();
    }
}
