#include "core/database/ExcelFile.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <freexl.h>

#include <QFileInfo>
#include <QStringList>
#include <QXmlStreamReader>

#include <vector>

namespace {

QByteArray ZipEntry(QuaZip& Zip, const QString& Name, bool Required) {
    if (!Zip.setCurrentFile(Name, QuaZip::csInsensitive)) {
        if (Required)
            throw EExcelFile(QStringLiteral("Die Arbeitsmappe enthaelt kein %1.").arg(Name));
        return {};
    }
    QuaZipFile file(&Zip);
    if (!file.open(QIODevice::ReadOnly))
        throw EExcelFile(QStringLiteral("%1 kann nicht gelesen werden.").arg(Name));
    return file.readAll();
}

// "BC12" -> row 12, column 55; false for anything else.
bool CellRef(const QString& Ref, int32_t& Row, int32_t& Column) {
    Column = 0;
    int i = 0;
    while (i < Ref.size() && Ref[i].isLetter()) {
        Column = Column * 26 + (Ref[i].toUpper().unicode() - u'A' + 1);
        ++i;
    }
    bool ok = false;
    Row = Ref.mid(i).toInt(&ok);
    return ok && Column > 0 && Row > 0;
}

// The text of an <si> or <is> element, rich runs joined.
QString ReadStringItem(QXmlStreamReader& Xml) {
    const QString end = Xml.name().toString();
    QString text;
    while (!Xml.atEnd()) {
        Xml.readNext();
        if (Xml.isEndElement() && Xml.name() == end) break;
        if (!Xml.isStartElement()) continue;
        if (Xml.name() == u"t")
            text += Xml.readElementText();
        else if (Xml.name() == u"rPh" || Xml.name() == u"rPr")
            Xml.skipCurrentElement();
    }
    return text;
}

void CheckXml(const QXmlStreamReader& Xml, const QString& Part) {
    if (Xml.hasError())
        throw EExcelFile(QStringLiteral("%1 ist beschaedigt: %2").arg(Part, Xml.errorString()));
}

} // namespace

TCellValue TCellValue::AsFormula() const {
    TCellValue result = *this;
    result.Formula = false;
    return result;
}

TExcelFile::TExcelFile(const QString& FileName) {
    const QString suffix = QFileInfo(FileName).suffix().toLower();
    if (suffix == u"xlsb")
        throw EExcelFile(
            QStringLiteral("Excel-Binaerarbeitsmappen (*.xlsb) koennen nicht gelesen werden."));
    if (!QFileInfo(FileName).isFile())
        throw EExcelFile(QStringLiteral("Die Datei %1 existiert nicht.").arg(FileName));
    if (suffix == u"xls")
        ReadXls(FileName);
    else
        ReadXlsx(FileName);
}

TCellValue TExcelFile::GetCellValue(int32_t Row, int32_t Column) const {
    const auto it = fCells.find({Row, Column});
    return it == fCells.end() ? TCellValue() : it->second;
}

QString TExcelFile::GetStringFromCell(int32_t Row, int32_t Column) const {
    const TCellValue value = GetCellValue(Row, Column);
    switch (value.Kind) {
    case TCellValue::ckNumber:
        return QString::number(value.Number, 'g', 17);
    case TCellValue::ckBoolean:
        return value.Number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default:
        return value.Text;
    }
}

void TExcelFile::ReadXlsx(const QString& FileName) {
    QuaZip zip(FileName);
    if (!zip.open(QuaZip::mdUnzip))
        throw EExcelFile(QStringLiteral("Die Datei ist keine lesbare Excel-Arbeitsmappe."));

    // Sheets in workbook order with their relation ids, and the active tab.
    struct TSheet {
        QString Name, Id;
    };
    std::vector<TSheet> sheets;
    int active = 0;
    {
        QXmlStreamReader xml(ZipEntry(zip, QStringLiteral("xl/workbook.xml"), true));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == u"workbookView")
                active = xml.attributes().value(QLatin1String("activeTab")).toInt();
            else if (xml.name() == u"sheet") {
                QString id;
                for (const QXmlStreamAttribute& a : xml.attributes())
                    if (a.name() == u"id") id = a.value().toString();
                sheets.push_back({xml.attributes().value(QLatin1String("name")).toString(), id});
            }
        }
        CheckXml(xml, QStringLiteral("xl/workbook.xml"));
    }
    if (sheets.empty()) throw EExcelFile(QStringLiteral("Die Arbeitsmappe enthaelt kein Blatt."));
    if (active < 0 || active >= int(sheets.size())) active = 0;
    fSheetCount = int32_t(sheets.size());
    fSheetName = sheets[std::size_t(active)].Name;

    QString target = QStringLiteral("worksheets/sheet%1.xml").arg(active + 1);
    {
        QXmlStreamReader xml(ZipEntry(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), false));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == u"Relationship" &&
                xml.attributes().value(QLatin1String("Id")) == sheets[std::size_t(active)].Id)
                target = xml.attributes().value(QLatin1String("Target")).toString();
        }
    }
    if (target.startsWith(u'/'))
        target = target.mid(1);
    else
        target = QStringLiteral("xl/") + target;

    QStringList shared;
    {
        QXmlStreamReader xml(ZipEntry(zip, QStringLiteral("xl/sharedStrings.xml"), false));
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
                shared.append(ReadStringItem(xml));
        }
    }

    QXmlStreamReader xml(ZipEntry(zip, target, true));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"c") continue;
        int32_t row = 0, column = 0;
        if (!CellRef(xml.attributes().value(QLatin1String("r")).toString(), row, column)) {
            xml.skipCurrentElement();
            continue;
        }
        const QString type = xml.attributes().value(QLatin1String("t")).toString();
        TCellValue cell;
        QString raw;
        bool hasValue = false;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"v") {
                raw = xml.readElementText();
                hasValue = true;
            } else if (xml.name() == u"f") {
                cell.Formula = true;
                xml.skipCurrentElement();
            } else if (xml.name() == u"is") {
                cell.Kind = TCellValue::ckText;
                cell.Text = ReadStringItem(xml);
            } else
                xml.skipCurrentElement();
        }
        if (hasValue) {
            if (type == u"s") {
                const int index = raw.toInt();
                cell.Kind = TCellValue::ckText;
                cell.Text = index >= 0 && index < shared.size() ? shared[index] : QString();
            } else if (type == u"str" || type == u"inlineStr") {
                cell.Kind = TCellValue::ckText;
                cell.Text = raw;
            } else if (type == u"b") {
                cell.Kind = TCellValue::ckBoolean;
                cell.Number = raw.trimmed() == u"1" ? 1 : 0;
            } else if (type == u"e") {
                cell.Kind = TCellValue::ckError;
                cell.Text = raw;
            } else {
                bool ok = false;
                cell.Number = raw.toDouble(&ok);
                cell.Kind = ok ? TCellValue::ckNumber : TCellValue::ckError;
            }
        }
        if (!cell.IsEmpty()) fCells[{row, column}] = cell;
    }
    CheckXml(xml, target);
}

void TExcelFile::ReadXls(const QString& FileName) {
    const void* handle = nullptr;
    if (freexl_open(QFile::encodeName(FileName).constData(), &handle) != FREEXL_OK || !handle)
        throw EExcelFile(QStringLiteral("Die Datei ist keine lesbare Excel-97-2003-Arbeitsmappe."));
    struct TClose {
        const void* Handle;
        ~TClose() { freexl_close(Handle); }
    } close{handle};
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0)
        throw EExcelFile(QStringLiteral("Die Arbeitsmappe enthaelt kein Blatt."));
    fSheetCount = int32_t(count);
    // The library does not tell the active tab: the first sheet is read.
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK)
        throw EExcelFile(QStringLiteral("Das Blatt kann nicht gelesen werden."));
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle, 0, &name) == FREEXL_OK && name)
        fSheetName = QString::fromUtf8(name);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        throw EExcelFile(QStringLiteral("Das Blatt kann nicht gelesen werden."));
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK) continue;
            TCellValue cell;
            switch (value.type) {
            case FREEXL_CELL_INT:
                cell.Kind = TCellValue::ckNumber;
                cell.Number = value.value.int_value;
                break;
            case FREEXL_CELL_DOUBLE:
                cell.Kind = TCellValue::ckNumber;
                cell.Number = value.value.double_value;
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                cell.Kind = TCellValue::ckText;
                cell.Text = QString::fromUtf8(value.value.text_value);
                break;
            default:
                continue;
            }
            fCells[{int32_t(r + 1), int32_t(c + 1)}] = cell;
        }
    }
}
