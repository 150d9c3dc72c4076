// The record commands as a person sees them, on a real X display: the grids'
// pop-up menus and the commands' questions with their texts in full, and a
// name typed into the manufacturer dialog reaching the new record.
#include "shared/forms/FEditManufacturer.h"
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/editors/valvedb/ValveDbEditorFixture.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QWindow>

namespace {

// Hands every modal window that comes up, once it is exposed, to Handle,
// which tells whether it was one the test expects. One that is not, or that
// the display has not exposed within the generous deadline, fails the test
// and is closed, so that the command's wait ends instead of the test hanging.
class TModalWatcher : public QObject {
public:
    // Polls every 20 ms through a timer, because a command that opens a modal window does not
    // return to the test until that window is closed. The timer still fires inside the window's
    // own event loop, so the watcher must exist before the command is triggered.
    explicit TModalWatcher(std::function<bool(QWidget*)> Handle) : fHandle(std::move(Handle)) {
        fTimer.setInterval(20);
        QObject::connect(&fTimer, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            // A window already dealt with is skipped while it is still closing, so Handle sees
            // each window once.
            if (!w || !w->isVisible() || (fLast && fLast == w)) return;
            // The deadline counts per window: another window coming up restarts the clock.
            if (fPending != w) {
                fPending = w;
                fSince.start();
            }
            if (!TestWait::IsExposed(w)) {
                if (fSince.elapsed() < TestWait::Deadline()) return;
                ADD_FAILURE() << "the window " << TestWait::NameOf(w) << " was not exposed within "
                              << TestWait::Seconds(TestWait::Deadline());
                // Marked as done before closing, so later ticks do not report the same window
                // again.
                fLast = w;
                Close(w);
                return;
            }
            // Set before Handle runs, because Handle may click a button or let events through, and
            // a tick arriving then must not hand over the same window twice.
            fLast = w;
            if (!fHandle(w)) {
                ADD_FAILURE() << "an unexpected window " << TestWait::NameOf(w);
                Close(w);
            }
        });
        fTimer.start();
    }

private:
    // A dialog is rejected so that its exec ends with the cancel result. Any other widget only has
    // close.
    static void Close(QWidget* W) {
        if (auto* dialog = qobject_cast<QDialog*>(W))
            dialog->reject();
        else
            W->close();
    }

    std::function<bool(QWidget*)> fHandle;
    QTimer fTimer;
    // The QPointer turns null when the window is deleted, so a later window created at the same
    // address still counts as new.
    QPointer<QWidget> fLast;
    QPointer<QWidget> fPending;
    QElapsedTimer fSince;
};

// Every line of a label fits it.
void ExpectLabelFits(const QLabel* Label) {
    // Both \r and \n split the text. A "\r\n" pair merely yields an extra empty line of width 0,
    // which always fits.
    const QFontMetrics fm(Label->font());
    for (const QString& line : Label->text().split(QRegularExpression(QStringLiteral("[\r\n]"))))
        EXPECT_LE(fm.horizontalAdvance(line), Label->contentsRect().width()) << line.toStdString();
}

} // namespace

TEST_F(ValveDbEditorTest, OnDisplayMenusAndQuestionsOfTheRecordCommandsShowTheirTexts) {
    FLUVON_RUN_ON_X_DISPLAY();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    // Without a hook and in the mode mdmShow the questions come up as real windows, which the
    // watcher below can find and measure.
    YRKComCtrls::SetMessageDlgHook(nullptr);
    const YRKComCtrls::TMessageDlgMode mode = YRKComCtrls::MessageDlgMode();
    YRKComCtrls::SetMessageDlgMode(YRKComCtrls::mdmShow);
    // A guard rather than a last line, because a failing ASSERT leaves the function early and the
    // mode would then stay changed for later tests.
    const auto restore = qScopeGuard([mode] { YRKComCtrls::SetMessageDlgMode(mode); });
    Open();
    Form->Run = true;
    Form->resize(1200, 700);
    Form->show();
    ASSERT_TRUE(TestWait::Exposed(Form.get()));
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));

    // The pop-up menus.
    const QString folder = XvfbDisplay::ArtefactFolder();
    for (QMenu* menu : {Form->PopupMenuValves, Form->PopupMenuSeries}) {
        // Unlike exec, popup returns at once, so the open menu can be measured and grabbed here.
        menu->popup(Form->mapToGlobal(QPoint(300, 200)));
        ASSERT_TRUE(TestWait::Exposed(menu));
        const QFontMetrics fm(menu->font());
        for (QAction* a : menu->actions()) {
            // Maker-only entries are hidden outside maker mode.
            if (a->isSeparator() || !a->isVisible()) continue;
            // The ampersand only marks the shortcut letter and is not drawn, so it must not count
            // towards the width.
            const QString text = a->text().remove(u'&');
            // The entry must leave at least 8 pixels beyond its bare text.
            EXPECT_GE(menu->actionGeometry(a).width(), fm.horizontalAdvance(text) + 8)
                << text.toStdString();
        }
        menu->grab().save(folder + u'/' + menu->objectName() + QStringLiteral(".png"));
        menu->close();
    }

    // The questions: each shown in full, then answered with No.
    QStringList seen;
    TModalWatcher watcher([&](QWidget* W) {
        auto* box = qobject_cast<QMessageBox*>(W);
        if (!box) return false;
        // The commands may separate lines with \r. Turned into \n here, the texts compare with the
        // plain literals below.
        seen << box->text().replace(u'\r', u'\n');
        // This is the object name Qt gives the text label inside a QMessageBox.
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        EXPECT_NE(label, nullptr);
        // EXPECT_NE does not stop the handler, so the pointer is tested again before use.
        if (label) ExpectLabelFits(label);
        for (QAbstractButton* b : box->buttons())
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()))
                << b->text().toStdString();
        // The text was appended above, so the pictures are numbered from 1 in the order of the
        // questions.
        box->grab().save(folder + QStringLiteral("/ValveDbEditorQuestion%1.png").arg(seen.size()));
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QMessageBox::NoRole) {
                // The click ends the box and lets the waiting command go on. The handler returns
                // at once and does not touch the box again.
                b->click();
                return true;
            }
        // A box without a No button is cancelled, so the command still ends. The comparison of the
        // texts below then decides whether it belonged here.
        box->reject();
        return true;
    });
    ClickTree(QStringLiteral("Beta"));
    // Each trigger returns only after the watcher has answered its question, so the texts gather
    // in the order of the commands.
    Form->ActionDeleteManufacturer->trigger();
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    Form->ActionSetKelvo->trigger();
    Form->ActionDeleteAllValvesOfSeries->trigger();
    Form->ActionSort->trigger();
    EXPECT_EQ(seen,
              (QStringList{QStringLiteral("Der Hersteller Beta enthaelt geschuetzte Baureihen!\n\n"
                                          "Alle Baureihen des Herstellers Beta loeschen?"),
                           QStringLiteral("Soll das Flag fuer die ausgewaehlte Baureihe gesetzt "
                                          "werden?"),
                           QStringLiteral("Alle Ventile der Baureihe Globe A loeschen?"),
                           QStringLiteral("Ventile neu sortieren?")}));
    EXPECT_EQ(dmValveDB::DataModuleVDB()->FOVSeries->RecordCount() > 0, true);
}

TEST_F(ValveDbEditorTest, OnDisplayANameTypedIntoTheNewManufacturerReachesTheRecord) {
    FLUVON_RUN_ON_X_DISPLAY();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    Open();
    Form->Run = true;
    // The dialog as the window shows it.
    Form->OnDialog = [this](QDialog& D) {
        // The qualified name calls TFormValveDbEditor's own version without virtual dispatch, so
        // the dialog runs as in the real window and not through an override of the form used in
        // the tests.
        return Form->TFormValveDbEditor::ExecuteRecordDialog(D);
    };
    Form->show();
    ASSERT_TRUE(TestWait::Exposed(Form.get()));
    // Stays false if the dialog never comes up, which would otherwise show only indirectly in the
    // record.
    bool typed = false;
    TModalWatcher watcher([&](QWidget* W) {
        auto* dialog = qobject_cast<TFormEditManufacturer*>(W);
        if (!dialog) return false;
        QLineEdit* name = dialog->EditName();
        EXPECT_EQ(name->text(), QStringLiteral("Neuer Hersteller"));
        name->setFocus();
        // With the suggested name selected, the first key replaces it. Otherwise the typed text
        // would be added to "Neuer Hersteller".
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Gamma Ventile"));
        dialog->grab().save(XvfbDisplay::ArtefactFolder() +
                            QStringLiteral("/ValveDbEditorNewManufacturer.png"));
        typed = true;
        dialog->ButtonOK()->click();
        return true;
    });
    Form->ActionNewManufacturer->trigger();
    EXPECT_TRUE(typed);
    TClientDataSet c;
    // A cloned cursor looks the record up without moving the shared table's own position.
    c.CloneCursor(dmValveDB::DataModuleVDB()->FOVManufacturer, true);
    ASSERT_TRUE(c.Locate(QStringLiteral("ManufacturerID"), 4));
    EXPECT_EQ(c.FieldByName(QStringLiteral("ManufacturerName"))->AsString(),
              QStringLiteral("Gamma Ventile"));
    // The name must reach the tree as well as the table.
    EXPECT_TRUE(TreeRows().contains(QStringLiteral("Gamma Ventile")));
}
