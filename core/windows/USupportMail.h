// The mail to the support with the open calculation attached. Here the
// least the window's command needs: the attachments are queued and the
// mail program is handed the address; the system-information text and the
// screenshot come with the mail itself.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QAction;
class TFQFile;

class TSupportMail {
public:
    TSupportMail() = default;
    virtual ~TSupportMail() = default;

    // Disabled while the mail is prepared; may be none.
    QAction* FAction = nullptr;
    // Queues a calculation file object written by the caller, with its extension.
    void AddFile(TFQFile* AFile, const QString& AFileExt);
    int32_t FileCount() const { return static_cast<int32_t>(FFQFiles.size()); }
    // Opens the mail program with the support address.
    virtual void Execute();
    // The translated support address.
    virtual QString GetSupportMailAddress() const;

private:
    QList<QPair<QString, TFQFile*>> FFQFiles;
};
