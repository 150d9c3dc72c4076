// The material of a calculation after EN 13480 and the switch that selects
// it. The description holds the identity, record and group data of one
// material of the materials database and derives its values for the
// current wall thickness, temperature, service time and pressure rating.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQConst.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Extended.h"
#include "core/document/CalcSet.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "modulebase/uPressureRating.h"

#include <QChar>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

struct TClassInfo;

// Each derived value is computed on its first use after a change of one of
// its inputs and kept, with a flag that tells whether it was estimated. So
// far the values come from what the material and group records hold; a
// value that needs the material's value tables or group polynomials is
// undefined and flagged. Temperatures in °C, pressures absolute in bar,
// strengths and moduli in N/mm², thicknesses in mm, times in hours.
class tEN13480Description {
public:
    // Property types of the material value tables.
    static constexpr int32_t cFirstPropType = 11;
    static constexpr int32_t cLastPropType = 20;
    // The table of the allowable stress.
    static constexpr int32_t cStMaxPropType = 20;

    // Indexes of the inputs and the derived values in the validity set.
    enum TValueIndex : int32_t {
        viMatNo = 1,
        viE = 2,
        viT = 3,
        viH = 4,
        viRhot = 5,
        viBeta20t = 6,
        viCpt = 7,
        viEt = 8,
        viLambdat = 9,
        viCf = 10,
        viRm = 11,
        viRp02 = 12,
        viRp10 = 13,
        viSRt = 14,
        viAl = 15,
        viAt = 16,
        viRp02_20 = 17,
        viRp10_20 = 18,
        viRm_20 = 19,
        viSRt_20 = 20,
        viSteelType = 21,
        viEt_20 = 22,
        viStMax = 23,
        viTWMatClass = 24,
        viPMaxPN = 25,
        viPNValue = 26,
        viPipeClass = 27,
        viPNClass = 28,
        viRpSrtt = 29
    };

    tEN13480Description();
    virtual ~tEN13480Description();
    tEN13480Description(const tEN13480Description&) = delete;
    tEN13480Description& operator=(const tEN13480Description&) = delete;

    // -1: no material. Another number invalidates every derived value.
    int32_t GetMatNo() const { return fMatNo; }
    void SetMatNo(int32_t Value);
    bool GetMaterialFound() const { return fMatNo >= 0; }
    // The material's table of a property type holds rows; false outside the types.
    bool GetMatValueOk(int32_t PropType) const;
    void SetMatValueOk(int32_t PropType, bool Value);

    // Under the write lock of the materials database: finds the material by
    // AMatDinNo (when not empty) or aMatName and loads its record and group
    // data, after which every value is derived anew (RefreshValues has
    // nothing more to read). A material known only under an old designation of the
    // general material tables returns true with aOldMatName set and loads
    // nothing. Otherwise, with ClearValues, the description forgets its
    // material. Confirmation has no effect.
    virtual bool LocateMaterial(QString& AMatDinNo, QString& aMatName, QString& aOldMatName,
                                bool Confirmation, bool ClearValues, bool RefreshValues);

    // The conditions; a value equal to the stored one in the comparison
    // precision invalidates nothing. The getters give the values the
    // derivations use: e 0, t 20 °C and h 200 000 h in place of undefined.
    Extended Gete() const;
    void SetE(Extended Value);
    Extended Getft() const;
    void SetT(Extended Value);
    Extended Geth() const;
    void SetH(Extended Value);
    Extended GetPNValue() const { return fPNValue; }
    void SetPNValue(Extended Value);
    tPipeClass GetPipeClass() const { return fPipeClass; }
    void SetPipeClass(tPipeClass Value);
    teStdClasses GetPNClass() const { return fPNClass; }
    void SetPNClass(teStdClasses Value);

    // Derived values and their estimation flags.
    Extended GetRhot() { return Value(viRhot); }
    bool GetRhotApprox() { return Approx(viRhot); }
    // The mean linear expansion coefficient from 20 °C to t, in 1/K.
    Extended GetBeta20t() { return Value(viBeta20t); }
    bool GetBeta20tApprox() { return Approx(viBeta20t); }
    Extended GetCpt() { return Value(viCpt); }
    bool GetCptApprox() { return Approx(viCpt); }
    Extended GetEt() { return Value(viEt); }
    bool GetEtApprox() { return Approx(viEt); }
    Extended GetLambdat() { return Value(viLambdat); }
    bool GetLambdatApprox() { return Approx(viLambdat); }
    // The sound velocity in the material, m/s.
    Extended GetCf() { return Value(viCf); }
    bool GetCfApprox() { return Approx(viCf); }
    Extended GetRm() { return Value(viRm); }
    bool GetRmApprox() { return Approx(viRm); }
    Extended GetRp02() { return Value(viRp02); }
    bool GetRp02Approx() { return Approx(viRp02); }
    Extended GetRp10() { return Value(viRp10); }
    bool GetRp10Approx() { return Approx(viRp10); }
    Extended GetSRt() { return Value(viSRt); }
    bool GetSRtApprox() { return Approx(viSRt); }
    // Elongation at fracture, longitudinal and transverse, in %.
    Extended GetAl() { return Value(viAl); }
    bool GetAlApprox() { return Approx(viAl); }
    Extended GetAt() { return Value(viAt); }
    bool GetAtApprox() { return Approx(viAt); }
    Extended GetRp02_20() { return Value(viRp02_20); }
    bool GetRp02_20Approx() { return Approx(viRp02_20); }
    Extended GetRp10_20() { return Value(viRp10_20); }
    bool GetRp10_20Approx() { return Approx(viRp10_20); }
    Extended GetRm_20() { return Value(viRm_20); }
    bool GetRm_20Approx() { return Approx(viRm_20); }
    Extended GetSRt_20() { return Value(viSRt_20); }
    bool GetSRt_20Approx() { return Approx(viSRt_20); }
    Extended GetEt_20() { return Value(viEt_20); }
    bool GetEt_20Approx() { return Approx(viEt_20); }
    Extended GetStMax() { return Value(viStMax); }
    bool GetStMaxApprox() { return Approx(viStMax); }
    // The permitted pressure of the PN stage or pressure class at t.
    Extended GetpMaxPN() { return Value(viPMaxPN); }
    bool GetpMaxPNApprox() { return Approx(viPMaxPN); }
    Extended GetRpSrtt() { return Value(viRpSrtt); }
    bool GetRpSrttApprox() { return Approx(viRpSrtt); }
    // From the group name's leading number; stCastSteel is never given.
    teSteelType GetSteelType() const;
    tTWMatClass GetTWMatClass() const;

    // The 0.2 % proof strength must be used instead of the allowable stress:
    // Rp02 is available, the material was found and has no stress table.
    bool ForceRp02(Extended Rp02) const;

    // The material and group data. Setting one recalculates the derived values.
    const QString& MatDinNo() const { return fMatDinNo; }
    void SetMatDinNo(const QString& Value) { fMatDinNo = Value; }
    const QString& MatName() const { return fMatName; }
    void SetMatName(const QString& Value) { fMatName = Value; }
    // The largest wall thickness of the elongation values, mm.
    Extended MatSmax() const { return fMatSmax; }
    void SetMatSmax(Extended Value) { SetMatData(fMatSmax, Value); }
    // The density at 20 °C, kg/m³.
    Extended Matrho20() const { return fMatrho20; }
    void SetMatrho20(Extended Value) { SetMatData(fMatrho20, Value); }
    Extended MatAt() const { return fMatAt; }
    void SetMatAt(Extended Value) { SetMatData(fMatAt, Value); }
    Extended MatAl() const { return fMatAl; }
    void SetMatAl(Extended Value) { SetMatData(fMatAl, Value); }
    Extended MatCf() const { return fMatCf; }
    void SetMatCf(Extended Value) { SetMatData(fMatCf, Value); }
    // "U" a user record, "F" a maker record.
    QChar MatFlag() const { return fMatFlag; }
    void SetMatFlag(QChar Value) { fMatFlag = Value; }
    TDateTime MatModified() const { return fMatModified; }
    void SetMatModified(TDateTime Value) { fMatModified = Value; }
    Extended MatMinT() const { return fMatMinT; }
    void SetMatMinT(Extended Value) { SetMatData(fMatMinT, Value); }
    // The material's maximum temperature and the one below which a warning is due.
    Extended MatMaxT() const { return fMatMaxT; }
    void SetMatMaxT(Extended Value) { SetMatData(fMatMaxT, Value); }
    Extended MatMinWarnT() const { return fMatMinWarnT; }
    void SetMatMinWarnT(Extended Value) { SetMatData(fMatMinWarnT, Value); }
    const QString& MatGroupName() const { return fMatGroupName; }
    void SetMatGroupName(const QString& Value);
    const QString& MatGroupInfoE() const { return fMatGroupInfoE; }
    void SetMatGroupInfoE(const QString& Value) { fMatGroupInfoE = Value; }
    const QString& MatGroupInfoD() const { return fMatGroupInfoD; }
    void SetMatGroupInfoD(const QString& Value) { fMatGroupInfoD = Value; }
    // 1: thermowell class A, 2: class B.
    int32_t MatTWClass() const { return fMatTWClass; }
    void SetMatTWClass(int32_t Value) { fMatTWClass = Value; }

protected:
    // Computes one derived value (an index of TValueIndex) for the current
    // conditions and sets Approximated when it is an estimate.
    virtual Extended CalculateValue(int32_t Index, bool& Approximated);

private:
    // The cached value of Index, computed when it is not valid.
    Extended Value(int32_t Index);
    bool Approx(int32_t Index);
    void SetMatData(Extended& Field, Extended Value);
    // An elongation: the value, else the other direction's, flagged.
    Extended Elongation(Extended Own, Extended Other, bool& Approximated) const;
    void ClearMaterialData();
    void ClearGroupData();

    int32_t fMatNo = -1;
    std::array<bool, cLastPropType - cFirstPropType + 1> fMatValueOk{};
    TCalcSet fCalcSet;
    std::array<Extended, viRpSrtt + 1> fValues{};

    Extended fE = 0;
    Extended fT = 0;
    Extended fH = 0;
    Extended fPNValue = 0;
    tPipeClass fPipeClass = pcUnknown;
    teStdClasses fPNClass = sc150;

    QString fMatDinNo;
    QString fMatName;
    Extended fMatSmax;
    Extended fMatrho20;
    Extended fMatAt;
    Extended fMatAl;
    Extended fMatCf;
    QChar fMatFlag = QLatin1Char(' ');
    TDateTime fMatModified = 0;
    Extended fMatMinT;
    Extended fMatMaxT;
    Extended fMatMinWarnT;
    QString fMatGroupName;
    QString fMatGroupInfoE;
    QString fMatGroupInfoD;
    int32_t fMatTWClass = 0;
};

// The material switch of a module: it owns the description of the chosen
// material; a linked switch answers with its source's.
class TMatDataMultiSwitch : public TDataMultiSwitch {
    Q_OBJECT

public:
    explicit TMatDataMultiSwitch(QObject* AOwner = nullptr);
    ~TMatDataMultiSwitch() override;

    static const TClassInfo* ClassInfo();

    // The source's description for a link target, the data source's for a
    // data target, else the own one.
    virtual tEN13480Description* GetEN13480Description() const;
    // The description knows its material.
    virtual bool GetFromDatabase() const;

private:
    std::unique_ptr<tEN13480Description> fEN13480Description;
};
