// The conversation "System" through which a client may send macro lines to
// the file-association tool: a local socket of the user ("FileAssociator.System"
// in the user's runtime folder), one macro line per text line. Lines that
// arrive while no handler is set are queued and handed over, all at once,
// when a handler is set.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QLocalServer;

class tFluvonDdeInterface : public QObject {
    Q_OBJECT

public:
    // Sender, then the macro lines.
    using TExecuteMacroEvent = std::function<void(QObject* Sender, const QStringList& Lines)>;

    // Listens on ServerName in the user's runtime folder.
    explicit tFluvonDdeInterface(const QString& ServerName = QStringLiteral("FileAssociator.System"),
                                 QObject* AOwner = nullptr);
    ~tFluvonDdeInterface() override;

    // The full name of the socket; empty when listening failed.
    QString ServerPath() const;
    const QStringList& Messages() const { return fMessages; }
    const TExecuteMacroEvent& OnExecuteMacro() const { return fOnExecuteMacro; }
    // A handler set while lines are queued receives them once, and the
    // queue is emptied.
    void SetOnExecuteMacro(TExecuteMacroEvent Value);
    // What the conversation does with lines received.
    void ExecuteMacro(QObject* Sender, const QStringList& Lines);

private:
    QStringList fMessages;
    QLocalServer* fSystem = nullptr;
    TExecuteMacroEvent fOnExecuteMacro;
};
