// The pick list of resistances kept with a calculation: its sum and text, the
// zeta parameter that follows it, the dialog's item table, the translation of
// its names, and its forms in calculation files and component streams.
#include "modulebase/UDBZetaInterface.h"

#include "ModuleTestSupport.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "core/database/cdsZeta.h"
#include "core/document/UFQFile.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UDBZetaInterfaceTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

struct TItem {
    QString Group, Type;
    int32_t Count;
    Extended Value;
};

void Fill(tZetaDescription& d, const std::vector<TItem>& Items) {
    for (const TItem& i : Items)
        ASSERT_NE(d.AddZetaListItem(i.Group, i.Type, i.Count, i.Value), nullptr);
}

// The items as "group|type|count|value" lines, "NA" for an undefined value.
QStringList Dump(const tZetaDescription& d) {
    QStringList lines;
    for (const auto& i : d.ZetaList())
        lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(i->ZGroup(), i->ZType())
                     .arg(i->ZCount())
                     .arg(IsAvail(i->ZValue()) ? QString::number(double(i->ZValue()))
                                               : QStringLiteral("NA"));
    return lines;
}

TEST(ZetaDescription, SumAndText) {
    tZetaDescription d;
    Fill(d, {{"Bends", "Bend 90", 2, 0.5L}, {"Valves", "Gate valve", 1, 1.2L}});
    EXPECT_TRUE(d.GetHasZetaList());
    EXPECT_NEAR(double(d.GetZetaSum()), 2.2, 1E-15);
    EXPECT_EQ(d.GetAsString(), QStringLiteral("2 Bends, Bend 90 (1)\n1 Valves, Gate valve (1.2)"));
    EXPECT_NEAR(double(d.property("ZetaSum").value<long double>()), 2.2, 1E-15);

    // A counted item without a value makes the sum unknown.
    d.AddZetaListItem("Inlets", "Sharp", 1, NA());
    EXPECT_FALSE(IsAvail(d.GetZetaSum()));
    // Its line shows no number for the unknown value.
    EXPECT_EQ(d.GetAsString().split(u'\n').value(2), QStringLiteral("1 Inlets, Sharp ()"));

    d.ClearAndFree();
    EXPECT_FALSE(d.GetHasZetaList());
    EXPECT_FALSE(IsAvail(d.GetZetaSum()));
    EXPECT_EQ(d.GetAsString(), QString());
}

TEST(ZetaModifyParameter, FollowsTheListUntilModified) {
    tZetaModifyParameter p;
    p.SetIsUsed(true);
    EXPECT_FALSE(p.GetHasZetaList());
    EXPECT_EQ(p.GetInputState(), CompCalcLink::isUser);

    Fill(*p.GetZetaDescription(), {{"Bends", "Bend 90", 3, 0.5L}, {"Valves", "Gate", 2, 1}});
    EXPECT_TRUE(p.GetHasZetaList());
    EXPECT_EQ(p.GetInputState(), CompCalcLink::isDataBase);
    p.SetModified(true);
    EXPECT_EQ(p.GetInputState(), CompCalcLink::isUser);
    p.SetModified(false);
    EXPECT_EQ(p.GetInputState(), CompCalcLink::isDataBase);
    EXPECT_NEAR(double(p.GetValue()), 3.5, 1E-15);

    // The typed value stays while the mark is set; the list stays too.
    p.SetModified(true);
    p.ModifyValue(7);
    EXPECT_NEAR(double(p.GetValue()), 7, 0);
    EXPECT_EQ(p.GetZetaDescription()->ZetaList().size(), 2u);

    p.Storno();
    EXPECT_FALSE(p.GetHasZetaList());
    EXPECT_EQ(p.GetInputState(), CompCalcLink::isUser);
}

TEST(ZetaModifyParameter, ALinkTargetAssignsNothingAndAnswersItsSource) {
    TModifyParameter source;
    source.SetIsUsed(true);
    source.AssignValue(0.8L, 0, false);
    tZetaModifyParameter target;
    target.SetIsUsed(true);
    Fill(*target.GetZetaDescription(), {{"Bends", "Bend 90", 7, 0.5L}});
    target.SetSourceCalcItem(&source);
    EXPECT_EQ(target.GetInputState(), source.GetInputState());
    target.SetModified(true);
    target.SetModified(false);
    EXPECT_NEAR(double(source.GetValue()), 0.8, 1E-15);
    EXPECT_NEAR(double(target.GetValue()), 0.8, 1E-15);
}

// A table shaped like the zeta dialog's item table; Count as text when asked.
void MakeItemTable(TClientDataSet& t, bool CountAsText = false) {
    t.FieldDefs().Add(QStringLiteral("Group"), ftWideString, 50);
    t.FieldDefs().Add(QStringLiteral("Name"), ftWideString, 50);
    if (CountAsText)
        t.FieldDefs().Add(QStringLiteral("Count"), ftWideString, 10);
    else
        t.FieldDefs().Add(QStringLiteral("Count"), ftInteger);
    t.FieldDefs().Add(QStringLiteral("Value"), ftFloat);
    t.FieldDefs().Add(QStringLiteral("ZINumber"), ftInteger);
    t.CreateDataSet();
}

TEST(ZetaDescription, ThroughTheDialogsItemTable) {
    tZetaDescription d;
    Fill(
        d,
        {{"Valves", "Gate", 1, 0.2L}, {"Bends", "Bend 90", 2, 0.5L}, {"Inlets", "Sharp", 1, NA()}});
    TClientDataSet t;
    MakeItemTable(t);
    d.WriteCDS(t);
    ASSERT_EQ(t.RecordCount(), 3);
    t.Last();
    EXPECT_EQ(t.FieldByName(QStringLiteral("ZINumber"))->AsInteger(), 2);
    t.First();
    t.Next();
    tZetaDescription e;
    e.AddZetaListItem("Old", "Old", 1, 1);
    e.ReadCDS(t);
    EXPECT_EQ(Dump(e), Dump(d));
    // The table stands where it stood.
    EXPECT_EQ(t.RecNo(), 2);
    EXPECT_FALSE(t.ControlsDisabled());

    // Writing again replaces the rows.
    e.ClearAndFree();
    e.AddZetaListItem("Bends", "Bend 45", 4, 0.3L);
    e.WriteCDS(t);
    EXPECT_EQ(t.RecordCount(), 1);
}

TEST(ZetaDescription, AnUnreadableRowIsSkipped) {
    TClientDataSet t;
    MakeItemTable(t, true);
    const std::vector<std::vector<QVariant>> rows{{"Bends", "Bend 90", "2", 0.5},
                                                  {"Bends", "Bend 45", "zwei", 0.3},
                                                  {"Valves", "Gate", "1", {}}};
    for (const auto& r : rows) {
        t.Append();
        for (int i = 0; i < 4; ++i)
            t.Fields(i)->SetValue(r[size_t(i)]);
        t.Post();
    }
    tZetaDescription d;
    d.ReadCDS(t);
    EXPECT_EQ(Dump(d), (QStringList{"Bends|Bend 90|2|0.5", "Valves|Gate|1|NA"}));
}

TEST(ZetaDescription, TheDialogRefusesIncompleteRowsAndTheRestIsWritten) {
    TDataModuleZeta zeta;
    tZetaDescription d;
    Fill(d, {{"Bends", "Bend 90", 2, 0.5L}, {"", "No group", 1, 1}, {"Valves", "Gate", 1, 0.2L}});
    TBoxes boxes;
    d.WriteCDS(*zeta.ZetaItems);
    EXPECT_EQ(zeta.ZetaItems->RecordCount(), 2);
    EXPECT_EQ(zeta.ZetaItems->State(), dsBrowse);
    tZetaDescription e;
    e.ReadCDS(*zeta.ZetaItems);
    // The dialog's table keeps its rows by group.
    EXPECT_EQ(Dump(e), (QStringList{"Bends|Bend 90|2|0.5", "Valves|Gate|1|0.2"}));
}

class ZetaTranslation : public ::testing::Test {
protected:
    static void Add(TClientDataSet* Table, const std::vector<QVariant>& Values) {
        Table->Append();
        for (size_t i = 0; i < Values.size(); ++i)
            Table->Fields(int(i))->SetValue(Values[i]);
        Table->Post();
    }
    void SetUp() override {
        TDataModuleZeta& z = *cdsZeta::DataModuleZeta();
        // The program's module may hold the names of a database an earlier
        // test loaded into it.
        z.ZvName->EmptyDataSet();
        z.ZgName->EmptyDataSet();
        z.SetLanguageNo(2);
        // Group 1 "Bends" has the types 1 and 2, group 2 "Valves" a type 1.
        Add(z.ZgName, {1, 1, 3, "Bends"});
        Add(z.ZgName, {2, 1, 2, "Boegen"});
        Add(z.ZgName, {3, 2, 3, "Valves"});
        Add(z.ZgName, {4, 2, 2, "Ventile"});
        Add(z.ZvName, {1, 1, 1, 3, "Bend 90"});
        Add(z.ZvName, {2, 1, 1, 2, "Bogen 90"});
        Add(z.ZvName, {3, 1, 2, 3, "Bend 45"});
        Add(z.ZvName, {4, 1, 2, 2, "Bogen 45"});
        Add(z.ZvName, {5, 2, 1, 3, "Gate valve"});
        Add(z.ZvName, {6, 2, 1, 2, "Schieber"});
    }
    void TearDown() override {
        TDataModuleZeta& z = *cdsZeta::DataModuleZeta();
        z.ZvName->EmptyDataSet();
        z.ZgName->EmptyDataSet();
    }
};

TEST_F(ZetaTranslation, AListPickedInGermanReadsInEnglish) {
    tZetaDescription d;
    Fill(d, {{"Boegen", "Bogen 45", 2, 0.3L},
             {"ventile", "SCHIEBER", 1, 0.2L},
             {"Bends", "Bend 90", 1, 0.5L},
             {"Rohre", "Gerade", 1, 0.1L}});
    TDataModuleZeta& z = *cdsZeta::DataModuleZeta();
    z.SetLanguageNo(3);
    d.DoTranslate();
    EXPECT_EQ(Dump(d), (QStringList{"Bends|Bend 45|2|0.3", "Valves|Gate valve|1|0.2",
                                    "Bends|Bend 90|1|0.5", "Rohre|Gerade|1|0.1"}));
    // Filters and the master link are back.
    EXPECT_TRUE(z.ZgName->Filtered());
    EXPECT_TRUE(z.ZvName->Filtered());
    EXPECT_EQ(z.ZvName->MasterSource(), z.ZgName);

    z.SetLanguageNo(2);
    d.DoTranslate();
    EXPECT_EQ(Dump(d), (QStringList{"Boegen|Bogen 45|2|0.3", "Ventile|Schieber|1|0.2",
                                    "Boegen|Bogen 90|1|0.5", "Rohre|Gerade|1|0.1"}));
}

TEST_F(ZetaTranslation, TheParametersCommentsShowTheTranslatedList) {
    tZetaModifyParameter p;
    Fill(*p.GetZetaDescription(), {{"Boegen", "Bogen 90", 2, 0.5L}});
    p.DoAfterTranslate();
    EXPECT_EQ(p.GetStringListComments()->Text().trimmed(), p.GetZetaDescription()->GetAsString());
    EXPECT_TRUE(p.GetZetaDescription()->GetAsString().startsWith(QStringLiteral("2 ")));
}

TEST(ZetaSizes, TheNominalSizeOfAGroupAndOfAPipe) {
    const struct {
        const char* Group;
        int32_t DN;
    } groups[] = {{"Fittings, Crane TP-410, DN 100", 100},
                  {"Armaturen, Crane TP-410, DN 15 ", 15},
                  {"Fittings, Crane TP-410", 0},
                  {"DN 100 elbows", 0},
                  {"Fittings, DN 1a", 0}};
    for (const auto& g : groups)
        EXPECT_EQ(UDBZetaInterface::GroupNominalSize(QString::fromLatin1(g.Group)), g.DN)
            << g.Group;
    const struct {
        const char* Size;
        int32_t DN;
    } pipes[] = {{"DN 300", 300}, {"DN 10", 10},  {"4\"", 100},      {"1 1/2\"", 40},
                 {"1/2\"", 15},   {"2 1/2\"", 65}, {"36\"", 900},      {"3 1/2\"", 90},
                 {"4 1/2\"", 0},  {"", 0},        {"PN 16", 0},        {"DN x", 0}};
    for (const auto& p : pipes)
        EXPECT_EQ(UDBZetaInterface::PipeNominalSize(QString::fromLatin1(p.Size)), p.DN) << p.Size;
}

// A zeta database with the same elbow for two sizes in two languages, and
// a group that names no size.
class ZetaSizeGroups : public ::testing::Test {
protected:
    static void Add(TClientDataSet* Table, const std::vector<QVariant>& Values) {
        Table->Append();
        for (size_t i = 0; i < Values.size(); ++i)
            Table->Fields(int(i))->SetValue(Values[i]);
        Table->Post();
    }
    void SetUp() override {
        TDataModuleZeta& z = *cdsZeta::DataModuleZeta();
        for (TClientDataSet* t : {z.ZetaValue, z.ZvName, z.ZgName})
            t->EmptyDataSet();
        // Set anew: a test before may have left the language filters off
        // while the module still holds the number.
        z.SetLanguageNo(-1);
        z.SetLanguageNo(2);
        // ZetaGroupNameId, ZGroupId, LanguageId, ZetaGroupName
        Add(z.ZgName, {1, 1, 3, "Fittings, DN 50"});
        Add(z.ZgName, {2, 1, 2, "Formstuecke, DN 50"});
        Add(z.ZgName, {3, 2, 3, "Fittings, DN 300"});
        Add(z.ZgName, {4, 2, 2, "Formstuecke, DN 300"});
        Add(z.ZgName, {5, 3, 3, "Valves"});
        // ZetaValueNameId, ZGroupId, ZvalueID, LanguageId, ZetaValueName
        Add(z.ZvName, {1, 1, 1, 3, "Elbow 90"});
        Add(z.ZvName, {2, 1, 1, 2, "Kruemmer 90"});
        Add(z.ZvName, {3, 1, 2, 3, "Tee"});
        Add(z.ZvName, {4, 2, 1, 3, "Elbow 90"});
        Add(z.ZvName, {5, 2, 1, 2, "Kruemmer 90"});
        Add(z.ZvName, {6, 3, 1, 3, "Gate"});
        // ZGroupId, ZvalueID, ZetaValue, ZetaName, ZetaNo
        Add(z.ZetaValue, {1, 1, 0.57, "Elbow 90", 1});
        Add(z.ZetaValue, {1, 2, 1.14, "Tee", 2});
        Add(z.ZetaValue, {2, 1, 0.39, "Elbow 90", 3});
        Add(z.ZetaValue, {3, 1, 0.13, "Gate", 4});
    }
    void TearDown() override {
        TDataModuleZeta& z = *cdsZeta::DataModuleZeta();
        for (TClientDataSet* t : {z.ZetaValue, z.ZvName, z.ZgName})
            t->EmptyDataSet();
    }
};

TEST_F(ZetaSizeGroups, ResistancesOfASizeFollowThePipeWhereTheDatabaseHoldsThem) {
    tZetaModifyParameter p;
    p.SetIsUsed(true);
    // Elbows in German and in English, one of a size the database lacks, a
    // tee the other size lacks and a group without a size.
    Fill(*p.GetZetaDescription(), {{"Formstuecke, DN 50", "kruemmer 90", 2, 0.57L},
                                   {"Fittings, DN 50", "Elbow 90", 1, 0.57L},
                                   {"Fittings, DN 65", "Elbow 90", 1, 0.55L},
                                   {"Fittings, DN 50", "Tee", 1, 1.14L},
                                   {"Valves", "Gate", 1, 0.13L}});
    p.SetModified(false);
    ASSERT_NEAR(double(p.GetValue()), 3 * 0.57 + 0.55 + 1.14 + 0.13, 1E-12);
    EXPECT_TRUE(p.FollowNominalSize(300));
    EXPECT_EQ(Dump(*p.GetZetaDescription()),
              (QStringList{"Formstuecke, DN 300|Kruemmer 90|2|0.39",
                           "Fittings, DN 300|Elbow 90|1|0.39", "Fittings, DN 300|Elbow 90|1|0.39",
                           "Fittings, DN 50|Tee|1|1.14", "Valves|Gate|1|0.13"}));
    EXPECT_NEAR(double(p.GetValue()), 4 * 0.39 + 1.14 + 0.13, 1E-12);
    EXPECT_EQ(p.GetStringListComments()->Text().remove(u'\r').trimmed(),
              p.GetZetaDescription()->GetAsString());
    // Filters and master links of the shared tables are back.
    TDataModuleZeta& z = *cdsZeta::DataModuleZeta();
    EXPECT_TRUE(z.ZgName->Filtered());
    EXPECT_EQ(z.ZvName->MasterSource(), z.ZgName);
    // A size the database does not hold changes nothing.
    EXPECT_FALSE(p.FollowNominalSize(65));
    EXPECT_FALSE(p.FollowNominalSize(300));

    // A value the user typed stays; the list follows still.
    p.SetModified(true);
    p.ModifyValue(5);
    EXPECT_TRUE(p.FollowNominalSize(50));
    EXPECT_NEAR(double(p.GetValue()), 5, 0);
    EXPECT_NEAR(double(p.GetZetaDescription()->GetZetaSum()), 4 * 0.57 + 1.14 + 0.13, 1E-12);
}

TEST(ZetaFile, TheParameterKeepsItsListInTheFile) {
    tZetaModifyParameter p;
    Fill(*p.GetZetaDescription(), {{"Bends", "Bend 90", 2, 0.5L},
                                   {"Valves", "Gate", 1, NA()},
                                   {"Inlets", "Sharp ä", 3, 0.25L}});
    TFQFile file;
    TQorBinaryTag* tag = file.CalculationTag();
    p.SaveToTag(&file, tag);
    TQorBinaryTag* sub = tag->FindFirstTag(QStringLiteral("ZetaDescription"));
    ASSERT_NE(sub, nullptr);
    TQorBinaryTag* list = sub->FindFirstTag(QStringLiteral("ZetaList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(file.AttributeAsInteger(list, QStringLiteral("Count"), -1), 3);
    TQorBinaryTag* last = list->FindFirstTag(QStringLiteral("Zeta_2"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(file.AttributeAsString(last, QStringLiteral("ZType"), {}), QStringLiteral("Sharp ä"));
    EXPECT_EQ(file.AttributeAsInteger(last, QStringLiteral("ZCount"), 0), 3);
    EXPECT_FALSE(IsAvail(file.AttributeAsFloat(sub, QStringLiteral("ZetaSum"), 0)));

    // The sum is worked out again, not read.
    file.AddExtendedAttr(sub, QStringLiteral("ZetaSum"), 99);
    tZetaModifyParameter q;
    q.LoadFromTag(&file, tag);
    EXPECT_EQ(Dump(*q.GetZetaDescription()), Dump(*p.GetZetaDescription()));
    EXPECT_FALSE(IsAvail(q.GetZetaDescription()->GetZetaSum()));

    // Saving again over the same tag leaves no stale items.
    p.GetZetaDescription()->ClearAndFree();
    p.GetZetaDescription()->AddZetaListItem("Bends", "Bend 45", 1, 0.3L);
    p.SaveToTag(&file, tag);
    EXPECT_EQ(list->TagCount(), 1);
    q.LoadFromTag(&file, tag);
    EXPECT_EQ(Dump(*q.GetZetaDescription()), (QStringList{"Bends|Bend 45|1|0.3"}));

    EXPECT_THROW(p.SaveToTag(&file, nullptr), Exception);
    EXPECT_THROW(p.GetZetaDescription()->SaveToTag(&file, nullptr), Exception);
}

TEST(ZetaFile, MissingPartsOfAFile) {
    tZetaDescription d;
    Fill(d,
         {{"Bends", "Bend 90", 2, 0.5L}, {"Valves", "Gate", 1, 0.2L}, {"Inlets", "Sharp", 3, 1}});
    TFQFile file;
    TQorBinaryTag* tag = file.CalculationTag();
    d.SaveToTag(&file, tag);
    TQorBinaryTag* list = tag->FindFirstTag(QStringLiteral("ZetaList"));
    ASSERT_NE(list, nullptr);
    // An item missing in the middle is passed over.
    delete list->FindFirstTag(QStringLiteral("Zeta_1"));
    tZetaDescription e;
    e.LoadFromTag(&file, tag);
    EXPECT_EQ(Dump(e), (QStringList{"Bends|Bend 90|2|0.5", "Inlets|Sharp|3|1"}));

    // A parameter tag without "ZetaDescription" loads an empty list.
    tZetaModifyParameter plain;
    TQorBinaryTag* paramTag = file.AddTag(tag, QStringLiteral("Zeta"), nullptr, true, true);
    plain.TModifyParameter::SaveToTag(&file, paramTag);
    ASSERT_EQ(paramTag->FindFirstTag(QStringLiteral("ZetaDescription")), nullptr);
    tZetaModifyParameter p;
    Fill(*p.GetZetaDescription(), {{"Old", "Old", 1, 1}});
    p.LoadFromTag(&file, paramTag);
    EXPECT_FALSE(p.GetHasZetaList());
}

TEST(ZetaStream, TheListRoundTripsThroughTheParameter) {
    tZetaModifyParameter p;
    Fill(*p.GetZetaDescription(), {{"Bends", "Bend 90", 2, 0.5L}, {"Valves", "Gate", 1, NA()}});
    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, &p, {tsCompact, true});
    stream.SetPosition(0);
    tZetaModifyParameter q;
    Fill(*q.GetZetaDescription(), {{"Old", "Old", 1, 1}});
    TBoxes boxes;
    ComponentStream::ReadComponent(stream, &q);
    EXPECT_TRUE(boxes.Texts.isEmpty());
    EXPECT_EQ(Dump(*q.GetZetaDescription()), Dump(*p.GetZetaDescription()));
}

TEST(ZetaStream, ADamagedItemShowsOneBoxAndEndsTheList) {
    tZetaDescription d;
    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, &d, {tsCompact, true});
    QByteArray bytes = stream.Bytes();
    const qsizetype at = bytes.indexOf("ZetaList");
    ASSERT_GT(at, 0);
    // Three items, the second with a number where its type name belongs.
    TMemoryStream list;
    {
        TWriter w(list);
        w.WriteListBegin();
        w.WriteInteger(3);
        w.WriteString(QStringLiteral("Bends"));
        w.WriteString(QStringLiteral("Bend 90"));
        w.WriteInteger(2);
        w.WriteFloat(0.5L);
        w.WriteString(QStringLiteral("Valves"));
        w.WriteInteger(5);
        w.WriteInteger(1);
        w.WriteFloat(0.2L);
        w.WriteString(QStringLiteral("Inlets"));
        w.WriteString(QStringLiteral("Sharp"));
        w.WriteInteger(1);
        w.WriteFloat(1);
        w.WriteListEnd();
    }
    // The empty list written (list, count 0, end) is replaced.
    bytes.replace(at + 8, 4, list.Bytes());
    TMemoryStream damaged(bytes);
    tZetaDescription e;
    TBoxes boxes;
    ComponentStream::ReadComponent(damaged, &e);
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_EQ(boxes.Texts[0], QStringLiteral("Falsches Dateiformat beim Lesen der Widerstaende.\n"
                                             "(Datei beschaedigt? Falsche Version? Falscher "
                                             "Dateityp?)"));
    EXPECT_EQ(Dump(e), (QStringList{"Bends|Bend 90|2|0.5"}));
}

} // namespace

} // namespace UDBZetaInterfaceTest
