// The print hooks of the control-valve window: only the option boxes that
// are set are printed, the point columns are named after the operating
// points, the third point prints only while it is in use, the resistor
// lists take the flow-coefficient caption and the resistor type, and the
// characteristics are computed silently when the printout wants them.
#include "windows/controlvalves/fMainCVCustom.h"

#include "base/declarations/BasicDecl.h"
#include "base/rtl/ResourceString.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/print/NormPrintOptions.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/throttling/CMResistorListViews.h"
#include "windows/controlvalves/fMainCVParts.h"

#include <QVariant>

#include <utility>
#include <vector>

namespace {

// The grids whose columns are the operating points.
constexpr const char* cPointGrids[] = {"GridOperatingData", "GridFluidData",
                                       "CalcControlGridLoadDepenend", "CalcControlGridISARP7523",
                                       "CalcControlGridWaterInjectionOp"};

bool SwitchOn(TSuperCalcModule* Document, const char* Name) {
    auto* item = qobject_cast<TCalcSwitch*>(Document->CalcItemByName(QLatin1String(Name)));
    return item && item->GetChecked();
}

} // namespace

void TFormFluvonMainCVCustom::InitPrintHooks() {
    for (const char* name : cPointGrids) {
        auto* grid = findChild<TCalcControlGrid*>(QLatin1String(name));
        if (!grid) continue;
        grid->OnWantPrintCol = [this](QObject* Sender, int32_t AColIndex, bool& WantPrint) {
            GridWantPrintCol(Sender, AColIndex, WantPrint);
        };
    }
    for (int i = 0; i < 3; ++i) {
        for (tDescriptionListViewResistor* list :
             {DescriptionListViewGas[i], DescriptionListViewLiquid[i]}) {
            if (list) list->OnBeforePrint = [this](QObject* Sender) { DLVOnBeforePrint(Sender); };
        }
    }
}

void TFormFluvonMainCVCustom::PerformGrid(TCalcControlGrid* Grid, bool ThreePoints) {
    CVMainParts::PerformGrid(Grid, ThreePoints, FOp1Header, FOp2Header, FOp3Header);
}

void TFormFluvonMainCVCustom::GridWantPrintCol(QObject* /*Sender*/, int32_t AColIndex,
                                               bool& WantPrint) {
    CVMainParts::WantPrintPointCol(GetMySCM(), AColIndex, WantPrint);
}

void TFormFluvonMainCVCustom::DLVOnBeforePrint(QObject* Sender) {
    auto* list = qobject_cast<tDescriptionListViewResistor*>(Sender);
    TCustomSCM3ControlValves* scm = GetMySCM();
    if (!list || !scm) return;
    if (TCalcItem* kv = scm->CalcItemByName(QStringLiteral("kv")))
        list->SetKvCaption(kv->GetShortCaption());
    if (auto* type = qobject_cast<TCustomCalcMultiSwitch*>(
            scm->CalcItemByName(QStringLiteral("ResistorType"))))
        list->SetResistorType(static_cast<teResistorType>(type->GetSwitchStatus()));
}

TFormFluvonMainCVCustom::TPrintWishes TFormFluvonMainCVCustom::StoredPrintWishes() const {
    const CVMainParts::TPrintWishes wishes = CVMainParts::StoredPrintWishes();
    return {wishes.Graphics, wishes.Tables};
}

bool TFormFluvonMainCVCustom::BeforePrintElements(bool Print) {
    bool result = TFormFluvonMain::BeforePrintElements(Print);
    TCustomSCM3ControlValves* scm = GetMySCM();
    if (!scm) return result;
    fHiddenForPrint.clear();
    CVMainParts::HideSuggestedSize(this, fHiddenForPrint);
    scm->DoP1Calculation();
    const TPrintWishes wishes = StoredPrintWishes();
    if (scm->GetExtendedCharIsPossible() && !GetCharIsCalculated() &&
        (wishes.Graphics || wishes.Tables))
        result = HandleGraphics(false, false, true);
    FillValveTableForPrint(scm, wishes.Tables);
    CVMainParts::HideSwitchesOff(this, scm,
                                 {"LineSize", "Abrasive", "DissolvedGas", "NoDownstreamPipe",
                                  "StraightUpstream"},
                                 fHiddenForPrint);
    const bool threePoints = SwitchOn(scm, "Use3rdOp");
    for (const char* name : cPointGrids)
        PerformGrid(findChild<TCalcControlGrid*>(QLatin1String(name)), threePoints);
    return result;
}

void TFormFluvonMainCVCustom::AfterPrintElements(bool Print) {
    TFormFluvonMain::AfterPrintElements(Print);
    // What the printout hid comes back as it was.
    CVMainParts::ShowAgain(fHiddenForPrint);
    KeepingCharIsCalculated([this] { CalcSourceAfterCalculate(); });
}
