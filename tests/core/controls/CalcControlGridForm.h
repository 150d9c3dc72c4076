// A control grid "Grid" on a form, filled row by row with labels, unit
// buttons, radio buttons and numeric cells named by the grid's rule, bound to
// the grid test document.
#pragma once

#include "CalcControlGridTestDocument.h"

#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/StdCalcControls.h"

#include <gtest/gtest.h>

#include <QWidget>

// A grid "Grid" on a form with rows whose controls are named by the rule.
class GridForm : public ::testing::Test {
protected:
    void SetUp() override {
        form.resize(800, 400);
        grid = new TCalcControlGrid(&form);
        grid->setObjectName(QStringLiteral("Grid"));
        grid->setGeometry(0, 0, 800, 300);
        table.SetFirstColIndex(1);
        grid->SetCalcItemTable(&table);
    }

    TFQCalcLabel* Label(const QString& Kind, const QString& RowName, const QString& Item) {
        auto* label = new TFQCalcLabel(grid);
        label->setObjectName(grid->GenControlName(Kind, RowName));
        label->SetCalcSource(&binding.source);
        label->SetCalcItemName(Item);
        label->SetUseShortCaption(Kind == QStringLiteral("ShortLabel"));
        return label;
    }
    TCalcNumContainer* Cell(const QString& Root, const QString& Item) {
        auto* cell = new TCalcNumContainer(grid->CellParent());
        cell->setObjectName(grid->GenControlName(QStringLiteral("CalcNumContainer"), Root));
        // A cell shows its value only: the row holds labels and unit button.
        cell->SetLabelStyle(ExtCalcControls::lsNone);
        cell->SetUnitButtonStyle(ExtCalcControls::ubsNone);
        cell->SetCalcSource(&binding.source);
        cell->SetCalcItemName(Item);
        return cell;
    }
    TCalcRadioButton* Radio(const QString& Root) {
        auto* radio = new TCalcRadioButton(grid);
        radio->setObjectName(grid->GenControlName(QStringLiteral("CalcRadioButton"), Root));
        radio->SetCalcSource(&binding.source);
        radio->SetCalcItemName(QStringLiteral("P2OrDp"));
        return radio;
    }
    TCalcUnitButton* UnitButton(const QString& RowName) {
        auto* button = new TCalcUnitButton(grid);
        button->setObjectName(grid->GenControlName(QStringLiteral("CalcUnitButton"), RowName));
        return button;
    }
    // A full row: short label, unit button and three cells, the cells named
    // Name, Name2, Name3 and bound to the given items (by default the same).
    void AddRow(const QString& Name, QStringList Items = {}) {
        for (int c = Items.size(); c < 3; ++c)
            Items << Name + (c == 0 ? QString() : QString::number(c + 1));
        Label(QStringLiteral("ShortLabel"), Name, Items[0]);
        UnitButton(Name);
        for (int c = 0; c < 3; ++c)
            Cell(Name + (c == 0 ? QString() : QString::number(c + 1)), Items[c]);
    }
    void Start(const std::vector<TCitRow>& Rows) {
        table.SetAutoRow(false);
        table.SetRows(Rows);
        table.SetCalcSource(&binding.source);
        grid->RefreshRows();
        grid->RefreshVisible();
    }

    TGridTestBinding binding;
    QWidget form;
    TCalcItemTable table;
    TCalcControlGrid* grid = nullptr;
};
