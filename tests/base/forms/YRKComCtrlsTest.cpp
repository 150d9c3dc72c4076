/*
 * Tests the dictionary that translates German source texts through a tab-separated language file,
 * and the message boxes that take captions, texts and buttons from it. The dictionary tests write
 * a small file into a temporary folder, open it and choose a language by index; some redirect the
 * default database folder to check where the file is looked for. Most message box tests use the
 * process-wide dictionary and a hook that records a box's content and answers like a user. The
 * tests share one process, so hook, mode, translator and stored folder have to be put back
 * afterwards.
 */
#include "base/forms/YRKComCtrls.h"

#include "base/declarations/UCommandLineParam.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"

#include <QApplication>
#include <QWidget>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace YRKComCtrlsTest {

using namespace YRKComCtrls;

namespace {

// The assertion can stand here because the function returns void; a failure leaves this helper and
// the calling test runs on. The file is closed when f goes out of scope, before the caller opens
// it.
void WriteFile(const QString& FileName, const QByteArray& Content) {
    QFile f(FileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Content);
}

// German texts with English and French translations; German is listed first.
const QByteArray cSample = "FLUVON-MLD\t1\n"
                           "# test dictionary\n"
                           "LANG\tde\tGerman\tDeutsch\n"
                           "LANG\ten\tEnglish\tEnglish\n"
                           "LANG\tfr\tFrench\tFran\xC3\xA7"
                           "ais\n"
                           "\n"
                           "TEXT\tWarnung\t\tWarning\tAvertissement\n"
                           "TEXT\tFehler\t\tError\r\n"
                           "TEXT\tBestaetigung\t\tConfirmation\tConfirmation\n"
                           "TEXT\tSchlie\xC3\x9F"
                           "en\t\tClose\tFermer\n"
                           "TEXT\tZeile 1\\rZeile 2\t\tLine 1\\rLine 2\n"
                           "TEXT\tTab\\tund\\\\Strich\t\tTab\\tand\\\\bar\n"
                           "TEXT\tAchtung & Vorsicht\t\tAttention & care\n"
                           "TEXT\t&Ja\t\t&Yes\t&Oui\n"
                           "TEXT\t&Nein\t\t&No\t&Non\n"
                           "TEXT\tAbbrechen\t\tCancel\tAnnuler\n"
                           "TEXT\tNicht mehr fragen\t\tDo not ask again\n"
                           "TEXT\tMeine Frage\t\tMy question\n";

class YRKDictionaryTest : public ::testing::Test {
protected:
    QString File(const QString& Name) const { return fDir.filePath(Name); }
    // Writes the sample afresh on each call and returns its full path. Its languages are 0 de, 1
    // en and 2 fr, and the tests below choose them by these numbers.
    QString Sample() {
        const QString name = File(QStringLiteral("sample.mld"));
        WriteFile(name, cSample);
        return name;
    }
    QTemporaryDir fDir;
};

} // namespace

TEST_F(YRKDictionaryTest, TranslatesKnownTextsAndLeavesOthersAsWritten) {
    tYRKDictionary d;
    d.SetFileName(Sample());
    d.Open();
    ASSERT_TRUE(d.Active());
    // Opening chooses the first language, here the German source itself.
    EXPECT_EQ(d.Language(), 0);
    EXPECT_EQ(d.Translate(QStringLiteral("Warnung")), QStringLiteral("Warnung"));

    // The lookup ignores case, so EN finds the entry at index 1, while the code is reported as the
    // file writes it.
    d.SetLanguage(d.IndexOfLanguage(QStringLiteral("EN")));
    EXPECT_EQ(d.CurrentLanguageCode(), QStringLiteral("en"));
    const struct {
        QString Source;
        QString English;
    } cases[] = {
        {QStringLiteral("Warnung"), QStringLiteral("Warning")},
        {QStringLiteral("Unbekannter Text"), QStringLiteral("Unbekannter Text")},
        {QStringLiteral("warnung"), QStringLiteral("warnung")},
        {QString::fromUtf8("Schlie\xC3\x9F"
                           "en"),
         QStringLiteral("Close")},
        {QStringLiteral("Zeile 1\rZeile 2"), QStringLiteral("Line 1\rLine 2")},
        {QStringLiteral("Tab\tund\\Strich"), QStringLiteral("Tab\tand\\bar")},
        {QStringLiteral("Fehler"), QStringLiteral("Error")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d.Translate(c.Source), c.English) << c.Source.toStdString();

    QString t;
    EXPECT_TRUE(d.FindTranslation(QStringLiteral("Warnung"), t));
    EXPECT_EQ(t, QStringLiteral("Warning"));
    // Translate hands back the source for an unknown text, so its caller can't tell that from a
    // translation that reads the same; FindTranslation reports the difference in its result.
    EXPECT_FALSE(d.FindTranslation(QStringLiteral("Unbekannter Text"), t));

    // A missing column of a language leaves the text as written.
    d.SetLanguage(2);
    EXPECT_EQ(d.Translate(QStringLiteral("Warnung")), QStringLiteral("Avertissement"));
    // The line for Fehler stops after its English column, so index 2 has nothing to offer.
    EXPECT_EQ(d.Translate(QStringLiteral("Fehler")), QStringLiteral("Fehler"));
    EXPECT_EQ(d.LanguageNativeName(2), QString::fromUtf8("Fran\xC3\xA7"
                                                         "ais"));

    d.SetLanguage(tYRKDictionary::cNoLanguage);
    EXPECT_EQ(d.Translate(QStringLiteral("Warnung")), QStringLiteral("Warnung"));
    EXPECT_TRUE(d.CurrentLanguageCode().isEmpty());
}

TEST_F(YRKDictionaryTest, ListsLanguagesAndRejectsUnknownIndexes) {
    tYRKDictionary d;
    EXPECT_EQ(d.Language(), tYRKDictionary::cNoLanguage);
    EXPECT_THROW(d.SetLanguage(0), EListError);
    d.SetFileName(Sample());
    d.Open();
    ASSERT_EQ(d.LanguageCount(), 3);
    EXPECT_EQ(d.LanguageCode(1), QStringLiteral("en"));
    EXPECT_EQ(d.LanguageName(1), QStringLiteral("English"));
    // Reading outside 0 to 2 gives empty text, while choosing a language out of range throws.
    EXPECT_TRUE(d.LanguageCode(3).isEmpty());
    EXPECT_TRUE(d.LanguageCode(-1).isEmpty());
    EXPECT_EQ(d.IndexOfLanguage(QStringLiteral("Fr")), 2);
    EXPECT_EQ(d.IndexOfLanguage(QStringLiteral("zh")), -1);
    EXPECT_THROW(d.SetLanguage(3), EListError);
    // The -1 that IndexOfLanguage returns for an unknown code is refused here, so it is not the
    // same value as cNoLanguage, which SetLanguage accepts. A failed lookup can't switch the
    // translation off by accident.
    EXPECT_THROW(d.SetLanguage(-1), EListError);
    EXPECT_EQ(d.Language(), 0);

    d.Close();
    EXPECT_FALSE(d.Active());
    EXPECT_EQ(d.Language(), tYRKDictionary::cNoLanguage);
    EXPECT_EQ(d.LanguageCount(), 0);
    EXPECT_EQ(d.Translate(QStringLiteral("Warnung")), QStringLiteral("Warnung"));
    // The file name stays, so the file can be opened again.
    d.Open();
    EXPECT_TRUE(d.Active());
}

TEST_F(YRKDictionaryTest, FileNameInAnotherCaseIsFound) {
    tYRKDictionary d;
    const QString name = Sample();
    // Turns the whole path to upper case and then puts the folder back as it was, so only the file
    // name differs: SAMPLE.MLD for sample.mld. On a case-sensitive file system, plain opening by
    // that name would fail.
    d.SetFileName(name.toUpper().replace(fDir.path().toUpper(), fDir.path()));
    d.Open();
    EXPECT_TRUE(d.Active());
}

TEST_F(YRKDictionaryTest, CorruptFilesFailToOpenAndLeaveNoTranslation) {
    // The rows break the rules of the format one at a time. The signature line with version 1
    // comes first, LANG records stand before TEXT records, codes are unique regardless of case,
    // and a TEXT record has a non-empty source and at most one translation per language. In the
    // row with too many, a single language meets the two translations B and C.
    const struct {
        const char* What;
        QByteArray Content;
    } cases[] = {
        {"empty", ""},
        {"no signature", "LANG\ten\nTEXT\tWarnung\tWarning\n"},
        {"other signature", "SOME-FILE\t1\n"},
        {"newer version", "FLUVON-MLD\t2\nLANG\ten\n"},
        {"version no number", "FLUVON-MLD\tx\n"},
        {"unknown escape", "FLUVON-MLD\t1\nLANG\ten\nTEXT\tA\\qB\tX\n"},
        {"escape at the end", "FLUVON-MLD\t1\nLANG\ten\nTEXT\tA\\\tX\n"},
        {"language after text", "FLUVON-MLD\t1\nLANG\ten\nTEXT\tA\tB\nLANG\tfr\n"},
        {"more translations than languages", "FLUVON-MLD\t1\nLANG\ten\nTEXT\tA\tB\tC\n"},
        {"duplicate language", "FLUVON-MLD\t1\nLANG\ten\nLANG\tEN\n"},
        {"language code with a path", "FLUVON-MLD\t1\nLANG\t../x\n"},
        {"language without code", "FLUVON-MLD\t1\nLANG\n"},
        {"text without source", "FLUVON-MLD\t1\nLANG\ten\nTEXT\t\tB\n"},
        {"unknown record", "FLUVON-MLD\t1\nWORD\tA\n"},
        {"not UTF-8", "FLUVON-MLD\t1\nLANG\ten\nTEXT\tSchlie\xDF"
                      "en\tClose\n"},
    };
    for (const auto& c : cases) {
        const QString name = File(QStringLiteral("corrupt.mld"));
        WriteFile(name, c.Content);
        tYRKDictionary d;
        d.SetFileName(name);
        EXPECT_THROW(d.Open(), EReadError) << c.What;
        EXPECT_FALSE(d.Active()) << c.What;
        EXPECT_EQ(d.Language(), tYRKDictionary::cNoLanguage) << c.What;
    }

    tYRKDictionary d;
    d.SetFileName(File(QStringLiteral("missing.mld")));
    // A missing file is a different error from a broken one: EFOpenError here, EReadError for bad
    // content.
    EXPECT_THROW(d.Open(), EFOpenError);

    // A failed open forgets the file that was open before.
    d.SetFileName(Sample());
    d.Open();
    // Three languages are loaded at this point. The failing Open must drop them, or texts would go
    // on being translated from a file that is no longer the one named.
    d.SetFileName(File(QStringLiteral("missing.mld")));
    EXPECT_THROW(d.Open(), EFOpenError);
    EXPECT_EQ(d.LanguageCount(), 0);
}

TEST_F(YRKDictionaryTest, FileWithByteOrderMarkAndWithoutLanguagesOpens) {
    const QString name = File(QStringLiteral("bom.mld"));
    // The three leading bytes are the UTF-8 byte order mark, which must be skipped for the
    // signature to match. There is no LANG line either, so Open has no first language to choose.
    WriteFile(name, "\xEF\xBB\xBF"
                    "FLUVON-MLD\t1\r\n# nothing yet\r\n");
    tYRKDictionary d;
    d.SetFileName(name);
    d.Open();
    EXPECT_TRUE(d.Active());
    EXPECT_EQ(d.Language(), tYRKDictionary::cNoLanguage);
}

TEST_F(YRKDictionaryTest, LocalizedFileNameAppendsCodeOnlyWhenThatFileExists) {
    const QString help = File(QStringLiteral("help.chm"));
    // help.chm itself is not created, so the plain name comes back below whether or not that file
    // exists.
    WriteFile(help + QStringLiteral(".en"), "x");
    tYRKDictionary d;
    EXPECT_EQ(d.LocalizedFileName(help), help);
    d.SetFileName(Sample());
    d.Open();
    d.SetLanguage(1);
    EXPECT_EQ(d.LocalizedFileName(help), help + QStringLiteral(".en"));
    d.SetLanguage(2);
    EXPECT_EQ(d.LocalizedFileName(help), help);
    const QString other = File(QStringLiteral("other.chm"));
    d.SetLanguage(1);
    EXPECT_EQ(d.LocalizedFileName(other), other);
}

namespace {

// Points the default database folder elsewhere for one test.
class DefaultDBPathScope {
public:
    // The old value is read in the initialiser list, before the body overwrites it. The destructor
    // writes it back, so nested scopes must end in the reverse order of their start, as local
    // variables do.
    explicit DefaultDBPathScope(const QString& Path)
        : fOld(uRegisterOptions::RegReadStr(cSection, cKey, QString())) {
        uRegisterOptions::RegWriteStr(cSection, cKey, Path);
    }
    ~DefaultDBPathScope() { uRegisterOptions::RegWriteStr(cSection, cKey, fOld); }

private:
    static inline const QString cSection = QStringLiteral("MainOptions");
    static inline const QString cKey = QStringLiteral("DefaultDBPath");
    QString fOld;
};

// Tells whether the program folder already holds a dictionary, which the lookup would find and
// which would upset tests that count on none being there. The module path is joined straight to
// the file name, so it must end in a separator.
bool ProgramFolderHasDictionary() {
    return QFile::exists(TCommandLineParameter::GetModulePath() + cFluvonMLD);
}

} // namespace

TEST_F(YRKDictionaryTest, LoadLanguangeFilesPrefersTheDefaultDatabaseFolder) {
    if (ProgramFolderHasDictionary()) GTEST_SKIP() << "program folder holds a dictionary";
    const QString current = Sample();
    tYRKDictionary d;
    d.SetFileName(current);
    d.Open();
    // French is chosen because Open starts at index 0: a language still at 2 later shows that the
    // file was not read again.
    d.SetLanguage(2);

    // Without a file in the database folder the open file stays open as it is.
    QTemporaryDir db;
    {
        DefaultDBPathScope scope(db.path());
        EXPECT_TRUE(d.LoadLanguangeFiles(1));
        EXPECT_EQ(d.FileName(), current);
        EXPECT_TRUE(d.Active());
        EXPECT_EQ(d.Language(), 2);
    }

    // A file there wins over the current one; the folder needs no trailing separator.
    WriteFile(db.filePath(cFluvonMLD), "FLUVON-MLD\t1\nLANG\ten\nTEXT\tWarnung\tWarning (db)\n");
    {
        DefaultDBPathScope scope(db.path());
        EXPECT_TRUE(d.LoadLanguangeFiles(1));
        // QTemporaryDir gives its path without a trailing separator, so the slash here was added
        // by the lookup.
        EXPECT_EQ(d.FileName(), db.path() + u'/' + cFluvonMLD);
        // The new file has a single language, hence one translation column right after the source.
        // It is index 0, which opening chooses.
        EXPECT_EQ(d.Translate(QStringLiteral("Warnung")), QStringLiteral("Warning (db)"));
    }
}

TEST_F(YRKDictionaryTest, LoadLanguangeFilesWithoutAnyFileFindsNothing) {
    if (ProgramFolderHasDictionary()) GTEST_SKIP() << "program folder holds a dictionary";
    QTemporaryDir db;
    DefaultDBPathScope scope(db.path());
    tYRKDictionary d;
    EXPECT_FALSE(d.LoadLanguangeFiles(1));
    EXPECT_FALSE(d.Active());
    EXPECT_EQ(d.Language(), tYRKDictionary::cNoLanguage);

    // An empty default folder does not stand for the current folder.
    DefaultDBPathScope none{QString()};
    // The scope above overrides the outer one with an empty path and is undone first, so the outer
    // one still restores the value found at the start. An empty path joined to the file name would
    // be a relative name, which is why the working directory matters here.
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(db.path()));
    WriteFile(db.filePath(cFluvonMLD), cSample);
    EXPECT_FALSE(d.LoadLanguangeFiles(1));
    // The check above does not end the test on failure, so this line is still reached and the
    // working directory is put back before the temporary folder is removed.
    QDir::setCurrent(cwd);
}

TEST_F(YRKDictionaryTest, LoadLanguangeFilesTakesTheProgramFolderLast) {
    // The test writes into the program folder and deletes the file at the end, so a dictionary
    // that is already there must be left alone by skipping.
    if (ProgramFolderHasDictionary()) GTEST_SKIP() << "program folder holds a dictionary";
    const QString program = TCommandLineParameter::GetModulePath() + cFluvonMLD;
    WriteFile(program, cSample);
    QTemporaryDir db;
    DefaultDBPathScope scope(db.path());
    tYRKDictionary d;
    EXPECT_TRUE(d.LoadLanguangeFiles(1));
    EXPECT_EQ(d.FileName(), program);
    EXPECT_TRUE(d.Active());

    // The database folder still comes first.
    WriteFile(db.filePath(cFluvonMLD), cSample);
    EXPECT_TRUE(d.LoadLanguangeFiles(1));
    EXPECT_EQ(d.FileName(), db.path() + u'/' + cFluvonMLD);
    // Left behind, the file would make the tests guarded by ProgramFolderHasDictionary skip.
    QFile::remove(program);
}

TEST_F(YRKDictionaryTest, LoadLanguangeFilesWithCorruptFileFindsItButTranslatesNothing) {
    QTemporaryDir db;
    WriteFile(db.filePath(cFluvonMLD), "not a dictionary\n");
    DefaultDBPathScope scope(db.path());
    tYRKDictionary d;
    // True means that a file was found, not that it could be read: the read error does not reach
    // the caller, and Active tells the rest. A dictionary in the program folder would not matter,
    // as the database folder comes first.
    EXPECT_TRUE(d.LoadLanguangeFiles(1));
    EXPECT_FALSE(d.Active());
    EXPECT_EQ(d.Language(), tYRKDictionary::cNoLanguage);
}

namespace {

// The process's dictionary on a test file; everything global is reset afterwards.
class YRKMessageDlgTest : public YRKDictionaryTest {
protected:
    // The hook stands in for the box. It stores a copy before it changes the content, so fShown
    // holds what was passed in; then it acts as the user by flipping the check box, picking choice
    // 1 and returning fAnswer. It captures this, so it must be removed before the fixture goes.
    void SetUp() override {
        SetMessageDlgHook([this](TMessageDlgContent& c) {
            fShown.push_back(c);
            if (c.HasCheckBox) c.Checked = !c.Checked;
            if (c.HasChoices) c.ChoiceIndex = 1;
            return fAnswer;
        });
    }
    // Clearing the hook keeps later boxes from calling into a fixture that is gone, and the empty
    // file name keeps the shared dictionary from pointing into a deleted folder.
    void TearDown() override {
        SetMessageDlgHook(nullptr);
        SetMessageDlgMode(mdmAuto);
        YRKDictionary()->Close();
        YRKDictionary()->SetFileName(QString());
        Rtl::SetTranslator(nullptr);
    }
    void OpenEnglish() {
        YRKDictionary()->SetFileName(Sample());
        YRKDictionary()->Open();
        YRKDictionary()->SetLanguage(1);
    }
    std::vector<TMessageDlgContent> fShown;
    TModalResult fAnswer = mrNo;
};

} // namespace

// A box belongs to the window that names itself its owner, the innermost
// one of nested scopes; an owner that went first names none, and without
// a scope the box is the active window's.
TEST_F(YRKMessageDlgTest, ABoxBelongsToTheWindowThatAsks) {
    QWidget outer;
    // Held by pointer so that it can be destroyed while its scope is still open.
    auto inner = std::make_unique<QWidget>();
    {
        const TBoxOwner first(&outer);
        YRKMessageDlg(QStringLiteral("a"), mtConfirmation, {mbYes, mbNo}, 0);
        {
            const TBoxOwner second(inner.get());
            YRKMessageDlg(QStringLiteral("b"), mtConfirmation, {mbYes, mbNo}, 0);
            inner.reset();
            // The innermost scope still counts although its window is gone: the box goes to the
            // active window and does not fall back to the outer scope's window.
            YRKMessageDlg(QStringLiteral("c"), mtConfirmation, {mbYes, mbNo}, 0);
        }
        YRKMessageDlg(QStringLiteral("d"), mtConfirmation, {mbYes, mbNo}, 0);
    }
    YRKMessageDlg(QStringLiteral("e"), mtConfirmation, {mbYes, mbNo}, 0);
    ASSERT_EQ(fShown.size(), 5u);
    EXPECT_EQ(fShown[0].Owner, &outer);
    // The inner window has been destroyed and its address was not kept, so the test can only say
    // what the owner is not.
    EXPECT_NE(fShown[1].Owner, nullptr);
    EXPECT_NE(fShown[1].Owner, &outer);
    EXPECT_EQ(fShown[2].Owner, QApplication::activeWindow()) << "the gone owner names none";
    EXPECT_EQ(fShown[3].Owner, &outer);
    EXPECT_EQ(fShown[4].Owner, QApplication::activeWindow());
}

// A modal dialog the named window opened asks in its turn (its boxes
// stand on it); a modal dialog of another window does not take the named
// window's boxes, and without a scope it takes every box.
TEST_F(YRKMessageDlgTest, AModalDialogTakesTheBoxesOfTheWindowThatOpenedIt) {
    QWidget window;
    QWidget other;
    window.show();
    other.show();
    struct TCase {
        QWidget* DialogParent;
        bool Scoped;
        const char* What;
    } cases[] = {{&window, true, "the named window's dialog"},
                 {&other, true, "another window's dialog"},
                 {&other, false, "a dialog without a scope"}};
    for (const TCase& c : cases) {
        QDialog dialog(c.DialogParent);
        dialog.setModal(true);
        dialog.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &dialog) << c.What;
        std::optional<TBoxOwner> scope;
        if (c.Scoped) scope.emplace(&window);
        fShown.clear();
        YRKMessageDlg(QStringLiteral("a"), mtConfirmation, {mbYes, mbNo}, 0);
        ASSERT_EQ(fShown.size(), 1u);
        // Row two is the odd one: the scope names window but the dialog belongs to other, so
        // window is expected. In rows one and three the dialog itself is expected.
        QWidget* expected = c.Scoped && c.DialogParent != &window ? &window : &dialog;
        EXPECT_EQ(fShown[0].Owner, expected) << c.What;
        EXPECT_EQ(DialogOwner(), expected) << c.What;
    }
}

TEST_F(YRKMessageDlgTest, DictionaryIsTheProcessTranslationHook) {
    tYRKDictionary* d = YRKDictionary();
    EXPECT_EQ(YRKDictionary(), d);
    EXPECT_EQ(d->objectName(), QStringLiteral("YRKDictionary"));
    OpenEnglish();
    EXPECT_EQ(Rtl::Translate(QStringLiteral("Warnung")), QStringLiteral("Warning"));
    EXPECT_EQ(Rtl::Translate(QStringLiteral("Unbekannt")), QStringLiteral("Unbekannt"));
    d->SetLanguage(tYRKDictionary::cNoLanguage);
    EXPECT_EQ(Rtl::Translate(QStringLiteral("Warnung")), QStringLiteral("Warnung"));

    // A dictionary of its own does not take over the hook.
    tYRKDictionary other;
    other.SetFileName(Sample());
    other.Open();
    other.SetLanguage(2);
    // The local dictionary is set to French and would give Avertissement; the process's dictionary
    // has no language, so the text stays German.
    EXPECT_EQ(Rtl::Translate(QStringLiteral("Warnung")), QStringLiteral("Warnung"));
}

TEST_F(YRKMessageDlgTest, TranslatesCaptionTextAndButtons) {
    OpenEnglish();
    EXPECT_EQ(
        YRKMessageDlg(QStringLiteral("Achtung & Vorsicht"), mtWarning, {mbYes, mbNo, mbCancel}, 17),
        mrNo);
    ASSERT_EQ(fShown.size(), 1u);
    const TMessageDlgContent& c = fShown[0];
    // No caption was passed in: it comes from mtWarning, whose German text Warnung is then
    // translated.
    EXPECT_EQ(c.Caption, QStringLiteral("Warning"));
    EXPECT_EQ(c.Text, QStringLiteral("Attention & care"));
    EXPECT_EQ(c.ButtonTexts, (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No"),
                                          QStringLiteral("Cancel")}));
    EXPECT_EQ(c.Buttons, (TMsgDlgButtons{mbYes, mbNo, mbCancel}));
    EXPECT_EQ(c.DefaultButton, mbYes);
    EXPECT_EQ(c.HelpCtx, 17);
    EXPECT_FALSE(c.HasCheckBox);
    EXPECT_FALSE(c.HasChoices);
}

TEST_F(YRKMessageDlgTest, WithoutDictionaryShowsTheGermanTexts) {
    const struct {
        TMsgDlgType Type;
        QString Caption;
    } cases[] = {
        {mtWarning, QStringLiteral("Warnung")},
        {mtError, QStringLiteral("Fehler")},
        {mtInformation, QStringLiteral("Information")},
        {mtConfirmation, QStringLiteral("Bestaetigung")},
        {mtCustom, QString()},
    };
    for (const auto& c : cases)
        YRKMessageDlg(QStringLiteral("Meine Frage"), c.Type, {mbOK}, 0);
    ASSERT_EQ(fShown.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(fShown[i].Caption, cases[i].Caption);
        EXPECT_EQ(fShown[i].Text, QStringLiteral("Meine Frage"));
        EXPECT_EQ(fShown[i].DlgType, cases[i].Type);
    }

    // The texts are expected in the order of the buttons given here, so a new button needs its
    // entry at the same place in both lists.
    YRKMessageDlg(QStringLiteral("x"), mtCustom,
                  {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll,
                   mbYesToAll, mbHelp, mbClose},
                  0);
    EXPECT_EQ(
        fShown.back().ButtonTexts,
        (QStringList{"&Ja", "&Nein", "OK", "Abbrechen", "&Abbruch", "&Wiederholen", "&Ignorieren",
                     "&Alle", "Alle n&ein", "Alle j&a", "&Hilfe", "&Schliessen"}));
}

TEST_F(YRKMessageDlgTest, CheckBoxVariantTranslatesCaptionAndCheckBoxText) {
    OpenEnglish();
    bool checked = false;
    // The check box state goes in and out through checked: false is passed in, the hook flips it,
    // and true comes back. The empty caption falls back to that of mtWarning.
    EXPECT_EQ(YRKMessageDlg(QStringLiteral("Fehler"), mtWarning, {mbOK}, 0, checked, QString(),
                            QStringLiteral("Nicht mehr fragen")),
              mrNo);
    EXPECT_TRUE(checked);
    ASSERT_EQ(fShown.size(), 1u);
    EXPECT_EQ(fShown[0].Caption, QStringLiteral("Warning"));
    EXPECT_EQ(fShown[0].Text, QStringLiteral("Error"));
    EXPECT_TRUE(fShown[0].HasCheckBox);
    EXPECT_EQ(fShown[0].CheckBoxText, QStringLiteral("Do not ask again"));
    EXPECT_FALSE(fShown[0].Checked);

    // This time checked starts as true and is flipped to false. A caption given by the caller
    // replaces that of the type and is translated too; Unbekannt has no entry and stays.
    YRKMessageDlg(QStringLiteral("Fehler"), mtWarning, {mbOK}, 0, checked,
                  QStringLiteral("Meine Frage"), QStringLiteral("Unbekannt"));
    EXPECT_FALSE(checked);
    EXPECT_EQ(fShown[1].Caption, QStringLiteral("My question"));
    EXPECT_EQ(fShown[1].CheckBoxText, QStringLiteral("Unbekannt"));
}

TEST_F(YRKMessageDlgTest, ChoiceVariantPassesChoicesUntranslated) {
    OpenEnglish();
    int32_t index = 0;
    // The choices arrive as one text with a line each, and the final line break adds no empty
    // third choice. Warnung and Fehler have entries in the dictionary, so their German form shows
    // that choices are not translated.
    YRKMessageDlg(QStringLiteral("Meine Frage"), mtConfirmation, {mbOK, mbCancel}, 0, index,
                  QString(), QStringLiteral("Warnung\r\nFehler\r\n"));
    EXPECT_EQ(index, 1);
    ASSERT_EQ(fShown.size(), 1u);
    EXPECT_EQ(fShown[0].Caption, QStringLiteral("Confirmation"));
    EXPECT_EQ(fShown[0].Text, QStringLiteral("My question"));
    EXPECT_EQ(fShown[0].Choices,
              (QStringList{QStringLiteral("Warnung"), QStringLiteral("Fehler")}));
    EXPECT_EQ(fShown[0].ChoiceIndex, 0);
    EXPECT_EQ(fShown[0].DefaultButton, mbOK);
}

TEST_F(YRKMessageDlgTest, WithoutScreenAnswersWithTheDefaultButton) {
    SetMessageDlgHook(nullptr);
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    // In these rows OK is taken as the default before Yes, even when listed after it, and without
    // either the first button listed: {mbNo, mbCancel} gives mrNo. With no buttons the answer is
    // mrOk.
    const struct {
        TMsgDlgButtons Buttons;
        TModalResult Result;
    } cases[] = {
        {{mbYes, mbNo}, mrYes},
        {{mbOK, mbCancel}, mrOk},
        {{mbYes, mbNo, mbOK}, mrOk},
        {{mbNo, mbCancel}, mrNo},
        {{mbAbort, mbRetry, mbIgnore}, mrAbort},
        {{mbClose}, mrClose},
        {{}, mrOk},
    };
    for (const auto& c : cases)
        EXPECT_EQ(YRKMessageDlg(QStringLiteral("x"), mtConfirmation, c.Buttons, 0), c.Result);

    bool checked = true;
    int32_t index = 2;
    EXPECT_EQ(YRKMessageDlg(QStringLiteral("x"), mtWarning, {mbYes, mbNo}, 0, checked, QString(),
                            QStringLiteral("y")),
              mrYes);
    // Answering without a box leaves the check box and, further down, the choice index as the
    // caller set them.
    EXPECT_TRUE(checked);
    SetMessageDlgMode(mdmSilent);
    EXPECT_EQ(YRKMessageDlg(QStringLiteral("x"), mtWarning, {mbNo, mbCancel}, 0, index, QString(),
                            QStringLiteral("a\nb\nc")),
              mrNo);
    EXPECT_EQ(index, 2);
}

TEST_F(YRKMessageDlgTest, CanShowBoxFollowsTheMode) {
    SetMessageDlgMode(mdmSilent);
    EXPECT_FALSE(CanShowBox());
    SetMessageDlgMode(mdmShow);
    EXPECT_TRUE(CanShowBox());
}

TEST_F(YRKMessageDlgTest, ShownBoxCarriesTranslatedTextsAndReturnsThePressedButton) {
    // Both lines are needed for a real box: the hook would answer in its place, and the mode
    // overrides the offscreen platform.
    SetMessageDlgHook(nullptr);
    SetMessageDlgMode(mdmShow);
    OpenEnglish();

    bool seen = false;
    // The call to YRKMessageDlg further down blocks until the box closes, so the checks run from a
    // timer inside the box's own event loop. With interval 0 it keeps firing until the box is
    // visible.
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        // Stopped first, so that the checks run once and no further shot arrives while the box is
        // closing.
        timer.stop();
        seen = true;
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Warning"));
        EXPECT_EQ(box->text(), QStringLiteral("Attention & care"));
        // Plain text keeps Qt from taking a message with angle brackets for markup.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        QStringList texts;
        QPushButton* no = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            texts.append(b->text());
            if (b->text() == QStringLiteral("&No")) no = qobject_cast<QPushButton*>(b);
        }
        // The order of the buttons in a box depends on the platform's style, so the texts are
        // sorted before comparing.
        texts.sort();
        EXPECT_EQ(texts, (QStringList{QStringLiteral("&No"), QStringLiteral("&Yes")}));
        ASSERT_NE(box->checkBox(), nullptr);
        EXPECT_EQ(box->checkBox()->text(), QStringLiteral("Do not ask again"));
        EXPECT_FALSE(box->checkBox()->isChecked());
        EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("&Yes"));
        box->checkBox()->setChecked(true);
        // A box without the No button must be closed as well, or YRKMessageDlg would not return
        // and the test would hang.
        if (no)
            no->click();
        else
            box->reject();
    });
    timer.start();
    bool checked = false;
    const TModalResult result =
        YRKMessageDlg(QStringLiteral("Achtung & Vorsicht"), mtWarning, {mbYes, mbNo}, 0, checked,
                      QString(), QStringLiteral("Nicht mehr fragen"));
    timer.stop();
    // Without this flag, a box that never appeared would skip the checks in the handler unnoticed.
    EXPECT_TRUE(seen);
    EXPECT_EQ(result, mrNo);
    EXPECT_TRUE(checked);
}

TEST_F(YRKMessageDlgTest, ShownChoiceListSitsBetweenTextAndButtons) {
    SetMessageDlgHook(nullptr);
    SetMessageDlgMode(mdmShow);

    bool seen = false;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        timer.stop();
        seen = true;
        // Line breaks of the system's texts become line breaks of the label.
        EXPECT_EQ(box->text(), QStringLiteral("Zeile 1\nZeile 2"));
        auto* choices = box->findChild<QWidget*>(QStringLiteral("YRKMessageDlgChoices"));
        auto* buttons = box->findChild<QDialogButtonBox*>();
        ASSERT_NE(choices, nullptr);
        ASSERT_NE(buttons, nullptr);
        EXPECT_TRUE(choices->isVisible());
        EXPECT_LE(choices->geometry().bottom(), buttons->geometry().top());
        const QList<QRadioButton*> radios = choices->findChildren<QRadioButton*>();
        ASSERT_EQ(radios.size(), 3);
        EXPECT_EQ(radios[0]->text(), QStringLiteral("a"));
        // index goes in as 1, so b is preselected; the test then picks c, which comes back as 2.
        EXPECT_TRUE(radios[1]->isChecked());
        radios[2]->setChecked(true);
        box->defaultButton()->click();
    });
    timer.start();
    int32_t index = 1;
    const TModalResult result =
        YRKMessageDlg(QStringLiteral("Zeile 1\rZeile 2"), mtInformation, {mbOK, mbCancel}, 0, index,
                      QString(), QStringLiteral("a\rb\rc"));
    timer.stop();
    EXPECT_TRUE(seen);
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(index, 2);
}

TEST_F(YRKMessageDlgTest, MessagesOfTheRoutinesBecomeMessageBoxes) {
    // Other tests may have caught the routines' messages themselves.
    InstallProcsMessageHook();
    // The log can't be created in a folder that does not exist, so the routine reports an error,
    // which arrives here as a box. No dictionary is open, so its text stays German.
    YRKProcs::SetTimeStampLog(QStringLiteral("/nonexistent-folder-of-tests/stamp.log"));
    ASSERT_EQ(fShown.size(), 1u);
    EXPECT_EQ(fShown[0].DlgType, mtInformation);
    EXPECT_EQ(fShown[0].Caption, QStringLiteral("Information"));
    EXPECT_TRUE(
        fShown[0].Text.startsWith(QStringLiteral("Fehler beim Erstellen des Zeitstempels")));
    EXPECT_EQ(fShown[0].ButtonTexts, QStringList{QStringLiteral("OK")});
}

} // namespace YRKComCtrlsTest
