// Water at 20 °C through a typed-in globe valve of DN 50: the values a
// control-valve document needs besides its switches and the outlet pressure
// (bar, kg/h, kg/m³, mm, Pa·s).
#pragma once

#include "base/rtl/Extended.h"

#include <array>
#include <utility>

namespace ControlValveTest {

inline constexpr std::array<std::pair<const char*, Extended>, 16> cTypedInWater{{
    {"t1", 20},         {"P1", 10},        {"qm", 36000},     {"Rho1", 998.2L},
    {"Pv1", 0.02339L},  {"DNV", 50},       {"DiP", 50},       {"DiP1", 50},
    {"kvs", 25},        {"Seat", 40},      {"fl2_75", 0.81L}, {"Kc_75", 0.6L},
    {"zy_75", 0.5L},    {"fd_75", 0.46L},  {"Pc", 220.64L},   {"Eta1", 0.001002L},
}};

} // namespace ControlValveTest
