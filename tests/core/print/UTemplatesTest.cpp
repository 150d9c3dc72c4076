/*
 * Checks how TTempData turns a kind, an identifier and a scope marker such as Tag:public into a
 * template file, and how it lists, deletes and picks defaults among such files. The fixture points
 * fresh TMainOptions at a temporary public folder, Touch puts empty files there or in the private
 * folder, and a store bound to the options resolves them. Store calls are chained, with Clear
 * first where nothing of the previous name may remain. Defaults go from SetDefault through the
 * options into the stored settings, where a second TMainOptions reads them back. Private folder
 * and settings outlive a test, so the fixture resets both.
 */
#include "core/print/UTemplates.h"

#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Classes.h"
#include "base/units/CalcTypes.h"
#include "core/framework/FQAdditionalData.h"
#include "core/document/Paths.h"
#include "core/windows/UMainOptions.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UTemplatesTest {

namespace {

// Creates an empty file along with the folders above it, since the public folder does not exist
// until the first file is put there. The assertion needs a void function, and its failure ends
// only this helper: the calling test runs on.
void Touch(const QString& FileName) {
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    QFile file(FileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

QStringList Lines(const TStringList& Strings) {
    return Strings.ToQStringList();
}

// Options of its own whose public folder is a temporary one; the private
// folder is the test user's.
class TemplateStoreTest : public ::testing::Test {
protected:
    // The order matters: the public path ends in a slash because the tests append bare file names
    // to it, and the private path must be known before Clean can use it. The assertion on the
    // private path keeps Clean from running on an empty one, which QDir would take as the current
    // folder.
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fPublic = fDir.filePath(QStringLiteral("public")) + u'/';
        fOptions.SetPublicTemplatePath(fPublic);
        fPrivate = fOptions.GetPrivateTemplatePath();
        ASSERT_FALSE(fPrivate.isEmpty());
        // The private folder is not temporary, so files left by a run that was broken off would
        // otherwise turn up in the lists of this one.
        Clean();
    }
    void TearDown() override {
        Clean();
        // The options of the settings go back to their defaults.
        TMainOptions defaults;
        // SetDefault writes to the stored settings, not only to fOptions. Saving a freshly
        // constructed object overwrites what a test stored there, so that a later LoadFromReg does
        // not meet the schemes of an earlier test.
        defaults.SaveToReg();
    }
    // Removes the schemes and unit files from the private folder only; the public one vanishes
    // with fDir. Templates with other extensions stay, so a test that creates another kind of file
    // in the private folder has to extend the name filters here.
    void Clean() {
        QDir dir(fPrivate);
        for (const QString& name :
             dir.entryList({QStringLiteral("*.adt"), QStringLiteral("*.unt")}, QDir::Files))
            dir.remove(name);
    }

    QTemporaryDir fDir;
    TMainOptions fOptions;
    QString fPublic;
    QString fPrivate;
};

// Stands for a document class without being registered. The tests hand its address to the options
// and the store, and at namespace scope it outlives both.
const TClassInfo cLevelDocument{QStringLiteral("TSCMLevel"), nullptr, nullptr};

} // namespace

TEST_F(TemplateStoreTest, ListGivesPublicThenPrivateSchemesWithTheirMarkers) {
    Touch(fPublic + QStringLiteral("Tag.adt"));
    Touch(fPublic + QStringLiteral("Auftrag.adt"));
    Touch(fPublic + QStringLiteral("Einheiten.unt"));
    // Neither the .unt file nor this one may be listed: the extension has to be adt at the very
    // end of the name, so Tag.adt.en does not give a second Tag.
    Touch(fPublic + QStringLiteral("Tag.adt.en"));
    Touch(fPrivate + QStringLiteral("Meins.adt"));
    TTempData store(&fOptions);
    store.Clear().SetKind(fqtAddData);
    EXPECT_EQ(store.FileExt(), QStringLiteral("adt"));
    TStringList strings;
    // An entry from before the call; it is missing from the expected lines, which shows that List
    // replaces the contents and does not append to them.
    strings.Add(QStringLiteral("alt"));
    store.List(strings, tlkIdentMarker, prmInternational, tsAll);
    EXPECT_EQ(Lines(strings), (QStringList{"Auftrag:public", "Tag:public", "Meins:private"}));
    // The object describes the last file found.
    EXPECT_EQ(store.FullFN(), fPrivate + QStringLiteral("Meins.adt"));
    EXPECT_TRUE(store.IsPrivate());

    // The same files with the marker in the program's language: Auftrag:public becomes Auftrag
    // [Oeffentlich]. The scope argument now leaves out Meins, which is private.
    store.List(strings, tlkIdentMarker, prmLanguage, tsPublicOnly);
    EXPECT_EQ(Lines(strings), (QStringList{"Auftrag [Oeffentlich]", "Tag [Oeffentlich]"}));
    store.List(strings, tlkFullFileName, prmNone, tsPrivateOnly);
    EXPECT_EQ(Lines(strings), QStringList{fPrivate + QStringLiteral("Meins.adt")});
    store.List(strings, tlkIdent, prmNone, tsPrivateOnly);
    EXPECT_EQ(Lines(strings), QStringList{QStringLiteral("Meins")});

    // The routine of the additional data lists the program's folders.
    UMainOptions::MainOptions()->SetPublicTemplatePath(fPublic);
    // This routine takes no options, so the public folder has to be set on the program's own ones
    // for the length of the call. They are shared by the whole test program, hence the path is
    // emptied again before the result is compared.
    FQAdditionalData::GetAddDataSchemeList(strings, prmInternational, tsAll, QString());
    UMainOptions::MainOptions()->SetPublicTemplatePath(QString());
    EXPECT_EQ(Lines(strings), (QStringList{"Auftrag:public", "Tag:public", "Meins:private"}));
}

TEST_F(TemplateStoreTest, FullFileNameGivesKindIdentifierAndScope) {
    TTempData store(&fOptions);
    store.Clear().SetFullFN(fPublic + QStringLiteral("Tag.adt"));
    EXPECT_EQ(store.Kind(), fqtAddData);
    EXPECT_EQ(store.Ident(), QStringLiteral("Tag"));
    EXPECT_TRUE(store.IsPublic());
    EXPECT_EQ(store.IdentMarkerInt(), QStringLiteral("Tag:public"));

    store.Clear().SetFullFN(fPrivate + QStringLiteral("SI.unt"));
    EXPECT_EQ(store.Kind(), fqtUnit);
    EXPECT_TRUE(store.IsPrivate());
    EXPECT_EQ(store.IdentMarkerLang(), QStringLiteral("SI [Privat]"));

    // A folder that is neither the public nor the private one gives a third scope, for which both
    // questions answer false. Code that takes "not private" to mean "public" would get this case
    // wrong. The marker becomes :custom, and the full name keeps the folder.
    const QString elsewhere = fDir.filePath(QStringLiteral("anderswo/Mein.unt"));
    store.Clear().SetFullFN(elsewhere);
    EXPECT_FALSE(store.IsPrivate());
    EXPECT_FALSE(store.IsPublic());
    EXPECT_EQ(store.IdentMarkerInt(), QStringLiteral("Mein:custom"));
    EXPECT_EQ(store.FullFN(), elsewhere);

    // The extension of a calculation kind is a calculation template.
    store.Clear().SetFullFN(fPublic + QStringLiteral("Vorlage.fcv"));
    EXPECT_EQ(store.Kind(), fqtCalc);

    // The opposite direction: kind and marked identifier are split and put together again.
    // Tag:private with the kind fqtAddData gives the private folder, then Tag, then .adt.
    store.Clear().SetKind(fqtAddData).SetIdentMarkerInt(QStringLiteral("Tag:private"));
    EXPECT_EQ(store.FullFN(), fPrivate + QStringLiteral("Tag.adt"));
    // An empty identifier also empties the marker and the full name, so no path made of a folder
    // and a bare extension comes out.
    store.SetIdentMarkerInt(QString());
    EXPECT_EQ(store.Ident(), QString());
    EXPECT_EQ(store.IdentMarkerInt(), QString());
    EXPECT_EQ(store.FullFN(), QString());
}

TEST_F(TemplateStoreTest, ShippedTemplatesAreReadAsPublicUntilTheMachineFolderHasTheirOwn) {
    const QString shipped = Paths::GetShippedTemplatePath();
    // Has to be asked before the first Touch, which creates the folder; afterwards the answer
    // would be true in every case and the guard would never remove it.
    const bool hadFolder = QFileInfo::exists(shipped);
    // Names of this process alone: parallel runs share the program folder.
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString onlyShipped = QStringLiteral("Geliefert") + pid;
    const QString both = QStringLiteral("Beide") + pid;
    Touch(shipped + onlyShipped + QStringLiteral(".adt"));
    // The shipped copy has its extension in capitals while the public one below has it in small
    // letters. The list must still show a single entry, so the two are matched without regard to
    // case.
    Touch(shipped + both + QStringLiteral(".ADT"));
    // A scope guard also runs when an assertion leaves the test early. That matters here because
    // the shipped folder belongs to the program and is not covered by the fixture's Clean.
    const auto clean = qScopeGuard([&] {
        QFile::remove(shipped + onlyShipped + QStringLiteral(".adt"));
        QFile::remove(shipped + both + QStringLiteral(".ADT"));
        // The folder the test program names for the program's own goes too.
        if (!hadFolder) QDir().rmpath(shipped);
    });
    Touch(fPublic + both + QStringLiteral(".adt"));
    Touch(fPublic + QStringLiteral("Tag.adt"));
    TTempData store(&fOptions);
    store.Clear().SetKind(fqtAddData);
    TStringList strings;
    store.List(strings, tlkIdentMarker, prmInternational, tsPublicOnly);
    // One entry per name, in the order of the names.
    EXPECT_EQ(Lines(strings), (QStringList{both + QStringLiteral(":public"),
                                           onlyShipped + QStringLiteral(":public"),
                                           QStringLiteral("Tag:public")}));
    // Read from where it is; the machine-wide folder's own one wins.
    store.Clear().SetKind(fqtAddData).SetIdentMarkerInt(onlyShipped + QStringLiteral(":public"));
    EXPECT_EQ(store.FullFN(), shipped + onlyShipped + QStringLiteral(".adt"));
    // Both folders hold this name, and the path must be the one in fPublic. Together with the
    // check before it this gives the order of the search: public folder first, then the shipped
    // one.
    store.SetIdentMarkerInt(both + QStringLiteral(":public"));
    EXPECT_EQ(store.FullFN(), fPublic + both + QStringLiteral(".adt"));
    // A name of neither folder is the machine-wide folder's.
    store.SetIdentMarkerInt(QStringLiteral("Neu:public"));
    EXPECT_EQ(store.FullFN(), fPublic + QStringLiteral("Neu.adt"));
    // A shipped file named in full is public.
    store.Clear().SetFullFN(shipped + onlyShipped + QStringLiteral(".adt"));
    EXPECT_TRUE(store.IsPublic());
    EXPECT_EQ(fOptions.PublicTemplateFileToRead(onlyShipped + QStringLiteral(".adt")),
              shipped + onlyShipped + QStringLiteral(".adt"));
}

TEST_F(TemplateStoreTest, DefaultSchemeIsTheSingleOneUnlessDetailsAreAsked) {
    // Gives the level document a default of its own that differs from the general one, Tag:public.
    // Which of the two Default picks then depends on its argument and on the option for a single
    // default.
    fOptions.SetDefaultAddDataSchemeSCM(&cLevelDocument, QStringLiteral("Pegel:private"));
    TTempData store(&fOptions);
    store.Clear().SetKind(fqtAddData).SetSCMClass(&cLevelDocument).Default(false);
    EXPECT_EQ(store.IdentMarkerInt(), QStringLiteral("Tag:public"));
    store.Default(true);
    EXPECT_EQ(store.IdentMarkerInt(), QStringLiteral("Pegel:private"));
    // With the single default switched off, Default(false) gives the document's own scheme, just
    // as Default(true) did before. Clear is needed so that the name from the previous call cannot
    // satisfy the check.
    fOptions.SetOnlyOneDefaultADS(false);
    store.Clear().SetKind(fqtAddData).SetSCMClass(&cLevelDocument).Default(false);
    EXPECT_EQ(store.Ident(), QStringLiteral("Pegel"));
    EXPECT_TRUE(store.IsPrivate());

    // Making a scheme the default stores it in the options and saves them.
    store.Clear().SetFullFN(fPublic + QStringLiteral("Neu.adt")).SetSCMClass(&cLevelDocument);
    // The same call stores in two different places. While the single default is off, Neu:public
    // becomes the default of the level document; once it is switched on again, the second call
    // sets the general default instead.
    store.SetDefault(false);
    EXPECT_EQ(fOptions.GetDefaultAddDataSchemeSCM(&cLevelDocument), QStringLiteral("Neu:public"));
    fOptions.SetOnlyOneDefaultADS(true);
    store.SetDefault(false);
    EXPECT_EQ(fOptions.DefaultAddDataScheme(), QStringLiteral("Neu:public"));
    // A second object sees only what was saved. It finds both defaults, so the second SetDefault
    // did not drop the one stored for the document.
    TMainOptions saved;
    saved.LoadFromReg();
    EXPECT_EQ(saved.DefaultAddDataScheme(), QStringLiteral("Neu:public"));
    EXPECT_EQ(saved.GetDefaultAddDataSchemeSCM(&cLevelDocument), QStringLiteral("Neu:public"));
}

namespace {

// The document class of a calculation kind, registered for the test when the
// libraries of this program register none, and taken back after it: other
// tests of the program count on the kind having no class.
class TDocumentClassOf {
public:
    // The class record outlives the test: what the options keep may point to it.
    explicit TDocumentClassOf(TECalcKind Kind)
        : fInfo(new TClassInfo{CalcTypes::CalcSCMName(Kind), nullptr, nullptr}) {
        // Registers only when the kind has no class yet. The lookup afterwards then gives the
        // class in force in either case: the one of the libraries, or the record made here.
        if (!CalcTypes::CalcSCM(Kind)) {
            ClassRegistry::RegisterClass(fInfo);
            fRegistered = true;
        }
        fClass = CalcTypes::CalcSCM(Kind);
    }
    ~TDocumentClassOf() {
        // Takes back only what the constructor registered; a class that came from the libraries
        // stays for the other tests.
        if (fRegistered) ClassRegistry::UnRegisterClass(fInfo);
    }
    // Copying is ruled out because each copy would unregister the same record in its destructor.
    TDocumentClassOf(const TDocumentClassOf&) = delete;
    TDocumentClassOf& operator=(const TDocumentClassOf&) = delete;
    const TClassInfo* Class() const { return fClass; }

private:
    TClassInfo* fInfo;
    const TClassInfo* fClass = nullptr;
    bool fRegistered = false;
};

} // namespace

TEST_F(TemplateStoreTest, KindAndIdentifierWithMarkerGiveFileFolderAndShownName) {
    TTempData store(&fOptions);
    store.Clear().SetKind(fqtHead).SetIdentMarkerInt(QStringLiteral("Standard:public"));
    EXPECT_EQ(store.FN(), QStringLiteral("Standard.lhd"));
    EXPECT_EQ(store.Path(), fPublic);
    EXPECT_EQ(store.FullFN(), fPublic + QStringLiteral("Standard.lhd"));
    EXPECT_EQ(store.IdentMarkerLang(), QStringLiteral("Standard [Oeffentlich]"));

    // Points and capitals of an extension do not hide its kind.
    store.Clear().SetFileExt(QStringLiteral(".LHD"));
    EXPECT_EQ(store.Kind(), fqtHead);
    // The leading point is dropped but the capitals are kept. The kind is therefore found without
    // regard to case, while the extension stays as it was given.
    EXPECT_EQ(store.FileExt(), QStringLiteral("LHD"));

    // A scope set alone, or by its marker.
    store.Clear().SetKind(fqtFoot).SetIdent(QStringLiteral("Fuss")).SetIsPublic(false);
    EXPECT_EQ(store.FullFN(), fPrivate + QStringLiteral("Fuss.lft"));
    // The marker is accepted without its colon, although MarkerStrInt returns it with one, as in
    // :custom further down.
    store.SetMarkerStrInt(QStringLiteral("public"));
    EXPECT_EQ(store.IdentMarkerInt(), QStringLiteral("Fuss:public"));
    store.SetPath(fPrivate);
    EXPECT_TRUE(store.IsPrivate());
    // This path comes without a closing slash, and the full name still has one between folder and
    // file. As with a full file name, an unknown folder turns the scope into custom.
    store.SetPath(fDir.filePath(QStringLiteral("anderswo")));
    EXPECT_EQ(store.MarkerStrInt(), QStringLiteral(":custom"));
    EXPECT_EQ(store.FullFN(), fDir.filePath(QStringLiteral("anderswo/Fuss.lft")));
}

TEST_F(TemplateStoreTest, ACalculationKindsExtensionIsACalculationTemplateOfThatKind) {
    const TECalcKind kind = CalcTypes::CalcKindOfFileExt(QStringLiteral("fcv"));
    ASSERT_NE(kind, CalcTypes::cNoCalcKind);
    // Has to live until the end of the test, since the lookups from kind to class and back depend
    // on the registration.
    const TDocumentClassOf registered(kind);
    const TClassInfo* document = registered.Class();
    ASSERT_NE(document, nullptr);
    TTempData store(&fOptions);
    store.Clear().SetFileExt(QStringLiteral("FCV"));
    EXPECT_EQ(store.Kind(), fqtCalc);
    EXPECT_EQ(store.CalcKind(), kind);
    EXPECT_EQ(store.SCMClass(), document);

    // Kind and class can each be derived from the other: here the class leads to the calculation
    // kind and its extension, below SetCalcKind alone gives the template kind and the class.
    store.Clear().SetSCMClass(document).SetKind(fqtCalc);
    EXPECT_EQ(store.CalcKind(), kind);
    EXPECT_EQ(store.FileExt(), CalcTypes::CalcFileExt(kind));
    store.Clear().SetCalcKind(kind);
    EXPECT_EQ(store.Kind(), fqtCalc);
    EXPECT_EQ(store.SCMClass(), document);
    EXPECT_EQ(store.FileExt(), CalcTypes::CalcFileExt(kind));
    // Clearing forgets the calculation kind.
    store.Clear().SetKind(fqtCalc);
    EXPECT_EQ(store.FileExt(), QString());
}

TEST_F(TemplateStoreTest, TempNameTakesEachFormOfAName) {
    const QString full = fPrivate + QStringLiteral("SI.unt");
    struct TCase {
        QString Name;
        QString Ident;
        QString FN;      // with the kind's extension where the name gives none
        QString Marker;  // of the scope set before
    };
    // The store starts each time as a public signature template, so a row shows what the name
    // itself overrides. Alle.unt keeps its own extension but the scope set before, Meins:private
    // changes the scope and takes sgn from the kind, and Nur changes neither.
    const TCase cases[] = {
        {full, QStringLiteral("SI"), QStringLiteral("SI.unt"), QStringLiteral(":private")},
        {QStringLiteral("Meins:private"), QStringLiteral("Meins"), QStringLiteral("Meins.sgn"),
         QStringLiteral(":private")},
        {QStringLiteral("Alle.unt"), QStringLiteral("Alle"), QStringLiteral("Alle.unt"),
         QStringLiteral(":public")},
        {QStringLiteral("Nur"), QStringLiteral("Nur"), QStringLiteral("Nur.sgn"),
         QStringLiteral(":public")},
        // A colon before the folders still names a file.
        {QStringLiteral("x:/Vorlagen/Datei.sgn"), QStringLiteral("Datei"),
         QStringLiteral("Datei.sgn"), QStringLiteral(":custom")},
    };
    TTempData store(&fOptions);
    for (const TCase& c : cases) {
        store.Clear().SetKind(fqtSigni).SetIsPrivate(false).SetTempName(c.Name);
        EXPECT_EQ(store.Ident(), c.Ident) << c.Name.toStdString();
        EXPECT_EQ(store.FN(), c.FN) << c.Name.toStdString();
        EXPECT_EQ(store.MarkerStrInt(), c.Marker) << c.Name.toStdString();
    }
}

TEST_F(TemplateStoreTest, EmptyIdentifierIsShownAsNoSchemeOrNoTemplate) {
    TTempData store(&fOptions);
    store.Clear().SetKind(fqtUnit).SetIdentMarkerInt(QString());
    const std::pair<TEEmptyIdentMarker, QString> cases[] = {
        {eimEmpty, QString()},
        {eimScheme, QStringLiteral("<Kein Schema>")},
        {eimTemplate, QStringLiteral("<Keine Vorlage>")}};
    for (const auto& [marker, text] : cases) {
        EXPECT_EQ(store.IdentMarkerInt(marker), text) << int(marker);
        EXPECT_EQ(store.IdentMarkerLang(marker), text) << int(marker);
    }
    // The placeholder applies only to an empty identifier; with a name set, the argument makes no
    // difference.
    store.SetIdentMarkerInt(QStringLiteral("SI:public"));
    EXPECT_EQ(store.IdentMarkerLang(eimScheme), QStringLiteral("SI [Oeffentlich]"));
}

TEST_F(TemplateStoreTest, ListMarksTheDefaultAndKeepsToTheAskedScope) {
    Touch(fPublic + QStringLiteral("Metrisch.unt"));
    Touch(fPublic + QStringLiteral("Zoll.unt"));
    Touch(fPrivate + QStringLiteral("Meins.unt"));
    fOptions.SetUnitScheme(QStringLiteral("Zoll:public"));
    TTempData store(&fOptions);
    store.Clear().SetKind(fqtUnit);
    TStringList strings;
    store.List(strings, tlkIdentMarker, prmInternational, tsAll);
    ASSERT_EQ(Lines(strings), (QStringList{"Metrisch:public", "Zoll:public", "Meins:private"}));
    // List stores the mark of the default in the object slot of each string, as the number 1 or 0
    // and not as a real pointer. With Zoll:public as unit scheme only index 1 carries it.
    const auto mark = [&](int Index) { return quintptr(strings.Objects(Index)); };
    EXPECT_EQ(mark(0), 0u);
    EXPECT_EQ(mark(1), 1u);
    EXPECT_EQ(mark(2), 0u);
    EXPECT_EQ(store.ListCount(tsPublicOnly), 2);

    // The private scope does not look into the public folder.
    fOptions.SetUnitScheme(QStringLiteral("Meins:private"));
    store.Clear().SetKind(fqtUnit).List(strings, tlkFileName, prmNone, tsPrivateOnly);
    EXPECT_EQ(Lines(strings), QStringList{QStringLiteral("Meins.unt")});
    EXPECT_EQ(mark(0), 1u);
    // These calls concern Meins.unt without its being named, because List leaves the store
    // describing the last file it found. Delete therefore removes exactly that file.
    EXPECT_TRUE(store.IsDefault());
    EXPECT_TRUE(store.TempFileExists());
    EXPECT_TRUE(store.Delete());
    EXPECT_FALSE(store.TempFileExists());
}

TEST_F(TemplateStoreTest, DefaultsOfUnitSchemeAndCalculationTemplateRoundTripThroughTheOptions) {
    const TECalcKind kind = CalcTypes::CalcKindOfFileExt(QStringLiteral("fcv"));
    const TDocumentClassOf registered(kind);
    const TClassInfo* document = registered.Class();
    ASSERT_NE(document, nullptr);
    TTempData store(&fOptions);
    store.Clear().SetKind(fqtUnit).SetIdentMarkerInt(QStringLiteral("Meins:private"));
    store.SetDefault(false);
    store.Clear().SetSCMClass(document).SetKind(fqtCalc).SetIdentMarkerInt(
        QStringLiteral("Ventil:public"));
    store.SetDefault(false);

    TMainOptions saved;
    // The public folder is set by hand on the second object, so that it resolves public names in
    // the same temporary folder as fOptions.
    saved.SetPublicTemplatePath(fPublic);
    saved.LoadFromReg();
    EXPECT_EQ(saved.UnitScheme(), QStringLiteral("Meins:private"));
    EXPECT_EQ(saved.GetDefaultCalcTemplateSCM(document), QStringLiteral("Ventil:public"));
    TTempData read(&saved);
    read.Clear().SetKind(fqtUnit).Default(false);
    EXPECT_EQ(read.FullFN(), fPrivate + QStringLiteral("Meins.unt"));
    // Only the calculation kind is given. The default was stored under the document class, so it
    // can be found only while the class is registered for that kind.
    read.Clear().SetCalcKind(kind).Default(false);
    EXPECT_EQ(read.IdentMarkerInt(), QStringLiteral("Ventil:public"));
    EXPECT_EQ(read.FN(), QStringLiteral("Ventil.") + CalcTypes::CalcFileExt(kind));
}

TEST_F(TemplateStoreTest, AnIdentifierThatLeadsOutOfItsFolderNamesNoFile) {
    // As a stored option or a client may give it.
    TTempData store(&fOptions);
    // Separators of both styles and the bare two points are refused in either scope. The result is
    // an empty file name, not a cleaned-up one, so callers have to be ready for an empty FullFN.
    for (const char* ident : {"../Tag:private", "a/b:public", "a\\b:private", "..:public"}) {
        store.Clear().SetKind(fqtAddData).SetIdentMarkerInt(QLatin1String(ident));
        EXPECT_EQ(store.FullFN(), QString()) << ident;
        EXPECT_FALSE(store.TempFileExists()) << ident;
    }
    store.Clear().SetKind(fqtNone).SetIdentMarkerInt(QStringLiteral("..:private"));
    EXPECT_EQ(store.FullFN(), QString());
    // A name with dots inside stays a name of the folder.
    store.Clear().SetKind(fqtAddData).SetIdentMarkerInt(QStringLiteral("a..b:private"));
    EXPECT_EQ(store.FullFN(), fPrivate + QStringLiteral("a..b.adt"));
}

TEST_F(TemplateStoreTest, FollowsItsOptionsAndTurnsToTheProgramsWhenTheyAreFreed) {
    auto options = std::make_unique<TMainOptions>();
    options->SetPublicTemplatePath(fPublic);
    TTempData store(options.get());
    store.Clear().SetKind(fqtUnit).SetIdentMarkerInt(QStringLiteral("SI:public"));
    EXPECT_EQ(store.Path(), fPublic);
    const QString other = fDir.filePath(QStringLiteral("andere")) + u'/';
    options->SetPublicTemplatePath(other);
    // The store asks its options anew at each call. A path remembered from before would still be
    // fPublic here.
    EXPECT_EQ(store.Path(), other);

    // The store does not own its options. Once they are freed it must no longer point to them, and
    // it falls back on the program's options without being told.
    options.reset();
    EXPECT_EQ(store.Options(), UMainOptions::MainOptions());
    EXPECT_EQ(store.Path(), UMainOptions::MainOptions()->PublicTemplatePath());
    store.SetOptions(&fOptions);
    EXPECT_EQ(store.Path(), fPublic);
    // Letting go of options of its own turns to the program's.
    store.SetOptions(nullptr);
    EXPECT_EQ(store.Options(), UMainOptions::MainOptions());
}

} // namespace UTemplatesTest
