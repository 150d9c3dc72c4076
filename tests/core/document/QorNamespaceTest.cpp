#include "core/document/QorNamespace.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSet>

#include <memory>
#include <vector>

namespace {

using Member = TQorNamespaceMemberImplementation;

std::unique_ptr<Member> Joined(TQorNamespaceImplementation& ns, const QString& name) {
    auto m = std::make_unique<Member>();
    m->SetIDNameVar(name);
    ns.AddMember(m.get());
    return m;
}

} // namespace

TEST(QorNamespace, JoiningWithoutNamesGivesNumberedUnderscores) {
    TQorNamespaceImplementation ns;
    auto a = Joined(ns, QString());
    auto b = Joined(ns, QString());
    auto c = Joined(ns, QString());
    EXPECT_EQ(a->GetIDName(), QStringLiteral("_"));
    EXPECT_EQ(b->GetIDName(), QStringLiteral("_2"));
    EXPECT_EQ(c->GetIDName(), QStringLiteral("_3"));
    EXPECT_EQ(ns.GetCount(), 3);
    EXPECT_EQ(ns.IndexOfMember(b.get()), 1);
}

TEST(QorNamespace, JoiningRemovesDotsAndNumbersTakenNames) {
    TQorNamespaceImplementation ns;
    auto ab = Joined(ns, QStringLiteral("A.B"));
    EXPECT_EQ(ab->GetIDName(), QStringLiteral("AB"));
    auto again = Joined(ns, QStringLiteral("AB"));
    EXPECT_EQ(again->GetIDName(), QStringLiteral("AB2"));
    auto dots = Joined(ns, QStringLiteral(".."));
    EXPECT_EQ(dots->GetIDName(), QStringLiteral("_"));
}

TEST(QorNamespace, ExactRenamingKeepsTheNameWhenItCannotBeGiven) {
    TQorNamespaceImplementation ns;
    auto x = Joined(ns, QStringLiteral("X"));
    auto y = Joined(ns, QStringLiteral("Y"));
    for (const QString& wanted : {QStringLiteral("X"), QString(), QStringLiteral("Z.1")}) {
        y->WriteIDName(wanted);
        EXPECT_EQ(y->GetIDName(), QStringLiteral("Y")) << qPrintable(wanted);
        EXPECT_FALSE(y->SetIDName(wanted, true));
    }
    EXPECT_TRUE(y->SetIDName(QStringLiteral("Y"), true));
    EXPECT_TRUE(y->SetIDName(QStringLiteral("W"), true));
    EXPECT_FALSE(y->SetIDName(QStringLiteral("X"), false)); // numbered instead
    EXPECT_EQ(y->GetIDName(), QStringLiteral("X2"));
    // A member asks only through its own namespace.
    Member stranger;
    EXPECT_TRUE(ns.ISetMemberIDName(&stranger, QStringLiteral("Q"), false).isEmpty());
}

TEST(QorNamespace, LookupByNameIsCaseSensitive) {
    TQorNamespaceImplementation ns;
    auto m = Joined(ns, QStringLiteral("ABC"));
    EXPECT_EQ(ns.IMemberByIDName(QStringLiteral("abc")), nullptr);
    EXPECT_EQ(ns.IMemberByIDName(QStringLiteral("ABC")), m.get());
}

TEST(QorNamespace, CompleteNamesFollowTheNesting) {
    TQorNamespaceImplementation top;
    TQorNamespaceImplementation inner;
    inner.SetIDNameVar(QStringLiteral("N"));
    top.AddMember(&inner);
    auto x = Joined(inner, QStringLiteral("X"));
    EXPECT_EQ(x->GetCompleteName(), QStringLiteral(".N.X"));
    EXPECT_EQ(top.IMemberByCompleteName(QStringLiteral(".N")), &inner);
    EXPECT_EQ(inner.IMemberByCompleteName(QStringLiteral(".N.X")), x.get());
    inner.ISetNamespace(nullptr);
    EXPECT_EQ(x->GetCompleteName(), QStringLiteral("N.X"));
}

TEST(QorNamespace, WithoutNamespaceAnyNameIsAccepted) {
    Member m;
    EXPECT_TRUE(m.SetIDName(QStringLiteral("a.b"), true));
    EXPECT_EQ(m.GetIDName(), QStringLiteral("a.b"));
    EXPECT_TRUE(m.SetIDName(QString(), true));
}

TEST(QorNamespace, LeavingFreesTheNameForTheNextMember) {
    TQorNamespaceImplementation ns;
    auto a = Joined(ns, QString());
    auto b = Joined(ns, QString());
    auto c = Joined(ns, QString());
    b.reset(); // leaves as it is freed
    EXPECT_EQ(ns.GetCount(), 2);
    auto d = Joined(ns, QString());
    EXPECT_EQ(d->GetIDName(), QStringLiteral("_2"));
    auto e = Joined(ns, QString());
    EXPECT_EQ(e->GetIDName(), QStringLiteral("_4"));
    // A member numbered already keeps its own number when it asks again.
    EXPECT_EQ(ns.ISetMemberIDName(c.get(), QStringLiteral("_"), false), QStringLiteral("_3"));
    EXPECT_EQ(c->GetIDName(), QStringLiteral("_3"));
}

TEST(QorNamespace, FreeingTheNamespaceReleasesItsMembers) {
    auto ns = std::make_unique<TQorNamespaceImplementation>();
    auto a = Joined(*ns, QStringLiteral("A"));
    auto b = Joined(*ns, QStringLiteral("B"));
    ns.reset();
    EXPECT_EQ(a->IGetNamespace(), nullptr);
    EXPECT_EQ(b->GetCompleteName(), QStringLiteral("B"));
    EXPECT_TRUE(b->SetIDName(QStringLiteral("A"), true));
}

TEST(QorNamespace, ManyUnnamedMembersJoinQuickly) {
    TQorNamespaceImplementation ns;
    std::vector<std::unique_ptr<Member>> members;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 20000; ++i)
        members.push_back(Joined(ns, QString()));
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(members.back()->GetIDName(), QStringLiteral("_20000"));
    QSet<QString> names;
    for (const auto& m : members)
        names.insert(m->GetIDName());
    EXPECT_EQ(names.size(), 20000);
    while (!members.empty())
        members.pop_back();
    EXPECT_EQ(ns.GetCount(), 0);
}

TEST(QorNamespace, CollectionPartnersAreFreedTogether) {
    TQorCollection col;
    auto* member = new TQorNamespaceMember();
    col.AddItem(member->ColItem());
    EXPECT_EQ(member->ColItem()->Owner(), member);
    delete member;
    EXPECT_EQ(col.Count(), 0);

    auto* ns = new TQorNamespace();
    col.AddItem(ns->Col());
    delete col.Items(0); // the collection goes and takes its namespace with it
    EXPECT_EQ(col.Count(), 0);
}

namespace {

// The naming rules written plainly, as a reference for the namespace's fast book-keeping.
class TReferenceNames {
public:
    std::vector<QString> names;

    static bool Syntax(QString& n, bool exact) {
        if (n.contains(u'.')) {
            if (exact) return false;
            n.remove(u'.');
        }
        if (n.isEmpty()) {
            if (exact) return false;
            n = QStringLiteral("_");
        }
        return true;
    }
    int Holder(const QString& n) const {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == n) return int(i);
        return -1;
    }
    bool HeldByOther(const QString& n, int self) const {
        for (size_t i = 0; i < names.size(); ++i)
            if (int(i) != self && names[i] == n) return true;
        return false;
    }
    // The name member self (-1: joining) gets; empty when none.
    QString Give(int self, QString n, bool exact) const {
        if (!Syntax(n, exact)) return {};
        const int holder = Holder(n);
        if (holder < 0 || holder == self) return n;
        if (exact) return {};
        for (int k = 2;; ++k)
            if (!HeldByOther(n + QString::number(k), self)) return n + QString::number(k);
    }
};

} // namespace

TEST(QorNamespace, NamingMatchesThePlainRulesOverRandomChanges) {
    const QString pool[] = {QString(),
                            QStringLiteral("A"),
                            QStringLiteral("A2"),
                            QStringLiteral("A3"),
                            QStringLiteral("A.B"),
                            QStringLiteral("_"),
                            QStringLiteral("_2"),
                            QStringLiteral("A1"),
                            QStringLiteral("A12"),
                            QStringLiteral("AB")};
    TQorNamespaceImplementation ns;
    std::vector<std::unique_ptr<Member>> members;
    TReferenceNames reference;
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int step = 0; step < 4000; ++step) {
        const QString& name = pool[next(std::size(pool))];
        const uint32_t op = members.empty() ? 0 : next(4);
        if (op == 0) {
            const QString expected = reference.Give(-1, name, false);
            members.push_back(Joined(ns, name));
            reference.names.push_back(expected);
        } else if (op == 1) {
            const uint32_t i = next(uint32_t(members.size()));
            members.erase(members.begin() + i);
            reference.names.erase(reference.names.begin() + i);
        } else {
            const uint32_t i = next(uint32_t(members.size()));
            const bool exact = op == 2;
            const QString given = reference.Give(int(i), name, exact);
            if (!given.isEmpty()) reference.names[i] = given;
            EXPECT_EQ(members[i]->SetIDName(name, exact), given == name && !given.isEmpty());
        }
        ASSERT_EQ(members.size(), reference.names.size());
        for (size_t i = 0; i < members.size(); ++i)
            ASSERT_EQ(members[i]->GetIDName(), reference.names[i])
                << "step " << step << " member " << i;
    }
}
