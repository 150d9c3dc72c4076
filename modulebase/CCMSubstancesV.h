// The medium compound module of a vapour state: its step module reads and
// writes the items of the main module that carry the suffix V and shares
// the main medium's temperature and pressure.
#pragma once

#include "core/substances/CCMSubstances.h"

class TCCMSubstancesV : public TCCMSubstances {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCCMSubstancesV(QObject* AOwner = nullptr);

    void Init() override;

protected:
    void ReplaceConnections();
};
