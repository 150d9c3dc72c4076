/*
 * Builds the main window of the pressure-surge calculation and decides when its curves are
 * computed, reused, shown or printed. The constructor adds the document, then the dialogs, then
 * the page, since the page's fields are handed the dialog pointers. FormCreate makes the document
 * current, creates the curve window and puts the characteristics action on the tool bar. That
 * action's enabled state is shared: CalcSourceAfterCalculate ties it to valid series, and
 * HandleGraphics does nothing while it is disabled. ShowGraphics, PrintGraphics and Button1Click
 * all lead into HandleGraphics, which fills a tPSCharacteristics from the current document for the
 * curve window.
 */
#include "windows/pressuresurge/FMainPressureSurge.h"

#include "base/forms/OffScreenPlace.h"
#include "base/forms/UPrintables.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/controlvalves/DControlValves.h"
#include "modules/pressuresurge/SCMPressureSurge.h"
#include "shared/dialogs/FQDialogs.h"
#include "windows/ModuleWindowDialogs.h"
#include "windows/pressuresurge/UPSCharacteristics.h"
#include "windows/pressuresurge/fPSChart2.h"

#include <QAction>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolBar>

#include <memory>

namespace {

// Constructed during static initialisation. ClassInfo() can be called that early because its
// record is a function-local static, built at the first call rather than in some order among the
// globals.
const UModuleWindowPages::TWindowClassUnit gUnit(TFormFluvonMainPressureSurge::ClassInfo());

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// Every group and field is shown at every detail level.
constexpr TEDetailLevel cLevel = dlLow;
constexpr int32_t cFieldWidth = 600;

} // namespace

TFormFluvonMainPressureSurge::TFormFluvonMainPressureSurge(QWidget* AOwner)
    : TFormFluvonMain(AOwner) {
    setObjectName(QStringLiteral("FormFluvonMainPressureSurge"));
    setWindowTitle(Tr("Druckstoss"));
    SCMPressureSurge =
        UModuleWindowPages::AddDocument<TSCMPressureSurge>(*this, "SCMPressureSurge");
    UModuleWindowPages::SetFieldWidthWithSwitches(*this, cFieldWidth);
    CreateDialogs();
    CreatePage();
}

TFormFluvonMainPressureSurge::~TFormFluvonMainPressureSurge() {
    // Runs in this destructor's body, so the TFormFluvonMain part of the window still exists while
    // the document is released.
    UModuleWindowPages::ReleaseDocument(*this, SCMPressureSurge);
}

const TClassInfo* TFormFluvonMainPressureSurge::ClassInfo() {
    static const TClassInfo info =
        UModuleWindowPages::WindowClassInfo<TFormFluvonMainPressureSurge>(
            QStringLiteral("TFormFluvonMainPressureSurge"));
    return &info;
}

void TFormFluvonMainPressureSurge::CreateDialogs() {
    using namespace ModuleWindowDialogs;
    // Each dialog gets CalcSource and works on parameters by name. Names such as Concentration,
    // LiqMixture and EN13480No appear again in CreatePage, so renaming a parameter means changing
    // both methods; the compiler does not check these strings.
    DSubstances1 = NewSubstances1(this, CalcSource);
    DConcentration1 =
        NewCalcValueDialog<TDConcentration>(this, "DConcentration1", CalcSource, {"Concentration"});
    DLiqConcentration1 = NewCalcValueDialog<TDLiqConcentration>(this, "DLiqConcentration1",
                                                                CalcSource, {"LiqMixture"});
    DMaterial1 = NewCalcValueDialog<TDMaterial>(this, "DMaterial1", CalcSource,
                                                {"NormInput", "EN13480No", "EN13480Name"});
    // EN13480Name and EN13480No are also in the name list given to the dialog above; tMatMin and
    // tMatMax are not, but they are fields of the pipe group in CreatePage.
    DMaterial1->ItemNames()->SetDefaultSet(dfNoPipe);
    DMaterial1->ItemNames()->SetMatName(QStringLiteral("EN13480Name"));
    DMaterial1->ItemNames()->SetMatDINNo(QStringLiteral("EN13480No"));
    DMaterial1->ItemNames()->Settmin(QStringLiteral("tMatMin"));
    DMaterial1->ItemNames()->Settmax(QStringLiteral("tMatMax"));
    DPipeClass1 = NewPipeClassAll(this, CalcSource, {"DN", "PipeClass", "PNClass", "PN"},
                                  QStringLiteral("PNclass"));
    DControlValves1 = NewCalcValueDialog<TDControlValvesFQ9>(
        this, "DControlValves1", CalcSource, {"VManufacturer", "VSeries", "OnlyFittingValves"});
    DControlValves1->SetShowEnhancedInfo(false);
}

void TFormFluvonMainPressureSurge::CreatePage() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    // The headed groups below are all put into this box, in the order of the calls. In a row, {}
    // and nullptr hold the places of the options and the second name, so that the dialog can
    // follow as the fourth part.
    TAutoAlignGroupBox* main =
        AddModulePage(*this, QStringLiteral("cxTabSheet1"), Tr("Druckstoss"), 9001, cLevel);
    AddCalculationHeader(*this, main, 9002, cLevel);
    AddControls(*this, AddHeadedGroup(main, Tr("Auswahl und Zustand des Mediums"), 9004, cLevel),
                {{"Fluidname", {}, nullptr, DSubstances1},
                 {"Concentration", {}, nullptr, DConcentration1},
                 {"LiqMixture", {}, nullptr, DLiqConcentration1},
                 {"LiqMedium"},
                 {"StandardConditions"},
                 {"RhoNL"},
                 {"xConc", {O::coDigits11}},
                 {"Tc"},
                 {"Pc"},
                 {"UseExtFluid", {O::coCheckBox}}},
                cLevel);
    // Three rows share DMaterial1, among them NormInput, which is part of the list although it
    // carries coHidden.
    AddControls(*this, AddHeadedGroup(main, Tr("Rohrleitung"), 9008, cLevel),
                {{"NormInput", {O::coHidden}, nullptr, DMaterial1},
                 {"EN13480No", {}, nullptr, DMaterial1},
                 {"EN13480Name", {}, nullptr, DMaterial1},
                 {"Material"},
                 {"ExpansionClass", {O::coHidden}},
                 {"Alpha"},
                 {"EnterDi", {O::coSwitchGroup}},
                 {"L"},
                 {"tMatMax"},
                 {"tMatMin"}},
                cLevel);
    AddControls(*this, AddHeadedGroup(main, Tr("Armatur"), 9005, cLevel),
                {{"VManufacturer", {O::coList}, nullptr, DControlValves1},
                 {"VSeries", {O::coList}, nullptr, DControlValves1},
                 {"OnlyFittingValves", {O::coList}, nullptr, DControlValves1},
                 {"ValveType", {O::coList}},
                 {"CharacteristicType", {O::coList}},
                 {"ValveFromDatabase", {O::coCheckBox}},
                 {"CalcKvP1P2", {O::coList}},
                 {"Kvs"},
                 {"P1"},
                 {"P2"},
                 {"Ts1"}},
                cLevel);
    AddControls(*this, AddHeadedGroup(main, Tr("Betriebsdaten"), 9006, cLevel),
                {{"Pp"},
                 {"Pb"},
                 {"QmOrQv", {O::coSwitchGroup}},
                 {"T1"},
                 {"Pv1"},
                 {"Rho1"},
                 {"Cf"},
                 {"EnterCf", {O::coSwitchGroup}}},
                cLevel);
    AddHeadedGroup(main, Tr("Schallgeschwindigkeit"), 9009, cLevel);
    AddControls(*this, AddHeadedGroup(main, Tr("Ergebnisse"), 9010, cLevel),
                {{"Resolution", {O::coInteger}, "UseResolution"},
                 {"U"},
                 {"P1Max"},
                 {"DpJ"},
                 {"TR"},
                 {"Dit"}},
                cLevel);
    PageControlDialog->setCurrentIndex(0);
}

void TFormFluvonMainPressureSurge::FormCreate() {
    // Set before the base FormCreate, so that code running there already finds this document as
    // the current one.
    SetSuperCalcModule(SCMPressureSurge);
    TFormFluvonMain::FormCreate();
    CreateFormCurves();
    fItemIndex = 0;
    if (QAction* chars = ActionChars()) {
        chars->setVisible(true);
        // On the main tool bar, in the group of the undo command, first.
        QToolBar* standard = Bar(QStringLiteral("Standard"));
        // insertAction places the new action directly in front of undo. The contains test leaves
        // an action that is already on the bar where it is.
        QAction* undo = FrameAction(QStringLiteral("ActionUndo"));
        if (standard && undo && !standard->actions().contains(chars))
            standard->insertAction(undo, chars);
    }
}

void TFormFluvonMainPressureSurge::CreateFormCurves() {
    // A repeated call keeps the existing window, and with it the curves it holds.
    if (!fFormCurves) fFormCurves = new TFormPressureSurgeCurves(this);
}

TFormPressureSurgeCurves* TFormFluvonMainPressureSurge::FormCurves() const {
    return qobject_cast<TFormPressureSurgeCurves*>(GetFormCurves());
}

QAction* TFormFluvonMainPressureSurge::ActionChars() const {
    return FrameAction(QStringLiteral("ActionCharacteristics"));
}

TSCMPressureSurge* TFormFluvonMainPressureSurge::GetMySCMPressureSurge() const {
    // A current module that is null or of another class makes the cast give null, and the window's
    // own document is used instead.
    if (auto* shown = qobject_cast<TSCMPressureSurge*>(SuperCalcModule())) return shown;
    return SCMPressureSurge;
}

void TFormFluvonMainPressureSurge::CalcSourceAfterCalculate() {
    if (QAction* chars = ActionChars()) {
        TSCMPressureSurge* doc = GetMySCMPressureSurge();
        // Set before the base call, so that code running there sees the new state. Without a
        // document the action is disabled as well.
        chars->setEnabled(doc && doc->GetSeriesValid());
    }
    TFormFluvonMain::CalcSourceAfterCalculate();
}

void TFormFluvonMainPressureSurge::ShowGraphics(bool /*Mute*/) {
    // The show path of HandleGraphics does not read Meta; the empty one merely satisfies the
    // reference parameter.
    TFQPrintableMeta empty;
    HandleGraphics(true, empty);
}

bool TFormFluvonMainPressureSurge::PrintGraphics(TFQPrintableMeta* Target) {
    TFQPrintableMeta empty;
    // A null Target is replaced by the empty local, so HandleGraphics can rely on having a
    // reference.
    return HandleGraphics(false, Target ? *Target : empty);
}

void TFormFluvonMainPressureSurge::Button1Click() {
    TFQPrintableMeta meta;
    meta.Rect = TRect{10, 50, 1400, 400};
    PrintGraphics(&meta);
}

bool TFormFluvonMainPressureSurge::HandleGraphics(bool Show, TFQPrintableMeta& Meta) {
    QAction* chars = ActionChars();
    TFormPressureSurgeCurves* curves = FormCurves();
    // Nothing to do counts as success: false is kept for a request that was given up. This test
    // together with the next statement also stops re-entry, since a nested call finds the action
    // disabled and returns here.
    if (!chars || !chars->isEnabled() || !curves) return true;
    // No second request while one runs.
    chars->setEnabled(false);
    // Visibility and geometry are read before MoveAway changes them; PutBack needs the old values.
    const bool wasVisible = curves->isVisible();
    // A window that was never shown has no stored place to go back to.
    const QRect place = curves->geometry();
    bool result = true;
    // The curve window's SetCharacteristic ends with show(), so for printing the window is moved
    // off the screen before any characteristic is selected.
    if (!Show) OffScreenPlace::MoveAway(*curves);
    // Runs on each way out below, be it a return, a cancelled dialog or an exception. Without it
    // the window could stay off the screen and the action disabled.
    auto finish = qScopeGuard([&] {
        if (!Show) OffScreenPlace::PutBack(*curves, wasVisible, place);
        chars->setEnabled(true);
    });
    auto present = [&] {
        if (Show) {
            if (curves->isMinimized()) curves->showNormal();
            curves->ShowAndScreenPos();
        } else {
            curves->Print(Meta);
        }
    };

    auto* existing = dynamic_cast<tPSCharacteristics*>(GetCharacteristics());
    // The curves still match the document: they are selected and presented again without a new
    // simulation.
    if (existing && GetCharIsCalculated()) {
        if (Show && curves->isMinimized()) curves->showNormal();
        curves->SelectCharacteristic(existing, false);
        present();
        return result;
    }
    bool reuse = false;
    std::unique_ptr<tPSCharacteristics> created;
    if (existing) {
        curves->SelectCharacteristic(existing, false);
        // Starts from the choice confirmed last time: 0 overwrites the outdated graph, 1 creates a
        // new one. The dialog changes the local copy, so cancelling leaves fItemIndex as it was.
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
            // If CopySCM reports failure, the request ends here, before a new object is made and
            // with the old characteristic still in place.
            if (!CopySCM(existing->SCMOriginal(), false)) return false;
            created = std::make_unique<tPSCharacteristics>();
        } else {
            reuse = true;
        }
    } else {
        created = std::make_unique<tPSCharacteristics>();
    }
    // Points either to the characteristic the window already has or to the new one, which the
    // unique_ptr still owns. If the new one turns out invalid, it is freed on return.
    tPSCharacteristics* target = reuse ? existing : created.get();
    try {
        // Takes a fresh copy of the current document. When Init leaves no copy behind,
        // CalculateCurves finds none and Valid() is false, so nothing is presented.
        target->Init(GetMySCMPressureSurge());
        target->CalculateCurves(GetTitle(), false);
        if (target->Valid()) {
            if (reuse) {
                curves->SelectCharacteristic(existing, true);
            } else {
                // The curve window gets the plain pointer first; after the std::move in the next
                // statement created.get() would be null.
                curves->AddCharacteristic(created.get());
                SetCharacteristics(std::move(created));
            }
            SetCharIsCalculated(true);
            present();
        } else if (reuse) {
            // Characteristics without valid series are not shown.
            curves->SelectCharacteristic(nullptr, false);
        }
    } catch (...) {
        // The curve window must not keep what is freed here.
        if (reuse) curves->DeleteCharacteristic(existing);
        // Drops the characteristic held so far, so that the next request starts with a new one.
        // The exception then goes on to the caller.
        SetCharacteristics(nullptr);
        throw;
    }
    return result;
}
