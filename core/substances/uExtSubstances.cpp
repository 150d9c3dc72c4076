#include "core/substances/uExtSubstances.h"

#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Streams.h"
#include "base/rtl/Translate.h"
#include "core/document/UFQFile.h"

#include <limits>
#include <memory>
#include <typeinfo>

using MathUtil::Equal;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

constexpr std::size_t cAGACount = BasicDecl::cEnumCount<tAGAItems>;
constexpr Extended cTn = uWSConst::cPhysics.tn;
constexpr Extended cR = uWSConst::cPhysics.r;

tAGAItems AGAItem(std::size_t i) {
    return static_cast<tAGAItems>(i);
}

QString ConcentrationAttr(std::size_t i) {
    return QStringLiteral("Concentration%1").arg(i);
}

} // namespace

// ---------------------------------------------------------------- tAGAConcentration

tAGAConcentration::tAGAConcentration(QObject* AParent) : QObject(AParent), fCSum(1) {
    Storno();
}

tAGAConcentration::~tAGAConcentration() = default;

void tAGAConcentration::Storno() {
    fCSum = 1;
    for (std::size_t i = 0; i < cAGACount; ++i)
        SetC(AGAItem(i), 0);
}

void tAGAConcentration::SetC(tAGAItems Index, Extended Value) {
    if (Equal(fC[Index], Value, BasicDecl::cDigits())) return;
    fC[Index] = static_cast<double>(Value);
    DoAfterChange();
}

void tAGAConcentration::SetCType(int32_t Value) {
    if (fCType == Value) return;
    fCType = Value;
    DoAfterChange();
}

void tAGAConcentration::DoAfterChange() {
    CalculateCSum();
    if (OnChange) OnChange(this);
}

void tAGAConcentration::CalculateCSum() {
    fCSum = 1;
    fIsAGA8 = true;
    fIsGERG = true;
    for (std::size_t i = 0; i < cAGACount; ++i) {
        const Extended x = fC[AGAItem(i)];
        fCSum -= x;
        // A value that cannot be compared (NaN) keeps a flag.
        if (x * 100 > BasicDecl::cAGA8MaxValues[AGAItem(i)]) fIsAGA8 = false;
        if (x * 100 > 100) fIsGERG = false;
    }
}

Extended tAGAConcentration::GetCSum() {
    if (!IsAvail(fCSum)) CalculateCSum();
    return fCSum;
}

bool tAGAConcentration::GetCOk() {
    const Extended sum = GetCSum();
    return IsAvail(sum) && Equal(sum, 0, 4);
}

bool tAGAConcentration::GetIsAga8() {
    if (!IsAvail(fCSum)) CalculateCSum();
    return fIsAGA8;
}

bool tAGAConcentration::GetIsGERG() {
    if (!IsAvail(fCSum)) CalculateCSum();
    return fIsGERG;
}

QString tAGAConcentration::GetAsString() const {
    QStringList parts;
    for (std::size_t i = 0; i < cAGACount; ++i) {
        const Extended x = fC[AGAItem(i)];
        if (!IsAvail(x) || !(x > 0)) continue;
        const QString name = Rtl::Translate(QString::fromUtf16(BasicDecl::cAGAItems[AGAItem(i)]));
        const Extended percent = MathUtil::RoundSignificant(x * 100, 3);
        parts << name + QStringLiteral(": ") + Rtl::FloatToStrF(percent, ffGeneral, 5, 0) +
                     QStringLiteral(" %");
    }
    return parts.join(QStringLiteral(", "));
}

void tAGAConcentration::Assign(const QObject* Source) {
    if (const auto* other = qobject_cast<const tAGAConcentration*>(Source)) {
        if (other == this) return;
        SetCType(other->fCType);
        for (std::size_t i = 0; i < cAGACount; ++i)
            SetC(AGAItem(i), other->fC[AGAItem(i)]);
        return;
    }
    const QString source =
        Source ? QLatin1String(Source->metaObject()->className()) : QStringLiteral("nil");
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2")
                            .arg(source, QLatin1String(metaObject()->className())));
}

void tAGAConcentration::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!ATag) throw EFQInternal(QStringLiteral("Tag not Assigned!"));
    if (!AFile) return;
    for (std::size_t i = 0; i < cAGACount; ++i)
        AFile->AddExtendedAttr(ATag, ConcentrationAttr(i), fC[AGAItem(i)]);
    AFile->AddLongIntAttr(ATag, QStringLiteral("CType"), fCType);
}

void tAGAConcentration::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!AFile) return;
    for (std::size_t i = 0; i < cAGACount; ++i)
        fC[AGAItem(i)] =
            static_cast<double>(AFile->AttributeAsFloat(ATag, ConcentrationAttr(i), 0));
    const int64_t type = AFile->AttributeAsInteger(ATag, QStringLiteral("CType"), 0);
    // A number beyond the integer range (a damaged file) reads as mole fractions.
    const bool fits =
        type >= std::numeric_limits<int32_t>::min() && type <= std::numeric_limits<int32_t>::max();
    SetCType(fits ? static_cast<int32_t>(type) : 0);
    CalculateCSum();
}

void tAGAConcentration::DefineProperties(TFiler& Filer) {
    Filer.DefineProperty(
        QStringLiteral("Concentration"), [this](TReader& r) { ReadConcentration(r); },
        [this](TWriter& w) { WriteConcentration(w); }, true);
}

void tAGAConcentration::WriteConcentration(TWriter& Writer) const {
    Writer.WriteListBegin();
    for (std::size_t i = 0; i < cAGACount; ++i)
        Writer.WriteFloat(fC[AGAItem(i)]);
    Writer.WriteListEnd();
}

void tAGAConcentration::ReadConcentration(TReader& Reader) {
    Reader.ReadListBegin();
    std::size_t i = 0;
    for (; i < cAGACount && !Reader.EndOfList(); ++i) {
        const int64_t position = Reader.Stream().Position();
        try {
            fC[AGAItem(i)] = static_cast<double>(Reader.ReadFloat());
        } catch (const EReadError&) {
            Reader.Stream().SetPosition(position);
            fC[AGAItem(i)] = 0;
            YRKComCtrls::YRKMessageDlg(
                Rtl::Translate(
                    QStringLiteral("Falsches Dateiformat beim Lesen der Erdgasgemische.")) +
                    QLatin1Char('\n') +
                    Rtl::Translate(
                        QStringLiteral("(Datei beschaedigt? Falsche Version? Falscher Dateityp?)")),
                mtInformation, {mbOK}, 0);
            break;
        }
    }
    // Values beyond the 21 fractions, or behind one that could not be read,
    // are passed over so that the rest of the stream stays readable.
    while (!Reader.EndOfList())
        Reader.SkipValue();
    Reader.ReadListEnd();
    CalculateCSum();
}

// ---------------------------------------------------------------- tExtSubstances

tExtSubstances::tExtSubstances(QObject* AOwner, teSubstanceType aSubstanceType)
    : QObject(AOwner), fSubstanceType(aSubstanceType), fName(QStringLiteral("?")),
      fC(new tAGAConcentration(this)) {
    const Extended na = NA();
    for (Extended* v :
         {&fT,     &fP,     &fTN0,   &fPN0,   &fPv,    &fTv,     &fPl,      &fTl,    &fRho,
          &fRhoL,  &fRhoV,  &frhoVp, &fZ,     &fRhoN,  &fZN,     &fV,       &fcp,    &fcv,
          &fjtc,   &fcf,    &fCStar, &fpStar, &ftStar, &fcfStar, &frhoStar, &feta,   &flambda,
          &fsigma, &fs,     &fh,     &fkappa, &fhg,    &fhn,     &fdhv,     &fdHvT,  &fdHvp,
          &fxFG,   &fxMol,  &fTT,    &fM,     &fTs,    &fTc,     &fKappaN,  &fPc,    &fZc,
          &fRhoC,  &fRho25, &fOmega, &fMy,    &fTmin,  &fTmax,   &fPMax,    &fRhomax})
        *v = na;
    fInputFlags.fInputT = true;
    fInputFlags.fInputP = true;
}

tExtSubstances::~tExtSubstances() = default;

void tExtSubstances::Assign(const QObject* Source) {
    const auto* source = qobject_cast<const tExtSubstances*>(Source);
    if (!source || source == this) return;
    fName = source->fName;
    SetTT(source->fTT);
    SetTc(source->fTc);
    SetKappaN(source->fKappaN);
    SetTs(source->fTs);
    SetM(source->fM);
    SetFormula(source->fFormula);
    SetCasNo(source->fCasNo);
    SetPc(source->fPc);
    SetTmin(source->fTmin);
    SetTmax(source->fTmax);
    SetPMax(source->fPMax);
    SetRhomax(source->fRhomax);
    SetZc(source->fZc);
    SetRhoC(source->fRhoC);
    SetRho25(source->fRho25);
    SetOmega(source->fOmega);
    SetMy(source->fMy);
    fActive = source->fActive;
}

void tExtSubstances::SetC(const tAGAConcentration* Value) {
    if (Value) fC->Assign(Value);
}

Extended tExtSubstances::GetZ() {
    const Extended rho = GetRho();
    const Extended m = GetM();
    const Extended p = GetP();
    const Extended t = GetT();
    if (!MathUtil::AreAvail({rho, m, p, t}) || !(rho > 0) || !(m > 0)) return fZ;
    try {
        const Extended ri = MathUtil::Quot(cR, m);
        const Extended z = MathUtil::Quot(MathUtil::Quot(p * 100000, (t + cTn) * ri), rho);
        fZ = IsAvail(z) ? z : NA();
    } catch (const Exception&) {
        fZ = NA();
    }
    return fZ;
}

Extended tExtSubstances::GetZN() {
    const Extended rhoN = GetRhoN();
    const Extended m = GetM();
    if (!MathUtil::AreAvail({rhoN, m}) || !(rhoN > 0) || !(m > 0)) return fZN;
    try {
        const Extended ri = MathUtil::Quot(cR, m);
        const Extended z = MathUtil::Quot(MathUtil::Quot(fPN0 * 100000, ri * fTN0), rhoN);
        fZN = IsAvail(z) ? z : NA();
    } catch (const Exception&) {
        fZN = NA();
    }
    return fZN;
}

Extended tExtSubstances::GetV() {
    const Extended rho = GetRho();
    if (IsAvail(rho) && rho > 0) return 1 / rho;
    return fV;
}

teCalculatedPhase tExtSubstances::GetCalculatedPhase() {
    teCalculatedPhase phase = GetPhase();
    if (phase == cpSaturated) {
        phase = fLiquid ? cpLiquid : cpGas;
        const Extended tc = GetTc();
        if (phase == cpGas && IsAvail(tc) && tc > 200) phase = cpVapour;
    }
    fCalculatedPhase = phase;
    return phase;
}

void tExtSubstances::Copy(tExtSubstances*& Source) {
    const teSubstanceType type = GetSubstanceType();
    QObject* made =
        metaObject()->newInstance(Q_ARG(QObject*, nullptr), Q_ARG(teSubstanceType, type));
    auto* engine = qobject_cast<tExtSubstances*>(made);
    // A subclass without its own meta object or constructor would silently
    // give an engine of another class.
    if (!engine || typeid(*engine) != typeid(*this)) {
        delete made;
        throw EFQInternal(QStringLiteral("%1 kann nicht kopiert werden")
                              .arg(QLatin1String(metaObject()->className())));
    }
    std::unique_ptr<tExtSubstances> copy(engine);
    copy->Assign(this);
    // The old engine goes last, so that Copy into the variable holding this
    // engine does not use it after it was freed.
    tExtSubstances* old = Source;
    Source = copy.release();
    delete old;
}

void tExtSubstances::CalculateT2(Extended& t2, Extended& xFG, bool& App, Extended, Extended,
                                 Extended, Extended, Extended, TECVFlowState, bool, bool) {
    t2 = NA();
    xFG = NA();
    App = false;
}

void tExtSubstances::CalculateRhoIsentrop(Extended& rhoS, Extended& t, Extended, Extended) {
    rhoS = NA();
    t = NA();
}

void tExtSubstances::CalculateEntropy(Extended& s, Extended, Extended) {
    s = NA();
}

// ---------------------------------------------------------------- result stores

void tStoreT2Store::Store(Extended p, Extended pv, Extended h, Extended qm, Extended u1,
                          Extended D2, Extended m, TECVFlowState FlowState, Extended t2,
                          Extended t2h, Extended xFG, bool App) {
    StoreEntry({p, pv, h, qm, u1, D2, m, FlowState, t2, t2h, xFG, App});
}

bool tStoreT2Store::Valid(Extended p, Extended pv, Extended h, Extended qm, Extended u1,
                          Extended D2, Extended m, TECVFlowState FlowState) {
    const Extended digits = BasicDecl::cDigits();
    // The vapour pressure matters only near saturation.
    const bool testPv = Equal(p, pv, 1);
    return FindEntry([&](const tAStoreT2Inp& e) {
        return Equal(e.m, m, digits) && Equal(e.p, p, 5) && Equal(e.h, h, 5) &&
               Equal(e.qm, qm, 5) && Equal(e.D2, D2, 5) && Equal(e.u1, u1, 5) &&
               e.FlowState == FlowState && (!testPv || Equal(e.pv, pv, digits));
    });
}

void tStoreT2Store::Get(Extended& t2, Extended& t2h, Extended& xFG, bool& App) {
    const tAStoreT2Inp e = FoundEntry();
    t2 = e.t2;
    t2h = e.t2h;
    xFG = e.xFG;
    App = e.App;
}

void tStoreRhosStore::Store(Extended p, Extended s, Extended m, Extended rho, Extended t) {
    StoreEntry({p, s, m, rho, t});
}

bool tStoreRhosStore::Valid(Extended p, Extended s, Extended m) {
    const Extended digits = BasicDecl::cDigits();
    return FindEntry([&](const tAStoreRhosInp& e) {
        return Equal(e.m, m, digits) && Equal(e.p, p, digits) && Equal(e.s, s, digits);
    });
}

void tStoreRhosStore::Get(Extended& rho, Extended& t) {
    const tAStoreRhosInp e = FoundEntry();
    rho = e.rho;
    t = e.t;
}
