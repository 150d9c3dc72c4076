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

void tAResistor::Assign(const tAResistor& Source) {
    const bool changed = fConstructionChanged;
    *this = Source;
    fConstructionChanged = changed;
}

// ---- the parameter ------------------------------------------------------------------------

TResistorOutputParameter::TResistorOutputParameter(QObject* AOwner)
    : tSoundOutputParameter(AOwner) {}

TResistorOutputParameter::TResistorOutputParameter(QObject* AOwner, TQuantity Quantity)
    : tSoundOutputParameter(AOwner, Quantity) {}

TResistorOutputParameter::~TResistorOutputParameter() = default;

const TClassInfo* TResistorOutputParameter::ClassInfo() {
    static const TClassInfo info =
        CompCalcLink::ItemClassInfo<TResistorOutputParameter>(tSoundOutputParameter::ClassInfo());
    return &info;
}

const TResistorOutputParameter* TResistorOutputParameter::ListOwner() const {
    if (const auto* source = qobject_cast<const TResistorOutputParameter*>(GetSourceCalcItem()))
        return source->ListOwner();
    if (const auto* source =
            qobject_cast<const TResistorOutputParameter*>(GetDataSourceCalcItem()))
        return source->ListOwner();
    return this;
}

const tResistorList& TResistorOutputParameter::GetResistorList() const {
    return ListOwner()->fResistorList;
}

tResistorList& TResistorOutputParameter::ResistorList() {
    // The owner is one of the parameters of the chain; none of them is const.
    return const_cast<TResistorOutputParameter*>(ListOwner())->fResistorList;
}

void TResistorOutputParameter::SetResistorList(const tResistorList& List) {
    if (auto* source = qobject_cast<TResistorOutputParameter*>(GetSourceCalcItem())) {
        source->SetResistorList(List);
        return;
    }
    fResistorList = List;
}

void TResistorOutputParameter::AssignResistorList(const tResistorList& List) {
    // Copy first: List may be this parameter's own records.
    tResistorList copy(List.size());
    for (std::size_t i = 0; i < List.size(); ++i)
        copy[i].Assign(List[i]);
    ResistorList() = std::move(copy);
}

void TResistorOutputParameter::AssignConstruction(const tResistorList& List) {
    const tResistorList given = List;
    tResistorList& records = ResistorList();
    if (records.size() < given.size()) records.resize(given.size());
    for (std::size_t i = 0; i < given.size(); ++i)
        records[i].AssignConstruction(given[i]);
}

bool TResistorOutputParameter::GetConstructionChanged() const {
    for (const tAResistor& record : GetResistorList())
        if (record.fConstructionChanged) return true;
    return false;
}

void TResistorOutputParameter::SetConstructionChanged(bool Value) {
    for (tAResistor& record : ResistorList())
        record.fConstructionChanged = Value;
}

void TResistorOutputParameter::Assign(const QObject* Source) {
    if (!qobject_cast<const TCalcItem*>(Source)) return;
    tSoundOutputParameter::Assign(Source);
    if (const auto* source = qobject_cast<const TResistorOutputParameter*>(Source))
        AssignResistorList(source->GetResistorList());
}

void TResistorOutputParameter::Storno() {
    tSoundOutputParameter::Storno();
    fResistorList.clear();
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
