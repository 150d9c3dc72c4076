/*
 * Points the inherited medium step module at the items of a third substance by exchanging the name
 * pairs in its connectors' lists. The constructor and Init both let the second-substance class do
 * its wiring first and then run the same replacement, so the suffix 3 names are the ones left in
 * place. In a pair the source stands before the bar and the target after it, which puts the suffix
 * on the left in the input lists and on the right in the output lists.
 */
#include "modulebase/CCMSubstances3rd.h"

#include "modulebase/CCMSubstancesLinks.h"

using CCMSubstancesLinks::Replace;

TCCMSubstances3rd::TCCMSubstances3rd(QObject* AOwner) : TCCMSubstances2nd(AOwner) {
    // A virtual call made in a base constructor does not reach this class, so the suffix 3 lists
    // are set here for an object that is built but not yet initialised.
    ReplaceConnections3();
}

void TCCMSubstances3rd::Init() {
    TCCMSubstances2nd::Init();
    // Has to follow the base call. In the other order the base wiring would be written last and
    // undo the suffix 3 names.
    ReplaceConnections3();
}

// Replace empties a list before it fills it, so running this once from the constructor and again
// from Init leaves one copy of each pair.
void TCCMSubstances3rd::ReplaceConnections3() {
    TCalcConnector* main = CalcConnectorSubstancesX();
    // CanHandlePulp is the one item read under its plain name, so its value is shared with the
    // main medium. The suffix is added after a digit that belongs to the name: T1 is read from T13
    // and PN0 from PN03.
    Replace(main->InConnections(), {"ChangePhase3|ChangePhase",
                                    "CanHandlePulp|CanHandlePulp",
                                    "UseExtFluid3|UseExtFluid",
                                    "FF3|FF",
                                    "FluidName3|FluidName",
                                    "CasNo3|CasNo",
                                    "Concentration3|Concentration",
                                    "GasMixture3|GasMixture",
                                    "LiqMixture3|LiqMixture",
                                    "FnF3|FnF",
                                    "FnTr3|FnTr",
                                    "GasMedium3|GasMedium",
                                    "HumidityType3|HumidityType",
                                    "MessageIfChangePhase3|MessageIfChangePhase",
                                    "My3|My",
                                    "Omega3|Omega",
                                    "P13|P1",
                                    "PN03|PN0",
                                    "Pc3|Pc",
                                    "Phase3|Phase",
                                    "PulpeType3|PulpeType",
                                    "DissolvedGas3|DissolvedGas",
                                    "RhoC3|RhoC",
                                    "RhoNRiM3|RhoNRiM",
                                    "StandardConditions3|StandardConditions",
                                    "T13|T1",
                                    "TN03|TN0",
                                    "Tc3|Tc",
                                    "Ts3|Ts",
                                    "Tt3|Tt",
                                    "ViscosityType3|ViscosityType",
                                    "XSpec3|XSpec",
                                    "xPulp3|xPulp",
                                    "Zc3|Zc",
                                    "PhiRel3|PhiRel",
                                    "xConc3|xConc"});
    // The targets follow no single rule: Eta1 goes to Eta13, Lambda1 drops its digit for Lambda3,
    // and xMv gains one as xMv13. The name of a new target has to come from the main module's
    // item, not from the pattern.
    Replace(main->OutConnections(), {"Description|Description3",
                                     "DisplayPhase|DisplayPhase3",
                                     "CalculatedPhase|CalculatedPhase3",
                                     "SubstanceType|SubstanceType3",
                                     "IsSolution|IsSolution3",
                                     "Eta1|Eta13",
                                     "Ny1|Ny13",
                                     "Zn|Zn3",
                                     "Formula|Formula3",
                                     "Manufacturer|Manufacturer3",
                                     "Pv1|Pv13",
                                     "PvW|PvW13",
                                     "xMv|xMv13",
                                     "xVv|xVv13",
                                     "Rho1|Rho13",
                                     "RhoL|RhoL3",
                                     "RhoV|RhoV3",
                                     "rhoVp|rhoVp3",
                                     "SaturatedPhase|SaturatedPhase3",
                                     "Tv1|Tv13",
                                     "V1|V13",
                                     "Z1|Z13",
                                     "Cf|Cf3",
                                     "Lambda1|Lambda3",
                                     "H1|H3",
                                     "Dhv|Dhv3",
                                     "dHvT|dHvT3",
                                     "dHvp|dHvp3",
                                     "S1|S3",
                                     "Cp1|Cp3",
                                     "Cv1|Cv3",
                                     "Kappa1|Kappa13"});
    // Removes the data pairs left by the inherited wiring, which would otherwise go on feeding the
    // step module beside the lists above.
    main->InDataPump()->ClearAllConnections();

    // The molar mass of the third substance is taken over as data.
    CalcConnectorEnterMX()->InConnections()->ClearAllConnections();
    Replace(CalcConnectorEnterMX()->InDataPump(), {"M3|M"});
    Replace(CalcConnectorEnterMX()->OutConnections(), {"RhoN|RhoN3", "Ri|Ri3", "Sg|Sg3"});
    // Each of the three remaining connectors reads one gas quantity and writes the other three. A
    // given RhoN3 yields M3, Ri3 and Sg3, and RhoN3 itself is left out of the outputs so that the
    // entry is not overwritten by its own result.
    Replace(CalcConnectorEnterRhoNX()->InConnections(), {"RhoN3|RhoN"});
    Replace(CalcConnectorEnterRhoNX()->OutConnections(), {"M|M3", "Ri|Ri3", "Sg|Sg3"});
    Replace(CalcConnectorEnterRiX()->InConnections(), {"Ri3|Ri"});
    Replace(CalcConnectorEnterRiX()->OutConnections(), {"M|M3", "RhoN|RhoN3", "Sg|Sg3"});
    Replace(CalcConnectorEnterSgX()->InConnections(), {"Sg3|Sg"});
    Replace(CalcConnectorEnterSgX()->OutConnections(), {"M|M3", "RhoN|RhoN3", "Ri|Ri3"});
}
