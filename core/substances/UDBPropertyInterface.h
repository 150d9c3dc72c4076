// The medium of a calculation as the substance database describes it: its
// name, constants and administrative data, its property curves over
// temperature, the value tables of a solution and the compositions of a
// natural gas or a mixture, with its two stored forms (a tag of the
// calculation file and the published properties of older component
// streams); and the property identifiers through which the substance
// calculation asks for curve and table values.
//
// Units as in the substance calculation (°C, bar, kg/m³, kg/kmol). Every
// value that is not available is the undefined value; the value functions
// never raise.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Extended.h"
#include "core/database/UDBInterface.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class TAncestorCalcModule;
class TClientDataSet;
class TFQFile;
class TQorBinaryTag;
class TStream;
class tAGAConcentration;
class tCustomMixCalc;
class tExtSubstances;

Q_MOC_INCLUDE("core/substances/uExtSubstances.h")

// Index of a property curve (stored by ordinal).
// clang-format off
enum tePis : uint8_t {
    piUndef, piRhoL, piCpL, piEtaL, piLambdaL, piPv, piKappaG, piCpG, piLambdaG, piKappaL, piHL,
    piSL, piSigmaL, piHG
};
// A property request: the curves of tePis plus the freezing temperature of a
// solution (stored by ordinal).
enum tePiPros : uint8_t {
    pipUndef, pipRhoL, pipCpL, pipEtaL, pipLambdaL, pipPv, pipKappaG, pipCpG, pipLambdaG,
    pipKappaL, pipTT, pipHL, pipSL, pipSigmaL, pipHG
};
// clang-format on
namespace BasicDecl {
template <> inline constexpr std::size_t cEnumCount<tePis> = piHG + 1;
template <> inline constexpr std::size_t cEnumCount<tePiPros> = pipHG + 1;
} // namespace BasicDecl

// A property curve of the substance database; its property id is a tePis ordinal.
class tPropertyFunctionDescription : public tCustomFunctionDescription {
    Q_OBJECT

public:
    Q_INVOKABLE explicit tPropertyFunctionDescription(int32_t APropertyId = 0,
                                                      QObject* AOwner = nullptr);
    ~tPropertyFunctionDescription() override;

    // The curve of this property for substance ID from the process's
    // substance database (through its curve cache).
    void Load(int32_t ID) override;
};

namespace UDBPropertyInterface {

// Table kinds 1 … 6 of a solution: density, heat capacity, viscosity,
// thermal conductivity, vapour pressure, freezing temperature.
inline constexpr int32_t cTableKinds = 6;
inline constexpr int32_t cTableRows = 100;
inline constexpr int32_t cRowPoints = 20;

} // namespace UDBPropertyInterface

// One point of a value-table row: argument t, value y.
struct tProValuePoint {
    Extended t;
    Extended y;
};

// One row of a value table: in use, its key (the concentration), the
// smallest and largest defined argument and its points. A cleared row is
// not in use and holds undefined numbers only.
struct tProValueTabEntry {
    bool b;
    Extended s;
    Extended xmin;
    Extended xmax;
    std::array<tProValuePoint, UDBPropertyInterface::cRowPoints> e;
};

using tProValueTabRows = std::array<tProValueTabEntry, UDBPropertyInterface::cTableRows>;
// The tables by kind (index: kind − 1).
using tProValueTab = std::array<tProValueTabRows, UDBPropertyInterface::cTableKinds>;
using tProValueOk = std::array<bool, UDBPropertyInterface::cTableKinds>;

// The value tables of one solution over concentration and temperature, read
// from the database once per kind and interpolated from memory.
class tProValues {
public:
    // The tables come from aProValueTab; aBaseCDS is kept, not read.
    tProValues(TClientDataSet* aProValueTab, TClientDataSet* aBaseCDS);
    virtual ~tProValues();
    tProValues(const tProValues&) = delete;
    tProValues& operator=(const tProValues&) = delete;

    // Id -1, no table present or read, every row cleared.
    void Clear();
    int32_t SubstancesID() const { return fSubstancesID; }
    // A different id clears the tables first.
    void SetSubstancesID(int32_t ID);
    // Reads the rows of one kind unless that kind was read already.
    void Fill(int32_t PropType);
    void ReadFromDB(int32_t SubstancesID);

    // The value of kind PropType at concentration C and temperature T.
    // ErrNo: 1 C above the table, 2 C below it, 3 T above the range, 4 T
    // below it (3 and 4 only without NoLimit); else 0. OutOfRange: T lies
    // outside the tabulated range but within the tolerance of the kind.
    Extended GetTableValue(int32_t PropType, Extended C, Extended T, bool& OutOfRange,
                           int32_t& ErrNo, bool NoLimit);
    // The boiling temperature at concentration C and pressure P from the
    // vapour-pressure table; Approximated: outside the tabulated range.
    Extended Gettv(Extended C, Extended P, bool& Approximated);
    // The row's range and the two points around x (searched among the
    // arguments, or with SearchValues among the values), or the two
    // outermost points for extrapolation; the points stay undefined for a
    // row without a range. OutOfRange is cleared.
    void GetTY(int32_t PropType, int32_t Row, bool SearchValues, Extended x, Extended& xmin,
               Extended& xmax, Extended& t1, Extended& y1, Extended& t2, Extended& y2,
               bool& OutOfRange) const;

    // Under the child tags "ProItem_1" … "ProItem_6"; EFQInternal "Tag not
    // Assigned!" without a tag.
    virtual void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag);
    // Clears, then reads what the tag holds; without a tag nothing more.
    virtual void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag);

    // The tables in the component-stream form of older calculation files.
    void WriteData(TWriter& Writer) const;
    // Reads that form; a stream that ends early marks the kind being read
    // as not present and leaves the rest as it is.
    void ReadData(TReader& Reader);

    bool TableExists(int32_t PropType) const;
    bool TableRead(int32_t PropType) const;
    const tProValueTabEntry& Entry(int32_t PropType, int32_t Row) const;

private:
    static bool ValidKind(int32_t PropType) {
        return PropType >= 1 && PropType <= UDBPropertyInterface::cTableKinds;
    }
    // A kind cleared since it was last written is read from one shared set of
    // cleared rows and made cleared in place only when it is written: the
    // tables of a solution take some 400 KB, and most are never read.
    tProValueTabRows& Rows(int32_t PropType);
    const tProValueTabRows& Rows(int32_t PropType) const;
    void ClearKind(int32_t PropType);
    // The rows that bracket C (Upper -1: one row); false when C lies above
    // the last key by more than the key tolerance.
    bool FindRows(int32_t PropType, Extended C, int32_t& Lower, int32_t& Upper) const;

    int32_t fSubstancesID = -1;
    tProValueTab fProValueTab;
    // Per kind: cleared, and its rows in fProValueTab not yet made so.
    std::array<bool, UDBPropertyInterface::cTableKinds> fRowsCleared{};
    tProValueOk fProValueOk{};
    tProValueOk fProValueRead{};
    QPointer<TClientDataSet> fProValueCDS;
    QPointer<TClientDataSet> fBaseCDS;
};

// The medium description of a calculation. Filled from the process's
// substance database and the engine registry whenever its name changes,
// stored under a tag of the calculation file, and streamed in older files
// through its published properties and the two defined properties
// "PropertyFunction" and "MixtureComponents".
class tPropertyDescription : public QObject, public IStreamPersistent {
    Q_OBJECT
    // The name first: setting it reloads from the database, and the stored
    // values that follow in a stream must win.
    Q_PROPERTY(QString FluidNameText READ FluidNameText WRITE SetFluidName)
    Q_PROPERTY(tAGAConcentration* AGAConcentration READ AGAConcentration)
    Q_PROPERTY(bool FluidFound READ FluidFound WRITE SetFluidFound)
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
    Q_PROPERTY(QString Formula READ Formula WRITE SetFormula)
    Q_PROPERTY(QString CANo READ CANo WRITE SetCANo)
    Q_PROPERTY(QString Manufacturer READ Manufacturer WRITE SetManufacturer)
    Q_PROPERTY(uchar RhonRiM READ RhonRiM WRITE SetRhonRiM)
    Q_PROPERTY(long double M READ M WRITE SetM)
    Q_PROPERTY(long double Zn READ Zn WRITE SetZn)
    Q_PROPERTY(long double tt READ tt WRITE Settt)
    Q_PROPERTY(long double RHoN READ RHoN WRITE SetRHoN)
    Q_PROPERTY(long double ts READ ts WRITE Setts)
    Q_PROPERTY(long double tc READ tc WRITE Settc)
    Q_PROPERTY(long double pc READ pc WRITE Setpc)
    Q_PROPERTY(long double rhoc READ rhoc WRITE Setrhoc)
    Q_PROPERTY(long double zc READ zc WRITE Setzc)
    Q_PROPERTY(long double omega READ omega WRITE Setomega)
    Q_PROPERTY(long double my READ my WRITE Setmy)
    Q_PROPERTY(long double cfliquid READ cfliquid WRITE Setcfliquid)
    Q_PROPERTY(long double Rho25 READ Rho25 WRITE SetRho25)
    Q_PROPERTY(long double MSolv READ MSolv WRITE SetMSolv)
    Q_PROPERTY(long double MDiss READ MDiss WRITE SetMDiss)
    Q_PROPERTY(bool StandardConditions READ StandardConditions WRITE SetStandardConditions)
    Q_PROPERTY(teSubstanceType DataSubstanceType READ DataSubstanceType WRITE SetDataSubstanceType)
    Q_PROPERTY(double Created READ Created WRITE SetCreated)
    Q_PROPERTY(double Modified READ Modified WRITE SetModified)
    Q_PROPERTY(QString Author READ Author WRITE SetAuthor)
    Q_PROPERTY(QString Revisor READ Revisor WRITE SetRevisor)
    Q_PROPERTY(QString OriginalAuthor READ OriginalAuthor WRITE SetOriginalAuthor)
    Q_PROPERTY(QString OriginalRevisor READ OriginalRevisor WRITE SetOriginalRevisor)
    Q_PROPERTY(char KelvoFlag READ KelvoFlag WRITE SetKelvoFlag)

public:
    // No fluid found, id -1, substance types stWater, constants 0, empty
    // compositions and tables, every curve invalid with its index as id.
    Q_INVOKABLE explicit tPropertyDescription(QObject* AOwner = nullptr);
    ~tPropertyDescription() override;

    // ---- Name and database lookup
    const QString& FluidNameText() const { return fFluidName; }
    // A different name reloads the description; the same one only clears IsTranslated.
    void SetFluidName(const QString& Value);
    // Reloads the description for the name even when it is the current one.
    void RefreshDescription(const QString& Value);
    // Fills the description from the substance database and the engine
    // registry (under the substance database's write lock).
    void LoadFluidData(const QString& Value, bool Refresh);
    int32_t SubstancesID() const { return fSubstancesID; }

    // ---- Data
    // The name is a database substance or an engine fluid.
    bool FluidFound() const { return fFluidFound; }
    void SetFluidFound(bool Value) { fFluidFound = Value; }
    const QString& Description() const { return fDescription; }
    void SetDescription(const QString& Value) { fDescription = Value; }
    const QString& Formula() const { return fFormula; }
    void SetFormula(const QString& Value) { fFormula = Value; }
    const QString& CANo() const { return fCaNo; }
    void SetCANo(const QString& Value) { fCaNo = Value; }
    const QString& Manufacturer() const { return fManufacturer; }
    void SetManufacturer(const QString& Value) { fManufacturer = Value; }
    // How a gas is identified: 0 normal density, 1 gas constant, 2 molar
    // mass, 3 specific gravity.
    uint8_t RhonRiM() const { return fRhonRiM; }
    void SetRhonRiM(uint8_t Value) { fRhonRiM = Value; }

    // Molar mass kg/kmol, normal real-gas factor, triple temperature °C,
    // normal density kg/m³, boiling temperature °C, critical temperature
    // °C, pressure bar, density kg/m³ and real-gas factor, acentric factor,
    // dipole moment, liquid correction factor, density at 25 °C kg/m³, molar
    // masses of a solution's solvent and dissolved substance kg/kmol.
    Extended M() const { return fM; }
    void SetM(Extended Value) { fM = Value; }
    Extended Zn() const { return fZn; }
    void SetZn(Extended Value) { fZn = Value; }
    Extended tt() const { return ftt; }
    void Settt(Extended Value) { ftt = Value; }
    Extended RHoN() const { return fRHoN; }
    void SetRHoN(Extended Value) { fRHoN = Value; }
    Extended ts() const { return fts; }
    void Setts(Extended Value) { fts = Value; }
    Extended tc() const { return ftc; }
    void Settc(Extended Value) { ftc = Value; }
    Extended pc() const { return fpc; }
    void Setpc(Extended Value) { fpc = Value; }
    Extended rhoc() const { return frhoc; }
    void Setrhoc(Extended Value) { frhoc = Value; }
    Extended zc() const { return fzc; }
    void Setzc(Extended Value) { fzc = Value; }
    Extended omega() const { return fomega; }
    void Setomega(Extended Value) { fomega = Value; }
    Extended my() const { return fmy; }
    void Setmy(Extended Value) { fmy = Value; }
    Extended cfliquid() const { return fcfliquid; }
    void Setcfliquid(Extended Value) { fcfliquid = Value; }
    Extended Rho25() const { return fRho25; }
    void SetRho25(Extended Value) { fRho25 = Value; }
    Extended MSolv() const { return fMSolv; }
    void SetMSolv(Extended Value) { fMSolv = Value; }
    Extended MDiss() const { return fMDiss; }
    void SetMDiss(Extended Value) { fMDiss = Value; }

    // Standard instead of normal reference conditions.
    bool StandardConditions() const { return fStandardConditions; }
    void SetStandardConditions(bool Value) { fStandardConditions = Value; }
    TDateTime Created() const { return fCreated; }
    void SetCreated(TDateTime Value) { fCreated = Value; }
    TDateTime Modified() const { return fModified; }
    void SetModified(TDateTime Value) { fModified = Value; }
    const QString& Author() const { return fAuthor; }
    void SetAuthor(const QString& Value) { fAuthor = Value; }
    const QString& Revisor() const { return fRevisor; }
    void SetRevisor(const QString& Value) { fRevisor = Value; }
    const QString& OriginalAuthor() const { return fOriginalAuthor; }
    void SetOriginalAuthor(const QString& Value) { fOriginalAuthor = Value; }
    const QString& OriginalRevisor() const { return fOriginalRevisor; }
    void SetOriginalRevisor(const QString& Value) { fOriginalRevisor = Value; }
    // The record's user flag: 'U' user, 'K' maker, 0 none.
    char KelvoFlag() const { return fKelvoFlag; }
    void SetKelvoFlag(char Value) { fKelvoFlag = Value; }

    // ---- Substance types
    // How the medium is computed now; without a mismatch the data type follows.
    teSubstanceType CalcSubstanceType() const { return fCalcSubstanceType; }
    void SetCalcSubstanceType(teSubstanceType Value);
    // How the stored data were computed.
    teSubstanceType DataSubstanceType() const { return fDataSubstanceType; }
    void SetDataSubstanceType(teSubstanceType Value);
    bool STypeMismatch() const { return fSTypeMismatch; }
    void SetSTypeMismatch(bool Value) { fSTypeMismatch = Value; }
    // The data type becomes the calculated type.
    void SolvePropCalcMismatch();
    // The name was found only after translation.
    bool IsTranslated() const { return FIsTranslated; }
    void SetIsTranslated(bool Value) { FIsTranslated = Value; }

    // ---- Owned parts
    tAGAConcentration* AGAConcentration() const { return fAGAConcentration; }
    void SetAGAConcentration(const tAGAConcentration* Value);
    tCustomMixCalc* MixtureComponents() const { return fMixtureComponents; }
    void SetMixtureComponents(const tCustomMixCalc* Value);
    tProValues* ProValues() const { return fProValues.get(); }

    // The curve of an index (owned by the description); null outside the index range.
    tPropertyFunctionDescription* GetPropertyFunctionDescription(tePis Index) const;
    // The description takes Value over and frees the curve it replaces.
    void SetPropertyFunctionDescription(tePis Index, tPropertyFunctionDescription* Value);
    bool GetCurveValid(tePis Index) const;

    // ---- Values
    // Undefined unless the fluid was found and the curve is valid.
    Extended GetFuncValue(tePis Index, Extended T, bool& OutOfRange) const;
    Extended GetInvCurveValue(tePis Index, Extended Y, bool& OutOfRange) const;
    // The property at concentration C and temperature T: for a solution from
    // its value tables, otherwise from the curve of the same name (C unused).
    // ErrNo: 0, or why a table value is missing (see tProValues).
    Extended GetCurveValue(tePiPros Index, Extended C, Extended T, bool& OutOfRange,
                           int32_t& ErrNo) const;
    // A table value of a found solution; undefined otherwise.
    Extended GetTabValue(int32_t PropType, Extended C, Extended T, bool& OutOfRange,
                         int32_t& ErrNo) const;
    // Data exist for the request.
    bool HasValues(tePiPros Index) const;
    // Molar mass of a solution with x % of dissolved substance.
    Extended MSolution(Extended x) const;
    // Freezing temperature of a solution at concentration x.
    Extended TtSolution(Extended x) const;
    // Boiling temperature of a solution at concentration C and pressure P.
    Extended tvSolution(Extended C, Extended P, bool& Approximated) const;

    // ---- Copying and storing
    // Curves, name (which may reload), constants, administrative data and
    // compositions; not the id, RhonRiM, the standard conditions, the
    // substance types or the value tables. Null does nothing.
    virtual void Assign(const tPropertyDescription* Source);
    // EFQInternal "Tag not Assigned!" without a tag.
    virtual void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag);
    // A missing attribute leaves its field as it is. With Refresh, a
    // description stored as found reloads from the database afterwards.
    virtual void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag, bool Refresh);
    void DefineProperties(TFiler& Filer) override;

private:
    bool IsSolution() const { return fFluidFound && fCalcSubstanceType == stSolution; }
    bool TableExists(int32_t PropType) const;
    // Constants and administrative data of the current substance record.
    void ReadFromDatabase();
    void ClearData();
    void TakeEngineData(tExtSubstances* Engine);
    void WritePropertyFunctions(TWriter& Writer) const;
    void ReadPropertyFunctions(TReader& Reader);
    void WriteMixture(TStream& Stream) const;
    void ReadMixture(TStream& Stream);

    QString fFluidName;
    int32_t fSubstancesID = -1;
    std::array<tPropertyFunctionDescription*, BasicDecl::cEnumCount<tePis>> fPropertyFunctions{};
    tAGAConcentration* fAGAConcentration;
    tCustomMixCalc* fMixtureComponents;
    std::unique_ptr<tProValues> fProValues;
    bool fFluidFound = false;
    QString fDescription;
    QString fFormula;
    QString fCaNo;
    QString fManufacturer;
    uint8_t fRhonRiM = 0;
    Extended fM = 0;
    Extended fZn = 0;
    Extended ftt = 0;
    Extended fRHoN = 0;
    Extended fts = 0;
    Extended ftc = 0;
    Extended fpc = 0;
    Extended frhoc = 0;
    Extended fzc = 0;
    Extended fomega = 0;
    Extended fmy = 0;
    Extended fcfliquid = 0;
    Extended fRho25 = 0;
    Extended fMSolv = 0;
    Extended fMDiss = 0;
    bool fStandardConditions = false;
    teSubstanceType fCalcSubstanceType = stWater;
    teSubstanceType fDataSubstanceType = stWater;
    bool fSTypeMismatch = false;
    bool FIsTranslated = false;
    TDateTime fCreated = 0;
    TDateTime fModified = 0;
    QString fAuthor;
    QString fRevisor;
    QString fOriginalAuthor;
    QString fOriginalRevisor;
    char fKelvoFlag = 0;
};

// The medium switch of a calculation: its text is the medium name, which
// keeps the owned medium description in step; the description is stored in
// the switch's tag. A link or data target works on its source's description.
class TFluidDataMultiSwitch : public TDataMultiSwitch {
    Q_OBJECT
    Q_PROPERTY(tPropertyDescription* PropertyDescription READ GetPropertyDescription WRITE
                   SetPropertyDescription)

public:
    // Every substance type but pulp may be chosen.
    Q_INVOKABLE explicit TFluidDataMultiSwitch(QObject* AOwner = nullptr);
    ~TFluidDataMultiSwitch() override;

    static const TClassInfo* ClassInfo();

    void Assign(const QObject* Source) override;
    // The description looks the name up before the switch takes the text.
    void SetText(const QString& InpText) override;
    void Storno() override;
    // "Tag not Assigned!" without a tag; the description goes into the
    // child tag "PropertyDescription".
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;

    virtual tPropertyDescription* GetPropertyDescription() const;
    virtual bool GetFromDataBase() const;
    virtual void SetPropertyDescription(tPropertyDescription* Value);
    bool FromDatabase() const { return GetFromDataBase(); }

    teForbiddenSubstanceTypes GetForbiddenSubstanceTypes() const;
    void SetForbiddenSubstanceTypes(teForbiddenSubstanceTypes Value);

    // 0: computed as saved; 1: the file was computed without the extended
    // substance calculation this installation uses; 2: with one it does not use.
    int32_t SubstanceCalcStatus() const;

private:
    // The switch whose description and set are used: the link source, else
    // the data source, else this one.
    const TFluidDataMultiSwitch* Owner() const;

    tPropertyDescription* fPropertyDescription;
    teForbiddenSubstanceTypes FForbiddenSubstanceTypes;
};

namespace UDBPropertyInterface {
// After a calculation file was opened: tells the user once when its media
// were computed with another kind of substance calculation, keeps the file's
// standard calculation for those computed without the extended one, resolves
// the mismatches and stores the status in "RUBVersion" of the run-time tag.
void CheckSubstanceCalc(TAncestorCalcModule* Module, const QString& FileName, bool Silent);
} // namespace UDBPropertyInterface
