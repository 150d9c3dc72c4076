#include "base/help/HtmlHelpViewer.h"

#include "base/rtl/ResourceString.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSplitter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>

namespace {

constinit const TResourceFormat<QString> rsHelpFileNotOpened{
    {u"rsHelpFileNotOpened", u"Die Hilfedatei \"%s\" konnte nicht geöffnet werden."}};

constexpr int cTopicRole = Qt::UserRole;
const QString cScheme = QStringLiteral("chm");

void AddEntries(const std::vector<TChmContentsEntry>& AEntries, QTreeWidgetItem* AParent,
                QTreeWidget* ATree) {
    for (const TChmContentsEntry& entry : AEntries) {
        auto* item = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(ATree);
        item->setText(0, entry.Name);
        if (!entry.Local.isEmpty() && !entry.Local.contains(QStringLiteral("://")))
            item->setData(0, cTopicRole, entry.Local);
        AddEntries(entry.Children, item, ATree);
    }
}

} // namespace

THtmlHelpBrowser::THtmlHelpBrowser(const TChmArchive& AArchive, QWidget* AParent)
    : QTextBrowser(AParent), fArchive(AArchive) {
    // Links are followed by the viewer, which keeps addresses from pages
    // inside the archive or hands http and https to the desktop.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant THtmlHelpBrowser::loadResource(int Type, const QUrl& Name) {
    // Nothing outside the open archive is read for a page.
    if (Name.scheme() != cScheme) return QVariant();
    const QByteArray data = fArchive.ObjectData(Name.path(QUrl::FullyDecoded));
    if (data.isEmpty()) return QVariant();
    if (Type == QTextDocument::HtmlResource || Type == QTextDocument::StyleSheetResource)
        return DecodeChmText(data);
    return data;
}

THtmlHelpViewer::THtmlHelpViewer(QWidget* AParent) : QWidget(AParent, Qt::Window) {
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    fContents = new QTreeWidget(splitter);
    fContents->setHeaderHidden(true);
    fContents->setColumnCount(1);
    fBrowser = new THtmlHelpBrowser(fArchive, splitter);
    splitter->addWidget(fContents);
    splitter->addWidget(fBrowser);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(900, 600);
    connect(fBrowser, &QTextBrowser::anchorClicked, this, &THtmlHelpViewer::LinkClicked);
    connect(fContents, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { ContentsItemChanged(current); });
}

THtmlHelpViewer::~THtmlHelpViewer() = default;

QUrl THtmlHelpViewer::TopicUrl(const QString& ATopic) {
    const qsizetype hash = ATopic.indexOf(u'#');
    QUrl url;
    url.setScheme(cScheme);
    url.setPath(TChmArchive::ObjectPath(hash < 0 ? ATopic : ATopic.left(hash)), QUrl::DecodedMode);
    if (hash >= 0) url.setFragment(ATopic.mid(hash + 1), QUrl::DecodedMode);
    return url;
}

bool THtmlHelpViewer::OpenFile(const QString& AFileName) {
    if (fArchive.IsOpen() && fArchive.FileName() == AFileName) return true;
    fBrowser->clear();
    fBrowser->clearHistory();
    const bool opened = fArchive.Open(AFileName);
    FillContents();
    if (opened)
        setWindowTitle(fArchive.Title().isEmpty() ? QFileInfo(AFileName).fileName()
                                                  : fArchive.Title());
    return opened;
}

void THtmlHelpViewer::FillContents() {
    const QSignalBlocker block(fContents);
    fContents->clear();
    AddEntries(fArchive.Contents(), nullptr, fContents);
    fContents->expandToDepth(0);
}

void THtmlHelpViewer::ShowContents() {
    fContents->show();
    QString topic = fArchive.DefaultTopic();
    if (topic.isEmpty() && fContents->topLevelItemCount() > 0)
        topic = fContents->topLevelItem(0)->data(0, cTopicRole).toString();
    if (!topic.isEmpty()) ShowTopic(topic);
}

void THtmlHelpViewer::ShowOpenError(const QString& AFileName) {
    setWindowTitle(QFileInfo(AFileName).fileName());
    fBrowser->setHtml(
        QStringLiteral("<p>%1</p>").arg(rsHelpFileNotOpened(AFileName).toHtmlEscaped()));
}

void THtmlHelpViewer::ShowTopic(const QString& ATopic) {
    fBrowser->setSource(TopicUrl(ATopic), QTextDocument::HtmlResource);
    // The contents follow the topic shown without navigating, so that the
    // tree taking the focus (as the window is shown) keeps the topic: a tree
    // without a current entry would make its first entry current and show it.
    const QString path = TopicUrl(ATopic).path(QUrl::FullyDecoded);
    QTreeWidgetItem* match = nullptr;
    for (QTreeWidgetItemIterator it(fContents); *it && !match; ++it)
        if (TopicUrl((*it)->data(0, cTopicRole).toString()).path(QUrl::FullyDecoded) == path)
            match = *it;
    if (!match && !fContents->currentItem()) match = fContents->topLevelItem(0);
    if (match) {
        const QSignalBlocker block(fContents);
        fContents->setCurrentItem(match);
    }
}

QString THtmlHelpViewer::CurrentTopic() const {
    const QUrl source = fBrowser->source();
    return source.scheme() == cScheme ? source.path(QUrl::FullyDecoded) : QString();
}

void THtmlHelpViewer::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier && isWindow()) {
        Event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(Event);
}

void THtmlHelpViewer::ShowWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    const bool wantModal = modal && modal != this;
    if (wantModal != (windowModality() == Qt::ApplicationModal)) {
        // The modality of a shown window changes only when it is shown again.
        hide();
        setWindowModality(wantModal ? Qt::ApplicationModal : Qt::NonModal);
    }
    show();
    raise();
    activateWindow();
}

bool THtmlHelpViewer::ShowContext(uint32_t AContextId) {
    const QString topic = fArchive.TopicOfContext(AContextId);
    if (topic.isEmpty()) return false;
    ShowTopic(topic);
    return true;
}

void THtmlHelpViewer::GoBack() {
    fBrowser->backward();
}

void THtmlHelpViewer::GoForward() {
    fBrowser->forward();
}

void THtmlHelpViewer::LinkClicked(const QUrl& ALink) {
    if (OnBeforeNavigate && OnBeforeNavigate(ALink)) return;
    const QUrl target = fBrowser->source().resolved(ALink);
    if (target.scheme() == cScheme) {
        QString topic = target.path(QUrl::FullyDecoded);
        if (target.hasFragment()) topic += u'#' + target.fragment(QUrl::FullyDecoded);
        ShowTopic(topic);
    } else if (target.scheme() == u"http" || target.scheme() == u"https") {
        QDesktopServices::openUrl(target);
    }
}

void THtmlHelpViewer::ContentsItemChanged(QTreeWidgetItem* AItem) {
    if (!AItem) return;
    const QString topic = AItem->data(0, cTopicRole).toString();
    if (!topic.isEmpty()) ShowTopic(topic);
}
