// The characteristics of a control-valve dialog as a client meets them: the
// application object makes the dialog of kind 1 with the server's own window
// and message handling, three operating points arrive through the
// calculation data, the dialog computes the curves and the characteristics
// object reads them.
#include "automation/CoClassCalculationDialog.h"
#include "automation/CoClassFluvon11.h"
#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/windows/FFluvon.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "modules/controlvalves/ControlValvesLibrary.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "tests/automation/AutomationBus.h"

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CVCharacteristicsServerTest {

using namespace AutomationBus;

namespace {

const QString cApp = QStringLiteral("org.fluvon.COMFluvon11.IFluvon11");
const QString cDialog = QStringLiteral("org.fluvon.COMFluvon11.ICalculationDialog");
const QString cCalculation = QStringLiteral("org.fluvon.COMFluvon11.ICalculation");
const QString cData = QStringLiteral("org.fluvon.COMFluvon11.ICalculationData");
const QString cChars = QStringLiteral("org.fluvon.COMFluvon11.ICVCharacteristics");

// Water at 20 °C through a globe valve of DN 50, Kvs 25, the installed
// characteristics wanted, on three points of one plant: the flow falls as
// the pump's head rises and the line's loss falls. Switch states count from
// 1 for the client: 3 switches a check box on; list entries from 2.
QString ThreePointLiquidCase() {
    return QStringLiteral("WhatToCalculate\t2\nPhase\t%1\nValveType\t%2\n"
                          "t1\t20\nP1\t10\np2\t6\nqm\t36000\nRho1\t998.2\nPv1\t0.02339\n"
                          "DNV\t50\nkvs\t25\nfl2_75\t0.81\nfd_75\t0.46\nPc\t220.64\n"
                          "Eta1\t0.001002\nOptimization\t3\nUse2ndOp\t3\nUse3rdOp\t3\n"
                          "P1Ap2\t10.6\np2Ap2\t4.6\nQmAp2\t27000\nt1Ap2\t20\nPv1Ap2\t0.02339\n"
                          "P1Ap3\t11.2\np2Ap3\t3.4\nQmAp3\t15000\nt1Ap3\t20\nPv1Ap3\t0.02339\n")
        .arg(int(phLiquid) + 2)
        .arg(int(vtGlobe) + 2);
}

class CharacteristicsOfTheServersDialog : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        ControlValvesLibrary::Initialize();
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& C) {
            Boxes.append(C.Text);
            return mrOk;
        });
        const QDBusMessage app = Create(QStringLiteral("COMFluvon11.Fluvon11"));
        ASSERT_EQ(app.type(), QDBusMessage::ReplyMessage) << app.errorMessage().toStdString();
        fApp = PathIn(app.arguments().value(0));
        fDialog = PathIn(Get(fApp, cApp, "NewDialog", {1}));
        ASSERT_NE(fDialog, QStringLiteral("/"));
        fChars = PathIn(Get(fDialog, cDialog, "Characteristics"));
        ASSERT_NE(fChars, QStringLiteral("/"));
    }
    void TearDown() override {
        if (TFluvon11* app = qobject_cast<TFluvon11*>(fServer->ObjectOf(fApp)))
            app->CloseDialogs();
        YRKComCtrls::SetMessageDlgHook({});
        ServerFixture::TearDown();
    }

    static QString PathIn(const QVariant& V) { return V.value<QDBusObjectPath>().path(); }
    QVariant Get(const QString& Path, const QString& Interface, const char* Member,
                 const QVariantList& Args = {}) {
        return AutomationBus::ReplyValue(
            Call(*fClient, Path, Interface, QLatin1String(Member), Args), QLatin1String(Member));
    }
    double Chars(const char* Member, const QVariantList& Args) {
        return Get(fChars, cChars, Member, Args).toDouble();
    }
    TCustomSCM3ControlValves* Document() const {
        auto* dialog = qobject_cast<TCalculationDialog*>(fServer->ObjectOf(fDialog));
        auto* window = dialog ? dialog->ModuleForm() : nullptr;
        return window ? qobject_cast<TCustomSCM3ControlValves*>(window->SuperCalcModule())
                      : nullptr;
    }
    double Value(const char* Name) const {
        auto* p = qobject_cast<TCalcParameter*>(Document()->CalcItemByName(QLatin1String(Name)));
        return p ? double(p->GetValue()) : std::nan("");
    }

    // The document's messages, one a line, for the failure text.
    std::string Messages() const {
        QString text;
        const TCalcMessageContainer* messages = Document()->GetCalcMessages();
        for (int32_t i = 0; messages && i < messages->GetMessageCount(); ++i) {
            const TCalcMessage* m = messages->GetMessageItem(i);
            text += QStringLiteral("%1 [%2] %3: %4\n")
                        .arg(m->GetNo())
                        .arg(int(m->GetMessageType()))
                        .arg(m->GetCalcItem() ? m->GetCalcItem()->Name() : QString())
                        .arg(m->GetMessageText());
        }
        return text.toStdString();
    }

    QString fApp;
    QString fDialog;
    QString fChars;
    QStringList Boxes;
};

TEST_F(CharacteristicsOfTheServersDialog, ThreeLiquidPointsGiveMonotonicCurvesThroughThePoints) {
    ASSERT_NE(Document(), nullptr);
    const QString calculation = PathIn(Get(fDialog, cDialog, "Calculation"));
    const QString data = PathIn(Get(calculation, cCalculation, "CalculationData"));
    const QDBusMessage entered =
        Call(*fClient, data, cData, QStringLiteral("SetMultipleParams"), {ThreePointLiquidCase()});
    ASSERT_EQ(entered.type(), QDBusMessage::ReplyMessage) << entered.errorMessage().toStdString();
    // Every point is valid, so the document allows the installed characteristics.
    EXPECT_EQ(Value("NoOfValidOps"), 3) << Messages();
    EXPECT_TRUE(Document()->GetExtendedCharIsPossible());
    // IEC 60534-2-1, turbulent, not choked: Kv = qm / sqrt(1000 rho1 dp).
    EXPECT_NEAR(Value("kv"), 36000 / std::sqrt(1000 * 998.2 * 4), 0.1);

    QElapsedTimer clock;
    clock.start();
    const QDBusMessage computed = Call(*fClient, fDialog, cDialog, QStringLiteral("ModuleFunc"),
                                       {QStringLiteral("CalcGraphics")});
    const qint64 ms = clock.elapsed();
    ASSERT_EQ(computed.type(), QDBusMessage::ReplyMessage) << computed.errorMessage().toStdString();
    RecordProperty("CalcGraphicsMs", int(ms));
    ASSERT_GT(Get(fChars, cChars, "ParamCount").toInt(), 0) << Messages();

    // The flow rises with the stroke over the whole stroke.
    double before = -1;
    for (double h = 10; h <= 100; h += 10) {
        const double qm = Chars("ParamOfStroke", {h, QStringLiteral("Qm")});
        ASSERT_FALSE(std::isnan(qm)) << h;
        EXPECT_GT(qm, before) << h;
        before = qm;
    }
    // The flows of the points (in the document's kg/h) lie on the curve in
    // their order: the largest flow needs the largest stroke.
    const double h1 = Chars("StrokeOfQm", {36000.0});
    const double h2 = Chars("StrokeOfQm", {27000.0});
    const double h3 = Chars("StrokeOfQm", {15000.0});
    EXPECT_GT(h1, h2);
    EXPECT_GT(h2, h3);
    EXPECT_GT(h3, 5);
    EXPECT_LT(h1, 100);
    // The curve follows the plant curves through the points: it meets each
    // point at the stroke the sizing gave it.
    EXPECT_NEAR(h1, Value("h"), 1.0);
    EXPECT_NEAR(h2, Value("hAp2"), 1.0);
    EXPECT_NEAR(h3, Value("hAp3"), 1.0);
    const double qmAtH1 = Chars("ParamOfStroke", {h1, QStringLiteral("Qm")});
    EXPECT_NEAR(qmAtH1, 36000, 36000 * 0.05);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
}

} // namespace

} // namespace CVCharacteristicsServerTest
