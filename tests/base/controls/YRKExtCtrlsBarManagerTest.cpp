/*
 * Checks how a tool bar manager saves a window's layout, captions and version, and when it loads
 * them back. A typical case loads a window's key, rearranges the bars, saves, and then opens a
 * second window on the same key. The stored values are read straight from the registry store, past
 * the manager, so that loading and saving cannot hide each other's errors. What depends on how a
 * process starts or ends runs in a helper: the test program started again with the name of a
 * registered function.
 */
#include "base/controls/YRKExtCtrlsBarManager.h"

#include "base/declarations/BasicDecl.h"
#include "base/hostedservice/Fluvon.VirtualUI.Virtualisation.h"
#include "base/rtl/Translate.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/RegistryStore.h"
#include "base/settings/uRegisterOptions.h"
#include "tests/TestChildProcess.h"
#include "tests/TestWait.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace YRKExtCtrlsBarManagerTest {

using BasicDecl::TRootKey;

namespace {

const QString cWindowKey = QStringLiteral("TFormTest");
// The full path behind the short window key that is passed to the manager. RegistryPath() returns
// the same path without the leading backslash.
const QString cKeyPath = QStringLiteral("\\Software\\Kelvo GmbH\\Fluvon 11\\Toolbars\\TFormTest");

// A window as designed: two bars side by side at the top, both visible.
struct TTestWindow {
    // Declared before the manager, so it is destroyed after it: the manager works on this window
    // and its bars until its own end.
    QMainWindow Window;
    QToolBar* File;
    QToolBar* View;
    std::unique_ptr<TYRKdxBarManager> Manager;

    explicit TTestWindow(int32_t FormVersion = 0) {
        File = Window.addToolBar(QStringLiteral("Datei"));
        // The object name identifies the bar in the store, for instance in the value
        // "Caption.tbFile". It must stay the same between runs, while the title may be translated.
        File->setObjectName(QStringLiteral("tbFile"));
        File->addAction(QStringLiteral("&Neu"));
        View = Window.addToolBar(QStringLiteral("Ansicht"));
        View->setObjectName(QStringLiteral("tbView"));
        QMenu* menu = Window.menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
        menu->addAction(QStringLiteral("&Kopieren"));
        // Created once bars and menu exist, so it finds them in the window.
        Manager = std::make_unique<TYRKdxBarManager>(&Window);
        Manager->SetFormVersion(FormVersion);
        Manager->SetCategories({QStringLiteral("Datei"), QStringLiteral("Ansicht")});
    }

    // What the user might arrange: the file bar on the left, the view bar hidden.
    void Rearrange() {
        // Adding a bar the window already has moves it to the new area.
        Window.addToolBar(Qt::LeftToolBarArea, File);
        View->setVisible(false);
    }
    bool Rearranged() const {
        // isHidden tells whether the bar itself was hidden. isVisible would be false for each bar
        // here, since the window is never shown. This is not the opposite of AsDesigned: a layout
        // that is half changed fails both.
        return Window.toolBarArea(File) == Qt::LeftToolBarArea && View->isHidden();
    }
    bool AsDesigned() const {
        return Window.toolBarArea(File) == Qt::TopToolBarArea && !View->isHidden();
    }
};

// HasVersion is kept apart from Version so that a missing version is not taken for a stored 0.
struct TStored {
    bool KeyExists = false;
    bool HasVersion = false;
    int32_t Version = 0;
    QString FileCaption;
};

TStored ReadStored(const QString& KeyPath = cKeyPath) {
    TStored result;
    TRegistry registry(TRootKey::CurrentUser);
    registry.SetAccess(raRead);
    // A missing key is a normal result: the defaults come back with KeyExists false.
    if (!registry.OpenKeyReadOnly(KeyPath)) return result;
    result.KeyExists = true;
    result.HasVersion = registry.ValueExists(QStringLiteral("FormVersion"));
    if (result.HasVersion) result.Version = registry.ReadInteger(QStringLiteral("FormVersion"));
    // Stays empty when the key holds no caption for the bar, which the restore test relies on.
    result.FileCaption = registry.ReadString(QStringLiteral("Caption.tbFile"));
    return result;
}

// A translator of the German texts into one language; other texts stay.
class TTranslatorScope {
public:
    explicit TTranslatorScope(QMap<QString, QString> Texts) { Use(std::move(Texts)); }
    // The translator is global, so it is taken away again when the scope ends, even if an ASSERT
    // leaves the test early.
    ~TTranslatorScope() { Rtl::SetTranslator(nullptr); }
    void Use(QMap<QString, QString> Texts) {
        // A text without an entry is returned unchanged. The lambda owns its map, so Use can
        // replace it for a language switch within one test.
        Rtl::SetTranslator(
            [Texts = std::move(Texts)](const QString& S) { return Texts.value(S, S); });
    }
};

const QMap<QString, QString> cEnglish{{QStringLiteral("Datei"), QStringLiteral("File")},
                                      {QStringLiteral("Ansicht"), QStringLiteral("View")}};
const QMap<QString, QString> cFrench{{QStringLiteral("Datei"), QStringLiteral("Fichier")},
                                     {QStringLiteral("Ansicht"), QStringLiteral("Affichage")}};

// A helper process works in the settings folders of the test, given as its
// first two arguments; false when they are missing. The user's folders and
// the settings manager, found at start-up in the helper's own folders, move
// with them.
bool UseFoldersOfTheTest(const QStringList& Arguments) {
    if (Arguments.size() < 2) return false;
    // The variables have to be set first, because the two calls below look up the folders anew
    // from them.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Arguments[0]));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(Arguments[1]));
    Fluvon::VirtualUI::Virtualisation::FluvonUser().InitData();
    uRegisterOptions::ReCreateMainSettingsManager();
    return true;
}

// Settings of the helper process are file-based; it opens and closes the
// window twice, and tells through its exit code what it saw.
int OpenAndCloseWithFileBasedSettings(const QStringList& Arguments) {
    // The exit codes tell the failures apart: 90 for missing folders, 2 when the settings are not
    // file-based, 3 when the second window did not get the layout back.
    if (!UseFoldersOfTheTest(Arguments)) return 90;
    if (!uRegisterOptions::MainSettingsManager().FileBased()) return 2;
    {
        // This window is gone before the second one opens, so the layout can reach that one
        // through the store alone.
        TTestWindow first(2);
        // The -1 leaves the menu style as it is.
        first.Manager->LoadFromFLUVONRegistry(cWindowKey, -1);
        first.Rearrange();
        // An option that does go to the settings file.
        first.Manager->DoHideCustomizingForm();
        first.Manager->SaveToFLUVONRegistry();
    }
    TTestWindow second(2);
    second.Manager->LoadFromFLUVONRegistry(cWindowKey, -1);
    return second.Rearranged() ? 0 : 3;
}
// Registered during static initialisation, so the name is known before main runs. It has to match
// the name given to RunHelper.
const TestChild::TRegistration gFileBased("BarManagerFileBasedSettings",
                                          OpenAndCloseWithFileBasedSettings);

// The helper asks for the toolbars' reset and ends; the unit's finalisation does the rest.
int EndWithToolbarReset(const QStringList& Arguments) {
    if (!UseFoldersOfTheTest(Arguments)) return 90;
    YRKExtCtrls::DoRestoreDefaultToolBars = true;
    return 0;
}
const TestChild::TRegistration gReset("BarManagerResetAtEnd", EndWithToolbarReset);

// Runs a helper in the settings folders of the test; its exit code, negative when it failed.
// The folders go on its command line: the test program points every process it
// starts at a temporary folder of its own.
int RunHelper(const char* Name, const TSettingsTestFolders& Folders, const QStringList& Arguments) {
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(),
                  QStringList{TestChild::cSwitch, QString::fromLatin1(Name), Folders.User(),
                              Folders.Machine()} +
                      Arguments);
    // The long limit is for slow machines. After a kill the process is still waited for, as a
    // QProcess must not be destroyed while its program runs.
    if (!process.waitForFinished(TestWait::Deadline(120000))) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    // A crash gives -2 and a timeout -1, so neither can be mistaken for an exit code of the
    // helpers above.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
}

} // namespace

TEST(TYRKdxBarManager, NewManagerHasItsFixedLookAndNoStoredCaptions) {
    TTestWindow w;
    EXPECT_EQ(w.Manager->Style(), bmsUseLookAndFeel);
    EXPECT_EQ(w.Manager->FormVersion(), 0);
    EXPECT_FALSE(w.Manager->OriginalCaptionsStored());
    // The bars come in the order in which the window got them.
    EXPECT_EQ(w.Manager->Bars(), (QList<QToolBar*>{w.File, w.View}));
    EXPECT_TRUE(w.Manager->RegSection().isEmpty());
}

TEST(TYRKdxBarManager, RaisedFormVersionOpensDesignedLayoutThenRestoresItsOwn) {
    // Both histories have to end alike: a layout stored with version 1 and one stored without a
    // version are each too old for a window of version 2.
    for (const bool olderStored : {true, false}) {
        SCOPED_TRACE(olderStored ? "stored version 1" : "no stored version");
        // Created anew in each pass, so the second one does not find the layout of the first.
        TSettingsTestFolders folders;
        if (olderStored) {
            // A layout saved by the window's previous version.
            TTestWindow old(1);
            old.Manager->LoadFromFLUVONRegistry(cWindowKey, -1);
            old.Rearrange();
            old.Manager->SaveToFLUVONRegistry();
            ASSERT_EQ(ReadStored().Version, 1);
        } else {
            TTestWindow old(0);
            old.Manager->LoadFromFLUVONRegistry(cWindowKey, -1);
            old.Rearrange();
            old.Manager->SaveToFLUVONRegistry();
            // Makes sure the case is the intended one: a window of version 0 has saved its layout
            // but no version.
            ASSERT_FALSE(ReadStored().HasVersion);
        }
        {
            TTestWindow w(2);
            w.Manager->LoadFromFLUVONRegistry(cWindowKey, -1);
            // The rearranged layout is in the store but was skipped, since its version is below
            // the window's 2.
            EXPECT_TRUE(w.AsDesigned());
            EXPECT_EQ(w.Manager->RegSection(), QStringLiteral("Toolbars\\TFormTest"));
            EXPECT_EQ(w.Manager->RegistryPath(),
                      QStringLiteral("Software\\Kelvo GmbH\\Fluvon 11\\Toolbars\\TFormTest"));
            w.Rearrange();
            // Saving writes the new layout together with version 2, so the next window of that
            // version finds a match and loads it.
            w.Manager->SaveToFLUVONRegistry();
        }
        EXPECT_EQ(ReadStored().Version, 2);
        TTestWindow again(2);
        again.Manager->LoadFromFLUVONRegistry(cWindowKey, -1);
        EXPECT_TRUE(again.Rearranged());
    }
}

TEST(TYRKdxBarManager, FormVersionZeroAlwaysLoadsAndNeverWritesAVersion) {
    TSettingsTestFolders folders;
    {
        TTestWindow w(0);
        w.Manager->LoadFromFLUVONRegistry(cWindowKey, -1);
        w.Rearrange();
        w.Manager->SaveToFLUVONRegistry();
    }
    // The key exists, so the missing version is not just the sign of a save that never happened.
    EXPECT_TRUE(ReadStored().KeyExists);
    EXPECT_FALSE(ReadStored().HasVersion);
    // Even a layout of a newer version is loaded.
    uRegisterOptions::RegWriteInt(QStringLiteral("Toolbars\\TFormTest"),
                                  QStringLiteral("FormVersion"), 5, true);
    TTestWindow w(0);
    w.Manager->LoadFromFLUVONRegistry(cWindowKey, -1);
    EXPECT_TRUE(w.Rearranged());
    w.Manager->SaveToFLUVONRegistry();
    // Saving with version 0 neither replaces nor removes a version already stored: the 5 is still
    // there.
    EXPECT_EQ(ReadStored().Version, 5);
}

TEST(TYRKdxBarManager, VersionGoesToTheKeyStoreWhenSettingsAreFileBased) {
    TSettingsTestFolders folders;
    // The argument switches the helper to file-based settings; without them it would end with 2
    // instead of 0.
    EXPECT_EQ(RunHelper("BarManagerFileBasedSettings", folders, {QStringLiteral("-UseVirtualUI")}),
              0);
    const QByteArray store = ReadWholeFile(RegistryStore::StoreFileName(TRootKey::CurrentUser));
    EXPECT_TRUE(store.contains("[Software\\Kelvo GmbH\\Fluvon 11\\Toolbars\\TFormTest]"));
    // The version appears as a hexadecimal dword in the text of the store, here the 2 of the
    // helper's window.
    EXPECT_TRUE(store.contains("\"FormVersion\"=dword:00000002"));
    // The helper's settings files, wherever below the folders they lie.
    int ini = 0;
    QDirIterator files(folders.Root(), {QStringLiteral("*.ini")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString name = files.next();
        ++ini;
        const QByteArray text = ReadWholeFile(name);
        // The option proves that this is the file the settings went to. Without that, the missing
        // FormVersion in the next line would prove little.
        EXPECT_TRUE(text.contains("ShowRecentItemsFirst")) << name.toStdString();
        EXPECT_FALSE(text.contains("FormVersion")) << name.toStdString();
    }
    // Exactly one file: with none the loop would check nothing and still pass.
    EXPECT_EQ(ini, 1);
}

TEST(TYRKdxBarManager, StoredLayoutHoldsUntranslatedCaptionsAndTranslationStartsFromThem) {
    TSettingsTestFolders folders;
    TTestWindow w(1);
    // Before the window's first translation.
    w.Manager->StoreOriginalCaptions();
    TTranslatorScope translator(cEnglish);
    w.Manager->TranslateCaptions();
    EXPECT_EQ(w.File->windowTitle(), QStringLiteral("File"));
    EXPECT_EQ(w.Manager->Categories(),
              (QStringList{QStringLiteral("File"), QStringLiteral("View")}));
    // Later calls keep the untranslated texts.
    w.Manager->StoreOriginalCaptions();
    EXPECT_EQ(w.Manager->OriginalBarCaptions(),
              (QStringList{QStringLiteral("Datei"), QStringLiteral("Ansicht")}));

    w.Manager->LoadFromFLUVONRegistry(cWindowKey, -1);
    // The German captions go into the store, yet the window shows the English ones again
    // afterwards.
    w.Manager->SaveToFLUVONRegistry();
    EXPECT_EQ(ReadStored().FileCaption, QStringLiteral("Datei"));
    EXPECT_EQ(w.File->windowTitle(), QStringLiteral("File"));

    // A language switch translates the untranslated texts, not "File".
    translator.Use(cFrench);
    // Starting from "File" would fail visibly: the French map has no such entry, and the title
    // would stay "File".
    w.Manager->TranslateCaptions();
    EXPECT_EQ(w.File->windowTitle(), QStringLiteral("Fichier"));
    EXPECT_EQ(w.View->windowTitle(), QStringLiteral("Affichage"));
    EXPECT_EQ(w.Manager->Categories(),
              (QStringList{QStringLiteral("Fichier"), QStringLiteral("Affichage")}));
    // Reset touches the bar captions only.
    w.Manager->ResetToOriginalCaptions();
    EXPECT_EQ(w.File->windowTitle(), QStringLiteral("Datei"));
    // The categories stay French, as they are not bar captions.
    EXPECT_EQ(w.Manager->Categories()[0], QStringLiteral("Fichier"));

    // A reopened window shows the stored captions, then the translated ones.
    TTestWindow again(1);
    again.File->setWindowTitle(QStringLiteral("anders"));
    // This window holds its own originals, so the "Datei" from the store does not win over
    // "anders".
    again.Manager->StoreOriginalCaptions();
    again.Manager->LoadFromFLUVONRegistry(cWindowKey, -1);
    EXPECT_EQ(again.File->windowTitle(), QStringLiteral("anders"));
    TTestWindow unstored(1);
    unstored.File->setWindowTitle(QStringLiteral("anders"));
    // Without kept originals the stored caption is taken over. It shows as "Datei", so loading by
    // itself does not translate it into French.
    unstored.Manager->LoadFromFLUVONRegistry(cWindowKey, -1);
    EXPECT_EQ(unstored.File->windowTitle(), QStringLiteral("Datei"));
}

TEST(TYRKdxBarManager, MenuStyleIsSetUnlessMinusOne) {
    TSettingsTestFolders folders;
    struct TCase {
        int32_t MenuStyle;
        TdxBarManagerStyle Expected;
    };
    // The style set beforehand survives -1 alone. The other numbers choose a style, so 3 gives
    // bmsXP and 9 ends as bmsFlat.
    for (const TCase& c : {TCase{-1, bmsOffice11}, TCase{0, bmsStandard}, TCase{3, bmsXP},
                           TCase{5, bmsUseLookAndFeel}, TCase{9, bmsFlat}}) {
        TTestWindow w;
        // As the form set it.
        w.Manager->SetStyle(bmsOffice11);
        w.Manager->LoadFromFLUVONRegistry(cWindowKey, c.MenuStyle);
        EXPECT_EQ(w.Manager->Style(), c.Expected) << c.MenuStyle;
    }
}

TEST(TYRKdxBarManager, RestoreDefaultReturnsToTheDesignedLayoutAndDeletesTheStoredOne) {
    TSettingsTestFolders folders;
    {
        TTestWindow w(3);
        w.Manager->LoadFromFLUVONRegistry(cWindowKey, -1);
        w.Rearrange();
        w.Manager->SaveToFLUVONRegistry();
    }
    TTestWindow w(3);
    w.Manager->LoadFromFLUVONRegistry(cWindowKey, -1);
    // Without a stored layout in effect, the return to the designed one would prove nothing.
    ASSERT_TRUE(w.Rearranged());
    w.Manager->RestoreDefault(cWindowKey);
    EXPECT_TRUE(w.AsDesigned());
    const TStored stored = ReadStored();
    // The key itself remains, emptied of version and caption.
    EXPECT_TRUE(stored.KeyExists);
    EXPECT_FALSE(stored.HasVersion);
    EXPECT_TRUE(stored.FileCaption.isEmpty());
}

TEST(TYRKdxBarManager, ResetFunctionsDeleteToolbarsOrTheWholeProgramKey) {
    TSettingsTestFolders folders;
    // Two windows, so that the reset has to clear more than the key of a single one.
    for (const QString& key : {QStringLiteral("TFormA"), QStringLiteral("TFormB")}) {
        TTestWindow w(1);
        w.Manager->LoadFromFLUVONRegistry(key, -1);
        w.Manager->SaveToFLUVONRegistry();
    }
    uRegisterOptions::RegWriteInt(QStringLiteral("General"), QStringLiteral("AutoSave"), 1);
    // Lies outside the program's own key and has to survive both resets.
    uRegisterOptions::RegCreateKey(QStringLiteral("Software\\Other"));

    // Takes the branch with the layouts and leaves the other settings of the program alone.
    YRKExtCtrls::RestoreDefaultToolBars();
    TRegistry registry(TRootKey::CurrentUser);
    registry.SetAccess(raRead);
    EXPECT_FALSE(registry.KeyExists(QStringLiteral("\\Software\\Kelvo GmbH\\Fluvon 11\\Toolbars")));
    EXPECT_TRUE(registry.KeyExists(QStringLiteral("\\Software\\Kelvo GmbH\\Fluvon 11\\General")));

    // Goes one level higher and removes the program's whole key, but neither the key above it nor
    // the other program's.
    YRKExtCtrls::RestoreResetUserSettings();
    EXPECT_FALSE(registry.KeyExists(QStringLiteral("\\Software\\Kelvo GmbH\\Fluvon 11")));
    EXPECT_TRUE(registry.KeyExists(QStringLiteral("\\Software\\Kelvo GmbH")));
    EXPECT_TRUE(registry.KeyExists(QStringLiteral("\\Software\\Other")));
}

TEST(TYRKdxBarManager, ProgramEndDeletesTheLayoutsWhenAsked) {
    TSettingsTestFolders folders;
    {
        TTestWindow w(1);
        w.Manager->LoadFromFLUVONRegistry(cWindowKey, -1);
        w.Manager->SaveToFLUVONRegistry();
    }
    // A setting next to the layouts, there to show that the end of the program deletes no more
    // than it was asked to.
    uRegisterOptions::RegWriteInt(QStringLiteral("General"), QStringLiteral("AutoSave"), 1);
    ASSERT_TRUE(ReadStored().KeyExists);
    // The deletion happens while the helper is ending, after its function has returned. RunHelper
    // waits for the process, so the store is read when that is over.
    EXPECT_EQ(RunHelper("BarManagerResetAtEnd", folders, {}), 0);
    const QByteArray store = ReadWholeFile(RegistryStore::StoreFileName(TRootKey::CurrentUser));
    EXPECT_FALSE(store.contains("Toolbars"));
    EXPECT_TRUE(store.contains("[Software\\Kelvo GmbH\\Fluvon 11\\General]"));
}

TEST(TYRKdxBarManager, CustomisingFormKeepsTheRecentItemsChoiceForAllWindows) {
    TSettingsTestFolders folders;
    // Both windows exist before the choice is made, so the second cannot have picked it up when it
    // was created.
    TTestWindow first;
    TTestWindow second;
    int shown = 0;
    int hidden = 0;
    first.Manager->OnShowCustomizingForm = [&](QObject* Sender) {
        EXPECT_EQ(Sender, first.Manager.get());
        ++shown;
    };
    first.Manager->OnHideCustomizingForm = [&](QObject*) { ++hidden; };

    first.Manager->DoShowCustomizingForm();
    EXPECT_FALSE(first.Manager->ShowRecentItemsFirst());
    // Every command without a description takes its text.
    const QList<QAction*> actions = first.File->actions();
    // The ampersand that marks the shortcut letter is left out of the description.
    EXPECT_EQ(actions[0]->whatsThis(), QStringLiteral("Neu"));
    first.Manager->SetShowRecentItemsFirst(true);
    // Closing the form is what stores the choice. Reading it with a default of -1 tells a missing
    // value from a stored 0.
    first.Manager->DoHideCustomizingForm();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(uRegisterOptions::RegReadInt(QStringLiteral("MainOptions"),
                                           QStringLiteral("ShowRecentItemsFirst"), -1),
              1);

    // Opening the form reads the stored choice again, and so the second window learns what was
    // chosen in the first.
    second.Manager->DoShowCustomizingForm();
    EXPECT_TRUE(second.Manager->ShowRecentItemsFirst());
    second.Manager->SetShowRecentItemsFirst(false);
    second.Manager->DoHideCustomizingForm();
    EXPECT_EQ(uRegisterOptions::RegReadInt(QStringLiteral("MainOptions"),
                                           QStringLiteral("ShowRecentItemsFirst"), -1),
              0);
    // A window opened later reads the choice as it loads its layout.
    TTestWindow third;
    // Set to the opposite first, so the false below can only come from loading.
    third.Manager->SetShowRecentItemsFirst(true);
    third.Manager->LoadFromFLUVONRegistry(cWindowKey, -1);
    EXPECT_FALSE(third.Manager->ShowRecentItemsFirst());
}

TEST(TYRKdxBarManager, ErrorsOfHandlersAndStoreAreNotPassedOn) {
    TSettingsTestFolders folders;
    TTranslatorScope translator(cEnglish);
    TTestWindow w(1);
    w.Manager->StoreOriginalCaptions();
    w.Manager->TranslateCaptions();
    w.Manager->OnShowCustomizingForm = [](QObject*) { throw Exception(QStringLiteral("x")); };
    w.Manager->OnBarAfterReset = [](TYRKdxBarManager*, QToolBar*) {
        throw Exception(QStringLiteral("x"));
    };
    EXPECT_NO_THROW(w.Manager->DoShowCustomizingForm());
    // A title that is neither the original nor its translation, so "View" shows that the reset
    // went back to the original and translated it, although the handler threw.
    w.View->setWindowTitle(QStringLiteral("geaendert"));
    EXPECT_NO_THROW(w.Manager->DoBarAfterReset(w.View));
    EXPECT_EQ(w.View->windowTitle(), QStringLiteral("View"));

    // Without a loaded layout there is no key to save to.
    TTestWindow never(1);
    // A manager that never loaded has no window key, so saving does nothing, and not even the
    // parent key appears in the store.
    EXPECT_NO_THROW(never.Manager->SaveToFLUVONRegistry());
    EXPECT_FALSE(
        ReadStored(QStringLiteral("\\Software\\Kelvo GmbH\\Fluvon 11\\Toolbars")).KeyExists);

    // A key store that cannot be written: nothing saved, captions translated again.
    WriteWholeFile(folders.Root() + QStringLiteral("/plain"), "x");
    // The settings folder now points to a plain file, and no folder or file can be created below
    // one, so the write has to fail.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folders.Root() + QStringLiteral("/plain")));
    w.Manager->LoadFromFLUVONRegistry(cWindowKey, -1);
    EXPECT_NO_THROW(w.Manager->SaveToFLUVONRegistry());
    // Saving works with the untranslated captions, as the stored "Datei" in the caption test
    // shows. The failure must not leave them on screen.
    EXPECT_EQ(w.File->windowTitle(), QStringLiteral("File"));
}

} // namespace YRKExtCtrlsBarManagerTest
