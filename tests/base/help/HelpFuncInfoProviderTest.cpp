#include "base/help/HelpFunc.h"

#include "base/controls/YRKStdCtrls.h"
#include "base/help/UHelpContextIDs.h"
#include "base/rtl/Classes.h"
#include "base/text/StrFuncFiles.h"
#include "tests/base/help/HelpTestFolders.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace HelpFunc;

namespace {

// A control with a caption, as the in-house controls publish it.
class TCaptionedCtrl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    explicit TCaptionedCtrl(const QString& ACaption, QWidget* AParent = nullptr)
        : QWidget(AParent), FCaption(ACaption) {}
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }

private:
    QString FCaption;
};

// Controls known to the help only by their class names.
class TYRKcxPageControl : public QTabWidget {
    Q_OBJECT
};

class TcxTabSheet : public QWidget {
    Q_OBJECT
};

// Registers a provider for the life of the object.
class TRegistered {
public:
    explicit TRegistered(const THlpInfos* AInfos) { RegisterHlpInfo(AInfos); }
    ~TRegistered() { RegisterHlpInfo(nullptr); }
    TRegistered(const TRegistered&) = delete;
    TRegistered& operator=(const TRegistered&) = delete;
};

QWidget* NamedWidget(const QString& Name, QWidget* Parent = nullptr) {
    auto* w = new QWidget(Parent);
    w->setObjectName(Name);
    return w;
}

QObject* NamedObject(const QString& Name, QObject* Parent) {
    auto* o = new QObject(Parent);
    o->setObjectName(Name);
    return o;
}

} // namespace

TEST(THlpInfos, TopicFileNamesCarrySwitchStateAndDependency) {
    const THlpInfos& infos = HlpInfoClass();
    QWidget edQ;
    edQ.setObjectName(QStringLiteral("edQ"));
    QWidget nameless;
    const struct {
        int32_t SwitchIndex;
        const char* DepSwitch;
        int32_t DepSwitchIndex;
        const char* Expected;
    } cases[] = {
        {-1, "", -1, "edQ.htm"},
        {2, "", -1, "edQ_index2.htm"},
        {0, "", -1, "edQ_index0.htm"},
        {-1, "rgKind", 1, "edQ_rgKind_index1.htm"},
        {2, "rgKind", 1, "edQ_index2_rgKind_index1.htm"},
    };
    for (const auto& c : cases) {
        const QString dep = QString::fromLatin1(c.DepSwitch);
        EXPECT_EQ(infos.GetTopicFN(&edQ, c.SwitchIndex, dep, c.DepSwitchIndex),
                  QString::fromLatin1(c.Expected))
            << c.Expected;
        EXPECT_EQ(infos.GetTopicFN(&nameless, c.SwitchIndex, dep, c.DepSwitchIndex), QString());
    }
    // The name is made a file name; an ending ".htm" in any case is kept.
    QWidget odd;
    odd.setObjectName(QStringLiteral("a:b.HTM"));
    EXPECT_EQ(infos.GetTopicFN(&odd, 3, QString(), -1), QStringLiteral("a_b_index3.htm"));
    EXPECT_EQ(infos.GetTopicFN(QStringLiteral("Info.HTM")), QStringLiteral("Info.HTM"));
    EXPECT_EQ(infos.GetTopicFN(QStringLiteral("Info")), QStringLiteral("Info.htm"));
    EXPECT_EQ(infos.GetTopicFN(QStringLiteral("a:b")), QStringLiteral("a:b.htm"));
}

TEST(THlpInfos, WindowedChildrenAreWalkedInChildOrder) {
    const THlpInfos& infos = HlpInfoClass();
    QWidget parent;
    QObject* plainFirst = NamedObject(QStringLiteral("first"), &parent);
    QWidget* w1 = NamedWidget(QStringLiteral("w1"), &parent);
    QObject* plainMiddle = NamedObject(QStringLiteral("middle"), &parent);
    QWidget* w2 = NamedWidget(QStringLiteral("w2"), &parent);
    NamedObject(QStringLiteral("last"), &parent);

    EXPECT_EQ(infos.GetFirstCtrl(&parent), w1);
    EXPECT_EQ(infos.GetNextCtrl(w1, &parent), w2);
    EXPECT_EQ(infos.GetNextCtrl(plainFirst, &parent), w1);
    EXPECT_EQ(infos.GetNextCtrl(plainMiddle, &parent), w2);
    // Followed only by a control that is not windowed.
    EXPECT_EQ(infos.GetNextCtrl(w2, &parent), nullptr);

    QWidget other;
    QWidget* onlyChild = NamedWidget(QStringLiteral("only"), &other);
    EXPECT_EQ(infos.GetNextCtrl(onlyChild, &other), nullptr);
    EXPECT_EQ(infos.GetNextCtrl(onlyChild, &parent), nullptr);
    EXPECT_EQ(infos.GetNextCtrl(nullptr, &parent), nullptr);
    EXPECT_EQ(infos.GetNextCtrl(w1, nullptr), nullptr);
    EXPECT_EQ(infos.GetFirstCtrl(onlyChild), nullptr);
    EXPECT_EQ(infos.GetFirstCtrl(nullptr), nullptr);
}

TEST(THlpInfos, TitlePathJoinsTheTitlesBelowTheRoot) {
    const THlpInfos& infos = HlpInfoClass();
    TCaptionedCtrl root(QStringLiteral("Root"));
    auto* direct = new TCaptionedCtrl(QStringLiteral("Direct"), &root);
    auto* box = new TCaptionedCtrl(QStringLiteral("Box"), &root);
    auto* inner = new TCaptionedCtrl(QStringLiteral("Inner"), box);
    auto* edit = new TCaptionedCtrl(QStringLiteral("Edit"), inner);

    EXPECT_EQ(infos.GetCtrlTitlePath(direct, &root, -1), QStringLiteral("Direct"));
    EXPECT_EQ(infos.GetCtrlTitlePath(edit, &root, -1), QStringLiteral("Box / Inner / Edit"));
    EXPECT_EQ(infos.GetCtrlTitlePath(&root, &root, -1), QStringLiteral("Root"));
    EXPECT_EQ(infos.GetCtrlTitlePath(edit, box, -1), QStringLiteral("Inner / Edit"));
    // Without a root the walk ends at the top.
    EXPECT_EQ(infos.GetCtrlTitlePath(edit, nullptr, -1),
              QStringLiteral("Root / Box / Inner / Edit"));

    // A provider that takes a control out of the help leaves its title out.
    class TWithoutBox : public THlpInfos {
    public:
        explicit TWithoutBox(const QObject* ABox) : FBox(ABox) {}
        bool IsValidCtrl(QObject* AControl) const override { return AControl != FBox; }

    private:
        const QObject* FBox;
    } withoutBox(box);
    EXPECT_EQ(withoutBox.GetCtrlTitlePath(edit, &root, -1), QStringLiteral("Inner / Edit"));

    // Controls without a text property "Caption" have no title.
    QWidget plain;
    EXPECT_EQ(infos.GetCtrlCaption(&plain), QString());
    EXPECT_EQ(infos.GetCtrlCaption(nullptr), QString());
    EXPECT_EQ(infos.GetCtrlTitle(edit, 3, true), QStringLiteral("Edit"));
}

TEST(THlpInfos, SectionsAreGroupBoxesPageControlsAndTabSheets) {
    const THlpInfos& infos = HlpInfoClass();
    QGroupBox group;
    TYRKRadioGroup radios;
    TYRKcxPageControl pages;
    TcxTabSheet sheet;
    QTabWidget otherPages;
    QWidget plain;
    EXPECT_TRUE(infos.CtrlIsSection(&group));
    EXPECT_TRUE(infos.CtrlIsSection(&radios));
    EXPECT_TRUE(infos.CtrlIsSection(&pages));
    EXPECT_TRUE(infos.CtrlIsSection(&sheet));
    EXPECT_FALSE(infos.CtrlIsSection(&otherPages));
    EXPECT_FALSE(infos.CtrlIsSection(&plain));
    EXPECT_FALSE(infos.CtrlIsSection(nullptr));
    EXPECT_EQ(infos.GetCtrlClassName(&sheet), QStringLiteral("TcxTabSheet"));
    EXPECT_EQ(infos.GetCtrlClass(&sheet), &TcxTabSheet::staticMetaObject);
}

TEST(THlpInfos, ProjectFilesLieInTheSourceFolder) {
    THelpTestFolders folders;
    const THlpInfos& infos = HlpInfoClass();
    const QString source = folders.SourceDir();
    const QString english = folders.Base() + QStringLiteral("/Help/Source/");
    const QString program = StrFunc::MakeFilePath(QCoreApplication::applicationDirPath());
    QObject component;
    component.setObjectName(QStringLiteral("CV"));

    EXPECT_EQ(infos.HUDFNPath(QString(), -1), source + QStringLiteral("fluvon.hud"));
    EXPECT_EQ(infos.HUDFNPath(QString(), 1), english + QStringLiteral("fluvon.hud"));
    EXPECT_EQ(infos.HUDFNPath(QStringLiteral("CV"), 1), english + QStringLiteral("CV.hud"));
    EXPECT_EQ(infos.HAFFNPath(QString(), -1), source + QStringLiteral("fluvon.haf"));
    EXPECT_EQ(infos.HAFFNPath(&component), source + QStringLiteral("CV.haf"));
    EXPECT_EQ(infos.BKMFNPath(QString()), QStringLiteral("fluvon.bkm"));
    EXPECT_EQ(infos.BKMFNPath(&component), program + QStringLiteral("CV.bkm"));
    // Project names are made valid file names.
    EXPECT_EQ(infos.HHCFNPath(QStringLiteral("a/b")), source + QStringLiteral("a_b.hhc"));
    EXPECT_EQ(infos.HHKFNPath(&component), source + QStringLiteral("CV.hhk"));
    EXPECT_EQ(infos.HHPFNPath(QStringLiteral("CV"), 1), english + QStringLiteral("CV.hhp"));
    EXPECT_EQ(infos.HHPFNPath(&component), source + QStringLiteral("CV.hhp"));
    EXPECT_EQ(infos.RelToSourceDir(source + QStringLiteral("CV/a.htm"), false),
              QStringLiteral("CV/a.htm"));
    EXPECT_EQ(infos.RelToSourceDir(source + QStringLiteral("CV/a.htm"), true),
              QStringLiteral("CV\\a.htm"));
}

TEST(THlpInfos, TopicSubFolderIsTheProjectsUnlessOnlyCommonHasTheFile) {
    THelpTestFolders folders;
    const THlpInfos& infos = HlpInfoClass();
    QWidget edQ;
    edQ.setObjectName(QStringLiteral("edQ"));
    const QString source = folders.SourceDir();
    const QString cv = QStringLiteral("CV");

    EXPECT_EQ(infos.GetTopicRelPath(&edQ, -1, QString(), QString(), -1), QStringLiteral("Common"));
    EXPECT_EQ(infos.GetTopicRelPath(QStringLiteral("Info"), QString()), QStringLiteral("Common"));
    // In neither folder: the project's, where it is to be made.
    EXPECT_EQ(infos.GetTopicRelPath(&edQ, -1, cv, QString(), -1), cv);
    EXPECT_EQ(infos.GetTopicRelPath(QStringLiteral("Info"), cv), cv);

    WriteHelpFile(source + QStringLiteral("Common/edQ.htm"));
    WriteHelpFile(source + QStringLiteral("Common/Info.htm"));
    EXPECT_EQ(infos.GetTopicRelPath(&edQ, -1, cv, QString(), -1), QStringLiteral("Common"));
    EXPECT_EQ(infos.GetTopicRelPath(QStringLiteral("Info"), cv), QStringLiteral("Common"));
    EXPECT_EQ(infos.GetTopicFNPath(&edQ, -1, cv, QString(), -1, -1),
              source + QStringLiteral("Common/edQ.htm"));
    EXPECT_EQ(infos.GetTopicFNRelPath(QStringLiteral("Info"), cv),
              QStringLiteral("Common/Info.htm"));
    // The state's own page is not there: the project's folder.
    EXPECT_EQ(infos.GetTopicFNRelPath(&edQ, 1, cv, QString(), -1),
              QStringLiteral("CV/edQ_index1.htm"));

    WriteHelpFile(source + QStringLiteral("CV/edQ.htm"));
    WriteHelpFile(source + QStringLiteral("CV/INFO.HTM"));
    EXPECT_EQ(infos.GetTopicRelPath(&edQ, -1, cv, QString(), -1), cv);
    EXPECT_EQ(infos.GetTopicRelPath(QStringLiteral("Info"), cv), cv);
    EXPECT_EQ(infos.GetTopicFNPath(QStringLiteral("Info"), cv, -1),
              source + QStringLiteral("CV/Info.htm"));
    EXPECT_EQ(infos.GetTopicFNDir(&edQ, QStringLiteral("Sub"), 2, QStringLiteral("rgKind"), 0, 1),
              folders.Base() + QStringLiteral("/Help/Source/Sub/edQ_index2_rgKind_index0.htm"));
    EXPECT_EQ(infos.GetTopicFNDir(QStringLiteral("Info"), QStringLiteral("Sub"), -1),
              source + QStringLiteral("Sub/Info.htm"));
}

TEST(THlpInfos, RegisteredProviderNamesTheTopicsOfTheBase) {
    class TRenaming : public THlpInfos {
    public:
        QString GetCtrlName(QObject* /*AControl*/) const override {
            return QStringLiteral("Renamed");
        }
    } renaming;
    class TOwnTopics : public THlpInfos {
    public:
        QString InternalGetTopicFN(QObject* /*AControl*/) const override {
            return QStringLiteral("Own");
        }
    } ownTopics;
    const THlpInfos base;
    QWidget edQ;
    edQ.setObjectName(QStringLiteral("edQ"));

    {
        const TRegistered registered(&renaming);
        EXPECT_EQ(base.GetTopicFN(&edQ, -1, QString(), -1), QStringLiteral("Renamed.htm"));
        EXPECT_EQ(base.GetTopicFN(&edQ, 1, QString(), -1), QStringLiteral("Renamed_index1.htm"));
    }
    EXPECT_EQ(base.GetTopicFN(&edQ, -1, QString(), -1), QStringLiteral("edQ.htm"));
    // The base name comes from the registered provider only.
    EXPECT_EQ(ownTopics.GetTopicFN(&edQ, -1, QString(), -1), QStringLiteral("edQ.htm"));
    const TRegistered registered(&ownTopics);
    EXPECT_EQ(base.GetTopicFN(&edQ, -1, QString(), -1), QStringLiteral("Own.htm"));
}

TEST(THlpInfos, HelpContextBelongsToTheRelevantControl) {
    // A provider for which a control's help is carried by its parent, and
    // which counts some controls as switches.
    class TParentCarries : public THlpInfos {
    public:
        QObject* GetRlvCtrl(QObject* AControl) const override {
            return AControl && AControl->parent() ? AControl->parent() : AControl;
        }
        bool CtrlIsSwitch(QObject* AControl) const override {
            return AControl && AControl->objectName().startsWith(u"rg");
        }
        int32_t GetIdentHelpContext(const QString& Ident, const QString&) const override {
            return Ident.size();
        }
    } infos;
    QWidget box;
    QWidget* edit = NamedWidget(QStringLiteral("edQ"), &box);
    QWidget* radios = NamedWidget(QStringLiteral("rgKind"), &box);

    infos.SetCtrlHelpContext(edit, 120);
    EXPECT_EQ(box.property("HelpContext").toInt(), 120);
    EXPECT_FALSE(edit->property("HelpContext").isValid());
    EXPECT_EQ(infos.GetCtrlHelpContext(edit, -1, QString(), -1), 120);
    EXPECT_EQ(infos.GetDsgHelpContext(edit, 2, QStringLiteral("rgKind"), 1), 120);
    EXPECT_FALSE(infos.IsRlvCtrl(edit));
    EXPECT_TRUE(infos.IsRlvCtrl(&box));
    EXPECT_TRUE(HlpInfoClass().IsRlvCtrl(edit));
    EXPECT_EQ(HlpInfoClass().GetCtrlHelpContext(edit, -1, QString(), -1), 0);
    EXPECT_EQ(HlpInfoClass().GetCtrlRlvParent(edit), &box);

    // The base's other answers follow the overrides.
    EXPECT_TRUE(infos.WantStates(radios));
    EXPECT_FALSE(infos.WantStates(edit));
    EXPECT_FALSE(HlpInfoClass().WantStates(radios));
    EXPECT_EQ(infos.GetDsgHelpContext(QStringLiteral("Info"), QString()), 4);
    EXPECT_EQ(HlpInfoClass().GetDsgHelpContext(QStringLiteral("Info"), QString()), 0);

    TStringList states;
    states.Add(QStringLiteral("old"));
    HlpInfoClass().SwitchStates(radios, states);
    EXPECT_TRUE(states.IsEmpty());
    EXPECT_EQ(HlpInfoClass().SwitchStateCount(radios), 0);
    EXPECT_EQ(HlpInfoClass().CtrlSwitchState(radios), -1);
    EXPECT_EQ(HlpInfoClass().GetCtrlClassImage(radios), -1);
}

TEST(THlpInfos, ControlHelpIsAddedAndRemovedInTheDesignTable) {
    TSettingsTestFolders settings;
    QTemporaryDir dir;
    UHelpContextIDs::SetHelpIDsFolder(dir.path());
    // Each control's project names its design-time table.
    class TProjects : public THlpInfos {
    public:
        QString GetCtrlProjName(QObject* /*AControl*/) const override {
            return QStringLiteral("ProviderAddDel");
        }
    } projects;
    const TRegistered registered(&projects);
    THelpContextIDs& table = UHelpContextIDs::DsgHelpContextIDs(QStringLiteral("ProviderAddDel"));
    table.Clear();
    QWidget form;
    QWidget* edit = NamedWidget(QStringLiteral("edP1"), &form);

    table.IdentToList(QStringLiteral("Info"), 5);
    // A new number, one above the table's highest; nothing is changed yet.
    EXPECT_EQ(projects.AddCtrlHlp(edit), 6);
    EXPECT_EQ(table.Count(), 1);
    table.ControlToList(edit, 6, -1, QString(), -1);
    EXPECT_EQ(edit->property("HelpContext").toInt(), 6);
    EXPECT_EQ(table.Count(), 2);

    projects.DelCtrlHlp(edit);
    EXPECT_EQ(edit->property("HelpContext").toInt(), 0);
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(table.IndexOf(edit, -1, QString(), -1), -1);
    table.Clear();
    UHelpContextIDs::SetHelpIDsFolder(QString());
}

#include "HelpFuncInfoProviderTest.moc"
