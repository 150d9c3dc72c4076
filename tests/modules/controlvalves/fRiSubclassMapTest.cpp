// The reliability subclass maps: the overlays at the cell geometry of both
// maps, the selection frames and their hints, the quadrants the control
// range reaches, and the trigger labels with and without a linked
// control-valve document.
#include "modules/controlvalves/fRiSubclassMap.h"
#include "modules/controlvalves/fRiSubclassMapGas.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "tests/modules/controlvalves/WaterValveDocument.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

using MathUtil::NA;

namespace {

// Takes the row first, as the subclass does, whereas GrayImage and the overlay names take the
// column first. InfoAt(2, 3) therefore selects the cell that GrayImage(3, 2) returns. The index
// stays at 1.2, so records from here differ just in subclass and classes.
tRiInfos InfoAt(int32_t Row, int32_t Column, teCvValveClass ValveClass = vcHeavyDuty,
                teCvHardClass HardClass = haNotHardened) {
    tRiInfos info;
    info.RiValue = 1.2L;
    info.SC = {Row, Column};
    info.ValveClass = ValveClass;
    info.HardClass = HardClass;
    return info;
}

// The cell positions are written out as numbers because the overlays must match the picture of the
// map beneath them; a change to the layout has to be made here as well.
TEST(RiSubclassMaps, OverlaysLieOnTheCellsOfBothMaps) {
    TFormRiSubclassMap liquid;
    for (int32_t c = 0; c < 8; ++c)
        for (int32_t r = 0; r < 5; ++r) {
            QLabel* cell = liquid.MapPanel->findChild<QLabel*>(QStringLiteral("cxImage%1%2").arg(c).arg(r));
            ASSERT_NE(cell, nullptr) << c << r;
            EXPECT_EQ(cell, liquid.GrayImage(c, r));
            // Column 0 lies at the right and row 0 at the bottom, so both coordinates shrink as
            // the indices grow: column 7, row 4 starts at 82, 94. Cells are 64 by 82 at steps of
            // 60 and 78, so neighbours overlap by 4 pixels.
            EXPECT_EQ(cell->geometry(), QRect(502 - 60 * c, 406 - 78 * r, 64, 82)) << c << r;
            EXPECT_FALSE(cell->isHidden());
        }
    TFormRiSubclassmapGas gas;
    // The gas rows are not evenly spaced, with steps of 52, 52, 53 and 52, so a table is needed
    // where the liquid map gets by with a factor.
    const int32_t offsets[] = {0, 52, 104, 157, 209};
    for (int32_t c = 0; c < 4; ++c)
        for (int32_t r = 0; r < 5; ++r) {
            QLabel* cell = gas.MapPanel->findChild<QLabel*>(QStringLiteral("cxImage%1%2").arg(c).arg(r));
            ASSERT_NE(cell, nullptr) << c << r;
            EXPECT_EQ(cell->geometry(), QRect(301 - 69 * c, 308 - offsets[r], 73, 56)) << c << r;
        }
    // Before a record arrives, a map reports the empty class rather than row 0, column 0, which is
    // a real cell.
    EXPECT_EQ(liquid.SelectedSubClass(), cEmptyClass);
    EXPECT_EQ(gas.SelectedSubClass(), cEmptyClass);
    EXPECT_TRUE(liquid.windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(liquid.windowTitle(), QStringLiteral("Zuverlaessigkeits-Teilklassen"));
}

TEST(RiSubclassMaps, TheLiquidSelectionFrameAndItsHint) {
    TFormRiSubclassMap map;
    map.SetRiInfo(InfoAt(2, 3));
    EXPECT_EQ(map.SelectedSubClass(), (teSubClasses{2, 3}));
    EXPECT_FALSE(map.cxImageSelected->isHidden());
    // The frame starts at the same corner as the overlay it replaces, here 322, 250, but is 2
    // pixels smaller each way, 62 by 80 against 64 by 82.
    EXPECT_EQ(map.cxImageSelected->geometry(), QRect(502 - 180, 406 - 156, 62, 80));
    EXPECT_TRUE(map.GrayImage(3, 2)->isHidden());
    // The carriage return parts the two lines of the hint. This trim is not hardened, so the hint
    // must have a single line.
    EXPECT_FALSE(map.cxImageSelected->toolTip().contains(u'\r'));

    // The same subclass again changes nothing: the overlay shown meanwhile stays.
    map.GrayImage(3, 2)->show();
    // Shown by hand just before, the overlay serves as a marker: had the map redone its selection
    // for the same subclass, it would be hidden again.
    map.SetRiInfo(InfoAt(2, 3));
    EXPECT_FALSE(map.GrayImage(3, 2)->isHidden());
    // A negative row or column hides the frame and keeps the selection.
    map.SetRiInfo(InfoAt(-1, 4));
    EXPECT_TRUE(map.cxImageSelected->isHidden());
    EXPECT_EQ(map.SelectedSubClass(), (teSubClasses{2, 3}));
    // Tests the column on its own, since the record before had a negative row with a valid column.
    // Either one is enough to reject the subclass.
    map.SetRiInfo(InfoAt(1, -1));
    EXPECT_EQ(map.SelectedSubClass(), (teSubClasses{2, 3}));

    // From hardened trims on the hint names the protection class too.
    map.SetRiInfo(InfoAt(0, 0, vcStandard, haHardened));
    // Row 0, column 0 is a valid subclass, so the frame's hint is built anew and now splits into
    // two parts, the second for the hardened trim.
    const QStringList lines = map.cxImageSelected->toolTip().split(u'\r');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_FALSE(lines[1].isEmpty());
}

// The gas map has two frames: a tall one for the lowest two rows and a standard one for the
// others. Exactly one may be shown for a selection, so each check looks at both.
TEST(RiSubclassMaps, GasRowsZeroAndOneShareOneTallFrame) {
    TFormRiSubclassmapGas map;
    for (int32_t row : {0, 1}) {
        // A new map for each row keeps the result of row 0 from carrying over. On a shared map,
        // row 1 could pass with the frame and hidden overlays left from the first pass.
        TFormRiSubclassmapGas fresh;
        fresh.SetRigInfo(InfoAt(row, 2));
        EXPECT_FALSE(fresh.cxImageSelected->isHidden()) << row;
        EXPECT_TRUE(fresh.cxImageSelectedStd->isHidden()) << row;
        // The height spans both cells: row 1 begins at 308 - 52 = 256 and row 0 ends at 308 + 56 =
        // 364, and the frame runs from 255 to 363. That is why the overlays of both rows are
        // hidden whichever of them is selected.
        EXPECT_EQ(fresh.cxImageSelected->geometry(), QRect(301 - 138, 255, 73, 108)) << row;
        EXPECT_TRUE(fresh.GrayImage(2, 0)->isHidden()) << row;
        EXPECT_TRUE(fresh.GrayImage(2, 1)->isHidden()) << row;
        EXPECT_FALSE(fresh.GrayImage(2, 2)->isHidden()) << row;
    }
    map.SetRigInfo(InfoAt(3, 1));
    EXPECT_TRUE(map.cxImageSelected->isHidden());
    EXPECT_FALSE(map.cxImageSelectedStd->isHidden());
    EXPECT_EQ(map.cxImageSelectedStd->pos(), QPoint(301 - 69, 308 - 157));
    EXPECT_TRUE(map.GrayImage(1, 3)->isHidden());
    map.SetRigInfo(InfoAt(-1, -1));
    EXPECT_TRUE(map.cxImageSelectedStd->isHidden());
    // As on the liquid map, a negative subclass takes the frame away but leaves the last valid
    // selection readable.
    EXPECT_EQ(map.SelectedSubClass(), (teSubClasses{3, 1}));
}

TEST(RiSubclassMaps, QuadrantsGrayWhatTheControlRangeDoesNotReach) {
    TFormRiSubclassMap map;
    // The arguments are column, then row, in the order of GrayImage. The mark means that the cell
    // is reached, so its gray overlay goes away at the refresh.
    map.SetGrayImagesUsed(1, 2, true);
    map.SetGrayImagesUsed(9, 9, true); // outside the map: ignored
    EXPECT_TRUE(map.GrayImagesUsed(1, 2));
    EXPECT_FALSE(map.GrayImagesUsed(9, 9));
    map.RefreshQuadrants();
    EXPECT_TRUE(map.GrayImage(1, 2)->isHidden());
    EXPECT_FALSE(map.GrayImage(0, 0)->isHidden());
    // Clears the marks and brings the overlays back in one call, with no RefreshQuadrants after
    // it.
    map.ResetQuadrants();
    EXPECT_FALSE(map.GrayImagesUsed(1, 2));
    EXPECT_FALSE(map.GrayImage(1, 2)->isHidden());
}

// The bounds need the units and values of a document, so without one the labels must stay empty
// and the triggers must still be accepted without a failure.
TEST(RiSubclassMaps, TriggerLabelsAreEmptyWithoutALinkedDocument) {
    TFormRiSubclassMap liquid;
    liquid.SetTriggers({1, 2, 3, 4, 80, 6, 85});
    for (QLabel* l : {liquid.cxLabelX1, liquid.cxLabelX2, liquid.cxLabelX3, liquid.cxLabelX5,
                      liquid.cxLabelX6})
        EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
    EXPECT_EQ(liquid.cxLabelXfis1->text(), QStringLiteral("1.0"));
    TFormRiSubclassmapGas gas;
    tRigTriggersArray g{};
    uReliability::GetTriggersGas(g);
    gas.SetTriggers(g);
    for (QLabel* l : {gas.cxLabel200W, gas.cxLabel300W, gas.cxLabel2000W, gas.cxLabel95,
                      gas.cxLabel105})
        EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
}

TEST(RiSubclassMaps, LiquidTriggerLabelsInTheUnitOfThePressureDifference) {
    ControlValveTest::TWaterValve water;
    TFormRiSubclassMap map;
    // Linked before the triggers are set, so the labels can be written with the document's unit
    // straight away.
    map.SetLinkedCalcModule(&water.Document);
    // All the bounds differ, so a label that took its text from the wrong index would show a wrong
    // number.
    map.SetTriggers({1, 2, 3, 4, 80, 6, 85});
    auto* dp = qobject_cast<TCalcParameter*>(water.Document.GetMainCalcModule()->CalcItemByName(
        QStringLiteral("dp")));
    ASSERT_NE(dp, nullptr);
    const QString unit = dp->GetCalcUnitName();
    // The bounds between the rows: T[0], T[1], T[2] and T[5]; T[3] is not shown.
    const std::pair<QLabel*, Extended> bounds[] = {
        {map.cxLabelX1, 1}, {map.cxLabelX2, 2}, {map.cxLabelX3, 3}, {map.cxLabelX6, 6}};
    // The triggers are held in the parameter's base unit, so the expected text converts each bound
    // before it is formatted and the unit name is added.
    for (const auto& [label, bound] : bounds)
        EXPECT_EQ(label->text(), RiSubclassMaps::MapNumber(dp->ConvertToUnit(bound)) + u' ' + unit)
            << label->objectName().toStdString();
    EXPECT_TRUE(map.cxLabelX5->text().startsWith(QStringLiteral("SPL: ")));
    EXPECT_TRUE(map.cxLabelX5->text().endsWith(QStringLiteral(" dB")));
    // Another unit of the pressure difference: the labels follow at the next link.
    dp->SetCalcUnitNo(dp->GetCalcUnitNo() == 0 ? 1 : 0);
    map.SetLinkedCalcModule(&water.Document);
    EXPECT_EQ(map.cxLabelX1->text(),
              RiSubclassMaps::MapNumber(dp->ConvertToUnit(1)) + u' ' + dp->GetCalcUnitName());
}

TEST(RiSubclassMaps, TheLiquidSoundLimitByValveClassWithTheInsulation) {
    ControlValveTest::TWaterValve water;
    water.Document.SetActive(false);
    TCustomMCM3ControlValves* m = water.Document.MCMControlValves1();
    auto* iso = qobject_cast<TCalcParameter*>(m->CalcItemByName(QStringLiteral("dLaIso")));
    ASSERT_NE(iso, nullptr);
    TFormRiSubclassMap map;
    map.SetLinkedCalcModule(&water.Document);
    // A standard valve is held to T[6], every other class to T[4]; the
    // insulation's share is added and the sum rounded.
    const struct {
        // Worked through with T[4] = 80 and T[6] = 85: 85 + 2.6 = 87.6 gives 88, 80 + 2.6 = 82.6
        // gives 83, 80 - 3.4 = 76.6 gives 77, and without insulation 85 stays. The negative case
        // shows that the share may also lower the limit.
        teCvValveClass ValveClass;
        Extended Insulation;
        const char* Text;
    } cases[] = {{vcStandard, 2.6L, "SPL: 88 dB"},
                 {vcHeavyDuty, 2.6L, "SPL: 83 dB"},
                 {vcSpecial, -3.4L, "SPL: 77 dB"},
                 {vcStandard, 0, "SPL: 85 dB"}};
    for (const auto& c : cases) {
        ControlValveTest::SetWaterStatus(m, "ValveClass", c.ValveClass);
        ControlValveTest::SetWaterValue(m, QStringLiteral("dLaIso"), c.Insulation);
        // Makes sure the insulation really reached the parameter; otherwise a wrong label could
        // not be told from a value that was never taken over.
        ASSERT_EQ(double(iso->GetValue()), double(c.Insulation));
        // Comes after the class and the insulation are set, since this call writes the label from
        // the values the document holds at that moment.
        map.SetTriggers({1, 2, 3, 4, 80, 6, 85});
        EXPECT_EQ(map.cxLabelX5->text(), QString::fromUtf8(c.Text)) << int(c.ValveClass);
    }
}

TEST(RiSubclassMaps, GasLabelsOfThePointAndThePowerBoundsOfTheSeat) {
    ControlValveTest::TWaterValve water;
    ControlValveTest::SetWaterValue(water.Document.MCMControlValves1(), QStringLiteral("DNV"), 300);
    ControlValveTest::SetWaterValue(water.Document.MCMControlValves1(), QStringLiteral("Seat"), 300);
    water.Document.SetActive(false);
    TCustomMCM3ControlValves* m = water.Document.MCMControlValves1();
    ControlValveTest::SetWaterStatus(m, "Phase", phGas);
    auto parameter = [m](const char* Name) {
        return qobject_cast<TCalcParameter*>(m->CalcItemByName(QLatin1String(Name)));
    };
    ASSERT_NE(parameter("x"), nullptr);
    ASSERT_NE(parameter("xc"), nullptr);
    ASSERT_NE(parameter("PVer"), nullptr);
    TFormRiSubclassmapGas map;
    map.SetLinkedCalcModule(&water.Document);
    tRigTriggersArray g{};
    uReliability::GetTriggersGas(g);
    map.SetTriggers(g);

    // The pressure ratio at 1 exactly reads as reached.
    parameter("xc")->SetValue(0.6L);
    parameter("x")->SetValue(1);
    map.Refresh();
    EXPECT_EQ(map.cxLabelxx->text(), QStringLiteral("x ≥ 1"));
    // This 0.4 and the 0.6 of xc above are the same numbers handed to GetMaxPowerFactor below;
    // changing one place without the other breaks the expected power bounds.
    parameter("x")->SetValue(0.4L);
    map.Refresh();
    EXPECT_EQ(map.cxLabelxx->text(), QStringLiteral("x: ") + RiSubclassMaps::MapNumber(0.4L));
    EXPECT_EQ(map.cxLabelXCr->text(), RiSubclassMaps::MapNumber(0.6L));

    // The power bounds: the triggers scaled by the seat's factor at x and
    // xc, the highest with 500 W on top, in the unit of the valve's power.
    const TCalcParameter* power = parameter("PVer");
    auto pnv = parameter("PNV");
    // PNV may be absent from the module, in which case the factor is asked for with an undefined
    // pressure rating instead of reading through a null pointer.
    const Extended f = tReliability::GetMaxPowerFactor(water.Document.SeatValue(),
                                                       pnv ? pnv->GetValue() : NA(), 0.4L, 0.6L,
                                                       false);
    // An undefined factor would make the expected bounds meaningless, so the test stops here
    // before comparing texts built from it.
    ASSERT_TRUE(MathUtil::IsAvail(f));
    auto bound = [power](Extended W) {
        return RiSubclassMaps::MapNumber(power->ConvertToUnit(W)) + u' ' + power->GetCalcUnitName();
    };
    EXPECT_EQ(map.cxLabel200W->text(), bound(g[rigWvS] * f));
    EXPECT_EQ(map.cxLabel300W->text(), bound(g[rigMaxW] * f));
    // The 500 is added in watts, after the factor and before the conversion to the shown unit.
    // With a display in kW it would count as 0.5.
    EXPECT_EQ(map.cxLabel2000W->text(), bound(g[rigWvH] * f + 500));
}

TEST(RiSubclassMaps, GasPowerBoundsFollowThePressureRatio) {
    ControlValveTest::TWaterValve water;
    // A seat above 200 mm: the power bounds grow with the pressure ratio.
    ControlValveTest::SetWaterValue(water.Document.MCMControlValves1(), QStringLiteral("DNV"), 300);
    ControlValveTest::SetWaterValue(water.Document.MCMControlValves1(), QStringLiteral("Seat"), 300);
    water.Document.SetActive(false);
    // Guards the premise of the test: if the document did not take over the seat of 300, the
    // bounds might not depend on the pressure ratio and the checks below would fail for a
    // misleading reason.
    ASSERT_GT(double(water.Document.SeatValue()), 200) << double(water.Document.SeatValue());
    TFormRiSubclassmapGas map;
    map.SetLinkedCalcModule(&water.Document);
    tRigTriggersArray g{};
    uReliability::GetTriggersGas(g);
    map.SetTriggers(g);
    map.SetXc(0.5L);
    // SetXc and SetX update the labels by themselves, so no Refresh stands between setting a value
    // and reading the text.
    map.SetX(0.2L);
    const QString low = map.cxLabel200W->text();
    EXPECT_FALSE(low.isEmpty());
    map.SetX(0.6L);
    EXPECT_NE(map.cxLabel200W->text(), low);
    // Read after x has moved to 0.6, so the change of xc from 0.5 to 0.7 is the one difference
    // behind the next comparison. It also takes x from above xc to below it.
    const QString atX = map.cxLabel2000W->text();
    map.SetXc(0.7L);
    EXPECT_NE(map.cxLabel2000W->text(), atX);
    EXPECT_TRUE(map.cxLabel95->text().startsWith(QStringLiteral("SPL: ")));
}

} // namespace
