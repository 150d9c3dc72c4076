// The valve edit window: one control-valve record, shown and edited in a
// valve record document of its own. Here: copying the values of a valve
// record document or of a control-valve document back into a valve
// description, which is what keeps the user's edits.
#pragma once

class TSuperCalcModule;
class tValveDescription;

class TFormEditValve {
public:
    // Copies the items of Source into Description: items are looked up by
    // name without regard to case; a value is taken in base units, a
    // switch by its index, a text as it is shown. Source is a valve record
    // document (TSCMaValve) or a control-valve document; the two differ in
    // the sizes, ratings, flow coefficients and sound values they carry.
    static void RefreshValveDescription(tValveDescription& Description,
                                        const TSuperCalcModule& Source);
};
