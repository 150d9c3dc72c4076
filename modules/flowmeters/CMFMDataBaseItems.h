// The items of the flow-meter database step module in the order they are
// created: name, kind, and a quantity or a list of captions. No include
// guard: the includer defines FMDB_ITEM and FMDB_LIST.
// clang-format off
FMDB_ITEM(ValveFromDatabase, Switch, 0)
FMDB_ITEM(ValveCanBeModified, Switch, 0)
FMDB_ITEM(ValveFromFQ4Database, Switch, 0)
FMDB_ITEM(VManufacturer, DataList, 0)
FMDB_ITEM(VSeries, DataList, 0)
FMDB_LIST(CheckBearing, cCheckBearing)
FMDB_LIST(EpsilonCalculationAn, cEpsilonCalculationAn)
FMDB_LIST(Device, cDevice)
FMDB_ITEM(DeltapMaxAn, Modify, qPressureDropMBar)
FMDB_ITEM(pmin, Modify, qPressureBar)
FMDB_ITEM(pmax, Modify, qPressureBar)
FMDB_ITEM(Dimax, Modify, qNominalDiameter)
FMDB_ITEM(DiOS, Modify, qNominalDiameter)
FMDB_ITEM(Dimin, Modify, qNominalDiameter)
FMDB_ITEM(ZetaAn, Zeta, qNoUnitPositive)
FMDB_ITEM(Di, Input, qNominalDiameter)
FMDB_ITEM(UNCAn, Modify, qPortion)
FMDB_ITEM(BsAn, Modify, qNominalDiameter)
FMDB_ITEM(ProbeSizeAn, Modify, qNominalDiameter)
FMDB_ITEM(MinReynoldsNoAn, Modify, qNoUnitPositive)
FMDB_ITEM(A0dpMax, Modify, qNoUnit)
FMDB_ITEM(A1dpMax, Modify, qNoUnit)
FMDB_ITEM(A2dpMax, Modify, qNoUnit)
FMDB_ITEM(A3dpMax, Modify, qNoUnit)
FMDB_ITEM(DpMaxMatDependent, Switch, 0)
FMDB_ITEM(Liquid, Switch, 0)
FMDB_ITEM(Gas, Switch, 0)
FMDB_ITEM(Vapour, Switch, 0)
FMDB_ITEM(SeriesInfo, String, 0)
FMDB_ITEM(SeriesInfoE, String, 0)
// clang-format on
#undef FMDB_ITEM
#undef FMDB_LIST
