// The conversion of a valve database folder of release format 6, which the
// valve data module hands to the editor when it loads one.
#pragma once

#include <QString>

class TDataModuleVDB;

namespace ValveDbEditorConversion {

// The data module's conversion callback: asks the user, then rebuilds the
// manufacturer, series, nominal-size and valve tables of aDMVDB from the old
// tables of the conversion data module. True when the tables were converted
// and the user did not cancel; a nominal size nobody supplies raises
// EConversion. The backup folder is not used.
bool ConvertOldFormatDatabase(QString& BackUpDirectory, TDataModuleVDB& aDMVDB);

} // namespace ValveDbEditorConversion
