// The panel that shows the additional data fields of the window's current
// document on a module page: one row per visible field (long label, short
// label, edit control) aligned with the numeric fields around it, in tab
// order, rebuilt on every definition change of the fields.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

Q_MOC_INCLUDE("core/controls/ExtCalcControlsField.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSources.h")

class QLabel;
class TCalcNumContAllign;
class TCalcNumContParam;
class TCalcSource;
class TCustomAutoAlignGroupBox;
class TFieldCalcLink;
class TFQAdditionalData;
class TFQAdditionalDatas;
class TSuperCalcModule;

// Declared and stored; nothing depends on it.
enum TEAddDataPanelStyle : uint8_t { adpsAuto, adpsDataControls };

class TAddDatasPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TCalcSource* CalcSource READ CalcSource WRITE SetCalcSource)
    Q_PROPERTY(TCalcNumContParam* CalcNumContParam READ CalcNumContParam WRITE SetCalcNumContParam)
    Q_PROPERTY(
        TCalcNumContAllign* CalcNumContAllign READ CalcNumContAllign WRITE SetCalcNumContAllign)
    Q_PROPERTY(TEDetailLevel DetailLevel READ DetailLevel WRITE SetDetailLevel)
    Q_PROPERTY(bool Invisible READ Invisible WRITE SetInvisible)
    Q_PROPERTY(TInvisibleReason InvisibleReason READ InvisibleReason STORED false)

public:
    Q_INVOKABLE explicit TAddDatasPanel(QWidget* AOwner = nullptr);
    ~TAddDatasPanel() override;

    // The window's calculation source; the panel shows the fields of the
    // document behind it.
    TCalcSource* CalcSource() const;
    void SetCalcSource(TCalcSource* Value);
    TCalcNumContParam* CalcNumContParam() const { return FCalcNumContParam; }
    void SetCalcNumContParam(TCalcNumContParam* Value);
    TCalcNumContAllign* CalcNumContAllign() const { return FCalcNumContAllign; }
    void SetCalcNumContAllign(TCalcNumContAllign* Value);
    TEDetailLevel DetailLevel() const { return FDetailLevel; }
    // Inside an auto-aligning group box the box's level counts, not Value.
    void SetDetailLevel(TEDetailLevel Value);
    bool Invisible() const { return FInvisible; }
    // Switched off the panel is hidden.
    void SetInvisible(bool Value);
    TEAddDataPanelStyle Style() const { return FStyle; }
    void SetStyle(TEAddDataPanelStyle Value) { FStyle = Value; }
    // irInvisible when switched off; with an item behind the field link also
    // irDisplayState (item not shown) and irDetailLevel (item below the level).
    TInvisibleReason InvisibleReason() const;

    // The fields shown: the document's when the source has a module, else
    // those given here.
    TFQAdditionalDatas* AdditionalDatas() const;
    void SetAdditionalDatas(TFQAdditionalDatas* Value);
    // The nearest enclosing auto-aligning group box, nullptr when none.
    TCustomAutoAlignGroupBox* ParentAAGB() const;
    // Handed to the shown list, which evaluates its formulas; empty without list.
    QString CalculationFileName() const;
    void SetCalculationFileName(const QString& Value);

    // The labels and controls in display order.
    int32_t SortedControlCount() const { return static_cast<int32_t>(FSortedControls.size()); }
    QWidget* SortedControls(int32_t Index) const;
    // -1 when absent.
    int32_t IndexOfControl(const QWidget* AControl) const;

    // The screen density the label offsets follow; the screen's by default.
    int32_t PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int32_t Value) { FPixelsPerInch = Value; }
    // The vertical offset of a field's labels against its control's top.
    static int32_t LabelYOffset(const TFQAdditionalData* AField, int32_t PixelsPerInch);

    // The window finished loading: the item font of the options.
    virtual void Loaded();
    virtual void MainOptionsChange(QObject* Sender);
    // Rebuilds the rows and, unless the document is inside an update bracket,
    // tells the enclosing group box of a changed reason of invisibility.
    virtual void RefreshVisible();
    // Rebuilds the rows; the module window recolours its edits.
    virtual void RefreshControls();
    // Width and height become the largest edges of the shown children.
    void Remeasure();

    TNotifyEvent OnAdditionalDataChange;

protected:
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void CreateDataControls();
    // Whether the panel shows the field at its detail level.
    bool FieldVisible(const TFQAdditionalData* AField) const;
    QLabel* NewLabel(const QString& Text, int32_t Left, int32_t Top, int32_t Width,
                     Qt::Alignment Alignment);
    void CalcLinkEditingChange(QObject* Sender);
    void ListEditingChange(QObject* Sender);
    void Listen(TFQAdditionalDatas* AList);
    void StopListening(TFQAdditionalDatas* AList);
    void TakeParentParams();
    void ApplyItemFont();
    void RefreshEditColors();
    // The labels of the control's or label's field link in the hover colour,
    // or in the panel's colour.
    void Hover(QObject* Source, bool Enter);
    QWidget* ControlOfLabel(const QObject* ALabel) const;
    TSuperCalcModule* Document() const;

    std::unique_ptr<TFieldCalcLink> FCalcLink;
    QPointer<TCalcNumContParam> FCalcNumContParam;
    QPointer<TCalcNumContAllign> FCalcNumContAllign;
    TEDetailLevel FDetailLevel = dlHigh;
    TInvisibleReason FOldInvisibleReason;
    bool FInvisible = false;
    TEAddDataPanelStyle FStyle = adpsAuto;
    QPointer<TFQAdditionalDatas> FAdditionalDatas;
    QPointer<TFQAdditionalDatas> FSCMAdditionalDatas;
    std::vector<QPointer<QWidget>> FSortedControls;
    bool FDesignLabelCreated = false;
    int32_t FPixelsPerInch = 96;
    bool FBuilding = false;
};
