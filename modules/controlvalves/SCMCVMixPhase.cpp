#include "modules/controlvalves/SCMCVMixPhase.h"

#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"

TSCMCVMixPhase::TSCMCVMixPhase(QObject* AOwner) : TSCM3ControlValves(AOwner, TPartsOfDerived{}) {
    CreateParts();
    Init();
    AfterCreate();
    // The phase documents are built after the document's own item list, so
    // that their items stay theirs.
    fSCMLiquid = new TSCM3ControlValves(this);
    fSCMLiquid->setObjectName(QStringLiteral("fSCMLiquid"));
    fSCMVapour = new TSCM3ControlValves(this);
    fSCMVapour->setObjectName(QStringLiteral("fSCMVapour"));
    fSCMLiquid->SetIsPhaseMCM(true);
    fSCMVapour->SetIsPhaseMCM(true);
}

TSCMCVMixPhase::~TSCMCVMixPhase() = default;

const TClassInfo* TSCMCVMixPhase::ClassInfo() {
    static const TClassInfo info{
        QStringLiteral("TSCMCVMixPhase"), TSCM3ControlValves::ClassInfo(),
        [](QObject* Owner) -> QObject* { return new TSCMCVMixPhase(Owner); }};
    return &info;
}

QString TSCMCVMixPhase::GetModuleId() const {
    return QStringLiteral("ControlsValvesTwoPhase");
}

QString TSCMCVMixPhase::FileExtension() const {
    return QStringLiteral("FVM");
}

QString TSCMCVMixPhase::Fq4FileName() const {
    return QStringLiteral("FLUVONRV");
}

QString TSCMCVMixPhase::HelpFileName() const {
    return QStringLiteral("ControlValveTwoPhase.CHM");
}

QString TSCMCVMixPhase::ModuleDescription() const {
    return Rtl::Translate(
        QStringLiteral("Berechnung und Optimierung von Stellventilen mit 2-Phasen-Stroemung"));
}

void TSCMCVMixPhase::SetApxParametersUsed(bool Value) {
    TSCM3ControlValves::SetApxParametersUsed(Value);
    for (TSCM3ControlValves* phase : {fSCMLiquid, fSCMVapour})
        if (phase) phase->SetApxParametersUsed(Value);
}

void TSCMCVMixPhase::StornoOp2() {
    TSCM3ControlValves::StornoOp2();
    for (TSCM3ControlValves* phase : {fSCMLiquid, fSCMVapour})
        if (phase) phase->StornoOp2();
}

void TSCMCVMixPhase::StornoOp3() {
    TSCM3ControlValves::StornoOp3();
    for (TSCM3ControlValves* phase : {fSCMLiquid, fSCMVapour})
        if (phase) phase->StornoOp3();
}

void TSCMCVMixPhase::CopyOp2() {
    TSCM3ControlValves::CopyOp2();
    for (TSCM3ControlValves* phase : {fSCMLiquid, fSCMVapour})
        if (phase) phase->CopyOp2();
}

void TSCMCVMixPhase::CopyOp3() {
    TSCM3ControlValves::CopyOp3();
    for (TSCM3ControlValves* phase : {fSCMLiquid, fSCMVapour})
        if (phase) phase->CopyOp3();
}
