/*
 * Converts the flow of one operating point between its mass, normal volume and operating volume
 * forms, with mass flow as the hub. GetQm derives it from the selected input; the other getters
 * turn it into their form with a density and, for a moist gas, with two moisture factors. The
 * selectors fix the direction: a getter whose form is the input returns its field, which ends the
 * mutual calls between GetQm and the others. No computed form is cached, so the setters may be
 * called in any order.
 */
#include "modulebase/uQmQnQv.h"

#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/rtl/Exceptions.h"

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;
using MathUtil::Quot;

namespace {

// The computation of one form: a math error, or an intermediate result that
// left the range of values, gives the undefined value.
template <class Compute> Extended Guarded(Compute compute) {
    try {
        const Extended result = compute();
        return IsAvail(result) ? result : NA();
    } catch (const EMathError&) {
        return NA();
    }
}

// A quotient that raises on a zero divisor and on a result out of range, so
// that no undefined value enters the next step as a number.
Extended Divide(Extended a, Extended b) {
    const Extended q = Quot(a, b);
    if (!IsAvail(q)) throw EMathError(QStringLiteral("Invalid floating point operation"));
    return q;
}

} // namespace

TQmQnQv::TQmQnQv(QObject* AOwner)
    : QObject(AOwner), fRho(NA()), fRhoN(NA()), fQm(NA()), fQn(NA()), fQnTr(NA()), fQnF(NA()),
      fQv(NA()), fTN0(uWSConst::cPhysics.tn), fPN0(uWSConst::cPhysics.pn) {}

Extended TQmQnQv::GetZn() const {
    return IsAvail(fzn) ? fzn : 1;
}

Extended TQmQnQv::GetFactorQnTr() const {
    // Example: PhiRel 50, pvw 0.04 bar and p1 1 bar give 1 − 0.5 · 0.04 = 0.98. A p1 of zero or
    // below gives the undefined value.
    if (!fMoist || !AreAvail({fPhiRel, fpvw, fp1}) || !(fp1 > 0)) return NA();
    return Guarded([&] { return 1 - (fPhiRel / 100) * Divide(fpvw, fp1); });
}

Extended TQmQnQv::GetFactorQnF() const {
    if (!fMoist || !AreAvail({fRho, fRhoN})) return NA();
    return Guarded([&] {
        Extended dry = fRho;
        const Extended zn = GetZn();
        if (AreAvail({fRhoN, fTN0, zn, fpvw, fPhiRel, fp1})) {
            using uWSConst::cPhysics;
            // Specific gas constant of the dry gas from its normal density.
            const Extended r = Divide(fPN0 * 100000, zn * fRhoN * fTN0);
            // Ratio of the normal densities of water vapour and of the gas,
            // both at the physical normal state.
            const Extended x =
                Divide(zn * (uWSConst::cWaterValues.RhoN * cPhysics.tn * r), cPhysics.pn * 100000);
            // With y = pvw · PhiRel / (p1 · 100), the vapour's share of the pressure, the moist
            // density is the dry one times 1 − (1 − x) · y, and this line solves for the dry one.
            // For x = 1 both gases weigh the same and dry equals fRho.
            dry = Divide(fRho, 1 - (1 - x) * Divide(fpvw * fPhiRel, fp1 * 100));
        }
        return Divide(dry, fRhoN);
    });
}

Extended TQmQnQv::GetQm() const {
    if (!fGas) {
        if (fQmOrQv == qoqQm) return fQm;
        if (fQmOrQv != qoqQv) return NA();
        const Extended qv = GetQv();
        if (!AreAvail({qv, fRho})) return NA();
        return Guarded([&] { return qv * fRho; });
    }
    if (fMoist) {
        switch (fQmOrQvMoist) {
        case qqmQm:
            return fQm;
        case qqmQnTr: {
            const Extended qnTr = GetQnTr();
            const Extended factorQnF = GetFactorQnF();
            const Extended factorQnTr = GetFactorQnTr();
            if (!AreAvail({qnTr, fRho, factorQnF, factorQnTr})) return NA();
            return Guarded([&] {
                const Extended factors = factorQnF * factorQnTr;
                if (!(factors > 0)) return NA();
                // Inverse of GetQnTr, which computes factorQnF · factorQnTr · qm / fRho. A change
                // to one formula has to be made in the other, or a flow no longer converts back to
                // itself.
                return Divide(qnTr * fRho, factors);
            });
        }
        case qqmQnF: {
            const Extended qnF = GetQnF();
            const Extended factorQnF = GetFactorQnF();
            if (!AreAvail({qnF, fRho, factorQnF}) || !(factorQnF > 0)) return NA();
            return Guarded([&] { return Divide(qnF * fRho, factorQnF); });
        }
        }
        return NA();
    }
    if (fQmOrQv == qoqQm) return fQm;
    if (fQmOrQv != qoqQv) return NA();
    const Extended qn = GetQn();
    if (!AreAvail({qn, fRhoN})) return NA();
    return Guarded([&] { return qn * fRhoN; });
}

Extended TQmQnQv::GetQn() const {
    if (!(fGas && !fMoist && fQmOrQv == qoqQm)) return fQn;
    const Extended qm = GetQm();
    if (!AreAvail({qm, fRhoN}) || !(fRhoN > 0)) return NA();
    return Guarded([&] { return Divide(qm, fRhoN); });
}

Extended TQmQnQv::GetQv() const {
    // For a gas the stored operating flow is returned whatever the selector says; only a liquid
    // with mass flow as its input gets it from the density.
    if (fGas || fQmOrQv != qoqQm) return fQv;
    const Extended qm = GetQm();
    if (!AreAvail({qm, fRho}) || !(fRho > 0)) return NA();
    return Guarded([&] { return Divide(qm, fRho); });
}

Extended TQmQnQv::GetQnTr() const {
    if (!fMoist || fQmOrQvMoist == qqmQnTr) return fQnTr;
    const Extended qm = GetQm();
    const Extended factorQnTr = GetFactorQnTr();
    const Extended factorQnF = GetFactorQnF();
    if (!AreAvail({qm, fRho, factorQnTr, factorQnF}) || !(fRho > 0)) return NA();
    return Guarded([&] { return Divide(factorQnF * (factorQnTr * qm), fRho); });
}

Extended TQmQnQv::GetQnF() const {
    if (!fMoist || fQmOrQvMoist == qqmQnF) return fQnF;
    const Extended qm = GetQm();
    const Extended factorQnF = GetFactorQnF();
    if (!AreAvail({qm, fRho, factorQnF}) || !(fRho > 0)) return NA();
    return Guarded([&] { return Divide(factorQnF * qm, fRho); });
}
