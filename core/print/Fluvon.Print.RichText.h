// The rich text of line designs and printed texts: RTF as our rich-text
// surface writes it (font and colour tables, bold, italic, underline, font
// size and colour, left, centred and right paragraphs, Unicode characters),
// read into and written from a QTextDocument.
#pragma once

#include <QByteArray>

class QTextDocument;

namespace Fluvon::Print::RichText {

// Replaces the document's text by the RTF. Parts outside the subset above
// (pictures, style sheets, other destinations) are skipped; a text that is
// no RTF is taken as plain text. The document's default font applies where
// the RTF names none.
void LoadRtf(QTextDocument& Document, const QByteArray& Rtf);
// The document as RTF of the subset above.
QByteArray SaveRtf(const QTextDocument& Document);

} // namespace Fluvon::Print::RichText
