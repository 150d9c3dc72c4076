// The state at the outlet of a safety valve or rupture disc, computed by the
// outlet-substance compound module: rows of SIRD_ITEM (SiRdMainItems.h)
// without captions, which the windows give. Names are keys of files,
// windows and automation. Included without a guard.
// clang-format off
SIRD_ITEM(t2, Ovr, qTemperature, 0, nullptr, nullptr, nullptr)
SIRD_ITEM(p2, Ovr, qPressureBar, 0, nullptr, nullptr, nullptr)
SIRD_ITEM(rho2, Ovr, qDensity, 0, nullptr, nullptr, nullptr)
SIRD_ITEM(eta2, Ovr, qDynamicViscosity, 0, nullptr, nullptr, nullptr)
SIRD_ITEM(kappa2, Ovr, qNoUnitPositive, 0, nullptr, nullptr, nullptr)
SIRD_ITEM(h2, Ovr, qEnthalpy, 0, nullptr, nullptr, nullptr)
SIRD_ITEM(x2, Ovr, qPortion, 0, nullptr, nullptr, nullptr)
SIRD_ITEM(PhiRel2, Ovr, qPortion, 0, nullptr, nullptr, nullptr)
SIRD_ITEM(cf2, Ovr, qVelocity, 0, nullptr, nullptr, nullptr)
SIRD_ITEM(Z2, Ovr, qNoUnitPositive, 0, nullptr, nullptr, nullptr)
SIRD_ITEM(pv2, Ovr, qPressureBar, 0, nullptr, nullptr, nullptr)
SIRD_ITEM(tv2, Ovr, qTemperature, 0, nullptr, nullptr, nullptr)
// clang-format on
