// The comparison of controllability: the selection page of the calculations
// and the table of their indexes, opened from the pressure-curves window.
#include "windows/controlvalves/fCompareChars.h"

#include "tests/windows/controlvalves/CVLiquidCaseTest.h"
#include "tests/windows/controlvalves/PQCharacteristicsProbe.h"
#include "tests/XvfbDisplay.h"

#include "modulebase/uReliability.h"
#include "windows/controlvalves/UPQCharacteristics.h"
#include "windows/controlvalves/fPressureCurves.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using MathUtil::IsAvail;
using MathUtil::NA;
using C = TFormCompareChars;

class CompareChars : public TCVLiquidCaseTest {
protected:
    // A characteristic swept over the stroke, titled Title.
    std::unique_ptr<tPQCharacteristics> Sweep(const QString& Title) {
        auto chars = std::make_unique<tPQCharacteristics>();
        Document->CalculateQmin();
        Document->CalculateQMax(false);
        EXPECT_TRUE(chars->Init(Document));
        EXPECT_TRUE(chars->CalculateCurves(Title, true));
        return chars;
    }
    // Further operating points on one plant curve: p1 falls and p2 rises by
    // 0.5 bar from point 2 (24 t/h) to point 1 (36 t/h), point 3 at 12 t/h.
    void EnterPoints(int Count) {
        Document->BeginSetValues();
        const struct {
            const char *Qm, *P1, *p2, *t1, *Pv1, *Use;
            Extended qm, P1Value, p2Value;
        } points[] = {{"QmAp2", "P1Ap2", "p2Ap2", "t1Ap2", "Pv1Ap2", "Use2ndOp", 24000, 10.5L, 5.5L},
                      {"QmAp3", "P1Ap3", "p2Ap3", "t1Ap3", "Pv1Ap3", "Use3rdOp", 12000, 11, 5}};
        for (int i = 0; i + 1 < Count; ++i) {
            const auto& p = points[i];
            qobject_cast<TCalcSwitch*>(Window->Item(p.Use))->SetChecked(true);
            for (const auto& [name, value] :
                 {std::pair{p.Qm, p.qm}, std::pair{p.P1, p.P1Value}, std::pair{p.p2, p.p2Value},
                  std::pair{p.t1, Extended(20)}})
                qobject_cast<TCalcParameter*>(Window->Item(name))->SetValue(value);
            qobject_cast<TCalcParameter*>(Window->Item(p.Pv1))->OverruleValue(0.02339L, false);
        }
        Document->EndSetValues();
        ASSERT_EQ(Window->Value("NoOfValidOps"), Count);
    }
    static void SetType(tPQCharacteristics& Chars, teCharacteristicType Type) {
        qobject_cast<TCustomCalcMultiSwitch*>(
            Chars.SCMCopy()->CalcItemByName(QStringLiteral("CharacteristicType")))
            ->SetSwitchStatus(Type);
    }
    static void SetRi(tPQCharacteristics& Chars, Extended Value) {
        auto* ri = qobject_cast<TCalcParameter*>(
            UPQCharacteristics::ItemOf(Chars.SCMCopy(), "RiChar"));
        ASSERT_NE(ri, nullptr);
        ri->SetValue(Value);
    }
    // Known indexes in every row, so that the table has something to show.
    static void FillIndexes(tPQCharacteristics& Chars) {
        for (int k = 0; k < 3; ++k)
            for (tCisRow& row : Chars.Cis().Cis()[std::size_t(k)])
                for (int r = 0; r < 4; ++r) {
                    row.CiValues[std::size_t(r)] = 0.5L + 0.1L * r;
                    row.RiValues[std::size_t(r)].RiValue = 0.05L + 0.5L * r;
                }
    }
};

TEST_F(CompareChars, OneRowPerCalculationWithoutAllKindsAndThreeWithThem) {
    auto first = Sweep(QStringLiteral("Berechnung A"));
    auto second = Sweep(QStringLiteral("Berechnung B"));
    FillIndexes(*first);
    FillIndexes(*second);
    SetType(*first, ctLinear);
    {
        C compare;
        compare.Add(second.get(), false);
        compare.Add(first.get(), false);
        compare.SetCompareChars(false);
        ASSERT_EQ(compare.RowCount(), 2);
        // Sorted by name; each row is the calculation's own kind, none bold.
        EXPECT_EQ(compare.CellText(0, C::colName), QStringLiteral("Berechnung A"));
        EXPECT_EQ(compare.CellText(0, C::colChar), QStringLiteral("Linear"));
        EXPECT_EQ(compare.CellText(1, C::colName), QStringLiteral("Berechnung B"));
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < C::colCount; ++c) EXPECT_FALSE(compare.CellBold(r, C::TColumn(c)));
    }
    C compare;
    compare.Add(first.get(), true);
    compare.SetCompareChars(true);
    ASSERT_EQ(compare.RowCount(), 3);
    const char* const kinds[] = {"Gleichprozentig", "Linear", "Modifiziert"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(compare.CellText(r, C::colChar), QString::fromLatin1(kinds[r]));
        EXPECT_EQ(compare.CellBold(r, C::colFR), r == 1) << r;
        EXPECT_EQ(compare.CellText(r, C::colLC), QStringLiteral("0.70"));
    }
    // Equal neighbouring names are one cell.
    EXPECT_EQ(compare.Grid->rowSpan(0, C::colName), 3);
    EXPECT_EQ(compare.Grid->rowSpan(0, C::colChar), 1);
}

// The valve authority and the flow reserve of the swept calculation fill
// their columns: the copy keeps the largest flow worked out before the sweep
// as current. The plant curve through points 1 and 2 (p1 = 10.9 bar − c·q²,
// p2 = 5.1 bar + c·q², c = 0.5 bar / (36² − 24²) (t/h)²) closes its pressure
// drop at q = √(5.8 bar / 2c) = 64.62 t/h, 1.795 times point 1's flow; the
// valve passes 44.01 t/h at most, where the drop is 3.110 of the 5.8 bar at
// zero flow. Point 3 bends the curve below point 2 only, and moves the
// authority with the drop at zero flow. With one point the pressures are
// constant: the drop never closes, and the flow reserve stays empty.
TEST_F(CompareChars, ValveAuthorityAndFlowReserveShowTheCalculationsValues) {
    const struct {
        int Points;
        const char *VA, *AX;
    } cases[] = {{1, "1.00", ""}, {2, "0.54", "1.80"}, {3, "0.49", "1.80"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Points);
        Window->EnterLiquidCase();
        EnterPoints(c.Points);
        auto chars = Sweep(QStringLiteral("Berechnung A"));
        C compare;
        compare.Add(chars.get(), false);
        ASSERT_EQ(compare.RowCount(), 1);
        EXPECT_EQ(compare.CellText(0, C::colVA), QString::fromLatin1(c.VA));
        EXPECT_EQ(compare.CellText(0, C::colAX), QString::fromLatin1(c.AX));
        const auto calc = [&](const char* Name) {
            return qobject_cast<TCalcParameter*>(
                       UPQCharacteristics::ItemOf(chars->SCMCopy(), Name))
                ->GetCalcValue();
        };
        if (c.Points > 1) {
            EXPECT_NEAR(double(calc("ax")), 64622.0 / 36000.0, 1e-4);
            EXPECT_NEAR(double(calc("QMax")), 44013.2, 0.5);
        }
        if (c.Points == 2) EXPECT_NEAR(double(calc("vDyn")), 3.1096 / 5.8, 1e-4);
        // Working out the indexes of the other kinds leaves the copy as it
        // was: all three rows show the calculation's values.
        ASSERT_TRUE(chars->CalculateAllCis());
        C all;
        all.Add(chars.get(), true);
        ASSERT_EQ(all.RowCount(), 3);
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(all.CellText(r, C::colVA), QString::fromLatin1(c.VA)) << r;
            EXPECT_EQ(all.CellText(r, C::colAX), QString::fromLatin1(c.AX)) << r;
        }
    }
}

TEST_F(CompareChars, OnOffAndMeasuredCharacteristicsAreTheModifiedRow) {
    auto chars = Sweep(QStringLiteral("Auf/Zu"));
    for (const teCharacteristicType type : {ctModified_eq, ctOnOff, ctMeasuredValues, ctMVMODEQ}) {
        SetType(*chars, type);
        C compare;
        compare.Add(chars.get(), true);
        compare.SetCompareChars(true);
        ASSERT_EQ(compare.RowCount(), 3);
        for (int r = 0; r < 3; ++r) EXPECT_EQ(compare.CellBold(r, C::colName), r == 2) << int(type);
    }
}

TEST_F(CompareChars, CommentsOfTheReliabilityAndTheFlowReserve) {
    auto chars = Sweep(QStringLiteral("Ri"));
    const struct {
        Extended Ri;
        const char* Comment;
    } cases[] = {
        {1, "Eingeschraenkte Zuverlaessigkeit (Ri)."},
        {1.5L, "Beschaedigungsrisiko (Ri)!"},
        {0.1L, ""},
        {0.05L, ""},
    };
    tPQCharacteristicsProbe probe(*chars);
    probe.ClearFlags();
    chars->SetFlashingArea(false);
    chars->SetChokedFlowArea(false);
    for (const auto& c : cases) {
        SetRi(*chars, c.Ri);
        C compare;
        compare.Add(chars.get(), false);
        ASSERT_EQ(compare.RowCount(), 1);
        const QString comments = compare.CellText(0, C::colValve);
        if (*c.Comment)
            EXPECT_TRUE(comments.startsWith(QString::fromUtf8(c.Comment)))
                << double(c.Ri) << ": " << comments.toStdString();
        else
            EXPECT_FALSE(comments.contains(QStringLiteral("(Ri)"))) << double(c.Ri);
    }
    SetRi(*chars, 0.05L);
    for (bool* flag : {&probe.Q1TooHigh(), &probe.VDynXTooHigh()}) {
        probe.ClearFlags();
        *flag = true;
        C compare;
        compare.Add(chars.get(), false);
        EXPECT_TRUE(compare.CellText(0, C::colValve).contains(QStringLiteral("Regelproblem bei Q,max!")));
    }
}

TEST_F(CompareChars, AnUnavailableIndexLeavesItsCellEmptyOnTheNormalBackground) {
    auto chars = Sweep(QStringLiteral("Leer"));
    FillIndexes(*chars);
    const auto type = teCharacteristicType(
        qobject_cast<TCustomCalcMultiSwitch*>(
            chars->SCMCopy()->CalcItemByName(QStringLiteral("CharacteristicType")))
            ->GetSwitchStatus());
    tCisRow& row = chars->Cis().Row(type, chars->GetControlQuantity());
    row.CiValues[coWorkRange] = NA();
    row.RiValues[coWorkRange].RiValue = NA();
    C compare;
    compare.Add(chars.get(), false);
    ASSERT_EQ(compare.RowCount(), 1);
    EXPECT_TRUE(compare.CellText(0, C::colWR).isEmpty());
    EXPECT_TRUE(compare.CellText(0, C::colRiWR).isEmpty());
    EXPECT_FALSE(compare.CellBackground(0, C::colRiWR).isValid());
    // A reliability value has the colour of its index.
    EXPECT_EQ(compare.CellText(0, C::colRiHC), QStringLiteral("0.55"));
    EXPECT_EQ(compare.CellBackground(0, C::colRiHC),
              GraphicProc::ToQColor(uReliability::RiColor(0.55L)));
    EXPECT_FALSE(compare.CellBackground(0, C::colHC).isValid());
}

TEST_F(CompareChars, ControlRangeBandCaptionAndReliabilityBand) {
    C compare;
    const struct {
        teControlRange Range;
        C::TColumn Ci, Ri;
    } cases[] = {{coFullRange, C::colFR, C::colRiFR},
                 {coHighRange, C::colHC, C::colRiHC},
                 {coLowRange, C::colLC, C::colRiLC},
                 {coWorkRange, C::colWR, C::colRiWR}};
    for (const auto& c : cases) {
        compare.SetControlRange(c.Range);
        for (int col = 0; col < C::colCount; ++col)
            EXPECT_EQ(compare.HeaderBold(C::TColumn(col)), col == c.Ci || col == c.Ri)
                << int(c.Range) << ": " << col;
    }
    compare.SetControlText(QStringLiteral("Durchfluss"));
    EXPECT_EQ(compare.BandCaption(C::bdControl), QStringLiteral("Durchfluss Regelung"));
    EXPECT_EQ(compare.windowTitle(), QStringLiteral("Vergleich des statischen Regelguete-Index"));
    EXPECT_TRUE(compare.BandVisible(C::bdRi));
    compare.SetShowRiValues(false);
    EXPECT_FALSE(compare.GetShowRiValues());
    for (C::TColumn c : {C::colRiLC, C::colRiHC, C::colRiFR, C::colRiWR})
        EXPECT_TRUE(compare.Grid->isColumnHidden(c));
    compare.Clear();
    EXPECT_TRUE(compare.ControlText().isEmpty());
    EXPECT_EQ(compare.RowCount(), 0);
}

TEST_F(CompareChars, TheTableIsSavedAndCopiedAsItIsShown) {
    auto chars = Sweep(QStringLiteral("Export"));
    FillIndexes(*chars);
    C compare;
    compare.Add(chars.get(), false);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = compare.SaveTo(folder.filePath(QStringLiteral("vergleich.txt")));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Export")));
    EXPECT_TRUE(text.contains(QStringLiteral("0.70")));
    EXPECT_FALSE(text.contains(QStringLiteral("True"))) << "hidden columns stay out";
}

TEST_F(CompareChars, TheSelectionListsOnlyCalculationsOfTheSameControlQuantity) {
    auto first = Sweep(QStringLiteral("Gleich 1"));
    auto second = Sweep(QStringLiteral("Gleich 2"));
    // A calculation without a control quantity does not compare with them.
    auto* recommend = qobject_cast<TCalcSwitch*>(Window->Item("RecommendChar"));
    ASSERT_NE(recommend, nullptr);
    std::unique_ptr<tPQCharacteristics> other;
    for (const bool on : {false, true}) {
        Document->BeginSetValues();
        recommend->SetChecked(on);
        Document->EndSetValues();
        other = Sweep(QStringLiteral("Anders"));
        if (other->GetControlQuantity() != first->GetControlQuantity()) break;
    }
    ASSERT_NE(other->GetControlQuantity(), first->GetControlQuantity());
    TFormSelecForCiCompare page;
    page.InitData(second.get(),
                  {{first->Title(), first.get()}, {other->Title(), other.get()},
                   {second->Title(), second.get()}},
                  {});
    ASSERT_EQ(page.CheckListBox->count(), 2);
    EXPECT_EQ(page.CheckListBox->item(0)->text(), QStringLiteral("Gleich 1"));
    EXPECT_EQ(page.CheckListBox->item(1)->text(), QStringLiteral("Gleich 2"));
    EXPECT_EQ(page.GetSelectedCharCount(), 1);
    EXPECT_EQ(page.GetSelectedChar(0), second.get());
    EXPECT_EQ(page.CurrentIndex(), 1);
    EXPECT_EQ(page.EditCalculation->text(), QStringLiteral("Gleich 2"));
    EXPECT_FALSE(page.EditValve->text().isEmpty());
    page.ButtonAll->click();
    EXPECT_EQ(page.GetSelectedCharCount(), 2);
    EXPECT_EQ(page.GetSelectedChar(0), first.get());
    page.ButtonNone->click();
    EXPECT_EQ(page.GetSelectedCharCount(), 0);
    EXPECT_EQ(page.GetSelectedChar(0), nullptr);
    // Without the filter every calculation is listed.
    page.SetFilterCompareChars(false);
    EXPECT_EQ(page.CheckListBox->count(), 3);
    EXPECT_TRUE(page.ButtonNewValve->isHidden());
    EXPECT_TRUE(page.ButtonBack->isHidden());
}

// The pressure-curves window with its dialogs answered by the test.
class TCompareCurves : public TFormPressureCurves {
public:
    std::function<int(QDialog&)> OnDialog;

protected:
    int ExecuteDialog(QDialog& Dialog) override {
        return OnDialog ? OnDialog(Dialog) : int(QDialog::Rejected);
    }
};

TEST_F(CompareChars, AnalyseInThePressureCurvesWindowComparesTheTickedCalculations) {
    auto first = Sweep(QStringLiteral("Erste"));
    auto second = Sweep(QStringLiteral("Zweite"));
    TCompareCurves curves;
    curves.AddCharacteristic(first.get());
    curves.AddCharacteristic(second.get());
    ASSERT_EQ(curves.CharacteristicCount(), 2);
    int pages = 0;
    int rows = -1;
    bool riShown = false;
    bool bold = false;
    curves.OnDialog = [&](QDialog& Dialog) {
        if (auto* page = qobject_cast<TFormSelecForCiCompare*>(&Dialog)) {
            ++pages;
            EXPECT_EQ(page->CheckListBox->count(), 2);
            // The shown characteristic is ticked; both are compared with all kinds.
            EXPECT_EQ(page->GetSelectedCharCount(), 1);
            page->ButtonAll->click();
            page->SetCompareChars(true);
            return int(QDialog::Accepted);
        }
        if (auto* compare = qobject_cast<TFormCompareChars*>(&Dialog)) {
            rows = compare->RowCount();
            riShown = compare->GetShowRiValues();
            bold = compare->CompareChars();
            // The control text names the window after its caption was given.
            EXPECT_EQ(compare->windowTitle(),
                      QStringLiteral("Vergleich des statischen Regelguete-Index"));
            EXPECT_TRUE(compare->GetAutoSize());
            return int(QDialog::Rejected);
        }
        ADD_FAILURE() << "unexpected dialog";
        return int(QDialog::Rejected);
    };
    curves.ActionCompareCharsExecute();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(rows, 6) << "three kinds of each calculation";
    EXPECT_TRUE(riShown) << "a liquid document shows the reliability";
    EXPECT_TRUE(bold);
    // Cancelled on the page: no comparison.
    rows = -1;
    curves.OnDialog = [&](QDialog& Dialog) {
        if (qobject_cast<TFormCompareChars*>(&Dialog)) rows = 0;
        return int(QDialog::Rejected);
    };
    curves.ActionCompareCharsExecute();
    EXPECT_EQ(rows, -1);
}

TEST_F(CompareChars, PictureOfTheSelectionAndTheComparison) {
    FLUVON_RUN_ON_X_DISPLAY();
    // Three points: the plant gives a valve authority and a flow reserve.
    EnterPoints(3);
    auto first = Sweep(QStringLiteral("Ventil DN 50"));
    auto second = Sweep(QStringLiteral("Ventil DN 65"));
    FillIndexes(*first);
    FillIndexes(*second);
    TFormSelecForCiCompare page;
    page.InitData(first.get(), {{first->Title(), first.get()}, {second->Title(), second.get()}},
                  {});
    page.show();
    QApplication::processEvents();
    // The title fits the header band.
    EXPECT_LE(page.LabelTitle->heightForWidth(page.LabelTitle->width()),
              page.LabelTitle->height());
    for (QLabel* label : page.findChildren<QLabel*>())
        if (label->isVisible() && !label->wordWrap())
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    EXPECT_TRUE(page.grab().toImage().save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("fSelecForCiCompare.png"))));
    page.close();

    C compare;
    compare.SetControlRange(coWorkRange);
    compare.SetShowRiValues(true);
    compare.SetControlText(QStringLiteral("Durchfluss"));
    SetRi(*first, 1.5L);
    // The Ri typed into the copy calculates it: its largest flow and valve
    // authority are worked out again, as the window does before a sweep.
    first->SCMCopy()->CalculateQMax(false);
    compare.Add(first.get(), true);
    compare.Add(second.get(), true);
    compare.SetCompareChars(true);
    compare.ExpandAll();
    compare.SetAutoSize(true);
    compare.resize(1400, 420);
    compare.show();
    QApplication::processEvents();
    for (int r = 0; r < compare.RowCount(); ++r)
        for (const C::TColumn c : {C::colVA, C::colAX})
            EXPECT_FALSE(compare.CellText(r, c).isEmpty()) << r << ' ' << c;
    // Band captions fit over their columns.
    for (int b = 0; b < compare.Header->Bands.size(); ++b) {
        const QRect band = compare.Header->BandRect(b);
        if (band.isEmpty() || compare.Header->Bands[b].Caption.isEmpty()) continue;
        EXPECT_GE(band.width(),
                  compare.Header->fontMetrics().horizontalAdvance(compare.Header->Bands[b].Caption))
            << compare.Header->Bands[b].Caption.toStdString();
    }
    EXPECT_TRUE(compare.grab().toImage().save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("fCompareChars.png"))));
    compare.close();
}

} // namespace
