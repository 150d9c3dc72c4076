#include "modules/safetyvalves/SCMaSValve.h"

#include "base/procs/BasicProc.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkSwitches.h"

// The database operations are in SCMaSValveDB.cpp.

namespace SCMaSValve {

teCurveTypeIds CurveTypeOf(teAWs2 Kind) {
    switch (Kind) {
    case aw2hLiq:
        return ctLiqAlphaH;
    case aw2hGas:
        return ctGasAlphaH;
    case aw2pLiq:
        return ctLiqAlphaP;
    case aw2pGas:
        return ctGasAlphaP;
    case aw2Undef:
        break;
    }
    return ctUndef;
}

} // namespace SCMaSValve

TSCMaSValve::TSCMaSValve(QObject* AOwner) : TSuperCalcModule(AOwner) {
    FCalcMessageContainer1 = new TCalcMessageContainer(this);
    BasicProc::NickName(QStringLiteral("FCalcMessageContainer1"), FCalcMessageContainer1);
    FMCMaSValve1 = new TMCMaSValve(this);
    BasicProc::NickName(QStringLiteral("FMCMaSValve1"), FMCMaSValve1);
    SetMainCalcModule(FMCMaSValve1);
    SetCalcMessages(FCalcMessageContainer1);
    fParKelvo = false;
    Init();
    AfterCreate();
}

TSCMaSValve::~TSCMaSValve() = default;

TMCMaSValve* TSCMaSValve::GetMainCalcModuleaSValve() const {
    return FMCMaSValve1;
}

// The valve reaches the database only through InsertInDB.
QString TSCMaSValve::GetModuleId() const {
    return QString();
}

QString TSCMaSValve::ModuleDescription() const {
    return QStringLiteral("-");
}

QString TSCMaSValve::FileExtension() const {
    return QString();
}

void TSCMaSValve::Init() {
    TSuperCalcModule::Init();
    FCalcMessageContainer1->SetHiddenMessages({});
    // The switches follow the curves of the record; the editor does not set them.
    for (teAWs2 kind : {aw2hLiq, aw2hGas, aw2pLiq, aw2pGas})
        FMCMaSValve1->CurveSwitch(kind)->SetReadOnly(true);
    Storno();
}

void TSCMaSValve::Storno() {
    TSuperCalcModule::Storno();
    FMCMaSValve1->EnteredCurves()->RemoveAllValues();
    FMCMaSValve1->FreeCurves()->RemoveAllValues();
}

teAWs2 TSCMaSValve::GetAW2ByName(const QString& Name) const {
    return FMCMaSValve1->GetAW2ByName(Name);
}

QString TSCMaSValve::GetNameByAW2(teAWs2 Kind) const {
    return FMCMaSValve1->GetNameByAW2(Kind);
}

TPointSeries* TSCMaSValve::GetPointSeries(teAWs2 Kind) const {
    return &fPointSeries.at(Kind);
}

void TSCMaSValve::SetPointSeries(teAWs2 Kind, const TPointSeries& Value) {
    fPointSeries.at(Kind) = Value;
}
