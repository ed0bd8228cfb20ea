/*
 * Fits a model to weighted data by the Levenberg-Marquardt method and supplies the linear solver
 * and arrays with a free lower index. The fit's arrays are 1-based, with entry 0 unused.
 * FitLevenbergMarquardt drives LevenbergMarquardtStep, which builds the normal equations, solves
 * them with gaussj and finally spreads the covariance over all parameters. The step keeps its work
 * between calls in a per-thread state and is steered by lambda: negative starts a fit, positive
 * goes on, 0 concludes it and frees the state. So a thread can run one fit at a time, and a model
 * must not start another.
 */
#include "Numerics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace lumivo {

namespace {

// A fit whose parameters keep drifting (an optimum at infinity, a model that never settles)
// would otherwise never meet the stability rule; a converging fit needs a few dozen steps.
constexpr int kMaxStepsPerPass = 1000;

// Owned 1-based storage for the fit's own work arrays: entry 0 is unused.
class Vector1 {
public:
    Vector1() : Vector1(0) {}
    explicit Vector1(int n) : m_values(static_cast<size_t>(std::max(n, 0)) + 1, 0.0) {}
    double* get() { return m_values.data(); }

private:
    std::vector<double> m_values;
};

class Matrix1 {
public:
    Matrix1() : Matrix1(0, 0) {}
    Matrix1(int rows, int cols)
        : m_values(static_cast<size_t>(std::max(rows, 0)) * static_cast<size_t>(std::max(cols, 0)) + 1, 0.0),
          m_rows(static_cast<size_t>(std::max(rows, 0)) + 1, nullptr) {
        for (int r = 1; r <= rows; ++r) m_rows[r] = m_values.data() + static_cast<size_t>(r - 1) * cols;
    }
    double** get() { return m_rows.data(); }

private:
    std::vector<double> m_values;
    // These point into m_values. Moving the object hands over that buffer and keeps them valid;
    // copying would leave them pointing into the source.
    std::vector<double*> m_rows;
};

// The work state of one fit, from its first step to its concluding one.
struct LevenbergMarquardtState {
    bool active = false;
    int mfit = 0;
    double previousChisq = 0.0;
    Vector1 trial;
    Vector1 beta;
    Vector1 step;
    Matrix1 oneColumn;
};

// Per thread, so that fits on different threads cannot disturb each other.
thread_local LevenbergMarquardtState t_fitState;

int CountFree(const int ia[], int ma) {
    int mfit = 0;
    for (int j = 1; j <= ma; ++j) {
        if (ia[j]) ++mfit;
    }
    return mfit;
}

bool AllFinite(const double a[], int ma) {
    for (int j = 1; j <= ma; ++j) {
        if (!std::isfinite(a[j])) return false;
    }
    return true;
}

}  // namespace

void ParabolaModel(double x, const double a[], double& y, double dyda[], int /*na*/) {
    dyda[1] = x * x;
    dyda[2] = 1.0;
    y = a[1] * x * x + a[2];
    // The negated test also catches NaN. Where the model is clipped to 0 it is flat, so those
    // points must not pull on the parameters.
    if (!(y >= 0.0)) {
        y = 0.0;
        dyda[1] = 0.0;
        dyda[2] = 0.0;
    }
}

bool FitParabola(const double* x, const double* y, int n, double& a, double& b) {
    n = std::max(n, 0);
    Vector1 x1(n), y1(n), sig(n);
    for (int i = 0; i < n; ++i) {
        x1.get()[i + 1] = x[i];
        y1.get()[i + 1] = y[i];
        sig.get()[i + 1] = 1.0;
    }
    const int ia[3] = {0, 1, 1};
    double p[3] = {0.0, a, b};
    const bool ok = FitLevenbergMarquardt(x1.get(), y1.get(), sig.get(), n, p, ia, 2, ParabolaModel);
    // a and b served as start values and receive the parameters reached even when the fit fails.
    a = p[1];
    b = p[2];
    return ok;
}

// Runs up to ten passes, each starting from the parameters the last one reached but with fresh
// damping. Returns false when an equation system cannot be solved or a parameter stops being
// finite; a then holds the values from before the failing step.
bool FitLevenbergMarquardt(const double x[], const double y[], const double sig[], int ndata, double a[],
                           const int ia[], int ma, FitModelFunction model) {
    Matrix1 covar(ma, ma), alpha(ma, ma);
    Vector1 aOld(ma);
    double chisq = 0.0;
    double lambda = -1.0;

    // One step; false when the fit has to stop. A step that leaves a parameter not finite is
    // taken back.
    const auto step = [&]() {
        std::copy(a + 1, a + ma + 1, aOld.get() + 1);
        if (!LevenbergMarquardtStep(x, y, sig, ndata, a, ia, ma, covar.get(), alpha.get(), chisq, model,
                                    lambda)) {
            return false;
        }
        if (!AllFinite(a, ma)) {
            std::copy(aOld.get() + 1, aOld.get() + ma + 1, a + 1);
            return false;
        }
        return true;
    };

    bool completed = true;
    for (int pass = 0; pass < 10 && completed; ++pass) {
        lambda = -1.0;
        if (!step()) {
            completed = false;
            break;
        }
        int stable = 0;
        int steps = 0;
        do {
            const double chisqPrevious = chisq;
            if (!step()) {
                completed = false;
                break;
            }
            // Setting -1 makes the increment below bring the count to 0, so ten quiet steps in a
            // row are needed. A fall from 1.2 to 1.0 is 0.2 of the new chisq and restarts the
            // count; a rejected step changes nothing and counts as quiet.
            if (chisq > chisqPrevious) stable = -1;
            if ((chisqPrevious - chisq) / chisq > 0.1) stable = -1;
            for (int j = 1; j <= ma; ++j) {
                if (std::fabs(aOld.get()[j] - a[j]) > 1e-4) stable = -1;
            }
            // Reaching kMaxStepsPerPass ends the pass without marking the fit as failed.
            ++stable;
        } while (stable < 10 && ++steps < kMaxStepsPerPass);
    }
    // Needed after a failure too, since this call releases the state; its own result does not
    // change the return value.
    lambda = 0.0;
    LevenbergMarquardtStep(x, y, sig, ndata, a, ia, ma, covar.get(), alpha.get(), chisq, model, lambda);
    return completed;
}

bool LevenbergMarquardtStep(const double x[], const double y[], const double sig[], int ndata, double a[],
                            const int ia[], int ma, double** covar, double** alpha, double& chisq,
                            FitModelFunction model, double& lambda) {
    LevenbergMarquardtState& state = t_fitState;
    if (lambda < 0.0) {
        // A start drops whatever an unfinished fit left behind, then goes on below to a first
        // trial step in the same call.
        state = LevenbergMarquardtState{};
        state.mfit = CountFree(ia, ma);
        state.trial = Vector1(ma);
        state.beta = Vector1(ma);
        state.step = Vector1(ma);
        state.oneColumn = Matrix1(state.mfit, 1);
        state.active = true;
        lambda = 0.001;
        LevenbergMarquardtCoefficients(x, y, sig, ndata, a, ia, ma, alpha, state.beta.get(), chisq, model);
        state.previousChisq = chisq;
        std::copy(a + 1, a + ma + 1, state.trial.get() + 1);
    }
    if (!state.active) return false;

    const int mfit = state.mfit;
    double* beta = state.beta.get();
    double* step = state.step.get();
    double* trial = state.trial.get();
    double** oneColumn = state.oneColumn.get();
    for (int j = 1; j <= mfit; ++j) {
        // Work on a copy, because gaussj overwrites its matrix and alpha is needed again if the
        // step is rejected.
        for (int k = 1; k <= mfit; ++k) covar[j][k] = alpha[j][k];
        // A small lambda gives nearly the full Gauss-Newton step, a large one a short step down
        // the gradient.
        covar[j][j] = alpha[j][j] * (1.0 + lambda);
        oneColumn[j][1] = beta[j];
    }
    const bool solved = gaussj(covar, mfit, oneColumn, 1);
    for (int j = 1; j <= mfit; ++j) step[j] = oneColumn[j][1];

    // Undamped, gaussj has left the inverse of alpha in covar, which is the covariance of the free
    // parameters.
    if (lambda == 0.0) {
        if (solved) {
            SortCovariance(covar, ma, ia, mfit);
        } else {
            for (int j = 1; j <= ma; ++j) std::fill(covar[j] + 1, covar[j] + ma + 1, std::nan(""));
        }
        // beta, step, trial and oneColumn point into the old state and must not be used from here
        // on.
        state = LevenbergMarquardtState{};
        return solved;
    }
    // Keep the state: the caller still concludes the fit with lambda == 0.
    if (!solved) return false;

    for (int l = 1, j = 0; l <= ma; ++l) {
        // j counts free parameters only: with ia = 1, 0, 1, step[1] goes to parameter 1 and
        // step[2] to parameter 3.
        if (ia[l]) trial[l] = a[l] + step[++j];
    }
    // covar and step serve as scratch for the trial point, leaving alpha and beta intact in case
    // it is rejected.
    LevenbergMarquardtCoefficients(x, y, sig, ndata, trial, ia, ma, covar, step, chisq, model);
    if (chisq < state.previousChisq) {
        // Hundreds of accepted steps in a row would let lambda underflow to 0, which reads as
        // the concluding call; (1 + lambda) is 1 long before this floor.
        lambda = std::max(lambda * 0.1, std::numeric_limits<double>::min());
        state.previousChisq = chisq;
        for (int j = 1; j <= mfit; ++j) {
            for (int k = 1; k <= mfit; ++k) alpha[j][k] = covar[j][k];
            beta[j] = step[j];
        }
        std::copy(trial + 1, trial + ma + 1, a + 1);
    } else {
        // Also reached when chisq is NaN, since the comparison fails. The step still returns true,
        // and the caller's a is unchanged.
        lambda *= 10.0;
        chisq = state.previousChisq;
    }
    return true;
}

void LevenbergMarquardtCoefficients(const double x[], const double y[], const double sig[], int ndata,
                                    const double a[], const int ia[], int ma, double** alpha, double beta[],
                                    double& chisq, FitModelFunction model) {
    const int mfit = CountFree(ia, ma);
    for (int j = 1; j <= mfit; ++j) {
        for (int k = 1; k <= j; ++k) alpha[j][k] = 0.0;
        beta[j] = 0.0;
    }
    chisq = 0.0;
    Vector1 dydaStorage(ma);
    double* dyda = dydaStorage.get();
    for (int i = 1; i <= ndata; ++i) {
        double ymod = 0.0;
        model(x[i], a, ymod, dyda, ma);
        // sig must not be 0, or the weight becomes infinite.
        const double weight = 1.0 / (sig[i] * sig[i]);
        const double dy = y[i] - ymod;
        for (int l = 1, j = 0; l <= ma; ++l) {
            if (!ia[l]) continue;
            const double wt = dyda[l] * weight;
            ++j;
            // m stops at l, so only the lower triangle is summed; the loop at the end mirrors it.
            for (int m = 1, k = 0; m <= l; ++m) {
                if (ia[m]) alpha[j][++k] += wt * dyda[m];
            }
            beta[j] += dy * wt;
        }
        chisq += dy * dy * weight;
    }
    for (int j = 2; j <= mfit; ++j) {
        for (int k = 1; k < j; ++k) alpha[k][j] = alpha[j][k];
    }
}

// Gauss-Jordan elimination with full pivoting: a is replaced by its inverse and the m columns of b
// by the solutions. On false both are left partly reduced.
bool gaussj(double** a, int n, double** b, int m) {
    std::vector<int> indxc(static_cast<size_t>(std::max(n, 0)) + 1);
    std::vector<int> indxr(indxc.size());
    std::vector<int> ipiv(indxc.size(), 0);
    for (int i = 1; i <= n; ++i) {
        double big = 0.0;
        int irow = 0;
        int icol = 0;
        for (int j = 1; j <= n; ++j) {
            if (ipiv[j] == 1) continue;
            for (int k = 1; k <= n; ++k) {
                // With >= an all-zero remainder still yields a candidate, which the zero pivot
                // test below then reports as singular.
                if (ipiv[k] == 0 && std::fabs(a[j][k]) >= big) {
                    big = std::fabs(a[j][k]);
                    irow = j;
                    icol = k;
                }
            }
        }
        // Every candidate not a number: nothing to pivot on.
        if (icol == 0) return false;
        ++ipiv[icol];
        if (irow != icol) {
            for (int l = 1; l <= n; ++l) std::swap(a[irow][l], a[icol][l]);
            for (int l = 1; l <= m; ++l) std::swap(b[irow][l], b[icol][l]);
        }
        indxr[i] = irow;
        indxc[i] = icol;
        if (a[icol][icol] == 0.0) return false;
        const double pivinv = 1.0 / a[icol][icol];
        // Builds the inverse in place of the matrix: for n = 1 with a = 4 and b = 8, a becomes
        // 0.25 and b becomes 2.
        a[icol][icol] = 1.0;
        for (int l = 1; l <= n; ++l) a[icol][l] *= pivinv;
        for (int l = 1; l <= m; ++l) b[icol][l] *= pivinv;
        for (int ll = 1; ll <= n; ++ll) {
            if (ll == icol) continue;
            const double dum = a[ll][icol];
            a[ll][icol] = 0.0;
            for (int l = 1; l <= n; ++l) a[ll][l] -= a[icol][l] * dum;
            for (int l = 1; l <= m; ++l) b[ll][l] -= b[icol][l] * dum;
        }
    }
    for (int l = n; l >= 1; --l) {
        if (indxr[l] == indxc[l]) continue;
        for (int k = 1; k <= n; ++k) std::swap(a[k][indxr[l]], a[k][indxc[l]]);
    }
    return true;
}

void SortCovariance(double** covar, int ma, const int* ia, int mfit) {
    for (int i = mfit + 1; i <= ma; ++i) {
        for (int j = 1; j <= i; ++j) covar[i][j] = covar[j][i] = 0.0;
    }
    int k = mfit;
    // Runs downward so that a packed row is moved out before its place is needed. With ia = 1, 0,
    // 1, row and column 2 go to 3, and the zeros land in 2.
    for (int j = ma; j >= 1; --j) {
        if (!ia[j]) continue;
        for (int i = 1; i <= ma; ++i) std::swap(covar[i][k], covar[i][j]);
        for (int i = 1; i <= ma; ++i) std::swap(covar[k][i], covar[j][i]);
        --k;
    }
}

namespace {

size_t CheckedCount(long long count) {
    if (count < 0) throw std::bad_alloc();
    return static_cast<size_t>(count);
}

}  // namespace

double* nr_vector(int lo, int hi) {
    // One spare entry in front: for lo = 1 and hi = 3 four are allocated, and index 1 is block[1].
    // The values are not initialised.
    double* block = new double[CheckedCount(static_cast<long long>(hi) - lo + 2)];
    return block + 1 - lo;
}

int* inr_vector(int lo, int hi) {
    int* block = new int[CheckedCount(static_cast<long long>(hi) - lo + 2)];
    return block + 1 - lo;
}

double** matrix(int rlo, int rhi, int clo, int chi) {
    const long long rows = static_cast<long long>(rhi) - rlo + 1;
    const long long cols = static_cast<long long>(chi) - clo + 1;
    if (rows < 0 || cols < 0) throw std::bad_alloc();
    double** rowPointers = new double*[CheckedCount(rows + 1)];
    double* block = nullptr;
    try {
        block = new double[CheckedCount(rows * cols + 1)];
    } catch (...) {
        delete[] rowPointers;
        throw;
    }
    double** m = rowPointers + 1 - rlo;
    for (long long r = 0; r < rows; ++r) m[rlo + r] = block + 1 - clo + r * cols;
    if (rows == 0) rowPointers[0] = block;  // keeps the block reachable for free_matrix
    return m;
}

// lo must be the one given to nr_vector, as it alone leads back to the block.
void free_nr_vector(double* v, int lo, int /*hi*/) { delete[](v + lo - 1); }

void free_inr_vector(int* v, int lo, int /*hi*/) { delete[](v + lo - 1); }

void free_matrix(double** m, int rlo, int rhi, int clo, int /*chi*/) {
    double** rowPointers = m + rlo - 1;
    // With no rows there is no m[rlo]; the block was stored in slot 0 instead.
    double* block = rhi >= rlo ? m[rlo] + clo - 1 : rowPointers[0];
    delete[] block;
    delete[] rowPointers;
}

}  // namespace lumivo
