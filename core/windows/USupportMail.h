// The mail to the support: a text file describing the program, the
// computer and the program's settings, a screenshot of the active window
// and copies of the open calculations, handed to the user's mail program
// (in web mode to the hosted mail form). The attachments are written under
// the names the mail shows, in a folder of the user alone.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QAction;
class TFQFile;

class TSupportMail {
public:
    TSupportMail() = default;
    virtual ~TSupportMail() = default;

    // Disabled while the mail is prepared, enabled again afterwards; may be none.
    QAction* FAction = nullptr;
    // Queues a calculation file object written by the caller, with the file
    // extension of its module (without dot).
    void AddFile(TFQFile* AFile, const QString& AFileExt);
    int32_t FileCount() const { return static_cast<int32_t>(FFQFiles.size()); }
    // Prepares the attachments and hands the mail on. A failure while
    // preparing shows its message and sends nothing.
    virtual void Execute();
    // The translated support address.
    virtual QString GetSupportMailAddress() const;

    // Each appends its attachments (path, shown name) to the two lists.
    void AddSysInfo(QStringList& Paths, QStringList& Names);
    void AddScreenShot(QStringList& Paths, QStringList& Names);
    void AddCalculationFiles(QStringList& Paths, QStringList& Names);
    // The lines of the system-information text.
    QStringList SysInfoLines();

    static void AddHeadline(QStringList& List, const QString& Caption);
    // The values of a settings section, one "name padded to 26 = value" line
    // each; values whose names say they are secret read "***".
    static void AddRegSection(QStringList& List, const QString& Section, const QString& Caption);
    static void AddValue(QStringList& List, const QString& Name, bool AddColon,
                         const QString& Value);
    // Whether the value of that name must not leave the computer in clear.
    static bool IsSecretName(const QString& Name);

protected:
    // The program runs web-virtualised.
    virtual bool IsWebMode() const;
    // In web mode: the hosted configuration lets the system information go with the mail.
    virtual bool IncludeSystemInfoInWebMode() const;

private:
    // Extension (before preparation) or temporary path (after), and the file object.
    QList<QPair<QString, TFQFile*>> FFQFiles;
};
