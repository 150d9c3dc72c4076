// The print options dialog of a module window ("Druckoptionen"): the print
// marks of the window's sections.
#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPair>

class QListWidget;

class TNormPrintOptionsDlg : public QDialog {
    Q_OBJECT

public:
    explicit TNormPrintOptionsDlg(QWidget* AParent = nullptr);
    // One row per section: its name and caption, checked by its print mark.
    void SetSections(const QList<QPair<QString, QString>>& Sections,
                     const QHash<QString, bool>& Marks);
    // The print mark of every row by section name.
    QHash<QString, bool> Marks() const;
    // Sets the mark of the row of Section; false when there is none.
    bool SetMark(const QString& Section, bool WantPrint);
    QListWidget* SectionList() const { return FList; }

private:
    QListWidget* FList;
};
