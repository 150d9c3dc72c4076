#include "base/forms/FLinkErrors.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/declarations/GeneralHashfunctions.h"
#include "base/forms/fCustomProgress.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpContextIDs.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "base/text/StrFuncHtml.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSplitter>
#include <QTextStream>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

using namespace HelpFunc;

namespace {

const QString cTimeFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss");
const QString cAppendHere = QStringLiteral("<!-- Append Here -->");
constexpr int cKeyRole = Qt::UserRole;
constexpr int cImageRole = Qt::UserRole + 1;

QString ProgramFolder() {
    return QCoreApplication::instance()
               ? StrFunc::MakeFilePath(QCoreApplication::applicationDirPath())
               : QString();
}

QString OnDisk(const QString& Name) {
    return StrFunc::FileNameSlash(Name, false);
}

QString Imp(const QString& S) {
    return StrFunc::CreateHtmlSpan(S, QStringLiteral("important"));
}

QString Warn(const QString& S) {
    return StrFunc::CreateHtmlSpan(S, QStringLiteral("warning"));
}

QString FName(const QString& S) {
    return StrFunc::CreateHtmlSpan(S.toHtmlEscaped(), QStringLiteral("filename"));
}

QString Count(int32_t N) {
    return Warn(QString::number(N) + QStringLiteral(" mal"));
}

QString BoolData(bool B) {
    return B ? QStringLiteral("-1") : QStringLiteral("0");
}

bool HasSpecialChars(const QString& S) {
    return std::any_of(S.begin(), S.end(), [](QChar c) { return c.unicode() < 32 || c.unicode() > 127; });
}

// Blanks, tabs, line feeds and carriage returns off both ends, all of them:
// a page of blank lines between its tags is as empty as one without.
QString TrimBlanks(const QString& S) {
    auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    qsizetype start = 0;
    qsizetype end = S.size();
    while (start < end && blank(S[start]))
        ++start;
    while (end > start && blank(S[end - 1]))
        --end;
    return S.mid(start, end - start);
}

QString BodyOf(const QString& APageText) {
    return StrFunc::HTMLTagContent(APageText, QStringLiteral("body"));
}

QString Stripped(const QString& S) {
    return TrimBlanks(StrFunc::DelHTMLTags(StrFunc::HTMLTrimComments(S)));
}

QString PageText(const QString& APath) {
    return StrFunc::FileToString(APath);
}

// The tree's pictures: a coloured disc per kind, the repaired ones paler
// with a green tick.
QIcon MakeImage(const QColor& AColour, QChar ASign, bool AFixed) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AFixed ? AColour.lighter(160) : AColour);
    painter.drawEllipse(QRectF(2, 2, 28, 28));
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, QString(ASign));
    if (AFixed) {
        QPen pen(QColor(0, 150, 0), 5);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        QPainterPath tick;
        tick.moveTo(9, 18);
        tick.lineTo(15, 25);
        tick.lineTo(28, 8);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    }
    return QIcon(pixmap);
}

QList<QIcon> MakeImages() {
    const QColor error(200, 30, 30);
    const QColor warning(230, 140, 0);
    const QColor hint(30, 90, 200);
    return {MakeImage(hint, u'\u2713', false), MakeImage(hint, u'i', true),
            MakeImage(warning, u'!', true),    MakeImage(error, u'X', true),
            MakeImage(hint, u'i', false),      MakeImage(warning, u'!', false),
            MakeImage(error, u'X', false)};
}

QString ImageName(const TLinkErrorEntry* AEntry) {
    QString name;
    switch (AEntry->ErrorKind()) {
    case lekError: name = QStringLiteral("Error32.gif"); break;
    case lekWarning: name = QStringLiteral("Warning32.gif"); break;
    case lekHint: name = QStringLiteral("Hint32.gif"); break;
    case lekCheck: return QStringLiteral("Check_blue32.gif");
    }
    return AEntry->Fixed() ? QStringLiteral("Fixed") + name : name;
}

// The page shown when the program's folder has no template.
const QString cDefaultTemplate = QStringLiteral(
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
    "<style>.filename{font-family:monospace;color:#000080}.important{font-weight:bold;"
    "color:#A00000}.warning{font-weight:bold;color:#C06000}.mini,.mini_right{font-size:small}"
    ".mini_right{text-align:right}.htmlCode{font-family:monospace;background:#F0F0F0}"
    "</style></head><body><!-- ErrorText --></body></html>");

} // namespace

// The detail page; the status pictures it names are drawn here when the
// program's folder does not hold them.
class TLinkErrorBrowser : public QTextBrowser {
public:
    TLinkErrorBrowser(QWidget* AParent, const QList<QIcon>& AImages)
        : QTextBrowser(AParent), FImages(AImages) {}

    QVariant loadResource(int AType, const QUrl& AName) override {
        if (AType == QTextDocument::ImageResource) {
            const QString path = AName.isLocalFile() ? AName.toLocalFile() : AName.toString();
            if (!QFileInfo::exists(path)) {
                const QString name = QFileInfo(path).fileName();
                static const QStringList names = {
                    QStringLiteral("Check_blue32.gif"), QStringLiteral("FixedHint32.gif"),
                    QStringLiteral("FixedWarning32.gif"), QStringLiteral("FixedError32.gif"),
                    QStringLiteral("Hint32.gif"), QStringLiteral("Warning32.gif"),
                    QStringLiteral("Error32.gif")};
                const qsizetype index = names.indexOf(name);
                if (index >= 0 && index < FImages.size())
                    return FImages[index].pixmap(32, 32).toImage();
            }
        }
        return QTextBrowser::loadResource(AType, AName);
    }

private:
    QList<QIcon> FImages;
};

// ---------------------------------------------------------------------------
// TLinkErrorEntry

TLinkErrorEntry::TLinkErrorEntry() : FTimeStamp(QDateTime::currentDateTime()) {}

void TLinkErrorEntry::AddFixProc(const TLinkErrorFixProc& AProc) {
    FFixProcs.push_back(std::make_unique<TFixProcClass>(AProc));
}

const TFixProcClass* TLinkErrorEntry::GetFixProc(int32_t Index) const {
    return Index >= 0 && Index < FixProcCount() ? FFixProcs[static_cast<size_t>(Index)].get()
                                                : nullptr;
}

QString TLinkErrorEntry::GetFileExt(int32_t Index) const {
    const QString name = QFileInfo(OnDisk(GetFileName(Index))).fileName();
    const qsizetype point = name.lastIndexOf(u'.');
    return point < 0 ? QString() : name.mid(point + 1);
}

bool TLinkErrorEntry::CallFixProc(int32_t Index) const {
    const TFixProcClass* proc = GetFixProc(Index);
    return proc && proc->LinkErrorFixProc() && proc->LinkErrorFixProc()(FCaption, FData);
}

bool TLinkErrorEntry::AppliesToFileExt(const QString& AExt) const {
    for (int32_t i = 0; i < FileCount(); ++i)
        if (GetFileExt(i) == AExt) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Identical files

void TDoubleHash::AddFile(const QString& AFileName, bool AIsGerman) {
    FFileList[AFileName] = std::make_unique<TDoubleFile>(AFileName, AIsGerman);
}

void TDoubleHash::DelFile(int32_t Index) {
    if (Index < 0 || Index >= Count()) return;
    auto it = FFileList.begin();
    std::advance(it, Index);
    FFileList.erase(it);
}

void TDoubleHash::DelFile(const QString& AFileName) {
    FFileList.erase(AFileName);
}

int32_t TDoubleHash::IndexOf(const QString& AFileName) const {
    const auto it = FFileList.find(AFileName);
    return it == FFileList.end() ? -1
                                 : static_cast<int32_t>(std::distance(FFileList.begin(), it));
}

const TDoubleFile* TDoubleHash::GetFiles(int32_t Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    auto it = FFileList.begin();
    std::advance(it, Index);
    return it->second.get();
}

QString TDoubleFileList::ContentText(const QString& APageText) {
    return Stripped(BodyOf(APageText));
}

TDoubleHash& TDoubleFileList::HashOf(const QString& AHash, bool AIsExactMatch) {
    auto& slot = FHashList[{AHash, AIsExactMatch}];
    if (!slot) slot = std::make_unique<TDoubleHash>(AHash, AIsExactMatch);
    return *slot;
}

void TDoubleFileList::AddFile(const QString& AFileName, bool AIsGerman) {
    if (!QFileInfo(AFileName).isFile()) return;
    HashOf(GeneralHashfunctions::FileHash(AFileName, 1), true).AddFile(AFileName, AIsGerman);
    HashOf(GeneralHashfunctions::StrHash(ContentText(PageText(AFileName)), 1), false)
        .AddFile(AFileName, AIsGerman);
}

void TDoubleFileList::Clear() {
    FHashList.clear();
    FInternalCounter = -1;
}

void TDoubleFileList::DelFile(const QString& AFileName) {
    for (auto& [key, hash] : FHashList)
        hash->DelFile(AFileName);
}

const TDoubleHash* TDoubleFileList::FirstDoubleHash() {
    FInternalCounter = -1;
    return NextDoubleHash();
}

const TDoubleHash* TDoubleFileList::NextDoubleHash() {
    while (++FInternalCounter < Count()) {
        const TDoubleHash* hash = GetHashs(FInternalCounter);
        if (hash->Count() >= 2) return hash;
    }
    return nullptr;
}

int32_t TDoubleFileList::IndexOf(const QString& AHashCode) const {
    int32_t index = 0;
    for (const auto& [key, hash] : FHashList) {
        if (key.first == AHashCode) return index;
        ++index;
    }
    return -1;
}

const TDoubleHash* TDoubleFileList::GetHashs(int32_t Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    auto it = FHashList.begin();
    std::advance(it, Index);
    return it->second.get();
}

// ---------------------------------------------------------------------------
// The form

TFormLinkErrors::TFormLinkErrors(QWidget* AOwner)
    : QDialog(AOwner), FLinkErrorExtFileName(ProgramFolder() + QStringLiteral("LinkErrorExt.txt")),
      FErrorFile(StrFunc::FQGetTempFileName(QStringLiteral("CurrentLinkError"))),
      FImages(MakeImages()) {
    BuildForm();
}

TFormLinkErrors::~TFormLinkErrors() {
    if (!FErrorFile.isEmpty()) QFile::remove(FErrorFile);
}

void TFormLinkErrors::BuildForm() {
    setWindowTitle(Rtl::Translate(QStringLiteral("Fehler in den Zuordnungen der Dateien")));
    resize(1123, 622);

    auto* main = new QVBoxLayout(this);
    FLabelCaption = new QLabel(
        Rtl::Translate(QStringLiteral("Folgende Fehler sind festgestellt worden. Waehlen Sie ggf. "
                                      "aus, wie diese korrigiert werden sollen:")),
        this);
    FLabelCaption->setWordWrap(true);
    main->addWidget(FLabelCaption);

    FSplitter = new QSplitter(Qt::Horizontal, this);
    auto* left = new QSplitter(Qt::Vertical, FSplitter);
    CheckListBoxErrorClass = new TYRKCheckListBox(left);
    CheckListBoxErrorClass->setObjectName(QStringLiteral("CheckListBoxErrorClass"));
    cxTreeListMessages = new QTreeWidget(left);
    cxTreeListMessages->setObjectName(QStringLiteral("cxTreeListMessages"));
    cxTreeListMessages->setColumnCount(1);
    cxTreeListMessages->setHeaderLabels({Rtl::Translate(QStringLiteral("Meldung"))});
    cxTreeListMessages->setRootIsDecorated(false);
    cxTreeListMessages->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxTreeListMessages->setIconSize(QSize(16, 16));
    cxTreeListMessages->setTextElideMode(Qt::ElideNone);
    cxTreeListMessages->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    cxTreeListMessages->header()->setStretchLastSection(true);
    left->addWidget(CheckListBoxErrorClass);
    left->addWidget(cxTreeListMessages);
    left->setSizes({112, 400});
    left->setStretchFactor(1, 1);

    auto* right = new QWidget(FSplitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    WebBrowserDetails = new TLinkErrorBrowser(right, FImages);
    WebBrowserDetails->setObjectName(QStringLiteral("WebBrowserDetails"));
    WebBrowserDetails->setOpenLinks(false);
    rightLayout->addWidget(WebBrowserDetails, 1);
    PanelFix = new QFrame(right);
    PanelFix->setObjectName(QStringLiteral("PanelFix"));
    auto* fixLayout = new QVBoxLayout(PanelFix);
    fixLayout->setContentsMargins(0, 0, 0, 5);
    for (int32_t tag = 0; tag < 8; ++tag) {
        auto* button = new QPushButton(Rtl::Translate(QStringLiteral("Fehler beheben")), PanelFix);
        button->setProperty("Tag", tag);
        fixLayout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, tag] { ButtonFixClick(tag); });
        ButtonsFix[static_cast<size_t>(tag)] = button;
    }
    rightLayout->addWidget(PanelFix);
    FSplitter->addWidget(left);
    FSplitter->addWidget(right);
    FSplitter->setSizes({405, 718});
    FSplitter->setStretchFactor(1, 1);
    main->addWidget(FSplitter, 1);

    auto* bottom = new QHBoxLayout();
    ButtonRefresh = new QPushButton(Rtl::Translate(QStringLiteral("Neu einlesen")), this);
    ButtonCCX = new QPushButton(QStringLiteral("CCX"), this);
    ButtonHHP = new QPushButton(QStringLiteral("HHP"), this);
    ButtonHHC = new QPushButton(QStringLiteral("HHC"), this);
    CheckBoxAutoRefresh =
        new QCheckBox(Rtl::Translate(QStringLiteral("Automatisch aktualisieren")), this);
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setDefault(true);
    bottom->addWidget(ButtonRefresh);
    bottom->addWidget(ButtonCCX);
    bottom->addWidget(ButtonHHP);
    bottom->addWidget(ButtonHHC);
    bottom->addWidget(CheckBoxAutoRefresh);
    bottom->addStretch(1);
    bottom->addWidget(ButtonOK);
    main->addLayout(bottom);

    PopupMenuFileOp = new QMenu(this);
    const QStringList actions = {QStringLiteral("Neu laden"), QStringLiteral("Speichern"),
                                 QStringLiteral("Mit Notepad oeffnen"),
                                 QStringLiteral("Mit Textpad oeffnen")};
    for (int32_t a = 0; a < actions.size(); ++a)
        PopupMenuFileOp->addAction(Rtl::Translate(actions[a]), this,
                                   [this, a] { FileOp(FFileForOp, a); });

    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonRefresh, &QPushButton::clicked, this,
            [this] { CheckModuleErrors(true, tsDefault); });
    auto fileButton = [this](QPushButton* AButton, TEFileForOp AFile) {
        connect(AButton, &QPushButton::clicked, this, [this, AFile] {
            FFileForOp = AFile;
            PopupMenuFileOp->popup(QCursor::pos());
        });
    };
    fileButton(ButtonCCX, ffoCcx);
    fileButton(ButtonHHP, ffoHhp);
    fileButton(ButtonHHC, ffoHhc);
    connect(cxTreeListMessages, &QTreeWidget::currentItemChanged, this,
            [this] { RefreshDetails(); });
    connect(CheckListBoxErrorClass, &QListWidget::itemChanged, this,
            [this] { ErrorClassChanged(); });
    connect(CheckListBoxErrorClass, &QListWidget::currentRowChanged, this,
            [this] { ErrorClassSelected(); });

    setTabOrder(CheckListBoxErrorClass, cxTreeListMessages);
    setTabOrder(cxTreeListMessages, WebBrowserDetails);
    PanelFix->hide();
}

// ---- Static texts ----

QString TFormLinkErrors::ClassText(int32_t ErrNo) {
    static const QHash<int32_t, QString> texts = {
        {1, QStringLiteral("Datei in beiden Sprachen nicht vorhanden")},
        {2, QStringLiteral("Datei in einer Sprache nicht vorhanden")},
        {3, QStringLiteral("Mehrfacher Alias")},
        {4, QStringLiteral("Mehrfacher Dateiname in ALIAS-Section")},
        {5, QStringLiteral("Alias ohne FILES-Eintrag")},
        {6, QStringLiteral("Mehrfacher Eintrag in der MAP")},
        {7, QStringLiteral("Mehrfache Context-ID in der MAP")},
        {8, QStringLiteral("Mehrfacher Alias in der MAP")},
        {9, QStringLiteral("Map-Eintrag ohne ALIAS-Eintrag")},
        {10, QStringLiteral("Mehrfaches Dialogelement")},
        {11, QStringLiteral("Context-ID nicht in MAP-Section")},
        {12, QStringLiteral("Doppelter Eintrag in der ccx")},
        {13, QStringLiteral("Doppelter Eintrag in der \"FILES\"-Section")},
        {14, QStringLiteral("Doppelter Eintrag in der \"ALIAS\"-Section")},
        {15, QStringLiteral("Leere Datei")},
        {16, QStringLiteral("Uebersetzung veraltet")},
        {17, QStringLiteral("Datei nicht uebersetzt")},
        {18, QStringLiteral("Datei wahrscheinlich nicht uebersetzt")},
        {19, QStringLiteral("Datei wird evt. nicht verwendet")},
        {20, QStringLiteral("Datei mit ungewoehnlicher Dateiendung")},
        {21, QStringLiteral("Identische Dateien")},
        {22, QStringLiteral("Inhaltlich identische Dateien")},
        {23, QStringLiteral("Html-Titel unterscheidet sich von der Ueberschrift")},
        {24, QStringLiteral("Anmerkung zu den \"OPTIONS\" in der hhp")},
        {25, QStringLiteral("Sonderzeichen im Titel")},
        {26, QStringLiteral("Dateiname mit Sonderzeichen")},
    };
    return texts.value(ErrNo);
}

QString TFormLinkErrors::LanguageOfID(int32_t Id) {
    return Id == 0 ? QStringLiteral("deutsch") : QStringLiteral("englisch");
}

int32_t TFormLinkErrors::ImageIndexOf(TELinkErrorKind AKind, bool AFixed) {
    switch (AKind) {
    case lekError: return AFixed ? 3 : 6;
    case lekWarning: return AFixed ? 2 : 5;
    case lekHint: return AFixed ? 1 : 4;
    case lekCheck: return 0;
    }
    return 0;
}

int32_t TFormLinkErrors::ImageIndexOf(const TLinkErrorEntry& AEntry) {
    return ImageIndexOf(AEntry.ErrorKind(), AEntry.Fixed());
}

// ---- Entries and the tree ----

bool TFormLinkErrors::ImportantFixed() const {
    return std::all_of(FMessageList.begin(), FMessageList.end(), [](const auto& e) {
        return e->ErrorKind() != lekError || e->Fixed();
    });
}

TLinkErrorEntry* TFormLinkErrors::EntryOfKey(const QString& AKey) const {
    const auto it = FKeyIndex.constFind(AKey);
    return it == FKeyIndex.cend() ? nullptr : FMessageList[static_cast<size_t>(*it)].get();
}

TLinkErrorEntry* TFormLinkErrors::CurEntry() const {
    const QTreeWidgetItem* item = cxTreeListMessages->currentItem();
    return item ? EntryOfKey(item->data(0, cKeyRole).toString()) : nullptr;
}

QTreeWidgetItem* TFormLinkErrors::NodeOfKey(const QString& AKey) const {
    for (int i = 0; i < cxTreeListMessages->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = cxTreeListMessages->topLevelItem(i);
        if (item->data(0, cKeyRole).toString() == AKey) return item;
    }
    return nullptr;
}

bool TFormLinkErrors::Passes(const TLinkErrorEntry& AEntry) const {
    if (AEntry.ErrorKind() == lekError) return true;
    const auto it = FClassItems.constFind(AEntry.ErrNo());
    return it == FClassItems.cend() || CheckListBoxErrorClass->Checked(*it);
}

// Errors lead, then warnings, hints and checks, each in order of arrival.
int32_t TFormLinkErrors::InsertPosition(const TLinkErrorEntry& AEntry) const {
    for (int i = 0; i < cxTreeListMessages->topLevelItemCount(); ++i) {
        const TLinkErrorEntry* other =
            EntryOfKey(cxTreeListMessages->topLevelItem(i)->data(0, cKeyRole).toString());
        if (other && other->ErrorKind() > AEntry.ErrorKind()) return i;
    }
    return cxTreeListMessages->topLevelItemCount();
}

// Before the earliest other node with a smaller image, else at the end.
int32_t TFormLinkErrors::MovePosition(int32_t AImage, QTreeWidgetItem* AMoving) const {
    for (int i = 0; i < cxTreeListMessages->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = cxTreeListMessages->topLevelItem(i);
        if (item != AMoving && item->data(0, cImageRole).toInt() < AImage) return i;
    }
    return cxTreeListMessages->topLevelItemCount();
}

QTreeWidgetItem* TFormLinkErrors::AddNode(const QString& AKey, TLinkErrorEntry& AEntry) {
    auto* item = new QTreeWidgetItem(QStringList{AKey});
    item->setData(0, cKeyRole, AKey);
    const int32_t image = ImageIndexOf(AEntry);
    item->setData(0, cImageRole, image);
    item->setIcon(0, FImages.value(image));
    const int32_t position =
        AEntry.Fixed() ? MovePosition(image, nullptr) : InsertPosition(AEntry);
    cxTreeListMessages->insertTopLevelItem(position, item);
    return item;
}

void TFormLinkErrors::CountClass(int32_t ErrNo) {
    const int32_t count = ++FClassCounts[ErrNo];
    const QString text = u'[' + QString::number(ErrNo) + QStringLiteral("]  ") +
                         Rtl::Translate(ClassText(ErrNo)) + QStringLiteral(" (") +
                         QString::number(count) + u')';
    const QSignalBlocker block(CheckListBoxErrorClass);
    const auto it = FClassItems.constFind(ErrNo);
    if (it == FClassItems.cend())
        FClassItems.insert(ErrNo, CheckListBoxErrorClass->AddItem(text, true));
    else
        CheckListBoxErrorClass->item(*it)->setText(text);
}

void TFormLinkErrors::AddError(int32_t ErrNo, TELinkErrorKind ErrorKind, const QString& Caption,
                               const QString& Description, const QStringList& FixCaptions,
                               const QList<TLinkErrorFixProc>& FixProcs, const QStringList& Data,
                               const QStringList& InvolvedFiles) {
    const QString key = u'[' + QString::number(ErrNo) + QStringLiteral("]  ") + Caption;
    if (TLinkErrorEntry* entry = EntryOfKey(key)) {
        // Found again: open once more, with the kind of this run.
        entry->SetFixed(false);
        entry->SetErrorKind(ErrorKind);
        if (QTreeWidgetItem* node = NodeOfKey(key)) {
            const bool current = cxTreeListMessages->currentItem() == node;
            const QSignalBlocker block(cxTreeListMessages);
            delete node;
            QTreeWidgetItem* moved = AddNode(key, *entry);
            if (current) cxTreeListMessages->setCurrentItem(moved);
        }
        return;
    }
    if (ErrorKind != lekError) CountClass(ErrNo);
    auto entry = std::make_unique<TLinkErrorEntry>();
    entry->SetErrorKind(ErrorKind);
    entry->SetCaption(Caption);
    entry->SetDescription(Description);
    entry->SetErrNo(ErrNo);
    for (const QString& caption : FixCaptions)
        entry->AddFixCaption(caption);
    for (const TLinkErrorFixProc& proc : FixProcs)
        entry->AddFixProc(proc);
    for (const QString& file : InvolvedFiles)
        entry->AddFileName(file);
    for (const QString& item : Data)
        entry->AddData(item);
    TLinkErrorEntry& added = *entry;
    FKeyIndex.insert(key, static_cast<int32_t>(FMessageList.size()));
    FKeys << key;
    FMessageList.push_back(std::move(entry));
    if (Passes(added)) {
        const QSignalBlocker block(cxTreeListMessages);
        AddNode(key, added);
    }
}

void TFormLinkErrors::DelAndLogDubs(int32_t ErrNo, TStringList& AStringList,
                                    const QString& AMessage, const QStringList& InvolvedFiles) {
    QStringList texts;
    QList<int32_t> counts;
    QHash<QString, int32_t> seen;
    for (int i = 0; i < AStringList.Count();) {
        const QString text = AStringList[i];
        const QString folded = text.toCaseFolded();
        const auto it = seen.constFind(folded);
        if (it == seen.cend()) {
            seen.insert(folded, static_cast<int32_t>(texts.size()));
            texts << text;
            counts << 1;
            ++i;
        } else {
            ++counts[*it];
            AStringList.Delete(i);
        }
    }
    for (qsizetype t = 0; t < texts.size(); ++t) {
        if (counts[t] < 2) continue;
        AddError(ErrNo, lekCheck,
                 QStringLiteral("Mehrfacher Eintrag \"") + texts[t] + QStringLiteral("\" ") +
                     AMessage,
                 QStringLiteral("Der Eintrag \"") + FName(texts[t]) + QStringLiteral("\" kam ") +
                     AMessage + Count(counts[t]) + QStringLiteral(" vor.<br><br>") +
                     QStringLiteral("Die ueberfluessigen Eintraege wurden ") +
                     Imp(QStringLiteral("erfolgreich geloescht!")),
                 {}, {}, {}, InvolvedFiles);
    }
}

void TFormLinkErrors::RefreshErrorList() {
    {
        const QSignalBlocker block(cxTreeListMessages);
        cxTreeListMessages->clear();
        for (qsizetype i = 0; i < FKeys.size(); ++i) {
            TLinkErrorEntry& entry = *FMessageList[static_cast<size_t>(i)];
            if (Passes(entry)) AddNode(FKeys[i], entry);
        }
    }
    ErrorClassSelected();
    RefreshDetails();
}

void TFormLinkErrors::ErrorClassChanged() {
    RefreshErrorList();
}

// The nodes of the selected class are drawn bold.
void TFormLinkErrors::ErrorClassSelected() {
    QString prefix;
    if (const QListWidgetItem* item = CheckListBoxErrorClass->currentItem()) {
        const QString text = item->text();
        prefix = text.left(text.indexOf(u']') + 1);
    }
    for (int i = 0; i < cxTreeListMessages->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = cxTreeListMessages->topLevelItem(i);
        QFont font = cxTreeListMessages->font();
        font.setBold(!prefix.isEmpty() && node->text(0).startsWith(prefix));
        node->setFont(0, font);
    }
}

// ---- Detail page ----

QString TFormLinkErrors::FormatFileName(const QString& AFileName, bool SuppressLink) const {
    const QString disk = OnDisk(AFileName);
    if (!SuppressLink && !disk.isEmpty() && QFileInfo::exists(disk)) {
        return u'"' + QStringLiteral("<a href=\"") + QUrl::fromLocalFile(disk).toString() +
               QStringLiteral("\">") + FName(disk) + QStringLiteral("</a>") + u'"' +
               QStringLiteral(" geaendert: ") +
               QFileInfo(disk).lastModified().toString(cTimeFormat);
    }
    QString name = disk;
    for (int32_t lang = 0; lang < 2; ++lang) {
        const QString folder = HlpInfoClass().HlpSourceDir(lang);
        if (name.startsWith(folder)) name = name.mid(folder.size());
    }
    return u'"' + FName(name) + u'"';
}

QString TFormLinkErrors::CommentFileTypes(const TLinkErrorEntry& AEntry) const {
    static const QList<std::pair<QString, QString>> types = {
        {QStringLiteral("ccx"),
         QStringLiteral("Die Datei mit der Endung \"ccx\" enthaelt die Verknuepfungen zwischen "
                        "den Dialogelementen und den Hilfe-Context-Ids.")},
        {QStringLiteral("hhp"),
         QStringLiteral(
             "Die Datei mit der Endung \"hhp\" ist die Projektdatei des Hilfeprojektes. Sie "
             "besteht aus verschiedenen Abschnitten. Die wichtigsten in diesem Zusammenhang "
             "sind:<ol><li><b>[FILES]</b> - In diesem Abschnitt stehen die Dateinamen aller "
             "Dateien, die in das Projekt hineingelinkt werden, wenn Sie es "
             "kompilieren.</li><li><b>[ALIAS]</b> - In diesem Abschnitt wird fuer jede Datei ein "
             "Alias angegeben, der im Abschnitt [MAP] (s. u.) einer Hilfe-Context-Id zugewiesen "
             "ist.</li><li><b>[MAP]</b> - In diesem Abschnitt einem Alias eine Hilfe-Context-Id "
             "zugewiesen.</li></ol>")},
    };
    QString rows;
    for (const auto& [ext, text] : types)
        if (AEntry.AppliesToFileExt(ext))
            rows += QStringLiteral("<tr><td valign=\"top\"><b>") + ext +
                    QStringLiteral("</b></td><td valign=\"top\">") + text +
                    QStringLiteral("</td></tr>");
    return rows;
}

QString TFormLinkErrors::GetErrorDesciption(const TLinkErrorEntry* AEntry, bool WantFiles,
                                            bool WantLogForm) const {
    if (!AEntry) return QStringLiteral("Keine Meldungen vorhanden!");
    const QString image = ImageName(AEntry);
    const QString created = AEntry->TimeStamp().toString(cTimeFormat);
    const QString fixed = AEntry->FixTimeStamp().toString(cTimeFormat);
    if (WantLogForm) {
        return QStringLiteral("<tr><td valign=\"top\"><img src=\"../") + image +
               QStringLiteral("\" alt=\"\" border=\"0\"></td><td valign=\"top\"><b>") +
               AEntry->Caption().toHtmlEscaped() +
               StrFunc::CreateHtmlDiv(QStringLiteral("Nr. ") + QString::number(AEntry->ErrNo()) +
                                          QStringLiteral(" [") + created + u']',
                                      QStringLiteral("mini")) +
               QStringLiteral("</b></td><td>") + AEntry->Description() +
               QStringLiteral("</td><td valign=\"top\">") +
               (AEntry->Fixed()
                    ? StrFunc::CreateHtmlDiv(QStringLiteral("Behoben (") + fixed +
                                                 QStringLiteral("): ") + AEntry->FixAction(),
                                             QStringLiteral("important"))
                    : QString()) +
               QStringLiteral("</td></tr>");
    }
    QString html = QStringLiteral("<h1>") + AEntry->Caption().toHtmlEscaped() +
                   QStringLiteral("</h1>") +
                   StrFunc::CreateHtmlDiv(created, QStringLiteral("mini_right"));
    if (AEntry->Fixed())
        html += QStringLiteral("<hr>") +
                StrFunc::CreateHtmlDiv(QStringLiteral("&nbsp;&nbsp;&nbsp;-&gt; Behoben (") +
                                           fixed + QStringLiteral("): ") + AEntry->FixAction(),
                                       QStringLiteral("important"));
    html += QStringLiteral("<hr><table><tr><td valign=\"top\"><img src=\"") +
            QUrl::fromLocalFile(ProgramFolder() + image).toString() +
            QStringLiteral("\" alt=\"\" border=\"0\"></td><td>") + AEntry->Description() +
            QStringLiteral("</td></tr></table>");
    if (WantFiles && AEntry->FileCount() > 0) {
        html += QStringLiteral("<br><br><hr><h2>Betroffene Datei(en):</h2>");
        for (int32_t i = 0; i < AEntry->FileCount(); ++i)
            html += FormatFileName(AEntry->GetFileName(i)) + QStringLiteral("<br>");
        html += QStringLiteral("<br><br><b>Erlaeuterung der Dateitypen:</b><table "
                               "align=\"center\" border=\"1\" bgcolor=\"#FFFFDD\" "
                               "width=\"96%\">") +
                CommentFileTypes(*AEntry) + QStringLiteral("</table>");
    }
    return html;
}

void TFormLinkErrors::CreateErrorDescription() {
    // The page is written whole before the browser reads it, so no page is
    // ever pending while another loads.
    const QString tpl = ProgramFolder() + QStringLiteral("LinkError.tpl");
    QString page = QFileInfo::exists(tpl) ? StrFunc::FileToString(tpl) : cDefaultTemplate;
    page.replace(QStringLiteral("<!-- ErrorText -->"), GetErrorDesciption(CurEntry(), true, false));
    QFile file(FErrorFile);
    if (FErrorFile.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\"").arg(FErrorFile));
    file.write(page.toUtf8());
}

void TFormLinkErrors::RefreshDetails() {
    if (FWorking) return;
    CreateErrorDescription();
    const QUrl page = QUrl::fromLocalFile(FErrorFile);
    if (WebBrowserDetails->source() == page)
        WebBrowserDetails->reload();
    else
        WebBrowserDetails->setSource(page, QTextDocument::HtmlResource);
    const TLinkErrorEntry* entry = CurEntry();
    if (!entry || entry->FixProcCount() == 0 || entry->Fixed()) {
        PanelFix->hide();
        return;
    }
    for (int32_t tag = 0; tag < 8; ++tag) {
        QPushButton* button = ButtonsFix[static_cast<size_t>(tag)];
        if (tag < entry->FixProcCount()) {
            const QString caption = entry->GetFixCaption(tag);
            button->setText(u'&' + QString::number(tag + 1) + u' ' +
                            (caption.isEmpty() ? Rtl::Translate(QStringLiteral("Fehler beheben"))
                                               : caption));
            button->show();
        } else {
            button->hide();
        }
    }
    PanelFix->show();
}

// ---- Repairs and files ----

void TFormLinkErrors::ButtonFixClick(int32_t ATag) {
    QTreeWidgetItem* node = cxTreeListMessages->currentItem();
    TLinkErrorEntry* entry = CurEntry();
    if (!node || !entry) return;
    const int index = cxTreeListMessages->indexOfTopLevelItem(node);
    QTreeWidgetItem* next = cxTreeListMessages->topLevelItem(index + 1);
    const TLinkErrorEntry* nextEntry =
        next ? EntryOfKey(next->data(0, cKeyRole).toString()) : nullptr;
    if (entry->CallFixProc(ATag)) {
        entry->SetFixed(true);
        entry->SetFixAction(entry->GetFixCaption(ATag));
        entry->SetFixTimeStamp(QDateTime::currentDateTime());
        const int32_t image = ImageIndexOf(*entry);
        const QSignalBlocker block(cxTreeListMessages);
        node->setData(0, cImageRole, image);
        node->setIcon(0, FImages.value(image));
        cxTreeListMessages->takeTopLevelItem(cxTreeListMessages->indexOfTopLevelItem(node));
        cxTreeListMessages->insertTopLevelItem(MovePosition(image, node), node);
        cxTreeListMessages->setCurrentItem(node);
    }
    if (CheckBoxAutoRefresh->isChecked() || !nextEntry || nextEntry->ErrNo() != entry->ErrNo()) {
        CheckModuleErrors(false, tsDefault);
    } else {
        cxTreeListMessages->setCurrentItem(next);
        RefreshDetails();
    }
}

void TFormLinkErrors::FileOp(TEFileForOp AFile, int32_t AAction) {
    QString file;
    switch (AFile) {
    case ffoCcx: file = CcxFile(); break;
    case ffoHhp: file = ProjectFile(); break;
    case ffoHhc: file = FHelpProject ? FHelpProject->HHCFileName(true) : QString(); break;
    }
    if (AAction == 0 || AAction == 1) {
        if (AFile == ffoCcx && FHelpContextIDs) {
            if (AAction == 0)
                FHelpContextIDs->LoadFromFile();
            else
                FHelpContextIDs->SaveToFile();
        } else if (AFile == ffoHhp && FHelpProject) {
            if (AAction == 0)
                FHelpProject->LoadFromFile();
            else
                FHelpProject->SaveToFile();
        }
        return;
    }
    // The desktop's editor for the file's type stands in for the two
    // editors of the original platform.
    if (!file.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(OnDisk(file)));
}

// ---- Progress ----

void TFormLinkErrors::ProgressBegin(const QString& AText, int32_t ASteps) {
    TFormCustomProgress* progress = fCustomProgress::FormProgress.data();
    if (progress) progress->SetCaption(AText);
    if (FProgressCounter == 0) {
        FProgressStepCount = ASteps;
        FProgressStepIndex = 0;
        if (progress) {
            progress->Reset();
            progress->SetCaption(AText);
            progress->show();
        }
    } else {
        FProgressStepCount += ASteps;
    }
    QCoreApplication::processEvents();
    ++FProgressCounter;
}

void TFormLinkErrors::ProgressStep(const QString& AText) {
    TFormCustomProgress* progress = fCustomProgress::FormProgress.data();
    ++FProgressStepIndex;
    if (!progress) return;
    if (!AText.isEmpty()) progress->SetCaption(AText);
    if (FProgressStepCount > 0)
        progress->SetProgress(static_cast<double>(FProgressStepIndex) / FProgressStepCount);
}

void TFormLinkErrors::ProgressEnd() {
    if (FProgressCounter > 0) --FProgressCounter;
    if (FProgressCounter == 0)
        if (TFormCustomProgress* progress = fCustomProgress::FormProgress.data()) progress->close();
}

// ---- The run ----

QString TFormLinkErrors::ProjectFile() const {
    return FHelpProject ? FHelpProject->FileName() : QString();
}

QString TFormLinkErrors::CcxFile() const {
    return FHelpContextIDs ? FHelpContextIDs->ccxFileName() : QString();
}

bool TFormLinkErrors::RunDlg(const QString& AModuleName, THelpProject* AHelpProject,
                             THelpContextIDs* AHelpContextIDs, bool IgnoreIfNoMsg,
                             bool IgnoreIfNoImportantMsg) {
    ProgressBegin(QStringLiteral("Unstimmigkeiten werden gesucht ..."), 13);
    FModuleName = AModuleName;
    FHelpProject = AHelpProject;
    FHelpContextIDs = AHelpContextIDs;
    try {
        ProgressStep();
        CheckModuleErrors(true, IgnoreIfNoImportantMsg ? tsYes : tsNo);
    } catch (...) {
        ProgressEnd();
        throw;
    }
    ProgressEnd();
    if ((IgnoreIfNoMsg && FMessageList.empty()) || (IgnoreIfNoImportantMsg && ImportantFixed()))
        return true;
    RefreshDetails();
    const bool result = exec() == QDialog::Accepted && ImportantFixed();
    AppendLog();
    if (FHelpContextIDs) FHelpContextIDs->SaveToFile(QString());
    if (FHelpProject) FHelpProject->SaveToFile();
    return result;
}

void TFormLinkErrors::AppendLog() {
    const QString name = QStringLiteral("_HelpErrorLog_") + FModuleName + QStringLiteral(".html");
    const THlpInfos& infos = HlpInfoClass();
    const QString log = infos.GetBackupDir() + name;
    if (!QFileInfo::exists(log)) {
        QFile file(log);
        if (!file.open(QIODevice::WriteOnly))
            throw EFCreateError(QStringLiteral("Cannot create file \"%1\"").arg(log));
        file.write(QStringLiteral("<html><head><title>Link Error Log</title><link "
                                  "href=\"../ErrorLogs.css\" rel=\"stylesheet\" "
                                  "type=\"text/css\"></head><body>")
                       .toUtf8() +
                   cAppendHere.toUtf8() + "</body></html>");
        file.close();
        FLogFiles << log;
    }
    QString text = StrFunc::CreateHtmlDiv(
        QStringLiteral("Fehlerbearbeitung, Modul ") + FModuleName + QStringLiteral(" (") +
            QDateTime::currentDateTime().toString(cTimeFormat) + u')',
        QStringLiteral("h0"));
    text += QStringLiteral("<table cellpadding=\"2\" cellspacing=\"1\" bgcolor=\"#4040A0\">");
    for (const auto& entry : FMessageList)
        text += GetErrorDesciption(entry.get(), false, true);
    text += QStringLiteral("</table>");
    infos.AppendSessionLog(log, text, true);
}

void TFormLinkErrors::CheckModuleErrors(bool /*WantLog*/, TETriState ErrorsOnly) {
    if (QFileInfo(FLinkErrorExtFileName).isFile()) {
        TStringList lines;
        lines.LoadFromFile(FLinkErrorExtFileName);
        FAllowedExtensions.clear();
        for (int i = 0; i < lines.Count(); ++i)
            if (!lines[i].trimmed().isEmpty()) FAllowedExtensions << lines[i].trimmed();
    }
    if (ErrorsOnly == tsYes) FErrorsOnly = true;
    if (ErrorsOnly == tsNo) FErrorsOnly = false;
    if (!FHelpProject) return;

    FDoubleFiles = std::make_unique<TDoubleFileList>();
    FWorking = true;
    struct TEnd {
        TFormLinkErrors* Form;
        ~TEnd() {
            Form->FWorking = false;
            Form->FDoubleFiles.reset();
        }
    } end{this};

    const QStringList project{ProjectFile()};
    ProgressStep();
    DelAndLogDubs(13, FHelpProject->Files(),
                  QStringLiteral("in der \"FILES\"-Section in der \"hhp\" "), project);
    ProgressStep();
    DelAndLogDubs(14, FHelpProject->Alias(),
                  QStringLiteral("in der \"ALIAS\"-Section in der \"hhp\" "), project);

    if (FHelpContextIDs) {
        // The table's own lines, as its file holds them, with their
        // repetitions removed and read back.
        FHelpContextIDs->SaveToFile();
        ProgressStep();
        TStringList lines;
        FHelpContextIDs->SaveToStringList(lines);
        ProgressStep();
        DelAndLogDubs(12, lines, QStringLiteral("in der \"ccx\" "), {CcxFile()});
        ProgressStep();
        FHelpContextIDs->LoadFromStringList(lines);
        FHelpContextIDs->SaveToFile();
        ProgressStep();
    } else {
        ProgressStep();
        ProgressStep();
        ProgressStep();
    }

    ProgressStep();
    if (!FErrorsOnly) CheckFiles();
    ProgressStep();
    const bool mapOK = CheckMap();
    ProgressStep();
    if (CheckAliases()) {
        CheckAliasFiles();
        if (mapOK) CheckMapAliases();
    }
    ProgressStep();
    if (CheckDialogElements() && mapOK) CheckContextIds();
    ProgressStep();
    if (!FErrorsOnly && ImportantFixed()) CheckTopicFiles();
    ProgressStep();
    CheckOptions();

    try {
        FWorking = false;
        cxTreeListMessages->collapseAll();
        RefreshErrorList();
        if (isVisible() && cxTreeListMessages->topLevelItemCount() > 0) {
            cxTreeListMessages->setCurrentItem(cxTreeListMessages->topLevelItem(0));
            cxTreeListMessages->setFocus();
        }
        RefreshDetails();
    } catch (...) {
        // Showing the result is a courtesy; the run itself is done.
    }
}

// ---- Files of the project (1, 2, 26) ----

QString TFormLinkErrors::SentenceOfFile(const QString& AFile) const {
    const THlpInfos& infos = HlpInfoClass();
    const bool de = QFileInfo::exists(infos.HlpSourceDir(0) + OnDisk(AFile));
    const bool en = QFileInfo::exists(infos.HlpSourceDir(1) + OnDisk(AFile));
    const QString start = QStringLiteral("Die Datei \"") + FName(AFile) + QStringLiteral("\" ist ");
    const QString end = QStringLiteral(" auf dem Datentraeger ") +
                        Imp(QStringLiteral("vorhanden")) + u'.';
    if (!de && !en) return start + QStringLiteral("in ") + Warn(QStringLiteral("keiner Sprache")) + end;
    if (de != en) return start + QStringLiteral("nur auf ") + Imp(LanguageOfID(de ? 0 : 1)) + end;
    return start + QStringLiteral("in ") + Imp(QStringLiteral("beiden Sprachen")) + end;
}

void TFormLinkErrors::CheckFiles() {
    const THlpInfos& infos = HlpInfoClass();
    const QStringList project{ProjectFile()};
    const QString s = QStringLiteral(
        " Sie ist aber in der FILES-Section eingetragen!<br>Das erzeugt eine Warnung beim "
        "Kompilieren und kann zu einer Fehlerseite in der kompilierten Hilfe fuehren.");
    THelpProject* project_ = FHelpProject;
    const QStringList files = FHelpProject->Files().ToQStringList();
    for (const QString& file : files) {
        const bool de = QFileInfo::exists(infos.HlpSourceDir(0) + OnDisk(file));
        const bool en = QFileInfo::exists(infos.HlpSourceDir(1) + OnDisk(file));
        const QStringList data{file, BoolData(de), BoolData(en)};
        const QString caption = QStringLiteral("Fehlende Datei \"") + file + u'"';
        auto deleteEntry = [project_](const QString& C, const TStringList& D) {
            return project_->LEDeleteFileEntry(C, D);
        };
        if (!de && !en) {
            AddError(1, lekWarning, caption, SentenceOfFile(file) + s,
                     {QStringLiteral("Eintrag loeschen")}, {deleteEntry}, data, project);
        } else if (!de || !en) {
            AddError(2, lekHint, caption, SentenceOfFile(file) + s,
                     {QStringLiteral("Eintrag loeschen"), QStringLiteral("Datei loeschen"),
                      QStringLiteral("Datei kopieren")},
                     {deleteEntry,
                      [project_](const QString& C, const TStringList& D) {
                          return project_->LEDeleteFile(C, D);
                      },
                      [project_](const QString& C, const TStringList& D) {
                          return project_->LECopyFileLang(C, D);
                      }},
                     data, project);
        }
        if (HasSpecialChars(file))
            AddError(26, lekWarning,
                     QStringLiteral("Dateiname \"") + file + QStringLiteral("\" enthaelt Sonderzeichen"),
                     QStringLiteral("Der Dateiname \"") + FName(file) +
                         QStringLiteral("\" enthaelt Sonderzeichen. Das fuehrt zu Problemen beim "
                                        "Kompilieren und in der Suche!"),
                     {}, {}, {}, project);
    }
}

// ---- Map (6, 7, 8) ----

QString TFormLinkErrors::ElementsOfId(int32_t AId, const QString& ANone,
                                      const QString& AHeader) const {
    TStringList lines;
    if (FHelpContextIDs) FHelpContextIDs->FindCtrlsOfId(AId, lines);
    if (lines.Count() == 0) return ANone;
    QString html = AHeader + QStringLiteral("<ul>");
    for (int i = 0; i < lines.Count(); ++i) {
        const THelpID id(lines[i]);
        html += QStringLiteral("<li>") +
                (id.CtrlName.isEmpty() ? QStringLiteral("<i>Kein Dialogelement</i>")
                                       : id.Key().toHtmlEscaped()) +
                QStringLiteral("</li>");
    }
    return html + QStringLiteral("</ul>");
}

bool TFormLinkErrors::CheckMap() {
    const THelpProject& hp = *FHelpProject;
    const QStringList project{ProjectFile()};
    struct TCounted {
        QString Text;
        int32_t Count = 1;
        QStringList Others;
    };
    QList<TCounted> entries;  // 6
    QList<TCounted> aliases;  // 8: text alias, others the ids
    QList<TCounted> ids;      // 7: text id, others the aliases
    auto find = [](QList<TCounted>& AList, const QString& AText) -> TCounted* {
        for (TCounted& c : AList)
            if (c.Text.compare(AText, Qt::CaseInsensitive) == 0) return &c;
        return nullptr;
    };
    for (int i = 0; i < hp.Map().Count(); ++i) {
        const QString alias = hp.MapIdent(i).trimmed();
        const QString id = QString::number(hp.MapId(i));
        const QString entry = alias + u'=' + id;
        if (TCounted* e = find(entries, entry)) {
            ++e->Count;
            continue;
        }
        entries << TCounted{entry, 1, {}};
        if (TCounted* a = find(aliases, alias)) {
            ++a->Count;
            a->Others << id;
        } else {
            aliases << TCounted{alias, 1, {id}};
        }
        if (TCounted* d = find(ids, id)) {
            ++d->Count;
            d->Others << alias;
        } else {
            ids << TCounted{id, 1, {alias}};
        }
    }
    THelpProject* p = FHelpProject;
    bool ok = true;
    for (const TCounted& e : entries) {
        if (e.Count < 2) continue;
        ok = false;
        AddError(6, lekError,
                 QStringLiteral("Mehrfacher Eintrag \"") + e.Text + QStringLiteral("\" in der MAP"),
                 QStringLiteral("Der Eintrag \"") + e.Text.toHtmlEscaped() +
                     QStringLiteral("\" kommt in der MAP-Section ") + Count(e.Count) +
                     QStringLiteral(" vor."),
                 {QStringLiteral("Ueberfluessige loeschen")},
                 {[p](const QString& C, const TStringList& D) { return p->LEDeleteDoubMapEntry(C, D); }},
                 {e.Text}, project);
    }
    for (const TCounted& d : ids) {
        if (d.Count < 2) continue;
        ok = false;
        AddError(7, lekError,
                 QStringLiteral("Mehrfache Context-ID ") + d.Text + QStringLiteral(" in der MAP"),
                 QStringLiteral("Die Context-ID ") + d.Text +
                     QStringLiteral(" kommt in der MAP-Section ") + Count(d.Count) +
                     QStringLiteral(" vor.<br><br>Folgende Aliase werden zugewiesen: ") +
                     d.Others.join(QStringLiteral(", ")).toHtmlEscaped(),
                 {QStringLiteral("Ueberfluessige loeschen")},
                 {[p](const QString& C, const TStringList& D) { return p->LEDeleteMapDoubIds(C, D); }},
                 {d.Text}, project);
    }
    for (const TCounted& a : aliases) {
        if (a.Count < 2) continue;
        ok = false;
        QString list;
        if (a.Others.isEmpty()) {
            list = QStringLiteral("<br><br>Keine Context-IDs gefunden!");
        } else {
            list = QStringLiteral("<br><br>Folgende Context-IDs werden zugewiesen: <ul>");
            for (const QString& id : a.Others)
                list += QStringLiteral("<li>") + id +
                        ElementsOfId(id.toInt(),
                                     QStringLiteral("<br>Die Context-ID wird von ") +
                                         Imp(QStringLiteral("keinem")) +
                                         QStringLiteral(" Dialogelement verwendet."),
                                     QStringLiteral("<br>Folgende Dialogelemente verwenden diese "
                                                    "Context-ID:")) +
                        QStringLiteral("</li>");
            list += QStringLiteral("</ul>");
        }
        AddError(8, lekError,
                 QStringLiteral("Mehrfacher Alias \"") + a.Text + QStringLiteral("\" in der MAP"),
                 QStringLiteral("Der Alias \"") + a.Text.toHtmlEscaped() +
                     QStringLiteral("\" kommt in der MAP-Section ") + Count(a.Count) +
                     QStringLiteral(" vor.") + list,
                 {QStringLiteral("Ueberfluessige loeschen")},
                 {[p](const QString& C, const TStringList& D) {
                     return p->LEDeleteMapDoubAliases(C, D);
                 }},
                 {a.Text}, project);
    }
    return ok;
}

// ---- Aliases (3, 4, 5, 9) ----

bool TFormLinkErrors::CheckAliases() {
    const TStringList& alias = FHelpProject->Alias();
    const QStringList project{ProjectFile()};
    QList<std::pair<QString, int32_t>> names;
    QList<std::pair<QString, int32_t>> files;
    auto bump = [](QList<std::pair<QString, int32_t>>& AList, const QString& AText) {
        for (auto& [text, count] : AList)
            if (text.compare(AText, Qt::CaseInsensitive) == 0) {
                ++count;
                return true;
            }
        AList.append({AText, 1});
        return false;
    };
    for (int i = 0; i < alias.Count(); ++i) {
        if (bump(names, alias.Names(i).trimmed())) continue;
        bump(files, FHelpProject->GetAliasFile(i).trimmed());
    }
    THelpProject* p = FHelpProject;
    bool ok = true;
    for (const auto& [name, count] : names) {
        if (count < 2) continue;
        ok = false;
        AddError(3, lekError, QStringLiteral("Mehrfacher Alias \"") + name + u'"',
                 QStringLiteral("Der Eintrag ") + name.toHtmlEscaped() +
                     QStringLiteral("\" kommt in der Alias-Section ") + Count(count) +
                     QStringLiteral(" vor."),
                 {QStringLiteral("Ueberzaehlige loeschen")},
                 {[p](const QString& C, const TStringList& D) {
                     return p->LEReduceAliasToOneEntry(C, D);
                 }},
                 {name}, project);
    }
    for (const auto& [file, count] : files) {
        if (count < 2) continue;
        ok = false;
        AddError(4, lekError, QStringLiteral("Mehrfacher Dateiname \"") + file + u'"',
                 QStringLiteral("Der Dateiname \"") + FName(file) +
                     QStringLiteral("\" ist in der Alias-Section ") +
                     Warn(QString::number(count) + QStringLiteral(" mal unterschiedlichen")) +
                     QStringLiteral(" Aliasen zugewiesen."),
                 {QStringLiteral("Ueberzaehlige loeschen")},
                 {[p](const QString& C, const TStringList& D) {
                     return p->LEReduceFNAliasToOneEntry(C, D);
                 }},
                 {file}, project);
    }
    return ok;
}

int32_t TFormLinkErrors::MapIdOfAlias(const QString& AAlias) const {
    const THelpProject& hp = *FHelpProject;
    for (int i = 0; i < hp.Map().Count(); ++i)
        if (hp.MapIdent(i).trimmed().compare(AAlias, Qt::CaseInsensitive) == 0) return hp.MapId(i);
    return -1;
}

QString TFormLinkErrors::MapSentenceOfAlias(const QString& AAlias) const {
    const int32_t id = MapIdOfAlias(AAlias);
    if (id < 0) return QStringLiteral("<br><br>Der Alias taucht in der MAP-Section nicht auf.");
    return QStringLiteral("<br><br>Der Alias wird in der MAP-Section verwendet!") +
           ElementsOfId(id,
                        QStringLiteral("<br><br>Der Alias wird von ") +
                            Imp(QStringLiteral("keinem")) +
                            QStringLiteral(" Dialogelement verwendet."),
                        QStringLiteral("<br><br>Folgende Dialogelemente verwenden den Alias:"));
}

void TFormLinkErrors::CheckAliasFiles() {
    const TStringList& alias = FHelpProject->Alias();
    const TStringList& files = FHelpProject->Files();
    const QStringList project{ProjectFile()};
    THelpProject* p = FHelpProject;
    for (int i = 0; i < alias.Count(); ++i) {
        const QString name = alias.Names(i).trimmed();
        const QString file = FHelpProject->GetAliasFile(i).trimmed();
        bool listed = false;
        for (int f = 0; f < files.Count() && !listed; ++f)
            listed = files[f].compare(file, Qt::CaseInsensitive) == 0;
        if (listed) continue;
        AddError(5, lekError,
                 QStringLiteral("Alias \"") + name + QStringLiteral("\" ohne FILES-Eintrag"),
                 QStringLiteral("Der Alias \"") + name.toHtmlEscaped() +
                     QStringLiteral("\" verweist auf die Datei \"") + FName(file) +
                     QStringLiteral("\", die in der FILES-Section ") +
                     QStringLiteral("fehlt. Sie wird daher beim kompilieren nicht in das Projekt "
                                    "gelinkt. ") +
                     QStringLiteral("In der ALIAS-Section wird jedoch auf sie verwiesen!<br><br>") +
                     SentenceOfFile(file) + MapSentenceOfAlias(name),
                 {QStringLiteral("Eintrag loeschen"), QStringLiteral("Datei hinzufuegen")},
                 {[p](const QString& C, const TStringList& D) { return p->LEDeleteAliasEntry(C, D); },
                  [p](const QString& C, const TStringList& D) { return p->LEAddFileEntry(C, D); }},
                 {name, file}, project);
    }
}

void TFormLinkErrors::CheckMapAliases() {
    const THelpProject& hp = *FHelpProject;
    const QStringList project{ProjectFile()};
    THelpProject* p = FHelpProject;
    for (int i = 0; i < hp.Map().Count(); ++i) {
        const QString alias = hp.MapIdent(i).trimmed();
        if (hp.AliasIndexOf(alias) >= 0) continue;
        const QString id = QString::number(hp.MapId(i));
        AddError(9, lekError,
                 QStringLiteral("Map-Eintrag \"") + alias + QStringLiteral("\" ohne ALIAS-Eintrag"),
                 QStringLiteral("Der Alias \"") + alias.toHtmlEscaped() +
                     QStringLiteral("\" wird in der MAP-Section verwendet, taucht aber in der "
                                    "ALIAS-Section nicht auf.") +
                     QStringLiteral(" Er ist der Context-ID ") + id + QStringLiteral(" zugewiesen.") +
                     ElementsOfId(hp.MapId(i),
                                  QStringLiteral("<br><br>Der Alias wird von ") +
                                      Imp(QStringLiteral("keinem")) +
                                      QStringLiteral(" Dialogelement verwendet."),
                                  QStringLiteral("<br><br>Folgende Dialogelemente verwenden den "
                                                 "Alias:")),
                 {QStringLiteral("Eintrag loeschen")},
                 {[p](const QString& C, const TStringList& D) { return p->LEDeleteMapEntry(C, D); }},
                 {alias + u'=' + id}, project);
    }
}

// ---- Context file (10, 11) ----

bool TFormLinkErrors::CheckDialogElements() {
    if (!FHelpContextIDs) return true;
    THelpContextIDs* ids = FHelpContextIDs;
    QStringList elements;
    QHash<QString, QList<int32_t>> idsOf;
    QHash<QString, QString> textOf;
    for (int32_t i = 0; i < ids->Count(); ++i) {
        const THelpID* e = ids->Items(i);
        const QString element = e->LineStringNoID();
        if (!idsOf.contains(element)) {
            elements << element;
            // The element as the author knows it: window and control, the
            // switch state and the switch it depends on where there are.
            QString text = e->Key();
            if (e->SwitchIndex >= 0) text += QStringLiteral(" (") + QString::number(e->SwitchIndex) + u')';
            if (!e->DepSwitch.isEmpty())
                text += QStringLiteral(" [") + e->DepSwitch + u' ' +
                        QString::number(e->DepSwitchIndex) + u']';
            textOf.insert(element, text);
        }
        idsOf[element] << e->ID;
    }
    bool ok = true;
    for (const QString& element : elements) {
        const QList<int32_t>& list = idsOf[element];
        if (list.size() < 2) continue;
        ok = false;
        QString html = QStringLiteral("Das Dialogelement \"") + textOf[element].toHtmlEscaped() +
                       QStringLiteral("\" wird mehrfach mit folgenden Context-IDs verwendet:<ul>");
        QList<int32_t> distinct;
        for (int32_t id : list)
            if (!distinct.contains(id)) distinct << id;
        for (int32_t id : distinct)
            html += QStringLiteral("<li>Die Context-ID ") + QString::number(id) +
                    QStringLiteral(" kommt ") + Count(static_cast<int32_t>(list.count(id))) +
                    QStringLiteral(" vor. Sie wird in der MAP-Section ") +
                    Imp(FHelpProject->MapIndexOf(id) >= 0 ? QStringLiteral("verwendet")
                                                          : QStringLiteral("nicht verwendet")) +
                    QStringLiteral(".</li>");
        html += QStringLiteral("</ul>");
        AddError(10, lekError, QStringLiteral("Mehrfaches Dialogelement ") + textOf[element], html,
                 {QStringLiteral("Ueberfluessige loeschen")},
                 {[ids](const QString& C, const TStringList& D) { return ids->LEDeleteDoubCtrls(C, D); }},
                 {element}, {CcxFile()});
    }
    return ok;
}

void TFormLinkErrors::CheckContextIds() {
    if (!FHelpContextIDs) return;
    THelpContextIDs* ids = FHelpContextIDs;
    QList<int32_t> done;
    for (int32_t i = 0; i < ids->Count(); ++i) {
        const int32_t id = ids->Items(i)->ID;
        if (id == 0 || done.contains(id) || FHelpProject->MapIndexOf(id) >= 0) continue;
        done << id;
        AddError(11, lekError,
                 QStringLiteral("ID ") + QString::number(id) + QStringLiteral(" nicht in MAP-Section"),
                 QStringLiteral("Die Context-ID ") + QString::number(id) +
                     QStringLiteral(" wird in der ccx verwendet, es gibt aber keine Zuordnung in "
                                    "der hhp.<br>") +
                     ElementsOfId(id, QStringLiteral("Die ID wird nicht verwendet."),
                                  QStringLiteral("Folgende Dialogelemente verwenden die ID:")),
                 {QStringLiteral("Eintrag loeschen")},
                 {[ids](const QString& C, const TStringList& D) { return ids->LEDeleteID(C, D); }},
                 {QString::number(id)}, {CcxFile(), ProjectFile()});
    }
}

// ---- Options (24) ----

void TFormLinkErrors::CheckOptions() {
    const THelpProject& hp = *FHelpProject;
    const QStringList project{ProjectFile()};
    QString name = hp.GetModuleName();
    if (name.isEmpty()) name = FModuleName;
    if (hp.Title() != name)
        AddError(24, lekHint, QStringLiteral("Titel der chm-Datei falsch?"),
                 QStringLiteral("Titel der chm (") + hp.Title().toHtmlEscaped() +
                     QStringLiteral(") unterscheidet sich von der Modulbezeichnung (") +
                     name.toHtmlEscaped() + QStringLiteral(")."),
                 {}, {}, {}, project);
    const QString folder = StrFunc::MakeFilePath(QFileInfo(ProjectFile()).absolutePath());
    if (!QFileInfo::exists(folder + OnDisk(hp.DefaultTopic())) || hp.DefaultTopic().isEmpty())
        AddError(24, lekHint, QStringLiteral("Default Topic nicht gefunden"),
                 QStringLiteral("Konnte die Datei des Default Topic nicht finden."), {}, {}, {},
                 project);
    if (hp.Windows().IndexOfName(hp.DefaultWindow()) < 0)
        AddError(24, lekHint, QStringLiteral("Default Window nicht gefunden"),
                 QStringLiteral("Konnte den Eintrag des Default window nicht finden."), {}, {}, {},
                 project);
    auto checkFile = [&](const QString& AEntry, bool AIsIndex) {
        const QString expected =
            AIsIndex ? hp.HHKFileName(false) : hp.HHCFileName(false);
        const QString path = AIsIndex ? hp.HHKFileName(true) : hp.HHCFileName(true);
        const QString kind = AIsIndex ? QStringLiteral("HHK") : QStringLiteral("HHC");
        if (AEntry.compare(expected, Qt::CaseInsensitive) != 0)
            AddError(24, lekError, kind + QStringLiteral("-Eintrag falsch"),
                     QStringLiteral("Der Eintrag fuer die ") + kind + QStringLiteral("-Datei (") +
                         AEntry.toHtmlEscaped() +
                         QStringLiteral(") ist in den Options falsch hinterlegt (") +
                         expected.toHtmlEscaped() + QStringLiteral(")."),
                     {}, {}, {}, project);
        if (!QFileInfo::exists(OnDisk(path)))
            AddError(24, lekError, kind + QStringLiteral("-Datei nicht gefunden!"),
                     QStringLiteral("Die ") + kind +
                         QStringLiteral("-Datei konnte nicht gefunden werden (") +
                         path.toHtmlEscaped() + QStringLiteral(")."),
                     {}, {}, {}, project);
    };
    checkFile(hp.ContentsFile(), false);
    checkFile(hp.IndexFile(), true);
}

// ---- Topic files (15 to 23, 25) ----

void TFormLinkErrors::CheckTopicFile(const QString& AFile, const QString& APath,
                                     int32_t ALanguage) {
    const THlpInfos& infos = HlpInfoClass();
    const QString language = LanguageOfID(ALanguage);
    const QString text = PageText(APath);
    THelpProject* p = FHelpProject;

    QString body = BodyOf(text);
    body = StrFunc::DelHTMLTagContent(body, QStringLiteral("p"), QStringLiteral("banner"));
    body = StrFunc::SetHTMLTagContent(body, QString(), QStringLiteral("h1"));
    if (Stripped(body).isEmpty())
        AddError(15, lekHint,
                 QStringLiteral("Leere Datei \"") + AFile + QStringLiteral("\" (") + language + u')',
                 QStringLiteral("Die Datei ") + FormatFileName(APath) +
                     QStringLiteral(" scheint auf ") + language +
                     QStringLiteral(" ausser der Ueberschrift ") + Imp(QStringLiteral("leer")) +
                     QStringLiteral(" zu sein. "),
                 {QStringLiteral("Datei loeschen")},
                 {[p](const QString& C, const TStringList& D) { return p->LEDeleteFile(C, D); }},
                 {AFile, BoolData(ALanguage == 0), BoolData(ALanguage == 1)}, {});

    const QString title = StrFunc::HTMLTagContent(text, QStringLiteral("title")).trimmed();
    if (HasSpecialChars(title))
        AddError(25, lekWarning,
                 QStringLiteral("Html-Titel enthaelt Sonderzeichen (") + AFile +
                     QStringLiteral(", ") + language + u')',
                 QStringLiteral("Der Html-Titel der Datei ") + FormatFileName(APath) +
                     QStringLiteral(" enthaelt Sonderzeichen. Das fuehrt zu fehlerhaften ") +
                     QStringLiteral("Anzeigen im Suchergebnis der chm.<div class=\"htmlCode\">") +
                     title.toHtmlEscaped() + QStringLiteral("</div>") +
                     QStringLiteral("erwartet: <div class=\"htmlCode\">") +
                     infos.HeadlineToTitle(title).toHtmlEscaped() + QStringLiteral("</div>"),
                 {QStringLiteral("Html-Titel anpassen")},
                 {[p](const QString& C, const TStringList& D) { return p->LENormalizeTitle(C, D); }},
                 {APath}, {});

    const QString heading = infos.HTMLBanner(APath, false).trimmed();
    const QString expected = infos.HeadlineToTitle(heading);
    if (title.compare(expected, Qt::CaseInsensitive) != 0)
        AddError(23, lekHint,
                 QStringLiteral("Html-Titel entspricht nicht der Ueberschrift (") + AFile +
                     QStringLiteral(", ") + language + u')',
                 QStringLiteral("In der Datei ") + FormatFileName(APath) +
                     QStringLiteral(" unterscheidet sich der Html-Titel <div class=\"htmlCode\">") +
                     title.toHtmlEscaped() + QStringLiteral("</div>") +
                     QStringLiteral("von der Ueberschrift <div class=\"htmlCode\">") +
                     heading.toHtmlEscaped() + QStringLiteral("</div>") +
                     QStringLiteral("erwartet: <div class=\"htmlCode\">") +
                     expected.toHtmlEscaped() + QStringLiteral("</div>"),
                 {QStringLiteral("Html-Titel anpassen")},
                 {[p](const QString& C, const TStringList& D) { return p->LEApplyTitle(C, D); }},
                 {APath}, {});
}

void TFormLinkErrors::CheckTopicFiles() {
    const THlpInfos& infos = HlpInfoClass();
    const QStringList project{ProjectFile()};
    THelpProject* p = FHelpProject;
    const QStringList files = FHelpProject->Files().ToQStringList();
    for (const QString& file : files) {
        if (TFormCustomProgress* progress = fCustomProgress::FormProgress.data())
            progress->SetCaption(QStringLiteral("Dateien werden untersucht (") + file + u')');
        QCoreApplication::processEvents();

        const QString name = QFileInfo(OnDisk(file)).fileName();
        const qsizetype point = name.indexOf(u'.');
        const QString ext = point < 0 ? QString() : QString(name.mid(point)).remove(u'.');
        if (!FAllowedExtensions.isEmpty() &&
            !FAllowedExtensions.contains(ext, Qt::CaseInsensitive))
            AddError(20, lekHint,
                     QStringLiteral("Datei hat eine ungewoehnliche Dateiendung (") + file +
                         QStringLiteral("). "),
                     QStringLiteral("Die Datei \"") + FName(file) +
                         QStringLiteral("\" wird in das Projekt eingebunden, hat aber hat eine "
                                        "ungewoehnliche Dateiendung (") +
                         ext.toHtmlEscaped() + u')',
                     {QStringLiteral("Eintrag loeschen")},
                     {[p](const QString& C, const TStringList& D) {
                         return p->LEDeleteFileEntry(C, D);
                     }},
                     {file}, project);
        if (!ext.contains(QStringLiteral("htm"), Qt::CaseInsensitive)) continue;

        const QString de = infos.HlpSourceDir(0) + OnDisk(file);
        const QString en = infos.HlpSourceDir(1) + OnDisk(file);
        const bool hasDe = QFileInfo(de).isFile();
        const bool hasEn = QFileInfo(en).isFile();
        if (hasDe) CheckTopicFile(file, de, 0);
        if (hasEn) CheckTopicFile(file, en, 1);
        if (hasDe && hasEn) {
            if (QFileInfo(de).lastModified() > QFileInfo(en).lastModified())
                AddError(16, lekHint, QStringLiteral("Uebersetzung veraltet (") + file + u')',
                         QStringLiteral("Die deutsche Datei (") + FormatFileName(de) +
                             QStringLiteral(") ist ") + Imp(QStringLiteral("juenger")) +
                             QStringLiteral(" als die englische (") + FormatFileName(en) +
                             QStringLiteral("). Daher scheint die Uebersetzung nicht aktuell zu "
                                            "sein."),
                         {}, {}, {}, {});
            const QString bodyDe = BodyOf(PageText(de));
            const QString bodyEn = BodyOf(PageText(en));
            if (bodyDe == bodyEn)
                AddError(17, lekWarning, QStringLiteral("Datei nicht uebersetzt (") + file + u')',
                         QStringLiteral("Die deutsche (") + FormatFileName(de) +
                             QStringLiteral(") und die englische (") + FormatFileName(en) +
                             QStringLiteral(") Datei sind ") + Imp(QStringLiteral("identisch")) +
                             QStringLiteral("! Daher scheint sie nicht uebersetzt zu sein."),
                         {}, {}, {}, {});
            else if (Stripped(bodyDe) == Stripped(bodyEn))
                AddError(18, lekWarning,
                         QStringLiteral("Datei nicht wahrscheinlich uebersetzt (") + file + u')',
                         QStringLiteral("Die deutsche (") + FormatFileName(de) +
                             QStringLiteral(") und englische (") + FormatFileName(en) +
                             QStringLiteral(") Datei sind ") + Imp(QStringLiteral("sehr aehnlich")) +
                             QStringLiteral("! Daher scheint sie nicht uebersetzt zu sein."),
                         {}, {}, {}, {});
        }

        // Used: an alias, mapped, and its id on a dialog element.
        const bool hasAlias = FHelpProject->AliasIndexOfFile(file) >= 0;
        int32_t id = -1;
        if (hasAlias)
            id = MapIdOfAlias(FHelpProject->Alias().Names(FHelpProject->AliasIndexOfFile(file)).trimmed());
        const bool mapped = id >= 0;
        const bool onElement = mapped && FHelpContextIDs && FHelpContextIDs->IdIsUsed(id);
        if (!hasAlias || !mapped || !onElement) {
            bool inToc = false;
            try {
                inToc = FHelpProject->FileIsInTOC(file);
            } catch (const std::exception&) {
                // Without a table of contents nothing is in it.
            }
            QString items;
            if (!hasAlias) items += QStringLiteral("<li>Fuer die Datei ist kein Alias eingetragen.</li>");
            if (!mapped)
                items += QStringLiteral("<li>Fuer die Datei gibt es keinen Eintrag in der "
                                        "MAP-Section.</li>");
            if (!onElement)
                items += QStringLiteral("<li>Die Datei ist ") + Imp(QStringLiteral("keinem")) +
                         QStringLiteral(" Dialogelement zugewiesen.</li>");
            items += QStringLiteral("<li>Die Datei wird im Baum ") +
                     (inToc ? Imp(QStringLiteral("verwendet"))
                            : Imp(QStringLiteral("nicht")) + QStringLiteral(" verwendet")) +
                     QStringLiteral(".</li></ul>");
            AddError(19, lekHint, QStringLiteral("Datei wird evt. nicht verwendet (") + file + u')',
                     QStringLiteral("Die Datei \"") + FName(file) +
                         QStringLiteral("\" wird in das Projekt eingebunden, aber nicht "
                                        "konsequent verwendet:<ul>") +
                         items,
                     {QStringLiteral("Eintrag loeschen")},
                     {[p](const QString& C, const TStringList& D) {
                         return p->LEDeleteFileEntry(C, D);
                     }},
                     {file}, project);
        }
        FDoubleFiles->AddFile(de, true);
        FDoubleFiles->AddFile(en, false);
    }

    for (const TDoubleHash* hash = FDoubleFiles->FirstDoubleHash(); hash;
         hash = FDoubleFiles->NextDoubleHash()) {
        QStringList names;
        QString items;
        for (int32_t i = 0; i < hash->Count(); ++i) {
            names << hash->GetFiles(i)->FileName();
            items += QStringLiteral("<li>") + FormatFileName(hash->GetFiles(i)->FileName()) +
                     QStringLiteral("</li>");
        }
        const QString language =
            hash->GetFiles(0)->IsGerman() ? QStringLiteral("deutsch ") : QStringLiteral("englisch ");
        if (hash->IsExactMatch())
            AddError(21, lekWarning,
                     QStringLiteral("Identische Dateien gefunden (") + hash->HashValue() + u')',
                     QStringLiteral("Folgende Dateien sind auf ") + language +
                         Imp(QStringLiteral("identlisch")) + QStringLiteral(":<br><br><ul>") +
                         items + QStringLiteral("</ul>"),
                     {}, {}, {}, names);
        else
            AddError(22, lekHint,
                     QStringLiteral("Inhaltlich identische Dateien gefunden (") +
                         hash->HashValue() + u')',
                     QStringLiteral("Folgende Dateien sind auf ") + language +
                         QStringLiteral("inhaltlich ") + Imp(QStringLiteral("identlisch")) +
                         QStringLiteral(":<br><br><ul>") + items + QStringLiteral("</ul>"),
                     {}, {}, {}, names);
    }
}
