// "Neue Abhaengigkeitsgrafik": chooses one of the graph templates of a list
// in the rich-text grid of graphs.
#pragma once

#include <QDialog>

class QTableWidget;
class TStdGraphGridDelegate;
class TStdGraphSettings;
class TStdGraphSettingsList;

class TFormSelectStdGrTemplate : public QDialog {
    Q_OBJECT

public:
    explicit TFormSelectStdGrTemplate(QWidget* AOwner = nullptr);
    // Lists the templates of List; List is not owned.
    TFormSelectStdGrTemplate(TStdGraphSettingsList* List, QWidget* AOwner = nullptr);
    // Shows the template hint row and the templates of List by caption.
    void SetStdGraphSettingsList(TStdGraphSettingsList* List);
    // The template of the current row; none for the hint row or nothing chosen.
    TStdGraphSettings* StdGraphSettings() const { return FStdGraphSettings; }
    TStdGraphSettings* Selected() const { return StdGraphSettings(); }
    // Chooses the Index-th template as listed.
    void SetSelectedIndex(int Index);
    QTableWidget* GridStdGraphList() const { return FGrid; }
    // A click on a row's print link toggles the template's print mark.
    void AnchorClick(int Row, const QString& Href);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void WriteGrid();
    void SelectionChanged();
    TStdGraphSettings* SettingsOfRow(int Row) const;

    TStdGraphSettingsList* FList = nullptr;
    TStdGraphSettings* FStdGraphSettings = nullptr;
    QTableWidget* FGrid;
    TStdGraphGridDelegate* FDelegate;
};
