// The message list of a document tells the truth after the entries of a
// case, over the shipped databases: no message says that a value is missing,
// cannot be calculated or is not known while that value is there (on its item
// or on the document's own item of its name, which the message names), a
// request never asks for a result, the inputs a missing result waits for are
// named, and a value a medium lacks is an error only where a module
// calculates with it. The documents calculate in a process of their own,
// whose databases nothing else of this program touched.
#include "tests/TestChildProcess.h"

#include "automation/CoClassCalculation.h"
#include "automation/UServerStart.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/dmAGA.h"
#include "core/substances/uExtSubstances.h"
#include "core/windows/UMainOptions.h"
#include "tests/automation/CaseLines.h"

#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace MessageTruthTest {

namespace {

using CoClassCalculation::TCalculation;

// The messages that say their item has no value, or none known.
bool SaysTheValueIsMissing(const TCalcMessage& Message) {
    switch (Message.GetNo()) {
    case 101: // "Bitte geben Sie einen Wert fuer §0 ein."
    case 103: // "§0 kann nicht berechnet werden."
    case 107: // "... kein Elastizitaetsmodul §0 bekannt; der Wert ist nur geschaetzt."
    case 150: // "Fuer dieses Medium liegt kein Wert fuer §0 vor."
        return true;
    default:
        return false;
    }
}

bool HasValue(const TCalcItem* Item) {
    if (!Item) return false;
    if (const auto* p = qobject_cast<const TCalcParameter*>(Item))
        return MathUtil::IsAvail(p->GetCalcValue());
    return !Item->GetText().trimmed().isEmpty();
}

// A case: the lines a person enters ("name\tvalue"; a whole number on a
// switch is its status), the messages that must be there and those that
// must not ("number@item", the item as the message names it), and the
// results that must have a value.
struct TCase {
    const char* What;
    TECalcKind Kind;
    const char* Lines;
    const char* Present = "";
    const char* Absent = "";
    const char* Results = "";
};

void PrintTo(const TCase& Case, std::ostream* Out) {
    *Out << Case.What;
}

QStringList Words(const char* Text) {
    return QString::fromLatin1(Text).split(u' ', Qt::SkipEmptyParts);
}

using CaseLines::TypeLines;

// The messages as "number@item", the item named as the message names it.
QStringList Listed(const TCalcMessageContainer& Messages) {
    QStringList listed;
    for (int32_t i = 0; i < Messages.GetMessageCount(); ++i) {
        const TCalcMessage* m = Messages.GetMessageItem(i);
        const TCalcItem* item = m->GetCalcItem();
        if (const TCalcItem* own = CompCalcLink::DocumentsOwnItem(item)) item = own;
        listed << QStringLiteral("%1@%2").arg(m->GetNo()).arg(item ? item->Name() : QString());
    }
    return listed;
}

// The messages of a document that miss a value it holds, and the requests
// for a value no person can enter, with their texts.
QStringList Untrue(const TCalcMessageContainer& Messages) {
    QStringList untrue;
    for (int32_t i = 0; i < Messages.GetMessageCount(); ++i) {
        const TCalcMessage* m = Messages.GetMessageItem(i);
        if (!SaysTheValueIsMissing(*m)) continue;
        const TCalcItem* item = m->GetCalcItem();
        if (const TCalcItem* own = CompCalcLink::DocumentsOwnItem(item)) item = own;
        const auto* p = qobject_cast<const TCalcParameter*>(item);
        if (HasValue(item) || (m->GetNo() == 101 && p && !p->GetCanModify()))
            untrue << m->GetMessageText();
    }
    return untrue;
}

// clang-format off
const TCase cCases[] = {
    // The look-up of standard dimensions asked for its own Di, which nobody
    // fills while the inner diameter is typed.
    {"sizing with Di typed", ckSizing,
     "Fluidname\tWasser\nT1\t20\nP1\t10\nQm\t36000\nL\t100\nDiP\t102.26\n", "", "101@DiP",
     "U"},
    // The second medium of a two-phase flow asked for its temperature in a
    // single-phase case; the pipe material's first condition gives k.
    {"pressure loss of a liquid", ckPressureLoss,
     "Fluidname\tWasser\nEN13480No\t1.0345\nEnterDi\t2\nDiP\t100\nL\t100\nT1\t20\nT2\t20\n"
     "P1\t10\nQm\t36000\n",
     "", "101@K 101@T1 101@DiP"},
    // The isentropic outlet temperature was asked for as an input.
    {"pump without its pressure rise", ckPumpMotor,
     "Fluidname\tWasser\nT1\t20\nP1\t1\nQm\t36000\nEta\t70\n", "101@Dp", "101@t2s 103@t2s"},
    // The bore waited for the expansion of pipe and element and for the
    // roughness, and no message named them.
    {"flow element without materials and roughness", ckFlowMeters,
     "Fluidname\tWasser\nT1\t20\nP1\t5\nDN\t5\nQm\t50000\nDp\t500\n",
     "101@K 101@Alpha 101@AlphaRes"},
    {"flow element with materials and roughness", ckFlowMeters,
     "Fluidname\tWasser\nT1\t20\nP1\t5\nDN\t5\nEN13480No\t1.4571\nEN13480NoRes\t1.4571\n"
     "K\t0.05\nQm\t50000\nDp\t500\n",
     "", "101@K 101@Alpha 101@AlphaRes", "D"},
    // The pipe's material module said E was not known while the plate's
    // material gave it.
    {"orifice with its plate material", ckOrificePlates,
     "Fluidname\tWasser\nT1\t20\nP1\t10\nPipeClass\t1\nDN\t5\nPN\t2\nEN13480NoRes\t1.4571\n"
     "WhatToCalculate\t0\nQm\t36000\nDp\t4\nEPlate\t3\n",
     "", "107@EM", "D EM"},
    // Air has no surface tension; nothing in the property calculation needs it.
    {"air in the property calculation", ckSubstances, "Fluidname\tLuft\nT1\t20\nP1\t10\n",
     "150@Sigma1", "103@Sigma1", "Rho1 Eta1"},
};
// clang-format on

// A line of the child for a case: its name, its messages, the untrue ones
// and the results of the case without a value.
void Report(const QString& Name, TSuperCalcModule& Document, const char* Results) {
    QStringList lacking;
    for (const QString& result : Words(Results))
        if (!HasValue(Document.CalcItemByName(result))) lacking << result;
    const TCalcMessageContainer& messages = *Document.GetCalcMessages();
    std::fputs(qPrintable(QStringLiteral("%1\t%2\t%3\t%4\n")
                              .arg(Name, Listed(messages).join(u' '), Untrue(messages).join(u" | "),
                                   lacking.join(u' '))),
               stdout);
}

// Natural gas by AGA8 of a composition store of the child's own.
void NaturalGas() {
    QTemporaryDir folder;
    TFilePermissions rights;
    rights.Init(folder.path() + u'/');
    UMainOptions::MainOptions()->PermissionsPublic() = rights;
    UMainOptions::MainOptions()->PermissionsPrivate() = rights;
    TCDSAGA store;
    if (!store.LoadFromFile(folder.path() + u'/')) return;
    tAGAConcentration gas;
    // Methane 90 %, nitrogen 5 %, carbon dioxide 2 %, ethane 2 %, propane 1 %.
    const double fractions[21] = {0.90, 0.02, 0.01, 0.05, 0.02};
    for (int i = 0; i < 21; ++i)
        gas.SetC(tAGAItems(i), fractions[i]);
    if (!store.InsertConcentration(QStringLiteral("Pipeline"), &gas, false)) return;
    TCDSAGA* before = dmAGA::SetCDSAGA(&store);
    if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance())
        db->InitializeExtSubstancesList();
    TCalculation calculation(CalcTypes::CalcSCM(ckSubstances), nullptr, nullptr);
    TSuperCalcModule& document = *calculation.Document();
    TypeLines(document, "Fluidname\t*Erdgas (AGA8)\nConcentration\tPipeline\nT1\t15\nP1\t50\n");
    Report(QStringLiteral("natural gas"), document, "Rho1");
    std::fputs(qPrintable(QStringLiteral("natural gas errors\t%1\n")
                              .arg(document.GetCalcMessages()->GetErrorCount())),
               stdout);
    dmAGA::SetCDSAGA(before);
}

int MessagesOfTheCases(const QStringList&) {
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent& c) {
        std::fputs(
            qPrintable(QStringLiteral("box\t") + QString(c.Text).replace(u'\n', u' ') + u'\n'),
            stdout);
        return mrOk;
    });
    for (const QString& report : UServerStart::LoadDatabases())
        std::fputs(qPrintable(QStringLiteral("report\t") + report + u'\n'), stdout);
    for (const TCase& c : cCases) {
        if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance())
            db->InitializeExtSubstancesList();
        TCalculation calculation(CalcTypes::CalcSCM(c.Kind), nullptr, nullptr);
        TSuperCalcModule& document = *calculation.Document();
        TypeLines(document, c.Lines);
        Report(QString::fromLatin1(c.What), document, c.Results);
    }
    NaturalGas();
    std::fflush(stdout);
    return ::testing::Test::HasFailure() ? 1 : 0;
}

const TestChild::TRegistration gMessagesOfTheCases("message-truth-cases", &MessagesOfTheCases);

// The child's lines, read once for both suites.
class TMessageTruthChild : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (Ran) return;
        Ran = true;
        const TestChild::TFreshRun run = TestChild::RunFresh(QStringLiteral("message-truth-cases"));
        Errors = run.Errors;
        ExitCode = run.ExitCode;
        run.SplitLines(Boxes, Lines);
    }
    static inline bool Ran = false;
    static inline QString Errors;
    static inline int ExitCode = -1;
    static inline QStringList Boxes;
    static inline QMap<QString, QStringList> Lines;
};

class MessageTruth : public TMessageTruthChild, public ::testing::WithParamInterface<TCase> {};
class MessageTruthOfMedia : public TMessageTruthChild {};

TEST_P(MessageTruth, NoMessageMissesAValueThatIsThere) {
    const TCase& c = GetParam();
    ASSERT_EQ(ExitCode, 0) << Errors.toStdString();
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
    const QStringList line = Lines.value(QString::fromLatin1(c.What));
    ASSERT_FALSE(line.isEmpty()) << Errors.toStdString();
    const QStringList listed = line.value(0).split(u' ', Qt::SkipEmptyParts);
    SCOPED_TRACE(line.value(0).toStdString());
    EXPECT_EQ(line.value(1), QString());
    EXPECT_EQ(line.value(2), QString()) << "results without a value";
    for (const QString& wanted : Words(c.Present))
        EXPECT_TRUE(listed.contains(wanted, Qt::CaseInsensitive)) << wanted.toStdString();
    for (const QString& unwanted : Words(c.Absent))
        EXPECT_FALSE(listed.contains(unwanted, Qt::CaseInsensitive)) << unwanted.toStdString();
}

std::string CaseName(const ::testing::TestParamInfo<TCase>& Info) {
    std::string name;
    for (const char* c = Info.param.What; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(WorkedCases, MessageTruth, ::testing::ValuesIn(cCases), CaseName);

// Natural gas by AGA8 has no vapour pressure (it lies above its critical
// temperature), surface tension or heat conductivity: the property
// calculation leaves them empty, not as errors, with a hint for the two that
// its library lacks.
TEST_F(MessageTruthOfMedia, NaturalGasValuesNothingNeedsAreNoErrors) {
    ASSERT_EQ(ExitCode, 0) << Errors.toStdString();
    const QStringList line = Lines.value(QStringLiteral("natural gas"));
    ASSERT_FALSE(line.isEmpty()) << Errors.toStdString();
    const QStringList listed = line.value(0).split(u' ', Qt::SkipEmptyParts);
    SCOPED_TRACE(line.value(0).toStdString());
    EXPECT_EQ(line.value(1), QString());
    EXPECT_EQ(line.value(2), QString()) << "no density";
    for (const char* lacking : {"Pv1", "Sigma1", "Lambda1"}) {
        EXPECT_FALSE(
            listed.contains(QStringLiteral("103@") + QLatin1String(lacking), Qt::CaseInsensitive))
            << lacking;
        if (QLatin1String(lacking) != QLatin1String("Pv1"))
            EXPECT_TRUE(listed.contains(QStringLiteral("150@") + QLatin1String(lacking),
                                        Qt::CaseInsensitive))
                << lacking;
    }
    EXPECT_EQ(Lines.value(QStringLiteral("natural gas errors")).value(0), QStringLiteral("0"));
}

} // namespace

} // namespace MessageTruthTest
