/*
 * Builds a two-page heat exchanger window and switches the visibility of its fields to suit the
 * current calculation. The constructor adds the document, then the dialogs, then the pages, since
 * the page lists take the dialog pointers. Several items, such as Qm1 and K, get a control in two
 * groups, and CreatePages keeps a pointer to each copy. ShowFieldsOfCalculation reads the
 * calculation kind and the flow input from the document and shows the copy that belongs to them.
 * It runs at the end of FormCreate and again after a calculation.
 */
#include "windows/heatexchanger/FHeatExchanger.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQExceptions.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/heatexchanger/SCMHeatExchanger.h"
#include "shared/dialogs/FQDialogs.h"

#include <QTabWidget>

namespace {

// Constructed during static initialisation, so ClassInfo() runs before a window exists and must
// not depend on one.
const UModuleWindowPages::TWindowClassUnit gUnit(TFormMainHeatExchanger::ClassInfo());

// The literal is read as UTF-8 and translated at the moment of the call, so a caption gets the
// language in force while the window is built.
QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// Every group and field is shown at every detail level.
constexpr TEDetailLevel cLevel = dlLow;
// Label, edit and unit columns of a field (unscaled): the captions of the
// tube wall's viscosity and of the logarithmic temperature difference are long.
constexpr int32_t cFieldWidth = 640;
// The help context of both pages' top-level groups.
constexpr int32_t cPageHelp = 13001;

// The field of the item among the controls made for a group, renamed to
// the name the window gives it.
TCalcNumContainer* FieldOf(const QList<QWidget*>& Controls, const QString& ItemName,
                           const char* FieldName) {
    // Controls of another class fail the cast and are skipped. The first match wins, so the caller
    // must pass the controls of one group: "Qm1" exists in the operating data and in the tube
    // results, and only the list passed in tells the two apart.
    for (QWidget* control : Controls)
        if (auto* field = qobject_cast<TCalcNumContainer*>(control))
            if (field->CalcItemName().compare(ItemName, Qt::CaseInsensitive) == 0) {
                // Copies of one item need different object names, for example CalcNumContainerQm1
                // for the input and CalcNumContainerQm11 for the result.
                field->setObjectName(QLatin1String(FieldName));
                return field;
            }
    // The lookups run inside the constructor, so an item removed from a list but still looked up
    // stops the window from being created instead of leaving a null pointer behind.
    throw EFQInternal(QStringLiteral("TFormMainHeatExchanger: no field %1").arg(ItemName));
}

// SetInvisible takes the opposite sense, hence the negation. A null field is ignored.
void ShowField(TCalcNumContainer* Field, bool Shown) {
    if (Field) Field->SetInvisible(!Shown);
}

} // namespace

TFormMainHeatExchanger::TFormMainHeatExchanger(QWidget* AOwner) : TFormFluvonMain(AOwner) {
    setObjectName(QStringLiteral("FormMainHeatExchanger"));
    setWindowTitle(Tr("Rohrbuendelwaermetauscher"));
    SCMHeatExchanger1 =
        UModuleWindowPages::AddDocument<TSCMHeatExchanger>(*this, "SCMHeatExchanger1");
    CalcNumContAllign->SetWidth(cFieldWidth);
    // Must come before CreatePages: the braced lists there copy the values of DSubstances1,
    // DConcentration1 and their counterparts, which are still null until this call.
    CreateDialogs();
    CreatePages();
}

TFormMainHeatExchanger::~TFormMainHeatExchanger() {
    // Done in the body of this destructor, while the window's members and its base part still
    // exist.
    UModuleWindowPages::DeletePages(*this);
}

const TClassInfo* TFormMainHeatExchanger::ClassInfo() {
    // Built on the first call, whichever caller comes first, and kept until the program ends, so
    // the returned address stays valid and identical.
    static const TClassInfo info = UModuleWindowPages::WindowClassInfo<TFormMainHeatExchanger>(
        QStringLiteral("TFormMainHeatExchanger"));
    return &info;
}

void TFormMainHeatExchanger::CreateDialogs() {
    DSubstances1 =
        NewCalcValueDialog<TDSubstances>(this, "DSubstances1", CalcSource, {"Fluidname"});
    DSubstances2 =
        NewCalcValueDialog<TDSubstances>(this, "DSubstances2", CalcSource, {"FluidName2"});
    // The second medium's dialog is pointed at the items with the suffix 2, so that a choice for
    // the shell side does not act on the tube side's fluid. The first dialog keeps its default
    // names.
    DSubstances2->ItemNames()->SetFluidName(QStringLiteral("FluidName2"));
    DSubstances2->ItemNames()->SetExtFluids(QStringLiteral("ExtFluids2"));
    DConcentration1 =
        NewCalcValueDialog<TDConcentration>(this, "DConcentration1", CalcSource, {"Concentration"});
    DConcentration2 = NewCalcValueDialog<TDConcentration>(this, "DConcentration2", CalcSource,
                                                          {"Concentration2"});
    DConcentration2->SetFluidName(QStringLiteral("FluidName2"));
    DConcentration2->SetConcentrationName(QStringLiteral("Concentration2"));
    DConcentration2->SetSubstanceType(QStringLiteral("SubstanceType"));
}

void TFormMainHeatExchanger::CreatePages() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    TAutoAlignGroupBox* operating = AddModulePage(*this, QStringLiteral("cxTabSheetOperatingData"),
                                                  Tr("Betriebsdaten"), cPageHelp, cLevel);
    // The new page is taken as the last tab, so this must follow its AddModulePage call directly,
    // before another page is added.
    cxTabSheetOperatingData = PageControlDialog->widget(PageControlDialog->count() - 1);
    AddCalculationHeader(*this, operating, 13002, cLevel);
    AddControls(*this, AddHeadedGroup(operating, Tr("Waermeaustauscher"), 13003, cLevel),
                {{"HECalculationKind", {O::coList}}, {"HEType", {O::coList}}}, cLevel);
    // The fourth entry of a field is the dialog that serves it. The returned list holds the
    // controls of this group alone, which FieldOf relies on.
    const QList<QWidget*> tubes = AddControls(
        *this, AddHeadedGroup(operating, Tr("Medium in den Rohren - Betriebsdaten"), 13005, cLevel),
        {{"Fluidname", {}, nullptr, DSubstances1},
         {"Concentration", {}, nullptr, DConcentration1},
         {"xConc", {O::coDigits11}},
         {"UseExtFluid", {O::coCheckBox}},
         {"P1"},
         {"T1"},
         {"T21"},
         {"HEFlowInputD", {O::coList}},
         {"HEFlowInputR", {O::coList}},
         {"Qm1"},
         {"Qv1"}},
        cLevel);
    // These are the input copies, shown when the tube flow is the given one. The copies for a
    // calculated tube flow come from tubeResults below.
    CalcNumContainerQm1 = FieldOf(tubes, QStringLiteral("Qm1"), "CalcNumContainerQm1");
    CalcNumContainerQv1 = FieldOf(tubes, QStringLiteral("Qv1"), "CalcNumContainerQv1");
    AddControls(
        *this, AddHeadedGroup(operating, Tr("Medium in den Rohren - Stoffdaten"), 13006, cLevel),
        {{"Pv1"},
         {"Rho1"},
         {"ViscosityType", {O::coSwitchGroup}, nullptr, nullptr, u"Auswahl Typ der Viskositaet"},
         {"Lambda1"},
         {"Cp1"},
         {"Pr1"},
         {"Pc"},
         {"Tc"}},
        cLevel);
    const QList<QWidget*> shell = AddControls(
        *this,
        AddHeadedGroup(operating, Tr("Medium im Mantelraum - Betriebsdaten"), 13009, cLevel),
        {{"FluidName2", {}, nullptr, DSubstances2},
         {"Concentration2", {}, nullptr, DConcentration2},
         {"xConc2", {O::coDigits11}},
         {"UseExtFluid2", {O::coCheckBox}},
         {"P12"},
         {"T12"},
         {"T22"},
         {"HEFlowInputR", {O::coList}},
         {"Qm2"},
         {"Qv2"}},
        cLevel);
    // Input copies for the shell side; their result copies are CalcNumContainerQm21 and
    // CalcNumContainerQv21.
    CalcNumContainerQm2 = FieldOf(shell, QStringLiteral("Qm2"), "CalcNumContainerQm2");
    CalcNumContainerQv2 = FieldOf(shell, QStringLiteral("Qv2"), "CalcNumContainerQv2");
    AddControls(
        *this, AddHeadedGroup(operating, Tr("Medium im Mantelraum - Stoffdaten"), 13010, cLevel),
        {{"Pv12"},
         {"Rho12"},
         {"ViscosityType2", {O::coSwitchGroup, O::coHidden}},
         {"Lambda2"},
         {"Cp2"},
         {"Pr2"},
         {"Pc2"},
         {"Tc2"}},
        cLevel);

    TAutoAlignGroupBox* geometry = AddModulePage(*this, QStringLiteral("cxTabSheetGeometry"),
                                                 Tr("Geometrie und Ergebnisse"), cPageHelp, cLevel);
    cxTabSheetGeometry = PageControlDialog->widget(PageControlDialog->count() - 1);
    AddControls(*this, AddHeadedGroup(geometry, Tr("Rohrwand"), 13012, cLevel),
                {{"LambdaP"},
                 {"EtaP"},
                 {"PrP"},
                 {"Deposits", {O::coCheckBox}},
                 {"RFi"},
                 {"RFa"}},
                cLevel);
    const QList<QWidget*> shape =
        AddControls(*this, AddHeadedGroup(geometry, Tr("Geometrie"), 13013, cLevel),
                    {{"HEDivision", {O::coList}},
                     {"DaP"},
                     {"TP"},
                     {"L"},
                     {"D"},
                     {"NG", {O::coList}},
                     {"HEUNRRe", {O::coList}},
                     {"U1"},
                     {"NR", {O::coInteger}},
                     {"Re1"},
                     {"K"},
                     {"SB"},
                     {"SQ"},
                     {"SL"}},
                    cLevel);
    // L, D and K keep the plain name in this group and take a trailing 1 among the results. For U1
    // and Re1 it is the reverse: this group's copies are U11 and Re11, and the tube results hold
    // U1 and Re1. Swapping a pair would show a field in the wrong group.
    CalcNumContainerL = FieldOf(shape, QStringLiteral("L"), "CalcNumContainerL");
    CalcNumContainerD = FieldOf(shape, QStringLiteral("D"), "CalcNumContainerD");
    CalcNumContainerU11 = FieldOf(shape, QStringLiteral("U1"), "CalcNumContainerU11");
    CalcNumContainerRe11 = FieldOf(shape, QStringLiteral("Re1"), "CalcNumContainerRe11");
    CalcNumContainerK = FieldOf(shape, QStringLiteral("K"), "CalcNumContainerK");
    const QList<QWidget*> results =
        AddControls(*this, AddHeadedGroup(geometry, Tr("Ergebnisse"), 13015, cLevel),
                    {{"Q"},
                     {"K"},
                     {"Dtm"},
                     {"F"},
                     {"Aa"},
                     {"AaReq"},
                     {"AaExist"},
                     {"X"},
                     {"L"},
                     {"D"}},
                    cLevel);
    // Second copies of K, L and D. Each is shown in the calculation kind in which its partner in
    // the geometry group is hidden.
    CalcNumContainerK1 = FieldOf(results, QStringLiteral("K"), "CalcNumContainerK1");
    CalcNumContainerL1 = FieldOf(results, QStringLiteral("L"), "CalcNumContainerL1");
    CalcNumContainerD1 = FieldOf(results, QStringLiteral("D"), "CalcNumContainerD1");
    const QList<QWidget*> tubeResults = AddControls(
        *this, AddHeadedGroup(geometry, Tr("Ergebnisse - Medium in den Rohren"), 13016, cLevel),
        {{"TM1"}, {"U1"}, {"Re1"}, {"Qm1"}, {"Qv1"}}, cLevel);
    CalcNumContainerU1 = FieldOf(tubeResults, QStringLiteral("U1"), "CalcNumContainerU1");
    CalcNumContainerRe1 = FieldOf(tubeResults, QStringLiteral("Re1"), "CalcNumContainerRe1");
    // Shown when a shell flow is given, because the tube flow is then a result.
    CalcNumContainerQm11 = FieldOf(tubeResults, QStringLiteral("Qm1"), "CalcNumContainerQm11");
    CalcNumContainerQv11 = FieldOf(tubeResults, QStringLiteral("Qv1"), "CalcNumContainerQv11");
    const QList<QWidget*> shellResults = AddControls(
        *this, AddHeadedGroup(geometry, Tr("Ergebnisse - Medium im Mantelraum"), 13017, cLevel),
        {{"TM2"}, {"U2"}, {"Re2"}, {"Qm2"}, {"Qv2"}}, cLevel);
    // U2 and Re2 have this one control each, so hiding them removes the values from the window
    // altogether.
    CalcNumContainerU2 = FieldOf(shellResults, QStringLiteral("U2"), "CalcNumContainerU2");
    CalcNumContainerRe2 = FieldOf(shellResults, QStringLiteral("Re2"), "CalcNumContainerRe2");
    CalcNumContainerQm21 = FieldOf(shellResults, QStringLiteral("Qm2"), "CalcNumContainerQm21");
    CalcNumContainerQv21 = FieldOf(shellResults, QStringLiteral("Qv2"), "CalcNumContainerQv21");
    PageControlDialog->setCurrentIndex(0);
}

void TFormMainHeatExchanger::FormCreate() {
    // The document is set first so that the base steps run with it in place, and the visibility
    // comes last because it reads the document's switches.
    SetSuperCalcModule(SCMHeatExchanger1);
    TFormFluvonMain::FormCreate();
    // The window opens with the fields of the document's calculation, not
    // with every field of both layouts.
    ShowFieldsOfCalculation();
}

TSCMHeatExchanger* TFormMainHeatExchanger::GetMySCMHeatExchanger() const {
    if (!SuperCalcModule()) return SCMHeatExchanger1;
    // A current document of another class gives null here, not the window's own document, so
    // callers have to check the result.
    return qobject_cast<TSCMHeatExchanger*>(SuperCalcModule());
}

void TFormMainHeatExchanger::ShowFieldsOfCalculation() {
    TSCMHeatExchanger* doc = GetMySCMHeatExchanger();
    // Without a fitting document the fields keep the visibility they have.
    if (!doc) return;
    // Any kind other than ckDesign is treated as a recalculation.
    const bool design = doc->GetHECalculationKind()->GetSwitchStatus() == ckDesign;
    // Each calculation kind has its own flow switch, and the other one is ignored. In a design, a
    // change of HEFlowInputR therefore has no effect on the fields.
    const int32_t flow = design ? doc->GetHEFlowInputD()->GetSwitchStatus()
                                : doc->GetHEFlowInputR()->GetSwitchStatus();
    // At most one of the two is true. If the switch has none of the four values, both are false
    // and all eight flow fields are hidden.
    const bool tubeGiven = flow == hefiQmPipe || flow == hefiQvPipe;
    const bool shellGiven = flow == hefiQmJacket || flow == hefiQvJacket;
    // Exactly the given flow is an input, and both flows of the opposite side are results. With
    // hefiQvPipe, Qv1 is shown while Qm1, Qm2 and Qv2 are hidden; tubeGiven then shows Qm21 and
    // Qv21, and Qm11 and Qv11 stay hidden.
    ShowField(CalcNumContainerQm1, flow == hefiQmPipe);
    ShowField(CalcNumContainerQv1, flow == hefiQvPipe);
    ShowField(CalcNumContainerQm2, flow == hefiQmJacket);
    ShowField(CalcNumContainerQv2, flow == hefiQvJacket);
    ShowField(CalcNumContainerQm11, shellGiven);
    ShowField(CalcNumContainerQv11, shellGiven);
    ShowField(CalcNumContainerQm21, tubeGiven);
    ShowField(CalcNumContainerQv21, tubeGiven);
    // Length and diameter are inputs in a recalculation and results in a design, so L and D are
    // shown against L1 and D1. U11, Re11 and K go the other way: they stand in the geometry group
    // in a design, and their copies U1, Re1 and K1 appear among the results otherwise. U2 and Re2
    // are shown in a recalculation only.
    ShowField(CalcNumContainerL, !design);
    ShowField(CalcNumContainerD, !design);
    ShowField(CalcNumContainerU11, design);
    ShowField(CalcNumContainerRe11, design);
    ShowField(CalcNumContainerK, design);
    ShowField(CalcNumContainerL1, design);
    ShowField(CalcNumContainerD1, design);
    ShowField(CalcNumContainerK1, !design);
    ShowField(CalcNumContainerU1, !design);
    ShowField(CalcNumContainerRe1, !design);
    ShowField(CalcNumContainerU2, !design);
    ShowField(CalcNumContainerRe2, !design);
}

void TFormMainHeatExchanger::CalcSourceAfterCalculate() {
    // The base goes first, so the choice made here has the last word on these fields. The switches
    // may have changed since the last run, which is why it is repeated.
    TFormFluvonMain::CalcSourceAfterCalculate();
    ShowFieldsOfCalculation();
}
