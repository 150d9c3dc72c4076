// The rows of a data set in a table model: shown after every posted change,
// not while a record is edited, the cursor back on its record, nothing once
// the data set is gone.
#include "base/controls/DBGridModel.h"

#include "base/rtl/DBClient.h"

#include <QColor>
#include <QFont>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DBGridModelRowsTest {

namespace {

QStringList Column(const TDBGridModel& Model, int C) {
    QStringList texts;
    for (int r = 0; r < Model.rowCount(); ++r)
        texts << Model.index(r, C).data().toString();
    return texts;
}

void AddRow(TClientDataSet& Cds, int Number, double Value) {
    Cds.Append();
    Cds.Fields(0)->SetAsInteger(Number);
    Cds.Fields(1)->SetAsFloat(Value);
    Cds.Post();
}

} // namespace

TEST(DBGridModel, RowsFollowThePostedChangesAndTheCursorStays) {
    auto cds = std::make_unique<TClientDataSet>();
    cds->FieldDefs().Add(QStringLiteral("Nr"), ftInteger);
    cds->FieldDefs().Add(QStringLiteral("Wert"), ftFloat);
    cds->CreateDataSet();
    AddRow(*cds, 1, 0.5);
    AddRow(*cds, 2, 2.0);
    TDBGridModel model;
    model.SetDataSet(cds.get());
    model.AddColumn(QStringLiteral("Wert"));
    model.AddColumn(QStringLiteral("Fehlt"));
    model.AddColumn(QStringLiteral("nr"));
    EXPECT_EQ(model.ColumnField(1), nullptr);
    EXPECT_EQ(model.ColumnField(2), cds->Fields(0)) << "found ignoring case";
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("nr"));
    EXPECT_EQ(Column(model, 2), (QStringList{"1", "2"}));
    EXPECT_EQ(Column(model, 1), (QStringList{"", ""}));

    cds->Fields(1)->SetDisplayFormat(QStringLiteral("0.00"));
    cds->First();
    model.Refresh();
    EXPECT_EQ(Column(model, 0), (QStringList{"0.50", "2.00"}));
    EXPECT_EQ(cds->RecNo(), 1) << "the cursor is back on its record";

    // An edited record shows once it is posted.
    cds->Edit();
    cds->Fields(1)->SetAsFloat(4);
    EXPECT_EQ(Column(model, 0), (QStringList{"0.50", "2.00"}));
    EXPECT_EQ(cds->State(), dsEdit) << "reading the rows leaves the edit alone";
    cds->Post();
    EXPECT_EQ(Column(model, 0), (QStringList{"4.00", "2.00"}));
    cds->Last();
    cds->Delete();
    EXPECT_EQ(model.rowCount(), 1);
    cds->DisableControls();
    AddRow(*cds, 3, 1);
    AddRow(*cds, 4, 1);
    EXPECT_EQ(model.rowCount(), 1) << "told nothing while the controls are disabled";
    cds->EnableControls();
    EXPECT_EQ(model.rowCount(), 3);

    cds.reset();
    EXPECT_EQ(model.DataSet(), nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.ColumnCount(), 3);
}

TEST(DBGridModel, EditableColumnsPostTypedValuesAtOnce) {
    auto cds = std::make_unique<TClientDataSet>();
    cds->FieldDefs().Add(QStringLiteral("Nr"), ftInteger);
    cds->FieldDefs().Add(QStringLiteral("Wert"), ftFloat);
    cds->CreateDataSet();
    AddRow(*cds, 1, 0.5);
    AddRow(*cds, 2, 2.0);
    cds->MergeChangeLog();
    TDBGridModel model;
    model.SetDataSet(cds.get());
    model.AddColumn(QStringLiteral("Nr"));
    model.AddColumn(QStringLiteral("Wert"));
    const QModelIndex value = model.index(1, 1);
    // Read only until a column is made editable, and never while the grid is.
    EXPECT_FALSE(model.flags(value) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(value, QStringLiteral("3")));
    model.SetColumnEditable(1, true);
    model.SetReadOnly(true);
    EXPECT_FALSE(model.flags(value) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(value, QStringLiteral("3")));
    model.SetReadOnly(false);
    EXPECT_TRUE(model.flags(value) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(1, 0)) & Qt::ItemIsEditable);

    // Either decimal separator; an empty text clears; a bad one changes nothing.
    EXPECT_TRUE(model.setData(value, QStringLiteral("3,25")));
    EXPECT_EQ(cds->ChangeCount(), 1) << "posted at once";
    EXPECT_EQ(cds->State(), dsBrowse);
    EXPECT_EQ(Column(model, 1), (QStringList{"0.5", "3.25"}));
    EXPECT_TRUE(model.setData(model.index(0, 1), QString()));
    EXPECT_EQ(Column(model, 1), (QStringList{"", "3.25"}));
    EXPECT_FALSE(model.setData(value, QStringLiteral("drei")));
    EXPECT_EQ(cds->State(), dsBrowse);
    EXPECT_EQ(Column(model, 1), (QStringList{"", "3.25"}));

    // The look of an editable column.
    model.SetColumnBold(1, true);
    model.SetColumnColors(1, QColor(Qt::white), QColor(Qt::black));
    EXPECT_TRUE(model.data(value, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(model.data(value, Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_FALSE(model.data(model.index(1, 0), Qt::FontRole).isValid());
}

} // namespace DBGridModelRowsTest
