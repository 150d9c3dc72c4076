// Reads of control settings that the toolkit does not offer under the names
// the calculation controls use: a label's focus control and back, the style
// of a combo box, the read-only flag of any control.
#pragma once

#include <cstdint>

class QComboBox;
class QLabel;
class QObject;
class QWidget;

// The styles of a combo box: an edit with a list, an edit with a list always
// shown, a list only, and lists whose entries the control draws itself.
enum TComboBoxStyle : uint8_t {
    csDropDown,
    csSimple,
    csDropDownList,
    csOwnerDrawFixed,
    csOwnerDrawVariable
};

namespace HiddenProperties {

QWidget* ControlOfLabel(const QLabel* Label);
// The first label among the control's siblings whose focus control it is.
QLabel* LabelOfControl(const QWidget* Control);
// The ordinal of its Style (TComboBoxStyle); a combo box without one is a
// drop-down when it is editable, else a drop-down list.
int32_t StyleOfCombobox(const QComboBox* ComboBox);
// The ordinal of its ReadOnly flag (the toolkit's readOnly when it has no
// ReadOnly); 0 for a control with neither.
int32_t ReadOnlyOfControl(const QObject* Control);

} // namespace HiddenProperties
