/*
 * Computes the speed of a pressure wave in a filled elastic pipe from the fluid and wall items and
 * writes it to fCf. The constructor creates the items and builds the parameter list; Calculate
 * reads them, works out the speed and then has all of them but fDa checked. An unavailable input
 * or a math error yields NA.
 */
#include "modulebase/CMSoundVelocity.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"

#include <array>

TCMSoundVelocity::TCMSoundVelocity(QObject* AOwner)
    : TCalcModule(AOwner), fCf(new TInOutParameter(this, qVelocity)),
      fRho(new TInputParameter(this, qDensity)), fDi(new TInOutParameter(this, qNominalDiameter)),
      fDa(new TInputParameter(this, qNominalDiameter)), fKt(new TInputParameter(this, qNoUnit)),
      fS(new TInputParameter(this, qNominalDiameter)),
      fEF(new TInputParameter(this, qModulusOfElasticity)),
      fER(new TInputParameter(this, qModulusOfElasticity)) {
    BuildParameterList();
}

TCMSoundVelocity::~TCMSoundVelocity() = default;

void TCMSoundVelocity::Calculate() {
    using namespace MathUtil;
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            const Extended rho = fRho->GetCalcValue(), kt = fKt->GetCalcValue(),
                           s = fS->GetCalcValue(), ef = fEF->GetCalcValue(),
                           er = fER->GetCalcValue(), di = fDi->GetCalcValue();
            Extended cf = NA();
            if (IsAvail(rho) && IsAvail(kt) && IsAvail(s) && IsAvail(ef) && IsAvail(er) &&
                IsAvail(di)) {
                try {
                    // Moduli from N/mm² to Pa; Di and S share their length unit.
                    const Extended stiffness = 1 + Quot(di * ef, kt * s * er);
                    // With di 100, s 5, kt 1, ef 2000, er 200000 and rho 1000, stiffness is 1.2
                    // and the speed about 1291.
                    cf = Radi(Quot(ef * 1e6L, rho * stiffness));
                } catch (const EMathError&) {
                    cf = NA();
                }
            }
            // Assigned even when NA, so an earlier speed does not linger.
            fCf->AssignValue(cf, 0, true);
            CheckParameters(std::array<TCalcItem*, 7>{fCf, fRho, fDi, fKt, fS, fEF, fER}, false);
        },
        [&] { DoAfterCalculate(); });
}
