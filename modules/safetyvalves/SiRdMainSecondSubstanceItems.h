// The second substance of a liquid-gas mixture in the safety-valve and
// rupture-disc main modules: rows of SIRD_ITEM (SiRdMainItems.h), most
// copying the captions of the first substance's items, a double quote
// marking the second substance in the short captions. Names are keys of
// files, windows and automation. Included without a guard, after the
// medium items exist.
// clang-format off
SIRD_ITEM(Phase2, LS, 0, 0, Phase(), nullptr, nullptr)
SIRD_ITEM(DisplayPhase2, LS, 0, ifDataBase | ifNoModify, DisplayPhase(), nullptr, nullptr)
SIRD_ITEM(CalculatedPhase2, LS, 0, ifDataBase | ifNoModify | ifUsed, CalculatedPhase(), nullptr, nullptr)
SIRD_ITEM(SaturatedPhase2, LS, 0, 0, SaturatedPhase(), nullptr, nullptr)
SIRD_ITEM(SubstanceType2, LS, 0, ifDataBase | ifNoModify, nullptr, nullptr, nullptr)
SIRD_ITEM(RhoNRiM2, LS, 0, 0, RhoNRiM(), nullptr, nullptr)
SIRD_ITEM(Fluidname2, FDS, 0, 0, nullptr, nullptr, u"Medium - nur Gase und Daempfe")
SIRD_ITEM(ExtFluids2, DLS, 0, 0, ExtFluids(), nullptr, nullptr)
SIRD_ITEM(Concentration2, DLS, 0, 0, Concentration(), nullptr, nullptr)
SIRD_ITEM(GasMixture2, DLS, 0, 0, GasMixture(), nullptr, nullptr)
SIRD_ITEM(Description2, Str, 0, ifNoModify | ifHigh, Description(), nullptr, nullptr)
SIRD_ITEM(Manufacturer2, Str, 0, ifNoModify | ifHigh, Manufacturer(), nullptr, nullptr)
SIRD_ITEM(Formula2, Str, 0, ifNoModify | ifHigh, Formula(), nullptr, nullptr)
SIRD_ITEM(CASNo2, Str, 0, ifNoModify | ifHigh, CASNo(), nullptr, nullptr)
SIRD_ITEM(Tc2, Mod, qTemperature, ifHigh, Tc(), u"+\"", nullptr)
SIRD_ITEM(Pc2, Mod, qPressureBar, ifHigh, Pc(), u"+\"", nullptr)
SIRD_ITEM(Zn2, Mod, qNoUnitPositive, ifHigh, Zn(), u"+\"", nullptr)
SIRD_ITEM(Ri2, Mod, qSpecificGasConstant, 0, Ri(), u"+\"", nullptr)
SIRD_ITEM(Sg2, Mod, qNoUnitPositive, 0, Sg(), u"+\"", nullptr)
SIRD_ITEM(M2, Mod, qMolarMass, 0, M(), u"+\"", nullptr)
SIRD_ITEM(RhoN2, Mod, qDensity, 0, RhoN(), u"+\"", nullptr)
SIRD_ITEM(Rho12, Ovr, qDensity, 0, nullptr, u"ϱ\"", u"Gasdichte")
SIRD_ITEM(s2, Ovr, qEntropy, 0, S1(), u"+\"", nullptr)
SIRD_ITEM(rho1Mix, Ovr, qDensity, 0, nullptr, u"ϱ,mix", u"Dichte des Zweiphasensystems")
SIRD_ITEM(Z12, Ovr, qNoUnitPositive, ifHigh, Z1(), u"Z\"", nullptr)
SIRD_ITEM(Pv12, Ovr, qPressureBar, 0, Pv1(), u"pv\"", nullptr)
SIRD_ITEM(Tv12, Ovr, qTemperature, ifHigh, Tv1(), u"tv\"", nullptr)
SIRD_ITEM(Kappa12, Ovr, qNoUnitPositive, 0, Kappa1(), u"ϰ\"", nullptr)
SIRD_ITEM(Dhv2, Ovr, qEnthalpy, ifHigh, Dhv(), nullptr, nullptr)
// clang-format on
