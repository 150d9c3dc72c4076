#include "modules/pressureloss/CMNPSH.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/pressureloss/UNPSH.h"

#include <array>

using CalcItemAids::Make;
using MathUtil::AreAvail;

TCMNPSH::TCMNPSH(QObject* AOwner) : TCalcModule(AOwner), FNPSH1(new TNPSH(this)) {
#define NPSH_MAKE(Name, Kind, Quantity) f##Name = Make<NPSH_CLASS_##Kind>(this, Quantity);
    NPSH_ITEMS(NPSH_MAKE)
#undef NPSH_MAKE
    for (const char16_t* mode : cOperatingMode)
        fOperatingMode->AddValue(QString::fromUtf16(mode));
    fps->SetLowerBound(0);
    fpL->SetLowerBound(0);
    for (TCalcItem* item : {static_cast<TCalcItem*>(fpL), static_cast<TCalcItem*>(fve),
                            static_cast<TCalcItem*>(fHvs)})
        item->SetDetailLevel(dlHigh);
    BuildParameterList();
}

TCMNPSH::~TCMNPSH() {
    SetActive(false);
}

void TCMNPSH::Calculate() {
    if (!GetActive()) return;
    // The base step would only remove the message of this pass again.
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            if (!fShowNPSH->GetChecked()) return;
            TNPSH& e = *FNPSH1;
            e.SetRho1(frho1->GetCalcValue());
            e.SetRhoAir(frhoAir->GetCalcValue());
            e.SetPv1(fpv1->GetCalcValue());
            e.SetDPl(fDPl->GetCalcValue());
            e.SetDPZeta(fDPZeta->GetCalcValue());
            e.SetH(fH->GetCalcValue());
            e.SetShowNPSH(true);
            const int32_t mode = fOperatingMode->GetSwitchStatus();
            e.SetOperatingMode(mode == omSupply ? omSupply : omSuction);
            e.Setps(fps->GetCalcValue());
            e.SetpL(fpL->GetCalcValue());
            e.Setve(fve->GetCalcValue());
            fHvs->AssignValue(e.GetHvs(), 0, false);
            fNPSH->AssignValue(e.GetNPSH(), 0, false);
            if (mode == omSuction) {
                fHms->AssignValue(e.GetHms(), 0, false);
                const Extended h = fH->GetValue(), hms = fHms->GetValue();
                if (AreAvail({h, hms}) && h > hms) {
                    const std::array<TCalcItem*, 3> items{fH, fH, fHms};
                    CreateMessage(934, items, CompCalcLink::cNormal);
                }
            }
        },
        [&] { DoAfterCalculate(); });
}
