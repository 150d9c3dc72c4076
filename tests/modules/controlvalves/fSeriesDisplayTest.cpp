// The series editor, the sound-level correction table and the manufacturer
// dialog as a person sees them on a real X display: every control shown
// whole, labels and values not cut, typing reaching the fields and cells, a
// sane Tab order; one picture of each window as an artefact.
#include "SeriesEditorFixture.h"

#include "base/controls/DBGridModel.h"
#include "modules/controlvalves/fSelValveManufacturer.h"
#include "modules/controlvalves/fSeries.h"
#include "modules/controlvalves/fSoundValueTable.h"
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <string>

namespace {

using SeriesWindowsOnScreen = SeriesDatabase;

// The width checks compare controls with font metrics, so each test sets the font before it
// creates a form. The font belongs to the whole application and stays set after the test.
void UseTestFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(9);
    QApplication::setFont(font);
}

void ShowAndWait(QWidget& Window) {
    Window.show();
    Window.activateWindow();
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes on.
    // Waiting for the active window matters because QApplication::focusWidget(), which the tests
    // type into, depends on it.
    ASSERT_TRUE(TestWait::Exposed(&Window));
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return Window.isActiveWindow(); }));
}

// Every visible control of Page inside Window: shown whole, its text not
// cut. The number of controls checked.
int CheckControls(QWidget& Window, QWidget* Page, const std::string& Context) {
    int checked = 0;
    for (QWidget* w : Page->findChildren<QWidget*>()) {
        // Controls of hidden pages and those with no visible area are passed over, so a page has
        // to be made current before it is checked.
        if (!w->isVisibleTo(&Window) || w->visibleRegion().isEmpty()) continue;
        const std::string name = Context + " " + w->objectName().toStdString();
        const QFontMetrics fm(w->font());
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty()) continue;
            // A label on one line must be as wide as its text. A wrapping label may be narrower
            // than its text, so there the height needed at the present width is compared.
            if (!label->wordWrap()) {
                EXPECT_GE(label->contentsRect().width(), fm.horizontalAdvance(label->text()))
                    << name << " cuts " << label->text().toStdString();
            } else {
                EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                    << name << " cuts " << label->text().toStdString();
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // Room for the value, or for a long number where there is none.
            const QString sample = edit->text().isEmpty() && edit->alignment() & Qt::AlignRight
                                       ? QStringLiteral("-1234,56789")
                                       : edit->text();
            // An empty field that is not right-aligned has a sample of zero width, so it only has
            // to be 8 pixels wide.
            EXPECT_GE(edit->width(), fm.horizontalAdvance(sample) + 8) << name;
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // A widget placed in an item view is a child of the viewport, and the viewport's
            // parent is the view. A combo box with such a grandparent belongs to a cell and is
            // neither measured nor counted.
            if (w->parentWidget() &&
                qobject_cast<QAbstractItemView*>(w->parentWidget()->parentWidget()))
                continue;
            EXPECT_GE(combo->width(), fm.horizontalAdvance(combo->currentText()) + 24) << name;
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // Buttons without text are left out of the count and of the clipping check below.
            if (button->text().isEmpty()) continue;
            EXPECT_GE(button->width(), button->sizeHint().width()) << name;
        } else if (!qobject_cast<QPlainTextEdit*>(w) && !qobject_cast<QAbstractItemView*>(w)) {
            // Memos and item views have no text rule of their own but still go on to the clipping
            // check. Other kinds of widget end here uncounted.
            continue;
        }
        // An empty string means that nothing cuts the control off.
        EXPECT_EQ(WindowOnScreenChecks::ClippedBy(w, &Window), QString()) << name;
        ++checked;
    }
    // The numeric calculation fields have their own check.
    WindowOnScreenChecks::CheckFieldsInView(&Window, Page, Context);
    // Callers hold the count against a lower bound, since a page on which no control was found
    // would otherwise pass without a single check.
    return checked;
}

// Types as a person does: each key goes where the focus is at that moment.
void Type(const QString& Text) {
    // The focus widget is asked for again for each character: the first key typed on a grid cell
    // can open an editor that takes the focus, and the remaining keys have to go there. Text is
    // limited to Latin-1 characters by the conversion.
    for (const QChar c : Text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

void SavePicture(QWidget& Window, const QString& Name) {
    const QImage picture = Window.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QDir(XvfbDisplay::ArtefactFolder()).filePath(Name)));
}

TEST_F(SeriesWindowsOnScreen, TheSeriesEditorShowsEveryPageWhole) {
    FLUVON_RUN_ON_X_DISPLAY();
    UseTestFont();
    TFormEditSeries form;
    // In this mode the editor offers the sort order and the box that hides the series, so these
    // controls are there to be measured too.
    form.SetParKelvo(true);
    form.Init(Series(10));
    ShowAndWait(form);
    QTabWidget* pages = form.PageControl();
    // One name for each page, in tab order. Both page loops run to the page count and index this
    // array, so a page added to the form needs an entry here.
    const char* names[] = {"General", "Information", "Sound", "Materials"};
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        // Lets the page just made current be laid out before its controls are measured.
        QCoreApplication::processEvents();
        EXPECT_GT(CheckControls(form, pages->widget(i), names[i]), 2) << names[i];
        SavePicture(form, QStringLiteral("fSeries-%1.png").arg(QLatin1String(names[i])));
    }
    // Tab runs down the general page as it reads.
    pages->setCurrentIndex(0);
    auto* name = form.findChild<QLineEdit*>(QStringLiteral("cxDBEditSeriesName"));
    name->setFocus();
    // On a real display the focus arrives through events, so the first Tab must wait for it.
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return name->hasFocus(); }));
    QStringList order;
    // Eight presses match the eight names expected below; the name is read after each press, so
    // the starting field is not in the list.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{"cxDBLookupComboBoxStandard", "cxComboBoxValveType",
                                  "cxComboBoxDrosseltyp", "cxComboBoxDirection", "cxComboBoxKvCv",
                                  "cxComboBoxVFStandard", "cxComboBoxValveClass",
                                  // A cage trim has no globe class to choose.
                                  "cxComboBoxActuator"}));
    // Typing reaches the fields.
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Globe X"));
    // The text is in the field while the editor still has the focus; no Tab or Return is needed
    // first.
    EXPECT_EQ(DB->FOVSeries->FieldByName("SeriesName")->AsString(), QStringLiteral("Globe X"));
    pages->setCurrentIndex(2);
    auto* cvr = form.findChild<QLineEdit*>(QStringLiteral("cxDBEditCvr"));
    cvr->setFocus();
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return cvr->hasFocus(); }));
    cvr->selectAll();
    // The value is typed with a decimal comma and must arrive as 63.5 once Tab has left the
    // editor.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("63,5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(DB->FOVSeries->FieldByName("cvr")->AsFloat(), 63.5);
    // Cancel has to take back the typed name, although it had already reached the field.
    form.ButtonCancel()->click();
    EXPECT_EQ(DB->FOVSeries->FieldByName("SeriesName")->AsString(), QStringLiteral("Globe A"));

    // The information view.
    TFormEditSeries info;
    info.Init(Series(11));
    info.JustRead();
    ShowAndWait(info);
    for (int i = 0; i < info.PageControl()->count(); ++i) {
        info.PageControl()->setCurrentIndex(i);
        QCoreApplication::processEvents();
        CheckControls(info, info.PageControl()->widget(i), std::string("JustRead ") + names[i]);
    }
    info.ShowInfoPage();
    QCoreApplication::processEvents();
    SavePicture(info, QStringLiteral("fSeries-JustRead.png"));
}

TEST_F(SeriesWindowsOnScreen, TheSoundTableShowsItsColumnsWholeAndTakesTypedValues) {
    FLUVON_RUN_ON_X_DISPLAY();
    UseTestFont();
    TFormSoundValueTable form;
    form.setWindowTitle(QStringLiteral("Soundlevelkorrektur (fluessig)"));
    form.InitSoundValueTable(10, 1, false);
    ShowAndWait(form);
    CheckControls(form, &form, "SoundTable");
    const TDBGridModel& model = *form.Model();
    for (int c = 0; c < model.ColumnCount(); ++c) {
        // Both views show the same model, so one column number serves for either: columns 0 and 1
        // are measured in the fixed grid, the others in the main grid.
        QTableView* view = c < 2 ? form.FixedGrid() : form.Grid();
        const QFontMetrics fm(view->horizontalHeader()->font());
        EXPECT_GE(view->columnWidth(c),
                  fm.horizontalAdvance(model.headerData(c, Qt::Horizontal).toString()) + 8)
            << "column " << c;
        for (int r = 0; r < model.rowCount(); ++r)
            EXPECT_GE(view->columnWidth(c),
                      view->fontMetrics().horizontalAdvance(model.index(r, c).data().toString()) +
                          6)
                << "cell " << r << "," << c;
    }
    // The band on the left stands beside the corrections row for row.
    EXPECT_EQ(form.FixedGrid()->rowViewportPosition(1), form.Grid()->rowViewportPosition(1));
    // QRect::right() is left + width - 1, so for grids that touch without overlapping it is one
    // less than the other's left edge.
    EXPECT_LE(form.FixedGrid()->geometry().right(), form.Grid()->geometry().left());
    // Typing reaches a cell.
    QTableView* grid = form.Grid();
    grid->setFocus();
    grid->setCurrentIndex(model.index(1, 4));
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return grid->hasFocus(); }));
    Type(QStringLiteral("-4,5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The column read over its three records gives -4.5 and two empty values, so the comma was
    // understood as a decimal sign and the value landed in one record only.
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] {
        return Column(DB->FOVSoundLevelSeries, "dL20").join(u'|') == QStringLiteral("-4.5||");
    })) << Column(DB->FOVSoundLevelSeries, "dL20").join(u'|').toStdString();
    SavePicture(form, QStringLiteral("fSoundValueTable.png"));
    form.ButtonCancel()->click();
}

TEST_F(SeriesWindowsOnScreen, TheManufacturerDialogShowsItsChoicesWhole) {
    FLUVON_RUN_ON_X_DISPLAY();
    UseTestFont();
    TFormSelValveManufacturer form(QStringLiteral("HV 200 Hochdruck"));
    ShowAndWait(form);
    EXPECT_GT(CheckControls(form, &form, "Manufacturer"), 5);
    form.Edit1()->setFocus();
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return form.Edit1()->hasFocus(); }));
    // keyClicks sends the whole text to the widget that has the focus at the start, which is
    // enough for a line edit, where typing opens no further editor.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Gamma"));
    EXPECT_EQ(form.Edit1()->text(), QStringLiteral("Gamma"));
    EXPECT_TRUE(form.ButtonEnter()->isEnabled());
    QStringList order;
    // ButtonEnter is a Tab stop here only because a name has been typed: a disabled button is
    // passed over.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{"ButtonEnter", "ListManufacturers", "ButtonOK", "ButtonSkip"}));
    SavePicture(form, QStringLiteral("fSelValveManufacturer.png"));
    form.reject();
}

} // namespace
