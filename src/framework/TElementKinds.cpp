#include "framework/TElementKinds.h"

#include <vector>

#include "framework/TBaseElement.h"
#include "framework/TFormData.h"
#include "framework/TScheme.h"

void TElementKinds::Register(const TElementKind& kind)
{
    for (TElementKind& known : Kinds)
        if (std::string_view(known.ClassName) == kind.ClassName) {
            known = kind;
            return;
        }
    Kinds.push_back(kind);
    Captions.emplace_back();
}

void TElementKinds::SetCaption(std::string_view className, std::string_view caption)
{
    if (const TElementKind* kind = Find(className))
        Captions[static_cast<std::size_t>(kind - Kinds.data())] = caption;
}

std::string_view TElementKinds::CaptionOf(std::string_view componentName) const
{
    const TElementKind* kind = FindByComponentName(componentName);
    return kind ? std::string_view(Captions[static_cast<std::size_t>(kind - Kinds.data())]) : std::string_view();
}

void TElementKinds::RegisterKinds(const TElementKind* const* kinds, int count)
{
    for (int i = 0; i < count; ++i)
        Register(*kinds[i]);
}

const TElementKind* TElementKinds::Find(std::string_view className) const
{
    for (const TElementKind& kind : Kinds)
        if (className == kind.ClassName)
            return &kind;
    return nullptr;
}

const TElementKind* TElementKinds::FindByComponentName(std::string_view componentName) const
{
    for (const TElementKind& kind : Kinds)
        if (componentName == kind.ComponentName)
            return &kind;
    return nullptr;
}

TBaseElement* CreateElement(TScheme& scheme, const TElementKind& kind)
{
    TBaseElement* element = kind.Create(scheme);
    try {
        std::vector<const TFormData*> chain;
        for (const TFormData* form = kind.Form; form; form = form->Parent)
            chain.push_back(form);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            element->ApplyFormData(**it);
        element->Loaded();
        element->RecordBaseLayout();
    } catch (...) {
        scheme.DestroyElement(element);
        throw;
    }
    return element;
}

TBaseElement* CreateElementByClassName(TScheme& scheme, std::string_view className, const TElementKinds& kinds)
{
    const TElementKind* kind = kinds.Find(className);
    return kind ? CreateElement(scheme, *kind) : nullptr;
}
