// The actuated-valve database step module without database rows: the rules
// by which a located record writes an item, the re-selection of a refilled
// list, the exclusive medium kinds, the language change, and the first
// steps of the calculation (correction factors and gross torques, the
// choices that follow valve and actuator style).
#include "modules/actuatedvalves/CMActValveDB.h"

#include "ActValveTestDocument.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Classes.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/uODCF.h"
#include "modules/actuatedvalves/UDBActValveInterface.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// The step module with its rules open to the tests; it can rename the
// entries of a switch while the document translates, as a database of
// another language does.
class TOpenActValveDB : public TCMActValveDB {
public:
    using TCMActValveDB::InitSwitchIndex;
    using TCMActValveDB::RefreshRestrictedList;
    using TCMActValveDB::ReleaseRecordValue;
    using TCMActValveDB::TakeRecordFlag;
    using TCMActValveDB::TakeRecordIECProtection;
    using TCMActValveDB::TakeRecordIndex;
    using TCMActValveDB::TakeRecordIndexOrClear;
    using TCMActValveDB::TakeRecordText;
    using TCMActValveDB::TakeRecordValue;
    using TCMActValveDB::TCMActValveDB;

    // Swaps in the new entries at the first event an item raises during translation, then lets the
    // module handle that event, so the module already sees the renamed list.
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override {
        if (GetTranslating() && Renames.count(Info)) {
            const QStringList entries = Renames[Info];
            // Removed before the list is assigned, so that an event raised by the assignment
            // itself cannot apply the same renaming again.
            Renames.erase(Info);
            TStringList list;
            for (const QString& e : entries)
                list.Add(e);
            // The cast is unchecked, so Renames may hold only multi switches as keys.
            static_cast<TCustomCalcMultiSwitch*>(Info)->AssignValues(list);
        }
        TCMActValveDB::CalcEvent(Event, Info);
    }

    // New entries by switch, each used once. The keys are not owned and must be switches of this
    // module.
    std::map<TCalcItem*, QStringList> Renames;
};

// Gives the document a factory that creates the open module in place of the normal one, so the
// tests reach the rules through the same document wiring.
struct CMActValveDB : TActValveFixture, ::testing::Test {
    CMActValveDB() : TActValveFixture([](QObject* Owner) { return new TOpenActValveDB(Owner); }) {}

    // The downcast holds because the factory in the constructor created exactly this type. The
    // base class is complete by the time this member is initialised, so Document already exists.
    TOpenActValveDB* db = static_cast<TOpenActValveDB*>(Document->DB());

    // Replaces the whole list: old entries are cleared first, so a test starts from exactly the
    // given values.
    static void Entries(TCustomCalcMultiSwitch* Switch, const QStringList& Values) {
        TStringList list;
        for (const QString& v : Values)
            list.Add(v);
        Switch->ClearValues();
        Switch->AssignValues(list);
    }
    // The order is the three opening torques, then the three closing ones, the same as in a torque
    // row of the valve record after its leading pressure.
    void SetNetTorques(Extended BTO, Extended RTO, Extended ETO, Extended BTC, Extended RTC,
                       Extended ETC) {
        db->BTOnet()->SetValue(BTO);
        db->RTOnet()->SetValue(RTO);
        db->ETOnet()->SetValue(ETO);
        db->BTCnet()->SetValue(BTC);
        db->RTCnet()->SetValue(RTC);
        db->ETCnet()->SetValue(ETC);
    }
};

// The rules and the list aids on their own: the module does not calculate,
// so no look-up step gives the items back in between.
struct CMActValveDBRules : CMActValveDB {
    CMActValveDBRules() { db->SetActive(false); }
};

// A modified item belongs to the engineer, whatever the record says. The rules are called with
// values to take as well as with missing ones, so neither overwriting nor giving back may touch
// the item: 7 must survive both the 12 and the undefined value.
TEST_F(CMActValveDBRules, AModifiedItemIsLeftAloneByEveryRule) {
    db->VtMax()->SetValue(7);
    db->VtMax()->SetModified(true);
    db->VType()->SetSwitchStatus(4);
    db->VType()->SetModified(true);
    db->SelfLocking()->SetChecked(true);
    db->SelfLocking()->SetModified(true);
    db->EAMotorModel()->SetText(QStringLiteral("own"));
    db->EAMotorModel()->SetModified(true);
    db->EAIECprotection()->SetSwitchStatus(3);
    db->EAIECprotection()->SetModified(true);

    TOpenActValveDB::TakeRecordValue(db->VtMax(), true, true, 12);
    TOpenActValveDB::TakeRecordValue(db->VtMax(), false, false, NA());
    TOpenActValveDB::TakeRecordIndex(db->VType(), 2, true, true);
    TOpenActValveDB::TakeRecordIndex(db->VType(), 0, false, false);
    // -1 with always set would empty the text of an unmodified switch; here position 4 must stay.
    TOpenActValveDB::TakeRecordIndexOrClear(db->VType(), -1, true);
    TOpenActValveDB::TakeRecordFlag(db->SelfLocking(), 1, true, true);
    TOpenActValveDB::TakeRecordText(db->EAMotorModel(), QStringLiteral("db"), true);
    TOpenActValveDB::TakeRecordText(db->EAMotorModel(), QString(), true);
    TOpenActValveDB::TakeRecordIECProtection(db->EAIECprotection(), 67, true);

    EXPECT_EQ(double(db->VtMax()->GetValue()), 7);
    EXPECT_EQ(db->VType()->GetSwitchStatus(), 4);
    EXPECT_TRUE(db->SelfLocking()->GetChecked());
    EXPECT_EQ(db->EAMotorModel()->GetText(), QStringLiteral("own"));
    EXPECT_EQ(db->EAIECprotection()->GetSwitchStatus(), 3);
    // The element type is spelled out because the pointers have different types, from which the
    // compiler could not deduce a common one.
    for (TCalcItem* item :
         std::initializer_list<TCalcItem*>{db->VtMax(), db->VType(), db->SelfLocking(),
                                           db->EAMotorModel(), db->EAIECprotection()}) {
        EXPECT_TRUE(item->GetModified()) << item->Name().toStdString();
        // The rules lock items they fill from the record, so a modified item must also come
        // through without being locked.
        EXPECT_TRUE(item->GetCanBeModified()) << item->Name().toStdString();
    }
}

// Three outcomes of one rule: a defined value is taken and locked, a missing one is handed back
// empty, and with always set even the undefined value is written and counts as the record's.
TEST_F(CMActValveDBRules, ValueRuleTakesGivesBackOrWritesUndefined) {
    TModifyParameter* p = db->VtMin();
    TOpenActValveDB::TakeRecordValue(p, false, true, 120);
    EXPECT_EQ(double(p->GetValue()), 120);
    EXPECT_EQ(p->GetInputState(), isDataBase);
    EXPECT_FALSE(p->GetCanBeModified());

    // Not always and nothing in the record: back to the engineer, empty.
    TOpenActValveDB::TakeRecordValue(p, false, false, NA());
    EXPECT_EQ(p->GetInputState(), isUser);
    EXPECT_TRUE(p->GetText().isEmpty());

    // Always: the undefined value is the record's.
    p->SetValue(55);
    // The 55 typed before must disappear; with always set, a gap in the record does not protect
    // what was there.
    TOpenActValveDB::TakeRecordValue(p, true, false, NA());
    EXPECT_EQ(p->GetInputState(), isDataBase);
    EXPECT_TRUE(IsNA(p->GetValue()));
}

// Each row runs one rule and then checks the switch. The rows share three switches and depend on
// their order: index 0 can be given back only because the row before it made index 2 the record's.
TEST_F(CMActValveDBRules, SwitchRulesByTheRecordsCode) {
    struct TCase {
        const char* What;
        std::function<void()> Rule;
        std::function<void()> Check;
    };
    TCalcListSwitch* port = db->VPortType();
    TCalcSwitch* flag = db->SelfLocking();
    TCalcListSwitch* ip = db->EAIECprotection();
    // The lambdas capture the local pointers by reference, so they are valid only inside this
    // test, where the loop below runs them.
    const TCase cases[] = {
        {"index 2 is taken", [&] { TOpenActValveDB::TakeRecordIndex(port, 2, false, true); },
         [&] {
             EXPECT_EQ(port->GetSwitchStatus(), 2);
             EXPECT_EQ(port->GetInputState(), isDataBase);
             EXPECT_FALSE(port->GetCanBeModified());
         }},
        {"index 0 without always is given back",
         [&] { TOpenActValveDB::TakeRecordIndex(port, 0, false, true); },
         [&] {
             EXPECT_EQ(port->GetInputState(), isUser);
             EXPECT_TRUE(port->GetText().isEmpty());
         }},
        {"index 0 always is taken", [&] { TOpenActValveDB::TakeRecordIndex(port, 0, true, false); },
         [&] {
             // Index 0 is a real entry when always is set, but means that the record has nothing
             // when it is not.
             EXPECT_EQ(port->GetSwitchStatus(), 0);
             EXPECT_EQ(port->GetInputState(), isDataBase);
         }},
        {"flag 2 checks", [&] { TOpenActValveDB::TakeRecordFlag(flag, 2, false, false); },
         [&] {
             EXPECT_TRUE(flag->GetChecked());
             EXPECT_EQ(flag->GetInputState(), isDataBase);
         }},
        {"flag 1 unchecks", [&] { TOpenActValveDB::TakeRecordFlag(flag, 1, false, false); },
         [&] {
             EXPECT_FALSE(flag->GetChecked());
             EXPECT_EQ(flag->GetInputState(), isDataBase);
         }},
        {"flag 3 is given back",
         [&] {
             // Code 2 first makes the switch the record's, so there is something for code 3 to
             // give back. Codes other than 1 and 2 carry no answer.
             TOpenActValveDB::TakeRecordFlag(flag, 2, false, false);
             TOpenActValveDB::TakeRecordFlag(flag, 3, false, false);
         },
         [&] { EXPECT_EQ(flag->GetInputState(), isUser); }},
        {"flag 0 always unchecks",
         [&] {
             // Checked beforehand so that the unchecking is visible. With always set, code 0
             // counts as a no, whereas without it the switch would be handed back.
             flag->SetChecked(true);
             TOpenActValveDB::TakeRecordFlag(flag, 0, true, true);
         },
         [&] {
             EXPECT_FALSE(flag->GetChecked());
             EXPECT_FALSE(flag->GetCanBeModified());
         }},
        {"IEC 67 selects IP67", [&] { TOpenActValveDB::TakeRecordIECProtection(ip, 67, false); },
         [&] {
             // The code is matched to an entry by its number: 67 finds IP67, while 99 has no entry
             // and falls back to position 0.
             EXPECT_EQ(ip->GetText(), QStringLiteral("IP67"));
             EXPECT_EQ(ip->GetSwitchStatus(), pci67);
             EXPECT_EQ(ip->GetInputState(), isDataBase);
         }},
        {"IEC 99 selects the blank entry",
         [&] { TOpenActValveDB::TakeRecordIECProtection(ip, 99, false); },
         [&] { EXPECT_EQ(ip->GetSwitchStatus(), 0); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        c.Rule();
        c.Check();
    }
}

// Here -1, not 0, stands for none. With always set the shown text is emptied but the switch stays
// the record's; without it the switch goes back to the user. A valid index is locked even when
// always is not set.
TEST_F(CMActValveDBRules, IndexOrClearEmptiesTheShownTextOfANoneIndex) {
    TCalcListSwitch* type = db->VType();
    TOpenActValveDB::TakeRecordIndexOrClear(type, vtButterfly, false);
    EXPECT_EQ(type->GetSwitchStatus(), vtButterfly);
    EXPECT_FALSE(type->GetCanBeModified());
    EXPECT_EQ(type->GetInputState(), isDataBase);

    TOpenActValveDB::TakeRecordIndexOrClear(type, -1, true);
    EXPECT_TRUE(type->GetText().isEmpty());
    EXPECT_EQ(type->GetInputState(), isDataBase);

    // Puts a text back into the switch, so that the emptying below is not merely left over from
    // the step before.
    type->SetSwitchStatus(vtBall);
    TOpenActValveDB::TakeRecordIndexOrClear(type, -1, false);
    EXPECT_EQ(type->GetInputState(), isUser);
    EXPECT_TRUE(type->GetText().isEmpty());
}

// An empty text means that the record has none, so the item is handed back empty. The second half
// covers the release, which acts only on values that came from the record.
TEST_F(CMActValveDBRules, TextRuleAndRelease) {
    tCalcString* motor = db->EAMotorModel();
    TOpenActValveDB::TakeRecordText(motor, QStringLiteral("M-12"), false);
    EXPECT_EQ(motor->GetText(), QStringLiteral("M-12"));
    EXPECT_EQ(motor->GetInputState(), isDataBase);
    TOpenActValveDB::TakeRecordText(motor, QString(), false);
    EXPECT_EQ(motor->GetInputState(), isUser);
    EXPECT_TRUE(motor->GetText().isEmpty());

    // Released without clearing, a value stays as the engineer's.
    TModifyParameter* dp = db->VdpMax();
    TOpenActValveDB::TakeRecordValue(dp, true, true, 16);
    // The second argument decides what becomes of the 16: false keeps it as a user value, true
    // clears it to undefined.
    TOpenActValveDB::ReleaseRecordValue(dp, false);
    EXPECT_EQ(dp->GetInputState(), isUser);
    EXPECT_EQ(double(dp->GetValue()), 16);
    // With clearing it is reset first.
    TOpenActValveDB::TakeRecordValue(dp, true, true, 16);
    TOpenActValveDB::ReleaseRecordValue(dp, true);
    EXPECT_EQ(dp->GetInputState(), isUser);
    EXPECT_TRUE(IsNA(dp->GetValue()));
    // The engineer's value is not touched.
    dp->SetValue(3);
    // The same call that cleared the 16 above leaves the 3 alone, because the item is already in
    // the user state.
    TOpenActValveDB::ReleaseRecordValue(dp, true);
    EXPECT_EQ(double(dp->GetValue()), 3);
}

// After a refill the old position means nothing, so the selection is found by text. A single entry
// is chosen whatever was remembered; otherwise a match wins, and without one the last argument
// picks between no selection and the first entry.
TEST_F(CMActValveDBRules, RefilledListSelectsTheRememberedText) {
    TDataMultiSwitch* s = db->VSeries();
    Entries(s, {"Only"});
    // "Other" is not in the list, yet the only entry is chosen even though the last argument is
    // false.
    db->InitSwitchIndex(s, QStringLiteral("Other"), false);
    EXPECT_EQ(s->GetSwitchStatus(), 0);
    EXPECT_EQ(s->GetText(), QStringLiteral("Only"));

    Entries(s, {"A", "B", "C"});
    db->InitSwitchIndex(s, QStringLiteral("B"), false);
    EXPECT_EQ(s->GetSwitchStatus(), 1);
    EXPECT_EQ(s->GetText(), QStringLiteral("B"));

    // Nothing matches and no fallback is wanted, so the switch goes to -1 and must not keep
    // showing B.
    db->InitSwitchIndex(s, QStringLiteral("Gone"), false);
    EXPECT_EQ(s->GetSwitchStatus(), -1);
    EXPECT_TRUE(s->GetText().isEmpty());

    // The same missing text with the fallback allowed selects position 0.
    db->InitSwitchIndex(s, QStringLiteral("Gone"), true);
    EXPECT_EQ(s->GetSwitchStatus(), 0);
    EXPECT_EQ(s->GetText(), QStringLiteral("A"));

    // While the document is read, the switch stays as it was read.
    s->SetSwitchStatus(2);
    // During loading the call must do nothing; otherwise the remembered "A" would move the switch
    // from 2 to 0 and lose the stored choice. The flag is reset before the check so that later
    // steps run normally.
    Document->SetIsFileLoading(true);
    db->InitSwitchIndex(s, QStringLiteral("A"), true);
    Document->SetIsFileLoading(false);
    EXPECT_EQ(s->GetSwitchStatus(), 2);
}

// The flag tells the caller whether the refreshed list settled the choice by itself. A single
// entry sets it, a changed list with two entries resets it, and an unchanged list leaves both flag
// and selection alone.
TEST_F(CMActValveDBRules, RestrictedListIsOnlyReassignedWhenItDiffers) {
    TDataListSwitch* s = db->AFlange();
    bool lookedUp = false;
    TStringList one;
    one.Add(QStringLiteral("F07"));
    // No text is remembered, but F07 is the only entry and is selected, which turns the flag from
    // false to true.
    db->RefreshRestrictedList(s, one, lookedUp, QString());
    EXPECT_TRUE(lookedUp);
    EXPECT_EQ(s->GetValueCount(), 1);
    EXPECT_EQ(s->GetText(), QStringLiteral("F07"));

    TStringList two;
    two.Add(QStringLiteral("F05"));
    two.Add(QStringLiteral("F07"));
    // F07 moves from position 0 to 1 in the longer list; the remembered text keeps it selected.
    db->RefreshRestrictedList(s, two, lookedUp, QStringLiteral("F07"));
    EXPECT_FALSE(lookedUp);
    EXPECT_EQ(s->GetText(), QStringLiteral("F07"));
    // The same list again changes nothing, not even the flag.
    lookedUp = true;
    // Position 0 is F05, which differs from the remembered F07. Had the list been assigned again,
    // the selection would have jumped to position 1.
    s->SetSwitchStatus(0);
    db->RefreshRestrictedList(s, two, lookedUp, QStringLiteral("F07"));
    EXPECT_TRUE(lookedUp);
    EXPECT_EQ(s->GetSwitchStatus(), 0);
}

// Needs the fixture with the active module. Checking one of the three kinds must uncheck the other
// two, while slurries stay as they are.
TEST_F(CMActValveDB, MediumKindsThatExcludeEachOther) {
    TCalcSwitch* dry = db->ODC_NonLubricating();
    TCalcSwitch* lubricating = db->ODC_Lubricating();
    TCalcSwitch* sticky = db->ODC_StickingService();
    const struct {
        TCalcSwitch* Checked;
        TCalcSwitch* Others[2];
    } cases[] = {
        {lubricating, {dry, sticky}}, {dry, {lubricating, sticky}}, {sticky, {lubricating, dry}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Checked->Name().toStdString());
        for (TCalcSwitch* other : c.Others)
            other->SetChecked(true);
        db->ODC_Slurries()->SetChecked(true);
        // The others were checked one after the other, and they exclude each other too, so the
        // first of them may already be off here. The checks below hold in either case.
        c.Checked->SetChecked(true);
        EXPECT_TRUE(c.Checked->GetChecked());
        for (TCalcSwitch* other : c.Others)
            EXPECT_FALSE(other->GetChecked()) << other->Name().toStdString();
        // Slurries combine with any of them.
        EXPECT_TRUE(db->ODC_Slurries()->GetChecked());
        // Leaves the kind unchecked so that the next row does not inherit it.
        c.Checked->SetChecked(false);
    }
}

// A text search would fail here, since "Reihe B" no longer exists among the new entries. The
// position 1 is kept instead and now shows "Series B", but this applies only to a switch in the
// database state.
TEST_F(CMActValveDBRules, DatabaseChoicesKeepTheirPositionInTheNewLanguage) {
    Entries(db->VSeries(), {"Reihe A", "Reihe B"});
    db->VSeries()->SetSwitchStatus(1);
    db->VSeries()->SetInputState(isDataBase);
    Entries(db->ASeries(), {"Reihe A", "Reihe B"});
    db->ASeries()->SetSwitchStatus(1);
    db->ASeries()->SetInputState(isUser);
    // Takes effect at the first event of the switch during translation; until then the old entries
    // stay in place.
    db->Renames[db->VSeries()] = {"Series A", "Series B"};
    db->Renames[db->ASeries()] = {"Series A", "Series B"};
    Document->DoBeforeTranslate();
    Document->DoAfterTranslate();
    EXPECT_EQ(db->VSeries()->GetSwitchStatus(), 1);
    EXPECT_EQ(db->VSeries()->GetText(), QStringLiteral("Series B"));
    // An engineer's choice is not moved.
    EXPECT_NE(db->ASeries()->GetText(), QStringLiteral("Series B"));
}

// With the correction switched off, factors are 1 and gross equals net, including the mark that a
// value is approximated. The conditions are set all the same, to show that they are ignored.
TEST_F(CMActValveDB, WithoutCorrectionTheGrossTorquesAreTheNetOnes) {
    // A located valve whose row lacks the run torque to open.
    tActValveDescription* valve = db->SeatMaterial()->GetActValveDescription();
    valve->SetValveFound(true);
    // The first number is the pressure of the row, followed by the six torques in the order of
    // SetNetTorques; the undefined third number is the run torque to open.
    valve->TorquesList() = {{10, 100, NA(), 65, 75, 50, 100}};
    // Equal to the pressure of the only row.
    db->Vdp()->SetValue(10);
    // A precondition: if the gap were not filled by an approximation, the comparison of the marks
    // below would prove nothing.
    ASSERT_TRUE(db->RTOnet()->GetIsApproximated());
    // This condition would raise the torques by the factor 1.4 if the correction were on, as the
    // next test shows.
    db->ODC_NonCleanService()->SetChecked(true);
    db->t1Min()->SetValue(-200);
    db->UseODCCorrection()->SetChecked(false);
    for (TModifyParameter* f :
         {db->ODCF_LongStandStill(), db->ODCF_NonCleanService(), db->ODCF_NonLubricating(),
          db->ODCF_StickingService(), db->ODCF_Slurries(), db->ODCF_Lubricating(),
          db->ODCF_Chrystallizing(), db->ODCF_Temperature()}) {
        EXPECT_EQ(double(f->GetValue()), 1.0) << f->Name().toStdString();
        EXPECT_EQ(f->GetDetailLevel(), dlInvisible) << f->Name().toStdString();
    }
    const struct {
        TModifyParameter* Net;
        TModifyParameter* Gross;
        TOutputParameter* Factor;
    } rows[] = {{db->BTOnet(), db->BTO(), db->CF_BTO()}, {db->RTOnet(), db->RTO(), db->CF_RTO()},
                {db->ETOnet(), db->ETO(), db->CF_ETO()}, {db->BTCnet(), db->BTC(), db->CF_BTC()},
                {db->RTCnet(), db->RTC(), db->CF_RTC()}, {db->ETCnet(), db->ETC(), db->CF_ETC()}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Gross->Name().toStdString());
        EXPECT_EQ(double(r.Gross->GetValue()), double(r.Net->GetValue()));
        EXPECT_EQ(double(r.Factor->GetValue()), 1.0);
        // The mark must travel with the value: it is set for the run torque to open and not for
        // the break torque, which the row contains.
        EXPECT_EQ(r.Gross->GetIsApproximated(), r.Net->GetIsApproximated());
    }
    EXPECT_TRUE(db->RTO()->GetIsApproximated());
    EXPECT_FALSE(db->BTO()->GetIsApproximated());
    // The condition is still checked, but it counts as unused while the correction is off.
    EXPECT_FALSE(db->ODC_NonCleanService()->GetUtilized());
    EXPECT_FALSE(db->LongStandStillTime()->GetUtilized());
}

TEST_F(CMActValveDB, CorrectionRaisesTheNetTorques) {
    SetNetTorques(100, 40, 65, 75, 50, 100);
    db->UseODCCorrection()->SetChecked(true);
    db->ODC_NonCleanService()->SetChecked(true);
    EXPECT_TRUE(db->ODC_NonCleanService()->GetUtilized());
    // Non-clean service counts for every torque; its built-in factor is 1.4.
    EXPECT_NEAR(double(db->ODCF_NonCleanService()->GetValue()), 1.4, 1e-15);
    // A factor is shown while its condition holds; the one for slurries stays hidden because that
    // condition is not set.
    EXPECT_EQ(db->ODCF_NonCleanService()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(db->ODCF_Slurries()->GetDetailLevel(), dlInvisible);
    // No other condition is set, so the total factor equals the single one.
    EXPECT_NEAR(double(db->CF_BTO()->GetValue()), 1.4, 1e-15);
    EXPECT_NEAR(double(db->BTO()->GetValue()), 140, 1e-12);
    EXPECT_NEAR(double(db->RTC()->GetValue()), 70, 1e-12);
    // The break-away values are the gross torques.
    EXPECT_EQ(double(db->BTOba()->GetValue()), double(db->BTO()->GetValue()));
    EXPECT_EQ(double(db->ETOba()->GetValue()), double(db->ETO()->GetValue()));
    EXPECT_EQ(double(db->BTCba()->GetValue()), double(db->BTC()->GetValue()));
    EXPECT_EQ(double(db->ETCba()->GetValue()), double(db->ETC()->GetValue()));

    // A factor the engineer typed replaces the computed one.
    db->ODCF_NonCleanService()->ModifyValue(2);
    EXPECT_EQ(double(db->ODCF_NonCleanService()->GetValue()), 2);
    EXPECT_NEAR(double(db->CF_BTO()->GetValue()), 2, 1e-15);
    EXPECT_NEAR(double(db->BTO()->GetValue()), 200, 1e-12);
    // Once the condition goes, the typed factor goes with it.
    db->ODC_NonCleanService()->SetChecked(false);
    // Both the value and the modified mark have to go. If the mark stayed, the old 2 would block
    // the computed factor the next time the condition is set.
    EXPECT_EQ(double(db->ODCF_NonCleanService()->GetValue()), 1.0);
    EXPECT_FALSE(db->ODCF_NonCleanService()->GetModified());
    EXPECT_EQ(double(db->BTO()->GetValue()), 100);
}

// Both ends of the range are required before a factor is formed, so a maximum of 600 alone leaves
// it at 1 and hidden. Adding the minimum of 20 is what brings in the 1.3.
TEST_F(CMActValveDB, TemperatureFactorNeedsTheMinimumTemperature) {
    SetNetTorques(100, 40, 65, 75, 50, 100);
    db->UseODCCorrection()->SetChecked(true);
    // Above the upper threshold (500 °C) but without t1Min: no factor.
    db->t1Max()->SetValue(600);
    EXPECT_EQ(double(db->ODCF_Temperature()->GetValue()), 1.0);
    EXPECT_EQ(db->ODCF_Temperature()->GetDetailLevel(), dlInvisible);
    // With t1Min the larger factor of both ends counts.
    db->t1Min()->SetValue(20);
    EXPECT_NEAR(double(db->ODCF_Temperature()->GetValue()), 1.3, 1e-15);
    EXPECT_EQ(db->ODCF_Temperature()->GetDetailLevel(), dlHigh);
}

// For an electric drive the chosen fail-safe position is ignored and fsFC is passed to the
// correction, even when nothing is chosen. The pneumatic and hydraulic rows pass their choice
// through unchanged.
TEST_F(CMActValveDB, ElectricDriveIsCorrectedAsFailClose) {
    db->UseODCCorrection()->SetChecked(true);
    const struct {
        int Drive;
        int FailSafe;
        teFailSafe Fed;
    } cases[] = {{drElectric, fsFO, fsFC},
                 {drElectric, fsDARight, fsFC},
                 {drElectric, 0, fsFC},
                 {drPneumatic, fsFO, fsFO},
                 {drHydraulic, fsDALeft, fsDALeft}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Drive << "/" << c.FailSafe);
        db->DesDriveMedium()->SetSwitchStatus(c.Drive);
        db->FailSafe()->SetSwitchStatus(c.FailSafe);
        // Switches between 10 and 20 so that the torque really changes in each round and the
        // correction is fed again after the two choices above.
        db->BTOnet()->SetValue(db->BTOnet()->GetValue() == 10 ? 20 : 10);
        EXPECT_EQ(db->ODCF()->FailSafe(), c.Fed);
    }
}

// A detail switch is in use only while its style is chosen, and the valve design takes its text
// from the one in use. For a globe valve neither applies and the design is empty.
TEST_F(CMActValveDB, StyleChoicesInUse) {
    const struct {
        int ActuatorType;
        int ValveType;
        bool ScotchYoke;
        bool Butterfly;
        bool Ball;
    } cases[] = {{atScotchYoke, vtButterfly, true, true, false},
                 {atRackAndPinion, vtBall, false, false, true},
                 {atUndef, vtGlobe, false, false, false}};
    // Both details are chosen beforehand and stay set throughout, so the rows differ only in which
    // of them is in use.
    db->ButterflyDetails()->SetSwitchStatus(3);
    db->BallDetails()->SetSwitchStatus(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ActuatorType << "/" << c.ValveType);
        db->AType()->SetSwitchStatus(c.ActuatorType);
        db->VType()->SetSwitchStatus(c.ValveType);
        EXPECT_EQ(db->ScotchYokeType()->GetUtilized(), c.ScotchYoke);
        EXPECT_EQ(db->ButterflyDetails()->GetUtilized(), c.Butterfly);
        EXPECT_EQ(db->BallDetails()->GetUtilized(), c.Ball);
        const QString design = c.Butterfly ? db->ButterflyDetails()->GetText()
                               : c.Ball    ? db->BallDetails()->GetText()
                                           : QString();
        EXPECT_EQ(db->VDesign()->GetText(), design);
    }
    // The last row was a globe valve, so this shows that going out of use does not erase the
    // choice made at the start.
    EXPECT_EQ(db->ButterflyDetails()->GetText(), QStringLiteral("Exzentrisch"));
}

} // namespace
