// The items of the safety-valve entry module, one row each, in the order they
// are created and published. The names are keys of the database editor's
// controls and of the curve lists: change none of them.
//
// SE_ITEM(Name, Kind, Quantity, ShortCaption, Caption), Kind one of the
// SE_CLASS_ definitions below
//
// Included without a guard: by the module and the document for their
// properties and accessors, and by their definitions.
#ifndef SE_CLASS_Switch
#define SE_CLASS_Switch TCalcSwitch
#define SE_CLASS_List TCalcListSwitch
#define SE_CLASS_DataMulti TDataMultiSwitch
#define SE_CLASS_DataList TDataListSwitch
#define SE_CLASS_Input TInputParameter
#define SE_CLASS_String tCalcString
#define SE_CLASS_Relevant TCalcRelevantString
#define SE_CLASS_Valve TSIVDataMultiSwitch2
#endif
// clang-format off
SE_ITEM(FreeCurves, List, qNoUnit, u"", u"Nicht erfasste Kurven")
SE_ITEM(EnteredCurves, List, qNoUnit, u"", u"Erfasste Kurven")
SE_ITEM(DN1, DataList, qNoUnit, u"DN1", u"Nennweite Ventileingang")
SE_ITEM(DN2, DataList, qNoUnit, u"DN2", u"Nennweite Ventilausgang")
SE_ITEM(PN1, DataList, qNoUnit, u"PN1", u"Nenndruckstufe Ventileingang")
SE_ITEM(PN2, DataList, qNoUnit, u"PN2", u"Nenndruckstufe Ventilausgang")
SE_ITEM(VManufacturer, DataMulti, qNoUnit, u"", u"Ventilhersteller")
SE_ITEM(VSeries, DataMulti, qNoUnit, u"", u"Baureihe")
SE_ITEM(AlphaWG, Input, qFixedPortion, u"αW,G", u"Ausflussziffer (Gas/Dampf; ISO)")
SE_ITEM(AlphaWL, Input, qFixedPortion, u"αW,L", u"Ausflussziffer (Fluessig; ISO)")
SE_ITEM(kAPIG, Input, qFixedPortion, u"k,G", u"Ausflussziffer (Gas/Dampf; ASME)")
SE_ITEM(kAPIL, Input, qFixedPortion, u"k,L", u"Ausflussziffer (Fluessig; ASME)")
SE_ITEM(hL, Input, qFixedPortion, u"h/d0,L", u"Max. Hubbegrenzung (Fluessig)")
SE_ITEM(hG, Input, qFixedPortion, u"h/d0,G", u"Max. Hubbegrenzung (Gas/Dampf)")
SE_ITEM(pap0, Input, qFixedPortion, u"pb/p0", u"Max. zul. Gegendruckverhaeltnis")
SE_ITEM(A0, Input, qAreaQMM, u"A0", u"Engster Stroemungsquerschnitt")
SE_ITEM(d0, Input, qNominalDiameter, u"d0", u"Engster Stroemungsdurchmesser")
SE_ITEM(pMin, Input, qPressureBar, u"p,min", u"Minimaler Ansprechdruck")
SE_ITEM(pMax, Input, qPressureBar, u"p,max", u"Maximaler Ansprechdruck")
SE_ITEM(funchL, Switch, qNoUnit, u"", u"Funktion fuer alpha(h) (Fluessig)")
SE_ITEM(funchG, Switch, qNoUnit, u"", u"Funktion fuer alpha(h) (Gas/Dampf)")
SE_ITEM(funcpL, Switch, qNoUnit, u"", u"Funktion fuer alpha(p) (Fluessig)")
SE_ITEM(funcpG, Switch, qNoUnit, u"", u"Funktion fuer alpha(p) (Gas/Dampf)")
SE_ITEM(TypeNo, String, qNoUnit, u"", u"Zusaetzliche Bezeichnung")
SE_ITEM(API526Orifice, String, qNoUnit, u"", u"API 526 Kennbuchstabe")
SE_ITEM(A0orD0, Valve, qNoUnit, u"A0,d0", u"Eingabe")
SE_ITEM(Liquid, Switch, qNoUnit, u"", u"Fluessigkeiten")
SE_ITEM(HotWater, Switch, qNoUnit, u"", u"Heisswasser")
SE_ITEM(HeatTransfer, Switch, qNoUnit, u"", u"Waermetraeger")
SE_ITEM(CleanService, Switch, qNoUnit, u"", u"Clean Service")
SE_ITEM(Gas, Switch, qNoUnit, u"", u"Gase")
SE_ITEM(OverheatedSteam, Switch, qNoUnit, u"", u"Ueberhitzte Daempfe")
SE_ITEM(Corrosive, Switch, qNoUnit, u"", u"Korrosive Medien")
SE_ITEM(SaturatedSteam, Switch, qNoUnit, u"", u"Gesaettigte Daempfe")
SE_ITEM(Water, Switch, qNoUnit, u"", u"Wasser/Wasserdampf")
SE_ITEM(CharGas, List, qNoUnit, u"", u"Oeffnungscharakteristik (Gas/Dampf)")
SE_ITEM(CharLiq, List, qNoUnit, u"", u"Oeffnungscharakteristik (Fluessig)")
SE_ITEM(GUID, Relevant, qNoUnit, u"", u"")
SE_ITEM(Ref1, Input, qPortion, u"ΔpP", u"Maximal zulaessiger Druckverlust")
SE_ITEM(Ref2, Relevant, qNoUnit, u"", u"")
// clang-format on
