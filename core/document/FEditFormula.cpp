/*
 * Runs the dialog for editing one formula: its text, its name and the modules it applies to.
 * SetFormula copies a formula into FFormula, and FillControls carries it into the controls. Edits
 * to the text are parsed by Evaluate, which shows the result or error and fills the parameter
 * table, while RefreshChanged compares the controls with FFormula to mark the window title.
 * FFormula keeps its old content until AcceptFormula writes the controls back on OK, so Cancel
 * needs no undoing. The combo box lets its owner decide what a click on an entry means, and the
 * code editor offers function hints after "(" or ".".
 */
#include "core/document/FEditFormula.h"

#include "base/controls/Fluvon.Controls.NumFormat.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/DMImages.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcTypes.h"
#include "base/units/CalcUnit.h"
#include "base/units/uCalcUnitTable.h"
#include "core/document/UAdvFQFormulaMemoStyler.h"
#include "core/document/UFQFormula.h"
#include "core/document/UFQParser.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/UModuleList.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStringConverter>
#include <QStringListModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTableWidget>
#include <QTextBlock>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The German text is the default for its key. The placeholders are filled in the order of the list
// given to FormatText, here the result in current units first and the SI result second, so a
// changed text must keep that order.
constinit const TResourceString rsResultBoth{u"rsEditFormulaResultBoth",
                                             u"Ergebnis: %s - mit SI-Einheiten: %s"};
constinit const TResourceString rsResult{u"rsEditFormulaResult", u"Ergebnis: %s"};
constinit const TResourceString rsResultHintCurrent{u"rsEditFormulaResultHintCurrent",
                                                    u"Ergebnis mit aktuellen Einheiten: %s"};
constinit const TResourceString rsResultHintSI{
    u"rsEditFormulaResultHintSI", u"Ergebnis mit SI-Einheiten als Basis fuer Parameter mit Einheit: %s"};
constinit const TResourceString rsFileNotRead{u"rsEditFormulaFileNotRead",
                                              u"Die Datei \"%s\" konnte nicht gelesen werden: %s"};
constinit const TResourceString rsFileNotWritten{
    u"rsEditFormulaFileNotWritten", u"Die Datei \"%s\" konnte nicht geschrieben werden: %s"};

// Translation happens at the moment of the call and the result is a plain string. Controls
// therefore keep the old language until ApplyTexts sets them again.
QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// A Windows filter "Text|*.ext" as the file dialogs of Qt take it.
QString QtFilter(const QString& AFilter) {
    // Parts come in pairs of text and pattern, and just the texts are kept, because Qt reads the
    // pattern from the parentheses inside the text. "A (*.a)|*.a|B (*.b)|*.b" becomes "A (*.a);;B
    // (*.b)". A last part without a partner is dropped.
    const QStringList parts = AFilter.split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts.at(i);
    return filters.join(QStringLiteral(";;"));
}

// Six significant digits with the exponent step of three; empty when undefined.
QString ResultText(Extended AValue) {
    // The format is set up on first use and then kept for each thread, so repeated calls while
    // typing don't build it again.
    static thread_local std::unique_ptr<TDisplayNumFormat> format = [] {
        auto f = std::make_unique<TDisplayNumFormat>();
        TNumFormatUtils::InitDisplayFormat(*f, 6, 3);
        return f;
    }();
    if (!MathUtil::IsAvail(AValue)) return QString();
    return Fluvon::Controls::NumFormat::FQFormatExt(*format, AValue);
}

// Trims line breaks only, not blanks, and only at the ends: "\r\na\n\nb\n" gives "a\n\nb". For a
// text of nothing but line breaks the first loop stops at end, and the result is empty.
QString WithoutOuterLineBreaks(const QString& AText) {
    qsizetype start = 0;
    qsizetype end = AText.size();
    while (start < end && (AText.at(start) == u'\r' || AText.at(start) == u'\n'))
        ++start;
    while (end > start && (AText.at(end - 1) == u'\r' || AText.at(end - 1) == u'\n'))
        --end;
    return AText.mid(start, end - start);
}

// The family is looked up on the first call and then kept. The lookup must wait until the
// application object exists, since the font database depends on it, so this can't become a
// constant at namespace level.
QString FixedFontFamily() {
    static const QString family = [] {
        const QString consolas = QStringLiteral("Consolas");
        if (QFontDatabase::families().contains(consolas, Qt::CaseInsensitive)) return consolas;
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }();
    return family;
}

} // namespace

// ---- check combo box ----

TFQCheckComboBox::TFQCheckComboBox(QWidget* AParent)
    : QComboBox(AParent), FModel(new QStandardItemModel(this)) {
    // The viewport filter comes after setModel and the creation of the popup view. Qt calls the
    // filter installed last first, so this class sees a mouse release before the combo box's own
    // popup handling can close the list.
    setModel(FModel);
    view()->viewport()->installEventFilter(this);
}

// AText is what the user sees, AData the key that EntryData hands back. The entry gets no
// selectable flag, since its check mark carries the state rather than a selection.
void TFQCheckComboBox::AddEntry(const QString& AText, const QString& AData, bool AChecked) {
    auto* item = new QStandardItem(AText);
    item->setData(AData, Qt::UserRole);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(AChecked ? Qt::Checked : Qt::Unchecked);
    FModel->appendRow(item);
}

void TFQCheckComboBox::ClearEntries() {
    FModel->clear();
}

// An index outside the list yields a null item and so reads as unchecked. SetChecked and EntryData
// tolerate such an index in the same way.
bool TFQCheckComboBox::Checked(int32_t AIndex) const {
    const QStandardItem* item = FModel->item(AIndex);
    return item && item->checkState() == Qt::Checked;
}

// Sets the mark without calling OnClickEntry, so the owner can change several entries from inside
// its click handler without being called again. The update repaints the closed box, whose text
// depends on the marks.
void TFQCheckComboBox::SetChecked(int32_t AIndex, bool AValue) {
    if (QStandardItem* item = FModel->item(AIndex))
        item->setCheckState(AValue ? Qt::Checked : Qt::Unchecked);
    update();
}

QString TFQCheckComboBox::EntryData(int32_t AIndex) const {
    const QStandardItem* item = FModel->item(AIndex);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// Joins the texts in list order, for example "A, C" when the first and third of three entries are
// checked. With nothing checked the text is empty.
QString TFQCheckComboBox::CheckedText() const {
    QStringList texts;
    for (int32_t i = 0; i < FModel->rowCount(); ++i)
        if (Checked(i)) texts << FModel->item(i)->text();
    return texts.join(QStringLiteral(", "));
}

// Mouse presses, double clicks and releases on the list all end here. Passing them on would let
// the view toggle the mark itself and the combo box close its list, on top of what OnClickEntry
// does.
bool TFQCheckComboBox::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (AWatched == view()->viewport()) {
        // The list stays open while entries are checked; the release decides.
        if (AEvent->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(AEvent);
            const QModelIndex index = view()->indexAt(mouse->position().toPoint());
            // The mark is not toggled here. The handler gets the row and sets the marks by its own
            // rules, and a release beside the entries reports nothing.
            if (index.isValid() && OnClickEntry) OnClickEntry(index.row());
            update();
            return true;
        }
        if (AEvent->type() == QEvent::MouseButtonPress ||
            AEvent->type() == QEvent::MouseButtonDblClick)
            return true;
    }
    return QComboBox::eventFilter(AWatched, AEvent);
}

// Draws the box as QComboBox would, but with the joined checked texts in place of the current
// entry's text and icon. The frame is drawn first so that the label lies on top of it.
void TFQCheckComboBox::paintEvent(QPaintEvent* /*AEvent*/) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = CheckedText();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

// ---- code editor ----

TFQFormulaMemo::TFQFormulaMemo(QWidget* AParent)
    : QPlainTextEdit(AParent),
      FCompleter(new QCompleter(new QStringListModel(TAdvFQFormulaMemoStyler::Hints(), this), this)) {
    // Long formula lines scroll sideways instead of wrapping, so each visible line is one line of
    // the text.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    FCompleter->setWidget(this);
    // The popup shows the complete hint list whatever was typed. ShowHints relies on this when it
    // uses a position in Hints() as the row in the completion model.
    FCompleter->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    FCompleter->setCaseSensitivity(Qt::CaseInsensitive);
    connect(FCompleter, qOverload<const QString&>(&QCompleter::activated), this,
            &TFQFormulaMemo::InsertHint);
}

// Handles three things around the normal editing: keys while the hint list is open, the font size
// keys, and opening the hint list after a trigger character.
void TFQFormulaMemo::keyPressEvent(QKeyEvent* AEvent) {
    if (FCompleter->popup()->isVisible()) {
        switch (AEvent->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // An ignored event goes back to the completer, which then accepts or closes the list.
            // Handled here, Enter would break the line and Tab would insert a tab while the list
            // is open.
            AEvent->ignore();
            return;
        default:
            // Any other key that arrives here closes the list and is then processed as ordinary
            // input. This also keeps the trigger character directly in front of the cursor while
            // the list is open, which InsertHint builds on.
            FCompleter->popup()->hide();
            break;
        }
    }
    // Needs Ctrl together with plus or minus on the numeric keypad. The size changes by one point
    // per key press and stops at cMinFontSize and cMaxFontSize.
    if ((AEvent->modifiers() & Qt::ControlModifier) && (AEvent->modifiers() & Qt::KeypadModifier) &&
        (AEvent->key() == Qt::Key_Plus || AEvent->key() == Qt::Key_Minus)) {
        QFont f = font();
        const int step = AEvent->key() == Qt::Key_Plus ? 1 : -1;
        f.setPointSize(std::clamp(f.pointSize() + step, int(cMinFontSize), int(cMaxFontSize)));
        setFont(f);
        AEvent->accept();
        return;
    }
    // The base class must insert the character before ShowHints runs, because ShowHints counts on
    // finding the trigger just left of the cursor.
    QPlainTextEdit::keyPressEvent(AEvent);
    const QString typed = AEvent->text();
    if (typed == QLatin1String("(") || typed == QLatin1String(".")) ShowHints(typed.at(0));
}

// Opens the hint list at the cursor. After "(" the hint for the word in front is also looked up,
// preselected in the list and shown as a tooltip; after "." the list opens without a preselected
// row.
void TFQFormulaMemo::ShowHints(QChar ATrigger) {
    QTextCursor cursor = textCursor();
    // The last character before the cursor is the trigger itself, so it is cut off: with "2*sqrt("
    // typed, line is "2*sqrt" and the loop below finds the word "sqrt", starting at 2.
    const QString line = cursor.block().text().left(cursor.positionInBlock() - 1);
    // A decimal point is no call.
    if (ATrigger == u'.' && (line.isEmpty() || line.back().isDigit())) return;
    qsizetype start = line.size();
    while (start > 0 && (line.at(start - 1).isLetterOrNumber() || line.at(start - 1) == u'_'))
        --start;
    const QString word = line.mid(start);
    FCurrentHint = ATrigger == u'(' ? TAdvFQFormulaMemoStyler::HintOf(word) : QString();
    const int row = static_cast<int>(TAdvFQFormulaMemoStyler::Hints().indexOf(FCurrentHint));
    QRect rect = cursorRect();
    // The completer takes the popup's width from this rectangle. The cursor rectangle is far too
    // narrow, so it is widened to the longest hint plus the scroll bar.
    rect.setWidth(FCompleter->popup()->sizeHintForColumn(0) +
                  FCompleter->popup()->verticalScrollBar()->sizeHint().width());
    FCompleter->complete(rect);
    // The row is set after complete(), when the popup is set up. A hint that isn't in the list
    // gives -1 and leaves the list without a chosen row.
    if (row >= 0)
        FCompleter->popup()->setCurrentIndex(FCompleter->completionModel()->index(row, 0));
    if (!FCurrentHint.isEmpty())
        QToolTip::showText(mapToGlobal(cursorRect().bottomLeft()), FCurrentHint, this);
}

void TFQFormulaMemo::InsertHint(const QString& AHint) {
    // The chosen call replaces the word in front of the "(" or "." typed.
    QTextCursor cursor = textCursor();
    const QString line = cursor.block().text().left(cursor.positionInBlock());
    if (line.isEmpty()) return;
    // Starts in front of the trigger and walks left over letters, digits and underscores. For
    // "2*sq(" the size is 5, start goes from 4 to 2, and the three characters "sq(" are selected
    // and replaced.
    qsizetype start = line.size() - 1;
    while (start > 0 && (line.at(start - 1).isLetterOrNumber() || line.at(start - 1) == u'_'))
        --start;
    const bool afterDot = line.back() == u'.';
    // The edit block makes the removal of the typed word and the insertion a single undo step.
    cursor.beginEditBlock();
    if (afterDot) {
        // After a point the call follows it.
        cursor.insertText(AHint.section(u'(', 0, 0) + u'(');
    } else {
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor,
                            int(line.size() - start));
        // Only the part of the hint before its "(" is inserted, followed by a fresh "(". A hint
        // "sqrt(x)" thus turns "2*sq(" into "2*sqrt(", with the cursor ready for the argument.
        cursor.insertText(AHint.section(u'(', 0, 0) + u'(');
    }
    cursor.endEditBlock();
    // textCursor() returned a copy, so the moved cursor has to be given back to the editor.
    setTextCursor(cursor);
    FCurrentHint = AHint;
    QToolTip::showText(mapToGlobal(cursorRect().bottomLeft()), AHint, this);
}

// ---- editor window ----

TFormEditFormula::TFormEditFormula(QWidget* AOwner)
    : TFormMinMax(AOwner), FFormula(std::make_unique<TFQFormula>()),
      FUsedParams(std::make_unique<TStringList>()) {
    setObjectName(QStringLiteral("FormEditFormula"));
    setProperty("HelpContext", int(cHelpContext));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    MinTrackSize()->SetPoint({Scale(627), Scale(450)});
    resize(Scale(627), Scale(450));

    FToolBar = new QToolBar(this);
    FToolBar->setObjectName(QStringLiteral("ToolBar"));
    FToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto action = [this](const char* Name) {
        auto* a = new QAction(this);
        a->setObjectName(QLatin1String(Name));
        return a;
    };
    FActionOpen = action("ActionOpen");
    FActionSave = action("ActionSave");
    FActionCut = action("ActionCut");
    FActionCopy = action("ActionCopy");
    FActionPaste = action("ActionPaste");
    FActionDelete = action("ActionDelete");
    FActionUndo = action("ActionUndo");
    FActionRedo = action("ActionRedo");
    FActionToggleParamList = action("ActionToggleParamList");
    FActionToggleParamList->setCheckable(true);
    FActionToggleParamList->setChecked(true);
    FToolBar->addActions({FActionOpen, FActionSave});
    FToolBar->addSeparator();
    FToolBar->addActions({FActionCut, FActionCopy, FActionPaste, FActionDelete});
    // A second bar, so that every caption stands whole at the window's width.
    FToolBarEdit = new QToolBar(this);
    FToolBarEdit->setObjectName(QStringLiteral("ToolBarEdit"));
    FToolBarEdit->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FToolBarEdit->addActions({FActionUndo, FActionRedo});
    FToolBarEdit->addSeparator();
    FToolBarEdit->addAction(FActionToggleParamList);
    auto* bars = new QWidget(this);
    auto* barsLayout = new QVBoxLayout(bars);
    barsLayout->setContentsMargins(0, 0, 0, 0);
    barsLayout->setSpacing(0);
    barsLayout->addWidget(FToolBar);
    barsLayout->addWidget(FToolBarEdit);

    FLabelName = new QLabel(this);
    FEditName = new QLineEdit(this);
    FEditName->setObjectName(QStringLiteral("EditName"));
    FLabelName->setBuddy(FEditName);
    FLabelModules = new QLabel(this);
    FCheckComboBoxModules = new TFQCheckComboBox(this);
    FCheckComboBoxModules->setObjectName(QStringLiteral("cxCheckComboBoxModules"));
    FCheckComboBoxModules->setMinimumWidth(Scale(220));
    FLabelModules->setBuddy(FCheckComboBoxModules);
    auto* top = new QHBoxLayout;
    top->addWidget(FLabelName);
    top->addWidget(FEditName, 1);
    top->addSpacing(Scale(8));
    top->addWidget(FLabelModules);
    top->addWidget(FCheckComboBoxModules, 1);

    // The editor goes without a frame of its own, as memoFrame around it draws the border.
    FMemoFormula = new TFQFormulaMemo(this);
    FMemoFormula->setObjectName(QStringLiteral("MemoFormula"));
    FMemoFormula->setFrameShape(QFrame::NoFrame);
    FMemoFormula->setFont(QFont(FixedFontFamily(), 10));
    FMemoFormula->setContextMenuPolicy(Qt::CustomContextMenu);
    FStyler = new TAdvFQFormulaMemoStyler(FMemoFormula->document());
    // The single border of the code editor.
    auto* memoFrame = new QFrame(this);
    memoFrame->setObjectName(QStringLiteral("FrameFormula"));
    // The selector names this one object. A plain border rule would also reach the editor inside,
    // which is a frame too.
    memoFrame->setStyleSheet(
        QStringLiteral("#FrameFormula { border: 1px solid rgb(127, 157, 185); }"));
    auto* memoLayout = new QVBoxLayout(memoFrame);
    memoLayout->setContentsMargins(1, 1, 1, 1);
    memoLayout->addWidget(FMemoFormula);

    FPanelWarning = new QWidget(this);
    FPanelWarning->setObjectName(QStringLiteral("PanelWarning"));
    FImageError = new QLabel(FPanelWarning);
    FImageError->setObjectName(QStringLiteral("ImageError"));
    FImageError->setFixedSize(16, 16);
    FLabelCalcResult = new QLabel(FPanelWarning);
    FLabelCalcResult->setObjectName(QStringLiteral("LabelCalcResult"));
    FLabelCalcResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Messages can quote formula text, so a "<" in them must appear as typed and not be read as
    // markup. Evaluate turns off HTML in the parser to match.
    FLabelCalcResult->setTextFormat(Qt::PlainText);
    auto* warning = new QHBoxLayout(FPanelWarning);
    warning->setContentsMargins(0, 0, 0, 0);
    warning->addWidget(FImageError, 0, Qt::AlignTop);
    warning->addWidget(FLabelCalcResult, 1);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(memoFrame, 1);

    FPanelParamList = new QWidget(this);
    FPanelParamList->setObjectName(QStringLiteral("PanelParamList"));
    FLabelParamList = new QLabel(FPanelParamList);
    FsgParamList = new QTableWidget(1, 3, FPanelParamList);
    FsgParamList->setObjectName(QStringLiteral("sgParamList"));
    FsgParamList->verticalHeader()->hide();
    FsgParamList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FsgParamList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FsgParamList->horizontalHeader()->setStretchLastSection(true);
    auto* paramLayout = new QVBoxLayout(FPanelParamList);
    paramLayout->setContentsMargins(0, 0, 0, 0);
    paramLayout->addWidget(FLabelParamList);
    paramLayout->addWidget(FsgParamList, 1);

    FSplitterRight = new QSplitter(Qt::Horizontal, this);
    FSplitterRight->setObjectName(QStringLiteral("SplitterRight"));
    FSplitterRight->addWidget(left);
    FSplitterRight->addWidget(FPanelParamList);
    FSplitterRight->setStretchFactor(0, 3);
    FSplitterRight->setStretchFactor(1, 2);
    FSplitterRight->setChildrenCollapsible(false);

    FButtonOK = new QPushButton(this);
    FButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    FButtonCancel = new QPushButton(this);
    FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    FButtonHelp = new QPushButton(this);
    FButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    for (QPushButton* b : {FButtonOK, FButtonCancel, FButtonHelp}) {
        // With auto default on, a dialog makes whichever button has the focus its default button.
        // FocusChanged alone is meant to decide that, and only for the OK button.
        b->setAutoDefault(false);
        b->setMinimumWidth(Scale(88));
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FButtonOK);
    buttons->addWidget(FButtonCancel);
    buttons->addWidget(FButtonHelp);

    auto* layout = new QVBoxLayout(this);
    // The menu bar slot places the two tool bars at the very top, outside the margins of the
    // layout.
    layout->setMenuBar(bars);
    layout->addLayout(top);
    layout->addWidget(FSplitterRight, 1);
    // Across the whole width: a result with its SI value needs the room.
    layout->addWidget(FPanelWarning);
    layout->addLayout(buttons);

    setTabOrder(FEditName, FCheckComboBoxModules);
    setTabOrder(FCheckComboBoxModules, FMemoFormula);
    setTabOrder(FMemoFormula, FsgParamList);
    setTabOrder(FsgParamList, FButtonOK);
    setTabOrder(FButtonOK, FButtonCancel);
    setTabOrder(FButtonCancel, FButtonHelp);

    connect(FActionOpen, &QAction::triggered, this, &TFormEditFormula::DoOpen);
    connect(FActionSave, &QAction::triggered, this, &TFormEditFormula::DoSave);
    // Cut, copy and paste go to the field that has the focus, the name or the code editor. With
    // the focus elsewhere ActiveEdit returns null and nothing happens.
    connect(FActionCut, &QAction::triggered, this, [this] {
        QWidget* w = ActiveEdit();
        if (w == FMemoFormula) FMemoFormula->cut();
        else if (auto* e = qobject_cast<QLineEdit*>(w)) e->cut();
    });
    connect(FActionCopy, &QAction::triggered, this, [this] {
        QWidget* w = ActiveEdit();
        if (w == FMemoFormula) FMemoFormula->copy();
        else if (auto* e = qobject_cast<QLineEdit*>(w)) e->copy();
    });
    connect(FActionPaste, &QAction::triggered, this, [this] {
        QWidget* w = ActiveEdit();
        if (w == FMemoFormula) FMemoFormula->paste();
        else if (auto* e = qobject_cast<QLineEdit*>(w)) e->paste();
    });
    connect(FActionDelete, &QAction::triggered, this, [this] {
        // Kept in the editor's undo history.
        QTextCursor cursor(FMemoFormula->document());
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
    });
    connect(FActionUndo, &QAction::triggered, this, [this] {
        if (ActiveEdit() == FMemoFormula) FMemoFormula->undo();
    });
    connect(FActionRedo, &QAction::triggered, this, [this] {
        if (ActiveEdit() == FMemoFormula) FMemoFormula->redo();
    });
    connect(FActionToggleParamList, &QAction::toggled, this,
            [this](bool On) { FPanelParamList->setVisible(On); });
    connect(FMemoFormula, &QWidget::customContextMenuRequested, this, [this](const QPoint& At) {
        QMenu menu(this);
        menu.addAction(FActionCut);
        menu.addAction(FActionCopy);
        menu.addAction(FActionPaste);
        menu.addAction(FActionDelete);
        menu.exec(FMemoFormula->mapToGlobal(At));
    });
    connect(FMemoFormula, &QPlainTextEdit::textChanged, this, [this] {
        // While FillControls sets the fields, a parse here would work on half-filled controls.
        // FillControls does both steps once at its end instead.
        if (FFilling) return;
        Evaluate();
        RefreshChanged();
    });
    connect(FEditName, &QLineEdit::textChanged, this, [this] {
        if (!FFilling) RefreshChanged();
    });
    FCheckComboBoxModules->OnClickEntry = [this](int32_t Index) { ClickModuleEntry(Index); };
    connect(FButtonOK, &QPushButton::clicked, this, &TFormEditFormula::AcceptFormula);
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FButtonHelp, &QPushButton::clicked, this, [] {
        if (UHtmlHelp::FQHtmlHelp) UHtmlHelp::FQHtmlHelp->HelpContext(cHelpContext, true, false);
    });
    // The signal belongs to the application and reports focus changes in every window, so the
    // connection is kept for the destructor to cut.
    FFocusConnection = connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget*, QWidget* Now) { FocusChanged(Now); });

    ApplyTexts();
    FillModules();
    FillControls();
    FocusChanged(nullptr);
    FitToContents();
}

// With a scale factor of 1, a 5 pixel handle, 18 pixels of margins and a panel of 443, the window
// needs 300 + 5 + 443 + 18 = 766. That exceeds 627, so the width becomes 766 and the left side
// gets 766 - 18 - 443 - 5 = 300.
void TFormEditFormula::FitToContents() {
    // The parameter list shows its three columns whole beside a code editor
    // of useful width, and the toolbar its captions.
    int panel = 2 * FsgParamList->frameWidth() +
                FsgParamList->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    for (int c = 0; c < FsgParamList->columnCount(); ++c)
        panel += std::max(FsgParamList->columnWidth(c),
                          FsgParamList->horizontalHeader()->sectionSizeHint(c));
    const QMargins margins = layout()->contentsMargins();
    const int frame = margins.left() + margins.right();
    const int width = std::max({Scale(627), FToolBar->sizeHint().width() + frame,
                                Scale(300) + FSplitterRight->handleWidth() + panel + frame});
    resize(width, height());
    FSplitterRight->setSizes({width - frame - panel - FSplitterRight->handleWidth(), panel});
}

// Qt would cut the connection by itself only in the QObject destructor. By then the child widgets
// are being deleted or gone, and FocusChanged would still reach for the OK button and the edit
// fields.
TFormEditFormula::~TFormEditFormula() {
    // The controls lose the focus while they are destroyed.
    disconnect(FFocusConnection);
}

// Sets every fixed text of the window. It runs once from the constructor and again after a
// language change, so it must not depend on being called only once.
void TFormEditFormula::ApplyTexts() {
    const struct {
        QAction* Action;
        const char16_t* Caption;
        const char16_t* Hint;
    } actions[] = {
        {FActionOpen, u"Datei oeffnen", u"Datei oeffnen"},
        {FActionSave, u"Speichern", u"Datei speichern"},
        {FActionCut, u"Ausschneiden", u"Ausschneiden"},
        {FActionCopy, u"Kopieren", u"Kopieren"},
        {FActionPaste, u"Einfuegen", u"Einfuegen"},
        {FActionDelete, u"Loeschen", u"Loeschen"},
        {FActionUndo, u"Rueckgaengig", u"Rueckgaengig"},
        {FActionRedo, u"Wiederholen", u"Wiederholen"},
        {FActionToggleParamList, u"Parameterliste aus- / einblenden",
         u"Parameterliste aus- / einblenden"},
    };
    for (const auto& a : actions) {
        a.Action->setText(Tr(a.Caption));
        a.Action->setToolTip(Tr(a.Hint));
    }
    FLabelName->setText(Tr(u"Name:"));
    FLabelModules->setText(Tr(u"Module:"));
    FLabelParamList->setText(Tr(u"Verwendete Parameter"));
    FsgParamList->setHorizontalHeaderLabels(
        {Tr(u"Parameter"), Tr(u"Wert in aktueller Einheit"), Tr(u"Wert in SI-Einheit")});
    FsgParamList->setToolTip(
        Tr(u"Bitte beachten Sie: Wird als benutzerdefiniertes Feld ein Parameter mit Einhelt "
           u"verwendet, so wird die Berechnung mit SI-Einheiten durchgefuehrt. Ansonsten werden "
           u"immer die aktuellen Einheiten aus der Berechnung verwendet."));
    FButtonOK->setText(Tr(u"OK"));
    FButtonCancel->setText(Tr(u"Abbrechen"));
    FButtonHelp->setText(Tr(u"Hilfe"));
    FFileFilter = Tr(u"FLUVON Formel (*.fqform)|*.fqform");
    // Columns wide enough for their captions.
    for (int c = 0; c < FsgParamList->columnCount(); ++c)
        FsgParamList->setColumnWidth(
            c, std::max(FsgParamList->columnWidth(c),
                        FsgParamList->horizontalHeader()->sectionSizeHint(c)));
    // Passes the current state back in, just to rebuild the window title in the current language.
    SetHasChanged(FHasChanged);
}

void TFormEditFormula::changeEvent(QEvent* Event) {
    if (Event->type() == QEvent::LanguageChange) {
        ApplyTexts();
        // Entry 0 carries a translated text; the checks stay.
        const QSignalBlocker blocker(FCheckComboBoxModules);
        if (FCheckComboBoxModules->count() > 0)
            FCheckComboBoxModules->setItemText(0, Tr(u"Alle Module"));
        // The result line holds translated words such as the one for "Fehler", so it is produced
        // anew by a fresh evaluation.
        Evaluate();
    }
    TFormMinMax::changeEvent(Event);
}

// Lists the modules by their visible name and keeps the class name as entry data, which is what
// the formula stores. Entry 0 stands for all modules and has no class name; loops over real
// modules therefore start at 1.
void TFormEditFormula::FillModules() {
    struct TEntry {
        QString Name;
        QString ClassName;
    };
    std::vector<TEntry> entries;
    // Kinds for which CalcSCM gives no class are left out, so a row in the list says nothing about
    // the calculation kind.
    for (int kind = ckControlValves; kind <= ckProConst; ++kind)
        if (const TClassInfo* info = CalcTypes::CalcSCM(static_cast<TECalcKind>(kind)))
            entries.push_back({UModuleList::ModuleNameOfClass(info), info->Name});
    std::sort(entries.begin(), entries.end(), [](const TEntry& A, const TEntry& B) {
        return QString::localeAwareCompare(A.Name, B.Name) < 0;
    });
    FCheckComboBoxModules->ClearEntries();
    FCheckComboBoxModules->AddEntry(Tr(u"Alle Module"), QString(), true);
    for (const TEntry& e : entries)
        FCheckComboBoxModules->AddEntry(e.Name, e.ClassName, false);
}

// Keeps "Alle Module" and the single modules mutually exclusive. Checking module 2 clears entry 0;
// clearing module 2 again, with no other module checked, sets entry 0 back, so clicks never leave
// the list without a mark.
void TFormEditFormula::ClickModuleEntry(int32_t AIndex) {
    TFQCheckComboBox* box = FCheckComboBoxModules;
    if (AIndex < 0 || AIndex >= box->count()) return;
    if (AIndex == 0) {
        // "Alle Module" is cleared only by checking a module.
        if (box->Checked(0)) return;
        box->SetChecked(0, true);
        for (int32_t i = 1; i < box->count(); ++i)
            box->SetChecked(i, false);
    } else {
        box->SetChecked(AIndex, !box->Checked(AIndex));
        bool any = false;
        for (int32_t i = 1; i < box->count(); ++i)
            any = any || box->Checked(i);
        box->SetChecked(0, !any);
    }
    RefreshChanged();
}

// Returns class names, not the visible names, in the order of the list. An empty result means that
// no single module is checked.
QStringList TFormEditFormula::CheckedModules() const {
    QStringList names;
    for (int32_t i = 1; i < FCheckComboBoxModules->count(); ++i)
        if (FCheckComboBoxModules->Checked(i)) names << FCheckComboBoxModules->EntryData(i);
    return names;
}

void TFormEditFormula::SetFormula(const TFQFormula* Value) {
    FFormula->Assign(Value);
    FillControls();
}

void TFormEditFormula::FillControls() {
    {
        // The guard covers just this block. It resets FFilling on every way out, so a failure
        // while filling can't leave the editor deaf to later typing.
        const QScopedValueRollback<bool> filling(FFilling, true);
        const TStringList* modules = FFormula->Modules();
        for (int32_t i = 1; i < FCheckComboBoxModules->count(); ++i) {
            const QString name = FCheckComboBoxModules->EntryData(i);
            // Class names are matched without regard to case. A module that the formula names but
            // the list doesn't contain leaves no mark.
            bool listed = false;
            for (int32_t m = 0; m < modules->Count() && !listed; ++m)
                listed = modules->Strings(m).compare(name, Qt::CaseInsensitive) == 0;
            FCheckComboBoxModules->SetChecked(i, listed);
        }
        FEditName->setText(FFormula->Name());
        FCheckComboBoxModules->SetChecked(0, FFormula->WantAllModules());
        FMemoFormula->setPlainText(FFormula->Formula());
    }
    Evaluate();
    RefreshChanged();
    RefreshEditColors();
}

void TFormEditFormula::SetHasChanged(bool Value) {
    FHasChanged = Value;
    QString caption = Tr(u"Formel bearbeiten");
    if (FHasChanged) caption += QStringLiteral(" - ") + Tr(u"geaendert");
    setWindowTitle(caption);
}

// Both the result and the values in the parameter table depend on the calculation module, hence
// the new evaluation. SetCalculationFileName does the same for the file name given to the parser.
void TFormEditFormula::SetSCM(TSuperCalcModule* Value) {
    FSCM = Value;
    Evaluate();
}

void TFormEditFormula::SetCalculationFileName(const QString& Value) {
    FCalculationFileName = Value;
    Evaluate();
}

// A null list empties FUsedParams. The table isn't redrawn here, and the next Evaluate replaces
// the content with the parameters its parser found.
void TFormEditFormula::SetUsedParams(const TStringList* Value) {
    if (Value)
        FUsedParams->Assign(*Value);
    else
        FUsedParams->Clear();
}

// Text, tooltip and image are always set together, so no tooltip from an earlier result stays
// behind under an error.
void TFormEditFormula::SetResult(const QString& AText, const QString& AHint, int32_t AImage) {
    FLabelCalcResult->setText(AText);
    FLabelCalcResult->setToolTip(AHint);
    FResultImageIndex = AImage;
    FImageError->setPixmap(
        QPixmap::fromImage(DMImages::DataModuleImages().ImageListMain().Image(AImage)));
}

// Parses the text as it stands in the editor, not FFormula, so the user sees the effect before
// accepting. Errors reach the user in two ways, as an error text in the result and as an
// exception, and both end in the same result line.
void TFormEditFormula::Evaluate() {
    TFQExpressionParser parser;
    parser.SetCalcModule(FSCM.data());
    parser.SetWantExceptions(true);
    parser.SetUseHtml(false);
    parser.SetFileName(FCalculationFileName);
    const QString text = TFQFormula::FormulaForParsing(FMemoFormula->toPlainText());
    try {
        const TValRec result = parser.ParseStr(text);
        if (!result.GetErrorStr().isEmpty()) {
            // A malformed text answers with an error record instead of raising.
            SetResult(Tr(u"Fehler") + QStringLiteral(": ") + result.GetErrorStr(), QString(),
                      cImageError);
        } else if (!result.GetHintStr().isEmpty() || !result.GetWarningStr().isEmpty()) {
            SetResult(Tr(u"Warnung") + QStringLiteral(": ") + result.FMessage, QString(),
                      cImageError);
        } else if (result.FKind == eprkNumber || result.FKind == eprkMix) {
            const QStringList used = [&] {
                QStringList names;
                for (int32_t i = 0; i < parser.UsedParams()->Count(); ++i)
                    names << parser.UsedParams()->Strings(i);
                return names;
            }();
            // The same text is parsed a second time with SI values, to find out whether the choice
            // of units changes the result.
            parser.SetUseSIValues(true);
            const TValRec si = parser.ParseStr(text);
            const QString current = ResultText(result.FValFloat);
            const QString siText = ResultText(si.FValFloat);
            // The formatted texts are compared, not the numbers. Results that differ only beyond
            // the six shown digits count as equal and appear once, without the SI part.
            if (current != siText)
                SetResult(rsResultBoth.FormatText({current, siText}),
                          rsResultHintCurrent.FormatText({current}) + u'\r' +
                              rsResultHintSI.FormatText({siText}),
                          cImageResult);
            else
                SetResult(rsResult.FormatText({current}), QString(), cImageResult);
        } else {
            // Results that are not numeric are shown as their text, without a second run for SI
            // units.
            SetResult(rsResult.FormatText({result.FValStr}), QString(), cImageResult);
        }
    } catch (const Exception& e) {
        SetResult(Tr(u"Fehler") + QStringLiteral(": ") + e.Message(), QString(), cImageError);
    }
    // This stands after the catch, so the list follows the text even when parsing failed.
    FUsedParams->Assign(*parser.UsedParams());
    FillParamList();
}

// Shows one row for each name in FUsedParams. Calculation parameters get a value with its unit in
// both unit columns, other items only their display text, and names unknown to the module, or all
// names when there is no module, just the name.
void TFormEditFormula::FillParamList() {
    const int32_t count = FUsedParams->Count();
    FsgParamList->clearContents();
    // One empty row remains when no parameter is used. The old cells have been cleared, so nothing
    // outdated shows in it.
    FsgParamList->setRowCount(std::max(count, 1));
    auto cell = [this](int Row, int Column, const QString& Text) {
        FsgParamList->setItem(Row, Column, new QTableWidgetItem(Text));
    };
    for (int32_t i = 0; i < count; ++i) {
        const QString name = FUsedParams->Strings(i);
        cell(i, 0, name);
        TCalcItem* item = FSCM && FSCM->HasCalcItem(name) ? FSCM->CalcItemByName(name) : nullptr;
        // The cast of a null item gives null as well, so an unknown name passes both branches
        // untouched.
        if (const auto* parameter = qobject_cast<const TCalcParameter*>(item)) {
            const TQuantity q = parameter->GetCalcQuantity();
            cell(i, 1, ResultText(parameter->GetDisplayValue()) + u' ' +
                           parameter->GetCalcUnitName());
            cell(i, 2, ResultText(CalcUnit::GetSIValue(parameter->GetValue(), 0, q)) + u' ' +
                           TQuantityArray::GetUnitName(q, uCalcUnitTable::cSIUnitNo));
        } else if (item) {
            cell(i, 1, item->GetDisplayText());
            cell(i, 2, QString());
        }
    }
    FsgParamList->resizeColumnsToContents();
    // Requests the stretch again after the columns were fitted, so the last one still fills the
    // table to its right edge.
    FsgParamList->horizontalHeader()->setStretchLastSection(true);
}

// Compares the controls with the stored formula each time instead of remembering that an edit took
// place. Typing a character and deleting it again therefore removes the mark from the title.
void TFormEditFormula::RefreshChanged() {
    const bool unchanged =
        FCheckComboBoxModules->Checked(0) == FFormula->WantAllModules() &&
        FFormula->ModulesString() == CheckedModules().join(u',') &&
        FEditName->text() == FFormula->Name() &&
        FFormula->IsEqual(WithoutOuterLineBreaks(FMemoFormula->toPlainText()), true);
    SetHasChanged(!unchanged);
}

// Writes the controls into FFormula before accept() closes the dialog, so a caller sees the new
// formula as soon as the dialog returns. An empty name is replaced by a default one.
void TFormEditFormula::AcceptFormula() {
    QString name = FEditName->text();
    if (name.isEmpty()) name = Tr(u"Neue Formel");
    FFormula->SetName(name);
    FFormula->SetFormula(FMemoFormula->toPlainText());
    FFormula->SetWantAllModules(FCheckComboBoxModules->Checked(0));
    const QStringList checked = CheckedModules();
    TStringList modules;
    for (const QString& m : checked)
        modules.Add(m);
    FFormula->SetModules(&modules);
    // Runs after SetModules so that this flag has the last word. No checked module means all
    // modules, for instance when a formula named only modules the list doesn't contain and the
    // user left the marks alone.
    if (FCheckComboBoxModules->Checked(0) || checked.isEmpty()) FFormula->SetWantAllModules(true);
    accept();
}

// Asks the window for its focus widget, so the answer stays within this dialog. Every line edit
// counts, not just the name field.
QWidget* TFormEditFormula::ActiveEdit() const {
    QWidget* w = focusWidget();
    if (w == FMemoFormula || qobject_cast<QLineEdit*>(w)) return w;
    return nullptr;
}

void TFormEditFormula::FocusChanged(QWidget* ANew) {
    // Focus moving into another window is ignored. Null, which means that no widget has the focus,
    // passes and makes OK the default button; the constructor uses this for the first setup.
    if (ANew && ANew->window() != this) return;
    // Enter in the code editor starts a new line.
    FButtonOK->setDefault(ANew != FMemoFormula);
    RefreshEditColors();
}

// Gives the edit fields the colours from the main options. A disabled or read-only field takes the
// disabled colours even with the focus, then comes the focused field, then the normal colours.
void TFormEditFormula::RefreshEditColors() {
    const TMainOptions* options = UMainOptions::MainOptions();
    QWidget* focus = focusWidget();
    QList<QWidget*> edits;
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QComboBox*>(w))
            edits << w;
    for (QWidget* w : edits) {
        // The line edit inside an editable combo takes the combo's colours.
        if (qobject_cast<QComboBox*>(w->parentWidget())) continue;
        const auto* line = qobject_cast<QLineEdit*>(w);
        const auto* text = qobject_cast<QPlainTextEdit*>(w);
        const bool readOnly = (line && line->isReadOnly()) || (text && text->isReadOnly());
        TColor bg = options->EditBgColorNormal();
        TColor tx = options->EditTxColorNormal();
        if (!w->isEnabled() || readOnly) {
            bg = options->EditBgColorDisabled();
            tx = options->EditTxColorDisabled();
        } else if (focus && (focus == w || w->isAncestorOf(focus))) {
            bg = options->EditBgColorFocus();
            tx = options->EditTxColorFocus();
        }
        QPalette palette = w->palette();
        palette.setColor(QPalette::Base, GraphicProc::ToQColor(GraphicProc::ColorToRGB(bg)));
        palette.setColor(QPalette::Text, GraphicProc::ToQColor(GraphicProc::ColorToRGB(tx)));
        w->setPalette(palette);
    }
}

// Replaces the editor text with the file's content and leaves the name and the modules alone. If
// the file can't be opened, the user gets a message and the text stays as it was.
bool TFormEditFormula::OpenFile(const QString& AFileName) {
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        YRKComCtrls::YRKMessageDlg(rsFileNotRead.FormatText({AFileName, file.errorString()}),
                                   mtError, TMsgDlgButtons{mbOK}, 0);
        return false;
    }
    const QByteArray bytes = file.readAll();
    // Without a byte-order mark the text is taken as Windows-1252.
    const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder = bom ? QStringDecoder(*bom) : QStringDecoder("windows-1252");
    QString text = decoder.decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The pairs must be replaced first. In the reverse order "a\r\nb" would become "a\n\nb", with
    // an empty line that the file doesn't have.
    text.replace(u'\r', u'\n');
    // FFilling is not set here, so the change signal evaluates the loaded text and updates the
    // title.
    FMemoFormula->setPlainText(text);
    return true;
}

// Writes the text from the editor, not the stored formula. FFormula and the change mark in the
// title are untouched, as saving to a file doesn't accept the edit.
bool TFormEditFormula::SaveFile(const QString& AFileName) {
    QSaveFile file(AFileName);
    // The byte-order mark is what lets OpenFile recognise the file as UTF-8. Without it umlauts
    // would be read back as Windows-1252 and come out garbled.
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::WriteBom);
    const QByteArray bytes = encoder.encode(FMemoFormula->toPlainText());
    // QSaveFile writes to a temporary file and replaces the target in commit(). If one of the
    // three steps fails, the later ones are skipped and an existing file keeps its old content.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        YRKComCtrls::YRKMessageDlg(rsFileNotWritten.FormatText({AFileName, file.errorString()}),
                                   mtError, TMsgDlgButtons{mbOK}, 0);
        return false;
    }
    return true;
}

void TFormEditFormula::DoOpen() {
    QFileDialog dialog(this, Tr(u"Datei oeffnen"));
    dialog.setNameFilter(QtFilter(FFileFilter));
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A cancelled dialog, or one without a chosen file, leaves the editor untouched. DoSave ends
    // early under the same conditions.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    OpenFile(dialog.selectedFiles().constFirst());
}

void TFormEditFormula::DoSave() {
    QFileDialog dialog(this, Tr(u"Speichern"));
    dialog.setNameFilter(QtFilter(FFileFilter));
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    SaveFile(dialog.selectedFiles().constFirst());
}
