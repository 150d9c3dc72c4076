// What the library prepares when it is loaded: the system-information
// object, not gathered yet, and the shared internet blocker, unblocked, with
// its block time of 30 seconds. And the snapshot of the format settings.
#include "base/controls/YRKControls.h"
#include "base/controls/cxLookAndFeelPainters.h"
#include "base/rtl/FormatSettings.h"
#include "core/controls/AGTreeV.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/windows/Fluvon.SysInfos.InstalledSoftwareCache.h"
#include "core/windows/UCalcMapping.h"
#include "core/windows/UModuleList.h"
#include "core/windows/GetINetFile.h"
#include "core/windows/uLocaleSettings.h"
#include "core/windows/uSysInfo.h"

#include <gtest/gtest.h>

namespace {

// Reads the two flags only, since calling Initialized() would start the gathering. The test holds
// as long as nothing earlier in the same process has gathered through the shared object.
TEST(StartUpRegistrations, TheSystemInformationExistsAndIsNotGatheredYet) {
    tSystemInfo* info = uSysInfo::FLUVONSystemInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->UpToDate());
    EXPECT_FALSE(info->InitializedFlag());
}

TEST(StartUpRegistrations, TheSharedInternetBlockerStartsUnblockedAndBlocksForThirtySeconds) {
    tInetBlocker& blocker = GetINetFile::INetBlocker();
    EXPECT_FALSE(blocker.GetBlocked());
    // TDateTime counts days, so seconds are added as fractions of 86400 and .5 means noon.
    const TDateTime start = 46000.5;
    TDateTime now = start;
    // The clock reads the local variable by reference, so assigning to it moves the time without
    // waiting. It must be removed before the test returns, because the blocker is shared and the
    // variable is gone afterwards.
    GetINetFile::SetClock([&now] { return now; });
    blocker.BlockINetForAWhile(12029);
    EXPECT_TRUE(blocker.GetBlocked());
    EXPECT_EQ(blocker.LastError(), 12029u);
    // The two probes lie a tenth of a second to either side of the limit, because 30 seconds as a
    // fraction of a day is not exact in a double.
    now = start + 29.9 / 86400.0;
    EXPECT_TRUE(blocker.GetBlocked());
    now = start + 30.1 / 86400.0;
    EXPECT_FALSE(blocker.GetBlocked());
    GetINetFile::SetClock({});
}

// The program's own skin is there once the library is loaded; the folder
// pictures of the group-box tree come as two strips of three; the objects
// made on first use stay the same objects for the rest of the run.
TEST(StartUpRegistrations, TheSkinTheFolderPicturesAndTheSingletonsMadeOnFirstUse) {
    TcxLookAndFeelPaintersManager* painters = cxLookAndFeelPainters::cxLookAndFeelPaintersManager();
    ASSERT_NE(painters, nullptr);
    const TdxSkinLookAndFeelPainter* skin = painters->GetPainter(QStringLiteral("Fluvon11"));
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->LookAndFeelName(), QStringLiteral("Fluvon11"));
    // Holds a reference, so the loop looks at the shared picture lists themselves and not at
    // copies.
    struct TCase {
        TYRKImageList& List;
        int32_t Size;
    };
    for (const TCase& c : {TCase{AGTreeV::ImageListBig(), 32}, TCase{AGTreeV::ImageListSmall(), 16}}) {
        EXPECT_EQ(c.List.Width(), c.Size);
        EXPECT_EQ(c.List.Height(), c.Size);
        // The three folder pictures first; group boxes with symbols shown
        // earlier in the run add theirs behind them.
        EXPECT_GE(c.List.Count(), 3) << c.Size;
    }
    // Equal addresses from two calls prove that one object is handed out, which comparing contents
    // could not.
    EXPECT_EQ(&AGTreeV::ImageListSmall(), &AGTreeV::ImageListSmall());
    namespace cache = Fluvon::SysInfos::InstalledSoftwareCache;
    // Checked first because two null pointers would also compare equal in the next line.
    ASSERT_NE(cache::InstalledSoftwareCache(), nullptr);
    EXPECT_EQ(cache::InstalledSoftwareCache(), cache::InstalledSoftwareCache());
    EXPECT_EQ(&UModuleList::FQModules(), &UModuleList::FQModules());
    ASSERT_NE(UCalcMapping::MainCalcMapFile(), nullptr);
    EXPECT_EQ(UCalcMapping::MainCalcMapFile(), UCalcMapping::MainCalcMapFile());
}

// Puts the process-wide settings back whatever a test changed.
struct TKeepFormatSettings {
    // Copied when the guard is made, so the guard has to stand before the first change in a test.
    // The destructor writes the copy back even when a failed assertion leaves the test early.
    TFormatSettings Saved = Rtl::FormatSettings();
    ~TKeepFormatSettings() { Rtl::FormatSettings() = Saved; }
};

TEST(LocaleSettings, NamesAreNotComparedButSeparatorsAreAndRestorePutsBothBack) {
    TKeepFormatSettings keep;
    TFormatSettings& settings = Rtl::FormatSettings();
    // Index 2 is read and written below, so a locale that supplies too few month names gets twelve
    // placeholders first. This happens before the snapshot, which then contains them.
    if (settings.LongMonthNames.size() < 12) settings.LongMonthNames = QStringList(12, QStringLiteral("M"));
    const QString march = settings.LongMonthNames[2];
    const QChar decimal = settings.DecimalSeparator;
    // The snapshot takes the settings as they are on construction; Compare and Restore refer to
    // that moment.
    tLocaleSettings snapshot;
    EXPECT_TRUE(snapshot.Compare());
    // Compare overlooks this change, yet Restore must still undo it, as the last check of this
    // test shows.
    settings.LongMonthNames[2] = QStringLiteral("Maerz");
    EXPECT_TRUE(snapshot.Compare()) << "a month name alone";
    // Picks the sign not in use, so the value really changes under a German as well as an English
    // locale.
    settings.DecimalSeparator = decimal == u',' ? u'.' : u',';
    EXPECT_FALSE(snapshot.Compare());
    snapshot.Restore();
    EXPECT_TRUE(snapshot.Compare());
    EXPECT_EQ(settings.DecimalSeparator, decimal);
    EXPECT_EQ(settings.LongMonthNames[2], march);
}

TEST(LocaleSettings, EveryComparedSettingCountsAndTextsCompareExactly) {
    TKeepFormatSettings keep;
    // Each entry alters exactly one setting and must do so whatever the locale. Separators
    // therefore switch to "~" if they already are "#", and texts grow by a character: "dd.MM.yyyy"
    // becomes "DD.MM.YYYYY", which differs even where the format was in capitals before.
    const std::function<void(TFormatSettings&)> changes[] = {
        [](TFormatSettings& s) { s.TwoDigitYearCenturyWindow += 1; },
        [](TFormatSettings& s) { s.CurrencyString += u'x'; },
        [](TFormatSettings& s) { s.ThousandSeparator = s.ThousandSeparator == u'#' ? u'~' : u'#'; },
        [](TFormatSettings& s) { s.DateSeparator = s.DateSeparator == u'#' ? u'~' : u'#'; },
        [](TFormatSettings& s) { s.ShortDateFormat = s.ShortDateFormat.toUpper() + u'Y'; },
        [](TFormatSettings& s) { s.LongDateFormat += u' '; },
        [](TFormatSettings& s) { s.TimeSeparator = s.TimeSeparator == u'#' ? u'~' : u'#'; },
        [](TFormatSettings& s) { s.TimeAMString = s.TimeAMString.toLower() + u'a'; },
        [](TFormatSettings& s) { s.TimePMString += u'p'; },
        [](TFormatSettings& s) { s.ShortTimeFormat += u' '; },
        [](TFormatSettings& s) { s.LongTimeFormat += u' '; },
        [](TFormatSettings& s) { s.ListSeparator = s.ListSeparator == u'#' ? u'~' : u'#'; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        // A new snapshot in each round, restored at its end, keeps the changes apart; otherwise an
        // earlier difference could hide a setting that is not compared.
        tLocaleSettings snapshot;
        changes[i](Rtl::FormatSettings());
        EXPECT_FALSE(snapshot.Compare()) << i;
        snapshot.Restore();
        EXPECT_TRUE(snapshot.Compare()) << i;
    }
    tLocaleSettings snapshot;
    // Day names are left out of the comparison just like month names. Nothing restores the
    // snapshot here, so the guard at the top puts the names back.
    Rtl::FormatSettings().ShortDayNames = QStringList(7, QStringLiteral("d"));
    EXPECT_TRUE(snapshot.Compare());
}

} // namespace
