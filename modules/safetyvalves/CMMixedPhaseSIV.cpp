#include "modules/safetyvalves/CMMixedPhaseSIV.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "modulebase/uCustomMixedPhaseCorr.h"

#include <QScopedValueRollback>

using CalcItemAids::AssignList;
using CalcItemAids::Chosen;
using CalcItemAids::Make;

TCMMixedPhaseSIV::TCMMixedPhaseSIV(QObject* AOwner)
    : TCalcModule(AOwner), fMixedPhaseCorr(new TCustomMixedPhaseCorr(this)) {
    fMixedPhaseCorr->SetUseRho1L(false);
#define MIXED_MAKE(Name, Class, Quantity) f##Name = Make<Class>(this, Quantity);
    MIXED_ITEMS(MIXED_MAKE)
#undef MIXED_MAKE
    AssignList(fPhase, BasicDecl::CPhase);
    AssignList(fSubstanceType, BasicDecl::cSubstanceType);
    AssignList(fSubstancetypeV, BasicDecl::cSubstanceType);
    BuildParameterList();
}

TCMMixedPhaseSIV::~TCMMixedPhaseSIV() {
    SetActive(false);
    delete fMixedPhaseCorr;
    fMixedPhaseCorr = nullptr;
}

bool TCMMixedPhaseSIV::GetUseRho1L() const {
    return fMixedPhaseCorr->GetUseRho1L();
}

void TCMMixedPhaseSIV::SetUseRho1L(bool Value) {
    fMixedPhaseCorr->SetUseRho1L(Value);
}

void TCMMixedPhaseSIV::Calculate() {
    // Writing the results raises change events of the module's own items.
    if (fCalculating) return;
    QScopedValueRollback<bool> guard(fCalculating, true);
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            TCustomMixedPhaseCorr& c = *fMixedPhaseCorr;
            c.SetPhase(Chosen(fPhase, phUndef));
            c.SetSubstanceTypeL(Chosen(fSubstanceType, stWater));
            c.SetSubstancetypeV(Chosen(fSubstancetypeV, stWater));
            c.Setqm(fqm->GetCalcValue());
            c.SetxFG1(fxMv1->GetCalcValue());
            c.SetxFG2l(MathUtil::NA());
            c.Setrho1v(frho1v->GetCalcValue());
            c.Setrho1l(frho1l->GetCalcValue());
            CompCalcLink::WatchDog().Check();
            // One substance as vapour and liquid: the inlet is the liquid.
            frho1->AssignValue(c.GetPhase() == phMixPhaseV ? frho1l->GetValue() : c.Getrho1(), 0,
                               false);
            fdh->AssignValue(fdhvT->GetValue(), 0, false);
        },
        [&] { DoAfterCalculate(); });
}
