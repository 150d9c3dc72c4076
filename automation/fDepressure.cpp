#include "automation/fDepressure.h"

#include "base/forms/OffScreenPlace.h"
#include "base/forms/UPrintables.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcValueDialog.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/print/NormPrintOptions.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/depressure/SCMDepressure.h"
#include "shared/dialogs/FQDialogs.h"
#include "windows/depressure/UDPCharacteristics.h"
#include "windows/depressure/fDepressureCurves.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A word-wrapped label as high as its lines at its width.
void FitLabelHeight(QLabel* Label) {
    Label->setFixedHeight(std::max(Label->fontMetrics().height(),
                                   Label->heightForWidth(Label->width())));
}

struct TDepressureWindowUnit {
    TDepressureWindowUnit() { ClassRegistry::RegisterClass(TFormMainDepressure::ClassInfo()); }
    ~TDepressureWindowUnit() { ClassRegistry::UnRegisterClass(TFormMainDepressure::ClassInfo()); }
} const gUnit;

} // namespace

TFormMainDepressure::TFormMainDepressure(QWidget* AOwner) : TFormFluvonMain(AOwner) {
    setObjectName(QStringLiteral("FormMainDepressure"));
    setWindowTitle(QStringLiteral("Be- und Entspannung von Behaeltern"));
    SCMDepressure1 = new TSCMDepressure(this);
    SCMDepressure1->setObjectName(QStringLiteral("SCMDepressure1"));
    DZeta1 = NewCalcValueDialog<TDZeta>(this, "DZeta1", CalcSource, {"Zeta1"});
    DZeta2 = NewCalcValueDialog<TDZeta>(this, "DZeta2", CalcSource, {"Zeta2"});
    DSubstances1 =
        NewCalcValueDialog<TDSubstances>(this, "DSubstances1", CalcSource, {"Fluidname"});
    DPipeClass = NewCalcValueDialog<TDPipeClass>(this, "DPipeClass", CalcSource, {"DN", "PN"});
    DPipeClass1 = NewCalcValueDialog<TDPipeClass>(this, "DPipeClass1", CalcSource, {"DN1", "PN1"});
    DConcentration1 =
        NewCalcValueDialog<TDConcentration>(this, "DConcentration1", CalcSource, {"Concentration"});
    DGasConcentration1 = NewCalcValueDialog<TDGasConcentration>(this, "DGasConcentration1",
                                                                CalcSource, {"GasMixture"});
    ActionEstimation = new QAction(Rtl::Translate(QStringLiteral("Abschaetzung")), this);
    ActionEstimation->setObjectName(QStringLiteral("ActionEstimation"));
    ActionEstimation->setToolTip(
        Rtl::Translate(QStringLiteral("Entspannungszeit naeherungsweise abschaetzen")));
    connect(ActionEstimation, &QAction::triggered, this, [this] { ActionEstimationExecute(); });

    SetSuperCalcModule(SCMDepressure1);
    CreatePages();
    FormCreate();
    CreateFormCurves();
    fItemIndex = 0;
    DSubstances1->SetHideSol(true);
    if (QAction* chars = ActionChars()) {
        chars->setText(Rtl::Translate(QStringLiteral("Simulation")));
        chars->setToolTip(
            Rtl::Translate(QStringLiteral("Simulation und grafische Darstellung der Entspannung")));
        chars->setVisible(true);
    }
    PlaceEstimationAction();
    UModuleWindowPages::SwitchDocumentOn(*this);
    // What switching the document on set is the fresh document, no change of it.
    SetDataChanged(false);
}

TFormMainDepressure::~TFormMainDepressure() {
    UModuleWindowPages::DeletePages(*this);
}

const TClassInfo* TFormMainDepressure::ClassInfo() {
    static const TClassInfo info{QStringLiteral("TFormMainDepressure"), nullptr,
                                 [](QObject* Owner) -> QObject* {
                                     return new TFormMainDepressure(qobject_cast<QWidget*>(Owner));
                                 }};
    return &info;
}

void TFormMainDepressure::CreatePages() {
    using namespace UModuleWindowPages;
    // Each page's group bears the page's caption: one entry for both in the
    // page tree, not the same text twice.
    const QString firstCaption = QStringLiteral("Medium und Behaelter");
    TAutoAlignGroupBox* first = AddPage(*this, firstCaption, firstCaption);
    AddItems(*this, AddGroup(first, QStringLiteral("Berechnungskopf")),
             {"Identifier", "Author", "WhenCreated", "Revisor", "WhenModified"});
    AddItems(*this, first, {"PulpeType"});
    AddItems(*this, AddGroup(first, QStringLiteral("Auswahl und Zustand des Mediums")),
             {"Fluidname",   "Concentration",
              "GasMixture",  "SaturatedPhase",
              "phase",       "DisplayPhase",
              "GasMedium",   "HumidityType",
              "XSpec",       "FnTr",
              "FnF",         "FF",
              "PhiRel",      "StandardConditions",
              "TN0",         "PN0",
              "Zn",          "RhoNRiM",
              "Tc",          "Pc",
              "ChangePhase", "UseExtFluid"});
    AddItems(*this, AddGroup(first, QStringLiteral("Behaelter 1")),
             {"pump", "Vol1", "t1", "p1v1", "p1Gov", "PvW1", "Pv1", "Z1v1", "Rho1v1", "Kappa1V1",
              "ViscosityType1"});
    AddItems(*this, AddGroup(first, QStringLiteral("Behaelter 2")),
             {"atmosphere", "Vol2", "t2V2", "p2V2"});

    const QString secondCaption = QStringLiteral("Ventil und Rohrleitung");
    TAutoAlignGroupBox* second = AddPage(*this, secondCaption, secondCaption);
    AddItems(*this, AddGroup(second, QStringLiteral("Ventil")),
             {"VManufacturer",
              "VSeries",
              "OnlyFittingValves",
              "ValveFromDatabase",
              "ValveCanBeModified",
              "PipeClass",
              "ValveType",
              "GlobeType",
              "BallValveType",
              "RotaryType",
              "ButterflyType",
              "n0",
              "dH",
              "CharacteristicType",
              "InwardFlow",
              "KvLimit",
              "kvs",
              "LineValveSize",
              "ListDN1",
              "ListDN",
              "DNV",
              "Seat",
              "dLaCo",
              "fl2_75",
              "zy_75",
              "xt_75",
              "fd_75",
              "fl2",
              "zy",
              "xt",
              "fd"});
    AddItems(*this, AddGroup(second, QStringLiteral("Rohr vor dem Ventil")),
             {"MaterialClass1", "Condition1", "LineSize", "EnterDi1", "Zeta1", "len1", "dh1", "K1",
              "DP1", "dpl1", "DPZeta1", "DPh1"});
    AddItems(*this, AddGroup(second, QStringLiteral("Rohr nach dem Ventil")),
             {"MaterialClass", "Condition", "CM", "RhoM", "LineSize", "EnterDi", "Zeta2", "len2",
              "dH2", "K", "DP2", "DPl2", "dph2", "DPZeta2"});
    TAutoAlignGroupBox* results = AddGroup(second, QStringLiteral("Ergebnisse"));
    AddItems(*this, results, {"NoiseNormGas", "CalcType", "tclose", "ki", "dpe", "Resolution"});
    LabelActualize =
        new QLabel(Rtl::Translate(QStringLiteral("Die berechneten Werte werden erst durch die "
                                                 "Abschaetzung oder Simulation aktualisiert")),
                   results);
    LabelActualize->setObjectName(QStringLiteral("LabelActualize"));
    LabelActualize->setWordWrap(true);
    LabelActualize->setFixedWidth(480);
    FitLabelHeight(LabelActualize);
    AddControl(results, LabelActualize);
    LabelMissing = new QLabel(results);
    LabelMissing->setObjectName(QStringLiteral("LabelMissing"));
    LabelMissing->setWordWrap(true);
    LabelMissing->setFixedWidth(480);
    LabelMissing->hide();
    AddControl(results, LabelMissing);
    auto* buttons = new QWidget(results);
    buttons->setObjectName(QStringLiteral("PanelButtons"));
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    auto* estimation = new QToolButton(buttons);
    estimation->setObjectName(QStringLiteral("ButtonEstimation"));
    estimation->setDefaultAction(ActionEstimation);
    row->addWidget(estimation);
    row->addStretch(1);
    buttons->setFixedWidth(480);
    AddControl(results, buttons);
    AddItems(*this, results,
             {"te", "pe", "Vol1Plus", "Vol2Plus", "qmMax", "LpAaMax", "MaMax", "t1e", "t2e", "Qm"});
}

void TFormMainDepressure::PlaceEstimationAction() {
    QAction* chars = ActionChars();
    if (!chars) return;
    // The simulation's button also stands beside the estimate's in the results.
    if (auto* estimation = findChild<QToolButton*>(QStringLiteral("ButtonEstimation"))) {
        auto* simulation = new QToolButton(estimation->parentWidget());
        simulation->setObjectName(QStringLiteral("ButtonChars"));
        simulation->setDefaultAction(chars);
        static_cast<QHBoxLayout*>(estimation->parentWidget()->layout())
            ->insertWidget(1, simulation);
    }
    // In the main tool bar between the characteristics' button and the undo
    // button, and in the calculation menu right after the characteristics.
    if (QToolBar* standard = Bar(QStringLiteral("Standard"));
        standard && !standard->actions().contains(chars) &&
        standard->actions().contains(ActionUndo))
        standard->insertAction(ActionUndo, chars);
    for (QObject* object : chars->associatedObjects()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || !(qobject_cast<QToolBar*>(widget) || qobject_cast<QMenu*>(widget))) continue;
        const QList<QAction*> actions = widget->actions();
        const qsizetype at = actions.indexOf(chars);
        if (at < 0) continue;
        widget->insertAction(at + 1 < actions.size() ? actions[at + 1] : nullptr, ActionEstimation);
    }
}

TSCMDepressure* TFormMainDepressure::GetSCMDepressure() const {
    if (auto* shown = qobject_cast<TSCMDepressure*>(SuperCalcModule())) return shown;
    return SCMDepressure1;
}

QAction* TFormMainDepressure::ActionChars() const {
    return FrameAction(QStringLiteral("ActionCharacteristics"));
}

TFormDepressureCurves* TFormMainDepressure::FormCurves() const {
    return qobject_cast<TFormDepressureCurves*>(GetFormCurves());
}

void TFormMainDepressure::CreateFormCurves() {
    if (!fFormCurves) fFormCurves = new TFormDepressureCurves(this);
}

void TFormMainDepressure::CalcSourceAfterCalculate() {
    if (TSCMDepressure* document = GetSCMDepressure()) {
        const bool possible = document->EstimationIsPossible();
        ActionEstimation->setEnabled(possible);
        // A disabled estimate says what it waits for.
        const QStringList missing = possible ? QStringList() : document->EstimationMissing();
        const QString waiting =
            missing.isEmpty()
                ? QString()
                : Rtl::Translate(QStringLiteral("Fuer die Abschaetzung fehlt noch: %1"))
                      .arg(missing.join(QStringLiteral(", ")));
        const bool moved = LabelMissing->text() != waiting ||
                           LabelMissing->isHidden() != waiting.isEmpty();
        LabelMissing->setText(waiting);
        FitLabelHeight(LabelMissing);
        LabelMissing->setVisible(!waiting.isEmpty());
        // The controls below make room for the label's lines or close up.
        if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(LabelMissing->parentWidget());
            box && moved)
            box->AlignAll(false, false, true, false, false);
        ActionEstimation->setToolTip(
            waiting.isEmpty()
                ? Rtl::Translate(QStringLiteral("Entspannungszeit naeherungsweise abschaetzen"))
                : waiting);
        if (QAction* chars = ActionChars()) chars->setEnabled(document->SimulationIsPossible());
    }
    TFormFluvonMain::CalcSourceAfterCalculate();
}

void TFormMainDepressure::ActionEstimationExecute() {
    TSCMDepressure* document = GetSCMDepressure();
    document->CheckAGA8insteadOfGERG();
    document->Estimation();
}

void TFormMainDepressure::ShowGraphics(bool Mute) {
    ShowGraphicsResult(Mute);
}

bool TFormMainDepressure::ShowGraphicsResult(bool Mute) {
    return CalcCurves(true, Mute, nullptr, false);
}

bool TFormMainDepressure::PrintGraphics(TFQPrintableMeta* Target) {
    return CalcCurves(false, true, Target, true);
}

void TFormMainDepressure::ChangeSCMTo(TSuperCalcModule* Document) {
    TSCMDepressure* shown = GetSCMDepressure();
    if (!Document || Document == shown) return;
    shown->Assign(Document);
}

bool TFormMainDepressure::CalcCurves(bool Show, bool Mute, TFQPrintableMeta* Target, bool Print) {
    QAction* chars = ActionChars();
    if (!chars || !chars->isEnabled()) return true;
    TFormDepressureCurves* curves = FormCurves();
    if (!curves) return true;
    bool result = true;
    TFQPrintableMeta empty;
    TFQPrintableMeta& target = Target ? *Target : empty;

    // A window that was never shown has no stored place to go back to.
    const QRect place = curves->geometry();
    if (!Show) OffScreenPlace::MoveAway(*curves);
    const bool wasVisible = curves->isVisible();
    TSCMDepressure* document = GetSCMDepressure();
    const bool history = document->GetUseHistory();
    document->SetUseHistory(false);
    document->SetSuppressMessages(Mute);

    auto finish = qScopeGuard([&] {
        TSCMDepressure* shown = GetSCMDepressure();
        document->SetSuppressMessages(false);
        shown->SetSuppressMessages(false);
        document->SetUseHistory(history);
        // The history entry is no edit: the curves stay as current as they are.
        const bool current = GetCharIsCalculated();
        shown->AddToHistory();
        if (GetCharIsCalculated() != current) SetCharIsCalculated(current);
        if (!Show) OffScreenPlace::PutBack(*curves, wasVisible, place);
    });

    auto* existing = dynamic_cast<tDPCharacteristics*>(GetCharacteristics());
    if (existing && GetCharIsCalculated()) {
        if (Show && curves->isMinimized()) curves->showNormal();
        curves->SelectCharacteristic(existing, false);
        if (Show)
            curves->ShowAndScreenPos();
        else
            curves->Print(target);
        return result;
    }

    bool reuse = false;
    std::unique_ptr<tDPCharacteristics> created;
    if (existing) {
        curves->SelectCharacteristic(existing, false);
        if (Mute) {
            reuse = true;
        } else {
            int32_t choice = fItemIndex;
            const QString text =
                Rtl::Format(Rtl::Translate(QStringLiteral(
                                "Die Daten der Kennlinie %s sind nicht mehr aktuell.")),
                            {existing->Title()}) +
                QStringLiteral("\r\r") + Rtl::Translate(QStringLiteral("Sie koennen entweder"));
            const QString choices =
                Rtl::Translate(QStringLiteral("die Grafik mit den neuen Werten ueberschreiben")) +
                u'\r' + Rtl::Translate(QStringLiteral("eine neue Grafik erstellen"));
            const TModalResult answer = YRKComCtrls::YRKMessageDlg(
                text, mtConfirmation, {mbOK, mbCancel}, 0, choice, QString(), choices);
            if (answer != mrOk) return false;
            fItemIndex = choice;
            if (choice == 1) {
                TSCMDepressure* source = existing->SCMOriginal();
                // A copy given up leaves the curves as outdated as they were.
                if (!source || !CopySCM(source, false)) {
                    if (GetCharIsCalculated()) SetCharIsCalculated(false);
                    return false;
                }
                created = std::make_unique<tDPCharacteristics>();
            } else {
                reuse = true;
            }
        }
    } else {
        created = std::make_unique<tDPCharacteristics>();
    }

    tDPCharacteristics* target_chars = reuse ? existing : created.get();
    try {
        TSCMDepressure* current = GetSCMDepressure();
        current->CheckAGA8insteadOfGERG();
        target_chars->Init(current);
        curves->SelectCharacteristic(reuse ? existing : nullptr, false);
        if (Show) {
            curves->showNormal();
            curves->ShowAndScreenPos();
        }
        const bool ruler = curves->ShowRuler();
        const bool table = curves->ShowTable();
        curves->SetShowRuler(false);
        curves->SetShowTable(false);
        {
            auto restore = qScopeGuard([&] {
                curves->SetShowRuler(ruler);
                curves->SetShowTable(table);
            });
            target_chars->CalculateCurves(GetTitle(), false);
        }
        result = target_chars->Success();
        if (result) {
            ChangeSCMTo(target_chars->SCMOriginal());
            if (reuse) {
                curves->SelectCharacteristic(existing, true);
            } else {
                curves->AddCharacteristic(created.get());
                SetCharacteristics(std::move(created));
            }
            SetCharIsCalculated(true);
            if (Show) {
                curves->showNormal();
                curves->ShowAndScreenPos();
            } else if (Print) {
                curves->Print(target);
            }
        } else {
            curves->SelectCharacteristic(nullptr, false);
            curves->CheckCharCount();
        }
    } catch (...) {
        // The curve window must not keep what is freed here.
        if (reuse) curves->DeleteCharacteristic(existing);
        SetCharacteristics(nullptr);
        throw;
    }
    return result;
}

bool TFormMainDepressure::PrintGraphicsWanted() const {
    TNormPrintOptions options(nullptr, QStringLiteral("MaskPrintOptions"));
    options.LoadFromReg(rrmUserAndLM);
    return options.Graphics();
}

bool TFormMainDepressure::BeforePrintElements(bool Print) {
    const bool current = GetCharIsCalculated();
    bool result = true;
    {
        auto restore = qScopeGuard([&] {
            if (GetCharIsCalculated() != current) SetCharIsCalculated(current);
        });
        result = TFormFluvonMain::BeforePrintElements(Print);
        LabelActualize->hide();
        TSCMDepressure* document = GetSCMDepressure();
        if (TMainCalcModule* main = document->GetMainCalcModule()) {
            // Viscosity and outlet pressure are no inputs of this module.
            std::vector<TCalcItem*> items;
            for (const char* name : {"eta1", "p2"})
                if (TCalcItem* item = main->CalcItemByName(QLatin1String(name)))
                    items.push_back(item->GetRootCalcItem() ? item->GetRootCalcItem() : item);
            main->RemoveMessagesOf(items, false, -1);
        }
    }
    if (PrintGraphicsWanted() && !GetCharIsCalculated())
        result = CalcCurves(false, true, nullptr, false);
    return result;
}

void TFormMainDepressure::AfterPrintElements(bool Print) {
    TFormFluvonMain::AfterPrintElements(Print);
    LabelActualize->show();
}
