// The merge of the users' own materials into a new release of the material
// database: the release is loaded into the process's material database, the
// user materials of the database in use are carried into it by name or DIN
// number, and the result replaces the database in use.
#pragma once

#include <QObject>
#include <QString>

class TDataModuleMatDB;

class TDMMatMerge : public QObject {
    Q_OBJECT

public:
    explicit TDMMatMerge(QObject* AOwner = nullptr);
    ~TDMMatMerge() override;

    // Destination: the folder of the database in use; Source: the folder of
    // the new release (both end with the path separator). True when the
    // merged database was written (aMessage then names each save log not
    // copied); false with the reason in aMessage, nothing written.
    bool MatDatabaseMerger(const QString& Destination, const QString& Source, QString& aMessage);

private:
    // Carries one user material (installed Material on it) into the release.
    void MergeMaterial(TDataModuleMatDB* Release, TDataModuleMatDB* Installed, int32_t MatNo);
};
