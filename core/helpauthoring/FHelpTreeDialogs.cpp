#include "core/helpauthoring/FHelpTreeDialogs.h"

#include "base/declarations/SubProcs.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/HelpFunc.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncTrim.h"
#include "core/helpauthoring/FHelpEditorDialogs.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace HelpFunc;
using FHelpEditorDialogs::ButtonRow;

namespace {

QString Tr(const char* AText) {
    return Rtl::Translate(QString::fromUtf8(AText));
}

enum TNodeRole { nrControl = Qt::UserRole, nrImage, nrIsSwitch };

} // namespace

// ---------------------------------------------------------------------------
// TFormNewHelpTreeEntry

TFormNewHelpTreeEntry::TFormNewHelpTreeEntry(QWidget* AOwner) : QDialog(AOwner) {
    setObjectName(QStringLiteral("FormNewHelpTreeEntry"));
    setWindowTitle(Tr("Neuer Eintrag"));
    auto* main = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    auto field = [this, grid](int ARow, const QString& ALabel) {
        auto* label = new QLabel(ALabel, this);
        auto* edit = new QLineEdit(this);
        label->setBuddy(edit);
        grid->addWidget(label, ARow, 0);
        grid->addWidget(edit, ARow, 1);
        return edit;
    };
    EditTitle = field(0, Tr("Titel des Eintrags:"));
    EditID = field(1, Tr("Id des Eintrags:"));
    EditIdent = field(2, Tr("Ident:"));
    EditComponentName = field(3, Tr("Name der Komponente:"));
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 300);
    main->addLayout(grid);
    main->addWidget(new QLabel(Tr("Symbol:"), this));
    ScrollBoxImages = new QScrollArea(this);
    ScrollBoxImages->setWidgetResizable(false);
    ScrollBoxImages->setMinimumHeight(48);
    FImagePanel = new QWidget();
    ScrollBoxImages->setWidget(FImagePanel);
    main->addWidget(ScrollBoxImages);
    FGroup = new QButtonGroup(this);
    FGroup->setExclusive(false);
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setDefault(true);
    ButtonOK->setEnabled(false);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    main->addLayout(ButtonRow({ButtonOK, ButtonCancel}));
    connect(ButtonOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    for (QLineEdit* edit : {EditID, EditIdent, EditComponentName})
        connect(edit, &QLineEdit::textChanged, this, [this] { CheckOK(); });
    // At most one symbol is down; pressing the one that is down lifts it.
    connect(FGroup, &QButtonGroup::buttonToggled, this, [this](QAbstractButton* AButton, bool AOn) {
        if (!AOn) return;
        for (QToolButton* other : FButtons)
            if (other != AButton && other->isChecked()) other->setChecked(false);
    });
}

TFormNewHelpTreeEntry::~TFormNewHelpTreeEntry() = default;

void TFormNewHelpTreeEntry::SetImageList(const TImageList* Value) {
    FImageList = Value;
    InitImages();
}

void TFormNewHelpTreeEntry::InitImages() {
    qDeleteAll(FButtons);
    FButtons.clear();
    if (!FImageList) return;
    const int size = std::max(FImageList->Width(), FImageList->Height()) + 8;
    for (int32_t i = 0; i < FImageList->Count(); ++i) {
        auto* button = new QToolButton(FImagePanel);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setIcon(QPixmap::fromImage(FImageList->Image(i)));
        button->setIconSize(QSize(FImageList->Width(), FImageList->Height()));
        button->setGeometry(i * size, 0, size, size);
        button->setProperty("Tag", i);
        FGroup->addButton(button, i);
        FButtons << button;
    }
    FImagePanel->resize(std::max<int>(1, int(FButtons.size())) * size, size);
}

QString TFormNewHelpTreeEntry::Title() const { return EditTitle->text(); }
void TFormNewHelpTreeEntry::SetTitle(const QString& Value) { EditTitle->setText(Value); }

int32_t TFormNewHelpTreeEntry::ID() const {
    bool ok = false;
    const int32_t id = EditID->text().trimmed().toInt(&ok);
    return ok ? id : 0;
}

void TFormNewHelpTreeEntry::SetID(int32_t Value) { EditID->setText(QString::number(Value)); }

QString TFormNewHelpTreeEntry::Ident() const {
    return StrFunc::MakeValidIdent(EditIdent->text(), QStringLiteral("_"), QStringLiteral("."));
}

void TFormNewHelpTreeEntry::SetIdent(const QString& Value) { EditIdent->setText(Value); }
QString TFormNewHelpTreeEntry::ComponentName() const { return EditComponentName->text(); }
void TFormNewHelpTreeEntry::SetComponentName(const QString& Value) {
    EditComponentName->setText(Value);
}

int32_t TFormNewHelpTreeEntry::ImageIndex() const {
    for (const QToolButton* button : FButtons)
        if (button->isChecked()) return button->property("Tag").toInt();
    return -1;
}

void TFormNewHelpTreeEntry::SetImageIndex(int32_t Value) {
    if (Value >= 0 && Value < FButtons.size()) FButtons[Value]->setChecked(true);
}

void TFormNewHelpTreeEntry::CheckOK() {
    ButtonOK->setEnabled(ID() >= 1 && !Ident().isEmpty());
}

// ---------------------------------------------------------------------------
// TFormSelectSwitch

TFormSelectSwitch::TFormSelectSwitch(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("FormSelectSwitch"));
    setWindowTitle(Tr("Schalter auswaehlen"));
    resize(Scale(380), Scale(460));
    auto* main = new QVBoxLayout(this);
    TreeControls = new QTreeWidget(this);
    TreeControls->setHeaderHidden(true);
    TreeControls->setColumnCount(1);
    TreeControls->setMouseTracking(true);
    TreeControls->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    main->addWidget(TreeControls, 1);
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    main->addLayout(ButtonRow({ButtonOK, ButtonCancel}));
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(TreeControls, &QTreeWidget::itemDoubleClicked, this, [this] { ButtonOKClick(); });
}

void TFormSelectSwitch::SetRootControl(QObject* Value) {
    FRootControl = Value;
    FillControlTree();
}

QObject* TFormSelectSwitch::ControlOfNode(const QTreeWidgetItem* ANode) {
    return ANode ? ANode->data(0, nrControl).value<QObject*>() : nullptr;
}

bool TFormSelectSwitch::NodeIsSwitch(const QTreeWidgetItem* ANode) {
    return ANode && ANode->data(0, nrIsSwitch).toBool();
}

QObject* TFormSelectSwitch::SwitchControl() const {
    return ControlOfNode(TreeControls->currentItem());
}

void TFormSelectSwitch::FillControlTree() {
    TreeControls->clear();
    if (FRootControl) AddControl(FRootControl, nullptr, true);
    if (TreeControls->topLevelItemCount() > 0) TreeControls->topLevelItem(0)->setExpanded(true);
}

// Switches and sections make the nodes; the window itself and scroll boxes
// are walked through without a node of their own, so that the controls on
// them are reached.
void TFormSelectSwitch::AddControl(QObject* AControl, QTreeWidgetItem* AParent, bool AIsRoot) {
    const THlpInfos& infos = HlpInfoClass();
    QObject* control = infos.GetRlvCtrl(AControl);
    QTreeWidgetItem* node = AParent;
    if (control && (infos.CtrlIsSwitch(control) || infos.CtrlIsSection(control))) {
        node = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(TreeControls);
        node->setText(0, infos.GetCtrlTitle(control, -1, false));
        node->setData(0, nrControl, QVariant::fromValue(control));
        node->setData(0, nrImage, infos.GetCtrlClassImage(control));
        node->setData(0, nrIsSwitch, infos.CtrlIsSwitch(control));
        node->setBackground(0, Qt::white);
    } else if (auto* scroll = qobject_cast<QScrollArea*>(AControl)) {
        control = scroll->widget();
    } else if (AIsRoot) {
        control = AControl;
    } else {
        return;
    }
    for (QWidget* child = infos.GetFirstCtrl(control); child;
         child = infos.GetNextCtrl(child, control))
        if (infos.IsRlvCtrl(child) || qobject_cast<QScrollArea*>(child))
            AddControl(child, node, false);
}

void TFormSelectSwitch::ButtonOKClick() {
    QObject* control = SwitchControl();
    if (control && HlpInfoClass().CtrlIsSwitch(control)) {
        done(mrOk);
        return;
    }
    YRKComCtrls::YRKMessageDlg(Tr("Bitte waehlen Sie eine Auswahlliste aus!"), mtWarning, {mbOK},
                               0);
}

// ---------------------------------------------------------------------------
// TFormTreeDD

TFormTreeDD::TFormTreeDD(QWidget* AOwner) : QDialog(AOwner) {
    setObjectName(QStringLiteral("FormTreeDD"));
    setWindowTitle(Tr("Verschieben"));
    auto* main = new QVBoxLayout(this);
    auto* group = new QGroupBox(Tr("Wohin soll verschoben / kopiert werden?"), this);
    auto* layout = new QVBoxLayout(group);
    RadioBehind = new QRadioButton(Tr("&Hinter den Eintrag"), group);
    RadioBefore = new QRadioButton(Tr("&Vor den Eintrag"), group);
    RadioChild = new QRadioButton(Tr("&Als Untereintrag"), group);
    for (QRadioButton* radio : {RadioBehind, RadioBefore, RadioChild})
        layout->addWidget(radio);
    main->addWidget(group);
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    main->addLayout(ButtonRow({ButtonOK, ButtonCancel}));
    connect(ButtonOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

int32_t TFormTreeDD::ItemIndex() const {
    if (RadioBehind->isChecked()) return 0;
    if (RadioBefore->isChecked()) return 1;
    if (RadioChild->isChecked()) return 2;
    return -1;
}

void TFormTreeDD::SetItemIndex(int32_t Value) {
    QRadioButton* radios[] = {RadioBehind, RadioBefore, RadioChild};
    if (Value >= 0 && Value < 3) {
        radios[Value]->setChecked(true);
        return;
    }
    for (QRadioButton* radio : radios) {
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
}

// ---------------------------------------------------------------------------
// TFormCheckHelpIDs

TFormCheckHelpIDs::TFormCheckHelpIDs(QWidget* AOwner)
    : TFormMinMax(AOwner), FSelectedFiles(std::make_unique<TStringList>()),
      FIDs(std::make_unique<TStringList>()), FFileNames(std::make_unique<TStringList>()) {
    setObjectName(QStringLiteral("FormCheckHelpIDs"));
    setWindowTitle(Tr("Hilfe-IDs ueberpruefen"));
    resize(Scale(520), Scale(400));
    auto* main = new QVBoxLayout(this);
    MemoHint = new QPlainTextEdit(this);
    MemoHint->setReadOnly(true);
    MemoHint->setPlainText(
        Tr("Einige Hilfe-IDs sind mehreren Dateien zugeordnet. Waehlen Sie links eine ID und "
           "markieren Sie rechts die Datei, die diese ID behalten soll."));
    MemoHint->setMaximumHeight(Scale(70));
    main->addWidget(MemoHint);
    auto* lists = new QHBoxLayout();
    auto list = [this, lists](const QString& AHeading) {
        auto* column = new QVBoxLayout();
        column->addWidget(new QLabel(AHeading, this));
        auto* box = new QListWidget(this);
        column->addWidget(box, 1);
        lists->addLayout(column, 1);
        return box;
    };
    ListBoxIDs = list(Tr("IDs"));
    ListBoxFiles = list(Tr("Dateien"));
    main->addLayout(lists, 1);
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    main->addLayout(ButtonRow({ButtonOK, ButtonCancel}));
    connect(ButtonOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

TFormCheckHelpIDs::~TFormCheckHelpIDs() = default;

void TFormCheckHelpIDs::SetHelpProject(THelpProject* Value) {
    FHelpProject = Value;
    Init();
}
