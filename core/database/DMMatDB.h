// The materials database: materials with DIN number, group and strength
// data, their names per standard and language, value tables over
// temperature and the group polynomials. It shares its folder with the
// material and pipe database and lists the materials of both together.
#pragma once

#include "core/database/FQDMInterface.h"

#include <QStringList>

class TYRKClientDataSet;

class TDataModuleMatDB : public TFQDataModule {
    Q_OBJECT
public:
    // Only the process's DataModuleMatDB is the main instance: it also loads
    // and saves the material and pipe database and the group tables; any
    // other copy (a data-exchange copy) holds only Material, MatName and
    // MatValueTab.
    explicit TDataModuleMatDB(QObject* Owner = nullptr, bool MainInstance = false);
    ~TDataModuleMatDB() override;

    const QStringList& GetCDSNames() override;
    bool LoadDatabase(QString& APath, bool NoDialog, bool NoPoints, bool NoOpenDialog) override;
    bool SaveDatabase(QString& APath, bool NoDialog, bool ParKelvo, bool WantLock,
                      bool NoPoints) override;
    bool LoadDatabaseCheckDef(QString& APath, bool& SwitchedToDefault, bool NoOpenDialog);
    bool LoadDatabase(QString& APath, bool NoDialog, bool NoOpenDialog);
    bool LoadDatabase(QString& APath, bool& cdsReadOnly, bool NoDialog, bool WantLock,
                      bool NoOpenDialog);
    bool DoLoadDatabase(QString& APath, bool& cdsReadOnly, bool& NoDialog, bool& SwitchedToDefault,
                        bool WantLock, bool NoOpenDialog);
    void MergeChangeLog();

    bool IsMainInstance() const { return FMain; }
    // The next material number: the last MatNo in the current order plus one, 1 on failure.
    int32_t GetMaxMatNo();
    QString TranslateEN13480Name(const QString& Name);
    // 1: a user material, 2: a shipped one (or an old material of the
    // material and pipe database), 0: unknown.
    int32_t IsModifiedByUser(const QString& Name, bool DoTransLate);
    // Finds a material of the combined list by DIN number (when given) or
    // name and fills in its number, name and, for an old material of the
    // material and pipe database, its full name; sets MatNo and GroupNo.
    bool Locate(QString& aDinNo, QString& aMatName, QString& OldMatName);
    // Moves Material to MatId, switching its filter off when the material is hidden by it.
    bool LocateByMatNo(int32_t MatId);
    // The DIN number of the first material starting with key's first six
    // characters, else those six characters.
    QString GetEqualNo(const QString& key);
    void FillLists();
    void CheckLanguage();
    void SetLanguageNo(int32_t Value);
    TClientDataSet* GetFLUVONLanguages();
    // Copies Source's current material here, asking before it replaces a
    // material of the same name (whose number it then keeps).
    void AddMaterialFrom(TDataModuleMatDB& Source);
    bool DeleteMaterialID(int32_t MatId);
    // Appends FromCds's current row to ToCds under NewMatID (first field).
    static void SetMaterial(TClientDataSet* FromCds, TClientDataSet* ToCds, int32_t NewMatID);
    // Appends every visible row of FromCds to ToCds under NewMatID.
    static void CopyMatNoData(TClientDataSet* FromCds, TClientDataSet* ToCds, int32_t NewMatID);

    int32_t LanguageNo() const { return FLanguageNo; }
    // Results of the last Locate, -1 when none.
    int32_t MatNo() const { return FMatNo; }
    int32_t GroupNo() const { return FGroupNo; }
    const QStringList& DinNoList() const { return FDinNoList; }
    const QStringList& MatNameList() const { return FMatNameList; }
    bool LoadingStarted() const { return FLoadingStarted; }
    bool LoadOldDB = true;
    bool CalledFromMaterialDbEditor = false;

    TYRKClientDataSet* Material;
    TClientDataSet* MatName;
    TClientDataSet* MatStandard;
    TClientDataSet* MatGroup;
    TClientDataSet* MatGroupPoly;
    TClientDataSet* MatValueTab;
    TClientDataSet* MatMainGroup;
    TClientDataSet* MatPropType;
    TClientDataSet* cdsAllMaterials;

protected:
    bool LoadTables(const QString& APath) override;
    bool SaveTables(const QString& APath) override;
    void MergeChangeLogs() override;
    // With the files of the material and pipe database that it loads too.
    QStringList StampedFiles() override;

private:
    bool IsUserPart(const TClientDataSet* Table) const;
    void FillNamesList();
    bool UsableLanguage(int32_t Number, int32_t FallBack);

    bool FMain;
    int32_t FLanguageNo = 0;
    int32_t FMatNo = -1;
    int32_t FGroupNo = -1;
    bool FLoadingStarted = false;
    // The load in progress asks for no folder (a start-up load).
    bool FNoOpenDialog = false;
    QStringList FDinNoList;
    QStringList FMatNameList;
    QStringList FNames;
};

namespace DMMatDB {

// Guards DataModuleMatDB; taken before ThreadSyncMaterial when both are needed.
TMultiReadExclusiveWriteSynchronizer& ThreadSyncMatDB();
// The process's materials database (the main instance), created on first use.
TDataModuleMatDB* DataModuleMatDB();

} // namespace DMMatDB
