// A help project as the module windows read it: the project file (".hhp")
// maps help contexts to topic files through its [MAP] and [ALIAS] sections
// and names the default topic.
#pragma once

#include <QHash>
#include <QString>
#include <cstdint>

class QObject;

class THelpProject {
public:
    THelpProject() = default;

    // Reads the project file; a file that cannot be read raises (the caller
    // then goes without help). An empty name clears the project.
    void SetFileName(const QString& AFileName);
    const QString& FileName() const { return FFileName; }
    // Run-time projects show the compiled topics; the flag is kept for the
    // authoring tools.
    bool UseRunTimeFiles() const { return FUseRunTimeFiles; }
    void SetUseRunTimeFiles(bool Value) { FUseRunTimeFiles = Value; }
    QObject* RootControl() const { return FRootControl; }
    void SetRootControl(QObject* Value) { FRootControl = Value; }

    // The topic file of the context as the project names it; empty when none.
    QString FNOfId(int32_t AHelpContext) const;
    const QString& DefaultTopic() const { return FDefaultTopic; }
    // The project's name: the file name without folder and extension.
    QString GetProjectName() const;
    // Opens a topic file in the HTML editor the desktop offers; false when
    // none could be started.
    static bool EditHTML(const QString& AFileName);

private:
    QString FFileName;
    QString FDefaultTopic;
    QHash<int32_t, QString> FTopics;
    QObject* FRootControl = nullptr;
    bool FUseRunTimeFiles = true;
};
