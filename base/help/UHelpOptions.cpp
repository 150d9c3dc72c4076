#include "base/help/UHelpOptions.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/GraphicProc.h"
#include "base/rtl/Classes.h"

#include <QCoreApplication>

namespace UHelpOptions {
constinit const TResourceString rsNichtDefiniert{u"rsNichtDefiniert", u"<Nicht definiert>"};
constinit const TResourceString rsErstellt{u"rsErstellt", u"Erstellt"};
constinit const TResourceString rsInBearbeitung{u"rsInBearbeitung", u"In Bearbeitung"};
constinit const TResourceString rsFertig{u"rsFertig", u"Fertig"};
constinit const TResourceString rsBeimUebersetzer{u"rsBeimUebersetzer", u"Beim Uebersetzer"};
constinit const TResourceString rsUebersetzt{u"rsUebersetzt", u"Uebersetzt"};
} // namespace UHelpOptions

using namespace UHelpOptions;

const QString THelpOptions::cDefaultEditor = QStringLiteral("Default Editor");
const QString THelpOptions::cExpression = QStringLiteral("Expression");
const QString THelpOptions::cFrontpage = QStringLiteral("Frontpage");
const QString THelpOptions::cHomesite = QStringLiteral("Homesite");

THelpOptions::THelpOptions(QObject* AOwner, const QString& ASection, const QString& AKey)
    : TRegComp(AOwner, ASection, AKey), FEditStates(std::make_unique<TStringList>()),
      FHTMLEditors(std::make_unique<TStringList>()) {
    Init();
}

THelpOptions::~THelpOptions() = default;

void THelpOptions::Init() {
    FHTMLEditor = cFrontpage;
    FFileChangeMarker = 1.0;
    FEditStates->Clear();
    for (const TResourceString* state : {&rsNichtDefiniert, &rsErstellt, &rsInBearbeitung,
                                         &rsFertig, &rsBeimUebersetzer, &rsUebersetzt})
        FEditStates->Add(state->Text());
    FNoteFont = QFont(QStringLiteral("Segoe UI"));
    FNoteFont.setPointSize(8);
    FNoteBgColor = GraphicProc::clWindow;
}

void THelpOptions::SetHTMLEditor(const QString& Value) {
    FHTMLEditor = Value;
    DoChanged();
}

void THelpOptions::SetHTMLEditors(TStringList* Value) {
    if (Value != FHTMLEditors.get()) {
        if (Value)
            FHTMLEditors->Assign(*Value);
        else
            FHTMLEditors->Clear();
    }
}

void THelpOptions::SetFileChangeMarker(double Value) {
    FFileChangeMarker = Value;
    DoChanged();
}

void THelpOptions::SetEditStates(TStringList* Value) {
    if (Value != FEditStates.get()) {
        if (Value)
            FEditStates->Assign(*Value);
        else
            FEditStates->Clear();
    }
    DoChanged();
}

void THelpOptions::SetNoteFont(const QFont& Value) {
    FNoteFont = Value;
    DoChanged();
}

void THelpOptions::SetNoteBgColor(int32_t Value) {
    FNoteBgColor = Value;
    DoChanged();
}

int32_t THelpOptions::GetStateColor(int32_t Index) {
    switch (Index) {
    case 1:
        return 0xC0C0FF;
    case 2:
        return 0xC0FFFF;
    case 3:
        return 0xC0FFC0;
    case 4:
        return 0xFFFFC0;
    case 5:
        return 0xFFC0C0;
    default:
        return 0xFFFFFF;
    }
}

THelpOptions& UHelpOptions::HelpOptions() {
    static std::unique_ptr<THelpOptions> options;
    if (!options) {
        options = std::make_unique<THelpOptions>(
            nullptr, QString::fromUtf16(BasicDecl::CRegistryKeyNames[rkHelpOptions]), QString());
        options->LoadFromReg(rrmUserAndLM);
    }
    return *options;
}
