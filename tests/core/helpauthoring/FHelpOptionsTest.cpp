// The help options dialog and its list frame: the fixed editors, what
// confirming keeps, the day field, and the moves the state list offers.
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHelpOptions.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"
#include "core/helpauthoring/FHelpEditorDialogs.h"
#include "core/helpauthoring/FHelpOptions.h"
#include "core/helpauthoring/FrSingleList.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FHelpOptionsTest {

namespace {

QStringList ComboItems(const QComboBox& ACombo) {
    QStringList items;
    for (int i = 0; i < ACombo.count(); ++i)
        items << ACombo.itemText(i);
    return items;
}

// Test texts are written with a point and compared in the current format: with a comma as
// separator, "2.5" becomes "2,5".
QString Decimal(const char* AText) {
    return QString::fromLatin1(AText).replace(u'.', Rtl::FormatSettings().DecimalSeparator);
}

// Answers the next input dialog with AText, or cancels it.
void AnswerInput(const QString& AText, bool AOk, QString* ACaption = nullptr,
                 QString* APreset = nullptr, bool* AOkEnabled = nullptr) {
    // The zero timer fires inside the event loop of the modal dialog, so AnswerInput must be
    // called before the action that opens it. The pointers are captured by value, and what they
    // point to must live until the dialog has closed.
    QTimer::singleShot(0, [=] {
        auto* form = qobject_cast<TFormInput*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        // Caption and preset are read before the answer overwrites the edit field.
        if (ACaption) *ACaption = form->windowTitle();
        if (APreset) *APreset = form->Edit()->text();
        form->Edit()->setText(AText);
        // The state of OK is read after the text is set, since it depends on the text. With OK
        // disabled the next line clicks Cancel instead, because a click on a disabled button does
        // nothing and the dialog would stay open.
        if (AOkEnabled) *AOkEnabled = form->ButtonOK->isEnabled();
        (AOk && form->ButtonOK->isEnabled() ? form->ButtonOK : form->ButtonCancel)->click();
    });
}

} // namespace

TEST(HelpOptions, TheFixedEditorsLeadAndOnlyTheUsersOwnAreKept) {
    // Declared first and so destroyed last, which keeps the test folders in place while the
    // options and the form exist.
    TSettingsTestFolders settings;
    THelpOptions options;
    TStringList own;
    own.Add(QStringLiteral("/usr/bin/bluefish"));
    own.Add(QStringLiteral("/opt/edit/kompozer"));
    options.SetHTMLEditors(&own);
    options.SetHTMLEditor(QStringLiteral("/opt/edit/kompozer"));
    options.SetFileChangeMarker(2.5);

    TFormHelpOptions form;
    form.SetOptions(options);
    const QStringList fixed{QStringLiteral("Default Editor"), QStringLiteral("Expression"),
                            QStringLiteral("Frontpage"), QStringLiteral("Homesite")};
    EXPECT_EQ(TFormHelpOptions::FixedEditors(), fixed);
    // The stored "Default Editor" is shown in German.
    const QStringList shown{QStringLiteral("Standard-Editor"), QStringLiteral("Expression"),
                            QStringLiteral("Frontpage"), QStringLiteral("Homesite")};
    // The fixed editors take the indexes 0 to 3 and the user's own follow, here at 4 and 5.
    EXPECT_EQ(ComboItems(*form.ComboBoxEditor), shown + own.ToQStringList());
    EXPECT_EQ(form.ComboBoxEditor->currentText(), QStringLiteral("/opt/edit/kompozer"));
    EXPECT_EQ(form.EditDays->text(), Decimal("2.5"));

    THelpOptions& result = form.GetOptions();
    // The combo box now holds six entries, but only the two added by the user may come back;
    // otherwise the fixed ones would pile up with each confirmation.
    EXPECT_EQ(result.HTMLEditors()->ToQStringList(), own.ToQStringList());
    EXPECT_EQ(result.HTMLEditor(), QStringLiteral("/opt/edit/kompozer"));
    EXPECT_DOUBLE_EQ(result.FileChangeMarker(), 2.5);
    EXPECT_EQ(result.EditStates()->ToQStringList(), options.EditStates()->ToQStringList());
    EXPECT_EQ(result.NoteFont(), options.NoteFont());
    EXPECT_EQ(result.NoteBgColor(), options.NoteBgColor());
    EXPECT_NE(&result, &options) << "the dialog edits its own copy";

    // A fixed editor may be chosen, but is never stored among the user's.
    form.ComboBoxEditor->setCurrentIndex(1);
    EXPECT_EQ(form.GetOptions().HTMLEditor(), QStringLiteral("Expression"));
    EXPECT_EQ(form.GetOptions().HTMLEditors()->ToQStringList(), own.ToQStringList());
    // The default editor, chosen or typed as shown, is stored by its own name
    // and shown again as chosen.
    form.ComboBoxEditor->setCurrentIndex(0);
    EXPECT_EQ(form.GetOptions().HTMLEditor(), QStringLiteral("Default Editor"));
    // Typed in small letters, the shown name must still be recognised as the default editor and
    // not be taken for a new editor of the user.
    form.ComboBoxEditor->setEditText(QStringLiteral("standard-editor"));
    EXPECT_EQ(form.GetOptions().HTMLEditor(), QStringLiteral("Default Editor"));
    // The reference from GetOptions goes straight back into SetOptions, so SetOptions must also
    // work when it is given the object the dialog handed out.
    form.SetOptions(form.GetOptions());
    EXPECT_EQ(form.ComboBoxEditor->currentIndex(), 0);
    EXPECT_EQ(form.GetOptions().HTMLEditors()->ToQStringList(), own.ToQStringList());
}

TEST(HelpOptions, TheDayFieldShowsUpToThreeDecimalsAndRefusesNoNumber) {
    TSettingsTestFolders settings;
    // At least one and at most three decimals are shown: 10 becomes "10.0", 2.125 stays whole and
    // 0.12345 is cut to "0.123".
    const struct {
        double Days;
        const char* Text;
    } cases[] = {{1.0, "1.0"}, {0.5, "0.5"}, {2.125, "2.125"}, {0.12345, "0.123"}, {10, "10.0"}};
    for (const auto& c : cases) {
        THelpOptions options;
        options.SetFileChangeMarker(c.Days);
        TFormHelpOptions form;
        form.SetOptions(options);
        EXPECT_EQ(form.EditDays->text(), Decimal(c.Text)) << c.Days;
    }

    TFormHelpOptions form;
    form.EditDays->setText(QStringLiteral("zwei"));
    // Called directly, GetOptions lets the conversion error through. The OK button further down
    // has to turn the same error into one message and keep the dialog open.
    EXPECT_THROW(form.GetOptions(), EConvertError);
    QStringList messages;
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        messages << Content.Text;
        return mrOk;
    });
    // The form must be visible first, or the later check that it is still open would prove
    // nothing.
    form.show();
    form.ButtonOK()->click();
    // The hook refers to the local list of messages, so it is cleared before the first ASSERT that
    // could leave the test early.
    YRKComCtrls::SetMessageDlgHook(nullptr);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("zwei"))) << messages.first().toStdString();
    EXPECT_TRUE(form.isVisible()) << "the text stays to be mended";
    // The result is still 0, so the refused click neither accepted nor ended the dialog.
    EXPECT_EQ(form.result(), 0);
    form.EditDays->setText(Decimal("3.0"));
    form.ButtonOK()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(form.GetOptions().FileChangeMarker(), 3.0);
}

TEST(HelpOptions, TheEditorDialogOffersProgramsOrEveryFile) {
    TSettingsTestFolders settings;
    TFormHelpOptions form;
    form.ComboBoxEditor->setEditText(QStringLiteral("/usr/bin/env"));
    // The dialog is only built and not run, so its settings can be checked without a modal loop.
    const std::unique_ptr<QFileDialog> dialog = form.CreateEditorDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("HTML-Editor waehlen"));
    ASSERT_EQ(dialog->nameFilters().size(), 2);
    EXPECT_TRUE(dialog->nameFilters()[0].startsWith(QStringLiteral("Executables")));
    EXPECT_TRUE(dialog->nameFilters()[1].startsWith(QStringLiteral("All files")));
    EXPECT_TRUE(dialog->filter().testFlag(QDir::Executable));
    dialog->selectNameFilter(dialog->nameFilters()[1]);
    // The signal is emitted by hand to stand for the user's choice; the handler behind it must
    // then drop the restriction to executable files.
    emit dialog->filterSelected(dialog->nameFilters()[1]);
    EXPECT_FALSE(dialog->filter().testFlag(QDir::Executable));
    // The dialog starts in the folder of the editor typed in: "/usr/bin/env" gives "/usr/bin".
    EXPECT_EQ(QDir(dialog->directory()).absolutePath(), QStringLiteral("/usr/bin"));
}

TEST(HelpOptions, TheListOffersOnlyTheMovesThatExistAndAsksForTexts) {
    TFrameSingleList frame;
    frame.SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // SetItems selects no row, and without a selection there is nothing to move or edit.
    EXPECT_FALSE(frame.ActionUp->isEnabled());
    EXPECT_FALSE(frame.ActionDown->isEnabled());
    EXPECT_FALSE(frame.ActionEdit->isEnabled());
    frame.ListBox->setCurrentRow(0);
    EXPECT_FALSE(frame.ActionUp->isEnabled()) << "the first state has no place above";
    EXPECT_TRUE(frame.ActionDown->isEnabled());
    // Row 0 changes places with row 1, so a, b, c becomes b, a, c and the selection follows "a" to
    // row 1.
    frame.ActionDown->trigger();
    EXPECT_EQ(frame.Items(), (QStringList{QStringLiteral("b"), QStringLiteral("a"),
                                          QStringLiteral("c")}));
    EXPECT_EQ(frame.ListBox->currentRow(), 1) << "the moved row stays selected";
    frame.ListBox->setCurrentRow(2);
    EXPECT_TRUE(frame.ActionUp->isEnabled());
    EXPECT_FALSE(frame.ActionDown->isEnabled()) << "the last state has no place below";
    frame.ActionUp->trigger();
    EXPECT_EQ(frame.Items(), (QStringList{QStringLiteral("b"), QStringLiteral("c"),
                                          QStringLiteral("a")}));

    // Adding waits for a text; with AllowEmpty an empty one is taken.
    frame.SetAddHeadline(QStringLiteral("Neuer Status"));
    QString caption;
    // Starts as true, so the false expected below can only come from the answered dialog. The
    // second call reuses the variable the other way round.
    bool okEnabled = true;
    AnswerInput(QString(), true, &caption, nullptr, &okEnabled);
    frame.ActionAdd->trigger();
    EXPECT_EQ(caption, QStringLiteral("Neuer Status"));
    EXPECT_FALSE(okEnabled);
    // An empty text leaves OK disabled, so AnswerInput cancels and no row is added.
    EXPECT_EQ(frame.Items().size(), 3);
    frame.SetAllowEmpty(true);
    AnswerInput(QString(), true, nullptr, nullptr, &okEnabled);
    frame.ActionAdd->trigger();
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(frame.Items().size(), 4);
    EXPECT_EQ(frame.Items().last(), QString());

    // Editing presets the row and replaces it; delete removes it.
    frame.ListBox->setCurrentRow(0);
    QString preset;
    AnswerInput(QStringLiteral("B"), true, nullptr, &preset);
    frame.ActionEdit->trigger();
    EXPECT_EQ(preset, QStringLiteral("b"));
    EXPECT_EQ(frame.Items().first(), QStringLiteral("B"));
    // Row 0 is still selected after the edit, so the delete takes "B" and leaves the empty row at
    // the end.
    frame.ActionDelete->trigger();
    EXPECT_EQ(frame.Items(), (QStringList{QStringLiteral("c"), QStringLiteral("a"), QString()}));
}

} // namespace FHelpOptionsTest
