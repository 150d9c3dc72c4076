#include "windows/controlvalves/fCVPointGrid.h"

#include "base/forms/YRKProcs.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UModuleWindowPages.h"

namespace CVPointGrid {

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

} // namespace

TCalcControlGrid* AddGrid(QObject* Owner, TCalcSource* Source, TCustomAutoAlignGroupBox* Group,
                          const QString& Name, const QString& Template,
                          const QStringList& Columns, const std::vector<TCitRow>& Rows) {
    auto* table = new TCalcItemTable(Owner);
    table->setObjectName(QStringLiteral("CalcItemTable") + Name);
    table->SetFirstColIndex(1);
    // The cells of the further points are named with a separator: without
    // it point 2 of the row "u" and point 1 of the row "u2" share a name,
    // and the grid finds the one where it looks for the other.
    table->SetControlNameTemplate(QStringLiteral("%RowName_%ColIndex"));
    table->SetAutoRow(false);
    if (!Template.isEmpty()) table->SetCalcItemNameTemplate(Template);
    std::vector<TCitColumn> columns;
    for (const QString& caption : Columns) {
        TCitColumn column;
        column.Caption = Tr(caption.toUtf8().constData());
        columns.push_back(column);
    }
    table->SetColumns(columns);
    table->SetRows(Rows);
    auto* grid = new TCalcControlGrid(Group);
    grid->setObjectName(Name);
    grid->SetCalcItemTable(table);
    int32_t shown = 0;
    for (int32_t r = 0; r < static_cast<int32_t>(Rows.size()); ++r) {
        const TCitRow& row = Rows[static_cast<std::size_t>(r)];
        if (row.CalcItemName.isEmpty()) continue;
        ++shown;
        auto* label = new TFQCalcLabel(grid);
        label->setObjectName(grid->GenControlName(QStringLiteral("ShortLabel"), row.RowName));
        label->SetCalcSource(Source);
        label->SetCalcItemName(row.CalcItemName);
        label->SetUseShortCaption(true);
        auto* unit = new TCalcUnitButton(grid);
        unit->setObjectName(grid->GenControlName(QStringLiteral("CalcUnitButton"), row.RowName));
        // One radio button per state of a switch, named as the grid finds
        // it: rows of the same state (qn and qv) share theirs.
        if (!row.RadioSwitchName.isEmpty()) {
            const QString name = grid->GenControlName(
                QStringLiteral("CalcRadioButton"),
                row.RadioSwitchName + QString::number(row.RadioSwitchState));
            if (!grid->findChild<TCalcRadioButton*>(name, Qt::FindDirectChildrenOnly)) {
                auto* radio = new TCalcRadioButton(grid);
                radio->setObjectName(name);
                radio->SetCalcSource(Source);
                radio->SetCalcItemName(row.RadioSwitchName);
                radio->SetCalcMultiSwitchStateI(row.RadioSwitchState);
            }
        }
        for (int32_t c = 0; c < static_cast<int32_t>(Columns.size()); ++c) {
            // The items of points 2 and 3 come with the points: the cells
            // bind by name once they exist.
            const QString item = table->GetCalcItemNames(c, r);
            auto* cell = new TCalcNumContainer(grid->CellParent());
            cell->setObjectName(grid->GenControlName(QStringLiteral("CalcNumContainer"),
                                                     table->GetCalcControlRootNames(c, r)));
            cell->SetLabelStyle(ExtCalcControls::lsNone);
            cell->SetUnitButtonStyle(ExtCalcControls::ubsNone);
            // Named before it is bound: the cell chooses its edit once.
            cell->SetCalcItemName(item);
            cell->SetCalcSource(Source);
        }
    }
    table->SetCalcSource(Source);
    const TCcgDesignProperties& d = grid->DesignProperties();
    grid->resize(d.UserLabelWidth() + d.UnitButtonWidth +
                     static_cast<int32_t>(Columns.size()) * (d.DefaultColumnWidth + d.HorzSpc) +
                     40,
                 (shown + 1) * (d.RowHeight + d.VertSpc) + 4);
    grid->RefreshRows();
    grid->RefreshVisible();
    UModuleWindowPages::AddControl(Group, grid);
    return grid;
}

std::vector<TCitRow> PointRows(std::initializer_list<TGridRow> Rows) {
    std::vector<TCitRow> result;
    for (const TGridRow& row : Rows) {
        TCitRow r;
        r.RowName = QString::fromLatin1(row.Name);
        r.CalcItemName = QString::fromLatin1(row.Item ? row.Item : row.Name);
        if (row.Radio) r.RadioSwitchName = QString::fromLatin1(row.Radio);
        r.RadioSwitchState = row.State;
        result.push_back(r);
    }
    return result;
}


} // namespace CVPointGrid
