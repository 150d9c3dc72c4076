// Building the dialog pages of a module window from tables: a page with its
// main group box, group boxes in it, and one default control per document
// item, each below the one before.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
class TAutoAlignGroupBox;
class TCustomAutoAlignGroupBox;
class TFormFluvonMain;

namespace UModuleWindowPages {

// A new page of the window's pages named Caption, holding one main group
// box of GroupCaption inside a scroll box.
TAutoAlignGroupBox* AddPage(TFormFluvonMain& Window, const QString& Caption,
                            const QString& GroupCaption);
// A group box below the controls already in Parent.
TAutoAlignGroupBox* AddGroup(TCustomAutoAlignGroupBox* Parent, const QString& Caption);
// The default control of each named item of the window's document, bound
// through the window's calculation source; names the document does not
// have are skipped. The controls made, in order.
QList<QWidget*> AddItems(TFormFluvonMain& Window, TCustomAutoAlignGroupBox* Group,
                         const QStringList& Names);
// Places a control made elsewhere below the controls in Group.
void AddControl(TCustomAutoAlignGroupBox* Group, QWidget* Control);

// Frees the pages with their controls while the window's calculation source
// still exists: a control that outlives the source would follow its
// unbinding into a window that is half gone.
void DeletePages(TFormFluvonMain& Window);

} // namespace UModuleWindowPages
