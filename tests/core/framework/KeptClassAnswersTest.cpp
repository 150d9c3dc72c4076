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

void ExpectAllAsQt(QObject* Object, const std::string& What) {
    // An item answers the parameter cast itself.
    if (TCalcItem* item = qobject_cast<TCalcItem*>(Object)) {
        EXPECT_EQ(CompCalcLink::ParameterCast(item), qobject_cast<TCalcParameter*>(Object)) << What;
        const TCalcItem* constant = item;
        EXPECT_EQ(CompCalcLink::ParameterCast(constant),
                  qobject_cast<const TCalcParameter*>(Object))
            << What;
    }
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

} // namespace

#include "KeptClassAnswersTest.moc"
