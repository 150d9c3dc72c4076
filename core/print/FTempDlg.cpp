#include "core/print/FTempDlg.h"

#include "base/declarations/FQCaptions.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "core/print/FSelectCalcTemp.h"
#include "core/print/UTemplates.h"
#include "core/windows/UMainOptions.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

} // namespace

TFormTempDlg::TFormTempDlg(QWidget* AOwner)
    : QDialog(AOwner), FBody(new QVBoxLayout), FBar(new QToolBar(Tr(u"Schema"), this)) {
    auto* layout = new QVBoxLayout(this);
    FBar->setObjectName(QStringLiteral("BarSchema"));
    FBar->addAction(Tr(u"Neu"), this, &TFormTempDlg::New);
    FBar->addAction(Tr(u"Oeffnen..."), this, &TFormTempDlg::Open);
    FBar->addAction(Tr(u"Speichern"), this, &TFormTempDlg::Save);
    FBar->addAction(Tr(u"Speichern unter..."), this, &TFormTempDlg::SaveAsDialog);
    layout->addWidget(FBar);
    layout->addLayout(FBody);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                             QDialogButtonBox::Apply | QDialogButtonBox::Help,
                                         this);
    FApply = buttons->button(QDialogButtonBox::Apply);
    FApply->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { ButtonOKClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FApply, &QPushButton::clicked, this, &TFormTempDlg::Apply);
    layout->addWidget(buttons);
    FTitle = Tr(u"Schemata verwalten");
    RefreshCaption();
}

void TFormTempDlg::RefreshCaption() {
    QString caption = FTitle;
    if (!FSchemeName.isEmpty()) caption += QStringLiteral(" - ") + FSchemeName;
    if (FFileChanged) caption += QStringLiteral(" *");
    setWindowTitle(caption);
}

QString TFormTempDlg::FullFileName(const QString& Name, bool Private) const {
    const QString suffix = QStringLiteral(".") + FFileExt;
    const QString withExt = Name.endsWith(suffix, Qt::CaseInsensitive) ? Name : Name + suffix;
    if (Name.contains(QLatin1Char('/'))) return withExt;
    return UMainOptions::MainOptions()->TempPath(Private) + withExt;
}

void TFormTempDlg::SetSchemeName(const QString& Value) {
    FSchemeName = Value;
    if (!Value.isEmpty()) {
        const QString file = FullFileName(Value, FIsPrivate);
        if (LoadFromFile(file)) {
            const QFileInfo info(file);
            FReadOnly = info.exists() && !info.isWritable();
        }
    }
    SetFileChanged(false);
    RefreshData();
}

void TFormTempDlg::SetIsPrivate(bool Value) {
    FIsPrivate = Value;
    RefreshCaption();
}

void TFormTempDlg::SetTitle(const QString& Value) {
    FTitle = Value;
    RefreshCaption();
}

void TFormTempDlg::SetFileChanged(bool Value) {
    FFileChanged = Value;
    FApply->setEnabled(Value);
    RefreshCaption();
}

void TFormTempDlg::New() {
    InitData();
    FSchemeName.clear();
    SetFileChanged(true);
    RefreshData();
}

bool TFormTempDlg::SaveAs(const QString& Name, bool Private) {
    if (Name.isEmpty()) return false;
    const TEDlgTriState mode = Name == FSchemeName && Private == FIsPrivate ? dtYes : dtDlg;
    if (!SaveToFile(FullFileName(Name, Private), mode)) return false;
    FSchemeName = Name;
    FIsPrivate = Private;
    FReadOnly = false;
    SetFileChanged(false);
    DoAfterSave();
    return true;
}

TEFQTemplateKind TFormTempDlg::Kind() const {
    TTempData data;
    data.SetFileExt(FFileExt);
    return data.Kind();
}

void TFormTempDlg::PrepareChooser(TFormSelectCalcTemp& Chooser) const {
    Chooser.SetFileExt(FFileExt);
    // A window always has a unit and a digit scheme.
    const bool scheme = Kind() == fqtUnit || Kind() == fqtSigni;
    Chooser.SetWantSelectNoDefault(!scheme);
    if (FWantDefault) {
        TTempData data;
        data.SetKind(Kind()).Default(false);
        Chooser.SetDefaultTemplate(data.FullFN());
        const TEFQTemplateKind kind = Kind();
        Chooser.SetOnSetDefaultTemplate([kind](const QString& FileName) {
            TTempData target;
            if (FileName.isEmpty())
                target.SetKind(kind);
            else
                target.SetFullFN(FileName);
            target.SetDefault(false);
            return FileName;
        });
    }
    Chooser.SetIsPrivate(FIsPrivate);
    Chooser.SetTempName(FSchemeName);
}

bool TFormTempDlg::Open() {
    TFormSelectCalcTemp chooser(this);
    PrepareChooser(chooser);
    if (chooser.Execute() != QDialog::Accepted) return false;
    const QString file = chooser.GetFileName();
    if (file.isEmpty() || !LoadFromFile(file)) return false;
    const QFileInfo info(file);
    FReadOnly = !info.isWritable();
    FSchemeName = chooser.GetTempName();
    FIsPrivate = chooser.GetIsPrivate();
    SetFileChanged(false);
    RefreshData();
    DoAfterOpen();
    return true;
}

bool TFormTempDlg::Save() {
    if (FSchemeName.isEmpty() || FReadOnly) return SaveAsDialog();
    return SaveAs(FSchemeName, FIsPrivate);
}

bool TFormTempDlg::SaveAsDialog() {
    TFormSelectCalcTemp chooser(this);
    chooser.SetWantSave(true);
    PrepareChooser(chooser);
    if (chooser.Execute() != QDialog::Accepted || chooser.GetTempName().isEmpty()) return false;
    return SaveAs(chooser.GetTempName(), chooser.GetIsPrivate());
}

void TFormTempDlg::ButtonOKClick() {
    ApplyValues();
    accept();
}

bool TFormTempDlg::CheckFileChanged() {
    if (!FFileChanged) return true;
    switch (YRKComCtrls::YRKMessageDlg(Tr(u"Moechten Sie die Aenderungen speichern?"),
                                       mtConfirmation, mbYesNoCancel, 0)) {
    case mrYes:
        return Save();
    case mrNo:
        if (!FSchemeName.isEmpty() && LoadFromFile(FullFileName(FSchemeName, FIsPrivate))) {
            SetFileChanged(false);
            RefreshData();
        }
        return true;
    default:
        return false;
    }
}

bool TFormTempDlg::MayOverwrite(const QString& FileName, TEDlgTriState Overwrite) {
    if (!QFileInfo::exists(FileName) || Overwrite == dtYes) return true;
    return Overwrite == dtDlg &&
           YRKComCtrls::YRKMessageDlg(FQCaptions::rsSchemaExistiertBereits() + QLatin1Char('\r') +
                                          FQCaptions::rsSchemaUeberschreiben(),
                                      mtConfirmation, mbYesNo, 0) == mrYes;
}

void TFormTempDlg::Apply() {
    ApplyValues();
    SetFileChanged(false);
}

bool TFormTempDlg::SaveOfferingDefault(const QString& FileName, TEFQTemplateKind Kind,
                                       const std::function<bool()>& Write) {
    const bool existed = QFileInfo::exists(FileName);
    if (!Write()) return false;
    if (!existed && FWantDefault &&
        YRKComCtrls::YRKMessageDlg(Tr(u"Moechten Sie das Schema als Voreinstellung verwenden?"),
                                   mtConfirmation, mbYesNo, 0) == mrYes) {
        TTempData data;
        data.SetKind(Kind);
        data.SetFullFN(FileName);
        data.SetDefault(false);
    }
    return true;
}
