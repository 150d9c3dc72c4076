// The info-image sets of a document class: image keys from the switch
// positions, the sets of pages, the connected files, the set menu, and what
// is written back to the ini file.
#include "core/document/UInfoImage.h"

#include "tests/base/settings/SettingsTestFolders.h"
#include "tests/core/controls/CalcControlsTestDocument.h"

#include "base/rtl/Exceptions.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UMainOptions.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UInfoImageKeysTest {

namespace {

const QByteArray cValveSets = "[Sets]\n"
                              "Ventil=Ventilbild\n"
                              "Leer=Ohne Schalter\n"
                              "[SetValues]\n"
                              "v1=erster\n"
                              "v2=zweiter\n"
                              "[Ventil]\n"
                              "Pages=cxTabSheetEingabe, Optionen\n"
                              "Switch0=Heating\n"
                              "Switch1=Mode,Medium\n"
                              "1_3=ventil13.png\n"
                              "1_-=ventil1x.png\n"
                              "[Leer]\n"
                              "Pages=Extra\n"
                              "Default=leer.png\n";

// The controls document with its heating switched on, the mode not in use
// and the medium, a switch of four values, at its last value.
class InfoImageSets : public ::testing::Test {
protected:
    void SetUp() override {
        previous = UMainOptions::MainOptions()->InfoImagePath();
        UMainOptions::MainOptions()->SetInfoImagePath(dir.path());
        binding.Main()->Heating()->SetSwitchStatus(cbChecked);
        binding.Main()->Mode()->SetUtilized(false);
        binding.Main()->Medium()->AssignValues(QStringLiteral("Wasser\nLuft\nDampf\nOel"));
        binding.Main()->Medium()->SetSwitchStatus(3);
    }
    void TearDown() override { UMainOptions::MainOptions()->SetInfoImagePath(previous); }

    QString Ini() const { return dir.filePath(QStringLiteral("IIFCT.ini")); }
    void Open(TInfoImages& Images, const QByteArray& Content) {
        WriteWholeFile(Ini(), Content);
        Images.SetSCM(&binding.document);
    }

    QTemporaryDir dir;
    QString previous;
    TControlsTestBinding binding;
};

QString Key(const TInfoImages& Images, int32_t Group) {
    return Images.CurrentImageName(Group, false, false);
}

} // namespace

TEST_F(InfoImageSets, TheKeyJoinsThePositionsOfTheSwitchesInUse) {
    TInfoImages images;
    Open(images, cValveSets);
    ASSERT_TRUE(images.IniFileOpen());
    EXPECT_EQ(Key(images, 0), QStringLiteral("1_3")) << "the mode is not in use: the medium decides";
    EXPECT_EQ(images.GetCurrentImageFileName(0), QStringLiteral("ventil13.png"));
    // A file spelled in another case is found.
    WriteWholeFile(dir.filePath(QStringLiteral("Ventil13.PNG")), "png");
    EXPECT_EQ(images.CurrentImageFullFileName(0), dir.filePath(QStringLiteral("Ventil13.PNG")));

    binding.Main()->Medium()->SetDetailLevel(dlInvisible);
    EXPECT_EQ(Key(images, 0), QStringLiteral("1_-"));
    EXPECT_EQ(images.GetCurrentImageFileName(0), QStringLiteral("ventil1x.png"));
    binding.Main()->Heating()->SetSwitchStatus(cbUnchecked);
    EXPECT_EQ(Key(images, 0), QStringLiteral("0_-"));
    EXPECT_TRUE(images.GetCurrentImageFileName(0).isEmpty());
    EXPECT_TRUE(images.CurrentImageFullFileName(0).isEmpty());
    binding.Main()->Heating()->SetSwitchStatus(cbGrayed);
    EXPECT_EQ(Key(images, 0), QStringLiteral("-_-"));

    EXPECT_EQ(Key(images, 1), QStringLiteral("Default")) << "a set without switches";
    EXPECT_EQ(images.GetCurrentImageFileName(1), QStringLiteral("leer.png"));
    EXPECT_EQ(Key(images, 7), QStringLiteral("Default"));
    EXPECT_TRUE(images.GetCurrentImageFileName(7).isEmpty());
}

TEST_F(InfoImageSets, TheTitleDescribesEachSwitchEntry) {
    TInfoImages images;
    Open(images, cValveSets);
    const QString plain = images.CurrentImageName(0, true, false);
    const QStringList lines = plain.split(u'\n');
    ASSERT_EQ(lines.size(), 2) << plain.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("<font color=\"#008000\"><b>0:</b></font> Beheizung [Heating]: ")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("[Mode, <b>Medium</b>]</font>"))) << lines[1].toStdString();

    const QString html = images.CurrentImageName(0, true, true);
    EXPECT_TRUE(html.contains(QStringLiteral("Medium: <font color=\"#000080\"><i>")));
    EXPECT_TRUE(html.contains(QStringLiteral("</font></i> (<b>3</b>)")));
    EXPECT_TRUE(html.contains(QStringLiteral("<br>")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("Current image file name:</i> <b>ventil13.png</b></font>")))
        << html.toStdString();
    binding.Main()->Heating()->SetSwitchStatus(cbUnchecked);
    EXPECT_TRUE(images.CurrentImageName(0, true, true).endsWith(QStringLiteral("<b>none</b></font>")));
}

TEST_F(InfoImageSets, ASwitchTheDocumentLacksOrAnItemThatIsNoSwitchRaises) {
    for (const char* name : {"Nothing", "Pressure"}) {
        TInfoImages images;
        Open(images, QByteArray("[Sets]\nS=S\n[S]\nSwitch0=Heating\nSwitch1=") + name + "\n");
        try {
            Key(images, 0);
            ADD_FAILURE() << name;
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), QStringLiteral("Switch \"%1\" not found!").arg(QLatin1String(name)));
        }
        EXPECT_TRUE(images.GetCurrentImageFileName(1).isEmpty()) << "other sets still answer";
    }
}

TEST_F(InfoImageSets, PagesMatchWithoutTheirPrefixesAndLetterCase) {
    TInfoImages images;
    Open(images, cValveSets);
    EXPECT_EQ(images.GroupIndexOfPage(QStringLiteral("cxTabSheetPageOptionen")), 0);
    EXPECT_EQ(images.GroupIndexOfPage(QStringLiteral("Eingabe")), 0);
    EXPECT_EQ(images.GroupIndexOfPage(QStringLiteral("cxcxPagePageEXTRA")), 1);
    EXPECT_EQ(images.GroupIndexOfPage(QStringLiteral("PagecxExtra")), -1) << "the prefixes in order";
    EXPECT_EQ(images.GroupIndexOfPage(QStringLiteral("Sonstiges")), -1);
}

TEST_F(InfoImageSets, SetsValuesConnectedFilesAndTheMenu) {
    TInfoImages images;
    Open(images, cValveSets);
    EXPECT_EQ(images.GroupCount(), 2);
    EXPECT_EQ(images.GroupNames(1), QStringLiteral("Leer"));
    EXPECT_TRUE(images.GroupNames(2).isEmpty());
    EXPECT_EQ(images.Groups(1), QStringLiteral("zweiter"));
    EXPECT_TRUE(images.Groups(2).isEmpty());
    EXPECT_TRUE(images.AreImagesAvailable());
    EXPECT_EQ(images.ConnectedFiles(0),
              QStringLiteral("Pages = cxTabSheetEingabe, Optionen\n1_3 = ventil13.png\n1_- = ventil1x.png"));

    QMenu menu;
    QList<int> clicked;
    images.BuildGroupsMenu(&menu, 1, [&](QAction* A) { clicked << A->data().toInt(); });
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Ventilbild"));
    EXPECT_FALSE(actions[0]->isChecked());
    EXPECT_TRUE(actions[1]->isChecked());
    ASSERT_NE(actions[0]->actionGroup(), nullptr);
    EXPECT_TRUE(actions[0]->actionGroup()->isExclusive());
    actions[0]->trigger();
    EXPECT_EQ(clicked, QList<int>{0});
    EXPECT_TRUE(actions[0]->isChecked());
    EXPECT_FALSE(actions[1]->isChecked());
}

TEST_F(InfoImageSets, AFileWithoutSetsGetsTheDefaultSetWrittenOnlyWhenWriteable) {
    for (bool writeable : {false, true}) {
        QFile::remove(Ini());
        TInfoImages images;
        images.SetWriteable(writeable);
        images.SetSCM(&binding.document);
        EXPECT_FALSE(images.AreImagesAvailable());
        EXPECT_EQ(images.GroupCount(), 0) << "this call adds the set";
        EXPECT_EQ(images.GroupCount(), 1);
        EXPECT_EQ(images.GroupNames(0), QStringLiteral("Default_Set"));
        images.SetCurrentImageFileName(0, dir.filePath(QStringLiteral("sub/pumpe.png")));
        EXPECT_EQ(images.GetCurrentImageFileName(0), QStringLiteral("pumpe.png")) << "the name only";
        EXPECT_TRUE(images.IniChanged());
        images.NewIniFile(QString());
        EXPECT_FALSE(images.IniFileOpen());
        EXPECT_EQ(QFile::exists(Ini()), writeable);
    }
    EXPECT_EQ(ReadWholeFile(Ini()).replace("\r\n", "\n"),
              QByteArray("[Sets]\nDefault_Set=Standard\n\n[Default_Set]\nDefault=pumpe.png\n"));

    // Removing the image deletes its key; reopening reads it back in order.
    TInfoImages images;
    images.SetWriteable(true);
    images.SetSCM(&binding.document);
    EXPECT_EQ(images.GroupCount(), 1);
    images.SetCurrentImageFileName(0, QString());
    EXPECT_TRUE(images.GetCurrentImageFileName(0).isEmpty());
    images.SetSCM(nullptr);
    EXPECT_FALSE(ReadWholeFile(Ini()).contains("pumpe.png"));
}

TEST_F(InfoImageSets, ABrokenFileOrNoFileAnswersWithoutFailing) {
    TInfoImages none;
    EXPECT_EQ(none.GroupCount(), 0);
    EXPECT_EQ(none.GroupCount(), 0) << "nothing to add to";
    EXPECT_TRUE(none.GroupNames(0).isEmpty());
    EXPECT_EQ(none.GroupIndexOfPage(QStringLiteral("A")), -1);
    EXPECT_EQ(Key(none, 0), QStringLiteral("Default"));
    none.SetCurrentImageFileName(0, QStringLiteral("x.png"));
    EXPECT_FALSE(none.IniChanged());
    QMenu menu;
    none.BuildGroupsMenu(&menu, 0, nullptr);
    EXPECT_TRUE(menu.actions().isEmpty());

    TInfoImages broken;
    Open(broken, QByteArray("\x00\xff[Sets\n=\n[[]]\nSwitch0\n", 24));
    EXPECT_GE(broken.GroupCount(), 0);
    EXPECT_NO_THROW(broken.ConnectedFiles(0));
    EXPECT_NO_THROW(broken.GroupIndexOfPage(QStringLiteral("A")));
}

} // namespace UInfoImageKeysTest
