#include "core/print/FSelectCalcTemp.h"

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "core/print/UTemplates.h"
#include "core/windows/UMainOptions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

TSelectCalcTempHook& ExecHook() {
    static TSelectCalcTempHook hook;
    return hook;
}

// Item data: the name, and whether it lies in the private folder; the
// "no template" entry has no name.
constexpr int cNameRole = Qt::UserRole;
constexpr int cPrivateRole = Qt::UserRole + 1;

} // namespace

TFormSelectCalcTemp::TFormSelectCalcTemp(QWidget* AOwner)
    : QDialog(AOwner), FList(new QTreeWidget(this)), FNameEdit(new QLineEdit(this)),
      FPrivateBox(new QCheckBox(Tr(u"&Privat"), this)),
      FDefaultButton(new QPushButton(Tr(u"Als &Voreinstellung"), this)),
      FNoDefaultButton(new QPushButton(Tr(u"&Keine Voreinstellung"), this)) {
    setWindowTitle(Tr(u"Vorlage waehlen"));
    FList->setObjectName(QStringLiteral("ListViewTemplates"));
    FList->setRootIsDecorated(false);
    FList->setHeaderLabels({Tr(u"Name"), Tr(u"Bereich")});
    FNameEdit->setObjectName(QStringLiteral("EditFileName"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FList);
    auto* nameRow = new QHBoxLayout;
    FNameLabel = new QLabel(Tr(u"&Name:"), this);
    FNameLabel->setBuddy(FNameEdit);
    nameRow->addWidget(FNameLabel);
    nameRow->addWidget(FNameEdit, 1);
    nameRow->addWidget(FPrivateBox);
    layout->addLayout(nameRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    FOk = buttons->button(QDialogButtonBox::Ok);
    FCancel = buttons->button(QDialogButtonBox::Cancel);
    FCancel->setText(Tr(u"Abbrechen"));
    buttons->addButton(FDefaultButton, QDialogButtonBox::ActionRole);
    buttons->addButton(FNoDefaultButton, QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FList, &QTreeWidget::currentItemChanged, this, [this] { ItemChosen(); });
    connect(FList, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!FWantManage && FOk->isEnabled()) accept();
    });
    connect(FNameEdit, &QLineEdit::textEdited, this, [this](const QString& Text) {
        FTempName = Text.trimmed();
        FNoneChosen = false;
        RefreshOk();
    });
    connect(FPrivateBox, &QCheckBox::toggled, this, [this](bool On) { FIsPrivate = On; });
    connect(FDefaultButton, &QPushButton::clicked, this, [this] { SetChosenAsDefault(); });
    connect(FNoDefaultButton, &QPushButton::clicked, this, [this] { SetNoDefault(); });
    SetWantSave(false);
}

void TFormSelectCalcTemp::SetMainOptions(TMainOptions* Value) {
    FOptions = Value;
    RefreshList();
}

void TFormSelectCalcTemp::SetWantSave(bool Value) {
    FWantSave = Value;
    setWindowTitle(Value ? Tr(u"Als Vorlage speichern...") : Tr(u"Vorlage waehlen"));
    FOk->setText(Value ? Tr(u"Speichern") : Tr(u"OK"));
    FNameEdit->setVisible(Value);
    FNameLabel->setVisible(Value);
    FPrivateBox->setVisible(Value);
    RefreshList();
}

void TFormSelectCalcTemp::SetWantManage(bool Value) {
    FWantManage = Value;
    if (Value) {
        FWantSave = false;
        FNameEdit->setVisible(false);
        FNameLabel->setVisible(false);
        FPrivateBox->setVisible(false);
    }
    setWindowTitle(Value ? Tr(u"Vorlagen verwalten")
                         : FWantSave ? Tr(u"Als Vorlage speichern...") : Tr(u"Vorlage waehlen"));
    FCancel->setText(Value ? Tr(u"Schliessen") : Tr(u"Abbrechen"));
    RefreshList();
}

void TFormSelectCalcTemp::SetFileExt(const QString& Value) {
    FFileExt = Value.startsWith(u'.') ? Value.mid(1) : Value;
    RefreshList();
}

void TFormSelectCalcTemp::SetWantSelectNone(bool Value) {
    FWantSelectNone = Value;
    RefreshList();
}

void TFormSelectCalcTemp::SetWantSelectNoDefault(bool Value) {
    FWantSelectNoDefault = Value;
    RefreshOk();
}

void TFormSelectCalcTemp::SetDefaultTemplate(const QString& Value) {
    FDefaultTemplate = Value;
    RefreshList();
}

void TFormSelectCalcTemp::SetOnSetDefaultTemplate(TSetDefaultTemplateEvent Value) {
    FOnSetDefaultTemplate = std::move(Value);
    RefreshOk();
}

void TFormSelectCalcTemp::SetIsPrivate(bool Value) {
    FIsPrivate = Value;
    FPrivateBox->setChecked(Value);
    SelectTemplate(FTempName, FIsPrivate);
}

void TFormSelectCalcTemp::SetTempName(const QString& Value) {
    FTempName = Value;
    FNameEdit->setText(Value);
    FNoneChosen = false;
    SelectTemplate(FTempName, FIsPrivate);
    RefreshOk();
}

QString TFormSelectCalcTemp::FileNameOf(const QString& Name, bool Private) const {
    if (Name.isEmpty()) return QString();
    const TMainOptions* options = FOptions ? FOptions : UMainOptions::MainOptions();
    const QString suffix = QStringLiteral(".") + FFileExt;
    const QString file =
        FFileExt.isEmpty() || Name.endsWith(suffix, Qt::CaseInsensitive) ? Name : Name + suffix;
    return options->TempPath(Private) + file;
}

QString TFormSelectCalcTemp::GetFileName() const {
    return FNoneChosen ? QString() : FileNameOf(FTempName, FIsPrivate);
}

void TFormSelectCalcTemp::RefreshList() {
    const QString name = FTempName;
    const bool isPrivate = FIsPrivate;
    const bool none = FNoneChosen;
    const QSignalBlocker blocker(FList);
    FList->clear();
    if (FWantSelectNone && !FWantSave && !FWantManage) {
        auto* item = new QTreeWidgetItem(FList, {Tr(u"Keine Vorlage")});
        item->setData(0, cNameRole, QString());
    }
    TTempData data(FOptions);
    data.SetFileExt(FFileExt);
    for (const bool privateScope : {false, true}) {
        TStringList names;
        data.List(names, tlkIdent, prmNone, privateScope ? tsPrivateOnly : tsPublicOnly);
        for (int i = 0; i < names.Count(); ++i) {
            auto* item =
                new QTreeWidgetItem(FList, {names[i], privateScope ? BasicDecl::rsPrivat()
                                                                   : BasicDecl::rsOeffentlich()});
            item->setData(0, cNameRole, names[i]);
            item->setData(0, cPrivateRole, privateScope);
            if (!FDefaultTemplate.isEmpty() &&
                StrFunc::IsSameFile(FileNameOf(names[i], privateScope), FDefaultTemplate)) {
                QFont font = item->font(0);
                font.setBold(true);
                item->setFont(0, font);
                item->setFont(1, font);
            }
        }
    }
    if (none)
        FList->setCurrentItem(FList->topLevelItem(0));
    else
        SelectTemplate(name, isPrivate);
    RefreshOk();
}

bool TFormSelectCalcTemp::SelectTemplate(const QString& Name, bool Private) {
    for (int i = 0; i < FList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = FList->topLevelItem(i);
        const QString itemName = item->data(0, cNameRole).toString();
        if (!itemName.isEmpty() && itemName.compare(Name, Qt::CaseInsensitive) == 0 &&
            item->data(0, cPrivateRole).toBool() == Private) {
            FList->setCurrentItem(item);
            return true;
        }
    }
    return false;
}

void TFormSelectCalcTemp::ItemChosen() {
    const QTreeWidgetItem* item = FList->currentItem();
    if (!item) return;
    const QString name = item->data(0, cNameRole).toString();
    FNoneChosen = name.isEmpty();
    FTempName = name;
    FIsPrivate = item->data(0, cPrivateRole).toBool();
    {
        const QSignalBlocker blockName(FNameEdit);
        const QSignalBlocker blockScope(FPrivateBox);
        FNameEdit->setText(name);
        FPrivateBox->setChecked(FIsPrivate);
    }
    RefreshOk();
}

void TFormSelectCalcTemp::RefreshOk() {
    FOk->setVisible(!FWantManage);
    FOk->setEnabled(FNoneChosen || !FTempName.isEmpty());
    const bool chosenListed = !FNoneChosen && FList->currentItem() &&
                              !FList->currentItem()->data(0, cNameRole).toString().isEmpty();
    FDefaultButton->setVisible(bool(FOnSetDefaultTemplate) && !FWantSave);
    FDefaultButton->setEnabled(chosenListed);
    FNoDefaultButton->setVisible(bool(FOnSetDefaultTemplate) && FWantSelectNoDefault && !FWantSave);
    FNoDefaultButton->setEnabled(!FDefaultTemplate.isEmpty());
}

void TFormSelectCalcTemp::SetDefault(const QString& FileName) {
    if (!FOnSetDefaultTemplate) return;
    bool result = true;
    FOnSetDefaultTemplate(FileName, result);
    if (result) SetDefaultTemplate(FileName);
}

void TFormSelectCalcTemp::SetChosenAsDefault() {
    if (!FNoneChosen && !FTempName.isEmpty()) SetDefault(FileNameOf(FTempName, FIsPrivate));
}

void TFormSelectCalcTemp::SetNoDefault() {
    if (FWantSelectNoDefault) SetDefault(QString());
}

int TFormSelectCalcTemp::Execute() {
    if (ExecHook()) return ExecHook()(*this);
    return exec();
}

TSelectCalcTempHook TFormSelectCalcTemp::SetExecHook(TSelectCalcTempHook Hook) {
    TSelectCalcTempHook old = std::move(ExecHook());
    ExecHook() = std::move(Hook);
    return old;
}
