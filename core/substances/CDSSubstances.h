// The substance property database: names per database language, constants,
// fitted property curves with their measured points and the value tables of
// solutions, one table file per data set in the database folder (or the
// tables of the SQL server), with the folder lock "PRO.Loc", the save log
// "PRO.SAV", the database-language filter and the lookups that turn any name
// the system has used for a substance into the name of the current language;
// the cache through which calculations read the curves, and the record
// operations of the database editors (storing fitted curves, deleting and
// copying substances between database instances).
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/database/FQDMInterface.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

class TCDSFuncs;
class TClientDataSet;
class TDBFuncs;
class TStringList;
class TYRKClientDataSet;
class tCustomFunctionDescription;
class tExtSubstances;
class tPropertyDescription;
class tPropertyFunctionDescription;
struct TResourceString;

// A bounded cache of name translations: up to 1001 entries of the name asked
// for, its translation and a CAS number. Entries added for outside engines
// (IsExtSub) are never replaced; once the others fill their share (100
// entries beyond the engine entries), new ones replace them in turn. The
// caller holds the substance database lock.
class tFirstNamesList {
public:
    static constexpr int32_t cCapacity = 1001;
    struct tFirstName {
        QString Original;
        QString Translated;
        QString CasNo;
    };

    void Add(const QString& Original, const QString& Translated, bool IsExtSub,
             const QString& CasNo);
    void Clear();
    // The translation of the earliest entry whose Original equals Original
    // exactly; not found: Translated becomes Original and the result is false.
    bool GetTranslatedNameOfName(const QString& Original, QString& Translated) const;
    // The same by CAS number; false (Translated unchanged) when not found or empty.
    bool GetTranslatedNameOfCasNo(const QString& CasNo, QString& Translated) const;

    int32_t Count() const { return fCount; }
    int32_t Current() const { return fCurrent; }
    int32_t LastExt() const { return fLastExt; }
    const tFirstName& Entry(int32_t Index) const { return fFirstNames[size_t(Index)]; }

private:
    int32_t fCount = 0;
    int32_t fCurrent = -1;
    int32_t fLastExt = 0;
    std::array<tFirstName, cCapacity> fFirstNames;
};

// The cache of property curves read from the substance database, by
// property and substance, at most cCapacity entries; beyond that the oldest
// entry goes first. The caller holds the substance database lock.
class tPropertyFuncList {
public:
    static constexpr int32_t cCapacity = 10000;

    tPropertyFuncList();
    ~tPropertyFuncList();
    tPropertyFuncList(const tPropertyFuncList&) = delete;
    tPropertyFuncList& operator=(const tPropertyFuncList&) = delete;

    // "<property id>|<substance id>".
    static QString GetPFName(int32_t PropId, int32_t SubstId);
    // Keeps a copy of pfd (a key already held takes the new copy in its place).
    void Add(int32_t PropId, int32_t SubstId, const tPropertyFunctionDescription* pfd);
    // Assigns the cached curve to pfd; false when the key is not cached.
    bool GetPropertyFunction(int32_t PropId, int32_t SubstId,
                             tPropertyFunctionDescription* pfd) const;
    // Forgets the curves of one substance: of one property, or of all with PropId -1.
    void Remove(int32_t SubstId, int32_t PropId = -1);
    void Clear();
    int32_t Count() const { return int32_t(fOrder.size()); }

private:
    static uint64_t Key(int32_t PropId, int32_t SubstId) {
        return uint64_t(uint32_t(PropId)) << 32 | uint32_t(SubstId);
    }

    std::unordered_map<uint64_t, std::unique_ptr<tPropertyFunctionDescription>> fPFList;
    // Keys, oldest first.
    std::deque<uint64_t> fOrder;
};

// The data module of one substance database. The process's database is
// CDSSubstances::CDSSubstance(); the database editors create further
// instances for the data exchange format. Every access to the tables, lists
// and caches holds CDSSubstances::ThreadSyncSubstance().
class TDataModuleCDSSubstance : public TFQDataModule {
    Q_OBJECT
public:
    // MainInstance: the process's database (only CDSSubstances::Initialize
    // creates one); it alone writes the save log and keeps its lock after a save.
    explicit TDataModuleCDSSubstance(QObject* Owner = nullptr, bool MainInstance = false);
    ~TDataModuleCDSSubstance() override;

    // ---- Data-module contract ----
    const QStringList& GetCDSNames() override;
    bool LoadDatabase(QString& APath, bool NoDialog, bool NoPoints, bool NoOpenDialog) override;
    // The second and third flags are ParKelvo and WantLock; the last is not used.
    bool SaveDatabase(QString& APath, bool NoDialog, bool ParKelvo, bool WantLock,
                      bool NoPoints) override;

    // The database editors' load, with the folder lock: cdsReadOnly tells
    // whether another program holds it or the folder cannot be written.
    bool LoadDatabase(QString& APath, bool& cdsReadOnly, bool NoDialog, bool NoPoints,
                      bool WantLock, bool NoOpenDialog);
    // The start-up load: no dialog, no lock, no measured points;
    // SwitchedToDefault tells that the default folder was used instead.
    bool LoadDatabaseCheckDef(QString& APath, bool& SwitchedToDefault, bool NoOpenDialog);
    // Every load ends here. From the SQL server in SQL mode (back to the files
    // when the server fails), else from the folder found or chosen. A failed
    // load changes no table: the previous database, folder and lock stay.
    bool DoLoadDatabase(QString& APath, bool& cdsReadOnly, bool& NoDialog, bool& SwitchedToDefault,
                        bool NoPoints, bool WantLock, bool NoOpenDialog);
    // SQL mode without a dialog writes the changes to the server; otherwise
    // into the folder (asked for unless NoDialog and APath is given).
    bool SaveDatabase(QString& APath, bool NoDialog, bool ParKelvo, bool WantLock);
    // Unless the database is checked out.
    void MergeChangeLog();

    // ---- Language filter ----
    // The active database language of the languages module, else its default,
    // else the fallback language; nothing without the languages module or
    // while FluvonLanguages is closed.
    void CheckLanguage();
    void SetLanguageNo(int32_t LanguageNo);
    int32_t LanguageNo() const { return fLanguageNo; }

    // ---- Names and lookups ----
    // Whether the name is a substance name of the current language (read lock).
    virtual bool FluidDoesExist(const QString& AFluidName);
    // A name it does not know may be a substance an editor has just saved:
    // on the program's main thread, and unless a window holds the databases,
    // the database is read again when its files changed.
    void ReloadForUnknownName(const QString& Name);
    void FillNamesList();
    // The name in the current database language; the name unchanged on any error.
    QString TranslatedSubstanceName(const QString& Value, const QString& CasNo);
    // Cached by CAS number. AnyName: a name of the current language is kept.
    QString TranslatedSubstanceName(const QString& Name, const QString& CasNo, bool IsExtSub,
                                    bool AnyName);
    // The first name, in LanguageNo, of the substance named OfName in any
    // language (empty when it has none there); OfName when the database does
    // not know it or on an error. DBMode bypasses the cache.
    QString GetFirstNameOfName(const QString& OfName, int32_t LanguageNo, bool DBMode);
    QString GetFirstNameofName(const QString& OfName, bool DBMode);
    // Empty when no substance has that CAS number, and on an error.
    QString GetFirstNameofCasNo(const QString& CasNo, int32_t LanguageNo);
    QString GetFirstNameofCasNo(const QString& CasNo);
    // 0: unknown; 1: a user record (or a name without constants); 2: a record
    // of the maker; 3: a fluid of an outside engine.
    int32_t IsModifiedByUser(const QString& Name, const QString& CasNo, bool DoTransLate);
    // stSolution for a database solution, else stOthers.
    teSubstanceType StandardSubstanceType(const QString& Name, const QString& CasNo,
                                          bool DoTranslate);
    // A fluid of the outside libraries or a special substance.
    bool IsExtAlias(const QString& Name);
    // In the list of outside-engine substances; UseNist is not used.
    bool IsExtFluid(const QString& Name, const QString& CasNo, bool DoTransLate, bool UseNist);
    // One line per name of a solution (SolutionType 1): name, tab, formula, tab, user flag.
    void FillSolvantList();
    // "Name_D" for database language 2 or none chosen yet, else "Name_E"; the other one.
    QString GetFluidFieldName() const;
    // Whether the compiled fluid table is read under its German names.
    bool GermanFluidNames() const;
    QString GetOtherFluidFieldName() const;
    // Selects a row of PROThermodyn2 by name (the special keys for water,
    // pulp, natural gas and GERG mixtures) or by id; empty texts and -1 when
    // there is none.
    void SetSelectedFluid(const QString& Value, teSubstanceType SubstanceType);
    void SetSelectedFluidId(int32_t Id);

    // ---- Registry of outside property engines ----
    // The lists hold one prototype engine per fluid, named in the current
    // language; a list owns the engines it created. Every load and every
    // change of the database language empties them.

    // Appends a prototype engine under Name to the substances offered to the
    // user (water, pulp, natural gas, GERG mixture, gas mixture first); the
    // list owns it. Also forgets the names known to be no engine fluid.
    void AddExtSubstance(const QString& Name, tExtSubstances* Engine);
    // Builds the lists again without boxes (the automation server, before it
    // opens a calculation window).
    void InitializeExtSubstancesList();
    // The media of the outside libraries (natural gas of AGA8, GERG mixtures)
    // whose library is not installed, named in the current language. A fresh
    // installation has none of them: building the lists says nothing about
    // them, the start names them and the window says so when one is chosen.
    QStringList MissingLibraries() const;
    // The name of the medium in the substance list when Name is one of those
    // media (in any spelling the lists know); empty otherwise.
    QString MissingLibraryOf(const QString& Name);
    // The text that tells the user that the library of that medium is missing.
    static QString MissingLibraryText(const QString& Medium);
    // The engine at an index or of a name in the REFPROP list when UseNist is
    // set and REFPROP offers fluids, else in the library list; null when there is none.
    tExtSubstances* ExtSubstanceDLL(int32_t Index, bool UseNist) const;
    tExtSubstances* ExtSubstanceDLL(const QString& Name, bool UseNist) const;
    // Empties the REFPROP list, the library list and the substance list, in
    // this order, freeing the engines when FreeObjects is set; the names known
    // to be no engine fluid are forgotten too.
    void ClearExtSubstances(bool FreeObjects);
    // Empties one list. An engine also held by the substance list leaves it
    // first, so that no entry there points to a freed engine.
    void ClearExtSubstances(TStringList& List, bool FreeObjects);
    int32_t ExtSubstanceCount() const;
    // The prototype at an index of the substance list; null outside the list.
    tExtSubstances* GetExtSubstance(int32_t Index) const;
    // The substance type of a medium. NewExtSubstance is kept when it is
    // active and already serves the name (and CAS number); otherwise it is
    // freed and becomes a fresh copy of the engine that computes the medium,
    // named after it, or null (the copy is the caller's). Without an engine
    // the type comes from PD when its fluid was found, else from the
    // database. A name given with a CAS number that found no engine is not
    // searched again until the lists change.
    teSubstanceType CheckExtSubstances(const QString& NewValue, const QString& CasNo,
                                       tExtSubstances*& NewExtSubstance, tPropertyDescription* PD,
                                       bool UseNIST);
    // The substance type only.
    teSubstanceType CheckExtSubstances(const QString& NewValue, const QString& CasNo, bool UseNIST);
    // The shared water engine: the prototype of the water name or of the
    // CAS number of water; null when there is none.
    tExtSubstances* GetWaterTable() const;

    // ---- Substance records: curves, copying and deletion
    // Every operation holds the write lock; filters it changes are restored
    // also when it raises.

    // The last value of the first field of aCDS (in that field's order, filter
    // off) plus 1; 1 for an empty table or when that fails.
    int32_t GetMaxID(TClientDataSet* aCDS);
    // Fills pfd (its PropertyId set) with the curve of substance ID: from
    // the curve cache when UsePropertyFunction is set, else from PROCross
    // and PROCurve (Valid: both records found), and caches the result.
    void GetPropertyFunction(tPropertyFunctionDescription* pfd, int32_t ID);
    void SetUsePropertyFunction(bool Value) { fUsePropertyFunction = Value; }
    // Replaces the substance's curve of Description's property by a new
    // curve with the measured points; false when it could not be stored.
    bool InsertPropertyCurve(int32_t SiD, const tCustomFunctionDescription* Description,
                             const QVector<QPointF>& Points);
    // A new curve record with its points; its CurveId, -1 on failure.
    int32_t InsertCurve(const tCustomFunctionDescription* Description,
                        const QVector<QPointF>& Points);
    // True when at least one point was stored; raises when a point cannot be.
    bool InsertPoints(int32_t CurveId, const QVector<QPointF>& Series);
    // Removes the cross records of one property (or all) of a substance and
    // the curves no other cross record uses.
    void DeletePropertyCurve(int32_t SiD, int32_t PiD);
    void DeleteCurves(int32_t SId);
    // Removes the curve and its points unless another cross record still
    // uses it; the last two arguments are not used.
    void DeleteCurve(int32_t CurveId, int32_t SubstancesId, int32_t PropertyId);
    void DeletePoints(int32_t CurveId);
    // Remove the substance's value-table rows, its names in every language.
    void DeleteTables(int32_t SId);
    void DeleteNames(int32_t SId);
    // True when the substance existed and was removed with its curves and
    // tables (and its names when asked).
    bool DeleteSubstanceID(int32_t SId, bool ShallDeleteNames);
    // Gives NewSID cross records to the curves of OldSId (shared curves).
    bool CopyPropertyCurves(int32_t OldSId, int32_t NewSID);
    // Copies the current substance of Source with its names, curves and
    // tables into this database. A name already here (same language and
    // spelling) is confirmed first; the answer Cancel changes nothing and
    // gives false.
    bool AddSubstanceFrom(TDataModuleCDSSubstance* Source);
    // The copy steps (also used by the database update): the current base
    // record, every name, every cross record with its curve and points (a
    // new curve each), every value-table row of the filtered source, under
    // the new id. CheckDouble skips what the target already has.
    void SetProBase(TClientDataSet* FromCds, TClientDataSet* ToCds, int32_t NewSubID);
    // The names are numbered on from FirstNameId, or from GetMaxID of ToCds
    // when it is below 1.
    void SetProName(TClientDataSet* FromCds, TClientDataSet* ToCds, int32_t NewSubID,
                    int32_t FirstNameId = -1);
    void SetProCrossAndCurves(TDataModuleCDSSubstance* FromDM, TDataModuleCDSSubstance* ToDM,
                              int32_t NewSubID, bool CheckDouble);
    void SetProCurve(TDataModuleCDSSubstance* FromDM, TDataModuleCDSSubstance* ToDM,
                     int32_t NewCurveID);
    void SetProCPoints(TDataModuleCDSSubstance* FromDM, TDataModuleCDSSubstance* ToDM,
                       int32_t NewCurveID);
    void SetProValueTab(TClientDataSet* FromCds, TClientDataSet* ToCds, int32_t NewSubID,
                        bool CheckDouble);

    // For a batch of copies and deletes, such as a merge: while one lives,
    // the copy and delete steps above find a curve's record, its points and
    // the cross records using it from rows gathered once per module, instead
    // of filtering the curve and point tables for each curve, and number new
    // curves on from ids counted once. During it the modules' cross, curve
    // and point tables change only through those steps; the curve and point
    // tables are best left unfiltered (a filtered one is read anew).
    class TCurveRowsScope {
    public:
        explicit TCurveRowsScope(std::initializer_list<TDataModuleCDSSubstance*> Modules);
        ~TCurveRowsScope();
        TCurveRowsScope(const TCurveRowsScope&) = delete;
        TCurveRowsScope& operator=(const TCurveRowsScope&) = delete;

    private:
        std::vector<TDataModuleCDSSubstance*> fModules;
    };

    const TStringList& FluidNameValueList1() const { return *fFluidNameValueList; }
    const TStringList& SolvantList() const { return *fSolvantList; }
    const TStringList& RUBDLLList() const { return *fRUBDLLList; }
    const TStringList& NISTDLLList() const { return *fNISTDLLList; }
    const TStringList& ExtSubstancesList() const { return *fExtSubstancesList; }
    bool UseRUBSubstances() const { return fUseRUBSubstances; }
    bool ExtSubstancesExist() const { return fExtSubstancesExist; }
    const QString& SelectedFluid() const { return fSelectedFluid; }
    int32_t SelectedFluidId() const { return fSelectedFluidId; }
    const QString& SelectedFormula() const { return fSelectedFormula; }
    const QString& SelectedCasNo() const { return fSelectedCasNo; }
    const QString& SelectedDLLName() const { return fSelectedDLLName; }
    int32_t SelectedFunctionId() const { return fSelectedFunctionId; }
    bool UsePropertyFunction() const { return fUsePropertyFunction; }

    bool IsMainInstance() const { return fMain; }
    TCDSFuncs& CDSFuncs() { return *FCDSFuncs; }
    TDBFuncs& DBFuncs() { return *FDBFuncs; }

    TClientDataSet* PROName;
    TYRKClientDataSet* PROBase;
    TClientDataSet* PROCross;
    TClientDataSet* PROCurve;
    TClientDataSet* PROCPoints;
    TClientDataSet* PROValueTab;
    TClientDataSet* FluvonLanguages;
    // The fluids of the outside property libraries, compiled in; never a file.
    TClientDataSet* PROThermodyn2;

protected:
    bool LoadTables(const QString& APath) override;
    bool SaveTables(const QString& APath) override;
    void MergeChangeLogs() override;

private:
    struct TCrossCloneScope;

    bool LoadFromFolder(const QString& APath);
    // Deletes every cross record PROCross shows under Filter with its unshared curve.
    void DeleteCrossRecords(const QString& Filter);
    // Deletes every record Table shows under Filter.
    void DeleteFiltered(TClientDataSet* Table, const QString& Filter);
    void AfterLoad();
    void FillExtSubstances();
    // The name of the language in use of a fluid of the compiled table, given
    // in either language or as a special name; the name itself otherwise.
    QString CompiledFluidName(const QString& Name);
    teSubstanceType MyCheckExtSubstances(const QString& Name, const QString& CasNo, bool DoCopy,
                                         bool UseNIST, tExtSubstances*& NewExtSubstance,
                                         tPropertyDescription* PD);
    // The engine of a name in the substance list: among the first five
    // entries even an inactive one, later only an active one.
    tExtSubstances* FindExtSubstance(const QString& Name) const;
    tExtSubstances* FindExtSubstanceDLL(const QString& Name, bool UseNist) const;
    bool UsableLanguage(int32_t Number, int32_t FallBack);
    // Locates PROName by the name (ignoring case; the cursor is put back)
    // and gives ResultField of its PROBase record, invalid when there is none.
    bool LocateName(const QString& Name, const QString& ResultField, QVariant& Value);
    bool InNamesList(const QString& Name);
    QString SpecialName(const QString& Name) const;
    void SelectFluidRow(bool Found);

    bool fMain;
    bool fNoPoints = false;
    int32_t fLanguageNo = 0;
    std::unique_ptr<TYRKClientDataSet> fProNameClone;
    std::unique_ptr<TYRKClientDataSet> fProBaseClone;
    // A second cursor on PROCross while curves are deleted or copied.
    std::unique_ptr<TClientDataSet> fProCrossClone;
    // The rows of a TCurveRowsScope, gathered at their first use.
    struct TCurveRows;
    bool fCurveRowsOn = false;
    std::shared_ptr<TCurveRows> fCurveRows;
    TCurveRows* CurveRows();
    // The curve CurveId of From with its points as NewCurveID of ToDM.
    static void AppendCurve(TDataModuleCDSSubstance* ToDM, int32_t NewCurveID,
                            const TCurveRows& From, int32_t CurveId);
    void ForgetCurveRows() { fCurveRows.reset(); }
    std::unique_ptr<TStringList> fFluidNameValueList;
    std::unique_ptr<TStringList> fRUBDLLList;
    std::unique_ptr<TStringList> fNISTDLLList;
    std::unique_ptr<TStringList> fExtSubstancesList;
    std::unique_ptr<TStringList> fNegativeList;
    std::unique_ptr<TStringList> fSolvantList;
    bool fUseRUBSubstances = false;
    bool fExtSubstancesExist = false;
    // While set, engines that cannot be loaded are not reported in boxes.
    bool fQuietEngineBoxes = false;
    // See MissingLibraries; made again with the lists.
    QStringList fMissingLibraries;
    QString fSelectedFormula;
    QString fSelectedCasNo;
    QString fSelectedFluid;
    int32_t fSelectedFluidId = -1;
    QString fSelectedDLLName;
    int32_t fSelectedFunctionId = -1;
    bool fUsePropertyFunction = true;
    QStringList fCDSNames;
    std::unique_ptr<TCDSFuncs> FCDSFuncs;
    std::unique_ptr<TDBFuncs> FDBFuncs;
};

namespace CDSSubstances {

// Guards every substance database; other units and the property engines
// hold it around their own accesses. The writer may take either side again.
TMultiReadExclusiveWriteSynchronizer& ThreadSyncSubstance();
// The process's substance database, made on first use (or by Initialize)
// and empty until its first load; never null.
TDataModuleCDSSubstance* CDSSubstance();
// First names by name, and translated names by CAS number.
tFirstNamesList& FirstNamesList();
tFirstNamesList& TransNamesList();
// The curve cache, emptied at every load of a database.
tPropertyFuncList& PropertyFuncList();
// The CurveId of the cross record of a property of a substance in the
// process's database; -1 when there is none (write lock).
int32_t PropertyCurveId(int32_t PropertyId, int32_t SubstancesId);
// Makes the process's database unless it exists and empties the caches;
// Finalize frees it with its engines and empties the caches. Both on the
// main thread.
void Initialize();
void Finalize();

extern const TResourceString rsMediendatenbank;
// Names of the outside property libraries in the property-library list.
extern const TResourceString rsUsers3CDS;
extern const TResourceString rsUsers4CDS;
extern const TResourceString rsUsers5CDS;
extern const TResourceString rsAGA8CDS;
extern const TResourceString rsLuftRub;

} // namespace CDSSubstances
