// Runs the frame in the test's own process with the fake main window, in
// settings folders and a runtime folder of the test's own.
#pragma once

#include "tests/base/settings/SettingsTestFolders.h"
#include "tests/editors/frame/FakeDbEditor.h"

#include "core/windows/uCheckActiveXs.h"
#include "editors/frame/UDbEditorFrame.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Swaps process-wide state (the runtime folder variable, the two check factories, the message box
// hook) for the length of one test. SetUp saves the variable and the factories before replacing
// them, and TearDown puts them back, so a test may install its own without cleaning up.
class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRuntime.isValid());
        fOldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(fRuntime.path()));
        // The fake's log, snapshots and behaviour are static and would otherwise carry over from
        // the test before.
        TFormFakeDbEditor::Reset();
        fSavedIE4 = uCheckActiveXs::CheckIE4Factory();
        fSavedKeyHelp = uCheckActiveXs::CheckKeyHelpFactory();
        // Each check writes down that it ran and what the start showed then.
        uCheckActiveXs::CheckIE4Factory() = [this] {
            TFormFakeDbEditor::Log << QStringLiteral("check-ie4");
            // Only this check takes the snapshot, because it runs first, before the progress and
            // about windows exist.
            AtCheck = TStartState::Now();
            return fSavedIE4();
        };
        uCheckActiveXs::CheckKeyHelpFactory() = [this] {
            TFormFakeDbEditor::Log << QStringLiteral("check-keyhelp");
            return fSavedKeyHelp();
        };
        ASSERT_TRUE(QDir(fFolders.Root()).mkpath(QStringLiteral("db/d")));
        ASSERT_TRUE(QDir(fFolders.Root()).mkpath(QStringLiteral("db/i")));
    }
    void TearDown() override {
        uCheckActiveXs::CheckIE4Factory() = fSavedIE4;
        uCheckActiveXs::CheckKeyHelpFactory() = fSavedKeyHelp;
        // A hook set by a test refers to locals of that test, so it must not outlive it.
        YRKComCtrls::SetMessageDlgHook(nullptr);
        qputenv("XDG_RUNTIME_DIR", fOldRuntime);
    }

    // Two database folders of the test.
    QString D() const { return fFolders.Root() + QStringLiteral("/db/d"); }
    QString I() const { return fFolders.Root() + QStringLiteral("/db/i"); }

    // Returns the exit code of the start. The executable path goes in front because the parameters
    // are read from the second item on, as in argv.
    static int RunFrame(const char* Program, const QStringList& Parameters) {
        const QString name = QString::fromLatin1(Program);
        return UDbEditorFrame::Run(
            *qApp, UDbEditorFrame::Program(name), [name] { return new TFormFakeDbEditor(name); },
            QStringList{QCoreApplication::applicationFilePath()} + Parameters);
    }

    TStartState AtCheck;
    uCheckActiveXs::TCheckWindowFactory fSavedIE4;
    uCheckActiveXs::TCheckWindowFactory fSavedKeyHelp;
    TSettingsTestFolders fFolders;
    QTemporaryDir fRuntime;
    QByteArray fOldRuntime;
};
