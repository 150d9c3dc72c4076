// The parameter search list over the group boxes of two tab sheets: which
// controls enter it, the texts it lists in each kind and the filter.
#include "core/document/UParamList.h"

#include "tests/core/controls/CalcControlsTestDocument.h"

#include "core/controls/AAGroupBox.h"
#include "core/controls/AAGroupBoxMultiSwitch.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLinkParameters.h"

#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UParamListSearchTest {

namespace {

QStringList Texts(const TParamInfosLines& Lines) {
    QStringList texts;
    for (const auto& line : Lines)
        texts << line.first;
    return texts;
}

// Sheet "A": the pressure, a nested box without caption and a multi-switch
// box; sheet "B": the date, whose captions equal the pressure's, and the
// heating switch inside a section that shows its headline "Heizen".
class ParamListPages : public ::testing::Test {
protected:
    void SetUp() override {
        binding.Main()->Date()->SetCaption(QStringLiteral("Eintrittsdruck"));
        binding.Main()->Date()->SetShortCaption(QStringLiteral("p1"));
        form.resize(500, 400);
        tabs = new QTabWidget(&form);
        tabs->resize(480, 380);
        BoxA = Page(QStringLiteral("A"));
        Pressure = Field(BoxA, QStringLiteral("Pressure"), 5);
        Untitled = new TAutoAlignGroupBox(BoxA);
        Untitled->setObjectName(QStringLiteral("Untitled"));
        Untitled->setGeometry(5, 40, 300, 60);
        Multi = new TMultiSwitchGroupBox(BoxA);
        Multi->setObjectName(QStringLiteral("ModeBox"));
        Multi->setGeometry(5, 110, 300, 80);
        Multi->SetCalcSource(&binding.source);
        Multi->SetCalcMultiSwitchName(QStringLiteral("Mode"));
        BoxB = Page(QStringLiteral("B"));
        Date = Field(BoxB, QStringLiteral("Date"), 5);
        Section = new TAutoAlignGroupBox(BoxB);
        Section->setObjectName(QStringLiteral("Section"));
        Section->SetCaption(QStringLiteral("Heizen"));
        Section->setGeometry(5, 40, 300, 80);
        Heating = new TCalcCheckBox(Section);
        Heating->setObjectName(QStringLiteral("Heating"));
        Heating->setGeometry(5, 30, 200, 20);
        Heating->SetCalcSource(&binding.source);
        ItemControls::SetItemOfControl(Heating, QStringLiteral("Heating"));
        ASSERT_TRUE(Section->WantHeadline());
        ASSERT_FALSE(BoxA->WantHeadline());
        list.AddAAGroupBox(BoxA);
        list.AddAAGroupBox(BoxB);
    }

    TAutoAlignGroupBox* Page(const QString& Name) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("Sheet") + Name);
        tabs->addTab(sheet, Name);
        auto* box = new TAutoAlignGroupBox(sheet);
        box->setObjectName(QStringLiteral("Box") + Name);
        box->SetCaption(QStringLiteral("Seite ") + Name);
        // The main box of a page shows no headline: its page names it.
        box->SetShowFrame(TShowFrame{});
        box->setGeometry(0, 0, 460, 340);
        return box;
    }

    TCalcNumContainer* Field(QWidget* Parent, const QString& Item, int Top) {
        auto* field = new TCalcNumContainer(Parent);
        field->setObjectName(QStringLiteral("Field") + Item);
        field->setGeometry(5, Top, 380, 24);
        field->SetCalcSource(&binding.source);
        field->SetCalcItemName(Item);
        return field;
    }

    QStringList List(TEParamListKind Kind, const QString& Filter = QString(),
                     const QString& Separator = QString(), bool Sorted = false) const {
        TParamInfosLines lines;
        list.GetAsStringList(lines, Filter, Kind, Sorted, Separator);
        return Texts(lines);
    }

    TControlsTestBinding binding;
    QWidget form;
    QTabWidget* tabs = nullptr;
    TAutoAlignGroupBox* BoxA = nullptr;
    TAutoAlignGroupBox* BoxB = nullptr;
    TAutoAlignGroupBox* Untitled = nullptr;
    TAutoAlignGroupBox* Section = nullptr;
    TMultiSwitchGroupBox* Multi = nullptr;
    TCalcNumContainer* Pressure = nullptr;
    TCalcNumContainer* Date = nullptr;
    TCalcCheckBox* Heating = nullptr;
    TParamList list;
};

} // namespace

TEST_F(ParamListPages, QualifyingControlsEnterDepthFirstAndAMultiSwitchBoxNever) {
    QStringList controls;
    for (int32_t i = 0; i < list.Count(); ++i)
        controls << list.Params(i)->ControlName();
    EXPECT_TRUE(controls.contains(QStringLiteral("Untitled")));
    EXPECT_FALSE(controls.contains(QStringLiteral("ModeBox")));
    // A nested box comes before its own controls.
    EXPECT_LT(controls.indexOf(QStringLiteral("Section")), controls.indexOf(QStringLiteral("Heating")));
    EXPECT_LT(controls.indexOf(QStringLiteral("FieldPressure")),
              controls.indexOf(QStringLiteral("FieldDate")));
    EXPECT_EQ(list.IndexOf(Multi), -1);

    const TParamInfos* heating = list.Params(list.IndexOf(Heating));
    ASSERT_NE(heating, nullptr);
    EXPECT_EQ(heating->Name(), QStringLiteral("Heating"));
    EXPECT_EQ(heating->Caption(), QStringLiteral("Beheizung - Heizung"));
    EXPECT_EQ(heating->Headline(), QStringLiteral("Heizen")) << "the nearer section";
    const TParamInfos* untitled = list.Params(list.IndexOf(Untitled));
    EXPECT_EQ(untitled->CalcItem(), nullptr);
    EXPECT_TRUE(untitled->Caption().isEmpty());
    const TParamInfos* section = list.Params(list.IndexOf(Section));
    EXPECT_EQ(section->LongCaption(), QStringLiteral("Heizen")) << "a box without item";
    EXPECT_TRUE(section->Name().isEmpty());
}

TEST_F(ParamListPages, SharedCaptionsNameTheirSheetAndEmptyTextsAreLeftOut) {
    QStringList captions = List(plkCaption);
    EXPECT_TRUE(captions.contains(QStringLiteral("Eintrittsdruck - p1 (A)")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Eintrittsdruck - p1 (B)")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Beheizung - Heizung")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Heizen")));
    EXPECT_FALSE(captions.contains(QString()));
    EXPECT_EQ(captions.removeDuplicates(), 0);

    const QStringList names = List(plkName);
    EXPECT_EQ(names.count(QStringLiteral("Pressure")), 1);
    EXPECT_FALSE(names.contains(QString()));
    const QStringList both = List(plkCaptionName);
    EXPECT_TRUE(both.contains(QStringLiteral("Eintrittsdruck - p1 [Date]")));
    EXPECT_TRUE(both.contains(QStringLiteral("Heizen []")));
    EXPECT_FALSE(both.contains(QStringLiteral(" []"))) << "the box without caption";

    const QStringList sorted = List(plkName, QString(), QString(), true);
    QStringList expected = names;
    std::sort(expected.begin(), expected.end(),
              [](const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(sorted, expected);
}

TEST_F(ParamListPages, EveryWordOfTheFilterMustOccurInCaptionOrName) {
    struct Case {
        const char* Filter;
        const char* Separator;
        QStringList Listed;
    };
    const Case cases[] = {
        // One word in the caption, the other in the name, letter case ignored.
        {"EINTRITT date", " ", {"Eintrittsdruck - p1 [Date]"}},
        {"druck pressure", " ", {"Eintrittsdruck - p1 [Pressure]"}},
        {"heiz", " ", {"Heizen []", "Beheizung - Heizung [Heating]"}},
        {"druck nichts", " ", {}},
        // Without separator the whole text must occur.
        {"druck pressure", "", {}},
        {"k - p", "", {"Eintrittsdruck - p1 [Pressure]", "Eintrittsdruck - p1 [Date]"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(List(plkCaptionName, QString::fromLatin1(c.Filter), QString::fromLatin1(c.Separator)),
                  c.Listed)
            << c.Filter;
}

TEST_F(ParamListPages, CopiesKeepControlsItemsAndParentsAndDeletingReleasesThem) {
    TParamInfos* pressure = list.Params(list.IndexOf(Pressure));
    TParamInfos* heating = list.Params(list.IndexOf(Heating));
    heating->SetParent(pressure);
    TParamList copy;
    copy.Assign(list);
    ASSERT_EQ(copy.Count(), list.Count());
    TParamInfos* copied = copy.Params(copy.IndexOf(Heating));
    EXPECT_NE(copied, heating);
    EXPECT_EQ(copied->CalcItem(), heating->CalcItem());
    EXPECT_EQ(copied->Parent(), copy.Params(copy.IndexOf(Pressure))) << "the copy's own entry";

    TParamInfos* inserted = copy.InsertParam(0, *copied);
    EXPECT_EQ(copy.Params(0), inserted);
    EXPECT_EQ(inserted->Parent(), copied->Parent());
    copy.Delete(copy.IndexOf(Pressure));
    EXPECT_EQ(inserted->Parent(), nullptr);
    EXPECT_EQ(copy.IndexOf(Pressure), -1);
    copy.Clear();
    EXPECT_EQ(copy.Count(), 0);
    EXPECT_EQ(copy.Params(0), nullptr);

    // A control that goes leaves its entry without control or item.
    delete Heating;
    EXPECT_EQ(heating->WinControl(), nullptr);
    EXPECT_FALSE(heating->Visible());
    EXPECT_TRUE(heating->Name().isEmpty());
}

} // namespace UParamListSearchTest
