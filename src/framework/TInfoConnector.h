#pragma once

class TBaseElement;
class TScheme;

// Base of the signal pins: a small child of its element with a direction in degrees.
class TInfoConnector {
public:
    explicit TInfoConnector(TBaseElement& owner) : Owner(owner) {}
    virtual ~TInfoConnector() = default;
    TInfoConnector(const TInfoConnector&) = delete;
    TInfoConnector& operator=(const TInfoConnector&) = delete;

    // The element that owns the pin.
    TBaseElement* GetElement() const { return &Owner; }
    TScheme& Scheme() const;

    virtual int GetXLinkOffset() const = 0;

    int CurrentAngleValue = 0;

private:
    TBaseElement& Owner;
};
