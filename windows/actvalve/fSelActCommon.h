// What the actuator selection dialogs (pneumatic and electric) share: the
// small readers of records and calculation items, the link that tells a
// dialog of changes of one of its lists, the filling of a list's grid and
// the bracket around a change of the series and actuator lists.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/forms/GraphicProc.h"
#include "base/rtl/DB.h"
#include "base/rtl/Extended.h"
#include "core/framework/uActValveFormula.h"
#include "shared/forms/UDeviceGrid.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <vector>

class QLineEdit;
class QTableView;
class TCalcItem;
class TCalcParameter;
class TClientDataSet;
class TFormAVChart;
class TStringList;

namespace fSelActCommon {

// A text of the dialogs in the user's language.
QString T(const char16_t* Text);
// Adds a term to a filter with "and".
void And(QString& Filter, const QString& Term);
// The calculated and the entered value of a parameter; undefined without one.
Extended CalcValueOf(const TCalcParameter* P);
Extended ValueOf(const TCalcParameter* P);
// The status of a multi switch; -1 for anything else.
int32_t StatusOf(const TCalcItem* Item);
// A stored float of a record; undefined for null.
Extended Num(TDataSet& DataSet, const char* Field);
// A stored integer of a record; 0 for null.
int32_t Int(TDataSet& DataSet, const char* Field);
// A value rounded to significant digits; undefined stays undefined.
QVariant Shown(Extended Value, uint8_t Digits);
// The manufacturers the hosted-service configuration prescribes for
// actuators into List; false when it prescribes none or cannot be read.
bool HostedActuatorFavorites(TStringList& List);
// An integer setting of the actuated valves stored for the user; Default
// when it is missing or cannot be read.
int32_t ReadIntSetting(teFQRegistryFields Field, int32_t Default);
// The valve's required torques, stem and flange limits and opening and
// closing angles on the torque chart.
void SetChartRequirements(TFormAVChart* Chart, const TValveTorques& VT, Extended ThetaO,
                          Extended ThetaC);
// Shows a text in an information field on a background colour.
void Paint(QLineEdit* Edit, const QString& Text, TColor Color);

// Tells the dialog of changes of one of its lists.
class TListLink : public TDataLink {
public:
    TListLink(TDataSet* DataSet, std::function<void(TDataEvent)> Changed);
    void DataEvent(TDataEvent Event) override;

private:
    std::function<void(TDataEvent)> fChanged;
};

using TFillRow = std::function<void(TDataSet&, UDeviceGrid::TDeviceGridModel::TRow&)>;

// Fills the grid with a row for each record of List and keeps the records'
// marks in the grid's order; Filling is set meanwhile. SortByQuality puts
// the best rated first (by the field "Quality", unrated at the end, else in
// list order). KeepFailedRows: a row whose filling throws shows what it has
// (else the error goes on). The list returns to its record and the grid
// shows it as current.
void FillGrid(QTableView* Grid, TClientDataSet* List, std::vector<TBookmark>& Marks,
              bool SortByQuality, bool& Filling, const TFillRow& Row, bool KeepFailedRows);
// Moves List to the record of a grid row; nothing for an unknown row.
void GotoRow(TClientDataSet* List, const std::vector<TBookmark>& Marks, int Row);
// Moves the actuator list to its top row in the grid, or to its first record.
void GotoTopRow(TClientDataSet* Actuators, const std::vector<TBookmark>& Marks);

// The bracket around a change of the series and actuator lists: the first
// Begin disables their controls and notes their records.
void BeginListUpdate(int32_t& Depth, TClientDataSet* Series, TClientDataSet* Actuators,
                     uint64_t& SeriesMark, uint64_t& ModelMark);
// After the last End: enables the lists, returns them to the noted records
// (the actuator list to its first without one) and, when the series moved
// from SelSID, takes its SID and calls SeriesChanged.
void RestoreLists(TClientDataSet* Series, TClientDataSet* Actuators, uint64_t SeriesMark,
                  uint64_t ModelMark, int32_t& SelSID, const std::function<void()>& SeriesChanged);

} // namespace fSelActCommon
