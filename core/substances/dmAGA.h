// The natural-gas composition store. So far only its journal of GERG-2004
// problem cases: compositions on which the library's phase envelope once did
// not return, so that they are not handed to it again.
#pragma once

#include "base/rtl/Extended.h"

class tAGAConcentration;

// The journal keeps no records here (automatic saving off): it records
// nothing and reports no known problem.
class TCDSAGA {
public:
    TCDSAGA() = default;
    TCDSAGA(const TCDSAGA&) = delete;
    TCDSAGA& operator=(const TCDSAGA&) = delete;
    virtual ~TCDSAGA();

    // Asked before the envelope call with the composition and the pressure
    // (MPa) and temperature (K) about to be passed; true: a known problem.
    virtual bool CheckGERGIssues(tAGAConcentration* Concentration, Extended P, Extended T);
    // The envelope call returned: removes the record CheckGERGIssues made;
    // true when one was removed.
    virtual bool NoGERGIssues(tAGAConcentration* Concentration);
};

namespace dmAGA {
// The store of the process.
TCDSAGA* CDSAGA();
// Puts another store in its place (null: the process's own again) and
// returns the one before.
TCDSAGA* SetCDSAGA(TCDSAGA* Value);
} // namespace dmAGA
