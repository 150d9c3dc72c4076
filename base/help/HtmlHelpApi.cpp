#include "base/help/HtmlHelpApi.h"

#include "base/forms/YRKComCtrls.h"
#include "base/help/ChmArchive.h"
#include "base/help/HtmlHelpViewer.h"
#include "base/rtl/ResourceString.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

namespace HtmlHelpApi {

namespace {

constinit const TResourceFormat<QString> rsNoHelpInstalled{
    {u"rsNoHelpInstalled", u"Fuer dieses Fenster ist keine Hilfe installiert (%s fehlt)."}};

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
        // A help that does not ship opens no empty viewer: a message says so.
        if (!QFileInfo(FileName).isFile()) {
            YRKComCtrls::YRKMessageDlg(rsNoHelpInstalled(QFileInfo(FileName).fileName()),
                                       mtInformation, {mbOK}, 0);
            return nullptr;
        }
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
