// The process's translation dictionary, which turns the German texts of the
// system into the chosen language, and the one routine through which every
// message box of the system is shown.
#pragma once

#include "base/rtl/Dialogs.h"
#include "base/rtl/ResourceString.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

class QWidget;

// Dictionary of translations, loaded from one dictionary file.
//
// Dictionary file, version 1: UTF-8 text (a byte-order mark is skipped), one
// record per line (LF or CR LF), fields separated by TAB. Empty lines and
// lines starting with "#" are ignored. Inside a field "\\", "\t", "\n" and
// "\r" stand for a backslash, a tab, a line feed and a carriage return.
//   FLUVON-MLD <TAB> 1                          first line: signature, version
//   LANG <TAB> code [<TAB> name [<TAB> native name]]   one per language
//   TEXT <TAB> German text <TAB> translation 1 <TAB> translation 2 ...
// The translations of a TEXT line follow the order of the LANG lines, which
// all come before the first TEXT line; a missing or empty translation leaves
// the text as written. A later TEXT line for the same German text replaces an
// earlier one. Opening chooses the first language.
class tYRKDictionary : public QObject {
public:
    // No language chosen: texts stay as written.
    static constexpr int32_t cNoLanguage = -2;

    explicit tYRKDictionary(QObject* Owner = nullptr);
    ~tYRKDictionary() override;

    QString FileName() const { return fFileName; }
    void SetFileName(const QString& FileName) { fFileName = FileName; }
    // Reads the file; raises EFOpenError when it cannot be read and
    // EReadError when it is no valid dictionary file, leaving the dictionary
    // closed. The process's dictionary becomes the translation hook.
    void Open();
    // Forgets the languages and texts; the language becomes cNoLanguage.
    void Close();
    bool Active() const { return fActive; }

    int32_t LanguageCount() const { return int32_t(fLanguages.size()); }
    // Code, English and native name of a language; empty for an index out of range.
    QString LanguageCode(int32_t Index) const;
    QString LanguageName(int32_t Index) const;
    QString LanguageNativeName(int32_t Index) const;
    // Index of the language with the code (case ignored); -1 when there is none.
    int32_t IndexOfLanguage(const QString& Code) const;

    // ISO 639 part of the language's code; the culture name of its locale
    // (the code when it names a region, else the language's default locale).
    QString LanguageISOLanguage(int32_t Index) const;
    QString LanguageISOLocale(int32_t Index) const;
    // Windows primary language identifier and default locale (LCID); 0 when unknown.
    uint32_t LanguagePrimary(int32_t Index) const;
    uint32_t LanguageDefaultLocale(int32_t Index) const;

    int32_t Language() const { return fLanguage; }
    // cNoLanguage or a language index; raises EListError for any other value.
    // A change raises OnLanguageChanged.
    void SetLanguage(int32_t Index);
    std::function<void()> OnLanguageChanged;

    // The regional format as an LCID; raises EListError for one without a
    // known culture, keeping the previous one.
    uint32_t Locale() const { return fLocale; }
    void SetLocale(uint32_t LCID);
    // Whether number and date formats follow Locale.
    bool LocaleBinding() const { return fLocaleBinding; }
    void SetLocaleBinding(bool Value) { fLocaleBinding = Value; }
    // Code of the current language; empty when none is chosen.
    QString CurrentLanguageCode() const { return LanguageCode(fLanguage); }

    // The translation of Text into the current language, when there is one.
    bool FindTranslation(const QString& Text, QString& Translation) const;
    // Text in the current language; as written when no translation exists.
    QString Translate(const QString& Text) const;

    // Chooses the dictionary file (the default database folder, the current
    // file, the program folder) and opens it when it differs from the current
    // one; whether the chosen file exists. The argument is not used.
    bool LoadLanguangeFiles(int32_t Dummy);
    // FileName "." code of the current language when that file exists, else FileName.
    QString LocalizedFileName(const QString& FileName) const;

private:
    struct TLanguage {
        QString Code;
        QString Name;
        QString NativeName;
    };

    QString fFileName;
    bool fActive = false;
    int32_t fLanguage = cNoLanguage;
    uint32_t fLocale = 0x0407;
    bool fLocaleBinding = false;
    QList<TLanguage> fLanguages;
    // German text -> one translation per language (empty: none).
    QHash<QString, QStringList> fTexts;
};

namespace YRKComCtrls {

// File name of the dictionary in a folder.
extern QString cFluvonMLD;

// Captions of the message boxes by dialog type (German, translated when shown).
extern const std::array<TResourceString, mtCustom + 1> cMsgCaptions;

// The process's dictionary, created on the earliest call; it opens the
// program's ".MLD" file when there is one and is the translation hook of the
// process (texts stay as written while no language is chosen).
tYRKDictionary* YRKDictionary();
// Called after every successful open of a dictionary file.
void CheckYRKDictionarysDefaultLanguage();

// A message box with the translated caption of its type and the translated
// message; the modal result of the button pressed.
TModalResult YRKMessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                           int32_t HelpCtx);
// With a check box: Checked gives its state and receives it. An empty Caption
// takes the caption of the dialog type.
TModalResult YRKMessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                           int32_t HelpCtx, bool& Checked, const QString& Caption,
                           const QString& CheckBoxText);
// With a choice: one line of Choices per option (not translated); ChoiceIndex
// gives the chosen option and receives it (-1: none).
TModalResult YRKMessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                           int32_t HelpCtx, int32_t& ChoiceIndex, const QString& Caption,
                           const QString& Choices);

// What a message box shows, all texts translated. The message is shown as
// plain text, so ampersands and angle brackets appear as written.
struct TMessageDlgContent {
    TMsgDlgType DlgType = mtInformation;
    QString Caption;
    QString Text;
    TMsgDlgButtons Buttons;
    // The texts of Buttons, in button order.
    QStringList ButtonTexts;
    // Pressed by Enter, and the answer when no box can be shown.
    TMsgDlgBtn DefaultButton = mbOK;
    int32_t HelpCtx = 0;
    bool HasCheckBox = false;
    QString CheckBoxText;
    bool Checked = false;
    bool HasChoices = false;
    QStringList Choices;
    int32_t ChoiceIndex = -1;
    // The window the box belongs to: DialogOwner() when none is given.
    QWidget* Owner = nullptr;
};

// The window a box or dialog opened now belongs to: the window the innermost
// TBoxOwner names (or the modal dialog that window opened), else the active
// modal dialog, else the active window; null when there is none. Dialogs
// take it as their parent, so that they are centred on the window they ask
// about, raise no other and close with it.
QWidget* DialogOwner();

// While it lives, the boxes shown belong to Owner (a window that asks about
// itself: on closing, after its export), whichever window is active; a box
// then raises no other window. Scopes nest.
class TBoxOwner {
public:
    explicit TBoxOwner(QWidget* Owner);
    ~TBoxOwner();
    TBoxOwner(const TBoxOwner&) = delete;
    TBoxOwner& operator=(const TBoxOwner&) = delete;
};

// Shows the messages of the free routines (YRKProcs) as message boxes with an
// OK button; done when the library is loaded.
void InstallProcsMessageHook();

// Answers in place of the box (tests, automation): gets what would be shown,
// may change Checked and ChoiceIndex, and returns the modal result.
using TMessageDlgHook = std::function<TModalResult(TMessageDlgContent& Content)>;
void SetMessageDlgHook(TMessageDlgHook Hook);

// Whether boxes are shown. Automatic: not without a widget application nor on
// a platform without a screen ("offscreen", "minimal"); silent: never; show:
// whenever a widget application exists. A box not shown answers with its
// default button and leaves check box and choice as given.
enum TMessageDlgMode : uint8_t { mdmAuto, mdmSilent, mdmShow };
void SetMessageDlgMode(TMessageDlgMode Mode);
TMessageDlgMode MessageDlgMode();
// Whether a box would be shown now: by the mode, on the thread of a widget
// application. Other modal dialogs of the system follow the same rule.
bool CanShowBox();

} // namespace YRKComCtrls
