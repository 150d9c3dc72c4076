/*
 * Builds the main window for sizing an actuated valve and links its fields, selection dialogs and
 * torque chart to one calculation module. The constructor creates the module's document, the
 * dialogs, the actions and then the two pages, whose fields take the dialogs as arguments;
 * FormCreate later attaches the module, creates the chart and hooks the callback that follows a
 * calculation. That callback copies the module's results into the chart, switches groups and
 * fields to the drive medium and fail-safe direction, and lays the pages out again. The selection
 * commands reach the chart by the same copying routine, which does nothing while updates are
 * disabled or the module or chart is absent.
 */
#include "windows/actvalve/fMainActValve.h"

#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/FEditODCOptions.h"
#include "core/framework/uActValveFormula.h"
#include "core/framework/uODCF.h"
#include "core/windows/UFQMainFormPageList.h"
#include "core/windows/UModuleWindowPages.h"
#include "core/windows/YRKNavBar.h"
#include "modules/actuatedvalves/SCMActValve.h"
#include "modules/actuatedvalves/UDBActValveInterface.h"
#include "modules/actuatedvalves/fAVChart.h"
#include "windows/actvalve/DSelActValve.h"

#include <QAction>
#include <QMenu>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

// Constructed during static initialisation, before main runs, so the class information is handed
// over without a call from elsewhere. ClassInfo must therefore work that early and must not depend
// on other global objects of this program being ready.
const UModuleWindowPages::TWindowClassUnit gUnit(TFormFluvonMainActValve::ClassInfo());

// The literals are taken as UTF-8 before the lookup, so a caption with other than ASCII characters
// must be stored in that encoding.
QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// Groups and fields show in the reduced view too; the cells of the torque
// grids only in the full one.
constexpr TEDetailLevel cLevel = dlLow;
constexpr TEDetailLevel cGridLevel = dlHigh;
// Label, edit and unit columns of a field (unscaled): the captions of this
// window are long ("Max. zulaessiges Spindeldrehmoment").
constexpr int32_t cFieldWidth = 700;
// Help contexts of the page boxes and of the groups.
constexpr int32_t cPageHelp = 11001;
constexpr int32_t cHeaderHelp = 11002;
constexpr int32_t cValveHelp = 11005;
constexpr int32_t cActuatorHelp = 11006;
// The width-to-height ratio of the printed torque chart: two charts side by side.
constexpr double cPrintGraphicsScaleFactor = 2.82;

// The field among the controls made for a group, at its place in the
// group's rows, named for the window's code.
TCalcNumContainer* NamedField(const QList<QWidget*>& Controls, int Index, const char* ItemName,
                              const char* ObjectName) {
    // Index counts from zero in the order of the list given to AddControls. An index out of range
    // yields a null widget and ends in the same exception as a wrong name, so a list changed
    // without its indexes fails while the window is being built. Two fields of the same item both
    // pass the name test; for them the position alone decides which is which.
    auto* field = qobject_cast<TCalcNumContainer*>(Controls.value(Index));
    if (!field || field->CalcItemName().compare(QLatin1String(ItemName), Qt::CaseInsensitive) != 0)
        throw EFQInternal(QStringLiteral("TFormFluvonMainActValve: no field %1 at %2")
                              .arg(QLatin1String(ItemName))
                              .arg(Index));
    field->setObjectName(QLatin1String(ObjectName));
    return field;
}

// The status of a list switch as the enumeration; Fallback for a status
// outside it (no entry chosen).
template <class E> E StatusOf(const TCalcItem* Item, E Last, E Fallback) {
    // Last is inclusive, and the values from 0 to Last are taken as a run without gaps. With
    // drElectric as Last, the status of drElectric is accepted, while the next higher number and
    // -1 both give Fallback. A null item, or one that is not a list switch, counts as -1, so
    // callers need no test of their own.
    const auto* list = qobject_cast<const TCustomCalcMultiSwitch*>(Item);
    const int32_t status = list ? list->GetSwitchStatus() : -1;
    return status >= 0 && status <= int32_t(Last) ? E(status) : Fallback;
}

// A missing parameter becomes the not-available value, which lets ActualizeCharts pass its long
// row of values without a null test for each.
Extended ValueOf(const TCalcParameter* P) {
    return P ? P->GetValue() : MathUtil::NA();
}

// Differs from ValueOf in reading GetCalcValue instead of GetValue; the chart takes its two angles
// this way.
Extended CalcValueOf(const TCalcParameter* P) {
    return P ? P->GetCalcValue() : MathUtil::NA();
}

} // namespace

// The order counts. AddDocument comes first, and the dialogs precede the pages because
// CreateSizingPage and CreateDataSheetPage pass the dialog pointers on by value; made later, the
// dialogs would not be known to the fields. The module is attached and the actions are placed in
// menu and tool bar only in FormCreate.
TFormFluvonMainActValve::TFormFluvonMainActValve(QWidget* AOwner) : TFormFluvonMain(AOwner) {
    setObjectName(QStringLiteral("FormFluvonMainActValve"));
    setWindowTitle(Tr("ActuatedValve"));
    SCMActValve = UModuleWindowPages::AddDocument<TSCMActValve>(*this, "SCMActValve");
    CalcNumContAllign->SetWidth(cFieldWidth);
    CreateDialogs();
    CreateActions();
    CreatePages();
}

// The callback captures this window, so it is detached before anything it touches is taken down:
// the chart, the fields and the pages.
TFormFluvonMainActValve::~TFormFluvonMainActValve() {
    // No calculation while the window goes may bring the chart back.
    if (SCMActValve) SCMActValve->AfterLastCalculate = nullptr;
    // Its own chart only: another window's chart stays with that window.
    if (TFormAVChart* chart = fAVChartForm) {
        // Cleared before the chart closes, so that code reached through the closing finds no
        // chart. ActualizeCharts, ShowGraphics and PrintGraphics each test this member first.
        fAVChartForm = nullptr;
        chart->close();
        delete chart;
    }
    // Runs while the members of this class still exist; Qt would delete remaining child widgets
    // only in the base class destructor, after those members are gone.
    UModuleWindowPages::DeletePages(*this);
}

// The function-local static is built on the first call, which may come from gUnit during static
// initialisation. Later calls return the same address, so the pointer stays valid and can serve as
// the identity of the class.
const TClassInfo* TFormFluvonMainActValve::ClassInfo() {
    static const TClassInfo info = UModuleWindowPages::WindowClassInfo<TFormFluvonMainActValve>(
        QStringLiteral("TFormFluvonMainActValve"));
    return &info;
}

// All three dialogs work on the same CalcSource. ActionSelectActuatorExecute chooses between the
// last two: DSelActValve1 for pneumatic and hydraulic drives, DSelEActValve1 for electric ones.
// The item names given here also occur as fields on the pages, so a renamed item has to be changed
// in both places.
void TFormFluvonMainActValve::CreateDialogs() {
    DSelAVValve1 = NewCalcValueDialog<TDSelAVValve>(this, "DSelAVValve1", CalcSource,
                                                    {QStringLiteral("VManufacturer")});
    DSelActValve1 = NewCalcValueDialog<TDSelActValve>(
        this, "DSelActValve1", CalcSource,
        {QStringLiteral("AManufacturer"), QStringLiteral("AModel")});
    DSelEActValve1 = NewCalcValueDialog<TDSelEActValve>(
        this, "DSelEActValve1", CalcSource,
        {QStringLiteral("EAManufacturer"), QStringLiteral("EASeries"),
         QStringLiteral("EAModelName"), QStringLiteral("EAModel")});
}

void TFormFluvonMainActValve::CreateActions() {
    // The window is the parent and so owns the action. Category and ImageIndex are dynamic
    // properties; a negative Image leaves ImageIndex unset, as for the correction settings, which
    // is different from setting it to -1.
    auto add = [this](const char* Name, const char* Category, const char* Caption, int Image) {
        auto* action = new QAction(Tr(Caption), this);
        action->setObjectName(QLatin1String(Name));
        action->setProperty("Category", QString::fromUtf8(Category));
        if (Image >= 0) action->setProperty("ImageIndex", Image);
        return action;
    };
    ActionSelectValve = add("ActionSelectValve", "Berechnen", "Ventil auswaehlen", 222);
    // The action itself is handed on as the sender, and the selection dialog receives it through
    // Execute.
    connect(ActionSelectValve, &QAction::triggered, this,
            [this] { ActionSelectValveExecute(ActionSelectValve); });
    ActionSelectActuator = add("ActionSelectActuator", "Berechnen", "Antrieb auswaehlen", 726);
    connect(ActionSelectActuator, &QAction::triggered, this,
            [this] { ActionSelectActuatorExecute(ActionSelectActuator); });
    ActionEditODCOptions = add("ActionEditODCOptions", "Extras", "ODC-Einstellungen...", -1);
    connect(ActionEditODCOptions, &QAction::triggered, this,
            [this] { ActionEditODCOptionsExecute(); });
}

// The torque table has to exist before either page, since both pages build a grid on it. The loop
// over the fields comes after both pages because findChildren sees only what has been created by
// then; a field added later would miss its digit setting.
void TFormFluvonMainActValve::CreatePages() {
    CreateTorqueTable();
    CreateSizingPage();
    CreateDataSheetPage();
    // Every field shows 11 significant digits; the header texts 14.
    for (TCalcNumContainer* field : findChildren<TCalcNumContainer*>()) {
        const QString item = field->CalcItemName();
        // The item names are compared without regard to case. A field for Author, for example,
        // gets 14 digits, one for STS gets 11.
        const bool header = item.compare(QLatin1String("Identifier"), Qt::CaseInsensitive) == 0 ||
                            item.compare(QLatin1String("Author"), Qt::CaseInsensitive) == 0 ||
                            item.compare(QLatin1String("Revisor"), Qt::CaseInsensitive) == 0;
        field->SetMaxSignificiantDigits(header ? 14 : 11);
    }
    // The pages are found by position, so index 0 is the sizing page only as long as
    // CreateSizingPage runs before CreateDataSheetPage and no page is put in front of them.
    // WantChangePage also treats page 0 as the first one.
    cxTabSheetSizing = PageControlDialog->widget(0);
    cxTabSheetData = PageControlDialog->widget(1);
    PageControlDialog->setCurrentWidget(cxTabSheetSizing);
}

void TFormFluvonMainActValve::CreateSizingPage() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    AutoAlignGroupBoxMain = AddModulePage(*this, QStringLiteral("cxTabSheetSizing"),
                                          Tr("Auslegung und Auswahl"), cPageHelp, cLevel);
    AutoAlignGroupBoxMain->setObjectName(QStringLiteral("AutoAlignGroupBoxMain"));
    TAutoAlignGroupBox* main = AutoAlignGroupBoxMain;

    TAutoAlignGroupBox* valve = AddHeadedGroup(main, Tr("Ventil"), cValveHelp, cLevel);
    valve->setObjectName(QStringLiteral("AutoAlignGroupBoxValve"));
    // The returned list runs parallel to the entries, counted from zero: VManufacturer is 0 and
    // Theta, the tenth entry, is 9. Entries inserted before Theta must be matched in the
    // NamedField call below. The fourth member of an entry gives the field its selection dialog.
    const QList<QWidget*> valveFields = AddControls(*this, valve,
                                                    {{"VManufacturer", {}, nullptr, DSelAVValve1},
                                                     {"VSeries", {}, nullptr, DSelAVValve1},
                                                     {"VPN", {}, nullptr, DSelAVValve1},
                                                     {"VStemMaterial"},
                                                     {"VdpMin"},
                                                     {"VdpMax"},
                                                     {"MAST"},
                                                     {"VFlange"},
                                                     {"MaxFlangeTorque"},
                                                     {"Theta"},
                                                     {"VSize", {}, nullptr, DSelAVValve1},
                                                     {"SeatMaterial", {}, nullptr, DSelAVValve1},
                                                     {"AddDescription", {}, nullptr, DSelAVValve1},
                                                     {"VtMin"},
                                                     {"VtMax"},
                                                     {"ThetaEnd"}},
                                                    cLevel);
    CalcNumContainerBreakAwayAngle =
        NamedField(valveFields, 9, "Theta", "CalcNumContainerBreakAwayAngle");

    TAutoAlignGroupBox* actuator = AddHeadedGroup(main, Tr("Antrieb"), cActuatorHelp, cLevel);
    actuator->setObjectName(QStringLiteral("AutoAlignGroupBoxActuator"));
    // Holds the fields of both actuator dialogs, the electric items beginning with EA.
    // SetSelectedDriveMedium switches only the two actuator groups of the data sheet and leaves
    // this group alone.
    AddControls(*this, actuator,
                {{"AManufacturer", {}, nullptr, DSelActValve1},
                 {"AModel", {}, nullptr, DSelActValve1},
                 {"pMinAirSupply"},
                 {"pMaxAirSupply"},
                 {"pMinActuatorSupply"},
                 {"pMaxActuatorSupply"},
                 {"SSF"},
                 {"ASeries", {}, nullptr, DSelActValve1},
                 {"ADriveMedium"},
                 {"AFlange"},
                 {"DesOperatingTime"},
                 {"DesOutputSpeed"},
                 {"Voltage"},
                 {"SelfLocking", {O::coCheckBox}},
                 {"EAModel", {}, nullptr, DSelEActValve1},
                 {"EAManufacturer", {}, nullptr, DSelEActValve1},
                 {"EASeries", {}, nullptr, DSelEActValve1},
                 {"EAModelName", {}, nullptr, DSelEActValve1},
                 {"EAFlange"},
                 {"EAExGroupNEC"},
                 {"EAExGroupIEC"},
                 {"EAOperatingTimeMin"},
                 {"EAOperatingTimeMax"},
                 {"EAOutputSpeedMin"},
                 {"EAOutputSpeedMax"},
                 {"DesEActuatorType"},
                 {"DesCurrentType"},
                 {"DesCurrentFrequency"},
                 {"EAMinVolt"},
                 {"EAMaxVolt"},
                 {"EAIECprotection"},
                 {"EANEMAprotection"},
                 {"EACorrosion"},
                 {"EASIL"},
                 {"EAExTempClass"},
                 {"EAtMin"},
                 {"EAtMax"},
                 {"AtMin"},
                 {"AtMax"}},
                cLevel);

    TAutoAlignGroupBox* header = AddHeadedGroup(main, Tr("Berechnungskopf"), cHeaderHelp, cLevel);
    header->setObjectName(QStringLiteral("AutoAlignGroupBoxHeader"));
    // The positions in this list are used directly below: WhenCreated is 2, WhenModified 4 and
    // ShowDataSheet 5. Unlike NamedField, the loop over the dates does not compare names, so a
    // changed order here must be followed there by hand.
    const QList<QWidget*> headerControls =
        AddControls(*this, header,
                    {{"Identifier"},
                     {"Author"},
                     {"WhenCreated", {O::coReadOnlyEdit, O::coSameRow}},
                     {"Revisor"},
                     {"WhenModified", {O::coReadOnlyEdit, O::coSameRow}},
                     {"ShowDataSheet", {O::coCheckBox}}},
                    cLevel);
    // The dates go with the author and reviser fields beside which they
    // stand, which the reduced view leaves out.
    for (int date : {2, 4})
        headerControls.value(date)->setProperty("DetailLevel", QVariant::fromValue(dlHigh));
    // An index past the end gives a null pointer and the cast gives null for any other kind of
    // control, so both cases end in the exception below rather than in a null access.
    CalcCheckBoxShowDataSheet = qobject_cast<TCalcCheckBox*>(headerControls.value(5));
    if (!CalcCheckBoxShowDataSheet)
        throw EFQInternal(QStringLiteral("TFormFluvonMainActValve: no check box ShowDataSheet"));
    CalcCheckBoxShowDataSheet->setObjectName(QStringLiteral("CalcCheckBoxShowDataSheet"));
    // The handler captures this window and leaves at once while no module is attached, so a switch
    // change during construction does no harm even though the data sheet page is made later.
    CalcCheckBoxShowDataSheet->OnSwitchChanged = [this](QObject*) {
        CalcCheckBoxShowDataSheetSwitchChanged();
    };

    TAutoAlignGroupBox* application =
        AddHeadedGroup(main, Tr("Anwendung und Prozess"), cActuatorHelp, cLevel);
    application->setObjectName(QStringLiteral("AutoAlignGroupBoxApplicationAndProcess"));
    AddControls(*this, application,
                {{"t1Min"},
                 {"t1Max"},
                 {"FailSafe"},
                 {"Vdp"},
                 {"DesActing"},
                 {"DAFailSafe"},
                 {"DesDriveMedium"},
                 {"DesDutyClass"},
                 {"DesExClassTemp"},
                 {"DesCorrosionClass"},
                 {"ExClassType"},
                 {"DesExClassNEC505IEC"},
                 {"DesExClassNEC500"},
                 {"ProtectionClassType"},
                 {"DesProtectionClassNema"},
                 {"DesProtectionClassIEC"},
                 {"DesSIL"}},
                cLevel);

    TAutoAlignGroupBox* valveTorques =
        AddHeadedGroup(main, Tr("Ventildrehmomente"), cValveHelp, cLevel);
    valveTorques->setObjectName(QStringLiteral("AutoAlignGroupBoxValveTorques"));
    // CalcControlGrid1 on the data sheet is a second grid over the same table, so both show the
    // same torque items, and a change to the table's rows or columns reaches both pages.
    CalcControlGrid2 = CreateTorqueGrid(valveTorques, "CalcControlGrid2");

    TAutoAlignGroupBox* actuatorTorques =
        AddHeadedGroup(main, Tr("Antriebsdrehmomente"), cActuatorHelp, cLevel);
    actuatorTorques->setObjectName(QStringLiteral("AutoAlignGroupBoxActuatorTorques"));
    // Each break-away item has a field for fail-open and one for
    // fail-close; the fail-safe direction shows one of each pair.
    const QList<QWidget*> torques = AddControls(
        *this, actuatorTorques,
        {{"STS"},        {"STRba"},      {"STR"},          {"STRba"},
         {"STE"},        {"ATS"},        {"ATRba"},        {"ATR"},
         {"ATRba"},      {"ATE"},        {"MaxAirTorque"}, {"ETorqueMin"},
         {"ETorqueMax"}, {"ETorqueRun"}, {"ETorqueStall"}, {"ConsiderStallTorque", {O::coCheckBox}},
         {"STRbaEnd"},   {"STRbaEnd"},   {"ATRbaEnd"},     {"ATRbaEnd"}},
        cLevel);
    // The two directions do not stand in the same order in each pair: STRba has fail-open first
    // (1, then 3), ATRba has fail-close first (6, then 8), and the end-position pairs reverse this
    // again (16 and 17, 18 and 19). NamedField cannot notice a swap within a pair, which would
    // make the window show the field of the wrong direction.
    CalcNumContainerSTRbaFO = NamedField(torques, 1, "STRba", "CalcNumContainerSTRbaFO");
    CalcNumContainerSTRbaFC = NamedField(torques, 3, "STRba", "CalcNumContainerSTRbaFC");
    CalcNumContainerATRbaFC = NamedField(torques, 6, "ATRba", "CalcNumContainerATRbaFC");
    CalcNumContainerATRbaFO = NamedField(torques, 8, "ATRba", "CalcNumContainerATRbaFO");
    CalcNumContainerSTRbaEndFC = NamedField(torques, 16, "STRbaEnd", "CalcNumContainerSTRbaEndFC");
    CalcNumContainerSTRbaEndFO = NamedField(torques, 17, "STRbaEnd", "CalcNumContainerSTRbaEndFO");
    CalcNumContainerATRbaEndFO = NamedField(torques, 18, "ATRbaEnd", "CalcNumContainerATRbaEndFO");
    CalcNumContainerATRbaEndFC = NamedField(torques, 19, "ATRbaEnd", "CalcNumContainerATRbaEndFC");

    TAutoAlignGroupBox* odcf = AddHeadedGroup(
        main, Tr("Korrekturfaktoren fuer besondere Anforderungen"), cActuatorHelp, cLevel);
    odcf->setObjectName(QStringLiteral("AutoAlignGroupBoxODCF"));
    AddControls(*this, odcf,
                {{"UseODCCorrection", {O::coCheckBox}},
                 {"ODC_NonCleanService", {O::coCheckBox}},
                 {"ODC_Lubricating", {O::coCheckBox}},
                 {"ODC_Slurries", {O::coCheckBox}},
                 {"ODC_StickingService", {O::coCheckBox}},
                 {"ODC_Chrystallizing", {O::coCheckBox}},
                 {"ODC_NonLubricating", {O::coCheckBox}},
                 {"LongStandStillTime"},
                 {"ODCF_Temperature"},
                 {"ODCF_NonCleanService"},
                 {"ODCF_Slurries"},
                 {"ODCF_Chrystallizing"},
                 {"ODCF_Lubricating"},
                 {"ODCF_StickingService"},
                 {"ODCF_NonLubricating"},
                 {"ODCF_LongStandStill"}},
                cLevel);
}

void TFormFluvonMainActValve::CreateDataSheetPage() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    AutoAlignGroupBoxDatasheet =
        AddModulePage(*this, QStringLiteral("cxTabSheetData"), Tr("Datenblatt"), cPageHelp, cLevel);
    AutoAlignGroupBoxDatasheet->setObjectName(QStringLiteral("AutoAlignGroupBoxDatasheet"));
    TAutoAlignGroupBox* sheet = AutoAlignGroupBoxDatasheet;
    // Name is optional; a group without one gets no object name here. The lambda adds to the data
    // sheet box, so the groups are created in the order of the calls.
    auto group = [&](const char* Caption, const char* Name = nullptr) {
        TAutoAlignGroupBox* box = AddHeadedGroup(sheet, Tr(Caption), cHeaderHelp, cLevel);
        if (Name) box->setObjectName(QLatin1String(Name));
        return box;
    };
    AddControls(*this, group("Identifikation"),
                {{"Service"}, {"PIDiagram"}, {"LineNumber"}, {"PurchaseOrder"}, {"Remarks"}},
                cLevel);
    AddControls(*this, group("Aeussere Bedingungen"),
                {{"tAmbientMin"},
                 {"tAmbientMax"},
                 {"EnvironmentalConditions"},
                 {"EnvironmentalConditions2"}},
                cLevel);
    AddControls(*this, group("Anwendung"),
                {{"FailSafe"},
                 {"TravelTimeOpen"},
                 {"TravelTimeClose"},
                 {"ResponseTimeOpen"},
                 {"ResponseTimeClose"},
                 {"AppAirSupplyPressureMin"},
                 {"AppAirSupplyPressureMax"},
                 {"DAFailSafe"}},
                cLevel);
    const QList<QWidget*> process = AddControls(*this, group("Prozess"),
                                                {{"Medium"},
                                                 {"StatePhase"},
                                                 {"MassFlowRate"},
                                                 {"VolumeFlowRate"},
                                                 {"Density"},
                                                 {"t1Min"},
                                                 {"t1Max"},
                                                 {"Vdp"},
                                                 {"DesignPressure"},
                                                 {"LongStandStillTime"}},
                                                cLevel);
    // Vdp also has a field on the sizing page. The one named here is that of the data sheet, the
    // eighth entry of the process group and therefore index 7.
    CalcNumContainerMaxDPShutoff = NamedField(process, 7, "Vdp", "CalcNumContainerMaxDPShutoff");

    // This group is filled in three steps, so that the torque grid comes between MaxFlangeTorque
    // and Theta. The order of the three calls is what puts it there, and the list returned by the
    // second AddControls call starts at zero again.
    TAutoAlignGroupBox* valve = group("Ventil - Datenblatt", "AutoAlignGroupBoxValveDataSheet");
    AddControls(*this, valve,
                {{"VManufacturer", {}, nullptr, DSelAVValve1},
                 {"VSeries"},
                 {"VType"},
                 {"VPortType"},
                 {"VDirection"},
                 {"SeatDesign"},
                 {"SeatMaterial"},
                 {"SeatingMethod"},
                 {"VPN"},
                 {"VStemMaterial"},
                 {"TightnessClass"},
                 {"MAST"},
                 {"VFlange"},
                 {"MaxFlangeTorque"}},
                cLevel);
    CalcControlGrid1 = CreateTorqueGrid(valve, "CalcControlGrid1");
    AddControls(*this, valve,
                {{"Theta"},
                 {"StemDimensionsProvided", {O::coCheckBox}},
                 {"VSize"},
                 {"BallDetails"},
                 {"ButterflyDetails"},
                 {"AddDescription"},
                 {"ThetaEnd"}},
                cLevel);

    AddControls(
        *this, group("Anbausatz", "AutoAlignGroupBoxMountingKit"),
        {{"MKMaterial"}, {"MKMAST"}, {"MKDocumented", {O::coCheckBox}}, {"MKStemOrientation"}},
        cLevel);

    // Kept in a member because SetSelectedDriveMedium hides this group unless the medium is
    // pneumatic or hydraulic.
    AutoAlignGroupBoxActuatorDataSheet =
        group("Antrieb - Datenblatt", "AutoAlignGroupBoxActuatorDataSheet");
    AddControls(*this, AutoAlignGroupBoxActuatorDataSheet,
                {{"AType"},
                 {"pMaxActuatorSupply"},
                 {"AManufacturer", {}, nullptr, DSelActValve1},
                 {"AModel", {}, nullptr, DSelActValve1},
                 {"STS"},
                 {"STR"},
                 {"STE"},
                 {"ATS"},
                 {"ATR"},
                 {"ATE"},
                 {"MaxAirTorque"},
                 {"pMinAirSupply"},
                 {"pMaxAirSupply"},
                 {"AirVolumeOpen"},
                 {"AirVolumeClose"},
                 {"ADriveMedium"},
                 {"ADriveMediumQuality"},
                 {"Springs"},
                 {"Area"},
                 {"SSF"},
                 {"Acting"},
                 {"MAWP"},
                 {"AWeight"},
                 {"ScotchYokeType"},
                 {"ASeries", {}, nullptr, DSelActValve1}},
                cLevel);

    // The electric counterpart of the group above, also kept in a member for switching. FormCreate
    // hides it at first, and SetSelectedDriveMedium shows it for drElectric.
    AutoAlignGroupBoxEActuator = group("Elektrischer Antrieb", "AutoAlignGroupBoxEActuator");
    AddControls(*this, AutoAlignGroupBoxEActuator,
                {{"EAManufacturer", {}, nullptr, DSelEActValve1},
                 {"EASeries", {}, nullptr, DSelEActValve1},
                 {"EAModel", {}, nullptr, DSelEActValve1},
                 {"EACurrentType"},
                 {"Voltage"},
                 {"DesCurrentFrequency"},
                 {"ETorqueMin"},
                 {"ETorqueMax"},
                 {"ETorqueRun"},
                 {"ETorqueStall"},
                 {"DesOperatingTime"},
                 {"DesOutputSpeed"},
                 {"EAMinVolt"},
                 {"EAMaxVolt"},
                 {"EAOperatingTimeMin"},
                 {"EAOperatingTimeMax"},
                 {"EAOutputSpeedMin"},
                 {"EAOutputSpeedMax"},
                 {"SSF"},
                 {"EAType"},
                 {"ETorquePreSet"}},
                cLevel);
    AddControls(*this, group("Antrieb - Elektrische Kenndaten"),
                {{"EAMotorModel"},
                 {"EAEngineSpeed"},
                 {"EANomPower"},
                 {"EANomCurrent"},
                 {"EAMaxCurrent"},
                 {"EAStartUpCurrent"},
                 {"EACosPhi"}},
                cLevel);
    AddControls(*this, group("Antrieb - Mechanische Parameter"),
                {{"EAFlange"},
                 {"EAMaxCylShaft"},
                 {"EAMaxSqShaft"},
                 {"EAMaxTwoFlatShaft"},
                 {"EAHandWheelD"},
                 {"EAHandWheelTurns"},
                 {"EAWeight"},
                 {"SelfLocking"}},
                cLevel);
    AddControls(*this, group("Antrieb - Einsatzbedingungen"),
                {{"EAExGroupIEC"},
                 {"EAExGroupNEC"},
                 {"EAExTempClass"},
                 {"EAtMin"},
                 {"EAtMax"},
                 {"EAIECprotection"},
                 {"EANEMAprotection"},
                 {"EASIL"},
                 {"EACorrosion"}},
                cLevel);
}

void TFormFluvonMainActValve::CreateTorqueTable() {
    // The window is the parent and owns the table, while the two grids merely refer to it. It must
    // be complete before CreateTorqueGrid builds cells from it.
    CalcItemTable1 = new TCalcItemTable(this);
    CalcItemTable1->setObjectName(QStringLiteral("CalcItemTable1"));
    CalcItemTable1->SetAutoRow(false);
    CalcItemTable1->SetAutoCol(false);
    // The first column binds the net torques, the second the torques
    // corrected by the operating-condition factors.
    CalcItemTable1->SetCalcItemNameTemplate(QStringLiteral("%CalcItemName"));
    // For the row BTO the first column thus refers to the item BTOnet and the second to BTO
    // itself. Both items have to exist under exactly these names for a torque added to the rows
    // below.
    CalcItemTable1->SetCalcItemNameFirstColTemplate(QStringLiteral("%CalcItemNamenet"));
    CalcItemTable1->SetControlNameTemplate(QStringLiteral("%RowName%ColIndex"));
    CalcItemTable1->SetControlNameFirstColTemplate(QStringLiteral("%RowName"));
    CalcItemTable1->SetColumns(
        {TCitColumn{QStringLiteral("netto"), QString(), QStringLiteral("NET"), ptiaRight},
         TCitColumn{QStringLiteral("ODCF"), QString(), QStringLiteral("ODCF"), ptiaRight}});
    std::vector<TCitRow> rows;
    // The first row heads the columns.
    TCitRow first;
    // This row is given no CalcItemName, as its cells stand for captions and not for torques.
    // CreateTorqueGrid writes the column titles into them and relies on this row being the first.
    first.RowName = QStringLiteral("FirstRow");
    first.Caption = QStringLiteral(" ");
    rows.push_back(first);
    for (const char* name : {"BTO", "RTO", "ETO", "BTC", "RTC", "ETC"}) {
        TCitRow row;
        // One short name serves as item name, row name and visible caption, so renaming a row also
        // changes the item that its cells refer to.
        row.CalcItemName = row.RowName = row.ShortCaption = QLatin1String(name);
        rows.push_back(row);
    }
    CalcItemTable1->SetRows(rows);
    // The source is set last, when columns, templates and rows are all in place.
    CalcItemTable1->SetCalcSource(CalcSource);
}

// CreateTorqueTable must have run before. The table is assigned and the width set before the cells
// are recreated, because the loop below needs existing cells to give them their captions and
// detail level. The grid joins the group only after that.
TCalcControlGrid* TFormFluvonMainActValve::CreateTorqueGrid(TAutoAlignGroupBox* Group,
                                                            const char* Name) {
    auto* grid = new TCalcControlGrid(Group);
    grid->setObjectName(QLatin1String(Name));
    grid->SetCalcItemTable(CalcItemTable1);
    grid->resize(Group->width(), grid->height());
    UModuleWindowPages::RecreateGridControls(grid);
    const QString headers[] = {Tr("netto"), Tr("ODCF-korrigiert")};
    for (int32_t r = 0; r < grid->Rows().Count(); ++r) {
        const TCcgRow* row = grid->Rows().Items(r);
        for (int32_t c = 0; c < row->GetControlCount(); ++c) {
            QWidget* cell = row->GetCalcControls(c);
            if (!cell) continue;
            // Row 0 is the heading row of the table. The test c < 2 keeps the index within the two
            // captions even if the table is given more columns.
            if (r == 0 && c < 2) cell->setProperty("Caption", headers[c]);
            // The level is set on the cells one by one, headings included, so that the titles do
            // not remain standing when the torques are left out.
            cell->setProperty("DetailLevel", QVariant::fromValue(cGridLevel));
        }
    }
    UModuleWindowPages::AddControl(Group, grid);
    // Within the group's margin on the right as on the left.
    grid->resize(std::max(0, Group->width() - 2 * grid->x()), grid->height());
    return grid;
}

// Second stage of the set-up, after the constructor. The module is attached before the base class
// runs its own FormCreate, and the chart exists before the callback is hooked up, so the first
// calculation reported already finds both.
void TFormFluvonMainActValve::FormCreate() {
    fActualizeDisabled = false;
    SetSuperCalcModule(SCMActValve);
    TFormFluvonMain::FormCreate();
    // The window's own chart, also the program's chart window of the moment
    // (for the actuator selections, which enable it beside their dialog).
    fAVChartForm = new TFormAVChart(this);
    // Needed although DoAfterSetSuperCalcModule does the same: the module was attached above, when
    // there was no chart yet to receive the name.
    fAVChartForm->SetHelpFileName(HelpFileName());
    fAVChart::fFormAVChart = fAVChartForm;
    SCMActValve->AfterLastCalculate = [this](QObject*) { SCMActValveAfterLastCalculate(); };
    SetPrintGraphicsScaleFactor(cPrintGraphicsScaleFactor);
    // Shows the page without the electric group until a calculation has reported the medium.
    // SetSelectedDriveMedium is not used for this, so its first call still applies a full layout.
    AutoAlignGroupBoxEActuator->SetInvisible(true);
    PageList()->OnWantChangePage = [this](TEJumpAction Action, int32_t Source, int32_t Dest) {
        return WantChangePage(Action, Source, Dest);
    };
    PlaceActions();
}

void TFormFluvonMainActValve::PlaceActions() {
    // The frame may have no such action, in which case the pointer is null. The loop over the tool
    // bar actions skips it, and the other entries are placed all the same.
    QAction* chars = FrameAction(QStringLiteral("ActionCharacteristics"));
    if (chars) chars->setVisible(true);
    // The tool bar: valve, actuator and characteristics with their captions,
    // then the correction settings.
    if (QToolBar* standard = Bar(QStringLiteral("Standard"))) {
        standard->addSeparator();
        for (QAction* action : {ActionSelectValve, ActionSelectActuator, chars}) {
            if (!action) continue;
            standard->addAction(action);
            // The tool bar creates the button when the action is added, so the style can be set
            // only afterwards. The cast leaves out an action that is shown by another kind of
            // widget.
            if (auto* button = qobject_cast<QToolButton*>(standard->widgetForAction(action)))
                button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        standard->addSeparator();
        standard->addAction(ActionEditODCOptions);
    }
    // "Berechnen": valve, actuator, characteristics; the correction settings
    // in a group of their own before the trouble maker.
    if (QMenu* calculate = SubMenu(QStringLiteral("Berechnen"))) {
        // The entries are read before anything is inserted, so first and the entry at index 1
        // still mean the menu as it was. A menu of A, separator, B becomes valve, actuator, A,
        // separator, correction settings, separator, B. In an empty menu first is null, and Qt
        // then appends instead of inserting.
        const QList<QAction*> entries = calculate->actions();
        QAction* first = entries.value(0);
        calculate->insertAction(first, ActionSelectValve);
        calculate->insertAction(first, ActionSelectActuator);
        QAction* afterChars = entries.value(1);
        if (afterChars && afterChars->isSeparator()) {
            calculate->insertSeparator(afterChars);
            calculate->insertAction(afterChars, ActionEditODCOptions);
        } else {
            // Without a separator in second place there is no group to slip in before, so the
            // settings go to the end behind a new separator.
            calculate->addSeparator();
            calculate->addAction(ActionEditODCOptions);
        }
    }
}

// Null when no module is attached or when it is of another class. The callers in this window test
// the result before using it.
TSCMActValve* TFormFluvonMainActValve::GetSCM() const {
    return qobject_cast<TSCMActValve*>(SuperCalcModule());
}

// Can be reached from FormCreate before the chart is created, hence the test. Later it keeps the
// chart's help file in line with a newly attached module.
void TFormFluvonMainActValve::DoAfterSetSuperCalcModule() {
    if (fAVChartForm) fAVChartForm->SetHelpFileName(HelpFileName());
}

// Only the change from disabled to enabled brings the chart up to date, making good the updates
// skipped meanwhile. The flag is no counter: after two calls with true, a single false enables
// updates again.
void TFormFluvonMainActValve::SetActualizeDisabled(bool Value) {
    const bool wasDisabled = fActualizeDisabled;
    fActualizeDisabled = Value;
    if (wasDisabled && !Value) ActualizeCharts();
}

// Copies the complete state each time instead of tracking changes, so it can be called after any
// event. The values are set first and ActualizeValues follows once at the end; a new value has to
// be set before that call to show in the same update.
void TFormFluvonMainActValve::ActualizeCharts() {
    TSCMActValve* scm = GetSCM();
    if (!scm || fActualizeDisabled || !fAVChartForm) return;
    TFormAVChart* chart = fAVChartForm;
    // The second argument names the last enumerator to be accepted. If one is added behind it,
    // this call must be changed too, or the new status arrives as the fallback. The same holds for
    // the duty class, fail-safe and actuator type below.
    chart->SetDesDriveMedium(StatusOf(scm->DesDriveMedium(), drElectric, drNA));
    chart->SetDesDutyClass(StatusOf(scm->DesDutyClass(), dcContinuousModulating, dcNA));
    chart->SetETorqueMin(ValueOf(scm->ETorqueMin()));
    chart->SetETorqueMax(ValueOf(scm->ETorqueMax()));
    chart->SetETorqueRun(ValueOf(scm->ETorqueRun()));
    chart->SetETorqueStall(ValueOf(scm->ETorqueStall()));
    chart->SetETorquePreSet(ValueOf(scm->ETorquePreSet()));
    chart->SetConsiderStall(scm->ConsiderStallTorque() && scm->ConsiderStallTorque()->GetChecked());
    chart->SetFailSafe(StatusOf(scm->FailSafe(), fsDARight, fsUndef));
    chart->SetAType(StatusOf(scm->AType(), atVane, atUndef));
    chart->SetSTS(ValueOf(scm->STS()));
    chart->SetSTR(ValueOf(scm->STR()));
    chart->SetSTE(ValueOf(scm->STE()));
    chart->SetSTSmax(ValueOf(scm->STSmax()));
    chart->SetSTRmax(ValueOf(scm->STRmax()));
    chart->SetSTEmax(ValueOf(scm->STEmax()));
    chart->SetATS(ValueOf(scm->ATS()));
    chart->SetATR(ValueOf(scm->ATR()));
    chart->SetATE(ValueOf(scm->ATE()));
    chart->SetATSmax(ValueOf(scm->ATSmax()));
    chart->SetATRmax(ValueOf(scm->ATRmax()));
    chart->SetATEmax(ValueOf(scm->ATEmax()));
    chart->SetSTSReq(ValueOf(scm->STSReq()));
    chart->SetSTRReq(ValueOf(scm->STRReq()));
    chart->SetSTEReq(ValueOf(scm->STEReq()));
    chart->SetATSReq(ValueOf(scm->ATSReq()));
    chart->SetATRReq(ValueOf(scm->ATRReq()));
    chart->SetATEReq(ValueOf(scm->ATEReq()));
    chart->SetMAST(ValueOf(scm->MAST()));
    chart->SetMaxFL(ValueOf(scm->MaxFlangeTorque()));
    // Break-away angles only as far as they are valid.
    chart->SetThetaO(CalcValueOf(scm->Theta()));
    chart->SetThetaC(CalcValueOf(scm->ThetaEnd()));
    // The chart has one torque unit for all its values, and it is taken from STS; without that
    // parameter the unit number is 0.
    chart->SetTorqueUnitNo(scm->STS() ? scm->STS()->GetCalcUnitNo() : 0);
    chart->ActualizeValues();
}

void TFormFluvonMainActValve::SetSelectedDriveMedium(teavDrive Value) {
    // The groups as designed show no medium's layout yet: the first medium
    // is applied whichever it is.
    if (fDriveMediumApplied && Value == FSelectedDriveMedium) return;
    fDriveMediumApplied = true;
    // Exactly one of the two groups is shown for a known medium, and none for drNA. Going from
    // pneumatic to hydraulic changes the stored medium but leaves the same group visible.
    const bool electric = Value == drElectric;
    const bool air = Value == drPneumatic || Value == drHydraulic;
    AutoAlignGroupBoxEActuator->SetInvisible(!electric);
    AutoAlignGroupBoxActuatorDataSheet->SetInvisible(!air);
    FSelectedDriveMedium = Value;
}

void TFormFluvonMainActValve::SCMActValveAfterLastCalculate() {
    // Linked controls take up the state of the characteristics command.
    if (QAction* chars = FrameAction(QStringLiteral("ActionCharacteristics"))) {
        // QAction signals a change only when its state differs, so it is switched off and on
        // again; setting an enabled action to true would notify nobody. The command ends up
        // enabled whatever it was before.
        chars->setEnabled(false);
        chars->setEnabled(true);
    }
    ActualizeCharts();
    // The chart has been handled above by a routine with tests of its own; what follows needs the
    // module for the medium and the fail-safe direction.
    TSCMActValve* scm = GetSCM();
    if (!scm) return;
    SetSelectedDriveMedium(StatusOf(scm->DesDriveMedium(), drElectric, drNA));
    try {
        // Evaluated before any field is touched, so an exception from it leaves all eight fields
        // as they were. An unchosen fail-safe status is passed on as fsUndef.
        const bool open = uActValveFormula::FSIsFO(StatusOf(scm->FailSafe(), fsDARight, fsUndef));
        // Fail-open hides the four FC fields and shows the four FO fields, otherwise the reverse.
        // Both loops must run, since a field hidden by an earlier calculation comes back only
        // through its own call.
        for (TCalcNumContainer* field : {CalcNumContainerSTRbaFC, CalcNumContainerATRbaFC,
                                         CalcNumContainerSTRbaEndFC, CalcNumContainerATRbaEndFC})
            field->SetInvisible(open);
        for (TCalcNumContainer* field : {CalcNumContainerSTRbaFO, CalcNumContainerATRbaFO,
                                         CalcNumContainerSTRbaEndFO, CalcNumContainerATRbaEndFO})
            field->SetInvisible(!open);
    } catch (...) {
        // The fields keep their state until the next calculation; the pages
        // are refreshed all the same.
    }
    // Comes after all changes of visibility, because the alignment and the page list are to
    // reflect the groups and fields as they now stand.
    RefreshPages();
}

// To be called whenever a group is shown or hidden. The navigation bar takes its structure from
// the page list, so the list is refreshed before it; the bar's groups may be absent.
void TFormFluvonMainActValve::RefreshPages() {
    AlignPages();
    PageList()->Refresh(PageControlDialog, NavBar());
    if (dxNavBarGroups) dxNavBarGroups->RefreshStructure(&PageList()->AsList(), false);
}

bool TFormFluvonMainActValve::WantChangePage(TEJumpAction AJumpAction, int32_t SourcePage,
                                             int32_t /*DestPage*/) const {
    // Refuses a single case: going back by jaReturn from the first page, number 0. Other jumps
    // from page 0, and jaReturn from a later page, are allowed, and the destination plays no part.
    return !(AJumpAction == jaReturn && SourcePage == 0);
}

void TFormFluvonMainActValve::CalcCheckBoxShowDataSheetSwitchChanged() {
    TSCMActValve* scm = GetSCM();
    if (!scm || !CalcCheckBoxShowDataSheet || !scm->ShowDataSheet()) return;
    // The state is read from the module's item and not from the check box. Hiding the outermost
    // box of the page takes all its groups with it, and the refresh that follows carries this over
    // to the page list.
    AutoAlignGroupBoxDatasheet->SetInvisible(!scm->ShowDataSheet()->GetChecked());
    RefreshPages();
}

void TFormFluvonMainActValve::ActionSelectValveExecute(QObject* Sender) {
    ActionSelectValve->setEnabled(false);
    // The guard runs on every way out, an exception from the dialog included, so the command
    // cannot stay disabled. The chart is updated whether or not a valve was chosen.
    const auto done = qScopeGuard([this] {
        ActionSelectValve->setEnabled(true);
        ActualizeCharts();
    });
    DSelAVValve1->Execute(Sender);
}

void TFormFluvonMainActValve::ActionSelectActuatorExecute(QObject* Sender) {
    ActionSelectActuator->setEnabled(false);
    // Set up before the module is tested, so the early return below also enables the command
    // again.
    const auto done = qScopeGuard([this] {
        ActionSelectActuator->setEnabled(true);
        ActualizeCharts();
    });
    TSCMActValve* scm = GetSCM();
    if (!scm) return;
    // The desired medium decides which dialog opens. With drNA, which also stands for no entry
    // chosen, none does and the command ends without a message.
    switch (StatusOf(scm->DesDriveMedium(), drElectric, drNA)) {
    case drPneumatic:
    case drHydraulic:
        DSelActValve1->Execute(Sender);
        break;
    case drElectric:
        DSelEActValve1->Execute(Sender);
        break;
    case drNA:
        break;
    }
}

// Runs the dialog modally and returns its result code, which the caller compares with
// QDialog::Accepted.
int TFormFluvonMainActValve::ExecuteODCOptions(TFormEditODCOptions& Dialog) {
    return Dialog.exec();
}

void TFormFluvonMainActValve::ActionEditODCOptionsExecute() {
    TSCMActValve* scm = GetSCM();
    // The factors belong to the parameter SSF. If the module, the parameter or its settings are
    // missing, the command ends here, before the action has been disabled.
    TODCFInputParameter* ssf = scm ? scm->SSF() : nullptr;
    TODCFSettings* settings = ssf ? ssf->GetODCFDescription() : nullptr;
    if (!settings) return;
    ActionEditODCOptions->setEnabled(false);
    const auto done = qScopeGuard([this] { ActionEditODCOptions->setEnabled(true); });
    // The dialog has no parent, so the unique pointer is its sole owner. Being declared after the
    // guard, it is destroyed first, and the command is enabled again once the dialog is gone.
    const auto dialog = std::make_unique<TFormEditODCOptions>(nullptr);
    dialog->SetHelpFileName(HelpFileName());
    dialog->SetODCFSettings(settings);
    // A valve record whose factors come from the database prescribes them.
    const tActValveDescription* record =
        scm->SeatMaterial() ? scm->SeatMaterial()->GetActValveDescription() : nullptr;
    // Without a valve record the dialog is given no defaults, and the database flag below becomes
    // false because the null test stops the evaluation before the record is read.
    if (record) dialog->SetDefaultODCFSettings(record->GetODCFSettings());
    dialog->SetODCFFromDatabase(record && record->GetODCFFound());
    if (ExecuteODCOptions(*dialog) != QDialog::Accepted) return;
    // Reached only on acceptance; any other result returns before the module is told anything. The
    // new factors are assigned first, so that the reload finds them.
    settings->Assign(dialog->ODCFSettings());
    scm->ReloadODCSettings();
}

// Mute makes no difference here. Without a chart, that is before FormCreate or while the window is
// being destroyed, the call does nothing.
void TFormFluvonMainActValve::ShowGraphics(bool /*Mute*/) {
    if (fAVChartForm) fAVChartForm->ShowAndScreenPos();
}

bool TFormFluvonMainActValve::PrintGraphics(TFQPrintableMeta* Target) {
    // False tells the caller that nothing was drawn, because there is no target or no chart; true
    // is returned once Print has been called.
    if (!Target || !fAVChartForm) return false;
    fAVChartForm->Print(*Target);
    return true;
}
