// One rupture disc of the rupture-disc database as the modules see it: a
// self-contained copy of the disc record (identity, series data, the disc in
// its material and the series' manufacturing design ranges and burst
// tolerances), filled by LocateRD and kept in calculation files, and the
// switch that carries it as a module's disc item.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Extended.h"
#include "base/rtl/ResourceString.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"

#include <QChar>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TFQFile;
class TQorBinaryTag;
struct TClassInfo;

// The bounds shared by both kinds of condition: a pressure range and a size
// range (undefined: no bound), each end inclusive or not, and the
// condition's text as the database states it.
struct tRDConditionBounds {
    Extended pMin = MathUtil::NA();
    Extended pMax = MathUtil::NA();
    Extended SMin = MathUtil::NA();
    Extended SMax = MathUtil::NA();
    bool EpMin = false;
    bool EpMax = false;
    bool ESMin = false;
    bool ESMax = false;
    QString CondStr;

    friend bool operator==(const tRDConditionBounds&, const tRDConditionBounds&) = default;
};

// One condition of a manufacturing design range: the negative and positive
// range, in per cent when ProcRange, else as pressures.
struct tRDRangeCondition : tRDConditionBounds {
    Extended MinusRange = MathUtil::NA();
    Extended PlusRange = MathUtil::NA();
    bool ProcRange = true;

    friend bool operator==(const tRDRangeCondition&, const tRDRangeCondition&) = default;
};

// One condition of a burst tolerance, in per cent when ProcTolerance, else
// as a pressure.
struct tRDToleranceCondition : tRDConditionBounds {
    Extended Tolerance = MathUtil::NA();
    bool ProcTolerance = true;

    friend bool operator==(const tRDToleranceCondition&, const tRDToleranceCondition&) = default;
};

// A group of conditions; a list of groups. The groups and conditions are
// owned by the record.
using tRDRangeGroup = std::vector<std::unique_ptr<tRDRangeCondition>>;
using tRDRangesList = std::vector<tRDRangeGroup>;
using tRDToleranceGroup = std::vector<std::unique_ptr<tRDToleranceCondition>>;
using tRDTolerancesList = std::vector<tRDToleranceGroup>;

#define FQ_RD_VALUE(Type, Name)                                                                    \
public:                                                                                            \
    Type Get##Name() const {                                                                       \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(Type Value) {                                                                   \
        f##Name = Value;                                                                           \
    }                                                                                              \
                                                                                                   \
protected:                                                                                         \
    Type f##Name

// One rupture disc: a copy of its database record that needs the database no
// more, so that a calculation reopens with the disc it was made with. Units
// as the database states them: bar, °C, mm, mm², per cent. A new record is
// not cleared: numbers 0, texts empty, flags false, ids 0 until Clear.
class tRDDescription : public QObject, public IStreamPersistent {
    Q_OBJECT
    Q_PROPERTY(QString Manufacturer READ GetManufacturer WRITE SetManufacturer)
    Q_PROPERTY(QString Series READ GetSeries WRITE SetSeries)
    Q_PROPERTY(QString RDName READ GetRDName WRITE SetRDName)
    Q_PROPERTY(QString Material READ GetMaterial WRITE SetMaterial)
    Q_PROPERTY(int StandardId READ GetStandardId WRITE SetStandardId)
    Q_PROPERTY(int PressureUnit READ GetPressureUnit WRITE SetPressureUnit)
    Q_PROPERTY(int SizeUnit READ GetSizeUnit WRITE SetSizeUnit)
    Q_PROPERTY(int TemperatureUnit READ GetTemperatureUnit WRITE SetTemperatureUnit)
    Q_PROPERTY(long double DN READ GetDN WRITE SetDN)
    Q_PROPERTY(long double AnsiDN READ GetAnsiDN WRITE SetAnsiDN)
    Q_PROPERTY(QString PipeClass READ GetPipeClass WRITE SetPipeClass)
    Q_PROPERTY(QString DNText READ GetDNText WRITE SetDNText)
    Q_PROPERTY(QString ANSIText READ GetANSIText WRITE SetANSIText)
    Q_PROPERTY(QString SndDN READ GetSndDN WRITE SetSndDN)
    Q_PROPERTY(double Modified READ GetModified WRITE SetModified)
    Q_PROPERTY(QChar KelvoFlag READ GetKelvoFlag WRITE SetKelvoFlag)
    Q_PROPERTY(QString Info READ GetInfo WRITE SetInfo)
    Q_PROPERTY(QString InfoE READ GetInfoE WRITE SetInfoE)
    Q_PROPERTY(int RDID READ GetRDID WRITE SetRDID)
    Q_PROPERTY(int SeriesID READ GetSeriesID WRITE SetSeriesID)
    Q_PROPERTY(int ManufacturerID READ GetManufacturerID WRITE SetManufacturerID)
    Q_PROPERTY(int MaterialID READ GetMaterialID WRITE SetMaterialID)
    Q_PROPERTY(bool RDFound READ GetRDFound WRITE SetRDFound)
    Q_PROPERTY(long double tMax READ GettMax WRITE SettMax)
    Q_PROPERTY(long double pMax READ GetpMax WRITE SetpMax)
    Q_PROPERTY(long double pMin READ GetpMin WRITE SetpMin)
    Q_PROPERTY(long double MNFA READ GetMNFA WRITE SetMNFA)
    Q_PROPERTY(int TempDepID READ GetTempDepID WRITE SetTempDepID)
    Q_PROPERTY(bool Liquid READ GetLiquid WRITE SetLiquid)
    Q_PROPERTY(bool Gas READ GetGas WRITE SetGas)
    Q_PROPERTY(bool VacuumResistant READ GetVacuumResistant WRITE SetVacuumResistant)
    Q_PROPERTY(bool Pulsating READ GetPulsating WRITE SetPulsating)
    Q_PROPERTY(bool NonFragmenting READ GetNonFragmenting WRITE SetNonFragmenting)
    Q_PROPERTY(bool Sanitary READ GetSanitary WRITE SetSanitary)
    Q_PROPERTY(long double OperatingRatio READ GetOperatingRatio WRITE SetOperatingRatio)
    Q_PROPERTY(long double KrG READ GetKrG WRITE SetKrG)
    Q_PROPERTY(long double KrL READ GetKrL WRITE SetKrL)
    Q_PROPERTY(long double KdG READ GetKdG WRITE SetKdG)
    Q_PROPERTY(long double KdL READ GetKdL WRITE SetKdL)
    Q_PROPERTY(int APIRDType READ GetAPIRDTypeOrdinal WRITE SetAPIRDTypeOrdinal)
    Q_PROPERTY(int ISORDType READ GetISORDTypeOrdinal WRITE SetISORDTypeOrdinal)

public:
    Q_INVOKABLE explicit tRDDescription(QObject* AOwner = nullptr);
    ~tRDDescription() override;

    // No disc: empty texts, undefined numbers, unit codes 0, KelvoFlag "U",
    // Modified now, TempDepID -1, flags false, the first disc types. The four
    // database ids and the condition lists stay.
    void Clear();
    // Frees every group and condition of both lists.
    void ClearAndFree();
    void ClearAndFreeRanges();
    void ClearAndFreeTolerances();
    // Appends the condition to the last group, after opening a new group
    // when NewGroup; null (nothing added) when there is no group.
    tRDRangeCondition* AddRangeCondition(bool NewGroup, Extended MinusRange, Extended PlusRange,
                                         Extended pMin, Extended pMax, Extended SMin, Extended SMax,
                                         bool ProcRange, bool EpMin, bool EpMax, bool ESMin,
                                         bool ESMax, const QString& CondStr);
    tRDToleranceCondition* AddToleranceCondition(bool NewGroup, Extended Tolerance, Extended pMin,
                                                 Extended pMax, Extended SMin, Extended SMax,
                                                 bool ProcTolerance, bool EpMin, bool EpMax,
                                                 bool ESMin, bool ESMax, const QString& CondStr);
    // Everything but the four database ids; groups without conditions are
    // not copied. A source that is no rupture-disc record changes nothing.
    virtual void Assign(const QObject* Source);
    // Fills the record from the rupture-disc database under its write lock.
    // The given names stay whatever the lookup finds. A manufacturer or
    // series that is not found leaves the series data; a disc that is not
    // found leaves the series data and both lists; a material the disc is
    // not offered in leaves no material values. A failure leaves the disc
    // not found and reaches the caller. Confirmation takes no part.
    void LocateRD(int32_t AManufacturerId, int32_t ASeriesId, int32_t ARDId, int32_t AMatID,
                  const QString& AManufacturer, const QString& ASeries, const QString& ARuptureDisc,
                  const QString& AMaterial, bool Confirmation);
    void Storno() {}
    QString BuildRDName() const { return {}; }

    // Calculation-file form; saving without a tag raises "Tag not Assigned!".
    // Reading keeps a value whose attribute is missing and rebuilds both
    // lists from the tags that are there.
    virtual void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag);
    virtual void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag);
    // Component streams: the lists as "RangesList" and "TolerancesList".
    void DefineProperties(TFiler& Filer) override;

    const tRDRangesList& RangesList() const { return fRangesList; }
    const tRDTolerancesList& TolerancesList() const { return fTolerancesList; }

    tAPIRDType GetAPIRDType() const { return fAPIRDType; }
    void SetAPIRDType(tAPIRDType Value) { fAPIRDType = Value; }
    tISORDType GetISORDType() const { return fISORDType; }
    void SetISORDType(tISORDType Value) { fISORDType = Value; }
    // The types as their ordinals; one beyond the type's range is the first type.
    int GetAPIRDTypeOrdinal() const { return fAPIRDType; }
    void SetAPIRDTypeOrdinal(int Value);
    int GetISORDTypeOrdinal() const { return fISORDType; }
    void SetISORDTypeOrdinal(int Value);

    FQ_RD_VALUE(QString, Manufacturer);
    FQ_RD_VALUE(QString, Series);
    FQ_RD_VALUE(QString, RDName);
    FQ_RD_VALUE(QString, Material);
    // Standard of the series (1 DIN, 2 ANSI, 3 both) and its unit codes.
    FQ_RD_VALUE(int32_t, StandardId) = 0;
    FQ_RD_VALUE(int32_t, PressureUnit) = 0;
    FQ_RD_VALUE(int32_t, SizeUnit) = 0;
    FQ_RD_VALUE(int32_t, TemperatureUnit) = 0;
    // Nominal size in mm.
    FQ_RD_VALUE(Extended, DN) = 0;
    FQ_RD_VALUE(Extended, AnsiDN) = 0;
    // Name of the series' standard.
    FQ_RD_VALUE(QString, PipeClass);
    FQ_RD_VALUE(QString, DNText);
    FQ_RD_VALUE(QString, ANSIText);
    // The disc's type designation.
    FQ_RD_VALUE(QString, SndDN);
    FQ_RD_VALUE(TDateTime, Modified) = 0;
    // "U" marks a record the user entered.
    FQ_RD_VALUE(QChar, KelvoFlag) = QChar(0);
    FQ_RD_VALUE(QString, Info);
    FQ_RD_VALUE(QString, InfoE);
    FQ_RD_VALUE(int32_t, RDID) = 0;
    FQ_RD_VALUE(int32_t, SeriesID) = 0;
    FQ_RD_VALUE(int32_t, ManufacturerID) = 0;
    FQ_RD_VALUE(int32_t, MaterialID) = 0;
    FQ_RD_VALUE(bool, RDFound) = false;
    // The disc in its material: temperature limit (°C), burst pressures
    // offered (bar), minimum net flow area (mm²), temperature-dependence
    // class (an index of the engine's materials, -1 none).
    FQ_RD_VALUE(Extended, tMax) = 0;
    FQ_RD_VALUE(Extended, pMax) = 0;
    FQ_RD_VALUE(Extended, pMin) = 0;
    FQ_RD_VALUE(Extended, MNFA) = 0;
    FQ_RD_VALUE(int32_t, TempDepID) = 0;
    FQ_RD_VALUE(bool, Liquid) = false;
    FQ_RD_VALUE(bool, Gas) = false;
    FQ_RD_VALUE(bool, VacuumResistant) = false;
    FQ_RD_VALUE(bool, Pulsating) = false;
    FQ_RD_VALUE(bool, NonFragmenting) = false;
    FQ_RD_VALUE(bool, Sanitary) = false;
    // Largest operating ratio (%), flow resistances and discharge coefficients.
    FQ_RD_VALUE(Extended, OperatingRatio) = 0;
    FQ_RD_VALUE(Extended, KrG) = 0;
    FQ_RD_VALUE(Extended, KrL) = 0;
    FQ_RD_VALUE(Extended, KdG) = 0;
    FQ_RD_VALUE(Extended, KdL) = 0;

private:
    friend struct TRDDescriptionFileForm;

    // The steps of LocateRD, under its lock.
    void ReadSeries();
    void ReadConditions(int32_t ASeriesId);
    void ReadDisc();
    void ReadMaterial(int32_t ARDId, int32_t AMatID);
    void ReadRangesList(TReader& Reader);
    void WriteRangesList(TWriter& Writer) const;
    void ReadTolerancesList(TReader& Reader);
    void WriteTolerancesList(TWriter& Writer) const;

    tAPIRDType fAPIRDType = APIrdtFAM;
    tISORDType fISORDType = ISOrdtF;
    tRDRangesList fRangesList;
    tRDTolerancesList fTolerancesList;
};

#undef FQ_RD_VALUE

namespace UDBRuptureDiscInterface {

extern const TResourceString rsRangesFormatError;
extern const TResourceString rsTolerancesFormatError;

} // namespace UDBRuptureDiscInterface

// The disc item of the rupture-disc modules: a database list switch that
// owns the record of the chosen disc and keeps it in calculation files. A
// linked switch answers with its source's record.
class TRDDataMultiSwitch : public TDataListSwitch {
    Q_OBJECT
    Q_PROPERTY(tRDDescription* RDDescription READ GetRDDescription)
    Q_PROPERTY(int SwitchIndex READ GetSwitchStatus WRITE SetSwitchStatus)
    Q_CLASSINFO("owned:RDDescription", "")

public:
    explicit TRDDataMultiSwitch(QObject* AOwner = nullptr);
    ~TRDDataMultiSwitch() override;

    static const TClassInfo* ClassInfo();

    // The source's record for a link target, the data source's for a data
    // target, else the own one.
    virtual tRDDescription* GetRDDescription() const;
    // A link target hands Value to its source; otherwise the switch uses
    // Value from now on without owning it. Null, or the given record's end,
    // brings back the own record.
    virtual void SetRDDescription(tRDDescription* Value);
    // The record's disc was found in the database.
    virtual bool GetFromDataBase() const;
    bool FromDatabase() const { return GetFromDataBase(); }

    // From a calculation item: the record loses its disc, the inherited
    // values are taken and another disc switch's record is copied.
    void Assign(const QObject* Source) override;
    // The inherited reset, then the record's Clear.
    void Storno() override;
    // The inherited attributes, "SwitchIndex", then the record in the child
    // tag "RDDescription". Reading without a tag changes nothing, without
    // the child tag the record stays; a record that fails to read leaves
    // the switch as far as it was read.
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;

private:
    std::unique_ptr<tRDDescription> fOwnRDDescription;
    // A record handed in by SetRDDescription, not owned.
    QPointer<tRDDescription> fRDDescription;
};
