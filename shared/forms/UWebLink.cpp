#include "shared/forms/UWebLink.h"

#include <QDesktopServices>

#include <utility>

namespace UWebLink {

namespace {

TOpener& Hook() {
    static TOpener hook;
    return hook;
}

} // namespace

QUrl WebLink(const QString& Text) {
    const QString text = Text.trimmed();
    if (text.isEmpty()) return QUrl();
    // An address has no blanks; the tolerant reading would encode them
    // into an address the maker never gave.
    for (const QChar c : text)
        if (c.isSpace()) return QUrl();
    const QUrl url = QUrl::fromUserInput(text);
    if (!url.isValid() || url.host().isEmpty()) return QUrl();
    if (url.scheme() != u"http" && url.scheme() != u"https") return QUrl();
    if (!QUrl(url.toString(QUrl::FullyEncoded), QUrl::StrictMode).isValid()) return QUrl();
    return url;
}

bool IsWebLink(const QString& Text) {
    return WebLink(Text).isValid();
}

bool OpenWebLink(const QString& Text) {
    const QUrl url = WebLink(Text);
    if (!url.isValid()) return false;
    if (const TOpener& hook = Hook()) return hook(url);
    return QDesktopServices::openUrl(url);
}

void SetOpenHook(TOpener Value) {
    Hook() = std::move(Value);
}

} // namespace UWebLink
