/*
 * Checks the panel that shows a document's additional-data fields as rows of long label, short
 * label and control. The panel finds the fields through its calculation source and builds no row
 * until it has a set of numeric-field parameters. It rebuilds when a field is added, a caption
 * changes or another document is linked, and it shows or hides rows by detail level, field rule
 * and a program-wide option. The tests reach the widgets through each field's link to the panel;
 * labels may be replaced by a rebuild and must then be looked up again.
 */
#include "core/framework/AddDatasPanel.h"

#include "tests/core/controls/CalcControlHostFakes.h"
#include "tests/core/controls/ExtCalcControlsFieldTest.h"

#include "base/rtl/Classes.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/ADControls.h"
#include "core/framework/FQAddDataTypes.h"
#include "core/framework/FQAdditionalData.h"
#include "core/windows/UMainOptions.h"
#include "tests/shared/ArtefactFile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace AddDatasPanelTest {

namespace {

// Counts the invalidations of the detail layout the panel asks for.
class TCountingGroupBox : public TAutoAlignGroupBox {
public:
    using TAutoAlignGroupBox::TAutoAlignGroupBox;
    // Counts each request to invalidate, even if the layout is invalid already, and passes every
    // call on so that the real layout still works.
    void SetDetailValid(bool Value) override {
        if (!Value) ++Invalidations;
        TAutoAlignGroupBox::SetDetailValid(Value);
    }
    int Invalidations = 0;
};

// Restores the reduced-view option after a test.
class THideAddDatasGuard {
public:
    // The options are one object shared by all tests. Restoring in the destructor also covers a
    // test that an ASSERT ends early.
    THideAddDatasGuard() : fOld(UMainOptions::MainOptions()->HideAddDatas()) {}
    ~THideAddDatasGuard() { UMainOptions::MainOptions()->SetHideAddDatas(fOld); }

private:
    bool fOld;
};

// Kinds without captions, such as the separator line, ignore both texts. The list keeps the field;
// the pointer returned is valid until the list deletes it. A panel already listening to the list
// reacts during this call.
TFQAdditionalData* AddField(TFQAdditionalDatas* List, TFQAdditionalDataClass Kind,
                            const QString& Caption, const QString& Short) {
    TFQAdditionalData* field = List->Add(Kind);
    if (auto* captions = qobject_cast<TFQAddDataCaptions*>(field)) {
        captions->SetCaption(Caption);
        captions->SetShortCaption(Short);
    }
    return field;
}

// A field can have controls on several panels at once, so the panel selects which one. The result
// is null if the field has none there.
QWidget* ControlOf(const TFQAdditionalData* Field, const QWidget* Panel) {
    return qobject_cast<QWidget*>(Field->Controls()->ControlOfParent(Panel));
}

// Index 0 is the long label, 1 the short one. The result is null without a link to the panel or
// when the field has fewer labels.
QWidget* LabelOf(const TFQAdditionalData* Field, const QWidget* Panel, int Index) {
    const TFQAddDataControl* link = Field->Controls()->FQControlOfParent(Panel);
    return link && Index < link->LabelCount() ? qobject_cast<QWidget*>(link->Labels(Index))
                                              : nullptr;
}

// The panel's controls in the order the focus chain visits them.
std::vector<QWidget*> FocusOrder(const std::vector<QWidget*>& Controls) {
    std::vector<QWidget*> order;
    if (Controls.empty()) return order;
    // The focus chain is a ring through all widgets of the window, labels included, so widgets not
    // asked for are skipped. The limit of 200 steps ends the walk if a control is not in the ring;
    // the result is then too short and the comparison fails.
    QWidget* w = Controls.front();
    for (size_t steps = 0; steps < 200 && order.size() < Controls.size(); ++steps) {
        if (std::find(Controls.begin(), Controls.end(), w) != Controls.end() &&
            std::find(order.begin(), order.end(), w) == order.end())
            order.push_back(w);
        w = w->nextInFocusChain();
    }
    return order;
}

// A page of a module window: a group box with aligned numeric fields and
// the additional-data panel of the document behind the window's source.
class PanelPage : public ::testing::Test {
protected:
    void SetUp() override {
        // These widths fix the column of the controls: 510 - 170 - 90 = 250 is their left edge and
        // 170 + 90 = 260 their width.
        align.SetWidth(510);
        align.SetEditWidth(170);
        align.SetButtonWidth(90);
        page.resize(640, 480);
        box = new TCountingGroupBox(&page);
        box->setObjectName(QStringLiteral("BoxHead"));
        box->setGeometry(0, 0, 600, 400);
        box->Frame()->SetLeft(5);
        box->SetCalcNumContParam(&params);
        box->SetCalcNumContAllign(&align);
    }
    TAddDatasPanel* NewPanel() {
        // The box owns the panel and supplies parameters and alignment, so only the source is set
        // here. Setting it builds the rows of the fields that exist by then.
        auto* panel = new TAddDatasPanel(box);
        panel->SetCalcSource(&binding.source);
        return panel;
    }
    TFQAdditionalDatas* Fields() { return binding.document.AdditionalDatas(); }

    // The order of the members matters: they are destroyed in reverse, so the page goes first,
    // with box and panel, while the alignment, the parameters and the document they point to still
    // exist.
    THideAddDatasGuard option;
    TFieldTestBinding binding;
    TCalcNumContParam params;
    TCalcNumContAllign align;
    TRecordingFormFluvon page;
    TCountingGroupBox* box = nullptr;
};

TEST_F(PanelPage, VisibilityFollowsTheDetailLevelTheRuleAndTheOption) {
    // This field keeps the default rule, neither checked nor unchecked, and so depends on both the
    // detail level and the option.
    TFQAdditionalData* grayed = AddField(Fields(), TFQAddDataStr::ClassInfo(), "Kunde", "K");
    TFQAdditionalData* checked = AddField(Fields(), TFQAddDataStr::ClassInfo(), "Projekt", "P");
    checked->SetPermanentlyVisible(cbChecked);
    TFQAdditionalData* unchecked = AddField(Fields(), TFQAddDataInt::ClassInfo(), "Anzahl", "n");
    unchecked->SetPermanentlyVisible(cbUnchecked);
    // A formula for documents of another kind hides its field everywhere.
    auto* foreign = qobject_cast<TFQAddDataCaptions*>(
        AddField(Fields(), TFQAddDataStr::ClassInfo(), "Fremd", "F"));
    TFQFormula formula;
    formula.SetName(QStringLiteral("F"));
    formula.SetFormula(QStringLiteral("\"x\""));
    // The module list counts only with this switch off. It names another class than the test
    // document, so the formula does not apply here.
    formula.SetWantAllModules(false);
    TStringList modules;
    modules.Add(QStringLiteral("TAnderesDokument"));
    formula.ImportModules(&modules);
    foreign->SetFormula(&formula);
    ASSERT_TRUE(foreign->WantHideParameter());

    TAddDatasPanel* panel = NewPanel();
    TFQAdditionalData* const all[] = {grayed, checked, unchecked, foreign};
    auto shown = [&] {
        std::vector<bool> result;
        for (const TFQAdditionalData* field : all) {
            const QWidget* control = ControlOf(field, panel);
            // The page is never shown in this test, so isVisible() would be false for every
            // control. isHidden() tells whether the control itself was hidden. A hidden field may
            // also have no control at all.
            EXPECT_EQ(field->Visible(), control && !control->isHidden());
            result.push_back(field->Visible());
        }
        return result;
    };
    using V = std::vector<bool>;

    EXPECT_EQ(shown(), (V{true, true, true, false}));
    UMainOptions::MainOptions()->SetHideAddDatas(false);
    // A low level alone hides just the unchecked field.
    box->SetDetailLevel(dlLow);
    EXPECT_EQ(panel->DetailLevel(), dlLow);
    EXPECT_EQ(shown(), (V{true, true, false, false}));
    // With the option on, the low level hides the undecided field too, and the panel follows the
    // option without a refresh call. The checked field stays.
    UMainOptions::MainOptions()->SetHideAddDatas(true);
    EXPECT_EQ(shown(), (V{false, true, false, false}));
    // At a high level the option has no effect; only the field with the foreign formula stays
    // hidden.
    box->SetDetailLevel(dlHigh);
    EXPECT_EQ(shown(), (V{true, true, true, false}));

    // Outside a group box the level given counts.
    auto* loose = new TAddDatasPanel(&page);
    loose->SetCalcNumContParam(&params);
    loose->SetCalcSource(&binding.source);
    loose->SetDetailLevel(dlInvisible);
    for (const TFQAdditionalData* field : all) {
        const QWidget* control = ControlOf(field, loose);
        EXPECT_TRUE(!control || control->isHidden());
    }
}

TEST_F(PanelPage, RowsLineUpWithTheAlignedNumericFields) {
    TFQAdditionalData* text = AddField(Fields(), TFQAddDataStr::ClassInfo(), "Kunde", "K");
    TFQAdditionalData* count = AddField(Fields(), TFQAddDataInt::ClassInfo(), "Anzahl", "n");
    TFQAdditionalData* line = Fields()->Add(TFQAddDataLine::ClassInfo());
    TFQAdditionalData* day = AddField(Fields(), TFQAddDataDate::ClassInfo(), "Datum", "D");
    box->Loaded();
    TAddDatasPanel* panel = NewPanel();

    const int f = box->Frame()->Left();
    const int s = params.GetShortLabelWidth();
    QWidget* textControl = ControlOf(text, panel);
    ASSERT_NE(textControl, nullptr);
    EXPECT_TRUE(qobject_cast<TADEdit*>(textControl));
    EXPECT_EQ(textControl->geometry(), QRect(250, 0, 260, 21));
    QWidget* longLabel = LabelOf(text, panel, 0);
    QWidget* shortLabel = LabelOf(text, panel, 1);
    ASSERT_TRUE(longLabel && shortLabel);
    // The label's top is one pixel above the control's, the offset of a string field at 96 pixels
    // per inch. The short label ends SpaceWidth2 before the control at 250.
    EXPECT_EQ(longLabel->geometry(), QRect(f, -1, 250 - s, 21));
    EXPECT_EQ(shortLabel->geometry(), QRect(250 - s - params.SpaceWidth2(), -1, s, 21));
    EXPECT_EQ(qobject_cast<QLabel*>(longLabel)->text(), QStringLiteral("Kunde"));
    EXPECT_EQ(qobject_cast<QLabel*>(shortLabel)->text(), QStringLiteral("K"));
    EXPECT_EQ(longLabel->property("Tag").toInt(), -1);

    // Each row: the control's height and one pixel after it.
    QWidget* countControl = ControlOf(count, panel);
    EXPECT_TRUE(qobject_cast<TADFQNumEdit*>(countControl));
    EXPECT_EQ(countControl->geometry(), QRect(250, 22, 260, 21));
    // The separator line spans the box and keeps 8 above it.
    QWidget* lineControl = ControlOf(line, panel);
    ASSERT_NE(lineControl, nullptr);
    EXPECT_EQ(lineControl->geometry(), QRect(f, 44 + 8, box->width(), 10));
    QWidget* dayControl = ControlOf(day, panel);
    EXPECT_EQ(dayControl->y(), 44 + 8 + 10 + 1);
    // A date label has offset 0 at this density, where string and integer labels have -1.
    EXPECT_EQ(LabelOf(day, panel, 0)->y(), dayControl->y());

    // Each captioned field contributes long label, short label and control, the line only itself.
    // The line comes after two rows of three, at index 6, and the total is 10.
    ASSERT_EQ(panel->SortedControlCount(), 2 + 1 + 2 + 1 + 1 + 2 + 1);
    EXPECT_EQ(panel->SortedControls(0), longLabel);
    EXPECT_EQ(panel->SortedControls(2), textControl);
    EXPECT_EQ(panel->IndexOfControl(lineControl), 6);
    EXPECT_EQ(panel->IndexOfControl(&page), -1);
    EXPECT_EQ(FocusOrder({textControl, countControl, lineControl, dayControl}),
              (std::vector<QWidget*>{textControl, countControl, lineControl, dayControl}));
    // The line is the widest row: it starts at the frame's left edge and is as wide as the box.
    // The height ends with the last control, without the pixel that separates rows.
    EXPECT_EQ(panel->width(), f + box->width());
    EXPECT_EQ(panel->height(), dayControl->y() + dayControl->height());

    // A deleted field's control goes at the next rebuild; the rows below move up.
    QPointer<QWidget> gone(countControl);
    // Index 1 is the integer field. Its control is deleted by the rebuild, while the controls of
    // the other fields are kept, so the pointers to them stay usable below.
    Fields()->Delete(1);
    panel->RefreshControls();
    EXPECT_TRUE(gone.isNull());
    // One row of 22 pixels is left above the line, then its own 8. Only three entries precede it
    // in the sorted list, hence index 3.
    EXPECT_EQ(lineControl->y(), 22 + 8);
    EXPECT_EQ(dayControl->y(), 22 + 8 + 10 + 1);
    EXPECT_EQ(panel->IndexOfControl(lineControl), 3);
    EXPECT_EQ(FocusOrder({textControl, lineControl, dayControl}),
              (std::vector<QWidget*>{textControl, lineControl, dayControl}));
}

TEST_F(PanelPage, DefinitionChangesRebuildThePanel) {
    TAddDatasPanel* panel = NewPanel();
    EXPECT_EQ(panel->SortedControlCount(), 0);
    TFQAdditionalData* text = AddField(Fields(), TFQAddDataStr::ClassInfo(), "Kunde", "K");
    // No refresh is called here: the panel listens to the list and builds the row when the field
    // is added.
    ASSERT_NE(ControlOf(text, panel), nullptr);
    qobject_cast<TFQAddDataCaptions*>(text)->SetCaption(QStringLiteral("Auftraggeber"));
    // The label is looked up after the change, because a rebuild may have replaced it.
    EXPECT_EQ(qobject_cast<QLabel*>(LabelOf(text, panel, 0))->text(),
              QStringLiteral("Auftraggeber"));
    // The value reaches the control and the user's input the field.
    qobject_cast<TFQAddDataStr*>(text)->SetData(QStringLiteral("Werk 3"));
    auto* edit = qobject_cast<TADEdit*>(ControlOf(text, panel));
    EXPECT_EQ(edit->text(), QStringLiteral("Werk 3"));
    edit->setText(QStringLiteral("Werk 4"));
    EXPECT_EQ(text->DataStr(), QStringLiteral("Werk 4"));
}

TEST(AddDatasPanel, ColumnsWithoutAlignmentFollowTheParameterSet) {
    TFieldTestBinding binding;
    TCalcNumContParam params;
    // Declared last so that the page, and the panel with it, is destroyed before the parameters
    // and the document.
    QWidget page;
    AddField(binding.document.AdditionalDatas(), TFQAddDataStr::ClassInfo(), "Kunde", "K");
    auto* panel = new TAddDatasPanel(&page);
    panel->SetCalcSource(&binding.source);
    TFQAdditionalData* field = binding.document.AdditionalDatas()->Items(0);
    // Without numeric-field parameters the panel stays empty.
    EXPECT_EQ(panel->SortedControlCount(), 0);
    EXPECT_EQ(ControlOf(field, panel), nullptr);
    // Setting the parameters is enough to build the rows that the source alone could not.
    panel->SetCalcNumContParam(&params);
    // Without alignment the columns follow one another from 0: long label, SpaceWidth1, short
    // label, SpaceWidth2, control.
    const int shortLeft = params.GetLongLabelWidth() + params.SpaceWidth1();
    ASSERT_NE(ControlOf(field, panel), nullptr);
    EXPECT_EQ(LabelOf(field, panel, 0)->geometry(), QRect(0, -1, params.GetLongLabelWidth(), 21));
    EXPECT_EQ(LabelOf(field, panel, 1)->x(), shortLeft);
    EXPECT_EQ(ControlOf(field, panel)->x(),
              shortLeft + params.GetShortLabelWidth() + params.SpaceWidth2());
    // The control is as wide as the narrowest numeric edit with these parameters, so the rows
    // match numeric fields that have no alignment either.
    EXPECT_EQ(ControlOf(field, panel)->width(),
              TCalcNumEdit::CalcMinWidth(true, params.GetUnitButtonWidth(), params.BorderStyle(),
                                         params.SignificantDigits(), panel->font(),
                                         params.CalcInfoIcons()));
}

TEST(AddDatasPanel, LabelOffsetsFollowThePixelDensity) {
    TFQAddDataInt integer;
    TFQAddDataFloat number;
    TFQAddDataDate date;
    TFQAddDataStr text;
    TFQAddDataMemo memo;
    struct Case {
        int Ppi;
        int Integer, Number, Date, Text, Memo;
    };
    // A negative offset puts the label above the control's top edge. The neighbours 168/169 and
    // 192/193 pin both sides of a step: the integer label goes from -1 to -3 and from -3 to -4. At
    // 288 all five values are those of 96 again.
    const Case cases[] = {
        {96, -1, -1, 0, -1, -1},   {120, -1, -1, 0, 0, 0},    {144, -1, -1, 0, 0, 0},
        {168, -1, -1, 0, 1, 1},    {169, -3, -3, -2, -1, -1}, {192, -3, -3, -2, -1, -1},
        {193, -4, -4, -3, -1, -1}, {240, -4, -4, -3, -1, -1}, {288, -1, -1, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ppi);
        EXPECT_EQ(TAddDatasPanel::LabelYOffset(&integer, c.Ppi), c.Integer);
        EXPECT_EQ(TAddDatasPanel::LabelYOffset(&number, c.Ppi), c.Number);
        EXPECT_EQ(TAddDatasPanel::LabelYOffset(&date, c.Ppi), c.Date);
        EXPECT_EQ(TAddDatasPanel::LabelYOffset(&text, c.Ppi), c.Text);
        EXPECT_EQ(TAddDatasPanel::LabelYOffset(&memo, c.Ppi), c.Memo);
    }
}

TEST_F(PanelPage, LabelsOfAStringFieldSitOnePixelLowerAt144) {
    TFQAdditionalData* text = AddField(Fields(), TFQAddDataStr::ClassInfo(), "Kunde", "K");
    TFQAdditionalData* count = AddField(Fields(), TFQAddDataInt::ClassInfo(), "Anzahl", "n");
    TFQAdditionalData* day = AddField(Fields(), TFQAddDataDate::ClassInfo(), "Datum", "D");
    TAddDatasPanel* panel = NewPanel();
    // Measured against the row's own control, so the row's position on the panel does not matter.
    auto offset = [&](const TFQAdditionalData* field) {
        return LabelOf(field, panel, 0)->y() - ControlOf(field, panel)->y();
    };
    EXPECT_EQ(panel->PixelsPerInch(), page.logicalDpiY());
    // The density starts as the window's. Setting it makes the result independent of the screen,
    // and RefreshControls then places the labels with the new value.
    panel->SetPixelsPerInch(96);
    panel->RefreshControls();
    const int textAt96 = offset(text);
    panel->SetPixelsPerInch(144);
    panel->RefreshControls();
    // A string label moves from -1 at 96 to 0 at 144. At 144 a date label has 0 and an integer
    // label -1, which gives the difference below.
    EXPECT_EQ(offset(text), textAt96 + 1);
    EXPECT_EQ(offset(day), offset(count) + 1);
}

TEST_F(PanelPage, VisibilityRefreshWaitsForTheDocumentAndReportsReasonChangesOnce) {
    TFQAdditionalData* text = AddField(Fields(), TFQAddDataStr::ClassInfo(), "Kunde", "K");
    TAddDatasPanel* panel = NewPanel();
    QWidget* control = ControlOf(text, panel);
    ASSERT_FALSE(control->isHidden());

    text->SetPermanentlyVisible(cbUnchecked);
    // During an update of the document the panel leaves its rows alone, so the level set here has
    // no effect until RefreshVisible runs after EndUpdate.
    binding.document.BeginUpdate();
    box->SetDetailLevel(dlLow);
    EXPECT_FALSE(control->isHidden());
    binding.document.EndUpdate();
    panel->RefreshVisible();
    EXPECT_TRUE(control->isHidden());

    // A call may invalidate the layout for other causes too, so differences are compared instead
    // of fixed counts. The change of reason adds exactly one, which the repeated call lacks: first
    // is second + 1.
    const int before = box->Invalidations;
    panel->SetInvisible(true);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(panel->InvisibleReason(), TInvisibleReason{irInvisible});
    const int first = box->Invalidations - before;
    panel->SetInvisible(true);
    const int second = box->Invalidations - before - first;
    EXPECT_EQ(first, second + 1);
    EXPECT_EQ(panel->property("InvisibleReason").value<TInvisibleReason>(),
              TInvisibleReason{irInvisible});
    panel->SetInvisible(false);
    EXPECT_FALSE(panel->isHidden());
    // Taking the reason back is a change again and adds one invalidation to the two earlier
    // counts.
    EXPECT_EQ(box->Invalidations - before, first + second + 1);
}

// A module window that counts how often it recolours its edits.
class TColourCountingForm : public TFormFluvon {
public:
    using TFormFluvon::TFormFluvon;
    // Replaces the recolouring by a counter; the base method is not called.
    void RefreshEditColors() override { ++Refreshes; }
    int Refreshes = 0;
};

TEST(AddDatasPanel, TheWindowRecoloursItsEditsAfterEveryRebuild) {
    TFieldTestBinding binding;
    TCalcNumContParam params;
    TColourCountingForm form;
    auto* panel = new TAddDatasPanel(&form);
    panel->SetCalcNumContParam(&params);
    panel->SetCalcSource(&binding.source);
    // Read after the setup, because the setters may already have recoloured the edits. A rebuild
    // and a plain visibility refresh must each add exactly one.
    int before = form.Refreshes;
    panel->RefreshControls();
    EXPECT_EQ(form.Refreshes, before + 1);
    before = form.Refreshes;
    panel->RefreshVisible();
    EXPECT_EQ(form.Refreshes, before + 1);
}

TEST_F(PanelPage, HoverClickAndControlInformation) {
    TFQAdditionalData* text = AddField(Fields(), TFQAddDataStr::ClassInfo(), "Kunde", "K");
    TFQAdditionalData* count = AddField(Fields(), TFQAddDataInt::ClassInfo(), "Anzahl", "n");
    TAddDatasPanel* panel = NewPanel();
    QWidget* longLabel = LabelOf(text, panel, 0);
    QWidget* shortLabel = LabelOf(text, panel, 1);
    QWidget* other = LabelOf(count, panel, 0);
    const QColor normal = panel->palette().color(QPalette::Window);
    const QColor hover(232, 232, 232);

    QEvent enter(QEvent::Enter);
    // Entering the control colours both labels of its row and leaves the other rows alone.
    // Entering a label, further down, does the same for its own row.
    QCoreApplication::sendEvent(ControlOf(text, panel), &enter);
    EXPECT_EQ(longLabel->palette().color(QPalette::Window), hover);
    EXPECT_EQ(shortLabel->palette().color(QPalette::Window), hover);
    EXPECT_EQ(other->palette().color(QPalette::Window), normal);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(ControlOf(text, panel), &leave);
    EXPECT_EQ(longLabel->palette().color(QPalette::Window), normal);
    QCoreApplication::sendEvent(other, &enter);
    EXPECT_EQ(other->palette().color(QPalette::Window), hover);
    EXPECT_EQ(longLabel->palette().color(QPalette::Window), normal);
    QCoreApplication::sendEvent(other, &leave);
    EXPECT_EQ(other->palette().color(QPalette::Window), normal);

    // Showing the page may rebuild the rows: the labels are new.
    page.show();
    shortLabel = LabelOf(text, panel, 1);
    longLabel = LabelOf(text, panel, 0);
    other = LabelOf(count, panel, 0);
    const QPointF at(2, 2);
    // Sends press and release directly to the label. The release names the left button as its
    // cause but no button as still held, as a real mouse would.
    auto click = [&](QWidget* label, Qt::KeyboardModifiers modifiers) {
        QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(label, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, modifiers);
        QCoreApplication::sendEvent(label, &release);
    };
    click(other, Qt::NoModifier);
    // The page's own focusWidget() is asked, which works even when the window is not active on the
    // desktop. A click without modifier moves the focus but reports nothing to the form.
    EXPECT_EQ(page.focusWidget(), ControlOf(count, panel));
    EXPECT_TRUE(page.Shown.empty());
    shortLabel = LabelOf(text, panel, 1);
    // With Shift or Ctrl the click also hands the label itself to the form, which records it in
    // Shown. The labels are looked up again before each click in case the row was rebuilt.
    click(shortLabel, Qt::ShiftModifier);
    EXPECT_EQ(page.focusWidget(), ControlOf(text, panel));
    ASSERT_EQ(page.Shown.size(), 1u);
    EXPECT_EQ(page.Shown[0], shortLabel);
    longLabel = LabelOf(text, panel, 0);
    click(longLabel, Qt::ControlModifier);
    ASSERT_EQ(page.Shown.size(), 2u);
    EXPECT_EQ(page.Shown[1], longLabel);
}

TEST_F(PanelPage, ScreenshotOfAPageWithThePanelBesideNumericFields) {
    const QString items[] = {QStringLiteral("Pressure"), QStringLiteral("Temperature")};
    int y = 25;
    for (const QString& item : items) {
        auto* field = new TCalcNumContainer(box);
        field->setObjectName(QStringLiteral("CalcNumContainer") + item);
        field->SetCalcNumContParam(&params);
        field->SetCalcNumContAllign(&align);
        field->SetCalcItemName(item);
        field->SetCalcSource(&binding.source);
        field->move(box->Frame()->Left(), y);
        // Stacks the numeric fields with a gap of 2; y ends below the last one and gives the panel
        // its place.
        y += field->height() + 2;
    }
    AddField(Fields(), TFQAddDataStr::ClassInfo(), "Kunde", "K")->SetDataStr("Werk 3");
    AddField(Fields(), TFQAddDataInt::ClassInfo(), "Anzahl Ventile", "n")->SetDataStr("12");
    Fields()->Add(TFQAddDataLine::ClassInfo());
    qobject_cast<TFQAddDataDate*>(
        AddField(Fields(), TFQAddDataDate::ClassInfo(), "Liefertermin", "D"))
        ->SetIsoDate(QStringLiteral("2026-12-17"));
    AddField(Fields(), TFQAddDataMemo::ClassInfo(), "Bemerkung", "B")
        ->SetDataStr(QStringLiteral("erste Zeile\r\nzweite Zeile"));
    TAddDatasPanel* panel = NewPanel();
    panel->move(0, y + 4);
    box->Loaded();
    page.show();
    // grab() renders the page into an image without reading the screen, so other windows cannot
    // cover it.
    const QImage shot = page.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The picture is for people to look at; the test itself checks only that it was made and
    // saved.
    const QString file = ArtefactFile(QStringLiteral("AddDatasPanelPage.png"));
    EXPECT_TRUE(shot.save(file));
    // Four of the five rows hold a control of at least 21 pixels, so with the separator line the
    // panel must be higher than 84.
    EXPECT_GT(panel->height(), 4 * 21);
}

} // namespace

namespace {

TEST_F(PanelPage, ANewDocumentBehindTheSourceBringsItsFields) {
    TFQAdditionalData* first = AddField(Fields(), TFQAddDataStr::ClassInfo(), "Kunde", "K");
    TAddDatasPanel* panel = NewPanel();
    EXPECT_EQ(panel->AdditionalDatas(), Fields());
    ASSERT_NE(ControlOf(first, panel), nullptr);

    // This document lives only in this test, while the panel lives until the fixture is torn down.
    // The source is therefore linked back to the fixture's document in the last line, before this
    // one is destroyed.
    TFieldTestDocument other;
    other.SetCalcMessages(&binding.container);
    other.Storno();
    other.SetActive(true);
    TFQAdditionalData* second =
        AddField(other.AdditionalDatas(), TFQAddDataInt::ClassInfo(), "Anzahl", "n");
    binding.source.SetLinkedCalcModule(&other);
    EXPECT_EQ(panel->AdditionalDatas(), other.AdditionalDatas());
    EXPECT_NE(ControlOf(second, panel), nullptr);
    // The field of the previous document loses its control on this panel as soon as the source is
    // linked to the other one.
    EXPECT_EQ(ControlOf(first, panel), nullptr);
    // Only the shown list is listened to.
    AddField(Fields(), TFQAddDataStr::ClassInfo(), "Projekt", "P");
    // The two labels and the control of the second document's field; the field just added to the
    // first document brings nothing.
    EXPECT_EQ(panel->SortedControlCount(), 3);

    // The panel passes the name on to the list it shows.
    panel->SetCalculationFileName(QStringLiteral("/tmp/Ventil.FFT"));
    EXPECT_EQ(other.AdditionalDatas()->CalculationFileName(), QStringLiteral("/tmp/Ventil.FFT"));
    EXPECT_EQ(panel->CalculationFileName(), QStringLiteral("/tmp/Ventil.FFT"));
    binding.source.SetLinkedCalcModule(&binding.document);
}

TEST_F(PanelPage, TheItemFontOfTheOptionsAppliesWhenTheWindowIsLoaded) {
    TAddDatasPanel* panel = NewPanel();
    TMainOptions* options = UMainOptions::MainOptions();
    const int oldSize = options->FontSize();
    // Takes a size that differs from the current one, so that the check after Loaded() cannot pass
    // by chance.
    const int size = oldSize == 9 ? 10 : 9;
    options->SetFontSize(size);
    panel->Loaded();
    EXPECT_EQ(panel->font().pointSize(), size);
    EXPECT_EQ(panel->font().family(), options->ItemFontName());
    // A later change of the options follows at once.
    options->SetFontSize(oldSize);
    EXPECT_EQ(panel->font().pointSize(), oldSize);
}

} // namespace

} // namespace AddDatasPanelTest
