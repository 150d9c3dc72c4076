// The names of the three operating points: a default is shown for an empty
// caption and handed back empty, so that it keeps following the language.
#include "windows/controlvalves/fOpCaptionsDialog.h"

#include "core/framework/CompCalcLinkItems.h"
#include "modules/controlvalves/ControlValvesLibrary.h"
#include "modules/controlvalves/SCMControlValves.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(OpCaptionsDialog, ShowsDefaultsForEmptyCaptionsAndHandsThemBackEmpty) {
    TFormOpCaptionsDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Fluvon");
    dialog.SetCaptionMax(QString());
    dialog.SetCaptionNorm(QStringLiteral("Anfahren"));
    dialog.SetCaptionMin(QString());
    EXPECT_EQ(dialog.EditMax->text(), "Groesste Menge");
    EXPECT_EQ(dialog.EditNorm->text(), "Anfahren");
    EXPECT_EQ(dialog.EditMin->text(), "Kleinste Menge");
    EXPECT_EQ(dialog.GetaptionMax(), "");
    EXPECT_EQ(dialog.GetCaptionNorm(), "Anfahren");
    EXPECT_EQ(dialog.GetCaptionMin(), "");

    // A text typed over a default is kept; one typed equal to it is not.
    dialog.EditMax->setText(QStringLiteral("Volllast"));
    dialog.EditMin->setText(QStringLiteral("Mittlere Menge"));
    EXPECT_EQ(dialog.GetaptionMax(), "Volllast");
    EXPECT_EQ(dialog.GetCaptionMin(), "Mittlere Menge");

    // "Standard" restores all three; OK then hands back three empty captions.
    dialog.ButtonDefault->click();
    EXPECT_EQ(dialog.EditMax->text(), "Groesste Menge");
    EXPECT_EQ(dialog.EditNorm->text(), "Mittlere Menge");
    EXPECT_EQ(dialog.EditMin->text(), "Kleinste Menge");
    dialog.ButtonOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetaptionMax() + dialog.GetCaptionNorm() + dialog.GetCaptionMin(), "");
    dialog.ButtonCancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(OpCaptionsDialog, DefaultsGoBackIntoTheDocumentAsEmptyCaptions) {
    ControlValvesLibrary::Initialize();
    TSCM3ControlValves document;
    document.GetOpCaption()->SetText(QString());
    document.GetOpCaptionAp2()->SetText(QStringLiteral("Anfahren"));
    document.GetOpCaptionAp3()->SetText(QStringLiteral("Teillast"));
    TFormOpCaptionsDialog dialog;
    dialog.ReadCaptions(document);
    EXPECT_EQ(dialog.EditMax->text(), "Groesste Menge");
    EXPECT_EQ(dialog.EditNorm->text(), "Anfahren");
    EXPECT_EQ(dialog.EditMin->text(), "Teillast");
    dialog.EditMax->setText(QStringLiteral("Volllast"));
    dialog.WriteCaptions(document);
    EXPECT_EQ(document.GetOpCaption()->GetText(), "Volllast");
    EXPECT_EQ(document.GetOpCaptionAp2()->GetText(), "Anfahren");
    dialog.ButtonDefaultClick();
    dialog.WriteCaptions(document);
    EXPECT_EQ(document.GetOpCaption()->GetText(), "");
    EXPECT_EQ(document.GetOpCaptionAp2()->GetText(), "");
    EXPECT_EQ(document.GetOpCaptionAp3()->GetText(), "");
}
