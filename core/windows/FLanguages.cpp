#include "core/windows/FLanguages.h"

#include "base/forms/DMGuiModules.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/Translate.h"
#include "base/rtl/WinLCID.h"
#include "core/windows/dmLanguage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// The flag of a language, named by its locale or its language code; none
// when there is no such picture.
QIcon FlagOf(const TLanguageItem& Item, int Size) {
    const TDataModuleModules* modules = DMGuiModules::DataModuleModules();
    if (!modules) return {};
    const TImageCollection& flags = modules->ImageCollectionFlags();
    const TImageCollectionItem* flag = flags.Find(Item.ISOLocale);
    if (!flag) flag = flags.Find(Item.ISOLanguage);
    if (!flag) return {};
    const QImage image = flag->Image(Size, Size);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

void FillItems(QComboBox* Combo, const TLanguageItems& Items) {
    Combo->clear();
    const int size = Combo->iconSize().height();
    for (const auto& [name, item] : Items)
        Combo->addItem(FlagOf(*item, size), name, QVariant::fromValue<void*>(item));
}

// Selects the entry of Item; the first entry when there is none.
void SelectItem(QComboBox* Combo, const TLanguageItem* Item) {
    const int i = Combo->findData(QVariant::fromValue<void*>(const_cast<TLanguageItem*>(Item)));
    Combo->setCurrentIndex(i >= 0 ? i : (Combo->count() > 0 ? 0 : -1));
}

} // namespace

TFormLangageOptions::TFormLangageOptions(TDataModuleLanguages& Languages, QWidget* AOwner)
    : TFormMinMax(AOwner), fLanguages(Languages) {
    setWindowTitle(Tr("Spracheinstellungen"));
    setProperty("HelpContext", cHelpContext);
    auto* layout = new QVBoxLayout(this);

    auto* current = new QGroupBox(Tr("Aktuelle Sprache "), this);
    auto* grid = new QGridLayout(current);
    fDisplayLanguage = new QComboBox(current);
    fLocale = new QComboBox(current);
    fWindowsLocale =
        new QCheckBox(Tr("Regionales Format der Windows-Einstellungen verwenden"), current);
    grid->addWidget(new QLabel(Tr("Anzeigesprache"), current), 0, 0);
    grid->addWidget(fDisplayLanguage, 0, 1);
    grid->addWidget(new QLabel(Tr("Regionales Format"), current), 1, 0);
    grid->addWidget(fLocale, 1, 1);
    grid->addWidget(fWindowsLocale, 2, 0, 1, 2);
    layout->addWidget(current);

    auto* start = new QGroupBox(Tr("Sprache beim Start von Fluvon"), this);
    auto* startLayout = new QVBoxLayout(start);
    fSystem = new QRadioButton(Tr("Sprache der Windows-Einstellungen verwenden"), start);
    fLast = new QRadioButton(Tr("Die zuletzt verwendete Sprache speichern"), start);
    fUser = new QRadioButton(Tr("Immer in dieser Sprache starten:"), start);
    fStartLanguage = new QComboBox(start);
    for (QWidget* w : {static_cast<QWidget*>(fSystem), static_cast<QWidget*>(fLast),
                       static_cast<QWidget*>(fUser), static_cast<QWidget*>(fStartLanguage)})
        startLayout->addWidget(w);
    layout->addWidget(start);

    auto* db = new QGroupBox(Tr("Alternative Sprache fuer Datenbanken"), this);
    auto* dbLayout = new QVBoxLayout(db);
    auto* dbLabel = new QLabel(Tr("Falls die Datenbanken die aktuelle Sprache nicht "
                                  "unterstuetzen, wird diese Sprache verwendet:"),
                               db);
    dbLabel->setWordWrap(true);
    fDBLanguage = new QComboBox(db);
    dbLayout->addWidget(dbLabel);
    dbLayout->addWidget(fDBLanguage);
    layout->addWidget(db);

    auto* buttons = new QHBoxLayout;
    fOk = new QPushButton(Tr("OK"), this);
    auto* cancel = new QPushButton(Tr("Abbrechen"), this);
    fApply = new QPushButton(Tr("Uebernehmen"), this);
    auto* help = new QPushButton(Tr("Hilfe"), this);
    buttons->addStretch();
    for (QPushButton* b : {fOk, cancel, fApply, help})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    fOk->setDefault(true);

    connect(fOk, &QPushButton::clicked, this, [this] {
        ApplyChanges();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(fApply, &QPushButton::clicked, this, [this] { ApplyChanges(); });
    connect(help, &QPushButton::clicked, this, [] {
        if (UHtmlHelp::FQHtmlHelp) UHtmlHelp::FQHtmlHelp->HelpContext(cHelpContext, true, false);
    });
    connect(fDisplayLanguage, &QComboBox::currentIndexChanged, this, [this] {
        if (fFilling) return;
        FillLocales();
        Changed();
    });
    for (QComboBox* c : {fLocale, fStartLanguage, fDBLanguage})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
    connect(fWindowsLocale, &QCheckBox::toggled, this, [this](bool Checked) {
        FUseWindowsLocale = Checked;
        Changed();
    });
    for (QRadioButton* r : {fSystem, fLast, fUser})
        connect(r, &QRadioButton::toggled, this, [this] {
            fStartLanguage->setEnabled(fUser->isChecked());
            Changed();
        });

    FillLists();
    fApply->setEnabled(false);
}

TLanguageItem* TFormLangageOptions::ItemOf(QComboBox* Combo) const {
    return static_cast<TLanguageItem*>(Combo->currentData().value<void*>());
}

void TFormLangageOptions::FillLists() {
    fFilling = true;
    FUseWindowsLocale = fLanguages.UseWindowsLocale();
    fWindowsLocale->setChecked(FUseWindowsLocale);
    const TLanguageItems available = fLanguages.GetAvailableLanguages();
    FillItems(fDisplayLanguage, available);
    SelectItem(fDisplayLanguage,
               fLanguages.LanguageItemOfIndex(fLanguages.GetActiveLanguageNo() + 1));
    FillItems(fStartLanguage, available);
    const int32_t start = fLanguages.GetStartLanguageNo();
    SelectItem(fStartLanguage, start < 0 ? nullptr : fLanguages.LanguageItemOfIndex(start + 1));
    fLocale->clear();
    FillLocales();
    const int i = fLocale->findData(fLanguages.GetLocalNo());
    fLocale->setCurrentIndex(i >= 0 ? i : (fLocale->count() > 0 ? 0 : -1));
    FillItems(fDBLanguage, fLanguages.GetDatabaseLanguages());
    SelectItem(fDBLanguage, fLanguages.GetDefaultDBLanguage());
    switch (fLanguages.StartLanguageMode()) {
    case slSystem:
        fSystem->setChecked(true);
        break;
    case slLast:
        fLast->setChecked(true);
        break;
    case slUser:
        fUser->setChecked(true);
        break;
    }
    fStartLanguage->setEnabled(fUser->isChecked());
    fFilling = false;
}

void TFormLangageOptions::FillLocales() {
    const bool filling = fFilling;
    fFilling = true;
    const uint32_t userDefault = WinLCID::UserDefaultLCID();
    const uint32_t remembered =
        fLocale->currentIndex() >= 0 ? fLocale->currentData().toUInt() : userDefault;
    fLocale->clear();
    if (const TLanguageItem* item = ItemOf(fDisplayLanguage)) {
        fLanguages.FillLanguageLocales(item->Primary);
        fLocale->addItem(QStringLiteral("  ") +
                             Tr("Standardformat der gewaehlten Sprache verwenden"),
                         item->DefaultLocale);
        for (int32_t i = 0; i < fLanguages.GetLocaleCount(); ++i)
            fLocale->addItem(fLanguages.GetLocaleNames(i), fLanguages.GetLocale(i));
    }
    int i = -1;
    // The first entry stands for the language's default; an explicit entry
    // of the same locale is the better match.
    for (uint32_t wanted : {remembered, userDefault}) {
        for (int k = fLocale->count() - 1; k >= 0 && i < 0; --k)
            if (fLocale->itemData(k).toUInt() == wanted) i = k;
        if (i >= 0) break;
    }
    fLocale->setCurrentIndex(i >= 0 ? i : (fLocale->count() > 0 ? 0 : -1));
    fFilling = filling;
}

void TFormLangageOptions::Changed() {
    if (!fFilling) fApply->setEnabled(true);
}

void TFormLangageOptions::ApplyChanges() {
    fLanguageChanged = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fLanguages.SetExplicitUserSettings(true);
    fLanguages.SetUseWindowsLocale(FUseWindowsLocale);
    const TLanguageItem* display = ItemOf(fDisplayLanguage);
    const uint32_t locale = fLocale->currentIndex() >= 0 ? fLocale->currentData().toUInt() : 0;
    const TLanguageItem* start = ItemOf(fStartLanguage);
    const TLanguageItem* db = ItemOf(fDBLanguage);
    const TStartLanguageMode mode = fUser->isChecked()   ? slUser
                                    : fLast->isChecked() ? slLast
                                                         : slSystem;
    if (!FUseWindowsLocale && locale != 0) fLanguages.SetLocaleNo(locale);
    fLanguages.SetLanguageNo(display ? display->Index - 1 : -2);
    fLanguages.SetStartLanguageMode(mode);
    fLanguages.SetStartLanguageNo(start ? start->Index - 1 : -2);
    if (db) fLanguages.SetDefaultDBLanguageNo(db->DBLNo);
    FillLists();
    fApply->setEnabled(false);
    QApplication::restoreOverrideCursor();
}
