/*
 * Turns design names into files and keeps a three-part editor in step with one TLineDesign. The
 * widgets hold the working state: LoadFromFile copies the design's streams into them, SaveToFile
 * copies them back, and the first show starts the load. Format actions and placeholders reach the
 * text through CurrentEdit(), which follows FLastRichEdit, set by the event filter when a part
 * gets the focus. FIsLoading keeps changes made by the code from marking the file as changed, and
 * FWantRefreshButtons quiets the format buttons during a save. The order of TLinePart indexes
 * FParts and the local arrays alike.
 */
#include "core/print/FLineDesign.h"

#include "base/forms/YRKComCtrls.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/print/Fluvon.Print.RichText.h"
#include "core/print/ULineDesign.h"
#include "core/print/UPictureSaver.h"
#include "core/print/UTemplates.h"
#include "core/windows/UMainOptions.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The German text itself is handed to the translation, at the moment of the call; a text that must
// follow a later language change has to be fetched again, as TranslateTexts does.
QString Tr(const char16_t* Text) { return Rtl::Translate(QString::fromUtf16(Text)); }

// The comparison ignores case and looks at the whole suffix: with Ext "lft", "Kopf.LFT" stays as
// it is, while "Kopf.v2" becomes "Kopf.v2.lft".
QString WithExt(const QString& Name, const QString& Ext) {
    const QString suffix = u'.' + Ext;
    return Name.endsWith(suffix, Qt::CaseInsensitive) ? Name : Name + suffix;
}

// The colours of the colour box, by their German names.
struct TNamedColor {
    // Kept untranslated; FillColorBox translates it each time it fills the box.
    const char16_t* Name;
    QColor Color;
};
// The position in this table is also the index in the colour box: FillColorBox adds the entries in
// this order and ApplyFontColor looks the chosen index up here. The box must therefore not be
// sorted or given entries of its own.
const TNamedColor cColors[] = {
    {u"Schwarz", Qt::black},           {u"Kastanienbraun", QColor(0x80, 0, 0)},
    {u"Gruen", QColor(0, 0x80, 0)},    {u"Oliv", QColor(0x80, 0x80, 0)},
    {u"Marineblau", QColor(0, 0, 0x80)}, {u"Violett", QColor(0x80, 0, 0x80)},
    {u"Petrol", QColor(0, 0x80, 0x80)}, {u"Grau", QColor(0x80, 0x80, 0x80)},
    {u"Silber", QColor(0xC0, 0xC0, 0xC0)}, {u"Rot", Qt::red},
    {u"Hellgruen", Qt::green},         {u"Gelb", Qt::yellow},
    {u"Blau", Qt::blue},               {u"Fuchsia", Qt::magenta},
    {u"Aqua", Qt::cyan},               {u"Weiss", Qt::white},
};

// Stored untranslated, so that ShowPicture can show it in the language in force at the time.
const char16_t* const cEmptyPicture = u"Klicken Sie, um ein Bild zu laden ...";

} // namespace

// ---- finding design files ------------------------------------------------------------------

namespace FLineDesign {

// Resolves in steps: a name with a path is returned without asking whether the file exists,
// whatever KeepMissing says; then comes the template folder of the scope, then the shipped public
// design, then KeepMissing decides. With folder "/t", "Kopf" and "lft" give "/t/Kopf.lft".
QString LineDesignFile(const QString& Name, bool IsPrivate, const QString& Ext, bool KeepMissing) {
    if (Name.contains(u'/')) return WithExt(Name, Ext);
    TMainOptions* options = UMainOptions::MainOptions();
    QString folder = options->TempPath(IsPrivate);
    // An empty folder gets no slash, since that would turn a bare file name into one at the root
    // of the file system.
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    const QString file = folder + WithExt(Name, Ext);
    if (QFileInfo(file).isFile()) return file;
    // A public design the program ships is read until the public folder
    // holds one of the same name.
    if (!IsPrivate && !folder.isEmpty())
        if (const QString shipped = options->PublicTemplateFileToRead(WithExt(Name, Ext));
            QFileInfo(shipped).isFile())
            return shipped;
    // The path kept for a missing file is the one in the template folder, not that of a shipped
    // design.
    return KeepMissing ? file : QString();
}

// The file is tested again here because LineDesignFile returns a name containing "/" unchecked,
// even when it is told not to keep missing ones.
bool LineDesignExists(const QString& Name, bool IsPrivate, const QString& Ext) {
    const QString file = LineDesignFile(Name, IsPrivate, Ext, false);
    return !file.isEmpty() && QFileInfo(file).isFile();
}

void GetLineDesigns(TStringList& SL, const QString& Ext, TEPrivateMarker MarkerKind,
                    TETempScope AScope) {
    UTemplates::TempData().Clear().SetFileExt(Ext).List(SL, tlkIdentMarker, MarkerKind, AScope);
}

} // namespace FLineDesign

// ---- the editor ----------------------------------------------------------------------------

TFormLineDesign::TFormLineDesign(QWidget* AOwner)
    : TFormTempDlg(AOwner), FCurrentTemplate(std::make_unique<TLineDesign>()) {
    setObjectName(QStringLiteral("FormLineDesign"));
    SetWantApplyButton(false);
    // Bar() has to sit in a QMainWindow: the two bars made below are added to that window, and the
    // pointer is used without a further test.
    auto* bars = qobject_cast<QMainWindow*>(Bar()->parentWidget());

    FFormatBar = new QToolBar(Tr(u"Format"), bars);
    FFormatBar->setObjectName(QStringLiteral("Format"));
    FFormatBar->setMovable(false);
    FFontName = new QFontComboBox(FFormatBar);
    FFontName->setObjectName(QStringLiteral("FontNameBox"));
    FFontSize = new QComboBox(FFormatBar);
    FFontSize->setObjectName(QStringLiteral("FontSizeBox"));
    FFontSize->setEditable(true);
    for (int size : {8, 9, 10, 11, 12, 14, 16, 20, 24, 36, 48, 72})
        FFontSize->addItem(QString::number(size));
    FFontColor = new QComboBox(FFormatBar);
    FFontColor->setObjectName(QStringLiteral("FontColorBox"));
    FillColorBox();
    // The boxes grow with the screen's scaling.
    const double scale = std::max(1.0, logicalDpiX() / 96.0);
    FFontName->setMinimumWidth(int(180 * scale));
    FFontSize->setMinimumWidth(int(56 * scale));
    FFontColor->setMinimumWidth(int(120 * scale));
    FFormatBar->addWidget(FFontName);
    FFormatBar->addWidget(FFontSize);
    FFormatBar->addWidget(FFontColor);
    const auto formatAction = [this](const char* Name, const char16_t* Caption,
                                     const char16_t* Hint, const QKeySequence& Keys,
                                     bool Checkable) {
        auto* a = new QAction(Tr(Caption), this);
        a->setObjectName(QString::fromLatin1(Name));
        a->setToolTip(Tr(Hint));
        a->setShortcut(Keys);
        a->setCheckable(Checkable);
        FFormatBar->addAction(a);
        // The form owns the shortcut as well as the bar, so the keys keep working while the bar is
        // hidden.
        addAction(a);
        return a;
    };
    FActionBold = formatAction("ActionBold", u"Fett", u"Fett", QKeySequence(Qt::CTRL | Qt::Key_F),
                               true);
    FActionItalic = formatAction("ActionItalic", u"Kusiv", u"Kursiv",
                                 QKeySequence(Qt::CTRL | Qt::Key_K), true);
    FActionUnderline = formatAction("ActionUnderline", u"Unterstrichen", u"Unterstrichen",
                                    QKeySequence(Qt::CTRL | Qt::Key_U), true);
    FActionFont = formatAction("ActionFont", u"Schriftart", u"Schriftart", QKeySequence(), false);

    FElementsBar = new QToolBar(Tr(u"Elemente"), bars);
    FElementsBar->setObjectName(QStringLiteral("Elemente"));
    FElementsBar->setMovable(false);
    // Each placeholder action inserts its literal text into the current part. The connection holds
    // its own copy of the text; the same text is also readable as the action's data.
    const auto placeholder = [this](const char* Name, const char16_t* Caption,
                                    const char16_t* Hint, const QString& Text) {
        auto* a = new QAction(Tr(Caption), this);
        a->setObjectName(QString::fromLatin1(Name));
        a->setToolTip(Tr(Hint));
        a->setData(Text);
        FElementsBar->addAction(a);
        connect(a, &QAction::triggered, this, [this, Text] { InsertPlaceholder(Text); });
        return a;
    };
    FActionPageNo = placeholder("ActionPageNo", u"Seitennummer", u"Seitennummer einfuegen",
                                QStringLiteral("&[PageNumber]"));
    FActionPageCount = placeholder("ActionPageCount", u"Seitenanzahl",
                                   u"Anzahl der Seiten einfuegen", QStringLiteral("&[PageCount]"));
    FActionTime = placeholder("ActionTime", u"Zeit", u"Zeit einfuegen", QStringLiteral("&[Time]"));
    FActionDate = placeholder("ActionDate", u"Datum", u"Datum einfuegen", QStringLiteral("&[Date]"));
    FActionShortFileName =
        placeholder("ActionShortFileName", u"Kurzer Dateiname", u"Dateinamen ohne Pfad einfuegen",
                    QStringLiteral("&[OnlyFileName]"));
    FActionFileName =
        placeholder("ActionFileName", u"Vollstaendiger Dateiname", u"Dateinamen mit Pfad einfuegen",
                    QStringLiteral("&[FileName]"));
    FActionIdentifier = placeholder("ActionIdentifier", u"Kennung", u"Kennung einfuegen",
                                    QStringLiteral("&[Identifier]"));
    FActionModuleName = placeholder("ActionModuleName", u"Berechnungsname", u"Name der Berechnung",
                                    QStringLiteral("&[CalculationName]"));
    bars->addToolBarBreak();
    bars->addToolBar(FFormatBar);
    // The placeholders take a row of their own, so that none of them hides.
    bars->addToolBarBreak();
    bars->addToolBar(FElementsBar);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(6, 6, 6, 6);
    for (TLinePart part : {lpLeft, lpCenter, lpRight}) {
        BuildPart(part, this);
        // Left and centre a third each, the right part the rest.
        row->addWidget(FParts[part].Pages, 1);
    }
    Body()->addLayout(row);
    setMinimumSize(760, 420);
    resize(980, 500);

    connect(FActionBold, &QAction::triggered, this, [this] { ToggleStyle(FActionBold); });
    connect(FActionItalic, &QAction::triggered, this, [this] { ToggleStyle(FActionItalic); });
    connect(FActionUnderline, &QAction::triggered, this,
            [this] { ToggleStyle(FActionUnderline); });
    connect(FActionFont, &QAction::triggered, this, [this] { ExecuteFontDialog(); });
    connect(FFontName, &QFontComboBox::textActivated, this,
            [this](const QString& Name) { ApplyFontName(Name); });
    connect(FFontSize, &QComboBox::textActivated, this,
            [this](const QString& Text) { ApplyFontSize(Text); });
    connect(FFontColor, &QComboBox::activated, this, [this](int Index) { ApplyFontColor(Index); });

    setTabOrder(FParts[lpLeft].Pages, FParts[lpCenter].Pages);
    setTabOrder(FParts[lpCenter].Pages, FParts[lpRight].Pages);
    // A hosted service decides whether designs may be made, opened and saved.
    const auto& hosted = Fluvon::SaaS::Configuration::SaaSConfiguration();
    hosted.SetStatusByKey(ActionNew(), cgsHeaderDesign_New, false);
    hosted.SetStatusByKey(ActionOpen(), cgsHeaderDesign_Open, false);
    hosted.SetStatusByKey(ActionSave(), cgsHeaderDesign_Save, false);
    hosted.SetStatusByKey(ActionSaveAs(), cgsHeaderDesign_SaveAs, false);
    // Needs the parts built by BuildPart, as it clears their editors.
    InitData();
    RefreshTabs();
}

TFormLineDesign::~TFormLineDesign() = default;

// Makes the widgets of one part and wires them up. The connections come last, so that the initial
// alignment, height and picture text set here do not count as changes by the user.
void TFormLineDesign::BuildPart(TLinePart Part, QWidget* Parent) {
    // Indexed by TLinePart, so the names must keep the order of the enum. They become the endings
    // of the object names, for example "RichEditLeft".
    static const char* const cNames[] = {"Left", "Center", "Right"};
    const QString name = QString::fromLatin1(cNames[Part]);
    TPart& p = FParts[Part];
    p.Picture = std::make_unique<TPicture>();
    p.Pages = new QTabWidget(Parent);
    p.Pages->setObjectName(QStringLiteral("PageControl") + name);
    p.Edit = new QTextEdit(p.Pages);
    p.Edit->setObjectName(QStringLiteral("RichEdit") + name);
    p.Edit->setAcceptRichText(true);
    p.Edit->setAlignment(Part == lpLeft     ? Qt::AlignLeft
                         : Part == lpCenter ? Qt::AlignHCenter
                                            : Qt::AlignRight);
    // Two filters are needed: the focus arrives at the editor itself, but the context menu event
    // arrives at its viewport.
    p.Edit->installEventFilter(this);
    p.Edit->viewport()->installEventFilter(this);
    // The text page must be added first and the picture page second, because PictureTabVisible and
    // RefreshTabs address the picture page by index 1.
    p.Pages->addTab(p.Edit, Tr(u"Text"));

    auto* page = new QWidget(p.Pages);
    page->setObjectName(QStringLiteral("TabSheetImage") + name);
    auto* column = new QVBoxLayout(page);
    p.Image = new QLabel(page);
    p.Image->setObjectName(QStringLiteral("Image") + name);
    p.Image->setAlignment(Qt::AlignCenter);
    p.Image->setWordWrap(true);
    p.Image->setMinimumSize(120, 80);
    p.Image->setFrameShape(QFrame::StyledPanel);
    p.Image->setCursor(Qt::PointingHandCursor);
    p.Image->installEventFilter(this);
    column->addWidget(p.Image, 1);
    auto* heightRow = new QHBoxLayout;
    auto* label = new QLabel(Tr(u"Hoehe:"), page);
    p.Height = new QSpinBox(page);
    p.Height->setObjectName(QStringLiteral("EditHeight") + name);
    // LoadFromFile clamps stored heights to this same range; the two have to be changed together.
    p.Height->setRange(1, 100);
    p.Height->setValue(10);
    p.Height->setSuffix(QStringLiteral(" mm"));
    label->setBuddy(p.Height);
    p.Clear = new QPushButton(Tr(u"Bild loeschen"), page);
    p.Clear->setObjectName(QStringLiteral("ButtonClearImage") + name);
    heightRow->addWidget(label);
    heightRow->addWidget(p.Height);
    heightRow->addStretch(1);
    heightRow->addWidget(p.Clear);
    column->addLayout(heightRow);
    p.Pages->addTab(page, Tr(u"Bild"));
    ShowPicture(Part);

    connect(p.Edit, &QTextEdit::textChanged, this, [this] {
        if (!FIsLoading && !FChangingColors) Changed();
    });
    // Only the current part may drive the buttons. Cursor moves in another part, for instance
    // while a file is loaded into it, would otherwise show the wrong format.
    connect(p.Edit, &QTextEdit::cursorPositionChanged, this, [this, Part] {
        if (FLastRichEdit == Part) RefreshButtons();
    });
    connect(p.Edit, &QTextEdit::selectionChanged, this, [this, Part] {
        if (FLastRichEdit == Part) RefreshButtons();
    });
    connect(p.Height, &QSpinBox::valueChanged, this, [this] {
        if (!FIsLoading) Changed();
    });
    connect(p.Clear, &QPushButton::clicked, this, [this, Part] { ClearPicture(Part); });
}

const TPicture& TFormLineDesign::Picture(TLinePart Part) const { return *FParts[Part].Picture; }

bool TFormLineDesign::PictureTabVisible(TLinePart Part) const {
    return FParts[Part].Pages->isTabVisible(1);
}

void TFormLineDesign::SetLastRichEdit(TLinePart Part) {
    FLastRichEdit = Part;
    RefreshButtons();
}

// Does not look at FIsLoading itself; each caller tests it first, and a new caller has to do the
// same.
void TFormLineDesign::Changed() { SetFileChanged(true); }

// Shows the part's picture or the invitation to load one. A QLabel holds either a text or a pixmap
// and setting one drops the other, so the wanted one is set last in both branches.
void TFormLineDesign::ShowPicture(TLinePart Part) {
    TPart& p = FParts[Part];
    const QImage image = p.Picture->Image();
    if (image.isNull()) {
        p.Image->setPixmap(QPixmap());
        p.Image->setText(Tr(cEmptyPicture));
    } else {
        p.Image->setText(QString());
        // Only the preview is scaled; the picture kept in the part stays at full size. The room is
        // the label's size, at most 400 x 300 and at least 80 x 60: a label of 500 x 200 gives 400
        // x 200, and an image of 800 x 200 is then shown as 400 x 100. Small images are enlarged
        // to fit.
        const QSize room = p.Image->size().boundedTo(QSize(400, 300)).expandedTo(QSize(80, 60));
        p.Image->setPixmap(QPixmap::fromImage(
            image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
}

bool TFormLineDesign::LoadPicture(TLinePart Part, const QString& FileName) {
    QImageReader reader(FileName);
    const QImage image = reader.read();
    // A null image means the reader could not decode the file. Leaving before SetImage keeps the
    // previous picture and the changed state.
    if (image.isNull()) {
        YRKComCtrls::YRKMessageDlg(
            Tr(u"Bilddatei konnte nicht geladen werden. Ueberpruefen Sie das Bildformat."),
            mtError, {mbOK}, 0);
        return false;
    }
    FParts[Part].Picture->SetImage(image);
    ShowPicture(Part);
    if (!FIsLoading) Changed();
    return true;
}

void TFormLineDesign::ClearPicture(TLinePart Part) {
    FParts[Part].Picture->SetImage(QImage());
    ShowPicture(Part);
    if (!FIsLoading) Changed();
}

void TFormLineDesign::ChoosePicture(TLinePart Part) {
    const QString file = QFileDialog::getOpenFileName(
        this, Tr(u"Bild laden"), QString(),
        Tr(u"Bilder") + QStringLiteral(" (*.png *.bmp *.jpg *.jpeg *.ico)"));
    // The dialog returns an empty name when it is cancelled; the picture then stays.
    if (!file.isEmpty()) LoadPicture(Part, file);
}

void TFormLineDesign::InsertPlaceholder(const QString& Text) {
    QTextEdit* edit = CurrentEdit();
    // textCursor() returns a copy, but inserting through it edits the document, and the editor's
    // own cursor moves along. Giving the focus back afterwards lets the user type on behind the
    // placeholder.
    edit->textCursor().insertText(Text);
    edit->setFocus();
}

// Decides header or footer by the file extension, and by the loaded design only when there is no
// extension. Any extension other than "lft", in either case, counts as a header. Run again after
// loading and saving, since both can change the answer.
void TFormLineDesign::RefreshTabs() {
    const bool headLine = FileExt().isEmpty()
                              ? FCurrentTemplate->IsHeadLine()
                              : FileExt().compare(u"lft", Qt::CaseInsensitive) != 0;
    const bool hideLogo = headLine && ULineDesign::WantFixLogo();
    FParts[lpLeft].Pages->setTabVisible(1, !hideLogo);
}

// Copies the format at the cursor of the current part into the actions and boxes. setChecked does
// not emit triggered, the signal ToggleStyle hangs on, so showing a format does not apply it
// again.
void TFormLineDesign::RefreshButtons() {
    // SaveToFile switches this off, because tidying the paragraphs can move selections and cursors
    // about.
    if (!FWantRefreshButtons) return;
    const QTextCharFormat format = CurrentEdit()->currentCharFormat();
    const QFont font = format.font();
    FActionBold->setChecked(font.bold());
    FActionItalic->setChecked(font.italic());
    FActionUnderline->setChecked(font.underline());
    const QString family = font.families().value(0, font.family());
    // The box is touched only when the family really differs.
    if (FFontName->currentFont().family() != family) {
        const QSignalBlocker block(FFontName);
        FFontName->setCurrentFont(QFont(family));
    }
    const QSignalBlocker block(FFontSize);
    // The box shows whole points while the text keeps its exact size: 10.5 is shown as 11. A font
    // without a point size, such as one given in pixels, is shown as 9.
    FFontSize->setCurrentText(QString::number(qRound(font.pointSizeF() > 0 ? font.pointSizeF() : 9)));
}

// Runs after the checkable action has flipped, so isChecked() is already the wanted state. Only
// the one property is set, and the merge leaves the rest of the format alone; without a selection
// it applies to text typed next.
void TFormLineDesign::ToggleStyle(QAction* Action) {
    QTextEdit* edit = CurrentEdit();
    QTextCharFormat format;
    if (Action == FActionBold)
        format.setFontWeight(Action->isChecked() ? QFont::Bold : QFont::Normal);
    else if (Action == FActionItalic)
        format.setFontItalic(Action->isChecked());
    else
        format.setFontUnderline(Action->isChecked());
    edit->mergeCurrentCharFormat(format);
}

void TFormLineDesign::ApplyFontName(const QString& Name) {
    QTextCharFormat format;
    format.setFontFamilies({Name});
    CurrentEdit()->mergeCurrentCharFormat(format);
}

void TFormLineDesign::ApplyFontSize(const QString& Text) {
    bool ok = false;
    const double size = Text.toDouble(&ok);
    // A text that is no size keeps the current one.
    if (!ok || size <= 0) {
        RefreshButtons();
        return;
    }
    QTextCharFormat format;
    format.setFontPointSize(size);
    CurrentEdit()->mergeCurrentCharFormat(format);
}

void TFormLineDesign::ApplyFontColor(int Index) {
    // Covers the index -1 of a box without a selection as well as any index past the table.
    if (Index < 0 || Index >= int(std::size(cColors))) return;
    QTextCharFormat format;
    format.setForeground(cColors[Index].Color);
    CurrentEdit()->mergeCurrentCharFormat(format);
}

void TFormLineDesign::ExecuteFontDialog() {
    QTextEdit* edit = CurrentEdit();
    QFontDialog dialog(edit->currentCharFormat().font(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    QTextCharFormat format;
    // setFont fills in the font's properties together, so the merge gives a mixed selection one
    // uniform font. The text colour is not part of a font and stays.
    format.setFont(dialog.selectedFont());
    edit->mergeCurrentCharFormat(format);
    RefreshButtons();
}

// Also called to translate the names again, so the selected row is remembered before clear() loses
// it. On the first call the index is -1, which becomes 0, the first colour.
void TFormLineDesign::FillColorBox() {
    const int current = std::max(0, FFontColor->currentIndex());
    const QSignalBlocker block(FFontColor);
    FFontColor->clear();
    for (const TNamedColor& c : cColors) {
        QPixmap swatch(14, 14);
        swatch.fill(c.Color);
        FFontColor->addItem(QIcon(swatch), Tr(c.Name));
    }
    FFontColor->setCurrentIndex(current);
    FFontColor->setToolTip(Tr(u"Schriftfarbe"));
}

void TFormLineDesign::TranslateTexts() {
    FillColorBox();
    // ShowPicture fetches the text for parts without a picture anew; parts with one are merely
    // drawn again.
    for (TLinePart part : {lpLeft, lpCenter, lpRight})
        ShowPicture(part);
}

void TFormLineDesign::changeEvent(QEvent* Event) {
    if (Event->type() == QEvent::LanguageChange) TranslateTexts();
    TFormTempDlg::changeEvent(Event);
}

// Focus events are only noted and passed on, as the editor still needs them. The context menu and
// the click on a picture are consumed by returning true, which also keeps the editor's standard
// menu from opening.
bool TFormLineDesign::eventFilter(QObject* Watched, QEvent* Event) {
    for (TLinePart part : {lpLeft, lpCenter, lpRight}) {
        TPart& p = FParts[part];
        // The base watches the whole application, also while the parts are made.
        if (!p.Edit || !p.Image) continue;
        if (Watched == p.Edit && Event->type() == QEvent::FocusIn) {
            SetLastRichEdit(part);
        } else if (Watched == p.Edit->viewport() && Event->type() == QEvent::ContextMenu) {
            // The part under the mouse becomes the current one before the menu opens, because the
            // placeholder actions insert into the current part.
            SetLastRichEdit(part);
            QMenu menu(this);
            menu.addActions(FElementsBar->actions());
            menu.exec(static_cast<QContextMenuEvent*>(Event)->globalPos());
            return true;
        } else if (Watched == p.Image && Event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
            ChoosePicture(part);
            return true;
        }
    }
    return TFormTempDlg::eventFilter(Watched, Event);
}

void TFormLineDesign::InitData() {
    // The previous value is put back rather than false, so that a call made during a load does not
    // end the outer one's protection.
    const bool loading = FIsLoading;
    FIsLoading = true;
    for (TLinePart part : {lpLeft, lpCenter, lpRight})
        FParts[part].Edit->clear();
    FIsLoading = loading;
}

// Gives every paragraph the alignment that belongs to the part and takes away indents and margins,
// whatever was pasted or loaded. This edits the document, so both callers raise FIsLoading around
// it to avoid marking the file as changed.
void TFormLineDesign::NormaliseParagraphs(TLinePart Part) {
    QTextEdit* edit = FParts[Part].Edit;
    QTextCursor cursor(edit->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(Part == lpLeft     ? Qt::AlignLeft
                        : Part == lpCenter ? Qt::AlignHCenter
                                           : Qt::AlignRight);
    format.setTextIndent(0);
    format.setLeftMargin(0);
    format.setRightMargin(0);
    format.setIndent(0);
    // Merging changes only the properties set above; other paragraph settings survive.
    cursor.mergeBlockFormat(format);
    // No numbering: list items become plain paragraphs.
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
        if (QTextList* list = block.textList()) list->remove(block);
}

// Collects the three parts into the design and writes it. Returns false when overwriting is
// refused or writing fails; the refusal comes before the design object is touched.
bool TFormLineDesign::SaveToFile(const QString& FileName, TEDlgTriState Mode) {
    FWantRefreshButtons = false;
    // Switches the button refresh on again on every way out, including the early returns and
    // exceptions.
    struct TRestore {
        bool& Flag;
        ~TRestore() { Flag = true; }
    } restore{FWantRefreshButtons};
    const bool loading = FIsLoading;
    FIsLoading = true;
    for (TLinePart part : {lpLeft, lpCenter, lpRight})
        NormaliseParagraphs(part);
    FIsLoading = loading;
    if (!MayOverwrite(FileName, Mode)) return false;
    TLineDesign& design = *FCurrentTemplate;
    // The streams are initialised before the loop below fills them.
    design.InitStreams();
    // This array and the two after it are indexed by TLinePart, so left, centre and right must
    // stay in that order.
    TMemoryStream* texts[] = {&design.LeftText, &design.CenterText, &design.RightText};
    TMemoryStream* images[] = {&design.LeftImage, &design.CenterImage, &design.RightImage};
    Extended* scales[] = {&design.LeftScale, &design.CenterScale, &design.RightScale};
    for (TLinePart part : {lpLeft, lpCenter, lpRight}) {
        texts[part]->SetBytes(Fluvon::Print::RichText::SaveRtf(*FParts[part].Edit->document()));
        UPictureSaver::WritePictureToStream(*FParts[part].Picture, *images[part]);
        // Writing leaves the position at the end; rewinding lets a later reader start with the
        // first byte.
        images[part]->SetPosition(0);
        *scales[part] = FParts[part].Height->value();
    }
    try {
        design.SaveToFile(FileName);
    } catch (const Exception& e) {
        YRKComCtrls::YRKMessageDlg(Rtl::Translate(e.Message()), mtError, {mbOK}, 0);
        return false;
    }
    RefreshTabs();
    return true;
}

// Fills the editor from a file. A missing file gives false without a message; an error while
// reading shows its message and gives false. Only a complete load clears the changed mark.
bool TFormLineDesign::LoadFromFile(const QString& FileName) {
    if (!QFileInfo(FileName).isFile()) return false;
    const bool loading = FIsLoading;
    FIsLoading = true;
    bool result = false;
    try {
        TLineDesign& design = *FCurrentTemplate;
        design.LoadFromFile(FileName);
        const TMemoryStream* texts[] = {&design.LeftText, &design.CenterText, &design.RightText};
        TMemoryStream* images[] = {&design.LeftImage, &design.CenterImage, &design.RightImage};
        const Extended scales[] = {design.LeftScale, design.CenterScale, design.RightScale};
        for (TLinePart part : {lpLeft, lpCenter, lpRight}) {
            TPart& p = FParts[part];
            Fluvon::Print::RichText::LoadRtf(*p.Edit->document(), texts[part]->Bytes());
            NormaliseParagraphs(part);
            // Read into a local picture first, so that the part receives either the whole picture
            // or an empty one. An empty stream is not an error: the part simply has no picture.
            TPicture picture;
            try {
                images[part]->SetPosition(0);
                if (images[part]->Size() > 0)
                    UPictureSaver::ReadPictureFromStream(picture, *images[part]);
            } catch (const Exception&) {
                // A picture that cannot be read leaves the part without one.
                picture = TPicture();
            }
            *p.Picture = picture;
            ShowPicture(part);
            // Rounded to whole millimetres and held in the range of the box: 12.5 becomes 13, 0
            // becomes 1 and 250 becomes 100.
            p.Height->setValue(std::clamp(int(std::lround(double(scales[part]))), 1, 100));
        }
        result = true;
    } catch (const Exception& e) {
        // This path returns before the common reset below, so the flag is restored here; otherwise
        // later edits by the user would not mark the file as changed.
        FIsLoading = loading;
        YRKComCtrls::YRKMessageDlg(Rtl::Translate(e.Message()), mtError, {mbOK}, 0);
        return false;
    }
    FIsLoading = loading;
    // Comes after the parts are filled, so the freshly loaded design counts as unchanged.
    SetFileChanged(false);
    RefreshTabs();
    return result;
}

void TFormLineDesign::showEvent(QShowEvent* Event) {
    // A window can be shown more than once, for example after being minimised. Loading only the
    // first time keeps such a show from replacing unsaved edits; the file name must be set before
    // it.
    if (!FShown) {
        FShown = true;
        FFileLoaded = LoadFromFile(GetFileName());
    }
    TFormTempDlg::showEvent(Event);
}
