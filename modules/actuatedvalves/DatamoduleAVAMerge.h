// The merge of the users' own pneumatic actuators into a new release of the
// actuator database: the release is loaded into the process's actuator
// database, the series of the database in use that hold user actuators are
// carried into it through the exchange data in merge mode, and the result
// replaces the database in use.
#pragma once

#include "core/database/FQDMInterface.h"

#include <QObject>
#include <QString>

#include <memory>

class TClientDataSet;
class TDataModuleAVActuator;

class TDMAVAmerge : public QObject {
    Q_OBJECT

public:
    explicit TDMAVAmerge(QObject* AOwner = nullptr);
    ~TDMAVAmerge() override;

    // Destination: the folder of the database in use, Source: the folder of
    // the new release, both ending with a separator. True when the merged
    // database was saved into Destination (aMessage then empty); false with
    // the one reason in aMessage. The database in use stays locked until the
    // merged tables and the release's save log are in place. Leaves the
    // process's actuator database loaded with the release (merged, when it
    // got that far).
    bool AVADatabaseMerger(const QString& Destination, const QString& Source, QString& aMessage);

    // Fills TreeCDS with the series of the database in use under their
    // manufacturers.
    void InitTreeCDS();
    // Hides (negative manufacturer id) every series of the database in use
    // but those that hold user actuators; without any user actuator nothing
    // is hidden.
    void ShortImportDialog();
    // Converts every exchange series into the process's database in merge mode.
    void ShortImportFromDMValves();

    // The database in use, loaded by the merge.
    TDataModuleAVActuator* UserDatabase() const { return aDMAVADB.get(); }

    TClientDataSet* TreeCDS = nullptr;

private:
    std::unique_ptr<TDataModuleAVActuator> aDMAVADB;
};

namespace DatamoduleAVAMerge {

// The merge function an update program installs in the actuator database:
// one merge object per call.
tDatabaseMergerFunction MergeFunction();

} // namespace DatamoduleAVAMerge
