// The skins windows can be drawn in: each a named palette and style sheet,
// registered by the library that brings it and found by its name.
#pragma once

#include <QPalette>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// One skin. Palette and style sheet are made when asked for, from the
// colours in force then.
class TdxSkinLookAndFeelPainter {
public:
    virtual ~TdxSkinLookAndFeelPainter() = default;
    virtual QString LookAndFeelName() const = 0;
    virtual QPalette Palette() const = 0;
    virtual QString StyleSheet() const = 0;
};

class TcxLookAndFeelPaintersManager {
public:
    // Takes the painter; a painter of the same name is replaced.
    void Register(std::unique_ptr<TdxSkinLookAndFeelPainter> Painter);
    void Unregister(const QString& Name);
    // By name ignoring case; nullptr when none is registered.
    const TdxSkinLookAndFeelPainter* GetPainter(const QString& Name) const;
    QStringList Names() const;

private:
    std::vector<std::unique_ptr<TdxSkinLookAndFeelPainter>> fPainters;
};

namespace cxLookAndFeelPainters {

// The process's manager; nullptr once it has been destroyed at unload.
TcxLookAndFeelPaintersManager* cxLookAndFeelPaintersManager();

} // namespace cxLookAndFeelPainters
