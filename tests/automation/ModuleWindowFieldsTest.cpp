// Every field of every module window shows the item it names: a field
// holds the value of its own item, and each cell of a point grid is the
// control of its row and column, placed in its row, with no second control
// of the grid left where it covers another row's value.
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/units/CalcTypes.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/CDSSubstances.h"
#include "core/windows/FFluvon.h"

#include <QAction>
#include <QApplication>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include "tests/automation/CaseLines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ModuleWindowFieldsTest {

namespace {

std::string Text(const QString& S) {
    return S.toStdString();
}

// The window of the kind as the shell opens it, shown with every detail.
std::unique_ptr<TFormFluvonMain> OpenWindow(TECalcKind Kind) {
    if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance())
        db->InitializeExtSubstancesList();
    const TClassInfo* info = CalcTypes::CalcFormClass(Kind);
    if (!info) return nullptr;
    std::unique_ptr<TFormFluvonMain> window(qobject_cast<TFormFluvonMain*>(info->Create(nullptr)));
    if (!window) return nullptr;
    window->resize(1400, 1000);
    window->show();
    if (QAction* details = window->FrameAction(QStringLiteral("ActionViewDetails")))
        details->trigger();
    QApplication::processEvents();
    return window;
}

// Sets each line "name\tvalue" as a person types it (a whole number on a
// switch is its status).
using CaseLines::TypeLines;

// Each page brought to the front once, so that every grid has laid out
// its rows.
void VisitPages(TFormFluvonMain& Window) {
    for (int p = 0; p < Window.PageControlDialog->count(); ++p) {
        Window.PageControlDialog->setCurrentIndex(p);
        QApplication::processEvents();
    }
}

// A field holds the value of the item it is bound to, which is the item it
// names.
int CheckFields(TFormFluvonMain& Window, const std::string& Where) {
    int checked = 0;
    for (TCalcNumContainer* field : Window.findChildren<TCalcNumContainer*>()) {
        TCalcNumEdit* edit = field->CalcNumEdit();
        auto* p = qobject_cast<TCalcParameter*>(field->CalcItem());
        if (!edit || !p) continue;
        ++checked;
        EXPECT_EQ(edit->GetCalcItem(), p) << Where << ": " << Text(field->objectName());
        const Extended shown = edit->Value(), value = p->GetValue();
        EXPECT_TRUE((MathUtil::IsNA(shown) && MathUtil::IsNA(value)) || shown == value)
            << Where << ": " << Text(field->objectName()) << " shows " << double(shown)
            << ", " << Text(p->Name()) << " is " << double(value);
    }
    return checked;
}

// Each cell a grid's row holds is the control of that row's item in its
// column and stands in the row; every cell control of the grid belongs to
// one row and column only.
int CheckGrids(TFormFluvonMain& Window, const std::string& Where) {
    int cells = 0;
    for (TCalcControlGrid* grid : Window.findChildren<TCalcControlGrid*>()) {
        const std::string at = Where + ", " + Text(grid->objectName());
        TCcgRows& rows = grid->Rows();
        QSet<const QWidget*> held;
        for (int32_t r = 0; r < rows.Count(); ++r) {
            const TCcgRow* row = rows.Items(r);
            for (int32_t c = 0; c < row->GetControlCount(); ++c) {
                auto* cell = qobject_cast<TCalcNumContainer*>(row->GetCalcControls(c));
                if (!cell) continue;
                ++cells;
                const std::string here =
                    at + " row " + Text(row->RowName) + " column " + std::to_string(c + 1);
                EXPECT_FALSE(held.contains(cell))
                    << here << ": " << Text(cell->objectName()) << " is a cell of another row";
                held.insert(cell);
                EXPECT_EQ(Text(cell->CalcItemName()), Text(grid->GetCalcItemNames(c, r))) << here;
                if (row->ShortLabel && row->ShortLabel->isVisible() && cell->isVisible()) {
                    const int y = cell->mapTo(grid, QPoint(0, 0)).y();
                    const int label = row->ShortLabel->mapTo(grid, QPoint(0, 0)).y();
                    EXPECT_LE(std::abs(y - label), 4)
                        << here << ": " << Text(cell->objectName()) << " stands in another row";
                }
            }
        }
        for (TCalcNumContainer* cell :
             grid->CellParent()->findChildren<TCalcNumContainer*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(held.contains(cell))
                << at << ": " << Text(cell->objectName()) << " (" << Text(cell->CalcItemName())
                << ") belongs to no row and shows its value over another";
    }
    return cells;
}

class ModuleWindowFields : public ::testing::TestWithParam<int> {};

TEST_P(ModuleWindowFields, ShowTheItemsTheyName) {
    const auto kind = static_cast<TECalcKind>(GetParam());
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrCancel); });
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    std::unique_ptr<TFormFluvonMain> window = OpenWindow(kind);
    if (!window) GTEST_SKIP() << "no window of this kind";
    VisitPages(*window);
    const std::string where = Text(CalcTypes::CalcFormClass(kind)->Name);
    EXPECT_GT(CheckFields(*window, where), 0);
    CheckGrids(*window, where);
}

// A fresh window has nothing to undo: "Rueckgaengig" is off until a person
// changes something, and a typed value can be undone.
TEST_P(ModuleWindowFields, AFreshWindowHasNothingToUndo) {
    const auto kind = static_cast<TECalcKind>(GetParam());
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrCancel); });
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    std::unique_ptr<TFormFluvonMain> window = OpenWindow(kind);
    if (!window) GTEST_SKIP() << "no window of this kind";
    auto* document = qobject_cast<TSuperCalcModule*>(window->SuperCalcModule());
    ASSERT_NE(document, nullptr);
    QAction* undo = window->FrameAction(QStringLiteral("ActionUndo"));
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(document->GetCanUndo());
    // A value typed into the first empty field of the first page can be undone.
    QWidget* page =
        window->PageControlDialog ? window->PageControlDialog->currentWidget() : window.get();
    for (TCalcNumContainer* field : page->findChildren<TCalcNumContainer*>()) {
        TCalcNumEdit* edit = field->CalcNumEdit();
        if (!qobject_cast<TCalcParameter*>(field->CalcItem()) || !edit ||
            !edit->isVisibleTo(window.get()) || !edit->isEnabled() || edit->isReadOnly() ||
            !edit->text().trimmed().isEmpty())
            continue;
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("10"));
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(undo->isEnabled()) << Text(field->CalcItemName());
        break;
    }
}

// A group's caption heads its help page and names it in the page tree: it
// is text for a person, never the code of an item (a switch whose caption
// defaulted to its name).
TEST_P(ModuleWindowFields, GroupCaptionsAreNoItemCodes) {
    const auto kind = static_cast<TECalcKind>(GetParam());
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrCancel); });
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    std::unique_ptr<TFormFluvonMain> window = OpenWindow(kind);
    if (!window) GTEST_SKIP() << "no window of this kind";
    auto* document = qobject_cast<TSuperCalcModule*>(window->SuperCalcModule());
    ASSERT_NE(document, nullptr);
    VisitPages(*window);
    for (TCustomAutoAlignGroupBox* box : window->findChildren<TCustomAutoAlignGroupBox*>()) {
        const QString caption = box->Caption().trimmed();
        if (caption.isEmpty()) continue;
        const TCalcItem* item = document->CalcItemByName(caption);
        EXPECT_FALSE(item && item->Name() == caption)
            << Text(box->objectName()) << " is headed by the code " << Text(caption);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ModuleWindowFields, ::testing::Range(0, int(cCalcKindCount)),
                         [](const ::testing::TestParamInfo<int>& Info) {
                             const TClassInfo* info =
                                 CalcTypes::CalcFormClass(static_cast<TECalcKind>(Info.param));
                             return std::to_string(Info.param) + "_" +
                                    (info ? Text(info->Name) : std::string("none"));
                         });

// The liquid case of a DN 50 valve: the load-dependent rows show their own
// point's values, the travel among them.
TEST(ModuleWindowFields, TheControlValveGridsShowTheirRowsValues) {
    std::unique_ptr<TFormFluvonMain> window = OpenWindow(ckControlValves);
    ASSERT_NE(window, nullptr);
    auto* document = qobject_cast<TSuperCalcModule*>(window->SuperCalcModule());
    ASSERT_NE(document, nullptr);
    TypeLines(*document, "Fluidname\tWasser\nt1\t20\nP1\t10\np2\t6\nqm\t36000\nEnterDi\t2\n"
                         "DiP\t50\nEnterDi1\t2\nDiP1\t50\nDNV\t50\nkvs\t25\nSeat\t40\n"
                         "fl2_75\t0.81\nKc_75\t0.6\nzy_75\t0.5\nfd_75\t0.46\n");
    ASSERT_TRUE(MathUtil::IsAvail(qobject_cast<TCalcParameter*>(
                                      document->CalcItemByName(QStringLiteral("u2")))
                                      ->GetValue()));
    VisitPages(*window);
    EXPECT_GT(CheckFields(*window, "control valve"), 0);
    EXPECT_GT(CheckGrids(*window, "control valve"), 0);
}

} // namespace

} // namespace ModuleWindowFieldsTest
