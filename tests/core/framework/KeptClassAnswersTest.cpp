#include "CalcTestModules.h"

#include "core/framework/CompCalcLink.h"
#include "core/framework/KeptClassAnswers.h"

#include <gtest/gtest.h>

#include <QObject>

#include <functional>
#include <string>

namespace {

using CompCalcLink::CastKept;

// Told of every object of the probe classes while their own part is being
// made or taken down.
std::function<void(QObject*)> gOnProbePart;

// A result whose own part tells gOnProbePart when it is complete and when its
// destruction begins: then the object is a probe result and no more.
class TProbeResult : public TOutputParameter {
    Q_OBJECT

public:
    explicit TProbeResult(QObject* AOwner = nullptr) : TOutputParameter(AOwner) {
        if (gOnProbePart) gOnProbePart(this);
    }
    ~TProbeResult() override {
        if (gOnProbePart) gOnProbePart(this);
    }
};

class TProbeDerivedResult : public TProbeResult {
    Q_OBJECT

public:
    using TProbeResult::TProbeResult;
};

// CastKept answers as qobject_cast does, for the mutable and the constant
// object, twice (the second answer is the kept one).
template <class T> void ExpectAsQt(QObject* Object, const std::string& What) {
    const QObject* constant = Object;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(CastKept<T>(Object), qobject_cast<T*>(Object))
            << What << " as " << T::staticMetaObject.className() << ", round " << round;
        EXPECT_EQ(CastKept<T>(constant), qobject_cast<const T*>(constant))
            << What << " as const " << T::staticMetaObject.className() << ", round " << round;
    }
}

// The item's own answer for T as qobject_cast gives it, for the mutable and
// the constant item.
template <class T> void ExpectItemAsQt(TCalcItem* Item, const std::string& What) {
    const TCalcItem* constant = Item;
    EXPECT_EQ(CompCalcLink::ItemCast<T>(Item), qobject_cast<T*>(Item))
        << What << " as item " << T::staticMetaObject.className();
    EXPECT_EQ(CompCalcLink::ItemCast<T>(constant), qobject_cast<const T*>(constant))
        << What << " as const item " << T::staticMetaObject.className();
}

void ExpectItemAnswersAsQt(TCalcItem* Item, const std::string& What) {
    EXPECT_EQ(CompCalcLink::ParameterCast(Item), qobject_cast<TCalcParameter*>(Item)) << What;
    const TCalcItem* constant = Item;
    EXPECT_EQ(CompCalcLink::ParameterCast(constant), qobject_cast<const TCalcParameter*>(Item))
        << What;
    ExpectItemAsQt<TCalcParameter>(Item, What);
    ExpectItemAsQt<TCalcSwitch>(Item, What);
    ExpectItemAsQt<TCustomCalcMultiSwitch>(Item, What);
    ExpectItemAsQt<TXCalcListSwitch>(Item, What);
    ExpectItemAsQt<TOutputParameter>(Item, What);
    // A class without an answer of the item's own goes to qobject_cast.
    ExpectItemAsQt<TCalcListSwitch>(Item, What);
}

void ExpectAllAsQt(QObject* Object, const std::string& What) {
    // An item answers the parameter, switch and result casts itself.
    if (TCalcItem* item = qobject_cast<TCalcItem*>(Object)) ExpectItemAnswersAsQt(item, What);
    ExpectAsQt<QObject>(Object, What);
    ExpectAsQt<TCalcItem>(Object, What);
    ExpectAsQt<tCalcString>(Object, What);
    ExpectAsQt<TCalcParameter>(Object, What);
    ExpectAsQt<TInputParameter>(Object, What);
    ExpectAsQt<TOutputParameter>(Object, What);
    ExpectAsQt<tSoundOutputParameter>(Object, What);
    ExpectAsQt<TProbeResult>(Object, What);
    ExpectAsQt<TProbeDerivedResult>(Object, What);
    ExpectAsQt<TCalcSwitch>(Object, What);
    ExpectAsQt<TCustomCalcMultiSwitch>(Object, What);
    ExpectAsQt<TXCalcListSwitch>(Object, What);
    ExpectAsQt<TCalcListSwitch>(Object, What);
    ExpectAsQt<TDataListSwitch>(Object, What);
    ExpectAsQt<TAncestorCalcModule>(Object, What);
    ExpectAsQt<TCalcModule>(Object, What);
    ExpectAsQt<TMainCalcModule>(Object, What);
    ExpectAsQt<TSuperCalcModule>(Object, What);
    ExpectAsQt<TCompoundCalcModule>(Object, What);
}

TEST(KeptClassAnswers, CastsAnswerAsQtForObjectsOfManyClasses) {
    TSuperCalcModule document;
    TTestModule module(&document);
    TTestCompoundModule compound(&document);
    QObject plain;
    tCalcString text(&module);
    TInputParameter input(&module);
    TOutputParameter result(&module);
    tSoundOutputParameter sound(&module);
    TProbeDerivedResult derived(&module);
    TCalcSwitch onOff(&module);
    TCalcListSwitch list(&module);
    TDataListSwitch dataList(&module);
    const std::pair<QObject*, const char*> objects[] = {
        {nullptr, "null"},          {&plain, "plain object"}, {&document, "document"},
        {&module, "module"},        {&compound, "compound"},  {&text, "text"},
        {&input, "input"},          {&result, "result"},      {&sound, "sound result"},
        {&derived, "probe result"}, {&onOff, "switch"},       {&list, "list switch"},
        {&dataList, "data list switch"}};
    // Twice over the table: the answers kept for one class must not leak
    // into another's.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [object, what] : objects)
            ExpectAllAsQt(object, what);
}

TEST(KeptClassAnswers, ObjectsBeingMadeOrTakenDownAreAskedByTheClassTheyAreThen) {
    TTestModule module;
    // The whole object's answers are kept before its parts are asked.
    {
        TProbeDerivedResult whole(&module);
        ExpectAllAsQt(&whole, "whole probe");
    }
    int told = 0;
    gOnProbePart = [&](QObject* Object) {
        ++told;
        EXPECT_EQ(CastKept<TProbeDerivedResult>(Object), nullptr);
        EXPECT_EQ(CastKept<TProbeResult>(Object), Object);
        ExpectAllAsQt(Object, "probe part");
    };
    int destroyed = 0;
    {
        TProbeDerivedResult part(&module);
        EXPECT_EQ(told, 1);
        // At its very end the object is a plain object only.
        QObject::connect(&part, &QObject::destroyed, [&](QObject* Object) {
            ++destroyed;
            EXPECT_EQ(CastKept<TCalcItem>(Object), nullptr);
            ExpectAllAsQt(Object, "destroyed object");
        });
    }
    gOnProbePart = nullptr;
    EXPECT_EQ(told, 2);
    EXPECT_EQ(destroyed, 1);
}

// Told of every item its destruction takes from it: then the item is a plain
// item and answers as one, whatever it was.
class TTakeDownModule : public TTestModule {
public:
    int Removed = 0;
    void RemoveCalcItem(TCalcItem* Item) override {
        ++Removed;
        EXPECT_EQ(CompCalcLink::ItemCast<TCalcSwitch>(Item), nullptr);
        EXPECT_EQ(CompCalcLink::ItemCast<TCustomCalcMultiSwitch>(Item), nullptr);
        EXPECT_EQ(CompCalcLink::ItemCast<TXCalcListSwitch>(Item), nullptr);
        EXPECT_EQ(CompCalcLink::ItemCast<TOutputParameter>(Item), nullptr);
        EXPECT_EQ(CompCalcLink::ParameterCast(Item), nullptr);
        ExpectItemAnswersAsQt(Item, "item taken down");
        TTestModule::RemoveCalcItem(Item);
    }
};

TEST(KeptClassAnswers, ItemsTakenDownAnswerAsPlainItems) {
    TTakeDownModule module;
    // Each item answers as the whole first (kept answers for its class), then
    // is taken down.
    const std::function<TCalcItem*()> makers[] = {
        [&] { return new TCalcSwitch(&module); },
        [&] { return new TCalcListSwitch(&module); },
        [&] { return new TDataListSwitch(&module); },
        [&] { return new TOutputParameter(&module); },
        [&] { return new tSoundOutputParameter(&module); },
        [&] { return new TInputParameter(&module); },
        [&] { return new tCalcString(&module); },
    };
    int made = 0;
    for (const auto& make : makers) {
        TCalcItem* item = make();
        ++made;
        ExpectAllAsQt(item, "whole item");
        delete item;
        EXPECT_EQ(module.Removed, made);
    }
}

} // namespace

#include "KeptClassAnswersTest.moc"
