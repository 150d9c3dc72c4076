// The merge of the users' own actuated valves into a new release of the
// actuated-valve database: the release is loaded into the process's
// actuated-valve database and takes the nominal sizes and pressure classes
// it lacks from the database in use, whose series that hold user valves are
// carried into it through the exchange data in merge mode, and the result
// replaces the database in use.
#pragma once

#include "core/database/FQDMInterface.h"

#include <QObject>
#include <QString>

#include <memory>

class TClientDataSet;
class TDataModuleActValve;

class TDMAVVmerge : public QObject {
    Q_OBJECT

public:
    explicit TDMAVVmerge(QObject* AOwner = nullptr);
    ~TDMAVVmerge() override;

    // Destination: the folder of the database in use, Source: the folder of
    // the new release, both ending with a separator. True when the merged
    // database was saved into Destination (aMessage then empty); false with
    // the one reason in aMessage. The database in use stays locked until the
    // merged tables and the release's save log are in place. Leaves the
    // process's actuated-valve database loaded with the release (merged, when it
    // got that far).
    bool AVVDatabaseMerger(const QString& Destination, const QString& Source, QString& aMessage);

    // Fills TreeCDS with the series of the database in use under their
    // manufacturers.
    void InitTreeCDS();
    // Hides (negative manufacturer id) every series of the database in use
    // but those that hold user valves; without any user actuator nothing
    // is hidden.
    void ShortImportDialog();
    // Converts every exchange series into the process's database in merge mode.
    void ShortImportFromDMValves();

    // The database in use, loaded by the merge.
    TDataModuleActValve* UserDatabase() const { return aDMAVVDB.get(); }

    TClientDataSet* TreeCDS = nullptr;

private:
    std::unique_ptr<TDataModuleActValve> aDMAVVDB;
};

namespace DatamoduleAVVMerge {

// The merge function an update program installs in the actuator database:
// one merge object per call.
tDatabaseMergerFunction MergeFunction();

} // namespace DatamoduleAVVMerge
