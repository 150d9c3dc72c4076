// Shared by the medium compound-module variants: the lists of a connector
// are emptied and filled anew, so the same step module serves items of the
// main module with other names.
#pragma once

#include "core/framework/CompoundLinks.h"

#include <initializer_list>

namespace CCMSubstancesLinks {

inline void Replace(TConnections* Connections, std::initializer_list<const char*> Entries) {
    Connections->ClearAllConnections();
    CompoundLinks::AddConnections(Connections, Entries);
}

} // namespace CCMSubstancesLinks
