#include "modules/safetyvalves/SCMSiRd.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/substances/CMSubstances.h"
#include "modulebase/CCMSubstances2nd.h"
#include "modulebase/uCustomMixedPhaseCorr.h"

using MathUtil::IsAvail;
using MathUtil::NA;

TSCMSiRd::TSCMSiRd(QObject* AOwner) : TCustomSCMSubstancesPipeFlow(AOwner) {}

void TSCMSiRd::CalculateRhoIsentrop2(Extended& /*rhoS*/, Extended& /*t*/, Extended /*p*/,
                                     Extended /*s1*/, Extended /*s2*/) {
    BasicDecl::RaiseAbstract(QString::fromLatin1(metaObject()->className()),
                             QStringLiteral("CalculateRhoIsentrop2"));
}

void TSCMSiRd::CalculateRhoIsentropV(Extended& /*rhoS*/, Extended& /*t*/, Extended /*p*/,
                                     Extended /*s*/) {
    BasicDecl::RaiseAbstract(QString::fromLatin1(metaObject()->className()),
                             QStringLiteral("CalculateRhoIsentropV"));
}

bool TSCMSiRd::CheckEntropy(Extended /*t*/, Extended /*p*/, Extended /*pv*/, Extended /*s1*/,
                            Extended /*s2*/) {
    BasicDecl::RaiseAbstract(QString::fromLatin1(metaObject()->className()),
                             QStringLiteral("CheckEntropy"));
}

void TSCMSiRd::MixtureRhoIsentrop(Extended& rhoS, Extended& t, Extended p, Extended s1, Extended s2,
                                  bool TwoFluids, Extended xMv1) {
    if (!TwoFluids) {
        CalculateRhoIsentrop(rhoS, t, p, s1);
        return;
    }
    rhoS = NA();
    t = NA();
    if (!IsAvail(xMv1)) return;
    Extended rhoL = NA(), tL = NA(), rhoG = NA(), tG = NA();
    CalculateRhoIsentrop(rhoL, tL, p, s1);
    CalculateRhoIsentropV(rhoG, tG, p, s2);
    if (!MathUtil::AreAvail({rhoL, tL, rhoG, tG})) return;
    TCustomMixedPhaseCorr::Calculaterho(rhoS, xMv1, rhoL, rhoG);
    TCustomMixedPhaseCorr::CalculateMixTemp(t, xMv1, tL, tG);
}

void TSCMSiRd::SecondRhoIsentrop(TCCMSubstances2nd* Second, Extended& rhoS, Extended& t, Extended p,
                                 Extended s) {
    Second->CMSubstancesX()->CalculateRhoIsentrop(rhoS, t, p, s);
}

bool TSCMSiRd::EntropiesMatch(Extended t, Extended p, Extended pv, Extended s1, Extended s2,
                              bool TwoFluids, TCCMSubstances2nd* Second) {
    if (!IsAvail(s1)) return false;
    if (MathUtil::Equal(pv, p, 5)) return true;
    Extended s = NA();
    CalculateEntropy(s, t, p);
    if (IsAvail(s) && !MathUtil::Equal(s, s1, 5)) return false;
    if (TwoFluids) {
        Extended sV = NA();
        Second->CMSubstancesX()->CalculateEntropy(sV, t, p);
        if (IsAvail(sV) && !MathUtil::Equal(sV, s2, 5)) return false;
    }
    return true;
}
