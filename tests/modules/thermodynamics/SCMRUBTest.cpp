// The thermodynamics document with its main and step module: identity and
// creation by kind, a new document, the input pairs, water from the own
// library, graphics mode, a substance without engine, the messages of the
// main module and a saved file read back.
#include "ThermodynamicsFixture.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcTypes.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/substances/uRUBCurves.h"

#include "core/framework/CompCalcLinkDecl.h"
#include "core/substances/dmAGA.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>

using MathUtil::IsAvail;
using MathUtil::IsNA;

namespace {

QStringList Values(TCustomCalcMultiSwitch* Switch) {
    QStringList values;
    for (int i = 0; i < Switch->GetValueCount(); ++i)
        values << Switch->GetValueList()->Strings(i);
    return values;
}

} // namespace

TEST(SCMRUB, NamesItsModuleAndIsCreatedByItsKind) {
    TSCMRUB doc;
    EXPECT_EQ(doc.GetModuleId(), u"Thermodynamic");
    EXPECT_EQ(doc.FileExtension(), u"FRB");
    EXPECT_EQ(doc.Fq4FileName(), u"n.a.");
    EXPECT_EQ(doc.HelpFileName(), u"Thermodynamik.chm");
    const TClassInfo* info = CalcTypes::CalcSCM(ckRUB);
    ASSERT_NE(info, nullptr);
    std::unique_ptr<QObject> created(info->Create());
    EXPECT_NE(qobject_cast<TSCMRUB*>(created.get()), nullptr);
    // Nothing provides the water variant of the kind table.
    EXPECT_EQ(CalcTypes::CalcSCM(ckRUBWater), nullptr);
    EXPECT_EQ(doc.CMRUB1()->objectName(), u"FCMRUB1");
    EXPECT_EQ(doc.MCMRUB1()->objectName(), u"FMCMRUB1");
}

TEST_F(ThermodynamicsTest, ANewDocumentTakesTemperatureAndPressureOfTheMultiFluidLibrary) {
    EXPECT_EQ(M()->Input1()->GetSwitchStatus(), inT);
    EXPECT_EQ(M()->Input2()->GetSwitchStatus(), 0);
    EXPECT_EQ(M()->Input2()->GetText(), u"Druck");
    EXPECT_EQ(M()->SubstanceType()->GetSwitchStatus(), stRUBochum);
    for (Extended v : {Doc->UpperBound(), Doc->LowerBound(), Doc->Step()})
        EXPECT_TRUE(IsNA(v));
    // The published names of TsRho, Tt and pc.
    EXPECT_EQ(Doc->property("tsRho").value<QObject*>(), M()->TsRho());
    EXPECT_EQ(Doc->property("tt").value<QObject*>(), M()->Tt());
    EXPECT_EQ(Doc->property("Pc").value<QObject*>(), M()->pc());
    for (const char* name : {"DoCalcTZ", "rhoVp", "MrhoVp"}) {
        EXPECT_FALSE(M()->HasCalcItem(QString::fromLatin1(name))) << name;
        EXPECT_TRUE(S()->HasCalcItem(QString::fromLatin1(name))) << name;
    }
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             M()->tc(),    M()->Tt(),    M()->pc(),     M()->M(),    M()->rhoc(), M()->hmax(),
             M()->MRhoC(), M()->Mdpdd(), M()->Mdddt(),  M()->dpdt(), M()->dpdd(), M()->dddt(),
             M()->Z(),     M()->f(),     M()->g(),      M()->u(),    M()->fug(),  M()->ny(),
             M()->MF(),    M()->MG(),    M()->MU(),     M()->BVir(), M()->CVir(), M()->Mb(),
             M()->Mc(),    M()->CasNo(), M()->Formula()})
        EXPECT_EQ(item->GetDetailLevel(), dlHigh) << item->Name().toStdString();
    EXPECT_EQ(M()->T()->GetShortCaption(), u"t");
    EXPECT_EQ(M()->Mrho()->GetShortCaption(), M()->Rho()->GetShortCaption());
}

TEST_F(ThermodynamicsTest, TheSecondInputOffersTheKindsAllowedWithTheFirst) {
    // Without a dictionary the resources' trailing underscores are not shown.
    const QStringList names{
        "Temperatur",           "Druck",     "Dichte", "Entropie", "Enthalpie", "Dampfgehalt",
        "Spezifisches Volumen", "Siedelinie"};
    const std::vector<std::vector<teInput>> offered = {
        {inP, inV, inD, inH, inS, inX}, {inT, inV, inD, inH, inS, inX},
        {inP, inT, inH, inS},           {inP, inT, inV, inD, inH},
        {inP, inT, inV, inD, inS},      {inP, inT},
        {inP, inT, inH, inS},           {inP, inT}};
    for (int first = inT; first <= inSat; ++first) {
        M()->Input1()->SetSwitchStatus(first);
        QStringList expected;
        for (teInput kind : offered[first])
            expected << names[kind];
        EXPECT_EQ(Values(M()->Input2()), expected) << first;
        EXPECT_EQ(Values(S()->Input2()), expected) << first;
    }
}

TEST_F(ThermodynamicsTest, ANewFirstInputKeepsTheSecondKindWhereItIsStillOffered) {
    M()->Input1()->SetSwitchStatus(inT);
    M()->Input2()->SetSwitchStatus(3);
    ASSERT_EQ(M()->Input2()->GetText(), u"Enthalpie");
    M()->Input1()->SetSwitchStatus(inD);
    EXPECT_EQ(M()->Input2()->GetSwitchStatus(), 2);
    EXPECT_EQ(M()->Input2()->GetText(), u"Enthalpie");
    M()->Input1()->SetSwitchStatus(inX);
    EXPECT_EQ(M()->Input2()->GetSwitchStatus(), 0);
    EXPECT_EQ(M()->Input2()->GetText(), u"Druck");
}

TEST_F(ThermodynamicsTest, MainModuleNamesTheParametersOfTheInputPair) {
    struct TCase {
        int First, Second;
        bool Mols;
        TInOutParameter* (TMCMRUB::*One)() const;
        TInOutParameter* (TMCMRUB::*Two)() const;
    } cases[] = {
        {inT, 0, false, &TMCMRUB::T, &TMCMRUB::P},   {inP, 4, false, &TMCMRUB::P, &TMCMRUB::S},
        {inD, 0, false, &TMCMRUB::Rho, &TMCMRUB::P}, {inD, 0, true, &TMCMRUB::Mrho, &TMCMRUB::P},
        {inH, 2, true, &TMCMRUB::Mh, &TMCMRUB::Mv},  {inX, 1, false, &TMCMRUB::X, &TMCMRUB::T},
        {inSat, 0, false, nullptr, &TMCMRUB::P},
    };
    for (const TCase& c : cases) {
        M()->Input1()->SetSwitchStatus(c.First);
        M()->Input2()->SetSwitchStatus(c.Second);
        M()->UseMols()->SetChecked(c.Mols);
        M()->CheckInputs();
        EXPECT_EQ(M()->InputParameter1(), c.One ? (M()->*c.One)() : nullptr) << c.First;
        EXPECT_EQ(M()->InputParameter2(), (M()->*c.Two)()) << c.First;
    }
}

TEST_F(ThermodynamicsTest, WaterAt20DegreesAnd10BarFromTheOwnLibrary) {
    Water();
    ASSERT_EQ(S()->SubstanceType()->GetSwitchStatus(), stWater);
    ASSERT_NE(S()->RUBSub(), nullptr);
    EXPECT_NEAR(double(M()->Rho()->GetValue()), 998.618, 5E-4);
    EXPECT_TRUE(IsAvail(M()->cp()->GetValue()));
    EXPECT_TRUE(IsAvail(M()->ts()->GetValue()));
    EXPECT_EQ(M()->CalculatedPhase()->GetSwitchStatus(), cpLiquid);
    EXPECT_EQ(M()->T()->GetValue(), 20);
    EXPECT_TRUE(M()->EnableIsoLines()->GetChecked());
    EXPECT_TRUE(fBoxes.isEmpty()) << fBoxes.join(u'\n').toStdString();
}

TEST_F(ThermodynamicsTest, ASubstanceWithoutEngineLeavesEveryResultUndefined) {
    Water();
    ASSERT_TRUE(IsAvail(M()->Rho()->GetValue()));
    // A name no engine serves.
    M()->Fluidname()->SetText(QStringLiteral("Keine Substanz"));
    EXPECT_EQ(S()->ExtSub(), nullptr);
    for (TCalcParameter* item : std::initializer_list<TCalcParameter*>{
             M()->Rho(), M()->cp(), M()->ts(), M()->H(), M()->tc()})
        EXPECT_TRUE(IsNA(item->GetValue())) << item->Name().toStdString();
    // The user's inputs stay.
    EXPECT_EQ(M()->T()->GetValue(), 20);
    EXPECT_EQ(M()->P()->GetValue(), 10);
    EXPECT_FALSE(M()->EnableIsoLines()->GetChecked());
    // Nothing to call: no value, and the diagram tables refuse as for a wrong engine.
    EXPECT_TRUE(IsNA(S()->GetPSATOT(100)));
    EXPECT_TRUE(IsNA(S()->GetHOTD(100, 1)));
    EXPECT_THROW(S()->CreateRUBCurves(rd1H, rd2TP), EInvalidCast);
    tGERGPoints ta{}, pa{};
    Extended a, b, c, d;
    EXPECT_THROW(S()->CalculateGERGCurves(ta, pa, a, b, c, d), EInvalidCast);
}

// The one message of the document, its number and text; -1 and empty when
// there is not exactly one.
static std::pair<int32_t, QString> OnlyMessage(const TCalcMessageContainer& Container) {
    if (Container.GetMessageCount() != 1) return {-1, QString()};
    const TCalcMessage* message = Container.GetMessageItem(0);
    return {message->GetNo(), message->GetMessageText()};
}

TEST_F(ThermodynamicsTest, ASubstanceWithoutEngineSaysSoInsteadOfStayingSilent) {
    // A substance of the database that no property library serves.
    M()->Fluidname()->SetText(QStringLiteral("Ethanol"));
    M()->T()->SetValue(20);
    M()->P()->SetValue(10);
    ASSERT_EQ(S()->ExtSub(), nullptr);
    EXPECT_TRUE(IsNA(M()->Rho()->GetValue()));
    const auto [no, text] = OnlyMessage(Container);
    EXPECT_EQ(no, 20001);
    EXPECT_EQ(text, u"Fuer das Medium \"Ethanol\" steht keine Stoffdatenberechnung zur "
                    u"Verfuegung.");
    EXPECT_EQ(Container.GetMessageItem(0)->GetCalcItem(), M()->Fluidname());
    // Water has its engine: values and no message.
    M()->Fluidname()->SetText(QStringLiteral("Wasser"));
    EXPECT_NEAR(double(M()->Rho()->GetValue()), 998.618, 5E-4);
    EXPECT_EQ(MessageNumbers(), std::vector<int32_t>{});
    // No substance yet is no fault of the engine.
    M()->Fluidname()->SetText(QString());
    for (int32_t number : MessageNumbers())
        EXPECT_NE(number, 20001);
}

TEST_F(ThermodynamicsTest, AMissingPropertyLibraryIsNamedInTheMessages) {
    // An installation without the own property libraries.
    Doc.reset();
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    CDSSubstances::Finalize();
    uDLLList::DLLList()->SetLibraryFolder(empty.path());
    CDSSubstances::Initialize();
    CDSSubstances::CDSSubstance()->InitializeExtSubstancesList();
    const auto restore = qScopeGuard(
        [] { uDLLList::DLLList()->SetLibraryFolder(QCoreApplication::applicationDirPath()); });
    Doc = NewDocument();
    Water();
    EXPECT_TRUE(IsNA(M()->Rho()->GetValue()));
    const auto [no, text] = OnlyMessage(Container);
    EXPECT_EQ(no, 20002);
    EXPECT_TRUE(text.contains(u"Users3.CDS", Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"\"Wasser\" konnte nicht geladen werden")) << text.toStdString();
    EXPECT_TRUE(fBoxes.isEmpty()) << fBoxes.join(u'\n').toStdString();
}

TEST_F(ThermodynamicsTest, TheWaterEngineIsNoGERGEngine) {
    Water();
    EXPECT_TRUE(IsAvail(S()->GetPSATOT(100)));
    tGERGPoints ta{}, pa{};
    Extended a, b, c, d;
    EXPECT_THROW(S()->CalculateGERGCurves(ta, pa, a, b, c, d), EInvalidCast);
}

TEST_F(ThermodynamicsTest, TheSameNameAgainKeepsTheEngine) {
    Water();
    const tExtSubstances* engine = S()->ExtSub();
    ASSERT_NE(engine, nullptr);
    S()->SetRUBFluidName(QStringLiteral("Wasser"));
    EXPECT_EQ(S()->ExtSub(), engine);
}

TEST_F(ThermodynamicsTest, GraphicsModeComputesOnlyTheFlaggedProperty) {
    Water();
    auto clone = NewDocument();
    clone->SetGraphicsMode(true);
    clone->SetyGraphics(clone->cp());
    clone->Fluidname()->SetText(QStringLiteral("Wasser"));
    clone->T()->SetValue(20);
    clone->P()->SetValue(10);
    EXPECT_NEAR(double(clone->Rho()->GetValue()), 998.618, 5E-4);
    EXPECT_NEAR(double(clone->cp()->GetValue()), double(M()->cp()->GetValue()), 1E-9);
    for (TCalcParameter* item : std::initializer_list<TCalcParameter*>{
             clone->cv(), clone->Lambda(), clone->eta(), clone->ny(), clone->w(), clone->kappa()})
        EXPECT_TRUE(IsNA(item->GetValue())) << item->Name().toStdString();
    // Any other parameter flags none of the six.
    clone->SetyGraphics(clone->T());
    TCMRUB* s = clone->CMRUB1();
    EXPECT_FALSE(s->CPGraphics() || s->CVGraphics() || s->EtaGraphics() || s->NyGraphics() ||
                 s->lambdaGraphics() || s->WGraphics());
}

TEST_F(ThermodynamicsTest, DisabledSaturationKeepsTheSaturationTemperatures) {
    Water();
    const Extended ts = M()->ts()->GetValue();
    ASSERT_TRUE(IsAvail(ts));
    M()->DisableTsCalc()->SetChecked(true);
    M()->P()->SetValue(20);
    EXPECT_EQ(M()->ts()->GetValue(), ts);
    M()->DisableTsCalc()->SetChecked(false);
    EXPECT_GT(M()->ts()->GetValue(), ts);
}

TEST_F(ThermodynamicsTest, MolarItemsReplaceTheSpecificOnes) {
    Water();
    EXPECT_EQ(Doc->rhoParam(), M()->Rho());
    EXPECT_EQ(Doc->cpParam(), M()->cp());
    M()->UseMols()->SetChecked(true);
    EXPECT_EQ(Doc->rhoParam(), M()->Mrho());
    EXPECT_EQ(Doc->cpParam(), M()->Mcp());
    EXPECT_TRUE(M()->Mrho()->GetUtilized());
    EXPECT_FALSE(M()->Rho()->GetUtilized());
    // 998.618 kg/m³ of 18.015 kg/kmol.
    EXPECT_NEAR(double(M()->Mrho()->GetValue()), 998.618 / double(M()->M()->GetValue()), 1E-3);
}

TEST_F(ThermodynamicsTest, BelowTheTriplePointOnlyThatIsReported) {
    Water();
    M()->T()->SetValue(-20);
    const std::vector<int32_t> numbers = MessageNumbers();
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), 114), numbers.end());
    EXPECT_TRUE(
        std::none_of(numbers.begin(), numbers.end(), [](int32_t n) { return n <= -10000; }));
}

TEST_F(ThermodynamicsTest, ATwoPhaseStatePostsBothSaturationMessagesAndThePhase) {
    Offer<TFakeTwoPhaseEngine>(QStringLiteral("Zweiphasenstoff"), stRUBochum);
    M()->Fluidname()->SetText(QStringLiteral("Zweiphasenstoff"));
    M()->T()->SetValue(99.65L);
    M()->P()->SetValue(1.015L);
    ASSERT_EQ(M()->CalculatedPhase()->GetSwitchStatus(), cpZweiPhasig);
    std::vector<std::pair<int32_t, std::vector<TCalcItem*>>> posted;
    for (int32_t i = 0; i < Container.GetMessageCount(); ++i) {
        const TCalcMessage* m = Container.GetMessageItem(i);
        if (m->GetNo() == 126 || m->GetNo() == 127) {
            posted.push_back({m->GetNo(), m->GetCalcItems()});
            // A state of the substance here, not an unexpected one.
            EXPECT_TRUE(m->GetMessageText().startsWith(QStringLiteral("Zweiphasiger Zustand")))
                << m->GetMessageText().toStdString();
            EXPECT_FALSE(m->GetMessageText().contains(QStringLiteral("nicht erwartet")));
            EXPECT_EQ(m->GetMessageType(), cmWarning);
        }
    }
    const std::vector<std::pair<int32_t, std::vector<TCalcItem*>>> expected = {
        {126, {M()->T(), M()->ts(), M()->T(), M()->tl()}},
        {126, {M()->P(), M()->pl(), M()->P(), M()->ps()}},
        {127, {M()->CalculatedPhase()}}};
    // The container lists its messages in an order of its own.
    std::sort(posted.begin(), posted.end());
    std::vector<std::pair<int32_t, std::vector<TCalcItem*>>> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(posted, sorted);
}

TEST_F(ThermodynamicsTest, AnEngineOfNoLibraryHidesTheMolarSwitchAndTheInputChoice) {
    Water();
    M()->UseMols()->SetChecked(true);
    ASSERT_TRUE(M()->UseMols()->GetUtilized());
    Offer<TFakeTwoPhaseEngine>(QStringLiteral("Zweiphasenstoff"), stRUBochum);
    M()->Fluidname()->SetText(QStringLiteral("Zweiphasenstoff"));
    ASSERT_NE(S()->ExtSub(), nullptr);
    EXPECT_EQ(S()->RUBSub(), nullptr);
    EXPECT_FALSE(M()->UseMols()->GetChecked());
    for (TCalcItem* item :
         std::initializer_list<TCalcItem*>{M()->UseMols(), M()->Input1(), M()->Input2()})
        EXPECT_FALSE(item->GetUtilized()) << item->Name().toStdString();
}

TEST_F(ThermodynamicsTest, EngineErrorNumbersBecomeMessagesOnTheSubstance) {
    Offer<TFakeErrorEngine>(QStringLiteral("Fehlerstoff"), stRUBochum);
    M()->Fluidname()->SetText(QStringLiteral("Fehlerstoff"));
    M()->T()->SetValue(20);
    M()->P()->SetValue(10);
    std::vector<int32_t> engine;
    for (int32_t i = 0; i < Container.GetMessageCount(); ++i) {
        const TCalcMessage* m = Container.GetMessageItem(i);
        if (m->GetNo() > -10000) continue;
        engine.push_back(m->GetNo());
        EXPECT_EQ(m->GetCalcItem(), M()->Fluidname());
        EXPECT_TRUE(
            m->GetMessageText().endsWith(QStringLiteral("den Fehler %1.").arg(-10000 - m->GetNo())))
            << m->GetMessageText().toStdString();
    }
    std::sort(engine.begin(), engine.end());
    EXPECT_EQ(engine, (std::vector<int32_t>{-10017, -10003}));
}

TEST_F(ThermodynamicsTest, NaturalGasEnginesTakeTemperatureAndPressureWithinTheirBounds) {
    struct TCase {
        const char* Name;
        teSubstanceType Type;
        Extended TMax, TMin, PMax;
    } cases[] = {{"Erdgas AGA", stAGA, 400, -80, 2800},
                 {"Erdgas GERG", stGERG, 626.85L, -213.15L, 3000}};
    for (const TCase& c : cases)
        Offer<TFakeTwoPhaseEngine>(QString::fromLatin1(c.Name), c.Type);
    for (const TCase& c : cases) {
        M()->Input1()->SetSwitchStatus(inP);
        M()->Input2()->SetSwitchStatus(2);
        M()->Fluidname()->SetText(QString::fromLatin1(c.Name));
        M()->T()->SetValue(20);
        M()->P()->SetValue(10);
        EXPECT_EQ(M()->SubstanceType()->GetSwitchStatus(), c.Type) << c.Name;
        EXPECT_EQ(M()->Input1()->GetSwitchStatus(), inT) << c.Name;
        EXPECT_EQ(M()->Input2()->GetSwitchStatus(), 0) << c.Name;
        EXPECT_TRUE(S()->Input1()->GetReadOnly() && S()->Input2()->GetReadOnly()) << c.Name;
        EXPECT_NEAR(double(S()->T()->GetUpperBound()), double(c.TMax), 1E-9) << c.Name;
        EXPECT_NEAR(double(S()->T()->GetLowerBound()), double(c.TMin), 1E-9) << c.Name;
        EXPECT_EQ(S()->P()->GetUpperBound(), c.PMax) << c.Name;
    }
    Water();
    EXPECT_FALSE(S()->Input1()->GetReadOnly() || S()->Input2()->GetReadOnly());
    EXPECT_EQ(S()->T()->GetUpperBound(), TQuantityArray::GetUpperBound(qTemperature));
    EXPECT_EQ(S()->T()->GetLowerBound(), TQuantityArray::GetLowerBound(qTemperature));
    EXPECT_EQ(S()->P()->GetUpperBound(), TQuantityArray::GetUpperBound(qPressureBar));
}

TEST_F(ThermodynamicsTest, ANewSecondInputClearsTheIsoLineRange) {
    Doc->SetUpperBound(100);
    Doc->SetLowerBound(10);
    Doc->SetStep(5);
    M()->Input2()->SetSwitchStatus(1);
    for (Extended v : {Doc->UpperBound(), Doc->LowerBound(), Doc->Step()})
        EXPECT_TRUE(IsNA(v));
}

TEST_F(ThermodynamicsTest, ALanguageChangeKeepsTheInputPair) {
    M()->Input1()->SetSwitchStatus(inP);
    M()->Input2()->SetSwitchStatus(3);
    Doc->DoBeforeTranslate();
    Doc->DoAfterTranslate();
    EXPECT_EQ(M()->Input1()->GetSwitchStatus(), inP);
    EXPECT_EQ(M()->Input2()->GetSwitchStatus(), 3);
}

TEST_F(ThermodynamicsTest, TheInputTextsComeFromTheDictionaryUnderTheirResourceNames) {
    // A dictionary that knows the resources of pressure and enthalpy only.
    Rtl::SetTranslator([](const QString& Text) {
        if (Text == u"Druck_") return QStringLiteral("Pressure");
        if (Text == u"Enthalpie_") return QStringLiteral("Enthalpy");
        return Text;
    });
    const auto restore = qScopeGuard([] { Rtl::SetTranslator(nullptr); });
    M()->Input1()->SetSwitchStatus(inT);
    M()->Input2()->SetSwitchStatus(3);
    Doc->DoBeforeTranslate();
    Doc->DoAfterTranslate();
    EXPECT_EQ(M()->Input2()->GetSwitchStatus(), 3);
    EXPECT_EQ(M()->Input2()->GetText(), u"Enthalpy");
    EXPECT_EQ(Values(M()->Input2()), QStringList({"Pressure", "Spezifisches Volumen", "Dichte",
                                                  "Enthalpy", "Entropie", "Dampfgehalt"}));
    EXPECT_EQ(Values(S()->Input2()), Values(M()->Input2()));
    EXPECT_EQ(Values(S()->Input1()).value(inP), u"Pressure");
    // Back to the own language: the German texts again.
    Rtl::SetTranslator(nullptr);
    Doc->DoBeforeTranslate();
    Doc->DoAfterTranslate();
    EXPECT_EQ(M()->Input2()->GetText(), u"Enthalpie");
    EXPECT_EQ(Values(M()->Input1()).value(inP), u"Druck");
}

TEST_F(ThermodynamicsTest, ASavedDocumentReadsBack) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("wasser.FRB"));
    Water();
    M()->Input2()->SetSwitchStatus(0);
    ASSERT_TRUE(Doc->SaveToFile(name, true));
    auto other = NewDocument();
    ASSERT_TRUE(other->ReadFromFile(name, true));
    EXPECT_EQ(other->Fluidname()->GetText(), u"Wasser");
    EXPECT_EQ(other->T()->GetValue(), 20);
    EXPECT_EQ(other->P()->GetValue(), 10);
    EXPECT_NEAR(double(other->Rho()->GetValue()), 998.618, 5E-4);
}

TEST_F(ThermodynamicsTest, IsoLinesNeedANaturalGasCompositionOfTheStore) {
    QTemporaryDir dir;
    TCDSAGA store;
    ASSERT_TRUE(store.LoadFromFile(dir.path()));
    tAGAConcentration methane;
    methane.SetC(AGAMethan, 1);
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Methan rein"), &methane, false));
    TCDSAGA* before = dmAGA::SetCDSAGA(&store);
    auto restore = qScopeGuard([&] { dmAGA::SetCDSAGA(before); });
    Offer<TFakeTwoPhaseEngine>(QStringLiteral("Erdgas AGA"), stAGA);
    M()->Fluidname()->SetText(QStringLiteral("Erdgas AGA"));
    M()->Concentration()->SetText(QStringLiteral("Eigene Mischung"));
    EXPECT_FALSE(M()->EnableIsoLines()->GetChecked());
    M()->Concentration()->SetText(QStringLiteral("Methan rein"));
    EXPECT_TRUE(M()->EnableIsoLines()->GetChecked());
    EXPECT_EQ(S()->ExtSub()->GetC()->GetC(AGAMethan), 1);
    Doc.reset();
}

// A natural-gas document whose composition the store holds under its name
// with other fractions: the user is asked, and the answer Cancel ends the
// load without a word.
TEST_F(ThermodynamicsTest, LoadingANaturalGasDocumentMergesItsCompositionWithTheStore) {
    QTemporaryDir dir;
    TCDSAGA store;
    ASSERT_TRUE(store.LoadFromFile(dir.path()));
    tAGAConcentration methane;
    methane.SetC(AGAMethan, 1);
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Erdgas Nord"), &methane, false));
    TCDSAGA* before = dmAGA::SetCDSAGA(&store);
    auto restore = qScopeGuard([&] { dmAGA::SetCDSAGA(before); });
    Offer<TFakeTwoPhaseEngine>(QStringLiteral("Erdgas AGA"), stAGA);
    M()->Fluidname()->SetText(QStringLiteral("Erdgas AGA"));
    M()->Concentration()->SetText(QStringLiteral("Erdgas Nord"));
    ASSERT_TRUE(M()->EnableIsoLines()->GetChecked());
    const QString name = dir.filePath(QStringLiteral("erdgas.FRB"));
    ASSERT_TRUE(Doc->SaveToFile(name, true));

    // The store's record changes its fractions after the document was saved.
    TCDSAGA::TPercents percents{};
    percents[AGAMethan] = 90;
    percents[AGAEthan] = 10;
    store.WriteComposition(QStringLiteral("Erdgas Nord"), percents, 0, false);
    int asked = 0;
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent&) {
        ++asked;
        return TModalResult(mrCancel);
    });
    auto other = NewDocument();
    bool read = true;
    try {
        read = other->ReadFromFile(name, true);
    } catch (const EUserAbort&) {
        read = false;
    }
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(read);
    other.reset();
    Doc.reset();
}

// The boiling density is the saturated liquid's, the dew density the
// saturated vapour's: the captions say which is which.
TEST_F(ThermodynamicsTest, TheBoilingDensityIsTheLiquidsAndTheDewDensityTheVapours) {
    Water();
    const Extended liquid = Doc->RhoL()->GetValue();
    const Extended vapour = Doc->RhoV()->GetValue();
    ASSERT_TRUE(IsAvail(liquid));
    ASSERT_TRUE(IsAvail(vapour));
    EXPECT_GT(liquid, 900);
    EXPECT_LT(vapour, 1);
    EXPECT_EQ(Doc->RhoL()->GetCaption(), QStringLiteral("Siededichte (t1)"));
    EXPECT_EQ(Doc->RhoV()->GetCaption(), QStringLiteral("Taudichte (t1)"));
}
