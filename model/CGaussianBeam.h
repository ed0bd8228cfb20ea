#pragma once
// The Gaussian-beam state of an element: wavelength and complex beam parameter q of a beam followed
// through a free-space multipass arrangement (an optional initial lens and distance, then passes of
// equal length each ended by a thin lens), with an optional Kerr lens induced by the pulse's peak
// power. With NLSE_USE_BPM the element's mode-field diameter follows it.

namespace lumivo {

struct CGaussianBeam {
    // A beam of the given wavelength (m) and 1/e² diameter (m) whose phase front has the radius of
    // curvature (m); a radius that is infinite or not a number gives a plane front. Both positions
    // start at 0.
    void Start(double lambda, double diameter, double curvatureRadius);

    // Moves the beam by length along the arrangement: initial lens focalInitial and initial distance
    // distanceInitial (only with initialFocusing), then passes of length distance each ended by a lens of
    // focal length focal. A move crosses at most one pass lens and never goes beyond the last pass. With
    // |n2| a normal number the path is a Kerr medium of peak power power; else free space.
    void Propagate(double length, bool initialFocusing, double distanceInitial, double distance,
                   double passes, double focalInitial, double focal, double n2, double power);

    // Free space of d/(2b), a thin Kerr lens of the power the peak power induces over d, free space of
    // d/(2b) (the ray-matrix form for b = 1).
    void KerrLensStep(double d, double b, double c, double n2, double power);

    // 1/q -> 1/q − 1/f.
    void ApplyLens(double focal);
    // q -> q + d.
    void MoveFreeSpace(double d);
    // The 1/e² radius sqrt(lambda / (pi |Im(1/q)|)) in m.
    double GetBeamRadius() const;

    double wavelength = 1.064e-6;    // m
    double radius = 0.0025;          // m, the waist radius at the start
    double q_real = 0.0;             // Re q, m
    double q_imag = 0.0;             // Im q, m
    double previous_position = 0.0;  // m, the position before the last move
    double position = 0.0;           // m, distance travelled from the start of the path
    int last_lens = -1;              // the pass lens applied last (0 is the first), -1 before any

private:
    void Move(double d, double n2, double power);
};

}  // namespace lumivo
