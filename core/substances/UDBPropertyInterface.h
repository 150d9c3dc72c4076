// The medium of a calculation as the substance database describes it: its
// substance type, constants, property curves over temperature and the
// compositions of a natural gas or a mixture; and the property identifiers
// through which the substance calculation asks for curve values.
//
// Units as in the substance calculation (°C, bar, kg/m³, kg/kmol). Every
// value that is not available is the undefined value; nothing here raises.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"
#include "core/database/UDBInterface.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

class tAGAConcentration;
class tCustomMixCalc;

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
    explicit tPropertyFunctionDescription(int32_t APropertyId = 0, QObject* AOwner = nullptr);
    ~tPropertyFunctionDescription() override;
};

class tPropertyDescription : public QObject {
    Q_OBJECT

public:
    // No fluid found, substance type stWater, constants 0, every curve invalid.
    explicit tPropertyDescription(QObject* AOwner = nullptr);
    ~tPropertyDescription() override;

    // The name is a database substance or an engine fluid.
    bool FluidFound() const { return fFluidFound; }
    void SetFluidFound(bool Value) { fFluidFound = Value; }
    // How the medium is computed now; without a mismatch the data type follows.
    teSubstanceType CalcSubstanceType() const { return fCalcSubstanceType; }
    void SetCalcSubstanceType(teSubstanceType Value);
    // How the stored data were computed.
    teSubstanceType DataSubstanceType() const { return fDataSubstanceType; }
    void SetDataSubstanceType(teSubstanceType Value);
    bool STypeMismatch() const { return fSTypeMismatch; }

    // Molar masses of a solution's solvent and dissolved substance, kg/kmol.
    Extended MSolv() const { return fMSolv; }
    void SetMSolv(Extended Value) { fMSolv = Value; }
    Extended MDiss() const { return fMDiss; }
    void SetMDiss(Extended Value) { fMDiss = Value; }

    tAGAConcentration* AGAConcentration() const { return fAGAConcentration; }
    tCustomMixCalc* MixtureComponents() const { return fMixtureComponents; }

    // The curve of an index (owned by the description).
    tPropertyFunctionDescription* GetPropertyFunctionDescription(tePis Index) const;
    bool GetCurveValid(tePis Index) const;
    // Undefined unless the fluid was found and the curve is valid.
    Extended GetFuncValue(tePis Index, Extended T, bool& OutOfRange) const;
    Extended GetInvCurveValue(tePis Index, Extended Y, bool& OutOfRange) const;

    // The property at concentration C and temperature T: for a solution from
    // its value tables, otherwise from the curve of the same name (C unused).
    // ErrNo: 0, or the reason a table value is missing.
    Extended GetCurveValue(tePiPros Index, Extended C, Extended T, bool& OutOfRange,
                           int32_t& ErrNo) const;
    // Data exist for the request.
    bool HasValues(tePiPros Index) const;
    // Molar mass of a solution with x % of dissolved substance.
    Extended MSolution(Extended x) const;

    // The value tables of a solution (table kinds 1 to 6: density, heat
    // capacity, viscosity, conductivity, vapour pressure, freezing
    // temperature). This description holds none; one that reads them from
    // the database overrides these four.
    virtual bool GetTableExists(int32_t PropType) const;
    virtual Extended GetTabValue(int32_t PropType, Extended C, Extended T, bool& OutOfRange,
                                 int32_t& ErrNo) const;
    // Freezing temperature of a solution at concentration x.
    virtual Extended TtSolution(Extended x) const;
    // Boiling temperature of a solution at concentration C and pressure P.
    virtual Extended tvSolution(Extended C, Extended P, bool& Approximated) const;

protected:
    bool IsSolution() const { return fFluidFound && fCalcSubstanceType == stSolution; }

private:
    bool fFluidFound = false;
    teSubstanceType fCalcSubstanceType = stWater;
    teSubstanceType fDataSubstanceType = stWater;
    bool fSTypeMismatch = false;
    Extended fMSolv = 0;
    Extended fMDiss = 0;
    std::array<tPropertyFunctionDescription*, BasicDecl::cEnumCount<tePis>> fPropertyFunctions{};
    tAGAConcentration* fAGAConcentration;
    tCustomMixCalc* fMixtureComponents;
};
