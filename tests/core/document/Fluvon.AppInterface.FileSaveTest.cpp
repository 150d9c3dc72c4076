#include "core/document/Fluvon.AppInterface.FileSave.h"

#include "base/forms/YRKComCtrls.h"
#include "core/document/fDifferentFilename.h"
#include "core/framework/CompCalcLink.h"
#include "tests/core/framework/CalcActiveDocument.h"
#include "tests/core/framework/CalcTestDocument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <optional>

using namespace Fluvon::AppInterface::FileSave;

namespace {

// Answers the dialogs of the save flow and keeps what they showed; the
// answer of a different-file-name dialog or of a save dialog is set here.
class DialogAnswers {
public:
    DialogAnswers() {
        fBefore = SetDialogHook([this](QDialog& Dialog) {
            if (auto* names = dynamic_cast<TFormDifferentFileName*>(&Dialog)) {
                ++NameQuestions;
                ShownFileName = names->FileName();
                ShownIdentifiedName = names->IdentifiedName();
                ShownAnswer = names->GetAnswer();
                if (!NameAnswer) return int(QDialog::Rejected);
                names->SetAnswer(*NameAnswer);
                return int(QDialog::Accepted);
            }
            auto* save = dynamic_cast<QFileDialog*>(&Dialog);
            if (!save) return int(QDialog::Rejected);
            ++SaveDialogs;
            // The line of the name, with or without the default suffix.
            Proposed = QFileInfo(save->selectedFiles().value(0)).completeBaseName();
            Filters = save->nameFilters();
            DefaultSuffix = save->defaultSuffix();
            AcceptMode = save->acceptMode();
            ConfirmsOverwrite = !save->testOption(QFileDialog::DontConfirmOverwrite);
            Resizable = save->isSizeGripEnabled();
            Directory = save->directory().absolutePath();
            if (Chosen.isEmpty()) return int(QDialog::Rejected);
            save->selectFile(Chosen);
            return int(QDialog::Accepted);
        });
    }
    ~DialogAnswers() { SetDialogHook(std::move(fBefore)); }
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    // No answer: cancel.
    std::optional<tdfAnswer> NameAnswer;
    QString Chosen;

    int NameQuestions = 0;
    QString ShownFileName;
    QString ShownIdentifiedName;
    tdfAnswer ShownAnswer = dfKeepIdentifier;
    int SaveDialogs = 0;
    QString Proposed;
    QStringList Filters;
    QString DefaultSuffix;
    QFileDialog::AcceptMode AcceptMode = QFileDialog::AcceptOpen;
    bool ConfirmsOverwrite = false;
    bool Resizable = false;
    QString Directory;

private:
    TDialogHook fBefore;
};

class AppIntfFileSaveTest : public ::testing::Test {
protected:
    AppIntfFileSaveTest() {
        pump.document.Identifier()->SetText(QStringLiteral("New"));
        parameters.SuperCalcModule = &pump.document;
        parameters.Folder = folder.path();
        parameters.Extension = QStringLiteral("fpu");
        parameters.ExtensionDescription = QStringLiteral("Pumpenleistung");
    }
    QString InFolder(const QString& Name) const { return QDir(folder.path()).filePath(Name); }
    void StoredAs(const char* Name) {
        parameters.FileName = InFolder(QString::fromLatin1(Name) + QStringLiteral(".fpu"));
    }
    QString Identifier() const { return pump.document.Identifier()->GetText(); }

    QTemporaryDir folder;
    TActiveDocument<TPumpDocument> pump;
    TFileSaveParameters parameters;
    TAppIntfFileSave save;
    DialogAnswers answers;
};

} // namespace

TEST_F(AppIntfFileSaveTest, AFileNamedAfterItsIdentifierIsSavedWithoutAnyDialog) {
    StoredAs("NEW");
    parameters.WantConfirmDlg = true;
    EXPECT_EQ(save.GetFileName(parameters), InFolder(QStringLiteral("NEW.fpu")));
    EXPECT_TRUE(parameters.Successful);
    EXPECT_EQ(parameters.FileName, InFolder(QStringLiteral("NEW.fpu")));
    EXPECT_EQ(answers.NameQuestions + answers.SaveDialogs, 0);

    // Without the wish to confirm a differing name is not asked about either.
    StoredAs("Old");
    parameters.WantConfirmDlg = false;
    EXPECT_EQ(save.GetFileName(parameters), InFolder(QStringLiteral("Old.fpu")));
    EXPECT_EQ(answers.NameQuestions + answers.SaveDialogs, 0);
}

TEST_F(AppIntfFileSaveTest, ADifferingNameIsAskedAboutAndTheAnswerApplied) {
    parameters.WantConfirmDlg = true;

    StoredAs("Old");
    answers.NameAnswer = dfKeepIdentifier;
    EXPECT_EQ(save.GetFileName(parameters), InFolder(QStringLiteral("New.fpu")));
    EXPECT_EQ(answers.NameQuestions, 1);
    EXPECT_EQ(answers.ShownFileName, QStringLiteral("Old"));
    EXPECT_EQ(answers.ShownIdentifiedName, QStringLiteral("New"));
    EXPECT_EQ(answers.ShownAnswer, dfKeepAsItIs);
    EXPECT_EQ(Identifier(), QStringLiteral("New"));

    StoredAs("Old");
    answers.NameAnswer = dfKeepFileName;
    EXPECT_EQ(save.GetFileName(parameters), InFolder(QStringLiteral("Old.fpu")));
    EXPECT_EQ(Identifier(), QStringLiteral("Old"));

    pump.document.Identifier()->SetText(QStringLiteral("New"));
    StoredAs("Old");
    answers.NameAnswer = dfKeepAsItIs;
    EXPECT_EQ(save.GetFileName(parameters), InFolder(QStringLiteral("Old.fpu")));
    EXPECT_EQ(Identifier(), QStringLiteral("New"));
    EXPECT_TRUE(pump.document.GetIgnoreDifferentNames());
    EXPECT_EQ(answers.NameQuestions, 3);
    // Later saves of this calculation no longer ask.
    EXPECT_EQ(save.GetFileName(parameters), InFolder(QStringLiteral("Old.fpu")));
    EXPECT_EQ(answers.NameQuestions, 3);
    EXPECT_EQ(answers.SaveDialogs, 0);
}

TEST_F(AppIntfFileSaveTest, CancellingTheQuestionSavesNothingAndChangesNothing) {
    parameters.WantConfirmDlg = true;
    StoredAs("Old");
    const QString stored = parameters.FileName;
    EXPECT_TRUE(save.GetFileName(parameters).isEmpty());
    EXPECT_FALSE(parameters.Successful);
    EXPECT_EQ(parameters.FileName, stored);
    EXPECT_EQ(Identifier(), QStringLiteral("New"));
    EXPECT_FALSE(pump.document.GetIgnoreDifferentNames());
    EXPECT_EQ(answers.SaveDialogs, 0);
}

TEST_F(AppIntfFileSaveTest, TheQuestionComparesWithTheIdentifierMadeAValidFileName) {
    pump.document.Identifier()->SetText(QStringLiteral("PV:1"));
    parameters.WantConfirmDlg = true;
    StoredAs("pv_1");
    EXPECT_EQ(save.GetFileName(parameters), InFolder(QStringLiteral("pv_1.fpu")));
    EXPECT_EQ(answers.NameQuestions, 0);

    StoredAs("Old");
    answers.NameAnswer = dfKeepIdentifier;
    EXPECT_EQ(save.GetFileName(parameters), InFolder(QStringLiteral("PV_1.fpu")));
    // The dialog shows the identifier as it is.
    EXPECT_EQ(answers.ShownIdentifiedName, QStringLiteral("PV:1"));
}

TEST_F(AppIntfFileSaveTest, AReadOnlyFileAlwaysGetsTheSaveDialog) {
    StoredAs("New");
    parameters.ReadOnly = true;
    parameters.WantConfirmDlg = true;
    answers.Chosen = InFolder(QStringLiteral("Copy"));
    EXPECT_EQ(save.GetFileName(parameters), InFolder(QStringLiteral("Copy.fpu")));
    EXPECT_TRUE(parameters.Successful);
    EXPECT_EQ(parameters.FileName, InFolder(QStringLiteral("Copy.fpu")));
    EXPECT_EQ(answers.SaveDialogs, 1);
    EXPECT_EQ(answers.NameQuestions, 0);
    EXPECT_EQ(answers.Proposed, QStringLiteral("New"));
    EXPECT_EQ(answers.Filters, QStringList{QStringLiteral("Pumpenleistung (*.fpu)")});
    EXPECT_EQ(answers.DefaultSuffix, QStringLiteral("fpu"));
    EXPECT_EQ(answers.AcceptMode, QFileDialog::AcceptSave);
    EXPECT_TRUE(answers.ConfirmsOverwrite);
    EXPECT_TRUE(answers.Resizable);
    EXPECT_EQ(answers.Directory, QDir(folder.path()).absolutePath());
}

TEST_F(AppIntfFileSaveTest, ANewCalculationProposesItsIdentifierAsAValidFileName) {
    pump.document.Identifier()->SetText(QStringLiteral("PV:1/a"));
    answers.Chosen = InFolder(QStringLiteral("PV_1_a"));
    EXPECT_EQ(save.GetFileName(parameters), InFolder(QStringLiteral("PV_1_a.fpu")));
    EXPECT_EQ(answers.SaveDialogs, 1);
    EXPECT_EQ(answers.Proposed, QStringLiteral("PV_1_a"));

    // A name with another extension gets this one as well.
    parameters.FileName.clear();
    answers.Chosen = InFolder(QStringLiteral("PV.v2"));
    EXPECT_EQ(save.GetFileName(parameters), InFolder(QStringLiteral("PV.v2.fpu")));

    // Cancelled: nothing chosen.
    parameters.FileName.clear();
    answers.Chosen.clear();
    EXPECT_TRUE(save.GetFileName(parameters).isEmpty());
    EXPECT_FALSE(parameters.Successful);
    EXPECT_TRUE(parameters.FileName.isEmpty());
}

TEST_F(AppIntfFileSaveTest, SavingUnderANewNameShowsTheSaveDialogWithoutTheQuestion) {
    StoredAs("Old");
    parameters.WantDialog = true;
    parameters.WantConfirmDlg = true;
    answers.Chosen = InFolder(QStringLiteral("Other.fpu"));
    EXPECT_EQ(save.GetFileName(parameters), InFolder(QStringLiteral("Other.fpu")));
    EXPECT_EQ(answers.NameQuestions, 0);
    EXPECT_EQ(answers.Proposed, QStringLiteral("Old"));
}

TEST_F(AppIntfFileSaveTest, SilentAndAutomationSavesShowNoDialog) {
    for (const bool silent : {true, false}) {
        SCOPED_TRACE(silent ? "Silent" : "IsCOM");
        parameters.Silent = silent;
        parameters.IsCOM = !silent;
        parameters.WantConfirmDlg = true;
        answers.NameAnswer = dfKeepIdentifier;
        answers.Chosen = InFolder(QStringLiteral("Chosen"));

        // A differing name stays as it is, and the next save would ask again.
        StoredAs("Old");
        EXPECT_EQ(save.GetFileName(parameters), InFolder(QStringLiteral("Old.fpu")));
        EXPECT_TRUE(parameters.Successful);
        EXPECT_FALSE(pump.document.GetIgnoreDifferentNames());
        EXPECT_EQ(Identifier(), QStringLiteral("New"));

        // Where the save dialog would have to choose, nothing is chosen.
        parameters.ReadOnly = true;
        EXPECT_TRUE(save.GetFileName(parameters).isEmpty());
        EXPECT_FALSE(parameters.Successful);
        parameters.ReadOnly = false;
        parameters.FileName.clear();
        EXPECT_TRUE(save.GetFileName(parameters).isEmpty());
        EXPECT_FALSE(parameters.Successful);
        EXPECT_EQ(answers.NameQuestions + answers.SaveDialogs, 0);
    }
}

TEST_F(AppIntfFileSaveTest, WithoutAScreenNoDialogBlocks) {
    ASSERT_FALSE(YRKComCtrls::CanShowBox());
    const TDialogHook answering = SetDialogHook({});
    parameters.WantConfirmDlg = true;
    StoredAs("Old");
    EXPECT_EQ(save.GetFileName(parameters), InFolder(QStringLiteral("Old.fpu")));
    parameters.ReadOnly = true;
    EXPECT_TRUE(save.GetFileName(parameters).isEmpty());
    EXPECT_FALSE(parameters.Successful);
    SetDialogHook(answering);
}
