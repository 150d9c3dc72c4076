// Shared pieces of the tests of records kept in calculation files: a record
// written into a file that went through a stream and back, and the stored
// attributes of a tag with their kinds.
#pragma once

#include "base/rtl/Streams.h"
#include "core/document/QorBinaryAttributes.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"

#include <QString>
#include <QStringList>

// The record saved into the tag Name of a file's calculation tag, read back
// from the file's stream.
template <class Record> struct TStoredRecord {
    TStoredRecord(Record& r, const QString& Name) {
        TFQFile file;
        TQorBinaryTag* tag = file.CalculationTag()->AddTag(Name, nullptr, true, true);
        r.SaveToTag(&file, tag);
        TMemoryStream stream;
        file.SaveToStream(stream, false);
        stream.SetPosition(0);
        Read.LoadFromStream(stream);
        Tag = Read.CalculationTag()->FindFirstTag(Name);
    }
    TFQFile Read;
    TQorBinaryTag* Tag = nullptr;
};

// The stored attributes of a tag as "name:kind", the wide copies of texts
// left out.
inline QStringList AttributesOf(TQorBinaryTag* Tag) {
    QStringList list;
    TQorBinaryAttributes* attributes = Tag->Attributes();
    for (int32_t i = 0; i < attributes->Count(); ++i) {
        TQorBinaryAttribute* a = attributes->Items(i);
        if (a->ItemName().endsWith(QLatin1String("_UC"))) continue;
        QString kind = a->DataTypeAsString();
        kind.remove(QLatin1String("TQorBinary"));
        list << a->ItemName() + u':' + kind;
    }
    return list;
}
