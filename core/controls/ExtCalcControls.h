// Reaching the control of an item: shows its window and opens what holds it,
// so that a message can take the user to the value it is about.
#pragma once

class QObject;

namespace ExtCalcControls {

// Whether the control can be reached and used (visible and enabled); false
// for none. ShowForm shows and restores its window, Activate raises the
// pages that hold it. With both false it changes nothing.
bool MakeControlVisible(QObject* Control, bool Activate, bool ShowForm);

} // namespace ExtCalcControls
