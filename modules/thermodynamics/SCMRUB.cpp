#include "modules/thermodynamics/SCMRUB.h"

#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompoundLinks.h"
#include "core/substances/UDBPropertyInterface.h"

#include <initializer_list>

using CompoundLinks::AddConnections;
using MathUtil::NA;

namespace {

// The document class is known by name as long as the library is loaded.
struct TThermodynamicsLibraryUnit {
    TThermodynamicsLibraryUnit() { ClassRegistry::RegisterClass(TSCMRUB::ClassInfo()); }
    ~TThermodynamicsLibraryUnit() { ClassRegistry::UnRegisterClass(TSCMRUB::ClassInfo()); }
} const gUnit;

template <class T> T* Named(T* Component, const char* Name) {
    Component->setObjectName(QString::fromLatin1(Name));
    return Component;
}

} // namespace

TSCMRUB::TSCMRUB(QObject* AOwner) : TSuperCalcModule(AOwner) {
    FCMRUB1 = Named(new TCMRUB(this), "FCMRUB1");
    FMCMRUB1 = Named(new TMCMRUB(this), "FMCMRUB1");
    SetMainCalcModule(FMCMRUB1);
    FCalcSourceCMRUB1 = Named(new TCalcSource(this), "FCalcSourceCMRUB1");
    FCalcConnectorMain = Named(new TCalcConnector(this), "FCalcConnectorMain");
    Init();
    AfterCreate();
}

TSCMRUB::~TSCMRUB() = default;

const TClassInfo* TSCMRUB::ClassInfo() {
    static const TClassInfo info{QStringLiteral("TSCMRUB"), nullptr,
                                 [](QObject* Owner) -> QObject* { return new TSCMRUB(Owner); }};
    return &info;
}

QString TSCMRUB::ModuleDescription() const {
    return Rtl::Translate(
        QStringLiteral("Berechnung und grafischen Darstellung thermophysikalischer Stoffdaten"));
}

void TSCMRUB::Init() {
    TSuperCalcModule::Init();
    FCalcSourceCMRUB1->SetLinkedCalcModule(FCMRUB1);
    TCalcConnector* link = FCalcConnectorMain;
    link->SetCalcSource(CalcSourceCustomMCM1());
    link->SetCalcTarget(FCalcSourceCMRUB1);
    // DoCalcTZ, rhoVp and MrhoVp stay inside the step module.
    AddConnections(link->InConnections(), {"Input1|Input1",
                                           "Input2|Input2",
                                           "Fluidname|Fluidname",
                                           "Concentration|Concentration",
                                           "SaturatedPhase|SaturatedPhase",
                                           "SubstanceType|SubstanceType",
                                           "UseMols|UseMols",
                                           "DoCalcRhoZ|DoCalcRhoZ",
                                           "T|T",
                                           "P|P",
                                           "H|H",
                                           "S|S",
                                           "Rho|Rho",
                                           "V|V",
                                           "X|X",
                                           "Mrho|Mrho",
                                           "Mv|Mv",
                                           "Ms|Ms",
                                           "Mh|Mh",
                                           "DisableTsCalc|DisableTsCalc"});
    AddConnections(link->OutConnections(), {"DisplayPhase|DisplayPhase",
                                            "CalculatedPhase|CalculatedPhase",
                                            "dpdt|dpdt",
                                            "dpdd|dpdd",
                                            "dddt|dddt",
                                            "fug|fug",
                                            "cv|cv",
                                            "cp|cp",
                                            "w|w",
                                            "f|f",
                                            "u|u",
                                            "g|g",
                                            "jtc|jtc",
                                            "kappa|kappa",
                                            "delta|delta",
                                            "eta|eta",
                                            "ny|ny",
                                            "BVir|BVir",
                                            "CVir|CVir",
                                            "ts|ts",
                                            "tl|tl",
                                            "TsRho|TsRho",
                                            "ps|ps",
                                            "pl|pl",
                                            "RhoV|RhoV",
                                            "RhoL|RhoL",
                                            "Pr|Pr",
                                            "Lambda|Lambda",
                                            "Sigma|Sigma",
                                            "Z|Z",
                                            "tc|tc",
                                            "Tt|Tt",
                                            "pc|pc",
                                            "M|M",
                                            "rhoc|rhoc",
                                            "hmax|hmax",
                                            "MRhoC|MRhoC",
                                            "Formula|Formula",
                                            "CasNo|CasNo",
                                            "EnableIsoLines|EnableIsoLines",
                                            "Mcp|Mcp",
                                            "MG|MG",
                                            "MF|MF",
                                            "MU|MU",
                                            "MrhoL|MrhoL",
                                            "MrhoV|MrhoV",
                                            "Mcv|Mcv",
                                            "Mdelta|Mdelta",
                                            "Mb|Mb",
                                            "Mc|Mc",
                                            "Mdddt|Mdddt",
                                            "Mdpdd|Mdpdd"});
    link->SetEnabled(true);

    TMCMRUB* m = FMCMRUB1;
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             m->tc(),    m->Tt(),    m->pc(),   m->M(),    m->rhoc(),  m->hmax(),   m->MRhoC(),
             m->Mdpdd(), m->Mdddt(), m->dpdt(), m->dpdd(), m->dddt(),  m->Z(),      m->f(),
             m->g(),     m->u(),     m->fug(),  m->ny(),   m->MF(),    m->MG(),     m->MU(),
             m->BVir(),  m->CVir(),  m->Mb(),   m->Mc(),   m->CasNo(), m->Formula()})
        item->SetDetailLevel(dlHigh);
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{m->Fluidname(), m->Concentration(),
                                                             m->Input1(), m->Input2()})
        item->SetUseInGraphics(false);
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             m->CalculatedPhase(), m->SubstanceType(), m->Rho(), m->V(), m->S(), m->H()})
        item->SetIsUsed(true);
    Storno();
}

void TSCMRUB::Storno() {
    TSuperCalcModule::Storno();
    TMCMRUB* m = FMCMRUB1;
    m->SetStep(NA());
    m->SetUpperBound(NA());
    m->SetLowerBound(NA());
    m->DoCalcRhoZ()->SetUtilized(false);
    m->Input1()->SetSwitchStatus(inT);
    m->Input2()->SetSwitchStatus(0);
    m->SubstanceType()->SetSwitchStatus(stRUBochum);
}

void TSCMRUB::DoBeforeFirstCalculate() {
    TSuperCalcModule::DoBeforeFirstCalculate();
    FCMRUB1->ClearErrorCodes();
}

void TSCMRUB::DoAfterTranslate() {
    TMCMRUB* m = FMCMRUB1;
    const int32_t first = m->Input1()->GetSwitchStatus(), second = m->Input2()->GetSwitchStatus();
    CompCalcLink::TryFinally(
        [&] {
            // The input texts are shown in the new language.
            const std::pair<TCalcListSwitch*, TCalcListSwitch*> pairs[] = {
                {m->Input1(), m->Input2()}, {FCMRUB1->Input1(), FCMRUB1->Input2()}};
            for (const auto& [input1, input2] : pairs) {
                CMRUB::AssignInputs(input1);
                TStringList seconds;
                CMRUB::SecondInputs(first, seconds);
                input2->AssignValues(seconds);
            }
            TSuperCalcModule::DoAfterTranslate();
        },
        [&] {
            m->Input1()->SetSwitchStatus(first);
            m->Input2()->SetSwitchStatus(second);
        });
}

void TSCMRUB::SetyGraphics(TCalcParameter* Value) {
    TCMRUB* step = FCMRUB1;
    step->SetCPGraphics(false);
    step->SetCVGraphics(false);
    step->SetEtaGraphics(false);
    step->SetNyGraphics(false);
    step->SetlambdaGraphics(false);
    step->SetWGraphics(false);
    if (!Value) return;
    if (Value == cpParam())
        step->SetCPGraphics(true);
    else if (Value == cvParam())
        step->SetCVGraphics(true);
    else if (Value == eta())
        step->SetEtaGraphics(true);
    else if (Value == ny())
        step->SetNyGraphics(true);
    else if (Value == Lambda())
        step->SetlambdaGraphics(true);
    else if (Value == w())
        step->SetWGraphics(true);
}

TCalcParameter* TSCMRUB::cpParam() const {
    return UseMols()->GetChecked() ? static_cast<TCalcParameter*>(Mcp()) : cp();
}
TCalcParameter* TSCMRUB::cvParam() const {
    return UseMols()->GetChecked() ? static_cast<TCalcParameter*>(Mcv()) : cv();
}
TCalcParameter* TSCMRUB::hParam() const {
    return UseMols()->GetChecked() ? Mh() : H();
}
TCalcParameter* TSCMRUB::rhoParam() const {
    return UseMols()->GetChecked() ? Mrho() : Rho();
}
TCalcParameter* TSCMRUB::rhoCParam() const {
    return UseMols()->GetChecked() ? MRhoC() : rhoc();
}
TCalcParameter* TSCMRUB::sParam() const {
    return UseMols()->GetChecked() ? Ms() : S();
}
