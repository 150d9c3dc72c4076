// Component that asks the user for a name through the name dialog.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

class TNameDialog : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Ident READ Ident WRITE SetIdent)
    Q_PROPERTY(QString Allowed READ Allowed WRITE SetAllowed)
    Q_PROPERTY(QString NotAllowed READ NotAllowed WRITE SetNotAllowed)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)

public:
    explicit TNameDialog(QObject* AOwner = nullptr);

    // True when closed with OK and a non-empty name; Ident takes the edit's
    // text whatever the answer.
    bool Execute();

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }
    const QString& Ident() const { return FIdent; }
    void SetIdent(const QString& Value) { FIdent = Value; }
    // Empty allows every character.
    const QString& Allowed() const { return FAllowed; }
    void SetAllowed(const QString& Value) { FAllowed = Value; }
    const QString& NotAllowed() const { return FNotAllowed; }
    void SetNotAllowed(const QString& Value) { FNotAllowed = Value; }
    // 0: no limit.
    int32_t MaxLength() const { return FMaxLength; }
    void SetMaxLength(int32_t Value) { FMaxLength = Value; }

private:
    QString FCaption;
    QString FIdent;
    QString FAllowed;
    // The characters a file name may not hold.
    QString FNotAllowed = QStringLiteral("<>:\"/\\|?*");
    int32_t FMaxLength = 0;
};
