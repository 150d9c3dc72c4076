// The parameter list for print and export: the group boxes and numeric
// fields of a module window as headline and parameter rows, one column per
// calculation document of the kind with its display values, units, icons,
// notes and messages, and the rows the user switched off, kept as a simple
// parameter-list scheme (".spl").
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/controls/ExtCalcControls.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkMessages.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TCalcMessage;
class TCustomAutoAlignGroupBox;
class TDisplayNumFormat;
class TELBase;
class TExportListPrintOptions;
class TExportParamList;
class TAncestorCalcModule;
struct TCalcMessageClassInfo;
using TCalcMessageClass = const TCalcMessageClassInfo*;

namespace ExtCalcControls {
enum TLabelStyle : uint8_t;
}

using TParamElementChange = std::function<void(TELBase* Element)>;

// A row of the list; its list owns it, and freeing it takes it off the list.
class TELBase {
public:
    explicit TELBase(TExportParamList* AList = nullptr);
    virtual ~TELBase();
    TELBase(const TELBase&) = delete;
    TELBase& operator=(const TELBase&) = delete;

    QString Caption;
    bool Checked() const { return FChecked; }
    // A change calls OnCheckStateChanged.
    void SetChecked(bool Value);
    bool LowDetail = false;
    TParamElementChange OnCheckStateChanged;
    TExportParamList* List() const { return FList; }

private:
    friend class TExportParamList;
    bool FChecked = true;
    TExportParamList* FList;
};

// A group box of the window.
class TELHeadline : public TELBase {
public:
    using TELBase::TELBase;
    // Exported even without checked rows below it.
    bool ForceExport = false;
};

// One calculation item, with one entry per document column.
class TELItem : public TELBase {
public:
    explicit TELItem(TExportParamList* AList = nullptr);
    ~TELItem() override;

    QString Name;
    QString ShortCaption;
    // The label style of the window's field (lsLong by default).
    ExtCalcControls::TLabelStyle LabelStyle = ExtCalcControls::TLabelStyle(0);
    // The window field's number format, owned; nullptr while none was taken.
    TDisplayNumFormat* DisplayFormat() const { return FDisplayFormat.get(); }
    void SetDisplayFormat(const TDisplayNumFormat* Value);

    int32_t Count() const { return int32_t(FValues.size()); }
    // Entries of column i; an empty one for an index out of range.
    QVariant Value(int32_t i) const;
    QStringList Note(int32_t i) const;
    TCalcInfoIcons ShownIcons(int32_t i) const;
    TTroubleIcon TroubleIcon(int32_t i) const;
    QString CalcUnitName(int32_t i) const;
    void AddValue(const QVariant& AValue, const QStringList& ANote, const QString& ACalcUnitName,
                  TTroubleIcon ATroubleIcon, TCalcInfoIcons AShownIcons);

private:
    struct TEntry {
        QVariant Value;
        QStringList Note;
        QString CalcUnitName;
        TTroubleIcon TroubleIcon = tiError;
        TCalcInfoIcons ShownIcons;
    };
    std::unique_ptr<TDisplayNumFormat> FDisplayFormat;
    std::vector<TEntry> FValues;
};

// A numeric parameter row, and the row of a check box.
class TELParameter : public TELItem {
public:
    using TELItem::TELItem;
};
class TELBool : public TELItem {
public:
    using TELItem::TELItem;
};

// A detached copy of a calculation message.
struct TExportCalcMessage {
    int32_t No = -1;
    QString MessageStr;
    QString CalcModuleName;
    QString CalcItemName;
    QString TypeText;
    tCalcMessageType MessageType = cmCalculationError;
    tFocusType FocusType = ftNoFocus;
    int32_t HelpContextId = 0;
    int32_t ModuleNo = -1;
    QString WinControlName;
    TCalcMessageClass CalcMessageClass = nullptr;
};

// The messages of one column, grouped by message class (type text); a
// class holds each message text once.
class TExportMessageList {
public:
    // Starts with the five printed message classes.
    TExportMessageList();
    ~TExportMessageList();
    TExportMessageList(const TExportMessageList&) = delete;
    TExportMessageList& operator=(const TExportMessageList&) = delete;

    int32_t MsgClassCount() const { return int32_t(FClasses.size()); }
    // Empty, resp. nullptr, for an index out of range.
    QString MsgClasses(int32_t i) const;
    TCalcMessageClass ClassOfMsgClasses(int32_t AIndex) const;
    int32_t MessageCount(int32_t AClass) const;
    // The message text; empty for an index out of range.
    QString Messages(int32_t AClass, int32_t Index) const;
    const TExportCalcMessage* GetExCalcMessage(int32_t AClass, int32_t AIndex) const;
    // All messages of all classes.
    int32_t Count() const;

    // The classes stay.
    void Clear();
    void ClearMessages();
    void ClearMessagesOfClass(int32_t AClassIndex);
    // The index of the class, added when new.
    int32_t AddMsgClass(const QString& AMsgClassName, TCalcMessageClass AClass);
    // Adds the class when new, then a copy of the message unless the class
    // holds that text already.
    void AddMessage(const QString& AClass, const TCalcMessage& AMessage);
    // -1 when absent.
    int32_t IndexOfClass(const QString& AClass) const;
    int32_t IndexOfMessage(int32_t AClass, const QString& AMessage) const;
    // Back to the five printed classes, without messages.
    void InitMsgClasses();

private:
    struct TClassEntry {
        QString Name;
        TCalcMessageClass Class = nullptr;
        std::vector<std::unique_ptr<TExportCalcMessage>> Messages;
    };
    std::vector<TClassEntry> FClasses;
};

class TExportParamList : public QObject {
    Q_OBJECT

public:
    // With AWantUseDefaultScheme the default scheme is applied at once and
    // whenever rows are added.
    explicit TExportParamList(QObject* AOwner = nullptr, bool AWantUseDefaultScheme = false);
    ~TExportParamList() override;

    TELBase* Items(int32_t Index) const;
    // Puts the element at that place; the one there before is freed.
    void SetItems(int32_t Index, TELBase* Value);
    int32_t Count() const { return int32_t(FItems.size()); }
    // Empty for an index out of range.
    QString ColHeaders(int32_t Index) const;
    // nullptr outside 0 .. ValueCount - 1.
    TExportMessageList* Messages(int32_t Column) const;
    int32_t ValueCount() const { return int32_t(FMessages.size()); }
    QString Caption;
    QString SchemeName;
    bool IsPrivateScheme = false;
    TExportListPrintOptions* PrintOptions() const { return FPrintOptions.get(); }
    void SetPrintOptions(const TExportListPrintOptions& Value);
    bool WantUseDefaultScheme = false;
    // Told when a parameter row is switched on or off.
    TParamElementChange OnCheckStateChanged;

    // A headline and, in layout order, the numeric fields and nested boxes.
    void AddGroupBox(TCustomAutoAlignGroupBox* AGroupBox);
    // A numeric field container gives its rows; anything else nothing.
    void AddControl(QWidget* AControl);
    TELHeadline* AddHeadline(const QString& AHeadline, bool ForceExport);
    // Takes the element.
    void AddElement(TELBase* AElement);
    // Takes it off the list without freeing it.
    void DelElement(TELBase* AElement);
    // The first item row of that name; -1 when none.
    int32_t IndexOf(const QString& ParamName) const;
    // Element Index is a headline with a checked row before the next headline.
    bool HasCheckedChilds(int32_t Index) const;

    // One column from a document (or a module): every item row takes the
    // item of its name; a row whose name it lacks stays empty.
    void AddModuleValues(TAncestorCalcModule* ACalcModule, const QString& ColHeadItem);

    // The name-and-scope forms record the scheme as the current one.
    void LoadScheme(const QString& ASchemeName, bool IsPrivate);
    // Every item row is checked exactly when the file does not name it;
    // nothing when the file is missing.
    void LoadScheme(const QString& AFileName);
    void SaveScheme(const QString& ASchemeName, bool IsPrivate);
    // The names of the item rows switched off.
    void SaveScheme(const QString& AFileName);
    // The scheme the program options name as the default.
    void LoadDefaultScheme();

private:
    friend class TELBase;
    void AddNumContainer(QWidget* AContainer);
    void Remove(TELBase* AElement);

    std::vector<TELBase*> FItems;
    QStringList FColHeaders;
    std::vector<std::unique_ptr<TExportMessageList>> FMessages;
    std::unique_ptr<TExportListPrintOptions> FPrintOptions;
    bool FAddingGroupBox = false;
};

namespace ExportParamList {

// The name of the settings value that holds the default scheme.
inline constexpr char16_t cDefaultSchemeProp[] = u"BraskSimpleSelParamScheme";

// A name with "/" is a path (".spl" added unless present); else the file
// of the scope's template folder. For reading, a missing file gives "".
QString SimpleParamListSchemeFileName(const QString& Name, bool ForSave, bool IsPrivate);

} // namespace ExportParamList
