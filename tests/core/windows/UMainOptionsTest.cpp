/*
 * Checks TMainOptions and the message catalogue: default values, which setters notify, the folders
 * derived from options, and the round trip through SaveToReg and LoadFromReg. A round trip uses a
 * second options object, so what it compares has really passed through the store. Saved values
 * outlive the object that wrote them, so a test that saves ends by saving defaults or an empty
 * value again. The auto-save test also changes process-wide state (the auto-save flag, the dialog
 * hook, the user's data) and puts it back.
 */
#include "core/windows/UMainOptions.h"
#include "core/windows/dmMessages.h"

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/hostedservice/Fluvon.VirtualUI.Virtualisation.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Classes.h"
#include "core/document/Paths.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QReadWriteLock>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UMainOptionsTest {

namespace {

// Keeps the sender of each notification in order of arrival, so that a test can check how often
// the list fired and for which object.
struct ChangeCounter : QObject {
    void Changed(QObject* Sender) { Senders.push_back(Sender); }
    std::vector<QObject*> Senders;
};

TEST(MainOptions, EveryChangeFiresTheOptionsEventList) {
    // The override stands only while the constructor runs, so the defaults checked below are those
    // chosen at construction. It is set to 0 at once to keep 0x0407 from reaching options
    // constructed later.
    UMainOptions::SetUserLocaleIdOverride(0x0407);
    TMainOptions options;
    UMainOptions::SetUserLocaleIdOverride(0);
    EXPECT_EQ(options.UndoCount(), 20);
    EXPECT_DOUBLE_EQ(options.PEnvValue(), 1.01325);
    EXPECT_EQ(options.PEnvCalcUnit(), 0);
    ChangeCounter counter;
    options.OnChange()->Add(&counter, &ChangeCounter::Changed);
    options.SetUndoCount(3);
    // Setting the value already held must stay silent: the three setter calls here give two
    // notifications, for 3 and for 0.98.
    options.SetUndoCount(3);
    options.SetPEnvValue(0.98);
    ASSERT_EQ(counter.Senders.size(), 2u);
    EXPECT_EQ(counter.Senders[0], &options);
    // A negative count is cut to the lower bound, so -4 reads back as 0.
    options.SetUndoCount(-4);
    EXPECT_EQ(options.UndoCount(), 0);
}

TEST(MainOptions, StoredValuesComeBack) {
    TMainOptions stored;
    stored.SetUndoCount(25);
    stored.SetPEnvValue(0.95);
    stored.SaveToReg();
    TMainOptions loaded;
    loaded.LoadFromReg();
    EXPECT_EQ(loaded.UndoCount(), 25);
    EXPECT_DOUBLE_EQ(loaded.PEnvValue(), 0.95);
    // Init brings the defaults back, and saving them overwrites the stored 25 and 0.95.
    stored.Init();
    stored.SaveToReg();
}

TEST(MainOptions, TemplateFoldersEndWithASeparator) {
    TMainOptions options;
    // Machine-wide, not below the program's folder, which an installation keeps read-only.
    EXPECT_EQ(options.PublicTemplatePath(), Paths::GetMachineTemplatePath());
    // The comparison above would still hold if GetMachineTemplatePath itself moved below the
    // program's folder; this line would not.
    EXPECT_FALSE(options.PublicTemplatePath().startsWith(Paths::GetExePath()));
    // The path is given without a separator and read back with one, so callers can append a file
    // name directly.
    options.SetPublicTemplatePath(QStringLiteral("/srv/vorlagen"));
    EXPECT_EQ(options.PublicTemplatePath(), QStringLiteral("/srv/vorlagen/"));
    EXPECT_EQ(options.TempPath(false), QStringLiteral("/srv/vorlagen/"));
    // The user's own folder lies below the user's application data.
    const QString own = options.GetPrivateTemplatePath();
    // XDG_CONFIG_HOME has to be set for the run, because every string starts with an empty one and
    // the comparison would then tell nothing.
    EXPECT_TRUE(own.startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))))
        << own.toStdString();
    EXPECT_TRUE(own.endsWith(QStringLiteral("/Templates/"))) << own.toStdString();
    EXPECT_EQ(options.TempPath(true), own);
}

TEST(MainOptions, InfoTemplateFolderDefaultsToTheProgramsOwn) {
    TMainOptions options;
    EXPECT_EQ(options.InfoTemplatePath(), Paths::GetExePath() + QStringLiteral("InfoTemplates/"));
    options.SetInfoTemplatePath(QStringLiteral("/srv/infos"));
    EXPECT_EQ(options.InfoTemplatePath(), QStringLiteral("/srv/infos/"));
    options.SaveToReg();
    TMainOptions loaded;
    loaded.LoadFromReg();
    EXPECT_EQ(loaded.InfoTemplatePath(), QStringLiteral("/srv/infos/"));
    options.SetInfoTemplatePath(QString());
    options.SaveToReg();
}

TEST(MainOptions, AutoSaveFolderIsMadeBelowTheUsersDataOrAutoSaveGoesOff) {
    // The flag belongs to the whole program, and GetAutoSaveFolder itself clears it on failure, so
    // its value is kept here and written back at the end.
    const bool doAutoSave = BasicDecl::DoAutoSave;
    std::vector<YRKComCtrls::TMessageDlgContent> shown;
    // The hook answers mrOk in place of the user and keeps a copy of each dialog. It refers to the
    // local list, so it must be taken out before the test returns.
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        shown.push_back(Content);
        return TModalResult(mrOk);
    });
    TMainOptions options;
    BasicDecl::DoAutoSave = false;
    EXPECT_TRUE(options.GetAutoSaveFolder().isEmpty());

    BasicDecl::DoAutoSave = true;
    const QString folder = options.GetAutoSaveFolder();
    EXPECT_TRUE(folder.startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))))
        << folder.toStdString();
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/AutoSave"))) << folder.toStdString();
    // The call makes the folder as well as naming it, and does so without a dialog.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(BasicDecl::DoAutoSave);
    EXPECT_TRUE(shown.empty());

    // The user's data folder unknown: a warning, and no folder instead of a failure.
    auto& user = Fluvon::VirtualUI::Virtualisation::FluvonUser();
    user.Clear();
    // The mark differs from the expected result, so an empty string afterwards proves that the
    // call returned a value; after an exception it would still be there.
    QString none = QStringLiteral("-");
    EXPECT_NO_THROW(none = options.GetAutoSaveFolder());
    // The user's data is read again before the results are looked at, so a failing expectation
    // cannot leave it cleared for other tests.
    user.InitData();
    EXPECT_TRUE(none.isEmpty());
    EXPECT_FALSE(BasicDecl::DoAutoSave);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].DlgType, mtWarning);
    EXPECT_EQ(shown[0].Text, QStringLiteral("Die Option Auto-Speichern wurde aufgrund eines "
                                            "Fehlers deaktiviert.\rAPPDATA folder not found"));
    YRKComCtrls::SetMessageDlgHook({});
    BasicDecl::DoAutoSave = doAutoSave;
}

TEST(MainOptions, DefaultAddDataSchemesAreOneForAllOrOnePerDocumentClass) {
    // The lookup goes by class name, so the name is all these class infos need: an entry of the
    // list reads name=scheme.
    static const TClassInfo valves{QStringLiteral("TSCM3ControlValves"), nullptr, nullptr};
    static const TClassInfo orifices{QStringLiteral("TSCMOrificePlates"), nullptr, nullptr};
    TMainOptions options;
    EXPECT_TRUE(options.OnlyOneDefaultADS());
    EXPECT_EQ(options.DefaultAddDataScheme(), QStringLiteral("Tag:public"));
    EXPECT_EQ(options.DefaultAddDataSchemes()->Count(), 0);
    // A class without an entry and a null class both give an empty string, not the common default
    // Tag:public.
    EXPECT_EQ(options.GetDefaultAddDataSchemeSCM(&valves), QString());
    EXPECT_EQ(options.GetDefaultAddDataSchemeSCM(nullptr), QString());

    ChangeCounter counter;
    options.OnChange()->Add(&counter, &ChangeCounter::Changed);
    options.SetDefaultAddDataSchemeSCM(&valves, QStringLiteral("Ventil:private"));
    options.SetDefaultAddDataSchemeSCM(&orifices, QStringLiteral("Blende:public"));
    // The second scheme for the valves replaces their entry in place: the list keeps two entries
    // in the old order. None of the three calls reaches the change list.
    options.SetDefaultAddDataSchemeSCM(&valves, QStringLiteral("Neu:public"));
    EXPECT_TRUE(counter.Senders.empty());
    EXPECT_EQ(options.DefaultAddDataSchemes()->ToQStringList(),
              (QStringList{"TSCM3ControlValves=Neu:public", "TSCMOrificePlates=Blende:public"}));
    // Reading takes the earliest entry, the class name in any case.
    options.DefaultAddDataSchemes()->Add(QStringLiteral("tscmorificeplates=Spaeter:public"));
    // Now three entries match the orifice class, in the order Frueh, Blende, Spaeter. The one at
    // index 0 wins although its name is in lower case.
    options.DefaultAddDataSchemes()->Insert(0, QStringLiteral("tscmorificeplates=Frueh:public"));
    EXPECT_EQ(options.GetDefaultAddDataSchemeSCM(&orifices), QStringLiteral("Frueh:public"));
    options.SetDefaultAddDataSchemeSCM(&valves, QString());
    EXPECT_EQ(options.GetDefaultAddDataSchemeSCM(&valves), QString());

    options.SetOnlyOneDefaultADS(false);
    options.SetDefaultAddDataScheme(QStringLiteral("Auftrag:private"));
    // One notification each for the two setters just called; the entries per class and the direct
    // edits of the list add none.
    EXPECT_EQ(counter.Senders.size(), 2u);
    options.SaveToReg();
    TMainOptions loaded;
    loaded.LoadFromReg();
    EXPECT_FALSE(loaded.OnlyOneDefaultADS());
    EXPECT_EQ(loaded.DefaultAddDataScheme(), QStringLiteral("Auftrag:private"));
    // The whole list is compared, so the order and the repeated names must survive storing too.
    EXPECT_EQ(loaded.DefaultAddDataSchemes()->ToQStringList(),
              options.DefaultAddDataSchemes()->ToQStringList());
    loaded.Init();
    EXPECT_TRUE(loaded.OnlyOneDefaultADS());
    EXPECT_EQ(loaded.DefaultAddDataSchemes()->Count(), 0);
    loaded.SaveToReg();
}

TEST(MessageCatalogue, LocatesTheEarliestRecordOfANumber) {
    TDataModuleMessages catalogue;
    EXPECT_EQ(catalogue.Locate(101), nullptr);
    catalogue.AppendFrameworkMessages();
    // This record carries 101 too but stands after the framework's, so Locate must pass it over.
    // The type and language checked below tell which of the two came back.
    catalogue.Append({101, 1, 0, QStringLiteral("zweite"), 3, 0});
    const TMessageRecord* record = catalogue.Locate(101);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->TypeNo, int32_t(cmMissingParameter));
    EXPECT_EQ(record->LanguageNo, 0);
    catalogue.SetActive(false);
    EXPECT_EQ(catalogue.Locate(101), nullptr);
    catalogue.SetActive(true);
    catalogue.Clear();
    EXPECT_EQ(catalogue.RecordCount(), 0);
    EXPECT_EQ(catalogue.Locate(101), nullptr);

    // The process's catalogue holds the framework's numbers.
    QReadLocker lock(&dmMessages::ThreadSyncMessages());
    // The read lock taken above is held through the loop, because Locate hands out pointers to
    // records of a catalogue shared between threads.
    for (int32_t no : {101, 102, 103, 104, 118, 119, 120, 139, 925})
        EXPECT_NE(dmMessages::DataModuleMessages()->Locate(no), nullptr) << no;
}

} // namespace

TEST(MainOptions, ControlsFontAndCaptionColoursHaveTheirDialogDefaults) {
    TMainOptions options;
    EXPECT_EQ(options.FontSize(), 9);
    EXPECT_EQ(options.ItemFontName(), QStringLiteral("Segoe UI"));
    EXPECT_TRUE(options.WantMissing());
    EXPECT_EQ(options.EditTxColorMissing(), GraphicProc::clBlack);
    EXPECT_FALSE(options.WantImportant());
    EXPECT_EQ(options.EditTxColorImportant(), 0xFF0000);
    ChangeCounter counter;
    options.OnChange()->Add(&counter, &ChangeCounter::Changed);
    // Only 9 and 10 occur.
    options.SetFontSize(8);
    // 8 is raised to 9, which is the size already held, so nothing fires. 12 is cut to 10, a real
    // change, and fires once.
    EXPECT_EQ(options.FontSize(), 9);
    EXPECT_TRUE(counter.Senders.empty());
    options.SetFontSize(12);
    EXPECT_EQ(options.FontSize(), 10);
    EXPECT_EQ(counter.Senders.size(), 1u);
    options.SetWantImportant(true);
    // One call takes back both changes made above: the flag goes from true to false and the size
    // from 10 to 9.
    options.SetDefaultDialogOptions();
    EXPECT_FALSE(options.WantImportant());
    EXPECT_EQ(options.FontSize(), 9);
}

} // namespace UMainOptionsTest
