#include "core/windows/USupportMail.h"

#include "base/declarations/FQCaptions.h"
#include "base/rtl/Translate.h"

#include <QAction>
#include <QDesktopServices>
#include <QUrl>
#include <QUrlQuery>

void TSupportMail::AddFile(TFQFile* AFile, const QString& AFileExt) {
    if (AFile) FFQFiles.append({AFileExt, AFile});
}

void TSupportMail::Execute() {
    if (FAction) FAction->setEnabled(false);
    QUrl url(QStringLiteral("mailto:") + GetSupportMailAddress());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Support"));
    url.setQuery(query);
    QDesktopServices::openUrl(url);
    if (FAction) FAction->setEnabled(true);
}

QString TSupportMail::GetSupportMailAddress() const {
    return FQCaptions::rsSupportEMail();
}
