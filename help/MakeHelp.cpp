// Makes the help that ships with the program: for every calculation module
// with a window, its help project and compiled help file in German
// ("Hilfe/") and English ("Help/") below the program's folder, a topic for
// the module, one for each page and one for each group of its window; the
// context table that gives each page, group and field of the window its
// topic; and the help file pack "fq.hp" that an installed program reads
// them from.
//
//     FluvonMakeHelp <folder of the module texts> <program folder>
//
// The texts of a module ("<module id>.txt" in the texts folder) say what it
// computes, what it takes, the standard and edition it follows and its
// limits, for the module and for chosen pages and groups; every group topic
// lists the group's fields with their captions, symbols and units as the
// window shows them. The compiler is chmcmd (fp-utils); a module without a
// text, a window that cannot be made or a failed compilation stops the
// program with exit code 1.
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHelpFilePack.h"
#include "base/rtl/Exceptions.h"
#include "base/text/StrFuncFiles.h"
#include "base/units/CalcTypes.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "base/declarations/BasicDecl.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/windows/FFluvon.h"
#include "modulebase/FQMODULE.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSaveFile>
#include <QTabWidget>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

class EHelpSource : public Exception {
public:
    using Exception::Exception;
};

struct TLanguage {
    const char* Code;
    // The folder below the program's and the hhp's language line.
    const char* Folder;
    const char* LanguageLine;
    const char* Pages;
    const char* Groups;
    const char* Fields;
    const char* Module;
    const char* Symbol;
    const char* Unit;
};

constexpr TLanguage cLanguages[] = {
    {"de", "Hilfe", "0x407 Deutsch (Deutschland)", "Seiten", "Gruppen", "Felder dieser Gruppe",
     "Modul", "Zeichen", "Einheit"},
    {"en", "Help", "0x409 English (United States)", "Pages", "Groups", "Fields of this group",
     "Module", "Symbol", "Unit"},
};

// The texts of a module: per language the title and HTML of the module and
// of the pages and groups named by their object names.
struct TTexts {
    // Key: language code, then "" for the module or the object name.
    QMap<QString, QMap<QString, QString>> Titles;
    QMap<QString, QMap<QString, QString>> Bodies;
};

// "== <language> [<object name>]" opens a section, "Title: ..." as its first
// line gives its title, the other lines are its HTML; "#" lines are comments.
TTexts ReadTexts(const QString& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EHelpSource(QStringLiteral("%1: %2").arg(FileName, file.errorString()));
    TTexts texts;
    QString language;
    QString object;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(u'#')) continue;
        if (line.startsWith(QLatin1String("=="))) {
            const QStringList parts = line.mid(2).split(u' ', Qt::SkipEmptyParts);
            if (parts.isEmpty()) throw EHelpSource(QStringLiteral("%1: a section without language").arg(FileName));
            language = parts[0];
            object = parts.value(1);
            continue;
        }
        if (language.isEmpty()) continue;
        if (line.startsWith(QLatin1String("Title:")) && texts.Bodies[language][object].isEmpty() &&
            !texts.Titles[language].contains(object)) {
            texts.Titles[language][object] = line.mid(6).trimmed();
            continue;
        }
        texts.Bodies[language][object] += line + u'\n';
    }
    return texts;
}

// Text for HTML and for the sitemap and project files, which are read as
// Windows-1252: every character beyond ASCII as a numeric reference.
QString Escaped(const QString& S) {
    QString out;
    for (const QChar c : S.toHtmlEscaped()) {
        if (c.unicode() < 128)
            out += c;
        else
            out += QStringLiteral("&#%1;").arg(c.unicode());
    }
    return out;
}

// Written beside and renamed into place: a program or test reading the help
// while the build makes it again sees the old file or the new one, whole.
void WriteText(const QString& FileName, const QString& Text) {
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(Text.toLatin1()) < 0 || !file.commit())
        throw EHelpSource(QStringLiteral("%1: %2").arg(FileName, file.errorString()));
}

struct TField {
    QString Name;
    QString Caption;
    QString Symbol;
    QString Unit;
};

struct TGroup {
    QString Name;
    QString Caption;
    int32_t Context = 0;
    std::vector<TField> Fields;
};

struct TPage {
    QString Name;
    QString Caption;
    int32_t Context = 0;
    std::vector<TGroup> Groups;
};

// The nearest group box around a control, none outside of one.
const TCustomAutoAlignGroupBox* GroupOf(const QObject* Control) {
    for (const QObject* o = Control ? Control->parent() : nullptr; o; o = o->parent())
        if (auto* group = qobject_cast<const TCustomAutoAlignGroupBox*>(o)) return group;
    return nullptr;
}

// Contexts of a module from Base: a page every 100, its groups after it.
std::vector<TPage> PagesOf(const TFormFluvonMain& Window, int32_t Base) {
    std::vector<TPage> pages;
    QTabWidget* tabs = Window.PageControlDialog;
    for (int p = 0; p < tabs->count(); ++p) {
        QWidget* sheet = tabs->widget(p);
        if (sheet->objectName().isEmpty()) continue;
        TPage page{sheet->objectName(), tabs->tabText(p).remove(u'&'), Base + 100 * int32_t(pages.size()), {}};
        for (TCustomAutoAlignGroupBox* box : sheet->findChildren<TCustomAutoAlignGroupBox*>()) {
            if (box->objectName().isEmpty() || page.Groups.size() >= 99) continue;
            TGroup group{box->objectName(), box->Caption(),
                         page.Context + 1 + int32_t(page.Groups.size()), {}};
            for (TCalcNumContainer* field : box->findChildren<TCalcNumContainer*>()) {
                if (GroupOf(field) != box || field->objectName().isEmpty()) continue;
                TCalcItem* item = field->CalcItem();
                if (!item) continue;
                TField f{field->objectName(), item->GetCaption(), item->GetShortCaption(), {}};
                if (auto* parameter = qobject_cast<TCalcParameter*>(item))
                    f.Unit = parameter->GetCalcUnitName();
                group.Fields.push_back(f);
            }
            // A box that only holds the page's groups (no caption, no field
            // of its own) is no topic: its place in the window is the page's.
            if (group.Caption.trimmed().isEmpty() && group.Fields.empty()) continue;
            page.Groups.push_back(group);
        }
        pages.push_back(page);
    }
    return pages;
}

QString TopicOf(const QString& Project, const QString& Name) {
    return Project + u'/' + StrFunc::ConvertToFN(Name) + QStringLiteral(".htm");
}

QString Page(const QString& Title, const QString& Body) {
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"us-ascii\">\n<title>") +
           Escaped(Title) + QStringLiteral("</title></head>\n<body>\n<h1>") + Escaped(Title) +
           QStringLiteral("</h1>\n") + Body + QStringLiteral("</body></html>\n");
}

// HTML of the texts file may hold non-ASCII characters: references too.
QString Html(const QString& S) {
    QString out;
    for (const QChar c : S)
        out += c.unicode() < 128 ? QString(c) : QStringLiteral("&#%1;").arg(c.unicode());
    return out;
}

bool Compile(const QString& Folder, const QString& Project, QString& Output) {
    QProcess chmcmd;
    chmcmd.setWorkingDirectory(Folder);
    chmcmd.setProcessChannelMode(QProcess::MergedChannels);
    chmcmd.start(QStringLiteral("chmcmd"), {Project + QStringLiteral(".hhp")});
    const bool done = chmcmd.waitForFinished(300000);
    Output = QString::fromLocal8Bit(chmcmd.readAll()) + chmcmd.errorString();
    return done && chmcmd.exitStatus() == QProcess::NormalExit && chmcmd.exitCode() == 0;
}

// A compiled help file and the modules whose topics it holds: kinds that
// share a help file (the steam converter with the control valves) share it.
struct TCompiled {
    QString Folder;
    QString HelpFile;
    QString Language;
    QString FirstProject;
    QString Title;
    QStringList Files;
    QString Alias;
    QString Map;
};

// Writes one module's help in both languages and its context table; the
// files for the pack are added to Pack, the topics to their help file.
// Its contexts start at Base, so that modules sharing a help file keep theirs apart.
void MakeModule(TFormFluvonMain& Window, TSuperCalcModule& Document, const QString& TextsFolder,
                const QString& ProgramFolder, int32_t Base, TRTHelpFiles& Pack,
                std::vector<TCompiled>& Compiled) {
    const QString project = Document.GetModuleId();
    const QString helpFile = Document.HelpFileName();
    if (project.isEmpty() || helpFile.isEmpty()) return;
    const TTexts texts = ReadTexts(QDir(TextsFolder).filePath(project + QStringLiteral(".txt")));
    const std::vector<TPage> pages = PagesOf(Window, Base);
    const QString form = QString::fromLatin1(Window.metaObject()->className());

    // The context table: every page, group and field of the window.
    QStringList ccx;
    auto entry = [&](const QString& Control, int32_t Id) {
        THelpID id;
        id.FormName = form;
        id.CtrlName = Control;
        id.ID = Id;
        ccx << id.LineString();
    };
    for (const TPage& page : pages) {
        entry(page.Name, page.Context);
        for (const TGroup& group : page.Groups) {
            entry(group.Name, group.Context);
            for (const TField& field : group.Fields)
                entry(field.Name, group.Context);
        }
    }
    ccx.sort(Qt::CaseInsensitive);
    const QString ccxFile = ProgramFolder + QStringLiteral("fluvon_") + project + QStringLiteral(".ccx");
    WriteText(ccxFile, ccx.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    Pack.AddFile(ccxFile, hfCcx);

    for (const TLanguage& language : cLanguages) {
        const QString code = QString::fromLatin1(language.Code);
        const QString source =
            ProgramFolder + QString::fromLatin1(language.Folder) + QStringLiteral("/Source/");
        const QString moduleTitle = texts.Titles.value(code).value(QString());
        if (moduleTitle.isEmpty())
            throw EHelpSource(QStringLiteral("%1.txt: no %2 title of the module").arg(project, code));
        const QString start = TopicOf(project, QStringLiteral("index"));
        QStringList files{start};
        QString hhc = QStringLiteral("<HTML><BODY>\n<UL>\n");
        auto sitemap = [](const QString& Title, const QString& Topic) {
            return QStringLiteral("<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"") +
                   Escaped(Title) + QStringLiteral("\"><param name=\"Local\" value=\"") + Topic +
                   QStringLiteral("\"></OBJECT>\n");
        };
        hhc += sitemap(moduleTitle, start) + QStringLiteral("<UL>\n");
        QString alias;
        QString map;
        QString pageList;
        for (const TPage& page : pages) {
            const QString topic = TopicOf(project, page.Name);
            files << topic;
            alias += QStringLiteral("IDH_%1=%2\n").arg(page.Context).arg(topic);
            map += QStringLiteral("#define IDH_%1 %1\n").arg(page.Context);
            const QString title = texts.Titles.value(code).value(page.Name, page.Caption);
            pageList += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n")
                            .arg(QFileInfo(topic).fileName(), Escaped(title));
            hhc += sitemap(title, topic) + QStringLiteral("<UL>\n");
            QString groupList;
            for (const TGroup& group : page.Groups) {
                const QString groupTopic = TopicOf(project, page.Name + u'_' + group.Name);
                files << groupTopic;
                alias += QStringLiteral("IDH_%1=%2\n").arg(group.Context).arg(groupTopic);
                map += QStringLiteral("#define IDH_%1 %1\n").arg(group.Context);
                const QString groupTitle = texts.Titles.value(code).value(group.Name, group.Caption);
                groupList += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n")
                                 .arg(QFileInfo(groupTopic).fileName(), Escaped(groupTitle));
                hhc += sitemap(groupTitle, groupTopic);
                QString body = Html(texts.Bodies.value(code).value(group.Name));
                if (!group.Fields.empty()) {
                    body += QStringLiteral("<h2>%1</h2>\n<table border=\"1\" cellpadding=\"3\">\n"
                                           "<tr><th>%2</th><th>%3</th><th>%4</th></tr>\n")
                                .arg(QString::fromLatin1(language.Fields), QStringLiteral("&nbsp;"),
                                     QString::fromLatin1(language.Symbol),
                                     QString::fromLatin1(language.Unit));
                    for (const TField& field : group.Fields)
                        body += QStringLiteral("<tr><td><a name=\"%1\"></a>%2</td><td>%3</td>"
                                               "<td>%4</td></tr>\n")
                                    .arg(Escaped(field.Name), Escaped(field.Caption),
                                         Escaped(field.Symbol), Escaped(field.Unit));
                    body += QStringLiteral("</table>\n");
                }
                body += QStringLiteral("<p><a href=\"%1\">%2</a> &middot; <a href=\"index.htm\">%3</a></p>\n")
                            .arg(QFileInfo(topic).fileName(), Escaped(title), Escaped(moduleTitle));
                WriteText(source + groupTopic, Page(groupTitle, body));
            }
            hhc += QStringLiteral("</UL>\n");
            QString body = Html(texts.Bodies.value(code).value(page.Name));
            if (!groupList.isEmpty())
                body += QStringLiteral("<h2>%1</h2>\n<ul>\n%2</ul>\n")
                            .arg(QString::fromLatin1(language.Groups), groupList);
            body += QStringLiteral("<p><a href=\"index.htm\">%1</a></p>\n").arg(Escaped(moduleTitle));
            WriteText(source + topic, Page(title, body));
        }
        hhc += QStringLiteral("</UL>\n</UL>\n</BODY></HTML>\n");
        WriteText(source + start,
                  Page(moduleTitle, Html(texts.Bodies.value(code).value(QString())) +
                                        QStringLiteral("<h2>%1</h2>\n<ul>\n%2</ul>\n")
                                            .arg(QString::fromLatin1(language.Pages), pageList)));
        const QString hhcFile = source + project + QStringLiteral(".hhc");
        WriteText(hhcFile, hhc);
        QString hhp = QStringLiteral("[OPTIONS]\nCompatibility=1.1 or later\nCompiled file=%1\n"
                                     "Contents file=%2.hhc\nDefault topic=%3\n"
                                     "Display compile progress=No\nLanguage=%4\nTitle=%5\n\n[FILES]\n")
                          .arg(helpFile, project, start, QString::fromLatin1(language.LanguageLine),
                               Escaped(moduleTitle));
        hhp += files.join(u'\n') + QStringLiteral("\n\n[ALIAS]\n") + alias +
               QStringLiteral("\n[MAP]\n") + map;
        const QString hhpFile = source + project + QStringLiteral(".hhp");
        WriteText(hhpFile, hhp);
        Pack.AddFile(hhpFile, hfHhp);
        Pack.AddFile(hhcFile, hfHhc);
        const QString folder = ProgramFolder + QString::fromLatin1(language.Folder) + u'/';
        auto it = std::find_if(Compiled.begin(), Compiled.end(), [&](const TCompiled& C) {
            return C.Folder == folder && C.HelpFile.compare(helpFile, Qt::CaseInsensitive) == 0;
        });
        if (it == Compiled.end()) {
            Compiled.push_back({folder, helpFile, QString::fromLatin1(language.LanguageLine), project,
                                Escaped(moduleTitle), {}, {}, {}});
            it = Compiled.end() - 1;
        }
        it->Files << files;
        it->Alias += alias;
        it->Map += map;
    }
}

// Compiles one help file from the topics of every module it serves, with
// the contents and the start topic of the first.
void Compile(const TCompiled& C) {
    const QString source = C.Folder + QStringLiteral("Source/");
    const QString build = QStringLiteral("_build_") + QFileInfo(C.HelpFile).completeBaseName();
    WriteText(source + build + QStringLiteral(".hhp"),
              QStringLiteral("[OPTIONS]\nCompatibility=1.1 or later\nCompiled file=%1\n"
                             "Contents file=%2.hhc\nDefault topic=%3\n"
                             "Display compile progress=No\nLanguage=%4\nTitle=%5\n\n[FILES]\n")
                      .arg(C.HelpFile, C.FirstProject, TopicOf(C.FirstProject, QStringLiteral("index")),
                           C.Language, C.Title) +
                  C.Files.join(u'\n') + QStringLiteral("\n\n[ALIAS]\n") + C.Alias +
                  QStringLiteral("\n[MAP]\n") + C.Map);
    QString output;
    const bool done = Compile(source, build, output);
    QFile::remove(source + build + QStringLiteral(".hhp"));
    if (!done) throw EHelpSource(QStringLiteral("chmcmd %1 failed: %2").arg(C.HelpFile, output));
    // The compiled file beside the source folder, where the windows look
    // first; it takes the old one's place at once (rename replaces), so
    // that there is no moment without it.
    const QString compiled = C.Folder + C.HelpFile;
    if (::rename(QFile::encodeName(source + C.HelpFile).constData(),
                 QFile::encodeName(compiled).constData()) != 0)
        throw EHelpSource(QStringLiteral("%1 not made: %2")
                              .arg(compiled, QString::fromLocal8Bit(std::strerror(errno))));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The linked libraries set themselves up, as at the program's start.
    FQMODULE::Initialize();
    if (argc != 3) {
        std::fprintf(stderr, "usage: FluvonMakeHelp <texts folder> <program folder>\n");
        return 2;
    }
    const QString texts = QString::fromLocal8Bit(argv[1]);
    const QString program = StrFunc::MakeFilePath(QString::fromLocal8Bit(argv[2]));
    TRTHelpFiles pack;
    int made = 0;
    try {
        QStringList done;
        QStringList missing;
        std::vector<TCompiled> compiled;
        for (int k = 0; k < cCalcKindCount; ++k) {
            const TClassInfo* info = CalcTypes::CalcFormClass(TECalcKind(k));
            if (!info) continue;
            std::unique_ptr<QObject> made_(info->Create(nullptr));
            auto* window = qobject_cast<TFormFluvonMain*>(made_.get());
            auto* document = window ? qobject_cast<TSuperCalcModule*>(window->SuperCalcModule()) : nullptr;
            if (!document)
                throw EHelpSource(QStringLiteral("no window of kind %1").arg(k));
            // Kinds that share a window share its help.
            if (done.contains(document->GetModuleId())) continue;
            if (!QFileInfo::exists(QDir(texts).filePath(document->GetModuleId() + QStringLiteral(".txt")))) {
                missing << document->GetModuleId();
                done << document->GetModuleId();
                continue;
            }
            MakeModule(*window, *document, texts, program, 100000 * (made + 1), pack, compiled);
            done << document->GetModuleId();
            ++made;
        }
        if (!missing.isEmpty())
            throw EHelpSource(QStringLiteral("no texts of the modules %1").arg(missing.join(QStringLiteral(", "))));
        for (const TCompiled& c : compiled)
            Compile(c);
        QDir().mkpath(program);
        pack.SaveToFile(program + QStringLiteral("fq.hp"));
    } catch (const std::exception& E) {
        std::fprintf(stderr, "FluvonMakeHelp: %s\n", E.what());
        return 1;
    }
    std::printf("FluvonMakeHelp: %d modules\n", made);
    return 0;
}
