/*
 * Checks who may use the maker mode and that the window obeys the answer. The right depends on a
 * group name in the machine settings and on the groups of the running process, so the tests write
 * real group names into temporary settings folders. Each case makes new folders, so no group name
 * is left over from the case before.
 */
#include "editors/frame/UMakerMode.h"

#include "base/declarations/BasicDecl.h"
#include "base/settings/RegistryStore.h"
#include "tests/base/settings/SettingsTestFolders.h"
#include "tests/editors/frame/FakeDbEditor.h"

#include <QAction>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include <grp.h>
#include <unistd.h>

namespace {

// Root decides whether the machine or the user names the group. The key is created when it is
// missing, as it is in new test folders.
void WriteMakerGroup(BasicDecl::TRootKey Root, const QString& Group) {
    TRegistry registry(Root);
    ASSERT_TRUE(
        registry.OpenKey(u'\\' + BasicDecl::rsProgramKey.Text() + QStringLiteral("General"), true));
    registry.WriteString(QStringLiteral("MakerGroup"), Group);
}

std::set<gid_t> OwnGroups() {
    // The effective group is added by hand because getgroups need not report it.
    std::set<gid_t> own{::getegid()};
    // A size of 0 asks for the number of groups. A failure gives -1, which becomes an empty list.
    std::vector<gid_t> groups(static_cast<size_t>(std::max(0, ::getgroups(0, nullptr))));
    // With an empty list the call would again return a number without filling anything, and the
    // loop would read past the end.
    const int n = groups.empty() ? 0 : ::getgroups(static_cast<int>(groups.size()), groups.data());
    for (int i = 0; i < n; ++i)
        own.insert(groups[static_cast<size_t>(i)]);
    return own;
}

// Empty when the group has an id but no name on this machine.
QString OwnGroupName() {
    const group* g = ::getgrgid(::getegid());
    return g ? QString::fromLocal8Bit(g->gr_name) : QString();
}

// A group of the machine the test user does not belong to, when there is one.
std::optional<QString> ForeignGroupName() {
    const std::set<gid_t> own = OwnGroups();
    std::optional<QString> found;
    ::setgrent();
    // The entry belongs to the library and is overwritten by later calls, so the name is copied
    // before the loop ends.
    while (const group* g = ::getgrent())
        if (!own.count(g->gr_gid)) {
            found = QString::fromLocal8Bit(g->gr_name);
            break;
        }
    ::endgrent();
    return found;
}

TEST(UMakerMode, OnlyAGroupOfTheUserNamedByTheMachineGrantsTheMakerMode) {
    const QString own = OwnGroupName();
    ASSERT_FALSE(own.isEmpty());
    {
        TSettingsTestFolders folders;
        WriteMakerGroup(BasicDecl::cRootKeyMachine, own);
        EXPECT_EQ(UMakerMode::MakerGroup(), own);
        EXPECT_TRUE(UMakerMode::MakerModeAllowed());
    }
    // Skipped on a machine where the user belongs to all listed groups.
    if (const std::optional<QString> foreign = ForeignGroupName()) {
        TSettingsTestFolders folders;
        WriteMakerGroup(BasicDecl::cRootKeyMachine, *foreign);
        EXPECT_FALSE(UMakerMode::MakerModeAllowed()) << foreign->toStdString();
    }
    // Neither a group that does not exist nor an empty name may count as a match.
    for (const QString& unknown : {QStringLiteral("fluvon-keine-gruppe-4711"), QString()}) {
        TSettingsTestFolders folders;
        WriteMakerGroup(BasicDecl::cRootKeyMachine, unknown);
        EXPECT_FALSE(UMakerMode::MakerModeAllowed()) << unknown.toStdString();
    }
    {
        // A user cannot grant himself the right.
        TSettingsTestFolders folders;
        WriteMakerGroup(BasicDecl::cRootKey, own);
        // The user's entry is ignored, and the built-in name is returned because the machine names
        // none.
        EXPECT_EQ(UMakerMode::MakerGroup(), QStringLiteral("fluvon-maker"));
        EXPECT_FALSE(UMakerMode::MakerModeAllowed());
        // Now both entries exist, and the machine's unknown group wins over the user's valid one.
        WriteMakerGroup(BasicDecl::cRootKeyMachine, QStringLiteral("fluvon-keine-gruppe-4711"));
        EXPECT_FALSE(UMakerMode::MakerModeAllowed());
    }
}

// Hiding the command is not enough, so the mode is also switched through the action and through
// the window itself.
TEST(UMakerMode, MakerModeCommandIsHiddenAndModeStaysOffWithoutTheRight) {
    const QString own = OwnGroupName();
    struct TCase {
        QString MachineGroup;
        bool Allowed;
    };
    const TCase cases[] = {{own, true}, {QStringLiteral("fluvon-keine-gruppe-4711"), false}};
    for (const TCase& c : cases) {
        TSettingsTestFolders folders;
        WriteMakerGroup(BasicDecl::cRootKeyMachine, c.MachineGroup);
        TFormFakeDbEditor w(QStringLiteral("ValveDbEditor"));
        QAction action(QStringLiteral("Kelvo-Modus"));
        w.SetUpMakerModeAction(&action);
        const std::string name = c.MachineGroup.toStdString();
        EXPECT_FALSE(w.ParKelvo()) << name;
        EXPECT_EQ(action.isVisible(), c.Allowed) << name;
        // Without the right the action has to jump back to unchecked, or it would show a mode that
        // is off.
        action.setChecked(true);
        EXPECT_EQ(w.ParKelvo(), c.Allowed) << name;
        EXPECT_EQ(action.isChecked(), c.Allowed) << name;
        // The direct call does not pass through the action, so the window must ask for the right
        // here too.
        w.SetParKelvo(true);
        EXPECT_EQ(w.ParKelvo(), c.Allowed) << name;
        w.SetParKelvo(false);
        EXPECT_FALSE(w.ParKelvo()) << name;
    }
}

} // namespace
