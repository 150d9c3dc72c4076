// A form worked on without being seen (a chart drawn for print, say) stands
// left of the screen meanwhile; its stored place stays the one it had.
#pragma once

#include <QRect>

class TFormMinMax;

namespace OffScreenPlace {

// Stores the form's place and size, stops storing them, and moves the form
// left of the screen.
void MoveAway(TFormMinMax& Form);
// The form back: storing on close again, visible as it was, at its stored
// place and then at Place, where it stood before it was moved away.
void PutBack(TFormMinMax& Form, bool WasVisible, const QRect& Place);

} // namespace OffScreenPlace
