/*
 * Keeps a list of calculation file names and a template name for a client, and runs the template
 * over that list. The list holds plain strings; a file object is looked up by name through the
 * parent application's FileOfName member at the moment it is needed. DoExport turns the listed
 * names into calculations of a shared template, processes it, saves or shows the result and clears
 * the template again. A failure message travels back to the client as an exception once that
 * clearing is done.
 */
#include "automation/CoClassFQExport.h"

#include "automation/CoClassFQFile.h"
#include "automation/ComHelpfulClasses.h"
#include "automation/ComServ.h"
#include "base/rtl/Translate.h"
#include "core/export/Fluvon.Export.TempGlobalList.h"
#include "core/export/Fluvon.Export.Template.h"
#include "core/framework/CompCalcLinkDecl.h"

#include <QDBusObjectPath>
#include <QFileInfo>

namespace CoClassFQExport {

namespace {

// The value is of no use; the registration happens while it is initialised. An object made by this
// factory gets no application, a case that FileOfName tests for.
[[maybe_unused]] const bool cRegistered = [] {
    ComServ::RegisterFactory(QStringLiteral("FQExport"), [] { return new TFQExport(nullptr); });
    return true;
}();

// The file object a client passed by its path.
CoClassFQFile::TFQFile* FileArgument(const QVariant& Arg) {
    // An unknown path, the path of another type of object and an absent server all end as a null
    // pointer, since qobject_cast passes null through, and so share one error.
    TComServer* server = TComServer::Instance();
    auto* file = server ? qobject_cast<CoClassFQFile::TFQFile*>(
                              server->ObjectOf(Arg.value<QDBusObjectPath>().path()))
                        : nullptr;
    if (!file) throw Exception(Rtl::Translate(QStringLiteral("Kein Dateiobjekt angegeben.")));
    return file;
}

} // namespace

TFQExport::TFQExport(TAutoObject* AApplication)
    : TAutoObject(QStringLiteral("FQExport"), AApplication, AApplication) {
    // A client's relative file and folder names are taken from the home folder.
    AddMember(QStringLiteral("DoExport"), QStringLiteral("s"), [this](const QVariantList& A) {
        DoExport(ComHelpfulClasses::ClientFile(A[0].toString()));
        return QVariantList{};
    });
    AddMember(QStringLiteral("AddFileByName"), QStringLiteral("s"), [this](const QVariantList& A) {
        // The lookup below is made for its effect: the application loads and lists the file now.
        // The name is appended without a test for duplicates, so adding it twice exports it twice.
        const QString name = ComHelpfulClasses::ClientFile(A[0].toString());
        // Listed whether or not it could be loaded.
        FileOfName(name);
        FFileList.append(name);
        return QVariantList{};
    });
    // Removes the first entry that matches, ignoring case; of two equal entries one stays. The
    // lambda captures just the object, so the copies kept by DelFileByName and DelFile remain
    // valid after the constructor ends.
    const auto removeName = [this](const QString& AFileName) {
        qsizetype index = 0;
        while (index < FFileList.size() &&
               FFileList.at(index).compare(AFileName, Qt::CaseInsensitive) != 0)
            ++index;
        if (index == FFileList.size())
            throw Exception(
                Rtl::Translate(QStringLiteral("Die Datei \"%1\" ist nicht in der Liste."))
                    .arg(ComHelpfulClasses::Shown(AFileName)));
        FFileList.removeAt(index);
    };
    AddMember(QStringLiteral("DelFileByName"), QStringLiteral("s"),
              [removeName](const QVariantList& A) {
                  removeName(ComHelpfulClasses::ClientFile(A[0].toString()));
                  return QVariantList{};
              });
    AddMember(QStringLiteral("ClearFileList"), QString(), [this](const QVariantList&) {
        FFileList.clear();
        return QVariantList{};
    });
    AddMember(QStringLiteral("TemplateName"), QString(),
              [this](const QVariantList&) { return QVariantList{FTemplateName}; });
    AddMember(QStringLiteral("SetTemplateName"), QStringLiteral("s"),
              [this](const QVariantList& A) {
                  FTemplateName = ComHelpfulClasses::ClientFile(A[0].toString());
                  return QVariantList{};
              });
    AddMember(QStringLiteral("AddFile"), QStringLiteral("o"), [this](const QVariantList& A) {
        // The name is copied as it is now; a later renaming of the file object does not reach the
        // list.
        FFileList.append(FileArgument(A[0])->FileName());
        return QVariantList{};
    });
    AddMember(QStringLiteral("DelFile"), QStringLiteral("o"), [removeName](const QVariantList& A) {
        removeName(FileArgument(A[0])->FileName());
        return QVariantList{};
    });
    AddMember(QStringLiteral("FQFiles"), QStringLiteral("i"), [this](const QVariantList& A) {
        // Index 1 is entry 0. A number outside the list gives a null object without an error,
        // while a valid one may load the file.
        const int32_t index = A[0].toInt();
        TAutoObject* file =
            index >= 1 && index <= FFileList.size() ? FileOfName(FFileList.at(index - 1)) : nullptr;
        return QVariantList{QVariant::fromValue(file)};
    });
    AddMember(QStringLiteral("FQFileCount"), QString(),
              [this](const QVariantList&) { return QVariantList{int32_t(FFileList.size())}; });
}

TFQExport::~TFQExport() = default;

CoClassFQFile::TFQFile* TFQExport::FileOfName(const QString& AFileName) const {
    TAutoObject* app = Application();
    // The application is reached by member name, not by type. Name, signature "sb" and argument
    // order must match its registration; the true asks for loading. An empty reply gives null
    // through value(0).
    if (!app || !app->HasMember(QStringLiteral("FileOfName"))) return nullptr;
    const QVariantList out =
        app->Invoke(QStringLiteral("FileOfName"), QStringLiteral("sb"), {AFileName, true});
    return qobject_cast<CoClassFQFile::TFQFile*>(out.value(0).value<TAutoObject*>());
}

void TFQExport::DoExport(const QString& AFileName) {
    if (!QFileInfo::exists(FTemplateName + QStringLiteral(".fqe")) &&
        !QFileInfo::exists(FTemplateName + QStringLiteral(".fqe_u8")))
        return;
    TExportTemplate* temp =
        Fluvon::Export::TempGlobalList::ExpTempGlobalList().TemplateOfFileName(FTemplateName, true);
    if (!temp) return;
    // Declared outside both blocks because the message is fetched before the cleanup and thrown
    // after it.
    QString failure;
    CompCalcLink::TryFinally(
        [&] {
            temp->SetCalculationMode(etcmSelection);
            // The template is shared: a selection of an earlier run must not add up.
            temp->ClearCalculations();
            for (qsizetype i = 0; i < FFileList.size(); ++i) {
                // A file object that could not load the file reports no name; the
                // listed name then lets the run report the file.
                CoClassFQFile::TFQFile* file = FileOfName(FFileList.at(i));
                const QString name = file ? file->FileName() : QString();
                temp->AddCalculation(name.isEmpty() ? FFileList.at(i) : name);
            }
            // The failure goes back to the client; no box waits on the server's screen.
            const bool wantBox = temp->WantErrorBox();
            temp->SetWantErrorBox(false);
            temp->Process(emExport, -1);
            temp->SetWantErrorBox(wantBox);
            failure = temp->LastError();
            if (failure.isEmpty()) {
                // Only an existing folder receives the results. An empty name, a plain file or a
                // folder not yet made leads to ShowResult.
                if (!AFileName.isEmpty() && QFileInfo(AFileName).isDir())
                    temp->SaveResult(AFileName, false, QString());
                else
                    temp->ShowResult();
            }
        },
        [&] {
            temp->ClearCalculations();
            temp->CleanupTemplate();
        });
    if (!failure.isEmpty()) throw Exception(failure);
}

} // namespace CoClassFQExport
