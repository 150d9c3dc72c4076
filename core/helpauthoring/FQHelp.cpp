#include "core/helpauthoring/FQHelp.h"

#include "base/help/UHelpContextIDs.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncFiles.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/AAGroupBoxMultiSwitch.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/ControlFunc.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/AddDatasPanel.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/FFluvon.h"
#include "core/windows/YRKNavBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextEdit>

#include <cstdlib>
#include <exception>

namespace {

constinit const TFQHlpInfos cFQHlpInfos;

// The folders of the help per language: index = language id.
std::unique_ptr<TStringList> gLanguageFolders;

struct TRegistration {
    TRegistration() {
        gLanguageFolders = std::make_unique<TStringList>();
        gLanguageFolders->Add(QStringLiteral("Hilfe/"));
        gLanguageFolders->Add(QStringLiteral("Help/"));
        HelpFunc::RegisterHlpInfo(&cFQHlpInfos);
    }
    ~TRegistration() {
        if (&HelpFunc::HlpInfoClass() == &cFQHlpInfos) HelpFunc::RegisterHlpInfo(nullptr);
        gLanguageFolders.reset();
    }
};

const TRegistration gRegistration;

const QString cPageControlClass = QStringLiteral("TYRKcxPageControl");
const QString cTabSheetClass = QStringLiteral("TcxTabSheet");
const QString cControlGridClass = QStringLiteral("TCalcControlGrid");

// A page of a module window's page control: in Qt a page lies in the tab
// widget's stack.
TYRKcxPageControl* PageControlOfSheet(const QObject* AControl) {
    const auto* widget = qobject_cast<const QWidget*>(AControl);
    if (!widget) return nullptr;
    auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
    auto* pages = stack ? qobject_cast<TYRKcxPageControl*>(stack->parentWidget()) : nullptr;
    return pages && pages->indexOf(const_cast<QWidget*>(widget)) >= 0 ? pages : nullptr;
}

// The class name the help tools know a control by: the roles of the page
// controls, their pages and the control grids carry the names of their kinds.
QString RoleClassName(const QObject* AControl) {
    if (!AControl) return QString();
    if (qobject_cast<const TYRKcxPageControl*>(AControl)) return cPageControlClass;
    if (qobject_cast<const TCalcControlGrid*>(AControl)) return cControlGridClass;
    if (PageControlOfSheet(AControl)) return cTabSheetClass;
    return QString::fromLatin1(AControl->metaObject()->className());
}

bool HasRoleClass(const QObject* AControl) {
    const QString name = RoleClassName(AControl);
    return name == cControlGridClass || name == cPageControlClass || name == cTabSheetClass;
}

TCalcNumContainer* NearestContainer(QObject* AControl) {
    for (QObject* c = AControl; c; c = c->parent())
        if (auto* container = qobject_cast<TCalcNumContainer*>(c)) return container;
    return nullptr;
}

bool InAddDatasPanel(const QObject* AControl) {
    for (const QObject* c = AControl; c; c = c->parent())
        if (qobject_cast<const TAddDatasPanel*>(c)) return true;
    return false;
}

TFormFluvonMain* ModuleWindowOf(QObject* AControl) {
    for (QObject* c = AControl; c; c = c->parent())
        if (auto* window = qobject_cast<TFormFluvonMain*>(c)) return window;
    return nullptr;
}

TSuperCalcModule* DocumentOf(QObject* AControl) {
    TFormFluvonMain* window = ModuleWindowOf(AControl);
    return window ? qobject_cast<TSuperCalcModule*>(window->SuperCalcModule()) : nullptr;
}

bool IsCheckBox(const QObject* AControl) {
    return qobject_cast<const QCheckBox*>(AControl) || qobject_cast<const TCalcCheckBox*>(AControl);
}

bool IsRadioButton(const QObject* AControl) {
    return qobject_cast<const QRadioButton*>(AControl) ||
           qobject_cast<const TCalcRadioButton*>(AControl);
}

bool IsEdit(const QObject* AControl) {
    return qobject_cast<const QLineEdit*>(AControl) || qobject_cast<const QTextEdit*>(AControl) ||
           qobject_cast<const QPlainTextEdit*>(AControl);
}

// Kind of a numeric container by its item: 4 list, 5 parameter, 1 edit.
int32_t ContainerImage(const QObject* AControl) {
    const TCalcItem* item = ItemControls::ItemOfControl(AControl);
    if (qobject_cast<const TCustomCalcMultiSwitch*>(item)) return 4;
    if (qobject_cast<const TCalcParameter*>(item)) return 5;
    return 1;
}

TCalcListSwitch* ListSwitchOf(const QObject* AControl) {
    return qobject_cast<TCalcListSwitch*>(ItemControls::ItemOfControl(AControl));
}

bool IsCheckBoxSwitch(const QObject* AControl) {
    return qobject_cast<const TCalcCheckBox*>(AControl) &&
           qobject_cast<const TCalcSwitch*>(ItemControls::ItemOfControl(AControl));
}

// The windowed children a walk of the help tree visits below AParent.
QList<QWidget*> HelpChildren(const THlpInfos& AInfos, QObject* AParent) {
    QList<QWidget*> result;
    if (!AParent || AInfos.GetRlvCtrl(AParent) != AParent) return result;
    if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(AParent)) {
        const int32_t count = box->GetSortedControlCount();
        for (int32_t i = 0; i < count; ++i)
            if (TControlNode* node = box->GetSortedControlNode(i))
                if (QWidget* control = node->Control.data()) result << control;
        return result;
    }
    if (auto* pages = qobject_cast<QTabWidget*>(AParent)) {
        for (int i = 0; i < pages->count(); ++i) result << pages->widget(i);
        return result;
    }
    for (QObject* child : AParent->children())
        if (child->isWidgetType()) result << static_cast<QWidget*>(child);
    return result;
}

QString StatePrefix(const QString& ATitle, const QString& AState, bool UseForTOC) {
    return UseForTOC ? AState : ATitle + QStringLiteral(": ") + AState;
}

} // namespace

const TFQHlpInfos& TFQHlpInfos::Instance() {
    return cFQHlpInfos;
}

QString TFQHlpInfos::InternalGetTopicFN(QObject* AControl) const {
    if (const TCalcItem* item = ItemControls::ItemOfControl(AControl)) return item->Name();
    if (qobject_cast<const TAutoAlignGroupBox*>(AControl))
        return QStringLiteral("group_") + ControlFunc::GetIdentFromCompName(AControl);
    return THlpInfos::GetCtrlCaption(AControl);
}

QString TFQHlpInfos::GetCtrlClassName(QObject* AControl) const {
    if (!AControl) return QString();
    const QString role = RoleClassName(AControl);
    if (role == cPageControlClass) return QStringLiteral("Navigator");
    if (role == cTabSheetClass) return QStringLiteral("Seite");
    if (qobject_cast<const TCustomAutoAlignGroupBox*>(AControl)) return QStringLiteral("Abschnitt");
    if (qobject_cast<const QGroupBox*>(AControl)) return QStringLiteral("Gruppierungselement");
    if (IsEdit(AControl)) return QStringLiteral("Eingabefeld");
    if (qobject_cast<const TCalcNumContainer*>(AControl)) {
        switch (ContainerImage(AControl)) {
        case 4:
            return QStringLiteral("Auswahlliste");
        case 5:
            return QStringLiteral("Eingabefeld fuer Parameter");
        default:
            return QStringLiteral("Eingabefeld");
        }
    }
    if (IsCheckBox(AControl)) return QStringLiteral("Kontrollkaestchen");
    if (IsRadioButton(AControl)) return QStringLiteral("Optionsfeld");
    if (qobject_cast<const QComboBox*>(AControl)) return QStringLiteral("Auswahlliste");
    return u'[' + role + u']';
}

int32_t TFQHlpInfos::GetCtrlClassImage(QObject* AControl) const {
    if (!AControl) return -1;
    // Every test is made; the last that matches decides.
    int32_t result = -1;
    if (qobject_cast<const QGroupBox*>(AControl) ||
        qobject_cast<const TCustomAutoAlignGroupBox*>(AControl))
        result = 0;
    if (IsEdit(AControl)) result = 1;
    if (qobject_cast<const TCalcNumContainer*>(AControl)) result = ContainerImage(AControl);
    if (IsCheckBox(AControl)) result = 2;
    if (IsRadioButton(AControl)) result = 3;
    if (qobject_cast<const QComboBox*>(AControl)) result = 4;
    const QString role = RoleClassName(AControl);
    if (role == cPageControlClass) result = 21;
    if (role == cTabSheetClass) result = 22;
    return result;
}

QString TFQHlpInfos::GetCtrlTitle(QObject* AControl, int32_t SwitchIndex, bool UseForTOC) const {
    QString title;
    if (const TCalcItem* item = ItemControls::ItemOfControl(AControl)) {
        const QString caption = item->GetCaption();
        const QString shortCaption = item->GetShortCaption();
        if (caption == shortCaption || shortCaption.isEmpty())
            title = caption;
        else if (caption.isEmpty())
            title = shortCaption;
        else
            title = caption + QStringLiteral(" - ") + shortCaption;
    } else {
        title = THlpInfos::GetCtrlTitle(AControl, SwitchIndex, UseForTOC);
    }
    if (const auto* radio = qobject_cast<const TCalcRadioButton*>(AControl))
        return StatePrefix(title, radio->CalcMultiSwitchState(), UseForTOC);
    if (WantStates(AControl) && SwitchIndex >= 0)
        return StatePrefix(title, SwitchState(AControl, SwitchIndex), UseForTOC);
    return title;
}

QString TFQHlpInfos::GetCtrlCaption(QObject* AControl) const {
    if (const TCalcItem* item = ItemControls::ItemOfControl(AControl))
        return item->GetCaption() + QStringLiteral(" - ") + item->GetShortCaption();
    // A page is captioned by its tab, a group box by its band.
    if (TYRKcxPageControl* pages = PageControlOfSheet(AControl))
        return pages->tabText(pages->indexOf(static_cast<QWidget*>(AControl))).remove(u'&');
    if (const auto* group = qobject_cast<const TCustomAutoAlignGroupBox*>(AControl))
        return group->Caption();
    return THlpInfos::GetCtrlCaption(AControl);
}

QObject* TFQHlpInfos::GetCtrlRlvParent(QObject* AControl) const {
    if (TCalcNumContainer* container = NearestContainer(AControl)) return container->parent();
    return AControl ? AControl->parent() : nullptr;
}

int32_t TFQHlpInfos::GetCtrlHelpContext(QObject* AControl, int32_t SwitchIndex,
                                        const QString& DepSwitch, int32_t DepSwitchIndex) const {
    if (!AControl) return 0;
    const QString project = GetCtrlProjName(AControl);
    const int32_t context = UHelpContextIDs::ActHelpContextIDs(project).HlpIndexOf(
        AControl, SwitchIndex, DepSwitch, DepSwitchIndex);
    // The table hands its ids to the controls it knows; a control given its
    // id otherwise (the program's own tool buttons) keeps it for the whole
    // control.
    if (context == 0 && SwitchIndex < 0 && DepSwitch.isEmpty())
        return THlpInfos::GetCtrlHelpContext(AControl, SwitchIndex, DepSwitch, DepSwitchIndex);
    return context;
}

int32_t TFQHlpInfos::GetDsgHelpContext(QObject* AControl, int32_t SwitchIndex,
                                       const QString& DepSwitch, int32_t DepSwitchIndex) const {
    if (!AControl) return 0;
    const QString project = GetCtrlProjName(AControl);
    const int32_t context = UHelpContextIDs::DsgHelpContextIDs(project).HlpIndexOf(
        AControl, SwitchIndex, DepSwitch, DepSwitchIndex);
    if (context == 0 && SwitchIndex < 0 && DepSwitch.isEmpty())
        return THlpInfos::GetCtrlHelpContext(AControl, SwitchIndex, DepSwitch, DepSwitchIndex);
    return context;
}

int32_t TFQHlpInfos::GetCtrlBaseContext(QObject* /*AControl*/) const {
    return 0;
}

void TFQHlpInfos::SetCtrlHelpContext(QObject* AControl, int32_t Value) const {
    THlpInfos::SetCtrlHelpContext(AControl, std::abs(Value));
}

QObject* TFQHlpInfos::GetRlvCtrl(QObject* AControl) const {
    if (!AControl || qobject_cast<TCalcNumContainer*>(AControl)) return AControl;
    if (TCalcNumContainer* container = NearestContainer(AControl->parent()))
        if (!qobject_cast<TCalcCheckBox*>(AControl)) return container;
    if (auto* scroll = qobject_cast<QScrollArea*>(AControl)) {
        if (RoleClassName(scroll->parent()) == cControlGridClass) return scroll;
        // The controls of a scroll box lie on its content widget: the first
        // one the help knows (a page's group), else the first of all.
        if (QWidget* content = scroll->widget()) {
            QObject* first = nullptr;
            for (QObject* child : content->children()) {
                if (!child->isWidgetType()) continue;
                if (IsRlvCtrl(child)) return child;
                if (!first) first = child;
            }
            return first ? first : content;
        }
    }
    return AControl;
}

bool TFQHlpInfos::IsValidCtrl(QObject* AControl) const {
    if (!AControl) return false;
    if (ItemControls::ItemOfControl(AControl) && !InAddDatasPanel(AControl)) return true;
    return qobject_cast<const TAutoAlignGroupBox*>(AControl) || HasRoleClass(AControl);
}

bool TFQHlpInfos::IsRlvCtrl(QObject* AControl) const {
    return THlpInfos::IsRlvCtrl(AControl) &&
           (ItemControls::ItemOfControl(AControl) ||
            qobject_cast<const TCustomAutoAlignGroupBox*>(AControl) || HasRoleClass(AControl));
}

QString TFQHlpInfos::GetCtrlProjName(QObject* AControl) const {
    try {
        const TSuperCalcModule* document = DocumentOf(AControl);
        return document ? document->GetModuleId() : QString();
    } catch (const std::exception&) {
        return QString();
    }
}

QString TFQHlpInfos::GetCtrlModuleName(QObject* AControl) const {
    try {
        const TSuperCalcModule* document = DocumentOf(AControl);
        return document ? document->ModuleName() : QString();
    } catch (const std::exception&) {
        return QString();
    }
}

QWidget* TFQHlpInfos::GetFirstCtrl(QObject* AParent) const {
    const QList<QWidget*> children = HelpChildren(*this, AParent);
    return children.isEmpty() ? nullptr : children.first();
}

QWidget* TFQHlpInfos::GetNextCtrl(QObject* APrevControl, QObject* AParent) const {
    if (!APrevControl) return nullptr;
    const QList<QWidget*> children = HelpChildren(*this, AParent);
    const qsizetype index = children.indexOf(static_cast<QWidget*>(APrevControl));
    return index >= 0 && index + 1 < children.size() ? children[index + 1] : nullptr;
}

bool TFQHlpInfos::CtrlIsSwitch(QObject* AControl) const {
    if (qobject_cast<const TMultiSwitchGroupBox*>(AControl)) return ListSwitchOf(AControl);
    return WantStates(AControl);
}

bool TFQHlpInfos::WantStates(QObject* AControl) const {
    if (qobject_cast<const TCalcNumContainer*>(AControl)) return ListSwitchOf(AControl);
    return IsCheckBoxSwitch(AControl);
}

bool TFQHlpInfos::CtrlIsSection(QObject* AControl) const {
    if (qobject_cast<const QGroupBox*>(AControl) ||
        qobject_cast<const TCustomAutoAlignGroupBox*>(AControl))
        return true;
    const QString role = RoleClassName(AControl);
    return role == cPageControlClass || role == cTabSheetClass;
}

int32_t TFQHlpInfos::CtrlSwitchState(QObject* AControl) const {
    if (const auto* radio = qobject_cast<const TCalcRadioButton*>(AControl))
        return radio->CalcMultiSwitchStateI();
    return -1;
}

void TFQHlpInfos::SwitchStates(QObject* AControl, TStringList& AList) const {
    AList.Clear();
    if (const TCalcListSwitch* list = ListSwitchOf(AControl)) {
        if (const TStringList* values = list->GetTranslatedValueList())
            for (int32_t i = 0; i < values->Count(); ++i) AList.Add(values->Strings(i));
    } else if (IsCheckBoxSwitch(AControl)) {
        AList.Add(QStringLiteral("No"));
        AList.Add(QStringLiteral("Yes"));
    }
}

int32_t TFQHlpInfos::SwitchStateCount(QObject* AControl) const {
    if (const TCalcListSwitch* list = ListSwitchOf(AControl)) {
        const TStringList* values = list->GetTranslatedValueList();
        return values ? values->Count() : 0;
    }
    return IsCheckBoxSwitch(AControl) ? 2 : 0;
}

QString TFQHlpInfos::SwitchState(QObject* AControl, int32_t Index) const {
    if (Index < 0 || Index >= SwitchStateCount(AControl)) return QString();
    if (const TCalcListSwitch* list = ListSwitchOf(AControl))
        return list->GetTranslatedValueList()->Strings(Index);
    return Index == 0 ? QStringLiteral("No") : QStringLiteral("Yes");
}

int32_t TFQHlpInfos::GetDsgHelpContext(const QString& Ident, const QString& ProjName) const {
    return UHelpContextIDs::DsgHelpContextIDs(ProjName).HlpIndexOfIdent(Ident);
}

int32_t TFQHlpInfos::GetIdentBaseContext(const QString& /*ProjName*/) const {
    return 0;
}

int32_t TFQHlpInfos::GetIdentHelpContext(const QString& Ident, const QString& ProjName) const {
    return UHelpContextIDs::ActHelpContextIDs(ProjName).HlpIndexOfIdent(Ident);
}

void TFQHlpInfos::SetIdentHelpContext(const QString& /*Ident*/, int32_t /*Value*/,
                                      const QString& /*ProjName*/) const {}

QString TFQHlpInfos::GetTopicRelPath(QObject* AControl, int32_t SwitchIndex,
                                     const QString& ProjName, const QString& DepSwitch,
                                     int32_t DepSwitchIndex) const {
    const QString project = ProjName.isEmpty() ? GetCtrlProjName(AControl) : ProjName;
    return THlpInfos::GetTopicRelPath(AControl, SwitchIndex, project, DepSwitch, DepSwitchIndex);
}

QString TFQHlpInfos::RelHlpDir(int32_t LanguageId) const {
    if (gLanguageFolders && LanguageId >= 0 && LanguageId < gLanguageFolders->Count())
        return gLanguageFolders->Strings(LanguageId);
    // The dictionary names the folder of the running language.
    return THlpInfos::RelHlpDir(-1);
}

QString TFQHlpInfos::RelHlpSourceDir(int32_t LanguageId) const {
    QString source = HelpFunc::rsHelpSourceDir.Text();
    if (source.endsWith(QStringLiteral("(n.t.)"))) source.chop(6);
    return RelHlpDir(LanguageId) + StrFunc::FileNameSlash(source, false);
}

QString TFQHlpInfos::HlpSourceDir(int32_t LanguageId) const {
    // The machine's help path, as the program options hold it, read at every
    // call like the help folder.
    QString base;
    try {
        base = uRegisterOptions::GetStringFromRegistry(rkMainOptions, ofCHMHelpPath, rrmOnlyLM);
    } catch (const std::exception&) {
        base.clear();
    }
    if (base.isEmpty()) base = HelpFunc::HelpFilesFolder();
    return StrFunc::MakeFilePath(base) + RelHlpSourceDir(LanguageId);
}

namespace {

// The project a component's help files are named after: the module id of
// a document, the project of a control; nothing otherwise.
bool ProjectOfComponent(const TFQHlpInfos& AInfos, QObject* AComponent, QString& AProject) {
    if (const auto* document = qobject_cast<const TSuperCalcModule*>(AComponent)) {
        AProject = document->GetModuleId();
        return true;
    }
    if (AComponent && AComponent->isWidgetType()) {
        AProject = AInfos.GetCtrlProjName(AComponent);
        return true;
    }
    return false;
}

} // namespace

QString TFQHlpInfos::HHCFNPath(QObject* AComponent) const {
    QString project;
    return ProjectOfComponent(*this, AComponent, project) ? HHCFNPath(project)
                                                          : THlpInfos::HHCFNPath(AComponent);
}

QString TFQHlpInfos::HHKFNPath(QObject* AComponent) const {
    QString project;
    return ProjectOfComponent(*this, AComponent, project) ? HHKFNPath(project)
                                                          : THlpInfos::HHKFNPath(AComponent);
}

QString TFQHlpInfos::BKMFNPath(QObject* AComponent) const {
    QString project;
    return ProjectOfComponent(*this, AComponent, project) ? BKMFNPath(project)
                                                          : THlpInfos::BKMFNPath(AComponent);
}

QString TFQHlpInfos::HHPFNPath(QObject* AComponent) const {
    QString project;
    return ProjectOfComponent(*this, AComponent, project) ? HHPFNPath(project, -1)
                                                          : THlpInfos::HHPFNPath(AComponent);
}

QString TFQHlpInfos::HUDFNPath(QObject* AComponent) const {
    QString project;
    return ProjectOfComponent(*this, AComponent, project) ? HUDFNPath(project, -1)
                                                          : THlpInfos::HUDFNPath(AComponent);
}

QString TFQHlpInfos::HAFFNPath(QObject* AComponent) const {
    QString project;
    return ProjectOfComponent(*this, AComponent, project) ? HAFFNPath(project, -1)
                                                          : THlpInfos::HAFFNPath(AComponent);
}

QString TFQHlpInfos::HHPTitle(QObject* AComponent) const {
    if (AComponent && AComponent->isWidgetType()) return GetCtrlModuleName(AComponent);
    return THlpInfos::HHPTitle(AComponent);
}
