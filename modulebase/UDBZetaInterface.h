// The resistances a calculation picked from the zeta-value database (two
// elbows and a gate valve, say), kept with the calculation: the pick list, its
// sum and its text, and the zeta parameter of a module that follows the sum
// until the user types a value of his own.
#pragma once

#include "base/rtl/ComponentStream.h"
#include "base/rtl/Extended.h"
#include "core/framework/CompCalcLinkParamKinds.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TClientDataSet;
class TFQFile;
class TQorBinaryTag;
struct TClassInfo;

// One picked resistance. The names are those of the database language in
// which it was picked; ZValue is the zeta value of one resistance (the
// undefined value when not known).
class tZetaListItem {
public:
    tZetaListItem() = default;
    tZetaListItem(const QString& ZGroup, const QString& ZType, int32_t ZCount, Extended ZValue);

    const QString& ZGroup() const { return fZGroup; }
    void SetZGroup(const QString& Value) { fZGroup = Value; }
    const QString& ZType() const { return fZType; }
    void SetZType(const QString& Value) { fZType = Value; }
    int32_t ZCount() const { return fZCount; }
    void SetZCount(int32_t Value) { fZCount = Value; }
    Extended ZValue() const { return fZValue; }
    void SetZValue(Extended Value) { fZValue = Value; }

private:
    QString fZGroup, fZType;
    int32_t fZCount = 0;
    Extended fZValue = 0;
};

// The ordered pick list of a calculation and its forms in calculation files
// ("ZetaList" tag), older component streams ("ZetaList" property) and the
// item table of the zeta dialog.
class tZetaDescription : public QObject, public IStreamPersistent {
    Q_OBJECT
    Q_PROPERTY(long double ZetaSum READ GetZetaSum)

public:
    explicit tZetaDescription(QObject* AOwner = nullptr);
    ~tZetaDescription() override;

    const std::vector<std::unique_ptr<tZetaListItem>>& ZetaList() const { return fZetaList; }
    // Appends a new item and returns it; none when it cannot be appended.
    tZetaListItem* AddZetaListItem(const QString& ZGroup, const QString& ZType, int32_t ZCount,
                                   Extended ZValue);
    void ClearAndFree();

    // The sum of count × value over the items; undefined for an empty list
    // and as soon as one counted item has no value.
    Extended GetZetaSum() const;
    bool GetHasZetaList() const { return !fZetaList.empty(); }
    // One line per item, "count group, type (count × value)", joined by line
    // feeds; empty for an empty list.
    QString GetAsString() const;
    // Replaces the group and type names by those of the current database
    // language; a name found in no language stays.
    void DoTranslate();
    // The resistances picked from a group that stands for a nominal size
    // ("…, DN 100") take the group of the same name for DN instead, with its
    // resistance of the same name and its value; an item whose group or
    // resistance the database does not hold for DN stays as it is. True
    // when an item changed.
    bool FollowNominalSize(int32_t DN);

    // The zeta dialog's item table: reading takes "Group", "Name", "Count"
    // and "Value" of every row (rows that cannot be read are skipped), writing
    // empties the table and adds "ZINumber", "Group", "Name", "Count",
    // "Value" per item (rows that cannot be posted are dropped). Neither raises.
    void ReadCDS(TClientDataSet& CDS);
    void WriteCDS(TClientDataSet& CDS) const;

    // "ZetaSum" on ATag and the items in its child "ZetaList" (raises "Tag
    // not Assigned!" without a tag). Loading reads the items only; without
    // a tag or a "ZetaList" the list stays empty.
    virtual void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag);
    virtual void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag);
    // The "ZetaList" property of component streams.
    void DefineProperties(TFiler& Filer) override;

private:
    void ReadZetaList(TReader& Reader);
    void WriteZetaList(TWriter& Writer) const;

    std::vector<std::unique_ptr<tZetaListItem>> fZetaList;
};

namespace UDBZetaInterface {
// The name of a resistance group or type in the current language of the
// process's zeta database, under its lock; Name itself when it is already
// right or found in no language. A type is looked for first among the types
// of the group the group table stands on (the group translated last).
QString TranslateZGroup(const QString& Name);
QString TranslateZType(const QString& Name);
// The nominal size a group of resistances stands for by the end of its name
// (", DN 100"); 0 when it names none.
int32_t GroupNominalSize(const QString& GroupName);
// The nominal size DN of a pipe size as a pipe class names it: "DN 100", or
// the inches of an ASME size ("4\"", "1 1/2\""); 0 when the name gives none.
int32_t PipeNominalSize(const QString& SizeName);
// The resistance Type of the group Group for the nominal size DN: the group
// of the same name but its size, its resistance of the same name (both in
// the group's language, cases alike) and that one's value, under the lock of
// the process's zeta database. False, and nothing given, when the database
// holds none of them.
bool SizedResistance(int32_t DN, QString& Group, QString& Type, Extended& Value);
} // namespace UDBZetaInterface

// The zeta input of a pressure-loss, safety-valve or rupture-disc module. It
// owns the pick list; while the user has not modified it, its value is the
// list's sum and it counts as a database value.
class tZetaModifyParameter : public TModifyParameter {
    Q_OBJECT
    Q_PROPERTY(tZetaDescription* ZetaDescription READ GetZetaDescription)
    Q_CLASSINFO("owned:ZetaDescription", "")

public:
    explicit tZetaModifyParameter(QObject* AOwner = nullptr);
    tZetaModifyParameter(QObject* AOwner, TQuantity Quantity);
    ~tZetaModifyParameter() override;

    static const TClassInfo* ClassInfo();

    tZetaDescription* GetZetaDescription() const { return fZetaDescription.get(); }
    bool GetHasZetaList() const;

    // A link target answers its source's state; otherwise isDataBase while
    // there is a list and no modification, else isUser.
    tInputState GetInputState() const override;
    // Clearing the mark returns the value to the list's sum (not on a link
    // target).
    void SetModified(bool Value) override;
    // The inherited reset, then the list is emptied.
    void Storno() override;
    // Applies the database language, translates the list and shows it as
    // the comments.
    void DoAfterTranslate() override;
    // The list follows a pipe of the nominal size DN (tZetaDescription::
    // FollowNominalSize); the value follows the list unless the user typed
    // his own or the parameter is a link target, and the comments show it.
    bool FollowNominalSize(int32_t DN);
    // The inherited attributes and the list in the child "ZetaDescription";
    // a file without that child loads an empty list.
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;

private:
    std::unique_ptr<tZetaDescription> fZetaDescription;
};
