// The manufacturer dialog of the device database editors: the close checks,
// the undo to the point of Init, the link, its size, and on a real display
// its texts uncut and the typing reaching the record.
#include "tests/XvfbDisplay.h"
#include "tests/shared/forms/OpenedWebLinks.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "core/database/DBLayouts.h"
#include "editors/shared/fManufacturer2.h"
#include "tests/TestWait.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Two manufacturers; the table refuses to post a name another record holds
// (case ignored), and the name "Verboten" for a reason of its own.
struct Manufacturer2Test : ::testing::Test {
    Manufacturer2Test() {
        Table.FieldDefs().Assign(DBLayouts::FAVManufacturer());
        Table.CreateDataSet();
        Add(1, QStringLiteral("Alpha"));
        Add(2, QStringLiteral("Beta"));
        // The handler runs before a post reaches the table, and its exception keeps the record
        // from being stored. A record may keep its own name: "beta" with number 3 is refused
        // because record 2 holds it, while "Beta" with number 2 passes.
        Table.BeforePost = [](TDataSet& T) {
            const QString name = T.FieldByName(QStringLiteral("ManufacturerName"))->AsString();
            const int id = T.FieldByName(QStringLiteral("ManufacturerID"))->AsInteger();
            if (name == u"Verboten") throw EDatabaseError(QStringLiteral("Schreibfehler"));
            if ((name.compare(QStringLiteral("Beta"), Qt::CaseInsensitive) == 0 && id != 2) ||
                (name.compare(QStringLiteral("Alpha"), Qt::CaseInsensitive) == 0 && id != 1))
                throw EDatabaseError(QStringLiteral("Key violation"));
        };
        // Adding the two leaves the cursor on Beta. The tests that do not move it expect Alpha to
        // be the record the dialog edits.
        Table.Locate(QStringLiteral("ManufacturerID"), 1);
        // A real message box would wait for a user and block the click on OK. The hook keeps the
        // text for the checks and answers with mrOk at once.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Boxes << Content.Text;
            return TModalResult(mrOk);
        });
    }
    // The hook holds a pointer to this fixture, so it has to go before the fixture does; a later
    // message would otherwise call into a destroyed object.
    ~Manufacturer2Test() override { YRKComCtrls::SetMessageDlgHook(nullptr); }

    void Add(int Id, const QString& Name) {
        Table.Append();
        Table.FieldByName(QStringLiteral("ManufacturerID"))->SetAsInteger(Id);
        Table.FieldByName(QStringLiteral("ManufacturerName"))->SetAsString(Name);
        Table.Post();
    }
    // Replaces the content by key events, the way a user would. Without selecting and deleting
    // first, the new text would be inserted into the old one at the cursor.
    static void Type(QLineEdit* Edit, const QString& Text) {
        Edit->selectAll();
        QTest::keyClick(Edit, Qt::Key_Delete);
        QTest::keyClicks(Edit, Text);
    }
    QString Field(const char* Name) const {
        return Table.FieldByName(QString::fromLatin1(Name))->AsString();
    }

    // The order of these members matters: the last one declared is destroyed first, so the table
    // and the list of texts outlive the dialog that was given the table.
    TClientDataSet Table;
    QStringList Boxes;
    TFormEditManufacturer2 Form;
};

} // namespace

// Three spaces count as blank, so a plain check for an empty text would not be enough. The change
// count is read first because the fixture's own two records may already be in it.
TEST_F(Manufacturer2Test, OkWithABlankNameStaysOpenWithNothingPosted) {
    const int changes = Table.ChangeCount();
    Form.Init(&Table);
    Form.show();
    Type(Form.EditName(), QStringLiteral("   "));
    Form.ButtonOK()->click();
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("Der Herstellername darf nicht leer bleiben.")});
    EXPECT_TRUE(Form.isVisible());
    // The edit is still pending after the refusal, so the user can go on typing, and Cancel can
    // still drop it, which brings Alpha back.
    EXPECT_EQ(Table.State(), dsEdit);
    EXPECT_EQ(Table.ChangeCount(), changes);
    Form.ButtonCancel()->click();
    EXPECT_FALSE(Form.isVisible());
    EXPECT_EQ(Field("ManufacturerName"), QStringLiteral("Alpha"));
}

// Init comes before Append here, so the record being edited is a new one made after the dialog
// took its save point. Number 3 makes "beta" collide with record 2 although the case differs.
TEST_F(Manufacturer2Test, ATakenNameIsNamedAndTheEnteredValuesStay) {
    Form.Init(&Table);
    Table.Append();
    Table.FieldByName(QStringLiteral("ManufacturerID"))->SetAsInteger(3);
    Form.show();
    Type(Form.EditName(), QStringLiteral("beta"));
    Type(Form.EditGroup(), QStringLiteral("Gruppe B"));
    Form.ButtonOK()->click();
    EXPECT_EQ(Boxes,
              QStringList{QStringLiteral("Der Hersteller beta existiert bereits in der Datenbank.")});
    EXPECT_TRUE(Form.isVisible());
    EXPECT_EQ(Form.EditName()->text(), QStringLiteral("beta"));
    // The refused post leaves the new record pending with the name as typed, not reset to a blank
    // or an older value. The corrected name below is therefore posted with the same number 3.
    EXPECT_EQ(Field("ManufacturerName"), QStringLiteral("beta"));
    EXPECT_EQ(Table.FieldByName(QStringLiteral("ManufacturerID"))->AsInteger(), 3);
    // Corrected, it posts.
    Type(Form.EditName(), QStringLiteral("Gamma"));
    Form.ButtonOK()->click();
    EXPECT_FALSE(Form.isVisible());
    EXPECT_EQ(Form.result(), QDialog::Accepted);
    EXPECT_TRUE(Table.Locate(QStringLiteral("ManufacturerName"), QStringLiteral("Gamma")));
}

// The counterpart to the taken name: this refusal has nothing to do with a duplicate, so the
// dialog passes on the reason of the table, closes as rejected and gives up the edit.
TEST_F(Manufacturer2Test, AWriteFailingOtherwiseIsToldAndEndsAsCancelled) {
    Form.Init(&Table);
    Form.show();
    Type(Form.EditName(), QStringLiteral("Verboten"));
    Form.ButtonOK()->click();
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes[0].contains(QStringLiteral("Schreibfehler"))) << Boxes[0].toStdString();
    EXPECT_FALSE(Form.isVisible());
    EXPECT_EQ(Form.result(), QDialog::Rejected);
    EXPECT_EQ(Field("ManufacturerName"), QStringLiteral("Alpha"));
}

TEST_F(Manufacturer2Test, UndoChangesReturnsToTheStateOfInitAndWithoutInitDoesNothing) {
    Form.UndoChanges();
    // A save point of -1 stands for a dialog that has had no Init; the undo then has to leave the
    // table alone.
    EXPECT_EQ(Form.SavePoint(), -1);
    EXPECT_EQ(Table.RecordCount(), 2);

    Form.Init(&Table);
    Table.Append();
    Table.FieldByName(QStringLiteral("ManufacturerID"))->SetAsInteger(3);
    Form.show();
    Type(Form.EditName(), QStringLiteral("Neu"));
    Form.ButtonCancel()->click();
    // Cancel has dropped the unposted record already, so this undo runs with nothing left to take
    // back and must not remove one of the two original records.
    Form.UndoChanges();
    EXPECT_EQ(Table.RecordCount(), 2);
    EXPECT_FALSE(Table.Locate(QStringLiteral("ManufacturerID"), 3));
    // A posted edit goes back too.
    TFormEditManufacturer2 second;
    Table.Locate(QStringLiteral("ManufacturerID"), 2);
    // This dialog takes its own save point, with Beta as the current record. OK then posts the
    // change, so the undo has to revert a stored edit and not just cancel a pending one.
    second.Init(&Table);
    second.show();
    Type(second.EditName(), QStringLiteral("Beta AG"));
    second.ButtonOK()->click();
    EXPECT_EQ(Field("ManufacturerName"), QStringLiteral("Beta AG"));
    second.UndoChanges();
    // Located by number again, so that the check does not depend on where the undo leaves the
    // cursor.
    Table.Locate(QStringLiteral("ManufacturerID"), 2);
    EXPECT_EQ(Field("ManufacturerName"), QStringLiteral("Beta"));
}

TEST_F(Manufacturer2Test, OnlyAWebAddressOfTheLinkIsOpened) {
    TOpenedWebLinks opened;
    Form.Init(&Table);
    // Blanks around a web address are cut off before it is opened. A local path, a file address,
    // an empty link and one of blanks alone must open nothing, which the null pointer stands for.
    const struct {
        const char* Link;
        const char* Opened;
    } cases[] = {{"  https://maker.example/a  ", "https://maker.example/a"},
                 {"/usr/bin/xterm", nullptr},
                 {"file:///etc/passwd", nullptr},
                 {"", nullptr},
                 {"   ", nullptr}};
    for (const auto& c : cases) {
        // Without this, the address opened in the first case would still be in the list when the
        // later cases expect it to be empty.
        opened.Urls.clear();
        // The link is posted to the table after Init, so the action has to work with the current
        // record and not with a value remembered from Init.
        Table.Edit();
        Table.FieldByName(QStringLiteral("Link"))->SetAsString(QString::fromUtf8(c.Link));
        Table.Post();
        Form.ActionILinkE->trigger();
        EXPECT_EQ(opened.Urls,
                  c.Opened ? QStringList{QString::fromUtf8(c.Opened)} : QStringList())
            << c.Link;
    }
}

TEST_F(Manufacturer2Test, ClientAndMinimumSize) {
    // The dialog has been neither shown nor given a table here, so these sizes and texts come from
    // its construction alone.
    EXPECT_EQ(Form.size(), QSize(472, 305));
    EXPECT_EQ(Form.minimumSize(), QSize(260, 280));
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("Ventilhersteller"));
    EXPECT_EQ(Form.ActionILinkE->text(), QStringLiteral("Gehe zu"));
    EXPECT_EQ(Form.ActionILinkE->toolTip(), QStringLiteral("Gehe zur Internet-Seite"));
}

TEST_F(Manufacturer2Test, OnDisplayAtMinimumSizeNothingIsCutAndTypingReachesTheRecord) {
    FLUVON_RUN_ON_X_DISPLAY();
    // The font is fixed because the width of the texts, and so the result of the checks below,
    // depends on it.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    Form.Init(&Table);
    // The smallest size allowed is the hardest case: what fits here has more room at larger sizes.
    Form.resize(Form.minimumSize());
    Form.show();
    ASSERT_TRUE(TestWait::Exposed(&Form));
    Form.activateWindow();
    QApplication::processEvents();
    for (QLabel* label : Form.findChildren<QLabel*>()) {
        if (!label->isVisible()) continue;
        // Compares the width the label got from the layout with the width its text needs on one
        // line.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->text().toStdString();
        // A label may be wide enough and still reach past the window's edge, so its right edge is
        // also converted to the dialog's coordinates.
        EXPECT_LE(label->mapTo(&Form, QPoint(label->width(), 0)).x(), Form.width());
    }
    for (QPushButton* button : Form.findChildren<QPushButton*>()) {
        if (!button->isVisible()) continue;
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()))
            << button->text().toStdString();
        const QPoint corner = button->mapTo(&Form, QPoint(button->width(), button->height()));
        EXPECT_LE(corner.x(), Form.width()) << button->text().toStdString();
        EXPECT_LE(corner.y(), Form.height()) << button->text().toStdString();
    }
    Form.grab().save(XvfbDisplay::ArtefactFolder() + QStringLiteral("/FormEditManufacturer2.png"));

    // Typing with the keyboard along the Tab order.
    Form.EditName()->setFocus();
    Form.EditName()->selectAll();
    QTest::keyClicks(Form.EditName(), QStringLiteral("Alpha Antriebe"));
    // The key goes to whichever widget has the focus, as on a real keyboard, so a wrong Tab order
    // shows in the check that follows.
    QTest::keyClick(Form.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Form.focusWidget(), Form.EditGroup());
    QTest::keyClicks(Form.EditGroup(), QStringLiteral("Gruppe A"));
    QTest::keyClick(Form.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Form.focusWidget(), Form.EditLink());
    QTest::keyClicks(Form.EditLink(), QStringLiteral("https://alpha.example"));
    // One more widget takes the focus between the link and the description, hence two Tabs before
    // the next check.
    QTest::keyClick(Form.focusWidget(), Qt::Key_Tab);
    QTest::keyClick(Form.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Form.focusWidget(), Form.MemoDescription());
    QTest::keyClicks(Form.MemoDescription(), QStringLiteral("Stellantriebe"));
    Form.ButtonOK()->click();
    EXPECT_EQ(Form.result(), QDialog::Accepted);
    EXPECT_EQ(Field("ManufacturerName"), QStringLiteral("Alpha Antriebe"));
    EXPECT_EQ(Field("GroupName"), QStringLiteral("Gruppe A"));
    EXPECT_EQ(Field("Link"), QStringLiteral("https://alpha.example"));
    EXPECT_EQ(Field("Description"), QStringLiteral("Stellantriebe"));
}
