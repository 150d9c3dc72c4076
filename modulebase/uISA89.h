// Aerodynamic noise of a control valve that throttles a gas or a vapour after
// IEC 60534-8-3 (editions 2000 and 2010; ISA-75.17 of 1989 is computed as the
// 2000 edition): flow regimes, acoustic power, internal and external levels,
// the outlet-velocity source, third-octave spectra and the total level with
// downstream resistors.
//
// The formulas are class functions without state: every input is an
// argument, and the results come back through out parameters that start
// undefined. The engine caches them in its value set.
#pragma once

#include "modulebase/uVDMA79.h"

class TCustomSCMSubstances;

class tISA89 : public tVDMA79 {
public:
    // clang-format off
    enum : int32_t {
        ciRegime = 71, ciCPipe = 72, ciTP = 73, ciFd = 75, ciEtaL = 76, ciFr = 77, ciFp = 78,
        ciMaVC = 79, ciLpi = 80, ciLwi = 81, ciTvc = 82, ciWm = 83, ciTL = 84, ciLpAa0m = 85,
        ciPVCc = 86, ciP2c = 87, ciP2b = 88, ciP2ce = 89, ciPVC = 90, ciDJet = 91, ciMaJet = 92,
        ciUVC = 93, ciWa = 94, ciCVC = 96, ciMaJet5 = 97, ciMaVC1 = 98, ciRw = 99, ciUP = 100,
        ciUR = 101, ciWmR = 102, ciFpR = 103, ciEtaR = 104, ciWaR = 105, ciLpiR = 106,
        ciTLR = 107, ciLpeR = 108, ciStp = 109, ciAeta = 110, ciHighVelocity = 111,
        ciRhoP = 112, ciLpiSpectrum = 113, ciTLSpectrum = 114, ciS1 = 115,
        ciSubstanceTypeGas = 116, ciLch = 118, ciDH = 119, ciDpXc = 121, ciXT = 122
    };
    // clang-format on

    // The gas standard list: 2 and 3 use the 2000 method, 4 the 2010 method.
    static constexpr int32_t cIEC2000 = 2;
    static constexpr int32_t cISA1989 = 3;
    static constexpr int32_t cIEC2010 = 4;

    explicit tISA89(QObject* AOwner = nullptr);
    ~tISA89() override;

    // --- Inputs of the gas engine
    Extended cPipe() const { return fcPipe; }
    void SetcPipe(Extended Value);
    Extended rhoP() const { return frhoP; }
    void SetrhoP(Extended Value);
    Extended tP() const { return ftP; }
    void SettP(Extended Value);
    Extended s1() const { return fs1; }
    void Sets1(Extended Value);
    // Independent of the substance type of the base engine.
    teSubstanceType SubstanceType() const { return fGasSubstanceType; }
    void SetSubstanceType(teSubstanceType Value);
    Extended fd() const { return ffd; }
    void Setfd(Extended Value);
    Extended rw() const { return frw; }
    void Setrw(Extended Value);
    // 0.2 and −4.6 under the 2000 method, the input under the 2010 method,
    // undefined otherwise.
    Extended Stp() const;
    void SetStp(Extended Value);
    Extended Aeta() const;
    void SetAeta(Extended Value);
    // Stored for the owner; no result depends on them.
    Extended xT() const { return fxT; }
    void SetxT(Extended Value);
    Extended dpXc() const { return fdpXc; }
    void SetdpXc(Extended Value);
    Extended Lch() const { return fLch; }
    void SetLch(Extended Value);
    Extended dH() const { return fdH; }
    void SetdH(Extended Value);

    // The spectra of the downstream resistors, written by the owner.
    const tTerzBand& LpeRes_fi() const { return fLpeRes_fi; }
    void SetLpeRes_fi(const tTerzBand& Value);
    const tTerzBand& LpiRes_fi() const { return fLpiRes_fi; }
    void SetLpiRes_fi(const tTerzBand& Value);
    const tTerzBand& TLRes_fi() const { return fTLRes_fi; }
    void SetTLRes_fi(const tTerzBand& Value);

    // --- Results
    teRegime Regime() { return GetRegime(); }
    Extended etaL() { return GetetaL(); }
    Extended Wm() { return GetWm(); }
    Extended fp() { return Getfp(); }
    Extended fr() { return Getfr(); }
    Extended Lpi() { return GetLpi(); }
    Extended Lwi() { return GetLwi(); }
    Extended tvc() { return Gettvc(); }
    Extended pvcx() { return Getpvcx(); }
    Extended TL() { return GetTL(); }
    Extended Ma2() { return GetMa2(); }
    Extended MaVC() { return GetMaVC(); }
    Extended MaJet() { return GetMaJet(); }
    Extended LpAa0m() { return GetLpAa0m(); }
    Extended LpAe() { return GetLpAe(); }

    bool HighVelocity() { return GetHighVelocity(); }
    Extended uP() { return GetuP(); }
    Extended uR() { return GetuR(); }
    Extended WmR() { return GetWmR(); }
    Extended fpR() { return GetfpR(); }
    Extended etaR() { return GetetaR(); }
    Extended WaR() { return GetWaR(); }
    Extended LpiR() { return GetLpiR(); }
    Extended TLR() { return GetTLR(); }
    Extended LpeR() { return GetLpeR(); }

    tSpectrum& LpiSpectrum() { return GetLpiSpectrum(); }
    tSpectrum& TLSpectrum() { return GetTLSpectrum(); }
    tSpectrum& LwAaSpectrum() { return GetLwAaSpectrum(); }
    tSpectrum& LpAaSpectrum() { return GetLpAaSpectrum(); }
    tTerzBand Lpe_fi() { return GetLpe_fi(); }
    tTerzBand Lpi_fi() { return GetLpi_fi(); }
    tTerzBand TL_fi() { return GetTL_fi(); }
    tTerzBand LpeTot_fi() {
        GetLaTot();
        return fLpeTot_fi;
    }
    tTerzBand LpiTot_fi() {
        GetLaTot();
        return fLpiTot_fi;
    }
    // The engine's own transmission loss, not the total with the resistors.
    tTerzBand TLTot_fi() { return GetTL_fi(); }

    // --- Stateless computations (pressures bar, velocities m/s, powers kW
    // unless noted)
    static void CalculateRegime(teRegime& Regime, Extended p1, Extended p2, Extended pvcc,
                                Extended p2c, Extended p2b, Extended p2ce);
    static void CalculatePvcc(Extended& pvcc, Extended p1, Extended kappa, Extended kk);
    static void CalculateP2c(Extended& p2c, Extended p1, Extended FL2, Extended pvcc);
    static void Calculatep2b(Extended& p2b, Extended p1, Extended p2c, Extended pvcc,
                             Extended kappa, Extended kk);
    static void Calculatep2ce(Extended& p2ce, Extended p1, Extended pvcc, Extended p2c);
    static void CalculatePvc(Extended& pvc, Extended p1, Extended p2, Extended FL2);
    // Jet diameter in m.
    static void CalculatedJet(Extended& dJet, Extended Fd, Extended C, Extended FL2);
    static void CalculateuVC(Extended& uVC, Extended kk, Extended pvc, Extended p1, Extended kk1,
                             Extended rho1, teRegime Regime);
    static void CalculatecVC(Extended& cVC, Extended kappa, Extended p1, Extended rho1, Extended x,
                             Extended FL2, teRegime Regime);
    static void CalculateMaVC1(Extended& MaVC1, Extended uVC, Extended cVC, teRegime Regime);
    static void CalculateMaVC(Extended& MaVC, Extended MaVC1, Extended MaJet, teRegime Regime);
    static void CalculateMaJet_2003(Extended& MaJet, Extended kappa, Extended p1, Extended alpha,
                                    Extended p2, Extended kk1, teRegime Regime);
    static void CalculateMaJet_2008(Extended& MaJet, Extended kappa, Extended p1, Extended alpha,
                                    Extended p2, Extended kk1, teRegime Regime);
    static void CalculateMaJet5_2003(Extended& MaJet5, Extended MaJet, Extended kappa, Extended kk1,
                                     teRegime Regime);
    static void CalculateetaL_2000(Extended& etaL, Extended MaVC1, Extended MaJet, Extended MaJet5,
                                   Extended FL2, teRegime Regime);
    static void CalculateetaL_2008(Extended& etaL, Extended MaVC1, Extended MaJet, Extended FL2,
                                   Extended Aeta, Extended kappa, Extended p1, Extended p2,
                                   teRegime Regime);
    static void Calculatewm(Extended& Wm, Extended qm, Extended cVC, Extended uVC, teRegime Regime);
    static void Calculatewa_2000(Extended& Wa, Extended etaL, Extended Wm, Extended p1, Extended p2,
                                 Extended pvcc, Extended FL2, Extended rw, teRegime Regime);
    static void Calculatewa_2008(Extended& Wa, Extended etaL, Extended Wm);
    static void Calculatefp(Extended& fp, Extended uVC, Extended MaJet, Extended cVC, Extended dJet,
                            Extended MaJet5, Extended Stp, teRegime Regime);
    static void Calculatefr(Extended& fr, Extended cPipe, Extended Di);
    static void CalculateLpi(Extended& Lpi, Extended Wa, Extended rho2, Extended c2, Extended Di,
                             Extended dLaMa, int32_t NoiseStandard);
    static void CalculateLwi(Extended& Lwi, Extended Wa);
    // The 2010 correction of small pipes, dB.
    static Extended CalculateDeltaTL(Extended DN);
    static void CalculateTL(Extended& TL, Extended f, Extended fr, Extended cPipe, Extended c2,
                            Extended DN, Extended tP, Extended rho2, Extended rhoP,
                            int32_t NoiseStandard);
    static void CalculateDLaMa(Extended& dLaMa, Extended& Ma2, Extended qm, Extended Di,
                               Extended rho2, Extended c2, bool Enabled);
    static void CalculateLpAa0m(Extended& LpAa0m, Extended Lpi, Extended TL, Extended dLaMa,
                                Extended dLaRed, Extended dLaCo, Extended dLaIso, Extended dLaLN,
                                Extended dLaPulp);
    static void CalculateLpAa(Extended& LpAe, Extended LpAa0m, Extended Di, Extended DN,
                              Extended tP);
    static void Calculatetvc(Extended& tvc, Extended& pvcx, Extended t1, Extended t2, Extended pvc,
                             Extended pvcc, Extended p1, Extended p2, Extended p2c, Extended kappa,
                             Extended kk1, Extended s1, Extended dpXc, Extended FL2, Extended xT,
                             teSubstanceType SubstanceType, TCustomSCMSubstances* Document,
                             bool* MediumFailed = nullptr);

    // Outlet noise; WmR and WaR in W.
    static void CalculateuP(Extended& uP, Extended qm, Extended Di, Extended rho2, Extended c2,
                            Extended Ma2, bool Active);
    static void CalculateuR(Extended& uR, Extended uP, Extended Di, Extended DN, Extended c2,
                            Extended Ma2, bool Active);
    static void CalculateWmR(Extended& WmR, Extended qm, Extended uR, Extended DN, Extended Di,
                             Extended Ma2, bool Active);
    static void CalculatefpR(Extended& fpR, Extended uR, Extended DN, Extended Ma2, Extended Stp,
                             bool Active);
    static void CalculateetaR(Extended& etaR, Extended uR, Extended c2, Extended Aeta, Extended Ma2,
                              bool Active);
    static void CalculateWaR(Extended& WaR, Extended etaR, Extended WmR, Extended Ma2, bool Active);
    static void CalculateLpiR(Extended& LpiR, Extended WaR, Extended rho2, Extended c2, Extended Di,
                              Extended Ma2, Extended dLaMa, int32_t NoiseStandard, bool Active);
    static void CalculateLpeR(Extended& LpeR, Extended LpiR, Extended TLR, Extended dLaMa,
                              Extended Di, Extended tP, Extended Ma2, Extended dLaCo,
                              Extended dLaIso, Extended dLaLN, Extended dLaPulp, bool Active);
    // One band of an internal spectrum by the method of NoiseStandard;
    // Outlet marks the outlet term.
    static Extended CalculateLpiF(Extended f, Extended L, Extended fp, bool Outlet,
                                  Extended Offset, int32_t NoiseStandard);
    // One band of the external spectrum 1 m from the pipe; Distance is the
    // term from the pipe wall to 1 m of an available Di and tP, the same for
    // every band.
    static Extended CalculateLpeF(Extended f, Extended Lpi, Extended TL, Extended Distance);

protected:
    Extended GetLpAa() override;
    Extended GetLaTot() override;
    Extended GetdLaMa() override;
    Extended GetdLaLN() override;

    teRegime GetRegime();
    Extended GetpVCc();
    Extended Getp2c();
    Extended Getp2b();
    Extended Getp2ce();
    Extended GetAlpha();
    Extended GetpVC();
    Extended GetcVC();
    Extended GetdJet();
    Extended GetMaJet();
    Extended GetMaJet5();
    Extended GetuVC();
    Extended GetMaVC1();
    Extended GetMaVC();
    Extended GetetaL();
    Extended GetWm();
    Extended Getwa();
    Extended Getfp();
    Extended Getfr();
    Extended GetLpi();
    Extended GetLwi();
    Extended Gettvc();
    Extended Getpvcx();
    Extended GetTL();
    Extended GetMa2();
    Extended GetLpAa0m();
    Extended GetLpAe();

    bool GetHighVelocity();
    Extended GetuP();
    Extended GetuR();
    Extended GetWmR();
    Extended GetfpR();
    Extended GetetaR();
    Extended GetWaR();
    Extended GetLpiR();
    Extended GetTLR();
    Extended GetLpeR();

    tSpectrum& GetLpiSpectrum();
    tSpectrum& GetTLSpectrum();
    tSpectrum& GetLwAaSpectrum();
    tSpectrum& GetLpAaSpectrum();
    tTerzBand GetLpe_fi();
    tTerzBand GetLpi_fi();
    tTerzBand GetTL_fi();

    // κ with the guard against 1, κ/(κ − 1) and (κ − 1)/κ.
    void KappaTerms(Extended& kappa, Extended& kk, Extended& kk1) const;
    bool Is2000() const { return fNoiseStandard == cIEC2000 || fNoiseStandard == cISA1989; }
    bool Is2010() const { return fNoiseStandard == cIEC2010; }

    // Inputs.
    Extended fcPipe, frhoP, ftP, fs1, ffd, frw, fStp, fAeta, fxT, fdpXc, fLch, fdH;
    teSubstanceType fGasSubstanceType = stWater;

    // Cached results.
    teRegime fRegime = reUndef;
    Extended fpVCc, fp2c, fp2b, fp2ce, fpVC, fcVC, fdJet, fMaJet, fMaJet5, fuVC, fMaVC1, fMaVC,
        fetaL, fWm, fwa, ffp, ffr, fLpi, fLwi, ftvc, fpvcx, fTL, fMa2, fLpAa0m, fLpAe;
    bool fHighVelocity = false;
    Extended fuP, fuR, fWmR, ffpR, fetaR, fWaR, fLpiR, fTLR, fLpeR;

    std::unique_ptr<tSpectrum> fLpiSpectrum, fTLSpectrum, fLwAaSpectrum, fLpAaSpectrum;
    tTerzBand fLpe_fi{}, fLpi_fi{}, fTL_fi{}, fLpeRes_fi{}, fLpiRes_fi{}, fTLRes_fi{}, fLpeTot_fi{},
        fLpiTot_fi{}, fTLTot_fi{};

private:
    void CalcPressures();
    void CalcSlot25();
    void CalculateLpAa_2000();
    void CalculateLpAa_2008();
    void CalculateLpiSpectrum();
    void CalculateTLSpectrum();
    // The external bands and their A-weighted level; Ok when both are
    // available.
    void CalculateLpAeSpectrum(bool& Ok);
    void ClearSlot25Spectra();
};
