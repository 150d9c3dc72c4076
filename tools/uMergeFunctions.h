// The merge functions of the database merger: each database whose users add
// records of their own gets a function that carries those records from the
// user's folder into a new release, through a merge module made for the
// call and freed after it.
#pragma once

#include "core/database/FQDMInterface.h"

#include <QString>

namespace uMergeFunctions {

// The merge function that makes a merge module M, runs its merge operation
// Merge(Destination, Source, aMessage), frees the module (also when the
// operation raises) and returns the operation's result.
template <class M, bool (M::*Merge)(const QString&, const QString&, QString&)>
tDatabaseMergerFunction Through() {
    return [](const QString& Destination, const QString& Source, QString& aMessage) {
        M module;
        return (module.*Merge)(Destination, Source, aMessage);
    };
}

// Installs the merge functions in the process's substance, materials,
// control-valve, safety-valve, flow-meter, rupture-disc, actuated-valve,
// actuator, electric-actuator and zeta-value databases.
void Install();

} // namespace uMergeFunctions
