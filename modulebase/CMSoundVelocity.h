// The propagation velocity of a pressure wave in a liquid-filled elastic
// pipe (Korteweg–Joukowsky), a step module for other modules to embed.
#pragma once

#include "core/framework/CompCalcLink.h"

class TCMSoundVelocity : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(TInOutParameter* Cf READ Cf WRITE SetCf)
    Q_PROPERTY(TInputParameter* Rho READ Rho WRITE SetRho)
    Q_PROPERTY(TInOutParameter* Di READ Di WRITE SetDi)
    Q_PROPERTY(TInputParameter* Da READ Da WRITE SetDa)
    Q_PROPERTY(TInputParameter* Kt READ Kt WRITE SetKt)
    Q_PROPERTY(TInputParameter* S READ S WRITE SetS)
    Q_PROPERTY(TInputParameter* EF READ EF WRITE SetEF)
    Q_PROPERTY(TInputParameter* ER READ ER WRITE SetER)

public:
    Q_INVOKABLE explicit TCMSoundVelocity(QObject* AOwner = nullptr);
    ~TCMSoundVelocity() override;

    void Calculate() override;

    TInOutParameter* Cf() const { return fCf; }
    void SetCf(TInOutParameter* Value) { fCf = Value; }
    TInputParameter* Rho() const { return fRho; }
    void SetRho(TInputParameter* Value) { fRho = Value; }
    TInOutParameter* Di() const { return fDi; }
    void SetDi(TInOutParameter* Value) { fDi = Value; }
    // Carried for the owner; the velocity does not depend on it.
    TInputParameter* Da() const { return fDa; }
    void SetDa(TInputParameter* Value) { fDa = Value; }
    // Pipe support factor.
    TInputParameter* Kt() const { return fKt; }
    void SetKt(TInputParameter* Value) { fKt = Value; }
    TInputParameter* S() const { return fS; }
    void SetS(TInputParameter* Value) { fS = Value; }
    // Bulk modulus of the fluid and modulus of elasticity of the wall, N/mm².
    TInputParameter* EF() const { return fEF; }
    void SetEF(TInputParameter* Value) { fEF = Value; }
    TInputParameter* ER() const { return fER; }
    void SetER(TInputParameter* Value) { fER = Value; }

private:
    TInOutParameter* fCf;
    TInputParameter* fRho;
    TInOutParameter* fDi;
    TInputParameter* fDa;
    TInputParameter* fKt;
    TInputParameter* fS;
    TInputParameter* fEF;
    TInputParameter* fER;
};
