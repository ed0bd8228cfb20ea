#pragma once
// A one-dimensional minimiser over a function object: downhill bracketing with parabolic steps, then
// golden-section search to a relative tolerance of 1e-5. The grating-compressor search uses it with a
// function whose every value is a propagation.

namespace lumivo {

class CFunction {
public:
    virtual ~CFunction() = default;
    virtual double Value(double x);

    // Brackets a minimum starting from a and b: afterwards f(b) is below f(a) and f(c), b between them.
    void BracketMinimum(double& a, double& b, double& c, double& fa, double& fb, double& fc);
    // Brackets from a and b, then narrows by golden sections; xMin and fMin are the better inner point.
    void FindMinimum(double a, double b, double& xMin, double& fMin);
};

}  // namespace lumivo
