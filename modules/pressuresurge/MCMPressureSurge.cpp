#include "modules/pressuresurge/MCMPressureSurge.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/pressuresurge/CMPressureSurge.h"
#include "modules/pressuresurge/SCMPressureSurge.h"

#include <vector>

using CalcItemAids::Make;
using MathUtil::IsAvail;

namespace {

// The states of EnterCf and of the pipe's diameter input that need the wall.
constexpr int32_t cEnterCfModuli = ecEFER;
constexpr int32_t cEnterDiDi = 2;

} // namespace

TMCMPressureSurge::TMCMPressureSurge(QObject* AOwner) : TCustomMCMSubstancesPipeFlow(AOwner) {
#define PSM_ITEM(Name, Kind, Quantity, Short, Caption)                                             \
    f##Name = Make<PSM_CLASS_##Kind>(this, Quantity);
#include "modules/pressuresurge/MCMPressureSurgeItems.h"
#undef PSM_ITEM
    fValveFromDatabase->SetEnabled(false);
    fValveFromFQ4Database->SetEnabled(false);
    TCMPressureSurge::AssignSwitchValues(fCalcKvP1P2, fEnterCf, fCharacteristicType);
    CalcItemAids::AssignList(fValveType, BasicDecl::cCVValveTypes);
    BuildParameterList();
#define PSM_ITEM(Name, Kind, Quantity, Short, Caption)                                             \
    if (*(Caption)) f##Name->SetCaption(QString::fromUtf16(Caption));                              \
    if (*(Short)) f##Name->SetShortCaption(QString::fromUtf16(Short));
#include "modules/pressuresurge/MCMPressureSurgeItems.h"
#undef PSM_ITEM
    FluidName()->SetCaption(QStringLiteral("Medium - nur Fluessigkeiten"));
    Ef()->SetShortCaption(QStringLiteral("EF"));
    Cf()->SetShortCaption(QStringLiteral("cF"));
    P1()->SetCaption(QStringLiteral("Absoluter Druck vor der Armatur"));
}

TMCMPressureSurge::~TMCMPressureSurge() = default;

void TMCMPressureSurge::Calculate() {
    if (!GetActive()) return;
    DoBeforeCalculate();
    const auto wallShown = [&] {
        return fEnterCf->GetSwitchStatus() == cEnterCfModuli &&
               EnterDi()->GetSwitchStatus() == cEnterDiDi;
    };
    CompCalcLink::TryFinally(
        [&] {
            // Only liquids, and no change of phase.
            if (ChangePhase()->GetSwitchStatus() != cbUnchecked) ChangePhase()->SetChecked(false);
            if (Phase()->GetSwitchStatus() != 0) Phase()->SetSwitchStatus(0);
            // The database valve's Kvs only while Kvs is entered.
            if (auto* document = qobject_cast<TSCMPressureSurge*>(parent()))
                if (TCalcConnector* kvs = document->CalcConnectorKvsDB())
                    kvs->SetEnabled(fValveFromDatabase->GetChecked() &&
                                    fCalcKvP1P2->GetSwitchStatus() != pscKv);
            if (wallShown()) tp()->SetEnabled(true);
            TCustomMCMSubstancesPipe::Calculate();
            HideIfMinus(std::vector<TCalcItem*>{Pv1()});
            if (!IsAvail(Alpha()->GetValue()))
                if (TCalcMessageContainer* messages = GetCalcMessages())
                    messages->RemoveMessagesOf(nullptr, Alpha(), -1);
            MakeNotUtilized(std::vector<TCalcItem*>{Eta1()});
        },
        [&] {
            if (wallShown()) tp()->SetDetailLevel(dlLow);
            DoAfterCalculate();
        });
}
