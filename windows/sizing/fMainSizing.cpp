/*
 * Builds the sizing window: one document, a set of input dialogs and a single page of headed
 * groups for medium, pipe, operating data and results. The constructor creates them in dependency
 * order, and FormCreate later binds the document and runs the base steps. From then on, finished
 * calculations and detail-level changes in the pipe controls all lead to TPRefresh, which keeps
 * the diameter item at the low detail level while the diameter is the quantity being calculated.
 */
#include "windows/sizing/fMainSizing.h"

#include "base/declarations/FQExceptions.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/AAGroupBoxMultiSwitch.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/sizing/SCMSizing.h"
#include "shared/dialogs/FQDialogs.h"
#include "windows/ModuleWindowDialogs.h"

#include <QTabWidget>

namespace {

// Constructed during static initialisation. ClassInfo holds its record in a function-local static,
// so the record is built on this first call and does not depend on the initialisation order of
// other source files.
const UModuleWindowPages::TWindowClassUnit gUnit(TFormFluvonMainSizing::ClassInfo());

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// The form's detail level: every group and control shows at the low level.
constexpr TEDetailLevel cLevel = dlLow;
// Label, edit and unit columns of a field (unscaled).
constexpr int32_t cFieldWidth = 700;

} // namespace

// The order matters: CreatePage hands the dialog pointers to the controls by value, so
// CreateDialogs has to have set them first. The document is only stored here; it becomes the
// window's current one in FormCreate.
TFormFluvonMainSizing::TFormFluvonMainSizing(QWidget* AOwner) : TFormFluvonMain(AOwner) {
    setObjectName(QStringLiteral("FormFluvonMainSizing"));
    setWindowTitle(Tr("Dimensionierung"));
    SCMSizing = UModuleWindowPages::AddDocument<TSCMSizing>(*this, "SCMSizing");
    UModuleWindowPages::SetFieldWidthWithSwitches(*this, cFieldWidth);
    CreateDialogs();
    CreatePage();
}

// Runs before the base destructor, so the pages go while this class's members still exist. The
// detail-level handlers capture the bare this pointer and rely on that.
TFormFluvonMainSizing::~TFormFluvonMainSizing() {
    UModuleWindowPages::DeletePages(*this);
}

// Every call returns the address of the same static record, so callers may keep the pointer and
// must not delete it.
const TClassInfo* TFormFluvonMainSizing::ClassInfo() {
    static const TClassInfo info = UModuleWindowPages::WindowClassInfo<TFormFluvonMainSizing>(
        QStringLiteral("TFormFluvonMainSizing"));
    return &info;
}

void TFormFluvonMainSizing::CreateDialogs() {
    using namespace ModuleWindowDialogs;
    DSubstances1 = NewSubstances1(this, CalcSource);
    // One call serves three dialogs: the member pointers are passed in as arguments instead of
    // being assigned from a result.
    NewConcentrations1(this, CalcSource, DConcentration1, DGasConcentration1, DLiqConcentration1);
    DUseTv1 = NewUseTv(this, "DUseTv1", CalcSource, "T1");
    DUsePv1 = NewUsePv(this, "DUsePv1", CalcSource, "P1");
    DPipeClass1 = NewPipeClassAll(this, CalcSource, {"DN", "PNClass", "PipeClass", "PN"},
                                  QStringLiteral("PNclass"));
    DMaterial1 = NewCalcValueDialog<TDMaterial>(this, "DMaterial1", CalcSource,
                                                {"EN13480No", "EN13480Name"});
    DMaterial1->ItemNames()->SetDefaultSet(dfNoPipe);
}

// Adds the groups in the order in which they are to follow each other on the page. Each entry
// names a calculation item, then optionally its display options and the dialog that belongs to it.
void TFormFluvonMainSizing::CreatePage() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    TAutoAlignGroupBox* main =
        AddModulePage(*this, QStringLiteral("cxTabSheet1"), Tr("Dimensionierung"), 6001, cLevel);
    AutoAlignGroupBoxMain = main;
    AddCalculationHeader(*this, main, 6002, cLevel);
    AddControls(*this, AddHeadedGroup(main, Tr("Auswahl und Zustand des Mediums"), 6003, cLevel),
                {{"Fluidname", {}, nullptr, DSubstances1},
                 {"Concentration", {}, nullptr, DConcentration1},
                 {"GasMixture", {}, nullptr, DGasConcentration1},
                 {"LiqMixture", {}, nullptr, DLiqConcentration1},
                 {"xConc", {O::coDigits11}},
                 {"SaturatedPhase", {O::coList}},
                 {"Phase", {O::coList}},
                 {"DisplayPhase", {O::coList, O::coNoValueIcon}},
                 {"GasMedium", {O::coList}},
                 {"LiqMedium"},
                 {"StandardConditions"},
                 {"TN0"},
                 {"PN0"},
                 {"HumidityType", {O::coList}},
                 {"PulpeType", {O::coList}},
                 {"FF"},
                 {"FnF"},
                 {"FnTr"},
                 {"XSpec"},
                 {"PhiRel"},
                 {"RhoNL"},
                 {"Zn"},
                 {"RhoNRiM", {O::coSwitchGroup, O::coHidden}},
                 {"Tc"},
                 {"Pc"},
                 {"ChangePhase", {O::coCheckBox}},
                 {"UseExtFluid", {O::coCheckBox, O::coSameRow}}},
                cLevel);
    AutoAlignGroupBoxRohrleitung = AddHeadedGroup(main, Tr("Rohrleitung"), 6006, cLevel);
    AutoAlignGroupBoxRohrleitung->setObjectName(QStringLiteral("AutoAlignGroupBoxRohrleitung"));
    // The returned list is read by position further down, so the order of these entries is part of
    // the code's logic, not only of the layout.
    const QList<QWidget*> pipe = AddControls(*this, AutoAlignGroupBoxRohrleitung,
                                             {{"EN13480No", {}, nullptr, DMaterial1},
                                              {"EN13480Name", {}, nullptr, DMaterial1},
                                              {"SZWhatToCalc", {O::coList}},
                                              {"EnterCf", {O::coSwitchGroup}},
                                              {"L"},
                                              {"EnterDi", {O::coSwitchGroup}},
                                              {"tMatMax"},
                                              {"tMatMin"}},
                                             cLevel);
    // Counting from zero, EN13480No is 0, EN13480Name 1, SZWhatToCalc 2, EnterCf 3, L 4 and
    // EnterDi 5. Inserting or removing an entry before EnterDi means changing this index.
    // QList::value gives a null pointer when the index is out of range, and qobject_cast gives
    // null for null or for another class, so either mistake ends in the exception below.
    MultiSwitchGroupBoxEnterDi = qobject_cast<TMultiSwitchGroupBox*>(pipe.value(5));
    if (!MultiSwitchGroupBoxEnterDi)
        throw EFQInternal(QStringLiteral("TFormFluvonMainSizing: EnterDi is no choice"));
    MultiSwitchGroupBoxEnterDi->setObjectName(QStringLiteral("MultiSwitchGroupBoxEnterDi"));
    // Both handlers ignore the sender and the levels passed to them; TPRefresh reads the state it
    // needs from the document itself.
    AutoAlignGroupBoxRohrleitung->OnDetailLevelChange = [this](QObject*, TEDetailLevel,
                                                               TEDetailLevel) {
        AutoAlignGroupBoxRohrleitungDetailLevelChange();
    };
    MultiSwitchGroupBoxEnterDi->OnDetailLevelChange = [this](QObject*, TEDetailLevel,
                                                             TEDetailLevel) {
        MultiSwitchGroupBoxEnterDiDetailLevelChange();
    };
    AddControls(*this, AddHeadedGroup(main, Tr("Betriebsdaten"), 6004, cLevel),
                {{"T1", {}, nullptr, DUseTv1},
                 {"P1", {}, nullptr, DUsePv1},
                 {"PvW1"},
                 {"Pv1"},
                 {"Tv1"},
                 {"Z1"},
                 {"Rho1"},
                 {"Cf"},
                 {"U"},
                 {"QmOrQvMoist", {O::coSwitchGroup, O::coHidden}},
                 {"QmOrQv", {O::coSwitchGroup}}},
                cLevel);
    AddControls(*this, AddHeadedGroup(main, Tr("Ergebnisse"), 6008, cLevel),
                {{"A"}, {"Am"}, {"Vs"}, {"Vg"}, {"DpJ"}, {"TR"}}, cLevel);

    // The tab is fetched by position, so the sizing page has to be the first one in
    // PageControlDialog.
    cxTabSheet1 = PageControlDialog->widget(0);
    PageControlDialog->setCurrentWidget(cxTabSheet1);
}

// The document is set before the base steps run, so that they already find it as the window's
// current one.
void TFormFluvonMainSizing::FormCreate() {
    SetSuperCalcModule(SCMSizing);
    TFormFluvonMain::FormCreate();
}

// Falls back to the window's own document when the current one is missing or of another class, for
// instance before FormCreate has set it.
TSCMSizing* TFormFluvonMainSizing::GetMySCMSizing() const {
    auto* current = qobject_cast<TSCMSizing*>(SuperCalcModule());
    return current ? current : SCMSizing;
}

// Acts only when SZWhatToCalc stands at szwtcDi. With any other choice, or when the document, the
// switch or the item DiP is missing, it returns without changing anything. It only ever sets the
// low level and restores no earlier one, so repeated calls lead to the same result.
void TFormFluvonMainSizing::TPRefresh() {
    TSCMSizing* scm = GetMySCMSizing();
    if (!scm) return;
    const TCalcListSwitch* what = scm->SZWhatToCalc();
    if (!what || what->GetSwitchStatus() != szwtcDi) return;
    if (TCalcItem* diameter = scm->CalcItemByName(QStringLiteral("DiP")))
        diameter->SetDetailLevel(dlLow);
}

// The detail level is set before the base handling, so that the base already works with the
// adjusted diameter item.
void TFormFluvonMainSizing::CalcSourceAfterCalculate() {
    TPRefresh();
    TFormFluvonMain::CalcSourceAfterCalculate();
}

// A level change of the whole pipe group can affect the diameter too, so the rule is applied again
// here.
void TFormFluvonMainSizing::AutoAlignGroupBoxRohrleitungDetailLevelChange() {
    TPRefresh();
}

void TFormFluvonMainSizing::MultiSwitchGroupBoxEnterDiDetailLevelChange() {
    TPRefresh();
}
