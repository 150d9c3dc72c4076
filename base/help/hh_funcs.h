// The help kit: routes the application's help requests (F1 and What's-This)
// to one help object with the help context of the control asked about, and
// reaches the help viewer for it.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

class QWidget;

// While it lives it filters the application's events: F1 on a control and a
// What's-This request arrive at HelpContext with WantDefaultHelpFile false
// and WantFormHandler true. It closes the viewer when it goes.
class THookHelpSystem : public QObject {
    Q_OBJECT

public:
    explicit THookHelpSystem(const QString& ADefaultHelpFile, QObject* AParent = nullptr);
    ~THookHelpSystem() override;

    QString DefaultHelpFile() const { return FDefaultHelpFile; }

    // Opens help at a context id; returns 1 when the viewer was called.
    virtual int32_t HelpContext(uint32_t AContextId, bool WantDefaultHelpFile,
                                bool WantFormHandler);

    // The help context of the control: the HelpContext property of the control
    // or of its nearest parent that has a nonzero one; 0 when none has.
    static int32_t WidgetHelpContext(const QWidget* AWidget);

protected:
    // The viewer's entry point (HtmlHelpApi::HtmlHelp); returns its window.
    virtual QWidget* HtmlHelp(const QString& AFileName, uint32_t ACommand, uint32_t AData);

    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    QString FDefaultHelpFile;
};
