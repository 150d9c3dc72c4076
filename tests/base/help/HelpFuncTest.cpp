#include "base/help/HelpFunc.h"

#include "base/declarations/BasicDecl.h"
#include "base/settings/RegistryStore.h"
#include "base/text/StrFuncFiles.h"
#include "tests/base/help/HelpTestFolders.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace HelpFunc;

namespace {

QString ProgramFolder() {
    return StrFunc::MakeFilePath(QCoreApplication::applicationDirPath());
}

// A provider that moves the help folders: the base answers use it.
class TMovedHelp : public THlpInfos {
public:
    QString RelHlpDir(int32_t LanguageId) const override {
        return QStringLiteral("Moved%1/").arg(LanguageId);
    }
};

} // namespace

TEST(HelpFunc, HelpFoldersStandInTheProgramFolderWithoutTheOption) {
    TSettingsTestFolders settings;
    const THlpInfos& infos = HlpInfoClass();
    EXPECT_EQ(infos.HlpDir(0), ProgramFolder() + QStringLiteral("Hilfe/"));
    EXPECT_EQ(infos.HlpDir(1), ProgramFolder() + QStringLiteral("Help/"));
    EXPECT_EQ(infos.RelHlpDir(0), QStringLiteral("Hilfe/"));
    EXPECT_EQ(infos.RelHlpDir(1), QStringLiteral("Help/"));
    EXPECT_EQ(infos.LangCount(), 2);
}

TEST(HelpFunc, HelpFoldersFollowTheOptionAtEveryCall) {
    THelpTestFolders folders;
    const THlpInfos& infos = HlpInfoClass();
    // The option has no trailing separator: one is added.
    EXPECT_EQ(infos.HlpDir(0), folders.Base() + QStringLiteral("/Hilfe/"));
    EXPECT_EQ(infos.HlpDir(1), folders.Base() + QStringLiteral("/Help/"));
    // The current language's folder is the dictionary's translation.
    EXPECT_EQ(infos.HlpDir(-1), folders.HelpDir());
    EXPECT_EQ(infos.HlpSourceDir(-1), folders.SourceDir());
    EXPECT_EQ(infos.HlpSourceDir(1), folders.Base() + QStringLiteral("/Help/Source/"));
    uRegisterOptions::SetStringInRegistry(rkMainOptions, ofCHMHelpPath, QStringLiteral("/opt/h/"),
                                          rrmOnlyLM);
    EXPECT_EQ(infos.HlpDir(0), QStringLiteral("/opt/h/Hilfe/"));
    // The user's value does not count.
    uRegisterOptions::SetStringInRegistry(rkMainOptions, ofCHMHelpPath, QStringLiteral("/u"),
                                          rrmOnlyUser);
    EXPECT_EQ(infos.HlpDir(1), QStringLiteral("/opt/h/Help/"));
}

TEST(HelpFunc, ActiveLanguageIsGermanWhenTheHelpFolderTranslatesSo) {
    // Without a translation the folder text is the German one.
    EXPECT_EQ(HlpInfoClass().ActLangId(), 0);
    EXPECT_EQ(HlpInfoClass().RelHlpDir(-1), QStringLiteral("Hilfe/"));
    {
        THelpTestFolders folders;
        EXPECT_EQ(HlpInfoClass().ActLangId(), 0);
    }
    Rtl::SetTranslator([](const QString& s) {
        return s == QStringLiteral("Hilfe\\(n.t.)") ? QStringLiteral("Help\\") : s;
    });
    EXPECT_EQ(HlpInfoClass().ActLangId(), 1);
    EXPECT_EQ(HlpInfoClass().RelHlpDir(-1), QStringLiteral("Help/"));
    Rtl::SetTranslator(nullptr);
}

TEST(HelpFunc, ContextAndIdentifierFilesAreNamedAfterTheProgram) {
    THelpTestFolders folders;
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // The folder text is taken as written, not translated, without its marker.
    Rtl::SetTranslator([](const QString& s) {
        return s == QStringLiteral("Hilfe\\(n.t.)") ? QStringLiteral("Help\\") : s;
    });
    const QString folder = ProgramFolder() + QStringLiteral("Hilfe/");
    EXPECT_EQ(HlpInfoClass().CCXFNPath(), folder + program + QStringLiteral(".ccx"));
    EXPECT_EQ(HlpInfoClass().FHIFNPath(), folder + program + QStringLiteral(".fhi"));
    EXPECT_EQ(HlpInfoClass().FqhpFNPath(1), QStringLiteral("de"));
    Rtl::SetTranslator(nullptr);
}

TEST(HelpFunc, RegisteredProviderAnswersThroughTheBaseOperations) {
    THelpTestFolders folders;
    const TMovedHelp moved;
    RegisterHlpInfo(&moved);
    EXPECT_EQ(&HlpInfoClass(), &moved);
    EXPECT_EQ(HlpInfoClass().HlpDir(1), folders.Base() + QStringLiteral("/Moved1/"));
    EXPECT_EQ(HlpInfoClass().HlpSourceDir(0), folders.Base() + QStringLiteral("/Moved0/Source/"));
    RegisterHlpInfo(nullptr);
    EXPECT_EQ(HlpInfoClass().HlpDir(1), folders.Base() + QStringLiteral("/Help/"));
}

TEST(HelpFunc, CanEditHelpNeedsTheKeyAndANonzeroCanEdit) {
    TSettingsTestFolders settings;
    EXPECT_FALSE(CanEditHelp());
    TRegistry reg(BasicDecl::cRootKey);
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\Kelvo GmbH\\Fluvon 11\\Help"), true));
    EXPECT_FALSE(CanEditHelp());
    reg.WriteInteger(QStringLiteral("CanEdit"), 1);
    EXPECT_TRUE(CanEditHelp());
    reg.WriteInteger(QStringLiteral("CanEdit"), 0);
    EXPECT_FALSE(CanEditHelp());
    // A text is no switch, and the machine's key does not count.
    reg.WriteString(QStringLiteral("CanEdit"), QStringLiteral("1"));
    EXPECT_FALSE(CanEditHelp());
    reg.CloseKey();
    ASSERT_TRUE(reg.DeleteKey(QStringLiteral("\\Software\\Kelvo GmbH\\Fluvon 11\\Help")));
    TRegistry machine(BasicDecl::cRootKeyMachine);
    ASSERT_TRUE(machine.OpenKey(QStringLiteral("\\Software\\Kelvo GmbH\\Fluvon 11\\Help"), true));
    machine.WriteInteger(QStringLiteral("CanEdit"), 1);
    EXPECT_FALSE(CanEditHelp());
}
