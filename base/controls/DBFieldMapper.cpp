#include "base/controls/DBFieldMapper.h"

#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"

#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

TDBFieldMapper::TDBFieldMapper(QObject* AOwner) : QObject(AOwner) {}

TDBFieldMapper::~TDBFieldMapper() = default;

void TDBFieldMapper::SetDataSet(TDataSet* Value) {
    FDataSet = Value;
    TDataLink::SetDataSet(Value);
    for (TBinding& binding : FBindings)
        if (QLineEdit* edit = qobject_cast<QLineEdit*>(binding.Editor.data());
            edit && binding.Kind == kText)
            if (const TField* field = Field(binding.FieldName); field && field->Size() > 0)
                edit->setMaxLength(field->Size());
    Refresh();
    if (OnDataChange) OnDataChange();
}

void TDBFieldMapper::AddText(QLineEdit* Edit, const QString& FieldName) {
    FBindings.push_back({Edit, FieldName, kText, 0, false});
    connect(Edit, &QLineEdit::textEdited, this, [this, Edit] { Typed(BindingOf(Edit)); });
    if (const TField* field = Field(FieldName); field && field->Size() > 0)
        Edit->setMaxLength(field->Size());
    Show(FBindings.back());
}

void TDBFieldMapper::AddMemo(QPlainTextEdit* Memo, const QString& FieldName) {
    FBindings.push_back({Memo, FieldName, kMemo, 0, false});
    connect(Memo, &QPlainTextEdit::textChanged, this, [this, Memo] {
        if (!FShowing) Typed(BindingOf(Memo));
    });
    Show(FBindings.back());
}

void TDBFieldMapper::AddNumber(QLineEdit* Edit, const QString& FieldName, int Decimals) {
    FBindings.push_back({Edit, FieldName, kNumber, Decimals, false});
    connect(Edit, &QLineEdit::textEdited, this, [this, Edit] {
        if (TBinding* binding = BindingOf(Edit)) binding->Typed = true;
    });
    connect(Edit, &QLineEdit::editingFinished, this, [this, Edit] {
        if (TBinding* binding = BindingOf(Edit); binding && binding->Typed) WriteNumber(*binding);
    });
    Show(FBindings.back());
}

TDBFieldMapper::TBinding* TDBFieldMapper::BindingOf(QWidget* Editor) {
    for (TBinding& binding : FBindings)
        if (binding.Editor == Editor) return &binding;
    return nullptr;
}

TField* TDBFieldMapper::Field(const QString& FieldName) const {
    TDataSet* dataSet = FDataSet.data();
    return dataSet && dataSet->Active() ? dataSet->FindField(FieldName) : nullptr;
}

bool TDBFieldMapper::WriteField(const QString& FieldName, const QVariant& Value) {
    TField* field = Field(FieldName);
    if (FReadOnly || !field) return false;
    try {
        if (FDataSet->State() == dsBrowse) FDataSet->Edit();
        field->SetValue(Value);
    } catch (const Exception&) {
        Refresh();
        return false;
    }
    return true;
}

QString TDBFieldMapper::TextOf(const TBinding& Binding) const {
    const TField* field = Field(Binding.FieldName);
    if (!field || field->IsNull()) return QString();
    if (Binding.Kind != kNumber) return field->AsString();
    const QString pattern =
        Binding.Decimals > 0 ? QStringLiteral("0.") + QString(Binding.Decimals, u'#') : "0";
    return Rtl::FormatFloat(pattern, field->AsExtended());
}

void TDBFieldMapper::Show(TBinding& Binding) {
    if (!Binding.Editor) return;
    const QScopedValueRollback<bool> showing(FShowing, true);
    const QString text = TextOf(Binding);
    Binding.Typed = false;
    if (auto* edit = qobject_cast<QLineEdit*>(Binding.Editor.data())) {
        if (edit->text() != text) edit->setText(text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(Binding.Editor.data())) {
        if (memo->toPlainText() != text) memo->setPlainText(text);
    }
}

void TDBFieldMapper::Refresh() {
    for (TBinding& binding : FBindings)
        if (binding.Editor != FWritingEditor) Show(binding);
}

void TDBFieldMapper::Typed(TBinding* Binding) {
    if (!Binding || !Binding->Editor) return;
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(Binding->Editor.data()))
        text = edit->text();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(Binding->Editor.data()))
        text = memo->toPlainText();
    if (FReadOnly || !Field(Binding->FieldName)) {
        Show(*Binding);
        return;
    }
    const QScopedValueRollback<QWidget*> writing(FWritingEditor, Binding->Editor.data());
    WriteField(Binding->FieldName, text.isEmpty() ? QVariant() : QVariant(text));
}

void TDBFieldMapper::WriteNumber(TBinding& Binding) {
    auto* edit = qobject_cast<QLineEdit*>(Binding.Editor.data());
    Binding.Typed = false;
    if (!edit) return;
    const QString text = edit->text().trimmed();
    QVariant value;
    if (!text.isEmpty()) {
        bool ok = false;
        const double number = QLocale::c().toDouble(QString(text).replace(u',', u'.'), &ok);
        // A text that is no number leaves the field as it was.
        if (!ok) {
            Show(Binding);
            return;
        }
        value = number;
    }
    if (!WriteField(Binding.FieldName, value)) Show(Binding);
}

void TDBFieldMapper::PostEditors() {
    for (TBinding& binding : FBindings)
        if (binding.Kind == kNumber && binding.Typed) WriteNumber(binding);
}

void TDBFieldMapper::DataEvent(TDataEvent Event) {
    if (Event == deUpdateState) return;
    Refresh();
    if (OnDataChange) OnDataChange();
}
