// Copying a valve record document and a control-valve document back into a
// valve description: what keeps the user's edits in the valve editor.
#include "windows/controlvalves/fEditValve.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modulebase/CDSValves.h"
#include "modulebase/UDBControlValveInterface.h"
#include "tests/modules/controlvalves/ValveRecordFixture.h"
#include "tests/windows/controlvalves/CVWindowTestWindow.h"

#include <functional>

using MathUtil::IsNA;

namespace {

// Checks RefreshValveDescription, which copies what a document holds into a tValveDescription. The
// fixture makes a fresh record document for each test; a test sets items in it, takes a copy and
// compares the copy's fields with what was entered. A description does not follow its document, so
// a new copy is taken after each change. The last test goes without the fixture and copies from
// the document of a control-valve window instead.
class EditValveCopy : public TValveRecordTest {
protected:
    void SetUp() override {
        TValveRecordTest::SetUp();
        Record = NewDocument();
        m = Record->GetMainCalcModuleaValve();
    }
    TCalcParameter* Param(const char* Name) const {
        return qobject_cast<TCalcParameter*>(Record->CalcItemByName(QLatin1String(Name)));
    }
    TCustomCalcMultiSwitch* List(const char* Name) const {
        return qobject_cast<TCustomCalcMultiSwitch*>(Record->CalcItemByName(QLatin1String(Name)));
    }
    // Starts from a new description each time, so a field the refresh leaves alone shows its
    // default and not a value from an earlier copy.
    std::unique_ptr<tValveDescription> Copy() const {
        auto d = std::make_unique<tValveDescription>();
        TFormEditValve::RefreshValveDescription(*d, *Record);
        return d;
    }

    std::unique_ptr<TSCMaValve> Record;
    // Belongs to Record and is valid only as long as Record lives.
    TMCMaValve* m = nullptr;
};

} // namespace

TEST_F(EditValveCopy, EveryValueOfTheRecordReachesItsField) {
    using Get = std::function<Extended(const tValveDescription&)>;
    // No value occurs twice, so two fields that were swapped in the copy cannot pass. Item and
    // getter names do not always match: fd_75, for one, is read back through GetFd100.
    const struct {
        const char* Item;
        Extended Value;
        Get Field;
    } cases[] = {
        {"Stroke", 30, &tValveDescription::GetStroke},
        {"Strut", 12, &tValveDescription::GetStrut},
        {"Seat", 40, &tValveDescription::GetSeat},
        {"uMaxNoCav", 7, &tValveDescription::GetuMaxNoCav},
        {"uMaxCav", 2.5L, &tValveDescription::GetuMaxCav},
        {"uMaxPartCav", 4.5L, &tValveDescription::GetuMaxPartCav},
        {"uMaxFlashing", 50, &tValveDescription::GetuMaxFlashing},
        {"phi0", 2, &tValveDescription::Getphi0},
        {"tMinValve", 250, &tValveDescription::GettMinValve},
        {"tMaxValve", 600, &tValveDescription::GettMaxValve},
        {"pMaxValve", 4000000, &tValveDescription::GetpMaxValve},
        {"dh", 3, &tValveDescription::Getdh},
        {"FL2n", 0.8L, &tValveDescription::GetFL2n},
        {"Lch", 9, &tValveDescription::GetLch},
        {"ValveXmax", 0.9L, &tValveDescription::GetValveXmax},
        {"ValveXmin", 0.1L, &tValveDescription::GetValveXmin},
        {"ValveDpmax", 2000000, &tValveDescription::GetValveDpMax},
        {"df", 20, &tValveDescription::Getdf},
        {"dk", 35, &tValveDescription::Getdk},
        {"Shaft", 16, &tValveDescription::GetShaft},
        {"SeatSupport", 5, &tValveDescription::GetSeatSupport},
        {"kvs", 25, &tValveDescription::Getkvs},
        {"kv100m", 24, &tValveDescription::Getkv100m},
        {"Cvs", 29, &tValveDescription::GetCvs},
        {"DeadAngle", 10, &tValveDescription::GetDeadAngle},
        {"dLaCoLiq", -5, &tValveDescription::GetDlaLiq},
        {"dLaCoGas", -7, &tValveDescription::GetDlaGas},
        {"fl2_75", 0.81L, &tValveDescription::GetFlSquare75},
        {"zy_75", 0.41L, &tValveDescription::GetZy75},
        {"xt_75", 0.72L, &tValveDescription::GetXt75},
        {"fd_75", 0.46L, &tValveDescription::GetFd100},
        {"kc_75", 0.65L, &tValveDescription::GetKc75},
    };
    // All values are set before the one copy is taken, so the check also notices a later entry
    // that disturbs an earlier one.
    for (const auto& c : cases) {
        TCalcParameter* p = Param(c.Item);
        ASSERT_NE(p, nullptr) << c.Item;
        p->SetValue(c.Value);
    }
    const auto copy = Copy();
    const tValveDescription& d = *copy;
    for (const auto& c : cases)
        EXPECT_NEAR(static_cast<double>(c.Field(d)), static_cast<double>(c.Value), 1e-9) << c.Item;
    // The table enters kv100m as 24 but no Cv100m, and the copy does not derive the one from the
    // other.
    EXPECT_TRUE(IsNA(d.GetCv100m()));
}

TEST_F(EditValveCopy, SizesRatingsAndTextsAreTakenAsShown) {
    // One nominal size feeds three fields: DN 80 must come back as the DN text, as 3 inches in the
    // ANSI text and as the number 80.
    m->DNV()->SetText(QStringLiteral("DN 80"));
    m->DNBody()->SetText(QStringLiteral("DN 100"));
    m->DNInlet()->SetText(QStringLiteral("DN 50"));
    m->LineValveSize()->SetChecked(true);
    m->PN()->SetText(QStringLiteral("PN 40"));
    m->PNclass()->SetText(QStringLiteral("Class 300"));
    m->MinPN()->SetText(QStringLiteral("PN 16"));
    m->SndDn()->SetText(QStringLiteral("65"));
    m->ModelCode()->SetText(QStringLiteral("G10-80"));
    m->GUID()->SetText(QStringLiteral("{1}"));
    m->Ref1()->SetText(QStringLiteral("R1"));
    auto copy = Copy();
    tValveDescription* d = copy.get();
    EXPECT_EQ(d->GetDNText(), QStringLiteral("DN 80"));
    EXPECT_EQ(d->GetANSIText(), QStringLiteral("3\""));
    EXPECT_DOUBLE_EQ(static_cast<double>(d->GetDN()), 80.0);
    // A line-size valve has the outlet's size at the inlet, whatever the inlet says.
    EXPECT_EQ(d->GetDNInletText(), QStringLiteral("DN 80"));
    EXPECT_EQ(d->GetANSIInletText(), QStringLiteral("3\""));
    EXPECT_DOUBLE_EQ(static_cast<double>(d->GetDNInlet()), 80.0);
    EXPECT_EQ(d->GetDNBodyText(), QStringLiteral("DN 100"));
    EXPECT_EQ(d->GetANSIBodyText(), QStringLiteral("4\""));
    EXPECT_DOUBLE_EQ(static_cast<double>(d->GetDNBody()), 100.0);
    EXPECT_EQ(d->GetPNText(), QStringLiteral("PN 40"));
    EXPECT_EQ(d->GetPNClassText(), QStringLiteral("Class 300"));
    EXPECT_EQ(d->GetMinPNText(), QStringLiteral("PN 16"));
    EXPECT_EQ(d->GetSndDN(), QStringLiteral("65"));
    EXPECT_EQ(d->GetModelCode(), QStringLiteral("G10-80"));
    EXPECT_EQ(d->GetGUID(), QStringLiteral("{1}"));
    EXPECT_EQ(d->GetRef1(), QStringLiteral("R1"));

    // With the switch off the inlet's own entry counts: DN 50 gives 2 inches and 50, where the
    // line-size copy above gave DN 80.
    m->LineValveSize()->SetChecked(false);
    m->DNInlet()->SetText(QStringLiteral("DN 50"));
    copy = Copy();
    // The assignment above destroyed the first description, so the plain pointer has to be fetched
    // again.
    d = copy.get();
    EXPECT_EQ(d->GetDNInletText(), QStringLiteral("DN 50"));
    EXPECT_EQ(d->GetANSIInletText(), QStringLiteral("2\""));
    EXPECT_DOUBLE_EQ(static_cast<double>(d->GetDNInlet()), 50.0);
}

TEST_F(EditValveCopy, SwitchesCountsAndMakerFlag) {
    m->ValveType()->SetSwitchStatus(vtRotary);
    m->RotaryType()->SetSwitchStatus(1);
    m->CharacteristicType()->SetSwitchStatus(ctLinear);
    m->Bellows()->SetChecked(true);
    // This switch picks which of two values is copied: status 1 takes An and leaves Cn unknown
    // although 3 is entered, status 0 does the reverse.
    m->KvnorAn()->SetSwitchStatus(1);
    m->An()->SetValue(0.5L);
    m->Cn()->SetValue(3);
    m->n0()->SetValue(12);
    auto copy = Copy();
    tValveDescription* d = copy.get();
    EXPECT_EQ(d->GetValveTrim(), tValveDescription::GetValveTypedetails(vtRotary, 1));
    // Zero stands for no trim. Without this check the comparison above would also hold if both
    // sides were 0.
    EXPECT_NE(d->GetValveTrim(), 0);
    EXPECT_EQ(d->GetCharacteristicType(), ctLinear);
    EXPECT_TRUE(d->Bellows);
    EXPECT_FALSE(d->BalancedTrim);
    EXPECT_DOUBLE_EQ(static_cast<double>(d->GetAn()), 0.5);
    EXPECT_TRUE(IsNA(d->GetCn()));
    EXPECT_EQ(d->Getn0(), 12);
    // No stage count typed: not known.
    EXPECT_EQ(d->GetnSt(), -1);
    EXPECT_EQ(d->GetKelvoFlag(), u'U');

    // Only the switches and the maker flag change here; 0.5 and 3 remain entered in the document.
    // The second copy therefore shows that the choice comes from the switch and not from an empty
    // field.
    m->KvnorAn()->SetSwitchStatus(0);
    m->ValveType()->SetSwitchStatus(vtOther);
    Record->SetParKelvo(true);
    copy = Copy();
    d = copy.get();
    EXPECT_TRUE(IsNA(d->GetAn()));
    EXPECT_DOUBLE_EQ(static_cast<double>(d->GetCn()), 3.0);
    // A type without a trim list has no trim.
    EXPECT_EQ(d->GetValveTrim(), 0);
    EXPECT_EQ(d->GetKelvoFlag(), u'F');
}

TEST_F(EditValveCopy, ASoundExponentEqualToTheTypicalOneIsNotStored) {
    // Type and kvs come first, because the typical values are looked up with them and with the
    // trim and flow direction that the probe copy yields.
    m->ValveType()->SetSwitchStatus(vtGlobe);
    m->kvs()->SetValue(25);
    const auto probe = Copy();
    tTypicalSoundValues typical{};
    // The lookup takes the valve type and the flow direction one higher than the document and the
    // description hold them, hence the two additions. 25 is the kvs entered above.
    TStandardValveData::GetTypicalValues7(vtGlobe + 1, probe->GetValveTrim(), probe->InwardFlow + 1,
                                          25, typical);
    // Without a known typical value, an unknown field in the copy would prove nothing.
    ASSERT_FALSE(IsNA(typical.f1));
    m->f1()->SetValue(typical.f1);
    // The one exponent that differs from its typical value, by 0.25. It alone must be stored,
    // while the three equal ones come back as not known.
    m->f2()->SetValue(typical.f2 + 0.25L);
    m->g1()->SetValue(typical.g1);
    m->g2()->SetValue(typical.g2);
    const auto copy = Copy();
    const tValveDescription& d = *copy;
    EXPECT_TRUE(IsNA(d.GetInterceptLiq()));
    EXPECT_DOUBLE_EQ(static_cast<double>(d.GetInclinationLiq()),
                     static_cast<double>(typical.f2 + 0.25L));
    EXPECT_TRUE(IsNA(d.GetInterceptGas()));
    EXPECT_TRUE(IsNA(d.GetInclinationGas()));
}

TEST_F(EditValveCopy, ACountWithoutTextIsNotKnown) {
    // Typed, emptied again, and never typed: only a whole number counts.
    m->n0()->SetValue(8);
    m->nSt()->SetValue(3);
    EXPECT_EQ(Copy()->Getn0(), 8);
    EXPECT_EQ(Copy()->GetnSt(), 3);
    // Emptying n0 turns 8 into -1, the mark for a count that is not known, and must leave the 3 of
    // nSt alone.
    m->n0()->SetText(QString());
    ASSERT_TRUE(m->n0()->GetText().trimmed().isEmpty());
    EXPECT_EQ(Copy()->Getn0(), -1);
    EXPECT_EQ(Copy()->GetnSt(), 3);
}

TEST(EditValveCopyDocument, TheDocumentGivesItsStandardSizesFlowAndSoundValue) {
    TCVTestWindow window;
    TCustomSCM3ControlValves* doc = window.Document;
    const auto item = [doc](const char* Name) {
        // The check is an EXPECT because the ASSERT macros return without a value, which a lambda
        // that returns a pointer does not allow. The ASSERT on the four casts below stops the test
        // instead.
        TCalcItem* i = doc->CalcItemByName(QLatin1String(Name));
        EXPECT_NE(i, nullptr) << Name;
        return i;
    };
    auto* pipeClass = qobject_cast<TPipeClassSwitch*>(item("PipeClass"));
    auto* kvs = qobject_cast<TCalcParameter*>(item("kvs"));
    auto* phase = qobject_cast<TCustomCalcMultiSwitch*>(item("Phase"));
    auto* dLaCo = qobject_cast<TCalcParameter*>(item("dLaCo"));
    ASSERT_TRUE(pipeClass && kvs && phase && dLaCo);

    // The three rows vary standard, kvs unit and phase together. Only pcANSI gives standard id 2,
    // the other two give 1. Unit 0 fills kvs and leaves Cvs unknown, unit 1 the reverse.
    const struct {
        tPipeClass Standard;
        int32_t KvsUnit;
        TEPhase Phase;
    } cases[] = {{pcDIN, 0, phLiquid}, {pcANSI, 1, phGas}, {pcEN1092, 0, phMixPhaseG}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Standard));
        pipeClass->SetStandardId(c.Standard);
        // The unit is chosen before the value, so 40 counts as entered in that unit.
        kvs->SetCalcUnitNo(c.KvsUnit);
        kvs->SetValue(40);
        phase->SetSwitchStatus(c.Phase);
        dLaCo->SetValue(-4);
        tValveDescription d;
        // Put in beforehand to show that the refresh clears it: the document supplies no dead
        // angle, and the field must end as not known rather than keep 5.
        d.SetDeadAngle(5);
        TFormEditValve::RefreshValveDescription(d, *doc);
        const bool ansi = c.Standard == pcANSI;
        EXPECT_EQ(d.GetStandardId(), ansi ? 2 : 1);
        // The expected size is read from the document after the standard was set, since the list
        // depends on it. It belongs in one of the two texts, and the other stays empty.
        const QString size = doc->CalcItemByName(QStringLiteral("ListDN"))->GetDisplayText();
        EXPECT_EQ(d.GetANSIText(), ansi ? size : QString());
        EXPECT_EQ(d.GetDNText(), ansi ? QString() : size);
        EXPECT_EQ(IsNA(d.Getkvs()), c.KvsUnit != 0);
        EXPECT_EQ(IsNA(d.GetCvs()), c.KvsUnit == 0);
        // The number is taken as entered in either unit: 40 arrives as 40 in all three rows.
        EXPECT_DOUBLE_EQ(static_cast<double>(d.Getkv100m()), 40.0);
        EXPECT_TRUE(IsNA(d.GetDeadAngle()));
        // Only phGas fills the gas value. The mixed phase phMixPhaseG is treated like the liquid
        // and fills the liquid value.
        const bool gas = c.Phase == phGas;
        EXPECT_EQ(IsNA(d.GetDlaGas()), !gas);
        EXPECT_EQ(IsNA(d.GetDlaLiq()), gas);
        EXPECT_EQ(d.GetValveType(), item("ValveType")->GetDisplayText());
    }
}
