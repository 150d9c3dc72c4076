// The grids of the control-valve windows with one column per operating
// point (or per octave): a row per document item with its short label, unit
// button, the radio button of the switch that chooses between alternative
// rows, and one numeric cell per column, bound through a calculation source.
#pragma once

#include "core/controls/CalcControlGrid.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <vector>

class QObject;
class TCalcControlGrid;
class TCalcSource;
class TCustomAutoAlignGroupBox;

namespace CVPointGrid {

// A row of a grid: its name, its item (the row name when empty), and the
// radio switch with the state the row stands for.
struct TGridRow {
    const char* Name;
    const char* Item = nullptr;
    const char* Radio = nullptr;
    int32_t State = 0;
};

std::vector<TCitRow> PointRows(std::initializer_list<TGridRow> Rows);

// A grid in Group over a new item table (owned by Owner) with Columns, its
// controls bound through Source; placed below the controls of Group.
TCalcControlGrid* AddGrid(QObject* Owner, TCalcSource* Source, TCustomAutoAlignGroupBox* Group,
                          const QString& Name, const QString& Template,
                          const QStringList& Columns, const std::vector<TCitRow>& Rows);

} // namespace CVPointGrid
