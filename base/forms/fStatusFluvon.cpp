/*
 * Rebuilds the layout inherited from TFormInitFQModul into header, title, text and footer, and
 * makes the program's main window the parent. The constructor reuses Panel2 and LabelSearch from
 * the base, so SetText, the modal handling and the dragging go on working for this form. Its own
 * FormCreate then takes pictures from the customisation library and colours from the
 * configuration, in two steps that can fail independently.
 */
#include "base/forms/fStatusFluvon.h"

#include "base/forms/DMGuiLogos.h"
#include "base/forms/GraphicProc.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/rtl/Exceptions.h"
#include "base/settings/UCustomizeFluvon.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace fStatusFluvon {

QPointer<TFormStatus> FormStatus;

} // namespace fStatusFluvon

namespace {

// The program's main window: a top-level main window, a shown one first.
QWidget* MainForm() {
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w)) {
            // A visible main window wins at once; a hidden one is kept as a fallback. With no main
            // window the result is null and the status window gets no parent.
            if (w->isVisible()) return w;
            if (!found) found = w;
        }
    return found;
}

void SetColor(QWidget* Widget, QPalette::ColorRole Role, const QColor& Color) {
    QPalette palette = Widget->palette();
    palette.setColor(Role, Color);
    Widget->setPalette(palette);
}

QFrame* NewPanel(QWidget* Parent, const QString& Name, int Height) {
    auto* panel = new QFrame(Parent);
    panel->setObjectName(Name);
    panel->setAutoFillBackground(true);
    if (Height > 0) panel->setFixedHeight(Height);
    return panel;
}

QLabel* NewImage(QWidget* Parent, const QString& Name, int Width, int Height) {
    auto* image = new QLabel(Parent);
    image->setObjectName(Name);
    image->setScaledContents(true);
    image->setFixedSize(Width, Height);
    image->hide();
    return image;
}

TVirtualImage* NewVirtualImage(QWidget* Parent, const QString& Name, const QString& Picture) {
    auto* image = new TVirtualImage(Parent);
    image->setObjectName(Name);
    DMGuiLogos::ShowHeaderPicture(*image, Picture, false);
    return image;
}

} // namespace

TFormStatus::TFormStatus(QWidget* AOwner) : TFormInitFQModul(MainForm()) {
    setObjectName(QStringLiteral("FormStatus"));
    setWindowTitle(QStringLiteral("rech"));
    // AOwner is not the Qt parent, so its end is followed through a signal. As this is the context
    // object, the connection goes when the form is freed first. If AOwner is the main window, the
    // parent relation already frees the form.
    if (AOwner && AOwner != parentWidget())
        connect(AOwner, &QObject::destroyed, this, [this] { delete this; });
    // 15921910: red 246, green 242, blue 242.
    SetColor(this, QPalette::Window, GraphicProc::ToQColor(15921910));

    // takeAt gives up ownership, so the items are deleted here. Deleting a layout item leaves its
    // widget alive: LabelSearch remains a child of Panel2 and is placed again below.
    QVBoxLayout* inner = InnerLayout();
    while (QLayoutItem* item = inner->takeAt(0))
        delete item;
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);

    BevelTopLine = new QFrame(Panel2);
    BevelTopLine->setObjectName(QStringLiteral("BevelTopLine"));
    BevelTopLine->setFrameShape(QFrame::HLine);
    BevelTopLine->hide();
    inner->addWidget(BevelTopLine);

    PanelHeader = NewPanel(Panel2, QStringLiteral("PanelHeader"), Scale(125));
    auto* header = new QGridLayout(PanelHeader);
    header->setContentsMargins(0, 0, 0, 0);
    VirtualImageHeader = NewVirtualImage(PanelHeader, QStringLiteral("VirtualImageHeader"),
                                         QStringLiteral("fluvon_header_splash"));
    // The picture spans the whole grid and shares its cells with the widgets that follow. It is
    // created first because later siblings lie on top; the other way round it would cover the
    // close button.
    header->addWidget(VirtualImageHeader, 0, 0, 2, 2);
    Image1 = NewImage(PanelHeader, QStringLiteral("Image1"), Scale(74), Scale(41));
    header->addWidget(Image1, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    cxButtonClose = new QPushButton(QStringLiteral("X"), PanelHeader);
    cxButtonClose->setObjectName(QStringLiteral("cxButtonClose"));
    cxButtonClose->setFixedSize(Scale(24), Scale(24));
    // Push buttons in a dialog are auto-default otherwise, and Enter would close the window.
    cxButtonClose->setAutoDefault(false);
    header->addWidget(cxButtonClose, 0, 1, Qt::AlignRight | Qt::AlignTop);
    header->setRowStretch(1, 1);
    header->setColumnStretch(0, 1);
    inner->addWidget(PanelHeader);

    PanelLabelHeader = NewPanel(Panel2, QStringLiteral("PanelLabelHeader"), Scale(35));
    auto* title = new QHBoxLayout(PanelLabelHeader);
    title->setContentsMargins(Scale(15), 0, Scale(15), 0);
    LabelTitle = new QLabel(PanelLabelHeader);
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    LabelTitle->setTextFormat(Qt::PlainText);
    LabelTitle->setWordWrap(true);
    LabelTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont titleFont(QStringLiteral("Segoe UI"));
    titleFont.setPixelSize(Scale(19));
    LabelTitle->setFont(titleFont);
    title->addWidget(LabelTitle);
    inner->addWidget(PanelLabelHeader);

    auto* middle = new QHBoxLayout();
    middle->setContentsMargins(Scale(15), 0, Scale(15), 0);
    QFont searchFont = LabelSearch->font();
    searchFont.setPixelSize(Scale(15));
    LabelSearch->setFont(searchFont);
    LabelSearch->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    middle->addWidget(LabelSearch);
    // The stretch gives the text the height the fixed panels leave: unscaled, 345 less 2 for the
    // border, 125, 35 and 88 makes 95.
    inner->addLayout(middle, 1);

    PanelFooter = NewPanel(Panel2, QStringLiteral("PanelFooter"), Scale(88));
    auto* footer = new QGridLayout(PanelFooter);
    footer->setContentsMargins(0, 0, 0, 0);
    VirtualImageFooter = NewVirtualImage(PanelFooter, QStringLiteral("VirtualImageFooter"),
                                         QStringLiteral("fluvon_footer_splash"));
    footer->addWidget(VirtualImageFooter, 0, 0);
    Image2 = NewImage(PanelFooter, QStringLiteral("Image2"), Scale(73), Scale(33));
    footer->addWidget(Image2, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    inner->addWidget(PanelFooter);

    connect(cxButtonClose, &QPushButton::clicked, this, &QWidget::close);
    // The base has already made LabelSearch and its panels handles. The close button is left out,
    // as a press on it must click and not move the window.
    AddDragHandles({PanelHeader, VirtualImageHeader, Image1, PanelLabelHeader, LabelTitle,
                    PanelFooter, VirtualImageFooter, Image2});
    resize(Scale(462), Scale(345));
    // Needed again, since the base ran it before these widgets existed. The empty LabelTitle is
    // skipped; a title given later is translated by the next SetText.
    TranslateForm();
    FormCreate();
}

void TFormStatus::FormCreate() {
    try {
        const TCustomizeFluvon& customize = UCustomizeFluvon::CustomizeFluvon();
        ApplyStatusPictures(customize.StatusFluvonPng(), customize.StatusKelvoPng());
    } catch (const Exception&) {
        // A faulty customisation library leaves the designed pictures.
    }
    // A block of its own, so a fault in the customisation library does not keep the configured
    // colours from being applied.
    try {
        const TCustomSaaSConfiguration& configuration =
            Fluvon::SaaS::Configuration::SaaSConfiguration();
        if (configuration.UseCustomization()) ApplyCustomization(configuration);
    } catch (const Exception&) {
        // Without a configuration the designed colours stay.
    }
}

void TFormStatus::ApplyStatusPictures(const QImage* Product, const QImage* Creator) {
    // fromImage makes a pixmap of its own, so the caller may free the image afterwards.
    if (Product && !Product->isNull()) Image1->setPixmap(QPixmap::fromImage(*Product));
    if (Creator && !Creator->isNull()) Image2->setPixmap(QPixmap::fromImage(*Creator));
}

void TFormStatus::ApplyCustomization(const TCustomSaaSConfiguration& Configuration) {
    int32_t color = 0;
    if (Configuration.AssignCustomColor(color, ccModuleSplashScreenFontMain))
        SetColor(LabelSearch, QPalette::WindowText, GraphicProc::ToQColor(color));
    // Panel1 is not in the list, so the border keeps its grey.
    if (Configuration.AssignCustomColor(color, ccModuleSplashScreenBK))
        for (QWidget* w :
             {static_cast<QWidget*>(Panel2), static_cast<QWidget*>(PanelHeader),
              static_cast<QWidget*>(PanelLabelHeader), static_cast<QWidget*>(PanelFooter)})
            SetColor(w, QPalette::Window, GraphicProc::ToQColor(color));
}
