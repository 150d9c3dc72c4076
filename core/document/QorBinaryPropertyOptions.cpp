#include "core/document/QorBinaryPropertyOptions.h"

namespace {

// Property names are compared as identifiers: ASCII letters in any case.
bool SameName(const QString& A, const QString& B) {
    if (A.size() != B.size()) return false;
    for (qsizetype i = 0; i < A.size(); ++i) {
        char16_t a = A.at(i).unicode(), b = B.at(i).unicode();
        if (a >= u'a' && a <= u'z') a = char16_t(a - 32);
        if (b >= u'a' && b <= u'z') b = char16_t(b - 32);
        if (a != b) return false;
    }
    return true;
}

template <class List> auto FirstOfName(const List& Items, const QString& Name) {
    for (const auto& item : Items)
        if (SameName(item->GetPropertyName(), Name)) return item;
    return typename List::value_type();
}

} // namespace

TQorBinaryReadFromClassProperty::TQorBinaryReadFromClassProperty()
    : FOptions(std::make_shared<TQorBinaryReadFromPropertiesOptions>()) {}

std::shared_ptr<IQorBinaryReadFromSimpleProperty>
TQorBinaryReadFromPropertiesOptions::AddSimpleProperty() {
    auto item = std::make_shared<TQorBinaryReadFromSimpleProperty>();
    FItems.push_back(item);
    return item;
}

std::shared_ptr<IQorBinaryReadFromClassProperty>
TQorBinaryReadFromPropertiesOptions::AddClassProperty() {
    auto item = std::make_shared<TQorBinaryReadFromClassProperty>();
    FItems.push_back(item);
    return item;
}

std::shared_ptr<IQorBinaryReadFromPropertiesOptionsItem>
TQorBinaryReadFromPropertiesOptions::ItemByName(const QString& Name) const {
    return FirstOfName(FItems, Name);
}

TQorBinaryWriteToClassProperty::TQorBinaryWriteToClassProperty()
    : FOptions(std::make_shared<TQorBinaryWriteToPropertiesOptions>()) {}

std::shared_ptr<IQorBinaryWriteToSimpleProperty>
TQorBinaryWriteToPropertiesOptions::AddSimpleProperty() {
    auto item = std::make_shared<TQorBinaryWriteToSimpleProperty>();
    FItems.push_back(item);
    return item;
}

std::shared_ptr<IQorBinaryWriteToClassProperty> TQorBinaryWriteToPropertiesOptions::AddClassProperty() {
    auto item = std::make_shared<TQorBinaryWriteToClassProperty>();
    FItems.push_back(item);
    return item;
}

std::shared_ptr<IQorBinaryWriteToPropertiesOptionsItem>
TQorBinaryWriteToPropertiesOptions::ItemByName(const QString& Name) const {
    return FirstOfName(FItems, Name);
}
