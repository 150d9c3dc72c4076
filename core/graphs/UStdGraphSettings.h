// The standard graph settings kept for every open calculation file: one list
// per file, made and freed by the graph-settings file connector.
#pragma once

#include "core/document/UFQFileList.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <vector>

// One dependency graph: a result over one parameter; a template when it
// belongs to no calculation file.
class TStdGraphSettings {
public:
    QUuid GUID = QUuid::createUuid();
    QString Title;
    // The parameter the graph shows.
    QString YParameter;
    // The calculation file the graph belongs to; null for a template.
    QUuid FileGUID;
    bool IsTemplate() const { return FileGUID.isNull(); }
    // Same graph as Other apart from its identity and file.
    bool SameAs(const TStdGraphSettings& Other) const {
        return Title == Other.Title && YParameter == Other.YParameter;
    }
    // Printed with the document.
    bool WantPrint = true;
};

// The graph settings of one calculation file; follows its file.
class TStdGraphSettingsList : public TFQFileConnectorObj {
    Q_OBJECT

public:
    TStdGraphSettingsList() = default;

    // Takes the settings; the added ones.
    TStdGraphSettings* Add(std::unique_ptr<TStdGraphSettings> Settings);
    void Remove(const TStdGraphSettings* Settings);
    int32_t Count() const { return int32_t(FItems.size()); }
    TStdGraphSettings* Item(int32_t Index) const { return FItems.at(size_t(Index)).get(); }
    // None when no graph has that GUID.
    TStdGraphSettings* ByGUID(const QUuid& GUID) const;
    // Removes Settings again when another entry is the same graph; false then.
    bool DelIfNotIsUnique(const TStdGraphSettings* Settings);

signals:
    void Changed();

private:
    std::vector<std::unique_ptr<TStdGraphSettings>> FItems;
};

namespace UStdGraphSettings {

// The one connector, made on the earliest call and attached to the global
// list of open calculation files; freed when the library unloads.
TFQFileConnector<TStdGraphSettingsList>* SGSFileConnector();

} // namespace UStdGraphSettings
