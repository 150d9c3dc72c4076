// Editors bound to the fields of a data set's current record: a field
// changed by code (or another record becoming current) shows in its editor,
// and what is typed into an editor is written into the field, the record put
// into edit state first. Texts are written with every change, numbers when
// their editor is left or Enter is pressed.
#pragma once

#include "base/rtl/DB.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

class TDBFieldMapper : public QObject, private TDataLink {
    Q_OBJECT

public:
    explicit TDBFieldMapper(QObject* AOwner = nullptr);
    ~TDBFieldMapper() override;

    TDataSet* DataSet() const { return FDataSet.data(); }
    // Binds the editors to the record and shows it.
    void SetDataSet(TDataSet* Value);

    // A text field in a one-line editor; the editor takes the field's size.
    void AddText(QLineEdit* Edit, const QString& FieldName);
    // A text field in a memo.
    void AddMemo(QPlainTextEdit* Memo, const QString& FieldName);
    // A number shown with at most Decimals decimals (an empty editor: no
    // value); typed with either decimal separator.
    void AddNumber(QLineEdit* Edit, const QString& FieldName, int Decimals);

    // While set, typing changes no field (the editors are the caller's to
    // make read only).
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }

    // The bound field of that name in the current data set; nullptr if none.
    TField* Field(const QString& FieldName) const;
    // Writes a value into the field (an invalid QVariant clears it), the
    // record put into edit state first; false, changing nothing, while read
    // only, without the field, or when the field refuses the value.
    bool WriteField(const QString& FieldName, const QVariant& Value);
    // Writes the numbers typed and not yet written.
    void PostEditors();
    // Shows the record in every editor.
    void Refresh();

    // After every change of the record's values or of the current record.
    std::function<void()> OnDataChange;

private:
    enum TKind : uint8_t { kText, kMemo, kNumber };
    struct TBinding {
        QPointer<QWidget> Editor;
        QString FieldName;
        TKind Kind = kText;
        int Decimals = 0;
        bool Typed = false;
    };

    void DataEvent(TDataEvent Event) override;
    void Show(TBinding& Binding);
    QString TextOf(const TBinding& Binding) const;
    void Typed(TBinding* Binding);
    void WriteNumber(TBinding& Binding);
    TBinding* BindingOf(QWidget* Editor);

    QPointer<TDataSet> FDataSet;
    std::vector<TBinding> FBindings;
    bool FReadOnly = false;
    // The editor whose typing is being written: it already shows the text.
    QWidget* FWritingEditor = nullptr;
    bool FShowing = false;
};
