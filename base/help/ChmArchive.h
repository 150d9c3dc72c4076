// Reading of compiled help files (.chm) through chmlib: the stored pages and
// pictures, the title, default topic and table of contents, and the topic of
// a context id. No window: the help viewer shows what this reads.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

struct chmFile;

// One entry of the table of contents: its title, its page (as stored in the
// sitemap, relative to the archive's root) and the entries it holds.
struct TChmContentsEntry {
    QString Name;
    QString Local;
    std::vector<TChmContentsEntry> Children;
};

class TChmArchive {
public:
    TChmArchive();
    ~TChmArchive();
    TChmArchive(const TChmArchive&) = delete;
    TChmArchive& operator=(const TChmArchive&) = delete;

    // False when the file is missing or no compiled help file; the archive is
    // closed then.
    bool Open(const QString& FileName);
    void Close();
    bool IsOpen() const { return fFile != nullptr; }
    QString FileName() const { return fFileName; }

    // Object paths start with "/" ("/a.htm"); letter case does not matter.
    bool HasObject(const QString& Path) const;
    // The object's bytes; empty when there is none.
    QByteArray ObjectData(const QString& Path) const;

    QString Title() const { return fTitle; }
    // Object path of the default page; empty when the file names none.
    QString DefaultTopic() const { return fDefaultTopic; }
    // Object path of the table of contents; empty when there is none.
    QString ContentsFile() const { return fContentsFile; }
    std::vector<TChmContentsEntry> Contents() const;

    // Object path of the page mapped to the context id; empty when the id is
    // not mapped or its page is no object of the archive. A compiler may have
    // stored the page's full source path: its trailing parts are tried too.
    QString TopicOfContext(uint32_t ContextId) const;
    // Path as an object path: "\" turned into "/", a leading "/" added,
    // "." and ".." parts resolved.
    static QString ObjectPath(const QString& Path);

private:
    void ReadSystem();
    QString ExistingObject(const QString& Target) const;

    chmFile* fFile = nullptr;
    QString fFileName;
    QString fTitle;
    QString fDefaultTopic;
    QString fContentsFile;
};

// The entries of a sitemap text (.hhc): nested lists of objects of type
// "text/sitemap" with their "Name" and "Local" parameters.
std::vector<TChmContentsEntry> ReadChmSitemap(const QString& Text);

// Text of a stored page or sitemap: by its byte-order mark or the charset its
// HTML names, else UTF-8 when it is valid UTF-8, else Windows-1252.
QString DecodeChmText(const QByteArray& Bytes);
