// The message catalogue: texts, kinds and help numbers of the calculation
// messages by number, and the multi-reader single-writer lock that guards it
// (messages are also created by document clones in the graph thread).
#pragma once

#include <QObject>
#include <QReadWriteLock>
#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

// One record of the catalogue table.
struct TMessageRecord {
    int32_t No = 0;
    int32_t LanguageNo = 0;
    int32_t ModulNo = 0;
    // German, with format specifiers and item placeholders; translated when used.
    QString Text;
    // Ordinal of tCalcMessageType.
    int32_t TypeNo = 0;
    int32_t HelpNo = 0;
};

// The catalogue's data module: an in-memory table holding the messages of
// the calculation framework, replaced by the rows of the table file beside
// the program ("FLUVONMessages.CDS", which the build writes from the same
// records) when that file can be read.
class TDataModuleMessages : public QObject {
    Q_OBJECT

public:
    explicit TDataModuleMessages(QObject* AOwner = nullptr);
    ~TDataModuleMessages() override;

    // A closed table answers no lookup.
    bool Active() const { return fActive; }
    void SetActive(bool Value) { fActive = Value; }

    // Callers hold ThreadSyncMessages for writing around these.
    void Append(const TMessageRecord& Record);
    void Clear();
    int32_t RecordCount() const { return static_cast<int32_t>(fRecords.size()); }
    // The records in table order.
    const TMessageRecord& Record(int32_t Index) const { return fRecords[std::size_t(Index)]; }
    // The record of that number for the calculation kind ModulNo; without
    // one the record for all modules (ModulNo −1), else the earliest of that
    // number. nullptr when there is none or the table is closed. Valid until
    // the table changes.
    const TMessageRecord* Locate(int32_t No, int32_t ModulNo = -1) const;

    // The data set's name, which names its table file.
    static QString DataSetName() { return QStringLiteral("FLUVONMessages"); }
    // Folder (the program's by default) + DataSetName() + ".CDS".
    static QString TableFileName(const QString& Folder = {});
    // Replaces the records by the rows of the table file in Folder (the
    // program's by default), holding ThreadSyncMessages for writing. A file
    // that is missing or cannot be read leaves the records as they are and
    // shows one error box: the file's name and " not found!". Whether the
    // rows were loaded.
    bool LoadDatabase(const QString& Folder = {});
    // The rows of that table file in place of the records, without taking
    // the lock (for the catalogue being made); false, nothing changed, when
    // the file is missing or cannot be read.
    bool LoadTable(const QString& FileName);
    // The error box's text for that file.
    static QString NotFoundText(const QString& FileName);
    // Writes the records as a table file (the build makes the shipped file).
    void SaveDatabase(const QString& FileName) const;
    // The records came from the table file.
    bool LoadedFromFile() const { return fLoadedFromFile; }

    // The records of the framework's own message numbers (101, 102, 103,
    // 104, 118, 119, 120, 139, 925), of the medium step module's, of the
    // noise modules', of the material data module's (107), of the limit
    // pair 903/904 that all modules share, of the pipe, characteristics-fit,
    // orifice-plate, control-valve, resistor, water-injection and thermowell
    // modules', the safety-valve sizing's and the actuated-valve calculation's.
    // One record per number for all modules, and a record of its own for
    // the calculation kind whose modules word a number otherwise.
    void AppendFrameworkMessages();

private:
    bool fActive = true;
    bool fLoadedFromFile = false;
    std::vector<TMessageRecord> fRecords;
    // Number and module kind -> index of their earliest record.
    static int64_t Key(int32_t No, int32_t ModulNo) { return int64_t(No) * 1024 + (ModulNo + 1); }
    std::unordered_map<int64_t, std::size_t> fIndex;
    // Number -> index of its earliest record of any kind.
    std::unordered_map<int32_t, std::size_t> fFirst;
};

namespace dmMessages {

// The process's catalogue, created with the framework's messages and loaded
// from the table file on first use; the library asks for it once the
// program's event loop runs, so that a missing file is reported at start.
TDataModuleMessages* DataModuleMessages();
// Taken for writing around every lookup: the table's lookup moves its current record.
QReadWriteLock& ThreadSyncMessages();

} // namespace dmMessages
