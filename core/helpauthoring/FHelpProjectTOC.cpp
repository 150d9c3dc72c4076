// The "Inhaltsverzeichnis" page of the help project editor: the table of contents as a
// tree, the selected entry's title, page, preview and HTML source, the start
// page, the structure commands and the jump from the other trees into it.
#include "base/declarations/FQCaptions.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpProject.h"
#include "base/help/UHelpTopic.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Translate.h"
#include "core/helpauthoring/FHelpProject.h"
#include "core/helpauthoring/FHelpTreeDialogs.h"
#include "core/helpauthoring/FSelectHelpFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStatusBar>
#include <QSyntaxHighlighter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace {

QString Tr(const char* AText) {
    return Rtl::Translate(QString::fromUtf8(AText));
}

// The image index of an entry (expanded, collapsed, childless).
constexpr int cImageRole = Qt::UserRole + 1;

// A path as FileIsInTOC compares it: below the help source folder when
// relative, "/" as separator, letter case ignored.
QString ComparablePath(const QString& AFile) {
    // Relative and absolute spellings of one file come out equal: "Topics\Page.HTM" and the full
    // path of that page below the source folder give the same lower-case string. The folder is
    // prefixed without a separator, so HlpSourceDir(-1) has to end with one.
    QString path = AFile;
    // Backslashes are replaced first because on platforms where they are ordinary characters
    // neither isRelativePath nor cleanPath would treat them as separators.
    path.replace(u'\\', u'/');
    if (QDir::isRelativePath(path)) path = HelpFunc::HlpInfoClass().HlpSourceDir(-1) + path;
    return QDir::cleanPath(path).toLower();
}

// The topic lists keep their entries as objects; they are not owned there.
TObject* AsObject(QTreeWidgetItem* AItem) {
    // The result is only a key to store and compare; it does not point to a real TObject and must
    // not be used as one. TOCItemOfLine casts it back.
    return reinterpret_cast<TObject*>(AItem);
}

// Any answer other than Yes counts as a refusal, so closing the message box leaves everything as
// it was.
bool Confirm(const QString& AText) {
    return YRKComCtrls::YRKMessageDlg(AText, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) ==
           mrYes;
}

// Tags, attributes, quoted values, entities and comments of a web page.
class THTMLHighlighter : public QSyntaxHighlighter {
public:
    explicit THTMLHighlighter(QTextDocument* ADocument) : QSyntaxHighlighter(ADocument) {
        fTag.setForeground(QColor(0x00, 0x00, 0x80));
        fTag.setFontWeight(QFont::Bold);
        fAttribute.setForeground(QColor(0x80, 0x00, 0x00));
        fValue.setForeground(QColor(0x00, 0x00, 0xFF));
        fEntity.setForeground(QColor(0x80, 0x00, 0x80));
        fComment.setForeground(QColor(0x00, 0x80, 0x00));
        fComment.setFontItalic(true);
    }

protected:
    void highlightBlock(const QString& AText) override {
        // The opening part and the closing bracket match separately, which leaves the text between
        // them to the other expressions. In <a href="x"> the tag colour goes to "<a" and ">", the
        // attribute colour to href and the value colour to "x" with its quotes.
        static const QRegularExpression tag(QStringLiteral("</?[A-Za-z!][^\\s>/]*|/?>"));
        // Needs white space before the name and an equals sign after it; only group 1, the bare
        // name, is coloured.
        static const QRegularExpression attribute(QStringLiteral("\\s([A-Za-z_:][-\\w:.]*)\\s*="));
        static const QRegularExpression value(QStringLiteral("\"[^\"]*\"|'[^']*'"));
        static const QRegularExpression entity(QStringLiteral("&[#\\w]+;"));
        auto apply = [&](const QRegularExpression& AExpr, const QTextCharFormat& AFormat,
                         int AGroup) {
            for (auto it = AExpr.globalMatch(AText); it.hasNext();) {
                const auto match = it.next();
                setFormat(int(match.capturedStart(AGroup)), int(match.capturedLength(AGroup)),
                          AFormat);
            }
        };
        // The order matters, since a later format replaces an earlier one on the same characters:
        // a ">" inside a quoted value ends up in the value colour, and an entity inside a value in
        // the entity colour.
        apply(tag, fTag, 0);
        apply(attribute, fAttribute, 1);
        apply(value, fValue, 0);
        apply(entity, fEntity, 0);
        // Comments last: they may span lines and override everything inside.
        int start = previousBlockState() == 1 ? 0 : int(AText.indexOf(QLatin1String("<!--")));
        // State 1 means that a comment is still open at the end of the line, 0 that none is. It is
        // reset on each run, so that closing a comment also recolours the lines below it; the
        // first line of the document sees -1 as its previous state.
        setCurrentBlockState(0);
        while (start >= 0) {
            // On a line that continues a comment the search starts at column 0, so everything up
            // to the first "-->" belongs to the comment.
            const int end = int(AText.indexOf(QLatin1String("-->"), start));
            if (end < 0) {
                setFormat(start, int(AText.size()) - start, fComment);
                setCurrentBlockState(1);
                break;
            }
            // The 3 covers the "-->" itself. In "a <!--b--> c" start is 2 and end is 7, so 8
            // characters from column 2 to column 9 are coloured.
            setFormat(start, end + 3 - start, fComment);
            start = int(AText.indexOf(QLatin1String("<!--"), end + 3));
        }
    }

private:
    QTextCharFormat fTag, fAttribute, fValue, fEntity, fComment;
};

// Every item of the tree in display order.
void CollectItems(QTreeWidgetItem* AItem, QList<QTreeWidgetItem*>& AList) {
    // A parent is listed before its children, and children of collapsed entries are included, so
    // the order is that of a fully expanded tree. TOCDelete uses it to gather a whole subtree.
    AList << AItem;
    for (int i = 0; i < AItem->childCount(); ++i)
        CollectItems(AItem->child(i), AList);
}

QList<QTreeWidgetItem*> AllItems(const QTreeWidget* ATree) {
    // The list is built anew on each call and holds plain pointers; it is outdated as soon as an
    // item is moved or deleted.
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < ATree->topLevelItemCount(); ++i)
        CollectItems(ATree->topLevelItem(i), items);
    return items;
}

int Level(const QTreeWidgetItem* AItem) {
    // Counts the ancestors: 0 for a top-level entry, 1 for its children.
    int level = 0;
    for (const QTreeWidgetItem* p = AItem->parent(); p; p = p->parent())
        ++level;
    return level;
}

bool IsInSubtree(const QTreeWidgetItem* AItem, const QTreeWidgetItem* ARoot) {
    // An item counts as part of its own subtree, which lets MoveTOCNode reject a move onto itself
    // with the same test.
    for (const QTreeWidgetItem* p = AItem; p; p = p->parent())
        if (p == ARoot) return true;
    return false;
}

QTreeWidgetItem* PrevSibling(QTreeWidgetItem* AItem) {
    // The item must be in a tree, because a top-level item gets its row from treeWidget(). The
    // first item of a level yields null.
    QTreeWidgetItem* parent = AItem->parent();
    QTreeWidget* tree = AItem->treeWidget();
    const int row = parent ? parent->indexOfChild(AItem) : tree->indexOfTopLevelItem(AItem);
    if (row <= 0) return nullptr;
    return parent ? parent->child(row - 1) : tree->topLevelItem(row - 1);
}

QTreeWidgetItem* NextSibling(QTreeWidgetItem* AItem) {
    QTreeWidgetItem* parent = AItem->parent();
    QTreeWidget* tree = AItem->treeWidget();
    const int row = parent ? parent->indexOfChild(AItem) : tree->indexOfTopLevelItem(AItem);
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    // The last item of a level yields null; the search never goes on to the next parent, unlike
    // NextInDisplay.
    if (row < 0 || row + 1 >= count) return nullptr;
    return parent ? parent->child(row + 1) : tree->topLevelItem(row + 1);
}

// The item following in display order, children included.
QTreeWidgetItem* NextInDisplay(QTreeWidgetItem* AItem) {
    // Can return a child, a sibling or an entry higher up; callers compare Level to tell which.
    // Each call lists the whole tree again.
    const QList<QTreeWidgetItem*> items = AllItems(AItem->treeWidget());
    const qsizetype at = items.indexOf(AItem);
    return at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr;
}

// Takes the item out of the tree, keeping whether it was expanded.
bool Detach(QTreeWidgetItem* AItem) {
    // Must be read before the item is taken out, because the expanded state belongs to the view
    // and is lost with the removal. Taking out the current item can also make the view choose
    // another one, which changes FTOCSelected through currentItemChanged; callers therefore keep
    // the item in a local variable and select it again.
    const bool expanded = AItem->isExpanded();
    if (QTreeWidgetItem* parent = AItem->parent())
        parent->takeChild(parent->indexOfChild(AItem));
    else
        AItem->treeWidget()->takeTopLevelItem(AItem->treeWidget()->indexOfTopLevelItem(AItem));
    return expanded;
}

// Puts the detached item at the row of a parent (null: the top level).
void Attach(QTreeWidget* ATree, QTreeWidgetItem* AItem, QTreeWidgetItem* AParent, int ARow,
            bool AExpanded) {
    // ARow counts the rows as they are after Detach, so callers work it out only once the item is
    // out of the tree.
    if (AParent)
        AParent->insertChild(ARow, AItem);
    else
        ATree->insertTopLevelItem(ARow, AItem);
    // Expanding works only on an item that is in a tree, so it has to follow the insertion.
    AItem->setExpanded(AExpanded);
}

int RowOf(QTreeWidgetItem* AItem) {
    return AItem->parent() ? AItem->parent()->indexOfChild(AItem)
                           : AItem->treeWidget()->indexOfTopLevelItem(AItem);
}

} // namespace

// The tree of the table of contents: moves by drag and drop go through the
// editor, which asks where the entry goes; the editor's keys of the tree.
class TTOCTreeWidget : public QTreeWidget {
public:
    TTOCTreeWidget(TFormHelpProject* AForm, QWidget* AParent)
        : QTreeWidget(AParent), fForm(AForm) {}

protected:
    void dragMoveEvent(QDragMoveEvent* Event) override {
        // Accepts only drags that began in this tree, and only over an entry; there is no drop
        // onto the empty area below the last one.
        if (Event->source() == this && fForm->FTOCSelected && itemAt(Event->position().toPoint()))
            Event->acceptProposedAction();
        else
            Event->ignore();
    }
    void dropEvent(QDropEvent* Event) override {
        const QPoint at = Event->position().toPoint();
        QTreeWidgetItem* target = itemAt(at);
        // The move is the editor's; the view must not move anything itself.
        Event->setDropAction(Qt::IgnoreAction);
        Event->accept();
        if (Event->source() != this || !target || !fForm->FTOCSelected) return;
        // The point half a row higher decides the half of the row. With a row from y 100 to 120, a
        // drop at 105 tests 95 and meets another item, so it is the upper half; a drop at 115
        // tests 105 and meets the target again. Above the first row itemAt returns null, which
        // also differs from the target.
        const int half = visualItemRect(target).height() / 2;
        fForm->DropTOCNode(target, itemAt(at - QPoint(0, half)) != target);
    }
    void keyPressEvent(QKeyEvent* Event) override {
        bool handled = false;
        // The form gets the key first; what it does not handle, such as the arrow keys, goes on to
        // the normal tree navigation.
        fForm->TOCKeyPress(Event, handled);
        if (!handled) QTreeWidget::keyPressEvent(Event);
    }
    void mouseDoubleClickEvent(QMouseEvent* Event) override {
        QTreeWidget::mouseDoubleClickEvent(Event);
        fForm->FocusEditTPCaption();
    }
    void contextMenuEvent(QContextMenuEvent* Event) override {
        // The commands work on FTOCSelected and not on the click position, so without a selected
        // entry there is no menu. Sharing the tool bar's actions also brings along the enabled
        // states set by RefreshTOCActions.
        if (!fForm->FTOCSelected) return;
        QMenu menu(this);
        menu.addAction(fForm->ActionTOCNew);
        menu.addAction(fForm->ActionTOCNewChild);
        menu.addAction(fForm->ActionTOCDelete);
        menu.exec(Event->globalPos());
    }

private:
    TFormHelpProject* fForm;
};

// ---- Building the page ----

QTreeWidget* NewTOCTree(TFormHelpProject* AForm, QWidget* AParent);

QTreeWidget* NewTOCTree(TFormHelpProject* AForm, QWidget* AParent) {
    auto* tree = new TTOCTreeWidget(AForm, AParent);
    tree->setObjectName(QStringLiteral("TreeViewTOC"));
    tree->setHeaderHidden(true);
    // FTOCSelected holds one entry, and the whole page works on that one.
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Titles are edited in EditTPCaption, whose change handler also updates the topic and the
    // lists; editing inside the tree would change the item text alone.
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setDragEnabled(true);
    tree->setAcceptDrops(true);
    tree->setDropIndicatorShown(true);
    tree->setDragDropMode(QAbstractItemView::InternalMove);
    return tree;
}

void TFormHelpProject::CreateTOCPages(QWidget* AProperties, QWidget* AContent, QWidget* ASource,
                                      QWidget* AProject) {
    // The tree, the tab controls, the tool bars and the "Bearbeiten" menu must exist before this
    // call, since the end of it connects to them and adds actions to them.
    TabSheetProperties = AProperties;
    auto* grid = new QGridLayout(AProperties);
    EditTPCaption = new QLineEdit(AProperties);
    EditTPCaption->setObjectName(QStringLiteral("EditTPCaption"));
    EditTPFileName = new QLineEdit(AProperties);
    EditTPFileName->setObjectName(QStringLiteral("EditTPFileName"));
    EditTPFileName->setReadOnly(true);
    auto* labelTitle = new QLabel(Tr("Titel:"), AProperties);
    labelTitle->setBuddy(EditTPCaption);
    auto* labelFile = new QLabel(Tr("Datei:"), AProperties);
    labelFile->setBuddy(EditTPFileName);
    grid->addWidget(labelTitle, 0, 0);
    grid->addWidget(EditTPCaption, 0, 1);
    grid->addWidget(labelFile, 1, 0);
    grid->addWidget(EditTPFileName, 1, 1);
    auto* buttons = new QHBoxLayout;
    // Fills the member through its reference and connects the click. The method pointer is
    // captured by value, because the helper's own parameters are gone by the time the button is
    // clicked.
    auto button = [&](QPushButton*& AButton, const char* AName, const char* ACaption,
                      void (TFormHelpProject::*AClick)()) {
        AButton = new QPushButton(Tr(ACaption), AProperties);
        AButton->setObjectName(QLatin1String(AName));
        connect(AButton, &QPushButton::clicked, this, [this, AClick] { (this->*AClick)(); });
        buttons->addWidget(AButton);
    };
    button(ButtonSearchFile, "ButtonSearchFile", "Datei suchen",
           &TFormHelpProject::ButtonSearchFileClick);
    button(ButtonNoFile, "ButtonNoFile", "Keine Datei", &TFormHelpProject::ButtonNoFileClick);
    button(ButtonNewFile, "ButtonNewFile", "Neue Datei", &TFormHelpProject::ButtonNewFileClick);
    button(ButtonEditFile, "ButtonEditFile", "Datei bearbeiten",
           &TFormHelpProject::ButtonEditFileClick);
    buttons->addStretch();
    grid->addLayout(buttons, 2, 1);
    CheckBoxInclude = new QCheckBox(Tr("Datei einbinden"), AProperties);
    CheckBoxInclude->setObjectName(QStringLiteral("CheckBoxInclude"));
    CheckBoxInclude->setChecked(true);
    grid->addWidget(CheckBoxInclude, 3, 1);
    grid->addWidget(new QLabel(Tr("Verbunden mit folgenden Eingabefeldern:"), AProperties), 4, 0,
                    1, 2);
    ListBoxCWControls = new QListWidget(AProperties);
    ListBoxCWControls->setObjectName(QStringLiteral("ListBoxCWControls"));
    grid->addWidget(ListBoxCWControls, 5, 0, 1, 2);
    auto* listButtons = new QHBoxLayout;
    ButtonAddCWControl = new QPushButton(Tr("Hinzufuegen..."), AProperties);
    ButtonAddCWControl->setObjectName(QStringLiteral("ButtonAddCWControl"));
    ButtonDelCWControl = new QPushButton(Tr("Entfernen..."), AProperties);
    ButtonDelCWControl->setObjectName(QStringLiteral("ButtonDelCWControl"));
    listButtons->addWidget(ButtonAddCWControl);
    listButtons->addWidget(ButtonDelCWControl);
    listButtons->addStretch();
    grid->addLayout(listButtons, 6, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
    connect(ButtonAddCWControl, &QPushButton::clicked, this, [this] {
        THelpTopic* topic = GetActTopic();
        if (!topic || !FHlpProj) return;
        QListWidgetItem* line = ListBoxCWControls->currentItem();
        QWidget* control = line ? line->data(Qt::UserRole).value<QWidget*>() : nullptr;
        FHlpProj->AddCtrlToFN(topic->GetFNPath(), control);
        if (!control) return;
        for (int i = 0; i < ListBoxCWControls->count(); ++i)
            if (ListBoxCWControls->item(i)->data(Qt::UserRole).value<QWidget*>() == control) return;
        auto* item = new QListWidgetItem(
            HelpFunc::HlpInfoClass().GetCtrlTitlePath(control, FRootControl.data(), -1),
            ListBoxCWControls);
        item->setData(Qt::UserRole, QVariant::fromValue(control));
    });
    connect(ButtonDelCWControl, &QPushButton::clicked, this, [this] {
        const int row = ListBoxCWControls->currentRow();
        // The row is -1 when no line is current.
        if (row < 0 || !FHlpProj) return;
        FHlpProj->DelControl(ListBoxCWControls->item(row)->data(Qt::UserRole).value<QWidget*>());
        // takeItem hands the line over to the caller, so it has to be deleted here.
        delete ListBoxCWControls->takeItem(row);
        // Keeps the selection near the removed line: after deleting row 2 of 3, min(2, 1) selects
        // row 1. After the last line is gone the result is -1, which means no current line.
        ListBoxCWControls->setCurrentRow(std::min(row, ListBoxCWControls->count() - 1));
    });
    connect(ListBoxCWControls, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* ALine) {
                THelpTopic* topic = GetActTopic();
                QWidget* control = ALine->data(Qt::UserRole).value<QWidget*>();
                if (!topic || !control) return;
                THelpTreeModel* model = ModelOf(VSTreeCtrls);
                // Control and page must both match, since the comparison of the control alone
                // could stop at a node that names another page. The first match wins, and without
                // one nothing happens.
                for (const QModelIndex& node : model->AllNodes()) {
                    const TCtrlData* d = model->Data(node);
                    if (d->WinControl.data() == control &&
                        (d->SubDir + u'\\' + d->FileName)
                                .compare(topic->GetRelFN(), Qt::CaseInsensitive) == 0) {
                        cxPageControlCat->setCurrentIndex(0);
                        VSTreeCtrls->setCurrentIndex(node);
                        return;
                    }
                }
            });
    // textChanged also fires when code sets the text. The file buttons rely on that: they only
    // fill the field, and TOCEditsChanged passes the value on to the topic.
    connect(EditTPCaption, &QLineEdit::textChanged, this, [this] { TOCEditsChanged(); });
    connect(EditTPFileName, &QLineEdit::textChanged, this, [this] { TOCEditsChanged(); });
    connect(CheckBoxInclude, &QCheckBox::toggled, this, [this](bool AChecked) {
        // Showing another entry sets the box as well; only a click by the user may change the
        // topic. The box states the opposite of the topic's flag: checked means not external.
        if (FTopicLoading) return;
        if (THelpTopic* topic = GetActTopic()) topic->SetIsExternal(!AChecked);
    });

    auto* content = new QVBoxLayout(AContent);
    content->setContentsMargins(0, 0, 0, 0);
    WebBrowser = new QTextBrowser(AContent);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    // A click on a link does not leave the entry's page; pointing at a link only shows its address
    // in the status bar below.
    WebBrowser->setOpenLinks(false);
    content->addWidget(WebBrowser);
    auto* browserStatus = new QStatusBar(AContent);
    content->addWidget(browserStatus);
    connect(WebBrowser, qOverload<const QUrl&>(&QTextBrowser::highlighted), browserStatus,
            [browserStatus](const QUrl& AUrl) { browserStatus->showMessage(AUrl.toString()); });

    auto* source = new QVBoxLayout(ASource);
    source->setContentsMargins(0, 0, 0, 0);
    auto* sourceBar = new QToolBar(ASource);
    ActionHTMLSave = new QAction(Tr("Speichern"), ASource);
    ActionHTMLSave->setObjectName(QStringLiteral("ActionHTMLSave"));
    ActionHTMLSave->setEnabled(false);
    sourceBar->addAction(ActionHTMLSave);
    source->addWidget(sourceBar);
    HTMLSource = new QPlainTextEdit(ASource);
    HTMLSource->setObjectName(QStringLiteral("HTMLSource"));
    HTMLSource->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    HTMLSource->setFont(mono);
    // The document becomes the parent of the highlighter and deletes it, so no pointer is kept.
    new THTMLHighlighter(HTMLSource->document());
    source->addWidget(HTMLSource);
    connect(HTMLSource, &QPlainTextEdit::textChanged, this, [this] {
        // Filling the editor for another entry is no edit, and in a read-only editor the text is
        // no page content. Without this test, merely selecting entries would lead to the question
        // about unsaved changes.
        if (FTopicLoading || HTMLSource->isReadOnly()) return;
        FHTMLChanged = true;
        ActionHTMLSave->setEnabled(true);
    });
    connect(ActionHTMLSave, &QAction::triggered, this, [this] { SaveHTMLSource(); });
    // Ctrl+S in the source editor saves the page, not the whole project.
    HTMLSource->installEventFilter(this);

    auto* project = new QGridLayout(AProject);
    EditFQPStart = new QLineEdit(AProject);
    EditFQPStart->setObjectName(QStringLiteral("EditFQPStart"));
    EditFQPStart->setReadOnly(true);
    auto* labelStart = new QLabel(Tr("Startseite:"), AProject);
    labelStart->setBuddy(EditFQPStart);
    ButtonStartPage = new QPushButton(QStringLiteral("..."), AProject);
    ButtonStartPage->setObjectName(QStringLiteral("ButtonStartPage"));
    // A push button is as wide as a word; this one holds three dots.
    ButtonStartPage->setMaximumWidth(
        ButtonStartPage->fontMetrics().horizontalAdvance(QStringLiteral("....")) + Scale(24));
    ButtonStartPageNoFile = new QPushButton(Tr("Keine Datei"), AProject);
    ButtonStartPageNoFile->setObjectName(QStringLiteral("ButtonStartPageNoFile"));
    project->addWidget(labelStart, 0, 0);
    project->addWidget(EditFQPStart, 0, 1);
    project->addWidget(ButtonStartPage, 0, 2);
    project->addWidget(ButtonStartPageNoFile, 0, 3);
    CheckBoxMarkChanged = new QCheckBox(Tr("Geaenderte Seiten markieren"), AProject);
    CheckBoxMarkChanged->setObjectName(QStringLiteral("CheckBoxMarkChanged"));
    CheckBoxMarkChanged->setChecked(true);
    project->addWidget(CheckBoxMarkChanged, 1, 1, 1, 3);
    auto* labelLanguage = new QLabel(Tr("Sprache:"), AProject);
    ComboBoxLanguage = new QComboBox(AProject);
    ComboBoxLanguage->setObjectName(QStringLiteral("ComboBoxLanguage"));
    ComboBoxLanguage->addItems({Tr("Deutsch"), Tr("Englisch"), Tr("Hollaendisch")});
    labelLanguage->setBuddy(ComboBoxLanguage);
    project->addWidget(labelLanguage, 2, 0);
    project->addWidget(ComboBoxLanguage, 2, 1);
    project->addWidget(new QLabel(Tr("Meldungen:"), AProject), 3, 0, 1, 4);
    MemoMessages = new QPlainTextEdit(AProject);
    MemoMessages->setObjectName(QStringLiteral("MemoMessages"));
    MemoMessages->setReadOnly(true);
    project->addWidget(MemoMessages, 4, 0, 1, 4);
    project->setColumnStretch(1, 1);
    project->setRowStretch(4, 1);
    connect(ButtonStartPage, &QPushButton::clicked, this, [this] { ButtonStartPageClick(); });
    connect(ButtonStartPageNoFile, &QPushButton::clicked, this,
            [this] { ButtonStartPageNoFileClick(); });

    connect(TreeViewTOC, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* ACurrent, QTreeWidgetItem*) {
                // While LoadTOCTree replaces the items, FTOCSelected does not name a valid entry,
                // so no edits may be written back through it.
                if (FLoading) return;
                // The order is essential: DoBeforeChange writes the fields to the entry still in
                // FTOCSelected, and DoAfterChange then fills them from the new one. Assigning
                // first would give the new entry the title and file of the old one.
                DoBeforeChange();
                FTOCSelected = ACurrent;
                // LoadTOCTree disables the pages until an entry is chosen.
                PageControlMain->setEnabled(true);
                DoAfterChange();
            });
    connect(TreeViewTOC, &QTreeWidget::itemExpanded, this,
            [](QTreeWidgetItem* AItem) { AItem->setData(0, cImageRole, 1); });
    connect(TreeViewTOC, &QTreeWidget::itemCollapsed, this,
            [](QTreeWidgetItem* AItem) { AItem->setData(0, cImageRole, 2); });
    connect(PageControlMain, &QTabWidget::currentChanged, this, [this](int) {
        // Leaving the preview shows the entry's page afresh.
        NavigateBrowser();
    });
    CreateTOCActions();
}

void TFormHelpProject::CreateTOCActions() {
    // The structure commands on the bar of their own row; the commands of
    // the whole contents in the "Bearbeiten" menu.
    MainWindow->insertToolBarBreak(BarTOC);
    // The helper captures this variable by reference, so assigning it the menu further down sends
    // the later actions there. Both bar and menu take actions through QWidget::addAction.
    QWidget* target = BarTOC;
    auto action = [this, &target](QAction*& AAction, const char* AName, const char* ACaption,
                                  void (TFormHelpProject::*AExecute)()) {
        AAction = new QAction(Tr(ACaption), this);
        AAction->setObjectName(QLatin1String(AName));
        connect(AAction, &QAction::triggered, this, [this, AExecute] { (this->*AExecute)(); });
        target->addAction(AAction);
    };
    action(ActionTOCNew, "ActionTOCNew", "Neu", &TFormHelpProject::TOCNew);
    action(ActionTOCNewChild, "ActionTOCNewChild", "Neuer Untereintrag",
           &TFormHelpProject::TOCNewChild);
    action(ActionTOCDelete, "ActionTOCDelete", "Loeschen", &TFormHelpProject::TOCDelete);
    action(ActionTOCUp, "ActionTOCUp", "Nach oben", &TFormHelpProject::TOCMoveUp);
    action(ActionTOCDown, "ActionTOCDown", "Nach unten", &TFormHelpProject::TOCMoveDown);
    action(ActionTOCLeft, "ActionTOCLeft", "Nach links", &TFormHelpProject::TOCMoveLeft);
    action(ActionTOCRight, "ActionTOCRight", "Nach rechts", &TFormHelpProject::TOCMoveRight);
    action(ActionTOCExpandAll, "ActionTOCExpandAll", "Alles ausklappen",
           &TFormHelpProject::TOCExpandAll);
    action(ActionTOCCollapseAll, "ActionTOCCollapseAll", "Alles zusammenklappen",
           &TFormHelpProject::TOCCollapseAll);
    MenuEdit->addSeparator();
    target = MenuEdit;
    action(ActionTOCFindMissing, "ActionTOCFindMissing", "Fehlende Datei suchen",
           &TFormHelpProject::TOCFindMissing);
    action(ActionResetProject, "ActionResetProject", "Aenderungen rueckgaengig",
           &TFormHelpProject::ActionResetProjectExecute);
    action(ActionCtrlRecreateTOC, "ActionCtrlRecreateTOC", "TOC neu erstellen",
           &TFormHelpProject::ActionCtrlRecreateTOCExecute);

    // "Im TOC suchen" on the bar of the dialog-element trees.
    MenuCtrlInTOC = new QMenu(this);
    MenuCtrlInTOC->setObjectName(QStringLiteral("MenuCtrlInTOC"));
    ActionCtrlInTOC = new QAction(Tr("Im TOC suchen"), this);
    ActionCtrlInTOC->setObjectName(QStringLiteral("ActionCtrlInTOC"));
    ActionCtrlInTOC->setMenu(MenuCtrlInTOC);
    // The entries depend on the selection in the other trees, so they are collected each time the
    // menu is about to open.
    connect(MenuCtrlInTOC, &QMenu::aboutToShow, this, [this] { RefreshCtrlInTOCMenu(); });
    connect(ActionCtrlInTOC, &QAction::triggered, this,
            [this] { MenuCtrlInTOC->popup(QCursor::pos()); });
    BarCtrl->addAction(ActionCtrlInTOC);
    // The arrow part of the button opens the menu by itself; a click on the main part triggers the
    // action, which opens the same menu at the mouse pointer.
    if (auto* tool = qobject_cast<QToolButton*>(BarCtrl->widgetForAction(ActionCtrlInTOC)))
        tool->setPopupMode(QToolButton::MenuButtonPopup);
    // Called last, because it sets the state of actions that must all exist by then.
    RefreshTOCActions();
}

bool TFormHelpProject::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (AWatched == HTMLSource &&
        (AEvent->type() == QEvent::ShortcutOverride || AEvent->type() == QEvent::KeyPress)) {
        // Accepting ShortcutOverride makes Qt deliver the key to the editor as a KeyPress instead
        // of firing the window's shortcut. Both events are consumed, but only the KeyPress saves,
        // so one keystroke writes the file once.
        auto* key = static_cast<QKeyEvent*>(AEvent);
        if (key->matches(QKeySequence::Save)) {
            AEvent->accept();
            if (AEvent->type() == QEvent::KeyPress) SaveHTMLSource();
            return true;
        }
    }
    return TFormMinMax::eventFilter(AWatched, AEvent);
}

// ---- Topic lists and the search string ----

THelpTopic* TFormHelpProject::GetActTopic() const {
    // Callers have to expect null, which stands for no selected entry or an entry without a topic.
    return THelpProject::TopicOfItem(FTOCSelected);
}

QTreeWidgetItem* TFormHelpProject::TOCItemOfLine(const TStringList& AList, int32_t Index) {
    // Reverses AsObject. The pointer is only as good as the list, so an item has to leave the
    // lists through DelTOCNode before it is deleted.
    return reinterpret_cast<QTreeWidgetItem*>(AList.Objects(Index));
}

void TFormHelpProject::ClearTopicList() {
    // The lists are created by the first AddTOCNode, so they may not exist yet.
    if (FTopicListFN) FTopicListFN->Clear();
    if (FTopicListRelFN) FTopicListRelFN->Clear();
}

void TFormHelpProject::BuildTopicList() {
    ClearTopicList();
    for (QTreeWidgetItem* item : AllItems(TreeViewTOC))
        AddTOCNode(item);
}

void TFormHelpProject::AddTOCNode(QTreeWidgetItem* ANode) {
    BeginSection(QStringLiteral("TFormHelpProject.AddTOCNode"));
    if (!FTopicListFN) FTopicListFN = std::make_unique<TStringList>();
    if (!FTopicListRelFN) FTopicListRelFN = std::make_unique<TStringList>();
    const THelpTopic* topic = THelpProject::TopicOfItem(ANode);
    // Both lists get a line for each entry, with an empty name if it has no topic. That keeps them
    // parallel: the same index names the same entry in both, and DelTOCNode and CtrlInTOCEntries
    // depend on it.
    FTopicListRelFN->AddObject(topic ? topic->GetRelFN() : QString(), AsObject(ANode));
    FTopicListFN->AddObject(topic ? topic->GetFN() : QString(), AsObject(ANode));
    EndSection(QStringLiteral("TFormHelpProject.AddTOCNode"));
}

void TFormHelpProject::DelTOCNode(QTreeWidgetItem* ANode) {
    BeginSection(QStringLiteral("TFormHelpProject.DelTOCNode"));
    if (FTopicListFN && FTopicListRelFN) {
        // Searched by item and not by name, because several entries may show the same page. The
        // index found in one list is valid for the other.
        const int at = FTopicListFN->IndexOfObject(AsObject(ANode));
        if (at >= 0) {
            FTopicListFN->Delete(at);
            FTopicListRelFN->Delete(at);
        }
    }
    EndSection(QStringLiteral("TFormHelpProject.DelTOCNode"));
}

void TFormHelpProject::ChangeTOCNode(QTreeWidgetItem* ANode) {
    BeginSection(QStringLiteral("TFormHelpProject.ChangeTOCNode"));
    if (FTopicListFN && FTopicListRelFN) {
        // Rewrites the names in place after a change of the topic's file; the line keeps its index
        // and its item. An entry without a topic keeps its old line.
        const int at = FTopicListFN->IndexOfObject(AsObject(ANode));
        const THelpTopic* topic = THelpProject::TopicOfItem(ANode);
        if (at >= 0 && topic) {
            FTopicListFN->Put(at, topic->GetFN());
            FTopicListRelFN->Put(at, topic->GetRelFN());
        }
    }
    EndSection(QStringLiteral("TFormHelpProject.ChangeTOCNode"));
}

void TFormHelpProject::RefreshTOCStr() {
    // Both fields are derived from the tree and must be renewed whenever entries come, go or
    // change their file. Each entry adds a space and its path to the string, so one without a page
    // adds only the space; the set used by FileIsInTOC leaves such entries out.
    FTOCStr.clear();
    FTOCPaths.clear();
    for (QTreeWidgetItem* item : AllItems(TreeViewTOC)) {
        const THelpTopic* topic = THelpProject::TopicOfItem(item);
        const QString path = topic ? topic->GetFNPath() : QString();
        FTOCStr += u' ' + path;
        if (!path.isEmpty()) FTOCPaths.insert(ComparablePath(path));
    }
}

bool TFormHelpProject::FileIsInTOC(const QString& AFileName) const {
    // An empty name is ruled out first, since ComparablePath would turn it into the source folder
    // itself.
    return !AFileName.isEmpty() && FTOCPaths.contains(ComparablePath(AFileName));
}

// ---- Selecting an entry ----

void TFormHelpProject::DoBeforeChange() {
    BeginSection(QStringLiteral("TFormHelpProject.DoBeforeChange"));
    // Writes the editor fields back to the entry that is about to be left. FTOCSelected must still
    // name it, because SaveHTMLSource also finds its file through the selected topic.
    if (THelpTopic* topic = GetActTopic()) {
        FTOCSelected->setText(0, EditTPCaption->text());
        topic->SetTitle(EditTPCaption->text());
        topic->SetRelFN(EditTPFileName->text());
        // Has to follow SetRelFN, as it copies the names out of the topic.
        ChangeTOCNode(FTOCSelected);
        if (FHTMLChanged &&
            Confirm(Tr("Sie haben die Datei veraendert aber nicht gespeichert!") + u'\r' +
                    Tr("Moechten Sie die Aenderungen jetzt speichern?")))
            SaveHTMLSource();
    }
    // Cleared after a No as well; otherwise the question would come up again for the next entry,
    // whose text is not the edited one.
    FHTMLChanged = false;
    ActionHTMLSave->setEnabled(false);
    EndSection(QStringLiteral("TFormHelpProject.DoBeforeChange"));
}

void TFormHelpProject::NavigateBrowser() {
    const THelpTopic* topic = GetActTopic();
    // An entry without a file shows NoContent.htm from the source folder. An entry whose file is
    // missing does not fall back to it; the preview is emptied instead.
    const QString file = topic && !topic->GetRelFN().isEmpty()
                             ? topic->GetFNPath()
                             : HelpFunc::HlpInfoClass().HlpSourceDir(-1) +
                                   QStringLiteral("NoContent.htm");
    if (QFileInfo::exists(file))
        WebBrowser->setSource(QUrl::fromLocalFile(file));
    else
        WebBrowser->clear();
}

void TFormHelpProject::DoAfterChange() {
    BeginSection(QStringLiteral("TFormHelpProject.DoAfterChange"));
    THelpTopic* topic = GetActTopic();
    TabSheetProperties->setEnabled(topic != nullptr);
    // Stays set until the end, so that the change signals of the fields filled here are not taken
    // for user input and written back to the topic.
    FTopicLoading = true;
    if (topic) {
        EditTPCaption->setText(topic->Title());
        EditTPFileName->setText(topic->GetRelFN());
        topic->CalculateIsExternal();
        // The name is read a second time so that the field shows what the topic holds after
        // CalculateIsExternal.
        EditTPFileName->setText(topic->GetRelFN());
        CheckBoxInclude->setChecked(!topic->IsExternal());
        // Called directly, because setText sends no textChanged when the text stays the same, as
        // with two neighbouring entries for one page.
        RefreshListBoxCWControls();
        FHTMLChanged = false;
        RefreshEditColors();
    } else {
        EditTPCaption->clear();
        EditTPFileName->clear();
        ListBoxCWControls->clear();
    }
    NavigateBrowser();
    QPalette palette = HTMLSource->palette();
    // A missing page may have left the text red, so the normal colour is put back before the file
    // is tried.
    palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
    if (topic && !topic->GetRelFN().isEmpty()) {
        QFile file(topic->GetFNPath());
        if (file.open(QIODevice::ReadOnly)) {
            // Read as UTF-8, the encoding in which SaveHTMLSource writes the page.
            HTMLSource->setPlainText(QString::fromUtf8(file.readAll()));
            HTMLSource->setReadOnly(false);
        } else {
            HTMLSource->setPlainText(FQCaptions::rsDateiNichtGefunden(topic->GetRelFN()));
            // The editor now shows a message and not the page. Read-only keeps SaveHTMLSource from
            // writing that message to the file.
            HTMLSource->setReadOnly(true);
            palette.setColor(QPalette::Text, Qt::red);
        }
    } else {
        HTMLSource->clear();
        HTMLSource->setReadOnly(true);
    }
    HTMLSource->setPalette(palette);
    FHTMLChanged = false;
    ActionHTMLSave->setEnabled(false);
    RefreshTOCActions();
    FTopicLoading = false;
    EndSection(QStringLiteral("TFormHelpProject.DoAfterChange"));
}

void TFormHelpProject::RefreshEditColors() {
    const THelpTopic* topic = GetActTopic();
    // Starts from the style's own palette and not from the current one, so the red and white of a
    // missing file do not carry over to the next entry.
    QPalette palette = EditTPFileName->style()->standardPalette();
    // Only a name without an existing file is marked. An empty name is a normal state and gets the
    // grey look of a field that can't be typed in.
    if (topic && !topic->GetRelFN().isEmpty() && !QFileInfo::exists(topic->GetFNPath())) {
        palette.setColor(QPalette::Base, Qt::red);
        palette.setColor(QPalette::Text, Qt::white);
    } else {
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
    }
    EditTPFileName->setPalette(palette);
}

void TFormHelpProject::RefreshListBoxCWControls() {
    ListBoxCWControls->clear();
    const THelpTopic* topic = GetActTopic();
    if (!topic || !FHlpProj || topic->GetRelFN().isEmpty()) return;
    TStringList controls;
    FHlpProj->CtrlsOfFN(controls, topic->GetFNPath(), false);
    for (int i = 0; i < controls.Count(); ++i) {
        auto* item = new QListWidgetItem(controls[i], ListBoxCWControls);
        // The line carries its control as data; the remove button and the double click read it
        // from there.
        item->setData(Qt::UserRole, QVariant::fromValue(THelpProject::CtrlOfLine(controls, i)));
    }
}

void TFormHelpProject::FocusEditTPCaption() {
    // The field is disabled together with its page, which is the case while no topic is selected.
    if (!EditTPCaption->isEnabled()) return;
    // Both pages are brought to the front before setFocus, since a field on a hidden page can't
    // take the keyboard focus.
    cxPageControlCat->setCurrentIndex(3);
    PageControlMain->setCurrentIndex(0);
    EditTPCaption->selectAll();
    EditTPCaption->setFocus();
}

void TFormHelpProject::TOCEditsChanged() {
    // While an entry is being loaded nothing is written back, but the colours and the list of
    // controls below still follow the new text.
    if (!FTopicLoading) {
        if (THelpTopic* topic = GetActTopic()) {
            FTOCSelected->setText(0, EditTPCaption->text());
            ChangeTOCNode(FTOCSelected);
            topic->SetTitle(EditTPCaption->text());
            topic->SetRelFN(EditTPFileName->text());
            // Runs after SetRelFN so that the lists take over the new file name; RefreshTOCStr
            // then does the same for the path set.
            ChangeTOCNode(FTOCSelected);
            RefreshTOCStr();
        }
    }
    RefreshEditColors();
    RefreshListBoxCWControls();
}

void TFormHelpProject::SaveHTMLSource() {
    const THelpTopic* topic = GetActTopic();
    // A read-only editor holds a message or nothing, never the content of the page.
    if (!topic || topic->GetRelFN().isEmpty() || HTMLSource->isReadOnly()) return;
    QFile file(topic->GetFNPath());
    // Opening already empties the file. If it fails, the change flag and the save action stay set,
    // so the text still counts as unsaved.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.write(HTMLSource->toPlainText().toUtf8());
    // QFile buffers its output, so an error such as a full disk may show only here; the text then
    // remains marked as changed.
    if (!file.flush()) return;
    FHTMLChanged = false;
    ActionHTMLSave->setEnabled(false);
}

// ---- The entry's page ----

void TFormHelpProject::ButtonSearchFileClick() {
    THelpTopic* topic = GetActTopic();
    if (!topic || !FHlpProj) return;
    TFormSelectHelpFile form(this);
    form.SetProjectName(FHlpProj->ProjectName());
    form.SetItemName(QStringLiteral("TOC"));
    form.SetFileName(topic->GetFNPath());
    const int result = ExecModal(form);
    // The dialog has three outcomes: Ok takes the chosen file, No removes file and title from the
    // entry, and anything else leaves both as they were.
    if (result == mrOk) {
        const QString chosen = form.GetFileName();
        topic->SetFNPath(chosen);
        EditTPFileName->setText(topic->GetRelFN());
        const QString title = EditTPCaption->text();
        // Only an empty title or the default one of a new entry is replaced by the title taken
        // from the page; a title typed by the user stays.
        if (title.isEmpty() || title == HelpFunc::rsNeuerEintrag())
            EditTPCaption->setText(HelpFunc::HlpInfoClass().HTMLBanner(chosen, true));
    } else if (result == mrNo) {
        topic->SetFNPath(QString());
        EditTPFileName->clear();
        EditTPCaption->clear();
    }
    // Needed although the field's change signal updates the lists too, because that signal does
    // not come when the field already showed the same name.
    ChangeTOCNode(FTOCSelected);
}

void TFormHelpProject::ButtonNoFileClick() {
    // Clearing the field is enough: its change signal leads to TOCEditsChanged, which empties the
    // topic's file name. The file on disk is not touched.
    EditTPFileName->clear();
}

void TFormHelpProject::ButtonNewFileClick() {
    THelpTopic* topic = GetActTopic();
    const QString title = EditTPCaption->text();
    // The page is created from the title, so an entry without one can't get a new file.
    if (!topic || !FHlpProj || title.isEmpty()) return;
    const THlpInfos& infos = HelpFunc::HlpInfoClass();
    QString folder = infos.RelToSourceDir(infos.HlpSourceDir(-1) + FHlpProj->ProjectName(), false);
    folder = infos.HlpSourceDir(-1) + folder + u'/';
    QString file;
    try {
        file = HelpFunc::CreateTopicFile(title, folder);
    } catch (const std::exception&) {
        // Nothing has been changed at this point, so after a failure the entry keeps its previous
        // file.
        return;
    }
    // Setting the field also stores the name in the topic, through TOCEditsChanged.
    EditTPFileName->setText(infos.RelToSourceDir(file, true));
    if (CheckBoxInclude->isChecked()) FHlpProj->AddFile(file, true);
    ChangeTOCNode(FTOCSelected);
}

void TFormHelpProject::ButtonEditFileClick() {
    if (const THelpTopic* topic = GetActTopic()) THelpProject::EditHTML(topic->GetFNPath());
}

void TFormHelpProject::ButtonStartPageClick() {
    if (!FHlpProj) return;
    TFormSelectHelpFile form(this);
    form.SetProjectName(FHlpProj->ProjectName());
    form.SetItemName(QStringLiteral("TOC"));
    if (const THelpTopic* topic = GetActTopic()) form.SetFileName(topic->GetFNPath());
    const int result = ExecModal(form);
    if (result == mrOk) {
        EditFQPStart->setText(HelpFunc::HlpInfoClass().RelToSourceDir(form.GetFileName(), true));
        // Unlike the entry's file field, this one has no change handler, so the project has to be
        // told explicitly.
        FHlpProj->SetDefaultTopic(EditFQPStart->text());
    } else if (result == mrNo) {
        ButtonStartPageNoFileClick();
    }
}

void TFormHelpProject::ButtonStartPageNoFileClick() {
    EditFQPStart->clear();
    if (FHlpProj) FHlpProj->SetDefaultTopic(QString());
}

// ---- Structure ----

void TFormHelpProject::TOCStructureChanged() {
    // To be called after each change to the shape of the tree. The topic lists need no rebuild
    // after a move, as their lines belong to items and not to positions; new and deleted entries
    // are handled by AddTOCNode and DelTOCNode.
    RefreshTOCStr();
    RefreshTOCActions();
}

void TFormHelpProject::RefreshTOCActions() {
    // Nothing to set before CreateTOCActions has run; ActionTOCNew is the first action it creates.
    if (!ActionTOCNew) return;
    QTreeWidgetItem* item = FTOCSelected;
    bool right = false;
    if (item) {
        const int level = Level(item);
        // The same search as in TOCMoveRight: entries of equal level are passed over, a deeper one
        // allows the move, a higher one ends the search. With levels 1, 1, 2 the first entry can
        // move right; with 1, 0 it can't.
        for (QTreeWidgetItem* next = NextInDisplay(item); next; next = NextInDisplay(next)) {
            const int nextLevel = Level(next);
            if (nextLevel > level) {
                right = true;
                break;
            }
            if (nextLevel < level) break;
        }
    }
    ActionTOCLeft->setEnabled(item != nullptr);
    ActionTOCRight->setEnabled(right);
    ActionTOCUp->setEnabled(item && PrevSibling(item));
    ActionTOCDown->setEnabled(item && NextSibling(item));
    // Mirrors TOCNew: without a selection a top-level entry is added, but beside a selected
    // top-level entry none is.
    ActionTOCNew->setEnabled(!item || item->parent());
    ActionTOCNewChild->setEnabled(true);
    ActionTOCDelete->setEnabled(item != nullptr);
}

void TFormHelpProject::TOCMoveUp() {
    QTreeWidgetItem* item = FTOCSelected;
    if (!item || !PrevSibling(item)) return;
    MoveTOCNode(item, PrevSibling(item), 1);
}

void TFormHelpProject::TOCMoveDown() {
    QTreeWidgetItem* item = FTOCSelected;
    QTreeWidgetItem* next = item ? NextSibling(item) : nullptr;
    if (!next) return;
    // Moving down means going before the entry after the next one: in A, B, C entry A is placed
    // before C, which gives B, A, C. If the next entry is the last, there is nothing to go before
    // and the entry is appended instead.
    if (QTreeWidgetItem* after = NextSibling(next))
        MoveTOCNode(item, after, 1);
    else {
        // Must be read before Detach, after which the item has no parent. The row count in the
        // call below is taken after it, so it is exactly the end of the list.
        QTreeWidgetItem* parent = item->parent();
        const bool expanded = Detach(item);
        Attach(TreeViewTOC, item, parent,
               parent ? parent->childCount() : TreeViewTOC->topLevelItemCount(), expanded);
        TreeViewTOC->setCurrentItem(item);
        TOCStructureChanged();
    }
}

void TFormHelpProject::TOCMoveLeft() {
    QTreeWidgetItem* item = FTOCSelected;
    if (!item || !item->parent()) return;
    // The entry becomes the sibling directly before its former parent: P with child X turns into X
    // followed by P.
    MoveTOCNode(item, item->parent(), 1);
}

void TFormHelpProject::TOCMoveRight() {
    QTreeWidgetItem* item = FTOCSelected;
    if (!item) return;
    const int level = Level(item);
    QTreeWidgetItem* next = NextInDisplay(item);
    while (next && Level(next) == level)
        next = NextInDisplay(next);
    // The entry goes before the first deeper one that follows, and so under that one's parent.
    // With A followed by B and its child B1, moving A right makes A the first child of B.
    if (next && Level(next) > level) MoveTOCNode(item, next, 1);
}

void TFormHelpProject::MoveTOCNode(QTreeWidgetItem* ANode, QTreeWidgetItem* ATarget,
                                   int32_t AMode) {
    // Mode 0 places the entry behind the target, 1 before it and 2 as its last child. A target
    // inside the moved subtree is refused, since Detach would take it out of the tree along with
    // the entry.
    if (!ANode || !ATarget || IsInSubtree(ATarget, ANode)) return;
    QTreeWidgetItem* parent = nullptr;
    QTreeWidgetItem* before = nullptr;
    switch (AMode) {
    case 0: {
        // Behind the target: before the node that follows it (the entry's own
        // subtree left out), or last of the target's parent when that node
        // lies higher up or there is none.
        const QList<QTreeWidgetItem*> items = AllItems(TreeViewTOC);
        QTreeWidgetItem* next = nullptr;
        for (qsizetype i = items.indexOf(ATarget) + 1; i < items.size() && !next; ++i)
            if (!IsInSubtree(items[i], ANode)) next = items[i];
        // A following node on a deeper level is the target's first child, so the entry then goes
        // in before it, as first child of the target. Only a shallower node or the end of the tree
        // leads to appending at the target's own level.
        if (!next || Level(next) < Level(ATarget)) {
            parent = ATarget->parent();
            const bool expanded = Detach(ANode);
            Attach(TreeViewTOC, ANode, parent,
                   parent ? parent->childCount() : TreeViewTOC->topLevelItemCount(), expanded);
            break;
        }
        before = next;
        [[fallthrough]];
    }
    case 1: {
        QTreeWidgetItem* target = before ? before : ATarget;
        if (target == ANode) return;
        const bool expanded = Detach(ANode);
        // The row is asked for after Detach, because removing an earlier sibling shifts the
        // target. In N, B, T the target T moves from row 2 to row 1, and inserting at 1 gives B,
        // N, T.
        Attach(TreeViewTOC, ANode, target->parent(), RowOf(target), expanded);
        break;
    }
    case 2: {
        const bool expanded = Detach(ANode);
        Attach(TreeViewTOC, ANode, ATarget, ATarget->childCount(), expanded);
        break;
    }
    default:
        // An unknown mode leaves the tree untouched.
        return;
    }
    // Detach may have let the view select a neighbour; this returns to the moved entry and loads
    // its data into the fields again.
    TreeViewTOC->setCurrentItem(ANode);
    TOCStructureChanged();
}

void TFormHelpProject::DropTOCNode(QTreeWidgetItem* ATarget, bool AUpperHalf) {
    QTreeWidgetItem* node = FTOCSelected;
    // Tested before the dialog opens, so that nobody is asked about a move MoveTOCNode would
    // refuse.
    if (!node || !ATarget || IsInSubtree(ATarget, node)) return;
    TFormTreeDD form(this);
    form.setWindowTitle(Tr("Eintrag verschieben"));
    // The choice in the dialog is passed on as the mode of MoveTOCNode, so the order of its items
    // must match the numbers there. The upper half of the row suggests 1 (before), the lower half
    // 0 (behind); the user can still choose otherwise.
    form.SetItemIndex(AUpperHalf ? 1 : 0);
    if (ExecModal(form) != mrOk) return;
    MoveTOCNode(node, ATarget, form.ItemIndex());
}

QTreeWidgetItem* TFormHelpProject::AddTOCEntry(QTreeWidgetItem* AParent) {
    auto* topic = new THelpTopic(FHlpProj.data());
    topic->SetHlpProj(FHlpProj.data());
    topic->SetTitle(HelpFunc::rsNeuerEintrag());
    auto* item = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(TreeViewTOC);
    item->setText(0, topic->Title());
    // Topic and list lines must be in place before the item becomes current, since the selection
    // handler loads the fields from the topic.
    THelpProject::SetTopicOfItem(item, topic);
    if (AParent) {
        AParent->setExpanded(true);
        // Set by hand as well, because a parent that is already expanded sends no itemExpanded
        // signal.
        AParent->setData(0, cImageRole, 1);
    }
    AddTOCNode(item);
    TreeViewTOC->setCurrentItem(item);
    TOCStructureChanged();
    // Selects the whole default title, so typing replaces it at once.
    FocusEditTPCaption();
    return item;
}

void TFormHelpProject::TOCNew() {
    QTreeWidgetItem* item = FTOCSelected;
    // Repeats the rule of the action's enabled state, because Ctrl+N in the tree calls this method
    // directly.
    if (item && !item->parent()) return;
    AddTOCEntry(item ? item->parent() : nullptr);
}

void TFormHelpProject::TOCNewChild() {
    // Without a selected entry the parent is null and the new entry goes to the top level.
    AddTOCEntry(FTOCSelected);
}

void TFormHelpProject::TOCDelete() {
    QTreeWidgetItem* item = FTOCSelected;
    if (!item) return;
    QString question = Tr("Moechten Sie den Eintrag wirklich loeschen?");
    if (item->childCount() > 0)
        question += QStringLiteral("\r\r") +
                    Tr("Dieser Eintrag enthaelt Untereintraege. Diese werden auch geloescht!");
    if (!Confirm(question)) return;
    // A source edit of the entry is offered for saving before it goes.
    DoBeforeChange();
    QList<QTreeWidgetItem*> gone;
    // Collected beforehand, because deleting the item also deletes all its children.
    CollectItems(item, gone);
    for (QTreeWidgetItem* node : gone)
        DelTOCNode(node);
    QTreeWidgetItem* parent = item->parent();
    // The topics are gathered while the items still exist, since an item is the way to its topic,
    // and deleted only after the items.
    QList<THelpTopic*> topics;
    for (QTreeWidgetItem* node : gone)
        if (THelpTopic* topic = THelpProject::TopicOfItem(node)) topics << topic;
    // Deleting the current item can make the view select another one while the deletion is
    // running. With null here, the DoBeforeChange in that handler finds no topic and does not
    // write to the item being deleted.
    FTOCSelected = nullptr;
    delete item;
    if (FHlpProj) qDeleteAll(topics);
    if (parent && parent->childCount() == 0) parent->setData(0, cImageRole, 0);
    // If the selection handler ran during the deletion, it has already stored and loaded the new
    // entry. Otherwise that is made up for here, also when the tree is now empty and the fields
    // have to be cleared.
    if (!FTOCSelected) {
        FTOCSelected = TreeViewTOC->currentItem();
        DoAfterChange();
    }
    TOCStructureChanged();
}

void TFormHelpProject::TOCExpandAll() {
    TreeViewTOC->expandAll();
}

void TFormHelpProject::TOCCollapseAll() {
    TreeViewTOC->collapseAll();
    // The first top-level entry is opened again so that its children stay visible; an empty tree
    // has none.
    if (QTreeWidgetItem* first = TreeViewTOC->topLevelItem(0)) first->setExpanded(true);
}

void TFormHelpProject::TOCFindMissing() {
    const QList<QTreeWidgetItem*> items = AllItems(TreeViewTOC);
    if (items.isEmpty()) return;
    if (!FTOCSelected) TreeViewTOC->setCurrentItem(items.first());
    // The search starts behind the selected entry, so repeating the command goes from one missing
    // page to the next. It ends at the last entry without starting over.
    for (qsizetype i = items.indexOf(FTOCSelected) + 1; i < items.size(); ++i) {
        const THelpTopic* topic = THelpProject::TopicOfItem(items[i]);
        if (topic && !QFileInfo::exists(topic->GetFNPath())) {
            TreeViewTOC->setCurrentItem(items[i]);
            return;
        }
    }
}

void TFormHelpProject::LoadTOCTree() {
    // Keeps the selection handler quiet while the old items disappear and the new ones arrive.
    FLoading = true;
    FTOCSelected = nullptr;
    try {
        if (FHlpProj) FHlpProj->WriteToTree(TreeViewTOC);
    } catch (...) {
        // A project without table of contents starts with an empty tree.
    }
    FLoading = false;
    // The view may have a current item by now, but no entry counts as selected until the handler
    // sees a change.
    FTOCSelected = nullptr;
    // The lists name the items of the tree just replaced.
    BuildTopicList();
    for (QTreeWidgetItem* item : AllItems(TreeViewTOC))
        item->setData(0, cImageRole, item->isExpanded() ? 1 : 2);
    // There is no entry to edit yet; the selection handler enables the pages again.
    PageControlMain->setEnabled(false);
    TOCStructureChanged();
}

void TFormHelpProject::ActionResetProjectExecute() {
    if (!Confirm(Tr("Moechten Sie die Aenderungen am Projekt (ausser die Zuordnungen der "
                    "Dialogelemente) rueckgaengig machen?\rAlle Aenderungen seit dem letzten "
                    "Speichern gehen dabei verloren!")))
        return;
    LoadTOCTree();
}

void TFormHelpProject::ActionCtrlRecreateTOCExecute() {
    if (!FHlpProj ||
        !Confirm(Tr("Moechten Sie den TOC neu erstellen?\rAlle manuellen Aenderungen gehen "
                    "dabei verloren!")))
        return;
    // The 6 equals the number of ProgressStep calls below and has to change along with them.
    ProgressBegin(Tr("Der TOC wird neu erstellt..."), 6);
    try {
        FHlpProj->BuildHHC(false);
        ProgressStep();
        FHlpProj->SaveToFile();
        ProgressStep();
        LoadTOCTree();
        ProgressStep();
        ProgressStep();
        RefreshTrees(dcTOC);
        ProgressStep();
        BuildTopicList();
        ProgressStep();
    } catch (...) {
        // Closes the progress display before the error is passed on, so that it does not stay
        // open.
        ProgressEnd();
        throw;
    }
    ProgressEnd();
}

void TFormHelpProject::TOCKeyPress(QKeyEvent* AEvent, bool& AHandled) {
    // Keys of the number pad carry an extra modifier; without removing it, Delete there would fail
    // the test for no modifier.
    const Qt::KeyboardModifiers mods = AEvent->modifiers() & ~Qt::KeypadModifier;
    AHandled = true;
    if (AEvent->key() == Qt::Key_Delete && mods == Qt::NoModifier)
        TOCDelete();
    else if (AEvent->key() == Qt::Key_N && mods == Qt::ControlModifier)
        TOCNew();
    else if (AEvent->key() == Qt::Key_Plus && (mods & Qt::ControlModifier))
        TOCExpandAll();
    else if (AEvent->key() == Qt::Key_Minus && (mods & Qt::ControlModifier))
        TOCCollapseAll();
    else if (AEvent->key() == Qt::Key_F2 && mods == Qt::NoModifier && FTOCSelected)
        FocusEditTPCaption();
    else
        AHandled = false;
}

// ---- From the other trees into the table of contents ----

QList<TFormHelpProject::TTOCJump> TFormHelpProject::CtrlInTOCEntries() const {
    QList<TTOCJump> entries;
    QTreeView* tree = GetActTree();
    if (!tree || !FTopicListFN || !FTopicListRelFN) return entries;
    THelpTreeModel* model = ModelOf(tree);
    QModelIndexList nodes = tree->selectionModel()->selectedRows();
    // Without selected rows the current node stands in; column 0 matches what selectedRows
    // returns.
    if (nodes.isEmpty() && tree->currentIndex().isValid())
        nodes << tree->currentIndex().siblingAtColumn(0);
    for (const QModelIndex& node : nodes) {
        const TCtrlData* d = model->Data(node);
        if (!d || d->FileName.isEmpty()) continue;
        const QString relative = d->SubDir + u'\\' + d->FileName;
        bool first = true;
        for (int i = 0; i < FTopicListFN->Count(); ++i) {
            // The bare file name decides whether an entry is offered at all, so pages of the same
            // name in other folders are listed too.
            if ((*FTopicListFN)[i].compare(d->FileName, Qt::CaseInsensitive) != 0) continue;
            QTreeWidgetItem* item = TOCItemOfLine(*FTopicListFN, i);
            QStringList path;
            // Climbs from the entry to the top level and prepends each title, so the text reads
            // from the outside in, for example "Intro -> Start".
            for (const QTreeWidgetItem* p = item; p; p = p->parent())
                path.prepend(p->text(0));
            QString text = path.join(QStringLiteral(" -> "));
            // Parentheses mark an entry whose page has the same name but another folder. For the
            // node Main\Start.htm, an entry with main\start.htm appears plainly and one with
            // Other\Start.htm in parentheses.
            if ((*FTopicListRelFN)[i].compare(relative, Qt::CaseInsensitive) != 0)
                text = u'(' + text + u')';
            // The flag is set on the first hit of each node, which lets the menu separate the
            // groups of several selected nodes.
            entries << TTOCJump{text, item, first};
            first = false;
        }
    }
    return entries;
}

void TFormHelpProject::RefreshCtrlInTOCMenu() {
    MenuCtrlInTOC->clear();
    for (const TTOCJump& entry : CtrlInTOCEntries()) {
        // The first group gets no separator, as the menu is still empty then.
        if (entry.NewGroup && !MenuCtrlInTOC->isEmpty()) MenuCtrlInTOC->addSeparator();
        QTreeWidgetItem* item = entry.Item;
        MenuCtrlInTOC->addAction(entry.Text, this, [this, item] { CtrlInTOCClick(item); });
    }
}

void TFormHelpProject::CtrlInTOCClick(QTreeWidgetItem* AItem) {
    BeginSection(QStringLiteral("TFormHelpProject.CtrlInTOCClick"));
    // Only items that are in the tree at present are followed. Selecting one runs the usual
    // handler, so the edits of the entry left behind are stored first.
    if (AItem && AItem->treeWidget() == TreeViewTOC) {
        TreeViewTOC->setCurrentItem(AItem);
        cxPageControlCat->setCurrentIndex(3);
    }
    EndSection(QStringLiteral("TFormHelpProject.CtrlInTOCClick"));
}
