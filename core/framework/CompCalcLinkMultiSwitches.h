// Multi-switches and list switches: items whose value is one entry of a list
// of texts, shown as a drop-down list or radio buttons. The state is the
// index of the chosen entry; per index the switch enables the connectors and
// items it names. List switches translate their values and can hide some.
#pragma once

#include "base/rtl/Classes.h"
#include "core/framework/CompCalcLinkSwitches.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <bitset>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

class TFQFile;
class TQorBinaryTag;
struct TClassInfo;

// The value indexes 0 to 255 that the controls of a list switch offer; the
// empty set means all values are visible.
class TVisibleSwitchIndexes {
public:
    static constexpr int cCount = 256;

    TVisibleSwitchIndexes() = default;
    TVisibleSwitchIndexes(std::initializer_list<int> Indexes) {
        for (int i : Indexes)
            Include(i);
    }
    bool Contains(int Index) const { return Index >= 0 && Index < cCount && fBits.test(Index); }
    void Include(int Index) {
        if (Index >= 0 && Index < cCount) fBits.set(Index);
    }
    void Exclude(int Index) {
        if (Index >= 0 && Index < cCount) fBits.reset(Index);
    }
    bool IsEmpty() const { return fBits.none(); }
    friend bool operator==(const TVisibleSwitchIndexes&, const TVisibleSwitchIndexes&) = default;

private:
    std::bitset<cCount> fBits;
};

namespace CompCalcLink {

// Picks one of Items under Header (the "Item Names" dialog of the calculation
// controls): true with Index set when one was chosen with OK. Without a
// chooser the answer is false.
using TChooseMSItemHook =
    std::function<bool(const QString& Header, const QStringList& Items, int32_t& Index)>;
bool ChooseMSItem(const QString& Header, const QStringList& Items, int32_t& Index);
// Replaces the chooser (the controls install the dialog, tests answer in its
// place) and returns the previous one.
TChooseMSItemHook SetChooseMSItemHook(TChooseMSItemHook Hook);

} // namespace CompCalcLink

// Base of the multi-switches. The entries of the name lists are a connector
// or item name, "|" and a value index. A target uses the values, status,
// sort flag and visible indexes of its source; its name lists stay its own.
class TCustomCalcMultiSwitch : public tCustomCalcSwitch {
    Q_OBJECT
    Q_PROPERTY(bool Overruled READ GetOverruled WRITE SetOverruled)
    Q_PROPERTY(bool Modified READ GetModified WRITE SetModified)
    Q_PROPERTY(QString Text READ GetText WRITE SetText)
    // Always -1; the index is SwitchIndex.
    Q_PROPERTY(int SwitchStatus READ GetDummy WRITE SetDummy)

public:
    explicit TCustomCalcMultiSwitch(QObject* AOwner = nullptr);
    ~TCustomCalcMultiSwitch() override;

    static const TClassInfo* ClassInfo();

    const TCustomCalcMultiSwitch* AsMultiSwitch() const override { return this; }

    void Assign(const QObject* Source) override;

    // The sort flag of the translated values.
    virtual void SetSorted(bool Value);
    virtual bool GetSorted() const;
    // Status below 0: the text; else the translated value at the status.
    virtual QString GetSelectedValue() const;
    // The chosen index, -1 for none.
    virtual int32_t GetSwitchStatus() const;
    int32_t SwitchIndex() const { return GetSwitchStatus(); }
    virtual int32_t GetDummy() const { return -1; }
    virtual TStringList* GetValueList() const;
    // The values as shown; the plain multi-switch shows its values as they are.
    virtual TStringList* GetTranslatedValueList() const;
    virtual void SetSwitchStatus(int32_t Value);
    virtual void SetDummy(int32_t /*Value*/) {}
    // Stores the status and its text and steers the named connectors and items.
    virtual void SetLocalSwitchStatus(int32_t Value);
    // While Source sends its value change: Target took Source's new status
    // and told its own module of it already.
    static bool ToldBySource(const TCalcItem* Source, const TCalcItem* Target);
    // The values take a copy of the lines.
    virtual void SetValueList(const TStringList* Value);
    // The translated value, empty out of range.
    virtual QString GetValueOfIndex(int32_t Index) const;
    virtual int32_t GetFirstIndex() const;
    virtual int32_t GetLastIndex() const;
    // Carries the entries of the three name lists over from the old values to
    // the new ones, asking the user about values that are no longer there.
    virtual void ExamineItemNos(const TStringList& OldList, const TStringList& NewList);
    // Enables the items named for the status (while the switch is enabled)
    // and disables the others.
    virtual void HandleWinControls();
    virtual void RemoveAllRadioItems();
    virtual void RemoveRadioItem(const QString& CalcParameterName);
    // Some radio entry contains the name (ignoring case, a substring test).
    virtual bool HasRadioItem(const QString& CalcParameterName) const;
    // The index of the earliest radio entry of the item; -1 when none.
    virtual int32_t StateOfRadioItem(const QString& CalcItemName) const;
    // Clears the values without event; RemoveAllValues announces it.
    virtual void ClearValues();
    virtual void RemoveAllValues();
    // Appends the value when it is not there yet.
    virtual void AddValue(const QString& Value);
    virtual void RemoveValue(const QString& Value);
    virtual void AssignValues(const TStringList& Source);
    // One value per line.
    virtual void AssignValues(const QString& Source);
    virtual void AssignValues(const TCustomCalcMultiSwitch* Source);
    // The name before the first "|" (empty without one) and the decimal index
    // after it (-1 without one; EConvertError when it is no number).
    virtual QString GetConnectorName(const QString& Entry) const;
    virtual QString GetParameterName(const QString& Entry) const;
    virtual int32_t GetValueNoFromConnector(const QString& Entry) const;
    virtual int32_t GetValueNoFromParameter(const QString& Entry) const;
    virtual QString ParameterEntry(const QString& ParameterName, int32_t Index) const;
    virtual QString ConnectorEntry(const QString& ConnectorName, int32_t Index) const;
    // -1 for an empty text or one not among the translated values.
    virtual int32_t IndexOfText(const QString& InpText) const;
    // Append the entry when it is not there yet; Delete... removes it.
    virtual void AddConnector(TCalcConnector* CalcConnector, int32_t Index);
    virtual void AddParameter(TCalcItem* CalcItem, int32_t Index);
    virtual void DeleteParameter(TCalcItem* CalcItem, int32_t Index);
    virtual void AddRadioItem(TCalcItem* CalcItem, int32_t Index);
    virtual void DeleteRadioItem(TCalcItem* CalcItem, int32_t Index);
    // i + Offset held within the first and last index.
    virtual int32_t GetNext(int32_t i, int32_t Offset) const;
    using TCalcItem::CheckSaasAvailability;
    virtual void CheckSaasAvailability(int32_t StdValue, int32_t ResValue,
                                       TECustomRestrictions SaasRestriction);

    int32_t GetValueCount() const { return GetValueList()->Count(); }
    // SetSwitchStatus only when Value differs from the status.
    void SetOptimizedIndex(int32_t Value);
    TStringList* RadioItemNameList() const { return &FRadioItemNameList; }
    void SetRadioItemNameList(const TStringList* Value);

    // A text selects the value it names (a text not among them: -1, the
    // text is kept).
    void SetText(const QString& InpText) override;
    // A target passes it on; a change re-applies the items of the status.
    void SetEnabled(bool Value) override;
    // dlHigh shows as dlLow while the switch is overruled or modified.
    TEDetailLevel GetDetailLevel() const override;
    void StoreField() override;
    void RestoreField() override;
    void CallEventIfNecessary() override;
    void DoAfterSetValueParameter() override;
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;

protected:
    // Most switches have no source: then no cast is called; a switch with
    // one keeps the cast while the links stay.
    TCustomCalcMultiSwitch* SourceSwitch() const {
        return SourceAs(fSourceSwitch, fSourceSwitchStamp);
    }
    // The list takes the lines of Source (its own settings stay).
    static void TakeLines(TStringList& List, const TStringList& Source);

    int32_t fSwitchStatus = -1;
    int32_t fSwitchStatusStore = -1;
    // Told its module of the status its source handed it last.
    bool fToldModule = false;
    mutable TStringList FRadioItemNameList;
    mutable TStringList fValueList;

private:
    mutable TCustomCalcMultiSwitch* fSourceSwitch = nullptr;
    mutable uint64_t fSourceSwitchStamp = 0;
};

// The multi-switch that modules declare; a reset selects the first value.
class TXCalcMultiSwitch : public TCustomCalcMultiSwitch {
    Q_OBJECT

public:
    explicit TXCalcMultiSwitch(QObject* AOwner = nullptr);
    ~TXCalcMultiSwitch() override;

    static const TClassInfo* ClassInfo();

    void Storno() override;
};

// A multi-switch with translated values and a set of visible indexes, so
// that a module can hide values that do not apply. At most one visible value
// makes it read-only.
class TXCalcListSwitch : public TXCalcMultiSwitch {
    Q_OBJECT

public:
    explicit TXCalcListSwitch(QObject* AOwner = nullptr);
    ~TXCalcListSwitch() override;

    static const TClassInfo* ClassInfo();

    const TXCalcListSwitch* AsListSwitch() const override { return this; }

    void Assign(const QObject* Source) override;
    // The visible indexes and translations go to the data targets with the value.
    void PumpData(const QString& Text, bool Utilized, bool Used, bool Modified,
                  bool Overruled) override;
    tDisplayState GetDisplayState() const override;
    bool GetReadOnly() const override;
    // Rebuilds the translations and selects the remembered status again.
    void DoAfterTranslate() override;
    // Never sorted.
    void SetSorted(bool Value) override;
    TStringList* GetTranslatedValueList() const override;
    int32_t GetFirstIndex() const override;
    int32_t GetLastIndex() const override;
    void ClearValues() override;
    void RemoveAllValues() override;
    // Appends without a duplicate test.
    void AddValue(const QString& Value) override;
    void RemoveValue(const QString& Value) override;
    using TCustomCalcMultiSwitch::AssignValues;
    // Only a different list is taken; a switch without a choice then selects
    // the first value.
    void AssignValues(const TStringList& Source) override;
    void AssignValues(const QString& Source) override;
    // Moved on to a visible index in the direction of Offset; i itself when
    // there is none that way.
    int32_t GetNext(int32_t i, int32_t Offset) const override;

    // A target lets its source translate first; then every value is translated.
    void DoTranslate();
    // Replaces the value and its translation at Index.
    void RenameValue(int32_t Index, const QString& Value);
    const TVisibleSwitchIndexes& GetVisibleIndexes() const;
    void SetVisibleIndexes(const TVisibleSwitchIndexes& Value);
    int32_t GetNoOfVisibleIndexes() const;
    // Moves a status that is not visible to DefaultIndex (when visible) or to
    // the lowest visible index, then shows the status's value; a switch
    // without a choice selects DefaultIndex. Only an index below the value
    // count counts as visible here; without one the status stays as it is.
    void CheckVisibleIndexes(int32_t DefaultIndex);
    // A new list, owned by the caller: the visible translated values with
    // their objects, in index order.
    TStringList* CreateVisibleValueList() const;
    // The order a person reads the values in where it is not the order of
    // their indexes, which files store and callers rely on: the indexes,
    // first shown first; indexes it leaves out follow in index order. Empty:
    // index order. A target reads its source's.
    void SetShownOrder(std::vector<int32_t> Order);
    const std::vector<int32_t>& ShownOrder() const;
    // Every index below the value count, in the shown order.
    std::vector<int32_t> ShownIndexes() const;

protected:
    // The list switch whose values this one shows, none for most switches:
    // every read of the visible values asks for it.
    TXCalcListSwitch* SourceListSwitch() const;
    // One translation of each value, in order, with the value's object.
    void RebuildTranslations();
    // UpdateState on the module when the read-only state is not WasReadOnly.
    void UpdateStateIfReadOnlyChanged(bool WasReadOnly);

    mutable TStringList fTranslatedValueList;
    TVisibleSwitchIndexes FVisibleIndexes;
    std::vector<int32_t> fShownOrder;
};

// The list switch that modules declare; files carry its index as "SwitchIndex".
class TCalcListSwitch : public TXCalcListSwitch {
    Q_OBJECT
    Q_PROPERTY(int SwitchIndex READ GetSwitchStatus WRITE SetSwitchStatus)

public:
    explicit TCalcListSwitch(QObject* AOwner = nullptr);
    ~TCalcListSwitch() override;

    static const TClassInfo* ClassInfo();

    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
};
