// The HTML Help viewer's entry point with the commands the context help uses,
// served by the system's own viewer of compiled help files.
#pragma once

#include <QString>
#include <cstdint>

class QWidget;

namespace HtmlHelpApi {

inline constexpr uint32_t HH_DISPLAY_TOC = 0x0001;
inline constexpr uint32_t HH_HELP_CONTEXT = 0x000F;
inline constexpr uint32_t HH_CLOSE_ALL = 0x0012;

// The viewer is one top-level window owned by no program window, reused for
// every request. HH_HELP_CONTEXT shows the page of context id Data and
// returns no window (nullptr) when the file cannot be read or does not map
// the id. HH_DISPLAY_TOC shows the contents and the default page, or the
// error of a file that cannot be read. HH_CLOSE_ALL closes the viewer.
// An empty file name and other commands do nothing and return nullptr.
QWidget* HtmlHelp(const QString& FileName, uint32_t Command, uint32_t Data);

// The viewer while it is open, else nullptr.
QWidget* ViewerWindow();

} // namespace HtmlHelpApi
