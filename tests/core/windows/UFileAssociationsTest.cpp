// The calculation file associations of the desktop, in folders of the
// test's own: which extensions open with this release, taking and giving
// back a type from another program, the MIME package and the desktop entry
// the desktop's own query finds, missing rights and the command line.
#include "core/windows/UFileAssociations.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/dmLanguage.h"
#include "tests/core/windows/LanguageTestDictionary.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/settings/uRegisterOptions.h"
#include "base/units/CalcTypes.h"
#include "tests/TestWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Document classes of two kinds, and private data and configuration folders.
class FileAssociations : public ::testing::Test {
protected:
    // Both infos carry a name but no factory: the tests need the two kinds to be registered, not
    // documents to be created. The registrations point to the infos, which are therefore declared
    // first, so that they are built earlier and destroyed later.
    FileAssociations()
        : fValves{CalcTypes::CalcSCMName(ckControlValves), nullptr, {}},
          fSafety{CalcTypes::CalcSCMName(ckSafetyValves), nullptr, {}}, fValvesReg(&fValves),
          fSafetyReg(&fSafety) {}
    void SetUp() override {
        // Keeps the old values before anything is changed. qgetenv gives a null array for a
        // variable that isn't set, which TearDown uses to tell "not set" from "empty".
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            fOld.append({name, qgetenv(name)});
        qputenv("XDG_DATA_HOME", QFile::encodeName(fDir.filePath(QStringLiteral("data"))));
        // The program's own settings move with the desktop's configuration.
        fConfig = fDir.filePath(QStringLiteral("config"));
        // WriteMimeApps opens its file directly in this folder, and QFile makes no folders. The
        // data folder is not made here, so writing the entries has to create it.
        QDir().mkpath(fConfig);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(fConfig));
        fMimeApps = fConfig + QStringLiteral("/mimeapps.list");
    }
    // Runs even when an ASSERT ended the test early, so the changed folders don't leak into other
    // tests. A variable that was not set is removed again, since an empty value would not be the
    // same state.
    void TearDown() override {
        for (const auto& [name, value] : fOld)
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
    }
    // Opening with WriteOnly alone truncates, so each call replaces the whole file, whatever the
    // program wrote to it before.
    void WriteMimeApps(const QByteArray& Text) {
        QFile file(fMimeApps);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Text);
    }
    QString MimeApps() {
        QFile file(fMimeApps);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Looks for the kind in Tag, so the tests don't depend on the order of the list or on which
    // other kinds are registered. Gives -1 if the kind isn't there.
    static int IndexOfKind(TFileExtAssociations& A, TECalcKind Kind) {
        for (int i = 0; i < A.FQFileExt().Count(); ++i)
            if (A.FQFileExt().GetItems(i)->Tag == int32_t(Kind)) return i;
        return -1;
    }
    // Null if the kind isn't listed. The tests look the item up again after each ReadFileExt
    // instead of keeping the pointer across it.
    static TFileExtList* Item(TFileExtAssociations& A, TECalcKind Kind) {
        const int i = IndexOfKind(A, Kind);
        return i < 0 ? nullptr : A.FQFileExt().GetItems(i);
    }

    QTemporaryDir fDir;
    QString fConfig;
    QString fMimeApps;
    // The names are kept as plain pointers, which is enough because they point to string literals.
    QList<std::pair<const char*, QByteArray>> fOld;
    TClassInfo fValves;
    TClassInfo fSafety;
    TClassRegistration fValvesReg;
    TClassRegistration fSafetyReg;
};

TEST_F(FileAssociations, AnOlderReleaseCountsAsFreeButNotAsAssociated) {
    // The safety valves belong to an entry of release 10, while this program writes entries
    // beginning with "Fluvon11.". The control valves have no default at all.
    WriteMimeApps("[Default Applications]\n"
                  "application/x-fluvon-safetyvalves=Fluvon10.SafetyValves.desktop;\n");
    {
        TFileExtAssociations a;
        a.SetProgramName(QStringLiteral("/opt/fluvon/bin/COMFluvon"));
        ASSERT_NE(Item(a, ckSafetyValves), nullptr);
        ASSERT_NE(Item(a, ckControlValves), nullptr);
        // The first string of an item is the extension in lower case, without a dot.
        EXPECT_EQ(Item(a, ckSafetyValves)->Strings(0), CalcTypes::CalcFileExt(ckSafetyValves).toLower());
        EXPECT_FALSE(Item(a, ckSafetyValves)->Checked);
        EXPECT_FALSE(Item(a, ckControlValves)->Checked);
        a.SelectAllFreeExtensions();
        EXPECT_TRUE(Item(a, ckSafetyValves)->Checked);
        // A type without any default is free too.
        EXPECT_TRUE(Item(a, ckControlValves)->Checked);
        // Nothing was written in between, so reading again drops the selection and brings back the
        // state of the desktop, in which the entry of release 10 doesn't count as ours.
        a.ReadFileExt();
        EXPECT_FALSE(Item(a, ckSafetyValves)->Checked);
    }
}

TEST_F(FileAssociations, TakingAndGivingBackATypeOfAnotherProgram) {
    // Both types belong to other programs. The safety valves also have an added association
    // besides their default, so the test can tell the two sections apart.
    WriteMimeApps("[Default Applications]\n"
                  "application/x-fluvon-controlvalves=other.desktop;\n"
                  "application/x-fluvon-safetyvalves=viewer.desktop;\n"
                  "[Added Associations]\n"
                  "application/x-fluvon-safetyvalves=mine.desktop;\n");
    {
        TFileExtAssociations a;
        a.SetProgramName(QStringLiteral("COMFluvon"));
        EXPECT_TRUE(a.CanModifyFileExtensions());
        const QString ext = CalcTypes::CalcFileExt(ckControlValves).toLower();
        // One type is to be taken and the other left unchecked. Unchecked means "not ours" and
        // must not remove the default of another program.
        Item(a, ckControlValves)->Checked = true;
        Item(a, ckSafetyValves)->Checked = false;
        EXPECT_TRUE(a.WriteFileExt());
        EXPECT_EQ(TFileExtAssociations::DefaultApplication(QStringLiteral("application/x-fluvon-controlvalves")),
                  QStringLiteral("Fluvon11.ControlValves.desktop"));
        // The displaced owner is remembered in the program's settings under the extension, as the
        // value "FQAlt". Without it the type could not be given back later.
        EXPECT_EQ(uRegisterOptions::RegReadStr(QStringLiteral("FileAssociations\\.") + ext,
                                               QStringLiteral("FQAlt"), QString()),
                  QStringLiteral("other.desktop"));
        // Another program's type stays; only the user's own addition goes.
        EXPECT_EQ(TFileExtAssociations::DefaultApplication(QStringLiteral("application/x-fluvon-safetyvalves")),
                  QStringLiteral("viewer.desktop"));
        EXPECT_FALSE(MimeApps().contains(QStringLiteral("mine.desktop"))) << MimeApps().toStdString();
        a.ReadFileExt();
        EXPECT_TRUE(Item(a, ckControlValves)->Checked);
        // Released: the previous owner comes back and "FQAlt" goes.
        Item(a, ckControlValves)->Checked = false;
        EXPECT_TRUE(a.WriteFileExt());
        EXPECT_EQ(TFileExtAssociations::DefaultApplication(QStringLiteral("application/x-fluvon-controlvalves")),
                  QStringLiteral("other.desktop"));
        // The fallback differs from the empty string used above, so a value that was emptied
        // instead of deleted would be noticed.
        EXPECT_EQ(uRegisterOptions::RegReadStr(QStringLiteral("FileAssociations\\.") + ext,
                                               QStringLiteral("FQAlt"), QStringLiteral("none")),
                  QStringLiteral("none"));
        // Taken without a previous owner and released: no default remains.
        WriteMimeApps("");
        // The file was just emptied, so there is no previous owner to remember, and "FQAlt" was
        // deleted by the release before. "other.desktop" therefore can't come back from the first
        // round.
        Item(a, ckControlValves)->Checked = true;
        EXPECT_TRUE(a.WriteFileExt());
        Item(a, ckControlValves)->Checked = false;
        EXPECT_TRUE(a.WriteFileExt());
        EXPECT_EQ(TFileExtAssociations::DefaultApplication(QStringLiteral("application/x-fluvon-controlvalves")),
                  QString());
    }
}

TEST_F(FileAssociations, TheDesktopsQueryNamesOurEntryWithItsOpenAndPrintCommands) {
    {
        // The object is gone before the files are read, so what follows checks the state on disk
        // alone.
        TFileExtAssociations a;
        a.SetProgramName(QStringLiteral("COMFluvon"));
        a.FQFileExt().CheckAll();
        ASSERT_TRUE(a.WriteFileExt());
    }
    const QString desktop = fDir.filePath(QStringLiteral("data/applications/Fluvon11.ControlValves.desktop"));
    QFile entry(desktop);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    // The plain name "COMFluvon" is resolved against the folder of the running program, so the
    // desktop doesn't depend on the search path to find it.
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("COMFluvon"));
    // The line break right after %f belongs to the check: the open command takes just the file,
    // while the print command in the next line has "/p" before it.
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"") + program + QStringLiteral("\" %f\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"") + program + QStringLiteral("\" /p %f"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("MimeType=application/x-fluvon-controlvalves;")));
    // The package file has its name in lower case, while the desktop entry keeps the capitals of
    // "Fluvon11.ControlValves".
    QFile package(fDir.filePath(QStringLiteral("data/mime/packages/fluvon11.controlvalves.xml")));
    ASSERT_TRUE(package.open(QIODevice::ReadOnly));
    EXPECT_TRUE(package.readAll().contains(
        "<glob pattern=\"*." + CalcTypes::CalcFileExt(ckControlValves).toLower().toUtf8() + "\"/>"));
    // The entry follows the desktop-entry rules.
    if (const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        !validate.isEmpty()) {
        QProcess check;
        // With both channels merged, readAll also returns what the tool writes to its error
        // output. The test wants no output at all, so a mere warning fails it even if the exit
        // code is 0.
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(validate, {desktop});
        ASSERT_TRUE(check.waitForFinished(TestWait::Deadline()));
        EXPECT_EQ(check.exitCode(), 0);
        EXPECT_EQ(check.readAll(), QByteArray());
    }
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // The checks up to here have already run and count; only the query itself is skipped without
    // the tool.
    if (xdgMime.isEmpty()) GTEST_SKIP() << "xdg-mime (package xdg-utils) is not installed";
    QProcess query;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), fConfig);
    env.insert(QStringLiteral("XDG_DATA_HOME"), fDir.filePath(QStringLiteral("data")));
    // With this value xdg-mime uses its generic lookup in the folders set above and doesn't pass
    // the question on to the tools of a running desktop.
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("X-Generic"));
    query.setProcessEnvironment(env);
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                          QStringLiteral("application/x-fluvon-controlvalves")});
    ASSERT_TRUE(query.waitForFinished(TestWait::Deadline()));
    // The tool ends its answer with a line break, which trimmed removes.
    EXPECT_EQ(QString::fromUtf8(query.readAllStandardOutput()).trimmed(),
              QStringLiteral("Fluvon11.ControlValves.desktop"));
}

// A program name with characters the desktop entry reserves still starts
// that very program: quoted, escaped, and a percent sign no field code.
TEST_F(FileAssociations, ReservedCharactersOfTheProgramAreEscapedInTheCommands) {
    {
        TFileExtAssociations a;
        // Only the file name of this path is used: the commands expected below have the program's
        // own folder in place of "/elsewhere".
        a.SetProgramName(QStringLiteral("/elsewhere/Flu von%f$\"x"));
        a.FQFileExt().CheckAll();
        ASSERT_TRUE(a.WriteFileExt());
    }
    QFile entry(fDir.filePath(QStringLiteral("data/applications/Fluvon11.ControlValves.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    // The space needs nothing more than the quotes. The percent sign is doubled, so "%f" becomes
    // "%%f" and isn't replaced by a file name. The dollar and quote signs first get a backslash
    // for the quoted argument, which is then doubled because the entry's string values have
    // escapes of their own: $ becomes \\$.
    const QString quoted = u'"' + QCoreApplication::applicationDirPath() +
                           QStringLiteral(R"(/Flu von%%f\\$\\"x")");
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=") + quoted + QStringLiteral(" %f\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=") + quoted + QStringLiteral(" /p %f"))) << text.toStdString();
}

TEST_F(FileAssociations, WithoutWritableFoldersNothingIsWrittenAndTheCommandLineWarns) {
    // A file where the data folder should be: no folder can be made below it,
    // whoever runs the test.
    const QString blocked = fDir.filePath(QStringLiteral("blocked"));
    {
        QFile file(blocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Replaces the folder from SetUp for this test. TearDown still restores the right value,
    // because it was kept before SetUp changed it.
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocked + QStringLiteral("/data")));
    {
        TFileExtAssociations a;
        int changes = 0;
        // The handler is added before SetProgramName, so it also sees the changes that call sets
        // off. It calls ReadFileExt, which can raise the same event, so without the early return
        // the two would call each other without end.
        a.CanModifyFileExtensionsChange.push_back([&] {
            ++changes;
            a.ReadFileExt(); // a second reading from the handler returns at once
        });
        a.SetProgramName(QStringLiteral("COMFluvon"));
        EXPECT_FALSE(a.CanModifyFileExtensions());
        EXPECT_GE(changes, 2);
        EXPECT_FALSE(a.WriteFileExt());
        // The configuration folder is writable, yet mimeapps.list must not appear: a default
        // naming an entry that could not be written would lead nowhere.
        EXPECT_FALSE(QFile::exists(fMimeApps));
        QStringList boxes;
        YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& c) {
            boxes << c.Text;
            return mrOk;
        });
        // True means that the switch was recognised, not that the types were registered; the
        // failure is reported by the box alone.
        EXPECT_TRUE(UFileAssociations::RegisterExtensions({QStringLiteral("/Connect:All")}));
        // The hook captures the local list by reference, so it has to be removed before that list
        // goes out of scope.
        YRKComCtrls::SetMessageDlgHook(nullptr);
        EXPECT_EQ(boxes, QStringList(QStringLiteral("No permission to modify file extensions.")));
    }
}

TEST_F(FileAssociations, TheCommandLineAcceptsAnyLetterCaseAndNothingElse) {
    // Set to true, so the test can see that rejected command lines leave the question alone and an
    // accepted one turns it off.
    uRegisterOptions::RegWriteBool(QStringLiteral("General"), QStringLiteral("AskForFileAssociationsP"), true);
    {
        // Three rejected forms: an unknown word after the colon, the right switch in second place,
        // and no argument at all.
        EXPECT_FALSE(UFileAssociations::RegisterExtensions({QStringLiteral("/Connect:Some")}));
        EXPECT_FALSE(UFileAssociations::RegisterExtensions({QStringLiteral("x"), QStringLiteral("/Connect:All")}));
        EXPECT_FALSE(UFileAssociations::RegisterExtensions(QStringList()));
        // The fallback is the opposite of the expected value, here and below, so a missing setting
        // can't pass for the right one.
        EXPECT_TRUE(uRegisterOptions::RegReadBool(QStringLiteral("General"),
                                                  QStringLiteral("AskForFileAssociationsP"), false));
        EXPECT_FALSE(QFile::exists(fMimeApps));
        // There is no mimeapps.list yet, so both types are free and get taken. The lower case
        // spelling works like "/Connect:All" above.
        EXPECT_TRUE(UFileAssociations::RegisterExtensions({QStringLiteral("/connect:free")}));
        EXPECT_FALSE(uRegisterOptions::RegReadBool(QStringLiteral("General"),
                                                   QStringLiteral("AskForFileAssociationsP"), true));
        EXPECT_TRUE(MimeApps().contains(QStringLiteral("application/x-fluvon-controlvalves=Fluvon11.ControlValves.desktop;")))
            << MimeApps().toStdString();
    }
}

} // namespace

namespace {

TEST_F(FileAssociations, TheOptionsKeepTheListForTheRunningProgram) {
    TMainOptions options;
    TFileExtCatList& list = options.FQFileExt();
    // The addresses are compared: both ways must lead to one list, or a selection made in the
    // options would not be the one that gets written.
    EXPECT_EQ(&list, &options.FileExtAssociations().FQFileExt());
    EXPECT_EQ(options.FileExtAssociations().ProgramName(), QCoreApplication::applicationFilePath());
    // A lower bound, so further registered kinds don't break the test.
    ASSERT_GE(list.Count(), 2);
    bool valves = false;
    for (int i = 0; i < list.Count(); ++i)
        valves = valves || list.GetItems(i)->Tag == int32_t(ckControlValves);
    EXPECT_TRUE(valves);
}

// The captions of the list follow the program language: a list read before
// the change is read again, in every options object alive.
TEST_F(FileAssociations, TheListIsReadAgainAfterTheLanguageChanged) {
    LanguageTest::TDictionary language;
    // Open can fail with fatal assertions of its own, which would end only that function; the
    // macro ends this test as well. The dictionary has a German text for ControlValve that differs
    // from the built-in "Stellventil".
    ASSERT_NO_FATAL_FAILURE(language.Open("FLUVON-MLD\t1\n"
                                          "LANG\tsrc\tOriginal\tOriginal\n"
                                          "LANG\tde\tGerman\tDeutsch\n"
                                          "TEXT\tControlValve\t\tRegelventil\n"));
    // Closes the dictionary on an early exit too. The guard is declared before the languages and
    // the options, so it runs after they are destroyed.
    auto close = qScopeGuard([&] { language.Close(); });
    TDataModuleLanguages languages;
    language.Dict()->SetLanguage(tYRKDictionary::cNoLanguage);
    TMainOptions first;
    TMainOptions second;
    // Asks for the list anew at each call, since that is where a list that is out of date gets
    // read again. "(none)" tells a missing kind from a wrong caption.
    const auto caption = [](TMainOptions& Options) {
        for (int i = 0; i < Options.FQFileExt().Count(); ++i)
            if (Options.FQFileExt().GetItems(i)->Tag == int32_t(ckControlValves))
                return Options.FQFileExt().GetItems(i)->Caption;
        return QStringLiteral("(none)");
    };
    // These calls also make both objects read their lists before the language changes, so that
    // there is an old caption to replace.
    EXPECT_EQ(caption(first), QStringLiteral("Stellventil"));
    EXPECT_EQ(caption(second), QStringLiteral("Stellventil"));
    language.Dict()->SetLanguage(language.Dict()->IndexOfLanguage(QStringLiteral("de")));
    EXPECT_EQ(caption(first), QStringLiteral("Regelventil"));
    EXPECT_EQ(caption(second), QStringLiteral("Regelventil"));
    // An object whose list was never read reads it when asked, in the language of then.
    TMainOptions later;
    // "later" was made while German was set but not asked until now, so the original caption shows
    // that creating the object doesn't read the list. "first" has to follow the change back as
    // well.
    language.Dict()->SetLanguage(tYRKDictionary::cNoLanguage);
    EXPECT_EQ(caption(later), QStringLiteral("Stellventil"));
    EXPECT_EQ(caption(first), QStringLiteral("Stellventil"));
}

} // namespace
