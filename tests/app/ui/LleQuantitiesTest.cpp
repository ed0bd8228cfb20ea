// The driven cavity's derived quantities against hand-computed values.
#include <gtest/gtest.h>

#include "CLleQuantities.h"
#include "DialogRulesTestSupport.h"
#include "ParameterRows.h"

namespace lumivo {
namespace {

TEST(LleQuantitiesTest, DefaultSetOnATenPicosecondWindow) {
    test::ParsedParameter p;
    const CDataArrayComplex field = test::MakeGaussianField(256, 10e-12, 1060e-9);
    CLleQuantities q;
    q.Compute(p.set, true, &field);
    EXPECT_NEAR(q.m_dRoundTripTime, 10.0, 1e-12);
    EXPECT_NEAR(q.m_dModeSpacing, 100.0, 1e-10);
    // c·T/n_g with n_g = 2.11, in µm; the ring's radius is L/2π.
    EXPECT_NEAR(q.m_dCavityLength, 299792458.0 * 1e-11 / 2.11 * 1e6, 1e-9);
    EXPECT_NEAR(q.m_dCavityLength, 1420.82, 0.005);
    EXPECT_NEAR(q.m_dRingRadius, 226.13, 0.005);
    // 0.5 ps·/θ with θ = 0.1 and no loss: T/(2000 θ) ns.
    EXPECT_NEAR(q.m_dPhotonLifetime, 0.05, 1e-15);
    EXPECT_EQ(q.m_dOffsetFrequency, 0.0);
}

TEST(LleQuantitiesTest, LossDetuningAndTheCasesWithoutAFiniteValue) {
    test::ParsedParameter p;
    const CDataArrayComplex field = test::MakeGaussianField(256, 10e-12, 1060e-9);
    CLleQuantities q;

    // A loss of 100/m over 1420.8 µm adds 0.071 to the round-trip loss.
    p.set.SetExpression(kRowLoss, "100");
    p.set.SetExpression(kRowLleDetuning, "2*_pi");
    q.Compute(p.set, true, &field);
    const double L = 299792458.0 * 1e-11 / 2.11;
    EXPECT_NEAR(q.m_dPhotonLifetime, 0.0005 / (0.5 * 100 * L + 0.1) * 10.0, 1e-15);
    // A detuning of 2π is one mode spacing.
    EXPECT_NEAR(q.m_dOffsetFrequency, 100.0, 1e-9);

    // No loss and no incoupling: the photons stay; shown as 0, never as "inf".
    p.set.SetExpression(kRowLoss, "0");
    p.set.SetExpression(kRowLleTransmission, "0");
    q.Compute(p.set, true, &field);
    EXPECT_EQ(q.m_dPhotonLifetime, 0.0);

    // No window: every time-derived quantity is 0.
    p.set.SetExpression(kRowLleTransmission, "0.1");
    q.Compute(p.set, true, nullptr);
    EXPECT_EQ(q.m_dRoundTripTime, 0.0);
    EXPECT_EQ(q.m_dModeSpacing, 0.0);
    EXPECT_EQ(q.m_dPhotonLifetime, 0.0);
    EXPECT_EQ(q.m_dOffsetFrequency, 0.0);
    EXPECT_EQ(q.m_dCavityLength, 0.0);

    // Without a document the length stays as it was.
    q.m_dCavityLength = 5.0;
    q.Compute(p.set, false, &field);
    EXPECT_EQ(q.m_dCavityLength, 5.0);
    EXPECT_DOUBLE_EQ(q.m_dRingRadius, 5.0 / (2 * kPi));

    // A group index of 0 gives no cavity rather than an infinite one.
    p.set.SetExpression(kRowLleIndex, "0");
    q.Compute(p.set, true, &field);
    EXPECT_EQ(q.m_dCavityLength, 0.0);
}

}  // namespace
}  // namespace lumivo
