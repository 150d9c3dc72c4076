// The help file info window: the facts of a file, the notes that stand for
// several entries, the question when the window is left with changes, and
// the pin that keeps the user's size.
#include "base/forms/YRKComCtrls.h"
#include "core/helpauthoring/FHelpFileInfos.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FHelpFileInfosTest {

namespace {

QStringList Lines(const QListWidget& AList) {
    QStringList lines;
    for (int i = 0; i < AList.count(); ++i)
        lines << AList.item(i)->text();
    return lines;
}

// Answers every question with AAnswer and keeps its text.
class TAnswers {
public:
    // The hook refers to this object by address, so the object must stay in place until its
    // destructor clears the hook. The destructor sets the hook to null instead of restoring an
    // earlier one, so two living instances would disturb each other.
    explicit TAnswers(TModalResult AAnswer) {
        YRKComCtrls::SetMessageDlgHook([this, AAnswer](YRKComCtrls::TMessageDlgContent& Content) {
            Asked << Content.Text;
            return AAnswer;
        });
    }
    ~TAnswers() { YRKComCtrls::SetMessageDlgHook(nullptr); }
    QStringList Asked;
};

} // namespace

TEST(HelpFileInfos, AMissingFileListsItsNameOnlyAndAnExistingOneItsFacts) {
    TFormHelpFileInfos form;
    // Note and state are set before the file name, so the checks after SetFileName show that a
    // missing file leaves both untouched.
    form.SetFileNote({QStringLiteral("alt")});
    form.SetFileState(0);
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none.htm"));
    form.SetFileName(missing);
    EXPECT_EQ(Lines(*form.ListFileInfos), QStringList{QStringLiteral("Dateiname: ") + missing});
    EXPECT_EQ(form.FileNote(), QStringList{QStringLiteral("alt")});
    EXPECT_EQ(form.FileState(), 0);

    const QString page = dir.filePath(QStringLiteral("page.htm"));
    QByteArray text = "<html><body><p class=\"banner\">Druck &amp; Temperatur</p>";
    // The text so far has 56 bytes and the closing tags have 14, so 1234 - 56 - 14 = 1164 blanks
    // go between them. Four digits are needed for the size line to show its thousands separator.
    text += QByteArray(1234 - text.size() - 14, ' ') + "</body></html>";
    ASSERT_EQ(text.size(), 1234);
    {
        // The inner block closes the file, and so flushes it, before the window reads its size and
        // title.
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    form.SetFileName(page);
    const QStringList lines = Lines(*form.ListFileInfos);
    ASSERT_EQ(lines.size(), 5) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("Titel: Druck & Temperatur"));
    EXPECT_EQ(lines[2], QStringLiteral("Dateigroesse: 1,234 Bytes"));
    const QRegularExpression date(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Erstelldatum: ")));
    // The label with its colon and blank has 14 characters, so mid(14) leaves the bare date; the
    // label of the next date has 19.
    EXPECT_TRUE(date.match(lines[3].mid(14)).hasMatch()) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("Bearbeitungsdatum: ")));
    EXPECT_TRUE(date.match(lines[4].mid(19)).hasMatch()) << lines[4].toStdString();
    for (int i = 0; i < form.ListFileInfos->count(); ++i)
        EXPECT_EQ(form.ListFileInfos->item(i)->background().color(),
                  i % 2 == 1 ? QColor(224, 224, 224) : QColor(Qt::white));
    EXPECT_EQ(Lines(*form.ListControlInfos).size(), 3);

    form.NoFile();
    EXPECT_EQ(form.FileName(), QStringLiteral("Keine Datei"));
    EXPECT_FALSE(form.MemoFileNote->isEnabled());
    // Leaving the state without a file must enable the memo again.
    form.MultipleFiles();
    EXPECT_TRUE(form.MemoFileNote->isEnabled());
}

TEST(HelpFileInfos, ANoteForSeveralEntriesIsEditedOnlyAfterAsking) {
    for (const TModalResult answer : {mrNo, mrYes}) {
        TAnswers answers(answer);
        TFormHelpFileInfos form;
        // The window puts the placeholder text in by itself, and that must not count as a change
        // by the user.
        form.SetFileNoteIgnore(true);
        EXPECT_EQ(form.FileNote(), QStringList{QStringLiteral("Unterschiedliche Notizen")});
        EXPECT_FALSE(form.HasChanged());
        // With everything selected, the insertion replaces the placeholder and raises the
        // question. value(0) gives an empty string when nothing was asked, so a missing question
        // fails the check without a bad index.
        form.MemoFileNote->selectAll();
        form.MemoFileNote->insertPlainText(QStringLiteral("neu"));
        EXPECT_EQ(answers.Asked.value(0), QStringLiteral("Notiz bearbeiten?"));
        if (answer == mrNo) {
            // After No the typed text is gone and the note still stands for several entries.
            EXPECT_EQ(form.FileNote(), QStringList{QStringLiteral("Unterschiedliche Notizen")});
            EXPECT_TRUE(form.FileNoteIgnore());
            EXPECT_FALSE(form.HasChanged());
        } else {
            EXPECT_EQ(form.FileNote(), QStringList{QStringLiteral("neu")});
            EXPECT_FALSE(form.FileNoteIgnore());
            EXPECT_TRUE(form.HasChanged());
            EXPECT_TRUE(form.ButtonApply->isEnabled());
        }
    }
}

TEST(HelpFileInfos, LeavingWithChangesAsksOnceAndAppliesOrDiscards) {
    for (const TModalResult answer : {mrYes, mrNo}) {
        TAnswers answers(answer);
        TFormHelpFileInfos form;
        int applied = 0;
        int discarded = 0;
        form.OnApply = [&](QObject*) { ++applied; };
        form.OnDiscard = [&](QObject*) { ++discarded; };
        form.SetHasChanged(true);
        QEvent leave(QEvent::ActivationChange);
        // The form is not shown, so it is not the active window when the event arrives. The first
        // event settles the changes and clears HasChanged, so the second finds nothing to ask
        // about.
        QApplication::sendEvent(&form, &leave);
        QApplication::sendEvent(&form, &leave);
        EXPECT_EQ(answers.Asked,
                  QStringList{QStringLiteral("Wollen Sie die Aenderungen uebernehmen?")});
        EXPECT_EQ(applied, answer == mrYes ? 1 : 0);
        EXPECT_EQ(discarded, answer == mrNo ? 1 : 0);
        EXPECT_FALSE(form.HasChanged());
    }
}

TEST(HelpFileInfos, WithThePinDownTheWindowKeepsTheUsersSize) {
    TFormHelpFileInfos form;
    form.show();
    // The minimum is lowered first, because resize cannot go below it and 200 x 150 would not be
    // reached.
    form.setMinimumSize(100, 100);
    form.resize(200, 150);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.StoredClientSize(), QSize(200, 150));
    form.ButtonPin->setChecked(true);
    // The timer's handler is called directly, so the test does not depend on waiting.
    form.TimerResizeTimer();
    EXPECT_EQ(form.size(), QSize(200, 150));
    form.ButtonPin->setChecked(false);
    form.TimerResizeTimer();
    EXPECT_GE(form.width(), 370);
    EXPECT_GE(form.height(), 310);
}

} // namespace FHelpFileInfosTest
