/*
 * Builds the window for sizing rupture discs: two tab pages of fields bound by name to items of
 * one calculation document, the dialogs behind some of those fields, and an action that opens the
 * disc selection. The constructor creates the document, the dialogs, the action and the pages in
 * that order, since the pages take pointers to the dialogs. FormCreate then binds the document and
 * subscribes to its calculations. After a calculation, the fluid state decides whether the
 * one-fluid or the two-fluid groups are shown. FShowTwoFluids holds the current layout, so that
 * pages and navigation are realigned only when it changes.
 */
#include "windows/rupturediscs/fMainRuptureDiscs.h"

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
#include "modules/rupturediscs/DRuptureDiscs.h"
#include "modules/rupturediscs/SCMRuptureDiscs.h"
#include "modules/rupturediscs/fRuptureDiscDataBase.h"
#include "shared/dialogs/FQDialogs.h"
#include "windows/ModuleWindowDialogs.h"

#include <QAction>
#include <QScopeGuard>
#include <QTabWidget>

namespace {

// Built during static initialisation, so ClassInfo() runs before any window exists. The class
// record is finished before this object is, and is therefore destroyed after it, which keeps the
// record alive for as long as the registration uses it.
const UModuleWindowPages::TWindowClassUnit gUnit(TFormFluvonMainRuptureDiscs::ClassInfo());

// The German text is itself the key for the translation, so changing a literal in this file also
// changes what is looked up.
QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// The form's detail level: every group and control shows at the high level.
constexpr TEDetailLevel cLevel = dlHigh;
// Label, edit and unit columns of a field (unscaled).
constexpr int32_t cFieldWidth = 700;
// The help context of the pages' top-level groups.
constexpr int32_t cPageHelp = 7001;

} // namespace

// The order of the calls matters. The dialogs are built on the window's CalcSource, and
// CreatePages copies the dialog pointers into the fields; if it ran before CreateDialogs, the
// fields would receive null pointers. Binding the document and setting the layout are left to
// FormCreate, because those steps need the finished groups.
TFormFluvonMainRuptureDiscs::TFormFluvonMainRuptureDiscs(QWidget* AOwner)
    : TFormFluvonMain(AOwner) {
    setObjectName(QStringLiteral("FormFluvonMainRuptureDiscs"));
    setWindowTitle(Tr("Berstscheiben"));
    SCMRuptureDiscs1 = UModuleWindowPages::AddDocument<TSCMRuptureDiscs>(*this, "SCMRuptureDiscs1");
    UModuleWindowPages::SetFieldWidthWithSwitches(*this, cFieldWidth);
    CreateDialogs();
    ActionSelectRuptureDisc = new QAction(Tr("Berstscheibe waehlen"), this);
    ActionSelectRuptureDisc->setObjectName(QStringLiteral("ActionSelectRuptureDisc"));
    ActionSelectRuptureDisc->setToolTip(Tr("Berstscheibe aus Datenbank auswaehlen"));
    ActionSelectRuptureDisc->setStatusTip(ActionSelectRuptureDisc->toolTip());
    // Category and the image entries are stored as properties on the action, not as a Qt icon. The
    // image is given both by index and by name, and the two carry the same number, so they have to
    // be changed together.
    ActionSelectRuptureDisc->setProperty("Category", QStringLiteral("Berechnen"));
    ActionSelectRuptureDisc->setProperty("ImageIndex", 628);
    ActionSelectRuptureDisc->setProperty("ImageName", QStringLiteral("0628 RuptureDiscDB"));
    // The lambda drops the checked flag that triggered carries. With the window as context object,
    // the connection ends when the window is destroyed.
    connect(ActionSelectRuptureDisc, &QAction::triggered, this,
            [this] { ActionSelectRuptureDiscExecute(); });
    CreatePages();
}

// The body runs before the base destructor and before Qt deletes the child objects, so the
// document is released while the dialogs and fields still exist.
TFormFluvonMainRuptureDiscs::~TFormFluvonMainRuptureDiscs() {
    UModuleWindowPages::ReleaseDocument(*this, SCMRuptureDiscs1);
}

// The local static is built on the first call, which here comes from gUnit during static
// initialisation. Later calls return the same address, so the record can be compared by pointer.
const TClassInfo* TFormFluvonMainRuptureDiscs::ClassInfo() {
    static const TClassInfo info = UModuleWindowPages::WindowClassInfo<TFormFluvonMainRuptureDiscs>(
        QStringLiteral("TFormFluvonMainRuptureDiscs"));
    return &info;
}

// Creates the dialogs as objects owned by the window, which therefore needs no delete for them.
// The names in braces are names of document items and must match the document's spelling.
// NewConcentrations1 fills three members in one call.
void TFormFluvonMainRuptureDiscs::CreateDialogs() {
    using namespace ModuleWindowDialogs;
    DSubstances1 = NewSubstances1(this, CalcSource);
    DSubstances2 = NewSubstances2(this, CalcSource);
    NewConcentrations1(this, CalcSource, DConcentration1, DGasConcentration1, DLiqConcentration1);
    DUseTv1 = NewUseTv(this, "DUseTv1", CalcSource, "t1");
    DUsePv1 = NewUsePv(this, "DUsePv1", CalcSource, "p1");
    DPipeClass1 = NewPipeClassAll(this, CalcSource, {"DN", "PN", "PNclass", "PipeClass"},
                                  QStringLiteral("PNclass"));
    // The document names the inlet loss of the outlet pipe ZetaiRDPipe.
    DZetaRD = NewCalcValueDialog<TDZeta>(this, "DZetaRD", CalcSource, {"ZetaiRDPipe"});
    DZetaRD->SetZetaName(QStringLiteral("ZetaiRDPipe"));
    // Only AllValves is named here. The maker's fields get the same dialog in CreatePages, so a
    // click on one of them and the action in the toolbar lead to one shared dialog.
    DSelectRuptureDisc1 = NewCalcValueDialog<TDSelectRuptureDisc>(this, "DSelectRuptureDisc1",
                                                                  CalcSource, {"AllValves"});
}

// Fills the pages top to bottom. An entry gives the item's name, then optionally its display
// options, the name of a second item that goes with it, and the dialog for its field. An entry
// with coSameRow belongs beside the one before it, so UseExtFluid has to stay directly after
// ChangePhase.
void TFormFluvonMainRuptureDiscs::CreatePages() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    TAutoAlignGroupBox* medium =
        AddModulePage(*this, QStringLiteral("cxTabSheet1"), Tr("Medium"), cPageHelp, cLevel);
    AddCalculationHeader(*this, medium, 7002, cLevel);
    AddControls(*this, AddHeadedGroup(medium, Tr("Stoffdaten"), 7003, cLevel),
                {{"FluidState", {O::coList}},
                 {"Fluidname", {}, nullptr, DSubstances1},
                 {"PulpeType", {O::coList}},
                 {"Concentration", {}, nullptr, DConcentration1},
                 {"GasMixture", {}, nullptr, DGasConcentration1},
                 {"LiqMixture", {}, nullptr, DLiqConcentration1},
                 {"xConc", {O::coDigits11}},
                 {"Fluidname2", {}, nullptr, DSubstances2},
                 {"Concentration2"},
                 {"Phase", {O::coList}},
                 {"SaturatedPhase", {O::coList}},
                 {"DisplayPhase", {O::coList, O::coNoValueIcon}},
                 {"FlashType", {O::coList}},
                 {"GasMedium", {O::coList}},
                 {"LiqMedium"},
                 {"HumidityType", {O::coList}},
                 {"XSpec"},
                 {"FnTr"},
                 {"FnF"},
                 {"FF"},
                 {"PhiRel"},
                 {"x"},
                 {"xMv1"},
                 {"ChangePhase", {O::coCheckBox}},
                 {"UseExtFluid", {O::coCheckBox, O::coSameRow}},
                 {"Accumulation", {}, "UseAccumulation"}},
                cLevel);
    // Shown with one fluid only. The groups that SetShowTwoFluids switches are kept in members and
    // get an object name; the others are passed straight to AddControls and are not needed again.
    AutoAlignGroupBoxPropConst = NamedGroup(
        AddHeadedGroup(medium, Tr("Stoffkonstanten"), 7005, cLevel), "AutoAlignGroupBoxPropConst");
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
    // This group is not switched by SetShowTwoFluids, so the relieving temperature and pressure
    // stay available in both layouts.
    AutoAlignGroupBoxReliefConditions =
        NamedGroup(AddHeadedGroup(medium, Tr("Abblasebedingungen"), 7005, cLevel),
                   "AutoAlignGroupBoxReliefConditions");
    AddControls(*this, AutoAlignGroupBoxReliefConditions,
                {{"T1", {}, nullptr, DUseTv1}, {"P1", {}, nullptr, DUsePv1}, {"p0a"}, {"pu"}},
                cLevel);
    // The one-fluid counterpart of the liquid group below. Both show the same items, such as Rho1
    // and Kappa1, and since they are never meant to be visible together, no item appears twice to
    // the user.
    AutoAlignGroupBoxSinglePhaseOp =
        NamedGroup(AddHeadedGroup(medium, Tr("Stoffdaten bei Abblasebedingungen"), 7004, cLevel),
                   "AutoAlignGroupBoxSinglePhaseOp");
    AddControls(*this, AutoAlignGroupBoxSinglePhaseOp,
                {{"PvW1"},
                 {"Pv1"},
                 {"Tv1"},
                 {"Z1"},
                 {"Rho1"},
                 {"Kappa1"},
                 {"ViscosityType", {O::coSwitchGroup}}},
                cLevel);
    // Pc and Tc are repeated here because the group of substance constants, which also has them,
    // is hidden while this group is shown.
    AutoAlignGroupBoxLiqPhaseOp =
        NamedGroup(AddHeadedGroup(medium, Tr("Stoffdaten der Fluessigkeit"), 7004, cLevel),
                   "AutoAlignGroupBoxLiqPhaseOp");
    AddControls(*this, AutoAlignGroupBoxLiqPhaseOp,
                {{"DisplayPhase", {O::coList, O::coNoValueIcon}},
                 {"PvW1"},
                 {"Pv1"},
                 {"Tv1"},
                 {"Z1"},
                 {"Rho1"},
                 {"Kappa1"},
                 {"ViscosityType", {O::coSwitchGroup}},
                 {"Pc"},
                 {"Tc"}},
                cLevel);
    // StandardConditions, TN0 and PN0 are repeated for the same reason as Pc and Tc above. The
    // items with a trailing 2, such as Z12 and Zn2, occur only in this group.
    AutoAlignGroupBoxGasPhaseOp =
        NamedGroup(AddHeadedGroup(medium, Tr("Stoffdaten des Gases"), 7005, cLevel),
                   "AutoAlignGroupBoxGasPhaseOp");
    AddControls(*this, AutoAlignGroupBoxGasPhaseOp,
                {{"StandardConditions"},
                 {"TN0"},
                 {"PN0"},
                 {"RhoNRiM2", {O::coSwitchGroup, O::coHidden}},
                 {"Z12"},
                 {"Zn2"},
                 {"Pv12"},
                 {"Tv12"}},
                cLevel);
    AddControls(*this, AddHeadedGroup(medium, Tr("Zweiphasenstroemung"), 7005, cLevel),
                {{"EnterAPI520", {O::coList}}, {"rho1Mix"}, {"OmegaS"}, {"cISO"}, {"NISO"}},
                cLevel);

    TAutoAlignGroupBox* disc = AddModulePage(*this, QStringLiteral("cxTabSheetPage2"),
                                             Tr("Berstscheibe"), cPageHelp, cLevel);
    AddControls(*this, AddHeadedGroup(disc, Tr("Auslegung"), 7006, cLevel),
                {{"QmOrQv", {O::coSwitchGroup}},
                 {"QmOrQvMoist", {O::coSwitchGroup, O::coHidden}},
                 {"UseFlowResistanceMethod", {O::coCheckBox}},
                 {"KrG"},
                 {"KrL"},
                 {"MaterialClassRDPipe", {O::coList}},
                 {"ConditionRdPipe", {O::coList}},
                 {"ZetaiRDPipe", {}, nullptr, DZetaRD},
                 {"LRDPipe"},
                 {"kRDPipe"},
                 {"UseSteamEq", {O::coCheckBox}},
                 {"NozzleType", {O::coList}},
                 {"KdG"},
                 {"KdL"},
                 {"DReq"},
                 {"AReq"},
                 {"EnterDi", {O::coSwitchGroup}},
                 {"A0Calc"},
                 {"d0Calc"},
                 {"A0ord0", {O::coSwitchGroup, O::coHidden}},
                 {"QmT"},
                 {"AlphaWCalc"}},
                cLevel);
    AddControls(*this, AddHeadedGroup(disc, Tr("Nebenwerte"), 7007, cLevel),
                {{"FlowType", {O::coNoValueIcon}},
                 {"ReAct"},
                 {"ReRDPipe"},
                 {"LambdaRDPipe"},
                 {"ZetaLRDPipe"},
                 {"DpRD"},
                 {"NetExpansionFactor"},
                 {"KviAct"},
                 {"Ksh"},
                 {"Kn"},
                 {"xacp"},
                 {"Fr"},
                 {"Lw"},
                 {"LA"}},
                cLevel);
    // Five of these fields share DSelectRuptureDisc1. AllValves is created hidden but still
    // carries the dialog.
    AddControls(*this, AddHeadedGroup(disc, Tr("Hersteller"), 7007, cLevel),
                {{"VManufacturer", {}, nullptr, DSelectRuptureDisc1},
                 {"VSeries", {}, nullptr, DSelectRuptureDisc1},
                 {"MDRanges", {O::coList}},
                 {"Tolerances", {O::coList}},
                 {"OnlyFittingValves", {}, nullptr, DSelectRuptureDisc1},
                 {"AllValves", {O::coHidden}, nullptr, DSelectRuptureDisc1},
                 {"VMaterial", {}, nullptr, DSelectRuptureDisc1},
                 {"ValveFromDatabase", {O::coCheckBox}},
                 {"APIMarkedBP"},
                 {"pmin"},
                 {"pmax"},
                 {"tmax"},
                 {"Gas", {O::coCheckBox}},
                 {"Pulsating", {O::coCheckBox}},
                 {"Liquid", {O::coCheckBox}},
                 {"Sanitary", {O::coCheckBox}},
                 {"NonFragmenting", {O::coCheckBox}},
                 {"VacuumResistant", {O::coCheckBox}}},
                cLevel);
    AddControls(*this, AddHeadedGroup(disc, Tr("Berstscheibe"), 7006, cLevel),
                {{"Norm", {O::coList}},
                 {"APIRDType", {O::coList}},
                 {"ISORDType", {O::coList}},
                 {"RDBasicType", {O::coList}},
                 {"MaxOperatingRatio"},
                 {"pOperate"},
                 {"tBurst"},
                 {"APIPosMDR"},
                 {"APINegMDR"},
                 {"ISOPosTolerance"},
                 {"ISONegTolerance"},
                 {"BurstTolerance"},
                 {"SpecBP"},
                 {"MaxRatedBP"},
                 {"MinRatedBP"},
                 {"APIMaxBP"},
                 {"APIMinBP"},
                 {"OperatingRatio"},
                 {"DesignPressure"},
                 {"psp"}},
                cLevel);
    // The five values with a trailing 2 mirror tBurst, SpecBP, MaxRatedBP, MinRatedBP and
    // OperatingRatio of the group above.
    AddControls(*this, AddHeadedGroup(disc, Tr("Temperaturabhaengigkeit"), 7006, cLevel),
                {{"tDependence", {O::coCheckBox}},
                 {"RDMatTDep", {O::coList}},
                 {"tBurst2"},
                 {"SpecBP2"},
                 {"MaxRatedBP2"},
                 {"MinRatedBP2"},
                 {"OperatingRatio2"}},
                cLevel);

    // The indices follow the order of the AddModulePage calls: 0 is the medium, 1 the disc. A page
    // inserted before either of them shifts these numbers.
    cxTabSheet1 = PageControlDialog->widget(0);
    cxTabSheetPage2 = PageControlDialog->widget(1);
    PageControlDialog->setCurrentWidget(cxTabSheet1);
}

void TFormFluvonMainRuptureDiscs::FormCreate() {
    // Has to come first: GetMySCM reads the bound document, and without it the calculation
    // callback below would return without doing anything.
    SetSuperCalcModule(SCMRuptureDiscs1);
    TFormFluvonMain::FormCreate();
    // Applied from the other state, the one-fluid layout is set in full.
    FShowTwoFluids = true;
    // SetShowTwoFluids returns at once when the state is unchanged. The flag starts as false, so
    // without the assignment above this call would do nothing and the liquid and gas groups would
    // stay visible beside the one-fluid groups.
    SetShowTwoFluids(false);
    // The callback captures the window and is set after the initial layout, so a calculation that
    // ends before this point does not switch the groups.
    SCMRuptureDiscs1->AfterLastCalculate = [this](QObject*) {
        SCMRuptureDiscs1AfterLastCalculate();
    };
    DSubstances2->SetHideSol(true);
    UModuleWindowPages::AddToStandardBar(*this, {ActionSelectRuptureDisc});
    // "Berechnen": characteristics, the disc selection, then undo in a group of its own.
    UModuleWindowPages::InsertIntoCalculateMenu(*this, {ActionSelectRuptureDisc});
}

// The cast gives null both when no document is bound and when it is of another class, so callers
// test one condition for both cases.
TSCMRuptureDiscs* TFormFluvonMainRuptureDiscs::GetMySCM() const {
    return qobject_cast<TSCMRuptureDiscs*>(SuperCalcModule());
}

void TFormFluvonMainRuptureDiscs::SetShowTwoFluids(bool Two) {
    // Most calculations leave the fluid state as it was. Returning here spares the realignment of
    // the pages and avoids a visible rebuild after each input.
    if (Two == FShowTwoFluids) return;
    FShowTwoFluids = Two;
    AutoAlignGroupBoxSinglePhaseOp->SetInvisible(Two);
    AutoAlignGroupBoxPropConst->SetInvisible(Two);
    AutoAlignGroupBoxLiqPhaseOp->SetInvisible(!Two);
    AutoAlignGroupBoxGasPhaseOp->SetInvisible(!Two);
    // The pages and the navigation follow the groups now shown.
    AlignPages();
    // The navigation may not exist, in which case only the pages are aligned.
    if (dxNavBarGroups) dxNavBarGroups->RefreshStructure(nullptr, false);
}

void TFormFluvonMainRuptureDiscs::SCMRuptureDiscs1AfterLastCalculate() {
    TSCMRuptureDiscs* scm = GetMySCM();
    if (!scm) return;
    try {
        // Only fsTwoPhaseTwoFluid selects the two-fluid layout; every other state, including other
        // two-phase ones, shows the one-fluid groups. An exception from the document ends here and
        // does not travel back into the calculation that called this handler.
        SetShowTwoFluids(scm->FluidState()->GetSwitchStatus() == fsTwoPhaseTwoFluid);
    } catch (...) {
        // A layout that cannot be refreshed now is refreshed after the next
        // calculation.
    }
}

// Virtual, so a derived window can replace the modal dialog while the enabling and disabling
// around it stays in ActionSelectRuptureDiscExecute.
void TFormFluvonMainRuptureDiscs::ExecuteSelectRuptureDisc(QObject* Sender) {
    DSelectRuptureDisc1->Execute(Sender);
}

void TFormFluvonMainRuptureDiscs::ActionSelectRuptureDiscExecute() {
    // The modal dialog runs its own event loop, so the action could be triggered again while the
    // dialog is open. Disabling it first prevents a second, nested selection.
    ActionSelectRuptureDisc->setEnabled(false);
    // The guard enables the action on every way out, also when the dialog throws. Without it, an
    // exception would leave the action disabled for the rest of the window's life.
    const auto enable = qScopeGuard([this] { ActionSelectRuptureDisc->setEnabled(true); });
    ExecuteSelectRuptureDisc(ActionSelectRuptureDisc);
}
