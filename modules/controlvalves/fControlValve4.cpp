#include "modules/controlvalves/fControlValve4.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DBCommon.h"
#include "base/rtl/Translate.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncBasic.h"
#include "base/text/StrFuncVariant.h"
#include "core/database/dmValveDB.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <set>
#include <utility>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// Check-box captions of the filters, by option.
constexpr std::array<const char16_t*, cFilterOptionCount> cFilterCaptions = {
    u"",
    u"Hersteller",
    u"Baureihe",
    u"Nennweite",
    u"Kvs",
    u"Sitzdurchmesser",
    u"Hub",
    u"Nur Ventile mit Baulaenge nach",
    u"Ventiltyp",
    u"Ventilausfuehrung",
    u"Kennlinienart",
    u"Schutzmassnahmen",
    u"Medium",
    u"Anstroemung",
    u"Nur druckentlaste Ventile",
    u"Nur Mehrstufenventile",
    u"Nur schallarm",
    u"Nur Anti-Kavitation",
    u"pmax",
    u"tmax",
    u"dpmax",
    u"Ref1",
    u"Ref2",
    u"",
};

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// Numbers in filter texts are written independent of the user's format.
QString G(Extended Value) {
    return QString::asprintf("%g", double(Value));
}

// A text from outside (a client, a document, the stored settings) enters a
// filter only as a quoted literal, so it can never change the expression.
QString Like(const QString& Field, const QString& Pattern) {
    return Field + QStringLiteral(" like ") + DBCommon::FilterLiteral(Pattern);
}

void And(QString& Filter, const QString& Term) {
    StrFunc::AddToFilter(Filter, Term, true);
}

// Which list a filter narrows.
enum tFilterList : uint8_t { flManufacturer, flSeries, flValves };

tFilterList ListOf(tFilterOptions Option) {
    switch (Option) {
    case foManufacturer:
        return flManufacturer;
    case foSeries:
    case foStandard:
    case foValveType:
    case foFluidPhase:
    case foFlowDirection:
    case foBalanced:
        return flSeries;
    default:
        return flValves;
    }
}

// Calls Close on every exit of the scope.
template <class F> struct TFinally {
    F Close;
    ~TFinally() { Close(); }
};
template <class F> TFinally(F) -> TFinally<F>;

// The item of the document, when it has one of that class; the main module
// carries the valve's items, the document those of the medium and the pipes.
template <class C> C* DocItem(TCustomSCM3ControlValves* Document, const char* Name) {
    if (!Document) return nullptr;
    const QString name = QString::fromLatin1(Name);
    TCalcItem* item = nullptr;
    if (TCustomMCM3ControlValves* main = Document->MCMControlValves1())
        item = main->CalcItemByName(name);
    if (!item) item = Document->CalcItemByName(name);
    return qobject_cast<C*>(item);
}

Extended DocValue(TCustomSCM3ControlValves* Document, const char* Name) {
    const TCalcParameter* item = DocItem<TCalcParameter>(Document, Name);
    return item ? item->GetValue() : NA();
}

bool DocChecked(TCustomSCM3ControlValves* Document, const char* Name) {
    const TCalcSwitch* item = DocItem<TCalcSwitch>(Document, Name);
    return item && item->GetChecked();
}

QString DocText(TCustomSCM3ControlValves* Document, const char* Name) {
    const TCalcItem* item = DocItem<TCalcItem>(Document, Name);
    return item ? item->GetText() : QString();
}

int32_t DocSwitchStatus(TCustomSCM3ControlValves* Document, const char* Name) {
    const TXCalcListSwitch* item = DocItem<TXCalcListSwitch>(Document, Name);
    return item ? item->GetSwitchStatus() : -1;
}

TSettingsManager& Settings() {
    return uRegisterOptions::MainSettingsManager();
}

} // namespace

// ---- creation ---------------------------------------------------------------------------

TFormControlValveDataBaseAdv::TFormControlValveDataBaseAdv(QWidget* AOwner)
    : TFormFluvon(AOwner), aDNMin(NA()), aDNMax(NA()), aKvMin(NA()), aKvMax(NA()), aSeatMin(NA()),
      aSeatMax(NA()), aStrokeMin(NA()), aStrokeMax(NA()), apMin(NA()), atMin(NA()), adpMin(NA()),
      fVSeat(NA()), fVSize(NA()), fVStroke(NA()), fVKvs(NA()), fVPmax(NA()), fVTmax(NA()),
      fVdPmax(NA()) {
    setObjectName(QStringLiteral("FormControlValveDataBaseAdv"));
    setWindowTitle(T(u"Stellventildaten"));
    fDB = dmValveDB::DataModuleVDB();
    CreateControls();

    // The program's unit scheme decides whether Kv or Cv and DN or NPS come first.
    fDB->TakeUnitsOfScheme();
    const bool useKv = fDB->UseKv();
    const bool useDIN = fDB->UseDIN();
    // Stored as the opposite first, so that both setters act in full.
    FPreferANSI = useDIN;
    FPreferCv = useKv;
    SetPreferANSI(!useDIN);
    SetPreferCv(!useKv);

    // The lists are cursors of their own; the tables' own filters stay off
    // while they are cloned.
    const auto cloneOf = [](TClientDataSet* Clone, TClientDataSet* Source, bool Reset) {
        const bool filtered = Source->Filtered();
        Source->SetFiltered(false);
        TFinally restore{[&] { Source->SetFiltered(filtered); }};
        Clone->CloneCursor(Source, Reset);
    };
    fCDSManufacturer = new TClientDataSet(this);
    fCDSManufacturer->SetName(QStringLiteral("CDSManufacturer"));
    cloneOf(fCDSManufacturer, fDB->FOVManufacturer, false);
    fCDSManufacturer->SetFilterOptions(TFilterOptions{foCaseInsensitive});

    fCDSSeries = new TClientDataSet(this);
    fCDSSeries->SetName(QStringLiteral("CDSSeries"));
    cloneOf(fCDSSeries, fDB->FOVSeries, true);
    fCDSSeries->SetIndexFieldNames(QStringLiteral("ManufacturerID;SeriesName"));
    fCDSSeries->SetMasterSource(fCDSManufacturer);
    fCDSSeries->SetMasterFields(QStringLiteral("ManufacturerID"));
    fCDSSeries->SetFilterOptions(TFilterOptions{foCaseInsensitive});

    fCDSSeriesNames = new TClientDataSet(this);
    fCDSSeriesNames->SetName(QStringLiteral("CDSSeriesNames"));
    cloneOf(fCDSSeriesNames, fDB->FOVSeries, true);

    fCDSBase = new TYRKClientDataSet(this);
    fCDSBase->SetName(QStringLiteral("CDSBase"));
    fCDSBase->AddCalcField(QStringLiteral("Caption"), ftWideString, 255);
    fCDSBase->SetAutoCalcFields(false);
    fCDSBase->OnCalcFields = [this](TDataSet& DataSet) {
        DataSet.FieldByName(QStringLiteral("Caption"))
            ->SetAsString(fInitialized ? fDB->BuildValveName(DataSet, *fCDSSeriesNames)
                                       : QString());
    };
    cloneOf(fCDSBase, fDB->FOVBase, true);
    fCDSBase->SetIndexFieldNames(QStringLiteral("DNValue;Kvs;Cvs;CharTypeId;max_p"));

    fCDSBaseAvailable = new TClientDataSet(this);
    fCDSBaseAvailable->SetName(QStringLiteral("CDSBaseAvailable"));
    cloneOf(fCDSBaseAvailable, fDB->FOVBase, true);
    fCDSBaseAvailable->SetIndexFieldNames(QStringLiteral("SeriesID"));
    fCDSBaseAvailable->SetFilterOptions(TFilterOptions{foCaseInsensitive});

    fCDSSeries->First();
    fCDSBase->First();
    fCDSBaseAvailable->First();
}

TFormControlValveDataBaseAdv::~TFormControlValveDataBaseAdv() {
    FSCM = nullptr;
}

void TFormControlValveDataBaseAdv::CreateControls() {
    setFixedWidth(780);
    auto* layout = new QVBoxLayout(this);
    fFilteredListHeader = new QLabel(
        T(u"Die Liste ist auf Grund einer Empfehlung auf geeignete Armaturen gefiltert"), this);
    layout->addWidget(fFilteredListHeader);
    fLabelCurrentNotShown = new QLabel(
        T(u"Die aktuelle Armatur erfuellt nicht alle selektierten Kriterien und wird daher "
          u"nicht angezeigt") +
            u' ' + T(u"(siehe: %s)").replace(QStringLiteral("%s"), T(u"Erweiterte Filter")),
        this);
    fLabelCurrentNotShown->setVisible(false);
    layout->addWidget(fLabelCurrentNotShown);

    auto* grids = new QHBoxLayout;
    fGridManufacturer = new QListWidget(this);
    fGridSeries = new QListWidget(this);
    fGridBase = new QListWidget(this);
    for (QListWidget* grid : {fGridManufacturer, fGridSeries, fGridBase})
        grids->addWidget(grid);
    layout->addLayout(grids);
    connect(fGridManufacturer, &QListWidget::currentRowChanged, this,
            [this](int Row) { RowClicked(fCDSManufacturer, Row); });
    connect(fGridSeries, &QListWidget::currentRowChanged, this,
            [this](int Row) { RowClicked(fCDSSeries, Row); });
    connect(fGridBase, &QListWidget::currentRowChanged, this,
            [this](int Row) { RowClicked(fCDSBase, Row); });

    auto* box = new QGroupBox(T(u"Erweiterte Filter"), this);
    auto* boxes = new QGridLayout(box);
    int n = 0;
    for (std::size_t i = foManufacturer; i < foDescription; ++i) {
        auto* check = new QCheckBox(T(cFilterCaptions[i]), box);
        fFilters[i] = check;
        boxes->addWidget(check, n / 4, n % 4);
        ++n;
        const auto option = tFilterOptions(i);
        connect(check, &QCheckBox::toggled, this, [this, option] { CheckBoxFilterClick(option); });
    }
    fFilters[foGlobeClass]->setVisible(false);
    layout->addWidget(box);

    auto* buttons = new QDialogButtonBox(this);
    fButtonOk = buttons->addButton(T(u"OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(T(u"Abbrechen"), QDialogButtonBox::RejectRole);
    fButtonApply = buttons->addButton(T(u"Uebernehmen"), QDialogButtonBox::ApplyRole);
    const auto ok = [this] {
        if (fButtonOk->isEnabled() && ApplyValues()) accept();
    };
    connect(fButtonOk, &QPushButton::clicked, this, ok);
    connect(fGridBase, &QListWidget::itemDoubleClicked, this, ok);
    connect(fButtonApply, &QPushButton::clicked, this, [this] { ApplyValues(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// ---- the linked document and the options ---------------------------------------------------

TCustomSCM3ControlValves* TFormControlValveDataBaseAdv::SCM() const {
    return FSCM.data();
}

void TFormControlValveDataBaseAdv::SetSCM(TCustomSCM3ControlValves* Value) {
    FSCM = Value;
}

void TFormControlValveDataBaseAdv::SetHideManufacturer(bool Value) {
    fHideManufacturer = Value;
    fGridManufacturer->setVisible(!Value);
}

void TFormControlValveDataBaseAdv::SetPreferCv(bool Value) {
    if (Value == FPreferCv) return;
    FPreferCv = Value;
    if (auto* kvs = DocItem<TCalcParameter>(SCM(), "kvs")) kvs->SetCalcUnitNo(Value ? 1 : 0);
    fDB->SetUseKv(!Value);
    RefreshBaseFilter(true);
}

void TFormControlValveDataBaseAdv::SetPreferANSI(bool Value) {
    if (Value == FPreferANSI) return;
    FPreferANSI = Value;
    if (TCustomSCM3ControlValves* document = SCM())
        if (TPipeClassSwitch* pipeClass = document->PipeClass()) {
            const tPipeClass standard = pipeClass->GetStandardId();
            if (Value && standard != pcANSI)
                pipeClass->SetStandardId(pcANSI);
            else if (!Value && standard == pcANSI)
                pipeClass->SetStandardId(pcEN1092);
        }
    fDB->SetUseDIN(!Value);
    RefreshBaseFilter(true);
}

void TFormControlValveDataBaseAdv::SetUnreferenced(bool Value) {
    if (Value == FUnreferenced) return;
    FUnreferenced = Value;
    RefreshBaseFilter(true);
}

void TFormControlValveDataBaseAdv::SetFilterMode(tFilterMode Value) {
    if (Value == fFilterMode) return;
    fFilterMode = Value;
    static constexpr const char16_t* cHeaders[] = {
        u"Die Ventilauswahl ist auf Grund einer Empfehlung auf geeignete Armaturen gefiltert",
        u"Die Ventilauswahl ist auf die Daten der aktuellen Armatur gefiltert",
        u"Die Ventilauswahl ist auf Grund manueller Einstellungen gefiltert",
        u"Die Ventilauswahl enthaelt alle Armaturen der Datenbank und ist nicht gefiltert",
    };
    fFilteredListHeader->setText(T(cHeaders[Value]));
}

// ---- filter states ----------------------------------------------------------------------

bool TFormControlValveDataBaseAdv::GetFiltered(tFilterOptions Option) const {
    if (Option == foDescription) return ffDescription;
    const QCheckBox* box = fFilters[Option];
    return box && box->isChecked();
}

void TFormControlValveDataBaseAdv::SetFiltered(tFilterOptions Option, bool Value) {
    if (Option == foDescription) {
        SetFDescription(Value);
        return;
    }
    if (QCheckBox* box = fFilters[Option]) box->setChecked(Value);
}

void TFormControlValveDataBaseAdv::SetFValveType(bool Value) {
    if (Value == FValveType()) return;
    fFilters[foValveType]->setChecked(Value);
    CheckGlobeClass();
}

void TFormControlValveDataBaseAdv::SetFDescription(bool Value) {
    if (Value == ffDescription) return;
    ffDescription = Value;
    SetBaseFilter(foDescription, false);
    RowsChanged();
}

void TFormControlValveDataBaseAdv::CheckBoxFilterClick(tFilterOptions Option) {
    FilteredChanged(Option);
    SetFilterMode(fmManual);
}

void TFormControlValveDataBaseAdv::CheckGlobeClass() {
    const bool offered =
        FValveType() && (aValveTypeId == 1 || aValveTypeId == 8 || aValveTypeId == 9);
    if (!offered) fFilters[foGlobeClass]->setChecked(false);
    fFilters[foGlobeClass]->setVisible(offered);
}

// ---- filter values ----------------------------------------------------------------------

void TFormControlValveDataBaseAdv::RebuildListOf(tFilterOptions Option) {
    switch (ListOf(Option)) {
    case flManufacturer:
        SetManufacturerFilter(Option, false);
        break;
    case flSeries:
        SetSeriesFilter(Option, false);
        break;
    case flValves:
        SetBaseFilter(Option, false);
        break;
    }
    RowsChanged();
}

void TFormControlValveDataBaseAdv::ValueChanged(tFilterOptions Option) {
    if (GetFiltered(Option)) RebuildListOf(Option);
}

namespace {

// Floats compare exactly; the undefined value differs from every other.
bool SameValue(Extended A, Extended B) {
    if (!IsAvail(A) || !IsAvail(B)) return !IsAvail(A) && !IsAvail(B);
    return A == B;
}

} // namespace

void TFormControlValveDataBaseAdv::SetVManufacturer(const QString& Value) {
    if (CurrentText(fCDSManufacturer, "ManufacturerName") != Value && !Value.isEmpty()) {
        fCDSManufacturer->Locate(QStringLiteral("ManufacturerName"), Value,
                                 TLocateOptions{loCaseInsensitive});
        RowsChanged();
        RefreshGrids();
    }
    if (Value == fVManufacturer) return;
    fVManufacturer = Value;
    ValueChanged(foManufacturer);
}

void TFormControlValveDataBaseAdv::SetVSeries(const QString& Value) {
    if (CurrentText(fCDSSeries, "SeriesName") != Value && !Value.isEmpty()) {
        fCDSSeries->Locate(QStringLiteral("SeriesName"), Value, TLocateOptions{loCaseInsensitive});
        RowsChanged();
        RefreshGrids();
    }
    if (Value == fVSeries) return;
    fVSeries = Value;
    ValueChanged(foSeries);
}

void TFormControlValveDataBaseAdv::SetVSize(Extended Value) {
    // The value snaps to the listed nominal size of that name.
    const QString name = StrFunc::GetDNName(Value, fDB->UseDIN(), true);
    const Extended snapped = name.isEmpty() ? NA() : StrFunc::GetDNValue(name);
    if (SameValue(snapped, fVSize)) return;
    fVSize = snapped;
    ValueChanged(foSize);
}

#define FLOAT_SETTER(Setter, Field, Option)                                                        \
    void TFormControlValveDataBaseAdv::Setter(Extended Value) {                                    \
        if (SameValue(Value, Field)) return;                                                       \
        Field = Value;                                                                             \
        ValueChanged(Option);                                                                      \
    }
FLOAT_SETTER(SetVKvs, fVKvs, foKvs)
FLOAT_SETTER(SetVSeat, fVSeat, foSeat)
FLOAT_SETTER(SetVStroke, fVStroke, foStroke)
FLOAT_SETTER(SetVpMax, fVPmax, fopMax)
FLOAT_SETTER(SetVtMax, fVTmax, fotMax)
FLOAT_SETTER(SetVdpMax, fVdPmax, fodpMax)
#undef FLOAT_SETTER

#define VALUE_SETTER(Setter, Type, Field, Option)                                                  \
    void TFormControlValveDataBaseAdv::Setter(Type Value) {                                        \
        if (Value == Field) return;                                                                \
        Field = Value;                                                                             \
        ValueChanged(Option);                                                                      \
    }
VALUE_SETTER(SetVRef1, const QString&, fVRef1, foRef1)
VALUE_SETTER(SetVRef2, const QString&, fVRef2, foRef2)
VALUE_SETTER(SetVDescription, const QString&, fVDescription, foDescription)
VALUE_SETTER(SetVChar, int32_t, fVChar, foValveChar)
VALUE_SETTER(SetVHardClass, int32_t, fVHardClass, foHardClass)
VALUE_SETTER(SetVGlobeClass, int32_t, fVGLobeClass, foGlobeClass)
VALUE_SETTER(SetVValveType, int32_t, fVValveType, foValveType)
VALUE_SETTER(SetVFlowDir, int32_t, fVFlowDir, foFlowDirection)
VALUE_SETTER(SetVFluidPhase, int32_t, fVFluidPhase, foFluidPhase)
VALUE_SETTER(SetVStandard, int32_t, fVStandard, foStandard)
#undef VALUE_SETTER

void TFormControlValveDataBaseAdv::SetVChar(teCharacteristicType Value) {
    switch (Value) {
    case ctLinear:
    case ctMVLin:
        SetVChar(int32_t(1));
        break;
    case ctOnOff:
    case ctMVOO:
        SetVChar(int32_t(2));
        break;
    case ctEqualPercentage:
    case ctModified_eq:
    case ctMeasuredValues:
    case ctMVEQ:
    case ctMVMODEQ:
        SetVChar(int32_t(0));
        break;
    default:
        SetVChar(int32_t(-1));
    }
}

void TFormControlValveDataBaseAdv::SetVChar(teRecommendedCharacteristic Value) {
    switch (Value) {
    case rcLinear:
    case rcModLinear:
        SetVChar(int32_t(1));
        break;
    case rcEqualPercentage:
    case rcModEQP:
    case rcEQP_h08:
    case rcEQP_IEC:
        SetVChar(int32_t(0));
        break;
    default:
        SetVChar(int32_t(-1));
    }
}

void TFormControlValveDataBaseAdv::SetVHardClass(teCvHardClass Value) {
    switch (Value) {
    case haNotHardened:
        SetVHardClass(int32_t(0));
        break;
    case haHardened:
        SetVHardClass(int32_t(1));
        break;
    case haHardAngle:
    case haHardOutlet:
        SetVHardClass(int32_t(2));
        break;
    case haSoftSeated:
    case haPTFElining:
        SetVHardClass(int32_t(3));
        break;
    case haCeramicTrim:
    case haCeramicBody:
        SetVHardClass(int32_t(4));
        break;
    default:
        SetVHardClass(int32_t(-1));
    }
}

void TFormControlValveDataBaseAdv::SetVGlobeClass(teCVGlobeDetails Value) {
    switch (Value) {
    case gdNA:
        SetVGlobeClass(int32_t(-1));
        break;
    case gdMultiholePlug:
        SetVGlobeClass(int32_t(1));
        break;
    case gdMultiChannel:
        SetVGlobeClass(int32_t(2));
        break;
    default:
        SetVGlobeClass(int32_t(0));
    }
}

void TFormControlValveDataBaseAdv::SetVSeriesAccuracy(int32_t Value) {
    if (Value == FVSeriesAccuracy) return;
    FVSeriesAccuracy = Value;
    RebuildListOf(foSeries);
}

void TFormControlValveDataBaseAdv::SetVSizeAccuracy(int32_t Value) {
    if (Value == FVSizeAccuracy) return;
    FVSizeAccuracy = Value;
    RebuildListOf(foSize);
}

void TFormControlValveDataBaseAdv::SetVKvsAccuracy(int32_t Value) {
    if (Value == FVKvsAccuracy) return;
    FVKvsAccuracy = Value;
    RebuildListOf(foKvs);
}

// ---- filter texts -----------------------------------------------------------------------

QString TFormControlValveDataBaseAdv::BuildManufacturerFilter() const {
    if (FManufacturer() && !fVManufacturer.isEmpty())
        return Like(QStringLiteral("ManufacturerName"), u'%' + fVManufacturer + u'%');
    return QString();
}

QString TFormControlValveDataBaseAdv::BuildSeriesFilter() {
    QString filter;
    if (FSeries() && !fVSeries.isEmpty()) {
        switch (FVSeriesAccuracy) {
        case 1:
            And(filter, Like(QStringLiteral("SeriesName"), fVSeries + u'%'));
            break;
        case 2:
            And(filter, Like(QStringLiteral("SeriesName"), u'%' + fVSeries + u'%'));
            break;
        default:
            And(filter, Like(QStringLiteral("SeriesName"), fVSeries));
        }
    }
    aStandardId = -1;
    if (FStandard() && fVStandard > 0) {
        aStandardId = fVStandard;
        if (fVStandard == 1)
            And(filter, QStringLiteral("(StandardId = NULL) or (StandardId <> 2)"));
        else if (fVStandard == 2)
            And(filter, QStringLiteral("(StandardId = NULL) or (StandardId <> 1)"));
        else if (fVStandard == 3)
            And(filter, QStringLiteral("(StandardId = NULL) or (StandardId = 3)"));
    }
    aValveTypeId = -1;
    if (FValveType() && fVValveType >= 0) {
        And(filter, QStringLiteral("ValveTypeId = %1").arg(fVValveType));
        aValveTypeId = fVValveType;
    }
    CheckGlobeClass();
    if (FBalanced()) And(filter, QStringLiteral("BalancedTrim > 0"));
    aFlowDirection = -1;
    if (FFlowDir() && fVFlowDir >= 0) {
        aFlowDirection = fVFlowDir;
        if (fVFlowDir == 0)
            And(filter, QStringLiteral("(FlowDirection = NULL) or (FlowDirection <> 2)"));
        else if (fVFlowDir == 1)
            And(filter, QStringLiteral("(FlowDirection = NULL) or (FlowDirection <> 1)"));
        else if (fVFlowDir == 2)
            And(filter, QStringLiteral("(FlowDirection = NULL) or (FlowDirection = 3)"));
    }
    if (FFluidPhase() && fVFluidPhase > 0) {
        if (fVFluidPhase == 1)
            And(filter, QStringLiteral("(Application = NULL) or (Application = 1)"));
        else if (fVFluidPhase == 2)
            And(filter, QStringLiteral("(Application = NULL) or (Application <> 3)"));
        else if (fVFluidPhase == 3)
            And(filter, QStringLiteral("(Application = NULL) or (Application <> 2)"));
    }
    return filter;
}

QString TFormControlValveDataBaseAdv::BuildBaseFilter() {
    aDNMin = aDNMax = aKvMin = aKvMax = aSeatMin = aSeatMax = aStrokeMin = aStrokeMax = apMin =
        atMin = adpMin = NA();
    aAntiCav = aLowNoise = false;
    QString filter;
    // An outside reference names its valves alone.
    if (FRef1() && !fVRef1.isEmpty()) And(filter, Like(QStringLiteral("Ref1"), fVRef1));
    if (FRef2() && !fVRef2.isEmpty()) And(filter, Like(QStringLiteral("Ref2"), fVRef2));
    if (!filter.isEmpty()) return filter;

    if (FUnreferenced)
        And(filter,
            QStringLiteral("( (Ref1 IS NULL) or (Ref1 = '') or (Ref2 IS NULL) or (Ref2 = '') )"));
    if (FSize() && IsAvail(fVSize)) {
        const Extended v = fVSize;
        switch (FVSizeAccuracy) {
        case 1:
            aDNMin = 0.85L * v, aDNMax = 5 * v;
            break;
        case 2:
            aDNMin = 0.65L * v, aDNMax = 20 * v;
            break;
        default:
            aDNMin = 0.94L * v, aDNMax = v / 0.94L;
        }
        And(filter, QStringLiteral("DNValue >= ") + G(aDNMin));
        And(filter, QStringLiteral("DNValue <= ") + G(aDNMax));
    }
    if (FKvs() && IsAvail(fVKvs)) {
        const Extended v = fVKvs;
        switch (FVKvsAccuracy) {
        case 1:
            aKvMin = 0.95L * v, aKvMax = 2.5L * v;
            break;
        case 2:
            aKvMin = 0.9L * v, aKvMax = 5 * v;
            break;
        case 3:
            aKvMin = 0.9L * v, aKvMax = 20 * v;
            break;
        default:
            aKvMin = 0.9999L * v, aKvMax = 1.0001L * v;
        }
        And(filter, QStringLiteral("(KV100m >= %1)").arg(G(aKvMin)));
        And(filter, QStringLiteral("(KV100m <= %1)").arg(G(aKvMax)));
    }
    if (FpMax() && IsAvail(fVPmax)) {
        apMin = 0.99L * fVPmax;
        And(filter, QStringLiteral("((max_p > %1) or (max_p = NULL))").arg(G(apMin)));
    }
    if (FtMax() && IsAvail(fVTmax)) {
        atMin = fVTmax - 1;
        And(filter, QStringLiteral("((max_t > %1) or (max_t = NULL))").arg(G(atMin)));
    }
    if (FdpMax() && IsAvail(fVdPmax)) {
        adpMin = 0.99L * fVdPmax;
        And(filter, QStringLiteral("((dp > %1) or (dp = NULL))").arg(G(adpMin)));
    }
    if (ffDescription && !fVDescription.isEmpty())
        And(filter, Like(QStringLiteral("SND_DN"), fVDescription));
    if (FSeat() && IsAvail(fVSeat)) {
        aSeatMin = 0.98L * fVSeat, aSeatMax = fVSeat / 0.98L;
        And(filter, QStringLiteral("((SEAT >= %1) or (SEAT = NULL))").arg(G(aSeatMin)));
        And(filter, QStringLiteral("((SEAT <= %1) or (SEAT = NULL))").arg(G(aSeatMax)));
    }
    if (FStroke() && IsAvail(fVStroke)) {
        aStrokeMin = 0.98L * fVStroke, aStrokeMax = fVStroke / 0.98L;
        And(filter, QStringLiteral("((Stroke >= %1) or (Stroke = NULL))").arg(G(aStrokeMin)));
        And(filter, QStringLiteral("((Stroke <= %1) or (Stroke = NULL))").arg(G(aStrokeMax)));
    }
    if (FMultiStage()) And(filter, QStringLiteral("(VValveClass = 3) or (VValveClass = 4)"));
    if (FAntiCav()) {
        And(filter, QStringLiteral("(vAntiCav = 1)"));
        aAntiCav = true;
    }
    if (FLowNoise()) {
        And(filter, QStringLiteral("(vLowNoise = 1)"));
        aLowNoise = true;
    }
    if (FChar() && fVChar >= 0) {
        // CharTypeID is the characteristic's ordinal plus one.
        if (fVChar == 0)
            And(filter, QStringLiteral("(CharTypeID = 1) or (CharTypeID = 6) or (CharTypeID = 3) "
                                       "or (CharTypeID = 9) or (CharTypeID = 5)"));
        else if (fVChar == 1)
            And(filter, QStringLiteral("(CharTypeID = 2) or (CharTypeID = 7)"));
        else if (fVChar == 2)
            And(filter, QStringLiteral("(CharTypeID = 4) or (CharTypeID = 8)"));
    }
    if (FGlobeClass() && fVGLobeClass >= 0) {
        if (fVGLobeClass == 0)
            And(filter, QStringLiteral("(ValveTrimType <> 14) and (ValveTrimType <> 84) and "
                                       "(ValveTrimType <> 94) and (ValveTrimType <> 16) and "
                                       "(ValveTrimType <> 86) and (ValveTrimType <> 96)"));
        else if (fVGLobeClass == 1)
            And(filter, QStringLiteral("(ValveTrimType = 14) or (ValveTrimType = 84) or "
                                       "(ValveTrimType = 94)"));
        else if (fVGLobeClass == 2)
            And(filter, QStringLiteral("(ValveTrimType = 16) or (ValveTrimType = 86) or "
                                       "(ValveTrimType = 96)"));
    }
    if (FHardClass()) {
        static constexpr const char* cHardTerms[] = {
            "(Hardened = 1) or (Hardened = 0) or (Hardened = NULL)",
            "(Hardened = 2) or (Hardened = 0) or (Hardened = 7) or (Hardened = 8) or "
            "(Hardened = NULL)",
            "(Hardened = 2) or (Hardened = 0) or (Hardened = 3) or (Hardened = 4) or "
            "(Hardened = 8) or (Hardened = NULL)",
            "(Hardened = 5) or (Hardened = 6)",
            "(Hardened = 7) or (Hardened = 8)",
        };
        if (fVHardClass >= 0 && fVHardClass <= 4)
            And(filter, QString::fromLatin1(cHardTerms[fVHardClass]));
    }
    return filter;
}

// ---- applying the texts -----------------------------------------------------------------

int32_t TFormControlValveDataBaseAdv::CurrentId(TClientDataSet* List, const char* Field) const {
    if (List->IsEmpty()) return -1;
    const TField* field = List->FieldByName(QString::fromLatin1(Field));
    return field->IsNull() ? -1 : field->AsInteger();
}

QString TFormControlValveDataBaseAdv::CurrentText(TClientDataSet* List, const char* Field) const {
    if (List->IsEmpty()) return QString();
    return List->FieldByName(QString::fromLatin1(Field))->AsString();
}

void TFormControlValveDataBaseAdv::ApplyFilter(TClientDataSet* List, const QString& Text,
                                               bool Filtered) {
    const TBookmark kept = List->GetBookmark();
    List->DisableControls();
    TFinally enable{[List] { List->EnableControls(); }};
    List->SetFilter(Text);
    List->SetFiltered(Filtered);
    if (List->BookmarkValid(kept))
        List->GotoBookmark(kept);
    else
        List->First();
}

void TFormControlValveDataBaseAdv::SetManufacturerFilter(tFilterOptions /*Option*/, bool Force) {
    if (!Force && !fInitialized) return;
    const QString text = BuildManufacturerFilter();
    if (text != fCDSManufacturer->Filter() || !fCDSManufacturer->Filtered()) {
        ApplyFilter(fCDSManufacturer, text, true);
        RowsChanged();
    }
}

void TFormControlValveDataBaseAdv::GetSuitableSeries() {
    fSuitableSeriesList.clear();
    std::set<int32_t> ids;
    const TBookmark kept = fCDSBaseAvailable->GetBookmark();
    TField* series = fCDSBaseAvailable->FieldByName(QStringLiteral("SeriesID"));
    for (fCDSBaseAvailable->First(); !fCDSBaseAvailable->Eof(); fCDSBaseAvailable->Next())
        if (!series->IsNull()) ids.insert(series->AsInteger());
    if (fCDSBaseAvailable->BookmarkValid(kept)) fCDSBaseAvailable->GotoBookmark(kept);
    for (const int32_t id : ids)
        fSuitableSeriesList.append(QString::number(id));
}

void TFormControlValveDataBaseAdv::ApplySeriesText() {
    // A series is listed only while it has a valve meeting the valve criteria.
    QString text = fSeriesText;
    if (fCDSBaseAvailable->Filtered()) {
        GetSuitableSeries();
        QString suitable;
        for (const QString& id : fSuitableSeriesList)
            StrFunc::AddToFilter(suitable, QStringLiteral("SeriesID = ") + id, false);
        And(text, suitable.isEmpty() ? QStringLiteral("SeriesID = NULL") : suitable);
    }
    ApplyFilter(fCDSSeries, text, !text.isEmpty());
}

void TFormControlValveDataBaseAdv::SetSeriesFilter(tFilterOptions /*Option*/, bool Force) {
    if ((!Force && !fInitialized) || fFiltering) return;
    const QString text = BuildSeriesFilter();
    if (text == fSeriesText && !Force) return;
    fSeriesText = text;
    ApplySeriesText();
    RefreshManufacturerFilter(true, true);
    RowsChanged();
}

void TFormControlValveDataBaseAdv::SetBaseFilter(tFilterOptions Option, bool Force) {
    if ((!Force && !fInitialized) || fFiltering) return;
    const QString criteria = BuildBaseFilter();
    const auto withSeries = [&] {
        QString text = criteria;
        And(text, QStringLiteral("SeriesID = %1").arg(CurrentId(fCDSSeries, "SeriesID")));
        return text;
    };
    QString text = withSeries();
    // The availability view follows the criteria even when the valve list
    // keeps its text: a series that lost its last fitting valve goes.
    if (Option == foSeries && text == fCDSBase->Filter() && fCDSBase->Filtered()) return;
    fFiltering = true;
    TFinally done{[this] { fFiltering = false; }};
    const TBookmark series = fCDSSeries->GetBookmark();
    if (Option != foSeries) SetBaseAvailableFilter(Option, Force);
    if (!fCDSSeries->BookmarkValid(series)) text = withSeries();
    if (text != fCDSBase->Filter() || !fCDSBase->Filtered()) ApplyFilter(fCDSBase, text, true);
    FActiveSerisId = CurrentId(fCDSSeries, "SeriesID");
    FActiveManId = CurrentId(fCDSManufacturer, "ManufacturerID");
}

void TFormControlValveDataBaseAdv::SetBaseAvailableFilter(tFilterOptions /*Option*/, bool Force) {
    if (!Force && !fInitialized) return;
    QString text = BuildBaseFilter();
    // Valve rows carry their manufacturer only in databases of the current layout.
    if (!text.isEmpty() && fDB->ManIDinBase())
        And(text, QStringLiteral("Cv100m = %1").arg(CurrentId(fCDSManufacturer, "ManufacturerID")));
    if (!fCDSBaseAvailable->Filtered() || text != fCDSBaseAvailable->Filter()) {
        if (text.isEmpty())
            fCDSBaseAvailable->SetFiltered(false);
        else
            ApplyFilter(fCDSBaseAvailable, text, true);
    }
    RefreshSeriesFilter(true, true);
    RefreshManufacturerFilter(true, true);
}

void TFormControlValveDataBaseAdv::RefreshManufacturerFilter(bool /*KeepPosition*/,
                                                             bool /*Force*/) {
    // Nothing beyond the filter text decides which manufacturers are listed.
}

void TFormControlValveDataBaseAdv::RefreshSeriesFilter(bool /*KeepPosition*/, bool Force) {
    if (!Force && !fInitialized) return;
    ApplySeriesText();
}

void TFormControlValveDataBaseAdv::RefreshBaseFilter(bool /*KeepPosition*/) {
    if (!fInitialized) return;
    // The names follow the Kv/Cv and DN/NPS preferences.
    const TBookmark kept = fCDSBase->GetBookmark();
    const bool filtered = fCDSBase->Filtered();
    fCDSBase->SetFiltered(!filtered);
    fCDSBase->SetFiltered(filtered);
    if (fCDSBase->BookmarkValid(kept)) fCDSBase->GotoBookmark(kept);
    RefreshGrids();
}

void TFormControlValveDataBaseAdv::FilteredChanged(tFilterOptions Option) {
    SetManufacturerFilter(Option, false);
    SetSeriesFilter(Option, false);
    SetBaseFilter(Option, false);
    RowsChanged();
    RefreshGrids();
}

void TFormControlValveDataBaseAdv::SetFiltering(bool Value) {
    if (Value == fFiltering) return;
    fFiltering = Value;
    if (!Value) {
        SetManufacturerFilter(foAll, false);
        SetSeriesFilter(foAll, false);
        SetBaseFilter(foAll, false);
        RowsChanged();
        RefreshGrids();
    }
}

void TFormControlValveDataBaseAdv::RowsChanged() {
    if (!fInitialized || fFiltering) return;
    const int32_t manufacturer = CurrentId(fCDSManufacturer, "ManufacturerID");
    if (manufacturer != FActiveManId) {
        // The document's series, when the document's manufacturer became current.
        TCustomSCM3ControlValves* document = SCM();
        if (document &&
            DocText(document, "VManufacturer") ==
                CurrentText(fCDSManufacturer, "ManufacturerName") &&
            DocText(document, "VSeries") != CurrentText(fCDSSeries, "SeriesName"))
            fCDSSeries->Locate(QStringLiteral("SeriesName"), DocText(document, "VSeries"),
                               TLocateOptions{loCaseInsensitive});
        FActiveManId = manufacturer;
        SetBaseAvailableFilter(foManufacturer, false);
    }
    const int32_t series = CurrentId(fCDSSeries, "SeriesID");
    if (series != FActiveSerisId) {
        FActiveSerisId = series;
        SetBaseFilter(foSeries, false);
        TCustomSCM3ControlValves* document = SCM();
        if (document &&
            DocText(document, "VManufacturer") ==
                CurrentText(fCDSManufacturer, "ManufacturerName") &&
            DocText(document, "VSeries") == CurrentText(fCDSSeries, "SeriesName") &&
            DocText(document, "OnlyFittingValves") != CurrentText(fCDSBase, "Caption"))
            LocateBase(DocText(document, "OnlyFittingValves"), DocValue(document, "DNV"), true);
    }
    FActiveBaseId = CurrentId(fCDSBase, "VALVEID");
}

bool TFormControlValveDataBaseAdv::LocateBase(const QString& Caption, Extended Size, bool Whole) {
    if (Caption.isEmpty()) return false;
    TField* caption = fCDSBase->FieldByName(QStringLiteral("Caption"));
    const auto matches = [&] {
        const QString c = caption->AsString();
        return Whole ? c.compare(Caption, Qt::CaseInsensitive) == 0
                     : c.contains(Caption, Qt::CaseInsensitive);
    };
    if (!fCDSBase->IsEmpty() && caption->AsString().compare(Caption, Qt::CaseInsensitive) == 0)
        return true;
    bool found = false;
    fCDSBase->DisableControls();
    {
        TFinally enable{[this] { fCDSBase->EnableControls(); }};
        if (!IsAvail(Size)) {
            fCDSBase->First();
            found = !fCDSBase->IsEmpty();
        } else {
            found = static_cast<TYRKClientDataSet*>(fCDSBase)->LocateViaFilter(
                QStringLiteral("DNValue >= ") + G(0.9L * Size), false);
        }
        if (found) {
            found = false;
            for (; !fCDSBase->Eof(); fCDSBase->Next())
                if (matches()) {
                    found = true;
                    break;
                }
        }
        if (!found) fCDSBase->First();
    }
    RefreshGrids();
    return found;
}

// ---- public operations ------------------------------------------------------------------

void TFormControlValveDataBaseAdv::TakeSelection() {
    fSelManufacturer = CurrentText(fCDSManufacturer, "ManufacturerName");
    fSelSeries = CurrentText(fCDSSeries, "SeriesName");
    fSelValve = CurrentText(fCDSBase, "Caption");
    if (fSelValve.isEmpty() && !fCDSBase->IsEmpty())
        fSelValve = fDB->BuildValveName(*fCDSBase, *fCDSSeriesNames);
    fSelValveId = CurrentId(fCDSBase, "VALVEID");
}

int32_t TFormControlValveDataBaseAdv::InitDialog() {
    SetManufacturerFilter(foAll, true);
    SetSeriesFilter(foAll, true);
    SetBaseFilter(foAll, true);
    FActiveManId = CurrentId(fCDSManufacturer, "ManufacturerID");
    FActiveSerisId = CurrentId(fCDSSeries, "SeriesID");

    // The manufacturer and series of the last selection; a failed read leaves none.
    try {
        bool found = false;
        if (fVManufacturer.isEmpty()) {
            try {
                SetVManufacturer(Settings().ReadString(rkFileDialog, ofCVManufacturer, QString(),
                                                       found, rrmOnlyUser));
                SetVSeries(
                    Settings().ReadString(rkFileDialog, ofCVSeries, QString(), found, rrmOnlyUser));
            } catch (const std::exception&) {
                SetVManufacturer(QString());
                SetVSeries(QString());
            }
        }
        if (fVSeries.isEmpty())
            SetVSeries(
                Settings().ReadString(rkFileDialog, ofCVSeries, QString(), found, rrmOnlyUser));
    } catch (const std::exception&) {
    }
    fInitialized = true;
    RowsChanged();

    int32_t result = 0;
    if (!fCDSBase->IsEmpty()) {
        fCDSBase->First();
        if (fCDSBase->RecordCount() == 1 && fCDSSeries->RecordCount() == 1 &&
            fCDSManufacturer->RecordCount() == 1)
            result = 1;
        else
            result = fCDSBaseAvailable->RecordCount();
    }
    TakeSelection();
    RefreshGrids();
    return result;
}

void TFormControlValveDataBaseAdv::ResetFilter() {
    fCDSBase->DisableControls();
    fCDSSeries->DisableControls();
    fCDSManufacturer->DisableControls();
    {
        TFinally done{[this] {
            SetFiltering(false);
            fCDSBase->EnableControls();
            fCDSSeries->EnableControls();
            fCDSManufacturer->EnableControls();
        }};
        SetFiltering(true);
        for (const tFilterOptions option :
             {foSeries,     foManufacturer, foSize,      foKvs,       foSeat,       foStroke,
              foRef1,       foRef2,         fotMax,      fopMax,      fodpMax,      foDescription,
              foStandard,   foValveType,    foValveChar, foHardClass, foGlobeClass, foFlowDirection,
              foFluidPhase, foMultistage,   foBalanced,  foLowNoise,  foAntiCav})
            SetFiltered(option, false);
    }
    SetFilterMode(fmNoFilter);
}

bool TFormControlValveDataBaseAdv::SuggestValve() {
    TCustomSCM3ControlValves* document = SCM();
    if (!document) return false;
    const TBookmark manufacturer = fCDSManufacturer->GetBookmark();
    const TBookmark series = fCDSSeries->GetBookmark();
    const TBookmark valve = fCDSBase->GetBookmark();
    {
        TFinally done{[&] {
            SetFiltering(false);
            const auto back = [](TClientDataSet* List, const TBookmark& Kept) {
                if (List->BookmarkValid(Kept))
                    List->GotoBookmark(Kept);
                else
                    List->First();
            };
            back(fCDSManufacturer, manufacturer);
            RowsChanged();
            back(fCDSSeries, series);
            RowsChanged();
            back(fCDSBase, valve);
            RefreshGrids();
        }};
        SetFiltering(true);
        SetVSeriesAccuracy(1);
        SetVSizeAccuracy(2);
        SetVKvsAccuracy(2);
        SetFManufacturer(false);
        SetFSeries(false);

        Extended size = DocValue(document, "MinDN");
        if (!IsAvail(size)) size = DocValue(document, "DNV");
        SetFSize(IsAvail(size));
        if (IsAvail(size)) SetVSize(size);

        Extended kvs = DocValue(document, "KvsSuggOpt");
        if (!IsAvail(kvs)) kvs = DocValue(document, "kvsSuggMin");
        if (!IsAvail(kvs)) kvs = DocValue(document, "kv");
        SetFKvs(IsAvail(kvs));
        if (IsAvail(kvs)) SetVKvs(kvs);

        SetFSeat(false);
        SetFStroke(false);
        SetFRef1(false);
        SetFRef2(false);

        const tValveRequirements requirements = document->ValveRequirements();
        SetFtMax(IsAvail(requirements.tMax));
        if (IsAvail(requirements.tMax)) SetVtMax(requirements.tMax);
        SetFpMax(IsAvail(requirements.pMax));
        if (IsAvail(requirements.pMax)) SetVpMax(requirements.pMax);
        SetFdpMax(IsAvail(requirements.dpMax));
        if (IsAvail(requirements.dpMax)) SetVdpMax(requirements.dpMax);

        SetFStandard(false);
        SetFValveType(false);

        if (DocChecked(document, "Flashing")) {
            SetFFluidPhase(false);
        } else {
            SetFFluidPhase(true);
            const int32_t phase = DocSwitchStatus(document, "Phase");
            SetVFluidPhase(phase >= 0 && BasicProc::TreatAsLiquid(TEPhase(phase)) ? 2 : 3);
        }

        const TCalcItem* recommended = DocItem<TCalcItem>(document, "RecommendedCharacteristic");
        const bool withChar =
            DocChecked(document, "RecommendChar") && recommended && recommended->GetUtilized();
        SetFChar(withChar);
        if (withChar) {
            const int32_t status = DocSwitchStatus(document, "RecommendedCharacteristic");
            SetVChar(status >= 0 ? teRecommendedCharacteristic(status) : rcUnknown);
        }

        SetFHardClass(requirements.SuggHardClass > haNotHardened);
        if (requirements.SuggHardClass > haNotHardened) SetVHardClass(requirements.SuggHardClass);

        SetFGlobeClass(false);
        SetFFlowDir(false);
        SetFMultiStage(BasicProc::IsMultiStage(requirements.SuggValveClass));
        SetFBalanced(false);
        SetFLowNoise(requirements.LowNoise);
        SetFAntiCav(requirements.AntiCav);
    }
    SetFilterMode(fmSuggested);

    const QString current = DocText(document, "OnlyFittingValves");
    const bool result = current.isEmpty() || LocateBase(current, fVSize, true);
    fLabelCurrentNotShown->setVisible(!result);
    return result;
}

bool TFormControlValveDataBaseAdv::ApplyValues() {
    TakeSelection();
    try {
        Settings().WriteString(rkFileDialog, ofCVManufacturer, fSelManufacturer, rrmOnlyUser);
        Settings().WriteString(rkFileDialog, ofCVSeries, fSelSeries, rrmOnlyUser);
    } catch (const std::exception&) {
        // A selection that cannot be stored is still the selection.
    }
    return true;
}

// ---- the grids --------------------------------------------------------------------------

void TFormControlValveDataBaseAdv::showEvent(QShowEvent* Event) {
    TFormFluvon::showEvent(Event);
    RefreshGrids();
}

void TFormControlValveDataBaseAdv::RefreshGrids() {
    // A window nobody sees is not redrawn.
    if (!isVisible() || fRefreshingGrids) return;
    fRefreshingGrids = true;
    TFinally done{[this] { fRefreshingGrids = false; }};
    const auto fill = [](QListWidget* Grid, TClientDataSet* List, const char* Field) {
        const QSignalBlocker block(Grid);
        Grid->clear();
        if (List->IsEmpty()) return;
        // A cursor of its own: walking the manufacturers would move their series.
        TClientDataSet rows;
        if (List->OnCalcFields) {
            rows.AddCalcField(QStringLiteral("Caption"), ftWideString, 255);
            rows.OnCalcFields = List->OnCalcFields;
        }
        rows.CloneCursor(List, false);
        TField* field = rows.FieldByName(QString::fromLatin1(Field));
        for (rows.First(); !rows.Eof(); rows.Next())
            Grid->addItem(field->AsString());
        Grid->setCurrentRow(List->RecNo() - 1);
    };
    fill(fGridManufacturer, fCDSManufacturer, "ManufacturerName");
    fill(fGridSeries, fCDSSeries, "SeriesName");
    fill(fGridBase, fCDSBase, "Caption");
    // Only a valve can be taken over.
    fButtonOk->setEnabled(!fCDSBase->IsEmpty());
    fButtonApply->setEnabled(!fCDSBase->IsEmpty());
}

void TFormControlValveDataBaseAdv::RowClicked(TClientDataSet* List, int Row) {
    if (fRefreshingGrids || Row < 0 || Row >= List->RecordCount()) return;
    List->SetRecNo(Row + 1);
    RowsChanged();
    RefreshGrids();
}
