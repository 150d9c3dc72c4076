// The valve database module's choice of manufacturer, series and valve, the
// valve kept from a stored calculation, the lists of the pipe class, the
// release of the valve's values and the language change.
#include "modulebase/CMValveDataBase.h"

#include "base/declarations/MathUtil.h"
#include "core/windows/dmMessages.h"
#include "tests/modulebase/ModuleTestSupport.h"
#include "tests/modulebase/ValveDatabaseFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMValveDataBaseSelectionTest {

using MathUtil::IsAvail;

namespace {

QStringList Values(const TCustomCalcMultiSwitch* Switch) {
    QStringList values;
    const TStringList* list = Switch->GetValueList();
    for (int i = 0; i < list->Count(); ++i)
        values << list->Strings(i);
    return values;
}

// What a user enters into an item.
void Enter(TCalcItem* Item, const QString& Text) {
    Item->SetValuesParallel(Text, isUser);
}

using ValveSelection = ValveDatabase;

TEST_F(ValveSelection, ManufacturerSeriesAndValveAreChosenByTextInAnyCase) {
    TOpenValveDocument d;
    TCMValveDatabase* m = d.M();
    EXPECT_EQ(Values(m->VManufacturer()),
              QStringList({QStringLiteral("Alpha Armaturen"), QStringLiteral("Beta Valves")}));
    m->VManufacturer()->SetText(QStringLiteral("alpha ARMATUREN"));
    EXPECT_EQ(m->ManufacturerKey(), 1);
    EXPECT_EQ(m->VManufacturer()->GetInputState(), isDataBase);
    EXPECT_EQ(Values(m->VSeries()),
              QStringList({QStringLiteral("Hubventil"), QStringLiteral("Lochkegel")}));
    m->VSeries()->SetText(QStringLiteral("HUBVENTIL"));
    EXPECT_EQ(m->SeriesKey(), 10);
    EXPECT_EQ(m->VSeries()->GetInputState(), isDataBase);
    EXPECT_TRUE(m->VSeries()->GetStringListComments()->Text().contains(
        db->LanguageNo() == 2 ? QStringLiteral("Durchgangsventil")
                              : QStringLiteral("Globe valve")));
    // By size, then Kvs: DN 50 with Kvs 16 and 25, then DN 80.
    const QStringList captions{Caption(103), Caption(101), Caption(102)};
    EXPECT_EQ(Values(m->AllValves()), captions);
    EXPECT_EQ(Values(m->OnlyFittingValves()), captions);
    EXPECT_FALSE(m->ValveFromDatabase()->GetChecked());

    const int resets = d.Doc.Resets;
    m->AllValves()->SetText(Caption(101).toLower());
    EXPECT_EQ(m->ValvesKey(), 101);
    EXPECT_TRUE(m->ValveFromDatabase()->GetChecked());
    EXPECT_TRUE(m->ValveDescription()->GetValveFound());
    EXPECT_EQ(d.Doc.Resets, resets + 1);
    EXPECT_EQ(m->kvs()->GetValue(), 25);
    EXPECT_EQ(m->kvs()->GetInputState(), isDataBase);
    // Another valve of the series: one more lookup.
    m->AllValves()->SetText(Caption(102));
    EXPECT_EQ(m->ValvesKey(), 102);
    EXPECT_EQ(d.Doc.Resets, resets + 2);
    EXPECT_EQ(m->kvs()->GetValue(), 63);

    // The other maker has no series of that name: the text is cleared.
    m->VManufacturer()->SetText(QStringLiteral("Beta Valves"));
    EXPECT_EQ(m->ManufacturerKey(), 2);
    EXPECT_EQ(Values(m->VSeries()), QStringList({QStringLiteral("Klappe")}));
    EXPECT_TRUE(m->VSeries()->GetText().isEmpty());
    // An unknown maker: entered, no keys, no database valve.
    m->VManufacturer()->SetText(QStringLiteral("Gamma"));
    EXPECT_EQ(m->VManufacturer()->GetInputState(), isUser);
    EXPECT_EQ(m->ManufacturerKey(), -1);
    EXPECT_FALSE(m->ValveFromDatabase()->GetChecked());
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(ValveSelection, ADocumentWithAValveTheDatabaseNoLongerHoldsKeepsItsValve) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("valve.FVT"));
    QString valveName;
    {
        TOpenValveDocument d;
        TCMValveDatabase* m = d.M();
        Choose(m, "Alpha Armaturen", "Hubventil", Caption(101));
        ASSERT_TRUE(m->ValveFromDatabase()->GetChecked());
        valveName = m->AllValves()->GetText();
        ASSERT_TRUE(d.Doc.SaveToFile(file, true));
    }
    DeleteValve(101);
    const auto reopen = [&](TOpenValveDocument& d) {
        ASSERT_TRUE(d.Doc.ReadFromFile(file, true));
        TCMValveDatabase* m = d.M();
        EXPECT_EQ(m->VManufacturer()->GetText(), QStringLiteral("Alpha Armaturen"));
        EXPECT_EQ(m->VSeries()->GetText(), QStringLiteral("Hubventil"));
        EXPECT_EQ(m->AllValves()->GetText(), valveName);
    };
    {
        TOpenValveDocument d;
        reopen(d);
        TCMValveDatabase* m = d.M();
        EXPECT_TRUE(Boxes.isEmpty());
        EXPECT_TRUE(m->ValveFromFQ4Database()->GetChecked());
        EXPECT_TRUE(m->ValveFromDatabase()->GetChecked());
        EXPECT_EQ(m->ValvesKey(), -2);
        EXPECT_TRUE(d.Doc.UseStoredValveData());
        // The valve's values, as the file keeps them.
        EXPECT_EQ(m->kvs()->GetValue(), 25);
        EXPECT_EQ(double(m->fl2_75()->GetValue()), 0.8);
        EXPECT_EQ(double(m->xt_75()->GetValue()), 0.7);
        EXPECT_EQ(m->Seat()->GetValue(), 40);
        EXPECT_EQ(m->DNV()->GetValue(), 50);
        EXPECT_EQ(m->PNV()->GetValue(), 41);
        EXPECT_EQ(m->ModelCode()->GetText(), QStringLiteral("AX-50"));
    }
    // Read into a document that holds a valve of another series: the same.
    {
        TOpenValveDocument d;
        Choose(d.M(), "Alpha Armaturen", "Lochkegel", Caption(111));
        ASSERT_EQ(d.M()->ValvesKey(), 111);
        reopen(d);
        EXPECT_TRUE(d.M()->ValveFromFQ4Database()->GetChecked());
        EXPECT_TRUE(d.M()->ValveFromDatabase()->GetChecked());
        EXPECT_EQ(d.M()->ValvesKey(), -2);
        EXPECT_EQ(double(d.M()->fl2_75()->GetValue()), 0.8);
    }
    // Asked and answered no: the values are the user's to enter.
    CMValveDataBase::cNoDialogIfValveNotFound = false;
    Answer = mrNo;
    {
        TOpenValveDocument d;
        reopen(d);
        CMValveDataBase::cNoDialogIfValveNotFound = true;
        TCMValveDatabase* m = d.M();
        ASSERT_FALSE(Boxes.isEmpty());
        EXPECT_TRUE(Boxes.front().contains(QStringLiteral("Alpha Armaturen")));
        EXPECT_TRUE(Boxes.front().contains(valveName));
        EXPECT_FALSE(m->ValveFromFQ4Database()->GetChecked());
        EXPECT_FALSE(m->ValveFromDatabase()->GetChecked());
        EXPECT_EQ(m->ValvesKey(), -1);
        EXPECT_FALSE(d.Doc.UseStoredValveData());
        EXPECT_NE(m->kvs()->GetInputState(), isDataBase);
    }
    CMValveDataBase::cNoDialogIfValveNotFound = true;
}

TEST_F(ValveSelection, ThePipeClassChoosesTheNamesOfSizesAndRatings) {
    TOpenValveDocument d;
    TCMValveDatabase* m = d.M();
    m->PipeClass()->SetStandardId(pcDIN);
    EXPECT_EQ(m->PipeClassKey(), 1);
    EXPECT_EQ(Values(m->ListDN()),
              QStringList({QString(), QStringLiteral("DN 50"), QStringLiteral("DN 80"),
                           QStringLiteral("DN 100")}));
    EXPECT_EQ(Values(m->ListPN()), QStringList({QStringLiteral(" "), QStringLiteral("PN 10"),
                                                QStringLiteral("PN 16"), QStringLiteral("PN 25"),
                                                QStringLiteral("PN 40"), QStringLiteral("PN 63")}));
    EXPECT_EQ(m->DNV()->GetCalcUnitNo(), 0);
    m->ListDN()->SetText(QStringLiteral("DN 80"));
    EXPECT_EQ(m->DNV()->GetValue(), 80);

    m->PipeClass()->SetStandardId(pcANSI);
    EXPECT_EQ(m->PipeClassKey(), 2);
    const QStringList ansi{QString(), QStringLiteral("2\""), QStringLiteral("3\""),
                           QStringLiteral("4\"")};
    EXPECT_EQ(Values(m->ListDN()), ansi);
    EXPECT_EQ(Values(m->ListDN1()), ansi);
    EXPECT_EQ(Values(m->ListDNBody()), ansi);
    EXPECT_EQ(Values(m->ListPN()), QStringList({QStringLiteral(" "), QStringLiteral("Class 150"),
                                                QStringLiteral("Class 300")}));
    for (TModifyParameter* p : {m->DNV(), m->DNV1(), m->DNVBody()})
        EXPECT_EQ(p->GetCalcUnitNo(), 1);
    // The chosen size in the other system's name.
    EXPECT_EQ(m->ListDN()->GetText(), QStringLiteral("3\""));
    m->ListPN()->SetText(QStringLiteral("Class 150"));
    EXPECT_EQ(m->PNV()->GetValue(), 21);
    // A pipe class of the user's is located by its name and takes its standard.
    m->PipeClass()->SetText(QStringLiteral("Werksnorm"));
    EXPECT_EQ(m->PipeClass()->GetInputState(), isUser);
    EXPECT_EQ(m->PipeClassKey(), 0);
}

TEST_F(ValveSelection, AChosenRatingOutsideTheValvesRatingsIsReported) {
    TOpenValveDocument d;
    TCMValveDatabase* m = d.M();
    m->PipeClass()->SetStandardId(pcEN1092);
    Choose(m, "Alpha Armaturen", "Hubventil", Caption(101));
    ASSERT_TRUE(m->ValveFromDatabase()->GetChecked());
    // PN 40 with PN 16 as its least.
    EXPECT_EQ(m->ListPN()->GetText(), QStringLiteral("PN 40"));
    EXPECT_EQ(m->PNV()->GetValue(), 41);
    m->ValveCanBeModified()->SetChecked(true);
    const struct {
        const char* Rating;
        bool Reported;
    } cases[] = {{"PN 63", true}, {"PN 10", true}, {"PN 25", false}, {"PN 16", false}};
    for (const auto& c : cases) {
        Enter(m->ListPN(), QString::fromLatin1(c.Rating));
        ASSERT_TRUE(m->ListPN()->GetModified()) << c.Rating;
        EXPECT_EQ(HasMessage(d.Container, m->ListPN(), 118), c.Reported) << c.Rating;
    }
    EXPECT_EQ(m->PNV()->GetValue(), 17);
}

TEST_F(ValveSelection, ADatabaseValveIsReleasedOnlyWhileItMayBeModified) {
    TOpenValveDocument d;
    TCMValveDatabase* m = d.M();
    Choose(m, "Alpha Armaturen", "Hubventil", Caption(101));
    ASSERT_TRUE(m->ValveFromDatabase()->GetChecked());
    TCalcItem* const released[] = {m->kvs(),  m->fl2_75(), m->ValveType(), m->CharacteristicType(),
                                   m->Seat(), m->PNV(),    m->fl2Func(),   m->ReferenceUnit(),
                                   m->phi0(), m->uMaxCav()};
    for (TCalcItem* item : released)
        EXPECT_FALSE(item->GetCanBeModified()) << item->Name().toStdString();
    EXPECT_FALSE(HasMessage(d.Container, m->ValveCanBeModified(), 970));
    EXPECT_EQ(m->ValveCanBeModified()->GetDetailLevel(), dlHigh);

    m->ValveCanBeModified()->SetChecked(true);
    for (TCalcItem* item : released)
        EXPECT_TRUE(item->GetCanBeModified()) << item->Name().toStdString();
    EXPECT_TRUE(HasMessage(d.Container, m->ValveCanBeModified(), 970));
    EXPECT_EQ(m->ValveCanBeModified()->GetDetailLevel(), dlLow);
    m->kvs()->SetValuesParallel(30, isUser, 0, false);
    m->Seat()->SetValuesParallel(45, isUser, 0, false);
    ASSERT_TRUE(m->kvs()->GetModified());
    EXPECT_EQ(m->kvs()->GetValue(), 30);

    // Locked again: the marks go and the valve's values come back.
    m->ValveCanBeModified()->SetChecked(false);
    for (TCalcItem* item : released) {
        EXPECT_FALSE(item->GetCanBeModified()) << item->Name().toStdString();
        EXPECT_FALSE(item->GetModified()) << item->Name().toStdString();
    }
    EXPECT_EQ(m->kvs()->GetValue(), 25);
    EXPECT_EQ(m->Seat()->GetValue(), 40);
    EXPECT_FALSE(HasMessage(d.Container, m->ValveCanBeModified(), 970));
}

TEST_F(ValveSelection, ASeriesForLiquidsWithAGasPhaseIsReportedUnlessItFlashes) {
    TOpenValveDocument d;
    TCMValveDatabase* m = d.M();
    Choose(m, "Alpha Armaturen", "Hubventil", Caption(101));
    m->Phase()->SetSwitchStatus(phLiquid);
    EXPECT_EQ(CountMessages(d.Container, 1144), 0);
    m->Phase()->SetSwitchStatus(phGas);
    const TCalcMessage* message = MessageOf(d.Container, 1144);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetCalcItems(), (std::vector<TCalcItem*>{m->VSeries(), m->Phase()}));
    const TMessageRecord* record = dmMessages::DataModuleMessages()->Locate(1144);
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(message->GetMessageText().isEmpty());
    m->Flashing()->SetChecked(true);
    EXPECT_EQ(CountMessages(d.Container, 1144), 0);
    // A series for gases with a liquid.
    m->Flashing()->SetChecked(false);
    m->Phase()->SetSwitchStatus(phLiquid);
    m->VSeries()->SetText(QStringLiteral("Lochkegel"));
    m->AllValves()->SetText(Caption(111));
    ASSERT_TRUE(m->ValveFromDatabase()->GetChecked());
    EXPECT_EQ(CountMessages(d.Container, 1144), 1);
}

TEST_F(ValveSelection, ALanguageChangeKeepsTheChosenValve) {
    TOpenValveDocument d;
    TCMValveDatabase* m = d.M();
    Choose(m, "Alpha Armaturen", "Hubventil", Caption(101));
    ASSERT_TRUE(m->ValveFromDatabase()->GetChecked());
    ASSERT_EQ(m->AllValves()->GetText(), Caption(101));
    const int valveType = m->ValveType()->GetSwitchStatus();
    const QString valveTypeText = m->ValveType()->GetText();
    const QString fitting = m->OnlyFittingValves()->GetText();
    d.Doc.DoBeforeTranslate();
    d.Doc.DoAfterTranslate();
    EXPECT_EQ(m->VManufacturer()->GetText(), QStringLiteral("Alpha Armaturen"));
    EXPECT_EQ(m->VSeries()->GetText(), QStringLiteral("Hubventil"));
    EXPECT_EQ(m->OnlyFittingValves()->GetText(), fitting);
    EXPECT_EQ(m->ValveType()->GetSwitchStatus(), valveType);
    EXPECT_EQ(m->ValveType()->GetText(), valveTypeText);
    EXPECT_TRUE(m->ValveFromDatabase()->GetChecked());
    EXPECT_TRUE(m->ValveDescription()->GetValveFound());
    EXPECT_EQ(m->kvs()->GetValue(), 25);
    EXPECT_TRUE(Boxes.isEmpty());
}

} // namespace

} // namespace CMValveDataBaseSelectionTest
