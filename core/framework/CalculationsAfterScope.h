// A scope over which value changes postpone the calculations they ask of
// other modules: each module reached calculates once, when the scope closes,
// with every value written meanwhile.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

struct QMetaObject;
class TCalcItem;
class TSuperCalcModule;

namespace CompCalcLink {
// Modules of the class (and of classes derived from it) calculate once after
// the calculation of another module that writes into them, with all it
// wrote, instead of at each value; called once at start, for a few classes.
void CalculateAfterWriters(const QMetaObject* ModuleClass);
// Modules of the class, calculating as one of the calculations that a scope
// or a module's calculation noted together, leave the modules they reach to
// calculate after the others noted with them, instead of right after their
// own calculation: a module that they and one of the others both write into
// calculates once, with what both wrote. Called once at start, for a few
// classes whose results reach modules that the others reach too.
void CalculateReachedAfterTheOthersNoted(const QMetaObject* ModuleClass);
} // namespace CompCalcLink

// While it lives, a change of the item reaches every module linked to it as
// always, but does not calculate the item's own module again: for a result
// that a module's calculation writes into an item of its own and that its
// next calculation would not read (the engine works it out anew), so that
// the calculation would give what stands.
class TOwnResultScope {
public:
    explicit TOwnResultScope(const TCalcItem* Item);
    ~TOwnResultScope();
    TOwnResultScope(const TOwnResultScope&) = delete;
    TOwnResultScope& operator=(const TOwnResultScope&) = delete;

private:
    const TCalcItem* fOuter;
};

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
    // Opened by a module that leaves them to the calculations noted with it.
    bool fLeaves;
};

// Within a document that holds documents, or is held by one, a value change
// calculates a module whose calculation runs further out at once, nested
// (the scope above leaves those as they are); inside this bracket each such
// module is noted instead and calculates once, nested, when the outermost
// bracket ends (not when it is left by an exception, whose course is kept).
// Everything else goes on as without the bracket.
class TResultBracket {
public:
    TResultBracket();
    ~TResultBracket() noexcept(false);
    TResultBracket(const TResultBracket&) = delete;
    TResultBracket& operator=(const TResultBracket&) = delete;

private:
    int fUncaught;
};

// A scope over which every module that value changes reach, also in
// documents that hold documents or are held by one, is noted instead of
// calculated; when the scope closes, the noted modules calculate in the
// order first reached, each followed by the modules its calculation
// reaches, and a module that a later calculation writes into calculates
// again, until no value moves. Each module thus calculates once its sources
// have settled instead of once for every value they pass on. What a module
// writes into its own items still calculates it at once, nested. Left by an
// exception, the noted calculations are dropped.
//
// Given the documents in the order in which they depend on each other, the
// scope calculates, of the modules noted, always the first of the earliest
// document next (modules of other documents after them), so that a chain of
// documents is calculated from its start instead of in the order its
// modules were first reached.
class TCalculateReachedScope {
public:
    explicit TCalculateReachedScope(std::initializer_list<const TSuperCalcModule*> Order = {});
    ~TCalculateReachedScope() noexcept(false);
    TCalculateReachedScope(const TCalculateReachedScope&) = delete;
    TCalculateReachedScope& operator=(const TCalculateReachedScope&) = delete;

private:
    int fUncaught;
    std::size_t fFrom;
    bool fOrdered = false;
    std::vector<const TSuperCalcModule*> fOuterOrder;
};
