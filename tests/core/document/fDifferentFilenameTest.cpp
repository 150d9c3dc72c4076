#include "core/document/fDifferentFilename.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TEST(FormDifferentFileName, ShowsTheMessageTheThreeChoicesAndBothNames) {
    TFormDifferentFileName form;
    TFormMinMax* base = &form;
    EXPECT_EQ(base->windowTitle(), QStringLiteral("Hinweis"));
    EXPECT_EQ(
        form.LabelMessage()->text(),
        QStringLiteral("Der Dateiname und die Kennung der Berechnung stimmen nicht ueberein."));
    EXPECT_EQ(form.RadioGroup()->title(), QStringLiteral("Sie koennen"));
    EXPECT_EQ(form.Items(), (QStringList{QStringLiteral("Die Datei unter dem Namen der Kennung "
                                                        "speichern."),
                                         QStringLiteral("Den Dateinamen als Kennung benutzen."),
                                         QStringLiteral("Keine Aenderung vornehmen.")}));
    EXPECT_EQ(form.ButtonOk()->text(), QStringLiteral("OK"));
    EXPECT_EQ(form.ButtonCancel()->text(), QStringLiteral("Abbrechen"));

    form.SetFileName(QStringLiteral("Old"));
    form.SetIdentifiedName(QStringLiteral("New"));
    EXPECT_EQ(form.FileName(), QStringLiteral("Old"));
    EXPECT_EQ(form.EditFileName()->text(), QStringLiteral("Old"));
    EXPECT_EQ(form.EditIdentifiedName()->text(), QStringLiteral("New"));
    EXPECT_TRUE(form.EditFileName()->isReadOnly());
    EXPECT_TRUE(form.EditIdentifiedName()->isReadOnly());
}

TEST(FormDifferentFileName, OnlyTheNameTheChoiceKeepsIsEnabled) {
    TFormDifferentFileName form;
    struct Case {
        tdfAnswer Answer;
        bool Identifier;
        bool FileName;
    };
    for (const Case& c : {Case{dfKeepIdentifier, true, false}, Case{dfKeepFileName, false, true},
                          Case{dfKeepAsItIs, false, false}}) {
        SCOPED_TRACE(c.Answer);
        form.SetAnswer(c.Answer);
        EXPECT_EQ(form.GetAnswer(), c.Answer);
        EXPECT_EQ(form.ItemIndex(), c.Answer);
        EXPECT_EQ(form.EditIdentifiedName()->isEnabled(), c.Identifier);
        EXPECT_EQ(form.EditFileName()->isEnabled(), c.FileName);
    }
    // A click on an item changes them as well.
    form.show();
    form.RadioButton(dfKeepIdentifier)->click();
    EXPECT_EQ(form.GetAnswer(), dfKeepIdentifier);
    EXPECT_TRUE(form.EditIdentifiedName()->isEnabled());
    EXPECT_FALSE(form.EditFileName()->isEnabled());
    // An answer it does not have selects "no change".
    form.SetAnswer(static_cast<tdfAnswer>(7));
    EXPECT_EQ(form.GetAnswer(), dfKeepAsItIs);
    EXPECT_FALSE(form.EditIdentifiedName()->isEnabled());
}

TEST(FormDifferentFileName, OkAcceptsAndCancelRejects) {
    TFormDifferentFileName form;
    form.show();
    form.ButtonOk()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    form.show();
    form.ButtonCancel()->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST(FormDifferentFileName, TheBaseFormOffersTwoChoicesAndKeepsAsItIs) {
    TFormCustomDifferentFileName form;
    EXPECT_EQ(form.Items(), (QStringList{QStringLiteral("Die Datei unter dem Namen der Kennung "
                                                        "speichern."),
                                         QStringLiteral("Keine Aenderung vornehmen.")}));
    form.SetItemIndex(0);
    form.SetAnswer(dfKeepIdentifier);
    EXPECT_EQ(form.ItemIndex(), 0);
    EXPECT_EQ(form.GetAnswer(), dfKeepAsItIs);
    EXPECT_FALSE(form.SetItemIndex(2));
    EXPECT_EQ(form.ItemIndex(), -1);
}

TEST(FormDifferentFileName, RendersOffscreen) {
    TFormDifferentFileName form;
    form.SetFileName(QStringLiteral("Pumpe alt"));
    form.SetIdentifiedName(QStringLiteral("P-101 Zulauf"));
    form.SetAnswer(dfKeepAsItIs);
    const QImage shot = form.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(shot.width(), form.LabelMessage()->sizeHint().width() / 2);

    // A test artefact of the build, not of the source tree.
    QDir temp(QCoreApplication::applicationDirPath() + QStringLiteral("/../temp"));
    ASSERT_TRUE(temp.mkpath(QStringLiteral(".")));
    const QString file = temp.absoluteFilePath(QStringLiteral("DifferentFileName.png"));
    EXPECT_TRUE(shot.save(file));
    EXPECT_TRUE(QFileInfo::exists(file));
}
