/*
 * Turns the substance compound of the base class into one for a further substance by giving its
 * links other document names. The embedded side keeps its names, so the same module serves both
 * cases and only the document items differ. The renaming runs after the base class has done its
 * wiring, once at construction and again on each Init. It covers the main link and the four links
 * that each take one of M, RhoN, Ri and Sg as input.
 */
#include "modulebase/CCMSubstances2nd.h"

#include "modulebase/CCMSubstancesLinks.h"

using CCMSubstancesLinks::Replace;

TCCMSubstances2nd::TCCMSubstances2nd(QObject* AOwner) : TCCMSubstances(AOwner) {
    // The base constructor has wired the main-substance names.
    ReplaceConnections();
}

// The base goes first and the renaming last; in the other order, any wiring done by the base Init
// would bring the main-substance names back.
void TCCMSubstances2nd::Init() {
    TCCMSubstances::Init();
    ReplaceConnections();
}

// Runs more than once on the same object, so each step must leave the same result when repeated.
// Adding to the lists instead of replacing them would pile up entries.
void TCCMSubstances2nd::ReplaceConnections() {
    // In the in list the document name stands first and is the embedded name with a 2 appended, so
    // P12 is P1 of the further substance. CanHandlePulp is the one exception: it is read from the
    // document item without the suffix.
    TCalcConnector* main = CalcConnectorSubstancesX();
    // No flashing, liquid kind or liquid standard density for a further substance.
    Replace(main->InConnections(), {"ChangePhase2|ChangePhase",
                                    "CanHandlePulp|CanHandlePulp",
                                    "UseExtFluid2|UseExtFluid",
                                    "FF2|FF",
                                    "FluidName2|FluidName",
                                    "CasNo2|CasNo",
                                    "Concentration2|Concentration",
                                    "GasMixture2|GasMixture",
                                    "LiqMixture2|LiqMixture",
                                    "FnF2|FnF",
                                    "FnTr2|FnTr",
                                    "GasMedium2|GasMedium",
                                    "HumidityType2|HumidityType",
                                    "MessageIfChangePhase2|MessageIfChangePhase",
                                    "My2|My",
                                    "Omega2|Omega",
                                    "P12|P1",
                                    "PN02|PN0",
                                    "Pc2|Pc",
                                    "Phase2|Phase",
                                    "PulpeType2|PulpeType",
                                    "DissolvedGas2|DissolvedGas",
                                    "RhoC2|RhoC",
                                    "RhoNRiM2|RhoNRiM",
                                    "StandardConditions2|StandardConditions",
                                    "T12|T1",
                                    "TN02|TN0",
                                    "Tc2|Tc",
                                    "Ts2|Ts",
                                    "Tt2|Tt",
                                    "ViscosityType2|ViscosityType",
                                    "XSpec2|XSpec",
                                    "xPulp2|xPulp",
                                    "Zc2|Zc",
                                    "PhiRel2|PhiRel",
                                    "xConc2|xConc"});
    // Here the embedded name stands first. The document names follow no single pattern and cannot
    // be generated: Rho1 becomes Rho12, H1 becomes H2, Cp1 becomes Cp2 and PvW becomes PvW12. A
    // new entry must copy the document's exact spelling.
    Replace(main->OutConnections(), {"Description|Description2",
                                     "DisplayPhase|DisplayPhase2",
                                     "CalculatedPhase|CalculatedPhase2",
                                     "SubstanceType|SubstanceType2",
                                     "IsSolution|IsSolution2",
                                     "Eta1|Eta12",
                                     "Ny1|Ny12",
                                     "Zn|Zn2",
                                     "Formula|Formula2",
                                     "Manufacturer|Manufacturer2",
                                     "Pv1|Pv12",
                                     "PvW|PvW12",
                                     "xMv|xMv12",
                                     "xVv|xVv12",
                                     "Rho1|Rho12",
                                     "RhoV|RhoV2",
                                     "rhoVp|rhoVp2",
                                     "RhoL|RhoL2",
                                     "SaturatedPhase|SaturatedPhase2",
                                     "Tv1|Tv12",
                                     "V1|V12",
                                     "Z1|Z12",
                                     "Cf|Cf2",
                                     "Lambda1|Lambda2",
                                     "H1|H2",
                                     "Dhv|Dhv2",
                                     "dHvT|dHvT2",
                                     "dHvp|dHvp2",
                                     "S1|S2",
                                     "Cp1|Cp2",
                                     "Cv1|Cv2",
                                     "Kappa1|Kappa12"});
    // The pump list is emptied and, unlike the lists above, gets no new entries, so nothing the
    // base put there stays in use for this substance.
    main->InDataPump()->ClearAllConnections();

    // The four links below follow one scheme: one of M, RhoN, Ri and Sg goes in and the other
    // three come back. Here M2 enters as M, and RhoN2, Ri2 and Sg2 are returned.
    Replace(CalcConnectorEnterMX()->InConnections(), {"M2|M"});
    Replace(CalcConnectorEnterMX()->OutConnections(), {"RhoN|RhoN2", "Ri|Ri2", "Sg|Sg2"});
    Replace(CalcConnectorEnterRhoNX()->InConnections(), {"RhoN2|RhoN"});
    // RhoN is missing from this list because it is the value entered over this link; returning it
    // as well would make the same document item both input and result.
    Replace(CalcConnectorEnterRhoNX()->OutConnections(), {"M|M2", "Ri|Ri2", "Sg|Sg2"});
    Replace(CalcConnectorEnterRiX()->InConnections(), {"Ri2|Ri"});
    // With Ri2 entered, the document gets M2, RhoN2 and Sg2.
    Replace(CalcConnectorEnterRiX()->OutConnections(), {"M|M2", "RhoN|RhoN2", "Sg|Sg2"});
    Replace(CalcConnectorEnterSgX()->InConnections(), {"Sg2|Sg"});
    // Completes the set, with Sg2 as the input. A connector left out here would keep the base's
    // names and write into the main substance's items.
    Replace(CalcConnectorEnterSgX()->OutConnections(), {"M|M2", "RhoN|RhoN2", "Ri|Ri2"});
}
