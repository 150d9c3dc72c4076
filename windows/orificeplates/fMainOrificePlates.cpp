/*
 * Builds and runs the main window for orifice plate calculations, with one page for the medium and
 * the pipe and two alternative pages for the plate, without and with resistors. The constructor
 * adds the document and creates the dialogs, actions and pages around it; FormCreate then binds
 * the document to the window and switches it on. After a calculation, CalcSourceAfterCalculate
 * reads the document's switches and values and from them sets the enabled commands, the active
 * resistor list and the visible pages. The commands work on the same document, fetched through
 * GetMySCM, and open the resistor table or a graph that helps to choose the number of resistors.
 */
#include "windows/orificeplates/fMainOrificePlates.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcValueDialog.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParameters.h"

#include "core/framework/CompCalcLinkSwitches.h"
#include "core/graphs/FShowGraphics.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/throttling/MCMOrificePlates.h"
#include "modules/throttling/SCMOrificePlates.h"
#include "modules/throttling/SCMOrificePlatesTables.h"
#include "modules/throttling/uResistor.h"
#include "shared/dialogs/FQDialogs.h"
#include "windows/ModuleWindowDialogs.h"
#include "windows/orificeplates/fResistorDetailsOP.h"

#include <QAction>
#include <QPointer>
#include <QScopeGuard>
#include <QTabWidget>

#include <memory>

namespace {

// Constructed during static initialisation, when the library is loaded. ClassInfo() builds its
// record on the first call, so the record is complete here whatever the order in which other
// static objects are set up.
const UModuleWindowPages::TWindowClassUnit gUnit(TFormFluvonMainOrificePlates::ClassInfo());

// The literals are read as UTF-8 before the lookup, so this source has to stay in UTF-8 or
// captions with umlauts would no longer match their entries.
QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// A null parameter counts as not available, so the result of CalcParameterByName can be passed in
// without a check of its own. This tests the calculated value; HasValue below tests GetValue()
// instead.
bool Available(const TCalcParameter* P) {
    return P && MathUtil::IsAvail(P->GetCalcValue());
}

// Used by DesignAutoRequired, while the enabling of the calculation commands goes by Available.
// Swapping the two changes when a command is offered, since they read different values of the same
// parameter.
bool HasValue(const TCalcParameter* P) {
    return P && MathUtil::IsAvail(P->GetValue());
}

// The form's detail level: every group and control shows at the high level.
constexpr TEDetailLevel cLevel = dlHigh;
// Label, edit and unit columns of a field (unscaled).
constexpr int32_t cFieldWidth = 700;

} // namespace

TFormFluvonMainOrificePlates::TFormFluvonMainOrificePlates(QWidget* AOwner)
    : TFormFluvonMain(AOwner) {
    setObjectName(QStringLiteral("FormFluvonMainOrificePlates"));
    setWindowTitle(Tr("Lochscheiben"));
    SCMOrificePlates1 =
        UModuleWindowPages::AddDocument<TSCMOrificePlates>(*this, "SCMOrificePlates1");
    // The captions of this window are long ("Konstruktionsbedingte
    // Mindestnennweite der Lochplatte"): its fields give the label more room.
    CalcNumContAllign->SetWidth(cFieldWidth);
    // The order matters: CreatePages hands the dialog pointers to the fields and the action
    // pointers to the button row, so both sets must exist before it runs. CreateDialogs needs only
    // CalcSource and this form.
    CreateDialogs();
    CreateActions();
    CreatePages();
}

// The body of a destructor runs before members and base classes are torn down, so the pages are
// deleted while everything they may still refer to in this form is alive.
TFormFluvonMainOrificePlates::~TFormFluvonMainOrificePlates() {
    UModuleWindowPages::DeletePages(*this);
}

// The record is a function-local static: it is built once, and each call returns the same address,
// which stays valid until static objects are destroyed.
const TClassInfo* TFormFluvonMainOrificePlates::ClassInfo() {
    static const TClassInfo info = UModuleWindowPages::WindowClassInfo<TFormFluvonMainOrificePlates>(
        QStringLiteral("TFormFluvonMainOrificePlates"));
    return &info;
}

// Creates the dialogs that CreatePages later attaches to fields by pointer. The strings are names
// of document parameters and tie a dialog to the values it works on, so renaming a parameter in
// the document means changing it here and in the field lists as well.
void TFormFluvonMainOrificePlates::CreateDialogs() {
    using namespace ModuleWindowDialogs;
    DSubstances1 = NewSubstances1(this, CalcSource);
    // The three dialog members are passed in to be set by this call; nothing else here assigns
    // them, yet CreatePages uses all three.
    NewConcentrations1(this, CalcSource, DConcentration1, DGasConcentration1, DLiqConcentration1);
    DUsePv1 = NewUsePv(this, "DUsePv1", CalcSource, "P1");
    DUseTv1 = NewUseTv(this, "DUseTv1", CalcSource, "T1");
    // Material dialog of the pipe. Its item names map to the parameters without the ending "Res",
    // including the temperature limits tMatMin and tMatMax shown in the pipe group.
    DMaterial1 = NewCalcValueDialog<TDMaterial>(this, "DMaterial1", CalcSource,
                                                {"ExpansionClass", "EN13480No", "EN13480Name"});
    DMaterial1->ItemNames()->SetDefaultSet(dfAll);
    DMaterial1->ItemNames()->SetCondition(QStringLiteral("Condition"));
    DMaterial1->ItemNames()->SetMatName(QStringLiteral("EN13480Name"));
    DMaterial1->ItemNames()->SetMatDINNo(QStringLiteral("EN13480No"));
    DMaterial1->ItemNames()->Settmin(QStringLiteral("tMatMin"));
    DMaterial1->ItemNames()->Settmax(QStringLiteral("tMatMax"));
    // Second material dialog, for the plate. Number and name map to the parameters ending in
    // "Res", so the plate's material is kept apart from the pipe's; "Condition" is the one
    // parameter name that both dialogs share. Both plate pages use this same dialog.
    DMaterial2 = NewCalcValueDialog<TDMaterial>(this, "DMaterial2", CalcSource,
                                                {"EN13480NoRes", "EN13480NameRes"});
    DMaterial2->ItemNames()->SetDefaultSet(dfNone);
    DMaterial2->ItemNames()->SetCondition(QStringLiteral("Condition"));
    DMaterial2->ItemNames()->SetMatName(QStringLiteral("EN13480NameRes"));
    DMaterial2->ItemNames()->SetMatDINNo(QStringLiteral("EN13480NoRes"));
    DMaterial2->SetCaller(mdcOrifice);
    DPipeClass1 = NewPipeClassAll(this, CalcSource, {"PipeClass", "DN", "PN", "PNClass"},
                                  QStringLiteral("PNClass"));
    // One dialog serves the fields of both plate pages, which is enough because HandleTabPages
    // shows only one of these pages at a time.
    DLaDetails1 =
        NewCalcValueDialog<TDLaDetails>(this, "DLaDetails1", CalcSource, {"LA", "Lpi", "Rr"});
    DLaDetails1->SetLaName(QStringLiteral("LA"));
}

// The local helper creates an action and wires it up. Caption and hint are translated, while the
// object name and the "Category" property are stored as given and can serve as fixed keys in any
// language.
void TFormFluvonMainOrificePlates::CreateActions() {
    auto add = [this](const char* Name, const char* Category, const char* Caption,
                      const char* Hint, void (TFormFluvonMainOrificePlates::*Execute)()) {
        auto* action = new QAction(Tr(Caption), this);
        action->setObjectName(QString::fromLatin1(Name));
        action->setToolTip(Tr(Hint));
        action->setProperty("Category", QString::fromUtf8(Category));
        // The member pointer is captured by value because the helper's parameters are gone by the
        // time the action fires. Passing the form as context ends the connection when the form is
        // destroyed.
        connect(action, &QAction::triggered, this, [this, Execute] { (this->*Execute)(); });
        return action;
    };
    // Nothing here disables the new actions, so they start enabled, as is the default of QAction,
    // until CalcSourceAfterCalculate sets their state from the document.
    ActionCalcNRes = add("ActionCalcNRes", "Berechnen", "Widerstandszahl",
                         "Anzahl der Widerstaende vorschlagen",
                         &TFormFluvonMainOrificePlates::ActionCalcNResExecute);
    ActionResOptimization = add("ActionResOptimization", "Berechnen", "Grafische Optimierung",
                                "Grafische Optimierung der Widerstandsstruktur",
                                &TFormFluvonMainOrificePlates::ActionResOptimizationExecute);
    ActionShowResistors = add("ActionShowResistors", "Ansicht", "Widerstandstabelle",
                              "Anzeige der einzelnen Widerstaende",
                              &TFormFluvonMainOrificePlates::ActionShowResistorsExecute);
}

// Adds the three pages in a fixed order that the last lines of this method rely on. The two plate
// pages repeat a number of parameters, such as OPType, D and EPlate: the fields are separate, but
// they name the same value of the one document.
void TFormFluvonMainOrificePlates::CreatePages() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    TAutoAlignGroupBox* medium =
        AddModulePage(*this, QStringLiteral("cxTabSheetMedium"), Tr("Medium und Rohrleitung"),
                      1001, cLevel);
    AddControls(*this, AddHeadedGroup(medium, Tr("Berechnungskopf"), 2002, cLevel),
                {{"Identifier"},
                 {"Author"},
                 {"WhenCreated", {O::coReadOnlyEdit, O::coSameRow}},
                 {"Revisor"},
                 {"WhenModified", {O::coReadOnlyEdit, O::coSameRow}}},
                cLevel);
    AddControls(
        *this, AddHeadedGroup(medium, Tr("Auswahl und Zustand des Mediums"), 2003, cLevel),
        {{"Fluidname", {}, nullptr, DSubstances1},
         {"Concentration", {}, nullptr, DConcentration1},
         {"GasMixture", {}, nullptr, DGasConcentration1},
         {"LiqMixture", {}, nullptr, DLiqConcentration1},
         {"xConc", {O::coDigits11}},
         {"SaturatedPhase", {O::coList}},
         {"Phase", {O::coList}},
         {"DisplayPhase", {O::coList, O::coNoValueIcon}},
         {"PulpeType", {O::coList}},
         {"LiqMedium"},
         {"GasMedium", {O::coList}},
         {"StandardConditions"},
         {"TN0"},
         {"PN0"},
         {"RhoNL"},
         {"HumidityType", {O::coList}},
         {"FF"},
         {"FnF"},
         {"FnTr"},
         {"XSpec"},
         {"PhiRel"},
         {"Zn"},
         {"RhoNRiM", {O::coSwitchGroup, O::coHidden}},
         {"Pc"},
         {"Tc"},
         {"DissolvedGas", {O::coCheckBox}},
         {"ChangePhase", {O::coCheckBox}},
         {"UseExtFluid", {O::coCheckBox, O::coSameRow}}},
        cLevel);
    AddControls(*this, AddHeadedGroup(medium, Tr("Stoffdaten im Eingang"), 2004, cLevel),
                {{"T1", {}, nullptr, DUseTv1},
                 {"P1", {}, nullptr, DUsePv1},
                 {"PvW1"},
                 {"pv1"},
                 {"Tv1"},
                 {"z1"},
                 {"rho1"},
                 {"kappa1"},
                 {"CStar"},
                 {"Cf"},
                 {"ViscosityType", {O::coSwitchGroup}, nullptr, nullptr,
                  u"Auswahl Typ der Viskositaet"}},
                cLevel);
    AddControls(*this, AddHeadedGroup(medium, Tr("Rohrleitung"), 12007, cLevel),
                {{"NormInput", {O::coHidden}},
                 {"EN13480No", {}, nullptr, DMaterial1},
                 {"EN13480Name", {}, nullptr, DMaterial1},
                 {"Material"},
                 {"ExpansionClass", {O::coHidden}, nullptr, DMaterial1},
                 {"EnterDi", {O::coSwitchGroup}},
                 {"Alpha"},
                 {"cM"},
                 {"rhoM"},
                 {"tMatMax"},
                 {"tMatMin"},
                 {"pmaxPN", {O::coDigits11}}},
                cLevel);

    // Both plate pages need this group, and a widget can have only one parent, so the lambda
    // builds a separate set of fields for each page. A change to the list therefore reaches both
    // pages.
    const auto material = [this](TCustomAutoAlignGroupBox* Page) {
        AddControls(*this, AddHeadedGroup(Page, Tr("Werkstoff"), 0, cLevel),
                    {{"NormInputRes", {O::coHidden}},
                     {"EN13480NoRes", {}, nullptr, DMaterial2},
                     {"EN13480NameRes", {}, nullptr, DMaterial2},
                     {"MaterialRes"},
                     {"ExpansionClassRes", {O::coHidden}},
                     {"AlphaRes"},
                     {"StMax"},
                     {"Rp02"},
                     {"Rp10"},
                     {"EM"},
                     {"tMatMaxRes"},
                     {"tMatMinRes"}},
                    cLevel);
    };

    TAutoAlignGroupBox* single = AddModulePage(*this, QStringLiteral("cxTabSheetOrifice"),
                                               Tr("Lochscheibe"), 1001, cLevel);
    AddControls(*this, AddHeadedGroup(single, Tr("Lochscheibe"), 12008, cLevel),
                {{"OPPackage", {O::coDigits11}},
                 {"Approach"},
                 {"OPType"},
                 {"BoreType", {O::coList}},
                 {"Taps", {O::coDigits11}},
                 {"eCyl"},
                 {"EPlate"},
                 {"sMinAct"},
                 {"dpMax"},
                 {"sMin"},
                 {"AlphaO", {}, "AlphaKnown"},
                 {"C", {}, "CKnown"}},
                cLevel);
    material(single);
    AddControls(*this, AddHeadedGroup(single, Tr("Betriebsdaten"), 12009, cLevel),
                {{"TheoreticalDpc", {O::coCheckBox}},
                 {"SafetyRelevant", {O::coCheckBox, O::coSameRow}},
                 {"WhatToCalculate", {O::coList}},
                 {"nBores", {O::coInteger}},
                 {"DwOrDp", {O::coSwitchGroup}},
                 {"D"},
                 {"dk", {}, "Drainhole"},
                 {"QmOrQvMoist", {O::coSwitchGroup, O::coHidden}},
                 {"QmOrQv", {O::coSwitchGroup}},
                 {"Dpc"},
                 {"qmc"},
                 {"FlowType", {O::coNoValueIcon}},
                 {"FlowState", {O::coNoValueIcon}}},
                cLevel);
    AddControls(*this, AddHeadedGroup(single, Tr("Berechnete Nebenwerte"), 12010, cLevel),
                {{"Lpi", {}, nullptr, DLaDetails1},
                 {"dLaIso"},
                 {"La", {}, nullptr, DLaDetails1},
                 {"aRes"},
                 {"DNRes"},
                 {"betaT"},
                 {"Re"},
                 {"ReD"},
                 {"Epsilon"},
                 {"Pvc"},
                 {"Tvc"},
                 {"Dit"},
                 {"Dt"},
                 {"ViscosityCorrection", {O::coCheckBox, O::coHidden}},
                 {"up"},
                 {"u2"},
                 {"uo"},
                 {"FR"},
                 {"P"},
                 {"XT"},
                 {"Kv"},
                 {"Fl2"},
                 {"XTV"},
                 {"Z"},
                 {"FdV"}},
                cLevel);
    AddControls(*this, AddHeadedGroup(single, Tr("Stoffdaten im Austritt"), 2004, cLevel),
                {{"xFG", {O::coDigits11}},
                 {"t2"},
                 {"p2"},
                 {"pv2"},
                 {"Z2"},
                 {"rho2", {O::coDigits11}},
                 {"rho2Star", {O::coDigits11}},
                 {"cf2", {O::coDigits11}},
                 {"MaDN", {O::coDigits11}}},
                cLevel);

    // Carries the same caption as the page before it. Since HandleTabPages shows either one or the
    // other, the user sees a single tab of that name whose content follows the resistor switch.
    TAutoAlignGroupBox* multi = AddModulePage(*this, QStringLiteral("cxTabSheetMultiStage"),
                                              Tr("Lochscheibe"), 1001, cLevel);
    TAutoAlignGroupBox* structure = AddHeadedGroup(multi, Tr("Lochscheibe"), 12008, cLevel);
    AddControls(*this, structure,
                {{"OPPackage"},
                 {"OPType"},
                 {"BoreType", {O::coList}},
                 {"ResistorCalcKind"},
                 {"ResistorType"},
                 {"TheoreticalDpc", {O::coCheckBox}},
                 {"SafetyRelevant", {O::coCheckBox, O::coSameRow}},
                 {"DwOrDp", {O::coSwitchGroup}},
                 {"QmOrQvMoist", {O::coSwitchGroup, O::coHidden}},
                 {"QmOrQv", {O::coSwitchGroup}},
                 {"NRes", {O::coInteger}},
                 {"D"},
                 {"eCyl"},
                 {"EPlate"},
                 {"sMinAct"}},
                cLevel);
    AddActionButtons(structure, {ActionCalcNRes, ActionResOptimization, ActionShowResistors},
                     169);
    material(multi);
    TAutoAlignGroupBox* details = AddHeadedGroup(multi, Tr("Details"), 0, cLevel, false);
    AddControls(*this, details,
                {{"ARes"},
                 {"NBores", {O::coInteger}},
                 {"DNRes"},
                 {"MaSug"},
                 {"DNResMa"},
                 {"DNResSel"},
                 {"Lpi", {}, nullptr, DLaDetails1},
                 {"dLaIso"},
                 {"LA", {}, nullptr, DLaDetails1},
                 {"xRes"},
                 {"FlowState", {O::coNoValueIcon}},
                 {"kvRes"},
                 {"P"}},
                cLevel);
    // The two resistor lists only print: they take no room on the page.
    DescriptionListViewLiquid1 = new tDescriptionListViewLiquidOP(this);
    // Both lists are set up alike; they differ in the phase they are meant for. FormCreate gives
    // them their print handler, and CalcSourceAfterCalculate decides which of them is active.
    DescriptionListViewLiquid1->setObjectName(QStringLiteral("DescriptionListViewLiquid1"));
    DescriptionListViewLiquid1->SetCalcSource(CalcSource);
    DescriptionListViewGas1 = new tDescriptionListViewGasOP(this);
    DescriptionListViewGas1->setObjectName(QStringLiteral("DescriptionListViewGas1"));
    DescriptionListViewGas1->SetCalcSource(CalcSource);
    AddControls(*this, AddHeadedGroup(multi, Tr("Stoffdaten im Austritt"), 2004, cLevel),
                {{"xFG", {O::coDigits11}},
                 {"t2"},
                 {"p2"},
                 {"pv2"},
                 {"Z2"},
                 {"rho2", {O::coDigits11}},
                 {"rho2Star", {O::coDigits11}},
                 {"cf2", {O::coDigits11}},
                 {"u2"},
                 {"MaDN", {O::coDigits11}}},
                cLevel);

    // The indices hold only while these are the first three pages and are added in the order
    // above: medium 0, plate without resistors 1, plate with resistors 2. A page inserted ahead of
    // them would make HandleTabPages show and hide the wrong ones.
    cxTabSheetMedium = PageControlDialog->widget(0);
    cxTabSheetOrifice = PageControlDialog->widget(1);
    cxTabSheetMultiStage = PageControlDialog->widget(2);
    PageControlDialog->setCurrentWidget(cxTabSheetMedium);
}

// The document is bound before the base steps run, so that whatever they trigger, including
// overrides here that call GetMySCM, finds it. It is switched on only after those steps.
void TFormFluvonMainOrificePlates::FormCreate() {
    SetSuperCalcModule(SCMOrificePlates1);
    TFormFluvonMain::FormCreate();
    // Switched on, the document's modules calculate what the window shows:
    // the medium's properties, the flow and the bore. Left off, only the
    // main module's own sums came out and every other input stayed missing.
    SCMOrificePlates1->SetActive(true);
    // The casts give both lists one common pointer type, which the braced list of the loop needs.
    for (tDescriptionListViewResistor* list :
         {static_cast<tDescriptionListViewResistor*>(DescriptionListViewLiquid1),
          static_cast<tDescriptionListViewResistor*>(DescriptionListViewGas1)}) {
        list->OnBeforePrint = [this](QObject* Sender) { DLVOnBeforePrint(Sender); };
        // Index 0 prints the title without an operating point.
        list->SetIndex(0);
    }
}

// qobject_cast yields null both when no document is set and when it is of another class, so
// callers have one null check for the two cases.
TSCMOrificePlates* TFormFluvonMainOrificePlates::GetMySCM() const {
    return qobject_cast<TSCMOrificePlates*>(SuperCalcModule());
}

// Shows the plate page that fits the document and leaves the page list holding visible pages only.
// Without a document of this class the pages keep their visibility and only the list is refreshed.
void TFormFluvonMainOrificePlates::HandleTabPages() {
    TFQMainFormPageList& pages = *PageList();
    pages.Refresh(PageControlDialog, NavBar(), {roVisibleOnly});
    if (const TSCMOrificePlates* scm = GetMySCM()) {
        // This one switch picks the page: checked shows the page with resistors, unchecked the
        // page without, so the two are never set visible together.
        const bool multiStage = scm->MCMOrificePlates1()->UseResistors()->GetChecked();
        // A hidden page is in the list of all pages only.
        pages.Refresh(PageControlDialog, NavBar());
        pages.SetPageVisible(cxTabSheetMultiStage, multiStage);
        pages.SetPageVisible(cxTabSheetOrifice, !multiStage);
        pages.Refresh(PageControlDialog, NavBar(), {roVisibleOnly});
        // The change above can hide the page the user is on. Example: the plate page without
        // resistors is open and the resistor switch gets checked; that page is now hidden, the
        // first test below fails, and the page with resistors is opened instead. A user on the
        // medium page stays there.
        QWidget* active = PageControlDialog->currentWidget();
        if (!pages.GetPageVisible(active)) {
            QWidget* next = pages.GetPageVisible(cxTabSheetOrifice)      ? cxTabSheetOrifice
                            : pages.GetPageVisible(cxTabSheetMultiStage) ? cxTabSheetMultiStage
                                                                         : cxTabSheetMedium;
            PageControlDialog->setCurrentWidget(next);
        }
    }
    pages.Refresh(PageControlDialog, NavBar(), {roVisibleOnly});
}

// Tells whether the stages cannot be listed until a calculation in automatic design mode has been
// run. That holds when another mode is set and p2 has no value although P1, T1, Qm and Rho1 all
// have one. If one of those four is missing, the result is false, because the input itself is
// still incomplete; in automatic design mode it is false as well.
bool TFormFluvonMainOrificePlates::DesignAutoRequired() const {
    const TSCMOrificePlates* scm = GetMySCM();
    if (!scm) return false;
    TMCMOrificePlates* m = scm->MCMOrificePlates1();
    return m->ResistorCalcKind()->GetSwitchStatus() != rkDesignAuto &&
           !HasValue(scm->CalcParameterByName(QStringLiteral("p2"))) && HasValue(m->P1()) &&
           HasValue(m->T1()) && HasValue(m->Qm()) && HasValue(m->Rho1());
}

// Brings commands, lists and pages in line with the new results. The base step and the page update
// also run when there is no document of this class; only the part that reads it is left out.
void TFormFluvonMainOrificePlates::CalcSourceAfterCalculate() {
    if (TSCMOrificePlates* scm = GetMySCM()) {
        TMCMOrificePlates* m = scm->MCMOrificePlates1();
        const TCalcItem* selected = m->DNResSel();
        // Suggesting a number of resistors needs the resistor switch, automatic design mode and
        // calculated values for P1 and p2. The last condition blocks the command only if DNResSel
        // is both utilized and marked as a trouble maker; while it is not utilized, its mark is
        // ignored.
        const bool calcNRes = m->UseResistors()->GetChecked() &&
                              m->ResistorCalcKind()->GetSwitchStatus() == rkDesignAuto &&
                              Available(m->P1()) &&
                              Available(scm->CalcParameterByName(QStringLiteral("p2"))) &&
                              (!selected->GetUtilized() || !selected->GetTroubleMaker());
        ActionCalcNRes->setEnabled(calcNRes);
        // The graph is set up for La, so the optimisation needs a calculated value of it on top of
        // the conditions for the suggestion.
        ActionResOptimization->setEnabled(calcNRes && Available(m->La()));
        // A null pointer and an empty list both mean that there are no stages to show or print.
        const std::vector<tAResistor>* stages = scm->GetResistorList(0);
        const bool haveStages = stages && !stages->empty();
        // The command also stays enabled without stages when DesignAutoRequired is true.
        // Triggering it then brings up the message that says which calculation to run first, which
        // a disabled command could not do.
        ActionShowResistors->setEnabled(haveStages || DesignAutoRequired());
        const auto phase = TEPhase(m->Phase()->GetSwitchStatus());
        // At most one list is active: this one for vapour and the two gas phases, the other for
        // liquid. With no stages, or in another phase, both are off, so no empty or unsuitable
        // table is marked for printing.
        DescriptionListViewGas1->SetActive(haveStages &&
                                           (phase == phVapour || phase == phGas ||
                                            phase == phGasOp));
        DescriptionListViewLiquid1->SetActive(haveStages && phase == phLiquid);
    }
    TFormFluvonMain::CalcSourceAfterCalculate();
    HandleTabPages();
}

// Runs the dialog modally and returns only once it is closed, so the caller can keep the form on
// its stack and lend it pointers into the document.
int TFormFluvonMainOrificePlates::ExecuteResistorDetails(TFormResistorDetailsOP& Form) {
    return Form.exec();
}

void TFormFluvonMainOrificePlates::ShowOptimizationGraph(TFormShowGraphics& Form) {
    Form.ShowAndScreenPos();
}

// The table opens after the calculation whatever its outcome. Without a document of this class
// nothing is shown, as the second call returns early too.
void TFormFluvonMainOrificePlates::ActionCalcNResExecute() {
    if (TSCMOrificePlates* scm = GetMySCM()) scm->DoNResCalculation();
    ActionShowResistorsExecute();
}

void TFormFluvonMainOrificePlates::ActionShowResistorsExecute() {
    // Disabled before the modal dialog opens, so that a second click does not nest another one.
    // The guard enables the action again on each way out, including the early returns and an
    // exception.
    ActionShowResistors->setEnabled(false);
    const auto enable = qScopeGuard([this] { ActionShowResistors->setEnabled(true); });
    TSCMOrificePlates* scm = GetMySCM();
    if (!scm) return;
    // Has to come before the check and the reads below, so that they work on the posted input and
    // not on the state before it.
    PostChanges();
    if (DesignAutoRequired()) {
        YRKComCtrls::YRKMessageDlg(
            Tr("Fuehren Sie bitte zuerst eine Widerstandsberechnung im Modus \"Auslegung "
               "(Automatik)\" durch"),
            mtInformation, {mbOK}, 0);
        return;
    }
    TMCMOrificePlates* m = scm->MCMOrificePlates1();
    TFormResistorDetailsOP form(this);
    // Anything but liquid takes the gas list here, including phases for which
    // CalcSourceAfterCalculate leaves both lists inactive, so the dialog is always given a list.
    tDescriptionListViewResistor* list =
        m->Phase()->GetSwitchStatus() == phLiquid
            ? static_cast<tDescriptionListViewResistor*>(DescriptionListViewLiquid1)
            : static_cast<tDescriptionListViewResistor*>(DescriptionListViewGas1);
    list->SetResistorType(teResistorType(m->ResistorType()->GetSwitchStatus()));
    const std::vector<tAResistor>* stages = scm->GetResistorList(0);
    // The form gets the addresses of the document's own lists, not copies, so the document must
    // outlive it; the modal call below ensures that this method does not return before the dialog
    // is closed. A missing stage list is passed as a count of 0.
    form.InitResistors(scm, 1, TEResistorCalcKind(m->ResistorCalcKind()->GetSwitchStatus()),
                       &scm->GetResistorKvList(), &scm->GetResistorDList(),
                       &scm->GetResistorNList(), &scm->GetResistorP1List(),
                       &scm->GetResistorDNList(), scm->Identifier()->GetText(), list,
                       stages ? int32_t(stages->size()) : 0, 0, m->Kv()->GetShortCaption());
    ExecuteResistorDetails(form);
}

// Works out axes and ranges only and shows nothing, so the plan can be examined without a window.
// Without a document it returns a default-constructed plan.
TResOptimizationGraph TFormFluvonMainOrificePlates::ResOptimizationGraph() const {
    TResOptimizationGraph graph;
    const TSCMOrificePlates* scm = GetMySCM();
    if (!scm) return graph;
    TMCMOrificePlates* m = scm->MCMOrificePlates1();
    const int32_t guess = scm->GuessNRes();
    // For a silencer two quantities vary: D runs along X and each curve stands for one number of
    // resistors. The other plate types have a single curve over the number of resistors.
    if (m->OPType()->GetSwitchStatus() == otSilencer) {
        constexpr int32_t points = 18;
        graph.UseZAxis = true;
        graph.XParameter = m->D()->Name();
        graph.ZParameter = m->NRes()->Name();
        graph.MaxCurves = 4;
        graph.MaxPoints = points;
        graph.XMin = 3;
        // With 18 points this gives 3 + 18 - 1 = 20, so the range 3 to 20 has one point for each
        // whole number. Changing the number of points moves the upper end with it.
        graph.XMax = 3 + points - 1;
        graph.ZMin = guess;
        // Four whole numbers starting at the guess, matching the four curves above: a guess of 5
        // gives curves for 5, 6, 7 and 8. MaxCurves has to change together with this offset.
        graph.ZMax = guess + 3;
    } else {
        graph.XParameter = m->NRes()->Name();
        graph.MaxPoints = 35;
        graph.XMin = 1;
        // The range starts at one resistor and ends three above the guess: a guess of 5 gives 1 to
        // 8. The 35 points allow one for each whole number up to a guess of 32.
        graph.XMax = guess + 3;
    }
    return graph;
}

// Carries the plan from ResOptimizationGraph over to a graph window. The document is checked
// before the plan is made, so the default plan for a missing document is never shown.
void TFormFluvonMainOrificePlates::ActionResOptimizationExecute() {
    ActionResOptimization->setEnabled(false);
    const auto enable = qScopeGuard([this] { ActionResOptimization->setEnabled(true); });
    TSCMOrificePlates* scm = GetMySCM();
    if (!scm) return;
    const TResOptimizationGraph plan = ResOptimizationGraph();
    // Released unless it is shown: a shown graph window lives on by itself.
    auto form = std::make_unique<TFormShowGraphics>(this);
    form->SetAutomatic(false);
    form->SetUseZAxis(plan.UseZAxis);
    form->InitParameters(CalcSource, scm->MCMOrificePlates1()->La(), true);
    form->RefreshParameterList();
    form->SetXParameterName(plan.XParameter);
    // The Z name, the number of curves and the Z limits are passed on only if the plan uses that
    // axis; otherwise the form keeps its own settings for them.
    if (plan.UseZAxis) {
        form->SetZParameterName(plan.ZParameter);
        form->SetMaxNoOfCurves(plan.MaxCurves);
    }
    form->SetMaxNoOfPoints(plan.MaxPoints);
    form->SetXmin(plan.XMin);
    form->SetXMax(plan.XMax);
    if (plan.UseZAxis) {
        form->SetZmin(plan.ZMin);
        form->SetZmax(plan.ZMax);
    }
    ShowOptimizationGraph(*form);
    // Ownership is given up only after the window has been shown. If a step before this throws,
    // the unique_ptr still deletes the form.
    form.release();
}

// Called through OnBeforePrint of both lists. It fetches the caption and the resistor type at
// print time because a list can be printed without the resistor table having been opened, and the
// switch may have changed since the table last set the type. A sender of another class or a
// missing document leaves the list as it is.
void TFormFluvonMainOrificePlates::DLVOnBeforePrint(QObject* Sender) {
    auto* list = qobject_cast<tDescriptionListViewResistor*>(Sender);
    const TSCMOrificePlates* scm = GetMySCM();
    if (!list || !scm) return;
    TMCMOrificePlates* m = scm->MCMOrificePlates1();
    list->SetKvCaption(m->Kv()->GetShortCaption());
    list->SetResistorType(teResistorType(m->ResistorType()->GetSwitchStatus()));
}
