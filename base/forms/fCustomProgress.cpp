/*
 * Shows the state of a long operation in a borderless window while the work itself runs in the
 * caller's code. The caller starts with Reset, then passes fractions to SetProgress and polls
 * Canceled; while the window is shown and modal, both run pending events, which is how a click on
 * the button gets through. That click ends in SetCanceled, which sets a flag for the caller to
 * read and stops nothing by itself. Showing the modal window disables the other windows and keeps
 * a list of them; hiding or destroying it enables that list again.
 */
#include "base/forms/fCustomProgress.h"

#include "base/forms/DMGuiLogos.h"
#include "base/forms/GraphicProc.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace fCustomProgress {

QPointer<TFormCustomProgress> FormProgress;

namespace {

// The bar's own range; the fraction is mapped onto it.
constexpr int cBarMinimum = 0;
constexpr int cBarMaximum = 100;
// No estimate during the first seconds: it would jump about.
constexpr int64_t cQuietSeconds = 10;
// Beyond any estimate worth showing; keeps the conversion in range.
constexpr long double cMaxSeconds = 1e15L;

const QString cTitle = QStringLiteral("Fortschrittsanzeige");
const QString cDescription = QStringLiteral("Bitte warten Sie, bis die Aktion abgeschlossen ist");
const QString cWaitForCancel =
    QStringLiteral("Bitte warten Sie,bis die Aktion abgebrochen wird...");
const QString cTimeDesigned = QStringLiteral("Verbleibende Zeit %s");
const QString cTimeRemaining = QStringLiteral("Verbleibende Zeit: %s");
const QString cCancel = QStringLiteral("&Abbrechen");
const QString cCancelHint = QStringLiteral("Die Aktion abbrechen");
const QString cPleaseWait = QStringLiteral("Please wait...");

TDateTime Now() {
    return Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
}

// Ties to the even neighbour, in the current (default) rounding mode.
int64_t RoundEven(long double Value) {
    // The clamp must come before the cast, since converting a value outside the int64_t range is
    // undefined, and a tiny fraction can make elapsed / Value huge. Ties: 2.5 gives 2, 3.5 gives
    // 4.
    return static_cast<int64_t>(std::nearbyint(std::clamp(Value, -cMaxSeconds, cMaxSeconds)));
}

// Rounds a count to a coarse word. The first step whose Upto is not below N wins, so the table
// must stay in ascending order. N = 7 passes 6, stops at 12 and gives "10"; 1 gives "2"; zero and
// negative counts give "1"; 100 runs off the table and gives "> 90".
QString NumberWord(int64_t N) {
    struct TStep {
        int64_t Upto;
        const char16_t* Word;
    };
    static constexpr TStep cSteps[] = {{0, u"1"},   {2, u"2"},   {3, u"3"},   {6, u"5"},
                                       {12, u"10"}, {17, u"15"}, {24, u"20"}, {39, u"30"},
                                       {54, u"45"}, {74, u"60"}, {99, u"90"}};
    for (const TStep& step : cSteps)
        if (N <= step.Upto) return QString::fromUtf16(step.Word);
    return QStringLiteral("> 90");
}

// Turns a left press on a watched widget into a move of fWindow. It is a child of that window and
// is deleted with it.
class TWindowDrag : public QObject {
public:
    explicit TWindowDrag(QWidget* Window) : QObject(Window), fWindow(Window) {}

    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
            if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
            if (QWindow* handle = fWindow->windowHandle()) handle->startSystemMove();
            return true;
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    QWidget* fWindow;
};

// True for the window itself, its ancestors (first loop) and its descendants (second loop). With a
// null Window nothing counts as related.
bool IsRelated(const QWidget* Candidate, const QWidget* Window) {
    for (const QWidget* w = Window; w; w = w->parentWidget())
        if (w == Candidate) return true;
    for (const QWidget* w = Candidate; w; w = w->parentWidget())
        if (w == Window) return true;
    return false;
}

QFont HouseFont(const TFormMinMax& Form, int Pixels) {
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(Form.Scale(Pixels));
    return font;
}

void SetColor(QWidget* Widget, QPalette::ColorRole Role, const QColor& Color) {
    QPalette palette = Widget->palette();
    palette.setColor(Role, Color);
    Widget->setPalette(palette);
}

QFrame* NewPanel(QWidget* Parent, const QString& Name, const QColor& Color) {
    auto* panel = new QFrame(Parent);
    panel->setObjectName(Name);
    // Without this a child frame does not paint its Window colour and the parent shows through.
    panel->setAutoFillBackground(true);
    SetColor(panel, QPalette::Window, Color);
    return panel;
}

QLabel* NewLabel(QWidget* Parent, const QString& Name) {
    auto* label = new QLabel(Parent);
    label->setObjectName(Name);
    // Texts of callers are shown as written, never as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// Counts up to 99 stay in seconds or minutes, anything longer goes to hours; the divisions drop
// the remainder. Before translation, 90 gives "90 Sekunden", 150 is 2 whole minutes and gives "2
// Minuten", and 6000 is 100 minutes, so it becomes 1 hour, which NumberWord coarsens to "2
// Stunden". A negative value, possible with a fraction above 1, ends as "1 Sekunden".
QString RemainingTimeText(int64_t Seconds) {
    QString unit;
    int64_t n = 0;
    if (Seconds < 100) {
        unit = QStringLiteral("Sekunden");
        n = Seconds;
    } else if (Seconds / 60 >= 100) {
        unit = QStringLiteral("Stunden");
        n = Seconds / 3600;
    } else {
        unit = QStringLiteral("Minuten");
        n = Seconds / 60;
    }
    return NumberWord(n) + u' ' + Rtl::Translate(unit);
}

// Only windows enabled at this moment enter the list, so one already disabled for another reason
// is not enabled later by EnableTaskWindows. Windows that open afterwards are not blocked. The
// guarded pointers allow a listed window to be deleted in the meantime.
TTaskWindowList DisableTaskWindows(const QWidget* Window) {
    TTaskWindowList list;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isWindow() || !w->isVisible() || !w->isEnabled() || IsRelated(w, Window)) continue;
        w->setEnabled(false);
        list << w;
    }
    return list;
}

void EnableTaskWindows(const TTaskWindowList& List) {
    for (const QPointer<QWidget>& w : List)
        if (w) w->setEnabled(true);
}

void InstallWindowDrag(QWidget* Window, std::initializer_list<QWidget*> Handles) {
    auto* drag = new TWindowDrag(Window);
    for (QWidget* handle : Handles)
        if (handle) handle->installEventFilter(drag);
}

void CenterOnScreen(QWidget* Window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = Window->frameGeometry();
    const QPoint offset = Window->geometry().topLeft() - frame.topLeft();
    Window->move(area.left() + (area.width() - frame.width()) / 2 + offset.x(),
                 area.top() + (area.height() - frame.height()) / 2 + offset.y());
}

} // namespace fCustomProgress

using namespace fCustomProgress;

TFormCustomProgress::TFormCustomProgress(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("FormCustomProgress"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("FLUVON"));
    SetSavePos(spNever);
    SetSaveSize(ssNever);

    const QColor grey(160, 160, 160);
    const QColor white(Qt::white);
    auto* formLayout = new QVBoxLayout(this);
    formLayout->setContentsMargins(0, 0, 0, 0);
    Panel1 = NewPanel(this, QStringLiteral("Panel1"), grey);
    formLayout->addWidget(Panel1);
    auto* outerLayout = new QVBoxLayout(Panel1);
    // One pixel of the grey Panel1 stays uncovered around Panel2 and forms the border that a
    // frameless window does not get from the system.
    outerLayout->setContentsMargins(1, 1, 1, 1);
    Panel2 = NewPanel(Panel1, QStringLiteral("Panel2"), white);
    outerLayout->addWidget(Panel2);
    auto* innerLayout = new QVBoxLayout(Panel2);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    innerLayout->setSpacing(0);

    // Header band: the picture with the title over it.
    PanelHeader = NewPanel(Panel2, QStringLiteral("PanelHeader"), white);
    PanelHeader->setFixedHeight(Scale(90));
    auto* headerLayout = new QGridLayout(PanelHeader);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    VirtualImage1 = new TVirtualImage(PanelHeader);
    VirtualImage1->setObjectName(QStringLiteral("VirtualImage1"));
    DMGuiLogos::ShowHeaderPicture(*VirtualImage1, QStringLiteral("fluvon_header"), false);
    headerLayout->addWidget(VirtualImage1, 0, 0);
    // Shares the grid cell with the picture. It is created later, so it lies on top, and it does
    // not fill its background, so the picture stays visible behind the title.
    PanelLabelHeader = new QFrame(PanelHeader);
    PanelLabelHeader->setObjectName(QStringLiteral("PanelLabelHeader"));
    headerLayout->addWidget(PanelLabelHeader, 0, 0);
    auto* titleLayout = new QHBoxLayout(PanelLabelHeader);
    titleLayout->setContentsMargins(Scale(16), 0, Scale(16), 0);
    LabelTitle = NewLabel(PanelLabelHeader, QStringLiteral("LabelTitle"));
    LabelTitle->setFont(HouseFont(*this, 17));
    SetColor(LabelTitle, QPalette::WindowText, white);
    LabelTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titleLayout->addWidget(LabelTitle);
    innerLayout->addWidget(PanelHeader);

    // Body: description, bar, remaining time; the cancel button below.
    Panel3 = NewPanel(Panel2, QStringLiteral("Panel3"), white);
    auto* bodyLayout = new QVBoxLayout(Panel3);
    bodyLayout->setContentsMargins(Scale(16), Scale(12), Scale(16), Scale(12));
    bodyLayout->setSpacing(Scale(8));
    LabelDescription = NewLabel(Panel3, QStringLiteral("LabelDescription"));
    LabelDescription->setWordWrap(true);
    LabelDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bodyLayout->addWidget(LabelDescription, 1);
    ProgressBar1 = new QProgressBar(Panel3);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(cBarMinimum, cBarMaximum);
    ProgressBar1->setValue(cBarMinimum);
    ProgressBar1->setFixedHeight(Scale(20));
    SetColor(ProgressBar1, QPalette::Highlight, QColor(40, 211, 0));
    bodyLayout->addWidget(ProgressBar1);
    auto* timeLayout = new QGridLayout();
    LabelTime = NewLabel(Panel3, QStringLiteral("LabelTime"));
    LabelTime->hide();
    LabelWaitForCancel = NewLabel(Panel3, QStringLiteral("LabelWaitForCancel"));
    LabelWaitForCancel->hide();
    // The wait text takes the place of the remaining time.
    timeLayout->addWidget(LabelTime, 0, 0);
    timeLayout->addWidget(LabelWaitForCancel, 0, 0);
    // Both labels start hidden and would take no space; the minimum height keeps the row open, so
    // the button below does not jump when a text appears.
    timeLayout->setRowMinimumHeight(0, LabelTime->sizeHint().height());
    bodyLayout->addLayout(timeLayout);
    auto* buttonLayout = new QHBoxLayout();
    VirtualImage2 = new TVirtualImage(Panel3);
    VirtualImage2->setObjectName(QStringLiteral("VirtualImage2"));
    VirtualImage2->setFixedSize(Scale(96), Scale(32));
    DMGuiLogos::ShowLogoPicture(*VirtualImage2, QStringLiteral("Kelvo Software Short"), true);
    buttonLayout->addWidget(VirtualImage2);
    buttonLayout->addStretch(1);
    ActionCancel = new QAction(this);
    ActionCancel->setObjectName(QStringLiteral("ActionCancel"));
    ActionCancel->setCheckable(true);
    BitBtn1 = new QPushButton(Panel3);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    BitBtn1->setMinimumSize(Scale(100), Scale(28));
    buttonLayout->addWidget(BitBtn1);
    bodyLayout->addLayout(buttonLayout);
    innerLayout->addWidget(Panel3, 1);

    // The button follows its action.
    connect(BitBtn1, &QPushButton::clicked, ActionCancel, &QAction::trigger);
    // BitBtn1 is given no text of its own; it copies text, hint and enabled state whenever the
    // action changes. Visibility is not copied and is kept on the button alone.
    connect(ActionCancel, &QAction::changed, BitBtn1, [this] {
        BitBtn1->setText(ActionCancel->text());
        BitBtn1->setToolTip(ActionCancel->toolTip());
        BitBtn1->setEnabled(ActionCancel->isEnabled());
    });
    connect(ActionCancel, &QAction::triggered, this, [this] { ActionCancelExecute(); });

    InstallWindowDrag(this, {Panel1, Panel2, Panel3, PanelHeader, PanelLabelHeader, LabelTitle,
                             VirtualImage1, VirtualImage2, LabelDescription, LabelTime,
                             LabelWaitForCancel});
    resize(Scale(460), Scale(319));
    // Has to follow the connections above, because setting the action's text is what labels the
    // button. FormCreate comes last, since it may recolour widgets that must exist by then.
    TranslateForm();
    FormCreate();
}

TFormCustomProgress::~TFormCustomProgress() {
    // A window freed while shown must not leave the program disabled.
    EnableOtherWindows();
}

TFormCustomProgress* TFormCustomProgress::CreateAs(QWidget* AOwner,
                                                   const TFormCustomProgress* MasterForm) {
    // metaObject is virtual, so the new window gets the run-time class of MasterForm. newInstance
    // needs a constructor marked Q_INVOKABLE that takes a QWidget*, and returns null otherwise.
    const QMetaObject* cls = MasterForm ? MasterForm->metaObject() : &staticMetaObject;
    QObject* created = cls->newInstance(Q_ARG(QWidget*, AOwner));
    if (auto* form = qobject_cast<TFormCustomProgress*>(created)) return form;
    // A class without an invocable constructor gets this class.
    delete created;
    return new TFormCustomProgress(AOwner);
}

void TFormCustomProgress::TranslateForm() {
    LabelTitle->setText(Rtl::Translate(cTitle));
    LabelDescription->setText(Rtl::Translate(cDescription));
    LabelWaitForCancel->setText(Rtl::Translate(cWaitForCancel));
    LabelTime->setText(Rtl::Translate(cTimeDesigned));
    ActionCancel->setText(Rtl::Translate(cCancel));
    ActionCancel->setToolTip(Rtl::Translate(cCancelHint));
}

void TFormCustomProgress::FormCreate() {
    SetIsModal(true);
    fWindowList.reset();
    try {
        const TCustomSaaSConfiguration& configuration =
            Fluvon::SaaS::Configuration::SaaSConfiguration();
        if (configuration.UseCustomization()) ApplyCustomization(configuration);
    } catch (const Exception&) {
        // Without a configuration the designed colours stay.
    }
}

void TFormCustomProgress::ApplyCustomization(const TCustomSaaSConfiguration& Configuration) {
    int32_t color = 0;
    if (Configuration.AssignCustomColor(color, ccFluvonHeaderLabel))
        SetColor(LabelTitle, QPalette::WindowText, GraphicProc::ToQColor(color));
    if (Configuration.AssignCustomColor(color, ccFluvonHeaderPanel))
        SetColor(PanelHeader, QPalette::Window, GraphicProc::ToQColor(color));
}

// The order of the calls matters. SetProgress(0) restarts the clock and, on a shown modal window,
// runs pending events. An empty title stays empty and is not passed to Translate. The description
// is left alone, so a caller that changed it has to set it again.
void TFormCustomProgress::Reset(bool AShowCountDown, const QString& ATitle) {
    SetTitle(ATitle.isEmpty() ? QString() : Rtl::Translate(ATitle));
    ActionCancel->setEnabled(true);
    // The button first: a cancelled state must not outlive the reset because
    // the button happened to be hidden.
    SetShowCancelButton(true);
    SetCanceled(false);
    SetProgress(0);
    SetMarquee(false);
    SetShowCountDown(AShowCountDown);
}

// Moves the bar, lets pending events run, then estimates by straight proportion: 30 seconds
// elapsed at 0.25 make a total of 30 / 0.25 = 120, so 90 remain. Because events run inside the
// call, other slots, this form's own cancel among them, can run before it returns.
void TFormCustomProgress::SetProgress(Extended Value) {
    fPosition = Value;
    long double position =
        static_cast<long double>(cBarMaximum - cBarMinimum) * Value + cBarMinimum;
    // NaN would pass through the clamp, and its cast to int is undefined. Other values are held
    // within the bar: 0.125 becomes 12.5 and rounds to 12, 1.2 ends at 100.
    if (std::isnan(position)) position = cBarMinimum;
    ProgressBar1->setValue(static_cast<int>(
        std::nearbyint(std::clamp<long double>(position, cBarMinimum, cBarMaximum))));
    if (isVisible() && FIsModal) QCoreApplication::processEvents();
    // Read after the events have run, so the time they took is not counted.
    if (Value == 0) fStartTime = Now();
    // A TDateTime difference is in days, hence the factor.
    const int64_t elapsed = RoundEven((Now() - fStartTime) * Rtl::SecsPerDay);
    if (elapsed > cQuietSeconds && Value > 0 && !fMarqee) {
        const int64_t total = RoundEven(elapsed / Value);
        const QString remaining = RemainingTimeText(total - elapsed);
        QString text;
        try {
            text = Rtl::Format(Rtl::Translate(cTimeRemaining), {remaining});
        } catch (const EConvertError&) {
            // A translation with broken placeholders must not stop the caller's work.
            text = Rtl::Format(cTimeRemaining, {remaining});
        }
        LabelTime->setText(text);
        if (FShowCountDown) LabelTime->setVisible(true);
    } else {
        LabelTime->setVisible(fMarqee);
    }
}

bool TFormCustomProgress::Canceled() {
    if (isVisible() && FIsModal) QCoreApplication::processEvents();
    return fCanceled;
}

// With the button hidden the call is dropped, for true and false alike. Cancelling clears
// FShowCountDown, so later estimates do not appear in the place of the wait text; passing false
// does not restore it, which is left to Reset or SetShowCountDown.
void TFormCustomProgress::SetCanceled(bool Value) {
    if (!ShowCancelButton()) return;
    fCanceled = Value;
    if (Value) SetShowCountDown(false);
    LabelWaitForCancel->setVisible(Value);
    ActionCancel->setChecked(Value);
    ActionCancel->setEnabled(!Value);
    update();
}

void TFormCustomProgress::ActionCancelExecute() {
    SetCanceled(true);
    ActionCancel->setEnabled(false);
    update();
}

bool TFormCustomProgress::ShowCancelButton() const {
    // isHidden asks for the button's own state. isVisible would be false as long as the window is
    // not shown, and SetCanceled would then ignore calls made before that.
    return !BitBtn1->isHidden();
}

void TFormCustomProgress::SetShowCancelButton(bool Value) {
    BitBtn1->setVisible(Value);
}

QString TFormCustomProgress::Title() const {
    return LabelTitle->text();
}

void TFormCustomProgress::SetTitle(const QString& Value) {
    LabelTitle->setText(Value);
}

QString TFormCustomProgress::Caption() const {
    return LabelDescription->text();
}

void TFormCustomProgress::SetCaption(const QString& Value) {
    LabelDescription->setText(Value);
}

void TFormCustomProgress::SetShowCountDown(bool Value) {
    FShowCountDown = Value;
    if (!Value && !fMarqee) LabelTime->setVisible(false);
}

void TFormCustomProgress::SetIsModal(bool Value) {
    if (FIsModal == Value) return;
    FIsModal = Value;
    // A hidden window blocks nothing; showing it does.
    if (!isVisible()) return;
    if (Value)
        DisableOtherWindows();
    else
        EnableOtherWindows();
}

// While this is on, SetProgress makes no estimate and keeps the waiting text visible, whatever
// FShowCountDown says.
void TFormCustomProgress::SetMarquee(bool Value) {
    fMarqee = Value;
    // A range of 0 to 0 makes the bar run as a busy indicator.
    if (Value)
        ProgressBar1->setRange(0, 0);
    else
        ProgressBar1->setRange(cBarMinimum, cBarMaximum);
    if (Value) {
        LabelTime->setText(Rtl::Translate(cPleaseWait));
        LabelTime->setVisible(true);
    } else {
        LabelTime->setVisible(false);
    }
}

void TFormCustomProgress::DisableOtherWindows() {
    // A second pass would find the windows already disabled and replace the list with one that
    // lacks them, so nothing would enable them again.
    if (fWindowList) return;
    fWindowList = std::make_unique<TTaskWindowList>(DisableTaskWindows(this));
}

void TFormCustomProgress::EnableOtherWindows() {
    if (!fWindowList) return;
    // Moved out first, so the member is already null if enabling a window leads back into this
    // class.
    const std::unique_ptr<TTaskWindowList> list = std::move(fWindowList);
    EnableTaskWindows(*list);
}

void TFormCustomProgress::setVisible(bool Visible) {
    // Later shows do not centre again, so a place the user dragged the window to is not
    // overwritten here.
    if (Visible && !fPlaced && !isVisible()) {
        fPlaced = true;
        CenterOnScreen(this);
    }
    TFormMinMax::setVisible(Visible);
}

void TFormCustomProgress::keyPressEvent(QKeyEvent* Event) {
    // Escape would hide the window under the running work and reset it.
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        Event->accept();
        return;
    }
    TFormMinMax::keyPressEvent(Event);
}

void TFormCustomProgress::showEvent(QShowEvent* Event) {
    TFormMinMax::showEvent(Event);
    // Spontaneous events come from the window system, for example on restoring a minimised window;
    // the block follows only the program's own show and hide.
    if (!Event->spontaneous() && FIsModal) DisableOtherWindows();
}

void TFormCustomProgress::hideEvent(QHideEvent* Event) {
    TFormMinMax::hideEvent(Event);
    if (Event->spontaneous() || !FIsModal) return;
    EnableOtherWindows();
    // This also clears the cancelled flag, so a caller must ask Canceled before it hides a modal
    // window.
    Reset(true, QString());
}
