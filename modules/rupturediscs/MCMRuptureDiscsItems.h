// The own items of the rupture-disc main module, one SIRD_ITEM row each
// (modules/safetyvalves/SiRdMainItems.h tells the columns), in the order
// they are created after the inherited medium, pipe and flow items; the
// groups the safety-valve main module shares come from their row files.
// Names, kinds and quantities are keys of files, windows, connections and
// automation: change none of them. Included without a guard.
// clang-format off

// The disc from the database or entered, and what it is suitable for.
SIRD_ITEM(ValveFromDatabase, Sw, 0, 0, nullptr, nullptr, u"Berstscheibe aus der Datenbank")
SIRD_ITEM(ValveFromFQ4Database, Sw, 0, 0, nullptr, nullptr, nullptr)
SIRD_ITEM(VManufacturer, DMS, 0, 0, nullptr, nullptr, u"Hersteller")
SIRD_ITEM(VSeries, DMS, 0, 0, nullptr, nullptr, u"Baureihe")
SIRD_ITEM(OnlyFittingValves, DMS, 0, 0, nullptr, nullptr, u"Durchmesser")
SIRD_ITEM(AllValves, DMS, 0, 0, nullptr, nullptr, u"Ventilauswahl")
SIRD_ITEM(VMaterial, DMS, 0, 0, nullptr, nullptr, u"Material")
SIRD_ITEM(MDRanges, DMS, 0, 0, nullptr, nullptr, u"Herstellerbereich")
SIRD_ITEM(Tolerances, DMS, 0, 0, nullptr, nullptr, u"Bersttoleranz")
SIRD_ITEM(Gas, Sw, 0, 0, nullptr, nullptr, u"Gase")
SIRD_ITEM(Liquid, Sw, 0, 0, nullptr, nullptr, u"Fluessigkeiten")
SIRD_ITEM(VacuumResistant, Sw, 0, 0, nullptr, nullptr, u"Vakuumresistent")
SIRD_ITEM(Pulsating, Sw, 0, 0, nullptr, nullptr, u"Pulsierend")
SIRD_ITEM(NonFragmenting, Sw, 0, 0, nullptr, nullptr, u"Fragmentfrei")
SIRD_ITEM(Sanitary, Sw, 0, 0, nullptr, nullptr, u"Sanitaer")

// The fluid state, the second substance and the flashing inputs.
#include "modules/safetyvalves/SiRdMainFlashItems.h"
#include "modules/safetyvalves/SiRdMainSecondSubstanceItems.h"
SIRD_ITEM(CalculatedPhaseOut, LS, 0, ifDataBase | ifNoModify | ifUsed, CalculatedPhase(), nullptr, nullptr)

// The flow-resistance method.
SIRD_ITEM(ZetaRD, In, qNoUnitPositive, 0, nullptr, u"kr", u"Stroemungswiderstand der Berstscheibe")
SIRD_ITEM(LRDPipe, In, qLengthM, 0, nullptr, u"l", u"Rohrleitungslaenge")
SIRD_ITEM(tBurst, In, qTemperature, 0, nullptr, u"tB", u"Zuerkannte Bersttemperatur")
SIRD_ITEM(tBurst2, In, qTemperature, 0, nullptr, u"tB,a", u"Bersttemperatur")
SIRD_ITEM(kRDPipe, Mod, qLengthMM, 0, nullptr, u"k", u"Rohrrauhigkeit")
SIRD_ITEM(MaterialClassRDPipe, DMS, 0, 0, MaterialClass(), nullptr, nullptr)
SIRD_ITEM(ConditionRDPipe, DMS, 0, 0, Condition(), nullptr, nullptr)
SIRD_ITEM(ZetaiRDPipe, Zeta, qNoUnitPositive, 0, nullptr, u"ζ", u"Widerstandszahl aller Einbauten")
SIRD_ITEM(ZetaLRDPipe, Out, qNoUnitPositive, 0, nullptr, u"ζl", u"Stroemungswiderstand der Rohrleitung")
SIRD_ITEM(ReRDPipe, Out, qNoUnitPositive, 0, nullptr, u"Re", u"Reynoldszahl")
SIRD_ITEM(LambdaRDPipe, Out, qNoUnitPositive, 0, nullptr, u"λ", u"Mittlere Rohrreibungszahl")
SIRD_ITEM(DReq, Out, qNominalDiameter, 0, nullptr, u"Di,min", u"Benoetigter Rohrinnendurchmesser")
SIRD_ITEM(AReq, Out, qAreaQMM, 0, nullptr, u"A,min", u"Benoetigter Rohrquerschnitt")
SIRD_ITEM(NetExpansionFactor, Out, qNoUnitPositive, 0, nullptr, u"Y", u"Ausdehnungsfaktor")
SIRD_ITEM(DpRD, Out, qPressureDropBar, 0, nullptr, u"Δp", u"Druckverlust")

// Disc type, burst pressures and their tolerances.
SIRD_ITEM(APIRDType, LS, 0, 0, nullptr, nullptr, u"Berstscheibentyp")
SIRD_ITEM(ISORDType, LS, 0, 0, nullptr, nullptr, u"Berstscheibentyp")
SIRD_ITEM(RDBasicType, LS, 0, 0, nullptr, nullptr, u"Basistyp")
SIRD_ITEM(MaxOperatingRatio, Mod, qPortion, 0, nullptr, u"pr,max", u"Maximales Arbeitsverhaeltnis")
SIRD_ITEM(SpecBP, Ovr, qPressureDropBar, 0, nullptr, u"pSpec", u"Festgelegter Berstdruck")
SIRD_ITEM(SpecBP2, Out, qPressureDropBar, 0, nullptr, u"pSpec,a", u"Festgelegter Berstdruck")
SIRD_ITEM(DesignPressure, Ovr, qPressureBar, 0, nullptr, u"pDes", u"Auslegungsdruck")
SIRD_ITEM(APIPosMDR, Mod, qPortion, 0, nullptr, u"MDR+", u"Positive Herstellertoleranz")
SIRD_ITEM(APINegMDR, Mod, qPortion, 0, nullptr, u"MDR-", u"Negative Herstellertoleranz")
SIRD_ITEM(BurstTolerance, Mod, qPortion, 0, nullptr, u"Tol", u"Bersttoleranz")
SIRD_ITEM(ISOPosTolerance, Mod, qPortion, 0, nullptr, u"dp+", u"Positive Ansprechtoleranz")
SIRD_ITEM(ISONegTolerance, Mod, qPortion, 0, nullptr, u"dp-", u"Negative Ansprechtoleranz")
SIRD_ITEM(APIMarkedBP, In, qPressureDropBar, 0, nullptr, u"pMark", u"Gestempelter Berstdruck")
SIRD_ITEM(MinRatedBP, Out, qPressureDropBar, 0, nullptr, u"pMark-", u"Kleinster gestempelter Berstdruck")
SIRD_ITEM(MaxRatedBP, Out, qPressureDropBar, 0, nullptr, u"pMark+", u"Hoechster gestempelter Berstdruck")
SIRD_ITEM(APIMinBP, Out, qPressureDropBar, 0, nullptr, u"p-", u"Minimaler Berstdruck")
SIRD_ITEM(APIMaxBP, Out, qPressureDropBar, 0, nullptr, u"p+", u"Maximaler Berstdruck")
SIRD_ITEM(MinRatedBP2, Out, qPressureDropBar, 0, nullptr, u"pMark-,a", u"Kleinster gestempelter Berstdruck")
SIRD_ITEM(MaxRatedBP2, Out, qPressureDropBar, 0, nullptr, u"pMark+,a", u"Hoechster gestempelter Berstdruck")
SIRD_ITEM(OperatingRatio, Ovr, qPortion, 0, nullptr, u"pr", u"Arbeitsverhaeltnis")
SIRD_ITEM(OperatingRatio2, Out, qPortion, 0, nullptr, u"pr,a", u"Arbeitsverhaeltnis")

// Disc data, standard and pressures of the installation.
SIRD_ITEM(A0ord0, RD, 0, 0, nullptr, u"A0,d0", u"Eingabe")
SIRD_ITEM(Norm, LS, 0, 0, nullptr, nullptr, u"Berechnungsnorm")
SIRD_ITEM(NozzleType, LS, 0, 0, nullptr, nullptr, u"Anordnung des Stutzens")
SIRD_ITEM(RDMatTDep, LS, 0, 0, nullptr, nullptr, u"Material")
SIRD_ITEM(UseAccumulation, Sw, 0, 0, nullptr, u"", u"Drucksteigerung")
SIRD_ITEM(Accumulation, In, qPortion, 0, nullptr, u"fpA", u"Drucksteigerung")
SIRD_ITEM(psp, In, qPressureBar, 0, nullptr, u"MAWP", u"Maximal zulaessiger Betriebsdruck")
SIRD_ITEM(p0a, Ovr, qPressureBar, 0, nullptr, u"pb", u"Gegendruck")
SIRD_ITEM(paf, Ovr, qPressureBar, ifNoOverrule, nullptr, u"paf", u"Fremdgegendruck")
SIRD_ITEM(pu, In, qPressureBar, 0, nullptr, u"pu", u"Gegendruck")

// Flow area, coefficients and sizing results.
SIRD_ITEM(AlphaRD, In, qFixedPortion, 0, nullptr, u"α", u"Zuerkannter Durchflusskoeffizient")
SIRD_ITEM(A0Valve, IO, qAreaQMM, 0, nullptr, u"MNFA", u"Engster Stroemungsquerschnitt")
SIRD_ITEM(d0Valve, IO, qNominalDiameter, 0, nullptr, u"d0", u"Engster Stroemungsdurchmesser")
SIRD_ITEM(psi, Out, qNoUnit, 0, nullptr, u"ψ", u"Ausflussfunktion")
SIRD_ITEM(AlphaWCalc, Out, qFixedPortion, 0, nullptr, u"α,min", u"Benoetigte Ausflussziffer fuer A0")
SIRD_ITEM(A0Calc, Out, qAreaQMM, 0, nullptr, u"A0,min", u"Benoetigter Stroemungsquerschnitt")
SIRD_ITEM(d0Calc, Out, qNominalDiameter, 0, nullptr, u"d0,min", u"Benoetigter Stroemungsdurchmesser")
SIRD_ITEM(Fr, Out, qForce, 0, nullptr, u"Fr", u"Reaktionskraft")
SIRD_ITEM(QmT, Out, qMassFlowrate, 0, Qm(), u"+,t", u"Zuerkannter Massendurchfluss")
SIRD_ITEM(Qmmax, Out, qMassFlowrate, 0, Qm(), u"+,max", u"Maximaler Massendurchfluss")
SIRD_ITEM(Lw, Out, qWeightSoundPress, 0, nullptr, u"Lw", u"Schallleistungspegel")
SIRD_ITEM(LA, Out, qWeightSoundPress, 0, nullptr, u"LpA", u"Schalldruckpegel (A-bewertet)")

// Results of an outlet line: kept for files and windows, assigned by no
// module of the rupture-disc document.
SIRD_ITEM(dpZeta, Out, qPressureDropBar, 0, nullptr, u"Δpζ,1", u"Druckverlust der Widerstaende")
SIRD_ITEM(dpl, Out, qPressureDropBar, 0, nullptr, u"Δpl,1", u"Druckverlust der Rohrleitung")
SIRD_ITEM(dpE, Out, qPressureDropBar, 0, nullptr, u"Δpe,1", u"Druckverlust der Rohrerweiterung")
SIRD_ITEM(dp, Out, qPressureDropBar, 0, nullptr, u"Δp,1", u"Gesamtdruckverlust")
SIRD_ITEM(zetal, Out, qNoUnitPositive, 0, nullptr, u"ζl,1", u"Widerstandszahl der Rohrreibungsverluste")
SIRD_ITEM(zetaE, Out, qNoUnitPositive, 0, nullptr, u"ζe,1", u"Widerstandszahl der Rohrerweiterung")
SIRD_ITEM(zeta, Out, qNoUnitPositive, 0, nullptr, u"ζ,1", u"Gesamtwiderstandszahl")
SIRD_ITEM(p2i, Out, qPressureBar, 0, nullptr, u"p2,1", u"Druck am Leitungsaustritt")
SIRD_ITEM(pEi, Out, qPressureBar, 0, nullptr, u"pe,1", u"Druck am Leitungseintritt")
SIRD_ITEM(p1i, Out, qPressureBar, 0, nullptr, u"p1,1", u"Druck unmittelbar vor der Erweiterung ")
SIRD_ITEM(t2i, Out, qTemperature, 0, nullptr, u"t2,1", u"Temperatur am Leitungsaustritt")
SIRD_ITEM(t1i, Out, qTemperature, 0, nullptr, u"t1,1", u"Temperatur am Leitungseintritt")
SIRD_ITEM(Ma2i, Out, qNoUnitPositive, 0, nullptr, u"Ma2,1", u"Machzahl am Leitungsaustritt")
SIRD_ITEM(MaEi, Out, qNoUnitPositive, 0, nullptr, u"MaE,1", u"Machzahl am Leitungseintritt")
SIRD_ITEM(Ma1i, Out, qNoUnitPositive, 0, nullptr, u"Ma1,1", u"Machzahl unmittelbar vor der Erweiterung ")
SIRD_ITEM(umi, Out, qVelocity, 0, nullptr, u"um,1", u"Stroemungsgeschwindigkeit")
SIRD_ITEM(lambdai, Out, qNoUnitPositive, 0, nullptr, u"λ,1", u"Rohrreibungszahl")
SIRD_ITEM(rhoMi, Out, qDensity, 0, nullptr, u"ϱM,1", u"Mittlere Betriebsdichte")

SIRD_ITEM(t0, Out, qTemperature, 0, nullptr, u"t0", u"Stagnationstemperatur")
SIRD_ITEM(u, Out, qVelocity, 0, nullptr, u"u,O", u"Stroemungsgeschwindigkeit")
SIRD_ITEM(lambdaPipe, Out, qNoUnitPositive, 0, nullptr, u"λ,O", u"Rohrreibungszahl")
SIRD_ITEM(Re, Out, qNoUnitPositive, 0, nullptr, u"Re,O", u"Reynoldszahl")

// The state at the outlet.
#include "modules/safetyvalves/SiRdMainOutletStateItems.h"

// Corrections of the sizing.
SIRD_ITEM(ReAct, Out, qNoUnitPositive, 0, nullptr, u"Re", u"Reynoldszahl")
SIRD_ITEM(ReReq, Out, qNoUnitPositive, 0, nullptr, nullptr, nullptr)
SIRD_ITEM(ReReq2, Out, qNoUnitPositive, 0, nullptr, nullptr, nullptr)
SIRD_ITEM(KviAct, Out, qNoUnitPositive, 0, nullptr, u"Kvi", u"Viskositaetskorrekturfaktor")
SIRD_ITEM(KviReq, Out, qNoUnitPositive, 0, nullptr, nullptr, nullptr)
SIRD_ITEM(KviReq2, Out, qNoUnitPositive, 0, nullptr, nullptr, nullptr)
SIRD_ITEM(Kb, Ovr, qNoUnitPositive, 0, nullptr, u"Kb", u"Korrekturfaktor(Gegendruck)")
SIRD_ITEM(Ksh, Out, qNoUnitPositive, 0, nullptr, u"Ksh", u"Heissdampfkorrekturfaktor")
SIRD_ITEM(Kn, Out, qNoUnitPositive, 0, nullptr, u"Kn", u"Napierkorrekturfaktor")
SIRD_ITEM(xacp, Out, qNoUnitPositive, 0, nullptr, u"x", u"Druckmittelbeiwert")
SIRD_ITEM(x, In, qPortion, 0, nullptr, u"x", u"Trockendampfanteil")
SIRD_ITEM(Showx, Sw, 0, 0, nullptr, nullptr, nullptr)
SIRD_ITEM(pOperate, In, qPressureBar, 0, nullptr, u"pOp", u"Maximaler Arbeitsdruck")
SIRD_ITEM(UseSteamEq, Sw, 0, 0, nullptr, nullptr, u"Spezielle Berechnungsmethode fuer Wasserdampf verwenden")
SIRD_ITEM(ShowUseSteamEq, Sw, 0, 0, nullptr, nullptr, nullptr)
SIRD_ITEM(UseFlowResistanceMethod, Sw, 0, 0, nullptr, nullptr, u"Stroemungswiderstandsmethode benutzen")
SIRD_ITEM(tDependence, Sw, 0, 0, nullptr, nullptr, u"Temperaturabhaengige Werte")

// The disc's nominal sizes and database limits.
SIRD_ITEM(DNV1, DLS, 0, 0, nullptr, u"Eintritt", u"Nennweite des Eintritts")
SIRD_ITEM(DNV2, DLS, 0, 0, nullptr, u"Austritt", u"Nennweite des Austritts")
SIRD_ITEM(pmax, Mod, qPressureDropBar, 0, nullptr, u"p,max", u"Maximaler festgelegter Berstdruck")
SIRD_ITEM(pmin, Mod, qPressureDropBar, 0, nullptr, u"p,min", u"Minimaler festgelegter Berstdruck")
SIRD_ITEM(tmax, Mod, qTemperature, 0, nullptr, u"t,max", u"Maximale Bersttemperatur")
SIRD_ITEM(tmin, Mod, qTemperature, 0, nullptr, u"t,min", u"Minimale Bersttemperatur")
SIRD_ITEM(KrG, Mod, qNoUnitPositive, 0, nullptr, u"KrG", u"Stroemungswiderstand der Berstscheibe")
SIRD_ITEM(KrL, Mod, qNoUnitPositive, 0, nullptr, u"KrL", u"Stroemungswiderstand der Berstscheibe")
SIRD_ITEM(KdG, Mod, qFixedPortion, 0, nullptr, u"KdG", u"Zuerkannter Durchflusskoeffizient")
SIRD_ITEM(KdL, Mod, qFixedPortion, 0, nullptr, u"KdL", u"Zuerkannter Durchflusskoeffizient")
// clang-format on
