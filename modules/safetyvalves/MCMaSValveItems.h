// The items of the safety-valve entry module, one row each, in the order they
// are created and published. The names are keys of the database editor's
// controls and of the curve lists: change none of them.
//
// SV_ITEM(Name, Kind, Quantity, ShortCaption, Caption)
//
// Included without a guard: by the module and the document for their
// properties and accessors, and by their definitions.
#ifndef SV_CLASS_Switch
#define SV_CLASS_Switch TCalcSwitch
#define SV_CLASS_List TCalcListSwitch
#define SV_CLASS_DataMulti TDataMultiSwitch
#define SV_CLASS_DataList TDataListSwitch
#define SV_CLASS_Input TInputParameter
#define SV_CLASS_String tCalcString
#define SV_CLASS_Relevant TCalcRelevantString
#define SV_CLASS_Valve TSIVDataMultiSwitch2
#endif
// clang-format off
SV_ITEM(FreeCurves, List, qNoUnit, u"", u"Nicht erfasste Kurven")
SV_ITEM(EnteredCurves, List, qNoUnit, u"", u"Erfasste Kurven")
SV_ITEM(DN1, DataList, qNoUnit, u"DN1", u"Nennweite Ventileingang")
SV_ITEM(DN2, DataList, qNoUnit, u"DN2", u"Nennweite Ventilausgang")
SV_ITEM(PN1, DataList, qNoUnit, u"PN1", u"Nenndruckstufe Ventileingang")
SV_ITEM(PN2, DataList, qNoUnit, u"PN2", u"Nenndruckstufe Ventilausgang")
SV_ITEM(VManufacturer, DataMulti, qNoUnit, u"", u"Ventilhersteller")
SV_ITEM(VSeries, DataMulti, qNoUnit, u"", u"Baureihe")
SV_ITEM(AlphaWG, Input, qFixedPortion, u"αW,G", u"Ausflussziffer (Gas/Dampf; ISO)")
SV_ITEM(AlphaWL, Input, qFixedPortion, u"αW,L", u"Ausflussziffer (Fluessig; ISO)")
SV_ITEM(kAPIG, Input, qFixedPortion, u"k,G", u"Ausflussziffer (Gas/Dampf; ASME)")
SV_ITEM(kAPIL, Input, qFixedPortion, u"k,L", u"Ausflussziffer (Fluessig; ASME)")
SV_ITEM(hL, Input, qFixedPortion, u"h/d0,L", u"Max. Hubbegrenzung (Fluessig)")
SV_ITEM(hG, Input, qFixedPortion, u"h/d0,G", u"Max. Hubbegrenzung (Gas/Dampf)")
SV_ITEM(pap0, Input, qFixedPortion, u"pb/p0", u"Max. zul. Gegendruckverhaeltnis")
SV_ITEM(A0, Input, qAreaQMM, u"A0", u"Engster Stroemungsquerschnitt")
SV_ITEM(d0, Input, qNominalDiameter, u"d0", u"Engster Stroemungsdurchmesser")
SV_ITEM(pMin, Input, qPressureBar, u"p,min", u"Minimaler Ansprechdruck")
SV_ITEM(pMax, Input, qPressureBar, u"p,max", u"Maximaler Ansprechdruck")
SV_ITEM(funchL, Switch, qNoUnit, u"", u"Funktion fuer alpha(h) (Fluessig)")
SV_ITEM(funchG, Switch, qNoUnit, u"", u"Funktion fuer alpha(h) (Gas/Dampf)")
SV_ITEM(funcpL, Switch, qNoUnit, u"", u"Funktion fuer alpha(p) (Fluessig)")
SV_ITEM(funcpG, Switch, qNoUnit, u"", u"Funktion fuer alpha(p) (Gas/Dampf)")
SV_ITEM(TypeNo, String, qNoUnit, u"", u"Zusaetzliche Bezeichnung")
SV_ITEM(API526Orifice, String, qNoUnit, u"", u"API 526 Kennbuchstabe")
SV_ITEM(A0orD0, Valve, qNoUnit, u"A0,d0", u"Eingabe")
SV_ITEM(Liquid, Switch, qNoUnit, u"", u"Fluessigkeiten")
SV_ITEM(HotWater, Switch, qNoUnit, u"", u"Heisswasser")
SV_ITEM(HeatTransfer, Switch, qNoUnit, u"", u"Waermetraeger")
SV_ITEM(CleanService, Switch, qNoUnit, u"", u"Clean Service")
SV_ITEM(Gas, Switch, qNoUnit, u"", u"Gase")
SV_ITEM(OverheatedSteam, Switch, qNoUnit, u"", u"Ueberhitzte Daempfe")
SV_ITEM(Corrosive, Switch, qNoUnit, u"", u"Korrosive Medien")
SV_ITEM(SaturatedSteam, Switch, qNoUnit, u"", u"Gesaettigte Daempfe")
SV_ITEM(Water, Switch, qNoUnit, u"", u"Wasser/Wasserdampf")
SV_ITEM(CharGas, List, qNoUnit, u"", u"Oeffnungscharakteristik (Gas/Dampf)")
SV_ITEM(CharLiq, List, qNoUnit, u"", u"Oeffnungscharakteristik (Fluessig)")
SV_ITEM(GUID, Relevant, qNoUnit, u"", u"")
SV_ITEM(Ref1, Input, qPortion, u"ΔpP", u"Maximal zulaessiger Druckverlust")
SV_ITEM(Ref2, Relevant, qNoUnit, u"", u"")
// clang-format on
