// The electric-actuator selection as a person sees it on a real X server,
// opened by the actuator command of the actuated-valve window on a small
// electric-actuator database: the actuator columns, the header and the
// margins read whole, the fields of the requirements are in view, typing
// reaches the voltage and Tab moves on. Pictures go to the build's test
// artefacts.
#include "fSelEActValveFixture.h"

#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/StdCalcControls.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"
#include "windows/actvalve/DSelActValve.h"
#include "windows/actvalve/fMainActValve.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fSelEActValveDisplayTest {

using namespace SelEActValveTest;
using WindowOnScreenChecks::ClippedBy;
using WindowOnScreenChecks::WaitFor;

namespace {

class SelEActValveOnScreen : public TSelEActValveFixture {};

TCalcNumContainer* FieldOf(QWidget& Page, const QString& ItemName) {
    for (TCalcNumContainer* field : Page.findChildren<TCalcNumContainer*>())
        if (field->CalcItemName().compare(ItemName, Qt::CaseInsensitive) == 0 &&
            field->isVisibleTo(&Page))
            return field;
    return nullptr;
}

void ExpectFits(const QWidget* Widget, const QString& Text, int Margin) {
    EXPECT_GE(Widget->width(), QFontMetrics(Widget->font()).horizontalAdvance(Text) + Margin)
        << Widget->objectName().toStdString() << " cuts \"" << Text.toStdString() << "\"";
}

// Every shown column wide enough for its header and its cells.
void ExpectColumnsWhole(QTableView* Grid, const QWidget* Top) {
    EXPECT_EQ(ClippedBy(Grid, Top), QString());
    const QFontMetrics header(Grid->horizontalHeader()->font());
    QFont bold = Grid->font();
    bold.setBold(true);
    const QFontMetrics plain(Grid->font()), strong(bold);
    const auto& rows = UDeviceGrid::ModelOf(Grid)->Rows();
    for (int c = 0; c < Grid->model()->columnCount(); ++c) {
        if (Grid->isColumnHidden(c)) continue;
        const QString caption = Grid->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(Grid->columnWidth(c), header.horizontalAdvance(caption) + 8)
            << Grid->objectName().toStdString() << " cuts the header " << caption.toStdString();
        for (int r = 0; r < Grid->model()->rowCount(); ++r) {
            const QVariant v = Grid->model()->index(r, c).data();
            if (v.typeId() == QMetaType::Bool) continue;
            const QFontMetrics& cells = rows[size_t(r)].Bold ? strong : plain;
            EXPECT_GE(Grid->columnWidth(c), cells.horizontalAdvance(v.toString()) + 8)
                << Grid->objectName().toStdString() << " cuts " << v.toString().toStdString();
        }
    }
    // The columns fit the grid: no column hides behind the scroll bar.
    int width = 0;
    for (int c = 0; c < Grid->model()->columnCount(); ++c)
        if (!Grid->isColumnHidden(c)) width += Grid->columnWidth(c);
    EXPECT_LE(width, Grid->viewport()->width()) << Grid->objectName().toStdString();
}

TEST_F(SelEActValveOnScreen, TheWindowsActuatorCommandOpensAUsableElectricSelection) {
    FLUVON_RUN_ON_X_DISPLAY();
    QFont font(QStringLiteral("DejaVu Sans"), 9);
    QApplication::setFont(font);
    Boxes.clear();
    const TClassInfo* info = TFormFluvonMainActValve::ClassInfo();
    std::unique_ptr<TFormFluvonMainActValve> window(
        static_cast<TFormFluvonMainActValve*>(info->Create(nullptr)));
    TSCMActValve* doc = window->GetSCM();
    ASSERT_NE(doc, nullptr);
    // Chosen while the document calculates, an electric drive brings in its
    // fields; then nothing recalculates the requirements set below.
    SetStatus(doc->DesDriveMedium(), drElectric);
    doc->SetActive(false);
    // The requirements of the fixture, on the window's document.
    Suitable(doc);
    SetStatus(doc->ExClassType(), ectNEC505IEC);
    SetStatus(doc->ProtectionClassType(), pctIECIP);
    window->show();

    int shown = 0;
    window->DSelEActValve1->OnShowModal = [&](TFormSelEActValve& d) {
        ++shown;
        EXPECT_EQ(d.GetSCM(), doc);
        EXPECT_TRUE(window->ActualizeDisabled());
        d.show();
        d.activateWindow();
        EXPECT_TRUE(WaitFor([&d] { return d.isActiveWindow(); }));
        d.SetCombinedView(false);
        d.SetViewMargins(true);
        QApplication::processEvents();
        EXPECT_TRUE(Click(d.cxGridManufacturer, "Alpha"));
        EXPECT_TRUE(Click(d.cxGridActuator, "Q-100"));
        QApplication::processEvents();
        EXPECT_EQ(d.FAVActuator->FieldByName(QStringLiteral("Model"))->AsString(), "Q-100");
        EXPECT_TRUE(d.grab().save(QDir(XvfbDisplay::ArtefactFolder())
                                      .filePath(QStringLiteral("actvalve-electric-selection.png"))));
        // Columns, header and margins read whole.
        for (QTableView* grid : {d.cxGridManufacturer, d.cxGridSeries, d.cxGridActuator})
            ExpectColumnsWhole(grid, &d);
        EXPECT_EQ(ClippedBy(d.cxFilteredListHeader, &d), QString());
        ExpectFits(d.cxFilteredListHeader, d.cxFilteredListHeader->text(), 0);
        for (QLineEdit* e : d.cxTabSheetMargins->findChildren<QLineEdit*>()) {
            if (!e->isVisibleTo(&d)) continue;
            EXPECT_EQ(ClippedBy(e, d.cxTabSheetMargins), QString());
            ExpectFits(e, QStringLiteral("-1.234 %"), 8);
        }
        EXPECT_FALSE(d.cxCurrencyEditSTS->text().isEmpty());
        for (QLabel* l : d.cxTabSheetMargins->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(&d)) continue;
            EXPECT_EQ(ClippedBy(l, d.cxTabSheetMargins), QString());
            ExpectFits(l, l->text(), 0);
        }
        // The requirement fields: in view with their captions and units.
        EXPECT_GE(WindowOnScreenChecks::CheckFieldsInView(&d, d.YRKcxGroupBoxActuator, "actuator"),
                  3);
        for (QWidget* w : d.GroupBoxFilter->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisibleTo(&d)) continue;
            EXPECT_EQ(ClippedBy(w, &d), QString()) << w->objectName().toStdString();
        }
        // Each filter list names what it filters by, in full, left of the list.
        int filterFields = 0;
        for (TCalcNumContainer* field : d.GroupBoxFilter->findChildren<TCalcNumContainer*>()) {
            if (!field->isVisibleTo(&d)) continue;
            ++filterFields;
            const std::string name = field->CalcItemName().toStdString();
            EXPECT_FALSE(field->LongCaption().isEmpty()) << name;
            EXPECT_EQ(field->PaintedLongCaption(), field->LongCaption()) << name;
            EXPECT_LE(QFontMetrics(field->font()).horizontalAdvance(field->LongCaption()),
                      field->LongCaptionRoom())
                << name << " cuts its caption";
        }
        // Supply, duty, explosion and enclosure: the lists of the chosen kinds,
        // as the calculation of an electric drive uses them.
        EXPECT_GE(filterFields, 7);
        for (QCheckBox* box : {d.CheckBoxConsiderStall, d.CheckBoxOnlySelfLocking}) {
            EXPECT_EQ(ClippedBy(box, &d), QString());
            ExpectFits(box, box->text(), 20);
        }
        // The data page: torques whole.
        d.SetViewMargins(false);
        QApplication::processEvents();
        EXPECT_TRUE(d.grab().save(QDir(XvfbDisplay::ArtefactFolder())
                                      .filePath(QStringLiteral("actvalve-electric-data.png"))));
        for (QLineEdit* e : d.cxTabSheetData->findChildren<QLineEdit*>()) {
            if (!e->isVisibleTo(&d)) continue;
            EXPECT_EQ(ClippedBy(e, d.cxTabSheetData), QString());
            ExpectFits(e, QStringLiteral("12345.6"), 8);
        }
        for (QLabel* l : d.cxTabSheetData->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(&d)) continue;
            ExpectFits(l, l->text(), 0);
        }
        d.SetViewMargins(true);

        // Typing reaches the required voltage; Tab moves on to the next field.
        TCalcNumContainer* voltage = FieldOf(*d.YRKcxGroupBoxActuator, QStringLiteral("Voltage"));
        TCalcNumContainer* time =
            FieldOf(*d.YRKcxGroupBoxActuator, QStringLiteral("DesOperatingTime"));
        EXPECT_TRUE(voltage && voltage->CalcNumEdit() && time);
        if (!voltage || !voltage->CalcNumEdit() || !time) return int(QDialog::Rejected);
        TCalcNumEdit* edit = voltage->CalcNumEdit();
        QTest::mouseClick(edit, Qt::LeftButton, {},
                          QPoint(edit->MaxLeftMargin() + 4, edit->height() / 2));
        EXPECT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("400"));
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_TRUE(WaitFor([doc] { return doc->Voltage()->GetDisplayValue() == 400.0L; }))
            << double(doc->Voltage()->GetDisplayValue());
        EXPECT_FALSE(voltage->isAncestorOf(QApplication::focusWidget()))
            << "Tab leaves the voltage";
        return int(QDialog::Rejected);
    };
    window->ActionSelectActuator->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(window->ActualizeDisabled());
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
}

} // namespace

} // namespace fSelEActValveDisplayTest
