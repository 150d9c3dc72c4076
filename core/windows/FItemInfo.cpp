/*
 * Shows what is known about a calculation item, an additional data field and the control that
 * displays them, as a short form and as an HTML page made from a template. The setters just store
 * their values; showing the window reads the template again and fills the pages. RefreshInfos
 * merges the sources into the short form, while RefreshBrowser replaces the template's
 * placeholders and repeats its list block for the control's children. Without a template file the
 * details tab is hidden and just the short form appears. Call the setters before the window is
 * shown, as a later call changes nothing on screen until the next refresh.
 */
#include "core/windows/FItemInfo.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Translate.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/FQAdditionalData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace FItemInfo {

// Labels do not count as window controls, and null gives false. The hierarchy then starts at a
// label's parent, and the details page lists no child controls for it.
bool IsWindowControl(const QWidget* AControl) {
    return AControl && !qobject_cast<const QLabel*>(AControl);
}

// Trailing line breaks go first, so that a text from a string list does not end in empty lines.
// Escaping must precede the break tags, or these would be escaped too. The pair of carriage return
// and line feed is replaced before the single characters; otherwise one line end would give two
// breaks.
QString DetailValue(const QString& AText) {
    QString text = AText;
    while (text.endsWith(u'\r') || text.endsWith(u'\n')) text.chop(1);
    text = text.toHtmlEscaped();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    text.replace(u'\r', QStringLiteral("<br>"));
    text.replace(u'\n', QStringLiteral("<br>"));
    return text;
}

} // namespace FItemInfo

using FItemInfo::DetailValue;
using FItemInfo::IsWindowControl;

namespace {

const QString cNone = QStringLiteral("-");
const QString cListBegin = QStringLiteral("<!-- ControlList Begin -->");
const QString cListEnd = QStringLiteral("<!-- ControlList End -->");

// A value outside the five states falls through the switch and gives an empty text.
QString DisplayStateText(tDisplayState State) {
    switch (State) {
    case dsNormal:
        return QStringLiteral("Normal");
    case dsDisabled:
        return QStringLiteral("Gesperrt");
    case dsInvisible:
        return QStringLiteral("Unsichtbar");
    case dsReadOnly:
        return QStringLiteral("Nur lesen");
    case dsCutOff:
        return QStringLiteral("Abgeschnitten");
    }
    return QString();
}

QString Option(const QString& AName, const QString& AValue) {
    return AName + QStringLiteral(": ") + AValue;
}

void ListSwitchOptions(const TCalcListSwitch& ASwitch, QStringList& AOptions) {
    // Indexes count from 0 inside and from 1 on display: index 2 is shown as 3.
    AOptions << Option(Rtl::Translate(QStringLiteral("Auswahlindex")), QString::number(ASwitch.SwitchIndex() + 1));
    if (const auto* lookup = qobject_cast<const TLookUpMultiSwitch*>(&ASwitch))
        AOptions << Option(Rtl::Translate(QStringLiteral("Wertschluessel")), lookup->GetValueKey());
    const TStringList* values = ASwitch.GetTranslatedValueList();
    const int32_t count = values ? values->Count() : 0;
    AOptions << Option(Rtl::Translate(QStringLiteral("Anzahl der Werte")), QString::number(count));
    // Up to 20 values are listed; from 21 on the count alone is shown.
    if (count >= 21) return;
    // An empty set of visible indexes leaves every value visible.
    const bool restricted = !ASwitch.GetVisibleIndexes().IsEmpty();
    // The number shown is the position in the full list, not among the visible values. With three
    // values and the visible indexes 0 and 2, the lines are numbered 1 and 3.
    for (int32_t i = 0; i < count; ++i)
        if (!restricted || ASwitch.GetVisibleIndexes().Contains(i))
            AOptions << Option(QString::number(i + 1), values->Strings(i));
}

} // namespace

TFormItemInfo::TFormItemInfo(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("FormItemInfo"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Information ueber den Parameter")));
    // As a tool window it stays above its parent window.
    setWindowFlag(Qt::Tool);
    setSizeGripEnabled(true);
    // The template is expected beside the program file. LoadTemplate opens it on each show, not
    // here.
    FDetailTemplateFileName =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("InternalParamInfos.tpl"));

    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl1"));
    PageControl->setTabPosition(QTabWidget::West);
    layout->addWidget(PageControl, 1);

    TabSheetOverview = new QWidget;
    TabSheetOverview->setObjectName(QStringLiteral("TabSheetOverview"));
    auto* fields = new QFormLayout(TabSheetOverview);
    fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto line = [&](const char* Label, const char* Name) {
        auto* edit = new QLineEdit(TabSheetOverview);
        edit->setObjectName(QString::fromLatin1(Name));
        edit->setReadOnly(true);
        fields->addRow(Rtl::Translate(QString::fromLatin1(Label)), edit);
        return edit;
    };
    auto memo = [&](const char* Label, const char* Name) {
        auto* edit = new QPlainTextEdit(TabSheetOverview);
        edit->setObjectName(QString::fromLatin1(Name));
        edit->setReadOnly(true);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        // The least height leaves room for about three lines in the current font, so the form
        // layout cannot squeeze a memo away.
        edit->setMinimumHeight(edit->fontMetrics().lineSpacing() * 3);
        fields->addRow(Rtl::Translate(QString::fromLatin1(Label)), edit);
        return edit;
    };
    EditName = line("Name:", "EditName");
    EditCaption = line("Caption:", "EditCaption");
    EditShortCaption = line("ShortCaption:", "EditShortCaption");
    EditText = line("Text:", "EditText");
    EditDisplayText = line("DisplayText:", "EditDisplayText");
    EditMessage = line("Message:", "EditMessage");
    MemoNote = memo("Note:", "MemoNote");
    MemoComment = memo("Comment:", "MemoComment");
    MemoHierarchy = memo("Hierarchy:", "MemoHierarchy");
    MemoOptions = memo("Options:", "MemoOptions");
    PageControl->addTab(TabSheetOverview, Rtl::Translate(QStringLiteral("Kurzuebersicht")));

    TabSheetDetails = new QWidget;
    TabSheetDetails->setObjectName(QStringLiteral("TabSheetDetails"));
    auto* details = new QVBoxLayout(TabSheetDetails);
    details->setContentsMargins(0, 0, 0, 0);
    WebBrowser = new QTextBrowser(TabSheetDetails);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser1"));
    // Links lead nowhere from here.
    WebBrowser->setOpenLinks(false);
    details->addWidget(WebBrowser);
    // This tab is added second and so has index 1; showEvent shows and hides it by that number.
    PageControl->addTab(TabSheetDetails, Rtl::Translate(QStringLiteral("Details")));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(Rtl::Translate(QStringLiteral("OK")), this);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    // With nothing assigned yet, name and captions show the dash and the other fields stay empty.
    RefreshInfos();
}

void TFormItemInfo::SetCalcItem(TCalcItem* Value) {
    FCalcItem = Value;
}

void TFormItemInfo::SetCalcControl(QWidget* Value) {
    FCalcControl = Value;
}

// The result is null if no field is set or the object held is of another class, so callers must
// test it.
TFQAdditionalData* TFormItemInfo::AddData() const {
    return qobject_cast<TFQAdditionalData*>(FAddData.data());
}

void TFormItemInfo::SetAddData(TFQAdditionalData* Value) {
    FAddData = Value;
}

void TFormItemInfo::SetItemName(const QString& Value) {
    FItemName = Value;
}

void TFormItemInfo::SetHelpFileName(const QString& Value) {
    FHelpFileName = Value;
}

bool TFormItemInfo::LoadTemplate() {
    // The old template is dropped before the file is opened, so a failed load cannot leave the
    // former text in use.
    FTemplate.clear();
    FHasTemplate = false;
    QFile file(FDetailTemplateFileName);
    if (FDetailTemplateFileName.isEmpty() || !file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    // The encoding is recognised by the byte order mark. A file without one is read in the local
    // 8-bit encoding.
    const auto encoding = QStringConverter::encodingForData(bytes);
    FTemplate = encoding ? QStringDecoder(*encoding).decode(bytes)
                         : QString::fromLocal8Bit(bytes);
    // An empty file still counts as a template; the details page is then blank.
    FHasTemplate = true;
    return true;
}

// The sources are read in rising order of precedence: first the calculation item, then the
// additional data field, last a name set by SetItemName. The texts are gathered in local variables
// and written to the controls at the end, so fields without a source are cleared of what an
// earlier item left there.
void TFormItemInfo::RefreshInfos() {
    QString name, caption, shortCaption, text, displayText, message, note, comment;
    QStringList options, hierarchy;
    if (const TCalcItem* item = FCalcItem.data()) {
        name = item->Name();
        caption = item->GetCaption();
        shortCaption = item->GetShortCaption();
        displayText = item->GetDisplayText();
        text = item->GetText();
        options << Option(Rtl::Translate(QStringLiteral("Klasse")), QString::fromLatin1(item->metaObject()->className()));
        // The first matching class decides which options are listed, so the order of these tests
        // matters if a class fits more than one.
        if (const auto* list = qobject_cast<const TCalcListSwitch*>(item)) {
            ListSwitchOptions(*list, options);
        } else if (const auto* onOff = qobject_cast<const TCalcSwitch*>(item)) {
            switch (onOff->GetSwitchStatus()) {
            case cbUnchecked:
                text = Rtl::Translate(QStringLiteral("nein"));
                break;
            case cbChecked:
                text = Rtl::Translate(QStringLiteral("ja"));
                break;
            // A state that is neither on nor off is shown as an empty text, not as the item's own.
            default:
                text.clear();
            }
        } else if (const auto* parameter = qobject_cast<const TCalcParameter*>(item)) {
            const Extended value = parameter->GetDisplayValue();
            // An available value is shown in exponent form, 12.5 as 1.250000e+01. One that is not
            // available gives the dash instead of a number.
            options << (MathUtil::IsAvail(value) ? Option(Rtl::Translate(QStringLiteral("Wert")), QString::asprintf("%e", double(value)))
                                       : Option(Rtl::Translate(QStringLiteral("Wert")), cNone));
            options << Option(Rtl::Translate(QStringLiteral("Groesse")), parameter->GetQuantityName());
            options << Option(Rtl::Translate(QStringLiteral("Einheit")), parameter->GetCalcUnitName());
            options << Option(Rtl::Translate(QStringLiteral("Einheit Nr.")),
                              QString::number(parameter->GetCalcUnitNo() + 1));
        }
        message = item->GetCalcMessage();
        note = item->GetStringListNotes()->Text();
        comment = item->GetStringListComments()->Text();
    }
    // Name, text and note of the field replace those of the item even when they are empty;
    // captions replace them only if they are filled. The display text changes just for a date
    // field, and message, comment and options stay those of the item.
    if (const TFQAdditionalData* field = AddData()) {
        name = field->Name();
        if (const auto* longCaption = qobject_cast<const TFQAddDataLongCaption*>(field);
            longCaption && !longCaption->Caption().isEmpty())
            caption = longCaption->Caption();
        if (const auto* captions = qobject_cast<const TFQAddDataCaptions*>(field);
            captions && !captions->ShortCaption().isEmpty())
            shortCaption = captions->ShortCaption();
        if (qobject_cast<const TFQAddDataDate*>(field)) displayText = field->DataStr();
        text = field->DataStr();
        note = field->GetNote();
    }
    if (QWidget* control = FCalcControl.data()) {
        QObject* first = IsWindowControl(control) ? control : control->parent();
        // The names run from the control up to the topmost parent, one per line. An object without
        // a name leaves an empty line, so the depth can still be read.
        for (QObject* c = first; c; c = c->parent()) hierarchy << c->objectName();
    }
    if (!FItemName.isEmpty()) name = FItemName;
    // A name set alone appears in the name field while both captions keep the dash.
    const bool any = FCalcItem || FAddData;
    EditName->setText(any || !FItemName.isEmpty() ? name : cNone);
    EditCaption->setText(any ? caption : cNone);
    EditShortCaption->setText(any ? shortCaption : cNone);
    EditText->setText(text);
    EditDisplayText->setText(displayText);
    EditMessage->setText(message);
    MemoNote->setPlainText(note);
    MemoComment->setPlainText(comment);
    MemoHierarchy->setPlainText(hierarchy.join(u'\n'));
    MemoOptions->setPlainText(options.join(u'\n'));
}

void TFormItemInfo::RefreshBrowser() {
    // The work is done on a copy, so the placeholders in FTemplate remain for the next refresh.
    QString page = FTemplate;
    const TCalcItem* item = FCalcItem.data();
    QWidget* control = FCalcControl.data();
    // A missing source puts a dash in place of the placeholder, while an existing source with an
    // empty text leaves the place empty. The arguments are evaluated before the call, so each must
    // guard its own pointer, as the conditions below do.
    auto put = [&](const char* Placeholder, bool Present, const QString& Value) {
        page.replace(QString::fromLatin1(Placeholder), Present ? DetailValue(Value) : cNone);
    };
    const bool i = item != nullptr;
    put("{ParamName}", i, i ? item->Name() : QString());
    put("{ParamShortCaption}", i, i ? item->GetShortCaption() : QString());
    put("{ParamCaption}", i, i ? item->GetCaption() : QString());
    put("{ParamText}", i, i ? item->GetText() : QString());
    put("{ParamDisplayText}", i, i ? item->GetDisplayText() : QString());
    put("{ParamMessage}", i, i ? item->GetCalcMessage() : QString());
    put("{ParamDisplayState}", i, i ? DisplayStateText(item->GetDisplayState()) : QString());
    put("{ParamNote}", i, i ? item->GetStringListNotes()->Text() : QString());
    put("{ParamComment}", i, i ? item->GetStringListComments()->Text() : QString());
    const bool c = control != nullptr;
    const QFont font = c ? control->font() : QFont();
    put("{ControlName}", c, c ? control->objectName() : QString());
    put("{ControlType}", c, c ? QString::fromLatin1(control->metaObject()->className()) : QString());
    put("{ControlFontName}", c, font.family());
    // Qt fonts have no character set of their own: they are Unicode.
    put("{ControlFontCharset}", c, QStringLiteral("DEFAULT_CHARSET"));
    put("{ControlFontSize}", c, QString::number(font.pointSize()));
    // Qt sets this attribute when a widget receives a font of its own. Unset, the font is
    // inherited and -1 is written; otherwise 0.
    put("{ControlParentFont}", c,
        c && !control->testAttribute(Qt::WA_SetFont) ? QStringLiteral("-1") : QStringLiteral("0"));
    put("{ControlFrame}", c,
        c ? QStringLiteral("Position: %1, %2; Size: %3 x %4")
                .arg(control->x())
                .arg(control->y())
                .arg(control->width())
                .arg(control->height())
          : QString());
    page.replace(QStringLiteral("{HelpFileName}"),
                 FHelpFileName.isEmpty() ? cNone : DetailValue(FHelpFileName));

    const qsizetype begin = page.indexOf(cListBegin);
    // The end mark is searched from the begin mark on, so one standing earlier is ignored. If
    // either mark is missing, the list step is skipped.
    const qsizetype end = begin >= 0 ? page.indexOf(cListEnd, begin) : -1;
    if (IsWindowControl(control) && end >= 0) {
        // The pattern includes both marks, the row just what lies between them. With the marks of
        // 26 and 24 characters at 100 and 180, the pattern has 104 characters and the row 54.
        const QString pattern = page.mid(begin, end + cListEnd.size() - begin);
        QString row = pattern.mid(cListBegin.size(), pattern.size() - cListBegin.size() - cListEnd.size());
        static const QRegularExpression comment(QStringLiteral("<!--.*?-->"),
                                                QRegularExpression::DotMatchesEverythingOption);
        // Comments inside the row are removed once here; otherwise they would be repeated for each
        // child.
        row.remove(comment);
        QString rows;
        for (QObject* child : control->children()) {
            // Only direct children that are widgets and have a name get a row; layouts and unnamed
            // helper widgets are passed over.
            if (!child->isWidgetType() || child->objectName().isEmpty()) continue;
            const TCalcItem* bound = ItemControls::ItemOfControl(child);
            QString filled = row;
            filled.replace(QStringLiteral("{SubControlName}"), DetailValue(child->objectName()));
            filled.replace(QStringLiteral("{SubControlType}"),
                           DetailValue(QString::fromLatin1(child->metaObject()->className())));
            filled.replace(QStringLiteral("{SubControlItem}"),
                           bound ? DetailValue(bound->Name()) : cNone);
            rows += filled;
        }
        // The whole block, marks included, gives way to the rows. If no child qualifies, it
        // disappears from the page.
        page.replace(begin, pattern.size(), rows);
    }
    FDetailHtml = page;
    WebBrowser->setHtml(page);
}

void TFormItemInfo::showEvent(QShowEvent* Event) {
    // The template is read on every show, so a changed, added or deleted file takes effect without
    // restarting the program.
    if (LoadTemplate()) {
        // A maximum size still in force would cut the following resize short, so it is lifted
        // first.
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(640, 480);
        PageControl->tabBar()->show();
        PageControl->setTabVisible(1, true);
        PageControl->setCurrentWidget(TabSheetDetails);
        RefreshBrowser();
    } else {
        // Hiding the tab and the tab bar leaves the short form alone in the window. The browser
        // keeps its former content, which cannot be seen.
        PageControl->setTabVisible(1, false);
        PageControl->tabBar()->hide();
        PageControl->setCurrentWidget(TabSheetOverview);
    }
    // The short form is filled in both cases, as it can also be reached from the details page by
    // its tab.
    RefreshInfos();
    TFormMinMax::showEvent(Event);
}
