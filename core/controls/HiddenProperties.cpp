#include "core/controls/HiddenProperties.h"

#include <QComboBox>
#include <QLabel>
#include <QVariant>

namespace HiddenProperties {

QWidget* ControlOfLabel(const QLabel* Label) {
    return Label ? Label->buddy() : nullptr;
}

QLabel* LabelOfControl(const QWidget* Control) {
    if (!Control || !Control->parentWidget()) return nullptr;
    for (QObject* sibling : Control->parentWidget()->children()) {
        auto* label = qobject_cast<QLabel*>(sibling);
        if (label && label->buddy() == Control) return label;
    }
    return nullptr;
}

int32_t StyleOfCombobox(const QComboBox* ComboBox) {
    if (!ComboBox) return csDropDown;
    const QVariant style = ComboBox->property("Style");
    if (style.isValid()) return style.toInt();
    return ComboBox->isEditable() ? csDropDown : csDropDownList;
}

int32_t ReadOnlyOfControl(const QObject* Control) {
    if (!Control) return 0;
    for (const char* name : {"ReadOnly", "readOnly"}) {
        const QVariant value = Control->property(name);
        if (value.isValid()) return value.toBool() ? 1 : 0;
    }
    return 0;
}

} // namespace HiddenProperties
