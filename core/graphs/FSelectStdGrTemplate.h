// "Neue Abhaengigkeitsgrafik": chooses one of the graph templates of a list.
#pragma once

#include <QDialog>

class QListWidget;
class TStdGraphSettings;
class TStdGraphSettingsList;

class TFormSelectStdGrTemplate : public QDialog {
    Q_OBJECT

public:
    // Lists the templates of List; List is not owned.
    TFormSelectStdGrTemplate(TStdGraphSettingsList* List, QWidget* AOwner = nullptr);
    // The chosen template; none when nothing is chosen.
    TStdGraphSettings* Selected() const;
    void SetSelectedIndex(int Index);

private:
    TStdGraphSettingsList* FList;
    QListWidget* FTemplates;
};
