#include "core/controls/FormPageFormat.h"

#include "base/controls/YRKExtCtrls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

TEST(FormPageFormat, NameRefusesTheCharactersNotAllowedInFileNames) {
    TFormPageFormat form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Seitenformat definieren"));
    for (const QChar c : QStringLiteral("A<>:\"/\\|?*4")) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(form.EditName, &key);
    }
    EXPECT_EQ(form.EditName->text(), QStringLiteral("A4"));
}
