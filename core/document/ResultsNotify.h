// The change notification of a lazily evaluated calculation engine: the
// owner's handler runs with the engine's Active flag cleared, so that inputs
// the handler writes back do not notify again from within the handler.
#pragma once

#include "base/declarations/BasicClasses.h"

#include <QScopeGuard>

// Calls Handler(Sender) unless Handler is empty or Active is false. Active is
// false while the handler runs and true afterwards, also when it throws.
inline void NotifyResultsGuarded(const TNotifyEvent& Handler, bool& Active, QObject* Sender) {
    if (!Handler || !Active) return;
    Active = false;
    const auto restore = qScopeGuard([&] { Active = true; });
    Handler(Sender);
}
