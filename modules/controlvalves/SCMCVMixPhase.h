// The two-phase control-valve document as far as the control-valve library
// needs it: a control-valve document with one control-valve document of its
// own for the liquid and one for the vapour part of the flow, both in
// two-phase mode, whose points are copied, cleared and put in use with its
// own. The two-phase main module and its correction steps are not part of it.
#pragma once

#include "modules/controlvalves/SCMControlValves.h"

class TSCMCVMixPhase : public TSCM3ControlValves {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TSCMCVMixPhase(QObject* AOwner = nullptr);
    ~TSCMCVMixPhase() override;

    static const TClassInfo* ClassInfo();

    QString GetModuleId() const override;
    QString FileExtension() const override;
    QString Fq4FileName() const override;
    QString HelpFileName() const override;
    QString ModuleDescription() const override;

    // The document's own work, then that of both phase documents.
    void SetApxParametersUsed(bool Value) override;
    void StornoOp2() override;
    void StornoOp3() override;
    void CopyOp2() override;
    void CopyOp3() override;

    TSCM3ControlValves* SCMLiquid() const { return fSCMLiquid; }
    TSCM3ControlValves* SCMVapour() const { return fSCMVapour; }

private:
    TSCM3ControlValves* fSCMLiquid = nullptr;
    TSCM3ControlValves* fSCMVapour = nullptr;
};
