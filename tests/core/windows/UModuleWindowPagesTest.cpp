// The dialog pages a module window builds from tables: every field takes the
// window's shared parameter set and column grid, so that it spans the grid
// with its edit and unit columns and follows the window's units; groups are
// wide enough for the fields they hold.
#include "core/windows/UModuleWindowPages.h"

#include "tests/core/framework/CalcFileTestDocument.h"

#include "base/forms/YRKProcs.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/StdCalcControls.h"
#include "core/windows/FFluvon.h"
#include "base/declarations/FQExceptions.h"
#include "base/declarations/UsefulClasses.h"
#include "base/rtl/ClassRegistry.h"
#include "core/framework/CompCalcLinkSources.h"

#include <QCoreApplication>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

// A window over a valve document with one page, one group and four fields, all built by the table
// functions. The pointers are kept for the tests only; the class deletes its pages through
// DeletePages.
class TPagesWindow : public TFormFluvonMain {
public:
    TPagesWindow() {
        Document = new TValveDocument(this);
        SetSuperCalcModule(Document);
        Document->Storno();
        Document->SetActive(true);
        using namespace UModuleWindowPages;
        Page = AddPage(*this, QStringLiteral("Ventil"), QStringLiteral("Ventil"));
        Group = AddGroup(Page, QStringLiteral("Betriebsdaten"));
        Fields = AddItems(*this, Group, {"Inlet", "Stroke", "Outlet", "Direction"});
        // Called last, so that it finds the page, the group and the fields already in place.
        FormCreate();
    }
    // The pages go in this destructor's body, which runs before the base class's destructor, while
    // the window is still a complete TFormFluvonMain.
    ~TPagesWindow() override { UModuleWindowPages::DeletePages(*this); }

    TValveDocument* Document;
    TAutoAlignGroupBox* Page;
    TAutoAlignGroupBox* Group;
    QList<QWidget*> Fields;
};

TEST(ModuleWindowPages, FieldsShareTheWindowsLookAndSpanItsColumns) {
    TPagesWindow window;
    // Both are dereferenced below, so a null one has to end the test here.
    ASSERT_NE(window.CalcNumContParam, nullptr);
    ASSERT_NE(window.CalcNumContAllign, nullptr);
    // The units and digits of the window reach the fields through the set.
    EXPECT_EQ(window.CalcNumContParam->GlobalQuantityParams(), window.GlobalQuantityParams());
    // The boxes must hold the window's own objects, not equal copies; only then does a later
    // change of units or column widths reach them.
    for (TAutoAlignGroupBox* box : {window.Page, window.Group}) {
        EXPECT_EQ(box->CalcNumContParam(), window.CalcNumContParam)
            << box->objectName().toStdString();
        EXPECT_EQ(box->CalcNumContAllign(), window.CalcNumContAllign);
    }
    ASSERT_EQ(window.Fields.size(), 4);
    const int columns = window.CalcNumContAllign->ScaledWidth();
    // The value column is the edit plus the unit button and ends at the right edge of the grid.
    // With a grid of 300, an edit of 100 and a button of 40, each edit would start at x 160 and be
    // 140 wide.
    const int valueColumn =
        window.CalcNumContAllign->ScaledEditWidth() + window.CalcNumContAllign->ScaledButtonWidth();
    for (QWidget* control : window.Fields) {
        auto* field = qobject_cast<TCalcNumContainer*>(control);
        ASSERT_NE(field, nullptr) << control->objectName().toStdString();
        const std::string name = field->CalcItemName().toStdString();
        EXPECT_EQ(field->CalcNumContParam(), window.CalcNumContParam) << name;
        EXPECT_EQ(field->CalcNumContAllign(), window.CalcNumContAllign) << name;
        EXPECT_EQ(field->width(), columns) << name;
        EXPECT_LE(field->geometry().right(), window.Group->width()) << name;
        // A field has either a numeric or a text edit, so the first is taken if it exists and the
        // second otherwise. The casts give both branches one type.
        QWidget* edit = field->CalcNumEdit() ? static_cast<QWidget*>(field->CalcNumEdit())
                                             : static_cast<QWidget*>(field->CalcTextEdit());
        ASSERT_NE(edit, nullptr) << name;
        EXPECT_EQ(edit->x(), columns - valueColumn) << name;
        EXPECT_EQ(edit->width(), valueColumn) << name;
    }
    // The page's box holds the group with its margins.
    EXPECT_LE(window.Group->geometry().right(), window.Page->width());
    // The group needs the full grid plus a scaled margin of 5 on both sides, or its fields would
    // be cut at the edge.
    EXPECT_GE(window.Group->width(), columns + 2 * YRKProcs::Scale(5));
}

// The scroll range of a page ends with its box's last row, however the box's
// height changes: the scroll bar's track never scrolls to an empty pane.
TEST(ModuleWindowPages, ThePagesScrolledContentFollowsItsBoxsHeight) {
    TPagesWindow window;
    window.show();
    // Showing the window queues layout and resize events; they have to run before any height is
    // measured.
    QCoreApplication::processEvents();
    QScrollArea* scroll = nullptr;
    // The scroll area is not the direct parent of the box, since at least its viewport lies
    // between, so the search climbs until the first one is found.
    for (QWidget* w = window.Page; w && !scroll; w = w->parentWidget())
        scroll = qobject_cast<QScrollArea*>(w);
    ASSERT_NE(scroll, nullptr);
    QWidget* content = scroll->widget();
    // A widget is not its own ancestor, so this asks for a pane between the scroll area and the
    // box. A page from AddModulePage is different: there the box itself is the scrolled widget.
    ASSERT_TRUE(content && content->isAncestorOf(window.Page));
    // In Qt bottom() is y + height - 1, hence the 1 added: a box at y 0 and 180 high has its
    // bottom at 179 and needs a content of 180.
    EXPECT_EQ(content->height(), window.Page->geometry().bottom() + 1)
        << "the box was made 2000 pixels high before its rows were placed";
    // The second height is smaller than the first, so the content has to shrink again; one that
    // only grew would stay at 1500 and fail.
    for (const int height : {1500, 180}) {
        window.Page->resize(window.Page->width(), height);
        EXPECT_EQ(content->height(), window.Page->geometry().bottom() + 1) << height;
    }
}

} // namespace

namespace {

// The registry is expected to return this very object, so it lives at file scope, longer than the
// unit that registers it. Its name is used by no other class here, so a hit can only come from
// that unit.
const TClassInfo cCountedInfo{QStringLiteral("TFormFluvonMainCounted"), nullptr, nullptr};

// A window whose pages follow the construction rule of every module window.
class TRuleWindow : public TFormFluvonMain {
public:
    TRuleWindow() {
        Document = new TValveDocument(this);
        // The document is linked before the controls are added, because AddControls checks the
        // names of its table against it and throws EFQInternal for an unknown one.
        // SetSuperCalcModule and FormCreate follow once the controls exist.
        CalcSource->SetLinkedCalcModule(Document);
        using namespace UModuleWindowPages;
        Page = AddModulePage(*this, QStringLiteral("cxTabSheetValve"), QStringLiteral("Ventil"),
                             1001, dlHigh);
        Group = AddHeadedGroup(Page, QStringLiteral("Betriebsdaten"), 2002, dlHigh);
        // The entries differ in their options so that one group shows each variant: plain field,
        // check box, read-only edit on the row before it, hidden field with 11 digits, and list.
        // The tests reach them by their index, 0 to 4, in this order.
        Controls = AddControls(*this, Group,
                               {{"Inlet"},
                                {"Throttled", {coCheckBox}},
                                {"Outlet", {coReadOnlyEdit, coSameRow}},
                                {"Stroke", {coDigits11, coHidden}},
                                {"Direction", {coList}}},
                               dlHigh);
        SetSuperCalcModule(Document);
        FormCreate();
    }
    ~TRuleWindow() override { UModuleWindowPages::DeletePages(*this); }

    TValveDocument* Document;
    TAutoAlignGroupBox* Page;
    TAutoAlignGroupBox* Group;
    QList<QWidget*> Controls;
};

} // namespace

TEST(ModuleWindowRule, AUnitRegistersItsClassOnceWhileItIsInitialised) {
    {
        // The constructor already counts as one initialisation. Initialize makes it 2, Finalize
        // brings it back to 1 and the class stays registered; the destructor at the end of the
        // block takes the last one away.
        UModuleWindowPages::TWindowClassUnit unit(&cCountedInfo);
        EXPECT_EQ(ClassRegistry::GetClass(cCountedInfo.Name), &cCountedInfo);
        unit.Initialize();
        EXPECT_EQ(unit.Count(), 2);
        unit.Finalize();
        EXPECT_EQ(ClassRegistry::GetClass(cCountedInfo.Name), &cCountedInfo)
            << "registered while one initialisation stands";
    }
    EXPECT_EQ(ClassRegistry::GetClass(cCountedInfo.Name), nullptr)
        << "no entry outlives the library";
}

TEST(ModuleWindowRule, PagesHoldOneScrollBoxAndHeadedGroupsWithTheStandardLook) {
    TRuleWindow window;
    QWidget* sheet = window.PageControlDialog->widget(0);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->objectName(), "cxTabSheetValve");
    // Only direct children count, so a scroll area inside one of the controls would not disturb
    // the expected single one.
    const QList<QScrollArea*> scrolls = sheet->findChildren<QScrollArea*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(scrolls.size(), 1);
    EXPECT_EQ(scrolls[0]->widget(), window.Page);
    EXPECT_EQ(window.PageList()->GetPage(0)->MainAAGB(), window.Page);
    // The top box has no head; the headed group has the rule's defaults.
    EXPECT_TRUE(window.Page->ShowFrame().IsEmpty());
    EXPECT_EQ(window.Page->AlignProps()->FixedWidth(), fwDesigned);
    EXPECT_EQ(window.Page->Frame()->Left(), 5);
    EXPECT_EQ(window.Page->Frame()->Top(), 0);
    EXPECT_FALSE(window.Page->HeadProps()->HeadLine()->Visible());
    TAutoAlignGroupBox* group = window.Group;
    EXPECT_EQ(group->Caption(), "Betriebsdaten");
    // The help number is kept as a dynamic property. A missing property would read as 0, so 2002
    // can only be the number passed to AddHeadedGroup.
    EXPECT_EQ(group->property("HelpContext").toInt(), 2002);
    EXPECT_EQ(group->ShowFrame(), (TShowFrame{sfHeadLine, sfTop}));
    // The headed group's frame starts 20 down, while that of the page, whose head line is hidden,
    // starts at 0.
    EXPECT_EQ(group->Frame()->Top(), 20);
    EXPECT_EQ(group->Frame()->Left(), 0);
    EXPECT_TRUE(group->HeadProps()->DetailButton()->Visible());
    EXPECT_EQ(group->HeadProps()->DetailButton()->Alignment(), taRightJustify);
    const TAlignProps* align = group->AlignProps();
    EXPECT_EQ(align->FixedWidth(), fwParent);
    EXPECT_TRUE(align->ResizeCalcControls());
    EXPECT_EQ(align->Spaces()->AfterCalcGroupBox(), 0);
    EXPECT_EQ(align->Spaces()->AfterCalcRadioGroup(), 5);
    EXPECT_EQ(align->Spaces()->BeforeAutoAlignGroupBox(), 5);
    EXPECT_EQ(align->SpaceHorz(), 1);
    EXPECT_EQ(align->SpaceVert(), 1);
    EXPECT_EQ(align->ShortLabelWidth(), 60);
    EXPECT_EQ(align->ResizeLabel(), rlUserSize);
    EXPECT_EQ(group->CalcNumContParam(), window.CalcNumContParam);

    // The controls: one per row, in order, with their options.
    ASSERT_EQ(window.Controls.size(), 5);
    // The options decide the class of the control: a container by default, TCalcCheckBox for
    // coCheckBox and a bare TFQCalcEdit for coReadOnlyEdit. A cast to the wrong class gives null,
    // which the assertion below catches before anything is dereferenced.
    auto* inlet = qobject_cast<TCalcNumContainer*>(window.Controls[0]);
    auto* box = qobject_cast<TCalcCheckBox*>(window.Controls[1]);
    auto* outlet = qobject_cast<TFQCalcEdit*>(window.Controls[2]);
    auto* stroke = qobject_cast<TCalcNumContainer*>(window.Controls[3]);
    ASSERT_TRUE(inlet && box && outlet && stroke);
    // 14 digits hold for a field without a digits option; coDigits11 lowers that to 11 for its own
    // field alone.
    EXPECT_EQ(inlet->MaxSignificiantDigits(), 14);
    EXPECT_EQ(stroke->MaxSignificiantDigits(), 11);
    EXPECT_TRUE(stroke->Invisible());
    EXPECT_EQ(outlet->y(), box->y()) << "on the row of the control before";
    EXPECT_GT(outlet->x(), box->geometry().right());
    EXPECT_LE(outlet->geometry().right(), group->width());
    EXPECT_EQ(qobject_cast<TCalcNumContainer*>(window.Controls[4])->ComboStyle(), esDropDownList);

    // A name the document does not have is a fault of the window.
    EXPECT_THROW(UModuleWindowPages::AddControls(window, group, {{"Nirgends"}}, dlHigh),
                 EFQInternal);
}

namespace {

// A field with a read-only edit beside it, as the author and the date of
// creation of a header group.
class TRowWindow : public TFormFluvonMain {
public:
    TRowWindow() {
        Document = new TValveDocument(this);
        CalcSource->SetLinkedCalcModule(Document);
        using namespace UModuleWindowPages;
        Page = AddModulePage(*this, QStringLiteral("cxTabSheetValve"), QStringLiteral("Ventil"),
                             1001, dlHigh);
        Group = AddHeadedGroup(Page, QStringLiteral("Berechnungskopf"), 2002, dlHigh);
        // Outlet shares the row of Inlet, while Stroke has a row to itself and serves as the
        // measure of an unchanged field.
        Controls = AddControls(*this, Group,
                               {{"Inlet"}, {"Outlet", {coReadOnlyEdit, coSameRow}}, {"Stroke"}},
                               dlHigh);
        SetSuperCalcModule(Document);
        FormCreate();
    }
    ~TRowWindow() override { UModuleWindowPages::DeletePages(*this); }

    TValveDocument* Document;
    TAutoAlignGroupBox* Page;
    TAutoAlignGroupBox* Group;
    QList<QWidget*> Controls;
};

} // namespace

TEST(ModuleWindowRule, AReadOnlyEditBesideAFieldStaysInItsGroupWithItsTextWhole) {
    TRowWindow window;
    window.resize(1200, 900);
    window.show();
    ASSERT_EQ(window.Controls.size(), 3);
    auto* inlet = qobject_cast<TCalcNumContainer*>(window.Controls[0]);
    auto* outlet = qobject_cast<TFQCalcEdit*>(window.Controls[1]);
    auto* stroke = qobject_cast<TCalcNumContainer*>(window.Controls[2]);
    ASSERT_TRUE(inlet && outlet && stroke);
    // After the group has laid its controls out.
    window.Group->AutoSpace(true, true, true, true, true, false, false);
    // The positions are read after an explicit AutoSpace, so they are those of the group's own
    // layout and not just the ones set when the controls were made.
    EXPECT_EQ(outlet->y(), inlet->y());
    EXPECT_GT(outlet->x(), inlet->geometry().right()) << "beside the field, not over it";
    EXPECT_LE(outlet->geometry().right(), window.Group->width()) << "inside its group";
    // The text is measured in the edit's own font, so the needed width follows the font and
    // scaling of the machine instead of a fixed number of pixels.
    const QFontMetrics metrics(outlet->font());
    EXPECT_GE(outlet->width(), metrics.horizontalAdvance(QStringLiteral("28.12.2000 23:58:58")))
        << "a date with its time shows whole";
    // The field keeps the label column of the others; its value column
    // gives the room. The fields of other rows keep the window's grid.
    EXPECT_EQ(stroke->CalcNumContAllign(), window.CalcNumContAllign);
    // The shared grid must stay untouched, so the shortened field gets a grid object of its own.
    // Narrowing the window's grid instead would narrow Stroke and the fields of all other rows
    // with it.
    ASSERT_NE(inlet->CalcNumContAllign(), nullptr);
    EXPECT_NE(inlet->CalcNumContAllign(), window.CalcNumContAllign);
    // The label widths are equal, so the edits of both rows start in one line, and the whole loss
    // of width falls on the value column.
    EXPECT_EQ(inlet->CalcNumContAllign()->LongLabelWidth(),
              window.CalcNumContAllign->LongLabelWidth());
    EXPECT_LT(inlet->width(), stroke->width());
    window.hide();
}
