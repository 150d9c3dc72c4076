#include "core/windows/UFormHelpContext.h"

#include "base/rtl/Translate.h"
#include "core/document/Paths.h"

#include <QFile>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QTextStream>

#include <memory>

namespace UFormHelpContext {

namespace {

// Class name (lower case) -> context number of one file.
using TContextList = QHash<QString, int32_t>;

// One list per translated file name; files loaded once stay cached, so a
// language switched back costs nothing.
QHash<QString, std::shared_ptr<TContextList>>& Cache() {
    static QHash<QString, std::shared_ptr<TContextList>> cache;
    return cache;
}

std::shared_ptr<TContextList> LoadList(const QString& FileName) {
    auto list = std::make_shared<TContextList>();
    QFile file(Paths::GetExePath() + FileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return list;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // A line without a tab or a number names no context.
        if (tab <= 0) continue;
        bool ok = false;
        const int32_t number = line.mid(tab + 1).trimmed().toInt(&ok, 10);
        const QString name = line.left(tab).trimmed().toLower();
        if (ok && !list->contains(name)) list->insert(name, number);
    }
    return list;
}

std::shared_ptr<TContextList> CurrentList() {
    const QString fileName = Rtl::Translate(QStringLiteral("formcontext.de"));
    auto& cache = Cache();
    auto it = cache.find(fileName);
    if (it == cache.end()) it = cache.insert(fileName, LoadList(fileName));
    return it.value();
}

} // namespace

int32_t HelpContextOfForm(const QMetaObject* FormClass) {
    if (!FormClass) return 0;
    const auto list = CurrentList();
    for (const QMetaObject* cls = FormClass; cls; cls = cls->superClass()) {
        const auto it = list->constFind(QString::fromLatin1(cls->className()).toLower());
        if (it != list->constEnd()) return it.value();
    }
    return 0;
}

int32_t HelpContextOfForm(const QObject* Form) {
    return Form ? HelpContextOfForm(Form->metaObject()) : 0;
}

} // namespace UFormHelpContext
