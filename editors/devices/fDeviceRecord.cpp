#include "editors/devices/fDeviceRecord.h"

#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

bool IsEmpty(const QVariant& V) {
    return !V.isValid() || V.isNull() || V.toString().trimmed().isEmpty();
}

QString NumberText(const QVariant& V) {
    if (IsEmpty(V)) return {};
    bool ok = false;
    const double d = V.toDouble(&ok);
    return ok ? QLocale().toString(d, 'g', 15) : V.toString();
}

} // namespace

TDeviceRecordField TDeviceRecordField::Of(const char* Name, const char16_t* Caption, TKind Kind,
                                          bool Required) {
    TDeviceRecordField f;
    f.Field = QString::fromLatin1(Name);
    f.Caption = Caption ? QString::fromUtf16(Caption) : QString();
    f.Kind = Kind;
    f.Required = Required;
    return f;
}

TDeviceRecordField TDeviceRecordField::ChoiceOf(const char* Name, const char16_t* Caption,
                                                std::vector<std::pair<QVariant, QString>> Choices,
                                                bool Required) {
    TDeviceRecordField f = Of(Name, Caption, Choice, Required);
    f.Choices = std::move(Choices);
    return f;
}

std::vector<std::pair<QVariant, QString>> TDeviceRecordField::Numbered(
    std::initializer_list<const char16_t*> Texts) {
    std::vector<std::pair<QVariant, QString>> choices;
    int number = 1;
    for (const char16_t* text : Texts)
        choices.emplace_back(number++, Rtl::Translate(QString::fromUtf16(text)));
    return choices;
}

TFormDeviceRecord::TFormDeviceRecord(const QString& Title, std::vector<TDeviceRecordField> Fields,
                                     const QVariantMap& Values, QWidget* AOwner)
    : QDialog(AOwner), fFields(std::move(Fields)) {
    setObjectName(QStringLiteral("FormDeviceRecord"));
    setWindowTitle(Title);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    layout->addLayout(form);
    for (const TDeviceRecordField& f : fFields) {
        const QVariant value = Values.value(f.Field);
        QWidget* editor = nullptr;
        switch (f.Kind) {
        case TDeviceRecordField::Check: {
            auto* box = new QCheckBox(this);
            box->setChecked(!IsEmpty(value) && value.toBool());
            editor = box;
            break;
        }
        case TDeviceRecordField::Choice: {
            auto* combo = new QComboBox(this);
            // An unset value is offered as the empty first entry.
            if (!f.Required || IsEmpty(value)) combo->addItem(QString(), QVariant());
            for (const auto& [stored, text] : f.Choices)
                combo->addItem(text, stored);
            int at = 0;
            for (int i = 0; i < combo->count(); ++i)
                if (!IsEmpty(value) && combo->itemData(i).isValid() &&
                    combo->itemData(i).toString() == value.toString())
                    at = i;
            combo->setCurrentIndex(at);
            editor = combo;
            break;
        }
        case TDeviceRecordField::Number: {
            auto* edit = new QLineEdit(NumberText(value), this);
            edit->setMinimumWidth(120);
            editor = edit;
            break;
        }
        case TDeviceRecordField::Text: {
            auto* edit = new QLineEdit(IsEmpty(value) ? QString() : value.toString(), this);
            edit->setMinimumWidth(240);
            editor = edit;
            break;
        }
        }
        editor->setObjectName(f.Field);
        const QString caption = Rtl::Translate(f.Caption) + (f.Required ? QStringLiteral(" *") : QString());
        if (f.Hint.isEmpty()) {
            form->addRow(caption, editor);
        } else {
            auto* column = new QWidget(this);
            auto* v = new QVBoxLayout(column);
            v->setContentsMargins(0, 0, 0, 0);
            v->addWidget(editor);
            auto* hint = new QLabel(f.Hint, column);
            hint->setObjectName(f.Field + QStringLiteral("Hint"));
            v->addWidget(hint);
            form->addRow(caption, column);
        }
        fEditors.push_back(editor);
    }
    fProblem = new QLabel(this);
    fProblem->setObjectName(QStringLiteral("LabelProblem"));
    fProblem->setStyleSheet(QStringLiteral("color: #b00000"));
    // Its line is kept free, so that no field moves when a reason shows.
    fProblem->setMinimumHeight(fProblem->fontMetrics().height());
    layout->addWidget(fProblem);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Rtl::Translate(QStringLiteral("OK")));
    buttons->button(QDialogButtonBox::Cancel)->setText(Rtl::Translate(QStringLiteral("Abbrechen")));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormDeviceRecord::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool TFormDeviceRecord::ReadNumber(const QString& Text, double& Value) {
    QString t = Text.trimmed();
    bool ok = false;
    Value = QLocale().toDouble(t, &ok);
    if (!ok) {
        t.replace(u',', u'.');
        Value = QLocale::c().toDouble(t, &ok);
    }
    return ok && std::isfinite(Value);
}

QWidget* TFormDeviceRecord::Editor(const QString& Field) const {
    for (std::size_t i = 0; i < fFields.size(); ++i)
        if (fFields[i].Field == Field) return fEditors[i];
    return nullptr;
}

QVariantMap TFormDeviceRecord::Values() const {
    QVariantMap values;
    for (std::size_t i = 0; i < fFields.size(); ++i) {
        const TDeviceRecordField& f = fFields[i];
        QWidget* e = fEditors[i];
        switch (f.Kind) {
        case TDeviceRecordField::Check:
            values.insert(f.Field, static_cast<QCheckBox*>(e)->isChecked());
            break;
        case TDeviceRecordField::Choice:
            values.insert(f.Field, static_cast<QComboBox*>(e)->currentData());
            break;
        case TDeviceRecordField::Number: {
            const QString text = static_cast<QLineEdit*>(e)->text().trimmed();
            double d = 0;
            values.insert(f.Field, !text.isEmpty() && ReadNumber(text, d) ? QVariant(d) : QVariant());
            break;
        }
        case TDeviceRecordField::Text: {
            const QString text = static_cast<QLineEdit*>(e)->text().trimmed();
            values.insert(f.Field, text.isEmpty() ? QVariant() : QVariant(text));
            break;
        }
        }
    }
    return values;
}

QString TFormDeviceRecord::Check() const {
    for (std::size_t i = 0; i < fFields.size(); ++i) {
        const TDeviceRecordField& f = fFields[i];
        const QString caption = Rtl::Translate(f.Caption);
        QString text;
        if (f.Kind == TDeviceRecordField::Text || f.Kind == TDeviceRecordField::Number)
            text = static_cast<QLineEdit*>(fEditors[i])->text().trimmed();
        else if (f.Kind == TDeviceRecordField::Choice)
            text = static_cast<QComboBox*>(fEditors[i])->currentData().toString();
        else
            continue;
        if (f.Required && text.isEmpty())
            return Rtl::Format(Rtl::Translate(QStringLiteral("\"%s\" muss angegeben werden.")),
                               {caption});
        double d = 0;
        if (f.Kind == TDeviceRecordField::Number && !text.isEmpty() && !ReadNumber(text, d))
            return Rtl::Format(Rtl::Translate(QStringLiteral("\"%s\" ist keine Zahl: %s")),
                               {caption, text});
    }
    return {};
}

QString TFormDeviceRecord::Problem() const {
    return fProblem->text();
}

void TFormDeviceRecord::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // The first field takes what is typed first, in place of its proposal.
    if (fEditors.empty()) return;
    fEditors.front()->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(fEditors.front())) edit->selectAll();
}

void TFormDeviceRecord::accept() {
    QString problem = Check();
    if (problem.isEmpty() && Validate) problem = Validate(Values());
    fProblem->setText(problem);
    if (!problem.isEmpty()) {
        for (std::size_t i = 0; i < fFields.size(); ++i)
            if (problem.contains(Rtl::Translate(fFields[i].Caption))) {
                fEditors[i]->setFocus();
                break;
            }
        return;
    }
    QDialog::accept();
}
