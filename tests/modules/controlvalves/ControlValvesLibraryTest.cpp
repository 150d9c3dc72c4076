// Start-up of the control-valve library: the classes known by name, documents
// created from their class names, saved files read back into documents of
// their class, and the valve data module that lives while the library is
// loaded.
#include "modules/controlvalves/ControlValvesLibrary.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLink.h"
#include "modules/controlvalves/DMValves.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMCVMixPhase.h"
#include "modules/controlvalves/SCMSteamConverter.h"
#include "modules/controlvalves/uRiDescription.h"

#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ControlValvesLibraryTest {

namespace {

struct TBoxScope {
    TBoxScope() {
        YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return mrOk; });
    }
    ~TBoxScope() { YRKComCtrls::SetMessageDlgHook(nullptr); }
};

// The document classes of the library by name, and those whose files are read back.
const char* const cDocumentClasses[] = {
    "TSCMCVMixPhase",
    "TSCM3ControlValves",
    "TSCMSteamConverter",
#if __has_include("modules/controlvalves/SCMSteamCooler.h")
    "TSCMSteamCooler",
#endif
};
const char* const cFileClasses[] = {
    "TSCM3ControlValves",
    "TSCMSteamConverter",
#if __has_include("modules/controlvalves/SCMSteamCooler.h")
    "TSCMSteamCooler",
#endif
};

std::unique_ptr<TSuperCalcModule> CreateByName(const QString& Name) {
    const TClassInfo* info = ClassRegistry::GetClass(Name);
    if (!info) return nullptr;
    QObject* made = info->Create(nullptr);
    auto* document = qobject_cast<TSuperCalcModule*>(made);
    if (!document) delete made;
    return std::unique_ptr<TSuperCalcModule>(document);
}

} // namespace

TEST(ControlValvesLibrary, TheValveDataModuleExistsOnceTheLibraryIsLoaded) {
    TDataModuleValves* module = DMValves::DataModuleValves();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->parent(), nullptr);
    // Asking again gives the same module.
    ControlValvesLibrary::Initialize();
    EXPECT_EQ(DMValves::DataModuleValves(), module);
}

TEST(ControlValvesLibrary, DocumentsAreCreatedFromTheirClassNames) {
    for (const char* name : cDocumentClasses) {
        SCOPED_TRACE(name);
        const std::unique_ptr<TSuperCalcModule> document = CreateByName(QLatin1String(name));
        ASSERT_NE(document, nullptr);
        EXPECT_STREQ(document->metaObject()->className(), name);
        EXPECT_NE(qobject_cast<TCustomSCM3ControlValves*>(document.get()), nullptr);
    }
    // The output parameter of the reliability index is created by name too.
    const TClassInfo* ri = ClassRegistry::GetClass(QStringLiteral("tRiOutputParameter"));
    ASSERT_NE(ri, nullptr);
    std::unique_ptr<QObject> parameter(ri->Create(nullptr));
    EXPECT_NE(qobject_cast<tRiOutputParameter*>(parameter.get()), nullptr);
    // The kinds of the calculation-kind table find their document classes.
    EXPECT_EQ(CalcTypes::CalcSCM(CalcTypes::CalcKindOfFileExt(QStringLiteral("FCV"))),
              TSCM3ControlValves::ClassInfo());
    EXPECT_EQ(CalcTypes::CalcSCM(CalcTypes::CalcKindOfFileExt(QStringLiteral("FVS"))),
              TSCMSteamConverter::ClassInfo());
    EXPECT_EQ(CalcTypes::CalcSCM(CalcTypes::CalcKindOfFileExt(QStringLiteral("FVM"))),
              TSCMCVMixPhase::ClassInfo());
    EXPECT_TRUE(TSCMSteamConverter::ClassInfo()->InheritsFrom(TSCM3ControlValves::ClassInfo()));
}

TEST(ControlValvesLibrary, ASavedFileReadsBackIntoADocumentOfItsClass) {
    TBoxScope boxes;
    QTemporaryDir dir;
    for (const char* name : cFileClasses) {
        SCOPED_TRACE(name);
        const std::unique_ptr<TSuperCalcModule> source = CreateByName(QLatin1String(name));
        ASSERT_NE(source, nullptr);
        auto* valve = qobject_cast<TCustomSCM3ControlValves*>(source.get());
        valve->MCMControlValves1()->dt()->SetValue(12);
        const QString file = dir.filePath(QStringLiteral("valve.") + source->FileExtension());
        ASSERT_TRUE(source->SaveToFile(file, true));

        // The file's extension names the kind, the kind its document class.
        const TECalcKind kind = CalcTypes::CalcKindOfFileExt(QFileInfo(file).suffix());
        const TClassInfo* info = CalcTypes::CalcSCM(kind);
        ASSERT_NE(info, nullptr);
        const std::unique_ptr<TSuperCalcModule> target = CreateByName(info->Name);
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->ReadFromFile(file, true));
        EXPECT_STREQ(target->metaObject()->className(), name);
        EXPECT_EQ(target->GetModuleId(), source->GetModuleId());
        EXPECT_EQ(qobject_cast<TCustomSCM3ControlValves*>(target.get())
                      ->MCMControlValves1()
                      ->dt()
                      ->GetValue(),
                  12);
    }
}

TEST(ControlValvesLibrary, TheTwoPhaseDocumentKeepsTwoPhaseDocumentsInStep) {
    TSCMCVMixPhase twoPhase;
    for (TSCM3ControlValves* phase : {twoPhase.SCMLiquid(), twoPhase.SCMVapour()}) {
        ASSERT_NE(phase, nullptr);
        EXPECT_EQ(phase->parent(), &twoPhase);
        EXPECT_TRUE(phase->GetIsPhaseMCM());
    }
    EXPECT_FALSE(twoPhase.GetIsPhaseMCM());
    EXPECT_EQ(twoPhase.FileExtension(), u"FVM");
    EXPECT_EQ(twoPhase.GetModuleId(), u"ControlsValvesTwoPhase");
    twoPhase.CopyOp2();
    twoPhase.CopyOp3();
    for (TSCM3ControlValves* phase : {twoPhase.SCMLiquid(), twoPhase.SCMVapour()}) {
        EXPECT_TRUE(phase->MCMControlValves1()->Use2ndOp()->GetChecked());
        EXPECT_TRUE(phase->MCMControlValves1()->Use3rdOp()->GetChecked());
    }
    twoPhase.StornoOp3();
    twoPhase.SetApxParametersUsed(true);
    for (TSCM3ControlValves* phase : {twoPhase.SCMLiquid(), twoPhase.SCMVapour()}) {
        EXPECT_FALSE(phase->MCMControlValves1()->Use3rdOp()->GetChecked());
        EXPECT_TRUE(phase->MCMControlValves1()->UseXthOp()->GetChecked());
    }
    twoPhase.StornoOp2();
    twoPhase.SetApxParametersUsed(false);
    for (TSCM3ControlValves* phase : {twoPhase.SCMLiquid(), twoPhase.SCMVapour()}) {
        EXPECT_FALSE(phase->MCMControlValves1()->Use2ndOp()->GetChecked());
        EXPECT_FALSE(phase->MCMControlValves1()->UseXthOp()->GetChecked());
    }
}

TEST(ControlValvesLibrary, UnloadingFreesTheDataModuleAndForgetsTheClasses) {
    QPointer<TDataModuleValves> module = DMValves::DataModuleValves();
    ASSERT_FALSE(module.isNull());
    ControlValvesLibrary::Finalize();
    const bool freed = module.isNull();
    TDataModuleValves* global = DMValves::DataModuleValves();
    bool forgotten = true;
    for (const char* name : cDocumentClasses)
        forgotten = forgotten && !ClassRegistry::GetClass(QLatin1String(name));
    forgotten = forgotten && !ClassRegistry::GetClass(QStringLiteral("tRiOutputParameter"));
    // Loaded again for the tests that follow.
    ControlValvesLibrary::Initialize();
    EXPECT_TRUE(freed);
    EXPECT_EQ(global, nullptr);
    EXPECT_TRUE(forgotten);
    EXPECT_NE(DMValves::DataModuleValves(), nullptr);
    EXPECT_EQ(ClassRegistry::GetClass(QStringLiteral("TSCMSteamConverter")),
              TSCMSteamConverter::ClassInfo());
}

} // namespace ControlValvesLibraryTest
