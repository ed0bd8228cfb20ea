#pragma once
// The program's own functions of the expression language, and the process-wide state they read: the
// spectrum and measured-value table of the last parser binding on any thread, and the sample index of
// the user-defined measurements being evaluated. Functions that take a measured value get its id as a
// string ("M86"); they read the recorded series of that row. No function reports an error: edge cases
// give 0, and a result that is not a number makes the whole expression give 0.0.
//
// FormulaSpectrum and FormulaMeasuredValues are read and written only under GetProgressStateMutex(),
// which every function below takes itself: never call them, or the setters, while holding it.

#include <atomic>

namespace lumivo {

class CDataArrayComplex;
class CMeasuredValueTable;

// The spectrum that MEnergySpec and its relatives integrate; null until a binding gives one.
extern CDataArrayComplex* FormulaSpectrum;
// The table whose current values Ramp reads; null until a binding with a parameter set gives one.
extern CMeasuredValueTable* FormulaMeasuredValues;
// The sample that Step, ElementDiff and ElementRatio read; -1 reads none.
extern std::atomic<int> CurrentSeriesIndex;

void SetFormulaSpectrum(CDataArrayComplex* spectrum);
void SetFormulaMeasuredValues(CMeasuredValueTable* table);

// Whoever owns a spectrum or table that a parser was bound to calls these before it goes away, so no
// formula on another thread reads it afterwards: the pointer becomes null when it still designates
// the object, and is left alone otherwise.
void ForgetFormulaSpectrum(const CDataArrayComplex* spectrum);
void ForgetFormulaMeasuredValues(const CMeasuredValueTable* table);

namespace formula {

// Uniform in (0, 1).
double Rand();
// Normal with mean 0 and standard deviation sd.
double Rand_sd(double sd);
// 1 for x >= 0, else 0 (also for NaN).
double StepT(double x);
// 1 when x0 <= sample CurrentSeriesIndex of var's series (0 when there is none), else 0.
double Step(const char* var, double x0);
// Time-domain Voigt line: t in fs, center and the two widths in THz.
double VoigtT(double t, double intensity, double center, double gaussFwhm, double lorentzFwhm);
// An S-shaped blend from y0 (v <= x0) to y1 (v >= x1) over the current value v of var's row.
double Ramp(const char* var, double x0, double x1, double y0, double y1);

// Sums of |S_i|² over a range of the spectrum, by sample index or by wavelength in nm; the power forms
// multiply by the spectrum's repetition rate.
double MEnergySpec(double start, double end);
double MEnergySpecWLnm(double start, double end);
double MPowerSpec(double start, double end);
double MPowerSpecWLnm(double start, double end);

// Statistics over the recorded series of var. Min, Max, Mean, Moment and Deviation leave out the last
// sample of the inversion and heat-load rows (M47, M48); the FromTo forms count samples from 1.
double Min(const char* var);
double Max(const char* var);
double MinFromTo(const char* var, double start, double end);
double MaxFromTo(const char* var, double start, double end);
double Mean(const char* var);
double Sum(const char* var);
double Moment(const char* var, double p);
double Deviation(const char* var);
// Sample CurrentSeriesIndex against the one before it.
double ElementDiff(const char* var);
double ElementRatio(const char* var);

}  // namespace formula

}  // namespace lumivo
