// The natural-gas composition store: named compositions of the 21 AGA8
// components in percent ("AGA.CDS" of a template folder), and the journal of
// GERG-2004 problem cases ("GERGErrors.CDS" beside it): compositions on which
// the library's phase envelope once did not return, so that they are not
// handed to it again.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Extended.h"
#include "base/rtl/SyncObjs.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

class TClientDataSet;
class tAGAConcentration;

// Molar mass kg/kmol and compressibility factors at 0 °C and 60 °F of the
// components, in tAGAItems order.
extern const TEnumArray<tAGAItems, Extended> cAGA8MolMasses;
extern const TEnumArray<tAGAItems, Extended> cAGA8Z0C;
extern const TEnumArray<tAGAItems, Extended> cAGA8Z60F;

// The cells of a workbook's active sheet, by row and column from 1: the text
// of a cell and its number (a formula's calculated result; undefined when
// the cell holds no number).
struct TSheetCells {
    std::function<QString(int32_t Row, int32_t Column)> Text;
    std::function<Extended(int32_t Row, int32_t Column)> Number;
};

class TCDSAGA {
public:
    // Empty tables, both stores savable, GERG-2004 filter mode; no folder.
    TCDSAGA();
    TCDSAGA(const TCDSAGA&) = delete;
    TCDSAGA& operator=(const TCDSAGA&) = delete;
    virtual ~TCDSAGA();

    // ---- Compositions (fractions of 1 in the object, percent in the table)
    bool GetConcentration(const QString& Name, tAGAConcentration* Concentration);
    // A taken name: without UseSuffix an error and false; with it a free
    // name "Name(k)" is proposed (and may be changed by the user).
    bool InsertConcentration(const QString& Name, tAGAConcentration* Concentration, bool UseSuffix);
    // Equal when the record exists with the same kind and every component
    // agrees to 8 digits (a null field is 0).
    bool CheckConcentration(const QString& Name, tAGAConcentration* Concentration, bool& Found);
    // Scales the current record to a sum of 100.
    void Normalize();
    // The current record into edit state with LastUsed now.
    void Touch();
    Extended GetX(tAGAItems Index);
    // 0 or the undefined value clears the field; a value above the field's
    // MaxValue is refused with EDatabaseError and the field keeps its value.
    void SetX(tAGAItems Index, Extended Value);
    void CheckDataSetState();
    QString GetComponentName(tAGAItems Index) const;

    // ---- Compositions by name, for the automation server (percent per
    // component, in tAGAItems order)
    using TPercents = std::array<Extended, BasicDecl::cEnumCount<tAGAItems>>;
    struct TStoredComposition {
        QString Name;
        TPercents X{};
        int32_t ConcType = 0;
        TDateTime LastUsed = 0;
        bool IsAGA8 = false;
        bool IsGERG2004 = false;
    };
    // The listed record of Name (ignoring case); an empty field reads 0.
    // False when the list holds no such name.
    bool ReadComposition(const QString& Name, TStoredComposition& Result);
    // Overwrites the record of Name (ignoring case, listed or not) or inserts
    // one, posts it and saves the file. Posting runs the checks of every
    // record; with Ask false a sum that is not 100 is refused without asking.
    // A refused record raises with the store's text and nothing is stored.
    void WriteComposition(const QString& Name, const TPercents& X, int32_t ConcType, bool Ask);
    // Deletes the listed record of Name (ignoring case) and saves the file;
    // false when the list holds no such name.
    bool DeleteComposition(const QString& Name);
    // The model flags a record of these fractions gets; a fraction above its
    // maximum in the current mode raises as SetX does.
    void ModelFlags(const TPercents& X, bool& IsAGA8, bool& IsGERG2004) const;
    // The store's text on a sum (percent) that is not 100.
    static QString SumNot100(Extended Sum);

    // ---- Reconciling a calculation's composition with the stores
    // When the record of Name differs from the composition, the user stores
    // the composition as a new record, overwrites the record with it, or
    // takes the stored values into it (the automation server always stores a
    // new record). Name becomes the name stored under; Cancel: the user
    // cancelled or storing failed. True when a record of Name is in the store
    // afterwards.
    bool MergeConcentrations(QString& Name, tAGAConcentration* Concentration, bool& Cancel);
    // The public store first, then the private one; a composition neither
    // holds is stored in the public store when it may be written, else in
    // the private one. May leave the other store current.
    void CompareConcentrations(QString& Name, tAGAConcentration* Concentration, bool& Cancel);
    // Stores the current record again as "Kopie von <name>".
    bool CopyConcentration();
    // Moves the current record into the other store; the source keeps it
    // unless the other store holds it afterwards. True when a new record was
    // stored there.
    bool MoveConcentration();

    // ---- What the editors of the table need
    // The caption of a field: the component names for X0..X20 (translated
    // at every call, so a change of language shows at once), "Summe", "AGA8"
    // and "GERG" for the calculated ones, else the field name.
    QString DisplayLabel(const QString& FieldName) const;
    // The largest percentage of a component: its AGA8 limit in AGA8 mode,
    // else 100.
    Extended MaxValue(tAGAItems Index) const;
    // Float fields take signs, digits, exponents and the decimal separator
    // of the current format settings; InitFloatFields takes that separator
    // again after it changed.
    void InitFloatFields();
    bool IsValidChar(const QString& FieldName, QChar Char) const;

    // Names of the visible records in table order.
    void FillConcentrationList();
    const QStringList& ConcentrationList();

    // AGA8 mode lists only compositions within the AGA8 limits, GERG-2004
    // mode those with no component above 100 %.
    bool AGA8() const { return fAGA8; }
    void SetAGA8(bool Value);

    // ---- Files
    // Loads "AGA.CDS" of Folder (empty: DBPath). A missing file becomes an
    // empty store, an 8-bit one is converted; both are written back when
    // the folder may be written. A file that exists but cannot be read is
    // never overwritten: the store opens empty with saving off.
    bool LoadFromFile(const QString& Folder = QString());
    // Writes pending changes to DBPath; raises after reporting a failure.
    bool SaveToFile();
    bool SaveToFile(const QString& Folder);
    // Loads the store and the problem journal when the folder differs.
    void SetDBPath(const QString& Folder);
    const QString& DBPath() const { return fDBPath; }
    bool PrivateStored() const { return FPrivateStored; }
    void SetPrivateStored(bool Value);
    // The options allow creating and writing in the store's folder and its
    // save flag is set; CanMove: the same for the other store.
    bool CanSave() const;
    void SetCanSave(bool Value);
    bool CanMove() const;
    bool DataChanged() const { return FDataChanged; }
    void SetDataChanged(bool Value) { FDataChanged = Value; }

    // ---- Imports
    // Fills MergeCDSAGA from a sheet: names in column A from row 2, the 21
    // components from column D (D1 holds text) or E. A sheet whose A2 holds
    // no text, or whose C1 and D1 both hold text, gives nothing.
    void MergeFromSheet(const TSheetCells& Sheet);
    // Adds every record of MergeCDSAGA whose name the store lacks and reports
    // the count; false after a failure (records added before it stay).
    bool Merge();
    // Fills MergeCDSAGA from the active sheet of a workbook file; an
    // unreadable file or an .xlsb workbook is reported and gives false,
    // leaving the store as it was.
    bool MergeCDSFromXls(const QString& FileName);
    // Fills MergeCDSAGA from another store file (an 8-bit one is converted);
    // false after reporting a file that cannot be read.
    bool MergeCDSFromFile(const QString& FileName);
    // The imports with their file dialogs: a workbook, or another "AGA.CDS".
    // False when the user cancelled or the import failed.
    bool ImportFlexcel();
    bool AGAMerge();

    TClientDataSet* ClientDataSetAGA() const { return fAGA.get(); }
    TClientDataSet* MergeCDSAGA() const { return fMerge.get(); }
    TClientDataSet* GERGIssues() const { return fGERGIssues.get(); }

    // ---- GERG-2004 problem journal (only while automatic saving is on)
    // Asked before the envelope call with the composition and the pressure
    // (MPa) and temperature (K) about to be passed; true: a known problem.
    // Otherwise the inputs are recorded until NoGERGIssues.
    virtual bool CheckGERGIssues(tAGAConcentration* Concentration, Extended P, Extended T);
    // The envelope call returned: removes the record this thread's latest
    // CheckGERGIssues made; true when one was removed.
    virtual bool NoGERGIssues(tAGAConcentration* Concentration);
    // Loads "GERGErrors.CDS" of Folder; a damaged one is replaced by an empty one.
    void LoadGERGIssues(const QString& Folder);

    TMultiReadExclusiveWriteSynchronizer& Lock() { return fLock; }

private:
    void DeclareLayout(TClientDataSet& Table, bool WideNames, bool Problems);
    void CalcFields(TClientDataSet& Table);
    void CheckMaxValue(tAGAItems Index, Extended Value) const;
    void BeforePostAGA(TClientDataSet& Table);
    bool NameExists(const QString& Name);
    // Positions on the record of Name; the caller keeps the filter off.
    bool LocateName(const QString& Name);
    void ReadCurrent(tAGAConcentration* Concentration);
    // Name becomes the name stored under. Without CheckName a taken name is
    // stored again as it is.
    bool StoreConcentration(QString& Name, tAGAConcentration* Concentration, bool UseSuffix,
                            bool CheckName);
    QString FreeName(const QString& Name);
    QString ProposeName(const QString& Name);
    bool FolderWritable(bool Private) const;
    void ReadInto(const QString& FileName);

    TMultiReadExclusiveWriteSynchronizer fLock;
    TMultiReadExclusiveWriteSynchronizer fIssuesLock;
    std::unique_ptr<TClientDataSet> fAGA;
    std::unique_ptr<TClientDataSet> fStandard;
    std::unique_ptr<TClientDataSet> fNotUnicode;
    std::unique_ptr<TClientDataSet> fMerge;
    std::unique_ptr<TClientDataSet> fGERGIssues;
    QStringList fConcentrationList;
    int32_t fNextNo = 1;
    bool FDataChanged = false;
    bool FPrivateStored = false;
    QString fDBPath;
    QString fIssuesPath;
    bool fAGA8 = true;
    std::array<bool, 2> fCanSave{true, true};
    QString fValidChars;
    // Counts the records stored, so a transfer can tell whether it stored one.
    int64_t fStoredCount = 0;
    // While false a post with a sum that is not 100 is refused without a box.
    bool fAskOnPost = true;
    // The records each thread's pending checks made, newest last.
    std::map<std::thread::id, std::vector<int32_t>> fPendingIssues;
};

namespace dmAGA {
// The store of the process.
TCDSAGA* CDSAGA();
// Puts another store in its place (null: the process's own again) and
// returns the one before.
TCDSAGA* SetCDSAGA(TCDSAGA* Value);
// Start of the library, once the options are available: the store loads the
// public template folder when the options allow reading it and it can be
// read, else the private one; the problem journal of the same folder with it.
void Initialize();
} // namespace dmAGA
