// The merge of the users' own substances into a new release of the
// substance property database: the release is loaded into the process's
// substance database, the user substances of the database in use (a folder
// or the SQL server) are carried into it by CAS number or name, and the
// result replaces the database in use.
#pragma once

#include <QObject>
#include <QString>

class TDataModuleCDSSubstance;

class TDMProMerge : public QObject {
    Q_OBJECT

public:
    explicit TDMProMerge(QObject* AOwner = nullptr);
    ~TDMProMerge() override;

    // Destination: the folder of the database in use, empty for the one on
    // the SQL server; Source: the folder of the new release (both end with
    // the path separator). True when the merged database was written;
    // aMessage then holds the log of a server write and one line for each
    // save log not copied. False with the reason in aMessage, nothing written.
    bool PRODatabaseMerger(const QString& Destination, const QString& Source, QString& aMessage);

private:
    // Carries one user substance (installed PROBase on it) into the release.
    void MergeSubstance(TDataModuleCDSSubstance* Release, TDataModuleCDSSubstance* Installed,
                        int32_t UserId);
    void AddSubstance(TDataModuleCDSSubstance* Release, TDataModuleCDSSubstance* Installed,
                      int32_t NewId);
    void CompleteSubstance(TDataModuleCDSSubstance* Release, TDataModuleCDSSubstance* Installed,
                           int32_t ReleaseId, int32_t UserId);
};
