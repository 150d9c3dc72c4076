#include "core/windows/UFormHelpContext.h"

#include "base/rtl/Translate.h"
#include "core/document/Paths.h"
#include "core/windows/FFluvon.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Writes a context file beside the program under the name the dictionary
// gives "formcontext.de" and removes it again.
class HelpContextFile {
public:
    HelpContextFile(const QString& Name, const QByteArray& Lines)
        : fPath(Paths::GetExePath() + Name) {
        QFile file(fPath);
        if (file.open(QIODevice::WriteOnly)) file.write(Lines);
    }
    ~HelpContextFile() { QFile::remove(fPath); }

private:
    QString fPath;
};

void TranslateContextFileTo(const QString& Name) {
    Rtl::SetTranslator([Name](const QString& Text) {
        return Text == QStringLiteral("formcontext.de") ? Name : Text;
    });
}

} // namespace

TEST(FormHelpContext, ClassOrNearestListedAncestorIgnoringCase) {
    HelpContextFile file(QStringLiteral("formcontext.test-a"),
                         "tformfluvon\t120\nTFormFluvonMain\t77\nbroken line\nTFormMinMax\tx1\n");
    TranslateContextFileTo(QStringLiteral("formcontext.test-a"));
    EXPECT_EQ(UFormHelpContext::HelpContextOfForm(&TFormFluvonMain::staticMetaObject), 77);
    // Not listed itself: the parent's number.
    EXPECT_EQ(UFormHelpContext::HelpContextOfForm(&TFormFluvonMainAbstract::staticMetaObject), 120);
    // Neither the class nor an ancestor: a line without a valid number names nothing.
    EXPECT_EQ(UFormHelpContext::HelpContextOfForm(&TFormFluvonBasic::staticMetaObject), 0);
    EXPECT_EQ(UFormHelpContext::HelpContextOfForm(static_cast<const QObject*>(nullptr)), 0);
    // A window asks for its own class, not that of the base being built.
    TFormFluvonMain window;
    EXPECT_EQ(window.HelpContext(), 77);
    TFormFluvonBasic basic;
    basic.SetHelpContext(9);
    EXPECT_EQ(basic.HelpContext(), 9) << "not listed: the form keeps its own context";
    Rtl::SetTranslator({});
}

TEST(FormHelpContext, MissingFileGivesZeroAndLanguageChangeLoadsTheOtherFile) {
    TranslateContextFileTo(QStringLiteral("formcontext.test-missing"));
    EXPECT_EQ(UFormHelpContext::HelpContextOfForm(&TFormFluvon::staticMetaObject), 0);

    HelpContextFile german(QStringLiteral("formcontext.test-de"), "TFormFluvon\t5\n");
    HelpContextFile english(QStringLiteral("formcontext.test-en"), "TFormFluvon\t6\n");
    TranslateContextFileTo(QStringLiteral("formcontext.test-de"));
    EXPECT_EQ(UFormHelpContext::HelpContextOfForm(&TFormFluvon::staticMetaObject), 5);
    TranslateContextFileTo(QStringLiteral("formcontext.test-en"));
    EXPECT_EQ(UFormHelpContext::HelpContextOfForm(&TFormFluvon::staticMetaObject), 6);
    Rtl::SetTranslator({});
}
