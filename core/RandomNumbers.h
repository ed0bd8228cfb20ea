#pragma once
// The program's random numbers. Two families with separate states:
// - UniformDeviate and the Gaussian and Poisson deviates built on it: a shuffled minimal-standard
//   generator in single precision. Each caller keeps its own int state; the shuffle table and
//   the deviates' caches are shared by the whole process and are not guarded, so these are
//   drawn on one thread at a time.
// - UniformRandom and GaussianRandom: a plain minimal-standard generator in double precision
//   with one process-wide seed, safe to draw from any thread (each draw takes the next seed
//   value atomically); the Gaussian cache exists once per thread.
// Nothing seeds from the clock: every start of the program repeats the same sequences.

namespace lumivo {

// In (0, 0.99999988]. A state <= 0 (or the first call of the process) refills the shuffle
// table from the seed max(-state, 1); the quantum noise starts from -11.
float UniformDeviate(int& state);
// Standard normal, polar method. A negative state discards the cached second value.
float GaussianDeviate(int& state);
// A whole number, Poisson distributed with the given mean. A mean that is negative or not
// finite gives 0 without drawing.
float PoissonDeviate(float mean, int& state);
// ln Γ(x) for x > 0.
float LogGamma(float x);

// In (0, 1).
double UniformRandom();
// A whole number in 0 ... 32767 from UniformRandom: the random integers of the noise and phase-jitter
// commands, whose phase steps are scaled for this range.
int RandomNoiseInteger();
// Normal with mean 0 and standard deviation sigma (Box-Muller; every second call uses the
// value cached by the first on the same thread).
double GaussianRandom(double sigma);

// The seed of UniformRandom at start-up, and access to it for reproducible runs and tests.
constexpr int kUniformRandomStartSeed = 943;
void SetUniformRandomSeed(int seed);
int GetUniformRandomSeed();

// What UniformRandom and, on the calling thread, GaussianRandom draw next: taken before draws that must
// leave no trace and put back after them. Draws of other threads in between would be drawn again.
struct RandomState {
    int seed = kUniformRandomStartSeed;
    bool gaussianCached = false;
    double gaussianValue = 0.0;
};
RandomState GetRandomState();
void SetRandomState(const RandomState& state);

}  // namespace lumivo
