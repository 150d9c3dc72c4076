#include "CalcLinkTestModules.h"

#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Exceptions.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

namespace {

// Sw steers C1 and P1.
struct TSwitchedModules : TSwitchedTestModules<TCalcSwitch> {
    TSwitchedModules() {
        Sw->AddConnector(C1);
        Sw->AddParameter(P1);
    }
};

} // namespace

TEST(CalcSwitch, NewSwitchIsGrayedWithEmptyText) {
    TCalcSwitch s;
    EXPECT_EQ(s.GetSwitchStatus(), cbGrayed);
    EXPECT_TRUE(s.GetText().isEmpty());
    EXPECT_FALSE(s.GetChecked());
}

TEST(CalcSwitch, TextSetsStatusAndStatusSetsText) {
    // A change of status rewrites the text; without one the text stays as typed.
    struct {
        TCheckBoxState Start;
        const char* Text;
        TCheckBoxState Status;
        const char* Stored;
    } const cases[] = {
        {cbUnchecked, "ja", cbChecked, "ja"}, {cbUnchecked, "JA", cbChecked, "ja"},
        {cbChecked, "JA", cbChecked, "JA"},   {cbChecked, "Nein", cbUnchecked, "nein"},
        {cbChecked, "yes", cbGrayed, ""},     {cbChecked, "", cbGrayed, ""},
    };
    for (const auto& c : cases) {
        TCalcSwitch s;
        s.SetSwitchStatus(c.Start);
        s.SetText(QString::fromLatin1(c.Text));
        EXPECT_EQ(s.GetSwitchStatus(), c.Status) << c.Text;
        EXPECT_EQ(s.GetText(), QString::fromLatin1(c.Stored)) << c.Text;
    }
    TCalcSwitch s;
    s.SetChecked(false);
    EXPECT_EQ(s.GetText(), QStringLiteral("nein"));
    s.SetSwitchStatus(cbGrayed);
    EXPECT_TRUE(s.GetText().isEmpty());
    s.SetChecked(true);
    EXPECT_TRUE(s.GetChecked());
    s.Storno();
    EXPECT_EQ(s.GetSwitchStatus(), cbUnchecked);
}

TEST(CalcSwitch, StatusSteersNamedConnectorAndItem) {
    TSwitchedModules t;
    t.Sw->SetSwitchStatus(cbChecked);
    EXPECT_TRUE(t.C1->GetEnabled());
    EXPECT_TRUE(t.P1->GetEnabled());
    EXPECT_EQ(t.M2.B()->GetSourceCalcItem(), t.M1.A());

    t.Sw->SetSwitchStatus(cbUnchecked);
    EXPECT_FALSE(t.C1->GetEnabled());
    EXPECT_FALSE(t.P1->GetEnabled());
    EXPECT_EQ(t.M2.B()->GetSourceCalcItem(), nullptr);

    // Undefined counts as on for connectors, off for items.
    t.Sw->SetSwitchStatus(cbGrayed);
    EXPECT_TRUE(t.C1->GetEnabled());
    EXPECT_FALSE(t.P1->GetEnabled());
}

TEST(CalcSwitch, UnknownNamesAreSkippedAndCaseIsIgnored) {
    TSwitchedModules t;
    t.Sw->ConnectorNameList()->Clear();
    t.Sw->ConnectorNameList()->Add(QStringLiteral("Nowhere"));
    t.Sw->ConnectorNameList()->Add(QStringLiteral("c1"));
    t.Sw->ParameterNameList()->Add(QStringLiteral("Missing"));
    t.Sw->SetChecked(true);
    EXPECT_TRUE(t.C1->GetEnabled());
    EXPECT_TRUE(t.P1->GetEnabled());
    t.Sw->RemoveParameter(QStringLiteral("p1"));
    EXPECT_EQ(t.Sw->ParameterNameList()->IndexOf(QStringLiteral("P1")), -1);
}

TEST(CalcSwitch, SameStatusChangesNothing) {
    TSwitchedModules t;
    t.Sw->SetChecked(false);
    t.C1->SetEnabled(true);
    t.P1->SetEnabled(true);
    t.Sw->SetChecked(false);
    EXPECT_TRUE(t.C1->GetEnabled());
    EXPECT_TRUE(t.P1->GetEnabled());
}

TEST(CalcSwitch, DestroyedConnectorLeavesTheSwitchLists) {
    TSwitchedModules t;
    auto* other = new TCalcSwitch(&t.M2);
    other->SetName(QStringLiteral("Other"));
    t.M2.AddCalcItem(other);
    other->AddConnector(t.C1);
    delete t.C1;
    t.C1 = nullptr;
    EXPECT_EQ(t.Sw->ConnectorNameList()->Count(), 0);
    EXPECT_EQ(other->ConnectorNameList()->Count(), 0);
}

TEST(CalcSwitch, TargetReadsAndSetsItsSource) {
    TCalcSwitch source, target;
    target.SetSourceCalcItem(&source);
    target.SetText(QStringLiteral("ja"));
    EXPECT_EQ(source.GetSwitchStatus(), cbChecked);
    EXPECT_TRUE(target.GetChecked());
}

// A target reads the source it has now: after a new source, after its
// source was taken apart, and when its source is no switch, made where the
// switch it read before used to be.
TEST(CalcSwitch, TargetReadsTheSourceItHasNow) {
    TCalcSwitch target, first, second;
    first.SetChecked(true);
    second.SetChecked(false);
    target.SetSourceCalcItem(&first);
    EXPECT_TRUE(target.GetChecked());
    target.SetSourceCalcItem(&second);
    EXPECT_FALSE(target.GetChecked());
    second.SetChecked(true);
    EXPECT_TRUE(target.GetChecked());

    alignas(std::max_align_t) unsigned char place[std::max(sizeof(TCalcSwitch),
                                                           sizeof(TInputParameter))];
    auto* source = new (place) TCalcSwitch;
    source->SetChecked(false);
    target.SetSourceCalcItem(source);
    EXPECT_EQ(target.GetSwitchStatus(), cbUnchecked);
    source->~TCalcSwitch();
    // Unlinked, it keeps the status it showed; so with a source of another kind.
    EXPECT_EQ(target.GetSwitchStatus(), cbUnchecked);
    auto* other = new (place) TInputParameter(nullptr, qTemperature);
    target.SetSourceCalcItem(other);
    EXPECT_EQ(target.GetSwitchStatus(), cbUnchecked);
    target.SetSourceCalcItem(nullptr);
    other->~TInputParameter();
}

TEST(CalcSwitch, AssignCopiesListsAndStatus) {
    TCalcSwitch a, b;
    a.ConnectorNameList()->Add(QStringLiteral("C1"));
    a.ParameterNameList()->Add(QStringLiteral("P1"));
    a.SetChecked(true);
    b.Assign(&a);
    EXPECT_EQ(b.ConnectorNameList()->Text(), a.ConnectorNameList()->Text());
    EXPECT_EQ(b.ParameterNameList()->Text(), a.ParameterNameList()->Text());
    EXPECT_EQ(b.GetSwitchStatus(), cbChecked);
}

TEST(CalcSwitch, TagRoundTripKeepsStatus) {
    for (TCheckBoxState status : {cbUnchecked, cbChecked, cbGrayed}) {
        TCalcSwitch s;
        if (status != cbGrayed) s.SetSwitchStatus(status);
        s.SetOverruled(true);
        TFQFile file;
        TQorBinaryTag* tag = file.ItemsTag()->AddTag(QStringLiteral("Sw"), nullptr, true, true);
        s.SaveToTag(&file, tag);
        EXPECT_EQ(file.AttributeAsInteger(tag, QStringLiteral("SwitchStatus"), -1),
                  static_cast<int64_t>(status));
        TCalcSwitch back;
        back.SetChecked(status != cbChecked);
        back.LoadFromTag(&file, tag);
        EXPECT_EQ(back.GetSwitchStatus(), status);
        EXPECT_TRUE(back.GetOverruled());
    }
    TCalcSwitch s;
    TFQFile file;
    EXPECT_THROW(s.SaveToTag(&file, nullptr), Exception);
}

TEST(CalcSwitch, IsRegisteredByName) {
    EXPECT_EQ(ClassRegistry::FindClass(QStringLiteral("TCalcSwitch")), TCalcSwitch::ClassInfo());
}

TEST(CalcSwitch, ConnectorTellsTheSwitchesOfBothModules) {
    TSwitchedModules t;
    auto* other = new TCalcSwitch(&t.M2);
    other->SetName(QStringLiteral("Other"));
    t.M2.AddCalcItem(other);
    other->AddConnector(t.C1);
    t.C1->NotifyAllCalcSwitches(opInsert);
    EXPECT_EQ(t.Sw->ConnectorNameList()->Count(), 1);
    t.C1->NotifyAllCalcSwitches(opRemove);
    EXPECT_EQ(t.Sw->ConnectorNameList()->Count(), 0);
    EXPECT_EQ(other->ConnectorNameList()->Count(), 0);
}
