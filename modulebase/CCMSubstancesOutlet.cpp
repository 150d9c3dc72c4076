/*
 * Rewires the medium step module so that it calculates the outlet state of a device from the main
 * module's P2 and T2. The base class wires everything first; then the substance connector gets new
 * lists for inputs, data and results, while the four gas-data connectors are only trimmed. Results
 * go to items of their own, so the inlet's results stay untouched.
 */
#include "modulebase/CCMSubstancesOutlet.h"

#include "core/substances/CMSubstances.h"
#include "modulebase/CCMSubstancesLinks.h"

using CCMSubstancesLinks::Replace;

TCCMSubstancesOut::TCCMSubstancesOut(QObject* AOwner) : TCCMSubstances(AOwner) {
    ReplaceConnections();
}

void TCCMSubstancesOut::Init() {
    TCCMSubstances::Init();
    // Comes after the base Init, whose wiring would otherwise put the inlet names back.
    ReplaceConnections();
}

void TCCMSubstancesOut::ReplaceConnections() {
    // The mark is set with the lists, so the constructor and Init both leave a step module that
    // knows it is an outlet.
    CMSubstancesX()->SetIsOutlet(true);
    TCalcConnector* main = CalcConnectorSubstancesX();
    // Only pressure and temperature change their names: P2 feeds the step module's P1 and T2 its
    // T1. The other inputs are the same items the inlet reads.
    Replace(main->InConnections(),
            {"ChangePhase|ChangePhase", "CanHandlePulp|CanHandlePulp", "UseExtFluid|UseExtFluid",
             "FluidName|FluidName", "CasNo|CasNo", "Flashing|Flashing",
             "Concentration|Concentration", "GasMixture|GasMixture",
             "MessageIfChangePhase|MessageIfChangePhase", "My|My", "P2|P1", "PN0|PN0", "T2|T1",
             "TN0|TN0", "xPulp|xPulp"});
    // The inlet's constants and choices: data, not inputs of the outlet calculation.
    Replace(main->InDataPump(),
            {"Omega|Omega", "RhoC|RhoC", "Ts|Ts", "Tt|Tt", "Zc|Zc", "Zn|Zn", "Phase|Phase", "Tc|Tc",
             "Pc|Pc", "StandardConditions|StandardConditions", "RhoNRiM|RhoNRiM",
             "PulpeType|PulpeType", "DissolvedGas|DissolvedGas", "GasMedium|GasMedium",
             "LiqMedium|LiqMedium", "PhiRel2|PhiRel", "xConc|xConc"});
    // Descriptive items such as the formula or the manufacturer are absent because they belong to
    // the substance and not to its state.
    Replace(main->OutConnections(), {"CalculatedPhase|CalculatedPhaseOut",
                                     "Eta1|Eta2",
                                     "Ny1|Ny2",
                                     "Pv1|Pv2",
                                     "PvW|PvW2",
                                     "xMv|xMv2",
                                     "xVv|xVv2",
                                     "Rho1|Rho2",
                                     "RhoV|RhoV2",
                                     "RhoL|RhoL2",
                                     "SaturatedPhase|SaturatedPhase2",
                                     "Tv1|Tv2",
                                     "V1|V2",
                                     "Z1|Z2",
                                     "Cf|Cf2",
                                     "Lambda1|Lambda2",
                                     "H1|H2",
                                     "Dhv|Dhv2",
                                     "dHvT|dHvT2",
                                     "S1|S2",
                                     "Cp1|Cp2",
                                     "Cv1|Cv2",
                                     "Kappa1|Kappa2"});

    // The outlet never writes the gas data back; its molar mass is data.
    for (TCalcConnector* link : {CalcConnectorEnterMX(), CalcConnectorEnterRhoNX(),
                                 CalcConnectorEnterRiX(), CalcConnectorEnterSgX()})
        link->OutConnections()->ClearAllConnections();
    // The pair is moved from the inputs to the data, so it has to leave the first list before it
    // enters the second. The other gas-data connectors keep the inputs the base class gave them.
    CalcConnectorEnterMX()->InConnections()->DeleteConnection(QStringLiteral("M|M"));
    CalcConnectorEnterMX()->InDataPump()->AddConnection(QStringLiteral("M|M"));
}
