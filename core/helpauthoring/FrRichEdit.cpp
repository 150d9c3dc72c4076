/*
 * Converts between RTF and a QTextDocument and puts an editor frame with file, format and edit
 * toolbars on top of that. Loading picks the RTF reader or plain text by the first bytes of the
 * file, while saving picks the writer by the file extension. The reader runs once over the bytes,
 * gathers text and inserts it whenever the formatting may change; the writer emits one group per
 * fragment, so both agree on a small set of control words. In the frame, FChanged decides whether
 * saving is enabled and whether new and open ask first, and RefreshActions brings the buttons in
 * line with the cursor.
 */
#include "core/helpauthoring/FrRichEdit.h"

#include "base/forms/YRKComCtrls.h"
#include "base/qor/MiscFunc.h"
#include "base/rtl/Translate.h"
#include "core/print/Fluvon.Print.Tools.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPrinter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <vector>

// FileSave recognises the text entry by its leading "Text", so rewording that entry changes which
// extension a name without one receives.
const QString TFrameRichEdit::cFilter = QStringLiteral(
    "RTF-Format (*.rtf);;Text-Format (*.txt);;Alle Dateien (*)");

namespace {

// The text is looked up before any %1 is filled in, so a translation has to keep the placeholder.
QString Tr(const char* AText) {
    return Rtl::Translate(QString::fromUtf8(AText));
}

// The last suffix decides, in any case: "a.rtf.TXT" is text, a name without a suffix is not.
bool IsTextFile(const QString& AFileName) {
    return QFileInfo(AFileName).suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive) == 0;
}

QByteArray RtfEscape(const QString& AText) {
    QByteArray out;
    for (const QChar ch : AText) {
        const char16_t code = ch.unicode();
        if (code == u'\\' || code == u'{' || code == u'}') {
            out += '\\';
            out += char(code);
        } else if (code == u'\t') {
            // The trailing space ends the control word; without it a following letter would be
            // read as part of the word.
            out += "\\tab ";
        } else if (code == QChar::LineSeparator || code == u'\n') {
            // A line break within a paragraph stays apart from \par, so the reader returns it as a
            // line separator and not as a new block.
            out += "\\line ";
        } else if (code == QChar::Nbsp) {
            out += "\\~";
        } else if (code >= 0x20 && code < 0x80) {
            out += char(code);
        } else if (code >= 0x80) {
            out += "\\u" + QByteArray::number(int(int16_t(code))) + '?';
        }
    }
    return out;
}

// The first name of the family list wins; further fallback families are not written. A fragment
// without a family of its own takes the document's default font.
QString FamilyOf(const QTextCharFormat& AFormat, const QTextDocument& ADocument) {
    const QStringList families = AFormat.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty()) return families.first();
    return ADocument.defaultFont().family();
}

// In points. fontPointSize is 0 when the format sets no size, and pointSizeF is -1 for a default
// font given in pixels; the last resort of 10 keeps the result above zero.
double SizeOf(const QTextCharFormat& AFormat, const QTextDocument& ADocument) {
    const double size = AFormat.fontPointSize();
    if (size > 0) return size;
    const double fallback = ADocument.defaultFont().pointSizeF();
    return fallback > 0 ? fallback : 10.0;
}

// ---- reading ----

enum class TDest { Text, FontTable, Skip };

// What an opening brace saves and its closing brace brings back. Paragraph alignment is not part
// of it: that is set on the cursor's block at once and outlives the group.
struct TRtfState {
    TDest Dest = TDest::Text;
    // -1 means that no \f was seen yet; Flush then uses FDefaultFont as it stands at that moment.
    int Font = -1;
    // In points, the RTF default of \fs24.
    double Size = 12.0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int UnicodeSkip = 1;
};

// Holds references to the bytes and the document, so both must outlive it. Run does not reset the
// fonts or the state, so an instance serves for one reading.
class TRtfReader {
public:
    TRtfReader(const QByteArray& ARtf, QTextDocument& ADocument)
        : FRtf(ARtf), FDocument(ADocument), FCursor(&ADocument) {}

    void Run() {
        FDocument.clear();
        FCursor = QTextCursor(&FDocument);
        SetAlignment(Qt::AlignLeft);
        qsizetype pos = 0;
        while (pos < FRtf.size()) {
            const char ch = FRtf[pos];
            if (ch == '{') {
                // The text so far belongs to the outer format and has to be inserted before the
                // group can change it.
                Flush();
                FStack.push_back(FState);
                ++pos;
            } else if (ch == '}') {
                // Flush must come before the state is restored, otherwise the text of the group
                // would get the format of its surroundings.
                Flush();
                // Catches a font name that its group closes without a semicolon; after a semicolon
                // the name is already empty and nothing is stored.
                if (FState.Dest == TDest::FontTable) EndFontName();
                // A surplus closing brace leaves the state as it is.
                if (!FStack.empty()) {
                    FState = FStack.back();
                    FStack.pop_back();
                }
                ++pos;
            } else if (ch == '\\') {
                pos = Control(pos + 1);
            } else if (ch == '\r' || ch == '\n') {
                // Raw line ends are only layout of the RTF source; paragraphs come from \par.
                ++pos;
            } else {
                Char(QChar::fromLatin1(ch));
                ++pos;
            }
        }
        Flush();
    }

private:
    // Takes the position after the backslash and returns the one after the control. The result may
    // lie past the end for a truncated file, which simply ends the loop in Run.
    qsizetype Control(qsizetype APos) {
        if (APos >= FRtf.size()) return APos;
        const char first = FRtf[APos];
        if (!std::isalpha(static_cast<unsigned char>(first))) {
            switch (first) {
            case '\\':
            case '{':
            case '}':
                Char(QChar::fromLatin1(first));
                return APos + 1;
            case '\'': {
                const int code = FRtf.mid(APos + 1, 2).toInt(nullptr, 16);
                Char(QChar::fromLatin1(char(code)));
                return APos + 3;
            }
            case '*':
                // Marks a group whose destination a reader may ignore; here it is always skipped,
                // up to the brace that closes the group.
                FState.Dest = TDest::Skip;
                return APos + 1;
            case '~':
                Char(QChar::Nbsp);
                return APos + 1;
            case '_':
                Char(u'-');
                return APos + 1;
            case '\r':
            case '\n':
                // A backslash before a line end means \par. With CR LF the CR makes the paragraph
                // and Run drops the LF.
                Word("par", false, 0);
                return APos + 1;
            default:
                return APos + 1;
            }
        }
        // Splits a control word into letters, an optional signed number and one optional space.
        // For "\fs24 Text" the word is "fs", the parameter 24, and reading goes on at the T.
        qsizetype end = APos;
        while (end < FRtf.size() && std::isalpha(static_cast<unsigned char>(FRtf[end])))
            ++end;
        const QByteArray word = FRtf.mid(APos, end - APos);
        qsizetype numberEnd = end;
        if (numberEnd < FRtf.size() && FRtf[numberEnd] == '-') ++numberEnd;
        while (numberEnd < FRtf.size() && std::isdigit(static_cast<unsigned char>(FRtf[numberEnd])))
            ++numberEnd;
        // A hyphen without digits is no parameter; numberEnd then falls back to end, so the hyphen
        // remains text.
        const bool hasParam = numberEnd > end && !(numberEnd == end + 1 && FRtf[end] == '-');
        const int param = hasParam ? FRtf.mid(end, numberEnd - end).toInt() : 0;
        if (!hasParam) numberEnd = end;
        // Just one space belongs to the control word; a second one is text.
        if (numberEnd < FRtf.size() && FRtf[numberEnd] == ' ') ++numberEnd;
        Word(word, hasParam, param);
        return numberEnd;
    }

    void Word(const QByteArray& AWord, bool AHasParam, int AParam) {
        // Nothing inside a skipped destination can switch it back on, nested groups included,
        // because they inherit Skip from the saved state.
        if (FState.Dest == TDest::Skip) return;
        if (FState.Dest == TDest::FontTable) {
            // In the font table \f names the entry being defined, not the font of the text. The
            // other words there, such as \fnil, have no effect.
            if (AWord == "f") FFontNumber = AParam;
            return;
        }
        // FText has to go out with the format it was collected under, before any branch below
        // changes it.
        Flush();
        // A toggle without a number switches on, with 0 off: \b is bold, \b0 is not.
        const bool on = !AHasParam || AParam != 0;
        if (AWord == "fonttbl") {
            FState.Dest = TDest::FontTable;
        } else if (AWord == "colortbl" || AWord == "stylesheet" || AWord == "info" ||
                   AWord == "pict" || AWord == "header" || AWord == "footer" ||
                   AWord == "headerl" || AWord == "headerr" || AWord == "footerl" ||
                   AWord == "footerr" || AWord == "listtable" || AWord == "listoverridetable" ||
                   AWord == "object" || AWord == "field" || AWord == "fldinst" ||
                   AWord == "footnote" || AWord == "generator" || AWord == "themedata" ||
                   AWord == "xmlnstbl" || AWord == "rsidtbl" || AWord == "latentstyles") {
            // The text of these destinations would otherwise land in the document as ordinary
            // characters.
            FState.Dest = TDest::Skip;
        } else if (AWord == "deff") {
            FDefaultFont = AParam;
        } else if (AWord == "par") {
            // The new block takes over the block format, so \qc holds for following paragraphs
            // until \pard or another alignment word.
            FCursor.insertBlock();
        } else if (AWord == "pard") {
            SetAlignment(Qt::AlignLeft);
        } else if (AWord == "ql") {
            SetAlignment(Qt::AlignLeft);
        } else if (AWord == "qr") {
            SetAlignment(Qt::AlignRight);
        } else if (AWord == "qc") {
            SetAlignment(Qt::AlignHCenter);
        } else if (AWord == "qj") {
            SetAlignment(Qt::AlignJustify);
        } else if (AWord == "line") {
            Char(QChar::LineSeparator);
        } else if (AWord == "tab") {
            Char(u'\t');
        } else if (AWord == "b") {
            FState.Bold = on;
        } else if (AWord == "i") {
            FState.Italic = on;
        } else if (AWord == "ul") {
            FState.Underline = on;
        } else if (AWord == "ulnone") {
            FState.Underline = false;
        } else if (AWord == "plain") {
            FState.Bold = FState.Italic = FState.Underline = false;
            FState.Size = 12.0;
            FState.Font = FDefaultFont;
        } else if (AWord == "f") {
            FState.Font = AParam;
        } else if (AWord == "fs") {
            // The parameter counts half points: \fs21 is 10.5 points. Zero and negative sizes keep
            // the current one.
            if (AParam > 0) FState.Size = AParam / 2.0;
        } else if (AWord == "uc") {
            FState.UnicodeSkip = std::max(0, AParam);
        } else if (AWord == "u") {
            // Undoes the signed notation: -3844 + 65536 = 61692, which is U+F0FC.
            Char(QChar(char16_t(AParam < 0 ? AParam + 65536 : AParam)));
            FSkipChars = FState.UnicodeSkip;
            return;
        }
    }

    void Char(QChar AChar) {
        if (FSkipChars > 0) {
            // The stand-in characters after a \u.
            --FSkipChars;
            return;
        }
        switch (FState.Dest) {
        case TDest::Skip:
            return;
        case TDest::FontTable:
            if (AChar == u';')
                EndFontName();
            else
                FFontName += AChar;
            return;
        case TDest::Text:
            FText += AChar;
            return;
        }
    }

    // An entry needs both a name and a number. A later entry with the same number replaces the
    // earlier one.
    void EndFontName() {
        const QString name = FFontName.trimmed();
        if (!name.isEmpty() && FFontNumber >= 0) FFonts[FFontNumber] = name;
        FFontName.clear();
    }

    void SetAlignment(Qt::Alignment AAlignment) {
        Flush();
        QTextBlockFormat format = FCursor.blockFormat();
        format.setAlignment(AAlignment);
        FCursor.setBlockFormat(format);
    }

    // Inserts the collected text with the current state; must run before each change of format or
    // block. Empty text returns at once, so calling it too often does no harm.
    void Flush() {
        if (FText.isEmpty()) return;
        QTextCharFormat format;
        const int font = FState.Font >= 0 ? FState.Font : FDefaultFont;
        const auto known = FFonts.find(font);
        // A font number missing from the table sets no family, which leaves the document's default
        // font in effect.
        if (known != FFonts.end()) format.setFontFamilies({known->second});
        format.setFontPointSize(FState.Size);
        format.setFontWeight(FState.Bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(FState.Italic);
        format.setFontUnderline(FState.Underline);
        FCursor.insertText(FText, format);
        FText.clear();
    }

    const QByteArray& FRtf;
    QTextDocument& FDocument;
    QTextCursor FCursor;
    TRtfState FState;
    std::vector<TRtfState> FStack;
    std::map<int, QString> FFonts;
    int FDefaultFont = 0;
    int FFontNumber = -1;
    QString FFontName;
    QString FText;
    int FSkipChars = 0;
};

} // namespace

// ---------------------------------------------------------------------------

QByteArray FrRichEdit::DocumentToRtf(const QTextDocument& ADocument) {
    // The body is written first because the font table, which precedes it in the result, is only
    // known once the fragments have been visited.
    QStringList fonts;
    QByteArray body;
    for (QTextBlock block = ADocument.begin(); block.isValid(); block = block.next()) {
        body += "\\pard";
        // The mask removes the vertical bits, so the tests below see the horizontal alignment
        // alone.
        const Qt::Alignment align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (align.testFlag(Qt::AlignJustify))
            body += "\\qj";
        else if (align.testFlag(Qt::AlignHCenter))
            body += "\\qc";
        else if (align.testFlag(Qt::AlignRight))
            body += "\\qr";
        else
            body += "\\ql";
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Fragments carry over family, size, bold, italic, underline and text; other character
            // properties, such as colour, are not written.
            if (!fragment.isValid()) continue;
            const QTextCharFormat format = fragment.charFormat();
            const QString family = FamilyOf(format, ADocument);
            qsizetype font = fonts.indexOf(family);
            if (font < 0) {
                font = fonts.size();
                fonts << family;
            }
            // Each fragment gets its own group, so its formatting ends with the brace and nothing
            // has to be switched off. A 10.5 point text in the first font starts with "{\f0\fs21".
            body += "{\\f" + QByteArray::number(font) + "\\fs" +
                    QByteArray::number(qRound(SizeOf(format, ADocument) * 2));
            if (format.fontWeight() >= QFont::Bold) body += "\\b";
            if (format.fontItalic()) body += "\\i";
            if (format.fontUnderline()) body += "\\ul";
            body += ' ' + RtfEscape(fragment.text()) + '}';
        }
        // \par separates blocks instead of ending them: three blocks give two, and reading back
        // yields no extra empty paragraph.
        body += block.next().isValid() ? "\\par\n" : "\n";
    }
    // A document without text has no fragments; the default font still gives \deff0 an entry to
    // refer to.
    if (fonts.isEmpty()) fonts << ADocument.defaultFont().family();
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    // The index in the list is the \f number used in the body, so the order must not change in
    // between.
    for (qsizetype i = 0; i < fonts.size(); ++i)
        rtf += "{\\f" + QByteArray::number(i) + "\\fnil " + RtfEscape(fonts[i]) + ";}";
    rtf += "}\n" + body + "}\n";
    return rtf;
}

void FrRichEdit::RtfToDocument(const QByteArray& ARtf, QTextDocument& ADocument) {
    TRtfReader(ARtf, ADocument).Run();
}

// ---------------------------------------------------------------------------
// TFrameRichEdit

TFrameRichEdit::TFrameRichEdit(QWidget* AOwner) : QFrame(AOwner) {
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    auto* dock = new QHBoxLayout();
    ToolBarFile = new QToolBar(this);
    ToolBarFormat = new QToolBar(this);
    ToolBarEdit = new QToolBar(this);
    dock->addWidget(ToolBarFile);
    dock->addWidget(ToolBarFormat);
    dock->addWidget(ToolBarEdit);
    dock->addStretch(1);
    main->addLayout(dock);
    RichEdit = new QTextEdit(this);
    RichEdit->setAcceptRichText(true);
    main->addWidget(RichEdit, 1);

    ActionNew = ToolBarFile->addAction(Tr("Neu"));
    ActionOpen = ToolBarFile->addAction(Tr("Oeffnen"));
    ActionSave = ToolBarFile->addAction(Tr("Speichern"));
    ActionPrint = ToolBarFile->addAction(Tr("Drucken"));
    ActionFont = ToolBarFormat->addAction(Tr("Schriftart"));
    ActionBold = ToolBarFormat->addAction(Tr("Fett"));
    ActionItalic = ToolBarFormat->addAction(Tr("Kursiv"));
    ActionUnderline = ToolBarFormat->addAction(Tr("Unterstrichen"));
    ActionAlignLeft = ToolBarFormat->addAction(Tr("Links ausrichten"));
    ActionAlignRight = ToolBarFormat->addAction(Tr("Rechts ausrichten"));
    ActionAlignCenter = ToolBarFormat->addAction(Tr("Zentrieren"));
    ActionCopy = ToolBarEdit->addAction(Tr("&Kopieren"));
    ActionCut = ToolBarEdit->addAction(Tr("&Ausschneiden"));
    ActionDelete = ToolBarEdit->addAction(Tr("&Loeschen"));
    ActionPaste = ToolBarEdit->addAction(Tr("&Einfuegen"));
    // Clicking a checkable action flips its mark before triggered is emitted, so the handlers end
    // in RefreshActions to show the real state.
    for (QAction* action : {ActionBold, ActionItalic, ActionUnderline, ActionAlignLeft,
                            ActionAlignRight, ActionAlignCenter})
        action->setCheckable(true);

    connect(ActionNew, &QAction::triggered, this, [this] { FileNew(); });
    connect(ActionOpen, &QAction::triggered, this, [this] { FileOpen(); });
    connect(ActionSave, &QAction::triggered, this, [this] { FileSave(); });
    connect(ActionPrint, &QAction::triggered, this, [this] { FilePrint(); });
    connect(ActionFont, &QAction::triggered, this, [this] { ChooseFont(); });
    // The format holds the weight alone; merging leaves family, size and the rest of the selection
    // untouched. The italic and underline handlers work the same way.
    connect(ActionBold, &QAction::triggered, this, [this](bool AOn) {
        QTextCharFormat format;
        format.setFontWeight(AOn ? QFont::Bold : QFont::Normal);
        RichEdit->mergeCurrentCharFormat(format);
        RefreshActions();
    });
    connect(ActionItalic, &QAction::triggered, this, [this](bool AOn) {
        QTextCharFormat format;
        format.setFontItalic(AOn);
        RichEdit->mergeCurrentCharFormat(format);
        RefreshActions();
    });
    connect(ActionUnderline, &QAction::triggered, this, [this](bool AOn) {
        QTextCharFormat format;
        format.setFontUnderline(AOn);
        RichEdit->mergeCurrentCharFormat(format);
        RefreshActions();
    });
    connect(ActionAlignLeft, &QAction::triggered, this, [this] { SetAlignment(Qt::AlignLeft); });
    connect(ActionAlignRight, &QAction::triggered, this,
            [this] { SetAlignment(Qt::AlignRight); });
    connect(ActionAlignCenter, &QAction::triggered, this,
            [this] { SetAlignment(Qt::AlignHCenter); });
    connect(ActionCopy, &QAction::triggered, RichEdit, &QTextEdit::copy);
    connect(ActionCut, &QAction::triggered, RichEdit, &QTextEdit::cut);
    connect(ActionPaste, &QAction::triggered, RichEdit, &QTextEdit::paste);
    connect(ActionDelete, &QAction::triggered, this,
            [this] { RichEdit->textCursor().removeSelectedText(); });
    // Keeps text set by FileNew and LoadFromFile from counting as an edit of the user.
    connect(RichEdit, &QTextEdit::textChanged, this, [this] {
        if (!FLoading) SetChanged(true);
    });
    connect(RichEdit, &QTextEdit::currentCharFormatChanged, this, [this] { RefreshActions(); });
    // Moving into another paragraph can change the alignment without changing the character
    // format, so this signal is needed besides the one above.
    connect(RichEdit, &QTextEdit::cursorPositionChanged, this, [this] { RefreshActions(); });
    connect(RichEdit, &QTextEdit::selectionChanged, this, [this] { RefreshActions(); });
    RefreshActions();
}

void TFrameRichEdit::SetChanged(bool Value) {
    FChanged = Value;
    ActionSave->setEnabled(Value);
}

// setChecked does not emit triggered, so updating the marks here does not run the format handlers
// again.
void TFrameRichEdit::RefreshActions() {
    const QTextCharFormat format = RichEdit->currentCharFormat();
    ActionBold->setChecked(format.fontWeight() >= QFont::Bold);
    ActionItalic->setChecked(format.fontItalic());
    ActionUnderline->setChecked(format.fontUnderline());
    const Qt::Alignment align = RichEdit->alignment() & Qt::AlignHorizontal_Mask;
    ActionAlignCenter->setChecked(align.testFlag(Qt::AlignHCenter));
    ActionAlignRight->setChecked(align.testFlag(Qt::AlignRight) &&
                                 !align.testFlag(Qt::AlignJustify));
    // Left is what remains when no other alignment applies; in a justified paragraph none of the
    // three is marked.
    ActionAlignLeft->setChecked(!ActionAlignCenter->isChecked() &&
                                !ActionAlignRight->isChecked() &&
                                !align.testFlag(Qt::AlignJustify));
    const bool selection = RichEdit->textCursor().hasSelection();
    ActionCopy->setEnabled(selection);
    ActionCut->setEnabled(selection && !RichEdit->isReadOnly());
    ActionDelete->setEnabled(selection && !RichEdit->isReadOnly());
    ActionPaste->setEnabled(RichEdit->canPaste());
    ActionSave->setEnabled(FChanged);
}

void TFrameRichEdit::SetAlignment(Qt::Alignment AAlignment) {
    RichEdit->setAlignment(AAlignment);
    RefreshActions();
}

// True when there is nothing to lose or the user agrees; any answer other than Yes keeps the text.
// Callers have to ask before they touch the editor.
bool TFrameRichEdit::MayDropChanges() {
    return !FChanged ||
           YRKComCtrls::YRKMessageDlg(Tr("Moechten Sie die Aenderungen verwerfen?"),
                                      mtConfirmation, {mbYes, mbNo}, 0) == mrYes;
}

void TFrameRichEdit::FileNew() {
    if (!MayDropChanges()) return;
    FLoading = true;
    RichEdit->clear();
    FLoading = false;
    SetChanged(false);
    RefreshActions();
}

// Replaces the content without asking about unsaved changes; FileOpen does that beforehand. If the
// file cannot be opened, the editor keeps its text.
bool TFrameRichEdit::LoadFromFile(const QString& AFileName) {
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        YRKComCtrls::YRKMessageDlg(Tr("Die Datei \"%1\" kann nicht gelesen werden.").arg(AFileName),
                                   mtError, {mbOK}, 0);
        return false;
    }
    const QByteArray bytes = file.readAll();
    FLoading = true;
    // The signature decides, not the extension: an .rtf file without it is shown as plain UTF-8
    // text.
    if (bytes.startsWith("{\\rtf"))
        FrRichEdit::RtfToDocument(bytes, *RichEdit->document());
    else
        RichEdit->setPlainText(QString::fromUtf8(bytes));
    FLoading = false;
    SetChanged(false);
    RefreshActions();
    return true;
}

// A .txt name drops all formatting; every other name gets RTF.
bool TFrameRichEdit::SaveToFile(const QString& AFileName) {
    QSaveFile file(AFileName);
    const QByteArray bytes = IsTextFile(AFileName)
                                 ? RichEdit->toPlainText().toUtf8()
                                 : FrRichEdit::DocumentToRtf(*RichEdit->document());
    // QSaveFile replaces the target only on commit, so a failure at any of the three steps leaves
    // an existing file as it was. FChanged then stays set as well.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        YRKComCtrls::YRKMessageDlg(
            Tr("Die Datei \"%1\" kann nicht geschrieben werden.").arg(AFileName), mtError, {mbOK},
            0);
        return false;
    }
    SetChanged(false);
    return true;
}

void TFrameRichEdit::FileOpen() {
    if (!MayDropChanges()) return;
    const QString name = QFileDialog::getOpenFileName(this, Tr("Oeffnen"), QString(), cFilter);
    if (!name.isEmpty()) LoadFromFile(name);
}

void TFrameRichEdit::FileSave() {
    QString filter;
    QString name =
        QFileDialog::getSaveFileName(this, Tr("Speichern"), QString(), cFilter, &filter);
    if (name.isEmpty()) return;
    // An extension typed by the user is kept, whatever filter is selected. Without one, "Notiz"
    // becomes "Notiz.txt" under the text filter and "Notiz.rtf" under the other two.
    if (QFileInfo(name).suffix().isEmpty())
        name += filter.startsWith(QStringLiteral("Text")) ? QStringLiteral(".txt")
                                                          : QStringLiteral(".rtf");
    SaveToFile(name);
}

void TFrameRichEdit::FilePrint() {
    if (TPrintTools::SelectPrinter(this)) RichEdit->print(&MiscFunc::Printer());
}

void TFrameRichEdit::ChooseFont() {
    const QTextCharFormat format = RichEdit->currentCharFormat();
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, format.font(), this);
    if (!ok) return;
    QTextCharFormat chosen;
    // setFont covers weight, italic and underline too, hence the refresh of the buttons
    // afterwards.
    chosen.setFont(font);
    chosen.setForeground(format.foreground());
    RichEdit->mergeCurrentCharFormat(chosen);
    RefreshActions();
}
