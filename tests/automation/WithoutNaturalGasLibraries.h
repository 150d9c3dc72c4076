// An installation without the natural-gas libraries, which the build ships
// beside the program: while one lives, the property libraries are taken
// from a folder of its own that holds the program folder's other libraries
// (water, air) but not "aga8.CDS" and "Users4.CDS", and the substance
// database's engines are built anew from there.
#pragma once

#include "core/substances/CDSSubstances.h"
#include "core/substances/uDLLList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TWithoutNaturalGasLibraries {
public:
    TWithoutNaturalGasLibraries() : fBefore(uDLLList::DLLList()->LibraryFolder()) {
        const QDir program(QCoreApplication::applicationDirPath());
        for (const QString& name :
             program.entryList({QStringLiteral("*.CDS"), QStringLiteral("*.rub")}, QDir::Files)) {
            if (name.compare(QStringLiteral("aga8.CDS"), Qt::CaseInsensitive) == 0 ||
                name.compare(QStringLiteral("Users4.CDS"), Qt::CaseInsensitive) == 0)
                continue;
            QFile::link(program.filePath(name), QDir(fDir.path()).filePath(name));
        }
        uDLLList::DLLList()->SetLibraryFolder(fDir.path());
        CDSSubstances::CDSSubstance()->InitializeExtSubstancesList();
    }
    ~TWithoutNaturalGasLibraries() {
        uDLLList::DLLList()->SetLibraryFolder(fBefore);
        CDSSubstances::CDSSubstance()->InitializeExtSubstancesList();
    }
    TWithoutNaturalGasLibraries(const TWithoutNaturalGasLibraries&) = delete;
    TWithoutNaturalGasLibraries& operator=(const TWithoutNaturalGasLibraries&) = delete;

private:
    QString fBefore;
    QTemporaryDir fDir;
};
