// Every module window holds still while a person types a whole case into it,
// for every kind of medium the window takes, on a real X display: the person
// clicks into each field (or leaves it with Tab), types and goes on, and
// after each click and each Tab every field shown at or above the focus
// stands where it stood before, in the page it scrolls in, and no click
// scrolls the page. After the last entry the focus stays on the page of
// that entry. The media: a liquid and a gas of the substance database,
// water and steam of the water library, air, natural gas by AGA8 and by
// GERG, a gas and a liquid mixture. Pictures of a move are left in the
// build's test-artefacts folder.
#include "automation/UServerStart.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/units/CalcTypes.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/dmAGA.h"
#include "core/substances/dmGasMix.h"
#include "core/substances/uExtSubstances.h"
#include "core/substances/uGasMixture.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/dmLanguage.h"
#include "core/controls/ExtCalcControlsEditList.h"
#include "tests/automation/WindowInUse.h"

#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace HoldStillDisplayTest {

namespace {

using namespace WindowInUse;

// A kind of medium and the state a case takes it at.
struct TMedium {
    const char* Name;
    // Typed into the medium's field.
    const char* Fluid;
    // The field of its stored composition and the composition's name.
    const char* MixtureItem;
    const char* Mixture;
    const char* T;
    const char* P;
    const char* P2;
    const char* Qm;
};

const TMedium cLiquid{"liquid", "Methanol", nullptr, nullptr, "20", "10", "6", "36000"};
const TMedium cGas{"gas", "Stickstoff", nullptr, nullptr, "20", "10", "6", "5000"};
const TMedium cWater{"water", "Wasser", nullptr, nullptr, "20", "10", "6", "36000"};
const TMedium cSteam{"steam", "Wasser", nullptr, nullptr, "200", "5", "3", "5000"};
const TMedium cAir{"air", "Luft", nullptr, nullptr, "20", "10", "6", "5000"};
const TMedium cAga8{"AGA8",  "Erdgas (AGA8)", "Concentration", "Pipeline", "15", "50", "30",
                    "5000"};
const TMedium cGerg{"GERG", "Stoffgemisch (GERG)", "Concentration", "Pipeline", "15", "50", "30",
                    "5000"};
const TMedium cGasMixture{"gas mixture", "Stoffgemisch (Gas)", "GasMixture", "Brenngas",
                          "20", "10", "6", "5000"};
const TMedium cLiquidMixture{"liquid mixture", "Stoffgemisch (Flüssig)", "LiqMixture",
                             "Wasser-Ethanol", "20", "10", "6", "36000"};

// A liquid of the property libraries (the thermodynamics window's media).
const TMedium cLibraryLiquid{"library liquid", "Stickstoff", nullptr, nullptr, "-200", "10", "6",
                             "5000"};

using TMedia = std::vector<const TMedium*>;
const TMedia cEveryMedium{&cLiquid, &cGas,  &cWater,      &cSteam,        &cAir,
                          &cAga8,   &cGerg, &cGasMixture, &cLiquidMixture};
const TMedia cLiquids{&cLiquid, &cWater, &cLiquidMixture};
const TMedia cGases{&cGas, &cSteam, &cAir, &cAga8, &cGerg, &cGasMixture};
// A window without a medium of its own runs its case once.
const TMedia cNoMedium{nullptr};

// One entry of a case: what the person types into the item's field on the
// page. "{medium}" is the medium's name (its composition follows in its own
// field), "{t}", "{p}", "{p2}" and "{qm}" its state; "list:" chooses the
// text after it in the item's list.
struct TEntry {
    int Page;
    const char* Item;
    const char* Typed;
};

struct TCase {
    TECalcKind Kind;
    const char* Name;
    TMedia Media;
    std::vector<TEntry> Entries;
};

QString Expanded(const char* Typed, const TMedium* Medium) {
    QString text = QString::fromUtf8(Typed);
    if (!Medium) return text;
    text.replace(QStringLiteral("{medium}"), QString::fromUtf8(Medium->Fluid));
    text.replace(QStringLiteral("{t}"), QLatin1String(Medium->T));
    text.replace(QStringLiteral("{p2}"), QLatin1String(Medium->P2));
    text.replace(QStringLiteral("{p}"), QLatin1String(Medium->P));
    text.replace(QStringLiteral("{qm}"), QLatin1String(Medium->Qm));
    return text;
}

// What the person's clicks land in: the page's scrolled form, or the page.
QWidget* FormOf(QWidget& Page) {
    auto* box = Page.findChild<QScrollArea*>();
    return box && box->widget() ? box->widget() : &Page;
}

// A field a person can click, where it stands in the page's form.
struct TShown {
    QPointer<QWidget> Input;
    QString Name;
    QRect At;
};

QString NameOf(QWidget* Input) {
    for (QWidget* w = Input; w; w = w->parentWidget())
        if (auto* field = qobject_cast<TCalcNumContainer*>(w)) return field->CalcItemName();
    if (auto* box = qobject_cast<TCalcCheckBox*>(Input)) return box->GetCalcItemName();
    return Input->objectName();
}

// Every field shown on the page: the edits of its fields and its check boxes.
std::vector<TShown> InputsOf(QWidget& Page) {
    std::vector<TShown> shown;
    QWidget* form = FormOf(Page);
    const auto add = [&](QWidget* Input) {
        if (Input && Input->isVisibleTo(Page.window()))
            shown.push_back({Input, NameOf(Input), QRect(Input->mapTo(form, QPoint(0, 0)),
                                                          Input->size())});
    };
    for (TCalcNumContainer* field : Page.findChildren<TCalcNumContainer*>())
        if (field->isVisibleTo(Page.window())) add(EditOf(field));
    for (TCalcCheckBox* box : Page.findChildren<TCalcCheckBox*>())
        if (!qobject_cast<TCalcNumContainer*>(box->parentWidget())) add(box);
    return shown;
}

// The top of the focus in the page's form; below every field when the focus
// is elsewhere.
int FocusTop(QWidget& Page) {
    QWidget* focus = QApplication::focusWidget();
    QWidget* form = FormOf(Page);
    if (!focus || !form->isAncestorOf(focus)) return INT_MAX;
    return focus->mapTo(form, QPoint(0, 0)).y();
}

// How far the page is scrolled down.
int Scrolled(QWidget& Page) {
    auto* box = Page.findChild<QScrollArea*>();
    return box ? box->verticalScrollBar()->value() : 0;
}

// The fields at or above the focus that stand elsewhere than before.
QStringList Moved(const std::vector<TShown>& Before, const std::vector<TShown>& After,
                  int FocusAt) {
    QStringList moved;
    for (const TShown& now : After) {
        if (!now.Input || now.At.top() > FocusAt) continue;
        for (const TShown& then : Before)
            if (then.Input == now.Input && then.At != now.At)
                moved << QStringLiteral("%1 %2,%3 %4x%5 -> %6,%7 %8x%9")
                             .arg(now.Name)
                             .arg(then.At.x())
                             .arg(then.At.y())
                             .arg(then.At.width())
                             .arg(then.At.height())
                             .arg(now.At.x())
                             .arg(now.At.y())
                             .arg(now.At.width())
                             .arg(now.At.height());
    }
    return moved;
}

QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? NameOf(focus) : QStringLiteral("nothing");
}

// The composition stores of the test: the natural gas "Pipeline", the gas
// mixture "Brenngas" and the liquid mixture "Wasser-Ethanol", in a folder of
// their own for as long as the object lives.
class TCompositions {
public:
    TCompositions() : fGas(false), fLiquid(true) {
        const QString folder = fDir.path() + u'/';
        TFilePermissions rights;
        rights.Init(folder);
        fPublic = UMainOptions::MainOptions()->PermissionsPublic();
        fPrivate = UMainOptions::MainOptions()->PermissionsPrivate();
        UMainOptions::MainOptions()->PermissionsPublic() = rights;
        UMainOptions::MainOptions()->PermissionsPrivate() = rights;
        tAGAConcentration c;
        c.SetC(AGAMethan, 0.90);
        c.SetC(AGAEthan, 0.05);
        c.SetC(AGAPropan, 0.02);
        c.SetC(AGAStickstoff, 0.02);
        c.SetC(AGAKohlendioxid, 0.01);
        Ok = fAGA.LoadFromFile(folder) &&
             fAGA.InsertConcentration(QStringLiteral("Pipeline"), &c, false) && fAGA.SaveToFile();
        tGasMixCalc gas;
        Fill(gas, {{"Methan", 0.85}, {"Ethan", 0.10}, {"Stickstoff", 0.05}});
        tLiqMixCalc liquid;
        Fill(liquid, {{"Wasser", 0.6}, {"Ethanol", 0.4}});
        Ok = Ok && fGas.LoadFromFile(folder) &&
             fGas.InsertConcentration(QStringLiteral("Brenngas"), &gas, false, false) &&
             fLiquid.LoadFromFile(folder) &&
             fLiquid.InsertConcentration(QStringLiteral("Wasser-Ethanol"), &liquid, false, false);
        fAGABefore = dmAGA::SetCDSAGA(&fAGA);
        fGasBefore = dmGasMix::SetCDSMixGas(&fGas);
        fLiquidBefore = dmGasMix::SetCDSMixLiq(&fLiquid);
    }
    ~TCompositions() {
        dmAGA::SetCDSAGA(fAGABefore);
        dmGasMix::SetCDSMixGas(fGasBefore);
        dmGasMix::SetCDSMixLiq(fLiquidBefore);
        UMainOptions::MainOptions()->PermissionsPublic() = fPublic;
        UMainOptions::MainOptions()->PermissionsPrivate() = fPrivate;
    }
    TCompositions(const TCompositions&) = delete;
    TCompositions& operator=(const TCompositions&) = delete;

    bool Ok = false;

private:
    static void Fill(tCustomMixCalc& Mixture,
                     std::initializer_list<std::pair<const char*, double>> Fractions) {
        Mixture.SetActive(false);
        for (const auto& [name, x] : Fractions)
            Mixture.SetMixtureComponent(QString::fromLatin1(name), x);
        Mixture.SetActive(true);
    }

    QTemporaryDir fDir;
    TFilePermissions fPublic, fPrivate;
    TCDSAGA fAGA;
    TCDSMixture fGas, fLiquid;
    TCDSAGA* fAGABefore = nullptr;
    TCDSMixture* fGasBefore = nullptr;
    TCDSMixture* fLiquidBefore = nullptr;
};

std::unique_ptr<TFormFluvonMain> OpenCaseWindow(TECalcKind Kind) {
    const TClassInfo* info = CalcTypes::CalcFormClass(Kind);
    if (!info) return nullptr;
    std::unique_ptr<TFormFluvonMain> window(qobject_cast<TFormFluvonMain*>(info->Create(nullptr)));
    if (!window) return nullptr;
    window->show();
    window->activateWindow();
    if (!WaitFor([&window] { return window->isActiveWindow(); }, 20000)) return nullptr;
    return window;
}

// The runs of one window: its case typed for each of its media.
class TRun {
public:
    TRun(const TCase& Case, const TMedium* Medium) : fCase(Case), fMedium(Medium) {}

    void Type() {
        fWindow = OpenCaseWindow(fCase.Kind);
        ASSERT_NE(fWindow, nullptr);
        std::vector<TEntry> entries;
        for (const TEntry& entry : fCase.Entries) {
            entries.push_back(entry);
            // A mixture's composition follows its name, chosen from the
            // stored ones (in a field named with the medium field's suffix).
            if (fMedium && fMedium->MixtureItem && QByteArray(entry.Typed) == "{medium}") {
                const QByteArray suffix = QByteArray(entry.Item).mid(int(strlen("Fluidname")));
                fNames.push_back(QByteArray(fMedium->MixtureItem) + suffix);
                fNames.push_back(QByteArray("list:") + fMedium->Mixture);
                entries.push_back({entry.Page, fNames[fNames.size() - 2].constData(),
                                   fNames.back().constData()});
            }
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            fStep = int(i + 1);
            Enter(entries[i], i + 1 == entries.size());
            if (::testing::Test::HasFatalFailure()) return;
        }
    }

private:
    std::string Context() const {
        return std::string(fCase.Name) + (fMedium ? std::string(" / ") + fMedium->Name : "");
    }

    QString PictureName(const char* What) const {
        QString name = QStringLiteral("holdstill-%1-%2-%3-%4")
                           .arg(QLatin1String(fCase.Name),
                                QLatin1String(fMedium ? fMedium->Name : "none"))
                           .arg(fStep)
                           .arg(QLatin1String(What));
        return name.replace(u' ', u'-');
    }

    // A move at or above the focus fails the run, with a picture.
    void Check(const std::vector<TShown>& Before, QWidget& Page, const char* After,
               const TEntry& Entry) {
        const QStringList moved = Moved(Before, InputsOf(Page), FocusTop(Page));
        if (moved.isEmpty()) return;
        ADD_FAILURE() << Context() << ", entry " << fStep << " (" << Entry.Item << "): after the "
                      << After << " (focus in " << FocusName().toStdString()
                      << ") fields at or above the focus moved: "
                      << moved.join(QStringLiteral("; ")).toStdString();
        Picture(*fWindow, PictureName(After));
    }

    // A click scrolls nothing: the field clicked stays under the pointer.
    void CheckNotScrolled(int Before, QWidget& Page, const TEntry& Entry) {
        const int now = Scrolled(Page);
        if (now == Before) return;
        ADD_FAILURE() << Context() << ", entry " << fStep << " (" << Entry.Item
                      << "): the click scrolled the page from " << Before << " to " << now;
        Picture(*fWindow, PictureName("scroll"));
    }

    void Enter(const TEntry& Entry, bool Last) {
        SCOPED_TRACE(Context() + ", entry " + std::to_string(fStep) + " " + Entry.Item);
        QTabWidget* pages = fWindow->PageControlDialog;
        if (pages->currentIndex() != Entry.Page) {
            pages->setCurrentIndex(Entry.Page);
            PersonInput::Settle();
        }
        QWidget& page = *pages->currentWidget();
        TCalcNumContainer* field = nullptr;
        WaitFor([&] { return (field = FieldOf(page, QLatin1String(Entry.Item))) != nullptr; });
        ASSERT_NE(field, nullptr) << "no field " << Entry.Item;
        QLineEdit* edit = EditOf(field);
        ASSERT_NE(edit, nullptr);
        WheelIntoView(page, edit);
        const QString typed = Expanded(Entry.Typed, fMedium);
        std::vector<TShown> before = InputsOf(page);
        const int scrolled = Scrolled(page);
        if (typed.startsWith(QStringLiteral("list:"))) {
            // The list goes once a state is chosen.
            const QPointer<TFormDropDownList> list = OpenList(page, Entry.Item);
            if (!list) Picture(*fWindow, PictureName("nolist"));
            ASSERT_NE(list, nullptr) << "no list opened";
            Check(before, page, "click", Entry);
            CheckNotScrolled(scrolled, page, Entry);
            QListWidget* states = list->CalcEditList()->ListBox();
            const QList<QListWidgetItem*> found = states->findItems(typed.mid(5), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << "no state " << typed.toStdString();
            before = InputsOf(page);
            ASSERT_TRUE(
                PersonInput::Click(states->viewport(), states->visualItemRect(found[0]).center()));
            WaitFor([list] { return !list || !list->isVisible(); });
            // The keys go back to the field the state was chosen in.
            EXPECT_TRUE(WaitFor([edit] { return edit->hasFocus(); }))
                << "after the choice the focus is in " << FocusName().toStdString();
            Check(before, page, "choice", Entry);
            return;
        }
        ASSERT_TRUE(PersonInput::Click(edit, TextPoint(edit)));
        // The field's edit may be made anew while its row changes.
        const QPointer<QLineEdit> clicked(edit);
        ASSERT_TRUE(WaitFor([clicked] { return clicked && clicked->hasFocus(); }))
            << "the click landed in " << FocusName().toStdString();
        Check(before, page, "click", Entry);
        CheckNotScrolled(scrolled, page, Entry);
        ASSERT_TRUE(PersonInput::Key(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(PersonInput::Type(typed));
        EXPECT_TRUE(WaitFor([clicked, &typed] { return clicked && clicked->text() == typed; }))
            << "the field shows " << (clicked ? clicked->text().toStdString() : "nothing");
        before = InputsOf(page);
        ASSERT_TRUE(PersonInput::Key(QStringLiteral("Tab")));
        Check(before, page, "Tab", Entry);
        if (Last) {
            // The last entry leaves the focus on its page, on its row or below.
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus && FormOf(page)->isAncestorOf(focus) && clicked &&
                        focus->mapTo(FormOf(page), QPoint(0, focus->height())).y() >
                            clicked->mapTo(FormOf(page), QPoint(0, 0)).y())
                << Context() << ": after the last entry the focus is in "
                << FocusName().toStdString();
        }
    }

    const TCase& fCase;
    const TMedium* fMedium;
    // The texts of the entries made for a mixture.
    std::deque<QByteArray> fNames;
    std::unique_ptr<TFormFluvonMain> fWindow;
    int fStep = 0;
};

// Cases are named by their window in the test's output.
[[maybe_unused]] void PrintTo(const TCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class HoldStillOnDisplay : public ::testing::TestWithParam<TCase> {};

TEST_P(HoldStillOnDisplay, NoFieldMovesWhileACaseIsTyped) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    TAnsweredBoxes boxes(mrOk);
    TDataModuleLanguages languages;
    ASSERT_TRUE(UServerStart::LoadDatabases().isEmpty());
    if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance())
        db->InitializeExtSubstancesList();
    TCompositions compositions;
    ASSERT_TRUE(compositions.Ok);
    for (const TMedium* medium : GetParam().Media) {
        TRun run(GetParam(), medium);
        run.Type();
    }
}

std::string CaseName(const ::testing::TestParamInfo<TCase>& Info) {
    return Info.param.Name;
}

// ---- the cases ----

// Two media of a window take turns: the varying one in {medium}, the other
// named.
const TCase cControlValve{ckControlValves, "ControlValve", cEveryMedium,
    {{0, "Identifier", "Ventil 1"}, {0, "Fluidname", "{medium}"}, {0, "t1", "{t}"},
     {0, "p1", "{p}"}, {0, "p2", "{p2}"}, {0, "qm", "{qm}"}, {0, "tDesign", "250"},
     {0, "pDesign", "60"}, {3, "kvs", "40"}}};
const TCase cTwoPhaseLiquids{ckControlValvesTwoPhase, "TwoPhaseLiquids", cLiquids,
    {{0, "Fluidname", "{medium}"}, {0, "FluidnameV", "Stickstoff"}, {0, "Qmlin", "30000"},
     {0, "QmVin", "500"}, {0, "t1", "{t}"}, {0, "p1", "{p}"}, {0, "p2", "{p2}"},
     {0, "tDesign", "150"}, {0, "pDesign", "16"}}};
const TCase cTwoPhaseGases{ckControlValvesTwoPhase, "TwoPhaseGases", TMedia{&cGas, &cSteam, &cAir},
    {{0, "Fluidname", "Wasser"}, {0, "FluidnameV", "{medium}"}, {0, "Qmlin", "30000"},
     {0, "QmVin", "500"}, {0, "t1", "{t}"}, {0, "p1", "{p}"}, {0, "p2", "{p2}"}}};
const TCase cSteamConverter{ckSteamConverter, "SteamConverter", cNoMedium,
    {{0, "Identifier", "Umformer 1"}, {0, "t1", "300"}, {0, "p1", "20"}, {0, "p2", "5"},
     {0, "qm", "5000"}, {0, "tDesign", "350"}, {0, "pDesign", "25"}, {1, "twi", "100"},
     {1, "pwi", "30"}}};
const TCase cSteamCooler{ckSteamCooler, "SteamCooler", cNoMedium,
    {{0, "Identifier", "Kuehler 1"}, {0, "t1", "150"}, {0, "p1", "40"}, {0, "p2res", "20"},
     {0, "tDesign", "200"}, {0, "pDesign", "50"}, {0, "qmS", "10000"}, {0, "p1S", "20"},
     {0, "p2S", "19"}, {0, "t1S", "400"}, {0, "t2S", "250"}}};
const TCase cSafetyValve{ckSafetyValves, "SafetyValve", cEveryMedium,
    {{0, "Identifier", "Sicherheitsventil 1"}, {0, "Fluidname", "{medium}"},
     {0, "tDesign", "250"}, {0, "pDesign", "60"}, {0, "psp", "{p2}"}, {0, "T1", "{t}"},
     {2, "Qm", "{qm}"}, {2, "A0Valve", "500"}}};
const TCase cRuptureDisc{ckRuptureDisc, "RuptureDisc", cEveryMedium,
    {{0, "Identifier", "Berstscheibe 1"}, {0, "Fluidname", "{medium}"}, {0, "T1", "{t}"},
     {0, "P1", "{p}"}, {1, "Qm", "{qm}"}, {1, "ZetaiRDPipe", "0.5"},
     {1, "LRDPipe", "1"}, {1, "kRDPipe", "0.05"}}};
const TCase cActuatedValve{ckActValve, "ActuatedValve", cNoMedium,
    {{0, "Identifier", "Armatur 1"}, {0, "t1Min", "-10"}, {0, "t1Max", "100"},
     {0, "Vdp", "10"}}};
const TCase cActuatorForces{ckActuator, "ActuatorForces", cNoMedium,
    {{0, "Identifier", "Antrieb 1"}, {0, "p1a", "10"}, {0, "p2a", "1"}, {0, "ds", "50"},
     {0, "dst", "12"}, {0, "hp", "20"}, {0, "p1_100", "10"}, {0, "p2_100", "6"}}};

const TCase cOrifice{ckOrificePlates, "Orifice", cEveryMedium,
    {{0, "Identifier", "Blende 1"}, {0, "Fluidname", "{medium}"}, {0, "T1", "{t}"},
     {0, "P1", "{p}"}, {1, "EPlate", "5"}, {1, "D", "30"}, {1, "Qm", "{qm}"}}};
const TCase cFlowElement{ckFlowMeters, "FlowElement", cEveryMedium,
    {{0, "Identifier", "Messblende 1"}, {0, "Fluidname", "{medium}"}, {0, "T1", "{t}"},
     {0, "P1", "{p}"}, {0, "K", "0.05"}, {1, "Dp", "250"}, {1, "Qm", "{qm}"}}};
const TCase cPressureLoss{ckPressureLoss, "PressureLoss", cEveryMedium,
    {{0, "Identifier", "Leitung 1"}, {0, "Fluidname", "{medium}"}, {0, "K", "0.05"},
     {0, "L", "100"}, {0, "H", "5"}, {0, "Zeta", "2"}, {0, "T1", "{t}"}, {0, "T2", "{t}"},
     {0, "P1", "{p}"}, {0, "Qm", "{qm}"}}};
const TCase cPressureSurge{ckPressureSurge, "PressureSurge", cLiquids,
    {{0, "Identifier", "Leitung 1"}, {0, "Fluidname", "{medium}"}, {0, "L", "500"},
     {0, "Kvs", "100"}, {0, "P1", "{p}"}, {0, "Ts1", "5"}, {0, "Pp", "12"}, {0, "Pb", "10"},
     {0, "Qv", "50"}, {0, "T1", "{t}"}}};
const TCase cSizing{ckSizing, "Sizing", cEveryMedium,
    {{0, "Identifier", "Leitung 1"}, {0, "Fluidname", "{medium}"}, {0, "L", "100"},
     {0, "DiP", "100"}, {0, "T1", "{t}"}, {0, "P1", "{p}"}, {0, "Qm", "{qm}"}}};
const TCase cTank{ckDepressure, "Tank", cGases,
    {{0, "Identifier", "Behaelter 1"}, {0, "Fluidname", "{medium}"}, {0, "Vol1", "10"},
     {0, "T1", "{t}"}, {0, "p1V1", "{p}"}, {0, "Vol2", "10"}, {0, "t2V2", "{t}"},
     {0, "p2V2", "1.0133"}, {1, "kvs", "10"}, {1, "Zeta1", "1"}, {1, "Len1", "1"},
     {1, "K1", "0.05"}}};
const TCase cLevelLiquids{ckLevel, "LevelLiquids", cLiquids,
    {{0, "Identifier", "Stand 1"}, {0, "P1", "{p}"}, {0, "T1", "{t}"},
     {0, "Fluidname2", "Stickstoff"}, {0, "Fluidname", "{medium}"}, {0, "TTap", "2000"},
     {0, "HMax", "1800"}, {0, "HMin", "200"}, {0, "BTap", "0"}, {0, "Tx", "0"},
     {0, "Range", "50"}}};
const TCase cLevelGases{ckLevel, "LevelGases", cGases,
    {{0, "Identifier", "Stand 1"}, {0, "P1", "{p}"}, {0, "T1", "{t}"},
     {0, "Fluidname2", "{medium}"}, {0, "Fluidname", "Wasser"}, {0, "TTap", "2000"},
     {0, "HMax", "1800"}, {0, "HMin", "200"}, {0, "BTap", "0"}, {0, "Tx", "0"},
     {0, "Range", "50"}}};

const TCase cHeatExchanger{ckHeatExchanger, "HeatExchanger", TMedia{&cLiquid, &cWater},
    {{0, "Identifier", "Waermetauscher 1"}, {0, "Fluidname", "{medium}"}, {0, "P1", "{p}"},
     {0, "T1", "{t}"}, {0, "T21", "60"}, {0, "Qm1", "{qm}"}, {0, "Fluidname2", "Wasser"},
     {0, "P12", "6"}, {0, "T12", "90"}, {0, "T22", "70"}, {1, "DaP", "25"}, {1, "TP", "2"},
     {1, "U1", "1"}, {1, "K", "1000"}}};
const TCase cCondenser{ckCondenser, "Condenser", TMedia{&cLiquid, &cWater},
    {{0, "Identifier", "Kondensator 1"}, {0, "Fluidname", "{medium}"}, {0, "P1", "3"},
     {0, "t1K", "20"}, {0, "QvK", "100"}, {0, "RfK", "0.0001"}, {0, "Fluidname2", "Wasser"},
     {0, "P12", "2"}, {0, "T12", "120"}, {0, "QmD", "1000"}, {0, "RfD", "0.0002"},
     {1, "Da", "25"}, {1, "S", "2"}, {1, "L", "3"}, {1, "Lambda", "50"}, {1, "NU", "10"},
     {1, "Gk", "2"}, {1, "NK", "100"}, {1, "Dk", "100"}, {1, "DD", "100"}, {1, "DF", "50"}}};
const TCase cThermowell{ckThermowells, "Thermowell", cEveryMedium,
    {{0, "Identifier", "Schutzrohr 1"}, {0, "Fluidname", "{medium}"}, {0, "T1", "{t}"},
     {0, "P1", "{p}"}, {0, "Qm", "{qm}"}, {1, "A", "25"}, {1, "B", "20"}, {1, "d", "7"},
     {1, "t", "5"}, {1, "L", "200"}}};
const TCase cPumpMotor{ckPumpMotor, "PumpMotor", cEveryMedium,
    {{0, "Identifier", "Pumpe 1"}, {0, "Fluidname", "{medium}"}, {0, "T1", "{t}"},
     {0, "P1", "{p}"}, {0, "Dp", "5"}, {0, "Qm", "{qm}"}, {0, "Eta", "70"}}};
const TCase cSubstance{ckSubstances, "Substance", cEveryMedium,
    {{0, "Identifier", "Stoff 1"}, {0, "Fluidname", "{medium}"}, {0, "P1", "{p}"},
     {0, "T1", "{t}"}}};
const TCase cThermodynamics{ckRUB, "Thermodynamics", TMedia{&cGas, &cAir, &cLibraryLiquid},
    {{0, "Identifier", "Zustand 1"}, {0, "Fluidname", "{medium}"}, {0, "P", "{p}"},
     {0, "T", "{t}"}}};
const TCase cWaterAndSteam{ckRUBWater, "WaterAndSteam", TMedia{&cWater, &cSteam},
    {{0, "Identifier", "Zustand 1"}, {0, "P", "{p}"}, {0, "T", "{t}"}}};

const TCase cPipeCompensation{ckPipeComp, "PipeCompensation", cNoMedium,
    {{0, "Identifier", "Leitung 1"}, {0, "T0", "20"}, {0, "T1", "200"}, {0, "L", "100"}}};
const TCase cSupportSpan{ckSpanCalc, "SupportSpan", cNoMedium,
    {{0, "Identifier", "Leitung 1"}, {0, "T1", "100"}, {0, "H", "5"}, {0, "RhoR", "1000"},
     {0, "RhoD", "100"}, {0, "SD", "50"}, {0, "RhoB", "7850"}, {0, "SB", "1"}}};
const TCase cWallThickness{ckWallThickness, "WallThickness", cNoMedium,
    {{0, "Identifier", "Leitung 1"}, {0, "T1", "100"}, {0, "P", "40"}, {0, "C1", "12.5"},
     {0, "C2", "1"}}};
const TCase cMaterial{ckMaterials, "Material", cNoMedium,
    {{0, "Identifier", "Werkstoff 1"}, {0, "EN13480No", "1.0425"}, {0, "T1", "100"}}};
const TCase cRegression{ckRegression, "Regression", cNoMedium,
    {{0, "Identifier", "Kurve 1"}, {0, "InputOf", "list:Koeffizienten"}, {0, "k0", "1"},
     {0, "k1", "0.5"}, {0, "k2", "0.01"}}};

INSTANTIATE_TEST_SUITE_P(ValveWindows, HoldStillOnDisplay,
                         ::testing::Values(cControlValve, cSafetyValve, cRuptureDisc), CaseName);
INSTANTIATE_TEST_SUITE_P(MoreValveWindows, HoldStillOnDisplay,
                         ::testing::Values(cTwoPhaseLiquids, cTwoPhaseGases, cSteamConverter,
                                           cSteamCooler, cActuatedValve, cActuatorForces),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(FlowWindows, HoldStillOnDisplay,
                         ::testing::Values(cOrifice, cFlowElement, cPressureLoss), CaseName);
INSTANTIATE_TEST_SUITE_P(MoreFlowWindows, HoldStillOnDisplay,
                         ::testing::Values(cPressureSurge, cSizing, cTank, cLevelLiquids,
                                           cLevelGases),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(HeatAndMediumWindows, HoldStillOnDisplay,
                         ::testing::Values(cHeatExchanger, cCondenser, cThermowell, cPumpMotor),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(PropertyAndPipeWindows, HoldStillOnDisplay,
                         ::testing::Values(cSubstance, cThermodynamics, cWaterAndSteam,
                                           cPipeCompensation, cSupportSpan, cWallThickness,
                                           cMaterial, cRegression),
                         CaseName);

} // namespace

} // namespace HoldStillDisplayTest
