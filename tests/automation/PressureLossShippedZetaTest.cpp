// The pressure-loss document on the databases a fresh installation ships:
// four standard elbows picked from Crane's group of DN 100 follow the pipe
// to DN 50 and DN 300, their zeta the multiple of each size's friction
// factor, and the loss of the resistances follows the zeta; elbows picked
// for another size than the pipe's are taken for the pipe's. The document
// runs in a process of its own, whose databases nothing else of this
// program has touched.
#include "tests/TestChildProcess.h"

#include "automation/UServerStart.h"
#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modulebase/UDBZetaInterface.h"
#include "modules/pressureloss/MCMPressureLoss.h"
#include "modules/pressureloss/SCMPressureLoss.h"

#include <QMap>

#include <gtest/gtest.h>

#include <cstdio>

namespace PressureLossShippedZetaTest {
namespace {

void Print(const QString& Line) {
    std::fputs(qPrintable(Line + u'\n'), stdout);
}

// Water at 20 °C and 10 bar, 36 t/h through 100 m of new EN steel pipe
// with four elbows; for each size the zeta, the pipe's inner diameter, the
// density and the loss of the resistances.
int ShippedZetaBySize(const QStringList&) {
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent& c) {
        Print(QStringLiteral("box\t") + QString(c.Text).replace(u'\n', u' '));
        return TModalResult(mrOk);
    });
    for (const QString& report : UServerStart::LoadDatabases())
        Print(QStringLiteral("report\t") + report);
    TSCMPressureLoss d;
    d.SetNoOptimization(true);
    d.SetActive(true);
    TMCMPressureLoss* m = d.MCMPressureLoss();
    {
        TModuleUpdateScope update(&d, true);
        m->FluidName()->SetText(QStringLiteral("Wasser"));
        m->T1()->SetValue(20);
        m->T2()->SetValue(20);
        m->P1()->SetValue(10);
        m->Qm()->SetValue(36000);
        m->L()->SetValue(100);
        m->H()->SetValue(0);
        m->EnterDi()->SetSwitchStatus(edDnAndPn);
        m->PipeClass()->SetStandardId(pcEN1092);
        m->DN()->SetText(QStringLiteral("DN 100"));
        m->Condition()->SetText(QStringLiteral("neu, ungebraucht"));
        // As the zeta window leaves them: the list, and the value its sum.
        tZetaModifyParameter* zeta = m->Zeta();
        zeta->GetZetaDescription()->AddZetaListItem(
            QStringLiteral("Formstuecke, Crane TP-410, DN 100"),
            QStringLiteral("Kruemmer 90°, Standard"), 4, 0.48L);
        zeta->SetModified(false);
    }
    for (const char* size : {"DN 100", "DN 50", "DN 300"}) {
        {
            TModuleUpdateScope update(&d, true);
            m->DN()->SetText(QLatin1String(size));
        }
        const tZetaListItem& elbow = *m->Zeta()->GetZetaDescription()->ZetaList().front();
        Print(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6")
                  .arg(QLatin1String(size), elbow.ZGroup())
                  .arg(double(m->Zeta()->GetValue()), 0, 'g', 15)
                  .arg(double(m->DiP()->GetCalcValue()), 0, 'g', 15)
                  .arg(double(m->Rho1()->GetCalcValue()), 0, 'g', 15)
                  .arg(double(m->DPZeta()->GetCalcValue()), 0, 'g', 15));
    }
    // A list the zeta window writes while the pipe is of DN 300, picked from
    // the group of DN 100, as the window applies it.
    tZetaModifyParameter* zeta = m->Zeta();
    d.BeginUpdate();
    zeta->GetZetaDescription()->ClearAndFree();
    zeta->GetZetaDescription()->AddZetaListItem(QStringLiteral("Formstuecke, Crane TP-410, DN 100"),
                                                QStringLiteral("Kruemmer 90°, Standard"), 2, 0.48L);
    zeta->AssignComments(zeta->GetZetaDescription()->GetAsString());
    zeta->SetModified(false);
    zeta->AssignValue(zeta->GetZetaDescription()->GetZetaSum(), 0, true);
    d.EndUpdate(true);
    Print(QStringLiteral("picked\t%1\t%2")
              .arg(zeta->GetZetaDescription()->ZetaList().front()->ZGroup())
              .arg(double(zeta->GetValue()), 0, 'g', 15));
    d.SetActive(false);
    return 0;
}

const TestChild::TRegistration gShippedZetaBySize("shipped-zeta-by-size", &ShippedZetaBySize);

TEST(PressureLossShippedZeta, CranesElbowsFollowThePipeSizeAndTheLossFollowsThem) {
    const TestChild::TFreshRun run = TestChild::RunFresh(QStringLiteral("shipped-zeta-by-size"));
    ASSERT_FALSE(run.Crashed) << run.Errors.toStdString();
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    QStringList boxes;
    QMap<QString, QStringList> lines;
    run.SplitLines(boxes, lines);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    // 30 fT of Crane's table: NPS 4 0.016, NPS 2 0.019, NPS 12 0.013.
    const struct {
        const char* Size;
        const char* Group;
        double Zeta;
    } cases[] = {{"DN 100", "Formstuecke, Crane TP-410, DN 100", 4 * 30 * 0.016},
                 {"DN 50", "Formstuecke, Crane TP-410, DN 50", 4 * 30 * 0.019},
                 {"DN 300", "Formstuecke, Crane TP-410, DN 300", 4 * 30 * 0.013}};
    // The loss of the resistances, zeta rho u² / 2, with the inlet's density
    // and velocity (water barely changes over the line).
    constexpr double cQm = 10; // kg/s
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Size);
        const QStringList l = lines.value(QLatin1String(c.Size));
        ASSERT_EQ(l.size(), 5) << run.Output.toStdString();
        EXPECT_EQ(l[0], QString::fromUtf8(c.Group));
        EXPECT_NEAR(l[1].toDouble(), c.Zeta, 1e-12);
        const double di = l[2].toDouble() / 1000, rho = l[3].toDouble();
        const double u = cQm / rho / (3.14159265358979 / 4 * di * di);
        EXPECT_NEAR(l[4].toDouble(), c.Zeta * rho * u * u / 2 / 1e5, 0.005 * l[4].toDouble());
    }
    // Elbows picked for DN 100 into the list of a pipe of DN 300 are taken
    // for DN 300 at once.
    const QStringList picked = lines.value(QStringLiteral("picked"));
    ASSERT_EQ(picked.size(), 2) << run.Output.toStdString();
    EXPECT_EQ(picked[0], QStringLiteral("Formstuecke, Crane TP-410, DN 300"));
    EXPECT_NEAR(picked[1].toDouble(), 2 * 30 * 0.013, 1e-12);
}

} // namespace
} // namespace PressureLossShippedZetaTest
