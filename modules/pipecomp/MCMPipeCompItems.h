// The items of the pipe-compensation main module, one row each, in the order
// they are created after the inherited material items. Names are keys of
// files, windows, formulas and automation: change none of them.
//
// PCM_ITEM(Name, Kind, Quantity, Short caption, Caption)
//   Kind: In input, Out output, Mod modifiable, LS list switch, DLS data
//   list switch. An empty caption leaves the item's name as its caption.
//
// Included without a guard, with PCM_ITEM defined.
// clang-format off
PCM_ITEM(EnterDi, LS, 0, u"", u"Eingabe")
PCM_ITEM(Fitting, LS, 0, u"", u"Berechnung")
PCM_ITEM(DN, DLS, 0, u"DN", u"Nennweite")
PCM_ITEM(PN, DLS, 0, u"PN", u"Nenndruckstufe")
PCM_ITEM(AlphaT0, Mod, qExpansionCoefficient, u"", u"Linearer Ausdehnungskoeffizient")
PCM_ITEM(T0, In, qTemperature, u"t0", u"Montagetemperatur")
PCM_ITEM(L, In, qLengthM, u"l", u"Rohrleitungslaenge")
PCM_ITEM(L1, In, qLengthM, u"l1", u"Rohrleitungslaenge")
PCM_ITEM(L2, In, qLengthM, u"l2", u"Rohrleitungslaenge")
PCM_ITEM(L3, In, qLengthM, u"l3", u"Rohrleitungslaenge")
PCM_ITEM(DaP, In, qNominalDiameter, u"Do", u"Rohraussendurchmesser")
PCM_ITEM(DiP, In, qNominalDiameter, u"", u"")
PCM_ITEM(V, In, qPortion, u"v", u"Vorspannung")
PCM_ITEM(S, In, qNoUnit, u"s", u"Sicherheitswert")
PCM_ITEM(Dl, Out, qLengthMM, u"Δl", u"Laengenaenderung")
PCM_ITEM(Dl1, Out, qLengthMM, u"Δl1", u"Laengenaenderung")
PCM_ITEM(Dl2, Out, qLengthMM, u"Δl2", u"Laengenaenderung")
PCM_ITEM(Dl3, Out, qLengthMM, u"Δl3", u"Laengenaenderung")
PCM_ITEM(LA, Out, qLengthM, u"la", u"Ausladelaenge")
PCM_ITEM(LAV, Out, qLengthM, u"lap", u"Ausladelaenge (Vorspannung)")
PCM_ITEM(Fu, Out, qForce, u"Fu", u"Festpunktbelastung")
PCM_ITEM(FuV, Out, qForce, u"Fup", u"Festpunktbelastung (Vorspannung)")
PCM_ITEM(LL1, Out, qLengthM, u"l1", u"Mindestschenkellaenge")
PCM_ITEM(LL2, Out, qLengthM, u"l2", u"Mindestschenkellaenge")
PCM_ITEM(LL1V, Out, qLengthM, u"l1p", u"Mindestschenkellaenge (Vorspannung)")
PCM_ITEM(LL2V, Out, qLengthM, u"l2p", u"Mindestschenkellaenge (Vorspannung)")
PCM_ITEM(FV2, Out, qForce, u"FV2", u"Festpunktbelastung")
PCM_ITEM(FV2V, Out, qForce, u"FV2p", u"Festpunktbelastung (Vorspannung)")
PCM_ITEM(FH1, Out, qForce, u"FH1", u"Festpunktbelastung")
PCM_ITEM(FH1V, Out, qForce, u"FH1p", u"Festpunktbelastung (Vorspannung)")
PCM_ITEM(F, Out, qForce, u"F", u"Resultierende Festpunktbelastung")
PCM_ITEM(FPV, Out, qForce, u"Fp", u"Result. Festpunktbelastung (Vorspannung)")
PCM_ITEM(SigmaTZul, Out, qModulusOfElasticity, u"σt,acc", u"Zulaessige Spannung")
PCM_ITEM(SigmaT, Out, qModulusOfElasticity, u"σt", u"Temperaturspannung")
PCM_ITEM(SigmaKZul, Out, qModulusOfElasticity, u"σk,acc", u"Zulaessige Knickspannung")
PCM_ITEM(SigmaK, Out, qModulusOfElasticity, u"σk", u"Knickspannung (nach Euler)")
PCM_ITEM(Lambda, Out, qNoUnit, u"λ", u"Schlankheitsgrad")
PCM_ITEM(LOp, Out, qLengthM, u"lP", u"Rohrleitungslaenge (t1)")
