#include "modules/safetyvalves/MCMSafetyValves.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modulebase/CCMNormPipeThickness.h"
#include "modulebase/CustomSCMSubstancesPipe.h"
#include "modulebase/UDBZetaInterface.h"
#include "modules/safetyvalves/CMSafetyValves.h"
#include "modules/safetyvalves/SCMSiRd.h"
#include "modules/safetyvalves/UDBSafetyValvesInterface.h"
#include "modules/safetyvalves/uFireCase.h"
#include "modules/safetyvalves/uSVPipe.h"
#include "modules/safetyvalves/uSafetyValves.h"

#include <QMetaObject>

using CalcItemAids::AssignList;
using CalcItemAids::AssignTexts;

TMCMSafetyValves::TMCMSafetyValves(QObject* AOwner) : TCustomMCMSubstancesPipeFlow(AOwner) {
    using namespace SiRdMainItems;
    ApplyMediumCaptions(this);
    // The straight section of the outlet pipe uses the inherited pipe items;
    // the expansions copy these short captions.
    K()->SetShortCaption(QStringLiteral("k,1"));
    DN()->SetShortCaption(QStringLiteral("DN,1"));
    PN()->SetShortCaption(QStringLiteral("PN,1"));
    DaP()->SetShortCaption(QStringLiteral("Do,1"));
    tp()->SetShortCaption(QStringLiteral("tp,1"));
    DiP()->SetShortCaption(QStringLiteral("Di,1"));
#define SIRD_ITEM(Name, Kind, Quantity, Flags, CaptionOf, Short, Caption)                          \
    f##Name = CalcItemAids::Make<SIRD_CLASS_##Kind>(this, Quantity);                               \
    SetUp(f##Name, Flags, CaptionOf, Short, Caption);
#include "modules/safetyvalves/MCMSafetyValvesItems.h"
#undef SIRD_ITEM
    fEnterDi1->SetShortCaption(Rtl::Translate(EnterDi()->GetShortCaption()) + QStringLiteral(",F"));
    fPv12->SetDetailLevel(dlHigh);
    fdp->SetLowerBound(-10);
    fPhiRel2->SetLowerBound(0);
    fPhiRel2->SetUpperBound(100000);
    AssignLists();
    fCalcCounter = 0;
    fTwoFluids = false;
    ft1Store.Value = MathUtil::NA();
    BuildParameterList();
    Init();
}

TMCMSafetyValves::~TMCMSafetyValves() = default;

void TMCMSafetyValves::AssignLists() {
    using namespace BasicDecl;
    AssignList(fNorm, uSafetyValves::CSIVNorm);
    AssignList(fOpeningChar, cSIOpeningChar);
    AssignList(fAPI526Type, cSIAPI526Type);
    AssignList(fConnection, cSIConnection);
    AssignList(fPRVType, cSIType);
    AssignList(fExtPType, cSIExtPType);
    AssignList(fBellows, cSIBellows);
    AssignList(fAllowedOverpressure, uSafetyValves::cAllowedOverpressures);
    AssignTexts(fFlashType, uSafetyValves::cSIVFlashType);
    AssignList(fA0ord0, cSVA0ord0);
    for (TCalcListSwitch* phase : {fDisplayPhaseOp, fCalculatedPhaseOut, fCalculatedPhaseOp})
        AssignList(phase, cCalculatedPhase);
    SiRdMainItems::AssignSharedLists({fFluidState, fEnterAPI520, fFlowType, fPhase2, fDisplayPhase2,
                                      fCalculatedPhase2, fSaturatedPhase2, fSubstanceType2,
                                      fRhoNRiM2});
    AssignList(fEnterDi1, CEnterDi);
    AssignTexts(fqmType, uSVPipe::cQmType);
    AssignTexts(fFireSizingMethod, uFireCase::cFireSizingMethod);
    AssignTexts(fTankshape, uFireCase::cTankShape);
    AssignTexts(fCylEnds, uFireCase::cCylEnds);
    AssignTexts(fOrientation, uFireCase::cOrientation);
    AssignTexts(fInsulation, uFireCase::cInsulation);
    AssignList(fLsOrLt, uFireCase::cLsOrLt);
    AssignList(fEnterFGas, CNoYes);
}

void TMCMSafetyValves::Init() {
    SiRdMainItems::TieFlashInputs({fEnterAPI520, Cp1(), RhoL(), RhoV(), rhoVp(), fRho12, fKappa12,
                                   fdh, fOmegaS, frho9, frho9mix, frho9v, frho9l, fpVC, ftVC,
                                   frhoVC, fgAPI, fgISO});
    fLsOrLt->AddRadioItem(fficaLs, leLs);
    fLsOrLt->AddRadioItem(fficaLt, leLt);
    fEnterFGas->AddRadioItem(fTWall, coNo);
    fEnterFGas->AddRadioItem(fficaSizingFactor, coYes);
}

tSafetyValves* TMCMSafetyValves::GetSafetyValves() const {
    // By name: the safety-valve document is built on this module, and its
    // sizing step module is one of its owned modules.
    const auto* document = qobject_cast<const TSCMSiRd*>(parent());
    const auto* sizing =
        document ? document->findChild<TCMSafetyValves*>(QStringLiteral("FCMSafetyValves1"),
                                                         Qt::FindDirectChildrenOnly)
                 : nullptr;
    if (!sizing)
        throw EInvalidCast(
            QStringLiteral("TMCMSafetyValves::GetSafetyValves: %1 is no safety-valve document")
                .arg(parent() ? QString::fromLatin1(parent()->metaObject()->className())
                              : QStringLiteral("no owner")));
    return sizing->SafetyValves();
}

int32_t TMCMSafetyValves::FirstPNIndex() const {
    const auto* document = qobject_cast<const TCustomSCMSubstancesPipe*>(parent());
    TCCMNormPipeThickness* thickness = document ? document->CCMNormPipeThickness1() : nullptr;
    return thickness ? thickness->FirstPNIndex() : -1;
}

int32_t TMCMSafetyValves::FirstPN1Index() const {
    // By name: the inlet pipe's dimension module belongs to the safety-valve
    // document, which is built on this module.
    int index = -1;
    if (QObject* document = parent())
        if (document->metaObject()->indexOfMethod("GetFirstPN1Index()") >= 0)
            QMetaObject::invokeMethod(document, "GetFirstPN1Index", Qt::DirectConnection,
                                      Q_RETURN_ARG(int, index));
    return index;
}

teSubstanceType TMCMSafetyValves::InternalSubstanceType2() const {
    return SiRdMainItems::InternalSubstanceType2(fSubstanceType2, UseExtFluid());
}
