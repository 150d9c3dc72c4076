// A scope over which value changes postpone the calculations they ask of
// other modules: each module reached calculates once, when the scope closes,
// with every value written meanwhile.
#pragma once

#include <cstddef>

struct QMetaObject;

namespace CompCalcLink {
// Modules of the class (and of classes derived from it) calculate once after
// the calculation of another module that writes into them, with all it
// wrote, instead of at each value; called once at start, for a few classes.
void CalculateAfterWriters(const QMetaObject* ModuleClass);
} // namespace CompCalcLink

// Modules already calculating on the thread, and those of documents that
// hold documents, are asked at once as before; the modules reached are
// calculated in the order first reached, and what their calculations reach
// after them. Left by an exception, the noted calculations are dropped.
class TCalculationsAfterScope {
public:
    TCalculationsAfterScope();
    ~TCalculationsAfterScope() noexcept(false);
    TCalculationsAfterScope(const TCalculationsAfterScope&) = delete;
    TCalculationsAfterScope& operator=(const TCalculationsAfterScope&) = delete;

private:
    int fUncaught;
    // The modules noted from this position on are this scope's.
    std::size_t fFrom;
};
