/*
 * Checks the window that moves components between an offered list on the left and a chosen list on
 * the right, and the TDontPrint component that opens it for its two stored lists. The fixture
 * builds a window of named components; the tests hand names and classes to the form, set the
 * window as owner and then compare the texts of both lists or trigger the actions. Where the form
 * runs as a dialog, a static hook plays the user and returns the dialog result. The last test
 * saves a picture of the form if a folder is given in the environment.
 */
#include "core/print/FComponentSelection.h"

#include "core/print/UDontPrint.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FComponentSelectionListsTest {

namespace {

// The entries read like "GridFluidData [QTableWidget]", while ComponentList() deals in the bare
// names.
QStringList Texts(const QListWidget* List) {
    QStringList texts;
    for (int row = 0; row < List->count(); ++row)
        texts << List->item(row)->text();
    return texts;
}

// The old selection is cleared first, so exactly the rows with these texts end up selected. With
// the break text this takes all breaks of the list at once, and a text that is not in the list is
// passed over. The parameter hides the function Texts in here.
void Select(QListWidget* List, const QStringList& Texts) {
    List->clearSelection();
    for (int row = 0; row < List->count(); ++row)
        if (Texts.contains(List->item(row)->text())) List->item(row)->setSelected(true);
}

// A module window with named and unnamed components.
class SelectionWindow : public ::testing::Test {
protected:
    SelectionWindow() {
        const auto named = [this](QObject* Object, const char* Name) {
            Object->setObjectName(QLatin1String(Name));
            return Object;
        };
        named(new QCheckBox(&Window), "CalcCheckBoxChangePhase");
        named(new QAction(&Window), "ActionCalculateP1");
        named(new QTableWidget(&Window), "GridFluidData");
        named(new QTableWidget(&Window), "GridOperatingData");
        new QLabel(&Window); // no name: never offered
        // This component is a named child of the window as well, so it turns up among the offered
        // entries unless a class list keeps it out.
        DontPrint = new TDontPrint(&Window);
        DontPrint->setObjectName(QStringLiteral("DontPrint"));
    }

    QWidget Window;
    TDontPrint* DontPrint = nullptr;
    // Text of a break in both list boxes. In the stored name lists a break is an empty string.
    const QString Sep = TFormComponentSelection::SeparatorText();
};

} // namespace

TEST_F(SelectionWindow, WithoutBreaksAGoneComponentDropsOutAndUnnamedOnesAreNeverOffered) {
    TFormComponentSelection form;
    // The window has no OldName, and the empty name is a break. Both fall away because breaks are
    // not wanted, and the other two keep their order: four names give two entries.
    form.SetComponentList({QStringLiteral("GridFluidData"), QStringLiteral("OldName"), QString(),
                           QStringLiteral("ActionCalculateP1")});
    form.SetOwnerForm(&Window);
    EXPECT_EQ(Texts(form.cxListBoxTo),
              QStringList({QStringLiteral("GridFluidData [QTableWidget]"),
                           QStringLiteral("ActionCalculateP1 [QAction]")}));
    EXPECT_EQ(Texts(form.cxListBoxFrom),
              QStringList({QStringLiteral("CalcCheckBoxChangePhase [QCheckBox]"),
                           QStringLiteral("DontPrint [TDontPrint]"),
                           QStringLiteral("GridOperatingData [QTableWidget]")}))
        << "sorted, chosen ones left out, nothing unnamed";
    // The order can only be changed when breaks are wanted; the next test expects the action
    // enabled.
    EXPECT_FALSE(form.ActionUp->isEnabled());
    EXPECT_FALSE(form.ActionDown->isEnabled());

    // A class list set after the window is in place fills the left side anew. GridFluidData has
    // the right class but is missing there because it is already chosen.
    form.SetClassList({QStringLiteral("QTableWidget")});
    EXPECT_EQ(Texts(form.cxListBoxFrom),
              QStringList(QStringLiteral("GridOperatingData [QTableWidget]")));
}

TEST_F(SelectionWindow, WithBreaksAGoneComponentBecomesABreakAndOneBreakStaysOnTheLeft) {
    TFormComponentSelection form;
    // Everything is set before the owner form, so the names meet the window's components with
    // breaks already allowed.
    form.SetWantSeparator(true);
    form.SetClassList({QStringLiteral("QTableWidget")});
    form.SetComponentList({QStringLiteral("GridFluidData"), QStringLiteral("OldName")});
    form.SetOwnerForm(&Window);
    // The gone component leaves a break at its place, so the names before and after it stay apart.
    EXPECT_EQ(Texts(form.cxListBoxTo),
              QStringList({QStringLiteral("GridFluidData [QTableWidget]"), Sep}));
    // The break stands at the top of the left list, ahead of the sorted names.
    EXPECT_EQ(Texts(form.cxListBoxFrom),
              QStringList({Sep, QStringLiteral("GridOperatingData [QTableWidget]")}));
    EXPECT_TRUE(form.ActionUp->isEnabled());

    // Moving the break over, again and again, leaves exactly one on the left.
    for (int i = 0; i < 3; ++i) {
        // The left list is a supply here: the break is handed out and still offered, while a named
        // component such as GridOperatingData leaves the left list when it is added.
        Select(form.cxListBoxFrom, {Sep});
        form.ActionAdd->trigger();
        EXPECT_EQ(Texts(form.cxListBoxFrom).count(Sep), 1);
        EXPECT_EQ(form.cxListBoxFrom->item(0)->text(), Sep);
    }
    Select(form.cxListBoxFrom, {QStringLiteral("GridOperatingData [QTableWidget]")});
    form.ActionAdd->trigger();
    EXPECT_EQ(Texts(form.cxListBoxFrom), QStringList(Sep));
    // Breaks moved back do not pile up on the left either.
    Select(form.cxListBoxTo, {Sep});
    // The right list has collected a break from OldName and one from each round. All of them are
    // selected and go back in one step.
    form.ActionDel->trigger();
    EXPECT_EQ(Texts(form.cxListBoxFrom), QStringList(Sep));
    EXPECT_EQ(Texts(form.cxListBoxTo),
              QStringList({QStringLiteral("GridFluidData [QTableWidget]"),
                           QStringLiteral("GridOperatingData [QTableWidget]")}));

    // Order: up at the top and down at the bottom do nothing.
    form.cxListBoxTo->setCurrentRow(1);
    // The first trigger moves row 1 to 0; the second finds it at the top and leaves it there.
    form.ActionUp->trigger();
    form.ActionUp->trigger();
    EXPECT_EQ(form.cxListBoxTo->item(0)->text(),
              QStringLiteral("GridOperatingData [QTableWidget]"));
    EXPECT_EQ(form.cxListBoxTo->currentRow(), 0) << "the selection follows";
    Select(form.cxListBoxFrom, {Sep});
    form.ActionAdd->trigger();
    // The added break has gone to the end, at row 2. One step up puts it between the two tables.
    form.cxListBoxTo->setCurrentRow(2);
    form.ActionUp->trigger();
    // Carries the order of the list box over into ComponentList(), where the break becomes an
    // empty string.
    form.RefreshComponentList();
    EXPECT_EQ(form.ComponentList(), QStringList({QStringLiteral("GridOperatingData"), QString(),
                                                 QStringLiteral("GridFluidData")}));
}

TEST_F(SelectionWindow, OkStoresTheChoiceAndCancelLeavesBothLists) {
    const QStringList components = {QStringLiteral("ActionCalculateP1")};
    const QStringList tables = {QStringLiteral("GridFluidData"), QString(),
                                QStringLiteral("GridOperatingData")};
    DontPrint->SetComponentList(components);
    DontPrint->SetTableEquiList(tables);

    QStringList offered;
    // The hook moves an entry before it rejects, so that there is a change for Cancel to discard.
    // It runs for both calls below, and offered keeps what the second window showed: both tables
    // are chosen there, which leaves the break alone on the left.
    TFormComponentSelection::SetExecHook([&](TFormComponentSelection& Form) {
        offered = Texts(Form.cxListBoxFrom);
        Select(Form.cxListBoxFrom, {QStringLiteral("GridOperatingData [QTableWidget]")});
        Form.ActionAdd->trigger();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(DontPrint->EditComponentList());
    EXPECT_FALSE(DontPrint->EditTableClasses());
    EXPECT_EQ(DontPrint->ComponentList(), components);
    EXPECT_EQ(DontPrint->TableEquiList(), tables);
    EXPECT_EQ(offered, QStringList(Sep)) << "the table classes of the window only";

    TFormComponentSelection::SetExecHook([&](TFormComponentSelection& Form) {
        Select(Form.cxListBoxFrom, {QStringLiteral("CalcCheckBoxChangePhase [QCheckBox]")});
        Form.ActionAdd->trigger();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(DontPrint->EditComponentList());
    // The hook is static and would stay in force for later tests if it were not emptied.
    TFormComponentSelection::SetExecHook({});
    // The new component is appended behind the one already stored.
    EXPECT_EQ(DontPrint->ComponentList(), QStringList({QStringLiteral("ActionCalculateP1"),
                                                       QStringLiteral("CalcCheckBoxChangePhase")}));
    EXPECT_EQ(DontPrint->TableEquiList(), tables);
}

TEST_F(SelectionWindow, ScreenshotOfTheWindow) {
    // Kept as an artefact for a look at the window, not compared.
    const QByteArray folder = qgetenv("FLUVON_SCREENSHOT_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "FLUVON_SCREENSHOT_DIR not set";
    TFormComponentSelection form;
    form.SetWantSeparator(true);
    form.SetComponentList(
        {QStringLiteral("GridFluidData"), QString(), QStringLiteral("ActionCalculateP1")});
    form.SetOwnerForm(&Window);
    form.show();
    // The file name is fixed, so a new run replaces the picture of the last one.
    form.grab().save(
        QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("component-selection.png")));
}

} // namespace FComponentSelectionListsTest
