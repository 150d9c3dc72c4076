/*
 * Runs the selection dialog for valve actuators whose air torques depend on the supply pressure:
 * it narrows cloned series and actuator cursors to fitting records, rates them and shows the
 * current one. GetPrivateVar loads the requirements from the document, SetGlobalFilter and
 * SetSeriesFilter turn them into filter texts, and ActuatorFilterRecord adds the checks that need
 * torques computed at the operating pressures. List changes are wrapped in ActBeginUpdate and
 * ActEndUpdate. ActuatorDataChange passes the current record's pressure limits to the document and
 * repaints the information area. InitCalcComponents has to run first, since fInitialized and
 * fUnitsReady hold the handlers back until then; ApplyValues writes the choice, and done restores
 * the document unless the dialog was accepted.
 */
#include "windows/actvalve/fSelActValve.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncBasic.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/database/DMAVActuator.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/FEditODCOptions.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "core/framework/uODCF.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/actuatedvalves/MCMActValve.h"
#include "modules/actuatedvalves/SCMActValve.h"
#include "modules/actuatedvalves/UDBActValveActuatorInterface.h"
#include "modules/actuatedvalves/UDBActValveInterface.h"
#include "modules/actuatedvalves/fAVChart.h"
#include "shared/dialogs/fEditFQFavoritiesDlg.h"
#include "windows/actvalve/fEditSelActOptionsDlg.h"
#include "windows/actvalve/fSelActCommon.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace uRegisterOptions;
using namespace fSelActCommon;
using MathUtil::IsAvail;
using MathUtil::NA;
using UDeviceGrid::NewAction;
using UDeviceGrid::NewDeviceGrid;

namespace {

void SetStatus(TCalcItem* Item, int32_t Value) {
    if (auto* list = qobject_cast<TCustomCalcMultiSwitch*>(Item)) list->SetSwitchStatus(Value);
}

// (pressure - zero-torque pressure) x slope.
Extended Line(Extended p, Extended p0, Extended m) {
    // One missing coefficient makes the whole torque undefined. With p = 5, p0 = 1 and m = 40 the
    // torque is (5 - 1) x 40 = 160. Nothing is clamped, so a pressure below p0 gives a negative
    // torque: p = 0.5 gives -20.
    if (!IsAvail(p) || !IsAvail(p0) || !IsAvail(m)) return NA();
    return (p - p0) * m;
}

// The torques of one record at two pressures: the plain names hold the values at the lower
// pressure, the names with "max" those at the upper one. ATx is the first direction and STx the
// second, both computed from pressure lines.
struct TTorques {
    Extended ATS, ATR, ATE, ATSmax, ATRmax, ATEmax, STS, STR, STE, STSmax, STRmax, STEmax;
};

// Reads only from D, so it also works inside a filter or a field calculation where D need not
// stand on the record shown in the dialog. The second direction is computed for every record; ATOf
// decides whether it means anything.
TTorques TorquesOf(TDataSet& D, Extended pMin, Extended pMax) {
    TTorques t;
    t.ATS = Line(pMin, Num(D, "p0ATS"), Num(D, "mATS"));
    t.ATR = Line(pMin, Num(D, "p0ATR"), Num(D, "mATR"));
    t.ATE = Line(pMin, Num(D, "p0ATE"), Num(D, "mATE"));
    t.ATSmax = Line(pMax, Num(D, "p0ATS"), Num(D, "mATS"));
    t.ATRmax = Line(pMax, Num(D, "p0ATR"), Num(D, "mATR"));
    t.ATEmax = Line(pMax, Num(D, "p0ATE"), Num(D, "mATE"));
    // The second direction starts on the end line and ends on the start line.
    t.STS = Line(pMin, Num(D, "p0ATE2"), Num(D, "mATE2"));
    t.STR = Line(pMin, Num(D, "p0ATR2"), Num(D, "mATR2"));
    t.STE = Line(pMin, Num(D, "p0ATS2"), Num(D, "mATS2"));
    t.STSmax = Line(pMax, Num(D, "p0ATE2"), Num(D, "mATE2"));
    t.STRmax = Line(pMax, Num(D, "p0ATR2"), Num(D, "mATR2"));
    t.STEmax = Line(pMax, Num(D, "p0ATS2"), Num(D, "mATS2"));
    return t;
}

TActuatorTorques ATOf(TDataSet& D, Extended pMin, Extended pMax) {
    TActuatorTorques a;
    // Everything starts undefined because the code below fills only part of the array. The torques
    // at the break angles stay undefined for every actuator, and so do the three spring maxima of
    // one that is not double acting.
    for (int i = 0; i < int(BasicDecl::cEnumCount<TActuatorTorqueSet>); ++i)
        a[TActuatorTorqueSet(i)] = NA();
    const TTorques t = TorquesOf(D, pMin, pMax);
    a[atATS] = t.ATS;
    a[atATR] = t.ATR;
    a[atATE] = t.ATE;
    a[atATSmax] = t.ATSmax;
    a[atATRmax] = t.ATRmax;
    a[atATEmax] = t.ATEmax;
    // A double-acting actuator is driven by air in both directions, so its second set comes from
    // the pressure lines and has values at both pressures. Otherwise a spring supplies the second
    // set: its torques are stored in the record, do not depend on the air pressure and therefore
    // have no maximum.
    if (Int(D, "Acting") == actDouble) {
        a[atSTS] = t.STS;
        a[atSTR] = t.STR;
        a[atSTE] = t.STE;
        a[atSTSmax] = t.STSmax;
        a[atSTRmax] = t.STRmax;
        a[atSTEmax] = t.STEmax;
    } else {
        a[atSTS] = Num(D, "STS");
        a[atSTR] = Num(D, "STR");
        a[atSTE] = Num(D, "STE");
    }
    return a;
}

// The order is the order of the type numbers, shifted by one: index 0 stands for ATypeID 1 and
// index 3 for ATypeID 4. SetAType, ActuatorDataChange and the combo box handler all rely on this
// shift, so a new entry belongs at the place of its number.
const char16_t* const cMechanisms[] = {u"Scotch Yoke", u"Zahnstange/Ritzel", u"Membran",
                                       u"Drehfluegel"};

QLineEdit* NewEdit(QWidget* Parent, const char* Name) {
    auto* e = new QLineEdit(Parent);
    e->setObjectName(QLatin1String(Name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignCenter);
    e->setFixedHeight(22);
    return e;
}

QLabel* NewLabel(QWidget* Parent, const char* Name, const char16_t* Caption) {
    auto* l = new QLabel(T(Caption), Parent);
    l->setObjectName(QLatin1String(Name));
    return l;
}

} // namespace

TFormSelActValve::TFormSelActValve(QWidget* AOwner) : TFormSelActBase(AOwner) {
    setObjectName(QStringLiteral("FormSelActValve"));
    setMinimumSize(750, 700);
    // Wide enough for the captions of the bound fields beside five columns
    // of margins.
    resize(820, 800);
    // Undefined, not zero: an undefined requirement is left out of the checks, while a zero would
    // be compared as a real torque.
    for (int i = 0; i < int(BasicDecl::cEnumCount<TValveTorqueSet>); ++i)
        fVT[TValveTorqueSet(i)] = NA();
    for (int i = 0; i < int(BasicDecl::cEnumCount<TActuatorTorqueSet>); ++i)
        fAT[TActuatorTorqueSet(i)] = NA();
    fMaxTorque = fpMin = fpMax = fThetaO = fThetaC = NA();
    fStore = {NA(), NA(), NA(), NA(), NA()};
    // The order matters. The controls are built from the actions, LinkLists at the end of
    // CreateControls needs the data sets, and ReadSettings sets the pages and the checked state of
    // things that the earlier steps created.
    CreateDataSets();
    CreateActions();
    CreateControls();
    PlaceOnScreen();
    ReadSettings();
}

TFormSelActValve::~TFormSelActValve() {
    // The settings are written before the lists are released, while the dialog's state is still
    // complete.
    WriteSettings(ofActFavorites);
    ReleaseLists();
}

TSCMActValve* TFormSelActValve::Document() const {
    // Works on the calculation clone of the dialog, not on the caller's module. The result is null
    // when there is no clone or when it is of another class, which is why nearly every method
    // tests it first.
    return qobject_cast<TSCMActValve*>(CalcModuleClone());
}

// ---- data sets -----------------------------------------------------------------------------

void TFormSelActValve::CreateDataSets() {
    // The three cursors are clones of the data module's tables. They share the records but have a
    // filter, an index and a position of their own, so the dialog can filter and move without
    // disturbing other users of the data module.
    TDataModuleAVActuator* db = DMAVActuator::DataModuleAVActuator();
    FAVActManufacturer = new TClientDataSet(this);
    FAVActManufacturer->SetName(QStringLiteral("FAVActManufacturer"));
    FAVActManufacturer->CloneCursor(db->FAVActManufacturer, true);
    FAVActManufacturer->SetIndexFieldNames(QStringLiteral("ManufacturerName"));

    FAVActSeries = new TClientDataSet(this);
    FAVActSeries->SetName(QStringLiteral("FAVActSeries"));
    // Calculated fields and their handler are set up before CloneCursor, because the cursor is
    // opened by it and the fields have to be known by then. The same order is kept for the
    // actuators below.
    FAVActSeries->AddCalcField(QStringLiteral("Type"), ftWideString, 30);
    FAVActSeries->AddCalcField(QStringLiteral("Power"), ftWideString, 30);
    FAVActSeries->OnCalcFields = [this](TDataSet& D) { FAVActSeriesCalcFields(D); };
    FAVActSeries->CloneCursor(db->FAVActSeries, true);
    FAVActSeries->SetIndexFieldNames(QStringLiteral("MID;SeriesName"));

    FAVActuator = new TClientDataSet(this);
    FAVActuator->SetName(QStringLiteral("FAVActuator"));
    FAVActuator->AddCalcField(QStringLiteral("Type"), ftWideString, 30);
    // These fields hold values already converted and rounded for display by FAVActuatorCalcFields.
    // The stored columns keep their own units and are what the filters compare.
    for (const char* name : {"STSC", "STEC", "pmin", "pmax", "pminReq", "pmaxReq",
                             "VolCloseDisplay", "VolOpenDisplay", "WeightDisplay"})
        FAVActuator->AddCalcField(QLatin1String(name), ftFloat)
            ->SetDisplayFormat(QStringLiteral("0.0######"));
    FAVActuator->AddCalcField(QStringLiteral("Quality"), ftFloat)
        ->SetDisplayFormat(QStringLiteral("0.00"));
    AddNameLookups(db->FAVActSeries, db->FAVActManufacturer);
    // The handler returns at once until fUnitsReady is set, so opening the cursor here does not
    // need a document yet.
    FAVActuator->OnCalcFields = [this](TDataSet& D) { FAVActuatorCalcFields(D); };
    FAVActuator->CloneCursor(db->FAVActuator, true);
    FAVActuator->SetIndexFieldNames(QStringLiteral("MID;SID;AID"));

    CreateManufacturerList();
}

// ---- actions and controls ------------------------------------------------------------------

void TFormSelActValve::CreateActions() {
    ActionApply = NewAction(this, "ActionApply", u"Uebernehmen");
    ActionOk = NewAction(this, "ActionOk", u"OK");
    ActionHelp = NewAction(this, "ActionHelp", u"Hilfe", u"Hilfe");
    NewListActions(ActionSuggestedActuator, ActionSelectedActuator, ActionNoFilter, ActionShowChar);
    ActionConsiderFlange = NewAction(this, "ActionConsiderFlange", u"Flanschmomente filtern",
                                     u"Flanschmomente beim Filtern beruecksichtigen", true);
    ActionConsiderAir = NewAction(this, "ActionConsiderAir", u"Luftdrehmomente filtern",
                                  u"Luftdrehmomente beim Filtern beruecksichtigen", true);
    ActionOptions = NewAction(this, "ActionOptions", u"Optionen");
    ActionEditODCF = NewAction(this, "ActionEditODCF", u"ODC-Einstellungen...");
    ActionShowFavorites = NewAction(this, "ActionShowFavorites", u"Favoriten", nullptr, true);
    ActionEditFavorites = NewAction(this, "ActionEditFavorites", u"Favoriten verwalten");
    // Both stay off until ActuatorDataChange finds a current actuator, so that nothing can be
    // applied from an empty list.
    ActionOk->setEnabled(false);
    ActionApply->setEnabled(false);

    ConnectDialogActions(ActionOk, ActionApply, ActionHelp, ActionShowChar,
                         [this] { ActualizeCharts(); });
    // Brings the three filter switches to a fixed state. Each setter returns early when its value
    // does not change, so a second click does not filter the lists again.
    connect(ActionSuggestedActuator, &QAction::triggered, this, [this] {
        SetFilterActuators(true);
        SetConsiderAir(true);
        SetConsiderFlange(false);
    });
    connect(ActionSelectedActuator, &QAction::triggered, this, [this] { SelectCurrentActuator(); });
    // Lifts the mechanism filter as well as the suitability filter. The restrictions by operating
    // mode, drive and fail-safe position remain, since they come from the document and not from
    // these switches.
    connect(ActionNoFilter, &QAction::triggered, this, [this] {
        SetFilterAType(false);
        SetFilterActuators(false);
    });
    // The new value is taken from the member and not from the action's own checked state; the
    // setter then writes it back to the action and the check box.
    connect(ActionConsiderFlange, &QAction::triggered, this,
            [this] { SetConsiderFlange(!fConsiderFlange); });
    connect(ActionConsiderAir, &QAction::triggered, this, [this] { SetConsiderAir(!fConsiderAir); });
    connect(ActionEditODCF, &QAction::triggered, this, [this] { ODCExecute(); });
    connect(ActionShowFavorites, &QAction::triggered, this, [this] { ShowFavoritesExecute(); });
    connect(ActionOptions, &QAction::triggered, this, [this] { OptionsExecute(false); });
    connect(ActionEditFavorites, &QAction::triggered, this, [this] { OptionsExecute(true); });
}

void TFormSelActValve::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);

    dxBarDatei = new QToolBar(this);
    dxBarDatei->setObjectName(QStringLiteral("dxBarDatei"));
    dxBarDatei->addAction(ActionShowFavorites);
    dxBarDatei->addAction(ActionEditFavorites);
    dxBarDatei->addSeparator();
    dxBarDatei->addAction(ActionSuggestedActuator);
    dxBarDatei->addAction(ActionSelectedActuator);
    dxBarDatei->addSeparator();
    dxBarDatei->addAction(ActionNoFilter);
    dxBarDatei->addSeparator();
    AddBarEnd(dxBarDatei, ActionShowChar, ActionEditODCF, ActionOptions);
    layout->addWidget(dxBarDatei);

    const QString hot = QStringLiteral("color: #0066cc;");
    cxFilteredListHeader = new QLabel(this);
    cxFilteredListHeader->setObjectName(QStringLiteral("cxFilteredListHeader"));
    cxFilteredListHeader->setWordWrap(true);
    cxFilteredListHeader->setStyleSheet(hot);
    cxLabelCurrentNotShown = new QLabel(
        T(u"Der aktuelle Antrieb erfuellt nicht alle Kriterien und wird daher nicht angezeigt"),
        this);
    cxLabelCurrentNotShown->setObjectName(QStringLiteral("cxLabelCurrentNotShown"));
    cxLabelCurrentNotShown->setWordWrap(true);
    cxLabelCurrentNotShown->setStyleSheet(hot);
    cxLabelCurrentNotShown->setVisible(false);
    layout->addWidget(cxFilteredListHeader);
    layout->addWidget(cxLabelCurrentNotShown);

    // These seven captions have to match, in number and order, the values that RefreshGrids
    // returns for each actuator. The combined grid puts manufacturer and series in front of them.
    const QStringList actuatorHeaders{T(u"Modell"), T(u"SI"),    T(u"Gewicht"), T(u"Vol."),
                                      T(u"p,min"),  T(u"p,max"), T(u"Typ")};
    QSplitter* splitter = NewGroupedPage(this, cxTabSheetSortedByManufacturer);
    cxGridManufacturer = NewDeviceGrid(splitter, "cxGridManufacturer", {T(u"Hersteller")});
    cxGridSeries = NewDeviceGrid(splitter, "cxGridSeries", {T(u"Baureihe")});
    cxGridActuator = NewDeviceGrid(splitter, "cxGridActuator", actuatorHeaders);
    splitter->addWidget(cxGridManufacturer);
    splitter->addWidget(cxGridSeries);
    splitter->addWidget(cxGridActuator);
    splitter->setSizes({150, 170, 420});
    // The combined grid's first two captions stay in English here, in German
    // in the electric-actuator dialog, as they always were.
    AddCombinedPage(cxTabSheetSortedByManufacturer, cxTabSheetCombinedView,
                    QStringList{T(u"Hersteller"), T(u"Baureihe")} + actuatorHeaders, layout,
                    ActionOk, 52, 0);

    layout->addWidget(CreateInfoArea());

    layout->addLayout(NewButtonRow(this, ActionHelp, ActionOk, ActionApply, ButtonHelp, ButtonOK,
                                   ButtonCancel, ButtonApply));

    // Comes last, because the linked handlers write to widgets that are created above.
    LinkLists();
}

// Builds the fields once with fixed rows; the columns are not final here. SetLabels, called at the
// end, gives them their horizontal places and is called again when the fail-safe position changes.
QWidget* TFormSelActValve::CreateInfoArea() {
    QWidget* panel = nullptr;
    QHBoxLayout* row = NewInfoPanel(panel, fCalcNumContParam, fCalcNumContAllign, 320);
    auto* left = new QVBoxLayout;
    YRKcxGroupBoxActuator = NewActuatorBox(panel, fCalcNumContParam, fCalcNumContAllign, 330, 340);
    left->addWidget(YRKcxGroupBoxActuator);
    auto* filter = new QGroupBox(T(u"Filter"), panel);
    filter->setObjectName(QStringLiteral("GroupBoxFilter"));
    filter->setMinimumWidth(330);
    filter->setMaximumWidth(340);
    auto* filterLayout = new QVBoxLayout(filter);
    filterLayout->setContentsMargins(4, 2, 4, 4);
    GroupBoxOperation = new TAutoAlignGroupBox(filter);
    GroupBoxOperation->setObjectName(QStringLiteral("GroupBoxOperation"));
    GroupBoxOperation->SetCaption(T(u"Gewuenschte Betriebsart"));
    // The lists have no short captions: they show their long ones. A field
    // of a column grid paints its long caption only where the grid leaves it
    // room (the width less edit and button), and the grid of the actuator
    // fields leaves far too little. The lists get a grid of their own that
    // fits inside the filter box, with the room of "Desired acting method"
    // for the captions and that of "Doppeltwirkend" for the lists.
    GroupBoxOperation->SetCalcNumContParam(fCalcNumContParam);
    auto* operationAllign = new TCalcNumContAllign(this);
    operationAllign->SetWidth(300);
    operationAllign->SetEditWidth(100);
    operationAllign->SetButtonWidth(40);
    GroupBoxOperation->SetCalcNumContAllign(operationAllign);
    filterLayout->addWidget(GroupBoxOperation);
    auto* mechanism = new QHBoxLayout;
    CheckBoxFilterAType = new QCheckBox(T(u"Erweitert"), filter);
    CheckBoxFilterAType->setObjectName(QStringLiteral("CheckBoxFilterAType"));
    CheckBoxFilterAType->setToolTip(T(u"Filter"));
    cxComboBoxActuatorMechanism = new QComboBox(filter);
    cxComboBoxActuatorMechanism->setObjectName(QStringLiteral("cxComboBoxActuatorMechanism"));
    cxComboBoxActuatorMechanism->setToolTip(T(u"Nur Antriebe mit diesem Mechanismus anzeigen:"));
    cxComboBoxActuatorMechanism->setPlaceholderText(T(u"Mechanismus..."));
    cxComboBoxActuatorMechanism->setMaxVisibleItems(16);
    for (const char16_t* m : cMechanisms)
        cxComboBoxActuatorMechanism->addItem(T(m));
    // Without a selection the placeholder text is shown. This is also the state for an actuator
    // whose type lies outside 1 to 4.
    cxComboBoxActuatorMechanism->setCurrentIndex(-1);
    mechanism->addWidget(CheckBoxFilterAType);
    mechanism->addWidget(cxComboBoxActuatorMechanism, 1);
    filterLayout->addLayout(mechanism);
    CheckBoxConsiderAir = new QCheckBox(ActionConsiderAir->text(), filter);
    CheckBoxConsiderAir->setObjectName(QStringLiteral("CheckBoxConsiderAir"));
    CheckBoxConsiderFlange = new QCheckBox(T(u"Flanschmomente beruecksichtigen"), filter);
    CheckBoxConsiderFlange->setObjectName(QStringLiteral("CheckBoxConsiderFlange"));
    filterLayout->addWidget(CheckBoxConsiderAir);
    filterLayout->addWidget(CheckBoxConsiderFlange);
    // The clicked signal comes only from the user, not from setChecked. The setter can therefore
    // update the box without being called again by it.
    connect(CheckBoxConsiderAir, &QCheckBox::clicked, this, [this](bool On) { SetConsiderAir(On); });
    connect(CheckBoxConsiderFlange, &QCheckBox::clicked, this,
            [this](bool On) { SetConsiderFlange(On); });
    // The box has no visibility rule of its own: it follows the action, so UpdateActionVisibility
    // has to set only one of the two.
    connect(ActionConsiderAir, &QAction::visibleChanged, this,
            [this] { CheckBoxConsiderAir->setVisible(ActionConsiderAir->isVisible()); });
    connect(ActionConsiderFlange, &QAction::visibleChanged, this,
            [this] { CheckBoxConsiderFlange->setVisible(ActionConsiderFlange->isVisible()); });
    connect(CheckBoxFilterAType, &QCheckBox::clicked, this, [this](bool On) { SetFilterAType(On); });
    // The activated signal is sent for a choice by the user and not for setCurrentIndex.
    // ActuatorDataChange can therefore let the box follow the current actuator without switching
    // the filter on.
    connect(cxComboBoxActuatorMechanism, &QComboBox::activated, this, [this](int Index) {
        if (Index < 0) return;
        // The filter is switched on before the type is set. If the chosen type is already the
        // current one, SetAType returns early, but the lists have been filtered by SetFilterAType.
        // If it differs, SetAType sees the filter switched on and filters again with the new type.
        SetFilterAType(true);
        SetAType(Index + 1);
    });
    left->addWidget(filter);
    row->addLayout(left);

    NewDataPages(panel);
    cxPageControlData->setMinimumSize(450, 230);
    // Page 0 holds the margins and page 1 the torques; ReadSettings uses the same numbering.
    connect(cxPageControlData, &QTabWidget::currentChanged, this,
            [this](int Index) { SetViewMargins(Index == 0); });

    QWidget* m = cxTabSheetMargins;
    LabelValveClose = NewLabel(m, "LabelValveClose", u"Ventil zu");
    LabelBetrieb = NewLabel(m, "LabelBetrieb", u"Im Betrieb");
    LabelValveOpen = NewLabel(m, "LabelValveOpen", u"Ventil auf");
    LabelBAO = NewLabel(m, "LabelBAO", u"Losbrechwinkel");
    LabelBAC = NewLabel(m, "LabelBAC", u"Losbrechwinkel");
    LabelFeder = NewLabel(m, "LabelFeder", u"Federmomente");
    LabelLuft = NewLabel(m, "LabelLuft", u"Luftmomente");
    LabelMaxMomente = NewLabel(m, "LabelMaxMomente", u"Max. Momente");
    LabelMAST = NewLabel(m, "LabelMAST", u"MAST");
    LabelFlange = NewLabel(m, "LabelFlange", u"Flansch");
    cxCurrencyEditSTS = NewEdit(m, "cxCurrencyEditSTS");
    cxCurrencyEditSTR = NewEdit(m, "cxCurrencyEditSTR");
    cxCurrencyEditSTE = NewEdit(m, "cxCurrencyEditSTE");
    cxCurrencyEditATS = NewEdit(m, "cxCurrencyEditATS");
    cxCurrencyEditATR = NewEdit(m, "cxCurrencyEditATR");
    cxCurrencyEditATE = NewEdit(m, "cxCurrencyEditATE");
    cxCurrencyEditSTRbaO = NewEdit(m, "cxCurrencyEditSTRbaO");
    cxCurrencyEditATRbaO = NewEdit(m, "cxCurrencyEditATRbaO");
    cxCurrencyEditSTRbaC = NewEdit(m, "cxCurrencyEditSTRbaC");
    cxCurrencyEditATRbaC = NewEdit(m, "cxCurrencyEditATRbaC");
    cxCurrencyEditMAST = NewEdit(m, "cxCurrencyEditMAST");
    cxCurrencyEditFlange = NewEdit(m, "cxCurrencyEditFlange");
    QWidget* d = cxTabSheetData;
    LabelTorquesValveClose = NewLabel(d, "LabelTorquesValveClose", u"Ventil zu");
    LabelTorquesValveRun = NewLabel(d, "LabelTorquesValveRun", u"Im Betrieb");
    LabelTorquesValveOpen = NewLabel(d, "LabelTorquesValveOpen", u"Ventil auf");
    LabelTorquesBAO = NewLabel(d, "LabelTorquesBAO", u"Losbrechwinkel");
    LabelTorquesBAC = NewLabel(d, "LabelTorquesBAC", u"Losbrechwinkel");
    LabelSpring = NewLabel(d, "LabelSpring", u"Federmomente");
    LabelAir = NewLabel(d, "LabelAir", u"Luftmomente");
    LabelValveCloses = NewLabel(d, "LabelValveCloses", u"Ventil schliesst");
    LabelValveOpens = NewLabel(d, "LabelValveOpens", u"Ventil oeffnet");
    LabelMast2 = NewLabel(d, "LabelMast2", u"MAST");
    LabelFlange2 = NewLabel(d, "LabelFlange2", u"Flansch");
    // Creates a field on the data page and stores it in the given member, which keeps the member
    // and the object name side by side.
    const auto de = [d](QLineEdit*& E, const char* Name) { E = NewEdit(d, Name); };
    de(cxEditSTS, "cxEditSTS");
    de(cxEditSTR, "cxEditSTR");
    de(cxEditSTE, "cxEditSTE");
    de(cxEditSTRBAO, "cxEditSTRBAO");
    de(cxEditSTRBAC, "cxEditSTRBAC");
    de(cxEditATS, "cxEditATS");
    de(cxEditATR, "cxEditATR");
    de(cxEditATE, "cxEditATE");
    de(cxEditATRBAO, "cxEditATRBAO");
    de(cxEditATRBAC, "cxEditATRBAC");
    de(cxEditBTC, "cxEditBTC");
    de(cxEditRTC, "cxEditRTC");
    de(cxEditETC, "cxEditETC");
    de(cxEditETCBAO, "cxEditETCBAO");
    de(cxEditETCBAC, "cxEditETCBAC");
    de(cxEditBTO, "cxEditBTO");
    de(cxEditRTO, "cxEditRTO");
    de(cxEditETO, "cxEditETO");
    de(cxEditBTOBAO, "cxEditBTOBAO");
    de(cxEditBTOBAC, "cxEditBTOBAC");
    de(cxEditMast, "cxEditMast");
    de(cxEditFlange, "cxEditFlange");
    // Rows: the row captions on the left, the columns from fColumnLeft.
    fColumnLeft = 100;
    // The tops of the two rows for the closing and the opening torques. SetLabels exchanges the
    // fields between them according to the fail-safe position, while the two captions stay in
    // place and change their text.
    fCloseTop = 100;
    fOpenTop = 130;
    for (auto [label, top] : {std::pair{LabelFeder, 42}, std::pair{LabelLuft, 72},
                              std::pair{LabelMaxMomente, 150}, std::pair{LabelSpring, 42},
                              std::pair{LabelAir, 72}, std::pair{LabelValveCloses, fCloseTop},
                              std::pair{LabelValveOpens, fOpenTop},
                              std::pair{LabelMast2, 172}})
        label->setGeometry(6, top + 3, fColumnLeft - 8, 18);
    // Only the vertical position is set here. The place function in SetLabels keeps W->y(), so a
    // field that is missing in these loops would stay at the top of its page. The closing and
    // opening fields are left out on purpose: SetLabels gives them both coordinates.
    for (QLineEdit* e : {cxCurrencyEditSTS, cxCurrencyEditSTR, cxCurrencyEditSTE,
                         cxCurrencyEditSTRbaO, cxCurrencyEditSTRbaC, cxEditSTS, cxEditSTR,
                         cxEditSTE, cxEditSTRBAO, cxEditSTRBAC})
        e->move(e->x(), 42);
    for (QLineEdit* e : {cxCurrencyEditATS, cxCurrencyEditATR, cxCurrencyEditATE,
                         cxCurrencyEditATRbaO, cxCurrencyEditATRbaC, cxEditATS, cxEditATR,
                         cxEditATE, cxEditATRBAO, cxEditATRBAC})
        e->move(e->x(), 72);
    for (QLineEdit* e : {cxCurrencyEditMAST, cxCurrencyEditFlange})
        e->move(e->x(), 172);
    for (QLineEdit* e : {cxEditMast, cxEditFlange})
        e->move(e->x(), 172);
    LabelMAST->move(0, 150);
    LabelFlange->move(0, 150);
    LabelFlange2->move(0, 175);
    row->addWidget(cxPageControlData, 1);
    // Has to follow the moves above, since it reads the vertical positions they set.
    SetLabels();
    return panel;
}

void TFormSelActValve::BuildBoundControls() {
    TSCMActValve* doc = Document();
    // The bound fields need the document, so they cannot be created in the constructor. A child
    // named "SSF" shows that they exist already, which keeps a second opening of the same dialog
    // from adding them twice.
    TCalcSource* source = CalcSourceClone();
    if (!doc || !source || YRKcxGroupBoxActuator->findChild<QWidget*>(QStringLiteral("SSF")))
        return;
    // Adds one bound field to a box. An item that the document does not have is passed over, and
    // so is one for which no control can be made.
    const auto add = [&](TAutoAlignGroupBox* Box, TCalcItem* Item, bool Number) {
        if (!Item) return;
        TCalcNumContAllign* allign = Box->CalcNumContAllign();
        QWidget* control =
            Number ? ItemControls::NewControlOfItem(Item, source, QStringLiteral("TCalcNumContainer"),
                                                    QString(), Box, this, fCalcNumContParam,
                                                    allign, false)
                   : nullptr;
        // Reached for the lists, which ask for no numeric container, and for a number whose
        // container could not be created.
        if (!control)
            control = ItemControls::NewDefaultControlOfItem(Item, source, QString(), Box, this,
                                                             fCalcNumContParam, allign,
                                                             false);
        if (!control) return;
        UModuleWindowPages::AddControl(Box, control);
    };
    add(YRKcxGroupBoxActuator, doc->SSF(), true);
    add(YRKcxGroupBoxActuator, doc->pMinAirSupply(), true);
    add(YRKcxGroupBoxActuator, doc->pMaxAirSupply(), true);
    add(GroupBoxOperation, doc->FailSafe(), false);
    add(GroupBoxOperation, doc->DesActing(), false);
    // Runs after all fields are in their boxes, because the minimum height is taken from the
    // lowest child plus a margin of 6.
    for (TAutoAlignGroupBox* box : {YRKcxGroupBoxActuator, GroupBoxOperation}) {
        box->Loaded();
        box->setMinimumHeight(box->childrenRect().bottom() + 6);
    }
}

void TFormSelActValve::SetHelpFileName(const QString& Value) {
    fHelpFileName = Value;
    ButtonHelp->setVisible(!Value.isEmpty());
}

// ---- settings ------------------------------------------------------------------------------

bool TFormSelActValve::HostedFavorites(TStringList& List) {
    // A handler that has been assigned replaces the hosted configuration completely; its result is
    // final even when it is false.
    if (OnHostedFavorites) return OnHostedFavorites(List);
    return fSelActCommon::HostedActuatorFavorites(List);
}

void TFormSelActValve::ReadSettings() {
    // The favourites are read first, because the next line depends on their number: a stored
    // "favourites only" is ignored when there are no favourites, since the lists would otherwise
    // be empty.
    ReadFavorites(ofActFavorites);
    FOnlyFavorites = ReadIntSetting(ofActOnlyFavorites, 0) != 0 && fFavorites->Count() > 0;
    ActionShowFavorites->setChecked(FOnlyFavorites);
    fCombinedView = ReadIntSetting(ofActCombinedView, 0) != 0;
    cxPageControlActuatorSelection->setCurrentIndex(fCombinedView ? 1 : 0);
    // With no stored value, the pressures are adapted to the actuator's requirements and the
    // margins page is shown, as both defaults are 1.
    fConsiderApp = ReadIntSetting(ofActConsiderApp, 1) != 0;
    fViewMargins = ReadIntSetting(ofActViewMargins, 1) != 0;
    cxPageControlData->setCurrentIndex(fViewMargins ? 0 : 1);
}

// ---- opening -------------------------------------------------------------------------------

bool TFormSelActValve::InitCalcComponents(TCalcSource* Source, bool ConnectControls) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor on every way out, including an exception from the set-up.
    const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    bool result = false;
    // The bracket is opened before anything touches the lists and is closed by the second function
    // below, after all filters are in place. Without it the views would follow each step of the
    // set-up.
    ActBeginUpdate();
    AMan->DisableControls();
    QString manufacturer, series, model;
    CompCalcLink::TryFinally(
        [&] {
            result = TFormValueDialog::InitCalcComponents(Source, ConnectControls);
            TSCMActValve* doc = Document();
            // This return leaves only the first function. The closing function still has to run,
            // which is why it looks at the result itself.
            if (!result || !doc) return;
            BuildBoundControls();
            cxFilteredListHeader->setText(
                fFilterActuators ? T(u"Die Auswahl ist auf geeignete Antriebe gefiltert")
                                 : T(u"Die Auswahl enthaelt alle Antriebe der Datenbank und ist "
                                     u"nicht gefiltert"));
            // Taken before the user can edit anything, so the store holds the requirements as they
            // were at the opening.
            StoreValues();
            // From here on the calculated fields of the actuators are filled. It has to come after
            // the base class has connected the document, as the handler converts with the
            // document's units.
            fUnitsReady = true;
            CheckCalcUnits();
            // -1 is what StatusOf gives for something that is not a switch, so a real position
            // always differs from it. SetFailSafeSI then does not return early in GetPrivateVar
            // and sets captions and columns anew with the break angles just loaded.
            fFailSafeSI = -1;
            GetPrivateVar();
            // During a first GetPrivateVar the setters' own calls of GetManufacturers do nothing,
            // because fInitialized is set only at its end. This call fills the list for the first
            // time.
            GetManufacturers();
            if (!fCanFilter)
                YRKComCtrls::YRKMessageDlg(NoFilterText(), mtInformation, {mbOK}, 0);
            // The three names are kept in variables of the outer function, because the closing
            // function needs series and model after the filters have been set.
            manufacturer = StartManufacturer(doc->AManufacturer()->GetText(), ofAVAManufacturer);
            series = doc->ASeries()->GetText();
            model = doc->AModel()->GetText();
            AMan->Locate(QStringLiteral("AMName"), manufacturer, {loCaseInsensitive});
            // The switches are set directly and not through their setters, each of which would
            // filter the lists again. Action, check box and member have to be set together here
            // for the same reason.
            fConsiderFlange = false;
            ActionConsiderFlange->setChecked(false);
            CheckBoxConsiderFlange->setChecked(false);
            fConsiderAir = true;
            ActionConsiderAir->setChecked(true);
            CheckBoxConsiderAir->setChecked(true);
            // The suitability filter starts switched on whenever the requirements are complete
            // enough for it.
            fFilterActuators = fCanFilter;
            UpdateActionVisibility();
            ActionSelectedActuator->setEnabled(!doc->AManufacturer()->GetText().isEmpty() &&
                                               !series.isEmpty() && !model.isEmpty());
        },
        [&] {
            EndListSetUp(result, series);
            // The model is searched only after the lists have been set up, as it must be present
            // in the filtered list to be found. If the document names none, or it was filtered
            // out, the top row is taken.
            if (result && !LocateModel(model)) SelectTopRow();
        });
    // Outside the bracket, so that the grids are filled from the final lists and positions.
    RefreshGrids();
    return result;
}

void TFormSelActValve::StoreValues() {
    // Remembers entered values and switch positions, not calculated ones. ApplyValues calls it
    // again, so the store then describes the state that was applied.
    TSCMActValve* doc = Document();
    if (!doc) return;
    fStore.SSF = ValueOf(doc->SSF());
    fStore.pMinAir = ValueOf(doc->pMinAirSupply());
    fStore.pMaxAir = ValueOf(doc->pMaxAirSupply());
    fStore.pMinAct = ValueOf(doc->pMinActuatorSupply());
    fStore.pMaxAct = ValueOf(doc->pMaxActuatorSupply());
    fStore.DesActingSI = StatusOf(doc->DesActing());
    fStore.DesDriveMediumSI = StatusOf(doc->DesDriveMedium());
    fStore.FailsafeSI = StatusOf(doc->FailSafe());
    fStoreValid = true;
}

// Loads the requirements and derives the limits from them. The torques, pressures and angles are
// read before the three switch setters are called, because those setters filter the lists with
// these members. It runs at the opening and after each recalculation.
void TFormSelActValve::GetPrivateVar() {
    TSCMActValve* doc = Document();
    if (!doc) return;
    fVT[vtMAST] = CalcValueOf(doc->MAST());
    SetMaxFL(CalcValueOf(doc->MaxFlangeTorque()));
    const Extended mast = fVT[vtMAST], flange = fVT[vtFlange];
    // The smaller of the two limits counts, and a missing one is ignored: MAST 500 and flange 300
    // give 300, MAST 500 without a flange limit gives 500, and with neither the limit is
    // undefined.
    fMaxTorque = !IsAvail(mast) ? flange : !IsAvail(flange) ? mast : std::min(mast, flange);
    fpMax = CalcValueOf(doc->pMaxAirSupply());
    fpMin = CalcValueOf(doc->pMinAirSupply());
    // Remembered before the gaps are filled, so that ActualizeCharts can still tell an entered
    // pressure from a copied one.
    fpMinAvail = IsAvail(fpMin);
    fpMaxAvail = IsAvail(fpMax);
    // One pressure stands in for the other: with no minimum and a maximum of 6, both become 6. If
    // both are missing they stay undefined, and fCanFilter becomes false below.
    if (!fpMinAvail) fpMin = fpMax;
    if (!fpMaxAvail) fpMax = fpMin;
    // The later comparisons need fpMin to be the smaller one. With 8 entered as minimum and 5 as
    // maximum, the values are exchanged to 5 and 8, and fSwitchp records it.
    fSwitchp = IsAvail(fpMin) && IsAvail(fpMax) && fpMin > fpMax;
    if (fSwitchp) std::swap(fpMin, fpMax);
    ReadRequiredTorques(fVT, doc);
    fThetaO = CalcValueOf(doc->Theta());
    fThetaC = CalcValueOf(doc->ThetaEnd());
    fShowThetaO = IsAvail(fThetaO);
    // The second break angle gets a column of its own only when it lies beyond the first. With 20
    // and 60 both are shown, with 20 and 20 only the first, and with the first missing the second
    // alone.
    fShowThetaC = IsAvail(fThetaC) && (!IsAvail(fThetaO) || fThetaO < fThetaC);
    fVT[vtSTRBaO] = CalcValueOf(doc->STRbaReq());
    fVT[vtATRbaO] = CalcValueOf(doc->ATRbaReq());
    fVT[vtSTRBaC] = CalcValueOf(doc->STRbaEndReq());
    fVT[vtATRbaC] = CalcValueOf(doc->ATRbaEndReq());
    // Each setter filters the lists only when its position has changed. A recalculation that
    // changes only torques or pressures passes through here without filtering, which is why
    // CalcSourceCloneAfterCalculate calls SetGlobalFilter afterwards.
    SetDesActingSI(StatusOf(doc->DesActing()));
    SetDesDriveMediumSI(StatusOf(doc->DesDriveMedium()));
    SetFailSafeSI(StatusOf(doc->FailSafe()));
    // Filtering by suitability needs both pressures, a valid fail-safe position and all six
    // required torques. One missing value is enough to switch it off and to disable the action
    // that suggests actuators.
    fCanFilter = IsAvail(fpMax) && IsAvail(fpMin) && uActValveFormula::FSIsValid(fFailSafeSI);
    for (TValveTorqueSet i : {vtSTS, vtSTR, vtSTE, vtATS, vtATR, vtATE})
        fCanFilter = fCanFilter && IsAvail(fVT[i]);
    ActionSuggestedActuator->setEnabled(fCanFilter);
    if (!fCanFilter && fFilterActuators) {
        fFilterActuators = false;
        UpdateHeader();
    }
    UpdateActionVisibility();
    // Set at the very end, so that on a first load the handlers and GetManufacturers stay idle
    // while the members are still incomplete.
    fInitialized = true;
}

void TFormSelActValve::SetMaxFL(Extended Value) {
    fVT[vtFlange] = Value;
    const bool shown = IsAvail(Value);
    // Without a flange limit the fields and captions disappear on both pages, instead of standing
    // there empty.
    for (QWidget* w : {static_cast<QWidget*>(cxCurrencyEditFlange), static_cast<QWidget*>(LabelFlange),
                       static_cast<QWidget*>(cxEditFlange), static_cast<QWidget*>(LabelFlange2)})
        w->setVisible(shown);
}

QString TFormSelActValve::NoFilterText() const {
    TSCMActValve* doc = Document();
    return NoFilterTextFor(doc ? doc->FailSafe() : nullptr, doc ? doc->pMinAirSupply() : nullptr,
                           doc ? doc->pMaxAirSupply() : nullptr);
}

// ---- switch positions ----------------------------------------------------------------------

void TFormSelActValve::SetDesActingSI(int32_t Value) {
    // This comparison keeps a recalculation that leaves the position unchanged from rebuilding the
    // manufacturer list. The two setters below work the same way.
    if (Value == fDesActingSI) return;
    ActBeginUpdate();
    const auto end = qScopeGuard([this] { ActEndUpdate(); });
    fDesActingSI = Value;
    // The manufacturers are renewed before the filters, as a change of mode can leave a
    // manufacturer without any series. GetManufacturers also leaves the series filter without its
    // manufacturer term, which FilterPropertiesChange then puts back. The other setters that call
    // both keep this order.
    GetManufacturers();
    FilterPropertiesChange(false);
}

void TFormSelActValve::SetDesDriveMediumSI(int32_t Value) {
    if (Value == fDesDriveMediumSI) return;
    ActBeginUpdate();
    const auto end = qScopeGuard([this] { ActEndUpdate(); });
    fDesDriveMediumSI = Value;
    const char16_t* names[] = {u"", u"Pneumatisch", u"Hydraulisch", u"Elektrisch"};
    // The index is used only from 1 to 3. For 0 or -1 the title is shown without a drive.
    const QString drive = Value >= 1 && Value <= 3 ? T(names[Value]) : QString();
    setWindowTitle(drive.isEmpty() ? T(u"Antriebsauswahl")
                                   : QStringLiteral("%1 - %2").arg(T(u"Antriebsauswahl"), drive));
    GetManufacturers();
    FilterPropertiesChange(false);
}

void TFormSelActValve::SetFailSafeSI(int32_t Value) {
    if (Value == fFailSafeSI) return;
    ActBeginUpdate();
    const auto end = qScopeGuard([this] { ActEndUpdate(); });
    fFailSafeSI = Value;
    SetFailSafeDependentCaptions();
    // The columns depend on the fail-safe position as well as the captions do, so both are renewed
    // together; otherwise the closing and opening values would stand beside the wrong caption.
    SetLabels();
    GetManufacturers();
    FilterPropertiesChange(false);
}

// ---- setters -------------------------------------------------------------------------------

void TFormSelActValve::SetFilterActuators(bool Value) {
    if (Value == fFilterActuators) return;
    fFilterActuators = Value;
    FilterPropertiesChange(true);
}

void TFormSelActValve::SetConsiderAir(bool Value) {
    if (Value == fConsiderAir) return;
    fConsiderAir = Value;
    // setChecked sends neither triggered nor clicked, so updating the action and the box does not
    // lead back into this setter.
    ActionConsiderAir->setChecked(Value);
    CheckBoxConsiderAir->setChecked(Value);
    FilterPropertiesChange(true);
}

void TFormSelActValve::SetConsiderFlange(bool Value) {
    if (Value == fConsiderFlange) return;
    fConsiderFlange = Value;
    ActionConsiderFlange->setChecked(Value);
    CheckBoxConsiderFlange->setChecked(Value);
    FilterPropertiesChange(true);
}

void TFormSelActValve::SetFilterAType(bool Value) {
    if (Value == fFilterAType) return;
    ActBeginUpdate();
    // The outer bracket spans the two calls below, each of which works on the lists.
    const auto end = qScopeGuard([this] { ActEndUpdate(); });
    fFilterAType = Value;
    CheckBoxFilterAType->setChecked(Value);
    GetManufacturers();
    FilterPropertiesChange(true);
}

void TFormSelActValve::SetAType(int32_t Value) {
    if (Value == fAType) return;
    fAType = Value;
    cxComboBoxActuatorMechanism->setCurrentIndex(Value > 0 && Value <= 4 ? Value - 1 : -1);
    // With the mechanism filter off the type is only remembered, and no list has to change. It is
    // used as soon as SetFilterAType switches the filter on.
    if (!fFilterAType) return;
    ActBeginUpdate();
    const auto end = qScopeGuard([this] { ActEndUpdate(); });
    GetManufacturers();
    FilterPropertiesChange(true);
}

void TFormSelActValve::OptionsExecute(bool FavoritesPage) {
    const auto dialog = std::make_unique<TFormEditActSelOptionsDlg>(this);
    // A position outside the known drives, such as the -1 of an item that is not a switch, is
    // passed on as drNA instead of being cast to an enumerator that does not exist.
    dialog->SetDriveMedium(fDesDriveMediumSI >= drNA && fDesDriveMediumSI <= drElectric
                               ? teavDrive(fDesDriveMediumSI)
                               : drNA);
    dialog->SetStartPage(FavoritesPage ? dialog->cxTabSheetFavorites
                                       : dialog->cxTabSheetThresholds);
    dialog->SetHelpFileName(fHelpFileName);
    dialog->SetFavorites(*fFavorites);
    dialog->cxCheckBoxConsiderApp->setChecked(fConsiderApp);
    // The dialog's choice is taken over only after OK. The function handed over repeats the work
    // done after a calculation, so requirements, filters and ratings are renewed with the new
    // options.
    if (ExecuteOptions(*dialog) == QDialog::Accepted)
        TakeOptions(FavoritesPage, dialog->cxCheckBoxConsiderApp->isChecked(),
                    [this] { CalcSourceCloneAfterCalculate(this); });
    // Only favourites with none would list nothing.
    if (fFavorites->Count() == 0) SetOnlyFavorites(false);
}

// ---- header, labels, visibility ------------------------------------------------------------

void TFormSelActValve::UpdateHeader() {
    QString text;
    if (!fFilterActuators) {
        text = T(u"Die Auswahl enthaelt alle Antriebe der Datenbank und ist nicht gefiltert");
    } else {
        text = T(u"Die Auswahl ist auf geeignete Antriebe gefiltert");
        // The additions exclude each other: with the air torques left out only the spring torques
        // are mentioned, even if the flange switch is on.
        if (!fConsiderAir)
            text += T(u" - nur Federmomente");
        else if (fConsiderFlange)
            text += T(u" - Flansch beruecksichtigt");
        // The number of hits is given only in the combined view, where the list covers all
        // manufacturers and series.
        if (fCombinedView) text += QStringLiteral(" (%1)").arg(FAVActuator->RecordCount());
    }
    cxFilteredListHeader->setText(text);
}

void TFormSelActValve::UpdateActionVisibility() {
    const Extended flange = fVT[vtFlange], mast = fVT[vtMAST];
    // The flange switch is offered only where it can make a difference. With flange 300 and MAST
    // 500 it lowers the limit; with flange 600 the MAST limit is the smaller one anyway, so the
    // switch is hidden.
    ActionConsiderFlange->setVisible(fFilterActuators && IsAvail(flange) &&
                                     (!IsAvail(mast) || flange < mast));
    // Leaving out the air torques makes sense only for a spring actuator, as the springs then
    // remain to be compared.
    ActionConsiderAir->setVisible(fFilterActuators && fDesActingSI == actSpring);
}

// ---- update bracket ------------------------------------------------------------------------

void TFormSelActValve::SeriesDataChange() {
    FollowSeries();
}

// ---- the list logic ------------------------------------------------------------------------

Extended TFormSelActValve::DBATS() const {
    // These twelve functions give the torques of the list's current record for the chart. The
    // plain ones use the lower pressure and those with "max" the upper one. They read FAVActuator,
    // so they are not suited to a filter or field handler, which gets its record as a parameter;
    // TorquesOf serves there.
    return Line(fpMin, Num(*FAVActuator, "p0ATS"), Num(*FAVActuator, "mATS"));
}
Extended TFormSelActValve::DBATR() const {
    return Line(fpMin, Num(*FAVActuator, "p0ATR"), Num(*FAVActuator, "mATR"));
}
Extended TFormSelActValve::DBATE() const {
    return Line(fpMin, Num(*FAVActuator, "p0ATE"), Num(*FAVActuator, "mATE"));
}
Extended TFormSelActValve::DBATSmax() const {
    return Line(fpMax, Num(*FAVActuator, "p0ATS"), Num(*FAVActuator, "mATS"));
}
Extended TFormSelActValve::DBATRmax() const {
    return Line(fpMax, Num(*FAVActuator, "p0ATR"), Num(*FAVActuator, "mATR"));
}
Extended TFormSelActValve::DBATEmax() const {
    return Line(fpMax, Num(*FAVActuator, "p0ATE"), Num(*FAVActuator, "mATE"));
}
// The second direction uses the coefficients with the suffix 2, with start and end exchanged just
// as in TorquesOf.
Extended TFormSelActValve::DBSTS() const {
    return Line(fpMin, Num(*FAVActuator, "p0ATE2"), Num(*FAVActuator, "mATE2"));
}
Extended TFormSelActValve::DBSTR() const {
    return Line(fpMin, Num(*FAVActuator, "p0ATR2"), Num(*FAVActuator, "mATR2"));
}
Extended TFormSelActValve::DBSTE() const {
    return Line(fpMin, Num(*FAVActuator, "p0ATS2"), Num(*FAVActuator, "mATS2"));
}
Extended TFormSelActValve::DBSTSmax() const {
    return Line(fpMax, Num(*FAVActuator, "p0ATE2"), Num(*FAVActuator, "mATE2"));
}
Extended TFormSelActValve::DBSTRmax() const {
    return Line(fpMax, Num(*FAVActuator, "p0ATR2"), Num(*FAVActuator, "mATR2"));
}
Extended TFormSelActValve::DBSTEmax() const {
    return Line(fpMax, Num(*FAVActuator, "p0ATS2"), Num(*FAVActuator, "mATS2"));
}

void TFormSelActValve::GetATValues() {
    // Copies the twelve torques known from the record. The entries at the break angles stay
    // undefined in fAT; ActuatorDataChange asks the rating for those.
    const TActuatorTorques a = ATOf(*FAVActuator, fpMin, fpMax);
    for (TActuatorTorqueSet i : {atSTS, atSTR, atSTE, atATS, atATR, atATE, atATSmax, atATRmax,
                                 atATEmax, atSTSmax, atSTRmax, atSTEmax})
        fAT[i] = a[i];
}

void TFormSelActValve::SetGlobalFilter() {
    QString text;
    {
        // Only numbers go into the text, written as program start wrote them.
        const TStartFormatSettingsScope format;
        // This term has to remain the first one, because CheckCurrent cuts it off the front of the
        // text to get the remaining conditions. In the combined view there is no series term, as
        // that list runs over all series.
        if (!fCombinedView) text = Rtl::Format(QStringLiteral("SID = %d"), {fSelSID});
        if (fDesDriveMediumSI > 0)
            And(text, Rtl::Format(QStringLiteral("Drive = %d"), {fDesDriveMediumSI}));
        if (fDesActingSI > 0)
            And(text, Rtl::Format(QStringLiteral("Acting = %d"), {fDesActingSI}));
        // A record without a fail direction fits both ways and must not be dropped, hence the test
        // for Null.
        if (fFailSafeSI > 0)
            And(text,
                Rtl::Format(QStringLiteral("(FailDirection = Null) or (FailDirection = %d)"),
                            {fFailSafeSI}));
        // -1 marks a current actuator without a type and adds no condition.
        if (fFilterAType && fAType >= 0)
            And(text, Rtl::Format(QStringLiteral("ATypeID = %d"), {fAType}));
        if (fFilterActuators) {
            // One percent of tolerance keeps rounding from excluding a matching actuator. With
            // pressures from 4 to 6, an actuator passes with Apmin up to 4.04 and Apmax from about
            // 5.94.
            if (fConsiderAir && IsAvail(fpMin) && IsAvail(fpMax))
                And(text, Rtl::Format(QStringLiteral("(Apmin <= %g) and (Apmax >= %g)"),
                                      {fpMin * Extended(1.01), fpMax / Extended(1.01)}));
            // The flange limit is included only on request, since fMaxTorque is the smaller of
            // both limits.
            const Extended L = fConsiderFlange ? fMaxTorque : fVT[vtMAST];
            if (IsAvail(L)) {
                // The tolerance is a percentage on top of the limit: a limit of 500 with a
                // tolerance of 10 allows torques below 550. Records with Acting = 2 pass this term
                // whatever their stored spring torques are.
                const Extended l =
                    L * (100 + uActValveFormula::ActuatorRating()->GetMastTolerance()) / 100;
                And(text, Rtl::Format(QStringLiteral("(Acting = 2) or ((STS < %g) and (STR < "
                                                     "%g) and (STE < %g))"),
                                      {l, l, l}));
            }
            // The stored spring torques are compared here, since they need no calculation. Torques
            // that depend on the pressure cannot be expressed in the text and are left to
            // ActuatorFilterRecord.
            if (fDesActingSI == actSpring && (fFailSafeSI == fsFC || fFailSafeSI == fsFO)) {
                if (IsAvail(fVT[vtSTS]))
                    And(text, Rtl::Format(QStringLiteral("STS > %g"), {fVT[vtSTS]}));
                if (IsAvail(fVT[vtSTR]))
                    And(text, Rtl::Format(QStringLiteral("STR > %g"), {fVT[vtSTR]}));
                if (IsAvail(fVT[vtSTE]))
                    And(text, Rtl::Format(QStringLiteral("STE > %g"), {fVT[vtSTE]}));
            }
        }
    }
    // An unchanged text is not enough to skip the work when a record handler is set: that handler
    // reads torques, pressures and angles that may have changed without changing the text, so the
    // list has to be filtered again.
    if (!FAVActuator->OnFilterRecord && text == FAVActuator->Filter() && FAVActuator->Filtered())
        return;
    ActBeginUpdate();
    const auto end = qScopeGuard([this] { ActEndUpdate(); });
    // The same number format holds while the text is applied, so that its decimals are read as
    // they were written. The filter is off during the change and on again only with the complete
    // new text.
    const TStartFormatSettingsScope format;
    FAVActuator->SetFiltered(false);
    FAVActuator->SetFilter(text);
    FAVActuator->SetFiltered(true);
}

void TFormSelActValve::FilterPropertiesChange(bool CheckCurrentActuator) {
    ActBeginUpdate();
    // The visibility is updated after the bracket has been closed, on every way out.
    const auto end = qScopeGuard([this] {
        ActEndUpdate();
        UpdateActionVisibility();
    });
    // Both numbers are read before any filter changes, because filtering can move the cursors to
    // other records.
    const int32_t aid = Int(*FAVActuator, "AID");
    const int32_t sid = Int(*FAVActSeries, "SID");
    // The handler has to be in place before SetGlobalFilter, which looks at it to decide whether
    // the list must be filtered again. Without either condition it is removed, as calling it for
    // each record would then only cost time.
    if (fFilterActuators || FOnlyFavorites) {
        FAVActuator->OnFilterRecord = [this](TDataSet& D, bool& Accept) {
            ActuatorFilterRecord(D, Accept);
        };
    } else {
        FAVActuator->OnFilterRecord = nullptr;
    }
    SetGlobalFilter();
    SetSeriesFilter(true);
    if (CheckCurrentActuator) UpdateCurrentNotShown();
    // The former records are looked up again by their numbers. A series that is no longer in the
    // list leaves fSelSID as it was.
    if (sid > 0 && FAVActSeries->Locate(QStringLiteral("SID"), sid)) fSelSID = sid;
    // If the filter has dropped the actuator, fModelMark keeps its former value, which then no
    // longer leads to a visible record. RestoreLists takes the first actuator in that case.
    if (aid > 0) {
        if (FAVActuator->Locate(QStringLiteral("AID"), aid))
            fModelMark = FAVActuator->GetBookmark().RecordId;
    }
    fSeriesMark = FAVActSeries->GetBookmark().RecordId;
}

// Decides on one record after the filter text has been applied. The tests run from cheap to
// costly: the favourites, the upper torque limit, the required torques at both ends and in
// between, and then the torques at the break angles. It must read only D, not the current record
// of the list.
void TFormSelActValve::ActuatorFilterRecord(TDataSet& D, bool& Accept) {
    Accept = true;
    if (FOnlyFavorites) {
        const int32_t mid = Int(D, "MID");
        bool favourite = false;
        // The manufacturer is compared by number, which the favourites carry as objects. An entry
        // with another kind of object, or with none, never matches.
        for (int i = 0; i < fFavorites->Count() && !favourite; ++i)
            if (const auto* no = dynamic_cast<const TManufacturerNo*>(fFavorites->Objects(i)))
                favourite = no->Value == mid;
        if (!favourite) {
            Accept = false;
            return;
        }
    }
    // The handler is also installed for the favourites alone; the suitability checks are then
    // skipped.
    if (!fFilterActuators) return;
    const TTorques t = TorquesOf(D, fpMin, fpMax);
    const bool doubleActing = Int(D, "Acting") == actDouble;
    const Extended L = fConsiderFlange ? fMaxTorque : fVT[vtMAST];
    // The largest air torques arise at the upper pressure, so these must stay below the limit. A
    // limit of 500 with 10 percent tolerance rejects an actuator with 550 and accepts one with
    // 549. Torques that are not available do not reject.
    if (IsAvail(L) && fConsiderAir) {
        const Extended l = L * (100 + uActValveFormula::ActuatorRating()->GetMastTolerance()) / 100;
        const auto below = [l](Extended v) { return !IsAvail(v) || l > v; };
        Accept = below(t.ATSmax) && below(t.ATRmax) && below(t.ATEmax);
        if (doubleActing) Accept = Accept && below(t.STSmax) && below(t.STRmax) && below(t.STEmax);
        if (!Accept) return;
    }
    // Without a valid fail-safe position the torque curve cannot be evaluated, so no record is
    // accepted.
    if (!uActValveFormula::FSIsValid(fFailSafeSI)) {
        Accept = false;
        return;
    }
    const auto F = teFailSafe(fFailSafeSI);
    const int32_t type = Int(D, "ATypeID");
    const teActuatorType T = type >= 0 && type <= atVane ? teActuatorType(type) : atUndef;
    const TValveTorques& V = fVT;
    // A requirement that is not available is not checked.
    const auto atMost = [](Extended Req, Extended Have) {
        return !IsAvail(Req) || (IsAvail(Have) && Req <= Have);
    };
    // Stricter than atMost: at a break angle, equality is not enough.
    const auto below = [](Extended Req, Extended Have) {
        return !IsAvail(Req) || (IsAvail(Have) && Req < Have);
    };
    const auto curve = [&](Extended T1, Extended T2, Extended T3, Extended Theta) {
        return uActValveFormula::CalculateActuatorTorque(F, T, T1, T2, T3, Theta);
    };
    // The air has to supply its torques at the lower pressure, the worst case for what the
    // actuator can deliver. The upper pressure has already been used for the limits above.
    if (fConsiderAir)
        Accept = atMost(V[vtATS], t.ATS) && atMost(V[vtATR], t.ATR) && atMost(V[vtATE], t.ATE);
    const Extended sts = Num(D, "STS"), str = Num(D, "STR"), ste = Num(D, "STE");
    for (auto [show, theta, spring, air] :
         {std::tuple{fShowThetaO, fThetaO, vtSTRBaO, vtATRbaO},
          std::tuple{fShowThetaC, fThetaC, vtSTRBaC, vtATRbaC}}) {
        // A column that is not shown has no angle to check. After a first failure the remaining
        // angle is skipped as well.
        if (!Accept || !show) continue;
        if (!doubleActing) Accept = below(V[spring], curve(sts, str, ste, theta));
        // The curve gets the air's end torque first, but the spring's start torque first: over the
        // same angle the two run in opposite directions.
        if (Accept && fConsiderAir) Accept = below(V[air], curve(t.ATE, t.ATR, t.ATS, theta));
    }
    // The second direction of a double-acting actuator is moved by air too, so it is looked at
    // only while the air torques count.
    if (Accept && doubleActing && fConsiderAir) {
        Accept = atMost(V[vtSTE], t.STS) && atMost(V[vtSTR], t.STR) && atMost(V[vtSTS], t.STE);
        if (Accept && fShowThetaO) Accept = below(V[vtSTRBaO], curve(t.STS, t.STR, t.STE, fThetaO));
        if (Accept && fShowThetaC) Accept = below(V[vtSTRBaC], curve(t.STS, t.STR, t.STE, fThetaC));
    }
}

void TFormSelActValve::GetManufacturers() {
    // Called by the setters during the first load as well, when the manufacturer list is not to be
    // filled yet.
    if (!fInitialized) return;
    const int32_t amid = Int(*AMan, "AMID");
    RefillManufacturers(amid, [&] {
        // The manufacturer term is dropped so that the series of all manufacturers are visited. It
        // stays dropped afterwards, so the caller has to restore it through SetSeriesFilter(true),
        // as FilterPropertiesChange does.
        SetSeriesFilter(false);
        // A cursor of its own walks over the filtered series, so that FAVActSeries stays on its
        // record.
        TClientDataSet walk;
        walk.CloneCursor(FAVActSeries, false);
        QList<int32_t> seen;
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const int32_t mid = Int(walk, "MID");
            // A manufacturer is added at its first series and skipped at all later ones. One
            // without any fitting series is never met and so does not appear in the list.
            if (seen.contains(mid)) continue;
            seen << mid;
            const QVariant name = FAVActManufacturer->Lookup(QStringLiteral("ManufacturerID"), mid,
                                                             QStringLiteral("ManufacturerName"));
            // A number without an entry in the manufacturers' table has no name to show and is
            // left out.
            if (!name.isValid() || name.isNull()) continue;
            if (FOnlyFavorites && fFavorites->IndexOf(name.toString()) < 0) continue;
            AddManufacturer(mid, name.toString());
        }
    });
}

void TFormSelActValve::SetSeriesFilter(bool WithManufacturer) {
    QString text;
    {
        const TStartFormatSettingsScope format;
        // Like the SID term of the actuators, this one has to stand first, as CheckCurrent removes
        // it from the front of the text.
        if (WithManufacturer && !fCombinedView)
            text = Rtl::Format(QStringLiteral("MID = %d"), {Int(*AMan, "AMID")});
        if (fDesDriveMediumSI > 0)
            And(text, Rtl::Format(QStringLiteral("SerDrive = %d"), {fDesDriveMediumSI}));
        if (fDesActingSI > 0)
            And(text, Rtl::Format(QStringLiteral("SerActing = %d"), {fDesActingSI}));
        if (fFailSafeSI > 0)
            And(text, Rtl::Format(
                          QStringLiteral("(SerFailDirection = Null) or (SerFailDirection = %d)"),
                          {fFailSafeSI}));
        if (fFilterAType && fAType >= 0)
            And(text, Rtl::Format(QStringLiteral("SerATypeID = %d"), {fAType}));
    }
    // Only the text decides here, since the series have no record handler whose result could
    // change behind an unchanged text.
    if (text == FAVActSeries->Filter() && FAVActSeries->Filtered()) return;
    ActBeginUpdate();
    const auto end = qScopeGuard([this] { ActEndUpdate(); });
    const TStartFormatSettingsScope format;
    FAVActSeries->SetFiltered(false);
    FAVActSeries->SetFilter(text);
    FAVActSeries->SetFiltered(true);
}

void TFormSelActValve::GetpReq(bool DoubleActing, Extended Apmin, Extended Apmax,
                               Extended& pminReq, Extended& pmaxReq) const {
    TDataSet& D = *FAVActuator;
    // Turns the torque line around: from T = (p - p0) x m follows p = T / m + p0. A requirement of
    // 100 with m = 20 and p0 = 1 needs a pressure of 6. A slope of zero, a missing value or a
    // result that is not finite gives an undefined pressure.
    const auto p = [](Extended Req, Extended m, Extended p0) -> Extended {
        if (!IsAvail(Req) || !IsAvail(m) || !IsAvail(p0) || m == 0) return NA();
        const Extended r = Req / m + p0;
        return std::isfinite(double(r)) ? r : NA();
    };
    const TValveTorques& V = fVT;
    // Keeps the larger of both values and ignores an undefined one; a defined value also replaces
    // an undefined start. The function smaller does the same in the other direction.
    const auto larger = [](Extended& Into, Extended v) {
        if (IsAvail(v) && (!IsAvail(Into) || v > Into)) Into = v;
    };
    const auto smaller = [](Extended& Into, Extended v) {
        if (IsAvail(v) && (!IsAvail(Into) || v < Into)) Into = v;
    };
    pminReq = Apmin;
    larger(pminReq, p(V[vtATE], Num(D, "mATE"), Num(D, "p0ATE")));
    larger(pminReq, p(V[vtATR], Num(D, "mATR"), Num(D, "p0ATR")));
    larger(pminReq, p(V[vtATS], Num(D, "mATS"), Num(D, "p0ATS")));
    if (DoubleActing) {
        // Second direction: its start is on the end line.
        larger(pminReq, p(V[vtSTE], Num(D, "mATS2"), Num(D, "p0ATS2")));
        larger(pminReq, p(V[vtSTR], Num(D, "mATR2"), Num(D, "p0ATR2")));
        larger(pminReq, p(V[vtSTS], Num(D, "mATE2"), Num(D, "p0ATE2")));
    }
    // The upper end starts at the actuator's own limit and is lowered to the pressure at which the
    // first torque line reaches the MAST limit.
    pmaxReq = Apmax;
    if (IsAvail(V[vtMAST])) {
        for (auto [m, p0] : {std::pair{"mATS", "p0ATS"}, std::pair{"mATR", "p0ATR"},
                             std::pair{"mATE", "p0ATE"}})
            smaller(pmaxReq, p(V[vtMAST], Num(D, m), Num(D, p0)));
        if (DoubleActing)
            for (auto [m, p0] : {std::pair{"mATS2", "p0ATS2"}, std::pair{"mATR2", "p0ATR2"},
                                 std::pair{"mATE2", "p0ATE2"}})
                smaller(pmaxReq, p(V[vtMAST], Num(D, m), Num(D, p0)));
    }
    // When the pressure needed for the torques lies above the one allowed by the stem, no usable
    // range exists, and both ends become undefined instead of forming a reversed range.
    if (IsAvail(pminReq) && IsAvail(pmaxReq) && pminReq > pmaxReq) pminReq = pmaxReq = NA();
}

void TFormSelActValve::FAVActSeriesCalcFields(TDataSet& D) {
    const int32_t drive = Int(D, "SerDrive");
    D.FieldByName(QStringLiteral("Power"))
        ->SetAsString(drive == 1 ? T(u"Pneum.") : drive == 2 ? T(u"Hydr.") : QString());
    const int32_t type = Int(D, "SerATypeID");
    const char16_t* types[] = {u"Scotch Yoke", u"Z/R", u"Membran*", u"Drehfluegel*"};
    // The type numbers start at 1 and the array at 0, so type 2 gives "Z/R". A number outside 1 to
    // 4 leaves the text empty.
    D.FieldByName(QStringLiteral("Type"))
        ->SetAsString(type >= 1 && type <= 4 ? T(types[type - 1]) : QString());
}

void TFormSelActValve::FAVActuatorCalcFields(TDataSet& D) {
    TSCMActValve* doc = Document();
    // The conversions below need the document's items and units, so the fields stay empty until
    // the opening has got that far and again after done.
    if (!fUnitsReady || !doc) return;
    const auto set = [&D](const char* Name, const QVariant& Value) {
        D.FieldByName(QLatin1String(Name))->SetValue(Value);
    };
    const int32_t type = Int(D, "ATypeID");
    QString typeText;
    if (type == atScotchYoke) {
        const int32_t details = Int(D, "ATDetails");
        typeText = details == sySymmetrical ? T(u"SY symm.")
                   : details == syCanted    ? T(u"SY geneigt")
                                            : T(u"Scotch Yoke");
    } else if (type == atRackAndPinion) {
        typeText = T(u"Z/R");
    } else if (type == atDiaphragm) {
        typeText = T(u"Membran*");
    } else if (type == atVane) {
        typeText = T(u"Drehfluegel*");
    }
    set("Type", typeText);
    // Only the displayed fields are converted to the user's unit. The requirements, the rating and
    // the filters work with the stored values, so these conversions must not be used for a
    // comparison.
    const auto torque = [doc](Extended v) {
        return IsAvail(v) ? doc->STS()->ConvertToUnit(v) : NA();
    };
    const auto pressure = [doc](Extended v) {
        return IsAvail(v) ? doc->pMinAirSupply()->ConvertToUnit(v) : NA();
    };
    set("STSC", Shown(torque(Num(D, "STS")), 4));
    set("STEC", Shown(torque(Num(D, "STE")), 4));
    const Extended apmin = Num(D, "Apmin"), apmax = Num(D, "Apmax");
    set("pmin", Shown(pressure(apmin), 3));
    set("pmax", Shown(pressure(apmax), 3));
    const Extended volClose = Num(D, "VolClose"), volOpen = Num(D, "VolOpen");
    // With both volumes missing the cells stay empty; the replacement below would otherwise show a
    // zero that nobody stored.
    if (!IsAvail(volClose) && !IsAvail(volOpen)) {
        set("VolCloseDisplay", QVariant());
        set("VolOpenDisplay", QVariant());
    } else {
        const auto volume = [doc](Extended v) {
            return IsAvail(v) ? double(MathUtil::RoundSignificant(
                                    doc->AirVolumeOpen()->ConvertToUnit(v), 3))
                              : 0.0;
        };
        double close = volume(volClose), open = volume(volOpen);
        // If one volume is missing or zero, the other stands in for it: no closing volume and an
        // opening volume of 2.5 give 2.5 in both fields.
        if (close == 0) close = open;
        if (open == 0) open = close;
        set("VolCloseDisplay", close);
        set("VolOpenDisplay", open);
    }
    const Extended weight = Num(D, "Weight");
    set("WeightDisplay",
        IsAvail(weight) ? Shown(doc->AWeight()->ConvertToUnit(weight), 3) : QVariant());
    // Computed from D and not from fAT, which describes the dialog's current actuator and not
    // necessarily the record being calculated.
    const TActuatorTorques at = ATOf(D, fpMin, fpMax);
    const bool doubleActing = Int(D, "Acting") == actDouble;
    if (fConsiderApp) {
        Extended pminReq, pmaxReq;
        // GetpReq reads FAVActuator; during a calculation of another cursor
        // the record's own coefficients are needed, so they are read here.
        const auto req = [&](const char* m, const char* p0, TValveTorqueSet i) -> Extended {
            const Extended s = Num(D, m), z = Num(D, p0);
            if (!IsAvail(fVT[i]) || !IsAvail(s) || !IsAvail(z) || s == 0) return NA();
            return fVT[i] / s + z;
        };
        // The lower end begins at the actuator's minimum and rises to the largest pressure any
        // required torque asks for. With Apmin 3 and needed pressures of 4.2 and 3.8 the result is
        // 4.2.
        pminReq = apmin;
        const auto larger = [&](Extended v) {
            if (IsAvail(v) && (!IsAvail(pminReq) || v > pminReq)) pminReq = v;
        };
        larger(req("mATE", "p0ATE", vtATE));
        larger(req("mATR", "p0ATR", vtATR));
        larger(req("mATS", "p0ATS", vtATS));
        if (doubleActing) {
            larger(req("mATS2", "p0ATS2", vtSTE));
            larger(req("mATR2", "p0ATR2", vtSTR));
            larger(req("mATE2", "p0ATE2", vtSTS));
        }
        // The upper end begins at the actuator's maximum and falls to the smallest pressure at
        // which a line reaches the MAST limit. With Apmax 8 and such pressures of 7 and 9 the
        // result is 7.
        pmaxReq = apmax;
        const auto smaller = [&](Extended v) {
            if (IsAvail(v) && (!IsAvail(pmaxReq) || v < pmaxReq)) pmaxReq = v;
        };
        if (IsAvail(fVT[vtMAST])) {
            smaller(req("mATS", "p0ATS", vtMAST));
            smaller(req("mATR", "p0ATR", vtMAST));
            smaller(req("mATE", "p0ATE", vtMAST));
            if (doubleActing) {
                smaller(req("mATS2", "p0ATS2", vtMAST));
                smaller(req("mATR2", "p0ATR2", vtMAST));
                smaller(req("mATE2", "p0ATE2", vtMAST));
            }
        }
        // A needed pressure of 7 against an allowed 6 leaves no usable range, so both cells stay
        // empty.
        if (IsAvail(pminReq) && IsAvail(pmaxReq) && pminReq > pmaxReq) pminReq = pmaxReq = NA();
        set("pminReq", Shown(pressure(pminReq), 3));
        set("pmaxReq", Shown(pressure(pmaxReq), 3));
    } else {
        set("pminReq", Shown(pressure(apmin), 3));
        set("pmaxReq", Shown(pressure(apmax), 3));
    }
    TActuatorRating* rating = uActValveFormula::ActuatorRating();
    // The rating object is fetched from the same function as in ActuatorDataChange, and each
    // Initialize gives it a new actuator. It is therefore set up and read without a pause here.
    // The clamp turns a drive position of -1 into 0 before the cast.
    rating->Initialize(teavDrive(std::clamp(fDesDriveMediumSI, 0, 3)), fVT, at, fpMin, fpMax, apmin,
                       apmax, fThetaO, fThetaC,
                       uActValveFormula::FSIsValid(fFailSafeSI) ? teFailSafe(fFailSafeSI) : fsUndef,
                       type >= 0 && type <= atVane ? teActuatorType(type) : atUndef, doubleActing);
    const Extended q = rating->GetQualityIndex();
    set("Quality", IsAvail(q) ? QVariant(double(q)) : QVariant());
}

// ---- grids ---------------------------------------------------------------------------------

void TFormSelActValve::RefreshGrids() {
    if (!fInitialized) return;
    TSCMActValve* doc = Document();
    const QString man = doc ? doc->AManufacturer()->GetText() : QString();
    const QString ser = doc ? doc->ASeries()->GetText() : QString();
    const QString mod = doc ? doc->AModel()->GetText() : QString();
    const auto text = [](TDataSet& D, const char* F) {
        return D.FieldByName(QLatin1String(F))->DisplayText();
    };
    // The volume column shows the opening volume for a valve that fails open and the closing
    // volume for all other positions.
    const char* volume = fFailSafeSI == fsFO ? "VolOpenDisplay" : "VolCloseDisplay";
    FillListGrids(man, ser, mod, true, false, [&](TDataSet& D) {
        // The order of these values is the order of the captions in CreateControls. DisplayText
        // applies the display formats given to the calculated fields.
        return std::vector<QVariant>{text(D, "Model"),   text(D, "Quality"), text(D, "WeightDisplay"),
                                     text(D, volume),    text(D, "pminReq"), text(D, "pmaxReq"),
                                     text(D, "Type")};
    });
    for (QTableView* g : {cxGridManufacturer, cxGridSeries})
        g->resizeColumnsToContents();
    // Comes after the filling, because the header shows the number of records in the combined
    // view.
    UpdateHeader();
}

// ---- current actuator ----------------------------------------------------------------------

bool TFormSelActValve::LocateModel(const QString& Model) {
    // An empty name must not be searched for, as it could meet a record without a model name.
    if (Model.isEmpty()) return false;
    return FAVActuator->Locate(QStringLiteral("Model"), Model, {loCaseInsensitive});
}

// Tells whether the document's actuator is contained in the lists as they are filtered now. It
// returns true when there is nothing to judge, that is before the opening is complete or when the
// document does not name an actuator fully.
bool TFormSelActValve::CheckCurrent() {
    TSCMActValve* doc = Document();
    if (!fInitialized || !doc) return true;
    const QString man = doc->AManufacturer()->GetText(), ser = doc->ASeries()->GetText(),
                  mod = doc->AModel()->GetText();
    if (man.isEmpty() || ser.isEmpty() || mod.isEmpty()) return true;
    // Looked up through cursors of their own: the lists keep their rows.
    TClientDataSet makers;
    // Each level narrows the next one: the manufacturer gives the MID, the series within it gives
    // the SID, and the model is searched only within that series. A miss at any level means that
    // the actuator is not shown.
    makers.CloneCursor(AMan, false);
    if (!makers.Locate(QStringLiteral("AMName"), man, {loCaseInsensitive})) return false;
    const int32_t mid = Int(makers, "AMID");
    TClientDataSet series;
    series.CloneCursor(FAVActSeries, false);
    QString text;
    {
        const TStartFormatSettingsScope format;
        QString rest = FAVActSeries->Filter();
        // The document's manufacturer can differ from the one selected in the list, so its own
        // number takes the place of the list's term while all other conditions are kept.
        text = Rtl::Format(QStringLiteral("MID = %d"), {mid});
        // The series filter of the lists without its manufacturer term.
        if (!fCombinedView && rest.startsWith(QStringLiteral("(MID = ")))
            rest = rest.mid(rest.indexOf(QStringLiteral(") and (")) + 6);
        else if (!fCombinedView && rest.startsWith(QStringLiteral("MID = ")))
            rest.clear();
        And(text, rest);
        series.SetFiltered(false);
        series.SetFilter(text);
        series.SetFiltered(true);
    }
    if (!series.Locate(QStringLiteral("SeriesName"), ser, {loCaseInsensitive})) return false;
    const int32_t sid = Int(series, "SID");
    const int32_t kept = fSelSID;
    const bool combined = fCombinedView;
    TClientDataSet actuators;
    actuators.CloneCursor(FAVActuator, true);
    QString actuatorText;
    {
        // The filter of the lists, on the document's series.
        fSelSID = sid;
        fCombinedView = false;
        const auto back = qScopeGuard([&] {
            fSelSID = kept;
            fCombinedView = combined;
        });
        const TStartFormatSettingsScope format;
        actuatorText = Rtl::Format(QStringLiteral("SID = %d"), {sid});
        QString rest = FAVActuator->Filter();
        if (!combined && rest.startsWith(QStringLiteral("(SID = ")))
            rest = rest.mid(rest.indexOf(QStringLiteral(") and (")) + 6);
        else if (!combined && rest.startsWith(QStringLiteral("SID = ")))
            rest.clear();
        And(actuatorText, rest);
        actuators.SetFilter(actuatorText);
        // The text alone is not enough: favourites and calculated torques are judged by the
        // handler, so the copy has to use it as well to reach the same result as the list.
        actuators.OnFilterRecord = FAVActuator->OnFilterRecord;
        actuators.SetFiltered(true);
    }
    return actuators.Locate(QStringLiteral("Model"), mod, {loCaseInsensitive});
}

void TFormSelActValve::SelectCurrentActuator() {
    TSCMActValve* doc = Document();
    if (!doc) return;
    const QString man = doc->AManufacturer()->GetText(), ser = doc->ASeries()->GetText(),
                  mod = doc->AModel()->GetText();
    if (man.isEmpty() || ser.isEmpty() || mod.isEmpty()) return;
    // The manufacturer has to be current before the series are filtered, because SetSeriesFilter
    // reads its number from AMan. The model comes last, since the actuator list depends on the
    // series.
    LocateManufacturer(man);
    const auto locateSeries = [&] {
        SetSeriesFilter(true);
        FAVActSeries->Locate(QStringLiteral("SeriesName"), ser, {loCaseInsensitive});
    };
    locateSeries();
    // First the flange torques, then the mechanism, then every filter.
    WidenUntilCurrent({[&] { if (fConsiderFlange) SetConsiderFlange(false); },
                       [&] { if (fFilterAType) SetFilterAType(false); },
                       [&] { if (fFilterActuators) SetFilterActuators(false); }},
                      locateSeries);
    // The steps above may have filtered the lists anew, so the model is searched after the last of
    // them.
    LocateModel(mod);
    UpdateCurrentNotShown();
}

// ---- information area ----------------------------------------------------------------------

void TFormSelActValve::ActuatorDataChange() {
    // While the series is changing or the lists are being updated, the current record is only a
    // passing one. Showing it would write its pressures to the document for nothing.
    if (!fInitialized || fSeriesDataChange > 0 || fUpdating) return;
    TSCMActValve* doc = Document();
    if (!doc) return;
    // An empty list has no current record, and 0 stands for that in all tests below.
    const int32_t aid = FAVActuator->RecordCount() > 0 ? Int(*FAVActuator, "AID") : 0;
    ActionOk->setEnabled(aid > 0);
    ActionApply->setEnabled(aid > 0);
    // While the mechanism filter is off, the box follows the current actuator. Ticking the filter
    // then restricts the lists to the mechanism just shown. With the filter on, the user's choice
    // must not be overwritten.
    if (!fFilterAType && aid > 0) {
        const TField* type = FAVActuator->FindField(QStringLiteral("ATypeID"));
        const int32_t t = type && !type->IsNull() ? type->AsInteger() : -1;
        fAType = t;
        cxComboBoxActuatorMechanism->setCurrentIndex(t > 0 && t <= 4 ? t - 1 : -1);
    }
    // Setting the supply pressures below can start a recalculation. The flag makes
    // CalcSourceCloneAfterCalculate ignore it; otherwise it would filter the lists and jump to the
    // top row each time an actuator is selected.
    const QScopedValueRollback<bool> change(fActuatorDataChange, true);
    // Without an actuator or a valid fail-safe position there is nothing to rate. The fields are
    // emptied, and the pressures in the document are cleared so that those of the former actuator
    // do not remain.
    if (aid < 1 || !uActValveFormula::FSIsValid(fFailSafeSI)) {
        EmptyInfo();
        doc->pMinActuatorSupply()->SetValue(NA());
        doc->pMaxActuatorSupply()->SetValue(NA());
        ActualizeCharts();
        return;
    }
    const Extended apmin = Num(*FAVActuator, "Apmin"), apmax = Num(*FAVActuator, "Apmax");
    doc->pMinActuatorSupply()->SetValue(apmin);
    doc->pMaxActuatorSupply()->SetValue(apmax);
    GetATValues();
    const int32_t type = Int(*FAVActuator, "ATypeID");
    TActuatorRating* rating = uActValveFormula::ActuatorRating();
    // The rating is set up for the current record right before it is read. Calculating the fields
    // of any record gives the same object other values, so the list must not be moved between this
    // call and the last use of rating below.
    rating->Initialize(teavDrive(std::clamp(fDesDriveMediumSI, 0, 3)), fVT, fAT, fpMin, fpMax,
                       apmin, apmax, fThetaO, fThetaC, teFailSafe(fFailSafeSI),
                       type >= 0 && type <= atVane ? teActuatorType(type) : atUndef,
                       Int(*FAVActuator, "Acting") == actDouble);
    const std::pair<QLineEdit*, TMarginsTorqueSet> margins[] = {
        {cxCurrencyEditSTS, mtSTS},       {cxCurrencyEditSTR, mtSTR},
        {cxCurrencyEditSTE, mtSTE},       {cxCurrencyEditATS, mtATS},
        {cxCurrencyEditATR, mtATR},       {cxCurrencyEditATE, mtATE},
        {cxCurrencyEditSTRbaO, mtSTRBaO}, {cxCurrencyEditATRbaO, mtATRbaO},
        {cxCurrencyEditSTRbaC, mtSTRBaC}, {cxCurrencyEditATRbaC, mtATRbaC},
        {cxCurrencyEditMAST, mtMAST},     {cxCurrencyEditFlange, mtFlange}};
    // A margin that is not available gets the neutral colour, because its rating colour would have
    // no value behind it.
    for (auto [edit, set] : margins) {
        const Extended m = rating->GetMargins(set);
        Paint(edit, MarginText(m), IsAvail(m) ? rating->GetColorCode(set) : uActValveFormula::cRatingNone);
    }
    const auto torque = [doc](Extended v) -> QString {
        if (!IsAvail(v)) return QString();
        // Rounds to five significant digits and shows no decimals: 123456 appears as 123460. An
        // undefined torque gives an empty text.
        return QLocale().toString(double(MathUtil::RoundSignificant(doc->STS()->ConvertToUnit(v), 5)),
                                  'f', 0);
    };
    const std::tuple<QLineEdit*, TActuatorTorqueSet, TMarginsTorqueSet> data[] = {
        {cxEditSTS, atSTS, mtSTS},         {cxEditSTR, atSTR, mtSTR},
        {cxEditSTE, atSTE, mtSTE},         {cxEditSTRBAO, atSTRBaO, mtSTRBaO},
        {cxEditSTRBAC, atSTRBaC, mtSTRBaC}, {cxEditATS, atATS, mtATS},
        {cxEditATR, atATR, mtATR},         {cxEditATE, atATE, mtATE},
        {cxEditATRBAO, atATRBaO, mtATRbaO}, {cxEditATRBAC, atATRBaC, mtATRbaC}};
    // The value comes from the actuator's torque and the colour from the matching margin, so both
    // pages show the same colour for the same position. The torques at the break angles are asked
    // from the rating, as fAT does not hold them.
    for (auto [edit, at, mt] : data) {
        const Extended v = rating->GetActuatorTorque(at);
        Paint(edit, torque(v), IsAvail(v) ? rating->GetColorCode(mt) : uActValveFormula::cRatingNone);
    }
    const TValveTorques& V = fVT;
    // The four arrays belong together by index: the end, the run and the start of the stroke, and
    // then the two break angles. A change of order in one has to be made in all.
    QLineEdit* closing[] = {cxEditETC, cxEditRTC, cxEditBTC, cxEditETCBAO, cxEditETCBAC};
    QLineEdit* opening[] = {cxEditETO, cxEditRTO, cxEditBTO, cxEditBTOBAO, cxEditBTOBAC};
    const Extended air[] = {V[vtATE], V[vtATR], V[vtATS], V[vtATRbaO], V[vtATRbaC]};
    const Extended spring[] = {V[vtSTE], V[vtSTR], V[vtSTS], V[vtSTRBaO], V[vtSTRBaC]};
    const bool fo = uActValveFormula::FSIsFO(fFailSafeSI), fc = uActValveFormula::FSIsFC(fFailSafeSI);
    // Fail-open means that the air closes and the spring opens, fail-closed the reverse. For i = 0
    // a fail-closed valve shows the required STE in cxEditETC and the required ATE in cxEditETO.
    // With neither position both rows stay empty.
    for (int i = 0; i < 5; ++i) {
        Paint(closing[i], fo ? torque(air[i]) : fc ? torque(spring[i]) : QString(),
              uActValveFormula::cRatingNone);
        Paint(opening[i], fo ? torque(spring[i]) : fc ? torque(air[i]) : QString(),
              uActValveFormula::cRatingNone);
    }
    Paint(cxEditMast, torque(V[vtMAST]),
          IsAvail(V[vtMAST]) ? rating->GetColorCode(mtMAST) : uActValveFormula::cRatingNone);
    Paint(cxEditFlange, torque(V[vtFlange]),
          IsAvail(V[vtFlange]) ? rating->GetColorCode(mtFlange) : uActValveFormula::cRatingNone);
    ActualizeCharts();
}

void TFormSelActValve::SetFailSafeDependentCaptions() {
    const int32_t fs = fFailSafeSI;
    // A double-acting actuator has no spring, so its two rows are named after what the air does in
    // each direction.
    LabelFeder->setText(fs == fsDALeft    ? T(u"Luft schliesst")
                        : fs == fsDARight ? T(u"Luft oeffnet")
                                          : T(u"Federmomente"));
    LabelLuft->setText(fs == fsDALeft    ? T(u"Luft oeffnet")
                       : fs == fsDARight ? T(u"Luft schliesst")
                                         : T(u"Luftmomente"));
    const bool fc = uActValveFormula::FSIsFC(fs);
    // The captions keep their places and exchange their texts. When the valve does not fail
    // closed, the upper row says that the valve opens, and SetLabels puts the opening fields into
    // that row. Both methods have to use the same condition.
    LabelValveOpens->setText(fc ? T(u"Ventil oeffnet") : T(u"Ventil schliesst"));
    LabelValveCloses->setText(fc ? T(u"Ventil schliesst") : T(u"Ventil oeffnet"));
    // The data page repeats the captions of the margins page, so they are copied after those have
    // been set.
    LabelSpring->setText(LabelFeder->text());
    LabelAir->setText(LabelLuft->text());
}

// Arranges three to five columns from left to right: valve closed, the first break angle, running,
// the second break angle and valve open. It moves existing widgets only, so it can be called any
// number of times.
void TFormSelActValve::SetLabels() {
    const bool bao = fShowThetaO, bac = fShowThetaC;
    const int count = 3 + int(bao) + int(bac);
    // Five columns get narrower fields and gaps so that they fit. At 96 dpi the fifth then starts
    // at 100 + 4 x (63 + 5) = 372 and ends at 435.
    fColumnWidth = count == 5 ? 63 : 70;
    fColumnGap = count == 5 ? 5 : 15;
    const double scale = logicalDpiX() / 96.0;
    const int width = int(fColumnWidth * scale), gap = int(fColumnGap * scale);
    // The first column is number 1. With fields of 70 and gaps of 15 the third one starts at 100 +
    // 2 x 85 = 270.
    const auto start = [&](int k) { return fColumnLeft + (k - 1) * (width + gap); };
    // Keeps the vertical position, which CreateInfoArea set once for each row.
    const auto place = [&](QWidget* W, int k) { W->setGeometry(start(k), W->y(), width, 22); };
    const auto label = [&](QLabel* L, int k, int Top) {
        L->setAlignment(Qt::AlignCenter);
        // A caption is wider than its field by one gap and moved left by half of it, which keeps
        // it centred above the field and gives longer words some room.
        L->setGeometry(start(k) - gap / 2, Top, width + gap, 18);
    };
    // Numbers are handed out only to the columns that are shown, so the later ones move up. With
    // only the first break angle the order is closed 1, angle 2, running 3 and open 4. A hidden
    // column gets 0, which must not be used as a place.
    int k = 1;
    const int kClosed = k++;
    const int kBAO = bao ? k++ : 0;
    const int kRun = k++;
    const int kBAC = bac ? k++ : 0;
    const int kOpen = k++;
    const bool fc = uActValveFormula::FSIsFC(fFailSafeSI);
    // Exchanges the rows of the closing and opening torques together with the captions changed in
    // SetFailSafeDependentCaptions.
    const int closeTop = fc ? fCloseTop : fOpenTop, openTop = fc ? fOpenTop : fCloseTop;
    label(LabelValveClose, kClosed, 20);
    label(LabelBetrieb, kRun, 20);
    label(LabelValveOpen, kOpen, 20);
    label(LabelTorquesValveClose, kClosed, 20);
    label(LabelTorquesValveRun, kRun, 20);
    label(LabelTorquesValveOpen, kOpen, 20);
    const auto angle = [this](Extended Theta) {
        return IsAvail(Theta) ? QString::asprintf("%2.1f°", double(Theta)) : T(u"Losbrechwinkel");
    };
    for (auto [l1, l2, shown, kk, theta] :
         {std::tuple{LabelBAO, LabelTorquesBAO, bao, kBAO, fThetaO},
          std::tuple{LabelBAC, LabelTorquesBAC, bac, kBAC, fThetaC}}) {
        l1->setVisible(shown);
        l2->setVisible(shown);
        if (!shown) continue;
        l1->setText(angle(theta));
        l2->setText(angle(theta));
        label(l1, kk, 20);
        label(l2, kk, 20);
    }
    for (QWidget* w : {static_cast<QWidget*>(cxCurrencyEditSTRbaO), static_cast<QWidget*>(cxCurrencyEditATRbaO),
                       static_cast<QWidget*>(cxEditSTRBAO), static_cast<QWidget*>(cxEditATRBAO),
                       static_cast<QWidget*>(cxEditETCBAO), static_cast<QWidget*>(cxEditBTOBAO)})
        w->setVisible(bao);
    for (QWidget* w : {static_cast<QWidget*>(cxCurrencyEditSTRbaC), static_cast<QWidget*>(cxCurrencyEditATRbaC),
                       static_cast<QWidget*>(cxEditSTRBAC), static_cast<QWidget*>(cxEditATRBAC),
                       static_cast<QWidget*>(cxEditETCBAC), static_cast<QWidget*>(cxEditBTOBAC)})
        w->setVisible(bac);
    // Margins and actuator torques by column.
    place(fc ? cxCurrencyEditSTE : cxCurrencyEditSTS, kClosed);
    place(fc ? cxCurrencyEditATS : cxCurrencyEditATE, kClosed);
    place(fc ? cxCurrencyEditSTS : cxCurrencyEditSTE, kOpen);
    place(fc ? cxCurrencyEditATE : cxCurrencyEditATS, kOpen);
    place(cxCurrencyEditSTR, kRun);
    place(cxCurrencyEditATR, kRun);
    place(fc ? cxEditSTE : cxEditSTS, kClosed);
    place(fc ? cxEditATS : cxEditATE, kClosed);
    place(fc ? cxEditSTS : cxEditSTE, kOpen);
    place(fc ? cxEditATE : cxEditATS, kOpen);
    place(cxEditSTR, kRun);
    place(cxEditATR, kRun);
    // The fields at a break angle are placed only when their column exists; otherwise they were
    // hidden above.
    if (bao)
        for (QWidget* w : {static_cast<QWidget*>(cxCurrencyEditSTRbaO), static_cast<QWidget*>(cxCurrencyEditATRbaO),
                           static_cast<QWidget*>(cxEditSTRBAO), static_cast<QWidget*>(cxEditATRBAO)})
            place(w, kBAO);
    if (bac)
        for (QWidget* w : {static_cast<QWidget*>(cxCurrencyEditSTRbaC), static_cast<QWidget*>(cxCurrencyEditATRbaC),
                           static_cast<QWidget*>(cxEditSTRBAC), static_cast<QWidget*>(cxEditATRBAC)})
            place(w, kBAC);
    // The valve rows.
    const auto valve = [&](QLineEdit* E, int kk, int Top) {
        E->setGeometry(start(kk), Top, width, 22);
    };
    // Closing begins with the valve open and ends with it closed, opening the other way round. The
    // last closing torque and the first opening torque therefore share the closed column.
    valve(cxEditETC, kClosed, closeTop);
    valve(cxEditBTO, kClosed, openTop);
    valve(cxEditRTC, kRun, closeTop);
    valve(cxEditRTO, kRun, openTop);
    valve(cxEditBTC, kOpen, closeTop);
    valve(cxEditETO, kOpen, openTop);
    if (bao) {
        valve(cxEditETCBAO, kBAO, closeTop);
        valve(cxEditBTOBAO, kBAO, openTop);
    }
    if (bac) {
        valve(cxEditETCBAC, kBAC, closeTop);
        valve(cxEditBTOBAC, kBAC, openTop);
    }
    // Maximum torques: MAST and flange in columns 1 and 2 (data page: 1 and 3).
    label(LabelMAST, 1, 150);
    label(LabelFlange, 2, 150);
    place(cxCurrencyEditMAST, 1);
    place(cxCurrencyEditFlange, 2);
    place(cxEditMast, 1);
    LabelFlange2->setAlignment(Qt::AlignCenter);
    LabelFlange2->setGeometry(start(2) - gap / 2, 175, width + gap, 18);
    place(cxEditFlange, 3);
}

void TFormSelActValve::ActualizeCharts() {
    // The chart is a window shared through FormAVChart and not owned by this dialog, so it
    // receives every value again on each call, including the undefined ones.
    if (!fInitialized) return;
    TSCMActValve* doc = Document();
    if (!doc) return;
    TFormAVChart* chart = fAVChart::FormAVChart();
    chart->SetDesDriveMedium(teavDrive(std::clamp(fDesDriveMediumSI, 0, 3)));
    chart->SetFailSafe(uActValveFormula::FSIsValid(fFailSafeSI) ? teFailSafe(fFailSafeSI) : fsUndef);
    SetChartRequirements(chart, fVT, fThetaO, fThetaC);
    chart->SetTorqueUnitNo(doc->STS() ? doc->STS()->GetCalcUnitNo() : 0);
    const int32_t aid = FAVActuator->RecordCount() > 0 ? Int(*FAVActuator, "AID") : 0;
    // Without a current actuator all twelve curve values are cleared, since the chart would
    // otherwise keep the curves of the former one. The valve's requirements stay visible.
    if (aid < 1) {
        for (auto set : {&TFormAVChart::SetSTS, &TFormAVChart::SetSTR, &TFormAVChart::SetSTE,
                         &TFormAVChart::SetSTSmax, &TFormAVChart::SetSTRmax, &TFormAVChart::SetSTEmax,
                         &TFormAVChart::SetATS, &TFormAVChart::SetATR, &TFormAVChart::SetATE,
                         &TFormAVChart::SetATSmax, &TFormAVChart::SetATRmax,
                         &TFormAVChart::SetATEmax})
            (chart->*set)(NA());
    } else {
        const int32_t acting = Int(*FAVActuator, "Acting"), type = Int(*FAVActuator, "ATypeID");
        // Numbers outside the known range become the undefined enumerator instead of being cast
        // blindly.
        chart->SetActing(acting >= 0 && acting <= actDouble ? teActing(acting) : actUndef);
        chart->SetAType(type >= 0 && type <= atVane ? teActuatorType(type) : atUndef);
        // The chart's lower end is the lower pressure; an end not given stays open.
        const auto ends = [this](Extended AtMin, Extended AtMax, Extended& Lo, Extended& Hi) {
            if (fSwitchp) {
                Lo = AtMax;
                Hi = AtMin;
            } else {
                // GetPrivateVar copies the one entered pressure into the other. The filters need
                // that, but the chart should not draw a second end that was never entered, so this
                // end is left undefined.
                Lo = fpMinAvail ? AtMin : NA();
                Hi = fpMaxAvail ? AtMax : NA();
            }
        };
        Extended lo, hi;
        ends(DBATS(), DBATSmax(), lo, hi);
        chart->SetATS(lo);
        chart->SetATSmax(hi);
        ends(DBATR(), DBATRmax(), lo, hi);
        chart->SetATR(lo);
        chart->SetATRmax(hi);
        ends(DBATE(), DBATEmax(), lo, hi);
        chart->SetATE(lo);
        chart->SetATEmax(hi);
        if (acting == actDouble) {
            ends(DBSTS(), DBSTSmax(), lo, hi);
            chart->SetSTS(lo);
            chart->SetSTSmax(hi);
            ends(DBSTR(), DBSTRmax(), lo, hi);
            chart->SetSTR(lo);
            chart->SetSTRmax(hi);
            ends(DBSTE(), DBSTEmax(), lo, hi);
            chart->SetSTE(lo);
            chart->SetSTEmax(hi);
        } else {
            // Spring torques do not change with the air pressure, so there is one value for each
            // point and no maximum.
            chart->SetSTS(Num(*FAVActuator, "STS"));
            chart->SetSTR(Num(*FAVActuator, "STR"));
            chart->SetSTE(Num(*FAVActuator, "STE"));
            chart->SetSTSmax(NA());
            chart->SetSTRmax(NA());
            chart->SetSTEmax(NA());
        }
    }
    // The values are only collected by the setters above; this call comes last, when the set is
    // complete.
    chart->ActualizeValues();
}

// ---- recalculation, apply, close -----------------------------------------------------------

void TFormSelActValve::CheckCalcUnits() {
    ShowTorqueUnit(Document());
}

void TFormSelActValve::CalcSourceCloneAfterCalculate(QObject* /*Sender*/) {
    // A recalculation caused by ActuatorDataChange itself is ignored, as is one while the dialog
    // is opening or closing.
    if (!fInitialized || fActuatorDataChange) return;
    ActBeginUpdate();
    // The top row is selected after the bracket has been closed, because closing it may still move
    // the lists to their noted records.
    const auto end = qScopeGuard([this] {
        ActEndUpdate();
        SelectTopRow();
    });
    GetPrivateVar();
    // GetPrivateVar filters only when a switch position changes. New torques or pressures alone
    // change the limits without passing through a setter, so the actuator filter is renewed here
    // in any case.
    SetGlobalFilter();
    CheckCalcUnits();
    UpdateCurrentNotShown();
}

void TFormSelActValve::ApplyValues() {
    TSCMActValve* doc = Document();
    if (!doc) return;
    StoreValues();
    // The bracket is closed by the second function even if writing the names fails, so the lists
    // cannot stay disabled.
    ActBeginUpdate();
    CompCalcLink::TryFinally(
        [&] {
            WriteCurrentActuator(doc, [&](const QString& Man, const QString& Ser,
                                          const QString& Mod) {
                doc->AManufacturer()->SetText(Man);
                doc->ASeries()->SetText(Ser);
                doc->AModel()->SetText(Mod);
            });
            // From now on the document names a complete actuator, so the action that returns to it
            // has a target.
            ActionSelectedActuator->setEnabled(true);
            UpdateCurrentNotShown();
        },
        [&] { ActEndUpdate(); });
    // Cancel returns to the state applied now.
    doc->TakeSnapShot();
    TFormValueDialog::ApplyValues();
    try {
        // The last manufacturer is stored under the key that InitCalcComponents hands to
        // StartManufacturer at the next opening.
        SetStringInRegistry(rkFileDialog, ofAVAManufacturer, doc->AManufacturer()->GetText());
    } catch (const std::exception&) {
        // The manufacturer offered next time is a convenience only.
    }
}

void TFormSelActValve::done(int Result) {
    // Cleared first, because restoring the document can start recalculations and list events that
    // must no longer filter or repaint anything.
    fInitialized = false;
    // Every value edited in the dialog returns (the operating-duty options
    // too), not only the requirements the list reads: the document goes back
    // to its snapshot of the opening or of the last apply.
    if (Result != QDialog::Accepted && Document()) Restore();
    // The document's units are not used for calculated fields after this point. It follows
    // Restore, and the next opening sets it again.
    fUnitsReady = false;
    TFormValueDialog::done(Result);
}

void TFormSelActValve::ODCExecute() {
    EditODCOptions(Document(), fHelpFileName);
}
