// The parameter object of the automation server: one value of a calculation
// as a client holds it, read and set in the client's unit, in SI or as text,
// with its states, captions, notes and message.
#pragma once

#include "automation/CoClassCalcUnit.h"

#include <QPointer>

class TCalcItem;
class TGlobalQuantityParams;

namespace CoClassParameter {

// Raises the client's error "Der Parameter %1 ist schreibgeschützt." for an
// item that would ignore a value a client sets (shown read only or disabled).
void CheckWritable(const TCalcItem& Item);

} // namespace CoClassParameter

class TParameter : public TAutoObject {
    Q_OBJECT

public:
    TParameter(TAncestorCalcModule* ASCM, int32_t AParameterIndex, bool AIsOptionalData,
               TAutoObject* AApplication, TAutoObject* AParent);
    ~TParameter() override;

    TCalcItem* CalcItem() const { return FTarget.CalcItem(); }
    // None for a negative position.
    TCalcUnit* CalcUnitObj() const { return FCalcUnit; }
    // The unit set of the creator, for rounding display values; may be none.
    TGlobalQuantityParams* GlobalQuantityParams() const;
    void SetGlobalQuantityParams(TGlobalQuantityParams* Value);

    // The members a client calls by name, for the server's own callers; the
    // object's bus members answer through these.
    QString Name() const;
    QString Text() const;
    void SetText(const QString& Value);
    QString LongCaption() const;
    QString ShortCaption() const;
    int32_t ParamType() const;
    double Value() const;
    void SetValue(double Value);
    double SIValue() const;
    int32_t SwitchState() const;
    void SetSwitchState(int32_t Value);
    QString DisplayText() const;
    int32_t InputState() const;
    int32_t DisplayState() const;
    int32_t ValueState() const;
    QString Message() const;
    bool ReadOnly() const;
    bool Enabled() const;
    bool Assigned() const;
    bool IsOptional() const;
    bool IsCalculated() const;
    bool IsLookedUp() const;
    bool CanBeOverwritten() const;
    bool IsOverwritten() const;
    bool IsCalculatedOverwritten() const;
    int32_t MsgType() const;
    int32_t MessageClass() const;
    bool HasMessage() const;
    QString Comment() const;
    QString Note() const;
    int32_t DetailLevel() const;

private:
    // The item's text, else the field's data text.
    QString TextOf() const;
    void SetTextRule(TCalcItem* Item, const QString& Text);
    void SetValueRule(double Value);
    double GetValueRule() const;

    TParameterTarget FTarget;
    QPointer<TCalcUnit> FCalcUnit;
    // Guarded: the settings belong to the creator's window.
    QPointer<QObject> FGlobalQuantityParams;
};
