#include "core/document/UValRec.h"

#include "base/controls/Fluvon.Controls.NumFormat.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"
#include "base/text/StrFuncConvert.h"

#include <cmath>
#include <limits>

namespace {

constexpr Extended cCompareDigits = 10;

// The text read as a number in standard notation after dropping every ",";
// the undefined value when it is none.
Extended TextToNumber(const QString& text) {
    Extended v = 0;
    if (!text.contains(u',')) return UValRec::TryReadNumber(text, v) ? v : MathUtil::NA();
    return UValRec::TryReadNumber(QString(text).remove(u','), v) ? v : MathUtil::NA();
}

// Zero at 10 significant digits (a magnitude below 1E-10, as MathUtil::Equal
// against 0 finds) counts as false; the undefined value is true. Written out
// because this runs for every number of every evaluation.
bool NumberTruth(Extended x) {
    return !(std::fabs(x) < 1e-10L);
}

// The general format with 15 digits; whole numbers below 1E15 are written
// directly, as that format writes them, since most operands are such.
QString NumberText(Extended x) {
    if (std::fabs(x) < 1e15L && x == std::trunc(x)) return QString::number(static_cast<qint64>(x));
    return Rtl::FloatToStr(x);
}

bool IsFqFormat(const QString& format) {
    return format.size() >= 2 && format.startsWith(QLatin1String("fq"), Qt::CaseInsensitive);
}

int32_t FqDigits(const QString& format) {
    bool ok = false;
    const int32_t digits = format.mid(2).trimmed().toInt(&ok);
    return ok ? digits : 5;
}

} // namespace

bool UValRec::TryReadNumber(const QString& text, Extended& value) {
    // Names and words are the usual input here, so they are turned away
    // before any conversion is tried.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    if (i == n) return false;
    const QChar c = text.at(i);
    if (!(c.isDigit() || c == u'+' || c == u'-' || c == u'.')) return false;
    if (!Rtl::TryStrToFloat(text, value, StrFunc::USFormatSettings())) return false;
    // A few steps of tolerance below the stored undefined value.
    if (std::fabs(value) >= MathUtil::NA() * (1 - 1e-17L)) value = MathUtil::NA();
    return true;
}

TValRec TValRec::CreateStr(const QString& text) {
    TValRec r;
    r.SetValStr(text);
    return r;
}

TValRec TValRec::CreateNum(Extended number) {
    TValRec r;
    r.SetValFloat(number);
    return r;
}

TValRec TValRec::CreateBool(bool flag) {
    TValRec r;
    r.SetValBool(flag);
    return r;
}

TValRec TValRec::CreateDateTime(TDateTime dateTime) {
    TValRec r;
    r.SetValFloat(dateTime);
    // Formatting reads the date-time view; without it a pattern would show 1899-12-30.
    r.FValDateTime = dateTime;
    r.FKind = eprkDateTime;
    return r;
}

TValRec TValRec::CreateOp(const QString& name, int32_t count) {
    TValRec r;
    r.SetValOp(name);
    r.FParamCount = count;
    return r;
}

TValRec TValRec::CreateFunc(const QString& name, int32_t count) {
    TValRec r;
    r.SetValFunc(name);
    r.FParamCount = count;
    return r;
}

TValRec TValRec::CreateVar(const QString& name) {
    TValRec r;
    r.SetValVar(name);
    return r;
}

TValRec TValRec::CreateError(const QString& message) {
    TValRec r;
    r.SetValStr(QString());
    r.SetErrorStr(message);
    return r;
}

void TValRec::SetValStr(const QString& text) {
    FValStr = text;
    if (FKind == eprkMix) return;
    FValBool = StrFunc::MyStrToBool(text);
    FValFloat = TextToNumber(text);
    FKind = eprkString;
}

void TValRec::SetValFloat(Extended number) {
    FValFloat = number;
    if (FKind == eprkMix) return;
    FValBool = NumberTruth(number);
    FValStr = MathUtil::IsAvail(number) ? NumberText(number) : QString();
    FKind = eprkNumber;
}

void TValRec::SetValBool(bool flag) {
    FValBool = flag;
    if (FKind == eprkMix) return;
    FValFloat = flag ? 1 : 0;
    FValStr = flag ? QStringLiteral("-1") : QStringLiteral("0");
    FKind = eprkBoolean;
}

void TValRec::SetValDateTime(TDateTime dateTime) {
    FValFloat = dateTime;
    FValDateTime = dateTime;
    if (FKind == eprkMix) return;
    FValBool = NumberTruth(dateTime);
    if (MathUtil::IsNA(dateTime))
        FValStr.clear();
    else if (dateTime != std::trunc(dateTime))
        FValStr = Rtl::DateTimeToStr(dateTime);
    else
        FValStr = Rtl::DateToStr(dateTime);
    FKind = eprkDateTime;
}

void TValRec::SetValOp(const QString& name) {
    SetValStr(name);
    FKind = eprkOperation;
}

void TValRec::SetValFunc(const QString& name) {
    SetValStr(name);
    FKind = eprkFunction;
}

void TValRec::SetValVar(const QString& name) {
    SetValStr(name);
    FKind = eprkVariable;
}

void TValRec::SetErrorStr(const QString& text) {
    FMessage = text;
    FMessageKind = vmkError;
}

void TValRec::SetWarningStr(const QString& text) {
    FMessage = text;
    FMessageKind = vmkWarning;
}

void TValRec::SetHintStr(const QString& text) {
    FMessage = text;
    FMessageKind = vmkHint;
}

int64_t TValRec::GetValInt() const {
    // 2^63: the first magnitude outside the 64-bit range.
    constexpr Extended cLimit = 9223372036854775808.0L;
    if (MathUtil::IsNA(FValFloat)) throw EInvalidOp();
    const Extended r = std::nearbyint(FValFloat);
    if (r >= cLimit || r < -cLimit) throw EInvalidOp();
    return static_cast<int64_t>(r);
}

QVariant TValRec::GetValVariant() const {
    switch (FKind) {
    case eprkString:
        return QVariant(FValStr);
    case eprkNumber:
        return QVariant(static_cast<double>(FValFloat));
    case eprkBoolean:
        return QVariant(FValBool);
    default:
        return QVariant();
    }
}

bool TValRec::EQ(const TValRec& other) const {
    if (FKind == eprkBoolean || other.FKind == eprkBoolean) return FValBool == other.FValBool;
    if (FKind == eprkNumber || other.FKind == eprkNumber || FKind == eprkMix ||
        other.FKind == eprkMix)
        return MathUtil::EQ(FValFloat, other.FValFloat, cCompareDigits);
    return FValStr == other.FValStr;
}

bool TValRec::NE(const TValRec& other) const {
    if (FKind == eprkBoolean || other.FKind == eprkBoolean) return FValBool != other.FValBool;
    // Numbers only when neither side is a plain text: "5.0" <> 5 compares the texts.
    const bool numbers = (FKind == eprkNumber && other.FKind == eprkNumber) ||
                         (FKind == eprkNumber && other.FKind == eprkMix) ||
                         (FKind == eprkMix && other.FKind == eprkNumber);
    if (numbers) return MathUtil::NE(FValFloat, other.FValFloat, cCompareDigits);
    return FValStr != other.FValStr;
}

bool TValRec::LT(const TValRec& other) const {
    if (FKind == eprkBoolean || other.FKind == eprkBoolean) return !FValBool && other.FValBool;
    if (FKind == eprkNumber || other.FKind == eprkNumber || FKind == eprkMix ||
        other.FKind == eprkMix)
        return MathUtil::LT(FValFloat, other.FValFloat, cCompareDigits);
    return QString::compare(FValStr, other.FValStr, Qt::CaseSensitive) < 0;
}

bool TValRec::LTE(const TValRec& other) const {
    if (FKind == eprkBoolean || other.FKind == eprkBoolean) return !FValBool || other.FValBool;
    if (FKind == eprkNumber || other.FKind == eprkNumber || FKind == eprkMix ||
        other.FKind == eprkMix)
        return MathUtil::LE(FValFloat, other.FValFloat, cCompareDigits);
    return QString::compare(FValStr, other.FValStr, Qt::CaseSensitive) <= 0;
}

bool TValRec::GT(const TValRec& other) const {
    if (FKind == eprkBoolean || other.FKind == eprkBoolean) return FValBool && !other.FValBool;
    if (FKind == eprkNumber || other.FKind == eprkNumber || FKind == eprkMix ||
        other.FKind == eprkMix)
        return MathUtil::GT(FValFloat, other.FValFloat, cCompareDigits);
    return QString::compare(FValStr, other.FValStr, Qt::CaseSensitive) > 0;
}

bool TValRec::GTE(const TValRec& other) const {
    if (FKind == eprkBoolean || other.FKind == eprkBoolean) return FValBool || !other.FValBool;
    if (FKind == eprkNumber || other.FKind == eprkNumber || FKind == eprkMix ||
        other.FKind == eprkMix)
        return MathUtil::GE(FValFloat, other.FValFloat, cCompareDigits);
    return QString::compare(FValStr, other.FValStr, Qt::CaseSensitive) >= 0;
}

QString TValRec::Format(const QString& format) const {
    switch (FKind) {
    case eprkNumber:
    case eprkMix:
        // A pattern would write the undefined value out as a huge number.
        if (MathUtil::IsNA(FValFloat)) return QString();
        if (IsFqFormat(format)) {
            TDisplayNumFormat numFormat;
            TNumFormatUtils::InitDisplayFormat(numFormat, FqDigits(format), BasicDecl::CExpStep);
            return Fluvon::Controls::NumFormat::FQFormatExt(numFormat, FValFloat);
        }
        return Rtl::FormatFloat(format, FValFloat);
    case eprkDateTime:
        if (MathUtil::IsNA(FValDateTime)) return QString();
        return Rtl::FormatDateTime(format, FValDateTime);
    default:
        return FValStr;
    }
}

void TValRec::FormatValStr(const QString& format) {
    FValStr = Format(format);
    if (IsFqFormat(format)) {
        const int32_t digits = FqDigits(format);
        if (digits >= 0 && digits <= std::numeric_limits<uint8_t>::max())
            FValFloat = MathUtil::RoundSignificant(FValFloat, static_cast<uint8_t>(digits));
    }
}
