// Shared declarations of the database interface: the exception that database
// access and the engines reading device data raise for a missing or
// inconsistent record, the curves that databases store as small closed-form
// functions, interpolation between two points and the safe reading of float
// fields.
#pragma once

#include "base/rtl/Exceptions.h"
#include "base/rtl/Extended.h"
#include "base/rtl/ResourceString.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class TClientDataSet;
class TDataSet;
class TField;
class TFQFile;
class TQorBinaryTag;
class TReader;
class TWriter;

// Raised by database access; calculation routines that swallow their own
// arithmetic errors let it pass.
class EDBInterface : public Exception {
public:
    explicit EDBInterface(QString message);
    ~EDBInterface() override;
};

// Curve kinds of a valve that the valve database access delivers.
enum teVMs : uint8_t {
    vmUndef,
    vmXt,
    vmFl2,
    vmZy,
    vmFd,
    vmLowNoiseGas,
    vmLowNoiseLiq,
    vmCharacteristic,
    vmF1,
    vmF2,
    vmG1,
    vmG2,
    vmKc,
    vmSigma_mr
};

// The form of a stored curve (stored by ordinal). Both polynomial numbers
// evaluate the same polynomial; the owners of curves tell them apart.
enum teFunctionType : uint8_t {
    fnNone,        // undefined everywhere
    fnPolynomial1, // k0 + k1·t + … + k9·t⁹
    fnPolynomial2, // the same polynomial
    fnExponential, // k0 · e^(k1·t)
    fnLogarithmic, // k1 · ln t + k0
    fnPower        // k0 · t^k1
};

// Scales of an interpolation between two points: linear, the natural
// logarithm of the value over X, or that logarithm over 1 / (X + T0).
enum teInterpolationType : uint8_t { itLinear, itLog, itTRecvsLog };

// Coefficients c0 … c9 of c0 + c1·x + … + c9·x⁹.
using taPolynom = std::array<Extended, 10>;

// c0 + c1·x + … + c9·x⁹; undefined when x or a coefficient is undefined or the
// sum overflows.
Extended PolynomValue(const taPolynom& c, Extended x);

// An entry of the list of available materials.
struct tMaterialListItem {
    QString MatName;
    QString MatNo;
    Extended tmin = 0;
    Extended tmax = 0;
};

// A characteristic curve stored in a database: a function of one variable
// (temperature, travel) with ten coefficients and a valid range. Evaluation
// and inversion never raise; every failure is the undefined value.
class tCustomFunctionDescription : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Valid READ Valid WRITE SetValid)
    Q_PROPERTY(int PropertyId READ PropertyId WRITE SetPropertyId)
    Q_PROPERTY(long double k0 READ k0 WRITE Setk0)
    Q_PROPERTY(long double k1 READ k1 WRITE Setk1)
    Q_PROPERTY(long double k2 READ k2 WRITE Setk2)
    Q_PROPERTY(long double k3 READ k3 WRITE Setk3)
    Q_PROPERTY(long double k4 READ k4 WRITE Setk4)
    Q_PROPERTY(long double k5 READ k5 WRITE Setk5)
    Q_PROPERTY(long double k6 READ k6 WRITE Setk6)
    Q_PROPERTY(long double k7 READ k7 WRITE Setk7)
    Q_PROPERTY(long double k8 READ k8 WRITE Setk8)
    Q_PROPERTY(long double k9 READ k9 WRITE Setk9)
    Q_PROPERTY(bool Ylog READ Ylog WRITE SetYlog)
    Q_PROPERTY(long double Tmax READ Tmax WRITE SetTmax)
    Q_PROPERTY(long double Tmin READ Tmin WRITE SetTmin)
    Q_PROPERTY(teFunctionType FunctionType READ FunctionType WRITE SetFunctionType)

public:
    // Not valid; coefficients and range 0.
    explicit tCustomFunctionDescription(int32_t APropertyId = 0, QObject* AOwner = nullptr);
    ~tCustomFunctionDescription() override;

    // Reads the curve of a record; the base raises the abstract-method error.
    virtual void Load(int32_t ID);

    // The curve at t. t outside the range is clamped to its end; OutOfRange
    // tells that it lay beyond the end by more than 1 % of the range width
    // (with one end undefined: beyond 1.01 times the end). Undefined for an
    // undefined t or an invalid curve, which leave OutOfRange alone.
    virtual Extended CurveValue(bool& OutOfRange, Extended t) const;
    // The curve value rounded to 3 significant digits; with Limit01 a defined
    // value is limited to 0 … 1.
    Extended CurveValue75(Extended t, bool Limit01) const;
    // The t at which the curve reaches y. A polynomial is searched over
    // [Tmin, Tmax]: a y beyond the curve there gives the nearer end and sets
    // OutOfRange, which is otherwise left as it was.
    virtual Extended InvCurveValue(bool& OutOfRange, Extended y) const;

    // Copies the stored state; a null source changes nothing.
    virtual void Assign(const tCustomFunctionDescription* Source);

    // The stored state as one entry of a component-stream list: Valid,
    // PropertyId, K0 … K9, Ylog, Tmax, Tmin, FunctionType. Reading takes
    // every value before it changes any and raises EReadError when the
    // entry cannot be read; a function type beyond fnPower reads as fnNone.
    void WriteEntry(TWriter& Writer) const;
    void ReadEntry(TReader& Reader);
    // The stored state as the attributes "Valid", "PropertyId", "K0" …
    // "K9", "YLog", "tmax", "tmin" and "FunctionType" of a calculation-file
    // tag. Missing attributes read as not valid, 0, undefined, false and fnNone.
    void SaveToItemTag(TFQFile& File, TQorBinaryTag* Tag) const;
    void LoadFromItemTag(TFQFile& File, TQorBinaryTag* Tag);
    // The function type of a stored ordinal; fnNone beyond fnPower.
    static teFunctionType FunctionTypeOf(int64_t Value);

    bool Valid() const { return fValid; }
    void SetValid(bool Value) { fValid = Value; }
    int32_t PropertyId() const { return fPropertyId; }
    void SetPropertyId(int32_t Value) { fPropertyId = Value; }
    // Coefficient i (0 … 9).
    Extended k(int i) const { return fK.at(std::size_t(i)); }
    void Setk(int i, Extended Value) { fK.at(std::size_t(i)) = Value; }
    const taPolynom& Coefficients() const { return fK; }
    Extended k0() const { return fK[0]; }
    Extended k1() const { return fK[1]; }
    Extended k2() const { return fK[2]; }
    Extended k3() const { return fK[3]; }
    Extended k4() const { return fK[4]; }
    Extended k5() const { return fK[5]; }
    Extended k6() const { return fK[6]; }
    Extended k7() const { return fK[7]; }
    Extended k8() const { return fK[8]; }
    Extended k9() const { return fK[9]; }
    void Setk0(Extended Value) { fK[0] = Value; }
    void Setk1(Extended Value) { fK[1] = Value; }
    void Setk2(Extended Value) { fK[2] = Value; }
    void Setk3(Extended Value) { fK[3] = Value; }
    void Setk4(Extended Value) { fK[4] = Value; }
    void Setk5(Extended Value) { fK[5] = Value; }
    void Setk6(Extended Value) { fK[6] = Value; }
    void Setk7(Extended Value) { fK[7] = Value; }
    void Setk8(Extended Value) { fK[8] = Value; }
    void Setk9(Extended Value) { fK[9] = Value; }
    // The function yields the decimal logarithm of the value.
    bool Ylog() const { return fYlog; }
    void SetYlog(bool Value) { fYlog = Value; }
    Extended Tmax() const { return fTmax; }
    void SetTmax(Extended Value) { fTmax = Value; }
    Extended Tmin() const { return fTmin; }
    void SetTmin(Extended Value) { fTmin = Value; }
    teFunctionType FunctionType() const { return fFunctionType; }
    void SetFunctionType(teFunctionType Value) { fFunctionType = Value; }

    // (Tmin + Tmax) / 2; undefined when an end is undefined.
    Extended Tmean() const;
    // The curve value at Tmean.
    Extended Ymean() const;
    // Valid, with defined values at Tmin and Tmax that are equal within the
    // global significant digits.
    bool IsConstCurve() const;
    // The value at Tmin of a constant curve, else undefined.
    Extended ConstValue() const;

private:
    // The function of the table at t, before the logarithm flag; raises on
    // arithmetic failures.
    Extended FunctionValue(Extended t) const;
    Extended InvPolynom(bool& OutOfRange, Extended y) const;

    bool fValid = false;
    int32_t fPropertyId = 0;
    taPolynom fK{};
    bool fYlog = false;
    Extended fTmax = 0;
    Extended fTmin = 0;
    teFunctionType fFunctionType = fnNone;
};

namespace UDBInterface {

// The second line of the messages about damaged stored data.
extern const TResourceString rsFormatError;

// Y at X on the line through (X1, Y1) and (X2, Y2) on the scale of the type;
// T0 is the offset of the reciprocal temperature (273.15 for °C). Undefined
// for undefined values, X1 = X2, and values the scale cannot take.
Extended LinearInterpolation(Extended X, Extended X1, Extended X2, Extended Y1, Extended Y2,
                             teInterpolationType InterpolationType, Extended T0);
// The X at which that line reaches Y; undefined for Y1 = Y2.
Extended InvLinearInterpolation(Extended Y, Extended X1, Extended X2, Extended Y1, Extended Y2,
                                teInterpolationType InterpolationType, Extended T0);

// Value becomes the float of Field: undefined when its text is empty, it
// cannot be read, or there is no field. Never raises.
void GetFromDataBase(Extended& Value, const TField* Field);
// The same, but an empty field leaves Value as it was.
void GetFromDataBaseIfNotEmpty(Extended& Value, const TField* Field);

// Reading the fields of a device record, which never raises for fields that
// are missing, empty or cannot be read.
// The field of that name; null without a data set or such a field.
TField* FieldOf(const TDataSet* DataSet, const QString& Name);
TField* FieldOf(const TDataSet* DataSet, const char* Name);
// No field, a null value, or a text that is empty or cannot be read.
bool IsEmpty(const TField* Field);
// The field as an integer: 0 when null, ErrorValue when missing or unreadable.
int32_t AsInt(const TDataSet* DataSet, const char* Name, int32_t ErrorValue = 0);
// The field's text; empty when missing or unreadable.
QString Str(const TDataSet* DataSet, const char* Name);

// The lookups of the device selection modules in their shared tables.
// Locates the row whose field equals Text, case ignored; false on a closed table.
bool LocateText(TClientDataSet* Table, const char* Name, const QString& Text);
// Filters the table by Filter (and switches the filter on).
void SetTableFilter(TClientDataSet* Table, const QString& Filter);
// The row's "GermanDescription" when the database language is 2 (German)
// and it is not empty, else its "EnglishDescription".
QString Description(const TDataSet* Table, int32_t LanguageNo);

// Reads up to Count entries of a component-stream list whose beginning the
// caller has read, ReadEntry(index) one by one, ending early at the list's
// end. An entry that cannot be read sends the reader back to where it began,
// calls OnDamaged(index) and ends the reading; the rest of the list is passed
// over so that the next property reads, unless the stream itself ends early.
void ReadListEntries(TReader& Reader, int64_t Count,
                     const std::function<void(int64_t Index)>& ReadEntry,
                     const std::function<void(int64_t Index)>& OnDamaged);

} // namespace UDBInterface
