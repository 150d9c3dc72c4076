// The safety-valve entry document: one valve of the safety-valve database
// while the database editor enters, changes or copies it. It checks the
// entries like a calculation, keeps the measured points of each curve kind
// and writes the valve with its curves and points into the database, in
// place of the valve it was opened from. It has no calculation file.
#pragma once

#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/PointSeries.h"
#include "modules/safetyvalves/MCMaSValve.h"

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>

class TCalcMessageContainer;

namespace SCMaSValve {

// The curve kinds of the safety-valve database's curve table.
enum teCurveTypeIds : uint8_t {
    ctUndef,
    ctGasSound,
    ctLiqSound,
    ctZy,
    ctFl2,
    ctXt,
    ctFd,
    ctValve,
    ctStress,
    ctGasAlphaP,
    ctLiqAlphaH,
    ctGasAlphaH,
    ctLiqAlphaP
};

// The curve type a curve kind is stored with; ctUndef for aw2Undef.
teCurveTypeIds CurveTypeOf(teAWs2 Kind);

} // namespace SCMaSValve

class TSCMaSValve : public TSuperCalcModule {
    Q_OBJECT
#define SE_ITEM(Name, Kind, ...) Q_PROPERTY(SE_CLASS_##Kind* Name READ Get##Name WRITE Set##Name)
#include "modules/safetyvalves/MCMaSValveItems.h"
#undef SE_ITEM

public:
    // The main module, the point series and the message container; then
    // Init, which leaves the document reset.
    Q_INVOKABLE explicit TSCMaSValve(QObject* AOwner = nullptr);
    ~TSCMaSValve() override;

    QString GetModuleId() const override;
    QString ModuleDescription() const override;
    QString FileExtension() const override;

    void Init() override;
    // Also both curve lists emptied.
    void Storno() override;

    TMCMaSValve* GetMainCalcModuleaSValve() const;

    teAWs2 GetAW2ByName(const QString& Name) const;
    QString GetNameByAW2(teAWs2 Kind) const;
    // The measured points of a curve kind (aw2Undef included); never null.
    TPointSeries* GetPointSeries(teAWs2 Kind) const;
    // Replaces the points of a curve kind by a copy of Value.
    void SetPointSeries(teAWs2 Kind, const TPointSeries& Value);

    // Maker mode: new records are the maker's (empty Flag), not the user's.
    bool GetParKelvo() const {
        return fParKelvo;
    }
    void SetParKelvo(bool Value) {
        fParKelvo = Value;
    }

    // ---- The safety-valve database ----
    // Writes the valve with its curves and the points of new curves as a new
    // row of the current series of SIVSerie (sizes and classes within the
    // current standard of FluvonStandard) and, unless CopyMode, deletes the
    // valve ValveId with the curves no other valve uses. False, with a
    // warning and nothing written, when the series has another valve with
    // these key values (or any, in copy mode). A database error undoes
    // everything this call wrote and passes on.
    bool InsertInDB(int32_t ValveId, bool CopyMode);
    // The id of the curve row of the current series equal to Description,
    // which is reused unchanged, else of a new row with the measured points
    // of Kind. The search ignores the table's filter.
    int32_t InsertInCurve(const tCustomFunctionDescription& Description, int32_t CurveTypeID,
                          const QString& Curvename, teAWs2 Kind);
    // The filter of the valves of series SID with these key values; a null
    // variant asks for an empty field.
    static QString ValveFilter(int32_t SID, const QVariant& A0, const QVariant& DN1ID,
                               const QVariant& DN2ID, const QVariant& TypeNo);
    // Whether a valve of the filter exists among all valves, whatever SIVValve
    // is filtered on; its id goes to ValveAlreadyExistsValveID. SIVValve stays
    // on its current valve.
    bool ValveAlreadyExists(int32_t SID, const QVariant& A0, const QVariant& DN1ID,
                            const QVariant& DN2ID, const QVariant& TypeNo);
    int32_t ValveAlreadyExistsValveID() const {
        return fValveAlreadyExistsValveID;
    }
    // The NominalDiameterId of the size named Name within the standard, its
    // DNValue in Value; -1 and null when there is none. SIVDNTable keeps its
    // filter.
    int32_t GetDNIdByName(const QString& Name, int32_t StandardId, QVariant& Value);
    // The same for the pressure classes of SIVPNTable.
    int32_t GetPNIdByName(const QString& Name, int32_t StandardId, QVariant& Value);
    // Appends "(Part)" to MyYRKFilter, joined by " and ".
    void AddToMyYRKFilter(const QString& Part);
    const QString& MyYRKFilter() const {
        return fMyYRKFilter;
    }

#define SE_ITEM(Name, Kind, ...)                                                                   \
    SE_CLASS_##Kind* Get##Name() const {                                                           \
        return FMCMaSValve1->Name();                                                               \
    }                                                                                              \
    void Set##Name(SE_CLASS_##Kind* Value) {                                                       \
        FMCMaSValve1->Set##Name(Value);                                                            \
    }
#include "modules/safetyvalves/MCMaSValveItems.h"
#undef SE_ITEM

private:
    bool DoInsertInDB(int32_t ValveId, bool CopyMode);

    TMCMaSValve* FMCMaSValve1 = nullptr;
    TCalcMessageContainer* FCalcMessageContainer1 = nullptr;
    mutable std::array<TPointSeries, aw2pGas + 1> fPointSeries;
    QString fMyYRKFilter;
    int32_t fValveAlreadyExistsValveID = -1;
    bool fParKelvo = false;
};
