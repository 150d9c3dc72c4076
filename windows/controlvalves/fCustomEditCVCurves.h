// The base of the small modal pages that edit a part of a control-valve
// document from the pressure-curves window: the page's controls are bound
// straight to the document, so every entry recalculates it; a snapshot
// taken when the document is attached lets the caller return to it when the
// page is cancelled. OK is offered only while the document has one to three
// valid operating points, and closes with Cancel when nothing was
// calculated since the page opened.
#pragma once

#include "core/windows/FFluvon.h"

#include <QPointer>
#include <QString>

#include <memory>

class QPushButton;
class QScreen;
class QScrollArea;
class TAutoAlignGroupBox;
class TCalcMessageContainer;
class TCalcSource;
class TCustomAutoAlignGroupBox;
class TCustomSCM3ControlValves;
class TSnapShot;

class TFormCustomEditCVCurves : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormCustomEditCVCurves(QWidget* AOwner = nullptr);
    ~TFormCustomEditCVCurves() override;

    // Takes the document's snapshot. The page keeps it aside: a dialog
    // that opened the page keeps its own snapshot of the document, and a
    // value dialog opened from the page does not replace the page's.
    virtual void StoreSCM(TCustomSCM3ControlValves* ASCM);
    // Returns the document to the page's snapshot.
    virtual void Restore();
    // Attaches the document (snapshot, calculation source, help), builds the
    // page's controls and sets the caption. The page counts as initialised
    // afterwards also when this fails.
    virtual void Initialize(TCustomSCM3ControlValves* aSCM, const QString& aCaption);

    TCustomSCM3ControlValves* SCM() const;
    bool InitOk() const { return fInitOk; }
    // No calculation ran since the document was attached.
    bool CharIsCalculated() const { return fCharIsCalculated; }
    TCalcMessageContainer* StoredCalcMessageContainer() const;

    // A page shown before Initialize raises.
    void setVisible(bool Visible) override;
    int exec() override;
    // Closing unlinks the document, without a calculation.
    void done(int Result) override;

    // Cancel when nothing was calculated since the page opened, else OK.
    void ButtonOkClick();
    // The client area follows the group box, within the height limit.
    void AutoAlignGroupBoxAfterAlign();
    // The larger of 480 pixels and three quarters of the screen's height.
    static int32_t HeightLimit(const QScreen* Screen);
    // The help context of the focused control's item in the module window
    // that owns the document; always handled.
    bool MyFormContextIdHelp(uint16_t Command, int32_t& ContextId, bool& CallHelp);
    // The control of the item on the page; none.
    QWidget* ControlOf(const QString& ItemName) const;

    TCalcSource* CalcSource1 = nullptr;
    QWidget* PanelButtons = nullptr;
    QWidget* PanelGroup = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QScrollArea* ScrollBox = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBox = nullptr;

protected:
    // Creates the page's controls once the document is attached.
    virtual void BuildPage() {}
    virtual void CalcSource1BeforeCalculate();
    virtual void CalcSource1AfterCalculate();

    // A headed group below the groups in Parent, or in the main group box.
    TAutoAlignGroupBox* AddGroup(TCustomAutoAlignGroupBox* Parent, const QString& Caption,
                                 int32_t HelpContext);
    // The default control of each named item the document has, in Group,
    // bound through CalcSource1; the page's value dialogs connect to them.
    void AddItems(TCustomAutoAlignGroupBox* Group, std::initializer_list<const char*> Names);
    // The item's control as a check box, or a choice of a switch's states.
    void AddCheckBox(TCustomAutoAlignGroupBox* Group, const char* Name);
    void AddSwitchGroup(TCustomAutoAlignGroupBox* Group, const char* Name);

private:
    void SetSCM3ControlValves(TCustomSCM3ControlValves* ASCM);
    void CheckInit() const;
    void AddRow(TCustomAutoAlignGroupBox* Group, const char* Name, int Kind);

    bool fInitOk = false;
    bool fCharIsCalculated = true;
    bool fAligning = false;
    bool fBuilt = false;
    QPointer<TCustomSCM3ControlValves> fSCM;
    std::unique_ptr<TSnapShot> fSnapShot;
    QPointer<TCalcMessageContainer> fStoreCalcMessageContainer;
};
