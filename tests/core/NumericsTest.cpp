#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Numerics.h"

using namespace lumivo;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A 1-based n × n matrix filled from rows given 0-based.
struct Square {
    explicit Square(const std::vector<std::vector<double>>& rows)
        : n(static_cast<int>(rows.size())), m(matrix(1, n, 1, n)) {
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c) m[r][c] = rows[r - 1][c - 1];
    }
    ~Square() { free_matrix(m, 1, n, 1, n); }
    int n;
    double** m;
};

struct Column {
    explicit Column(const std::vector<double>& values)
        : n(static_cast<int>(values.size())), m(matrix(1, n, 1, 1)) {
        for (int r = 1; r <= n; ++r) m[r][1] = values[r - 1];
    }
    ~Column() { free_matrix(m, 1, n, 1, 1); }
    int n;
    double** m;
};

void LineModel(double x, const double a[], double& y, double dyda[], int) {
    y = a[1] + a[2] * x;
    dyda[1] = 1.0;
    dyda[2] = x;
}

// y = a1 + a2·x² + a3·x
void QuadraticModel(double x, const double a[], double& y, double dyda[], int) {
    y = a[1] + a[2] * x * x + a[3] * x;
    dyda[1] = 1.0;
    dyda[2] = x * x;
    dyda[3] = x;
}

// Fits data 0 only with a parameter that is not finite, and its tiny derivative sends the first
// step there.
void FitsOnlyAtInfinityModel(double, const double a[], double& y, double dyda[], int) {
    y = std::isfinite(a[1]) ? 1.0 : 0.0;
    dyda[1] = 1e-309;
}

// A model that never settles: its value shrinks a little with every evaluation whatever the
// parameter, so every step is accepted and moves the parameter.
int g_restlessCalls = 0;
void RestlessModel(double, const double[], double& y, double dyda[], int) {
    ++g_restlessCalls;
    y = 1.0 + 1.0 / g_restlessCalls;
    dyda[1] = 1.0;
}

}  // namespace

TEST(GaussJordanTest, SolvesAndInverts) {
    Square a({{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}});
    Column b({8, -11, -3});
    ASSERT_TRUE(gaussj(a.m, 3, b.m, 1));
    EXPECT_NEAR(b.m[1][1], 2.0, 1e-12);
    EXPECT_NEAR(b.m[2][1], 3.0, 1e-12);
    EXPECT_NEAR(b.m[3][1], -1.0, 1e-12);
    // a now holds the inverse: multiplying by the original gives the identity.
    const double original[3][3] = {{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k) sum += a.m[r + 1][k + 1] * original[k][c];
            EXPECT_NEAR(sum, r == c ? 1.0 : 0.0, 1e-12);
        }
}

TEST(GaussJordanTest, SingularAndNaNMatricesFailCleanly) {
    Square singular({{1, 2}, {2, 4}});
    Column b1({1, 2});
    EXPECT_FALSE(gaussj(singular.m, 2, b1.m, 1));

    Square zero({{0, 0}, {0, 0}});
    Column b2({1, 1});
    EXPECT_FALSE(gaussj(zero.m, 2, b2.m, 1));

    Square nan({{kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN}});
    Column b3({1, 2, 3});
    EXPECT_FALSE(gaussj(nan.m, 3, b3.m, 1));

    // NaN reaching the later pivots only.
    Square partlyNan({{1, 0}, {0, kNaN}});
    Column b4({1, 1});
    EXPECT_FALSE(gaussj(partlyNan.m, 2, b4.m, 1));
}

TEST(ParabolaFitTest, ModelClipsAtZero) {
    const double a[3] = {0.0, -1.0, 0.0};
    double dyda[3];
    double y = -1.0;
    for (double x : {-2.0, -0.1, 0.3, 5.0}) {
        ParabolaModel(x, a, y, dyda, 2);
        EXPECT_EQ(y, 0.0);
        EXPECT_EQ(dyda[1], 0.0);
        EXPECT_EQ(dyda[2], 0.0);
    }
    const double b[3] = {0.0, 2.0, 1.0};
    ParabolaModel(3.0, b, y, dyda, 2);
    EXPECT_EQ(y, 19.0);
    EXPECT_EQ(dyda[1], 9.0);
    EXPECT_EQ(dyda[2], 1.0);
}

TEST(ParabolaFitTest, FindsExactParabolas) {
    std::vector<double> x, y;
    for (int i = -10; i <= 10; ++i) {
        x.push_back(0.1 * i);
        y.push_back(2.0 * x.back() * x.back() + 1.0);
    }
    double a = 1.0, b = 0.0;
    EXPECT_TRUE(FitParabola(x.data(), y.data(), static_cast<int>(x.size()), a, b));
    // The stopping rule allows parameter moves of 1e-4 per step; exact data converges far better.
    EXPECT_NEAR(a, 2.0, 1e-4);
    EXPECT_NEAR(b, 1.0, 1e-4);

    // A pulse-like top that the clip cuts off at ±2: only the free model finds it.
    x.clear();
    y.clear();
    for (int i = -40; i <= 40; ++i) {
        x.push_back(0.1 * i);
        y.push_back(std::max(-0.5 * x.back() * x.back() + 2.0, 0.0));
    }
    a = -0.2;
    b = 1.5;
    EXPECT_TRUE(FitParabola(x.data(), y.data(), static_cast<int>(x.size()), a, b));
    EXPECT_NEAR(a, -0.5, 1e-4);
    EXPECT_NEAR(b, 2.0, 1e-4);
}

TEST(LevenbergMarquardtTest, HeldParametersStayAndCovarianceIsSpread) {
    const double x[] = {0, 0, 1, 2, 3};
    const double y[] = {0, 3, 5, 7, 9};  // 3 + 2x
    const double sig[] = {0, 1, 1, 1, 1};

    // Slope held at a wrong value: the intercept becomes the mean of y - x.
    double a[] = {0, 0.0, 1.0};
    const int holdSlope[] = {0, 1, 0};
    EXPECT_TRUE(FitLevenbergMarquardt(x, y, sig, 4, a, holdSlope, 2, LineModel));
    EXPECT_NEAR(a[1], 4.5, 1e-6);
    EXPECT_EQ(a[2], 1.0);

    // Covariance of a straight-line fit with unit errors: (JᵀJ)⁻¹ with JᵀJ = [[4, 6], [6, 14]].
    // Fitting y = a1 + a2·x² + a3·x with a2 held spreads it over rows and columns 1 and 3.
    double q[] = {0, 0.0, 0.0, 0.0};
    const int holdMiddle[] = {0, 1, 0, 1};
    double** covar = matrix(1, 3, 1, 3);
    double** alpha = matrix(1, 3, 1, 3);
    double chisq = 0.0;
    double lambda = -1.0;
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(LevenbergMarquardtStep(x, y, sig, 4, q, holdMiddle, 3, covar, alpha, chisq,
                                           QuadraticModel, lambda));
    }
    lambda = 0.0;
    ASSERT_TRUE(
        LevenbergMarquardtStep(x, y, sig, 4, q, holdMiddle, 3, covar, alpha, chisq, QuadraticModel, lambda));
    EXPECT_NEAR(q[1], 3.0, 1e-9);
    EXPECT_EQ(q[2], 0.0);
    EXPECT_NEAR(q[3], 2.0, 1e-9);
    EXPECT_NEAR(chisq, 0.0, 1e-12);
    const double expected[4][4] = {{0, 0, 0, 0}, {0, 0.7, 0, -0.3}, {0, 0, 0, 0}, {0, -0.3, 0, 0.2}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_NEAR(covar[r][c], expected[r][c], 1e-12) << r << "," << c;
    free_matrix(alpha, 1, 3, 1, 3);
    free_matrix(covar, 1, 3, 1, 3);
}

TEST(LevenbergMarquardtTest, DegenerateDataStopsWithFiniteParameters) {
    // All points at x = 0: the curvature of a vanishes and the normal equations are singular.
    const double x0[] = {0.0, 0.0, 0.0};
    const double y0[] = {1.0, 2.0, 3.0};
    double a = 1.5, b = 0.5;
    EXPECT_FALSE(FitParabola(x0, y0, 3, a, b));
    EXPECT_EQ(a, 1.5);
    EXPECT_EQ(b, 0.5);

    // A NaN sample: chi-square is NaN, no step is ever accepted, the fit ends unchanged.
    const double x1[] = {-1.0, 0.0, 1.0};
    const double y1[] = {3.0, kNaN, 3.0};
    a = 1.0;
    b = 1.0;
    FitParabola(x1, y1, 3, a, b);
    EXPECT_EQ(a, 1.0);
    EXPECT_EQ(b, 1.0);

    // No points at all.
    a = 2.0;
    EXPECT_FALSE(FitParabola(nullptr, nullptr, 0, a, b));
    EXPECT_EQ(a, 2.0);

    // A sample far out makes the curvature infinite; the elimination runs out of pivots.
    const double x2[] = {1e200, 0.0, 1.0};
    const double y2[] = {1.0, 2.0, 3.0};
    a = 1.0;
    b = 0.0;
    EXPECT_FALSE(FitParabola(x2, y2, 3, a, b));
    EXPECT_EQ(a, 1.0);
    EXPECT_EQ(b, 0.0);

    // A step that overflows the parameter is taken back.
    const double x3[] = {0.0, 0.0};
    const double y3[] = {0.0, 0.0};
    const double sig[] = {0.0, 1e-150};
    double r[] = {0.0, 1.0};
    const int ia[] = {0, 1};
    EXPECT_FALSE(FitLevenbergMarquardt(x3, y3, sig, 1, r, ia, 1, FitsOnlyAtInfinityModel));
    EXPECT_EQ(r[1], 1.0);
}

TEST(LevenbergMarquardtTest, AFitThatNeverSettlesStillEnds) {
    const double x[] = {0.0, 0.0};
    const double y[] = {0.0, 0.0};
    const double sig[] = {0.0, 1.0};
    double a[] = {0.0, 0.0};
    const int ia[] = {0, 1};
    g_restlessCalls = 0;
    EXPECT_TRUE(FitLevenbergMarquardt(x, y, sig, 1, a, ia, 1, RestlessModel));
    EXPECT_TRUE(std::isfinite(a[1]));
    // Ten passes of bounded length: tens of thousands of evaluations at most, not an endless run.
    EXPECT_LT(g_restlessCalls, 100000);
    EXPECT_GT(g_restlessCalls, 1000);
}

TEST(NrAllocationTest, VectorsAndMatricesAreAddressedFromTheirLowerBounds) {
    double* v = nr_vector(1, 5);
    for (int i = 1; i <= 5; ++i) v[i] = i;
    EXPECT_EQ(v[5], 5.0);
    free_nr_vector(v, 1, 5);

    int* iv = inr_vector(0, 3);
    for (int i = 0; i <= 3; ++i) iv[i] = i;
    EXPECT_EQ(iv[0] + iv[3], 3);
    free_inr_vector(iv, 0, 3);

    // Rows follow each other in one block.
    double** m = matrix(1, 3, 1, 4);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c) m[r][c] = 10 * r + c;
    EXPECT_EQ(m[2] - m[1], 4);
    EXPECT_EQ(m[3][4], 34.0);
    free_matrix(m, 1, 3, 1, 4);

    double** empty = matrix(1, 0, 1, 1);
    free_matrix(empty, 1, 0, 1, 1);
}
