#include "core/controls/ControlFunc.h"

#include <QFrame>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

using namespace ControlFunc;

TEST(ControlFunc, AncestorsCountButNotTheControlItself) {
    QWidget form;
    QFrame frame(&form);
    QLabel label(&frame);
    EXPECT_TRUE(IsParent(&label, &form));
    EXPECT_TRUE(IsParent(&label, &frame));
    EXPECT_FALSE(IsParent(&label, &label));
    EXPECT_FALSE(IsParent(&frame, &label));
    EXPECT_TRUE(IsParent(&label, QList<QWidget*>{&label, &form}));
    EXPECT_TRUE(IsWinControlOrParent(&label, &label));
    EXPECT_TRUE(IsWinControlOrParent(&label, &form));
    EXPECT_FALSE(IsWinControlOrParent(nullptr, &form));

    EXPECT_EQ(CheckParent(&label, QFrame::staticMetaObject), &frame);
    EXPECT_EQ(CheckParent<QFrame>(&frame), nullptr);
    EXPECT_EQ(CheckParentAndSelf(&frame, QFrame::staticMetaObject), &frame);
    // By name only the exact class counts, not a derived one.
    EXPECT_EQ(CheckParent(&label, QStringLiteral("QFrame")), &frame);
    EXPECT_EQ(CheckParent(&label, QStringLiteral("QWidget")), &form);
    EXPECT_EQ(CheckParentChild(&form, QLabel::staticMetaObject), nullptr);
    EXPECT_EQ(CheckParentChild(&frame, QLabel::staticMetaObject), &label);
}

TEST(ControlFunc, CountingDescendantsStopsAtTheDepth) {
    QWidget form;
    QLabel direct(&form);
    QFrame frame(&form);
    QLabel nested(&frame);
    QFrame inner(&frame);
    QLabel deepest(&inner);
    EXPECT_EQ(CountChildControls(&form, QLabel::staticMetaObject, 0), 0);
    EXPECT_EQ(CountChildControls(&form, QLabel::staticMetaObject, 1), 1);
    EXPECT_EQ(CountChildControls(&form, QLabel::staticMetaObject, 2), 2);
    EXPECT_EQ(CountChildControls(&form, QLabel::staticMetaObject, -1), 3);
    // A frame is a label's base: labels count as frames.
    EXPECT_EQ(CountChildControls(&form, QFrame::staticMetaObject, -1), 5);
}

TEST(ControlFunc, RectanglesThatTouchInterleave) {
    QWidget form;
    QWidget a(&form);
    QWidget b(&form);
    a.setGeometry(0, 0, 10, 10);
    struct Case {
        QRect B;
        bool Overlap;
    };
    for (const Case& c :
         {Case{{5, 5, 10, 10}, true}, Case{{10, 0, 5, 5}, true}, Case{{0, 10, 5, 5}, true},
          Case{{11, 0, 5, 5}, false}, Case{{0, 11, 5, 5}, false}, Case{{-6, 0, 5, 5}, false}}) {
        b.setGeometry(c.B);
        EXPECT_EQ(Interleave(&a, &b), c.Overlap) << c.B.x() << "," << c.B.y();
        EXPECT_EQ(Interleave(&b, &a), c.Overlap);
    }
}

TEST(ControlFunc, VisibleOnlyWhenNoAncestorIsHidden) {
    QWidget form;
    QFrame frame(&form);
    QLabel label(&frame);
    form.show();
    EXPECT_TRUE(IsVisible(&label));
    frame.hide();
    EXPECT_FALSE(IsVisible(&label));
    EXPECT_TRUE(IsVisible(&form));
}

TEST(ControlFunc, FontsCompareByFamilySizeAndStyle) {
    QFont a(QStringLiteral("Sans"), 9);
    QFont b = a;
    EXPECT_TRUE(EqualFonts(a, b));
    b.setBold(true);
    EXPECT_FALSE(EqualFonts(a, b));
    b = a;
    b.setPointSize(10);
    EXPECT_FALSE(EqualFonts(a, b));
}

TEST(ControlFunc, IdentifiersComeFromDocumentClassesAndGroupBoxNames) {
    EXPECT_EQ(GetIdentFromClassName(QStringLiteral("TSCMFlowMeters")),
              QStringLiteral("FlowMeters"));
    EXPECT_EQ(GetIdentFromClassName(QStringLiteral("TFormMain")), QString());
    EXPECT_EQ(GetIdentFromClassName(QWidget::staticMetaObject), QString());
    QObject box;
    box.setObjectName(QStringLiteral("AutoAlignGroupBoxInlet"));
    EXPECT_EQ(GetIdentFromCompName(&box), QStringLiteral("Inlet"));
    box.setObjectName(QStringLiteral("GroupBoxInlet"));
    EXPECT_EQ(GetIdentFromCompName(&box), QString());
}
