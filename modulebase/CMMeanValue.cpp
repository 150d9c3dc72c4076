#include "modulebase/CMMeanValue.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"

#include <array>

tCMMeanValue::tCMMeanValue(QObject* AOwner)
    : TCalcModule(AOwner), fa(new tVarQuantityParameter(this)), fb(new tVarQuantityParameter(this)),
      fM(new tVarQuantityParameter(this)), fsquare(new TCalcSwitch(this)) {
    fsquare->SetSwitchStatus(cbUnchecked);
    BuildParameterList();
}

tCMMeanValue::~tCMMeanValue() {
    SetActive(false);
}

void tCMMeanValue::Calculate() {
    using namespace MathUtil;
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            const Extended a = fa->GetCalcValue(), b = fb->GetCalcValue();
            Extended m = NA();
            if (IsAvail(a) && IsAvail(b)) {
                if (fsquare->GetSwitchStatus() == cbChecked) {
                    try {
                        m = Radi(a * b);
                    } catch (const EMathError&) {
                        m = NA();
                    }
                } else {
                    m = (a + b) / 2;
                }
            }
            fM->AssignValue(m, 0, true);
            CheckParameters(std::array<TCalcItem*, 3>{fa, fb, fM}, false);
        },
        [&] { DoAfterCalculate(); });
}
