// Actuator rating: margins, grading, quality index, the stroke torque curve
// and the suitability checks of the actuator selection.
#include "core/framework/uActValveFormula.h"

#include "base/declarations/MathUtil.h"
#include "base/settings/uRegisterOptions.h"
#include "core/graphs/UDrawGradient.h"

#include <algorithm>
#include <cmath>
#include <memory>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;
using namespace uActValveFormula;

namespace {

// Margin of an available torque against a required one in per cent.
Extended Margin(Extended Available, Extended Required) {
    if (!AreAvail({Available, Required}) || Required == 0) return NA();
    return (Available / Required - 1) * 100;
}

// Position of X between Lower and Upper; 0 for an empty interval.
Extended Position(Extended X, Extended Lower, Extended Upper) {
    return Upper == Lower ? 0 : (X - Lower) / (Upper - Lower);
}

Extended Blend(Extended From, Extended To, Extended T) {
    return From + (To - From) * T;
}

TColor Gradient(TColor From, TColor To, Extended T) {
    return UDrawGradient::GradientColor(From, To, static_cast<double>(T));
}

template <class TArray> void FillNA(TArray& Values) {
    for (auto& v : Values.Items)
        v = NA();
}

bool IsSpringMargin(TMarginsTorqueSet Index) {
    return Index == mtSTS || Index == mtSTR || Index == mtSTE || Index == mtSTRBaO ||
           Index == mtSTRBaC;
}

struct TStoredFactor {
    const char16_t* Name;
    int32_t TAQCF::*Field;
};

constexpr TStoredFactor cStoredFactors[] = {
    {u"MLower", &TAQCF::MLower}, {u"MWarn", &TAQCF::MWarn}, {u"MGood", &TAQCF::MGood},
    {u"QLower", &TAQCF::QLower}, {u"QWarn", &TAQCF::QWarn}, {u"QGood", &TAQCF::QGood},
    {u"QUpper", &TAQCF::QUpper}};

QString StoredFactorName(const TStoredFactor& Factor) {
    return QStringLiteral("RatingFactor") + QString::fromUtf16(Factor.Name);
}

// Classes that meet a required NEMA class.
bool NEMAMeets(teProtectionClassNEMA Required, teProtectionClassNEMA Actual) {
    const auto among = [Actual](std::initializer_list<teProtectionClassNEMA> Classes) {
        return std::find(Classes.begin(), Classes.end(), Actual) != Classes.end();
    };
    switch (Required) {
    case pcnNA:
        return true;
    case pcn1:
        return Actual >= pcn1;
    case pcn3:
    case pcn3R:
    case pcn3S:
        return among({pcn3, pcn3R, pcn3S, pcn4, pcn6, pcn6P, pcn8});
    case pcn4:
        return among({pcn4, pcn6, pcn6P, pcn8});
    case pcn4X:
        return among({pcn4X, pcn4, pcn6, pcn6P, pcn8});
    case pcn5:
        return among({pcn5, pcn6, pcn6P, pcn7, pcn9});
    case pcn6:
        return among({pcn6, pcn6P, pcn8});
    case pcn6P:
        return among({pcn6P, pcn8});
    case pcn12:
    case pcn12K:
        return among({pcn12, pcn12K});
    case pcn7:
    case pcn8:
    case pcn9:
    case pcn10:
    case pcn13:
        return Actual == Required;
    }
    return false;
}

// The first two digits of an IP text ("IP65" or "65").
bool IPDigits(const QString& Text, QChar& First, QChar& Second) {
    int found = 0;
    for (const QChar c : Text) {
        if (!c.isDigit()) continue;
        (found == 0 ? First : Second) = c;
        if (++found == 2) return true;
    }
    return false;
}

template <class E> int32_t IndexOfName(const TCaptions<E>& Names, const QString& Text) {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Text.compare(QString::fromUtf16(Names.Items[i]), Qt::CaseInsensitive) == 0)
            return static_cast<int32_t>(i);
    return 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Rating object

TActuatorRating::TActuatorRating() : fAQCF(cDefaulfAQCF) {
    ReadFromReg();
    FillNA(fMargins);
    for (auto& c : fColorCodes.Items)
        c = cRatingNone;
    FillNA(fQis);
    FillNA(fPenalties);
    fQualityIndex = NA();
    FillNA(fVT);
    FillNA(fAT);
    FillNA(fEAT);
    fpMinAir = fpMaxAir = fpMinAct = fpMaxAct = NA();
    fThetaO = fThetaC = NA();
    fDesOperatingTime = fMinOpT = fMaxOpT = NA();
}

TActuatorRating::~TActuatorRating() = default;

void TActuatorRating::ClearCalculated() {
    fMarginsCalculated = false;
    fColorCodeCalculated = false;
    fQualityCalculated = false;
}

void TActuatorRating::Initialize(teavDrive DriveMedium, const TValveTorques& VT,
                                 const TEActuatorTorques& EAT, Extended ThetaO, Extended ThetaC,
                                 bool ConsiderStall, teAvDutyClass DutyClass, Extended MinOpT,
                                 Extended MaxOpT, Extended DesOperatingTime,
                                 teCurrentFrequency CurrentFrequency) {
    fDriveMedium = DriveMedium;
    fVT = VT;
    fEAT = EAT;
    fThetaO = ThetaO;
    fThetaC = ThetaC;
    FConsiderStall = ConsiderStall;
    fDutyClass = DutyClass;
    fMinOpT = MinOpT;
    fMaxOpT = MaxOpT;
    fDesOperatingTime = DesOperatingTime;
    fCurrentFrequency = CurrentFrequency;
    fMarginsInitialized = true;
    ClearCalculated();
}

void TActuatorRating::Initialize(teavDrive DriveMedium, const TValveTorques& VT,
                                 const TActuatorTorques& AT, Extended pMinAir, Extended pMaxAir,
                                 Extended pMinAct, Extended pMaxAct, Extended ThetaO,
                                 Extended ThetaC, teFailSafe FailSafe, teActuatorType ActuatorType,
                                 bool DoubleActing) {
    fDriveMedium = DriveMedium;
    fVT = VT;
    fAT = AT;
    fpMinAir = pMinAir;
    fpMaxAir = pMaxAir;
    fpMinAct = pMinAct;
    fpMaxAct = pMaxAct;
    fThetaO = ThetaO;
    fThetaC = ThetaC;
    fFailSafe = FailSafe;
    fActuatorType = ActuatorType;
    fDoubleActing = DoubleActing;
    fMarginsInitialized = true;
    ClearCalculated();
}

void TActuatorRating::Storno() {
    fMarginsInitialized = false;
    ClearCalculated();
}

Extended TActuatorRating::GetMargins(TMarginsTorqueSet Index) {
    if (!fMarginsCalculated) CalculateMargins();
    return fMarginsCalculated ? fMargins[Index] : NA();
}

TColor TActuatorRating::GetColorCode(TMarginsTorqueSet Index) {
    if (!fColorCodeCalculated) CalculateQis();
    return fColorCodeCalculated ? fColorCodes[Index] : cRatingNone;
}

Extended TActuatorRating::GetQi(TMarginsTorqueSet Index) {
    if (!fColorCodeCalculated) CalculateQis();
    return fColorCodeCalculated ? fQis[Index] : NA();
}

Extended TActuatorRating::GetPenalty(TMarginsTorqueSet Index) {
    if (!fColorCodeCalculated) CalculateQis();
    return fColorCodeCalculated ? fPenalties[Index] : NA();
}

Extended TActuatorRating::GetQualityIndex() {
    if (!fQualityCalculated) CalculateQualityIndex();
    return fQualityCalculated ? fQualityIndex : NA();
}

Extended TActuatorRating::GetMastTolerance() const {
    return -static_cast<Extended>(fAQCF.MLower);
}

void TActuatorRating::SetConsiderStall(bool Value) {
    if (FConsiderStall == Value) return;
    FConsiderStall = Value;
    ClearCalculated();
}

void TActuatorRating::SetAQCF(const TAQCF& Value) {
    if (fAQCF == Value) return;
    fAQCF = Value;
    ClearCalculated();
}

void TActuatorRating::ReadFromReg() {
    const QString section = uODCF::RegistrySection();
    for (const TStoredFactor& factor : cStoredFactors)
        fAQCF.*factor.Field = uRegisterOptions::RegReadInt(section, StoredFactorName(factor),
                                                           cDefaulfAQCF.*factor.Field);
}

void TActuatorRating::SaveToReg() {
    const QString section = uODCF::RegistrySection();
    for (const TStoredFactor& factor : cStoredFactors) {
        const int32_t value = fAQCF.*factor.Field;
        if (value == cDefaulfAQCF.*factor.Field)
            uRegisterOptions::RegDeleteValue(section, StoredFactorName(factor));
        else
            uRegisterOptions::RegWriteInt(section, StoredFactorName(factor), value);
    }
}

// ---- margins --------------------------------------------------------------

Extended TActuatorRating::LimitMargin(Extended Limit, Extended TMax) const {
    // The margin of what is left below the limit: (1 - TMax / Limit) * 100.
    if (!AreAvail({Limit, TMax})) return NA();
    return Margin(2 * Limit - TMax, Limit);
}

void TActuatorRating::CalculateMargins() {
    fMarginsCalculated = false;
    if (!fMarginsInitialized) return;
    switch (fDriveMedium) {
    case drPneumatic:
    case drHydraulic:
        if (FSIsValid(fFailSafe)) CalculatePneumaticMargins();
        break;
    case drElectric:
        CalculateElectricMargins();
        break;
    case drNA:
        break;
    }
}

void TActuatorRating::CalculatePneumaticMargins() {
    if (IsAvail(MathUtil::MaxExtAvail({fpMinAir, fpMaxAir}))) {
        const Extended tMax =
            fDoubleActing ? MathUtil::MaxExtAvail({fAT[atSTSmax], fAT[atSTRmax], fAT[atSTEmax],
                                                   fAT[atATSmax], fAT[atATRmax], fAT[atATEmax]})
                          : MathUtil::MaxExtAvail({fAT[atSTS], fAT[atSTR], fAT[atSTE],
                                                   fAT[atATSmax], fAT[atATRmax], fAT[atATEmax]});
        fMargins[mtMAST] = LimitMargin(fVT[vtMAST], tMax);
        fMargins[mtFlange] = LimitMargin(fVT[vtFlange], tMax);
    } else {
        fMargins[mtMAST] = NA();
        fMargins[mtFlange] = NA();
    }
    fMargins[mtATS] = Margin(fAT[atATS], fVT[vtATS]);
    fMargins[mtATR] = Margin(fAT[atATR], fVT[vtATR]);
    fMargins[mtATE] = Margin(fAT[atATE], fVT[vtATE]);
    fMargins[mtSTS] = Margin(fAT[atSTS], fVT[vtSTS]);
    fMargins[mtSTR] = Margin(fAT[atSTR], fVT[vtSTR]);
    fMargins[mtSTE] = Margin(fAT[atSTE], fVT[vtSTE]);
    if (IsAvail(fThetaO)) {
        fAT[atATRBaO] = CalculateActuatorTorque(fFailSafe, fActuatorType, fAT[atATE], fAT[atATR],
                                                fAT[atATS], fThetaO);
        fAT[atSTRBaO] = CalculateActuatorTorque(fFailSafe, fActuatorType, fAT[atSTS], fAT[atSTR],
                                                fAT[atSTE], fThetaO);
        fMargins[mtATRbaO] = Margin(fAT[atATRBaO], fVT[vtATRbaO]);
        fMargins[mtSTRBaO] = Margin(fAT[atSTRBaO], fVT[vtSTRBaO]);
    } else {
        fAT[atATRBaO] = fAT[atSTRBaO] = NA();
        fMargins[mtATRbaO] = fMargins[mtSTRBaO] = NA();
    }
    if (IsAvail(fThetaC)) {
        fAT[atATRBaC] = CalculateActuatorTorque(fFailSafe, fActuatorType, fAT[atATE], fAT[atATR],
                                                fAT[atATS], fThetaC);
        fAT[atSTRBaC] = CalculateActuatorTorque(fFailSafe, fActuatorType, fAT[atSTS], fAT[atSTR],
                                                fAT[atSTE], fThetaC);
        fMargins[mtATRbaC] = Margin(fAT[atATRBaC], fVT[vtATRbaC]);
        fMargins[mtSTRBaC] = Margin(fAT[atSTRBaC], fVT[vtSTRBaC]);
    } else {
        fAT[atATRBaC] = fAT[atSTRBaC] = NA();
        fMargins[mtATRbaC] = fMargins[mtSTRBaC] = NA();
    }
    fMarginsCalculated = true;
}

void TActuatorRating::CalculateElectricMargins() {
    const Extended tMax = FConsiderStall
                              ? MathUtil::MaxExtAvail({fEAT[etMin], fEAT[etMax], fEAT[etStall]})
                              : MathUtil::MaxExtAvail({fEAT[etMin], fEAT[etMax]});
    fMargins[mtMAST] = LimitMargin(fVT[vtMAST], tMax);
    fMargins[mtFlange] = LimitMargin(fVT[vtFlange], tMax);
    // Modulating duty runs on the run torque, every other duty on the maximum.
    const Extended te = fDutyClass == dcModulating || fDutyClass == dcContinuousModulating
                            ? fEAT[etRun]
                            : fEAT[etMax];
    fMargins[mtATS] = Margin(te, fVT[vtATS]);
    fMargins[mtATR] = Margin(te, fVT[vtATR]);
    fMargins[mtATE] = Margin(te, fVT[vtATE]);
    fMargins[mtSTS] = Margin(te, fVT[vtSTS]);
    fMargins[mtSTR] = Margin(te, fVT[vtSTR]);
    fMargins[mtSTE] = Margin(te, fVT[vtSTE]);
    if (IsAvail(fThetaO)) {
        fMargins[mtATRbaO] = Margin(te, fVT[vtATRbaO]);
        fMargins[mtSTRBaO] = Margin(te, fVT[vtSTRBaO]);
    } else {
        fAT[atATRBaO] = fAT[atSTRBaO] = NA();
        fMargins[mtATRbaO] = fMargins[mtSTRBaO] = NA();
    }
    if (IsAvail(fThetaC)) {
        fMargins[mtATRbaC] = Margin(te, fVT[vtATRbaC]);
        fMargins[mtSTRBaC] = Margin(te, fVT[vtSTRBaC]);
    } else {
        fAT[atATRBaC] = fAT[atSTRBaC] = NA();
        fMargins[mtATRbaC] = fMargins[mtSTRBaC] = NA();
    }
    fMarginsCalculated = true;
}

// ---- grading --------------------------------------------------------------

void TActuatorRating::Grade(TMarginsTorqueSet Index, Extended X) {
    TColor color = cRatingNone;
    Extended quality = 0;
    Extended penalty = 0;
    const TAQCF& f = fAQCF;
    if (IsNA(X)) {
        // An undefined margin stays ungraded.
    } else if (Index == mtMAST) {
        if (X < f.MLower) {
            color = cRatingRed;
            quality = f.QRed;
            penalty = 100;
        } else if (X < f.MWarn) {
            const Extended t = Position(X, f.MLower, f.MWarn);
            color = Gradient(cRatingRed, cRatingYellow, t);
            quality = Blend(f.QRed, f.QYellow, t);
            penalty = 10;
        } else if (X < f.MGood) {
            const Extended t = Position(X, f.MWarn, f.MGood);
            color = Gradient(cRatingYellow, cRatingGreen, t);
            quality = Blend(f.QYellow, f.QGreen, t);
        } else {
            color = cRatingGreen;
            quality = f.QGreen;
        }
    } else if (Index == mtFlange) {
        if (X < f.MLower) color = cRatingYellow;
    } else if (X < f.QLower) {
        color = cRatingRed;
        quality = f.QRed;
        penalty = 100;
    } else if (X < f.QWarn) {
        color = cRatingYellow;
        quality = f.QYellow;
        penalty = 10;
    } else if (X < f.QGood) {
        const Extended t = Position(X, f.QWarn, f.QGood);
        color = Gradient(cRatingYellow, cRatingGreen, t);
        quality = Blend(f.QYellow, f.QGreen, t);
    } else if (X <= f.QUpper) {
        const Extended t = Position(X, f.QGood, f.QUpper);
        color = Gradient(cRatingGreen, cRatingYellow, t);
        quality = Blend(f.QGreen, f.QYellow, t);
    } else {
        color = cRatingYellow;
        quality = f.QYellow;
        // An oversized spring.
        if (IsSpringMargin(Index)) penalty = 1;
    }
    fColorCodes[Index] = color;
    fQis[Index] = quality;
    fPenalties[Index] = penalty;
}

void TActuatorRating::CalculateQis() {
    if (!fMarginsCalculated) CalculateMargins();
    fColorCodeCalculated = fMarginsCalculated;
    if (!fMarginsCalculated) return;
    if (fDriveMedium == drElectric) {
        // One torque drives both strokes: each side is graded by its weakest margin.
        const Extended spring =
            MathUtil::MinExtValue({fMargins[mtSTS], fMargins[mtSTR], fMargins[mtSTE]});
        const Extended air =
            MathUtil::MinExtValue({fMargins[mtATS], fMargins[mtATR], fMargins[mtATE]});
        for (const TMarginsTorqueSet m : {mtSTS, mtSTR, mtSTE})
            Grade(m, spring);
        for (const TMarginsTorqueSet m : {mtATS, mtATR, mtATE})
            Grade(m, air);
        for (const TMarginsTorqueSet m : {mtSTRBaO, mtATRbaO, mtSTRBaC, mtATRbaC, mtMAST, mtFlange})
            Grade(m, fMargins[m]);
        return;
    }
    for (std::size_t i = 0; i < fMargins.size(); ++i) {
        const auto m = static_cast<TMarginsTorqueSet>(i);
        Grade(m, fMargins[m]);
    }
}

void TActuatorRating::GradeOperatingTime(Extended& Quality, Extended& Penalty) const {
    Quality = 0;
    Penalty = 0;
    const Extended d = fDesOperatingTime;
    const Extended tMin = fMinOpT;
    const Extended tMax = IsAvail(fMaxOpT) ? fMaxOpT : fMinOpT;
    if (!AreAvail({d, tMin})) return;
    const TAQCF& f = fAQCF;
    const Extended lo = tMin / 1.5L;
    if (lo > 0 && d < lo) {
        Quality = f.QYellow + f.QGreen + (f.QYellow - f.QGreen) * (lo - d) / lo;
        Penalty = 100;
    } else if (d < tMin) {
        Quality = Blend(f.QYellow, f.QGreen, Position(d, lo, tMin));
        Penalty = 10;
    } else if (d < tMax) {
        Quality = f.QGreen;
    } else {
        Quality = Blend(f.QGreen, f.QYellow, d == 0 ? 0 : (d - tMax) / d);
        if (d > 3 * tMax) Penalty = 10;
    }
}

void TActuatorRating::CalculateQualityIndex() {
    fQualityCalculated = false;
    if (!fColorCodeCalculated) CalculateQis();
    if (!fColorCodeCalculated) return;
    Extended s = 0;
    Extended p = 0;
    Extended index = NA();
    switch (fDriveMedium) {
    case drPneumatic:
    case drHydraulic: {
        if (!AreAvail({fpMinAir, fpMaxAir, fpMinAct, fpMaxAct})) return;
        const Extended lower = fpMinAct / 1.01L;
        const Extended upper = fpMaxAct * 1.01L;
        const auto within = [lower, upper](Extended x) { return x >= lower && x <= upper; };
        p = within(fpMinAir) && within(fpMaxAir) ? 0 : 100;
        for (std::size_t i = 0; i < fQis.size(); ++i) {
            s += fQis.Items[i] * fQis.Items[i];
            p += fPenalties.Items[i];
        }
        int n = 11;
        if (IsNA(fThetaO)) n -= 2;
        if (IsNA(fThetaC)) n -= 2;
        index = std::sqrt(s / n);
        break;
    }
    case drElectric: {
        GradeOperatingTime(s, p);
        for (std::size_t i = 0; i < fQis.size(); ++i) {
            s += fQis.Items[i] * fQis.Items[i];
            p += fPenalties.Items[i];
        }
        index = std::sqrt(s / 12);
        break;
    }
    case drNA:
        return;
    }
    if (p >= 100)
        index += fAQCF.QRed;
    else if (p > 1)
        index += fAQCF.QYellow;
    fQualityIndex = index;
    fQualityCalculated = true;
}

// ---------------------------------------------------------------------------
// Free routines

namespace uActValveFormula {

TActuatorRating* ActuatorRating() {
    static const std::unique_ptr<TActuatorRating> rating = std::make_unique<TActuatorRating>();
    return rating.get();
}

Extended CalculateActuatorTorque(teFailSafe FailSafe, teActuatorType ActuatorType, Extended T1,
                                 Extended T2, Extended T3, Extended Theta) {
    if (!AreAvail({T1, T2, T3, Theta}) || !FSIsValid(FailSafe)) return NA();
    const bool fc = FSIsFC(FailSafe);
    const Extended ta = fc ? T3 : T1;
    const Extended tb = fc ? T1 : T3;
    const Extended tm = T2;
    if (ActuatorType == atScotchYoke || ActuatorType == atDiaphragm) {
        // The parabola through both ends whose extremum is the middle torque.
        const Extended s = tm < ta && tm < tb ? 1 : tm > ta && tm > tb ? -1 : 0;
        const Extended sum = ta + tb - 2 * tm;
        const Extended d = std::max(Extended{0}, sum * sum - (ta - tb) * (ta - tb));
        const Extended c = sum + s * std::sqrt(d);
        const Extended x = Theta / 90;
        return ta + (tb - ta - c) * x + c * x * x;
    }
    if (Theta < 45) return ta + (tm - ta) * Theta / 45;
    return tm + (tb - tm) * (Theta - 45) / 45;
}

void CheckEActuatorTorques(Extended& etMin, Extended& etMax, Extended& etRun, Extended& etStall) {
    const auto missing = [](Extended x) { return IsNA(x) || x == 0; };
    if (missing(etMax)) etMax = etMin;
    if (missing(etMax)) return;
    if (missing(etRun)) etRun = 0.3L * etMax;
    if (missing(etStall)) etStall = 2 * etMax;
}

bool FSIsFC(teFailSafe FailSafe) {
    return FailSafe == fsFC || FailSafe == fsDALeft;
}

bool FSIsFC(int32_t FailSafe) {
    return FailSafe == fsFC || FailSafe == fsDALeft;
}

bool FSIsFO(teFailSafe FailSafe) {
    return FailSafe == fsFO || FailSafe == fsDARight;
}

bool FSIsFO(int32_t FailSafe) {
    return FailSafe == fsFO || FailSafe == fsDARight;
}

bool FSIsValid(teFailSafe FailSafe) {
    return FSIsValid(static_cast<int32_t>(FailSafe));
}

bool FSIsValid(int32_t FailSafe) {
    return FailSafe >= fsFC && FailSafe <= fsDARight;
}

teProtectionClassNEMA NEMAProtectionOfString(const QString& Text) {
    return static_cast<teProtectionClassNEMA>(IndexOfName(BasicDecl::cProtectionClassNEMA, Text));
}

teProtectionClassIEC IECProtectionOfString(const QString& Text) {
    const int32_t index = IndexOfName(BasicDecl::cProtectionClassIEC, Text);
    return static_cast<teProtectionClassIEC>(
        index > 0 ? index
                  : IndexOfName(BasicDecl::cProtectionClassIEC, QStringLiteral("IP") + Text));
}

bool ValidProtection(teProtectionClassType Kind, teProtectionClassNEMA ReqNEMA,
                     teProtectionClassIEC ReqIEC, const QString& ActNEMA, const QString& ActIP) {
    const teProtectionClassNEMA actNEMA = NEMAProtectionOfString(ActNEMA);
    switch (Kind) {
    case pctNEMA:
        return NEMAMeets(ReqNEMA, actNEMA);
    case pctIECIP: {
        // No requirement is always met.
        if (ReqIEC == pciNA) return true;
        const QString ip = ActIP.trimmed();
        if (!ip.isEmpty() || actNEMA == pcnNA) {
            if (ip.isEmpty()) return true;
            const QString required = QString::fromUtf16(BasicDecl::cProtectionClassIEC[ReqIEC]);
            QChar first, second;
            if (!IPDigits(ip, first, second)) return false;
            return first >= required.at(2) && second >= required.at(3);
        }
        // Only a NEMA class: met when it meets a NEMA class of the same IP class.
        for (int n = pcn3; n <= pcn13; ++n) {
            const auto nema = static_cast<teProtectionClassNEMA>(n);
            if (BasicDecl::cProtectionIPofNEMA[nema] == ReqIEC && NEMAMeets(nema, actNEMA))
                return true;
        }
        return false;
    }
    case pctOhne:
        break;
    }
    return true;
}

bool ValidProtection(teProtectionClassType Kind, teProtectionClassNEMA ReqNEMA,
                     teProtectionClassIEC ReqIEC, teProtectionClassNEMA ActNEMA,
                     teProtectionClassIEC ActIEC) {
    return ValidProtection(Kind, ReqNEMA, ReqIEC,
                           QString::fromUtf16(BasicDecl::cProtectionClassNEMA[ActNEMA]),
                           QString::fromUtf16(BasicDecl::cProtectionClassIEC[ActIEC]));
}

bool ValidSilLevel(teSILLevel Required, teSILLevel Actual) {
    return Actual >= Required;
}

bool ValidCorrosion(teCorrosionClass Required, teCorrosionClass Actual) {
    return Actual >= Required;
}

bool ValidExClass(teExClassType Kind, teExClassNEC505IEC ReqNEC505IEC, teExClassNEC500 ReqNEC500,
                  teExClassTemp ReqTempClass, const QString& ActNEC505IEC, const QString& ActNEC500,
                  int32_t ActTempClass) {
    if (Kind == ectOhne) return true;
    if (ActTempClass != 0 && ActTempClass < static_cast<int32_t>(ReqTempClass)) return false;
    if (Kind == ectNEC505IEC && ReqNEC505IEC != eciNA)
        return ActNEC505IEC.contains(
            QString::fromUtf16(BasicDecl::cExClassNEC505IECShort[ReqNEC505IEC]));
    if (Kind == ectNEC500 && ReqNEC500 != ecnNA)
        return ActNEC500.contains(QString::fromUtf16(BasicDecl::cExclassNEC500Short[ReqNEC500]));
    return true;
}

} // namespace uActValveFormula
