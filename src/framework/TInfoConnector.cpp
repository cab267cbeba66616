#include "framework/TInfoConnector.h"

#include "framework/TBaseElement.h"

TScheme& TInfoConnector::Scheme() const
{
    return Owner.Scheme;
}
