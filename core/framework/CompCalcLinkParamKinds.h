// The kinds of parameters a module declares, each saying who may set the
// value: the user (input), the calculation (output), the calculation unless
// the user overrules it, a database unless the user modifies it, and the
// special kinds with a chosen quantity, header dates and sound spectra.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/ComponentStream.h"
#include "core/framework/CompCalcLinkParameters.h"

#include <functional>

// Base of the parameters the user can enter.
class TCustomInParameter : public TCalcParameter {
    Q_OBJECT

public:
    explicit TCustomInParameter(QObject* AOwner = nullptr);
    TCustomInParameter(QObject* AOwner, TQuantity Quantity);
    TCustomInParameter(QObject* AOwner, TQuantity Quantity, Extended Upper, Extended Lower);
    ~TCustomInParameter() override;

    static const TClassInfo* ClassInfo();

    // A value changed by relinking makes the module calculate.
    void CallEventIfNecessary() override;
};

// The user's alone: a calculation may not assign it.
class TInputParameter : public TCustomInParameter {
    Q_OBJECT

public:
    using TCustomInParameter::TCustomInParameter;
    ~TInputParameter() override;

    static const TClassInfo* ClassInfo();

    // Always raises ECompCalcLink.
    void AssignValue(Extended Value, Extended Precision, bool ASetIsUsed) override;
};

// An input the calculation may also fill.
class TInOutParameter : public TCustomInParameter {
    Q_OBJECT

public:
    using TCustomInParameter::TCustomInParameter;
    ~TInOutParameter() override;

    static const TClassInfo* ClassInfo();
};

// Calculated, and the user may overrule it.
class TOverruleParameter : public TCustomInParameter {
    Q_OBJECT

public:
    explicit TOverruleParameter(QObject* AOwner = nullptr);
    TOverruleParameter(QObject* AOwner, TQuantity Quantity);
    TOverruleParameter(QObject* AOwner, TQuantity Quantity, Extended Upper, Extended Lower);
    ~TOverruleParameter() override;

    static const TClassInfo* ClassInfo();

    void StornoDataValue() override;
};

// Taken from a database, and the user may modify it.
class TModifyParameter : public TCustomInParameter {
    Q_OBJECT

public:
    explicit TModifyParameter(QObject* AOwner = nullptr);
    TModifyParameter(QObject* AOwner, TQuantity Quantity);
    TModifyParameter(QObject* AOwner, TQuantity Quantity, Extended Upper, Extended Lower);
    ~TModifyParameter() override;

    static const TClassInfo* ClassInfo();

    // The database lookup: the value becomes a database value unless the
    // parameter is not used, overruled or modified.
    void AssignValue(Extended Value, Extended Precision, bool ASetIsUsed) override;
    // A user's change of a database value.
    virtual void ModifyValue(Extended Value);
    // The value is the user's from now on (not for a target outside a main module).
    virtual void IsNotLongerLookedUp();
    void StornoDataValue() override;
    using TCalcParameter::IsNotLongerCalculated;
    virtual void IsNotLongerCalculated(bool FromDatabase, bool ClearModified);
    virtual void AssignCalculatedValue(Extended Value, bool ClearModified);
    // An available value is looked up; otherwise the value becomes the
    // user's, and with Clear the undefined value is looked up.
    void AssignIfValid(Extended Value, bool Clear);
    void AssignIfEmpty(const TCalcParameter* Source) override;
};

// A parameter whose quantity the user chooses.
class tVarQuantityParameter : public TCustomInParameter {
    Q_OBJECT
    Q_PROPERTY(TQuantity CalcQuantity READ GetCalcQuantity WRITE SetCalcQuantity)
    // Again after the quantity: a component stream applies properties in
    // order, and a unit number read before its quantity would be dropped.
    Q_PROPERTY(int CalcUnitNo READ GetCalcUnitNo WRITE SetCalcUnitNo)

public:
    explicit tVarQuantityParameter(QObject* AOwner = nullptr);
    ~tVarQuantityParameter() override;

    static const TClassInfo* ClassInfo();

    void Assign(const QObject* Source) override;
    // New unit table and default bounds; the unit number returns to 0 when
    // the old quantity had units and a unit other than 0 was chosen.
    void SetCalcQuantity(TQuantity Value);
    // The parameter's attributes, then the quantity and its unit.
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    // "CalcQuantity" (an unknown one keeps the current), then "CalcUnitNo" of it.
    void LoadQuantityFromTag(TFQFile* AFile, TQorBinaryTag* ATag);
    // Lets the user choose the quantity in the quantity chooser, shown
    // modally; nothing happens where no chooser is installed.
    virtual void SelectQuantity();
};

namespace CompCalcLink {

// Shows the quantity chooser for the parameter (the calculation controls
// install their dialog, tests answer in its place).
using TSelectQuantityHook = std::function<void(tVarQuantityParameter* Parameter)>;
// Replaces the chooser and returns the previous one.
TSelectQuantityHook SetSelectQuantityHook(TSelectQuantityHook Hook);

} // namespace CompCalcLink

// A date of the document header: changes raise no events.
class tHeaderParameter : public TCustomInParameter {
    Q_OBJECT

public:
    using TCustomInParameter::TCustomInParameter;
    ~tHeaderParameter() override;

    static const TClassInfo* ClassInfo();

    void DoAfterSetParameter() override;
    void DoAfterSetValueParameter() override;
};

// Base of the parameters that only the calculation sets.
class TCustomOutParameter : public TCalcParameter {
    Q_OBJECT

public:
    using TCalcParameter::TCalcParameter;
    ~TCustomOutParameter() override;

    static const TClassInfo* ClassInfo();

    // Never editable.
    bool GetCanModify() const override;
};

// A result of the calculation.
class TOutputParameter : public TCustomOutParameter {
    Q_OBJECT

public:
    explicit TOutputParameter(QObject* AOwner = nullptr);
    TOutputParameter(QObject* AOwner, TQuantity Quantity);
    TOutputParameter(QObject* AOwner, TQuantity Quantity, Extended Upper, Extended Lower);
    ~TOutputParameter() override;

    static const TClassInfo* ClassInfo();

    const TOutputParameter* AsOutputParameter() const override { return this; }
};

// A result with three spectra over the 33 third-octave bands of cfi: the
// internal sound level, the transmission loss and the external sound level.
class tSoundOutputParameter : public TOutputParameter, public IStreamPersistent {
    Q_OBJECT

public:
    explicit tSoundOutputParameter(QObject* AOwner = nullptr);
    tSoundOutputParameter(QObject* AOwner, TQuantity Quantity);
    tSoundOutputParameter(QObject* AOwner, TQuantity Quantity, Extended Upper, Extended Lower);
    ~tSoundOutputParameter() override;

    static const TClassInfo* ClassInfo();

    // A target's spectra are its source's, a data target's its data source's.
    tTerzBand GetLpi_fi() const;
    tTerzBand GetTL_fi() const;
    tTerzBand GetLpe_fi() const;
    // Into the source for a target; no event.
    void SetLpi_fi(const tTerzBand& Value);
    void SetTL_fi(const tTerzBand& Value);
    void SetLpe_fi(const tTerzBand& Value);

    void Storno() override;
    // "TerzBand": the 33 band triples as a list of 99 numbers.
    void DefineProperties(TFiler& Filer) override;
    // The bands in the child tags "lpif", "tlf" and "lpef".
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;

private:
    // Whose spectra this parameter shows.
    const tSoundOutputParameter* SpectraOwner() const;
    tSoundOutputParameter* WritableSpectraOwner();
    void ReadTerzBand(TReader& Reader);
    void WriteTerzBand(TWriter& Writer) const;

    tTerzBand fLpi_fi;
    tTerzBand fTL_fi;
    tTerzBand fLpe_fi;
};
