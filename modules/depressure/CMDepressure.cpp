#include "modules/depressure/CMDepressure.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/uSwitchValues.h"

#include <array>

using CalcItemAids::Make;
using MathUtil::AreAvail;

TCMDepressure::TCMDepressure(QObject* AOwner) : TCalcModule(AOwner) {
#define CMDP_MAKE(Name, Kind, Quantity) f##Name = Make<CMDP_CLASS_##Kind>(this, Quantity);
    CMDP_ITEMS(CMDP_MAKE)
#undef CMDP_MAKE
    uSwitchValues::AssignCaptions(fPhase, BasicDecl::CPhase);
    uSwitchValues::AssignCaptions(fCalcType, BasicDecl::cCalcType);
    BuildParameterList();
}

TCMDepressure::~TCMDepressure() {
    SetActive(false);
}

void TCMDepressure::Calculate() {
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            if (fpump->GetChecked() && fatmosphere->GetChecked()) {
                const std::array<TCalcItem*, 3> onPump{fpump, fpump, fatmosphere};
                const std::array<TCalcItem*, 3> onAtmosphere{fatmosphere, fpump, fatmosphere};
                CreateMessage(1901, onPump, CompCalcLink::cNormal);
                CreateMessage(1901, onAtmosphere, CompCalcLink::cNormal);
            }
            if (!fpump->GetChecked()) {
                const std::array<TCalcItem*, 1> volume{fVol1};
                CheckParameters(volume, true);
            }
            if (!fatmosphere->GetChecked()) {
                const std::array<TCalcItem*, 1> volume{fVol2};
                CheckParameters(volume, true);
            }
            const Extended p1 = fp1V1->GetCalcValue(), p2 = fp2V2->GetCalcValue();
            if (AreAvail({p1, p2}) && !(p2 < p1)) {
                const std::array<TCalcItem*, 3> onP1{fp1V1, fp1V1, fp2V2};
                const std::array<TCalcItem*, 3> onP2{fp2V2, fp1V1, fp2V2};
                CreateMessage(1903, onP1, CompCalcLink::cNormal);
                CreateMessage(1903, onP2, CompCalcLink::cNormal);
            }
            // The base step would only remove the messages of this pass again.
            if (fPhase->GetSwitchStatus() == phLiquid) {
                const std::array<TCalcItem*, 2> liquid{fPhase, fte};
                CreateMessage(1904, liquid, CompCalcLink::cNormal);
            }
            const std::array<TCalcItem*, 14> inputs{fLen1, fdH1,  fZeta1, fp1V1,    fK1,
                                                    fDip1, fLen2, fdH2,   fZeta2,   fp2V2,
                                                    fK,    fDip,  fp2V2,  fp2v2Calc};
            CheckParameters(inputs, false);
        },
        [&] { DoAfterCalculate(); });
}
