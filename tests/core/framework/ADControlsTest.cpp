/*
 * Checks the edit controls for additional-data fields, first on their own and then as the field
 * classes create them. CreateControl on a field builds a control on a panel, places it and links
 * it to the field; from then on input in the control reaches the field's data, and changes of the
 * field reach the control. FreeControl deletes the control and takes its link out of the field.
 * Events are sent straight to the widgets, so no window has to be shown, but a QApplication must
 * exist.
 */
#include "core/framework/ADControls.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/DateUtils.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/Fluvon.Style.Decl.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/FQAddDataTypes.h"
#include "core/framework/FQAdditionalData.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

#include <cmath>
#include <limits>

namespace {

// Delivers the key press synchronously and straight to Target, which therefore needs no focus; the
// caller can check the result on the next line.
void SendKey(QWidget* Target, int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier,
             const QString& Text = QString()) {
    QKeyEvent press(QEvent::KeyPress, Key, Modifiers, Text);
    QApplication::sendEvent(Target, &press);
}

TEST(ADEdit, PastedAndTypedLineBreaksBecomeBarsAndEnterIsSwallowed) {
    TADEdit edit;
    QClipboard* clipboard = QApplication::clipboard();
    // Holds all three kinds of line break. The pair \r\n counts as one, so four letters come out
    // with three bars.
    clipboard->setText(QStringLiteral("a\r\nb\rc\nd"));
    SendKey(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("a|b|c|d"));
    // The clipboard keeps its own text.
    EXPECT_EQ(clipboard->text(), QStringLiteral("a\r\nb\rc\nd"));

    // A text that came in with line breaks loses them at the next key.
    edit.setText(QStringLiteral("x\r\ny\nz"));
    // The text set has six characters, the cleaned one five. End must land on 5, the length after
    // the replacement, not on a position counted in the raw text.
    edit.setCursorPosition(4);
    SendKey(&edit, Qt::Key_End);
    EXPECT_EQ(edit.text(), QStringLiteral("x|y|z"));
    EXPECT_EQ(edit.cursorPosition(), 5);

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // A new key event starts out accepted. Clearing the flag first lets the check below prove that
    // the edit took the key itself; an ignored key would travel on to a parent widget.
    enter.ignore();
    QApplication::sendEvent(&edit, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(edit.text(), QStringLiteral("x|y|z"));
    // Only \r directly followed by \n is one break. The input splits into \n, \r and \r\n, hence
    // three bars.
    EXPECT_EQ(ADControls::ReplaceLineBreaks(QStringLiteral("\n\r\r\n")), QStringLiteral("|||"));
}

TEST(ADControls, EveryControlTakesTheProgramsBevelAndBorder) {
    using Fluvon::Style::Decl::cBevelBottomProperty;
    TADEdit edit;
    TADMemo memo;
    TADFQNumEdit number;
    TADcxDateEdit date;
    EXPECT_FALSE(edit.hasFrame());
    EXPECT_EQ(edit.textMargins(), QMargins(2, 2, 4, 0));
    EXPECT_EQ(memo.frameShape(), QFrame::NoFrame);
    for (QWidget* control : std::initializer_list<QWidget*>{&edit, &memo, &number, &date}) {
        SCOPED_TRACE(control->metaObject()->className());
        EXPECT_TRUE(control->property(cBevelBottomProperty).toBool());
    }
    EXPECT_EQ(edit.height(), 21);
    EXPECT_EQ(number.height(), 21);
    EXPECT_EQ(date.height(), 21);
}

TEST(ADControls, NumberAndDateEditsCanBeEmpty) {
    TADFQNumEdit number;
    // A non-finite number means "no value" on the field side. It turns into NA in Value() and
    // comes back non-finite from FieldValue(), so callers test for it before they calculate.
    number.SetFieldValue(std::numeric_limits<double>::infinity());
    EXPECT_TRUE(MathUtil::IsNA(number.Value()));
    EXPECT_FALSE(std::isfinite(number.FieldValue()));
    number.SetFieldValue(2.5);
    EXPECT_EQ(number.FieldValue(), 2.5);

    TADcxDateEdit date;
    EXPECT_TRUE(date.IsNull());
    EXPECT_FALSE(date.Value().isValid());
    date.SetValue(QDateTime(QDate(2026, 12, 17), QTime(0, 0)));
    EXPECT_EQ(date.Value().toDateTime().date(), QDate(2026, 12, 17));
    // An invalid QVariant empties the date, which is also the state a new control starts in.
    date.SetValue(QVariant());
    EXPECT_TRUE(date.IsNull());

    int entered = 0;
    int left = 0;
    // A call with another sender adds 0, so a count of 1 means the handler got the date edit
    // itself as sender exactly once.
    date.OnMouseEnter = [&](QObject* Sender) { entered += Sender == &date; };
    date.OnMouseLeave = [&](QObject* Sender) { left += Sender == &date; };
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&date, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&date, &leave);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
}

TEST(AddDataControls, CreateControlPlacesLinksAndBindsTheControlOfEachKind) {
    QWidget panel;
    struct Case {
        TFQAdditionalDataClass Kind;
        const char* ControlClass;
    };
    const Case cases[] = {
        {TFQAddDataInt::ClassInfo(), "TADFQNumEdit"},
        {TFQAddDataFloat::ClassInfo(), "TADFQNumEdit"},
        {TFQAddDataDate::ClassInfo(), "TADcxDateEdit"},
        {TFQAddDataBool::ClassInfo(), "QCheckBox"},
        {TFQAddDataStr::ClassInfo(), "TADEdit"},
        {TFQAddDataMemo::ClassInfo(), "TADMemo"},
        {TFQAddDataParameter::ClassInfo(), "TCalcNumContainer"},
        {TFQAddDataLine::ClassInfo(), "QFrame"},
        {TFQAddDataHeader::ClassInfo(), "QLabel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ControlClass);
        std::unique_ptr<TFQAdditionalData> field(TFQAdditionalData::CreateOfClass(c.Kind, nullptr));
        // The last four arguments are left, top, width and height. A height of 0 leaves the
        // control its own height, such as the 21 pixels of the parameter control tested further
        // down.
        QWidget* control = field->CreateControl(&panel, &panel, 7, 9, 120, 0);
        EXPECT_TRUE(control->inherits(c.ControlClass));
        EXPECT_EQ(control->parentWidget(), &panel);
        EXPECT_EQ(control->x(), 7);
        EXPECT_EQ(control->y(), 9);
        // A numeric edit keeps the least width its format needs.
        EXPECT_GE(control->width(), 120);
        if (!control->inherits("TFQNumEdit") && !control->inherits("TCalcNumContainer")) {
            EXPECT_EQ(control->width(), 120);
        }
        EXPECT_EQ(field->Controls()->ControlOfParent(&panel), control);
        // The guard turns null only when the widget is really destroyed, so this also shows that
        // FreeControl deletes at once and not later from the event loop.
        QPointer<QWidget> guard(control);
        TFQAdditionalData::FreeControl(c.Kind, control);
        EXPECT_TRUE(guard.isNull());
        // The link must go with the control, or the field would keep a pointer to a deleted
        // widget.
        EXPECT_EQ(field->Controls()->Count(), 0);
    }
}

TEST(AddDataControls, ControlsReturnTheUsersInputToTheField) {
    QWidget panel;
    TFQAddDataInt count;
    auto* number = qobject_cast<TADFQNumEdit*>(count.CreateControl(&panel, &panel, 0, 0, 0, 0));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->DisplayFormat()->NumberFormat(), nfInteger);
    EXPECT_EQ(number->EditFormat()->NumberFormat(), nfInteger);
    // The field stores whole numbers, and the edit is brought back to what the field kept: 6.5
    // becomes 6 on both sides.
    number->SetFieldValue(6.5);
    EXPECT_EQ(count.Data(), 6);
    EXPECT_EQ(number->FieldValue(), 6.0);

    TFQAddDataStr text;
    auto* edit = qobject_cast<TADEdit*>(text.CreateControl(&panel, &panel, 0, 0, 0, 0));
    edit->setText(QStringLiteral("Werk"));
    EXPECT_EQ(text.Data(), QStringLiteral("Werk"));

    TFQAddDataMemo memo;
    auto* lines = qobject_cast<TADMemo*>(memo.CreateControl(&panel, &panel, 0, 0, 0, 0));
    EXPECT_EQ(lines->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(lines->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    lines->setPlainText(QStringLiteral("eins\nzwei"));
    // The editor separates lines with \n, the field stores \r\n.
    EXPECT_EQ(memo.DataStr(), QStringLiteral("eins\r\nzwei"));

    TFQAddDataDate day;
    auto* date = qobject_cast<TADcxDateEdit*>(day.CreateControl(&panel, &panel, 0, 0, 0, 0));
    date->SetValue(QDateTime(QDate(2026, 12, 17), QTime(0, 0)));
    // The field keeps a date as a day number. An emptied control writes 0.0, which therefore
    // stands for "no date".
    EXPECT_EQ(day.Data(), Rtl::EncodeDate(2026, 12, 17));
    date->SetValue(QVariant());
    EXPECT_EQ(day.Data(), 0.0);

    TFQAddDataBool mark;
    mark.SetCaption(QStringLiteral("Geprueft"));
    auto* box = qobject_cast<QCheckBox*>(mark.CreateControl(&panel, &panel, 0, 0, 0, 0));
    // Creating a check box does not set its text; the caption arrives with WriteToControls. A
    // header label, below, has its caption right after creation.
    EXPECT_EQ(box->text(), QString());
    mark.WriteToControls();
    EXPECT_EQ(box->text(), QStringLiteral("Geprueft"));
    // click() toggles the box and emits the same signals as a user's click.
    box->click();
    EXPECT_TRUE(mark.Data());

    // A formula makes the edit read-only.
    TFQFormula formula;
    formula.SetName(QStringLiteral("F"));
    formula.SetFormula(QStringLiteral("\"x\""));
    // The edit exists already, so the formula, and the hint after it, must reach it through the
    // link without another CreateControl.
    text.SetFormula(&formula);
    EXPECT_TRUE(edit->isReadOnly());
    text.SetHint(QStringLiteral("Hinweis"));
    EXPECT_EQ(edit->toolTip(), QStringLiteral("Hinweis"));

    TFQAddDataHeader head;
    head.SetCaption(QStringLiteral("Kopf"));
    auto* label = qobject_cast<QLabel*>(head.CreateControl(&panel, &panel, 0, 0, 0, 0));
    EXPECT_EQ(label->text(), QStringLiteral("Kopf"));
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 128));
}

TEST(AddDataControls, ParameterControlShowsTheFieldsParameterAndFreeingKeepsItsSource) {
    QWidget panel;
    TFQAddDataParameter field;
    auto* control =
        qobject_cast<TCalcNumContainer*>(field.CreateControl(&panel, &panel, 0, 0, 300, 0));
    ASSERT_NE(control, nullptr);
    // The container works on the field's own source and item, not on copies.
    EXPECT_EQ(control->CalcSource(), field.CalcSource());
    EXPECT_EQ(control->CalcItem(), field.CalcItem());
    EXPECT_EQ(control->height(), 21);
    TFQAdditionalData::FreeControl(TFQAddDataParameter::ClassInfo(), control);
    // The source belongs to the field and outlives the control, with its link to the field's
    // module intact.
    ASSERT_NE(field.CalcSource(), nullptr);
    EXPECT_EQ(field.CalcSource()->GetLinkedCalcModule(), field.CalcModule());

    // A sample control with a module and source of its own loses both.
    auto* sample = new TCalcNumContainer(&panel);
    // Neither object is given an owner, and the module is reached only through the source, so
    // FreeControl has to delete both along with the sample.
    auto* module = new TDummyCalcModule();
    auto* source = new TCalcSource();
    source->SetLinkedCalcModule(module);
    sample->SetCalcSource(source);
    QPointer<TDummyCalcModule> moduleGuard(module);
    QPointer<TCalcSource> sourceGuard(source);
    TFQAdditionalData::FreeControl(TFQAddDataParameter::ClassInfo(), sample);
    EXPECT_TRUE(moduleGuard.isNull());
    EXPECT_TRUE(sourceGuard.isNull());
}

TEST(AddDataControls, ASeparatorLineTakesTheWidthOfThePanelsParent) {
    QWidget page;
    page.resize(480, 300);
    QWidget panel(&page);
    TFQAddDataLine line;
    // The caller fills in its defaults and a field class overwrites what it needs. The line turns
    // width 260 into the page's 480 and asks for 8 pixels before it, but keeps the 1 after it; a
    // string field leaves 260 and 0 as they are.
    TRControlDimensions dims{260, 0, 0, 1};
    line.GetControlDimensions(&panel, dims);
    EXPECT_EQ(dims.Width, 480);
    EXPECT_EQ(dims.Height, 10);
    EXPECT_EQ(dims.SpcBefore, 8);
    EXPECT_EQ(dims.SpcAfter, 1);
    TFQAddDataStr text;
    TRControlDimensions same{260, 0, 0, 1};
    text.GetControlDimensions(&panel, same);
    EXPECT_EQ(same.Width, 260);
    EXPECT_EQ(same.SpcBefore, 0);
}

} // namespace
