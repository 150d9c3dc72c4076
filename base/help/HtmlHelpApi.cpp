#include "base/help/HtmlHelpApi.h"

#include "base/help/ChmArchive.h"
#include "base/help/HtmlHelpViewer.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>

namespace HtmlHelpApi {

namespace {

QPointer<THtmlHelpViewer>& Viewer() {
    static QPointer<THtmlHelpViewer> viewer;
    return viewer;
}

void CloseViewer() {
    delete Viewer().data();
}

// The one viewer; made on first use and gone before the application is.
THtmlHelpViewer& TheViewer() {
    QPointer<THtmlHelpViewer>& viewer = Viewer();
    if (!viewer) {
        static bool cleanupAdded = false;
        if (!cleanupAdded) {
            qAddPostRoutine(CloseViewer);
            cleanupAdded = true;
        }
        viewer = new THtmlHelpViewer(nullptr);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        // A help window is left as a box is: Escape closes it.
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), viewer);
        QObject::connect(escape, &QShortcut::activated, viewer, &QWidget::close);
    }
    return *viewer;
}

} // namespace

QWidget* HtmlHelp(const QString& FileName, uint32_t Command, uint32_t Data) {
    if (FileName.isEmpty() && Command != HH_CLOSE_ALL) return nullptr;
    switch (Command) {
    case HH_HELP_CONTEXT: {
        // Asked first, so that a request the file cannot answer makes no window.
        TChmArchive archive;
        const QString topic = archive.Open(FileName) ? archive.TopicOfContext(Data) : QString();
        if (topic.isEmpty()) return nullptr;
        THtmlHelpViewer& viewer = TheViewer();
        viewer.OpenFile(FileName);
        viewer.ShowTopic(topic);
        viewer.ShowWindow();
        return &viewer;
    }
    case HH_DISPLAY_TOC: {
        THtmlHelpViewer& viewer = TheViewer();
        if (viewer.OpenFile(FileName))
            viewer.ShowContents();
        else
            viewer.ShowOpenError(FileName);
        viewer.ShowWindow();
        return &viewer;
    }
    case HH_CLOSE_ALL:
        CloseViewer();
        return nullptr;
    default:
        return nullptr;
    }
}

QWidget* ViewerWindow() {
    return Viewer().data();
}

} // namespace HtmlHelpApi
