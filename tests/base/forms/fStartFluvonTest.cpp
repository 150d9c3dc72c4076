#include "base/forms/fStartFluvon.h"

#include "base/forms/DMGuiLogos.h"
#include "base/forms/UCheckComServer.h"
#include "base/forms/fSplashFluvon.h"
#include "base/forms/fStatusFluvon.h"
#include "base/rtl/Translate.h"

#include "tests/base/forms/CustomizedConfiguration.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fStartFluvonTest {

namespace {

class TTranslatorScope {
public:
    explicit TTranslatorScope(Rtl::TTranslator Translator) {
        Rtl::SetTranslator(std::move(Translator));
    }
    ~TTranslatorScope() { Rtl::SetTranslator(nullptr); }
    TTranslatorScope(const TTranslatorScope&) = delete;
    TTranslatorScope& operator=(const TTranslatorScope&) = delete;
};

QString English(const QString& S) {
    if (S == QStringLiteral("Please wait...")) return QStringLiteral("Bitte warten...");
    if (S == QStringLiteral("Lade Daten")) return QStringLiteral("Loading data");
    return S;
}

QColor TextColor(const QWidget* W) {
    return W->palette().color(QPalette::WindowText);
}

QColor Background(const QWidget* W) {
    return W->palette().color(QPalette::Window);
}

} // namespace

TEST(AutomationServerFlags, UndecidedServerAllowsMessageProcessing) {
    TCheckComServer flags;
    EXPECT_TRUE(flags.IsStarting());
    EXPECT_FALSE(flags.IsCOMServer());
    EXPECT_TRUE(flags.AllowProcMsg());

    flags.SetIsCOMServer(true);
    EXPECT_FALSE(flags.AllowProcMsg());
    flags.SetIsStarting(false);
    EXPECT_TRUE(flags.AllowProcMsg());
    flags.SetIsStarting(true);
    flags.SetIsCOMServer(false);
    EXPECT_TRUE(flags.AllowProcMsg());

    EXPECT_EQ(&UCheckComServer::CheckComServer(), &UCheckComServer::CheckComServer());
}

TEST(WaitingWindow, TextIsTranslatedAndHiddenWhenEmpty) {
    const TTranslatorScope scope(&English);
    TFormInitFQModul form;
    EXPECT_EQ(form.Text(), QStringLiteral("Bitte warten..."));
    EXPECT_FALSE(form.LabelSearch->isHidden());
    EXPECT_EQ(form.size(), QSize(270, 122));
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form.SavePos(), spNever);
    EXPECT_EQ(form.SaveSize(), ssNever);

    form.SetText(QString());
    EXPECT_TRUE(form.LabelSearch->isHidden());
    form.SetText(QStringLiteral("Lade Daten"));
    EXPECT_FALSE(form.LabelSearch->isHidden());
    EXPECT_EQ(form.Text(), QStringLiteral("Loading data"));
    // Shown as written, never as markup.
    form.SetText(QStringLiteral("<i>A & B</i>"));
    EXPECT_EQ(form.Text(), QStringLiteral("<i>A & B</i>"));
    EXPECT_EQ(form.LabelSearch->textFormat(), Qt::PlainText);
}

TEST(WaitingWindow, ModalDisablesTheOtherWindowsUntilClosed) {
    QWidget other;
    QWidget alreadyDisabled;
    other.show();
    alreadyDisabled.show();
    alreadyDisabled.setEnabled(false);

    TFormInitFQModul form;
    form.show();
    EXPECT_TRUE(other.isEnabled());
    form.SetModal(true);
    form.SetAnimated(true);
    EXPECT_FALSE(other.isEnabled());
    EXPECT_TRUE(form.isEnabled());
    form.SetModal(false);
    EXPECT_TRUE(other.isEnabled());
    EXPECT_FALSE(alreadyDisabled.isEnabled());

    form.SetModal(true);
    EXPECT_FALSE(other.isEnabled());
    form.close();
    EXPECT_FALSE(form.Modal());
    EXPECT_FALSE(form.Animated());
    EXPECT_TRUE(other.isEnabled());
    EXPECT_FALSE(alreadyDisabled.isEnabled());

    // Hiding without closing blocks nothing either; showing again blocks again.
    form.show();
    form.SetModal(true);
    form.hide();
    EXPECT_TRUE(other.isEnabled());
    form.show();
    EXPECT_FALSE(other.isEnabled());
    form.hide();
    EXPECT_TRUE(other.isEnabled());
}

TEST(SplashWindow, DesignedLayoutAndPoweredByLabel) {
    TFormFLUVONSplash splash;
    EXPECT_EQ(splash.size(), QSize(462, 462));
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("FLUVON"));
    EXPECT_FALSE(splash.SplashImage->isHidden());
    EXPECT_EQ(splash.SplashImage->ImageName(), QStringLiteral("fluvon_splash"));
    EXPECT_FALSE(splash.SplashImage->Picture().isNull());
    EXPECT_TRUE(splash.Image1->isHidden());
    EXPECT_TRUE(splash.Image2->isHidden());
    EXPECT_TRUE(splash.Image3->isHidden());
    EXPECT_EQ(splash.LabelSearch->geometry(), QRect(10, 231, 440, 64));
    EXPECT_EQ(splash.cxLabelVersion->text(), QStringLiteral("Version 11"));

    EXPECT_FALSE(splash.PoweredByFLUVON());
    splash.SetPoweredByFLUVON(true);
    EXPECT_TRUE(splash.PoweredByFLUVON());
    EXPECT_FALSE(splash.LabelPoweredByFLUVON->isHidden());
}

TEST(SplashWindow, CustomPictureTakesThePlaceAndSizeOfTheDesignedOne) {
    TFormFLUVONSplash splash;
    QImage picture(600, 300, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    splash.ApplySplashPicture(picture);
    EXPECT_EQ(splash.size(), QSize(600, 300));
    EXPECT_TRUE(splash.SplashImage->isHidden());
    EXPECT_TRUE(splash.Image2->isHidden());
    EXPECT_TRUE(splash.Image3->isHidden());
    EXPECT_FALSE(splash.Image1->isHidden());
    EXPECT_EQ(splash.Image1->geometry(), QRect(0, 0, 600, 300));
    EXPECT_EQ(splash.Image1->pixmap().size(), QSize(600, 300));
}

TEST(SplashWindow, IsAnIndependentWindowFreedWithItsOwner) {
    auto owner = std::make_unique<QWidget>();
    QPointer<TFormFLUVONSplash> splash = new TFormFLUVONSplash(owner.get());
    EXPECT_EQ(splash->parentWidget(), nullptr);
    owner.reset();
    EXPECT_TRUE(splash.isNull());
}

TEST(SplashWindow, ConfiguredFontColoursAreApplied) {
    TFormFLUVONSplash splash;
    const QColor designedVersion = TextColor(splash.cxLabelVersion);
    const TCustomizedConfiguration c(R"("CustomColors": {"SplashScreenFontMain": 255,
                                                         "SplashScreenFontCopyright": 65280})");
    splash.ApplyCustomization(c.Configuration());
    EXPECT_EQ(TextColor(splash.LabelSearch), QColor(255, 0, 0));
    EXPECT_EQ(TextColor(splash.cxLabelVersion), designedVersion);
    EXPECT_EQ(TextColor(splash.LabelCopyright), QColor(0, 255, 0));
    EXPECT_EQ(TextColor(splash.LabelRights), QColor(0, 255, 0));
    EXPECT_EQ(TextColor(splash.LabelPoweredByFLUVON), QColor(0, 255, 0));
}

TEST(StatusWindow, DesignedLayoutAndCloseButton) {
    TFormStatus status;
    EXPECT_EQ(status.size(), QSize(462, 345));
    EXPECT_EQ(status.windowTitle(), QStringLiteral("rech"));
    EXPECT_EQ(Background(&status), QColor(246, 242, 242));
    EXPECT_EQ(status.PanelHeader->height(), 125);
    EXPECT_EQ(status.PanelLabelHeader->height(), 35);
    EXPECT_EQ(status.PanelFooter->height(), 88);
    EXPECT_EQ(status.cxButtonClose->text(), QStringLiteral("X"));
    EXPECT_EQ(status.cxButtonClose->size(), QSize(24, 24));
    EXPECT_EQ(status.VirtualImageHeader->ImageName(), QStringLiteral("fluvon_header_splash"));
    EXPECT_EQ(status.VirtualImageFooter->ImageName(), QStringLiteral("fluvon_footer_splash"));
    EXPECT_TRUE(status.Image1->isHidden());
    EXPECT_TRUE(status.Image2->isHidden());

    status.show();
    ASSERT_TRUE(status.isVisible());
    status.cxButtonClose->click();
    EXPECT_FALSE(status.isVisible());
}

TEST(StatusWindow, StaysOverTheMainWindow) {
    QMainWindow main;
    main.show();
    TFormStatus status;
    EXPECT_EQ(status.parentWidget(), &main);
    EXPECT_TRUE(status.isWindow());
}

TEST(StatusWindow, CustomPicturesAndColoursAreApplied) {
    TFormStatus status;
    QImage product(74, 41, QImage::Format_ARGB32);
    product.fill(Qt::red);
    status.ApplyStatusPictures(&product, nullptr);
    EXPECT_FALSE(status.Image1->pixmap().isNull());
    EXPECT_TRUE(status.Image2->pixmap().isNull());

    const TCustomizedConfiguration c(R"("CustomColors": {"ModuleSplashScreenFontMain": 255,
                                                         "ModuleSplashScreenBK": 16711680})");
    status.ApplyCustomization(c.Configuration());
    EXPECT_EQ(TextColor(status.LabelSearch), QColor(255, 0, 0));
    for (const QWidget* w : {static_cast<const QWidget*>(status.Panel2),
                             static_cast<const QWidget*>(status.PanelHeader),
                             static_cast<const QWidget*>(status.PanelLabelHeader),
                             static_cast<const QWidget*>(status.PanelFooter)})
        EXPECT_EQ(Background(w), QColor(0, 0, 255)) << w->objectName().toStdString();
}

} // namespace fStartFluvonTest
