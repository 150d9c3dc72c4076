// Short texts describing the computer the program runs on, for the file
// panel and the support mail, and the complete summary with the list of
// loaded program modules, written to a file or handed to the mail program.
// The captions are English and stay untranslated.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

enum TESysSummaryKind : uint8_t {
    sskOS,
    sskSoftware,
    sskHardware,
    sskDrives,
    sskLocalIPs,
    sskPrinters
};

namespace SysSummary {

// Lines: one line per value with its caption padded to Width and a colon;
// else one line with short names and ";" separators. Html writes "<br>" and
// coloured font tags. Values that cannot be read are left out; a kind
// outside the list gives an empty text.
QString SysSummary(TESysSummaryKind Kind, bool Html, bool Lines, int32_t Width);
// One line per loaded module of the program (the program first): its path,
// or its file name when it lies in the program's folder, padded to 50, its
// file version ("-" without one) and its version comment.
QStringList ModuleLines();
// The underlined title, the operating system, software, hardware and the
// modules, as CreateSysInfoTxt writes them.
QStringList CompleteSummary();
// Writes the complete summary as UTF-8 (a new temporary file when FileName
// is empty) and opens it; the file's name, empty when it could not be written.
QString CreateSysInfoTxt(const QString& FileName = {});
// Hands the complete summary to the mail program as "SysSummary.txt"
// (after the attachment file when one is given); without a mail program it
// is written beside the program as "FQSysSummary.txt" and opened.
void CreateSysInfoMail(const QString& Subject = {}, const QString& AttachmentFile = {},
                       const QString& AttachmentName = {}, const QString& Recipient = {});
// Lines joined and ended by CR LF, written as UTF-8 through a temporary
// file; false when it cannot be written.
bool SaveLines(const QStringList& Lines, const QString& FileName);

} // namespace SysSummary
