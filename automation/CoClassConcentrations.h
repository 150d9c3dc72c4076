// The concentrations object of the automation server: clients create, edit,
// list, store and delete named compositions in the stores the calculation
// windows use - natural gases of the 21 fixed components, and gas and liquid
// mixtures of named substances edited through the mixture editor without
// dialogs. At most one scheme is open at a time.
#pragma once

#include "automation/ComObj.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Extended.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TFormEditMixConcentration;
class tCustomMixCalc;

// How the natural-gas fractions are meant; clients count from 1.
enum eAGAConcentration : int32_t { MolPercent, MassPercent, Vol0CPercent, Vol60FPercent };

// One natural-gas component: its caption, its name and its fraction in the
// current concentration type.
struct TConcentrationValue {
    QString FCaption;
    QString FName;
    Extended FValue = 0;
};

class TConcentrations : public TAutoObject {
    Q_OBJECT

public:
    explicit TConcentrations(TAutoObject* AApplication);
    ~TConcentrations() override;

    int32_t MixType() const { return FMixType; }
    bool SchemeIsOpen() const { return FSchemeIsOpen; }
    // The open gas or liquid scheme's editor; none otherwise.
    TFormEditMixConcentration* MixForm() const { return FMixForm.get(); }

    // Members as the client calls them; index from 1.
    int32_t ItemCount();
    Extended ItemValue(int32_t Index);
    void SetItemValue(int32_t Index, Extended Value);
    QString ItemName(int32_t Index);
    QString ItemCaption(int32_t Index);
    void SetIsPrivate(bool Value);
    Extended Sum() const;
    int32_t ConcentrationType() const;
    void SetConcentrationType(int32_t Value);
    bool IsAGA8();
    bool IsGERG2004();
    void SetMixType(int32_t Value);
    bool Normalize();
    bool SaveScheme(const QString& FileName, bool IsPrivate);
    bool LoadScheme(const QString& FileName, bool IsPrivate);
    bool DeleteScheme(const QString& FileName, bool IsPrivate);
    int32_t GetSchemeCount(int32_t TempScope);
    QString GetSchemeName(int32_t Index, int32_t PrivateMarker, int32_t TempScope);
    void GetSchemeInfos(int32_t Index, int32_t TempScope, QString& AName, bool& AIsPrivate);
    void CloseScheme();
    void NewScheme();
    void AddItem(const QString& Name, Extended Value);
    void DeleteItem(int32_t Index);
    void ClearItems();

private:
    bool IsNaturalGas() const { return FMixType == 0; }
    // The store of the current kind switched to that folder.
    void SwitchStore(bool Private);
    // The names the store of the current kind lists in that folder.
    QStringList SchemeNames(bool Private);
    void DetermineModelFlags();
    // The editor for the current kind, silent, with a fresh copy of its store.
    void CreateMixForm();
    // The editor's rows read anew; the row of Index (from 1) or -1.
    int32_t MixRow(int32_t Index);
    void ResetValues();
    void ConvertValues(int32_t From, int32_t To);

    int32_t FMixType = 0;
    QString FName;
    bool FIsPrivate = false;
    bool FSchemeIsOpen = false;
    std::vector<TConcentrationValue> FValues;
    int32_t FConcentrationType = MolPercent;
    TDateTime FLastUsed = 0;
    bool FIsAGA8 = false;
    bool FIsGERG2004 = false;
    bool FHasChanged = false;
    // The editor is released before the mixture it shows.
    std::unique_ptr<tCustomMixCalc> FMixture;
    std::unique_ptr<TFormEditMixConcentration> FMixForm;
};
