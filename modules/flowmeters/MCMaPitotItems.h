// The items of the pitot-tube record module, one row each, in the order they
// are created and published. The names are keys of the record window's
// controls: change none of them.
//
// AP_ITEM(Name, Kind, Quantity, ShortCaption, Caption)
//
// Included without a guard: by both module classes for their properties
// and accessors, and by their definitions.
#ifndef AP_CLASS_Switch
#define AP_CLASS_Switch TCalcSwitch
#define AP_CLASS_List TCalcListSwitch
#define AP_CLASS_Input TInputParameter
#endif
// clang-format off
AP_ITEM(Gas, Switch, qNoUnit, u"", u"Gase")
AP_ITEM(Vapour, Switch, qNoUnit, u"", u"Dampf")
AP_ITEM(OppSupport, List, qNoUnit, u"", u"Ausfuehrung")
AP_ITEM(Liquid, Switch, qNoUnit, u"", u"Fluessigkeiten")
AP_ITEM(DiMin, Input, qNominalDiameter, u"D,min", u"Minimaler Rohrinnendurchmesser")
AP_ITEM(Bs, Input, qNominalDiameter, u"bs", u"Sondenbeiwert")
AP_ITEM(pMax, Input, qPressureBar, u"p,max", u"Maximaler Betriebsdruck")
AP_ITEM(DNOppSupp, Input, qNominalDiameter, u"D,gl", u"Max. Durchmesser ohne Gegenlager")
AP_ITEM(pMin, Input, qPressureBar, u"p,min", u"Minimaler Betriebsdruck")
AP_ITEM(EZeta, Input, qPortion, u"e,\u03b1", u"Uns. des Durchflusskoeffizienten")
AP_ITEM(DiMax, Input, qNominalDiameter, u"D,max", u"Maximaler Rohrinnendurchmesser")
AP_ITEM(EpsilonCalculation, List, qNoUnit, u"", u"Sondenbeiwert / Probendurchmesser")
AP_ITEM(MinReynoldsNo, Input, qNoUnitPositive, u"", u"Min. Reynoldszahl")
AP_ITEM(ProbeSize, Input, qNominalDiameter, u"", u"Probendurchmesser")
AP_ITEM(A0dpMax, Input, qNoUnit, u"a0", u"Koeffizient")
AP_ITEM(A1dpMax, Input, qNoUnit, u"a1", u"Koeffizient")
AP_ITEM(A2dpMax, Input, qNoUnit, u"a2", u"Koeffizient")
AP_ITEM(A3dpMax, Input, qNoUnit, u"a3", u"Koeffizient")
AP_ITEM(DpMaxMatDependent, Switch, qNoUnit, u"", u"dp,max abhaengig vom Sondenmaterial")
// clang-format on
