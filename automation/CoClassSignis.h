// The significant-digit object of the automation server: the significant
// digits per quantity in a unit set of its own, saved and loaded as a
// significant-digit scheme.
#pragma once

#include "automation/ComObj.h"

class TUnitProp;

class TSignis : public TAutoObject {
    Q_OBJECT

public:
    explicit TSignis(TAutoObject* AApplication);
    ~TSignis() override;

    TUnitProp& UnitProp() const { return *FUnitProp; }
    // While muted (the default) the server shows no box: SaveScheme keeps an
    // existing scheme and answers false instead of asking, and a write error
    // only gives false.
    // The server-wide flag, which the application object sets for its clients.
    bool MuteExceptions() const;
    void SetMuteExceptions(bool Value);

private:
    TUnitProp* FUnitProp;
};
