// The medium compound module of the outlet state of a device: the main
// module's outlet pressure and temperature are the step module's operating
// point, the inlet medium's data are copied over as data, and the gas data
// are never written back.
#pragma once

#include "core/substances/CCMSubstances.h"

class TCCMSubstancesOut : public TCCMSubstances {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCCMSubstancesOut(QObject* AOwner = nullptr);

    // The medium wiring; the step module is an outlet; the outlet connections.
    void Init() override;

protected:
    void ReplaceConnections();
};
