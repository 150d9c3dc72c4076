// What every compound module does with its embedded module: passes the
// events of its source on as its own, with itself as the sender, and lists
// the item connections of its connectors.
#pragma once

#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkSources.h"

#include <QString>

#include <initializer_list>

class QObject;
class TCalcItem;

namespace CompoundLinks {

inline void AddConnections(TConnections* Connections, std::initializer_list<const char*> Entries) {
    for (const char* entry : Entries)
        Connections->AddConnection(QString::fromLatin1(entry));
}

// One connection per name, between the same-named items of source and target.
inline void AddSame(TConnections* Connections, std::initializer_list<const char*> Names) {
    for (const char* name : Names)
        Connections->AddConnection(QString::fromLatin1(name) + u'|' + QString::fromLatin1(name));
}

// Entries are matched without regard to case; an absent one is skipped.
inline void RemoveConnections(TConnections* Connections,
                              std::initializer_list<const char*> Entries) {
    for (const char* entry : Entries)
        Connections->DeleteConnection(QString::fromLatin1(entry));
}

template <class TCompound> void ForwardSourceEvents(TCalcSource* Source, TCompound* Compound) {
    Source->OnAfterCalculate = [Compound](QObject*) {
        if (Compound->OnAfterCalculate) Compound->OnAfterCalculate(Compound);
    };
    Source->OnAfterDataChange = [Compound](QObject*, TCalcItem* Field) {
        if (Compound->OnAfterDataChange) Compound->OnAfterDataChange(Compound, Field);
    };
    Source->OnBeforeCalculate = [Compound](QObject*) {
        if (Compound->OnBeforeCalculate) Compound->OnBeforeCalculate(Compound);
    };
    Source->OnBeforeDataChange = [Compound](QObject*, TCalcItem* Field) {
        if (Compound->OnBeforeDataChange) Compound->OnBeforeDataChange(Compound, Field);
    };
    Source->OnUpdateData = [Compound](QObject*) {
        if (Compound->OnUpdateData) Compound->OnUpdateData(Compound);
    };
}

} // namespace CompoundLinks
