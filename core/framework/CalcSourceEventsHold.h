// A module's calculation passes through the calculations of the classes it
// derives from, each with its own before- and after-calculate. While the
// module holds its sources they hear of none of these passes, so that a
// window refreshes once, with the finished results, when the module's own
// after-calculate ends the calculation.
#pragma once

class TCalcModule;

namespace CompCalcLink {

// Holds the sources of Module from construction to destruction (nestable).
class TCalcSourceEventsHold {
public:
    explicit TCalcSourceEventsHold(const TCalcModule* Module);
    ~TCalcSourceEventsHold();
    TCalcSourceEventsHold(const TCalcSourceEventsHold&) = delete;
    TCalcSourceEventsHold& operator=(const TCalcSourceEventsHold&) = delete;

private:
    const TCalcModule* fModule;
};

// Whether the sources of Module are held on this thread.
bool CalcSourceEventsHeld(const TCalcModule* Module);

} // namespace CompCalcLink
