/*
 * Evaluates and inverts stored curves, interpolates between two points, and reads database fields
 * and component-stream lists while tolerating bad data. The undefined value NA() runs through all
 * the numeric code: inner functions may throw or return it, and the public operations catch the
 * exceptions and pass results through Checked, so a caller tests IsAvail instead of catching. A
 * curve must be marked valid and given a function type, coefficients and range before it yields
 * values; CurveValue then clamps to the range and undoes the logarithm, while InvCurveValue takes
 * the logarithm first and then solves for t.
 */
#include "core/database/UDBInterface.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Streams.h"
#include "core/document/UFQFile.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

using namespace MathUtil;

EDBInterface::EDBInterface(QString message) : Exception(std::move(message)) {}

EDBInterface::~EDBInterface() = default;

// Horner's scheme from c9 down to c0: for 1 + 2x + 3x² at x = 2 the sum runs 3, 8, 17. One
// undefined coefficient makes the whole result undefined, even a high one that the curve does not
// need, so unused coefficients must be 0.
Extended PolynomValue(const taPolynom& c, Extended x) {
    if (IsNA(x)) return NA();
    Extended sum = 0;
    for (std::size_t i = c.size(); i-- > 0;) {
        if (IsNA(c[i])) return NA();
        sum = sum * x + c[i];
    }
    return std::isfinite(sum) ? sum : NA();
}

namespace {

// Infinities and NaN of the arithmetic become the undefined value.
Extended Checked(Extended x) {
    return IsNA(x) ? NA() : x;
}

// Where a curve evaluation gives up: caught by the public operations.
[[noreturn]] void Undefined() {
    throw EMathError(QStringLiteral("Undefined curve value"));
}

constexpr int cMaxSearchIterations = 10001;
// From this iteration on the search damps its steps.
constexpr int cDampedFrom = 51;

} // namespace

tCustomFunctionDescription::tCustomFunctionDescription(int32_t APropertyId, QObject* AOwner)
    : QObject(AOwner), fPropertyId(APropertyId) {}

tCustomFunctionDescription::~tCustomFunctionDescription() = default;

void tCustomFunctionDescription::Load(int32_t /*ID*/) {
    BasicDecl::RaiseAbstract(QString::fromLatin1(metaObject()->className()),
                             QStringLiteral("Load"));
}

// Failure leaves in two ways: polynomials and fnNone return the undefined value, while the other
// forms throw when k0 or k1 is undefined. A caller has to handle both, as CurveValue does. The
// forms other than the polynomials ignore k2 to k9.
Extended tCustomFunctionDescription::FunctionValue(Extended t) const {
    const Extended k0 = fK[0], k1 = fK[1];
    switch (fFunctionType) {
    case fnPolynomial1:
    case fnPolynomial2:
        return PolynomValue(fK, t);
    case fnExponential:
        if (IsNA(k0) || IsNA(k1)) Undefined();
        return k0 * std::exp(k1 * t);
    case fnLogarithmic:
        if (IsNA(k0) || IsNA(k1)) Undefined();
        return k1 * lne(t) + k0;
    case fnPower:
        if (IsNA(k0) || IsNA(k1)) Undefined();
        return k0 * std::pow(t, k1);
    case fnNone:
        break;
    }
    return NA();
}

Extended tCustomFunctionDescription::CurveValue(bool& OutOfRange, Extended t) const {
    if (IsNA(t) || !fValid) return NA();
    OutOfRange = false;
    try {
        const bool withTolerance = IsAvail(fTmax) && IsAvail(fTmin);
        // With a range of 0 to 200 the tolerance is 2: t = 201 is evaluated at 200 without a
        // report, t = 203 is also evaluated at 200 but sets OutOfRange. An undefined end does not
        // clamp on its side.
        const Extended tolerance = withTolerance ? std::fabs(fTmax - fTmin) / 100 : 0;
        if (IsAvail(fTmax) && t > fTmax) {
            OutOfRange = withTolerance ? t - fTmax > tolerance : t > fTmax * 1.01L;
            t = fTmax;
        } else if (IsAvail(fTmin) && t < fTmin) {
            OutOfRange = withTolerance ? fTmin - t > tolerance : t < fTmin / 1.01L;
            t = fTmin;
        }
        Extended y = Checked(FunctionValue(t));
        if (IsNA(y)) return NA();
        // The flag is undone after the function is evaluated, so a function value of 2 gives a
        // curve value of 100.
        if (fYlog) y = std::pow(Extended(10), y);
        return Checked(y);
    } catch (const std::exception&) {
        return NA();
    }
}

Extended tCustomFunctionDescription::CurveValue75(Extended t, bool Limit01) const {
    bool outOfRange = false;
    // Rounding comes before limiting, so 1.2345 becomes 1.23 and then 1 with Limit01. The
    // out-of-range report is dropped here; the value is that of the clamped t.
    Extended y = RoundSignificant(CurveValue(outOfRange, t), 3);
    if (Limit01 && IsAvail(y)) y = std::clamp(y, Extended(0), Extended(1));
    return y;
}

// Works in two stages: a stepwise scan finds a bracket [xl, xe] whose values enclose y, then false
// position narrows down x inside it. OutOfRange is only ever set here, never cleared, so the
// caller must initialise it. Undefined polynomial values throw and are caught in InvCurveValue.
Extended tCustomFunctionDescription::InvPolynom(bool& OutOfRange, Extended y) const {
    // An undefined end leaves nothing to search in.
    if (IsNA(fTmin) || IsNA(fTmax)) return NA();
    // A curve that falls over its range (a density, a viscosity) is searched
    // as its mirror image, which rises: the search below follows a rising
    // curve.
    const auto Raw = [this](Extended x) {
        const Extended p = PolynomValue(fK, x);
        if (IsNA(p)) Undefined();
        return p;
    };
    // y is mirrored together with the curve, so the x found needs no conversion back. For a curve
    // falling from 1000 to 900 and y = 950, the search looks for -950 between -1000 and -900.
    const Extended sign = Raw(fTmax) < Raw(fTmin) ? -1 : 1;
    const auto P = [&](Extended x) { return sign * Raw(x); };
    y = sign * y;
    const Extended range = fTmax - fTmin;

    // Scan upwards in steps of a twentieth of the range for the bracket.
    Extended xl = fTmin, pl = P(fTmin), h = range / 20, xu = fTmin + h, p = pl;
    // The scan ends when the curve reaches y, when it reaches Tmax, or when the step has become
    // too small. Starting from range / 20, nine halvings give range / 10240 and stop it, which
    // bounds the number of steps back on a curve that keeps falling.
    while (y > p && xu < fTmax && h > range / 10000) {
        p = P(xu);
        // A drop of up to 0.01 in the value counts as flat, and the scan moves on over it.
        if (p + 0.01L < pl) {
            // The polynomial falls: step back with half the step, not below
            // the range, and with the value of the point stepped back to.
            xl = std::max(fTmin, xl - h);
            pl = P(xl);
            h = h / 2;
            xu = xl + h;
        } else if (p < y) {
            xl = xu;
            pl = p;
            xu = xu + h;
        }
    }
    // The last step can pass Tmax, so the upper end is cut to the range and its value is computed
    // anew.
    const Extended xe = xu < fTmax ? xu : fTmax;
    const Extended pe = P(xe);
    // A y met exactly at an end of the bracket lies on the curve.
    if (y >= pe) {
        if (y > pe) OutOfRange = true;
        return xe;
    }
    if (y <= pl) {
        if (y < pl) OutOfRange = true;
        return xl;
    }

    // False position in the fixed bracket, damped after the first fifty steps.
    Extended x = xl - (xl - xe) * (pl - y) / (pl - pe);
    Extended previous = xu;
    const uint8_t digits = BasicDecl::cDigits();
    for (int iteration = 1; iteration <= cMaxSearchIterations; ++iteration) {
        p = P(x);
        if (Equal(p, y, digits)) return x;
        // The new point lies on the straight line through x and the bracket end on the other side
        // of y. The ends themselves never move.
        Extended next =
            p <= y ? xe - (xe - x) * (pe - y) / (pe - p) : xl - (xl - x) * (pl - y) / (pl - p);
        // Averaging with the point before x damps a sequence that jumps back and forth.
        if (iteration >= cDampedFrom) next = (next + previous) / 2;
        previous = x;
        x = next;
    }
    // The iterations ran out without p matching y in the global number of digits.
    return NA();
}

// Polynomials are searched numerically, the other forms are solved directly. Those direct
// solutions are neither limited to Tmin and Tmax nor reported through OutOfRange, so a t outside
// the range can come back.
Extended tCustomFunctionDescription::InvCurveValue(bool& OutOfRange, Extended y) const {
    if (IsNA(y) || !fValid) return NA();
    try {
        if (fYlog) {
            // A power of ten is above zero, so no t can give such a y.
            if (y <= 0) return NA();
            y = std::log10(y);
        }
        const Extended k0 = fK[0], k1 = fK[1];
        switch (fFunctionType) {
        case fnPolynomial1:
        case fnPolynomial2:
            return Checked(InvPolynom(OutOfRange, y));
        case fnExponential:
            return Checked(Quot(lne(Quot(y, k0)), k1));
        case fnLogarithmic:
            return Checked(std::exp(Quot(y - k0, k1)));
        case fnPower:
            return Checked(std::pow(Quot(y, k0), Quot(1, k1)));
        case fnNone:
            break;
        }
        return NA();
    } catch (const std::exception&) {
        return NA();
    }
}

void tCustomFunctionDescription::Assign(const tCustomFunctionDescription* Source) {
    if (!Source) return;
    fValid = Source->fValid;
    fPropertyId = Source->fPropertyId;
    fK = Source->fK;
    fYlog = Source->fYlog;
    fTmax = Source->fTmax;
    fTmin = Source->fTmin;
    fFunctionType = Source->fFunctionType;
}

teFunctionType tCustomFunctionDescription::FunctionTypeOf(int64_t Value) {
    return Value >= fnNone && Value <= fnPower ? static_cast<teFunctionType>(Value) : fnNone;
}

// Writes sixteen values in a row with no marker around them, so ReadEntry must read the same types
// in the same order; changing one side alone makes stored lists unreadable.
void tCustomFunctionDescription::WriteEntry(TWriter& Writer) const {
    Writer.WriteBoolean(fValid);
    Writer.WriteInteger(fPropertyId);
    for (Extended k : fK)
        Writer.WriteFloat(k);
    Writer.WriteBoolean(fYlog);
    Writer.WriteFloat(fTmax);
    Writer.WriteFloat(fTmin);
    Writer.WriteInteger(fFunctionType);
}

void tCustomFunctionDescription::ReadEntry(TReader& Reader) {
    const bool valid = Reader.ReadBoolean();
    const int32_t id = Reader.ReadInteger();
    taPolynom k{};
    for (Extended& c : k)
        c = Reader.ReadFloat();
    const bool yLog = Reader.ReadBoolean();
    const Extended tMax = Reader.ReadFloat();
    const Extended tMin = Reader.ReadFloat();
    const int32_t type = Reader.ReadInteger();
    // Nothing is assigned until all values are read, so an entry that fails within ReadListEntries
    // leaves this curve untouched.
    fValid = valid;
    fPropertyId = id;
    fK = k;
    fYlog = yLog;
    fTmax = tMax;
    fTmin = tMin;
    fFunctionType = FunctionTypeOf(type);
}

void tCustomFunctionDescription::SaveToItemTag(TFQFile& File, TQorBinaryTag* Tag) const {
    File.AddBooleanAttr(Tag, QStringLiteral("Valid"), fValid);
    File.AddLongIntAttr(Tag, QStringLiteral("PropertyId"), fPropertyId);
    for (int i = 0; i < 10; ++i)
        File.AddExtendedAttr(Tag, QStringLiteral("K%1").arg(i), fK[std::size_t(i)]);
    File.AddBooleanAttr(Tag, QStringLiteral("YLog"), fYlog);
    File.AddExtendedAttr(Tag, QStringLiteral("tmax"), fTmax);
    File.AddExtendedAttr(Tag, QStringLiteral("tmin"), fTmin);
    File.AddLongIntAttr(Tag, QStringLiteral("FunctionType"), fFunctionType);
}

// Missing coefficients and range ends become undefined, not the 0 of a new object. A polynomial
// lacking any one of K0 to K9 therefore has no value, while a missing range end merely switches
// off clamping on that side in CurveValue but prevents InvPolynom from searching.
void tCustomFunctionDescription::LoadFromItemTag(TFQFile& File, TQorBinaryTag* Tag) {
    fValid = File.AttributeAsBoolean(Tag, QStringLiteral("Valid"), false, true);
    const int64_t id = File.AttributeAsInteger(Tag, QStringLiteral("PropertyId"), 0, true);
    // The check comes before the narrowing cast, so an id that does not fit into 32 bits becomes 0
    // instead of a wrapped number.
    fPropertyId = id >= INT32_MIN && id <= INT32_MAX ? int32_t(id) : 0;
    for (int i = 0; i < 10; ++i)
        fK[std::size_t(i)] = File.AttributeAsFloat(Tag, QStringLiteral("K%1").arg(i), NA(), true);
    fYlog = File.AttributeAsBoolean(Tag, QStringLiteral("YLog"), false, true);
    fTmax = File.AttributeAsFloat(Tag, QStringLiteral("tmax"), NA(), true);
    fTmin = File.AttributeAsFloat(Tag, QStringLiteral("tmin"), NA(), true);
    fFunctionType =
        FunctionTypeOf(File.AttributeAsInteger(Tag, QStringLiteral("FunctionType"), 0, true));
}

Extended tCustomFunctionDescription::Tmean() const {
    if (IsNA(fTmin) || IsNA(fTmax)) return NA();
    return (fTmin + fTmax) / 2;
}

Extended tCustomFunctionDescription::Ymean() const {
    bool outOfRange = false;
    return CurveValue(outOfRange, Tmean());
}

// Only the two range ends are evaluated. An undefined end yields an undefined value there, so such
// a curve does not count as constant.
bool tCustomFunctionDescription::IsConstCurve() const {
    if (!fValid) return false;
    bool outOfRange = false;
    const Extended atMin = CurveValue(outOfRange, fTmin);
    const Extended atMax = CurveValue(outOfRange, fTmax);
    return IsAvail(atMin) && IsAvail(atMax) && Equal(atMin, atMax, BasicDecl::cDigits());
}

Extended tCustomFunctionDescription::ConstValue() const {
    if (!IsConstCurve()) return NA();
    bool outOfRange = false;
    return CurveValue(outOfRange, fTmin);
}

namespace UDBInterface {

constinit const TResourceString rsFormatError{
    u"rsFormatError", u"(Datei beschaedigt? Falsche Version? Falscher Dateityp?)"};

namespace {

bool AllAvail(Extended a, Extended b, Extended c, Extended d, Extended e) {
    return IsAvail(a) && IsAvail(b) && IsAvail(c) && IsAvail(d) && IsAvail(e);
}

// The offset of the reciprocal temperature: T0, or 273.15 when a point does
// not lie above -T0.
Extended Offset(Extended T0, std::initializer_list<Extended> Xs) {
    // One point at or below -T0 switches all points to 273.15, so that they share one offset: with
    // T0 = 0 and a point at -10, x + T0 would be negative.
    for (Extended x : Xs)
        if (!(x > -T0)) return Extended(273.15L);
    return T0;
}

} // namespace

// X may lie outside X1 and X2, in which case the line is extended. On the itLog scale the points
// (0, 1) and (2, 100) give 10 at X = 1, because the logarithms are interpolated and not the
// values.
Extended LinearInterpolation(Extended X, Extended X1, Extended X2, Extended Y1, Extended Y2,
                             teInterpolationType InterpolationType, Extended T0) {
    if (!AllAvail(X, X1, X2, Y1, Y2) || X1 == X2) return NA();
    try {
        switch (InterpolationType) {
        case itLinear:
            return Checked(Y1 + Quot((X - X1) * (Y2 - Y1), X2 - X1));
        case itLog:
            if (Y1 <= 0 || Y2 <= 0) return NA();
            return Checked(std::exp(lne(Y1) + Quot((X - X1) * (lne(Y2) - lne(Y1)), X2 - X1)));
        case itTRecvsLog: {
            if (IsNA(T0)) return NA();
            const Extended T = Offset(T0, {X, X1, X2});
            // The points are tested again because even the replacement offset need not lift all of
            // them above zero, and the reciprocal needs x + T > 0.
            if (Y1 <= 0 || Y2 <= 0 || !(X > -T) || !(X1 > -T) || !(X2 > -T)) return NA();
            const auto r = [T](Extended x) { return Quot(1, x + T); };
            return Checked(
                std::exp(lne(Y1) + Quot((r(X) - r(X1)) * (lne(Y2) - lne(Y1)), r(X2) - r(X1))));
        }
        }
    } catch (const std::exception&) {
    }
    return NA();
}

// Mirrors LinearInterpolation with the roles of X and Y exchanged: on the itLog scale, (0, 1) and
// (2, 100) give X = 1 for Y = 10. Here Y1 and Y2 must differ, since their difference is the
// divisor.
Extended InvLinearInterpolation(Extended Y, Extended X1, Extended X2, Extended Y1, Extended Y2,
                                teInterpolationType InterpolationType, Extended T0) {
    if (!AllAvail(Y, X1, X2, Y1, Y2) || Y1 == Y2) return NA();
    try {
        switch (InterpolationType) {
        case itLinear:
            return Checked(X1 + Quot((Y - Y1) * (X2 - X1), Y2 - Y1));
        case itLog:
            if (Y1 <= 0 || Y2 <= 0 || Y <= 0) return NA();
            return Checked(X1 + Quot((lne(Y) - lne(Y1)) * (X2 - X1), lne(Y2) - lne(Y1)));
        case itTRecvsLog: {
            if (IsNA(T0)) return NA();
            // X is the unknown here, so only the two given points decide the offset.
            const Extended T = Offset(T0, {X1, X2});
            if (Y1 <= 0 || Y2 <= 0 || Y <= 0 || !(X1 > -T) || !(X2 > -T)) return NA();
            const auto r = [T](Extended x) { return Quot(1, x + T); };
            const Extended rY =
                r(X1) + Quot((lne(Y) - lne(Y1)) * (r(X2) - r(X1)), lne(Y2) - lne(Y1));
            // The interpolated value is 1 / (X + T), so X comes from its reciprocal less the
            // offset.
            return Checked(Quot(1, rY) - T);
        }
        }
    } catch (const std::exception&) {
    }
    return NA();
}

void GetFromDataBase(Extended& Value, const TField* Field) {
    try {
        if (!Field || Field->AsString().isEmpty()) {
            Value = NA();
            return;
        }
        Value = Field->AsExtended();
    } catch (const std::exception&) {
        Value = NA();
    }
}

void GetFromDataBaseIfNotEmpty(Extended& Value, const TField* Field) {
    try {
        // Only an empty text keeps Value. A missing field, or one whose text cannot be read, goes
        // on to GetFromDataBase and makes Value undefined.
        if (Field && Field->AsString().isEmpty()) return;
    } catch (const std::exception&) {
    }
    GetFromDataBase(Value, Field);
}

TField* FieldOf(const TDataSet* DataSet, const QString& Name) {
    return DataSet ? DataSet->FindField(Name) : nullptr;
}

TField* FieldOf(const TDataSet* DataSet, const char* Name) {
    return FieldOf(DataSet, QLatin1String(Name));
}

bool IsEmpty(const TField* Field) {
    try {
        return !Field || Field->IsNull() || Field->AsString().isEmpty();
    } catch (const std::exception&) {
        return true;
    }
}

int32_t AsInt(const TDataSet* DataSet, const char* Name, int32_t ErrorValue) {
    const TField* field = FieldOf(DataSet, Name);
    if (!field) return ErrorValue;
    try {
        return field->IsNull() ? 0 : field->AsInteger();
    } catch (const std::exception&) {
        return ErrorValue;
    }
}

QString Str(const TDataSet* DataSet, const char* Name) {
    const TField* field = FieldOf(DataSet, Name);
    try {
        return field ? field->AsString() : QString();
    } catch (const std::exception&) {
        return QString();
    }
}

// If entry 2 of 5 is damaged, entries 0 and 1 stay read, OnDamaged(2) is called once, and entries
// 2 to 4 are skipped unread. Only errors derived from Exception count as damage; anything else,
// and whatever OnDamaged throws, reaches the caller.
void ReadListEntries(TReader& Reader, int64_t Count,
                     const std::function<void(int64_t Index)>& ReadEntry,
                     const std::function<void(int64_t Index)>& OnDamaged) {
    for (int64_t i = 0; i < Count; ++i) {
        const int64_t start = Reader.Stream().Position();
        try {
            if (Reader.EndOfList()) break;
            ReadEntry(i);
        } catch (const Exception&) {
            // Going back to the entry's start puts the reader on a value boundary again, which
            // SkipValue needs; the failed read may have stopped in the middle of a value.
            Reader.Stream().SetPosition(start);
            OnDamaged(i);
            try {
                while (!Reader.EndOfList())
                    Reader.SkipValue();
            } catch (const Exception&) {
                // If skipping fails too, the loop after the for runs from this position again,
                // outside any try, so its error reaches the caller.
                Reader.Stream().SetPosition(start);
            }
            break;
        }
    }
    // Entries beyond Count are passed over.
    while (!Reader.EndOfList())
        Reader.SkipValue();
    Reader.ReadListEnd();
}

// Table must not be null, here and in SetTableFilter.
bool LocateText(TClientDataSet* Table, const char* Name, const QString& Text) {
    return Table->Active() && Table->Locate(QString::fromLatin1(Name), Text, {loCaseInsensitive});
}

void SetTableFilter(TClientDataSet* Table, const QString& Filter) {
    Table->SetFilter(Filter);
    Table->SetFiltered(true);
}

QString Description(const TDataSet* Table, int32_t LanguageNo) {
    const QString german = Str(Table, "GermanDescription");
    // Str gives an empty text for a missing or unreadable field as well, so those cases also fall
    // back to English.
    if (LanguageNo == 2 && !german.isEmpty()) return german;
    return Str(Table, "EnglishDescription");
}

} // namespace UDBInterface
