// Old workbooks that are damaged, as an import meets them: a compound file
// whose sectors are shifted by a few inserted or deleted bytes, and a reader
// that crashes on one. Every import either reads the file or says that it
// cannot, and a failed one leaves the user's compositions as they were;
// nothing ends the importing program (under the sanitized build neither).
#include "core/database/ExcelFile.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/export/Fluvon.Export.Workbook.h"
#include "core/substances/dmAGA.h"
#include "core/substances/dmAGADialogs.h"
#include "tests/core/database/XlsWriter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <vector>

using XlsWriter::WriteXls;

namespace {

// Every field of every composition of the store, for a comparison.
QStringList Compositions(TCDSAGA& Store) {
    QStringList rows;
    TClientDataSet all;
    all.CloneCursor(Store.ClientDataSetAGA(), true);
    for (all.First(); !all.Eof(); all.Next()) {
        QStringList fields;
        for (int i = 0; i < all.FieldCount(); ++i)
            fields << all.Fields(i)->AsString();
        rows << fields.join(u'|');
    }
    return rows;
}

class DamagedWorkbook : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Shown << Content.Text;
            return TModalResult(mrOk);
        });
        dmAGADialogs::SetFileDialogHook([this](TAGAFileDialog& Dialog) {
            Dialog.FileName = Chosen;
            return true;
        });
        // The user's compositions before the damaged imports.
        WriteXls(Valid(), {{{1, 1}, QStringLiteral("Name")},
                           {{1, 4}, QStringLiteral("Methan")},
                           {{2, 1}, QStringLiteral("Nordsee")},
                           {{2, 4}, 95.0},
                           {{2, 5}, 5.0}});
        Chosen = Valid();
        ASSERT_TRUE(Store.ImportFlexcel());
        ASSERT_EQ(Store.ConcentrationList(), QStringList{QStringLiteral("Nordsee")});
        Shown.clear();
    }
    void TearDown() override {
        dmAGADialogs::SetFileDialogHook({});
        YRKComCtrls::SetMessageDlgHook({});
    }
    QString Valid() const { return fDir.filePath(QStringLiteral("gase.xls")); }
    QString Damaged() const { return fDir.filePath(QStringLiteral("kaputt.xls")); }

    QTemporaryDir fDir;
    TCDSAGA Store;
    QString Chosen;
    QStringList Shown;
};

TEST_F(DamagedWorkbook, ShiftedSectorsAreReadOrRefusedAndARefusalChangesNothing) {
    QFile valid(Valid());
    ASSERT_TRUE(valid.open(QIODevice::ReadOnly));
    const QByteArray bytes = valid.readAll();
    ASSERT_GT(bytes.size(), 2048);
    // Bytes inserted into or deleted from the header, the allocation table,
    // the directory and the workbook stream.
    std::vector<qsizetype> at{32, 48, 76};
    for (qsizetype p = 512; p < bytes.size(); p += 256)
        at.push_back(p);
    const QStringList before = Compositions(Store);
    int refused = 0;
    for (const qsizetype p : at)
        for (const int n : {1, 3, -1, -4}) {
            QByteArray damaged = bytes;
            if (n > 0)
                damaged.insert(p, QByteArray(n, char(0xAA)));
            else
                damaged.remove(p, -n);
            QFile file(Damaged());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(damaged);
            file.close();
            Chosen = Damaged();
            Shown.clear();
            if (Store.ImportFlexcel()) continue;
            ++refused;
            EXPECT_EQ(Compositions(Store), before) << p << " " << n;
            EXPECT_EQ(Shown.size(), 1) << p << " " << n;
        }
    // Most shifts leave no workbook to read.
    EXPECT_GT(refused, int(at.size()));
}

TEST_F(DamagedWorkbook, AReaderThatCrashesGivesTheMessageAndChangesNothing) {
    // A reader that ends by a fault, as the library does on some files.
    const QString crashing = fDir.filePath(QStringLiteral("crash.sh"));
    {
        QFile script(crashing);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nkill -SEGV $$\n");
    }
    ASSERT_TRUE(QFile::setPermissions(crashing, QFile::ReadOwner | QFile::ExeOwner));
    const QString before = TWorkbook::SetXlsReaderProgram(crashing);
    const auto restore = qScopeGuard([&before] { TWorkbook::SetXlsReaderProgram(before); });
    const QStringList compositions = Compositions(Store);
    Chosen = Valid();
    EXPECT_FALSE(Store.ImportFlexcel());
    EXPECT_EQ(Compositions(Store), compositions);
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown[0].contains(QStringLiteral("kann nicht gelesen werden"))) << Shown[0].toStdString();
    EXPECT_THROW(TWorkbook::Load(Valid()), EExcelFile);
    // The reader of the program reads it again.
    TWorkbook::SetXlsReaderProgram(QString());
    EXPECT_EQ(TWorkbook::Load(Valid())->Sheet(1).GetCellValue(2, 1),
              TCellValue::OfText(QStringLiteral("Nordsee")));
}

} // namespace
