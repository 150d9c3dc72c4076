// Routines every database data module shares: the search of the folder a
// database loads from and the next free id of a table.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"
#include "core/database/FQDMInterface.h"

#include <QString>

#include <cstdint>

class TClientDataSet;

namespace StrFunc {
struct TFileDialogData;
}

namespace CDS {

// APath when it is not empty, else the option Field of "MainOptions" read in ReadMode.
QString CheckDBPath(const QString& APath, teFQRegistryFields Field, tRegReadMode ReadMode);

// Finds the folder holding Dialog's file (the database's marker file): the
// option's own folder, the common database folder of the user and of the
// machine (for database folder options), or the option's user and machine
// values (for any other); then the program folder's SubFolder ("Data/" when
// empty). SwitchedToDefault is set when a tried candidate failed. On success
// APath and Dialog point into the folder found. No dialog is shown.
bool GetDBPathFromReg(StrFunc::TFileDialogData& Dialog, QString& APath, bool NoDialog,
                      bool& SwitchedToDefault, teFQRegistryFields Field,
                      const QString& SubFolder = QString(), bool Wildcard = false);
bool GetDBPathFromReg(StrFunc::TFileDialogData& Dialog, QString& APath, bool NoDialog,
                      teFQRegistryFields Field, const QString& SubFolder = QString(),
                      bool Wildcard = false);

// The next free id of Table: the first field of the last record in the order
// of IndexFieldNames (filter off), plus one; 1 for an empty table or a sum of
// 0. The table's filter, order and calculated-fields handler are restored.
int32_t MoveToLastRecord(TClientDataSet& Table, const QString& IndexFieldNames);

} // namespace CDS

class TMultiReadExclusiveWriteSynchronizer;

// The material and pipe database: pipe classes with their wall thicknesses,
// nominal diameters, pressure classes, roughness, the older material numbers
// with their curves, and the database languages. It is loaded and saved with
// the materials database, never through the contract's load and save.
class TDataModuleMaterial : public TFQDataModule {
    Q_OBJECT
public:
    explicit TDataModuleMaterial(QObject* Owner = nullptr);
    ~TDataModuleMaterial() override;

    QString GetDatabasePath() override;
    // Not used for this database: a notice, and success.
    bool LoadDatabase(QString& APath, bool NoDialog, bool NoPoints, bool NoOpenDialog) override;
    bool SaveDatabase(QString& APath, bool NoDialog, bool ParKelvo, bool WantLock,
                      bool NoPoints) override;
    void Unlock() override;

    // Loads every table from the folder found or chosen; a missing table is
    // reported and the others still load. APath returns the folder used.
    // With NoOpenDialog no folder is asked for when none is found.
    bool LoadOldMaterialDatabase(QString& APath, bool NoDialog, bool NoOpenDialog = false);
    // Writes every table into APath (or the chosen folder), all or none;
    // raises when a file cannot be written.
    bool SaveMaterialDatabase(QString& APath, bool NoDialog);
    bool GetDefaultDatabasePath(QString& APath, bool NoDialog);

    // K0 + K1·x + … + K9·x⁹ of curve CurveNo (empty coefficients count as 0);
    // the undefined value for an unknown curve.
    Extended CurveValue(int32_t CurveNo, Extended x);
    // The same for a strength curve, which holds only in its range TMIN …
    // TMAX: below TMIN the value at TMIN, above TMAX (beyond its last digits)
    // none. An empty end does not limit.
    Extended StrengthCurveValue(int32_t CurveNo, Extended x);
    // Makes sure a material number named like the expansion class exists;
    // false for an unknown class.
    bool InsertStandardMaterial(int32_t aExpansionClassID);

    QString TranslateMaterialName(const QString& Value);
    QString TranslateMaterialClassName(const QString& Value);
    QString TranslateExpansionClassName(const QString& Value);
    QString TranslateConditionName(const QString& Value);

    void CheckLanguage();
    void SetLanguageNo(int32_t Value);
    int32_t LanguageNo() const { return FLanguageNo; }

    TClientDataSet* FluvonLanguages;
    TClientDataSet* MATCondName;
    TClientDataSet* MATClassName;
    TClientDataSet* MATNrName;
    TClientDataSet* MATExpName;
    TClientDataSet* MATCondition;
    TClientDataSet* MATClasses;
    TClientDataSet* MATRoughness;
    TClientDataSet* FLUVONStandard;
    TClientDataSet* MATPipeThickness;
    TClientDataSet* MATPipeClasses;
    TClientDataSet* MATDNTable;
    TClientDataSet* MATPNTable;
    TClientDataSet* MATNumber;
    TClientDataSet* MATExpansion;
    TClientDataSet* MATCross;
    TClientDataSet* MATCurveType;
    TClientDataSet* MATCurves;
    TClientDataSet* MATCPoints;

protected:
    bool LoadTables(const QString& APath) override;
    bool SaveTables(const QString& APath) override;
    void MergeChangeLogs() override;

private:
    QString Translate(TClientDataSet* Table, const char* IdField, const char* NameField,
                      const QString& Value);
    bool UsableLanguage(int32_t Number, int32_t FallBack);

    QString FFolder;
    int32_t FLanguageNo = 0;
};

namespace CDS {

// Guards DataModuleMaterial; taken after ThreadSyncMatDB when both are needed.
TMultiReadExclusiveWriteSynchronizer& ThreadSyncMaterial();
// The process's material and pipe database, created on first use.
TDataModuleMaterial* DataModuleMaterial();
// Shows "Die Materialdatenbank ist unvollstaendig:" with the file that failed
// and, on a line of its own, the reason when there is one.
void ShowIncompleteMaterialDatabase(const QString& FileName, const QString& Reason = QString());

} // namespace CDS
