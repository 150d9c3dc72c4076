// The graphics of the control-valve window: the operating characteristics
// computed and shown or printed in the pressure-curves window, the valve's
// own curves shown or printed in their place where no characteristic can be
// had, and the graph of the resistor structure over the outlet pressure and
// the number of resistors.
#include "windows/controlvalves/fMainCVCustom.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/OffScreenPlace.h"
#include "base/forms/UPrintables.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/graphs/FShowGraphics.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "windows/controlvalves/UPQCharacteristics.h"
#include "windows/controlvalves/fPressureCurves.h"
#include "windows/controlvalves/fShowAllControlValveFunctions.h"
#include "windows/controlvalves/fMainCVParts.h"

#include <QAction>
#include <QCoreApplication>
#include <QRect>
#include <QScopeGuard>

#include <memory>

using MathUtil::IsAvail;

namespace {

Extended CalcValueOf(TSuperCalcModule* Document, const char* Name) {
    TCalcParameter* param = Document->CalcParameterByName(QLatin1String(Name));
    return param ? param->GetCalcValue() : MathUtil::NA();
}

bool Utilized(TSuperCalcModule* Document, const char* Name) {
    const TCalcItem* item = Document->CalcItemByName(QLatin1String(Name));
    return item && item->GetUtilized();
}

// The graph of the resistor optimisation: 4 curves of 35 points.
constexpr int32_t cOptimizationCurves = 4;
constexpr int32_t cOptimizationPoints = 35;
// The outlet pressure runs up to this share of the pressure drop below p1.
constexpr Extended cOptimizationDropShare = 0.23L;

} // namespace

void TFormFluvonMainCVCustom::ConnectGraphicsActions() {
    connect(ActionShowValveCurves, &QAction::triggered, this,
            [this] { ActionShowValveCurvesExecute(); });
    connect(ActionResOptimization, &QAction::triggered, this,
            [this] { ActionResOptimizationExecute(); });
}

bool TFormFluvonMainCVCustom::KvQuestionAnswered(TCustomSCM3ControlValves* Document) {
    return CVMainParts::KvQuestionAnswered(Document);
}

bool TFormFluvonMainCVCustom::HandleGraphics(bool Show, bool Print, bool Silent,
                                             const TFQPrintableMeta* Meta) {
    // Printing calls here too: hiding the action is not enough.
    if (!RightGranted(crsCVCharacteristics)) return true;
    QAction* chars = ActionChars();
    if (!chars || !chars->isEnabled()) return true;
    bool result = true;
    CVMainParts::RunDisabled(chars, [&] {
        if (!CheckForCharacteristics(Silent)) return;
        CVMainParts::TCharHost host{*this, GetMySCM(), FormPressureCurves(), fItemIndex,
                                    [this](const std::function<void()>& Work) {
                                        KeepingCharIsCalculated(Work);
                                    }};
        result = CVMainParts::ComputeCharacteristics(host, Show, Print, Silent, Meta);
    });
    return result;
}

void TFormFluvonMainCVCustom::ShowGraphics(bool Mute) {
    HandleGraphics(true, false, Mute);
}

void TFormFluvonMainCVCustom::CalcGraphics(bool WantShow, bool WantMute) {
    HandleGraphics(WantShow, false, WantMute);
}

bool TFormFluvonMainCVCustom::PrintGraphics(TFQPrintableMeta* Target) {
    TCustomSCM3ControlValves* scm = GetMySCM();
    if (!scm) return false;
    if (scm->GetExtendedCharIsPossible()) return HandleGraphics(false, true, true, Target);
    return PrintSingleGraphics(Target);
}

void TFormFluvonMainCVCustom::PrepareValveCurves(TFormShowAllControlValveFunctions& Form) {
    CVMainParts::PrepareValveCurves(Form, GetMySCM());
}

int TFormFluvonMainCVCustom::ExecuteValveCurves(TFormShowAllControlValveFunctions& Form) {
    return Form.exec();
}

void TFormFluvonMainCVCustom::ActionShowValveCurvesExecute() {
    ActionShowValveCurves->setEnabled(false);
    auto enable = qScopeGuard([this] { ActionShowValveCurves->setEnabled(true); });
    if (!GetMySCM()) return;
    TFormShowAllControlValveFunctions form(this);
    PrepareValveCurves(form);
    ExecuteValveCurves(form);
}

bool TFormFluvonMainCVCustom::PrintSingleGraphics(const TFQPrintableMeta* Meta) {
    if (!GetMySCM()) return true;
    TFormShowAllControlValveFunctions form(this);
    PrepareValveCurves(form);
    TFQPrintableMeta meta = Meta ? *Meta : TFQPrintableMeta();
    form.Print(meta);
    return true;
}

void TFormFluvonMainCVCustom::ShowOptimizationGraph(TFormShowGraphics& Form) {
    Form.ShowAndScreenPos();
}

void TFormFluvonMainCVCustom::ActionResOptimizationExecute() {
    // The right is checked here as well: a hidden action can still be triggered.
    if (!RightGranted(crsCVCharacteristics)) return;
    ActionResOptimization->setEnabled(false);
    auto enable = qScopeGuard([this] { ActionResOptimization->setEnabled(true); });
    TCustomSCM3ControlValves* scm = GetMySCM();
    if (!scm) return;
    TCustomMCM3ControlValves* m = scm->MCMControlValves1();
    TCalcParameter* y = Utilized(scm, "LaTot") && IsAvail(CalcValueOf(scm, "LaTot"))
                            ? scm->CalcParameterByName(QStringLiteral("LaTot"))
                            : scm->CalcParameterByName(QStringLiteral("LARes"));
    const Extended p1 = CalcValueOf(scm, "P1");
    const Extended p2Res = CalcValueOf(scm, "p2Res");
    const int32_t guess = m->GuessNRes();
    CVMainParts::TOptimizationGraph graph;
    graph.Y = y;
    graph.Curves = cOptimizationCurves;
    graph.Points = cOptimizationPoints;
    graph.XMin = p2Res;
    graph.XMax = p1 - (p1 - p2Res) * cOptimizationDropShare;
    graph.ZMin = guess;
    graph.ZMax = guess + cOptimizationCurves - 1;
    graph.AfterCloned = [this](TSuperCalcModule* Clone) { AfterCloned(Clone); };
    // Released unless it is shown: a shown graph window lives on by itself.
    std::unique_ptr<TFormShowGraphics> form(
        CVMainParts::NewOptimizationGraph(this, CalcSource, graph));
    ShowOptimizationGraph(*form);
    form.release();
}
