// Selection aids and small modules the control-valve document owns beside the
// sizing: the outlet pressure behind a fixed resistance, the characteristic
// and plant curves, the nominal-diameter suggestion, the point-1 pressure
// rating, the downstream resistor, water injection and mixed density. For now each only carries its
// place in the document and calculates nothing.
#pragma once

#include "base/declarations/MathUtil.h"
#include "base/rtl/Extended.h"
#include "core/framework/CompCalcLink.h"

#include <array>
#include <vector>

class TCMThrottle;

// Outlet pressure of a further operating point behind a fixed resistance.
class TCMp2Resistor : public TCalcModule {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCMp2Resistor(QObject* AOwner = nullptr);
};

// The values of the plant curves at the flow of interest qmx, as the last
// evaluation left them; all undefined until one ran.
struct tCharDynamicValues {
    Extended p1x = MathUtil::NA();
    Extended p2x = MathUtil::NA();
    Extended dp0x = MathUtil::NA();
    Extended prx = MathUtil::NA();
    Extended pv1x = MathUtil::NA();
    Extended pv2x = MathUtil::NA();
    Extended phiRelx = MathUtil::NA();
    Extended xFGx = MathUtil::NA();
    Extended fmssx = MathUtil::NA();
    Extended xFG1x = MathUtil::NA();
    Extended xFG2Lx = MathUtil::NA();
    Extended t1x = MathUtil::NA();
    Extended t2x = MathUtil::NA();
    Extended vDynX = MathUtil::NA();
    // The curves through the points are valid.
    bool OptimizationPosible = false;
};

// Characteristic and plant curves of the valve through the operating points
// 1 to 3. The curve fit is not part of this module yet: it keeps the point
// inputs, the flow of interest and the values an evaluation leaves.
class TCMCharacteristics : public TCalcModule {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCMCharacteristics(QObject* AOwner = nullptr);

    // Inlet, resistor outlet and valve outlet pressures and mass flows of the
    // points 1 to 3 (p11 … qm3); other point numbers are ignored.
    Extended p1(int Op) const;
    Extended pr(int Op) const;
    Extended p2(int Op) const;
    Extended qm(int Op) const;
    void Setp1(int Op, Extended Value);
    void Setpr(int Op, Extended Value);
    void Setp2(int Op, Extended Value);
    void Setqm(int Op, Extended Value);

    Extended qmx() const { return fqmx; }
    // Stores a different flow (undefined equals undefined) and calculates.
    void SetQmx(Extended Value);

    const tCharDynamicValues& DynamicValues() const { return fDynamic; }
    // The evaluation's results at qmx.
    void SetDynamicValues(const tCharDynamicValues& Value) { fDynamic = Value; }
    bool OptimizationPosible() const { return fDynamic.OptimizationPosible; }

private:
    static bool ValidOp(int Op) { return Op >= 1 && Op <= 3; }
    std::array<Extended, 4> fp1{}, fpr{}, fp2{}, fqm{};
    Extended fqmx = MathUtil::NA();
    tCharDynamicValues fDynamic;
};

// Suggested nominal diameter of the pipe at an operating point.
class TCMSuggestDN : public TCalcModule {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCMSuggestDN(QObject* AOwner = nullptr);
};

// Pressure rating of the valve at point 1.
class TCCMAlphaLin2 : public TCalcModule {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCCMAlphaLin2(QObject* AOwner = nullptr);
};

// Water injection at an operating point.
class TCMWaterInjection : public TCalcModule {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCMWaterInjection(QObject* AOwner = nullptr);
};

// Density of the mixture at the outlet of an operating point.
class TCMMixedDensity : public TCalcModule {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCMMixedDensity(QObject* AOwner = nullptr);
};

// The downstream resistor of an operating point. Its stage lists (Kv, inlet
// pressure per stage plus the outlet of the last, nominal diameter) are held
// by the main module and shared by the resistors of all points.
class TCMResistor : public TCalcModule {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCMResistor(QObject* AOwner = nullptr);

    TCMThrottle* CMThrottle() const { return fCMThrottle; }
    void SetCMThrottle(TCMThrottle* Value) { fCMThrottle = Value; }
    // Lists not owned; null until set.
    std::vector<Extended>* KvList() const { return fKvList; }
    std::vector<Extended>* P1List() const { return fP1List; }
    std::vector<Extended>* DNList() const { return fDNList; }
    void SetLists(std::vector<Extended>* Kv, std::vector<Extended>* P1, std::vector<Extended>* DN) {
        fKvList = Kv;
        fP1List = P1;
        fDNList = DN;
    }
    // Forgets the stored results of the step, so that the next calculation
    // starts afresh; this step keeps none of its own yet.
    virtual void ClearStores() {}

private:
    TCMThrottle* fCMThrottle = nullptr;
    std::vector<Extended>* fKvList = nullptr;
    std::vector<Extended>* fP1List = nullptr;
    std::vector<Extended>* fDNList = nullptr;
};
