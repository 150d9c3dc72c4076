// The database folder dialog "Datenbankordner" and the folder changer with
// its dialog: the folder lists, reset and "Standard", Cancel and OK with the
// hand-over and the reload, and copying, moving and leaving the files of a
// changed folder; on a real X display both dialogs shown whole.
#include "core/database/FEditDBPathes.h"
#include "core/database/FFolderChanger.h"
#include "core/database/UFolderChanger.h"
#include "core/windows/UMainOptions.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Dialogs.h"
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <functional>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FolderDialogsTest {

namespace {

// Message boxes answered by the test, their texts kept.
class AnsweredBoxes {
public:
    explicit AnsweredBoxes(std::function<TModalResult(const QString&)> Answer) {
        YRKComCtrls::SetMessageDlgHook([this, Answer](YRKComCtrls::TMessageDlgContent& Content) {
            Texts << Content.Text;
            return Answer(Content.Text);
        });
    }
    explicit AnsweredBoxes(TModalResult Answer = mrOk)
        : AnsweredBoxes([Answer](const QString&) { return Answer; }) {}
    ~AnsweredBoxes() { YRKComCtrls::SetMessageDlgHook({}); }
    QStringList Texts;
};

void Touch(const QString& FileName, const QByteArray& Content = "x") {
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    QFile file(FileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Content);
}

QByteArray Read(const QString& FileName) {
    QFile file(FileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

QStringList Items(const QComboBox* Combo) {
    QStringList items;
    for (int i = 0; i < Combo->count(); ++i)
        items << Combo->itemText(i);
    return items;
}

// The rows' options in the order of the form.
const char* const cRowOptions[] = {"PropertiesDBPath",   "MaterialsDBPath",   "SafetyValvesDBPath",
                                   "ControlValvesDBPath", "PumpMotorDBPath",   "FlowMeterDBPath",
                                   "ZetaValuesDBPath",   "RuptureDiscDBPath", "AVValvesDBPath",
                                   "AVActuatorsDBPath",  "AVEActuatorsDBPath"};

// Options of the test's own: every database its own folder unless set.
TMainOptions* Options(TMainOptions& O) {
    O.SetUseDefaultDBPath(false);
    O.SetDefaultDBPath(QStringLiteral("/srv/std/"));
    O.SetPublicTemplatePath(QStringLiteral("/srv/vorlagen/"));
    return &O;
}

TEST(EditDBPathes, EveryFolderIsListedOnceInOrderAndEachRowSelectsItsOwn) {
    TMainOptions options;
    Options(options);
    options.SetControlValvesDBPath(QStringLiteral("/srv/cv/"));
    options.SetPropertiesDBPath(QStringLiteral("/srv/stoffe/"));
    options.SetMaterialsDBPath(QStringLiteral("/srv/cv/"));
    options.SetAVEActuatorsDBPath(QStringLiteral("/srv/ea/"));
    TFormEditDBPathes form;
    form.InitOptions(&options);
    const QStringList expected{"/srv/std/", "/srv/stoffe/", "/srv/cv/", "/srv/ea/", "/srv/vorlagen/"};
    for (int i = 0; i < TFormEditDBPathes::cRowCount; ++i) {
        EXPECT_EQ(Items(form.Rows[i].Folder), expected) << cRowOptions[i];
        EXPECT_EQ(form.Rows[i].Folder->currentText(), options.property(cRowOptions[i]).toString())
            << cRowOptions[i];
        EXPECT_EQ(form.Rows[i].Folder->toolTip(), form.Rows[i].Folder->currentText());
        // The open buttons show only their icons.
        EXPECT_TRUE(form.Rows[i].Open->text().isEmpty());
    }
    EXPECT_EQ(form.Rows[0].Label->text(), QStringLiteral("Stoffdatenbank"));
    EXPECT_EQ(form.Rows[8].Label->text(), QStringLiteral("Ventildatenbank fuer automatisierte Armaturen"));
    EXPECT_EQ(form.Rows[3].Open->toolTip(), QStringLiteral("Stellventildatenbank oeffnen"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Datenbankordner"));
}

TEST(EditDBPathes, ResetStandardTypingAndAnEmptyText) {
    TMainOptions options;
    Options(options);
    options.SetFlowMeterDBPath(QStringLiteral("/srv/fm/"));
    TFormEditDBPathes form;
    form.InitOptions(&options);
    TMainOptions* copy = form.Options();
    const QString defaultFolder = TMainOptions::GetDefaultDefaultDBPath(true);

    form.ResetRow(5);
    EXPECT_EQ(copy->FlowMeterDBPath(), defaultFolder);
    EXPECT_TRUE(Items(form.Rows[0].Folder).contains(defaultFolder));

    // Typed and left: the text becomes the folder; typed empty: the reset.
    QComboBox* combo = form.Rows[6].Folder;
    combo->setEditText(QStringLiteral("/srv/zeta/"));
    emit combo->lineEdit()->textEdited(combo->currentText());
    form.RunPendingExit();
    EXPECT_EQ(copy->ZetaValuesDBPath(), QStringLiteral("/srv/zeta/"));
    EXPECT_TRUE(Items(form.Rows[0].Folder).contains(QStringLiteral("/srv/zeta/")));
    combo->setEditText(QString());
    emit combo->lineEdit()->textEdited(QString());
    form.RunPendingExit();
    EXPECT_EQ(copy->ZetaValuesDBPath(), defaultFolder);

    // "Standard": every database folder empty, so each follows the default
    // folder, and the public templates their own default.
    form.SetStandard();
    copy->SetDefaultDBPath(QStringLiteral("/srv/anders/"));
    for (const char* option : cRowOptions)
        EXPECT_EQ(copy->property(option).toString(), QStringLiteral("/srv/anders/")) << option;
    TMainOptions fresh;
    EXPECT_EQ(copy->PublicTemplatePath(), fresh.PublicTemplatePath());
    // The global options are not touched before OK.
    EXPECT_NE(UMainOptions::MainOptions()->DefaultDBPath(), QStringLiteral("/srv/anders/"));
}

// The global options kept and put back, the reload of all databases and the
// folder changer replaced for a test of the dialog's OK and Cancel.
class EditDBPathesClosing : public ::testing::Test {
protected:
    void SetUp() override {
        fSaved.Assign(Global());
        fSavedFaulty = Global()->FaultyDBPaths();
        fSavedDefault = Global()->DefaultDBPaths();
        UFolderChanger::SetCopyFilesHook([this](TFolderChanger& Changer, TFolderChangerResult& Result) {
            Changes.push_back(Changer.DataFolder);
            Result.ModalResult = ChangerAnswer;
        });
        UFolderChanger::SetLoadAllDatabasesCall([this] {
            ++Reloads;
            if (FallBack) Global()->DefaultDBPaths().Include(fPropertiesDB);
            return ReloadResult;
        });
    }
    void TearDown() override {
        UFolderChanger::SetCopyFilesHook({});
        UFolderChanger::SetLoadAllDatabasesCall({});
        Global()->Assign(&fSaved);
        Global()->FaultyDBPaths() = fSavedFaulty;
        Global()->DefaultDBPaths() = fSavedDefault;
        Global()->SaveToReg();
    }
    static TMainOptions* Global() { return UMainOptions::MainOptions(); }

    // A dialog on a copy of the global options with one folder changed.
    void Open(TFormEditDBPathes& Form) {
        TMainOptions copy;
        copy.Assign(Global());
        copy.SetUseDefaultDBPath(false);
        copy.SetMaterialsDBPath(fDir.filePath(QStringLiteral("werkstoffe/")));
        Form.InitOptions(&copy);
        Form.setResult(42);
    }

    QTemporaryDir fDir;
    TMainOptions fSaved;
    TDataFolders fSavedFaulty;
    TDataFolders fSavedDefault;
    std::vector<TEDataFolder> Changes;
    int ChangerAnswer = mrOk;
    int Reloads = 0;
    bool ReloadResult = true;
    bool FallBack = false;
};

TEST_F(EditDBPathesClosing, CancelWithFaultyFoldersAsksFirstAndCopiesNothingBack) {
    const QString before = Global()->MaterialsDBPath();
    Global()->FaultyDBPaths().Include(fSafetyValvesDB);
    TFormEditDBPathes form;
    Open(form);
    // The faulty database's label is red.
    EXPECT_EQ(form.Rows[2].Label->palette().color(QPalette::WindowText), QColor(Qt::red));
    {
        AnsweredBoxes boxes(mrCancel);
        form.reject();
        EXPECT_EQ(form.result(), 42) << "closed without OK";
        EXPECT_EQ(boxes.Texts, QStringList(QStringLiteral(
                                   "Fehlerhafte Datenbankpfade!\nFLUVON funktioniert moeglicherweise nicht korrekt!")));
    }
    {
        AnsweredBoxes boxes(mrOk);
        form.reject();
        EXPECT_EQ(form.result(), int(QDialog::Rejected));
    }
    EXPECT_EQ(Global()->MaterialsDBPath(), before);
    EXPECT_TRUE(Changes.empty());
    EXPECT_EQ(Reloads, 0);
    // Without faulty folders Cancel asks nothing.
    Global()->FaultyDBPaths() = TDataFolders();
    TFormEditDBPathes quiet;
    Open(quiet);
    AnsweredBoxes boxes;
    quiet.reject();
    EXPECT_EQ(quiet.result(), int(QDialog::Rejected));
    EXPECT_TRUE(boxes.Texts.isEmpty());
}

TEST_F(EditDBPathesClosing, OkHandsTheFoldersOverReloadsAndAsksAboutDefaultFolders) {
    if (!Global()->IsMainObject()) GTEST_SKIP() << "the global options hand no folders over";
    const QString target = fDir.filePath(QStringLiteral("werkstoffe/"));
    {
        // A cancelled hand-over keeps the dialog open and reloads nothing.
        ChangerAnswer = mrCancel;
        TFormEditDBPathes form;
        Open(form);
        AnsweredBoxes boxes;
        form.accept();
        EXPECT_EQ(form.result(), 42);
        EXPECT_EQ(Changes, std::vector<TEDataFolder>{fMaterialsDB});
        EXPECT_EQ(Reloads, 0);
        EXPECT_FALSE(Global()->WantDialogs());
        EXPECT_FALSE(Global()->SaveDBPaths());
    }
    Changes.clear();
    ChangerAnswer = mrOk;
    {
        // A failed reload keeps it open too.
        ReloadResult = false;
        TFormEditDBPathes form;
        Open(form);
        form.accept();
        EXPECT_EQ(form.result(), 42);
        EXPECT_EQ(Reloads, 1);
        EXPECT_EQ(Global()->MaterialsDBPath(), target);
    }
    ReloadResult = true;
    FallBack = true;
    {
        // A database read from its default folder: the question, No keeps it open.
        TFormEditDBPathes form;
        Open(form);
        AnsweredBoxes no(mrNo);
        form.accept();
        EXPECT_EQ(form.result(), 42);
        EXPECT_EQ(no.Texts, QStringList(QStringLiteral("Standardpfade uebernehmen?")));
        EXPECT_EQ(form.Rows[0].Label->palette().color(QPalette::WindowText), QColor(Qt::blue));
        AnsweredBoxes yes(mrYes);
        form.accept();
        EXPECT_EQ(form.result(), int(QDialog::Accepted));
        EXPECT_TRUE(Global()->DefaultDBPaths().IsEmpty());
    }
}

// Source and destination folders of the test's own, the dialog answered by
// the test.
class FolderChanger : public ::testing::Test {
protected:
    void SetUp() override {
        fSource = fDir.filePath(QStringLiteral("alt/"));
        fDest = fDir.filePath(QStringLiteral("neu/"));
        Touch(fSource + QStringLiteral("A.CDS"), "alt A");
        Touch(fSource + QStringLiteral("B.CDS"), "alt B");
        Touch(fSource + QStringLiteral("Sub/C.CDS"), "alt C");
        fChanger.SourceFolder = fSource;
        fChanger.DestFolder = fDest;
        fChanger.WantDialogs = true;
        fChanger.DataFolder = fPropertiesDB;
        fChanger.LoadDatabase = [this](QString& Path) {
            Reloaded << Path;
            return ReloadResult;
        };
        UFolderChanger::SetShowDialogHook([this](TFormFolderChanger& Dialog) {
            ++Dialogs;
            return OnDialog ? OnDialog(Dialog) : int(QDialog::Rejected);
        });
    }
    void TearDown() override { UFolderChanger::SetShowDialogHook({}); }
    int Change() {
        TFolderChangerResult result;
        fChanger.CopyFiles(result);
        return result.ModalResult;
    }

    QTemporaryDir fDir;
    QString fSource;
    QString fDest;
    TFolderChanger fChanger;
    std::function<int(TFormFolderChanger&)> OnDialog;
    int Dialogs = 0;
    QStringList Reloaded;
    bool ReloadResult = true;
};

TEST_F(FolderChanger, ANewEmptyFolderOffersCopyAndMoveButNotLeaveAndCopyKeepsTheOld) {
    OnDialog = [](TFormFolderChanger& D) {
        EXPECT_FALSE(D.ButtonCopy->isHidden());
        EXPECT_FALSE(D.ButtonMove->isHidden());
        EXPECT_TRUE(D.ButtonMove->isEnabled());
        EXPECT_TRUE(D.ButtonLeave->isHidden());
        EXPECT_TRUE(D.CheckBoxOverwrite->isHidden());
        D.ButtonCopy->click();
        return D.result();
    };
    EXPECT_EQ(Change(), mrOk);
    EXPECT_EQ(Dialogs, 1);
    EXPECT_EQ(Read(fDest + QStringLiteral("A.CDS")), "alt A");
    EXPECT_EQ(Read(fDest + QStringLiteral("Sub/C.CDS")), "alt C");
    EXPECT_EQ(Read(fSource + QStringLiteral("A.CDS")), "alt A");
    EXPECT_EQ(Reloaded, QStringList(fDest));
}

TEST_F(FolderChanger, AnExistingFolderOffersLeaveAndTheOverwriteBoxAndMoveKeepsWhatItCannotCopy) {
    // B.CDS cannot be written in the new folder: a folder holds its name.
    ASSERT_TRUE(QDir().mkpath(fDest + QStringLiteral("B.CDS")));
    OnDialog = [](TFormFolderChanger& D) {
        EXPECT_FALSE(D.ButtonLeave->isHidden());
        EXPECT_FALSE(D.CheckBoxOverwrite->isHidden());
        D.CheckBoxOverwrite->setChecked(true);
        D.ButtonMove->click();
        return D.result();
    };
    AnsweredBoxes boxes;
    EXPECT_EQ(Change(), mrOk);
    EXPECT_TRUE(fChanger.WantOverwrite);
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(u'|').toStdString();
    EXPECT_EQ(Read(fDest + QStringLiteral("A.CDS")), "alt A");
    EXPECT_FALSE(QFile::exists(fSource + QStringLiteral("A.CDS")));
    EXPECT_EQ(Read(fDest + QStringLiteral("Sub/C.CDS")), "alt C");
    EXPECT_FALSE(QFileInfo::exists(fSource + QStringLiteral("Sub")));
    // The file that could not be copied stays where it was.
    EXPECT_EQ(Read(fSource + QStringLiteral("B.CDS")), "alt B");
}

TEST_F(FolderChanger, CopyWithoutOverwritingAsksBeforeReplacingAFileAndLeaveMovesNothing) {
    Touch(fDest + QStringLiteral("A.CDS"), "neu A");
    // "Nein" for the first question, "Ja" afterwards.
    int asked = 0;
    AnsweredBoxes boxes([&](const QString&) { return ++asked == 1 ? mrNo : mrYes; });
    OnDialog = [](TFormFolderChanger& D) {
        D.ButtonCopy->click();
        return D.result();
    };
    EXPECT_EQ(Change(), mrOk);
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].contains(QStringLiteral("\"A.CDS\""))) << boxes.Texts[0].toStdString();
    EXPECT_EQ(Read(fDest + QStringLiteral("A.CDS")), "neu A");
    EXPECT_EQ(Read(fDest + QStringLiteral("B.CDS")), "alt B");
    EXPECT_EQ(Change(), mrOk);
    EXPECT_EQ(Read(fDest + QStringLiteral("A.CDS")), "alt A");

    QFile::remove(fDest + QStringLiteral("B.CDS"));
    OnDialog = [](TFormFolderChanger& D) {
        D.ButtonLeave->click();
        return D.result();
    };
    EXPECT_EQ(Change(), mrOk);
    EXPECT_FALSE(QFile::exists(fDest + QStringLiteral("B.CDS")));
    EXPECT_EQ(Read(fSource + QStringLiteral("B.CDS")), "alt B");
}

TEST_F(FolderChanger, AMissingOldFolderNeedsNoDialogAndAFolderWithoutAccessIsRefused) {
    fChanger.SourceFolder = fDir.filePath(QStringLiteral("gibtsnicht/"));
    EXPECT_EQ(Change(), mrOk);
    EXPECT_EQ(Dialogs, 0);
    EXPECT_TRUE(QFileInfo(fDest).isDir());

    // A file where the new folder should be: it cannot be made, whoever runs the test.
    Touch(fDir.filePath(QStringLiteral("datei")));
    fChanger.DestFolder = fDir.filePath(QStringLiteral("datei/neu/"));
    {
        AnsweredBoxes boxes;
        EXPECT_EQ(Change(), mrCancel);
        EXPECT_EQ(boxes.Texts, QStringList(QStringLiteral("Zugriff auf den gewaehlten Ordner nicht moeglich!")));
    }
    fChanger.SourceFolder = fSource;
    {
        AnsweredBoxes boxes;
        EXPECT_EQ(Change(), mrCancel);
        EXPECT_EQ(Dialogs, 0);
        EXPECT_EQ(boxes.Texts, QStringList(QStringLiteral("Kopieren oder Verschieben der Daten nicht moeglich!")));
    }
    fChanger.WantErrorMessages = false;
    AnsweredBoxes silent;
    EXPECT_EQ(Change(), mrCancel);
    EXPECT_TRUE(silent.Texts.isEmpty());
}

TEST_F(FolderChanger, AFailedReloadWarnsAndKeepsTheDialogOpen) {
    ReloadResult = false;
    bool stayedOpen = false;
    OnDialog = [&](TFormFolderChanger& D) {
        D.setResult(42);
        D.ButtonCopy->click();
        stayedOpen = D.result() == 42;
        return int(QDialog::Rejected);
    };
    AnsweredBoxes boxes;
    EXPECT_EQ(Change(), mrCancel);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(boxes.Texts, QStringList(QStringLiteral("Mediendatenbank nicht gefunden in\r\n") + fDest));
}

TEST_F(FolderChanger, TheDialogNamesTheFolderAndLinksBothFolders) {
    struct TCase {
        TEDataFolder Folder;
        QString Caption;
        QString Title;
        QString Type;
    };
    const TCase cases[] = {
        {fPropertiesDB, "Datenkbankordner", "Pfad fuer Mediendatenbank aendern", "Datenbanken"},
        {fAVActuatorsDB, "Datenkbankordner",
         "Pfad fuer Antriebsdatenbank fuer automatisierte Armaturen aendern", "Datenbanken"},
        {fPublicTemplates, "Programmoptionen", "Pfad fuer Oeffentlichen Vorlagen und Schemata aendern",
         "Vorlagen"},
        {fInfoImages, "Programmoptionen", "Pfad fuer Abbildungen der Berechnungsinformationen aendern",
         "Abbildungen"},
    };
    TFolderChanger changer;
    changer.SourceFolder = QStringLiteral("/srv/daten/alt<1>/");
    changer.DestFolder = QStringLiteral("/srv/neu/");
    for (const TCase& c : cases) {
        changer.DataFolder = c.Folder;
        TFormFolderChanger dialog;
        dialog.SetFolderChanger(&changer);
        EXPECT_EQ(dialog.windowTitle(), c.Caption);
        EXPECT_EQ(dialog.LabelTitle->text(), c.Title);
        EXPECT_EQ(changer.FolderType, c.Type);
        EXPECT_EQ(dialog.LabelDescription->text(),
                  QStringLiteral("Der Ablageordner fuer ") + c.Type +
                      QStringLiteral(" wurde geaendert.<br>Dateien von <a href=\"source\">alt&lt;1&gt;</a> "
                                     "nach <a href=\"dest\">neu</a> kopieren oder verschieben?"));
    }
    EXPECT_EQ(changer.DataFolderName, QStringLiteral("Abbildungen der Berechnungsinformationen"));
    TFormFolderChanger dialog;
    dialog.SetWantMoveOption(false);
    EXPECT_FALSE(dialog.ButtonMove->isEnabled());
}

void UseTestFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(9);
    QApplication::setFont(font);
}

void ShowAndWait(QWidget& Window) {
    Window.show();
    Window.activateWindow();
    ASSERT_TRUE(TestWait::Exposed(&Window));
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return Window.isActiveWindow(); }));
}

void SavePicture(QWidget& Window, const QString& Name) {
    const QImage picture = Window.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QDir(XvfbDisplay::ArtefactFolder()).filePath(Name)));
}

TEST(FolderDialogsOnScreen, BothDialogsShowTheirTextsWholeAndTypingReachesAFolder) {
    FLUVON_RUN_ON_X_DISPLAY();
    UseTestFont();
    TMainOptions options;
    Options(options);
    options.SetAVEActuatorsDBPath(QStringLiteral("/srv/fluvon/datenbanken/elektrische-antriebe/"));
    TFormEditDBPathes form;
    form.InitOptions(&options);
    ShowAndWait(form);
    for (const TFormEditDBPathes::TRow& row : form.Rows) {
        const QFontMetrics fm(row.Label->font());
        EXPECT_GE(row.Label->contentsRect().width(), fm.horizontalAdvance(row.Label->text()))
            << row.Label->text().toStdString();
        EXPECT_EQ(WindowOnScreenChecks::ClippedBy(row.Label, &form), QString());
        EXPECT_EQ(WindowOnScreenChecks::ClippedBy(row.Folder, &form), QString());
        // The label stands on the combo box's line, left of it.
        EXPECT_LT(row.Label->geometry().right(), row.Folder->geometry().left());
        EXPECT_LT(std::abs(row.Label->geometry().center().y() - row.Folder->geometry().center().y()), 4);
        EXPECT_GE(row.Folder->width(), QFontMetrics(row.Folder->font()).horizontalAdvance(row.Folder->currentText()) + 24)
            << row.Folder->currentText().toStdString();
    }
    SavePicture(form, QStringLiteral("FEditDBPathes.png"));
    QComboBox* combo = form.Rows[3].Folder;
    combo->setFocus();
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return combo->hasFocus(); }));
    combo->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("/tmp/cv/"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("/tmp/cv/"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(form.Options()->ControlValvesDBPath(), QStringLiteral("/tmp/cv/"));
    form.hide();

    TFolderChanger changer;
    changer.SourceFolder = QStringLiteral("/srv/fluvon/daten/");
    changer.DestFolder = QStringLiteral("/home/benutzer/fluvon/neue-daten/");
    changer.DataFolder = fAVEActuatorsDB;
    TFormFolderChanger dialog;
    dialog.SetTargetExists(true);
    dialog.SetFolderChanger(&changer);
    ShowAndWait(dialog);
    for (QLabel* label : {dialog.LabelTitle, dialog.LabelDescription}) {
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        EXPECT_EQ(WindowOnScreenChecks::ClippedBy(label, &dialog), QString());
    }
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             dialog.ButtonCopy, dialog.ButtonMove, dialog.ButtonLeave, dialog.CheckBoxOverwrite}) {
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        EXPECT_EQ(WindowOnScreenChecks::ClippedBy(button, &dialog), QString());
    }
    SavePicture(dialog, QStringLiteral("FFolderChanger.png"));
}

} // namespace

} // namespace FolderDialogsTest
