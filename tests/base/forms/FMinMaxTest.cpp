/*
 * Checks how a TFormMinMax restores its placement from the settings, keeps itself on the monitor,
 * applies track sizes, writes its placement back and previews keys. The placement tests seed
 * values through Store, let a form read them on show or by LoadPosAndSize, and look at the form or
 * at what Stored and Has find afterwards. These helpers share one section whose last part is the
 * class name of TTestForm, so form and helpers meet at the same values. A TSettingsTestFolders has
 * to exist before the first Store and outlive the forms, as a form may still write in its
 * destructor.
 */
#include "base/forms/FMinMax.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Exceptions.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <memory>

using namespace uRegisterOptions;

namespace {

// The class name is part of the data: RegKeyName is expected to return it and cWindowSection
// repeats it, so renaming the class means changing both. Q_OBJECT in a source file also needs the
// moc include at the end.
class TTestForm : public TFormMinMax {
    Q_OBJECT

public:
    explicit TTestForm(TESavePos Pos = spClose, TESaveSize Size = ssClose,
                       QWidget* AOwner = nullptr)
        : TFormMinMax(AOwner) {
        // Set in the constructor, so the save options are in place before the form is shown or
        // loads anything. The 200 x 150 is the designed size that shows up when nothing was
        // restored.
        SetSavePos(Pos);
        SetSaveSize(Size);
        resize(200, 150);
    }
};

const QString cWindowSection = QStringLiteral("Windows\\TTestForm");

// Writes with rrmOnlyUser, the argument Stored also reads with, so a test gets back exactly what
// it put there.
void Store(const QString& Name, const QString& Value) {
    MainSettingsManager().WriteString(cWindowSection, Name, Value, rrmOnlyUser);
}

void Store(const QString& Name, int32_t Value) {
    MainSettingsManager().WriteInt(cWindowSection, Name, Value, rrmOnlyUser);
}

QString Stored(const QString& Name) {
    bool found = false;
    return MainSettingsManager().ReadString(cWindowSection, Name, QStringLiteral("<none>"), found,
                                            rrmOnlyUser);
}

// Asks for existence rather than content: a value removed because it equals its default would look
// the same as a stored default if it were read.
bool Has(const QString& Name) {
    return MainSettingsManager().KeyExists(cWindowSection, Name);
}

// The primary screen without task bars and the like. Positions are computed from it, so the
// expectations hold for any resolution. Right and Bottom lie one past the last pixel, so Right -
// Left is the width.
TRect Available() {
    return TRect::FromQRect(QGuiApplication::primaryScreen()->availableGeometry());
}

} // namespace

TEST(FormMinMax, NeverSavingNeitherReadsNorWrites) {
    TSettingsTestFolders folders;
    // Differs from the designed size and from the later move, so a read would show as 300 x 200
    // and a write as a changed string.
    Store(QStringLiteral("NormPos"), QStringLiteral("10,20,300,200"));
    {
        TTestForm form(spNever, ssNever);
        form.show();
        EXPECT_EQ(form.size(), QSize(200, 150));
        form.move(30, 40);
        // Delivers pending move events while the form still lives; the closing brace then runs the
        // destructor. Both occasions for writing have passed before the values are checked.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(Stored(QStringLiteral("NormPos")), QStringLiteral("10,20,300,200"));
    EXPECT_FALSE(Has(QStringLiteral("ShowCmd")));
}

TEST(FormMinMax, StoredNormalPositionGivesTheClientArea) {
    TSettingsTestFolders folders;
    // The four numbers are left, top, width and height: pos() becomes 10,20 and the client area
    // 300 x 200. The frame comes on top of that size, hence geometry() and not frameGeometry()
    // below.
    Store(QStringLiteral("NormPos"), QStringLiteral("10,20,300,200"));
    {
        TTestForm form;
        form.show();
        EXPECT_EQ(form.geometry().size(), QSize(300, 200));
        EXPECT_EQ(form.pos(), QPoint(10, 20));
    }
    // A fixed border keeps its designed size and takes only the position.
    TTestForm dialog;
    // Has to come before show(), where the stored placement is applied: with equal minimum and
    // maximum sizes the stored 300 x 200 is ignored.
    dialog.setFixedSize(150, 100);
    dialog.show();
    EXPECT_EQ(dialog.geometry().size(), QSize(150, 100));
    EXPECT_EQ(dialog.pos(), QPoint(10, 20));
}

TEST(FormMinMax, MalformedNumbersKeepTheirDefaults) {
    TSettingsTestFolders folders;
    // Expected to give 15 for x, nothing usable for y, then 300 and 250. The "x" uses up the place
    // of y, so the later numbers do not shift, and the minus sign does not make the height
    // negative.
    Store(QStringLiteral("NormPos"), QStringLiteral("15 x, 300 -250"));
    TTestForm form;
    form.LoadPosAndSize();
    EXPECT_EQ(form.x(), 15);
    EXPECT_EQ(form.geometry().size(), QSize(300, 250));
}

TEST(FormMinMax, PositionOffTheMonitorIsPulledBackWhole) {
    TSettingsTestFolders folders;
    const TRect area = Available();
    // 5000 pixels beyond the right edge and 3000 above the top, so both axes need correcting, in
    // opposite directions.
    Store(QStringLiteral("NormPos"),
          QStringLiteral("%1,%2,300,200").arg(area.Right + 5000).arg(area.Top - 3000));
    TTestForm form;
    form.show();
    // The whole window including its frame must lie inside the area, so the frame rectangle is
    // compared. The unchanged width of 300 below shows that the window was moved and not cut.
    const TRect placed = TRect::FromQRect(form.frameGeometry());
    EXPECT_EQ(placed.Right, area.Right);
    EXPECT_EQ(placed.Top, area.Top);
    EXPECT_EQ(form.geometry().width(), 300);
}

TEST(FormMinMax, DraggedWindowKeepsPixelsOnTheMonitorAndSnaps) {
    TSettingsTestFolders folders;
    TTestForm form;
    const TRect area = Available();
    EXPECT_EQ(form.MinVisiblePixel(), 50);
    EXPECT_EQ(form.MagnetDistance(), 0);
    TRect r =
        form.CheckWindowPos({area.Left - 1000, area.Top + 10, area.Left - 800, area.Top + 110});
    // 50 pixels stay visible: the right edge stops at area.Left + 50, and with a width of 200 the
    // left edge is at area.Left - 150.
    EXPECT_EQ(r.Left, area.Left + 50 - 200);
    EXPECT_EQ(r.Width(), 200);
    r = form.CheckWindowPos(
        {area.Right + 10, area.Bottom + 10, area.Right + 210, area.Bottom + 110});
    // Leaving to the right or below, the left and top edges are what remains visible, so the size
    // plays no part in the limit.
    EXPECT_EQ(r.Left, area.Right - 50);
    EXPECT_EQ(r.Top, area.Bottom - 50);
    // Near an edge: snapping only with a distance.
    const TRect nearLeft{area.Left + 10, area.Top + 100, area.Left + 210, area.Top + 200};
    EXPECT_EQ(form.CheckWindowPos(nearLeft).Left, area.Left + 10);
    // The rectangle is 10 pixels from the edge and so within the distance of 16. With the default
    // distance of 0 the same rectangle stayed where it was.
    form.SetMagnetDistance(16);
    EXPECT_EQ(form.CheckWindowPos(nearLeft).Left, area.Left);
    // Switches snapping off although the distance of 16 remains set.
    form.SetMagnet(false);
    EXPECT_EQ(form.CheckWindowPos(nearLeft).Left, area.Left + 10);
    // Without the position check the rectangle comes back as given, even when no pixel of it is on
    // the monitor.
    form.SetCheckPosition(false);
    EXPECT_EQ(form.CheckWindowPos({-5000, 0, -4800, 100}).Left, -5000);
}

TEST(FormMinMax, EqualTrackSizesFixAThatDimension) {
    TSettingsTestFolders folders;
    TTestForm form;
    // -1 leaves a dimension unlimited. The point object belongs to the form and reports its
    // changes, so the widget's limits follow without a further call.
    form.MinTrackSize()->SetPoint({400, -1});
    form.MaxTrackSize()->SetPoint({400, -1});
    EXPECT_EQ(form.minimumWidth(), 400);
    EXPECT_EQ(form.maximumWidth(), 400);
    // An unlimited dimension has Qt's own defaults, 0 and QWIDGETSIZE_MAX, not -1.
    EXPECT_EQ(form.minimumHeight(), 0);
    EXPECT_EQ(form.maximumHeight(), QWIDGETSIZE_MAX);
    form.MinTrackSize()->SetY(300);
    form.MaxTrackSize()->SetY(300);
    EXPECT_EQ(form.minimumSize(), QSize(400, 300));
    EXPECT_EQ(form.maximumSize(), QSize(400, 300));
    // Taken back: the form is free again.
    form.MinTrackSize()->SetPoint({-1, -1});
    form.MaxTrackSize()->SetPoint({-1, -1});
    EXPECT_EQ(form.minimumSize(), QSize(0, 0));
    EXPECT_EQ(form.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    int asked = 0;
    // The handler gets the limits already filled from the properties and may change single ones.
    // Here it touches just the height, so the width must still come from MinTrackSize.
    form.OnGetMinMax = [&asked](QObject*, TMinMaxInfo& info) {
        ++asked;
        info.ptMinTrackSize.Y = 123;
    };
    TPointObject limit(250, -1);
    form.SetMinTrackSize(&limit);
    EXPECT_EQ(form.MinTrackSize()->X(), 250);
    // One assignment asks the handler once. The result joins both sources: 250 from the property,
    // 123 from the handler.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(form.minimumSize(), QSize(250, 123));
    // Lifts the handler's 123 as well as the property's 250.
    form.SetUseTrackSize(false);
    EXPECT_EQ(form.minimumSize(), QSize(0, 0));
}

TEST(FormMinMax, MovingWithSavePosOnMoveStoresTheWholePlacement) {
    TSettingsTestFolders folders;
    // The three values seeded here are there to be overwritten or removed: a placement stored on
    // moving has to replace all of its parts, not just NormPos.
    Store(QStringLiteral("PixelsPerInch"), 144);
    Store(QStringLiteral("MinMaxPos"), QStringLiteral("-1,-1,-1,-1"));
    Store(QStringLiteral("ShowCmd"), 3);
    TTestForm form(spMove, ssNever);
    int moves = 0;
    form.OnMove = [&moves](QObject*) { ++moves; };
    form.show();
    // Makes sure of the normal state whatever was done with the stored ShowCmd of 3; resize and
    // move would otherwise not describe the normal position.
    form.showNormal();
    form.resize(220, 160);
    form.move(40, 50);
    QCoreApplication::processEvents();
    // At least one, since the number of move events depends on the platform.
    EXPECT_GE(moves, 1);
    // The size is written too, although the form has ssNever: the placement is stored as a whole.
    EXPECT_EQ(Stored(QStringLiteral("NormPos")), QStringLiteral("40,50,220,160"));
    // Values equal to their defaults are removed.
    EXPECT_FALSE(Has(QStringLiteral("ShowCmd")));
    EXPECT_FALSE(Has(QStringLiteral("Flags")));
    EXPECT_FALSE(Has(QStringLiteral("MinMaxPos")));
    // The default density is 96. On such a screen the seeded 144 must disappear; on another one
    // the value has to exist.
    EXPECT_EQ(Has(QStringLiteral("PixelsPerInch")),
              qRound(form.screen()->logicalDotsPerInch()) != 96);
}

TEST(FormMinMax, DestructionStoresUnderTheClassName) {
    TSettingsTestFolders folders;
    {
        TTestForm form;
        form.show();
        form.resize(310, 210);
        form.move(70, 80);
        QCoreApplication::processEvents();
        // With spClose and ssClose moving alone writes nothing; the value appears when the block
        // ends and the form is destroyed.
        EXPECT_FALSE(Has(QStringLiteral("NormPos")));
    }
    EXPECT_EQ(Stored(QStringLiteral("NormPos")), QStringLiteral("70,80,310,210"));
    // A form whose values were never applied leaves them alone.
    {
        TTestForm hidden;
        // Without show() or LoadPosAndSize() nothing was applied. If the destructor stored
        // regardless, the string would begin with 1,2.
        hidden.move(1, 2);
    }
    EXPECT_EQ(Stored(QStringLiteral("NormPos")), QStringLiteral("70,80,310,210"));
}

TEST(FormMinMax, SizeWithoutPositionRestoresOnlyTheSize) {
    TSettingsTestFolders folders;
    Store(QStringLiteral("NormPos"), QStringLiteral("10,20,300,200"));
    TTestForm form(spNever, ssClose);
    // Moved before loading, so a stored position applied by mistake would replace 33,44 by 10,20.
    form.move(33, 44);
    form.LoadPosAndSize();
    EXPECT_EQ(form.geometry().size(), QSize(300, 200));
    EXPECT_EQ(form.pos(), QPoint(33, 44));
}

TEST(FormMinMax, MaximisedIsRestoredFromShowCmd) {
    TSettingsTestFolders folders;
    // 3 is the stored value that restores as maximised. The form is not shown; the test looks at
    // the window state alone and so needs no window manager.
    Store(QStringLiteral("ShowCmd"), 3);
    TTestForm form;
    form.LoadPosAndSize();
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
}

TEST(FormMinMax, KeyNameFollowsRegKey) {
    TSettingsTestFolders folders;
    TTestForm form;
    EXPECT_EQ(form.RegKey(), rkClassName);
    EXPECT_EQ(form.RegKeyName(), QStringLiteral("TTestForm"));
    EXPECT_EQ(form.GetInternalRegPath(),
              BasicDecl::rsProgramKey.Text() + QStringLiteral("TTestForm"));
    form.setObjectName(QStringLiteral("Einstellungen"));
    form.SetRegKey(rkName);
    EXPECT_EQ(form.RegKeyName(), QStringLiteral("Einstellungen"));
    // A value outside the enumeration is accepted by the setter; the exception comes when the key
    // name is built from it.
    form.SetRegKey(static_cast<TERegKey>(7));
    EXPECT_THROW(form.RegKeyName(), Exception);
    form.SetRegKey(rkClassName);
    // The path property keeps its %AppName placeholder unexpanded.
    EXPECT_EQ(form.RegPath(), QStringLiteral("Kelvo\\%AppName\\Windows\\"));
}

TEST(FormMinMax, WindowValuesEqualToTheDefaultAreDeleted) {
    TSettingsTestFolders folders;
    TTestForm form;
    // The last argument is the default: 3 against 1 is written, while 1 against 1 deletes the
    // entry below.
    SetWindowIntInRegistry(form, ofWinPosShowCmd, 3, 1);
    EXPECT_EQ(GetWindowIntFromRegistry(form, ofWinPosShowCmd, 1), 3);
    SetWindowIntInRegistry(form, ofWinPosShowCmd, 1, 1);
    EXPECT_FALSE(Has(QStringLiteral("ShowCmd")));
    SetWindowStringInRegistry(form, ofWinPosNormPos, QStringLiteral("1,2,3,4"), QString());
    EXPECT_EQ(GetWindowStringFromRegistry(form, ofWinPosNormPos, QString()),
              QStringLiteral("1,2,3,4"));
    DelValueWindowInRegistry(form, ofWinPosNormPos);
    // After the deletion the caller's own default comes back, here "d".
    EXPECT_EQ(GetWindowStringFromRegistry(form, ofWinPosNormPos, QStringLiteral("d")),
              QStringLiteral("d"));
}

TEST(FormMinMax, ScaleUsesTheRecordedLogicalDensity) {
    TSettingsTestFolders folders;
    TTestForm form;
    // Recorded by the earliest form, in Qt's logical pixels.
    EXPECT_EQ(YRKProcs::YRKScaledDPI, qRound(form.screen()->logicalDotsPerInch()));
    // YRKScaledDPI is shared by the whole program, so its value is put back at the end for later
    // forms and tests.
    const int32_t saved = YRKProcs::YRKScaledDPI;
    // 144 / 96 is a factor of 1.5: 16 becomes 24, and -3 becomes -4.5, which is rounded away from
    // zero to -5.
    YRKProcs::YRKScaledDPI = 144;
    EXPECT_EQ(form.Scale(16), 24);
    EXPECT_EQ(form.Scale(-3), -5);
    form.SetScaled(false);
    EXPECT_EQ(form.Scale(16), 16);
    form.SetScaled(true);
    YRKProcs::YRKScaledDPI = 96;
    EXPECT_EQ(form.Scale(16), 16);
    YRKProcs::YRKScaledDPI = saved;
}

TEST(FormMinMax, HelpFollowsActivationAndModalCallers) {
    TSettingsTestFolders folders;
    // A reference to the shared link, so the handlers set here are the ones the forms call.
    auto& help = FMinMax::HelpLink();
    int registered = 0;
    QList<TFormMinMax*> activated;
    help.RegisterForm = [&registered](TFormMinMax*) { ++registered; };
    help.ActivateForm = [&activated](TFormMinMax* f) { activated << f; };
    {
        TTestForm form;
        EXPECT_EQ(registered, 1);
        form.ChmHelpFormActivate();
        EXPECT_EQ(activated.size(), 1);
        EXPECT_EQ(activated.last(), &form);
    }
    // The handlers refer to local variables of this test and must be gone before a later form is
    // created.
    help = {};
}

// A form that builds its controls in its member list and filters events
// itself: its filter must see neither what those controls get while they are
// made nor the events of other windows, and still sees the keys of its own
// controls before they do.
// The module windows preview keys from their base's constructor on.
class TPreviewForm : public TFormMinMax {
public:
    // Runs before the members of a derived class are initialised, which opens the very interval
    // TMembersForm watches.
    TPreviewForm() { SetKeyPreview(true); }
};

// Tells filter calls during construction from later ones. Members are initialised in the order of
// their declaration, so fMark sets sBuilding before the two edits are made, and the constructor
// body clears it after them. Calls in between count in sEarly, later ones in Seen.
class TMembersForm : public TPreviewForm {
public:
    TMembersForm() { sBuilding = nullptr; }
    static inline int sEarly = 0;
    int Seen = 0;
    int Previewed = 0;
    QLineEdit* First() const { return fFirst; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        // A filter that trusts the form's members to exist.
        if (sBuilding == this)
            ++sEarly;
        else
            Seen += fSecond != nullptr;
        return TPreviewForm::eventFilter(Watched, Event);
    }
    void PreviewKeyDown(int32_t& Key, Qt::KeyboardModifiers Shift) override {
        ++Previewed;
        TPreviewForm::PreviewKeyDown(Key, Shift);
    }

private:
    static inline const TMembersForm* sBuilding = nullptr;
    // Marks the form as being built before its controls are made.
    int fMark = (sBuilding = this, 0);
    QLineEdit* fFirst = new QLineEdit(this);
    QLineEdit* fSecond = new QLineEdit(this);
};

TEST(FormMinMax, ItsFilterSeesOnlyTheInputOfItsOwnControlsOnceItIsBuilt) {
    TMembersForm::sEarly = 0;
    // A form made while another one previews keys.
    TMembersForm first;
    // Its edits are created while the first form already previews keys, so a filter reaching too
    // far would raise first.Seen.
    TMembersForm second;
    EXPECT_EQ(TMembersForm::sEarly, 0);
    EXPECT_EQ(first.Seen, 0) << "the second form's controls are none of the first's";

    QWidget stranger;
    QKeyEvent elsewhere(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&stranger, &elsewhere);
    // Sent to one of the form's own controls, but no input event, so the filter must not be asked.
    // sendEvent returns after delivery, so the counters can be read at once.
    QEvent other(QEvent::User);
    QApplication::sendEvent(second.First(), &other);
    EXPECT_EQ(first.Seen, 0);
    EXPECT_EQ(second.Seen, 0);

    // A key at a control of the form: the form sees it first.
    second.show();
    second.activateWindow();
    second.First()->setFocus();
    QApplication::processEvents();
    // Whether the edit gets the focus depends on the platform's window activation; without it the
    // key would prove nothing and the part is skipped.
    if (QApplication::focusWidget() == second.First()) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
        QApplication::sendEvent(second.First(), &key);
        EXPECT_EQ(second.Previewed, 1);
        EXPECT_GE(second.Seen, 1);
    }
    EXPECT_EQ(first.Seen, 0);
    EXPECT_EQ(TMembersForm::sEarly, 0);
}

#include "FMinMaxTest.moc"
