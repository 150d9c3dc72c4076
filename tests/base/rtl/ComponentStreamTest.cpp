/*
 * Checks byte by byte what the component writer puts into a stream and what the reader takes back.
 * The QObject classes at the top are specimens: their meta-object properties, class infos and
 * DefineProperties methods give the streaming code its input, while getters and setters let a test
 * set and inspect the state. A test fills a specimen, writes it through a helper or a TWriter of
 * its own, and compares the result with bytes put together from Str and Hex. A root component is
 * the signature TPF0, class name, object name, pairs of property name and tagged value, a zero
 * byte, the children, and another zero byte. Reading without a target object depends on the class
 * registrations made before the tests run. Class, property and enumerator names and the order of
 * the properties are part of the expected bytes, so a change to one of them must be made in the
 * tests too.
 */
#include "base/rtl/ComponentStream.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"

#include <QBuffer>
#include <QObject>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

// An enumeration without meta data: streamed as its number.
enum TCsPlain : uint8_t { cp0, cp1, cp2 };

// An owned part written under dotted property names.
class TCsFormula : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString XMLStr READ XMLStr WRITE SetXMLStr)

public:
    Q_INVOKABLE explicit TCsFormula(QObject* parent = nullptr) : QObject(parent) {}
    QString XMLStr() const { return fXMLStr; }
    // The property is streamed under the path of the object that publishes the part, such as
    // "Formula.XMLStr" in TCsSample or "First.XMLStr" in TCsHolder. An empty text equals the value
    // of a new instance and is then left out of a normal write.
    void SetXMLStr(const QString& v) { fXMLStr = v; }

private:
    QString fXMLStr;
};

// The main specimen, with properties of many value kinds. They go out in the order of their
// declaration, which the expected bytes repeat, so a new property belongs where its bytes are
// expected. Lines and Formula have no setter: the reader fills the objects that the sample already
// holds instead of replacing them.
class TCsSample : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Count READ Count WRITE SetCount)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(TKind Kind READ Kind WRITE SetKind)
    Q_PROPERTY(TOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(TStringList* Lines READ Lines)
    Q_PROPERTY(TCsFormula* Formula READ Formula)
    Q_PROPERTY(double Ratio READ Ratio WRITE SetRatio)
    Q_PROPERTY(Extended Value READ Value WRITE SetValue)
    Q_PROPERTY(qint64 Big READ Big WRITE SetBig)
    Q_PROPERTY(QChar Letter READ Letter WRITE SetLetter)
    Q_PROPERTY(QString Hidden READ Hidden WRITE SetHidden STORED false)
    Q_PROPERTY(TCsPlain Plain READ Plain WRITE SetPlain)
    Q_PROPERTY(QStringList Notes READ Notes WRITE SetNotes)
    // Name lengths above the highest value tag must not read as a bad tag.
    Q_PROPERTY(QString LongPropertyNameOfTheSample READ LongName WRITE SetLongName)

public:
    // The values run from 0 without gaps. The tests use this when they send a number instead of a
    // name: 2 reads as kC, while 9 and the unknown name "kD" must raise EReadError.
    enum TKind : uint8_t { kA, kB, kC };
    Q_ENUM(TKind)
    enum TOption : uint8_t { oX = 1, oY = 2, oZ = 4 };
    // The options are single bits, so that a combination can be split into names: oX | oZ is 1 | 4
    // = 5 and goes out as tag 0B, "oX", "oZ" and a closing zero byte.
    Q_DECLARE_FLAGS(TOptions, TOption)
    Q_FLAG(TOptions)

    Q_INVOKABLE explicit TCsSample(QObject* parent = nullptr)
        : QObject(parent), fFormula(new TCsFormula(this)) {}

    int Count() const { return fCount; }
    void SetCount(int v) { fCount = v; }
    QString Caption() const { return fCaption; }
    void SetCaption(const QString& v) { fCaption = v; }
    bool Active() const { return fActive; }
    void SetActive(bool v) { fActive = v; }
    TKind Kind() const { return fKind; }
    void SetKind(TKind v) { fKind = v; }
    TOptions Options() const { return fOptions; }
    void SetOptions(TOptions v) { fOptions = v; }
    // Hands out the member itself, so callers change the sample's own list and must not delete it.
    // In the stream the property gets the suffix ".Strings", its value being a list of texts.
    TStringList* Lines() { return &fLines; }
    TCsFormula* Formula() const { return fFormula; }
    double Ratio() const { return fRatio; }
    void SetRatio(double v) { fRatio = v; }
    Extended Value() const { return fValue; }
    void SetValue(Extended v) { fValue = v; }
    qint64 Big() const { return fBig; }
    void SetBig(qint64 v) { fBig = v; }
    QChar Letter() const { return fLetter; }
    void SetLetter(QChar v) { fLetter = v; }
    QString Hidden() const { return fHidden; }
    void SetHidden(const QString& v) { fHidden = v; }
    QString LongName() const { return fLongName; }
    void SetLongName(const QString& v) { fLongName = v; }
    TCsPlain Plain() const { return fPlain; }
    void SetPlain(TCsPlain v) { fPlain = v; }
    QStringList Notes() const { return fNotes; }
    void SetNotes(const QStringList& v) { fNotes = v; }

private:
    int fCount = 0;
    QString fCaption;
    bool fActive = false;
    TKind fKind = kA;
    TOptions fOptions;
    TStringList fLines;
    // Created in the constructor with the sample as parent, so it is there for the sample's whole
    // life and is deleted with it.
    TCsFormula* fFormula;
    double fRatio = 0;
    Extended fValue = 0;
    qint64 fBig = 0;
    // A sample left alone keeps this letter, and since a new instance has it too, the writer
    // leaves Letter out. The byte test depends on that.
    QChar fLetter = u'a';
    // Kept out of the stream by STORED false. FillSample still gives it a text, so that its
    // absence from the bytes and from the copy read back shows something.
    QString fHidden;
    QString fLongName;
    TCsPlain fPlain = cp0;
    QStringList fNotes;
};

// Makes oX | oZ a TOptions outside the class. Without it the operator would give a plain int,
// which SetOptions does not accept.
Q_DECLARE_OPERATORS_FOR_FLAGS(TCsSample::TOptions)

// A registered child class.
class TCsChild : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE SetWidth)

public:
    Q_INVOKABLE explicit TCsChild(QObject* parent = nullptr) : QObject(parent) {}
    int Width() const { return fWidth; }
    void SetWidth(int v) { fWidth = v; }

private:
    // Zero is also the width of a new instance, so a child of width 0 goes out without the
    // property unless defaults are written too.
    int fWidth = 0;
};

// Declared defaults: Count is left out at 5, Ratio is always written.
class TCsDeclared : public QObject {
    Q_OBJECT
    Q_CLASSINFO("default:Count", "5")
    Q_PROPERTY(int Count READ Count WRITE SetCount)
    Q_CLASSINFO("nodefault:Ratio", "")
    Q_PROPERTY(double Ratio READ Ratio WRITE SetRatio)

public:
    explicit TCsDeclared(QObject* parent = nullptr) : QObject(parent) {}
    int Count() const { return fCount; }
    void SetCount(int v) { fCount = v; }
    double Ratio() const { return fRatio; }
    void SetRatio(double v) { fRatio = v; }

private:
    // Starts at 0 although the declared default is 5, which keeps the two sources of a default
    // apart: at 5 the property is left out, and at 0 it is written as 02 00 although the object is
    // then as it was created.
    int fCount = 0;
    // Marked as having no default, so even 0 is written: tag 05 and ten zero bytes.
    double fRatio = 0;
};

// Decides per object whether Text is written: only with a text, even when
// defaults are written too.
class TCsStoredIf : public QObject {
    Q_OBJECT
    Q_CLASSINFO("stored:Text", "HasText")
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int Count READ Count WRITE SetCount)

public:
    Q_INVOKABLE explicit TCsStoredIf(QObject* parent = nullptr) : QObject(parent) {}
    QString Text() const { return fText; }
    void SetText(const QString& v) { fText = v; }
    // Found through the meta-object by the name given in "stored:Text", hence Q_INVOKABLE.
    // Renaming it without the class info ends in the EWriteError that TCsStoredBroken provokes.
    Q_INVOKABLE bool HasText() const { return !fText.isEmpty(); }
    int Count() const { return fCount; }
    void SetCount(int v) { fCount = v; }

private:
    QString fText;
    int fCount = 0;
};

// Names a deciding method that it does not have.
class TCsStoredBroken : public QObject {
    Q_OBJECT
    Q_CLASSINFO("stored:Count", "NoSuchMethod")
    Q_PROPERTY(int Count READ Count WRITE SetCount)

public:
    Q_INVOKABLE explicit TCsStoredBroken(QObject* parent = nullptr) : QObject(parent) {}
    int Count() const { return 1; }
    void SetCount(int) {}
};

// Writes its items itself, as one list property "Items": their number, then
// each item as an object.
class TCsList : public QObject, public IStreamPersistent {
    Q_OBJECT
    Q_CLASSINFO("StreamChildren", "false")

public:
    Q_INVOKABLE explicit TCsList(QObject* parent = nullptr) : QObject(parent) {}
    // Holds plain pointers and frees nothing. The items are made with the list as their QObject
    // parent, which deletes them. As they are thereby children of a registered class too, the
    // class info "StreamChildren" set to false is needed to keep them from going out a second time
    // as children.
    QList<TCsChild*> Items;

    // Serves both directions: the reader uses the first function, the writer the second, so the
    // two must agree on the layout. The last argument says whether there is anything to write; an
    // empty list puts nothing into the stream, not even the name.
    void DefineProperties(TFiler& filer) override {
        filer.DefineProperty(
            QStringLiteral("Items"),
            [this](TReader& r) {
                r.ReadListBegin();
                // The count is read and dropped, because the end marker decides when the loop
                // stops. It must still be taken from the stream, or its tag and value would be
                // read as the start of the first item.
                r.ReadInteger();
                // A null target makes the reader create the object from its registered class, and
                // passing this as the second argument makes the list its parent, as the item list
                // test checks.
                while (!r.EndOfList())
                    Items << qobject_cast<TCsChild*>(r.ReadComponent(nullptr, this));
                r.ReadListEnd();
            },
            [this](TWriter& w) {
                w.WriteListBegin();
                // With two items the value begins 01 02 02: start of list, tag of a one-byte
                // integer, count 2. The items follow as whole objects without the TPF0 signature.
                w.WriteInteger(Items.size());
                for (TCsChild* item : Items)
                    w.WriteComponent(item);
                // Writes the zero byte that EndOfList looks for on reading. It comes after the two
                // zero bytes that close the last item itself.
                w.WriteListEnd();
            },
            !Items.isEmpty());
    }
};

// Publishes objects that one of its parts holds: every TCsFormula behind its
// properties is its own, also behind the properties of derived classes; a
// TCsChild held by the part stays the part's.
class TCsHolderBase : public QObject {
    Q_OBJECT
    Q_CLASSINFO("owned:*", "TCsFormula")
    Q_PROPERTY(TCsFormula* First READ First)
    Q_PROPERTY(TCsChild* Other READ Other)

public:
    explicit TCsHolderBase(QObject* parent = nullptr)
        : QObject(parent), fPart(new QObject(this)), fFirst(new TCsFormula(fPart)),
          fSecond(new TCsFormula(fPart)), fOther(new TCsChild(fPart)) {}
    TCsFormula* First() const { return fFirst; }
    TCsFormula* Second() const { return fSecond; }
    TCsChild* Other() const { return fOther; }

private:
    // Must stay the first member. Members are initialised in the order of their declaration, and
    // the other three take fPart as their parent. It also makes them grandchildren of the holder,
    // so plain parentage does not mark them as the holder's own; the class info "owned:*" has to
    // do that.
    QObject* fPart;
    TCsFormula* fFirst;
    TCsFormula* fSecond;
    TCsChild* fOther;
};

// Adds a property for an object that the base class created. The class info stands at the base
// only, so this checks that it also reaches properties of a derived class. Base properties come
// first in the meta-object, hence First before Second in the stream.
class TCsHolder : public TCsHolderBase {
    Q_OBJECT
    Q_PROPERTY(TCsFormula* Second READ Second)

public:
    Q_INVOKABLE explicit TCsHolder(QObject* parent = nullptr) : TCsHolderBase(parent) {}
};

// Values of the widths and signs that the writer reads without a QVariant.
class TCsTyped : public QObject {
    Q_OBJECT
    Q_PROPERTY(TSigned Signed READ Signed WRITE SetSigned)
    Q_PROPERTY(TWide Wide READ Wide WRITE SetWide)
    Q_PROPERTY(float Single READ Single WRITE SetSingle)
    Q_PROPERTY(int Count READ Count WRITE SetCount)
    Q_PROPERTY(QString ReadOnly READ ReadOnly)
    Q_PROPERTY(TStringList* NoLines READ NoLines)
    Q_PROPERTY(TCsSample* Part READ Part)
    Q_PROPERTY(TLink Link READ Link WRITE SetLink)

public:
    // A signed byte with a negative name. The test writes -2 as "sMinus" and the unnamed -5 as 02
    // FB, which needs the value read with its sign; as an unsigned byte, -5 would be 251.
    enum TSigned : int8_t { sMinus = -2, sZero = 0 };
    Q_ENUM(TSigned)
    enum TWide : uint16_t { wSmall = 1, wLarge = 0xFFF0 };
    Q_ENUM(TWide)
    // A name that the stream holds as a tag of its own.
    enum TLink : uint8_t { nil, Linked };
    Q_ENUM(TLink)

    Q_INVOKABLE explicit TCsTyped(QObject* parent = nullptr)
        : QObject(parent), fPart(new TCsSample(this)) {}
    TSigned Signed() const { return fSigned; }
    void SetSigned(TSigned v) { fSigned = v; }
    // The unnamed 40000 is hexadecimal 9C40, too large for a signed 16-bit integer, so it is
    // expected under the 32-bit tag as 04 409C0000. Read with a sign it would turn into -25536.
    TWide Wide() const { return fWide; }
    void SetWide(TWide v) { fWide = v; }
    // A float keeps its own width in the stream: tag 0F and four bytes, where the double Ratio of
    // other classes goes out as a ten-byte value under tag 05.
    float Single() const { return fSingle; }
    void SetSingle(float v) { fSingle = v; }
    int Count() const { return fCount; }
    void SetCount(int v) { fCount = v; }
    // Has no setter, so a reader could not put the text back; the writer leaves it out even when
    // defaults are written.
    QString ReadOnly() const { return QStringLiteral("never written"); }
    // A null list has no lines to write. The expected bytes go from Count straight to Part.Count,
    // so neither the name nor an empty list may appear.
    TStringList* NoLines() const { return nullptr; }
    // The part's properties appear flattened behind the name of this one, from "Part.Count" on,
    // without a class name or end marker for the part.
    TCsSample* Part() const { return fPart; }
    // The enumerator nil meets a constant that the stream has a tag for, so it is the single byte
    // 0D, while Linked goes out as an identifier: tag 07, length and letters.
    TLink Link() const { return fLink; }
    void SetLink(TLink v) { fLink = v; }

private:
    TSigned fSigned = sZero;
    TWide fWide = wSmall;
    float fSingle = 0;
    int fCount = 0;
    TCsSample* fPart;
    TLink fLink = nil;
};

// Names beyond the writer's padded block of 32 bytes, between short ones.
class TCsLongNames : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Before READ Before WRITE SetBefore)
    Q_PROPERTY(int ANumberWhoseNameIsLongerThanTheBlock READ Number WRITE SetNumber)
    Q_PROPERTY(TStringList* ALineListNamedUpToTheBlock READ Lines)
    Q_PROPERTY(bool After READ After WRITE SetAfter)

public:
    int Before() const { return fBefore; }
    void SetBefore(int v) { fBefore = v; }
    int Number() const { return fNumber; }
    void SetNumber(int v) { fNumber = v; }
    // The name has 26 letters and fits a block of 32 bytes, but with ".Strings" it reaches 34. The
    // suffix alone takes it over the limit, unlike the 36-letter number name, which is too long
    // from the start.
    TStringList* Lines() { return &fLines; }
    bool After() const { return fAfter; }
    void SetAfter(bool v) { fAfter = v; }

private:
    int fBefore = 0;
    int fNumber = 0;
    TStringList fLines;
    bool fAfter = false;
};

// Writes a whole component (a TCsHolder, with owned parts of its own) as a
// defined property while the owner's path is in use: what the owner writes
// after it must carry the owner's path, not the component's.
class TCsNestingPart : public QObject, public IStreamPersistent {
    Q_OBJECT
    Q_PROPERTY(TCsFormula* Before READ Before)

public:
    explicit TCsNestingPart(QObject* parent = nullptr)
        : QObject(parent), fBefore(new TCsFormula(this)) {
        // Gives the inner holder one value other than its default, so it writes exactly one
        // property, under the path "First.XMLStr". A path left over from the outer object would
        // show in front of it.
        fInner.First()->SetXMLStr(QStringLiteral("i"));
    }
    TCsFormula* Before() const { return fBefore; }

    // Reading passes over the value, since only the written bytes matter here. On writing, the
    // surrounding list makes the whole component one value: a component starts with its class name
    // and has no value tag of its own.
    void DefineProperties(TFiler& filer) override {
        filer.DefineProperty(
            QStringLiteral("Inner"), [](TReader& r) { r.SkipValue(); },
            [this](TWriter& w) {
                w.WriteListBegin();
                // At this moment the writer's path leads to this part, for example "Deeper.Part".
                // The inner component must start with an empty path, and the outer one must be
                // back when the call returns.
                w.WriteComponent(&fInner);
                w.WriteListEnd();
            },
            true);
    }

private:
    TCsFormula* fBefore;
    // A member without a QObject parent: it is no child of the part, so it gets into the stream
    // through DefineProperties alone.
    TCsHolder fInner;
};

// Nests owners two deep, so that a component is written inside paths of different length. After
// follows the part in the declaration and shows whether the path was put back once Inner had been
// written.
class TCsNestingOwner : public QObject {
    Q_OBJECT
    Q_PROPERTY(TCsNestingOwner* Deeper READ Deeper)
    Q_PROPERTY(TCsNestingPart* Part READ Part)
    Q_PROPERTY(TCsFormula* After READ After)

public:
    // Passing false ends the recursion: the deeper owner has a null Deeper, which contributes
    // nothing to the stream. With the default value there as well, construction would never end.
    explicit TCsNestingOwner(QObject* parent = nullptr, bool withDeeper = true)
        : QObject(parent), fDeeper(withDeeper ? new TCsNestingOwner(this, false) : nullptr),
          fPart(new TCsNestingPart(this)), fAfter(new TCsFormula(this)) {}
    TCsNestingOwner* Deeper() const { return fDeeper; }
    TCsNestingPart* Part() const { return fPart; }
    TCsFormula* After() const { return fAfter; }

private:
    TCsNestingOwner* fDeeper;
    TCsNestingPart* fPart;
    TCsFormula* fAfter;
};

// Enumerations whose keys are not simply 0, 1, 2, ...: a value with two
// names, and keys out of the order of their values.
class TCsKeys : public QObject {
    Q_OBJECT
    Q_PROPERTY(TAlias Alias READ Alias WRITE SetAlias)
    Q_PROPERTY(TShuffled Shuffled READ Shuffled WRITE SetShuffled)
    Q_PROPERTY(TDense Dense READ Dense WRITE SetDense)

public:
    // Four names for three values: aAlsoOne repeats 1, so aTwo counts on from it and is 2 while
    // standing at index 3 of the keys. A writer that took the value as an index would name 2
    // "aAlsoOne", and would find a name for 3, which has none.
    enum TAlias : int { aZero, aOne, aAlsoOne = 1, aTwo };
    Q_ENUM(TAlias)
    enum TShuffled : int { zTwo = 2, zZero = 0, zOne = 1 };
    // The keys stand in the order 2, 0, 1, so the value 0 must be looked up as "zZero"; taken as
    // an index it would give "zTwo".
    Q_ENUM(TShuffled)
    enum TDense : int { d0, d1, d2 };
    // The plain counterpart, where value and key index are the same. Here the values just outside
    // matter: -1 and 3 must not reach a neighbouring name and go out as numbers.
    Q_ENUM(TDense)

    explicit TCsKeys(QObject* parent = nullptr) : QObject(parent) {}
    TAlias Alias() const { return fAlias; }
    void SetAlias(TAlias v) { fAlias = v; }
    TShuffled Shuffled() const { return fShuffled; }
    void SetShuffled(TShuffled v) { fShuffled = v; }
    TDense Dense() const { return fDense; }
    void SetDense(TDense v) { fDense = v; }

private:
    TAlias fAlias = aZero;
    TShuffled fShuffled = zZero;
    TDense fDense = d0;
};

// Enumerations without Q_ENUM: the stream has no names of them, only their
// numbers, of every width and sign.
enum TCsBareByte : uint8_t { bbZero, bbHigh = 200 };
// The value -3 needs its sign to become the one-byte 02 FD; unsigned it would be 253 and need two
// bytes.
enum TCsBareSigned : int8_t { bsMinus = -3, bsPlus = 3 };
// Above 32767, so it no longer fits the 16-bit tag, whose values are signed, and takes four bytes.
enum TCsBareWord : uint16_t { bwLarge = 40000 };
// The value is 2^64 - 16. The stream's widest integer is a signed 64-bit one, in which the same
// bits mean -16, so it shrinks to 02 F0.
enum TCsBareHuge : quint64 { bhTop = 0xFFFFFFFFFFFFFFF0u };
// A scoped enumeration with 64 bits: -(2^40) is below the 32-bit range and goes out as 13
// 0000000000FFFFFF, lowest byte first.
enum class TCsBareWide : qint64 { Low = -(int64_t(1) << 40) };

class TCsBare : public QObject {
    Q_OBJECT
    Q_PROPERTY(TCsBareByte Byte READ Byte WRITE SetByte)
    Q_PROPERTY(TCsBareSigned Signed READ Signed WRITE SetSigned)
    Q_PROPERTY(TCsBareWord Word READ Word WRITE SetWord)
    Q_PROPERTY(TCsBareHuge Huge READ Huge WRITE SetHuge)
    Q_PROPERTY(TCsBareWide Wide READ Wide WRITE SetWide)

public:
    explicit TCsBare(QObject* parent = nullptr) : QObject(parent) {}
    TCsBareByte Byte() const { return fByte; }
    void SetByte(TCsBareByte v) { fByte = v; }
    TCsBareSigned Signed() const { return fSigned; }
    void SetSigned(TCsBareSigned v) { fSigned = v; }
    TCsBareWord Word() const { return fWord; }
    void SetWord(TCsBareWord v) { fWord = v; }
    TCsBareHuge Huge() const { return fHuge; }
    void SetHuge(TCsBareHuge v) { fHuge = v; }
    TCsBareWide Wide() const { return fWide; }
    void SetWide(TCsBareWide v) { fWide = v; }

private:
    TCsBareByte fByte = bbZero;
    TCsBareSigned fSigned = bsPlus;
    TCsBareWord fWord = TCsBareWord(0);
    TCsBareHuge fHuge = TCsBareHuge(0);
    TCsBareWide fWide = TCsBareWide(0);
};

// Parts behind properties, all of them children of a registered class: a
// part goes out behind its property where that is stored, and never as a
// child; only the child behind no property goes out as one. Eight or nine
// parts: the writer looks a few up otherwise than many.
class TCsParts : public QObject {
    Q_OBJECT
    Q_CLASSINFO("stored:Kept", "IsKept")
    Q_PROPERTY(TCsChild* Kept READ Kept)
    Q_PROPERTY(TCsChild* Hidden READ Hidden STORED false)
    Q_PROPERTY(TCsChild* Shown READ Shown)
    Q_PROPERTY(TCsChild* P1 READ P1)
    Q_PROPERTY(TCsChild* P2 READ P2)
    Q_PROPERTY(TCsChild* P3 READ P3)
    Q_PROPERTY(TCsChild* P4 READ P4)
    Q_PROPERTY(TCsChild* P5 READ P5)
    Q_PROPERTY(TCsChild* P6 READ P6)

public:
    // Creates nine parts of widths 1 to 9, and a tenth child of width 20 behind no property. The
    // width tells in the stream which object was written: P1 is fParts[3] and shows 4, while the
    // loose child shows hexadecimal 14. All ten have the same registered class and the same
    // parent, so only the properties set them apart.
    explicit TCsParts(QObject* parent = nullptr) : QObject(parent) {
        for (int i = 0; i < 9; ++i) {
            fParts[i] = new TCsChild(this);
            fParts[i]->SetWidth(i + 1);
        }
        (new TCsChild(this))->SetWidth(20);
    }
    TCsChild* Kept() const { return fParts[0]; }
    // Its width 2 must appear nowhere: STORED false keeps it from going out as a property, and
    // standing behind a property keeps it from going out as a child.
    TCsChild* Hidden() const { return fParts[1]; }
    TCsChild* Shown() const { return fParts[2]; }
    TCsChild* P1() const { return fParts[3]; }
    TCsChild* P2() const { return fParts[4]; }
    TCsChild* P3() const { return fParts[5]; }
    TCsChild* P4() const { return fParts[6]; }
    TCsChild* P5() const { return fParts[7]; }
    TCsChild* P6() const { return fParts[8]; }
    // Asked by name through the class info "stored:Kept". While it returns false the writer has to
    // leave out the part altogether and must not fall back to writing it as a child.
    Q_INVOKABLE bool IsKept() const { return fKeep; }
    void SetKeep(bool v) { fKeep = v; }

private:
    TCsChild* fParts[9];
    bool fKeep = false;
};

// A defined property that writes bytes into the stream itself, between
// bytes of the writer.
class TCsRaw : public QObject, public IStreamPersistent {
    Q_OBJECT

public:
    explicit TCsRaw(QObject* parent = nullptr) : QObject(parent) {}
    // There is no function for reading: the two letters carry no value tag, so this serves the
    // writing tests alone.
    void DefineProperties(TFiler& filer) override {
        filer.DefineProperty(
            QStringLiteral("Raw"), nullptr,
            [](TWriter& w) {
                // The name "Raw" must already be in the stream when these two bytes arrive, and
                // the integer must land behind them. So whatever the writer holds back has to be
                // passed on before Stream() hands the stream out.
                w.Stream().WriteBuffer("AB", 2);
                w.WriteInteger(5);
            },
            true);
    }
};

// A part whose defined properties come before and after a component with
// defined properties of its own, written inside them; one of them has a name
// that is not ASCII.
class TCsAround : public QObject, public IStreamPersistent {
    Q_OBJECT

public:
    explicit TCsAround(QObject* parent = nullptr) : QObject(parent) {}
    // The order of the calls is the order in the stream: Head, Inner, the name with the umlaut,
    // then Bin. Inner writes a component that asks for the raw stream in the middle of its own
    // property, so the two properties after it show whether the path "Part." survived that.
    void DefineProperties(TFiler& filer) override {
        filer.DefineProperty(
            QStringLiteral("Head"), nullptr, [](TWriter& w) { w.WriteInteger(1); }, true);
        filer.DefineProperty(
            QStringLiteral("Inner"), nullptr,
            [this](TWriter& w) {
                w.WriteListBegin();
                w.WriteComponent(&fRaw);
                w.WriteListEnd();
            },
            true);
        // The length byte in front of a name counts UTF-8 bytes, not characters: "Part." and this
        // name make 9 characters but 10 bytes, as the umlaut takes two.
        filer.DefineProperty(
            QStringLiteral(u"T\u00E4il"), nullptr, [](TWriter& w) { w.WriteInteger(2); }, true);
        // The function gets a stream for the content alone. The expected value shows what is put
        // around it: tag 0A, the length 1 in four bytes, then the letter as 78.
        filer.DefineBinaryProperty(
            QStringLiteral("Bin"), nullptr, [](TStream& s) { s.WriteBuffer("x", 1); }, true);
    }

private:
    // Without a parent it is no child of the part, so it goes out inside Inner and nowhere else.
    TCsRaw fRaw;
};

class TCsAroundOwner : public QObject {
    Q_OBJECT
    Q_PROPERTY(TCsAround* Part READ Part)

public:
    explicit TCsAroundOwner(QObject* parent = nullptr)
        : QObject(parent), fPart(new TCsAround(this)) {}
    TCsAround* Part() const { return fPart; }

private:
    TCsAround* fPart;
};

// Floats and integers of every width through a defined property after a
// text of any length: they meet the end of the writer's blocks at every offset.
class TCsFloats : public QObject, public IStreamPersistent {
    Q_OBJECT
    Q_PROPERTY(QString Pad READ Pad WRITE SetPad)

public:
    explicit TCsFloats(QObject* parent = nullptr) : QObject(parent) {}
    QString Pad() const { return fPad; }
    void SetPad(const QString& v) { fPad = v; }
    // A plain member, not a property, so it sets how much is written without appearing in the
    // stream itself. At 0 the property is still written, as an empty list.
    int Count = 0;
    // The ends of each integer width.
    static constexpr int64_t cWidths[] = {0,          127,       -128,      128,
                                          -32768,     32768,     INT32_MIN, int64_t(INT32_MAX) + 1,
                                          INT64_MIN};
    // Writes all floats first and then the integers, the order in which the block test builds its
    // expected bytes. A float takes 11 bytes with its tag; one pass over cWidths takes
    // 2+2+2+3+3+5+5+9+9 = 40. With Count 6000 that makes 306000 bytes, several blocks of 64 KB.
    void DefineProperties(TFiler& filer) override {
        filer.DefineProperty(
            QStringLiteral("Values"), nullptr,
            [this](TWriter& w) {
                w.WriteListBegin();
                for (int i = 0; i < Count; ++i)
                    w.WriteFloat(Extended(i) + 0.5L);
                for (int i = 0; i < Count; ++i)
                    for (const int64_t n : cWidths)
                        w.WriteInteger(n);
                w.WriteListEnd();
            },
            true);
    }

private:
    QString fPad;
};

namespace {

// Describes the class under the name used in the stream, with a function that makes an instance
// under a given parent. The reader needs it when it gets no target object, and the writer needs
// TCsChild registered to write one as a child.
const TClassInfo cSampleInfo{QStringLiteral("TCsSample"), nullptr,
                             [](QObject* o) { return new TCsSample(o); }};
const TClassInfo cChildInfo{QStringLiteral("TCsChild"), nullptr,
                            [](QObject* o) { return new TCsChild(o); }};
const TClassInfo cListInfo{QStringLiteral("TCsList"), nullptr,
                           [](QObject* o) { return new TCsList(o); }};
// The registrations take the addresses of the infos above. Objects of one source file are built in
// the order of their definition and destroyed in reverse, so standing below the infos keeps those
// alive for as long as the registrations are.
const TClassRegistration cSampleReg(&cSampleInfo);
const TClassRegistration cChildReg(&cChildInfo);
const TClassRegistration cListReg(&cListInfo);

// Drops the spaces first, so the tests can group bytes by meaning: "03 2C01" is tag 03 and the two
// bytes 2C 01.
QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// A short string as the stream holds it.
QByteArray Str(const char* s) {
    // The length must fit into one byte, so the text may have at most 255 bytes. Since strlen
    // counts bytes, a name outside ASCII needs its UTF-8 length.
    return QByteArray(1, char(std::strlen(s))) + QByteArray(s);
}

// Writes with the signature and with the default options except for the text style, so properties
// that hold their default are missing from the result.
QByteArray Written(const QObject* obj, TTextStyle style = tsCompact) {
    TMemoryStream stream;
    ComponentStream::TWriteOptions options;
    options.TextStyle = style;
    ComponentStream::WriteComponent(stream, obj, options);
    return stream.Bytes();
}

// Gives the function a bare writer, so there is no signature and no class name around the value.
// The bytes are taken while the writer still exists, which works because values outside a
// component reach the stream at once.
QByteArray WriterBytes(const std::function<void(TWriter&)>& write, TTextStyle style = tsCompact) {
    TMemoryStream stream;
    TWriter writer(stream, style);
    write(writer);
    return stream.Bytes();
}

// A stream of a TCsSample with one property given as raw bytes (tag and value).
QByteArray SampleWith(const char* propName, const QByteArray& value) {
    // The two zero bytes at the end close the properties and the empty list of children. The name
    // and the value are taken as they are, so a test can also build streams that the writer would
    // not produce.
    return QByteArray("TPF0") + Str("TCsSample") + Str("") + Str(propName) + value + Hex("00 00");
}

// Sets some properties to values other than their defaults and leaves Ratio, Value, Big, Letter,
// Plain, Notes and the long-named one alone. The byte test depends on both halves: whatever is set
// here appears in its expected bytes, except Hidden. Lines are appended, not replaced.
void FillSample(TCsSample& s) {
    s.SetCount(300);
    s.SetCaption(QStringLiteral("Ab"));
    s.SetActive(true);
    s.SetKind(TCsSample::kB);
    s.SetOptions(TCsSample::oX | TCsSample::oZ);
    s.Lines()->Add(QStringLiteral("x"));
    s.Formula()->SetXMLStr(QStringLiteral("f"));
    s.SetHidden(QStringLiteral("not stored"));
}

// Integers stand lowest byte first: 300 is hexadecimal 012C and goes out as 03 2C01. The boolean
// has no value bytes at all, as its tag 09 already means true.
TEST(ComponentStream, SmallComponentGivesTheExpectedBytes) {
    TCsSample sample;
    FillSample(sample);
    // clang-format off
    const QByteArray expected = QByteArray("TPF0") + Str("TCsSample") + Str("") +
                                Str("Count") + Hex("03 2C01") +
                                Str("Caption") + Hex("06") + Str("Ab") +
                                Str("Active") + Hex("09") +
                                Str("Kind") + Hex("07") + Str("kB") +
                                Str("Options") + Hex("0B") + Str("oX") + Str("oZ") + Hex("00") +
                                Str("Lines.Strings") + Hex("01 06") + Str("x") + Hex("00") +
                                Str("Formula.XMLStr") + Hex("06") + Str("f") +
                                Hex("00")   // end of properties
                                + Hex("00"); // end of children
    // clang-format on
    // Ratio, Value, Big and Letter hold the values of a new instance; Hidden is not stored.
    EXPECT_EQ(Written(&sample).toHex(' '), expected.toHex(' '));
}

TEST(ComponentStream, EveryPropertyKindRoundTrips) {
    TCsSample source;
    FillSample(source);
    source.setObjectName(QStringLiteral("Sample1"));
    source.Lines()->Add(QStringLiteral(u"Zeile \u00E4"));
    source.SetRatio(-2.5);
    source.SetValue(MathUtil::NA());
    // 2^40 does not fit into 32 bits, so this takes the path of the eight-byte integer.
    source.SetBig(int64_t(1) << 40);
    source.SetLetter(u'\u00DF');
    // More than 255 characters do not fit behind the one-byte length, so this text must go out and
    // come back under the tag with a four-byte length.
    source.SetCaption(QString(300, u'y'));
    source.SetPlain(cp2);
    // The second note is a null string. The stream knows only an empty text, but Qt compares the
    // two as equal, so the lists still match after reading.
    source.SetNotes({QStringLiteral("n1"), QString()});
    // The property's name has 27 letters, so its length byte is 1B, above 15, the highest value
    // tag used in these tests.
    source.SetLongName(QStringLiteral("long"));

    TMemoryStream stream(Written(&source));
    // Without a target the reader creates the object from its registered class, and the caller
    // then owns it, hence the unique_ptr.
    std::unique_ptr<QObject> read(ComponentStream::ReadComponent(stream, nullptr));
    auto* copy = qobject_cast<TCsSample*>(read.get());
    ASSERT_NE(copy, nullptr);
    // The reader must have taken the end markers as well; stopping earlier would leave the next
    // object in a longer stream unreadable.
    EXPECT_EQ(stream.Position(), stream.Size());
    EXPECT_EQ(copy->objectName(), QStringLiteral("Sample1"));
    EXPECT_EQ(copy->Count(), 300);
    EXPECT_EQ(copy->Caption(), source.Caption());
    EXPECT_TRUE(copy->Active());
    EXPECT_EQ(copy->Kind(), TCsSample::kB);
    EXPECT_EQ(copy->Options(), TCsSample::oX | TCsSample::oZ);
    EXPECT_EQ(copy->Lines()->ToQStringList(), source.Lines()->ToQStringList());
    EXPECT_EQ(copy->Formula()->XMLStr(), QStringLiteral("f"));
    EXPECT_EQ(copy->Ratio(), -2.5);
    EXPECT_TRUE(MathUtil::IsNAExact(copy->Value()));
    EXPECT_EQ(copy->Big(), int64_t(1) << 40);
    EXPECT_EQ(copy->Letter(), QChar(u'\u00DF'));
    EXPECT_TRUE(copy->Hidden().isEmpty());
    EXPECT_EQ(copy->Plain(), cp2);
    EXPECT_EQ(copy->Notes(), source.Notes());
    EXPECT_EQ(copy->LongName(), QStringLiteral("long"));

    // Reading into an existing object keeps its name and replaces the lines.
    TCsSample target;
    target.setObjectName(QStringLiteral("Mine"));
    target.Lines()->Add(QStringLiteral("old"));
    // The first read left the position at the end, so the same bytes can be read again only after
    // going back.
    stream.SetPosition(0);
    // With a target the same pointer comes back and no object is created. The stream still holds
    // the name "Sample1", which must not replace "Mine".
    EXPECT_EQ(ComponentStream::ReadComponent(stream, &target), &target);
    EXPECT_EQ(target.objectName(), QStringLiteral("Mine"));
    EXPECT_EQ(target.Lines()->ToQStringList(), source.Lines()->ToQStringList());
    EXPECT_EQ(target.Big(), int64_t(1) << 40);
}

// An integer takes the smallest signed width that holds it: 127 fits one byte, 128 needs two (03
// 8000), 32768 needs four, and INT32_MAX + 1 needs eight. The cases stand on both sides of the
// limits, where a wrong comparison would show.
TEST(ComponentStream, WriterTagsIntegersAndTextsByTheirSize) {
    struct TCase {
        std::function<void(TWriter&)> write;
        TTextStyle style;
        QByteArray bytes;
    };
    // One character more than a one-byte length can count, so it must take tag 0C with a four-byte
    // length.
    const QString ascii256(256, u'a');
    // For texts the two Unicode forms are compared by size: "a" with an umlaut is 3 bytes in UTF-8
    // and 4 in UTF-16, so tag 14 wins. The umlaut alone is 2 bytes in both, and a tie goes to
    // UTF-16, tag 12, as does the empty text in Unicode style. The number behind tag 12 counts
    // UTF-16 units, not bytes.
    const TCase cases[] = {
        {[](TWriter& w) { w.WriteInteger(0); }, tsCompact, Hex("02 00")},
        {[](TWriter& w) { w.WriteInteger(127); }, tsCompact, Hex("02 7F")},
        {[](TWriter& w) { w.WriteInteger(-128); }, tsCompact, Hex("02 80")},
        {[](TWriter& w) { w.WriteInteger(128); }, tsCompact, Hex("03 8000")},
        {[](TWriter& w) { w.WriteInteger(-32768); }, tsCompact, Hex("03 0080")},
        {[](TWriter& w) { w.WriteInteger(32768); }, tsCompact, Hex("04 00800000")},
        {[](TWriter& w) { w.WriteInteger(INT32_MIN); }, tsCompact, Hex("04 00000080")},
        {[](TWriter& w) { w.WriteInteger(int64_t(INT32_MAX) + 1); }, tsCompact,
         Hex("13 0000008000000000")},
        {[](TWriter& w) { w.WriteString(QStringLiteral("abc")); }, tsCompact, Hex("06 03 616263")},
        {[](TWriter& w) { w.WriteString(QString()); }, tsCompact, Hex("06 00")},
        {[ascii256](TWriter& w) { w.WriteString(ascii256); }, tsCompact,
         Hex("0C 00010000") + QByteArray(256, 'a')},
        // UTF-8 shorter than UTF-16: tag 20; else tag 18.
        {[](TWriter& w) { w.WriteString(QStringLiteral(u"a\u00E4")); }, tsCompact,
         Hex("14 03000000 61C3A4")},
        {[](TWriter& w) { w.WriteString(QStringLiteral(u"\u00E4")); }, tsCompact,
         Hex("12 01000000 E400")},
        {[](TWriter& w) { w.WriteString(QStringLiteral(u"\u4E2D")); }, tsCompact,
         Hex("12 01000000 2D4E")},
        {[](TWriter& w) { w.WriteString(QStringLiteral("abc")); }, tsUnicode,
         Hex("14 03000000 616263")},
        {[](TWriter& w) { w.WriteString(QString()); }, tsUnicode, Hex("12 00000000")},
        {[](TWriter& w) { w.WriteFloat(1.0L); }, tsCompact, Hex("05 0000000000000080FF3F")},
        {[](TWriter& w) { w.WriteIdent(QStringLiteral("true")); }, tsCompact, Hex("09")},
        {[](TWriter& w) { w.WriteIdent(QStringLiteral("nil")); }, tsCompact, Hex("0D")},
        {[](TWriter& w) { w.WriteIdent(QStringLiteral("kC")); }, tsCompact, Hex("07 02 6B43")},
        // The constants' names in any case, and names just longer than they.
        {[](TWriter& w) { w.WriteIdent(QStringLiteral("FALSE")); }, tsCompact, Hex("08")},
        {[](TWriter& w) { w.WriteIdent(QStringLiteral("nUlL")); }, tsCompact, Hex("00")},
        {[](TWriter& w) { w.WriteIdent(QStringLiteral("Falsey")); }, tsCompact,
         Hex("07 06 46616C736579")},
        {[](TWriter& w) { w.WriteIdent(QStringLiteral("nils")); }, tsCompact, Hex("07 04 6E696C73")},
        {[](TWriter& w) { w.WriteSet({}); }, tsCompact, Hex("0B 00")},
        {[](TWriter& w) { w.WriteBinary("\x01\x02"); }, tsCompact, Hex("0A 02000000 0102")},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = WriterBytes(c.write, c.style);
        EXPECT_EQ(bytes.toHex(' '), c.bytes.toHex(' '));
        // And the reader takes each value back without leaving a byte.
        TMemoryStream stream(bytes);
        TReader reader(stream);
        // Skipping has to know the length of a value from its tag alone, so it must end exactly
        // where the writer did, also for single-byte values such as 09 or 0D.
        reader.SkipValue();
        EXPECT_EQ(stream.Position(), stream.Size()) << bytes.toHex(' ').constData();
    }
}

TEST(ComponentStream, ReaderAcceptsEveryTextTagAndEveryNumberTag) {
    const QString umlaut = QStringLiteral(u"\u00C4b");
    // Four spellings of the same two characters. The count means bytes for the 8-bit and UTF-8
    // tags, hence 3 for the last one, but UTF-16 units for tag 12, where 2 stands before four
    // bytes.
    const QByteArray texts[] = {
        Hex("06 02 C462"),            // 8-bit, Windows-1252
        Hex("0C 02000000 C462"),      // long 8-bit
        Hex("12 02000000 C400 6200"), // UTF-16
        Hex("14 03000000 C38462"),    // UTF-8
    };
    for (const QByteArray& value : texts) {
        TMemoryStream stream(SampleWith("Caption", value));
        TCsSample s;
        ComponentStream::ReadComponent(stream, &s);
        EXPECT_EQ(s.Caption(), umlaut) << value.toHex(' ').constData();
    }

    double half = 0.5;
    float halfSingle = 0.5f;
    // The first ten bytes of this are used as the stream's extended value. That fits where long
    // double is the 80-bit format stored lowest byte first, as on x86 with GCC or Clang.
    const long double halfExt = 0.5L;
    const QByteArray numbers[] = {
        Hex("05") + QByteArray(reinterpret_cast<const char*>(&halfExt), 10),
        Hex("11") + QByteArray(reinterpret_cast<const char*>(&half), 8), // date
        Hex("15") + QByteArray(reinterpret_cast<const char*>(&half), 8), // double
        Hex("0F") + QByteArray(reinterpret_cast<const char*>(&halfSingle), 4),
        Hex("10 8813000000000000"), // currency 5000 / 10000
    };
    for (const QByteArray& value : numbers) {
        // The same number must arrive in a double and in an Extended property. The property not
        // named in the stream stays 0, so the sum below is the value read, whichever of the two it
        // was.
        for (const char* prop : {"Ratio", "Value"}) {
            TMemoryStream stream(SampleWith(prop, value));
            TCsSample s;
            ComponentStream::ReadComponent(stream, &s);
            EXPECT_EQ(s.Ratio() + double(s.Value()), 0.5) << prop << value.toHex(' ').constData();
        }
    }
    // The number -3 in one, two, four and eight bytes. The sign must be carried over when it is
    // widened, also into the double property: FD taken as unsigned would be 253.
    const QByteArray integers[] = {Hex("02 FD"), Hex("03 FDFF"), Hex("04 FDFFFFFF"),
                                   Hex("13 FDFFFFFFFFFFFFFF")};
    for (const QByteArray& value : integers) {
        for (const char* prop : {"Count", "Ratio", "Big"}) {
            TMemoryStream stream(SampleWith(prop, value));
            TCsSample s;
            ComponentStream::ReadComponent(stream, &s);
            EXPECT_EQ(s.Count() + s.Ratio() + double(s.Big()), -3.0) << prop;
        }
    }
    // Property names ignore case; an enumeration may come as its number.
    TMemoryStream byNumber(SampleWith("kind", Hex("02 02")));
    // The stream built just above names the property "kind" in lower case and gives the number 2,
    // which is the third enumerator.
    TCsSample s;
    ComponentStream::ReadComponent(byNumber, &s);
    EXPECT_EQ(s.Kind(), TCsSample::kC);
}

TEST(ComponentStream, DefaultsComeFromDeclarationsOrANewInstance) {
    TCsDeclared d;
    // Equal to the declared default, so Count is missing and the Ratio that is written regardless
    // remains alone.
    d.SetCount(5);
    EXPECT_EQ(Written(&d).toHex(' '), (QByteArray("TPF0") + Str("TCsDeclared") + Str("") +
                                       Str("Ratio") + Hex("05 00000000000000000000") + Hex("00 00"))
                                          .toHex(' '));
    d.SetCount(0);
    EXPECT_TRUE(Written(&d).contains(Str("Count") + Hex("02 00")));

    // Without declarations the values of a new instance are left out, unless
    // the writer is told to write everything.
    TCsSample sample;
    const QByteArray nothing = QByteArray("TPF0") + Str("TCsSample") + Str("") + Hex("00 00");
    EXPECT_EQ(Written(&sample).toHex(' '), nothing.toHex(' '));
    TMemoryStream all;
    // The second option asks for defaults to be written too. It lifts the comparison with a new
    // instance, but not STORED false, which is why Hidden is still looked for and must be missing.
    ComponentStream::WriteComponent(all, &sample, {tsCompact, true});
    for (const char* name :
         {"Count", "Caption", "Active", "Kind", "Options", "Lines.Strings", "Formula.XMLStr",
          "Ratio", "Value", "Big", "Letter", "Plain", "Notes.Strings"})
        EXPECT_TRUE(all.Bytes().contains(Str(name))) << name;
    EXPECT_FALSE(all.Bytes().contains(Str("Hidden")));
}

// Every stored property as the writer writes it with and without direct reads.
QByteArray WrittenWithDefaults(const QObject* obj, bool directReads) {
    TMemoryStream stream;
    {
        // The writer lives in a block of its own, so it is destroyed before the bytes are taken,
        // and nothing it might still hold can be missing from them.
        TWriter writer(stream);
        writer.SetWriteDefaults(true);
        writer.SetDirectReads(directReads);
        // The writer's own WriteComponent adds no signature, unlike
        // ComponentStream::WriteComponent, so it is written here to give a complete root stream.
        writer.WriteSignature();
        writer.WriteComponent(obj);
    }
    return stream.Bytes();
}

// Reading properties directly is another way to the same bytes. Each object is written both ways
// and compared; the expected bytes after that also pin the result itself, since two ways could
// agree on something wrong.
TEST(ComponentStream, DirectReadsWriteTheBytesOfReadsThroughVariants) {
    TCsSample sample;
    FillSample(sample);
    sample.SetRatio(-2.5);
    sample.SetValue(MathUtil::NA());
    sample.SetBig(int64_t(1) << 40);
    sample.SetCaption(QStringLiteral(u"\u00C4nderung"));
    sample.SetPlain(cp2);
    sample.SetNotes({QStringLiteral("n1"), QString()});
    TCsTyped typed;
    typed.SetSigned(TCsTyped::sMinus);
    typed.SetWide(TCsTyped::wLarge);
    typed.SetSingle(1.5f);
    typed.SetCount(-70000);
    typed.Part()->SetKind(TCsSample::kC);
    typed.Part()->Lines()->Add(QStringLiteral("y"));
    // Stays at its defaults apart from two values without a name, so its first properties can be
    // spelled out: -5 as 02 FB and 40000 as 04 409C0000.
    TCsTyped unnamed;
    // Values the enumerations have no name for go out as numbers.
    unnamed.SetSigned(static_cast<TCsTyped::TSigned>(-5));
    unnamed.SetWide(static_cast<TCsTyped::TWide>(40000));
    TCsHolder holder;
    holder.First()->SetXMLStr(QStringLiteral("a"));
    TCsList list;
    auto* item = new TCsChild(&list);
    item->SetWidth(9);
    list.Items << item;
    // Adds a registered child behind no property, so the comparison also covers the list of
    // children. The sample owns it.
    new TCsChild(&sample);
    for (const QObject* obj :
         std::initializer_list<const QObject*>{&sample, &typed, &unnamed, &holder, &list})
        EXPECT_EQ(WrittenWithDefaults(obj, true).toHex(' '),
                  WrittenWithDefaults(obj, false).toHex(' '))
            << obj->metaObject()->className();

    // clang-format off
    const QByteArray expected = QByteArray("TPF0") + Str("TCsTyped") + Str("") +
                                Str("Signed") + Hex("02 FB") +
                                Str("Wide") + Hex("04 409C0000") +
                                Str("Single") + Hex("0F 00000000") +
                                Str("Count") + Hex("02 00") +
                                // ReadOnly has no setter, NoLines no list.
                                Str("Part.Count") + Hex("02 00");
    // clang-format on
    EXPECT_TRUE(WrittenWithDefaults(&unnamed, true).startsWith(expected));
    // fLink starts as nil, which must be the bare tag 0D and not an identifier of three letters.
    EXPECT_TRUE(WrittenWithDefaults(&unnamed, true).contains(Str("Link") + Hex("0D")));
    typed.SetLink(TCsTyped::Linked);
    EXPECT_TRUE(WrittenWithDefaults(&typed, true).contains(Str("Link") + Hex("07") + Str("Linked")));
    EXPECT_TRUE(WrittenWithDefaults(&typed, true).contains(Str("Signed") + Hex("07") +
                                                           Str("sMinus") + Str("Wide") +
                                                           Hex("07") + Str("wLarge")));
}

TEST(ComponentStream, DirectReadsWriteTextsOfEveryLengthAsReadsThroughVariants) {
    // Around the lengths where a text's bytes stop fitting behind a name in
    // the writer's room and the length byte, plain (up to DEL) and not.
    const char16_t others[] = {u'\u007F', u'\u0080', u'\u00E4', u'\u65E5'};
    // 254, 255 and 256 surround the longest text that a one-byte length can hold. The one odd
    // character then moves between start, middle and end, so a check for plain text cannot pass by
    // looking at part of the text.
    for (const qsizetype length : {0, 1, 100, 188, 189, 190, 191, 254, 255, 256})
        for (const char16_t other : others)
            for (const qsizetype where : {qsizetype(0), length / 2, length - 1}) {
                QString text(length, u'x');
                // An empty text has no place to put the character, and length - 1 would be -1, so
                // the lengths of 0 leave the text as it is.
                if (length > 0) text[where] = QChar(other);
                TCsSample sample;
                sample.SetCaption(text);
                sample.SetLongName(text);
                EXPECT_EQ(WrittenWithDefaults(&sample, true).toHex(),
                          WrittenWithDefaults(&sample, false).toHex())
                    << length << ' ' << int(other) << ' ' << where;
            }
}

// Short names stand before, between and behind the long ones, so that bytes copied too far or too
// short for a long name would spoil the one that follows.
TEST(ComponentStream, NamesLongerThanThePaddedBlockGoOutWhole) {
    TCsLongNames sample;
    sample.SetBefore(1);
    sample.SetNumber(300);
    sample.SetAfter(true);
    // clang-format off
    const QByteArray empty = QByteArray("TPF0") + Str("TCsLongNames") + Str("") +
                             Str("Before") + Hex("02 01") +
                             Str("ANumberWhoseNameIsLongerThanTheBlock") + Hex("03 2C01") +
                             Str("ALineListNamedUpToTheBlock.Strings") + Hex("01 00") +
                             Str("After") + Hex("09") +
                             Hex("00 00");
    // clang-format on
    EXPECT_EQ(WrittenWithDefaults(&sample, true).toHex(' '), empty.toHex(' '));
    EXPECT_EQ(WrittenWithDefaults(&sample, false).toHex(' '), empty.toHex(' '));
    // With a line in the list the value changes from 01 00 to the list start, the text and the end
    // marker, and After must still follow directly.
    sample.Lines()->Add(QStringLiteral("z"));
    const QByteArray filled = WrittenWithDefaults(&sample, true);
    EXPECT_TRUE(filled.contains(Str("ALineListNamedUpToTheBlock.Strings") + Hex("01 06") +
                                Str("z") + Hex("00") + Str("After")));
    EXPECT_EQ(filled.toHex(' '), WrittenWithDefaults(&sample, false).toHex(' '));
}

TEST(ComponentStream, EnumerationsGoOutUnderTheFirstNameOfTheirValue) {
    using K = TCsKeys;
    // The texts in Expected hold the properties alone; the loop puts signature and names in front
    // and the two end markers behind. The last two cases use the numbers next to the named range
    // on both sides, such as 3 as 02 03 and -1 as 02 FF.
    struct TCase {
        K::TAlias Alias;
        K::TShuffled Shuffled;
        K::TDense Dense;
        QByteArray Expected;
    };
    // clang-format off
    const TCase cases[] = {
        {K::aOne, K::zZero, K::d2,
         Str("Alias") + Hex("07") + Str("aOne") + Str("Shuffled") + Hex("07") + Str("zZero") +
         Str("Dense") + Hex("07") + Str("d2")},
        {K::aTwo, K::zTwo, K::d0,
         Str("Alias") + Hex("07") + Str("aTwo") + Str("Shuffled") + Hex("07") + Str("zTwo") +
         Str("Dense") + Hex("07") + Str("d0")},
        // Values without a name, also just beyond the names, go out as numbers.
        {K::TAlias(3), K::TShuffled(-1), K::TDense(3),
         Str("Alias") + Hex("02 03") + Str("Shuffled") + Hex("02 FF") + Str("Dense") + Hex("02 03")},
        {K::TAlias(-1), K::TShuffled(3), K::TDense(-1),
         Str("Alias") + Hex("02 FF") + Str("Shuffled") + Hex("02 03") + Str("Dense") + Hex("02 FF")},
    };
    // clang-format on
    for (const TCase& c : cases) {
        TCsKeys keys;
        keys.SetAlias(c.Alias);
        keys.SetShuffled(c.Shuffled);
        keys.SetDense(c.Dense);
        const QByteArray expected =
            QByteArray("TPF0") + Str("TCsKeys") + Str("") + c.Expected + Hex("00 00");
        // Both ways of reading a property must give these same bytes, so a lookup table used by
        // one of them cannot differ unnoticed.
        for (const bool direct : {true, false})
            EXPECT_EQ(WrittenWithDefaults(&keys, direct).toHex(' '), expected.toHex(' '))
                << int(c.Alias) << " " << direct;
    }
}

TEST(ComponentStream, EnumerationsWithoutNamesGoOutAsTheNumbersOfTheirWidthAndSign) {
    // The cases run from zeros to the ends of the types. 255 in an unsigned byte needs the
    // two-byte tag (03 FF00), and 2^31 in the unsigned 64-bit type needs eight bytes, one more
    // than the largest signed 32-bit number.
    struct TCase {
        TCsBareByte Byte;
        TCsBareSigned Signed;
        TCsBareWord Word;
        TCsBareHuge Huge;
        TCsBareWide Wide;
        QByteArray Expected;
    };
    // clang-format off
    const TCase cases[] = {
        {bbZero, bsPlus, TCsBareWord(0), TCsBareHuge(0), TCsBareWide(0),
         Str("Byte") + Hex("02 00") + Str("Signed") + Hex("02 03") + Str("Word") + Hex("02 00") +
         Str("Huge") + Hex("02 00") + Str("Wide") + Hex("02 00")},
        // Unsigned values stay positive; the widest unsigned one wraps as a
        // 64-bit integer does.
        {bbHigh, bsMinus, bwLarge, bhTop, TCsBareWide::Low,
         Str("Byte") + Hex("03 C800") + Str("Signed") + Hex("02 FD") +
         Str("Word") + Hex("04 409C0000") + Str("Huge") + Hex("02 F0") +
         Str("Wide") + Hex("13 0000000000FFFFFF")},
        {TCsBareByte(255), TCsBareSigned(-128), TCsBareWord(0xFFFF), TCsBareHuge(1u << 31),
         TCsBareWide(INT64_MAX),
         Str("Byte") + Hex("03 FF00") + Str("Signed") + Hex("02 80") +
         Str("Word") + Hex("04 FFFF0000") + Str("Huge") + Hex("13 0000008000000000") +
         Str("Wide") + Hex("13 FFFFFFFFFFFFFF7F")},
    };
    // clang-format on
    for (const TCase& c : cases) {
        TCsBare bare;
        bare.SetByte(c.Byte);
        bare.SetSigned(c.Signed);
        bare.SetWord(c.Word);
        bare.SetHuge(c.Huge);
        bare.SetWide(c.Wide);
        const QByteArray expected =
            QByteArray("TPF0") + Str("TCsBare") + Str("") + c.Expected + Hex("00 00");
        for (const bool direct : {true, false})
            EXPECT_EQ(WrittenWithDefaults(&bare, direct).toHex(' '), expected.toHex(' '))
                << int(c.Byte) << " " << direct;
    }
}

TEST(ComponentStream, PartsBehindPropertiesAreNoChildrenAlsoWhereTheyAreNotStored) {
    TCsParts parts;
    // The loose child as a whole object: hexadecimal 14 is its width 20, and the two zero bytes
    // close its properties and its own children.
    const QByteArray child = Str("TCsChild") + Str("") + Str("Width") + Hex("02 14 00 00");
    const QByteArray head = QByteArray("TPF0") + Str("TCsParts") + Str("");
    QByteArray shown = Str("Shown.Width") + Hex("02 03");
    // P1 to P6 are the parts with index 3 to 8, whose widths are one higher than the index, so Pi
    // shows 3 + i: P1 is 4 and P6 is 9.
    for (int i = 1; i <= 6; ++i)
        shown += Str(qPrintable(QStringLiteral("P%1.Width").arg(i))) + Hex("02") + char(3 + i);
    EXPECT_EQ(WrittenWithDefaults(&parts, true).toHex(' '),
              (head + shown + Hex("00") + child + Hex("00")).toHex(' '));
    // Now Kept goes out with its width 1, in front of the others because it is declared first. The
    // rest of the stream must not change.
    parts.SetKeep(true);
    EXPECT_EQ(WrittenWithDefaults(&parts, true).toHex(' '),
              (head + Str("Kept.Width") + Hex("02 01") + shown + Hex("00") + child + Hex("00"))
                  .toHex(' '));
}

TEST(ComponentStream, AChildGoesOutWhileItsClassIsRegisteredWhicheverWriterAsks) {
    TCsChild parent;
    auto* child = new TCsChild(&parent);
    child->SetWidth(4);
    // Ends after the properties, without the zero byte that closes the children, so that a child
    // can be put in between or the list closed at once.
    const QByteArray alone = QByteArray("TPF0") + Str("TCsChild") + Str("") + Str("Width") +
                             Hex("02 00") + Hex("00");
    const QByteArray withChild =
        alone + Str("TCsChild") + Str("") + Str("Width") + Hex("02 04") + Hex("00 00") + Hex("00");
    const auto written = [&parent] {
        TMemoryStream stream;
        ComponentStream::WriteComponent(stream, &parent, {tsCompact, true});
        return stream.Bytes().toHex(' ');
    };
    EXPECT_EQ(written(), withChild.toHex(' '));
    // Changes the registry that all tests share. The result is therefore only stored here, and the
    // class is registered again before anything is compared.
    ClassRegistry::UnRegisterClass(&cChildInfo);
    const QByteArray unregistered = written();
    ClassRegistry::RegisterClass(&cChildInfo);
    EXPECT_EQ(unregistered, (alone + Hex("00")).toHex(' '));
    // Written once more after the class is back: an answer remembered from the write in between
    // would leave the child out.
    EXPECT_EQ(written(), withChild.toHex(' '));
}

TEST(ComponentStream, AMemoryStreamGetsTheBytesAnyStreamGetsAtItsPosition) {
    // More than the writer's blocks of 64 KB.
    TCsList list;
    // An item takes about 21 bytes with its class name, width and end markers, so the list comes
    // to some 630000 bytes, well beyond the three blocks asked for below.
    for (int i = 0; i < 30000; ++i) {
        auto* item = new TCsChild(&list);
        item->SetWidth(i);
        list.Items << item;
    }
    TCsRaw raw;
    for (const QObject* object : std::initializer_list<const QObject*>{&list, &raw}) {
        // Through a stream that is not in memory.
        QByteArray expected;
        {
            // Buffer and stream are local to this block, so both are gone before the bytes in
            // expected are used as the reference.
            QBuffer buffer(&expected);
            buffer.open(QIODevice::WriteOnly);
            TIODeviceStream stream(&buffer);
            ComponentStream::WriteComponent(stream, object);
        }
        if (object == &list) {
            ASSERT_GT(expected.size(), 3 * 65536);
        } else {
            EXPECT_EQ(expected, QByteArray("TPF0") + Str("TCsRaw") + Str("") + Str("Raw") + "AB" +
                                    Hex("02 05") + Hex("00 00"));
        }
        // Empty; after bytes, with less room than it needs and with more;
        // in the middle of bytes that go on after it.
        struct TCase {
            qsizetype Before;
            qsizetype Room;
            qsizetype Position;
        };
        // In the last case the stream is 500 bytes longer than the component and writing starts at
        // 7, so 493 old bytes must remain behind it and the size must not change. A room of 1000
        // is too small for the list and forces the memory to grow, while 900000 holds it.
        for (const TCase c : {TCase{0, 0, 0}, TCase{100, 1000, 100}, TCase{100, 900000, 100},
                              TCase{expected.size() + 500, 0, 7}}) {
            TMemoryStream stream;
            stream.Bytes() = QByteArray(c.Before, 'x');
            stream.Bytes().reserve(c.Room);
            stream.SetPosition(c.Position);
            ComponentStream::WriteComponent(stream, object);
            QByteArray wanted(c.Before, 'x');
            // Models what writing does: it overwrites as many bytes as it brings and appends where
            // the old ones end. At position 0 of an empty stream and at 100 of 100 bytes this is a
            // plain append.
            wanted.replace(c.Position, expected.size(), expected);
            EXPECT_EQ(stream.Position(), c.Position + expected.size());
            EXPECT_EQ(stream.Size(), wanted.size());
            // Compared as a boolean, so a mismatch prints the three numbers of the case and not
            // hundreds of thousands of bytes.
            EXPECT_TRUE(stream.Bytes() == wanted) << c.Before << " " << c.Room << " " << c.Position;
        }
    }
}

TEST(ComponentStream, DefinedPropertiesAroundAComponentWrittenInsideThemKeepTheirPath) {
    TCsAroundOwner owner;
    // Kept as UTF-8 bytes because the length byte in front must be their number, which is 10 here.
    const QByteArray wide = QStringLiteral(u"Part.T\u00E4il").toUtf8();
    // clang-format off
    const QByteArray expected =
        QByteArray("TPF0") + Str("TCsAroundOwner") + Str("") +
        Str("Part.Head") + Hex("02 01") +
        Str("Part.Inner") + Hex("01") + Str("TCsRaw") + Str("") + Str("Raw") + "AB" +
        Hex("02 05") + Hex("00 00") + Hex("00") +
        char(wide.size()) + wide + Hex("02 02") +
        Str("Part.Bin") + Hex("0A 01000000 78") + Hex("00 00");
    // clang-format on
    EXPECT_EQ(Written(&owner).toHex(' '), expected.toHex(' '));
    // The same through a stream that is not in memory, since the writer may hand on its bytes
    // differently there.
    QByteArray viaDevice;
    {
        QBuffer buffer(&viaDevice);
        buffer.open(QIODevice::WriteOnly);
        TIODeviceStream stream(&buffer);
        ComponentStream::WriteComponent(stream, &owner);
    }
    EXPECT_EQ(viaDevice.toHex(' '), expected.toHex(' '));
}

TEST(ComponentStream, NumbersAcrossTheEndOfTheWritersBlocksKeepEveryByte) {
    TCsFloats floats;
    // More than one block of 64 KB.
    floats.Count = 6000;
    // A float takes 11 bytes in the stream, so moving the start by 0 to 10 bytes lets the end of a
    // block fall at each place within such a value. At pad 0 the property is still expected, with
    // an empty text.
    for (int pad = 0; pad <= 10; ++pad) {
        floats.SetPad(QString(pad, u'p'));
        QByteArray expected = QByteArray("TPF0") + Str("TCsFloats") + Str("") + Str("Pad") +
                              Hex("06") + char(pad) + QByteArray(pad, 'p') + Str("Values") +
                              Hex("01");
        for (int i = 0; i < floats.Count; ++i) {
            // Uses the same expression as the class itself. Halves of this size are exact in
            // binary, so the ten bytes can be compared without rounding.
            const Extended value = Extended(i) + 0.5L;
            expected += Hex("05") + QByteArray(reinterpret_cast<const char*>(&value), 10);
        }
        // One round of cWidths, 40 bytes in all, in the order of that table; a change there has to
        // be repeated here.
        const QByteArray widths = Hex("02 00 02 7F 02 80 03 8000 03 0080 04 00800000 04 00000080"
                                      "13 0000008000000000 13 0000000000000080");
        for (int i = 0; i < floats.Count; ++i)
            expected += widths;
        // Three zero bytes: the end of the Values list, of the properties and of the children.
        expected += Hex("00 00 00");
        QByteArray written;
        {
            QBuffer buffer(&written);
            buffer.open(QIODevice::WriteOnly);
            TIODeviceStream stream(&buffer);
            ComponentStream::WriteComponent(stream, &floats);
        }
        EXPECT_TRUE(written == expected) << pad;
        TMemoryStream memory;
        ComponentStream::WriteComponent(memory, &floats);
        EXPECT_TRUE(memory.Bytes() == expected) << pad;
    }
}

TEST(ComponentStream, WriterBuffersOnlyWhileAComponentIsWritten) {
    // Plain values reach the stream at once.
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteInteger(7);
    // Tag and value are two bytes. They must be there while the writer still exists, because
    // callers such as WriterBytes look at the stream at that point.
    EXPECT_EQ(stream.Size(), 2);
    // A component's item list sees through the writer's stream what came before it.
    TCsList list;
    list.Items << new TCsChild(&list);
    int64_t seen = -1;
    // Has no Q_OBJECT, so its meta-object is that of the base class and it is written under the
    // class name "QObject". Those are the 7 letters in the sum below.
    struct TProbe : public QObject, public IStreamPersistent {
        int64_t* Seen = nullptr;
        void DefineProperties(TFiler& filer) override {
            filer.DefineProperty(
                QStringLiteral("Probe"), nullptr,
                [this](TWriter& w) {
                    *Seen = w.Stream().Size();
                    w.WriteInteger(1);
                },
                true);
        }
    } probe;
    probe.Seen = &seen;
    writer.WriteComponent(&probe);
    // Integer, class name, empty name and the property's name.
    EXPECT_EQ(seen, 2 + 1 + 7 + 1 + 6);
    // The integer written by the probe adds two bytes, the end markers of properties and children
    // two more.
    EXPECT_EQ(stream.Size(), seen + 2 + 2);
    // A failure leaves what was written before it in the stream.
    TCsStoredBroken broken;
    TMemoryStream failed;
    EXPECT_THROW(ComponentStream::WriteComponent(failed, &broken), EWriteError);
    // The stored question is asked before the property's name is written, so the stream ends
    // behind the object's name. Signature and names must arrive although the write was broken off
    // by an exception.
    EXPECT_EQ(failed.Bytes(), QByteArray("TPF0") + Str("TCsStoredBroken") + Str(""));
}

TEST(ComponentStream, ObjectsDecideWhichPropertiesAreStored) {
    TCsStoredIf object;
    object.SetCount(3);
    TMemoryStream all;
    // Defaults are asked for here, which shows that the object's own decision goes first: the
    // empty Text is still missing while Count is there.
    ComponentStream::WriteComponent(all, &object, {tsCompact, true});
    EXPECT_FALSE(all.Bytes().contains(Str("Text")));
    EXPECT_TRUE(all.Bytes().contains(Str("Count") + Hex("02 03")));
    object.SetText(QStringLiteral("x"));
    EXPECT_TRUE(Written(&object).contains(Str("Text") + Hex("06") + Str("x")));

    // A named method that does not exist is a writing error, not a silent guess.
    TCsStoredBroken broken;
    EXPECT_THROW(Written(&broken), EWriteError);
}

TEST(ComponentStream, ObjectsOwnedByClassGoOutBehindTheirPropertiesOfEveryClassLevel) {
    TCsHolder holder;
    holder.First()->SetXMLStr(QStringLiteral("a"));
    holder.Second()->SetXMLStr(QStringLiteral("b"));
    // This width must not show up in the stream. TCsChild is not the class named in "owned:*", so
    // the object still belongs to the inner part, and the copy read back keeps its width of 0.
    holder.Other()->SetWidth(4);
    const QByteArray bytes = Written(&holder);
    const QByteArray expected = QByteArray("TPF0") + Str("TCsHolder") + Str("") +
                                Str("First.XMLStr") + Hex("06") + Str("a") + Str("Second.XMLStr") +
                                Hex("06") + Str("b") + Hex("00 00");
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));

    TCsHolder copy;
    TMemoryStream stream(bytes);
    // TCsHolder is not registered, so it is read into an existing object. The two paths lead to
    // formulas that the copy created itself.
    ComponentStream::ReadComponent(stream, &copy);
    EXPECT_EQ(copy.First()->XMLStr(), QStringLiteral("a"));
    EXPECT_EQ(copy.Second()->XMLStr(), QStringLiteral("b"));
    EXPECT_EQ(copy.Other()->Width(), 0);
}

TEST(ComponentStream, AComponentWrittenInsideOwnedPartsLeavesTheirPathsAsTheyWere) {
    TCsNestingOwner owner;
    // Both levels get the same texts, so in the expected bytes only the paths tell the levels
    // apart.
    for (TCsNestingOwner* level : {&owner, owner.Deeper()}) {
        level->Part()->Before()->SetXMLStr(QStringLiteral("b"));
        level->After()->SetXMLStr(QStringLiteral("a"));
    }
    // One list holding one component: its own two end markers come first, then the one of the
    // list.
    const QByteArray inner = Hex("01") + Str("TCsHolder") + Str("") + Str("First.XMLStr") +
                             Hex("06") + Str("i") + Hex("00 00") + Hex("00");
    // clang-format off
    const QByteArray expected =
        QByteArray("TPF0") + Str("TCsNestingOwner") + Str("") +
        Str("Deeper.Part.Before.XMLStr") + Hex("06") + Str("b") +
        Str("Deeper.Part.Inner") + inner +
        Str("Deeper.After.XMLStr") + Hex("06") + Str("a") +
        Str("Part.Before.XMLStr") + Hex("06") + Str("b") +
        Str("Part.Inner") + inner +
        Str("After.XMLStr") + Hex("06") + Str("a") + Hex("00 00");
    // clang-format on
    EXPECT_EQ(Written(&owner).toHex(' '), expected.toHex(' '));
    // Twice with one writer: the second object starts from an empty path.
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteComponent(&owner);
    writer.WriteComponent(&owner);
    // Drops the four bytes of the signature, which a TWriter does not write by itself.
    const QByteArray once = expected.mid(4);
    EXPECT_EQ(writer.Stream().Size(), 2 * once.size());
    EXPECT_EQ(static_cast<TMemoryStream&>(writer.Stream()).Bytes().toHex(' '),
              (once + once).toHex(' '));
}

// Even plain ASCII takes a Unicode tag in this style: "Ab" is 2 bytes in UTF-8 against 4 in
// UTF-16, hence tag 14. Class and property names keep their short form with a one-byte length.
TEST(ComponentStream, UnicodeStyleWritesEveryTextAsUtf8OrUtf16) {
    TCsSample sample;
    sample.SetCaption(QStringLiteral("Ab"));
    const QByteArray expected = QByteArray("TPF0") + Str("TCsSample") + Str("") + Str("Caption") +
                                Hex("14 02000000 4162") + Hex("00 00");
    EXPECT_EQ(Written(&sample, tsUnicode).toHex(' '), expected.toHex(' '));
}

TEST(ComponentStream, RegisteredChildrenAreWrittenAndReadBack) {
    TCsSample sample;
    auto* child = new TCsChild(&sample);
    child->setObjectName(QStringLiteral("child1"));
    child->SetWidth(7);
    new QObject(&sample); // not registered: not written
    const QByteArray bytes = Written(&sample);
    // The first zero byte ends the sample's properties, which are all at their defaults; the child
    // follows, and the last zero byte ends the list of children.
    const QByteArray expected = QByteArray("TPF0") + Str("TCsSample") + Str("") + Hex("00") +
                                Str("TCsChild") + Str("child1") + Str("Width") + Hex("02 07") +
                                Hex("00 00") + Hex("00");
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));

    TMemoryStream stream(bytes);
    std::unique_ptr<QObject> read(ComponentStream::ReadComponent(stream, nullptr));
    auto* readChild = read->findChild<TCsChild*>(QStringLiteral("child1"));
    ASSERT_NE(readChild, nullptr);
    EXPECT_EQ(readChild->Width(), 7);

    // An existing child of that name and class is read into, not duplicated.
    TCsSample target;
    // Prepared with the name and class that the stream holds. Finding it again is what keeps
    // repeated reading into the same object from adding a further child every time.
    auto* existing = new TCsChild(&target);
    existing->setObjectName(QStringLiteral("child1"));
    stream.SetPosition(0);
    ComponentStream::ReadComponent(stream, &target);
    EXPECT_EQ(target.findChildren<TCsChild*>().size(), 1);
    EXPECT_EQ(existing->Width(), 7);
}

TEST(ComponentStream, ObjectsCanStreamTheirOwnItemLists) {
    TCsList list;
    // The widths 7 and 300 take one and two bytes, so the items differ in length and their limits
    // must come from the markers.
    for (int w : {7, 300}) {
        auto* item = new TCsChild(&list);
        item->SetWidth(w);
        list.Items << item;
    }
    const QByteArray bytes = Written(&list);
    // clang-format off
    const QByteArray expected = QByteArray("TPF0") + Str("TCsList") + Str("") + Str("Items") +
                                Hex("01 02 02") +                                    // count 2
                                Str("TCsChild") + Str("") + Str("Width") + Hex("02 07 00 00") +
                                Str("TCsChild") + Str("") + Str("Width") + Hex("03 2C01 00 00") +
                                Hex("00") + Hex("00 00");
    // clang-format on
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));

    TMemoryStream stream(bytes);
    std::unique_ptr<QObject> read(ComponentStream::ReadComponent(stream, nullptr));
    auto* copy = qobject_cast<TCsList*>(read.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->Items.size(), 2);
    EXPECT_EQ(copy->Items[1]->Width(), 300);
    // The item must belong to the list that read it, since Items deletes nothing itself.
    EXPECT_EQ(copy->Items[1]->parent(), copy);
}

TEST(ComponentStream, UnknownNamesAreClearErrorsOrSkippedOnRequest) {
    // With no target the class has to be found by its name, and that lookup is what must fail
    // here.
    TMemoryStream unknownClass(QByteArray("TPF0") + Str("TCsNoSuchClass") + Str("") + Hex("00 00"));
    EXPECT_THROW(ComponentStream::ReadComponent(unknownClass, nullptr), EClassNotFound);

    // The unknown property holds a list within a list. Passing over it must follow the nesting
    // down and up again; ending at the first zero byte would take the second for the end of the
    // properties and lose Count.
    const QByteArray body = QByteArray("TPF0") + Str("TCsSample") + Str("") + Str("Gone") +
                            Hex("01 01 06") + Str("x") + Hex("00 00") + Str("Count") +
                            Hex("02 09") + Hex("00 00");
    TMemoryStream stream(body);
    TCsSample s;
    // Caught by hand instead of EXPECT_THROW, because the message is checked too: it must name the
    // property that was not found.
    try {
        ComponentStream::ReadComponent(stream, &s);
        FAIL() << "no exception";
    } catch (const EReadError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Gone"))) << e.what();
    }
    stream.SetPosition(0);
    TReader reader(stream);
    QString reported;
    // Returning true tells the reader to go on after the error. It then has to skip the value of
    // "Gone" itself, and the Count of 9 shows that it found the next property.
    reader.OnError = [&reported](const QString& message) {
        reported = message;
        return true;
    };
    reader.ReadRootComponent(&s);
    EXPECT_TRUE(reported.contains(QStringLiteral("Gone")));
    EXPECT_EQ(s.Count(), 9);
}

TEST(ComponentStream, ObjectsOfUnknownClassesCanBePassedOver) {
    // An object of no registered class with a property, a list value and a
    // child of its own, then a readable one.
    // clang-format off
    const QByteArray bytes = Str("TCsNoSuchClass") + Str("gone") + Str("Width") + Hex("02 07") +
                             Str("Lines") + Hex("01 06") + Str("a") + Hex("00") + Hex("00") +
                             Str("TCsChild") + Str("inner") + Hex("00 00") + Hex("00") +
                             Str("TCsChild") + Str("kept") + Str("Width") + Hex("02 05") +
                             Hex("00 00");
    // clang-format on
    TMemoryStream stream(bytes);
    TReader reader(stream);
    EXPECT_EQ(reader.NextClassName(), QStringLiteral("TCsNoSuchClass"));
    // Looking at the next class name must not move the position, so the caller can still choose
    // between reading and skipping the object.
    EXPECT_EQ(stream.Position(), 0);
    // Passes over an object by its structure alone, without knowing the class: both properties,
    // the inner child with its own end markers, and the closing byte.
    reader.SkipComponent();
    EXPECT_EQ(reader.NextClassName(), QStringLiteral("TCsChild"));
    TCsChild kept;
    reader.ReadComponent(&kept);
    EXPECT_EQ(kept.Width(), 5);
    EXPECT_EQ(stream.Position(), stream.Size());

    // A cut-off object is no object to pass over.
    TMemoryStream cut(bytes.left(20));
    TReader cutReader(cut);
    EXPECT_THROW(cutReader.SkipComponent(), EReadError);
}

TEST(ComponentStream, TruncatedOrCorruptStreamsRaiseReadError) {
    TCsSample sample;
    FillSample(sample);
    // Adds a ten-byte and an eight-byte value to the stream, so the loop below also cuts within
    // those.
    sample.SetValue(1.5L);
    sample.SetBig(int64_t(1) << 40);
    auto* child = new TCsChild(&sample);
    child->SetWidth(1);
    const QByteArray good = Written(&sample);
    // Tries every shorter length, from an empty stream to one where just the last end marker is
    // missing. A new target for each keeps one failed read from affecting the next.
    for (int n = 0; n < good.size(); ++n) {
        TMemoryStream stream(good.left(n));
        TCsSample target;
        EXPECT_THROW(ComponentStream::ReadComponent(stream, &target), EReadError) << n;
    }

    // Each entry is complete in form but wrong in one point. The huge count claims 2147483647
    // characters where one follows, FEFFFFFF is -2, and the number for Count is 2^32, which must
    // be refused rather than cut down to 32 bits.
    const QByteArray corrupt[] = {
        QByteArray("TPF1") + Str("TCsSample") + Str("") + Hex("00 00"), // signature
        SampleWith("Caption", Hex("12 FFFFFF7F 4100")),                 // huge count
        SampleWith("Caption", Hex("14 FEFFFFFF")),                      // negative count
        SampleWith("Caption", Hex("30")),                               // unknown tag
        SampleWith("Caption", Hex("02 05")),                            // number for a text
        SampleWith("Count", Hex("13 0000000001000000")),                // beyond 32 bits
        SampleWith("Kind", Hex("07") + Str("kD")),                      // no such member
        SampleWith("Kind", Hex("02 09")),                               // no such ordinal
        SampleWith("Options", Hex("0B") + Str("oQ") + Hex("00")),       // no such member
        SampleWith("Letter", Hex("06 02 6162")),                        // two characters
        SampleWith("Formula", Hex("06 00")),                            // a value for an object
        SampleWith("Lines.Strings", Hex("01 02 05 00")),                // number in a text list
        SampleWith("Formula.Missing", Hex("06 00")),
    };
    for (const QByteArray& bytes : corrupt) {
        TMemoryStream stream(bytes);
        TCsSample target;
        EXPECT_THROW(ComponentStream::ReadComponent(stream, &target), EReadError)
            << bytes.toHex(' ').constData();
    }

    // Deep nesting fails cleanly instead of exhausting the stack.
    QByteArray deep = QByteArray("TPF0") + Str("TCsSample") + Str("") + Str("Gone");
    // Opens 100000 lists without closing one, as the value of an unknown property. Going one call
    // deeper for each could use up the stack, so the reader has to give up with an EReadError
    // before that.
    deep += QByteArray(100000, char(vaList));
    TMemoryStream deepStream(deep);
    TReader reader(deepStream);
    // Accepts the unknown name, so that the reader goes on into the nested value; otherwise the
    // test would end with the error about "Gone" and never reach the lists.
    reader.OnError = [](const QString&) { return true; };
    TCsSample target;
    EXPECT_THROW(reader.ReadRootComponent(&target), EReadError);
}

} // namespace

#include "ComponentStreamTest.moc"
