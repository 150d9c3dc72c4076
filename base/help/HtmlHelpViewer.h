// The window that shows compiled help files: the table of contents beside the
// page, pages and pictures read from the archive.
#pragma once

#include "base/help/ChmArchive.h"

#include <QTextBrowser>
#include <QWidget>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

// Reads the pages of the open archive for the browser ("chm:" addresses).
class THtmlHelpBrowser : public QTextBrowser {
    Q_OBJECT

public:
    THtmlHelpBrowser(const TChmArchive& AArchive, QWidget* AParent);

    QVariant loadResource(int Type, const QUrl& Name) override;

private:
    const TChmArchive& fArchive;
};

class THtmlHelpViewer : public QWidget {
    Q_OBJECT

public:
    explicit THtmlHelpViewer(QWidget* AParent = nullptr);
    ~THtmlHelpViewer() override;

    // Opens the file unless it is open already; false when it cannot be read.
    bool OpenFile(const QString& AFileName);
    // The contents pane and the default page (else the first entry's page).
    void ShowContents();
    // The page and error text of a file that cannot be read.
    void ShowOpenError(const QString& AFileName);
    // An object path of the archive, with an optional "#anchor".
    void ShowTopic(const QString& ATopic);
    // Shows and raises the window; while a modal window is open the viewer is
    // modal too, else it could not be used.
    void ShowWindow();

    // The page of the context id; false when the file does not map it.
    bool ShowContext(uint32_t AContextId);
    void GoBack();
    void GoForward();
    // Asked before a link of a page is followed; true keeps the page.
    std::function<bool(const QUrl&)> OnBeforeNavigate;

    const TChmArchive& Archive() const { return fArchive; }
    QString FileName() const { return fArchive.FileName(); }
    // Object path of the page shown; empty when none.
    QString CurrentTopic() const;
    QTreeWidget* ContentsTree() const { return fContents; }
    QTextBrowser* Browser() const { return fBrowser; }

    // The "chm:" address of an object path with an optional "#anchor".
    static QUrl TopicUrl(const QString& ATopic);

protected:
    // Escape closes the viewer's own window (not a pane of another window).
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void FillContents();
    void LinkClicked(const QUrl& ALink);
    void ContentsItemChanged(QTreeWidgetItem* AItem);

    TChmArchive fArchive;
    QTreeWidget* fContents = nullptr;
    THtmlHelpBrowser* fBrowser = nullptr;
};
