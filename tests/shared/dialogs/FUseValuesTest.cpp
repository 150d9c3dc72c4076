/*
 * Runs the small windows that copy a suggested number into an input field, each against a test
 * document of its own. A test binds the document, hands its source to a dialog component,
 * registers with WhenShown what to do in the window, and then calls Execute or opens the window
 * from a field. The handler must be registered first, because its click on OK or Cancel is what
 * ends the window. Afterwards the target parameter is compared with the source parameter. Where
 * undo matters, the history count is compared with one taken beforehand: one step more after a
 * copy, none when nothing was copied.
 */
#include "shared/dialogs/FUseValues.h"

#include "DialogTestSupport.h"

#include "base/declarations/MathUtil.h"
#include "base/units/CalcUnit.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "shared/dialogs/FQDialogs.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// A module window with one field at a given place on the screen.
struct FieldWindow {
    // Top is the window's y position. With 100 the field is meant to start at x 400, y 110 and to
    // end at x 550, y 134 on the screen. The window is shown here already because the tests ask
    // for screen coordinates straight after construction.
    explicit FieldWindow(int Top) {
        window.setGeometry(200, Top, 400, 60);
        field.setParent(&window);
        field.setGeometry(200, 10, 150, 24);
        window.show();
    }
    // Only the corner is mapped to the screen; the size is the same in both coordinate systems.
    QRect FieldOnScreen() const { return {field.mapToGlobal(QPoint(0, 0)), field.size()}; }
    // Declared before the field so that it is destroyed after it. The field then takes itself out
    // of its parent; in the other order the window would delete a child that is a member and not
    // on the heap.
    QWidget window;
    QWidget field;
};

} // namespace

// The source value has twelve decimals, so a copy by way of a rounded display text would show up
// as a difference. Both comparisons are exact on purpose.
TEST(TakeOver, TheVapourPressureIsCopiedAsTheExactNumber) {
    TDialogBinding<TDialogTestDocument> binding;
    TDialogTestMain* main = binding.document->Main();
    main->p1()->SetText(QStringLiteral("5"));
    // Read after p1 got its text, so whatever that input adds to the history is not counted as
    // part of the copy.
    const int32_t steps = binding.document->HistoryCount();
    TDUsePv dialog;
    dialog.SetCalcSource(&binding.source);
    FieldWindow host(100);
    WhenShown<TFormUsePv>([&](TFormUsePv& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Siededruck uebernehmen"));
        EXPECT_EQ(form.pv1Name(), QStringLiteral("pv1"));
        EXPECT_EQ(form.p1Name(), QStringLiteral("p1"));
        // The window only displays the number; what is copied cannot be typed over.
        EXPECT_TRUE(form.CalcNumContainer()->ReadOnly());
        EXPECT_TRUE(form.ButtonOk()->isEnabled());
        form.grab().save(ArtefactFile(QStringLiteral("FormUsePv.png")));
        form.ButtonOk()->click();
    });
    dialog.Execute(&host.field);
    EXPECT_EQ(main->p1()->GetValue(), main->pv1()->GetValue());
    // The L suffix matters: where long double is wider than double, a plain double literal would
    // differ in its last bits and the exact comparison would fail.
    EXPECT_EQ(main->p1()->GetValue(), 0.123456789123L);
    EXPECT_EQ(binding.document->HistoryCount(), steps + 1);
}

// OK stays usable with an undefined source. It closes the window as accepted but writes nothing,
// so p1 keeps its 5 and the user gets no undo step without effect.
TEST(TakeOver, AnUndefinedVapourPressureLeavesTheInletPressureAndNoUndoStep) {
    TDialogBinding<TDialogTestDocument> binding;
    TDialogTestMain* main = binding.document->Main();
    main->VapourPressure = MathUtil::NA();
    main->p1()->SetText(QStringLiteral("5"));
    const int32_t steps = binding.document->HistoryCount();
    TDUsePv dialog;
    dialog.SetCalcSource(&binding.source);
    FieldWindow host(100);
    bool closed = false;
    WhenShown<TFormUsePv>([&](TFormUsePv& form) {
        form.ButtonOk()->click();
        // Read inside the handler, while the form surely exists. The flag also proves that the
        // window was shown; without it an unchanged p1 would pass even if nothing had opened.
        closed = form.result() == QDialog::Accepted;
    });
    dialog.Execute(&host.field);
    EXPECT_TRUE(closed);
    EXPECT_EQ(main->p1()->GetText(), QStringLiteral("5"));
    EXPECT_EQ(binding.document->HistoryCount(), steps);
}

// Unlike the pressure, the temperature travels as text. The two texts must therefore be identical,
// while the numbers are only asked to agree within 1e-6.
TEST(TakeOver, TheBoilingTemperatureIsCopiedAsTheTextShown) {
    TDialogBinding<TDialogTestDocument> binding;
    TDialogTestMain* main = binding.document->Main();
    TDUseTv dialog;
    dialog.SetCalcSource(&binding.source);
    FieldWindow host(100);
    QString shown;
    WhenShown<TFormUseTv>([&](TFormUseTv& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Siedetemperatur uebernehmen"));
        shown = main->tv1()->GetText();
        form.grab().save(ArtefactFile(QStringLiteral("FormUseTv.png")));
        form.ButtonOk()->click();
    });
    dialog.Execute(&host.field);
    // Keeps two empty texts from passing as a successful copy.
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(main->t1()->GetText(), shown);
    EXPECT_NEAR(double(main->t1()->GetValue()), double(main->tv1()->GetValue()), 1e-6);
}

TEST(TakeOver, TheBoilingTemperatureKeepsItsValueInAnyUnitOfEitherField) {
    // The text copied holds the number in the basic unit, not the number the
    // window shows: °F on either side must not turn the boiling point into
    // another temperature.
    const int32_t fahrenheit = TQuantityArray::UnitByName(qTemperature, QStringLiteral("°F"));
    // A result of 0 or less ends the test here, before it is used as a unit number below.
    ASSERT_GT(fahrenheit, 0);
    // The target t1 is in °F in both rounds, the source tv1 only in the second. That covers
    // differing units as well as equal ones.
    for (const bool shownInF : {false, true}) {
        TDialogBinding<TDialogTestDocument> binding;
        TDialogTestMain* main = binding.document->Main();
        main->t1()->SetCalcUnitNo(fahrenheit);
        if (shownInF) main->tv1()->SetCalcUnitNo(fahrenheit);
        // Gives t1 an old value, so that a copy that does nothing cannot go unnoticed.
        main->t1()->SetText(QStringLiteral("5"));
        TDUseTv dialog;
        dialog.SetCalcSource(&binding.source);
        FieldWindow host(100);
        WhenShown<TFormUseTv>([&](TFormUseTv& form) { form.ButtonOk()->click(); });
        dialog.Execute(&host.field);
        // Stops before the comparison if the boiling point is undefined, since the conversion
        // below only means something for a real number.
        ASSERT_TRUE(MathUtil::IsAvail(main->tv1()->GetValue()));
        EXPECT_EQ(main->t1()->GetValue(), main->tv1()->GetValue()) << shownInF;
        // GetValue stays in the basic unit and GetDisplayValue follows the chosen one: a boiling
        // point of 100 °C has to be displayed as 100 * 1.8 + 32 = 212.
        EXPECT_NEAR(double(main->t1()->GetDisplayValue()),
                    double(main->tv1()->GetValue()) * 1.8 + 32, 1E-7)
            << shownInF;
    }
}

// The target decides whether OK is available, here through its read-only state. Cancel has to stay
// enabled, or the window could not be left by a button. No text was ever given to t1, so an empty
// text means it is untouched.
TEST(TakeOver, AReadOnlyInletTemperatureDisablesOk) {
    TDialogBinding<TDialogTestDocument> binding;
    binding.document->Main()->t1()->SetReadOnly(true);
    TDUseTv dialog;
    dialog.SetCalcSource(&binding.source);
    FieldWindow host(100);
    WhenShown<TFormUseTv>([&](TFormUseTv& form) {
        EXPECT_FALSE(form.ButtonOk()->isEnabled());
        EXPECT_TRUE(form.ButtonCancel()->isEnabled());
        form.ButtonCancel()->click();
    });
    dialog.Execute(&host.field);
    EXPECT_TRUE(binding.document->Main()->t1()->GetText().isEmpty());
}

// Uses two documents in turn. In the plain one, OK must change nothing; in the full one, which
// offers P2, the text of p2nc has to arrive there.
TEST(TakeOver, TheRaisedOutletPressureNeedsAnOutletPressure) {
    {
        TDialogBinding<TDialogTestDocument> binding;
        // Compares the texts of the binding as a whole, so a value written into the wrong
        // parameter is noticed too.
        const QStringList before = binding.Texts();
        const int32_t steps = binding.document->HistoryCount();
        TDUsePnc dialog;
        dialog.SetCalcSource(&binding.source);
        FieldWindow host(100);
        WhenShown<TFormUsePnc>([&](TFormUsePnc& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Nachdruckanhebung (unterkritisch)"));
            EXPECT_EQ(form.CalcNumContainer()->CalcItemName(), QStringLiteral("p2nc"));
            form.grab().save(ArtefactFile(QStringLiteral("FormUsePnc.png")));
            form.ButtonOk()->click();
        });
        dialog.Execute(&host.field);
        EXPECT_EQ(binding.Texts(), before);
        EXPECT_EQ(binding.document->HistoryCount(), steps);
    }
    TDialogBinding<TDialogTestDocumentFull> binding;
    TDUsePnc dialog;
    dialog.SetCalcSource(&binding.source);
    FieldWindow host(100);
    WhenShown<TFormUsePnc>([&](TFormUsePnc& form) { form.ButtonOk()->click(); });
    dialog.Execute(&host.field);
    EXPECT_EQ(binding.document->Full()->P2()->GetText(),
              binding.document->Main()->p2nc()->GetText());
}

// The right edges of window and field must meet in both cases. With the field ending at x 550, a
// frame 300 wide has to start at 250. The sums x + width are used because QRect::right() is one
// less than that edge.
TEST(TakeOver, TheWindowHangsBelowItsFieldOrAboveItAtTheScreenBottom) {
    TDialogBinding<TDialogTestDocument> binding;
    TDUsePv dialog;
    dialog.SetCalcSource(&binding.source);
    const QRect usable = QGuiApplication::primaryScreen()->availableGeometry();
    for (const bool nearBottom : {false, true}) {
        // Near the bottom the field starts 50 pixels above the last usable row and is 24 high,
        // which leaves about 26 pixels below it. That is too little for the window, so it has to
        // move above the field.
        FieldWindow host(nearBottom ? usable.bottom() - 60 : usable.top() + 100);
        const QRect field = host.FieldOnScreen();
        WhenShown<TFormUsePv>([&](TFormUsePv& form) {
            // The frame includes the title bar and borders; geometry() would leave them out and
            // the edges would not meet on a decorated window.
            const QRect frame = form.frameGeometry();
            EXPECT_EQ(frame.x() + frame.width(), field.x() + field.width()) << nearBottom;
            if (nearBottom)
                EXPECT_EQ(frame.y() + frame.height(), field.y()) << nearBottom;
            else
                EXPECT_EQ(frame.y(), field.y() + field.height()) << nearBottom;
            form.ButtonCancel()->click();
        });
        dialog.Execute(&host.field);
    }
}

// Here the test does not call Execute itself. The dialog is found through the item name that it
// and the field have in common.
TEST(TakeOver, TheFieldOfANamedItemOpensTheWindowFromItsButton) {
    TDialogBinding<TDialogTestDocument> binding;
    TDialogTestMain* main = binding.document->Main();
    // Declared after the binding, so the window and the children it owns are destroyed while the
    // document still exists.
    QWidget window;
    window.resize(500, 200);
    auto* dialog = new TDUsePv(&window);
    dialog->SetCalcItems({QStringLiteral("p1")});
    dialog->SetCalcSource(&binding.source);
    auto* field = new TCalcNumContainer(&window);
    field->setGeometry(10, 10, 400, 24);
    field->SetCalcSource(&binding.source);
    field->SetCalcItemName(QStringLiteral("p1"));
    window.show();
    // Comes after both sides know their names: the dialog lists p1 and the field shows p1, which
    // is what joins them.
    ItemControls::ConnectFQDialogs(&window, nullptr);
    ASSERT_EQ(field->Dialog(), dialog);
    WhenShown<TFormUsePv>([&](TFormUsePv& form) {
        // The window is opened from the field of p1 but displays pv1, the source of the copy and
        // not its target.
        EXPECT_EQ(form.CalcNumContainer()->CalcItem(), main->pv1());
        form.ButtonOk()->click();
    });
    field->CalcNumEdit()->ShowDialog();
    EXPECT_EQ(main->p1()->GetValue(), main->pv1()->GetValue());
}

// One round with a writable target and one with a read-only target. The first must copy and add
// one step; the second must leave the 5 and the history alone.
TEST(TakeOver, TheSuggestedLiftIsCopiedAsTheExactNumberUnlessTheLiftIsReadOnly) {
    for (const bool readOnly : {false, true}) {
        TDialogBinding<TDialogTestDocument> binding;
        TDialogTestMain* main = binding.document->Main();
        main->p1()->SetText(QStringLiteral("5"));
        main->p1()->SetReadOnly(readOnly);
        const int32_t steps = binding.document->HistoryCount();
        // The lift's items by other names: the dialog follows the names it is given.
        TDUseHOpt dialog;
        EXPECT_EQ(dialog.HSuggName(), QStringLiteral("HSugg"));
        EXPECT_EQ(dialog.hMaxValveName(), QStringLiteral("hMaxValve"));
        // The default names are checked first and then replaced: pv1 takes the part of the
        // suggested value and p1 that of the target, which is why 0.123456789123 is expected in p1
        // below.
        dialog.SetHSuggName(QStringLiteral("pv1"));
        dialog.SethMaxValveName(QStringLiteral("p1"));
        dialog.SetCalcSource(&binding.source);
        FieldWindow host(100);
        WhenShown<TFormUsehOpt>([&](TFormUsehOpt& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Optimalen Hub uebernehmen"));
            EXPECT_EQ(form.hOptName(), QStringLiteral("pv1"));
            EXPECT_EQ(form.hMaxValveName(), QStringLiteral("p1"));
            EXPECT_TRUE(form.CalcNumContainer()->ReadOnly());
            // The state of OK follows the target p1. A disabled button ignores click(), so the
            // read-only round has to leave by Cancel.
            EXPECT_EQ(form.ButtonOk()->isEnabled(), !readOnly);
            (readOnly ? form.ButtonCancel() : form.ButtonOk())->click();
        });
        dialog.Execute(&host.field);
        if (readOnly) {
            EXPECT_EQ(main->p1()->GetText(), QStringLiteral("5"));
            EXPECT_EQ(binding.document->HistoryCount(), steps);
        } else {
            EXPECT_EQ(main->p1()->GetValue(), 0.123456789123L);
            EXPECT_EQ(binding.document->HistoryCount(), steps + 1);
        }
    }
}
