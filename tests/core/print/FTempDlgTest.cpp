// The template dialog base: the caption with the changed and read-only
// marks, the save question and what Cancel keeps, the overwrite mode handed
// to the derived window, the selection window it opens, and the report of an
// operation a derived window does not supply.
#include "core/print/FTempDlg.h"

#include "base/forms/YRKComCtrls.h"
#include "core/print/FSelectCalcTemp.h"
#include "core/windows/UMainOptions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

// An editor of one-line schemes that records what the base asks of it.
class TTestTempDlg : public TFormTempDlg {
    Q_OBJECT

public:
    explicit TTestTempDlg(const QString& Ext = QStringLiteral("lhd")) {
        SetFileExt(Ext);
        SetTitle(QStringLiteral("Kopf"));
    }
    QByteArray Data;
    QList<TEDlgTriState> Modes;
    int Applied = 0;
    int Inits = 0;

protected:
    void ApplyValues() override { ++Applied; }
    void InitData() override {
        ++Inits;
        Data = "leer";
    }
    void RefreshData() override {}
    bool SaveToFile(const QString& FileName, TEDlgTriState Overwrite) override {
        Modes << Overwrite;
        QFile f(FileName);
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.write(Data);
        return true;
    }
    bool LoadFromFile(const QString& FileName) override {
        QFile f(FileName);
        if (!f.open(QIODevice::ReadOnly)) return false;
        Data = f.readAll();
        return true;
    }
};

// A derived window that supplies nothing.
class TBareTempDlg : public TFormTempDlg {
    Q_OBJECT
};

// Answers the selection window and keeps what it was shown.
struct TChooserAnswer {
    explicit TChooserAnswer(std::function<int(TFormSelectCalcTemp&)> Answer) {
        TFormSelectCalcTemp::SetExecHook([this, Answer](TFormSelectCalcTemp& Chooser) {
            ++Calls;
            SaveMode = Chooser.WantSave();
            Name = Chooser.GetTempName();
            NoDefaultOffered = Chooser.WantSelectNoDefault();
            return Answer(Chooser);
        });
    }
    ~TChooserAnswer() { TFormSelectCalcTemp::SetExecHook({}); }
    int Calls = 0;
    bool SaveMode = false;
    bool NoDefaultOffered = false;
    QString Name;
};

class TempDlg : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        OldPath = UMainOptions::MainOptions()->PublicTemplatePath();
        UMainOptions::MainOptions()->SetPublicTemplatePath(Dir.path() + QStringLiteral("/"));
        // As the program finds them at its start.
        UMainOptions::MainOptions()->PermissionsPublic().Init(Dir.path());
        const QString privateFolder = UMainOptions::MainOptions()->GetPrivateTemplatePath();
        QDir().mkpath(privateFolder);
        UMainOptions::MainOptions()->PermissionsPrivate().Init(privateFolder);
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            return Answer;
        });
    }
    void TearDown() override {
        YRKComCtrls::SetMessageDlgHook({});
        UMainOptions::MainOptions()->SetPublicTemplatePath(OldPath);
    }
    QString Path(const QString& Name) const { return Dir.filePath(Name); }
    void Write(const QString& Name, const QByteArray& Content) const {
        QFile f(Path(Name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Content);
    }
    QByteArray Read(const QString& Name) const {
        QFile f(Path(Name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }

    QTemporaryDir Dir;
    QString OldPath;
    QStringList Messages;
    TModalResult Answer = mrYes;
};

const QString cQuestion = QStringLiteral("Moechten Sie die Aenderungen speichern?");

} // namespace

TEST_F(TempDlg, TheCaptionShowsNameChangesAndReadOnly) {
    Write(QStringLiteral("A.lhd"), "a");
    TTestTempDlg dlg;
    dlg.SetSchemeName(QStringLiteral("A"));
    EXPECT_EQ(dlg.Data, "a");
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Kopf - A"));
    EXPECT_TRUE(dlg.ActionSave()->isEnabled());
    EXPECT_FALSE(dlg.ApplyButton()->isEnabled());
    dlg.SetFileChanged(true);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Kopf - A *"));
    EXPECT_TRUE(dlg.ApplyButton()->isEnabled());
    // A scheme whose file is not there cannot be saved under its name.
    dlg.SetSchemeName(QStringLiteral("Fehlt"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Kopf - Fehlt [nur lesen]"));
    EXPECT_TRUE(dlg.FileReadOnly());
    EXPECT_FALSE(dlg.ActionSave()->isEnabled());
    // Until it is saved under a name.
    TChooserAnswer answer([](TFormSelectCalcTemp& Chooser) {
        Chooser.SetIsPrivate(false);
        Chooser.EditFileName()->setText(QStringLiteral("Neu"));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(dlg.ActionSaveAsExecute());
    EXPECT_EQ(answer.Name, QStringLiteral("Neues Schema"));
    EXPECT_EQ(Read(QStringLiteral("Neu.lhd")), "a");
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Kopf - Neu"));
    EXPECT_TRUE(dlg.ActionSave()->isEnabled());
}

TEST_F(TempDlg, OkAfterAChangeAsksToSaveAndCancelKeepsEverything) {
    Write(QStringLiteral("A.lhd"), "a");
    Write(QStringLiteral("B.lhd"), "b");
    TTestTempDlg dlg;
    dlg.SetSchemeName(QStringLiteral("A"));
    dlg.Data = "edited";
    dlg.SetFileChanged(true);
    TChooserAnswer answer([](TFormSelectCalcTemp& Chooser) {
        Chooser.SelectTemplate(QStringLiteral("B"), false);
        return int(QDialog::Accepted);
    });
    Answer = mrCancel;
    dlg.OkButton()->click();
    EXPECT_EQ(Messages, QStringList{cQuestion});
    EXPECT_NE(dlg.result(), int(QDialog::Accepted)) << "the window stays open";
    EXPECT_EQ(dlg.Applied, 0);
    dlg.ActionOpen()->trigger();
    EXPECT_EQ(answer.Calls, 0);
    EXPECT_EQ(dlg.SchemeName(), QStringLiteral("A")) << "the old scheme stays";
    dlg.ActionNew()->trigger();
    EXPECT_EQ(dlg.Inits, 0);
    EXPECT_EQ(dlg.Data, "edited") << "the edits stay";
    EXPECT_TRUE(dlg.FileChanged());

    // No: the scheme is read again, and the window closes.
    Answer = mrNo;
    dlg.OkButton()->click();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(dlg.Applied, 1);
    EXPECT_EQ(dlg.Data, "a");
    EXPECT_EQ(Read(QStringLiteral("A.lhd")), "a");
}

TEST_F(TempDlg, YesOnAReadOnlySchemeOffersTheSaveDialogUnderANewName) {
    TTestTempDlg dlg;
    dlg.SetSchemeName(QStringLiteral("Fehlt"));
    dlg.Data = "edited";
    dlg.SetFileChanged(true);
    TChooserAnswer answer([](TFormSelectCalcTemp&) { return int(QDialog::Rejected); });
    Answer = mrYes;
    dlg.OkButton()->click();
    EXPECT_EQ(answer.Calls, 1);
    EXPECT_TRUE(answer.SaveMode);
    EXPECT_EQ(answer.Name, QStringLiteral("Neues Schema"));
    EXPECT_NE(dlg.result(), int(QDialog::Accepted)) << "the save was cancelled";
    EXPECT_TRUE(dlg.FileChanged());
}

TEST_F(TempDlg, TheOverwriteModeTellsAnotherFileFromTheEditedOne) {
    Write(QStringLiteral("A.lhd"), "a");
    TTestTempDlg dlg;
    dlg.SetSchemeName(QStringLiteral("A"));
    ASSERT_TRUE(dlg.SaveScheme(QStringLiteral("A"), false, false));
    ASSERT_TRUE(dlg.SaveScheme(QStringLiteral("B"), false, false));
    EXPECT_EQ(dlg.SchemeName(), QStringLiteral("B"));
    ASSERT_TRUE(dlg.ActionSaveExecute());
    const QString privateB =
        UMainOptions::MainOptions()->TempPath(true) + QStringLiteral("B.lhd");
    const bool privateExisted = QFile::exists(privateB);
    ASSERT_TRUE(dlg.SaveScheme(QStringLiteral("B"), true, false));
    EXPECT_EQ(dlg.Modes, (QList<TEDlgTriState>{dtYes, dtDlg, dtYes, dtDlg}));
    EXPECT_TRUE(dlg.IsPrivate());
    if (!privateExisted) QFile::remove(privateB);
    // In add mode no name is taken over.
    TTestTempDlg add;
    add.SetAddMode(true);
    EXPECT_FALSE(add.FileReadOnly());
    ASSERT_TRUE(add.SaveScheme(QStringLiteral("C"), false, false));
    EXPECT_TRUE(add.SchemeName().isEmpty());
    EXPECT_EQ(Read(QStringLiteral("C.lhd")), "");
}

TEST_F(TempDlg, TheOpenDialogOffersToRemoveTheDefaultOnlyWhereAKindMayHaveNone) {
    struct TCase {
        const char* Ext;
        bool NoDefault;
    };
    for (const TCase c : {TCase{"unt", false}, TCase{"sgn", false}, TCase{"lhd", true},
                          TCase{"lft", true}, TCase{"adt", true}}) {
        TTestTempDlg dlg(QString::fromLatin1(c.Ext));
        TChooserAnswer answer([](TFormSelectCalcTemp&) { return int(QDialog::Rejected); });
        EXPECT_FALSE(dlg.ActionOpenExecute());
        EXPECT_EQ(answer.Calls, 1);
        EXPECT_FALSE(answer.SaveMode);
        EXPECT_EQ(answer.NoDefaultOffered, c.NoDefault) << c.Ext;
    }
}

TEST_F(TempDlg, AnOperationTheDerivedWindowLacksIsReported) {
    Write(QStringLiteral("A.lhd"), "a");
    TBareTempDlg dlg;
    dlg.SetFileExt(QStringLiteral("lhd"));
    dlg.SetSchemeName(QStringLiteral("A"));
    EXPECT_TRUE(Messages.contains(
        QStringLiteral("Please do override procedure LoadFromFile in Class TBareTempDlg")))
        << Messages.join('|').toStdString();
    Messages.clear();
    EXPECT_FALSE(dlg.SaveScheme(QStringLiteral("A"), false, false));
    EXPECT_EQ(Messages, QStringList{"Please do override procedure SaveToFile in Class TBareTempDlg"});
}

TEST_F(TempDlg, TheSchemeBarShowsInsideTheWindow) {
    TTestTempDlg dlg;
    dlg.show();
    EXPECT_EQ(dlg.Bar()->window(), &dlg);
    EXPECT_TRUE(dlg.Bar()->isVisible());
    dlg.hide();
}

#include "FTempDlgTest.moc"
