// Units and significant digits of a window: the per-quantity choice
// (TUnitProp), the window's component that spreads it to every numeric field
// (TGlobalQuantityParams), and the unit and digit scheme files (".unt",
// ".sgn": one line of 83 decimal tokens, each followed by one blank).
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/text/StrFuncBasic.h"
#include "base/units/CalcUnit.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TCalcNumContainer;
class TCalcNumContParam;
class TEventList;
class TStringList;

// The display unit and the significant digits of every quantity. Clients are
// told before the outermost change of a kind starts and after it ends.
class TUnitProp : public QObject {
    Q_OBJECT

public:
    static constexpr int cCount = 83;

    explicit TUnitProp(QObject* AOwner = nullptr);

    // Unit 0 and 5 digits everywhere, 3 for the two sound pressures; one
    // change per write.
    void Init();
    int32_t BasicUnit(TQuantity Q) const { return FBasicUnit.at(Q); }
    void SetBasicUnit(TQuantity Q, int32_t Value);
    int32_t SignificantDigits(TQuantity Q) const { return FSignificantDigits.at(Q); }
    void SetSignificantDigits(TQuantity Q, int32_t Value);
    // Both arrays inside one unit change and one digits change.
    void CopyFrom(const TUnitProp& Other);
    void CopyUnitsFrom(const TUnitProp& Other);
    void CopySigniFrom(const TUnitProp& Other);
    // From another TUnitProp CopyFrom; anything else raises EConvertError.
    void Assign(const QObject* Source);

    TNotifyEvent COMOnBeforeUnitChange;
    TNotifyEvent COMOnAfterUnitChange;
    TNotifyEvent COMOnBeforeSigniChange;
    TNotifyEvent COMOnAfterSigniChange;

private:
    void BeginUnitChange();
    void EndUnitChange();
    void BeginSigniChange();
    void EndSigniChange();

    std::array<int32_t, cCount> FBasicUnit{};
    std::array<int32_t, cCount> FSignificantDigits{};
    int32_t FUnitChangeCount = 0;
    int32_t FSigniChangeCount = 0;
};

// The units and digits of one window: owns its TUnitProp, knows the field
// parameter sets of the window and through them (or, for fields without a
// set, through the owning form's components) every numeric field.
class TGlobalQuantityParams : public QObject {
    Q_OBJECT

public:
    explicit TGlobalQuantityParams(QObject* AOwner = nullptr);
    ~TGlobalQuantityParams() override;

    TUnitProp* GetUnitProp() const { return FUnitProp; }
    // Takes the object (the caller keeps owning it) and spreads its units.
    void SetUnitProp(TUnitProp* Value);
    // Appends the set, then resets all units and digits.
    void AddCalcNumContParam(TCalcNumContParam* Value);
    // Removes every occurrence.
    void DelCalcNumContParam(TCalcNumContParam* Value);
    int32_t CalcNumContParamCount() const { return int32_t(FParams.size()); }

    void BasicUnitChange();
    void ResetAllUnits();
    void ResetAllSigni();
    void ResetUnit(TQuantity Q);
    void ResetSigni(TQuantity Q);
    // The scheme dialogs; a point outside the dialog's monitor keeps its place.
    void UnitDialog(int32_t X, int32_t Y);
    void SigniDialog(int32_t X, int32_t Y);
    // Runs Proc for every numeric field without a parameter set among the
    // components of the owning form, depth first; nothing without a form owner.
    void ProcessNotConnectedCalcNumContainer(const std::function<void(TCalcNumContainer*)>& Proc);

    TEventList* OnFree() const { return FOnFree; }
    TEventList* OnUnitSchemeChange() const { return FOnUnitSchemeChange; }

    QString UnitScheme;
    QString SigniScheme;
    bool IsPrivateUnitScheme = false;
    bool IsPrivateSigniScheme = false;
    TNotifyEvent COMUnitSigniChange;

private:
    TUnitProp* FUnitProp;
    TUnitProp* FOwnUnitProp;
    std::vector<TCalcNumContParam*> FParams;
    TEventList* FOnFree;
    TEventList* FOnUnitSchemeChange;
};

namespace ExtCalcControls {

// A scheme name an outside client may use: not empty, without "/", "\" or "..".
bool IsPlainSchemeName(const QString& Name);

// The full file name of a scheme: the scope's template folder, the name and
// the extension unless the name ends with it. A name with "/" is a path and
// the scope is ignored. Empty when the file is missing, unless Always.
// With PlainOnly a name that is not plain gives the empty text.
QString UnitSchemeFile(const QString& Name, bool Always, bool IsPrivate, bool PlainOnly = false);
QString SigniSchemeFile(const QString& Name, bool Always, bool IsPrivate, bool PlainOnly = false);
bool UnitSchemeExists(const QString& Name, bool IsPrivate, bool PlainOnly = false);
bool SigniSchemeExists(const QString& Name, bool IsPrivate, bool PlainOnly = false);

// The writers by full file name: dtNo keeps an existing file (false), dtDlg
// asks; a failed write shows an error box and gives false.
bool SaveUnitScheme(const QString& FileName, const TUnitProp& Prop, TEDlgTriState Overwrite);
bool SaveSigniScheme(const QString& FileName, const TUnitProp& Prop, TEDlgTriState Overwrite);
// By name and scope; PlainOnly refuses (false, nothing written) names that are not plain.
bool SaveUnitScheme(const QString& Name, bool IsPrivate, const TUnitProp& Prop,
                    TEDlgTriState Overwrite, bool PlainOnly = false);
bool SaveSigniScheme(const QString& Name, bool IsPrivate, const TUnitProp& Prop,
                     TEDlgTriState Overwrite, bool PlainOnly = false);

// The readers by full file name: false for a missing file (Prop unchanged);
// only the first line counts, a missing or non-integer token gives 0 (units)
// or 5 (digits). Values are stored as read.
bool LoadUnitScheme(const QString& FileName, TUnitProp& Prop);
bool LoadSigniScheme(const QString& FileName, TUnitProp& Prop);
bool LoadUnitScheme(const QString& Name, bool IsPrivate, TUnitProp& Prop, bool PlainOnly);
bool LoadSigniScheme(const QString& Name, bool IsPrivate, TUnitProp& Prop, bool PlainOnly);

// A missing file is no error; false only when PlainOnly refused the name.
bool DeleteUnitScheme(const QString& Name, bool IsPrivate, bool PlainOnly = false);
bool DeleteSigniScheme(const QString& Name, bool IsPrivate, bool PlainOnly = false);

// The scheme names of the template folders, public first, with the marker kind's scope marker.
void GetUnitSchemeList(TStringList& List, TEPrivateMarker Marker, TETempScope Scope,
                       const QString& Ignored = {});
void GetSigniSchemeList(TStringList& List, TEPrivateMarker Marker, TETempScope Scope,
                        const QString& Ignored = {});

} // namespace ExtCalcControls
