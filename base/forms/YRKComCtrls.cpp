#include "base/forms/YRKComCtrls.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/UCommandLineParam.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/rtl/WinLCID.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncFiles.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringDecoder>
#include <QThread>
#include <QVBoxLayout>

#include <vector>

namespace YRKComCtrls {

QString cFluvonMLD = QStringLiteral("fluvon.mld");

constinit const std::array<TResourceString, mtCustom + 1> cMsgCaptions{{
    {u"SMsgDlgWarning", u"Warnung"},
    {u"SMsgDlgError", u"Fehler"},
    {u"SMsgDlgInformation", u"Information"},
    {u"SMsgDlgConfirm", u"Bestaetigung"},
    {u"SMsgDlgCustom", u""},
}};

namespace {

constinit const std::array<TResourceString, cMsgDlgBtnCount> cButtonCaptions{{
    {u"SMsgDlgYes", u"&Ja"},
    {u"SMsgDlgNo", u"&Nein"},
    {u"SMsgDlgOK", u"OK"},
    {u"SMsgDlgCancel", u"Abbrechen"},
    {u"SMsgDlgAbort", u"&Abbruch"},
    {u"SMsgDlgRetry", u"&Wiederholen"},
    {u"SMsgDlgIgnore", u"&Ignorieren"},
    {u"SMsgDlgAll", u"&Alle"},
    {u"SMsgDlgNoToAll", u"Alle n&ein"},
    {u"SMsgDlgYesToAll", u"Alle j&a"},
    {u"SMsgDlgHelp", u"&Hilfe"},
    {u"SMsgDlgClose", u"&Schliessen"},
}};

constexpr std::array<TModalResult, cMsgDlgBtnCount> cButtonResults{
    mrYes,    mrNo,  mrOk,      mrCancel,   mrAbort, mrRetry,
    mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrHelp,  mrClose};

tYRKDictionary* gDictionary = nullptr;

TMessageDlgHook& MessageDlgHook() {
    static TMessageDlgHook hook;
    return hook;
}

TMessageDlgMode gMessageDlgMode = mdmAuto;

// The translation hook of the process: the process's dictionary while it exists.
QString DictionaryTranslate(const QString& Text) {
    return gDictionary ? gDictionary->Translate(Text) : Text;
}

// ---- Dictionary file ----

const QString cSignature = QStringLiteral("FLUVON-MLD");
constexpr int cFormatVersion = 1;

[[noreturn]] void RaiseFormat(const QString& FileName, int Line, const QString& Reason) {
    throw EReadError(QStringLiteral("Invalid dictionary file \"%1\", line %2: %3")
                         .arg(FileName)
                         .arg(Line)
                         .arg(Reason));
}

// A field with its escapes resolved; false for an unknown escape.
bool Unescape(const QString& Field, QString& Result) {
    Result.clear();
    Result.reserve(Field.size());
    for (qsizetype i = 0; i < Field.size(); ++i) {
        const QChar c = Field.at(i);
        if (c != u'\\') {
            Result += c;
            continue;
        }
        if (++i >= Field.size()) return false;
        switch (Field.at(i).unicode()) {
        case u'\\':
            Result += u'\\';
            break;
        case u't':
            Result += u'\t';
            break;
        case u'n':
            Result += u'\n';
            break;
        case u'r':
            Result += u'\r';
            break;
        default:
            return false;
        }
    }
    return true;
}

// Language codes end up in file names, so they stay plain.
bool IsValidLanguageCode(const QString& Code) {
    if (Code.isEmpty() || Code.size() > 16) return false;
    for (QChar c : Code)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'_') return false;
    return true;
}

bool DictionaryFileExists(const QString& FileName) {
    return !FileName.isEmpty() && !FileName.contains(u'*') && StrFunc::FileExistsWildcard(FileName);
}

} // namespace
} // namespace YRKComCtrls

using namespace YRKComCtrls;

// ---- tYRKDictionary ----

tYRKDictionary::tYRKDictionary(QObject* Owner) : QObject(Owner) {}

tYRKDictionary::~tYRKDictionary() {
    if (gDictionary == this) gDictionary = nullptr;
}

void tYRKDictionary::Open() {
    Close();
    const QString name = StrFunc::ResolvedFileName(fFileName);
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(fFileName, file.errorString()));
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EReadError(
            QStringLiteral("Cannot read file \"%1\". %2").arg(fFileName, file.errorString()));
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(data);
    if (decoder.hasError()) RaiseFormat(fFileName, 0, QStringLiteral("not UTF-8"));

    QList<TLanguage> languages;
    QHash<QString, QStringList> texts;
    const QStringList lines = text.split(u'\n');
    bool header = false;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines.at(n);
        if (line.endsWith(u'\r')) line.chop(1);
        const int lineNo = int(n + 1);
        if (!header) {
            const QStringList f = line.split(u'\t');
            bool ok = false;
            const int version = f.size() == 2 ? f.at(1).toInt(&ok) : 0;
            if (f.size() != 2 || f.at(0) != cSignature || !ok || version < 1)
                RaiseFormat(fFileName, lineNo, QStringLiteral("no dictionary signature"));
            if (version > cFormatVersion)
                RaiseFormat(fFileName, lineNo,
                            QStringLiteral("version %1 not supported").arg(version));
            header = true;
            continue;
        }
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        QStringList fields = line.split(u'\t');
        for (QString& f : fields) {
            QString plain;
            if (!Unescape(f, plain))
                RaiseFormat(fFileName, lineNo, QStringLiteral("invalid escape"));
            f = plain;
        }
        const QString kind = fields.takeFirst();
        if (kind == u"LANG") {
            if (!texts.isEmpty())
                RaiseFormat(fFileName, lineNo, QStringLiteral("language after the first text"));
            if (fields.isEmpty() || fields.size() > 3 || !IsValidLanguageCode(fields.at(0)))
                RaiseFormat(fFileName, lineNo, QStringLiteral("invalid language"));
            for (const TLanguage& l : languages)
                if (l.Code.compare(fields.at(0), Qt::CaseInsensitive) == 0)
                    RaiseFormat(fFileName, lineNo, QStringLiteral("duplicate language"));
            languages.append({fields.at(0), fields.value(1), fields.value(2)});
        } else if (kind == u"TEXT") {
            if (fields.isEmpty() || fields.at(0).isEmpty())
                RaiseFormat(fFileName, lineNo, QStringLiteral("text without German source"));
            if (fields.size() - 1 > languages.size())
                RaiseFormat(fFileName, lineNo, QStringLiteral("more translations than languages"));
            const QString source = fields.takeFirst();
            while (fields.size() < languages.size())
                fields.append(QString());
            texts.insert(source, fields);
        } else {
            RaiseFormat(fFileName, lineNo, QStringLiteral("unknown record \"%1\"").arg(kind));
        }
    }
    if (!header) RaiseFormat(fFileName, 1, QStringLiteral("no dictionary signature"));

    fLanguages = std::move(languages);
    fTexts = std::move(texts);
    fActive = true;
    fLanguage = fLanguages.isEmpty() ? cNoLanguage : 0;
    if (gDictionary == this) Rtl::SetTranslator(&DictionaryTranslate);
}

void tYRKDictionary::Close() {
    fActive = false;
    fLanguages.clear();
    fTexts.clear();
    fLanguage = cNoLanguage;
}

QString tYRKDictionary::LanguageCode(int32_t Index) const {
    return Index >= 0 && Index < LanguageCount() ? fLanguages.at(Index).Code : QString();
}

QString tYRKDictionary::LanguageName(int32_t Index) const {
    return Index >= 0 && Index < LanguageCount() ? fLanguages.at(Index).Name : QString();
}

QString tYRKDictionary::LanguageNativeName(int32_t Index) const {
    return Index >= 0 && Index < LanguageCount() ? fLanguages.at(Index).NativeName : QString();
}

int32_t tYRKDictionary::IndexOfLanguage(const QString& Code) const {
    for (int32_t i = 0; i < LanguageCount(); ++i)
        if (fLanguages.at(i).Code.compare(Code, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void tYRKDictionary::SetLanguage(int32_t Index) {
    if (Index != cNoLanguage && (Index < 0 || Index >= LanguageCount()))
        throw EListError(QStringLiteral("Language index out of bounds (%1)").arg(Index));
    if (Index == fLanguage) return;
    fLanguage = Index;
    if (OnLanguageChanged) OnLanguageChanged();
}

QString tYRKDictionary::LanguageISOLanguage(int32_t Index) const {
    return LanguageCode(Index).section(u'-', 0, 0).section(u'_', 0, 0);
}

QString tYRKDictionary::LanguageISOLocale(int32_t Index) const {
    const QString code = LanguageCode(Index);
    if (WinLCID::NameToLCID(code) != 0) return code;
    return WinLCID::LCIDToName(LanguageDefaultLocale(Index));
}

uint32_t tYRKDictionary::LanguagePrimary(int32_t Index) const {
    const uint32_t lcid = WinLCID::NameToLCID(LanguageCode(Index));
    return lcid ? WinLCID::PrimaryLangID(lcid)
                : WinLCID::PrimaryOfLanguageCode(LanguageISOLanguage(Index));
}

uint32_t tYRKDictionary::LanguageDefaultLocale(int32_t Index) const {
    return WinLCID::DefaultLocaleOf(LanguagePrimary(Index));
}

void tYRKDictionary::SetLocale(uint32_t LCID) {
    if (WinLCID::LCIDToName(LCID).isEmpty())
        throw EListError(QStringLiteral("Unknown locale identifier (%1)").arg(LCID));
    fLocale = LCID;
}

bool tYRKDictionary::FindTranslation(const QString& Text, QString& Translation) const {
    if (fLanguage < 0 || fLanguage >= LanguageCount()) return false;
    const auto it = fTexts.constFind(Text);
    if (it == fTexts.constEnd()) return false;
    const QString& t = it->at(fLanguage);
    if (t.isEmpty()) return false;
    Translation = t;
    return true;
}

QString tYRKDictionary::Translate(const QString& Text) const {
    QString t;
    return FindTranslation(Text, t) ? t : Text;
}

bool tYRKDictionary::LoadLanguangeFiles(int32_t /*Dummy*/) {
    try {
        // An empty default folder names no file (not one in the current folder).
        const QString dbPath = uRegisterOptions::RegReadStr(
            QString::fromUtf16(BasicDecl::CRegistryKeyNames[rkMainOptions]),
            QString::fromUtf16(BasicDecl::CRegistryFieldNames[ofDefaultDB]), QString());
        QString candidate =
            dbPath.isEmpty() ? QString() : StrFunc::MakeFilePath(dbPath) + cFluvonMLD;
        if (!DictionaryFileExists(candidate)) {
            candidate = fFileName;
            if (!DictionaryFileExists(candidate))
                candidate = TCommandLineParameter::GetModulePath() + cFluvonMLD;
        }
        const bool found = DictionaryFileExists(candidate);
        if (fFileName != candidate) {
            Close();
            if (found) {
                fFileName = candidate;
                try {
                    Open();
                    CheckYRKDictionarysDefaultLanguage();
                } catch (const Exception&) {
                    SetLanguage(cNoLanguage);
                }
            }
        }
        return found;
    } catch (const Exception& E) {
        YRKMessageDlg(
            Rtl::Translate(QStringLiteral(
                "Auf Grund des folgenden Fehlers wird die Sprachumschaltung deaktiviert:")) +
                u'\r' + Rtl::Translate(E.Message()),
            mtError, {mbOK}, 0);
        Close();
        return false;
    }
}

QString tYRKDictionary::LocalizedFileName(const QString& FileName) const {
    const QString code = CurrentLanguageCode();
    if (code.isEmpty() || FileName.isEmpty()) return FileName;
    const QString localized = QStringLiteral("%1.%2").arg(FileName, code);
    return DictionaryFileExists(localized) ? localized : FileName;
}

namespace YRKComCtrls {

tYRKDictionary* YRKDictionary() {
    if (gDictionary) return gDictionary;
    auto* dictionary = new tYRKDictionary(nullptr);
    dictionary->setObjectName(QStringLiteral("YRKDictionary"));
    dictionary->SetLanguage(tYRKDictionary::cNoLanguage);
    gDictionary = dictionary;
    // A translator set before (tests) stays until a file is opened.
    if (!Rtl::HasTranslator()) Rtl::SetTranslator(&DictionaryTranslate);
    try {
        const QString name =
            StrFunc::ChgFileExt(TCommandLineParameter::GetModule(), QStringLiteral("MLD"));
        if (DictionaryFileExists(name)) {
            dictionary->SetFileName(name);
            try {
                dictionary->Open();
                CheckYRKDictionarysDefaultLanguage();
            } catch (const Exception&) {
                dictionary->SetLanguage(tYRKDictionary::cNoLanguage);
            }
        }
    } catch (...) {
        if (dictionary->Active()) dictionary->Close();
        throw;
    }
    return dictionary;
}

void CheckYRKDictionarysDefaultLanguage() {}

// ---- Message dialog ----

namespace {

TModalResult ButtonModalResult(TMsgDlgBtn Button) {
    return cButtonResults[Button];
}

// Enter presses OK, else Yes, else the first button.
TMsgDlgBtn DefaultButtonOf(TMsgDlgButtons Buttons) {
    if (Buttons.Contains(mbOK)) return mbOK;
    if (Buttons.Contains(mbYes)) return mbYes;
    for (int b = 0; b < cMsgDlgBtnCount; ++b)
        if (Buttons.Contains(TMsgDlgBtn(b))) return TMsgDlgBtn(b);
    return mbOK;
}

// Escape presses Cancel, else No, else Close, else Abort; -1: none of them.
int EscapeButtonOf(TMsgDlgButtons Buttons) {
    for (TMsgDlgBtn b : {mbCancel, mbNo, mbClose, mbAbort})
        if (Buttons.Contains(b)) return b;
    return -1;
}

QMessageBox::ButtonRole RoleOf(TMsgDlgBtn Button) {
    switch (Button) {
    case mbYes:
    case mbAll:
    case mbYesToAll:
        return QMessageBox::YesRole;
    case mbNo:
    case mbNoToAll:
        return QMessageBox::NoRole;
    case mbCancel:
    case mbAbort:
    case mbClose:
        return QMessageBox::RejectRole;
    case mbHelp:
        return QMessageBox::HelpRole;
    case mbOK:
    case mbRetry:
    case mbIgnore:
        break;
    }
    return QMessageBox::AcceptRole;
}

QMessageBox::Icon IconOf(TMsgDlgType DlgType) {
    switch (DlgType) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

TMessageDlgContent MakeContent(const QString& Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                               int32_t HelpCtx, const QString& Caption) {
    TMessageDlgContent c;
    c.DlgType = DlgType;
    c.Caption = Caption.isEmpty() ? cMsgCaptions[DlgType].Text() : Rtl::Translate(Caption);
    c.Text = Text;
    // A box always offers a way out.
    c.Buttons = Buttons.IsEmpty() ? TMsgDlgButtons{mbOK} : Buttons;
    for (int b = 0; b < cMsgDlgBtnCount; ++b)
        if (c.Buttons.Contains(TMsgDlgBtn(b))) c.ButtonTexts.append(cButtonCaptions[b].Text());
    c.DefaultButton = DefaultButtonOf(c.Buttons);
    c.HelpCtx = HelpCtx;
    return c;
}

} // namespace

bool CanShowBox() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) return false;
    switch (gMessageDlgMode) {
    case mdmSilent:
        return false;
    case mdmShow:
        return true;
    case mdmAuto:
        break;
    }
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen" && platform != u"minimal";
}

namespace {

// The choice list goes between the message (its column) and the buttons.
void InsertChoices(QMessageBox& Box, QWidget* Choices) {
    auto* grid = qobject_cast<QGridLayout*>(Box.layout());
    auto* buttons = Box.findChild<QDialogButtonBox*>();
    const int buttonsIndex = grid && buttons ? grid->indexOf(buttons) : -1;
    if (buttonsIndex < 0) {
        Box.layout()->addWidget(Choices);
        return;
    }
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    grid->getItemPosition(buttonsIndex, &row, &column, &rowSpan, &columnSpan);
    int textColumn = column, textSpan = columnSpan;
    if (auto* label = Box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const int labelIndex = grid->indexOf(label);
        int r = 0, rs = 1;
        if (labelIndex >= 0) grid->getItemPosition(labelIndex, &r, &textColumn, &rs, &textSpan);
    }
    QLayoutItem* item = grid->takeAt(buttonsIndex);
    grid->addWidget(Choices, row, textColumn, 1, textSpan);
    grid->addItem(item, row + 1, column, rowSpan, columnSpan);
}

// The owners the TBoxOwner scopes name, innermost last; one that goes
// first is cleared.
std::vector<QPointer<QWidget>>& NamedOwners() {
    static std::vector<QPointer<QWidget>> owners;
    return owners;
}

TModalResult ShowBox(TMessageDlgContent& Content) {
    QMessageBox box(Content.Owner);
    box.setWindowTitle(Content.Caption);
    box.setIcon(IconOf(Content.DlgType));
    // Plain text: ampersands and angle brackets appear as written.
    box.setTextFormat(Qt::PlainText);
    QString text = Content.Text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    box.setText(text);
    box.setProperty("HelpContext", Content.HelpCtx);

    QHash<QAbstractButton*, TMsgDlgBtn> buttons;
    const int escape = EscapeButtonOf(Content.Buttons);
    int textIndex = 0;
    for (int b = 0; b < cMsgDlgBtnCount; ++b) {
        const auto button = TMsgDlgBtn(b);
        if (!Content.Buttons.Contains(button)) continue;
        QPushButton* push = box.addButton(Content.ButtonTexts.value(textIndex++), RoleOf(button));
        buttons.insert(push, button);
        if (button == Content.DefaultButton) box.setDefaultButton(push);
        if (b == escape) box.setEscapeButton(push);
    }

    QCheckBox* check = nullptr;
    if (Content.HasCheckBox) {
        check = new QCheckBox(Content.CheckBoxText);
        check->setChecked(Content.Checked);
        box.setCheckBox(check);
    }
    QButtonGroup group;
    if (Content.HasChoices) {
        auto* choices = new QWidget;
        choices->setObjectName(QStringLiteral("YRKMessageDlgChoices"));
        auto* layout = new QVBoxLayout(choices);
        layout->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < Content.Choices.size(); ++i) {
            auto* radio = new QRadioButton(Content.Choices.at(i), choices);
            radio->setChecked(i == Content.ChoiceIndex);
            group.addButton(radio, i);
            layout->addWidget(radio);
        }
        InsertChoices(box, choices);
    }

    box.exec();

    if (check) Content.Checked = check->isChecked();
    if (Content.HasChoices) Content.ChoiceIndex = group.checkedId();
    const auto it = buttons.constFind(box.clickedButton());
    return it == buttons.constEnd() ? TModalResult(mrCancel) : ButtonModalResult(it.value());
}

// Whether Dialog is Window or one of the windows it opened.
bool OpenedBy(QWidget* Dialog, const QWidget* Window) {
    for (QWidget* w = Dialog; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == Window) return true;
    return false;
}

TModalResult Answer(TMessageDlgContent& Content) {
    if (!Content.Owner) Content.Owner = DialogOwner();
    // The window asked about comes to the front, and no other.
    if (Content.Owner)
        YRKProcs::AnnounceApplication(Content.Owner);
    else
        YRKProcs::AnnounceApplication();
    // A copy: the hook may replace itself.
    if (const TMessageDlgHook hook = MessageDlgHook()) return hook(Content);
    if (!CanShowBox()) return ButtonModalResult(Content.DefaultButton);
    return ShowBox(Content);
}

QString ShownMessage(const QString& Msg) {
    return Rtl::Translate(Msg);
}

void Prepare() {
    YRKDictionary();
}

} // namespace

QWidget* DialogOwner() {
    QWidget* named = NamedOwners().empty() ? nullptr : NamedOwners().back().data();
    if (named) named = named->window();
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return named;
    QWidget* modal = QApplication::activeModalWidget();
    // A dialog the named window opened asks in its turn; one of another
    // window does not take the named window's boxes.
    if (named) return modal && OpenedBy(modal, named) ? modal : named;
    return modal ? modal : QApplication::activeWindow();
}

TBoxOwner::TBoxOwner(QWidget* Owner) {
    NamedOwners().emplace_back(Owner);
}

TBoxOwner::~TBoxOwner() {
    NamedOwners().pop_back();
}

TModalResult YRKMessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                           int32_t HelpCtx) {
    Prepare();
    TMessageDlgContent c = MakeContent(ShownMessage(Msg), DlgType, Buttons, HelpCtx, QString());
    return Answer(c);
}

TModalResult YRKMessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                           int32_t HelpCtx, bool& Checked, const QString& Caption,
                           const QString& CheckBoxText) {
    Prepare();
    TMessageDlgContent c = MakeContent(ShownMessage(Msg), DlgType, Buttons, HelpCtx, Caption);
    c.HasCheckBox = true;
    c.CheckBoxText = Rtl::Translate(CheckBoxText);
    c.Checked = Checked;
    const TModalResult result = Answer(c);
    Checked = c.Checked;
    return result;
}

TModalResult YRKMessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                           int32_t HelpCtx, int32_t& ChoiceIndex, const QString& Caption,
                           const QString& Choices) {
    Prepare();
    TMessageDlgContent c = MakeContent(ShownMessage(Msg), DlgType, Buttons, HelpCtx, Caption);
    c.HasChoices = true;
    TStringList lines;
    lines.SetText(Choices);
    for (int i = 0; i < lines.Count(); ++i)
        c.Choices.append(lines[i]);
    c.ChoiceIndex = ChoiceIndex;
    const TModalResult result = Answer(c);
    ChoiceIndex = c.ChoiceIndex;
    return result;
}

void InstallProcsMessageHook() {
    YRKProcs::SetMessageHook([](const QString& Text, YRKProcs::TProcsMessageType Type) {
        // The text comes translated already.
        Prepare();
        TMessageDlgContent c = MakeContent(
            Text, Type == YRKProcs::pmtError ? mtError : mtInformation, {mbOK}, 0, QString());
        Answer(c);
    });
}

void SetMessageDlgHook(TMessageDlgHook Hook) {
    MessageDlgHook() = std::move(Hook);
}

void SetMessageDlgMode(TMessageDlgMode Mode) {
    gMessageDlgMode = Mode;
}

TMessageDlgMode MessageDlgMode() {
    return gMessageDlgMode;
}

namespace {

// Unit start and end: the routines' messages are shown as message boxes; the
// dictionary lives until the library is unloaded.
struct TUnitLife {
    TUnitLife() { InstallProcsMessageHook(); }
    ~TUnitLife() {
        delete gDictionary;
        gDictionary = nullptr;
        cFluvonMLD.clear();
    }
};
TUnitLife gUnitLife;

} // namespace

} // namespace YRKComCtrls
