/*
 * Checks TValList, the columns of a value table: which are fixed or selected, how a selection is
 * kept in scheme files, and how the columns become typed fields of a TClientDataSet that
 * AddValueSet fills row by row. Parameters that name an item of the calculation module take
 * caption, value and usability from it. The last test covers TValueListPrintHere, which finds such
 * a list by its property name in the document linked to a TCalcSource. The moc include at the end
 * is needed because a class with Q_OBJECT is defined in a source file.
 */
#include "core/print/UValueList.h"

#include "tests/core/print/PrintTestSupport.h"

#include "tests/core/controls/CalcControlGridTestDocument.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "core/windows/UMainOptions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

// The grid test document publishing a value list as the flow elements do.
class TValueListTestDocument : public TGridTestDocument {
    Q_OBJECT
    Q_PROPERTY(TValList* Values READ Values)
    Q_PROPERTY(int NoList READ NoList)

public:
    explicit TValueListTestDocument(QObject* AOwner = nullptr)
        : TGridTestDocument(AOwner), fValues(new TValList(this)) {
        // The document publishes no items: the columns name the main module's.
        fValues->SetCalcModule(Main());
    }
    TValList* Values() const { return fValues; }
    // A property that exists but holds a number, so that the search by name can be shown to reject
    // a property of the wrong type and not only a missing one.
    int NoList() const { return 3; }

private:
    TValList* fValues;
};

namespace {

// A file that cannot be opened gives the line <missing>, which a comparison tells apart from an
// empty file. It is read without text translation, so the lines must really end in CR LF, and the
// empty part after the last one is skipped.
QStringList FileLines(const QString& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("<missing>")};
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

TEST(ValList, FixedColumnsCountAsSelectedAndStay) {
    TValList list;
    list.AddParams({QStringLiteral("Nr"), QStringLiteral("dp"), QStringLiteral("qm")});
    list.AddFixParam(QStringLiteral("Nr"));
    list.AddSelParam(QStringLiteral("qm"));
    // Nr counts as selected only because it is fixed. It is not in the list of selected names, and
    // deselecting it below changes nothing.
    EXPECT_TRUE(list.GetIsSelected(0));
    EXPECT_FALSE(list.GetIsSelected(1));
    EXPECT_TRUE(list.GetIsSelected(2));
    list.SetIsSelected(0, false);
    EXPECT_TRUE(list.GetIsSelected(0));
    EXPECT_EQ(list.SelParams(), QStringList{QStringLiteral("qm")});
    // Selecting by index appends dp after qm, while InsertSelParam puts Nr in front. The order of
    // the selection is thus its own and not that of the columns, which is Nr, dp, qm.
    list.SetIsSelected(1, true);
    list.InsertSelParam(0, QStringLiteral("Nr"));
    EXPECT_EQ(list.SelParams(),
              (QStringList{QStringLiteral("Nr"), QStringLiteral("qm"), QStringLiteral("dp")}));
    // Names are compared without regard to case: NR removes Nr.
    list.DelSelParams({QStringLiteral("NR"), QStringLiteral("dp")});
    EXPECT_EQ(list.SelParams(), QStringList{QStringLiteral("qm")});
    list.DelFixParam(QStringLiteral("Nr"));
    EXPECT_FALSE(list.GetIsSelected(0));
    EXPECT_EQ(list.GetParamType(1), ptFloat);
    // After this qm moves from index 2 to index 1, so indexes kept from before a deletion name
    // another column.
    list.DelParam(QStringLiteral("dp"));
    EXPECT_EQ(list.Params(), (QStringList{QStringLiteral("Nr"), QStringLiteral("qm")}));
    EXPECT_EQ(list.GetParamType(1), ptFloat);
    EXPECT_EQ(list.SchemeExt, QStringLiteral("vt"));
}

TEST(ValList, SchemesKeepTheSelectionOneNameALine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TValList list;
    list.AddSelParams({QStringLiteral("dp"), QStringLiteral("qm")});
    const QString path = dir.filePath(QStringLiteral("Auswahl"));
    ASSERT_TRUE(list.SaveToScheme(path, true));
    EXPECT_EQ(FileLines(path + QStringLiteral(".vt")),
              (QStringList{QStringLiteral("dp"), QStringLiteral("qm")}));
    list.ClearSelParams();
    // No file Auswahl.vtf exists, so changing the extension is enough to make the scheme a missing
    // one while Auswahl.vt stays for the later load.
    list.SchemeExt = QStringLiteral("vtf");
    // A missing scheme keeps the selection and still names the scheme.
    list.AddSelParam(QStringLiteral("Nr"));
    EXPECT_FALSE(list.LoadFromScheme(path, false));
    EXPECT_EQ(list.SelParams(), QStringList{QStringLiteral("Nr")});
    EXPECT_EQ(list.SchemeName, path);
    EXPECT_FALSE(list.IsPrivate);
    list.SchemeExt = QStringLiteral("vt");
    // Here the name already ends in .vt and must not get the extension a second time; when saving,
    // it was given without one.
    ASSERT_TRUE(list.LoadFromScheme(path + QStringLiteral(".vt"), true));
    EXPECT_EQ(list.SelParams(), (QStringList{QStringLiteral("dp"), QStringLiteral("qm")}));
    EXPECT_TRUE(list.IsPrivate);
    // A name without folder lies in the template folder of its scope.
    EXPECT_EQ(list.SchemeFileName(QStringLiteral("Neu"), true, true),
              UMainOptions::MainOptions()->TempPath(true) + QStringLiteral("Neu.vt"));
    EXPECT_EQ(list.SchemeFileName(QStringLiteral("Gibt es nicht"), false, true), QString());
    EXPECT_FALSE(list.SaveToFile(dir.filePath(QStringLiteral("no/such/folder/x.vt"))));
}

class ValListTable : public ::testing::Test {
protected:
    // The data set is linked before the columns are set and created last, because its fields come
    // from those columns. Each entry of the second list is the type of the parameter at the same
    // place.
    void SetUp() override {
        document.SetCalcMessages(&container);
        container.SetActive(true);
        document.Storno();
        document.SetActive(true);
        list = document.Values();
        list->SetCDS(&cds);
        list->SetParams({QStringLiteral("Nr"), QStringLiteral("p1"), QStringLiteral("dpX"),
                         QStringLiteral("Text"), QStringLiteral("Ok")},
                        {ptInteger, ptFloat, ptFloat, ptString, ptBoolean});
        cds.CreateDataSet();
    }

    TCalcMessageContainer container;
    TValueListTestDocument document;
    TClientDataSet cds;
    // Belongs to the document; the fixture only borrows it.
    TValList* list = nullptr;
};

TEST_F(ValListTable, ColumnsBecomeTypedFieldsAndComeBackFromThem) {
    ASSERT_EQ(cds.FieldCount(), 5);
    EXPECT_EQ(cds.Fields(0)->DataType(), ftInteger);
    EXPECT_EQ(cds.Fields(1)->DataType(), ftFloat);
    EXPECT_EQ(cds.Fields(3)->DataType(), ftWideString);
    EXPECT_EQ(cds.Fields(4)->DataType(), ftBoolean);
    // A second list that is given no columns, only the filled data set. It takes names and types
    // from the fields, so the wide string field has to lead back to ptString. Its module is set
    // first, and p1 is then recognised as an item while Nr is not.
    TValList other;
    other.SetCalcModule(document.Main());
    other.SetCDS(&cds);
    EXPECT_EQ(other.Params(), list->Params());
    EXPECT_EQ(other.GetParamType(0), ptInteger);
    EXPECT_EQ(other.GetParamType(3), ptString);
    // Fields are labelled with the captions of their columns.
    EXPECT_EQ(cds.FieldByName(QStringLiteral("p1"))->DisplayLabel(),
              QStringLiteral("p1 [") + document.Main()->p1()->GetCalcUnitName() + u']');
    EXPECT_TRUE(other.IsCalcItem(1));
    EXPECT_FALSE(other.IsCalcItem(0));
    EXPECT_EQ(other.GetParam(1), document.Main()->p1());
}

TEST_F(ValListTable, ValueSetsLeaveUndefinedFloatsEmptyAndTakeTheParametersValues) {
    document.Main()->p1()->SetValue(2.5L);
    // Collects the texts of message boxes, so the error can be compared. The second row causes it:
    // a QUuid is no value for a boolean column. The row is still added, with Ok left empty and dpX
    // at 0.25.
    TBoxTexts boxes;
    list->AddValueSet({QStringLiteral("Nr"), 1, QStringLiteral("dpX"), double(MathUtil::NA()),
                       QStringLiteral("Text"), QStringLiteral("abc"), QStringLiteral("Ok"), true,
                       QStringLiteral("p1"), 9.0});
    list->AddValueSet(
        {QStringLiteral("Nr"), 2, QStringLiteral("dpX"), 0.25, QStringLiteral("Ok"), QUuid()});
    EXPECT_EQ(boxes.Texts, QStringList{QStringLiteral("Error in \"TValList.AddValueSet\"")});
    ASSERT_EQ(cds.RecordCount(), 2);
    cds.First();
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Nr"))->AsInteger(), 1);
    EXPECT_TRUE(cds.FieldByName(QStringLiteral("dpX"))->IsNull());
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Text"))->AsString(), QStringLiteral("abc"));
    EXPECT_TRUE(cds.FieldByName(QStringLiteral("Ok"))->AsBoolean());
    // The row was given 9.0 for p1, but the column names an item of the module, and the item's own
    // value of 2.5 is what gets stored.
    EXPECT_DOUBLE_EQ(cds.FieldByName(QStringLiteral("p1"))->AsFloat(), 2.5);
    cds.Next();
    EXPECT_DOUBLE_EQ(cds.FieldByName(QStringLiteral("dpX"))->AsFloat(), 0.25);
    EXPECT_TRUE(cds.FieldByName(QStringLiteral("Ok"))->IsNull());
    list->ClearValues();
    EXPECT_EQ(cds.RecordCount(), 0);
}

TEST_F(ValListTable, RenamingAColumnRenamesTheLabelOfItsField) {
    // dpX names no item, so the label is the plain name, without a unit such as p1 has.
    list->SetParamName(2, QStringLiteral("Druckabfall"));
    EXPECT_EQ(list->GetParamName(2), QStringLiteral("Druckabfall"));
    EXPECT_EQ(cds.Fields(2)->DisplayLabel(), QStringLiteral("Druckabfall"));
}

TEST_F(ValListTable, ColumnsOfUnusableItemsAreDisabled) {
    document.Main()->p1()->SetUtilized(false);
    // Text is marked by hand before the refresh, to show that RefreshDisabled decides only about
    // columns with an item: p1 becomes disabled, and Text keeps its mark.
    list->SetIsDisabledByName(QStringLiteral("Text"), true);
    list->RefreshDisabled();
    EXPECT_TRUE(list->GetIsDisabled(1));
    // Columns that name no item keep their mark.
    EXPECT_TRUE(list->GetIsDisabled(3));
    document.Main()->p1()->SetUtilized(true);
    document.Main()->p1()->SetIsUsed(true);
    list->RefreshDisabled();
    EXPECT_FALSE(list->GetIsDisabled(1));
}

TEST(ValueListPrintHere, FindsTheListOfItsDocumentOrNone) {
    TValueListTestDocument document;
    TCalcSource source;
    TValueListPrintHere here;
    here.SetCaption(QStringLiteral("Wertetabelle"));
    here.SetCalcSource(&source);
    EXPECT_EQ(here.ValueList(), nullptr);
    EXPECT_THROW(here.Get_CalculationID(), Exception);
    // The call is made a second time because EXPECT_THROW checks only the type of the exception
    // and does not give access to its message.
    try {
        here.Get_CalculationID();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Couldn't find GUID!"));
    }
    source.SetLinkedCalcModule(&document);
    // The document is linked now, yet an unknown name, a property of another type and an empty
    // name all give null and raise nothing.
    for (const QString& name :
         {QStringLiteral("Gibts nicht"), QStringLiteral("NoList"), QString()}) {
        here.SetValueListName(name);
        EXPECT_EQ(here.ValueList(), nullptr) << name.toStdString();
    }
    here.SetValueListName(QStringLiteral("Values"));
    EXPECT_EQ(here.ValueList(), document.Values());
    // The identifier is that of the linked document, which is why the same call raised an
    // exception before the link was made.
    EXPECT_EQ(here.Get_CalculationID(), document.GetGUID());
    EXPECT_EQ(here.Get_PrintableKind(), pkTable);
    EXPECT_EQ(here.Get_PrintTitle(), QStringLiteral("Wertetabelle"));
    EXPECT_TRUE(here.isHidden());
}

} // namespace

#include "UValueListTest.moc"
