// The status window with header, title, text and footer pictures and a close
// button, shown over the program's main window while it works.
#pragma once

#include "base/forms/fStartFluvon.h"

#include <QPointer>

class QFrame;
class QImage;
class QLabel;
class QPushButton;
class TCustomSaaSConfiguration;
class TVirtualImage;

class TFormStatus : public TFormInitFQModul {
    Q_OBJECT

public:
    // Stays over the program's main window when there is one; AOwner frees it.
    Q_INVOKABLE explicit TFormStatus(QWidget* AOwner = nullptr);

    // The customisation library's product and maker pictures (either may be
    // null); done at creation with the library's status pictures.
    void ApplyStatusPictures(const QImage* Product, const QImage* Creator);
    // The configured text and background colours; done at creation with the
    // process's configuration when customisation is on.
    void ApplyCustomization(const TCustomSaaSConfiguration& Configuration);

    QFrame* PanelHeader = nullptr;
    TVirtualImage* VirtualImageHeader = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* cxButtonClose = nullptr;
    QFrame* PanelLabelHeader = nullptr;
    QLabel* LabelTitle = nullptr;
    QFrame* PanelFooter = nullptr;
    TVirtualImage* VirtualImageFooter = nullptr;
    QLabel* Image2 = nullptr;
    QFrame* BevelTopLine = nullptr;

private:
    void FormCreate();
};

namespace fStatusFluvon {

// The status window of the program while it is shown.
extern QPointer<TFormStatus> FormStatus;

} // namespace fStatusFluvon
