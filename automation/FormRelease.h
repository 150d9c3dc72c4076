// A module window the server lets go of while a dialog the window opened, or
// a call that works on it, may still run: the window is freed only once
// nothing runs below the event loop, never under its own code.
#pragma once

class QWidget;

namespace FormRelease {

// Cancels the dialogs the window shows and frees it as soon as every event
// handler has returned (the dialogs' loops included).
void Release(QWidget* Window);
// Frees the window at once where no other event handler runs below the
// current one, else as Release.
void Free(QWidget* Window);
// Whether the window was released: it opens nothing more for the person at
// the screen.
bool IsReleased(const QWidget* Window);

} // namespace FormRelease
