// The standard graph settings kept for every open calculation file: one list
// per file, made and freed by the graph-settings file connector.
#pragma once

#include "core/document/UFQFileList.h"

// The graph settings of one calculation file; follows its file.
class TStdGraphSettingsList : public TFQFileConnectorObj {
    Q_OBJECT

public:
    TStdGraphSettingsList() = default;
};

namespace UStdGraphSettings {

// The one connector, made on the earliest call and attached to the global
// list of open calculation files; freed when the library unloads.
TFQFileConnector<TStdGraphSettingsList>* SGSFileConnector();

} // namespace UStdGraphSettings
