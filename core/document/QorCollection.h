// Owning collections of the utility library (collection items and collections
// that free them, value and pair lists, composition and owner-and-child members,
// an abstract tree): the tag tree, attribute lists and namespaces stand on them.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/qor/QorDestroy.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TQorCollection;
class TQorCollectionItem;

// A class reference of the collection classes: lets a collection create an
// item of the same class as another one, and lets stored kinds be created
// again by name or code. Every class keeps one static record (Class()).
struct TQorItemClass {
    const char* Name;
    const TQorItemClass* Parent;     // none for the root class
    TQorCollectionItem* (*Create)(); // none for abstract classes

    // True for the class itself and every class derived from Ancestor.
    bool InheritsFrom(const TQorItemClass* Ancestor) const;
    QString ClassName() const { return QString::fromLatin1(Name); }
};
using TQorItemClassRef = const TQorItemClass*;

namespace QorCollection {
// Factory of a class record.
template <class T> TQorCollectionItem* New() {
    return new T();
}
} // namespace QorCollection

enum TQorCollectionStates : uint8_t {
    csFreeAll,
    csAssign,
    csAdd,
    csSetItem,
    csInitialising,
    csRestoring,
    csSaving,
    csDestroying,
    csElse0,
    csElse1,
    csElse2,
    csElse3,
    csElse4,
    csElse5,
    csElse6,
    csElse7,
    csElse8,
    csElse9
};
using TQorCollectionState = TEnumSet<TQorCollectionStates>;

enum TQorItemMoveMode : uint8_t { mmAuto, mmBefore, mmAfter, mmChild };

// ---------------------------------------------------------------------------
// Interfaces

class IQorCollectionItem : public virtual IQorOwned {
public:
    // Both accept collection items only; otherwise nothing happens (0).
    virtual void IAssign(IQorCollectionItem* Source) = 0;
    virtual int32_t ICompare(IQorCollectionItem* WithItem) = 0;

protected:
    ~IQorCollectionItem() = default;
};

class IQorCollection : public virtual IQorOwner {
public:
    // With the add check; true when the item belongs here afterwards.
    virtual bool IAddItem(IQorCollectionItem* Item) = 0;
    // Detaches an item of this collection (true); false otherwise.
    virtual bool IDeleteItem(IQorCollectionItem* Item) = 0;
    virtual IQorCollectionItem* IDeleteAt(int32_t Idx) = 0;
    virtual bool IFreeItem(IQorCollectionItem* Item) = 0;
    virtual bool FreeAt(int32_t Idx) = 0;
    virtual int32_t IIndexOfItem(IQorCollectionItem* Item) = 0;

protected:
    ~IQorCollection() = default;
};

// ---------------------------------------------------------------------------
// Item and collection

// An item lives by ownership alone: its collection frees it; freeing it
// removes it from its collection. Hooks of the collection that run while an
// item is being freed see only the item's base part.
class TQorCollectionItem : public TQorInterfacedObject, public virtual IQorCollectionItem {
public:
    TQorCollectionItem() = default;
    ~TQorCollectionItem() override;
    TQorCollectionItem(const TQorCollectionItem&) = delete;
    TQorCollectionItem& operator=(const TQorCollectionItem&) = delete;

    static TQorItemClassRef Class();
    virtual TQorItemClassRef ClassType() const;
    QString ClassName() const { return ClassType()->ClassName(); }

    TQorCollection* Collection() const { return FCollection; }
    // Moves the item into Value (appended), unless Value's item check
    // refuses it; none only takes it out of its collection.
    virtual void SetCollection(TQorCollection* Value);

    bool IgnoreChange() const { return GetIgnoreChange(); }
    virtual bool GetIgnoreChange() const { return FIgnoreChange != 0; }
    // True raises the counter (Exception at its maximum), false lowers it.
    virtual void SetIgnoreChange(bool Value);

    // Position in the collection, -1 without one.
    virtual int32_t GetIndex() const;
    // Raises "Ungueltiger Index" outside the list.
    virtual void SetIndex(int32_t NewIndex);
    virtual IQorKomposition* GetKomposition() const { return nullptr; }

    void MoveTo(TQorCollectionItem* Item, TQorItemMoveMode Mode);

    // Told after a move, with the item that held the new position before.
    virtual void Moved(TQorCollectionItem* Previous);
    virtual void Assign(TQorCollectionItem* Source);
    // Passed on up to the root unless IgnoreChange is set.
    virtual void Changed(TObject* Who);
    virtual int32_t Compare(TQorCollectionItem* WithItem);

    IQorOwner* IGetOwner() override;
    void ISetOwner(IQorOwner* Owner) override;
    void IAssign(IQorCollectionItem* Source) override;
    int32_t ICompare(IQorCollectionItem* WithItem) override;

private:
    friend class TQorCollection;
    TQorCollection* FCollection = nullptr;
    uint32_t FIgnoreChange = 0;
};

using TQorCompareItemsEvent = std::function<void(TQorCollection* Sender, TQorCollectionItem* Item1,
                                                 TQorCollectionItem* Item2, int32_t& CompResult)>;
using TQorMovedEvent = std::function<void(TQorCollection* Sender, TQorCollectionItem* MovedItem,
                                          TQorCollectionItem* PreviousItem)>;

// A collection owns its items (entries may be empty) and is an item itself,
// so collections nest. Derived classes whose hooks depend on their own
// members call DestroyItems() at the start of their destructor.
class TQorCollection : public TQorCollectionItem, public virtual IQorCollection {
public:
    TQorCollection() = default;
    ~TQorCollection() override;

    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;

    const TQorCollectionState& State() const { return FState; }
    virtual void StateAdd(TQorCollectionStates Value) { FState.Include(Value); }
    virtual void StateDelete(TQorCollectionStates Value) { FState.Exclude(Value); }

    virtual bool CanAddItem(TQorItemClassRef TheClass);
    virtual bool CanAddItem(TQorCollectionItem* Item);
    virtual bool CanDeleteItem(TQorCollectionItem* Item);

    // A new item of the class, appended; none when refused or abstract.
    TQorCollectionItem* Add(TQorItemClassRef TheClass) { return CreateItem(TheClass); }
    virtual TQorCollectionItem* CreateItem(TQorItemClassRef TheClass);
    // Appends an existing item (it leaves its previous collection) when the
    // item check allows it; true when it belongs here afterwards.
    virtual bool AddItem(TQorCollectionItem* NewItem);
    virtual bool AddNil();
    // Appends a copy of each item of Col (empty entries stay empty).
    virtual void AddCollection(TQorCollection* Col);

    // Raises EListError for an invalid position.
    TQorCollectionItem* Items(int32_t Index) const;
    // Puts Value at Index; the old item is detached, not freed.
    void SetItems(int32_t Index, TQorCollectionItem* Value);
    TQorCollectionItem* GetLastItem() const;
    int32_t IndexOf(const TQorCollectionItem* Item) const;

    int32_t GetCount() override;
    int32_t Count() const { return static_cast<int32_t>(FList.size()); }
    virtual void SetCount(int32_t NewCount);
    virtual bool CheckIdx(int32_t Idx) const;
    virtual void CorrectIdx(int32_t& Idx) const;

    // The detached item; none for an invalid position or a refusal.
    TQorCollectionItem* DeleteAt(int32_t Idx);
    bool FreeAt(int32_t Idx) override;
    virtual void FreeAll();

    void Assign(TQorCollectionItem* Source) override;

    virtual bool IsBranchNode(TQorCollectionItem* Node);
    virtual bool IsSearched(TQorCollection* Col);
    // The earliest collection of the whole tree (depth first from the root)
    // that IsSearched accepts.
    TQorCollection* FindTreeItem();
    // The topmost holder.
    TQorCollection* GetAnker();

    bool Sorted() const { return FSorted; }
    virtual void SetSorted(bool Value);
    virtual void Sort();
    // Drops empty entries, then frees every item equal to an earlier one.
    virtual void Pack();
    virtual void MoveBlockTo(int32_t BlockStart, int32_t BlockEnd, int32_t Dest,
                             TQorItemMoveMode Mode);

    // IQorOwner and IQorCollection
    void IPlugOn(IQorOwned* Owned) override;
    void IPlugOff(IQorOwned* Owned) override;
    IQorOwned* IGetItem(int32_t Index) override;
    bool IAddItem(IQorCollectionItem* Item) override;
    bool IDeleteItem(IQorCollectionItem* Item) override;
    IQorCollectionItem* IDeleteAt(int32_t Idx) override;
    bool IFreeItem(IQorCollectionItem* Item) override;
    int32_t IIndexOfItem(IQorCollectionItem* Item) override;

    TQorCompareItemsEvent OnCompareItems;
    TQorMovedEvent OnMoved;

protected:
    virtual void ItemAdd(TQorCollectionItem*) {}
    virtual void ItemAdded(TQorCollectionItem* Item);
    virtual void ItemDelete(TQorCollectionItem*) {}
    virtual void ItemDeleted(TQorCollectionItem* Item);
    // Appends the entry SetCount grows by: an empty one here.
    virtual void AppendItem();
    virtual void DoAssign(TQorCollection* Source);
    virtual int32_t CompareItems(TQorCollectionItem* Item1, TQorCollectionItem* Item2);

    // Appending and removing without the add and delete checks.
    void AppendRaw(TQorCollectionItem* Item);
    void RemoveRawAt(int32_t Idx);
    void DestroyItems();

private:
    friend class TQorCollectionItem;
    void NotifyMoved(const std::vector<TQorCollectionItem*>& Before, bool WithEvent);
    void QuickSort(int32_t L, int32_t R);
    int32_t CompareForSort(TQorCollectionItem* Item1, TQorCollectionItem* Item2);
    TQorCollection* FindTreeItemFrom(TQorCollection* Col);
    int32_t RawIndexFromBack(const TQorCollectionItem* Item) const;

    TQorCollectionState FState;
    std::vector<TQorCollectionItem*> FList;
    bool FSorted = false;
};

// ---------------------------------------------------------------------------
// Items of compositions and small value lists

// An item that may belong to one composition of objects freed together.
class TQorKompositionItem : public TQorCollectionItem {
public:
    ~TQorKompositionItem() override;
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;

    IQorKomposition* GetKomposition() const override { return FKomposition.get(); }
    // Allowed once (Exception on a second call); the item joins the composition.
    void SetKomposition(std::shared_ptr<IQorKomposition> Komposition);

private:
    std::shared_ptr<IQorKomposition> FKomposition;
};

class TQorIntegerItem : public TQorCollectionItem {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
    int32_t Wert() const { return FWert; }
    void SetWert(int32_t Value) { FWert = Value; }
    void Assign(TQorCollectionItem* Source) override;

private:
    int32_t FWert = 0;
};

class TQorIntegerCollection : public TQorCollection {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
    using TQorCollection::Add;
    TQorIntegerItem* Add(int32_t Value);
    int32_t Items(int32_t Index) const;
    // Stores the value and keeps a sorted collection sorted.
    void SetItems(int32_t Index, int32_t Value);
    int32_t IndexOf(int32_t Zahl) const;
    void Move(int32_t FromIndex, int32_t ToIndex);
    bool FreeItem(int32_t Index) { return FreeAt(Index); }

protected:
    void AppendItem() override;
    // The difference of the values; EIntOverflow beyond 32 bits.
    int32_t CompareItems(TQorCollectionItem* Item1, TQorCollectionItem* Item2) override;
};

class TQorIDPaarItem : public TQorCollectionItem {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
    void Assign(TQorCollectionItem* Source) override;
    int32_t FID1 = 0;
    int32_t FID2 = 0;
};

class TQorIDPaarCol : public TQorCollection {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
    using TQorCollection::Add;
    TQorIDPaarItem* Add();
    TQorIDPaarItem* Items(int32_t Idx) const;
};

// References only: the objects are not owned.
class TQorObjectPaarItem : public TQorCollectionItem {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
    void Assign(TQorCollectionItem* Source) override;
    TObject* FObject1 = nullptr;
    TObject* FObject2 = nullptr;
};

class TQorObjectPaarCol : public TQorCollection {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
    using TQorCollection::Add;
    TQorObjectPaarItem* Add();
    TQorObjectPaarItem* Add(TObject* Obj1, TObject* Obj2);
    TQorObjectPaarItem* Items(int32_t Idx) const;
};

// ---------------------------------------------------------------------------
// Members of the owner-and-child framework: Free() refuses (raising, the
// object intact) while an owner does not allow it; an owner frees directly.

class TQorChildCollectionItem : public TQorCollectionItem, public virtual IQorDestroyOwner {
public:
    TQorChildCollectionItem();
    ~TQorChildCollectionItem() override;
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;

    void Free();
    void CheckDestroy() override;
    void SetOwner(TObject* OwnerObject, IQorDestroyOwner* Owner) override;
    bool CanDestroy(IQorDestroyChild* Child) override;
    TQorDestroyOwner* DestroyOwner() const { return FDestroyOwner.get(); }

protected:
    virtual void DoDestroy() {}

private:
    std::unique_ptr<TQorDestroyOwner> FDestroyOwner;
};

class TQorChildCollection : public TQorCollection, public virtual IQorDestroyOwner {
public:
    TQorChildCollection();
    ~TQorChildCollection() override;
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;

    void Free();
    void CheckDestroy() override;
    void SetOwner(TObject* OwnerObject, IQorDestroyOwner* Owner) override;
    bool CanDestroy(IQorDestroyChild* Child) override;
    TQorDestroyOwner* DestroyOwner() const { return FDestroyOwner.get(); }

private:
    std::unique_ptr<TQorDestroyOwner> FDestroyOwner;
};

// ---------------------------------------------------------------------------
// Tree of branches (collections of sub-branches) and leaves

class TQorBaumBlaetter;

// A branch: its items are its sub-branches; its leaves live in a leaves
// collection that a derived class creates (CreateBlaetter). Abstract.
class TQorBaumZweig : public TQorCollection {
public:
    TQorBaumZweig() = default;
    ~TQorBaumZweig() override;
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;

    // Created on first use.
    TQorBaumBlaetter* Blaetter();
    TQorBaumZweig* GetParent() const;
    TQorBaumZweig* GetZweige(int32_t Idx) const;
    bool IsOwnBlatt(const TQorCollectionItem* Blatt) const;
    // Every leaf of this branch and of all branches below.
    const std::vector<TQorCollectionItem*>& BlaetterList() const { return FBlaetterList; }

    // Whether equal leaves may stand in the tree; true here.
    virtual bool DoppelteBlaetter() const { return true; }
    virtual bool CanAddBlatt(TQorCollectionItem* Blatt);
    // Some leaf here or below compares equal (0) with Blatt.
    bool ExistsEqualBlatt(TQorCollectionItem* Blatt);

    // Own leaves and sub-branches in the user's order.
    void OrderExchange(TQorCollectionItem* Item1, TQorCollectionItem* Item2);
    void OrderExchange(int32_t Idx1, int32_t Idx2);
    void OrderMove(TQorCollectionItem* Item, TQorCollectionItem* Dest);
    void OrderMove(TQorCollectionItem* Item, int32_t ToIdx);
    void OrderMove(int32_t FromIdx, int32_t ToIdx);
    TQorCollectionItem* OrderFirst() const;
    TQorCollectionItem* OrderLast() const;
    int32_t OrderIdx(const TQorCollectionItem* Item) const;
    int32_t OrderCount() const { return static_cast<int32_t>(FOrderList.size()); }
    // Raises EListError for an invalid position.
    TQorCollectionItem* OrderItems(int32_t Idx) const;

    bool CanAddItem(TQorItemClassRef TheClass) override;
    bool CanAddItem(TQorCollectionItem* Item) override;

protected:
    virtual TQorBaumBlaetter* CreateBlaetter() = 0;
    virtual void BlattAdded(TQorCollectionItem* Blatt);
    virtual void BlattDeleted(TQorCollectionItem* Blatt);
    virtual void OwnBlattAdded(TQorCollectionItem* Blatt);
    virtual void OwnBlattDeleted(TQorCollectionItem* Blatt);
    void ItemAdded(TQorCollectionItem* Item) override;
    void ItemDelete(TQorCollectionItem* Item) override;
    void ItemDeleted(TQorCollectionItem* Item) override;

private:
    friend class TQorBaumBlaetter;
    TQorBaumBlaetter* FBlaetter = nullptr;
    std::vector<TQorCollectionItem*> FBlaetterList;
    std::vector<TQorCollectionItem*> FOrderList;
    bool FDestroying = false;
};

// The leaves of one branch. Freeing it frees its branch too.
class TQorBaumBlaetter : public TQorCollection {
public:
    explicit TQorBaumBlaetter(TQorBaumZweig* Zweig = nullptr) : FZweig(Zweig) {}
    ~TQorBaumBlaetter() override;
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;

    TQorBaumZweig* Zweig() const { return FZweig; }
    bool CanAddItem(TQorItemClassRef TheClass) override {
        return TQorCollection::CanAddItem(TheClass);
    }
    // Empty leaves are refused; the branch decides on the others.
    bool CanAddItem(TQorCollectionItem* Item) override;

protected:
    void ItemAdded(TQorCollectionItem* Item) override;
    void ItemDeleted(TQorCollectionItem* Item) override;

private:
    friend class TQorBaumZweig;
    TQorBaumZweig* FZweig;
};
