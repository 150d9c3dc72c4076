// The steels and metric pipes of the databases a fresh installation ships,
// as the calculations take them: the allowable stress of ASME B31.3 and the
// strengths of EN 13480 for the wall thickness, the expansion of a plate
// material in the flow element, the modulus of elasticity for the wave speed
// of a pipe, and the sizes of the metric pipe classes. The start runs in a
// process of its own, whose databases nothing else of this program touched.
#include "tests/TestChildProcess.h"

#include "automation/UServerStart.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/UBasicCalculation.h"
#include "modulebase/CMNormPipeThickness.h"
#include "modulebase/CustomMCMMaterial.h"
#include "modulebase/CustomSCMMaterial.h"
#include "modulebase/UDBMaterialInterface.h"
#include "modules/flowmeters/MCMFlowMeters.h"
#include "modules/flowmeters/SCMFlowMeters.h"
#include "modules/pressuresurge/MCMPressureSurge.h"
#include "modules/pressuresurge/SCMPressureSurge.h"
#include "modules/wallthickness/MCMWallThickness.h"
#include "modules/wallthickness/SCMWallThickness.h"
#include "modules/wallthickness/UWallThickness.h"

#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

// Named, so that its helpers keep apart from those of the sources it is
// compiled with.
namespace ShippedMaterialsTest {
namespace {

using MathUtil::NA;

void Print(const QString& Line) {
    std::fputs(qPrintable(Line + u'\n'), stdout);
}

// The undefined value as "none", which the reading side takes for NaN.
QString Number(Extended Value) {
    return MathUtil::IsAvail(Value) ? QString::number(double(Value), 'g', 12) : QStringLiteral("none");
}

QStringList Values(const TCustomCalcMultiSwitch* Switch) {
    QStringList values;
    for (int i = 0; i < Switch->GetValueCount(); ++i)
        values.append(Switch->GetValueList()->Strings(i));
    return values;
}

// A material of the database by its name, at Temperature and wall thickness e.
bool Locate(tEN13480Description& D, const QString& Name, Extended Temperature, Extended e) {
    QString number, name = Name, old;
    if (!D.LocateMaterial(number, name, old, false, true, true)) return false;
    D.SetT(Temperature);
    D.SetE(e);
    return true;
}

void Type(TCalcParameter* P, Extended Value) {
    P->SetInputState(isUser);
    P->SetValue(Value);
    if (qobject_cast<TOverruleParameter*>(P) || qobject_cast<TModifyParameter*>(P))
        P->SetOverruled(true);
}

// Each line: what, then its values.
int ShippedMaterials(const QStringList&) {
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent& c) {
        Print(QStringLiteral("box\t") + QString(c.Text).replace(u'\n', u' '));
        return mrOk;
    });
    for (const QString& report : UServerStart::LoadDatabases())
        Print(QStringLiteral("report\t") + report);

    // ASME B31.3: A106 B at 200 °C, a pipe of 168.3 mm at 40 bar, E = W = 1.
    {
        tEN13480Description d;
        if (Locate(d, QStringLiteral("A106 B"), 200, 5)) {
            const Extended s = d.GetStMax();
            Extended t = NA();
            TWallThickness::CalculateE_ASME(ctStraitPipes, false, NA(), s, 0, 0, 168.3L, 40, t);
            Print(QStringLiteral("asme\t%1\t%2\t%3")
                      .arg(Number(s), Number(t), d.GetStMaxApprox() ? u"1" : u"0"));
        }
    }
    // ASME B31.3 over temperature: A106 B at 300 °C between its 500 and
    // 600 °F columns, A312 TP316 at 200 °C between 300 and 400 °F.
    for (const auto& [name, line] :
         {std::pair{"A106 B", "asme 300"}, std::pair{"A312 TP316", "asme TP316"}}) {
        tEN13480Description d;
        const Extended t = QLatin1String(name) == QLatin1String("A106 B") ? 300 : 200;
        if (Locate(d, QLatin1String(name), t, 5))
            Print(QStringLiteral("%1\t%2\t%3\t%4\t%5")
                      .arg(QLatin1String(line), Number(d.GetStMax()), Number(d.GetRm_20()),
                           Number(d.GetRp02_20()), d.GetStMaxApprox() ? u"1" : u"0"));
    }
    // The steels added last, each found by its number where it has one, else
    // by its name, with what it carries at 200 °C.
    for (const auto& [name, number] :
         {std::pair{"16Mo3", "1.5415"}, std::pair{"13CrMo4-5", "1.7335"},
          std::pair{"10CrMo9-10", "1.7380"}, std::pair{"P355NH", "1.0565"},
          std::pair{"A53 B", ""}, std::pair{"A105", ""}, std::pair{"A333 6", ""},
          std::pair{"A335 P11", ""}, std::pair{"A335 P22", ""}}) {
        tEN13480Description d;
        QString no = QLatin1String(number), found = no.isEmpty() ? QLatin1String(name) : QString(),
                old;
        if (!d.LocateMaterial(no, found, old, false, true, true)) continue;
        d.SetT(200);
        d.SetE(10);
        Print(QStringLiteral("steel %1\t%2\t%3\t%4\t%5\t%6\t%7\t%8")
                  .arg(QLatin1String(name), found, no, Number(d.GetRp02_20()), Number(d.GetRm_20()),
                       Number(d.GetBeta20t()), Number(d.GetEt()))
                  .arg(Number(d.GetStMax())));
    }
    // EN 13480-3: P265GH of a wall up to 16 mm at 20 °C.
    {
        tEN13480Description d;
        if (Locate(d, QStringLiteral("P265GH"), 20, 10)) {
            const Extended rp = d.GetRp02(), rm = d.GetRm();
            Extended f = NA();
            TWallThickness::CalculateFzu(d.GetSteelType(), 20, NA(), rm, NA(), rp, f);
            Print(QStringLiteral("en13480\t%1\t%2\t%3\t%4")
                      .arg(Number(rp), Number(rm), Number(f))
                      .arg(d.GetSteelType() == stNonAustenitic ? 1 : 0));
        }
        // The wave speed of water in a pipe of the same steel, 114.3 x 3.6 mm.
        if (Locate(d, QStringLiteral("P265GH"), 20, 3.6L)) {
            const Extended e = d.GetEt();
            const Extended a =
                UBasicCalculation::SoundVelocityPipe(998.2L, 1, 3.6L, 2200, e, 114.3L - 7.2L);
            Print(QStringLiteral("surge\t%1\t%2").arg(Number(e), Number(a)));
        }
    }
    // The wall-thickness document: the material chosen by its name, a pipe
    // of 168.3 mm at 40 bar(g), the gauge pressure the codes' formulas take,
    // no allowances.
    for (const auto& [norm, name, material, temperature] :
         {std::tuple{wtnASMEB31, "asme document", "A106 B", 200.0},
          std::tuple{wtnASMEB31, "TP316 document", "A312 TP316", 200.0},
          std::tuple{wtnEN13480, "en13480 document", "P265GH", 20.0}}) {
        TCalcMessageContainer container;
        container.SetActive(true);
        TSCMWallThickness d;
        d.SetNoOptimization(true);
        d.SetCalcMessages(&container);
        d.SetActive(true);
        TMCMWallThickness* m = d.GetMCMWallthickness();
        d.Norm()->SetSwitchStatus(norm);
        d.EnterDi()->SetSwitchStatus(1);
        d.DaP()->SetValue(168.3L);
        if (auto* s = qobject_cast<TCustomCalcMultiSwitch*>(
                m->CalcItemByName(QStringLiteral("EN13480Name"))))
            s->SetText(QLatin1String(material));
        d.T1()->SetValue(temperature);
        d.C1()->SetValue(0);
        d.C2()->SetValue(0);
        d.VN()->SetValue(1);
        d.P()->SetDisplayValue(40);
        const auto value = [&](const char* Item) {
            const auto* p = qobject_cast<TCalcParameter*>(m->CalcItemByName(QLatin1String(Item)));
            return p ? Number(p->GetValue()) : QStringLiteral("none");
        };
        Print(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6")
                  .arg(QLatin1String(name), value("StMax"), value("tp"), value("Rp02"), value("RM"),
                       value("fz")));
        d.SetActive(false);
        d.SetCalcMessages(nullptr);
    }
    // The material window: A312 TP316 at 200 °C after ASME B31.3.
    {
        TCalcMessageContainer container;
        container.SetActive(true);
        TSCMMaterial d;
        d.SetCalcMessages(&container);
        d.Storno();
        d.SetActive(true);
        TCustomMCMMaterial* m = d.MCMMaterial1();
        m->NormInput()->SetSwitchStatus(0);
        m->T1()->SetValue(200);
        m->EN13480Name()->SetText(QStringLiteral("A312 TP316"));
        m->Calculate();
        Print(QStringLiteral("material window\t%1\t%2\t%3")
                  .arg(Number(m->StMax()->GetValue()), Number(m->Rm_20()->GetValue()),
                       Number(m->Rp02_20()->GetValue())));
        d.SetActive(false);
        d.SetCalcMessages(nullptr);
    }
    // The pressure-surge document: water at 20 °C in the EN pipe DN 100 of
    // 3.6 mm wall, of P265GH chosen by its number.
    {
        TCalcMessageContainer container;
        container.SetActive(true);
        TSCMPressureSurge d;
        d.SetNoOptimization(true);
        d.SetCalcMessages(&container);
        d.SetActive(true);
        TMCMPressureSurge* m = d.MCMPressureSurge();
        m->FluidName()->SetText(QStringLiteral("Wasser"));
        m->T1()->SetValue(20);
        m->P1()->SetValue(10);
        m->EnterDi()->SetSwitchStatus(edDnAndPn);
        m->PipeClass()->SetStandardId(pcEN1092);
        m->DN()->SetText(QStringLiteral("DN 100"));
        // The wall as the material database names it, in the other format.
        m->PN()->SetText(QStringLiteral("3,6 mm"));
        m->EN13480No()->SetText(QStringLiteral("1.0425"));
        const auto value = [&](const char* Item) {
            const auto* p = qobject_cast<TCalcParameter*>(m->CalcItemByName(QLatin1String(Item)));
            return p ? Number(p->GetValue()) : QStringLiteral("none");
        };
        Print(QStringLiteral("surge document\t%1\t%2\t%3\t%4\t%5\t%6")
                  .arg(value("ER"), value("Ef"), value("cfR"), value("DiP"), value("tp"),
                       value("Rho1")));
        d.SetActive(false);
        d.SetCalcMessages(nullptr);
    }
    // The austenitic plate material: its expansion and density at 20 °C.
    {
        tEN13480Description d;
        if (Locate(d, QStringLiteral("X6CrNiMoTi17-12-2"), 100, 3))
            Print(QStringLiteral("1.4571\t%1\t%2\t%3\t%4")
                      .arg(Number(d.GetBeta20t()), Number(d.GetRhot()), Number(d.GetEt()))
                      .arg(d.GetSteelType() == stAustenitic ? 1 : 0));
    }
    // The flow element: water at 20 °C, 50 t/h, 0.5 bar through a corner-tap
    // orifice in a pipe of 100 mm inside, plate and pipe of 1.4571.
    {
        TCalcMessageContainer container;
        TSCMFlowMeters doc;
        doc.SetNoOptimization(true);
        doc.SetCalcMessages(&container);
        doc.SetActive(true);
        TMCMFlowMeters* m = doc.MCMFlowMeters();
        doc.BeginSetValues();
        m->Phase()->SetSwitchStatus(phLiquid);
        Type(m->T1(), 20);
        Type(m->P1(), 5);
        Type(m->Rho1(), 998.2L);
        Type(m->Eta1(), 0.0010016L);
        Type(m->Kappa1(), 1.4L);
        for (const char* name : {"EN13480No", "EN13480NoRes"})
            if (auto* s =
                    qobject_cast<TCustomCalcMultiSwitch*>(m->CalcItemByName(QLatin1String(name))))
                s->SetText(QStringLiteral("1.4571"));
        m->EnterDi()->SetSwitchStatus(edDi);
        Type(m->DiP(), 100);
        m->Device()->SetSwitchStatus(deOrifice);
        m->Orifice()->SetSwitchStatus(orCentric);
        m->Taps()->SetSwitchStatus(tapCorner);
        m->Base()->SetSwitchStatus(ba5167);
        m->ISO5167Edition()->SetSwitchStatus(te5167_2003);
        m->FMWhatToCalc()->SetSwitchStatus(wtcD);
        Type(m->Dp(), 500);
        Type(m->Qm(), 50000);
        doc.EndSetValues();
        Print(QStringLiteral("orifice\t%1\t%2\t%3")
                  .arg(Number(m->D()->GetValue()), Number(m->AlphaRes()->GetValue()),
                       Number(m->Alpha()->GetValue())));
        doc.SetActive(false);
        doc.SetCalcMessages(nullptr);
    }
    // The pipe classes' sizes, and the walls of DN 100 and DN 25, each in a
    // module of its own, which remembers no wall of another class.
    for (const auto& [cls, name, dn] :
         {std::tuple{pcEN1092, "EN", "DN 100"}, std::tuple{pcDIN, "DIN", "DN 25"}}) {
        TCalcMessageContainer container;
        container.SetActive(true);
        TCMNormPipeThickness pipe;
        pipe.SetCalcMessages(&container);
        pipe.SetActive(true);
        pipe.EnterDi()->SetSwitchStatus(edDnAndPn);
        pipe.PipeClass()->SetStandardId(cls);
        Print(QStringLiteral("%1 sizes\t").arg(QLatin1String(name)) + Values(pipe.DN()).join(u'|'));
        pipe.DN()->SetText(QLatin1String(dn));
        Print(QStringLiteral("%1 walls\t").arg(QLatin1String(name)) + Values(pipe.PN()).join(u'|'));
        Print(QStringLiteral("%1 pipe\t%2\t%3\t%4\t%5")
                  .arg(QLatin1String(name), pipe.PN()->GetText(), Number(pipe.DaP()->GetValue()),
                       Number(pipe.tP()->GetValue()), Number(pipe.DiP()->GetValue())));
        pipe.SetActive(false);
        pipe.SetCalcMessages(nullptr);
    }
    std::fflush(stdout);
    return 0;
}

const TestChild::TRegistration gShippedMaterials("shipped-materials", &ShippedMaterials);

class ShippedMaterials : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const TestChild::TFreshRun run = TestChild::RunFresh(QStringLiteral("shipped-materials"));
        Errors = run.Errors;
        ExitCode = run.ExitCode;
        run.SplitLines(Boxes, Lines);
    }
    static double Value(const char* Line, int Index) {
        bool ok = false;
        const double v = Lines.value(QLatin1String(Line)).value(Index).toDouble(&ok);
        return ok ? v : std::nan("");
    }
    static inline QString Errors;
    static inline int ExitCode = -1;
    static inline QStringList Boxes;
    static inline QMap<QString, QStringList> Lines;
};

TEST_F(ShippedMaterials, TheChildRanWithoutAMessage) {
    EXPECT_EQ(ExitCode, 0) << Errors.toStdString();
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
}

TEST_F(ShippedMaterials, AsmeB31_3WallOfA106BAt200DegreesC) {
    // S = 20 ksi up to 400 °F.
    EXPECT_NEAR(Value("asme", 0), 137.895, 1E-3);
    EXPECT_EQ(Lines.value(QStringLiteral("asme")).value(2), QStringLiteral("0"));
    // t = P·D / (2 (S·E·W + P·Y)) with P 4 MPa, D 168.3 mm, Y 0.4.
    const double reference = 4 * 168.3 / (2 * (137.895 + 4 * 0.4));
    EXPECT_NEAR(Value("asme", 1), reference, 0.005 * reference);
}

TEST_F(ShippedMaterials, TheWallThicknessDocumentTakesTheShippedSteels) {
    EXPECT_NEAR(Value("asme document", 0), 137.895, 1E-3);
    const double reference = 4 * 168.3 / (2 * (137.895 + 4 * 0.4));
    EXPECT_NEAR(Value("asme document", 1), reference, 0.005 * reference);
    EXPECT_DOUBLE_EQ(Value("en13480 document", 2), 265);
    EXPECT_DOUBLE_EQ(Value("en13480 document", 3), 410);
    EXPECT_NEAR(Value("en13480 document", 4), std::min(265 / 1.5, 410 / 2.4), 1E-9);
}

// S over temperature interpolated between the columns of ASME B31.3 Table A-1
// (°F in °C, ksi in N/mm²).
double B31Column(double T, double T1F, double S1, double T2F, double S2) {
    const double t1 = (T1F - 32) * 5 / 9, t2 = (T2F - 32) * 5 / 9, ksi = 6.894757;
    return ksi * (S1 + (S2 - S1) * (T - t1) / (t2 - t1));
}

TEST_F(ShippedMaterials, AsmeB31_3AllowableStressFollowsTheTemperatureColumns) {
    // A106 B at 300 °C between 18.9 ksi at 500 °F and 17.3 ksi at 600 °F,
    // A312 TP316 at 200 °C between 20.0 ksi at 300 °F and 19.3 ksi at 400 °F.
    const struct {
        const char* Line;
        double S, Rm, Rp;
    } cases[] = {{"asme 300", B31Column(300, 500, 18.9, 600, 17.3), 413.69, 241.32},
                 {"asme TP316", B31Column(200, 300, 20.0, 400, 19.3), 517.11, 206.84},
                 {"material window", B31Column(200, 300, 20.0, 400, 19.3), 517.11, 206.84}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        EXPECT_NEAR(Value(c.Line, 0), c.S, 2E-3);
        EXPECT_DOUBLE_EQ(Value(c.Line, 1), c.Rm);
        EXPECT_DOUBLE_EQ(Value(c.Line, 2), c.Rp);
    }
    EXPECT_EQ(Lines.value(QStringLiteral("asme 300")).value(3), QStringLiteral("0"));
    EXPECT_EQ(Lines.value(QStringLiteral("asme TP316")).value(3), QStringLiteral("0"));
}

TEST_F(ShippedMaterials, TheWallThicknessDocumentSizesA312TP316At200DegreesC) {
    const double S = B31Column(200, 300, 20.0, 400, 19.3);
    EXPECT_NEAR(Value("TP316 document", 0), S, 2E-3);
    // t = P·D / (2 (S·E·W + P·Y)) with P 4 MPa, D 168.3 mm, E = W = 1 and Y 0.4
    // of austenitic steel below 900 °F.
    const double reference = 4 * 168.3 / (2 * (S + 4 * 0.4));
    EXPECT_NEAR(Value("TP316 document", 1), reference, 0.005 * reference);
}

TEST_F(ShippedMaterials, TheAddedSteelsAreFoundWithTheirValues) {
    const double nan = std::nan("");
    // Name, number, Rp0.2 and Rm at 20 °C of a 10 mm wall, E at 200 °C
    // (N/mm², carbon steels only) and S at 200 °C (the ASME pipes).
    const struct {
        const char* Name;
        const char* Number;
        double Rp, Rm, E, S;
    } cases[] = {
        {"16Mo3", "1.5415", 280, 450, nan, nan},
        {"13CrMo4-5", "1.7335", 290, 440, nan, nan},
        {"10CrMo9-10", "1.7380", 280, 480, nan, nan},
        {"P355NH", "1.0565", 355, 490, 192000, nan},
        {"A53 B", "", 240, 415, 192000, 137.895},
        {"A105", "", nan, nan, nan, nan},
        {"A333 6", "", nan, 413.69, 192000, 137.895},
        {"A335 P11", "", 205, 415, nan, nan},
        {"A335 P22", "", 205, 415, nan, nan},
    };
    const auto same = [](double Actual, double Expected) {
        return std::isnan(Expected) ? std::isnan(Actual) : std::abs(Actual - Expected) < 1E-6;
    };
    for (const auto& c : cases) {
        const QString line = QStringLiteral("steel ") + QLatin1String(c.Name);
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Lines.contains(line));
        EXPECT_EQ(Lines.value(line).value(0), QLatin1String(c.Name));
        EXPECT_EQ(Lines.value(line).value(1), QLatin1String(c.Number));
        const QByteArray l = line.toUtf8();
        EXPECT_PRED2(same, Value(l.constData(), 2), c.Rp);
        EXPECT_PRED2(same, Value(l.constData(), 3), c.Rm);
        // Every one of them expands as the carbon and low-alloy steels do.
        EXPECT_NEAR(Value(l.constData(), 4), 12.7E-6, 1E-12);
        EXPECT_PRED2(same, Value(l.constData(), 5), c.E);
        EXPECT_PRED2(same, Value(l.constData(), 6), c.S);
    }
}

TEST_F(ShippedMaterials, En13480DesignStressOfP265GHFromItsStrengths) {
    EXPECT_DOUBLE_EQ(Value("en13480", 0), 265);
    EXPECT_DOUBLE_EQ(Value("en13480", 1), 410);
    EXPECT_NEAR(Value("en13480", 2), std::min(265 / 1.5, 410 / 2.4), 1E-9);
    EXPECT_EQ(Lines.value(QStringLiteral("en13480")).value(3), QStringLiteral("1"));
}

TEST_F(ShippedMaterials, WaveSpeedOfWaterInASteelPipeFromTheShippedModulus) {
    // E of carbon steel at 20 °C between the table's -75 and 25 °C.
    EXPECT_NEAR(Value("surge", 0), 202350, 1);
    // Korteweg with water's K 2.2 GPa, ρ 998.2 kg/m³ and steel's E about 210 GPa.
    const double K = 2.2E9, rho = 998.2, E = 2.1E11, Di = 0.1071, s = 0.0036;
    const double korteweg = std::sqrt(K / rho / (1 + K * Di / (E * s)));
    EXPECT_NEAR(Value("surge", 1), korteweg, 0.03 * korteweg);
}

TEST_F(ShippedMaterials, TheSurgeDocumentTakesTheShippedModulusAndTheEnPipe) {
    EXPECT_NEAR(Value("surge document", 0), 202350, 1);
    EXPECT_NEAR(Value("surge document", 3), 107.1, 1E-9);
    EXPECT_NEAR(Value("surge document", 4), 3.6, 1E-12);
    // Korteweg with the document's water (modulus in N/mm², density) and
    // steel's E about 210 GPa.
    const double K = Value("surge document", 1) * 1E6, rho = Value("surge document", 5);
    const double korteweg = std::sqrt(K / rho / (1 + K * 0.1071 / (2.1E11 * 0.0036)));
    EXPECT_NEAR(Value("surge document", 2), korteweg, 0.03 * korteweg);
}

TEST_F(ShippedMaterials, AusteniticPlateMaterialGivesItsExpansion) {
    // Mean coefficient from 20 to 100 °C of the austenitic steels.
    EXPECT_NEAR(Value("1.4571", 0), 16.2E-6, 1E-12);
    EXPECT_GT(Value("1.4571", 1), 7900);
    EXPECT_LT(Value("1.4571", 1), 8030);
    // E of the austenitic steels at 100 °C.
    EXPECT_NEAR(Value("1.4571", 2), 189000, 1);
    EXPECT_EQ(Lines.value(QStringLiteral("1.4571")).value(3), QStringLiteral("1"));
}

// d after ISO 5167-2:2003 (the Reader-Harris/Gallagher equation, corner
// taps, no expansion for a liquid at 20 °C) for qm in kg/s, D in m, Δp in Pa.
double OrificeBore(double Qm, double D, double Dp, double Rho, double Eta) {
    const double pi = std::acos(-1.0);
    const double re = 4 * Qm / (pi * D * Eta);
    const auto qm = [&](double d) {
        const double b = d / D;
        const double a = std::pow(19000 * b / re, 0.8);
        const double c = 0.5961 + 0.0261 * b * b - 0.216 * std::pow(b, 8) +
                         0.000521 * std::pow(1E6 * b / re, 0.7) +
                         (0.0188 + 0.0063 * a) * std::pow(b, 3.5) * std::pow(1E6 / re, 0.3);
        return c / std::sqrt(1 - std::pow(b, 4)) * pi / 4 * d * d * std::sqrt(2 * Dp * Rho);
    };
    double low = 0.1 * D, high = 0.9 * D;
    for (int i = 0; i < 200; ++i)
        (qm((low + high) / 2) < Qm ? low : high) = (low + high) / 2;
    return (low + high) / 2;
}

TEST_F(ShippedMaterials, FlowElementSizesTheOrificeWithAPlateOf1_4571) {
    const double reference = 1000 * OrificeBore(50000 / 3600.0, 0.1, 5E4, 998.2, 0.0010016);
    EXPECT_NEAR(reference, 52.92, 0.005);
    EXPECT_NEAR(Value("orifice", 0), reference, 0.003 * reference) << Errors.toStdString();
    // The plate's expansion from the shipped table of the austenitic steels.
    EXPECT_NEAR(Value("orifice", 1), 15.3E-6, 1E-12);
}

TEST_F(ShippedMaterials, PipeClassesListTheirEnAndDinSizes) {
    const QStringList en = Lines.value(QStringLiteral("EN sizes")).value(0).split(u'|');
    EXPECT_EQ(en.value(0), QStringLiteral("DN 15"));
    EXPECT_EQ(en.value(en.size() - 1), QStringLiteral("DN 1000"));
    EXPECT_TRUE(en.contains(QStringLiteral("DN 100")));
    // The walls in the program's number format, that of the C locale here.
    EXPECT_EQ(Lines.value(QStringLiteral("EN walls")).value(0), QStringLiteral("3.2 mm|3.6 mm"));
    EXPECT_DOUBLE_EQ(Value("EN pipe", 1), 114.3);
    const QStringList din = Lines.value(QStringLiteral("DIN sizes")).value(0).split(u'|');
    EXPECT_EQ(din, (QStringList{"DN 10", "DN 15", "DN 20", "DN 25", "DN 32", "DN 40", "DN 50"}));
    EXPECT_EQ(Lines.value(QStringLiteral("DIN walls")).value(0).split(u'|').size(), 12);
    EXPECT_DOUBLE_EQ(Value("DIN pipe", 1), 33.7);
    // A wall is no pressure stage: without one remembered the size's middle
    // wall is proposed, and its thickness gives the inner diameter.
    EXPECT_EQ(Lines.value(QStringLiteral("DIN pipe")).value(0), QStringLiteral("4.5 mm"));
    EXPECT_NEAR(Value("DIN pipe", 2), 4.5, 1E-12);
    EXPECT_NEAR(Value("DIN pipe", 3), 33.7 - 9, 1E-9);
}

} // namespace
} // namespace ShippedMaterialsTest
