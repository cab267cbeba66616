#pragma once
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "viewer/TGraphFile.h"
#include "viewer/TGraphPicture.h"
#include "viewer/TGraphState.h"

// "graf.grp" bytes written field by field, little-endian, as the editor writes them.
inline void PutLittleEndian(std::string& bytes, std::uint32_t word)
{
    for (int k = 0; k < 4; ++k)
        bytes += static_cast<char>((word >> (8 * k)) & 0xFF);
}

inline std::string GraphBytes(std::int32_t curves, std::int32_t points, float step,
                              const std::vector<float>& values)
{
    std::string bytes;
    PutLittleEndian(bytes, std::bit_cast<std::uint32_t>(curves));
    PutLittleEndian(bytes, std::bit_cast<std::uint32_t>(points));
    PutLittleEndian(bytes, std::bit_cast<std::uint32_t>(step));
    for (float v : values)
        PutLittleEndian(bytes, std::bit_cast<std::uint32_t>(v));
    return bytes;
}

// One curve of the given values at times j·step, in float32 as the editor records them; the
// header announces `announced` points, or as many as there are.
inline TGraphState OneCurve(const std::vector<float>& values, float step = 0.01f, std::int32_t announced = -1)
{
    std::vector<float> data;
    for (std::size_t j = 0; j < values.size(); ++j) {
        data.push_back(static_cast<float>(j) * step);
        data.push_back(values[j]);
    }
    TGraphState graph;
    LoadGraph(graph, ParseGraphFile(GraphBytes(1, announced < 0 ? static_cast<std::int32_t>(values.size()) : announced,
                                               step, data)));
    return graph;
}

// Evenly from `from` to `to` in `points` values.
inline std::vector<float> Ramp(int points, float from, float to)
{
    std::vector<float> values;
    for (int j = 0; j < points; ++j)
        values.push_back(from + (to - from) * static_cast<float>(j) / static_cast<float>(points - 1));
    return values;
}

// A text width that tests can count: 6 pixels a character, 10 in the caption font.
inline int CountedWidth(const std::string& text, TGraphFont font)
{
    int characters = 0;
    for (unsigned char c : text)
        characters += (c & 0xC0) != 0x80;
    return characters * (font == TGraphFont::Caption ? 10 : 6);
}

// The layout's primitives of type T in that role, in drawing order.
template <class T>
std::vector<T> PrimitivesOf(const TGraphLayout& layout, TGraphRole role)
{
    std::vector<T> found;
    for (const auto& p : layout.Primitives)
        if (const auto* primitive = std::get_if<T>(&p); primitive && primitive->Role == role)
            found.push_back(*primitive);
    return found;
}

inline std::vector<TGraphLine> LinesOf(const TGraphLayout& layout, TGraphRole role)
{
    return PrimitivesOf<TGraphLine>(layout, role);
}

inline std::vector<TGraphText> TextsOf(const TGraphLayout& layout, TGraphRole role)
{
    return PrimitivesOf<TGraphText>(layout, role);
}
