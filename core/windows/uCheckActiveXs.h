// Start-up check of the two controls the programs cannot do without:
// the result browser and the help viewer. A control that cannot be created
// is reported once, before any client reaches the server.
#pragma once

#include "base/rtl/Exceptions.h"

#include <QWidget>

#include <functional>

class QTextBrowser;
class THtmlHelpViewer;

// A control of the check could not be created; the message names it.
class ECheckActiveXs : public Exception {
public:
    using Exception::Exception;
};

// Holds a result browser, made and freed again by the check.
class TfCheckIE4 : public QWidget {
    Q_OBJECT

public:
    explicit TfCheckIE4(QWidget* AOwner = nullptr);

    QTextBrowser* WebBrowser1 = nullptr;
};

// Holds the help viewer, made and freed again by the check.
class TfCheckKeyHelp : public QWidget {
    Q_OBJECT

public:
    explicit TfCheckKeyHelp(QWidget* AOwner = nullptr);

    THtmlHelpViewer* KeyHelp1 = nullptr;
};

namespace uCheckActiveXs {

// Makes one check window; an Exception it raises means the control cannot
// be created. Replaceable for tests; the default makes the window above.
using TCheckWindowFactory = std::function<QWidget*()>;
TCheckWindowFactory& CheckIE4Factory();
TCheckWindowFactory& CheckKeyHelpFactory();

// Makes and frees both windows. When one cannot be made, hides the start
// form, shows what is missing in a message box and raises ECheckActiveXs;
// a failure that is not an Exception passes through without a message.
void CheckActiveXs();

} // namespace uCheckActiveXs
