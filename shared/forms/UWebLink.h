// The one way the device database windows open a manufacturer's or a
// series' web link: links come from tables that users edit, import from
// spreadsheets and exchange files, so only web addresses are ever handed to
// the desktop, never a local file, a program or a script.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace UWebLink {

// The address a link text opens: what QUrl::fromUserInput makes of the
// trimmed text ("www.maker.example" becomes an http address) when that is a
// well-formed http or https URL with a host; otherwise an empty URL.
QUrl WebLink(const QString& Text);
// Whether the text opens at all (the "Homepage" actions are enabled by it).
bool IsWebLink(const QString& Text);
// Opens the text's web address with the desktop's browser; false, and
// nothing opened, for any other text.
bool OpenWebLink(const QString& Text);

// Tests see the addresses that would be opened instead of the desktop;
// an empty function brings the desktop back.
using TOpener = std::function<bool(const QUrl&)>;
void SetOpenHook(TOpener Hook);

} // namespace UWebLink
