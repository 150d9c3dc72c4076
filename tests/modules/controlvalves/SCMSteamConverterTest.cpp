// The steam converter document: identity, the defaults of a new calculation,
// the fixed water-injection links and the repairs of files of older builds,
// shown on files the document writes and reads back.
#include "modules/controlvalves/SCMSteamConverter.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLink.h"
#include "modules/controlvalves/MCMControlValves.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMSteamConverterTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// Records the message boxes instead of showing them.
struct TBoxScope {
    TBoxScope() {
        YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return mrOk; });
    }
    ~TBoxScope() { YRKComCtrls::SetMessageDlgHook(nullptr); }
};

struct TSteamDoc {
    TSteamDoc() : Doc(std::make_unique<TSCMSteamConverter>()) {
        Doc->SetCalcMessages(&Container);
        Doc->SetActive(true);
    }
    ~TSteamDoc() {
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
    }
    TCustomMCM3ControlValves* M() const { return Doc->MCMControlValves1(); }
    TCalcItem* Main(const char* Name) const {
        return M()->CalcItemByName(QString::fromLatin1(Name));
    }
    // The water injection is cut off: values it would work out stay as they
    // were entered or read.
    void StopInjection() const;

    TBoxScope Boxes;
    TCalcMessageContainer Container;
    std::unique_ptr<TSCMSteamConverter> Doc;
};

// Writes Source as a file of the given build and reads it into a new
// document. Without Injection the new document's water injection is cut off,
// so the values as read stay to be seen.
std::unique_ptr<TSteamDoc> ReadAsBuild(TSteamDoc& Source, const char* Build,
                                       bool Injection = true) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("steam.FVS"));
    Source.Doc->SetActive(false);
    EXPECT_TRUE(Source.Doc->SaveToFile(name, true));
    {
        TFQFile file;
        file.Load(name);
        file.AddStrAttr(file.CalculationInfoTag(), QStringLiteral("FLUVONBuild"),
                        QLatin1String(Build));
        file.Save(name, false);
    }
    auto target = std::make_unique<TSteamDoc>();
    if (!Injection) target->StopInjection();
    EXPECT_TRUE(target->Doc->ReadFromFile(name, true)) << Build;
    return target;
}

// The links of the four points: Stem, then Stem with a number.
QList<TCalcConnector*> Links(const QObject& Document, const char* Stem) {
    const QRegularExpression name(QStringLiteral("^%1\\d*$").arg(QLatin1String(Stem)));
    return Document.findChildren<TCalcConnector*>(name, Qt::FindDirectChildrenOnly);
}

void TSteamDoc::StopInjection() const {
    for (TCalcConnector* link : Links(*Doc, "fCalcConnectorWaterInjectionFix"))
        link->SetEnabled(false);
}

} // namespace

TEST(SCMSteamConverter, TheDocumentNamesItsModuleFileKindHelpAndDescription) {
    TSCMSteamConverter doc;
    EXPECT_EQ(doc.GetModuleId(), u"SteamConverter");
    EXPECT_EQ(doc.FileExtension(), u"FVS");
    EXPECT_EQ(doc.Fq4FileName(), u"FLUVONRV");
    EXPECT_EQ(doc.HelpFileName(), u"ControlValve.CHM");
    EXPECT_EQ(doc.ModuleDescription(),
              Rtl::Translate(QStringLiteral("Berechnung des Dampf- und Einspritzventils mit der "
                                            "benoetigten Kuehlwassermenge")));
    EXPECT_EQ(TSCMSteamConverter::WaterMedium(),
              Rtl::Translate(QStringLiteral("*Wasser/Wasserdampf")));
}

TEST(SCMSteamConverter, ANewDocumentIsSteamWithWaterAndTheInjectionSwitchedOnForGood) {
    TSteamDoc d;
    d.Doc->Storno();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        auto* phase = qobject_cast<TCalcListSwitch*>(d.Main("Phase"));
        ASSERT_NE(phase, nullptr);
        EXPECT_EQ(phase->GetSwitchStatus(), phVapour);
        EXPECT_TRUE(phase->GetReadOnly());
        TCalcItem* fluid = d.Main("Fluidname");
        ASSERT_NE(fluid, nullptr);
        EXPECT_EQ(fluid->GetText(), TSCMSteamConverter::WaterMedium());
        EXPECT_FALSE(fluid->GetReadOnly());
        EXPECT_TRUE(d.M()->SteamConverter()->GetChecked());
        EXPECT_TRUE(d.M()->SteamConverter()->GetReadOnly());
        const auto links = Links(*d.Doc, "fCalcConnectorWaterInjection");
        ASSERT_EQ(links.size(), 4);
        for (TCalcConnector* link : links)
            EXPECT_TRUE(link->GetEnabled()) << link->objectName().toStdString();
        EXPECT_EQ(d.M()->ResistorType()->GetSwitchStatus(), rtPerforatedPlug);
        EXPECT_TRUE(d.M()->ResistorType()->GetReadOnly());
        TCalcItem* change = d.Main("ChangePhase");
        ASSERT_NE(change, nullptr);
        EXPECT_EQ(change->GetDetailLevel(), dlInvisible);
        EXPECT_FALSE(qobject_cast<TCalcSwitch*>(change)->GetChecked());
        EXPECT_TRUE(change->GetReadOnly());
        EXPECT_FALSE(change->GetUtilized());
        for (TCalcItem* dhv : {d.M()->dhv2(), d.M()->dhv2Ap2(), d.M()->dhv2Ap3(), d.M()->dhv2ApX()})
            EXPECT_TRUE(dhv->GetUtilized()) << dhv->objectName().toStdString();
        EXPECT_FALSE(d.M()->Corrosive()->GetUtilized());
        EXPECT_FALSE(d.M()->Abrasive()->GetUtilized());
        // The medium stays the user's choice; a second reset brings water back.
        fluid->SetText(QStringLiteral("Luft"));
        EXPECT_EQ(fluid->GetText(), u"Luft");
        d.Doc->Storno();
    }
}

TEST(SCMSteamConverter, TheFixedWaterInjectionLinksCarryTheMediumName) {
    TSCMSteamConverter steam;
    TSCM3ControlValves valve;
    const auto links = Links(steam, "fCalcConnectorWaterInjectionFix");
    const auto plains = Links(valve, "fCalcConnectorWaterInjectionFix");
    ASSERT_EQ(links.size(), 4);
    ASSERT_EQ(plains.size(), 4);
    for (int op = 0; op < 4; ++op) {
        TCalcConnector* link = links[op];
        TCalcConnector* plain = plains[op];
        ASSERT_EQ(link->objectName(), plain->objectName());
        EXPECT_GE(link->InConnections()->IndexOf(QStringLiteral("FluidName|FluidName")), 0) << op;
        EXPECT_LT(plain->InConnections()->IndexOf(QStringLiteral("FluidName|FluidName")), 0) << op;
        // Nothing else changes in the link.
        QStringList expected = plain->InConnections()->ConnectionList();
        expected << QStringLiteral("FluidName|FluidName");
        EXPECT_EQ(link->InConnections()->ConnectionList(), expected) << op;
    }
}

TEST(SCMSteamConverter, TheValvesOwnPublishedParametersAndTheTwoInjectionTemperatures) {
    TSteamDoc d;
    EXPECT_EQ(d.Doc->Gett2wiAp2(), d.M()->t2wiAp2());
    EXPECT_EQ(d.Doc->Gett2wiAp3(), d.M()->t2wiAp3());
    EXPECT_EQ(d.Doc->property("t2wiAp2").value<TInputParameter*>(), d.M()->t2wiAp2());
    EXPECT_EQ(d.Doc->property("dtAp2").value<TInOutParameter*>(), d.M()->dtAp2());
    EXPECT_NE(d.Doc->CalcItemByName(QStringLiteral("t2wiAp3")), nullptr);
}

// ---- files of older builds ----------------------------------------------------------------

TEST(SCMSteamConverter, BeforeBuild11TheTemperatureDifferenceOfPoint1FillsTheEmptyOnes) {
    const struct {
        const char* Build;
        int T2orDtv;
        bool Filled;
    } cases[] = {{"10.5.0.0", wiDTv, true},
                 {"11.0.0.0", wiDTv, false},
                 {"10.5.0.0", wiT2, false},
                 {"", wiDTv, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Build);
        TSteamDoc source;
        TCustomMCM3ControlValves* m = source.M();
        m->T2orDtv()->SetSwitchStatus(c.T2orDtv);
        m->dt()->SetValue(7);
        m->dtAp2()->SetValue(NA());
        m->dtAp3()->SetValue(3);
        auto target = ReadAsBuild(source, c.Build);
        TCustomMCM3ControlValves* t = target->M();
        ASSERT_EQ(t->T2orDtv()->GetSwitchStatus(), c.T2orDtv);
        if (c.Filled)
            EXPECT_EQ(t->dtAp2()->GetValue(), 7);
        else
            EXPECT_FALSE(IsAvail(t->dtAp2()->GetValue()) && t->dtAp2()->GetValue() == 7);
        // A filled value stays where the temperature difference is given; with
        // the outlet temperature given the water injection works it out.
        if (c.T2orDtv == wiDTv) {
            EXPECT_EQ(t->dtAp3()->GetValue(), 3);
        }
    }
}

TEST(SCMSteamConverter, BeforeBuild11_3TheOutletTemperaturesMoveToTheirNewItems) {
    const struct {
        const char* Build;
        bool Moved;
    } cases[] = {{"11.2.9.0", true}, {"11.3.0", false}, {"11.3.0.5", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Build);
        TSteamDoc source;
        TCustomMCM3ControlValves* m = source.M();
        m->T2orDtv()->SetSwitchStatus(wiDTv);
        // In this mode the water injection works both temperatures out again:
        // cut off, the documents keep what was entered and what was moved.
        source.StopInjection();
        m->t2()->SetValue(450);
        m->t2v()->SetValue(420);
        auto target = ReadAsBuild(source, c.Build, false);
        TCustomMCM3ControlValves* t = target->M();
        if (c.Moved) {
            EXPECT_EQ(t->t2r()->GetValue(), 450);
            EXPECT_EQ(t->t2()->GetValue(), 420);
            EXPECT_EQ(t->t2()->GetInputState(), isCalculated);
        } else {
            EXPECT_NE(t->t2r()->GetValue(), 450);
        }
        EXPECT_EQ(t->t2()->GetDetailLevel(), dlLow);
        EXPECT_EQ(t->t2Ap2()->GetDetailLevel(), dlLow);
        EXPECT_EQ(t->t2Ap3()->GetDetailLevel(), dlLow);
    }
}

TEST(SCMSteamConverter, TheOutletTemperaturesMoveOnlyOnceAfterAFileIsRead) {
    TSteamDoc source;
    source.M()->T2orDtv()->SetSwitchStatus(wiDTv);
    source.StopInjection();
    source.M()->t2()->SetValue(450);
    source.M()->t2v()->SetValue(420);
    auto target = ReadAsBuild(source, "11.0.0.0", false);
    TCustomMCM3ControlValves* t = target->M();
    ASSERT_EQ(t->t2r()->GetValue(), 450);
    // A later load of the same document (undo, a copy) keeps the valve's temperature.
    target->Doc->Loaded();
    EXPECT_EQ(t->t2r()->GetValue(), 450);
}

TEST(SCMSteamConverter, BeforeBuild9_0_5AMediumTypedByTheUserBecomesWater) {
    const struct {
        const char* Build;
        bool Water;
    } cases[] = {{"9.0.4.0", true}, {"9.0.5.0", false}, {"10.0.0.0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Build);
        TSteamDoc source;
        TCalcItem* fluid = source.Main("Fluidname");
        fluid->SetText(QStringLiteral("Luft"));
        fluid->SetInputState(isUser);
        auto target = ReadAsBuild(source, c.Build);
        const QString text = target->Main("Fluidname")->GetText();
        // The medium database shows water and steam under its own name once
        // the document has calculated.
        if (c.Water)
            EXPECT_TRUE(text == TSCMSteamConverter::WaterMedium() ||
                        text == Rtl::Translate(QStringLiteral("Wasser")))
                << text.toStdString();
        else
            EXPECT_EQ(text, u"Luft");
    }
}

} // namespace SCMSteamConverterTest

namespace SCMSteamConverterTest {

// The valve's own outlet temperature of every operating point is named by
// its symbol with the point's suffix, never by its identifier ("t2rAp2").
TEST(SteamConverterDocument, TheValveOutletTemperatureOfEveryPointShowsItsSymbol) {
    TSteamDoc d;
    const std::pair<const char*, const char*> cases[] = {
        {"t2r", "t2"}, {"t2rAp2", "t2,Bp2"}, {"t2rAp3", "t2,Bp3"}, {"t2rApX", "t2,x"}};
    for (const auto& [name, symbol] : cases) {
        TCalcItem* item = d.Main(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->GetShortCaption(), QString::fromUtf8(symbol)) << name;
        EXPECT_NE(item->GetCaption(), QString::fromUtf8(name)) << name;
    }
}

} // namespace SCMSteamConverterTest
