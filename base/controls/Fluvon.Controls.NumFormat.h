// Number formats: how floating-point values become text for a person to read.
// A format object holds the digit rules; FQFormatExt applies them: rounding to
// significant digits, plain decimal text inside a window of exponents and
// engineering text (mantissa, " E", exponent in steps) outside it.
#pragma once

#include "base/rtl/Extended.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

// Kind of text: nfScientific switches to engineering text outside the
// exponent window, nfFloat always writes decimal text, nfInteger whole numbers.
enum TNumberFormat : uint8_t { nfScientific, nfFloat, nfInteger };

// Called after any format property changed.
using TFormatChangeEvent = std::function<void()>;

// Digit rules of a number format. A new format has every count at zero (so
// ExpStep 0) and must be initialised before use, by InitDisplayFormat or by
// its owner. The setters keep MinDigits <= MaxDigits and the counts in 0..20.
class TCustomNumFormat : public QObject {
    Q_OBJECT
    // Form files leave a published property out when it holds its default.
    Q_CLASSINFO("default:MaxSignificiantDigits", "11")
    Q_PROPERTY(int MaxSignificiantDigits READ MaxSignificiantDigits WRITE SetMaxSignificiantDigits)

public:
    Q_INVOKABLE explicit TCustomNumFormat(QObject* parent = nullptr);

    // Takes the digit rules of another number format; any other source is ignored.
    virtual void Assign(const QObject* source);

    int32_t MinDigits() const { return FMinDigits; }
    void SetMinDigits(int32_t Value);
    int32_t MaxDigits() const { return FMaxDigits; }
    void SetMaxDigits(int32_t Value);
    int32_t SignificantDigits() const { return FSignificantDigits; }
    void SetSignificantDigits(int32_t Value);
    bool ThousandSeparator() const { return GetThousandSeparator(); }
    void SetThousandSeparator(bool Value);
    int32_t MaxPosFloatDigits() const { return FMaxPosFloatDigits; }
    void SetMaxPosFloatDigits(int32_t Value);
    int32_t MaxNegFloatDigits() const { return FMaxNegFloatDigits; }
    void SetMaxNegFloatDigits(int32_t Value);
    TNumberFormat NumberFormat() const { return FNumberFormat; }
    void SetNumberFormat(TNumberFormat Value);
    // Only 1 and 3 are taken; any other step is ignored without notification.
    int32_t ExpStep() const { return FExpStep; }
    void SetExpStep(int32_t Value);
    // Upper cap on SignificantDigits; stored as given.
    int32_t MaxSignificiantDigits() const { return FMaxSignificiantDigits; }
    void SetMaxSignificiantDigits(int32_t Value);

    TFormatChangeEvent OnChange;

protected:
    bool GetThousandSeparator() const { return FThousandSeparator; }
    // The digit setters of Assign, in their fixed order.
    void AssignDigits(const TCustomNumFormat& source);

    int32_t FMinDigits = 0;
    int32_t FMaxDigits = 0;
    int32_t FSignificantDigits = 0;
    bool FThousandSeparator = false;
    int32_t FMaxPosFloatDigits = 0;
    int32_t FMaxNegFloatDigits = 0;
    TNumberFormat FNumberFormat = nfScientific;
    int32_t FExpStep = 0;
    int32_t FMaxSignificiantDigits = 11;

private:
    void Changed();
};

// The format for showing a value.
class TDisplayNumFormat : public TCustomNumFormat {
    Q_OBJECT
    Q_PROPERTY(int MinDigits READ MinDigits WRITE SetMinDigits)
    Q_PROPERTY(int MaxDigits READ MaxDigits WRITE SetMaxDigits)
    Q_PROPERTY(int SignificantDigits READ SignificantDigits WRITE SetSignificantDigits)
    Q_PROPERTY(int MaxPosFloatDigits READ MaxPosFloatDigits WRITE SetMaxPosFloatDigits)
    Q_PROPERTY(int MaxNegFloatDigits READ MaxNegFloatDigits WRITE SetMaxNegFloatDigits)
    Q_PROPERTY(TNumberFormat NumberFormat READ NumberFormat WRITE SetNumberFormat)
    Q_CLASSINFO("default:ExpStep", "3")
    Q_PROPERTY(int ExpStep READ ExpStep WRITE SetExpStep)
    Q_PROPERTY(bool ThousandSeparator READ ThousandSeparator WRITE SetThousandSeparator)

public:
    Q_INVOKABLE explicit TDisplayNumFormat(QObject* parent = nullptr);
    void Assign(const QObject* source) override;
};

// The format of the text while the user edits it: no thousands separators.
class TEditNumFormat : public TCustomNumFormat {
    Q_OBJECT
    Q_PROPERTY(int MinDigits READ MinDigits WRITE SetMinDigits)
    Q_PROPERTY(int MaxDigits READ MaxDigits WRITE SetMaxDigits)
    Q_PROPERTY(int SignificantDigits READ SignificantDigits WRITE SetSignificantDigits)
    Q_PROPERTY(int MaxPosFloatDigits READ MaxPosFloatDigits WRITE SetMaxPosFloatDigits)
    Q_PROPERTY(int MaxNegFloatDigits READ MaxNegFloatDigits WRITE SetMaxNegFloatDigits)
    Q_PROPERTY(TNumberFormat NumberFormat READ NumberFormat WRITE SetNumberFormat)
    Q_PROPERTY(int ExpStep READ ExpStep WRITE SetExpStep)
    Q_PROPERTY(bool ThousandSeparator READ ThousandSeparator WRITE SetThousandSeparator)

public:
    Q_INVOKABLE explicit TEditNumFormat(QObject* parent = nullptr);
    void Assign(const QObject* source) override;
};

class TNumFormatUtils {
public:
    // The standard display format: exponents -2..5 as decimal text, at least
    // one decimal place, thousands separators, the given significant digits
    // and exponent step, and MaxDigits = SignificantDigits + 3.
    static void InitDisplayFormat(TDisplayNumFormat& ADisplayFormat, int32_t SignificantDigits,
                                  int32_t ExpStep);
};

namespace Fluvon::Controls::NumFormat {

// Value as text by the rules of AFormat, with the separators of the current
// locale. Undefined, infinite, NaN and values beyond ±9.999999999999999E99
// give the empty text; a failure inside (an uninitialised format) gives "NAN".
// Never raises.
QString FQFormatExt(const TCustomNumFormat& AFormat, Extended Value);

// Value limited to the range of the format's kind (±9.999999999999999E99,
// ±9999999999999999 or ±2147483647); a NaN gives the lower bound.
Extended TestRange(Extended Value, const TCustomNumFormat& AFormat);

// The significant digits the format rounds to (0 or less: no rounding).
int32_t EffectiveDigits(const TCustomNumFormat& AFormat);
// Value rounded to those digits, halves away from zero.
Extended Rounded(const TCustomNumFormat& AFormat, Extended Value);

} // namespace Fluvon::Controls::NumFormat
