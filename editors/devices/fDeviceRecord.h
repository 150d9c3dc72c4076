// The dialog in which a person types a series or a device of the device
// editors by hand: one editor per field the member names (text, number,
// yes-or-no or a choice from a list), over a set of values the window reads
// from and writes into its tables. Nothing is written before OK; OK is
// refused, with the reason below the fields, while a required field is
// empty or a number cannot be read.
#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QLabel;
class QWidget;

struct TDeviceRecordField {
    enum TKind { Text, Number, Check, Choice };
    QString Field;
    // German, translated when shown.
    QString Caption;
    TKind Kind = Text;
    // The stored values of a choice with their texts (already translated).
    std::vector<std::pair<QVariant, QString>> Choices;
    bool Required = false;
    // Said below the editor (already translated), for example why a list is empty.
    QString Hint;

    static TDeviceRecordField Of(const char* Name, const char16_t* Caption, TKind Kind = Text,
                                 bool Required = false);
    static TDeviceRecordField ChoiceOf(const char* Name, const char16_t* Caption,
                                       std::vector<std::pair<QVariant, QString>> Choices,
                                       bool Required = false);
    // The choices 1, 2, ... with the texts given (translated).
    static std::vector<std::pair<QVariant, QString>> Numbered(
        std::initializer_list<const char16_t*> Texts);
};

class TFormDeviceRecord : public QDialog {
    Q_OBJECT

public:
    TFormDeviceRecord(const QString& Title, std::vector<TDeviceRecordField> Fields,
                      const QVariantMap& Values, QWidget* AOwner = nullptr);

    // The values as typed: a number as double, an empty field as a null
    // value, a choice as its stored value, a check box as bool.
    QVariantMap Values() const;
    // The editor of Field (nullptr when it has none).
    QWidget* Editor(const QString& Field) const;
    // Why OK was refused last (empty when it was not).
    QString Problem() const;

    void accept() override;
    // A check of the typed values beside the fields' own: the reason OK is
    // refused, empty when it is not.
    std::function<QString(const QVariantMap&)> Validate;

    // A number as a person types it, with a decimal point or comma; false
    // when Text is no number.
    static bool ReadNumber(const QString& Text, double& Value);

protected:
    void showEvent(QShowEvent* Event) override;

private:
    QString Check() const;

    std::vector<TDeviceRecordField> fFields;
    std::vector<QWidget*> fEditors;
    QLabel* fProblem = nullptr;
};
