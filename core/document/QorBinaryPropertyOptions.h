// The vocabulary for copying the properties of an object into a tag and
// back: descriptions of one transfer, option lists naming which properties
// go to which attribute or sub-tag, and hooks a transfer calls before and
// after each step, with default classes that do nothing. The transfer itself
// is left to whoever offers one; the types stand so that it can be built on
// them unchanged.
#pragma once

#include <QString>
#include <memory>
#include <vector>

class TQorBinaryTag;

struct TQorBinaryReadFromSimplePropertyDescription {
    QString PropertyName;
    QString AttributName;
    TQorBinaryTag* Tag = nullptr;
};

struct TQorBinaryReadFromClassPropertyDescription {
    QString PropertyName;
    QString TagName;
    bool IgnoreClassAttributs = false;
    TQorBinaryTag* Tag = nullptr;
};

struct TQorBinaryWriteToSimplePropertyDescription {
    QString PropertyName;
    QString AttributName;
    TQorBinaryTag* Tag = nullptr;
};

struct TQorBinaryWriteToClassPropertyDescription {
    QString PropertyName;
    QString TagName;
    TQorBinaryTag* Tag = nullptr;
};

class IQorBinaryReadFromPropertiesOptions;
class IQorBinaryWriteToPropertiesOptions;
using IQorBinaryReadFromPropertiesOptionsPtr = std::shared_ptr<IQorBinaryReadFromPropertiesOptions>;
using IQorBinaryWriteToPropertiesOptionsPtr = std::shared_ptr<IQorBinaryWriteToPropertiesOptions>;

// ---- read side ---------------------------------------------------------------

class IQorBinaryReadFromPropertiesOptionsItem {
public:
    virtual ~IQorBinaryReadFromPropertiesOptionsItem() = default;
    virtual QString GetPropertyName() const = 0;
    virtual bool GetIgnoreMissing() const = 0;
    virtual void SetPropertyName(const QString& Value) = 0;
    virtual void SetIgnoreMissing(bool Value) = 0;
};

class IQorBinaryReadFromSimpleProperty : public virtual IQorBinaryReadFromPropertiesOptionsItem {
public:
    virtual QString GetAttributName() const = 0;
    virtual void SetAttributName(const QString& Value) = 0;
};

class IQorBinaryReadFromClassProperty : public virtual IQorBinaryReadFromPropertiesOptionsItem {
public:
    virtual QString GetTagName() const = 0;
    virtual bool GetReadFromClassAttributs() const = 0;
    virtual IQorBinaryReadFromPropertiesOptionsPtr GetOptions() const = 0;
    virtual void SetTagName(const QString& Value) = 0;
    virtual void SetReadFromClassAttributs(bool Value) = 0;
};

class IQorBinaryReadFromPropertiesOptions {
public:
    virtual ~IQorBinaryReadFromPropertiesOptions() = default;
    virtual int32_t GetCount() const = 0;
    virtual std::shared_ptr<IQorBinaryReadFromPropertiesOptionsItem> GetItems(int32_t Idx) const = 0;
    virtual std::shared_ptr<IQorBinaryReadFromSimpleProperty> AddSimpleProperty() = 0;
    virtual std::shared_ptr<IQorBinaryReadFromClassProperty> AddClassProperty() = 0;
    // The earliest item of that property name, ignoring the case of ASCII
    // letters; none when no item has it.
    virtual std::shared_ptr<IQorBinaryReadFromPropertiesOptionsItem> ItemByName(
        const QString& Name) const = 0;
};

class TQorBinaryReadFromPropertiesOptionsItem
    : public virtual IQorBinaryReadFromPropertiesOptionsItem {
public:
    QString GetPropertyName() const override { return FPropertyName; }
    bool GetIgnoreMissing() const override { return FIgnoreMissing; }
    void SetPropertyName(const QString& Value) override { FPropertyName = Value; }
    void SetIgnoreMissing(bool Value) override { FIgnoreMissing = Value; }

protected:
    QString FPropertyName;
    bool FIgnoreMissing = false;
};

class TQorBinaryReadFromSimpleProperty : public TQorBinaryReadFromPropertiesOptionsItem,
                                         public IQorBinaryReadFromSimpleProperty {
public:
    QString GetAttributName() const override { return FAttributName; }
    void SetAttributName(const QString& Value) override { FAttributName = Value; }

private:
    QString FAttributName;
};

class TQorBinaryReadFromClassProperty : public TQorBinaryReadFromPropertiesOptionsItem,
                                        public IQorBinaryReadFromClassProperty {
public:
    // With its own empty nested options.
    TQorBinaryReadFromClassProperty();
    QString GetTagName() const override { return FTagName; }
    bool GetReadFromClassAttributs() const override { return FReadFromClassAttributs; }
    IQorBinaryReadFromPropertiesOptionsPtr GetOptions() const override { return FOptions; }
    void SetTagName(const QString& Value) override { FTagName = Value; }
    void SetReadFromClassAttributs(bool Value) override { FReadFromClassAttributs = Value; }

private:
    QString FTagName;
    bool FReadFromClassAttributs = false;
    IQorBinaryReadFromPropertiesOptionsPtr FOptions;
};

class TQorBinaryReadFromPropertiesOptions : public IQorBinaryReadFromPropertiesOptions {
public:
    int32_t GetCount() const override { return static_cast<int32_t>(FItems.size()); }
    std::shared_ptr<IQorBinaryReadFromPropertiesOptionsItem> GetItems(int32_t Idx) const override {
        return FItems.at(size_t(Idx));
    }
    std::shared_ptr<IQorBinaryReadFromSimpleProperty> AddSimpleProperty() override;
    std::shared_ptr<IQorBinaryReadFromClassProperty> AddClassProperty() override;
    std::shared_ptr<IQorBinaryReadFromPropertiesOptionsItem> ItemByName(
        const QString& Name) const override;

private:
    std::vector<std::shared_ptr<IQorBinaryReadFromPropertiesOptionsItem>> FItems;
};

// ---- write side --------------------------------------------------------------

class IQorBinaryWriteToPropertiesOptionsItem {
public:
    virtual ~IQorBinaryWriteToPropertiesOptionsItem() = default;
    virtual QString GetPropertyName() const = 0;
    virtual bool GetIgnoreMissing() const = 0;
    virtual void SetPropertyName(const QString& Value) = 0;
    virtual void SetIgnoreMissing(bool Value) = 0;
};

class IQorBinaryWriteToSimpleProperty : public virtual IQorBinaryWriteToPropertiesOptionsItem {
public:
    virtual QString GetAttributName() const = 0;
    virtual void SetAttributName(const QString& Value) = 0;
};

class IQorBinaryWriteToClassProperty : public virtual IQorBinaryWriteToPropertiesOptionsItem {
public:
    virtual QString GetTagName() const = 0;
    virtual IQorBinaryWriteToPropertiesOptionsPtr GetOptions() const = 0;
    virtual void SetTagName(const QString& Value) = 0;
};

class IQorBinaryWriteToPropertiesOptions {
public:
    virtual ~IQorBinaryWriteToPropertiesOptions() = default;
    virtual int32_t GetCount() const = 0;
    virtual std::shared_ptr<IQorBinaryWriteToPropertiesOptionsItem> GetItems(int32_t Idx) const = 0;
    virtual std::shared_ptr<IQorBinaryWriteToSimpleProperty> AddSimpleProperty() = 0;
    virtual std::shared_ptr<IQorBinaryWriteToClassProperty> AddClassProperty() = 0;
    virtual std::shared_ptr<IQorBinaryWriteToPropertiesOptionsItem> ItemByName(
        const QString& Name) const = 0;
};

class TQorBinaryWriteToPropertiesOptionsItem
    : public virtual IQorBinaryWriteToPropertiesOptionsItem {
public:
    QString GetPropertyName() const override { return FPropertyName; }
    bool GetIgnoreMissing() const override { return FIgnoreMissing; }
    void SetPropertyName(const QString& Value) override { FPropertyName = Value; }
    void SetIgnoreMissing(bool Value) override { FIgnoreMissing = Value; }

protected:
    QString FPropertyName;
    bool FIgnoreMissing = false;
};

class TQorBinaryWriteToSimpleProperty : public TQorBinaryWriteToPropertiesOptionsItem,
                                        public IQorBinaryWriteToSimpleProperty {
public:
    QString GetAttributName() const override { return FAttributName; }
    void SetAttributName(const QString& Value) override { FAttributName = Value; }

private:
    QString FAttributName;
};

class TQorBinaryWriteToClassProperty : public TQorBinaryWriteToPropertiesOptionsItem,
                                       public IQorBinaryWriteToClassProperty {
public:
    TQorBinaryWriteToClassProperty();
    QString GetTagName() const override { return FTagName; }
    IQorBinaryWriteToPropertiesOptionsPtr GetOptions() const override { return FOptions; }
    void SetTagName(const QString& Value) override { FTagName = Value; }

private:
    QString FTagName;
    IQorBinaryWriteToPropertiesOptionsPtr FOptions;
};

class TQorBinaryWriteToPropertiesOptions : public IQorBinaryWriteToPropertiesOptions {
public:
    int32_t GetCount() const override { return static_cast<int32_t>(FItems.size()); }
    std::shared_ptr<IQorBinaryWriteToPropertiesOptionsItem> GetItems(int32_t Idx) const override {
        return FItems.at(size_t(Idx));
    }
    std::shared_ptr<IQorBinaryWriteToSimpleProperty> AddSimpleProperty() override;
    std::shared_ptr<IQorBinaryWriteToClassProperty> AddClassProperty() override;
    std::shared_ptr<IQorBinaryWriteToPropertiesOptionsItem> ItemByName(
        const QString& Name) const override;

private:
    std::vector<std::shared_ptr<IQorBinaryWriteToPropertiesOptionsItem>> FItems;
};

// ---- hooks -------------------------------------------------------------------

class IQorBinaryReadFrom {
public:
    virtual ~IQorBinaryReadFrom() = default;
    virtual void BeforeReadFromProperties(TQorBinaryTag* Tag,
                                          const IQorBinaryReadFromPropertiesOptionsPtr& Options,
                                          bool& DoIt) = 0;
    virtual void AfterReadFromProperties(TQorBinaryTag* Tag) = 0;
    virtual void BeforeReadFromSimpleProperty(
        TQorBinaryReadFromSimplePropertyDescription& PropertyDescription) = 0;
    virtual void AfterReadFromSimpleProperty(
        const TQorBinaryReadFromSimplePropertyDescription& PropertyDescription) = 0;
    virtual void BeforeReadFromClassProperty(
        TQorBinaryReadFromClassPropertyDescription& PropertyDescription) = 0;
    virtual void AfterReadFromClassProperty(
        const TQorBinaryReadFromClassPropertyDescription& PropertyDescription) = 0;
    virtual void HandleNotSupportedReadProperties(const QString& PropertyName) = 0;
};

class IQorBinaryWriteTo {
public:
    virtual ~IQorBinaryWriteTo() = default;
    virtual void BeforeWriteToProperties(TQorBinaryTag* Tag,
                                         const IQorBinaryWriteToPropertiesOptionsPtr& Options,
                                         bool& DoIt) = 0;
    virtual void AfterWriteToProperties(TQorBinaryTag* Tag) = 0;
    virtual void BeforeWriteToSimpleProperty(
        TQorBinaryWriteToSimplePropertyDescription& PropertyDescription) = 0;
    virtual void AttributForSimplePropertyNotFound(
        const TQorBinaryWriteToSimplePropertyDescription& PropertyDescription) = 0;
    virtual void AfterWriteToSimpleProperty(
        const TQorBinaryWriteToSimplePropertyDescription& PropertyDescription) = 0;
    virtual void BeforeWriteToClassProperty(
        TQorBinaryWriteToClassPropertyDescription& PropertyDescription) = 0;
    virtual void TagForClassPropertyNotFound(
        const TQorBinaryWriteToClassPropertyDescription& PropertyDescription) = 0;
    virtual void AfterWriteToClassProperty(
        const TQorBinaryWriteToClassPropertyDescription& PropertyDescription) = 0;
    virtual void HandleNotSupportedWriteProperties(const QString& PropertyName) = 0;
};

// Every hook does nothing.
class TQorBinaryReadFrom : public virtual IQorBinaryReadFrom {
public:
    void BeforeReadFromProperties(TQorBinaryTag*, const IQorBinaryReadFromPropertiesOptionsPtr&,
                                  bool&) override {}
    void AfterReadFromProperties(TQorBinaryTag*) override {}
    void BeforeReadFromSimpleProperty(TQorBinaryReadFromSimplePropertyDescription&) override {}
    void AfterReadFromSimpleProperty(const TQorBinaryReadFromSimplePropertyDescription&) override {}
    void BeforeReadFromClassProperty(TQorBinaryReadFromClassPropertyDescription&) override {}
    void AfterReadFromClassProperty(const TQorBinaryReadFromClassPropertyDescription&) override {}
    void HandleNotSupportedReadProperties(const QString&) override {}
};

class TQorBinaryWriteTo : public virtual IQorBinaryWriteTo {
public:
    void BeforeWriteToProperties(TQorBinaryTag*, const IQorBinaryWriteToPropertiesOptionsPtr&,
                                 bool&) override {}
    void AfterWriteToProperties(TQorBinaryTag*) override {}
    void BeforeWriteToSimpleProperty(TQorBinaryWriteToSimplePropertyDescription&) override {}
    void AttributForSimplePropertyNotFound(
        const TQorBinaryWriteToSimplePropertyDescription&) override {}
    void AfterWriteToSimpleProperty(const TQorBinaryWriteToSimplePropertyDescription&) override {}
    void BeforeWriteToClassProperty(TQorBinaryWriteToClassPropertyDescription&) override {}
    void TagForClassPropertyNotFound(const TQorBinaryWriteToClassPropertyDescription&) override {}
    void AfterWriteToClassProperty(const TQorBinaryWriteToClassPropertyDescription&) override {}
    void HandleNotSupportedWriteProperties(const QString&) override {}
};

class TQorBinaryReadWrite : public TQorBinaryReadFrom, public TQorBinaryWriteTo {};
