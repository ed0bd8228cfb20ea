/*
 * Finds a local minimum of a function of one variable without derivatives. FindMinimum first calls
 * BracketMinimum to enclose a minimum between three points, then shrinks that interval by golden
 * sections. Both reach the function through the virtual Value, and they keep earlier results
 * because each call may be expensive.
 */
#include "Minimiser.h"

#include <cmath>
#include <utility>

namespace lumivo {

namespace {
constexpr double kGold = 1.618034;
constexpr double kLimit = 100.0;
constexpr double kTiny = 1e-20;
// kC and kR are the two parts of a golden section and add up to 1; kR is also 1 / kGold.
constexpr double kC = 0.38196601;
constexpr double kR = 0.61803399;
constexpr double kTolerance = 1e-5;
// A minimum at exactly 0 makes the relative tolerance 0; the golden sections then stop here, long
// after the bracket has shrunk below any double's resolution.
constexpr int kMaxSections = 400;
}  // namespace

double CFunction::Value(double /*x*/) { return 0.0; }

// Walks downhill from a through b to c until the value stops falling. There is no step limit, so
// the function must rise again somewhere.
void CFunction::BracketMinimum(double& a, double& b, double& c, double& fa, double& fb, double& fc) {
    fa = Value(a);
    fb = Value(b);
    // Swapping makes a to b the downhill direction, so c may end up below a.
    if (fb > fa) {
        std::swap(a, b);
        std::swap(fa, fb);
    }
    c = b + kGold * (b - a);
    fc = Value(c);
    while (fb > fc) {
        const double r = (b - a) * (fb - fc);
        const double q = (b - c) * (fb - fa);
        const double d = q - r;
        // Keeps the parabola's denominator away from 0 when the three points lie on a line, while
        // preserving its sign.
        const double s = std::copysign(std::fmax(std::fabs(d), kTiny), d);
        double u = b - ((b - c) * q - (b - a) * r) / (2.0 * s);
        const double limit = b + kLimit * (c - b);
        double fu = 0.0;
        // The parabola's minimum u lies between b and c: either u or b may complete the bracket at
        // once.
        if ((b - u) * (u - c) > 0.0) {
            fu = Value(u);
            if (fu < fc) {
                a = b;
                b = u;
                fa = fb;
                fb = fu;
                return;
            }
            if (fu > fb) {
                c = u;
                fc = fu;
                return;
            }
            // The parabola did not help, so step on by the golden ratio.
            u = c + kGold * (c - b);
            fu = Value(u);
        } else if ((c - u) * (u - limit) > 0.0) {
            // u lies beyond c but within the limit; if the value still falls there, move on one
            // point and step further.
            fu = Value(u);
            if (fu < fc) {
                b = c;
                c = u;
                u = c + kGold * (c - b);
                fb = fc;
                fc = fu;
                fu = Value(u);
            }
        } else if ((u - limit) * (limit - c) >= 0.0) {
            // Caps the step at 100 times the distance from b to c.
            u = limit;
            fu = Value(u);
        } else {
            u = c + kGold * (c - b);
            fu = Value(u);
        }
        // Drops the oldest point and keeps the order a, b, c.
        a = b;
        b = c;
        c = u;
        fa = fb;
        fb = fc;
        fc = fu;
    }
}

void CFunction::FindMinimum(double a, double b, double& xMin, double& fMin) {
    double c = 0.0;
    double fa = 0.0;
    double fb = 0.0;
    double fc = 0.0;
    BracketMinimum(a, b, c, fa, fb, fc);
    double x0 = a;
    double x3 = c;
    double x1 = 0.0;
    double x2 = 0.0;
    // Puts the second inner point in the larger part, so that x0, x1, x2, x3 run in one direction,
    // rising or falling.
    if (std::fabs(c - b) > std::fabs(b - a)) {
        x1 = b;
        x2 = b + kC * (c - b);
    } else {
        x2 = b;
        x1 = b - kC * (b - a);
    }
    double f1 = Value(x1);
    double f2 = Value(x2);
    for (int k = 0; k < kMaxSections && std::fabs(x3 - x0) > kTolerance * (std::fabs(x1) + std::fabs(x2)); ++k) {
        // The lower inner point stays inside; the other becomes an end. One inner point is reused,
        // so each section costs a single call of Value and leaves about 0.618 of the interval.
        if (f2 < f1) {
            x0 = x1;
            x1 = x2;
            x2 = kR * x2 + kC * x3;
            f1 = f2;
            f2 = Value(x2);
        } else {
            x3 = x2;
            x2 = x1;
            x1 = kR * x1 + kC * x0;
            f2 = f1;
            f1 = Value(x1);
        }
    }
    if (f1 < f2) {
        xMin = x1;
        fMin = f1;
    } else {
        xMin = x2;
        fMin = f2;
    }
}

}  // namespace lumivo
