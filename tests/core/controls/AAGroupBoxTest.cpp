#include "core/controls/AAGroupBox.h"

#include "ExtCalcControlsFieldTest.h"

#include "base/declarations/FQExceptions.h"
#include "base/forms/YRKProcs.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/StdCalcControls.h"
#include "core/windows/UMainOptions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <functional>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace AAGroupBoxTest {

using YRKProcs::Scale;

namespace {

QString InternalErrorOf(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const EFQInternal& e) {
        return e.Message();
    }
    return QString();
}

QWidget* Child(QWidget* Parent, const QString& Name, const QRect& Geometry) {
    auto* w = new QWidget(Parent);
    w->setObjectName(Name);
    w->setGeometry(Geometry);
    return w;
}

void ClickAt(QWidget* W, const QPoint& At) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(At), W->mapToGlobal(QPointF(At)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(W, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(At), W->mapToGlobal(QPointF(At)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(W, &release);
}

// A page with boxes, plain children and numeric fields bound to the field
// test document.
class AAGroupBoxPage : public ::testing::Test {
protected:
    void SetUp() override { form.resize(600, 700); }

    TAutoAlignGroupBox* Box(QWidget* Parent, const QString& Name, const QRect& Geometry) {
        auto* box = new TAutoAlignGroupBox(Parent);
        box->setObjectName(Name);
        box->setGeometry(Geometry);
        return box;
    }
    TCalcNumContainer* Field(const QString& Item, QWidget* Parent, const QRect& Geometry) {
        auto* f = new TCalcNumContainer(Parent);
        f->setObjectName(QStringLiteral("CalcNumContainer") + Item);
        f->SetCalcItemName(Item);
        f->SetCalcSource(&binding.source);
        f->setGeometry(Geometry);
        return f;
    }
    // Counts the alignments of the box that got through.
    int* CountAlignments(TCustomAutoAlignGroupBox* Box) {
        counters.push_back(std::make_unique<int>(0));
        int* counter = counters.back().get();
        Box->OnAfterAlign = [counter](QObject*) { ++*counter; };
        return counter;
    }
    TFieldTestModule* Main() const { return binding.Main(); }

    TFieldTestBinding binding;
    QWidget form;
    std::vector<std::unique_ptr<int>> counters;
};

} // namespace

// ---- Reading order and lines ----

TEST(AAGroupBoxLines, SameLineNeedsHalfTheSmallerHeightAndMoreThanTheHorizontalOverlap) {
    struct TCase {
        QRect A;
        QRect B;
        bool Same;
    };
    const TCase cases[] = {
        // Vertical overlap exactly 0.5, horizontal -0.5.
        {{0, 0, 100, 20}, {150, 10, 100, 20}, true},
        // 0.49.
        {{0, 0, 100, 100}, {150, 51, 100, 100}, false},
        // Overlapping more across than down: one below the other.
        {{0, 0, 100, 20}, {0, 10, 100, 20}, false},
        // A control of height or width 0 is never on a line with another.
        {{0, 0, 100, 0}, {150, 0, 100, 20}, false},
        {{0, 0, 0, 20}, {150, 0, 100, 20}, false},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(AAGroupBox::SameLine(c.A, c.B), c.Same) << c.A.y() << " " << c.B.y();
        EXPECT_EQ(AAGroupBox::SameLine(c.B, c.A), c.Same);
    }
}

TEST(AAGroupBoxLines, RadioButtonWithinItsHeightOfAnotherTopIsOrderedByLeft) {
    QWidget parent;
    auto* radio = new TCalcRadioButton(&parent);
    radio->setGeometry(100, 10, 20, 20);
    QWidget* control = Child(&parent, QStringLiteral("Control"), QRect(0, 25, 80, 20));
    QWidget* plain = Child(&parent, QStringLiteral("Plain"), QRect(100, 10, 20, 20));
    // Not on one line (a quarter overlaps), the tops 15 apart.
    ASSERT_FALSE(AAGroupBox::SameLine(radio, control));
    EXPECT_TRUE(AAGroupBox::ComesBefore(control, radio));
    EXPECT_FALSE(AAGroupBox::ComesBefore(radio, control));
    // Without a radio button the tops decide.
    EXPECT_TRUE(AAGroupBox::ComesBefore(plain, control));
    EXPECT_FALSE(AAGroupBox::ComesBefore(control, plain));
    // Beyond its height the tops decide for a radio button too.
    radio->move(100, 0);
    control->move(0, 30);
    EXPECT_TRUE(AAGroupBox::ComesBefore(radio, control));
}

TEST_F(AAGroupBoxPage, NodesFollowReadingOrderAndZeroHeightStartsALine) {
    TAutoAlignGroupBox* box = Box(&form, QStringLiteral("Box"), QRect(0, 0, 400, 200));
    Child(box, QStringLiteral("Right"), QRect(200, 25, 100, 20));
    Child(box, QStringLiteral("Second"), QRect(10, 50, 100, 20));
    Child(box, QStringLiteral("Left"), QRect(10, 25, 100, 20));
    Child(box, QStringLiteral("Flat"), QRect(320, 25, 50, 0));
    box->BuildSortedControls(false);
    QStringList lines;
    box->GetControlList(lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Left: vert., 10, 5"),
                                  QStringLiteral("Right: hori., 0, 5"),
                                  QStringLiteral("Flat: vert., 320, -20"),
                                  QStringLiteral("Second: vert., 10, 5")}));
    EXPECT_EQ(box->GetSortedControlNode(0)->SpaceRight, 90);
}

// ---- Empty box, widths ----

TEST_F(AAGroupBoxPage, EmptyBoxTakesTheFrameHeightAndKeepsThePageWidth) {
    TAutoAlignGroupBox* box = Box(&form, QStringLiteral("Box"), QRect(0, 0, 400, 100));
    box->BuildSortedControls(false);
    box->AlignAll(false, false, true, false, false);
    const int expected = std::max(box->Frame()->ScaledTop() + box->Frame()->ScaledBottom(), 5);
    EXPECT_EQ(box->height(), expected);
    EXPECT_EQ(expected, Scale(20));
    // The least width of an empty box, at least 50.
    box->AlignProps()->SetFixedWidth(fwNo);
    EXPECT_EQ(box->CalcWidth(1), 50);
    // At run time the page decides the width, whatever the rule computes.
    for (TEFixedWidth rule : {fwNo, fwParent, fwDesigned}) {
        box->AlignProps()->SetFixedWidth(rule);
        box->AlignAll(false, false, true, false, false);
        EXPECT_EQ(box->width(), 400);
    }
    box->AlignProps()->SetFixedWidth(TEFixedWidth(7));
    EXPECT_EQ(InternalErrorOf([box] { box->CalcWidth(1); }),
              QStringLiteral("Interner Fehler: #AG001"));
    EXPECT_EQ(InternalErrorOf([box] { box->AlignAll(false, false, true, false, false); }),
              QStringLiteral("Interner Fehler: #AG001"));
    // The failed alignment holds nothing: the next one runs.
    box->AlignProps()->SetFixedWidth(fwParent);
    int* aligned = CountAlignments(box);
    box->DefaultAlign();
    EXPECT_EQ(*aligned, 1);
}

TEST_F(AAGroupBoxPage, NestedBoxWidthOfTheParentAndLeastWidthOfTheContent) {
    TAutoAlignGroupBox* outer = Box(&form, QStringLiteral("Outer"), QRect(0, 0, 400, 200));
    outer->Frame()->SetLeft(4);
    outer->Frame()->SetRight(6);
    TAutoAlignGroupBox* inner = Box(outer, QStringLiteral("Inner"), QRect(4, 25, 300, 100));
    Child(inner, QStringLiteral("A"), QRect(10, 25, 100, 20));
    Child(inner, QStringLiteral("B"), QRect(130, 25, 60, 20));
    inner->BuildSortedControls(false);
    EXPECT_EQ(inner->CalcWidth(1), 390);
    EXPECT_EQ(inner->CalcWidth(2), 300);
    // Left space 10, A, a gap of 20 and B.
    EXPECT_EQ(inner->GetMinWidth(), 190);
    inner->AlignProps()->SetFixedWidth(fwNo);
    EXPECT_EQ(inner->CalcWidth(1), 190);
    // A hidden control takes no room unless hidden ones keep their space.
    inner->findChild<QWidget*>(QStringLiteral("B"))->hide();
    EXPECT_EQ(inner->GetMinWidth(), 130);
    inner->SetSpaceHidedHorz(true);
    EXPECT_EQ(inner->GetMinWidth(), 190);
    EXPECT_EQ(outer->AutoAlignGroupBoxes(), QList<TCustomAutoAlignGroupBox*>{inner});
}

TEST_F(AAGroupBoxPage, WidthsFollowTheFieldContainersAndKeepTheirLastValues) {
    TAutoAlignGroupBox* box = Box(&form, QStringLiteral("Box"), QRect(0, 0, 500, 200));
    TAlignProps* props = box->AlignProps();
    EXPECT_EQ(props->GetControlWidth(), 226);
    EXPECT_EQ(props->GetLongLabelWidth(), 211);
    EXPECT_TRUE(props->IsContainerFree());
    {
        TCalcNumContParam params;
        params.SetLongLabelWidth(150);
        params.SetShortLabelWidth(40);
        params.SetSpaceWidth1(4);
        params.SetSpaceWidth2(6);
        box->SetCalcNumContParam(&params);
        EXPECT_FALSE(props->IsContainerFree());
        // The label columns less the gap to the control.
        EXPECT_EQ(props->GetLongLabelWidth(), 150 + 40 + 4 + 6 - 5);
        // The least numeric edit of the set in the box font.
        const int editWidth = TCalcNumEdit::CalcMinWidth(
            params.UnitButtonStyle() == ExtCalcControls::ubsEdit, params.UnitButtonWidth(),
            params.BorderStyle(), params.SignificantDigits(), box->font(), params.CalcInfoIcons());
        EXPECT_GT(editWidth, 0);
        EXPECT_EQ(props->GetControlWidth(), editWidth);
        EXPECT_EQ(props->StoredControlWidth(), editWidth);
        EXPECT_EQ(props->GetMinWidth(), editWidth + 195);
    }
    // The set is gone: the box forgets it and keeps its last widths.
    EXPECT_EQ(box->CalcNumContParam(), nullptr);
    EXPECT_TRUE(props->IsContainerFree());
    EXPECT_EQ(props->GetLongLabelWidth(), 195);
    TCalcNumContAllign allign;
    allign.SetWidth(400);
    allign.SetEditWidth(120);
    allign.SetButtonWidth(60);
    box->SetCalcNumContAllign(&allign);
    EXPECT_EQ(props->GetControlWidth(), 220);
    EXPECT_EQ(props->GetLongLabelWidth(), allign.LongLabelWidth());
    // Copies take the effective widths; the containers stay with their box.
    TAlignProps copy;
    copy.Assign(props);
    EXPECT_TRUE(copy.IsContainerFree());
    EXPECT_EQ(copy.GetControlWidth(), 220);
    box->SetAlignProps(&copy);
    EXPECT_EQ(props->CalcNumContAllign(), &allign);
    box->SetCalcNumContAllign(nullptr);
    EXPECT_EQ(props->GetControlWidth(), 220);
}

// ---- Deferral ----

TEST_F(AAGroupBoxPage, RequestsUnderALockRunOnceAtTheLastUnlockWithAllTheirFlags) {
    TAutoAlignGroupBox* box = Box(&form, QStringLiteral("Box"), QRect(0, 0, 400, 200));
    QWidget* a = Child(box, QStringLiteral("A"), QRect(10, 25, 100, 20));
    QWidget* b = Child(box, QStringLiteral("B"), QRect(10, 50, 100, 20));
    box->BuildSortedControls(false);
    box->SetAutoAlign(aaAlways);
    int* aligned = CountAlignments(box);
    box->LockAlign();
    box->LockAlign();
    a->hide();
    b->move(10, 80);
    // Hidden controls close up; the present arrangement is captured anew.
    box->AlignAll(false, false, true, false, false);
    box->AlignAll(true, false, false, false, false);
    box->UnLockAlign(aaAlways);
    EXPECT_EQ(*aligned, 0);
    box->UnLockAlign(aaAlways);
    EXPECT_EQ(*aligned, 1);
    EXPECT_EQ(b->y(), 20 + 35);
    EXPECT_EQ(box->AlignLockCount(), 0);
    // Unlocking more often than locking holds nothing and runs nothing.
    box->UnLockAlign(aaAlways);
    EXPECT_EQ(box->AlignLockCount(), 0);
    EXPECT_EQ(*aligned, 1);
}

TEST_F(AAGroupBoxPage, DeferredAlignmentFollowsTheAutoAlignSetting) {
    TAutoAlignGroupBox* box = Box(&form, QStringLiteral("Box"), QRect(0, 0, 400, 200));
    Child(box, QStringLiteral("A"), QRect(10, 25, 100, 20));
    box->BuildSortedControls(false);
    int* aligned = CountAlignments(box);
    ASSERT_EQ(box->AutoAlign(), aaDetailLevelChange);
    // No level change inside the lock: nothing runs.
    box->LockAlign();
    box->DefaultAlign();
    box->UnLockAlign(aaAlways);
    EXPECT_EQ(*aligned, 0);
    // A level change inside the lock: the request runs once, also when the
    // change's own unlocks came while the outer lock still held.
    box->LockAlign();
    box->DefaultAlign();
    box->SetDetailLevel(dlHigh);
    EXPECT_EQ(*aligned, 0);
    box->UnLockAlign(aaAlways);
    EXPECT_EQ(*aligned, 1);
    // aaNever: never.
    box->SetAutoAlign(aaNever);
    box->LockAlign();
    box->DefaultAlign();
    box->SetDetailLevel(dlLow);
    box->UnLockAlign(aaDetailLevelChange);
    EXPECT_EQ(*aligned, 1);
}

TEST_F(AAGroupBoxPage, VetoedAlignmentLeavesEveryPositionAndStillReportsItsEnd) {
    TAutoAlignGroupBox* box = Box(&form, QStringLiteral("Box"), QRect(0, 0, 400, 200));
    QWidget* a = Child(box, QStringLiteral("A"), QRect(10, 25, 100, 20));
    QWidget* b = Child(box, QStringLiteral("B"), QRect(10, 50, 100, 20));
    box->BuildSortedControls(false);
    int* aligned = CountAlignments(box);
    int asked = 0;
    box->OnBeforeAlign = [&asked](QObject*, bool& CanAlign) {
        ++asked;
        CanAlign = false;
    };
    a->hide();
    box->AlignAll(false, false, true, false, false);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(*aligned, 1);
    EXPECT_EQ(b->y(), 50);
    EXPECT_EQ(box->height(), 200);
    EXPECT_FALSE(box->Aligning());
}

TEST_F(AAGroupBoxPage, NestedUpdatesLeaveNoLockHeld) {
    TAutoAlignGroupBox* outer = Box(&form, QStringLiteral("Outer"), QRect(0, 0, 400, 300));
    TAutoAlignGroupBox* inner = Box(outer, QStringLiteral("Inner"), QRect(0, 25, 400, 100));
    Child(inner, QStringLiteral("A"), QRect(10, 25, 100, 20));
    outer->BuildSortedControls(false);
    inner->BuildSortedControls(false);
    int* aligned = CountAlignments(outer);
    outer->BeginUpdate();
    outer->BeginUpdate();
    EXPECT_EQ(inner->UpdateCounter(), 2);
    EXPECT_EQ(inner->AlignLockCount(), 1);
    outer->DefaultAlign();
    outer->EndUpdate();
    EXPECT_EQ(*aligned, 0);
    outer->EndUpdate();
    EXPECT_GE(*aligned, 1);
    for (TCustomAutoAlignGroupBox* box : {static_cast<TCustomAutoAlignGroupBox*>(outer),
                                          static_cast<TCustomAutoAlignGroupBox*>(inner)}) {
        EXPECT_EQ(box->UpdateCounter(), 0);
        EXPECT_EQ(box->AlignLockCount(), 0);
        EXPECT_EQ(box->RefreshDetailLevelLockCount(), 0);
        EXPECT_EQ(box->DetailButtonStateLockCount(), 0);
    }
    // A stray EndUpdate changes nothing.
    outer->EndUpdate();
    EXPECT_EQ(outer->AlignLockCount(), 0);
}

// ---- Placing ----

TEST_F(AAGroupBoxPage, HiddenControlClosesItsLineUnlessHiddenOnesKeepTheirSpace) {
    TAutoAlignGroupBox* box = Box(&form, QStringLiteral("Box"), QRect(0, 0, 400, 200));
    Child(box, QStringLiteral("A"), QRect(10, 25, 100, 20));
    QWidget* b = Child(box, QStringLiteral("B"), QRect(10, 50, 100, 20));
    QWidget* c = Child(box, QStringLiteral("C"), QRect(10, 75, 100, 20));
    QWidget* beside = Child(box, QStringLiteral("Beside"), QRect(200, 75, 100, 20));
    box->BuildSortedControls(false);
    b->hide();
    box->AlignAll(false, false, true, false, false);
    EXPECT_EQ(c->y(), 50);
    EXPECT_EQ(beside->y(), 50);
    EXPECT_EQ(box->height(), 175);
    // Without the space rule hidden controls count as shown.
    box->AlignAll(false, false, false, false, false);
    EXPECT_EQ(c->y(), 75);
    box->AlignAll(false, false, true, false, false);
    EXPECT_EQ(c->y(), 50);
    box->SetSpaceHidedVert(true);
    box->AlignAll(false, false, true, false, false);
    EXPECT_EQ(c->y(), 75);
    EXPECT_EQ(box->height(), 200);
}

TEST_F(AAGroupBoxPage, HidingInAnAlwaysAligningBoxRealignsAtOnce) {
    TAutoAlignGroupBox* box = Box(&form, QStringLiteral("Box"), QRect(0, 0, 400, 200));
    QWidget* a = Child(box, QStringLiteral("A"), QRect(10, 25, 100, 20));
    QWidget* b = Child(box, QStringLiteral("B"), QRect(10, 50, 100, 20));
    box->BuildSortedControls(false);
    box->SetAutoAlign(aaAlways);
    a->hide();
    EXPECT_EQ(b->y(), 25);
    a->show();
    EXPECT_EQ(b->y(), 50);
    // A box that aligns only on level changes waits for its next alignment.
    box->SetAutoAlign(aaDetailLevelChange);
    a->hide();
    EXPECT_EQ(b->y(), 50);
}

TEST_F(AAGroupBoxPage, GrowingNestedBoxRealignsItsParentOnce) {
    TAutoAlignGroupBox* outer = Box(&form, QStringLiteral("Outer"), QRect(0, 0, 400, 300));
    TAutoAlignGroupBox* inner = Box(outer, QStringLiteral("Inner"), QRect(0, 25, 400, 100));
    QWidget* w = Child(inner, QStringLiteral("W"), QRect(10, 30, 100, 20));
    QWidget* below = Child(outer, QStringLiteral("Below"), QRect(10, 130, 100, 20));
    inner->BuildSortedControls(false);
    outer->BuildSortedControls(false);
    int* outerAligned = CountAlignments(outer);
    int* innerAligned = CountAlignments(inner);
    w->resize(100, 60);
    inner->AlignAll(false, false, true, false, false);
    EXPECT_EQ(inner->height(), 140);
    EXPECT_EQ(*innerAligned, 1);
    EXPECT_EQ(*outerAligned, 1);
    EXPECT_EQ(below->y(), 170);
    // Nothing changed: the parent is left alone.
    inner->AlignAll(false, false, true, false, false);
    EXPECT_EQ(*outerAligned, 1);
}

TEST_F(AAGroupBoxPage, NestedBoxAnchoredRightFollowsTheWidthOfItsParent) {
    TAutoAlignGroupBox* outer = Box(&form, QStringLiteral("Outer"), QRect(0, 0, 400, 300));
    TAutoAlignGroupBox* inner = Box(outer, QStringLiteral("Inner"), QRect(0, 25, 390, 100));
    inner->SetAnchors(TAnchors{akLeft, akTop, akRight});
    Child(inner, QStringLiteral("W"), QRect(10, 30, 100, 20));
    inner->BuildSortedControls(false);
    outer->BuildSortedControls(false);
    outer->resize(500, outer->height());
    outer->DefaultAlign();
    EXPECT_EQ(inner->width(), 490);
}

TEST_F(AAGroupBoxPage, AttachedLabelHasNoNodeAndMovesWithItsControl) {
    TAutoAlignGroupBox* box = Box(&form, QStringLiteral("Box"), QRect(0, 0, 400, 200));
    QWidget* first = Child(box, QStringLiteral("First"), QRect(100, 25, 150, 20));
    QWidget* second = Child(box, QStringLiteral("Second"), QRect(100, 50, 150, 20));
    auto* firstLabel = new QLabel(QStringLiteral("Eins"), box);
    firstLabel->setGeometry(10, 28, 80, 15);
    firstLabel->setBuddy(first);
    auto* secondLabel = new QLabel(QStringLiteral("Zwei"), box);
    secondLabel->setGeometry(12, 53, 80, 15);
    secondLabel->setBuddy(second);
    // A label of no control is laid out as a control.
    auto* loose = new QLabel(QStringLiteral("Frei"), box);
    loose->setObjectName(QStringLiteral("Loose"));
    loose->setGeometry(10, 75, 80, 15);
    box->BuildSortedControls(false);
    QStringList lines;
    box->GetControlList(lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("First: vert., 100, 5"),
                                  QStringLiteral("Second: vert., 100, 5"),
                                  QStringLiteral("Loose: vert., 10, 5")}));
    first->hide();
    box->AlignAll(false, false, true, false, false);
    EXPECT_EQ(second->y(), 25);
    EXPECT_EQ(secondLabel->geometry(), QRect(12, 28, 80, 15));
    EXPECT_EQ(loose->y(), 50);
}

TEST_F(AAGroupBoxPage, ControlOfItemIsTheLastInLayoutOrder) {
    TAutoAlignGroupBox* box = Box(&form, QStringLiteral("Box"), QRect(0, 0, 500, 200));
    TCalcNumContainer* lower = Field(QStringLiteral("Pressure"), box, QRect(5, 60, 400, 22));
    TCalcNumContainer* upper = Field(QStringLiteral("Pressure"), box, QRect(5, 25, 400, 22));
    auto* label = new TFQCalcLabel(box);
    label->SetCalcSource(&binding.source);
    label->SetCalcItemName(QStringLiteral("Pressure"));
    label->setGeometry(5, 100, 100, 15);
    Field(QStringLiteral("Temperature"), box, QRect(5, 130, 400, 22));
    EXPECT_EQ(box->ControlOfItem(Main()->Pressure(), &TCalcNumContainer::staticMetaObject), lower);
    EXPECT_EQ(box->ControlOfItem(Main()->Pressure()), label);
    EXPECT_EQ(box->ControlOfItem(Main()->Pressure(), &TFQCalcLabel::staticMetaObject), label);
    EXPECT_EQ(box->ControlOfItem(Main()->Count()), nullptr);
    EXPECT_EQ(box->IndexOf(upper), 0);
    EXPECT_EQ(box->GetLastAAGroupBox(box), nullptr);
}

TEST_F(AAGroupBoxPage, NodesFollowControlsThatComeAndGo) {
    TAutoAlignGroupBox* outer = Box(&form, QStringLiteral("Outer"), QRect(0, 0, 400, 300));
    Child(outer, QStringLiteral("A"), QRect(10, 25, 100, 20));
    outer->BuildSortedControls(false);
    TAutoAlignGroupBox* inner = Box(outer, QStringLiteral("Inner"), QRect(0, 50, 400, 100));
    QWidget* b = Child(outer, QStringLiteral("B"), QRect(10, 160, 100, 20));
    EXPECT_EQ(outer->GetSortedControlCount(), 3);
    EXPECT_EQ(outer->GetLastAAGroupBox(inner), inner);
    EXPECT_EQ(outer->IndexOf(b), 2);
    EXPECT_EQ(outer->GetSortedControlNode(3), nullptr);
    delete inner;
    EXPECT_EQ(outer->GetSortedControlCount(), 2);
    EXPECT_TRUE(outer->AutoAlignGroupBoxes().isEmpty());
    b->setParent(nullptr);
    EXPECT_EQ(outer->GetSortedControlCount(), 1);
    delete b;
    // The head buttons never get nodes.
    EXPECT_EQ(outer->IndexOf(outer->WantPrintButton()), -1);
}

// ---- Head ----

TEST_F(AAGroupBoxPage, HeadLayoutPlacesRightElementsFromTheRightEdge) {
    TAutoAlignGroupBox* box = Box(&form, QStringLiteral("Box"), QRect(0, 0, 300, 100));
    box->HeadProps()->DetailButton()->SetVisible(true);
    const QRect print = box->WantPrintButton()->geometry();
    EXPECT_EQ(print.x() + print.width(), 300 - 5);
    const QRect less = box->LessDetailButton()->geometry();
    const QRect more = box->MoreDetailButton()->geometry();
    EXPECT_EQ(more.x(), less.x() + less.width());
    EXPECT_EQ(more.x() + more.width(), print.x() - 5);
    EXPECT_EQ(less.width(), Scale(18));
    EXPECT_FALSE(box->LessDetailButton()->isHidden());
    // The head line stands left after its margin.
    EXPECT_EQ(box->HeadLineTextDraws().last().At.x(), 10);

    TAAGHeadProps props;
    props.HeadLine()->SetVisible(false);
    props.Symbol()->SetVisible(true);
    props.Symbol()->SetAlignment(taCenter);
    props.Symbol()->SetMargin(0);
    const TAAGHeadProps::TPositions widths{18, 36, 20, 40, 0};
    EXPECT_EQ(props.CalcPositions(widths, 300)[TAAGHeadProps::heSymbol], 130);
    EXPECT_EQ(props.CalcPositions(widths, 300)[TAAGHeadProps::heWantPrintButton], 275);
    EXPECT_EQ(props.CalcPositions(widths, 300)[TAAGHeadProps::heDetailButton], 0);
    props.Symbol()->SetAlignment(TAlignment(7));
    const QString error = InternalErrorOf([&props, &widths] { props.CalcPositions(widths, 300); });
    EXPECT_TRUE(error == QStringLiteral("Interner Fehler: #AG002") ||
                error == QStringLiteral("Interner Fehler: #AG003"))
        << error.toStdString();
}

TEST_F(AAGroupBoxPage, RaisedHeadLineIsDrawnWhiteFirstAndBlackAsNearlyBlack) {
    TFqStyle* style = GraphicProc::FqStyle();
    const bool classic = style->WantFluvon6Style();
    style->SetWantFluvon6Style(true);
    TAutoAlignGroupBox* box = Box(&form, QStringLiteral("Box"), QRect(0, 0, 300, 100));
    box->SetCaption(QStringLiteral("Eintritt"));
    box->SetHeadLineFontColor(GraphicProc::clBlack);
    box->HeadProps()->HeadLine()->SetShadowStyle(sstRaised);
    EXPECT_EQ(box->HeadLineTextDraws(),
              (QList<THeadTextDraw>{{QPoint(9, -1), GraphicProc::clWhite},
                                    {QPoint(10, 0), GraphicProc::RGBToColor(0, 0, 1)}}));
    box->HeadProps()->HeadLine()->SetShadowStyle(sstNoShadow);
    box->SetHeadLineFontColor(GraphicProc::RGBToColor(200, 0, 0));
    EXPECT_EQ(box->HeadLineTextDraws(),
              (QList<THeadTextDraw>{{QPoint(10, 0), GraphicProc::RGBToColor(200, 0, 0)}}));
    box->HeadProps()->HeadLine()->SetShadowStyle(TShadowStyle(9));
    EXPECT_EQ(InternalErrorOf([box] { box->HeadLineTextDraws(); }),
              QStringLiteral("Interner Fehler: #AG004"));
    box->HeadProps()->HeadLine()->SetShadowStyle(sstNoShadow);
    style->SetWantFluvon6Style(classic);
}

TEST_F(AAGroupBoxPage, LoadedBoxTakesTheHeadFontsOfTheProgramOptions) {
    TAutoAlignGroupBox* box = Box(&form, QStringLiteral("Box"), QRect(0, 0, 300, 100));
    ASSERT_TRUE(box->EqualHeadFonts());
    box->Loaded();
    const TMainOptions* options = UMainOptions::MainOptions();
    EXPECT_EQ(box->HeadLineFont().pixelSize(), Scale(std::abs(options->HeadLineFontHeight())));
    EXPECT_EQ(box->HotHeadLineFont().pixelSize(),
              Scale(std::abs(options->HotHeadLineFontHeight())));
    EXPECT_EQ(box->HeadLineFont().bold(),
              options->HeadLineFontStyle().testFlag(TMainOptions::fsBold));
    EXPECT_EQ(box->HotHeadLineFont().bold(),
              options->HotHeadLineFontStyle().testFlag(TMainOptions::fsBold));
    EXPECT_EQ(box->font().pointSize(), options->FontSize());
    // The hot font no longer follows the normal one.
    EXPECT_FALSE(box->EqualHeadFonts());
    QFont big = box->HeadLineFont();
    big.setPixelSize(30);
    box->SetHeadLineFont(big);
    EXPECT_NE(box->HotHeadLineFont().pixelSize(), 30);
    // Equal fonts: a new normal font is the hot one as well.
    box->SetHotHeadLineFont(big);
    QFont small = big;
    small.setPixelSize(9);
    box->SetHeadLineFont(small);
    EXPECT_EQ(box->HotHeadLineFont().pixelSize(), 9);
}

TEST_F(AAGroupBoxPage, WantPrintTogglesAndTellsTheWindow) {
    TAutoAlignGroupBox* box = Box(&form, QStringLiteral("Box"), QRect(0, 0, 300, 100));
    int told = 0;
    box->OnWantPrintChange = [&told](QObject*) { ++told; };
    EXPECT_EQ(box->WantPrintButton()->ImageIndex(), 15);
    box->WantPrintButton()->click();
    EXPECT_FALSE(box->WantPrint());
    EXPECT_EQ(box->WantPrintButton()->ImageIndex(), 769);
    box->SetWantPrint(false);
    EXPECT_EQ(told, 1);
}

// ---- Detail levels ----

TEST_F(AAGroupBoxPage, DetailButtonsFollowTheLevelBounds) {
    TAutoAlignGroupBox* outer = Box(&form, QStringLiteral("Outer"), QRect(0, 0, 500, 300));
    Field(QStringLiteral("Temperature"), outer, QRect(5, 25, 400, 22));
    TAutoAlignGroupBox* inner = Box(outer, QStringLiteral("Inner"), QRect(0, 60, 500, 100));
    Field(QStringLiteral("Count"), inner, QRect(5, 25, 400, 22));
    int changes = 0;
    outer->OnInternalDetailLevelChange = [&changes](QObject*) { ++changes; };
    inner->Loaded();
    outer->Loaded();
    // At dlLow "more" is open even though nothing would appear.
    EXPECT_TRUE(outer->MoreDetailButton()->isEnabledTo(outer));
    EXPECT_FALSE(outer->LessDetailButton()->isEnabledTo(outer));
    EXPECT_EQ(outer->MoreDetailButton()->ImageIndex(), 814);
    EXPECT_EQ(outer->LessDetailButton()->ImageIndex(), 817);
    const int before = changes;
    outer->RefreshDetailButtonState();
    EXPECT_EQ(changes, before);
    // A nested box at dlHigh: both steps are possible from outside.
    inner->SetDetailLevel(dlHigh);
    EXPECT_TRUE(outer->MoreDetailButton()->isEnabledTo(outer));
    EXPECT_TRUE(outer->LessDetailButton()->isEnabledTo(outer));
    EXPECT_EQ(changes, before + 1);
    // Less detail keeps the outer level and pushes it down.
    outer->LessDetails();
    EXPECT_EQ(outer->GetDetailLevel(), dlLow);
    EXPECT_EQ(inner->GetDetailLevel(), dlLow);
    outer->SetDetailLevel(dlHigh);
    EXPECT_EQ(inner->GetDetailLevel(), dlHigh);
    EXPECT_FALSE(outer->MoreDetailButton()->isEnabledTo(outer));
    EXPECT_TRUE(outer->LessDetailButton()->isEnabledTo(outer));
    EXPECT_FALSE(outer->GetMoreDetailsEnabled());
    EXPECT_TRUE(outer->GetLessDetailsEnabled());
    // A hidden nested box does not count.
    inner->SetDetailLevel(dlLow);
    EXPECT_TRUE(outer->MoreDetailButton()->isEnabledTo(outer));
    inner->SetInvisible(true);
    EXPECT_TRUE(inner->isHidden());
    outer->RefreshDetailButtonState();
    EXPECT_FALSE(outer->MoreDetailButton()->isEnabledTo(outer));
}

TEST_F(AAGroupBoxPage, FixedHighDetailRefusesOtherLevelsAndGreysTheButtons) {
    TAutoAlignGroupBox* box = Box(&form, QStringLiteral("Box"), QRect(0, 0, 500, 200));
    Field(QStringLiteral("Temperature"), box, QRect(5, 25, 400, 22));
    box->Loaded();
    box->SetFixedHighDetail(true);
    EXPECT_EQ(box->GetDetailLevel(), dlHigh);
    box->SetDetailLevel(dlLow);
    EXPECT_EQ(box->GetDetailLevel(), dlHigh);
    box->LessDetails();
    EXPECT_EQ(box->GetDetailLevel(), dlHigh);
    EXPECT_EQ(box->MoreDetailButton()->ImageIndex(), 816);
    EXPECT_EQ(box->LessDetailButton()->ImageIndex(), 817);
    EXPECT_FALSE(box->MoreDetailButton()->isEnabledTo(box));
    EXPECT_FALSE(box->LessDetailButton()->isEnabledTo(box));
}

TEST_F(AAGroupBoxPage, MoreDetailsShowsTheHiddenFieldAndRealignsThePageOnce) {
    Main()->Pressure()->SetDetailLevel(dlHigh);
    TAutoAlignGroupBox* outer = Box(&form, QStringLiteral("Outer"), QRect(0, 0, 500, 300));
    TAutoAlignGroupBox* inner = Box(outer, QStringLiteral("Inner"), QRect(0, 25, 500, 100));
    TCalcNumContainer* low = Field(QStringLiteral("Temperature"), inner, QRect(5, 25, 400, 22));
    TCalcNumContainer* high = Field(QStringLiteral("Pressure"), inner, QRect(5, 50, 400, 22));
    TCalcNumContainer* last = Field(QStringLiteral("Count"), inner, QRect(5, 75, 400, 22));
    QWidget* below = Child(outer, QStringLiteral("Below"), QRect(5, 130, 100, 20));
    inner->Loaded();
    outer->Loaded();
    ASSERT_TRUE(high->isHidden());
    EXPECT_EQ(high->InvisibleReason(), TInvisibleReason{irDetailLevel});
    EXPECT_EQ(last->y(), 50);
    const int closedBelow = below->y();
    int* outerAligned = CountAlignments(outer);
    int* innerAligned = CountAlignments(inner);
    QList<QPair<TEDetailLevel, TEDetailLevel>> levelChanges;
    inner->OnDetailLevelChange = [&levelChanges](QObject*, TEDetailLevel Old, TEDetailLevel New) {
        levelChanges.append({Old, New});
    };
    inner->MoreDetails();
    EXPECT_EQ(inner->GetDetailLevel(), dlHigh);
    EXPECT_EQ(levelChanges, (QList<QPair<TEDetailLevel, TEDetailLevel>>{{dlLow, dlHigh}}));
    EXPECT_FALSE(high->isHidden());
    EXPECT_EQ(high->DetailLevel(), dlHigh);
    EXPECT_EQ(low->y(), 25);
    EXPECT_EQ(high->y(), 50);
    EXPECT_EQ(last->y(), 75);
    EXPECT_EQ(below->y(), closedBelow + 25);
    EXPECT_EQ(*innerAligned, 1);
    EXPECT_EQ(*outerAligned, 1);
    // Stepping back hides it again.
    inner->LessDetails();
    EXPECT_TRUE(high->isHidden());
    EXPECT_EQ(below->y(), closedBelow);
    EXPECT_EQ(levelChanges.size(), 2);
    EXPECT_EQ(levelChanges.last(), (QPair<TEDetailLevel, TEDetailLevel>{dlHigh, dlLow}));
}

TEST_F(AAGroupBoxPage, FieldTakesTheBoxLevelAndActivatingRaisesIt) {
    Main()->Pressure()->SetDetailLevel(dlHigh);
    TAutoAlignGroupBox* box = Box(&form, QStringLiteral("Box"), QRect(0, 0, 500, 200));
    TCalcNumContainer* high = Field(QStringLiteral("Pressure"), box, QRect(5, 25, 400, 22));
    box->Loaded();
    int madeVisible = 0;
    box->OnBeforeAControlBecomesVisible = [&madeVisible](QObject*) { ++madeVisible; };
    high->SetDetailLevel(dlInvisible);
    EXPECT_EQ(high->DetailLevel(), dlLow);
    EXPECT_TRUE(high->isHidden());
    EXPECT_TRUE(high->CanActivate());
    high->SetActivate(true);
    EXPECT_EQ(madeVisible, 1);
    EXPECT_EQ(box->GetDetailLevel(), dlHigh);
    EXPECT_FALSE(high->isHidden());
    // The box's own level refresh raises a stored dlInvisible.
    EXPECT_EQ(AAGroupBox::MaxDetail(dlLow, dlHigh), dlHigh);
    EXPECT_EQ(AAGroupBox::MinDetail(dlInvisible, dlHigh), dlHigh);
}

TEST_F(AAGroupBoxPage, DetailStringHasOneDigitPerStructureEntry) {
    TAutoAlignGroupBox* outer = Box(&form, QStringLiteral("Outer"), QRect(0, 0, 500, 300));
    TAutoAlignGroupBox* inner = Box(outer, QStringLiteral("Inner"), QRect(0, 25, 500, 100));
    TStructureList list;
    outer->GetStructureInformation(list);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].second, outer);
    EXPECT_EQ(list[1].second, inner);
    EXPECT_EQ(list[2].second, inner);
    QString text;
    outer->GetDetailInformation(text);
    EXPECT_EQ(text, QStringLiteral("111"));
    for (const QString& bad :
         {QStringLiteral("11"), QStringLiteral("1111"), QStringLiteral("1x0")}) {
        outer->SetDetailInformation(bad);
        EXPECT_EQ(outer->GetDetailLevel(), dlLow);
        EXPECT_EQ(inner->GetDetailLevel(), dlLow);
    }
    outer->SetDetailInformation(QStringLiteral("100"));
    EXPECT_EQ(outer->GetDetailLevel(), dlLow);
    EXPECT_EQ(inner->GetDetailLevel(), dlHigh);
    text.clear();
    outer->GetDetailInformation(text);
    EXPECT_EQ(text, QStringLiteral("100"));
}

// ---- Visibility ----

TEST_F(AAGroupBoxPage, BoxHiddenOnlyByTheLevelStaysInReasonModeAndGoesInControlMode) {
    Main()->Pressure()->SetDetailLevel(dlHigh);
    TAutoAlignGroupBox* outer = Box(&form, QStringLiteral("Outer"), QRect(0, 0, 500, 300));
    TAutoAlignGroupBox* box = Box(outer, QStringLiteral("Box"), QRect(0, 25, 500, 100));
    TCalcNumContainer* high = Field(QStringLiteral("Pressure"), box, QRect(5, 25, 400, 22));
    box->Loaded();
    ASSERT_TRUE(high->isHidden());
    EXPECT_FALSE(box->isHidden());
    box->SetVisibleMode(vmControlVisible);
    EXPECT_TRUE(box->isHidden());
    box->SetVisibleMode(vmEver);
    EXPECT_FALSE(box->isHidden());
    box->SetVisibleMode(vmInvisibleReason);
    EXPECT_FALSE(box->isHidden());
    // Hidden for another reason as well: the box goes in every mode but vmEver.
    high->SetInvisible(true);
    EXPECT_TRUE(box->isHidden());
    high->SetInvisible(false);
    EXPECT_FALSE(box->isHidden());
    box->SetInvisible(true);
    EXPECT_TRUE(box->isHidden());
    box->SetInvisible(false);
    // An empty box stays.
    TAutoAlignGroupBox* empty = Box(outer, QStringLiteral("Empty"), QRect(0, 130, 500, 50));
    empty->Loaded();
    EXPECT_FALSE(empty->isHidden());
}

TEST_F(AAGroupBoxPage, FirstClickIntoAColdHeadFocusesTheSecondStepsTheLevel) {
    Main()->Pressure()->SetDetailLevel(dlHigh);
    auto* outside = new QLineEdit(&form);
    outside->setGeometry(0, 400, 100, 20);
    TAutoAlignGroupBox* box = Box(&form, QStringLiteral("Box"), QRect(0, 0, 500, 200));
    auto* edit = new QLineEdit(box);
    edit->setGeometry(5, 25, 200, 20);
    Field(QStringLiteral("Pressure"), box, QRect(5, 50, 400, 22));
    box->Loaded();
    form.show();
    QApplication::setActiveWindow(&form);
    outside->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), outside);
    EXPECT_FALSE(box->WantHotHead());
    ClickAt(box, QPoint(100, 5));
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(box->GetDetailLevel(), dlLow);
    EXPECT_TRUE(box->WantHotHead());
    ClickAt(box, QPoint(100, 5));
    EXPECT_EQ(box->GetDetailLevel(), dlHigh);
    // Below the head a click changes nothing.
    ClickAt(box, QPoint(100, 150));
    EXPECT_EQ(box->GetDetailLevel(), dlHigh);
    ClickAt(box, QPoint(100, 5));
    EXPECT_EQ(box->GetDetailLevel(), dlLow);
}

// ---- Design tools ----

TEST_F(AAGroupBoxPage, AutoSpaceNormalisesTheSpacing) {
    TAutoAlignGroupBox* box = Box(&form, QStringLiteral("Box"), QRect(0, 0, 500, 300));
    QWidget* a = Child(box, QStringLiteral("A"), QRect(100, 27, 150, 20));
    QWidget* b = Child(box, QStringLiteral("B"), QRect(103, 61, 150, 20));
    auto* label = new QLabel(QStringLiteral("Zwei"), box);
    label->setGeometry(3, 64, 40, 15);
    label->setBuddy(b);
    box->BuildSortedControls(false);
    box->AutoSpace(true, true, false, false, true, false, false);
    // One pixel between lines; the label takes the long label width.
    EXPECT_EQ(a->geometry(), QRect(0, 21, 150, 20));
    EXPECT_EQ(b->y(), 42);
    EXPECT_EQ(label->geometry(), QRect(0, 45, 211, 15));
    EXPECT_EQ(b->x(), 211 + 5);
    EXPECT_EQ(box->height(), 62);
    QStringList lines;
    box->GetControlList(lines);
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("A: vert., 0, 1"), QStringLiteral("B: vert., 216, 1")}));
}

TEST_F(AAGroupBoxPage, StructureRulesWarnOfNestedHeadLinesAndSeveralBoxesOnAScrollBox) {
    TAutoAlignGroupBox* outer = Box(&form, QStringLiteral("Outer"), QRect(0, 0, 500, 300));
    TAutoAlignGroupBox* inner = Box(outer, QStringLiteral("Inner"), QRect(0, 25, 500, 100));
    ASSERT_EQ(inner->StructureWarnings().size(), 1);
    EXPECT_TRUE(inner->StructureWarnings().first().endsWith(QStringLiteral("\r[Inner, Outer]")));
    inner->Frame()->SetTop(0);
    EXPECT_TRUE(inner->StructureWarnings().isEmpty());
}

TEST_F(AAGroupBoxPage, SourceExpertAddsAControlWithItsLabelPerChosenItem) {
    binding.source.setParent(&form);
    TAutoAlignGroupBox* box = Box(&form, QStringLiteral("Box"), QRect(0, 0, 600, 300));
    box->SetAutoAlign(aaAlways);
    AAGroupBox::SetCalcSourceChooser([](QWidget*, AAGroupBox::TCalcSourceChoice& Choice) {
        Choice.Entries = {{QStringLiteral("FieldSource"), QStringLiteral("Pressure")},
                          {QStringLiteral("FieldSource"), QStringLiteral("NoSuchItem")},
                          {QStringLiteral("FieldSource"), QStringLiteral("Temperature")}};
        return true;
    });
    box->CalcSourceExpert();
    AAGroupBox::SetCalcSourceChooser({});
    binding.source.setParent(nullptr);
    const QList<TCalcNumContainer*> fields = box->findChildren<TCalcNumContainer*>();
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0]->objectName(), QStringLiteral("CalcNumContainerPressure"));
    EXPECT_EQ(box->ControlOfItem(Main()->Temperature()), fields[1]);
    EXPECT_LT(fields[0]->y(), fields[1]->y());
    EXPECT_EQ(box->GetSortedControlCount(), 2);
}

// ---- The look of a page ----

TEST_F(AAGroupBoxPage, PageOfThreeNestedBoxesPaintsItsHeads) {
    TAutoAlignGroupBox* top = Box(&form, QStringLiteral("Top"), QRect(0, 0, 560, 600));
    top->SetCaption(QStringLiteral("Auslegung"));
    top->Frame()->SetTop(0);
    top->SetShowFrame({});
    QList<TAutoAlignGroupBox*> boxes;
    const QStringList items{QStringLiteral("Pressure"), QStringLiteral("Temperature"),
                            QStringLiteral("Count"), QStringLiteral("Mode")};
    int field = 0;
    for (int b = 0; b < 2; ++b) {
        TAutoAlignGroupBox* box =
            Box(top, QStringLiteral("Section%1").arg(b), QRect(0, 5 + b * 295, 560, 290));
        box->SetCaption(b == 0 ? QStringLiteral("Eintritt") : QStringLiteral("Austritt"));
        box->HeadProps()->DetailButton()->SetVisible(true);
        box->SetAnchors(TAnchors{akLeft, akTop, akRight});
        for (int i = 0; i < 10; ++i, ++field)
            Field(items[field % items.size()], box, QRect(5, 25 + i * 26, 540, 22));
        boxes << box;
    }
    for (TAutoAlignGroupBox* box : boxes)
        box->Loaded();
    top->Loaded();
    form.show();
    const QImage shot = form.grab().toImage();
    if (const QString folder = qEnvironmentVariable("FLUVON_SCREENSHOT_DIR"); !folder.isEmpty())
        shot.save(QDir(folder).filePath(QStringLiteral("AAGroupBoxPage.png")));
    ASSERT_FALSE(shot.isNull());
    // The head bands are filled with the colour of a head that is not hot.
    const QColor head = GraphicProc::ToQColor(GraphicProc::GetFQColor(cciInactiveCaption1, 0));
    const QPoint inFirstHead = boxes[0]->mapTo(&form, QPoint(300, 3));
    EXPECT_EQ(QColor(shot.pixel(inFirstHead * shot.devicePixelRatio())), head);
    EXPECT_EQ(boxes[1]->y(), boxes[0]->y() + boxes[0]->height() + 5);
    EXPECT_GE(top->height(), boxes[1]->y() + boxes[1]->height());
}

} // namespace AAGroupBoxTest
