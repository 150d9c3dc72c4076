// Flow-rate conversion of one operating point: mass flow, normal volume flow
// of a dry gas (or of a liquid at standard conditions), dry and moist normal
// volume flow of a moist gas and operating volume flow. One form is the
// stored input; every other form is computed when it is read.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"

#include <QObject>

// Units: flows in the base units of their quantities, densities in kg/m³,
// p1 and pvw in bar (absolute), PhiRel in percent, TN0 in K, PN0 in bar.
// A value that is missing, a divisor that is not positive or an arithmetic
// fault makes the form concerned the undefined value; nothing raises.
class TQmQnQv : public QObject {
    Q_OBJECT
    Q_PROPERTY(long double Rho READ Rho WRITE SetRho)
    Q_PROPERTY(long double RhoN READ RhoN WRITE SetRhoN)
    Q_PROPERTY(long double Qm READ GetQm WRITE SetQm)
    Q_PROPERTY(long double Qn READ GetQn WRITE SetQn)
    Q_PROPERTY(long double QnTr READ GetQnTr WRITE SetQnTr)
    Q_PROPERTY(long double QnF READ GetQnF WRITE SetQnF)
    Q_PROPERTY(long double Qv READ GetQv WRITE SetQv)
    Q_PROPERTY(long double p1 READ p1 WRITE Setp1)
    Q_PROPERTY(long double t1 READ t1 WRITE Sett1)
    Q_PROPERTY(long double z1 READ z1 WRITE Setz1)
    Q_PROPERTY(long double zn READ GetZn WRITE SetZn)
    Q_PROPERTY(long double PhiRel READ PhiRel WRITE SetPhiRel)
    Q_PROPERTY(long double pvw READ pvw WRITE Setpvw)
    Q_PROPERTY(long double TN0 READ TN0 WRITE SetTN0)
    Q_PROPERTY(long double PN0 READ PN0 WRITE SetPN0)
    Q_PROPERTY(TEQmOrQv QmOrQv READ QmOrQv WRITE SetQmOrQv)
    Q_PROPERTY(TEQmOrQvMoist QmOrQvMoist READ QmOrQvMoist WRITE SetQmOrQvMoist)
    Q_PROPERTY(bool Gas READ Gas WRITE SetGas)
    Q_PROPERTY(bool Moist READ Moist WRITE SetMoist)

public:
    // Flows and densities undefined, p1, t1, z1, zn, PhiRel and pvw 0, the
    // normal state 273.15 K and 1.01325 bar, mass flow as the input.
    explicit TQmQnQv(QObject* AOwner = nullptr);

    // The computed forms; the input form gives its stored value.
    Extended GetQm() const;
    Extended GetQn() const;
    Extended GetQv() const;
    Extended GetQnTr() const;
    Extended GetQnF() const;
    // zn, or 1 when it is undefined.
    Extended GetZn() const;
    // Share of dry gas in the moist gas, 1 − (PhiRel/100)·pvw/p1.
    Extended GetFactorQnTr() const;
    // Density of the dry part at operating conditions over the normal density.
    Extended GetFactorQnF() const;

    void SetQm(Extended Value) { fQm = Value; }
    void SetQn(Extended Value) { fQn = Value; }
    void SetQv(Extended Value) { fQv = Value; }
    void SetQnTr(Extended Value) { fQnTr = Value; }
    void SetQnF(Extended Value) { fQnF = Value; }
    void SetZn(Extended Value) { fzn = Value; }

    Extended Rho() const { return fRho; }
    void SetRho(Extended Value) { fRho = Value; }
    Extended RhoN() const { return fRhoN; }
    void SetRhoN(Extended Value) { fRhoN = Value; }
    Extended p1() const { return fp1; }
    void Setp1(Extended Value) { fp1 = Value; }
    Extended t1() const { return ft1; }
    void Sett1(Extended Value) { ft1 = Value; }
    Extended z1() const { return fz1; }
    void Setz1(Extended Value) { fz1 = Value; }
    Extended PhiRel() const { return fPhiRel; }
    void SetPhiRel(Extended Value) { fPhiRel = Value; }
    Extended pvw() const { return fpvw; }
    void Setpvw(Extended Value) { fpvw = Value; }
    Extended TN0() const { return fTN0; }
    void SetTN0(Extended Value) { fTN0 = Value; }
    Extended PN0() const { return fPN0; }
    void SetPN0(Extended Value) { fPN0 = Value; }
    TEQmOrQv QmOrQv() const { return fQmOrQv; }
    void SetQmOrQv(TEQmOrQv Value) { fQmOrQv = Value; }
    TEQmOrQvMoist QmOrQvMoist() const { return fQmOrQvMoist; }
    void SetQmOrQvMoist(TEQmOrQvMoist Value) { fQmOrQvMoist = Value; }
    bool Gas() const { return fGas; }
    void SetGas(bool Value) { fGas = Value; }
    bool Moist() const { return fMoist; }
    void SetMoist(bool Value) { fMoist = Value; }

private:
    Extended fRho;
    Extended fRhoN;
    Extended fQm;
    Extended fQn;
    Extended fQnTr;
    Extended fQnF;
    Extended fQv;
    Extended fp1 = 0;
    Extended ft1 = 0;
    Extended fz1 = 0;
    Extended fzn = 0;
    Extended fPhiRel = 0;
    Extended fpvw = 0;
    Extended fTN0;
    Extended fPN0;
    TEQmOrQv fQmOrQv = qoqQm;
    TEQmOrQvMoist fQmOrQvMoist = qqmQm;
    bool fGas = false;
    bool fMoist = false;
};
