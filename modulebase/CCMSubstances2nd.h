// The medium compound module of a second substance: its step module reads
// and writes the items of the main module that carry the suffix 2.
#pragma once

#include "core/substances/CCMSubstances.h"

class TCCMSubstances2nd : public TCCMSubstances {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCCMSubstances2nd(QObject* AOwner = nullptr);

    // The medium wiring, then the connections to the suffixed items.
    void Init() override;

protected:
    // Only the connection lists; the radio items of the step module stay.
    void ReplaceConnections();
};
