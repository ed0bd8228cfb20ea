#pragma once
// Least-squares fitting by the Levenberg-Marquardt method with a Gauss-Jordan solver, and the
// 1-based vectors and matrices it works on (v[1..n], m[1..rows][1..cols]).

namespace lumivo {

// Model of a fit: gives y at x and dyda[1..na], the derivatives with respect to a[1..na].
using FitModelFunction = void (*)(double x, const double a[], double& y, double dyda[], int na);

// y = max(a[1]·x² + a[2], 0); where the clip acts, both derivatives are 0.
void ParabolaModel(double x, const double a[], double& y, double dyda[], int na);

// Fits y_i ≈ max(a·x_i² + b, 0) over x[0..n-1], y[0..n-1] with unit weights, starting from
// the a and b given. Returns false when the fit had to stop early because the normal equations
// became singular or a parameter stopped being finite; a and b then hold the last finite values.
bool FitParabola(const double* x, const double* y, int n, double& a, double& b);

// Fits a[1..ma] of model to x[1..ndata], y[1..ndata] with standard deviations sig[1..ndata];
// a[j] is adjusted when ia[j] != 0 and held otherwise. Ten passes, each ending after ten
// consecutive steps without real progress (or after a bounded number of steps). Returns false
// when it stopped early (singular normal equations, a parameter no longer finite); a then holds
// the last finite parameters.
bool FitLevenbergMarquardt(const double x[], const double y[], const double sig[], int ndata, double a[],
                           const int ia[], int ma, FitModelFunction model);

// One step of the method. lambda < 0 starts a fit (and takes a first step); lambda == 0 ends it,
// leaving the covariance of the free parameters spread over covar[1..ma][1..ma] (NaN when it is
// singular). The work state between the two lives on the calling thread. Returns false when the
// normal equations could not be solved; a is then unchanged.
bool LevenbergMarquardtStep(const double x[], const double y[], const double sig[], int ndata, double a[],
                            const int ia[], int ma, double** covar, double** alpha, double& chisq,
                            FitModelFunction model, double& lambda);

// Curvature matrix alpha[1..mfit][1..mfit], gradient vector beta[1..mfit] and chi-square of
// the parameters a.
void LevenbergMarquardtCoefficients(const double x[], const double y[], const double sig[], int ndata,
                                    const double a[], const int ia[], int ma, double** alpha, double beta[],
                                    double& chisq, FitModelFunction model);

// Solves a·X = b in place by Gauss-Jordan elimination with full pivoting: a[1..n][1..n] becomes
// its inverse, b[1..n][1..m] the solutions. Returns false for a singular matrix (a zero pivot)
// or one whose remaining entries are not numbers; a and b are then left partly reduced.
bool gaussj(double** a, int n, double** b, int m);

// Spreads the mfit × mfit covariance of the free parameters over covar[1..ma][1..ma] in the
// order of all parameters, with zero rows and columns for the held ones.
void SortCovariance(double** covar, int ma, const int* ia, int mfit);

// v[lo..hi] and m[rlo..rhi][clo..chi]; lo and clo are 0 or 1 in practice. Throw std::bad_alloc
// when the memory is not there. Release with the matching free_ function.
double* nr_vector(int lo, int hi);
int* inr_vector(int lo, int hi);
double** matrix(int rlo, int rhi, int clo, int chi);
void free_nr_vector(double* v, int lo, int hi);
void free_inr_vector(int* v, int lo, int hi);
void free_matrix(double** m, int rlo, int rhi, int clo, int chi);

}  // namespace lumivo
