// A resistance entered in the resistance editor as a person does, on a real
// X display and a copy of the shipped databases, with the program's
// languages as it starts them (no dictionary): a new group and a type with
// its zeta value typed into the dialogs, saved, and found again after a
// restart; closing after the save asks nothing.
#include "editors/ResistanceDbEditor/fResExplorer.h"
#include "base/controls/NumEdit.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "core/database/cdsZeta.h"
#include "core/database/uCDSFuncs.h"
#include "core/windows/dmLanguage.h"
#include "editors/ResistanceDbEditor/fNewResNames.h"
#include "tests/PersonInput.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ResistanceEntryInUseTest {

namespace {

using WindowOnScreenChecks::WaitFor;

// Takes the place of the modal run of a dialog: a command of the window that opens one gets its
// result from the handler the test has set. Without a handler the dialog counts as cancelled, so
// no command waits for input.
class TResistanceEntryWindow : public TFormResExplorer {
public:
    std::function<int(QDialog&)> OnDialog;
    int ExecuteDialog(QDialog& Dialog) override {
        return OnDialog ? OnDialog(Dialog) : int(QDialog::Rejected);
    }
};

// Target must end with a slash, as the file names are appended to it directly. Files of the top
// folder alone are copied, and the first one that fails ends the copy with false. QFile::copy does
// not overwrite, so the target has to be free of files with these names.
bool CopyShippedDatabases(const QString& Target) {
    const QDir shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/Data"));
    if (!shipped.exists(QStringLiteral("ZetaValue.CDS"))) return false;
    QDir().mkpath(Target);
    for (const QString& name : shipped.entryList(QDir::Files))
        if (!QFile::copy(shipped.filePath(name), Target + name)) return false;
    return true;
}

// Shows the dialog, types into its fields as a person does and presses OK.
int TypeAndConfirm(QDialog& Dialog, const QString& English, const QString& Zeta,
                   const QString& Picture) {
    // The group and the type dialog are both handled as TFormNewResName, which holds the name
    // fields and the OK button.
    auto& names = static_cast<TFormNewResName&>(Dialog);
    Dialog.show();
    Dialog.activateWindow();
    EXPECT_TRUE(TestWait::Active(&Dialog));
    // Every language of the database has its row.
    EXPECT_GE(names.StringGrid1->rowCount(), 2);
    EXPECT_TRUE(PersonInput::TypeInto(names.EditEnglish, English));
    // A zeta text may be given for the type dialog alone: the cast below would be wrong for a
    // group dialog, which is why the group passes an empty string.
    if (!Zeta.isEmpty()) {
        auto& type = static_cast<TFormNewResType&>(Dialog);
        EXPECT_TRUE(PersonInput::TypeInto(type.EditZeta, Zeta));
        // Tab leaves the number field, so the typed value is taken through a change of focus
        // before OK is clicked.
        PersonInput::Key(QStringLiteral("Tab"));
    }
    PersonInput::Settle();
    EXPECT_TRUE(Dialog.grab().save(XvfbDisplay::ArtefactFolder() + u'/' + Picture));
    // The result is reset first, so that Accepted afterwards can come from this click alone. A
    // dialog that refuses its input stays open; the wait then runs out and reject() closes it, and
    // the command sees a cancel.
    Dialog.setResult(QDialog::Rejected);
    PersonInput::Click(names.ButtonOK, names.ButtonOK->rect().center());
    PersonInput::Settle();
    WaitFor([&Dialog] { return !Dialog.isVisible(); });
    if (Dialog.result() == QDialog::Accepted) return QDialog::Accepted;
    Dialog.reject();
    return QDialog::Rejected;
}

// Reads through a clone opened with true, which leaves out the filters of the table, so names of
// languages that are not shown are found too.
QStringList NamesOfLanguage(TClientDataSet* Table, const char* Field, int Language) {
    QStringList names;
    TClientDataSet all;
    all.CloneCursor(Table, true);
    for (all.First(); !all.Eof(); all.Next())
        if (all.FieldByName(QStringLiteral("LanguageId"))->AsInteger() == Language)
            names << all.FieldByName(QString::fromLatin1(Field))->AsString();
    return names;
}

TEST(ResistanceEntryInUse, OnDisplayAGroupAndATypeAreStoredInEveryLanguageAndFoundAfterARestart) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (!PersonInput::Unavailable().isEmpty()) GTEST_SKIP() << PersonInput::Unavailable().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/db/");
    ASSERT_TRUE(CopyShippedDatabases(folder)) << "the shipped databases are not built";
    QStringList messages;
    YRKComCtrls::SetMessageDlgHook([&messages](YRKComCtrls::TMessageDlgContent& Content) {
        messages << Content.Text;
        // Questions are answered with Yes where that is the default button and with OK otherwise,
        // and each text is kept. The list must still be empty at the end, so an unexpected
        // question fails the test instead of blocking it.
        return TModalResult(Content.DefaultButton == mbYes ? mrYes : mrOk);
    });
    YRKProcs::SetMessageHook(
        [&messages](const QString& Text, YRKProcs::TProcsMessageType) { messages << Text; });
    // The program's languages as the frame makes them: no dictionary.
    std::unique_ptr<TDataModuleLanguages> languages;
    // Made here if the process has none yet. It is declared before the window and therefore
    // outlives it.
    if (!dmLanguage::DataModuleLanguages()) languages = std::make_unique<TDataModuleLanguages>();
    {
        TResistanceEntryWindow window;
        window.Initialize(folder, false);
        window.show();
        ASSERT_TRUE(WaitFor([&window] {
            return window.windowHandle() && window.windowHandle()->isExposed();
        }));
        window.OnDialog = [](QDialog& D) {
            return TypeAndConfirm(D, QStringLiteral("Test bend"), QString(),
                                  QStringLiteral("ResistanceEntry-group.png"));
        };
        window.ActionNewGroupExecute();
        window.OnDialog = [](QDialog& D) {
            // Typed with a decimal comma; the stored number must be 0.75.
            return TypeAndConfirm(D, QStringLiteral("Test 90 deg"), QStringLiteral("0,75"),
                                  QStringLiteral("ResistanceEntry-type.png"));
        };
        window.ActionNewTypeExecute();
        EXPECT_TRUE(window.grab().save(XvfbDisplay::ArtefactFolder() +
                                       QStringLiteral("/ResistanceEntry-window.png")));
        EXPECT_TRUE(window.ActionSave->isEnabled());
        window.ActionSave->trigger();
        EXPECT_FALSE(window.DBChanged());
        // Closing after the save asks nothing.
        const qsizetype asked = messages.size();
        EXPECT_TRUE(window.close());
        EXPECT_EQ(messages.size(), asked);
    }
    EXPECT_EQ(messages, QStringList());

    // A restart: the folder read anew.
    TDataModuleZeta* shown = cdsZeta::DataModuleZeta();
    // The data module behind the window gives the folder free before a second one loads it. The
    // second reads the files itself, so the checks below see what was saved and not what is still
    // in memory.
    shown->Unlock();
    TDataModuleZeta again;
    again.SetUseMasterSources(false);
    QString path = folder;
    bool readOnly = false;
    ASSERT_TRUE(again.LoadResistanceDatabase(path, readOnly, true, false, false));
    // The names were typed in English alone, yet German (2) must carry them as well as English
    // (3).
    for (const int language : {2, 3}) {
        EXPECT_TRUE(NamesOfLanguage(again.ZgName, "ZetaGroupName", language)
                        .contains(QStringLiteral("Test bend")))
            << language;
        EXPECT_TRUE(NamesOfLanguage(again.ZvName, "ZetaValueName", language)
                        .contains(QStringLiteral("Test 90 deg")))
            << language;
    }
    TClientDataSet values;
    values.CloneCursor(again.ZetaValue, true);
    bool found = false;
    // The loop goes on after a hit, so each row of this name is checked; found turns a missing row
    // into a failure.
    for (values.First(); !values.Eof(); values.Next())
        if (values.FieldByName(QStringLiteral("ZetaName"))->AsString() == u"Test 90 deg") {
            found = true;
            EXPECT_NEAR(values.FieldByName(QStringLiteral("ZetaValue"))->AsFloat(), 0.75, 1e-12);
            // U marks a record of the user, as the type was entered outside the maker mode.
            EXPECT_EQ(values.FieldByName(QStringLiteral("Flag"))->AsString(), QStringLiteral("U"));
        }
    EXPECT_TRUE(found);
    again.Unlock();
    YRKComCtrls::SetMessageDlgHook(nullptr);
    YRKProcs::SetMessageHook(nullptr);
}

} // namespace

} // namespace ResistanceEntryInUseTest
