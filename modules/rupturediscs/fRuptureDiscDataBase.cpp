/*
 * Lets the user narrow rupture discs down by manufacturer, series, disc and material, and writes
 * the choice into the linked document. The filter states and current rows live in fSelection; the
 * window keeps no copy but draws check boxes and grids from it. A click changes fSelection first,
 * then SyncControls and RefreshGrids show the result; changes that start in fSelection arrive
 * through SelectionChanged. Three flags, fSyncing, fRefreshing and fOpening, keep this drawing
 * from being taken for user input or repeated needlessly. InitCalcComponents must link the
 * document before its fields and bold marks can appear.
 */
#include "modules/rupturediscs/fRuptureDiscDataBase.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/rupturediscs/MCMRuptureDiscs.h"
#include "modules/rupturediscs/SCMRuptureDiscs.h"
#include "modules/rupturediscs/URDSelection.h"
#include "modules/rupturediscs/fEditRDSeries.h"
#include "shared/forms/FEditManufacturer.h"
#include "shared/forms/UCloseUpComboBox.h"
#include "shared/forms/UDeviceGrid.h"
#include "shared/forms/UWebLink.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace {

// Texts are translated when the control is built and kept as plain strings, so a caption keeps the
// language that was in force then.
QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

using UDeviceGrid::FillGrid;
using UDeviceGrid::NewAction;
using UDeviceGrid::NewDeviceGrid;

} // namespace

// ---- creation ----------------------------------------------------------------------------

TFormRuptureDiscDatabase::TFormRuptureDiscDatabase(QWidget* AOwner)
    : TFormValueDialog(AOwner),
      fSelection(std::make_unique<TRDSelection>(DMRuptureDiscsDB::DataModuleRuptureDiscsDB())) {
    setObjectName(QStringLiteral("FormRuptureDiscDatabase"));
    setWindowTitle(T(u"Berstscheibenauswahl"));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    // The actions come first because CreateControls hangs them on grids and buttons. fSyncing is
    // set while the controls are built, so handlers that test it ignore signals sent by half-built
    // controls.
    CreateActions();
    {
        const QScopedValueRollback<bool> filling(fSyncing, true);
        CreateControls();
    }
    // Both callbacks use the controls, StandardKnown the combo box and OnChanged nearly all of
    // them, so they are set only after CreateControls. A standard counts as known when the combo
    // box has an entry with its key; findData gives -1 otherwise.
    fSelection->StandardKnown = [this](int32_t Key) { return fComboStandard->findData(Key) >= 0; };
    fSelection->OnChanged = [this] { SelectionChanged(); };
    SyncControls();
}

// fSelection is a member and outlives this body. Its callbacks capture the window, so they are
// cleared here; a call during its own destruction would otherwise reach a window already being
// taken down.
TFormRuptureDiscDatabase::~TFormRuptureDiscDatabase() {
    fGridTimer->stop();
    fSelection->OnChanged = nullptr;
    fSelection->StandardKnown = nullptr;
}

// Takes the action pointers as they are at the call, so the actions must exist by then. The order
// of the list is fixed by the members of TDeviceCommands.
UDeviceGrid::TDeviceCommands TFormRuptureDiscDatabase::Commands() const {
    return {ActionOk,           ActionApply,          ActionManufacturerInfo,
            ActionSeriesInfo,   ActionManufacturerHomepage, ActionSeriesHomepage};
}

void TFormRuptureDiscDatabase::CreateActions() {
    UDeviceGrid::NewChoiceActions(this, ActionOk, ActionApply, ActionHelp);
    UDeviceGrid::NewLinkActions(this, ActionSeriesInfo, ActionManufacturerInfo,
                                ActionSeriesHomepage, ActionManufacturerHomepage);
    connect(ActionOk, &QAction::triggered, this, [this] {
        ApplyValues();
        accept();
    });
    // Writes the values but leaves the window open. The result is put back to 0, the rejected
    // state of a dialog, and the grids are redrawn so that the bold marks move to the values just
    // written.
    connect(ActionApply, &QAction::triggered, this, [this] {
        ApplyValues();
        setResult(0);
        RefreshGrids();
    });
    connect(ActionHelp, &QAction::triggered, this, [this] {
        if (UHtmlHelp::FQHtmlHelp)
            UHtmlHelp::FQHtmlHelp->HelpContext(uint32_t(HelpContext()), false, true);
    });
    // The form works on the series list itself, so a closed or empty list, which has no current
    // series, is left alone.
    connect(ActionSeriesInfo, &QAction::triggered, this, [this] {
        TYRKClientDataSet* series = fSelection->CDSSeries();
        if (!series->Active() || series->IsEmpty()) return;
        TFormEditRDSeries form(this);
        form.Init(series);
        form.JustRead();
        form.exec();
    });
    // The table and the links are handed over as functions, not as values, because the current
    // manufacturer and series change while the window is open.
    UDeviceGrid::ConnectLinkCommands(
        this, Commands(), [this] { return fSelection->CDSManufacturer(); },
        [this] { return fSelection->ManufacturerLink(); },
        [this] { return fSelection->SeriesLink(); });
}

void TFormRuptureDiscDatabase::CreateControls() {
    setMinimumSize(800, 420);
    resize(1000, 860);
    // Centred on the screen until a stored position says otherwise.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    // The four lists side by side, the materials under the discs.
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("SplitterGrids"));
    splitter->setChildrenCollapsible(false);
    fGridManufacturer = NewDeviceGrid(splitter, "cxGridManufacturer", {T(u"Hersteller")});
    fGridSeries = NewDeviceGrid(splitter, "cxGridSeries", {T(u"Baureihe")});
    auto* discPanel = new QSplitter(Qt::Vertical, splitter);
    discPanel->setObjectName(QStringLiteral("SplitterDiscs"));
    discPanel->setChildrenCollapsible(false);
    fGridBase = NewDeviceGrid(discPanel, "cxGridBase", {T(u"Berstscheibe")});
    fGridMaterial = NewDeviceGrid(discPanel, "cxGridMaterial", {T(u"Material")}, true);
    discPanel->addWidget(fGridBase);
    discPanel->addWidget(fGridMaterial);
    discPanel->setSizes({180, 100});
    // addWidget moves a widget that is already in the splitter to the end, so these calls settle
    // the order from left to right that setSizes relies on.
    splitter->addWidget(fGridManufacturer);
    splitter->addWidget(fGridSeries);
    splitter->addWidget(discPanel);
    // QSplitter treats the sizes as proportions when they do not fit exactly. 260 + 300 + 420 =
    // 980 nearly fills the 988 pixels that a window 1000 wide leaves between its two margins of 6.
    splitter->setSizes({260, 300, 420});
    fGridManufacturer->addActions({ActionManufacturerInfo, ActionManufacturerHomepage});
    fGridSeries->addActions({ActionSeriesInfo, ActionSeriesHomepage});
    // With this policy Qt builds the context menu from the actions added to the grid just above.
    for (QTableView* grid : {fGridManufacturer, fGridSeries})
        grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    layout->addWidget(splitter, 1);

    // Options, the document's values and the ranges and tolerances.
    auto* middle = new QHBoxLayout;
    middle->setSpacing(6);
    middle->addWidget(CreateOptions());
    auto* data = new QGroupBox(T(u"Daten"), this);
    data->setObjectName(QStringLiteral("GroupData"));
    auto* dataLayout = new QVBoxLayout(data);
    dataLayout->setContentsMargins(4, 2, 4, 4);
    // One parameter and one alignment object serve the whole group: the box gets them here, and
    // BuildDataRows passes the same two to each field it creates.
    fCalcNumContParam = new TCalcNumContParam(this);
    fCalcNumContParam->setObjectName(QStringLiteral("CalcNumContParam"));
    fCalcNumContAllign = new TCalcNumContAllign(this);
    fCalcNumContAllign->setObjectName(QStringLiteral("CalcNumContAllign"));
    fCalcNumContAllign->SetWidth(330);
    auto* box = new TAutoAlignGroupBox(data);
    box->setObjectName(QStringLiteral("AutoAlignGroupBoxData"));
    box->SetShowFrame({});
    box->SetCalcNumContParam(fCalcNumContParam);
    box->SetCalcNumContAllign(fCalcNumContAllign);
    box->setMinimumWidth(340);
    fDataGroup = box;
    dataLayout->addWidget(box);
    dataLayout->addStretch();
    middle->addWidget(data);
    auto* ranges = new QVBoxLayout;
    ranges->setSpacing(3);
    fGridMDR = NewDeviceGrid(this, "cxGridMDR", {T(u"Herstellerbereiche")});
    fGridBT = NewDeviceGrid(this, "cxGridBT", {T(u"Bersttoleranzen")});
    ranges->addWidget(fGridMDR, 1);
    ranges->addWidget(fGridBT, 1);
    middle->addLayout(ranges, 1);
    layout->addLayout(middle);

    auto* info = new QGroupBox(T(u"Information zur Baureihe"), this);
    info->setObjectName(QStringLiteral("GroupSeriesInfo"));
    auto* infoLayout = new QHBoxLayout(info);
    infoLayout->setContentsMargins(4, 2, 4, 4);
    fMemoSeries = UDeviceGrid::NewSeriesMemo(info);
    infoLayout->addWidget(fMemoSeries, 1);
    auto* infoButtons = new QVBoxLayout;
    // SetTabOrder finds these buttons by their object names, so a name changed here must be
    // changed there too.
    UDeviceGrid::NewActionButton(info, infoButtons, "ButtonSeriesInfo", ActionSeriesInfo);
    UDeviceGrid::NewActionButton(info, infoButtons, "ButtonSeriesHomepage", ActionSeriesHomepage);
    infoButtons->addStretch();
    infoLayout->addLayout(infoButtons);
    layout->addWidget(info);

    UDeviceGrid::AddDialogButtons(this, layout, Commands(), ActionHelp);

    // currentRowChanged also reports moves by keyboard, and moves made while RefreshGrids fills a
    // grid, which RowClicked ignores. The connection belongs to the selection model the grid has
    // now; setting another model on the view would bring a new selection model without it.
    // SourceRow turns the row of the view into the row of the list.
    for (QTableView* grid :
         {fGridManufacturer, fGridSeries, fGridBase, fGridMaterial, fGridMDR, fGridBT})
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, grid](const QModelIndex& Current) {
                    RowClicked(grid, UDeviceGrid::SourceRow(grid, Current));
                });
    // The first press has already made the row current, and RowClicked has moved the disc list to
    // it, so OK takes the disc under the mouse.
    connect(fGridBase, &QTableView::doubleClicked, this, [this](const QModelIndex& Index) {
        if (Index.isValid() && ActionOk->isEnabled()) ActionOk->trigger();
    });
    SetTabOrder();
    // With an interval of 0 the timer fires once control is back in the event loop. Starting it
    // again before then only restarts it, so five changes in one go lead to one redraw.
    fGridTimer = new QTimer(this);
    fGridTimer->setSingleShot(true);
    fGridTimer->setInterval(0);
    connect(fGridTimer, &QTimer::timeout, this, [this] { RefreshGrids(); });
}

QWidget* TFormRuptureDiscDatabase::CreateOptions() {
    auto* group = new QGroupBox(T(u"Optionen"), this);
    group->setObjectName(QStringLiteral("GroupOptions"));
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, 2, 6, 4);
    layout->setSpacing(3);
    // Creates one filter check box. Box is a reference to the member pointer, so the member is set
    // here; Click is copied into the connection because it must outlive this function. The signal
    // is clicked rather than toggled, as setChecked does not send clicked and SyncControls can set
    // ticks without starting the filter again.
    const auto check = [&](QCheckBox*& Box, const char* Name, const char16_t* Caption,
                           std::function<void(bool)> Click, int Indent = 0) {
        Box = new QCheckBox(T(Caption), group);
        Box->setObjectName(QLatin1String(Name));
        connect(Box, &QCheckBox::clicked, this, [this, Click](bool On) {
            if (fSyncing) return;
            Click(On);
            Refiltered();
        });
        if (Indent) {
            auto* row = new QHBoxLayout;
            row->setContentsMargins(Indent, 0, 0, 0);
            row->addWidget(Box);
            layout->addLayout(row);
        } else {
            layout->addWidget(Box);
        }
    };
    TRDSelection* s = fSelection.get();
    // Besides the series filter, this switch renews the filter of the materials before the lists
    // are redrawn.
    check(fCheckPhase, "CheckBoxPhase", u"Nur geeignete Baureihen anzeigen", [s](bool On) {
        s->SetPhaseIsFiltered(On);
        s->SetMatCrossFilter();
    });
    // The indent of 20 sets off the four options that depend on the switch above; SyncControls
    // enables them only while that one is on.
    check(
        fCheckVacuum, "CheckBoxVacuum", u"Vakuumresistent",
        [s](bool On) { s->SetVacuumFiltered(On); }, 20);
    check(
        fCheckPulsating, "CheckBoxPulsating", u"Pulsierend",
        [s](bool On) { s->SetPulsatingFiltered(On); }, 20);
    check(
        fCheckNonFragmenting, "CheckBoxNonFragmenting", u"Fragmentfrei",
        [s](bool On) { s->SetNonFragmentingFiltered(On); }, 20);
    check(
        fCheckSanitary, "CheckBoxSanitary", u"Sanitaer",
        [s](bool On) { s->SetSanitaryFiltered(On); }, 20);
    check(fCheckDN, "CheckBoxDN", u"Groessenempfehlung", [s](bool On) { s->SetDNIsFiltered(On); });
    check(fCheckP, "CheckBoxP", u"Druckbegrenzung", [s](bool On) { s->SetPIsFiltered(On); });
    check(fCheckT, "CheckBoxT", u"Temperaturbegrenzung", [s](bool On) { s->SetTIsFiltered(On); });
    auto* standardRow = new QHBoxLayout;
    fCheckStandard = new QCheckBox(T(u"Nur Baureihen nach:"), group);
    fCheckStandard->setObjectName(QStringLiteral("CheckBoxStandard"));
    // Connected by hand rather than through check, since this box shares its row with the combo
    // box.
    connect(fCheckStandard, &QCheckBox::clicked, this, [this, s](bool On) {
        if (fSyncing) return;
        s->SetStandardFiltered(On);
        Refiltered();
    });
    auto* combo = new UDeviceGrid::TCloseUpComboBox(group);
    combo->setObjectName(QStringLiteral("cxLookupComboBoxStandard"));
    combo->setMinimumContentsLength(8);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Closing the list switches the standard filter on. Picking the entry already shown sends no
    // currentIndexChanged, so that signal alone would leave the filter off.
    combo->OnCloseUp = [this, s] {
        s->SetStandardFiltered(true);
        Refiltered();
    };
    fComboStandard = combo;
    standardRow->addWidget(fCheckStandard);
    standardRow->addWidget(combo, 1);
    layout->addLayout(standardRow);
    check(fCheckShowEmptySeries, "CheckBoxShowEmptySeries", u"Leere Baureihen anzeigen",
          [s](bool On) { s->SetShowEmptySeries(On); });
    layout->addStretch();

    TDataModuleRuptureDiscsDB* db = DMRuptureDiscsDB::DataModuleRuptureDiscsDB();
    // Without an open table of standards the combo box stays empty, and StandardKnown then answers
    // false for any key.
    if (db->FluvonStandard && db->FluvonStandard->Active()) {
        // The loop walks a clone of the cursor, so the current row of the shared table does not
        // move.
        TYRKClientDataSet rows;
        rows.CloneCursor(db->FluvonStandard, true);
        const TField* key = rows.FieldByName(QStringLiteral("StandardId"));
        const TField* text = rows.FieldByName(QStringLiteral("StandardName"));
        // The key goes in as the item's data. StandardKnown, SyncControls and the handler below
        // work with this key and not with the position in the list.
        for (rows.First(); !rows.Eof(); rows.Next())
            fComboStandard->addItem(text->AsString(), key->AsInteger());
    }
    // The first addItem moves the index from -1 to 0, so the signal is connected only after the
    // filling. From here on a new entry sets the key; with no entry chosen, currentData is invalid
    // and toInt gives 0.
    connect(fComboStandard, &QComboBox::currentIndexChanged, this, [this] {
        if (fSyncing) return;
        fSelection->SetStandardKey(fComboStandard->currentData().toInt());
        Refiltered();
    });
    return group;
}

// Runs once the document is linked, because each field is bound to an item of its module. Without
// a source or document the group stays empty.
void TFormRuptureDiscDatabase::BuildDataRows() {
    TCalcSource* source = CalcSourceClone();
    TSCMRuptureDiscs* document = Document();
    if (!source || !document) return;
    TCalcModule* module = document->MCMRuptureDiscs();
    for (const char* name :
         {"tmax", "pmin", "pmax", "KrL", "KrG", "KdL", "KdG", "tBurst", "SpecBP", "OperatingRatio",
          "APIPosMDR", "APINegMDR", "ISOPosTolerance", "ISONegTolerance"}) {
        // The order of the names is the order of the rows. A name the module does not have is
        // skipped.
        TCalcItem* item = module->CalcItemByName(QLatin1String(name));
        if (!item) continue;
        // A TCalcNumContainer is asked for first; if none comes back, the default control of the
        // item is taken. An item that yields neither gets no row.
        QWidget* control = ItemControls::NewControlOfItem(
            item, source, QStringLiteral("TCalcNumContainer"), QString(), fDataGroup, this,
            fCalcNumContParam, fCalcNumContAllign, false);
        if (!control)
            control =
                ItemControls::NewDefaultControlOfItem(item, source, QString(), fDataGroup, this,
                                                      fCalcNumContParam, fCalcNumContAllign, false);
        if (!control) continue;
        // Only numeric containers have a detail level to set; for the default controls of other
        // classes the cast gives null.
        if (auto* field = qobject_cast<TCalcNumContainer*>(control)) field->SetDetailLevel(dlHigh);
        UModuleWindowPages::AddControl(fDataGroup, control);
    }
    fDataGroup->Loaded();
    // The minimum height follows from the controls added: a lowest edge at 296 gives 300. The tab
    // chain is then rebuilt, since the first one was made before these fields existed.
    fDataGroup->setMinimumHeight(fDataGroup->childrenRect().bottom() + 4);
    SetTabOrder();
}

void TFormRuptureDiscDatabase::SetTabOrder() {
    // Tab follows the window from top to bottom: the lists, the options,
    // the fields, the ranges, the series information and the buttons.
    QList<QWidget*> chain{fGridManufacturer,
                          fGridSeries,
                          fGridBase,
                          fGridMaterial,
                          fCheckPhase,
                          fCheckVacuum,
                          fCheckPulsating,
                          fCheckNonFragmenting,
                          fCheckSanitary,
                          fCheckDN,
                          fCheckP,
                          fCheckT,
                          fCheckStandard,
                          fComboStandard,
                          fCheckShowEmptySeries};
    // Labels and frames without tab focus are left out. Before BuildDataRows has run, the group
    // has no fields to add.
    for (QWidget* w : fDataGroup->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus) chain << w;
    chain << fGridMDR << fGridBT << fMemoSeries;
    for (const char* name : {"ButtonSeriesInfo", "ButtonSeriesHomepage", "ButtonHelp", "ButtonOk",
                             "ButtonCancel", "ButtonApply"})
        if (auto* button = findChild<QPushButton*>(QLatin1String(name))) chain << button;
    // setTabOrder places its second widget right after its first, so the pairs must be linked from
    // front to back: for a, b, c first (a, b), then (b, c).
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// ---- filter states -------------------------------------------------------------------------

bool TFormRuptureDiscDatabase::PhaseIsFiltered() const {
    return fSelection->PhaseIsFiltered();
}
// Like the other filter setters below, this does in code what a click does: the state goes to
// fSelection, then Refiltered brings ticks and lists into line with it.
void TFormRuptureDiscDatabase::SetPhaseIsFiltered(bool Value) {
    fSelection->SetPhaseIsFiltered(Value);
    Refiltered();
}
bool TFormRuptureDiscDatabase::VacuumFiltered() const {
    return fSelection->VacuumFiltered();
}
void TFormRuptureDiscDatabase::SetVacuumFiltered(bool Value) {
    fSelection->SetVacuumFiltered(Value);
    Refiltered();
}
bool TFormRuptureDiscDatabase::NonFragmenting() const {
    return fSelection->NonFragmenting();
}
void TFormRuptureDiscDatabase::SetNonFragmenting(bool Value) {
    fSelection->SetNonFragmentingFiltered(Value);
    Refiltered();
}
bool TFormRuptureDiscDatabase::Sanitary() const {
    return fSelection->Sanitary();
}
void TFormRuptureDiscDatabase::SetSanitary(bool Value) {
    fSelection->SetSanitaryFiltered(Value);
    Refiltered();
}
bool TFormRuptureDiscDatabase::PulsatingFiltered() const {
    return fSelection->PulsatingFiltered();
}
void TFormRuptureDiscDatabase::SetPulsatingFiltered(bool Value) {
    fSelection->SetPulsatingFiltered(Value);
    Refiltered();
}
bool TFormRuptureDiscDatabase::DNIsFiltered() const {
    return fSelection->DNIsFiltered();
}
void TFormRuptureDiscDatabase::SetDNIsFiltered(bool Value) {
    fSelection->SetDNIsFiltered(Value);
    Refiltered();
}
bool TFormRuptureDiscDatabase::PIsFiltered() const {
    return fSelection->PIsFiltered();
}
void TFormRuptureDiscDatabase::SetPIsFiltered(bool Value) {
    fSelection->SetPIsFiltered(Value);
    Refiltered();
}
bool TFormRuptureDiscDatabase::TIsFiltered() const {
    return fSelection->TIsFiltered();
}
void TFormRuptureDiscDatabase::SetTIsFiltered(bool Value) {
    fSelection->SetTIsFiltered(Value);
    Refiltered();
}
bool TFormRuptureDiscDatabase::StandardFiltered() const {
    return fSelection->StandardFiltered();
}
void TFormRuptureDiscDatabase::SetStandardFiltered(bool Value) {
    fSelection->SetStandardFiltered(Value);
    Refiltered();
}

// ---- the linked document -------------------------------------------------------------------

TSCMRuptureDiscs* TFormRuptureDiscDatabase::Document() const {
    // Null while no module is linked or the linked one is of another class; code that reads or
    // writes document items tests for this first.
    return qobject_cast<TSCMRuptureDiscs*>(CalcModuleClone());
}

bool TFormRuptureDiscDatabase::InitCalcComponents(TCalcSource* ACalcSource, bool ConnectControls) {
    // Override cursors are stacked, so each one set must be taken back. The guard does so on the
    // early return and on an exception as well.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const bool result = TFormValueDialog::InitCalcComponents(ACalcSource, ConnectControls);
    if (!result) return false;
    // From here until the end SelectionChanged does nothing. The base class has run before this,
    // as Document has no clone to return until the link is made.
    const QScopedValueRollback<bool> opening(fOpening, true);
    fSelection->SetDocument(Document());
    BuildDataRows();
    QString manufacturer, series;
    // Reads the manufacturer and series that ApplyValues stored under the same two option keys, so
    // that the selection can open on them.
    UDeviceGrid::ReadLastChoice(ofRDManufacturer, ofRDSeries, manufacturer, series);
    fSelection->Open(manufacturer, series);
    SyncControls();
    RefreshGrids();
    return result;
}

// ---- the choice ----------------------------------------------------------------------------

void TFormRuptureDiscDatabase::ApplyValues() {
    // Without a document the method ends here, and the stored last choice stays as it was.
    TSCMRuptureDiscs* document = Document();
    if (!document) return;
    TRDSelection& s = *fSelection;
    const auto text = [](TYRKClientDataSet* List, const char* Field) {
        return TRDSelection::Current(List, Field);
    };
    // TryFinally calls EndSetValues even if one of the values throws, so the document is not left
    // in the middle of a block of changes.
    document->BeginSetValues();
    CompCalcLink::TryFinally(
        [&] {
            document->VManufacturer()->SetText(text(s.CDSManufacturer(), "ManufacturerName"));
            document->VSeries()->SetText(text(s.CDSSeries(), "SeriesName"));
            // SetFQ takes the names read back from the document, so it has to follow the two
            // SetText calls above.
            s.SetFQ(document->VManufacturer()->GetText(), document->VSeries()->GetText());
            document->OnlyFittingValves()->SetText(text(s.CDSBase(), "Caption"));
            document->VMaterial()->SetText(s.CurrentMaterial());
            document->MDRanges()->SetText(text(s.CDSMDR(), "MDR"));
            document->Tolerances()->SetText(text(s.CDSBT(), "BT"));
            // The series' standard sets the pipe class.
            UDeviceGrid::TakeSeriesStandard(document->PipeClass(), text(s.CDSSeries(), "StandardID"));
        },
        [&] { document->EndSetValues(); });
    // Called after EndSetValues, when the block of changes is closed. The disc and material
    // filters are renewed only then, with the new values in the document.
    TFormValueDialog::ApplyValues();
    s.SetBaseFilter();
    s.SetMatCrossFilter();
    UDeviceGrid::StoreLastChoice(ofRDManufacturer, ofRDSeries, document->VManufacturer()->GetText(),
                                 document->VSeries()->GetText());
}

// ---- screen ------------------------------------------------------------------------------

void TFormRuptureDiscDatabase::Refiltered() {
    // RefreshGrids syncs the controls too, but returns at once while a refresh is running. The
    // separate call lets the check boxes follow even then.
    SyncControls();
    RefreshGrids();
}

void TFormRuptureDiscDatabase::SelectionChanged() {
    // The opening changes many states; the controls follow once at its end.
    if (fOpening) return;
    // The controls follow at once, the grids through the timer. A hidden window starts no timer,
    // because showEvent redraws the grids anyway; nor does a change made during a refresh, which
    // would otherwise call for the next one.
    SyncControls();
    if (isVisible() && !fRefreshing) fGridTimer->start();
}

// Copies the state of fSelection into the controls, never the other way. Selecting the standard
// can send currentIndexChanged; its handler sees fSyncing and does not write the key back. The
// same flag stops nested calls.
void TFormRuptureDiscDatabase::SyncControls() {
    if (fSyncing) return;
    const QScopedValueRollback<bool> syncing(fSyncing, true);
    const TRDSelection& s = *fSelection;
    UDeviceGrid::SetChecked(fCheckPhase, s.PhaseIsFiltered());
    UDeviceGrid::SetChecked(fCheckVacuum, s.VacuumFiltered());
    UDeviceGrid::SetChecked(fCheckPulsating, s.PulsatingFiltered());
    UDeviceGrid::SetChecked(fCheckNonFragmenting, s.NonFragmenting());
    UDeviceGrid::SetChecked(fCheckSanitary, s.Sanitary());
    // Only the enabling depends on the main switch. The ticks come from their own states, so a
    // disabled option still shows what is set.
    for (QCheckBox* b : {fCheckVacuum, fCheckPulsating, fCheckNonFragmenting, fCheckSanitary})
        b->setEnabled(s.PhaseIsFiltered());
    UDeviceGrid::SetChecked(fCheckDN, s.DNIsFiltered());
    fCheckDN->setEnabled(s.SizeSearchEnabled());
    UDeviceGrid::SetChecked(fCheckP, s.PIsFiltered());
    UDeviceGrid::SetChecked(fCheckT, s.TIsFiltered());
    UDeviceGrid::SetChecked(fCheckStandard, s.StandardFiltered());
    UDeviceGrid::SetChecked(fCheckShowEmptySeries, s.ShowEmptySeries());
    fCheckShowEmptySeries->setEnabled(s.ShowEmptySeriesEnabled());
    UDeviceGrid::SelectData(fComboStandard, s.StandardKey());
    // Done on each sync, because a move in one of the lists can change the disc, the series or the
    // links that the commands need.
    UDeviceGrid::EnableDeviceCommands(Commands(), s.HasDisc(), s.CDSManufacturer(),
                                      s.CDSSeries(), s.ManufacturerLink(), s.SeriesLink());
    UDeviceGrid::ShowMemoText(fMemoSeries, s.SeriesInformation());
}

// Redraws the six grids from the lists of fSelection. Filling a grid can change its current row;
// fRefreshing makes RowClicked ignore that, and blocks a nested refresh.
void TFormRuptureDiscDatabase::RefreshGrids() {
    if (fRefreshing) return;
    const QScopedValueRollback<bool> refreshing(fRefreshing, true);
    // A redraw still waiting on the timer is covered by this one.
    fGridTimer->stop();
    SyncControls();
    TSCMRuptureDiscs* document = Document();
    // Takes a pointer to one of the document's getters and returns the text of its item, or an
    // empty text without a document. The parameter is auto so that getters with different return
    // types fit.
    const auto doc = [document](auto Item) {
        return document ? (document->*Item)()->GetText() : QString();
    };
    const QString docManufacturer = doc(&TSCMRuptureDiscs::VManufacturer);
    const QString docSeries = doc(&TSCMRuptureDiscs::VSeries);
    const QString docDisc = doc(&TSCMRuptureDiscs::OnlyFittingValves);
    const QString docMaterial = doc(&TSCMRuptureDiscs::VMaterial);
    const QString docRange = doc(&TSCMRuptureDiscs::MDRanges);
    const QString docTolerance = doc(&TSCMRuptureDiscs::Tolerances);
    TRDSelection& s = *fSelection;
    // Series names are compared only under the document's manufacturer. If two manufacturers both
    // have a series "A", only the one belonging to the document's manufacturer turns bold.
    const bool sameManufacturer =
        UDeviceGrid::SameName(TRDSelection::Current(s.CDSManufacturer(), "ManufacturerName"), docManufacturer);
    const char* material = s.IsGerman() ? "GermanName" : "EnglishName";
    try {
        // Bold marks the value stored in the document, which need not be the current row of the
        // list.
        FillGrid(fGridManufacturer, s.CDSManufacturer(), [&](TDataSet& R, auto& Row) {
            const QString name = R.FieldByName(QStringLiteral("ManufacturerName"))->AsString();
            Row.Cells = {name};
            Row.Bold = UDeviceGrid::SameName(name, docManufacturer);
        });
        FillGrid(fGridSeries, s.CDSSeries(), [&](TDataSet& R, auto& Row) {
            const QString name = R.FieldByName(QStringLiteral("SeriesName"))->AsString();
            Row.Cells = {name};
            Row.Bold = sameManufacturer && UDeviceGrid::SameName(name, docSeries);
        });
        FillGrid(fGridBase, s.CDSBase(), [&](TDataSet& R, auto& Row) {
            const QString caption = R.FieldByName(QStringLiteral("Caption"))->AsString();
            Row.Cells = {caption};
            Row.Bold = UDeviceGrid::SameName(caption, docDisc);
            Row.User = R.FieldByName(QStringLiteral("Flag"))->AsString() == u"U";
        });
        FillGrid(fGridMaterial, s.CDSMatCross(), [&](TDataSet& R, auto& Row) {
            // The grid's own cursor has no lookup fields: the name is looked up.
            const QVariant found =
                s.CDSMaterial()->Active()
                    ? s.CDSMaterial()->Lookup(QStringLiteral("MaterialID"),
                                              R.FieldByName(QStringLiteral("MaterialID"))->Value(),
                                              QLatin1String(material))
                    : QVariant();
            // If the material table is closed or lacks the number, the cell is blank but the row
            // stays, so grid rows still count like the records of the list, as RowClicked needs.
            const QString name = found.isValid() ? found.toString() : QString();
            Row.Cells = {name};
            Row.Bold = UDeviceGrid::SameName(name, docMaterial);
        });
        FillGrid(fGridMDR, s.CDSMDR(), [&](TDataSet& R, auto& Row) {
            const QString text = R.FieldByName(QStringLiteral("MDR"))->AsString();
            Row.Cells = {text};
            Row.Bold = UDeviceGrid::SameName(text, docRange);
        });
        FillGrid(fGridBT, s.CDSBT(), [&](TDataSet& R, auto& Row) {
            const QString text = R.FieldByName(QStringLiteral("BT"))->AsString();
            Row.Cells = {text};
            Row.Bold = UDeviceGrid::SameName(text, docTolerance);
        });
    } catch (const std::exception&) {
        // A list that cannot be drawn is drawn plainly the next time.
    }
}

// Moves the list behind a grid to the chosen row. The pairs of grid and list must match those in
// RefreshGrids; a grid not named here is taken for the tolerances.
void TFormRuptureDiscDatabase::RowClicked(QTableView* Grid, int Row) {
    if (fRefreshing || Row < 0) return;
    TRDSelection& s = *fSelection;
    TYRKClientDataSet* list = Grid == fGridManufacturer ? s.CDSManufacturer()
                              : Grid == fGridSeries     ? s.CDSSeries()
                              : Grid == fGridBase       ? s.CDSBase()
                              : Grid == fGridMaterial   ? s.CDSMatCross()
                              : Grid == fGridMDR        ? s.CDSMDR()
                                                        : s.CDSBT();
    // Grid rows count from 0 and records from 1, so row 2 is record 3. A row beyond the end is
    // dropped, as a grid may be older than its list: with 3 records, row 3 is refused. A list
    // already on the record needs no redraw.
    if (!list->Active() || Row >= list->RecordCount() || list->RecNo() == Row + 1) return;
    list->SetRecNo(Row + 1);
    // Draws at once instead of waiting for the timer; should the move have started it through
    // SelectionChanged, RefreshGrids stops it again.
    RefreshGrids();
}

void TFormRuptureDiscDatabase::showEvent(QShowEvent* Event) {
    TFormValueDialog::showEvent(Event);
    // Catches up on changes made while the window was hidden, for which SelectionChanged started
    // no timer.
    RefreshGrids();
}
