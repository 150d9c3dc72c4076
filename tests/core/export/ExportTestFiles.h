// Files the export tests write: raw template texts, calculation files with
// an identifier, and text templates with their settings files.
#pragma once

#include "core/document/UFQFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace ExportTestFiles {

inline bool WriteText(const QString& Name, const QByteArray& Text) {
    QFile f(Name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(Text) == Text.size();
}

inline QByteArray ReadBytes(const QString& Name) {
    QFile f(Name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A calculation file whose "Identifier" item shows AIdent.
inline QString SaveCalculation(const QTemporaryDir& Dir, const QString& Name,
                               const QString& AIdent) {
    TFQFile file;
    TQorBinaryTag* tag =
        file.ItemsTag()->AddTag(QStringLiteral("Identifier"), nullptr, true, false);
    file.AddStrAttr(tag, QStringLiteral("DisplayText"), AIdent);
    const QString full = Dir.filePath(Name);
    file.Save(full, false);
    return full;
}

// Template AName with body ABody and a UTF-8 settings file naming the
// layout ACount (and more settings lines in AExtra).
inline QString MakeTemplate(const QTemporaryDir& Dir, const QString& AName,
                            const QByteArray& ABody, const QByteArray& ACount = "Continous",
                            const QByteArray& AExtra = QByteArray()) {
    const QString full = Dir.filePath(AName);
    WriteText(full, ABody);
    WriteText(full + QStringLiteral(".fqe_u8"),
              "[Informations]\r\nCaption=Liste\r\n" + AExtra + "[Calculations]\r\nCount=" +
                  ACount + "\r\n");
    return full;
}

} // namespace ExportTestFiles
