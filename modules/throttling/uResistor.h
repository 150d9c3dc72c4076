// The stages of a multi-stage resistor after a valve or in a restriction-
// orifice line: one record a stage with its process values, its construction
// and its noise results, carried by the output parameter that shows the
// resistor structure's sound level.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/framework/CompCalcLinkParamKinds.h"

#include <array>
#include <vector>

struct TClassInfo;
class TFQFile;
class TQorBinaryTag;
class TStream;

// One stage. The first four fields are the construction the main module's
// lists set (Kv, the pressures before and after the stage, the nominal
// diameter of the pipe behind it), so a record can be written as
// {kv, p1, p2, nDN}. Every float is in the calculation's base units; a new
// record holds 0 and the undefined value only where a calculation left one.
struct tAResistor {
    Extended fkv = 0;
    Extended fp1 = 0;
    Extended fp2 = 0;
    Extended fnDN = 0;

    // Construction.
    Extended fdRes = 0;    // bore diameter
    Extended fnBores = 0;  // number of bores
    Extended feMinRes = 0; // minimum plate thickness
    Extended fnARes = 0;   // bore pitch
    Extended fnDNres = 0;  // nominal diameter of the resistor itself
    Extended fnDNcalc = 0; // calculated minimum nominal diameter
    Extended fFL2 = 0;
    Extended fFd = 0;
    Extended fxT = 0;
    Extended fxFz = 0;

    // Process values.
    Extended ft1 = 0;
    Extended fpv1 = 0;
    Extended fpv2 = 0;
    Extended frho1 = 0;
    Extended feta1 = 0;
    Extended fkappa1 = 0;
    Extended fZ1 = 0;
    Extended frho2 = 0;

    // Noise results.
    Extended fma = 0;
    Extended fdnx = 0;
    Extended fdn03 = 0;
    Extended fdn07 = 0;
    Extended fdn10 = 0;
    Extended fla = 0;
    Extended flpi = 0;
    std::array<Extended, 5> flpif{};
    std::array<Extended, 5> ftlf{};
    std::array<Extended, 5> flpef{};
    std::array<Extended, 33> flpi_fi{};
    std::array<Extended, 33> ftl_fi{};
    std::array<Extended, 33> flpe_fi{};

    TECVFlowState fFlowstate = fsUndefined;
    teRegime fRegime = reUndef;
    // The construction changed since a caller last cleared the flag.
    bool fConstructionChanged = true;

    // The values one stage calculation hands over. The spectra stay as they
    // are when a setter is given none.
    struct tLiquidValues {
        Extended t1, p1, p2, pv1, pv2, kv, rho1, eta1, la, lpi, xFz, FL2, Fd;
        Extended nB, dRes, nA, nDN, nDNRes, nDNcalc, eMinRes;
        TECVFlowState Flowstate;
    };
    struct tGasValues {
        Extended t1, p1, p2, kv, rho1, eta1, kappa1, Z1, rho2, xT, FL2, Fd, ma, dnx, dn03, dn07,
            dn10, la, lpi;
        Extended nB, dRes, nA, nDN, nDNRes, nDNcalc, eMinRes;
        teRegime Regime;
        TECVFlowState Flowstate;
    };
    // A liquid stage: rho2 takes rho1; xT, the Mach number and the suggested
    // sizes become undefined and the regime 0; kappa1 and Z1 stay.
    void SetValuesLiquid(const tLiquidValues& V);
    // A gas stage: xFz becomes undefined; pv1 and pv2 stay.
    void SetValuesGas(const tGasValues& V);
    // Forgets the process values and the noise results; the construction,
    // kappa1, Z1, the factors and the spectra stay.
    void Storno();
    // Copies the construction of Source only.
    void AssignConstruction(const tAResistor& Source);
    // Copies every field of Source but the changed flag.
    void Assign(const tAResistor& Source);
    // One record in one tag of the calculation file; a missing attribute
    // keeps the current value (a spectrum value becomes undefined), the
    // changed flag is not stored.
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) const;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag);

    // The records under the child tag "ResistorData" of ATag: "Count", then
    // one tag "Value_<i>" a record. An empty list writes nothing.
    static void SaveResistorListToTag(const std::vector<tAResistor>& List, TFQFile* AFile,
                                      TQorBinaryTag* ATag);
    // Nothing for a missing tag; otherwise the list becomes the stored records.
    static void LoadResistorListFromTag(std::vector<tAResistor>& List, TFQFile* AFile,
                                        TQorBinaryTag* ATag);
    // The list as a calculation file of its own.
    static void SaveResistorListToStream(const std::vector<tAResistor>& List, TStream& Stream);
    // A stream that cannot be read leaves the list empty.
    static void LoadResistorListFromStream(std::vector<tAResistor>& List, TStream& Stream);

private:
    // Takes over the construction; sets the changed flag when the bores,
    // diameters, pitch or sizes differ (an undefined value differs from
    // everything); never clears it.
    void SetConstruction(Extended nB, Extended dRes, Extended nA, Extended nDN, Extended nDNRes,
                         Extended nDNcalc, Extended eMinRes);
};
using tResistorStage = tAResistor;
using tResistorList = std::vector<tAResistor>;

// The records of the stages as a result. A parameter that shows another
// resistor parameter (a link target, else a data target) shows that one's
// records, down to the root of the chain, so a main module reads and changes
// the records of the step module whose result it shows.
class TResistorOutputParameter : public tSoundOutputParameter {
    Q_OBJECT

public:
    explicit TResistorOutputParameter(QObject* AOwner = nullptr);
    TResistorOutputParameter(QObject* AOwner, TQuantity Quantity);
    ~TResistorOutputParameter() override;

    static const TClassInfo* ClassInfo();

    // The records shown: the link source's, else the data source's, else
    // the parameter's own.
    const tResistorList& GetResistorList() const;
    tResistorList& ResistorList();
    // On a link target the records are set on the source.
    void SetResistorList(const tResistorList& List);
    // The records become copies of List's (each new, so marked changed).
    void AssignResistorList(const tResistorList& List);
    // For every record of List the construction goes into the record of the
    // same index, appended when missing; records beyond List stay.
    void AssignConstruction(const tResistorList& List);
    // Any record's construction changed; the setter sets every record's flag.
    bool GetConstructionChanged() const;
    void SetConstructionChanged(bool Value);

    // The common parameter part and, from a resistor parameter, its records.
    void Assign(const QObject* Source) override;
    // The inherited reset, then no records.
    void Storno() override;
    // The sound parameter's tags, then the records in the same tag.
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    // "StoredResistorList": the records in their stream form.
    void DefineProperties(TFiler& Filer) override;

private:
    const TResistorOutputParameter* ListOwner() const;

    tResistorList fResistorList;
};
