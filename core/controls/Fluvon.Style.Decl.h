// The look shared by the calculation controls: how edits are framed and the
// colours of their base lines and of the hover marking.
#pragma once

#include "base/forms/GraphicProc.h"

#include <cstdint>

class QWidget;

// A boxed edit with a single border, an edit with a flat bottom bevel, or an
// edit whose base line the control draws itself.
enum TEControlStyle : uint8_t { csBox, csBevelLine, csDrawLine };
enum TEFluvonStyle : uint8_t { csFluvon10, csFluvon11 };

namespace Fluvon::Style::Decl {

inline constexpr TEControlStyle C_ControlStyle = csBevelLine;
// Colours in the platform's notation $00BBGGRR.
inline constexpr TColor C_ColorEditBaseLine = 0x858585;
inline constexpr TColor C_ColorEditBaseLineHot = 0xCB7000;
inline constexpr TColor C_ColorEditBevel = 0xA0A0A0;
inline constexpr TColor C_ColorCNCHoover = 0xE8E8E8;

// The dynamic property by which an edit asks for its flat bottom bevel; the
// calculation edits draw it in C_ColorEditBevel.
inline constexpr char cBevelBottomProperty[] = "BevelBottom";

// Frames an edit, memo or date-time edit after C_ControlStyle; other controls keep
// their look.
void SetBevelAndBorder(QWidget* Control);
// The control draws its base line: the style is not csBox and an ancestor's
// class is exactly TAutoAlignGroupBox.
bool WantEditBaseLine(const QWidget* Control);

} // namespace Fluvon::Style::Decl
