#include "core/windows/uCheckActiveXs.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/fStartFluvon.h"
#include "base/help/HtmlHelpViewer.h"
#include "base/rtl/Translate.h"

#include <QTextBrowser>
#include <QVBoxLayout>

#include <memory>

TfCheckIE4::TfCheckIE4(QWidget* AOwner) : QWidget(AOwner) {
    auto* layout = new QVBoxLayout(this);
    WebBrowser1 = new QTextBrowser(this);
    layout->addWidget(WebBrowser1);
}

TfCheckKeyHelp::TfCheckKeyHelp(QWidget* AOwner) : QWidget(AOwner) {
    auto* layout = new QVBoxLayout(this);
    KeyHelp1 = new THtmlHelpViewer(this);
    layout->addWidget(KeyHelp1);
}

namespace uCheckActiveXs {

namespace {

// Makes and frees one window; a control that cannot be made is reported
// with its own text and the advice, then raised.
void Check(const TCheckWindowFactory& Factory, const QString& Missing, const QString& Advice) {
    try {
        std::unique_ptr<QWidget> window(Factory ? Factory() : nullptr);
    } catch (const Exception& E) {
        if (fStartFluvon::FormInitFQModul) fStartFluvon::FormInitFQModul->hide();
        YRKComCtrls::YRKMessageDlg(BasicDecl::rsInternerFehler1.Text() + u'\r' + Missing + u'\r' +
                                       E.Message() + QStringLiteral("\r\r") + Advice,
                                   mtError, {mbOK}, 0);
        throw ECheckActiveXs(Missing);
    }
}

} // namespace

TCheckWindowFactory& CheckIE4Factory() {
    static TCheckWindowFactory factory = [] { return new TfCheckIE4(); };
    return factory;
}

TCheckWindowFactory& CheckKeyHelpFactory() {
    static TCheckWindowFactory factory = [] { return new TfCheckKeyHelp(); };
    return factory;
}

void CheckActiveXs() {
    Check(CheckIE4Factory(),
          Rtl::Translate(QStringLiteral("Microsoft Internet Explorers Version 4.0 oder neuer nicht "
                                        "gefunden.")),
          Rtl::Translate(QStringLiteral("Bitte ueberpruefen Sie Ihre Windows-Installation.")));
    Check(CheckKeyHelpFactory(),
          Rtl::Translate(QStringLiteral("Fluvon Hilfe-Komponente 'KeyHelp' nicht gefunden.")),
          Rtl::Translate(QStringLiteral("Bitte installieren Sie Fluvon neu.")));
}

} // namespace uCheckActiveXs
