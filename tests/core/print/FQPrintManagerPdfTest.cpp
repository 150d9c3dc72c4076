/*
 * Checks how the print manager names and writes PDF files, using a fresh temporary folder in each
 * test. FreePdfFileName is tried alone first; SaveAsPDF is then run both with a fixed name and
 * with a name supplied by the OnAskPDFFileName handler. The last argument of SaveAsPDF decides
 * between the two, and with it how a failure is reported: an exception for the fixed name, a
 * message box and an empty result for the asked one.
 */
#include "core/print/FQPrintManager.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FQPrintManagerPdfTest {

namespace {

// Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this helper, and the
// calling test runs on.
void Write(const QString& FileName, const QByteArray& Data) {
    QFile file(FileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Data);
}

QByteArray Head(const QString& FileName) {
    QFile file(FileName);
    // A file that cannot be opened gives an empty array, which never equals "%PDF", so a missing
    // file fails the comparison.
    return file.open(QIODevice::ReadOnly) ? file.read(4) : QByteArray();
}

TEST(PrintManagerPdf, AFreeNameIsTheNameItselfAndAnOldFileMakesWay) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Ventil.pdf"));
    EXPECT_EQ(TFQPrintManager::FreePdfFileName(file), file);
    Write(file, "alt");
    // The name is the same as before, but this time the call has to delete the old file to make it
    // free.
    EXPECT_EQ(TFQPrintManager::FreePdfFileName(file), file);
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(PrintManagerPdf, AMissingFolderRaisesTheFolderError) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("fehlt"));
    try {
        // The call has to throw. FAIL only records a failure and returns, so the handler below
        // cannot swallow it.
        TFQPrintManager::FreePdfFileName(QDir(folder).filePath(QStringLiteral("Ventil.pdf")));
        FAIL() << "no error";
    } catch (const Exception& E) {
        EXPECT_TRUE(E.Message().startsWith(
            QStringLiteral("Die PDF-Datei konnte nicht in %1 erstellt werden.").arg(folder)));
    }
}

TEST(PrintManagerPdf, SaveAsPdfWritesByNameOrByTheAskedNameAsPdf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TFQPrintManager manager;
    manager.SetPrintCaption(QStringLiteral("Stellventil - V1"));

    const QString file = dir.filePath(QStringLiteral("Ventil.pdf"));
    EXPECT_EQ(manager.SaveAsPDF(file, pdfcExport, QString(), false), file);
    EXPECT_EQ(Head(file), QByteArray("%PDF"));

    // Asked: the chosen name gets the extension of a PDF file.
    QString proposal;
    manager.OnAskPDFFileName = [&](const QString& Proposal) {
        proposal = Proposal;
        return dir.filePath(QStringLiteral("Gewaehlt.txt"));
    };
    const QString chosen = manager.SaveAsPDF(file, pdfcExport, QString(), true);
    EXPECT_EQ(proposal, file);
    EXPECT_EQ(chosen, dir.filePath(QStringLiteral("Gewaehlt.pdf")));
    EXPECT_EQ(Head(chosen), QByteArray("%PDF"));

    // Cancelled: nothing.
    manager.OnAskPDFFileName = [](const QString&) { return QString(); };
    EXPECT_EQ(manager.SaveAsPDF(file, pdfcExport, QString(), true), QString());
}

TEST(PrintManagerPdf, AFailureRaisesByNameAndShowsAnErrorWhenAsked) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TFQPrintManager manager;
    const QString missing = dir.filePath(QStringLiteral("fehlt/Ventil.pdf"));
    EXPECT_THROW(manager.SaveAsPDF(missing, pdfcExport, QString(), false), Exception);

    QStringList shown;
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        shown << Content.Text;
        return mrOk;
    });
    manager.OnAskPDFFileName = [&](const QString&) { return missing; };
    EXPECT_EQ(manager.SaveAsPDF(missing, pdfcExport, QString(), true), QString());
    // The hook refers to the local list, so it is removed before the assertion below, which could
    // leave the test early.
    YRKComCtrls::SetMessageDlgHook(nullptr);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(
        QStringLiteral("Beim Erstellen des PDF-Dokuments ist ein Fehler aufgetreten.")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("fehlt"))));
}

} // namespace

} // namespace FQPrintManagerPdfTest
