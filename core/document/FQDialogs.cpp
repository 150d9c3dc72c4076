#include "core/document/FQDialogs.h"

#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncFiles.h"
#include "base/units/CalcTypes.h"
#include "core/windows/UModuleList.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString cSection = QStringLiteral("FQDialogs");
const QString cFavorites = QStringLiteral("Favorites");

TFQOpenDialogHook& Hook() {
    static TFQOpenDialogHook hook;
    return hook;
}

// The kinds of the set that have a document class, in kind order.
std::vector<TECalcKind> KindsWithDocument(TCalcKinds AKinds) {
    std::vector<TECalcKind> kinds;
    for (int k = 0; k < cCalcKindCount; ++k)
        if (AKinds.Contains(TECalcKind(k)) && CalcTypes::CalcSCM(TECalcKind(k)))
            kinds.push_back(TECalcKind(k));
    return kinds;
}

TCalcKinds OneKind(TECalcKind AKind) {
    return TCalcKinds::FromBits(1u << AKind);
}

// The stored favourites text as lines, one folder each.
QStringList Lines(const QString& Text) {
    QStringList lines = QString(Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                            .split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Each line ended by a line break, as a list of lines is written as text.
QString Text(const QStringList& Lines) {
    QString text;
    for (const QString& line : Lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

void StoreFavorites(const QStringList& Favorites) {
    uRegisterOptions::RegWriteStr(cSection, cFavorites, Text(Favorites));
}

// A drop-down list that asks for its entries when it opens.
class TFavComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> OnDropDown;

protected:
    void showPopup() override {
        if (OnDropDown) OnDropDown();
        QComboBox::showPopup();
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Filters

QString TFQFileFilter::GetAlias() const {
    if (FWantAllFiles) return Rtl::Translate(QStringLiteral("Alle Dateien"));
    const std::vector<TECalcKind> kinds = KindsWithDocument(FCalcKinds);
    if (kinds.size() == 1)
        return UModuleList::ModuleNameOfClass(CalcTypes::CalcSCM(kinds.front()));
    if (kinds.size() > 1) return Rtl::Translate(QStringLiteral("FLUVON Dateien"));
    return QString();
}

QString TFQFileFilter::GetFilter() const {
    if (FWantAllFiles) return QStringLiteral("*.*");
    QStringList patterns;
    for (TECalcKind k : KindsWithDocument(FCalcKinds))
        patterns << QStringLiteral("*.") + CalcTypes::CalcFileExt(k);
    return patterns.join(u';');
}

QString TFQFileFilter::GetAsText() const {
    return GetAlias() + QStringLiteral(" (") + GetFilter() + u')';
}

TFQFileFilter* TFQFileFilterList::Add(bool AWantAllFiles, TCalcKinds ACalcKinds) {
    auto filter = AWantAllFiles ? std::make_unique<TFQFileFilter>()
                                : std::make_unique<TFQFileFilter>(ACalcKinds);
    const QString text = filter->GetAsText();
    for (const auto& entry : FList)
        if (entry.first == text) return nullptr;
    FList.emplace_back(text, std::move(filter));
    return FList.back().second.get();
}

void TFQFileFilterList::Delete(int32_t Index) {
    if (Index >= 0 && Index < Count()) FList.erase(FList.begin() + Index);
}

void TFQFileFilterList::Delete(TECalcKind ACalcKind) {
    Delete(IndexOf(ACalcKind));
}

int32_t TFQFileFilterList::IndexOf(const TFQFileFilter* AFilter) const {
    for (size_t i = 0; i < FList.size(); ++i)
        if (FList[i].second.get() == AFilter) return int32_t(i);
    return -1;
}

int32_t TFQFileFilterList::IndexOf(TECalcKind ACalcKind) const {
    for (size_t i = 0; i < FList.size(); ++i) {
        const TFQFileFilter& f = *FList[i].second;
        if (!f.WantAllFiles() && f.CalcKinds() == OneKind(ACalcKind)) return int32_t(i);
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Open dialog

TFQOpenDialog::TFQOpenDialog(QWidget* AOwner) : QFileDialog(AOwner) {
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    for (int k = 0; k < cCalcKindCount; ++k)
        if (CalcTypes::CalcSCM(TECalcKind(k)))
            FFQFileExt << CalcTypes::CalcFileExt(TECalcKind(k));
}

TFQOpenDialog::~TFQOpenDialog() = default;

void TFQOpenDialog::RebuildFilter() {
    QStringList entries;
    for (int32_t i = 0; i < FFilters.Count(); ++i)
        entries << FFilters.Texts(i) + u'|' + FFilters.Items(i)->GetFilter();
    FFilter = entries.join(u'|');
}

void TFQOpenDialog::AddFilter(TECalcKind ACalcKind) {
    FFilters.Add(false, OneKind(ACalcKind));
    RebuildFilter();
}

void TFQOpenDialog::AddFilter(TCalcKinds ACalcKinds) {
    if (ACalcKinds.IsEmpty()) return;
    FFilters.Add(false, ACalcKinds);
    RebuildFilter();
}

void TFQOpenDialog::AddAllCalcFilters() {
    for (int k = 0; k < cCalcKindCount; ++k)
        FFilters.Add(false, OneKind(TECalcKind(k)));
    RebuildFilter();
}

void TFQOpenDialog::AddAllFilesFilter() {
    FFilters.Add(true, {});
    RebuildFilter();
}

void TFQOpenDialog::DelFilter(TECalcKind ACalcKind) {
    FFilters.Delete(ACalcKind);
}

void TFQOpenDialog::DelFilter(int32_t AIndex) {
    FFilters.Delete(AIndex);
}

QStringList TFQOpenDialog::FilterTexts() const {
    QStringList texts;
    for (int32_t i = 0; i < FFilters.Count(); ++i)
        texts << FFilters.Texts(i);
    return texts;
}

QStringList TFQOpenDialog::StoredFavorites() {
    return Lines(uRegisterOptions::RegReadStr(cSection, cFavorites, QString()));
}

void TFQOpenDialog::AddFav(const QString& AFolder) {
    QStringList favorites = StoredFavorites();
    favorites << StrFunc::MakeFilePath(AFolder);
    StoreFavorites(favorites);
    FRegLoaded = false;
}

void TFQOpenDialog::DelFav(const QString& AFolder) {
    QStringList favorites = StoredFavorites();
    const qsizetype at = favorites.indexOf(StrFunc::MakeFilePath(AFolder));
    if (at >= 0) {
        favorites.removeAt(at);
        StoreFavorites(favorites);
    }
    FRegLoaded = false;
}

void TFQOpenDialog::DelFav(int32_t AIndex) {
    QStringList favorites = StoredFavorites();
    if (AIndex >= 0 && AIndex < favorites.size()) {
        favorites.removeAt(AIndex);
        StoreFavorites(favorites);
    }
    FRegLoaded = false;
}

void TFQOpenDialog::ClearFav() {
    uRegisterOptions::RegWriteStr(cSection, cFavorites, QString());
    FRegLoaded = false;
}

void TFQOpenDialog::LoadFavorites() {
    if (FRegLoaded) return;
    FFavList = StoredFavorites();
    if (FFavComboBox) {
        FFavComboBox->clear();
        FFavComboBox->addItems(FFavList);
    }
    FRegLoaded = true;
}

QString TFQOpenDialog::CurrentPath() const {
    // While the dialog runs, the file or folder the user is at.
    QString name = FFileName;
    if (isVisible()) {
        name = selectedFiles().value(0);
        if (name.isEmpty()) name = directory().absolutePath();
    }
    if (name.isEmpty()) return QString();
    const QFileInfo info(name);
    if (info.isDir()) return StrFunc::MakeFilePath(name);
    const qsizetype slash = name.lastIndexOf(StrFunc::cPathDelim);
    return slash < 0 ? QString() : name.left(slash + 1);
}

void TFQOpenDialog::BuildControls() {
    if (FPanel) return;
    FPanel = new QWidget(this);
    FPanel->setObjectName(QStringLiteral("FPanel"));
    auto* panelLayout = new QVBoxLayout(FPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);

    FInfoPanel = new QWidget(FPanel);
    FInfoPanel->setObjectName(QStringLiteral("FInfoPanel"));
    auto* info = new QVBoxLayout(FInfoPanel);
    info->setContentsMargins(5, 5, 5, 5);
    FLabelFileKind = new QLabel(FInfoPanel);
    FLabelFileKind->setObjectName(QStringLiteral("FLabelFileKind"));
    QFont bold = FLabelFileKind->font();
    bold.setBold(true);
    bold.setPointSize(10);
    FLabelFileKind->setFont(bold);
    FMemoDetails = new QPlainTextEdit(FInfoPanel);
    FMemoDetails->setObjectName(QStringLiteral("FMemoDetails"));
    FMemoDetails->setReadOnly(true);
    FMemoDetails->setMinimumWidth(238 - 12);
    info->addWidget(FLabelFileKind);
    info->addWidget(FMemoDetails, 1);
    panelLayout->addWidget(FInfoPanel, 1);

    FInputPanel = new QWidget(FPanel);
    FInputPanel->setObjectName(QStringLiteral("FInputPanel"));
    auto* input = new QHBoxLayout(FInputPanel);
    input->setContentsMargins(5, 1, 5, 1);
    FFavLabel = new QLabel(Rtl::Translate(QStringLiteral("Favoriten:")), FInputPanel);
    FFavLabel->setObjectName(QStringLiteral("FFavLabel"));
    auto* combo = new TFavComboBox(FInputPanel);
    combo->setObjectName(QStringLiteral("FFavComboBox"));
    combo->setMinimumWidth(254);
    combo->OnDropDown = [this] { LoadFavorites(); };
    FFavComboBox = combo;
    FFavLabel->setBuddy(FFavComboBox);
    FAddFavButton = new QPushButton(QStringLiteral("+"), FInputPanel);
    FAddFavButton->setObjectName(QStringLiteral("FAddFavButton"));
    FAddFavButton->setFixedSize(std::max(21, FAddFavButton->sizeHint().height()),
                                std::max(21, FAddFavButton->sizeHint().height()));
    input->addWidget(FFavLabel);
    input->addWidget(FFavComboBox, 1);
    input->addWidget(FAddFavButton);
    panelLayout->addWidget(FInputPanel);

    connect(FFavComboBox, qOverload<int>(&QComboBox::activated), this, [this](int Index) {
        const QString folder = FFavComboBox->itemText(Index);
        if (folder.isEmpty()) return;
        FFileName = folder;
        setDirectory(folder);
    });
    connect(FAddFavButton, &QPushButton::clicked, this, [this] {
        const QString path = CurrentPath();
        if (path.isEmpty()) return;
        LoadFavorites();
        if (FFavList.contains(path)) return;
        FFavList << path;
        StoreFavorites(FFavList);
        FFavComboBox->addItem(path);
    });
    connect(this, &QFileDialog::currentChanged, this, [this](const QString&) { RefreshPreview(); });
    // A typed name is previewed as well as one picked in the list.
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        connect(name, &QLineEdit::textChanged, this, [this] { RefreshPreview(); });

    // Beside the dialog's own controls, over all their rows.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(FPanel, 0, grid->columnCount(), grid->rowCount(), 1);
    else if (layout())
        layout()->addWidget(FPanel);
    // Room for the list as well as for the panel.
    resize(std::max(width(), FDWidth + 238), std::max(height(), FDHeight));
    RefreshPreview();
}

void TFQOpenDialog::FreeControls() {
    delete FPanel;
    FPanel = nullptr;
    FInfoPanel = FInputPanel = nullptr;
    FAddFavButton = nullptr;
    FFavLabel = nullptr;
    FFavComboBox = nullptr;
    FMemoDetails = nullptr;
    FLabelFileKind = nullptr;
}

void TFQOpenDialog::RefreshPreview() {
    if (!FPanel) return;
    const QString name = isVisible() ? selectedFiles().value(0) : FFileName;
    const QString ext = QFileInfo(name).suffix();
    const bool known = !ext.isEmpty() && FFQFileExt.contains(ext, Qt::CaseInsensitive);
    FMemoDetails->clear();
    FLabelFileKind->setText(Rtl::Translate(known ? QStringLiteral("FLUVON 7 Datei")
                                                 : QStringLiteral("Keine FLUVON-Datei")));
}

void TFQOpenDialog::PrepareRun() {
    setWindowTitle(FTitle);
    QStringList filters;
    // The dialog's patterns stand between brackets, separated by blanks.
    for (int32_t i = 0; i < FFilters.Count(); ++i) {
        const TFQFileFilter& f = *FFilters.Items(i);
        filters << f.GetAlias() + QStringLiteral(" (") + f.GetFilter().replace(u';', u' ') + u')';
    }
    setNameFilters(filters);
    if (!FFileName.isEmpty()) {
        const QFileInfo info(FFileName);
        if (info.isDir()) {
            setDirectory(info.absoluteFilePath());
        } else {
            setDirectory(info.absolutePath());
            selectFile(info.fileName());
        }
    }
    BuildControls();
}

bool TFQOpenDialog::Execute() {
    FRegLoaded = false;
    if (Hook()) return Hook()(*this);
    PrepareRun();
    if (exec() != QDialog::Accepted) return false;
    const QString chosen = selectedFiles().value(0);
    if (chosen.isEmpty()) return false;
    FFileName = chosen;
    return true;
}

void TFQOpenDialog::SetHook(TFQOpenDialogHook AHook) {
    Hook() = std::move(AHook);
}

// ---------------------------------------------------------------------------
// Save dialog

TFQSaveDialog::TFQSaveDialog(QWidget* AOwner) : QFileDialog(AOwner) {
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(QFileDialog::AcceptSave);
}
