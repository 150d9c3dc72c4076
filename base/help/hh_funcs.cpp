#include "base/help/hh_funcs.h"

#include "base/help/HtmlHelpApi.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

THookHelpSystem::THookHelpSystem(const QString& ADefaultHelpFile, QObject* AParent)
    : QObject(AParent), FDefaultHelpFile(ADefaultHelpFile) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

THookHelpSystem::~THookHelpSystem() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeEventFilter(this);
        HtmlHelpApi::HtmlHelp(QString(), HtmlHelpApi::HH_CLOSE_ALL, 0);
    }
}

int32_t THookHelpSystem::HelpContext(uint32_t AContextId, bool /*WantDefaultHelpFile*/,
                                     bool /*WantFormHandler*/) {
    if (!HtmlHelp(FDefaultHelpFile, HtmlHelpApi::HH_HELP_CONTEXT, AContextId))
        HtmlHelp(FDefaultHelpFile, HtmlHelpApi::HH_DISPLAY_TOC, 0);
    return 1;
}

int32_t THookHelpSystem::WidgetHelpContext(const QWidget* AWidget) {
    for (const QWidget* w = AWidget; w; w = w->parentWidget())
        if (const int32_t context = w->property("HelpContext").toInt(); context != 0)
            return context;
    return 0;
}

QWidget* THookHelpSystem::HtmlHelp(const QString& AFileName, uint32_t ACommand, uint32_t AData) {
    return HtmlHelpApi::HtmlHelp(AFileName, ACommand, AData);
}

bool THookHelpSystem::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (!AWatched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(AWatched);
    switch (AEvent->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(AEvent);
        if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != 0) return false;
        key->accept();
        HelpContext(static_cast<uint32_t>(WidgetHelpContext(widget)), false, true);
        return true;
    }
    case QEvent::WhatsThis:
        AEvent->accept();
        HelpContext(static_cast<uint32_t>(WidgetHelpContext(widget)), false, true);
        return true;
    case QEvent::QueryWhatsThis:
        // Every control can be asked about: without a context of its own the
        // help of its window opens at the contents.
        AEvent->accept();
        return true;
    default:
        return false;
    }
}
