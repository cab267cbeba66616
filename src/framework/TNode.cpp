#include "framework/TNode.h"

#include "framework/TScheme.h"

TNode::TNode(TScheme& scheme)
{
    scheme.Nodes.Add(this);
}
