// The stores of named user-defined gas and liquid mixtures ("GasMix.CDS" and
// "LiqMix.CDS" of a template folder): each record keeps the whole mixture as
// a tagged binary document and a readable summary of its first five
// components. Both stores share one lock.
#pragma once

#include "base/rtl/Extended.h"
#include "base/rtl/SyncObjs.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

class TClientDataSet;
class TDataSet;
class tCustomMixCalc;
class tMixtureComponent;

class TCDSMixture {
public:
    // Empty tables, both stores savable, no folder; the working mixture is a
    // liquid mixture for the liquid store and a gas mixture otherwise.
    explicit TCDSMixture(bool IsLiquid);
    TCDSMixture(const TCDSMixture&) = delete;
    TCDSMixture& operator=(const TCDSMixture&) = delete;
    virtual ~TCDSMixture();

    bool Liquid() const { return fLiquid; }
    // The mixture the store reads into and writes from.
    tCustomMixCalc* Mixture() const { return fMixture.get(); }

    // ---- Compositions
    // Reads the composition of Name (ignoring case) into the working mixture
    // and, when given, into Mixture. A blob yielding fewer components than
    // the record counts is replaced by the summary columns. False when the
    // name is not stored.
    virtual bool GetConcentration(const QString& Name, tCustomMixCalc* Mixture);
    // Stores Mixture under Name (cut to 30 characters). Replace overwrites the
    // record of that name; otherwise a taken name is an error, or with
    // UseSuffix a free name "Name(k)" is proposed.
    bool InsertConcentration(const QString& Name, tCustomMixCalc* Mixture, bool Replace,
                             bool UseSuffix);
    // Equal when Mixture has no components, or the same components in the
    // same order with fractions agreeing to 8 digits.
    bool CheckConcentration(const QString& Name, tCustomMixCalc* Mixture, bool& Found);
    // Deletes the record of Name (ignoring case) and saves the file; false
    // when the store holds no such name.
    bool DeleteConcentration(const QString& Name);
    // When the record of Name differs from Mixture, the user stores Mixture as
    // a new record, overwrites the record with it, or takes the stored one
    // into it (the automation server stores a new record). Name becomes the
    // name stored under; Cancel: the user cancelled or storing failed. True
    // when a record of Name is in the store afterwards.
    bool MergeConcentrations(QString& Name, tCustomMixCalc* Mixture, bool& Cancel);
    // The public store first, then the private one; a mixture neither holds
    // is stored. May leave the other store current.
    virtual void CompareConcentrations(QString& Name, tCustomMixCalc* Mixture, bool& Cancel);
    // Stores the current record again as "Kopie von <name>".
    bool CopyConcentration();
    // Moves the current record into the other store. True when a new record
    // was stored there.
    bool MoveConcentration();

    // ---- The current record
    // The working mixture (after taking over Mixture when given) into the
    // current record: blob, rest, count and the five summary columns.
    void WriteMixtureToCds(tCustomMixCalc* Mixture = nullptr);
    // The current record's blob into the working mixture and then into
    // Mixture when given; an unreadable blob gives an empty mixture.
    void ReadMixtureFromCds(tCustomMixCalc* Mixture = nullptr);
    // Component Index of the working mixture; null outside it.
    tMixtureComponent* GetX(int32_t Index) const;
    // Scales the current record's mixture to a sum of 1 and writes it back.
    void Normalize();
    // The current record into edit state with LastUsed now.
    void Touch();
    void CheckDataSetState();
    static void CheckDataSetState(TDataSet* DataSet);
    // Float fields take signs, digits, exponents and the decimal separator.
    void InitFloatFields();
    bool IsValidChar(const QString& FieldName, QChar Char) const;
    // The caption of a field ("Nr.", "Name", "Stoff 1", "%1", ...).
    static QString DisplayLabel(const QString& FieldName);

    // Names of the records in table order.
    virtual void FillConcentrationList();
    const QStringList& ConcentrationList();

    // ---- Files
    // "GasMix.CDS" or "LiqMix.CDS".
    QString FileName() const;
    // Loads the store file of Folder (empty: DBPath). A missing file becomes
    // an empty store, written back when the folder may be written. A file
    // that exists but cannot be read is never overwritten: the store opens
    // empty with saving off and reports it.
    bool LoadFromFile(const QString& Folder = QString());
    // Writes pending changes to DBPath; raises after reporting a failure.
    // False without writing while the store's save flag is off.
    virtual bool SaveToFile();
    bool SaveToFile(const QString& Folder);
    void SetDBPath(const QString& Folder);
    const QString& DBPath() const { return fDBPath; }
    bool PrivateStored() const { return FPrivateStored; }
    void SetPrivateStored(bool Value);
    bool CanSave() const;
    void SetCanSave(bool Value);
    bool CanMove() const;
    bool DataChanged() const { return FDataChanged; }
    void SetDataChanged(bool Value) { FDataChanged = Value; }

    // ---- Imports
    // Another store file picked in the file dialog; false when cancelled or
    // failed.
    bool GasMixMerge();
    // Fills MergeCDS from a store file; false after reporting a bad file.
    bool MergeCDSFromFile(const QString& FileName);
    // Adds every record of MergeCDS whose name the store lacks and reports
    // the count; false after a failure.
    bool Merge();
    // The current composition of the other store (gas for liquid and the
    // reverse), stored here under a free name.
    void GasMixImport();
    // The current natural-gas composition as a mixture of this store: mass
    // and volume fractions become mole fractions.
    void AGAGERGImport();

    TClientDataSet* ClientDataSetMixture() const { return fTable.get(); }
    TClientDataSet* MergeCDS() const { return fMerge.get(); }

private:
    void DeclareLayout(TClientDataSet& Table);
    void BeforePost(TDataSet& Table);
    bool NameExists(const QString& Name);
    bool LocateName(const QString& Name);
    // The working mixture from the current record, rebuilt from the summary
    // columns when the blob yields fewer components than ConcCount.
    void ReadCurrent();
    bool StoreConcentration(QString& Name, tCustomMixCalc* Mixture, bool Replace, bool UseSuffix);
    QString FreeName(const QString& Name);
    QString ProposeName(const QString& Name);
    bool FolderWritable(bool Private) const;

    const bool fLiquid;
    std::unique_ptr<tCustomMixCalc> fMixture;
    std::unique_ptr<TClientDataSet> fTable;
    std::unique_ptr<TClientDataSet> fStandard;
    std::unique_ptr<TClientDataSet> fMerge;
    QStringList fConcentrationList;
    int32_t fNextNo = 1;
    bool FDataChanged = false;
    bool FPrivateStored = false;
    QString fDBPath;
    std::array<bool, 2> fCanSave{true, true};
    QString fValidChars;
    int64_t fStoredCount = 0;
};

namespace dmGasMix {
// File names of the two stores, by the liquid flag.
inline constexpr std::array<const char16_t*, 2> cGasMixCDS{u"GasMix.CDS", u"LiqMix.CDS"};
// The one lock of both stores; nested use on a thread is allowed.
TMultiReadExclusiveWriteSynchronizer& ThreadSyncGasMix();
// The stores of the process.
TCDSMixture* CDSMixGas();
TCDSMixture* CDSMixLiq();
// Put other stores in their places (null: the process's own again) and
// return the ones before.
TCDSMixture* SetCDSMixGas(TCDSMixture* Value);
TCDSMixture* SetCDSMixLiq(TCDSMixture* Value);
// Start of the library, once the options are available: both stores load
// the public template folder when the options allow reading it and both can
// be read, else both the private one.
void Initialize();
} // namespace dmGasMix
