// The fluid state and the flashing inputs of the safety-valve and
// rupture-disc main modules: rows of SIRD_ITEM (SiRdMainItems.h). Names are
// keys of files, windows and automation. Included without a guard.
// clang-format off
SIRD_ITEM(FluidState, LS, 0, 0, nullptr, nullptr, u"Phase")
SIRD_ITEM(Flashing, Sw, 0, ifReadOnly, nullptr, nullptr, nullptr)
SIRD_ITEM(EnterAPI520, LS, 0, 0, nullptr, nullptr, u"Eingaben fuer die Flashberechnung")
SIRD_ITEM(FlowType, LS, 0, 0, nullptr, nullptr, u"Stroemungszustand")
SIRD_ITEM(FlashType, LS, 0, 0, nullptr, nullptr, u"Ausdampfung")
SIRD_ITEM(OmegaS, Ovr, qNoUnitPositive, ifNoOverrule, nullptr, u"ωs", u"Omega-Parameter")
SIRD_ITEM(gAPI, Ovr, qMassFlux, ifNoOverrule | ifUsed, nullptr, u"G", u"Massenflux")
SIRD_ITEM(gISO, Ovr, qMassFlux, ifNoOverrule | ifUsed, nullptr, u"mSV", u"Massenflux")
SIRD_ITEM(cISO, Out, qNoUnitPositive, ifNoOverrule | ifUsed, nullptr, u"C", u"Durchflusskoeffizient")
SIRD_ITEM(NISO, Ovr, qNoUnitPositive, ifUsed, nullptr, u"N", u"Siedeverzugsfaktor")
SIRD_ITEM(rho9, Ovr, qDensity, 0, nullptr, u"ϱ9", u"Dichte bei 90% des Eingangsdrucks")
SIRD_ITEM(rho9mix, Ovr, qDensity, 0, nullptr, u"ϱ9,mix", u"Dichte bei 90% des Eingangsdrucks")
SIRD_ITEM(rho9l, Ovr, qDensity, 0, nullptr, u"ϱ9'", u"Dichte bei 90% des Eingangsdrucks")
SIRD_ITEM(rho9v, Ovr, qDensity, 0, nullptr, u"ϱ9\"", u"Dichte bei 90% des Eingangsdrucks")
SIRD_ITEM(pVC, Ovr, qPressureBar, 0, nullptr, u"pt", u"Betriebsdruck (Vena Contracta)")
SIRD_ITEM(tVC, Ovr, qTemperature, 0, nullptr, u"tt", u"Betriebstemperatur (Vena Contracta)")
SIRD_ITEM(rhoVC, Ovr, qDensity, 0, nullptr, u"ϱt", u"Dichte (Vena Contracta)")
SIRD_ITEM(dh, Ovr, qEnthalpy, 0, nullptr, u"h'-h\"", u"Enthalpiedifferenz")
// clang-format on
