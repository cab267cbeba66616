#pragma once
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "viewer/TGraphPicture.h"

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

// A text width that tests can count: 6 pixels a character, 10 in the caption font.
inline int CountedWidth(const std::string& text, TGraphFont font)
{
    int characters = 0;
    for (unsigned char c : text)
        characters += (c & 0xC0) != 0x80;
    return characters * (font == TGraphFont::Caption ? 10 : 6);
}

inline std::vector<TGraphLine> LinesOf(const TGraphLayout& layout, TGraphRole role)
{
    std::vector<TGraphLine> lines;
    for (const auto& p : layout.Primitives)
        if (const auto* line = std::get_if<TGraphLine>(&p); line && line->Role == role)
            lines.push_back(*line);
    return lines;
}

inline std::vector<TGraphText> TextsOf(const TGraphLayout& layout, TGraphRole role)
{
    std::vector<TGraphText> texts;
    for (const auto& p : layout.Primitives)
        if (const auto* text = std::get_if<TGraphText>(&p); text && text->Role == role)
            texts.push_back(*text);
    return texts;
}
