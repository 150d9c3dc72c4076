// Operating-duty correction factors of quarter-turn valve torques: the
// settings (factors, thresholds, usages per torque, combination methods), kept
// as the user's defaults in the settings store and per calculation in a
// parameter; the calculator that raises a valve's net torques to gross torques.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Extended.h"
#include "base/rtl/ResourceString.h"
#include "core/framework/CompCalcLinkParamKinds.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class TFQFile;
class TQorBinaryTag;

// clang-format off
enum TODCFFluid : uint8_t {
    tomNonCleanService, tomLubricating, tomSlurries, tomStickingService, tomChrystallizing,
    tomNonLubricating
};
enum TODCFTemp : uint8_t { totMin, totMax };
enum TODCFTime : uint8_t { totShort, totLong };
// Break, run and end torque when opening, then the same three when closing.
enum TTorqueSet : uint8_t { ttBTO, ttRTO, ttETO, ttBTC, ttRTC, ttETC };
enum TODCFType : uint8_t { totTime, totTemp, totFluid };
// Never, always, only for fail-close valves, only for fail-open valves.
enum TODCFApply : uint8_t { oaNo, oaYes, oaFC, oaFO };
// What a write to the settings store covers.
enum TODCFRWType : uint8_t { rwAll, rwValues, rwUsed };

// The torques an actuator rating compares (S spring stroke, A air stroke;
// start, run, end; break-away when opening and closing; max at the highest
// supply pressure; MAST the maximum allowable stem torque).
enum TValveTorqueSet : uint8_t {
    vtSTS, vtSTR, vtSTE, vtATS, vtATR, vtATE, vtSTRBaO, vtATRbaO, vtSTRBaC, vtATRbaC, vtMAST,
    vtFlange
};
enum TActuatorTorqueSet : uint8_t {
    atSTS, atSTR, atSTE, atATS, atATR, atATE, atATSmax, atATRmax, atATEmax, atSTRBaO, atATRBaO,
    atSTRBaC, atATRBaC, atSTSmax, atSTRmax, atSTEmax
};
enum TEActuatorTorqueSet : uint8_t { etMin, etMax, etRun, etStall };
enum TMarginsTorqueSet : uint8_t {
    mtSTS, mtSTR, mtSTE, mtATS, mtATR, mtATE, mtSTRBaO, mtATRbaO, mtSTRBaC, mtATRbaC, mtMAST,
    mtFlange
};
// clang-format on

namespace BasicDecl {
template <> inline constexpr std::size_t cEnumCount<TODCFFluid> = tomNonLubricating + 1;
template <> inline constexpr std::size_t cEnumCount<TODCFTemp> = totMax + 1;
template <> inline constexpr std::size_t cEnumCount<TODCFTime> = totLong + 1;
template <> inline constexpr std::size_t cEnumCount<TTorqueSet> = ttETC + 1;
template <> inline constexpr std::size_t cEnumCount<TODCFType> = totFluid + 1;
template <> inline constexpr std::size_t cEnumCount<TODCFApply> = oaFO + 1;
template <> inline constexpr std::size_t cEnumCount<TODCFRWType> = rwUsed + 1;
template <> inline constexpr std::size_t cEnumCount<TValveTorqueSet> = vtFlange + 1;
template <> inline constexpr std::size_t cEnumCount<TActuatorTorqueSet> = atSTEmax + 1;
template <> inline constexpr std::size_t cEnumCount<TEActuatorTorqueSet> = etStall + 1;
template <> inline constexpr std::size_t cEnumCount<TMarginsTorqueSet> = mtFlange + 1;
} // namespace BasicDecl

// Usage per torque.
using TODCFUsed = TEnumArray<TTorqueSet, TODCFApply>;
// Factor and torque per torque.
using TODCFactors = TEnumArray<TTorqueSet, Extended>;
using TODCValues = TEnumArray<TTorqueSet, Extended>;

// A complete set of factors and thresholds (thresholds of the standstill
// items in the base unit of qTimeMon, of the temperature items in degrees Celsius).
struct tODCItem {
    tActValveCalcMethod ODCFluidMethod;
    tActValveCalcMethod ODCCombinedMethod;
    TEnumArray<TODCFTime, Extended> TimeT;
    TEnumArray<TODCFTime, Extended> TimeV;
    TEnumArray<TODCFFluid, Extended> FluidV;
    TEnumArray<TODCFTemp, Extended> TempT;
    TEnumArray<TODCFTemp, Extended> TempV;
};

// Manual factors of one valve; undefined = not given. TempV serves both
// temperature items.
struct tODCValueItem {
    Extended TimeV;
    Extended TempV;
    TEnumArray<TODCFFluid, Extended> FluidV;
};

// One correction item: a factor, for standstill and temperature items a
// threshold, and the torques it applies to.
class TODCFCustomItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(long double Factor READ Factor WRITE SetFactor)
    Q_PROPERTY(QString ODCFUsedAsString READ ODCFUsedAsString WRITE SetODCFUsedAsString)

public:
    ~TODCFCustomItem() override;

    TODCFType ODCFType() const { return fODCFType; }
    // Fixed English identifier: it names the stored values.
    const QString& ODCFId() const { return fODCFId; }
    // Translated.
    QString ODCFCaption() const;
    Extended Factor() const { return fFactor; }
    void SetFactor(Extended Value) { fFactor = Value; }
    Extended Threshold() const { return fThreshold; }
    void SetThreshold(Extended Value) { fThreshold = Value; }
    const TODCFUsed& ODCFUsed() const { return fODCFUsed; }
    void SetODCFUsed(const TODCFUsed& Value) { fODCFUsed = Value; }
    // Six characters "0", "1", "c", "o"; see uODCF::UsedOfString for reading.
    QString ODCFUsedAsString() const;
    void SetODCFUsedAsString(const QString& Value);

    // Factor and usage of any item; the threshold only from an item of this class.
    virtual void Assign(const TODCFCustomItem* Source);
    // Values equal to the built-in defaults (3 significant digits) are deleted
    // from the settings store instead of written.
    virtual void WriteToRegistry(TODCFRWType RWType);
    // Values that are missing, empty or do not parse keep the current ones.
    virtual void ReadFromRegistry();
    // Threshold undefined, factor Factor.
    virtual void Storno(Extended Factor);
    // Raises "Tag not Assigned!" without a tag.
    virtual void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag);
    // Each attribute with the current value as default.
    virtual void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag);
    virtual void DeleteFromRegistry();

    // The built-in defaults of the item's row.
    virtual Extended DefaultFactor() const = 0;
    virtual Extended DefaultThreshold() const = 0;
    virtual TODCFUsed DefaultUsed() const = 0;

protected:
    TODCFCustomItem(TODCFType AType, const QString& AId, const TResourceString& ACaption);
    // Time and temperature items store a threshold.
    bool HasThreshold() const { return fODCFType != totFluid; }
    void StornoBoth(Extended AFactor, Extended AThreshold);

private:
    TODCFType fODCFType;
    QString fODCFId;
    const TResourceString* fODCFCaption;
    Extended fThreshold;
    Extended fFactor;
    TODCFUsed fODCFUsed;
};

class TODCFFluidItem : public TODCFCustomItem {
    Q_OBJECT

public:
    explicit TODCFFluidItem(TODCFFluid aItem);
    ~TODCFFluidItem() override;

    TODCFFluid Item() const { return fItem; }
    Extended DefaultFactor() const override;
    Extended DefaultThreshold() const override;
    TODCFUsed DefaultUsed() const override;

private:
    TODCFFluid fItem;
};

class TODCFTimeItem : public TODCFCustomItem {
    Q_OBJECT
    Q_PROPERTY(long double Threshold READ Threshold WRITE SetThreshold)

public:
    explicit TODCFTimeItem(TODCFTime aItem);
    ~TODCFTimeItem() override;

    TODCFTime Item() const { return fItem; }
    using TODCFCustomItem::Storno;
    void Storno(Extended AFactor, Extended AThreshold) { StornoBoth(AFactor, AThreshold); }
    Extended DefaultFactor() const override;
    Extended DefaultThreshold() const override;
    TODCFUsed DefaultUsed() const override;

private:
    TODCFTime fItem;
};

class TODCFTempItem : public TODCFCustomItem {
    Q_OBJECT
    Q_PROPERTY(long double Threshold READ Threshold WRITE SetThreshold)

public:
    explicit TODCFTempItem(TODCFTemp aItem);
    ~TODCFTempItem() override;

    TODCFTemp Item() const { return fItem; }
    using TODCFCustomItem::Storno;
    void Storno(Extended AFactor, Extended AThreshold) { StornoBoth(AFactor, AThreshold); }
    Extended DefaultFactor() const override;
    Extended DefaultThreshold() const override;
    TODCFUsed DefaultUsed() const override;

private:
    TODCFTemp fItem;
};

using TODCFFluidItems = TEnumArray<TODCFFluid, std::unique_ptr<TODCFFluidItem>>;
using TODCFTimeItems = TEnumArray<TODCFTime, std::unique_ptr<TODCFTimeItem>>;
using TODCFTempItems = TEnumArray<TODCFTemp, std::unique_ptr<TODCFTempItem>>;

// The configuration of the corrections: ten items, the two combination
// methods and the display units of the thresholds. Created with the user's
// defaults (the built-in defaults overlaid with the settings store).
class TODCFSettings : public QObject, public IStreamPersistent {
    Q_OBJECT
    // Written always, so a stream read into an existing object restores them.
    Q_CLASSINFO("nodefault:FluidMethod", "")
    Q_CLASSINFO("nodefault:CombinedMethod", "")
    Q_CLASSINFO("nodefault:TempUnitNo", "")
    Q_CLASSINFO("nodefault:LSS1UnitNo", "")
    Q_CLASSINFO("nodefault:LSS2UnitNo", "")
    Q_PROPERTY(tActValveCalcMethod FluidMethod READ FluidMethod WRITE SetFluidMethod)
    Q_PROPERTY(tActValveCalcMethod CombinedMethod READ CombinedMethod WRITE SetCombinedMethod)
    Q_PROPERTY(int TempUnitNo READ TempUnitNo WRITE SetTempUnitNo)
    Q_PROPERTY(int LSS1UnitNo READ LSS1UnitNo WRITE SetLSS1UnitNo)
    Q_PROPERTY(int LSS2UnitNo READ LSS2UnitNo WRITE SetLSS2UnitNo)

public:
    explicit TODCFSettings(QObject* AOwner = nullptr);
    ~TODCFSettings() override;

    TODCFFluidItem* FluidItem(TODCFFluid Index) const { return fODCFFluidItems[Index].get(); }
    TODCFTimeItem* TimeItem(TODCFTime Index) const { return fODCFTimeItems[Index].get(); }
    TODCFTempItem* TempItem(TODCFTemp Index) const { return fODCFTempItems[Index].get(); }

    tActValveCalcMethod FluidMethod() const { return fFluidMethod; }
    // An ordinal outside the enumeration is ignored.
    void SetFluidMethod(tActValveCalcMethod Value);
    tActValveCalcMethod CombinedMethod() const { return fCombinedMethod; }
    void SetCombinedMethod(tActValveCalcMethod Value);
    int32_t TempUnitNo() const { return fTempUnitNo; }
    void SetTempUnitNo(int32_t Value) { fTempUnitNo = Value; }
    int32_t LSS1UnitNo() const { return fLSS1UnitNo; }
    void SetLSS1UnitNo(int32_t Value) { fLSS1UnitNo = Value; }
    int32_t LSS2UnitNo() const { return fLSS2UnitNo; }
    void SetLSS2UnitNo(int32_t Value) { fLSS2UnitNo = Value; }

    // Default display units, the built-in factors and thresholds and usages.
    void Clear();
    // Methods, standstill units, factors and thresholds; the temperature unit
    // and the usages stay.
    void ApplySettings(const tODCItem& ODCItem);
    void ApplySettings(const TODCFSettings& aODCF);
    // From aODCF, or the built-in defaults for none.
    void RestoreODCFValues(const TODCFSettings* aODCF);
    void RestoreODCFUsed(const TODCFSettings* aODCF);
    // The user's defaults.
    void RestoreDefaultValues();
    void ReadFromRegistry();
    // Only what differs from the built-in defaults stays in the store.
    void WriteToRegistry(TODCFRWType RWType);
    void SaveAsDefault();
    // Only from settings; none (or the object itself) changes nothing.
    void Assign(const TODCFSettings* Source);

    // Into the child tag "ODCFSettings" of ATag; raises "Tag not Assigned!" without a tag.
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag);
    // Nothing without a tag. Otherwise the built-in defaults (the temperature
    // unit stays), then what the child "ODCFSettings" holds.
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag);

    // "ODCFFluidItems", "ODCFTimeItems", "ODCFTempItems".
    void DefineProperties(TFiler& Filer) override;

private:
    void ReadFluidItems(TReader& Reader);
    void ReadTimeItems(TReader& Reader);
    void ReadTempItems(TReader& Reader);
    void WriteFluidItems(TWriter& Writer) const;
    void WriteTimeItems(TWriter& Writer) const;
    void WriteTempItems(TWriter& Writer) const;
    // Every item in the order fluid, time, temperature.
    template <class Fn> void ForEachItem(Fn&& Body) const;

    TODCFFluidItems fODCFFluidItems;
    TODCFTimeItems fODCFTimeItems;
    TODCFTempItems fODCFTempItems;
    tActValveCalcMethod fFluidMethod = avcmSum;
    tActValveCalcMethod fCombinedMethod = avcmProduct;
    int32_t fTempUnitNo = 0;
    int32_t fLSS2UnitNo = 0;
    int32_t fLSS1UnitNo = 0;
};

// The calculator of one valve: from its medium kinds, temperatures,
// standstill time, fail-safe mode and manual factors the single factors, the
// combined factor per torque and the gross torques. Every setter recalculates
// what depends on its input; Recalculate rebuilds all after the settings changed.
class TODCF {
public:
    TODCF();
    ~TODCF();
    TODCF(const TODCF&) = delete;
    TODCF& operator=(const TODCF&) = delete;

    TODCFSettings* Settings() const { return fSettings.get(); }
    // Copies the given settings into the own ones; the caller keeps its object.
    // Nothing is recalculated.
    void SetSettings(const TODCFSettings* Value);

    void Recalculate();
    // All manual factors undefined; nothing is recalculated.
    void ResetManualCorrection();

    bool GetFluidData(TODCFFluid Index) const { return fFluidData[Index]; }
    void SetFluidData(TODCFFluid Index, bool Value);
    // Without Modified the manual factor is cleared.
    void SetManualFluidCorrection(Extended Value, bool Modified, TODCFFluid Index);
    void SetManualTimeCorrection(Extended Value, bool Modified);
    // One manual factor for both temperature items.
    void SetManualTempCorrection(Extended Value, bool Modified);
    Extended LongStandStillTime() const { return fLongStandStillTime; }
    // In the base unit of qTimeMon.
    void SetLongStandStillTime(Extended Value);
    Extended TMin() const { return fTMin; }
    Extended TMax() const { return fTMax; }
    void SetTMin(Extended Value);
    void SetTMax(Extended Value);
    teFailSafe FailSafe() const { return fFailSafe; }
    void SetFailSafe(teFailSafe Value);
    Extended GetNetValue(TTorqueSet Index) const { return fNetValues[Index]; }
    void SetNetValue(TTorqueSet Index, Extended Value);

    Extended GetODCFFluidFactor(TODCFFluid Index) const { return fODCFFuildFactors[Index]; }
    Extended GetODCFTempFactor(TODCFTemp Index) const { return fODCFTempFactors[Index]; }
    Extended GetODCFTimeFactor() const { return fODCFTimeFactor; }
    // Never undefined once calculated (1 without any factor).
    Extended GetODCFactor(TTorqueSet Index) const { return fODCFactors[Index]; }
    // Undefined whenever the net torque is.
    Extended GetGrossValue(TTorqueSet Index) const { return fGrossValues[Index]; }

protected:
    // Each ends with the combined factors, which end with the gross torques.
    void RecalculateFluidODCF();
    void RecalculateTempODCF();
    void RecalculateTimeODCF();
    void RecalculateCombined();
    void RecalculateGrossValues();

private:
    void ComputeFluidFactors();
    void ComputeTempFactors();
    void ComputeTimeFactor();

    std::unique_ptr<TODCFSettings> fSettings;
    tODCValueItem fManualCorrection;
    teFailSafe fFailSafe = fsUndef;
    Extended fLongStandStillTime = 0;
    Extended fTMin = 0;
    Extended fTMax = 0;
    TEnumArray<TODCFFluid, bool> fFluidData{};
    Extended fODCFTimeFactor;
    TEnumArray<TODCFTemp, Extended> fODCFTempFactors;
    TEnumArray<TODCFFluid, Extended> fODCFFuildFactors;
    TODCFactors fODCFactors;
    TODCValues fNetValues;
    TODCValues fGrossValues;
};

// The parameter that carries a calculation's correction settings through the
// calculation and its file. A target shows and edits its source's settings.
class TODCFInputParameter : public TInputParameter {
    Q_OBJECT
    Q_PROPERTY(TODCFSettings* ODCFDescription READ GetODCFDescription WRITE SetODCFDescription)

public:
    explicit TODCFInputParameter(QObject* AOwner = nullptr);
    TODCFInputParameter(QObject* AOwner, TQuantity Quantity);
    ~TODCFInputParameter() override;

    static const TClassInfo* ClassInfo();

    // The source's for a target, else the data source's for a data target,
    // else the own settings.
    virtual TODCFSettings* GetODCFDescription() const;
    // Copies Value into the settings (a target's go to its source); the
    // caller keeps its object.
    virtual void SetODCFDescription(TODCFSettings* Value);

    void Assign(const QObject* Source) override;
    // The inherited Storno, then the user's default settings.
    void Storno() override;
    // The parameter's attributes, then the settings at "ODCFDescription" /
    // "ODCFSettings" below ATag.
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;

private:
    TODCFSettings* fODCFDescription;
};

namespace uODCF {

// Settings store section of the user's defaults.
QString RegistrySection();
// The built-in defaults of factors, thresholds and methods.
const tODCItem& DefaultODCItem();

// The usage text: one character per torque in the order of TTorqueSet.
QString UsedToString(const TODCFUsed& Used);
// Reads Text over Current: an entry the text does not give (too short, or a
// character other than "0", "1", "c", "o") keeps its current usage.
TODCFUsed UsedOfString(const QString& Text, const TODCFUsed& Current);
// Whether a usage applies to a valve of that fail-safe mode.
bool Applies(TODCFApply Used, teFailSafe FailSafe);
// Accumulates X into A: undefined X leaves A, undefined A takes X; else the
// larger, A + (X - 1) or the product by the method.
Extended Combine(Extended A, tActValveCalcMethod Method, Extended X);

// Translated captions of the kinds and the usages, and the torques' short names.
QString ODCFTypeCaption(TODCFType Type);
QString ODCFApplyCaption(TODCFApply Apply);
QString TorqueSetName(TTorqueSet Torque);

} // namespace uODCF
