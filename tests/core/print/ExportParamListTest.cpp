/*
 * Checks the export parameter list, the message lists behind its value columns and the scheme
 * files that store which rows are switched off. The page tests build group boxes and fields on a
 * form, hand them to a list and find the resulting rows again by item name. Values, units, icons
 * and messages enter a list column by column from the test document, so the document is set up and
 * calculated before its values are added. The scheme tests need no document: they work with plain
 * rows and files in a temporary folder. The last of them also changes the program-wide main
 * options and has to put them back.
 */
#include "core/print/ExportParamList.h"

#include "tests/core/controls/ExtCalcControlsFieldTest.h"

#include "base/controls/Fluvon.Controls.NumFormat.h"
#include "base/rtl/Classes.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/print/UExportListPrintOptions.h"
#include "core/windows/UMainOptions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// A page of group boxes with numeric fields bound to the field test document.
class ParamListPage : public ::testing::Test {
protected:
    void SetUp() override { form.resize(600, 700); }

    // Top sets the position and also becomes part of the object name, so 50 gives "Box50" and two
    // boxes with the same Top would share a name. The size is a starting value that a test may
    // change afterwards.
    TAutoAlignGroupBox* Box(QWidget* Parent, const QString& Caption, int Top) {
        auto* box = new TAutoAlignGroupBox(Parent);
        box->setObjectName(QStringLiteral("Box") + QString::number(Top));
        box->SetCaption(Caption);
        box->setGeometry(0, Top, 500, 150);
        return box;
    }
    // The object name is the fixed prefix plus the item, which is how findChild gets at
    // "CalcNumContainerPressure" later. Without a Switch the switch name is never set, and the
    // field then gives a parameter row without a check box row before it.
    TCalcNumContainer* Field(const QString& Item, QWidget* Parent, int Top,
                             const QString& Switch = QString()) {
        auto* f = new TCalcNumContainer(Parent);
        f->setObjectName(QStringLiteral("CalcNumContainer") + Item);
        f->SetCalcSource(&binding.source);
        f->SetCalcItemName(Item);
        if (!Switch.isEmpty()) f->SetCalcSwitchName(Switch);
        f->setGeometry(10, Top, 400, 22);
        return f;
    }
    // Turns the list into one text per row, in list order, so that a whole list can be compared at
    // once. TELBool is looked for inside the TELItem branch because a check box row is an item
    // too; testing for TELItem alone would not tell the two apart. A row that is no item counts as
    // a headline and is shown by its caption.
    static QStringList Rows(const TExportParamList& List) {
        QStringList rows;
        for (int32_t i = 0; i < List.Count(); ++i) {
            const TELBase* e = List.Items(i);
            if (auto* item = dynamic_cast<const TELItem*>(e))
                rows << (dynamic_cast<const TELBool*>(e) ? QStringLiteral("bool ")
                                                         : QStringLiteral("param ")) +
                            item->Name;
            else
                rows << QStringLiteral("head ") + e->Caption;
        }
        return rows;
    }

    // Declared before the form so that it is destroyed after it: the fields on the form hold a
    // pointer to binding.source.
    TFieldTestBinding binding;
    QWidget form;
};

TEST_F(ParamListPage, GroupBoxesGiveNestedHeadlinesAndCheckBoxRowsFirst) {
    TAutoAlignGroupBox* outer = Box(&form, QStringLiteral("Eintritt"), 0);
    Field(QStringLiteral("Pressure"), outer, 25, QStringLiteral("Heating"));
    TAutoAlignGroupBox* inner = Box(outer, QStringLiteral("Zustand"), 50);
    // Narrows the box to the heights 50 to 129, so the Count field at 140 lies below it. Creation
    // order and order from top to bottom agree on this page: 25, 50, 140.
    inner->setGeometry(5, 50, 450, 80);
    Field(QStringLiteral("Temperature"), inner, 25);
    new QLabel(QStringLiteral("Nur Text"), inner);
    Field(QStringLiteral("Count"), outer, 140);
    // Box() makes the box 150 high, but the Count field reaches from 140 to 162, so the outer box
    // has to grow.
    outer->resize(500, 170);

    TExportParamList list;
    list.AddGroupBox(outer);
    // One field with a switch gives two rows, the check box first. Count comes after the rows of
    // the inner box and belongs to the outer one again, without a second headline.
    EXPECT_EQ(Rows(list),
              (QStringList{QStringLiteral("head Eintritt"), QStringLiteral("bool Heating"),
                           QStringLiteral("param Pressure"), QStringLiteral("head Zustand"),
                           QStringLiteral("param Temperature"), QStringLiteral("param Count")}));
    auto* pressure =
        dynamic_cast<TELParameter*>(list.Items(list.IndexOf(QStringLiteral("Pressure"))));
    ASSERT_NE(pressure, nullptr);
    EXPECT_EQ(pressure->Caption, QStringLiteral("Eintrittsdruck"));
    EXPECT_EQ(pressure->ShortCaption, QStringLiteral("p1"));
    ASSERT_NE(pressure->DisplayFormat(), nullptr);
    // The expected digits are read from the field's own edit instead of being written down here,
    // so the check follows the format of the test document.
    EXPECT_EQ(pressure->DisplayFormat()->SignificantDigits(),
              form.findChild<TCalcNumContainer*>(QStringLiteral("CalcNumContainerPressure"))
                  ->CalcNumEdit()
                  ->DisplayFormat()
                  ->SignificantDigits());
    // Row 0 is the outer headline with checked rows below it. Row 1 is the Heating check box row,
    // which has no rows of its own.
    EXPECT_TRUE(list.HasCheckedChilds(0));
    EXPECT_FALSE(list.HasCheckedChilds(1));
    // Controls that are no numeric fields give nothing.
    QLabel label;
    list.AddControl(&label);
    EXPECT_EQ(list.Count(), 6);
}

TEST_F(ParamListPage, ParameterRowsTellTheirCheckChangesOnce) {
    TExportParamList list;
    std::vector<TELBase*> told;
    list.OnCheckStateChanged = [&](TELBase* Element) { told.push_back(Element); };
    TCalcNumContainer* field =
        Field(QStringLiteral("Pressure"), &form, 0, QStringLiteral("Heating"));
    list.AddControl(field);
    ASSERT_EQ(list.Count(), 2);
    // Row 1 is the parameter, as the check box row stands at 0. The first call switches it off and
    // is told; the second finds it off already and stays silent. Switching off row 0 is not told
    // either, so one entry remains.
    list.Items(1)->SetChecked(false);
    list.Items(1)->SetChecked(false);
    list.Items(0)->SetChecked(false);
    EXPECT_EQ(told, std::vector<TELBase*>{list.Items(1)});
    // A freed row leaves the list.
    delete list.Items(0);
    // The check box row was at 0, so the parameter row moves up from 1 to 0.
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("Pressure")), 0);
    // A row put in the place of another frees that one.
    TExportParamList other;
    auto* moved = other.AddHeadline(QStringLiteral("Kopf"), true);
    list.AddHeadline(QStringLiteral("Ende"), false);
    // The headline leaves its first list and takes the place of the Pressure row, which is freed.
    // The list goes from Pressure, Ende to Kopf, Ende, and the other list ends up empty.
    list.SetItems(0, moved);
    EXPECT_EQ(other.Count(), 0);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0), moved);
    EXPECT_EQ(list.IndexOf(QStringLiteral("Pressure")), -1);
    // The row is already in this list at 0. Putting it at 1 frees Ende and gives up the old place,
    // so the list shrinks to one row instead of holding the same row twice.
    list.SetItems(1, moved);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0)->Caption, QStringLiteral("Kopf"));
}

TEST_F(ParamListPage, DocumentColumnsTakeValuesUnitsIconsAndMessages) {
    TFieldTestModule* m = binding.Main();
    // The status isCalculated is what the iiCalculated icon is expected from further down, as the
    // note is for iiNote.
    m->Temperature()->SetValuesParallel(80.0L, isCalculated, 0, false);
    m->Count()->SetUtilized(false);
    m->Temperature()->AssignNotes(TStringList(QStringList{QStringLiteral("gemessen")}));
    binding.document.Calculate();
    TExportParamList list;
    for (const char* name : {"Pressure", "Temperature", "Count"})
        list.AddControl(Field(QString::fromLatin1(name), &form, 0));
    // A row made by hand can carry a name the document does not know. It has to get through the
    // filling of the columns like the others.
    auto* missing = new TELParameter(&list);
    missing->Name = QStringLiteral("GibtEsNicht");
    list.AddElement(missing);
    // Each call adds one column from the same module. The second argument names the item whose
    // display text heads the column; an empty one gives a single blank as header, not an empty
    // text.
    list.AddModuleValues(binding.Main(), QStringLiteral("Temperature"));
    list.AddModuleValues(binding.Main(), QString());

    EXPECT_EQ(list.ValueCount(), 2);
    EXPECT_EQ(list.ColHeaders(0), m->Temperature()->GetDisplayText());
    EXPECT_EQ(list.ColHeaders(1), QStringLiteral(" "));
    auto row = [&](const char* Name) {
        return dynamic_cast<TELItem*>(list.Items(list.IndexOf(QString::fromLatin1(Name))));
    };
    const TELItem* temperature = row("Temperature");
    ASSERT_EQ(temperature->Count(), 2);
    EXPECT_EQ(temperature->Value(0).toString(), m->Temperature()->GetDisplayText());
    EXPECT_EQ(temperature->CalcUnitName(0), m->Temperature()->GetCalcUnitName());
    EXPECT_EQ(temperature->Note(0), QStringList{QStringLiteral("gemessen")});
    EXPECT_TRUE(temperature->ShownIcons(0).Contains(iiCalculated));
    EXPECT_TRUE(temperature->ShownIcons(0).Contains(iiNote));
    EXPECT_FALSE(temperature->ShownIcons(0).Contains(iiLookedUp));
    // The missing pressure makes trouble.
    const TELItem* pressure = row("Pressure");
    EXPECT_EQ(pressure->TroubleIcon(0), tiMissingParameter);
    EXPECT_TRUE(pressure->ShownIcons(0).Contains(iiTroubleMaker));
    // An item not utilised, and a row the document has no item for.
    for (const char* name : {"Count", "GibtEsNicht"}) {
        const TELItem* empty = row(name);
        // Rows without a usable item still get an entry in each column, so a column index is valid
        // for them as well. Their unit is a blank, and tiError is set without any icon being
        // shown.
        ASSERT_EQ(empty->Count(), 2) << name;
        EXPECT_EQ(empty->Value(0).toString(), QString()) << name;
        EXPECT_EQ(empty->CalcUnitName(0), QStringLiteral(" ")) << name;
        EXPECT_EQ(empty->TroubleIcon(0), tiError) << name;
        EXPECT_TRUE(empty->ShownIcons(0).IsEmpty()) << name;
    }

    const TExportMessageList* messages = list.Messages(0);
    ASSERT_NE(messages, nullptr);
    // There are two columns, so 0 and 1 are the valid indexes. An index outside gives a null
    // pointer instead of an error, and a caller has to check for it.
    EXPECT_EQ(list.Messages(2), nullptr);
    EXPECT_EQ(list.Messages(-1), nullptr);
    EXPECT_EQ(messages->Count(), binding.container.GetMessageCount());
    // Keeps the comparison above from passing with no messages on both sides.
    EXPECT_GE(messages->Count(), 1);
}

TEST(ExportMessageList, AClassKeepsEachTextOnce) {
    TExportMessageList list;
    // The five built-in classes take the indexes 0 to 4, so a class added by name lands at 5.
    ASSERT_EQ(list.MsgClassCount(), 5);
    EXPECT_EQ(list.MsgClasses(0), QStringLiteral("Fehler"));
    EXPECT_EQ(list.ClassOfMsgClasses(2), tCalcWarning::ClassType());
    tCalcWarning warning;
    warning.SetRawMessage(QStringLiteral("Zu laut"));
    tCalcHint hint;
    hint.SetRawMessage(QStringLiteral("Zu laut"));
    // A message is known by its class and its text together. The repeated warning is dropped,
    // while the hint with the same text counts in its own class and again under "Eigene": four
    // calls, three messages.
    list.AddMessage(warning.GetTypeText(), warning);
    list.AddMessage(warning.GetTypeText(), warning);
    list.AddMessage(hint.GetTypeText(), hint);
    list.AddMessage(QStringLiteral("Eigene"), hint);
    EXPECT_EQ(list.Count(), 3);
    const int32_t warnings = list.IndexOfClass(warning.GetTypeText());
    EXPECT_EQ(list.MessageCount(warnings), 1);
    EXPECT_EQ(list.Messages(warnings, 0), QStringLiteral("Zu laut"));
    EXPECT_EQ(list.GetExCalcMessage(warnings, 0)->CalcMessageClass, tCalcWarning::ClassType());
    EXPECT_EQ(list.IndexOfClass(QStringLiteral("Eigene")), 5);
    // A class that exists only by name has no message class behind it, even though a tCalcHint was
    // added to it.
    EXPECT_EQ(list.ClassOfMsgClasses(5), nullptr);
    list.ClearMessagesOfClass(warnings);
    EXPECT_EQ(list.Count(), 2);
    list.ClearMessages();
    EXPECT_EQ(list.Count(), 0);
    // Clearing removes the messages but not the classes, so class indexes stay valid, the one of
    // "Eigene" included.
    EXPECT_EQ(list.MsgClassCount(), 6);
}

TEST(ExportParamList, SchemesStoreTheRowsSwitchedOff) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TExportParamList list;
    for (const char* name : {"A", "B", "C"}) {
        auto* row = new TELParameter(&list);
        row->Name = QString::fromLatin1(name);
        list.AddElement(row);
    }
    list.AddHeadline(QStringLiteral("Kopf"), false)->SetChecked(false);
    // The name goes in without a suffix and the file gets ".spl". The calls further down pass the
    // full file name instead, and both forms reach the same file.
    const QString path = dir.filePath(QStringLiteral("Liste"));
    list.SaveScheme(path, true);
    const QString file = path + QStringLiteral(".spl");
    // Only rows switched off are written, so three checked rows give an empty file; the headline
    // that is off does not count. That row 1 comes back on after loading shows that the file was
    // there, since a missing one changes nothing.
    EXPECT_EQ(QFileInfo(file).size(), 0);
    list.Items(1)->SetChecked(false);
    list.LoadScheme(path, false);
    EXPECT_EQ(list.SchemeName, path);
    EXPECT_FALSE(list.IsPrivateScheme);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(list.Items(i)->Checked()) << i;
    // Headlines are not stored.
    EXPECT_FALSE(list.Items(3)->Checked());

    list.Items(0)->SetChecked(false);
    list.Items(2)->SetChecked(false);
    list.SaveScheme(file);
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(read.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    // A is switched on and B off, the opposite of what the file says, so loading has to correct
    // rows in both directions.
    list.Items(0)->SetChecked(true);
    list.Items(1)->SetChecked(false);
    list.LoadScheme(file);
    EXPECT_FALSE(list.Items(0)->Checked());
    EXPECT_TRUE(list.Items(1)->Checked());
    // A missing file changes nothing.
    list.LoadScheme(dir.filePath(QStringLiteral("fehlt.spl")));
    // Had the missing file been taken for an empty one, row 0 would be switched on now.
    EXPECT_FALSE(list.Items(0)->Checked());
    // With false as second argument a scheme that is not found gives an empty name. With true the
    // path is put together from the folder and the suffix.
    EXPECT_EQ(ExportParamList::SimpleParamListSchemeFileName(QStringLiteral("fehlt"), false, true),
              QString());
    EXPECT_EQ(ExportParamList::SimpleParamListSchemeFileName(QStringLiteral("Neu"), true, true),
              UMainOptions::MainOptions()->TempPath(true) + QStringLiteral("Neu.spl"));
}

TEST(ExportParamList, DefaultSchemeAppliesToRowsAddedLater) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Standard.spl"));
    {
        // The block closes the file at its end, so the line is on disk before the list reads it.
        QFile write(file);
        ASSERT_TRUE(write.open(QIODevice::WriteOnly));
        write.write("B\r\n");
    }
    TMainOptions* options = UMainOptions::MainOptions();
    const QString prop = QString::fromUtf16(ExportParamList::cDefaultSchemeProp);
    options->RegisterAddProp(prop, rtString, QString(), rrmUserAndLM);
    // The property holds the path without ".spl", followed by the scope after a colon.
    options->SetAddProp(prop,
                        dir.filePath(QStringLiteral("Standard")) + QStringLiteral(":private"));
    // The main options outlive the test. The guard empties the property even when an ASSERT leaves
    // early, and it runs before the temporary folder is removed, so no later list is pointed at a
    // file that is gone.
    const auto restore = qScopeGuard([&] { options->SetAddProp(prop, QString()); });

    // The second argument asks for the default scheme. The list called plain below is made without
    // it and shows B switched on while the property is still set.
    TExportParamList list(nullptr, true);
    EXPECT_EQ(list.PrintOptions()->ColCount(), 4);
    EXPECT_TRUE(list.PrintOptions()->WantNewPageAfter());
    for (const char* name : {"A", "B"}) {
        auto* row = new TELParameter(&list);
        row->Name = QString::fromLatin1(name);
        list.AddElement(row);
    }
    EXPECT_TRUE(list.Items(0)->Checked());
    EXPECT_FALSE(list.Items(1)->Checked());
    // Without the default scheme rows come up switched on.
    TExportParamList plain;
    auto* row = new TELParameter(&plain);
    row->Name = QStringLiteral("B");
    plain.AddElement(row);
    EXPECT_TRUE(row->Checked());
}

} // namespace
