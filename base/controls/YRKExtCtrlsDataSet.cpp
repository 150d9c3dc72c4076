#include "base/controls/YRKExtCtrlsDataSet.h"

#include "base/rtl/DB.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"

#include <algorithm>

TYRKClientDataSet::TYRKClientDataSet(QObject* owner) : TClientDataSet(owner) {}

void TYRKClientDataSet::Assign(const QObject* source) {
    const auto* data = qobject_cast<const TClientDataSet*>(source);
    if (!data)
        throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2")
                                .arg(source ? QString::fromLatin1(source->metaObject()->className())
                                            : QStringLiteral("nil"),
                                     QString::fromLatin1(metaObject()->className())));
    if (data == this) return;
    // Saving posts a record being edited in the source, as saving does anywhere.
    auto* from = const_cast<TClientDataSet*>(data);
    if (!from->Active()) {
        Close();
        return;
    }
    TMemoryStream stream;
    from->SaveToStream(stream);
    CopyFields(*from, from->LogChanges());
    stream.SetPosition(0);
    LoadFromStream(stream);
}

void TYRKClientDataSet::CopyFields(const TClientDataSet& source, bool logChanges) {
    if (&source == this) return;
    Close();
    if (!source.Active()) return;
    FieldDefs().Clear();
    IndexDefs().Clear();
    FieldDefs().Assign(source.FieldDefs());
    IndexDefs().Assign(const_cast<TClientDataSet&>(source).IndexDefs());
    CreateDataSet();
    SetLogChanges(logChanges);
}

void TYRKClientDataSet::CopyFrom(TClientDataSet& source, bool logChanges) {
    if (&source == this) return;
    DisableControls();
    struct TEnable {
        TDataSet& Set;
        ~TEnable() { Set.EnableControls(); }
    } enableThis{*this};
    CopyFields(source, logChanges);
    if (!source.Active()) return;

    source.DisableControls();
    TBookmark mark = source.GetBookmark();
    struct TRestore {
        TClientDataSet& Source;
        TBookmark& Mark;
        ~TRestore() {
            try {
                if (Source.BookmarkValid(Mark)) Source.GotoBookmark(Mark);
            } catch (...) {
                // The copy's own error matters more than a lost position.
            }
            Source.EnableControls();
            Source.FreeBookmark(Mark);
        }
    } restore{source, mark};

    const int count = std::min(FieldCount(), source.FieldCount());
    source.First();
    while (!source.Eof()) {
        try {
            Append();
            for (int i = 0; i < count; ++i)
                Fields(i)->SetValue(source.Fields(i)->Value());
            Post();
        } catch (...) {
            // The half-copied record would be posted by the next move.
            if (State() == dsInsert) Cancel();
            source.Next();
            throw;
        }
        source.Next();
    }
}

bool TYRKClientDataSet::LocateViaFilter(const QString& filter, bool caseSensitive) {
    DoBeforeScroll();
    CheckBrowseMode();
    TFilterOptions options;
    if (!caseSensitive) options.Include(foCaseInsensitive);
    if (!LocateExpression(filter, options)) return false;
    DoAfterScroll();
    return true;
}
