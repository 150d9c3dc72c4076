// What the "Linealwerte" windows of the curve windows share: a tool window
// over its curve window with the values at the ruler in read-only fields
// bound to the ruler source of the characteristics shown. The user chooses
// their units here; the values come from the chart. A table of the window's
// own (field widths, frame, head line, items, size) is all that differs.
#pragma once

#include "core/windows/FFluvon.h"

#include <QList>

#include <vector>

class QScrollArea;
class TAutoAlignGroupBox;
class TCalcNumContAllign;
class TCalcNumContainer;
class TCalcSource;

class TFormRulerValues : public TFormFluvon {
    Q_OBJECT

public:
    // What one ruler window has of its own.
    struct TLayout {
        const char* ObjectName;
        // The field columns: the whole field, the value, the unit button and
        // the labels.
        int FieldWidth, EditWidth, ButtonWidth, ShortLabelWidth, LongLabelWidth;
        // Kept where the user moves it and as large as the user makes it;
        // else as it was when it closed.
        bool KeptWhereMoved;
        // A sunken frame around the values.
        bool Sunken;
        // The head line with the detail button that shows the further values.
        bool DetailHead;
        // The item names of the fields, in their order.
        std::vector<const char*> Items;
        // The first size, unscaled.
        int Width, Height;
    };

    ~TFormRulerValues() override;

    TCalcSource* CalcSourceRuler() const { return FCalcSourceRuler; }
    const QList<TCalcNumContainer*>& Fields() const { return fFields; }
    TCalcNumContainer* Field(const QString& ItemName) const;

    QWidget* PanelRulerValues = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBox1 = nullptr;

protected:
    // A tool window over the window of Owner (over the active window without one).
    TFormRulerValues(QWidget* Owner, const TLayout& Layout);

    // The user changed a unit: the curve window follows.
    virtual void UnitsChanged() = 0;
    // The window closed: the curve window's switch follows, so that it
    // offers the window again.
    virtual void Closed() = 0;

    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    bool event(QEvent* Event) override;

private:
    void FitClientToBox(int Extra);

    TCalcSource* FCalcSourceRuler = nullptr;
    TCalcNumContAllign* FCalcNumContAllign = nullptr;
    QList<TCalcNumContainer*> fFields;
    bool FFitting = false;
};
