#include "windows/wallthickness/fMainWallThickness.h"

#include "base/declarations/BasicDecl.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UFQMainFormPageList.h"
#include "core/windows/UModuleWindowPages.h"
#include "core/windows/YRKNavBar.h"
#include "modules/wallthickness/SCMWallThickness.h"
#include "shared/dialogs/FQDialogs.h"

#include <QTabWidget>

namespace {

const UModuleWindowPages::TWindowClassUnit gUnit(TFormFluvonMainWallThickness::ClassInfo());

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// Every group and field is shown at the high detail level.
constexpr TEDetailLevel cLevel = dlHigh;
// Label, edit and unit columns of a field (unscaled): the captions of the
// bend's stresses and of the solution annealing are long.
constexpr int32_t cFieldWidth = 640;
constexpr int32_t cInputsHelp = 3004;

} // namespace

TFormFluvonMainWallThickness::TFormFluvonMainWallThickness(QWidget* AOwner)
    : TFormFluvonMain(AOwner) {
    setObjectName(QStringLiteral("FormFluvonMainWallThickness"));
    setWindowTitle(Tr("Rohrwanddicke"));
    SCMWallThickness =
        UModuleWindowPages::AddDocument<TSCMWallThickness>(*this, "SCMWallThickness");
    CalcNumContAllign->SetWidth(cFieldWidth);
    CreateDialogs();
    CreatePages();
}

TFormFluvonMainWallThickness::~TFormFluvonMainWallThickness() {
    UModuleWindowPages::DeletePages(*this);
}

const TClassInfo* TFormFluvonMainWallThickness::ClassInfo() {
    static const TClassInfo info =
        UModuleWindowPages::WindowClassInfo<TFormFluvonMainWallThickness>(
            QStringLiteral("TFormFluvonMainWallThickness"));
    return &info;
}

void TFormFluvonMainWallThickness::CreateDialogs() {
    DPipeClass =
        NewCalcValueDialog<TDPipeClass>(this, "DPipeClass", CalcSource, {"DN", "PipeClass"});
    DPipeClass->ItemNames()->SetDefaultSet(pcdfAll);
    DMaterial = NewCalcValueDialog<TDMaterial>(
        this, "DMaterial", CalcSource, {"Material", "ExpansionClass", "EN13480No", "EN13480Name"});
    DMaterial->ItemNames()->SetDefaultSet(dfNoPipe);
    DMaterial->ItemNames()->SetMatName(QStringLiteral("EN13480Name"));
    DMaterial->ItemNames()->SetMatDINNo(QStringLiteral("EN13480No"));
    DMaterial->ItemNames()->Settmin(QStringLiteral("tMatMin"));
    DMaterial->ItemNames()->Settmax(QStringLiteral("tMatMax"));
}

void TFormFluvonMainWallThickness::CreatePages() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    TAutoAlignGroupBox* page =
        AddModulePage(*this, QStringLiteral("cxTabSheet1"), Tr("Rohrwanddicke"), 3001, cLevel);
    cxTabSheet1 = PageControlDialog->widget(PageControlDialog->count() - 1);
    AddCalculationHeader(*this, page, 3002, cLevel);
    AddControls(*this, AddHeadedGroup(page, Tr("Rohrleitung"), 3003, cLevel),
                {{"T1"},
                 {"EN13480No", {}, nullptr, DMaterial},
                 {"EN13480Name", {}, nullptr, DMaterial},
                 {"Material", {}, nullptr, DMaterial},
                 {"MatCorrection", {O::coCheckBox}},
                 {"ExpansionClass", {}, nullptr, DMaterial},
                 {"NormInput", {O::coHidden}},
                 {"tMatMin"},
                 {"tMatMax"},
                 {"EnterDi", {O::coSwitchGroup}},
                 {"CalcType", {O::coList}},
                 {"rB"},
                 {"ConstThickness", {O::coCheckBox}}},
                cLevel);
    AutoAlignGroupBoxDIN = AddHeadedGroup(page, Tr("Eingaben"), cInputsHelp, cLevel);
    AutoAlignGroupBoxDIN->setObjectName(QStringLiteral("AutoAlignGroupBoxDIN"));
    AddControls(*this, AutoAlignGroupBoxDIN,
                {{"Norm", {O::coList}},
                 {"Phase", {O::coList}},
                 {"Load", {O::coList}},
                 {"Pipes", {O::coList}},
                 {"StressCycle", {O::coList}},
                 {"P"},
                 {"PMax"},
                 {"PMin"},
                 {"C1"},
                 {"C2"},
                 {"RuptureStrength", {O::coList}},
                 {"SrTt"},
                 {"Rm"},
                 {"SChar"},
                 {"Rp02"},
                 {"VN"},
                 {"N"},
                 {"SL"},
                 {"A"}},
                cLevel);
    AutoAlignGroupBoxEN = AddHeadedGroup(page, Tr("Eingaben"), cInputsHelp, cLevel);
    AutoAlignGroupBoxEN->setObjectName(QStringLiteral("AutoAlignGroupBoxEN"));
    AddControls(*this, AutoAlignGroupBoxEN,
                {{"Norm", {O::coList}},
                 {"Load", {O::coList}},
                 {"EnterNE", {O::coList, O::coHidden}},
                 {"SteelType", {O::coList}},
                 {"WSClass", {O::coList}},
                 {"ButtWelds", {O::coCheckBox}},
                 {"VN"},
                 {"etaBF"},
                 {"P"},
                 {"PMax"},
                 {"PMin"},
                 {"C1"},
                 {"C2"},
                 {"N"},
                 {"hZ"},
                 {"LifeMonitor", {O::coCheckBox}},
                 {"A"},
                 {"Rp02"},
                 {"Rp10"},
                 {"RM"},
                 {"SrTt"},
                 {"Rp02_20"},
                 {"Rp10_20"},
                 {"Rm_20"},
                 {"SrTt_20"}},
                cLevel);
    AutoAlignGroupBoxASME = AddHeadedGroup(page, Tr("Eingaben"), cInputsHelp, cLevel);
    AutoAlignGroupBoxASME->setObjectName(QStringLiteral("AutoAlignGroupBoxASME"));
    AddControls(*this, AutoAlignGroupBoxASME,
                {{"Norm", {O::coList}}, {"P"}, {"C1"}, {"C2"}, {"StMax"}}, cLevel);
    AddControls(*this, AddHeadedGroup(page, Tr("Ergebnisse"), 3005, cLevel),
                {{"Pr"},
                 {"SFcr"},
                 {"fz"},
                 {"fZ_20"},
                 {"SigmaA"},
                 {"SigmaAD"},
                 {"TP"},
                 {"eInt"},
                 {"eExt"},
                 {"Si"},
                 {"DiP"},
                 {"Ft"},
                 {"Fd"}},
                cLevel);
    PageControlDialog->setCurrentIndex(0);
}

void TFormFluvonMainWallThickness::FormCreate() {
    SetSuperCalcModule(SCMWallThickness);
    TFormFluvonMain::FormCreate();
    // The window opens with the inputs of the document's standard only.
    ShowInputsOfNorm();
}

TSCMWallThickness* TFormFluvonMainWallThickness::GetMySCM() const {
    return qobject_cast<TSCMWallThickness*>(SuperCalcModule());
}

void TFormFluvonMainWallThickness::ShowInputsOfNorm() {
    TSCMWallThickness* doc = GetMySCM();
    if (!doc) return;
    const int32_t norm = doc->Norm()->GetSwitchStatus();
    const bool en = norm == wtnEN13480;
    const bool asme = norm == wtnASMEB31 || norm == wtnAPI521;
    const bool changed = AutoAlignGroupBoxDIN->Invisible() != (en || asme) ||
                         AutoAlignGroupBoxEN->Invisible() != !en ||
                         AutoAlignGroupBoxASME->Invisible() != !asme;
    AutoAlignGroupBoxDIN->SetInvisible(en || asme);
    AutoAlignGroupBoxEN->SetInvisible(!en);
    AutoAlignGroupBoxASME->SetInvisible(!asme);
    if (!changed) return;
    // The navigation offers the groups shown, not the two standards left out.
    AlignPages();
    PageList()->Refresh(PageControlDialog, NavBar());
    if (dxNavBarGroups) dxNavBarGroups->RefreshStructure(&PageList()->AsList(), false);
}

void TFormFluvonMainWallThickness::CalcSourceAfterCalculate() {
    TFormFluvonMain::CalcSourceAfterCalculate();
    ShowInputsOfNorm();
}
