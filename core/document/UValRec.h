// The value record of expression evaluation: one value held as text, number,
// date-time and truth value at once, its kind, an operand count for functions
// and operators of a postfix list, and at most one attached message.
#pragma once

#include "base/declarations/MathUtil.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Extended.h"

#include <QString>
#include <QVariant>
#include <cstdint>

// eprkMix: the views were filled independently (a parameter with its shown
// text and state); the setters then change only their own view.
// clang-format off
enum TEValKind : uint8_t {
    eprkString, eprkNumber, eprkBoolean, eprkDateTime, eprkFunction, eprkOperation, eprkVariable,
    eprkMix
};
// clang-format on

enum TEValMessageKind : uint8_t { vmkNone, vmkHint, vmkWarning, vmkError };

namespace UValRec {

// Text in standard notation ("." as decimal separator, no thousand
// separators, blanks around allowed) read as a number. The undefined value
// written out (1E4000, which reads as the float just below it) gives the
// undefined value itself, so that it compares equal to it.
bool TryReadNumber(const QString& text, Extended& value);

} // namespace UValRec

struct TValRec {
    QString FMessage;
    TEValKind FKind = eprkString;
    // Free slot for hosts; nothing here reads or writes it.
    QString FText;
    TEValMessageKind FMessageKind = vmkNone;
    // Free slot for hosts; nothing here reads or writes it.
    QString FName;
    // Functions and operators: the number of operands in front of the record.
    int32_t FParamCount = 0;
    // Text view; the name of a function, operator or variable.
    QString FValStr;
    // Number view; the undefined value when there is none.
    Extended FValFloat = MathUtil::NA();
    TDateTime FValDateTime = 0;
    bool FValBool = false;

    static TValRec CreateStr(const QString& text);
    static TValRec CreateNum(Extended number);
    static TValRec CreateBool(bool flag);
    // The date-time as number view (its text is the number's), kind eprkDateTime.
    static TValRec CreateDateTime(TDateTime dateTime);
    static TValRec CreateOp(const QString& name, int32_t count);
    static TValRec CreateFunc(const QString& name, int32_t count);
    static TValRec CreateVar(const QString& name);
    // An empty text with an undefined number carrying the error text.
    static TValRec CreateError(const QString& message);

    // Number view: the text without "," read with "." (undefined when that
    // fails); truth view: StrFunc::MyStrToBool.
    void SetValStr(const QString& text);
    // Truth view: not zero at 10 digits; text view: general format, 15
    // digits, locale separator, empty for the undefined value.
    void SetValFloat(Extended number);
    void SetValInt(int64_t number) { SetValFloat(static_cast<Extended>(number)); }
    // Text view "-1" or "0", number view 1 or 0.
    void SetValBool(bool flag);
    // Text view: locale date and time, the date alone without a time part.
    void SetValDateTime(TDateTime dateTime);
    void SetValOp(const QString& name);
    void SetValFunc(const QString& name);
    void SetValVar(const QString& name);
    void SetErrorStr(const QString& text);
    void SetWarningStr(const QString& text);
    void SetHintStr(const QString& text);

    QString GetErrorStr() const { return FMessageKind == vmkError ? FMessage : QString(); }
    QString GetWarningStr() const { return FMessageKind == vmkWarning ? FMessage : QString(); }
    QString GetHintStr() const { return FMessageKind == vmkHint ? FMessage : QString(); }
    QString GetValOp() const { return FKind == eprkOperation ? FValStr : QString(); }
    QString GetValFunc() const { return FKind == eprkFunction ? FValStr : QString(); }
    QString GetValVar() const { return FKind == eprkVariable ? FValStr : QString(); }
    // The number view rounded half to even; raises EInvalidOp when it is
    // undefined or beyond the 64-bit range.
    int64_t GetValInt() const;
    // Text, real or Boolean for those kinds; invalid for every other kind.
    QVariant GetValVariant() const;

    // This record on the left; numbers compared at 10 significant digits.
    bool EQ(const TValRec& other) const;
    bool NE(const TValRec& other) const;
    bool LT(const TValRec& other) const;
    bool LTE(const TValRec& other) const;
    bool GT(const TValRec& other) const;
    bool GTE(const TValRec& other) const;

    // "fq<digits>": display format with that many significant digits (5 when
    // not a number); otherwise a float or date-time pattern. An undefined
    // number gives the empty text.
    QString Format(const QString& format) const;
    // Stores Format in the text view; with "fq" the number view is rounded
    // to match it.
    void FormatValStr(const QString& format);
};
