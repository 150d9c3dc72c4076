/*
 * Builds the dialog in its constructor and then works on a changer object set later through
 * SetFolderChanger, which fills in the texts and links. The signal handlers keep no copy of the
 * folders: each reads them from that object when it fires, and does nothing while none is set. The
 * three buttons meet in Choose, which stores the decision in the changer, runs it and closes the
 * dialog only on success. Whatever changes the content ends with FitHeight.
 */
#include "core/database/FFolderChanger.h"

#include "base/forms/YRKProcs.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/database/UFolderChanger.h"

#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

constinit const TResourceFormat<QString> rsChangePathTitle{
    {u"rsChangePathTitle", u"Pfad fuer %s aendern"}};
// The arguments are, in order, the folder type, the source link and the destination link; the text
// is shown as rich text.
constinit const TResourceFormat<QString, QString, QString> rsChangePathDescription{
    {u"rsChangePathDescription",
     u"Der Ablageordner fuer %s wurde geaendert.<br>Dateien von %s nach %s kopieren oder "
     u"verschieben?"}};

QString T(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// The last part of a folder name, "/" for the root.
QString LastPart(const QString& Folder) {
    // cleanPath drops a trailing separator, without which fileName would be empty: "/data/valves/"
    // becomes "/data/valves" and gives "valves".
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(Folder));
    const QString name = QFileInfo(clean).fileName();
    return name.isEmpty() ? clean : name;
}

// Target is the word the link handlers compare with. The name is escaped because the label shows
// rich text, and both values go into one arg call so that a "%1" within a folder name is not
// replaced.
QString Link(const char* Target, const QString& Folder) {
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(QLatin1String(Target), LastPart(Folder).toHtmlEscaped());
}

} // namespace

TFormFolderChanger::TFormFolderChanger(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("FormFolderChanger"));
    setWindowTitle(QStringLiteral("FolderChanger"));
    auto* layout = new QVBoxLayout(this);
    LabelTitle = new QLabel(this);
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    QFont bold = LabelTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    LabelTitle->setFont(bold);
    LabelTitle->setWordWrap(true);
    layout->addWidget(LabelTitle);
    LabelDescription = new QLabel(this);
    LabelDescription->setObjectName(QStringLiteral("LabelDescription"));
    LabelDescription->setTextFormat(Qt::RichText);
    LabelDescription->setWordWrap(true);
    LabelDescription->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    layout->addWidget(LabelDescription);
    // "source" opens the old folder; a link with another target opens the new one.
    connect(LabelDescription, &QLabel::linkActivated, this, [this](const QString& Target) {
        if (!FFolderChanger) return;
        YRKProcs::OpenFolder(Target == QLatin1String("source") ? FFolderChanger->SourceFolder
                                                                : FFolderChanger->DestFolder);
    });
    // Qt also emits linkHovered with an empty target when the mouse leaves the link, which is the
    // moment to hide the tip.
    connect(LabelDescription, &QLabel::linkHovered, this, [this](const QString& Target) {
        if (!FFolderChanger || Target.isEmpty()) {
            QToolTip::hideText();
            return;
        }
        // The link shows just the last part of the folder, so the tip gives the full path.
        QToolTip::showText(QCursor::pos(),
                           QDir::toNativeSeparators(Target == QLatin1String("source")
                                                        ? FFolderChanger->SourceFolder
                                                        : FFolderChanger->DestFolder),
                           LabelDescription);
    });

    CheckBoxOverwrite = new QCheckBox(T("Bestehende Dateien ueberschreiben"), this);
    CheckBoxOverwrite->setObjectName(QStringLiteral("CheckBoxOverwrite"));
    layout->addWidget(CheckBoxOverwrite);
    // The choice is written through at once; Choose therefore does not read the box.
    connect(CheckBoxOverwrite, &QCheckBox::toggled, this, [this](bool Checked) {
        if (FFolderChanger) FFolderChanger->WantOverwrite = Checked;
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonCopy = new QPushButton(T("Kopieren"), this);
    ButtonCopy->setObjectName(QStringLiteral("ButtonCopy"));
    ButtonCopy->setToolTip(T("Alle Dateien des Quellordners werden in den Zielordner kopiert"));
    ButtonCopy->setDefault(true);
    ButtonMove = new QPushButton(T("Verschieben"), this);
    ButtonMove->setObjectName(QStringLiteral("ButtonMove"));
    ButtonMove->setToolTip(T("Alle Dateien des Quellordners werden in den Zielordner verschoben"));
    ButtonLeave = new QPushButton(T("Belassen"), this);
    ButtonLeave->setObjectName(QStringLiteral("ButtonLeave"));
    ButtonLeave->setToolTip(T("Keine Dateien werden bewegt.") + u'\n' +
                            T("Der Zielordner enthaelt dann moeglicherweise keine Daten."));
    for (QPushButton* button : {ButtonCopy, ButtonMove, ButtonLeave})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(ButtonCopy, &QPushButton::clicked, this, [this] { Choose(true, false); });
    connect(ButtonMove, &QPushButton::clicked, this, [this] { Choose(false, true); });
    connect(ButtonLeave, &QPushButton::clicked, this, [this] { Choose(false, false); });
    // Set before FitHeight, which takes this minimum as the lower bound of the width.
    setMinimumWidth(480);
    FitHeight();
}

TFormFolderChanger::~TFormFolderChanger() = default;

// The pointer is kept but not owned: the changer must outlive its use here. Null detaches it and
// leaves the texts as they were.
void TFormFolderChanger::SetFolderChanger(TFolderChanger* Value) {
    FFolderChanger = Value;
    if (!Value) return;
    const UFolderChanger::TFolderTexts texts = UFolderChanger::Texts(Value->DataFolder);
    Value->FolderType = texts.FolderType;
    Value->DataFolderName = texts.Name;
    // The comparison is with the translated word, so FolderType has to be in the current language
    // to match.
    Value->Caption = texts.FolderType == T("Datenbanken") ? T("Datenkbankordner") : T("Programmoptionen");
    setWindowTitle(Value->Caption);
    LabelTitle->setText(rsChangePathTitle(texts.TitleName));
    // Link escapes the folder names itself, so only the folder type is escaped here.
    LabelDescription->setText(rsChangePathDescription(texts.FolderType.toHtmlEscaped(),
                                                      Link("source", Value->SourceFolder),
                                                      Link("dest", Value->DestFolder)));
    // FFolderChanger is already the new changer, so a toggle caused here writes back the value it
    // just supplied.
    CheckBoxOverwrite->setChecked(Value->WantOverwrite);
    FitHeight();
}

// Hiding the overwrite box leaves WantOverwrite unchanged.
void TFormFolderChanger::SetTargetExists(bool Value) {
    CheckBoxOverwrite->setVisible(Value);
    ButtonLeave->setVisible(Value);
    FitHeight();
}

void TFormFolderChanger::SetWantMoveOption(bool Value) {
    ButtonMove->setEnabled(Value);
}

// Both flags false means leaving the files. They are set before ChangeAndLoadDb runs; when it
// fails, the dialog stays open for another choice and FFilesCopied keeps its value. Leaving the
// files also ends in accept, so callers need FilesCopied to tell the cases apart.
void TFormFolderChanger::Choose(bool Copy, bool Move) {
    if (!FFolderChanger) return;
    FFolderChanger->WantCopy = Copy;
    FFolderChanger->WantMove = Move;
    if (!FFolderChanger->ChangeAndLoadDb()) return;
    FFilesCopied = Copy || Move;
    accept();
}

void TFormFolderChanger::FitHeight() {
    // The height follows the content, the width stays the user's.
    if (QLayout* l = layout()) l->activate();
    // A width of 300 is raised to 480, one of 600 stays. The wrapped labels make the height depend
    // on this width, hence heightForWidth before sizeHint.
    const int w = qMax(width(), minimumWidth());
    const int h = layout() && layout()->hasHeightForWidth() ? layout()->heightForWidth(w)
                                                             : sizeHint().height();
    resize(w, h);
}
