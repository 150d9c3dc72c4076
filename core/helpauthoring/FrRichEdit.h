// A rich-text editing frame with its tool bar: new, open, save and print,
// font, bold, italic, underline and the alignment of a paragraph. Files are
// written as RTF of what the frame edits (fonts, bold, italic, underline,
// alignment) or, with the extension ".txt", as plain text.
#pragma once

#include <QByteArray>
#include <QFrame>
#include <QString>

class QAction;
class QTextDocument;
class QTextEdit;
class QToolBar;

namespace FrRichEdit {

// The document as RTF: fonts with their sizes, bold, italic, underline and
// the left, right, centred or justified paragraphs.
QByteArray DocumentToRtf(const QTextDocument& ADocument);
// Replaces the document's text with that RTF subset; control words outside
// it and destinations such as pictures are skipped.
void RtfToDocument(const QByteArray& ARtf, QTextDocument& ADocument);

} // namespace FrRichEdit

class TFrameRichEdit : public QFrame {
    Q_OBJECT

public:
    explicit TFrameRichEdit(QWidget* AOwner = nullptr);

    bool Changed() const { return FChanged; }
    void SetChanged(bool Value);

    // Without a question: RTF unless the name ends in ".txt". False with an
    // error shown when the file cannot be written or read.
    bool SaveToFile(const QString& AFileName);
    bool LoadFromFile(const QString& AFileName);

    // The actions; "Neu" and "Oeffnen" ask before changes are dropped.
    void FileNew();
    void FileOpen();
    void FileSave();
    void FilePrint();
    void ChooseFont();
    void RefreshActions();

    QTextEdit* RichEdit = nullptr;
    QToolBar* ToolBarFile = nullptr;
    QToolBar* ToolBarFormat = nullptr;
    QToolBar* ToolBarEdit = nullptr;
    QAction* ActionNew = nullptr;
    QAction* ActionOpen = nullptr;
    QAction* ActionSave = nullptr;
    QAction* ActionPrint = nullptr;
    QAction* ActionFont = nullptr;
    QAction* ActionBold = nullptr;
    QAction* ActionItalic = nullptr;
    QAction* ActionUnderline = nullptr;
    QAction* ActionAlignLeft = nullptr;
    QAction* ActionAlignRight = nullptr;
    QAction* ActionAlignCenter = nullptr;
    QAction* ActionCopy = nullptr;
    QAction* ActionCut = nullptr;
    QAction* ActionDelete = nullptr;
    QAction* ActionPaste = nullptr;

    static const QString cFilter;

private:
    bool MayDropChanges();
    void SetAlignment(Qt::Alignment AAlignment);

    bool FChanged = false;
    bool FLoading = false;
};
