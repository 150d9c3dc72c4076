// Calculation mappings: which item of a source calculation feeds which item
// of a destination calculation, under which conditions; the mapping file
// (a tagged binary document) that holds them for the whole program, and the
// transfer of values from a source calculation file into a document.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Classes.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>

class TAncestorCalcModule;
class TCalcMap;
class TCalcMapFile;
class TCalcPM;
class TCalcPMG;
class TEventList;
class TFQFile;
class TQorBinaryStreamData;
class TQorBinaryTag;

// Where MovePM puts the node relative to the target.
enum TEPMMoveMode : uint8_t { pmmmAddChild, pmmmAddChildFirst, pmmmInsertBefore, pmmmInsertAfter };

// A named condition (an expression over the two calculation files) of a
// mapping file; nodes refer to it by object and drop it when it is freed.
class TMapCond : public QObject, public TObject {
public:
    TMapCond(const QString& AName, const QString& ACondition);
    ~TMapCond() override;

    const QString& Condition() const { return FCondition; }
    void SetCondition(const QString& Value) { FCondition = Value; }
    const QString& Name() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }
    // Fired with the condition as sender when it is destroyed.
    TEventList* FreeEvent() const { return FFreeEvent.get(); }

protected:
    // The boolean part of the expression evaluated over the mapping's two files.
    bool Evaluate(TCalcMap* AMap, TQorBinaryTag* ASourceParam, TQorBinaryTag* ADestParam) const;

private:
    QString FCondition;
    std::unique_ptr<TEventList> FFreeEvent;
    QString FName;
};

// Condition of an entry: it sees the entry's item tags in both files.
class TCalcPMCond : public TMapCond {
public:
    using TMapCond::TMapCond;
    bool Check(TCalcPM* APM) const;
};

// Condition of a group: no item tags.
class TCalcPMGCond : public TMapCond {
public:
    using TMapCond::TMapCond;
    bool Check(TCalcPMG* APMG) const;
};

// A node of a mapping tree: an entry or a group.
class TCalcPMAncestor : public QObject, public TObject {
public:
    explicit TCalcPMAncestor(TCalcMap* ACalcMap);
    ~TCalcPMAncestor() override;

    virtual QString GetAsString() const { return QString(); }
    virtual void Assign(const TCalcPMAncestor* /*Source*/) {}
    virtual bool CheckCondition() { return true; }

    // Position in the parent group; 0 without parent.
    int32_t GetIndex() const;
    TCalcPMAncestor* GetPrevSibling() const;
    TCalcPMAncestor* GetNextSibling() const;
    // Out of the old group, appended to the new one (none: out of any group).
    void SetParent(TCalcPMG* AGroup);
    // Only pmmmAddChild to a group does anything.
    void MoveTo(TCalcPMAncestor* ATarget, TEPMMoveMode AMode);
    // A node of the same class with the same parent reference and the fields
    // Assign copies; it is placed in no group.
    TCalcPMAncestor* GetClone() const;

    TCalcMap* CalcMap() const { return FCalcMap; }
    void SetCalcMap(TCalcMap* Value);
    TCalcPMG* Parent() const { return FParent; }
    TEventList* FreeEvent() const { return FFreeEvent.get(); }

protected:
    virtual TCalcPMAncestor* NewOfSameClass() const = 0;

private:
    friend class TCalcPMG;
    TCalcMap* FCalcMap;
    std::unique_ptr<TEventList> FFreeEvent;
    TCalcPMG* FParent = nullptr;
};

// A value pair of an entry: stored with it, never part of a transfer.
class TCalcVM : public TObject {
public:
    TCalcVM(TCalcPM* APM, const QVariant& ASource, const QVariant& ADest)
        : FDestValue(ADest), FPM(APM), FSourceValue(ASource) {}
    QVariant FDestValue;
    TCalcPM* FPM;
    QVariant FSourceValue;
};

// An entry: source item name to destination item name.
class TCalcPM : public TCalcPMAncestor {
public:
    TCalcPM(TCalcMap* ACalcMap, const QString& ASource = QString(),
            const QString& ADest = QString());
    ~TCalcPM() override;

    // Source name, TAB, destination name.
    QString GetAsString() const override;
    // Both names and the condition, not the value pairs.
    void Assign(const TCalcPMAncestor* Source) override;
    bool CheckCondition() override;

    TCalcVM* Add(const QVariant& ASource, const QVariant& ADest);
    void Delete(int32_t Index);
    void Delete(TCalcVM* AVM);
    int32_t IndexOf(const TCalcVM* AVM) const;
    void Clear();
    int32_t Count() const { return FCalcVMs.Count(); }
    TCalcVM* Items(int32_t Index) const;

    // The item tag in the side's calculation file; none without a file.
    TQorBinaryTag* GetSourceParam() const;
    TQorBinaryTag* GetDestParam() const;

    TCalcPMCond* Condition() const { return FCondition; }
    void SetCondition(TCalcPMCond* Value);
    const QString& DestParamName() const { return FDestParamName; }
    void SetDestParamName(const QString& Value) { FDestParamName = Value; }
    const QString& SourceParamName() const { return FSourceParamName; }
    void SetSourceParamName(const QString& Value) { FSourceParamName = Value; }

protected:
    TCalcPMAncestor* NewOfSameClass() const override { return new TCalcPM(CalcMap()); }

private:
    void ConditionFree(QObject* Sender);

    TCalcPMCond* FCondition = nullptr;
    QString FDestParamName;
    QString FSourceParamName;
    TStringList FCalcVMs{true};
};

// A group: children (entries and groups) in order, under an optional condition.
class TCalcPMG : public TCalcPMAncestor {
public:
    explicit TCalcPMG(TCalcMap* ACalcMap, const QString& AName = QString());
    ~TCalcPMG() override;

    QString GetAsString() const override { return FName; }
    // Name and condition.
    void Assign(const TCalcPMAncestor* Source) override;
    bool CheckCondition() override;

    TCalcPM* AddPM(const QString& ASource, const QString& ADest);
    TCalcPM* InsertPM(int32_t Index, const QString& ASource, const QString& ADest);
    TCalcPMG* AddPMG(const QString& AName);
    TCalcPMG* InsertPMG(int32_t Index, const QString& AName);
    // Take the node out of its old group (not freed) and put it here.
    void AddPMAncestor(TCalcPMAncestor* ANode);
    void InsertPMAncestor(TCalcPMAncestor* ANode, int32_t Index);
    // Takes the node out without freeing it; its parent is cleared.
    void Del(TCalcPMAncestor* ANode);
    void DeletePM(int32_t Index);
    void DeletePM(TCalcPMAncestor* ANode);
    // Frees all children.
    void Clear();
    bool MoveUp(int32_t Index);
    bool MoveDown(int32_t Index);
    bool MoveUp(TCalcPMAncestor* ANode) { return MoveUp(IndexOfPM(ANode)); }
    bool MoveDown(TCalcPMAncestor* ANode) { return MoveDown(IndexOfPM(ANode)); }
    void MoveToIndex(int32_t AFrom, int32_t ATo);
    int32_t IndexOfPM(const TCalcPMAncestor* ANode) const;
    int32_t Count() const { return FPMs.Count(); }
    TCalcPMAncestor* Items(int32_t Index) const;
    // True for the group itself and every group below it.
    bool Contains(const TCalcPMAncestor* ANode) const;

    TCalcPMGCond* Condition() const { return FCondition; }
    void SetCondition(TCalcPMGCond* Value);
    const QString& Name() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }

protected:
    TCalcPMAncestor* NewOfSameClass() const override { return new TCalcPMG(CalcMap()); }

private:
    void ConditionFree(QObject* Sender);

    TCalcPMGCond* FCondition = nullptr;
    QString FName;
    TStringList FPMs{true};
};

// One side of a mapping: its calculation kind, the document bound to it and
// its calculation file (an attached one, else its own).
class TCalcMapCalc : public TObject {
public:
    TCalcMapCalc();
    ~TCalcMapCalc() override;
    TCalcMapCalc(const TCalcMapCalc&) = delete;
    TCalcMapCalc& operator=(const TCalcMapCalc&) = delete;

    // Each setter derives the other two through the kind table; an unknown
    // name gives kind 255.
    void SetCalcKind(TECalcKind Value);
    void SetCalcName(const QString& Value);
    void SetCalcModuleName(const QString& Value);
    TECalcKind CalcKind() const { return FCalcKind; }
    const QString& CalcName() const { return FCalcName; }
    const QString& CalcModuleName() const { return FCalcModuleName; }

    // Loads the own file from the name (raises when it cannot be read) and
    // detaches an attached file.
    void SetFileName(const QString& Value);
    const QString& FileName() const { return FFileName; }
    // Attaches a file that the side does not own (none detaches).
    void SetFQFile(TFQFile* Value);
    TFQFile* GetFQFile() const;

    TAncestorCalcModule* CalcModule() const { return FCalcModule.data(); }
    void SetCalcModule(TAncestorCalcModule* Value) { FCalcModule = Value; }

private:
    void ExternalFileFree(QObject* Sender);

    TECalcKind FCalcKind = static_cast<TECalcKind>(255);
    QPointer<TAncestorCalcModule> FCalcModule;
    QString FCalcModuleName;
    QString FCalcName;
    TFQFile* FExternalFQFile = nullptr;
    std::unique_ptr<TFQFile> FFQFile;
    QString FFileName;
};

// One mapping from a source kind to a destination kind.
class TCalcMap : public TObject {
public:
    explicit TCalcMap(TCalcMapFile* AFile);
    ~TCalcMap() override;
    TCalcMap(const TCalcMap&) = delete;
    TCalcMap& operator=(const TCalcMap&) = delete;

    // Carries the source file's values into the bound destination document;
    // nothing without one.
    void TransferValues();
    // Binds unbound sides to live documents of their class; with ACreate a
    // side still unbound gets a new document that the mapping frees.
    void ConnectSCMs(bool ACreate);

    TCalcPM* Add(const QString& ASource, const QString& ADest);
    void Clear();

    bool MoveUp(TCalcPMAncestor* ANode);
    bool MoveDown(TCalcPMAncestor* ANode);
    bool MoveRight(TCalcPMAncestor* ANode);
    bool MoveLeft(TCalcPMAncestor* ANode);
    // False for the child modes with an entry as target, the sibling modes
    // with a target outside any group, and a move into the node itself.
    bool MovePM(TCalcPMAncestor* ANode, TCalcPMAncestor* ATarget, TEPMMoveMode AMode);

    TCalcMapFile* CalcMapFile() const { return FCalcMapFile; }
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }
    const QString& GUID() const { return FGUID; }
    void SetGUID(const QString& Value) { FGUID = Value; }
    TCalcMapCalc* SourceCalc() const { return FSourceCalc.get(); }
    TCalcMapCalc* DestCalc() const { return FDestCalc.get(); }
    TCalcPMG* Root() const { return FRoot.get(); }

private:
    void TransferGroup(TCalcPMG* AGroup);
    void TransferPM(TCalcPM* APM);
    void SCMFree(QObject* Sender);

    TCalcMapFile* FCalcMapFile;
    QString FCaption;
    std::unique_ptr<TCalcMapCalc> FDestCalc;
    QString FGUID;
    QList<QObject*> FItemsToFree;
    std::unique_ptr<TCalcPMG> FRoot;
    std::unique_ptr<TCalcMapCalc> FSourceCalc;
    bool FSubscribed = false;
};

// The mappings and the shared conditions of one mapping file.
class TCalcMapFile : public TObject {
public:
    TCalcMapFile();
    ~TCalcMapFile() override;
    TCalcMapFile(const TCalcMapFile&) = delete;
    TCalcMapFile& operator=(const TCalcMapFile&) = delete;

    // A missing file or one without a mapping list leaves the model as it is.
    void LoadFromFile(const QString& AFileName);
    // Rebuilds the document from the model and writes it (created or
    // overwritten); the stored file name stays.
    void SaveToFile(const QString& AFileName);
    void ReloadFromFile() { LoadFromFile(FFileName); }

    // Without caption: source name, ":", destination name.
    TCalcMap* Add(const QString& ACaption, const QString& ASource, const QString& ADest);
    TCalcPMCond* AddPMCond(const QString& AName, const QString& ACondition);
    TCalcPMGCond* AddPMGCond(const QString& AName, const QString& ACondition);
    // First match ignoring case, or none.
    TCalcPMCond* PMCondByName(const QString& AName) const;
    TCalcPMGCond* PMGCondByName(const QString& AName) const;
    void DelCond(TMapCond* ACond);
    void Delete(int32_t Index);
    void Delete(TCalcMap* AMap);
    void Clear();
    void ClearCond();
    int32_t IndexOf(const TCalcMap* AMap) const { return FCalcMaps.IndexOfObject(AMap); }
    int32_t Count() const { return FCalcMaps.Count(); }
    TCalcMap* Items(int32_t Index) const;
    int32_t PMCondCount() const { return FPMConditions.Count(); }
    TCalcPMCond* PMConds(int32_t Index) const;
    int32_t PMGCondCount() const { return FPMGConditions.Count(); }
    TCalcPMGCond* PMGConds(int32_t Index) const;

    // Empties AList, then the captions (mapping as object) of the mappings
    // whose kinds lie in the sets; an empty set takes every kind.
    void GetMapOfCalcKind(TStringList& AList, TCalcKinds ASourceKinds, TCalcKinds ADestKinds) const;
    // The source kinds of the mappings into ADestKind.
    TCalcKinds SourceCalcKinds(TECalcKind ADestKind) const;
    void ConnectSCMs(bool ACreate);

    const QString& FileName() const { return FFileName; }

private:
    void ReadGroup(TQorBinaryTag* ATag, TCalcPMG* AGroup);
    void ReadPM(TQorBinaryTag* ATag, TCalcPM* APM);
    void WriteGroupChildren(TQorBinaryTag* ATag, TCalcPMG* AGroup);

    std::unique_ptr<TQorBinaryStreamData> FBin;
    QString FFileName;
    TStringList FCalcMaps{true};
    TStringList FPMConditions{true};
    TStringList FPMGConditions{true};
};

namespace UCalcMapping {

// "Fluvon.ccm" in the folder of the running program.
QString DefaultFileName();
// The program-wide mapping file, made and loaded from the default file on
// the first call; freed when the library unloads.
TCalcMapFile* MainCalcMapFile();

// A text attribute as X in code page 1252 and X + "_UC" as wide text.
void WriteStr(TQorBinaryTag* ATag, const QString& AName, const QString& AValue);
// X + "_UC" when present and not null, else X as text, else empty.
QString ReadStr(const TQorBinaryTag* ATag, const QString& AName);
// Whether the kind lies in the set; kinds above 31 never do.
bool KindInSet(TCalcKinds ASet, TECalcKind AKind);

} // namespace UCalcMapping
