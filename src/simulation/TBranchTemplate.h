#pragma once
#include <cstdint>

class TBaseElement;
class TConnector;

// Branch tables: each element kind declares its branches once, as constant data per model
// type; the build resolves them to node indices and values.

enum TNodeKind : std::uint8_t { nkConnector = 0, nkInternal = 1, nkNone = 255 };

struct TNodeRef {
    using TTerminal = TConnector* TBaseElement::*;

    constexpr TNodeRef() = default;
    // A terminal field of the element class, e.g. &TResistor::Connector1.
    template <class C>
    constexpr TNodeRef(TConnector* C::*terminal)
        : Kind(nkConnector), Terminal(static_cast<TTerminal>(terminal)) {}
    constexpr TNodeRef(int internalNode) : Kind(nkInternal), InternalNode(internalNode) {}

    TNodeKind Kind = nkNone;
    TTerminal Terminal = nullptr;
    int InternalNode = 0;
};

enum TValueKind : std::uint8_t { vkConstant = 0, vkParameter = 1, vkFunction = 2, vkDynamic = 3, vkNone = 255 };

struct TValueTemplate {
    using TFunction = double (TBaseElement::*)();

    constexpr TValueTemplate() = default;
    constexpr TValueTemplate(double constant) : Kind(vkConstant), Constant(constant) {}
    constexpr TValueTemplate(const char* paramName) : Kind(vkParameter), ParamName(paramName) {}
    constexpr TValueTemplate(TValueKind kind, TFunction function) : Kind(kind), Function(function) {}

    TValueKind Kind = vkNone;
    double Constant = 0.0;
    const char* ParamName = nullptr;
    TFunction Function = nullptr;
};

// Member-function casts are not constant expressions, so tables that name callbacks are
// const data initialised before main rather than constexpr.

// A quantity computed once, when the equations are built.
template <class C>
TValueTemplate FunctionValue(double (C::*function)())
{
    return TValueTemplate(vkFunction, static_cast<TValueTemplate::TFunction>(function));
}
// A quantity the engine reads anew at every evaluation.
template <class C>
TValueTemplate DynamicValue(double (C::*function)())
{
    return TValueTemplate(vkDynamic, static_cast<TValueTemplate::TFunction>(function));
}

// One branch: i(A->B) = G*(phi(A) - phi(B) + E) - J.
struct TBranchTemplate {
    constexpr TBranchTemplate() = default;
    constexpr TBranchTemplate(TNodeRef a, TNodeRef b, TValueTemplate g, TValueTemplate e, TValueTemplate j)
        : NodeA(a), NodeB(b), G(g), E(e), J(j) {}

    constexpr bool IsEnd() const { return NodeA.Kind == nkNone; }

    TNodeRef NodeA;
    TNodeRef NodeB;
    TValueTemplate G;
    TValueTemplate E;
    TValueTemplate J;
};
