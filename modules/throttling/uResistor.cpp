#include "modules/throttling/uResistor.h"

#include "base/rtl/ClassRegistry.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkDecl.h"

// ---- one stage ----------------------------------------------------------------------------

void tAResistor::SetConstruction(Extended nB, Extended dRes, Extended nA, Extended nDN,
                                 Extended nDNRes, Extended nDNcalc, Extended eMinRes) {
    // Exact comparison; an unordered pair (an undefined value) counts as a change.
    const auto differs = [](Extended Old, Extended New) { return !(Old == New); };
    if (differs(fnBores, nB) || differs(fdRes, dRes) || differs(fnARes, nA) ||
        differs(fnDNres, nDNRes) || differs(fnDN, nDN))
        fConstructionChanged = true;
    fnBores = nB;
    fdRes = dRes;
    fnARes = nA;
    fnDN = nDN;
    fnDNres = nDNRes;
    fnDNcalc = nDNcalc;
    feMinRes = eMinRes;
}

void tAResistor::SetValuesLiquid(const tLiquidValues& V) {
    SetConstruction(V.nB, V.dRes, V.nA, V.nDN, V.nDNRes, V.nDNcalc, V.eMinRes);
    ft1 = V.t1;
    fp1 = V.p1;
    fp2 = V.p2;
    fpv1 = V.pv1;
    fpv2 = V.pv2;
    fkv = V.kv;
    frho1 = V.rho1;
    frho2 = V.rho1;
    feta1 = V.eta1;
    fla = V.la;
    flpi = V.lpi;
    fxFz = V.xFz;
    fFL2 = V.FL2;
    fFd = V.Fd;
    fFlowstate = V.Flowstate;
    const Extended na = MathUtil::NA();
    fxT = fma = fdnx = fdn03 = fdn07 = fdn10 = na;
    fRegime = reUndef;
}

void tAResistor::SetValuesGas(const tGasValues& V) {
    SetConstruction(V.nB, V.dRes, V.nA, V.nDN, V.nDNRes, V.nDNcalc, V.eMinRes);
    ft1 = V.t1;
    fp1 = V.p1;
    fp2 = V.p2;
    fkv = V.kv;
    frho1 = V.rho1;
    feta1 = V.eta1;
    fkappa1 = V.kappa1;
    fZ1 = V.Z1;
    frho2 = V.rho2;
    fxT = V.xT;
    fFL2 = V.FL2;
    fFd = V.Fd;
    fma = V.ma;
    fdnx = V.dnx;
    fdn03 = V.dn03;
    fdn07 = V.dn07;
    fdn10 = V.dn10;
    fla = V.la;
    flpi = V.lpi;
    fRegime = V.Regime;
    fFlowstate = V.Flowstate;
    fxFz = MathUtil::NA();
}

void tAResistor::Storno() {
    const Extended na = MathUtil::NA();
    ft1 = fp1 = fp2 = fpv1 = fpv2 = fkv = frho1 = feta1 = frho2 = na;
    fma = fdnx = fdn03 = fdn07 = fdn10 = fla = flpi = na;
    fFlowstate = fsUndefined;
    fRegime = reUndef;
}

void tAResistor::AssignConstruction(const tAResistor& Source) {
    fdRes = Source.fdRes;
    fnBores = Source.fnBores;
    feMinRes = Source.feMinRes;
    fnARes = Source.fnARes;
    fnDN = Source.fnDN;
    fnDNres = Source.fnDNres;
    fnDNcalc = Source.fnDNcalc;
    fFL2 = Source.fFL2;
    fFd = Source.fFd;
    fxT = Source.fxT;
    fxFz = Source.fxFz;
}

// ---- the parameter ------------------------------------------------------------------------

TResistorOutputParameter::TResistorOutputParameter(QObject* AOwner) : TOutputParameter(AOwner) {}

TResistorOutputParameter::TResistorOutputParameter(QObject* AOwner, TQuantity Quantity)
    : TOutputParameter(AOwner, Quantity) {}

TResistorOutputParameter::~TResistorOutputParameter() = default;

const TClassInfo* TResistorOutputParameter::ClassInfo() {
    static const TClassInfo info =
        CompCalcLink::ItemClassInfo<TResistorOutputParameter>(TOutputParameter::ClassInfo());
    return &info;
}

void TResistorOutputParameter::AssignConstruction(const tResistorList& List) {
    fResistorList = List;
}

namespace {

// Files and streams create the parameter again by its class name.
class TResistorUnit {
public:
    TResistorUnit() { ClassRegistry::RegisterClass(TResistorOutputParameter::ClassInfo()); }
    ~TResistorUnit() { ClassRegistry::UnRegisterClass(TResistorOutputParameter::ClassInfo()); }
};

const TResistorUnit cUnit;

} // namespace
