// The substance database's registry of outside property engines: one
// prototype engine per fluid that an engine computes, and the answer, for a
// medium name, which engine computes it and of which substance type it is.
#pragma once

#include "base/declarations/BasicDecl.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class TMultiReadExclusiveWriteSynchronizer;
class tExtSubstances;
class tPropertyDescription;

class TDataModuleCDSSubstance : public QObject {
    Q_OBJECT

public:
    explicit TDataModuleCDSSubstance(QObject* AOwner = nullptr);
    ~TDataModuleCDSSubstance() override;

    // Appends a prototype engine under Name to the substances offered to the
    // user (water, pulp, natural gas, GERG mixture, gas mixture first); the
    // list owns it. Also forgets the names known to be no engine fluid.
    void AddExtSubstance(const QString& Name, tExtSubstances* Engine);
    // Empties the list, freeing the engines when FreeObjects is set.
    void ClearExtSubstances(bool FreeObjects);
    int32_t ExtSubstanceCount() const { return int32_t(fExtSubstancesList.size()); }
    // The prototype at an index; null outside the list.
    tExtSubstances* GetExtSubstance(int32_t Index) const;

    // The substance type of a medium. NewExtSubstance is kept when it is
    // active and already serves the name (and CAS number); otherwise it is
    // freed and becomes a fresh copy of the engine that computes the medium,
    // named after it, or null. Without an engine the type comes from PD when
    // its fluid was found, else it is the standard type. A name given with a
    // CAS number that found no engine is not searched again.
    teSubstanceType CheckExtSubstances(const QString& NewValue, const QString& CasNo,
                                       tExtSubstances*& NewExtSubstance, tPropertyDescription* PD,
                                       bool UseNIST);
    // The substance type only.
    teSubstanceType CheckExtSubstances(const QString& NewValue, const QString& CasNo, bool UseNIST);

    // The shared water engine: the prototype of the water name or of the
    // CAS number of water; null when there is none.
    tExtSubstances* GetWaterTable() const;

private:
    teSubstanceType MyCheckExtSubstances(const QString& Name, const QString& CasNo, bool DoCopy,
                                         bool UseNIST, tExtSubstances*& NewExtSubstance,
                                         tPropertyDescription* PD);
    // The engine of a name: among the first five entries even an inactive
    // one, later only an active one.
    tExtSubstances* FindExtSubstance(const QString& Name) const;

    std::vector<std::pair<QString, tExtSubstances*>> fExtSubstancesList;
    QStringList fNegativeList;
};

namespace CDSSubstances {
// Guards the substance database and its engine registry.
TMultiReadExclusiveWriteSynchronizer& ThreadSyncSubstance();
} // namespace CDSSubstances

// The substance database of the process (created on first use).
TDataModuleCDSSubstance* CDSSubstance();
