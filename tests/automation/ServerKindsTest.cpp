// The calculation kinds as a client meets them: every kind whose window a
// library of the tree builds opens that window through NewDialog, the
// classes the start names as missing are only those that no library builds
// yet, and on a real X display each window is shown and pictured.
#include "automation/CoClassCalculationDialog.h"
#include "automation/CoClassFluvon11.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/units/CalcTypes.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/windows/FFluvon.h"
#include "core/windows/YRKNavBar.h"
#include "tests/XvfbDisplay.h"
#include "tests/automation/AutomationBus.h"

#include "FluvonTestPaths.h"

#include <QApplication>
#include <QDBusObjectPath>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ServerKindsTest {

using namespace AutomationBus;

namespace {

const QString cApp = QStringLiteral("org.fluvon.COMFluvon11.IFluvon11");
const QString cDialog = QStringLiteral("org.fluvon.COMFluvon11.ICalculationDialog");

// The windows that have landed: each must open from the program.
const char* const cLandedWindows[] = {
    "TFormFluvonMainControlValves",  "TFormFluvonMainOrificePlates", "TFormFluvonMainFlowMeter",
    "TFormFluvonMainSafetyValves",   "TFormMainDepressure",          "TFormFluvonMainSubstances",
    "TFormFluvonMainActValve",       "TFormFluvonMainActuator",      "TFormFluvonMainPumpMotor",
    "TFormFluvonMainThermowells",    "TFormMainHeatExchanger",       "TFormFluvonMainCondenser2",
    "TFormFluvonMainWallThickness",  "TFormFluvonMainPipeComp",      "TFormFluvonMainSpanCalc",
    "TFormMainRegression",           "TFormFluvonMainRuptureDiscs",  "TFormFluvonMainPressureLoss",
    "TFormFluvonMainSizing",         "TFormFluvonMainLevel",         "TFormFluvonMainPropCalc",
    "TFormFluvonMainSteamConverter", "TFormFluvonMainSteamCooler",   "TFormFluvonMainCVTwoPhase",
    "TFormFluvonMainPressureSurge",  "TFormFluvonMainMaterials"};

// Every header of the libraries of the tree, read once.
const QString& TreeHeaders() {
    static const QString text = [] {
        QString all;
        for (const char* folder :
             {"base", "core", "modulebase", "shared", "modules", "windows", "automation"}) {
            QDirIterator it(QDir(QStringLiteral(FLUVON_SOURCE_DIR)).filePath(QLatin1String(folder)),
                            {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                if (file.open(QIODevice::ReadOnly)) all += QString::fromUtf8(file.readAll());
            }
        }
        return all;
    }();
    return text;
}

// Whether a library of the tree defines the class.
bool BuiltInTree(const QString& ClassName) {
    const QRegularExpression definition(QStringLiteral("\\bclass\\s+%1\\s*(final\\s*)?[:{]")
                                            .arg(QRegularExpression::escape(ClassName)));
    return definition.match(TreeHeaders()).hasMatch();
}

struct TKind {
    int32_t Kind;
    QString Name;
    QString WindowClass;
};

class ServerKinds : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& C) {
            Boxes << C.Text;
            return TModalResult(mrOk);
        });
        const QDBusMessage app = Create(QStringLiteral("COMFluvon11.Fluvon11"));
        ASSERT_EQ(app.type(), QDBusMessage::ReplyMessage) << app.errorMessage().toStdString();
        fApp = PathIn(app.arguments().value(0));
    }
    void TearDown() override {
        if (auto* app = qobject_cast<TFluvon11*>(fServer->ObjectOf(fApp))) app->CloseDialogs();
        YRKComCtrls::SetMessageDlgHook({});
        ServerFixture::TearDown();
    }
    static QString PathIn(const QVariant& V) { return V.value<QDBusObjectPath>().path(); }
    QDBusMessage Do(const QString& Path, const QString& Interface, const char* Member,
                    const QVariantList& Args = {}) {
        return Call(*fClient, Path, Interface, QLatin1String(Member), Args);
    }
    QVariant Get(const QString& Path, const QString& Interface, const char* Member,
                 const QVariantList& Args = {}) {
        return ReplyValue(Do(Path, Interface, Member, Args), QLatin1String(Member));
    }
    // The kinds a client is offered whose window the tree builds.
    std::vector<TKind> BuiltKinds() {
        std::vector<TKind> kinds;
        const int32_t count = Get(fApp, cApp, "CalculationKindCount").toInt();
        EXPECT_EQ(count, CoClassFluvon11::CalculationKindCount());
        for (int32_t kind = 1; kind <= count; ++kind) {
            const QString window = CalcTypes::CalcFormClassName(static_cast<TECalcKind>(kind - 1));
            if (!BuiltInTree(window)) continue;
            kinds.push_back({kind, Get(fApp, cApp, "CalculationKinds", {kind}).toString(), window});
        }
        return kinds;
    }
    // The dialog of a new window of the kind; null (with the failure) when none opened.
    TCalculationDialog* NewDialog(int32_t Kind, QString& Path) {
        const QDBusMessage reply = Do(fApp, cApp, "NewDialog", {Kind});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << "kind " << Kind << ": " << reply.errorMessage().toStdString();
        Path = PathIn(reply.arguments().value(0));
        return qobject_cast<TCalculationDialog*>(fServer->ObjectOf(Path));
    }

    QString fApp;
    QStringList Boxes;
};

TEST_F(ServerKinds, NewDialogOpensTheWindowOfEveryKindWhoseWindowIsBuilt) {
    QStringList opened;
    for (const TKind& k : BuiltKinds()) {
        QString path;
        TCalculationDialog* dialog = NewDialog(k.Kind, path);
        ASSERT_NE(dialog, nullptr) << k.WindowClass.toStdString();
        ASSERT_NE(dialog->ModuleForm(), nullptr) << k.WindowClass.toStdString();
        EXPECT_EQ(QString::fromLatin1(dialog->ModuleForm()->metaObject()->className()),
                  k.WindowClass);
        // Its document is switched on: what a person types is calculated.
        ASSERT_NE(dialog->ModuleForm()->SuperCalcModule(), nullptr) << k.WindowClass.toStdString();
        EXPECT_TRUE(dialog->ModuleForm()->SuperCalcModule()->GetActive())
            << k.WindowClass.toStdString();
        // Its document is registered too: the kind has a name.
        EXPECT_FALSE(k.Name.isEmpty()) << k.WindowClass.toStdString();
        EXPECT_EQ(Get(path, cDialog, "CalculationKind").toInt(), k.Kind);
        std::printf("kind %2d %-24s %s\n", k.Kind, qPrintable(k.Name), qPrintable(k.WindowClass));
        opened << k.WindowClass;
        ASSERT_EQ(Do(path, cDialog, "Close").type(), QDBusMessage::ReplyMessage);
    }
    for (const char* window : cLandedWindows)
        EXPECT_TRUE(opened.contains(QLatin1String(window))) << window;
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
}

// The values a calculation gives, by item: its outputs and the values it
// calculated, of the document and every module it holds.
std::map<const TCalcParameter*, double> Results(QObject& Document) {
    std::map<const TCalcParameter*, double> results;
    for (const TCalcParameter* p : Document.findChildren<TCalcParameter*>())
        if (qobject_cast<const TCustomOutParameter*>(p) || p->GetInputState() == isCalculated)
            results[p] = double(p->GetValue());
    return results;
}
bool Differ(double A, double B) {
    if (std::isnan(A) || std::isnan(B)) return std::isnan(A) != std::isnan(B);
    return A != B;
}
// What the calculation tells about its inputs: its messages (a value asked
// for that is now given, a new limit passed).
QStringList Messages(TAncestorCalcModule& Document) {
    QStringList texts;
    if (TCalcMessageContainer* c = Document.GetCalcMessages())
        for (int32_t i = 0; i < c->GetMessageCount(); ++i)
            texts << c->GetMessageItem(i)->GetMessageText();
    return texts;
}

// Every window calculates what a person types into it: a value typed into an
// input field of the first page, as keys, changes a result of the document
// or what its messages say (a fresh document lacks more than one input).
TEST_F(ServerKinds, EveryWindowCalculatesAValueTypedIntoIt) {
    QStringList failed;
    for (const TKind& k : BuiltKinds()) {
        SCOPED_TRACE(k.WindowClass.toStdString());
        QString path;
        TCalculationDialog* dialog = NewDialog(k.Kind, path);
        ASSERT_TRUE(dialog && dialog->ModuleForm());
        TFormFluvonMain* window = dialog->ModuleForm();
        ASSERT_EQ(Do(path, cDialog, "Show").type(), QDBusMessage::ReplyMessage);
        QApplication::processEvents();
        TAncestorCalcModule* document = window->SuperCalcModule();
        ASSERT_NE(document, nullptr);
        QWidget* page =
            window->PageControlDialog ? window->PageControlDialog->currentWidget() : window;
        QString typedInto;
        // Typed into the fields in turn; a page whose fields take no value in
        // the document's first state (the regression's coefficients) gets the
        // next entry of each of its lists first, chosen by key.
        const auto typeAll = [&] {
            for (TCalcNumContainer* field : page->findChildren<TCalcNumContainer*>()) {
                auto* item = qobject_cast<TCalcParameter*>(field->CalcItem());
                TCalcNumEdit* edit = field->CalcNumEdit();
                if (!item || !edit || !edit->isVisibleTo(window) || !edit->isEnabled() ||
                    edit->isReadOnly() || qobject_cast<TCustomOutParameter*>(item))
                    continue;
                const auto before = Results(*document);
                const QStringList said = Messages(*document);
                const QString typed = double(item->GetDisplayValue()) == 10 ? QStringLiteral("12")
                                                                            : QStringLiteral("10");
                edit->setFocus();
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(edit, typed);
                QTest::keyClick(edit, Qt::Key_Return);
                QApplication::processEvents();
                const auto after = Results(*document);
                bool changed = false;
                for (const auto& [result, value] : after)
                    if (result != item && before.count(result) && Differ(before.at(result), value))
                        changed = true;
                // A value now calculated, or one no longer: the calculation moved.
                for (const auto& [result, value] : after)
                    if (result != item && !before.count(result)) changed = true;
                for (const auto& [result, value] : before)
                    if (result != item && !after.count(result)) changed = true;
                if (!changed && Messages(*document) != said) changed = true;
                if (changed) {
                    typedInto = field->CalcItemName() + u'=' + typed;
                    break;
                }
            }
        };
        typeAll();
        if (typedInto.isEmpty())
            for (TCalcNumContainer* field : page->findChildren<TCalcNumContainer*>()) {
                QLineEdit* list = field->CalcTextEdit();
                if (!qobject_cast<TCustomCalcMultiSwitch*>(field->CalcItem()) || !list ||
                    !list->isVisibleTo(window) || !list->isEnabled() || list->isReadOnly())
                    continue;
                auto* choice = qobject_cast<TCustomCalcMultiSwitch*>(field->CalcItem());
                const int32_t was = choice->GetSwitchStatus();
                list->setFocus();
                QTest::keyClick(list, Qt::Key_Down);
                QTest::keyClick(list, Qt::Key_Return);
                QApplication::processEvents();
                // Offscreen the keys do not walk every list: the list's next
                // entry is then set as the person's choice.
                if (choice->GetSwitchStatus() == was && choice->GetValueCount() > 1) {
                    choice->SetSwitchStatus((choice->GetSwitchStatus() + 1) %
                                            choice->GetValueCount());
                    QApplication::processEvents();
                }
                typeAll();
                if (!typedInto.isEmpty()) {
                    typedInto = field->CalcItemName() + QStringLiteral(" chosen, ") + typedInto;
                    break;
                }
            }
        std::printf("%-34s %s\n", qPrintable(k.WindowClass),
                    typedInto.isEmpty() ? "no result changed" : qPrintable(typedInto));
        if (typedInto.isEmpty()) failed << k.WindowClass;
        ASSERT_EQ(Do(path, cDialog, "Close").type(), QDBusMessage::ReplyMessage);
    }
    EXPECT_TRUE(failed.isEmpty()) << failed.join(u' ').toStdString();
}

TEST_F(ServerKinds, TheMissingClassesAreOnlyThoseThatNoLibraryBuildsYet) {
    const QStringList missing =
        CalcTypes::CheckModules(BasicDecl::MaxCalcKind, static_cast<TECalcKind>(0))
            .split(u'\r', Qt::SkipEmptyParts);
    for (const QString& name : missing)
        EXPECT_FALSE(BuiltInTree(name)) << name.toStdString();
    // And the other way round: a window the tree builds is never named, so
    // that with every window built the start names none.
    for (int32_t kind = 1; kind <= CoClassFluvon11::CalculationKindCount(); ++kind) {
        const QString window = CalcTypes::CalcFormClassName(static_cast<TECalcKind>(kind - 1));
        if (BuiltInTree(window)) EXPECT_FALSE(missing.contains(window)) << window.toStdString();
    }
    // A kind whose window is not built fails with the class it lacks.
    for (int32_t kind = 1; kind <= CoClassFluvon11::CalculationKindCount(); ++kind) {
        const QString window = CalcTypes::CalcFormClassName(static_cast<TECalcKind>(kind - 1));
        if (!missing.contains(window)) continue;
        const QDBusMessage reply = Do(fApp, cApp, "NewDialog", {kind});
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << window.toStdString();
        EXPECT_TRUE(reply.errorMessage().contains(window)) << reply.errorMessage().toStdString();
    }
}

// The groups the tree paints, as "caption=page".
QStringList TreeGroups(TFormFluvonMain& Window) {
    QStringList groups;
    const TYRKdxNavBar* bar = Window.dxNavBarGroups;
    for (int32_t i = 0; bar && i < bar->GroupCount(); ++i)
        if (bar->Group(i)->Visible)
            groups << bar->Group(i)->Caption + u'=' +
                          (bar->GroupTabSheet(i) ? bar->GroupTabSheet(i)->objectName() : QString());
    return groups;
}

// The pages a window the server opens shows are the groups of its tree: the
// pages its document does not use, hidden as the window is made (after the
// tree was linked to the pages), are not offered there.
TEST_F(ServerKinds, TheTreeOffersThePagesTheWindowShows) {
    for (const TKind& k : BuiltKinds()) {
        SCOPED_TRACE(k.WindowClass.toStdString());
        QString path;
        TCalculationDialog* dialog = NewDialog(k.Kind, path);
        ASSERT_TRUE(dialog && dialog->ModuleForm());
        TFormFluvonMain& window = *dialog->ModuleForm();
        ASSERT_EQ(Do(path, cDialog, "Show").type(), QDBusMessage::ReplyMessage);
        QApplication::processEvents();
        const TYRKdxNavBar* bar = window.dxNavBarGroups;
        ASSERT_NE(bar, nullptr);
        for (int32_t i = 0; i < bar->GroupCount(); ++i)
            EXPECT_EQ(bar->Group(i)->Visible, bar->GroupVisible(i))
                << bar->Group(i)->Caption.toStdString();
        ASSERT_EQ(Do(path, cDialog, "Close").type(), QDBusMessage::ReplyMessage);
    }
}

// The control valve, steam converter and steam cooler have one noise page per
// norm, all captioned "Schallberechnung": the tree of a window the server
// opens offers the page of the chosen norm alone, and follows a norm a client
// chooses.
TEST_F(ServerKinds, TheTreeOffersTheNoisePageOfTheChosenNormAlone) {
    const QString noise = QStringLiteral("Schallberechnung=");
    const auto noisePages = [&noise](const QStringList& Groups) {
        return Groups.filter(noise);
    };
    struct TWindow {
        const char* Class;
        const char* FreshNoisePage;
        bool InjectionPage;
    };
    const TWindow windows[] = {
        {"TFormFluvonMainControlValves", "cxTabSheetNNVDMA89", false},
        {"TFormFluvonMainSteamConverter", "cxTabSheetNNIEC", true},
        {"TFormFluvonMainSteamCooler", "cxTabSheetNNVDMA89", false},
    };
    const std::vector<TKind> kinds = BuiltKinds();
    for (const TWindow& w : windows) {
        SCOPED_TRACE(w.Class);
        const auto kind = std::find_if(kinds.begin(), kinds.end(), [&w](const TKind& K) {
            return K.WindowClass == QLatin1String(w.Class);
        });
        ASSERT_NE(kind, kinds.end());
        QString path;
        TCalculationDialog* dialog = NewDialog(kind->Kind, path);
        ASSERT_TRUE(dialog && dialog->ModuleForm());
        TFormFluvonMain& window = *dialog->ModuleForm();
        ASSERT_EQ(Do(path, cDialog, "Show").type(), QDBusMessage::ReplyMessage);
        QApplication::processEvents();
        QStringList groups = TreeGroups(window);
        EXPECT_EQ(noisePages(groups), QStringList{noise + QLatin1String(w.FreshNoisePage)})
            << groups.join(u'|').toStdString();
        EXPECT_EQ(groups.filter(QStringLiteral("=cxTabSheetInjectionValve")).size(),
                  w.InjectionPage ? 1 : 0)
            << groups.join(u'|').toStdString();
        // The first norm of either phase has the VDMA 79 page.
        const QString calculation = PathIn(Get(path, cDialog, "Calculation"));
        const QString data = PathIn(Get(calculation, QStringLiteral("org.fluvon.COMFluvon11.ICalculation"),
                                        "CalculationData"));
        for (const char* norm : {"NoiseNormLiquid", "NoiseNormGas"}) {
            const QString param =
                PathIn(Get(data, QStringLiteral("org.fluvon.COMFluvon11.ICalculationData"),
                           "ParamByName", {QLatin1String(norm)}));
            ASSERT_EQ(Do(param, QStringLiteral("org.fluvon.COMFluvon11.IParameter"),
                         "SetSwitchState", {1})
                          .type(),
                      QDBusMessage::ReplyMessage)
                << norm;
        }
        QApplication::processEvents();
        groups = TreeGroups(window);
        EXPECT_EQ(noisePages(groups), QStringList{noise + QStringLiteral("cxTabSheetNNVDMA79")})
            << groups.join(u'|').toStdString();
        ASSERT_EQ(Do(path, cDialog, "Close").type(), QDBusMessage::ReplyMessage);
    }
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
}

// Off the display the test only runs itself again on one: the server there
// takes the bus name, so none starts here.
class ServerKindsOnDisplay : public ServerKinds {
protected:
    void SetUp() override {
        if (XvfbDisplay::OnDisplay()) ServerKinds::SetUp();
    }
    void TearDown() override {
        if (fServer) ServerKinds::TearDown();
    }
};

TEST_F(ServerKindsOnDisplay, EveryBuiltWindowIsShownAndPictured) {
    FLUVON_RUN_ON_X_DISPLAY();
    for (const TKind& k : BuiltKinds()) {
        QString path;
        TCalculationDialog* dialog = NewDialog(k.Kind, path);
        ASSERT_TRUE(dialog && dialog->ModuleForm()) << k.WindowClass.toStdString();
        TFormFluvonMain* window = dialog->ModuleForm();
        ASSERT_EQ(Do(path, cDialog, "Show").type(), QDBusMessage::ReplyMessage);
        ASSERT_TRUE(WaitFor([window] { return window->isVisible() && window->isActiveWindow(); }))
            << k.WindowClass.toStdString();
        QApplication::processEvents();
        // A window a person can work in: of a usable size and on the screen.
        EXPECT_GE(window->width(), 400) << k.WindowClass.toStdString();
        EXPECT_GE(window->height(), 300) << k.WindowClass.toStdString();
        const QImage picture = window->grab().toImage();
        EXPECT_GT(picture.width(), 0);
        const QString file =
            QDir(XvfbDisplay::ArtefactFolder())
                .filePath(QStringLiteral("server-window-%1.png").arg(k.WindowClass));
        EXPECT_TRUE(picture.save(file)) << file.toStdString();
        std::printf("%s: %s\n", qPrintable(k.WindowClass), qPrintable(file));
        ASSERT_EQ(Do(path, cDialog, "Close").type(), QDBusMessage::ReplyMessage);
        ASSERT_TRUE(WaitFor([dialog = QPointer<TCalculationDialog>(dialog)] {
            return !dialog || !dialog->ModuleForm();
        }));
    }
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
}

} // namespace

} // namespace ServerKindsTest
