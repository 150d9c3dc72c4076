/*
 * Drives the file and export automation objects over D-Bus as a client would, and checks the
 * replies as well as the objects behind them in the same process. The fixture plays the
 * application object, whose FileOfName is answered from the fixture's own file list. Tests write
 * small calculation files into a temporary folder, get an object path, and send their calls to it
 * through the F and E helpers. Core files, message hooks and export result forms live in
 * process-wide registries, so a test that changes a hook or a result form has to put it back for
 * the tests that follow.
 */
#include "automation/CoClassFQFile.h"
#include "automation/CoClassFQExport.h"
#include "automation/ComLists.h"
#include "automation/FExportTxt.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/export/Fluvon.Export.Ascii.h"
#include "core/export/Fluvon.Export.Flexcel.h"
#include "core/export/Fluvon.Export.Register.h"
#include "core/export/Fluvon.Export.TempGlobalList.h"
#include "core/export/Fluvon.Export.Workbook.h"
#include "tests/automation/AutomationBus.h"

#include <QDBusObjectPath>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace AutomationBus;

namespace {

const QString cIFQFile = QStringLiteral("org.fluvon.COMFluvon11.IFQFile");
const QString cIFQExport = QStringLiteral("org.fluvon.COMFluvon11.IFQExport");

// The control-valve kind needs a registered document class to be found by
// its extension; the real server links the module that registers it.
void RegisterControlValveDocument() {
    // Static, because the registry is handed its address and the registration outlasts the single
    // test.
    static TClassInfo info{CalcTypes::CalcSCMName(ckControlValves), nullptr, {}};
    // SetUp comes here for each test of the fixture; the lookup keeps the name from being
    // registered a second time.
    if (!ClassRegistry::GetClass(info.Name)) ClassRegistry::RegisterClass(&info);
}

// A calculation file below the folder: two items "Druck" and a
// "Structure" tag beside them.
QString SaveCalculation(const QTemporaryDir& Dir, const QString& Name, const QString& Ident) {
    ::TFQFile file;
    TQorBinaryTag* items = file.ItemsTag();
    TQorBinaryTag* ident = items->AddTag(QStringLiteral("Identifier"), nullptr, true, false);
    file.AddStrAttr(ident, QStringLiteral("DisplayText"), Ident);
    file.AddBooleanAttr(ident, QStringLiteral("Utilized"), true);
    // The order matters to the path tests: "1,5" becomes Druck[0] and "2,5" becomes Druck[1]. The
    // values are texts with a decimal comma, not numbers.
    for (const char* value : {"1,5", "2,5"}) {
        TQorBinaryTag* tag = items->AddTag(QStringLiteral("Druck"), nullptr, false, false);
        file.AddWideStrAttr(tag, QStringLiteral("DisplayText"), QString::fromLatin1(value));
        file.AddBooleanAttr(tag, QStringLiteral("Utilized"), true);
    }
    // Called for its effect alone: the tag must exist in the saved file so that a test can show it
    // is left out of the item list.
    file.StructureTag();
    const QString full = Dir.filePath(Name);
    // The core file is a local and ends with this function, so callers get just a path and have to
    // load the calculation themselves.
    file.Save(full, false);
    return full;
}

// The application object's share in the file and export objects: its file
// list answers FileOfName, as the application object does.
class FileObjects : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        RegisterControlValveDocument();
        // Box texts are collected and answered with OK, so no test waits for a person and a test
        // can assert that no box came up. The hook captures the fixture and must be taken out in
        // TearDown, or a later box would call into a destroyed object.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fBoxes << Content.Text;
            return TModalResult(mrOk);
        });
        fApplication = std::make_unique<TAutoObject>(QStringLiteral("Fluvon11"));
        // The signature "sb" is a string and a boolean: the file name, and whether a file that is
        // not open is to be loaded.
        fApplication->AddMember(
            QStringLiteral("FileOfName"), QStringLiteral("sb"), [this](const QVariantList& A) {
                // The explicit template argument stores the pointer as its base type TAutoObject*.
                // Deduced, the variant would hold a pointer to the derived class, which is a
                // different metatype. A name that is not found travels as a null pointer.
                return QVariantList{QVariant::fromValue<TAutoObject*>(
                    fFiles.FileOfName(fApplication.get(), A[0].toString(), A[1].toBool()))};
            });
    }
    void TearDown() override {
        // The server goes down while the message hook is still set, so a box raised during
        // shutdown still ends in fBoxes.
        ServerFixture::TearDown();
        YRKComCtrls::SetMessageDlgHook({});
        // This list is shared by the whole process; emptied here, it carries no export entries
        // into the next test.
        Fluvon::Export::TempGlobalList::ExpTempGlobalList().Clear();
    }

    // A reply that means "no object" gives the path "/", which tests compare against. The check is
    // an EXPECT because ASSERT needs a function returning void.
    static QString PathOf(const QDBusMessage& Reply) {
        EXPECT_EQ(Reply.type(), QDBusMessage::ReplyMessage) << Reply.errorMessage().toStdString();
        return Reply.arguments().value(0).value<QDBusObjectPath>().path();
    }
    // Also wrapped around calls whose result nobody reads, since it records a failure for an error
    // reply. Without that check an error could pass for false or for an empty string in the
    // caller's comparison.
    static QVariant Out(const QDBusMessage& Reply) {
        EXPECT_EQ(Reply.type(), QDBusMessage::ReplyMessage) << Reply.errorMessage().toStdString();
        return Reply.arguments().value(0);
    }
    QDBusMessage F(const QString& Path, const QString& Member, const QVariantList& Args = {}) {
        return Call(*fClient, Path, cIFQFile, Member, Args);
    }
    QDBusMessage E(const QString& Path, const QString& Member, const QVariantList& Args = {}) {
        return Call(*fClient, Path, cIFQExport, Member, Args);
    }
    QString NewFile() { return PathOf(Create(QStringLiteral("COMFluvon11.FQFile"))); }
    // An export object of the application, as NewFQExport makes it.
    QString NewExport() {
        // Unlike NewFile, this builds the object directly, because it has to be given the
        // fixture's application object. It is entered in fExports first and then exported for the
        // client's unique bus name.
        auto* obj = new CoClassFQExport::TFQExport(fApplication.get());
        fExports.Add()->SetCoFQExport(obj);
        return fServer->Export(obj, fClient->baseService());
    }
    CoClassFQFile::TFQFile* FileAt(const QString& Path) const {
        // Works because the server runs in the test's own process. A path of another class gives
        // null, so callers check the pointer before using it.
        return qobject_cast<CoClassFQFile::TFQFile*>(fServer->ObjectOf(Path));
    }

    // Members are destroyed in reverse order: the two lists go before the application object they
    // were used with, and the folder with the files goes last.
    QTemporaryDir fDir;
    QStringList fBoxes;
    std::unique_ptr<TAutoObject> fApplication;
    TComFQFileList fFiles;
    TComFQExportList fExports;
};

TEST_F(FileObjects, CalculationKindFollowsTheExtensionOfTheName) {
    const QString file = NewFile();
    struct TCase {
        const char* Name;
        int32_t Kind;
    };
    // An extension of a kind without registered document class is no kind.
    for (const TCase& c : {TCase{"v.FCV", 1}, TCase{"v.fcv", 1}, TCase{"x.txt", 128},
                           TCase{"o.FRO", 128}, TCase{"none", 128}}) {
        // The contents are the same in each round, so the name alone decides. One file object
        // loads them in turn: "x.txt" follows two control valves, so a kind kept from the previous
        // load would answer 1 instead of 128.
        const QString name = SaveCalculation(fDir, QString::fromLatin1(c.Name), QString());
        ASSERT_TRUE(Out(F(file, QStringLiteral("Load"), {name})).toBool()) << c.Name;
        EXPECT_EQ(Out(F(file, QStringLiteral("CalculationKind"))).toInt(), c.Kind) << c.Name;
    }
}

TEST_F(FileObjects, LoadSaveAndCloseKeepOneCoreFile) {
    const QString path = NewFile();
    CoClassFQFile::TFQFile* obj = FileAt(path);
    ASSERT_NE(obj, nullptr);
    // With nothing loaded there is no name to fall back on; the answer is false, not an error.
    EXPECT_FALSE(Out(F(path, QStringLiteral("Save"), {QString()})).toBool());

    const QString a = SaveCalculation(fDir, QStringLiteral("a.FCV"), QStringLiteral("A"));
    const QString b = SaveCalculation(fDir, QStringLiteral("b.FCV"), QStringLiteral("B"));
    ASSERT_TRUE(Out(F(path, QStringLiteral("Load"), {a})).toBool());
    ::TFQFile* core = obj->FQFile();
    ASSERT_NE(core, nullptr);
    ASSERT_TRUE(Out(F(path, QStringLiteral("Load"), {b})).toBool());
    // The second Load refills the same core object, so a pointer taken after the first one stays
    // valid while its contents change from A to B.
    EXPECT_EQ(obj->FQFile(), core);
    EXPECT_EQ(core->Identifier(), QStringLiteral("B"));
    EXPECT_EQ(Out(F(path, QStringLiteral("FileName"))).toString(), b);

    // Missing files and files without the signature change nothing.
    QFile plain(fDir.filePath(QStringLiteral("plain.FCV")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("no calculation");
    plain.close();
    // The three cases are a name without a file, a file without the signature, and a folder. They
    // answer false and leave b loaded, in contrast to the broken file below, which passes the
    // signature check and then fails as an error reply.
    for (const QString& bad :
         {fDir.filePath(QStringLiteral("missing.FCV")), plain.fileName(), fDir.path()})
        EXPECT_FALSE(Out(F(path, QStringLiteral("Load"), {bad})).toBool());
    EXPECT_EQ(Out(F(path, QStringLiteral("FileName"))).toString(), b);
    // The signature with nothing readable behind it fails the call.
    QFile broken(fDir.filePath(QStringLiteral("broken.FCV")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("FluvonbyKelvo\x01");
    broken.close();
    EXPECT_EQ(F(path, QStringLiteral("Load"), {broken.fileName()}).type(),
              QDBusMessage::ErrorMessage);

    // Loads b afresh, so the Save checks do not depend on what the failed read left behind.
    ASSERT_TRUE(Out(F(path, QStringLiteral("Load"), {b})).toBool());
    // With b gone from the disk, the file found afterwards can only come from Save. An empty name
    // writes back to the current name, while a given name, as with c below, also becomes the new
    // FileName.
    ASSERT_TRUE(QFile::remove(b));
    EXPECT_TRUE(Out(F(path, QStringLiteral("Save"), {QString()})).toBool());
    EXPECT_EQ(Out(F(path, QStringLiteral("FileName"))).toString(), b);
    EXPECT_TRUE(UFQFile::IsFQ7File(b));
    const QString c = fDir.filePath(QStringLiteral("c.FCV"));
    EXPECT_TRUE(Out(F(path, QStringLiteral("Save"), {c})).toBool());
    EXPECT_EQ(Out(F(path, QStringLiteral("FileName"))).toString(), c);
    EXPECT_TRUE(UFQFile::IsFQ7File(c));

    // Its own core file is freed by Close.
    QPointer<::TFQFile> own(core);
    Out(F(path, QStringLiteral("Close")));
    EXPECT_FALSE(Out(F(path, QStringLiteral("Assigned"))).toBool());
    // QPointer turns null when its object is destroyed, so the release is seen without touching
    // the freed memory. The raw pointer core must not be used from here on.
    EXPECT_TRUE(own.isNull());

    // A file another party has open is taken over and let go on Close.
    ::TFQFile other;
    // This core file lives on the stack and belongs to the test. The file object must adopt it
    // rather than load a second copy, and Close must not delete it.
    other.Load(a);
    ASSERT_TRUE(Out(F(path, QStringLiteral("Load"), {a})).toBool());
    EXPECT_EQ(obj->FQFile(), &other);
    Out(F(path, QStringLiteral("Close")));
    EXPECT_FALSE(Out(F(path, QStringLiteral("Assigned"))).toBool());
    // Close drops just the reference: the file is still among the open ones.
    EXPECT_GE(UFQFile::FQFileList()->IndexOf(&other), 0);
}

TEST_F(FileObjects, TagTreeIsReadByPaths) {
    const QString path = NewFile();
    EXPECT_EQ(Out(F(path, QStringLiteral("ItemList"), {QString(), QStringLiteral(";")})).toString(),
              QString());
    const QString a = SaveCalculation(fDir, QStringLiteral("a.FCV"), QStringLiteral("A"));
    ASSERT_TRUE(Out(F(path, QStringLiteral("Load"), {a})).toBool());
    const QString children =
        Out(F(path, QStringLiteral("ItemList"), {QString(), QStringLiteral(";")})).toString();
    // The separator follows each name, the last one included, hence "Items;". The check is a
    // contains because the root may have further children.
    EXPECT_TRUE(children.contains(QStringLiteral("Items;"))) << children.toStdString();
    EXPECT_FALSE(children.contains(QStringLiteral("Structure")));
    // Tags of the same name are listed once per occurrence, in file order, so a client can count
    // them to build an index.
    EXPECT_EQ(
        Out(F(path, QStringLiteral("ItemList"), {QStringLiteral("Items"), QStringLiteral(",")}))
            .toString(),
        QStringLiteral("Identifier,Druck,Druck,"));
    // Indexes start at 0, so Druck[1] is the second tag with "2,5". The attribute name is matched
    // ignoring case.
    EXPECT_EQ(Out(F(path, QStringLiteral("AttributeValue"),
                    {QStringLiteral("Items\\Druck[1]"), QStringLiteral("displaytext")}))
                  .toString(),
              QStringLiteral("2,5"));
    // Without an index the first tag of that name is meant.
    EXPECT_EQ(Out(F(path, QStringLiteral("AttributeValue"),
                    {QStringLiteral("Items\\Druck"), QStringLiteral("DisplayText")}))
                  .toString(),
              QStringLiteral("1,5"));
    // Tag names, unlike attribute names, must match in case; a path that leads nowhere gives an
    // empty string and no error.
    EXPECT_EQ(Out(F(path, QStringLiteral("AttributeValue"),
                    {QStringLiteral("Items\\druck"), QStringLiteral("DisplayText")}))
                  .toString(),
              QString());
    EXPECT_EQ(Out(F(path, QStringLiteral("AttributeList"),
                    {QStringLiteral("Items\\Druck[1]"), QStringLiteral("|")}))
                  .toString(),
              QStringLiteral("DisplayText|Utilized|"));
    EXPECT_EQ(Out(F(path, QStringLiteral("AttributeList"),
                    {QStringLiteral("Items\\Nichts"), QStringLiteral("|")}))
                  .toString(),
              QString());

    // The parameter is found ignoring case, its path is not.
    EXPECT_EQ(Out(F(path, QStringLiteral("GetParamAttribute"),
                    {QStringLiteral("Druck"), QStringLiteral("displaytext")}))
                  .toString(),
              QStringLiteral("1,5"));
    EXPECT_EQ(Out(F(path, QStringLiteral("GetParamAttribute"),
                    {QStringLiteral("druck"), QStringLiteral("DisplayText")}))
                  .toString(),
              QString());
}

TEST_F(FileObjects, ACoreFileLeavingTheOpenFilesIsForgotten) {
    const QString a = SaveCalculation(fDir, QStringLiteral("a.FCV"), QStringLiteral("A"));
    auto* core = new ::TFQFile();
    core->Load(a);
    // Makes the list entry together with a file object that is already attached to the core file.
    fFiles.AddOpenFile(fApplication.get(), core);
    ASSERT_EQ(fFiles.Count(), 1);
    CoClassFQFile::TFQFile* obj = fFiles.GetItems(0)->CoFQFile();
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->FQFile(), core);
    EXPECT_EQ(fFiles.FileOfName(fApplication.get(), a, false), obj);
    // The entry follows a renaming of the core file.
    const QString renamed = fDir.filePath(QStringLiteral("r.FCV"));
    // Only the name in the object changes, nothing is moved on disk; the list and the file object
    // must read the name from the core file.
    core->SetFileName(renamed);
    EXPECT_EQ(fFiles.Strings(0), renamed);
    EXPECT_EQ(obj->FileName(), renamed);

    // False takes the file out of the list without freeing it, which is why the test deletes it
    // itself. The file object has to let go at this moment, since the pointer dangles after the
    // delete.
    UFQFile::FQFileList()->Delete(core, false);
    EXPECT_EQ(obj->FQFile(), nullptr);
    delete core;
    EXPECT_EQ(fFiles.GetItems(0)->FQFile(), nullptr);
    // The entry stays, passed over by the name lookup.
    EXPECT_EQ(fFiles.Count(), 1);
    EXPECT_EQ(fFiles.FileOfName(fApplication.get(), renamed, false), nullptr);
}

TEST_F(FileObjects, FilesOpenedElsewhereGetAFileObjectOnce) {
    const QString a = SaveCalculation(fDir, QStringLiteral("a.FCV"), QStringLiteral("A"));
    fFiles.WatchOpenFiles(fApplication.get());
    ::TFQFile* opened = UFQFile::FQFileList()->Add();
    opened->Load(a);
    ASSERT_EQ(fFiles.Count(), 1);
    EXPECT_EQ(fFiles.GetItems(0)->FQFile(), opened);
    EXPECT_EQ(fFiles.FileOfName(fApplication.get(), a, false)->FQFile(), opened);
    // Announced again: still one entry.
    UFQFile::FQFileList()->OnAddFile()->Fire(opened);
    // Entries are matched by core file, so a repeated announcement of the same one adds nothing.
    EXPECT_EQ(fFiles.Count(), 1);
    // The file objects' own core files enter without an entry of their own.
    CoClassFQFile::TFQFile* loaded = fFiles.LoadFQFile(
        fApplication.get(), SaveCalculation(fDir, QStringLiteral("b.FCV"), QStringLiteral("B")));
    EXPECT_TRUE(loaded->FQFile());
    // One entry for the file opened elsewhere and one for b. Had b's core file been announced as a
    // foreign one while the list is watching, the count would be 3.
    EXPECT_EQ(fFiles.Count(), 2);
    // The watch ends before the file is deleted, so the last check shows that forgetting a core
    // file does not depend on it.
    fFiles.WatchOpenFiles(nullptr);
    UFQFile::FQFileList()->Delete(opened, true);
    EXPECT_EQ(fFiles.GetItems(0)->FQFile(), nullptr);
}

TEST_F(FileObjects, FileOfNameWithoutLoadingDoesNotFindAClosedFile) {
    const QString a = SaveCalculation(fDir, QStringLiteral("a.FCV"), QStringLiteral("A"));
    // True loads a file that is not open yet; with false the lookup finds open files only.
    CoClassFQFile::TFQFile* loaded = fFiles.FileOfName(fApplication.get(), a, true);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(fFiles.FileOfName(fApplication.get(), a, false), loaded);
    loaded->Close();
    EXPECT_EQ(fFiles.FileOfName(fApplication.get(), a, false), nullptr);
    // Loading again makes a new object; the old entry stays.
    CoClassFQFile::TFQFile* again = fFiles.FileOfName(fApplication.get(), a, true);
    EXPECT_NE(again, loaded);
    EXPECT_TRUE(again->FQFile());
    // The closed object's entry and the new one. Code that walks the list must therefore expect
    // entries without a core file.
    EXPECT_EQ(fFiles.Count(), 2);
}

TEST_F(FileObjects, ExportListsNamesAndTheirFileObjects) {
    const QString exp = NewExport();
    const QString missing = fDir.filePath(QStringLiteral("missing.FCV"));
    // Adding by name does not look at the disk: a missing file is listed and gets a file object,
    // which is simply not assigned.
    Out(E(exp, QStringLiteral("AddFileByName"), {missing}));
    EXPECT_EQ(Out(E(exp, QStringLiteral("FQFileCount"))).toInt(), 1);
    const QString file = PathOf(E(exp, QStringLiteral("FQFiles"), {1}));
    ASSERT_NE(file, QStringLiteral("/"));
    EXPECT_FALSE(Out(F(file, QStringLiteral("Assigned"))).toBool());
    // The index runs from 1 to FQFileCount. With one file listed, 0 and 2 lie outside and give the
    // path for no object rather than an error.
    EXPECT_EQ(PathOf(E(exp, QStringLiteral("FQFiles"), {0})), QStringLiteral("/"));
    EXPECT_EQ(PathOf(E(exp, QStringLiteral("FQFiles"), {2})), QStringLiteral("/"));

    const QDBusMessage notListed =
        E(exp, QStringLiteral("DelFileByName"), {fDir.filePath(QStringLiteral("other.FCV"))});
    ASSERT_EQ(notListed.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(notListed.errorName(), QString::fromLatin1(ComServ::cErrorFailed));
    // The name is compared ignoring case, so the upper-case spelling removes the entry.
    Out(E(exp, QStringLiteral("DelFileByName"), {missing.toUpper()}));
    EXPECT_EQ(Out(E(exp, QStringLiteral("FQFileCount"))).toInt(), 0);

    // By file object.
    const QString a = SaveCalculation(fDir, QStringLiteral("a.FCV"), QStringLiteral("A"));
    const QString own = NewFile();
    ASSERT_TRUE(Out(F(own, QStringLiteral("Load"), {a})).toBool());
    Out(E(exp, QStringLiteral("AddFile"), {QVariant::fromValue(QDBusObjectPath(own))}));
    // Duplicates are kept, giving a count of 2, and DelFile removes a single occurrence, leaving
    // 1.
    Out(E(exp, QStringLiteral("AddFile"), {QVariant::fromValue(QDBusObjectPath(own))}));
    EXPECT_EQ(Out(E(exp, QStringLiteral("FQFileCount"))).toInt(), 2);
    Out(E(exp, QStringLiteral("DelFile"), {QVariant::fromValue(QDBusObjectPath(own))}));
    EXPECT_EQ(Out(E(exp, QStringLiteral("FQFileCount"))).toInt(), 1);
    // The path names a living object of the wrong kind, an export instead of a file, and must be
    // refused with an error.
    EXPECT_EQ(E(exp, QStringLiteral("AddFile"), {QVariant::fromValue(QDBusObjectPath(exp))}).type(),
              QDBusMessage::ErrorMessage);
    Out(E(exp, QStringLiteral("ClearFileList")));
    EXPECT_EQ(Out(E(exp, QStringLiteral("FQFileCount"))).toInt(), 0);
}

TEST_F(FileObjects, DoExportSavesIntoAFolderOrShowsTheResult) {
    const QString a = SaveCalculation(fDir, QStringLiteral("a.FCV"), QStringLiteral("Ventil A"));
    const QString b = SaveCalculation(fDir, QStringLiteral("b.FCV"), QStringLiteral("Ventil B"));
    const QString temp = fDir.filePath(QStringLiteral("liste.txt"));
    QFile t(temp);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("{Loop(c, Calculations)}{FullFileName}\t{Param(Identifier, DisplayText)}\r\n{End}");
    t.close();
    // The settings file is found by appending to the full template name, giving "liste.txt.fqe";
    // the template's own extension stays in it.
    QFile ini(temp + QStringLiteral(".fqe"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Informations]\r\nCaption=Liste\r\n");
    ini.close();

    const QString exp = NewExport();
    // A missing template does nothing.
    Out(E(exp, QStringLiteral("SetTemplateName"), {fDir.filePath(QStringLiteral("fehlt.txt"))}));
    Out(E(exp, QStringLiteral("DoExport"), {fDir.path()}));
    Out(E(exp, QStringLiteral("SetTemplateName"), {temp}));
    EXPECT_EQ(Out(E(exp, QStringLiteral("TemplateName"))).toString(), temp);
    Out(E(exp, QStringLiteral("AddFileByName"), {a}));
    Out(E(exp, QStringLiteral("AddFileByName"), {b}));

    QTemporaryDir out;
    Out(E(exp, QStringLiteral("DoExport"), {out.path()}));
    // The result is named after the Identifier of the first calculation and takes the template's
    // extension. Both calculations end up in this one file.
    QFile result(QDir(out.path()).filePath(QStringLiteral("Ventil A.txt")));
    ASSERT_TRUE(result.open(QIODevice::ReadOnly))
        << QDir(out.path()).entryList().join(u',').toStdString();
    const QString text = QString::fromUtf8(result.readAll());
    EXPECT_TRUE(text.contains(a + QStringLiteral("\tVentil A")));
    EXPECT_TRUE(text.contains(b + QStringLiteral("\tVentil B")));
    // A second run writes the same selection again, not twice as much.
    Out(E(exp, QStringLiteral("DoExport"), {out.path()}));
    // An existing result is not overwritten; the new one gets a number behind its name.
    QFile second(QDir(out.path()).filePath(QStringLiteral("Ventil A (1).txt")));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(second.readAll()), text);

    // With a file name the result is shown instead, nothing is written.
    int32_t shownLines = -1;
    // The form captures a local variable by reference, so it must be replaced before this test
    // returns. The start value -1 would remain if the form were never called, or called with a
    // template of another class.
    Fluvon::Export::Register::ExportFormats().RegisterResultForm(
        QStringLiteral("TXT"), [&shownLines](TExportTemplate* T) {
            if (auto* ascii = dynamic_cast<TAsciiExpTemplate*>(T))
                shownLines = int32_t(ascii->GetExpFiles(0)->Lines().size());
        });
    const QString target = QDir(out.path()).filePath(QStringLiteral("ergebnis.txt"));
    Out(E(exp, QStringLiteral("DoExport"), {target}));
    // The server's own text result window again, for the tests that follow.
    Fluvon::Export::Register::ExportFormats().RegisterResultForm(QStringLiteral("TXT"),
                                                                 FExportTxt::ShowResult);
    // Two calculations and the line break behind the loop's end.
    EXPECT_EQ(shownLines, 3);
    EXPECT_FALSE(QFile::exists(target));
    // The two files from the folder runs; showing the result added none.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 2);

    // A calculation that cannot be read fails the call with the run's message.
    Out(E(exp, QStringLiteral("AddFileByName"), {fDir.filePath(QStringLiteral("missing.FCV"))}));
    // The two readable calculations are still listed, yet the run as a whole fails: the reply
    // names the missing file, no message box appears and no partial result is left in the folder.
    const QDBusMessage failed = E(exp, QStringLiteral("DoExport"), {out.path()});
    ASSERT_EQ(failed.type(), QDBusMessage::ErrorMessage);
    EXPECT_TRUE(failed.errorMessage().contains(QStringLiteral("missing.FCV")))
        << failed.errorMessage().toStdString();
    EXPECT_TRUE(fBoxes.isEmpty());
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(FileObjects, AContinuousWorkbookExportIntoAFolderAnswersAnErrorAndAsksNobody) {
    // The template writes all calculations into one workbook, whose name a
    // person would choose: a client's call has nobody to ask.
    const QString a = SaveCalculation(fDir, QStringLiteral("a.FCV"), QStringLiteral("Ventil A"));
    const QString temp = fDir.filePath(QStringLiteral("liste.xlsx"));
    {
        // The inner block ends the workbook object before the export opens the file.
        TWorkbook book;
        book.Sheet(1).SetCellValue(
            1, 1, TCellValue::OfText(QStringLiteral("{FileName}")));
        book.SaveToFile(temp);
    }
    QFile ini(temp + QStringLiteral(".fqe_u8"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Informations]\r\nCaption=Liste\r\n[Calculations]\r\nCount=Continous\r\n");
    ini.close();
    int asked = 0;
    // The hook counts instead of showing a dialog, so a wrong path through the code shows up as a
    // count and does not block the run. It refers to a local variable and is therefore taken out
    // right after the export call.
    TFlexcelExpTemplate::SetSaveDialogHook([&asked](TFlexcelExpTemplate::TSaveDialogRequest&) {
        ++asked;
        return false;
    });
    const QString exp = NewExport();
    Out(E(exp, QStringLiteral("SetTemplateName"), {temp}));
    Out(E(exp, QStringLiteral("AddFileByName"), {a}));
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QElapsedTimer clock;
    clock.start();
    const QDBusMessage reply = E(exp, QStringLiteral("DoExport"), {out.path()});
    const qint64 ms = clock.elapsed();
    TFlexcelExpTemplate::SetSaveDialogHook(nullptr);
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_TRUE(reply.errorMessage().contains(QStringLiteral("Dialog")))
        << reply.errorMessage().toStdString();
    // Guards against a call that waits for an answer before it fails: the error has to come back
    // within a second.
    EXPECT_LT(ms, 1000);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

} // namespace
