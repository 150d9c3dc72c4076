// The stored options of the help author: the HTML editor, how long a changed
// help file stays marked, the names and colours of the edit states and the
// look of the notes.
#pragma once

#include "base/settings/uRegisterOptions.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

class TStringList;

namespace UHelpOptions {
extern const TResourceString rsNichtDefiniert;
extern const TResourceString rsErstellt;
extern const TResourceString rsInBearbeitung;
extern const TResourceString rsFertig;
extern const TResourceString rsBeimUebersetzer;
extern const TResourceString rsUebersetzt;
} // namespace UHelpOptions

class THelpOptions : public TRegComp {
    Q_OBJECT
    Q_PROPERTY(QString HTMLEditor READ HTMLEditor WRITE SetHTMLEditor)
    Q_PROPERTY(TStringList* HTMLEditors READ HTMLEditors WRITE SetHTMLEditors)
    Q_PROPERTY(double FileChangeMarker READ FileChangeMarker WRITE SetFileChangeMarker)
    Q_PROPERTY(TStringList* EditStates READ EditStates WRITE SetEditStates)
    Q_PROPERTY(QFont NoteFont READ NoteFont WRITE SetNoteFont)
    Q_PROPERTY(int NoteBgColor READ NoteBgColor WRITE SetNoteBgColor)

public:
    // The named editors; any other value is the path of an editor program.
    static const QString cDefaultEditor;
    static const QString cExpression;
    static const QString cFrontpage;
    static const QString cHomesite;

    Q_INVOKABLE explicit THelpOptions(QObject* AOwner = nullptr,
                                      const QString& ASection = QString(),
                                      const QString& AKey = QString());
    ~THelpOptions() override;

    // The defaults, set without change notification.
    void Init() override;
    // Called by every setter but that of HTMLEditors; does nothing here.
    virtual void DoChanged() {}

    const QString& HTMLEditor() const { return FHTMLEditor; }
    void SetHTMLEditor(const QString& Value);
    TStringList* HTMLEditors() const { return FHTMLEditors.get(); }
    void SetHTMLEditors(TStringList* Value);
    // Days: help files changed within this period before now are marked.
    double FileChangeMarker() const { return FFileChangeMarker; }
    void SetFileChangeMarker(double Value);
    TStringList* EditStates() const { return FEditStates.get(); }
    void SetEditStates(TStringList* Value);
    const QFont& NoteFont() const { return FNoteFont; }
    void SetNoteFont(const QFont& Value);
    // A colour value with red in its lowest byte.
    int32_t NoteBgColor() const { return FNoteBgColor; }
    void SetNoteBgColor(int32_t Value);

    // The colour of an edit state (red in the lowest byte); white for 0 and
    // every index without a colour of its own.
    static int32_t GetStateColor(int32_t Index);

private:
    QString FHTMLEditor;
    double FFileChangeMarker = 1.0;
    std::unique_ptr<TStringList> FEditStates;
    QFont FNoteFont;
    int32_t FNoteBgColor = 0;
    std::unique_ptr<TStringList> FHTMLEditors;
};

namespace UHelpOptions {

// The options of the process, made and loaded on the first call from the
// section "HelpOptions".
THelpOptions& HelpOptions();

} // namespace UHelpOptions
