// Lookup, data and pipe-class switches: the multi-switches of database-driven
// choices. A lookup switch stands for the key of the chosen value, a data
// switch offers the values of a database column and may hold another text,
// the pipe-class switch chooses the pipe-class standard of flanges and pipes.
#pragma once

#include "base/declarations/FQConst.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <initializer_list>

class TLookUpMultiSwitch;

using tSyncObject = std::function<void(TLookUpMultiSwitch* Sender, QObject* LinkedObject)>;
using tTranslateString = std::function<QString(const QString& Text)>;

// Each value carries a key; the switch's value is the key of the chosen
// entry. Values and keys are assigned together; texts that are not among the
// values are ignored, and a key that is not among the keys becomes the text.
class TLookUpMultiSwitch : public TCalcListSwitch {
    Q_OBJECT
    Q_PROPERTY(QString ValueKey READ GetValueKey WRITE SetValueKey)
    Q_PROPERTY(QObject* LinkedObject READ LinkedObject WRITE SetLinkedObject)

public:
    explicit TLookUpMultiSwitch(QObject* AOwner = nullptr);
    ~TLookUpMultiSwitch() override;

    static const TClassInfo* ClassInfo();

    void Assign(const QObject* Source) override;

    // Key of value i at position i; a target answers its source's keys.
    TStringList* GetValueKeyList() const;
    void SetValueKeyList(const TStringList* Value);
    // Empty out of range.
    QString GetValueKeyOfIndex(int32_t Index) const;
    // -1 when absent.
    int32_t IndexOfValueKey(const QString& InpText) const;
    // The key of the status; without keys the key last set.
    QString GetValueKey() const;
    // Selects the value of the key; a key that is not among the keys becomes the text.
    void SetValueKey(const QString& Value);

    QObject* LinkedObject() const { return fLinkedObject; }
    void SetLinkedObject(QObject* Value);
    const tSyncObject& OnSyncObject() const { return fOnSyncObject; }
    void SetOnSyncObject(tSyncObject Value);
    const tTranslateString& OnTranslateString() const { return FOnTranslateString; }
    // Translates the values anew with the handler.
    void SetOnTranslateString(tTranslateString Value);
    // The handler with the switch and the linked object, when both are set.
    void DoSyncObject();

    using TXCalcListSwitch::AddValue;
    void AddValue(const QString& Value, const QString& ValueKey);
    using TXCalcListSwitch::AssignValues;
    virtual void AssignValues(const TStringList& Values, const TStringList& Keys);
    // Values without keys are refused with ECompCalcLink.
    void AssignValues(const TStringList& Source) override;
    void AssignValues(const QString& Source) override;
    void AssignValues(const TCustomCalcMultiSwitch* Source) override;
    void ClearValues() override;
    void RemoveAllValues() override;
    void RemoveValue(const QString& Value) override;

    // Only an empty text or one among the translated values.
    void SetText(const QString& InpText) override;
    // The text, or the key when the text is empty.
    QString GetText() const override;
    QString GetDisplayText() const override;
    QString TranslateString(const QString& Text) const override;
    void SetLocalSwitchStatus(int32_t Value) override;
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;

protected:
    TLookUpMultiSwitch* SourceLookUp() const {
        return qobject_cast<TLookUpMultiSwitch*>(fSourceCalcItem);
    }
    // Keys, then values; the linked object hears of new keys.
    void AssignValuesAndKeys(const TStringList& Values, const TStringList& Keys);

    mutable TStringList fValueKeyList;
    QPointer<QObject> fLinkedObject;
    tSyncObject fOnSyncObject;
    QString fValueKey;
    tTranslateString FOnTranslateString;
};

// A lookup switch whose reset leaves no choice.
class TLookUpEmptyMultiSwitch : public TLookUpMultiSwitch {
    Q_OBJECT

public:
    explicit TLookUpEmptyMultiSwitch(QObject* AOwner = nullptr);
    ~TLookUpEmptyMultiSwitch() override;

    static const TClassInfo* ClassInfo();

    void Storno() override;
};

// Offers the values of a database column and may hold a text that is not
// among them.
class TDataMultiSwitch : public TCustomCalcMultiSwitch {
    Q_OBJECT

public:
    explicit TDataMultiSwitch(QObject* AOwner = nullptr);
    ~TDataMultiSwitch() override;

    static const TClassInfo* ClassInfo();

    // A new source without values takes this switch's values.
    void SetSourceCalcItem(TCalcItem* Item) override;
    // Sets the text without touching the status.
    void SetTextOnly(const QString& InpText);
    // A text among the values selects its value.
    void CheckValue();
    void RefreshControls(tCalcEvent ACalcEvent) override;
    void RemoveAllValues() override;
    void Storno() override;
};

// A data switch with at most one value is read-only, unless its one value is
// a choice of its own (SetOneValueSettable).
class TDataListSwitch : public TDataMultiSwitch {
    Q_OBJECT

public:
    explicit TDataListSwitch(QObject* AOwner = nullptr);
    ~TDataListSwitch() override;

    static const TClassInfo* ClassInfo();

    bool GetReadOnly() const override;
    // A list of stored records, such as the compositions, whose only record
    // is picked like any other: with one value the switch stays settable.
    void SetOneValueSettable(bool Value);
    bool OneValueSettable() const { return fOneValueSettable; }
    using TDataMultiSwitch::AssignValues;
    // Only a different list is taken.
    void AssignValues(const TStringList& Source) override;
    void AssignValues(const QString& Source) override;
    void RemoveAllValues() override;
    // Shows the value of the status (empty for -1).
    void CheckVisibleIndexes();
    // Withdrawing the user's change clears a text that matches no value.
    void SetModified(bool Value) override;

protected:
    void UpdateStateIfReadOnlyChanged(bool WasReadOnly);

private:
    bool fOneValueSettable = false;
};

class TActuatorDataListSwitch : public TDataListSwitch {
    Q_OBJECT

public:
    explicit TActuatorDataListSwitch(QObject* AOwner = nullptr);
    ~TActuatorDataListSwitch() override;

    static const TClassInfo* ClassInfo();
};

// The pipe-class standard: ANSI, DIN and EN 1092 at the indexes 0, 1 and 2.
// Files carry "ANSI" and "DIN" in place of the shown texts of those two.
class TPipeClassSwitch : public TXCalcListSwitch {
    Q_OBJECT

public:
    explicit TPipeClassSwitch(QObject* AOwner = nullptr);
    ~TPipeClassSwitch() override;

    static const TClassInfo* ClassInfo();

    // The three standards again.
    void ClearValues() override;
    // -1 gives pcUnknown.
    tPipeClass GetStandardId() const;
    void SetStandardId(tPipeClass Value);
    // The standard a document starts with: unlike a choice, which shows the
    // pipe's diameters in inch for ANSI, it leaves them in the units they
    // are shown in (those of the unit scheme).
    void SetDefaultStandardId(tPipeClass Value, std::initializer_list<TCalcParameter*> Diameters);
    // "DIN" and "ANSI" stand for the texts of their standards.
    void SetText(const QString& InpText) override;
    // EN 1092.
    void Storno() override;
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
};
