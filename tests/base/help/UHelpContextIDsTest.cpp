#include "base/help/UHelpContextIDs.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/FSelectOne.h"
#include "base/help/HelpFunc.h"
#include "base/settings/RegistryStore.h"
#include "base/text/StrFuncFiles.h"
#include "tests/base/rtl/FileSizeLimit.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace UHelpContextIDs;

namespace {

// The window class the context files name.
class TFormMain : public QWidget {
    Q_OBJECT
};

class TFormOther : public QWidget {
    Q_OBJECT
};

const QString cEdP1Line = QStringLiteral("TFormMain.edP1\t120\t-1\t\t-1");

// Switches help authoring on or off in the user's key store.
void SetHelpAuthoring(bool On) {
    TRegistry reg(BasicDecl::cRootKey);
    const QString key = u'\\' + StrFunc::ConcatPath(BasicDecl::rsProgramKey.Text(),
                                                    QStringLiteral("Help"), false, u'\\');
    ASSERT_TRUE(reg.OpenKey(key, true));
    reg.WriteInteger(QStringLiteral("CanEdit"), On ? 1 : 0);
}

QStringList Lines(const THelpContextIDs& Table) {
    TStringList lines;
    Table.SaveToStringList(lines);
    return lines.ToQStringList();
}

QStringList Lines(const TOtherHelpIDs& Table) {
    TStringList lines;
    Table.SaveToStringList(lines);
    return lines.ToQStringList();
}

TStringList ListOf(const QStringList& Lines) {
    return TStringList(Lines);
}

ino_t InodeOf(const QString& FileName) {
    struct stat st {};
    return ::stat(QFile::encodeName(FileName).constData(), &st) == 0 ? st.st_ino : 0;
}

QWidget* Child(const QString& Name, QWidget* Parent) {
    auto* w = new QWidget(Parent);
    w->setObjectName(Name);
    return w;
}

// Registers a provider for the life of the object.
class TRegisteredHelpIds {
public:
    explicit TRegisteredHelpIds(const THlpInfos* AInfos) { HelpFunc::RegisterHlpInfo(AInfos); }
    ~TRegisteredHelpIds() { HelpFunc::RegisterHlpInfo(nullptr); }
    TRegisteredHelpIds(const TRegisteredHelpIds&) = delete;
    TRegisteredHelpIds& operator=(const TRegisteredHelpIds&) = delete;
};

// Context files in a folder of their own, help authoring on unless a test
// switches it off.
class HelpContextIDsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        SetHelpIDsFolder(fDir.path());
        SetHelpAuthoring(true);
    }
    void TearDown() override {
        SetHelpIDsFolder(QString());
        SetSelectOneHook(nullptr);
    }

    QString File(const QString& Name) const { return fDir.filePath(Name); }
    void Write(const QString& Name, const QStringList& Lines) const {
        WriteWholeFile(File(Name), Rtl::AnsiEncode(Lines.join(QStringLiteral("\r\n")) +
                                                   QStringLiteral("\r\n")));
    }
    QByteArray Read(const QString& Name) const { return ReadWholeFile(File(Name)); }

    TSettingsTestFolders fSettings;
    QTemporaryDir fDir;
    TFormMain fForm;
};

} // namespace

TEST(THelpID, LineIsReadAndWrittenBackAsItStands) {
    const THelpID entry(cEdP1Line);
    EXPECT_EQ(entry.FormName, QStringLiteral("TFormMain"));
    EXPECT_EQ(entry.CtrlName, QStringLiteral("edP1"));
    EXPECT_EQ(entry.ID, 120);
    EXPECT_EQ(entry.SwitchIndex, -1);
    EXPECT_EQ(entry.DepSwitch, QString());
    EXPECT_EQ(entry.DepSwitchIndex, -1);
    EXPECT_EQ(entry.LineString(), cEdP1Line);
    EXPECT_EQ(entry.LineStringNoID(), QStringLiteral("TFormMain.edP1\t-1\t\t-1"));
}

TEST(THelpID, FieldsThatAreNoNumbersTakeTheirDefaults) {
    const struct {
        const char* Line;
        const char* Form;
        const char* Ctrl;
        int32_t Id;
        int32_t Switch;
        const char* Dep;
        int32_t DepIndex;
    } cases[] = {
        {"TFormMain.edP1\tx\ty\trgKind\tz", "TFormMain", "edP1", 0, -1, "rgKind", -1},
        {"TFormMain.edP1\t5\t2\trgKind\t3", "TFormMain", "edP1", 5, 2, "rgKind", 3},
        // Without a dependent switch there is no state of it.
        {"TFormMain.edP1\t5\t2\t\t7", "TFormMain", "edP1", 5, 2, "", -1},
        {".Info\t3", "", "Info", 3, -1, "", -1},
        {"Free\t4", "", "Free", 4, -1, "", -1},
        {"Topic.Page.htm\t9\t-1\t\t-1", "Topic", "Page.htm", 9, -1, "", -1},
    };
    for (const auto& c : cases) {
        const THelpID entry(QString::fromLatin1(c.Line));
        EXPECT_EQ(entry.FormName, QString::fromLatin1(c.Form)) << c.Line;
        EXPECT_EQ(entry.CtrlName, QString::fromLatin1(c.Ctrl)) << c.Line;
        EXPECT_EQ(entry.ID, c.Id) << c.Line;
        EXPECT_EQ(entry.SwitchIndex, c.Switch) << c.Line;
        EXPECT_EQ(entry.DepSwitch, QString::fromLatin1(c.Dep)) << c.Line;
        EXPECT_EQ(entry.DepSwitchIndex, c.DepIndex) << c.Line;
    }
}

TEST(UHelpContextIDs, MessageAndFreeHelpIdentifiers) {
    EXPECT_EQ(MessageStr(3), QStringLiteral("_message_3"));
    EXPECT_EQ(MessageStr(-1), QStringLiteral("_message"));
    EXPECT_EQ(MessageStr(0), QStringLiteral("_message_0"));
    EXPECT_EQ(OtherStr(-1), QStringLiteral("_freehelp"));
    EXPECT_EQ(OtherStr(12), QStringLiteral("_freehelp_12"));
}

TEST_F(HelpContextIDsTest, FileIsReadSortedAndWrittenBackIdentically) {
    const QStringList lines = {QStringLiteral("TFormZ.a\t7\t-1\t\t-1"), cEdP1Line,
                               QStringLiteral(".Info\t3\t-1\t\t-1"),
                               QStringLiteral("tformmain.edP0\t8\t2\trgKind\t1")};
    Write(QStringLiteral("fluvon_M.ccx"), lines);
    THelpContextIDs table(QStringLiteral("M"), QString(), false);
    EXPECT_EQ(table.ccxFileName(), File(QStringLiteral("fluvon_M.ccx")));
    ASSERT_EQ(table.Count(), 4);
    EXPECT_EQ(Lines(table), (QStringList{lines[2], lines[3], cEdP1Line, lines[0]}));
    const int32_t index =
        table.IndexOf(QStringLiteral("EDP1"), QStringLiteral("TFORMMAIN"), -1, QString(), -1);
    ASSERT_GE(index, 0);
    EXPECT_EQ(table.Items(index)->LineString(), cEdP1Line);

    table.SaveToFile(File(QStringLiteral("copy.ccx")));
    EXPECT_EQ(Read(QStringLiteral("copy.ccx")),
              Rtl::AnsiEncode(QStringList{lines[2], lines[3], cEdP1Line, lines[0]}.join(
                                  QStringLiteral("\r\n")) +
                              QStringLiteral("\r\n")));
}

TEST_F(HelpContextIDsTest, IdentifierFindsTheEntryWithOrWithoutTheLeadingT) {
    THelpContextIDs table(QStringLiteral("M"), QString(), false);
    table.LoadFromStringList(ListOf({cEdP1Line, QStringLiteral(".Info\t3\t-1\t\t-1")}));
    const int32_t edP1 =
        table.IndexOf(QStringLiteral("edP1"), QStringLiteral("TFormMain"), -1, QString(), -1);
    ASSERT_GE(edP1, 0);
    EXPECT_EQ(table.IndexOf(QStringLiteral("TFormMain.edP1")), edP1);
    EXPECT_EQ(table.IndexOf(QStringLiteral("FormMain.edP1")), edP1);
    EXPECT_EQ(table.IndexOf(QStringLiteral("TFormOther.edP1")), -1);
    EXPECT_EQ(table.IndexOf(QStringLiteral("tformmain.edP1")), -1);
    EXPECT_EQ(table.HlpIndexOfIdent(QStringLiteral("Info")), 3);
    EXPECT_EQ(table.HlpIndexOfIdent(QStringLiteral(".Info")), 3);
    EXPECT_EQ(table.HlpIndexOfIdent(QStringLiteral("Missing")), 0);
}

TEST_F(HelpContextIDsTest, NewTableLoadsTheFirstExistingFileAndWritesItsOwnOnlyWhenSaved) {
    const QString own = QStringLiteral("fluvon_M_Design.ccx");
    const QStringList candidates = {own, QStringLiteral("fluvon_M.ccx"),
                                    QStringLiteral("fluvon_Design.ccx"),
                                    QStringLiteral("fluvon.ccx")};
    for (int first = 0; first < candidates.size(); ++first) {
        for (const QString& name : QDir(fDir.path()).entryList(QDir::Files))
            QFile::remove(File(name));
        for (int i = first; i < candidates.size(); ++i)
            Write(candidates[i], {QStringLiteral("TFormA.a\t%1\t-1\t\t-1").arg(10 + i)});
        const QByteArray before = Read(own);
        {
            // The postfix gets its "_".
            THelpContextIDs table(QStringLiteral("M"), QStringLiteral("Design"), false);
            EXPECT_EQ(table.Postfix(), QStringLiteral("_Design"));
            EXPECT_EQ(table.ccxFileName(), File(own));
            ASSERT_EQ(table.Count(), 1) << first;
            EXPECT_EQ(table.Items(0)->ID, 10 + first);
            // Reading writes nothing; the table goes to its own file when saved.
            EXPECT_EQ(Read(own), before) << first;
            table.SaveToFile();
            EXPECT_EQ(Read(own), Rtl::AnsiEncode(table.Items(0)->LineString() + "\r\n")) << first;
        }
    }
    // Unchanged and not saved, a table read from another file makes none of
    // its own when it goes.
    for (const QString& name : QDir(fDir.path()).entryList(QDir::Files))
        QFile::remove(File(name));
    Write(candidates[1], {QStringLiteral("TFormA.a\t11\t-1\t\t-1")});
    { THelpContextIDs table(QStringLiteral("M"), QStringLiteral("Design"), false); }
    EXPECT_FALSE(QFile::exists(File(own)));
    // A changed one saves itself as it goes.
    {
        THelpContextIDs table(QStringLiteral("M"), QStringLiteral("Design"), false);
        table.IdentToList(QStringLiteral("Info"), 4);
    }
    EXPECT_TRUE(QFile::exists(File(own)));
    // Nothing to read: an empty table, and no file made for it.
    for (const QString& name : QDir(fDir.path()).entryList(QDir::Files))
        QFile::remove(File(name));
    {
        THelpContextIDs table(QStringLiteral("M"), QStringLiteral("_Design"), false);
        EXPECT_EQ(table.Count(), 0);
    }
    EXPECT_TRUE(QDir(fDir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(HelpContextIDsTest, UnchangedTableLeavesItsFileAlone) {
    Write(QStringLiteral("fluvon_M.ccx"), {cEdP1Line});
    THelpContextIDs table(QStringLiteral("M"), QString(), false);
    const QString file = File(QStringLiteral("fluvon_M.ccx"));
    const ino_t inode = InodeOf(file);
    ASSERT_NE(inode, ino_t(0));
    table.SaveToFile();
    EXPECT_EQ(InodeOf(file), inode);

    table.IdentToList(QStringLiteral("Info"), 4);
    table.SaveToFile();
    EXPECT_NE(InodeOf(file), inode);
    EXPECT_EQ(Read(QStringLiteral("fluvon_M.ccx")),
              QByteArray(".Info\t4\t-1\t\t-1\r\n") + cEdP1Line.toLatin1() + "\r\n");
}

TEST_F(HelpContextIDsTest, WithoutHelpAuthoringNothingIsWritten) {
    SetHelpAuthoring(false);
    Write(QStringLiteral("fluvon.ccx"), {cEdP1Line});
    {
        THelpContextIDs table(QStringLiteral("M"), QStringLiteral("_Design"), false);
        ASSERT_EQ(table.Count(), 1);
        table.IdentToList(QStringLiteral("Info"), 4);
        table.SaveToFile();
        table.SaveToFile(File(QStringLiteral("other.ccx")));
        TOtherHelpIDs others(QStringLiteral("M"));
        others.Add(QStringLiteral("a"), 1);
    }
    EXPECT_EQ(QDir(fDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("fluvon.ccx")});
    EXPECT_EQ(Read(QStringLiteral("fluvon.ccx")), cEdP1Line.toLatin1() + "\r\n");
}

TEST_F(HelpContextIDsTest, FailedWriteKeepsThePreviousFile) {
    Write(QStringLiteral("fluvon_M.ccx"), {cEdP1Line});
    const QByteArray before = Read(QStringLiteral("fluvon_M.ccx"));
    THelpContextIDs table(QStringLiteral("M"), QString(), false);
    for (int i = 0; i < 200; ++i)
        table.IdentToList(QStringLiteral("Topic%1").arg(i), i + 1);
    {
        const TFileSizeLimit limit(1024);
        ASSERT_TRUE(limit.Active());
        table.SaveToFile();
    }
    EXPECT_EQ(Read(QStringLiteral("fluvon_M.ccx")), before);

    // A folder the process may not write to.
    if (::geteuid() != 0) {
        const QString folder = fDir.path();
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        table.SaveToFile();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(Read(QStringLiteral("fluvon_M.ccx")), before);
    }
    table.Clear();
    table.LoadFromFile();
    EXPECT_EQ(Lines(table), QStringList{cEdP1Line});
}

TEST_F(HelpContextIDsTest, ControlEntriesFollowIdAndDependency) {
    QWidget* edP1 = Child(QStringLiteral("edP1"), &fForm);
    auto* inner = new QWidget(&fForm);
    QWidget* edP2 = Child(QStringLiteral("edP2"), inner);
    THelpContextIDs table(QStringLiteral("M"), QString(), false);

    table.ControlToList(edP1, 120, -1, QString(), 5);
    EXPECT_EQ(Lines(table), QStringList{cEdP1Line});
    EXPECT_EQ(edP1->property("HelpContext").toInt(), 120);
    // -1 stands for the control's current help context.
    edP2->setProperty("HelpContext", 130);
    table.ControlToList(edP2, -1, -1, QString(), -1);
    EXPECT_EQ(table.HlpIndexOf(edP2, -1, QString(), -1), 130);
    EXPECT_EQ(
        table.HlpIndexOf(QStringLiteral("edP2"), QStringLiteral("TFormMain"), -1, QString(), -1),
        130);
    table.ControlToList(edP1, 121, -1, QString(), -1);
    EXPECT_EQ(table.HlpIndexOf(edP1, -1, QString(), -1), 121);
    EXPECT_EQ(table.Count(), 2);

    // Id 0 without dependency deletes; with a dependent switch an entry stays.
    table.ControlToList(edP1, 0, -1, QString(), -1);
    EXPECT_EQ(table.IndexOf(edP1, -1, QString(), -1), -1);
    table.ControlToList(edP1, 0, 2, QStringLiteral("rgKind"), 1);
    EXPECT_EQ(Lines(table), (QStringList{QStringLiteral("TFormMain.edP1\t0\t2\trgKind\t1"),
                                         QStringLiteral("TFormMain.edP2\t130\t-1\t\t-1")}));
    EXPECT_FALSE(table.HlpIndexExists(edP1, 2, QStringLiteral("rgKind"), 1));
    table.ControlToList(edP1, 140, 2, QStringLiteral("rgKind"), 1);
    EXPECT_TRUE(table.HlpIndexExists(edP1, 2, QStringLiteral("rgKind"), 1));
    // The dependency matches exactly, its state too.
    EXPECT_EQ(table.IndexOf(edP1, 2, QStringLiteral("rgkind"), 1), -1);
    EXPECT_EQ(table.IndexOf(edP1, 2, QStringLiteral("rgKind"), 2), -1);
    EXPECT_EQ(table.IndexOf(edP1, -1, QStringLiteral("rgKind"), 1), -1);

    // Off a switch the entry keeps its place with no number, unless asked.
    table.DelControl(edP1, 2, QStringLiteral("rgKind"), 1, false);
    EXPECT_EQ(table.HlpIndexOf(edP1, 2, QStringLiteral("rgKind"), 1), 0);
    EXPECT_GE(table.IndexOf(edP1, 2, QStringLiteral("rgKind"), 1), 0);
    table.DelControl(edP1, 2, QStringLiteral("rgKind"), 1, true);
    EXPECT_EQ(table.IndexOf(edP1, 2, QStringLiteral("rgKind"), 1), -1);
    table.DelControl(edP2, -1, QString(), -1, false);
    EXPECT_EQ(table.Count(), 0);
}

TEST_F(HelpContextIDsTest, IdentifiersKeepTheControlsFindable) {
    THelpContextIDs table(QStringLiteral("M"), QString(), false);
    table.LoadFromStringList(
        ListOf({QStringLiteral("TFormA.z\t1\t-1\t\t-1"), QStringLiteral("TFormB.a\t2\t-1\t\t-1"),
                QStringLiteral("TFormC.b\t3\t-1\t\t-1"), QStringLiteral("TFormD.c\t4\t-1\t\t-1")}));
    table.IdentToList(QStringLiteral("TFormZ.a"), 5);
    table.IdentToList(QStringLiteral("Info"), 6);
    EXPECT_EQ(table.HlpIndexOf(QStringLiteral("z"), QStringLiteral("TFormA"), -1, QString(), -1),
              1);
    EXPECT_EQ(table.HlpIndexOf(QStringLiteral("c"), QStringLiteral("TFormD"), -1, QString(), -1),
              4);
    for (int32_t i = 1; i < table.Count(); ++i)
        EXPECT_LT(
            QString::compare(table.Items(i - 1)->Key(), table.Items(i)->Key(), Qt::CaseInsensitive),
            0);
    EXPECT_EQ(table.HlpIndexOfIdent(QStringLiteral("TFormZ.a")), 5);
    table.IdentToList(QStringLiteral("TFormZ.a"), 7);
    EXPECT_EQ(table.HlpIndexOfIdent(QStringLiteral("TFormZ.a")), 7);
    EXPECT_EQ(table.Count(), 6);
    table.IdentToList(QStringLiteral("TFormZ.a"), 0);
    table.DelIdent(QStringLiteral("Info"));
    EXPECT_EQ(table.Count(), 4);
}

TEST_F(HelpContextIDsTest, IdentifiersTellTheProviderButComponentsDoNot) {
    class TRecording : public THlpInfos {
    public:
        mutable QStringList Told;
        void SetIdentHelpContext(const QString& Ident, int32_t Value,
                                 const QString& ProjName) const override {
            Told << QStringLiteral("%1=%2@%3").arg(Ident).arg(Value).arg(ProjName);
        }
    } recording;
    const TRegisteredHelpIds registered(&recording);
    THelpContextIDs table(QStringLiteral("M"), QString(), false);
    table.IdentToList(QStringLiteral("Info"), 3);
    table.ComponentToList(QStringLiteral("FormMain.acSave"), 4);
    table.ComponentToList(QStringLiteral("tFormX.acOpen"), 5);
    EXPECT_EQ(recording.Told, QStringList{QStringLiteral("Info=3@M")});
    EXPECT_EQ(Lines(table), (QStringList{QStringLiteral(".Info\t3\t-1\t\t-1"),
                                         QStringLiteral("TFormMain.acSave\t4\t-1\t\t-1"),
                                         QStringLiteral("tFormX.acOpen\t5\t-1\t\t-1")}));
}

TEST_F(HelpContextIDsTest, ComponentsAreKeptUnderTheirWindow) {
    THelpContextIDs table(QStringLiteral("M"), QString(), false);
    QObject action(&fForm);
    action.setObjectName(QStringLiteral("acSave"));
    auto* panel = new QWidget(&fForm);
    auto* nested = new QObject(panel);
    nested->setObjectName(QStringLiteral("acNested"));
    EXPECT_EQ(table.IndexOfComponent(&action), -1);
    EXPECT_EQ(table.AddComponent(&action, 9)->Key(), QStringLiteral("TFormMain.acSave"));
    table.AddComponent(nested, 10);
    table.AddComponent(&action, 11);
    EXPECT_EQ(table.Count(), 2);
    const int32_t index = table.IndexOfComponent(&action);
    ASSERT_GE(index, 0);
    EXPECT_EQ(table.Items(index)->ID, 11);
    EXPECT_EQ(table.Items(table.IndexOfComponent(nested))->Key(),
              QStringLiteral("TFormMain.acNested"));
    // Exact: another spelling of the name is another component.
    QObject other(&fForm);
    other.setObjectName(QStringLiteral("ACSAVE"));
    EXPECT_EQ(table.IndexOfComponent(&other), -1);
}

TEST_F(HelpContextIDsTest, DependentControlsAreListedOnlyForASwitch) {
    class TSwitches : public THlpInfos {
    public:
        bool CtrlIsSwitch(QObject* AControl) const override {
            return AControl->objectName().startsWith(u"rg");
        }
    } switches;
    QWidget* edP1 = Child(QStringLiteral("edP1"), &fForm);
    QWidget* edP2 = Child(QStringLiteral("edP2"), &fForm);
    QWidget* rgKind = Child(QStringLiteral("rgKind"), &fForm);
    TFormOther otherForm;
    QWidget* rgElsewhere = Child(QStringLiteral("rgKind"), &otherForm);
    THelpContextIDs table(QStringLiteral("M"), QString(), false);
    table.LoadFromStringList(ListOf({QStringLiteral("TFormMain.edP1\t1\t-1\trgKind\t1"),
                                     QStringLiteral("TFormMain.edP1\t2\t-1\trgKind\t2"),
                                     QStringLiteral("TFormMain.edP1\t3\t-1\tcbMode\t0"),
                                     QStringLiteral("TFormMain.edP2\t4\t1\trgKind\t0"),
                                     QStringLiteral("TFormMain.edP3\t5\t-1\tcbMode\t1"),
                                     QStringLiteral("TFormOther.edP4\t6\t-1\trgKind\t1"),
                                     QStringLiteral("TFormMain.edP5\t7\t-1\t\t-1")}));
    TStringList list;
    {
        const TRegisteredHelpIds registered(&switches);
        table.DepCtrlsOfSwitch(rgKind, list);
        EXPECT_EQ(list.ToQStringList(),
                  (QStringList{QStringLiteral("edP1"), QStringLiteral("edP2")}));
        EXPECT_TRUE(table.HasDepControls(rgKind));
        table.DepCtrlsOfSwitch(rgElsewhere, list);
        EXPECT_EQ(list.ToQStringList(), QStringList{QStringLiteral("edP4")});
        EXPECT_FALSE(table.HasDepControls(edP1));
    }
    table.DepCtrlsOfSwitch(rgKind, list);
    EXPECT_TRUE(list.IsEmpty());

    table.DepSwitchesOfCtrl(edP1, list);
    const QStringList deps = list.ToQStringList();
    EXPECT_EQ(std::set<QString>(deps.begin(), deps.end()),
              (std::set<QString>{QStringLiteral("rgKind"), QStringLiteral("cbMode")}));
    EXPECT_EQ(deps.size(), 2);
    EXPECT_EQ(table.DepSwitchesOfCtrl(edP2), QStringLiteral("rgKind"));
    EXPECT_EQ(table.DepSwitchesOfCtrl(rgKind), QString());

    QList<int32_t> ids;
    table.HlpIndexesOfForm(QStringLiteral("TFormMain"), ids);
    table.HlpIndexesOfForm(QStringLiteral("tformother"), ids);
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()), (std::set<int32_t>{1, 2, 3, 4, 5, 7}));
    TStringList found;
    table.FindCtrlsOfId(4, found);
    ASSERT_EQ(found.Count(), 1);
    EXPECT_EQ(found[0], QStringLiteral("TFormMain.edP2\t4\t1\trgKind\t0"));
    EXPECT_EQ(static_cast<THelpID*>(found.Objects(0))->CtrlName, QStringLiteral("edP2"));
    EXPECT_TRUE(table.IdIsUsed(7));
    EXPECT_FALSE(table.IndexExists(8));
}

TEST_F(HelpContextIDsTest, DuplicateLinesKeepExactlyTheChosenOne) {
    THelpContextIDs table(QStringLiteral("M"), QString(), false);
    const QStringList lines = {QStringLiteral("TFormMain.edP1\t5\t-1\t\t-1"),
                               QStringLiteral("TFormMain.edP1\t6\t-1\t\t-1"),
                               QStringLiteral("TFormMain.edP1\t6\t-1\t\t-1"),
                               QStringLiteral("TFormMain.edP1\t7\t2\t\t-1"),
                               QStringLiteral("TFormMain.edP2\t8\t-1\t\t-1")};
    const TStringList data = ListOf({QStringLiteral("TFormMain.edP1\t-1\t\t-1")});

    table.LoadFromStringList(ListOf(lines));
    QStringList offered;
    QString title;
    SetSelectOneHook([&](TFormSelectOne& Form) {
        title = Form.windowTitle();
        for (int i = 0; i < Form.ListBox()->count(); ++i)
            offered << Form.ListBox()->item(i)->text();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(table.LEDeleteDoubCtrls(QString(), data));
    EXPECT_EQ(title, QStringLiteral("Welcher Eintrag soll bleiben?"));
    EXPECT_EQ(offered, lines.mid(0, 3));
    EXPECT_EQ(Lines(table), lines);

    // The second of two identical lines is chosen: one of them stays.
    for (const int row : {2, 0}) {
        table.LoadFromStringList(ListOf(lines));
        SetSelectOneHook([row](TFormSelectOne& Form) {
            Form.ListBox()->setCurrentRow(row);
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(table.LEDeleteDoubCtrls(QString(), data));
        EXPECT_EQ(Lines(table), (QStringList{lines[row], lines[3], lines[4]}));
    }
}

TEST_F(HelpContextIDsTest, DeletingAnIdRemovesAllItsEntries) {
    THelpContextIDs table(QStringLiteral("M"), QString(), false);
    table.LoadFromStringList(
        ListOf({QStringLiteral("TFormMain.edP1\t5\t-1\t\t-1"),
                QStringLiteral("TFormMain.edP2\t6\t-1\t\t-1"), QStringLiteral(".Info\t5\t-1\t\t-1"),
                QStringLiteral(".Free\t0\t-1\t\t-1")}));
    EXPECT_TRUE(table.LEDeleteID(QString(), ListOf({QStringLiteral("5")})));
    EXPECT_EQ(Lines(table), (QStringList{QStringLiteral(".Free\t0\t-1\t\t-1"),
                                         QStringLiteral("TFormMain.edP2\t6\t-1\t\t-1")}));
    // No number: the entries without one stay.
    EXPECT_TRUE(table.LEDeleteID(QString(), ListOf({QStringLiteral("x")})));
    EXPECT_TRUE(table.LEDeleteID(QString(), TStringList()));
    EXPECT_EQ(table.Count(), 2);
    table.DelIndex(2);
    table.DelIndex(-1);
    EXPECT_EQ(table.Count(), 2);
}

TEST_F(HelpContextIDsTest, NewNumbersLieAboveTheCandidateAndAreUnused) {
    THelpContextIDs table(QStringLiteral("M"), QString(), false);
    table.LoadFromStringList(
        ListOf({QStringLiteral(".a\t3\t-1\t\t-1"), QStringLiteral(".b\t7\t-1\t\t-1"),
                QStringLiteral(".c\t2\t-1\t\t-1")}));
    QWidget* edit = Child(QStringLiteral("edP1"), &fForm);
    const struct {
        int32_t Context;
        int32_t MinId;
        int32_t Expected;
    } cases[] = {
        {0, 0, 8}, {0, 20, 20}, {4, 0, 5}, {6, 0, 8}, {1, 0, 4},
    };
    for (const auto& c : cases) {
        edit->setProperty("HelpContext", c.Context);
        EXPECT_EQ(table.NewContextId(edit, c.MinId), c.Expected) << c.Context << " " << c.MinId;
    }
    EXPECT_EQ(table.NewContextId(nullptr, 10), 11);
    EXPECT_EQ(table.NewIdentContextId(QStringLiteral("x"), 0), 4);
    EXPECT_EQ(table.NewIdentContextId(QStringLiteral("x"), 9), 9);
}

TEST_F(HelpContextIDsTest, TableFromThePackIsNeverWritten) {
    SetHelpAuthoring(true);
    THelpContextIDs table(QStringLiteral("NoSuchModuleInPack"), QString(), true);
    EXPECT_TRUE(table.WantRTHelpFiles());
    EXPECT_EQ(table.Count(), 0);
    EXPECT_TRUE(table.ccxFileName().isEmpty());
    table.IdentToList(QStringLiteral("Info"), 3);
    table.BuildccxFileName();
    EXPECT_EQ(table.Count(), 0);
    EXPECT_TRUE(QDir(fDir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(HelpContextIDsTest, RebuildingTheNameBindsTheModulesFileOrTheShared) {
    Write(QStringLiteral("fluvon.ccx"), {cEdP1Line});
    {
        SetHelpAuthoring(false);
        THelpContextIDs table(QStringLiteral("M"), QString(), false);
        table.BuildccxFileName();
        EXPECT_EQ(table.ccxFileName(), File(QStringLiteral("fluvon.ccx")));
        EXPECT_EQ(Lines(table), QStringList{cEdP1Line});
    }
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("fluvon_Original.ccx"))));

    SetHelpAuthoring(true);
    THelpContextIDs table(QStringLiteral("M"), QString(), false);
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("fluvon_M.ccx")))) << "until it is saved";
    table.IdentToList(QStringLiteral("Info"), 4);
    table.BuildccxFileName();
    EXPECT_EQ(table.ccxFileName(), File(QStringLiteral("fluvon_M.ccx")));
    EXPECT_EQ(Lines(table), (QStringList{QStringLiteral(".Info\t4\t-1\t\t-1"), cEdP1Line}));
    EXPECT_EQ(Read(QStringLiteral("fluvon_Original.ccx")), Read(QStringLiteral("fluvon.ccx")));

    // The design-time table takes its module's file and makes its own of it.
    ASSERT_TRUE(QFile::remove(File(QStringLiteral("fluvon.ccx"))));
    THelpContextIDs design(QStringLiteral("N"), QStringLiteral("_Design"), false);
    EXPECT_EQ(design.Count(), 0);
    Write(QStringLiteral("fluvon_N.ccx"), {QStringLiteral(".Other\t9\t-1\t\t-1")});
    design.BuildccxFileName();
    EXPECT_EQ(design.ccxFileName(), File(QStringLiteral("fluvon_N_Design.ccx")));
    EXPECT_EQ(Read(QStringLiteral("fluvon_N_Design.ccx")), Read(QStringLiteral("fluvon_N.ccx")));
}

TEST_F(HelpContextIDsTest, RegistriesHoldOneTableAModuleWhateverItsSpelling) {
    SetHelpAuthoring(false);
    // The tables live as long as the process: a name of its own for each run.
    static int run = 0;
    const QString module = QStringLiteral("RegistryModule%1").arg(++run);
    THelpContextIDs& act = ActHelpContextIDs(module);
    EXPECT_EQ(&ActHelpContextIDs(module.toUpper()), &act);
    EXPECT_TRUE(act.WantRTHelpFiles());
    EXPECT_TRUE(act.Postfix().isEmpty());
    THelpContextIDs& dsg = DsgHelpContextIDs(module.toLower());
    EXPECT_NE(&dsg, &act);
    EXPECT_EQ(&DsgHelpContextIDs(module), &dsg);
    EXPECT_FALSE(dsg.WantRTHelpFiles());
    EXPECT_EQ(dsg.ccxFileName(),
              File(QStringLiteral("fluvon_%1_Design.ccx").arg(module.toLower())));
    TOtherHelpIDs& ohi = OhiOfModule(module);
    EXPECT_EQ(&OhiOfModule(module.toUpper()), &ohi);
    EXPECT_EQ(ohi.ohiFileName(), File(QStringLiteral("fluvon_%1.ohi").arg(module)));

    SetHelpAuthoring(true);
    EXPECT_FALSE(ActHelpContextIDs(module + QStringLiteral("Editing")).WantRTHelpFiles());
}

TEST_F(HelpContextIDsTest, OtherIdentifiersKeepTheirFileOrder) {
    const QStringList lines = {QStringLiteral("1\t_freehelp_1\t\tFreie Hilfe\t10\t0"),
                               QStringLiteral("2\t_message_3\tFormMain\tMeldung 3\t11\t2"),
                               QStringLiteral("3\tdeep\t\tTief\t12\t0"),
                               QStringLiteral("2\tb\t\tB\t13\t0"),
                               QStringLiteral("1\ta\t\tA\t14\t1")};
    Write(QStringLiteral("fluvon.ohi"), lines);
    {
        TOtherHelpIDs others(QStringLiteral("M"));
        EXPECT_EQ(Lines(others), lines);
        // Not sorted, yet every identifier is found.
        EXPECT_EQ(others.IndexOf(QStringLiteral("a")), 4);
        EXPECT_EQ(others.IndexOf(QStringLiteral("b")), 3);
        EXPECT_EQ(others.IndexOf(QStringLiteral("_message_3")), 1);
        EXPECT_EQ(others.IndexOf(QStringLiteral("A")), -1);
        EXPECT_EQ(others.ParentOf(QStringLiteral("deep"))->Ident, QStringLiteral("_message_3"));
        EXPECT_EQ(others.ParentOf(QStringLiteral("b"))->Ident, QStringLiteral("_freehelp_1"));
        EXPECT_EQ(others.ParentOf(QStringLiteral("a"))->Ident, QStringLiteral("a"));
        EXPECT_EQ(others.ParentOf(QStringLiteral("missing")), nullptr);
        EXPECT_TRUE(others.IdIsUsed(13));
        EXPECT_FALSE(others.IdIsUsed(15));
    }
    // Read from the shared file and not changed: no file of the module's own.
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("fluvon_M.ohi"))));

    TOtherHelpIDs others(QStringLiteral("M"));
    EXPECT_EQ(others.AddIdent(QStringLiteral("b"), 20)->ID, 20);
    EXPECT_EQ(others.Count(), 5);
    others.AddIdent(QStringLiteral("_freehelp_0"), 21);
    EXPECT_EQ(others.GetItems(0)->Ident, QStringLiteral("_freehelp_0"));
    EXPECT_EQ(others.GetItems(0)->Level, 1);
    others.Add(QStringLiteral("_freehelp_0b"), 22);
    EXPECT_EQ(others.GetItems(others.Count() - 1)->LineString(),
              QStringLiteral("1\t_freehelp_0b\t\t\t22\t0"));
    others.DelIdent(QStringLiteral("deep"));
    EXPECT_EQ(others.IndexOf(QStringLiteral("deep")), -1);
    EXPECT_EQ(others.Count(), 6);
}

TEST(TOtherHelpID, FieldsThatAreNoNumbersTakeTheirDefaults) {
    const TOtherHelpID entry(QStringLiteral("x\tIdent\tComp\tCaption\ty\tz"));
    EXPECT_EQ(entry.Level, 1);
    EXPECT_EQ(entry.Ident, QStringLiteral("Ident"));
    EXPECT_EQ(entry.ComponentName, QStringLiteral("Comp"));
    EXPECT_EQ(entry.Caption, QStringLiteral("Caption"));
    EXPECT_EQ(entry.ID, 0);
    EXPECT_EQ(entry.ImageIndex, 0);
    TOtherHelpID copy(QStringLiteral("a"), 1);
    copy.Assign(TOtherHelpID(QStringLiteral("3\tb\tc\td\t4\t5")));
    EXPECT_EQ(copy.LineString(), QStringLiteral("3\tb\tc\td\t4\t5"));
}

#include "UHelpContextIDsTest.moc"
