// The medium compound module of a third substance: its step module reads
// and writes the items of the main module that carry the suffix 3.
#pragma once

#include "modulebase/CCMSubstances2nd.h"

class TCCMSubstances3rd : public TCCMSubstances2nd {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCCMSubstances3rd(QObject* AOwner = nullptr);

    // The second-substance wiring, then the connections to the suffix 3.
    void Init() override;

protected:
    void ReplaceConnections3();
};
