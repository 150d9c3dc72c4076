/*
 * Builds the print options dialog in code and moves settings between its controls and one
 * TNormPrintOptions object, FOptions. SetOptions takes the caller's settings into that object and
 * ApplyOptions loads the controls from it; GetOptions goes the other way and hands out the object
 * itself. Scheme markers and fill colours skip that way back: their buttons write them straight
 * into FOptions. FLoading and WantRefresh keep change handlers quiet while code, not the user,
 * fills the controls. Both preview boxes draw from the current control values, so a repaint is
 * enough after a change. Restrictions decide which pages are offered and which controls are
 * enabled.
 */
#include "core/print/FNormPrintOptions.h"

#include "base/controls/NumEdit.h"
#include "base/controls/YRKExtCtrls.h"
#include "base/declarations/UsefulClasses.h"
#include "base/forms/DMGui.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/ImageCollection.h"
#include "base/forms/UPrintables.h"
#include "base/forms/YRKComCtrls.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Translate.h"
#include "core/graphs/FrSelectGraphics.h"
#include "core/print/FLineDesign.h"
#include "core/print/NormPrintOptions.h"
#include "core/print/PageFormats.h"
#include "core/print/ULineDesign.h"
#include "core/print/UTemplates.h"
#include "core/windows/FrameParamList.h"
#include "core/windows/UMainOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFontDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The literal itself is what Rtl::Translate is asked for, so rewording a caption here also changes
// the text that is looked up.
QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// Holds the one hook shared by all instances of the dialog. As a function-local static it is
// created on first use, so SetRestrictionHook can be called at any time, even before a dialog
// exists.
TFormNormPrintOptions::TRestrictionHook& RestrictionHook() {
    static TFormNormPrintOptions::TRestrictionHook hook;
    return hook;
}

// Without the switches every page and control is allowed.
bool Allowed(TECustomRestrictions Restriction) {
    // An installed hook replaces the configuration completely; the two are not combined.
    if (!RestrictionHook())
        return Fluvon::SaaS::Configuration::SaaSConfiguration().RestrictionSetting(Restriction);
    // Starts as true, so a hook that leaves the value untouched for a restriction allows it.
    bool value = true;
    RestrictionHook()(Restriction, value);
    return value;
}

// Tells whether restrictions are in force at all. With a hook, its return value answers that; the
// restriction passed is only a placeholder argument and the value it writes is dropped. Allowed
// does the reverse and uses the written value but not the result.
bool UsesRestrictions() {
    bool ignored = true;
    return RestrictionHook()
               ? RestrictionHook()(crsPrintOptions_Settings, ignored)
               : Fluvon::SaaS::Configuration::SaaSConfiguration().UseGlobalRestrictions();
}

int32_t ToNorm(Extended Cm) {
    return int32_t(std::llround(Cm * 10000));
}

// Reverse of ToNorm. The cast comes before the division, as an integer division would turn 297000
// into 29 instead of 29.7.
Extended FromNorm(int32_t Value) {
    return Extended(Value) / 10000;
}

// Returns the widget with its own type, so that creating, naming and assigning fit in one
// expression. The name is read as Latin-1, so keep it to plain ASCII.
template <class T> T* Named(T* Widget, const char* Name) {
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
}

// Caption and hint are translated here, so callers pass the raw literals. Without a hint no
// tooltip is set.
QCheckBox* NewCheck(QWidget* Parent, const char* Name, const char* Caption,
                    const char* Hint = nullptr) {
    auto* box = Named(new QCheckBox(Tr(Caption), Parent), Name);
    if (Hint) box->setToolTip(Tr(Hint));
    return box;
}

// The range of 0 to 1000 keeps negative lengths out of the margins and the preview. OnChange is
// assigned by the callers afterwards, so these first values set off none of the dialog's handlers.
TFQNumEdit* NewCmEdit(QWidget* Parent, const char* Name) {
    auto* edit = Named(new TFQNumEdit(Parent), Name);
    edit->SetMinValue(0);
    edit->SetMaxValue(1000);
    edit->SetValue(0);
    return edit;
}

// Label, edit and unit in one row of a grid.
void AddCmRow(QGridLayout* Grid, int Row, QLabel* Label, TFQNumEdit* Edit) {
    Label->setBuddy(Edit);
    Grid->addWidget(Label, Row, 0);
    Grid->addWidget(Edit, Row, 1);
    Grid->addWidget(new QLabel(QStringLiteral("cm"), Edit->parentWidget()), Row, 2);
}

// Sets the visible colour through the style sheet, for example "#ffff00", and keeps the original
// TColor in a property, so the exact value can be read back without parsing the style. GetOptions
// does not read the shape; FOptions holds the colour that counts.
void SetShapeColor(QFrame* Shape, TColor Color) {
    Shape->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;")
                             .arg(GraphicProc::ToQColor(Color).name()));
    Shape->setProperty("ShapeColor", Color);
}

// A small sheet of paper, upright or lying, for the orientation buttons.
QPixmap OrientationPicture(bool Horizontal, int Size) {
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The long side leaves a border of 2 pixels at each end and the short side is seven tenths of
    // it. With Size 40 that is 36 and 36 * 7 / 10 = 25, so the upright sheet starts at x = 7, y =
    // 2. The multiplication has to come first, as 7 / 10 alone is 0 in integers.
    const int w = Horizontal ? Size - 4 : (Size - 4) * 7 / 10;
    const int h = Horizontal ? (Size - 4) * 7 / 10 : Size - 4;
    const QRect sheet((Size - w) / 2, (Size - h) / 2, w, h);
    painter.fillRect(sheet, Qt::white);
    painter.setPen(Qt::black);
    // The outline is drawn one pixel beyond the width and height given, hence the smaller
    // rectangle to stay on the white area.
    painter.drawRect(sheet.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::gray);
    // Grey text lines every 3 pixels. For the upright sheet of the 40 pixel picture, top is 2 and
    // bottom is 37, so the lines run from y = 6 to y = 33.
    for (int y = sheet.top() + 4; y < sheet.bottom() - 2; y += 3)
        painter.drawLine(sheet.left() + 3, y, sheet.right() - 3, y);
    return pixmap;
}

// A paint box that has the window paint it.
class TPaintBox : public QWidget {
public:
    // Paint is called without a check at each paint event, so it must not be empty. Whatever it
    // captures has to live as long as the box; the dialog passes lambdas that capture itself and
    // owns the boxes.
    TPaintBox(QWidget* Parent, std::function<void(QPainter&, QWidget&)> Paint)
        : QWidget(Parent), FPaint(std::move(Paint)) {}

protected:
    // The painter must be made inside the paint event, as Qt allows painting on a widget only
    // there. The box stores nothing about the picture, so update() is enough to show new values.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        FPaint(painter, *this);
    }

private:
    std::function<void(QPainter&, QWidget&)> FPaint;
};

// A sample of a font that opens the font dialog when clicked.
class TFontPanel : public QLabel {
public:
    // The panel's own font is also where the chosen font is kept: ApplyOptions sets it,
    // PanelFontClick changes it and GetOptions reads it back. Setting another font on the panel
    // for looks would therefore end up in the print options.
    TFontPanel(const QString& Text, QWidget* Parent) : QLabel(Text, Parent) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setAlignment(Qt::AlignCenter);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // A panel disabled by ApplyRestrictions must not open the dialog, and Click is empty until
    // BuildFontsPage has assigned it.
    void mouseReleaseEvent(QMouseEvent*) override {
        if (isEnabled() && Click) Click();
    }

public:
    std::function<void()> Click;
};

// Ending of a scheme marker that stands for a private design. EditLineDesign writes the same word
// without this constant, so both places must stay in step.
const QString cPrivate = QStringLiteral(":private");

// Cuts a marker down to the scheme name: "Standard:private" gives "Standard", and a marker without
// a colon comes back whole. The first colon counts, so a name that itself held a colon would be
// cut short.
QString SchemeIdent(const QString& Scheme) {
    const qsizetype colon = Scheme.indexOf(u':');
    return colon < 0 ? Scheme : Scheme.left(colon);
}

} // namespace

// Order matters here: the pages are built first, because the restriction pairs, the message list
// and the remembered size all use controls that the Build methods create. The pages are handed to
// the base dialog only after that, and which of them show is settled last.
TFormNormPrintOptions::TFormNormPrintOptions(QWidget* AOwner)
    : TFormOptionsDlg(AOwner),
      FOptions(std::make_unique<TNormPrintOptions>(nullptr, QStringLiteral("MaskPrintOptions"))) {
    setObjectName(QStringLiteral("FormNormPrintOptions"));
    setWindowTitle(Tr("Druckoptionen"));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    BuildSettingsPage();
    BuildGraphicsPage();
    BuildParamsPage();
    BuildMarginsPage();
    BuildPagePage();
    BuildFontsPage();
    BuildHeadFootPage();

    ButtonDefault = Named(new QPushButton(Tr("Standard"), this), "ButtonDefault");
    ButtonApply = Named(new QPushButton(Tr("Ue&bernehmen"), this), "ButtonApply");
    ButtonBar()->insertWidget(1, ButtonDefault);
    ButtonBar()->addWidget(ButtonApply);
    connect(ButtonDefault, &QPushButton::clicked, this, [this] { ButtonDefaultClick(); });

    // Ties each page to the restriction that can hide it. SetWantModuleSpecials walks this list,
    // so a new page needs an entry here to take part in showing and hiding, as well as its AddPage
    // call below.
    FPrintOptionsConfigPairs = {{TabSheetParams, crsPrintOptions_Params},
                                {TabSheetGraphics, crsPrintOptions_Graphics},
                                {TabSheetFonts, crsPrintOptions_Fonts},
                                {TabSheetHeadFoot, crsPrintOptions_HeadFoot},
                                {TabSheetMargins, crsPrintOptions_Margins},
                                {TabSheetPage, crsPrintOptions_Page},
                                {TabSheetSettings, crsPrintOptions_Settings}};

    TStringList shown;
    TStringList stored;
    // Two parallel lists of the same categories: entry i of one must be the same category as entry
    // i of the other. The first supplies the visible text, the second the text that goes into the
    // options.
    TNormPrintOptions::GetMessageClasses(shown, true);
    TNormPrintOptions::GetMessageClasses(stored, false);
    const TDataModuleGUI* gui = DMGui::DataModuleGUI();
    for (int i = 0; i < shown.Count(); ++i) {
        const int32_t index = CheckListBoxMessageClasses->AddItem(shown[i], true);
        QListWidgetItem* item = CheckListBoxMessageClasses->item(index);
        // The item carries what GetOptions needs to rebuild the list: the stored text in the first
        // user role and the attached object in the second. The pointer travels as an integer and
        // is turned back there; the item does not own the object.
        item->setData(Qt::UserRole, stored[i]);
        item->setData(Qt::UserRole + 1,
                      QVariant::fromValue(reinterpret_cast<quintptr>(shown.Objects(i))));
        // The categories' message icons stand at 6 to 10 of the shared collection.
        if (const TImageCollectionItem* image =
                gui ? gui->ImageCollectionInfoIcons().Item(6 + i) : nullptr)
            item->setIcon(QIcon(QPixmap::fromImage(image->Image(Scale(16), Scale(16)))));
    }

    // Starts the remembered size from what the edits show, so both agree until options are loaded.
    FWidth = NumEditWidth->Value();
    FHeight = NumEditHeight->Value();
    // The order here is the order in which the pages are added. Each Build method left its
    // translated title in the "Caption" property, which ButtonDefaultClick reads again for its
    // question.
    for (QWidget* page : {TabSheetSettings, TabSheetGraphics, TabSheetParams, TabSheetMargins,
                          TabSheetPage, TabSheetFonts, TabSheetHeadFoot})
        AddPage(page, page->property("Caption").toString());
    SetWantTree(true);
    // Leaves out the section and graphics pages until a caller asks for them. This reads
    // FPrintOptionsConfigPairs, so it has to follow the filling of that list.
    SetWantModuleSpecials(false);
    PageControlMain()->setCurrentIndex(0);
    resize(Scale(760), Scale(560));
}

// Defaulted here instead of in the class, since deleting FOptions through its unique_ptr needs the
// full type of TNormPrintOptions.
TFormNormPrintOptions::~TFormNormPrintOptions() = default;

// Applies to all instances; an empty hook brings the configuration back. Page visibility is worked
// out in SetWantModuleSpecials and most enabled states in showEvent, so an open dialog does not
// change until those run again.
void TFormNormPrintOptions::SetRestrictionHook(TRestrictionHook Hook) {
    RestrictionHook() = std::move(Hook);
}

// Single way to run the colour, font and line design dialogs. A caller that sets OnExecDialog can
// answer for the user; its result is compared with QDialog::Accepted just like that of exec.
int TFormNormPrintOptions::ExecDialog(QDialog& Dialog) {
    return OnExecDialog ? OnExecDialog(Dialog) : Dialog.exec();
}

// ---------------------------------------------------------------- pages

void TFormNormPrintOptions::BuildSettingsPage() {
    TabSheetSettings = Named(new QWidget, "TabSheetSettings");
    TabSheetSettings->setProperty("Caption", Tr("Inhalte"));
    QWidget* p = TabSheetSettings;
    auto* grid = new QGridLayout(p);

    auto* calc = new QGroupBox(Tr("Berechnung"), p);
    auto* calcLayout = new QVBoxLayout(calc);
    CheckBoxCalculation =
        NewCheck(calc, "CheckBoxCalculation", "Berechnung drucken", "Werte der Berechnung drucken");
    CheckBoxPrintEmpty = NewCheck(calc, "CheckBoxPrintEmpty", "Auch leere Felder drucken",
                                  "Auch leere Felder der Berechnung drucken");
    CheckBoxAddData = NewCheck(calc, "CheckBoxAddData", "Benutzerdefinierte Daten",
                               "Falls vorhanden benutzerdefinierte Daten der Berechnung drucken");
    RadioGroupAddDataPos = Named(new QGroupBox(Tr("Position"), calc), "RadioGroupAddDataPos");
    RadioGroupAddDataPos->setToolTip(
        Tr("Wahlen Sie hier, wo die benutzerdefinierten Daten gedruckt werden sollen"));
    RadioGroupAddDataPosItems = new QButtonGroup(RadioGroupAddDataPos);
    auto* posLayout = new QVBoxLayout(RadioGroupAddDataPos);
    int id = 0;
    // The ids 0, 1 and 2 follow the order of these texts and stand for ppBegin, ppEnd and ppMask
    // in GetOptions and ApplyOptions. Reordering the texts without changing both switches would
    // store the wrong position.
    for (const char* text :
         {"Unter den Berechnungskopf", "Am Ende der Berechnung", "Wie in der Maske"}) {
        auto* button = new QRadioButton(Tr(text), RadioGroupAddDataPos);
        RadioGroupAddDataPosItems->addButton(button, id++);
        posLayout->addWidget(button);
    }
    calcLayout->addWidget(CheckBoxCalculation);
    calcLayout->addWidget(CheckBoxPrintEmpty);
    calcLayout->addWidget(CheckBoxAddData);
    calcLayout->addWidget(RadioGroupAddDataPos);
    calcLayout->addStretch();
    // Uses toggled, not clicked, so the dependent controls also follow when ApplyOptions changes
    // the box from code.
    connect(CheckBoxCalculation, &QCheckBox::toggled, this, [this] { CheckBoxCalculationClick(); });

    auto* messages = new QGroupBox(Tr("Meldungen und Symbole"), p);
    auto* messagesLayout = new QVBoxLayout(messages);
    CheckBoxMessages = NewCheck(messages, "CheckBoxMessages", "Meldungen",
                                "Fehlermeldungen, Warnungen und Hinweise zu der Berechnung drucken");
    CheckListBoxMessageClasses =
        Named(new TYRKCheckListBox(messages), "CheckListBoxMessageClasses");
    CheckListBoxMessageClasses->setToolTip(
        Tr("Hier koennen Sie auswaehlen, welche Kategorien von Meldungen gedruckt werden sollen"));
    CheckBoxLegend = NewCheck(messages, "CheckBoxLegend", "Legende", "Legende der Symbole drucken");
    CheckBoxPrintSymbols = NewCheck(messages, "CheckBoxPrintSymbols", "Symbole drucken",
                                    "Auch Symbole der Parameter drucken");
    messagesLayout->addWidget(CheckBoxMessages);
    messagesLayout->addWidget(CheckListBoxMessageClasses, 1);
    messagesLayout->addWidget(CheckBoxLegend);
    messagesLayout->addWidget(CheckBoxPrintSymbols);

    // Notes and further infos: a check box, the positions and the background.
    const auto infoBox = [this, p](const char* Title, QCheckBox*& Check, const char* CheckName,
                                   const char* Caption, const char* Hint, TYRKCheckListBox*& Poss,
                                   const char* PossName, QCheckBox*& Frame, const char* FrameName,
                                   QFrame*& Shape, const char* ShapeName, QPushButton*& Button,
                                   const char* ButtonName, const char* ButtonHint) {
        auto* box = new QGroupBox(Tr(Title), p);
        auto* layout = new QGridLayout(box);
        Check = NewCheck(box, CheckName, Caption, Hint);
        Poss = Named(new TYRKCheckListBox(box), PossName);
        // Row 0 means beside the parameter and row 1 means at the end. GetOptions, ApplyOptions
        // and CheckBoxCalculationClick address the rows by these numbers.
        Poss->AddItem(Tr("Direkt hinter dem Parameter"));
        Poss->AddItem(Tr("Am Ende der Berechnung"));
        // Limits the list to its two rows. The row height can only be asked for once an item
        // exists, so this has to follow the AddItem calls. With a row height of 18 and a frame of
        // 1 the limit is 36 + 2 + 4 = 42 pixels.
        Poss->setMaximumHeight(Poss->sizeHintForRow(0) * 2 + 2 * Poss->frameWidth() + 4);
        Frame = NewCheck(box, FrameName, "Hintergrund");
        Shape = Named(new QFrame(box), ShapeName);
        Shape->setFixedSize(Scale(32), Scale(18));
        Button = Named(new QPushButton(Tr("Farbe..."), box), ButtonName);
        Button->setToolTip(Tr(ButtonHint));
        layout->addWidget(Check, 0, 0, 1, 3);
        layout->addWidget(Poss, 1, 0, 1, 3);
        layout->addWidget(Frame, 2, 0);
        layout->addWidget(Shape, 2, 1);
        layout->addWidget(Button, 2, 2);
        layout->setColumnStretch(0, 1);
        return box;
    };
    auto* notes = infoBox("Notizen", CheckBoxNotes, "CheckBoxNotes", "Notizen",
                          "Notizen zur Berechnung ausdrucken", CheckListBoxNotesPos,
                          "CheckListBoxNotesPos", CheckBoxWantNoteFrame, "CheckBoxWantNoteFrame",
                          ShapeNoteFrameFillColor, "ShapeNoteFrameFillColor",
                          ButtonNoteFrameFillColor, "ButtonNoteFrameFillColor",
                          "Hintergrundfarbe fuer Notizen waehlen");
    auto* comments = infoBox(
        "Weitere Infos", CheckBoxComments, "CheckBoxComments", "Weitere Infos zum Parameter",
        "Weitere Infos ausdrucken", CheckListBoxCommentsPos, "CheckListBoxCommentsPos",
        CheckBoxWantCommentFrame, "CheckBoxWantCommentFrame", ShapeCommentFrameFillColor,
        "ShapeCommentFrameFillColor", ButtonCommentFrameFillColor, "ButtonCommentFrameFillColor",
        "Hintergrundfarbe fuer weitere Infos waehlen");
    connect(ButtonNoteFrameFillColor, &QPushButton::clicked, this,
            [this] { ButtonNoteFrameFillColorClick(); });
    connect(ButtonCommentFrameFillColor, &QPushButton::clicked, this,
            [this] { ButtonCommentFrameFillColorClick(); });

    grid->addWidget(calc, 0, 0);
    grid->addWidget(messages, 0, 1);
    grid->addWidget(notes, 1, 0);
    grid->addWidget(comments, 1, 1);
    grid->setRowStretch(0, 1);
}

void TFormNormPrintOptions::BuildGraphicsPage() {
    TabSheetGraphics = Named(new QWidget, "TabSheetGraphics");
    TabSheetGraphics->setProperty("Caption", Tr("Grafiken und Tabellen"));
    auto* layout = new QVBoxLayout(TabSheetGraphics);
    layout->addWidget(new QLabel(Tr("Abhaengigkeitsgrafiken:"), TabSheetGraphics));
    FrameSelectGraphics = new TFrameSelectGraphics(TabSheetGraphics);
    layout->addWidget(FrameSelectGraphics, 1);
    // The check boxes get a panel of their own, so that the graphics list above can take all the
    // spare height while they stay together at the bottom.
    PanelGraphicsChecks = Named(new QWidget(TabSheetGraphics), "PanelGraphicsChecks");
    auto* checks = new QVBoxLayout(PanelGraphicsChecks);
    checks->setContentsMargins(0, Scale(4), 0, Scale(5));
    checks->setSpacing(Scale(3));
    CheckBoxGraphics = NewCheck(PanelGraphicsChecks, "CheckBoxGraphics", "Grafiken drucken");
    CheckBoxTables = NewCheck(PanelGraphicsChecks, "CheckBoxTables", "Tabellen drucken");
    CheckBoxFormatTablesLikeParams = NewCheck(
        PanelGraphicsChecks, "CheckBoxFormatTablesLikeParams", "Tabellen wie Parameter formatieren",
        "Wird diese Option aktiviert, werden in Tabellen Daten, Bezeichnungen und Einheiten wie "
        "unter \"Seitenformat\" angegeben formatiert.");
    CheckBoxInfoImage = NewCheck(PanelGraphicsChecks, "CheckBoxInfoImage", "Infografik drucken");
    // Hidden but still loaded by ApplyOptions and collected by GetOptions, so the stored setting
    // survives a visit to the dialog.
    CheckBoxInfoImage->setVisible(false);
    CheckboxLargeGraphics = NewCheck(
        PanelGraphicsChecks, "CheckboxLargeGraphics", "Grafiken immer gross drucken",
        "Wird diese Option aktiviert, werden Modulgraphen immer in voller Seitenbreite gedruckt.");
    // Hidden boxes take no room in the stack.
    for (QCheckBox* box : {CheckBoxGraphics, CheckBoxTables, CheckBoxFormatTablesLikeParams,
                           CheckBoxInfoImage, CheckboxLargeGraphics})
        checks->addWidget(box);
    layout->addWidget(PanelGraphicsChecks);
}

void TFormNormPrintOptions::BuildParamsPage() {
    TabSheetParams = Named(new QWidget, "TabSheetParams");
    TabSheetParams->setProperty("Caption", Tr("Abschnitte"));
    auto* layout = new QVBoxLayout(TabSheetParams);
    FrameParamList = Named(new TFrameParamList(TabSheetParams), "FrameParamList");
    auto* bar = Named(new QToolBar(Tr("Abschnitte"), TabSheetParams), "ToolBarParams");
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The actions belong to the frame, and the tool bar only shows them. Moving and folding the
    // sections is therefore handled by the frame without any handler in this dialog.
    for (QAction* action : {FrameParamList->ActionMoveUp(), FrameParamList->ActionMoveDown(),
                            FrameParamList->ActionExpand(), FrameParamList->ActionCollapse()})
        bar->addAction(action);
    layout->addWidget(bar);
    layout->addWidget(FrameParamList, 1);
}

// The page range and the margins share this page, and so they share one edit restriction,
// crsPrintOptions_EditMargins.
void TFormNormPrintOptions::BuildMarginsPage() {
    TabSheetMargins = Named(new QWidget, "TabSheetMargins");
    TabSheetMargins->setProperty("Caption", Tr("Seitenraender"));
    QWidget* p = TabSheetMargins;
    auto* layout = new QHBoxLayout(p);
    auto* left = new QVBoxLayout;

    auto* range = new QGroupBox(Tr("Seitenbereich"), p);
    auto* rangeLayout = new QGridLayout(range);
    RadioButtonAllPages = Named(new QRadioButton(Tr("Alle Seiten"), range), "RadioButtonAllPages");
    RadioButtonOddPages =
        Named(new QRadioButton(Tr("Ungerade Seiten"), range), "RadioButtonOddPages");
    RadioButtonEvenPages =
        Named(new QRadioButton(Tr("Gerade Seiten"), range), "RadioButtonEvenPages");
    RadioButtonUserPages = Named(new QRadioButton(Tr("Seiten:"), range), "RadioButtonUserPages");
    // Checked before the signals are connected, as the handler touches YRKFilteredEditPages, which
    // does not exist yet at this point.
    RadioButtonAllPages->setChecked(true);
    YRKFilteredEditPages = Named(new TYRKFilteredEdit(range), "YRKFilteredEditPages");
    YRKFilteredEditPages->SetNotAllowed(QString());
    // Lets through just the characters a page list such as 1;3;5-6;9- needs, plus the comma and
    // the blank. The text is stored as typed; nothing in this dialog checks that the ranges make
    // sense.
    YRKFilteredEditPages->SetAllowed(QStringLiteral(" 0123456789,;-"));
    YRKFilteredEditPages->setEnabled(false);
    YRKFilteredEditPages->setToolTip(
        Tr("Einzelseiten muessen durch Semikola und Seitenbereiche durch Bindestriche getrennt "
           "werden, wie z. B.:          1;3;5-6;9-"));
    rangeLayout->addWidget(RadioButtonAllPages, 0, 0, 1, 2);
    rangeLayout->addWidget(RadioButtonOddPages, 1, 0, 1, 2);
    rangeLayout->addWidget(RadioButtonEvenPages, 2, 0, 1, 2);
    rangeLayout->addWidget(RadioButtonUserPages, 3, 0);
    rangeLayout->addWidget(YRKFilteredEditPages, 3, 1);
    // One change of range makes two buttons toggle, the old and the new one, so the handler runs
    // twice. It works from the current state alone, which makes the repeat harmless.
    for (QRadioButton* button :
         {RadioButtonAllPages, RadioButtonOddPages, RadioButtonEvenPages, RadioButtonUserPages})
        connect(button, &QRadioButton::toggled, this, [this] { RadioButtonPagesClick(); });

    auto* margins = new QGroupBox(Tr("Seitenraender"), p);
    auto* grid = new QGridLayout(margins);
    NumEditTopMargin = NewCmEdit(margins, "NumEditTopMargin");
    NumEditBottomMargin = NewCmEdit(margins, "NumEditBottomMargin");
    NumEditLeftMargin = NewCmEdit(margins, "NumEditLeftMargin");
    NumEditRightMargin = NewCmEdit(margins, "NumEditRightMargin");
    LabelLeftMargin = Named(new QLabel(Tr("Links:"), margins), "LabelLeftMargin");
    LabelRightMargin = Named(new QLabel(Tr("Rechts:"), margins), "LabelRightMargin");
    AddCmRow(grid, 0, new QLabel(Tr("Oben:"), margins), NumEditTopMargin);
    AddCmRow(grid, 1, new QLabel(Tr("Unten:"), margins), NumEditBottomMargin);
    AddCmRow(grid, 2, LabelLeftMargin, NumEditLeftMargin);
    AddCmRow(grid, 3, LabelRightMargin, NumEditRightMargin);
    CheckBoxOppositePages =
        NewCheck(margins, "CheckBoxOppositePages", "Gegenueberliegende Seiten");
    grid->addWidget(CheckBoxOppositePages, 4, 0, 1, 3);
    // A margin has no effect on other controls, so a repaint is all that is needed. The values are
    // collected later by GetOptions.
    for (TFQNumEdit* edit :
         {NumEditTopMargin, NumEditBottomMargin, NumEditLeftMargin, NumEditRightMargin})
        edit->OnChange = [this](QObject*) { PaintPreview(); };
    connect(CheckBoxOppositePages, &QCheckBox::toggled, this,
            [this] { CheckBoxOppositePagesClick(); });

    left->addWidget(range);
    left->addWidget(margins);
    left->addStretch();
    layout->addLayout(left);

    auto* preview = new QGroupBox(Tr("Vorschau"), p);
    auto* previewLayout = new QVBoxLayout(preview);
    // The lambda asks for PreviewValues at each paint, so the box needs no copy of the settings.
    // The paper format page has a box with the same drawing; both show the same picture.
    PaintBoxPreview1 = Named(new TPaintBox(preview,
                                           [this](QPainter& Canvas, QWidget& Box) {
                                               PaintPreviewBox(Canvas, Box.width(), Box.height(),
                                                               PreviewValues(),
                                                               palette().color(QPalette::Window));
                                           }),
                             "PaintBoxPreview1");
    PaintBoxPreview1->setMinimumSize(Scale(260), Scale(240));
    previewLayout->addWidget(PaintBoxPreview1);
    layout->addWidget(preview, 1);
}

void TFormNormPrintOptions::BuildPagePage() {
    TabSheetPage = Named(new QWidget, "TabSheetPage");
    TabSheetPage->setProperty("Caption", Tr("Papierformat"));
    QWidget* p = TabSheetPage;
    auto* layout = new QHBoxLayout(p);
    auto* left = new QVBoxLayout;

    auto* orientation = new QGroupBox(Tr("Ausrichtung"), p);
    auto* orientationLayout = new QGridLayout(orientation);
    RadioButtonVert = Named(new QRadioButton(Tr("Hochformat"), orientation), "RadioButtonVert");
    RadioButtonHorz = Named(new QRadioButton(Tr("Querformat"), orientation), "RadioButtonHorz");
    // Set before the connection below, since the handler would use the pictures and size edits
    // that are created further down.
    RadioButtonVert->setChecked(true);
    ImageVert = Named(new QLabel(orientation), "ImageVert");
    ImageHorz = Named(new QLabel(orientation), "ImageHorz");
    ImageVert->setPixmap(OrientationPicture(false, Scale(40)));
    ImageHorz->setPixmap(OrientationPicture(true, Scale(40)));
    // Both pictures lie in the same grid cell, so one of them has to be hidden at any time.
    ImageHorz->setVisible(false);
    orientationLayout->addWidget(RadioButtonVert, 0, 0);
    orientationLayout->addWidget(RadioButtonHorz, 1, 0);
    orientationLayout->addWidget(ImageVert, 0, 1, 2, 1);
    orientationLayout->addWidget(ImageHorz, 0, 1, 2, 1);
    // One connection is enough: the two buttons exclude each other, so this one toggles whichever
    // of them is clicked.
    connect(RadioButtonVert, &QRadioButton::toggled, this, [this] { RadioButtonVertClick(); });

    auto* sizes = new QGroupBox(Tr("Abmessungen"), p);
    auto* grid = new QGridLayout(sizes);
    // Stays empty here. ApplyOptions fills it each time, so that it follows the current list of
    // formats in the main options.
    ComboBoxPageFormats = Named(new QComboBox(sizes), "ComboBoxPageFormats");
    ComboBoxPageFormats->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* formatLabel = new QLabel(Tr("Papierformat:"), sizes);
    formatLabel->setBuddy(ComboBoxPageFormats);
    grid->addWidget(formatLabel, 0, 0);
    grid->addWidget(ComboBoxPageFormats, 0, 1, 1, 2);
    NumEditWidth = NewCmEdit(sizes, "NumEditWidth");
    NumEditHeight = NewCmEdit(sizes, "NumEditHeight");
    AddCmRow(grid, 1, new QLabel(Tr("Breite:"), sizes), NumEditWidth);
    AddCmRow(grid, 2, new QLabel(Tr("Hoehe:"), sizes), NumEditHeight);
    connect(ComboBoxPageFormats, &QComboBox::currentIndexChanged, this,
            [this] { ComboBoxPageFormatsChange(); });
    NumEditWidth->OnChange = [this](QObject*) { NumEditWidthChange(); };
    // Both edits share the handler, because width and height must be read together to find the
    // remembered upright size.
    NumEditHeight->OnChange = [this](QObject*) { NumEditWidthChange(); };

    left->addWidget(orientation);
    left->addWidget(sizes);
    left->addStretch();
    layout->addLayout(left);

    auto* preview = new QGroupBox(Tr("Vorschau"), p);
    auto* previewLayout = new QVBoxLayout(preview);
    PaintBoxPreview2 = Named(new TPaintBox(preview,
                                           [this](QPainter& Canvas, QWidget& Box) {
                                               PaintPreviewBox(Canvas, Box.width(), Box.height(),
                                                               PreviewValues(),
                                                               palette().color(QPalette::Window));
                                           }),
                             "PaintBoxPreview2");
    PaintBoxPreview2->setMinimumSize(Scale(260), Scale(240));
    previewLayout->addWidget(PaintBoxPreview2);
    layout->addWidget(preview, 1);
}

void TFormNormPrintOptions::BuildFontsPage() {
    TabSheetFonts = Named(new QWidget, "TabSheetFonts");
    TabSheetFonts->setProperty("Caption", Tr("Seitenlayout"));
    auto* layout = new QVBoxLayout(TabSheetFonts);
    auto* fonts = new QGroupBox(Tr("Schriftarten"), TabSheetFonts);
    auto* grid = new QGridLayout(fonts);
    // Three parallel arrays: position i names the member, the object name and the caption of one
    // font. The number also goes into the button's name, so ButtonFont3 belongs to PanelLabel.
    QLabel** panels[] = {&PanelMainHead, &PanelHead,  &PanelTableHead,
                         &PanelLabel,    &PanelValue, &PanelUnit};
    const char* names[] = {"PanelMainHead", "PanelHead",  "PanelTableHead",
                           "PanelLabel",    "PanelValue", "PanelUnit"};
    const char* captions[] = {"Hauptueberschriften",         "Abschnittsueberschriften",
                              "Tabellenueberschriften",      "Bezeichnungen der Parameter",
                              "Werte der Parameter",         "Einheiten der Parameter"};
    for (int i = 0; i < 6; ++i) {
        auto* panel = new TFontPanel(Tr(captions[i]), fonts);
        panel->setObjectName(QLatin1String(names[i]));
        panel->setMinimumSize(Scale(320), Scale(34));
        // Panel and button lead to the same handler. The pointer is captured by value because the
        // loop variables are gone by the time of a click.
        panel->Click = [this, panel] { PanelFontClick(panel); };
        *panels[i] = panel;
        auto* button = new QPushButton(Tr("Aendern..."), fonts);
        button->setObjectName(QStringLiteral("ButtonFont%1").arg(i));
        button->setToolTip(Tr("Schriftart fuer den Ausdruck aendern"));
        ButtonFonts[size_t(i)] = button;
        connect(button, &QPushButton::clicked, this, [this, panel] { PanelFontClick(panel); });
        grid->addWidget(panel, i, 0);
        grid->addWidget(button, i, 1, Qt::AlignVCenter);
    }
    grid->setColumnStretch(0, 1);
    layout->addWidget(fonts);
    layout->addStretch();
}

// Builds three like rows: 0 for all pages, 1 for the first page and 2 for even pages. The same
// numbers index the edit, button and height arrays and are passed to EditLineDesign.
void TFormNormPrintOptions::BuildHeadFootPage() {
    TabSheetHeadFoot = Named(new QWidget, "TabSheetHeadFoot");
    TabSheetHeadFoot->setProperty("Caption", Tr("Kopf- und Fusszeilen"));
    QWidget* p = TabSheetHeadFoot;
    auto* layout = new QVBoxLayout(p);
    CheckBoxHeadFoot = NewCheck(p, "CheckBoxHeadFoot", "Kopf- und Fusszeilen drucken:");
    CheckBoxAutoHeight = NewCheck(p, "CheckBoxAutoHeight", "Zeilenhoehen automatisch berechnen");
    CheckBoxHeadFoot1 = NewCheck(p, "CheckBoxHeadFoot1", "Erste Seite anders:");
    CheckBoxHeadFoot2 = NewCheck(p, "CheckBoxHeadFoot2", "Gerade Seiten anders:");
    layout->addWidget(CheckBoxHeadFoot);
    layout->addWidget(CheckBoxAutoHeight);
    const QString buttonHint = Tr("Kopf- bzw. Fusszeile bearbeiten");
    const QString heightHint = Tr("Geben Sie hier an, wie viel Platz Sie fuer die Kopf- bzw. "
                                  "Fusszeile reservieren moechten");
    for (int row = 0; row < 3; ++row) {
        const QString suffix = QString::number(row);
        QCheckBox* check = row == 1 ? CheckBoxHeadFoot1 : row == 2 ? CheckBoxHeadFoot2 : nullptr;
        auto* box = new QGroupBox(row == 0 ? Tr("Alle Seiten") : QString(), p);
        auto* grid = new QGridLayout(box);
        // Moves the check box from the page into the group box, as a layout gives its widgets the
        // parent it is installed on. Row 0 has no switch of its own and depends on
        // CheckBoxHeadFoot alone.
        if (check) grid->addWidget(check, 0, 0, 1, 5);
        // Captures by reference, which is fine because it is called only within this pass of the
        // loop. It creates one line with scheme, button and height and stores them in the arrays
        // through the reference parameters.
        const auto schemeRow = [&](int Line, const char* Caption, QLineEdit*& Edit,
                                   QToolButton*& Button, TFQNumEdit*& Height, const char* EditName,
                                   const char* ButtonName, const char* HeightName, bool Head) {
            auto* label = new QLabel(Tr(Caption), box);
            Edit = new QLineEdit(box);
            Edit->setObjectName(QLatin1String(EditName) + suffix);
            Edit->setReadOnly(true);
            Edit->setMinimumWidth(Scale(220));
            label->setBuddy(Edit);
            Button = new QToolButton(box);
            Button->setObjectName(QLatin1String(ButtonName) + suffix);
            Button->setText(QStringLiteral("..."));
            Button->setToolTip(buttonHint);
            Height = NewCmEdit(box, "");
            // In row 0 the height edit has no number while the scheme edit and button do: the
            // names are NumEditHeadHeight, EditHeadScheme0 and ButtonHead0, then
            // NumEditHeadHeight1 and so on. Code that looks widgets up by name has to follow this.
            Height->setObjectName(QLatin1String(HeightName) + (row == 0 ? QString() : suffix));
            Height->setToolTip(heightHint);
            grid->addWidget(label, Line, 0);
            grid->addWidget(Edit, Line, 1);
            grid->addWidget(Button, Line, 2);
            grid->addWidget(Height, Line, 3);
            grid->addWidget(new QLabel(QStringLiteral("cm"), box), Line, 4);
            // Unlike the enclosing lambda this one outlives the loop, so the row and the head or
            // foot choice are captured by value.
            connect(Button, &QToolButton::clicked, this, [this, row, Head] {
                Head ? ButtonHeadClick(row) : ButtonFootClick(row);
            });
        };
        schemeRow(1, "Kopfzeile:", EditHeadScheme[size_t(row)], ButtonHead[size_t(row)],
                  NumEditHeadHeight[size_t(row)], "EditHeadScheme", "ButtonHead",
                  "NumEditHeadHeight", true);
        schemeRow(2, "Fusszeile:", EditFootScheme[size_t(row)], ButtonFoot[size_t(row)],
                  NumEditFootHeight[size_t(row)], "EditFootScheme", "ButtonFoot",
                  "NumEditFootHeight", false);
        grid->setColumnStretch(1, 1);
        layout->addWidget(box);
    }
    layout->addStretch();
    // Each of these switches can enable or disable fields in the rows, and CheckBoxHeadFoot also
    // decides whether the preview shows the bands.
    for (QCheckBox* check : {CheckBoxHeadFoot, CheckBoxAutoHeight, CheckBoxHeadFoot1,
                             CheckBoxHeadFoot2})
        connect(check, &QCheckBox::toggled, this, [this] {
            RefreshHeadFootEnable();
            PaintPreview();
        });
    // Only the heights of row 0 repaint, since PreviewValues does not use those of the first and
    // even pages.
    NumEditHeadHeight[0]->OnChange = [this](QObject*) { PaintPreview(); };
    NumEditFootHeight[0]->OnChange = [this](QObject*) { PaintPreview(); };
}

// ---------------------------------------------------------------- properties

void TFormNormPrintOptions::SetWantApply(bool Value) {
    FWantApply = Value;
    // The buttons stand in a row, so the cancel button takes the apply
    // button's place when that is hidden.
    ButtonApply->setVisible(Value);
}

// A page is offered if its restriction allows it and, for the section and graphics pages, if Value
// is true as well. With everything allowed, false leaves five of the seven pages and true leaves
// all. Call it again after the restriction hook has changed.
void TFormNormPrintOptions::SetWantModuleSpecials(bool Value) {
    FWantModuleSpecials = Value;
    QList<QWidget*> visible;
    for (const TConfigPair& pair : FPrintOptionsConfigPairs) {
        const bool special = pair.Control == TabSheetParams || pair.Control == TabSheetGraphics;
        if ((!special || Value) && Allowed(pair.Restriction)) visible.append(pair.Control);
    }
    PageList().MakeVisible(visible, true, true);
}

// Sets the form whose sections are shown and stored. It does not load the saved section order;
// ApplyOptions does that and skips it without a form, so set the form before calling SetOptions.
// With null, GetOptions leaves the stored sections alone.
void TFormNormPrintOptions::SetFQForm(QWidget* Value) {
    FFQForm = Value;
    FrameParamList->SetShowLevel(plslGroupBox);
    FrameParamList->SetFQForm(Value);
}

// Key under which the section order is stored. It is the class name, so all forms of one class
// share one order, and renaming a form class loses touch with orders saved under the old name.
QString TFormNormPrintOptions::SectionCategory() const {
    return FFQForm ? QString::fromLatin1(FFQForm->metaObject()->className()) : QString();
}

// Turns a stored scheme marker into the text for the read-only edits. The kind, head or foot, has
// to be given along with the marker.
QString TFormNormPrintOptions::TemplIdentReadable(const QString& IdentMarker,
                                                  TEFQTemplateKind Kind) {
    return UTemplates::TempData()
        .Clear()
        .SetKind(Kind)
        .SetIdentMarkerInt(IdentMarker)
        .IdentMarkerLang(eimScheme);
}

// ---------------------------------------------------------------- options

void TFormNormPrintOptions::SetOptions(const TNormPrintOptions& Value) {
    FOptions->Assign(&Value);
    FrameSelectGraphics->SetPrintables(*FOptions->Printables());
    FrameSelectGraphics->RefreshList(FCalculationGUID);
    ApplyOptions();
}

// More than a getter: it writes the state of the controls into FOptions and returns a reference to
// that object, which is valid as long as the dialog lives. Schemes and frame colours are not
// collected, because their dialogs have already stored them.
TNormPrintOptions& TFormNormPrintOptions::GetOptions() {
    TNormPrintOptions& o = *FOptions;
    o.BeginUpdate();
    // Ends the update on every way out, an exception included, so BeginUpdate stays balanced.
    const auto end = qScopeGuard([&o] { o.EndUpdate(); });
    if (RadioButtonVert->isChecked()) {
        o.SetPageFormat(pfUpright);
        o.SetPageWidth(ToNorm(NumEditWidth->Value()));
        o.SetPageHeight(ToNorm(NumEditHeight->Value()));
    } else {
        // The width edit shows the landscape width.
        o.SetPageFormat(pfHorizontal);
        // Options keep the upright size whatever the orientation. For a lying sheet the edits show
        // 29.7 by 21, and this stores a width of 210000 and a height of 297000.
        o.SetPageWidth(ToNorm(NumEditHeight->Value()));
        o.SetPageHeight(ToNorm(NumEditWidth->Value()));
    }
    o.SetPageFormatName(ComboBoxPageFormats->currentText());
    o.SetTopMargin(ToNorm(NumEditTopMargin->Value()));
    o.SetBottomMargin(ToNorm(NumEditBottomMargin->Value()));
    o.SetLeftMargin(ToNorm(NumEditLeftMargin->Value()));
    o.SetRightMargin(ToNorm(NumEditRightMargin->Value()));
    o.SetHeadHeight(ToNorm(NumEditHeadHeight[0]->Value()));
    o.SetHeadHeight1(ToNorm(NumEditHeadHeight[1]->Value()));
    o.SetHeadHeight2(ToNorm(NumEditHeadHeight[2]->Value()));
    o.SetFootHeight(ToNorm(NumEditFootHeight[0]->Value()));
    o.SetFootHeight1(ToNorm(NumEditFootHeight[1]->Value()));
    o.SetFootHeight2(ToNorm(NumEditFootHeight[2]->Value()));
    o.SetOppositePages(CheckBoxOppositePages->isChecked());
    o.SetHeadFont1(PanelMainHead->font());
    o.SetHeadFont3(PanelHead->font());
    o.SetHeadFont4(PanelTableHead->font());
    o.SetFontLongCaption(PanelLabel->font());
    o.SetFontValue(PanelValue->font());
    o.SetFontUnit(PanelUnit->font());
    o.SetAutoHeight(CheckBoxAutoHeight->isChecked());
    o.SetHeadFoot(CheckBoxHeadFoot->isChecked());
    o.SetHeadFoot1(CheckBoxHeadFoot1->isChecked());
    o.SetHeadFoot2(CheckBoxHeadFoot2->isChecked());
    o.SetPrintCalculation(CheckBoxCalculation->isChecked());
    o.SetPrintEmpty(CheckBoxPrintEmpty->isChecked());
    o.SetAddData(CheckBoxAddData->isChecked());
    // checkedId is -1 when no button is checked; the default branch then leaves the stored
    // position unchanged.
    switch (RadioGroupAddDataPosItems->checkedId()) {
    case 0:
        o.SetAddDataPos(ppBegin);
        break;
    case 1:
        o.SetAddDataPos(ppEnd);
        break;
    case 2:
        o.SetAddDataPos(ppMask);
        break;
    default:
        break;
    }
    o.SetMessages(CheckBoxMessages->isChecked());
    // Rebuilt from nothing, so that unchecked categories disappear. The stored text is written,
    // not the one shown in the list, together with the object kept in the item.
    TStringList& classes = *o.MessageClasses1();
    classes.Clear();
    for (int i = 0; i < CheckListBoxMessageClasses->count(); ++i) {
        if (!CheckListBoxMessageClasses->Checked(i)) continue;
        const QListWidgetItem* item = CheckListBoxMessageClasses->item(i);
        classes.AddObject(item->data(Qt::UserRole).toString(),
                          reinterpret_cast<TObject*>(item->data(Qt::UserRole + 1).value<quintptr>()));
    }
    o.SetLegend(CheckBoxLegend->isChecked());
    o.SetPrintSymbols(CheckBoxPrintSymbols->isChecked());
    o.SetNotes(CheckBoxNotes->isChecked());
    o.SetComments(CheckBoxComments->isChecked());
    // The two places can be combined, so each checked row adds its flag. With both rows checked
    // the result holds ppParameter and ppEnd, with none it is empty.
    const auto poss = [](const TYRKCheckListBox* List) {
        TNormPrintOptions::TPrintPoss result;
        if (List->Checked(0)) result |= TNormPrintOptions::ppParameter;
        if (List->Checked(1)) result |= TNormPrintOptions::ppEnd;
        return result;
    };
    o.SetNotesPoss(poss(CheckListBoxNotesPos));
    o.SetCommentsPoss(poss(CheckListBoxCommentsPos));
    o.SetWantNoteFrame(CheckBoxWantNoteFrame->isChecked());
    o.SetWantCommentFrame(CheckBoxWantCommentFrame->isChecked());
    o.SetGraphics(CheckBoxGraphics->isChecked());
    o.SetLargeGraphics(CheckboxLargeGraphics->isChecked());
    o.SetWantInfoImage(CheckBoxInfoImage->isChecked());
    o.SetTables(CheckBoxTables->isChecked());
    o.SetFormatTablesLikeParams(CheckBoxFormatTablesLikeParams->isChecked());
    // If none of the three special ranges is checked the choice falls back to all pages.
    o.SetPages(RadioButtonOddPages->isChecked()    ? pOdd
               : RadioButtonEvenPages->isChecked() ? pEven
               : RadioButtonUserPages->isChecked() ? pUser
                                                   : pAll);
    // Stored even when another range is chosen, so the typed list is still there when the user
    // comes back to it.
    o.SetUserPages(YRKFilteredEditPages->text());
    o.SetPrintables(FrameSelectGraphics->GetPrintables());
    // Without a form there would be no class name to store the order under.
    if (FFQForm) o.CalcSections()->SetList(SectionCategory(), FrameParamList->GetCalcSections());
    return o;
}

// Loads the controls from FOptions in two stages. The first runs with FLoading set, since its
// controls influence one another; the second runs without it, so that the handlers of the check
// boxes can bring dependent controls up to date. Values typed but not yet collected by GetOptions
// are overwritten.
void TFormNormPrintOptions::ApplyOptions() {
    const TNormPrintOptions& o = *FOptions;
    {
        // Stops the handlers of orientation, format and size, and the preview, until all these
        // values are in place. The rollback restores the earlier value at the end of the block.
        QScopedValueRollback<bool> loading(FLoading, true);
        const bool horizontal = o.PageFormat() == pfHorizontal;
        (horizontal ? RadioButtonHorz : RadioButtonVert)->setChecked(true);
        // Done by hand, because RadioButtonVertClick returns at once while loading.
        ImageVert->setVisible(!horizontal);
        ImageHorz->setVisible(horizontal);
        // Remembered, so that a change of orientation starts from the shown size.
        FWidth = FromNorm(o.GetPageWidth());
        FHeight = FromNorm(o.GetPageHeight());
        // Reads the orientation from the radio buttons, so it has to come after they have been
        // set.
        ShowRememberedSize();

        // Filling an empty combo box selects its first entry. Without FLoading the handler would
        // take that format's size and overwrite the size just loaded.
        ComboBoxPageFormats->clear();
        if (const TMainOptions* main = UMainOptions::MainOptions())
            for (int i = 0; i < main->PageFormatList()->Count(); ++i)
                ComboBoxPageFormats->addItem(PageFormats::PFGetName((*main->PageFormatList())[i]));
        // The entry for free sizes must stay last: both size handlers recognise it by its
        // position, and the entries before it match the format list index by index. Without main
        // options it is the only entry.
        ComboBoxPageFormats->addItem(Tr("Benutzerdefiniertes Format"));
        // The comparison ignores case. An unknown name gives -1, so nothing is selected while the
        // loaded size stays in the edits.
        ComboBoxPageFormats->setCurrentIndex(
            ComboBoxPageFormats->findText(o.PageFormatName(), Qt::MatchFixedString));

        NumEditTopMargin->SetValue(FromNorm(o.TopMargin()));
        NumEditBottomMargin->SetValue(FromNorm(o.BottomMargin()));
        NumEditLeftMargin->SetValue(FromNorm(o.LeftMargin()));
        NumEditRightMargin->SetValue(FromNorm(o.RightMargin()));
        NumEditHeadHeight[0]->SetValue(FromNorm(o.HeadHeight()));
        NumEditHeadHeight[1]->SetValue(FromNorm(o.HeadHeight1()));
        NumEditHeadHeight[2]->SetValue(FromNorm(o.HeadHeight2()));
        NumEditFootHeight[0]->SetValue(FromNorm(o.FootHeight()));
        NumEditFootHeight[1]->SetValue(FromNorm(o.FootHeight1()));
        NumEditFootHeight[2]->SetValue(FromNorm(o.FootHeight2()));
        // The handler of this box does not look at FLoading, so the margin captions change at
        // once; only its repaint is held back.
        CheckBoxOppositePages->setChecked(o.OppositePages());
        PanelMainHead->setFont(o.HeadFont1());
        PanelHead->setFont(o.HeadFont3());
        PanelTableHead->setFont(o.HeadFont4());
        PanelLabel->setFont(o.FontLongCaption());
        PanelValue->setFont(o.FontValue());
        PanelUnit->setFont(o.FontUnit());
    }
    // Set twice, so that the enabled states are refreshed at least once.
    CheckBoxAutoHeight->setChecked(!o.AutoHeight());
    CheckBoxAutoHeight->setChecked(o.AutoHeight());
    CheckBoxHeadFoot->setChecked(o.HeadFoot());
    CheckBoxHeadFoot1->setChecked(o.HeadFoot1());
    CheckBoxHeadFoot2->setChecked(o.HeadFoot2());
    // Has to come before the positions below. Switching this box off makes its handler choose the
    // end of the calculation everywhere, which would replace positions that had already been
    // loaded.
    CheckBoxCalculation->setChecked(o.PrintCalculation());
    CheckBoxPrintEmpty->setChecked(o.PrintEmpty());
    CheckBoxAddData->setChecked(o.AddData());
    switch (o.AddDataPos()) {
    case ppBegin:
        RadioGroupAddDataPosItems->button(0)->setChecked(true);
        break;
    case ppEnd:
        RadioGroupAddDataPosItems->button(1)->setChecked(true);
        break;
    case ppMask:
        RadioGroupAddDataPosItems->button(2)->setChecked(true);
        break;
    default:
        break;
    }
    CheckBoxMessages->setChecked(o.Messages());
    const TStringList& classes = *o.MessageClasses1();
    for (int i = 0; i < CheckListBoxMessageClasses->count(); ++i) {
        const QListWidgetItem* item = CheckListBoxMessageClasses->item(i);
        bool found = false;
        // A category counts as chosen if the options hold either its visible text or its stored
        // text, in any case. This also recognises lists that were saved with the visible wording.
        for (int c = 0; c < classes.Count() && !found; ++c)
            found = classes[c].compare(item->text(), Qt::CaseInsensitive) == 0 ||
                    classes[c].compare(item->data(Qt::UserRole).toString(),
                                       Qt::CaseInsensitive) == 0;
        CheckListBoxMessageClasses->SetChecked(i, found);
    }
    CheckBoxLegend->setChecked(o.Legend());
    CheckBoxPrintSymbols->setChecked(o.PrintSymbols());
    CheckBoxNotes->setChecked(o.Notes());
    CheckBoxComments->setChecked(o.Comments());
    CheckListBoxNotesPos->SetChecked(0, o.NotesPoss() & TNormPrintOptions::ppParameter);
    CheckListBoxNotesPos->SetChecked(1, o.NotesPoss() & TNormPrintOptions::ppEnd);
    CheckListBoxCommentsPos->SetChecked(0, o.CommentsPoss() & TNormPrintOptions::ppParameter);
    CheckListBoxCommentsPos->SetChecked(1, o.CommentsPoss() & TNormPrintOptions::ppEnd);
    CheckBoxGraphics->setChecked(o.Graphics());
    CheckBoxTables->setChecked(o.Tables());
    CheckBoxFormatTablesLikeParams->setChecked(o.FormatTablesLikeParams());
    CheckBoxInfoImage->setChecked(o.WantInfoImage());
    CheckboxLargeGraphics->setChecked(o.LargeGraphics());
    CheckBoxWantNoteFrame->setChecked(o.WantNoteFrame());
    CheckBoxWantCommentFrame->setChecked(o.WantCommentFrame());
    SetShapeColor(ShapeNoteFrameFillColor, o.NoteFrameFillColor());
    SetShapeColor(ShapeCommentFrameFillColor, o.CommentFrameFillColor());
    // Indexed directly with the value of Pages(), so the order must match the enumeration from
    // pAll to pUser. A value beyond pUser selects all pages instead of reading past the array.
    QRadioButton* const pages[] = {RadioButtonAllPages, RadioButtonOddPages, RadioButtonEvenPages,
                                   RadioButtonUserPages};
    pages[o.Pages() <= pUser ? o.Pages() : pAll]->setChecked(true);
    YRKFilteredEditPages->setText(o.UserPages());
    FrameSelectGraphics->SetPrintables(*o.Printables());
    FrameSelectGraphics->RefreshList(FCalculationGUID);
    // If nothing is stored for this form class the frame keeps the order it has.
    if (FFQForm && o.CalcSections()->IndexOf(SectionCategory()) >= 0)
        FrameParamList->SetCalcSections(*o.CalcSections()->GetList(SectionCategory()));
    FillHeadFootEdits();
    RefreshHeadFootEnable();
    PaintPreview();
}

// Refreshes only the six scheme texts, so EditLineDesign can show a new scheme without reloading
// the other controls. Where a fixed header or footer is in force, all three rows show the internal
// scheme, whatever the options hold.
void TFormNormPrintOptions::FillHeadFootEdits() {
    const TNormPrintOptions& o = *FOptions;
    const QString internal = Tr("Internes Schema");
    const bool fixHead = ULineDesign::WantFixPrintHeader();
    const bool fixFoot = ULineDesign::WantFixPrintFooter();
    const QString heads[] = {o.HeadScheme(), o.HeadScheme1(), o.HeadScheme2()};
    const QString foots[] = {o.FootScheme(), o.FootScheme1(), o.FootScheme2()};
    for (size_t row = 0; row < 3; ++row) {
        EditHeadScheme[row]->setText(fixHead ? internal : TemplIdentReadable(heads[row], fqtHead));
        EditFootScheme[row]->setText(fixFoot ? internal : TemplIdentReadable(foots[row], fqtFoot));
    }
}

// ---------------------------------------------------------------- enabled states

void TFormNormPrintOptions::ApplyRestrictions() {
    // Leaves the enabled states set elsewhere untouched when no restrictions are in use.
    if (!UsesRestrictions()) return;
    const bool fonts = Allowed(crsPrintOptions_EditFonts);
    // The list type is spelled out because the controls have different classes, and a plain braced
    // list would not find a common type.
    for (QWidget* w : std::initializer_list<QWidget*>{PanelMainHead, PanelHead, PanelTableHead,
                                                      PanelLabel, PanelValue, PanelUnit})
        w->setEnabled(fonts);
    for (QPushButton* button : ButtonFonts)
        button->setEnabled(fonts);
    const bool page = Allowed(crsPrintOptions_EditPage);
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBoxPageFormats, NumEditWidth,
                                                      NumEditHeight, RadioButtonVert,
                                                      RadioButtonHorz})
        w->setEnabled(page);
    const bool margins = Allowed(crsPrintOptions_EditMargins);
    for (QWidget* w : std::initializer_list<QWidget*>{
             NumEditTopMargin, NumEditBottomMargin, NumEditLeftMargin, NumEditRightMargin,
             CheckBoxOppositePages, RadioButtonAllPages, RadioButtonOddPages,
             RadioButtonEvenPages, RadioButtonUserPages, YRKFilteredEditPages})
        w->setEnabled(margins);
    const bool settings = Allowed(crsPrintOptions_EditSettings);
    // Reaches all descendants, labels and group boxes included, not just the direct children. With
    // the permission given it also enables controls that should be off for other reasons, which
    // the calls below put right.
    for (QWidget* w : TabSheetSettings->findChildren<QWidget*>())
        w->setEnabled(settings);
    // These two narrow the states again: the position controls depend on the calculation being
    // printed, the page list on its radio button. They have to run last, or the loops above would
    // undo them. Header and footer fields need no step here, as RefreshHeadFootEnable asks for the
    // restrictions itself.
    CheckBoxCalculationClick();
    RadioButtonPagesClick();
}

// Works out the states from scratch from restrictions, switches and fixed schemes, so it can be
// called in any order and as often as needed.
void TFormNormPrintOptions::RefreshHeadFootEnable() {
    const bool P = Allowed(crsPrintOptions_PrintHeadFoot);
    const bool E = Allowed(crsPrintOptions_EditHeadFoot);
    const bool L = Allowed(crsPrintOptions_EditHeadFootLineHeight);
    const bool H = CheckBoxHeadFoot->isChecked();
    const bool A = CheckBoxAutoHeight->isChecked();
    const bool FH = ULineDesign::WantFixPrintHeader();
    const bool FF = ULineDesign::WantFixPrintFooter();
    CheckBoxHeadFoot->setEnabled(P);
    CheckBoxHeadFoot1->setEnabled(P && H);
    CheckBoxHeadFoot2->setEnabled(P && H);
    // Row 0 applies to all pages and has no switch, so only the general one counts for it.
    const bool rowOn[] = {true, CheckBoxHeadFoot1->isChecked(), CheckBoxHeadFoot2->isChecked()};
    // Example with everything allowed and no fixed scheme: with header and footer on, automatic
    // height on and both special rows off, only the scheme fields and buttons of row 0 are
    // enabled. Turning automatic height off adds its two height edits. A fixed header locks the
    // upper line of each row and leaves the footer line alone.
    for (size_t row = 0; row < 3; ++row) {
        const bool on = H && rowOn[row];
        EditHeadScheme[row]->setEnabled(E && on && !FH);
        ButtonHead[row]->setEnabled(E && on && !FH);
        NumEditHeadHeight[row]->setEnabled(L && on && !A && !FH);
        EditFootScheme[row]->setEnabled(E && on && !FF);
        ButtonFoot[row]->setEnabled(E && on && !FF);
        NumEditFootHeight[row]->setEnabled(L && on && !A && !FF);
    }
}

// Runs on each change of the box and again from ApplyRestrictions, so it has to check the edit
// restriction itself; otherwise it would enable controls that were just locked.
void TFormNormPrintOptions::CheckBoxCalculationClick() {
    const bool on = CheckBoxCalculation->isChecked() && Allowed(crsPrintOptions_EditSettings);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxPrintEmpty, RadioGroupAddDataPos,
                                                      CheckListBoxNotesPos,
                                                      CheckListBoxCommentsPos})
        w->setEnabled(on);
    // The values below are overwritten, not just hidden. Switching the calculation on again
    // enables the controls but does not bring back the earlier positions.
    if (CheckBoxCalculation->isChecked()) return;
    // Without the calculation there is no parameter to print beside.
    RadioGroupAddDataPosItems->button(1)->setChecked(true);
    for (TYRKCheckListBox* list : {CheckListBoxNotesPos, CheckListBoxCommentsPos}) {
        list->SetChecked(0, false);
        list->SetChecked(1, true);
    }
}

// The page list can be edited only while its radio button is chosen and margins may be edited. Its
// background takes the button colour otherwise, so that it looks as locked as it is.
void TFormNormPrintOptions::RadioButtonPagesClick() {
    const bool on = RadioButtonUserPages->isChecked() && Allowed(crsPrintOptions_EditMargins);
    YRKFilteredEditPages->setEnabled(on);
    QPalette palette = YRKFilteredEditPages->palette();
    // The local palette hides the window's method of the same name, so this-> is needed to reach
    // the window's colours.
    palette.setColor(QPalette::Base,
                     this->palette().color(on ? QPalette::Base : QPalette::Button));
    YRKFilteredEditPages->setPalette(palette);
}

// ---------------------------------------------------------------- paper format

void TFormNormPrintOptions::ShowRememberedSize() {
    // The edits change one after the other, and the handler must not see the moment between. Going
    // from upright to lying, the width edit becomes 29.7 while the height edit still shows 29.7;
    // reading both then would lose the 21. The rollback restores the previous value, so a caller
    // that has already set the flag to false keeps it so.
    QScopedValueRollback<bool> guard(WantRefresh, false);
    const bool horizontal = RadioButtonHorz->isChecked();
    NumEditWidth->SetValue(horizontal ? FHeight : FWidth);
    NumEditHeight->SetValue(horizontal ? FWidth : FHeight);
}

void TFormNormPrintOptions::ComboBoxPageFormatsChange() {
    // Also ignores the change that NumEditWidthChange makes when it selects the last entry.
    if (FLoading || !WantRefresh) return;
    QScopedValueRollback<bool> guard(WantRefresh, false);
    const int index = ComboBoxPageFormats->currentIndex();
    const TMainOptions* main = UMainOptions::MainOptions();
    // The last entry is the free format and keeps the current size, as does an empty selection.
    // The second bound covers a format list that has become shorter since the box was filled.
    if (main && index >= 0 && index < ComboBoxPageFormats->count() - 1 &&
        index < main->PageFormatList()->Count()) {
        const QString entry = (*main->PageFormatList())[index];
        // Formats give their upright size. A width of 210000 is remembered as 21 and swapped below
        // if the sheet lies.
        FWidth = FromNorm(PageFormats::PFGetWidth(entry));
        FHeight = FromNorm(PageFormats::PFGetHeight(entry));
    }
    ShowRememberedSize();
    PaintPreview();
}

// Turning the sheet leaves the remembered size and the chosen format as they are and only shows
// the two lengths the other way round. Turning it twice therefore gives exactly the first picture
// again.
void TFormNormPrintOptions::RadioButtonVertClick() {
    if (FLoading) return;
    const bool horizontal = RadioButtonHorz->isChecked();
    ImageVert->setVisible(!horizontal);
    ImageHorz->setVisible(horizontal);
    ShowRememberedSize();
    PaintPreview();
}

// Takes a typed size over into the remembered upright one. With a lying sheet, 30 in the width
// edit and 20 in the height edit are remembered as width 20 and height 30. The format changes to
// the free one even if the numbers happen to match a listed format.
void TFormNormPrintOptions::NumEditWidthChange() {
    if (FLoading || !WantRefresh) return;
    QScopedValueRollback<bool> guard(WantRefresh, false);
    const bool horizontal = RadioButtonHorz->isChecked();
    FWidth = horizontal ? NumEditHeight->Value() : NumEditWidth->Value();
    FHeight = horizontal ? NumEditWidth->Value() : NumEditHeight->Value();
    PaintPreview();
    // The guard keeps the box from writing the size back into the edit being typed in.
    ComboBoxPageFormats->setCurrentIndex(ComboBoxPageFormats->count() - 1);
}

// With facing pages the left margin becomes the inner and the right margin the outer one. Only the
// captions change; the numbers stay, and PreviewPages mirrors them for the left sheet.
void TFormNormPrintOptions::CheckBoxOppositePagesClick() {
    const bool facing = CheckBoxOppositePages->isChecked();
    LabelLeftMargin->setText(Tr(facing ? "Innen:" : "Links:"));
    LabelRightMargin->setText(Tr(facing ? "Aussen:" : "Rechts:"));
    PaintPreview();
}

// ---------------------------------------------------------------- preview

TPrintPreviewValues TFormNormPrintOptions::PreviewValues() const {
    TPrintPreviewValues v;
    v.Width = NumEditWidth->Value();
    v.Height = NumEditHeight->Value();
    v.TopMargin = NumEditTopMargin->Value();
    v.BottomMargin = NumEditBottomMargin->Value();
    v.LeftMargin = NumEditLeftMargin->Value();
    v.RightMargin = NumEditRightMargin->Value();
    v.HeadHeight = NumEditHeadHeight[0]->Value();
    v.FootHeight = NumEditFootHeight[0]->Value();
    v.HeadFoot = CheckBoxHeadFoot->isChecked();
    v.OppositePages = CheckBoxOppositePages->isChecked();
    return v;
}

// Pure geometry without any drawing or access to controls: it gives one sheet, or two for facing
// pages, in pixels of a box of the given size. The result is empty if there is nothing sensible to
// draw.
std::vector<TPrintPreviewPage> TFormNormPrintOptions::PreviewPages(
    int32_t BoxWidth, int32_t BoxHeight, const TPrintPreviewValues& V) {
    std::vector<TPrintPreviewPage> pages;
    const long double W = V.Width;
    const long double H = V.Height;
    // Written as a negated comparison so that NaN is caught too. Both lengths are used as divisors
    // below.
    if (!(W > 0) || !(H > 0) || !std::isfinite(double(W)) || !std::isfinite(double(H)))
        return pages;
    // Fits the sheet into the width and, keeping its proportions, into the height less 10 pixels
    // at each end. For 21 by 29.7 in a box of 260 by 240, the width of 240 would need a height of
    // 339; that is cut to 220, and the width becomes 156. The last limit catches a rounding that
    // would go past the available width.
    const auto fit = [&](int32_t Available, int32_t& PageWidth, int32_t& PageHeight) {
        PageHeight = std::min<int32_t>(int32_t(std::llround(Available * H / W)), BoxHeight - 20);
        PageWidth = std::min<int32_t>(int32_t(std::llround(PageHeight * W / H)), Available);
    };
    int32_t pw = 0;
    int32_t ph = 0;
    std::vector<QRect> sheets;
    if (!V.OppositePages) {
        fit(BoxWidth - 20, pw, ph);
        sheets.push_back(QRect((BoxWidth - pw) / 2, (BoxHeight - ph) / 2, pw, ph));
    } else {
        // Two sheets with 10 pixels at each side and 20 between them. In the same box each gets at
        // most 110 pixels, which gives sheets of 110 by 156, starting at x = 10 and x = 140.
        fit((BoxWidth - 40) / 2, pw, ph);
        const int32_t top = (BoxHeight - ph) / 2;
        sheets.push_back(QRect((BoxWidth - 2 * pw - 20) / 2, top, pw, ph));
        sheets.push_back(QRect((BoxWidth + 20) / 2, top, pw, ph));
    }
    // A box hardly larger than the borders leaves no room for a sheet.
    if (pw <= 0 || ph <= 0) return {};
    // One scale serves both directions, as the sheet keeps its proportions. At 220 pixels for 29.7
    // cm a margin of 2 cm is 15 pixels.
    const auto px = [&](long double Cm) { return int32_t(std::llround(Cm * ph / H)); };
    for (size_t i = 0; i < sheets.size(); ++i) {
        TPrintPreviewPage page;
        page.Page = sheets[i];
        // The left page of a facing pair has its inner margin on the right.
        const bool mirrored = V.OppositePages && i == 0;
        const int32_t left = px(mirrored ? V.RightMargin : V.LeftMargin);
        const int32_t right = px(mirrored ? V.LeftMargin : V.RightMargin);
        const QRect& s = page.Page;
        // QRect takes both corners as included, and right() and bottom() are the last pixels of
        // the sheet. A sheet from 52 to 207 with margins of 15 and 7 pixels gives a print area
        // from 67 to 200.
        page.PrintArea = QRect(QPoint(s.left() + left, s.top() + px(V.TopMargin)),
                               QPoint(s.right() - right, s.bottom() - px(V.BottomMargin)));
        // Without header and footer both bands stay null rectangles, which is what PaintPreviewBox
        // tests. The bands lie inside the print area. Margin and height are added before rounding,
        // so the inner edge of a band is rounded once, not twice.
        if (V.HeadFoot) {
            page.HeadBand =
                QRect(page.PrintArea.topLeft(),
                      QPoint(page.PrintArea.right(), s.top() + px(V.TopMargin + V.HeadHeight)));
            page.FootBand = QRect(
                QPoint(page.PrintArea.left(), s.bottom() - px(V.BottomMargin + V.FootHeight)),
                page.PrintArea.bottomRight());
        }
        pages.push_back(page);
    }
    return pages;
}

void TFormNormPrintOptions::PaintPreviewBox(QPainter& Canvas, int32_t BoxWidth, int32_t BoxHeight,
                                            const TPrintPreviewValues& Values,
                                            const QColor& WindowColor) {
    // Clears the whole box first. If PreviewPages returns nothing, this empty background is all
    // that is shown.
    Canvas.fillRect(0, 0, BoxWidth, BoxHeight, WindowColor);
    QPen dotted(Qt::gray, 0, Qt::DotLine);
    for (const TPrintPreviewPage& page : PreviewPages(BoxWidth, BoxHeight, Values)) {
        const QRect& s = page.Page;
        Canvas.setPen(QPen(Qt::gray, 0));
        // Shadow of 3 pixels at the right and lower edges, starting 3 pixels in from the corners.
        // The lines at offset 0 lie on the sheet itself and are covered by the white fill, which
        // therefore has to come after them.
        for (int o = 3; o >= 0; --o) {
            Canvas.drawLine(s.left() + 3, s.bottom() + o, s.right() + o, s.bottom() + o);
            Canvas.drawLine(s.right() + o, s.top() + 3, s.right() + o, s.bottom() + o);
        }
        Canvas.fillRect(s, Qt::white);
        Canvas.setPen(QPen(Qt::black, 0));
        Canvas.drawRect(s.adjusted(0, 0, -1, -1));
        Canvas.setPen(dotted);
        Canvas.setBrush(Qt::NoBrush);
        // A stroked rectangle is one pixel larger than the rectangle.
        Canvas.drawRect(page.PrintArea.adjusted(0, 0, -1, -1));
        if (!page.HeadBand.isNull()) Canvas.drawRect(page.HeadBand.adjusted(0, 0, -1, -1));
        if (!page.FootBand.isNull()) Canvas.drawRect(page.FootBand.adjusted(0, 0, -1, -1));
    }
}

void TFormNormPrintOptions::PaintPreview() {
    // Nothing to do while hidden, as showEvent asks for a repaint itself, or while ApplyOptions is
    // still filling the controls, as it calls this again at the end. update() only schedules the
    // painting, so several calls in a row cost one repaint.
    if (!isVisible() || FLoading) return;
    PaintBoxPreview1->update();
    PaintBoxPreview2->update();
}

// ---------------------------------------------------------------- buttons

bool TFormNormPrintOptions::EditLineDesign(int32_t Row, bool Head) {
    if (Row < 0 || Row > 2) return false;
    if (Head ? ULineDesign::WantFixPrintHeader() : ULineDesign::WantFixPrintFooter()) return false;
    // Collects the current controls as well, and this stays done if the designer is then
    // cancelled.
    TNormPrintOptions& o = GetOptions();
    const QString scheme = Head ? (Row == 0 ? o.HeadScheme() : Row == 1 ? o.HeadScheme1()
                                                                        : o.HeadScheme2())
                                : (Row == 0 ? o.FootScheme() : Row == 1 ? o.FootScheme1()
                                                                        : o.FootScheme2());
    static const char* const headTitles[] = {"Kopfzeile definieren",
                                             "Kopfzeile der ersten Seite definieren",
                                             "Kopfzeile der geraden Seiten definieren"};
    static const char* const footTitles[] = {"Fusszeile definieren",
                                             "Fusszeile der ersten Seite definieren",
                                             "Fusszeile der geraden Seiten definieren"};
    TFormLineDesign editor(this);
    editor.SetFileExt(Head ? QStringLiteral("lhd") : QStringLiteral("lft"));
    editor.SetImageIndex(Head ? 4 : 5);
    editor.SetTitle(Tr(Head ? headTitles[Row] : footTitles[Row]));
    // Any other marker, ":custom" among them, opens as a public design.
    editor.SetIsPrivate(scheme.endsWith(cPrivate));
    // The designer gets the bare name, while the part after the colon has gone into the private
    // flag. "Standard:private" opens as "Standard" with the flag set.
    editor.SetSchemeName(SchemeIdent(scheme));
    if (ExecDialog(editor) != QDialog::Accepted) return false;
    // Puts the marker together again in the form that SchemeIdent and the test above take apart. A
    // design opened from a ":custom" marker comes back as public unless the user makes it private.
    const QString chosen = editor.SchemeName() + u':' +
                           (editor.IsPrivate() ? QStringLiteral("private") : QStringLiteral("public"));
    if (Head)
        Row == 0 ? o.SetHeadScheme(chosen) : Row == 1 ? o.SetHeadScheme1(chosen)
                                                      : o.SetHeadScheme2(chosen);
    else
        Row == 0 ? o.SetFootScheme(chosen) : Row == 1 ? o.SetFootScheme1(chosen)
                                                      : o.SetFootScheme2(chosen);
    // Shows the new scheme only. A full ApplyOptions is not needed, as the other controls have not
    // changed.
    FillHeadFootEdits();
    return true;
}

void TFormNormPrintOptions::ButtonHeadClick(int32_t Row) {
    EditLineDesign(Row, true);
}

void TFormNormPrintOptions::ButtonFootClick(int32_t Row) {
    EditLineDesign(Row, false);
}

// Chooses the background colour for notes if Note is true and for further infos otherwise; Shape
// must be the matching sample. The colour goes straight into FOptions because GetOptions does not
// collect it.
void TFormNormPrintOptions::ChooseFillColor(QFrame* Shape, bool Note) {
    TNormPrintOptions& o = GetOptions();
    QColorDialog dialog(GraphicProc::ToQColor(Note ? o.NoteFrameFillColor()
                                                   : o.CommentFrameFillColor()),
                        this);
    if (ExecDialog(dialog) != QDialog::Accepted) return;
    // Reads the current colour, not the one set on accepting, so it also works when OnExecDialog
    // answers without running the dialog.
    const TColor color = GraphicProc::FromQColor(dialog.currentColor());
    Note ? o.SetNoteFrameFillColor(color) : o.SetCommentFrameFillColor(color);
    SetShapeColor(Shape, color);
}

void TFormNormPrintOptions::ButtonNoteFrameFillColorClick() {
    ChooseFillColor(ShapeNoteFrameFillColor, true);
}

void TFormNormPrintOptions::ButtonCommentFrameFillColorClick() {
    ChooseFillColor(ShapeCommentFrameFillColor, false);
}

// The chosen font stays in the panel and reaches the options with the next GetOptions. Cancelling
// leaves the panel as it was.
void TFormNormPrintOptions::PanelFontClick(QLabel* Panel) {
    if (!Panel) return;
    QFontDialog dialog(Panel->font(), this);
    if (ExecDialog(dialog) == QDialog::Accepted) Panel->setFont(dialog.currentFont());
}

// Resets just the page in front, after a question, and then reloads all controls from FOptions.
void TFormNormPrintOptions::ButtonDefaultClick() {
    QWidget* page = PageControlMain()->currentWidget();
    if (!page) return;
    const QString caption = page->property("Caption").toString();
    const QString question =
        Tr("Moechten Sie wirklich die Standardeinstellungen der %s \"%s\" wiederherstellen?");
    // The placeholders are replaced by position. The second search starts behind the inserted
    // title, so a title that itself held "%s" would not be taken for the placeholder. A
    // translation that lacks one or both placeholders is shown without those names.
    const qsizetype first = question.indexOf(QStringLiteral("%s"));
    QString text = question;
    if (first >= 0) {
        text.replace(first, 2, windowTitle());
        const qsizetype second = text.indexOf(QStringLiteral("%s"), first + windowTitle().size());
        if (second >= 0) text.replace(second, 2, caption);
    }
    if (YRKComCtrls::YRKMessageDlg(text, mtConfirmation, {mbYes, mbNo}, 0) != mrYes) return;
    TNormPrintOptions& o = *FOptions;
    if (page == TabSheetPage)
        o.SetDefaultPageFormat();
    else if (page == TabSheetFonts)
        o.SetDefaultFonts();
    else if (page == TabSheetMargins)
        o.SetDefaultMargins();
    else if (page == TabSheetHeadFoot)
        o.SetDefaultHeaderAndFooter();
    else if (page == TabSheetSettings)
        o.SetDefaultContentSelection();
    else if (page == TabSheetParams) {
        // The order lives in the frame, so it is reset there and copied into FOptions at once.
        // Otherwise ApplyOptions would load the old order back into the frame.
        FrameParamList->ResetOrder();
        if (FFQForm) o.CalcSections()->SetList(SectionCategory(), FrameParamList->GetCalcSections());
    }
    ApplyOptions();
}

// Restrictions are applied at each showing, so a hook or configuration changed in between takes
// effect. The repaint has to wait until here, as PaintPreview does nothing while the window is
// hidden.
void TFormNormPrintOptions::showEvent(QShowEvent* Event) {
    TFormOptionsDlg::showEvent(Event);
    ApplyRestrictions();
    PaintPreview();
}
