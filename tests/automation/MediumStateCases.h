// What the tests of a medium's state in the documents share: the routine's
// start and the suite's results of a process of a fresh installation, the
// compositions a person stores there before naming them, and everything a
// document shows, to be compared between two documents of the same entries.
#pragma once

#include "automation/UServerStart.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/dmAGA.h"
#include "core/substances/dmGasMix.h"
#include "core/substances/uExtSubstances.h"
#include "core/substances/uGasMixture.h"
#include "core/windows/dmLanguage.h"
#include "tests/TestChildProcess.h"
#include "tests/automation/TypedEntries.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace MediumStateCases {

using TypedEntries::Apply;

// What a routine in a process of a fresh installation starts with: message
// boxes are answered OK and written as "box" lines, the databases loaded
// (what could not be, written as "report" lines), the libraries' fluids
// listed. It lasts as long as the routine.
class TFreshStart {
public:
    TFreshStart() {
        YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent& c) {
            std::fputs(
                qPrintable(QStringLiteral("box\t") + QString(c.Text).replace(u'\n', u' ') + u'\n'),
                stdout);
            return mrOk;
        });
        for (const QString& report : UServerStart::LoadDatabases())
            std::fputs(qPrintable(QStringLiteral("report\t") + report + u'\n'), stdout);
        if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance())
            db->InitializeExtSubstancesList();
    }
    ~TFreshStart() {
        std::fflush(stdout);
        YRKComCtrls::SetMessageDlgHook({});
    }
    TFreshStart(const TFreshStart&) = delete;
    TFreshStart& operator=(const TFreshStart&) = delete;

private:
    TDataModuleLanguages fLanguages;
};

// A line the routine writes: its fields, separated by tabs.
inline void WriteLine(const QStringList& Fields) {
    std::fputs(qPrintable(Fields.join(u'\t') + u'\n'), stdout);
}

// The suite of the routine Name (registered with TestChild::TRegistration):
// the routine runs once for the suite in a process of a fresh installation,
// and its lines are the suite's, by their first field.
template <const char* Name> class TFreshRoutineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const TestChild::TFreshRun run = TestChild::RunFresh(QString::fromLatin1(Name));
        Errors = run.Errors;
        ExitCode = run.ExitCode;
        run.SplitLines(Boxes, Lines);
    }
    // The routine ended well and no box or report came.
    static void ExpectACleanRun() {
        EXPECT_EQ(ExitCode, 0) << Errors.toStdString();
        EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
    }
    static inline QString Errors;
    static inline int ExitCode = -1;
    static inline QStringList Boxes;
    static inline QMap<QString, QStringList> Lines;
};

// The compositions the cases name, stored as a person stores them: the
// pipeline gas "Pipeline" (CH4 86, N2 1, CO2 9, C2H6 3, C3H8 0.7, iC4 0.1,
// nC4 0.15, nC5 0.05 mol %), air as the gas mixture "Luftgemisch" and half
// water, half ethanol as the liquid mixture "Wasser-Ethanol". The answer
// says what could not be stored.
inline QString StoreCompositions() {
    tAGAConcentration gas;
    for (const auto& [component, x] : {std::pair{AGAMethan, 0.86},
                                       {AGAStickstoff, 0.01},
                                       {AGAKohlendioxid, 0.09},
                                       {AGAEthan, 0.03},
                                       {AGAPropan, 0.007},
                                       {AGAIsoButan, 0.001},
                                       {AGANButan, 0.0015},
                                       {AGANPentan, 0.0005}})
        gas.SetC(component, x);
    if (!dmAGA::CDSAGA() ||
        !dmAGA::CDSAGA()->InsertConcentration(QStringLiteral("Pipeline"), &gas, false))
        return QStringLiteral("natural gas");
    tGasMixCalc air;
    air.SetActive(false);
    air.SetMixtureComponent(QStringLiteral("Stickstoff"), 0.79);
    air.SetMixtureComponent(QStringLiteral("Sauerstoff"), 0.21);
    air.SetActive(true);
    if (!dmGasMix::CDSMixGas() || !dmGasMix::CDSMixGas()->InsertConcentration(
                                      QStringLiteral("Luftgemisch"), &air, true, false))
        return QStringLiteral("gas mixture");
    tLiqMixCalc liquid;
    liquid.SetActive(false);
    liquid.SetMixtureComponent(QStringLiteral("Wasser"), 0.5);
    liquid.SetMixtureComponent(QStringLiteral("Ethanol"), 0.5);
    liquid.SetActive(true);
    if (!dmGasMix::CDSMixLiq() || !dmGasMix::CDSMixLiq()->InsertConcentration(
                                      QStringLiteral("Wasser-Ethanol"), &liquid, true, false))
        return QStringLiteral("liquid mixture");
    return {};
}

inline Extended ValueOf(const TSuperCalcModule& Document, const char* Name) {
    const auto* p =
        qobject_cast<const TCalcParameter*>(Document.CalcItemByName(QLatin1String(Name)));
    return p ? p->GetCalcValue() : MathUtil::NA();
}

inline int StatusOf(const TSuperCalcModule& Document, const char* Name) {
    const TCalcItem* item = Document.CalcItemByName(QLatin1String(Name));
    if (const auto* multi = qobject_cast<const TCustomCalcMultiSwitch*>(item))
        return multi->GetSwitchStatus();
    if (const auto* check = qobject_cast<const TCalcSwitch*>(item)) return check->GetChecked();
    return -1;
}

// A number as the child writes it: every digit, "-" for none.
inline QString Number(Extended Value) {
    return MathUtil::IsAvail(Value) ? QString::number(double(Value), 'g', 17) : QStringLiteral("-");
}

// Everything the document shows a person, item by item ("name" to what its
// field holds, or "unused" for an item out of use, which no field shows),
// and its messages ("no@item" to their count). Times of creation and change
// are not results.
inline QMap<QString, QString> Shown(const TSuperCalcModule& Document) {
    QMap<QString, QString> shown;
    for (const TCalcItemEntry& entry : Document.GetCalcItems()) {
        if (entry.Name.startsWith(QLatin1String("When"), Qt::CaseInsensitive)) continue;
        const TCalcItem* item = entry.Item;
        if (!item->GetUtilized()) {
            shown.insert(entry.Name, QStringLiteral("unused"));
            continue;
        }
        QString value;
        if (const auto* p = qobject_cast<const TCalcParameter*>(item))
            value = Number(p->GetCalcValue());
        else if (const auto* multi = qobject_cast<const TCustomCalcMultiSwitch*>(item))
            value = QString::number(multi->GetSwitchStatus()) + u' ' + multi->GetText();
        else if (const auto* check = qobject_cast<const TCalcSwitch*>(item))
            value = check->GetChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
        else
            value = item->GetText();
        shown.insert(entry.Name, value);
    }
    if (const TCalcMessageContainer* messages = Document.GetCalcMessages())
        for (int32_t i = 0; i < messages->GetMessageCount(); ++i) {
            const TCalcMessage* m = messages->GetMessageItem(i);
            const QString key = QStringLiteral("message %1@%2")
                                    .arg(m->GetNo())
                                    .arg(m->GetCalcItem() ? m->GetCalcItem()->Name() : QString());
            shown[key] = QString::number(shown.value(key).toInt() + 1);
        }
    return shown;
}

// The entries where two documents differ, among the items both use: numbers
// further apart than a different road to the same state may leave them. The
// iterations of the engines stop within their precision, which depends on
// where they start (the outlet pressure of the non-choked flow, the noise's
// Strouhal number, the outlet velocity limit), and the document writes an
// outlet temperature back only when it moved in five digits: 1E-5 of the
// value keeps those and tells a state reached on another road, a flashing
// outlet where none flashes, a cavitation that another road leaves out.
inline QStringList Differences(const QMap<QString, QString>& A, const QMap<QString, QString>& B) {
    QStringList differences;
    QStringList names = A.keys() + B.keys();
    names.removeDuplicates();
    for (const QString& name : names) {
        const QString a = A.value(name, QStringLiteral("(none)")),
                      b = B.value(name, QStringLiteral("(none)"));
        if (a == b || a == QLatin1String("unused") || b == QLatin1String("unused")) continue;
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        if (okA && okB && std::fabs(x - y) <= 1e-5 * std::max(std::fabs(x), std::fabs(y))) continue;
        differences << name + u' ' + a + QLatin1String(" / ") + b;
    }
    return differences;
}

} // namespace MediumStateCases
