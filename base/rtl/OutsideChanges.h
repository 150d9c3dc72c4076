// A count of the changes to what a calculation reads from outside its
// document: data sets (the databases, also when a table is loaded or
// filtered anew), the stored settings and option objects, unit scheme files.
// Whoever reads the same count before and after something knows that
// nothing of that kind changed in between, in any thread; a count that
// moved says only that something may have changed.
//
// Whatever a calculation reads from outside its document and can change
// while the program runs counts its changes here.
#pragma once

#include <cstdint>

namespace Rtl {

uint64_t OutsideChanges() noexcept;
void CountOutsideChange() noexcept;

} // namespace Rtl
