#include "core/graphs/UStdGraphSettings.h"

namespace UStdGraphSettings {

TFQFileConnector<TStdGraphSettingsList>* SGSFileConnector() {
    // Made at run time, so it is destroyed before the open-file list, which
    // is freed at unload.
    static TFQFileConnector<TStdGraphSettingsList> connector;
    static const bool attached = [] {
        connector.SetFQFileList(UFQFile::FQFileList());
        return true;
    }();
    (void)attached;
    return &connector;
}

} // namespace UStdGraphSettings
