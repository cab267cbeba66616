#pragma once
#include <string>
#include <string_view>
#include <vector>

class TBaseElement;
class TScheme;
struct TFormData;

// One element kind that can be created by class name.
struct TElementKind {
    const char* ClassName;      // "TResistor"
    const char* ComponentName;  // "Resistor", its key in scheme files
    TBaseElement* (*Create)(TScheme& scheme);
    // The kind's own form data; its Parent chain gives the ancestors' data.
    const TFormData* Form;
};

template <class T>
TBaseElement* NewElement(TScheme& scheme)
{
    return new T(scheme);
}

// The registry of kinds by class name. Nothing registers itself during static
// initialisation: the program makes one, the palette table registers its kinds in it
// explicitly at start (RegisterKinds with its rows), and the program's scheme creates from
// it; tests make their own the same way. Registering a class name again replaces the
// earlier entry.
class TElementKinds {
public:
    void Register(const TElementKind& kind);
    void RegisterKinds(const TElementKind* const* kinds, int count);
    // Null for a name that no kind has.
    const TElementKind* Find(std::string_view className) const;
    const TElementKind* FindByComponentName(std::string_view componentName) const;
    // The caption the user knows a registered kind by, its palette entry's; messages name
    // elements by it. Empty when none was given.
    void SetCaption(std::string_view className, std::string_view caption);
    std::string_view CaptionOf(std::string_view componentName) const;

private:
    std::vector<TElementKind> Kinds;
    // Parallel to Kinds.
    std::vector<std::string> Captions;
};

// Creates the element, applies the ancestors' form data from the element base down, then
// the kind's own, then runs Loaded once. Null for an unknown name. An exception during
// creation destroys the half-made element and passes on.
TBaseElement* CreateElementByClassName(TScheme& scheme, std::string_view className, const TElementKinds& kinds);
// The same for a kind at hand.
TBaseElement* CreateElement(TScheme& scheme, const TElementKind& kind);
