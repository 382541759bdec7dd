#pragma once
// List helpers for any item type.
#include <chrono>
#include <random>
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
    template <class T>
    static std::vector<T> ShuffleList(std::vector<T>& source) {
        std::mt19937 generator(
            static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::vector<T> out;
        out.reserve(source.size());
        while (!source.empty()) {
            std::uniform_int_distribution<size_t> pick(0, source.size() - 1);
            const size_t index = pick(generator);
            out.push_back(std::move(source[index]));
            source.erase(source.begin() + static_cast<std::ptrdiff_t>(index));
        }
        return out;
    }
};
