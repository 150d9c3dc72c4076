// The merge functions of the database merger: one merge module per call,
// freed also when its merge raises, and the ten databases with user records
// given a function that reaches a real merge.
#include "tools/uMergeFunctions.h"

#include "base/forms/YRKProcs.h"
#include "base/rtl/Exceptions.h"
#include "core/database/CDS.h"
#include "core/database/DMAVActuator.h"
#include "core/database/DMActValve.h"
#include "core/database/DMElAct.h"
#include "core/database/DMMatDB.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "core/database/DMSiVDB.h"
#include "core/database/cdsZeta.h"
#include "core/database/dmFMDB.h"
#include "core/database/dmValveDB.h"
#include "core/substances/CDSSubstances.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A merge module that counts its instances.
class TCountedMerge {
public:
    // Made counts every construction and Alive those not yet destroyed. A copy would not be
    // counted when made but would be when destroyed, which would take Alive to -1.
    TCountedMerge() {
        ++Alive;
        ++Made;
    }
    ~TCountedMerge() { --Alive; }
    bool Merge(const QString& Destination, const QString& Source, QString& aMessage) {
        // Raises before aMessage is set. Any source other than "raise" sets the message, and only
        // "ok" gives true, so "no" is a merge that fails but still reports.
        if (Source == u"raise") throw Exception(QStringLiteral("raised"));
        aMessage = Destination + u'|' + Source;
        return Source == u"ok";
    }
    static inline int Alive = 0;
    static inline int Made = 0;
};

} // namespace

TEST(MergeFunctions, EachCallMakesItsMergeModuleAndFreesIt) {
    // The template takes the module's class and its merge method, and the result is a plain
    // function that hides both from the caller.
    const tDatabaseMergerFunction f =
        uMergeFunctions::Through<TCountedMerge, &TCountedMerge::Merge>();
    TCountedMerge::Made = 0;
    TCountedMerge::Alive = 0;
    const struct {
        const char* Source;
        bool Result;
        bool Raises;
    } cases[] = {{"ok", true, false}, {"no", false, false}, {"raise", false, true}};
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Source);
        QString message;
        if (c.Raises) {
            EXPECT_THROW(f("/d/", QString::fromLatin1(c.Source), message), Exception);
        } else {
            EXPECT_EQ(f("/d/", QString::fromLatin1(c.Source), message), c.Result);
            EXPECT_EQ(message, "/d/|" + QString::fromLatin1(c.Source));
        }
        // The expected count goes up by one per case, the raising one included: 1, 2, 3. A module
        // reused between calls would leave Made behind.
        EXPECT_EQ(TCountedMerge::Made, ++made);
        // Checked after the raising case too, where it shows that the module was destroyed as the
        // exception passed through.
        EXPECT_EQ(TCountedMerge::Alive, 0);
    }
}

TEST(MergeFunctions, TheTenDatabasesWithUserRecordsGetAMergeThatReportsAFailedLoad) {
    // Works on the shared database modules, which is why the functions can be checked below
    // without handing anything over.
    uMergeFunctions::Install();
    // The materials and pipes database keeps no user records.
    EXPECT_FALSE(CDS::DataModuleMaterial()->HasMergeFunction());
    SiVExchangeFixture::TBoxAnswers boxes;
    // Refuses any file dialog, so a failed load cannot wait for a user to choose another file.
    FQDMInterface::SetDBFileDialogHook([](TDBFileDialog&) { return false; });
    YRKProcs::SetMessageHook([](const QString&, YRKProcs::TProcsMessageType) {});
    QTemporaryDir root;
    const QString destination = root.path() + QStringLiteral("/user/");
    const QString source = root.path() + QStringLiteral("/release/");
    QDir().mkpath(destination);
    QDir().mkpath(source);
    TFQDataModule* const modules[] = {dmValveDB::DataModuleVDB(),
                                      DMRuptureDiscsDB::DataModuleRuptureDiscsDB(),
                                      dmFMDB::DataModuleFMDB(),
                                      DMActValve::DataModuleActValve(),
                                      DMAVActuator::DataModuleAVActuator(),
                                      DMElAct::DataModuleEActuator(),
                                      DMSiVDB::DataModuleSIVDB(),
                                      CDSSubstances::CDSSubstance(),
                                      DMMatDB::DataModuleMatDB(),
                                      cdsZeta::DataModuleZeta()};
    for (TFQDataModule* m : modules) {
        SCOPED_TRACE(m->GetDatabaseName().toStdString());
        // An assertion and not an expectation, because the call below needs a function to be
        // there.
        ASSERT_TRUE(m->HasMergeFunction());
        QString message;
        // Both folders exist but are empty, so the load fails. A result of false together with a
        // message shows that a real merge was reached and not a function that merely reports
        // success.
        EXPECT_FALSE(m->DatabaseMerger(destination, source, message));
        EXPECT_FALSE(message.isEmpty());
        // Nothing written into the user's folder.
        EXPECT_TRUE(QDir(destination).entryList({QStringLiteral("*.CDS")}, QDir::Files).isEmpty());
    }
    // This test has no fixture to tidy up after it, so the hooks are removed by hand.
    FQDMInterface::SetDBFileDialogHook({});
    YRKProcs::SetMessageHook(nullptr);
}
