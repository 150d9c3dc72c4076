// Switches: items whose value is a choice. Besides its value a switch steers
// its module: it enables or disables the connectors and items it names,
// according to its state.
#pragma once

#include "base/rtl/Classes.h"
#include "core/framework/CompCalcLinkItems.h"

#include <QObject>
#include <QString>

class TCalcConnector;
class TFQFile;
class TQorBinaryTag;
struct TClassInfo;

enum TOperation : uint8_t { opInsert, opRemove };

// The two name lists a switch steers; entries are found ignoring case.
class tCustomCalcSwitch : public TCalcItem {
    Q_OBJECT

public:
    explicit tCustomCalcSwitch(QObject* AOwner = nullptr);
    ~tCustomCalcSwitch() override;

    static const TClassInfo* ClassInfo();

    void Assign(const QObject* Source) override;

    virtual void RemoveAllConnectors();
    virtual void RemoveAllParameters();
    // A connector being removed leaves the connector list.
    virtual void Notification(QObject* AComponent, TOperation Operation);
    virtual void RemoveConnector(const QString& CalcConnectorName);
    virtual void RemoveParameter(const QString& CalcParameterName);

    TStringList* ConnectorNameList() const { return &fConnectorNameList; }
    TStringList* ParameterNameList() const { return &fParameterNameList; }
    // The switch's list takes a copy of the lines.
    void SetConnectorNameList(const TStringList* Value);
    void SetParameterNameList(const TStringList* Value);

protected:
    mutable TStringList fConnectorNameList;
    mutable TStringList fParameterNameList;
};

// The on/off switch. cbGrayed (undefined) counts as on for the connectors it
// steers and as off for the items it steers.
class TCalcSwitch : public tCustomCalcSwitch {
    Q_OBJECT
    Q_PROPERTY(bool Overruled READ GetOverruled WRITE SetOverruled)
    Q_PROPERTY(bool Modified READ GetModified WRITE SetModified)
    Q_PROPERTY(TCheckBoxState SwitchStatus READ GetSwitchStatus WRITE SetSwitchStatus)

public:
    explicit TCalcSwitch(QObject* AOwner = nullptr);
    ~TCalcSwitch() override;

    static const TClassInfo* ClassInfo();

    const TCalcSwitch* AsCalcSwitch() const override { return this; }

    void Assign(const QObject* Source) override;

    // A target answers and sets its source's status.
    virtual TCheckBoxState GetSwitchStatus() const;
    virtual void SetSwitchStatus(TCheckBoxState Value);
    virtual void SetChecked(bool Value);
    virtual bool GetChecked() const;
    bool Checked() const { return GetChecked(); }
    // Stores the status and its text and steers the named connectors and items.
    virtual void SetLocalSwitchStatus(TCheckBoxState Value);
    // Appends the name; duplicates are not prevented.
    virtual void AddConnector(TCalcConnector* CalcConnector);
    virtual void AddParameter(TCalcItem* CalcItem);
    using TCalcItem::SetValuesParallel;
    virtual void SetValuesParallel(TCheckBoxState Value, tInputState Initiator);
    using TCalcItem::CheckSaasAvailability;
    virtual void CheckSaasAvailability(bool StdValue, bool ResValue,
                                       TECustomRestrictions SaasRestriction);

    // "ja" and "nein" (or their translations, ignoring case) switch on and off;
    // any other text makes the status cbGrayed.
    void SetText(const QString& InpText) override;
    QString GetDisplayText() const override;
    void StoreField() override;
    void RestoreField() override;
    void CallEventIfNecessary() override;
    void AddTarget(TCalcItem* Item) override;
    void DoAfterSetValueParameter() override;
    void Storno() override;
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void RemoveConnector(const QString& CalcConnectorName) override;

protected:
    // Most switches have no source: then no cast is called; a switch with
    // one keeps the cast while the links stay.
    TCalcSwitch* SourceSwitch() const { return SourceAs(fSourceSwitch, fSourceSwitchStamp); }

    TCheckBoxState fSwitchStatus = cbGrayed;
    TCheckBoxState fSwitchStatusStore = cbGrayed;

private:
    mutable TCalcSwitch* fSourceSwitch = nullptr;
    mutable uint64_t fSourceSwitchStamp = 0;
};
