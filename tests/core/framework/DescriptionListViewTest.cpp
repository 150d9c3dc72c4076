#include "core/framework/DescriptionListView.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// A view without rows, for the column bookkeeping of the base.
class TEmptyView : public tDescriptionListView {
public:
    int32_t GetRowCount() override { return 0; }
    QString GetEntry(int32_t, int32_t) override { return {}; }
    Extended GetValueEntry(int32_t, int32_t) override { return MathUtil::NA(); }
};

} // namespace

TEST(DescriptionListView, ColumnsKeepWhatTheyWereGiven) {
    TEmptyView view;
    EXPECT_FALSE(view.Active());
    EXPECT_TRUE(view.Caption().isEmpty());
    EXPECT_EQ(view.GetCalcSource(), nullptr);
    EXPECT_EQ(view.AddItem(QStringLiteral("a"), 0, ftWideString, 20, true, false, Qt::AlignRight),
              0);
    EXPECT_EQ(view.AddItem(QStringLiteral("b"), 70, ftFloat, 0, false, true, Qt::AlignLeft), 1);
    ASSERT_EQ(view.ColumnCount(), 2);
    // A width of 0 stands for the default.
    EXPECT_EQ(view.GetColumnWidth(0), 50);
    EXPECT_EQ(view.GetColumnWidth(1), 70);
    EXPECT_EQ(view.GetFieldLength(0), 20);
    EXPECT_EQ(view.GetColumnType(0), ftWideString);
    EXPECT_EQ(view.ColumnCaptionAlignment(0), Qt::AlignRight);
    EXPECT_FALSE(view.ColumnWantPrint(0));
    EXPECT_FALSE(view.ColumnVisible(1));
    EXPECT_EQ(view.GetColumnKind(1), dlvckValue);
    view.SetColumnKind(1, dlvckCalcUnit);
    view.SetColumnCaption(1, QStringLiteral("Einheit"));
    EXPECT_EQ(view.GetColumnKind(1), dlvckCalcUnit);
    EXPECT_EQ(view.ColumnCaption(1), QStringLiteral("Einheit"));
    view.ClearItems();
    EXPECT_EQ(view.ColumnCount(), 0);
}

TEST(DescriptionListView, IndexOutsideTheColumnsRaises) {
    TEmptyView view;
    view.AddItem(QStringLiteral("a"), 10, ftFloat, 0, true, true, Qt::AlignLeft);
    for (int32_t index : {-1, 1}) {
        try {
            view.ColumnCaption(index);
            ADD_FAILURE() << index;
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("tDescriptionList: Ungueltiger Index %1").arg(index));
        }
    }
    EXPECT_THROW(view.SetColumnKind(5, dlvckLabel), EListError);
}
