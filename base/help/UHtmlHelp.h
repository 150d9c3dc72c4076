// Context help of the process: windows register the help files that belong to
// them and, optionally, a handler that may change or cancel a request; a help
// request opens the file of the active window at the focused control's
// context id, or at its contents.
#pragma once

#include "base/help/hh_funcs.h"
#include "base/rtl/ResourceString.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A help request of a form: Command 1 (context); Data the context id (-1 for
// the contents), which the handler may change; CallHelp false cancels the
// request. The result is not used.
using TFQHelpEvent = std::function<bool(uint16_t Command, int32_t& Data, bool& CallHelp)>;

// The help files and the handler registered for one form.
class THHFormInfo {
public:
    QObject* Form() const { return FForm.data(); }
    void SetForm(QObject* Value) { FForm = Value; }
    const TFQHelpEvent& HelpContextHandler() const { return FHelpContextHandler; }
    void SetHelpContextHandler(const TFQHelpEvent& Value) { FHelpContextHandler = Value; }
    // Names without folder in order of registration, none empty, none twice
    // (ignoring case).
    const QStringList& HelpFileNames() const { return FHelpFileNames; }
    QStringList& HelpFileNames() { return FHelpFileNames; }

private:
    // A destroyed form leaves its registration behind, matching no form.
    QPointer<QObject> FForm;
    TFQHelpEvent FHelpContextHandler;
    QStringList FHelpFileNames;
};

class THtmlHelp : public THookHelpSystem {
    Q_OBJECT

public:
    // The default help file is FLUVON.CHM in the help folders. While the
    // object lives every form of the resizable base class registers itself
    // (with no file and no handler) and hands over its activation.
    THtmlHelp();
    ~THtmlHelp() override;

    QObject* ActiveForm() const { return FActiveForm.data(); }
    void SetActiveForm(QObject* Value) { FActiveForm = Value; }
    int32_t Count() const { return static_cast<int32_t>(FForms.size()); }
    // Full path of the file chosen by the last request; empty before the first.
    QString HelpFileName() const { return FHelpFileName; }

    // Adds the form's registration when it has none, appends the names not
    // yet in its list and sets its handler (an empty one removes the earlier).
    void RegisterForm(QObject* AForm, const QStringList& AHelpFileNames,
                      const TFQHelpEvent& AHelpContextHandler);
    void ActivateForm(QObject* AForm);
    // Clears ActiveForm, whichever form is given.
    void DeactivateForm(QObject* AForm);
    // The first registration of the form; nullptr when none.
    THHFormInfo* InfoOfForm(QObject* AForm) const;
    THHFormInfo* Add();

    // The translated name in the help source folder when the file is there
    // (letter case ignored), else in the help folder.
    static QString MakeHelpFileName(const QString& AHelpFile);

    // Returns 1 when the viewer was called, 0 when the form's handler cancelled.
    int32_t HelpContext(uint32_t AContextId, bool WantDefaultHelpFile,
                        bool WantFormHandler) override;
    void HelpContent(bool WantDefaultHelpFile, bool WantFormHandler);

private:
    QObject* GetForms(int32_t Index) const;
    THHFormInfo* GetFormInfo(int32_t Index) const;
    // The file of the active form's request as the two requests choose it.
    void ChooseHelpFile(const THHFormInfo* AInfo, bool WantDefaultHelpFile, bool FallBackToDefault);

    QPointer<QObject> FActiveForm;
    std::vector<std::unique_ptr<THHFormInfo>> FForms;
    QString FHelpFileName;
};

namespace UHtmlHelp {

extern const TResourceString rsFLUVON_CHM;

// The process's help object: nullptr until a program makes one; freed when
// the library unloads, and cleared when the object goes.
extern THtmlHelp* FQHtmlHelp;

} // namespace UHtmlHelp
