// The units object of the automation server: the quantities and their units
// with factors and terms, and a unit set of its own that the client fills,
// saves and loads as a unit scheme.
#pragma once

#include "automation/ComObj.h"
#include "base/forms/YRKComCtrls.h"

#include <QString>

#include <cstdint>

class TUnitProp;

namespace CoClassUnits {

// A quantity position at the interface, counted from 1; the table's quantity
// or -1 when the position is outside the table.
int32_t QuantityOfPosition(int32_t QuantityIndex);
// A unit position of a quantity, counted from 1; the table's unit number or
// -1 when outside the quantity's units.
int32_t UnitOfPosition(int32_t Quantity, int32_t UnitIndex);
// The quantity's name, the empty text outside the table.
QString QuantityName(int32_t QuantityIndex);
// The longest scheme name: with its extension it fits a file name of 255 bytes.
inline constexpr qsizetype cMaxSchemeNameBytes = 250;
// A scheme name must name a file of the scheme folder: a name with a path
// separator, ".." or an absolute path raises, naming it, as does one longer
// than cMaxSchemeNameBytes.
void CheckSchemeName(const QString& FileName);
// A scheme as the options store it, the name with an optional marker
// (":private"): the name checked as by CheckSchemeName.
void CheckSchemeOption(const QString& Value);
// The scheme list's enumeration arguments; values outside raise.
void CheckSchemeListArgs(int32_t PrivateMarker, int32_t TempScope);

// No box on the server's screen for the length of one call while Active.
class TSilentBoxes {
public:
    explicit TSilentBoxes(bool Active);
    ~TSilentBoxes();
    TSilentBoxes(const TSilentBoxes&) = delete;
    TSilentBoxes& operator=(const TSilentBoxes&) = delete;

private:
    bool fActive;
    YRKComCtrls::TMessageDlgMode fMode;
};

} // namespace CoClassUnits

class TUnits : public TAutoObject {
    Q_OBJECT

public:
    explicit TUnits(TAutoObject* AApplication);
    ~TUnits() override;

    TUnitProp& UnitProp() const { return *FUnitProp; }
    // While muted (the default) a failed write of SaveScheme only gives
    // false; no error box is shown on the server's screen.
    // The server-wide flag, which the application object sets for its clients.
    bool MuteExceptions() const;
    void SetMuteExceptions(bool Value);

private:
    TUnitProp* FUnitProp;
};
