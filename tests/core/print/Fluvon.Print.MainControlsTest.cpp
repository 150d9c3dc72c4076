// Window controls on composed pages: which controls print, the layout of
// numeric fields (value column, short caption, icons), radio and check
// boxes, the number layout with right and decimal alignment, and the
// additional data.
#include "core/print/Fluvon.Print.Main.h"

#include "tests/core/controls/CalcControlHostFakes.h"
#include "tests/core/controls/CalcControlsTestDocument.h"
#include "tests/core/print/PrintTestSupport.h"

#include "base/controls/Fluvon.Controls.NumFormat.h"
#include "base/controls/YRKStdCtrls.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/SubProcs.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/AddDatasPanel.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/FQAddDataTypes.h"
#include "core/framework/FQAdditionalData.h"
#include "core/print/Fluvon.Print.Elements.h"
#include "core/print/Fluvon.Print.Tools.h"
#include "core/print/UDontPrint.h"
#include "core/windows/FFluvon.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

// A group box "Druecke" on a form, its fields bound to the controls document.
class ControlPrint : public ::testing::Test {
protected:
    // Empty fields are switched off here, so a test that wants its field on the page must give it
    // a value or turn PrintEmpty on again.
    void SetUp() override {
        UsePlainPages(print);
        print.Options()->SetPrintEmpty(false);
        print.Options()->SetPrintSymbols(true);
        form.resize(600, 600);
        box = new TAutoAlignGroupBox(&form);
        box->setObjectName(QStringLiteral("Box"));
        box->SetCaption(QStringLiteral("Druecke"));
        box->setGeometry(0, 0, 600, 400);
    }
    // The caption is not set here but comes from the bound item: "Pressure" prints as
    // "Eintrittsdruck", or as "p1" in the short style. The box is the field's parent and deletes
    // it with the form. The default width leaves room for a second field at 300 in the same row of
    // the 600 wide box.
    TCalcNumContainer* Field(const QString& Item, int Left, int Top, int Width = 280) {
        auto* field = new TCalcNumContainer(box);
        field->setObjectName(QStringLiteral("Field") + Item);
        field->setGeometry(Left, Top, Width, 24);
        field->SetCalcSource(&binding.source);
        field->SetCalcItemName(Item);
        return field;
    }
    // Clearing first lets a test compose several times with changed options or values without the
    // box being added twice. A failed assertion leaves only this helper, so the calling test still
    // runs on to its own checks.
    void Compose() {
        print.Clear();
        print.AddCalcElement(box);
        ASSERT_TRUE(print.MakePageList());
    }
    bool Printed(const QString& Text) const { return LabelWithText(print, Text) != nullptr; }
    // Names are kept in placed order with their repetitions, so a test can count how often an
    // image occurs and not only whether it does.
    QStringList Images() const {
        QStringList names;
        for (const auto& placed : PlacedOf<TBmpImageElement>(print))
            names << placed.Element->ResName;
        return names;
    }

    // Declared first and therefore destroyed last: the fields on the form hold the address of this
    // binding's source, and the form with its fields goes before it.
    TControlsTestBinding binding;
    TCalcPrint print;
    QWidget form;
    TAutoAlignGroupBox* box = nullptr;
};

// Runs the same box through three states: no value, no value with PrintEmpty on, and a value with
// PrintEmpty off. The caption of the box appears and disappears together with the field, so a box
// with nothing to show leaves no lonely heading behind.
TEST_F(ControlPrint, AGroupBoxOfEmptyFieldsPrintsNothingUnlessEmptyOnesAreWanted) {
    Field(QStringLiteral("Pressure"), 5, 30);
    auto* button = new QPushButton(QStringLiteral("Rechnen"), box);
    button->setGeometry(5, 60, 80, 24);
    Compose();
    EXPECT_FALSE(Printed(QStringLiteral("Druecke")));
    EXPECT_FALSE(Printed(QStringLiteral("Eintrittsdruck")));

    print.Options()->SetPrintEmpty(true);
    Compose();
    EXPECT_TRUE(Printed(QStringLiteral("Druecke")));
    EXPECT_TRUE(Printed(QStringLiteral("Eintrittsdruck")));

    // With the option off again, the value alone has to bring back both the field and the caption
    // of its box.
    print.Options()->SetPrintEmpty(false);
    binding.Main()->Pressure()->SetValue(2.5L);
    Compose();
    EXPECT_TRUE(Printed(QStringLiteral("Druecke")));
    EXPECT_TRUE(Printed(QStringLiteral("Eintrittsdruck")));
    // Buttons never print.
    EXPECT_FALSE(Printed(QStringLiteral("Rechnen")));
}

// The label is kept out by its object name, while the field in the same box still prints.
TEST_F(ControlPrint, AControlTheWindowKeepsFromPrintingIsSkipped) {
    Field(QStringLiteral("Pressure"), 5, 30);
    auto* note = new QLabel(QStringLiteral("Hinweis"), box);
    note->setObjectName(QStringLiteral("LabelNote"));
    note->setGeometry(5, 60, 200, 20);
    binding.Main()->Pressure()->SetValue(2.5L);
    TFormFluvonMain window;
    auto* document = new TControlsDocument(&window);
    window.DontPrint = new TDontPrint(&window);
    window.DontPrint->SetComponentList({QStringLiteral("LabelNote")});
    // The list of names belongs to the window, and the print is only given the document, so this
    // call is what connects the two.
    print.SetSuperCalcModule(document);
    Compose();
    EXPECT_TRUE(Printed(QStringLiteral("Eintrittsdruck")));
    EXPECT_FALSE(Printed(QStringLiteral("Hinweis")));
    // An empty list holds nothing back. The label returning shows that it was missing because of
    // its name and not because of its place or type.
    window.DontPrint->SetComponentList({});
    Compose();
    EXPECT_TRUE(Printed(QStringLiteral("Hinweis")));
    // The window is local to this test while the print is a member of the fixture and outlives it,
    // so the document is taken back before the window goes.
    print.SetSuperCalcModule(nullptr);
}

// Uses a second container next to the box, so the pages are composed by hand here instead of
// through Compose, which adds the box alone.
TEST_F(ControlPrint, EditsLabelsAndPanelsPrintTheirTexts) {
    Field(QStringLiteral("Pressure"), 5, 30);
    binding.Main()->Pressure()->SetValue(2.5L);
    auto* edit = new QLineEdit(QStringLiteral("Freitext"), box);
    edit->setGeometry(300, 60, 200, 24);
    auto* date = new QDateEdit(QDate(2026, 3, 1), box);
    date->setGeometry(300, 90, 200, 24);
    auto* label = new QLabel(QStringLiteral("Rechts"), box);
    label->setAlignment(Qt::AlignRight);
    label->setGeometry(5, 120, 200, 20);
    auto* panel = new TPanel(&form);
    panel->setGeometry(0, 420, 600, 100);
    // Labels are 150 wide and 20 high. Tops of 5 and 40 therefore make two separate rows, 5 to 25
    // and 40 to 60, and two labels with the same top share one.
    const auto panelLabel = [&](const QString& Text, int Left, int Top) {
        auto* l = new QLabel(Text, panel);
        l->setGeometry(Left, Top, 150, 20);
    };
    panelLabel(QStringLiteral("Allein in der Zeile"), 5, 5);
    panelLabel(QStringLiteral("Links"), 5, 40);
    panelLabel(QStringLiteral("Daneben"), 300, 40);
    print.Clear();
    print.AddCalcElement(box);
    print.AddCalcElement(panel);
    ASSERT_TRUE(print.MakePageList());
    const TLabelElement* freeText = LabelWithText(print, QStringLiteral("Freitext"));
    ASSERT_TRUE(freeText);
    // The edit starts where it stands in its box, mapped to the page.
    EXPECT_EQ(freeText->PaintRect.Left, print.Rect.Left + print.PrinterCoord(600, 300));
    // A date prints in the date format of the runtime settings, whatever display format the widget
    // itself uses.
    EXPECT_TRUE(Printed(Rtl::DateToStr(Rtl::QDateTimeToDateTime(date->dateTime()))));
    const TLabelElement* right = LabelWithText(print, QStringLiteral("Rechts"));
    ASSERT_TRUE(right);
    EXPECT_EQ(right->Alignment, taRightJustify);
    const TLabelElement* alone = LabelWithText(print, QStringLiteral("Allein in der Zeile"));
    const TLabelElement* left = LabelWithText(print, QStringLiteral("Links"));
    const TLabelElement* beside = LabelWithText(print, QStringLiteral("Daneben"));
    ASSERT_TRUE(alone && left && beside);
    // A label alone in its row is a text block; labels sharing a row keep
    // their places, each shortened rather than running into the next.
    EXPECT_FALSE(alone->WordWrap);
    EXPECT_TRUE(left->WordWrap);
    EXPECT_EQ(left->PaintRect.Top, beside->PaintRect.Top);
    // In the window "Links" ends at 5 + 150 = 155, yet on paper its rectangle reaches as far as
    // the neighbour that starts at 300. The free space between them belongs to the left label, and
    // the two rectangles touch without overlapping.
    EXPECT_EQ(left->PaintRect.Right, beside->PaintRect.Left);
    EXPECT_EQ(beside->PaintRect.Left, print.Rect.Left + print.PrinterCoord(600, 300));
}

// A user must be able to see on paper that an option was left off, so a check box that can still
// be operated outweighs the disabled state of its field.
TEST_F(ControlPrint, ADisabledFieldPrintsWhenItsCheckBoxIsEnabled) {
    TCalcNumContainer* field = Field(QStringLiteral("Pressure"), 5, 30);
    field->SetUserEnabled(false);
    ASSERT_FALSE(field->isEnabled());
    EXPECT_FALSE(print.WantPrint(field));
    // Naming a switch is what gives the field its check box; the field itself stays disabled, and
    // only the answer of WantPrint changes.
    field->SetCalcSwitchName(QStringLiteral("Heating"));
    ASSERT_TRUE(field->CheckBoxVisible());
    EXPECT_TRUE(print.WantPrint(field));
    // The pressure has no value and PrintEmpty is off, so it is the check box alone that brings
    // the field onto the page.
    Compose();
    EXPECT_TRUE(Images().contains(QStringLiteral("CBUNCHECKED")));
}

TEST_F(ControlPrint, ARadioButtonWhoseStateAFieldShowsPrintsOnlyItsImage) {
    TCalcListSwitch* mode = binding.Main()->Mode();
    // Both buttons are bound to the same item "Mode" and differ only in the state they stand for,
    // so one switch decides which of them prints as checked.
    const auto radio = [&](int State, int Top) {
        auto* button = new TCalcRadioButton(box);
        button->setGeometry(5, Top, 20, 24);
        button->SetCalcSource(&binding.source);
        button->SetCalcItemName(QStringLiteral("Mode"));
        button->SetCalcMultiSwitchStateI(State);
        return button;
    };
    // The first button spans 5 to 25 and shares its row with the field starting at 30; the second
    // has the row at 60 to itself.
    radio(0, 30);
    Field(QStringLiteral("Pressure"), 30, 30);
    radio(1, 60);
    // Ties the pressure to state 0. This link, not the place of the field beside the button, is
    // what makes the caption "A" superfluous.
    mode->AddRadioItem(binding.Main()->Pressure(), 0);
    mode->SetSwitchStatus(0);
    binding.Main()->Pressure()->SetValue(2.5L);
    Compose();
    // One image of each kind: state 0 is selected, so its button prints checked and the one for
    // state 1 unchecked. Counting also catches a button that prints its image twice.
    EXPECT_EQ(Images().count(QStringLiteral("RBCHECKED")), 1);
    EXPECT_EQ(Images().count(QStringLiteral("RBUNCHECKED")), 1);
    // State "A" is represented by the pressure, whose caption prints; "B" by
    // nothing, so the button prints its own caption.
    EXPECT_FALSE(Printed(QStringLiteral("A")));
    EXPECT_TRUE(Printed(QStringLiteral("B")));
    EXPECT_TRUE(Printed(QStringLiteral("Eintrittsdruck")));
}

TEST_F(ControlPrint, AFieldAloneInItsRowPutsItsValueAgainstTheRightMarginBeforeTheUnit) {
    print.Options()->SetNumberAlignment(naRight);
    TCalcNumContainer* field = Field(QStringLiteral("Pressure"), 5, 30);
    binding.Main()->Pressure()->SetValue(2.5L);
    Compose();
    // The expected texts are read from the field's own edit and unit control, so the test depends
    // neither on the number format nor on the unit in use.
    const TLabelElement* value = LabelWithText(print, field->CalcNumEdit()->DisplayText());
    const TLabelElement* unit = LabelWithText(print, field->CalcUnits()->CalcUnitName());
    ASSERT_TRUE(value && unit);
    // Rebuilds the width kept free for the unit: 0.7 of the unit button, scaled from 96 dpi to the
    // print's resolution, rounded to whole pixels and only then mapped to page units. A button of
    // 50 at 96 dpi gives 35 pixels before mapping. The order matters, as rounding after the
    // mapping could miss the exact comparison below.
    const int32_t uw = print.PrinterCoord(
        box->width(),
        int32_t(std::lround(field->UnitButtonWidth() * 0.7 * print.PixelsPerInch / 96)));
    const int32_t eight = print.CalcTextWidth(QStringLiteral("8"), print.Options()->FontValue());
    // From the right margin inwards come the unit, a gap as wide as one "8", and then the end of
    // the value. The unit's own position is only bounded, since it may lie anywhere between the
    // value and the margin.
    EXPECT_EQ(value->PaintRect.Right, print.Rect.Right - uw - eight);
    EXPECT_GE(unit->PaintRect.Left, value->PaintRect.Right);
    EXPECT_LE(unit->PaintRect.Right, print.Rect.Right);
}

// The pressure stands at 300 in the window, but its short caption is expected at the left edge of
// the page and not at the mapped position of the field.
TEST_F(ControlPrint, AShortCaptionSharingItsRowStartsAtThePrintableLeftEdge) {
    Field(QStringLiteral("Date"), 5, 30);
    TCalcNumContainer* pressure = Field(QStringLiteral("Pressure"), 300, 30);
    pressure->SetLabelStyle(lsShort);
    // Both fields need a value: with PrintEmpty off, an empty one would not print and the two
    // would no longer share a row.
    binding.Main()->Pressure()->SetValue(2.5L);
    binding.Main()->Date()->SetValue(45000);
    Compose();
    const TLabelElement* caption = LabelWithText(print, QStringLiteral("p1"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->PaintRect.Left, print.Rect.Left);
}

TEST_F(ControlPrint, TheInformationIconFollowsItsPriorityAndErrorsPrintWithoutMessages) {
    TCalcNumContainer* field = Field(QStringLiteral("Pressure"), 5, 30);
    TInputParameter* pressure = binding.Main()->Pressure();
    pressure->SetValue(2.5L);
    // A value takes part in the calculation: the field shows its icons.
    pressure->SetUtilized(true);
    pressure->SetCanBeModified(true);
    pressure->SetCanBeOverruled(true);
    // Where the value comes from and what the user did to it, and the icon
    // of the highest priority among those the field shows.
    struct TCase {
        tInputState State;
        bool Overruled, Modified;
        int32_t Image;
    };
    // Neighbouring rows isolate what decides. The first two differ only in the input state, which
    // turns 4 into 3; the second and the last differ only in Overruled, which turns 3 into 1. A
    // modified value from the database gives 2 where one from the user gives 1.
    const TCase cases[] = {
        {isCalculated, true, true, 4},
        {isUser, true, true, 3},
        {isDataBase, false, true, 2},
        {isUser, false, true, 1},
    };
    for (const TCase& c : cases) {
        pressure->SetOverruled(c.Overruled);
        pressure->SetModified(c.Modified);
        pressure->SetInputState(c.State);
        // The flags were set on the parameter directly and not by typing, so the edit is told to
        // take them over and to rebuild its icons before the page is composed.
        field->CalcNumEdit()->EditingChange();
        field->CalcNumEdit()->RefreshInfoIcons();
        Compose();
        SCOPED_TRACE(c.Image);
        // Guards the access below, as front() on an empty vector is undefined. The information
        // icon is read from the front of the list, the trouble icon further down from its back.
        ASSERT_FALSE(print.PrintedIconList.empty());
        EXPECT_EQ(print.PrintedIconList.front(), c.Image);
    }
    // Errors and alarms are wanted as icons even without messages.
    pressure->SetOverruled(false);
    pressure->SetModified(false);
    pressure->SetInputState(isUser);
    pressure->SetValue(MathUtil::NA());
    binding.document.Calculate();
    field->CalcNumEdit()->EditingChange();
    field->CalcNumEdit()->RefreshInfoIcons();
    TInfoIcon* trouble = field->GetInfoIcon(iiTroubleMaker);
    ASSERT_TRUE(trouble);
    print.Options()->SetMessages(false);
    // The field has just lost its value, so empty fields must be allowed for it to reach the page.
    print.Options()->SetPrintEmpty(true);
    for (const TTroubleIcon icon : {tiError, tiFatalWarning}) {
        // The state is set by hand on the icon, so both kinds are covered whatever the calculation
        // itself reported.
        trouble->SetState(int32_t(icon));
        Compose();
        ASSERT_FALSE(print.PrintedIconList.empty());
        EXPECT_EQ(print.PrintedIconList.back(), TPrintTools::ImageIndexOfIcon(icon));
    }
}

TEST(CalcPrintShapes, ElementsAreOnlyPlacedOnSelectedPagesButIconsAreAlwaysRecorded) {
    TBodyPrint print;
    // Only what the body places is counted, not the legend of its icon.
    print.Options()->SetLegend(false);
    const QImage picture(4, 4, QImage::Format_RGB32);
    // The list receives one picture, so 0 is its only valid index.
    TImageList list(4, 4);
    list.AddMasked(picture, SubProcs::cTransparentColor);
    const auto body = [&](TBodyPrint& P) {
        // Every element gets the same rectangle. Only the number of elements matters here, so they
        // may lie on top of each other.
        const TRect r{P.Rect.Left, P.Y, P.Rect.Left + 5000, P.Y + 5000};
        P.PrintLine(0x808080, 100, Qt::SolidLine, r);
        P.PrintRectangle(0, 0xFFFFFF, 1, Qt::SolidLine, r, false);
        P.PrintEllipse(0, 0xFFFFFF, 1, Qt::SolidLine, r);
        P.PrintImage(QStringLiteral("Bild.png"), r);
        P.PrintBmpImage(&picture, r);
        P.PrintImageListItem(list, 0, r);
        // Index 1 is past the end of the list and places nothing, just like the unknown resource
        // name below. Both must be ignored quietly, without an empty element or an exception.
        P.PrintImageListItem(list, 1, r);
        P.PrintImageRessource(QStringLiteral("CBCHECKED"), r, alClient);
        P.PrintImageRessource(QStringLiteral("GIBTESNICHT"), r, alClient);
        P.PrintImageCollectionItem(4, r, alClient);
    };
    print.Compose(body);
    EXPECT_EQ(PlacedOf<TLineElement>(print).size(), 1u);
    EXPECT_EQ(PlacedOf<TRectangleElement>(print).size(), 1u);
    EXPECT_EQ(PlacedOf<TEllipseElement>(print).size(), 1u);
    EXPECT_EQ(PlacedOf<TImageElement>(print).size(), 1u);
    // The borrowed bitmap, the list's one, the resource and the icon.
    EXPECT_EQ(PlacedOf<TBmpImageElement>(print).size(), 4u);
    // Once in each pass.
    EXPECT_EQ(print.PrintedIconList, (std::vector<int32_t>{4, 4}));

    // The body fills a single page, and page 1 is odd, so choosing even pages leaves none. The
    // icons are still recorded, again exactly twice, which also shows that each Compose starts a
    // new list and does not append to the last.
    print.Options()->SetPages(pEven);
    print.Compose(body);
    EXPECT_TRUE(print.PageList().empty());
    EXPECT_EQ(print.PrintedIconList, (std::vector<int32_t>{4, 4}));
}

// PrintNumber on a plain page, in the value font.
class NumberPrint : public ::testing::Test {
protected:
    // The labels PrintNumber placed for each text, in order.
    std::vector<const TLabelElement*> Place(const QStringList& Texts, TENumberAlignment Alignment,
                                            bool AllInOne) {
        print.Options()->SetNumberAlignment(Alignment);
        // The body runs more than once per Compose, so this is overwritten in each pass and ends
        // up with the start of the last one.
        int32_t top = 0;
        print.Compose([&](TBodyPrint& P) {
            top = P.Y;
            // Width measures in the value font, so the numbers have to be printed in it too, or
            // the positions computed in the tests would not match.
            P.SetFont(P.Options()->FontValue());
            for (const QString& text : Texts) {
                P.PrintNumber(text, {P.Rect.Left, P.Y, P.Rect.Left + 60000, P.Y + 5000},
                              TCalcPrint::LonelyNumFormat(), AllInOne);
                // The step equals the height of the rectangle, so each number gets a row of its
                // own and the labels come back in the order of the texts.
                P.NewLine(5000, false);
            }
        });
        // The labels still belong to the print, so a test reads them before it calls Place again.
        // The first number's rectangle begins at "top" itself; its label passes the strict
        // comparison below because it is set lower than the rectangle's upper edge.
        std::vector<const TLabelElement*> labels;
        // Below the fixed header line.
        for (const auto& placed : PlacedOf<TLabelElement>(print))
            if (placed.Element->PaintRect.Top > top) labels.push_back(placed.Element);
        return labels;
    }
    int32_t Width(const QString& Text) {
        return print.CalcTextWidth(Text, print.Options()->FontValue());
    }
    TBodyPrint print;
};

TEST_F(NumberPrint, RightAlignedNumbersSpaceTheirExponentAndEndOneEightEarly) {
    const auto labels =
        Place({QStringLiteral("1,234E+03"), QStringLiteral("808.08 E-6")}, naRight, true);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->Text, QStringLiteral("1,234 E +03"));
    // A field's scientific text, whose "E" stands apart already: one blank
    // on each side, not two before it.
    EXPECT_EQ(labels[1]->Text, QStringLiteral("808.08 E -6"));
    EXPECT_EQ(labels[0]->Alignment, taRightJustify);
    // The rectangle is 60000 wide, and the number ends one digit's width before its right side,
    // the same gap a field keeps before its unit.
    EXPECT_EQ(labels[0]->PaintRect.Right, print.Rect.Left + 60000 - Width(QStringLiteral("8")));
}

TEST_F(NumberPrint, ScientificNumbersLineUpOnTheirSeparators) {
    const QString sep(Rtl::FormatSettings().DecimalSeparator);
    // One, three and two digits before the separator, the last with a minus sign, so the labels
    // must start at different places for their separators to meet.
    const QStringList texts{u'1' + sep + QStringLiteral("25"),
                            QStringLiteral("123") + sep + QStringLiteral("5"),
                            QStringLiteral("-12") + sep + QStringLiteral("75")};
    const auto labels = Place(texts, naDecimalSeperator, true);
    ASSERT_EQ(labels.size(), 3u);
    std::vector<int32_t> separators;
    // A separator lies at the left edge of its label plus the width of the text before it, which
    // for "123.5" is the width of "123".
    for (std::size_t i = 0; i < 3; ++i)
        separators.push_back(labels[i]->PaintRect.Left + Width(texts[int(i)].section(sep, 0, 0)));
    // Digits are equally wide, and a minus sign is made up for by a shift of
    // its own, so that all separators stand one above the other.
    EXPECT_NEAR(separators[0], separators[1], 20);
    EXPECT_NEAR(separators[0], separators[2], 20);
    // "123" and "-12" both have three characters, so the shift is just what the minus sign lacks
    // in width. If an "8" were 100 wide and "-" 60, the texts before the separators would measure
    // 300 and 260, and starting the second 40 further right brings both separators to 300.
    EXPECT_EQ(labels[2]->PaintRect.Left - labels[1]->PaintRect.Left,
              Width(QStringLiteral("8")) - Width(QStringLiteral("-")));
}

TEST_F(NumberPrint, ExponentsStandApartUnlessAllInOne) {
    const QString sep(Rtl::FormatSettings().DecimalSeparator);
    const QString text = u'1' + sep + QStringLiteral("5E+03");
    auto labels = Place({text}, naDecimalSeperator, false);
    QStringList parts;
    for (const TLabelElement* label : labels)
        parts << label->Text;
    // The order is that of placing, not of reading: the exponent comes first, then the mantissa,
    // then the "E" between them. Separate labels let mantissas and exponents line up in columns of
    // their own.
    EXPECT_EQ(parts, (QStringList{QStringLiteral("+03"), u'1' + sep + u'5', QStringLiteral("E")}));
    labels = Place({text}, naDecimalSeperator, true);
    ASSERT_EQ(labels.size(), 1u);
    // In one label only the blank before the "E" is added. Right alignment differs, as it puts one
    // after the "E" as well.
    EXPECT_EQ(labels[0]->Text, u'1' + sep + QStringLiteral("5 E+03"));
    // The scientific text of a field prints as it shows.
    labels = Place({u'8' + sep + QStringLiteral("08 E-6")}, naDecimalSeperator, true);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->Text, u'8' + sep + QStringLiteral("08 E-6"));
}

// The panel sits inside the box, which is added first, so printing in place would put the data
// before "Letzte Zeile". Only the position option moves them behind it.
TEST(ControlPrintAddDatas, AtTheEndTheyFollowAllComponentsUnderTheirOwnHeadline) {
    TControlsTestBinding binding;
    TFQAdditionalDatas* datas = binding.document.AdditionalDatas();
    ASSERT_TRUE(datas);
    auto* header = qobject_cast<TFQAddDataHeader*>(datas->Add(TFQAddDataHeader::ClassInfo()));
    header->SetCaption(QStringLiteral("Auftrag"));
    datas->Add(TFQAddDataLine::ClassInfo());
    auto* count = qobject_cast<TFQAddDataInt*>(datas->Add(TFQAddDataInt::ClassInfo()));
    count->SetCaption(QStringLiteral("Stueckzahl"));
    // Seven digits, so that the thousands separators of the integer format show in the printed
    // text.
    count->SetData(1234567);
    auto* factor = qobject_cast<TFQAddDataFloat*>(datas->Add(TFQAddDataFloat::ClassInfo()));
    factor->SetCaption(QStringLiteral("Faktor"));
    // Small enough that the general number format may switch to an exponent, which is the case the
    // last check is about.
    factor->SetData(0.000123456789L);

    TRecordingFormFluvon page;
    page.resize(640, 480);
    TCalcNumContParam params;
    auto* box = new TAutoAlignGroupBox(&page);
    box->SetCalcNumContParam(&params);
    box->SetCaption(QStringLiteral("Zusatz"));
    box->setGeometry(0, 0, 600, 300);
    auto* panel = new TAddDatasPanel(box);
    panel->SetCalcSource(&binding.source);
    panel->setGeometry(5, 30, 580, 200);
    auto* after = new QLabel(QStringLiteral("Letzte Zeile"), &page);
    // Starts at 320, below the box that ends at 300, and is added after it, so it is the last
    // component in both respects.
    after->setGeometry(0, 320, 200, 20);

    TCalcPrint print;
    UsePlainPages(print);
    print.Options()->SetAddData(true);
    print.Options()->SetAddDataPos(ppEnd);
    print.AddCalcElement(box);
    print.AddCalcElement(after);
    ASSERT_TRUE(print.MakePageList());

    const TLabelElement* headline =
        LabelWithText(print, Rtl::Translate(QStringLiteral("Benutzerdefinierte Daten")) + u':');
    const TLabelElement* last = LabelWithText(print, QStringLiteral("Letzte Zeile"));
    ASSERT_TRUE(headline && last);
    EXPECT_GT(headline->PaintRect.Top, last->PaintRect.Top);
    const TLabelElement* head = LabelWithText(print, QStringLiteral("Auftrag"));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->Font().family(), print.Options()->HeadFont3().family());
    EXPECT_TRUE(head->Font().bold());
    // The page can hold other lines too, so all of them are searched for the grey one that the
    // line entry of the data leaves.
    bool greyLine = false;
    for (const auto& placed : PlacedOf<TLineElement>(print))
        greyLine =
            greyLine || (placed.Element->PenColor == 0x808080 && placed.Element->PenWidth == 100);
    EXPECT_TRUE(greyLine);
    // The expected text is built with the same formatter, so the check holds for whichever
    // thousands separator is set.
    EXPECT_TRUE(LabelWithText(print, Rtl::FormatFloat(QStringLiteral("#,##0"), 1234567)));
    const QString number = BasicProc::FQFormatFloat(0.000123456789L, 5, false, 3);
    // indexOf gives -1 when the number was formatted without an exponent, and then the whole text
    // is expected as one label. Otherwise a text such as "1.23 E-4" is cut before the "E" and
    // trimmed to "1.23".
    const qsizetype e = number.indexOf(u'E');
    // The mantissa stands apart from its exponent, without the blank before the "E".
    EXPECT_TRUE(LabelWithText(print, e < 0 ? number : number.left(e).trimmed()))
        << number.toStdString();
}

} // namespace
