// The composer's window controls: which controls are printed, what each
// kind becomes on paper (group box headlines, numeric fields with caption,
// value, unit and icons, check and radio boxes, labels, edits, panels), the
// number layout with decimal alignment, the additional data, and the
// pictures and shapes the controls leave on the page.
#include "core/print/Fluvon.Print.Main.h"

#include "base/controls/Fluvon.Controls.NumFormat.h"
#include "base/controls/NumEdit.h"
#include "base/controls/YRKStdCtrls.h"
#include "base/controls/YRKStdCtrlsPainted.h"
#include "base/declarations/SubProcs.h"
#include "base/forms/DMGui.h"
#include "base/forms/UPrintables.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcUnit.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/AddDatasPanel.h"
#include "core/framework/CalcMessager.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/DescriptionListView.h"
#include "core/framework/FQAdditionalData.h"
#include "core/print/ExportParamList.h"
#include "core/print/Fluvon.Print.Elements.h"
#include "core/print/Fluvon.Print.PrintTable.h"
#include "core/print/Fluvon.Print.TextBlock.h"
#include "core/print/Fluvon.Print.Tools.h"
#include "core/print/UValueList.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

int32_t Round(double Value) {
    return int32_t(std::lround(Value));
}

QString Eights(int32_t Count) {
    return QString(std::max(0, Count), u'8');
}

// The pictures of the library's resources, loaded once.
const QImage& ResourceImage(const QString& Name) {
    static QHash<QString, QImage> images;
    auto found = images.find(Name);
    if (found == images.end())
        found = images.insert(Name, QImage(QStringLiteral(":/PrintImages/") + Name));
    return *found;
}

TAlignment AlignmentOf(Qt::Alignment Alignment) {
    if (Alignment & Qt::AlignRight) return taRightJustify;
    if (Alignment & Qt::AlignHCenter) return taCenter;
    return taLeftJustify;
}

bool IsPanel(const QObject* Object) {
    return qobject_cast<const TPanel*>(Object) || qobject_cast<const TYRKPanel*>(Object);
}

// The field shows a numeric edit for a parameter.
bool HasNumEdit(const TCalcNumContainer* Field) {
    return Field->CalcNumEdit() && !Field->UseCalcTextEdit() &&
           qobject_cast<TCalcParameter*>(Field->CalcItem());
}

QString UnitNameOf(const TCalcNumContainer* Field) {
    if (!qobject_cast<TCalcParameter*>(Field->CalcItem()) || Field->UnitButtonStyle() == ubsNone)
        return QString();
    return Field->CalcUnits() ? Field->CalcUnits()->CalcUnitName() : QString();
}

} // namespace

// ---- Pictures and shapes ----

TRect TCalcPrint::ShapeBox(int32_t Left) const {
    return {Left, Y + ShapeSpc(), Left + ShapeHeight(), Y + ShapeSpc() + ShapeHeight()};
}

TRect TCalcPrint::IconBox(int32_t Left) const {
    return {Left, Y + IconSpc(), Left + IconWidth(), Y + IconSpc() + IconHeight()};
}

TBmpImageElement* TCalcPrint::PrintImageRessource(const QString& ResName, const TRect& R,
                                                  TAlign Alignment) {
    if (!WantPrintCurrentPage() || !GetCurrentPage()) return nullptr;
    const QImage& image = ResourceImage(ResName);
    if (image.isNull()) return nullptr;
    auto* element = new TBmpImageElement(this);
    element->Bitmap = Fluvon::Print::Elements::PrintFreeList().Add(image);
    element->PaintRect = R;
    element->Align = Alignment;
    element->ResName = ResName;
    GetCurrentPage()->AddElement(element);
    return element;
}

TBmpImageElement* TCalcPrint::PrintImageCollectionItem(int32_t ImageIndex, const TRect& R,
                                                       TAlign Alignment) {
    const TDataModuleGUI* gui = DMGui::DataModuleGUI();
    const TImageCollectionItem* item =
        gui ? gui->ImageCollectionInfoIcons().Item(ImageIndex) : nullptr;
    if (!item) return nullptr;
    PrintedIconList.push_back(ImageIndex);
    if (!WantPrintCurrentPage() || !GetCurrentPage()) return nullptr;
    QImage bitmap(55, 65, QImage::Format_ARGB32);
    bitmap.fill(Qt::transparent);
    {
        QPainter painter(&bitmap);
        painter.drawImage(QRect(0, 0, 55, 65), item->Image(55, 65));
    }
    auto* element = new TBmpImageElement(this);
    element->Bitmap = Fluvon::Print::Elements::PrintFreeList().Add(bitmap);
    element->PaintRect = R;
    element->Align = Alignment;
    GetCurrentPage()->AddElement(element);
    return element;
}

void TCalcPrint::PrintImageListItem(const TImageList& List, int32_t Index, const TRect& R) {
    if (Index < 0 || Index >= List.Count() || !WantPrintCurrentPage()) return;
    PrintBmpImage(Fluvon::Print::Elements::PrintFreeList().Add(List.Image(Index)), R);
}

void TCalcPrint::PrintImage(const QString& FileName, const TRect& R) {
    if (!WantPrintCurrentPage() || !GetCurrentPage()) return;
    auto* element = new TImageElement(this);
    element->FileName = FileName;
    element->PaintRect = R;
    GetCurrentPage()->AddElement(element);
}

void TCalcPrint::PrintBmpImage(const QImage* Bitmap, const TRect& R) {
    if (!WantPrintCurrentPage() || !GetCurrentPage() || !Bitmap) return;
    auto* element = new TBmpImageElement(this);
    element->Bitmap = Bitmap;
    element->PaintRect = R;
    GetCurrentPage()->AddElement(element);
}

void TCalcPrint::PrintLine(TColor Color, int32_t Width, Qt::PenStyle Style, const TRect& R) {
    if (!WantPrintCurrentPage() || !GetCurrentPage()) return;
    auto* line = new TLineElement(this);
    line->PenColor = Color;
    line->PenWidth = Width;
    line->PenStyle = Style;
    line->PaintRect = R;
    GetCurrentPage()->AddElement(line);
}

void TCalcPrint::PrintRectangle(TColor PenColor, TColor FillColor, int32_t PenWidth,
                                Qt::PenStyle Style, const TRect& R, bool Transparent) {
    if (!WantPrintCurrentPage() || !GetCurrentPage()) return;
    auto* rectangle = new TRectangleElement(this);
    rectangle->PenColor = PenColor;
    rectangle->BrushColor = FillColor;
    rectangle->PenWidth = PenWidth;
    rectangle->PenStyle = Style;
    rectangle->PaintRect = R;
    rectangle->WantTransparent = Transparent;
    GetCurrentPage()->AddElement(rectangle);
}

void TCalcPrint::PrintEllipse(TColor PenColor, TColor FillColor, int32_t PenWidth,
                              Qt::PenStyle Style, const TRect& R) {
    if (!WantPrintCurrentPage() || !GetCurrentPage()) return;
    auto* ellipse = new TEllipseElement(this);
    ellipse->PenColor = PenColor;
    ellipse->BrushColor = FillColor;
    ellipse->PenWidth = PenWidth;
    ellipse->PenStyle = Style;
    ellipse->PaintRect = R;
    GetCurrentPage()->AddElement(ellipse);
}

// ---- Numbers ----

const TDisplayNumFormat& TCalcPrint::LonelyNumFormat() {
    static TDisplayNumFormat* format = [] {
        auto* f = new TDisplayNumFormat;
        f->SetMinDigits(1);
        f->SetMaxDigits(8);
        f->SetSignificantDigits(8);
        f->SetThousandSeparator(true);
        f->SetMaxPosFloatDigits(6);
        f->SetMaxNegFloatDigits(3);
        f->SetNumberFormat(nfScientific);
        f->SetExpStep(3);
        f->SetMaxSignificiantDigits(11);
        return f;
    }();
    return *format;
}

int32_t TCalcPrint::NumberWidth(const TDisplayNumFormat& Format, bool Maximum, const QFont& AFont) {
    const int32_t digits = Format.MaxPosFloatDigits();
    const QString decimal(Rtl::FormatSettings().DecimalSeparator);
    const auto separators = [&] {
        if (!Format.ThousandSeparator() || digits <= 0) return 0;
        const int32_t k = Round(std::log10(double(digits)) + 0.5) / 3;
        return k > 0 ? CalcTextWidth(QString(k, Rtl::FormatSettings().ThousandSeparator), AFont)
                     : 0;
    };
    if (Maximum) {
        int32_t width =
            CalcTextWidth(QStringLiteral("+E+88") + Eights(digits), AFont) + separators();
        if (Format.SignificantDigits() > 0)
            width += CalcTextWidth(decimal + Eights(Format.SignificantDigits()), AFont);
        return width;
    }
    switch (Format.NumberFormat()) {
    case nfFloat:
        return CalcTextWidth(u'+' + Eights(16), AFont);
    case nfInteger:
        return CalcTextWidth(u'+' + Eights(Round(std::log10(2147483648.0) + 1.5)), AFont);
    default:
        return CalcTextWidth(QStringLiteral("+E+88") + Eights(digits), AFont) + separators() +
               CalcTextWidth(decimal + Eights(5), AFont);
    }
}

void TCalcPrint::PrintNumber(const QString& Text, const TRect& R, const TDisplayNumFormat& Format,
                             bool AllInOne) {
    if (!WantPrintCurrentPage()) return;
    const int32_t eight = CalcTextWidth(QStringLiteral("8"), FFont);
    const qsizetype e = Text.indexOf(u'E', 0, Qt::CaseInsensitive);
    // A field's text already stands its exponent apart ("808.08 E-6"): the
    // blanks around the "E" are the printout's own, one on each side.
    const QString mantissa = e < 0 ? Text : Text.left(e).trimmed();
    const QString exponent = e < 0 ? QString() : Text.mid(e + 1).trimmed();
    if (FOptions->NumberAlignment() == naRight) {
        const QString text = e < 0 ? Text : mantissa + QStringLiteral(" E ") + exponent;
        PrintText(text, {R.Left, R.Top + 1, R.Right - eight, Rect.Bottom}, taRightJustify, false);
        return;
    }
    const bool scientific = Format.NumberFormat() == nfScientific;
    const int32_t m = Format.MinDigits(), M = Format.MaxDigits(), D = Format.SignificantDigits(),
                  N = Format.MaxNegFloatDigits();
    int32_t lo = M, hi = M;
    if (D != 0) {
        lo = std::max(m, std::min(M, D - 1)) + 1;
        hi = std::max(m, std::min(M, std::max(D + N - 1, D - 1)));
    }
    const int32_t expWidth = CalcTextWidth(QStringLiteral("E+88"), FFont);
    const int32_t q =
        std::min(R.Right - 2, R.Right + expWidth - CalcTextWidth(Eights(hi - lo), FFont) - 2);
    if (scientific && !AllInOne && !exponent.isEmpty()) {
        const int32_t w = CalcTextWidth(exponent, FFont);
        PrintText(exponent, {q - w, R.Top + 1, Rect.Right, Rect.Bottom}, taLeftJustify, false);
    }
    const int32_t ePos = q - expWidth;
    const qsizetype found = Text.indexOf(Rtl::FormatSettings().DecimalSeparator);
    const int32_t d = int32_t(found < 0 ? Text.size() + 1 : found + 1);
    int32_t left = 0;
    if (scientific) {
        // Separators line up as in an integer field of eleven characters.
        const QString pattern = QStringLiteral("   -888") +
                                Rtl::FormatSettings().ThousandSeparator + QStringLiteral("888");
        left = R.Left + CalcTextWidth(pattern.left(std::max(0, 12 - d)), FFont);
        if (Text.startsWith(u'-')) left += eight - CalcTextWidth(QStringLiteral("-"), FFont);
    } else {
        left = R.Right - CalcTextWidth(mantissa.left(d) + Eights(M), FFont) - 2;
    }
    left = std::max(left, 1);
    if (AllInOne) {
        const QString text =
            exponent.isEmpty() ? mantissa : mantissa + QStringLiteral(" E") + exponent;
        PrintText(text, {left, R.Top + 1, Rect.Right, Rect.Bottom}, taLeftJustify, false);
        return;
    }
    PrintText(mantissa, {left, R.Top + 1, Rect.Right, Rect.Bottom}, taLeftJustify, false);
    if (!exponent.isEmpty())
        PrintText(QStringLiteral("E"), {ePos, R.Top + 1, Rect.Right, Rect.Bottom}, taLeftJustify,
                  false);
}

// ---- The printing test ----

bool TCalcPrint::BaseWantPrint(const QWidget* Control) const {
    if (IsControlExcluded(Control)) return false;
    if (qobject_cast<const QPushButton*>(Control)) return false;
    // A numeric field decides on its own enabled state; a radio button prints disabled too.
    const bool ownEnabledCounts = !qobject_cast<const TCalcNumContainer*>(Control) &&
                                  !qobject_cast<const TCalcRadioButton*>(Control);
    if (ownEnabledCounts && !Control->isEnabled()) return false;
    for (const QWidget* w = Control; w && !w->isWindow(); w = w->parentWidget()) {
        // The pages of a page control are hidden while another one is shown.
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget())) return false;
        if (w != Control && !w->isEnabled() && !qobject_cast<const TCalcRadioButton*>(Control))
            return false;
    }
    return true;
}

bool TCalcPrint::NumContainerIsEmpty(TCalcNumContainer* Field) const {
    TCalcItem* item = Field->CalcItem();
    if (!item) return true;
    if (item->GetHasNotes() && FOptions->NotesPoss().testFlag(TNormPrintOptions::ppParameter))
        return false;
    if (HasNumEdit(Field)) return Field->CalcNumEdit()->text().trimmed().isEmpty();
    return item->GetText().trimmed().isEmpty();
}

bool TCalcPrint::RowHasContent(TCalcNumContainer* Field) {
    auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(Field->parentWidget());
    const int32_t index = box ? box->IndexOf(Field) : -1;
    if (index < 0) return !NumContainerIsEmpty(Field);
    int32_t first = index;
    while (first > 0 && !box->GetSortedControlNode(first)->Vertical)
        --first;
    const int32_t count = box->GetSortedControlCount();
    for (int32_t i = first; i < count; ++i) {
        if (i > first && box->GetSortedControlNode(i)->Vertical) break;
        QWidget* control = box->GetSortControl(i);
        if (!control) continue;
        if (auto* field = qobject_cast<TCalcNumContainer*>(control)) {
            if (!NumContainerIsEmpty(field)) return true;
        } else if (!qobject_cast<TCalcRadioButton*>(control) && BasicWantPrint(control, true)) {
            // A radio button belongs to the row's field and is no content of its own.
            return true;
        }
    }
    return false;
}

bool TCalcPrint::NumContainerWantPrint(TCalcNumContainer* Field) {
    if (Field->isHidden()) return false;
    const QWidget* parent = Field->parentWidget();
    const bool enabled = parent ? Field->isEnabledTo(parent) : Field->isEnabled();
    if (enabled && (FOptions->PrintEmpty() || RowHasContent(Field))) return true;
    const TCNCCalcCheckBox* box = Field->CalcCheckBox();
    return box && Field->CheckBoxVisible() && box->isEnabledTo(Field);
}

bool TCalcPrint::RadioStateMatters(TCalcRadioButton* Button) {
    const TCustomCalcMultiSwitch* multiSwitch = Button->CalcMultiSwitch();
    QWidget* parent = Button->parentWidget();
    if (!multiSwitch || !parent) return true;
    bool bound = false;
    for (QWidget* control : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control == Button) continue;
        const TCalcItem* item = ItemControls::ItemOfControl(control);
        if (!item || multiSwitch->StateOfRadioItem(item->Name()) != Button->CalcMultiSwitchStateI())
            continue;
        bound = true;
        if (WantPrint(control)) return true;
    }
    return !bound;
}

bool TCalcPrint::BasicWantPrint(QObject* Control, bool InGroupTest) {
    const TPrintableList* printables = FOptions->Printables();
    const auto listedAndUnchecked = [&] {
        const int32_t index = printables ? printables->IndexOf(Control) : -1;
        return index >= 0 && !printables->Checked(index);
    };
    if (qobject_cast<TValueListPrintHere*>(Control)) return !listedAndUnchecked();
    if (auto* list = qobject_cast<tDescriptionListView*>(Control))
        return list->Active() && !listedAndUnchecked();
    auto* widget = qobject_cast<QWidget*>(Control);
    if (!widget || !BaseWantPrint(widget)) return false;
    if (auto* field = qobject_cast<TCalcNumContainer*>(widget)) return NumContainerWantPrint(field);
    if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(widget)) {
        if (box->Invisible()) return false;
        const int32_t count = box->GetSortedControlCount();
        for (int32_t i = 0; i < count; ++i)
            if (QWidget* child = box->GetSortControl(i); child && BasicWantPrint(child, true))
                return true;
        return false;
    }
    if (auto* grid = qobject_cast<TCalcControlGrid*>(widget))
        return grid->Rows().GetVisibleCount() > 0;
    if (auto* radio = qobject_cast<TCalcRadioButton*>(widget))
        return FOptions->PrintEmpty() || RadioStateMatters(radio);
    if (InGroupTest && qobject_cast<QLabel*>(widget)) return false;
    return true;
}

bool TCalcPrint::WantPrint(QObject* Control) {
    if (!BasicWantPrint(Control, false)) return false;
    if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(Control))
        if (!box->ShowFrame().Contains(sfHeadLine) || !box->HeadProps()->HeadLine()->Visible())
            return false;
    return FOptions->PrintCalculation() || qobject_cast<TAddDatasPanel*>(Control) ||
           qobject_cast<tDescriptionListView*>(Control) ||
           qobject_cast<TValueListPrintHere*>(Control);
}

// ---- Dispatch ----

int32_t TCalcPrint::ParentWidth(const QWidget* Control) const {
    if (FPrintingAddDatas) return FPrintingAddDatas->width();
    return Control && Control->parentWidget() ? Control->parentWidget()->width() : 0;
}

int32_t TCalcPrint::ControlLeft(const QWidget* Control) {
    return PrinterCoord(ParentWidth(Control), Control->x()) + Rect.Left;
}

void TCalcPrint::EndOfControl() {
    if (IsVerticalAligned)
        NewLine(-1, false, false, true);
    else
        WantNewLine = true;
}

bool TCalcPrint::DoBeforeComponent(QObject* Component, QObject* Next) {
    if (!Component) return true;
    const auto endPendingLine = [&] {
        if (WantNewLine && IsVerticalAligned) NewLine(-1, false, false, true);
    };
    const auto printTable = [&](TPrintTable* Table) {
        if (WantNewLine) NewLine(-1, false, false, true);
        PrintTable(Table);
    };
    if (WantPrint(Component)) {
        if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(Component)) {
            PrintGroupBoxHead(box);
        } else if (auto* radio = qobject_cast<TCalcRadioButton*>(Component)) {
            PrintRadioButton(radio);
        } else if (auto* field = qobject_cast<TCalcNumContainer*>(Component)) {
            PrintNumContainer(field);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(Component)) {
            PrintEdit(memo, memo->toPlainText(), false);
        } else if (auto* rich = qobject_cast<QTextEdit*>(Component)) {
            PrintEdit(rich, rich->toPlainText(), false);
        } else if (auto* date = qobject_cast<QDateTimeEdit*>(Component)) {
            PrintEdit(date, Rtl::DateToStr(Rtl::QDateTimeToDateTime(date->dateTime())), true);
        } else if (auto* edit = qobject_cast<QLineEdit*>(Component)) {
            PrintEdit(edit, edit->text(), false);
        } else if (auto* label = qobject_cast<QLabel*>(Component)) {
            PrintLabel(label);
        } else if (auto* check = qobject_cast<QCheckBox*>(Component)) {
            PrintCheckBox(check, check->checkState() == Qt::Checked, check->text());
        } else if (auto* yrkCheck = qobject_cast<TYRKCheckBox*>(Component)) {
            PrintCheckBox(yrkCheck, yrkCheck->Checked(), yrkCheck->Caption());
        } else if (auto* panel = qobject_cast<TAddDatasPanel*>(Component)) {
            AddDatasPanel = panel;
            if (FOptions->AddDataPos() == ppBegin || FOptions->AddDataPos() == ppMask)
                PrintAddDatas(panel);
        } else if (auto* here = qobject_cast<TValueListPrintHere*>(Component)) {
            if (FOptions->Tables()) {
                if (TPrintTable* table = CreatePrintTable(here->ValueList())) {
                    table->Caption = here->Caption();
                    printTable(table);
                }
            }
        } else if (auto* list = qobject_cast<tDescriptionListView*>(Component)) {
            printTable(CreatePrintTable(list));
        } else if (!IsPanel(Component) || qobject_cast<TCalcMessager*>(Component)) {
            auto* grid = qobject_cast<TCalcControlGrid*>(Component);
            if (grid && grid->Rows().GetVisibleCount() > 0)
                printTable(CreatePrintTable(grid));
            else
                endPendingLine();
        } else {
            PrintPanelLabels(qobject_cast<QWidget*>(Component));
        }
        AfterPrintedControl(Component);
    } else if (auto* data = qobject_cast<TClientDataSet*>(Component)) {
        printTable(CreatePrintTable(data));
    } else {
        endPendingLine();
    }
    if (auto* messager = qobject_cast<TCalcMessager*>(Component))
        if (!PrintMessageList(messager)) return false;
    if (auto* list = qobject_cast<TExportParamList*>(Component)) PrintExportParamList(list);
    Q_UNUSED(Next);
    return true;
}

void TCalcPrint::AfterPrintedControl(QObject* Control) {
    if (TCalcItem* item = ItemControls::ItemOfControl(Control)) {
        const QString caption = item->GetHint(ahAuto);
        if (item->GetHasNotes())
            AddExtraInfo(eikNote, caption, item->GetStringListNotes()->Text(), true,
                         FOptions->NotesPoss());
        if (item->GetHasComments())
            AddExtraInfo(eikComment, caption, item->GetStringListComments()->Text(), true,
                         FOptions->CommentsPoss());
    }
    if (!IsVerticalAligned) return;
    for (const TEExtraInfoKind kind : {eikComment, eikNote})
        PrintExtraInfos(kind, false, ExtraInfos()->CurrentMissing(kind, ppParameter) > 1,
                        ppParameter);
}

void TCalcPrint::PrintGroupBoxHead(TCustomAutoAlignGroupBox* Box) {
    LastSectionHeader.clear();
    if (WantNewLine) NewLine(-1, false, false, true);
    NextPage({{QStringLiteral("Head3")}, {QStringLiteral("LongCaption"), 2}});
    PrintHeadline(3, Box->Caption());
    LastSectionHeader = Box->Caption();
}

void TCalcPrint::PrintRadioButton(TCalcRadioButton* Button) {
    FFont = FOptions->FontLongCaption();
    NextPage({{QStringLiteral("LongCaption")}});
    X = ControlLeft(Button);
    const TCustomCalcMultiSwitch* multiSwitch = Button->CalcMultiSwitch();
    const bool checked =
        multiSwitch && multiSwitch->GetSwitchStatus() == Button->CalcMultiSwitchStateI();
    PrintImageRessource(checked ? QStringLiteral("RBCHECKED") : QStringLiteral("RBUNCHECKED"),
                        ShapeBox(X), alClient);
    bool bound = false;
    if (multiSwitch && Button->parentWidget())
        for (QWidget* control :
             Button->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const TCalcItem* item =
                control == Button ? nullptr : ItemControls::ItemOfControl(control);
            if (item &&
                multiSwitch->StateOfRadioItem(item->Name()) == Button->CalcMultiSwitchStateI()) {
                bound = true;
                break;
            }
        }
    // The field that stands for the state prints the caption.
    if (bound) return;
    X += Round(1.5 * ShapeHeight());
    PrintCaption(Button->CalcMultiSwitchState(), {X, Y, Rect.Right, Y + FontHeight(FFont)},
                 taLeftJustify);
    EndOfControl();
}

void TCalcPrint::PrintCheckBox(QWidget* Box, bool Checked, const QString& Caption) {
    FFont = FOptions->FontLongCaption();
    NextPage({{QStringLiteral("LongCaption")}});
    X = ControlLeft(Box);
    PrintImageRessource(Checked ? QStringLiteral("CBCHECKED") : QStringLiteral("CBUNCHECKED"),
                        ShapeBox(X), alClient);
    X += Round(1.5 * ShapeHeight());
    PrintCaption(Caption, {X, Y, Rect.Right, Y + FontHeight(FFont)}, taLeftJustify);
    EndOfControl();
}

void TCalcPrint::PrintEdit(QWidget* Edit, const QString& Text, bool IsDate) {
    if (qobject_cast<QPlainTextEdit*>(Edit) || qobject_cast<QTextEdit*>(Edit)) {
        NewLine(FontLongCaptionHeight, false, false, true);
        TTextBlock block;
        block.Text = Text.split(u'\n');
        block.Font = FOptions->FontValue();
        PrintTextBlock(&block, false, false);
        return;
    }
    FFont = FOptions->FontLongCaption();
    NextPage({{QStringLiteral("LongCaption")}});
    X = ControlLeft(Edit);
    if (FPrintingAddDatas && FOptions->PrintSymbols()) X += Round(3.36 * FontLongCaptionHeight);
    if (IsDate) {
        SimplePrint(Text);
    } else {
        TTextBlock block;
        block.Text = Text.split(u'\n');
        block.Font = FOptions->FontValue();
        block.Left = X;
        PrintTextBlock(&block, false, false);
    }
    EndOfControl();
}

void TCalcPrint::PrintLabel(QWidget* Widget) {
    auto* label = qobject_cast<QLabel*>(Widget);
    FFont = FOptions->FontLongCaption();
    FFont.setBold(label->font().bold());
    FFont.setItalic(label->font().italic());
    FFont.setUnderline(label->font().underline());
    NextPage({{QStringLiteral("LongCaption")}});
    const auto* calcLabel = qobject_cast<TFQCalcLabel*>(label);
    const QString text = calcLabel ? calcLabel->GetPrintCaption() : label->text();
    X = ControlLeft(label);
    const int32_t right =
        FPrintingAddDatas ? X + PrinterCoord(ParentWidth(label), label->width()) : Rect.Right;
    PrintCaption(text, {X, Y, right, Y + FontHeight(FFont)}, AlignmentOf(label->alignment()));
    EndOfControl();
}

void TCalcPrint::PrintPanelLabels(QWidget* Panel) {
    if (!Panel) return;
    FFont = FOptions->FontLongCaption();
    const int32_t w = ParentWidth(Panel);
    X = PrinterCoord(w, Panel->x()) + Rect.Left;
    if (Y + PrinterCoord(w, Panel->height()) >= Rect.Bottom - FooterHeight) NextPage();
    // By top, then left.
    std::map<std::pair<int, int>, QLabel*> sorted;
    for (QLabel* label : Panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        sorted.emplace(std::pair{label->y(), label->x()}, label);
    std::vector<QLabel*> labels;
    for (const auto& entry : sorted)
        labels.push_back(entry.second);
    const int32_t top = Y;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        QLabel* label = labels[i];
        const QLabel* previous = i > 0 ? labels[i - 1] : nullptr;
        const QLabel* next = i + 1 < labels.size() ? labels[i + 1] : nullptr;
        QFont font = FOptions->FontLongCaption();
        font.setBold(label->font().bold());
        font.setItalic(label->font().italic());
        if ((!previous || previous->y() != label->y()) && (!next || next->y() != label->y())) {
            TTextBlock block;
            block.Text = label->text().split(u'\n');
            block.Font = font;
            block.Left = Rect.Left;
            block.Width = Rect.Right - Rect.Left;
            PrintTextBlock(&block, false, false);
            continue;
        }
        FFont = font;
        const int32_t left = X + PrinterCoord(w, label->x());
        int32_t right = 0;
        const TAlignment alignment = AlignmentOf(label->alignment());
        if (alignment != taLeftJustify)
            right = PrinterCoord(w, label->x() + label->width());
        else if (!next || next->y() > label->y())
            right = std::min(PrinterCoord(w, label->x() + label->width()), Rect.Right);
        else
            right = PrinterCoord(w, std::max(label->x() + label->width(), next->x()));
        const int32_t labelTop = top + PrinterCoord(w, label->y());
        PrintText(label->text(), {left, labelTop, X + right, labelTop + FontHeight(FFont)},
                  alignment, true);
    }
    FFont = FOptions->FontLongCaption();
}

void TCalcPrint::PrintNumContainer(TCalcNumContainer* Field) {
    NextPage({{QStringLiteral("LongCaption")}});
    FFont = FOptions->FontLongCaption();
    if (!Field->parentWidget()) return;
    const int32_t w = ParentWidth(Field);
    const auto pc = [&](int32_t Value) { return PrinterCoord(w, Value); };
    const TLabelStyle style = Field->LabelStyle();
    const bool longLabel = style == lsLong || style == lsBoth;
    const bool shortLabel = style == lsShort || style == lsBoth;
    const int32_t L = longLabel ? Field->LongLabelWidth() + Field->SpaceWidth1() : 0;
    const int32_t S = shortLabel ? Field->ShortLabelWidth() + Field->SpaceWidth2() : 0;
    const int32_t iw = IconWidth();
    const int32_t iconRoom = Round(2.8 * iw);
    const int32_t I = Field->CalcInfoIcons().IsEmpty() ? 0 : iconRoom;
    const int32_t UW = pc(Round(Field->UnitButtonWidth() * 0.7 * PixelsPerInch / 96));
    const QString unit = UnitNameOf(Field);
    const int32_t valueHeight = FontHeight(FOptions->FontValue());
    int32_t V = 0, VW = 0;
    if (IsLonely) {
        VW = NumberWidth(LonelyNumFormat(), false, FOptions->FontValue()) + valueHeight;
        V = Rect.Right - VW - UW;
        if (unit.isEmpty()) VW += UW;
    } else {
        V = pc(L + Field->x() + S) + Rect.Left + I;
        VW = pc(Field->width() - L - S - Field->SpaceWidth3()) - I;
    }
    const int32_t blank = CalcTextWidth(QStringLiteral(" "), FFont);
    // Where the captions end: the short caption, else the icons.
    int32_t captionEnd = V - iconRoom;
    if (shortLabel) {
        const QString caption = Field->ShortCaption();
        X = IsLonely || style == lsBoth ? V - iconRoom - CalcTextWidth(caption + u' ', FFont)
                                        : Rect.Left;
        PrintText(caption, {X, Y, Rect.Right, Y + pc(Field->height())}, taLeftJustify, false);
        captionEnd = X;
    }
    X = pc(Field->x()) + Rect.Left;
    if (Field->CheckBoxVisible()) {
        TCNCCalcCheckBox* box = Field->CalcCheckBox();
        NextPage({{QStringLiteral("LongCaption")}});
        const int32_t boxWidth = box->parentWidget() ? box->parentWidget()->width() : w;
        X = PrinterCoord(boxWidth, box->x()) + Rect.Left;
        PrintImageRessource(box->State() == cbChecked ? QStringLiteral("CBCHECKED")
                                                      : QStringLiteral("CBUNCHECKED"),
                            ShapeBox(X), alClient);
        X += Round(1.5 * ShapeHeight());
        PrintCaption(box->Caption(), {X, Y, captionEnd - blank, Rect.Bottom}, taLeftJustify);
    } else if (longLabel) {
        PrintCaption(Field->LongCaption(), {X, Y, captionEnd - blank, Y + pc(Field->height())},
                     Field->LongLabelAlignment());
        X += pc(Field->LongLabelWidth() + Field->SpaceWidth1());
    }
    if (longLabel) {
        X = V - iconRoom;
        const TCalcInfoIcons shown = Field->VisibleInfoIcons();
        if (FOptions->PrintSymbols()) {
            if (const int32_t index = Fluvon::Print::PrintTable::InfoIconIndex(*Field); index >= 0)
                PrintImageCollectionItem(index, IconBox(X), alClient);
            X += Round(1.2 * iw);
        }
        const TTroubleIcon trouble = Field->TroubleIcon();
        if (shown.Contains(iiTroubleMaker) &&
            FOptions->WantMessage(TPrintTools::MessageClassOfTroubleIcon(trouble), mokIcon))
            PrintImageCollectionItem(TPrintTools::ImageIndexOfIcon(trouble), IconBox(X), alClient);
    }
    X = V;
    const bool numEdit = HasNumEdit(Field);
    if (!IsLonely) {
        if (numEdit) {
            TDisplayNumFormat format;
            format.Assign(Field->CalcNumEdit()->DisplayFormat());
            format.SetSignificantDigits(8);
            VW = NumberWidth(format, true, FOptions->FontValue()) + valueHeight;
        } else {
            VW = pc(Field->width() - (longLabel ? Field->LongLabelWidth() : 0) -
                    (shortLabel ? Field->ShortLabelWidth() : 0) - Field->SpaceWidth1() -
                    Field->SpaceWidth2() - Field->SpaceWidth3()) -
                 iw;
        }
    }
    if (Field->CalcEditVisible()) {
        FFont = FOptions->FontValue();
        if (numEdit) {
            TCalcNumEdit* edit = Field->CalcNumEdit();
            PrintNumber(edit->DisplayText(), {X, Y, X + VW, Y + pc(Field->height())},
                        *edit->DisplayFormat(), !Field->EffectiveForceMinWidth());
        } else if (TCalcItem* item = Field->CalcItem()) {
            PrintText(item->GetText(),
                      {X, Y, X + VW, Y + Round((1 + FOptions->AfterLineSpc()) * FontValueHeight)},
                      taLeftJustify, false);
        }
        FFont.setBold(false);
        FFont.setItalic(false);
        FFont.setUnderline(false);
        X += pc(Field->SpaceWidth3()) + VW + valueHeight;
    }
    if (!unit.isEmpty()) {
        FFont = FOptions->FontUnit();
        // The unit stays inside the right margin.
        X = std::min(X, Rect.Right - UW);
        PrintText(unit, {X, Y, X + UW, Y + pc(Field->height())}, taLeftJustify, false);
        X += pc(Field->UnitButtonWidth());
    }
    EndOfControl();
}

// ---- Additional data ----

void TCalcPrint::PrintAddDatas(TAddDatasPanel* Panel) {
    if (!FOptions->AddData() || !Panel) return;
    TFQAdditionalDatas* datas = Panel->AdditionalDatas();
    const int32_t count = datas ? datas->CountElements(FOptions->PrintEmpty(), true) : 0;
    if (count == 0 || Panel->width() == 0) return;
    NextPage({{QStringLiteral("Head3")}, {QStringLiteral("LongCaption"), count}});
    if (FOptions->AddDataPos() != ppMask)
        PrintHeadline(3, Rtl::Translate(QStringLiteral("Benutzerdefinierte Daten")) + u':');
    FFont = FOptions->FontLongCaption();
    // The fields end their lines themselves.
    const QScopedValueRollback<bool> vertical(IsVerticalAligned, false);
    const QScopedValueRollback<TAddDatasPanel*> printing(FPrintingAddDatas, Panel);
    const int32_t valueHeight = FontHeight(FOptions->FontValue());
    const int32_t VW = NumberWidth(LonelyNumFormat(), false, FOptions->FontValue()) + valueHeight;
    const int32_t unitWidth =
        Panel->CalcNumContParam() ? Panel->CalcNumContParam()->UnitButtonWidth() : 0;
    const int32_t UW = PrinterCoord(Panel->width(), Round(unitWidth * 0.7));
    const int32_t I = Round(2.8 * IconWidth());
    for (int32_t i = 0; i < count; ++i) {
        TFQAdditionalData* field = datas->GetElement(i, FOptions->PrintEmpty(), true);
        if (!field) continue;
        X = Rect.Left;
        if (auto* header = qobject_cast<TFQAddDataHeader*>(field)) {
            PrintHeadline(3, header->Caption());
            continue;
        }
        if (qobject_cast<TFQAddDataLine*>(field)) {
            const int32_t at = Y + FontValueHeight / 2;
            PrintLine(0x808080, 100, Qt::SolidLine, {Rect.Left, at, Rect.Right, at});
            CurrentLineHeight = FontValueHeight;
        } else if (auto* captioned = qobject_cast<TFQAddDataLongCaption*>(field)) {
            QObject* control = field->Controls()->ControlOfParent(Panel);
            if (!qobject_cast<TCalcNumContainer*>(control) && !qobject_cast<QCheckBox*>(control) &&
                !qobject_cast<TYRKCheckBox*>(control)) {
                FFont = FOptions->FontLongCaption();
                const int32_t C = Rect.Right - VW - UW;
                int32_t T = C - I;
                if (auto* captions = qobject_cast<TFQAddDataCaptions*>(field);
                    captions && !captions->ShortCaption().isEmpty()) {
                    X = T - CalcTextWidth(captions->ShortCaption() + u' ', FFont);
                    SimplePrint(captions->ShortCaption());
                    T = X;
                }
                PrintText(captioned->Caption(), {Rect.Left, Y, T, Y + 2 * FontHeight(FFont)},
                          taLeftJustify, false);
                X = C;
                FFont = FOptions->FontValue();
            }
            const TRect box{X, Y, X + VW, Y + 2 * FontHeight(FFont)};
            if (auto* integer = qobject_cast<TFQAddDataInt*>(field)) {
                PrintNumber(Rtl::FormatFloat(QStringLiteral("#,##0"), integer->Data()), box,
                            LonelyNumFormat(), false);
            } else if (auto* number = qobject_cast<TFQAddDataFloat*>(field)) {
                PrintNumber(BasicProc::FQFormatFloat(number->Data(), 5, false, 3), box,
                            LonelyNumFormat(), false);
            } else if (qobject_cast<TFQAddDataDate*>(field)) {
                SimplePrint(field->DataStr());
            } else if (qobject_cast<TFQAddDataStr*>(field)) {
                TTextBlock block;
                block.Text = field->DataStr().split(u'\n');
                block.Font = FOptions->FontValue();
                block.Left = X;
                PrintTextBlock(&block, false, false);
            } else if (auto* widget = qobject_cast<QWidget*>(control)) {
                const int32_t index = Panel->IndexOfControl(widget);
                if (index >= 0) DoBeforeComponent(widget, Panel->SortedControls(index + 1));
            }
        }
        NewLine(-1, false, false, true);
    }
    FFont = FOptions->FontLongCaption();
}
