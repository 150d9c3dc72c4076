#include "core/document/QorCollection.h"

#include "base/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace QorCollectionTest {

namespace {

// An item with a name that records its destruction and its moves.
class TNamedItem : public TQorCollectionItem {
public:
    TNamedItem() = default;
    explicit TNamedItem(char name, std::vector<char>* freed = nullptr)
        : fName(name), fFreed(freed) {}
    ~TNamedItem() override {
        if (fFreed) fFreed->push_back(fName);
    }
    static TQorItemClassRef Class() {
        static const TQorItemClass c{"TNamedItem", TQorCollectionItem::Class(),
                                     &QorCollection::New<TNamedItem>};
        return &c;
    }
    TQorItemClassRef ClassType() const override { return Class(); }
    void Assign(TQorCollectionItem* Source) override {
        if (auto* src = dynamic_cast<TNamedItem*>(Source)) fName = src->fName;
    }
    void Moved(TQorCollectionItem* Previous) override {
        auto* prev = dynamic_cast<TNamedItem*>(Previous);
        movedAfter = prev ? prev->fName : '-';
        TQorCollectionItem::Moved(Previous);
    }
    char fName = '?';
    char movedAfter = 0;

private:
    std::vector<char>* fFreed = nullptr;
};

// A collection whose add and delete checks can be switched off, counting changes.
class TCheckedCollection : public TQorCollection {
public:
    using TQorCollection::CanAddItem;
    bool CanAddItem(TQorItemClassRef) override { return allowAdd; }
    bool CanAddItem(TQorCollectionItem*) override { return allowAdd; }
    bool CanDeleteItem(TQorCollectionItem*) override { return allowDelete; }
    void Changed(TObject* Who) override {
        ++changes;
        TQorCollection::Changed(Who);
    }
    bool allowAdd = true;
    bool allowDelete = true;
    int changes = 0;
};

std::string Names(const TQorCollection& col) {
    std::string s;
    for (int32_t i = 0; i < col.Count(); ++i) {
        auto* item = dynamic_cast<TNamedItem*>(col.Items(i));
        s += item ? item->fName : '.';
    }
    return s;
}

void Fill(TQorCollection& col, const std::string& names) {
    for (char c : names)
        col.AddItem(new TNamedItem(c));
}

} // namespace

TEST(QorCollection, FreeingCollectionFreesItemsFromTheLast) {
    std::vector<char> freed;
    auto* col = new TQorCollection();
    for (char c : std::string("ABC"))
        col->AddItem(new TNamedItem(c, &freed));
    delete col;
    EXPECT_EQ(std::string(freed.begin(), freed.end()), "CBA");
}

TEST(QorCollection, FreeingItemRemovesItFromItsCollection) {
    TQorCollection col;
    Fill(col, "ABC");
    delete col.Items(1);
    EXPECT_EQ(Names(col), "AC");
}

TEST(QorCollection, AddRefusedByClassCheckCreatesNothing) {
    TCheckedCollection col;
    col.allowAdd = false;
    EXPECT_EQ(col.Add(TNamedItem::Class()), nullptr);
    EXPECT_EQ(col.Count(), 0);
    col.allowAdd = true;
    auto* item = dynamic_cast<TNamedItem*>(col.Add(TNamedItem::Class()));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Collection(), &col);
}

TEST(QorCollection, AddItemTakesItemOutOfItsPreviousCollection) {
    TQorCollection a, b;
    Fill(a, "XY");
    TQorCollectionItem* x = a.Items(0);
    EXPECT_TRUE(b.AddItem(x));
    EXPECT_EQ(Names(a), "Y");
    EXPECT_EQ(Names(b), "X");
    EXPECT_EQ(x->Collection(), &b);
}

TEST(QorCollection, DeleteAtDetachesWithoutFreeing) {
    std::vector<char> freed;
    TCheckedCollection col;
    col.AddItem(new TNamedItem('A', &freed));
    col.AddItem(new TNamedItem('B', &freed));
    col.allowDelete = false;
    EXPECT_EQ(col.DeleteAt(0), nullptr);
    col.allowDelete = true;
    EXPECT_EQ(col.DeleteAt(5), nullptr);
    TQorCollectionItem* a = col.DeleteAt(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Collection(), nullptr);
    EXPECT_EQ(Names(col), "B");
    delete a;
    EXPECT_EQ(Names(col), "B");
    EXPECT_EQ(freed, std::vector<char>{'A'});
}

TEST(QorCollection, ItemsOutsideTheListRaiseTheListError) {
    TQorCollection col;
    Fill(col, "A");
    EXPECT_THROW(col.Items(1), EListError);
    EXPECT_THROW(col.Items(-1), EListError);
}

TEST(QorCollection, SetIndexMovesAndTellsEachMovedItem) {
    TQorCollection col;
    Fill(col, "ABCD");
    auto* a = dynamic_cast<TNamedItem*>(col.Items(0));
    a->SetIndex(2);
    EXPECT_EQ(Names(col), "BCAD");
    // Each item that changed place hears of the item that held its new place before.
    EXPECT_EQ(dynamic_cast<TNamedItem*>(col.Items(0))->movedAfter, 'A');
    EXPECT_EQ(dynamic_cast<TNamedItem*>(col.Items(1))->movedAfter, 'B');
    EXPECT_EQ(a->movedAfter, 'C');
    EXPECT_EQ(dynamic_cast<TNamedItem*>(col.Items(3))->movedAfter, 0);

    try {
        a->SetIndex(col.Count());
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Ungueltiger Index"));
    }
    TNamedItem loose('Z');
    loose.SetIndex(3); // without a collection nothing happens
    EXPECT_EQ(loose.GetIndex(), -1);
}

TEST(QorCollection, MoveToPlacesBeforeAfterAndInto) {
    struct Case {
        int from, to;
        TQorItemMoveMode mode;
        const char* expected;
    };
    const Case cases[] = {
        {0, 2, mmBefore, "BACD"}, {3, 1, mmBefore, "ADBC"}, {0, 2, mmAfter, "BCAD"},
        {3, 1, mmAfter, "ABDC"},  {0, 2, mmAuto, "BCAD"},   {3, 0, mmAuto, "DABC"},
    };
    for (const Case& c : cases) {
        TQorCollection col;
        Fill(col, "ABCD");
        col.Items(c.from)->MoveTo(col.Items(c.to), c.mode);
        EXPECT_EQ(Names(col), c.expected) << c.from << "->" << c.to << " mode " << int(c.mode);
    }
    TQorCollection col;
    Fill(col, "ABC");
    col.Items(1)->MoveTo(nullptr, mmBefore);
    EXPECT_EQ(Names(col), "BAC");
    col.Items(0)->MoveTo(nullptr, mmAfter);
    EXPECT_EQ(Names(col), "ACB");

    TQorCollection other;
    Fill(other, "XY");
    col.Items(0)->MoveTo(other.Items(0), mmBefore);
    EXPECT_EQ(Names(col), "CB");
    EXPECT_EQ(Names(other), "AXY");

    auto* sub = new TQorCollection();
    col.AddItem(sub);
    col.Items(0)->MoveTo(sub, mmChild);
    EXPECT_EQ(Names(*sub), "C");
}

TEST(QorCollection, MoveBlockToMovesTheBlockAsAUnit) {
    struct Case {
        int start, end, dest;
        TQorItemMoveMode mode;
        const char* expected;
    };
    const Case cases[] = {
        {1, 2, 0, mmAuto, "BCAD"},   {0, 1, 3, mmAuto, "CDAB"},    {2, 1, 0, mmAuto, "BCAD"},
        {0, 1, 3, mmBefore, "CABD"}, {2, 3, 0, mmAfter, "ACDB"},   {0, 0, -5, mmAfter, "ABCD"},
        {2, 3, -1, mmAuto, "CDAB"},  {0, 1, 10, mmBefore, "CDAB"}, {1, 2, 2, mmAuto, "ABCD"},
        {0, 9, 0, mmAuto, "ABCD"},   {1, 1, 3, mmChild, "ACDB"},
    };
    for (const Case& c : cases) {
        TQorCollection col;
        Fill(col, "ABCD");
        col.MoveBlockTo(c.start, c.end, c.dest, c.mode);
        EXPECT_EQ(Names(col), c.expected)
            << c.start << ".." << c.end << " to " << c.dest << " mode " << int(c.mode);
    }
}

TEST(QorCollection, MoveBlockToReportsEveryMovedItemOnce) {
    TQorCollection col;
    Fill(col, "ABCD");
    std::string reported;
    col.OnMoved = [&](TQorCollection* sender, TQorCollectionItem* moved,
                      TQorCollectionItem* previous) {
        EXPECT_EQ(sender, &col);
        reported += dynamic_cast<TNamedItem*>(moved)->fName;
        reported += dynamic_cast<TNamedItem*>(previous)->fName;
        reported += ' ';
    };
    col.MoveBlockTo(1, 2, 0, mmAuto);
    EXPECT_EQ(Names(col), "BCAD");
    EXPECT_EQ(reported, "BA CB AC ");
    EXPECT_EQ(dynamic_cast<TNamedItem*>(col.Items(2))->movedAfter, 'C');
}

TEST(QorCollection, SetItemsReplacesAndDetachesTheOldItem) {
    TCheckedCollection col;
    Fill(col, "ABC");
    TQorCollectionItem* b = col.Items(1);
    auto* x = new TNamedItem('X');
    col.SetItems(1, x);
    EXPECT_EQ(Names(col), "AXC");
    EXPECT_EQ(b->Collection(), nullptr);
    delete b;

    col.allowDelete = false;
    auto* y = new TNamedItem('Y');
    col.SetItems(0, y);
    EXPECT_EQ(Names(col), "AXC");
    EXPECT_EQ(y->Collection(), nullptr);
    delete y;
}

TEST(QorCollection, PackKeepsOnlyTheEarliestOfEqualItems) {
    TQorCollection col;
    Fill(col, "ABC");
    col.AddNil();
    col.Pack();
    EXPECT_EQ(Names(col), "A");
}

TEST(QorCollection, SetCountShrinksByFreeingAndGrowsWithEmptyEntries) {
    TQorCollection col;
    Fill(col, "ABC");
    col.SetCount(1);
    EXPECT_EQ(Names(col), "A");
    col.SetCount(3);
    EXPECT_EQ(Names(col), "A..");
    col.SetCount(-1);
    EXPECT_EQ(col.Count(), 3);
    TCheckedCollection refusing;
    refusing.allowAdd = false;
    refusing.SetCount(5); // a refused entry ends the growth instead of looping
    EXPECT_EQ(refusing.Count(), 0);
}

TEST(QorCollection, AssignCopiesItemsOfTheSameClasses) {
    TQorCollection source, target;
    Fill(source, "AB");
    source.AddNil();
    source.AddItem(new TQorCollection());
    Fill(target, "Z");
    target.Assign(&source);
    EXPECT_EQ(Names(target), "AB..");
    EXPECT_EQ(target.Items(2), nullptr);
    EXPECT_NE(dynamic_cast<TQorCollection*>(target.Items(3)), nullptr);
    EXPECT_NE(target.Items(0), source.Items(0));
}

TEST(QorCollection, ChangedTravelsToTheRootUnlessIgnored) {
    TCheckedCollection root;
    auto* middle = new TQorCollection();
    root.AddItem(middle);
    auto* leaf = new TNamedItem('A');
    middle->AddItem(leaf);
    root.changes = 0;
    leaf->Changed(leaf);
    EXPECT_EQ(root.changes, 1);
    leaf->SetIgnoreChange(true);
    leaf->SetIgnoreChange(true);
    leaf->Changed(leaf);
    leaf->SetIgnoreChange(false);
    leaf->Changed(leaf);
    EXPECT_EQ(root.changes, 1);
    leaf->SetIgnoreChange(false);
    leaf->Changed(leaf);
    EXPECT_EQ(root.changes, 2);
}

TEST(QorCollection, ACollectionCannotHoldItsOwnHolders) {
    TQorCollection root;
    auto* child = new TQorCollection();
    root.AddItem(child);
    EXPECT_FALSE(child->AddItem(&root));
    EXPECT_FALSE(child->AddItem(child));
    EXPECT_EQ(root.Collection(), nullptr);
    EXPECT_TRUE(root.IsBranchNode(child));
    EXPECT_EQ(child->GetAnker(), &root);
}

TEST(QorCollection, FindTreeItemWalksDepthFirstFromTheRoot) {
    class TSearching : public TQorCollection {
    public:
        bool IsSearched(TQorCollection* Col) override { return Col->Count() == 2; }
    };
    TQorCollection root;
    auto* first = new TQorCollection();
    auto* deep = new TQorCollection();
    auto* second = new TSearching();
    root.AddItem(first);
    first->AddItem(deep);
    Fill(*deep, "AB");
    root.AddItem(second);
    root.AddItem(new TQorCollection());
    Fill(*second, "CD");
    EXPECT_EQ(second->FindTreeItem(), deep);
    EXPECT_EQ(root.FindTreeItem(), nullptr);
}

TEST(QorCollection, SortUsesTheEventWhenAssigned) {
    TQorCollection col;
    Fill(col, "CADB");
    col.OnCompareItems = [](TQorCollection*, TQorCollectionItem* a, TQorCollectionItem* b,
                            int32_t& result) {
        result = dynamic_cast<TNamedItem*>(a)->fName - dynamic_cast<TNamedItem*>(b)->fName;
    };
    col.Sort();
    EXPECT_EQ(Names(col), "ABCD");
}

TEST(QorIntegerCollection, IndexOfSortingAndSortedSetting) {
    TQorIntegerCollection col;
    col.Add(3);
    col.Add(1);
    col.Add(2);
    EXPECT_EQ(col.IndexOf(2), 2);
    EXPECT_EQ(col.IndexOf(7), -1);
    col.SetSorted(true);
    EXPECT_EQ(col.Items(0), 1);
    EXPECT_EQ(col.Items(1), 2);
    EXPECT_EQ(col.Items(2), 3);
    col.SetItems(0, 5);
    EXPECT_EQ(col.Items(0), 2);
    EXPECT_EQ(col.Items(1), 3);
    EXPECT_EQ(col.Items(2), 5);
    col.Add(0); // adding does not sort
    EXPECT_EQ(col.Items(3), 0);
    col.SetCount(5);
    EXPECT_EQ(col.Items(4), 0);
}

TEST(QorIntegerCollection, DifferenceBeyondIntegerRangeRaisesOverflow) {
    TQorIntegerCollection col;
    col.Add(2147483647);
    col.Add(-2);
    EXPECT_THROW(col.Sort(), EIntOverflow);
}

TEST(QorPairs, AssignCopiesBothParts) {
    TQorIDPaarCol ids;
    TQorIDPaarItem* pair = ids.Add();
    pair->FID1 = 4;
    pair->FID2 = 9;
    TQorIDPaarCol copy;
    copy.Assign(&ids);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.Items(0)->FID1, 4);
    EXPECT_EQ(copy.Items(0)->FID2, 9);

    TQorObjectPaarCol objects;
    TObject a, b;
    objects.Add(&a, &b);
    TQorObjectPaarCol objectCopy;
    objectCopy.Assign(&objects);
    EXPECT_EQ(objectCopy.Items(0)->FObject1, &a);
    EXPECT_EQ(objectCopy.Items(0)->FObject2, &b);
}

TEST(QorKompositionItem, SecondCompositionRaisesAndPartnersDieTogether) {
    auto* item = new TQorKompositionItem();
    auto* partner = new TNamedItem('P');
    auto komposition = std::make_shared<TQorKomposition>(partner);
    item->SetKomposition(komposition);
    try {
        item->SetKomposition(std::make_shared<TQorKomposition>(nullptr));
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral(
                      "TQorKompositionItem.SetKomposition darf nur einmal aufgerufen werden."));
    }
    TQorCollection col;
    col.AddItem(item);
    col.AddItem(partner);
    komposition.reset();
    delete item; // frees the partner too
    EXPECT_EQ(col.Count(), 0);
}

TEST(QorChildCollection, FreeRefusesWhileTheOwnerForbids) {
    TObject ownerObject;
    TQorDestroyOwner owner(&ownerObject, nullptr);
    auto* child = new TQorChildCollection();
    owner.AddChild(child, child);
    EXPECT_THROW(child->Free(), EQorDoDestroyException);
    // The owner frees it with itself.
    auto* loose = new TQorChildCollectionItem();
    EXPECT_NO_THROW(loose->Free());
}

namespace {

class TLeaves;

class TBranch : public TQorBaumZweig {
public:
    explicit TBranch(bool duplicates = true) : fDuplicates(duplicates) {}
    bool DoppelteBlaetter() const override { return fDuplicates; }

protected:
    TQorBaumBlaetter* CreateBlaetter() override;

private:
    bool fDuplicates;
};

class TLeaves : public TQorBaumBlaetter {
public:
    using TQorBaumBlaetter::TQorBaumBlaetter;
};

TQorBaumBlaetter* TBranch::CreateBlaetter() {
    return new TLeaves(this);
}

class TLeaf : public TNamedItem {
public:
    using TNamedItem::TNamedItem;
    int32_t Compare(TQorCollectionItem* WithItem) override {
        auto* other = dynamic_cast<TLeaf*>(WithItem);
        return other ? fName - other->fName : 1;
    }
};

} // namespace

TEST(QorBaum, LeavesAreListedInEveryBranchAbove) {
    TBranch root;
    auto* sub = new TBranch();
    root.AddItem(sub);
    auto* a = new TLeaf('A');
    auto* b = new TLeaf('B');
    root.Blaetter()->AddItem(a);
    sub->Blaetter()->AddItem(b);
    EXPECT_EQ(root.BlaetterList().size(), 2u);
    EXPECT_EQ(sub->BlaetterList().size(), 1u);
    EXPECT_TRUE(root.IsOwnBlatt(a));
    EXPECT_FALSE(root.IsOwnBlatt(b));
    EXPECT_EQ(root.OrderCount(), 2);
    EXPECT_EQ(root.OrderFirst(), sub);
    EXPECT_EQ(root.OrderLast(), a);
    root.OrderExchange(0, 1);
    EXPECT_EQ(root.OrderFirst(), a);
    EXPECT_EQ(sub->GetParent(), &root);
    EXPECT_EQ(root.GetZweige(0), sub);

    delete b;
    EXPECT_EQ(root.BlaetterList().size(), 1u);
    EXPECT_FALSE(root.Blaetter()->AddNil());
}

TEST(QorBaum, EqualLeavesAreRefusedWhenDuplicatesAreNotAllowed) {
    TBranch root(false);
    auto* sub = new TBranch(false);
    root.AddItem(sub);
    EXPECT_TRUE(root.Blaetter()->AddItem(new TLeaf('A')));
    auto* again = new TLeaf('A');
    EXPECT_FALSE(sub->Blaetter()->AddItem(again));
    delete again;
    EXPECT_TRUE(sub->Blaetter()->AddItem(new TLeaf('B')));
}

TEST(QorBaum, FreeingBranchOrItsLeavesTakesTheLeavesOutOfTheTree) {
    TBranch root;
    auto* sub = new TBranch();
    root.AddItem(sub);
    sub->Blaetter()->AddItem(new TLeaf('A'));
    auto* deeper = new TBranch();
    sub->AddItem(deeper);
    deeper->Blaetter()->AddItem(new TLeaf('B'));
    EXPECT_EQ(root.BlaetterList().size(), 2u);

    delete deeper->Blaetter(); // frees its branch as well
    EXPECT_EQ(sub->Count(), 0);
    EXPECT_EQ(root.BlaetterList().size(), 1u);
    delete sub;
    EXPECT_EQ(root.BlaetterList().size(), 0u);
    EXPECT_EQ(root.OrderCount(), 0);
}

} // namespace QorCollectionTest
