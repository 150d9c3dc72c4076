/*
 * Lets the medium step module serve a vapour by exchanging the name pairs of its connectors for
 * items with the suffix V. The base class wires the plain names, and the replacement then runs
 * over them, once in the constructor and once more in Init. Pairs read source before target, so
 * the main module's name is on the left for inputs and on the right for results.
 */
#include "modulebase/CCMSubstancesV.h"

#include "modulebase/CCMSubstancesLinks.h"

using CCMSubstancesLinks::Replace;

TCCMSubstancesV::TCCMSubstancesV(QObject* AOwner) : TCCMSubstances(AOwner) {
    // Init is virtual and is not dispatched to this class while the base constructor runs, so the
    // vapour names are set here as well.
    ReplaceConnections();
}

void TCCMSubstancesV::Init() {
    TCCMSubstances::Init();
    // The base Init has to run first. Called after this line, it would bring back the plain names
    // and the vapour would read and overwrite the main medium's items.
    ReplaceConnections();
}

// Each list is emptied before it is filled, so the second run from Init adds no duplicates.
void TCCMSubstancesV::ReplaceConnections() {
    TCalcConnector* main = CalcConnectorSubstancesX();
    // P1, T1 and CanHandlePulp have no suffix: the vapour is calculated at the main medium's
    // operating point and shares its pulp setting. The reference state is its own, read from PN0V
    // and TN0V.
    Replace(main->InConnections(), {"ChangePhaseV|ChangePhase",
                                    "CanHandlePulp|CanHandlePulp",
                                    "UseExtFluidV|UseExtFluid",
                                    "FFV|FF",
                                    "FluidNameV|FluidName",
                                    "CasNoV|CasNo",
                                    "ConcentrationV|Concentration",
                                    "GasMixtureV|GasMixture",
                                    "FnFV|FnF",
                                    "FnTrV|FnTr",
                                    "GasMediumV|GasMedium",
                                    "HumidityTypeV|HumidityType",
                                    "MessageIfChangePhaseV|MessageIfChangePhase",
                                    "MyV|My",
                                    "OmegaV|Omega",
                                    "P1|P1",
                                    "PcV|Pc",
                                    "PhaseV|Phase",
                                    "PulpeTypeV|PulpeType",
                                    "DissolvedGasV|DissolvedGas",
                                    "RhoCV|RhoC",
                                    "RhoNRiMV|RhoNRiM",
                                    "StandardConditionsV|StandardConditions",
                                    "PN0V|PN0",
                                    "TN0V|TN0",
                                    "T1|T1",
                                    "TcV|Tc",
                                    "TsV|Ts",
                                    "TtV|Tt",
                                    "ViscosityTypeV|ViscosityType",
                                    "XSpecV|XSpec",
                                    "xPulpV|xPulp",
                                    "ZcV|Zc",
                                    "PhiRelV|PhiRel"});
    // The target names are irregular and have to match the main module's items: H1 goes to H1V, S1
    // loses its digit for SV, and Cf gains one as Cf1V. No target is a plain name, so the vapour
    // never overwrites a result of the main medium through this list.
    Replace(main->OutConnections(), {"Description|DescriptionV",
                                     "DisplayPhase|DisplayPhaseV",
                                     "CalculatedPhase|CalculatedPhaseV",
                                     "SubstanceType|SubstanceTypeV",
                                     "Eta1|Eta1V",
                                     "Ny1|Ny1V",
                                     "Zn|ZnV",
                                     "Formula|FormulaV",
                                     "Manufacturer|ManufacturerV",
                                     "Pv1|Pv1V",
                                     "PvW|PvW1V",
                                     "Rho1|Rho1V",
                                     "SaturatedPhase|SaturatedPhaseV",
                                     "Tv1|Tv1V",
                                     "V1|V1V",
                                     "Z1|Z1V",
                                     "Cf|Cf1V",
                                     "Lambda1|LambdaV",
                                     "H1|H1V",
                                     "Dhv|Dhv1V",
                                     "S1|SV",
                                     "Cp1|CpV",
                                     "Cv1|CvV",
                                     "Kappa1|Kappa1V"});
    // Without this the data pairs of the base wiring would still copy plain-named items into the
    // vapour's step module.
    main->InDataPump()->ClearAllConnections();

    // The molar mass is an ordinary input here, so all four gas-data connectors work alike: each
    // reads one quantity and writes the other three. A given MV yields RhoNV, RiV and SgV, and the
    // quantity that was read is never among the targets of the same connector.
    Replace(CalcConnectorEnterMX()->InConnections(), {"MV|M"});
    Replace(CalcConnectorEnterMX()->OutConnections(), {"RhoN|RhoNV", "Ri|RiV", "Sg|SgV"});
    Replace(CalcConnectorEnterRhoNX()->InConnections(), {"RhoNV|RhoN"});
    Replace(CalcConnectorEnterRhoNX()->OutConnections(), {"M|MV", "Ri|RiV", "Sg|SgV"});
    Replace(CalcConnectorEnterRiX()->InConnections(), {"RiV|Ri"});
    Replace(CalcConnectorEnterRiX()->OutConnections(), {"M|MV", "RhoN|RhoNV", "Sg|SgV"});
    Replace(CalcConnectorEnterSgX()->InConnections(), {"SgV|Sg"});
    Replace(CalcConnectorEnterSgX()->OutConnections(), {"M|MV", "RhoN|RhoNV", "Ri|RiV"});
}
