#include "modules/heatexchanger/MCMHeatExchanger.h"

#include "base/declarations/BasicDecl.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/heatexchanger/CMHeatExchanger.h"
#include "modules/heatexchanger/SCMHeatExchanger.h"

#include <vector>

using CalcItemAids::Make;

namespace {

void Captions(std::initializer_list<std::pair<TCalcItem*, const char16_t*>> Items, bool Short) {
    for (const auto& [item, text] : Items) {
        if (!item) continue;
        if (Short)
            item->SetShortCaption(QString::fromUtf16(text));
        else
            item->SetCaption(QString::fromUtf16(text));
    }
}

} // namespace

TMCMHeatExchanger::TMCMHeatExchanger(QObject* AOwner) : TCustomMCM2Substances(AOwner) {
#define HXM_ITEM(Name, Kind, Quantity, Short, Caption)                                             \
    f##Name = Make<HXM_CLASS_##Kind>(this, Quantity);
#include "modules/heatexchanger/MCMHeatExchangerItems.h"
#undef HXM_ITEM
    TCMHeatExchanger::AssignSwitchValues(fHECalculationKind, fHEType, fHEFlowInputD,
                                         fHEFlowInputR, fHEDivision, fHEUNRRe, fNG);
    fNR->SetLowerBound(1);
    BuildParameterList();

    Captions({{FluidName(), u"Medium - nur Fluessigkeiten"},
              {FluidName2(), u"Medium - nur Fluessigkeiten"},
              {T1(), u"Eintrittstemperatur"},
              {T12(), u"Eintrittstemperatur"},
              {Eta1(), u"Mittlere dyn. Viskositaet"},
              {Eta12(), u"Mittlere dyn. Viskositaet"},
              {Ny1(), u"Mittlere kin. Viskositaet"},
              {Ny12(), u"Mittlere kin. Viskositaet"},
              {Rho1(), u"Mittlere Betriebsdichte"},
              {Rho12(), u"Mittlere Betriebsdichte"},
              {Pv1(), u"Siededruck"},
              {Pv12(), u"Siededruck"},
              {P12(), u"Betriebsdruck (absolut)"}},
             false);
    Captions({{T1(), u"t1,P"},        {T12(), u"t1,J"},         {P1(), u"p1,P"},
              {P12(), u"p1,J"},       {Tt(), u"tm,P"},          {Tt2(), u"tm,J"},
              {Ts(), u"ts,P"},        {Ts2(), u"ts,J"},         {Tc(), u"tc,P"},
              {Tc2(), u"tc,J"},       {Pc(), u"pc,P"},          {Pc2(), u"pc,J"},
              {Zc(), u"Zc,P"},        {Zc2(), u"Zc,J"},         {Omega(), u"ω,P"},
              {Omega2(), u"ω,J"},     {My(), u"μ,P"},           {My2(), u"μ,J"},
              {RhoC(), u"ϱc,P"},      {RhoC2(), u"ϱc,J"},       {Zn(), u"ZN,P"},
              {Zn2(), u"ZN,J"},       {PhiRel(), u"φ,P"},       {PhiRel2(), u"φ,J"},
              {XSpec(), u"x,P"},      {XSpec2(), u"x,J"},       {FnTr(), u"hn,dry,P"},
              {FnTr2(), u"hn,dry,J"}, {FnF(), u"hn,hum,P"},     {FnF2(), u"hn,hum,J"},
              {FF(), u"h,hum,P"},     {FF2(), u"h,hum,J"},      {XVol(), u"x,P"},
              {XVol2(), u"x,J"},      {Kappa1(), u"ϰ,P"},       {Kappa12(), u"ϰ,J"},
              {Ri(), u"R,P"},         {Ri2(), u"R,J"},          {M(), u"M,P"},
              {M2(), u"M,J"},         {RhoN(), u"ϱN,P"},        {RhoN2(), u"ϱN,J"},
              {Sg(), u"Sg,P"},        {Sg2(), u"Sg,J"},         {Rho1(), u"ϱ,P"},
              {Rho12(), u"ϱ,J"},      {V1(), u"ψ,P"},           {V12(), u"ψ,J"},
              {Z1(), u"Z,P"},         {Z12(), u"Z,J"},          {Pv1(), u"pv,P"},
              {Pv12(), u"pv,J"},      {Tv1(), u"tv,P"},         {Tv12(), u"tv,J"},
              {Eta1(), u"η,P"},       {Eta12(), u"η,J"},        {Ny1(), u"ν,P"},
              {Ny12(), u"ν,J"},       {Cf(), u"cF,P"},          {Cf2(), u"cF,J"},
              {Lambda1(), u"λ,P"},    {Lambda2(), u"λ,J"},      {H1(), u"h,P"},
              {H2(), u"h,J"},         {Dhv(), u"Δh,P"},         {Dhv2(), u"Δh,J"},
              {S1(), u"s,P"},         {S2(), u"s,J"},           {Cp1(), u"cp,P"},
              {Cp2(), u"cp,J"},       {Cv1(), u"cv,P"},         {Cv2(), u"cv,J"},
              {PvW1(), u"pv,w,P"},    {PvW12(), u"pv,w,J"}},
             true);
#define HXM_ITEM(Name, Kind, Quantity, Short, Caption)                                             \
    f##Name->SetCaption(QString::fromUtf16(Caption));                                              \
    if (*(Short)) f##Name->SetShortCaption(QString::fromUtf16(Short));
#include "modules/heatexchanger/MCMHeatExchangerItems.h"
#undef HXM_ITEM
}

TMCMHeatExchanger::~TMCMHeatExchanger() = default;

void TMCMHeatExchanger::Calculate() {
    if (!GetActive()) return;
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            // Both media are liquids that keep their phase.
            for (auto [change, phase] : {std::pair{ChangePhase(), Phase()},
                                         std::pair{ChangePhase2(), Phase2()}}) {
                if (change->GetSwitchStatus() != cbUnchecked) change->SetChecked(false);
                if (phase->GetSwitchStatus() != 0) phase->SetSwitchStatus(0);
            }
            // Rating needs the heat conductivities and the shell-side viscosity.
            const std::vector<TCalcItem*> rating{Eta12(), Ny12(), ViscosityType2(), Lambda1(),
                                                 Lambda2()};
            if (fHECalculationKind->GetSwitchStatus() == ckDesign)
                MakeNotUtilized(rating);
            else
                MakeUtilized(rating);
            TCustomMCMSubstances::Calculate();
            if (fHECalculationKind->GetSwitchStatus() == ckDesign)
                ShowIfMinus(std::vector<TCalcItem*>{Eta1(), Ny1(), ViscosityType(), Cp1()});
            else
                ShowIfMinus(std::vector<TCalcItem*>{Eta1(), Ny1(), ViscosityType(), Cp1(), Cp2(),
                                                    Lambda1(), Lambda2()});
            // The boiling pressures of the two liquids are of no concern here.
            HideIfMinus(std::vector<TCalcItem*>{Pv1(), Pv12()});
            if (TCalcMessageContainer* messages = GetCalcMessages()) {
                messages->RemoveMessagesOf(nullptr, Pv1(), -1);
                messages->RemoveMessagesOf(nullptr, Pv12(), -1);
            }
        },
        [&] { DoAfterCalculate(); });
}

void TMCMHeatExchanger::SwitchModeConnectors() {
    auto* document = qobject_cast<TSCMHeatExchanger*>(parent());
    if (!document) return;
    const int32_t k = fHECalculationKind->GetSwitchStatus();
    const int32_t u = fHEUNRRe->GetSwitchStatus();
    const std::pair<TCalcConnector*, bool> connectors[] = {
        {document->CalcConnectorU(), k == 0 && u == 0},
        {document->CalcConnectornR(), k == 0 && u == 1},
        {document->CalcConnectorRe(), k == 0 && u == 2},
        {document->CalcConnectorDesign(), k == 0},
        {document->CalcConnectorRecalculation(), k == 1}};
    // Off first: no connector comes on while one naming the same items in
    // the other direction is still on.
    for (const auto& [connector, on] : connectors)
        if (connector) connector->SetEnabled(connector->GetEnabled() && on);
    for (const auto& [connector, on] : connectors)
        if (connector) connector->SetEnabled(on);
}

void TMCMHeatExchanger::SwitchFlowConnectors() {
    auto* document = qobject_cast<TSCMHeatExchanger*>(parent());
    if (!document) return;
    const bool design = fHECalculationKind->GetSwitchStatus() == ckDesign;
    const int32_t entered = (design ? fHEFlowInputD : fHEFlowInputR)->GetSwitchStatus();
    TCalcConnector* const connectors[] = {document->CalcConnectorQmP(), document->CalcConnectorQvP(),
                                          document->CalcConnectorQmJ(), document->CalcConnectorQvJ()};
    for (int32_t i = 0; i < 4; ++i)
        if (connectors[i] && i != entered) connectors[i]->SetEnabled(false);
    if (entered >= 0 && entered < 4 && connectors[entered]) connectors[entered]->SetEnabled(true);
}

void TMCMHeatExchanger::CalcEvent(tCalcEvent Event, TCalcItem* Item) {
    if (Event == ceValueFieldChange && Item && (Item == fHECalculationKind || Item == fHEUNRRe))
        SwitchModeConnectors();
    // The flow switch of the other kind may have left its shell-side
    // connector on.
    if (Event == ceValueFieldChange && Item == fHECalculationKind) SwitchFlowConnectors();
    TCustomMCM2Substances::CalcEvent(Event, Item);
}
