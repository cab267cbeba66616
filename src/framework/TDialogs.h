#pragma once
#include <any>
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

// The dialogs that elements open on their parameter objects, one per object type; the window
// side sets them on its scheme. Keyed by type, so that the framework holds a block's own
// dialog without knowing its parameter type; a scheme without a window has none, and
// EditParams then leaves the element as it is.
class TDialogs {
public:
    // Shows the dialog on params modally; true when it closed with OK.
    template <class T>
    using TRunner = std::function<bool(T&)>;

    // A null runner removes the dialog.
    template <class T>
    void Set(TRunner<T> runner)
    {
        if (runner)
            Runners[typeid(T)] = std::move(runner);
        else
            Runners.erase(typeid(T));
    }

    template <class T>
    bool Has() const
    {
        return Runners.contains(typeid(T));
    }

    // What the dialog answered; false when there is none for T.
    template <class T>
    bool Run(T& params) const
    {
        const auto found = Runners.find(typeid(T));
        return found != Runners.end() && std::any_cast<const TRunner<T>&>(found->second)(params);
    }

private:
    std::unordered_map<std::type_index, std::any> Runners;
};
