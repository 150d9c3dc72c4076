// The valve record document: one record of the valve database with its
// curves, shown, edited and checked by the valve editor and the valve
// selection windows with the ordinary controls. It loads the record from the
// valve description of its valve-type switch, keeps one series of measured
// points per curve kind, and writes the edited record with its curves and
// points into the valve database as a new row. It has no calculation file
// of its own.
#pragma once

#include "base/rtl/Extended.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/PointSeries.h"

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>

class TCalcItem;
class TCalcListSwitch;
class TCalcMessageContainer;
class TCalcRelevantString;
class TCalcSwitch;
class TDataListSwitch;
class TDataMultiSwitch;
class TDNVDataListSwitch;
class TInputParameter;
class TMCMaValve;
class tCustomFunctionDescription;
class tValveDescription;
enum teCurveTypeIds : uint8_t;
enum teVMs : uint8_t;

Q_MOC_INCLUDE("modules/controlvalves/MCMaValve.h")

class TSCMaValve : public TSuperCalcModule {
    Q_OBJECT
#define AV_ITEM(Name, DocName, Kind, ...)                                                          \
    Q_PROPERTY(AV_CLASS_##Kind* DocName READ Get##DocName WRITE Set##DocName)
#include "modules/controlvalves/MCMaValveItems.h"
#undef AV_ITEM

public:
    // The main module, the point series and the message container; then
    // Init, which leaves the document reset (and inactive until switched on).
    Q_INVOKABLE explicit TSCMaValve(QObject* AOwner = nullptr);
    ~TSCMaValve() override;

    QString GetModuleId() const override;
    QString ModuleDescription() const override;
    QString FileExtension() const override;
    QString Fq4FileName() const override;

    void Init() override;
    // Also the curve lists emptied and the sound values of a new record.
    void Storno() override;

    virtual TMCMaValve* GetMainCalcModuleaValve() const;
    // Creates the main module.
    virtual void CreateCalcItems();
    // Hooks of derived documents: before a record is written, and after it
    // was written with NewValveId (the edited row was ValveId).
    virtual void SetCustomValues() {}
    virtual void InsertCustomInDB(int32_t NewValveId, int32_t SeriesId, bool CopyMode,
                                  int32_t ValveId);

    teVMs GetVMByName(const QString& Name) const;
    QString GetNameByVM(teVMs Kind) const;
    // The measured points of a curve kind (vmUndef included); never null.
    TPointSeries* GetPointSeries(teVMs Kind) const;
    // Replaces the points of a curve kind by a copy of Value.
    void SetPointSeries(teVMs Kind, const TPointSeries& Value);

    // Maker mode: the record is written as one of the release ("F"); the
    // references Ref1 and Ref2 are in use only then.
    bool GetParKelvo() const {
        return fParKelvo;
    }
    void SetParKelvo(bool Value);
    bool GetOrigin() const {
        return fOrigin;
    }
    void SetOrigin(bool Value) {
        fOrigin = Value;
    }

    // ---- The valve database ----
    // Loads the record from the valve description of the valve-type switch.
    // The caller opens the set-values bracket; this closes it, also on failure.
    void SetDataByValveDescription();
    // Writes the record with its curves and points into the valve database
    // as a new row of the current series and, unless CopyMode, deletes the
    // edited row ValveId. False, with a warning and nothing written, for a
    // low-noise design together with sound curves, or when the series has a
    // valve with these key values already. Runs with the start-up number format.
    bool InsertInDB(int32_t ValveId, bool CopyMode, int32_t SeriesTrimType);
    // The id of a curve row equal to Function in the current series, which
    // it updates, else of a new row with the measured points of Kind.
    int32_t InsertInCurve(const tCustomFunctionDescription& Function, teCurveTypeIds CurveType,
                          teVMs Kind);
    // The filter of the valves of series SID with these key values; a null
    // variant asks for an empty field. PNId and TrimType take no part.
    static QString ValveFilter(int32_t SID, const QVariant& Kvs, const QVariant& Cvs,
                               const QVariant& DNId, const QVariant& DNInletID,
                               const QVariant& DNBodyId, const QVariant& PNId,
                               const QVariant& CharTypeId, const QVariant& SndDN,
                               const QVariant& Seat, const QVariant& TrimType);
    // -1 for no valve of the filter, the VALVEID of a single one, 0 for more.
    // The valve table keeps its filter and position.
    int32_t GetOldValveId(int32_t SID, const QVariant& Kvs, const QVariant& Cvs,
                          const QVariant& DNId, const QVariant& DNInletID, const QVariant& DNBodyId,
                          const QVariant& PNId, const QVariant& CharTypeId, const QVariant& SndDN,
                          const QVariant& Seat, const QVariant& TrimType);
    // The NominalDiameterId of the first size whose DN or inch name is Name
    // (ignoring case), with its DNValue in Value (null when none); -1 for an
    // empty or unknown name. StandardId takes no part.
    int32_t GetDNIdByName(const QString& Name, int32_t StandardId, QVariant& Value);
    // The PressureClassID of the first rating named Name; -1 for none.
    int32_t GetPNIdByName(const QString& Name, int32_t StandardId, QVariant& Value);
    // The record's trim code, null when it has none or it is the series' own.
    void GetTrimTypeNo(int32_t SeriesTrimType, QVariant& Result) const;

#define AV_ITEM(Name, DocName, Kind, ...)                                                          \
    AV_CLASS_##Kind* Get##DocName() const;                                                         \
    void Set##DocName(AV_CLASS_##Kind* Value);
#include "modules/controlvalves/MCMaValveItems.h"
#undef AV_ITEM

private:
    TMCMaValve* FMCMaValve1 = nullptr;
    TCalcMessageContainer* FCalcMessageContainer1 = nullptr;
    // Filled and read by the valve editor through GetPointSeries.
    mutable std::array<TPointSeries, 14> fPointSeries;
    bool fParKelvo = false;
    bool fOrigin = false;
};
