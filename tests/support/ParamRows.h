#pragma once
// The rows of the parameter dialog, found by their parameters' names.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/TElementParams.h"

using TParamRows = std::vector<std::unique_ptr<TParameterEditor>>;

// The rows' parameter names, top to bottom.
inline std::vector<std::string> RowNames(const TParamRows& rows)
{
    std::vector<std::string> names;
    for (const auto& row : rows)
        names.emplace_back(row->Def.Name);
    return names;
}

// The row of the parameter of that name; there must be one.
inline TParameterEditor& Row(TParamRows& rows, const char* name)
{
    for (auto& row : rows)
        if (std::string(row->Def.Name) == name)
            return *row;
    throw std::runtime_error(std::string("no row ") + name);
}
