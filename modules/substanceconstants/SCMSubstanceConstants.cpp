#include "modules/substanceconstants/SCMSubstanceConstants.h"

#include "base/procs/BasicProc.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompoundLinks.h"
#include "core/substances/CMSubstances.h"

#include <vector>

using CompoundLinks::AddConnections;

namespace {

template <class T> T* Named(T* Component, const char* Name) {
    BasicProc::NickName(QString::fromLatin1(Name), Component);
    return Component;
}

} // namespace

TSCMSubstanceConstants::TSCMSubstanceConstants(QObject* AOwner) : TSuperCalcModule(AOwner) {
    FCalcMessageContainer1 =
        Named(new TCalcMessageContainer(this), "FCalcMessageContainer1");
    FMCMSubstanceConstants1 =
        Named(new TMCMSubstanceConstants(this), "FMCMSubstanceConstants1");
    FCMSubstances = Named(new TCMSubstances(this), "FCMSubstances");
    SetMainCalcModule(FMCMSubstanceConstants1);
    FCalcConnectorCMSub = Named(new TCalcConnector(this), "FCalcConnectorCMSub");
    FCalcSourceMCM = Named(new TCalcSource(this), "FCalcSourceMCM");
    FCalcSourceCMSub = Named(new TCalcSource(this), "FCalcSourceCMSub");
    Init();
    AfterCreate();
}

TSCMSubstanceConstants::~TSCMSubstanceConstants() = default;

QString TSCMSubstanceConstants::GetModuleId() const {
    return Rtl::Translate(QStringLiteral("PropertyConst"));
}

TMCMSubstanceConstants* TSCMSubstanceConstants::GetMainCalcModuleProConst() const {
    return FMCMSubstanceConstants1;
}

void TSCMSubstanceConstants::Init() {
    TSuperCalcModule::Init();
    FCalcMessageContainer1->SetHiddenMessages({});
    FCalcSourceCMSub->SetLinkedCalcModule(FCMSubstances);
    FCalcSourceMCM->SetLinkedCalcModule(FMCMSubstanceConstants1);

    // The medium module computes the liquid density from the constants at
    // T1; the values are copied, so that it never writes the constants.
    FCalcConnectorCMSub->SetEnabled(false);
    FCalcConnectorCMSub->SetCalcSource(FCalcSourceMCM);
    FCalcConnectorCMSub->SetCalcTarget(FCalcSourceCMSub);
    AddConnections(FCalcConnectorCMSub->InDataPump(),
                   {"IsSolution|IsSolution", "Tc|Tc", "pc|pc", "Zc|Zc", "Rhoc|Rhoc", "M|M",
                    "Zn|Zn", "RhoN|RhoN", "Omega|Omega", "Tt|Tt", "Ts|Ts", "cf|cf", "My|My",
                    "Rho25|Rho25", "T1|T1", "MSolv|MSolv", "MDiss|MDiss"});
    AddConnections(FCalcConnectorCMSub->OutConnections(), {"RhoLDeviation|RhoLDeviation"});
    FCalcConnectorCMSub->SetEnabled(true);

    TMCMSubstanceConstants* m = FMCMSubstanceConstants1;
    for (std::size_t i = piRhoL; i < BasicDecl::cEnumCount<tePis>; ++i)
        m->CurveSwitch(tePis(i))->SetReadOnly(true);
    TCalcItem* const hidden[] = {m->FreeCurves(), m->RefNo()};
    m->HideInGraphics(hidden);
    m->RhoLDeviation()->SetDetailLevel(dlInvisible);
    Storno();
}

void TSCMSubstanceConstants::Storno() {
    TSuperCalcModule::Storno();
    FMCMSubstanceConstants1->EnteredCurves()->RemoveAllValues();
    FMCMSubstanceConstants1->FreeCurves()->RemoveAllValues();
}

tePis TSCMSubstanceConstants::GetPiByName(const QString& Name) {
    return MCMSubstanceConstants::PiOfName(Name);
}

QString TSCMSubstanceConstants::GetNameByPi(tePis Pi) {
    return MCMSubstanceConstants::NameOfPi(Pi);
}

TPointSeries* TSCMSubstanceConstants::GetPointSeries(tePis Pi) {
    if (std::size_t(Pi) >= fMeasuredValues.size()) return nullptr;
    return &fMeasuredValues[Pi];
}

void TSCMSubstanceConstants::SetPointSeries(tePis Pi, const TPointSeries& Series) {
    if (TPointSeries* stored = GetPointSeries(Pi); stored && stored != &Series) *stored = Series;
}
