// One workbook cell into one table field, and saving a workbook where the
// user chooses.
#include "modulebase/DBProcs.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/database/ExcelFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>

#include <deque>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DBProcsTest {

namespace {

TCellValue Formula(double Result) {
    TCellValue v = TCellValue::OfNumber(Result);
    v.Formula = true;
    v.FormulaText = QStringLiteral("2*2");
    return v;
}

// A record in insert state with one field of each class, a workbook whose
// row 3 is filled by each test and a column map naming the fields in other
// letter cases.
struct ImportFixture : ::testing::Test {
    ImportFixture() {
        for (const auto& [name, type, size] :
             {std::tuple{"Name", ftWideString, 40}, std::tuple{"Short", ftString, 40},
              std::tuple{"Upper", ftWideString, 40}, std::tuple{"Text1", ftWideString, 40},
              std::tuple{"Text2", ftWideString, 40}, std::tuple{"Value", ftFloat, 0},
              std::tuple{"Reciprocal", ftFloat, 0}, std::tuple{"Count", ftInteger, 0},
              std::tuple{"Small", ftSmallint, 0}, std::tuple{"Yes", ftBoolean, 0},
              std::tuple{"Day", ftDate, 0}})
            Table.FieldDefs().Add(QString::fromLatin1(name), type, size);
        Table.CreateDataSet();
        Table.Append();
        DBProcs::SetFieldTag(Table.FieldByName("Reciprocal"), 1);
        Map.FieldDefs().Add(QStringLiteral("FieldName"), ftWideString, 20);
        Map.FieldDefs().Add(QStringLiteral("Column"), ftInteger);
        Map.CreateDataSet();
        int column = 0;
        for (const char* name : {"NAME", "short", "upper", "TEXT1", "text2", "VALUE",
                                 "reciprocal", "count", "SMALL", "yes", "day"}) {
            Map.Append();
            Map.FieldByName("FieldName")->SetAsString(QString::fromLatin1(name));
            Map.FieldByName("Column")->SetAsInteger(++column);
            Map.Post();
        }
    }
    // Reads row 3 of the workbook into the field through the column map.
    bool Import(const char* Field) {
        return DBProcs::ImportFieldValue(Xls, Table.FieldByName(QString::fromLatin1(Field)), 3, -1,
                                         &Map, QStringLiteral("Upper"), QStringLiteral("Text1"),
                                         QStringLiteral("TEXT2"), &Log, Errors);
    }
    void Put(const char* Field, const TCellValue& Value) {
        Xls.SetCellValue(3, Column(Field), Value);
    }
    int Column(const char* Field) {
        for (Map.First(); !Map.Eof(); Map.Next())
            if (Map.FieldByName("FieldName")->AsString().compare(QString::fromLatin1(Field),
                                                                  Qt::CaseInsensitive) == 0)
                return Map.FieldByName("Column")->AsInteger();
        return -1;
    }
    TField* F(const char* Name) { return Table.FieldByName(QString::fromLatin1(Name)); }

    TClientDataSet Table;
    TClientDataSet Map;
    TExcelFile Xls;
    QStringList Log;
    bool Errors = false;
};

TEST_F(ImportFixture, AnEmptyCellMakesTheFieldNullWithoutAnError) {
    F("Name")->SetAsString(QStringLiteral("before"));
    F("Value")->SetAsFloat(7);
    EXPECT_FALSE(Import("Name"));
    EXPECT_FALSE(Import("Value"));
    EXPECT_TRUE(F("Name")->IsNull());
    EXPECT_TRUE(F("Value")->IsNull());
    EXPECT_FALSE(Errors);
    EXPECT_TRUE(Log.isEmpty());
}

TEST_F(ImportFixture, TheColumnMapIsReadWithoutRegardToLetterCase) {
    // The map says "NAME" and "count"; the fields are "Name" and "Count".
    Put("Name", TCellValue::OfText(QStringLiteral("Ventil")));
    Put("Count", TCellValue::OfNumber(12));
    EXPECT_TRUE(Import("Name"));
    EXPECT_TRUE(Import("Count"));
    EXPECT_EQ(F("Name")->AsString(), QStringLiteral("Ventil"));
    EXPECT_EQ(F("Count")->AsInteger(), 12);
    // An explicit column wins over the map.
    Xls.SetCellValue(3, 20, TCellValue::OfNumber(5));
    EXPECT_TRUE(DBProcs::ImportFieldValue(Xls, F("Count"), 3, 20, &Map, {}, {}, {}, &Log, Errors));
    EXPECT_EQ(F("Count")->AsInteger(), 5);
    EXPECT_FALSE(Errors);
}

TEST_F(ImportFixture, FloatFieldsTakeNumbersFormulaResultsAndReciprocals) {
    Put("Reciprocal", TCellValue::OfNumber(4));
    EXPECT_TRUE(Import("Reciprocal"));
    EXPECT_DOUBLE_EQ(F("Reciprocal")->AsFloat(), 0.25);
    Put("Value", Formula(4));
    EXPECT_TRUE(Import("Value"));
    EXPECT_DOUBLE_EQ(F("Value")->AsFloat(), 4);
    // A number typed as text still counts.
    Put("Value", TCellValue::OfText(QStringLiteral(" 2.5")));
    EXPECT_TRUE(Import("Value"));
    EXPECT_DOUBLE_EQ(F("Value")->AsFloat(), 2.5);
    EXPECT_FALSE(Errors);
}

TEST_F(ImportFixture, BooleanFieldsReadTheFirstLetter) {
    const std::vector<std::pair<TCellValue, int>> cases{
        // 1 true, 0 false, -1 unchanged.
        {TCellValue::OfText(QStringLiteral("Ja")), 1},
        {TCellValue::OfText(QStringLiteral("jein")), 1},
        {TCellValue::OfText(QStringLiteral("yes")), 1},
        {TCellValue::OfText(QStringLiteral("Y")), 1},
        {TCellValue::OfText(QStringLiteral("wahr")), 1},
        {TCellValue::OfText(QStringLiteral("-")), 1},
        {TCellValue::OfNumber(1), 1},
        {TCellValue::OfText(QStringLiteral("Nein")), 0},
        {TCellValue::OfText(QStringLiteral("no")), 0},
        {TCellValue::OfText(QStringLiteral("falsch")), 0},
        {TCellValue::OfNumber(0), 0},
        {TCellValue::OfBoolean(true), 1},
        {TCellValue::OfBoolean(false), 0},
        {TCellValue::OfText(QStringLiteral("Xylophon")), -1},
        {TCellValue::OfText(QStringLiteral("vielleicht")), -1},
    };
    for (const auto& [cell, expected] : cases) {
        for (bool before : {false, true}) {
            F("Yes")->SetAsBoolean(before);
            Put("Yes", cell);
            EXPECT_TRUE(Import("Yes")) << cell.AsString().toStdString();
            const bool wanted = expected == -1 ? before : expected == 1;
            EXPECT_EQ(F("Yes")->AsBoolean(), wanted) << cell.AsString().toStdString();
        }
    }
    EXPECT_FALSE(Errors);
}

TEST_F(ImportFixture, OnlyTheThreeNamedTextFieldsAreTrimmed) {
    for (const char* f : {"Name", "Short", "Upper", "Text1", "Text2"})
        Put(f, TCellValue::OfText(QStringLiteral(" Hub\r\nventil\rmit\nSitz ")));
    for (const char* f : {"Name", "Short", "Upper", "Text1", "Text2"})
        EXPECT_TRUE(Import(f)) << f;
    EXPECT_EQ(F("Name")->AsString(), QStringLiteral(" Hub\r\nventil\rmit\nSitz "));
    EXPECT_EQ(F("Short")->AsString(), QStringLiteral(" Hub\r\nventil\rmit\nSitz "));
    EXPECT_EQ(F("Upper")->AsString(), QStringLiteral("HUB\r\nVENTIL\rMIT\nSITZ"));
    EXPECT_EQ(F("Text1")->AsString(), QStringLiteral("Hub ventil mit Sitz"));
    EXPECT_EQ(F("Text2")->AsString(), QStringLiteral("Hub ventil mit Sitz"));
    // Trimmed to the size of the field it fits.
    Put("Upper", TCellValue::OfText(QString(40, u'x') + QStringLiteral("  ")));
    EXPECT_TRUE(Import("Upper"));
    EXPECT_EQ(F("Upper")->AsString(), QString(40, u'X'));
}

TEST_F(ImportFixture, CellsThatDoNotFitTheirFieldAreReportedWithTheirPlace) {
    struct TCase {
        const char* Field;
        TCellValue Cell;
    };
    const std::vector<TCase> cases{
        {"Count", TCellValue::OfText(QStringLiteral("1.5"))},
        {"Count", TCellValue::OfNumber(1.5)},
        {"Small", TCellValue::OfNumber(70000)},
        {"Value", TCellValue::OfText(QStringLiteral("viel"))},
        {"Reciprocal", TCellValue::OfNumber(0)},
        // Longer than the field holds: not cut without a word.
        {"Name", TCellValue::OfText(QString(41, u'x'))},
        {"Upper", TCellValue::OfText(QString(41, u'x') + u' ')},
    };
    for (const TCase& c : cases) {
        Log.clear();
        Errors = false;
        F(c.Field)->SetAsInteger(3);
        Put(c.Field, c.Cell);
        EXPECT_FALSE(Import(c.Field)) << c.Field;
        EXPECT_TRUE(Errors) << c.Field;
        ASSERT_EQ(Log.size(), 2) << c.Field;
        EXPECT_EQ(Log[0], QStringLiteral("Einlesen nicht moeglich: Blatt Sheet1, Zeile: 3, Spalte: %1")
                              .arg(Column(c.Field)));
        EXPECT_FALSE(Log[1].isEmpty());
        // The value that was there is not overwritten by a half-read one.
        EXPECT_EQ(F(c.Field)->AsInteger(), 3) << c.Field;
    }
}

TEST_F(ImportFixture, AFieldTheMapDoesNotNameIsAReadErrorWithoutColumn) {
    Table.Cancel();
    Table.Close();
    Table.FieldDefs().Add(QStringLiteral("Extra"), ftInteger);
    Table.CreateDataSet();
    Table.Append();
    Xls.SetCellValue(3, 1, TCellValue::OfNumber(1));
    Errors = false;
    EXPECT_FALSE(Import("Extra"));
    EXPECT_TRUE(Errors);
    EXPECT_EQ(Log, (QStringList{QStringLiteral("Einlesen nicht moeglich: Blatt Sheet1, Zeile: 3, Spalte: -1"),
                                QStringLiteral("Das Datenfeld Extra wurde nicht deklariert")}));
    // Without any map the same.
    Log.clear();
    EXPECT_FALSE(DBProcs::ImportFieldValue(Xls, F("Count"), 3, -1, nullptr, {}, {}, {}, &Log,
                                           Errors));
    EXPECT_EQ(Log.value(1), QStringLiteral("Das Datenfeld Count wurde nicht deklariert"));
}

// ---- Saving ----

struct SaveFixture : ::testing::Test {
    SaveFixture() {
        Xls.SetCellValue(1, 1, TCellValue::OfText(QStringLiteral("Series")));
        DBProcs::SetSaveDialogHook([this](QFileDialog&, QString& FileName) {
            Proposed << FileName;
            if (Choices.empty()) return false;
            FileName = Choices.front();
            Choices.pop_front();
            return true;
        });
        DBProcs::SetOpenFileHook([this](const QString& FileName) { Opened << FileName; });
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Boxes << Content.Text;
            if (Answers.empty()) return TModalResult(mrOk);
            const TModalResult a = Answers.front();
            Answers.pop_front();
            return a;
        });
    }
    ~SaveFixture() override {
        DBProcs::SetSaveDialogHook(nullptr);
        DBProcs::SetOpenFileHook(nullptr);
        YRKComCtrls::SetMessageDlgHook(nullptr);
    }
    QString Path(const QString& Name) const { return QDir(Dir.path()).filePath(Name); }

    QTemporaryDir Dir;
    TExcelFile Xls;
    QFileDialog Dialog;
    std::deque<QString> Choices;
    std::deque<TModalResult> Answers;
    QStringList Proposed, Opened, Boxes;
};

TEST_F(SaveFixture, TheProposedNameReachesTheDialogAsAValidFileName) {
    QString name = QStringLiteral("ACME/Valves: HV 200");
    EXPECT_FALSE(DBProcs::SaveToExcel(Xls, Dialog, name));
    EXPECT_EQ(Proposed, QStringList{QStringLiteral("ACME_Valves_ HV 200")});
    EXPECT_EQ(name, QStringLiteral("ACME_Valves_ HV 200"));
    // Cancel saves nothing and asks nothing.
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(SaveFixture, AfterSavingItOffersToOpenTheFile) {
    for (TModalResult answer : {mrNo, mrYes}) {
        Opened.clear();
        Boxes.clear();
        const QString file = Path(QStringLiteral("a%1.xlsx").arg(int(answer)));
        Choices = {file};
        Answers = {answer};
        QString name = QStringLiteral("a");
        EXPECT_TRUE(DBProcs::SaveToExcel(Xls, Dialog, name));
        EXPECT_EQ(Boxes, QStringList{QStringLiteral(
                             "Moechten Sie das erzeugte Excel-Dokument jetzt oeffnen?")});
        EXPECT_EQ(Opened, answer == mrYes ? QStringList{file} : QStringList{});
        const TExcelFile back(file);
        EXPECT_EQ(back.GetStringFromCell(1, 1), QStringLiteral("Series"));
    }
}

TEST_F(SaveFixture, AFailedSaveIsShownKeepsTheOldFileAndOpensTheDialogAgain) {
    // A folder in the way, then a folder that does not exist, then a good
    // name whose old file is replaced.
    const QString blocked = Path(QStringLiteral("blocked.xlsx"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    const QString good = Path(QStringLiteral("good.xlsx"));
    {
        QFile old(good);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    Choices = {blocked, Path(QStringLiteral("none/x.xlsx")), good};
    Answers = {mrOk, mrOk, mrNo};
    QString name = QStringLiteral("b");
    EXPECT_TRUE(DBProcs::SaveToExcel(Xls, Dialog, name));
    EXPECT_EQ(Proposed, (QStringList{QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("b")}));
    const QString failed = QStringLiteral("Die Datei konnte nicht gespeichert werden!");
    EXPECT_EQ(Boxes, (QStringList{failed, failed,
                                  QStringLiteral(
                                      "Moechten Sie das erzeugte Excel-Dokument jetzt oeffnen?")}));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_EQ(TExcelFile(good).GetStringFromCell(1, 1), QStringLiteral("Series"));
    // No half-written file is left beside the targets.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("good.xlsx")});
}

TEST_F(SaveFixture, AnXlsNameIsSavedAsXlsx) {
    Choices = {Path(QStringLiteral("old.xls"))};
    Answers = {mrYes};
    QString name;
    EXPECT_TRUE(DBProcs::SaveToExcel(Xls, Dialog, name));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("old.xls"))));
    EXPECT_EQ(Opened, QStringList{Path(QStringLiteral("old.xlsx"))});
    EXPECT_EQ(TExcelFile(Path(QStringLiteral("old.xlsx"))).GetStringFromCell(1, 1),
              QStringLiteral("Series"));
}

} // namespace

} // namespace DBProcsTest
