#pragma once
// List helpers for any item type.
#include <utility>
#include <vector>

#include "engine/core/World.h"

class ListExtend {
public:
    // Shuffles in place with the world's random source and returns the same list.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        eng::World* w = eng::World::Current();
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            const int j = w ? w->random().Range(0, i + 1) : 0;
            Swap(list, i, j);
        }
        return list;
    }
    template <class T>
    static void Swap(std::vector<T>& list, int i, int j) {
        using std::swap;
        swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
};

class ListExtensions {
public:
    // Moves the source's items into a new list in random order; the source ends empty.
    // The world's random source draws the order, so a seeded run shuffles alike.
    template <class T>
    static std::vector<T> ShuffleList(std::vector<T>& source) {
        eng::World* w = eng::World::Current();
        std::vector<T> out;
        out.reserve(source.size());
        while (!source.empty()) {
            const int index = w ? w->random().Range(0, static_cast<int>(source.size())) : 0;
            out.push_back(std::move(source[static_cast<size_t>(index)]));
            source.erase(source.begin() + index);
        }
        return out;
    }
};
