// Numeric calculation items: a physical value of one quantity, held in the
// base unit of the quantity and shown in a display unit chosen by number,
// with its text, value state, bounds and the ways a module reads it and
// stores its results in it.
#pragma once

#include "base/rtl/Extended.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CompCalcLinkItems.h"

#include <QString>
#include <cstdint>
#include <vector>

// The numeric item. A target reads and writes the value, value state, bounds
// and approximation flag of its source; its display unit stays its own.
// Text and value are kept in step: the value is read from the text, so it
// carries at most 15 significant digits.
class TCalcParameter : public TCalcItem {
    Q_OBJECT
    Q_PROPERTY(bool Overruled READ GetOverruled WRITE SetOverruled)
    Q_PROPERTY(bool Modified READ GetModified WRITE SetModified)
    Q_PROPERTY(QString Text READ GetText WRITE SetText)
    Q_PROPERTY(long double Value READ GetValue WRITE SetValue)
    Q_PROPERTY(int CalcUnitNo READ GetCalcUnitNo WRITE SetCalcUnitNo)
    Q_PROPERTY(CompCalcLink::tValueState ValueState READ GetValueState WRITE SetValueState)
    Q_PROPERTY(bool IsApproximated READ GetIsApproximated WRITE SetIsApproximated)

public:
    // Quantity qNoUnit.
    explicit TCalcParameter(QObject* AOwner = nullptr);
    TCalcParameter(QObject* AOwner, TQuantity Quantity);
    // Bounds in the base unit.
    TCalcParameter(QObject* AOwner, TQuantity Quantity, Extended Upper, Extended Lower);
    ~TCalcParameter() override;

    static const TClassInfo* ClassInfo();

    const TCalcParameter* AsCalcParameter() const override { return this; }

    void Assign(const QObject* Source) override;

    // Value in the base unit (the undefined value when there is none).
    virtual Extended GetValue() const;
    // The own stored value, without asking a source.
    Extended GetPrivateValue() const { return fValue; }
    virtual void SetValue(Extended Value);
    // Sets the value only while the input state is isUser.
    void SetUserValue(Extended Value);
    // The value a calculation may use: undefined unless the state is normal,
    // the value is within the bounds and not outdated (for a non-user value).
    virtual Extended GetCalcValue() const;
    virtual tValueState GetValueState() const;
    // Any state but vsNormal empties the value (text: the state's text).
    virtual void SetValueState(tValueState Value);
    // "." and "," both read as the decimal point; a text that is no number
    // is kept and gives vsFaulty.
    void SetText(const QString& InpText) override;
    QString GetDisplayText() const override;

    // Value in the display unit; undefined when not shown.
    virtual Extended GetDisplayValue() const;
    void SetDisplayValue(Extended Value);
    // From the display unit to the base unit and back.
    Extended ConvertToBasic(Extended AValue) const;
    Extended ConvertToUnit(Extended AValue) const;
    // The value in the display unit to 4 significant digits with the unit name.
    QString ConvertToUnitString(Extended AValue) const;

    TQuantity GetCalcQuantity() const { return fCalcQuantity; }
    virtual QString GetCalcUnitName() const;
    virtual QString GetQuantityName() const;
    virtual int32_t GetCalcUnitNo() const { return fCalcUnitNo; }
    // ChangeUnit without conversion: the value stays, the number shown changes.
    virtual void SetCalcUnitNo(int32_t Value);
    // Unit numbers outside the quantity's table are ignored. WithoutConversion
    // keeps the number shown and changes the value.
    void ChangeUnit(int32_t Value, bool WithoutConversion);
    // The unit number of the root item when that is a parameter.
    int32_t GetRootUnitNo() const;
    // Couples the display units of two parameters both ways.
    void SynchronizeUnits(TCalcParameter* ACalcParameter);
    void CutUnitSynchronization(TCalcParameter* ACalcParameter);
    virtual const std::vector<TCalcParameter*>& GetListSynchronizedUnits() const {
        return fListSynchronizedUnits;
    }
    virtual bool HasSynchronizedUnits() const { return !fListSynchronizedUnits.empty(); }
    // Pressures only: the absolute or gauge unit of the same name.
    void ConvertToAbsolutePressure();
    void ConvertToGaugePressure();
    // Kv and Cv captions follow the unit of a qKvCv parameter.
    virtual void ModifyShortcaption();

    virtual Extended GetLowerBound() const;
    virtual void SetLowerBound(Extended Value);
    virtual Extended GetUpperBound() const;
    virtual void SetUpperBound(Extended Value);
    // No bounds (upper not above lower) count as within.
    virtual bool GetInBounds() const;
    virtual bool GetIsApproximated() const;
    virtual void SetIsApproximated(bool Value);

    // Value (base unit), input state and display unit together; Empty asks
    // for an empty text instead of the value.
    using TCalcItem::SetValuesParallel;
    virtual void SetValuesParallel(Extended Value, tInputState Initiator, int32_t UnitNo,
                                   bool Empty);
    // A computed result; with a Precision, a calculated value equal to that
    // many digits is left alone.
    virtual void AssignValue(Extended Value, Extended Precision, bool ASetIsUsed);
    // Used, neither overruled nor modified (a data target: its source too).
    virtual bool ShouldBeAssigned() const;
    // A result that may be an approximation: message 102 when it is.
    virtual void AssignApproximatedValue(Extended Value, bool Approximated);
    virtual void OverruleValue(Extended Value, bool OverruledByProgram);
    // An undefined value that is not overruled is calculated once more.
    void ForceRecalculation();
    virtual void AssignIfEmpty(const TCalcParameter* Source);
    // Message 104 when the value differs from the typical one; with Hide the
    // parameter shows in the reduced view exactly then.
    void CheckTypicalValues(Extended aTypicalValue, bool Hide, bool SetDefault);

    void SetSourceCalcItem(TCalcItem* Item) override;
    TEDetailLevel GetDetailLevel() const override;
    void StoreField() override;
    void RestoreField() override;
    void CallEventIfNecessary() override;
    void DoAfterSetValueParameter() override;
    void Storno() override;
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;

protected:
    // The source as a parameter (links to other items are refused).
    TCalcParameter* SourceParameter() const {
        return static_cast<TCalcParameter*>(fSourceCalcItem);
    }
    // Whether a result handed to SetValuesParallel (a value, or none when
    // Empty) differs from what the parameter holds.
    bool ResultDiffers(Extended Value, bool Empty) const;
    // Sets the unit number and the unit object, nothing else.
    void SetUnitNoField(int32_t Value);
    void DoUnitSynchronization(bool WithoutConversion);
    // The unit name; for pressures without its "(a)" or "(g)".
    QString UnitNameWithoutSuffix() const;
    // Replaces the quantity and its unit object.
    void SetQuantityField(TQuantity Value);

    int32_t fCalcUnitNo = 0;
    TCalcUnits fCalcUnits;
    Extended fValue;
    Extended fCalcValueStore;
    tValueState fValueState = vsUndefined;
    Extended fLowerBound;
    Extended fUpperBound;
    bool fIsApproximated = false;
    std::vector<TCalcParameter*> fListSynchronizedUnits;
    TQuantity fCalcQuantity;
};
