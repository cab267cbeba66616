#pragma once
#include "simulation/TBranchTemplate.h"
#include "simulation/TValue.h"

// What the engine's assembly reads of every element of a model: its preparation for a run and
// its branch table resolved to node numbers and values. The element kinds implement it, so
// that the engine needs to know none of them.
class TSimElement {
public:
    virtual ~TSimElement() = default;

    virtual void PrepareSimulation() = 0;
    // Null, or a table that ends with an entry whose first node is none.
    virtual const TBranchTemplate* GetBranches() = 0;
    virtual int GetNodeIndex(const TNodeRef& ref) = 0;
    virtual TValue MakeValue(const TValueTemplate& value) = 0;

    // Number of the element's internal node 0; written by the build.
    int NodeBase = 0;
};
