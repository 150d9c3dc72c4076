// The derived blob kinds of the tagged document: a picture (class name and
// graphic), graphics of a fixed format, a shift state and a client data set,
// each stored as the bytes of a blob so that older readers still read them.
#pragma once

#include "base/qor/misctype.h"
#include "core/document/QorBinaryAttributes.h"

#include <QByteArray>
#include <QImage>
#include <memory>
#include <vector>

class TQorBinaryTag;

// A graphic whose stream form is the file form of its format.
class TGraphic {
public:
    virtual ~TGraphic() = default;
    virtual const char* ClassName() const = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
    virtual bool Empty() const = 0;
    virtual void SaveToStream(TStream& Stream) const = 0;
    // Reads the rest of the stream.
    virtual void LoadFromStream(TStream& Stream) = 0;
};

// A graphic held as an image, stored in one image file format.
class TImageGraphic : public TGraphic {
public:
    const QImage& Image() const { return FImage; }
    void SetImage(const QImage& Value) { FImage = Value; }
    bool Empty() const override { return FImage.isNull(); }
    void SaveToStream(TStream& Stream) const override;
    void LoadFromStream(TStream& Stream) override;

protected:
    virtual const char* Format() const = 0;

private:
    QImage FImage;
};

class TBitmap : public TImageGraphic {
public:
    const char* ClassName() const override { return "TBitmap"; }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TBitmap>(*this); }

protected:
    const char* Format() const override { return "BMP"; }
};

class TIcon : public TImageGraphic {
public:
    const char* ClassName() const override { return "TIcon"; }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TIcon>(*this); }

protected:
    const char* Format() const override { return "ICO"; }
};

class TJPEGImage : public TImageGraphic {
public:
    const char* ClassName() const override { return "TJPEGImage"; }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TJPEGImage>(*this); }

protected:
    const char* Format() const override { return "JPG"; }
};

class TPngImage : public TImageGraphic {
public:
    const char* ClassName() const override { return "TPngImage"; }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TPngImage>(*this); }

protected:
    const char* Format() const override { return "PNG"; }
};

// An enhanced metafile: no renderer here, its bytes are kept as they are.
class TMetafile : public TGraphic {
public:
    const char* ClassName() const override { return "TMetafile"; }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TMetafile>(*this); }
    bool Empty() const override { return FBytes.isEmpty(); }
    void SaveToStream(TStream& Stream) const override;
    void LoadFromStream(TStream& Stream) override;
    const QByteArray& Bytes() const { return FBytes; }
    void SetBytes(const QByteArray& Value) { FBytes = Value; }

private:
    QByteArray FBytes;
};

// A graphic class known by name: what a picture value stores in front.
struct TGraphicClass {
    const char* Name;
    std::unique_ptr<TGraphic> (*Create)();
};

// Holds at most one graphic; null when it holds none or an empty one.
class TQorBinaryPicture : public TQorBinaryBlob {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;

    static void RegisterGraphicClass(const TGraphicClass* AClass);
    // Takes a copy; raises for a graphic of an unregistered class.
    void SetGraphic(const TGraphic* Value);
    const TGraphic* GetGraphic() const { return FPicture.get(); }

    void BeforeSaving() override;
    void AfterSaving() override;
    void AfterLoading() override;

    static TQorBinaryPicture* AddToTag(TQorBinaryAttributes* Tag, const QString& Name,
                                       const TGraphic* Value, bool AllowMulti);

private:
    std::unique_ptr<TGraphic> FPicture;
    bool FIsSaving = false;
};

// One graphic of a fixed class; a new attribute holds an empty one and is not null.
class TQorBinaryGraphic : public TQorBinaryBlob {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;

    // Copies the graphic into the held one (a graphic of another class is ignored).
    void SetValue(const TGraphic& Value);
    void SetGraphic(const TGraphic& Value) { SetValue(Value); }
    TGraphic* GetValue() const { return FGraphic.get(); }

    void BeforeSaving() override;
    void AfterSaving() override;
    void AfterLoading() override;

protected:
    virtual std::unique_ptr<TGraphic> CreateGraphic() const = 0;
    // Called by the constructors of the concrete kinds.
    void InitGraphic();

private:
    std::unique_ptr<TGraphic> FGraphic;
    bool FIsSaving = false;
};

#define QOR_BINARY_GRAPHIC_KIND(TKind, TGraphicClassName)                                          \
    class TKind : public TQorBinaryGraphic {                                                       \
    public:                                                                                        \
        TKind() { InitGraphic(); }                                                                 \
        static TQorItemClassRef Class();                                                           \
        TQorItemClassRef ClassType() const override;                                               \
        static TKind* AddToTag(TQorBinaryAttributes* Tag, const QString& Name,                     \
                               const TGraphicClassName& Value, bool AllowMulti);                   \
                                                                                                   \
    protected:                                                                                     \
        std::unique_ptr<TGraphic> CreateGraphic() const override {                                 \
            return std::make_unique<TGraphicClassName>();                                          \
        }                                                                                          \
    };

QOR_BINARY_GRAPHIC_KIND(TQorBinaryBitmap, TBitmap)
QOR_BINARY_GRAPHIC_KIND(TQorBinaryIcon, TIcon)
QOR_BINARY_GRAPHIC_KIND(TQorBinaryMetafile, TMetafile)
QOR_BINARY_GRAPHIC_KIND(TQorBinaryJPEG, TJPEGImage)

#undef QOR_BINARY_GRAPHIC_KIND

// The shift-state set as its 16-bit form; a new attribute is null.
class TQorBinaryTShiftState : public TQorBinaryBlob {
public:
    TQorBinaryTShiftState();
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
    void SetValue(TShiftState Value);
    // A stored value of another length: its leading two bytes, missing ones 0.
    TShiftState GetValue();
    // The value of the attribute Name of Tag when it is of this kind and not null.
    static TShiftState ReadValue(TQorBinaryTag* Tag, const QString& Name, TShiftState DefaultValue,
                                 bool CaseSensitive);
    static TQorBinaryTShiftState* AddToTag(TQorBinaryAttributes* Tag, const QString& Name,
                                           TShiftState Value, bool AllowMulti);
};

// A client data set as the bytes of its table file (TFQFile::AddCDSAttr and
// AttributeAsCDS write and read them).
class TQorBinarytClientDataSet : public TQorBinaryBlob {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
};

namespace QorBinaryPictures {
extern const TGraphicClass cBitmapClass;
extern const TGraphicClass cIconClass;
extern const TGraphicClass cMetafileClass;
extern const TGraphicClass cJPEGImageClass;
} // namespace QorBinaryPictures
