// Shared declarations of the calculation framework: the item states and
// calculation events, the framework's exceptions, global switches, the text
// and icon tables shared by items and controls, and the free routines that
// module libraries use on items and parameters.
#pragma once

#include "base/declarations/BasicDecl.h"
// TCheckBoxState: the state switches show and read their status through.
#include "base/forms/GraphicProc.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Extended.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/TryFinally.h"
#include "base/units/CalcUnit.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <initializer_list>

class QObject;
class TCalcItem;
class TCalcListSwitch;
class TCustomCalcMultiSwitch;
class TCalcParameter;
class TCalcSwitch;
class TPipeClassSwitch;
class TQorBinaryTag;

// The item states are published properties (component streams write them by
// member name), so they live in a namespace with a meta-object. Every further
// enumeration of the framework that is published belongs here too: a
// namespace has only one meta-object.
namespace CompCalcLink {
Q_NAMESPACE

// Who set an item's value.
enum tInputState : uint8_t { isUser, isDataBase, isCalculated };
Q_ENUM_NS(tInputState)

// How a control shows an item; dsNormal is editable.
enum tDisplayState : uint8_t { dsNormal, dsDisabled, dsInvisible, dsReadOnly, dsCutOff };
Q_ENUM_NS(tDisplayState)

// State of a parameter's value; anything but vsNormal carries the undefined value.
enum tValueState : uint8_t {
    vsNormal,
    vsUndefined,
    vsFaulty,
    vsInfinity,
    vsMinusInfinity,
    vsOutdated
};
Q_ENUM_NS(tValueState)

// What an item tells its module; ceValueFieldChange makes the module calculate.
// clang-format off
enum tCalcEvent : uint8_t {
    ceBeforeFieldChange, ceFieldChange, ceNotesChange, ceCommentsChange, ceValueFieldChange,
    ceInputStateChange, ceParametersChange, ceUpdateParameters, ceUpdateState, ceFieldListChange,
    ceBeforeCalculate, ceAfterCalculate
};
// clang-format on
Q_ENUM_NS(tCalcEvent)

} // namespace CompCalcLink

using CompCalcLink::tCalcEvent;
using CompCalcLink::tDisplayState;
using CompCalcLink::tInputState;
using CompCalcLink::tValueState;
using enum CompCalcLink::tCalcEvent;
using enum CompCalcLink::tDisplayState;
using enum CompCalcLink::tInputState;
using enum CompCalcLink::tValueState;

// Questions whose answer the program remembers while it runs.
// clang-format off
enum tQueryMessage : uint8_t {
    teSaveNewerFile, teOpenRubMismatch, teFileReopen, teSaveFile, teOpenNewerFile,
    teOpenOlderFile, teOpenReadOnly, teWaterInjection, teUseAGAInsteadOfGERG, teStandardResistor,
    teBetaDisclaimer
};
// clang-format on

// Info icons that item controls draw beside a value, and their placement.
// clang-format off
enum TCalcInfoIcon : uint8_t {
    iiNote, iiLookOverwritten, iiLookedUp, iiCalcOverwritten, iiCalculated, iiNotDefaultUnit,
    iiTroubleMaker, iiValue
};
// clang-format on
enum TInfoIconAlign : uint8_t { iiaLeft, iiaRight, iiaLeftOfUnitButton };
enum TTroubleIcon : uint8_t {
    tiError,
    tiFatalWarning,
    tiWarning,
    tiHint,
    tiCorrect,
    tiMissingParameter
};

// Set of quantities, bit n for quantity n.
using tQuantitySet = TEnumSet<TQuantity>;

namespace BasicDecl {
// clang-format off
template <> inline constexpr std::size_t cEnumCount<CompCalcLink::tInputState> = CompCalcLink::isCalculated + 1;
template <> inline constexpr std::size_t cEnumCount<CompCalcLink::tDisplayState> = CompCalcLink::dsCutOff + 1;
template <> inline constexpr std::size_t cEnumCount<CompCalcLink::tValueState> = CompCalcLink::vsOutdated + 1;
template <> inline constexpr std::size_t cEnumCount<CompCalcLink::tCalcEvent> = CompCalcLink::ceAfterCalculate + 1;
template <> inline constexpr std::size_t cEnumCount<tQueryMessage> = teBetaDisclaimer + 1;
template <> inline constexpr std::size_t cEnumCount<TCalcInfoIcon> = iiValue + 1;
// clang-format on
} // namespace BasicDecl

// Inconsistencies of the framework: circular links, links across quantities,
// results assigned to pure inputs.
class ECompCalcLink : public Exception {
public:
    using Exception::Exception;
};
// The user cancelled reading a file.
class EUserAbort : public Exception {
public:
    using Exception::Exception;
};
class ECalcItemNotFound : public Exception {
public:
    using Exception::Exception;
};
class EConnectorNotFound : public Exception {
public:
    using Exception::Exception;
};
class EParameterNotFound : public Exception {
public:
    using Exception::Exception;
};

// What the program remembers of a question: whether "do not show again" was
// ticked and the answer given (6 Yes, 1 OK).
struct tQueryData {
    bool Checked = false;
    int32_t Answer = 0;
    int32_t Default = 0;
};

// One info icon of the item controls.
struct TIconText {
    int32_t ImageIndex;
    int32_t ImageCount;
    const char16_t* Name;
    // Translated before it is shown.
    const char16_t* Hint;
    // The icon acts as a button.
    bool Button;
    // The control keeps room for the icon also while it is not shown.
    bool AllocateSpace;
    TInfoIconAlign InfoIconAlign;

    // 11 pixels scaled to the screen.
    int32_t Width() const;
};

namespace CompCalcLink {

// Whether a value change of an output parameter may recalculate its module;
// module code switches it off while it sets many outputs in a row. Per
// thread, so that a background calculation never switches it for another.
extern thread_local bool CheckOutputParameter;

// Importance levels of calculation messages.
// A new value of a process-wide counter, never the same twice: marks the
// state of a name list so that a cache made from it can tell it is still valid.
uint64_t NextChangeStamp();

inline constexpr int8_t cNegligible = -10;
inline constexpr int8_t cNormal = 0;
inline constexpr int8_t cEssential = 10;
inline constexpr int8_t cHighest = 20;

// Significant digits of a parameter's display text.
inline constexpr uint8_t cDigitsOfDisplayText = 4;

// Every quantity, for parameter listings.
inline constexpr tQuantitySet qsComplete = tQuantitySet::Range(qTemperature, qSpeed);

// Answers remembered for the run of the program.
extern TEnumArray<tQueryMessage, tQueryData> cQueryMessages;

extern const TEnumArray<TCalcInfoIcon, TIconText> IconText;

// Texts of the states (German; translated before use).
extern const TCaptions<tValueState> cValueState;
extern const TCaptions<tDisplayState> cDisplayText;
// The text an item shows instead of its value while disabled or cut off.
extern const TCaptions<tDisplayState> cDisplayState;
extern const TCaptions<tInputState> cInputState;

// Class names of published properties that become items (compared ignoring case).
extern const std::array<const char16_t*, 32> cAllowedCalcItemNames;
// Abstract item classes that must not be published as items.
extern const std::array<const char16_t*, 8> cNotAllowedCalcItemNames;

// Texts of the framework's errors; inconsistencies start with rsFatalError.
extern const TResourceString rsFatalError;
extern const TResourceFormat<QString, QString, QString, QString> rsCircularReference;
extern const TResourceFormat<QString, QString> rsDifferentQuantities;
extern const TResourceFormat<QString> rsWrongAssignment;

// Class reference of an item class for the class registry: created by name
// with an owner, so module libraries register their own items the same way.
template <class T> TClassInfo ItemClassInfo(const TClassInfo* parent) {
    return TClassInfo{QLatin1String(T::staticMetaObject.className()), parent,
                      [](QObject* owner) -> QObject* { return new T(owner); }};
}

// The parameter's value equals Value to Digits significant digits;
// temperatures compare on the absolute scale.
bool EqualValue(const TCalcParameter* Parameter, Extended Value, Extended Digits);
// The parameter's calculation value is not available.
bool UnDef(const TCalcParameter* Parameter);
bool OneUnDef(std::initializer_list<const TCalcParameter*> Parameters);
// Exchanges the values of the two parameters.
void Flip(TCalcParameter* A, TCalcParameter* B);

// Text of an item for reports: a parameter's display value with Digits
// significant digits (AutoDigits: more for values from 1000 to 1000000), the
// date and time for qDateTime, empty without value; other items their text.
QString OutputText(const TCalcItem* Item, int32_t Digits, bool AutoDigits);
// Display text and shown number of Value (internal unit of the quantity) in unit UnitNo.
QString ModifiedDisplayText(Extended Value, int32_t UnitNo, TQuantity Quantity);
Extended ModifiedDisplayValue(Extended Value, int32_t UnitNo, TQuantity Quantity);

// Appends the text to the item's notes unless it is there (ignoring case),
// and announces the change; DelFromNotes deletes its earliest occurrence.
void AddToNotes(TCalcItem* Item, const QString& Text);
void DelFromNotes(TCalcItem* Item, const QString& Text);

// Caption of a molar mass: of the dissolved gas while the switch is utilized
// and checked. Nothing without parameter.
void SetMCaption(TCalcParameter* Parameter, const TCalcSwitch* Switch);
// Short captions of a nominal size and rating selection (list or data list
// switches) and the rating's caption (followed by the translated Text when there is one), by the
// standard of the pipe-class switch.
void SetPipeCaptions(TCalcItem* Size, TCalcItem* Rating,
                     const TPipeClassSwitch* PipeClass, const QString& Suffix, const QString& Text);
// Captions of the valve size selections A, B and rating C and the size
// parameters P1 to P4, for the inlet or the outlet as the inlet switch says.
void SetValveDimCaptions(TCalcItem* A, TCalcItem* B, TCalcItem* C,
                         TCalcParameter* P1, TCalcParameter* P2, TCalcParameter* P3,
                         TCalcParameter* P4, const TPipeClassSwitch* PipeClass,
                         const TCalcSwitch* InletSwitch);

// The status text of a switch: "ja", "nein", or empty for cbGrayed.
QString CheckBoxStateText(TCheckBoxState State);
// "ja" or "nein" (as written or translated, ignoring case); anything else cbGrayed.
TCheckBoxState CheckBoxStateOfText(const QString& Text);

// Writing an object into no tag is a programming fault: raises
// "Tag not Assigned!".
void RequireTag(const TQorBinaryTag* ATag);

// Runs Body, then Finish in every case (see Rtl::TryFinally).
using Rtl::TryFinally;

} // namespace CompCalcLink
