// The own items of the support-span main module, one line each in creation
// order: name, kind (LS list switch, DL data list switch, In input, IO
// input or output, Ov overrule, Sw switch, Out output), quantity, short
// caption and caption (empty: none). RhoR is the operating density of the
// medium here. Included with SCM_ITEM defined; no include guard on purpose.
SCM_ITEM(DiP, IO, qNominalDiameter, u"Di", u"Rohrinnendurchmesser")
SCM_ITEM(EnterDi, LS, 0, u"", u"Rohrabmessungen")
SCM_ITEM(DN, DL, 0, u"DN", u"Nennweite")
SCM_ITEM(PN, DL, 0, u"PN", u"Nenndruckstufe")
SCM_ITEM(DaP, IO, qNominalDiameter, u"Do", u"Rohraussendurchmesser")
SCM_ITEM(H, In, qLengthMM, u"h", u"Durchbiegung - Rohr")
SCM_ITEM(RhoR, In, qDensity, u"ϱF", u"Betriebsdichte - Medium")
SCM_ITEM(ER, In, qModulusOfElasticity, u"EP", u"Elastizitaetsmodul der Rohrleitung")
SCM_ITEM(RhoD, In, qDensity, u"ϱI", u"Dichte - Daemmaterial")
SCM_ITEM(SD, In, qLengthMM, u"sI", u"Daemmdicke")
SCM_ITEM(RhoB, In, qDensity, u"ϱM", u"Dichte - Blech")
SCM_ITEM(SB, Ov, qLengthMM, u"sM", u"Blechdicke")
SCM_ITEM(Insulated, Sw, 0, u"", u"Isoliert")
SCM_ITEM(PressureTest, Sw, 0, u"", u"Berechnung fuer Druckpruefung mit Wasser")
SCM_ITEM(LR, Out, qLengthM, u"lR", u"Rechnerische Stuetzweite")
SCM_ITEM(LM, Out, qLengthM, u"lM", u"Empfohlene Montagestuetzweite")
SCM_ITEM(LRW, Out, qLengthM, u"lRw", u"Rechnerische Stuetzweite (Wasser)")
SCM_ITEM(LMW, Out, qLengthM, u"lMw", u"Empfohlene Montagestuetzweite (Wasser)")
SCM_ITEM(Gl, Out, qMassPerLength, u"Gl", u"Gewicht der Leitung pro lauf. Meter")
SCM_ITEM(Gg, Out, qMass, u"Gg", u"Gesamtgewicht bei rech. Stuetzweite")
