#include "modules/safetyvalves/CMSoundSIV.h"

#include "base/declarations/BasicDecl.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/safetyvalves/uSafetyValves.h"
#include "modules/safetyvalves/uSoundSIV.h"

#include <QScopedValueRollback>

using CalcItemAids::AssignList;
using CalcItemAids::Chosen;
using CalcItemAids::Make;

TCMSoundSIV::TCMSoundSIV(QObject* AOwner) : TCalcModule(AOwner), fSoundSIV(new tSoundSIV(this)) {
#define SOUND_MAKE(Name, Class, Quantity) f##Name = Make<Class>(this, Quantity);
    SOUND_ITEMS(SOUND_MAKE)
#undef SOUND_MAKE
    AssignList(fCalculatedPhase, BasicDecl::cCalculatedPhase);
    AssignList(fNorm, uSafetyValves::CSIVNorm);
    BuildParameterList();
}

TCMSoundSIV::~TCMSoundSIV() {
    SetActive(false);
    delete fSoundSIV;
    fSoundSIV = nullptr;
}

void TCMSoundSIV::Calculate() {
    // Writing the levels raises change events of the module's own items.
    if (!GetActive() || fCalculating) return;
    QScopedValueRollback<bool> guard(fCalculating, true);
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            tSoundSIV& e = *fSoundSIV;
            e.SetCalculatedPhase(Chosen(fCalculatedPhase, cpUndef));
            e.SetNorm(Chosen(fNorm, 5, svAd2000A2));
            e.SetQmMax(fQmmax->GetCalcValue());
            e.SetT(fT1->GetCalcValue());
            e.SetDN2(fDN2->GetCalcValue());
            e.SetRho1(fRho1->GetCalcValue());
            e.SetRho2(fRho2->GetCalcValue());
            e.SetcfOut(fcfOut->GetCalcValue());
            e.Setp1(fp1->GetCalcValue());
            e.Setpu(fpu->GetCalcValue());
            e.Setp0a(fp0a->GetCalcValue());
            e.SetM(fM->GetCalcValue());
            e.SetUsePipe(fUsePipe->GetChecked());
            fLw->AssignValue(e.GetLw(), 0, false);
            fLA->AssignValue(e.GetLA(), 0, false);
        },
        [&] { DoAfterCalculate(); });
}
