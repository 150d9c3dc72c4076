/*
 * Builds the pressure-loss window and keeps its groups in step with the number of fluids. The
 * constructor creates the document, the dialogs and the page in that order; FormCreate then binds
 * the document, sets the one-fluid layout and hooks into the end of the document's calculations.
 * After such a calculation the fluid state is read, and SetShowTwoFluids swaps the substance
 * groups if the layout has to change. FShowTwoFluids remembers the layout last requested, so a
 * repeated request costs nothing.
 */
#include "windows/pressureloss/fMainPressureLoss.h"

#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UModuleWindowPages.h"
#include "core/windows/YRKNavBar.h"
#include "modules/pressureloss/SCMPressureLoss.h"
#include "shared/dialogs/FQDialogs.h"
#include "windows/ModuleWindowDialogs.h"

#include <QTabWidget>

namespace {

// Runs during static initialisation, when no window exists yet; it needs nothing but the static
// class record.
const UModuleWindowPages::TWindowClassUnit gUnit(TFormFluvonMainPressureLoss::ClassInfo());

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// The form's detail level: every group and control shows at the low level.
constexpr TEDetailLevel cLevel = dlLow;
// Label, edit and unit columns of a field (unscaled).
constexpr int32_t cFieldWidth = 700;

} // namespace

// The document comes first and the page last: CreatePage passes the dialog pointers to the fields,
// and these are null before CreateDialogs.
TFormFluvonMainPressureLoss::TFormFluvonMainPressureLoss(QWidget* AOwner)
    : TFormFluvonMain(AOwner) {
    setObjectName(QStringLiteral("FormFluvonMainPressureLoss"));
    setWindowTitle(Tr("Druckverlust"));
    SCMPressureLoss1 = UModuleWindowPages::AddDocument<TSCMPressureLoss>(*this, "SCMPressureLoss1");
    UModuleWindowPages::SetFieldWidthWithSwitches(*this, cFieldWidth);
    CreateDialogs();
    CreatePage();
}

// Releases the document in the body, while the members it is reached through still exist; the base
// class destructor follows.
TFormFluvonMainPressureLoss::~TFormFluvonMainPressureLoss() {
    UModuleWindowPages::ReleaseDocument(*this, SCMPressureLoss1);
}

const TClassInfo* TFormFluvonMainPressureLoss::ClassInfo() {
    // Built on the first call and kept, so every caller gets the address of the same record, even
    // during static initialisation.
    static const TClassInfo info = UModuleWindowPages::WindowClassInfo<TFormFluvonMainPressureLoss>(
        QStringLiteral("TFormFluvonMainPressureLoss"));
    return &info;
}

// Each dialog is bound to CalcSource and, where a field list is given, to parameters by name.
// Those names have to match the fields that CreatePage attaches to the dialog, since a misspelt
// string is not found by the compiler.
void TFormFluvonMainPressureLoss::CreateDialogs() {
    using namespace ModuleWindowDialogs;
    // Dialogs ending in 1 serve the first fluid's fields, those ending in 2 the fields
    // "Fluidname2", "Concentration2" and "GasMixture2". The liquid mixture has a single dialog, as
    // the page has one field for it.
    DSubstances1 = NewSubstances1(this, CalcSource);
    DSubstances2 = NewSubstances2(this, CalcSource);
    DConcentration1 =
        NewCalcValueDialog<TDConcentration>(this, "DConcentration1", CalcSource, {"Concentration"});
    DConcentration2 = NewConcentration2(this, CalcSource);
    DGasConcentration1 = NewCalcValueDialog<TDGasConcentration>(this, "DGasConcentration1",
                                                                CalcSource, {"GasMixture"});
    DGasConcentration2 = NewGasConcentration2(this, CalcSource);
    DLiqConcentration1 = NewCalcValueDialog<TDLiqConcentration>(this, "DLiqConcentration1",
                                                                CalcSource, {"LiqMixture"});
    // These two belong to the operating data: the names "p1" and "T1" are the inlet fields they
    // are attached to on the page.
    DUsePv1 = NewUsePv(this, "DUsePv1", CalcSource, "p1");
    DUseTv1 = NewUseTv(this, "DUseTv1", CalcSource, "T1");
    DZeta1 = NewCalcValueDialog<TDZeta>(this, "DZeta1", CalcSource, {"Zeta"});
    DZeta1->SetZetaName(QStringLiteral("Zeta"));
    DPipeClass1 = NewPipeClassAll(this, CalcSource, {"DN", "PipeClass", "PNClass", "PN"},
                                  QStringLiteral("PNclass"));
    // All five names come back in the pipeline group, where each of these fields opens this same
    // dialog.
    DMaterial1 = NewCalcValueDialog<TDMaterial>(
        this, "DMaterial1", CalcSource,
        {"Material", "ExpansionClass", "NormInput", "EN13480No", "EN13480Name"});
    DMaterial1->ItemNames()->SetDefaultSet(dfAll);
}

// Adds the groups to one page and keeps most of them in members. Three of these are needed later:
// SetShowTwoFluids changes the caption or the visibility of the constants, the operating-point and
// the gas group, so they must exist before FormCreate.
void TFormFluvonMainPressureLoss::CreatePage() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    TAutoAlignGroupBox* main =
        AddModulePage(*this, QStringLiteral("cxTabSheet1"), Tr("Druckverlust"), 14001, cLevel);
    AutoAlignGroupBoxMain = main;
    NamedGroup(AddCalculationHeader(*this, main, 14002, cLevel), "AutoAlignGroupBoxHeader");
    AddControls(
        *this,
        NamedGroup(AddHeadedGroup(main, Tr("Auswahl und Zustand des Mediums"), 14003, cLevel),
                   "AutoAlignGroupBoxMediumSelection"),
        {{"FluidState", {O::coList}},
         {"Fluidname", {}, nullptr, DSubstances1},
         {"PulpeType", {O::coList}},
         {"Concentration", {}, nullptr, DConcentration1},
         {"GasMixture", {}, nullptr, DGasConcentration1},
         {"LiqMixture", {}, nullptr, DLiqConcentration1},
         {"xConc", {O::coDigits11}},
         {"Fluidname2", {}, nullptr, DSubstances2},
         {"Concentration2", {}, nullptr, DConcentration2},
         {"GasMixture2", {}, nullptr, DGasConcentration2},
         {"Phase", {O::coList}},
         {"SaturatedPhase", {O::coList}},
         {"DisplayPhase", {O::coList, O::coNoValueIcon}},
         {"GasMedium", {O::coList}},
         {"LiqMedium"},
         {"HumidityType", {O::coList}},
         {"FF"},
         {"FnF"},
         {"FnTr"},
         {"XSpec"},
         {"PhiRel"},
         {"xMv1"},
         {"dp2PhaseMethod", {O::coList}},
         {"ChangePhase", {O::coCheckBox}},
         {"UseExtFluid", {O::coCheckBox, O::coSameRow}}},
        cLevel);
    // Shown for one fluid. The standard conditions, "TN0" and "PN0" stand here and again in the
    // gas group; as the layout shows one of the two groups at a time, the user sees these fields
    // once.
    AutoAlignGroupBoxPropConst = NamedGroup(AddHeadedGroup(main, Tr("Stoffkonstanten"), 0, cLevel),
                                            "AutoAlignGroupBoxPropConst");
    AddControls(*this, AutoAlignGroupBoxPropConst,
                {{"StandardConditions"},
                 {"TN0"},
                 {"PN0"},
                 {"RhoNL"},
                 {"Zn"},
                 {"RhoNRiM", {O::coSwitchGroup, O::coHidden}},
                 {"Pc"},
                 {"Tc"}},
                cLevel);
    AutoAlignGroupBoxPipeline = NamedGroup(AddHeadedGroup(main, Tr("Rohrleitung"), 14006, cLevel),
                                           "AutoAlignGroupBoxPipeline");
    AddControls(*this, AutoAlignGroupBoxPipeline,
                {{"NormInput", {O::coHidden}, nullptr, DMaterial1},
                 {"EN13480No", {}, nullptr, DMaterial1},
                 {"EN13480Name", {}, nullptr, DMaterial1},
                 {"Material", {}, nullptr, DMaterial1},
                 {"ExpansionClass", {O::coHidden}, nullptr, DMaterial1},
                 {"Condition", {O::coList}},
                 {"EnterDi", {O::coSwitchGroup}},
                 {"Alpha"},
                 {"K"},
                 {"L"},
                 {"H"},
                 {"rhoAir"},
                 {"Zeta", {}, nullptr, DZeta1},
                 {"tMatMax"},
                 {"tMatMin"}},
                cLevel);
    AutoAlignGroupBoxOpData = NamedGroup(AddHeadedGroup(main, Tr("Betriebsdaten"), 14007, cLevel),
                                         "AutoAlignGroupBoxOpData");
    // Of the inlet values, T1 and p1 have a dialog; the outlet temperature T2 is a plain field.
    AddControls(*this, AutoAlignGroupBoxOpData,
                {{"T1", {}, nullptr, DUseTv1},
                 {"T2"},
                 {"p1", {}, nullptr, DUsePv1},
                 {"QmOrQvMoist", {O::coSwitchGroup, O::coHidden}},
                 {"QmOrQv", {O::coSwitchGroup}}},
                cLevel);
    // This group is visible in both layouts. The caption given here is the one for a single fluid,
    // and SetShowTwoFluids replaces it when the group is to stand for the liquid alone.
    AutoAlignGroupBoxSingleOrLiqOpData =
        NamedGroup(AddHeadedGroup(main, Tr("Stoffdaten im Betriebspunkt"), 14004, cLevel),
                   "AutoAlignGroupBoxSingleOrLiqOpData");
    AddControls(*this, AutoAlignGroupBoxSingleOrLiqOpData,
                {{"Sigma1"},
                 {"pv1"},
                 {"Tv1"},
                 {"z1"},
                 {"rho1"},
                 {"kappa1"},
                 {"cf"},
                 {"ViscosityType", {O::coSwitchGroup}},
                 {"Pc"},
                 {"Tc"}},
                cLevel);
    // The counterpart of the constants group, shown for two fluids. CreatePage leaves it visible;
    // the first layout call in FormCreate hides it.
    AutoAlignGroupBoxGasOpData = NamedGroup(
        AddHeadedGroup(main, Tr("Stoffdaten des Gases"), 0, cLevel), "AutoAlignGroupBoxGasOpData");
    AddControls(*this, AutoAlignGroupBoxGasOpData,
                {{"StandardConditions"},
                 {"TN0"},
                 {"PN0"},
                 {"Rho12"},
                 {"RhoNRiM2", {O::coSwitchGroup, O::coHidden}},
                 {"ViscosityType2", {O::coSwitchGroup, O::coHidden}},
                 {"Z12"},
                 {"Zn2"},
                 {"Pv12"},
                 {"Tv12"}},
                cLevel);
    AutoAlignGroupBoxCalcValues = NamedGroup(
        AddHeadedGroup(main, Tr("Berechnete Werte"), 14009, cLevel), "AutoAlignGroupBoxCalcValues");
    AddControls(*this, AutoAlignGroupBoxCalcValues,
                {{"Resolution", {O::coInteger}, "UseResolution"},
                 {"UsedResolution", {O::coInteger}},
                 {"P2"},
                 {"DP"},
                 {"DPl"},
                 {"DPh"},
                 {"DPzeta"},
                 {"rho1Mix"},
                 {"P"},
                 {"Re"},
                 {"Lambda"},
                 {"RhoM"},
                 {"EtaM"},
                 {"NyM"},
                 {"DiM"},
                 {"UMax"},
                 {"CfMin"}},
                cLevel);
    AutoAlignGroupBoxNPSH = NamedGroup(
        AddHeadedGroup(main, Tr("Haltedruckhoehe (NPSH)"), 0, cLevel), "AutoAlignGroupBoxNPSH");
    AddControls(*this, AutoAlignGroupBoxNPSH,
                {{"ShowNPSH", {O::coCheckBox}},
                 {"OperatingMode", {O::coList}},
                 {"ps"},
                 {"pL"},
                 {"ve"},
                 {"Hvs"},
                 {"NPSH"},
                 {"Hms"}},
                cLevel);

    // The module page is expected to be the first tab, and the window opens on it.
    cxTabSheet1 = PageControlDialog->widget(0);
    PageControlDialog->setCurrentWidget(cxTabSheet1);
}

// Binding comes before the base steps, so they find the document already set. The calculation
// handler is attached after the first layout, so it works on groups that are already in a defined
// state.
void TFormFluvonMainPressureLoss::FormCreate() {
    SetSuperCalcModule(SCMPressureLoss1);
    TFormFluvonMain::FormCreate();
    // Applied from the other state, the one-fluid layout is set in full.
    FShowTwoFluids = true;
    // With the flag still at its initial false, this call would return at once and the gas group
    // would stay visible beside the constants.
    SetShowTwoFluids(false);
    // The handler holds a plain pointer to this window, so it must not be called after the window
    // is gone. The assignment replaces a handler set earlier.
    SCMPressureLoss1->AfterLastCalculate = [this](QObject*) { SCMPressureLoss1AfterCalculate(); };
    DSubstances2->SetHideSol(true);
}

TSCMPressureLoss* TFormFluvonMainPressureLoss::GetMySCM() const {
    return qobject_cast<TSCMPressureLoss*>(SuperCalcModule());
}

// Called after each calculation, so the early return matters: without it every recalculation would
// align the pages and rebuild the navigation, though the layout is the same.
void TFormFluvonMainPressureLoss::SetShowTwoFluids(bool Two) {
    if (Two == FShowTwoFluids) return;
    FShowTwoFluids = Two;
    AutoAlignGroupBoxSingleOrLiqOpData->SetCaption(Two ? Tr("Stoffdaten der Fluessigkeit")
                                                       : Tr("Stoffdaten im Betriebspunkt"));
    // The two calls take opposite values, so exactly one of the groups is meant to be visible: the
    // constants for one fluid, the gas data for two.
    AutoAlignGroupBoxPropConst->SetInvisible(Two);
    AutoAlignGroupBoxGasOpData->SetInvisible(!Two);
    // The page and the navigation follow the groups now shown.
    AlignPages();
    // The navigation bar is optional here; without it the page alone is updated.
    if (dxNavBarGroups) dxNavBarGroups->RefreshStructure(nullptr, false);
}

void TFormFluvonMainPressureLoss::SCMPressureLoss1AfterCalculate() {
    TSCMPressureLoss* scm = GetMySCM();
    // The current document can be unset or of another class, in which case there is no fluid state
    // to follow and the layout stays.
    if (!scm) return;
    // Runs inside the document's calculation callback, so an exception from the display code is
    // held here and does not reach the calculation.
    try {
        // One state of the switch gives the two-fluid layout; every other state, including any
        // added later, falls back to the layout for one fluid.
        SetShowTwoFluids(scm->FluidState()->GetSwitchStatus() == fsTwoPhaseTwoFluid);
    } catch (...) {
        // A layout that cannot be refreshed now is refreshed after the next
        // calculation.
    }
}
