#include "core/graphs/UStdGraphSettings.h"

TStdGraphSettings* TStdGraphSettingsList::Add(std::unique_ptr<TStdGraphSettings> Settings) {
    FItems.push_back(std::move(Settings));
    emit Changed();
    return FItems.back().get();
}

void TStdGraphSettingsList::Remove(const TStdGraphSettings* Settings) {
    for (auto it = FItems.begin(); it != FItems.end(); ++it)
        if (it->get() == Settings) {
            FItems.erase(it);
            emit Changed();
            return;
        }
}

TStdGraphSettings* TStdGraphSettingsList::ByGUID(const QUuid& GUID) const {
    for (const auto& item : FItems)
        if (item->GUID == GUID) return item.get();
    return nullptr;
}

bool TStdGraphSettingsList::DelIfNotIsUnique(const TStdGraphSettings* Settings) {
    for (const auto& item : FItems)
        if (item.get() != Settings && item->SameAs(*Settings)) {
            Remove(Settings);
            return false;
        }
    return true;
}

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
