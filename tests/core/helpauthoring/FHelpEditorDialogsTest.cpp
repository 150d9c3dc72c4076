// The small dialogs of the help project editor and its file name dialog:
// what they enable, answer and list.
#include "base/forms/YRKComCtrls.h"
#include "core/helpauthoring/FHelpEditorDialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Presses a button of the dialog as soon as its event loop runs.
void PressWhenShown(QDialog& ADialog, QPushButton* AButton) {
    // Has to be called before exec, which does not return until the dialog closes. The timer fires
    // once the event loop runs, and it is dropped if the dialog is destroyed first. A dialog that
    // is not visible by then gets no click.
    QTimer::singleShot(0, &ADialog, [&ADialog, AButton] {
        if (ADialog.isVisible()) AButton->click();
    });
}

} // namespace

// The button follows the text with each change, also when the text is cleared again.
TEST(HelpEditorDialogs, InputWaitsForATextUnlessEmptyIsAllowed) {
    TFormInput form;
    EXPECT_FALSE(form.ButtonOK->isEnabled());
    form.Edit()->setText(QStringLiteral("x"));
    EXPECT_TRUE(form.ButtonOK->isEnabled());
    form.Edit()->clear();
    EXPECT_FALSE(form.ButtonOK->isEnabled());
    // Allowing an empty text takes effect at once, without a further change in the edit field.
    form.SetAllowEmpty(true);
    EXPECT_TRUE(form.ButtonOK->isEnabled());
    PressWhenShown(form, form.ButtonOK);
    EXPECT_EQ(form.exec(), mrOk);
    EXPECT_EQ(form.Edit()->text(), QString());
}

TEST(HelpEditorDialogs, FindStaysOpenAndSearchesOnEveryPress) {
    TFormFindDialog form;
    EXPECT_TRUE(form.GoForeward());
    EXPECT_TRUE(form.FindTitle());
    EXPECT_TRUE(form.FindCalcItemName());
    EXPECT_TRUE(form.FindFileName());
    EXPECT_FALSE(form.FindControlName());
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    int searches = 0;
    // The dialog does not search itself; it calls this handler with itself as the sender on each
    // press.
    form.OnSearch = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &form);
        ++searches;
    };
    // Opened with show and not with exec, so the test goes on while the dialog is open and can
    // press the button twice.
    form.show();
    form.ButtonSearch->click();
    form.ButtonSearch->click();
    EXPECT_EQ(searches, 2);
    EXPECT_TRUE(form.isVisible());
    form.SetGoForeward(false);
    EXPECT_FALSE(form.GoForeward());
    form.ButtonCancel->click();
    EXPECT_FALSE(form.isVisible());
}

TEST(HelpEditorDialogs, TheImportListShowsEveryOtherOpenWindow) {
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Hilfeprojekt"));
    owner.show();
    QWidget other;
    other.setWindowTitle(QStringLiteral("Stellventil"));
    other.show();
    // This window has a title but is never shown, so it must not be listed.
    QWidget hidden;
    hidden.setWindowTitle(QStringLiteral("Versteckt"));
    // The owner is passed as the parent and is left out, although it is visible. The list is
    // filled by the constructor, so it can be read without showing the dialog.
    TFormSelectImportForm form(&owner);
    QStringList items;
    for (int i = 0; i < form.ListBoxForms->count(); ++i)
        items << form.ListBoxForms->item(i)->text();
    EXPECT_TRUE(items.contains(QStringLiteral("Stellventil [QWidget]")));
    EXPECT_FALSE(items.contains(QStringLiteral("Hilfeprojekt [QWidget]")));
    EXPECT_FALSE(items.contains(QStringLiteral("Versteckt [QWidget]")));
    for (const QString& item : items)
        EXPECT_FALSE(item.endsWith(QStringLiteral("[TFormSelectImportForm]")));
    EXPECT_EQ(form.SelectedForm(), nullptr);
    // The row is looked up by its text, so the test does not depend on the order of the windows.
    form.ListBoxForms->setCurrentRow(static_cast<int>(items.indexOf(QStringLiteral("Stellventil [QWidget]"))));
    EXPECT_EQ(form.SelectedForm(), &other);
}

TEST(HelpEditorDialogs, AFileListWithoutChangesIsNotShown) {
    QStringList messages;
    // Records the text and answers OK at once, so that no message box waits for a user.
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        messages << Content.Text;
        return mrOk;
    });
    TFormConfirmFileListChange form;
    // With empty lists Execute gives a message and returns mrNone without opening the dialog, so
    // no button press is prepared for this call.
    EXPECT_EQ(form.Execute(), mrNone);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Es sind keine Aenderungen notwendig!")});
    // One missing file is enough for the dialog to open. From here on no further message may come,
    // which the count of 1 at the end confirms.
    form.ListBoxMissing->addItem(QStringLiteral("Common\\neu.htm"));
    PressWhenShown(form, form.ButtonOK);
    EXPECT_EQ(form.Execute(), mrOk);
    PressWhenShown(form, form.ButtonCancel);
    EXPECT_EQ(form.Execute(), mrCancel);
    EXPECT_EQ(messages.size(), 1);
    // The hook writes to a local list and must be gone before that list is.
    YRKComCtrls::SetMessageDlgHook(nullptr);
}

TEST(HelpEditorDialogs, TheCompileConfirmationAnswersYesOrNoWithItsTwoChoices) {
    TFormConfirmCompile form;
    EXPECT_TRUE(form.WantCleanFileList());
    EXPECT_FALSE(form.WantMarkModifications());
    form.SetWantMarkModifications(true);
    // Both choices are changed from their defaults, so the checks after the dialog has closed show
    // that they are kept.
    form.CheckBoxCleanFileList->setChecked(false);
    PressWhenShown(form, form.ButtonYes);
    EXPECT_EQ(form.exec(), mrYes);
    EXPECT_FALSE(form.WantCleanFileList());
    EXPECT_TRUE(form.WantMarkModifications());
    // The same dialog is run a second time; its answer comes from the button pressed now, not from
    // the earlier Yes.
    PressWhenShown(form, form.ButtonNo);
    EXPECT_EQ(form.exec(), mrNo);
}

// The extension may be given with or without its dot and is stored with it: htm becomes .htm. A
// name that already ends in it is left alone, so a.htm does not become a.htm.htm, and an empty
// extension adds nothing.
TEST(HelpEditorDialogs, TheFileNameGetsTheDefaultExtensionOnce) {
    const struct {
        QString Extension;
        QString Text;
        QString Name;
    } cases[] = {
        {QStringLiteral("htm"), QStringLiteral("a"), QStringLiteral("a.htm")},
        {QStringLiteral("htm"), QStringLiteral("a.htm"), QStringLiteral("a.htm")},
        {QStringLiteral(".htm"), QStringLiteral("a"), QStringLiteral("a.htm")},
        {QString(), QStringLiteral("a"), QStringLiteral("a")},
    };
    for (const auto& c : cases) {
        TFormFileName form;
        form.SetDefaultExtension(c.Extension);
        EXPECT_EQ(form.DefaultExtension(),
                  c.Extension.isEmpty() ? QString() : QStringLiteral(".htm"));
        // The extension is set first, then the name; GetFileName returns the completed name.
        form.SetFileName(c.Text);
        EXPECT_EQ(form.GetFileName(), c.Name) << c.Text.toStdString();
    }
}
