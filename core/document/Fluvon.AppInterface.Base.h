// The common base of the application interface classes, and their class
// references, through which the factory creates the class of a purpose.
#pragma once

#include <QString>

class TAppIntfBase;

// A class reference: the factory maps purposes to these and creates objects
// of them. Every class keeps one static record (ClassType()).
struct TAppIntfClassInfo {
    const char* Name;
    // The parent's record; none for TAppIntfBase.
    const TAppIntfClassInfo* (*Parent)();
    TAppIntfBase* (*Create)();

    // True for the class itself and every class derived from Ancestor.
    bool InheritsFrom(const TAppIntfClassInfo* Ancestor) const;
    QString ClassName() const { return QString::fromLatin1(Name); }
};
using TAppIntfBaseClass = const TAppIntfClassInfo*;

class TAppIntfBase {
public:
    TAppIntfBase() = default;
    virtual ~TAppIntfBase();
    TAppIntfBase(const TAppIntfBase&) = delete;
    TAppIntfBase& operator=(const TAppIntfBase&) = delete;

    static TAppIntfBaseClass ClassType();
    virtual TAppIntfBaseClass GetClass() const { return ClassType(); }

    // Whether the file may go into the file history: here when it has a name.
    virtual bool DoAddFileToHistoryList(const QString& Filename);
    // Whether the file could be locked: here always.
    virtual bool DoLockFile(const QString& Filename);
};
