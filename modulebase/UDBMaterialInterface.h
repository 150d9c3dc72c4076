// The material of a calculation after EN 13480 and the switch that selects
// it. The description holds the identity, record and group data of one
// material of the materials database and derives its values for the
// current wall thickness, temperature, service time and pressure rating.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQConst.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Extended.h"
#include "core/document/CalcSet.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "modulebase/uPressureRating.h"

#include <QChar>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

struct TClassInfo;
class TClientDataSet;
class TFQFile;
class TQorBinaryTag;

// One stored value of a material table: the abscissa t (a temperature, a
// thickness or a service time) and the value y.
struct tMatValuePair {
    Extended t;
    Extended y;
};

// One row of a material table: its key s (a thickness or a temperature) and
// up to 20 pairs in ascending t; the first undefined t ends the row.
struct tMatValueTabEntry {
    bool b;
    Extended s;
    std::array<tMatValuePair, 20> e;
};

using tMatValueTabRow = std::array<tMatValueTabEntry, 100>;
// One table for each property type 11 to 20.
using tMatValueTab = std::array<tMatValueTabRow, 10>;
using tMatValueOk = std::array<bool, 10>;

// The value tables of one material, read from the materials database kind
// by kind on first use (or from a calculation file) and kept in a block of
// fixed size, so that no lookup allocates. Lookups interpolate linearly.
// A strength (Rm, Rp0.2, Rp1.0, the creep strength, the allowable stress)
// exists only where its table gives it: up to its last temperature, time and
// creep row, and its creep rows only from the first on (the creep range);
// below a first temperature or time the first value holds. The other kinds
// hold their end values beyond the tables and report through Approximated
// where they had to. Temperatures in °C, times in hours, the rest in the
// database's units.
class tMatValues {
public:
    static constexpr int32_t cFirstPropType = 11;
    static constexpr int32_t cLastPropType = 20;
    static constexpr int32_t cRows = 100;
    static constexpr int32_t cPairs = 20;
    // Rows taken from the database; a file may fill the last one too.
    static constexpr int32_t cDatabaseRows = 99;

    tMatValues(TClientDataSet* aMatValueTab, TClientDataSet* aMaterialCDS);
    virtual ~tMatValues();
    tMatValues(const tMatValues&) = delete;
    tMatValues& operator=(const tMatValues&) = delete;

    // No material, nothing read, every value undefined; ASMEB165ID and sMax stay.
    void Clear();
    int32_t GetMatNo() const { return fMatNo; }
    // Another number clears the tables and takes ASMEB165ID and sMax from
    // the material record the material dataset stands on.
    void SetMatNo(int32_t MatNo);
    int32_t ASMEB165ID() const { return fASMEB165ID; }
    Extended sMax() const { return fsMax; }
    // The kind holds at least one row; false outside the property types.
    bool GetMatValueOk(int32_t PropType) const;
    // Marks the kind as holding rows or not, as a calculation file does.
    void SetMatValueOk(int32_t PropType, bool Value);
    const tMatValueTabRow& Table(int32_t PropType) const { return fMatValueTab[Kind(PropType)]; }

    void ReadFromDB(int32_t MatNo);
    // Reads the rows of one kind from the database, once per material.
    void Fill(int32_t PropType);

    Extended GetRm(Extended s, Extended t, bool& Approximated) {
        return GetValue(11, s, t, Approximated);
    }
    Extended GetRp02(Extended s, Extended t, bool& Approximated) {
        return GetValue(12, s, t, Approximated);
    }
    Extended GetAl(Extended s, bool& Approximated) { return GetValue(13, s, Approximated); }
    Extended GetAt(Extended s, bool& Approximated) { return GetValue(14, s, Approximated); }
    Extended GetSRt(Extended t, Extended h, bool& Approximated) {
        return GetValue(15, t, h, Approximated);
    }
    Extended GetRp10(Extended t, bool& Approximated) { return GetValue(16, t, Approximated); }
    Extended GetBeta20(Extended t, bool& Approximated) { return GetValue(17, t, Approximated); }
    Extended GetLambda(Extended t, bool& Approximated) { return GetValue(18, t, Approximated); }
    Extended GetEM(Extended t, bool& Approximated) { return GetValue(19, t, Approximated); }
    Extended GetStMax(Extended t, bool& Approximated) { return GetValue(20, t, Approximated); }

    // Row 0 of the kind at x.
    Extended GetValue(int32_t PropType, Extended x, bool& Approximated);
    // The row or rows of RowKey at x.
    Extended GetValue(int32_t PropType, Extended RowKey, Extended x, bool& Approximated);
    // The pairs of the row around x; raises Approximated beyond the row.
    void GetTY(int32_t PropType, int32_t Row, Extended x, Extended& t1, Extended& t2, Extended& y1,
               Extended& y2, bool& Approximated) const;

    // The last temperature of the row of s (UseS) or of row 0; undefined
    // for a table that ends at 20 °C or below.
    Extended GetMaxTWithS(int32_t PropType, Extended s, bool UseS);
    // The last and first temperatures of the creep rows that hold the time h.
    Extended GetMaxTWithH(Extended h);
    Extended GetMinTWithH(Extended h);

    // The first temperature of the creep rows, where the creep range of the
    // material begins; undefined without creep rows.
    Extended GetCreepRangeStart();
    // t lies at or above that temperature.
    bool InCreepRange(Extended t);

    // Rp0.2 of the thinnest range, or Rp1.0 / 1.165.
    Extended GetRp(Extended t, bool UseRp02);
    // The permitted absolute pressure of a metric flange of PNValue (absolute bar).
    Extended GetMetricpMax(Extended s, Extended t, Extended PNValue, bool& Approximated);
    // The strength on which the design stress at t rests.
    Extended GetRpSrtt(Extended t, bool& Approximated);
    // The allowable stress estimated from the proof and creep strengths; always approximated.
    Extended CalculateStMaxWithSrt(Extended t, bool& Approximated);
    // The end points of the conductivity and elasticity tables as stored.
    void GetHelpVariables(Extended& LambdaTMaxT, Extended& LambdaTMax, Extended& ETMaxT,
                          Extended& ETMax, Extended& LambdaTMinT, Extended& LambdaTMin,
                          Extended& ETMinT, Extended& ETMin) const;

    // "MatNo", "ASMEB165ID", "sMax" and the tags "Item_11" … "Item_20".
    virtual void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag);
    virtual void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag);
    // The list of component streams; a damaged kind ends the reading with a box.
    void ReadStream(TReader& Reader);
    void WriteStream(TWriter& Writer) const;

private:
    static std::size_t Kind(int32_t PropType) { return std::size_t(PropType - cFirstPropType); }
    static bool ValidType(int32_t PropType) {
        return PropType >= cFirstPropType && PropType <= cLastPropType;
    }
    // The row of RowKey as the two-dimensional lookup chooses it, -1 for none below.
    int32_t RowBelow(std::size_t Kind, Extended RowKey) const;
    Extended LastT(std::size_t Kind, int32_t Row) const;
    bool HoldsTime(int32_t Row, Extended h) const;
    Extended Creep100000(Extended t);
    // Rm at t; where its table gives the room-temperature value alone (the
    // specified minimum, which the codes take at every temperature), that
    // value, flagged.
    Extended TensileStrength(Extended s, Extended t, bool& Approximated);
    void ClearKind(std::size_t Kind);

    int32_t fMatNo = -1;
    int32_t fASMEB165ID = 0;
    Extended fsMax;
    tMatValueTab fMatValueTab;
    tMatValueOk fMatValueOk{};
    tMatValueOk fMatValueRead{};
    TClientDataSet* fMatValueCDS;
    TClientDataSet* fMaterialCDS;
};

// A temperature polynomial of a material group c0 + c1·t + … + c4·t⁴ with the
// range in which it holds. ok false: there is none.
class tMatPoly : public QObject {
    Q_OBJECT
    Q_PROPERTY(long double c0 MEMBER c0)
    Q_PROPERTY(long double c1 MEMBER c1)
    Q_PROPERTY(long double c2 MEMBER c2)
    Q_PROPERTY(long double c3 MEMBER c3)
    Q_PROPERTY(long double c4 MEMBER c4)
    Q_PROPERTY(bool ok MEMBER ok)
    Q_PROPERTY(long double Polytmin MEMBER Polytmin)
    Q_PROPERTY(long double Polytmax MEMBER Polytmax)

public:
    explicit tMatPoly(QObject* AOwner = nullptr);
    ~tMatPoly() override;

    Extended c0 = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0;
    bool ok = false;
    Extended Polytmin = 0, Polytmax = 0;

    // Only from another polynomial.
    virtual void Assign(const tMatPoly* Source);
    virtual void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag);
    virtual void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag);
    // The polynomial at t clamped into its range (tMin, tMax where it has none).
    Extended GetPolyValue(Extended t, bool& Approximated, Extended tMin, Extended tMax) const;
    // Group polynomial Id of the materials database, under its write lock.
    void ReadFromDB(int32_t Id);
};

// Each derived value is computed on its first use after a change of one of
// its inputs and kept, with a flag that tells whether it was estimated. The
// values come from the material's value tables, its group's polynomials
// and its record. Temperatures in °C, pressures absolute in bar, strengths
// and moduli in N/mm², thicknesses in mm, times in hours.
class tEN13480Description : public QObject, public IStreamPersistent {
    Q_OBJECT
    Q_PROPERTY(QString MatDinNo READ MatDinNo WRITE SetMatDinNo)
    Q_PROPERTY(QString MatName READ MatName WRITE SetMatName)
    Q_PROPERTY(long double MatSmax READ MatSmax WRITE SetMatSmax)
    Q_PROPERTY(long double Matrho20 READ Matrho20 WRITE SetMatrho20)
    Q_PROPERTY(long double MatAt READ MatAt WRITE SetMatAt)
    Q_PROPERTY(long double MatAl READ MatAl WRITE SetMatAl)
    Q_PROPERTY(long double MatCf READ MatCf WRITE SetMatCf)
    Q_PROPERTY(QChar MatFlag READ MatFlag WRITE SetMatFlag)
    Q_PROPERTY(double MatModified READ MatModified WRITE SetMatModified)
    Q_PROPERTY(long double MatMinT READ MatMinT WRITE SetMatMinT)
    Q_PROPERTY(long double MatMaxT READ MatMaxT WRITE SetMatMaxT)
    Q_PROPERTY(long double MatMinWarnT READ MatMinWarnT WRITE SetMatMinWarnT)
    Q_PROPERTY(QString MatGroupName READ MatGroupName WRITE SetMatGroupName)
    Q_PROPERTY(QString MatGroupInfoE READ MatGroupInfoE WRITE SetMatGroupInfoE)
    Q_PROPERTY(QString MatGroupInfoD READ MatGroupInfoD WRITE SetMatGroupInfoD)
    Q_PROPERTY(int MatTWClass READ MatTWClass WRITE SetMatTWClass)
    Q_PROPERTY(tMatPoly* LambdaPoly READ GetLambdaPoly WRITE SetLambdaPoly)
    Q_PROPERTY(tMatPoly* beta20Poly READ Getbeta20Poly WRITE Setbeta20Poly)
    Q_PROPERTY(tMatPoly* cpPoly READ GetcpPoly WRITE SetcpPoly)
    Q_PROPERTY(tMatPoly* emPoly READ GetemPoly WRITE SetemPoly)
    Q_CLASSINFO("owned:LambdaPoly", "")
    Q_CLASSINFO("owned:beta20Poly", "")
    Q_CLASSINFO("owned:cpPoly", "")
    Q_CLASSINFO("owned:emPoly", "")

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

    explicit tEN13480Description(QObject* AOwner = nullptr);
    ~tEN13480Description() override;
    tEN13480Description(const tEN13480Description&) = delete;
    tEN13480Description& operator=(const tEN13480Description&) = delete;

    // -1: no material. Another number invalidates every derived value.
    int32_t GetMatNo() const { return fMatNo; }
    void SetMatNo(int32_t Value);
    bool GetMaterialFound() const { return fMatNo >= 0; }
    // The material's table of a property type holds rows; false outside the types.
    bool GetMatValueOk(int32_t PropType) const;
    void SetMatValueOk(int32_t PropType, bool Value);
    tMatValues& MatValues() const { return *fMatValues; }
    tMatPoly& LambdaPoly() const { return *fLambdaPoly; }
    tMatPoly& beta20Poly() const { return *fbeta20Poly; }
    tMatPoly& cpPoly() const { return *fcpPoly; }
    tMatPoly& emPoly() const { return *femPoly; }
    tMatPoly* GetLambdaPoly() const { return fLambdaPoly.get(); }
    void SetLambdaPoly(tMatPoly* Value) { fLambdaPoly->Assign(Value); }
    tMatPoly* Getbeta20Poly() const { return fbeta20Poly.get(); }
    void Setbeta20Poly(tMatPoly* Value) { fbeta20Poly->Assign(Value); }
    tMatPoly* GetcpPoly() const { return fcpPoly.get(); }
    void SetcpPoly(tMatPoly* Value) { fcpPoly->Assign(Value); }
    tMatPoly* GetemPoly() const { return femPoly.get(); }
    void SetemPoly(tMatPoly* Value) { femPoly->Assign(Value); }

    // Under the write lock of the materials database: finds the material by
    // AMatDinNo (when not empty) or aMatName and loads its record, group
    // data, value tables and group polynomials; RefreshValues reads tables
    // kept from a file anew and derives every value again. A material known
    // only under an old designation of the general material tables returns
    // true with aOldMatName set and loads nothing. Otherwise, with
    // ClearValues, the description forgets its material. Confirmation has
    // no effect.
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

    // The material's creep rows reach down to t: its time-dependent strength
    // applies there. False for no material and for one without creep rows.
    bool InCreepRange(Extended t);
    // The 0.2 % proof strength must be used instead of the allowable stress:
    // Rp02 is available, the material was found and has no stress table.
    bool ForceRp02(Extended Rp02) const;
    // The mean expansion coefficient from 20 °C to any t, in 1/K.
    Extended CalculateBeta20t(Extended t, bool& Approximated);

    // The material data and polynomials only; the material number, the
    // tables and the conditions stay.
    virtual void Assign(const tEN13480Description* Source);
    // The conditions, the derived values with their flags for readers of
    // the file, the material data, the polynomials and the tables; loading
    // takes the material data, polynomials and tables only.
    virtual void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag);
    virtual void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag);
    // Component streams carry the tables as the list "MatValues".
    void DefineProperties(TFiler& Filer) override;
    // The tables in that list form; reading takes their material number.
    void ReadMatValues(TReader& Reader);
    void WriteMatValues(TWriter& Writer) const { fMatValues->WriteStream(Writer); }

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
    // An elongation: the table of PropType, the record's value, then the
    // other direction's, flagged.
    Extended Elongation(int32_t PropType, Extended Own, int32_t OtherType, Extended Other,
                        bool& Approximated);
    // Conductivity or modulus: the table, blended into the polynomial
    // outside it.
    Extended TableOrPoly(int32_t PropType, const tMatPoly& Poly, Extended t, Extended TMinT,
                         Extended TMin, Extended TMaxT, Extended TMax, bool& Approximated);
    Extended StMax(Extended t, bool& Approximated);
    Extended PMaxPN(bool& Approximated);
    // The value holder on the current material.
    tMatValues& Values();
    void ClearMaterialData();
    void ClearGroupData();
    void ClearHelpVariables();
    void TakeHelpVariables();

    int32_t fMatNo = -1;
    std::unique_ptr<tMatValues> fMatValues;
    std::unique_ptr<tMatPoly> fLambdaPoly;
    std::unique_ptr<tMatPoly> fbeta20Poly;
    std::unique_ptr<tMatPoly> fcpPoly;
    std::unique_ptr<tMatPoly> femPoly;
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

    Extended hLambdaTMaxValueTabT = 0;
    Extended hLambdaTMaxValueTabLambda = 0;
    Extended hETMaxValueTabT = 0;
    Extended hETMaxValueTabE = 0;
    Extended hLambdaTMinValueTabT = 0;
    Extended hLambdaTMinValueTabLambda = 0;
    Extended hETMinValueTabT = 0;
    Extended hETMinValueTabE = 0;
};

// The material switch of a module: it owns the description of the chosen
// material; a linked switch answers with its source's.
class TMatDataMultiSwitch : public TDataMultiSwitch {
    Q_OBJECT
    Q_PROPERTY(tEN13480Description* EN13480Description READ GetEN13480Description WRITE
                   SetEN13480Description)
    Q_CLASSINFO("owned:EN13480Description", "")

public:
    explicit TMatDataMultiSwitch(QObject* AOwner = nullptr);
    ~TMatDataMultiSwitch() override;

    static const TClassInfo* ClassInfo();

    // The source's description for a link target, the data source's for a
    // data target, else the own one.
    virtual tEN13480Description* GetEN13480Description() const;
    // The description knows its material.
    virtual bool GetFromDatabase() const;
    // Forwarded to the source of a link target, else copied into the description.
    virtual void SetEN13480Description(const tEN13480Description* Value);

    // The text is the material designation.
    void SetText(const QString& InpText) override;
    void Assign(const QObject* Source) override;
    // The switch and its description in the child tag "EN13480Description".
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;

private:
    std::unique_ptr<tEN13480Description> fEN13480Description;
};
