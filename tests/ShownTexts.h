// The texts a person reads in a window, gathered from its widgets as they
// are shown (labels, buttons, group and tab captions, menu and bar entries,
// hints, list and table entries, the painted captions and units of the
// calculation fields, the choices of their lists, help and info texts),
// and the test of whether one is the program's own English or an
// identifier instead of the German the program speaks.
#pragma once

#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QTreeView>
#include <QWidget>

namespace ShownTexts {

struct TShown {
    QString Text;
    // Where a person reads it: the widget's class and object name.
    QString Where;
};

inline QString Plain(const QString& Text) {
    if (!Qt::mightBeRichText(Text)) return Text;
    QTextDocument document;
    document.setHtml(Text);
    return document.toPlainText();
}

// Every text a person reads in a window and the windows it holds.
class TCollector {
public:
    QList<TShown> Texts;

    void Add(const QString& Text, const QString& Where) {
        for (QString line : Plain(Text).split(u'\n')) {
            line.remove(u'&');
            line = line.trimmed();
            if (line.isEmpty()) continue;
            const QString key = line + u'\t' + Where;
            if (fSeen.contains(key)) continue;
            fSeen.insert(key);
            Texts.append({line, Where});
        }
    }

    void Actions(const QList<QAction*>& List, const QString& Where) {
        for (QAction* action : List) {
            if (!action->isVisible() || action->isSeparator()) continue;
            const QString where = Where + u'/' + action->objectName();
            Add(action->text(), where);
            if (action->toolTip() != action->text().remove(u'&')) Add(action->toolTip(), where);
            Add(action->statusTip(), where);
            if (QMenu* menu = action->menu(); menu && !fMenus.contains(menu)) {
                fMenus.insert(menu);
                Add(menu->title(), where);
                Actions(menu->actions(), where);
            }
        }
    }

    // The widgets of Root that Root's window shows, Root with them.
    void Widgets(QWidget* Root) {
        QWidget* window = Root->window();
        QList<QWidget*> widgets = Root->findChildren<QWidget*>();
        widgets.prepend(Root);
        for (QWidget* w : widgets) {
            if (w != window && !w->isVisibleTo(window)) continue;
            Widget(w);
        }
    }

    void Widget(QWidget* W) {
        const QString where =
            QString::fromLatin1(W->metaObject()->className()) + u':' + W->objectName();
        if (W->isWindow()) Add(W->windowTitle(), where);
        Add(W->toolTip(), where);
        // Controls that paint a caption of their own (grid heads, labels).
        if (const QVariant caption = W->property("Caption"); caption.typeId() == QMetaType::QString)
            Add(caption.toString(), where);
        if (auto* field = qobject_cast<TCalcNumContainer*>(W)) {
            Add(field->LongCaption(), where);
            Add(field->ShortCaption(), where);
            if (TCalcNumEdit* edit = field->CalcNumEdit(); edit && edit->CalcUnitButton() &&
                                                          edit->UnitButtonVisible())
                Add(edit->CalcUnitButton()->Caption(), where + QStringLiteral(" unit"));
            if (auto* multi = qobject_cast<TCustomCalcMultiSwitch*>(field->CalcItem()))
                if (const TStringList* values = multi->GetTranslatedValueList())
                    for (int i = 0; i < values->Count(); ++i)
                        Add(values->Strings(i), where + QStringLiteral(" choice"));
            return;
        }
        if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(W)) Add(box->Caption(), where);
        if (auto* label = qobject_cast<QLabel*>(W)) Add(label->text(), where);
        if (auto* button = qobject_cast<QAbstractButton*>(W)) Add(button->text(), where);
        if (auto* group = qobject_cast<QGroupBox*>(W)) Add(group->title(), where);
        if (auto* tabs = qobject_cast<QTabBar*>(W))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i)) {
                    Add(tabs->tabText(i), where);
                    Add(tabs->tabToolTip(i), where);
                }
        if (auto* combo = qobject_cast<QComboBox*>(W))
            for (int i = 0; i < combo->count(); ++i) Add(combo->itemText(i), where);
        if (auto* edit = qobject_cast<QLineEdit*>(W); edit && edit->isReadOnly())
            Add(edit->text(), where);
        if (auto* browser = qobject_cast<QTextBrowser*>(W)) Add(browser->toPlainText(), where);
        if (auto* view = qobject_cast<QAbstractItemView*>(W); view && view->model()) {
            // A hidden column (a record's key) is read by nobody.
            const QHeaderView* head = nullptr;
            if (auto* header = qobject_cast<QHeaderView*>(W))
                head = header->orientation() == Qt::Horizontal ? header : nullptr;
            else if (auto* table = qobject_cast<QTableView*>(W))
                head = table->horizontalHeader();
            else if (auto* tree = qobject_cast<QTreeView*>(W))
                head = tree->header();
            Model(*view->model(), QModelIndex(), where, 0, head);
        }
        if (auto* menuBar = qobject_cast<QMenuBar*>(W)) Actions(menuBar->actions(), where);
        if (auto* bar = qobject_cast<QToolBar*>(W)) {
            Add(bar->windowTitle(), where);
            Actions(bar->actions(), where);
        }
    }

private:
    void Model(const QAbstractItemModel& Model, const QModelIndex& Parent, const QString& Where,
               int Depth, const QHeaderView* Head) {
        const auto hidden = [Head](int Column) { return Head && Head->isSectionHidden(Column); };
        if (Depth == 0) {
            for (int c = 0; c < Model.columnCount(); ++c)
                if (!hidden(c))
                    Add(Model.headerData(c, Qt::Horizontal).toString(), Where + QStringLiteral(" header"));
        }
        const int rows = std::min(Model.rowCount(Parent), 400);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < Model.columnCount(Parent); ++c) {
                if (hidden(c)) continue;
                const QModelIndex index = Model.index(r, c, Parent);
                Add(Model.data(index).toString(), Where);
                Add(Model.data(index, Qt::ToolTipRole).toString(), Where);
                if (c == 0 && Depth < 6 && Model.hasChildren(index))
                    this->Model(Model, index, Where, Depth + 1, Head);
            }
    }

    QSet<QString> fSeen;
    QSet<QMenu*> fMenus;
};

// English words that the program's own texts held where German belongs, and
// the commonest words of such texts; a text holding one as a word of its
// own is English. Words German shares (Level, Medium, Standard, Phase) are
// not among them.
inline const QSet<QString>& EnglishWords() {
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char* w :
             {"acting", "action", "actual", "actuator", "air", "and", "angle",
              "application", "axis", "bottom", "break", "breakaway", "cage", "calibration",
              "cancel", "channel", "checked", "close", "closes", "default", "density",
              "desired", "dimensions", "documented", "drive", "drop", "drum", "dry",
              "dynamic", "elevation", "fail", "false", "file", "for", "fragmenting",
              "from", "full", "height", "home", "if", "inlet", "integrity",
              "inverted", "left", "leg", "legs", "life", "liquid", "long",
              "loss", "lubricating", "main", "mechanical", "menu", "method", "modules",
              "mounting", "net", "non", "of", "open", "or", "orientation",
              "outlet", "output", "parabolic", "pipe", "plug", "prefer", "pressure",
              "provided", "public", "pulsating", "quality", "quantity", "reduced", "requested",
              "resistant", "right", "run", "safe", "sanitary", "scale", "selection",
              "sensitivity", "silencer", "spring", "stage", "stem", "sticky", "style",
              "substance", "tap", "temperature", "the", "threshold", "to", "toolbar", "topics",
              "torque", "transmitter", "trim", "true", "type", "uncertainty", "units",
              "vacuum", "valve", "viewer", "weight", "window", "with", "works"})
            set.insert(QString::fromLatin1(w));
        return set;
    }();
    return words;
}

// Terms of the trade that the program's German texts keep in English, as
// the standards and the valve makers name them; removed before the test.
inline const QStringList& TechnicalTerms() {
    static const QStringList terms{
        QStringLiteral("Choked Flow"),   QStringLiteral("Flashing"),
        QStringLiteral("Clean Service"), QStringLiteral("Scotch Yoke"),
        QStringLiteral("Vena Contracta"), QStringLiteral("Low-Noise"),
        QStringLiteral("Adobe Acrobat"), QStringLiteral("Joule-Thomson"),
        QStringLiteral("SilentPack"),
        // The maker's legal form in the printouts' first line.
        QStringLiteral("GmbH"),
        // The help compiler program's name and a key of the help project file.
        QStringLiteral("HelpCompiler"), QStringLiteral("Default Window"),
        // The shipped unit scheme for US units, a name stored settings match.
        QStringLiteral("U.S. units")};
    return terms;
}

// What is wrong with a text a person reads in the German program: "" when
// nothing, else "English", "identifier" (a name glued from words, as a
// program names things: "PressureLoss", "EnterDi") or "umlaut" (the
// program writes its German transliterated: "ae", "oe", "ue", "ss").
inline QString Fault(const QString& Text) {
    // File names, folders and addresses are the user's or the system's.
    if (Text.contains(u'/') || Text.contains(u'\\') || Text.contains(u'@')) return QString();
    QString text = Text;
    for (const QString& term : TechnicalTerms()) text.remove(term, Qt::CaseInsensitive);
    // Symbols keep the subscripts their standards give them ("qn,dry", "h,act").
    // So do file names ("ControlValves.txt").
    static const QRegularExpression fileName(QStringLiteral(R"(\b[\w-]+\.[A-Za-z][A-Za-z0-9_]{1,7}\b)"));
    text.remove(fileName);
    static const QRegularExpression symbol(QStringLiteral(R"([^\s,;:()]+(,[^\s,;:()]+)+)"));
    text.remove(symbol);
    static const QRegularExpression word(QStringLiteral(R"([A-Za-z]+)"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString w = it.next().captured();
        // Abbreviations ("IAPWS-IF97") are no words.
        if (w.size() > 1 && w == w.toUpper()) continue;
        // "OK" is German too; "Ok" is not.
        if (EnglishWords().contains(w.toLower()) || w == u"Ok") return QStringLiteral("English");
    }
    // An item's name with the suffix of its operating point ("t2rAp2"), or a
    // dictionary entry with its trailing "_" ("Druck_").
    static const QRegularExpression pointName(QStringLiteral(R"(\b[A-Za-z0-9]+Ap[23X]\b|[A-Za-z]_(\s|$))"));
    if (pointName.match(text).hasMatch()) return QStringLiteral("identifier");
    static const QRegularExpression glued(QStringLiteral(R"(\b[A-Z][a-z]{2,}(?:[A-Z][a-z]*)+\b)"));
    if (glued.match(text).hasMatch()) return QStringLiteral("identifier");
    static const QRegularExpression umlaut(QStringLiteral("[\u00e4\u00f6\u00fc\u00c4\u00d6\u00dc\u00df]"));
    if (umlaut.match(text).hasMatch()) return QStringLiteral("umlaut");
    return QString();
}

// An entry of a help topic's table of fields: the field's object name (its
// anchor), the topic it leads to, the name and symbol it is listed with.
struct THelpEntry {
    QString Field;
    QString Topic;
    QString Name;
    QString Symbol;
};

// The rows of a group topic's table of fields, as the help pane shows them.
inline QList<THelpEntry> HelpEntries(const QString& Html) {
    static const QRegularExpression row(QStringLiteral(
        R"re(<tr><td><a name="([^"]*)"></a><a href="([^"]*)">(.*?)</a></td><td>(.*?)</td>)re"));
    QList<THelpEntry> entries;
    for (auto it = row.globalMatch(Html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        entries.append({m.captured(1), m.captured(2), Plain(QStringLiteral("<p>") + m.captured(3)),
                        Plain(QStringLiteral("<p>") + m.captured(4))});
    }
    return entries;
}

// The links of a page topic's list of groups.
inline QStringList HelpLinks(const QString& Html) {
    static const QRegularExpression link(QStringLiteral(R"re(<li><a href="([^"]*)">)re"));
    QStringList links;
    for (auto it = link.globalMatch(Html); it.hasNext();) links << it.next().captured(1);
    return links;
}

// The title of a help topic.
inline QString HelpTitle(const QString& Html) {
    static const QRegularExpression h1(QStringLiteral("<h1>(.*?)</h1>"));
    return Plain(QStringLiteral("<p>") + h1.match(Html).captured(1));
}

// A label that is a word rather than a symbol ("Durchfluss") names its
// own field; it is crossed when the caption of its own field does not hold
// it but another's of the same group does.
inline bool CrossedLabel(const QString& Label, const QString& OwnCaption,
                         const QStringList& OtherCaptions) {
    static const QRegularExpression word(QStringLiteral(R"(^[A-Za-z]{4,})"));
    const QString w = word.match(Label).captured();
    if (w.isEmpty() || OwnCaption.contains(w, Qt::CaseInsensitive)) return false;
    for (const QString& other : OtherCaptions)
        if (other.contains(w, Qt::CaseInsensitive)) return true;
    return false;
}

} // namespace ShownTexts
