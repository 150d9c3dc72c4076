#include "modules/wallthickness/SCMWallThickness.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQConst.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompoundLinks.h"
#include "modulebase/CMNormPipeThickness.h"
#include "modulebase/UDBMaterialInterface.h"
#include "modules/wallthickness/CMWallThickness.h"

#include <initializer_list>
#include <vector>

namespace {

struct TWallThicknessLibraryUnit {
    TWallThicknessLibraryUnit() { ClassRegistry::RegisterClass(TSCMWallThickness::ClassInfo()); }
    ~TWallThicknessLibraryUnit() {
        ClassRegistry::UnRegisterClass(TSCMWallThickness::ClassInfo());
    }
} const gUnit;

template <class T> T* Named(T* Component, const char* Stem) {
    BasicProc::NickName(QString::fromLatin1(Stem), Component);
    return Component;
}

// Builds before these stored the strengths differently.
const QString cStrengthsBuild = QStringLiteral("7.0.0.0");
const QString cDINProofStrengthBuild = QStringLiteral("11.0.0.0");
constexpr int32_t cVersionNo = 1100;

// The bounds of the strengths (N/mm²).
constexpr Extended cMinStrength = 1E-20L, cMaxStrength = 50000;

void Bounds(TCalcParameter* Item, Extended Lower, Extended Upper) {
    Item->SetLowerBound(Lower);
    Item->SetUpperBound(Upper);
}

} // namespace

using CompoundLinks::AddSame;

TSCMWallThickness::TSCMWallThickness(QObject* AOwner) : TCustomSCMMaterial(AOwner) {
    CreateMainCalcModule();
    FCalcSourceMCM = Named(new TCalcSource(this), "FCalcSourceMCM");
    FCalcConnectorCM = Named(new TCalcConnector(this), "FCalcConnectorCM");
    FCalcSourceCM = Named(new TCalcSource(this), "FCalcSourceCM");
    FCMWallThickness = Named(new TCMWallThickness(this), "FCMWallThickness");
    FCMNormPipeThickness = Named(new TCMNormPipeThickness(this), "FCMNormPipeThickness");
    FCalcSourceCMNormPipeThickness =
        Named(new TCalcSource(this), "FCalcSourceCMNormPipeThickness");
    FCalcConnectorNormPipeThickness =
        Named(new TCalcConnector(this), "FCalcConnectorNormPipeThickness");
    FCalcConnectorDNPN = Named(new TCalcConnector(this), "FCalcConnectorDNPN");
    SetMainCalcModule(fMCMMaterial1);
    Init();
    AfterCreate();
}

TSCMWallThickness::~TSCMWallThickness() = default;

const TClassInfo* TSCMWallThickness::ClassInfo() {
    static const TClassInfo info{
        QStringLiteral("TSCMWallThickness"), nullptr,
        [](QObject* Owner) -> QObject* { return new TSCMWallThickness(Owner); }};
    return &info;
}

void TSCMWallThickness::CreateMainCalcModule() {
    fMCMMaterial1 = Named(new TMCMWallThickness(this), "FMCMWallThickness");
    SetMainCalcModule(fMCMMaterial1);
}

TMCMWallThickness* TSCMWallThickness::GetMCMWallthickness() const {
    return static_cast<TMCMWallThickness*>(fMCMMaterial1);
}

QString TSCMWallThickness::FileExtension() const {
    return QStringLiteral("FWT");
}

QString TSCMWallThickness::GetModuleId() const {
    return QStringLiteral("WallThickness");
}

QString TSCMWallThickness::HelpFileName() const {
    return QStringLiteral("WallThickness.chm");
}

QString TSCMWallThickness::Fq4FileName() const {
    return QStringLiteral("WANDDICK");
}

QString TSCMWallThickness::ModuleDescription() const {
    return Rtl::Translate(QStringLiteral("Berechnung fuer Rohre mit Innendruck nach DIN 2413"));
}

void TSCMWallThickness::Init() {
    TCustomSCMMaterial::Init();
    TMCMWallThickness* m = GetMCMWallthickness();

    FCalcSourceMCM->SetLinkedCalcModule(m);
    FCalcConnectorCM->SetCalcSource(FCalcSourceMCM);
    FCalcConnectorCM->SetCalcTarget(FCalcSourceCM);
    AddSame(FCalcConnectorCM->InConnections(),
            {"Phase", "Norm",    "Load",    "Pipes",    "StressCycle", "RuptureStrength",
             "SteelType", "WSClass", "EnterNE", "CalcType", "ButtWelds",   "LifeMonitor",
             "ConstThickness", "MatCorrection", "DaP", "C1", "C2", "T1", "VN", "A", "P", "N",
             "Rm", "SL", "PMin", "PMax", "Rp02", "Rp10", "SrTt", "Rp02_20", "Rp10_20", "Rm_20",
             "SrTt_20", "StMax", "rB", "hZ", "etaBF", "EN13480No"});
    AddSame(FCalcConnectorCM->OutConnections(),
            {"fz", "fZ_20", "SFcr", "TP", "Si", "DiP", "Pr", "eInt", "eExt", "SigmaA", "SigmaAD",
             "Fd", "Ft"});
    FCalcConnectorCM->SetEnabled(true);
    FCalcSourceCM->SetLinkedCalcModule(FCMWallThickness);

    // The standard pipe of pipe class and nominal diameter gives the outside diameter.
    FCMNormPipeThickness->EnterDi()->SetSwitchStatus(0);
    FCMNormPipeThickness->tP()->AssignValue(1, 0, false);
    FCalcSourceCMNormPipeThickness->SetLinkedCalcModule(FCMNormPipeThickness);
    FCalcConnectorNormPipeThickness->SetCalcSource(FCalcSourceMCM);
    FCalcConnectorNormPipeThickness->SetCalcTarget(FCalcSourceCMNormPipeThickness);
    AddSame(FCalcConnectorNormPipeThickness->InConnections(), {"EnterDi", "DN", "PipeClass"});
    FCalcConnectorNormPipeThickness->SetEnabled(true);
    FCalcConnectorDNPN->SetCalcSource(FCalcSourceMCM);
    FCalcConnectorDNPN->SetCalcTarget(FCalcSourceCMNormPipeThickness);
    AddSame(FCalcConnectorDNPN->OutConnections(), {"DaP"});
    FCalcConnectorDNPN->SetEnabled(true);

    // Only while the nominal diameter is the input does the standard pipe's
    // outside diameter flow back.
    TCalcListSwitch* enterDi = m->EnterDi();
    enterDi->AddConnector(FCalcConnectorDNPN, 0);
    enterDi->AddParameter(m->DaP(), 1);
    enterDi->AddParameter(m->DaP(), 0);
    enterDi->AddParameter(m->DN(), 0);
    enterDi->AddParameter(m->PipeClass(), 0);
    enterDi->AddRadioItem(m->PipeClass(), 0);
    enterDi->AddRadioItem(m->DN(), 0);
    enterDi->AddRadioItem(m->DaP(), 1);
    enterDi->SetSwitchStatus(0);

    Bounds(m->C1(), 0, 10);
    Bounds(m->C2(), 0, 100);
    Bounds(m->VN(), 0.5L, 1);
    Bounds(m->A(), 1E-20L, 99.9999999999L);
    Bounds(m->N(), 100, 10000000);
    Bounds(m->SL(), 1, 20);
    Bounds(m->RM(), cMinStrength, cMaxStrength);
    for (TCalcParameter* p : std::initializer_list<TCalcParameter*>{
             m->Rp02(), m->Rp02_20(), m->Rp10(), m->Rp10_20(), m->SrTt(), m->SrTt_20(),
             m->StMax()})
        Bounds(p, m->RM()->GetLowerBound(), m->RM()->GetUpperBound());

    m->SChar()->SetDetailLevel(dlInvisible);
    m->DaP()->SynchronizeUnits(m->DiP());
    m->DaP()->SynchronizeUnits(m->tp());

    const std::vector<TCalcItem*> graphics{
        m->PipeClass(), m->EnterDi(),  m->EN13480No(),      m->EN13480Name(),
        m->EnterNE(),   m->CalcType(), m->Material(),       m->ExpansionClass(),
        m->MaterialClass(), m->Condition()};
    m->HideInGraphics(graphics);
    m->RM()->SetUseInGraphics(true);
    Storno();
}

void TSCMWallThickness::SetSpecificDefaultUnits() {
    TCustomSCMMaterial::SetSpecificDefaultUnits();
    if (TMCMWallThickness* m = GetMCMWallthickness()) {
        m->P()->ConvertToGaugePressure();
        m->Pr()->ConvertToGaugePressure();
    }
}

void TSCMWallThickness::Storno() {
    TCustomSCMMaterial::Storno();
    TMCMWallThickness* m = GetMCMWallthickness();
    m->PipeClass()->SetStandardId(FQConst::cPreferredPipeClass);
    m->Norm()->SetSwitchStatus(FQConst::cPreferredStandard == psASME ? wtnASMEB31 : wtnEN13480);
    for (TCalcListSwitch* s : {m->EnterDi(), m->Load(), m->Pipes(), m->StressCycle(),
                               m->RuptureStrength(), m->EnterNE()})
        s->SetSwitchStatus(0);
    m->NormInput()->SetSwitchStatus(2);
    m->hz()->SetValue(200000);
    m->etaBF()->SetValue(1.3L);
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{m->Pr(), m->SFcr(), m->fz(),
                                                             m->fZ_20(), m->Ft(), m->Fd(),
                                                             m->etaBF()})
        item->SetDetailLevel(dlHigh);
}

void TSCMWallThickness::Loaded() {
    if (GetIsFileLoading()) {
        TCustomSCMMaterial::Loaded();
        return;
    }
    TMCMWallThickness* m = GetMCMWallthickness();
    const QString& build = GetFLUVONBuild();
    if (BasicProc::CompareVersions(cStrengthsBuild, build) == tviNew) {
        m->RM()->OverruleValue(m->RM()->GetValue(), false);
        m->A()->OverruleValue(m->A()->GetValue(), false);
        m->Rp02()->OverruleValue(m->SChar()->GetValue(), false);
    } else if (BasicProc::CompareVersions(cDINProofStrengthBuild, build) == tviNew) {
        const int32_t norm = m->Norm()->GetSwitchStatus();
        const bool din = norm == wtnDIN93 || norm == wtnDIN72 || norm == wtnDIN2011;
        if (din && m->SChar()->GetInputState() == isUser)
            m->Rp02()->OverruleValue(m->SChar()->GetValue(), false);
    }
    TCustomSCMMaterial::Loaded();
    SetVersionNo(cVersionNo);
}
