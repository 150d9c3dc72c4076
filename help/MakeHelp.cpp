// Makes the help that ships with the program: for every calculation module
// with a window, its help project and compiled help file in German
// ("Hilfe/") and English ("Help/") below the program's folder, a topic for
// the module, one for each page, one for each group and one for each field
// of its window; the context table that gives each page, group and field of
// the window its topic; and the help file pack "fq.hp" that an installed
// program reads them from.
//
//     FluvonMakeHelp <folder of the module texts> <program folder>
//
// The texts of a module ("<module id>.txt" in the texts folder) say what it
// computes, what it takes, the standard and edition it follows and its
// limits, for the module and for chosen pages, groups and items; every group
// topic lists the group's fields with their captions, symbols and units as
// the window shows them, and every field's topic says what the field is,
// its unit and range, how it is used and the standard of its group, page or
// module (a "Standard:" line of the texts). The compiler is chmcmd (fp-utils); a module without a
// text, a window that cannot be made or a failed compilation stops the
// program with exit code 1.
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHelpFilePack.h"
#include "base/rtl/Exceptions.h"
#include "base/text/StrFuncFiles.h"
#include "base/units/CalcTypes.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/ExtCalcControlsField.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/FFluvon.h"
#include "modulebase/FQMODULE.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QSaveFile>
#include <QSet>
#include <QTabWidget>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cmath>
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
    // The rows and words of a field's topic.
    const char* Range;
    const char* To;
    const char* Use;
    const char* Choices;
    const char* Standard;
    const char* Input;
    const char* Result;
    const char* InOut;
    const char* Overrule;
    const char* Modify;
    const char* Switch;
    const char* Choice;
    const char* DataChoice;
    const char* Text;
    // "Field of the group %1 on the page %2."
    const char* PartOf;
};

constexpr TLanguage cLanguages[] = {
    {"de", "Hilfe", "0x407 Deutsch (Deutschland)", "Seiten", "Gruppen", "Felder dieser Gruppe",
     "Modul", "Zeichen", "Einheit", "Bereich", "bis", "Verwendung", "Auswahl", "Norm",
     "Eingabe", "Ergebnis der Berechnung",
     "Eingabe oder Ergebnis: ein eingegebener Wert gilt, sonst wird der Wert berechnet",
     "Ergebnis der Berechnung, das mit einem eigenen Wert ueberschrieben werden kann",
     "Wert aus der Datenbank, der mit einem eigenen Wert geaendert werden kann",
     "Schalter (ein oder aus)", "Auswahl aus der Liste", "Auswahl aus der Datenbank", "Text",
     "Feld der Gruppe %1 auf der Seite %2."},
    {"en", "Help", "0x409 English (United States)", "Pages", "Groups", "Fields of this group",
     "Module", "Symbol", "Unit", "Range", "to", "Use", "Choices", "Standard", "Input",
     "Result of the calculation",
     "Input or result: a value entered counts, otherwise the value is calculated",
     "Result of the calculation that a value of one's own can overrule",
     "Value from the database that a value of one's own can change",
     "Switch (on or off)", "Choice from the list", "Choice from the database", "Text",
     "Field of the group %1 on the page %2."},
};

// The texts of a module: per language the title and HTML of the module and
// of the pages and groups named by their object names.
struct TTexts {
    // Key: language code, then "" for the module or the object name (of a
    // page or group) or the name of an item.
    QMap<QString, QMap<QString, QString>> Titles;
    QMap<QString, QMap<QString, QString>> Bodies;
    QMap<QString, QMap<QString, QString>> Standards;
};

// "== <language> [<object name>]" opens a section, "Title: ..." as its first
// line gives its title, "Standard: ..." before its HTML the standard and
// edition its fields follow, the other lines are its HTML; "#" lines are
// comments.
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
        if (line.startsWith(QLatin1String("Standard:")) && texts.Bodies[language][object].isEmpty() &&
            !texts.Standards[language].contains(object)) {
            texts.Standards[language][object] = line.mid(9).trimmed();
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
    // As the window names the field: its item's caption, in a grid with the
    // caption of its column where the row's items share their captions.
    QString Caption;
    QString Symbol;
    QString Unit;
    TCalcItem* Item = nullptr;
    // The caption of the grid column that holds the field.
    QString Column;
    // Whether the group's table lists it; each field has its context.
    bool InTable = true;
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
    // Captionless boxes that only hold the page's groups: the page's topic
    // is theirs.
    QStringList Holders;
};

// The nearest group box around a control, none outside of one.
const TCustomAutoAlignGroupBox* GroupOf(const QObject* Control) {
    for (const QObject* o = Control ? Control->parent() : nullptr; o; o = o->parent())
        if (auto* group = qobject_cast<const TCustomAutoAlignGroupBox*>(o)) return group;
    return nullptr;
}

// The caption of the grid column that holds the field, "" outside a grid.
QString ColumnCaptionOf(const TCalcNumContainer* Field) {
    for (const QObject* o = Field->parent(); o; o = o->parent()) {
        auto* grid = qobject_cast<const TCalcControlGrid*>(o);
        if (!grid) continue;
        if (const TCcgRow* row = grid->CcgRowOfControl(Field))
            for (int32_t c = 0; c < row->GetControlCount(); ++c)
                if (row->GetCalcControls(c) == Field)
                    return grid->GetPrintCaption(c).remove(u'&').trimmed();
        return QString();
    }
    return QString();
}

// Whether the group's table names the field already. Fields of one item
// (the grid's moist and dry rows of qm) are one entry; so are fields of
// items a person cannot tell apart, as the window shows one of them at a
// time (the phase chosen and the phase found). Items of one grid row that
// share their captions (a torque net and corrected) are told apart by their
// columns.
bool Listed(TGroup& Group, TField& Field) {
    const auto same = [&Field](const TField& F) {
        return F.InTable && F.Caption == Field.Caption && F.Symbol == Field.Symbol;
    };
    for (const TField& f : Group.Fields)
        if (f.Item == Field.Item) return true;
    if (std::none_of(Group.Fields.begin(), Group.Fields.end(), same)) return false;
    const auto otherColumn = [&](const TField& F) {
        return same(F) && !F.Column.isEmpty() && !Field.Column.isEmpty() && F.Column != Field.Column;
    };
    if (std::none_of(Group.Fields.begin(), Group.Fields.end(), otherColumn)) return true;
    for (TField& f : Group.Fields)
        if (otherColumn(f)) f.Caption += QStringLiteral(" (%1)").arg(f.Column);
    Field.Caption += QStringLiteral(" (%1)").arg(Field.Column);
    return std::any_of(Group.Fields.begin(), Group.Fields.end(), same);
}

// Contexts of a module from Base: a page every 100, its groups after it.
std::vector<TPage> PagesOf(const TFormFluvonMain& Window, int32_t Base) {
    std::vector<TPage> pages;
    QTabWidget* tabs = Window.PageControlDialog;
    for (int p = 0; p < tabs->count(); ++p) {
        QWidget* sheet = tabs->widget(p);
        if (sheet->objectName().isEmpty()) continue;
        TPage page{sheet->objectName(), tabs->tabText(p).remove(u'&'), Base + 100 * int32_t(pages.size()), {}, {}};
        for (TCustomAutoAlignGroupBox* box : sheet->findChildren<TCustomAutoAlignGroupBox*>()) {
            if (box->objectName().isEmpty() || page.Groups.size() >= 99) continue;
            TGroup group{box->objectName(), box->Caption(),
                         page.Context + 1 + int32_t(page.Groups.size()), {}};
            for (TCalcNumContainer* field : box->findChildren<TCalcNumContainer*>()) {
                if (GroupOf(field) != box || field->objectName().isEmpty()) continue;
                TCalcItem* item = field->CalcItem();
                if (!item) continue;
                TField f{field->objectName(), item->GetCaption(), item->GetShortCaption(), {}, item,
                         ColumnCaptionOf(field)};
                // An item whose caption is its identifier (an octave band's
                // level) is named as the window labels it: its symbol, in a
                // grid with its column's caption.
                if (f.Caption == item->Name()) {
                    f.Caption = f.Symbol;
                    if (!f.Column.isEmpty() && !f.Caption.isEmpty())
                        f.Caption += QStringLiteral(" (%1)").arg(f.Column);
                }
                if (auto* parameter = qobject_cast<TCalcParameter*>(item))
                    f.Unit = parameter->GetCalcUnitName();
                f.InTable = !Listed(group, f);
                group.Fields.push_back(f);
            }
            if (group.Caption.trimmed().isEmpty()) {
                if (group.Fields.empty()) {
                    page.Holders << group.Name;
                    continue;
                }
                group.Caption = page.Caption;
            }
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

// How a person uses an item: what kind of field it is.
QString KindOf(const TCalcItem& Item, const TLanguage& Language) {
    const auto text = [](const char* S) { return QString::fromLatin1(S); };
    if (qobject_cast<const TOutputParameter*>(&Item)) return text(Language.Result);
    if (qobject_cast<const TOverruleParameter*>(&Item)) return text(Language.Overrule);
    if (qobject_cast<const TModifyParameter*>(&Item)) return text(Language.Modify);
    if (qobject_cast<const TInOutParameter*>(&Item)) return text(Language.InOut);
    if (qobject_cast<const TCalcParameter*>(&Item)) return text(Language.Input);
    // A state the calculation sets (the flow state of a valve) is a result.
    if (Item.GetInputState() != isUser && !Item.GetCanBeModified() && !Item.GetCanBeOverruled())
        return text(Language.Result);
    if (qobject_cast<const TCalcSwitch*>(&Item)) return text(Language.Switch);
    if (qobject_cast<const TDataMultiSwitch*>(&Item)) return text(Language.DataChoice);
    if (qobject_cast<const TCustomCalcMultiSwitch*>(&Item)) return text(Language.Choice);
    return text(Language.Text);
}

// The choices a list offers; none for a database's (they are its records).
QStringList ChoicesOf(const TCalcItem& Item) {
    QStringList choices;
    const auto* multi = qobject_cast<const TCustomCalcMultiSwitch*>(&Item);
    if (!multi || qobject_cast<const TDataMultiSwitch*>(&Item)) return choices;
    if (const TStringList* values = multi->GetTranslatedValueList())
        for (int i = 0; i < values->Count(); ++i)
            if (const QString v = values->Strings(i).trimmed(); !v.isEmpty() && !choices.contains(v))
                choices << v;
    return choices;
}

// The bounds of a parameter in the unit the window shows, where it has any
// that a person meets (the quantities' far limits are none).
QString RangeOf(const TCalcItem& Item, const TLanguage& Language) {
    const auto* parameter = qobject_cast<const TCalcParameter*>(&Item);
    if (!parameter) return QString();
    const Extended lower = parameter->GetLowerBound();
    const Extended upper = parameter->GetUpperBound();
    if (!(upper > lower)) return QString();
    const QLocale locale(QString::fromLatin1(Language.Code));
    const auto shown = [&](Extended Bound) -> QString {
        if (!MathUtil::IsAvail(Bound) || std::fabs(double(Bound)) >= 1E15) return QString();
        const Extended value = parameter->ConvertToUnit(Bound);
        // Bounds no value meets (the quantities' far limits, 1E12 s) are none.
        if (!MathUtil::IsAvail(value) || !std::isfinite(double(value)) ||
            std::fabs(double(value)) >= 1E10)
            return QString();
        return locale.toString(double(value), 'g', 6);
    };
    const QString from = shown(lower);
    const QString to = shown(upper);
    if (from.isEmpty() || to.isEmpty()) return QString();
    const QString unit = parameter->GetCalcUnitName();
    return from + u' ' + QString::fromLatin1(Language.To) + u' ' + to +
           (unit.isEmpty() || unit == u"-" ? QString() : u' ' + unit);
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

    // Every item a field shows has a topic of its own, from the module's
    // contexts after its pages and groups; fields of one item share it. The
    // first field of an item gives the group and page its topic names.
    struct TItemTopic {
        int32_t Context = 0;
        QString Topic;
        const TPage* Page = nullptr;
        const TGroup* Group = nullptr;
        // The caption its first field is listed with.
        QString Caption;
    };
    QHash<const TCalcItem*, TItemTopic> itemTopics;
    std::vector<const TCalcItem*> itemOrder;
    QSet<QString> topicNames;
    for (const TPage& page : pages)
        for (const TGroup& group : page.Groups)
            for (const TField& field : group.Fields) {
                if (itemTopics.contains(field.Item)) continue;
                QString name = QStringLiteral("F_") + field.Item->Name();
                for (int n = 2; topicNames.contains(name.toLower()); ++n)
                    name = QStringLiteral("F_%1_%2").arg(field.Item->Name()).arg(n);
                topicNames.insert(name.toLower());
                itemTopics.insert(field.Item, {Base + 50000 + int32_t(itemOrder.size()),
                                               TopicOf(project, name), &page, &group, field.Caption});
                itemOrder.push_back(field.Item);
            }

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
        for (const QString& holder : page.Holders) entry(holder, page.Context);
        for (const TGroup& group : page.Groups) {
            entry(group.Name, group.Context);
            for (const TField& field : group.Fields)
                entry(field.Name, itemTopics.value(field.Item).Context);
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
                    for (const TField& field : group.Fields) {
                        if (!field.InTable) continue;
                        body += QStringLiteral("<tr><td><a name=\"%1\"></a><a href=\"%2\">%3</a></td>"
                                               "<td>%4</td><td>%5</td></tr>\n")
                                    .arg(Escaped(field.Name),
                                         QFileInfo(itemTopics.value(field.Item).Topic).fileName(),
                                         Escaped(field.Caption.isEmpty() ? field.Symbol : field.Caption),
                                         Escaped(field.Symbol), Escaped(field.Unit));
                    }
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
        // The fields' topics, each with what the field is and how it is used.
        const QMap<QString, QString>& standards = texts.Standards.value(code);
        for (const TCalcItem* item : itemOrder) {
            const TItemTopic& it = itemTopics.value(item);
            files << it.Topic;
            alias += QStringLiteral("IDH_%1=%2\n").arg(it.Context).arg(it.Topic);
            map += QStringLiteral("#define IDH_%1 %1\n").arg(it.Context);
            const QString caption = it.Caption;
            const QString symbol = item->GetShortCaption();
            const QString title = texts.Titles.value(code).value(
                item->Name(), caption.isEmpty() ? symbol : caption);
            const QString groupTitle =
                texts.Titles.value(code).value(it.Group->Name, it.Group->Caption);
            const QString pageTitle = texts.Titles.value(code).value(it.Page->Name, it.Page->Caption);
            QString standard = standards.value(item->Name());
            for (const QString& from : {it.Group->Name, it.Page->Name, QString()})
                if (standard.isEmpty()) standard = standards.value(from);
            QString unit;
            if (auto* parameter = qobject_cast<const TCalcParameter*>(item)) {
                unit = parameter->GetCalcUnitName();
                if (unit == u"-") unit.clear();
            }
            const auto row = [](const char* Head, const QString& Value) {
                return Value.isEmpty() ? QString()
                                       : QStringLiteral("<tr><th align=\"left\">%1</th><td>%2</td></tr>\n")
                                             .arg(QString::fromLatin1(Head), Escaped(Value));
            };
            QString body = Html(texts.Bodies.value(code).value(item->Name()));
            body += QStringLiteral("<table border=\"1\" cellpadding=\"3\">\n") +
                    (symbol != title ? row(language.Symbol, symbol) : QString()) +
                    row(language.Unit, unit) + row(language.Range, RangeOf(*item, language)) +
                    row(language.Use, KindOf(*item, language)) +
                    row(language.Choices, ChoicesOf(*item).join(QStringLiteral("; "))) +
                    row(language.Standard, standard) + QStringLiteral("</table>\n");
            const QString groupFile = QFileInfo(TopicOf(project, it.Page->Name + u'_' + it.Group->Name)).fileName();
            const QString pageFile = QFileInfo(TopicOf(project, it.Page->Name)).fileName();
            body += QStringLiteral("<p>") +
                    QString::fromLatin1(language.PartOf)
                        .arg(QStringLiteral("<a href=\"%1\">%2</a>").arg(groupFile, Escaped(groupTitle)),
                             QStringLiteral("<a href=\"%1\">%2</a>").arg(pageFile, Escaped(pageTitle))) +
                    QStringLiteral(" &middot; <a href=\"index.htm\">%1</a></p>\n").arg(Escaped(moduleTitle));
            WriteText(source + it.Topic, Page(title, body));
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
