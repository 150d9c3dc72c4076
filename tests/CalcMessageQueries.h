// Queries of the tests on the calculation messages a module posted: by
// number, and by the item a message sits on and the items it names.
#pragma once

#include "core/framework/CompCalcLinkMessages.h"

#include <cstdint>
#include <vector>

namespace CalcMessageQueries {

inline std::vector<const TCalcMessage*> Messages(const TCalcMessageContainer& Container,
                                                 int32_t No) {
    std::vector<const TCalcMessage*> found;
    for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
        if (const TCalcMessage* m = Container.GetMessageItem(i); m->GetNo() == No)
            found.push_back(m);
    return found;
}

inline int Count(const TCalcMessageContainer& Container, int32_t No) {
    return int(Messages(Container, No).size());
}

// A message of the number on the first item that names exactly the others.
inline bool Has(const TCalcMessageContainer& Container, int32_t No,
                const std::vector<TCalcItem*>& Items) {
    for (const TCalcMessage* m : Messages(Container, No))
        if (m->GetCalcItems() == Items) return true;
    return false;
}

} // namespace CalcMessageQueries
