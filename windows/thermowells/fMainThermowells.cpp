#include "windows/thermowells/fMainThermowells.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/OffScreenPlace.h"
#include "base/forms/UPrintables.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/thermowells/SCMThermowells.h"
#include "modules/thermowells/UThermowells.h"
#include "shared/dialogs/FQDialogs.h"
#include "windows/ModuleWindowDialogs.h"
#include "windows/thermowells/UTWCharacteristics.h"
#include "windows/thermowells/fTWChart.h"

#include <QAction>
#include <QScopeGuard>
#include <QTabWidget>

#include <memory>

using MathUtil::IsAvail;

namespace {

const UModuleWindowPages::TWindowClassUnit gUnit(TFormFluvonMainThermowells::ClassInfo());

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// Every group and field is shown at every detail level.
constexpr TEDetailLevel cLevel = dlLow;
constexpr int32_t cFieldWidth = 560;
constexpr int32_t cShortLabelWidth = 80;

} // namespace

TFormFluvonMainThermowells::TFormFluvonMainThermowells(QWidget* AOwner)
    : TFormFluvonMain(AOwner) {
    setObjectName(QStringLiteral("FormFluvonMainThermowells"));
    setWindowTitle(Tr("Thermometerschutzrohre"));
    SCMThermowells = UModuleWindowPages::AddDocument<TSCMThermowells>(*this, "SCMThermowells");
    CalcNumContAllign->SetWidth(cFieldWidth);
    // Room for the short captions of the reduced shaft ("Somax,RD").
    CalcNumContParam->SetShortLabelWidth(cShortLabelWidth);
    CreateDialogs();
    CreatePages();
}

TFormFluvonMainThermowells::~TFormFluvonMainThermowells() {
    UModuleWindowPages::DeletePages(*this);
}

const TClassInfo* TFormFluvonMainThermowells::ClassInfo() {
    static const TClassInfo info = UModuleWindowPages::WindowClassInfo<TFormFluvonMainThermowells>(
        QStringLiteral("TFormFluvonMainThermowells"));
    return &info;
}

void TFormFluvonMainThermowells::CreateDialogs() {
    using namespace ModuleWindowDialogs;
    DSubstances1 =
        NewCalcValueDialog<TDSubstances>(this, "DSubstances1", CalcSource, {"Fluidname"});
    NewConcentrations1(this, CalcSource, DConcentration1, DGasConcentration1, DLiqConcentration1);
    DUseTv1 = NewUseTv(this, "DUseTv1", CalcSource, "T1");
    DUsePv1 = NewUsePv(this, "DUsePv1", CalcSource, "P1");
    DMaterial1 = NewCalcValueDialog<TDMaterial>(this, "DMaterial1", CalcSource,
                                                {"EN13480No", "EN13480Name"});
    DMaterial1->ItemNames()->SetDefaultSet(dfNoPipe);
    DMaterial1->ItemNames()->SetMatName(QStringLiteral("EN13480Name"));
    DMaterial1->ItemNames()->SetMatDINNo(QStringLiteral("EN13480No"));
    DMaterial1->ItemNames()->Settmin(QStringLiteral("tMatMin"));
    DMaterial1->ItemNames()->Settmax(QStringLiteral("tMatMax"));
    DMaterial1->SetCaller(mdcThermowell);
    DPipeClass1 = NewCalcValueDialog<TDPipeClass>(this, "DPipeClass1", CalcSource,
                                                  {"DN", "PipeClass", "PN"});
    DPipeClass1->ItemNames()->SetDefaultSet(pcdfAll);
}

void TFormFluvonMainThermowells::CreatePages() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    TAutoAlignGroupBox* page1 =
        AddModulePage(*this, QStringLiteral("cxTabSheet1"), Tr("Betriebsdaten"), 6001, cLevel);
    AddCalculationHeader(*this, page1, 6002, cLevel);
    AddControls(*this, AddHeadedGroup(page1, Tr("Auswahl und Zustand des Mediums"), 6003, cLevel),
                {{"Fluidname", {}, nullptr, DSubstances1},
                 {"Concentration", {}, nullptr, DConcentration1},
                 {"GasMixture", {}, nullptr, DGasConcentration1},
                 {"LiqMixture", {}, nullptr, DLiqConcentration1},
                 {"xConc", {O::coDigits11}},
                 {"Phase", {O::coList}},
                 {"SaturatedPhase", {O::coList}},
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
    AddControls(*this, AddHeadedGroup(page1, Tr("Stoffdaten im Betriebspunkt"), 6004, cLevel),
                {{"T1", {}, nullptr, DUseTv1},
                 {"P1", {}, nullptr, DUsePv1},
                 {"PvW1"},
                 {"Pv1"},
                 {"Tv1"},
                 {"Z1"},
                 {"Rho1"},
                 {"ViscosityType", {O::coSwitchGroup}, nullptr, nullptr,
                  u"Auswahl Typ der Viskositaet"}},
                cLevel);
    AddControls(*this, AddHeadedGroup(page1, Tr("Stroemungswerte"), 6007, cLevel),
                {{"SZWhatToCalc", {O::coList}},
                 {"U"},
                 {"QmOrQvMoist", {O::coSwitchGroup, O::coHidden}},
                 {"QmOrQv", {O::coSwitchGroup}},
                 {"EnterDi", {O::coSwitchGroup}}},
                cLevel);

    TAutoAlignGroupBox* page2 = AddModulePage(*this, QStringLiteral("cxTabSheet2"),
                                              Tr("Thermometerschutzrohr"), 6001, cLevel);
    AddControls(*this, AddHeadedGroup(page2, Tr("Thermometerschutzrohr"), 6008, cLevel),
                {{"Norm", {O::coList}},
                 {"TWSource", {O::coList}},
                 {"d4Form", {O::coList}},
                 {"d4Connection", {O::coList}},
                 {"d4d", {O::coList}},
                 {"d4E", {O::coList}},
                 {"d4N", {O::coList}},
                 {"d4F1", {O::coList}},
                 {"d4LGes", {O::coList}},
                 {"d4UCone", {O::coList}},
                 {"TWType", {O::coList}},
                 {"TWMetalStateatLoMS", {O::coList}},
                 {"EN13480No", {}, nullptr, DMaterial1},
                 {"EN13480Name", {}, nullptr, DMaterial1},
                 {"TWMatClass", {O::coList}},
                 {"tMatMax"},
                 {"tMatMin"},
                 {"RpSrtt"},
                 {"S"},
                 {"ER"},
                 {"ER20"},
                 {"RhoM"},
                 {"RhoS"},
                 {"A"},
                 {"B"},
                 {"dSize", {O::coList}},
                 {"d"},
                 {"t"},
                 {"L"},
                 {"LMax"},
                 {"UMin"},
                 {"UMax"},
                 {"L1"},
                 {"L2"},
                 {"L3"},
                 {"Da1"},
                 {"Da2"},
                 {"Da3"},
                 {"De1"},
                 {"De2"},
                 {"De3"},
                 {"Ls"},
                 {"L0", {}, "SFF"},
                 {"bs"},
                 {"bsRD"},
                 {"Zeta"}},
                cLevel);
    AddControls(*this, AddHeadedGroup(page2, Tr("Vibration"), 6006, cLevel),
                {{"frs"},
                 {"fra"},
                 {"Hf"},
                 {"Haf"},
                 {"Has"},
                 {"frn"},
                 {"Hc"},
                 {"frnc"},
                 {"r"},
                 {"u40"},
                 {"u80"},
                 {"u80DIN"}},
                cLevel);
    AddControls(*this, AddHeadedGroup(page2, Tr("Druck"), 6006, cLevel),
                {{"Sfu"},
                 {"FcT"},
                 {"FcE"},
                 {"Sf"},
                 {"pRat"},
                 {"Prc"},
                 {"Prt"},
                 {"SigmaV"},
                 {"Si"}},
                cLevel);
    AddControls(*this, AddHeadedGroup(page2, Tr("Nebenwerte"), 6008, cLevel),
                {{"Re"}, {"Ns"}, {"NSc"}, {"Kf"}}, cLevel);

    TAutoAlignGroupBox* page3 =
        AddModulePage(*this, QStringLiteral("cxTabSheet3"), Tr("Spannungen"), 6001, cLevel);
    AddControls(*this, AddHeadedGroup(page3, Tr("Spannungen an der Basis"), 6008, cLevel),
                {{"uIR"},
                 {"Gsp"},
                 {"Sd"},
                 {"Kt"},
                 {"Somax"},
                 {"Sr"},
                 {"St"},
                 {"Sa"},
                 {"SD2"},
                 {"SMax"},
                 {"SvM"},
                 {"Sdd"},
                 {"SL"},
                 {"SodMax"}},
                cLevel);
    AddControls(
        *this,
        AddHeadedGroup(page3, Tr("Spannungen am durchmesserreduzierten Schaft"), 6008, cLevel),
        {{"Grd"},
         {"SdRd"},
         {"KtRD"},
         {"SomaxRD"},
         {"SrRD"},
         {"StRD"},
         {"SaRD"},
         {"SD2RD"},
         {"SMaxRD"},
         {"SvMRD"},
         {"SddRD"},
         {"SLRD"},
         {"SodMaxRD"}},
        cLevel);
    PageControlDialog->setCurrentIndex(0);
}

void TFormFluvonMainThermowells::FormCreate() {
    SetSuperCalcModule(SCMThermowells);
    TFormFluvonMain::FormCreate();
    CreateFormCurves();
    fItemIndex = 0;
    if (QAction* chars = ActionChars()) {
        chars->setVisible(true);
        chars->setText(Tr("Spannungsanalyse"));
        chars->setToolTip(Tr("Spannungsanalyse anzeigen"));
    }
}

void TFormFluvonMainThermowells::CreateFormCurves() {
    if (!fFormCurves) fFormCurves = new TFormTWCurves(this);
}

TFormTWCurves* TFormFluvonMainThermowells::FormCurves() const {
    return qobject_cast<TFormTWCurves*>(GetFormCurves());
}

QAction* TFormFluvonMainThermowells::ActionChars() const {
    return FrameAction(QStringLiteral("ActionCharacteristics"));
}

TSCMThermowells* TFormFluvonMainThermowells::GetMySCMThermowells() const {
    if (auto* shown = qobject_cast<TSCMThermowells*>(SuperCalcModule())) return shown;
    return SCMThermowells;
}

void TFormFluvonMainThermowells::TPRefresh() {
    TSCMThermowells* doc = GetMySCMThermowells();
    if (doc && doc->SZWhatToCalc()->GetSwitchStatus() == 2)
        doc->MCMThermowells()->DiP()->SetDetailLevel(dlLow);
}

void TFormFluvonMainThermowells::CalcSourceAfterCalculate() {
    TPRefresh();
    if (QAction* chars = ActionChars()) {
        TSCMThermowells* doc = GetMySCMThermowells();
        TMCMThermowells* m = doc ? doc->MCMThermowells() : nullptr;
        chars->setEnabled(m && doc->Norm()->GetSwitchStatus() == twASME193_2016 &&
                          MathUtil::AreAvail({m->uIR()->GetValue(), m->Sf()->GetValue(),
                                              m->r()->GetValue(), m->Somax()->GetValue(),
                                              m->S()->GetCalcValue()}));
    }
    TFormFluvonMain::CalcSourceAfterCalculate();
}

void TFormFluvonMainThermowells::ShowGraphics(bool /*Mute*/) {
    TFQPrintableMeta empty;
    HandleGraphics(true, empty);
}

bool TFormFluvonMainThermowells::PrintGraphics(TFQPrintableMeta* Target) {
    TFQPrintableMeta empty;
    return HandleGraphics(false, Target ? *Target : empty);
}

bool TFormFluvonMainThermowells::HandleGraphics(bool Show, TFQPrintableMeta& Meta) {
    QAction* chars = ActionChars();
    TFormTWCurves* curves = FormCurves();
    if (!chars || !chars->isEnabled() || !curves) return true;
    chars->setEnabled(false);
    const bool wasVisible = curves->isVisible();
    // A window that was never shown has no stored place to go back to.
    const QRect place = curves->geometry();
    bool result = true;
    if (!Show) OffScreenPlace::MoveAway(*curves);
    auto finish = qScopeGuard([&] {
        if (!Show) OffScreenPlace::PutBack(*curves, wasVisible, place);
        chars->setEnabled(true);
    });
    auto present = [&](tCharacteristics* C) {
        if (Show) {
            if (curves->isMinimized()) curves->showNormal();
            curves->ShowAndScreenPos();
        } else {
            curves->Print(Meta);
        }
        (void)C;
    };

    auto* existing = dynamic_cast<tTWCharacteristics*>(GetCharacteristics());
    if (existing && GetCharIsCalculated()) {
        if (Show && curves->isMinimized()) curves->showNormal();
        curves->SelectCharacteristic(existing, false);
        present(existing);
        return result;
    }
    bool reuse = false;
    std::unique_ptr<tTWCharacteristics> created;
    if (existing) {
        curves->SelectCharacteristic(existing, false);
        int32_t choice = fItemIndex;
        const QString text =
            Rtl::Format(Tr("Die Daten der Kennlinie %s sind nicht mehr aktuell."),
                        {existing->Title()}) +
            QStringLiteral("\r\r") + Tr("Sie koennen entweder");
        const QString options = Tr("die Grafik mit den neuen Werten ueberschreiben") + u'\r' +
                                Tr("eine neue Grafik erstellen");
        const TModalResult answer = YRKComCtrls::YRKMessageDlg(
            text, mtConfirmation, {mbOK, mbCancel}, 0, choice, QString(), options);
        if (answer != mrOk) return false;
        fItemIndex = choice;
        if (choice == 1) {
            if (!CopySCM(existing->SCMOriginal(), false)) return false;
            created = std::make_unique<tTWCharacteristics>();
        } else {
            reuse = true;
        }
    } else {
        created = std::make_unique<tTWCharacteristics>();
    }
    tTWCharacteristics* target = reuse ? existing : created.get();
    try {
        target->Init(GetMySCMThermowells());
        target->CalculateCurves(GetTitle(), false);
        if (target->Valid()) {
            if (reuse) {
                curves->SelectCharacteristic(existing, true);
            } else {
                curves->AddCharacteristic(created.get());
                SetCharacteristics(std::move(created));
            }
            SetCharIsCalculated(true);
            present(target);
        } else if (reuse) {
            curves->SelectCharacteristic(nullptr, false);
        }
    } catch (...) {
        // The curve window must not keep what is freed here.
        if (reuse) curves->DeleteCharacteristic(existing);
        SetCharacteristics(nullptr);
        throw;
    }
    return result;
}
