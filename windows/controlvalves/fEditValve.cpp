// The valve edit window on the valve of a control-valve document.
#include "windows/controlvalves/fEditValve.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/SyncObjs.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "core/database/dmValveDB.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/PointSeries.h"
#include "modules/regression/SCMRegression.h"
#include "modules/regression/fShowFunction.h"
#include "windows/controlvalves/fShowAllControlValveFunctions.h"
#include "windows/regression/fMainRegression.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CalcMessager.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UModuleWindowPages.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/MCMaValve.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/SCMaValve.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QShowEvent>
#include <QStyle>
#include <QToolBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Captions are UTF-16 literals so that symbols such as "Δp" and "σmr" survive. The translation
// runs at each call, so a text is fixed in the language in force when its control is made.
QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// The width serves twice: as the width of the record pane and as the lower limit of the window
// width, which showEvent works out from the finished pane.
constexpr int cWidth = 558;
// The head band of a group, with its caption and buttons, above its rows.
constexpr int cHeadBand = 20;
constexpr int cMinHeight = 320;
constexpr TEDetailLevel cLevel = dlHigh;
// The display units of the flow coefficient: Kv and Cv.
constexpr int32_t cUnitKv = 2;
constexpr int32_t cUnitCv = 1;
// A description loaded in both standards is stored as such.
constexpr int32_t cStandardBoth = 3;

} // namespace

// The order of construction matters. The record document comes first because the source links to
// it, then the hidden combo boxes that hold the curve lists, then the controls, which need the
// source and the shared show-all action. CheckReadOnly comes last because it reads the OK button
// that CreateControls makes.
TFormEditValve::TFormEditValve(QWidget* AOwner) : TFormFluvon(AOwner) {
    setObjectName(QStringLiteral("FormEditValve"));
    setWindowTitle(Tr(u"Ventildaten"));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    SetHelpContext(cHelpContext);
    setMinimumSize(cWidth, cMinHeight);
    resize(cWidth, 760);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    fSCMaValve1 = new TSCMaValve(this);
    fSCMaValve1->setObjectName(QStringLiteral("SCMaValve1"));
    fSCMaValve1->SetActive(true);
    fCalcSource1 = new TCalcSource(this);
    fCalcSource1->setObjectName(QStringLiteral("CalcSource1"));
    fCalcSource1->SetLinkedCalcModule(fSCMaValve1);

    fActionShowAllCurves = new QAction(Tr(u"Alle Kurven anzeigen"), this);
    fActionShowAllCurves->setObjectName(QStringLiteral("ActionShowAllCurves"));
    fActionShowAllCurves->setToolTip(fActionShowAllCurves->text());
    connect(fActionShowAllCurves, &QAction::triggered, this, [this] { ShowCurves(); });
    fActionHelp = new QAction(Tr(u"Hilfe"), this);
    fActionHelp->setObjectName(QStringLiteral("ActionHelp"));
    fActionHelp->setVisible(false);
    // The curve bookkeeping: the kinds entered and the kinds still free.
    fComboBoxEnteredCurves = new QComboBox(this);
    fComboBoxEnteredCurves->setObjectName(QStringLiteral("ComboBoxEnteredCurves"));
    // Neither of the two boxes is ever put into a layout. They serve as lists of text and kind,
    // and the current entry of the entered list tells EditCurveExecute, DeleteCurveByName and
    // BeforeCloseEvent which curve is meant.
    fComboBoxEnteredCurves->hide();
    fComboBoxNewCurve = new QComboBox(this);
    fComboBoxNewCurve->setObjectName(QStringLiteral("ComboBoxNewCurve"));
    fComboBoxNewCurve->hide();

    CreateControls();
    // The handler is attached only once all controls stand, since it moves the recorded rows and
    // writes the FL field.
    fCalcSource1->OnAfterCalculate = [this](QObject*) { CalcSource1AfterCalculate(); };
    // Without a help system the pointer is null and the window simply opens without registered
    // help.
    if (UHtmlHelp::FQHtmlHelp)
        UHtmlHelp::FQHtmlHelp->RegisterForm(this, {QStringLiteral("Stellventildatenbank.chm")}, {});
    CheckReadOnly();
}

TFormEditValve::~TFormEditValve() {
    // Deleting controls could still set off a calculation, and its handler would then move rows
    // that are already going. It is therefore taken off before anything is deleted.
    fCalcSource1->OnAfterCalculate = nullptr;
    // The controls leave the source before the record document goes.
    delete fScrollBox;
    // AlignGroups, RecordRows and showEvent test this pointer and do nothing once it is null.
    fScrollBox = nullptr;
    delete fCalcMessager;
    fCalcMessager = nullptr;
    delete fCalcSource1;
}

// Builds the record pane from top to bottom. The order of the calls is the order of the rows on
// screen, and RecordRows later takes it from their positions. The curve rows and the FL row are
// plain widgets placed between the bound fields, so their visibility and their contents have to be
// kept up by hand in SetToolbarsVisible, SetToolbuttonsEnabled and ShowFL.
void TFormEditValve::CreateControls() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    const TRecordPane pane =
        AddRecordPane(this, cWidth, 150, QStringLiteral("AutoAlignGroupBoxMain"), cLevel);
    QVBoxLayout* layout = pane.Layout;
    fScrollBox = pane.ScrollBox;
    TAutoAlignGroupBox* top = pane.Top;
    // Room for the longest short caption, "Δp/p1,max".
    if (TCalcNumContParam* params = top->CalcNumContParam())
        params->SetShortLabelWidth(std::max(
            params->ShortLabelWidth(),
            fontMetrics().horizontalAdvance(QStringLiteral("Δp/p1,max")) + 6));

    // Every group is made at the same detail level as its fields. SetToolbarsVisible compares the
    // sound groups with dlHigh, the value cLevel has here, so their curve rows start out shown.
    const auto group = [&](const char16_t* Caption) {
        return AddHeadedGroup(top, Tr(Caption), 0, cLevel);
    };
    const TControlOptions list{O::coList};
    const TControlOptions box{O::coCheckBox};
    TAutoAlignGroupBox* valveData = group(u"Ventildaten");
    AddControls(this, fCalcSource1, valveData,
                {{"DNV", list},
                 {"PN", list},
                 {"CharacteristicType", list},
                 {"kvs"},
                 {"SndDn"},
                 {"DeadAngle"},
                 {"CharFunc", box},
                 {"kv100m"},
                 {"Cvs"},
                 {"PNclass", list},
                 {"DNInlet", list},
                 {"phi0"},
                 {"WhenModified", {O::coReadOnlyEdit}},
                 {"LineValveSize", box},
                 {"MinPN", list},
                 {"MinPNclass", list}},
                cLevel);
    AddControl(valveData, NewCurveTools(vmCharacteristic, Tr(u"Kennlinie")));
    AddControls(this, fCalcSource1, valveData,
                {{"ModelCode"},
                 {"GUID"},
                 {"LowNoise", list},
                 {"AntiCav", list},
                 {"Ref1"},
                 {"Ref2"},
                 {"DNBody", list}},
                cLevel);
    fGroupLiquid = group(u"Schallparameter Fluessigkeit");
    fGroupLiquid->setObjectName(QStringLiteral("AutoAlignGroupBoxLiquid"));
    AddControls(this, fCalcSource1, fGroupLiquid,
                {{"dLaCoLiq"},
                 {"f1"},
                 {"f2"},
                 {"LowNoiseDesignLiq", list},
                 {"dlaLiqFunc", box},
                 {"f1func", box},
                 {"f2func", box}},
                cLevel);
    AddControl(fGroupLiquid, NewCurveTools(vmF2, QStringLiteral("F2")));
    AddControl(fGroupLiquid, NewCurveTools(vmLowNoiseLiq, QStringLiteral("ΔL,LN")));
    AddControl(fGroupLiquid, NewCurveTools(vmF1, QStringLiteral("F1")));
    fGroupGas = group(u"Schallparameter Gas / Dampf");
    fGroupGas->setObjectName(QStringLiteral("AutoAlignGroupBoxGas"));
    AddControls(this, fCalcSource1, fGroupGas,
                {{"dLaCoGas"},
                 {"g1"},
                 {"g2"},
                 {"LowNoiseDesignGas", list},
                 {"dlaGasFunc", box},
                 {"g1func", box},
                 {"g2func", box}},
                cLevel);
    AddControl(fGroupGas, NewCurveTools(vmG2, QStringLiteral("G2")));
    AddControl(fGroupGas, NewCurveTools(vmLowNoiseGas, QStringLiteral("ΔL,LN")));
    AddControl(fGroupGas, NewCurveTools(vmG1, QStringLiteral("G1")));
    // Both sound groups share one handler, which looks at both levels afresh. It does not matter
    // which of the two has changed.
    for (TAutoAlignGroupBox* sound : {fGroupLiquid, fGroupGas})
        sound->OnDetailLevelChange = [this](QObject*, TEDetailLevel, TEDetailLevel) {
            AutoAlignGroupBoxGasDetailLevelChange();
        };
    AddControls(this, fCalcSource1, group(u"Kurven"),
                {{"EnteredCurves", list}, {"FreeCurves", list}}, cLevel);
    TAutoAlignGroupBox* factors = group(u"Ventilfaktoren");
    AddControls(this, fCalcSource1, factors, {{"zy_75"}, {"fl2_75"}}, cLevel);
    // A maker's data sheet gives FL or FL²: FL typed here enters its square.
    AddControl(factors, NewFLRow());
    AddControls(this, fCalcSource1, factors,
                {{"xt_75"},
                 {"fd_75"},
                 {"kc_75"},
                 {"zyfunc", box},
                 {"fdfunc", box},
                 {"fl2func", box},
                 {"xtfunc", box},
                 {"kcfunc", box},
                 {"Sigma_mrFunc", box}},
                cLevel);
    for (const auto& [kind, caption] :
         {std::pair{vmSigma_mr, u"1/σmr"}, std::pair{vmZy, u"xFz"}, std::pair{vmFl2, u"FL²"},
          std::pair{vmXt, u"xT"}, std::pair{vmFd, u"Fd"}, std::pair{vmKc, u"Kc"}})
        AddControl(factors, NewCurveTools(kind, QString::fromUtf16(caption)));
    AddControls(this, fCalcSource1, group(u"Einsatzgrenzen"),
                {{"uMaxNoCav"},
                 {"uMaxPartCav"},
                 {"uMaxCav"},
                 {"uMaxFlashing"},
                 {"tMinValve"},
                 {"tMaxValve"},
                 {"pMaxValve"},
                 {"ValveXmax"},
                 {"ValveDpmax"},
                 {"ValveXmin"}},
                cLevel);
    AddControls(this, fCalcSource1, group(u"Mehrstufenventil"),
                {{"nSt", {O::coInteger}},
                 {"FL2n"},
                 {"KvnorAn", {O::coSwitchGroup}, nullptr, nullptr, u"Eingabe"}},
                cLevel);
    AddControls(this, fCalcSource1, group(u"Design und Geometrie"),
                {{"Seat"},
                 {"Stroke"},
                 {"Strut"},
                 {"Shaft"},
                 {"SeatSupport"},
                 {"n0", {O::coInteger}},
                 {"dh"},
                 {"Lch"},
                 {"ValveClass", list},
                 {"BallValveType", list},
                 {"ButterflyType", list},
                 {"GlobeType", list},
                 {"RotaryType", list},
                 {"AxialType", list},
                 {"GlobeClass", list},
                 {"HardClass", list},
                 {"ActuatorType", list},
                 {"df"},
                 {"SeatSealing", list},
                 {"dk"}},
                cLevel);
    // Only after this call do the rows have their final positions. RecordRows measures the gaps
    // from those positions, so it must follow and not precede it.
    top->Loaded();
    RecordRows();

    fCalcMessager = new TCalcMessager(this);
    fCalcMessager->setObjectName(QStringLiteral("CalcMessageContainer1"));
    // Room for three lines of messages in the current font, plus a small margin. The fixed height
    // keeps the pane above from jumping when messages come and go.
    fCalcMessager->setFixedHeight(fCalcMessager->fontMetrics().height() * 3 + 8);
    fCalcMessager->SetMessageContainer(fSCMaValve1->GetCalcMessages());
    layout->addWidget(fCalcMessager);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    fButtonOK = new QPushButton(Tr(u"OK"), this);
    fButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    fButtonOK->setDefault(true);
    fButtonCancel = new QPushButton(Tr(u"Abbrechen"), this);
    fButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(fButtonOK);
    buttons->addWidget(fButtonCancel);
    layout->addLayout(buttons);
    connect(fButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(fButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
}

// The flag goes to the record document as well as to the window, and CheckReadOnly then works out
// anew whether the record may be changed. The two flag setters can be called in either order,
// since each ends with this check.
void TFormEditValve::SetParKelvo(bool Value) {
    FParKelvo = Value;
    fSCMaValve1->SetParKelvo(Value);
    CheckReadOnly();
}

void TFormEditValve::SetValveByKelvo(bool Value) {
    FValveByKelvo = Value;
    CheckReadOnly();
}

// Of the four combinations of the two flags just one locks the window: FValveByKelvo set and
// FParKelvo not set. The enabled state of the OK button then stands for write access as a whole:
// the document, the curve buttons, the FL field and the question in done all go by it. It must
// therefore be set before the other two steps here.
void TFormEditValve::CheckReadOnly() {
    // A maker record is changed only in the maker's data maintenance.
    fButtonOK->setEnabled(!(FValveByKelvo && !FParKelvo));
    fSCMaValve1->SetReadOnly(!fButtonOK->isEnabled());
    SetToolbuttonsEnabled();
}

// Opens the BeginSetValues bracket and leaves it open. Both InitSCM methods rely on this: they
// fill the module inside the bracket and must make sure it is closed again on every way out.
void TFormEditValve::InitCalcNumContainers(int32_t KVorCV) {
    // Measured points of an earlier record no longer count. They are read again only when a curve
    // is edited or the record is stored, see FillMeasuredValues.
    fUpdateMeasuredValues = true;
    TMCMaValve* m = fSCMaValve1->GetMainCalcModuleaValve();
    fSCMaValve1->BeginSetValues();
    m->kvs()->SetCalcUnitNo(cUnitKv);
    m->Cvs()->SetCalcUnitNo(cUnitCv);
    // Hides the fields bound to one item by searching the window's children. The comparison
    // ignores case, so "Cvs" finds a field named "CVS" too.
    const auto hide = [this](const char* Item) {
        for (TCalcNumContainer* field : findChildren<TCalcNumContainer*>())
            if (field->CalcItemName().compare(QLatin1String(Item), Qt::CaseInsensitive) == 0)
                field->SetInvisible(true);
    };
    // KVorCV and the unit numbers count differently: KVorCV 0 means Kv, which is unit 2, and
    // KVorCV 1 means Cv, which is unit 1. For any other value both fields stay and kv100m keeps
    // its unit.
    if (KVorCV == 0) {
        hide("Cvs");
        m->kv100m()->SetCalcUnitNo(cUnitKv);
    } else if (KVorCV == 1) {
        hide("kvs");
        m->kv100m()->SetCalcUnitNo(cUnitCv);
    }
}

// Loads the valve of a control-valve document. Nothing goes into the database in this mode: with
// the flag off, OK only refreshes the valve description, and closing without saving has no table
// to put back.
void TFormEditValve::InitSCM(TCustomSCM3ControlValves* aControlValve, int32_t KVorCV) {
    fFlagInsertDBNecessary = false;
    InitCalcNumContainers(KVorCV);
    TMCMaValve* m = fSCMaValve1->GetMainCalcModuleaValve();
    bool loaded = false;
    // Loading closes the bracket InitCalcNumContainers opened; a failure
    // before it must not leave the record document inactive.
    const auto close = qScopeGuard([&] {
        if (!loaded) fSCMaValve1->EndSetValues();
    });
    TCustomMCM3ControlValves* source = aControlValve->MCMControlValves1();
    // Valve type, manufacturer and series come from the open document and are set while the
    // bracket is open, before the description fills the rest.
    m->ValveType()->Assign(source->ValveType());
    m->VManufacturer()->SetText(source->VManufacturer()->GetText());
    m->VSeries()->SetText(source->VSeries()->GetText());
    tValveDescription& d = *m->GetValveDescription();
    // A description in both standards is loaded in the one of the
    // document's pipe class and keeps both afterwards.
    const bool both = d.GetStandardId() == cStandardBoth;
    if (both) {
        const TPipeClassSwitch* pipeClass = aControlValve->PipeClass();
        // Example: a description with standard id 3 and a pipe class switch on status 1 is loaded
        // as 1. With status 0, or without such a switch, it is loaded as 2. In both cases the id
        // is 3 again when the method ends.
        d.SetStandardId(pipeClass && pipeClass->GetSwitchStatus() != 0 ? 1 : 2);
    }
    // The guard puts the id back even if loading throws. It is declared after the bracket's guard
    // and therefore runs before it.
    const auto back = qScopeGuard([&] {
        if (both) d.SetStandardId(cStandardBoth);
    });
    // Set before the call, not after it: from here on the loading itself closes the bracket, and a
    // second EndSetValues from the guard would be one too many.
    loaded = true;
    SetSCMaValveByValveDescription();
}


namespace {

// The regression window as the valve editor opens it: it tells whether its
// curve was saved and closed ("Speichern und schliessen").
class TValveRegressionWindow : public TFormMainRegression {
public:
    using TFormMainRegression::TFormMainRegression;
    // Makes the protected flag readable for BeforeCloseEvent, which has to know whether the window
    // was left by way of saving the curve.
    bool SaveCurve() const { return fSaveCurve; }
};

// x and y of the curve kinds: x is always the portion of the valve's load,
// travel or pressure ratio.
struct TKindAxes {
    // A null text means that the kind has none of its own. CreateXParameter then falls back to a
    // general caption or leaves the short caption alone.
    const char16_t* XCaption;
    const char16_t* XShort;
    TQuantity YQuantity;
    const char16_t* YCaption;
    const char16_t* YShort;
};

// The quantity decides how the y values are shown. Factors and the characteristic are portions,
// the two low-noise kinds are sound levels, and the level and slope exponents F1, F2, G1 and G2
// are plain numbers. A kind added to the enumeration needs a line here, or its curve is shown
// without unit and with the text of its list entry as caption.
TKindAxes AxesOf(teVMs Kind) {
    switch (Kind) {
    case vmXt: return {u"Ventilauslastung", nullptr, qFixedPortion, u"Ventilfaktor (Betriebspunkt)", u"xT"};
    case vmFl2: return {u"Ventilauslastung", nullptr, qFixedPortion, u"Ventilfaktor (Betriebspunkt)", u"FL²"};
    case vmZy: return {u"Ventilauslastung", nullptr, qFixedPortion, u"Ventilfaktor Kavitation (Betriebspunkt)", u"xFz"};
    case vmFd: return {u"Ventilauslastung", nullptr, qFixedPortion, u"Ventilformfaktor (Betriebspunkt)", u"Fd"};
    case vmLowNoiseGas: return {u"Druckverhaeltnis", u"x", qWeightSoundPress, u"Pegelanteil (Schallarme Ausfuehrung)", u"ΔL,LN"};
    case vmLowNoiseLiq: return {u"Druckverhaeltnis", u"xF", qWeightSoundPress, u"Pegelanteil (Schallarme Ausfuehrung)", u"ΔL,LN"};
    case vmCharacteristic: return {u"Hub-/Drehwinkelverhaeltnis", u"h/h100", qFixedPortion, u"Grundkennlinie (IEC534,2-4)", u"kv/kv100"};
    case vmF1: return {u"Ventilauslastung", nullptr, qNoUnit, u"Niveauexponent", u"F1"};
    case vmF2: return {u"Ventilauslastung", nullptr, qNoUnit, u"Neigungsexponent", u"F2"};
    case vmG1: return {u"Ventilauslastung", nullptr, qNoUnit, u"Niveauexponent", u"G1"};
    case vmG2: return {u"Ventilauslastung", nullptr, qNoUnit, u"Neigungsexponent", u"G2"};
    case vmKc: return {u"Ventilauslastung", nullptr, qFixedPortion, u"Ventilfaktor (Betriebspunkt)", u"Kc"};
    case vmSigma_mr: return {u"Ventilauslastung", nullptr, qFixedPortion, u"Kavitationsindex (Herstellerempfehlung)", u"1/σmr"};
    default: return {nullptr, nullptr, qNoUnit, nullptr, nullptr};
    }
}

// The stored function type of a regression type, and back.
teFunctionType FunctionTypeOf(int32_t RegressionType) {
    switch (RegressionType) {
    case rtPolynomial: return fnPolynomial1;
    case rtSpline: return fnPolynomial2;
    case rtExponential: return fnExponential;
    case rtLogarithmic: return fnLogarithmic;
    case rtPower: return fnPower;
    default: return fnNone;
    }
}

tRegressionType RegressionTypeOf(teFunctionType Type) {
    switch (Type) {
    case fnPolynomial1: return rtPolynomial;
    case fnPolynomial2: return rtSpline;
    case fnExponential: return rtExponential;
    case fnLogarithmic: return rtLogarithmic;
    case fnPower: return rtPower;
    default: return rtUndef;
    }
}

// A list switch's status and values, to put back as they were.
struct TListState {
    // Holds no valid status until StateOf has filled it.
    int32_t Status = -1;
    QStringList Values;
};

// Copies the texts out of the switch. The state therefore stays as it was while the switch's own
// list is changed by a calculation.
TListState StateOf(const TCustomCalcMultiSwitch* Switch) {
    TListState state;
    state.Status = Switch->GetSwitchStatus();
    const TStringList& values = *Switch->GetValueList();
    for (int i = 0; i < values.Count(); ++i)
        state.Values << values[i];
    return state;
}

// Sets a switch the module keeps read-only.
void SetStatus(TCustomCalcMultiSwitch* Switch, int32_t Status) {
    // The former read-only state is put back rather than simply set, so the helper also suits a
    // switch that happens to be writable at the moment.
    const bool readOnly = Switch->GetReadOnly();
    Switch->SetReadOnly(false);
    Switch->SetSwitchStatus(Status);
    Switch->SetReadOnly(readOnly);
}

void RestoreValues(TCalcListSwitch* Switch, const TListState& State) {
    // An unchanged list is left alone. Only a list that differs is emptied and filled again in the
    // old order. The status is not restored here, so the caller sets it afterwards.
    if (StateOf(Switch).Values == State.Values) return;
    Switch->RemoveAllValues();
    for (const QString& value : State.Values)
        Switch->AddValue(value);
}

} // namespace

// Makes one row with the buttons for a curve kind and enters it in fCurveTools at the index of the
// kind. The caller places the row in a group, which thereby takes charge of it.
// SetToolbuttonsEnabled passes over kinds that never got a row.
QWidget* TFormEditValve::NewCurveTools(teVMs Kind, const QString& Caption) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("PanelCurve%1").arg(int(Kind)));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* label = new QLabel(Caption, row);
    // The labels share a minimum width, that of the longest word among them, so that the button
    // bars of neighbouring rows begin at the same place.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("Kennlinie")) + 8);
    layout->addWidget(label);
    auto* bar = new QToolBar(row);
    bar->setObjectName(QStringLiteral("ToolBarCurve%1").arg(int(Kind)));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setIconSize(QSize(1, 1));
    layout->addWidget(bar);
    layout->addStretch(1);
    static const char16_t* const captions[] = {u"Neu", u"Loeschen", u"Anzeigen", u"Bearbeiten"};
    static const char16_t* const hints[] = {u"Funktion neu erfassen", u"Funktion loeschen",
                                            u"Funktion anzeigen", u"Funktion bearbeiten"};
    TCurveTools& tools = fCurveTools[Kind];
    tools.Row = row;
    // The loop index is used as a TECurveTool. The order of captions and hints must therefore
    // match the enumeration: new, delete, show, edit. A text moved without its enumerator would
    // put the wrong command behind a button.
    for (int i = 0; i < 4; ++i) {
        auto* action = new QAction(Tr(captions[i]), bar);
        action->setToolTip(Tr(hints[i]));
        // With no record loaded, no curve can be entered yet. SetToolbuttonsEnabled sets the true
        // state as soon as there is one.
        action->setEnabled(i == ctNew);
        const auto tool = TECurveTool(i);
        connect(action, &QAction::triggered, this, [this, Kind, tool] { CurveToolClick(Kind, tool); });
        bar->addAction(action);
        tools.Actions[std::size_t(i)] = action;
    }
    // One action is shared by all the rows. It belongs to the window and not to the bar, and
    // SetToolbuttonsEnabled leaves it alone.
    bar->addAction(fActionShowAllCurves);
    tools.Actions[ctShowAll] = fActionShowAllCurves;
    row->adjustSize();
    return row;
}

// A kind beyond the table gives null instead of a read past its end. A kind within the table but
// without a row may still give an empty entry, so callers have to test the result.
QAction* TFormEditValve::CurveAction(teVMs Kind, TECurveTool Tool) const {
    return Kind < fCurveTools.size() ? fCurveTools[Kind].Actions[Tool] : nullptr;
}

QWidget* TFormEditValve::CurveToolRow(teVMs Kind) const {
    return Kind < fCurveTools.size() ? fCurveTools[Kind].Row : nullptr;
}

// This text is the key of the curve lists: the buttons find their curve by comparing it with the
// entries. It must be formed from the same hint that SetSCMaValveByValveDescription writes into
// the boxes, or a curve would count as not entered.
QString TFormEditValve::CurveText(teVMs Kind) const {
    TCalcSwitch* item = fSCMaValve1->GetMainCalcModuleaValve()->CurveSwitch(Kind);
    return item ? item->GetHint(ahAuto) : QString();
}

// Loads a valve of the valve database, to be edited or, with copymode, used as the pattern of a
// new record. OK then writes to the database, and closing without saving puts the data set back.
void TFormEditValve::InitSCM(int32_t MId, int32_t SId, int32_t VId, const QString& VManufacturer,
                             const QString& VSeries, int32_t TrimType, TClientDataSet* ADataSet,
                             bool copymode, int32_t KVorCV) {
    fFlagInsertDBNecessary = true;
    fCopyMode = copymode;
    fDataSet = ADataSet;
    InitCalcNumContainers(KVorCV);
    TMCMaValve* m = fSCMaValve1->GetMainCalcModuleaValve();
    bool loaded = false;
    // As in the other InitSCM: the bracket opened by InitCalcNumContainers must be closed if
    // anything throws before the description is handed over.
    const auto close = qScopeGuard([&] {
        if (!loaded) fSCMaValve1->EndSetValues();
    });
    m->VManufacturer()->SetText(VManufacturer);
    m->VSeries()->SetText(VSeries);
    fSeriesTrimType = TrimType;
    TDataModuleVDB* db = dmValveDB::DataModuleVDB();
    // Looks the valve up by its ids and names, in the standard and the flow coefficient that the
    // valve database is set to use.
    m->GetValveDescription()->LocateValve(MId, SId, VId, VManufacturer, VSeries,
                                          fSCMaValve1->Identifier()->GetText(), QString(),
                                          QString(), false, db->UseDIN(), db->UseKv());
    loaded = true;
    SetSCMaValveByValveDescription();
    // Marks the state to which UndoChanges returns. Without a data set the mark is -1 and there is
    // nothing to undo.
    fSavePoint = fDataSet ? fDataSet->SavePoint() : -1;
}

void TFormEditValve::UndoChanges() {
    if (fDataSet && fSavePoint != -1) fDataSet->SetSavePoint(fSavePoint);
}

// The common end of both InitSCM methods: the description goes into the module, then the lists and
// the buttons follow what the module now reports.
void TFormEditValve::SetSCMaValveByValveDescription() {
    fSCMaValve1->SetDataByValveDescription();
    TMCMaValve* m = fSCMaValve1->GetMainCalcModuleaValve();
    // The module's lists hold item names, the boxes hold the translated hint with the kind as
    // data. A name without an item is shown as it is. The mask keeps the low seven bits, so a
    // value of 0x85 would be entered as kind 5.
    const auto fill = [this](QComboBox* Combo, const TCustomCalcMultiSwitch* Names) {
        Combo->clear();
        const TStringList& values = *Names->GetValueList();
        for (int i = 0; i < values.Count(); ++i) {
            TCalcItem* item = fSCMaValve1->CalcItemByName(values[i]);
            Combo->addItem(item ? item->GetHint(ahAuto) : values[i],
                           int(fSCMaValve1->GetVMByName(values[i]) & 0x7F));
        }
    };
    fill(fComboBoxEnteredCurves, m->EnteredCurves());
    fill(fComboBoxNewCurve, m->FreeCurves());
    SetToolbuttonsEnabled();
    SetToolbarsVisible();
    // Must come last: the calculation while loading runs CalcSource1AfterCalculate, which marks
    // the record as changed although the user has done nothing.
    SetDataChanged(false);
}

// Notes each group's rows and the gaps between them once, while the layout is fresh. AlignGroups
// works from these notes alone, as the positions themselves change whenever rows are closed up.
void TFormEditValve::RecordRows() {
    auto* top = fScrollBox ? fScrollBox->widget() : nullptr;
    if (!top) return;
    fGroupRows.clear();
    QList<QWidget*> groups;
    for (auto* group :
         top->findChildren<TCustomAutoAlignGroupBox*>(QString(), Qt::FindDirectChildrenOnly))
        groups << group;
    // The search gives the children in the order they were added to their parent, which need not
    // be the order on screen. The vertical position decides.
    std::sort(groups.begin(), groups.end(),
              [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    for (QWidget* group : groups) {
        TGroupRows rows;
        rows.Group = group;
        QList<QWidget*> children;
        // The rows lie below the head band with its buttons.
        for (QWidget* w : group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!w->isWindow() && w->y() >= cHeadBand) children << w;
        std::sort(children.begin(), children.end(),
                  [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
        int bottom = cHeadBand;
        for (QWidget* w : children) {
            rows.Rows << w;
            // Example: a row at y 24 with a height of 22 lies 4 below the head band of 20 and ends
            // at 46; a next row at 48 has a gap of 2. Rows that overlap get a gap of 0, not a
            // negative one.
            rows.SpaceBefore << std::max(0, w->y() - bottom);
            bottom = w->geometry().bottom() + 1;
        }
        rows.SpaceBelow = std::max(2, group->height() - bottom);
        fGroupRows.push_back(rows);
    }
}

void TFormEditValve::AlignGroups() {
    auto* top = fScrollBox ? fScrollBox->widget() : nullptr;
    if (!top || fGroupRows.empty()) return;
    // Each group closes up the rows the calculation hid, in the order the
    // rows were made, then the groups stack one below the other.
    int y = fGroupRows.front().Group ? fGroupRows.front().Group->y() : 0;
    for (const TGroupRows& rows : fGroupRows) {
        QWidget* group = rows.Group;
        if (!group) continue;
        int bottom = cHeadBand;
        for (int i = 0; i < rows.Rows.size(); ++i) {
            QWidget* row = rows.Rows[i];
            // The test is isHidden and not isVisible: until the window is shown no child counts as
            // visible, and all rows would be skipped. In the example of RecordRows, hiding the
            // first row moves the second from 48 to 22, which is the band of 20 and its own gap of
            // 2.
            if (!row || row->isHidden()) continue;
            row->move(row->x(), bottom + rows.SpaceBefore[i]);
            bottom = row->geometry().bottom() + 1;
        }
        group->resize(group->width(), bottom + rows.SpaceBelow);
        // A hidden group keeps its place and takes up no room. It is still resized, so its height
        // is right when it comes back.
        if (group->isHidden()) continue;
        group->move(group->x(), y);
        // The bottom of a Qt rectangle is its last pixel. A group at 0 with a height of 100 ends
        // at 99, the next one starts at 102, and two pixels stay free between them.
        y = group->geometry().bottom() + 3;
    }
    top->resize(top->width(), y + 2);
}

void TFormEditValve::CalcSource1AfterCalculate() {
    // Rows the calculation hid or showed leave no gaps.
    AlignGroups();
    // Every calculation counts as a change by the user. Code that calculates for other reasons
    // must put the flag right afterwards, as loading and an abandoned new curve do.
    FDataChanged = true;
    ShowFL();
}

QWidget* TFormEditValve::NewFLRow() {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("PanelFL"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* caption = new QLabel(Tr(u"Ventilfaktor FL (Kv/Kvs = 0,75)"), row);
    caption->setObjectName(QStringLiteral("LabelFL"));
    layout->addWidget(caption, 1);
    auto* symbol = new QLabel(QStringLiteral("FL"), row);
    layout->addWidget(symbol);
    fEditFL = new QLineEdit(row);
    fEditFL->setObjectName(QStringLiteral("EditFL"));
    fEditFL->setToolTip(Tr(u"FL des Herstellers; das Feld FL² erhaelt sein Quadrat"));
    fEditFL->setFixedWidth(fEditFL->fontMetrics().horizontalAdvance(QStringLiteral("0,000000")) + 40);
    symbol->setBuddy(fEditFL);
    layout->addWidget(fEditFL);
    // The unit column of the fields beside it.
    layout->addSpacing(fEditFL->fontMetrics().horizontalAdvance(QStringLiteral("m³/h")) + 58);
    connect(fEditFL, &QLineEdit::editingFinished, this, [this] { TakeFL(); });
    return row;
}

// Takes the typed FL into FL², the only one of the two that the record holds. An empty field
// changes nothing and does not clear FL².
void TFormEditValve::TakeFL() {
    if (!fEditFL || fEditFL->isReadOnly()) return;
    TMCMaValve* m = fSCMaValve1->GetMainCalcModuleaValve();
    QString text = fEditFL->text().trimmed();
    text.replace(u',', u'.');
    if (text.isEmpty()) return;
    bool ok = false;
    const double fl = text.toDouble(&ok);
    // Allowed is the range above 0 up to and including 1. Written as a negated comparison, the
    // test also turns away a value that is not a number.
    if (!ok || !(fl > 0) || fl > 1) {
        // Not a factor: what FL² holds shows again.
        ShowFL();
        return;
    }
    const Extended square = Extended(fl) * fl;
    if (m->fl2_75()->GetValue() == square) return;
    m->fl2_75()->SetValuesParallel(square, isUser, m->fl2_75()->GetCalcUnitNo(), false);
    ShowFL();
}

void TFormEditValve::ShowFL() {
    // While the user is typing, a calculation must not write over the text. The field is brought
    // up to date by the next call after it has lost the focus.
    if (!fEditFL || fEditFL->hasFocus()) return;
    TMCMaValve* m = fSCMaValve1->GetMainCalcModuleaValve();
    const Extended square = m->fl2_75()->GetValue();
    // The field follows FL² and the OK button, so it is locked together with the record.
    fEditFL->setReadOnly(m->fl2_75()->GetReadOnly() || !fButtonOK || !fButtonOK->isEnabled());
    // The reverse of TakeFL: an FL² of 0.81 shows as "0,9", in German notation with up to six
    // digits. If FL² is not available or negative there is no root to show, and the field stays
    // empty.
    fEditFL->setText(MathUtil::IsAvail(square) && square >= 0
                         ? QLocale(QLocale::German).toString(double(std::sqrt(square)), 'g', 6)
                         : QString());
}

// Has to run after each change of the entered list or of the write access. A kind is either
// entered or free, so its buttons for a new curve and for deleting are never enabled together.
void TFormEditValve::SetToolbuttonsEnabled() {
    if (!fComboBoxEnteredCurves) return;
    const bool writable = fButtonOK->isEnabled();
    for (int k = vmXt; k <= vmSigma_mr; ++k) {
        const TCurveTools& tools = fCurveTools[std::size_t(k)];
        if (!tools.Row) continue;
        const bool entered = fComboBoxEnteredCurves->findText(CurveText(teVMs(k))) >= 0;
        tools.Actions[ctNew]->setEnabled(!entered && writable);
        tools.Actions[ctDelete]->setEnabled(entered && writable);
        tools.Actions[ctShow]->setEnabled(entered);
        tools.Actions[ctEdit]->setEnabled(entered);
    }
}

// The rows for F1, F2, G1 and G2 belong to the highest detail level of their sound group. Since
// showing and hiding changes the height of the groups, they are stacked anew at the end.
void TFormEditValve::SetToolbarsVisible() {
    const bool liquid = fGroupLiquid->GetDetailLevel() == dlHigh;
    const bool gas = fGroupGas->GetDetailLevel() == dlHigh;
    fCurveTools[vmF1].Row->setVisible(liquid);
    fCurveTools[vmF2].Row->setVisible(liquid);
    fCurveTools[vmG1].Row->setVisible(gas);
    fCurveTools[vmG2].Row->setVisible(gas);
    AlignGroups();
}

void TFormEditValve::AutoAlignGroupBoxGasDetailLevelChange() {
    SetToolbarsVisible();
}

teVMs TFormEditValve::SelectedVM() const {
    const int i = fComboBoxEnteredCurves->currentIndex();
    return i < 0 ? vmUndef : teVMs(fComboBoxEnteredCurves->itemData(i).toInt() & 0x7F);
}

// Turns a button of a row into a command on the list entry with the same text. Deleting the
// characteristic needs more than the other kinds, because the valve's characteristic type depends
// on the curve.
void TFormEditValve::CurveToolClick(teVMs Kind, TECurveTool Tool) {
    const QString text = CurveText(Kind);
    switch (Tool) {
    case ctNew: InsertCurveByName(text); break;
    case ctDelete: {
        if (Kind != vmCharacteristic) {
            DeleteCurveByName(text, true);
            break;
        }
        TMCMaValve* m = fSCMaValve1->GetMainCalcModuleaValve();
        // Read before the deletion, which recalculates the module and may change the type.
        int32_t type = m->CharacteristicType()->GetSwitchStatus();
        // A type that cannot be read is taken as a measured equal-percentage one.
        if (type < ctEqualPercentage || type > ctMVMODEQ) type = ctMVEQ;
        DeleteCurveByName(text, true);
        // If the curve is still there, for example because the user answered no, the type stays as
        // it is.
        if (m->CharFunc()->GetChecked()) break;
        int32_t plain = ctEqualPercentage;
        switch (type) {
        case ctMVLin: plain = ctLinear; break;
        case ctMVOO: plain = ctOnOff; break;
        case ctMVMODEQ: plain = ctModified_eq; break;
        default: break;
        }
        // Without its curve the valve falls back to the plain type of the same shape: ctMVLin
        // becomes ctLinear, ctMVOO becomes ctOnOff and ctMVEQ, by way of the default,
        // ctEqualPercentage.
        SetStatus(m->CharacteristicType(), plain);
        break;
    }
    case ctShow: ShowCurveByName(text); break;
    case ctEdit: EditCurveByName(text); break;
    case ctShowAll: ShowCurves(); break;
    }
}

// Enters a new curve in advance and takes it back if the user does not finish it. The entry moves
// to the entered list first because EditCurveExecute works on the entry selected there; afterwards
// fCurveIsEmpty tells how the editing ended. A text not among the free curves changes no curve.
void TFormEditValve::InsertCurveByName(const QString& Text) {
    TMCMaValve* m = fSCMaValve1->GetMainCalcModuleaValve();
    const int i = fComboBoxNewCurve->findText(Text);
    fComboBoxNewCurve->setCurrentIndex(i);
    fCurveIsEmpty = false;
    // What a curve that is not fitted after all must leave as it was.
    const bool changed = FDataChanged;
    const int32_t charType = m->CharacteristicType()->GetSwitchStatus();
    const int32_t designLiq = m->LowNoiseDesignLiq()->GetSwitchStatus();
    const int32_t designGas = m->LowNoiseDesignGas()->GetSwitchStatus();
    const TListState entered = StateOf(m->EnteredCurves());
    const TListState free = StateOf(m->FreeCurves());
    if (i >= 0) {
        const teVMs kind = teVMs(fComboBoxNewCurve->itemData(i).toInt() & 0x7F);
        fComboBoxNewCurve->removeItem(i);
        fComboBoxEnteredCurves->addItem(Text, int(kind));
        fComboBoxEnteredCurves->setCurrentIndex(fComboBoxEnteredCurves->count() - 1);
        tValveFunctionDescription& curve = m->GetValveDescription()->ValveFunction(kind);
        // An invalid curve makes the regression window open for the input of measured values
        // instead of loading coefficients.
        curve.SetValid(false);
        SetDataChanged(true);
        // A low-noise curve of the user's own takes effect only with the matching design, so the
        // switch is set along with it.
        if (kind == vmLowNoiseGas) SetStatus(m->LowNoiseDesignGas(), lnUserDefined);
        if (kind == vmLowNoiseLiq) SetStatus(m->LowNoiseDesignLiq(), lnUserDefined);
        EditCurveExecute();
        curve.SetValid(true);
        fSCMaValve1->Calculate();
        if (fCurveIsEmpty) {
            // Without a question, since the user has just given up the curve. This appends the
            // kind to the end of the free list and marks the record as changed; the steps below
            // put both right.
            DeleteCurveByName(Text, false);
            // Back to its place among the free curves.
            const int last = fComboBoxNewCurve->findText(Text);
            if (last >= 0 && last != i) {
                fComboBoxNewCurve->removeItem(last);
                // Example: with A, B and C free, B is tried and given up. The list is then A, C,
                // B, and B moves from place 2 back to place 1.
                fComboBoxNewCurve->insertItem(i, Text, int(kind));
            }
            SetStatus(m->CharacteristicType(), charType);
            SetStatus(m->LowNoiseDesignLiq(), designLiq);
            SetStatus(m->LowNoiseDesignGas(), designGas);
            RestoreValues(m->EnteredCurves(), entered);
            RestoreValues(m->FreeCurves(), free);
            // The lists were restored first, so each status is set on the same list it was read
            // from.
            SetStatus(m->EnteredCurves(), entered.Status);
            SetStatus(m->FreeCurves(), free.Status);
            // Last of all, because the deletion and the calculations above have set the mark. A
            // change made before this curve was tried stays marked.
            SetDataChanged(changed);
        }
    }
    SetToolbuttonsEnabled();
}

// Moves a curve from the entered to the free list and makes it invalid in the description. Ask is
// false when the curve was only entered on trial. If the user does not confirm, nothing but the
// selection has changed.
void TFormEditValve::DeleteCurveByName(const QString& Text, bool Ask) {
    const int i = fComboBoxEnteredCurves->findText(Text);
    if (i < 0) return;
    fComboBoxEnteredCurves->setCurrentIndex(i);
    if (Ask && YRKComCtrls::YRKMessageDlg(
                   Tr(u"Soll die ausgewaehlte Funktion geloescht werden?"), mtConfirmation,
                   {mbYes, mbNo}, 0) != mrYes)
        return;
    TMCMaValve* m = fSCMaValve1->GetMainCalcModuleaValve();
    // Relies on the selection set above. It must be read before the entry is removed, as the
    // current index then points to another curve or to none.
    const teVMs kind = SelectedVM();
    if (kind == vmLowNoiseGas) SetStatus(m->LowNoiseDesignGas(), lnNone);
    if (kind == vmLowNoiseLiq) SetStatus(m->LowNoiseDesignLiq(), lnNone);
    m->GetValveDescription()->ValveFunction(kind).SetValid(false);
    fSCMaValve1->Calculate();
    fComboBoxEnteredCurves->removeItem(i);
    fComboBoxNewCurve->addItem(Text, int(kind));
    fComboBoxEnteredCurves->setCurrentIndex(fComboBoxEnteredCurves->count() - 1);
    SetToolbuttonsEnabled();
    SetDataChanged(true);
}

// Makes the two axis parameters for a curve kind. Both belong to Owner and live as long as it
// does, so the caller must not delete them and must keep Owner until they are no longer needed.
void TFormEditValve::CreateXParameter(TCalcParameter*& x, TCalcParameter*& y, teVMs Kind,
                                      QObject* Owner, const QString& CurveText) {
    const TKindAxes axes = AxesOf(Kind);
    auto* px = new tVarQuantityParameter(Owner);
    px->SetCalcQuantity(qFixedPortion);
    if (axes.XCaption) {
        px->SetCaption(Tr(axes.XCaption));
    } else {
        // Kept as it stands for a curve of no known kind.
        px->SetCaption(QStringLiteral("Hub-/Drehwinkelverhaeltnis"));
    }
    if (axes.XShort) px->SetShortCaption(Tr(axes.XShort));
    auto* py = new tVarQuantityParameter(Owner);
    py->SetCalcQuantity(axes.YQuantity);
    py->SetCaption(axes.YCaption ? Tr(axes.YCaption) : CurveText);
    if (axes.YShort) py->SetShortCaption(Tr(axes.YShort));
    x = px;
    y = py;
}

void TFormEditValve::ShowCurveByName(const QString& Text) {
    const int i = fComboBoxEnteredCurves->findText(Text);
    if (i < 0) return;
    const teVMs kind = teVMs(fComboBoxEnteredCurves->itemData(i).toInt() & 0x7F);
    // Declared before the window and therefore destroyed after it: the window holds the axis
    // parameters for as long as it exists.
    TCalcModuleDummy placeholder;
    TCalcParameter* x = nullptr;
    TCalcParameter* y = nullptr;
    CreateXParameter(x, y, kind, &placeholder, Text);
    TFormShowFunction window(this);
    window.Init(fSCMaValve1->Identifier()->GetText(),
                &fSCMaValve1->GetMainCalcModuleaValve()->GetValveDescription()->ValveFunction(kind),
                x, y);
    window.Chart()->LeftAxis()->SetAutomatic(true);
    ExecuteShowFunction(window);
}

void TFormEditValve::EditCurveByName(const QString& Text) {
    const int i = fComboBoxEnteredCurves->findText(Text);
    if (i < 0) return;
    fComboBoxEnteredCurves->setCurrentIndex(i);
    EditCurveExecute();
}

// Opens the selected curve in the regression window and waits until it is closed. What is taken
// over happens in BeforeCloseEvent while the window is still open; this method only prepares the
// window and notes whether a decision was made at all.
void TFormEditValve::EditCurveExecute() {
    // The points must be read before the user fits anything. Read later, they would clear the
    // series that ReturnFromRegression has stored and replace it with the points of the database.
    if (fUpdateMeasuredValues) FillMeasuredValues();
    const teVMs kind = SelectedVM();
    const QString text = fComboBoxEnteredCurves->currentText();
    const tValveFunctionDescription& curve =
        fSCMaValve1->GetMainCalcModuleaValve()->GetValveDescription()->ValveFunction(kind);
    TCalcModuleDummy placeholder;
    TCalcParameter* x = nullptr;
    TCalcParameter* y = nullptr;
    CreateXParameter(x, y, kind, &placeholder, text);

    std::unique_ptr<TValveRegressionWindow> window(static_cast<TValveRegressionWindow*>(
        UModuleWindowPages::NewModuleWindow<TValveRegressionWindow>(this)));
    window->SetHideProgramOptions(true);
    window->SetHideSave(true);
    TSCMRegression* r = window->GetCurrentSCM();
    const Qt::CursorShape cursor = CompCalcLink::ScreenCursor();
    // The block ends the update before it puts the cursor back, in reverse order of declaration.
    // The wait cursor thus covers the calculation at the end of the update and is gone when the
    // window appears.
    CompCalcLink::SetScreenCursor(Qt::WaitCursor);
    {
        const auto restore = qScopeGuard([cursor] { CompCalcLink::SetScreenCursor(cursor); });
        TModuleUpdateScope update(r, true);
        r->Storno();
        r->Identifier()->SetText(text);
        const auto take = [](tVarQuantityParameter* To, const TCalcParameter* From) {
            To->SetCaption(From->GetCaption());
            To->SetShortCaption(From->GetShortCaption());
            To->SetCalcQuantity(From->GetCalcQuantity());
            To->SetCalcUnitNo(From->GetCalcUnitNo());
        };
        take(r->y(), y);
        take(r->x(), x);
        if (curve.Valid()) {
            r->InputOf()->SetSwitchStatus(ioCoefficiants);
            r->yAxisLog()->SetChecked(curve.Ylog());
            r->RegressionType()->SetSwitchStatus(rtSpline);
            r->AssignMeasuredValues(fSCMaValve1->GetPointSeries(kind), false);
            // The curve's own type is set after the points have been assigned, so that it is the
            // one left in force, and not the spline used while assigning.
            r->RegressionType()->SetSwitchStatus(RegressionTypeOf(curve.FunctionType()));
            r->maxX()->SetValue(curve.Tmax());
            r->minX()->SetValue(curve.Tmin());
            r->Level()->SetValue(9);
        } else {
            r->InputOf()->SetSwitchStatus(ioMeasuredValues);
            r->Automatic()->SetChecked(true);
        }
        // The same ten coefficients that ReturnFromRegression stores.
        for (int32_t i = 0; i < 10; ++i)
            r->k(i)->SetValue(curve.k(i));
        // A characteristic rises through the origin: no logarithmic y.
        r->PreventYAxisLog()->SetReadOnly(false);
        if (kind == vmCharacteristic) {
            r->PreventYAxisLog()->SetChecked(true);
            r->PreventYAxisLog()->SetReadOnly(true);
        }
    }
    TFormMainRegression* shown = window.get();
    bool decided = false;
    window->FCOMOnBeforeSave = [](QObject*, bool&, QString&) {};
    // The handler may run several times, as the window can refuse to close. The last answer
    // counts: decided becomes true only when closing was allowed.
    window->COMOnBeforeClose = [this, shown, &decided](QObject*, bool& CanClose) {
        BeforeCloseEvent(shown, CanClose);
        decided = CanClose;
    };
    // The values filled in above are not the user's changes and must not count as such on closing.
    window->SetDataChanged(false);
    ExecuteRegression(*window);
    // The handler refers to a local variable that is gone before the window is destroyed, so it
    // must not be called from there.
    window->COMOnBeforeClose = nullptr;
    // A window left without closing it (Escape) takes nothing over.
    if (!decided) fCurveIsEmpty = true;
}

// Carries out what the regression window decided on closing: give the curve up, take it over, or
// stay open. In the undecided case CanClose and the curve stay untouched. The curve taken over is
// the one selected in the entered list, which is why EditCurveByName and InsertCurveByName select
// it before the window opens.
void TFormEditValve::BeforeCloseEvent(TFormMainRegression* Sender, bool& CanClose) {
    if (!Sender) return;
    const auto* valveWindow = dynamic_cast<const TValveRegressionWindow*>(Sender);
    const bool saveCurve = valveWindow && valveWindow->SaveCurve();
    const auto discard = [&] {
        // With the mark cleared, the window has nothing left to ask about when it goes.
        Sender->SetDataChanged(false);
        CanClose = true;
        fCurveIsEmpty = true;
    };
    const auto takeOver = [&] {
        ReturnFromRegression(Sender->GetCurrentSCM(), SelectedVM());
        Sender->SetDataChanged(false);
        SetDataChanged(true);
        CanClose = true;
        fCurveIsEmpty = false;
    };
    switch (Sender->CurveOnClose(saveCurve)) {
    case TFormMainRegression::cocDiscard: return discard();
    case TFormMainRegression::cocTakeOver: return takeOver();
    case TFormMainRegression::cocKeepOpen: CanClose = false; return;
    case TFormMainRegression::cocUndecided: return;
    }
}

// Writes the fitted curve into the valve description: type, coefficients, range of x and axis, and
// for most kinds also the single value that the record keeps beside the curve. Only then is the
// module calculated, so that curve and single value agree.
void TFormEditValve::ReturnFromRegression(TSCMRegression* R, teVMs VM) {
    if (!R || VM == vmUndef) return;
    TMCMaValve* m = fSCMaValve1->GetMainCalcModuleaValve();
    tValveDescription& d = *m->GetValveDescription();
    tValveFunctionDescription& f = d.ValveFunction(VM);
    f.HasChanged = true;
    f.SetFunctionType(FunctionTypeOf(R->RegressionType()->GetSwitchStatus()));
    for (int32_t i = 0; i < 10; ++i) {
        const TCalcParameter* k = R->k(i);
        const Extended value = k->GetValue();
        // A coefficient that the regression did not use, or that has no value, is stored as 0.
        // Otherwise one left over from an earlier fit would bend the new curve.
        f.Setk(i, k->GetUtilized() && MathUtil::IsAvail(value) ? value : 0);
    }
    f.SetTmax(R->maxX()->GetValue());
    f.SetTmin(R->minX()->GetValue());
    f.SetYlog(R->yAxisLog()->GetChecked());
    f.SetValid(true);
    if (VM == vmCharacteristic) {
        // The fitted curve decides the characteristic type. Its name is stored only if the type
        // has an entry in the switch's list, since the type is used as the index.
        const teCharacteristicType type = R->GetCharType();
        d.SetCharacteristicType(type);
        const TStringList& names = *m->CharacteristicType()->GetValueList();
        if (type < names.Count()) d.SetCharName(Rtl::Translate(names[type]));
    }
    // The single values are read off the curve at a load of 0.75, the point that fields such as
    // fl2_75 and xt_75 stand for. Fd is the exception and is read at 1.0. Kinds without such a
    // value, such as the characteristic, fall through to the default.
    switch (VM) {
    case vmXt: d.SetXt75(f.CurveValue75(0.75L, true)); break;
    case vmFl2: d.SetFlSquare75(f.CurveValue75(0.75L, true)); break;
    case vmZy: d.SetZy75(f.CurveValue75(0.75L, true)); break;
    case vmFd: d.SetFd100(f.CurveValue75(1.0L, true)); break;
    case vmKc: d.SetKc75(f.CurveValue75(0.75L, true)); break;
    case vmF1: d.SetInterceptLiq(f.CurveValue75(0.75L, false)); break;
    case vmF2: d.SetInclinationLiq(f.CurveValue75(0.75L, false)); break;
    case vmG1: d.SetInterceptGas(f.CurveValue75(0.75L, false)); break;
    case vmG2: d.SetInclinationGas(f.CurveValue75(0.75L, false)); break;
    default: break;
    }
    fSCMaValve1->Calculate();
    // The series is kept with the document, so that opening the curve again shows the points it
    // was fitted to.
    fSCMaValve1->SetPointSeries(VM, *R->MeasuredValues());
}

// Reads the measured points of all curve kinds from the valve database into the record document,
// under the read lock of the database. It is put off until needed because it goes through the
// whole point table once for every kind that has a stored curve.
void TFormEditValve::FillMeasuredValues() {
    // The flag is cleared even if reading fails. There is one attempt per loaded record, and no
    // later call can clear the series again.
    const auto done = qScopeGuard([this] { fUpdateMeasuredValues = false; });
    const tValveDescription& d = *fSCMaValve1->GetMainCalcModuleaValve()->GetValveDescription();
    TSyncReadLocker lock(dmValveDB::ThreadSyncVDB());
    TClientDataSet* points = dmValveDB::DataModuleVDB()->FOVCPoints;
    try {
        for (int k = vmXt; k <= vmSigma_mr; ++k) {
            TPointSeries* series = fSCMaValve1->GetPointSeries(teVMs(k));
            // Cleared before the id is tested, so a kind without a stored curve does not keep the
            // points of the record loaded before.
            series->Clear();
            const int32_t id = d.ValveFunction(teVMs(k)).CurveID();
            if (id < 1 || !points || !points->Active()) continue;
            // A cursor of its own: the table keeps its position and filter.
            TYRKClientDataSet cursor;
            cursor.CloneCursor(points, false);
            cursor.SetMasterSource(nullptr);
            cursor.SetFiltered(false);
            for (cursor.First(); !cursor.Eof(); cursor.Next()) {
                if (cursor.FieldByName(QStringLiteral("CurveID"))->AsInteger() != id) continue;
                try {
                    series->Add(cursor.FieldByName(QStringLiteral("x"))->AsFloat(),
                                cursor.FieldByName(QStringLiteral("y"))->AsFloat());
                } catch (const Exception&) {
                    // A point the series refuses is left out.
                }
            }
        }
    } catch (const std::exception&) {
        // The points read so far stay; the record itself is not touched.
    }
}

// Draws the entered curves together, then the low-noise curves for the chosen designs and the
// standard characteristic for comparison. Finish comes after the last curve has been handed over.
void TFormEditValve::ShowCurves() {
    TMCMaValve* m = fSCMaValve1->GetMainCalcModuleaValve();
    tValveDescription& d = *m->GetValveDescription();
    TFormShowAllControlValveFunctions window(this);
    window.setWindowTitle(fSCMaValve1->Identifier()->GetText());
    for (int i = 0; i < fComboBoxEnteredCurves->count(); ++i)
        window.Init(&d.ValveFunction(teVMs(fComboBoxEnteredCurves->itemData(i).toInt() & 0x7F)),
                    lnNone);
    const int32_t gas = m->LowNoiseDesignGas()->GetSwitchStatus();
    // A status outside the range from lnSilentPack to lnUserDefined stands for no drawable design,
    // and nothing is added. The same test follows for liquids.
    if (gas >= lnSilentPack && gas <= lnUserDefined) window.Init(&d.ValveFunction(vmLowNoiseGas), gas);
    const int32_t liquid = m->LowNoiseDesignLiq()->GetSwitchStatus();
    if (liquid >= lnSilentPack && liquid <= lnUserDefined)
        window.Init(&d.ValveFunction(vmLowNoiseLiq), liquid);
    window.ShowStandardCharacteristic(
        teCharacteristicType(m->CharacteristicType()->GetSwitchStatus()), m->phi0()->GetValue(),
        fSCMaValve1->GetOrigin());
    window.Finish();
    ExecuteShowAllCurves(window);
}

void TFormEditValve::ButtonOKClick() {
    if (fFlagInsertDBNecessary) {
        // Storing hands over the whole document including its series, so they must be filled even
        // if no curve was opened. If one was, the flag is already off and the fitted points stay.
        if (fUpdateMeasuredValues) FillMeasuredValues();
        // The id comes from the record on which the data set stands. With no data set, a closed
        // one or an empty one it is -1.
        const int32_t valveId =
            fDataSet && fDataSet->Active() && !fDataSet->IsEmpty()
                ? fDataSet->FieldByName(QStringLiteral("VALVEID"))->AsInteger()
                : -1;
        // A refused record keeps the window open with the user's data; the
        // database layer has said why.
        if (!fSCMaValve1->InsertInDB(valveId, fCopyMode, fSeriesTrimType)) return;
    } else {
        RefreshValveDescription(*fSCMaValve1->GetMainCalcModuleaValve()->GetValveDescription(),
                                *fSCMaValve1);
    }
    SetDataChanged(false);
    // Calls the base class directly. The window's own done is there for leaving without OK, with
    // its question and its undoing.
    TFormFluvon::done(QDialog::Accepted);
}

void TFormEditValve::ButtonCancelClick() {
    // The button is a clear answer, so done must not ask again. It still runs by way of reject and
    // puts the valve table back.
    SetDataChanged(false);
    reject();
}

// Every way of closing other than OK comes through here, Escape included. The question appears
// only if there are changes and the record may be changed at all.
void TFormEditValve::done(int Result) {
    if (Result != QDialog::Accepted && FDataChanged && fButtonOK->isEnabled()) {
        switch (YRKComCtrls::YRKMessageDlg(Tr(u"Wollen Sie die Aenderungen uebernehmen?"),
                                           mtConfirmation, {mbYes, mbNo, mbCancel}, 0)) {
        // ButtonOKClick closes the window itself. If the database refuses the record, the return
        // leaves the window open with its data.
        case mrYes: ButtonOKClick(); return;
        case mrNo: SetDataChanged(false); break;
        // Cancel, or closing the question, leads back to the window with the changes still marked.
        default: return;
        }
    }
    // Closed without saving: the valve table as it was when the window opened.
    if (Result != QDialog::Accepted && fFlagInsertDBNecessary) UndoChanges();
    TFormFluvon::done(Result);
}

// The real width is known only now that the pane is laid out, so it is fixed here and not in the
// constructor.
void TFormEditValve::showEvent(QShowEvent* Event) {
    TFormFluvon::showEvent(Event);
    if (!fScrollBox || !fScrollBox->widget()) return;
    QWidget* top = fScrollBox->widget();
    AlignGroups();
    // Only the height can change: the fields have one width.
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    // The width of a scroll bar is always included, whether or not one is shown, so that it does
    // not cover the unit column when the rows outgrow the window.
    const int width = top->width() + top->x() + margins.left() + margins.right() +
                      style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    setMinimumWidth(0);
    setFixedWidth(std::max(width, cWidth));
}

// The result of the modal run is of no use for taking over a curve: EditCurveExecute goes by the
// decision noted on closing. It needs the call to return only after the window has closed.
int TFormEditValve::ExecuteRegression(TFormMainRegression& Window) {
    return Window.exec();
}

int TFormEditValve::ExecuteShowFunction(TFormShowFunction& Window) {
    return Window.exec();
}

int TFormEditValve::ExecuteShowAllCurves(TFormShowAllControlValveFunctions& Window) {
    return Window.exec();
}
