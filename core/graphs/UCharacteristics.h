// The characteristic curves of one calculation document. The curves are
// computed by a module's curve window; the window's side only needs to
// know whether they follow the document's current values.
#pragma once

class tCharacteristics {
public:
    bool IsCalculated() const { return FIsCalculated; }
    void SetIsCalculated(bool Value) { FIsCalculated = Value; }

private:
    bool FIsCalculated = false;
};
