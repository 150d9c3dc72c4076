#include "modules/spancalc/CMSpanCalc.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/spancalc/USpanCalc.h"

#include <QScopedValueRollback>

#include <vector>

using CalcItemAids::Make;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

Extended Calc(const TCalcParameter* Item) {
    return Item->GetCalcValue();
}

} // namespace

TCMSpanCalc::TCMSpanCalc(QObject* AOwner)
    : TCalcModule(AOwner), FSpanCalc(new TSpanCalc(this)), FSpanCalcW(new TSpanCalc(this)) {
#define SC_ITEM(Name, Kind, Quantity) f##Name = Make<SC_CLASS_##Kind>(this, Quantity);
#include "modules/spancalc/CMSpanCalcItems.h"
#undef SC_ITEM
    BuildParameterList();
}

TCMSpanCalc::~TCMSpanCalc() {
    SetActive(false);
    delete FSpanCalcW;
    FSpanCalcW = nullptr;
    delete FSpanCalc;
    FSpanCalc = nullptr;
}

void TCMSpanCalc::Check(std::initializer_list<TCalcItem*> Items) {
    CheckParameters(std::vector<TCalcItem*>(Items), false);
}

void TCMSpanCalc::Calculate() {
    // Writing the results raises change events of the module's own items.
    if (!GetActive() || fCalculating) return;
    QScopedValueRollback<bool> guard(fCalculating, true);
    DoBeforeCalculate();
    // The inherited calculation is not run: it would remove the messages just posted.
    CompCalcLink::TryFinally([&] { CalculateModule(); }, [&] { DoAfterCalculate(); });
}

void TCMSpanCalc::CopyInputs(TSpanCalc& Engine, Extended RhoM) {
    Engine.SetDaP(Calc(fDaP));
    Engine.SetTP(Calc(fTP));
    Engine.SetH(Calc(fH));
    Engine.SetRhoR(Calc(fRhoR));
    Engine.SetER(Calc(fER));
    Engine.SetRhoM(RhoM);
    Engine.SetInsulated(fInsulated->GetChecked());
    Engine.SetRhoD(Calc(fRhoD));
    Engine.SetSD(Calc(fSD));
    Engine.SetRhoB(Calc(fRhoB));
    Engine.SetSB(fSB->GetDoNotCalculate(), Calc(fSB));
}

void TCMSpanCalc::CalculateModule() {
    const bool insulated = fInsulated->GetChecked();
    const std::vector<TCalcItem*> insulation{fRhoD, fSD, fRhoB, fSB};
    if (insulated)
        MakeUtilized(insulation);
    else
        MakeNotUtilized(insulation);

    if (fPressureTest->GetChecked()) {
        MakeUtilized(std::vector<TCalcItem*>{fLRW, fLMW});
        CopyInputs(*FSpanCalcW, cWaterDensity);
        fLRW->AssignValue(FSpanCalcW->GetLR(), 0, false);
        fLMW->AssignValue(FSpanCalcW->GetLM(), 0, false);
        Check({fLRW, fLMW});
    } else {
        fLRW->AssignValue(NA(), 0, false);
        fLMW->AssignValue(NA(), 0, false);
        MakeNotUtilized(std::vector<TCalcItem*>{fLRW, fLMW});
    }

    TSpanCalc& e = *FSpanCalc;
    CopyInputs(e, Calc(fRhoM));
    // The sheet thickness from the diameter table unless the user overruled it.
    if (fSB->ShouldBeAssigned()) fSB->AssignValue(e.GetSB(), 0, false);
    fLR->AssignValue(e.GetLR(), 0, false);
    fLM->AssignValue(e.GetLM(), 0, false);
    fGl->AssignValue(e.GetGl(), 0, false);
    fGg->AssignValue(e.GetGg(), 0, false);
    Check({fLR, fLM, fGl, fGg});

    // Without a span the inputs it waits for are named too: the results are
    // outputs, whose check names nothing.
    if (GetErrorCount() > 0 || !IsAvail(fLR->GetValue())) {
        if (insulated)
            Check({fDaP, fTP, fH, fRhoR, fER, fRhoM, fRhoD, fSD, fRhoB, fSB});
        else
            Check({fDaP, fTP, fH, fRhoR, fER, fRhoM});
    }
}
