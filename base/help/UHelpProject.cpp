#include "base/help/UHelpProject.h"

#include "base/rtl/Exceptions.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <QUrl>

namespace {

QStringList ReadLines(const QString& AFileName) {
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(AFileName));
    QStringList lines;
    QTextStream stream(&file);
    while (!stream.atEnd()) lines << stream.readLine().trimmed();
    return lines;
}

// "#define NAME 123" lines, also of the header files a [MAP] includes.
void ReadDefines(const QStringList& ALines, const QDir& AFolder, QHash<QString, int32_t>& ANumbers,
                 int32_t ADepth) {
    static const QRegularExpression define(QStringLiteral("^#define\\s+(\\S+)\\s+(\\d+)"));
    static const QRegularExpression include(QStringLiteral("^#include\\s+[<\"]?([^>\"]+)[>\"]?"));
    for (const QString& line : ALines) {
        if (const QRegularExpressionMatch m = define.match(line); m.hasMatch()) {
            ANumbers.insert(m.captured(1).toUpper(), m.captured(2).toInt());
        } else if (const QRegularExpressionMatch m2 = include.match(line);
                   m2.hasMatch() && ADepth < 4) {
            const QString name = AFolder.filePath(m2.captured(1).trimmed());
            if (QFileInfo(name).isFile())
                ReadDefines(ReadLines(name), AFolder, ANumbers, ADepth + 1);
        }
    }
}

} // namespace

void THelpProject::SetFileName(const QString& AFileName) {
    FFileName = AFileName;
    FDefaultTopic.clear();
    FTopics.clear();
    if (AFileName.isEmpty()) return;
    const QStringList lines = ReadLines(AFileName);
    const QDir folder = QFileInfo(AFileName).absoluteDir();
    QString section;
    QStringList map;
    QHash<QString, QString> aliases;
    for (const QString& line : lines) {
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).toUpper();
            continue;
        }
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (section == QLatin1String("OPTIONS")) {
            const qsizetype eq = line.indexOf(u'=');
            if (eq > 0 && line.left(eq).trimmed().compare(QLatin1String("Default topic"),
                                                          Qt::CaseInsensitive) == 0)
                FDefaultTopic = line.mid(eq + 1).trimmed();
        } else if (section == QLatin1String("ALIAS")) {
            const qsizetype eq = line.indexOf(u'=');
            if (eq > 0) aliases.insert(line.left(eq).trimmed().toUpper(), line.mid(eq + 1).trimmed());
        } else if (section == QLatin1String("MAP")) {
            map << line;
        }
    }
    QHash<QString, int32_t> numbers;
    ReadDefines(map, folder, numbers, 0);
    for (auto it = numbers.cbegin(); it != numbers.cend(); ++it)
        if (const auto alias = aliases.constFind(it.key()); alias != aliases.cend())
            FTopics.insert(it.value(), alias.value());
}

QString THelpProject::FNOfId(int32_t AHelpContext) const {
    return FTopics.value(AHelpContext);
}

QString THelpProject::GetProjectName() const {
    return QFileInfo(FFileName).completeBaseName();
}

bool THelpProject::EditHTML(const QString& AFileName) {
    return !AFileName.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(AFileName));
}
