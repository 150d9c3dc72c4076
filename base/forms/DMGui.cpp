#include "base/forms/DMGui.h"

#include "base/forms/DMGuiModules.h"
#include "base/forms/DMImages.h"
#include "base/forms/YRKProcs.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/text/StrFunc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <memory>

namespace DMGui {

const TEnumArray<TEExportTemplateKind, int32_t> CExpTempTypeImageIndex{{0, 1, 2, 3, 1, 5, 4, 5}};
const TEnumArray<TEExportTemplateKind, int32_t> CExpTempTypeMainImageIndex{
    {91, 132, 131, 133, 132, 130, 129, 130}};
const TEnumArray<TEExportTemplateKind, const char16_t*> CExpTempTypeMainImageName{
    {u"0091 ExportTemplate.ico", u"0132 ExportTxt.ico", u"0131 ExportHtml.ico",
     u"0133 ExportXml.ico", u"0132 ExportTxt.ico", u"0130 ExportDoc.ico", u"0129 ExportXls.ico",
     u"0130 ExportDoc.ico"}};

namespace {

constexpr int cStripSizes[] = {16, 24, 32, 48};

const char16_t* const cAAGBNames[] = {u"add",
                                      u"remove",
                                      u"add-box",
                                      u"remove-box",
                                      u"remove-circle",
                                      u"add-circle",
                                      u"add-circle-outline",
                                      u"remove-circle-outline",
                                      u"expand-more",
                                      u"expand-less",
                                      u"print",
                                      u"print-cancel"};

const char16_t* const cInfoIconNames[] = {
    u"Note",     u"DBOverwritten", u"DB",    u"CalcOverwritten",
    u"Calc",     u"BlackX",        u"Error", u"Alert",
    u"Warning",  u"Hint",          u"OK",    u"Input",
    u"DropDown", u"Dialog",        u"i",     u"Help"};
constexpr int cNamedInfoIcons = 16;
// After the 16 icons come grey ones of the first 12, then crossed ones of the first 9.
constexpr int cGreyInfoIcons = 12;

std::unique_ptr<TDataModuleGUI> gDataModuleGUI;

QString InfoIconName(int Index) {
    QString base;
    if (Index < cNamedInfoIcons)
        base = QString::fromUtf16(cInfoIconNames[Index]);
    else if (Index < cNamedInfoIcons + cGreyInfoIcons)
        base =
            QString::fromUtf16(cInfoIconNames[Index - cNamedInfoIcons]) + QStringLiteral("_Grey");
    else
        base = QString::fromUtf16(cInfoIconNames[Index - cNamedInfoIcons - cGreyInfoIcons]) +
               QStringLiteral("_Crossed");
    return QStringLiteral("%1 InfoIcon_%2").arg(Index, 2, 10, QChar(u'0')).arg(base);
}

// Per size, the pictures of the strips Prefixes[0] + size, Prefixes[1] + size ... joined.
QList<QList<QImage>> JoinedStrips(std::initializer_list<const char*> Prefixes) {
    QList<QList<QImage>> sizes;
    for (const int size : cStripSizes) {
        QList<QImage> images;
        for (const char* prefix : Prefixes)
            images << ImageCollection::CutStrip(
                DMImages::ResourceImage(QLatin1StringView(prefix) + QString::number(size)), size,
                size);
        sizes << images;
    }
    return sizes;
}

void AddItems(TImageCollection& Target, const QList<QList<QImage>>& Sizes,
              const QStringList& Names) {
    for (int i = 0; i < Names.size(); ++i) {
        TImageCollectionItem& item = Target.Add(Names[i]);
        for (const QList<QImage>& images : Sizes)
            if (i < images.size()) item.AddSourceImage(images[i]);
    }
}

} // namespace

const QStringList& IconNames() {
    static const QStringList names = [] {
        QStringList list;
        QFile file(QString::fromUtf16(DMImages::cResourceRoot) + QStringLiteral("TBNames"));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.trimmed().isEmpty()) list << QString::fromUtf8(line.trimmed());
        return list;
    }();
    return names;
}

void ImageListFromRes(TImageList& List, int32_t Size, const QString& Prefix, const QString&) {
    List = TImageList(Size, Size);
    DMImages::AddStrip(List, DMImages::ResourceImage(Prefix + QString::number(Size)));
}

void ImageListFromDll(TImageList& List, int32_t Size, const QString& Prefix,
                      const QString& LibraryBaseName) {
    List = TImageList(Size, Size);
    const QString name = LibraryBaseName + QString::number(Size);
    // Only a library of the installation, never one found on a search path.
    const QString fileName = StrFunc::MakeFilePath(QCoreApplication::applicationDirPath()) + name +
                             QStringLiteral(".so");
    if (Size <= 0 || LibraryBaseName.isEmpty() || !QFileInfo(fileName).isFile()) return;
    QLibrary library(fileName);
    if (!library.load()) return;
    const QString root = QStringLiteral(":/") + name + u'/' + Prefix;
    for (int n = 0; n <= 9999; ++n) {
        const QString resource = root + QStringLiteral("%1").arg(n, 4, 10, QChar(u'0'));
        if (!QFile::exists(resource)) break;
        QImage image(resource);
        if (image.isNull()) break;
        if (image.width() != Size || image.height() != Size)
            image = image.scaled(Size, Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        DMImages::AddStrip(List, image);
    }
    library.unload();
}

TDataModuleGUI* DataModuleGUI() {
    if (!gDataModuleGUI && !YRKProcs::RunningInVCL())
        gDataModuleGUI = std::make_unique<TDataModuleGUI>();
    return gDataModuleGUI.get();
}

} // namespace DMGui

using namespace DMGui;

TDataModuleGUI::TDataModuleGUI() {
    const QList<QList<QImage>> icons = JoinedStrips({"TB", "TBX"});
    const QStringList& names = IconNames();

    QStringList containerNames;
    for (int i = 0; i < cIconPictureCount && i < names.size(); ++i)
        containerNames << names[i] + QStringLiteral(".ico");
    AddItems(FGDIPPictureContainer, icons, containerNames);
    AddItems(FImageCollectionTB, icons, names.mid(0, cToolBarPictureCount));
    if (const TDataModuleModules* modules = DMGuiModules::DataModuleModules())
        modules->CopyFlagsToCollection(FImageCollectionTB);

    QStringList symbols;
    for (const char16_t* name : cAAGBNames)
        symbols << QString::fromUtf16(name);
    DMGuiModules::AddFromStrips(FImageCollectionAAGB, QStringLiteral("AAGB"), symbols);

    QStringList info;
    for (int i = 0; i < cInfoIconCount; ++i)
        info << InfoIconName(i);
    AddItems(FImageCollectionInfoIcons, JoinedStrips({"II", "IIX"}), info);

    LoadImageLists();
}

void TDataModuleGUI::LoadImageLists() {
    LoadImageLists(YRKProcs::ScaledIconWidth(false), YRKProcs::ScaledIconWidth(true));
}

void TDataModuleGUI::LoadImageLists(int32_t SmallSize, int32_t LargeSize) {
    ImageListFromRes(FImageListTB16, SmallSize, QStringLiteral("TB"));
    ImageListFromRes(FImageListTB24, LargeSize, QStringLiteral("TB"));
}

void TDataModuleGUI::CustomizeTBIcons() {
    CustomizeTBIcons(Fluvon::SaaS::Configuration::SaaSConfiguration());
}

void TDataModuleGUI::CustomizeTBIcons(const TCustomSaaSConfiguration& Configuration) {
    if (TImageCollectionItem* item = FImageCollectionTB.Item(cFileMenuPicture))
        Configuration.AssignCustomImageCollectionItem(*item, cgIconFileMenu);
}

