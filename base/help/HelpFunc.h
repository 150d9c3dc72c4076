// The help-info provider and where help files lie: the help folder of a
// language and its source sub-folder, the context and other-identifier files,
// the provider's registration and the switch that enables help authoring.
#pragma once

#include "base/rtl/ResourceString.h"

#include <QString>
#include <cstdint>

class QObject;

// Answers the help code asks of the application. Stateless: the base answers
// apply until the application registers its own provider (RegisterHlpInfo).
// Language ids: 0 German, 1 English, -1 the current language. Folders are
// disk paths with "/" and a trailing separator.
class THlpInfos {
public:
    constexpr THlpInfos() = default;
    virtual ~THlpInfos() = default;

    // "Hilfe/" for 0, "Help/" for 1, else rsHilfeDir translated (untranslated:
    // "Hilfe/").
    virtual QString RelHlpDir(int32_t LanguageId) const;
    // The option CHMHelpPath of the machine (read at every call), else the
    // program's folder; then RelHlpDir.
    virtual QString HlpDir(int32_t LanguageId) const;
    // HlpDir followed by rsHelpSourceDir translated.
    virtual QString HlpSourceDir(int32_t LanguageId) const;
    // Program folder, rsHilfeDir untranslated ("Hilfe/"), program name, ".ccx" / ".fhi".
    virtual QString CCXFNPath() const;
    virtual QString FHIFNPath() const;
    // rs_FqhpName translated; the language id is not used.
    virtual QString FqhpFNPath(int32_t LanguageId) const;

    // 0 when rsHilfeDir translates to "Hilfe\" or has no translation, else 1.
    int32_t ActLangId() const;
    int32_t LangCount() const { return 2; }
};

namespace HelpFunc {

extern const TResourceString rsHilfeDir;
extern const TResourceString rsHelpSourceDir;
extern const TResourceString rsNeuerEintrag;
extern const TResourceString rs_FqhpName;

// The registered provider; the base provider until one is registered.
const THlpInfos& HlpInfoClass();
// AInfos stays the caller's and must outlive its registration; nullptr puts
// the base provider back.
void RegisterHlpInfo(const THlpInfos* AInfos);

// The user-scope key "<program key>Help" holds "CanEdit" as a nonzero
// integer. Read from the key store directly, also when the settings live in
// ini files; false for a missing key or value, never raises.
bool CanEditHelp();
// Nothing to build at run time; asks CanEditHelp only.
void BuildProjectFiles(const QString& AFileName, QObject* AControl);

} // namespace HelpFunc
