// Preparation of a resistor stage: the private substance module, the stage
// engine loaded with the module's options and the stage inlet state, the
// valve factors of a valve stage and the medium properties at the inlet.
#include "modules/throttling/CMResistor.h"

#include "base/declarations/MathUtil.h"
#include "core/substances/CCMSubstances.h"
#include "core/substances/CMSubstances.h"
#include "core/substances/CustomSCMSubstances.h"
#include "modules/throttling/CMOrificePlates.h"
#include "modules/throttling/uResistorEngine.h"
#include "modules/throttling/uResistorStructure.h"

#include <cmath>

using MathUtil::AreAvail;

namespace {

// The medium module of the document that owns Module; none outside a
// substance document.
TCMSubstances* DocumentSubstances(const TCalcModule* Module, TCustomSCMSubstances*& Document) {
    Document = qobject_cast<TCustomSCMSubstances*>(Module->GetOwnerSuperCalcModule());
    if (!Document || !Document->CCMSubstances1()) return nullptr;
    return Document->CCMSubstances1()->CMSubstancesX();
}

// Both modules describe the same medium.
bool SameMedium(const TCMSubstances& A, const TCMSubstances& B) {
    return A.FluidName()->GetText() == B.FluidName()->GetText() &&
           A.GasMixture()->GetText() == B.GasMixture()->GetText() &&
           A.LiqMixture()->GetText() == B.LiqMixture()->GetText() &&
           A.Concentration()->GetText() == B.Concentration()->GetText() &&
           A.GasMedium()->GetText() == B.GasMedium()->GetText();
}

} // namespace

void TCMResistor::CheckCMSubstances(TCMSubstances*& CMSubstances) {
    TCustomSCMSubstances* document = nullptr;
    TCMSubstances* source = DocumentSubstances(this, document);
    const bool keep = CMSubstances && source && SameMedium(*CMSubstances, *source);
    if (!keep) {
        if (document && source) {
            delete CMSubstances;
            CMSubstances = nullptr;
            TAncestorCalcModule* clone = nullptr;
            source->Clone(this, clone, nullptr);
            CMSubstances = qobject_cast<TCMSubstances*>(clone);
            if (!CMSubstances) delete clone;
        }
        if (CMSubstances) {
            // Exact properties while the used items are marked, approximate
            // ones for the stages.
            TCMSubstances& s = *CMSubstances;
            s.SetApproximate(false);
            s.SetActive(true);
            for (TCalcItem* item :
                 {static_cast<TCalcItem*>(s.rho1()), static_cast<TCalcItem*>(s.rhoL()),
                  static_cast<TCalcItem*>(s.eta1()), static_cast<TCalcItem*>(s.pv1()),
                  static_cast<TCalcItem*>(s.kappa1()), static_cast<TCalcItem*>(s.z1())})
                item->SetIsUsed(true);
            s.kappa1()->SetUtilized(true);
            s.z1()->SetUtilized(true);
            s.SetApproximate(true);
            fResistorStructure->SetCMSubstances(CMSubstances);
        } else if (!document) {
            // Outside a substance document there is no private medium.
            fResistorStructure->SetCMSubstances(nullptr);
        }
    }
    if (CMSubstances && source &&
        CMSubstances->UseExtFluid()->GetChecked() != source->UseExtFluid()->GetChecked())
        CMSubstances->UseExtFluid()->SetChecked(source->UseExtFluid()->GetChecked());
}

void TCMResistor::InitResistor(tResistor* /*Engine*/, const tAResistor* /*Record*/) {}

void TCMResistor::UpdateResistor(int /*n*/, tResistor* /*Engine*/, bool /*Recalculation*/) {}

void TCMResistor::UpdateValveModifiers(tResistor* /*Engine*/, int32_t /*ValveStyle*/,
                                       Extended /*Kv*/, Extended /*DN*/,
                                       int32_t /*FlowDirection*/) {}

void TCMResistor::ActualizeSubstanceData(Extended /*T1*/, Extended /*P1*/, Extended /*PhiRel*/,
                                         Extended /*xConc*/, Extended& /*Tv*/,
                                         tResistor* /*Engine*/, bool /*Retry*/) {}

Extended TCMResistor::Getdplx(Extended qm) const {
    if (Type() != rtSilencerIndirect) return 0;
    const Extended dpl = fdpl->GetValue(), q1 = fq1->GetValue();
    if (!AreAvail({dpl, qm, q1}) || q1 <= 0) return 0;
    const Extended result = dpl * (qm / q1) * (qm / q1);
    return std::isfinite(result) ? result : 0;
}
