#include "core/windows/Fluvon.AppInterface.FileOpen.h"
#include "core/windows/Fluvon.VirtualUI.FileOpen.h"
#include "core/windows/Fluvon.VirtualUI.FileSave.h"

#include "tests/core/controls/CalcControlsTestDocument.h"

#include "base/hostedservice/VirtualUISDK.h"
#include "core/document/Fluvon.AppInterface.Factory.h"
#include "core/framework/CompCalcLinkItems.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FileAdaptersTest {

namespace {

using Fluvon::AppInterface::Factory::AppIntfFactory;

TEST(FileAdapters, PurposesGoToTheWebAwareClassesExceptDropAndExamples) {
    const struct {
        const char* Purpose;
        TAppIntfBaseClass Class;
    } cases[] = {
        {"FileOpen.Default", TVirtualUIFileOpen::ClassType()},
        {"FileOpen.Dialog", TVirtualUIFileOpen::ClassType()},
        {"FileOpen.MRU", TVirtualUIFileOpen::ClassType()},
        {"FileOpen.DragDrop", TAppIntfFileOpen::ClassType()},
        {"FileOpen.Example", TAppIntfFileOpen::ClassType()},
        {"FileSave.Default", TVirtualUIFileSave::ClassType()},
        {"FileSave.Dialog", TVirtualUIFileSave::ClassType()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppIntfFactory()->GetClass(QString::fromLatin1(c.Purpose)), c.Class) << c.Purpose;
}

TEST(TAppIntfFileOpen, GivenNameIsSilentAndSuccessfulWithoutDialog) {
    int dialogs = 0;
    auto before = Fluvon::AppInterface::FileOpen::SetDialogHook([&](QFileDialog&, QStringList&) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    TFileOpenParameters parameters;
    parameters.FileName = QStringLiteral("/tmp/a.FCT");
    parameters.WantDialog = true;
    TAppIntfFileOpen adapter;
    EXPECT_EQ(adapter.GetFileName(parameters), QStringLiteral("/tmp/a.FCT"));
    EXPECT_TRUE(parameters.Silent);
    EXPECT_TRUE(parameters.Successful);
    EXPECT_EQ(dialogs, 0);
    Fluvon::AppInterface::FileOpen::SetDialogHook(before);
}

TEST(TAppIntfFileOpen, ChosenFilesAreJoinedByCrLf) {
    bool multi = false;
    QString folder;
    auto before =
        Fluvon::AppInterface::FileOpen::SetDialogHook([&](QFileDialog& Dialog, QStringList& Files) {
            multi = Dialog.fileMode() == QFileDialog::ExistingFiles;
            folder = Dialog.directory().absolutePath();
            Files = QStringList{"/tmp/a.FCT", "/tmp/b.FCT", "/tmp/c.FCT"};
            return int(QDialog::Accepted);
        });
    TFileOpenParameters parameters;
    parameters.WantDialog = true;
    parameters.AllowMultiSelect = true;
    parameters.Folder = QDir::tempPath();
    parameters.Extension = QStringLiteral("FCT");
    TAppIntfFileOpen adapter;
    EXPECT_EQ(adapter.GetFileName(parameters),
              QStringLiteral("/tmp/a.FCT\r\n/tmp/b.FCT\r\n/tmp/c.FCT"));
    EXPECT_TRUE(parameters.Successful);
    EXPECT_FALSE(parameters.Silent);
    EXPECT_TRUE(multi);
    EXPECT_EQ(folder, QDir(QDir::tempPath()).absolutePath());

    // A cancelled dialog gives no success.
    Fluvon::AppInterface::FileOpen::SetDialogHook(
        [](QFileDialog&, QStringList&) { return int(QDialog::Rejected); });
    adapter.GetFileName(parameters);
    EXPECT_FALSE(parameters.Successful);
    Fluvon::AppInterface::FileOpen::SetDialogHook(before);
}

// A web connection that records the downloads.
class TDownloadHost : public IVirtualUIHost {
public:
    explicit TDownloadHost(QStringList* Log) : fLog(Log) {}
    bool Active() const override { return true; }
    QString Username() const override { return {}; }
    QString CustomData() const override { return {}; }
    int32_t AllowExecute(const QString&) override { return VirtualUISDK::cResultOk; }
    int32_t DownloadFile(const QString& LocalFile, const QString& RemoteName,
                         const QString& MimeType) override {
        *fLog << LocalFile + u'|' + RemoteName + u'|' + MimeType;
        return VirtualUISDK::cResultOk;
    }
    int32_t ApplyModel(TJSObject&) override { return VirtualUISDK::cResultOk; }
    int32_t ApplyChanges(TJSObject&) override { return VirtualUISDK::cResultOk; }
    int32_t FireEvent(TJSObject&, const QString&, const QVariantList&) override {
        return VirtualUISDK::cResultOk;
    }
    void ReleaseObject(TJSObject&) override {}

private:
    QStringList* fLog;
};

class WebFileSave : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        VirtualUISDK::SetHostLoader(
            [this] { return std::unique_ptr<IVirtualUIHost>(new TDownloadHost(&downloads)); });
        vui = std::make_unique<TVirtualUI>();
        VirtualUISDK::SetHostLoader(nullptr);
        Fluvon::VirtualUI::FileOpen::SetVirtualUI(vui.get());
        Fluvon::VirtualUI::FileSave::SetDownloadFolder(QString());
        dialogBefore = Fluvon::AppInterface::FileSave::SetDialogHook([this](QDialog& Dialog) {
            ++dialogs;
            static_cast<QFileDialog&>(Dialog).selectFile(
                dir.filePath(QStringLiteral("Ventil 1.FCT")));
            return int(QDialog::Accepted);
        });
        binding.document.Identifier()->SetText(QStringLiteral("Ventil 1"));
    }
    void TearDown() override {
        Fluvon::AppInterface::FileSave::SetDialogHook(dialogBefore);
        Fluvon::VirtualUI::FileOpen::SetVirtualUI(nullptr);
        Fluvon::VirtualUI::FileSave::SetDownloadFolder(QString());
    }

    TFileSaveParameters Parameters(const QString& FileName) {
        TFileSaveParameters parameters;
        parameters.SuperCalcModule = &binding.document;
        parameters.FileName = FileName;
        parameters.Extension = QStringLiteral("FCT");
        parameters.Folder = dir.path();
        return parameters;
    }

    QTemporaryDir dir;
    QStringList downloads;
    std::unique_ptr<TVirtualUI> vui;
    Fluvon::AppInterface::FileSave::TDialogHook dialogBefore;
    int dialogs = 0;
    TControlsTestBinding binding;
};

TEST_F(WebFileSave, FirstSaveAsksThenTheRememberedFolderGetsAVuiName) {
    TVirtualUIFileSave adapter;
    TFileSaveParameters first = Parameters(QStringLiteral("Ventil 1.FCT"));
    const QString chosen = adapter.GetFileName(first);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(first.Successful);
    EXPECT_EQ(QFileInfo(chosen).fileName(), QStringLiteral("Ventil 1.FCT"));
    EXPECT_EQ(first.FileName, QStringLiteral("Ventil 1.FCT"));
    EXPECT_EQ(Fluvon::VirtualUI::FileSave::DownloadFolder(), QFileInfo(chosen).absolutePath());

    TFileSaveParameters next = Parameters(first.FileName);
    const QString local = adapter.GetFileName(next);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(next.Successful);
    EXPECT_EQ(QFileInfo(local).absolutePath(), QFileInfo(chosen).absolutePath());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^VUI_[A-Za-z]{12}\\.FCT$"))
                    .match(QFileInfo(local).fileName())
                    .hasMatch())
        << local.toStdString();
    EXPECT_EQ(next.FileName, QStringLiteral("Ventil 1.FCT"));

    // Downloaded under the calculation's name, deleted when the download ends.
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    adapter.AfterFileSave(next, local);
    EXPECT_EQ(downloads, QStringList{local + QStringLiteral("|Ventil 1.FCT|")});
    EXPECT_TRUE(QFile::exists(local));
    vui->DownloadEnd(local);
    EXPECT_FALSE(QFile::exists(local));
}

TEST_F(WebFileSave, ReadOnlyOrVanishedFolderAsksAgain) {
    TVirtualUIFileSave adapter;
    TFileSaveParameters readOnly = Parameters(QStringLiteral("Ventil 1.FCT"));
    Fluvon::VirtualUI::FileSave::SetDownloadFolder(dir.path());
    readOnly.ReadOnly = true;
    adapter.GetFileName(readOnly);
    EXPECT_EQ(dialogs, 1);
    Fluvon::VirtualUI::FileSave::SetDownloadFolder(dir.filePath(QStringLiteral("gone")));
    TFileSaveParameters vanished = Parameters(QStringLiteral("Ventil 1.FCT"));
    adapter.GetFileName(vanished);
    EXPECT_EQ(dialogs, 2);
}

TEST_F(WebFileSave, WebSavesEnterNoHistoryAndTakeNoLock) {
    TVirtualUIFileSave save;
    TVirtualUIFileOpen open;
    EXPECT_FALSE(save.DoAddFileToHistoryList(QStringLiteral("a.FCT")));
    EXPECT_FALSE(save.DoLockFile(QStringLiteral("a.FCT")));
    EXPECT_FALSE(open.DoAddFileToHistoryList(QStringLiteral("a.FCT")));
    EXPECT_FALSE(open.DoLockFile(QStringLiteral("a.FCT")));
    EXPECT_FALSE(save.ExportFileOpeningPossible());
    Fluvon::VirtualUI::FileOpen::SetVirtualUI(nullptr);
    EXPECT_TRUE(save.DoAddFileToHistoryList(QStringLiteral("a.FCT")));
    EXPECT_TRUE(save.DoLockFile(QStringLiteral("a.FCT")));
    EXPECT_TRUE(open.DoAddFileToHistoryList(QStringLiteral("a.FCT")));
    EXPECT_TRUE(save.ExportFileOpeningPossible());
}

} // namespace

} // namespace FileAdaptersTest
