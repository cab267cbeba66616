#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// A list of pointers in creation order; it never owns its entries. Positions are indices
// (file indices, node numbers, matrix rows), so entries are never sorted or reused.
template <class T>
class TTypedList {
public:
    T* Items(int i) const { return List.at(static_cast<std::size_t>(i)); }
    T* operator[](int i) const { return Items(i); }
    int Count() const { return static_cast<int>(List.size()); }
    bool Empty() const { return List.empty(); }
    int Add(T* item)
    {
        List.push_back(item);
        return Count() - 1;
    }
    void Insert(int i, T* item) { List.insert(List.begin() + i, item); }
    // Removes the first occurrence; returns its former index or -1.
    int Remove(const T* item)
    {
        int i = IndexOf(item);
        if (i >= 0)
            List.erase(List.begin() + i);
        return i;
    }
    void Delete(int i) { List.erase(List.begin() + i); }
    int IndexOf(const T* item) const
    {
        auto it = std::find(List.begin(), List.end(), item);
        return it == List.end() ? -1 : static_cast<int>(it - List.begin());
    }
    bool Contains(const T* item) const { return IndexOf(item) >= 0; }
    void Clear() { List.clear(); }
    T* First() const { return List.front(); }
    T* Last() const { return List.back(); }

    auto begin() const { return List.begin(); }
    auto end() const { return List.end(); }

private:
    std::vector<T*> List;
};

// The same reading side over a list that owns its entries: they go when they leave it.
template <class T>
class TOwnedList {
    using TItems = std::vector<std::unique_ptr<T>>;

public:
    class TIterator {
    public:
        explicit TIterator(typename TItems::const_iterator at) : At(at) {}
        T* operator*() const { return At->get(); }
        TIterator& operator++()
        {
            ++At;
            return *this;
        }
        bool operator==(const TIterator&) const = default;

    private:
        typename TItems::const_iterator At;
    };

    T* Items(int i) const { return List.at(static_cast<std::size_t>(i)).get(); }
    T* operator[](int i) const { return Items(i); }
    int Count() const { return static_cast<int>(List.size()); }
    bool Empty() const { return List.empty(); }
    T* Add(std::unique_ptr<T> item)
    {
        List.push_back(std::move(item));
        return List.back().get();
    }
    // Frees the first occurrence.
    void Erase(const T* item)
    {
        const int i = IndexOf(item);
        if (i >= 0)
            List.erase(List.begin() + i);
    }
    int IndexOf(const T* item) const
    {
        auto it = std::find_if(List.begin(), List.end(), [item](const std::unique_ptr<T>& p) { return p.get() == item; });
        return it == List.end() ? -1 : static_cast<int>(it - List.begin());
    }
    bool Contains(const T* item) const { return IndexOf(item) >= 0; }

    TIterator begin() const { return TIterator(List.begin()); }
    TIterator end() const { return TIterator(List.end()); }

private:
    TItems List;
};
