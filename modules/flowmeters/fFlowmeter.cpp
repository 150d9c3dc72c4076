/*
 * Lets the user pick a maker and one of its pitot-tube series, and writes the two names into the
 * document clone of the dialog. Two cursors of the form's own carry the choice: the series cursor
 * is the detail of the maker cursor and is narrowed further by a filter built from the document's
 * pressure, pipe diameter and phase. A cursor move reaches the screen through the list links, a
 * click in a grid reaches the cursor through RowClicked, and a new calculation builds the filter
 * again. fBusy is shared by all these paths and breaks the circle between them: code that moves
 * cursors or fills grids sets it, then updates the screen once. InitCalcComponents has to succeed
 * before the filter and ApplyValues have a document to work on.
 */
#include "modules/flowmeters/fFlowmeter.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncBasic.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/database/DBScopes.h"
#include "core/database/dmFMDB.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/flowmeters/SCMFlowMeters.h"
#include "modules/flowmeters/fPitots.h"
#include "shared/forms/FEditManufacturer.h"
#include "shared/forms/UDeviceGrid.h"
#include "shared/forms/UWebLink.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

constexpr int cWidth = 690;
constexpr int cMinHeight = 400;

QCheckBox* NewCheck(QWidget* Parent, const char* Name, const char16_t* Caption) {
    auto* box = new QCheckBox(Tr(Caption), Parent);
    box->setObjectName(QLatin1String(Name));
    return box;
}

void SetChecked(QCheckBox* Box, bool Value) {
    const QSignalBlocker block(Box);
    Box->setChecked(Value);
}

// An empty B matches nothing, not even an empty A, so a document without a maker or series marks
// no row. Case is ignored here, unlike in LocateExact.
bool Same(const QString& A, const QString& B) {
    return !B.isEmpty() && A.compare(B, Qt::CaseInsensitive) == 0;
}

QString Current(TYRKClientDataSet* List, const char* Field) {
    // A closed or empty list gives an empty string, so callers can ask for the current row's field
    // without testing the cursor first.
    if (!List->Active() || List->IsEmpty()) return QString();
    return List->FieldByName(QLatin1String(Field))->AsString();
}

TSettingsManager& Settings() {
    return uRegisterOptions::MainSettingsManager();
}

// A number of the filter: the program's start settings, but always with a
// point, which the filter expressions read as the decimal separator.
QString FilterNumber(const QString& Pattern, Extended Value) {
    // The one value is passed twice because the patterns hold two placeholders. With 2.5, "(pMin
    // <= %g) and (pMax >= %g)" becomes "(pMin <= 2.5) and (pMax >= 2.5)"; a decimal comma from the
    // start settings would give "2,5" and spoil the expression.
    TFormatSettings settings = FormatSettingsSwitcher().StartFormatSettings();
    settings.DecimalSeparator = u'.';
    return Rtl::Format(Pattern, {Value, Value}, settings);
}

} // namespace

// ---- creation ----------------------------------------------------------------------------

TFormFlowmeterDataBase::TFormFlowmeterDataBase(QWidget* AOwner) : TFormValueDialog(AOwner) {
    setObjectName(QStringLiteral("FormFlowmeterDataBase"));
    setWindowTitle(Tr(u"Wirkdruckgeberdaten"));
    SetSavePos(spClose);
    SetSaveSize(ssClose);

    // FormValueDialogCreate: cursors of their own over the shared tables.
    TDataModuleFMDB* db = dmFMDB::DataModuleFMDB();
    fCDSManufacturer = new TYRKClientDataSet(this);
    fCDSManufacturer->SetName(QStringLiteral("CDSManufacturer"));
    fCDSManufacturer->CloneCursor(db->FMManufacturer, false, false);
    fCDSSeries = new TYRKClientDataSet(this);
    fCDSSeries->SetName(QStringLiteral("CDSSeries"));
    {
        // The guard lives only as long as this block, so the shared series table gets its filter
        // back as soon as the clone is taken.
        const DBScopes::TFilterOff unfiltered(db->FMSeries);
        fCDSSeries->CloneCursor(db->FMSeries, true);
    }
    // The master link works over the leading field of the index, so ManufacturerID has to come
    // first; SeriesName then orders the series of one maker.
    fCDSSeries->SetIndexFieldNames(QStringLiteral("ManufacturerID;SeriesName"));
    fCDSSeries->SetMasterFields(QStringLiteral("ManufacturerID"));
    fCDSSeries->SetMasterSource(fCDSManufacturer);
    fCDSSeries->First();

    CreateActions();
    {
        // Building the grids can already change their current row, and fBusy makes RowClicked
        // ignore that.
        const QScopedValueRollback<bool> busy(fBusy, true);
        CreateControls();
    }
    // The links are created after the controls because their callbacks use the grids, the memo and
    // the actions. While fBusy is set a callback does nothing, so code that moves a cursor under
    // fBusy has to call ManufacturerChanged, SeriesChanged or SetSeriesFilter itself where their
    // effect is needed.
    fManufacturerLink = std::make_unique<UDeviceGrid::TListLink>(fCDSManufacturer, [this] {
        if (fBusy) return;
        ManufacturerChanged();
        RefreshGrids();
    });
    fSeriesLink = std::make_unique<UDeviceGrid::TListLink>(fCDSSeries, [this] {
        if (fBusy) return;
        SeriesChanged();
        RefreshGrids();
    });
    // Comes last because it ends in SeriesChanged, which reads both cursors and writes to the memo
    // and the actions.
    AfterTranslate();
}

TFormFlowmeterDataBase::~TFormFlowmeterDataBase() {
    // The links go before the cursors they listen to.
    fSeriesLink.reset();
    fManufacturerLink.reset();
}

void TFormFlowmeterDataBase::CreateActions() {
    using UDeviceGrid::NewAction;
    ActionApply = NewAction(this, "ActionApply", u"Uebernehmen");
    ActionOk = NewAction(this, "ActionOk", u"OK");
    ActionManufacturerInfo = NewAction(this, "ActionManufacturerInfo", u"Information",
                                       u"Informationen zum Hersteller");
    ActionManufacturerHomePage = NewAction(this, "ActionManufacturerHomePage", u"Homepage",
                                           u"Herstellerinformationen im Internet");
    ActionSeriesInfo =
        NewAction(this, "ActionSeriesInfo", u"Information", u"Information zur Baureihe");
    ActionManufacturerHomePage->setEnabled(false);
    connect(ActionApply, &QAction::triggered, this, [this] { ActionApplyExecute(); });
    connect(ActionOk, &QAction::triggered, this, [this] { ActionOkExecute(); });
    connect(ActionManufacturerInfo, &QAction::triggered, this,
            [this] { ActionManufacturerInfoExecute(); });
    connect(ActionManufacturerHomePage, &QAction::triggered, this,
            [this] { ActionManufacturerHomePageExecute(); });
    connect(ActionSeriesInfo, &QAction::triggered, this, [this] { ActionSeriesInfoExecute(); });
}

void TFormFlowmeterDataBase::CreateControls() {
    setFixedWidth(cWidth);
    setMinimumHeight(cMinHeight);
    resize(cWidth, 560);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setChildrenCollapsible(false);
    fGridManufacturer = UDeviceGrid::NewDeviceGrid(splitter, "cxGridManufacturer",
                                                   {Tr(u"Hersteller")}, true);
    // RefreshGrids fills the cells by position: name, gas, vapour, liquid, then the two pressure
    // and the two diameter limits. A column added or moved here needs the same change there.
    fGridSeries = UDeviceGrid::NewDeviceGrid(
        splitter, "cxGridCDSSeries",
        {Tr(u"Baureihe"), QStringLiteral("G"), QStringLiteral("V"), QStringLiteral("L"),
         QStringLiteral("p,min"), QStringLiteral("p,max"), QStringLiteral("Di,min"),
         QStringLiteral("Di,max")},
        true);
    for (int column = 1; column <= 3; ++column)
        fGridSeries->horizontalHeader()->resizeSection(column, 26);
    for (int column = 4; column <= 7; ++column)
        fGridSeries->horizontalHeader()->resizeSection(column, 58);
    splitter->addWidget(fGridManufacturer);
    splitter->addWidget(fGridSeries);
    splitter->setSizes({200, 470});
    fGridManufacturer->addActions({ActionManufacturerInfo, ActionManufacturerHomePage});
    fGridSeries->addActions({ActionSeriesInfo, ActionManufacturerHomePage});
    // One handler serves both grids. It passes on the row of the source data that SourceRow
    // returns, not the row of the view, because RowClicked turns that number into a record number.
    for (QTableView* grid : {fGridManufacturer, fGridSeries})
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, grid](const QModelIndex& Current) {
                    RowClicked(grid, UDeviceGrid::SourceRow(grid, Current));
                });
    connect(fGridSeries, &QTableView::doubleClicked, this, [this](const QModelIndex& Index) {
        // A double click stands for OK and obeys the same condition: without a current series
        // ActionOk is disabled and the click does nothing.
        if (Index.isValid() && ActionOk->isEnabled()) ActionOkExecute();
    });
    layout->addWidget(splitter, 1);

    auto* lower = new QHBoxLayout;
    auto* data = new QGroupBox(Tr(u"Berechnungsdaten"), this);
    data->setObjectName(QStringLiteral("GroupBoxCalculation"));
    auto* dataLayout = new QVBoxLayout(data);
    dataLayout->setContentsMargins(4, 2, 4, 4);
    fCalcNumContParam = new TCalcNumContParam(this);
    fCalcNumContParam->setObjectName(QStringLiteral("CalcNumContParam"));
    fCalcNumContAllign = new TCalcNumContAllign(this);
    fCalcNumContAllign->setObjectName(QStringLiteral("CalcNumContAllign"));
    // The captions are long ("Betriebsdruck (absolut)"): the labels take
    // the room the numbers do not need.
    fCalcNumContAllign->SetWidth(405);
    fCalcNumContAllign->SetEditWidth(115);
    fCalcNumContAllign->SetButtonWidth(55);
    auto* box = new TAutoAlignGroupBox(data);
    box->setObjectName(QStringLiteral("AutoAlignGroupBoxValveData"));
    box->SetCaption(Tr(u"Ventildaten"));
    box->SetShowFrame({sfHeadLine, sfTop});
    box->Frame()->SetTop(20);
    box->HeadProps()->HeadLine()->SetVisible(true);
    box->HeadProps()->DetailButton()->SetVisible(false);
    box->SetCalcNumContParam(fCalcNumContParam);
    box->SetCalcNumContAllign(fCalcNumContAllign);
    fDataGroup = box;
    dataLayout->addWidget(box);
    lower->addWidget(data, 1);

    auto* options = new QGroupBox(Tr(u"Optionen"), this);
    options->setObjectName(QStringLiteral("GroupBoxOptions"));
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->setContentsMargins(6, 2, 6, 4);
    optionsLayout->setSpacing(3);
    fCheckFilter = NewCheck(options, "CheckBoxFilter", u"Nur geeignete Baureihen anzeigen");
    auto* label = new QLabel(Tr(u"Filtern nach:"), options);
    label->setObjectName(QStringLiteral("LabelFilter"));
    fCheckP = NewCheck(options, "CheckBoxPFilter", u"Betriebsdruck");
    fCheckDi = NewCheck(options, "CheckBoxDiFilter", u"Rohrinnendurchmesser");
    fCheckPhase = NewCheck(options, "CheckBoxPhaseFilter", u"Medium");
    optionsLayout->addWidget(fCheckFilter);
    optionsLayout->addWidget(label);
    for (QCheckBox* check : {fCheckP, fCheckDi, fCheckPhase}) {
        auto* indent = new QHBoxLayout;
        indent->setContentsMargins(16, 0, 0, 0);
        indent->addWidget(check);
        optionsLayout->addLayout(indent);
    }
    optionsLayout->addStretch();
    lower->addWidget(options);
    layout->addLayout(lower);
    // The signal is clicked, which Qt sends for the user's action but not for setChecked. The
    // setters can therefore set the marks of their boxes without being called again.
    connect(fCheckFilter, &QCheckBox::clicked, this, [this](bool On) { SetFiltered(On); });
    connect(fCheckP, &QCheckBox::clicked, this, [this](bool On) { SetPFiltered(On); });
    connect(fCheckDi, &QCheckBox::clicked, this, [this](bool On) { SetDiFiltered(On); });
    connect(fCheckPhase, &QCheckBox::clicked, this, [this](bool On) { SetPhaseFiltered(On); });

    auto* info = new QGroupBox(Tr(u"Informationen zur Baureihe"), this);
    info->setObjectName(QStringLiteral("GroupBoxSeriesInfo"));
    auto* infoLayout = new QHBoxLayout(info);
    infoLayout->setContentsMargins(4, 2, 4, 4);
    fMemoSeries = new QPlainTextEdit(info);
    fMemoSeries->setObjectName(QStringLiteral("cxDBMemoSeries"));
    fMemoSeries->setReadOnly(true);
    fMemoSeries->setTabChangesFocus(true);
    fMemoSeries->setFixedHeight(fMemoSeries->fontMetrics().lineSpacing() * 3 + 12);
    infoLayout->addWidget(fMemoSeries, 1);
    auto* infoButtons = new QVBoxLayout;
    UDeviceGrid::NewActionButton(info, infoButtons, "ButtonSeriesInfo", ActionSeriesInfo);
    UDeviceGrid::NewActionButton(info, infoButtons, "ButtonHomepage", ActionManufacturerHomePage);
    infoButtons->addStretch();
    infoLayout->addLayout(infoButtons);
    layout->addWidget(info);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    UDeviceGrid::NewActionButton(this, buttons, "ButtonOk", ActionOk)->setDefault(true);
    auto* cancel = new QPushButton(Tr(u"Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    UDeviceGrid::NewActionButton(this, buttons, "ButtonApply", ActionApply);
    layout->addLayout(buttons);
    // At this point the data group has no rows yet; BuildDataRows sets the order again once they
    // exist.
    SetTabOrder();
}

void TFormFlowmeterDataBase::BuildDataRows() {
    using O = UModuleWindowPages::TEControlOption;
    // The rows are bound to the cloned source, so they cannot be made in the constructor. The flag
    // keeps a second InitCalcComponents from adding them again.
    if (!Document() || fDataRowsBuilt) return;
    fDataRowsBuilt = true;
    UModuleWindowPages::AddControls(
        this, CalcSourceClone(), fDataGroup,
        {{"P1"}, {"DiP"}, {"DisplayPhase", {O::coList}}, {"Phase", {O::coList}}}, dlHigh);
    fDataGroup->Loaded();
    // Measured only after Loaded, when the rows are in the group; a lower edge at 116 gives a
    // minimum height of 120.
    fDataGroup->setMinimumHeight(fDataGroup->childrenRect().bottom() + 4);
    SetTabOrder();
}

void TFormFlowmeterDataBase::SetTabOrder() {
    QList<QWidget*> chain{fGridManufacturer, fGridSeries};
    // The focus policy is a set of bits, so the test also accepts widgets with StrongFocus, which
    // contains TabFocus. Labels and frames without that bit stay out of the chain.
    for (QWidget* w : fDataGroup->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus) chain << w;
    chain << QList<QWidget*>{fCheckFilter, fCheckP, fCheckDi, fCheckPhase, fMemoSeries};
    for (const char* name :
         {"ButtonSeriesInfo", "ButtonHomepage", "ButtonOk", "ButtonCancel", "ButtonApply"})
        if (auto* button = findChild<QPushButton*>(QLatin1String(name))) chain << button;
    // Qt links two widgets per call, so the chain is set pair by pair from the front: for A, B, C
    // first A to B, then B to C. Another order of the calls could undo links made before.
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// ---- opening -------------------------------------------------------------------------------

TSCMFlowMeters* TFormFlowmeterDataBase::Document() const {
    // Gives null while there is no clone or when the module is of another type; callers have to
    // test for that.
    return qobject_cast<TSCMFlowMeters*>(CalcModuleClone());
}

bool TFormFlowmeterDataBase::InitCalcComponents(TCalcSource* ACalcSource, bool ConnectControls) {
    const DBScopes::THourglass hourglass;
    // The base class goes first: Document() and the data rows need the clone, so nothing else is
    // done when it fails.
    const bool result = TFormValueDialog::InitCalcComponents(ACalcSource, ConnectControls);
    if (!result) return false;
    BuildDataRows();
    TSCMFlowMeters* document = Document();
    fManufacturer = document ? document->GetVManufacturer()->GetText() : QString();
    // Only a document that names no maker gets the one last stored by ApplyValues. If the settings
    // cannot be read the name stays empty, and the maker cursor stays where it is.
    if (fManufacturer.isEmpty()) {
        try {
            bool found = false;
            fManufacturer =
                Settings().ReadString(rkFileDialog, ofFMManufacturer, QString(), found, rrmUserAndLM);
        } catch (const std::exception&) {
            fManufacturer.clear();
        }
    }
    fSeries = document ? document->GetVSeries()->GetText() : QString();

    {
        const QScopedValueRollback<bool> busy(fBusy, true);
        // fFiltered is reset directly, without a rebuild, so that SetFiltered(true) below finds a
        // change and builds the filter with all three conditions. Until then no series is searched
        // for, since the filter is still being put together.
        fDoLocateSeries = false;
        fFiltered = false;
        SetPFiltered(true);
        SetDiFiltered(true);
        SetPhaseFiltered(true);
        fDoLocateSeries = true;
        SetFiltered(true);
        if (LocateExact(fCDSManufacturer, "ManufacturerName", fManufacturer)) {
            // fBusy has silenced the maker link, so the filter still holds the ID of the maker
            // that was current before; it has to be built for the new one before a series can be
            // found.
            SetSeriesFilter();
            if (!fSeries.isEmpty() && !LocateExact(fCDSSeries, "SeriesName", fSeries)) {
                // The stored series is not among the suitable ones: all
                // series of the maker are shown instead of a wrong choice.
                SetFiltered(false);
                // Searched again because SetFiltered has just built a wider filter.
                LocateExact(fCDSSeries, "SeriesName", fSeries);
            }
        } else {
            SetSeriesFilter();
        }
    }
    // Runs after the block on purpose: inside it fBusy turns RefreshGrids into a no-op, so the
    // screen is brought up to date here, once, for all the steps above.
    AfterTranslate();
    RefreshGrids();
    return result;
}

bool TFormFlowmeterDataBase::LocateExact(TYRKClientDataSet* Cursor, const char* Field,
                                         const QString& Name) {
    if (Name.isEmpty() || !Cursor->Active()) return false;
    // The empty option set asks for the whole name in its exact case. An empty name has already
    // returned false above, without touching the cursor.
    return Cursor->Locate(QLatin1String(Field), Name, {});
}

// ---- filter ------------------------------------------------------------------------------

void TFormFlowmeterDataBase::SetPFiltered(bool Value) {
    if (Value == fPFiltered) return;
    SetChecked(fCheckP, Value);
    // The flag has to be set before SetSeriesFilter, which reads it to decide whether the pressure
    // condition belongs in the filter. The diameter and phase setters follow the same order.
    fPFiltered = Value;
    SetSeriesFilter();
}

void TFormFlowmeterDataBase::SetDiFiltered(bool Value) {
    if (Value == fDiFiltered) return;
    SetChecked(fCheckDi, Value);
    fDiFiltered = Value;
    SetSeriesFilter();
}

void TFormFlowmeterDataBase::SetPhaseFiltered(bool Value) {
    if (Value == fPhaseFiltered) return;
    SetChecked(fCheckPhase, Value);
    fPhaseFiltered = Value;
    SetSeriesFilter();
}

void TFormFlowmeterDataBase::SetFiltered(bool Value) {
    if (Value != fFiltered) {
        SetChecked(fCheckFilter, Value);
        fFiltered = Value;
        SetSeriesFilter();
    }
    // Stands outside the change test, so the boxes get the right state even when the value is
    // unchanged. Switching the main filter off only greys the three out; their own settings are
    // kept and count again when it is switched on.
    for (QCheckBox* check : {fCheckP, fCheckDi, fCheckPhase})
        check->setEnabled(fFiltered);
}

void TFormFlowmeterDataBase::SetSeriesFilter() {
    TSCMFlowMeters* document = Document();
    if (!document) return;
    // Has to be read before the new filter is set, because that can take the current row away; the
    // name is used afterwards to find the row again.
    const QString noted = Current(fCDSSeries, "SeriesName");
    QString filter;
    {
        const TStartFormatSettingsScope format;
        const QString maker = Current(fCDSManufacturer, "ManufacturerID");
        // The maker's condition is always the first part of the filter, also with the suitability
        // filter off. With no current maker the ID -1 takes its place, so the expression never
        // starts empty.
        filter = maker.isEmpty() ? QStringLiteral("(ManufacturerID = -1)")
                                 : QStringLiteral("(ManufacturerID=%1)").arg(maker);
        if (fFiltered) {
            // A value that cannot be read switches its own condition off;
            // the filter is then built again without it.
            QString condition;
            try {
                const Extended p1 = document->P1()->GetValue();
                // An unavailable pressure leaves the condition empty instead of excluding every
                // series. Both limits are inclusive: a pressure of 16 keeps a series whose pMax is
                // exactly 16.
                if (fPFiltered && MathUtil::IsAvail(p1))
                    condition = FilterNumber(QStringLiteral("(pMin <= %g) and (pMax >= %g)"), p1);
            } catch (const std::exception&) {
                SetPFiltered(false);
                return;
            }
            StrFunc::AddToFilter(filter, condition, true);
            // Cleared so that an unavailable diameter does not add the pressure condition a second
            // time; the same holds before the phase.
            condition.clear();
            try {
                const Extended di = document->DiP()->GetValue();
                if (fDiFiltered && MathUtil::IsAvail(di))
                    condition =
                        FilterNumber(QStringLiteral("(DiMin <= %g) and (DiMax >= %g)"), di);
            } catch (const std::exception&) {
                SetDiFiltered(false);
                return;
            }
            StrFunc::AddToFilter(filter, condition, true);
            condition.clear();
            try {
                if (fPhaseFiltered) {
                    // The two switches number the phases differently, so their cases must not be
                    // merged: status 1 means Vapour in Phase but Liquid in DisplayPhase. The
                    // result is the bare name of a boolean field, which keeps the series approved
                    // for that phase. A status without a case adds no condition.
                    if (document->Phase()->GetUtilized()) {
                        switch (document->Phase()->GetSwitchStatus()) {
                        case 0:
                            condition = QStringLiteral("Liquid");
                            break;
                        case 1:
                            condition = QStringLiteral("Vapour");
                            break;
                        case 2:
                        case 3:
                            condition = QStringLiteral("Gas");
                            break;
                        default:
                            break;
                        }
                    } else {
                        switch (document->DisplayPhase()->GetSwitchStatus()) {
                        case 1:
                            condition = QStringLiteral("Liquid");
                            break;
                        case 2:
                            condition = QStringLiteral("Vapour");
                            break;
                        case 3:
                        case 6:
                            condition = QStringLiteral("Gas");
                            break;
                        case 4:
                            // Status 4 leaves the decision to the calculated phase, where 1 gives
                            // Liquid and every other status Vapour.
                            condition = document->CalculatedPhase()->GetSwitchStatus() == 1
                                            ? QStringLiteral("Liquid")
                                            : QStringLiteral("Vapour");
                            break;
                        default:
                            break;
                        }
                    }
                }
            } catch (const std::exception&) {
                SetPhaseFiltered(false);
                return;
            }
            StrFunc::AddToFilter(filter, condition, true);
        }
    }
    {
        // Setting the filter and searching both move the series cursor. With fBusy set the link
        // stays silent, and SeriesChanged below does its work once for the final row. RefreshGrids
        // follows only if the caller has not set fBusy itself.
        const QScopedValueRollback<bool> busy(fBusy, true);
        fCDSSeries->SetFilter(filter);
        fCDSSeries->SetFiltered(true);
        if (fDoLocateSeries) LocateSeries(noted);
    }
    SeriesChanged();
    RefreshGrids();
}

bool TFormFlowmeterDataBase::LocateSeries(const QString& Name) {
    // Also false when the cursor already stands on the name, so a false result does not mean that
    // the series is absent.
    if (Name.isEmpty() || Same(Current(fCDSSeries, "SeriesName"), Name)) return false;
    // The grid follows once, after the walk.
    const bool outer = fBusy;
    // Covers both ways out of the walk and an exception. fBusy is given back first because
    // RefreshGrids returns at once while it is set; when the caller was already busy, the update
    // is left to the caller.
    const auto refresh = qScopeGuard([this, outer] {
        fBusy = outer;
        if (outer) return;
        SeriesChanged();
        RefreshGrids();
    });
    fBusy = true;
    const TField* name = fCDSSeries->FieldByName(QStringLiteral("SeriesName"));
    for (fCDSSeries->First(); !fCDSSeries->Eof(); fCDSSeries->Next())
        if (Same(name->AsString(), Name)) return true;
    // A name that the filter has removed leaves the cursor on the first remaining series rather
    // than behind the last one.
    fCDSSeries->First();
    return false;
}

void TFormFlowmeterDataBase::CalcSourceCloneAfterCalculate(QObject* Sender) {
    TFormValueDialog::CalcSourceCloneAfterCalculate(Sender);
    // The calculation may have changed the pressure, the diameter or the phase. With the filter
    // off only the maker counts, and that does not depend on the calculation.
    if (fFiltered) SetSeriesFilter();
}

// ---- cursors -------------------------------------------------------------------------------

void TFormFlowmeterDataBase::ManufacturerChanged() {
    SetSeriesFilter();
    // fSeries is the series of the document or the one last applied, not the row last clicked.
    // Going to another maker and back therefore selects the applied series again, provided the
    // filter still shows it.
    if (!fSeries.isEmpty()) {
        const QScopedValueRollback<bool> busy(fBusy, true);
        LocateExact(fCDSSeries, "SeriesName", fSeries);
    }
    SeriesChanged();
}

void TFormFlowmeterDataBase::SeriesChanged() {
    const QString de = Current(fCDSManufacturer, "GermanLink").trimmed();
    const QString en = Current(fCDSManufacturer, "EnglishLink").trimmed();
    QString link = fFormIsGerman ? de : en;
    // The other language steps in when the form's own link is blank, so the homepage stays
    // reachable with just one link filled in.
    if (link.isEmpty()) link = fFormIsGerman ? en : de;
    SetManufacturerLink(link);
    const QString info = Current(fCDSSeries, "Info");
    const QString infoE = Current(fCDSSeries, "InfoE");
    // Info is shown if it has text and either the form is German or InfoE is blank; in every other
    // case InfoE is shown. A German form with a blank Info thus falls back to InfoE, and a form in
    // another language with a blank InfoE falls back to Info.
    const QString text =
        !info.trimmed().isEmpty() && (fFormIsGerman || infoE.trimmed().isEmpty()) ? info : infoE;
    // Setting the same text again would throw away the user's selection and scroll position, and
    // this method also runs after each filter rebuild.
    if (fMemoSeries->toPlainText() != text) fMemoSeries->setPlainText(text);
    const bool series = fCDSSeries->Active() && !fCDSSeries->IsEmpty();
    ActionOk->setEnabled(series);
    ActionApply->setEnabled(series);
    ActionSeriesInfo->setEnabled(series);
    ActionManufacturerInfo->setEnabled(fCDSManufacturer->Active() && !fCDSManufacturer->IsEmpty());
}

void TFormFlowmeterDataBase::SetManufacturerLink(const QString& Value) {
    FManufacturerLink = Value;
    // Links come from a table that users edit and merge: only a web address
    // is ever opened.
    ActionManufacturerHomePage->setEnabled(UWebLink::IsWebLink(Value));
}

void TFormFlowmeterDataBase::AfterTranslate() {
    // Language number 2 stands for German. The flag decides which link and which text
    // SeriesChanged prefers, so it is set before that call.
    fFormIsGerman = dmFMDB::DataModuleFMDB()->LanguageNo() == 2;
    SeriesChanged();
}

// ---- apply ---------------------------------------------------------------------------------

void TFormFlowmeterDataBase::ApplyValues() {
    TSCMFlowMeters* document = Document();
    if (!document) return;
    document->BeginSetValues();
    // EndSetValues has to follow BeginSetValues even if setting a text throws, hence the second
    // function.
    CompCalcLink::TryFinally(
        [&] {
            document->GetVManufacturer()->SetText(Current(fCDSManufacturer, "ManufacturerName"));
            // Read back from the document, so the form remembers the name as the parameter holds
            // it. InitCalcComponents and ManufacturerChanged search with these two members.
            fManufacturer = document->GetVManufacturer()->GetText();
            document->GetVSeries()->SetText(Current(fCDSSeries, "SeriesName"));
            fSeries = document->GetVSeries()->GetText();
        },
        [&] { document->EndSetValues(); });
    // Called after EndSetValues, when both names are in the clone and the bracket is closed.
    TFormValueDialog::ApplyValues();
    try {
        Settings().WriteString(rkFileDialog, ofFMManufacturer,
                               document->GetVManufacturer()->GetText(), rrmOnlyUser);
    } catch (const std::exception&) {
        // A choice that cannot be stored is still the choice.
    }
}

void TFormFlowmeterDataBase::ActionApplyExecute() {
    ApplyValues();
    // The window stays open after applying, and its result is set to 0, the value of
    // QDialog::Rejected; only OK ends with accept. The refresh then moves the bold marks to the
    // names just applied.
    setResult(0);
    RefreshGrids();
}

void TFormFlowmeterDataBase::ActionOkExecute() {
    ApplyValues();
    accept();
}

// ---- information ---------------------------------------------------------------------------

void TFormFlowmeterDataBase::ShowManufacturer(TFormEditManufacturer& Form) {
    // The form is a local variable of the caller, so it has to be shown modally: exec returns only
    // when the window is closed, and the form is destroyed after that.
    Form.exec();
}

void TFormFlowmeterDataBase::ShowSeries(TFormPitots& Form) {
    Form.exec();
}

void TFormFlowmeterDataBase::ActionManufacturerInfoExecute() {
    if (!fCDSManufacturer->Active() || fCDSManufacturer->IsEmpty()) return;
    TFormEditManufacturer form;
    form.setWindowTitle(Tr(u"Hersteller"));
    form.Init(fCDSManufacturer);
    form.JustRead();
    ShowManufacturer(form);
}

void TFormFlowmeterDataBase::ActionSeriesInfoExecute() {
    if (!fCDSSeries->Active() || fCDSSeries->IsEmpty()) return;
    TDataModuleFMDB* db = dmFMDB::DataModuleFMDB();
    // The window reads the curve's points from the whole point table; the
    // links are given back as they were.
    const bool linked = db->UseMasterSources();
    db->SetUseMasterSources(false);
    // Declared before the form and therefore destroyed after it: the window is gone before the
    // shared tables get their links back, also when an exception leaves the method.
    const auto relink = qScopeGuard([db, linked] { db->SetUseMasterSources(linked); });
    TFormPitots form;
    form.setWindowTitle(Current(fCDSSeries, "SeriesName"));
    form.InitSCM(fCDSSeries, true);
    ShowSeries(form);
}

void TFormFlowmeterDataBase::ActionManufacturerHomePageExecute() {
    UWebLink::OpenWebLink(FManufacturerLink);
}

// ---- screen ------------------------------------------------------------------------------

void TFormFlowmeterDataBase::RowClicked(QTableView* Grid, int Row) {
    if (fBusy || Row < 0) return;
    TYRKClientDataSet* list = Grid == fGridManufacturer ? fCDSManufacturer : fCDSSeries;
    // Grid rows count from 0 and records from 1, so row 0 is record 1. If the cursor already
    // stands there nothing is set, which stops a cursor move from echoing back through the grid.
    if (!list->Active() || Row >= list->RecordCount() || list->RecNo() == Row + 1) return;
    list->SetRecNo(Row + 1);
}

void TFormFlowmeterDataBase::RefreshGrids() {
    if (fBusy) return;
    // Filling a grid walks its cursor and can change the current row. fBusy keeps the links and
    // RowClicked from taking this for a choice of the user, and the test above keeps the method
    // from entering itself.
    const QScopedValueRollback<bool> busy(fBusy, true);
    TSCMFlowMeters* document = Document();
    const QString docManufacturer = document ? document->GetVManufacturer()->GetText() : QString();
    const QString docSeries = document ? document->GetVSeries()->GetText() : QString();
    // Names of series are only compared under the document's own maker; otherwise a series of the
    // same name from another maker would be shown in bold as well.
    const bool docMaker = Same(Current(fCDSManufacturer, "ManufacturerName"), docManufacturer);
    try {
        UDeviceGrid::FillGrid(fGridManufacturer, fCDSManufacturer, [&](TDataSet& R, auto& Row) {
            const QString name = R.FieldByName(QStringLiteral("ManufacturerName"))->AsString();
            Row.Cells = {name};
            Row.Bold = Same(name, docManufacturer);
        });
        UDeviceGrid::FillGrid(fGridSeries, fCDSSeries, [&](TDataSet& R, auto& Row) {
            const QString name = R.FieldByName(QStringLiteral("SeriesName"))->AsString();
            Row.Cells = {name};
            // Same order as the columns G, V, L and the four limits in CreateControls. The flags
            // go in as booleans, the limits as the display text of their fields.
            for (const char* flag : {"Gas", "Vapour", "Liquid"})
                Row.Cells.push_back(R.FieldByName(QLatin1String(flag))->AsBoolean());
            for (const char* value : {"Pmin", "Pmax", "Dimin", "Dimax"})
                Row.Cells.push_back(R.FieldByName(QLatin1String(value))->DisplayText());
            Row.Bold = docMaker && Same(name, docSeries);
            Row.User = R.FieldByName(QStringLiteral("Flag"))->AsString() == u"U";
        });
    } catch (const std::exception&) {
        // A list that cannot be drawn is drawn plainly the next time.
    }
}

void TFormFlowmeterDataBase::showEvent(QShowEvent* Event) {
    TFormValueDialog::showEvent(Event);
    RefreshGrids();
}
